#include "receivables/Lembretes.h"

#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariantList>

namespace {

// The finance kinds of each list (CM_COD_TIP_CTA).
const QString kTiposSaidaLembretes = QStringLiteral("(2, 3, 4, 5, 10)");
const QString kTiposEntradaLembretes = QStringLiteral("(1, 9)");

QString tipoCtaLembretes(int iCodTipo)
{
    switch (iCodTipo) {
    case 1: return QStringLiteral("RECEITA");
    case 2: return QStringLiteral("FIXA");
    case 3: return QStringLiteral("VARIAVEL");
    case 4: return QStringLiteral("PESSOA");
    case 5: return QStringLiteral("TRIBUTO");
    case 9:
    case 10: return QStringLiteral("OUTRAS");
    }
    return {};
}

// The description with its instalment, when the entry is one of several.
QString descricaoLembretes(const QString& sDescricao, const QString& sParcela)
{
    const QString p = sParcela.trimmed();
    if (p.isEmpty() || p == QStringLiteral("1/1"))
        return sDescricao;
    return sDescricao + QStringLiteral("(") + p + QStringLiteral(")");
}

QString texto(const QSqlQuery& q, int i) { return q.value(i).toString().trimmed(); }

// The entry's link column: -1 for none (empty too).
int vinculo(const QSqlQuery& q, int i) { return q.value(i).isNull() ? -1 : q.value(i).toInt(); }

// Finance entries and recurring entries share one statement but for their own columns.
QString selectContas(bool bRecorrencia, const QString& tipos, const QString& filtro)
{
    const QString venc = bRecorrencia ? QStringLiteral("C.CM_PROX_VENC") : QStringLiteral("C.CM_DAT_VENC");
    const QString proprias =
        bRecorrencia ? QStringLiteral("CAST(NULL AS VARCHAR(10)), CAST(NULL AS VARCHAR(50)), NULL, NULL, NULL, NULL, NULL, NULL, "
                                      "CAST(NULL AS VARCHAR(500))")
                     : QStringLiteral("C.CM_PARCELA, C.CM_NUM_DOC, C.CM_COD_PGT, C.CM_COD_PGT_FUN, C.CM_COD_VALE, "
                                      "C.CM_COD_PGT_FOR, C.CM_COD_NF, C.CM_COD_CHQ, C.CM_HISTORICO");
    return QStringLiteral("SELECT %1, C.CM_COD_TIP_CTA, CAT.CM_CATEG_CTA, D.CM_DESCR, C.CM_TIP_ORIG_DEST, CLI.CM_RAZ_SOC, "
                          "FORN.CM_RAZ_SOC, FUN.CM_NOM_FUN, OD.CM_DESCR, BOD.CM_NOME_CTA, C.CM_VALOR, M.CM_MEIO_PGT, %2 "
                          "FROM %3 C "
                          "JOIN TAB_CATEG_CTA CAT ON CAT.CM_COD_CATEG_CTA = C.CM_COD_CATEG_CTA "
                          "JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = C.CM_COD_DESCR_CTA "
                          "JOIN TAB_CAD_BCO B ON B.CM_COD_BCO = C.CM_COD_BCO_CTA "
                          "LEFT JOIN TAB_CAD_CLI CLI ON CLI.CM_COD_CLI = C.CM_COD_CLI "
                          "LEFT JOIN TAB_CAD_FOR FORN ON FORN.CM_COD_FOR = C.CM_COD_FOR "
                          "LEFT JOIN TAB_CAD_FUN FUN ON FUN.CM_COD_FUN = C.CM_COD_FUN "
                          "LEFT JOIN TAB_CAD_ORIG_DEST_CTA OD ON OD.CM_COD_ORIG_DEST = C.CM_COD_ORIG_DEST "
                          "LEFT JOIN TAB_CAD_BCO BOD ON BOD.CM_COD_BCO = C.CM_COD_BCO_ORIG_DEST "
                          "LEFT JOIN TAB_MEIO_PGT M ON M.CM_COD_MEIO_PGT = %4 "
                          "WHERE C.CM_COD_TIP_CTA IN %5 %6 %7 ORDER BY 1, %8")
        .arg(venc, proprias, bRecorrencia ? QStringLiteral("TAB_RECORRENCIA") : QStringLiteral("TAB_CONTAS"),
             bRecorrencia ? QStringLiteral("10") : QStringLiteral("C.CM_COD_MEIO_PGT"), tipos,
             bRecorrencia ? QString() : QStringLiteral("AND C.CM_STA_TUS = ? AND (C.CM_COD_PGT IS NULL OR C.CM_COD_PGT = -1)"),
             filtro.arg(venc), bRecorrencia ? QStringLiteral("C.CM_COD_RECORRENCIA") : QStringLiteral("C.CM_COD_CONTA"));
}

// The list's date condition on the due column (%1), which is the reminder date as well: today
// only, or everything whose reminder date has come.
QString filtroLembretes(bool bSoHoje)
{
    return bSoHoje ? QStringLiteral("AND %1 = ?") : QStringLiteral("AND %1 <= ?");
}

void leContas(TDMPrincipal& p, const QString& sql, const QVariantList& valores, bool bRecorrencia,
              QList<TLembretes::TConta>& contas)
{
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), sql, valores);
    while (q.next()) {
        TLembretes::TConta c;
        c.vencimento = c.lembrete = q.value(0).toDate();
        c.iCodTipo = q.value(1).toInt();
        c.sTipoCta = tipoCtaLembretes(c.iCodTipo);
        c.sCategoria = texto(q, 2);
        c.sTipoOrigDest = texto(q, 4);
        static const QHash<QString, int> kColunaParte = {{QStringLiteral("CLIENTE"), 5},
                                                         {QStringLiteral("FORNECEDOR"), 6},
                                                         {QStringLiteral("FUNCIONARIO"), 7},
                                                         {QStringLiteral("OUTRO"), 8},
                                                         {QStringLiteral("BANCO/CONTA"), 9}};
        if (kColunaParte.contains(c.sTipoOrigDest))
            c.sOrigDest = texto(q, kColunaParte.value(c.sTipoOrigDest));
        c.valor = TCentavos::DeColuna(q.value(10));
        c.sMeioPgt = texto(q, 11);
        c.sDescricao = descricaoLembretes(texto(q, 3), texto(q, 12));
        c.sStatus = Codigo(TStatusConta::EmAberto);
        if (!bRecorrencia) {
            c.sNumDoc = texto(q, 13);
            c.iCodPgt = vinculo(q, 14);
            c.iCodPgtFun = vinculo(q, 15);
            c.iCodVale = vinculo(q, 16);
            c.iCodPgtFor = vinculo(q, 17);
            c.iCodNF = vinculo(q, 18);
            c.iCodChq = vinculo(q, 19);
            c.sHistorico = texto(q, 20);
        }
        contas << c;
    }
}

} // namespace

// ---- birthdays ----

TLembretes::TConfigAniver TLembretes::LeConfig()
{
    TConfigAniver c;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_COD_CFG, CM_CLI_INA, CM_FUN_CIO, CM_FUN_DEM, "
                                                            "CM_AVI_INI FROM TAB_CFG_LMB_ANI ORDER BY CM_COD_CFG"));
    if (q.next()) {
        c.iCodCfg = q.value(0).toInt();
        c.sCliIna = texto(q, 1);
        c.sFuncio = texto(q, 2);
        c.sFunDem = texto(q, 3);
        c.sAviIni = texto(q, 4);
    }
    return c;
}

void TLembretes::GravaConfig(TConfigAniver& cfg)
{
    // A row that is gone (another station, a repair) is no saved choice: it is made again below.
    if (cfg.iCodCfg >= 0
        && Sql::Consulta(m_p.DBAUTO(),
                         QStringLiteral("UPDATE TAB_CFG_LMB_ANI SET CM_CLI_INA = ?, CM_FUN_CIO = ?, CM_FUN_DEM = ?, CM_AVI_INI = ? "
                                        "WHERE CM_COD_CFG = ?"),
                         {cfg.sCliIna, cfg.sFuncio, cfg.sFunDem, cfg.sAviIni, cfg.iCodCfg})
                   .numRowsAffected()
               == 1)
        return;
    // A database that lost its row gets it back with the user's choices.
    QString erro;
    const int chave = m_p.InsereIncrementa(
        QStringLiteral("TAB_CFG_LMB_ANI"), QStringLiteral("CM_COD_CFG"),
        QStringLiteral("INSERT INTO TAB_CFG_LMB_ANI (CM_COD_CFG, CM_CLI_INA, CM_FUN_CIO, CM_FUN_DEM, CM_AVI_INI) "
                       "VALUES (:CHAVE, :CLI_INA, :FUN_CIO, :FUN_DEM, :AVI_INI)"),
        {{QStringLiteral("CLI_INA"), cfg.sCliIna},
         {QStringLiteral("FUN_CIO"), cfg.sFuncio},
         {QStringLiteral("FUN_DEM"), cfg.sFunDem},
         {QStringLiteral("AVI_INI"), cfg.sAviIni}},
        &erro);
    if (chave < 0)
        throw TErroBanco(erro);
    TUnitOfWork::ChaveNova(m_p.DBAUTO(), cfg.iCodCfg, chave);
}

QList<TLembretes::TAniversariante> TLembretes::Aniversariantes(const TConfigAniver& cfg, int iMes, bool bSoHoje,
                                                               const QDate& hoje)
{
    QList<TAniversariante> r;
    const auto periodo = [&](const QString& coluna, QVariantList& valores) {
        valores << (bSoHoje ? hoje.month() : iMes);
        QString w = QStringLiteral("EXTRACT(MONTH FROM %1) = ?").arg(coluna);
        if (bSoHoje) {
            w += QStringLiteral(" AND EXTRACT(DAY FROM %1) = ?").arg(coluna);
            valores << hoje.day();
        }
        return w;
    };
    QVariantList v;
    QString sql = QStringLiteral("SELECT CM_COD_CLI, CM_RAZ_SOC, CM_DAT_NAS, CM_PES_SOA, CM_TEL1_CLI, CM_TC1_CLI, CM_MAIL_CLI "
                                 "FROM TAB_CAD_CLI WHERE ") +
                  periodo(QStringLiteral("CM_DAT_NAS"), v);
    if (cfg.sCliIna == QStringLiteral("N")) {
        sql += QStringLiteral(" AND CM_ATI_VO = ?");
        v << QStringLiteral("True");
    }
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
    while (q.next()) {
        TAniversariante a;
        a.iCod = q.value(0).toInt();
        a.sNome = texto(q, 1);
        a.datNas = q.value(2).toDate();
        a.iDia = a.datNas.day();
        a.iMes = a.datNas.month();
        a.sPessoa = texto(q, 3) == QStringLiteral("J") ? QStringLiteral("JURIDICA") : QStringLiteral("FISICA");
        a.sTel1 = texto(q, 4);
        a.sCel1 = texto(q, 5);
        a.sEmail = texto(q, 6);
        a.sTipo = QStringLiteral("CLIENTE");
        r << a;
    }
    if (cfg.sFuncio != QStringLiteral("S"))
        return r;
    QVariantList vf;
    QString sqlf = QStringLiteral("SELECT CM_COD_FUN, CM_NOM_FUN, CM_NAS_FUN, CM_TEL_FUN, CM_CEL_FUN, CM_MAIL_FUN FROM TAB_CAD_FUN "
                                  "WHERE ") +
                   periodo(QStringLiteral("CM_NAS_FUN"), vf);
    if (cfg.sFunDem == QStringLiteral("N")) {
        sqlf += QStringLiteral(" AND CM_STA_TUS = ?");
        vf << QStringLiteral("ATV");
    }
    QSqlQuery f = Sql::Consulta(m_p.DBAUTO(), sqlf, vf);
    while (f.next()) {
        TAniversariante a;
        a.iCod = f.value(0).toInt();
        a.sNome = texto(f, 1);
        a.datNas = f.value(2).toDate();
        a.iDia = a.datNas.day();
        a.iMes = a.datNas.month();
        a.sPessoa = QStringLiteral("FISICA");
        a.sTel1 = texto(f, 3);
        a.sCel1 = texto(f, 4);
        a.sEmail = texto(f, 5);
        a.sTipo = QStringLiteral("FUNCIONARIO");
        r << a;
    }
    return r;
}

// ---- portfolio payment day ----

QList<TLembretes::TCarteira> TLembretes::Carteiras(const QDate& hoje)
{
    const QString carteira = Codigo(TStatusDocumento::Carteira);
    const QString dia = QStringLiteral("%1").arg(hoje.day(), 2, 10, QLatin1Char('0'));
    // An insured order is owed by its customer for the deductible alone, as the portfolio control counts it.
    QSqlQuery q = Sql::Consulta(
        m_p.DBAUTO(),
        QStringLiteral("SELECT C.CM_COD_CLI, C.CM_RAZ_SOC, C.CM_FAN_TAS, C.CM_TEL1_CLI, C.CM_TEL2_CLI, C.CM_DIA_FCH, "
                       "(SELECT COALESCE(SUM(V.CM_VAL_TOT), 0) FROM TAB_VND_BAL V WHERE V.CM_COD_CLI = C.CM_COD_CLI AND V.CM_STA_TUS = ?), "
                       "(SELECT COALESCE(SUM(") + SqlValorCarteiraOs(QStringLiteral("O.")) + QStringLiteral("), 0) FROM TAB_CAD_OS O "
                       "WHERE O.CM_COD_CLI = C.CM_COD_CLI AND O.CM_STA_TUS = ?) "
                       "FROM TAB_CAD_CLI C WHERE C.CM_COD_CLI > 1 AND POSITION(? IN C.CM_DIA_FCH) > 0 "
                       "AND (EXISTS (SELECT 1 FROM TAB_VND_BAL V WHERE V.CM_COD_CLI = C.CM_COD_CLI AND V.CM_STA_TUS = ?) "
                       "OR EXISTS (SELECT 1 FROM TAB_CAD_OS O WHERE O.CM_COD_CLI = C.CM_COD_CLI AND O.CM_STA_TUS = ?)) "
                       "ORDER BY C.CM_COD_CLI"),
        {carteira, carteira, dia, carteira, carteira});
    QList<TCarteira> r;
    while (q.next()) {
        TCarteira c;
        c.iCodCli = q.value(0).toInt();
        c.sRazao = texto(q, 1);
        c.sFantasia = texto(q, 2);
        c.sTel1 = texto(q, 3);
        c.sTel2 = texto(q, 4);
        c.sDiaPagto = texto(q, 5);
        c.saldo = TCentavos::DeColuna(q.value(6)) + TCentavos::DeColuna(q.value(7));
        r << c;
    }
    return r;
}

// ---- money going out and coming in ----

void TLembretes::somaTotais(TListaContas& lista, const QString& sql, const QVariantList& valores, const QDate& hoje)
{
    QVariantList v = {hoje, hoje};
    v << valores;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
    if (q.next()) {
        lista.noPrazo += TCentavos::DeColuna(q.value(0));
        lista.vencidas += TCentavos::DeColuna(q.value(1));
    }
}

TLembretes::TListaContas TLembretes::Saidas(const QDate& hoje, bool bSoHoje)
{
    TListaContas l;
    const QString aberto = Codigo(TStatusConta::EmAberto);
    const QString filtro = filtroLembretes(bSoHoje);
    leContas(m_p, selectContas(false, kTiposSaidaLembretes, filtro), {aberto, hoje}, false, l.contas);
    leContas(m_p, selectContas(true, kTiposSaidaLembretes, filtro), {hoje}, true, l.contas);

    const QString somas = QStringLiteral("SELECT COALESCE(SUM(CASE WHEN %1 >= CAST(? AS DATE) THEN CM_VALOR ELSE 0 END), 0), "
                                         "COALESCE(SUM(CASE WHEN %1 < CAST(? AS DATE) THEN CM_VALOR ELSE 0 END), 0) ");
    const QString venc = QStringLiteral("CM_DAT_VENC"), prox = QStringLiteral("CM_PROX_VENC");
    somaTotais(l,
               somas.arg(venc) + QStringLiteral("FROM TAB_CONTAS WHERE CM_COD_TIP_CTA IN ") + kTiposSaidaLembretes +
                   QStringLiteral(" AND CM_STA_TUS = ? ") + filtro.arg(venc),
               {aberto, hoje}, hoje);
    somaTotais(l, somas.arg(prox) + QStringLiteral("FROM TAB_RECORRENCIA WHERE CM_COD_TIP_CTA IN ") + kTiposSaidaLembretes +
                      QStringLiteral(" ") + filtro.arg(prox),
               {hoje}, hoje);
    return l;
}

TLembretes::TListaContas TLembretes::Entradas(const QDate& hoje, bool bSoHoje)
{
    TListaContas l;
    const QString aberto = Codigo(TStatusConta::EmAberto);
    const QString filtro = filtroLembretes(bSoHoje);
    leContas(m_p, selectContas(false, kTiposEntradaLembretes, filtro), {aberto, hoje}, false, l.contas);
    leContas(m_p, selectContas(true, kTiposEntradaLembretes, filtro), {hoje}, true, l.contas);

    // The customers' receivables not yet settled, vouchers and cash apart.
    QHash<int, QString> meios;
    {
        QSqlQuery m = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_MEIO_PGT, CM_MEIO_PGT FROM TAB_MEIO_PGT"));
        while (m.next())
            meios.insert(m.value(0).toInt(), texto(m, 1));
    }
    const QString vale = Codigo(TFormaPagamento::Vale), dinheiro = Codigo(TFormaPagamento::Dinheiro);
    const QString naoBaixado = QStringLiteral("(P.CM_BAX_PGT IS NULL OR TRIM(P.CM_BAX_PGT) = '' OR P.CM_BAX_PGT = 'N') "
                                              "AND P.CM_TIP_PGT NOT IN (?, ?) ");
    // A receivable's reminder date is its own: without one it shows only on its day.
    const QString filtroPgt = bSoHoje ? QStringLiteral("AND P.CM_BOM_PAR = ?") : QStringLiteral("AND P.CM_DAT_LMB <= ?");
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT P.CM_BOM_PAR, P.CM_DAT_LMB, P.CM_PAR_CEL, CLI.CM_RAZ_SOC, P.CM_VAL_PGT, "
                                               "(SELECT FIRST 1 N.NUMEROS FROM NUMEROS_OS_VENDA(P.CM_COD_FATURA) N), P.CM_COD_PGT, "
                                               "P.CM_OBS, P.CM_TIP_PGT, P.CM_TIP_CARD FROM TAB_PGT_VND P "
                                               "LEFT JOIN TAB_CAD_CLI CLI ON CLI.CM_COD_CLI = P.CM_COD_CLI WHERE ") +
                                    naoBaixado + filtroPgt + QStringLiteral(" ORDER BY P.CM_BOM_PAR, P.CM_COD_PGT"),
                                {vale, dinheiro, hoje});
    while (q.next()) {
        TConta c;
        c.vencimento = q.value(0).toDate();
        c.lembrete = q.value(1).toDate();
        c.iCodTipo = 1;
        c.sTipoCta = QStringLiteral("RECEBIMENTOS");
        c.sCategoria = QStringLiteral("CLIENTES");
        const QString parcela = texto(q, 2);
        c.sDescricao = parcela == QStringLiteral("1/1") ? QStringLiteral("FATURA")
                                                        : QStringLiteral("FATURA(") + parcela + QStringLiteral(")");
        c.sTipoOrigDest = QStringLiteral("CLIENTE");
        c.sOrigDest = texto(q, 3);
        c.sStatus = aberto;
        c.valor = TCentavos::DeColuna(q.value(4));
        c.sNumDoc = texto(q, 5);
        c.iCodPgt = q.value(6).toInt();
        c.sHistorico = texto(q, 7);
        bool ok = false;
        const TFormaPagamento forma = StrToFormaPagamento(ok, q.value(8).toString());
        int meio = -1;
        if (ok) {
            switch (forma) {
            case TFormaPagamento::Dinheiro: meio = 1; break;
            case TFormaPagamento::Cheque: meio = 2; break;
            case TFormaPagamento::Boleto: meio = 3; break;
            case TFormaPagamento::Cartao: meio = texto(q, 9) == s("DÉBITO") ? 5 : 4; break;
            case TFormaPagamento::Deposito: meio = 9; break;
            default: break;
            }
        }
        c.sMeioPgt = meios.value(meio);
        l.contas << c;
    }

    const QString somas = QStringLiteral("SELECT COALESCE(SUM(CASE WHEN %1 >= CAST(? AS DATE) THEN %2 ELSE 0 END), 0), "
                                         "COALESCE(SUM(CASE WHEN %1 < CAST(? AS DATE) THEN %2 ELSE 0 END), 0) ");
    const QString venc = QStringLiteral("CM_DAT_VENC"), prox = QStringLiteral("CM_PROX_VENC");
    const QString valor = QStringLiteral("COALESCE(CM_VALOR, 0)");
    somaTotais(l,
               somas.arg(venc, valor) + QStringLiteral("FROM TAB_CONTAS WHERE CM_COD_TIP_CTA IN ") + kTiposEntradaLembretes +
                   QStringLiteral(" AND CM_STA_TUS = ? AND (CM_COD_PGT IS NULL OR CM_COD_PGT = -1) ") + filtro.arg(venc),
               {aberto, hoje}, hoje);
    somaTotais(l, somas.arg(prox, valor) + QStringLiteral("FROM TAB_RECORRENCIA WHERE CM_COD_TIP_CTA IN ") + kTiposEntradaLembretes +
                      QStringLiteral(" ") + filtro.arg(prox),
               {hoje}, hoje);
    // A card counts what the operator pays, its CM_VAL_CARD.
    somaTotais(l,
               somas.arg(QStringLiteral("VENC"), QStringLiteral("VALOR")) +
                   QStringLiteral("FROM (SELECT P.CM_BOM_PAR AS VENC, "
                                  "COALESCE(CASE WHEN P.CM_TIP_PGT = ? THEN P.CM_VAL_CARD ELSE P.CM_VAL_PGT END, 0) AS VALOR "
                                  "FROM TAB_PGT_VND P WHERE ") +
                   naoBaixado + filtroPgt + QStringLiteral(")"),
               {Codigo(TFormaPagamento::Cartao), vale, dinheiro, hoje}, hoje);
    return l;
}

// ---- the start-up panels ----

bool TLembretes::TemAniversarianteHoje(const QDate& hoje)
{
    return !Aniversariantes(LeConfig(), hoje.month(), true, hoje).isEmpty();
}

bool TLembretes::TemSaidaHoje(const QDate& hoje)
{
    return Sql::Primeiro(m_p.DBAUTO(),
                         QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE "
                                        "EXISTS (SELECT 1 FROM TAB_CONTAS WHERE CM_COD_TIP_CTA IN ") +
                             kTiposSaidaLembretes +
                             QStringLiteral(" AND CM_STA_TUS = ? AND CM_DAT_VENC = ?) "
                                            "OR EXISTS (SELECT 1 FROM TAB_RECORRENCIA WHERE CM_COD_TIP_CTA IN ") +
                             kTiposSaidaLembretes + QStringLiteral(" AND CM_PROX_VENC = ?)"),
                         {Codigo(TStatusConta::EmAberto), hoje, hoje})
               .toInt() > 0;
}

bool TLembretes::TemEntradaHoje(const QDate& hoje)
{
    return Sql::Primeiro(m_p.DBAUTO(),
                         QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE "
                                        "EXISTS (SELECT 1 FROM TAB_CONTAS WHERE CM_COD_TIP_CTA IN ") +
                             kTiposEntradaLembretes +
                             QStringLiteral(" AND CM_STA_TUS = ? AND (CM_COD_PGT IS NULL OR CM_COD_PGT = -1) AND CM_DAT_VENC = ?) "
                                            "OR EXISTS (SELECT 1 FROM TAB_RECORRENCIA WHERE CM_COD_TIP_CTA IN ") +
                             kTiposEntradaLembretes +
                             QStringLiteral(" AND CM_PROX_VENC = ?) "
                                            "OR EXISTS (SELECT 1 FROM TAB_PGT_VND P WHERE (P.CM_BAX_PGT IS NULL OR "
                                            "TRIM(P.CM_BAX_PGT) = '' OR P.CM_BAX_PGT = 'N') AND P.CM_TIP_PGT NOT IN (?, ?) "
                                            "AND P.CM_BOM_PAR = ?)"),
                         {Codigo(TStatusConta::EmAberto), hoje, hoje, Codigo(TFormaPagamento::Vale),
                          Codigo(TFormaPagamento::Dinheiro), hoje})
               .toInt() > 0;
}

bool TLembretes::TemCarteiraHoje(const QDate& hoje)
{
    return !Carteiras(hoje).isEmpty();
}
