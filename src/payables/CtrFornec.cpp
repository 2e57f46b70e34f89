/*
 * Reads suppliers' payments, purchases and credits into lists with totals, and makes the writes
 * that start from them: a purchase entry's status changed, a credit deleted or created. Each
 * Filtra builds its list query from the public filter fields, adding every value in the order of
 * its placeholder, and replaces Linhas. The row methods take an index into Linhas, so Filtra has
 * to run first and an index is good only until the next run. The list may be older than the
 * database, so AlteraSituacao and Apaga repeat the expected status inside the statement that
 * writes.
 */
#include "payables/CtrFornec.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

#include <QSqlQuery>
#include <QStringList>

#include <cmath>
#include <QVariantList>

namespace {

// The supplier and period conditions the three lists share, appended to sql with their values.
void condicoesCF(const TFiltroFornec& f, const QString& sColFor, const QString& sColData, QString& sql, QVariantList& v,
                 bool bSoComFornecedor = true)
{
    // A null supplier key fails this test as well as 0, because a comparison with null is not true
    // in SQL.
    if (bSoComFornecedor)
        sql += QStringLiteral(" AND ") + sColFor + QStringLiteral(" > 0");
    // Text and value are added together, since values are bound by position. A key of 0 or below
    // adds nothing and leaves all suppliers in.
    if (f.iCodFor > 0) {
        sql += QStringLiteral(" AND ") + sColFor + QStringLiteral(" = ?");
        v << f.iCodFor;
    }
    // Both ends of the period are included, and a row with a null date drops out as soon as a
    // period applies.
    if (!f.bSemPeriodo && !sColData.isEmpty()) {
        sql += QStringLiteral(" AND ") + sColData + QStringLiteral(" BETWEEN ? AND ?");
        v << f.de << f.ate;
    }
}

} // namespace

// ---- payments ---------------------------------------------------------------------------------

void TCtrPgtFornec::Filtra()
{
    Linhas.clear();
    total = TCentavos();
    // The LEFT JOIN keeps a payment whose supplier record is gone, with an empty name. WHERE 1 = 1
    // lets every later condition start with AND. The column order here is the one q.value(0) to
    // q.value(7) rely on.
    QString sql = QStringLiteral("SELECT P.CM_COD_PGT_FOR, P.CM_DAT_PGT, P.CM_COD_FOR, P.CM_STA_TUS, P.CM_VAL_TOT, P.CM_TOT_LAN, "
                                 "P.CM_DIV_RES, F.CM_RAZ_SOC FROM TAB_PGT_FORNEC P "
                                 "LEFT JOIN TAB_CAD_FOR F ON F.CM_COD_FOR = P.CM_COD_FOR WHERE 1 = 1");
    QVariantList v;
    condicoesCF(filtro, QStringLiteral("P.CM_COD_FOR"), QStringLiteral("P.CM_DAT_PGT"), sql, v);
    // Ambos adds no condition at all, so a payment with some status other than these two is listed
    // and counted too.
    if (situacao != TSituacao::Ambos) {
        sql += QStringLiteral(" AND P.CM_STA_TUS = ?");
        v << Codigo(situacao == TSituacao::Faturada ? TStatusDocumento::Faturada : TStatusDocumento::Quitada);
    }
    // The payment key settles the order of payments made on the same date.
    sql += QStringLiteral(" ORDER BY P.CM_DAT_PGT, P.CM_COD_PGT_FOR");
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
    while (q.next()) {
        TLinha l;
        l.iCodPgt = q.value(0).toInt();
        l.data = q.value(1).toDate();
        l.iCodFor = q.value(2).toInt();
        l.sStatus = q.value(3).toString().trimmed();
        l.total = TCentavos::DeColuna(q.value(4));
        l.lancado = TCentavos::DeColuna(q.value(5));
        l.saldo = TCentavos::DeColuna(q.value(6));
        l.sFornecedor = q.value(7).toString().trimmed();
        total += l.total;
        Linhas.append(l);
    }
}

// ---- purchases --------------------------------------------------------------------------------

void TCtrComprasFornec::Filtra()
{
    IMensagens& msg = m_p.Mensagens();
    // Four ticks become bTodas, which drops the status condition below; entries with a status
    // outside the four then appear as well.
    if (!bTodas && bEmAberto && bFaturadas && bQuitadas && bContas)
        bTodas = true;
    // With no box ticked the status list would be an empty IN (), which is not valid SQL. The
    // public flags themselves change here, so a caller that displays them has to read them back
    // after the call.
    if (!bTodas && !bEmAberto && !bFaturadas && !bQuitadas && !bContas) {
        msg.Aviso(s("É necessário selecionar alguma opção de FILTRO."), kAviso);
        bTodas = bEmAberto = bFaturadas = bQuitadas = bContas = true;
    }
    Linhas.clear();
    grade = creditos = pendente = aPagar = TCentavos();
    const QSqlDatabase db = m_p.DBAUTO();

    QString sql = QStringLiteral("SELECT CM_COD_NF, CM_STA_TUS, CM_NR_NF, CM_DAT_NF, CM_TOT_PROD, CM_TOT_ICMS_ST, CM_TOT_FRETE, "
                                 "CM_TOT_SEGURO, CM_TOT_OUTROS, CM_TOT_DESCONTO, CM_VAL_NF, CM_FOR_NEC FROM TAB_CAD_NF WHERE 1 = 1");
    // Values go in as the text gains its question marks: supplier, period, statuses, number. A new
    // condition must add its value at the same point as its text.
    QVariantList v;
    // An entry without a supplier is still a purchase the list shows.
    condicoesCF(filtro, QStringLiteral("CM_COD_FOR"), QStringLiteral("CM_DAT_NF"), sql, v, false);
    if (!bTodas) {
        QStringList st;
        const QList<std::pair<bool, TStatusEntrada>> caixas = {{bEmAberto, TStatusEntrada::EmAberto},
                                                               {bQuitadas, TStatusEntrada::Quitada},
                                                               {bFaturadas, TStatusEntrada::Faturada},
                                                               {bContas, TStatusEntrada::ContaAPagar}};
        // One mark and one code are added per ticked box, so the counts cannot differ. With only
        // bEmAberto and bFaturadas ticked, the condition becomes IN (?,?) with those two codes.
        for (const auto& [b, status] : caixas)
            if (b) {
                st << QStringLiteral("?");
                v << Codigo(status);
            }
        sql += QStringLiteral(" AND CM_STA_TUS IN (") + st.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // CONTAINING is Firebird's substring test, without regard to case: typing 12 finds 12, 123 and
    // 4120.
    if (!sNumero.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND CM_NR_NF CONTAINING ?");
        v << sNumero.trimmed();
    }
    // A column name cannot be bound as a value, so each order is a fixed text. Nenhuma leaves the
    // order to the database.
    switch (ordem) {
    case TOrdem::Numero: sql += QStringLiteral(" ORDER BY CM_NR_NF"); break;
    case TOrdem::Data: sql += QStringLiteral(" ORDER BY CM_DAT_NF DESC, CM_NR_NF"); break;
    case TOrdem::Total: sql += QStringLiteral(" ORDER BY CM_VAL_NF"); break;
    case TOrdem::Fornecedor: sql += QStringLiteral(" ORDER BY CM_COD_FOR"); break;
    case TOrdem::Nenhuma: break;
    }
    QSqlQuery q = Sql::Consulta(db, sql, v);
    while (q.next()) {
        TLinha l;
        l.iCodNF = q.value(0).toInt();
        // Trimmed because ListaAPagar and PagamentoDaLinha compare this text for equality with a
        // status code, and padding would make them differ.
        l.sStatus = q.value(1).toString().trimmed();
        l.sNr = q.value(2).toString().trimmed();
        l.data = q.value(3).toDate();
        l.produtos = TCentavos::DeColuna(q.value(4));
        l.st = TCentavos::DeColuna(q.value(5));
        l.frete = TCentavos::DeColuna(q.value(6));
        l.seguro = TCentavos::DeColuna(q.value(7));
        l.outros = TCentavos::DeColuna(q.value(8));
        l.desconto = TCentavos::DeColuna(q.value(9));
        l.geral = TCentavos::DeColuna(q.value(10));
        l.sFornecedor = q.value(11).toString().trimmed();
        grade += l.geral;
        Linhas.append(l);
    }
    // Releases the cursor before the sums below run on the same connection.
    q.finish();

    // "Pendente:" and "Créditos:" ignore the period, the boxes and the number.
    QString sAberto = QStringLiteral("SELECT SUM(CM_VAL_NF) FROM TAB_CAD_NF WHERE CM_STA_TUS = ?");
    // Only positive remainders count, so a negative one on one payment does not reduce the debt of
    // another.
    QString sDivida = QStringLiteral("SELECT SUM(CM_DIV_RES) FROM TAB_PGT_FORNEC WHERE CM_DIV_RES > 0");
    QString sCred = QStringLiteral("SELECT SUM(CM_VALOR) FROM TAB_CRED_FORNEC WHERE CM_STA_TUS = ?");
    // One value list for each of the three texts. vd starts empty because sDivida has no
    // placeholder until a supplier is chosen.
    QVariantList va{Codigo(TStatusEntrada::EmAberto)}, vd, vc{Codigo(TStatusCredFornec::Disponivel)};
    if (filtro.iCodFor > 0) {
        for (QString* s : {&sAberto, &sDivida, &sCred})
            *s += QStringLiteral(" AND CM_COD_FOR = ?");
        va << filtro.iCodFor;
        vd << filtro.iCodFor;
        vc << filtro.iCodFor;
    }
    pendente = TCentavos::DeColuna(Sql::Primeiro(db, sAberto, va)) + TCentavos::DeColuna(Sql::Primeiro(db, sDivida, vd));
    creditos = TCentavos::DeColuna(Sql::Primeiro(db, sCred, vc));
    // With 1,000.00 in open entries, 200.00 left on payments and 300.00 in available credits,
    // pendente is 1,200.00 and aPagar 900.00. It goes below zero when the credits exceed the debt.
    aPagar = pendente - creditos;
}

// Works from the listed statuses without asking the database again. If the marked rows have keys 7
// (open), 8 (paid) and 9 (open), the result is "7;9;" and iPuladas is 1, which brings the second
// notice.
QString TCtrComprasFornec::ListaAPagar(const QList<int>& linhas)
{
    IMensagens& msg = m_p.Mensagens();
    if (Linhas.isEmpty() || linhas.isEmpty()) {
        msg.Aviso(s("Nenhuma Entrada marcada."), kAviso);
        return QString();
    }
    QString lista;
    int iPuladas = 0;
    for (int l : linhas) {
        // An index outside the list is passed over and does not count as a skipped entry.
        if (l < 0 || l >= Linhas.size())
            continue;
        if (Linhas.at(l).sStatus == Codigo(TStatusEntrada::EmAberto))
            lista += QString::number(Linhas.at(l).iCodNF) + QLatin1Char(';');
        else
            ++iPuladas;
    }
    // Tested before iPuladas, so a selection with nothing open gets this notice alone.
    if (lista.isEmpty()) {
        msg.Aviso(s("Nenhuma Entrada com situação EM ABERTO foi selecionada. Só é possível pagar entradas EM ABERTO."), kAviso);
        return QString();
    }
    if (iPuladas > 0)
        msg.Aviso(s("Apenas as entradas com situação EM ABERTO serão incluídas no pagamento."), kAviso);
    return lista;
}

int TCtrComprasFornec::PagamentoDaLinha(int iLinha) const
{
    if (iLinha < 0 || iLinha >= Linhas.size())
        return -1;
    const QString st = Linhas.at(iLinha).sStatus;
    // Only these two statuses lead to a lookup; for the others the answer is -1 without a query.
    if (st != Codigo(TStatusEntrada::Quitada) && st != Codigo(TStatusEntrada::Faturada))
        return -1;
    // The lowest link key decides when an entry has several links: with links 5 and 9, the payment
    // of link 5 is returned.
    const QVariant v = Sql::Primeiro(m_p.DBAUTO(),
                                     QStringLiteral("SELECT FIRST 1 CM_COD_PGT_FOR FROM TAB_CTR_NF_PGT_FORNEC WHERE CM_COD_NF = ? "
                                                    "ORDER BY CM_COD_CTR_PGT_FORNEC"),
                                     {Linhas.at(iLinha).iCodNF});
    // A null would turn into 0 through toInt and look like a key, so it is answered with -1, as is
    // a missing row.
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

// Checks the stored status, then the payables when going back, and repeats those conditions in the
// UPDATE. The checks choose the notice for the user; the affected row count decides whether the
// change took place.
bool TCtrComprasFornec::AlteraSituacao(int iLinha, bool bContaAPagar)
{
    IMensagens& msg = m_p.Mensagens();
    if (iLinha < 0 || iLinha >= Linhas.size()) {
        msg.Informacao(s("Nenhuma ENTRADA na grade para ser alterada a situação."), kInformacao);
        return false;
    }
    // A reference, so the listed row can be changed in place once the write has succeeded.
    TLinha& l = Linhas[iLinha];
    const QString aberto = Codigo(TStatusEntrada::EmAberto), conta = Codigo(TStatusEntrada::ContaAPagar);
    const QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    // The status read again: the grid may be older than another station's payment.
    const QString atual =
        Sql::Primeiro(db, QStringLiteral("SELECT CM_STA_TUS FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {l.iCodNF}).toString().trimmed();
    // If the entry no longer exists, atual is empty and equals neither code, so both directions
    // are refused.
    if (bContaAPagar && atual != aberto) {
        // Nothing has been written at this point; confirming ends the unit before the notice is
        // shown.
        u.Confirma();
        msg.Aviso(s("Só é possivel alterar a situação para CONTA A PAGAR de um entrada que está EM ABERTO."), kAviso);
        return false;
    }
    if (!bContaAPagar && atual != conta) {
        u.Confirma();
        msg.Aviso(s("Só é possivel alterar a situação para EM ABERTO de um entrada que está como CONTA A PAGAR."), kAviso);
        return false;
    }
    // Back to "EM ABERTO" an entry still paid by payables (the older ledger's or expenses of its
    // own) could be paid a second time by a supplier payment.
    const QString sCarregada = QStringLiteral("(EXISTS (SELECT 1 FROM TAB_CAD_CTA A WHERE A.CM_COD_NF = ?) "
                                              "OR EXISTS (SELECT 1 FROM TAB_CONTAS C WHERE C.CM_COD_NF = ?))");
    // RDB$DATABASE is Firebird's system table with a single row, so a row comes back exactly when
    // the condition holds. The key is bound twice, once for each EXISTS.
    if (!bContaAPagar
        && Sql::Primeiro(db, QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE ") + sCarregada, {l.iCodNF, l.iCodNF}).isValid()) {
        u.Confirma();
        msg.Aviso(s("Essa ENTRADA possui CONTAS A PAGAR lançadas. Portanto não é possível alterar sua situação sem antes excluir essas "
                    "contas."),
                  kAviso);
        return false;
    }
    const QString novo = bContaAPagar ? conta : aberto;
    // The values must match the text chosen: three placeholders towards CONTA A PAGAR, five on the
    // way back, where the two EXISTS tests each need the key again. The count is 0 if the status
    // changed or payables turned up after the checks.
    const int n = ExecutaComando(db, QStringLiteral("UPDATE TAB_CAD_NF SET CM_STA_TUS = ? WHERE CM_COD_NF = ? AND CM_STA_TUS = ?")
                                         + (bContaAPagar ? QString() : QStringLiteral(" AND NOT ") + sCarregada),
                                 bContaAPagar ? QVariantList{novo, l.iCodNF, atual} : QVariantList{novo, l.iCodNF, atual, l.iCodNF, l.iCodNF});
    u.Confirma();
    if (n != 1) {
        msg.Aviso(s("A situação dessa ENTRADA foi alterada em outra estação. Consulte novamente."), kAviso);
        return false;
    }
    // The row follows without a new read. pendente and aPagar, which count open entries, keep
    // their values until the next Filtra.
    l.sStatus = novo;
    msg.Informacao(s("A situação foi alterada com sucesso."), kInformacao);
    return true;
}

// ---- credits ------------------------------------------------------------------------------------

void TCtrCredFornec::Filtra()
{
    Linhas.clear();
    total = TCentavos();
    QString sql = QStringLiteral("SELECT C.CM_COD_CRED_FORNEC, C.CM_DAT_CRIA, C.CM_DAT_UTI, F.CM_RAZ_SOC, C.CM_STA_TUS, C.CM_VALOR, "
                                 "C.CM_OBS FROM TAB_CRED_FORNEC C LEFT JOIN TAB_CAD_FOR F ON F.CM_COD_FOR = C.CM_COD_FOR WHERE 1 = 1");
    QVariantList v;
    // The chosen date serves both the period and the order. With a period on the date of use, a
    // credit whose CM_DAT_UTI is null is left out.
    const QString sData = bPorUso ? QStringLiteral("C.CM_DAT_UTI") : QStringLiteral("C.CM_DAT_CRIA");
    condicoesCF(filtro, QStringLiteral("C.CM_COD_FOR"), sData, sql, v);
    if (situacao != TSituacao::Ambos) {
        sql += QStringLiteral(" AND C.CM_STA_TUS = ?");
        v << Codigo(situacao == TSituacao::Disponivel ? TStatusCredFornec::Disponivel : TStatusCredFornec::Utilizado);
    }
    // Without a period the list is sorted by creation date, whatever bPorUso says; the key orders
    // credits of the same date.
    sql += QStringLiteral(" ORDER BY ") + (filtro.bSemPeriodo ? QStringLiteral("C.CM_DAT_CRIA") : sData)
           + QStringLiteral(", C.CM_COD_CRED_FORNEC");
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
    while (q.next()) {
        TLinha l;
        l.iCodCred = q.value(0).toInt();
        l.criado = q.value(1).toDate();
        l.utilizado = q.value(2).toDate();
        l.sFornecedor = q.value(3).toString().trimmed();
        l.sStatus = q.value(4).toString().trimmed();
        l.valor = TCentavos::DeColuna(q.value(5));
        l.sObs = q.value(6).toString();
        total += l.valor;
        Linhas.append(l);
    }
}

bool TCtrCredFornec::Apaga(int iLinha)
{
    IMensagens& msg = m_p.Mensagens();
    if (iLinha < 0 || iLinha >= Linhas.size()) {
        msg.Aviso(s("Nenhum crédito selecionado para ser apagado."), kAviso);
        return false;
    }
    if (!m_p.TemAutorizacao(185))
        return false;
    // An early answer from the listed status, before the question is asked. The status condition
    // in the DELETE is what protects a credit used since the list was read.
    if (Linhas.at(iLinha).sStatus == Codigo(TStatusCredFornec::Utilizado)) {
        msg.Aviso(s("Não é possível apagar créditos utilizados."), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja apagar o crédito selecionado?"), kPergunta))
        return false;
    TUnitOfWork u(m_p.DBAUTO());
    const int n = ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CRED_FORNEC WHERE CM_COD_CRED_FORNEC = ? AND CM_STA_TUS = ?"),
                                 {Linhas.at(iLinha).iCodCred, Codigo(TStatusCredFornec::Disponivel)});
    u.Confirma();
    // No row was deleted: the credit was used or removed after the list was read.
    if (n != 1)
        msg.Aviso(s("Não é possível apagar créditos utilizados."), kAviso);
    // Runs whether or not the row was deleted, so the indexes a caller holds are out of date in
    // both cases.
    Filtra();
    return n == 1;
}

// Static because it needs no list; a control already showing credits sees the new one only after
// its next Filtra.
int TCtrCredFornec::CriaCredito(TDMPrincipal& principal, int iCodFor, const QString& sValor, const QString& sObs)
{
    IMensagens& msg = principal.Mensagens();
    if (iCodFor <= 0) {
        msg.Aviso(s("Necessário selecionar um fornecedor antes de criar um crédito."), kAviso);
        return -1;
    }
    double d = 0;
    // Infinity and NaN have no value in cents, so they are refused along with text that is no
    // number.
    if (!Texto::LeNumero(sValor, d) || !std::isfinite(d)) {
        msg.Aviso(s("O valor informado está incorreto."), kAviso);
        return -1;
    }
    const TCentavos valor = TCentavos::DeReais(d);
    // The test is on the cents, the same value that is stored, and not on the typed double.
    if (!valor.Positivo()) {
        msg.Aviso(s("O valor do crédito deve ser maior que zero."), kAviso);
        return -1;
    }
    TUnitOfWork u(principal.DBAUTO());
    QString erro;
    const int iCod = principal.InsereLinhaIncrementa(QStringLiteral("TAB_CRED_FORNEC"), QStringLiteral("CM_COD_CRED_FORNEC"),
                                                     {{QStringLiteral("CM_COD_FOR"), iCodFor},
                                                      {QStringLiteral("CM_VALOR"), valor.ParaColuna()},
                                                      {QStringLiteral("CM_DAT_CRIA"), principal.DataServidor()},
                                                      {QStringLiteral("CM_STA_TUS"), Codigo(TStatusCredFornec::Disponivel)},
                                                      {QStringLiteral("CM_OBS"), sObs}},
                                                     &erro);
    // The exception leaves before Confirma, so the unit ends unconfirmed.
    if (iCod < 1)
        throw TErroBanco(erro);
    u.Confirma();
    return iCod;
}
