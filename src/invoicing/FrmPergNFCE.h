#pragma once
// "OPÇÃO DA NFC-e": what this cash PC does about the NFC-e once an invoice is concluded, asked the
// first time it concludes one (ConcluiFatura::OfereceNFCe). Each button makes its choice the
// window's (property escolha) and closes with OK: "Sempre gerar" "IMP", "Perguntar antes" "PERG",
// "Não gerar" "NIMP"; closed otherwise, it chose none. It stays above the other windows.
#include "context/Escolha.h"
#include "context/Janelas.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TDMPrincipal;

class TFrmPergNFCE : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmPergNFCE(TDMPrincipal& principal, QWidget* parent = nullptr);

    QLabel* LblAcao = nullptr;
    QLabel* LblConfig = nullptr;
    QPushButton* BtnSempreGerar = nullptr;
    QPushButton* BtnPerguntarAntes = nullptr;
    QPushButton* BtnNaoGerar = nullptr;

    // The option chosen; empty until one is.
    std::optional<QString> Opcao() const { return m_opcao; }
    QVariant Escolha() const { return Janelas::Variante(m_opcao); }

public slots:
    void BtnSempreGerarClick();
    void BtnPerguntarAntesClick();
    void BtnNaoGerarClick();

private:
    void escolhe(const QString& sOpcao);
    TDMPrincipal& m_p;
    std::optional<QString> m_opcao;
};

// "OPÇÃO DO SAT": the same choice for the SAT CF-e (CM_IMP_SAT).
class TFrmPergSAT : public TFrmPergNFCE {
    Q_OBJECT
public:
    explicit TFrmPergSAT(TDMPrincipal& principal, QWidget* parent = nullptr);
};
