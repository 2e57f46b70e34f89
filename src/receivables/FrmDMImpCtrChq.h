#pragma once
// The printouts of the cheque and card controls: "RELATÓRIO DE RECEBIMENTOS EM CHEQUES"
// (TFrmDMImpCtrChq, reports ImpCtrChq and ImpCtrChqDetalhado) and "RELATÓRIO DE RECEBIMENTOS EM
// CARTÕES" (TFrmDMImpCtrCard, ImpCtrCard and ImpCtrCardDetalhado). Each prints exactly the rows of
// its window's list in their order, with a header that repeats the filters (an "X" in the box of
// each status shown) and the window's totals; "Detalhada" adds a line per row with its invoice
// (or, with bNumeros, the orders' and sales' numbers at the line's start), the invoice's total
// and the customer. The caller fills the fields and the list's statement, then previews or
// writes a PDF.
#include "reports/DadosRelatorio.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class QSqlRecord;
class TDMPrincipal;
class TRelatorio;

class TFrmDMImpCtrRecebimentos {
public:
    virtual ~TFrmDMImpCtrRecebimentos();

    bool bNumeros = false;
    QString sDataPeriodo;
    bool bTodos = false, bBaixados = false, bPendentes = false, bVencidos = false;
    QString sTotal;
    QString sCliente;
    int iQtdCop = 1;
    bool bDetalhada = false;
    // The window's list: its statement and bound values.
    QString sSqlLista;
    QVariantList valoresLista;

    // The listed rows with Cliente, BcoConta and Valor (the invoice's total as "#,##0.00").
    TDadosRelatorio Dados();
    // The report with its rows and texts (null when it cannot be read; Erro() says why).
    std::unique_ptr<TRelatorio> Relatorio();
    // The preview, from which the user prints (at least one copy); false with Erro().
    bool Imprimir();
    // The PDF (".PDF" added to a name without it, the folder kept as given); false with Erro().
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

protected:
    TFrmDMImpCtrRecebimentos(TDMPrincipal& principal, const QString& sLayout);
    virtual void parametros(TRelatorio& r) = 0;
    // What a report adds to or changes in each listed row after the shared columns.
    virtual void completaLinha(const QSqlRecord& registro, QVariantMap& linha);
    TDMPrincipal& m_principal;

private:
    QString m_sLayout;
    QString m_erro;
};

class TFrmDMImpCtrChq : public TFrmDMImpCtrRecebimentos {
public:
    explicit TFrmDMImpCtrChq(TDMPrincipal& principal);
    QString sBanco, sAgencia, sBancoConta;
    QString sNCheque, sDestino;

protected:
    void parametros(TRelatorio& r) override;
};

class TFrmDMImpCtrCard : public TFrmDMImpCtrRecebimentos {
public:
    explicit TFrmDMImpCtrCard(TDMPrincipal& principal);
    QString sTotLiquido;
    QString sBandeira, sTipo, sOperadora;
    QString sNAprovacao;

protected:
    void parametros(TRelatorio& r) override;
};
