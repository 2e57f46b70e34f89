#pragma once
// "OPÇÃO DA NFC-e": what this cash PC does about the NFC-e once an invoice is concluded, asked the
// first time it concludes one (ConcluiFatura::OfereceNFCe). Each button leaves
// its choice in the main module's sOpcaoNFCE and closes with OK: "Sempre gerar" "IMP",
// "Perguntar antes" "PERG", "Não gerar" "NIMP"; closed otherwise, sOpcaoNFCE stays as the
// opener set it. It stays above the other windows.
#include <QDialog>

class QLabel;
class QPushButton;
class TDMPrincipal;

class TFrmPergNFCE : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPergNFCE(TDMPrincipal& principal, QWidget* parent = nullptr);

    QLabel* LblAcao = nullptr;
    QLabel* LblConfig = nullptr;
    QPushButton* BtnSempreGerar = nullptr;
    QPushButton* BtnPerguntarAntes = nullptr;
    QPushButton* BtnNaoGerar = nullptr;

public slots:
    void BtnSempreGerarClick();
    void BtnPerguntarAntesClick();
    void BtnNaoGerarClick();

private:
    void escolhe(const QString& sOpcao);
    TDMPrincipal& m_p;
};

// "OPÇÃO DO SAT": the same choice for the SAT CF-e (CM_IMP_SAT), through the same answer field.
class TFrmPergSAT : public TFrmPergNFCE {
    Q_OBJECT
public:
    explicit TFrmPergSAT(TDMPrincipal& principal, QWidget* parent = nullptr);
};
