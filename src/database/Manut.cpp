/*
 * Batch repairs of the shop's data: renumbering, recalculating, filling in missing rows and
 * clearing out old ones. Each public repair opens a TUnitOfWork, does its work and calls Confirma
 * as its last step, so an exception on the way leaves without confirming. Those that work row by
 * row first read their rows into a list and let the reading query go, then write. Progress, when a
 * callback is given, is told as steps done out of a total, starting at zero. What the returned
 * number counts differs from one repair to another.
 */
#include "database/Manut.h"

#include "core/Dinheiro.h"
#include "core/FormaPagamento.h"
#include "core/Texto.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <cmath>
#include <iterator>
#include <QSqlQuery>

// Numbers the checklist items 1, 2, 3 and so on in the order of their keys, whatever order they
// had before: keys 3, 7 and 12 get 1, 2 and 3. Returns the number of items.
int TManut::AjustaChkPer(const Progresso& progresso)
{
    TUnitOfWork uow(m_db);
    QList<int> chaves;
    {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        Executa(q, QStringLiteral("SELECT CM_COD_ITE_CHK FROM TAB_ITEM_CHK_LIST ORDER BY CM_COD_ITE_CHK"));
        while (q.next())
            chaves << q.value(0).toInt();
    }
    const int total = chaves.size();
    if (progresso)
        progresso(0, total);
    // Prepared once and run for each key with new values, so the server does not parse the
    // statement again for every item.
    QSqlQuery u(m_db);
    if (!u.prepare(QStringLiteral("UPDATE TAB_ITEM_CHK_LIST SET CM_NUM_ORD = :ORDEM WHERE CM_COD_ITE_CHK = :CHAVE")))
        throw TErroBanco(u.lastError());
    for (int i = 0; i < total; ++i) {
        u.bindValue(QStringLiteral(":ORDEM"), i + 1);
        u.bindValue(QStringLiteral(":CHAVE"), chaves.at(i));
        Executa(u);
        if (progresso)
            progresso(i + 1, total);
    }
    uow.Confirma();
    return total;
}

// Copies the product's current code over the one kept on the lines of orders and sales, matching
// by CM_COD_EST. Returns the lines updated in both tables together, including those whose code was
// already right.
int TManut::MudaCodPcOS(const Progresso& progresso)
{
    TUnitOfWork uow(m_db);
    QSqlQuery cfg(m_db);
    Executa(cfg, QStringLiteral("SELECT FIRST 1 CM_CMP_BUS FROM TAB_CON_FIG ORDER BY CM_COD_CFG"));
    // Only the exact value LOJA, blanks aside, picks CM_COD_AUT; another value, or no
    // configuration row, picks CM_COD_FOR.
    const bool loja = cfg.next() && cfg.value(0).toString().trimmed() == QLatin1String("LOJA");
    const QString codigo = loja ? QStringLiteral("P.CM_COD_AUT") : QStringLiteral("P.CM_COD_FOR");
    // Each table in one statement; the lines' own triggers run for every row as for an edit.
    const struct {
        const char* tabela;
        const char* coluna;
        const char* onde;
    } tabelas[] = {
        {"TAB_PEC_OS", "CM_COD_PEC", " AND L.CM_COD_OS IS NOT NULL"},
        {"TAB_ITE_VND", "CM_COD_ITE", ""},
    };
    if (progresso)
        progresso(0, 2);
    int feitos = 0;
    int passo = 0;
    for (const auto& t : tabelas) {
        QSqlQuery u(m_db);
        // The EXISTS keeps lines whose product is no longer registered as they are; without it the
        // subquery would find no row and set their code to NULL.
        Executa(u, QStringLiteral("UPDATE %1 L SET L.%2 = (SELECT %3 FROM TAB_CAD_PROD P WHERE P.CM_COD_EST = L.CM_COD_EST) "
                                  "WHERE EXISTS (SELECT 1 FROM TAB_CAD_PROD P WHERE P.CM_COD_EST = L.CM_COD_EST)%4")
                       .arg(QString::fromLatin1(t.tabela), QString::fromLatin1(t.coluna), codigo, QString::fromLatin1(t.onde)));
        feitos += u.numRowsAffected();
        if (progresso)
            progresso(++passo, 2);
    }
    uow.Confirma();
    return feitos;
}

// Gives every sale with status EFT a row in TAB_CTR_EFT_VND when it has none. The NOT EXISTS makes
// the run repeatable: sales covered by an earlier run are not selected again. Returns the number
// of rows inserted.
int TManut::CtrEftFinVnd(const Chave& chave, const Progresso& progresso)
{
    TUnitOfWork uow(m_db);
    QList<int> vendas;
    {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT V.CM_COD_VND FROM TAB_VND_BAL V WHERE V.CM_STA_TUS = :STATUS AND NOT EXISTS "
                                      "(SELECT 1 FROM TAB_CTR_EFT_VND E WHERE E.CM_COD_VND = V.CM_COD_VND) ORDER BY V.CM_COD_VND")))
            throw TErroBanco(q.lastError());
        q.bindValue(QStringLiteral(":STATUS"), QStringLiteral("EFT"));
        Executa(q);
        while (q.next())
            vendas << q.value(0).toInt();
    }
    const int total = vendas.size();
    if (progresso)
        progresso(0, total);
    QSqlQuery i(m_db);
    if (!i.prepare(QStringLiteral("INSERT INTO TAB_CTR_EFT_VND (CM_COD_EFT_VND, CM_COD_VND) VALUES (:CHAVE, :VENDA)")))
        throw TErroBanco(i.lastError());
    for (int n = 0; n < total; ++n) {
        // `chave` supplies one new key per row; a result below 1 means it got none, and the
        // exception then ends the whole run before Confirma.
        const int k = chave(QStringLiteral("TAB_CTR_EFT_VND"), QStringLiteral("CM_COD_EFT_VND"));
        if (k < 1)
            throw TErroBanco(QString::fromUtf8("Não foi possível salvar o registro. Tente novamente."));
        i.bindValue(QStringLiteral(":CHAVE"), k);
        i.bindValue(QStringLiteral(":VENDA"), vendas.at(n));
        Executa(i);
        if (progresso)
            progresso(n + 1, total);
    }
    uow.Confirma();
    return total;
}

// Deletes the orders without a number together with their dependent rows. Returns the orders
// deleted, not counting the dependents.
int TManut::ApagaOsNula(const Progresso& progresso)
{
    TUnitOfWork uow(m_db);
    // What hangs on an order goes first, then the orders; the -5 mark of an older run counts too.
    const QString ordens = QStringLiteral("(SELECT O.CM_COD_OS FROM TAB_CAD_OS O WHERE O.CM_NUM_OS IS NULL OR O.CM_NUM_OS = -5)");
    const char* dependentes[] = {"TAB_PEC_OS", "TAB_SVC_OS", "TAB_CTR_PGT", "TAB_PGT_VND", "TAB_CAD_DEF"};
    const int total = int(std::size(dependentes)) + 1;
    int passo = 0;
    if (progresso)
        progresso(0, total);
    // The subquery finds the dependents through TAB_CAD_OS, so the orders must still be there:
    // deleted first, they would leave it empty and these rows would stay behind.
    for (const char* t : dependentes) {
        ExecutaComando(m_db, QStringLiteral("DELETE FROM %1 WHERE CM_COD_OS IN %2").arg(QString::fromLatin1(t), ordens));
        if (progresso)
            progresso(++passo, total);
    }
    const int n = ExecutaComando(m_db, QStringLiteral("DELETE FROM TAB_CAD_OS WHERE CM_NUM_OS IS NULL OR CM_NUM_OS = -5"));
    if (progresso)
        progresso(total, total);
    uow.Confirma();
    return n;
}

// Replaces placeholder values (old dates, zeros, midnight, whole words for marital status) with
// today's date, NULL or a one-letter code, driven by a table of steps. Returns the sum of rows
// changed by the steps, so a client with both dates cleared counts twice.
int TManut::Datas(const Progresso& progresso)
{
    // A date on or before 31/12/1899 stands for none in older rows.
    const QDate limite(1899, 12, 31);
    enum Novo { Hoje, Nulo, Texto };
    struct TPasso {
        const char* tabela;
        const char* coluna;
        const char* onde; // "?" is the date limit, or the value looked for
        Novo novo;
        const char* texto;
        QVariant procura;
        QVariant outro = {}; // a second value for "?" after procura
    };
    // The steps run from top to bottom, and the two on CM_BOM_PAR depend on it: cash payments get
    // NULL first, and since NULL <= limit is not true, the next step gives today's date to the
    // remaining payments only. Swapped, the cash ones would receive today's date too.
    const TPasso passos[] = {
        {"TAB_PGT_VND", "CM_DAT_PGT", "CM_DAT_PGT <= ? OR CM_DAT_PGT IS NULL", Hoje, "", limite},
        {"TAB_PGT_VND", "CM_BOM_PAR", "CM_BOM_PAR <= ? AND CM_TIP_PGT = ?", Nulo, "", limite, Codigo(TFormaPagamento::Dinheiro)},
        {"TAB_PGT_VND", "CM_BOM_PAR", "CM_BOM_PAR <= ?", Hoje, "", limite},
        {"TAB_CAD_VAL", "CM_DAT_VAL", "CM_DAT_VAL <= ? OR CM_DAT_VAL IS NULL", Hoje, "", limite},
        {"TAB_PGT_NF", "CM_DAT_PGT", "CM_DAT_PGT <= ? OR CM_DAT_PGT IS NULL", Hoje, "", limite},
        {"TAB_CAD_CLI", "CM_DAT_CAD", "CM_DAT_CAD <= ?", Nulo, "", limite},
        {"TAB_CAD_CLI", "CM_DAT_NAS", "CM_DAT_NAS <= ?", Nulo, "", limite},
        {"TAB_CAD_CTA", "CM_DAT_LAN", "CM_DAT_LAN <= ?", Nulo, "", limite},
        {"TAB_CAD_CTA", "CM_DAT_LMB", "CM_DAT_LMB <= ?", Nulo, "", limite},
        {"TAB_CAD_OS", "CM_NUM_NFE", "CM_NUM_NFE = ?", Nulo, "", 0},
        {"TAB_CAD_OS", "CM_HOR_SAI", "CM_HOR_SAI = ?", Nulo, "", QTime(0, 0)},
        {"TAB_CAD_FUN", "CM_DAT_DEM", "CM_DAT_DEM <= ?", Nulo, "", limite},
        {"TAB_CAD_CLI", "CM_ECV_CLI", "CM_ECV_CLI = ?", Texto, "C", QStringLiteral("CASADO")},
        {"TAB_CAD_CLI", "CM_ECV_CLI", "CM_ECV_CLI = ?", Texto, "S", QStringLiteral("SOLTEIRO")},
        {"TAB_CAD_PROD", "CM_COD_GRP", "CM_COD_GRP = ?", Nulo, "", 0},
        {"TAB_CAD_PROD", "CM_COD_SUB", "CM_COD_SUB = ?", Nulo, "", 0},
    };
    TUnitOfWork uow(m_db);
    const int total = int(std::size(passos));
    int feitos = 0, mudadas = 0;
    if (progresso)
        progresso(0, total);
    for (const TPasso& p : passos) {
        const QString tabela = QString::fromLatin1(p.tabela), coluna = QString::fromLatin1(p.coluna);
        // The schema probe: a table or column of a subsystem this database has not got yet is skipped.
        if (Sql::Primeiro(m_db, QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?"),
                          {tabela, coluna})
                .isValid()) {
            // Hoje and Nulo go into the text as SQL words and bind nothing; only Texto adds a
            // placeholder in the SET part.
            const QString valor = p.novo == Hoje ? QStringLiteral("CURRENT_DATE") : p.novo == Nulo ? QStringLiteral("NULL") : QStringLiteral("?");
            QVariantList valores;
            // Placeholders are filled by position, and SET stands before WHERE, so the new text
            // must come ahead of the values looked for.
            if (p.novo == Texto)
                valores << QString::fromLatin1(p.texto);
            valores << p.procura;
            if (p.outro.isValid())
                valores << p.outro;
            mudadas += ExecutaComando(m_db, QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4").arg(tabela, coluna, valor, QString::fromLatin1(p.onde)),
                                      valores);
        }
        if (progresso)
            progresso(++feitos, total);
    }
    uow.Confirma();
    return mudadas;
}

// Narrower than ApagaOsNula: only rows of type OS with a NULL number, and only when they have
// neither parts nor services. An order with either one is kept, and nothing but the order row is
// deleted.
int TManut::OSSemNumero(const Progresso& progresso)
{
    TUnitOfWork uow(m_db);
    if (progresso)
        progresso(0, 1);
    const int n = ExecutaComando(m_db, QStringLiteral("DELETE FROM TAB_CAD_OS O WHERE O.CM_TIP = ? AND O.CM_NUM_OS IS NULL "
                                                      "AND NOT EXISTS (SELECT 1 FROM TAB_PEC_OS P WHERE P.CM_COD_OS = O.CM_COD_OS) "
                                                      "AND NOT EXISTS (SELECT 1 FROM TAB_SVC_OS S WHERE S.CM_COD_OS = O.CM_COD_OS)"),
                                 {QStringLiteral("OS")});
    if (progresso)
        progresso(1, 1);
    uow.Confirma();
    return n;
}

// Works out the net value of sale items again by spreading the sale's discount over them in
// proportion to their totals. Only items whose net differs from their total are looked at. Returns
// how many were really changed, which may be fewer than the progress total.
int TManut::RecalcValLiqItemVnd(const Progresso& progresso)
{
    TUnitOfWork uow(m_db);
    struct TItem {
        int iCod;
        double dTot, dDes, dTotVenda;
        qint64 liq;
    };
    QList<TItem> itens;
    {
        // The inner SUM takes all items of the sale, including those the WHERE leaves out, because
        // the discount applies to the whole sale.
        QSqlQuery q = Sql::Consulta(m_db, QStringLiteral(
            "SELECT I.CM_COD_ITE_VND, I.CM_VAL_TOT, V.CM_VAL_DES, "
            "(SELECT SUM(T.CM_VAL_TOT) FROM TAB_ITE_VND T WHERE T.CM_COD_VND = I.CM_COD_VND), I.CM_VAL_LIQ "
            "FROM TAB_ITE_VND I JOIN TAB_VND_BAL V ON V.CM_COD_VND = I.CM_COD_VND "
            "WHERE I.CM_VAL_LIQ <> I.CM_VAL_TOT ORDER BY I.CM_COD_ITE_VND"));
        while (q.next())
            itens << TItem{q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                           TCentavos::DeColuna(q.value(4)).Centavos()};
    }
    const int total = int(itens.size());
    if (progresso)
        progresso(0, total);
    int feitos = 0, mudadas = 0;
    for (const TItem& i : itens) {
        double liq = 0;
        // Avoids dividing by a sale total of zero; an item with a total of zero or less gets a net
        // value of zero.
        if (i.dTot > 0 && i.dTotVenda != 0) {
            // The discount as a percentage of the sale: 20.00 off 200.00 is 10, so an item of
            // 50.00 nets 45.00.
            const double p = i.dDes * 100.0 / i.dTotVenda;
            liq = i.dTot - i.dTot * p / 100.0;
        }
        // The column keeps cents: compared as it will be stored.
        const qint64 novo = Dinheiro::Centavos(liq);
        if (novo != i.liq) {
            ExecutaComando(m_db, QStringLiteral("UPDATE TAB_ITE_VND SET CM_VAL_LIQ = ? WHERE CM_COD_ITE_VND = ?"),
                           {Dinheiro::Reais(novo), i.iCod});
            ++mudadas;
        }
        if (progresso)
            progresso(++feitos, total);
    }
    uow.Confirma();
    return mudadas;
}

// Field number iPos, counted from 1, of a line separated by semicolons. A position outside the
// line gives an empty string: of "A;B", 2 gives "B", while 0, 3 and 9 give nothing.
QString TManut::PegaCSV(int iPos, const QString& sLinha)
{
    const QStringList campos = (sLinha + QLatin1Char(';')).split(QLatin1Char(';'));
    return iPos < 1 || iPos > campos.size() ? QString() : campos[iPos - 1];
}

// The code of a maker's model, or -1 when there is none; with several of the same name, the lowest
// code. The name is compared without accents and in capitals, so the table has to hold it that way
// to be found.
int TManut::TemModelo(const QString& sModelo, int iCodMontadora)
{
    const QVariant v = Sql::Primeiro(m_db, QStringLiteral("SELECT FIRST 1 CM_COD_MODELO FROM TAB_MODELO_VEICULO "
                                                          "WHERE CM_COD_MONTADORA = ? AND CM_MODELO = ? ORDER BY CM_COD_MODELO"),
                                     {iCodMontadora, Texto::RemoveAcentos(sModelo).toUpper()});
    return v.isValid() ? v.toInt() : -1;
}

// Mends the version text of a vehicle whose model name has two words. It goes on only when neither
// the whole name nor its first word is a model of the maker but the first two words together are;
// words three to six are then the version. It opens no unit of work, as ZeroNaVersao calls it
// inside its own.
void TManut::AjustaVeiculo(const QString& sVeiculo, int iCodMontadora, int iCodVersao)
{
    QString nome = Texto::RemoveAcentos(sVeiculo).toUpper();
    if (nome.trimmed().isEmpty())
        nome = QStringLiteral("NAO DEFINIDO");
    // The whole name, or its first word, is a model: nothing to mend.
    if (TemModelo(nome, iCodMontadora) > 0 || TemModelo(nome.section(QLatin1Char(' '), 0, 0), iCodMontadora) > 0)
        return;
    // Words become fields: "AB CD EF" turns into "AB;CD;EF;", so that they can be taken by
    // position.
    QString campos = nome + QLatin1Char(' ');
    campos.replace(QLatin1Char(' '), QLatin1Char(';'));
    if (Texto::PegaCSV(2, campos).trimmed().isEmpty())
        return;
    if (TemModelo(Texto::PegaCSV(1, campos) + QLatin1Char(' ') + Texto::PegaCSV(2, campos), iCodMontadora) <= 0)
        return;
    // The version as it was stored (a "0" for each missing word) and as it should read.
    QString gravado, certo;
    for (int i = 3; i <= 6; ++i) {
        // The two PegaCSV differ on a missing field, and the repair rests on that: the one in
        // Texto rebuilds the stored text, this class's own adds nothing.
        gravado += Texto::PegaCSV(i, campos);
        certo += PegaCSV(i, campos);
    }
    gravado = gravado.trimmed();
    if (gravado.isEmpty())
        return;
    // The old text in the WHERE limits the change to a version that still reads exactly as
    // rebuilt; one that was edited since, or already mended, is left alone.
    ExecutaComando(m_db, QStringLiteral("UPDATE TAB_VERSAO_VEICULO SET CM_VERSAO = ? WHERE CM_COD_VERSAO = ? AND CM_VERSAO = ?"),
                   {certo.trimmed(), iCodVersao, gravado});
}

// Runs AjustaVeiculo over the distinct vehicle, maker and version combinations of the clients'
// vehicles that have a version. Returns the number of combinations read, not of versions mended.
int TManut::ZeroNaVersao(const Progresso& progresso)
{
    TUnitOfWork uow(m_db);
    struct TVec {
        QString sVec;
        int iMont, iVersao;
    };
    QList<TVec> vecs;
    {
        QSqlQuery q = Sql::Consulta(m_db, QStringLiteral("SELECT DISTINCT CM_VEC, CM_COD_MONTADORA, CM_COD_VERSAO FROM TAB_CTR_CLI_VEC "
                                                         "WHERE CM_COD_VERSAO > 0"));
        while (q.next())
            vecs << TVec{q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt()};
    }
    const int total = int(vecs.size());
    if (progresso)
        progresso(0, total);
    int feitos = 0;
    for (const TVec& v : vecs) {
        // A blank vehicle name is passed over but still counts as a step, so the progress reaches
        // its total.
        if (!v.sVec.trimmed().isEmpty())
            AjustaVeiculo(v.sVec, v.iMont, v.iVersao);
        if (progresso)
            progresso(++feitos, total);
    }
    uow.Confirma();
    return total;
}
