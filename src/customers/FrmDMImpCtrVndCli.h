#pragma once
// "Impressão do controle de compras do cliente": one customer's purchases (counter sales) in a
// period, as a list of sales (report VndCli) or with the items of each sale (VndCliDet), with the
// customer's data and, on a page of its own, each representative with the total paid through him
// in the period. The counter-sales list builds the sales (or items) statement with its filter,
// fills the fields and prints, writes the PDF or mails it.
#include "core/Dinheiro.h"
#include "reports/DadosRelatorio.h"
#include "context/TiposImpressao.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMImpCtrVndCli {
public:
    explicit TFrmDMImpCtrVndCli(TDMPrincipal& principal);
    ~TFrmDMImpCtrVndCli();

    int iCodCli = -1;
    QDate dataIni, dataFim;
    ImpCtrVndCli TipoImpressao = ImpCtrVndCli::CtrVnd;
    TCentavos dTotal; // the total printed at the foot: the list's "Total"
    QString sSituacao;
    bool bEmAberto = false, bEmCarteira = false, bFaturadas = false, bCanceladas = false, bQuitada = false, bNoCaixa = false;
    // The caller's sales (CtrVnd) or items (CtrVndDet) statement and its bound values.
    QString sSqlVendas;
    QVariantList valoresVendas;

    // The customer's representatives by key (CM_NOM_REP, CM_CPF_REP) with TOTAL: what the
    // customer's paid sales of the period made through each came to, empty when none.
    TDadosRelatorio QryRepresentantes();
    // The customer's row with "End" (street, number, complement) and "tel" (his phones joined by
    // " / "), for the report's header.
    QVariantMap Cliente();

    std::unique_ptr<TRelatorio> Relatorio();
    bool Imprimir(QWidget* pai = nullptr);
    // ".PDF" added when the path lacks it; an existing file replaced only when the user agrees.
    // True when the file is there afterwards.
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    QString m_erro;
};
