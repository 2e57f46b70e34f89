#include "slips/FrmEmiteBoleto.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "slips/Boletos.h"
#include "ui/Editores.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

TFrmEmiteBoleto::TFrmEmiteBoleto(TDMPrincipal& principal, QWidget* parent) : TFrmNovoEmiteBoleto(principal, parent)
{
    setObjectName(QStringLiteral("FrmEmiteBoleto"));
    setWindowTitle(s("EMISSÃO DE BOLETO"));
    logica.bFatura = false;
    cxButton3->setText(s("Gerar Boleto"));
}

void TFrmEmiteBoleto::setCodOs(int v)
{
    logica.iCodOs = v;
    logica.bFatura = false;
}

void TFrmEmiteBoleto::setAltData(bool b)
{
    m_bAltData = b;
    DatePgt->setEnabled(b);
}

QString TFrmEmiteBoleto::razSoc() const { return EdtRazSoc->text(); }
void TFrmEmiteBoleto::setRazSoc(const QString& v) { EdtRazSoc->setText(v); }
QString TFrmEmiteBoleto::end() const { return EdtEnd->text(); }
void TFrmEmiteBoleto::setEnd(const QString& v) { EdtEnd->setText(v); }
QString TFrmEmiteBoleto::num() const { return EdtNum->text(); }
void TFrmEmiteBoleto::setNum(const QString& v) { EdtNum->setText(v); }
QString TFrmEmiteBoleto::bai() const { return EdtBai->text(); }
void TFrmEmiteBoleto::setBai(const QString& v) { EdtBai->setText(v); }
QString TFrmEmiteBoleto::cep() const { return EdtCep->text(); }
void TFrmEmiteBoleto::setCep(const QString& v) { EdtCep->setText(v); }
QString TFrmEmiteBoleto::cid() const { return EdtCid->text(); }
void TFrmEmiteBoleto::setCid(const QString& v) { EdtCid->setText(v); }
QString TFrmEmiteBoleto::cnpj() const { return EdtCNPJ->text(); }
void TFrmEmiteBoleto::setCnpj(const QString& v) { EdtCNPJ->setText(v); }
QString TFrmEmiteBoleto::uf() const { return EdtUF->text(); }
void TFrmEmiteBoleto::setUf(const QString& v) { EdtUF->setText(v); }
QString TFrmEmiteBoleto::valorTexto() const { return EdtValorBoleto->text(); }
void TFrmEmiteBoleto::setValorTexto(const QString& v) { EdtValorBoleto->setText(v); }
QDate TFrmEmiteBoleto::dataPgt() const { return DatePgt->date(); }
void TFrmEmiteBoleto::setDataPgt(const QDate& d) { DatePgt->setDate(d); }
QDate TFrmEmiteBoleto::dataVenc() const { return DateVenc->date(); }
void TFrmEmiteBoleto::setDataVenc(const QDate& d) { DateVenc->setDate(d); }

bool TFrmEmiteBoleto::GeraBlt(const QString& sNosso)
{
    m_bReimpressao = true;
    sNossoNum = sNosso.trimmed();
    if (sNossoNum.isEmpty() || Boletos::Emitido(m_p, sNossoNum).isEmpty()) {
        m_p.Mensagens().Aviso(s("Boleto não foi encontrado, favor apagar o pagamento em boleto e gerar novamente."), kAviso);
        m_bRecusada = true;
        return false;
    }
    emitidos = {sNossoNum};
    const Boletos::TLinha e = Boletos::Emitido(m_p, sNossoNum);
    EdtLinha1->setText(Boletos::Texto(e, "CM_LINHA_1"));
    EdtLinha2->setText(Boletos::Texto(e, "CM_LINHA_2"));
    EdtLinha3->setText(Boletos::Texto(e, "CM_LINHA_3"));
    return true;
}

void TFrmEmiteBoleto::showEvent(QShowEvent* e)
{
    if (!m_bReimpressao) {
        TFrmNovoEmiteBoleto::showEvent(e);
        return;
    }
    QDialog::showEvent(e);
    // a reprint: the slip printed or saved, then the window closes
    QTimer::singleShot(0, this, [this] {
        if (m_bRecusada) {
            reject();
            return;
        }
        imprime();
        accept();
    });
}

REGISTRA_JANELA(TFrmEmiteBoleto);
