// The parties of a sales quote: defining, transferring and removing its customer and updating
// the name change the quote row alone, with the quote's questions, notices and audit lines; an
// invoice, a payment and a finance entry pointing at the quote's key stay with their customer.
// "Definir" runs the change guard first (a converted, cancelled or expired quote is refused before
// the search opens) and again at the row's edit (a quote converted at another station while the
// search was open keeps its customer). The transfer's audit line goes before the change, the
// removal's after it. The deliverer picker needs the guard in every status.
#include "core/Utf8.h"
#include "sales/NomeClienteVenda.h"
#include "sales/Orcamento.h"
#include "sales/PartesVenda.h"
#include "context/ClienteBusca.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"

#include <QDialog>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Quote 8, number 12, of customer 20 (registered since as "OFICINA ALFA LTDA"), valid three more
// days; customer 30 registered. Invoice 7 holds the quote's key, with payment 101 and its finance
// entry 201, all of customer 20: none of them may follow a quote.
class PartesOrcamento : public ::testing::Test {
public:
    TTesteBanco b;
    std::optional<TOrcamento> o;
    std::optional<TPartesVenda> p;
    int escolhido = -1;
    QStringList abertas;
    std::function<void()> durantePesquisa; // what another station does while the search is open

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (20, 'OFICINA ALFA LTDA')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (30, 'BETA PECAS')"));
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_COD_USR_CLI, "
                "CM_COD_FUN, CM_VAL_TOT, CM_VAL_DES, CM_VAL_ENTREGA, CM_DAT_VND, CM_DAT_VALID) VALUES (8, 12, 'ORÇAMENTO', "
                "'EM ABERTO', 20, 'OFICINA ALFA', -1, -1, 0, 0, 0, CURRENT_TIMESTAMP, CURRENT_DATE + 3)"));
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_TIPO_FATURA) VALUES (7, 20, 'EM', 'NORMAL')"));
        b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_VND) VALUES (1, 7, 'VENDA', 8)"));
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT) VALUES (101, 20, 7, 'DIN', 10)"));
        b.Sql(s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_CLI, CM_COD_PGT, CM_VALOR) VALUES (201, 20, 101, 10)"));
        o.emplace(*b.dm);
        ASSERT_TRUE(o->Abre(8));
        p.emplace(*b.dm, *o);
        p->AbreJanela = [this](const QString& classe, const Janelas::Propriedades&) {
            abertas << classe;
            if (durantePesquisa)
                durantePesquisa();
            if (escolhido <= 0)
                return Janelas::TResposta(QDialog::Rejected);
            return Janelas::TResposta(QDialog::Accepted, QVariant::fromValue(TClienteBusca{escolhido, {}}));
        };
        p->EscolheJanela = [this](const QString& classe, const Janelas::Propriedades&) {
            abertas << classe;
            if (durantePesquisa)
                durantePesquisa();
            return escolhido > 0 ? QVariant(escolhido) : QVariant();
        };
        p->LiberaClienteBloqueado = [](int) { return false; };
    }

    QVariantMap Linha() { return b.Linha(s("SELECT CM_COD_CLI, CM_NOM_CLI, CM_COD_USR_CLI FROM TAB_VND_BAL WHERE CM_COD_VND = 8")); }
    // The customers of the invoice, the payment and the finance entry.
    QList<int> Dinheiro()
    {
        return {b.Valor(s("SELECT CM_COD_CLI FROM TAB_FATURA WHERE CM_COD_FATURA = 7")).toInt(),
                b.Valor(s("SELECT CM_COD_CLI FROM TAB_PGT_VND WHERE CM_COD_PGT = 101")).toInt(),
                b.Valor(s("SELECT CM_COD_CLI FROM TAB_CONTAS WHERE CM_COD_CONTA = 201")).toInt()};
    }
    QStringList Logs()
    {
        QSqlQuery q(b.dm->DBLOG());
        EXPECT_TRUE(q.exec(s("SELECT CM_DESCRICAO FROM TAB_LOG WHERE CM_TIPO = 'GERAL' ORDER BY CM_COD_LOG")));
        QStringList r;
        while (q.next())
            r << q.value(0).toString().trimmed();
        return r;
    }
};

struct CasoClienteOrcamento {
    const char* nome;
    std::function<bool(PartesOrcamento&)> acao;
    int escolhido;
    QList<bool> respostas;
    QStringList textos; // questions and notices, in order
    QString log;        // the audit line, empty for none
    int cli;            // the quote's customer afterwards
    const char* nomeCli;
    int rep;
};
void PrintTo(const CasoClienteOrcamento& c, std::ostream* os) { *os << c.nome; }

const CasoClienteOrcamento kCasosClienteOrcamento[] = {
    {"definir", [](PartesOrcamento& f) { return f.p->DefineCliente(); }, 30, {}, {s("Cliente do ORÇAMENTO definido com sucesso.")},
     QString(), 30, "BETA PECAS", -1},
    {"transferir", [](PartesOrcamento& f) { return f.p->TransfereCliente(); }, 30, {true},
     {s("Deseja transferir esse ORÇAMENTO para outro cliente?"), s("O ORÇAMENTO foi transferido com sucesso.")},
     s("Transferiu ORÇAMENTO de: 20 para:30 ORÇAMENTO nr-12"), 30, "BETA PECAS", 1},
    {"remover", [](PartesOrcamento& f) { return f.p->RemoveCliente(); }, -1, {true},
     {s("Deseja remover o cliente desse ORÇAMENTO?"), s("O cliente do ORÇAMENTO foi removido com sucesso.")},
     s("Transferiu ORÇAMENTO de: 20 para:1 ORÇAMENTO nr-12"), 1, nullptr, 1},
    {"nome",
     [](PartesOrcamento& f) {
         TNomeClienteVenda n(*f.b.dm, *f.o);
         return n.Atualiza();
     },
     -1, {true}, {s("Deseja atualizar o nome do cliente no ORÇAMENTO conforme está no cadastro?")},
     s("Alterou nome cliente do ORÇAMENTO de: OFICINA ALFA para:OFICINA ALFA LTDA ORÇAMENTO nr-12"), 20, "OFICINA ALFA LTDA", -1},
};

class ClienteOrcamento : public PartesOrcamento, public ::testing::WithParamInterface<CasoClienteOrcamento> {};

TEST_P(ClienteOrcamento, SoALinhaDoOrcamentoComSeusTextos)
{
    const CasoClienteOrcamento& c = GetParam();
    escolhido = c.escolhido;
    b.msg.respostas = c.respostas;
    ASSERT_TRUE(c.acao(*this)) << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_EQ(b.msg.Textos(), c.textos);
    EXPECT_EQ(Logs(), c.log.isEmpty() ? QStringList() : QStringList{c.log});
    const QVariantMap l = Linha();
    EXPECT_EQ(l.value(s("CM_COD_CLI")).toInt(), c.cli);
    if (c.nomeCli)
        EXPECT_EQ(l.value(s("CM_NOM_CLI")).toString().trimmed(), s(c.nomeCli));
    EXPECT_EQ(l.value(s("CM_COD_USR_CLI")).toInt(), c.rep);
    EXPECT_EQ(Dinheiro(), (QList<int>{20, 20, 20}));
    EXPECT_EQ(b.Valor(s("SELECT CM_TIPO FROM TAB_VND_BAL WHERE CM_COD_VND = 8")).toString().trimmed(), s("ORÇAMENTO"));
}

INSTANTIATE_TEST_SUITE_P(Acoes, ClienteOrcamento, ::testing::ValuesIn(kCasosClienteOrcamento));

struct CasoGuardaOrcamento {
    const char* sql;
    QString aviso;
};
void PrintTo(const CasoGuardaOrcamento& c, std::ostream* os) { *os << c.sql; }

const CasoGuardaOrcamento kCasosGuardaOrcamento[] = {
    {"UPDATE TAB_VND_BAL SET CM_TIPO = 'VENDA', CM_NUM_ORC = 90 WHERE CM_COD_VND = 8",
     s("Esse ORÇAMENTO já foi EFETIVADO, gerando a VENDA de número:90, Portanto não pode ser alterado nessa janela.")},
    {"UPDATE TAB_VND_BAL SET CM_DAT_VALID = CURRENT_DATE - 1 WHERE CM_COD_VND = 8",
     s("Esse ORÇAMENTO está com a validade expirada, portanto, não poderá ser alterado.\rPara alterar esse ORÇAMENTO, altere sua "
       "data de validade.")},
    {"UPDATE TAB_VND_BAL SET CM_STA_TUS = 'CANCELADA' WHERE CM_COD_VND = 8",
     s("Esse ORÇAMENTO está marcado como: CANCELADA, Portanto não poderá ser alterado.")},
};

class GuardaOrcamento : public PartesOrcamento, public ::testing::WithParamInterface<CasoGuardaOrcamento> {};

// "Definir" on a quote the guard refuses: nothing opens, the customer stays.
TEST_P(GuardaOrcamento, DefinirRecusadoAntesDaPesquisa)
{
    b.Sql(s(GetParam().sql));
    escolhido = 30;
    EXPECT_FALSE(p->DefineCliente());
    EXPECT_EQ(b.msg.Textos(), QStringList{GetParam().aviso});
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(Linha().value(s("CM_COD_CLI")).toInt(), 20);
}

INSTANTIATE_TEST_SUITE_P(Recusas, GuardaOrcamento, ::testing::ValuesIn(kCasosGuardaOrcamento));

// Converted at another station while the customer search was open: the row's edit runs the guard
// again, so the sale keeps its customer and nothing of it moves.
TEST_F(PartesOrcamento, ConvertidoDuranteAPesquisaNaoMuda)
{
    escolhido = 30;
    durantePesquisa = [this] { b.Sql(s("UPDATE TAB_VND_BAL SET CM_TIPO = 'VENDA', CM_NUM_ORC = 90 WHERE CM_COD_VND = 8")); };
    EXPECT_FALSE(p->DefineCliente());
    EXPECT_EQ(abertas, QStringList{s("TFrmLoccli")});
    EXPECT_EQ(b.msg.Textos(),
              QStringList{s("Esse ORÇAMENTO já foi EFETIVADO, gerando a VENDA de número:90, Portanto não pode ser alterado nessa janela.")});
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_CLI FROM TAB_VND_BAL WHERE CM_COD_VND = 8")).toInt(), 20);
    EXPECT_EQ(Dinheiro(), (QList<int>{20, 20, 20}));
}

// A quote marked as converted is never posted again: the transfer, whose audit line goes before
// the change, leaves its line; the removal, which writes it after the post, leaves none. The
// customer stays in both.
TEST_F(PartesOrcamento, LinhaDeAuditoriaAntesDaTransferenciaDepoisDaRemocao)
{
    b.Sql(s("INSERT INTO TAB_CTR_EFT_VND (CM_COD_EFT_VND, CM_COD_VND) VALUES (1, 8)"));
    const QString efetivado = s("Esse orçamento já foi efetivado e transformado em VENDA.");
    escolhido = 30;
    b.msg.respostas = {true};
    EXPECT_FALSE(p->TransfereCliente());
    EXPECT_TRUE(b.msg.Textos().contains(efetivado));
    EXPECT_EQ(Logs(), QStringList{s("Transferiu ORÇAMENTO de: 20 para:30 ORÇAMENTO nr-12")});
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_CLI FROM TAB_VND_BAL WHERE CM_COD_VND = 8")).toInt(), 20);

    ASSERT_TRUE(o->Abre(8));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_FALSE(p->RemoveCliente());
    EXPECT_TRUE(b.msg.Textos().contains(efetivado));
    EXPECT_EQ(Logs().size(), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_CLI FROM TAB_VND_BAL WHERE CM_COD_VND = 8")).toInt(), 20);
}

// No right lets a deliverer onto a closed quote: the guard refuses before the picker, and the
// removal too. The quote's own texts for the representative and the deliverer.
TEST_F(PartesOrcamento, EntregadorERepresentanteDoOrcamento)
{
    b.Sql(s("INSERT INTO TAB_CAD_ENTREGADOR (CM_COD_ENTREGADOR, CM_NOME, CM_APE_LID, CM_ATIVO) VALUES (4, 'DANI', 'DANI', 'S')"));
    b.Sql(s("INSERT INTO TAB_CAD_ENTREGADOR (CM_COD_ENTREGADOR, CM_NOME, CM_APE_LID, CM_ATIVO) VALUES (5, 'EDU', 'EDU', 'N')"));
    const struct {
        const char* nome;
        std::function<bool()> acao;
        QList<bool> respostas;
        bool feito;
        QStringList textos;
    } casos[] = {
        {"sem entregador", [this] { return p->RemoveEntregador(); }, {}, false, {s("Nenhum entregador informado.")}},
        {"sem representante", [this] { return p->RemoveRepresentante(); }, {}, false,
         {s("Nenhum representante selecionado para ser removido.")}},
        {"inexistente", [this] { return p->EntregadorPorCodigo(s("6")); }, {}, false, {s("Nenhum entregador cadastrado com esse código.")}},
        {"inativo", [this] { return p->EntregadorPorCodigo(s("5")); }, {}, false,
         {s("O código de entregador informado corresponde a um entregador INATIVO. Entregador não foi selecionado.")}},
        {"por codigo", [this] { return p->EntregadorPorCodigo(s("4")); }, {}, true, {}},
        {"remover entregador", [this] { return p->RemoveEntregador(); }, {true}, true, {s("Deseja remover o entregador informado?")}},
    };
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        EXPECT_EQ(c.acao(), c.feito) << c.nome;
        EXPECT_EQ(b.msg.Textos(), c.textos) << c.nome;
    }
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_COD_USR_CLI = 3 WHERE CM_COD_VND = 8"));
    o->Rele();
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_TRUE(p->RemoveRepresentante());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja remover o representante selecionado?")});

    // Cancelled, with every right held: refused by the guard in both ways.
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'CANCELADA', CM_COD_ENTREGADOR = 4 WHERE CM_COD_VND = 8"));
    o->Rele();
    const QString cancelado = s("Esse ORÇAMENTO está marcado como: CANCELADA, Portanto não poderá ser alterado.");
    escolhido = 5;
    b.msg.ditas.clear();
    EXPECT_FALSE(p->SelecionaEntregador());
    b.msg.respostas = {true};
    EXPECT_FALSE(p->RemoveEntregador());
    EXPECT_EQ(b.msg.Textos(), (QStringList{cancelado, cancelado}));
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_ENTREGADOR FROM TAB_VND_BAL WHERE CM_COD_VND = 8")).toInt(), 4);
}

} // namespace
