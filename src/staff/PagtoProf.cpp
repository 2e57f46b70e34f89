/*
 * Builds, edits and posts one payroll payment at a time for a chosen professional and reference
 * month. The professional and month are set first, then Novo creates the payment row and fills it
 * with one entry per payroll type that applies, taking amounts from the Devolve queries. Entries
 * can then be added or changed until Lanca posts the payment, settles its loan instalments and
 * writes the bank movement, or Cancela drops it. The open payment's code, its list of instalments
 * and the count of earlier payments are kept in the object between these calls. Concluded payments
 * can be listed and deleted separately.
 */
#include "staff/PagtoProf.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/EmprestimosFuncionario.h"
#include "money/LancamentosFinanceiros.h"
#include "money/PagamentosFuncionario.h"
#include "posting/Querys1.h"

#include <QHash>
#include <QSqlQuery>

namespace {

// A flag is on only for a capital S once blanks are trimmed, so a padded column still matches.
// Null, empty, "N" and a lower-case "s" read as off.
bool marcado(const QVariant& v)
{
    return v.toString().trimmed() == QLatin1String("S");
}

// The month as a half-open range of dates, so the month and the year are both compared.
QVariantList mesDe(int iMes, int iAno)
{
    const QDate ini(iAno, iMes, 1);
    // addMonths carries the year: month 12 of 2023 gives 2023-12-01 up to, not including,
    // 2024-01-01. A query using this must compare with >= and <, which also takes in times on the
    // last day.
    return {ini, ini.addMonths(1)};
}

} // namespace

// The reference starts at the current month by the server's date, not the station's clock.
// DefineReferencia can change it afterwards.
TPagtoProf::TPagtoProf(TDMPrincipal& principal) : m_p(principal)
{
    const QDate hoje = m_p.DataServidor();
    m_iMes = hoje.month();
    m_iAno = hoje.year();
    // The statuses that count are fixed when the window is made, as its commissions query was.
    m_bProfAberto = marcado(Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_PROF_ABERTO FROM TAB_CON_FIG")));
}

// These texts are data as well as labels. They are stored in CM_DES_PGT, Novo and Lanca compare
// them to find payments of the same kind, and Lanca uses them as keys for the money entry's
// description. Changing one would stop older payments of that kind from being counted.
QString TPagtoProf::Descricao(TTipoPagto tipo)
{
    switch (tipo) {
    case TTipoPagto::Adiantamento:
        return QStringLiteral("ADIANTAMENTO DE SALARIO");
    case TTipoPagto::Salario:
        return QStringLiteral("PAGAMENTO DE SALARIO");
    case TTipoPagto::Ferias:
        return s("PAGAMENTO DE FÉRIAS");
    case TTipoPagto::Decimo:
        return QStringLiteral("PAGAMENTO DE 13");
    }
    return {};
}

// Gives the flag column of TAB_LAN_PGT_FUN that says whether a type is loaded for this kind of
// payment. Novo places the name straight into its SQL text, so it must remain a fixed column name.
QString TPagtoProf::ColunaTipo(TTipoPagto tipo)
{
    switch (tipo) {
    case TTipoPagto::Adiantamento:
        return QStringLiteral("CM_ADIANT");
    case TTipoPagto::Salario:
        return QStringLiteral("CM_PGT");
    case TTipoPagto::Ferias:
        return QStringLiteral("CM_FERIAS");
    case TTipoPagto::Decimo:
        return QStringLiteral("CM_13");
    }
    return {};
}

QString TPagtoProf::RetornaMes(int iMes)
{
    static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março", "Abril",    "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // Months count from 1 and the array from 0, so 3 reads nomes[2], "Março". Outside 1 to 12 the
    // result is an empty string, not a read past the array.
    return iMes >= 1 && iMes <= 12 ? s(nomes[iMes - 1]) : QString();
}

// Static, so it can run without a payment object. Returns how many abandoned payments were
// removed.
int TPagtoProf::LimpaAbandonados(TDMPrincipal& principal)
{
    // A station's payment lives while its attachment does; the trigger takes the entries along.
    TUnitOfWork u(principal.DBAUTO());
    const int n = TPagamentosFuncionario::LimpaAbandonados(principal.DBAUTO());
    u.Confirma();
    return n;
}

// Refused while a payment is open, because its entries and its posting use m_iCodFun: a change
// midway would mix two professionals in one payment. The code itself is not checked here; Novo
// turns down zero or less.
bool TPagtoProf::DefineProfissional(int iCodFun)
{
    if (Aberto())
        return false;
    m_iCodFun = iCodFun;
    return true;
}

// Locked while a payment is open for the same reason as the professional: the values were loaded
// for this month, and Lanca concludes the payment with it. A month outside 1 to 12 is refused and
// leaves the old reference in place; the year is taken as given.
bool TPagtoProf::DefineReferencia(int iMes, int iAno)
{
    if (Aberto() || iMes < 1 || iMes > 12)
        return false;
    m_iMes = iMes;
    m_iAno = iAno;
    return true;
}

// ---- the month's values ----------------------------------------------------------------------

TCentavos TPagtoProf::DevolveSalario() const
{
    return TCentavos::DeColuna(Sql::Primeiro(m_p.DBAUTO(),
                                             QStringLiteral("SELECT FIRST 1 CM_VALOR FROM TAB_HIST_SAL WHERE CM_COD_FUN = ? "
                                                            "ORDER BY CM_DATA_INI DESC, CM_COD_HIST_SAL DESC"),
                                             {m_iCodFun}));
}

// A share of the salary, with the percentage read from the professional's position. The column
// name goes into the SQL text rather than being bound, so callers must pass fixed names, never
// typed text.
TCentavos TPagtoProf::percentualCargo(const char* sColuna) const
{
    const TCentavos salario = DevolveSalario();
    // Without a salary above zero the result is zero, and the position is not read.
    if (!salario.Positivo())
        return {};
    const double perc = Sql::Primeiro(m_p.DBAUTO(),
                                      QStringLiteral("SELECT C.%1 FROM TAB_CAD_FUN F JOIN TAB_CAD_CARGO C ON C.CM_COD_CARGO = F.CM_COD_CARGO "
                                                     "WHERE F.CM_COD_FUN = ?")
                                          .arg(QString::fromLatin1(sColuna)),
                                      {m_iCodFun})
                            .toDouble();
    // Rounded to cents before conversion: 1234.56 at 6 percent is 74.0736 and becomes 74.07.
    return TCentavos::DeReais(Texto::RoundTo2(salario.Reais() * perc / 100.0));
}

TCentavos TPagtoProf::DevolveAdiantamento() const
{
    return percentualCargo("CM_PERC_ADIANT");
}

TCentavos TPagtoProf::DevolveDescVT() const
{
    return percentualCargo("CM_PERC_VT");
}

// Sums the professional's advances dated within the reference month. The time bank and the
// absences below work the same way, each on its own table and date column.
TCentavos TPagtoProf::DevolveVales() const
{
    return TCentavos::DeColuna(Sql::Primeiro(m_p.DBAUTO(),
                                             QStringLiteral("SELECT SUM(CM_VAL_PGT) FROM TAB_CAD_VAL WHERE CM_COD_FUN = ? "
                                                            "AND CM_DAT_VAL >= ? AND CM_DAT_VAL < ?"),
                                             QVariantList{m_iCodFun} + mesDe(m_iMes, m_iAno)));
}

TCentavos TPagtoProf::DevolveBcoHoras() const
{
    return TCentavos::DeColuna(Sql::Primeiro(m_p.DBAUTO(),
                                             QStringLiteral("SELECT SUM(CM_VAL_TOT) FROM TAB_BCO_HOR WHERE CM_COD_FUN = ? "
                                                            "AND CM_DAT_SV >= ? AND CM_DAT_SV < ?"),
                                             QVariantList{m_iCodFun} + mesDe(m_iMes, m_iAno)));
}

TCentavos TPagtoProf::DevolveFaltas() const
{
    return TCentavos::DeColuna(Sql::Primeiro(m_p.DBAUTO(),
                                             QStringLiteral("SELECT SUM(CM_VAL_DES) FROM TAB_FAL_TAS WHERE CM_COD_FUN = ? "
                                                            "AND CM_DAT_FAL >= ? AND CM_DAT_FAL < ?"),
                                             QVariantList{m_iCodFun} + mesDe(m_iMes, m_iAno)));
}

// Picks the instalments of the reference month that are still open and are to be discounted from
// the payroll. Code and value are both kept, so that Lanca settles exactly the rows that made up
// the entry's amount. Nothing is reserved here; another payment may still take one before posting.
QList<TPagtoProf::TParcelaDescontada> TPagtoProf::parcelasAbertas() const
{
    QList<TParcelaDescontada> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_PGT_EMPRESTIMO_FUN, CM_VALOR FROM TAB_PGT_EMPRESTIMO_FUN WHERE CM_COD_FUN = ? "
                                               "AND CM_TIPO = ? AND CM_STATUS = ? AND CM_DATA >= ? AND CM_DATA < ?"),
                                QVariantList{m_iCodFun, Codigo(TTipoParcelaEmprestimo::DescontoEmFolha), Codigo(TStatusParcelaEmprestimo::EmAberto)}
                                                 + mesDe(m_iMes, m_iAno));
    while (q.next())
        r << TParcelaDescontada{q.value(0).toInt(), TCentavos::DeColuna(q.value(1))};
    return r;
}

TCentavos TPagtoProf::somaParcelas(const QList<TParcelaDescontada>& parcelas)
{
    TCentavos r;
    for (const TParcelaDescontada& p : parcelas)
        r += p.valor;
    return r;
}

// Adds the commissions on service orders leaving in the month to those on counter sales made in
// it, each limited to documents whose status counts. COALESCE turns an empty sum into 0; without
// it, a month with sales but no orders would give null for the whole addition.
TCentavos TPagtoProf::DevolveComissao() const
{
    QVariantList status = CodigosParaLigar({TStatusDocumento::Faturada, TStatusDocumento::Carteira, TStatusDocumento::Quitada});
    if (m_bProfAberto)
        status << Codigo(TStatusDocumento::EmAberto);
    // The number of placeholders must follow the status list above: three statuses, or four when
    // open documents count too.
    const QString sStatus = m_bProfAberto ? QStringLiteral("(?, ?, ?, ?)") : QStringLiteral("(?, ?, ?)");
    QVariantList v = QVariantList{m_iCodFun} + mesDe(m_iMes, m_iAno) + status;
    // Both subqueries take the same parameters in the same order, so the list is doubled. With
    // three statuses that is 1 professional + 2 dates + 3 statuses = 6 values, bound twice as 12;
    // with four it is 14.
    v += v;
    return TCentavos::DeColuna(Sql::Primeiro(
        m_p.DBAUTO(),
        QStringLiteral("SELECT COALESCE((SELECT SUM(C.CM_TOT_CMS) FROM TAB_COMISSOES C JOIN TAB_CAD_OS O ON O.CM_COD_OS = C.CM_COD_OS "
                       "WHERE C.CM_COD_FUN = ? AND O.CM_TIP = 'OS' AND O.CM_DAT_SAI >= ? AND O.CM_DAT_SAI < ? AND O.CM_STA_TUS IN %1), 0) "
                       "+ COALESCE((SELECT SUM(C.CM_TOT_CMS) FROM TAB_COMISSOES C JOIN TAB_VND_BAL V ON V.CM_COD_VND = C.CM_COD_VND "
                       "WHERE C.CM_COD_FUN = ? AND V.CM_TIPO = 'VENDA' AND V.CM_DAT_VND >= ? AND V.CM_DAT_VND < ? AND V.CM_STA_TUS IN %1), 0) "
                       "FROM RDB$DATABASE")
            .arg(sStatus),
        v));
}

// The amount of the professional's newest entry of this type, found by the highest entry code in
// whatever payment it belongs to. Novo uses it for types with no source of their own, and the add
// methods offer it as the starting value.
TCentavos TPagtoProf::ultimoValor(int iCodLan) const
{
    return TCentavos::DeColuna(Sql::Primeiro(m_p.DBAUTO(),
                                             QStringLiteral("SELECT FIRST 1 CM_VAL_LAN FROM TAB_CTR_LAN_PGT_FUN WHERE CM_COD_FUN = ? "
                                                            "AND CM_COD_LAN = ? ORDER BY CM_COD_CTR_LAN DESC"),
                                             {m_iCodFun, iCodLan}));
}

// ---- building ----------------------------------------------------------------------------------

bool TPagtoProf::insere(int iCodLan, const QString& sDes, const QString& sTipo, TCentavos valor)
{
    const int k = m_p.Incrementa(QStringLiteral("TAB_CTR_LAN_PGT_FUN"), QStringLiteral("CM_COD_CTR_LAN"));
    // A key of zero or less means none was obtained. Nothing is written, and the caller gives the
    // message.
    if (k <= 0)
        return false;
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("INSERT INTO TAB_CTR_LAN_PGT_FUN (CM_COD_CTR_LAN, CM_COD_PGT, CM_COD_FUN, CM_COD_LAN, CM_TIP_LAN, "
                                  "CM_DES_LAN, CM_VAL_LAN) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {k, m_iCodPgt, m_iCodFun, iCodLan, sTipo, sDes, valor.ParaColuna()});
    return true;
}

// Creates the payment and its entries in one unit, so either all of them are stored or none. It
// returns false without a message when a payment is already open or no professional is chosen;
// otherwise false means the user declined or a key could not be had.
bool TPagtoProf::Novo(TTipoPagto tipo)
{
    IMensagens& msg = m_p.Mensagens();
    if (Aberto() || m_iCodFun <= 0)
        return false;
    const QString sDes = Descricao(tipo);
    // Counts payments of the same kind, professional and month. CM_CONEXAO IS NULL is the same
    // test Historico uses, so payments still being built are left out.
    const int jaLancados = Sql::Primeiro(m_p.DBAUTO(),
                                         QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_FUN WHERE CM_COD_FUN = ? AND CM_DES_PGT = ? "
                                                        "AND CM_MES_REF = ? AND CM_ANO_REF = ? AND CM_CONEXAO IS NULL"),
                                         {m_iCodFun, sDes, m_iMes, m_iAno})
                               .toInt();
    // Advances, time bank, absences and commissions carry no paid mark: a second payment takes them again.
    if (jaLancados > 0
        && !msg.Pergunta(s("Já existe um pagamento \"%1\" lançado para esse profissional em %2/%3.\rOs vales, comissões, horas e "
                           "faltas do mês serão carregados novamente. Deseja continuar?")
                             .arg(sDes, RetornaMes(m_iMes))
                             .arg(m_iAno)))
        return false;

    QSqlDatabase db = m_p.DBAUTO();
    // Opened only after the question has been answered, so the unit does not wait on the user.
    TUnitOfWork u(db);
    const int iCodPgt = TPagamentosFuncionario(m_p).Abre(m_iCodFun, sDes, m_iMes, m_iAno);
    if (iCodPgt <= 0) {
        msg.Aviso(s("Não foi possível criar o pagamento. Tente novamente."));
        return false;
    }
    // Set before any entry is written, since insere stores m_iCodPgt as the owner of each row.
    m_iCodPgt = iCodPgt;
    m_parcelas.clear();
    // Kept for Lanca, which compares it with a new count to notice a payment posted in between.
    m_iJaLancados = jaLancados;

    QSqlQuery t = Sql::Consulta(db,
                                QStringLiteral("SELECT CM_COD_LAN, CM_DES_LAN, CM_TIP_LAN, CM_DESC_VT, CM_BNF, CM_VT, CM_ADIANTAMENTO, "
                                               "CM_SALARIO, CM_VALES, CM_EMPRESTIMO, CM_COM_ISS, CM_BCO_HOR, CM_FAL_TAS "
                                               "FROM TAB_LAN_PGT_FUN WHERE %1 = 'S' ORDER BY CM_COD_LAN")
                                    .arg(ColunaTipo(tipo)));
    struct TTipo {
        int cod;
        QString des, tip;
        bool descVT, bnf, vt, adiant, salario, vales, emprest, comiss, bcoHor, faltas;
    };
    // The types are read into memory first, so the query is finished before the loop runs its own
    // queries and inserts.
    QList<TTipo> tipos;
    while (t.next())
        tipos.append({t.value(0).toInt(), t.value(1).toString().trimmed(), t.value(2).toString().trimmed(), marcado(t.value(3)),
                      marcado(t.value(4)), marcado(t.value(5)), marcado(t.value(6)), marcado(t.value(7)), marcado(t.value(8)),
                      marcado(t.value(9)), marcado(t.value(10)), marcado(t.value(11)), marcado(t.value(12))});
    t.finish();

    bool bDescontoVisto = false, bBeneficioVTVisto = false;
    // Points into tipos, which must therefore not be changed after the loop. If several types
    // carry the discount flag, the one with the highest code is used, as the list is ordered by
    // code.
    const TTipo* desconto = nullptr;
    bool ok = true;
    for (const TTipo& k : tipos) {
        if (k.descVT) {
            // The voucher discount comes last, once, whatever the order of the types.
            desconto = &k;
            bDescontoVisto = true;
            continue;
        }
        // Stays invalid for a type that is not a benefit, which sends the value to the flags
        // below.
        QVariant beneficio;
        if (k.bnf) {
            if (k.vt)
                bBeneficioVTVisto = true;
            beneficio = Sql::Primeiro(db, QStringLiteral("SELECT FIRST 1 CM_VAL_BNF FROM TAB_CTR_BNF_FUN WHERE CM_COD_LAN = ? AND CM_COD_FUN = ?"),
                                      {k.cod, m_iCodFun});
            if (!beneficio.isValid())
                continue; // a benefit the professional does not have
        }
        // The first match decides: a benefit's own value, then the flags in the order written. A
        // type flagged both as advance and as salary gets the advance. The entry is stored even
        // when its value comes to zero.
        TCentavos valor;
        if (beneficio.isValid())
            valor = TCentavos::DeColuna(beneficio);
        else if (k.adiant)
            valor = DevolveAdiantamento();
        else if (k.salario)
            valor = DevolveSalario();
        else if (k.vales)
            valor = DevolveVales();
        else if (k.emprest) {
            // The entry is the sum of the very instalments posting will settle.
            m_parcelas = parcelasAbertas();
            valor = somaParcelas(m_parcelas);
        } else if (k.comiss)
            valor = DevolveComissao();
        else if (k.bcoHor)
            valor = DevolveBcoHoras();
        else if (k.faltas)
            valor = DevolveFaltas();
        else
            valor = ultimoValor(k.cod);
        // The assignment inside the condition is intended: ok keeps the failure for the test after
        // the loop.
        if (!(ok = insere(k.cod, k.des, k.tip, valor)))
            break;
    }
    // Added after the loop so that it gets the highest entry code and is listed last, since
    // Lancamentos orders by that code.
    if (ok && bDescontoVisto && bBeneficioVTVisto)
        ok = insere(desconto->cod, desconto->des, desconto->tip, DevolveDescVT());
    if (!ok) {
        // The code was set before the entries were written, so it must be cleared here, or the
        // object would treat a rolled-back payment as still open.
        m_iCodPgt = -1;
        m_parcelas.clear();
        msg.Aviso(s("Não foi possível criar o pagamento. Tente novamente."));
        return false; // the unit rolls the payment back
    }
    u.Confirma();
    return true;
}

// A positive code reads that payment, for instance one from the history; otherwise the open one is
// read. With neither, the list is empty.
QList<TPagtoProf::TLancamento> TPagtoProf::Lancamentos(int iCodPgt) const
{
    QList<TLancamento> r;
    const int cod = iCodPgt > 0 ? iCodPgt : m_iCodPgt;
    if (cod <= 0)
        return r;
    // The LEFT JOIN keeps an entry whose type no longer exists; its loan flag then comes back null
    // and reads as off.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT E.CM_COD_CTR_LAN, E.CM_COD_LAN, E.CM_DES_LAN, E.CM_TIP_LAN, E.CM_VAL_LAN, T.CM_EMPRESTIMO "
                                               "FROM TAB_CTR_LAN_PGT_FUN E LEFT JOIN TAB_LAN_PGT_FUN T ON T.CM_COD_LAN = E.CM_COD_LAN "
                                               "WHERE E.CM_COD_PGT = ? ORDER BY E.CM_COD_CTR_LAN"),
                                {cod});
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed(),
                  q.value(3).toString().trimmed() == QLatin1String("C"), marcado(q.value(5)), TCentavos::DeColuna(q.value(4))});
    return r;
}

// Only entries of kind "C" count as earnings, the others as discounts. Credits of 2000.00 and
// 150.00 with a discount of 120.00 give 2150.00 and 120.00.
TPagtoProf::TTotais TPagtoProf::Totais(int iCodPgt) const
{
    TTotais r;
    for (const TLancamento& l : Lancamentos(iCodPgt))
        (l.bCredito ? r.proventos : r.descontos) += l.valor;
    return r;
}

// Adds an entry by its payslip code. If several types share the code, the one with the lowest type
// code is taken.
bool TPagtoProf::AdicionaHolerite(const QString& sCodigo)
{
    IMensagens& msg = m_p.Mensagens();
    if (!Aberto()) {
        msg.Aviso(s("Necessário criar um novo pagamento antes de adicionar um lançamento."));
        return false;
    }
    QSqlQuery t = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT FIRST 1 CM_COD_LAN, CM_DES_LAN, CM_TIP_LAN, CM_EMPRESTIMO FROM TAB_LAN_PGT_FUN "
                                               "WHERE CM_COD_HOLERITE = ? ORDER BY CM_COD_LAN"),
                                {sCodigo.trimmed()});
    // A blank code is refused even if some type is stored with a blank one. The test comes first,
    // so no row is read in that case.
    if (sCodigo.trimmed().isEmpty() || !t.next()) {
        msg.Aviso(s("Nenhum lançamento cadastrado com o código holerite informado."));
        return false;
    }
    const int cod = t.value(0).toInt();
    const QString des = t.value(1).toString().trimmed(), tip = t.value(2).toString().trimmed();
    const bool emprest = marcado(t.value(3));
    t.finish();
    if (emprest)
        return AdicionaTipo(cod); // its value is the month's instalments, never a typed one
    double valor = 0;
    // Cancelling the value prompt leaves the payment as it was, without a message.
    if (!msg.InformeValorCancelavel(m_p, ultimoValor(cod).Reais(), valor))
        return false;
    TUnitOfWork u(m_p.DBAUTO());
    if (!insere(cod, des, tip, TCentavos::DeReais(valor))) {
        msg.Aviso(s("Não foi possível salvar o registro. Tente novamente."));
        return false;
    }
    u.Confirma();
    return true;
}

// Lists the types that have no entry yet in the open payment, by description.
QList<TPagtoProf::TTipoLanc> TPagtoProf::TiposDisponiveis() const
{
    QList<TTipoLanc> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT L.CM_COD_LAN, L.CM_DES_LAN, L.CM_TIP_LAN FROM TAB_LAN_PGT_FUN L WHERE NOT EXISTS "
                                               "(SELECT 1 FROM TAB_CTR_LAN_PGT_FUN E WHERE E.CM_COD_PGT = ? AND E.CM_COD_LAN = L.CM_COD_LAN) "
                                               "ORDER BY L.CM_DES_LAN"),
                                {m_iCodPgt});
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed() != QLatin1String("D")});
    return r;
}

// Adds an entry of a given type. A loan type takes its value from the month's instalments; for the
// others the user is asked, starting from the last value used. Either way the value must be above
// zero.
bool TPagtoProf::AdicionaTipo(int iCodLan)
{
    IMensagens& msg = m_p.Mensagens();
    if (!Aberto()) {
        msg.Aviso(s("Necessário criar um novo pagamento antes de adicionar um lançamento."));
        return false;
    }
    QSqlQuery t = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_DES_LAN, CM_TIP_LAN, CM_EMPRESTIMO FROM TAB_LAN_PGT_FUN WHERE CM_COD_LAN = ?"), {iCodLan});
    if (!t.next()) {
        msg.Aviso(s("Nenhum lançamento para ser adicionado."));
        return false;
    }
    const QString des = t.value(0).toString().trimmed(), tip = t.value(1).toString().trimmed();
    const bool emprest = marcado(t.value(2));
    t.finish();
    TCentavos valor;
    // Held apart from m_parcelas until the entry is confirmed, so a failed insert leaves the list
    // that Lanca settles unchanged.
    QList<TParcelaDescontada> parcelas;
    if (emprest) {
        // One loan entry takes the month's instalments; a second would take them twice.
        if (temEmprestimo(m_iCodPgt)) {
            msg.Aviso(s("O desconto de empréstimo do mês já está lançado nesse pagamento."));
            return false;
        }
        parcelas = parcelasAbertas();
        valor = somaParcelas(parcelas);
        if (!valor.Positivo()) {
            msg.Aviso(s("Nenhum valor de empréstimo a ser lançado na folha."));
            return false;
        }
    } else {
        double d = 0;
        if (!msg.InformeValorCancelavel(m_p, ultimoValor(iCodLan).Reais(), d))
            return false;
        valor = TCentavos::DeReais(d);
        if (!valor.Positivo()) {
            msg.Aviso(s("Valor do lançamento deve ser maior que zero."));
            return false;
        }
    }
    TUnitOfWork u(m_p.DBAUTO());
    if (!insere(iCodLan, des, tip, valor)) {
        msg.Aviso(s("Não foi possível salvar o registro. Tente novamente."));
        return false;
    }
    u.Confirma();
    if (emprest)
        m_parcelas = parcelas;
    msg.Aviso(s("Lançamento incluído com sucesso."));
    return true;
}

// Looks for the entry among those of the open payment, so a code from another payment is not
// updated and returns false without a message. Loan entries are refused because their amount has
// to equal the instalments that posting settles.
bool TPagtoProf::AlteraValor(int iCodCtr, double dValor)
{
    for (const TLancamento& l : Lancamentos()) {
        if (l.iCodCtr != iCodCtr)
            continue;
        if (l.bEmprestimo) {
            m_p.Mensagens().Aviso(s("Esse lançamento é referente a um DESCONTO EM FOLHA de empréstimo, portanto, não pode ser alterado.\r"
                                    "Para alterar esse valor altere os dados de pagamento na aba: EMPRÉSTIMO."));
            return false;
        }
        ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CTR_LAN_PGT_FUN SET CM_VAL_LAN = ? WHERE CM_COD_CTR_LAN = ?"),
                       {TCentavos::DeReais(dValor).ParaColuna(), iCodCtr});
        return true;
    }
    return false;
}

// Judges by the loan flag the type has now, as entries do not store it themselves.
bool TPagtoProf::temEmprestimo(int iCodPgt) const
{
    return Sql::Primeiro(m_p.DBAUTO(),
                         QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_LAN_PGT_FUN E JOIN TAB_LAN_PGT_FUN T ON T.CM_COD_LAN = E.CM_COD_LAN "
                                        "WHERE E.CM_COD_PGT = ? AND T.CM_EMPRESTIMO = 'S'"),
                         {iCodPgt})
               .toInt()
        > 0;
}

// ---- posting, cancelling, undoing ----------------------------------------------------------------

bool TPagtoProf::Lanca(const TLancar& l)
{
    IMensagens& msg = m_p.Mensagens();
    if (!Aberto())
        return false;
    if (Lancamentos().isEmpty()) {
        msg.Aviso(s("Nenhum lançamento adicionado.\rAdicione lançamentos ou cancele o pagamento."));
        return false;
    }
    if (l.iCodBco <= 0) {
        msg.Aviso(s("Selecione o BANCO/CONTA a ser debitado."));
        return false;
    }
    // The payment method arrives as a name and is turned into its code. An empty name skips the
    // query, and both an empty and an unknown name end in the same message.
    const QVariant meio = l.sMeio.trimmed().isEmpty()
        ? QVariant()
        : Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_COD_MEIO_PGT FROM TAB_MEIO_PGT WHERE CM_MEIO_PGT = ?"), {l.sMeio.trimmed()});
    if (!meio.isValid()) {
        msg.Aviso(s("Selecione o MEIO DE PAGAMENTO a ser utilizado."));
        return false;
    }
    const TCentavos liquido = Totais().Liquido();
    // A net of exactly zero is accepted, for example when discounts equal earnings.
    if (liquido.Negativo()) {
        msg.Aviso(s("O valor a pagar não pode ser menor que zero."));
        return false;
    }
    const QString sObs = l.sObs.left(255);
    QSqlDatabase db = m_p.DBAUTO();
    {
        // Each return inside this block leaves without Confirma, so the conclusion and any
        // instalments already settled are undone together.
        TUnitOfWork u(db);
        // Two stations posting the same professional wait for each other here, so the second
        // counts the first one's payment: a month paid meanwhile by another station is not paid
        // again without the user being told at "Novo".
        Sql::Primeiro(db, QStringLiteral("SELECT CM_COD_FUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = ? WITH LOCK"), {m_iCodFun});
        // Taken by this station only while it is still being built here.
        if (TPagamentosFuncionario(m_p).Conclui(m_iCodPgt, liquido, l.data, l.iCodBco, meio, m_iMes, m_iAno, sObs) != 1) {
            msg.Aviso(s("Esse pagamento não existe mais. Cancele e faça um novo pagamento."));
            return false;
        }
        // Instalments are settled only if the payment has a loan entry; otherwise they stay open
        // for a later payment.
        if (temEmprestimo(m_iCodPgt)) {
            for (const TParcelaDescontada& parcela : std::as_const(m_parcelas)) {
                // An instalment another payment took meanwhile is not taken twice.
                if (TEmprestimosFuncionario(m_p).BaixaParcela(parcela.iCodParcela, m_iCodPgt, parcela.valor) != 1) {
                    msg.Aviso(s("Uma parcela de empréstimo desse pagamento já foi paga por outro pagamento.\r"
                                "Cancele esse pagamento e faça um novo."));
                    return false;
                }
            }
        }
        // This count has to follow the lock above. It leaves out the payment itself, which has
        // just been concluded, and takes the kind from its stored description.
        const int lancados = Sql::Primeiro(db,
                                           QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_FUN P WHERE P.CM_COD_FUN = ? AND P.CM_MES_REF = ? "
                                                          "AND P.CM_ANO_REF = ? AND P.CM_CONEXAO IS NULL AND P.CM_COD_PGT <> ? AND P.CM_DES_PGT = "
                                                          "(SELECT D.CM_DES_PGT FROM TAB_PGT_FUN D WHERE D.CM_COD_PGT = ?)"),
                                           {m_iCodFun, m_iMes, m_iAno, m_iCodPgt, m_iCodPgt})
                                 .toInt();
        // If Novo counted 1 and the user agreed to a second payment, a count of 1 passes here,
        // while 2 means another was posted meanwhile and this one is refused.
        if (lancados > m_iJaLancados) {
            msg.Aviso(s("Outro pagamento desse tipo foi lançado para esse profissional nesse mês enquanto este era feito.\r"
                        "Cancele esse pagamento e faça um novo."));
            return false;
        }
        TFrmQuerys1& q1 = TFrmQuerys1::De(m_p);
        const int iCodCateg = q1.DevolveCodCateg(QStringLiteral("SALARIO"), 4);
        // Shorter descriptions for the money entry, keyed by the texts Descricao returns. A
        // description not in the table is used as it is.
        static const QHash<QString, QString> descricoes = {
            {QStringLiteral("PAGAMENTO DE SALARIO"), QStringLiteral("PAGAMENTO")},
            {QStringLiteral("ADIANTAMENTO DE SALARIO"), QStringLiteral("ADIANTAMENTO")},
            {s("PAGAMENTO DE FÉRIAS"), QStringLiteral("FERIAS")},
            {QStringLiteral("PAGAMENTO DE 13"), QStringLiteral("PAGAMENTO DE 13")},
        };
        // The kind is read back from the row because the object does not keep the type given to
        // Novo.
        const QString sKind = Sql::Primeiro(db, QStringLiteral("SELECT CM_DES_PGT FROM TAB_PGT_FUN WHERE CM_COD_PGT = ?"), {m_iCodPgt})
                                  .toString()
                                  .trimmed();
        const int iCodDescr = q1.DevolveCodDescr(descricoes.value(sKind, sKind), 4, iCodCateg);
        // The bank movement is written as already paid, in one instalment, due and posted on the
        // payment date. CM_COD_PGT_FUN ties it to this payment, while the references that do not
        // apply get -1.
        TLinhaDinheiro linha{
            {QStringLiteral("CM_COD_TIP_CTA"), 4},
            {QStringLiteral("CM_COD_CATEG_CTA"), iCodCateg},
            {QStringLiteral("CM_COD_DESCR_CTA"), iCodDescr},
            {QStringLiteral("CM_DAT_CAD"), m_p.DataServidor()},
            {QStringLiteral("CM_DAT_VENC"), l.data},
            {QStringLiteral("CM_DAT_LANC"), l.data},
            {QStringLiteral("CM_STA_TUS"), Codigo(TStatusConta::Pago)},
            {QStringLiteral("CM_JUROS"), 0},
            {QStringLiteral("CM_DESCONTOS"), 0},
            {QStringLiteral("CM_COD_BCO_CTA"), l.iCodBco},
            {QStringLiteral("CM_COD_MEIO_PGT"), meio},
            {QStringLiteral("CM_PARCELA"), QStringLiteral("1/1")},
            {QStringLiteral("CM_HISTORICO"), QString(QLatin1String(""))},
            {QStringLiteral("CM_NUM_DOC"), QString(QLatin1String(""))},
            {QStringLiteral("CM_TIP_ORIG_DEST"), QStringLiteral("FUNCIONARIO")},
            {QStringLiteral("CM_COD_FUN"), m_iCodFun},
            {QStringLiteral("CM_RECORRENCIA"), QStringLiteral("NAO")},
            {QStringLiteral("CM_COD_RECORRENCIA"), -1},
            {QStringLiteral("CM_COD_PARCELAMENTO"), -1},
            {QStringLiteral("CM_COD_ORIG_DEST"), -1},
            {QStringLiteral("CM_COD_CLI"), -1},
            {QStringLiteral("CM_COD_FOR"), -1},
            {QStringLiteral("CM_COD_BCO_ORIG_DEST"), -1},
            {QStringLiteral("CM_COD_PGT"), -1},
            {QStringLiteral("CM_COD_VALE"), -1},
            {QStringLiteral("CM_COD_PGT_FUN"), m_iCodPgt},
        };
        // Both amounts are the net value, in line with the zero interest and zero discounts set
        // above.
        linha.Valor(QStringLiteral("CM_VALOR"), liquido).Valor(QStringLiteral("CM_VALOR_LAN"), liquido);
        TLancamentosFinanceiros(m_p).Insere(linha);
        u.Confirma();
    }
    // Cleared only after the confirmation, so a refused posting still has its payment code and
    // instalments.
    m_iCodPgt = -1;
    m_parcelas.clear();
    return true;
}

// Returns true when nothing is open, so a caller may treat true as "no payment left open". Without
// bPergunta it neither asks nor reports. The instalments need no reopening, since they are settled
// only by Lanca.
bool TPagtoProf::Cancela(bool bPergunta)
{
    if (!Aberto())
        return true;
    if (bPergunta && !m_p.Mensagens().Pergunta(s("Deseja cancelar os lançamentos?")))
        return false;
    TUnitOfWork u(m_p.DBAUTO());
    TPagamentosFuncionario(m_p).CancelaAberto(m_iCodPgt);
    u.Confirma();
    m_iCodPgt = -1;
    m_parcelas.clear();
    if (bPergunta)
        m_p.Mensagens().Aviso(s("Lançamentos excluídos com sucesso."));
    return true;
}

// Lists the professional's payments that are no longer being built, newest payment date first and
// the higher code first within a day.
QList<TPagtoProf::THistorico> TPagtoProf::Historico() const
{
    QList<THistorico> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_PGT, CM_DAT_PGT, CM_DES_PGT, CM_TOT_PGT, CM_OBS, CM_MES_REF, CM_ANO_REF "
                                               "FROM TAB_PGT_FUN WHERE CM_COD_FUN = ? AND CM_CONEXAO IS NULL "
                                               "ORDER BY CM_DAT_PGT DESC, CM_COD_PGT DESC"),
                                {m_iCodFun});
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toDate(), q.value(2).toString().trimmed(), TCentavos::DeColuna(q.value(3)),
                  q.value(4).toString(), q.value(5).toInt(), q.value(6).toInt()});
    return r;
}

// Deletes a payment from the history after the user confirms, and reopens its loan instalments in
// the same unit.
bool TPagtoProf::ApagaPagamento(int iCodPgt)
{
    IMensagens& msg = m_p.Mensagens();
    if (iCodPgt <= 0) {
        msg.Aviso(s("Nenhum pagamento selecionado."));
        return false;
    }
    // Deleting would otherwise leave the open payment without its buttons.
    if (Aberto()) {
        msg.Aviso(s("Cancele ou lance o pagamento em aberto antes de apagar um pagamento do histórico."));
        return false;
    }
    if (!msg.Pergunta(s("Deseja apagar o pagamento selecionado?\rObs: Caso existam \"Descontos de empréstimo\" no pagamento, os mesmos "
                        "terão seu status alterados para em aberto.")))
        return false;
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    // Only the instalments this payment took reopen.
    TEmprestimosFuncionario(m_p).ReabreParcelasDoPagamento(iCodPgt);
    // Anything but one row means the payment is no longer there. Returning without Confirma also
    // undoes the reopening of the instalments just above.
    if (TPagamentosFuncionario(m_p).ApagaConcluido(iCodPgt) != 1) {
        msg.Aviso(s("Esse pagamento já foi apagado."));
        return false;
    }
    u.Confirma();
    msg.Aviso(s("Lançamentos excluídos com sucesso."));
    return true;
}
