#pragma once
// "LANÇAMENTOS POR DIA" / "POR PERÍODO" and "RECEBIMENTOS POR DIA" / "POR PERÍODO": the option
// boxes, the day or the period, and "Imprimir", which sums each checked kind from the same rows
// its list prints (RelatFin) and hands both to the print module. A day window is its period twin
// with one date.
#include "statistics/RelatFin.h"

#include <QDialog>
#include <QList>
#include <QPair>

#include <memory>

class QCheckBox;
class QPushButton;
class TDMPrincipal;
class TEditData;
class TFrmDMRelatFin;
class TGrupoPeriodo;

class TJanelaRelatFin : public QDialog {
    Q_OBJECT
public:
    TJanelaRelatFin(TDMPrincipal& principal, QWidget* pai, bool bRecebimentos, bool bPeriodo, const char* sNome);
    ~TJanelaRelatFin() override;

    QCheckBox *chkDin = nullptr, *chkCard = nullptr, *chkChq = nullptr, *chkBlt = nullptr, *chkDepDocTed = nullptr,
              *chkVale = nullptr, *chktroco = nullptr;
    QCheckBox *chkLancCarteira = nullptr, *chkNumeros = nullptr; // the entries windows
    QCheckBox *chkCardBaixa = nullptr, *chkChqBaixa = nullptr, *chkBltBaixa = nullptr, *chkDepdocTedBaixa = nullptr; // receipts
    TEditData* Datapick = nullptr;       // the day windows
    TGrupoPeriodo* Periodo = nullptr;    // the period windows
    QPushButton* BtnImprimir = nullptr;

    QDate De() const;
    QDate Ate() const;
    // The module filled as "Imprimir" fills it: the checked lists and their totals.
    std::unique_ptr<TFrmDMRelatFin> Prepara();
    void BtnImprimirClick();

private:
    TDMPrincipal& m_p;
    bool m_bRecebimentos;
};

class TFrmRelatFinLancDia : public TJanelaRelatFin {
    Q_OBJECT
public:
    explicit TFrmRelatFinLancDia(TDMPrincipal& principal, QWidget* pai = nullptr);
};
class TFrmRelatFinLancPeriodo : public TJanelaRelatFin {
    Q_OBJECT
public:
    explicit TFrmRelatFinLancPeriodo(TDMPrincipal& principal, QWidget* pai = nullptr);
};
class TFrmRelatFinRecebDia : public TJanelaRelatFin {
    Q_OBJECT
public:
    explicit TFrmRelatFinRecebDia(TDMPrincipal& principal, QWidget* pai = nullptr);
};
class TFrmRelatFinRecebPeriodo : public TJanelaRelatFin {
    Q_OBJECT
public:
    explicit TFrmRelatFinRecebPeriodo(TDMPrincipal& principal, QWidget* pai = nullptr);
};
