#pragma once
// The products page of the XML import without widgets: what the user edits on a staged item
// before "Concluir" (the new product's maker, group, subgroup, application, location, codes,
// destination and CFOP of entry; the unit conversion; the "VALORES" price edits), the "!" signs
// beside the codes of a new product that are already in use, the location mode of the whole
// program, and the product a register opened from the page starts with. Every edit ends in the
// item's own post (TImportaXml::Posta), which recomputes its prices and writes its row.
#include "products/CadProd.h"
#include "purchasing/ImportaXml.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class TDMPrincipal;

// The price edits of "VALORES", in the order Enter walks them.
enum class TPrecoXml { Acrescimo, Custo, Margem, Venda, Desconto, Venda2 };

class TProdutosXml {
public:
    TProdutosXml(TDMPrincipal& dm, TImportaXml& imp);

    // ---- showing a row ---------------------------------------------------------------------
    // The matching again: a row still marked new whose product now exists is linked to it and
    // posted. True when the row has a correspondent by its code ("Selecionar correspondente" is
    // then disabled).
    bool MostraLinha(TItemXml& it);
    // The product's application lines (TAB_APLICACAO_PROD), for a linked row.
    QStringList AplicacoesDoProduto(int iCodEst);

    // The "!" signs of a new item: each of its store, manufacturer and barcode codes that a
    // product of the register or another staged item already uses. None for a linked item.
    TImportaXml::TUsoCodigos Sinais(const TItemXml& it);

    // ---- "VALORES" -------------------------------------------------------------------------
    // The edit left with `valor`: the other values follow by the page's rules (cut to cents),
    // then the item is posted, which recomputes them from the percentages. False, with the
    // notice told and the item as it was, when the values could not be worked out.
    bool SaiPreco(TItemXml& it, TPrecoXml campo, double valor);
    // The rules alone: false with the notice in sErro (the item untouched).
    static bool Cadeia(TItemXml& it, TPrecoXml campo, double valor, QString* sErro);
    // The value an edit shows.
    static double Valor(const TItemXml& it, TPrecoXml campo);

    // ---- the item's details and the new product's data -------------------------------------
    // The CFOP of entry left in one of the two edits: the notice of ConfereCfop; false (nothing
    // stored, the edit keeps the focus) when it does not start with 1, 2 or 3; otherwise stored.
    bool DefineCfop(TItemXml& it, const QString& sCfop, bool bPainelNovo);
    void DefineDestinacao(TItemXml& it, const QString& sDestinacao);
    // The stock unit and its conversion ("M" multiply, "D" divide; a factor not above 0 is 1).
    void DefineConversao(TItemXml& it, const QString& sUnidade, const QString& sFatConv, double dQtdConv);
    void DefineFabricante(TItemXml& it, int iCodFab);
    // A new group drops a subgroup of another group.
    void DefineGrupo(TItemXml& it, int iCodGrp);
    void DefineSubgrupo(TItemXml& it, int iCodSub);
    void DefineAplicacao(TItemXml& it, const QString& sAplicacao);
    // One of the codes "Montadora" CM_COD_ORG, "Loja" CM_COD_AUT, "Fabricante" CM_COD_FOR,
    // "Cód. Barras" CM_COD_BAR, in capitals.
    void DefineCodigo(TItemXml& it, const QString& sColuna, const QString& sCodigo);
    void DefineLocalTexto(TItemXml& it, const QString& sLocal);
    // The location picked in the register of locations (TFrmLocEstq).
    void UsaLocal(TItemXml& it, int iCodLocal);
    // The eraser: asks, then this item alone loses its location.
    bool LimpaLocal(TItemXml& it);
    QString NomeLocal(int iCodLocal);

    // Lists of the new product's panel.
    QList<TItemCadProd> Fabricantes();
    QList<TItemCadProd> Grupos();
    QList<TItemCadProd> Subgrupos(int iCodGrp);
    static const QStringList& Unidades();

    // ---- settings --------------------------------------------------------------------------
    bool LocalAutomatico(); // CM_TIP_LOCAL "AT": the location is picked from the register
    bool MostraVenda2();    // CM_PED_TIP_VAL: "Desconto %" and "de Venda 2" shown
    // The location mode of the whole program (right 132): the question, the setting and the
    // confirmation. True when the mode changed.
    bool AlteraModoLocal(bool bAutomatico);

    // The columns a product registered "com base no selecionado" starts with, for the product
    // register (its stock counters start at 0 there).
    static QVariantMap CamposNovoProduto(const TItemXml& it);

private:
    TDMPrincipal& m_dm;
    TImportaXml& m_imp;
    TCadProd m_cad; // its lists of makers, groups and subgroups
    void posta(TItemXml& it);
};
