#pragma once
// "ENVIO PARA CARTEIRA": one document of a customer sent to his portfolio. Shows the customer
// with his limit and what is left of it, the representative who signs ("O PRÓPRIO" unless one is
// chosen with "Selecionar"), and the document's total, deposit and the value sent; "Enviar" sends
// it (TEnvioCarteira) and closes with OK. The opener sets the properties: the cash screen in cash
// mode, the order and sale windows with bCaixaAuto and the automatic register.
#include "invoicing/EnvioCarteira.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class TDMPrincipal;

class TFrmEnvioParaCarteira : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bCaixaAuto MEMBER bCaixaAuto)
    Q_PROPERTY(int iCodCxa MEMBER iCodCxa)
    Q_PROPERTY(int iCodRepre MEMBER iCodRepre)
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(QString sTipo MEMBER sTipo)
    Q_PROPERTY(int iCodPK MEMBER iCodPK)
public:
    explicit TFrmEnvioParaCarteira(TDMPrincipal& principal, QWidget* parent = nullptr);

    bool bCaixaAuto = false;
    int iCodCxa = -1;
    int iCodRepre = -1;
    int iCodCli = -1;
    QString sTipo;
    int iCodPK = -1;

    QLineEdit* EdtCliente = nullptr;
    QLineEdit* EdtCpfCnpj = nullptr;
    QLineEdit* EdtLimiteTotal = nullptr;
    QLineEdit* EdtLimiteDisp = nullptr;
    QLineEdit* EdtNomeRep = nullptr;
    QLineEdit* EdtCpfRep = nullptr;
    QLineEdit* EdtOrigem = nullptr;
    QLineEdit* EdtNumero = nullptr;
    QLineEdit* EdtValorTotal = nullptr;
    QLineEdit* EdtInfo = nullptr;
    QLineEdit* EdtSinal = nullptr;
    QLineEdit* EdtValorEnvio = nullptr;
    QPushButton* BtnVerCadastro = nullptr;
    QPushButton* BtnSelecionar = nullptr;
    QPushButton* BtnCadastro = nullptr;
    QPushButton* BtnEnviar = nullptr;
    QPushButton* BtnCancelar = nullptr;

    // The logic with the window's properties handed on.
    TEnvioCarteira& Envio();

public slots:
    void BtnVerCadastroClick();
    void BtnSelecionarClick();
    void BtnCadastroClick();
    void BtnEnviarClick();
    // The three groups read again.
    void AbreTudo();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool acessoCadastro();
    TDMPrincipal& m_p;
    TEnvioCarteira m_envio;
};
