#pragma once
// Importing a supplier's NF-e XML as a purchase entry, without widgets: the import's settings,
// the staging of the file's items in TAB_ITE_XML (each station its own rows), the matching of
// each item with a product of the register and its unit conversion, the item's prices and the
// preview of the product's prices after the entry, and the writing of the entry with its
// supplier, new products, supplier codes and prices, all as one transaction.
#include "core/Dinheiro.h"
#include "database/Preparados.h"
#include "stock/NFeCompra.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TCadProd;
class TDMPrincipal;

struct TCfgImpXml {
    int iCodigo = 1;
    QString sCodProd;      // comparison column: CM_COD_AUT, CM_COD_FOR_PROD, CM_COD_FOR or CM_COD_BAR
    QString sDirCodBar;
    bool bUsaEmi = false;  // entry dated by the emission; otherwise today (the day the goods came)
    bool bAtuCmp = true;   // default of "Atualizar valor de compra"
    bool bManValVnd = true; // default of "Manter valor de venda": an invoice never reprices a sale by itself
    bool bEmbutir = true;  // freight, insurance, ICMS ST and other expenses in the purchase value
    QString sCadCodProd = QStringLiteral("NENHUM"); // product code column a new product's XML code goes to
    bool bIpi = false;     // IPI in the purchase value

    bool Carrega(TDMPrincipal& dm);
    void Salva(TDMPrincipal& dm) const;
    // The comparison columns offered (TAB_COD_IMP_XML).
    static QStringList Comparacoes(TDMPrincipal& dm);
};

// One staged item (a row of TAB_ITE_XML).
struct TItemXml {
    int iCodIteXml = 0;
    int iNumIteXml = 0;
    QString sCodProd, sCodEan, sCodEanTrib, sDesCri, sNcm, sUniDad;
    double dQtd = 0;
    double dValUni = 0;
    // The file's taxable unit and quantity (uTrib, qTrib): what enters when the product has no
    // conversion of the commercial unit but keeps its stock in the taxable one.
    QString sUniTrib;
    double dQtdTrib = 0;
    TCentavos iValBrt, iValDes, iValLiq, iFrete, iSeguro, iOutros, iIcmsSt, iValIpi;
    QString sCst, sCsosn;
    // The supplier's CEST and the goods' origin (orig), which a new product takes from the file.
    QString sCest, sOrigem;
    int iCodEst = -1;
    bool bCadNovo = true;
    QString sDestinacao = QStringLiteral("VENDA");
    QString sCfopEntSped;
    double dQtdEntr = 0;
    QString sUniDadEntr;
    QString sFatConv = QStringLiteral("M");
    double dQtdConv = 1;
    // A new product's data.
    QString sCodAut, sCodFor, sCodOrg, sCodBar;
    int iCodGrp = 0, iCodSub = 0, iCodFab = 0;
    int iCodAlq = -1;
    QString sTriBut = QStringLiteral("II");
    QString sAplIca;
    int iCodLoc = -1;
    QString sLocEst;
    // Prices in the stock unit; percentages.
    TCentavos iValCmp, iValCust, iValVnd, iValVrj;
    double dAcrCmp = 0, dPorLcr = 0, dDesVrj = 0;
    bool bAtuCmp = true, bManValVnd = true;
    // The corresponding product's prices after the entry.
    TCentavos iValCmpApos, iValCustApos, iValVndApos;
    double dAcrCmpApos = 0, dPorLcrApos = 0;

    // The rule of every post: quantity in the stock unit, purchase value per stock unit from the
    // net value, then cost, sale and second sale values from the three percentages.
    void Recalcula();
};

// An entry line of an item: its stock quantity, value and cost per stock unit, the item's
// expenses (when the settings embed them) and IPI (when asked) shared per stock unit.
struct TLinhaXmlEntrada {
    double dQtdPec = 0;
    TCentavos iValTot, iCustoUni, iCustoTot;
    static TLinhaXmlEntrada Calcula(const TItemXml& it, bool bEmbutir, bool bIpi);
};

// The product register's prices a preview or an update starts from.
struct TPrecosProdXml {
    TCentavos iValCmp, iValCust, iValVnd, iValVrj;
    double dAcrCmp = 0, dPorLcr = 0, dDesVrj = 0;
};

class TImportaXml {
public:
    explicit TImportaXml(TDMPrincipal& dm);

    TCfgImpXml cfg;
    TNFeCompra nfe;
    QList<TItemXml> itens;
    QString sEstacao;          // the station whose rows these are
    int iCodForSel = -1;       // supplier of the entry
    bool bNovoFornecedor = false;
    bool bAtualizaFornecedor = false;
    QDate dEmissao;
    QDate dEntrada;
    int iCodPedido = -1;       // the purchase order the invoice delivers: deleted with the entry's writing

    // ---- reading and staging ---------------------------------------------------------------
    // Reads the file and stages its items with a positive quantity (replacing this station's
    // earlier rows) in one transaction, then identifies the supplier by its CNPJ/CPF. False with
    // the refusal in sErro when the file is no readable NF-e; nothing is written then.
    bool Le(const QByteArray& dados, QString* sErro);
    // A product block as it is staged: codes, amounts (the expenses and IPI embedded as the
    // settings ask), the codes a new product takes.
    static TItemXml Prepara(const TItemNFeCompra& x, const TCfgImpXml& cfg);
    // The first supplier whose CNPJ/CPF has the sender's digits, whatever punctuation the
    // register keeps it with; -1 when none.
    int FornecedorDoXml();
    // Picking a supplier clears "Cadastrar como novo fornecedor"; marking it clears the pick.
    void SelecionaFornecedor(int iCodFor);
    void MarcaNovoFornecedor(bool bMarca);
    // The refusal of an invoice whose access key an entry already has, naming that entry; empty
    // when none has. "Concluir" asks it again under the entries' lock before writing anything.
    QString RecusaChaveImportada();

    // ---- matching and prices ---------------------------------------------------------------
    // The product the item corresponds to by the comparison column; -1 when none.
    int Correspondente(const TItemXml& it);
    // Links the item to the product: destination, CFOP of entry, stock unit and conversion. The
    // conversion is the product's own for the invoice's unit; without one, when the file's taxable
    // unit is the product's stock unit, the one that turns qCom into qTrib; else none.
    void Vincula(TItemXml& it, int iCodEst);
    // The conversion (factor "M" or "D" and its quantity, in the two decimals a conversion keeps)
    // that turns dQtd into dQtdTrib to the thousandth; false when no such factor does.
    static bool ConversaoTributavel(double dQtd, double dQtdTrib, QString& sFatConv, double& dQtdConv);
    // Matches every item marked new again (after the supplier is known) and saves them.
    void Reconcilia();
    // The rule of every post, the preview of a linked item, and the write of the row.
    void Posta(TItemXml& it);
    // The margins dialog's rule on every item marked new.
    bool AplicaMargens(double dAcr, double dLcr, double dDes);
    static bool TemNovos(const QList<TItemXml>& itens);
    // Which of a new item's store, manufacturer and barcode codes (each when not blank) a product
    // of the register uses, and which another staged item uses.
    struct TUsoCodigos {
        bool bAut = false, bFor = false, bBar = false;
        bool Algum() const { return bAut || bFor || bBar; }
    };
    void UsoDosCodigos(const TItemXml& it, TUsoCodigos& cadastro, TUsoCodigos& xml);

    static void PrevisaoApos(TItemXml& it, const TPrecosProdXml& p);
    // The product's new prices after an entry (VerificaValor), false when nothing changes.
    struct TNovosPrecos {
        TCentavos iValCmp, iValCust, iValVnd, iValVrj;
        double dPorLcr = 0;
    };
    static bool NovosPrecos(const TPrecosProdXml& p, TCentavos iNovoCusto, TCentavos iNovaCompra, bool bManValVnd,
                            TNovosPrecos& r);
    TPrecosProdXml PrecosProduto(int iCodEst);

    // The CFOP of entry test of the edits: empty when accepted, else the notice; bBloqueia when
    // the edit is not left.
    static QString ConfereCfop(const QString& sCfop, bool bPainelNovo, bool& bBloqueia);

    // ---- writing ---------------------------------------------------------------------------
    // The XML codes that occur in more than one item, and the items of one code.
    QStringList CodigosRepetidos() const;
    QList<int> ItensDoCodigo(const QString& sCodProd) const;
    // The first check of "Concluir" that fails (items that do not add up to the document's
    // products total, conflicting codes of new items, linked items without a product); empty
    // when the entry can be written.
    QString ConfereConclusao();
    // The refusal of items to enter whose vProd do not add up to the products total (an entry
    // would book the whole total with less stock); empty when they do.
    QString SomaDosItens() const;
    // Writes the supplier, the entry, its items, the new products and the prices as one
    // transaction. escolhidos: XML code -> the item chosen to speak for it. Throws TErroBanco
    // (nothing written). Returns the entry's key.
    int Conclui(const QHash<QString, int>& escolhidos);
    QList<int> novosProdutos; // keys of the products registered by the last Conclui
    // The new products' finder suffixes are written by the queue's worker, started after the
    // commit; false leaves them queued for a worker the caller starts.
    bool bIniciaFila = true;

    // "Salvar" of the sale-value editor: the item's and its product's sale value, margin and second
    // sale value from the new sale value, as one transaction.
    void NovoValorVenda(TItemXml& it, TCentavos iVenda);
    // Whether the shop edits the sale values after an import (CM_EDT_VAL_VND).
    bool EditaValorVenda();
    // Whether the shop uses the second sale value (CM_PED_TIP_VAL).
    bool UsaVenda2();

    // The CEP as the register keeps it, "99999-999".
    static QString FormataCep(const QString& sCep);

private:
    TDMPrincipal& m_dm;
    TPreparados m_prep; // the statements run once per item, prepared once per import
    int proximaChave(const QString& sTabela, const QString& sCampo); // the table's next key, from its generator
    void insereItem(TItemXml& it);
    void gravaItem(const TItemXml& it);
    // The writing's change of the staged rows: the product each now enters and its "new" mark, the
    // only two columns the writing changes, instead of the whole row's 55 values for every item;
    // a block of rows a statement.
    struct TVinculo {
        int iCodIteXml = 0;
        int iCodEst = 0;
        bool bCadNovo = false;
    };
    void gravaVinculos(const QList<TVinculo>& vinculos);
    int cadastraProduto(const TItemXml& it, TCadProd& p, double dEstoque);
    // The product's new prices after the entry of the item, from its prices before it; false when
    // the item leaves them (not asked, or nothing changes). gravaPrecos writes them.
    static bool precosAposEntrada(const TItemXml& it, const TPrecosProdXml& atuais, TNovosPrecos& r);
    void gravaPrecos(int iCodEst, const TNovosPrecos& r);
    QString cfopEntrada(const QString& sCfopEntPdr, const QString& sCfopEnt, const QString& sDestinacao);
};
