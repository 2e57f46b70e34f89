#pragma once
// The accounting functions ("Funcoes contabeis"), a module without a window: analytic accounts
// of the chart TAB_PLA_CTA under a parent grade, a standard entry (TAB_CAD_LP) posted as a
// posting with one debit and one credit line, and a product's weighted average cost after a
// purchase. A posting is one unit of work: its three rows or none. The average cost is computed
// by the database in the one statement that stores it, over the row as it stands then, so two
// stations' purchases of one product both count.
#include <QDateTime>
#include <QString>

class TDMPrincipal;

class TFrmContabil {
public:
    explicit TFrmContabil(TDMPrincipal& principal);

    // Customer mode: grades numbered from iContaCli instead of from the chart.
    bool bCriaCli = false;
    int iContaCli = 1;

    // The new account's CM_COD_CTA (-1 when no key could be had).
    int CriaContaAnalitica(const QString& sGrauPai, const QString& sDescricao, int iTamanhoCta);
    // The next free grade under the parent, or "-1" when the last one's number is none.
    QString CriaContaGrau6(const QString& sGrauPai, int iTamanhoCta);
    // Standard entry iCodLP posted for a document; amounts in cents. Accounts 5, 10, 16, 134 and
    // 148 of the entry stand for the bank account's, the customer's and the product group's.
    void ExecutaLP(int iCodLP, int iCodPK, const QString& sHistorico, qint64 iValorCentavos, const QString& sTipoOrigem,
                   const QDateTime& DataLanc, int iCodGrpProd, int iCodBcoCta, int iCodCli);
    int SelecionaConta(const QString& sGrauPai, const QString& sDescr);
    QString DescricaoGrpProd(int iCodGrpProd);
    void RecalcCustoPonderado(int iCodEst, double dValorCompra, double dQtdCompra);
    // A declared stock-exit posting that posts nothing.
    void OpBaixaEstoque(int, const QString&, const QString&, int, double, double) {}

private:
    TDMPrincipal& m_p;
};
