#pragma once
// The three fill-in default windows, one design: "NF-E - PADRÃO DE PREENCHIMENTO" (one default
// per use, sTipo), "NFC-E - PADRÃO DE PREENCHIMENTO" and "SAT CF-E - PADRÃO DE PREENCHIMENTO"
// (sCFOPProd and sCFOPServ, the SAT settings' CFOPs, for a new default). The row is read when the
// window first shows, after its opener set those; the work is done by TPadroesPreenchimento.
#include "fiscal/comum/PadroesPreenchimento.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TDMPrincipal;
class TEditValor;

class TFrmPadraoPreenchimento : public QDialog {
    Q_OBJECT
public:
    TPadroesPreenchimento Dados;

    QLabel* LblTitulo = nullptr; // NF-e: "NF-e [SAÍDA]"
    QTabWidget* PgcPadrao = nullptr;
    QLineEdit* EdtCFOP = nullptr;  // NF-e "Interna"; NFC-e and SAT "Produtos"
    QLineEdit* EdtCFOP2 = nullptr; // NF-e "Interestadual"; NFC-e and SAT "Serviços"
    QComboBox* CmbOrigem = nullptr;
    QComboBox* CmbCST = nullptr;
    TEditValor* EdtAlqICMS = nullptr; // SAT only
    QComboBox* CmbCSTPIS = nullptr;
    QComboBox* CmbCSTCOFINS = nullptr;
    // By group (PIS, PIS ST, COFINS, COFINS ST): CmbCalculoPIS, PnlPercentPIS/EdtPercentPIS,
    // PnlValorPIS/EdtValorPIS ...; the ST ones are null for NFC-e.
    std::array<QComboBox*, 4> CmbCalculo{};
    std::array<QWidget*, 4> PnlPercent{};
    std::array<TEditValor*, 4> EdtPercent{};
    std::array<QWidget*, 4> PnlValor{};
    std::array<TEditValor*, 4> EdtValor{};
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnApagar = nullptr;
    QCheckBox* ChkNaoAvisar = nullptr;

    void CarregaCmbCST();
    void CarregaCmbCSTPISCOFINS();
    // The rate or amount panels each calculation mode calls for.
    void VerificaPaineis();

public slots:
    void BtnSalvarClick();
    void BtnCancelarClick();
    void BtnApagarClick();
    void ChkNaoAvisarClick(bool marcado);
    void done(int r) override;

protected:
    TFrmPadraoPreenchimento(TDMPrincipal& principal, TTipoPadrao tipo, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    // What the opener set: the use (NF-e) and the SAT settings' CFOPs.
    virtual QString tipoAberto() const { return QString(); }
    virtual QString cfopProdAberto() const { return QString(); }
    virtual QString cfopServAberto() const { return QString(); }

private:
    void abre();
    void mostra();
    // The boxes into Dados.Padrao; false with the notice when a number cannot be read.
    bool leTela(QString* recusa);
    QString documento() const; // "da NF-e", "da NFC-e", "do SAT CF-e"

    TDMPrincipal& m_p;
    bool m_aberto = false;
    bool m_fechando = false;
};

class TFrmPadraoNFE : public TFrmPadraoPreenchimento {
    Q_OBJECT
    Q_PROPERTY(QString sTipo MEMBER sTipo)
public:
    explicit TFrmPadraoNFE(TDMPrincipal& principal, QWidget* parent = nullptr);
    QString sTipo; // "SAÍDA", "ENTRADA" or "DEVOLUÇÃO"

protected:
    QString tipoAberto() const override { return sTipo; }
};

class TFrmPadraoNFCE : public TFrmPadraoPreenchimento {
    Q_OBJECT
public:
    explicit TFrmPadraoNFCE(TDMPrincipal& principal, QWidget* parent = nullptr);
};

class TFrmPadraoSAT : public TFrmPadraoPreenchimento {
    Q_OBJECT
    Q_PROPERTY(QString sCFOPProd MEMBER sCFOPProd)
    Q_PROPERTY(QString sCFOPServ MEMBER sCFOPServ)
public:
    explicit TFrmPadraoSAT(TDMPrincipal& principal, QWidget* parent = nullptr);
    QString sCFOPProd;
    QString sCFOPServ;

protected:
    QString cfopProdAberto() const override { return sCFOPProd; }
    QString cfopServAberto() const override { return sCFOPServ; }
};
