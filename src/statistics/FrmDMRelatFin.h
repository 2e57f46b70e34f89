#pragma once
// The receipts and entries print modules: TFrmDMRelatFinLanc (layout "ImpRelatFinLanc") and
// TFrmDMRelatFinReceb ("ImpRelatFinReceb"). The window hands them the lists it summed
// (RelatFin), one section each with its rows and their total, and the total texts; what prints
// is what the window counted.
#include "statistics/RelatFin.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMRelatFin {
public:
    TFrmDMRelatFin(TDMPrincipal& principal, const QString& sLayout);
    virtual ~TFrmDMRelatFin();

    QDate dDataIni, dDataFim;
    QList<QPair<RelatFin::TLista, RelatFin::TListaRel>> Listas; // the checked ones, in order
    QVariantMap Totais; // "lblTotDin" ... as the print's texts

    std::unique_ptr<TRelatorio> Relatorio();
    bool Imprimir(QWidget* pai = nullptr);
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_layout, m_erro;
};

class TFrmDMRelatFinLanc : public TFrmDMRelatFin {
public:
    explicit TFrmDMRelatFinLanc(TDMPrincipal& principal) : TFrmDMRelatFin(principal, QStringLiteral("ImpRelatFinLanc")) {}
};

class TFrmDMRelatFinReceb : public TFrmDMRelatFin {
public:
    explicit TFrmDMRelatFinReceb(TDMPrincipal& principal) : TFrmDMRelatFin(principal, QStringLiteral("ImpRelatFinReceb")) {}
};
