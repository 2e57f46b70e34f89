#pragma once
// The print of a vehicle's state at check-in, for the customer to sign: the company header, the
// customer (a walk-in budget shows only the name it was given), the vehicle, each part's state,
// a drawing of the vehicle kind, the statement and the signature line.
#include <QImage>
#include <QString>

#include <functional>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmImpEstVec {
public:
    TFrmImpEstVec(TDMPrincipal& principal, int iCodOs);

    // The walk-in variant ("ImpEstVecAvu"): the customer name as the walk-in budget shows it.
    bool bAvulso = false;
    QString sNomeAvulso;

    bool Visualiza(QWidget* pai = nullptr);
    bool GeraPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

    // A plain side view of the kind ("CAR", "MOT", "CMH"); empty for any other.
    static QImage Figura(const QString& sTipo);

private:
    bool prepara(TRelatorio& r);
    bool emite(const std::function<bool(TRelatorio&)>& saida);

    TDMPrincipal& m_p;
    int m_iCodOs;
    QString m_erro;
};

// A walk-in budget's print: the customer named as the budget names it, with no record behind it.
class TFrmImpEstVecAvu : public TFrmImpEstVec {
public:
    TFrmImpEstVecAvu(TDMPrincipal& principal, int iCodOs, const QString& sNome);
};
