// The planned-receipt and deposit controls on a real embedded database: what each filter lists
// and totals over a small fixture, the two-box status rule of the planned receipts, the good-for
// date written with its finance entry, settling and unsettling a deposit with its questions and
// right, the bulk settle, two stations settling one deposit, and a refused last write that
// leaves the row and its entry as they were.
#include "orders/BaseOs.h"
#include "database/ErroBanco.h"
#include "receivables/AltDadosPgt.h"
#include "receivables/CtrDepDocTed.h"
#include "receivables/CtrPrevisto.h"
#include "posting/Querys1.h"

#include <atomic>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

struct TLinhaCtrPrevistoTest {
    int cod;
    const char* tipo;
    int cli;
    int fatura;
    int conta; // CM_COD_BCO
    double valor;
    int diasBomPara;   // from today
    int diasLancado;   // from today
    const char* baixa; // nullptr: none stored
};

// Planned receipts: due today, overdue, settled, a walk-in's, one whose invoice is gone (never
// listed), an old one out of the month and one with no settled flag (listed under "Todos" only).
// Deposits: due today in the bank, overdue in the cash, a walk-in's settled one, one due later.
const TLinhaCtrPrevistoTest kLinhasCtrPrevistoTest[] = {
    {1, "PRV", 10, 500, -1, 100.00, 0, 0, "N"},   {2, "PRV", 10, 500, -1, 50.25, -1, 0, "N"},
    {3, "PRV", 10, 500, -1, 30.00, 5, 0, "S"},    {4, "PRV", 1, 501, -1, 20.10, 1, 0, "N"},
    {5, "PRV", 10, 9999, -1, 900.00, 0, 0, "N"},  {6, "PRV", 10, 500, -1, 7.00, -40, -40, "N"},
    {7, "PRV", 10, 500, -1, 1.11, 0, 0, nullptr}, {11, "DEP", 10, 500, 2, 200.00, 0, 0, "N"},
    {12, "DEP", 10, 500, 1, 75.50, -1, 0, "N"},   {13, "DEP", 1, 501, 2, 60.00, 2, 0, "S"},
    {14, "DEP", 10, 500, 2, 10.00, 3, 0, "N"},
};

class TFixtureCtrPrevistoTest : public ::testing::Test {
protected:
    TTesteBanco b;
    QDate hoje;

    void SetUp() override
    {
        hoje = b.dm->DataServidor();
        Executa(b, s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO) VALUES (2, 'BANCO DO BRASIL', 'BB')"));
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (10, 'CLIENTE DEZ')"));
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_NOM_CLI, CM_DAT_EMI, CM_STA_TUS, CM_TOT_TAL) "
                     "VALUES (500, 42, 10, 'CLIENTE DEZ', CURRENT_DATE, 'EM', 250)"));
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_NOM_CLI, CM_DAT_EMI, CM_STA_TUS, CM_TOT_TAL) "
                     "VALUES (501, 43, 1, 'JOSÉ AVULSO', CURRENT_DATE, 'EM', 80)"));
        for (const TLinhaCtrPrevistoTest& l : kLinhasCtrPrevistoTest)
            Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_COD_CLI, CM_COD_FATURA, CM_COD_BCO, CM_VAL_PGT, "
                         "CM_BOM_PAR, CM_BAX_PGT, CM_LAN_FLX, CM_DAT_PGT, CM_PAR_CEL, CM_COD_OS, CM_COD_VND, CM_COD_REC) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'S', ?, '1/2', -1, -1, -1)"),
                    {l.cod, s(l.tipo), l.cli, l.fatura, l.conta, l.valor, hoje.addDays(l.diasBomPara),
                     l.baixa ? QVariant(s(l.baixa)) : QVariant(QMetaType(QMetaType::QString)),
                     QDateTime(hoje.addDays(l.diasLancado), QTime(9, l.cod))});
        TFrmQuerys1 posta(*b.dm);
        for (const TLinhaCtrPrevistoTest& l : kLinhasCtrPrevistoTest)
            posta.LancaRecebimento(l.cod);
    }
    // A period of the last three days by the entry date.
    void periodo(TFiltroRecebimentos& f) const
    {
        f.dIni = hoje.addDays(-3);
        f.dFim = hoje;
    }
    QString linha(int cod)
    {
        return Linhas(b, s("SELECT CM_BAX_PGT, CASE WHEN CM_DAT_BXA IS NULL THEN '-' WHEN CM_DAT_BXA = CURRENT_DATE THEN 'H' ELSE 'D' END, "
                           "CM_BOM_PAR - CURRENT_DATE, CM_LAN_FLX FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"),
                      {cod})
            .join(QString());
    }
    QString entrada(int cod)
    {
        return Linhas(b, s("SELECT CM_STA_TUS, CM_VALOR, CM_DAT_VENC - CURRENT_DATE FROM TAB_CONTAS WHERE CM_COD_PGT = ?"), {cod})
            .join(QLatin1Char(';'));
    }
};

template <class C, class F>
QList<int> codigosCtrPrevistoTest(const C& c, const F& f)
{
    QList<int> r;
    QSqlQuery q = c.AbreLista(f);
    while (q.next())
        r << q.value(QStringLiteral("CM_COD_PGT")).toInt();
    return r;
}

struct TCasoPrevistoTest {
    const char* nome;
    std::function<void(TFiltroRecebimentos&)> ajusta;
    QList<int> linhas;
    qint64 total;
};

TEST_F(TFixtureCtrPrevistoTest, PrevistosPorFiltroETotal)
{
    const auto so = [](TFiltroRecebimentos& f, bool pendentes, bool vencidos) {
        f.bTodos = false;
        f.bPendentes = pendentes;
        f.bVencidos = vencidos;
    };
    const TCasoPrevistoTest casos[] = {
        {"todos: sem fatura e fora do periodo nao", [](TFiltroRecebimentos&) {}, {1, 2, 3, 4, 7}, 20146},
        {"pendentes: hoje conta", [&](TFiltroRecebimentos& f) { so(f, true, false); }, {1, 4}, 12010},
        {"vencidos: ontem", [&](TFiltroRecebimentos& f) { so(f, false, true); }, {2}, 5025},
        {"sem periodo", [](TFiltroRecebimentos& f) { f.bSemPeriodo = true; f.dIni = f.dFim = QDate(2001, 1, 1); }, {6, 1, 2, 3, 4, 7}, 20846},
        {"bom para", [](TFiltroRecebimentos& f) { f.bPorBomPara = true; }, {1, 2, 7}, 15136},
        {"o cliente 1 filtra", [](TFiltroRecebimentos& f) { f.iCodCli = 1; }, {4}, 2010},
        {"cliente e pendentes", [&](TFiltroRecebimentos& f) { f.iCodCli = 10; so(f, true, false); }, {1}, 10000},
        {"por valor", [](TFiltroRecebimentos& f) { f.sOrdem = s("CM_VAL_PGT"); }, {7, 4, 3, 2, 1}, 20146},
        {"ordem desconhecida vai por data", [](TFiltroRecebimentos& f) { f.sOrdem = s("CM_OBS; DROP TABLE X"); }, {1, 2, 3, 4, 7}, 20146},
        {"nada", [](TFiltroRecebimentos& f) { f.iCodCli = 77; }, {}, 0},
    };
    TCtrPrevisto c(*b.dm);
    for (const TCasoPrevistoTest& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TFiltroRecebimentos f;
        periodo(f);
        caso.ajusta(f);
        EXPECT_EQ(codigosCtrPrevistoTest(c, f), caso.linhas);
        EXPECT_EQ(c.Total(f).Centavos(), caso.total);
    }
    // The grid's customer: a walk-in's name from its invoice; the orders' numbers on request.
    TFiltroRecebimentos f;
    periodo(f);
    f.iCodCli = 1;
    QSqlQuery q = c.AbreLista(f);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(s("NOMECLIENTE")).toString().trimmed(), s("JOSÉ AVULSO"));
    EXPECT_EQ(q.value(s("NUMERO")).toString().trimmed(), s("43"));
}

struct TCasoNormalizaPrevistoTest {
    bool todos, pendentes, vencidos;
    bool todosDepois, pendentesDepois, vencidosDepois;
    bool avisa;
};

// The two boxes: none ticked is told and all come back; both ticked mean "Todos"; "Todos" ticks both.
TEST_F(TFixtureCtrPrevistoTest, CaixasDeEstadoDosPrevistos)
{
    const TCasoNormalizaPrevistoTest casos[] = {
        {false, false, false, true, true, true, true}, {true, false, false, true, true, true, true},
        {false, true, true, true, true, true, false},  {true, false, true, true, true, true, false},
        {false, true, false, false, true, false, false}, {false, false, true, false, false, true, false},
    };
    for (const TCasoNormalizaPrevistoTest& c : casos) {
        SCOPED_TRACE(testing::Message() << c.todos << c.pendentes << c.vencidos);
        b.msg.ditas.clear();
        TFiltroRecebimentos f;
        f.bTodos = c.todos;
        f.bPendentes = c.pendentes;
        f.bVencidos = c.vencidos;
        f.bBaixados = true;
        TCtrPrevisto::Normaliza(f, b.msg);
        EXPECT_EQ(f.bTodos, c.todosDepois);
        EXPECT_EQ(f.bPendentes, c.pendentesDepois);
        EXPECT_EQ(f.bVencidos, c.vencidosDepois);
        EXPECT_FALSE(f.bBaixados);
        EXPECT_EQ(b.msg.Textos(), c.avisa ? QStringList{s("É necessário selecionar alguma opção de FILTRO.")} : QStringList{});
    }
}

struct TCasoDepositoTest {
    const char* nome;
    std::function<void(TFiltroCtrDepDocTed&)> ajusta;
    QList<int> linhas;
    qint64 total;
};

TEST_F(TFixtureCtrPrevistoTest, DepositosPorFiltroETotal)
{
    const auto so = [](TFiltroCtrDepDocTed& f, bool quitados, bool pendentes, bool vencidos) {
        f.bTodos = false;
        f.bBaixados = quitados;
        f.bPendentes = pendentes;
        f.bVencidos = vencidos;
    };
    const TCasoDepositoTest casos[] = {
        {"todos", [](TFiltroCtrDepDocTed&) {}, {11, 12, 13, 14}, 34550},
        {"quitados", [&](TFiltroCtrDepDocTed& f) { so(f, true, false, false); }, {13}, 6000},
        {"quitados e vencidos", [&](TFiltroCtrDepDocTed& f) { so(f, true, false, true); }, {12, 13}, 13550},
        {"pendentes", [&](TFiltroCtrDepDocTed& f) { so(f, false, true, false); }, {11, 14}, 21000},
        {"em aberto", [&](TFiltroCtrDepDocTed& f) { so(f, false, true, true); }, {11, 12, 14}, 28550},
        {"uma conta", [](TFiltroCtrDepDocTed& f) { f.sBcoConta = s("BANCO DO BRASIL"); }, {11, 13, 14}, 27000},
        {"conta que não existe", [](TFiltroCtrDepDocTed& f) { f.sBcoConta = s("BANCO' OR 1=1 --"); }, {11, 12, 13, 14}, 34550},
        {"cliente 1", [](TFiltroCtrDepDocTed& f) { f.iCodCli = 1; }, {13}, 6000},
        {"bom para", [](TFiltroCtrDepDocTed& f) { f.bPorBomPara = true; }, {11, 12}, 27550},
    };
    TCtrDepDocTed c(*b.dm);
    for (const TCasoDepositoTest& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TFiltroCtrDepDocTed f;
        periodo(f);
        caso.ajusta(f);
        EXPECT_EQ(codigosCtrPrevistoTest(c, f), caso.linhas);
        EXPECT_EQ(c.Total(f).Centavos(), caso.total);
    }
    EXPECT_EQ(c.Contas(), (QStringList{s("BANCO DO BRASIL"), s("CAIXA INTERNO")}));
}

// A planned receipt's new good-for date moves its finance entry with it.
TEST_F(TFixtureCtrPrevistoTest, BomParaDoPrevistoComSeuLancamento)
{
    EXPECT_EQ(entrada(1), s("EM ABERTO|100.00|0"));
    TCtrPrevisto c(*b.dm);
    ASSERT_TRUE(c.GravaBomPara(1, hoje.addDays(10)));
    EXPECT_EQ(linha(1), s("N|-|10|S"));
    EXPECT_EQ(entrada(1), s("EM ABERTO|100.00|10"));
    EXPECT_FALSE(c.GravaBomPara(777, hoje));
}

// Settling in the grid: due today asks nothing; undoing asks, No keeps it, the right of screen 9
// refused keeps it too; the bulk settle with today's date leaves the settled row's dates alone.
TEST_F(TFixtureCtrPrevistoTest, BaixaDosDepositos)
{
    TCtrDepDocTed c(*b.dm);
    EXPECT_TRUE(c.AlteraBaixa(11, true));
    EXPECT_EQ(b.msg.Textos(), QStringList{});
    EXPECT_EQ(linha(11), s("S|H|0|S"));
    EXPECT_EQ(entrada(11), s("PAGO|200.00|0"));

    b.msg.respostas = {false};
    EXPECT_FALSE(c.AlteraBaixa(13, false));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja cancelar essa BAIXA?")});
    EXPECT_EQ(linha(13), s("S|-|2|S"));

    Executa(b, s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (5, 'ANA', 'ana', 'x')"));
    SemDireito(b, 9);
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_FALSE(c.AlteraBaixa(11, false));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja cancelar essa BAIXA?"), s("A BAIXA não foi cancelada.")}));
    EXPECT_EQ(linha(11), s("S|H|0|S"));

    b.msg.ditas.clear();
    b.msg.respostas = {true, true};
    TFiltroCtrDepDocTed f;
    f.bSemPeriodo = true;
    const QList<int> todos = c.Codigos(f);
    c.MarcaBaixaTodos(todos.size(), todos);
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Essa função vai marcar o campo: BAIXA - em todos os recebimentos selecionados na grade que "
                                             "não estiverem com o campo: BAIXA - marcado.\rDeseja continuar?"),
                                           s("Utilizar a data de hoje no campo: BOM PARA?"), s("Processo concluído.")}));
    EXPECT_EQ(linha(12), s("S|H|0|S"));
    EXPECT_EQ(linha(14), s("S|H|0|S"));
    EXPECT_EQ(linha(13), s("S|-|2|S"));
    EXPECT_EQ(entrada(12), s("PAGO|75.50|0"));

    b.msg.ditas.clear();
    c.MarcaBaixaTodos(0, {});
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum Depósito DOC. TED. selecionado.")});
}

// Two stations settling one deposit at once: one settles it, the other changes nothing.
TEST_F(TFixtureCtrPrevistoTest, DuasEstacoesBaixamUmDepositoUmaVez)
{
    std::atomic<int> baixados{0};
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& estacao, int) {
        if (TCtrDepDocTed(estacao).DaBaixa(12, false))
            ++baixados;
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_EQ(baixados.load(), 1);
    EXPECT_EQ(linha(12), s("S|H|-1|S"));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT = 12")), 1);
    EXPECT_EQ(entrada(12), s("PAGO|75.50|-1"));
}

// The finance entry refused at the last write: the settlement, the cash-flow mark and the
// good-for date stay as they were, and so does the entry.
TEST_F(TFixtureCtrPrevistoTest, FalhaNaUltimaEscritaNadaMuda)
{
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_LAN_FLX = 'N' WHERE CM_COD_PGT = 14"));
    TFrmQuerys1(*b.dm).LancaRecebimento(14);
    Executa(b, s("CREATE EXCEPTION E_CTRPREVISTO_TESTE 'recusado'"));
    Executa(b, s("CREATE TRIGGER T_CTRPREVISTO_TESTE FOR TAB_CONTAS BEFORE INSERT OR UPDATE OR DELETE AS BEGIN "
                 "IF (COALESCE(NEW.CM_COD_PGT, OLD.CM_COD_PGT) IN (1, 12, 13, 14)) THEN EXCEPTION E_CTRPREVISTO_TESTE; END"));
    const QString l1 = linha(1), l12 = linha(12), l14 = linha(14), e1 = entrada(1), e12 = entrada(12), e14 = entrada(14);
    TCtrDepDocTed d(*b.dm);
    TCtrPrevisto p(*b.dm);
    b.msg.respostas = {true};
    EXPECT_THROW(d.AlteraBaixa(13, false), TErroBanco);
    EXPECT_EQ(linha(13), s("S|-|2|S"));
    EXPECT_THROW(d.DaBaixa(12, true), TErroBanco);
    EXPECT_THROW(d.MarcaFluxo(14), TErroBanco);
    EXPECT_THROW(p.GravaBomPara(1, hoje.addDays(9)), TErroBanco);
    EXPECT_EQ(linha(1), l1);
    EXPECT_EQ(linha(12), l12);
    EXPECT_EQ(linha(14), l14);
    EXPECT_EQ(entrada(1), e1);
    EXPECT_EQ(entrada(12), e12);
    EXPECT_EQ(entrada(14), e14);
}

// The payment-data dialog's account of a deposit: a name no account has is refused with nothing
// written; a known one moves the row and its finance entry together, or neither when the entry
// is refused.
TEST_F(TFixtureCtrPrevistoTest, ContaDoDeposito)
{
    const auto conta = [&] {
        return Linhas(b, s("SELECT P.CM_COD_BCO, C.CM_COD_BCO_CTA FROM TAB_PGT_VND P JOIN TAB_CONTAS C ON C.CM_COD_PGT = P.CM_COD_PGT "
                           "WHERE P.CM_COD_PGT = 12"))
            .join(QString());
    };
    TAltDadosPgt a(*b.dm, 12);
    a.bBancoConta = a.bBomPara = a.bObs = true;
    TDadosPgt dados;
    ASSERT_TRUE(a.Carrega(dados));
    EXPECT_EQ(dados.sConta, s("CAIXA INTERNO"));
    dados.sConta = s("BANCO INEXISTENTE");
    EXPECT_FALSE(a.Salva(dados));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Banco/Conta não encontrado. Tente novamente.")});
    EXPECT_EQ(conta(), s("1|1"));

    Executa(b, s("CREATE EXCEPTION E_CONTADEP_TESTE 'recusado'"));
    Executa(b, s("CREATE TRIGGER T_CONTADEP_TESTE FOR TAB_CONTAS BEFORE UPDATE AS BEGIN EXCEPTION E_CONTADEP_TESTE; END"));
    dados.sConta = s("BANCO DO BRASIL");
    EXPECT_ANY_THROW(a.Salva(dados));
    EXPECT_EQ(conta(), s("1|1"));
    Executa(b, s("DROP TRIGGER T_CONTADEP_TESTE"));
    EXPECT_TRUE(a.Salva(dados));
    EXPECT_EQ(conta(), s("2|2"));
}

} // namespace
