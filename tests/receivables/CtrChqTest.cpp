// The cheque and card controls on a real embedded database: what each filter lists and totals,
// the actions on cheques (passed on, taken back, deposited, moved, settled) with the cheque row,
// its expense and its finance entry changing together or not at all, the refusals that write
// nothing, two stations settling one cheque, and the card's fee and net totals.
#include "orders/BaseOs.h"
#include "receivables/CtrCard.h"
#include "receivables/CtrChq.h"
#include "database/ErroBanco.h"
#include "invoicing/AltPgt.h"
#include "posting/Querys1.h"
#include "suppliers/Fornecedores.h"

#include <atomic>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

constexpr int kCliCtrChqTest = 10;
constexpr int kFaturaCtrChqTest = 500;
constexpr int kFornCtrChqTest = 7;
constexpr int kBancoCtrChqTest = 2;

struct TChequeCtrChqTest {
    int cod;
    const char* numero;
    const char* banco;
    const char* agencia;
    int conta;     // CM_COD_BCO
    double valor;
    int diasBomPara; // from today
    const char* baixa;
    const char* destino;
    const char* chqPgt;
    int fatura;
};

// Today's cheques: pending, overdue, settled, passed on, used in a supplier payment, in a bank;
// one without an account and one whose invoice is gone, neither ever listed.
const TChequeCtrChqTest kChequesCtrChqTest[] = {
    {1, "42", "ITAU", "0001", 1, 100.00, 0, "N", nullptr, "N", kFaturaCtrChqTest},
    {2, "1042", "BRADESCO", "0002", 1, 50.25, -1, "N", nullptr, "N", kFaturaCtrChqTest},
    {3, "A-7", "ITAU", "0001", 1, 30.00, 5, "S", nullptr, "N", kFaturaCtrChqTest},
    {4, "XA-77", "ITAU", "0003", 1, 20.00, 2, "S", "FORNECEDOR SETE", "N", kFaturaCtrChqTest},
    {5, "555", "CAIXA", "0004", 1, 10.00, 1, "S", "PAGTO FORN", "S", kFaturaCtrChqTest},
    {6, "600", "ITAU", "0001", kBancoCtrChqTest, 5.00, 3, "N", nullptr, "N", kFaturaCtrChqTest},
    {7, "700", "ITAU", "0001", 0, 999.00, 0, "N", nullptr, "N", kFaturaCtrChqTest},
    {8, "800", "ITAU", "0001", 1, 888.00, 0, "N", nullptr, "N", 9999},
};

class TFixtureCtrChqTest : public ::testing::Test {
protected:
    TTesteBanco b;
    QDate hoje;

    void SetUp() override
    {
        hoje = b.dm->DataServidor();
        Executa(b, s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO) VALUES (?, 'BANCO DO BRASIL', 'BB')"),
                {kBancoCtrChqTest});
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (?, 'CLIENTE DEZ')"), {kCliCtrChqTest});
        Executa(b, s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (?, 'FORNECEDOR SETE')"), {kFornCtrChqTest});
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_DAT_EMI, CM_STA_TUS, CM_TOT_TAL) "
                     "VALUES (?, 42, ?, CURRENT_DATE, 'EM', 250)"),
                {kFaturaCtrChqTest, kCliCtrChqTest});
        for (const TChequeCtrChqTest& c : kChequesCtrChqTest)
            cheque(c);
    }
    void cheque(const TChequeCtrChqTest& c)
    {
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_COD_CLI, CM_COD_FATURA, CM_NUM_CHQ, CM_NOM_BCO, "
                     "CM_NUM_AGC, CM_COD_BCO, CM_VAL_PGT, CM_BOM_PAR, CM_BAX_PGT, CM_DES_TIN, CM_CHQ_PGT, CM_LAN_FLX, "
                     "CM_DAT_PGT, CM_PAR_CEL, CM_COD_OS, CM_COD_VND, CM_COD_REC) "
                     "VALUES (?, 'CHQ', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'S', ?, '1/1', -1, -1, -1)"),
                {c.cod, kCliCtrChqTest, c.fatura, s(c.numero), s(c.banco), s(c.agencia), c.conta, c.valor, hoje.addDays(c.diasBomPara),
                 s(c.baixa), c.destino ? QVariant(s(c.destino)) : QVariant(QMetaType(QMetaType::QString)), s(c.chqPgt),
                 QDateTime(hoje, QTime(10, c.cod))});
        if (c.destino) {
            Executa(b, s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_COD_CHQ, CM_VAL_REAL) VALUES (?, ?, ?)"), {100 + c.cod, c.cod, c.valor});
            Executa(b, s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_CHQ, CM_VALOR, CM_COD_PGT) VALUES (?, ?, ?, -1)"),
                    {100 + c.cod, c.cod, c.valor});
        }
    }
    QList<int> lista(TCtrChq& c, const TFiltroCtrChq& f)
    {
        QList<int> r;
        for (const TLinhaCtrChq& l : c.Linhas(f))
            r << l.iCodPgt;
        return r;
    }
    static TFiltroCtrChq semPeriodo()
    {
        TFiltroCtrChq f;
        f.bSemPeriodo = true;
        return f;
    }
    // The cheque's row, its own finance entry and its expenses, as text.
    QString cheque(int cod)
    {
        return Linhas(b, s("SELECT CM_BAX_PGT, CASE WHEN CM_DAT_BXA IS NULL THEN '-' ELSE 'D' END, CM_DES_TIN, CM_COD_FOR, CM_COD_BCO "
                           "FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"),
                      {cod})
            .join(QString());
    }
    QString entrada(int cod)
    {
        return Linhas(b, s("SELECT CM_STA_TUS, CM_COD_BCO_CTA, CM_VALOR, CASE WHEN CM_DAT_LANC IS NULL THEN '-' ELSE 'L' END "
                           "FROM TAB_CONTAS WHERE CM_COD_PGT = ?"),
                      {cod})
            .join(QLatin1Char(';'));
    }
    QString despesas(int cod)
    {
        const QStringList velho = Linhas(b, s("SELECT CM_FOR_NEC, CM_STA_TUS, CM_VAL_REAL FROM TAB_CAD_CTA WHERE CM_COD_CHQ = ?"), {cod});
        const QStringList novo = Linhas(b, s("SELECT CM_TIP_ORIG_DEST, CM_STA_TUS, CM_VALOR, CM_COD_BCO_CTA, CM_COD_PGT "
                                             "FROM TAB_CONTAS WHERE CM_COD_CHQ = ?"),
                                        {cod});
        return velho.join(QLatin1Char(';')) + s(" / ") + novo.join(QLatin1Char(';'));
    }
    void posta(int cod)
    {
        TFrmQuerys1(*b.dm).LancaRecebimento(cod);
    }
};

struct TCasoFiltroCtrChqTest {
    const char* nome;
    std::function<void(TFiltroCtrChq&)> ajusta;
    QList<int> cheques;
    qint64 total;
};

TEST_F(TFixtureCtrChqTest, CadaFiltroListaSeusChequesESomaOTotal)
{
    const auto so = [](TFiltroCtrChq& f) { f.bTodos = f.bBaixados = f.bPendentes = f.bVencidos = false; };
    const TCasoFiltroCtrChqTest casos[] = {
        {"todos, sem conta e sem fatura fora", [](TFiltroCtrChq&) {}, {1, 2, 3, 4, 5, 6}, 21525},
        {"pendentes", [&](TFiltroCtrChq& f) { so(f); f.bPendentes = true; }, {1, 6}, 10500},
        {"vencidos", [&](TFiltroCtrChq& f) { so(f); f.bVencidos = true; }, {2}, 5025},
        {"baixados", [&](TFiltroCtrChq& f) { so(f); f.bBaixados = true; }, {3, 4, 5}, 6000},
        {"pendentes e vencidos", [&](TFiltroCtrChq& f) { so(f); f.bPendentes = f.bVencidos = true; }, {1, 2, 6}, 15525},
        {"banco", [](TFiltroCtrChq& f) { f.sBanco = s("ITAU"); }, {1, 3, 4, 6}, 15500},
        {"agência", [](TFiltroCtrChq& f) { f.sAgencia = s("0001"); }, {1, 3, 6}, 13500},
        {"número 0042 sem os zeros", [](TFiltroCtrChq& f) { f.sNumChq = s("0042"); }, {1, 2}, 15025},
        {"número com letras como digitado", [](TFiltroCtrChq& f) { f.sNumChq = s("A-7"); }, {3, 4}, 5000},
        {"um % digitado vale por si", [](TFiltroCtrChq& f) { f.sNumChq = s("%"); }, {}, 0},
        {"destino", [](TFiltroCtrChq& f) { f.sDestino = s("FORN"); }, {4, 5}, 3000},
        {"banco/conta", [](TFiltroCtrChq& f) { f.sBcoConta = s("BANCO DO BRASIL"); }, {6}, 500},
        {"banco/conta desconhecido não filtra", [](TFiltroCtrChq& f) { f.sBcoConta = s("NENHUMA"); }, {1, 2, 3, 4, 5, 6}, 21525},
        {"outro cliente", [](TFiltroCtrChq& f) { f.iCodCli = 11; }, {}, 0},
        {"período de hoje", [this](TFiltroCtrChq& f) { f.bSemPeriodo = false; f.dIni = f.dFim = hoje; }, {1, 2, 3, 4, 5, 6}, 21525},
        {"bom para de hoje a amanhã",
         [this](TFiltroCtrChq& f) { f.bSemPeriodo = false; f.bPorBomPara = true; f.dIni = hoje; f.dFim = hoje.addDays(1); }, {1, 5}, 11000},
        {"ordem por valor", [](TFiltroCtrChq& f) { f.sOrdem = s("CM_VAL_PGT"); }, {6, 5, 4, 3, 2, 1}, 21525},
        {"ordem desconhecida por data", [](TFiltroCtrChq& f) { f.sOrdem = s("CM_OBS"); }, {1, 2, 3, 4, 5, 6}, 21525},
    };
    TCtrChq c(*b.dm);
    for (const TCasoFiltroCtrChqTest& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TFiltroCtrChq f = semPeriodo();
        caso.ajusta(f);
        EXPECT_EQ(lista(c, f), caso.cheques);
        EXPECT_EQ(c.Total(f).Centavos(), caso.total);
    }
    EXPECT_EQ(c.Bancos(), (QStringList{s("BRADESCO"), s("CAIXA"), s("ITAU")}));
    EXPECT_EQ(c.Contas(), (QStringList{s("BANCO DO BRASIL"), s("CAIXA INTERNO")}));
}

TEST_F(TFixtureCtrChqTest, FiltroSemEstadoAvisaEMarcaTodos)
{
    TFiltroRecebimentos f;
    f.bTodos = f.bBaixados = f.bPendentes = f.bVencidos = false;
    EXPECT_TRUE(TCtrRecebimentos::Normaliza(f, b.msg));
    EXPECT_TRUE(f.bTodos && f.bBaixados && f.bPendentes && f.bVencidos);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("É necessário selecionar alguma opção de FILTRO.")});
    f.bTodos = false;
    EXPECT_TRUE(TCtrRecebimentos::Normaliza(f, b.msg)); // the three ticked tick "Todos"
    EXPECT_TRUE(f.bTodos);
    f.bVencidos = false;
    EXPECT_TRUE(TCtrRecebimentos::Normaliza(f, b.msg)); // "Todos" ticks the three
    EXPECT_TRUE(f.bVencidos);
}

// Each action on one cheque: the row, its own finance entry and its expenses afterwards.
TEST_F(TFixtureCtrChqTest, AcoesNoChequeMudamLinhaEntradaEDespesas)
{
    for (int cod : {1, 2, 3, 4, 6})
        posta(cod);
    struct TCaso {
        const char* nome;
        int cheque;
        std::function<bool(TCtrChq&)> acao;
        bool feito;
        const char* linha;
        const char* entrada;
        const char* despesas;
    };
    const TCaso casos[] = {
        {"passado ao fornecedor", 1, [](TCtrChq& c) { return c.Encaminha(1, s("FORNECEDOR SETE"), kFornCtrChqTest, false); }, true,
         "S|D|FORNECEDOR SETE|7|1", "PAGO|1|100.00|L", "FORNECEDOR SETE|QUITADO|100.00 / FORNECEDOR|PAGO|100.00|1|-1"},
        {"destino substituído: uma despesa só", 4, [](TCtrChq& c) { return c.Encaminha(4, s("JOSÉ DA SILVA"), -1, false); }, true,
         "S|D|JOSÉ DA SILVA|-1|1", "PAGO|1|20.00|L", "JOSÉ DA SILVA|QUITADO|20.00 / OUTRO|PAGO|20.00|1|-1"},
        {"cheque num banco não passa", 6, [](TCtrChq& c) { return c.Encaminha(6, s("X"), kFornCtrChqTest, false); }, false,
         "N|-|-|-|2", "EM ABERTO|2|5.00|-", " / "},
        {"usado em pagamento de fornecedor não passa", 5, [](TCtrChq& c) { return c.Encaminha(5, s("X"), kFornCtrChqTest, false); },
         false, "S|-|PAGTO FORN|-|1", "", "-|-|10.00 / -|-|10.00|-|-1"},
        {"retorno", 4, [](TCtrChq& c) { return c.ApagaDestinoCheque(4); }, true, "N|-|-|-|1", "EM ABERTO|1|20.00|-", " / "},
        {"depósito apaga o destino e não baixa", 4, [](TCtrChq& c) { return c.DepositaCheque(4, kBancoCtrChqTest); }, true,
         "N|-|-|-|2", "EM ABERTO|2|20.00|-", " / "},
        {"depósito de um pendente", 2, [](TCtrChq& c) { return c.DepositaCheque(2, kBancoCtrChqTest); }, true, "N|-|-|-|2",
         "EM ABERTO|2|50.25|-", " / "},
        {"depósito do usado em pagamento", 5, [](TCtrChq& c) { return c.DepositaCheque(5, kBancoCtrChqTest); }, false,
         "S|-|PAGTO FORN|-|1", "", "-|-|10.00 / -|-|10.00|-|-1"},
        {"baixa", 2, [](TCtrChq& c) { return c.DaBaixa(2, false); }, true, "S|D|-|-|1", "PAGO|1|50.25|L", " / "},
        {"baixa de um baixado", 3, [](TCtrChq& c) { return c.DaBaixa(3, false); }, false, "S|-|-|-|1", "PAGO|1|30.00|L", " / "},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TCtrChq c(*b.dm);
        EXPECT_EQ(caso.acao(c), caso.feito);
        EXPECT_EQ(cheque(caso.cheque), s(caso.linha));
        EXPECT_EQ(entrada(caso.cheque), s(caso.entrada));
        EXPECT_EQ(despesas(caso.cheque), s(caso.despesas));
        // back to the fixture's rows for the next case
        Executa(b, s("DELETE FROM TAB_CAD_CTA"));
        Executa(b, s("DELETE FROM TAB_CONTAS"));
        Executa(b, s("DELETE FROM TAB_PGT_VND"));
        for (const TChequeCtrChqTest& ch : kChequesCtrChqTest)
            cheque(ch);
        for (int cod : {1, 2, 3, 4, 6})
            posta(cod);
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// The expense of a loose recipient names its origin, made when new; the description and
// category are those of cheques sent on.
TEST_F(TFixtureCtrChqTest, DestinatarioAvulsoEmMaiusculasComAcentos)
{
    TCtrChq c(*b.dm);
    c.PedeDestinatario = [](QString& nome) {
        nome = s("joão da cunha");
        return true;
    };
    b.msg.respostas = {true};
    EXPECT_TRUE(c.DestinoAvulso(1, 1));
    EXPECT_EQ(cheque(1), s("S|D|JOÃO DA CUNHA|-1|1"));
    EXPECT_EQ(Linhas(b, s("SELECT P.CM_BOM_PAR = CURRENT_DATE, O.CM_DESCR, G.CM_CATEG_CTA, D.CM_DESCR FROM TAB_CONTAS T "
                          "JOIN TAB_PGT_VND P ON P.CM_COD_PGT = T.CM_COD_CHQ "
                          "JOIN TAB_CAD_ORIG_DEST_CTA O ON O.CM_COD_ORIG_DEST = T.CM_COD_ORIG_DEST "
                          "JOIN TAB_CATEG_CTA G ON G.CM_COD_CATEG_CTA = T.CM_COD_CATEG_CTA "
                          "JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = T.CM_COD_DESCR_CTA WHERE T.CM_COD_CHQ = 1")),
              QStringList{s("true|JOÃO DA CUNHA|CHEQUES|ENVIADOS PARA FORNECEDOR")});
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Utilizar a data de hoje no campo: BOM PARA?"), s("O CHEQUE foi encaminhado com sucesso.")}));
}

// What is refused writes nothing: a cheque in a bank (told after the supplier was chosen), a
// cancelled picker (nothing told), a blank recipient, a cheque used in a supplier payment, an
// account dialog cancelled or given an unknown name, and a list with nothing in it.
TEST_F(TFixtureCtrChqTest, RecusasNadaGravam)
{
    const QString antes6 = cheque(6), antes1 = cheque(1), antes5 = cheque(5);
    TCtrChq c(*b.dm);
    bool escolhe = true;
    c.EscolheFornecedor = [&] {
        return escolhe ? std::optional<TFornecedorEscolhido>(TFornecedorEscolhido{kFornCtrChqTest, s("FORNECEDOR SETE")}) : std::nullopt;
    };
    c.PedeDestinatario = [](QString& nome) {
        nome = s("   ");
        return true;
    };
    QString contaDigitada;
    c.EscolheConta = [&](int) -> std::optional<int> {
        TAltBcoCtrPgt conta(*b.dm);
        return conta.Salva(contaDigitada) ? conta.Escolha() : std::nullopt;
    };
    struct TCaso {
        const char* nome;
        std::function<bool()> acao;
        QStringList ditas;
    };
    const TCaso casos[] = {
        {"num banco", [&] { return c.DestinoFornecedor(1, 6); },
         {s("Utilizar a data de hoje no campo: BOM PARA?"), s("Só é possível destinar cheques quando estes estiverem no: CAIXA INTERNO.")}},
        {"avulso num banco", [&] { return c.DestinoAvulso(1, 6); },
         {s("Utilizar a data de hoje no campo: BOM PARA?"), s("O destinatário deve ser informado.")}},
        {"seletor cancelado", [&] { escolhe = false; return c.DestinoFornecedor(1, 1); }, {s("Utilizar a data de hoje no campo: BOM PARA?")}},
        {"usado em pagamento",
         [&] { return c.DestinoFornecedor(1, 5); },
         {s("Esse cheque foi utilizado em um pagamento de fornecedor. Portanto não é possível alterar o destino.")}},
        {"lista vazia", [&] { return c.DestinoFornecedor(0, 1); }, {s("Nenhum CHEQUE selecionado.")}},
        {"retorno sem destino", [&] { return c.Retorno(1, 1); }, {s("Nenhum DESTINO preenchido no cheque selecionado.")}},
        {"conta desconhecida", [&] { contaDigitada = s("NÃO EXISTE"); return c.AlteraBancoConta(1, 1); },
         {s("Banco/Conta não encontrado. Tente novamente.")}},
        {"conta do usado em pagamento", [&] { return c.AlteraBancoConta(1, 5); },
         {s("Esse cheque foi utilizado em um pagamento de fornecedor. Portanto não é possível alterar o BANCO/CONTA.")}},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        b.msg.ditas.clear();
        b.msg.respostas = {false};
        EXPECT_FALSE(caso.acao());
        EXPECT_EQ(b.msg.Textos(), caso.ditas);
        EXPECT_EQ(cheque(6), antes6);
        EXPECT_EQ(cheque(1), antes1);
        EXPECT_EQ(cheque(5), antes5);
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_COD_CHQ IN (1, 6)")), 0);
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CHQ IN (1, 6)")), 0);
    }
    // The account found by its exact name moves the cheque and its entry.
    posta(1);
    contaDigitada = s("BANCO DO BRASIL");
    EXPECT_TRUE(c.AlteraBancoConta(1, 1));
    EXPECT_EQ(cheque(1), s("N|-|-|-|2"));
    EXPECT_EQ(entrada(1), s("EM ABERTO|2|100.00|-"));
}

// A refusal at the last write (the expense's finance entry, or the cheque's own entry) leaves
// the cheque, its earlier destination and its entry as they were.
TEST_F(TFixtureCtrChqTest, FalhaNaUltimaEscritaNadaMuda)
{
    posta(4);
    const QString linha = cheque(4), ent = entrada(4), desp = despesas(4);
    Executa(b, s("CREATE EXCEPTION E_CTRCHQ_TESTE 'recusado'"));
    const std::function<bool(TCtrChq&)> passa = [](TCtrChq& c) { return c.Encaminha(4, s("OUTRO"), kFornCtrChqTest, true); };
    const std::function<bool(TCtrChq&)> retorna = [](TCtrChq& c) { return c.ApagaDestinoCheque(4); };
    const std::function<bool(TCtrChq&)> deposita = [](TCtrChq& c) { return c.DepositaCheque(4, kBancoCtrChqTest); };
    const QList<QPair<const char*, QList<std::function<bool(TCtrChq&)>>>> casos{
        // the expense's entry, the last row passing a cheque on writes
        {"CREATE TRIGGER T_CTRCHQ_TESTE FOR TAB_CONTAS BEFORE INSERT AS BEGIN IF (NEW.CM_COD_CHQ > 0) THEN EXCEPTION E_CTRCHQ_TESTE; END",
         {passa}},
        // the cheque's own entry
        {"CREATE TRIGGER T_CTRCHQ_TESTE FOR TAB_CONTAS BEFORE UPDATE AS BEGIN IF (NEW.CM_COD_PGT = 4) THEN EXCEPTION E_CTRCHQ_TESTE; END",
         {passa, retorna, deposita}},
    };
    for (const auto& [g, acoes] : casos) {
        Executa(b, s(g));
        for (const auto& acao : acoes) {
            TCtrChq c(*b.dm);
            EXPECT_THROW(acao(c), TErroBanco) << g;
            EXPECT_EQ(cheque(4), linha) << g;
            EXPECT_EQ(entrada(4), ent) << g;
            EXPECT_EQ(despesas(4), desp) << g;
        }
        Executa(b, s("DROP TRIGGER T_CTRCHQ_TESTE"));
    }
}

// Two stations settling one cheque at once: one settles it, the other changes nothing; one
// entry, paid.
// A cheque seen without a destination that another station passes on while this one picks the
// supplier keeps the other's destination: this one is told and posts no expense, by each road.
TEST_F(TFixtureCtrChqTest, DestinoDadoEmOutraEstacaoNaoEhSubstituido)
{
    const struct {
        const char* nome;
        std::function<bool(TCtrChq&)> acao;
    } casos[] = {
        {"fornecedor", [](TCtrChq& c) { return c.DestinoFornecedor(1, 1); }},
        {"avulso", [](TCtrChq& c) { return c.DestinoAvulso(1, 1); }},
        {"todos da grade", [this](TCtrChq& c) {
             QList<TLinhaCtrChq> linhas;
             for (const TLinhaCtrChq& l : c.Linhas(semPeriodo()))
                 if (l.iCodPgt == 1)
                     linhas << l;
             // Go on, no replacing of destinations, today's date.
             b.msg.respostas = {true, false, true};
             c.EncaminhaVarios(1, linhas, false);
             return cheque(1) != s("S|D|MARIA|-1|1");
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Executa(b, s("UPDATE TAB_PGT_VND SET CM_DES_TIN = NULL, CM_BAX_PGT = 'N', CM_DAT_BXA = NULL, CM_COD_FOR = NULL "
                     "WHERE CM_COD_PGT = 1"));
        Executa(b, s("DELETE FROM TAB_CAD_CTA WHERE CM_COD_CHQ = 1"));
        Executa(b, s("DELETE FROM TAB_CONTAS WHERE CM_COD_CHQ = 1"));
        TCtrChq c(*b.dm);
        // The other station's pass, committed while this one chooses.
        const auto outra = [this] {
            Executa(b, s("UPDATE TAB_PGT_VND SET CM_DES_TIN = 'MARIA', CM_COD_FOR = -1, CM_BAX_PGT = 'S', "
                         "CM_DAT_BXA = CURRENT_TIMESTAMP WHERE CM_COD_PGT = 1"));
        };
        c.EscolheFornecedor = [&] {
            outra();
            return std::optional<TFornecedorEscolhido>(TFornecedorEscolhido{kFornCtrChqTest, s("FORNECEDOR SETE")});
        };
        c.PedeDestinatario = [&](QString& nome) {
            outra();
            nome = s("JOSE");
            return true;
        };
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        EXPECT_FALSE(caso.acao(c));
        EXPECT_EQ(cheque(1), s("S|D|MARIA|-1|1"));
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_COD_CHQ = 1")), 0);
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CHQ = 1")), 0);
        if (std::string(caso.nome) != "todos da grade")
            EXPECT_EQ(b.msg.Textos().value(b.msg.Textos().size() - 1), TCtrRecebimentos::AlteradoEmOutraEstacao());
    }
}

TEST_F(TFixtureCtrChqTest, DuasEstacoesBaixamUmChequeUmaVez)
{
    posta(1);
    std::atomic<int> baixados{0};
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& estacao, int) {
        if (TCtrChq(estacao).DaBaixa(1, true))
            ++baixados;
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_EQ(baixados.load(), 1);
    EXPECT_EQ(cheque(1), s("S|D|-|-|1"));
    EXPECT_EQ(entrada(1), s("PAGO|1|100.00|L"));
}

// The grid's "Baixa": a cheque used in a supplier payment keeps it; unsettling asks, needs the
// right of screen 9 and keeps the date; a cheque passed on loses its destination and expense.
TEST_F(TFixtureCtrChqTest, BaixaNaGrade)
{
    posta(3);
    posta(4);
    TCtrChq c(*b.dm);
    EXPECT_FALSE(c.AlteraBaixa(5, false));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Você não pode alterar a BAIXA de um recebimento utilizado em um PAGAMENTO DE FORNECEDOR")});
    EXPECT_EQ(cheque(5), s("S|-|PAGTO FORN|-|1"));

    b.msg.ditas.clear();
    b.msg.respostas = {true};
    Executa(b, s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (5, 'ANA', 'ana', 'x')"));
    Executa(b, s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, 9, 1)"));
    b.dm->iCodLogado = 5;
    b.msg.tentativasID = {TMensagensRoteiro::TentativaID{QString(), QString(), QByteArray(), true}};
    EXPECT_FALSE(c.AlteraBaixa(3, false));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja cancelar essa BAIXA?"), s("A BAIXA não foi cancelada.")}));
    EXPECT_EQ(entrada(3), s("PAGO|1|30.00|L"));

    // With the right (and screen 56 not asking for it), the user's own.
    Executa(b, s("UPDATE TAB_CAD_PER SET CM_PER_USR = 0 WHERE CM_COD_TEL = 9"));
    Executa(b, s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (2, 5, 56, 1)"));
    b.msg.ditas.clear();
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_DAT_BXA = CURRENT_DATE WHERE CM_COD_PGT = 3"));
    b.msg.respostas = {true};
    EXPECT_TRUE(c.AlteraBaixa(3, false));
    EXPECT_EQ(cheque(3), s("N|D|-|-|1")); // the settlement date stays
    EXPECT_EQ(entrada(3), s("EM ABERTO|1|30.00|-"));

    b.msg.ditas.clear();
    b.msg.respostas = {true, true};
    EXPECT_TRUE(c.AlteraBaixa(4, false));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Para cancelar a BAIXA, o DESTINO deverá ser apagado. Deseja apagar o DESTINO desse cheque?"),
                                           s("Deseja cancelar essa BAIXA?")}));
    EXPECT_EQ(cheque(4), s("N|-|-|-|1"));
    EXPECT_EQ(despesas(4), s(" / "));

    // Settling a cheque good for another day asks about the date; No keeps it.
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    EXPECT_TRUE(c.AlteraBaixa(6, true));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("ATENÇÃO! A data: BOM PARA - é diferente de hoje. Deseja utilizar a data de hoje no campo: "
                                            "BOM PARA?")});
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_PGT = 6 AND CM_BOM_PAR = CURRENT_DATE + 3")), 1);
    // "Fluxo" unticked deletes the entry; ticked again makes it anew.
    EXPECT_TRUE(c.AlteraFluxo(6, false));
    EXPECT_EQ(entrada(6), QString());
    EXPECT_TRUE(c.AlteraFluxo(6, true));
    EXPECT_EQ(entrada(6), s("PAGO|2|5.00|L"));
}

// Bulk: settling "Todos da grade" takes every unsettled listed cheque; the deposit of marked
// cheques skips the one used in a supplier payment and erases the destination of another.
TEST_F(TFixtureCtrChqTest, AcoesEmMassa)
{
    TCtrChq c(*b.dm);
    const QList<TLinhaCtrChq> todas = c.Linhas(semPeriodo());
    b.msg.respostas = {true, false};
    c.MarcaBaixaVarios(todas.size(), todas, false);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_BAX_PGT = 'N' AND CM_COD_BCO > 0 AND CM_COD_FATURA = 500")), 0);
    EXPECT_EQ(b.msg.Textos().last(), s("Processo concluído."));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT IN (1, 2, 6) AND CM_STA_TUS = 'PAGO'")), 3);

    QList<TLinhaCtrChq> marcadas;
    for (const TLinhaCtrChq& l : todas)
        if (l.iCodPgt == 4 || l.iCodPgt == 5)
            marcadas << l;
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_TRUE(c.Deposita(todas.size(), marcadas, kBancoCtrChqTest));
    EXPECT_EQ(b.msg.ditas[0].texto, s("ATENÇÃO! Os DESTINOS dos cheques, caso existam, serão apagados para que seja realizado o depósito "
                                      "dos cheques selecionados no banco:BANCO DO BRASIL.\rOS cheque utilizados em pagamentos não serão "
                                      "alterados.\rDeseja continuar?"));
    EXPECT_EQ(cheque(4), s("N|-|-|-|2"));
    EXPECT_EQ(despesas(4), s(" / "));
    EXPECT_EQ(cheque(5), s("S|-|PAGTO FORN|-|1"));

    // Forwarding the whole list without replacing: only the cheques of the internal cash with no
    // destination and no supplier payment.
    c.EscolheFornecedor = [] { return std::optional<TFornecedorEscolhido>(TFornecedorEscolhido{kFornCtrChqTest, s("FORNECEDOR SETE")}); };
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_DES_TIN = 'ANTIGO' WHERE CM_COD_PGT = 3"));
    b.msg.respostas = {true, false, false};
    c.EncaminhaVarios(todas.size(), c.Linhas(semPeriodo()), false);
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_PGT, CM_DES_TIN FROM TAB_PGT_VND WHERE CM_COD_PGT <= 6 ORDER BY 1")),
              (QStringList{s("1|FORNECEDOR SETE"), s("2|FORNECEDOR SETE"), s("3|ANTIGO"), s("4|-"), s("5|PAGTO FORN"), s("6|-")}));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_COD_CHQ IN (1, 2)")), 2);
}

// A card of 100,00 at 2,50 percent: fee 2,50, net 97,50; the kind filter is exact, the approval
// number is searched as typed; the bulk settle leaves a row whose flag is empty.
TEST_F(TFixtureCtrChqTest, CartaoTarifaTotaisEFiltros)
{
    struct TCartao {
        int cod;
        double valor, tarifa, liquido;
        const char* tipo;
        const char* aprovacao;
        const char* baixa;
    };
    const TCartao cartoes[] = {{20, 100.00, 2.50, 97.50, "DÉBITO", "10042", "N"},
                               {21, 40.00, 3.00, 38.80, "CRÉDITO", "42", "N"},
                               {22, 10.00, 0.00, 10.00, "PARCELA", "777", ""}};
    for (const TCartao& k : cartoes)
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_COD_CLI, CM_COD_FATURA, CM_COD_BCO, CM_VAL_PGT, CM_TAR_IFA, "
                     "CM_VAL_CARD, CM_TIP_CARD, CM_NUM_APR, CM_BAX_PGT, CM_BOM_PAR, CM_DAT_PGT, CM_LAN_FLX, CM_COD_OS, CM_COD_VND, "
                     "CM_COD_REC) VALUES (?, 'CAR', ?, ?, 1, ?, ?, ?, ?, ?, ?, CURRENT_DATE, CURRENT_TIMESTAMP, 'S', -1, -1, -1)"),
                {k.cod, kCliCtrChqTest, kFaturaCtrChqTest, k.valor, k.tarifa, k.liquido, s(k.tipo), s(k.aprovacao), s(k.baixa)});
    EXPECT_EQ(TCtrCard::Tarifa(TCentavos::DeCentavos(10000), 2.5).Centavos(), 250);
    TCtrCard c(*b.dm);
    const auto lista = [&](const TFiltroCtrCard& f) {
        QList<int> r;
        QSqlQuery q = c.AbreLista(f);
        while (q.next())
            r << q.value(s("CM_COD_PGT")).toInt();
        return r;
    };
    TFiltroCtrCard f;
    f.bSemPeriodo = true;
    f.sNumApr = s("10042");
    EXPECT_EQ(lista(f), QList<int>{20});
    const TTotaisCtrCard t = c.Totais(f);
    EXPECT_EQ(t.bruto.Texto(), s("100,00"));
    EXPECT_EQ(t.liquido.Texto(), s("97,50"));
    f.sNumApr = s("0042");
    EXPECT_EQ(lista(f), QList<int>{20});
    f.sNumApr.clear();
    f.sTipo = s("DÉBITO");
    EXPECT_EQ(lista(f), QList<int>{20});
    f.sTipo.clear();
    b.msg.respostas = {true, false};
    c.MarcaBaixaTodos(3, lista(f));
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_PGT, CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_TIP_PGT = 'CAR' ORDER BY 1")),
              (QStringList{s("20|S"), s("21|S"), s("22|")}));
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS, CM_VALOR, CM_COD_MEIO_PGT FROM TAB_CONTAS WHERE CM_COD_PGT = 20")),
              QStringList{s("PAGO|97.50|5")});
    c.AlteraOperador(21, s("REDE"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_PGT, CM_NOM_OPE FROM TAB_PGT_VND WHERE CM_TIP_PGT = 'CAR' ORDER BY 1")),
              (QStringList{s("20|-"), s("21|REDE"), s("22|-")}));
}

} // namespace
