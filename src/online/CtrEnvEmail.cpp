/*
 * Reads the log of sent e-mails and turns the screen's filter entries into a query. Filtra gathers
 * SQL conditions and their values side by side, runs them over TAB_ENV_MAIL and turns each stored
 * kind into its label through Tipo. DevolveTipoEmail goes the other way, from a filter label to
 * the stored kind, and both directions search the one table in tiposCtrEnvEmail. Anexos is asked
 * separately with the code of one listed e-mail, so the list itself never loads attachment paths.
 * The period and kind helpers are static and need no database.
 */
#include "online/CtrEnvEmail.h"

#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

#include <QPair>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The list's "Tipo" of each logged kind text. The NFS-e control windows log "tpNFSe" and the send
// window "tpNFSE"; both read as NFS-e, so kinds are compared without regard to letter case.
const QList<QPair<const char*, const char*>>& tiposCtrEnvEmail()
{
    // Labels must stay unique here, because DevolveTipoEmail also searches by label and stops at
    // the first match.
    static const QList<QPair<const char*, const char*>> t = {
        {"tpOS", "ORDEM DE SERVIÇO"},
        {"tpSvOrc", "ORÇAMENTO DE SERVIÇO"},
        {"tpSvOrcAvu", "ORÇ DE SERVIÇO AVULSO"},
        {"tpVnd", "VENDA BALCÃO"},
        {"tpOrc", "ORÇ DE VENDA"},
        {"tpGeral", "GERAL"},
        {"tpGeralInterno", "GERAL - INTERNO"},
        {"tpPedidoProd", "PEDIDO DE PRODUTOS"},
        {"tpCtrVndCli", "COMPRAS DO CLIENTE"},
        {"tpRelatOS", "RELAT. DE ORDENS DE SERVIÇO"},
        {"tpHistVec", "HISTÓRICO DO VEÍCULO"},
        {"tpCtrPgtFun", "RELAT. PAGTOS PROFISSIONAL"},
        {"tpExtratoCart", "EXTRATO DA CARTEIRA"},
        {"tpPedidoOrc", "PEDIDO PARA ORÇAMENTO"},
        {"tpCadEmpresa", "CADASTRO DA EMPRESA"},
        {"tpBoleto", "BOLETO"},
        {"tpCadCli", "FICHA DO CLIENTE"},
        {"tpRelatCli", "RELAT. DE CLIENTES"},
        {"tpNFE", "NF-E"},
        {"tpReciboOS", "RECIBO DA OS"},
        {"tpPagtosCli", "PAGTOS DO CLIENTE"},
        {"tpNFSe", "NFS-e"},
        {"tpRevisao", "AVISO DE REVISÃO"},
        {"tpCCe", "CARTA DE CORREÇÃO"},
        {"tpSAT", "CUPOM FISCAL SAT CF-E"},
    };
    return t;
}

// A NULL column becomes an empty text, so the rows handed out do not tell NULL from empty.
QString textoCtrEnvEmail(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

TCtrEnvEmail::TCtrEnvEmail(TDMPrincipal& principal) : m_p(principal) {}

QString TCtrEnvEmail::Tipo(const QString& sTipEnv)
{
    // The first match wins. A logged "tpNFSE" matches the entry "tpNFSe" and reads "NFS-e".
    for (const auto& [tipo, texto] : tiposCtrEnvEmail())
        if (sTipEnv.compare(QLatin1String(tipo), Qt::CaseInsensitive) == 0)
            return s(texto);
    return {};
}

QStringList TCtrEnvEmail::CarregaTiposEmail()
{
    return {s("Todos"),
            s("AVISO DE REVISÃO"),
            s("BOLETO"),
            s("CADASTRO DA EMPRESA"),
            s("CARTA DE CORREÇÃO"),
            s("COMPRAS DO CLIENTE"),
            s("CUPOM FISCAL SAT CF-E"),
            s("EXTRATO DA CARTEIRA"),
            s("FICHA DO CLIENTE"),
            s("GERAL - INTERNO"),
            s("GERAL"),
            s("HISTÓRICO DO VEÍCULO"),
            s("NF-E"),
            s("NFS-e"),
            s("ORÇ DE SERVIÇO NÃO CLIENTE"),
            s("ORÇ DE VENDA"),
            s("ORÇAMENTO DE SERVIÇO"),
            s("ORDEM DE SERVIÇO"),
            s("PAGTOS DO CLIENTE"),
            s("PEDIDO DE PRODUTOS"),
            s("PEDIDO PARA ORÇAMENTO"),
            s("RECIBO DA OS"),
            s("RELAT. DE CLIENTES"),
            s("RELAT. DE ORDENS DE SERVIÇO"),
            s("RELAT. PAGTOS PROFISSIONAL"),
            s("VENDA BALCÃO")};
}

QString TCtrEnvEmail::DevolveTipoEmail(const QString& sEntrada)
{
    // The filter words this kind differently from the list, which shows "ORÇ DE SERVIÇO AVULSO",
    // so a search by label would miss it.
    if (sEntrada == s("ORÇ DE SERVIÇO NÃO CLIENTE"))
        return QStringLiteral("tpSvOrcAvu");
    // Labels are compared exactly, letter case included, unlike the kinds in Tipo.
    for (const auto& [tipo, texto] : tiposCtrEnvEmail())
        if (sEntrada == s(texto))
            return QLatin1String(tipo);
    return {};
}

void TCtrEnvEmail::PeriodoDoMes(int iAno, int iMes, QDate& ini, QDate& fim)
{
    ini = QDate(iAno, iMes, 1);
    // Going one month ahead and one day back gives the right length for each month: for February
    // 2024, 1 February becomes 1 March, then 29 February. December passes through 1 January of the
    // next year and returns to the 31st.
    fim = ini.addMonths(1).addDays(-1);
}

QString TCtrEnvEmail::ConfereDe(const QDate& de, const QDate& ate)
{
    // Equal dates are accepted, which allows a period of a single day.
    return de > ate ? s("A data \"DE\" não pode ser maior que a data \"ATÉ\".") : QString();
}

QString TCtrEnvEmail::ConfereAte(const QDate& de, const QDate& ate)
{
    return ate < de ? s("A data de ATÉ não pode ser maior que a data \"DE\".") : QString();
}

QList<TCtrEnvEmail::TEnvio> TCtrEnvEmail::Filtra(const TFiltro& filtro) const
{
    // Every value is bound; what the user types only ever reaches a LIKE pattern.
    QStringList condicoes;
    // Placeholders are positional, so each condition must add its value here in the same step; a
    // different order would bind values to the wrong columns.
    QVariantList valores;
    const bool bTodosTipos = filtro.sTipo.isEmpty() || filtro.sTipo == s("Todos");
    if (!bTodosTipos) {
        // Both sides are raised to upper case so that one filter entry finds rows logged as
        // "tpNFSe" and as "tpNFSE".
        condicoes << QStringLiteral("UPPER(CM_TIP_ENV) = UPPER(CAST(? AS VARCHAR(50)))");
        valores << DevolveTipoEmail(filtro.sTipo);
    }
    if (!filtro.sUsuario.isEmpty() && filtro.sUsuario != QStringLiteral("TODOS")) {
        condicoes << QStringLiteral("CM_USER_ENV = CAST(? AS VARCHAR(100))");
        valores << filtro.sUsuario;
    }
    const QList<QPair<const char*, QString>> textos = {
        {"CM_ASU_NTO", filtro.sAssunto}, {"CM_PARA_MAIL", filtro.sDestino}, {"CM_MAIL_ENV", filtro.sEnvio}};
    // The column names put into the SQL come from this fixed list, not from the screen. A box
    // holding only spaces adds no condition.
    for (const auto& [campo, texto] : textos)
        if (!texto.trimmed().isEmpty()) {
            condicoes << QStringLiteral("LOWER(%1) LIKE CAST(? AS VARCHAR(260))").arg(QLatin1String(campo));
            // Only the end is open, so this matches beginnings: "Nota" becomes "nota%" and finds
            // "NOTA FISCAL" but not "Sua nota". The text is not trimmed, so a leading space
            // counts.
            valores << texto.toLower() + QLatin1Char('%');
        }
    // The period is the one condition added every time, so the WHERE clause is never left empty.
    // BETWEEN includes both end dates.
    condicoes << QStringLiteral("CM_DATA BETWEEN ? AND ?");
    valores << filtro.dataIni << filtro.dataFim;

    // The loop below reads the columns by position, 0 to 10, so a change to this SELECT list must
    // be matched there.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_ENV_MAIL, CM_DATA, CM_HORA, CM_TIP_ENV, CM_ASU_NTO, CM_PARA_MAIL, "
                                               "CM_CC, CM_CCO, CM_MSG, CM_USER_ENV, CM_MAIL_ENV FROM TAB_ENV_MAIL WHERE ")
                                    + condicoes.join(QStringLiteral(" AND ")),
                                valores);
    QList<TEnvio> lista;
    while (q.next()) {
        TEnvio e;
        e.iCodigo = q.value(0).toInt();
        e.data = q.value(1).toDate();
        e.hora = q.value(2).toTime();
        e.sTipo = Tipo(textoCtrEnvEmail(q.value(3)));
        e.sAssunto = textoCtrEnvEmail(q.value(4));
        e.sPara = textoCtrEnvEmail(q.value(5));
        e.sCc = textoCtrEnvEmail(q.value(6));
        e.sCco = textoCtrEnvEmail(q.value(7));
        e.sMsg = textoCtrEnvEmail(q.value(8));
        e.sUsuario = textoCtrEnvEmail(q.value(9));
        e.sMailEnvio = textoCtrEnvEmail(q.value(10));
        lista << e;
    }
    return lista;
}

QStringList TCtrEnvEmail::Anexos(int iCodEnvio) const
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_CMH_ANE_XO FROM TAB_ANE_XOS_ENV WHERE CM_COD_ENV_MAIL = ? "
                                               "ORDER BY CM_COD_ANE_XOS"),
                                {iCodEnvio});
    QStringList anexos;
    while (q.next())
        anexos << textoCtrEnvEmail(q.value(0));
    return anexos;
}

QStringList TCtrEnvEmail::CarregaUsuariosDoEnvio() const
{
    // Both names are offered even when the log is empty. The query leaves "SISTEMA" out so that it
    // does not appear twice.
    QStringList usuarios = {QStringLiteral("TODOS"), QStringLiteral("SISTEMA")};
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT DISTINCT CM_USER_ENV FROM TAB_ENV_MAIL "
                                                             "WHERE CM_USER_ENV <> 'SISTEMA' ORDER BY CM_USER_ENV"));
    while (q.next()) {
        const QString u = textoCtrEnvEmail(q.value(0));
        // Rows with a blank user would give an entry that cannot be told apart in the filter, so
        // they are skipped.
        if (!u.trimmed().isEmpty())
            usuarios << u;
    }
    return usuarios;
}
