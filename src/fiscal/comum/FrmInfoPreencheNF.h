#pragma once
// "INFORMAÇÃO": the preparation of an NF-e, NFC-e or CF-e found no fill-in default for its
// document. The window offers to make it now ("Criar agora", the defaults window of that
// document), later ("Depois") or never for that document ("Não me lembrar novamente", the
// settings row's notice flag "N"). It is left only by those three choices. The opener sets one of
// bNFe, bNFCe, bSAT and, for NF-e, the use in sPadrao, then reads the default again.
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;
class TDMPrincipal;

class TFrmInfoPreencheNF : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bNFe MEMBER bNFe)
    Q_PROPERTY(bool bNFCe MEMBER bNFCe)
    Q_PROPERTY(bool bSAT MEMBER bSAT)
    Q_PROPERTY(QString sPadrao MEMBER sPadrao)
public:
    explicit TFrmInfoPreencheNF(TDMPrincipal& principal, QWidget* parent = nullptr);

    bool bNFe = false;
    bool bNFCe = false;
    bool bSAT = false;
    QString sPadrao;
    QString sCampo; // the settings row's notice flag of the document, chosen on show

    QPlainTextEdit* MemoInfo = nullptr;
    QPushButton* BtnCriar = nullptr;
    QPushButton* BtnDepois = nullptr;
    QPushButton* BtnNaoLembrar = nullptr;

public slots:
    void BtnCriarClick();
    void BtnDepoisClick();
    void BtnNaoLembrarClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void sai();
    TDMPrincipal& m_p;
    bool m_saindo = false;
};
