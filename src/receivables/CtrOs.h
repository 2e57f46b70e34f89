#pragma once
// The rules of the service-order control ("CONTROLE DE ORDENS DE SERVIÇO", window TFrmCtrOs):
// which TAB_CAD_OS rows of kind "OS" a filter lists (customer, statuses, situation, vehicle or
// plate, entry or exit date), their totals in cents, the products and services of one order, the
// item list of the listed orders for the spreadsheet, the invoice an order belongs to, and what
// the invoices of the listed orders received per payment kind (TFrmPagtosOS).
//
// The statements are made of fixed pieces; every value chosen or typed is bound. A missing amount
// counts as zero, so an order without services still adds its products to the subtotal. Only
// reads.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

class IMensagens;
class TDMPrincipal;

struct TFiltroCtrOs {
    enum class TOrdem { Nenhuma, Cliente, Entrada, Saida, Numero, Veiculo };

    int iCodCliSel = 1; // 1 (or less): every customer
    bool bTodas = true;
    bool bEmAberto = true, bCaixa = true, bCanceladas = true, bQuitada = true, bCarteira = true, bFaturadas = true,
         bCorrigindo = true;
    QString sSituacao;  // empty or "TODAS": every situation
    QString sVeiculo;   // contained in the vehicle (or, with bPlaca, the plate); blank: no filter
    bool bPlaca = false;
    bool bPorSaida = false; // the period on the exit date; otherwise on the entry date
    QDate dIni, dFim;
    TOrdem ordem = TOrdem::Nenhuma;
};

struct TTotaisCtrOs {
    qint64 iQtd = 0;
    TCentavos iProdutos, iServicos, iDescProdutos, iDescServicos, iDescGeral, iTotal;
    TCentavos ProdutosComDesconto() const { return iProdutos - iDescProdutos; }
    TCentavos ServicosComDesconto() const { return iServicos - iDescServicos; }
    TCentavos SubTotal() const { return iProdutos + iServicos; }
    TCentavos Descontos() const { return iDescGeral + iDescProdutos + iDescServicos; }
};

// What the invoices of the listed orders received: cash, card, cheque and bank slip, all of it
// and the settled part.
struct TPagtosCtrOs {
    TCentavos iDinheiro, iCartao, iCheque, iBoleto;
    TCentavos iDinheiroBaixa, iCartaoBaixa, iChequeBaixa, iBoletoBaixa;
    TCentavos Total() const { return iDinheiro + iCartao + iCheque + iBoleto; }
    TCentavos TotalBaixa() const { return iDinheiroBaixa + iCartaoBaixa + iChequeBaixa + iBoletoBaixa; }
};

class TCtrOs {
public:
    explicit TCtrOs(TDMPrincipal& principal);

    struct TConsulta {
        QString sSql;
        QVariantList valores;
    };

    // The status boxes made consistent before a filtering: the seven ticked tick "Todas"; none
    // ticked (nor "Todas") tells "Necessário selecionar alguma opção de filtro." under "Aviso" and
    // ticks all eight. True when it changed a box.
    static bool Normaliza(TFiltroCtrOs& f, IMensagens& msg);

    // The list: the grid's columns in the grid's order (ColunasGrade), then CM_COD_OS,
    // CM_STA_TUS and CM_COD_CLI.
    static QStringList ColunasGrade();
    static TConsulta Lista(const TFiltroCtrOs& f);
    QSqlQuery AbreLista(const TFiltroCtrOs& f);
    TTotaisCtrOs Totais(const TFiltroCtrOs& f);

    // The item list (products, services outside the catalogue, catalogue services) of the
    // orders the filter lists, the situation aside; identical rows once. Its columns in the
    // exported order (ColunasItens) and then DESCONTO_PROD and DESCONTO_SV.
    static QStringList ColunasItens();
    static TConsulta Itens(const TFiltroCtrOs& f);
    QSqlQuery AbreItens(const TFiltroCtrOs& f);

    // One order's products (CM_QTD_POS, CM_UNI_PEC, CM_COD_PEC, CM_DES_PEC, CM_APL_FUN,
    // CM_VAL_UNI, CM_VAL_TOT, CM_COD_EST) and services (CM_QTD_SV, CM_COD_SVS, CM_DES_SOS,
    // CM_TIP_SV, CM_APL_FUN, CM_VAL_SVS, CM_VAL_TOT, CM_COD_SV).
    QSqlQuery Produtos(int iCodOs);
    QSqlQuery Servicos(int iCodOs);

    // The situations offered for orders (CM_OS "S"), in the table's order.
    QStringList Situacoes();
    // "TODOS" for code 1 (and below), else the customer's CM_RAZ_SOC.
    QString NomeCliente(int iCodCli);
    // The invoice that holds the order (the first item found); false with "Essa OS não possui
    // uma fatura." under "Aviso" when none.
    bool FaturaDaOs(int iCodOs, int& iCodFatura);

    // What the invoices holding the listed orders received. A payment counts once, however many
    // of the listed orders its invoice holds.
    TPagtosCtrOs Pagamentos(const TFiltroCtrOs& f);

private:
    TDMPrincipal& m_p;
};
