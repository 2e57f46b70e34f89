#pragma once
// The eight PIS and COFINS settings windows, one design (TPisCofins): the standard rows
// "PIS - Padrão", "PIS ST - Padrão", "COFINS - Padrão", "COFINS ST - Padrão", and the rows of one
// product, "PIS - Produto" ... "COFINS ST - Produto", which show the product above (the opener sets
// iCodEst). Top to bottom: "SITUAÇÃO TRIBUTÁRIA" (hidden in the ST windows), "TIPO DE CÁLCULO"
// ("Percentual" / "Valor"), "INFORME" (the rate of the chosen kind), "Salvar" and "Cancelar".
// Esc and Alt+F4 cancel; the close box asks whether to save.
#include "taxes/FrmTributoLinha.h"
#include "taxes/PisCofins.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class TFrmPisCofins : public TFrmTributoLinha {
    Q_OBJECT
    Q_PROPERTY(int iCodEst MEMBER iCodEst)
public:
    TFrmPisCofins(TDMPrincipal& principal, QWidget* parent, const TDefPisCofins& def);

    int iCodEst = 0;
    TPisCofins PisCofins;

    QGroupBox* GrpSituacao = nullptr;
    QComboBox* CmbSituacao = nullptr;
    QRadioButton* RbPercentual = nullptr;
    QRadioButton* RbValor = nullptr;
    QLabel* LblAliquota = nullptr;
    QLineEdit* EdtAliquotaPercentual = nullptr;
    QLineEdit* EdtAliquotaReais = nullptr;

protected:
    TLinhaTributo& linha() override { return PisCofins.Linha(); }
    void abre() override;
    void mostra() override;
    void focaCampo(const QString& sCampo) override;
    void focaInicio() override;

private:
    void escolheTipo(bool bPercentual);
    bool m_mostrando = false;
};

// The eight windows, each under its own class name.
class TFrmPISPadrao : public TFrmPisCofins {
    Q_OBJECT
public:
    explicit TFrmPISPadrao(TDMPrincipal& principal, QWidget* parent = nullptr);
};
class TFrmPISSTPadrao : public TFrmPisCofins {
    Q_OBJECT
public:
    explicit TFrmPISSTPadrao(TDMPrincipal& principal, QWidget* parent = nullptr);
};
class TFrmCOFINSPadrao : public TFrmPisCofins {
    Q_OBJECT
public:
    explicit TFrmCOFINSPadrao(TDMPrincipal& principal, QWidget* parent = nullptr);
};
class TFrmCOFINSSTPadrao : public TFrmPisCofins {
    Q_OBJECT
public:
    explicit TFrmCOFINSSTPadrao(TDMPrincipal& principal, QWidget* parent = nullptr);
};
class TFrmPisProduto : public TFrmPisCofins {
    Q_OBJECT
public:
    explicit TFrmPisProduto(TDMPrincipal& principal, QWidget* parent = nullptr);
};
class TFrmPisSTProduto : public TFrmPisCofins {
    Q_OBJECT
public:
    explicit TFrmPisSTProduto(TDMPrincipal& principal, QWidget* parent = nullptr);
};
class TFrmCofinsProduto : public TFrmPisCofins {
    Q_OBJECT
public:
    explicit TFrmCofinsProduto(TDMPrincipal& principal, QWidget* parent = nullptr);
};
class TFrmCofinsSTProduto : public TFrmPisCofins {
    Q_OBJECT
public:
    explicit TFrmCofinsSTProduto(TDMPrincipal& principal, QWidget* parent = nullptr);
};
