#pragma once
// The print of a professional's time bank over a period (layout ImpBancoHoras): the entries the
// window lists, newest first, with the period and the total as the window shows them.
#include <QDate>
#include <QString>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMImpBcoHor {
public:
    explicit TFrmDMImpBcoHor(TDMPrincipal& principal) : m_p(principal) {}

    int iCodFun = -1;
    QString sNome;
    QDate dataIni, dataFim; // printed as sIni and sFim
    QString sTotal;         // "####0.00"

    bool Imprimir(QWidget* pai = nullptr);
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    bool prepara(TRelatorio& r);
    TDMPrincipal& m_p;
    QString m_erro;
};
