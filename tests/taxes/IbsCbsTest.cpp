// The IBS/CBS set-up: the shipped code tables and rates as the official tables give them (the
// CSV files under referencia/, read here, not the program's copy), the year's rates a document
// may be issued with (a year without CBS refused, naming the window), the calculation of an item,
// the class chosen in the ICMS situation wizard from the table, the rates typed in their window,
// and an older database's situation rows given the ordinary sale's codes.
#include "core/Calendario.h"
#include "core/Utf8.h"
#include "database/CargaTabelas.h"
#include "database/Sql.h"
#include "support/Ambiente.h"
#include "support/AssistenteTributos.h"
#include "support/Janela.h"
#include "taxes/FrmCadTributosProd.h"
#include "taxes/FrmIbsCbs.h"
#include "taxes/IbsCbs.h"
#include "taxes/TributosIcms.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The rows of a CSV file of the reference tables (RFC 4180: quotes, line breaks inside them).
QList<QStringList> csvIbsCbs(const QString& nome)
{
    QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/reforma-tributaria/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    const QString t = QString::fromUtf8(f.readAll());
    QList<QStringList> linhas;
    QStringList campos;
    QString campo;
    bool aspas = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (aspas) {
            if (c == QLatin1Char('"') && i + 1 < t.size() && t[i + 1] == QLatin1Char('"')) {
                campo += c;
                ++i;
            } else if (c == QLatin1Char('"'))
                aspas = false;
            else
                campo += c;
        } else if (c == QLatin1Char('"'))
            aspas = true;
        else if (c == QLatin1Char(',')) {
            campos << campo;
            campo.clear();
        } else if (c == QLatin1Char('\n')) {
            campos << campo;
            campo.clear();
            linhas << campos;
            campos.clear();
        } else if (c != QLatin1Char('\r'))
            campo += c;
    }
    if (!campo.isEmpty() || !campos.isEmpty())
        linhas << (campos << campo);
    linhas.removeFirst();
    return linhas;
}

// ten-thousandths of a percent of a decimal text of the tables ("0.05", "60", "" for zero).
qint64 dezMilIbsCbs(const QString& t)
{
    qint64 v = 0;
    if (t.isEmpty())
        return 0;
    EXPECT_TRUE(IbsCbs::LeAliquota(t, v)) << t.toStdString();
    return v;
}

} // namespace

TEST(IbsCbs, TheShippedTablesAreTheOfficialOnesAndTheRatesTheYearsTheyGive)
{
    TTesteBanco b;
    QSqlDatabase db = b.dm->DBAUTO();
    const QList<QStringList> csts = csvIbsCbs(s("cst_ibscbs.csv"));
    ASSERT_EQ(csts.size(), 18);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CST_IBSCBS")).toInt(), csts.size());
    for (const QStringList& c : csts)
        EXPECT_EQ(IbsCbs::DescricaoCst(db, c[0]), c[1]) << c[0].toStdString();

    const QList<QStringList> classes = csvIbsCbs(s("cclasstrib.csv"));
    ASSERT_GT(classes.size(), 170);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CCLASSTRIB")).toInt(), classes.size());
    for (const QStringList& c : classes) {
        const std::optional<IbsCbs::TClassificacao> k = IbsCbs::Classificacao(db, c[0]);
        ASSERT_TRUE(k) << c[0].toStdString();
        EXPECT_EQ(k->sCst, c[1]);
        EXPECT_EQ(k->sNome, c[2]);
        EXPECT_EQ(k->sTipoAliquota, c[4]);
        EXPECT_EQ(k->iRedIbs, dezMilIbsCbs(c[5])) << c[0].toStdString();
        EXPECT_EQ(k->iRedCbs, dezMilIbsCbs(c[6])) << c[0].toStdString();
        EXPECT_EQ(k->bNFe, c[9] == QLatin1String("1"));
        EXPECT_EQ(k->bNFCe, c[10] == QLatin1String("1"));
    }

    QMap<int, QMap<QString, QString>> anos;
    for (const QStringList& r : csvIbsCbs(s("rates.csv")))
        anos[r[0].toInt()][r[1]] = r[2];
    const QList<IbsCbs::TAliquotasAno> todas = IbsCbs::TodasAliquotas(db);
    ASSERT_EQ(todas.size(), anos.size());
    for (const IbsCbs::TAliquotasAno& a : todas) {
        ASSERT_TRUE(anos.contains(a.iAno));
        EXPECT_EQ(a.iIbsUF, dezMilIbsCbs(anos[a.iAno][s("IBS_UF")])) << a.iAno;
        EXPECT_EQ(a.iIbsMun, dezMilIbsCbs(anos[a.iAno][s("IBS_MUN")])) << a.iAno;
        const QString cbs = anos[a.iAno][s("CBS")];
        EXPECT_EQ(a.cbs.has_value(), !cbs.isEmpty()) << a.iAno;
        if (a.cbs)
            EXPECT_EQ(*a.cbs, dezMilIbsCbs(cbs));
    }
}

// The rates the law fixes are held twice, as the databases' seed (rates.csv) and as the calendar's
// rows the documents are issued with: every year the seed gives, the calendar gives alike on each
// of its days (the CBS as its reference rate less the year's reduction), and a CBS whose
// reference is not published the calendar leaves out too.
TEST(IbsCbs, TheSeededRatesAreTheCalendarsOnEveryDayOfTheirYear)
{
    const QMap<QString, std::function<std::optional<qint64>(const QDate&)>> tributos{
        {s("CBS"), [](const QDate& d) { return IbsCbs::CbsDaReferencia(std::nullopt, d); }},
        {s("CBS_REFERENCIA"), [](const QDate& d) { return IbsCbs::ReferenciaDoCalendario(d); }},
        {s("IBS_UF"), [](const QDate& d) { return IbsCbs::AliquotaDaLei(IbsCbs::kTributoIbsUF, d); }},
        {s("IBS_MUN"), [](const QDate& d) { return IbsCbs::AliquotaDaLei(IbsCbs::kTributoIbsMun, d); }}};
    const QList<QStringList> linhas = csvIbsCbs(s("rates.csv"));
    ASSERT_FALSE(linhas.isEmpty());
    for (const QStringList& r : linhas) {
        ASSERT_TRUE(tributos.contains(r[1])) << r[1].toStdString();
        const int iAno = r[0].toInt();
        for (const QDate& dia : {QDate(iAno, 1, 1), QDate(iAno, 7, 1), QDate(iAno, 12, 31)}) {
            const std::optional<qint64> lei = tributos.value(r[1])(dia);
            if (r[2].isEmpty()) {
                EXPECT_FALSE(lei) << r[1].toStdString() << " " << iAno;
                continue;
            }
            ASSERT_TRUE(lei) << r[1].toStdString() << " " << iAno;
            EXPECT_EQ(*lei, dezMilIbsCbs(r[2])) << r[1].toStdString() << " " << iAno;
        }
    }
}

// A database made before the table was revised (here: before the program kept the tables' versions
// at all, its cClassTrib table the one of a year ago: 35 codes missing, a reduction and a name since
// corrected, a code since dropped that a product still names) takes the shipped version at the next
// update, in one go, and keeps the dropped code; an unchanged version is not applied again.
TEST(IbsCbs, ARevisedCodeTableReachesADatabaseMadeBeforeIt)
{
    TTesteBanco b;
    QSqlDatabase db = b.dm->DBAUTO();
    const QList<QStringList> classes = csvIbsCbs(s("cclasstrib.csv"));
    b.Sql(s("DROP TABLE TAB_CARGA_TABELA"));
    b.Sql(s("DELETE FROM TAB_TABS_BD WHERE CM_COD_TAB = 2540"));
    b.Sql(s("DELETE FROM TAB_VER_SCRIPT WHERE CM_NUM_SCR = 2540"));
    QFile antigo(s(QUELLOX_SOURCE_DIR "/referencia/reforma-tributaria/cclasstrib_2025-11.csv"));
    ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
    QStringList antigos;
    for (const QStringList& r : csvIbsCbs(s("cclasstrib_2025-11.csv")))
        antigos << s("'%1'").arg(r[0]);
    ASSERT_EQ(antigos.size(), 138);
    b.Sql(s("DELETE FROM TAB_CCLASSTRIB WHERE CM_CCLASSTRIB NOT IN (%1)").arg(antigos.join(QLatin1Char(','))));
    b.Sql(s("UPDATE TAB_CCLASSTRIB SET CM_RED_IBS = 50, CM_NOME = 'nome antigo' WHERE CM_CCLASSTRIB = '200003'"));
    b.Sql(s("INSERT INTO TAB_CCLASSTRIB (CM_CCLASSTRIB, CM_CST, CM_NOME, CM_TIP_ALQ, CM_RED_IBS, CM_RED_CBS) VALUES "
            "('999001', '000', 'código que saiu da tabela', 'Padrão', 0, 0)"));
    b.Sql(s("UPDATE TAB_TRIB_PROD SET CM_CCLASSTRIB = '999001'"));
    ASSERT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CCLASSTRIB")).toInt(), 139);

    ASSERT_TRUE(b.dm->ExecutaScriptsPendentes()) << b.msg.Textos().join(s(" | ")).toStdString();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CCLASSTRIB")).toInt(), classes.size() + 1);
    for (const QStringList& c : classes) {
        const std::optional<IbsCbs::TClassificacao> k = IbsCbs::Classificacao(db, c[0]);
        ASSERT_TRUE(k) << c[0].toStdString();
        EXPECT_EQ(k->sNome, c[2]) << c[0].toStdString();
        EXPECT_EQ(k->iRedIbs, dezMilIbsCbs(c[5])) << c[0].toStdString();
        EXPECT_EQ(k->bNFe, c[9] == QLatin1String("1")) << c[0].toStdString();
    }
    EXPECT_TRUE(IbsCbs::Classificacao(db, s("999001")));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CARGA_TABELA")).toInt(), int(CargaTabelas::Cargas().size())); // each load the program ships

    // The next start finds the version it holds and writes nothing.
    b.Sql(s("UPDATE TAB_CCLASSTRIB SET CM_NOME = 'marca do teste' WHERE CM_CCLASSTRIB = '000001'"));
    ASSERT_TRUE(b.dm->ExecutaScriptsPendentes());
    EXPECT_EQ(IbsCbs::Classificacao(db, s("000001"))->sNome, s("marca do teste"));
}

// A load that cannot be applied is refused naming the table, and the database stays as it was:
// a file without a column the table takes, an empty file, a row the engine refuses after others
// were written (its whole load undone, the version kept the one before).
TEST(IbsCbs, ACodeTableLoadThatFailsLeavesTheDatabaseAsItWas)
{
    TTesteBanco b;
    QSqlDatabase db = b.dm->DBAUTO();
    const CargaTabelas::TCarga& cst = CargaTabelas::Cargas().first();
    ASSERT_EQ(cst.sNome, s("ibscbs.cst"));
    const int iAntes = b.Valor(s("SELECT COUNT(*) FROM TAB_CST_IBSCBS")).toInt();
    const QString sHashAntes = b.Valor(s("SELECT CM_HASH FROM TAB_CARGA_TABELA WHERE CM_NOM_CARGA = 'ibscbs.cst'")).toString();
    ASSERT_FALSE(sHashAntes.trimmed().isEmpty());

    QString erro;
    EXPECT_FALSE(CargaTabelas::Aplica(db, cst, "cst,texto\n998,sem a coluna\n", erro));
    EXPECT_EQ(erro, s("A tabela ibscbs.cst do programa não tem a coluna descricao."));
    erro.clear();
    EXPECT_FALSE(CargaTabelas::Aplica(db, cst, QByteArray(), erro));
    EXPECT_EQ(erro, s("A tabela ibscbs.cst do programa está vazia."));
    erro.clear();
    EXPECT_FALSE(CargaTabelas::Aplica(db, cst, "cst,descricao\n998,\"nova, antes da recusada\"\n99999,longa demais\n", erro));
    EXPECT_TRUE(erro.startsWith(s("A tabela ibscbs.cst não pôde ser atualizada: "))) << erro.toStdString();

    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CST_IBSCBS")).toInt(), iAntes);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CST_IBSCBS WHERE CM_CST = '998'")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT CM_HASH FROM TAB_CARGA_TABELA WHERE CM_NOM_CARGA = 'ibscbs.cst'")).toString(), sHashAntes);
}

// The CBS of 2027 and 2028 is the reference rate less the calendar's 0,1 point: a new installation
// issues 2027 at the TCU's 11,3468 % less it, 11,2468 %, with nothing typed; a year without a
// reference (2028 as shipped) or without any row is refused naming the window. The window shows
// each year's reference and the CBS derived from it, takes the reference only (the CBS cell is not
// typed in), and what is typed there is what the year is issued with; the shipped figure is not
// written as typed, so an installation's row for the Senate's resolution reaches the year.
TEST(IbsCbs, TheCbsIsTheReferenceRateLessTheReductionAndTheWindowAsksTheReference)
{
    TTesteBanco b;
    QSqlDatabase db = b.dm->DBAUTO();
    QString erro;
    const std::optional<IbsCbs::TAliquotasAno> a2027 = IbsCbs::AliquotasParaEmissao(db, QDate(2027, 1, 4), erro);
    ASSERT_TRUE(a2027) << erro.toStdString();
    EXPECT_EQ(*a2027->cbs, 112468);
    EXPECT_FALSE(IbsCbs::AliquotasParaEmissao(db, QDate(2028, 1, 3), erro));
    EXPECT_EQ(erro, s("A alíquota de referência da CBS de 2028 não foi informada: em 2027 e 2028 a CBS é a alíquota de "
                      "referência menos 0,1 ponto percentual (EC 132/2023, ADCT art. 127; LC 214/2025, arts. 347 e 349); "
                      "digite-a em Produtos > Cad. de Produtos > FISCAL > TRIBUTAÇÃO > ICMS > Incluir ou Alterar > "
                      "Alíquotas IBS/CBS antes de emitir o documento."));
    EXPECT_FALSE(IbsCbs::AliquotasParaEmissao(db, QDate(2031, 3, 1), erro));
    EXPECT_TRUE(erro.contains(s("de 2031 não estão cadastradas")));
    const std::optional<IbsCbs::TAliquotasAno> a2026 = IbsCbs::AliquotasParaEmissao(db, QDate(2026, 6, 1), erro);
    ASSERT_TRUE(a2026);
    EXPECT_EQ(*a2026->cbs, 9000);

    TFrmAliquotasIbsCbs w(*b.dm);
    QTableWidget* g = w.GrdAliquotas;
    ASSERT_EQ(g->rowCount(), 3);
    const auto linha = [g](int i) {
        QStringList r;
        for (int c = 0; c < g->columnCount(); ++c)
            r << (g->item(i, c) ? g->item(i, c)->text() : QString());
        return r.join(s(" | "));
    };
    EXPECT_EQ(linha(0), s("2026 | 0,1000 | 0,0000 |  | 0,9000 | fixada em lei: LC 214/2025 art. 343 (CBS de 0,9 % em 2026)"));
    EXPECT_EQ(linha(1), s("2027 | 0,0500 | 0,0500 | 11,3468 | 11,2468 | TCU, Acórdão 2.933/2026-Plenário (28/10/2026), menos "
                          "0,1 ponto"));
    EXPECT_TRUE(g->item(1, 5)->toolTip().startsWith(s("EC 132/2023, ADCT art. 127")));
    EXPECT_EQ(linha(2), s("2028 | 0,0500 | 0,0500 |  |  | informe a alíquota de referência"));
    for (int i = 0; i < g->rowCount(); ++i)
        EXPECT_FALSE(g->item(i, 4)->flags() & Qt::ItemIsEditable) << "the CBS is derived, never typed";
    EXPECT_FALSE(g->item(0, 3)->flags() & Qt::ItemIsEditable) << "2026's CBS is the law's";

    g->item(2, 3)->setText(s("11,4"));
    EXPECT_EQ(g->item(2, 4)->text(), s("11,3000"));
    EXPECT_EQ(g->item(2, 5)->text(), s("referência digitada, menos 0,1 ponto"));
    g->item(1, 3)->setText(s("8,8x"));
    EXPECT_FALSE(w.BtnGravarClick());
    EXPECT_FALSE(IbsCbs::AliquotasDoAno(db, 2028)->referencia) << "nothing written while a row is wrong";
    g->item(1, 3)->setText(s("11,3468"));
    w.EdtAno->setText(s("2029"));
    w.BtnNovoAno->click();
    ASSERT_EQ(g->rowCount(), 4);
    g->item(3, 1)->setText(s("1"));
    g->item(3, 2)->setText(s("0,5"));
    EXPECT_TRUE(w.BtnGravarClick());
    const std::optional<IbsCbs::TAliquotasAno> a = IbsCbs::AliquotasParaEmissao(db, QDate(2028, 1, 3), erro);
    ASSERT_TRUE(a) << erro.toStdString();
    EXPECT_EQ(a->iIbsUF, 500);
    EXPECT_EQ(a->iIbsMun, 500);
    EXPECT_EQ(*a->cbs, 113000);
    const std::optional<IbsCbs::TAliquotasAno> a2029 = IbsCbs::AliquotasDoAno(db, 2029);
    ASSERT_TRUE(a2029);
    EXPECT_EQ(a2029->iIbsUF, 10000);
    EXPECT_EQ(a2029->iIbsMun, 5000);
    EXPECT_FALSE(a2029->cbs);
    EXPECT_FALSE(IbsCbs::AliquotasDoAno(db, 2027)->referencia) << "the shipped figure is the calendar's, not typed";

    // The Senate's resolution, as an installation's row: 2027 follows it, its reduction kept.
    b.inst.Escreve(s("Calendario.csv"), "regra;documento;de;ate;ambiente;valor;fonte\n"
                                        "ibscbs.cbs.referencia;*;2027-01-01;2027-12-31;;11.3;resolução do Senado\n");
    EXPECT_EQ(*IbsCbs::AliquotasParaEmissao(db, QDate(2027, 5, 3), erro)->cbs, 112000)
        << Calendario::Problemas().join(s(" | ")).toStdString();
}

// The rates window refuses what no year can carry, naming the year, the rate and why, writes
// nothing and makes the row current: a reference rate of 95 % (over the calendar's ceiling), rates
// that together pass it, a rate other than the one the law fixes for that year, and a reference
// for a year whose CBS the law fixes.
TEST(IbsCbs, TheRatesWindowRefusesWhatNoYearCanCarry)
{
    const struct {
        int linha, coluna; // the cell typed (rows: 2026, 2027, 2028, then 2029 added)
        const char* taxa;
        const char* aviso;
    } casos[] = {
        {1, 3, "95", "As alíquotas de 2027 não podem ser gravadas: 95 % de referência da CBS passa de 26,5 %, o máximo que um "
                     "ano comporta"},
        {1, 3, "26,5001", "As alíquotas de 2027 não podem ser gravadas: 26,5001 % de referência da CBS passa de 26,5 %"},
        {3, 3, "8,8", "As alíquotas de 2029 não podem ser gravadas: 28,8 % somadas passa de 26,5 %"},
        {0, 3, "1", "A CBS de 2026 é fixada em lei em 0,9 % (LC 214/2025 art. 343 (CBS de 0,9 % em 2026)): esse ano não tem "
                    "alíquota de referência a informar."},
        {1, 1, "0,1", "A alíquota do IBS da UF de 2027 é fixada em lei em 0,05 %, não 0,1 %: LC 214/2025 art. 344"},
        {2, 2, "0", "A alíquota do IBS do Município de 2028 é fixada em lei em 0,05 %, não 0 %"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aviso);
        TTesteBanco b;
        TFrmAliquotasIbsCbs w(*b.dm);
        QTableWidget* g = w.GrdAliquotas;
        ASSERT_EQ(g->rowCount(), 3);
        w.EdtAno->setText(s("2029"));
        w.BtnNovoAno->click();
        g->item(3, 1)->setText(s("10"));
        g->item(3, 2)->setText(s("10"));
        g->item(c.linha, c.coluna)->setText(QString::fromUtf8(c.taxa));
        g->setCurrentCell(0, 0);
        EXPECT_FALSE(w.BtnGravarClick());
        ASSERT_FALSE(b.msg.ditas.isEmpty());
        EXPECT_TRUE(b.msg.ditas.constLast().texto.startsWith(QString::fromUtf8(c.aviso))) << b.msg.ditas.constLast().texto.toStdString();
        EXPECT_EQ(g->currentRow(), c.linha);
        EXPECT_FALSE(IbsCbs::AliquotasDoAno(b.dm->DBAUTO(), 2029)) << "nothing written";
        EXPECT_FALSE(IbsCbs::AliquotasDoAno(b.dm->DBAUTO(), 2027)->referencia);
    }
}

// A reference rate far from the year before's (more than a point) is asked about, and written only
// on Yes; the year after the law's last fixed CBS is measured against nothing, a reference near
// the year before's and one already written are not asked about again.
TEST(IbsCbs, TheRatesWindowAsksBeforeACbsFarFromTheYearBefore)
{
    TTesteBanco b;
    QSqlDatabase db = b.dm->DBAUTO();
    TFrmAliquotasIbsCbs w(*b.dm);
    QTableWidget* g = w.GrdAliquotas;
    ASSERT_EQ(g->item(2, 0)->text(), s("2028"));
    g->item(1, 3)->setText(s("8,8"));
    EXPECT_TRUE(w.BtnGravarClick());
    EXPECT_TRUE(b.msg.Textos().filter(s("longe")).isEmpty());
    EXPECT_EQ(IbsCbs::AliquotasDoAno(db, 2027)->referencia, 88000);

    g->item(2, 3)->setText(s("18,8"));
    b.msg.respostas = {false};
    b.msg.ditas.clear();
    EXPECT_FALSE(w.BtnGravarClick());
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].tipo, TTipoMensagem::Pergunta);
    EXPECT_EQ(b.msg.ditas[0].texto, s("A alíquota de referência da CBS de 2028 (18,8 %) está longe da de 2027 (8,8 %). "
                                      "Confira a alíquota publicada.\n\nGravar assim mesmo?"));
    EXPECT_FALSE(IbsCbs::AliquotasDoAno(db, 2028)->referencia);

    b.msg.respostas = {true};
    EXPECT_TRUE(w.BtnGravarClick());
    EXPECT_EQ(IbsCbs::AliquotasDoAno(db, 2028)->referencia, 188000);
    b.msg.ditas.clear();
    EXPECT_TRUE(w.BtnGravarClick());
    EXPECT_TRUE(b.msg.Textos().filter(s("longe")).isEmpty()) << "a rate already written is not asked about again";

    g->item(2, 3)->setText(s("9,7"));
    b.msg.ditas.clear();
    EXPECT_TRUE(w.BtnGravarClick());
    EXPECT_TRUE(b.msg.Textos().filter(s("longe")).isEmpty());
    EXPECT_EQ(IbsCbs::AliquotasDoAno(db, 2028)->referencia, 97000);
    EXPECT_EQ(IbsCbs::AliquotasDoAno(db, 2028)->cbs, 96000);
}

// "Gravar" writes every year at once: when the database refuses one of them, the user is told and
// no year is changed (the CBS typed for 2027 included).
TEST(IbsCbs, TheRatesWindowWritesEveryYearOrNone)
{
    TTesteBanco b;
    QSqlDatabase db = b.dm->DBAUTO();
    b.Sql(s("CREATE EXCEPTION EX_TESTE_ALQ 'ano recusado'"));
    b.Sql(s("CREATE TRIGGER TESTE_ALQ_BI FOR TAB_ALQ_IBSCBS BEFORE INSERT AS BEGIN IF (NEW.CM_ANO = 2029) THEN "
            "EXCEPTION EX_TESTE_ALQ; END"));
    TFrmAliquotasIbsCbs w(*b.dm);
    QTableWidget* g = w.GrdAliquotas;
    ASSERT_EQ(g->item(1, 0)->text(), s("2027"));
    g->item(1, 3)->setText(s("8,8"));
    w.EdtAno->setText(s("2029"));
    w.BtnNovoAno->click();
    ASSERT_EQ(g->rowCount(), 4);
    g->item(3, 1)->setText(s("1"));
    g->item(3, 2)->setText(s("0,5"));
    EXPECT_FALSE(w.BtnGravarClick());
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.constLast().tipo, TTipoMensagem::Erro);
    EXPECT_TRUE(b.msg.ditas.constLast().texto.startsWith(s("Nenhuma alíquota foi gravada.")));
    EXPECT_TRUE(b.msg.ditas.constLast().texto.contains(s("ano recusado"))) << b.msg.ditas.constLast().texto.toStdString();
    EXPECT_FALSE(IbsCbs::AliquotasDoAno(db, 2027)->referencia);
    EXPECT_FALSE(IbsCbs::AliquotasDoAno(db, 2029));
}

// What the windows and the situation row's check refuse, each told in the user's words: a year
// before the reform, a rate that is no rate (the cell it is in made current), no class chosen in
// the picker, a class the table lacks and a CST that is not the class's.
TEST(IbsCbs, TheSetUpsRefusalsAreToldInTheUsersWords)
{
    TTesteBanco b;
    const auto ultima = [&b] { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.constLast().texto; };

    TFrmAliquotasIbsCbs w(*b.dm);
    w.EdtAno->setText(s("2025"));
    w.BtnNovoAno->click();
    EXPECT_EQ(ultima(), s("Informe um ano de 2026 em diante."));
    EXPECT_EQ(w.GrdAliquotas->rowCount(), 3);
    w.GrdAliquotas->item(1, 2)->setText(s("0,5%"));
    EXPECT_FALSE(w.BtnGravarClick());
    EXPECT_EQ(ultima(), s("A alíquota IBS Mun de 2027 não é válida: use um percentual como 0,05."));
    EXPECT_EQ(w.GrdAliquotas->currentRow(), 1);
    EXPECT_EQ(w.GrdAliquotas->currentColumn(), 2);
    EXPECT_EQ(IbsCbs::AliquotasDoAno(b.dm->DBAUTO(), 2027)->iIbsMun, 500);

    TFrmSelClassTrib sel(*b.dm);
    sel.EdtProcura->setText(s("nenhuma classe se chama assim"));
    EXPECT_EQ(sel.GrdClassTrib->rowCount(), 0);
    sel.BtnEscolher->click();
    EXPECT_EQ(ultima(), s("Escolha uma classificação tributária da lista."));
    EXPECT_NE(sel.result(), QDialog::Accepted);

    TributosIcms::TTributosIcms t(*b.dm);
    const struct {
        const char* cClassTrib;
        const char* cst;
        const char* aviso; // none: accepted
    } casos[] = {
        {"999999", "000", "A \"Classificação tributária (cClassTrib)\" do IBS/CBS deve ser escolhida na tabela."},
        {"200035", "000", "O \"CST IBS/CBS\" não corresponde à classificação tributária escolhida."},
        {"200035", "200", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cClassTrib + std::string("/") + c.cst);
        TributosIcms::TCampos campos;
        campos.iMotDeso = 0;
        campos.sCClassTrib = s(c.cClassTrib);
        campos.sCstIbsCbs = s(c.cst);
        b.msg.ditas.clear();
        QString campo;
        EXPECT_EQ(t.ValidaValores(s("41"), campos, &campo), c.aviso == nullptr);
        if (c.aviso) {
            EXPECT_TRUE(ultima().contains(s(c.aviso))) << ultima().toStdString();
            EXPECT_EQ(campo, s("EdtCClassTrib"));
        }
    }
}

// Items worked by hand: each value vBC x effective rate, rounded once, half a cent up; a class
// that reduces takes its percentage off the rate before.
TEST(IbsCbs, AnItemsValuesAreItsBaseAtTheEffectiveRatesRoundedOnce)
{
    const IbsCbs::TAliquotasAno a2027{2027, 500, 500, 88000};
    const IbsCbs::TAliquotasAno a2026{2026, 1000, 0, 9000};
    IbsCbs::TClassificacao integral;
    IbsCbs::TClassificacao reduzida;
    reduzida.iRedIbs = reduzida.iRedCbs = 600000;
    struct Caso {
        qint64 vBC;
        IbsCbs::TAliquotasAno a;
        const IbsCbs::TClassificacao* c;
        qint64 vIbsUF, vIbsMun, vCbs, pEfetUF, pEfetCbs;
    };
    const Caso casos[] = {
        {10000, a2027, &integral, 5, 5, 880, 500, 88000},       // 100,00: 0,05 + 0,05; CBS 8,80
        {12345, a2027, &integral, 6, 6, 1086, 500, 88000},      // 123,45: 0,0617 -> 0,06; 10,8636 -> 10,86
        {1000, a2027, &integral, 1, 1, 88, 500, 88000},         // 10,00: 0,005 -> 0,01
        {100000, a2027, &reduzida, 20, 20, 3520, 200, 35200},   // 60 % off: 0,02 % and 3,52 %
        {15050, a2026, &integral, 15, 0, 135, 1000, 9000},      // 150,50: 0,1505 -> 0,15; 1,3545 -> 1,35
    };
    for (const Caso& c : casos) {
        const IbsCbs::TItem r = IbsCbs::CalculaItem(TCentavos::DeCentavos(c.vBC), c.a, *c.c);
        EXPECT_EQ(r.vIbsUF.Centavos(), c.vIbsUF) << c.vBC;
        EXPECT_EQ(r.vIbsMun.Centavos(), c.vIbsMun) << c.vBC;
        EXPECT_EQ(r.vIbs.Centavos(), c.vIbsUF + c.vIbsMun) << c.vBC;
        EXPECT_EQ(r.vCbs.Centavos(), c.vCbs) << c.vBC;
        EXPECT_EQ(r.pEfetIbsUF, c.pEfetUF) << c.vBC;
        EXPECT_EQ(r.pEfetCbs, c.pEfetCbs) << c.vBC;
        EXPECT_EQ(r.Reduz(), c.c == &reduzida);
    }
    // The base: 100,00 + freight 10,00 + other 2,00 - discount 5,00 - ICMS 18,00 - PIS 1,65 -
    // COFINS 7,60 - FCP 2,00 = 77,75.
    IbsCbs::TParcelasBase p;
    p.vProd = TCentavos::DeCentavos(10000);
    p.vFrete = TCentavos::DeCentavos(1000);
    p.vOutro = TCentavos::DeCentavos(200);
    p.vDesc = TCentavos::DeCentavos(500);
    p.vICMS = TCentavos::DeCentavos(1800);
    p.vPIS = TCentavos::DeCentavos(165);
    p.vCOFINS = TCentavos::DeCentavos(760);
    p.vFCP = TCentavos::DeCentavos(200);
    EXPECT_EQ(IbsCbs::BaseItem(p).Centavos(), 7775);
    qint64 v = 0;
    EXPECT_FALSE(IbsCbs::LeAliquota(s("1,23456"), v));
    EXPECT_FALSE(IbsCbs::LeAliquota(s("-1"), v));
    EXPECT_FALSE(IbsCbs::LeAliquota(s("101"), v));
    EXPECT_TRUE(IbsCbs::LeAliquota(s("0.9"), v));
    EXPECT_EQ(v, 9000);
}

// The wizard's fill-in page starts on the ordinary sale's codes; the class is chosen in the picker
// by its description and stored with its CST; a row loaded for a change shows them.
TEST(IbsCbs, TheSituationWizardStoresTheClassChosenFromTheTable)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD) VALUES (1, 'LUVA')"));
    TFrmCadTributosProd w(*b.dm);
    w.iCodEst = 1;
    ASSERT_TRUE(EscolheSituacaoNoAssistente(w, s("41")));
    EXPECT_EQ(w.EdtCstIbsCbs->text(), s("000"));
    EXPECT_EQ(w.EdtCClassTrib->text(), s("000001"));

    QuandoAbrir<TFrmSelClassTrib>([](TFrmSelClassTrib* sel) {
        sel->EdtProcura->setText(s("higiene pessoal e limpeza"));
        EXPECT_GE(sel->GrdClassTrib->rowCount(), 1);
        for (int i = 0; i < sel->GrdClassTrib->rowCount(); ++i)
            EXPECT_TRUE(sel->GrdClassTrib->item(i, 2)->text().contains(s("higiene pessoal e limpeza"), Qt::CaseInsensitive));
        sel->GrdClassTrib->selectRow(0);
        sel->BtnEscolher->click();
    });
    w.BtnClassTrib->click();
    EXPECT_EQ(w.EdtCClassTrib->text(), s("200035"));
    EXPECT_EQ(w.EdtCstIbsCbs->text(), s("200"));
    EXPECT_TRUE(w.LblClassTrib->text().contains(s("higiene")));
    w.CmbMotDeso->setCurrentIndex(0);
    w.BtnConcluir->click();
    EXPECT_TRUE(b.msg.Textos().isEmpty()) << b.msg.Textos().join(s("\n")).toStdString();
    EXPECT_EQ(b.Linha(s("SELECT CM_CST_IBSCBS, CM_CCLASSTRIB FROM TAB_TRIB_PROD WHERE CM_COD_EST = 1 AND CM_COD_SITU = '41'")),
              (QVariantMap{{s("CM_CST_IBSCBS"), s("200")}, {s("CM_CCLASSTRIB"), s("200035")}}));
    const IbsCbs::TCodigos c = IbsCbs::CodigosDoProduto(b.dm->DBAUTO(), 1, s("41"));
    EXPECT_EQ(c.sCst + c.sCClassTrib, s("200200035"));
    const IbsCbs::TCodigos semLinha = IbsCbs::CodigosDoProduto(b.dm->DBAUTO(), 1, s("00"));
    EXPECT_EQ(semLinha.sCst + semLinha.sCClassTrib, s("000000001"));

    TFrmCadTributosProd alt(*b.dm);
    alt.CarregaSituTrib(1, s("41"));
    alt.CarregaValores(s("41"));
    EXPECT_EQ(alt.EdtCClassTrib->text(), s("200035"));
}

// A database made before the reform: its situation rows get 000/000001 on the next run of the
// scripts, the rates table its seeded years.
TEST(IbsCbs, AnOlderDatabasesSituationsGetTheOrdinarySaleCodes)
{
    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    ASSERT_EQ(BancoAntesDoScript(dm, msg, 2440), QString());
    ASSERT_FALSE(Sql::ExisteTabela(dm.DBAUTO(), s("TAB_ALQ_IBSCBS")));
    ExecutaComando(dm.DBAUTO(), s("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU, CM_COD_SITU) "
                                  "VALUES (77, 5, 'SIMPLES', '102')"));
    ASSERT_TRUE(dm.ExecutaScriptsPendentes()) << msg.Textos().join(s("\n")).toStdString();
    const IbsCbs::TCodigos c = IbsCbs::CodigosDoProduto(dm.DBAUTO(), 5, s("102"));
    EXPECT_EQ(c.sCst + c.sCClassTrib, s("000000001"));
    EXPECT_EQ(Sql::Primeiro(dm.DBAUTO(), s("SELECT CM_CST_IBSCBS || CM_CCLASSTRIB FROM TAB_TRIB_PROD WHERE CM_COD_TRIB_PROD = 77"))
                  .toString(),
              s("000000001"));
    EXPECT_EQ(IbsCbs::TodasAliquotas(dm.DBAUTO()).size(), 3);
}

// A database whose rates window took the CBS as typed, where the window asked the Senate's
// reference rate: what was typed for 2027 on becomes the year's reference, the CBS its 0,1 point
// less; 2026's CBS, the law's, stays.
TEST(IbsCbs, ACbsTypedBeforeBecomesTheYearsReferenceRate)
{
    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    ASSERT_EQ(BancoAntesDoScript(dm, msg, 2645), QString());
    ExecutaComando(dm.DBAUTO(), s("UPDATE TAB_ALQ_IBSCBS SET CM_ALQ_CBS = 11.3468 WHERE CM_ANO = 2027"));
    ASSERT_TRUE(dm.ExecutaScriptsPendentes()) << msg.Textos().join(s("\n")).toStdString();
    EXPECT_EQ(IbsCbs::AliquotasDoAno(dm.DBAUTO(), 2027)->referencia, 113468);
    QString erro;
    EXPECT_EQ(IbsCbs::AliquotasParaEmissao(dm.DBAUTO(), QDate(2027, 2, 1), erro)->cbs, 112468);
    EXPECT_EQ(IbsCbs::AliquotasDoAno(dm.DBAUTO(), 2026)->cbs, 9000);
    EXPECT_EQ(Sql::Primeiro(dm.DBAUTO(), s("SELECT CM_ALQ_CBS FROM TAB_ALQ_IBSCBS WHERE CM_ANO = 2026")).toDouble(), 0.9);
}
