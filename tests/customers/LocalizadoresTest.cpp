// The customer finders: the quick finder by code, name and CPF/CNPJ (modes, inactive customers,
// the counter customer, wildcards and quotes in the text) and by fingerprint with the simulated
// reader; the customer and vehicle picker by name, plate and fleet number with its vehicle list
// and hand-back; the repeated-customer check by name, CPF/CNPJ and plate with its outcomes.
#include "pickers/FrmLocCliDigital.h"
#include "pickers/FrmLoccli.h"
#include "customers/FrmSelecionaCli.h"
#include "customers/FrmVerificaCadCli.h"
#include "pickers/LocCli.h"
#include "customers/SelecionaCli.h"
#include "customers/VeiculosCli.h"
#include "customers/VerificaCadCli.h"
#include "platform/LeitorDigital.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QList<int> codigos(QSqlQueryModel& m, int coluna)
{
    while (m.canFetchMore())
        m.fetchMore();
    QList<int> r;
    for (int i = 0; i < m.rowCount(); ++i)
        r << m.record(i).value(coluna).toInt();
    return r;
}

// The customer a finder window keeps as its choice; code -1 when it has none.
TClienteBusca escolhido(const QObject& janela)
{
    const QVariant v = janela.property("escolha");
    return v.isValid() ? v.value<TClienteBusca>() : TClienteBusca{-1, {}};
}

class Localizadores : public ::testing::Test {
protected:
    TTesteBanco b;

    void exec(const QString& sql, const QVariantList& valores = {})
    {
        QSqlQuery q(b.dm->DBAUTO());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant& v : valores)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    // ativo: "True", "False", "" or null (a null QVariant).
    void cliente(int cod, const char* nome, const char* fantasia, const char* cnpj, const QVariant& ativo = s("True"))
    {
        exec(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS, CM_CNPJ_CLI, CM_END_CLI, CM_ATI_VO, "
               "CM_TEL1_CLI) VALUES (?, ?, ?, ?, 'RUA A', ?, '(11) 1234-5678')"),
             {cod, s(nome), s(fantasia), s(cnpj), ativo.isNull() ? QVariant(QMetaType(QMetaType::QString)) : ativo});
    }

    void veiculo(int ctr, int cli, const char* placa, const char* frota = "", int modelo = -1)
    {
        exec(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_FRO_TA, CM_COD_MODELO, CM_MODELO) "
               "VALUES (?, ?, ?, ?, ?, 'COPIA VELHA')"),
             {ctr, cli, s(placa), s(frota), modelo});
    }

    QStringList ditas()
    {
        QStringList r = b.msg.Textos();
        b.msg.ditas.clear();
        return r;
    }
};

// ---- quick finder ------------------------------------------------------------------------------

class LocalizadorCli : public Localizadores {
protected:
    void SetUp() override
    {
        cliente(12, "ANA PAULA", "OFICINA DO ZE", "123.456.789-09");
        cliente(112, "BRUNO D'AVILA", "D'AVILA MOTORS", "12345678909");
        cliente(120, "CARLOS 100% PECAS", "CARLAO", "98.765.432/0001-10", s(""));
        cliente(121, "CARLA INATIVA", "", "111.222.333-44", s("False"));
        cliente(130, "JOAO_SILVA", "", "", QVariant());
        cliente(131, "JOAOXSILVA", "ANA MARIA", "");
    }
};

TEST_F(LocalizadorCli, EachSearchModeAsTheUserTypesIt)
{
    using M = TLocCli::TModo;
    struct Caso {
        const char* nome;
        TLocCli::TFiltro filtro;
        QList<int> esperado;
    } casos[] = {
        // code, compared as text, ordered by code
        {"code contains", {s("12"), {}, {}, M::Tem}, {12, 112, 120}},
        {"code starts with", {s("12"), {}, {}, M::ComecaCom}, {12, 120}},
        {"code inactive shown", {s("12"), {}, {}, M::ComecaCom, true}, {12, 120, 121}},
        {"code of the counter customer", {s("1"), {}, {}, M::ComecaCom}, {12, 112, 120, 130, 131}},
        {"code of the counter customer asked", {s("1"), {}, {}, M::ComecaCom, false, true}, {1, 12, 112, 120, 130, 131}},
        {"code wins over the name", {s("13"), s("ANA"), {}, M::Tem}, {130, 131}},
        // name or trade name, ordered by name
        {"name in the trade name too", {{}, s("ANA"), {}, M::Tem}, {12, 131}},
        {"name starts with", {{}, s("ANA"), {}, M::ComecaCom}, {12, 131}},
        {"name starts with, not inside", {{}, s("PAULA"), {}, M::ComecaCom}, {}},
        {"name with a quote", {{}, s("D'AVILA"), {}, M::Tem}, {112}},
        {"user's underscore is a wildcard", {{}, s("JOAO_S"), {}, M::ComecaCom}, {131, 130}},
        {"user's percent is a wildcard", {{}, s("CARL%PECAS"), {}, M::Tem}, {120}},
        {"empty flag is active, false is not", {{}, s("CARL"), {}, M::Tem}, {120}},
        {"inactive shown", {{}, s("CARL"), {}, M::Tem, true}, {121, 120}},
        {"name typed with a blank", {{}, s(" PAULA"), {}, M::Tem}, {12}},
        {"not found", {{}, s("NINGUEM"), {}, M::Tem}, {}},
        {"counter customer not by name", {{}, s("BALC"), {}, M::Tem}, {}},
        {"counter customer by name when asked", {{}, s("BALC"), {}, M::Tem, false, true}, {1}},
        {"injection attempt is plain text", {{}, s("X' OR '1'='1"), {}, M::Tem}, {}},
        {"name longer than the column", {{}, QString(160, QLatin1Char('A')), {}, M::ComecaCom}, {}},
        {"code longer than any code", {s("123456789012345"), {}, {}, M::Tem}, {}},
        {"document longer than the column", {{}, {}, s("123.456.789-09123.456.789-09"), M::ComecaCom}, {}},
        // CPF/CNPJ against the stored text
        {"cpf with punctuation", {{}, {}, s("123.456"), M::Tem}, {12}},
        {"cpf part from the middle", {{}, {}, s("456.789-0"), M::Tem}, {12}},
        {"cpf short part", {{}, {}, s("-1"), M::Tem}, {120}},
        {"cpf part with a wildcard", {{}, {}, s("765_432"), M::Tem}, {120}},
        {"cpf without punctuation does not match a masked one", {{}, {}, s("12345678909"), M::Tem}, {112}},
        {"cpf starts with", {{}, {}, s("98."), M::ComecaCom}, {120}},
        {"cpf inside, not at the start", {{}, {}, s("456"), M::ComecaCom}, {}},
        // nothing typed: active ones but the counter customer, by name
        {"nothing typed", {}, {12, 112, 120, 131, 130}},
        {"nothing typed, inactive shown", {{}, {}, {}, M::Tem, true}, {12, 112, 121, 120, 131, 130}},
    };
    TLocCli loc(*b.dm);
    QSqlQueryModel m;
    for (const Caso& c : casos) {
        loc.Pesquisa(c.filtro, m);
        EXPECT_EQ(codigos(m, TLocCli::colCodigo), c.esperado) << c.nome;
    }
    EXPECT_EQ(m.headerData(TLocCli::colCNPJ, Qt::Horizontal).toString(), s("CNPJ/CPF"));
}

TEST_F(LocalizadorCli, WindowListsTypesAndHandsTheChoiceBack)
{
    TFrmLoccli frm(*b.dm);
    frm.setProperty("bGeral", true);
    frm.setProperty("bBalcao", true);
    frm.show();
    // Opening lists the active customers but the counter one, whatever bBalcao says.
    EXPECT_EQ(codigos(*frm.QryCli, TLocCli::colCodigo), (QList<int>{12, 112, 120, 131, 130}));

    // Typing in the name box empties the other boxes and searches.
    frm.EdtCPF->setText(s("123"));
    frm.EdtPesq->setFocus();
    QTest::keyClicks(frm.EdtPesq, s("bru"));
    EXPECT_EQ(frm.EdtPesq->text(), s("BRU"));
    EXPECT_TRUE(frm.EdtCPF->text().isEmpty());
    EXPECT_EQ(codigos(*frm.QryCli, TLocCli::colCodigo), QList<int>{112});
    // The match mode and the inactive box search again.
    frm.findChild<QRadioButton*>(s("RdbComecaCom"))->click();
    frm.EdtPesq->setText(s("CARL"));
    frm.findChild<QCheckBox*>(s("ChkInativos"))->click();
    EXPECT_EQ(codigos(*frm.QryCli, TLocCli::colCodigo), (QList<int>{121, 120}));

    // Nothing listed: "Selecionar" says so and the dialog stays; Enter in the grid does nothing.
    frm.findChild<QCheckBox*>(s("ChkInativos"))->click();
    QTest::keyClicks(frm.EdtPesq, s("ZZZ"));
    ASSERT_EQ(frm.QryCli->rowCount(), 0);
    frm.findChild<QPushButton*>(s("BtnSelecionar"))->click();
    EXPECT_EQ(ditas(), QStringList{s("Nenhum cliente foi selecionado na grade.")});
    QTest::keyClick(frm.DbGridCli, Qt::Key_Return);
    EXPECT_TRUE(frm.isVisible());
    EXPECT_TRUE(ditas().isEmpty());

    // Enter on a row chooses it.
    frm.EdtPesq->clear();
    QTest::keyClicks(frm.EdtPesq, s("ANA"));
    ASSERT_EQ(codigos(*frm.QryCli, TLocCli::colCodigo), (QList<int>{12, 131}));
    frm.DbGridCli->setFocus();
    frm.DbGridCli->selectRow(1);
    QTest::keyClick(frm.DbGridCli, Qt::Key_Return);
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(escolhido(frm).iCodCli, 131);
    EXPECT_EQ(escolhido(frm).sNome, s("JOAOXSILVA"));
    EXPECT_TRUE(Janelas::Existe(s("TFrmLoccli")));
}

// The opener gets the customer chosen in the finder, and nothing when it is closed without a
// choice, even with a customer highlighted in the grid.
TEST_F(LocalizadorCli, OpenerGetsTheChoiceOnlyAfterOK)
{
    struct Caso {
        const char* nome;
        bool bSeleciona;
        bool bEsmaecido;
        int esperado; // -1: nothing chosen
    } casos[] = {
        {"selected", true, false, 112},
        {"selected, opener dimmed", true, true, 112},
        {"closed with Esc", false, false, -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        bool respondeu = false;
        QTimer::singleShot(0, [&] {
            auto* frm = qobject_cast<TFrmLoccli*>(QApplication::activeModalWidget());
            ASSERT_TRUE(frm);
            QTest::keyClicks(frm->EdtPesq, s("bru"));
            respondeu = true;
            if (c.bSeleciona)
                frm->BtnSelecionar->click();
            else
                QTest::keyClick(frm, Qt::Key_Escape);
        });
        const std::optional<TClienteBusca> r = ClienteBusca::Escolhe(*b.dm, nullptr, {{"bGeral", true}}, c.bEsmaecido);
        ASSERT_TRUE(respondeu);
        EXPECT_EQ(r ? r->iCodCli : -1, c.esperado);
        if (r)
            EXPECT_EQ(r->sNome, s("BRUNO D'AVILA"));
    }
}

// Enter in a search box or in the grid takes the row under the cursor, as a double click does;
// with nothing listed it does nothing.
TEST_F(LocalizadorCli, EnterInASearchBoxOrTheGridTakesTheCurrentRow)
{
    struct Caso {
        const char* nome;
        const char* caixa; // where the text is typed and Enter pressed
        const char* texto;
        Qt::Key tecla;
        int esperado; // -1: nothing chosen
    } casos[] = {
        {"name box", "EdtPesq", "bru", Qt::Key_Return, 112},
        {"name box, keypad Enter", "EdtPesq", "ana", Qt::Key_Enter, 12},
        {"code box", "EdtCod", "13", Qt::Key_Return, 130},
        {"document box", "EdtCPF", "98.765", Qt::Key_Return, 120},
        {"name box, nothing found", "EdtPesq", "zzz", Qt::Key_Return, -1},
        {"grid after typing", "DbGridCli", "car", Qt::Key_Enter, 120},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TFrmLoccli frm(*b.dm);
        frm.setProperty("bGeral", true);
        frm.show();
        QLineEdit* caixa = frm.findChild<QLineEdit*>(s(c.caixa));
        QTest::keyClicks(caixa ? caixa : frm.EdtPesq, s(c.texto));
        QWidget* alvo = caixa ? static_cast<QWidget*>(caixa) : frm.DbGridCli;
        alvo->setFocus();
        QTest::keyClick(alvo, c.tecla);
        EXPECT_EQ(escolhido(frm).iCodCli, c.esperado);
        EXPECT_EQ(frm.isVisible(), c.esperado < 0);
        EXPECT_EQ(frm.result(), c.esperado < 0 ? QDialog::Rejected : QDialog::Accepted);
        EXPECT_TRUE(ditas().isEmpty());
    }
}

// ---- name "contains" through the piece table ---------------------------------------------------

class LocalizadorTrigramas : public Localizadores {
protected:
    void SetUp() override
    {
        cliente(200, "ANA SILVA SANTOS", "", "");
        cliente(201, "JOSÉ SILVA", "OFICINA ZEFERINO", "");
        cliente(202, "JOSE DA SILVA", "", "");
        cliente(203, "MARIA D'AVILA", "", "");
        cliente(204, "CONCEIÇÃO AUTO PEÇAS", "", "");
        cliente(205, "ŠKODA CENTER", "", "");
        exec(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_FAN_TAS, CM_ATI_VO) VALUES (206, 'SILVANA PNEUS', 'True')"));
        cliente(207, "SILVIO SANTOS", "", "", s("False"));
        // Equal names listed in the order of their records, not of their codes (each with a
        // document of its own, as the register lets a name repeat).
        cliente(209, "ANA SILVA SANTOS", "", "11144477735");
        cliente(208, "ANA SILVA SANTOS", "", "39053344705");
    }

    // What the finder answered before the piece table: the name and trade name against the
    // pattern, the rest of the conditions as they are, in the order of the name index.
    QList<int> likeSimples(const TLocCli::TFiltro& f)
    {
        QSqlQuery q(b.dm->DBAUTO());
        const QString sql = s("SELECT CM_COD_CLI FROM TAB_CAD_CLI WHERE (CM_RAZ_SOC LIKE %1 OR CM_FAN_TAS LIKE %1) AND %2 %3 "
                              "ORDER BY CM_RAZ_SOC")
                                .arg(TLocCli::kParametro, f.bBalcao ? s("CM_COD_CLI > 0") : s("CM_COD_CLI <> 1"),
                                     f.bInativos ? QString() : s("AND (CM_ATI_VO IS NULL OR CM_ATI_VO <> 'False')"));
        EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        const QString padrao = TLocCli::Padrao(f.sNome, TLocCli::TModo::Tem);
        TLocCli::Liga(q, {padrao, padrao});
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QList<int> r;
        while (q.next())
            r << q.value(0).toInt();
        return r;
    }

    struct Caso {
        const char* nome;
        TLocCli::TFiltro filtro;
        QList<int> esperado;
    };

    void confere(const std::vector<Caso>& casos)
    {
        // As judged on the sample (this small register is all sample, so mostly the plain
        // search), and always through the pieces.
        for (const double dDensa : {TLocCli(*b.dm).dDensa, 2.0}) {
            TLocCli loc(*b.dm);
            loc.dDensa = dDensa;
            QSqlQueryModel m;
            for (const Caso& c : casos) {
                loc.Pesquisa(c.filtro, m);
                const QList<int> achados = codigos(m, TLocCli::colCodigo);
                EXPECT_EQ(achados, c.esperado) << c.nome << " " << dDensa;
                EXPECT_EQ(achados, likeSimples(c.filtro)) << c.nome << " " << dDensa;
            }
        }
    }

    static TLocCli::TFiltro nome(const char* texto, bool bInativos = false, bool bBalcao = false)
    {
        return {{}, s(texto), {}, TLocCli::TModo::Tem, bInativos, bBalcao};
    }

    QStringList pecasGuardadas(int cod)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("SELECT CM_TRI FROM TAB_CLI_TRI WHERE CM_COD_CLI = ?"));
        q.addBindValue(cod);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        r.sort();
        return r;
    }
};

TEST_F(LocalizadorTrigramas, PiecesOfTheLiteralRuns)
{
    struct Caso {
        const char* texto;
        QStringList esperado;
    } casos[] = {
        {"ABCD", {s("ABC"), s("BCD")}},
        {"%ANANA%", {s("ANA"), s("NAN")}},
        {"SIL%SAN", {s("SIL"), s("SAN")}},
        {"SILV_ SAN", {s("SIL"), s("ILV"), s(" SA"), s("SAN")}},
        {"%JO_O%", {}},
        {"%AN%", {}},
        {"%ÇÃO%", {s("ÇÃO")}},
        {"%ŠKODA%", {}}, // outside Latin-1: the plain search
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TLocCli::Trigramas(s(c.texto)), c.esperado) << c.texto;
}

TEST_F(LocalizadorTrigramas, SameRowsAndOrderAsThePlainLike)
{
    confere({
        {"common text", nome("SILVA"), {206, 200, 209, 208, 202, 201}},
        {"rare text, in the trade name", nome("ZEFERINO"), {201}},
        {"user's percent inside", nome("SIL%SAN"), {200, 209, 208}},
        {"user's percent inside, inactive shown", nome("SIL%SAN", true), {200, 209, 208, 207}},
        {"user's underscore inside", nome("SILV_ SAN"), {200, 209, 208}},
        {"runs too short for pieces", nome("JO_E"), {202}},
        {"quote", nome("D'AVILA"), {203}},
        {"two characters", nome("AN"), {206, 200, 209, 208}},
        {"accent as stored", nome("JOSÉ"), {201}},
        {"no accent", nome("JOSE"), {202}},
        {"accented piece", nome("ÇÃO"), {204}},
        {"accent left out finds nothing", nome("CAO"), {}},
        {"case as stored", nome("silva"), {}},
        {"character outside Latin-1", nome("ŠKODA"), {205}},
        {"leading blank", nome(" SANTOS"), {200, 209, 208}},
        {"trailing blank", nome("SILVA "), {200, 209, 208}},
        {"blanks inside", nome("A SILVA S"), {200, 209, 208}},
        {"counter customer asked", nome("BALC", false, true), {1}},
        {"counter customer not asked", nome("BALC"), {}},
        {"only wildcards", nome("%%%"), {206, 200, 209, 208, 204, 202, 201, 203, 205}},
        {"injection attempt", nome("X' OR '1'='1"), {}},
        {"not found", nome("NINGUEM"), {}},
        {"longer than the column", {{}, QString(160, QLatin1Char('A')), {}, TLocCli::TModo::Tem}, {}},
    });
}

TEST_F(LocalizadorTrigramas, TriggersFollowEveryWriter)
{
    // Written by plain SQL, as other subsystems do: renamed, trade name changed, code changed,
    // deleted, inserted.
    exec(s("UPDATE TAB_CAD_CLI SET CM_RAZ_SOC = 'JOAO PEREIRA' WHERE CM_COD_CLI = 202"));
    exec(s("UPDATE TAB_CAD_CLI SET CM_FAN_TAS = 'AUTO CENTER' WHERE CM_COD_CLI = 201"));
    exec(s("UPDATE TAB_CAD_CLI SET CM_COD_CLI = 219 WHERE CM_COD_CLI = 209"));
    exec(s("UPDATE TAB_CAD_CLI SET CM_END_CLI = 'RUA B' WHERE CM_COD_CLI = 203"));
    exec(s("DELETE FROM TAB_CAD_CLI WHERE CM_COD_CLI = 200"));
    exec(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO) VALUES (210, 'ZEFERINO NETO', 'True')"));
    confere({
        {"new name", nome("PEREIRA"), {202}},
        {"old name", nome("DA SILVA"), {}},
        {"new trade name", nome("CENTER"), {201, 205}},
        {"old trade name gone, new row found", nome("ZEFERINO"), {210}},
        {"new code, deleted row gone", nome("SILVA SAN"), {219, 208}},
        {"other column changed", nome("D'AVILA"), {203}},
    });
    EXPECT_EQ(pecasGuardadas(200), QStringList{});
    EXPECT_EQ(pecasGuardadas(209), QStringList{});
    QStringList pecas = TLocCli::Trigramas(s("JOSÉ SILVA")) + TLocCli::Trigramas(s("AUTO CENTER"));
    pecas.removeDuplicates();
    pecas.sort();
    EXPECT_EQ(pecasGuardadas(201), pecas);
    // The counter customer was there before the table: the schema filled its pieces.
    QStringList balcao{s("ALC"), s("BAL"), s("LCÃ"), s("CÃO")};
    balcao.sort();
    EXPECT_EQ(pecasGuardadas(1), balcao);
    // And the search does go through them: a customer whose pieces are lost is not found.
    exec(s("DELETE FROM TAB_CLI_TRI WHERE CM_COD_CLI = 210"));
    TLocCli loc(*b.dm);
    loc.dDensa = 2.0;
    QSqlQueryModel m;
    loc.Pesquisa(nome("ZEFERINO"), m);
    EXPECT_EQ(codigos(m, TLocCli::colCodigo), QList<int>{});
}

// ---- fingerprints ------------------------------------------------------------------------------

class LocalizadorDigital : public LocalizadorCli {
protected:
    TLeitorDigitalSimulado leitor;

    void SetUp() override
    {
        LocalizadorCli::SetUp();
        // The representatives' table comes with the representatives register; its two columns
        // are all the search reads.
        if (!b.dm->TemTabela(s("TAB_CAD_REP")))
            exec(s("CREATE TABLE TAB_CAD_REP (CM_COD_REP INTEGER NOT NULL PRIMARY KEY, CM_COD_CLI INTEGER, "
                   "CM_DIG_TAL BLOB SUB_TYPE 0)"));
        digital(s("TAB_CAD_CLI"), s("CM_COD_CLI"), 12, "DEDO-ANA-1");
        digital(s("TAB_CAD_CLI"), s("CM_COD_CLI"), 121, "DEDO-CARLA"); // inactive: takes part
        digital(s("TAB_CAD_CLI"), s("CM_COD_CLI"), 1, "DEDO-BALCAO");  // the counter customer too
        exec(s("INSERT INTO TAB_CAD_REP (CM_COD_REP, CM_COD_CLI, CM_DIG_TAL) VALUES (1, 112, ?)"), {QByteArray("DEDO-REPRES")});
    }

    void digital(const QString& tabela, const QString& chave, int cod, const char* amostra)
    {
        exec(s("UPDATE ") + tabela + s(" SET CM_DIG_TAL = ? WHERE ") + chave + s(" = ?"), {QByteArray(amostra), cod});
    }
};

TEST_F(LocalizadorDigital, SearchFindsCustomersAndRepresentatives)
{
    struct Caso {
        const char* amostra;
        int esperado; // -1: not found
    } casos[] = {{"DEDO-ANA-1", 12}, {"DEDO-CARLA", 121}, {"DEDO-BALCAO", 1}, {"DEDO-REPRES", 112}, {"DEDO-OUTRO", -1}};
    TLocCli loc(*b.dm);
    for (const Caso& c : casos) {
        EXPECT_EQ(loc.BuscaDigital(leitor, QByteArray(c.amostra)).value_or(-1), c.esperado) << c.amostra;
        EXPECT_EQ(ditas(), c.esperado > 0 ? QStringList() : QStringList{s("A digital não foi encontrada.")}) << c.amostra;
    }
}

TEST_F(LocalizadorDigital, BinaryTemplatesAreReadAsTheyWereStored)
{
    // A real reader's template is bytes of any value, zeros and bytes above 127 included.
    QByteArray modelo;
    for (int i = 0; i < 256; ++i)
        modelo.append(static_cast<char>(255 - i));
    exec(s("UPDATE TAB_CAD_CLI SET CM_DIG_TAL = ? WHERE CM_COD_CLI = 130"), {modelo});
    EXPECT_EQ(b.Valor(s("SELECT CM_DIG_TAL FROM TAB_CAD_CLI WHERE CM_COD_CLI = 130")).toByteArray(), modelo);
    TLocCli loc(*b.dm);
    EXPECT_EQ(loc.BuscaDigital(leitor, modelo), 130);
    // Text-like templates, as the simulated reader gives them, still match.
    EXPECT_TRUE(loc.BuscaDigital(leitor, QByteArray("DEDO-ANA-1")).has_value());
}

TEST_F(LocalizadorDigital, LooseReaderGivesTheClosestAndTiesToTheFirst)
{
    // The same finger enrolled twice: the first in list order wins.
    digital(s("TAB_CAD_CLI"), s("CM_COD_CLI"), 131, "DEDO-ANA-1");
    leitor.iLimiarVerifica = 60;
    // A loose check accepts ANA's template for a finger closer to the representative's.
    digital(s("TAB_CAD_CLI"), s("CM_COD_CLI"), 12, "DEDO-REPXXX");
    ASSERT_TRUE(leitor.Verifica(QByteArray("DEDO-REPRES"), QByteArray("DEDO-REPXXX")));
    TLocCli loc(*b.dm);
    EXPECT_EQ(loc.BuscaDigital(leitor, QByteArray("DEDO-REPRES")), 112);
    leitor.iLimiarVerifica = 100;
    digital(s("TAB_CAD_CLI"), s("CM_COD_CLI"), 12, "DEDO-ANA-1");
    EXPECT_EQ(loc.BuscaDigital(leitor, QByteArray("DEDO-ANA-1")), 12);
}

TEST_F(LocalizadorDigital, FinderWithoutAReaderSaysSo)
{
    leitor.bConectada = false;
    TFrmLoccli frm(*b.dm, nullptr, &leitor);
    frm.show();
    frm.findChild<QPushButton*>(s("BtnDigital"))->click();
    EXPECT_EQ(ditas(), QStringList{s("Leitora biométrica não encontrada.")});
    EXPECT_EQ(escolhido(frm).iCodCli, -1);
    EXPECT_TRUE(frm.isVisible());
}

TEST_F(LocalizadorDigital, FingerprintWindowWaitsForAMatchAndHandsItBack)
{
    TFrmLocCliDigital frm(*b.dm, nullptr, &leitor);
    EXPECT_EQ(escolhido(frm).iCodCli, -1);
    frm.show();
    ASSERT_TRUE(leitor.Capturando());
    EXPECT_EQ(frm.LblSituacao->text(), s("Leitora detectada"));
    leitor.Toca(QByteArray()); // no feature set from the sample
    EXPECT_EQ(ditas(), QStringList{s("Problemas ao comunicar com leitora")});
    leitor.Toca(QByteArray("DEDO-OUTRO"));
    EXPECT_EQ(ditas(), QStringList{s("A digital não foi encontrada.")});
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(escolhido(frm).iCodCli, -1);
    leitor.Toca(QByteArray("DEDO-REPRES"));
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(escolhido(frm).iCodCli, 112);
    EXPECT_FALSE(leitor.Capturando());
}

TEST_F(LocalizadorDigital, FingerprintWindowFromTheRegistryUsesThePCsReader)
{
    // Opened by name (the customer register does so): the reader is the one the program holds.
    b.msg.leitorDigital = &leitor;
    std::unique_ptr<QDialog> frm(Janelas::Cria(s("TFrmLocCliDigital"), *b.dm, nullptr));
    ASSERT_TRUE(frm);
    frm->show();
    EXPECT_TRUE(leitor.Capturando());
    leitor.Toca(QByteArray("DEDO-CARLA"));
    EXPECT_EQ(frm->result(), QDialog::Accepted);
    EXPECT_EQ(escolhido(*frm).iCodCli, 121);

    // No reader: it says so and closes instead of waiting for a finger that cannot come.
    b.msg.leitorDigital = nullptr;
    std::unique_ptr<QDialog> sem(Janelas::Cria(s("TFrmLocCliDigital"), *b.dm, nullptr));
    EXPECT_EQ(sem->exec(), QDialog::Rejected);
    EXPECT_EQ(ditas(), QStringList{s("Leitora biométrica não encontrada.")});
    EXPECT_EQ(escolhido(*sem).iCodCli, -1);
}

TEST_F(LocalizadorDigital, FinderChoiceByFingerGivesTheCustomersCodeAndName)
{
    TFrmLoccli frm(*b.dm, nullptr, &leitor);
    frm.show();
    // The fingerprint window runs modally; the finger arrives while it is up.
    QTimer::singleShot(0, [this] { leitor.Toca(QByteArray("DEDO-ANA-1")); });
    frm.findChild<QPushButton*>(s("BtnDigital"))->click();
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(escolhido(frm).iCodCli, 12);
    EXPECT_EQ(escolhido(frm).sNome, s("ANA PAULA"));
    EXPECT_FALSE(leitor.Capturando());
}

// ---- customer and vehicle picker ---------------------------------------------------------------

class SeletorCliVec : public Localizadores {
protected:
    void SetUp() override
    {
        b.SemMontadorasEBancosIniciais(); // the makers and banks of this fixture only
        exec(s("INSERT INTO TAB_MONTADORA VALUES (10, 'FIAT')"));
        exec(s("INSERT INTO TAB_MODELO_VEICULO VALUES (100, 'UNO', 10)"));
        exec(s("INSERT INTO TAB_MODELO_VEICULO VALUES (101, 'PALIO', 10)"));
        cliente(500, "JOAO DA SILVA", "JOAO", "123.456.789-09");
        cliente(501, "MARIA SOUZA", "MARIA", "98765432100");
        cliente(502, "SEM FLAG LTDA", "", "555", s(""));
        cliente(503, "INATIVO LTDA", "", "666", s("False"));
        cliente(504, "O'HARA 50% AUTO", "", "777");
        veiculo(1, 500, "ABC1234", "F-10", 101);
        veiculo(2, 500, "ABC1D99", "", 100);
        veiculo(3, 501, "XYZ9876", "F-10");
        veiculo(4, 502, "ABC5555");
        veiculo(5, 1, "ABC7777");
        exec(s("UPDATE TAB_CTR_CLI_VEC SET CM_COD_MONTADORA = 10 WHERE CM_COD_CTR IN (1, 2)"));
    }
};

TEST_F(SeletorCliVec, CustomersByNameDocumentPlateAndFleet)
{
    struct Caso {
        const char* nome;
        TSelecionaCli::TFiltro filtro;
        QList<int> esperado; // in any order but one line per matching vehicle
    } casos[] = {
        {"nothing typed: active above the counter customer", {}, {500, 501, 504}},
        {"name contains", {s("SILVA")}, {500}},
        {"document contains", {s("765")}, {501}},
        {"quote in the name", {s("O'HARA")}, {504}},
        {"percent is the user's wildcard", {s("O%AUTO")}, {504}},
        {"empty flag is inactive here", {s("SEM FLAG")}, {}},
        {"plate: one line per vehicle", {{}, s("ABC1")}, {500, 500}},
        {"plate part from the middle", {{}, s("BC1")}, {500, 500}},
        {"plate end", {{}, s("876")}, {501}},
        {"plate short part", {{}, s("99")}, {500}},
        {"plate ignores the name box", {s("MARIA"), s("1D9")}, {500}},
        {"plate of inactive and counter owners", {{}, s("ABC5"), {}}, {}},
        {"fleet", {{}, {}, s("F-10")}, {500, 501}},
        {"plate wins over fleet", {{}, s("XYZ"), s("NADA")}, {501}},
        {"underscore wildcard in the plate", {{}, s("ABC_D")}, {500}},
        {"plate longer than the column", {{}, s("ABC1234ABC1234")}, {}},
        {"name longer than the column", {QString(160, QLatin1Char('A'))}, {}},
    };
    TSelecionaCli sel(*b.dm);
    QSqlQueryModel m;
    for (const Caso& c : casos) {
        const bool achou = sel.Filtra(c.filtro, m);
        QList<int> r = codigos(m, TSelecionaCli::colCodCli);
        std::sort(r.begin(), r.end());
        EXPECT_EQ(r, c.esperado) << c.nome;
        EXPECT_EQ(achou, !c.esperado.isEmpty()) << c.nome;
        EXPECT_EQ(ditas(), c.esperado.isEmpty() ? QStringList{s("Nenhum cliente localizado.")} : QStringList()) << c.nome;
    }
}

TEST_F(SeletorCliVec, VehicleRowsAndTheChoice)
{
    TSelecionaCli sel(*b.dm);
    QSqlQueryModel cli, vec;
    sel.Filtra({s("JOAO")}, cli);
    ASSERT_EQ(cli.rowCount(), 1);
    sel.Veiculos(500, {}, vec);
    // By model; the names looked up by code, empty when the code matches nothing.
    ASSERT_EQ(vec.rowCount(), 2);
    EXPECT_EQ(vec.record(0).value(TVeiculosCli::colModelo).toString(), s("PALIO"));
    EXPECT_EQ(vec.record(1).value(TVeiculosCli::colModelo).toString(), s("UNO"));
    EXPECT_EQ(vec.record(0).value(TVeiculosCli::colMontadora).toString(), s("FIAT"));
    EXPECT_EQ(vec.record(0).value(TVeiculosCli::colCor).toString(), s(""));
    EXPECT_EQ(vec.headerData(TVeiculosCli::colChassis, Qt::Horizontal).toString(), s("Chassi"));
    sel.Veiculos(500, s("1D"), vec);
    EXPECT_EQ(codigos(vec, TVeiculosCli::colCodCtr), QList<int>{2});

    // No vehicle: refused, nothing chosen and the current customer as it was.
    b.dm->ClienteAtual.iCodCli = -1;
    b.dm->ClienteAtual.iCodCtr = -1;
    EXPECT_FALSE(sel.Escolhe(cli.record(0), QSqlRecord()));
    EXPECT_EQ(ditas(), QStringList{s("Nenhum veículo selecionado na grade. Necessário selecionar um veículo.")});
    EXPECT_EQ(b.dm->ClienteAtual.iCodCli, -1);

    const std::optional<TClienteEscolhido> c = sel.Escolhe(cli.record(0), vec.record(0));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->iCodCli, 500);
    EXPECT_EQ(c->iCodCtr, 2);
    EXPECT_EQ(c->sNome, s("JOAO DA SILVA"));
    EXPECT_EQ(c->sDica, s("Veiculo :UNO\r\nPlaca :ABC1D99"));
    EXPECT_EQ(b.dm->ClienteAtual.iCodCli, 500);
    EXPECT_EQ(b.dm->ClienteAtual.iCodCtr, 2);
    EXPECT_EQ(b.dm->ClienteAtual.sNome, s("JOAO DA SILVA"));
}

// A register that "saves" a new customer, and a vehicle list that remembers its customer.
class TCadastroFalso : public QDialog {
public:
    TCadastroFalso(QWidget* pai, int iNovo) : QDialog(pai), m_novo(iNovo) {}
    int exec() override
    {
        criaNovo = property("bCriaNovo").toBool();
        iCodCli = property("iCodCli").toInt();
        if (m_novo > 0)
            setProperty(Janelas::kPropriedadeEscolha, QVariant::fromValue(TClienteEscolhido{m_novo, 0, s("NOVO CLIENTE"), {}}));
        return QDialog::Accepted;
    }
    static inline bool criaNovo = false;
    static inline int iCodCli = 0;

private:
    int m_novo;
};

TEST_F(SeletorCliVec, WindowPicksAVehicleAndOpensTheRegisters)
{
    Janelas::TEscopo escopo; // only the windows registered here
    TFrmSelecionaCli frm(*b.dm);
    frm.show();
    EXPECT_EQ(frm.QryCli->rowCount(), 3);
    // A plate finds its owner; the name box is emptied by Enter.
    frm.EdtPesq->setText(s("MARIA"));
    QTest::keyClicks(frm.edtPlaca, s("abc1d"));
    QTest::keyClick(frm.edtPlaca, Qt::Key_Return);
    EXPECT_TRUE(frm.EdtPesq->text().isEmpty());
    ASSERT_EQ(codigos(*frm.QryCli, TSelecionaCli::colCodCli), QList<int>{500});
    EXPECT_EQ(frm.QryVec->rowCount(), 2);
    // The caller's known customer, when listed.
    frm.EdtPesq->clear();
    QTest::keyClick(frm.EdtPesq, Qt::Key_Return);
    EXPECT_TRUE(frm.LocalizaCliente(504));
    EXPECT_EQ(frm.DbGridCli->currentIndex().row(), 2);
    EXPECT_FALSE(frm.LocalizaCliente(503)); // inactive: not listed
    QTest::keyClicks(frm.edtPlaca, s("abc1d"));
    QTest::keyClick(frm.edtPlaca, Qt::Key_Return);

    // Without the register in the program: a plain notice.
    frm.findChild<QPushButton*>(s("BtnNovoCli"))->click();
    EXPECT_EQ(ditas(), QStringList{s("Essa função não está disponível nesta versão do sistema.")});

    // With it: a new customer is listed by the name handed back.
    cliente(600, "NOVO CLIENTE", "", "");
    const Janelas::TRegistro cad(s("TFrmNovoCadcli"),
                                 [](TDMPrincipal&, QWidget* pai) -> QDialog* { return new TCadastroFalso(pai, 600); });
    frm.findChild<QPushButton*>(s("BtnNovoCli"))->click();
    EXPECT_TRUE(TCadastroFalso::criaNovo);
    EXPECT_TRUE(frm.edtPlaca->text().isEmpty());
    EXPECT_EQ(frm.EdtPesq->text(), s("NOVO CLIENTE"));
    EXPECT_EQ(codigos(*frm.QryCli, TSelecionaCli::colCodCli), QList<int>{600});
    // It has no vehicle: the choice is refused and the window stays.
    frm.BitBtn1->click();
    EXPECT_EQ(ditas(), QStringList{s("Nenhum veículo selecionado na grade. Necessário selecionar um veículo.")});
    EXPECT_TRUE(frm.isVisible());
    EXPECT_FALSE(frm.Escolha().isValid());

    // "Cad. Veículos do cliente" opens the customer's vehicle list.
    const Janelas::TRegistro lista(s("TFrmCadVecCli"),
                                   [](TDMPrincipal&, QWidget* pai) -> QDialog* { return new TCadastroFalso(pai, 0); });
    frm.findChild<QPushButton*>(s("BtnCadVecCli"))->click();
    EXPECT_EQ(TCadastroFalso::iCodCli, 600);

    // Enter in the vehicle grid chooses.
    frm.EdtPesq->setText(s("JOAO"));
    QTest::keyClick(frm.EdtPesq, Qt::Key_Return);
    frm.DbGridVec->setFocus();
    QTest::keyClick(frm.DbGridVec, Qt::Key_Return);
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    const TClienteEscolhido escolhido = frm.Escolha().value<TClienteEscolhido>();
    EXPECT_EQ(escolhido.iCodCli, 500);
    EXPECT_EQ(escolhido.iCodCtr, 1); // the first by model
    EXPECT_EQ(b.dm->ClienteAtual.iCodCli, 500);
    EXPECT_EQ(b.dm->ClienteAtual.iCodCtr, 1);
}

TEST_F(SeletorCliVec, RegisterRightFollowsTheLauncherButton)
{
    // A signed-in user whose rights hide the register's button (launcher code 1).
    exec(s("UPDATE OR INSERT INTO TAB_CAD_TEL (CM_COD_TEL, CM_DES_TEL, CM_COD_SIS, CM_ABA) VALUES (9101, 'TESTE', 1, 'CLI') "
           "MATCHING (CM_COD_TEL)"));
    exec(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (9001, 'ANA', 'ANA')"));
    exec(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (99001, 9001, 9101, 1)"));
    Janelas::TEscopo escopo;
    const Janelas::TRegistro cad(s("TFrmNovoCadcli"),
                                 [](TDMPrincipal&, QWidget* pai) -> QDialog* { return new TCadastroFalso(pai, 0); });
    TSelecionaCli sel(*b.dm);
    b.dm->iCodLogado = 9001;
    EXPECT_FALSE(sel.AcessoCadastroCliente());
    exec(s("UPDATE TAB_CAD_PER SET CM_PER_USR = 0 WHERE CM_COD_PER = 99001"));
    EXPECT_TRUE(sel.AcessoCadastroCliente());
    // After a logoff nobody may.
    b.dm->iCodLogado = -1;
    EXPECT_FALSE(sel.AcessoCadastroCliente());
}

// ---- repeated-customer check -------------------------------------------------------------------

class VerificaRepetido : public Localizadores {
protected:
    void SetUp() override
    {
        cliente(500, "JOAO DA SILVA", "", "123.456.789-09");
        cliente(501, "MARIA JOAQUINA", "", "12345678909", QVariant());
        cliente(502, "JOANA INATIVA", "", "111.111.111-11", s("False"));
        cliente(503, "PEDRO D'AVILA", "", "");
        veiculo(1, 500, "ABC1234");
        veiculo(2, 500, "DEF5678");
        veiculo(3, 502, "GHI0000");
        veiculo(4, 1, "BAL0001");
    }
};

TEST_F(VerificaRepetido, ByNameListsActiveCustomersWithTheirFirstPlate)
{
    struct Caso {
        const char* nome;
        bool comeca;
        QList<int> esperado;
    } casos[] = {{"JOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAOJOAO", false, {}},
                 {"JOA", true, {500}},  {"joa", false, {500, 501}}, {"", false, {500, 501, 503}},
                 {"D'AVILA", false, {503}}, {"BALC", false, {}},     {"J%SILVA", true, {500}}};
    TVerificaCadCli v(*b.dm);
    QSqlQueryModel m;
    for (const Caso& c : casos) {
        v.PesquisaNome(s(c.nome), c.comeca, m);
        EXPECT_EQ(codigos(m, TVerificaCadCli::colCodigo), c.esperado) << c.nome;
    }
    v.PesquisaNome(s("JOAO"), true, m);
    EXPECT_EQ(m.record(0).value(TVerificaCadCli::colPlaca).toString(), s("ABC1234"));
}

TEST_F(VerificaRepetido, ByDocumentAndPlate)
{
    using S = TVerificaCadCli::TSituacao;
    TVerificaCadCli v(*b.dm);
    QSqlQueryModel m;
    struct Caso {
        const char* nome;
        bool placa;
        const char* texto;
        S situacao;
        QList<int> esperado;
    } casos[] = {
        {"document taken", false, "123.456.789-09", S::Cadastrado, {500}},
        {"null flag counts as active", false, "12345678909", S::Cadastrado, {501}},
        {"only an inactive customer: taken, nobody listed", false, "111.111.111-11", S::Cadastrado, {}},
        {"punctuation is not removed", false, "123456789-09", S::Livre, {}},
        {"a quote is plain text", false, "1' OR '1'='1", S::Livre, {}},
        {"blank checks nothing", false, "  ", S::Nenhuma, {}},
        {"longer than the column", false, "123.456.789-09123.456.789-09", S::Livre, {}},
        {"plate longer than the column", true, "ABC1234ABC1234", S::Livre, {}},
        {"plate taken, upper-cased", true, "abc1234", S::Cadastrado, {500}},
        {"inactive owner listed", true, "GHI0000", S::Cadastrado, {502}},
        {"counter customer's plate: taken, nobody listed", true, "BAL0001", S::Cadastrado, {}},
        {"plate free", true, "ZZZ9999", S::Livre, {}},
    };
    for (const Caso& c : casos) {
        const S r = c.placa ? v.ConferePlaca(s(c.texto), m) : v.ConfereCPF(s(c.texto), m);
        EXPECT_EQ(r, c.situacao) << c.nome;
        EXPECT_EQ(codigos(m, TVerificaCadCli::colCodigo), c.esperado) << c.nome;
    }
    v.ConferePlaca(s("ABC1234"), m);
    EXPECT_EQ(m.record(0).value(TVerificaCadCli::colPlaca).toString(), s("ABC1234"));
}

TEST_F(VerificaRepetido, OutcomesHandedBackToTheRegister)
{
    TFrmVerificaCadCli frm(*b.dm);
    frm.show();
    // Nothing listed: "Abrir cadastro selecionado" says so and nothing changes.
    QTest::keyClicks(frm.EdtPlaca, s("zzz9999"));
    QTest::keyClick(frm.EdtPlaca, Qt::Key_Return);
    EXPECT_TRUE(frm.ImgPlacaLivre->isVisible());
    EXPECT_FALSE(frm.ImgPlacaCadastrada->isVisible());
    frm.BtnAbrirSelecionado->click();
    EXPECT_EQ(ditas(), QStringList{s("Nenhum cliente selecionado.")});
    EXPECT_FALSE(frm.Escolha().isValid());

    QTest::keyClicks(frm.EdtCPF, s("123.456.789-09"));
    QTest::keyClick(frm.EdtCPF, Qt::Key_Return);
    EXPECT_TRUE(frm.EdtPlaca->text().isEmpty());
    EXPECT_FALSE(frm.ImgPlacaLivre->isVisible());
    EXPECT_TRUE(frm.ImgCPFCadastrado->isVisible());
    frm.BtnAbrirSelecionado->click();
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    const auto aberto = frm.Escolha().value<TVerificacaoCadCli>();
    EXPECT_FALSE(aberto.Novo());
    EXPECT_EQ(aberto.iCodCli, 500);

    TFrmVerificaCadCli novo(*b.dm);
    novo.show();
    novo.EdtCliente->setText(s("ze d'avila"));
    novo.EdtCPF->setText(s("999.888.777-66"));
    novo.BtnCadastrarNovo->click();
    EXPECT_EQ(novo.result(), QDialog::Accepted);
    const auto cadastrar = novo.Escolha().value<TVerificacaoCadCli>();
    EXPECT_TRUE(cadastrar.Novo());
    EXPECT_EQ(cadastrar.sNome, s("ZE D'AVILA"));
    EXPECT_EQ(cadastrar.sCNPJ, s("999.888.777-66"));
}

} // namespace
