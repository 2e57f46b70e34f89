#pragma once
// The eight PIS and COFINS dialogs of services, which the services register opens by class name:
// the PIS and COFINS window on the services' rows (TPisCofins::VariantesServicos), with the
// controls under the names the services register knows. The four per-service ones show
// the service ("SERVIÇO") in place of the product and take its key in iCodEst.
#include "taxes/FrmPisCofins.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class TDMPrincipal;

class TFrmPisCofinsSV : public TFrmPisCofins {
    Q_OBJECT
public:
    TFrmPisCofinsSV(TDMPrincipal& principal, QWidget* parent, const TDefPisCofins& def);

    QGroupBox* GrpServico = nullptr; // "SERVIÇO", per-service members only
    QLineEdit* DbedtNomeSv = nullptr;
    QComboBox* DbLookSituTrib = nullptr;
    QRadioButton* RadPercent = nullptr;
    QRadioButton* RadValor = nullptr;
    QLineEdit* EdtAliqPercent = nullptr;
    QLineEdit* EdtAliqReais = nullptr;
    QPushButton* cxButton6 = nullptr; // "Salvar"; "Cancelar" is BtnCancelar

protected:
    void abre() override;
};

// The eight dialogs, each under its own class name.
class TFrmPISPadraoSV : public TFrmPisCofinsSV {
    Q_OBJECT
public:
    explicit TFrmPISPadraoSV(TDMPrincipal& principal, QWidget* parent = nullptr);
};
class TFrmPISSTPadraoSV : public TFrmPisCofinsSV {
    Q_OBJECT
public:
    explicit TFrmPISSTPadraoSV(TDMPrincipal& principal, QWidget* parent = nullptr);
};
class TFrmCOFINSPadraoSV : public TFrmPisCofinsSV {
    Q_OBJECT
public:
    explicit TFrmCOFINSPadraoSV(TDMPrincipal& principal, QWidget* parent = nullptr);
};
class TFrmCOFINSSTPadraoSV : public TFrmPisCofinsSV {
    Q_OBJECT
public:
    explicit TFrmCOFINSSTPadraoSV(TDMPrincipal& principal, QWidget* parent = nullptr);
};
class TFrmPisSV : public TFrmPisCofinsSV {
    Q_OBJECT
public:
    explicit TFrmPisSV(TDMPrincipal& principal, QWidget* parent = nullptr);
};
class TFrmPisSTSV : public TFrmPisCofinsSV {
    Q_OBJECT
public:
    explicit TFrmPisSTSV(TDMPrincipal& principal, QWidget* parent = nullptr);
};
class TFrmCofinsSV : public TFrmPisCofinsSV {
    Q_OBJECT
public:
    explicit TFrmCofinsSV(TDMPrincipal& principal, QWidget* parent = nullptr);
};
class TFrmCofinsSTSV : public TFrmPisCofinsSV {
    Q_OBJECT
public:
    explicit TFrmCofinsSTSV(TDMPrincipal& principal, QWidget* parent = nullptr);
};
