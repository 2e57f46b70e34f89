#include "purchasing/PedidoProd.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"

#include <QSqlQuery>
#include <QStringList>

namespace PedidoProd {

namespace {

const char* const kPedidoSaiu = "Esse pedido foi apagado ou efetivado em outra estação; a alteração não foi gravada.";

// Takes the order's row for the unit of work open on db, so that a deletion or an effectuation
// at another station waits for it; throws when the order is gone already.
void prendePedido(const QSqlDatabase& db, int iCodPed)
{
    if (ExecutaComando(db, s("UPDATE TAB_CAD_PED SET CM_COD_PED = CM_COD_PED WHERE CM_COD_PED = ?"), {iCodPed}) != 1)
        throw TErroBanco(s(kPedidoSaiu));
}

} // namespace

QString OrigemServico() { return s("SERVIÇO"); }
QString OrigemVenda() { return s("VENDA"); }
QString OrigemEstoque() { return s("ESTOQUE"); }

QString UnidadePadrao(const QSqlDatabase& db, int iCodEst)
{
    QSqlQuery q = Sql::Consulta(db, s("SELECT CM_UNI_DAD_CMP FROM TAB_PROD_CONV WHERE CM_COD_EST = ?"), {iCodEst});
    QStringList unidades;
    while (q.next())
        unidades << q.value(0).toString().trimmed();
    if (unidades.size() == 1)
        return unidades.first();
    if (!unidades.isEmpty())
        return QString();
    return Sql::Primeiro(db, s("SELECT CM_UNI_DAD FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {iCodEst}).toString().trimmed();
}

QString Cambio(const QString& sCodigo)
{
    static const struct {
        const char* codigo;
        const char* palavra;
    } kCambios[] = {{"MAN", "MANUAL"}, {"AUT", "AUTOMATICO"}, {"TIP", "TIPTRONIC"}, {"CVT", "CVT"},
                    {"DUA", "DUALOGIC"}, {"IMO", "I-MOTION"}, {"ESY", "EASYTRONIC"}};
    const QString c = sCodigo.trimmed();
    for (const auto& k : kCambios)
        if (c == QLatin1String(k.codigo))
            return QLatin1String(k.palavra);
    return QString();
}

QList<int> LeListaInclusao(const QString& sLista)
{
    QList<int> r;
    for (const QString& peca : sLista.split(QLatin1Char(';'))) {
        bool ok = false;
        const int v = peca.trimmed().toInt(&ok);
        if (ok && v > 0)
            r << v;
    }
    return r;
}

QList<TProdutoLista> LeListaGeracao(const QString& sLista)
{
    QList<TProdutoLista> r;
    for (const QString& peca : sLista.split(QLatin1Char(';'))) {
        const qsizetype dois = peca.indexOf(QLatin1Char(':'));
        bool ok = false;
        const int iCod = peca.left(dois < 0 ? peca.size() : dois).trimmed().toInt(&ok);
        if (!ok || iCod <= 0)
            continue;
        TProdutoLista p;
        p.iCodEst = iCod;
        double d = 0;
        if (dois >= 0 && Texto::LeNumero(peca.mid(dois + 1).trimmed(), d))
            p.dQtd = d;
        r << p;
    }
    return r;
}

QString MontaListaGeracao(const QList<TProdutoLista>& produtos)
{
    QString r = ListaVazia();
    for (const TProdutoLista& p : produtos)
        r += QLatin1Char(';') + QString::number(p.iCodEst) + QLatin1Char(':') + Texto::FormatFloat(s("#0.00"), p.dQtd);
    return r;
}

QHash<int, QString> Unidades(const QSqlDatabase& db, int iCodPed)
{
    QHash<int, QStringList> porProduto;
    QSqlQuery q = Sql::Consulta(db,
                                s("SELECT CM_COD_EST, CM_UNI_DAD_CMP, CM_FAT_CONV, CM_QTD_CONV FROM TAB_PROD_CONV WHERE CM_COD_EST IN "
                                  "(SELECT CM_COD_EST FROM TAB_ITE_PED WHERE CM_COD_PED = ?) ORDER BY CM_COD_EST, CM_COD_CONV"),
                                {iCodPed});
    while (q.next()) {
        const QString fator = QString::number(q.value(3).toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
        porProduto[q.value(0).toInt()] << q.value(1).toString().trimmed() + s(": ")
                 + (q.value(2).toString().trimmed() == QLatin1String("M") ? s("1 para ") + fator : fator + s(" para 1"));
    }
    QHash<int, QString> r;
    for (auto it = porProduto.cbegin(); it != porProduto.cend(); ++it)
        r.insert(it.key(), it.value().join(s("; ")));
    return r;
}

int NovoPedidoEstoque(TDMPrincipal& dm)
{
    const QDate hoje = dm.DataServidor();
    QString erro;
    const int iCod = dm.InsereLinhaIncrementa(s("TAB_CAD_PED"), s("CM_COD_PED"),
                                              {{s("CM_COD_FOR"), -1},
                                               {s("CM_TOT_PED"), 0},
                                               {s("CM_DADOS_VEC"), s("N")},
                                               {s("CM_SIT_CAO"), Codigo(TStatusPedido::Criado)},
                                               {s("CM_ORI_GEM"), OrigemEstoque()},
                                               {s("CM_COD_ORG"), -1},
                                               {s("CM_DAT_PED"), hoje},
                                               {s("CM_DAT_SITU"), hoje}},
                                              &erro);
    if (iCod <= 0)
        throw TErroBanco(erro.isEmpty() ? s("Não foi possível salvar o registro. Tente novamente.") : erro);
    return iCod;
}

TCentavos RecalcPedido(TDMPrincipal& dm, int iCodPed)
{
    const QSqlDatabase db = dm.DBAUTO();
    const TCentavos total =
        TCentavos::DeColuna(Sql::Primeiro(db, s("SELECT COALESCE(SUM(CM_VAL_TOT), 0) FROM TAB_ITE_PED WHERE CM_COD_PED = ?"), {iCodPed}));
    ExecutaComando(db, s("UPDATE TAB_CAD_PED SET CM_TOT_PED = ? WHERE CM_COD_PED = ?"), {total.ParaColuna(), iCodPed});
    return total;
}

void Exclui(TDMPrincipal& dm, int iCodPed)
{
    const QSqlDatabase db = dm.DBAUTO();
    TUnitOfWork uow(db);
    ExecutaComando(db, s("DELETE FROM TAB_ITE_PED WHERE CM_COD_PED = ?"), {iCodPed});
    ExecutaComando(db, s("DELETE FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {iCodPed});
    uow.Confirma();
}

int InsereItem(TDMPrincipal& dm, const TNovoItem& item)
{
    QVariantMap v{{s("CM_COD_PED"), item.iCodPed},
                  {s("CM_COD_EST"), item.iCodEst},
                  {s("CM_COD_PEC"), item.vCodPec},
                  {s("CM_DES_ITE"), item.vDesIte},
                  {s("CM_VAL_UNI"), item.iValUni.ParaColuna()},
                  {s("CM_QTD_PEC"), item.dQtd},
                  {s("CM_QTD_ENTR"), item.dQtd},
                  {s("CM_UNI_DAD_ENTR"), item.sUniDadEntr},
                  {s("CM_FAT_CONV"), s("M")},
                  {s("CM_QTD_CONV"), 1},
                  {s("CM_VAL_TOT"), item.iValUni.Vezes(item.dQtd).ParaColuna()}};
    if (item.vQtdOrg.isValid())
        v.insert(s("CM_QTD_ORG"), item.vQtdOrg);
    if (item.bUniDadVazia)
        v.insert(s("CM_UNI_DAD"), QString());
    QString erro;
    const int iCod = dm.InsereLinhaIncrementa(s("TAB_ITE_PED"), s("CM_COD_ITE_PED"), v, &erro);
    if (iCod <= 0)
        throw TErroBanco(erro.isEmpty() ? s("Não foi possível salvar o registro. Tente novamente.") : erro);
    return iCod;
}

int IncluirNoPedido(TDMPrincipal& dm, int iCodPed, const QString& sLista, double dQtd)
{
    const QSqlDatabase db = dm.DBAUTO();
    const QString sqlItem = s("SELECT CM_COD_ITE_PED, CM_QTD_PEC, CM_QTD_ENTR, CM_VAL_UNI FROM TAB_ITE_PED WHERE CM_COD_PED = ? AND CM_COD_EST = ?");
    // The questions first, nothing written yet: no unit of work waits on the user.
    struct TPasso {
        int iCodEst;
        bool bAumenta; // the item there grows by dQtd (the user said Yes); else a new item
    };
    QList<TPasso> passos;
    QList<int> vistos;
    for (int iCodEst : LeListaInclusao(sLista)) {
        if (!Sql::Primeiro(db, s("SELECT CM_COD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {iCodEst}).isValid())
            continue;
        const bool bNoPedido = vistos.contains(iCodEst) || !Sql::PrimeiraLinha(db, sqlItem, {iCodPed, iCodEst}).isEmpty();
        vistos << iCodEst;
        if (!bNoPedido)
            passos << TPasso{iCodEst, false};
        else if (dQtd > 0
                 && dm.Mensagens().Pergunta(s("Esse produto já existe no pedido.\rDeseja aumentar a quantidade no pedido?"), kPergunta))
            passos << TPasso{iCodEst, true};
    }
    if (passos.isEmpty())
        return 0;

    int iEscritos = 0;
    TUnitOfWork uow(db);
    prendePedido(db, iCodPed);
    for (const TPasso& p : passos) {
        const QVariantMap prod =
            Sql::PrimeiraLinha(db, s("SELECT CM_COD_FOR, CM_DES_PROD, CM_VAL_CMP FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {p.iCodEst});
        if (prod.isEmpty())
            continue; // deleted meanwhile
        const QVariantMap item = Sql::PrimeiraLinha(db, sqlItem, {iCodPed, p.iCodEst});
        if (item.isEmpty()) {
            TNovoItem n;
            n.iCodPed = iCodPed;
            n.iCodEst = p.iCodEst;
            n.vCodPec = prod.value(s("CM_COD_FOR"));
            n.vDesIte = prod.value(s("CM_DES_PROD"));
            n.iValUni = TCentavos::DeColuna(prod.value(s("CM_VAL_CMP")));
            n.dQtd = dQtd > 0 ? dQtd : 1;
            n.sUniDadEntr = UnidadePadrao(db, p.iCodEst);
            n.vQtdOrg = 0;
            n.bUniDadVazia = true;
            InsereItem(dm, n);
            ++iEscritos;
        } else if (p.bAumenta) {
            const double qPec = item.value(s("CM_QTD_PEC")).toDouble() + dQtd;
            const double qEntr = item.value(s("CM_QTD_ENTR")).toDouble() + dQtd;
            const TCentavos total = TCentavos::DeColuna(item.value(s("CM_VAL_UNI"))).Vezes(qPec);
            ExecutaComando(db, s("UPDATE TAB_ITE_PED SET CM_QTD_PEC = ?, CM_QTD_ENTR = ?, CM_VAL_TOT = ? WHERE CM_COD_ITE_PED = ?"),
                           {qPec, qEntr, total.ParaColuna(), item.value(s("CM_COD_ITE_PED"))});
            ++iEscritos;
        }
    }
    RecalcPedido(dm, iCodPed);
    uow.Confirma();
    return iEscritos;
}

bool GravaItem(TDMPrincipal& dm, const TEdicaoItem& item)
{
    // The quantity edited is the one to order; the stock-side quantity follows it, so that a
    // line of 0,5 stays editable and one edited to 0 is refused.
    if (!(item.dQtdEntr > 0)) {
        dm.Mensagens().Aviso(s("A Quantidade deve ser maior que zero."), kAviso);
        return false;
    }
    const QSqlDatabase db = dm.DBAUTO();
    TUnitOfWork uow(db);
    const int iCodPed = Sql::Primeiro(db, s("SELECT CM_COD_PED FROM TAB_ITE_PED WHERE CM_COD_ITE_PED = ?"), {item.iCodItePed}).toInt();
    if (iCodPed <= 0)
        throw TErroBanco(s("Esse produto saiu do pedido em outra estação (o pedido pode ter sido apagado ou efetivado); "
                           "a alteração não foi gravada."));
    prendePedido(db, iCodPed);
    const TCentavos total = item.iValUni.Vezes(item.dQtdEntr);
    ExecutaComando(db,
                        s("UPDATE TAB_ITE_PED SET CM_QTD_ENTR = ?, CM_QTD_PEC = ?, CM_UNI_DAD_ENTR = ?, CM_VAL_UNI = ?, CM_VAL_TOT = ? "
                          "WHERE CM_COD_ITE_PED = ?"),
                        {item.dQtdEntr, item.dQtdEntr, item.sUniDadEntr.trimmed().toUpper(), item.iValUni.ParaColuna(),
                         total.ParaColuna(), item.iCodItePed});
    if (iCodPed > 0)
        RecalcPedido(dm, iCodPed);
    uow.Confirma();
    return true;
}

void RemoveItem(TDMPrincipal& dm, int iCodItePed)
{
    const QSqlDatabase db = dm.DBAUTO();
    TUnitOfWork uow(db);
    const int iCodPed = Sql::Primeiro(db, s("SELECT CM_COD_PED FROM TAB_ITE_PED WHERE CM_COD_ITE_PED = ?"), {iCodItePed}).toInt();
    ExecutaComando(db, s("DELETE FROM TAB_ITE_PED WHERE CM_COD_ITE_PED = ?"), {iCodItePed});
    if (iCodPed > 0)
        RecalcPedido(dm, iCodPed);
    uow.Confirma();
}

TCabecalho LeCabecalho(TDMPrincipal& dm, int iCodPed)
{
    TCabecalho c;
    const QVariantMap l = Sql::PrimeiraLinha(dm.DBAUTO(), s("SELECT * FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {iCodPed});
    if (l.isEmpty())
        return c;
    auto t = [&](const char* col) { return l.value(QLatin1String(col)).toString().trimmed(); };
    c.iCodPed = iCodPed;
    c.iCodFor = l.value(s("CM_COD_FOR")).isNull() ? -1 : l.value(s("CM_COD_FOR")).toInt();
    c.sForNec = t("CM_FOR_NEC");
    c.sNrPed = t("CM_NR_PED");
    c.dDatPed = l.value(s("CM_DAT_PED")).toDate();
    c.dDatPrev = l.value(s("CM_DAT_PREV")).toDate();
    c.sSituacao = t("CM_SIT_CAO");
    c.bDadosVec = t("CM_DADOS_VEC") == QLatin1String("S");
    c.sVec = t("CM_VEC");
    c.sAnoMod = t("CM_ANO_MOD");
    c.sMtrVec = t("CM_MTR_VEC");
    c.sFabVec = t("CM_FAB_VEC");
    c.sCmb = t("CM_CMB");
    c.sCamBio = t("CM_CAM_BIO");
    c.sCorVec = t("CM_COR_VEC");
    return c;
}

void GravaCabecalho(TDMPrincipal& dm, const TCabecalho& c, const QString& sSituAntes)
{
    const QSqlDatabase db = dm.DBAUTO();
    auto nulo = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); };
    const bool bMudou = c.sSituacao.trimmed() != sSituAntes.trimmed();
    const int n = ExecutaComando(db,
                        s("UPDATE TAB_CAD_PED SET CM_COD_FOR = ?, CM_FOR_NEC = ?, CM_NR_PED = ?, CM_DAT_PED = ?, CM_DAT_PREV = ?, "
                          "CM_SIT_CAO = ?, CM_DADOS_VEC = ?, CM_VEC = ?, CM_ANO_MOD = ?, CM_MTR_VEC = ?, CM_FAB_VEC = ?, CM_CMB = ?, "
                          "CM_CAM_BIO = ?, CM_COR_VEC = ?, CM_DAT_SITU = COALESCE(?, CM_DAT_SITU) WHERE CM_COD_PED = ?"),
                        {c.iCodFor, c.sForNec, c.sNrPed, nulo(c.dDatPed), nulo(c.dDatPrev), c.sSituacao, c.bDadosVec ? s("S") : s("N"),
                         c.sVec, c.sAnoMod, c.sMtrVec, c.sFabVec, c.sCmb, c.sCamBio, c.sCorVec,
                         bMudou ? QVariant(dm.DataServidor()) : QVariant(QMetaType(QMetaType::QDate)), c.iCodPed});
    if (n != 1)
        throw TErroBanco(s(kPedidoSaiu));
}

TFalhaConclusao ConfereConclusao(TDMPrincipal& dm, int iCodPed)
{
    TFalhaConclusao f;
    const QSqlDatabase db = dm.DBAUTO();
    const QVariant vFor = Sql::Primeiro(db, s("SELECT CM_COD_FOR FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {iCodPed});
    if (!vFor.isValid()) {
        f.sMensagem = s("Esse pedido foi apagado ou efetivado em outra estação.");
        f.bApagado = true;
        return f;
    }
    if (vFor.isNull() || vFor.toInt() <= 0) {
        f.sMensagem = s("Necessário selecionar um FORNECEDOR.");
        f.bFornecedor = true;
        return f;
    }
    QSqlQuery q = Sql::Consulta(db, s("SELECT CM_UNI_DAD_ENTR FROM TAB_ITE_PED WHERE CM_COD_PED = ? ORDER BY CM_COD_ITE_PED"), {iCodPed});
    while (q.next())
        if (q.value(0).toString().trimmed().size() < 2) {
            f.sMensagem = s("Necessário preencher a unidade de todos os produtos do pedido com no mínimo 2 caracteres.");
            return f;
        }
    return f;
}

bool AlteraSituacao(TDMPrincipal& dm, int iCodPed, TStatusPedido situacao, const QDate& dPrevisao)
{
    const QSqlDatabase db = dm.DBAUTO();
    if (dPrevisao.isValid())
        return ExecutaComando(db,
                                   s("UPDATE TAB_CAD_PED SET CM_SIT_CAO = ?, CM_DAT_SITU = CURRENT_DATE, CM_DAT_PREV = ? WHERE CM_COD_PED = ?"),
                                   {Codigo(situacao), dPrevisao, iCodPed})
               > 0;
    return ExecutaComando(db, s("UPDATE TAB_CAD_PED SET CM_SIT_CAO = ?, CM_DAT_SITU = CURRENT_DATE WHERE CM_COD_PED = ?"),
                               {Codigo(situacao), iCodPed})
           > 0;
}

} // namespace PedidoProd
