#pragma once
// The rules of the three control lists of counter sales: the sales ("CONTROLE DE VENDAS
// BALCÃO", TFrmNovoCtrVenda), the sales quotes ("CONTROLE DE ORÇAMENTOS DE VENDA",
// TFrmCtrOrcVenda) and the deliveries ("CONTROLE DE ENTREGAS - VENDAS BALCÃO",
// TFrmCtrEntregador). Which TAB_VND_BAL rows a filter lists (kind, customer, statuses, situation,
// period), their totals in cents, the products of one sale, the invoice a sale belongs to with its
// items and payments, the items of a customer's sales for the detailed report, and the
// deliverer's commission.
//
// The statements are made of fixed pieces; every value chosen or typed is bound. A sale still
// being typed (no number yet) is in no list. The lists only read.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class TDMPrincipal;

class TCtrVenda {
public:
    explicit TCtrVenda(TDMPrincipal& principal);

    enum class TOrdem { Numero, Cliente, Data, Total };

    // The sales and quotes lists' filter. For a quote only bTodas, bEmAberto and bCanceladas
    // count (its three radio buttons).
    struct TFiltro {
        bool bOrcamento = false;
        int iCodCliSel = 1; // 1 (or less): every customer
        bool bTodas = true;
        bool bEmAberto = true, bCaixa = true, bCarteira = true, bFaturadas = true, bCanceladas = true, bQuitada = true,
             bCorrigindo = true;
        int iCodSituacao = 0; // 0: "TODAS"
        QDate dIni, dFim;
        TOrdem ordem = TOrdem::Numero;
    };
    struct TConsulta {
        QString sSql;
        QVariantList valores;
    };

    // The status boxes of the sales list made consistent before a filtering: the seven ticked tick
    // "Todas"; none ticked (nor "Todas") tells "É necessário selecionar alguma opção de FILTRO."
    // under "Aviso" and ticks all eight. True when it changed the boxes.
    bool Normaliza(TFiltro& f);

    // The list: the grid's columns first, in the grid's order (ColunasGrade), then CM_COD_VND,
    // CM_STA_TUS, CM_COD_CLI and CM_COD_USR_CLI.
    static QStringList ColunasGrade(bool bOrcamento);
    static TConsulta Lista(const TFiltro& f);
    QSqlQuery AbreLista(const TFiltro& f);

    struct TTotais {
        qint64 iQtd = 0;
        TCentavos iDesconto, iSubTotal, iEntrega, iTotal;
        // "Produtos": what the subtotals hold besides the delivery fees.
        TCentavos Produtos() const { return iSubTotal - iEntrega; }
    };
    static TConsulta ConsultaTotais(const TFiltro& f);
    TTotais Totais(const TFiltro& f);
    static QString Valor(TCentavos valor) { return valor.Texto(); }

    // The situations offered for sales (CM_VND "S") or quotes (CM_ORC_VND "S"): code and name.
    QList<QPair<int, QString>> Situacoes(bool bOrcamento);
    // "TODOS" for code 1 (and below), else the customer's CM_RAZ_SOC.
    QString NomeCliente(int iCodCli);
    // The products of one sale in the products grid's order (CM_QTD_ITE, CM_UNI_ADE, CM_DES_ITE,
    // CM_VAL_UNI, CM_VAL_TOT).
    QSqlQuery ItensVenda(int iCodVnd);

    // The sort a click on a grid column sets: "Cliente", "Nº", "Data" and "Total" sort and filter
    // at once (bFiltra); any other column leaves the number order for the next filtering.
    static TOrdem OrdemDoCampo(const QString& sCampo, bool& bFiltra);

    // The invoice a sale is an item of (the first found); false with "Essa VENDA não possui uma
    // fatura." under "Aviso" when none.
    bool FaturaDaVenda(int iCodVnd, int& iCodFatura);
    // The payments of an invoice in the payments grid's order: tipopgt, DATA, CM_BOM_PAR,
    // CM_DAT_LMB, CM_VAL_PGT, CM_PAR_CEL, CM_BAX_PGT, CM_LAN_FLX.
    QSqlQuery PagamentosFatura(int iCodFatura);
    // "DINHEIRO", "CARTÃO" ... of a payment kind; empty for any other code.
    static QString TipoPagamento(const QString& sCodigo);

    // One row per item of the customer's sales the filter lists (the detailed customer report):
    // CODVND, NUMVND, TOTAL, DESCONTO, SUBTOTAL, DATA, CODITE, QTD, DESCR, UNID, VLUNIT, VLDES,
    // VLTOTAL, by sale and item.
    static TConsulta ItensDetalhados(const TFiltro& f);

    // ---- deliveries ------------------------------------------------------------------------------
    struct TFiltroEntregas {
        int iCodCliSel = 1;
        int iCodEntregador = -1; // 0 or less: every deliverer
        QDate dIni, dFim;
        TOrdem ordem = TOrdem::Numero;
    };
    // The delivered sales (invoiced, in the portfolio or paid): with every deliverer those with a
    // delivery fee, with one deliverer all his. Grid columns first (ColunasEntregas), then
    // PORENTREGA, PORCENTAGEM, ENTREGADOR, CM_COD_VND and CM_COD_ENTREGADOR.
    static QStringList ColunasEntregas();
    static TConsulta ListaEntregas(const TFiltroEntregas& f);
    QSqlQuery AbreEntregas(const TFiltroEntregas& f);
    struct TTotaisEntregas {
        qint64 iQtd = 0;
        TCentavos iEntregas; // the listed delivery fees
        TCentavos iSobreEntregas; // the listed rows' percentage parts, each in whole cents as its row shows it
    };
    TTotaisEntregas TotaisEntregas(const TFiltroEntregas& f);

    // The deliverer the filter names: -1 "TODOS" with 0 and 0, else his nickname and commission
    // settings, active or not.
    struct TEntregador {
        int iCod = -1;
        QString sNome = QStringLiteral("TODOS");
        TCentavos porEntrega;
        double dPorcentagem = 0;
    };
    TEntregador Entregador(int iCod);
    // One sale's commission: the fixed amount plus the percentage of its delivery fee.
    static TCentavos ComissaoVenda(TCentavos porEntrega, double dPorcentagem, TCentavos taxa);
    // The "COMISSÃO" group: per delivery times the count, the rows' percentage parts, their sum.
    struct TComissao {
        TCentavos porEntregas, sobreEntregas;
        TCentavos Total() const { return porEntregas + sobreEntregas; }
    };
    static TComissao Comissao(const TEntregador& e, const TTotaisEntregas& t);

private:
    TDMPrincipal& m_p;
};
