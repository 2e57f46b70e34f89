/*
 * Turns the products of a service order or a counter sale into purchase orders split by supplier.
 * Gera checks that there is something to offer and chains the dialogs, passing the choice between
 * them as a text list. The run itself is TGeracao: Inicia writes a preparation order, and the
 * other methods query it again by iCodPedido instead of caching its items. Supplier orders point
 * back to it through CM_COD_PED_PREP. Inicia must therefore come first, and Conclui or Cancela
 * last, since both remove the preparation order.
 */
#include "purchasing/GeraPedido.h"

#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "purchasing/PedidoProd.h"

#include <QDialog>
#include <QHash>
#include <QSqlQuery>
#include <QStringList>

namespace GeraPedido {

namespace {

// Turns a failed insert, seen as a key of zero or less, into an exception, so a caller never goes
// on to add items to a missing order or to confirm its unit of work. The database's own text is
// preferred; the general one serves when it is empty.
int insereGeraPedido(TDMPrincipal& dm, const QString& sTabela, const QString& sCampo, const QVariantMap& valores)
{
    QString erro;
    const int iCod = dm.InsereLinhaIncrementa(sTabela, sCampo, valores, &erro);
    if (iCod <= 0)
        throw TErroBanco(erro.isEmpty() ? s("Não foi possível salvar o registro. Tente novamente.") : erro);
    return iCod;
}

} // namespace

// Wanting 5 with 2 available gives 3, and wanting 2 with 5 available gives 0. A negative balance
// isn't added to the need: wanting 5 with -1 available gives 5, not 6.
double Necessaria(double dQtd, double dDisponivel)
{
    if (dQtd > dDisponivel)
        return dDisponivel > 0 ? dQtd - dDisponivel : dQtd;
    return 0;
}

// A maximum of 10 with 4 available gives 6. Unlike Necessaria, a negative balance is made up as
// well: with -2 available the result is 12. A product without a maximum (0) gives 0.
double ParaMaximo(double dMaximo, double dDisponivel) { return dMaximo > 0 && dMaximo > dDisponivel ? dMaximo - dDisponivel : 0; }

// Apart from the notice for an origin without products, each early exit is silent: a dialog that
// couldn't be created, or a choice that came back empty.
void Gera(TDMPrincipal& dm, QWidget* pai, int iCodOs, int iCodVnd, int iNumeroOrigem)
{
    if (ContaProdutos(dm, iCodOs, iCodVnd) == 0) {
        dm.Mensagens().Aviso(s("Nenhum produto a ser incluído no pedido."), kAviso);
        return;
    }
    const QString sNenhum = PedidoProd::ListaVazia();
    // The property starts as the empty list, so a cancelled dialog hands back the same text and
    // the comparison below recognises it.
    auto sel = Janelas::CriaModal(s("TFrmSelProdutosPedido"), dm, pai, {{"iCodOs", iCodOs}, {"iCodVnd", iCodVnd}, {"sCodProdSel", sNenhum}});
    if (!sel)
        return;
    sel->exec();
    const QString sProdutos = sel->property("sCodProdSel").toString();
    if (sProdutos.isEmpty() || sProdutos == sNenhum)
        return;
    // iCodPedidosCriados starts at -1, and only a positive key written by the dialog leads to the
    // list of created orders.
    auto gera = Janelas::CriaModal(s("TFrmGeraPedidoProd"), dm, pai,
                                   {{"iCodOs", iCodOs}, {"iCodVnd", iCodVnd}, {"sCodProdSel", sProdutos}, {"iNumeroOrigem", iNumeroOrigem},
                                    {"iCodPedidosCriados", -1}});
    if (!gera)
        return;
    gera->exec();
    const int iPedidos = gera->property("iCodPedidosCriados").toInt();
    // Destroys the generation dialog before the next one opens; its property had to be read first.
    gera.reset();
    if (iPedidos > 0)
        Janelas::AbreModal(s("TFrmPedidosCriados"), dm, pai, {{"iCodPedidos", iPedidos}});
}

// The table choice and the CM_COD_EST > 0 condition must match those of ProdutosOrigem, otherwise
// Gera could offer an empty list or refuse one that has products.
int ContaProdutos(TDMPrincipal& dm, int iCodOs, int iCodVnd)
{
    if (iCodOs > 0)
        return Sql::Primeiro(dm.DBAUTO(), s("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = ? AND CM_COD_EST > 0"), {iCodOs}).toInt();
    return Sql::Primeiro(dm.DBAUTO(), s("SELECT COUNT(*) FROM TAB_ITE_VND WHERE CM_COD_VND = ? AND CM_COD_EST > 0"), {iCodVnd}).toInt();
}

// Rows are read by position, so both queries must keep the same column order. The LEFT JOIN keeps
// document lines whose product is no longer registered.
QList<TProdutoOrigem> ProdutosOrigem(TDMPrincipal& dm, int iCodOs, int iCodVnd)
{
    const QString sql =
        iCodOs > 0 ? s("SELECT L.CM_COD_EST, L.CM_QTD_POS, L.CM_UNI_PEC, L.CM_COD_PEC, L.CM_DES_PEC, P.CM_QTD_DSP, P.CM_COD_EST AS EXISTE, "
                       "(SELECT COUNT(*) FROM TAB_FOR_NEC_PROD F WHERE F.CM_COD_EST = L.CM_COD_EST) FROM TAB_PEC_OS L "
                       "LEFT JOIN TAB_CAD_PROD P ON P.CM_COD_EST = L.CM_COD_EST WHERE L.CM_COD_OS = ? AND L.CM_COD_EST > 0")
                   : s("SELECT L.CM_COD_EST, L.CM_QTD_ITE, L.CM_UNI_ADE, L.CM_COD_ITE, L.CM_DES_ITE, P.CM_QTD_DSP, P.CM_COD_EST AS EXISTE, "
                       "(SELECT COUNT(*) FROM TAB_FOR_NEC_PROD F WHERE F.CM_COD_EST = L.CM_COD_EST) FROM TAB_ITE_VND L "
                       "LEFT JOIN TAB_CAD_PROD P ON P.CM_COD_EST = L.CM_COD_EST WHERE L.CM_COD_VND = ? AND L.CM_COD_EST > 0");
    QList<TProdutoOrigem> r;
    QSqlQuery q = Sql::Consulta(dm.DBAUTO(), sql + s(" ORDER BY 1"), {iCodOs > 0 ? iCodOs : iCodVnd});
    while (q.next()) {
        TProdutoOrigem p;
        p.iCodEst = q.value(0).toInt();
        p.dQtd = q.value(1).toDouble();
        p.sUnidade = q.value(2).toString().trimmed();
        p.sCodigo = q.value(3).toString().trimmed();
        p.sDescricao = q.value(4).toString().trimmed();
        // EXISTE is null only when the join found no product, which tells a missing product from
        // one whose stock quantity is null. A missing product keeps the defaults: nothing
        // available, nothing needed, no suppliers.
        if (!q.value(6).isNull()) {
            p.dDisponivel = q.value(5).toDouble();
            p.dNecessaria = Necessaria(p.dQtd, p.dDisponivel);
            p.iFornecedores = q.value(7).toInt();
        }
        r << p;
    }
    return r;
}

TGeracao::TGeracao(TDMPrincipal& dm, int iCodOs, int iCodVnd, int iNumeroOrigem)
    : m_dm(dm), m_iCodOs(iCodOs), m_iCodVnd(iCodVnd), m_iNumeroOrigem(iNumeroOrigem)
{
}

// Shared by the preparation order and the supplier orders, so both start in the same situation
// with a total of 0. CriaPedido adds the supplier and the link to the preparation order on top.
QVariantMap TGeracao::cabecalho() const
{
    const QDate hoje = m_dm.DataServidor();
    QVariantMap c{{s("CM_TOT_PED"), 0},
                  {s("CM_SIT_CAO"), Codigo(TStatusPedido::Preparando)},
                  {s("CM_NUM_ORG"), m_iNumeroOrigem},
                  {s("CM_DAT_PED"), hoje},
                  {s("CM_DAT_SITU"), hoje}};
    if (m_iCodOs < 1) {
        c.insert(s("CM_ORI_GEM"), PedidoProd::OrigemVenda());
        c.insert(s("CM_COD_ORG"), m_iCodVnd);
        c.insert(s("CM_DADOS_VEC"), s("N"));
        return c;
    }
    c.insert(s("CM_ORI_GEM"), PedidoProd::OrigemServico());
    c.insert(s("CM_COD_ORG"), m_iCodOs);
    c.insert(s("CM_DADOS_VEC"), s("S"));
    const QVariantMap v = Sql::PrimeiraLinha(m_dm.DBAUTO(),
                                             s("SELECT V.CM_VEC, V.CM_ANO_MOD, V.CM_MTR_VEC, V.CM_FAB_VEC, V.CM_CMB, V.CM_CAM_BIO, V.CM_COR_VEC "
                                               "FROM TAB_CAD_OS O JOIN TAB_CTR_CLI_VEC V ON V.CM_COD_CTR = O.CM_CTR_VEC WHERE O.CM_COD_OS = ?"),
                                             {m_iCodOs});
    // The values are copied by column name, so a column added to the SELECT must have the same
    // name in TAB_CAD_PED. When the service order has no matching vehicle, the inner join returns
    // no row and nothing is added.
    for (auto it = v.cbegin(); it != v.cend(); ++it)
        c.insert(it.key(), it.value());
    return c;
}

// The order and its items are written in one unit of work. iQtdProd counts the items really
// inserted, not the entries of the list, because Fornecedores compares against it.
void TGeracao::Inicia(const QString& sCodProdSel)
{
    const QSqlDatabase db = m_dm.DBAUTO();
    TUnitOfWork uow(db);
    iQtdProd = 0;
    iCodPedido = insereGeraPedido(m_dm, s("TAB_CAD_PED"), s("CM_COD_PED"), cabecalho());
    for (const PedidoProd::TProdutoLista& p : PedidoProd::LeListaGeracao(sCodProdSel)) {
        const QVariantMap prod = Sql::PrimeiraLinha(db, s("SELECT CM_COD_FOR, CM_DES_PROD, CM_VAL_CMP FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                                                    {p.iCodEst});
        if (prod.isEmpty())
            continue; // a product deleted since it was chosen
        PedidoProd::TNovoItem n;
        n.iCodPed = iCodPedido;
        n.iCodEst = p.iCodEst;
        n.vCodPec = prod.value(s("CM_COD_FOR"));
        n.vDesIte = prod.value(s("CM_DES_PROD"));
        n.iValUni = TCentavos::DeColuna(prod.value(s("CM_VAL_CMP")));
        // The quantity to order starts at 1, while the document's quantity is kept apart as the
        // origin quantity, from which Itens works out the need. For "812:2,00" the item orders 1,
        // and with nothing in stock its need shows as 2.
        n.dQtd = 1;
        n.sUniDadEntr = PedidoProd::UnidadePadrao(db, p.iCodEst);
        n.vQtdOrg = p.dQtd;
        PedidoProd::InsereItem(m_dm, n);
        ++iQtdProd;
    }
    uow.Confirma();
}

// The needed and to-the-maximum quantities aren't stored; they are worked out from the current
// stock on each call. An item whose product has gone still appears, with 0 available and so its
// whole origin quantity as needed.
QList<TItemPreparo> TGeracao::Itens() const
{
    const QSqlDatabase db = m_dm.DBAUTO();
    QList<TItemPreparo> r;
    // Fetched once for the whole order and looked up by product, which saves a query per row. A
    // product without conversions gets an empty text.
    const QHash<int, QString> unidades = PedidoProd::Unidades(db, iCodPedido);
    QSqlQuery q = Sql::Consulta(db,
                                s("SELECT I.CM_COD_ITE_PED, I.CM_COD_EST, I.CM_QTD_ENTR, I.CM_UNI_DAD_ENTR, I.CM_QTD_ORG, I.CM_COD_PEC, "
                                  "I.CM_DES_ITE, P.CM_QTD_DSP, P.CM_MAX_EST, F.CM_DES_FAB FROM TAB_ITE_PED I "
                                  "LEFT JOIN TAB_CAD_PROD P ON P.CM_COD_EST = I.CM_COD_EST LEFT JOIN TAB_CAD_FAB F ON F.CM_COD_FAB = P.CM_COD_FAB "
                                  "WHERE I.CM_COD_PED = ? ORDER BY I.CM_COD_ITE_PED"),
                                {iCodPedido});
    while (q.next()) {
        TItemPreparo i;
        i.iCodItePed = q.value(0).toInt();
        i.iCodEst = q.value(1).toInt();
        i.dQtdEntr = q.value(2).toDouble();
        i.sUniDadEntr = q.value(3).toString().trimmed();
        i.dDisponivel = q.value(7).toDouble();
        i.dNecessaria = Necessaria(q.value(4).toDouble(), i.dDisponivel);
        i.dParaMaximo = ParaMaximo(q.value(8).toDouble(), i.dDisponivel);
        i.sCodPec = q.value(5).toString().trimmed();
        i.sDescricao = q.value(6).toString().trimmed();
        i.sFabricante = q.value(9).toString().trimmed();
        i.sUnidades = unidades.value(i.iCodEst);
        r << i;
    }
    return r;
}

// Works in two passes: first one row per supplier that has a code for any product of the
// preparation order, then the products behind each row.
QList<TFornecedorPreparo> TGeracao::Fornecedores() const
{
    QList<TFornecedorPreparo> r;
    QSqlQuery q = Sql::Consulta(m_dm.DBAUTO(),
                                s("SELECT F.CM_COD_FOR, F.CM_RAZ_SOC, COUNT(*) FROM TAB_FOR_NEC_PROD X JOIN TAB_CAD_FOR F ON F.CM_COD_FOR = X.CM_COD_FOR "
                                  "WHERE X.CM_COD_EST IN (SELECT I.CM_COD_EST FROM TAB_ITE_PED I WHERE I.CM_COD_PED = ?) "
                                  "GROUP BY F.CM_COD_FOR, F.CM_RAZ_SOC ORDER BY F.CM_RAZ_SOC"),
                                {iCodPedido});
    while (q.next()) {
        TFornecedorPreparo f;
        f.iCodFor = q.value(0).toInt();
        f.sRazao = q.value(1).toString().trimmed();
        const int n = q.value(2).toInt();
        f.sFornecidos = n < iQtdProd ? QString::number(n) + s(" de ") + QString::number(iQtdProd) : s("TODOS");
        r << f;
    }
    // What each supplies of the preparation order, for its row's detail.
    QHash<int, qsizetype> indice;
    // Maps each supplier key to its position in r. The positions stay valid because r neither
    // grows nor changes order after this.
    for (qsizetype i = 0; i < r.size(); ++i)
        indice.insert(r.at(i).iCodFor, i);
    QSqlQuery p = Sql::Consulta(m_dm.DBAUTO(),
                                s("SELECT X.CM_COD_FOR, X.CM_COD_PROD, I.CM_DES_ITE, X.CM_ULT_CMP, X.CM_ULT_VALOR FROM TAB_FOR_NEC_PROD X "
                                  "JOIN TAB_ITE_PED I ON I.CM_COD_EST = X.CM_COD_EST WHERE I.CM_COD_PED = ? "
                                  "ORDER BY X.CM_COD_FOR, I.CM_DES_ITE, X.CM_COD_FOR_PROD"),
                                {iCodPedido});
    while (p.next()) {
        // This second query doesn't join TAB_CAD_FOR, so it can return a supplier that has no row
        // in r; such rows are skipped.
        const auto it = indice.constFind(p.value(0).toInt());
        if (it == indice.cend())
            continue;
        r[it.value()].produtos << TProdutoFornecido{p.value(1).toString().trimmed(), p.value(2).toString().trimmed(),
                                                    p.value(3).toDate(), TCentavos::DeColuna(p.value(4))};
    }
    return r;
}

// The preparation order isn't in the result, as its own header has no CM_COD_PED_PREP. The count
// is a subquery rather than a join, so an order without items is still listed, with 0.
QList<TPedidoCriado> TGeracao::Pedidos() const
{
    QList<TPedidoCriado> r;
    QSqlQuery q = Sql::Consulta(m_dm.DBAUTO(),
                                s("SELECT P.CM_COD_PED, P.CM_FOR_NEC, (SELECT COUNT(*) FROM TAB_ITE_PED I WHERE I.CM_COD_PED = P.CM_COD_PED) "
                                  "FROM TAB_CAD_PED P WHERE P.CM_COD_PED_PREP = ? ORDER BY P.CM_COD_PED"),
                                {iCodPedido});
    while (q.next())
        r << TPedidoCriado{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toInt()};
    return r;
}

// The condition on CM_COD_PED limits the change to items of this run; a key from another order
// updates nothing. Zero quantities and empty units are accepted here and sorted out by
// ConfereMarcados and CriaPedido.
void TGeracao::GravaItem(int iCodItePed, double dQtdEntr, const QString& sUniDadEntr)
{
    ExecutaComando(m_dm.DBAUTO(), s("UPDATE TAB_ITE_PED SET CM_QTD_ENTR = ?, CM_UNI_DAD_ENTR = ? WHERE CM_COD_ITE_PED = ? AND CM_COD_PED = ?"),
                   {dQtdEntr, sUniDadEntr.trimmed().toUpper(), iCodItePed, iCodPedido});
}

// Overwrites typed quantities too, also with 0 where nothing is needed, and leaves the units
// alone. Itens() is evaluated once, before the first update.
void TGeracao::PreencheQtd(bool bMaximo)
{
    const QSqlDatabase db = m_dm.DBAUTO();
    TUnitOfWork uow(db);
    for (const TItemPreparo& i : Itens())
        ExecutaComando(db, s("UPDATE TAB_ITE_PED SET CM_QTD_ENTR = ? WHERE CM_COD_ITE_PED = ?"),
                       {bMaximo ? i.dParaMaximo : i.dNecessaria, i.iCodItePed});
    uow.Confirma();
}

// Each marked item is counted once, with the unit tested first: one with neither unit nor quantity
// counts only as lacking a unit. With one such item, one at zero and one good, both questions are
// asked and two yeses return true. Nothing is passed on, so CriaPedido filters the items again.
bool TGeracao::ConfereMarcados(const QList<int>& marcados)
{
    IMensagens& msg = m_dm.Mensagens();
    if (marcados.isEmpty()) {
        msg.Aviso(s("Nenhum produto marcado para ser adicionado no pedido."), kAviso);
        return false;
    }
    int semUnidade = 0, zerados = 0, bons = 0;
    for (const TItemPreparo& i : Itens()) {
        if (!marcados.contains(i.iCodItePed))
            continue;
        if (i.sUniDadEntr.isEmpty())
            ++semUnidade;
        else if (i.dQtdEntr > 0)
            ++bons;
        else
            ++zerados;
    }
    if (semUnidade > 0
        && !msg.Pergunta(s("Existem produtos marcados, sem UNIDADE informada que não serão incluídos no pedido.\rDeseja continuar?"), kPergunta))
        return false;
    if (zerados > 0
        && !msg.Pergunta(s("Existem produtos marcados com quantidade a pedir igual a zero que não serão incluídos no pedido.\rDeseja continuar?"),
                         kPergunta))
        return false;
    // Marked keys that match no item of the run aren't counted anywhere, so a list made up only of
    // those also ends here.
    if (bons == 0) {
        msg.Aviso(s("Nenhum produto a ser incluído."), kAviso);
        return false;
    }
    return true;
}

// Builds the order from what is stored in the preparation items, so typed quantities and units
// must have gone through GravaItem first. The supplier's own code and last price take precedence
// over those of the product's registration.
int TGeracao::CriaPedido(const QList<int>& marcados, int iCodFor, const QString& sFornec, bool bSoDoFornecedor)
{
    if (iCodFor <= 0)
        return 0;
    const QSqlDatabase db = m_dm.DBAUTO();
    // One order per supplier and run. The test comes before the unit of work, so a refusal writes
    // nothing.
    if (Sql::Primeiro(db, s("SELECT COUNT(*) FROM TAB_CAD_PED WHERE CM_COD_PED_PREP = ? AND CM_COD_FOR = ?"), {iCodPedido, iCodFor}).toInt() > 0) {
        m_dm.Mensagens().Aviso(s("Já foi criado um pedido para esse fornecedor."), kAviso);
        return 0;
    }
    TUnitOfWork uow(db);
    QVariantMap c = cabecalho();
    c.insert(s("CM_COD_PED_PREP"), iCodPedido);
    c.insert(s("CM_COD_FOR"), iCodFor);
    c.insert(s("CM_FOR_NEC"), sFornec);
    const int iCodPed = insereGeraPedido(m_dm, s("TAB_CAD_PED"), s("CM_COD_PED"), c);
    for (const TItemPreparo& i : Itens()) {
        // The same conditions by which ConfereMarcados counts an item as good; the two must change
        // together, or the questions would no longer describe what is left out.
        if (!marcados.contains(i.iCodItePed) || !(i.dQtdEntr > 0) || i.sUniDadEntr.isEmpty())
            continue;
        const QVariantMap forn = Sql::PrimeiraLinha(
            db, s("SELECT CM_COD_PROD, CM_ULT_VALOR FROM TAB_FOR_NEC_PROD WHERE CM_COD_FOR = ? AND CM_COD_EST = ?"), {iCodFor, i.iCodEst});
        // An empty row means the supplier has no code for this product. Without bSoDoFornecedor
        // the item is still ordered, with the registration's code and price.
        if (forn.isEmpty() && bSoDoFornecedor)
            continue;
        const QVariantMap prod =
            Sql::PrimeiraLinha(db, s("SELECT CM_COD_FOR, CM_DES_PROD, CM_VAL_CMP FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {i.iCodEst});
        if (prod.isEmpty())
            continue;
        PedidoProd::TNovoItem n;
        n.iCodPed = iCodPed;
        n.iCodEst = i.iCodEst;
        // In TAB_CAD_PROD the column CM_COD_FOR supplies the item's code, while in
        // TAB_FOR_NEC_PROD the same name is the supplier's key and the code is CM_COD_PROD.
        n.vCodPec = forn.isEmpty() ? prod.value(s("CM_COD_FOR")) : forn.value(s("CM_COD_PROD"));
        n.vDesIte = prod.value(s("CM_DES_PROD"));
        // With a registered value of 10,00 and a last price of 9,50 from this supplier, the item
        // takes 9,50; without a supplier row it takes 10,00.
        n.iValUni = TCentavos::DeColuna(forn.isEmpty() ? prod.value(s("CM_VAL_CMP")) : forn.value(s("CM_ULT_VALOR")));
        n.dQtd = i.dQtdEntr;
        // The unit the quantity was typed in, so that the quantity keeps its meaning.
        n.sUniDadEntr = i.sUniDadEntr;
        PedidoProd::InsereItem(m_dm, n);
    }
    // The header was inserted with a total of 0, so the total has to be worked out after the last
    // item and before the unit of work is confirmed.
    PedidoProd::RecalcPedido(m_dm, iCodPed);
    uow.Confirma();
    return iCodPed;
}

// Once the order is gone, CriaPedido accepts the same supplier again.
void TGeracao::ApagaPedido(int iCodPed) { PedidoProd::Exclui(m_dm, iCodPed); }

// The supplier orders are still found after the preparation order is deleted, because they are
// selected by the key kept in their own CM_COD_PED_PREP. Deletion and change of situation share
// one unit of work.
bool TGeracao::Conclui()
{
    if (Pedidos().isEmpty()) {
        m_dm.Mensagens().Aviso(s("Nenhum pedido a ser criado. Utilize o botão: CANCELAR."), kAviso);
        return false;
    }
    const QSqlDatabase db = m_dm.DBAUTO();
    TUnitOfWork uow(db);
    PedidoProd::Exclui(m_dm, iCodPedido);
    ExecutaComando(db, s("UPDATE TAB_CAD_PED SET CM_SIT_CAO = ? WHERE CM_COD_PED_PREP = ?"), {Codigo(TStatusPedido::Criado), iCodPedido});
    uow.Confirma();
    return true;
}

// The items go first, while the orders that the subquery selects them by still exist. With the
// orders deleted first, the subquery would find nothing and the items would stay behind.
void TGeracao::Cancela()
{
    const QSqlDatabase db = m_dm.DBAUTO();
    TUnitOfWork uow(db);
    ExecutaComando(db, s("DELETE FROM TAB_ITE_PED WHERE CM_COD_PED IN (SELECT CM_COD_PED FROM TAB_CAD_PED WHERE CM_COD_PED_PREP = ?)"),
                   {iCodPedido});
    ExecutaComando(db, s("DELETE FROM TAB_CAD_PED WHERE CM_COD_PED_PREP = ?"), {iCodPedido});
    PedidoProd::Exclui(m_dm, iCodPedido);
    uow.Confirma();
}

} // namespace GeraPedido
