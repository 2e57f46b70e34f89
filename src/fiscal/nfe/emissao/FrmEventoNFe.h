#pragma once
// What the cancellation window and the correction-letter window share: the document's fields,
// the request's number, status and text, the record navigator and the send button over one
// TEventosNFe. Each twin adds its own captions and XML buttons. Opened by class name with
//   iCodDanfe (int) the document whose requests it shows.
#include "fiscal/nfe/emissao/EventosNFe.h"

#include <QDialog>

class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class TDMPrincipal;

class TFrmEventoNFe : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodDanfe MEMBER iCodDanfe)
public:
    TFrmEventoNFe(TDMPrincipal& principal, QWidget* parent, TTipoEventoNFe tipo);
    ~TFrmEventoNFe() override;

    int iCodDanfe = 0;
    TEventosNFe& Eventos() { return m_eventos; }

    QGroupBox* GrpNFe = nullptr;
    QLineEdit* EdtNumNF = nullptr;
    QLineEdit* EdtChave = nullptr;
    QLineEdit* EdtDestinatario = nullptr;
    QLineEdit* EdtTotal = nullptr;
    QGroupBox* GrpDados = nullptr;
    QLineEdit* EdtNumero = nullptr;
    QLineEdit* EdtSituacao = nullptr;
    QPlainTextEdit* MemoJustificativa = nullptr;
    QPushButton* BtnPrimeiro = nullptr;
    QPushButton* BtnUltimo = nullptr;
    QPushButton* BtnAnterior = nullptr;
    QPushButton* BtnProximo = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnEnviar = nullptr;

public slots:
    void BtnEnviarClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    // The fields from the current request.
    void Atualiza();
    // The path chosen in a save dialog of this window (empty when cancelled).
    QString PedeArquivo(const QString& sNome, const QString& sTitulo, const QString& sPadrao, const QString& sExtensao,
                        const QString& sFiltro);
    // The registered event's XML (fetched first when missing) saved where the user chooses.
    void SalvaXmlComo(const QString& sNomeDialogo, const QString& sPadrao);
    TDMPrincipal& m_p;
    QVBoxLayout* m_layout = nullptr;
    QHBoxLayout* m_botoes = nullptr;

private:
    TEventosNFe m_eventos;
    bool m_bAberta = false;
    bool m_bAtualizando = false;
};
