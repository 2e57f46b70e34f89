#include "taxes/ManutTributos.h"

#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/GeradoresChave.h"
#include "database/SchemaRunner.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "ui/FrmFuncoes.h"
#include "taxes/TabIBPT.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace TCentesimos {
// The exact reading of a two-decimal column is the one money's columns have.
qint64 DeColuna(const QVariant& v)
{
    return TCentavos::DeColuna(v).Centavos();
}
QVariant ParaColuna(qint64 centesimos)
{
    return TCentavos::DeCentavos(centesimos).ParaColuna();
}
} // namespace TCentesimos

namespace {

using T = TManutTributos::TTarefa;

bool cfopValidoManutTributos(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^\\d{4}$"));
    return re.match(s).hasMatch();
}

QString cfopDe(const QString& sCFOP)
{
    const QString c = sCFOP.trimmed();
    if (!cfopValidoManutTributos(c))
        throw TErroParametroManut(s("O CFOP deve conter 4 números: \"%1\".").arg(sCFOP));
    return c;
}

// The marks: the item table, its key, the table of its own setting, the mark column.
struct TMarcaManutTributos {
    T marca, desmarca;
    bool bServico;
    const char* tabPropria;
    const char* coluna;
};
const TMarcaManutTributos kMarcas[] = {
    {T::PISPadrao, T::DesmarcaPISPadrao, false, "TAB_PIS_PROD", "CM_PIS_PDR"},
    {T::PISSTPadrao, T::DesmarcaPISSTPadrao, false, "TAB_PIS_ST_PROD", "CM_PIS_ST_PDR"},
    {T::COFINSPadrao, T::DesmarcaCOFINSPadrao, false, "TAB_COFINS_PROD", "CM_COFINS_PDR"},
    {T::COFINSSTPadrao, T::DesmarcaCOFINSSTPadrao, false, "TAB_COFINS_ST_PROD", "CM_COFINS_ST_PDR"},
    {T::IPIPadrao, T::DesmarcaIPIPadrao, false, "TAB_IPI_PROD", "CM_IPI_PDR"},
    // NFC-e and SAT have no unmarking job: their second entry repeats the first, never reached.
    {T::ICMSNFCEPadrao, T::ICMSNFCEPadrao, false, "TAB_ICMS_NFCE_PROD", "CM_ICMS_NFCE_PDR"},
    {T::ICMSSATPadrao, T::ICMSSATPadrao, false, "TAB_ICMS_SAT_PROD", "CM_ICMS_SAT_PDR"},
    {T::PISPadraoSV, T::DesmarcaPISPadraoSV, true, "TAB_PIS_SV", "CM_PIS_PDR"},
    {T::PISSTPadraoSV, T::DesmarcaPISSTPadraoSV, true, "TAB_PIS_ST_SV", "CM_PIS_ST_PDR"},
    {T::COFINSPadraoSV, T::DesmarcaCOFINSPadraoSV, true, "TAB_COFINS_SV", "CM_COFINS_PDR"},
    {T::COFINSSTPadraoSV, T::DesmarcaCOFINSSTPadraoSV, true, "TAB_COFINS_ST_SV", "CM_COFINS_ST_PDR"},
};

QString tabItem(bool bServico)
{
    return bServico ? QStringLiteral("TAB_CAD_SV") : QStringLiteral("TAB_CAD_PROD");
}
QString chaveItem(bool bServico)
{
    return bServico ? QStringLiteral("CM_COD_SV") : QStringLiteral("CM_COD_EST");
}

int executaManutTributos(QSqlDatabase db, const QString& sql, const QVariantList& valores)
{
    return ExecutaComando(db, sql, valores);
}

} // namespace

const QList<TManutTributos::TDescricao>& TManutTributos::Tarefas()
{
    static const QList<TDescricao> lista = {
        {T::ICMSSATPadrao, "bICMSSATPadrao", "Marcando", "ICMS SAT CF-e Padrão"},
        {T::ICMSNFCEPadrao, "bICMSNFCEPadrao", "Marcando", "ICMS NFC-e Padrão"},
        {T::TribProd, "bTribProd", "Definindo", "% aprox. trib."},
        {T::ISSQN, "bISSQN", "Definindo", "ISSQN"},
        {T::TribSV, "bTribSV", "Definindo", "% aprox. trib."},
        {T::PISPadraoSV, "bPISPadraoSV", "Marcando", "PIS Padrão"},
        {T::PISSTPadraoSV, "bPISSTPadraoSV", "Marcando", "PIS-ST Padrão"},
        {T::COFINSPadraoSV, "bCOFINSPadraoSV", "Marcando", "COFINS Padrão"},
        {T::COFINSSTPadraoSV, "bCOFINSSTPadraoSV", "Marcando", "COFINS-ST Padrão"},
        {T::DesmarcaPISPadraoSV, "bDesmarcaPISPadraoSV", "Desmarcando", "PIS Padrão"},
        {T::DesmarcaPISSTPadraoSV, "bDesmarcaPISSTPadraoSV", "Desmarcando", "PIS-ST Padrão"},
        {T::DesmarcaCOFINSPadraoSV, "bDesmarcaCOFINSPadraoSV", "Desmarcando", "COFINS Padrão"},
        {T::DesmarcaCOFINSSTPadraoSV, "bDesmarcaCOFINSSTPadraoSV", "Desmarcando", "COFINS-ST Padrão"},
        {T::CarregaTrib, "bCarregaTrib", "Carregando", "% Aprox. Trib."},
        {T::DefOrigem, "bDefOrigem", "Definindo", "Origem"},
        {T::CFOPPadraoSV, "bCFOPPadraoSV", "Definindo", "CFOP Padrão"},
        {T::CFOPPadrao, "bCFOPPadrao", "Definindo", "CFOP Padrão"},
        {T::desmarcarCFOPPadrao, "bdesmarcarCFOPPadrao", "Desmarcando", "CFOP Padrão"},
        {T::CFOP, "bCFOP", "Definindo CFOP", ""},
        {T::RemoveCFOPpadrao, "bRemoveCFOPpadrao", "Excluindo CFOP", ""},
        {T::RemoveCFOP, "bRemoveCFOP", "Excluindo CFOP", ""},
        {T::AltCFOP, "bAltCFOP", "Alterando CFOP", ""},
        {T::DesmarcaIPIPadrao, "bDesmarcaIPIPadrao", "Desmarcando", "IPI Padrão"},
        {T::IPIPadrao, "bIPIPadrao", "Marcando", "IPI Padrão"},
        {T::PISPadrao, "bPISPadrao", "Marcando", "PIS Padrão"},
        {T::PISSTPadrao, "bPISSTPadrao", "Marcando", "PIS-ST Padrão"},
        {T::COFINSPadrao, "bCOFINSPadrao", "Marcando", "COFINS Padrão"},
        {T::COFINSSTPadrao, "bCOFINSSTPadrao", "Marcando", "COFINS-ST Padrão"},
        {T::DesmarcaPISPadrao, "bDesmarcaPISPadrao", "Desmarcando", "PIS Padrão"},
        {T::DesmarcaPISSTPadrao, "bDesmarcaPISSTPadrao", "Desmarcando", "PIS-ST Padrão"},
        {T::DesmarcaCOFINSPadrao, "bDesmarcaCOFINSPadrao", "Desmarcando", "COFINS Padrão"},
        {T::DesmarcaCOFINSSTPadrao, "bDesmarcaCOFINSSTPadrao", "Desmarcando", "COFINS-ST Padrão"},
        {T::ICMSUF, "bICMSUF", "ICMS x UF", ""},
    };
    return lista;
}

TManutTributos::TManutTributos(TDMPrincipal& principal) : m_p(principal), m_db(principal.DBAUTO()) {}

int TManutTributos::Executa(TTarefa tarefa, const TParametros& par, const Progresso& progresso)
{
    // The parameters are checked before the unit opens, so a refusal writes nothing.
    for (const auto& m : kMarcas) {
        if (tarefa == m.marca)
            return marca(tabItem(m.bServico), chaveItem(m.bServico), s(m.tabPropria), s(m.coluna), progresso);
        if (tarefa == m.desmarca)
            return desmarca(tabItem(m.bServico), chaveItem(m.bServico), s(m.coluna), progresso);
    }
    switch (tarefa) {
    case T::TribProd:
        return tribAprox(tabItem(false), chaveItem(false), par, progresso);
    case T::TribSV:
        return tribAprox(tabItem(true), chaveItem(true), par, progresso);
    case T::ISSQN:
        return issqn(par, progresso);
    case T::DefOrigem:
        return defOrigem(par, progresso);
    case T::CFOPPadrao:
        return cfopPadrao(false, par, progresso);
    case T::CFOPPadraoSV:
        return cfopPadrao(true, par, progresso);
    case T::CFOP:
        return cfop(par, progresso);
    case T::desmarcarCFOPPadrao:
        return tabelaToda(s("UPDATE TAB_CFOP_PROD SET CM_CFOP_PDR = 'N' WHERE CM_CFOP_PDR = 'S'"), {}, progresso);
    case T::RemoveCFOPpadrao:
        return tabelaToda(s("DELETE FROM TAB_CFOP_PROD WHERE CM_CFOP_PDR = 'S'"), {}, progresso);
    case T::RemoveCFOP:
        return tabelaToda(s("DELETE FROM TAB_CFOP_PROD WHERE CM_CFOP = ?"), {cfopDe(par.sCFOP)}, progresso);
    case T::AltCFOP: {
        const QString velho = cfopDe(par.sCFOP), novo = cfopDe(par.sCFOPnovo);
        return tabelaToda(s("UPDATE TAB_CFOP_PROD SET CM_CFOP = ? WHERE CM_CFOP = ?"), {novo, velho}, progresso);
    }
    case T::CarregaTrib:
        return carregaTrib(progresso);
    case T::ICMSUF:
        return icmsUF(progresso);
    default:
        break;
    }
    return 0;
}

int TManutTributos::emLotes(const QString& tab, const QString& chave, const Progresso& progresso,
                            const std::function<int(const QVariant& de, const QVariant& ate)>& porLote)
{
    QList<int> chaves;
    {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        ::Executa(q, s("SELECT %1 FROM %2 ORDER BY %1").arg(chave, tab));
        while (q.next())
            chaves << q.value(0).toInt();
    }
    const int total = static_cast<int>(chaves.size());
    if (progresso)
        progresso(0, total);
    const int lote = iLote < 1 ? 1 : iLote;
    int escritas = 0;
    for (int i = 0; i < total; i += lote) {
        const int fim = qMin(total, i + lote) - 1;
        escritas += porLote(chaves.at(i), chaves.at(fim));
        if (progresso)
            progresso(fim + 1, total);
    }
    return escritas;
}

int TManutTributos::marca(const QString& tab, const QString& chave, const QString& tabPropria, const QString& coluna,
                          const Progresso& progresso)
{
    TUnitOfWork uow(m_db);
    // An item with a row of its own keeps its mark, whatever it holds.
    const QString sql = s("UPDATE %1 I SET I.%4 = 'S' WHERE I.%2 BETWEEN ? AND ? AND I.%4 IS DISTINCT FROM 'S' "
                          "AND NOT EXISTS (SELECT 1 FROM %3 P WHERE P.%2 = I.%2)")
                            .arg(tab, chave, tabPropria, coluna);
    const int n = emLotes(tab, chave, progresso, [&](const QVariant& de, const QVariant& ate) {
        return executaManutTributos(m_db, sql, {de, ate});
    });
    uow.Confirma();
    return n;
}

int TManutTributos::desmarca(const QString& tab, const QString& chave, const QString& coluna, const Progresso& progresso)
{
    TUnitOfWork uow(m_db);
    const QString sql = s("UPDATE %1 SET %3 = 'N' WHERE %2 BETWEEN ? AND ? AND %3 IS DISTINCT FROM 'N'").arg(tab, chave, coluna);
    const int n = emLotes(tab, chave, progresso, [&](const QVariant& de, const QVariant& ate) {
        return executaManutTributos(m_db, sql, {de, ate});
    });
    uow.Confirma();
    return n;
}

int TManutTributos::tribAprox(const QString& tab, const QString& chave, const TParametros& par, const Progresso& progresso)
{
    if (!(par.dPorc >= 0 && par.dPorc < 1000))
        throw TErroParametroManut(s("Porcentagem inválida."));
    const QVariant porc = TCentesimos::ParaColuna(TCentavos::DeReais(par.dPorc).Centavos());
    const QString fonte = par.sFonte.trimmed().toUpper();
    TUnitOfWork uow(m_db);
    // Without overwriting, the share and the source are each written only where missing.
    const QString sql = par.bSobrePor
        ? s("UPDATE %1 SET CM_POR_CNT_TRIB = ?, CM_FONTE_TRIB = ? WHERE %2 BETWEEN ? AND ?").arg(tab, chave)
        : s("UPDATE %1 SET CM_POR_CNT_TRIB = IIF(COALESCE(CM_POR_CNT_TRIB, 0) = 0, CAST(? AS NUMERIC(18,2)), CM_POR_CNT_TRIB), "
            "CM_FONTE_TRIB = IIF(TRIM(COALESCE(CM_FONTE_TRIB, '')) = '', CAST(? AS VARCHAR(30)), CM_FONTE_TRIB) "
            "WHERE %2 BETWEEN ? AND ? AND (COALESCE(CM_POR_CNT_TRIB, 0) = 0 OR TRIM(COALESCE(CM_FONTE_TRIB, '')) = '')")
              .arg(tab, chave);
    const int n = emLotes(tab, chave, progresso, [&](const QVariant& de, const QVariant& ate) {
        return executaManutTributos(m_db, sql, {porc, fonte, de, ate});
    });
    uow.Confirma();
    return n;
}

int TManutTributos::issqn(const TParametros& par, const Progresso& progresso)
{
    const QString tab = tabItem(true), chave = chaveItem(true);
    TUnitOfWork uow(m_db);
    QString sql;
    QVariantList valores;
    if (par.bSobrePor) {
        sql = s("UPDATE TAB_CAD_SV SET CM_SOT_TRIB_ISSQN = ?, CM_COD_LST_SV = ?, CM_VAL_ALQ = ?, CM_IND_ISS_SV = ?, "
                "CM_IND_INCENT_SV = ?, CM_COD_SV_NFE = ?, CM_NUM_PROC_SV = ? WHERE CM_COD_SV BETWEEN ? AND ?");
    } else {
        // Each field only where the service lacks it: texts blank, the rate null or 0, the
        // indicators and codes null (an empty code counts as given).
        sql = s("UPDATE TAB_CAD_SV SET "
                "CM_SOT_TRIB_ISSQN = IIF(TRIM(COALESCE(CM_SOT_TRIB_ISSQN, '')) = '', CAST(? AS VARCHAR(1)), CM_SOT_TRIB_ISSQN), "
                "CM_COD_LST_SV = IIF(TRIM(COALESCE(CM_COD_LST_SV, '')) = '', CAST(? AS VARCHAR(20)), CM_COD_LST_SV), "
                "CM_VAL_ALQ = IIF(COALESCE(CM_VAL_ALQ, 0) = 0, CAST(? AS NUMERIC(18,2)), CM_VAL_ALQ), "
                "CM_IND_ISS_SV = COALESCE(CM_IND_ISS_SV, CAST(? AS INTEGER)), "
                "CM_IND_INCENT_SV = COALESCE(CM_IND_INCENT_SV, CAST(? AS INTEGER)), "
                "CM_COD_SV_NFE = COALESCE(CM_COD_SV_NFE, CAST(? AS VARCHAR(20))), "
                "CM_NUM_PROC_SV = COALESCE(CM_NUM_PROC_SV, CAST(? AS VARCHAR(30))) "
                "WHERE CM_COD_SV BETWEEN ? AND ?");
    }
    valores << par.sTribSv << par.sCodSv << TCentesimos::ParaColuna(TCentavos::DeReais(par.dAlqSV).Centavos()) << par.iIndISS
            << par.iIncent << par.sCodNFE << par.sNumProc;
    const int n = emLotes(tab, chave, progresso, [&](const QVariant& de, const QVariant& ate) {
        QVariantList v = valores;
        v << de << ate;
        return executaManutTributos(m_db, sql, v);
    });
    uow.Confirma();
    return n;
}

int TManutTributos::defOrigem(const TParametros& par, const Progresso& progresso)
{
    // The NF-e's origins, 8 (over 70 % imported content) included.
    if (par.iOrigem < 0 || par.iOrigem > 8)
        throw TErroParametroManut(s("A origem deve ser de 0 a 8."));
    TUnitOfWork uow(m_db);
    const QString sql = s("UPDATE TAB_CAD_PROD SET CM_ORI_GEM = ? WHERE CM_COD_EST BETWEEN ? AND ? "
                          "AND TRIM(COALESCE(CM_ORI_GEM, '')) = ''");
    const QString origem = QString::number(par.iOrigem);
    const int n = emLotes(tabItem(false), chaveItem(false), progresso, [&](const QVariant& de, const QVariant& ate) {
        return executaManutTributos(m_db, sql, {origem, de, ate});
    });
    uow.Confirma();
    return n;
}

QString TManutTributos::gerador(const QString& sTabela, const QString& sCampo)
{
    return GeradoresChave::Nome(m_db, sTabela, sCampo);
}

int TManutTributos::cfopPadrao(bool bServicos, const TParametros& par, const Progresso& progresso)
{
    const QString c = cfopDe(par.sCFOP);
    const QString tabItens = tabItem(bServicos), chave = chaveItem(bServicos);
    const QString tabCfop = bServicos ? s("TAB_CFOP_SV") : s("TAB_CFOP_PROD");
    const QString chaveCfop = bServicos ? s("CM_COD_CFOP_SV") : s("CM_COD_CFOP_PROD");
    TUnitOfWork uow(m_db);
    const QString ger = gerador(tabCfop, chaveCfop);
    if (ger.isEmpty())
        throw TErroBanco(s("Não foi possível salvar o registro. Tente novamente."));
    // An item that already has a standard CFOP is left alone: a second standard row would leave
    // the documents two to choose from. Otherwise its row of the CFOP becomes the standard, or a
    // standard row is made when it has none of that CFOP.
    const QString marca = s("UPDATE %1 C SET C.CM_DES_CRI = ?, C.CM_CFOP_PDR = 'S' WHERE C.%2 BETWEEN ? AND ? "
                            "AND C.CM_CFOP = ? AND C.CM_CFOP_PDR = 'N' "
                            "AND EXISTS (SELECT 1 FROM %3 I WHERE I.%2 = C.%2) "
                            "AND NOT EXISTS (SELECT 1 FROM %1 P WHERE P.%2 = C.%2 AND P.CM_CFOP_PDR = 'S')")
                              .arg(tabCfop, chave, tabItens);
    const QString insere = s("INSERT INTO %1 (%4, %2, CM_CFOP, CM_DES_CRI, CM_CFOP_PDR) "
                             "SELECT GEN_ID(%5, 1), I.%2, CAST(? AS VARCHAR(4)), CAST(? AS VARCHAR(150)), 'S' FROM %3 I "
                             "WHERE I.%2 BETWEEN ? AND ? "
                             "AND NOT EXISTS (SELECT 1 FROM %1 C WHERE C.%2 = I.%2 AND C.CM_CFOP = ?) "
                             "AND NOT EXISTS (SELECT 1 FROM %1 P WHERE P.%2 = I.%2 AND P.CM_CFOP_PDR = 'S') ORDER BY I.%2")
                               .arg(tabCfop, chave, tabItens, chaveCfop, ger);
    const int n = emLotes(tabItens, chave, progresso, [&](const QVariant& de, const QVariant& ate) {
        return executaManutTributos(m_db, marca, {par.sDescr, de, ate, c})
            + executaManutTributos(m_db, insere, {c, par.sDescr, de, ate, c});
    });
    uow.Confirma();
    return n;
}

int TManutTributos::cfop(const TParametros& par, const Progresso& progresso)
{
    const QString c = cfopDe(par.sCFOP);
    TUnitOfWork uow(m_db);
    const QString ger = gerador(s("TAB_CFOP_PROD"), s("CM_COD_CFOP_PROD"));
    if (ger.isEmpty())
        throw TErroBanco(s("Não foi possível salvar o registro. Tente novamente."));
    // Also on an empty CFOP table; a product that carries the CFOP already gets no second row.
    const QString insere = s("INSERT INTO TAB_CFOP_PROD (CM_COD_CFOP_PROD, CM_COD_EST, CM_CFOP, CM_DES_CRI, CM_CFOP_PDR) "
                             "SELECT GEN_ID(%1, 1), P.CM_COD_EST, CAST(? AS VARCHAR(4)), CAST(? AS VARCHAR(150)), 'N' "
                             "FROM TAB_CAD_PROD P WHERE P.CM_COD_EST BETWEEN ? AND ? "
                             "AND NOT EXISTS (SELECT 1 FROM TAB_CFOP_PROD C WHERE C.CM_COD_EST = P.CM_COD_EST AND C.CM_CFOP = ?) "
                             "ORDER BY P.CM_COD_EST")
                               .arg(ger);
    const int n = emLotes(tabItem(false), chaveItem(false), progresso, [&](const QVariant& de, const QVariant& ate) {
        return executaManutTributos(m_db, insere, {c, par.sDescr, de, ate, c});
    });
    uow.Confirma();
    return n;
}

int TManutTributos::tabelaToda(const QString& sql, const QVariantList& valores, const Progresso& progresso)
{
    TUnitOfWork uow(m_db);
    if (progresso)
        progresso(0, 1);
    const int n = executaManutTributos(m_db, sql, valores);
    uow.Confirma();
    if (progresso)
        progresso(1, 1);
    return n;
}

// ---- the approximate share from the IBPT table ---------------------------------------------------

bool TManutTributos::OrigemNacional(const QString& sOrigem)
{
    return TTabIBPT::OrigemNacional(sOrigem);
}

TManutTributos::TIndiceIBPT::TIndiceIBPT(const QList<TLinhaIBPT>& linhas) : m_linhas(linhas), m_vazio(linhas.isEmpty())
{
    for (int i = 0; i < m_linhas.size(); ++i) {
        const QString ncm = m_linhas.at(i).sNCM.trimmed();
        if (!m_exato.contains(ncm))
            m_exato.insert(ncm, i);
        // Every prefix: a short NCM is searched as a prefix of itself, whatever its length.
        for (int n = 1; n <= ncm.size(); ++n) {
            const QString p = ncm.left(n);
            if (!m_prefixos.contains(p))
                m_prefixos.insert(p, i);
        }
    }
}

bool TManutTributos::TIndiceIBPT::Procura(const QString& sNCM, const QString& sOrigem, qint64& iPorcento) const
{
    int achada = -1;
    const bool achou = TTabIBPT::ProcuraNCM(sNCM, [&](const QString& chave, bool bPrefixo) {
        achada = (bPrefixo ? m_prefixos : m_exato).value(chave, -1);
        return achada >= 0;
    });
    if (!achou)
        return false;
    const TLinhaIBPT& l = m_linhas.at(achada);
    iPorcento = (OrigemNacional(sOrigem) ? l.iNac : l.iImp) + l.iUF;
    return true;
}

QList<TManutTributos::TLinhaIBPT> TManutTributos::leIBPT()
{
    QList<TLinhaIBPT> linhas;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    ::Executa(q, s("SELECT CM_NCM, CM_ALQ_NAC, CM_ALQ_IMP, CM_ALQ_UF FROM TAB_NCM_IBPT ORDER BY CM_COD_IBPT"));
    while (q.next())
        linhas.append({q.value(0).toString(), TCentesimos::DeColuna(q.value(1)), TCentesimos::DeColuna(q.value(2)),
                       TCentesimos::DeColuna(q.value(3))});
    return linhas;
}

bool TManutTributos::CarregaTribAprox(int iCodEst, const QString& sNCM, const QString& sOrigem)
{
    {
        TFrmFuncoes f(m_p);
        if (!f.TemIBPT())
            return false;
    }
    qint64 porc = 0;
    if (!TTabIBPT(m_p).Percentual(sNCM, sOrigem, porc))
        return false;
    TUnitOfWork uow(m_db);
    executaManutTributos(m_db, s("UPDATE TAB_CAD_PROD SET CM_POR_CNT_TRIB = ?, CM_FONTE_TRIB = 'IBPT' WHERE CM_COD_EST = ?"),
                         {TCentesimos::ParaColuna(porc), iCodEst});
    uow.Confirma();
    return true;
}

int TManutTributos::carregaTrib(const Progresso& progresso)
{
    {
        TFrmFuncoes f(m_p);
        if (!f.TemIBPT())
            return 0;
    }
    TUnitOfWork uow(m_db);
    const TIndiceIBPT indice(leIBPT());
    struct TProdutoIBPT {
        int cod;
        QString ncm, origem;
        bool ibpt;    // the source is "IBPT" already
        qint64 atual; // the share it has
    };
    QList<TProdutoIBPT> produtos;
    {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        ::Executa(q, s("SELECT CM_COD_EST, CM_NCM, CM_ORI_GEM, CM_FONTE_TRIB, CM_POR_CNT_TRIB FROM TAB_CAD_PROD "
                       "ORDER BY CM_COD_EST"));
        while (q.next())
            produtos.append({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                             q.value(3).toString() == QLatin1String("IBPT"), TCentesimos::DeColuna(q.value(4))});
    }
    const int total = static_cast<int>(produtos.size());
    if (progresso)
        progresso(0, total);
    QSqlQuery u(m_db);
    if (!u.prepare(s("UPDATE TAB_CAD_PROD SET CM_POR_CNT_TRIB = ?, CM_FONTE_TRIB = 'IBPT' WHERE CM_COD_EST = ?")))
        throw TErroBanco(u.lastError());
    int escritas = 0;
    const int passo = qMax(1, total / 200);
    for (int i = 0; i < total; ++i) {
        const TProdutoIBPT& p = produtos.at(i);
        qint64 porc = 0;
        // A product that holds the share already is not written again (a load run twice).
        if (!p.ncm.isEmpty() && !p.origem.isEmpty() && indice.Procura(p.ncm, p.origem, porc)
            && !(p.ibpt && p.atual == porc)) {
            u.bindValue(0, TCentesimos::ParaColuna(porc));
            u.bindValue(1, p.cod);
            ::Executa(u);
            ++escritas;
        }
        if (progresso && ((i + 1) % passo == 0 || i + 1 == total))
            progresso(i + 1, total);
    }
    uow.Confirma();
    return escritas;
}

// ---- the ICMS matrix between states -------------------------------------------------------------

int TManutTributos::icmsUF(const Progresso& progresso)
{
    // The rows a new database gets, from the schema script that seeds them: the matrix restored is
    // the one every database starts with.
    QStringList comandos;
    for (const TScript& sc : TSchemaRunner::ScriptsCompilados(s("main"))) {
        if (!sc.texto.contains(s("TAB_CTR_ICMS_UF"), Qt::CaseInsensitive))
            continue;
        for (const QString& c : TSchemaRunner::DivideComandos(sc.texto)) {
            const QString t = c.trimmed();
            const bool insere = t.startsWith(s("INSERT INTO TAB_CTR_ICMS_UF"), Qt::CaseInsensitive)
                || (t.startsWith(s("EXECUTE BLOCK"), Qt::CaseInsensitive)
                    && t.contains(s("INSERT INTO TAB_CTR_ICMS_UF"), Qt::CaseInsensitive));
            if (insere)
                comandos << t;
        }
    }
    if (comandos.isEmpty())
        throw TErroBanco(s("O padrão da matriz de ICMS não está neste programa."));
    TUnitOfWork uow(m_db);
    if (progresso)
        progresso(0, 729);
    QSqlQuery q(m_db);
    ::Executa(q, s("DELETE FROM TAB_CTR_ICMS_UF"));
    for (const QString& c : comandos) {
        QSqlQuery i(m_db);
        ::Executa(i, c);
    }
    QSqlQuery conta(m_db);
    ::Executa(conta, s("SELECT COUNT(*) FROM TAB_CTR_ICMS_UF"));
    const int n = conta.next() ? conta.value(0).toInt() : 0;
    conta.finish();
    if (n != 729)
        throw TErroBanco(s("A matriz de ICMS restaurada tem %1 linhas em vez de 729.").arg(n));
    uow.Confirma();
    if (progresso)
        progresso(729, 729);
    return n;
}
