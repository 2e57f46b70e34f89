#pragma once
// What the lists of issued invoices share (the invoice control "CONTROLE DE FATURAS", the
// customer's invoices "FATURAS DO CLIENTE", the invoices with planned receipts): which
// TAB_FATURA rows with status "EM" a filter lists (registered customers through their
// TAB_CAD_CLI row, walk-in ones with the name and tax number typed on the invoice), their total
// in cents, the number typed in a search box, the customer's name for the "CLIENTE" box, and the
// two sub-lists of an invoice: its items with their information text and document number, and
// its payments with the kind's name. The statements are fixed pieces; every value is bound and
// the sort column is one of a closed list. Only reads.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

class IMensagens;
class TDMPrincipal;

struct TFiltroFaturas {
    int iCodCliSel = -1;        // 2 or more: that customer's invoices only
    bool bSoDoCliente = false;  // only iCodCliSel's invoices: none at all below 2
    int iNumero = 0;            // above 0: only the invoice of that number
    int iNumeroOsVenda = 0;     // above 0: only the invoices holding that order or sale number
    bool bComPrevisto = false;  // only invoices with a planned receipt ("PRV")
    int iExcluiFatura = -1;     // that invoice is never listed (the one being received)
    bool bSemPeriodo = true;
    QDate dIni, dFim;           // issue dates, both included, unless bSemPeriodo
    QString sOrdem = QStringLiteral("NUMEROFATURA");
};

struct TItemListaFatura {
    QString sTipo;     // CM_TIP_DOC
    QString sInfo;     // InfoAdicional
    QString sNumero;   // the document's number by kind (empty for a loose item)
    TCentavos iValor;
};

struct TPagamentoListaFatura {
    int iCodPgt = -1;
    QString sTipo;     // CM_TIP_PGT
    QString sForma;    // tipopgt
    QDate dData, dBomPara, dLembrete;
    TCentavos iValor;
    QString sParcela;
    bool bBaixa = false;
    bool bFluxo = false;
};

class TListaFaturas {
public:
    explicit TListaFaturas(TDMPrincipal& principal) : m_p(principal) {}

    struct TConsulta {
        QString sSql;
        QVariantList valores;
    };
    // The list's columns in the grids' order: NUMEROFATURA, ITENS and PAGTOS (the sub-lists'
    // buttons, "+"), DATAEMI, TOTAL, NOMECLI, CPFCNPJ, then CODCLI, CODFATURA, STATUS.
    static QStringList Colunas();
    // The sort columns a title click may choose; any other gives false.
    static bool OrdemValida(const QString& sCampo);
    static TConsulta Lista(const TFiltroFaturas& f);
    QSqlQuery AbreLista(const TFiltroFaturas& f);
    TCentavos Total(const TFiltroFaturas& f);

    // The whole number typed in a search box: 0 for an empty box; 0 after "Informe apenas
    // números no campo: PESQUISAR." under "Aviso" for any other text.
    static int NumeroPesquisa(const QString& sTexto, IMensagens& msg);
    // The "CLIENTE" box: "TODOS" for 1 (while customer 1 exists), the name for 2 and above, else
    // empty.
    QString NomeCliente(int iCodCli);

    QList<TItemListaFatura> Itens(int iCodFatura);
    QList<TPagamentoListaFatura> Pagamentos(int iCodFatura);
    // "DINHEIRO", "CARTÃO" ... "TROCO"; empty for any other code (such as "DPL").
    static QString FormaPagamento(const QString& sCodigo);

private:
    TDMPrincipal& m_p;
};
