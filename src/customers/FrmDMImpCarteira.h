#pragma once
// "Impressao da Ficha Cliente": the portfolio sheet. One customer's documents in "CARTEIRA" (the
// summary sheet ImpCtrCarteiraCli), the same with every item of them (ImpCtrCarteiraDetalhadaCli),
// or the balance of every customer with a document in portfolio (ImpCtrCarteira). The caller
// sets the fields, calls CarregaInfos, then FiltroCarteira or FiltroCarteira2 (the balances need
// neither), and prints or writes the PDF. The customer register and the portfolio control use it.
#include "core/Dinheiro.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMImpCarteira {
public:
    explicit TFrmDMImpCarteira(TDMPrincipal& principal);
    ~TFrmDMImpCarteira();

    int iCodCliente = 1; // 1 or less: every customer
    QDate dDataIni, dDataFim;
    bool bSemFiltro = false; // the dates restrict nothing (they are still printed)
    bool bDetalhada = false;
    bool bDetalhada2 = false;
    bool bCtrCarteira = false;
    bool bSaldo = false;
    QString sTotal, sUtilizado, sDisponivel, sTotalCarteira, sTotalPeriodo;

    // The company and the customer rows. Throws TErroBanco.
    void CarregaInfos();
    // The documents (summary) or their items (detailed sheet). Throw TErroBanco.
    void FiltroCarteira();
    void FiltroCarteira2();
    // The customers with documents in portfolio, for the balances.
    void AbreClientes();

    // The layout the flags choose.
    QString Layout() const;
    // The portfolio total of one customer (every document by its full total; in the period
    // unless bSemFiltro).
    TCentavos SaldoCliente(int iCodCli) const;

    // The preview, from which the user prints; false with Erro().
    bool Imprimir(QWidget* pai = nullptr);
    // The PDF at that path (".PDF" added to the file's name when it has none, its folder as
    // chosen); true when the file is in place afterwards.
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

    // What the layout is given, readable by tests.
    QList<QVariantMap> Linhas;
    QVariantMap Parametros() const;

private:
    std::unique_ptr<TRelatorio> relatorio();
    void completaLinha(QVariantMap& linha, int iCodCli, const QString& sNomeDoc, const QString& sCpfDoc);
    TDMPrincipal& m_p;
    QVariantMap m_cliente;
    QHash<int, QVariantMap> m_porCliente; // each customer's balance and names, read once per list
    QString m_empresa;
    QString m_erro;
};
