/*
 * A dialog that gathers panel texts in a list, in the order CriaPainel receives them and with
 * duplicates kept. The title has no field of its own: it is the window title. Envio and Retorno
 * answer an empty string.
 */
#include "fiscal/emissao/FrmMsgRetornoNFE.h"

TFrmMsgRetornoNFE::TFrmMsgRetornoNFE(QWidget* parent) : QDialog(parent) {}

void TFrmMsgRetornoNFE::CarregaEnvio(const QString&) {}
void TFrmMsgRetornoNFE::CarregaRetorno(const QString&) {}
void TFrmMsgRetornoNFE::CriaPainel(const QString& sTexto) { m_paineis << sTexto; }
void TFrmMsgRetornoNFE::SetTitulo(const QString& sTitulo) { setWindowTitle(sTitulo); }
QString TFrmMsgRetornoNFE::Titulo() const { return windowTitle(); }
QStringList TFrmMsgRetornoNFE::Paineis() const { return m_paineis; }
QString TFrmMsgRetornoNFE::Envio() const { return {}; }
QString TFrmMsgRetornoNFE::Retorno() const { return {}; }
