/*
 * Reads and changes the commission rows of the order held by m_os. The reads query the database on
 * each call and keep nothing, so a list held by a caller is out of date after a change and has to
 * be read again. Changes started by the user pass Guarda first, then the checks on the row and the
 * right, and a TErroBanco from the write becomes a message and a false result. Adding is split in
 * two: the instance methods check and open the window with a base value, while the static
 * Candidatos and Adiciona work from a TPedido alone. PorTipo and Total are built on Gerais, so a
 * change to its filter moves them too.
 */
#include "orders/ComissoesOs.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "orders/Os.h"
#include "services/DesOs.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>

#include <algorithm>
#include <map>

namespace {

// Ties the code stored in CM_TIPO to the text shown for it and to the rate code searched in
// CM_TIP_COM.
struct TTipoCms {
    const char* tipo;
    const char* texto;
    const char* taxa;
};
// "TPR", for example, shows as "Total produtos" and takes its rate from "PC". The accented texts
// go through s(), while the codes are plain ASCII and can be compared as Latin-1. A new general
// kind also has to enter the IN list in Gerais, or its rows stay out of the list and the totals.
const TTipoCms kTiposCms[] = {
    {"PROD", "Produtos Vendidos", "PV"}, {"SERV", "Seus serviços", "SV"}, {"GER", "Gerente OS", "GE"},
    {"TOS", "Total OS", "OS"},           {"TPR", "Total produtos", "PC"}, {"TSV", "Total serviços", "TS"},
    {"TVD", "Total Venda", "VD"},
};

// Keeps NULL apart from zero: a NULL column gives a null QVariant, while 0 gives a valid 0.0.
// Callers depend on it, since a null net value makes AdicionaNaLinha work out the base and a zero
// one does not.
QVariant nuloCms(const QVariant& v)
{
    return v.isNull() ? QVariant() : QVariant(v.toDouble());
}

// Reads by position, so the indexes 0 to 9 must follow the column order of kSelectCms; a column
// inserted in the middle there shifts the fields here without an error.
TComissoesOs::TComissao leComissao(const QSqlQuery& q)
{
    TComissoesOs::TComissao c;
    c.iCodCms = q.value(0).toInt();
    c.iCodFun = q.value(1).toInt();
    c.sApelido = q.value(2).toString().trimmed();
    c.sTipo = q.value(3).toString().trimmed();
    c.vPerc = nuloCms(q.value(4));
    c.vVal = nuloCms(q.value(5));
    c.dSobre = TCentavos::DeColuna(q.value(6));
    c.dTot = TCentavos::DeColuna(q.value(7));
    c.sGrade = q.value(8).toString().trimmed();
    c.iCodPk = q.value(9).toInt();
    return c;
}

// The LEFT JOIN keeps a commission whose employee code has no match; its nickname then reads as an
// empty text. The trailing space lets callers append their WHERE directly.
const QString kSelectCms = QStringLiteral(
    "SELECT C.CM_COD_CMS, C.CM_COD_FUN, F.CM_APL_FUN, C.CM_TIPO, C.CM_PER_CMS, C.CM_VAL_CMS, C.CM_SOBRE_VALOR, "
    "C.CM_TOT_CMS, C.CM_LINHA_GRADE, C.CM_COD_PK FROM TAB_COMISSOES C LEFT JOIN TAB_CAD_FUN F ON F.CM_COD_FUN = C.CM_COD_FUN ");

} // namespace

TComissoesOs::TComissoesOs(TDMPrincipal& principal, TOs& os) : m_p(principal), m_os(os) {}

// An unknown kind comes back as its own code, so it still shows and sorts. The result is more than
// a label: Gerais sorts by it and PorTipo groups by it, so two kinds given the same text would be
// added together there.
QString TComissoesOs::TextoTipo(const QString& sTipo)
{
    for (const TTipoCms& t : kTiposCms)
        if (sTipo == QLatin1String(t.tipo))
            return s(t.texto);
    return sTipo;
}

// Used by Adiciona to find the employee's rate: a "SERV" row is looked up as "SV".
QString TComissoesOs::CodigoTaxa(const QString& sTipo)
{
    for (const TTipoCms& t : kTiposCms)
        if (sTipo == QLatin1String(t.tipo))
            return QString::fromLatin1(t.taxa);
    return {};
}

// The hook, when set, replaces the default wholly: it gets only the class name and the properties,
// not m_p or pai.
int TComissoesOs::abre(const QString& sClasse, const Janelas::Propriedades& props)
{
    if (AbreJanela)
        return AbreJanela(sClasse, props);
    return Janelas::AbreModalEsmaecido(sClasse, m_p, pai, props);
}

// The document's tag in the audit lines: a walk-in budget's is its own.
QString TComissoesOs::marcaLog() const
{
    return m_os.EhAvulso() ? QStringLiteral("ORC_SV_NAOCLI:") : QStringLiteral("OS:");
}

// The number people know the order by, used in the log lines. The queries use Codigo(), the key,
// and the two must not be swapped.
QString TComissoesOs::numero() const
{
    return m_os.Texto(QStringLiteral("CM_NUM_OS")).trimmed();
}

// Products come first, then services, each by ascending key. Both appends fill TLinha by position,
// so reordering its fields in the header means reordering the values here.
QList<TComissoesOs::TLinha> TComissoesOs::Linhas() const
{
    QList<TLinha> r;
    if (!m_os.TemOS())
        return r;
    const int cod = m_os.Codigo();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_POS, CM_QTD_POS, CM_COD_PEC, CM_UNI_PEC, CM_DES_PEC, CM_VAL_UNI, "
                                               "CM_VAL_TOT, CM_VAL_LIQ FROM TAB_PEC_OS WHERE CM_COD_OS = ? ORDER BY CM_COD_POS"),
                                {cod});
    while (q.next())
        r.append({QStringLiteral("PROD"), q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toString().trimmed(),
                  q.value(3).toString().trimmed(), q.value(4).toString().trimmed(), TCentavos::DeColuna(q.value(5)),
                  TCentavos::DeColuna(q.value(6)), nuloCms(q.value(7)), 0});
    // Only services with CM_TER_CRO = 'N' count. An order whose services all carry something else,
    // and which has no products, gives an empty list, and podeAdicionar then refuses. There is no
    // unit column here, hence the constant "SV", and a NULL percent reads as 0.
    QSqlQuery sv = Sql::Consulta(m_p.DBAUTO(),
                                 QStringLiteral("SELECT CM_COD_SOS, CM_QTD_SV, CM_COD_SVS, CM_DES_SOS, CM_VAL_SVS, CM_VAL_TOT, "
                                                "CM_VAL_LIQ, CM_PER_CMS FROM TAB_SVC_OS WHERE CM_COD_OS = ? AND CM_TER_CRO = 'N' "
                                                "ORDER BY CM_COD_SOS"),
                                 {cod});
    while (sv.next())
        r.append({QStringLiteral("SERV"), sv.value(0).toInt(), sv.value(1).toDouble(), sv.value(2).toString().trimmed(),
                  QStringLiteral("SV"), sv.value(3).toString().trimmed(), TCentavos::DeColuna(sv.value(4)), TCentavos::DeColuna(sv.value(5)),
                  nuloCms(sv.value(6)), sv.value(7).toDouble()});
    return r;
}

// The kind is part of the key: iCodPk comes from TAB_PEC_OS for products and from TAB_SVC_OS for
// services, so the same number may stand for a line in each.
QList<TComissoesOs::TComissao> TComissoesOs::DaLinha(const QString& sTipo, int iCodPk) const
{
    QList<TComissao> r;
    if (!m_os.TemOS())
        return r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                kSelectCms + QStringLiteral("WHERE C.CM_COD_OS = ? AND C.CM_COD_VND = -1 AND C.CM_TIPO = ? "
                                                            "AND C.CM_COD_PK = ? ORDER BY F.CM_APL_FUN, C.CM_COD_CMS"),
                                {m_os.Codigo(), sTipo, iCodPk});
    while (q.next())
        r.append(leComissao(q));
    return r;
}

// Adds dTot, which percent rows and fixed value rows both fill, so a line with a mix of the two
// needs no special case. Each call runs DaLinha's query again.
TCentavos TComissoesOs::TotalDaLinha(const QString& sTipo, int iCodPk) const
{
    TCentavos total;
    for (const TComissao& c : DaLinha(sTipo, iCodPk))
        total += c.dTot;
    return total;
}

// Merges two queries: the stored general rows as they are, and the line rows folded into
// summaries. No line row is listed singly, so adding up the result counts each commission once.
QList<TComissoesOs::TComissao> TComissoesOs::Gerais(bool bApelidoPrimeiro) const
{
    QList<TComissao> r;
    if (!m_os.TemOS())
        return r;
    const int cod = m_os.Codigo();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                kSelectCms + QStringLiteral("WHERE C.CM_COD_OS = ? AND C.CM_COD_VND = -1 AND "
                                                            "C.CM_TIPO IN ('TOS', 'TVD', 'TPR', 'TSV', 'GER')"),
                                {cod});
    while (q.next())
        r.append(leComissao(q));
    // One summary row per professional and line kind, in cents so the sums are exact.
    QSqlQuery s2 = Sql::Consulta(
        m_p.DBAUTO(),
        QStringLiteral("SELECT C.CM_COD_FUN, MAX(F.CM_APL_FUN), C.CM_TIPO, SUM(C.CM_VAL_CMS), SUM(C.CM_SOBRE_VALOR), "
                       "SUM(C.CM_TOT_CMS) FROM TAB_COMISSOES C LEFT JOIN TAB_CAD_FUN F ON F.CM_COD_FUN = C.CM_COD_FUN "
                       "WHERE C.CM_COD_OS = ? AND C.CM_COD_VND = -1 AND C.CM_TIPO IN ('PROD', 'SERV') "
                       "GROUP BY C.CM_COD_FUN, C.CM_TIPO"),
        {cod});
    while (s2.next()) {
        TComissao c;
        // No stored row stands behind a summary, and -1 says so: RemoveGeral refuses it on this
        // value.
        c.iCodCms = -1;
        c.iCodFun = s2.value(0).toInt();
        c.sApelido = s2.value(1).toString().trimmed();
        c.sTipo = s2.value(2).toString().trimmed();
        // SUM skips NULLs, so this is null only when none of the grouped rows has a fixed value.
        // vPerc stays null on purpose, because percents taken on different bases do not add up to
        // anything useful.
        c.vVal = nuloCms(s2.value(3));
        c.dSobre = TCentavos::DeColuna(s2.value(4));
        c.dTot = TCentavos::DeColuna(s2.value(5));
        c.sGrade = QStringLiteral("S");
        // A summary covers many lines, so it carries the order's code in place of a line key.
        c.iCodPk = cod;
        r.append(c);
    }
    // Sorted here and not in SQL because the kind texts exist only in kTiposCms. The comparison is
    // by character code, capitals before small letters, so "Total OS" and "Total Venda" come
    // before "Total produtos".
    std::stable_sort(r.begin(), r.end(), [bApelidoPrimeiro](const TComissao& a, const TComissao& b) {
        const QString ta = TextoTipo(a.sTipo), tb = TextoTipo(b.sTipo);
        if (bApelidoPrimeiro)
            return a.sApelido != b.sApelido ? a.sApelido < b.sApelido : ta < tb;
        return ta != tb ? ta < tb : a.sApelido < b.sApelido;
    });
    return r;
}

// Covers every kind of row on the order, without the kind filter of Gerais. It groups by nickname
// and not by code, so employees with the same nickname share one entry, and rows without a
// nickname fall together under an empty one.
QList<QPair<QString, TCentavos>> TComissoesOs::PorProfissional() const
{
    QList<QPair<QString, TCentavos>> r;
    if (!m_os.TemOS())
        return r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT F.CM_APL_FUN, SUM(C.CM_TOT_CMS) FROM TAB_COMISSOES C "
                                               "LEFT JOIN TAB_CAD_FUN F ON F.CM_COD_FUN = C.CM_COD_FUN "
                                               "WHERE C.CM_COD_OS = ? AND C.CM_COD_VND = -1 GROUP BY F.CM_APL_FUN "
                                               "ORDER BY F.CM_APL_FUN"),
                                {m_os.Codigo()});
    while (q.next())
        r.append({q.value(0).toString().trimmed(), TCentavos::DeColuna(q.value(1))});
    return r;
}

// The map adds up the rows per kind text and also gives the order of the result, ascending by that
// text.
QList<QPair<QString, TCentavos>> TComissoesOs::PorTipo() const
{
    std::map<QString, TCentavos> porTipo;
    for (const TComissao& c : Gerais())
        porTipo[TextoTipo(c.sTipo)] += c.dTot;
    QList<QPair<QString, TCentavos>> r;
    for (const auto& [texto, total] : porTipo)
        r.append({texto, total});
    return r;
}

// Adds the same rows as PorTipo, so the grand total always agrees with the list by kind.
TCentavos TComissoesOs::Total() const
{
    TCentavos total;
    for (const TComissao& c : Gerais())
        total += c.dTot;
    return total;
}

// The first refusal shows no message here; it only names the order number field in sCampoFoco for
// the focus. The check for a blocked order runs only once the order exists and may be changed.
bool TComissoesOs::Guarda()
{
    if (!m_os.TemOS() || !m_os.PodeMudar()) {
        m_os.sCampoFoco = QStringLiteral("EdtNumOS");
        return false;
    }
    return SqlLinhasOs::EntraBloqueada(m_p, m_os);
}

// The right is tested last, so an order without lines gets the notice about the lines and the
// right is not consulted.
bool TComissoesOs::podeAdicionar()
{
    if (!Guarda())
        return false;
    if (Linhas().isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum produto ou serviço para ser definida a comissão."), QStringLiteral("Aviso"));
        return false;
    }
    return m_p.TemAutorizacao(214);
}

bool TComissoesOs::AdicionaNaLinha(const TLinha& linha)
{
    if (!podeAdicionar())
        return false;
    // Works on a copy, since the line may be read again below and the caller's one is const.
    TLinha l = linha;
    if (l.vLiq.isNull()) {
        // A line never worked out has no base yet: the net values of its kind first.
        TDesOs des(m_p, m_os.Codigo(), false);
        try {
            // The unit of work ends with this try block, before the window opens, so it is not
            // held while the user chooses a professional.
            TUnitOfWork u(m_p.DBAUTO());
            if (l.sTipo == QLatin1String("PROD"))
                des.RecalcLiqPc();
            else
                des.RecalcLiqSv();
            u.Confirma();
        } catch (const TErroBanco& e) {
            m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
            return false;
        }
        // The recalculation wrote to the database, not to l, so the line is fetched again by kind
        // and key. Should the net value still be null, the window gets a base of 0.
        for (const TLinha& x : Linhas())
            if (x.sTipo == l.sTipo && x.iCodPk == l.iCodPk)
                l = x;
    }
    // Only a positive line percent is passed on. In Adiciona a dEspecial of 0 means that the
    // employee's own rate is looked up.
    abre(QStringLiteral("TFrmAddFuncOS"), {{"iCodOS", m_os.Codigo()},
                                           {"iCodPK", l.iCodPk},
                                           {"sTipo", l.sTipo},
                                           {"dEspecial", l.dPerc > 0 ? l.dPerc : 0.0},
                                           {"dSobreValor", l.vLiq.toDouble()}});
    return true;
}

// "TPR" and "TSV" earn on their own part of the order; any other kind, such as "GER" or "TOS",
// earns on CM_VAL_TOT. With CM_VAL_PCS 500.00 and CM_DES_PC 49.90 a "TPR" row has a base of
// 450.10; RoundTo2 drops the binary residue of the subtraction.
bool TComissoesOs::AdicionaGeral(const QString& sTipo)
{
    if (!podeAdicionar())
        return false;
    const double tot = m_os.Valor(QStringLiteral("CM_VAL_TOT")).toDouble();
    double sobre = tot;
    if (sTipo == QLatin1String("TPR"))
        sobre = Texto::RoundTo2(m_os.Valor(QStringLiteral("CM_VAL_PCS")).toDouble() - m_os.Valor(QStringLiteral("CM_DES_PC")).toDouble());
    else if (sTipo == QLatin1String("TSV"))
        sobre = Texto::RoundTo2(m_os.Valor(QStringLiteral("CM_VAL_SVS")).toDouble() - m_os.Valor(QStringLiteral("CM_DES_SV")).toDouble());
    // A general row has no line, so the order's code fills iCodPK too. Candidatos compares
    // CM_COD_PK with it to find who already has the kind.
    abre(QStringLiteral("TFrmAddFuncOS"),
         {{"iCodOS", m_os.Codigo()}, {"iCodPK", m_os.Codigo()}, {"sTipo", sTipo}, {"dEspecial", 0.0}, {"dSobreValor", sobre}});
    return true;
}

// Leaves out employees with a date in CM_DAT_DEM, those without a nickname, and those who already
// have this kind on this same key. Someone paid on one line is therefore still offered on another
// line of the order.
QList<QPair<int, QString>> TComissoesOs::Candidatos(TDMPrincipal& principal, const TPedido& pedido)
{
    QString filtro;
    // The kinds "TOS", "TPR" and "TSV" get no extra filter. CM_VND_DOR is tested first because a
    // query naming a column the table lacks would fail; without it, products are offered to
    // everyone who passes the common conditions.
    if (pedido.sTipo == QLatin1String("SERV"))
        filtro = QStringLiteral(" AND F.CM_SV_OS = 'S'");
    else if (pedido.sTipo == QLatin1String("PROD") && principal.TemCampo(QStringLiteral("CM_VND_DOR"), QStringLiteral("TAB_CAD_FUN")))
        filtro = QStringLiteral(" AND F.CM_VND_DOR = 'S'");
    else if (pedido.sTipo == QLatin1String("GER"))
        filtro = QStringLiteral(" AND F.CM_GER_ENT = 'S'");
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT F.CM_COD_FUN, F.CM_APL_FUN FROM TAB_CAD_FUN F WHERE F.CM_DAT_DEM IS NULL "
                                               "AND F.CM_APL_FUN IS NOT NULL") +
                                    filtro +
                                    QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TAB_COMISSOES C WHERE C.CM_COD_FUN = F.CM_COD_FUN "
                                                   "AND C.CM_COD_OS = ? AND C.CM_COD_VND = -1 AND C.CM_COD_PK = ? AND C.CM_TIPO = ?) "
                                                   "ORDER BY F.CM_APL_FUN"),
                                {pedido.iCodOS, pedido.iCodPK, pedido.sTipo});
    QList<QPair<int, QString>> r;
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return r;
}

// Expects iCodFun to come from Candidatos and the guards to have passed in AdicionaNaLinha or
// AdicionaGeral; neither is checked again here.
bool TComissoesOs::Adiciona(TDMPrincipal& principal, const TPedido& pedido, int iCodFun)
{
    QSqlDatabase db = principal.DBAUTO();
    try {
        // His row on the line and his general rows on the order: all of them or none.
        TUnitOfWork u(db);
        // A positive special percent wins over the employee's rate. Zero or less falls through to
        // the lookup.
        double perc = pedido.dEspecial > 0 ? pedido.dEspecial : 0;
        if (perc <= 0) {
            // With several rates of the same code, the one with the lowest CM_COD_COM counts. With
            // none, the percent is 0 and the row is still written with a total of 0.
            const QVariant taxa = Sql::Primeiro(db,
                                                QStringLiteral("SELECT FIRST 1 CM_PER_COM FROM TAB_CAD_COM WHERE CM_COD_FUN = ? "
                                                               "AND CM_TIP_COM = ? ORDER BY CM_COD_COM"),
                                                {iCodFun, CodigoTaxa(pedido.sTipo)});
            perc = taxa.isValid() && !taxa.isNull() ? taxa.toDouble() : 0;
        }
        // The total is rounded to cents: 2.5 percent of 199.90 is 4.9975 and is stored as 5.00.
        // CM_VAL_CMS stays null to mark a percent row, and "N" marks a row added by hand, which
        // the remove methods treat differently from "S".
        const QVariantMap linha{{QStringLiteral("CM_COD_OS"), pedido.iCodOS},
                                {QStringLiteral("CM_COD_VND"), -1},
                                {QStringLiteral("CM_COD_PK"), pedido.iCodPK},
                                {QStringLiteral("CM_DAT_CMS"), principal.DataServidor()},
                                {QStringLiteral("CM_TIPO"), pedido.sTipo},
                                {QStringLiteral("CM_COD_FUN"), iCodFun},
                                {QStringLiteral("CM_PER_CMS"), perc},
                                {QStringLiteral("CM_VAL_CMS"), QVariant()},
                                {QStringLiteral("CM_TOT_CMS"), Texto::RoundTo2(perc * pedido.dSobreValor.Reais() / 100)},
                                {QStringLiteral("CM_LINHA_GRADE"), QStringLiteral("N")},
                                {QStringLiteral("CM_SOBRE_VALOR"), pedido.dSobreValor.ParaColuna()}};
        QString erro;
        // A result of 0 or less means that no row was written. The return leaves before Confirma,
        // so the general rows are not posted either.
        if (principal.InsereLinhaIncrementa(QStringLiteral("TAB_COMISSOES"), QStringLiteral("CM_COD_CMS"), linha, &erro) <= 0) {
            principal.Mensagens().Erro(erro.isEmpty() ? s("Não foi possível salvar o registro. Tente novamente.") : erro,
                                       QStringLiteral("ERRO"));
            return false;
        }
        // Only a line commission brings general rows with it; adding a general kind writes just
        // its own row.
        if (pedido.sTipo == QLatin1String("PROD") || pedido.sTipo == QLatin1String("SERV")) {
            // His general rows on the order's bases, each only when he has none of that kind yet.
            QSqlQuery os = Sql::Consulta(db, QStringLiteral("SELECT CM_VAL_TOT, CM_VAL_PCS, CM_DES_PC, CM_VAL_SVS, CM_DES_SV "
                                                            "FROM TAB_CAD_OS WHERE CM_COD_OS = ?"),
                                         {pedido.iCodOS});
            if (os.next()) {
                // The two arrays go together by index: the order total for "TOS", products less
                // CM_DES_PC for "TPR", services less CM_DES_SV for "TSV". These are the same bases
                // AdicionaGeral uses, so a change to one belongs in the other.
                const double bases[] = {os.value(0).toDouble(), Texto::RoundTo2(os.value(1).toDouble() - os.value(2).toDouble()),
                                        Texto::RoundTo2(os.value(3).toDouble() - os.value(4).toDouble())};
                const char* tipos[] = {"TOS", "TPR", "TSV"};
                for (int i = 0; i < 3; ++i)
                    Sql::Consulta(db, QStringLiteral("EXECUTE PROCEDURE LANCA_COMISSAO(?, -1, ?, ?, ?, ?, 0)"),
                                  {iCodFun, pedido.iCodOS, pedido.iCodOS, QString::fromLatin1(tipos[i]), bases[i]});
            }
        }
        u.Confirma();
    } catch (const TErroBanco& e) {
        principal.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    // Reached only after the unit was confirmed and has ended, so success is not announced for a
    // row that was not kept.
    principal.Mensagens().Aviso(s("Profissional adicionado com sucesso."), QStringLiteral("Aviso"));
    return true;
}

// The percent is rounded before the total is worked out, so the stored total matches the stored
// percent: 3.456 becomes 3.46, and on a base of 200.00 that gives 6.92, not 6.91. Emptying
// CM_VAL_CMS keeps the row a percent row. Database errors are not caught here; redefine does that,
// and any other caller needs its own try.
void TComissoesOs::GravaPercentual(const TComissao& c, double dPerc, bool bAudita)
{
    const double perc = Texto::RoundTo2(dPerc);
    Sql::Consulta(m_p.DBAUTO(),
                  QStringLiteral("UPDATE TAB_COMISSOES SET CM_PER_CMS = ?, CM_VAL_CMS = NULL, CM_TOT_CMS = ? WHERE CM_COD_CMS = ?"),
                  {perc, Texto::RoundTo2(c.dSobre.Reais() * perc / 100), c.iCodCms});
    // The old percent comes from c as the caller read it and logs as 0.00 if the row had a fixed
    // value. The first arg call fills %1 to %6 together, the second the remaining %7.
    if (bAudita)
        m_p.RegistraLOG(QStringLiteral("ALTEROU COMISSAO"),
                        QStringLiteral("Alterou o percentual de comissao de: %1 para: %2 - %3 - %4%5 %6 Cod_PK:%7")
                            .arg(Texto::FormatFloat(QStringLiteral("#0.00"), c.vPerc.toDouble()),
                                 Texto::FormatFloat(QStringLiteral("#0.00"), perc), c.sApelido, marcaLog(), numero(), c.sTipo)
                            .arg(c.iCodPk));
}

// The counterpart of GravaPercentual: the value is also the total, the base plays no part, and the
// percent is emptied so that the row has one form only. Errors pass to the caller here too.
void TComissoesOs::GravaValor(const TComissao& c, TCentavos dValor, bool bAudita)
{
    const TCentavos val = dValor;
    Sql::Consulta(m_p.DBAUTO(),
                  QStringLiteral("UPDATE TAB_COMISSOES SET CM_PER_CMS = NULL, CM_VAL_CMS = ?, CM_TOT_CMS = ? WHERE CM_COD_CMS = ?"),
                  {val.ParaColuna(), val.ParaColuna(), c.iCodCms});
    if (bAudita)
        m_p.RegistraLOG(QStringLiteral("ALTEROU COMISSAO"),
                        QStringLiteral("Alterou o valor da comissao de: %1 para: %2 - %3%4 %5 - %6 Cod_PK:%7")
                            .arg(Texto::FormatFloat(QStringLiteral("#0.00"), c.vVal.toDouble()),
                                 val.TextoSimples(), marcaLog(), numero(), c.sApelido, c.sTipo)
                            .arg(c.iCodPk));
}

bool TComissoesOs::RedefinePercentual(const TComissao& c, bool bGeral)
{
    return redefine(c, bGeral, false);
}

bool TComissoesOs::RedefineValor(const TComissao& c, bool bGeral)
{
    return redefine(c, bGeral, true);
}

// Shared path of both redefine methods; bValor picks the prompt and the write, and bGeral turns
// the audit line off.
bool TComissoesOs::redefine(const TComissao& c, bool bGeral, bool bValor)
{
    // A general commission is the order's money as much as a line's: neither changes once the
    // order left "EM ABERTO" or while it is blocked.
    if (!Guarda())
        return false;
    if (c.iCodCms == -1 && !bGeral) {
        m_p.Mensagens().Aviso(s("Nenhuma comissão selecionada para ser redefinida."), QStringLiteral("Aviso"));
        return false;
    }
    if (!m_p.TemAutorizacao(212))
        return false;
    // Left with Esc or closed: the row keeps what it had, and nothing is told.
    const std::optional<double> informado = bValor ? m_p.DevolveValor(c.vVal.toDouble()) : m_p.DevolvePercentual(c.vPerc.toDouble());
    if (!informado)
        return false;
    try {
        // Only line commissions are audited.
        if (bValor)
            GravaValor(c, TCentavos::DeCentavos(Dinheiro::Centavos(Texto::RoundTo2(*informado))), !bGeral);
        else
            GravaPercentual(c, *informado, !bGeral);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    m_p.Mensagens().Aviso(s("A comissão foi atualizada."), QStringLiteral("Aviso"));
    return true;
}

// What is removed depends on c alone; linha only supplies the product or service code for the log
// text.
bool TComissoesOs::RemoveDaLinha(const TComissao& c, const TLinha& linha)
{
    if (!Guarda())
        return false;
    // Catches the default -1 of a TComissao nobody filled, as when the line has no professional.
    if (c.iCodCms <= 0) {
        m_p.Mensagens().Informacao(s("Nenhum profissional para ser removido."), s("Informação"));
        return false;
    }
    // The right comes before the question, so a user without it is not asked to confirm.
    if (!m_p.TemAutorizacao(213) ||
        !m_p.Mensagens().Pergunta(s("Deseja remover o profissional selecionado?"), QStringLiteral("Pergunta")))
        return false;
    try {
        QSqlDatabase db = m_p.DBAUTO();
        // The line's professional and his row go together: the line without him and the row still
        // there, or the other way round, would be a commission nobody can read back.
        TUnitOfWork u(db);
        if (c.sGrade == QLatin1String("S")) {
            // The row follows from the line's professional: the line loses him, or it would be
            // posted again by the line's trigger.
            if (c.sTipo == QLatin1String("SERV"))
                Sql::Consulta(db, QStringLiteral("UPDATE TAB_SVC_OS SET CM_COD_FUN = -1, CM_APL_FUN = '' WHERE CM_COD_SOS = ?"),
                              {c.iCodPk});
            else
                Sql::Consulta(db, QStringLiteral("UPDATE TAB_PEC_OS SET CM_COD_FUN = -1, CM_APL_FUN = '' WHERE CM_COD_POS = ?"),
                              {c.iCodPk});
        }
        Sql::Consulta(db, QStringLiteral("DELETE FROM TAB_COMISSOES WHERE CM_COD_CMS = ?"), {c.iCodCms});
        // Logged before Confirma: a TErroBanco raised here goes to the catch and the removal is
        // not confirmed.
        m_p.RegistraLOG(QStringLiteral("Removeu vendedor: %1 %2 %3")
                            .arg(c.sApelido,
                                 c.sTipo == QLatin1String("SERV") ? s("da comissão do serviço de codigo:")
                                                                  : s("da comissão do produto de codigo:"),
                                 linha.sCodigo),
                        QStringLiteral("OS nr-") + numero());
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    return true;
}

// Sorts out in turn what cannot be removed: no selection, a summary row, a row posted
// automatically. Only then does it ask, check the right and delete.
bool TComissoesOs::RemoveGeral(const TComissao& c)
{
    if (!Guarda())
        return false;
    // A default TComissao has code -1, employee -1 and no kind, which means nothing was selected.
    // A summary row also has -1 but carries a kind, so it passes on to its own message below.
    if (c.iCodCms == 0 || (c.iCodCms < 0 && c.iCodFun < 0 && c.sTipo.isEmpty())) {
        m_p.Mensagens().Informacao(s("Nenhum profissional para ser removido."), s("Informação"));
        return false;
    }
    if (c.iCodCms == -1) {
        m_p.Mensagens().Aviso(s("Os TIPOS (produtos vendidos ou seus serviços), não podem ser removidos.\rPara remover essa comissão, é "
                                "necessário apagar o profissional, na aba PRODUTOS VENDIDOS & COMISSÕES, de todos os serviços e/ou "
                                "produtos."),
                              QStringLiteral("Aviso"));
        return false;
    }
    const bool gerente = c.sTipo == QLatin1String("GER");
    // The manager's row is the exception among the "S" rows, because its source, the order's
    // CM_COD_FUN, can be cleared below together with it.
    if (c.sGrade == QLatin1String("S") && !gerente) {
        m_p.Mensagens().Aviso(s("Essa comissão é lançada automaticamente pelo sistema e não pode ser removida."), QStringLiteral("Aviso"));
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja remover a comissão selecionada?"), QStringLiteral("Pergunta")) || !m_p.TemAutorizacao(213))
        return false;
    try {
        // The manager taken off the order and his row deleted: both or neither.
        TUnitOfWork u(m_p.DBAUTO());
        bool bGerenteRemovido = false;
        // Applies only when the row belongs to the order's present manager. A "GER" row of anyone
        // else is just deleted and the order keeps its manager.
        if (gerente && c.iCodFun == m_os.Valor(QStringLiteral("CM_COD_FUN")).toInt()) {
            // The order's manager goes with his row, or the order's trigger would post it again.
            const int cod = m_os.Codigo();
            // The flag is on for this one DefineCampo and goes off before the result is tested, so
            // a refusal does not leave it set.
            m_os.bReabreOS = true;
            const bool ok = m_os.DefineCampo(QStringLiteral("CM_COD_FUN"), -1);
            m_os.bReabreOS = false;
            if (!ok)
                return false;
            m_os.RecalcOs();
            // The order is opened again by the code saved above and worked out once more, so m_os
            // shows the database's state before the commission row is deleted.
            m_os.Abre(cod);
            m_os.RecalcOs();
            bGerenteRemovido = true;
        }
        Sql::Consulta(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_COMISSOES WHERE CM_COD_CMS = ?"), {c.iCodCms});
        u.Confirma();
        // Told only after Confirma, when the change to the order and the deletion both stand.
        if (bGerenteRemovido)
            m_p.Mensagens().Informacao(s("O gerente da OS foi removido."), s("Informação"));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    return true;
}

// Makes sure the order is saved before anything else is judged. Answering No runs the jump to the
// products, if that hook is set, and ends the action.
bool TComissoesOs::guardaSalva(const QString& sPergunta)
{
    if (!m_os.TemOS())
        return false;
    if (m_os.NaoSalva()) {
        if (!m_p.Mensagens().Pergunta(sPergunta, QStringLiteral("Pergunta"))) {
            if (VaiAosProdutos)
                VaiAosProdutos();
            return false;
        }
        // The window's own save takes precedence over the order's when the hook is set. Either one
        // returning false stops here.
        if (!(Salva ? Salva() : m_os.Salva()))
            return false;
    }
    // Guarda comes last so that it judges the order as it is after the save.
    return Guarda();
}

// Common path of the two removals below, which differ only in column and question; -1 in the
// column stands for none.
bool TComissoesOs::removeColuna(const QString& sColuna, const QString& sPergunta)
{
    if (!guardaSalva(s("Antes de utilizar essa função é necessário salvar a OS. Deseja salvar agora?")))
        return false;
    if (!m_p.Mensagens().Pergunta(sPergunta, QStringLiteral("Pergunta")))
        return false;
    const int cod = m_os.Codigo();
    if (!m_os.DefineCampo(sColuna, -1))
        return false;
    m_os.RecalcOs();
    // If the order is still pending after the recalculation, it is not reopened and the caller
    // gets false. Otherwise it is read again by its code and its totals are worked out on the
    // fresh data.
    if (m_os.Pendente())
        return false;
    m_os.Abre(cod);
    m_os.RecalcOs();
    return true;
}

bool TComissoesOs::RemoveRepresentante()
{
    return removeColuna(QStringLiteral("CM_COD_USR_CLI"), s("Deseja remover o representante dessa OS?"));
}

bool TComissoesOs::RemoveMensagem()
{
    return removeColuna(QStringLiteral("CM_COD_MSG"), s("Deseja remover a mensagem dessa OS?"));
}
