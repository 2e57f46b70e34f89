#pragma once
// "CADASTRO DE DIGITAL DO CLIENTE": the advice on which finger to use and "Cadastrar Digital",
// which checks for a reader and opens the enrolment window over the customer's row (bCadCli,
// iCodCli) or the representative's (bRepCli, iCodRep). The window closes with OK once a
// fingerprint was enrolled and verified, and stays open for another try otherwise.
#include <QDialog>

#include <memory>

class ILeitorDigital;
class QLabel;
class QPushButton;
class TCadDigital;
class TDMPrincipal;

// The enrolment window: the readings are taken while it is open, with the instruction of the
// step; it ends with OK when the template was stored and verified, with Cancel otherwise.
class TFrmDigital : public QDialog {
    Q_OBJECT
public:
    TFrmDigital(TDMPrincipal& principal, TCadDigital& cadastro, ILeitorDigital& leitor, QWidget* pai = nullptr);
    ~TFrmDigital() override;

    QLabel* LblInstrucao = nullptr;
    QLabel* LblLeituras = nullptr; // readings taken of the four
    QPushButton* BtnCancelar = nullptr;

public slots:
    void BtnCancelarClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void leu(const QByteArray& amostra);
    void mostraPasso();

    TDMPrincipal& m_p;
    TCadDigital& m_cad;
    ILeitorDigital& m_leitor;
};

class TFrmCadDigital : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bCadCli MEMBER bCadCli)
    Q_PROPERTY(bool bRepCli MEMBER bRepCli)
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(int iCodRep MEMBER iCodRep)
public:
    // leitor: this PC's fingerprint reader; null for the one the program's messages hold.
    TFrmCadDigital(TDMPrincipal& principal, QWidget* pai = nullptr, ILeitorDigital* leitor = nullptr);
    ~TFrmCadDigital() override;

    bool bCadCli = false; // enrol into the customer iCodCli
    bool bRepCli = false; // enrol into the representative iCodRep
    int iCodCli = -1;
    int iCodRep = -1;

    QLabel* LblConselho = nullptr;
    QPushButton* BtnCadastrarDigital = nullptr;

public slots:
    void BtnCadastrarDigitalClick();

private:
    TDMPrincipal& m_p;
    ILeitorDigital* m_leitor;
};
