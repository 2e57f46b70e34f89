#pragma once
// The eight PIS and COFINS dialogs of services, one design (TPisCofinsSV holds the rules): the
// group "SITUAÇÃO TRIBUTÁRIA", the way "Percentual" or "Valor" with the rate of that way, "Salvar"
// and "Cancelar". The four per-service ones also show the service ("SERVIÇO") and take its key in
// iCodEst. Each member is a thin class registered under its own name; the services register opens
// them by that name.
#include "services/PisCofinsSV.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDMPrincipal;
class TEditPercentual;
class TEditValor;

class TFrmPisCofinsSV : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodEst MEMBER iCodEst)
public:
    TFrmPisCofinsSV(TDMPrincipal& principal, TMembroPisCofinsSV membro, QWidget* parent);
    ~TFrmPisCofinsSV() override;

    TPisCofinsSV& Logica() { return *m_logica; }
    int iCodEst = 0; // the service of a per-service member

    QGroupBox* GrpServico = nullptr; // "SERVIÇO", per-service members only
    QLineEdit* DbedtNomeSv = nullptr;
    QGroupBox* GrpSituacao = nullptr;
    QComboBox* DbLookSituTrib = nullptr;
    QGroupBox* GrpTipoCalc = nullptr;
    QRadioButton* RadPercent = nullptr;
    QRadioButton* RadValor = nullptr;
    QGroupBox* GrpInforme = nullptr;
    QLabel* LblAliqPercent = nullptr;
    TEditPercentual* EdtAliqPercent = nullptr;
    QLabel* LblAliqReais = nullptr;
    TEditValor* EdtAliqReais = nullptr;
    QPushButton* cxButton6 = nullptr;   // "Salvar"
    QPushButton* BtnCancelar = nullptr; // "Cancelar"

public slots:
    void cxButton6Click();
    void BtnCancelarClick();
    void RadPercentClick();
    void RadValorClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostra();
    void focaRecusa();

    TDMPrincipal& m_p;
    std::unique_ptr<TPisCofinsSV> m_logica;
    bool m_mostrando = false;
    bool m_aberto = false;
};

class TFrmPISPadraoSV : public TFrmPisCofinsSV {
    Q_OBJECT
public:
    explicit TFrmPISPadraoSV(TDMPrincipal& principal, QWidget* parent = nullptr)
        : TFrmPisCofinsSV(principal, TMembroPisCofinsSV::PISPadrao, parent)
    {
    }
};
class TFrmPISSTPadraoSV : public TFrmPisCofinsSV {
    Q_OBJECT
public:
    explicit TFrmPISSTPadraoSV(TDMPrincipal& principal, QWidget* parent = nullptr)
        : TFrmPisCofinsSV(principal, TMembroPisCofinsSV::PISSTPadrao, parent)
    {
    }
};
class TFrmCOFINSPadraoSV : public TFrmPisCofinsSV {
    Q_OBJECT
public:
    explicit TFrmCOFINSPadraoSV(TDMPrincipal& principal, QWidget* parent = nullptr)
        : TFrmPisCofinsSV(principal, TMembroPisCofinsSV::COFINSPadrao, parent)
    {
    }
};
class TFrmCOFINSSTPadraoSV : public TFrmPisCofinsSV {
    Q_OBJECT
public:
    explicit TFrmCOFINSSTPadraoSV(TDMPrincipal& principal, QWidget* parent = nullptr)
        : TFrmPisCofinsSV(principal, TMembroPisCofinsSV::COFINSSTPadrao, parent)
    {
    }
};
class TFrmPisSV : public TFrmPisCofinsSV {
    Q_OBJECT
public:
    explicit TFrmPisSV(TDMPrincipal& principal, QWidget* parent = nullptr)
        : TFrmPisCofinsSV(principal, TMembroPisCofinsSV::Pis, parent)
    {
    }
};
class TFrmPisSTSV : public TFrmPisCofinsSV {
    Q_OBJECT
public:
    explicit TFrmPisSTSV(TDMPrincipal& principal, QWidget* parent = nullptr)
        : TFrmPisCofinsSV(principal, TMembroPisCofinsSV::PisST, parent)
    {
    }
};
class TFrmCofinsSV : public TFrmPisCofinsSV {
    Q_OBJECT
public:
    explicit TFrmCofinsSV(TDMPrincipal& principal, QWidget* parent = nullptr)
        : TFrmPisCofinsSV(principal, TMembroPisCofinsSV::Cofins, parent)
    {
    }
};
class TFrmCofinsSTSV : public TFrmPisCofinsSV {
    Q_OBJECT
public:
    explicit TFrmCofinsSTSV(TDMPrincipal& principal, QWidget* parent = nullptr)
        : TFrmPisCofinsSV(principal, TMembroPisCofinsSV::CofinsST, parent)
    {
    }
};
