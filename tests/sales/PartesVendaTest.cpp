// The parties of a counter sale: a customer defined on a paid sale takes its payments, their
// finance entries, the change entry and the invoice with it, and so do the transfer and the
// removal; a cancelled sale keeps its customer; the seller and the deliverer by code; each party's
// removal with its question and notice; a delivery charge prompt left with Esc keeps the charge.
#include "core/Utf8.h"
#include "sales/PartesVenda.h"
#include "sales/Venda.h"
#include "support/Ambiente.h"
#include "context/ClienteBusca.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Sale 1 ("QUITADA", counter customer) in invoice 7 with two payments, each with its finance
// entry, and a change entry to a finance account; customers 20 and 30 registered. Invoice 8 of
// another sale holds a payment of customer 30 that must stay his.
class PartesVenda : public ::testing::Test {
public:
    TTesteBanco b;
    std::optional<TVenda> v;
    std::optional<TPartesVenda> p;
    int escolhido = -1;
    QStringList abertas;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (20, 'OFICINA ALFA')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (30, 'BETA PECAS')"));
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_COD_USR_CLI, "
                "CM_COD_FUN, CM_VAL_TOT, CM_VAL_DES, CM_VAL_ENTREGA) VALUES (1, 5, 'VENDA', 'EM ABERTO', 1, ?, 1, -1, 0, 0, 0)"),
              {s("BALCÃO")});
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_TIPO_FATURA) VALUES (7, 1, 'EM', 'NORMAL')"));
        b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_VND) VALUES (1, 7, 'VENDA', 1)"));
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_TIPO_FATURA) VALUES (8, 30, 'EM', 'NORMAL')"));
        b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_VND) VALUES (2, 8, 'VENDA', 2)"));
        for (int pgt : {101, 102}) {
            b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT) VALUES (?, 1, 7, 'DIN', 10)"), {pgt});
            b.Sql(s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_CLI, CM_COD_PGT, CM_VALOR) VALUES (?, 1, ?, 10)"), {pgt + 100, pgt});
        }
        b.Sql(s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_CLI, CM_VALOR) VALUES (300, 1, 2)"));
        b.Sql(s("INSERT INTO TAB_TROCO_FATURA (CM_COD_TROCO_FATURA, CM_COD_FATURA, CM_COD_CONTA, CM_VAL_TROCO) VALUES (1, 7, 300, 2)"));
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT) VALUES (103, 30, 8, 'DIN', 5)"));
        b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'QUITADA' WHERE CM_COD_VND = 1"));
        v.emplace(*b.dm);
        ASSERT_TRUE(v->Abre(1));
        p.emplace(*b.dm, *v);
        p->AbreJanela = [this](const QString& classe, const Janelas::Propriedades&) {
            abertas << classe;
            if (escolhido <= 0)
                return Janelas::TResposta(QDialog::Rejected);
            return Janelas::TResposta(QDialog::Accepted, QVariant::fromValue(TClienteBusca{escolhido, {}}));
        };
        p->LiberaClienteBloqueado = [](int) { return false; };
    }

    // Customer of the sale, its invoice, both payments, their entries and the change entry.
    QList<int> clientes()
    {
        QList<int> r{b.Valor(s("SELECT CM_COD_CLI FROM TAB_VND_BAL WHERE CM_COD_VND = 1")).toInt(),
                     b.Valor(s("SELECT CM_COD_CLI FROM TAB_FATURA WHERE CM_COD_FATURA = 7")).toInt()};
        for (int k : {101, 102})
            r << b.Valor(s("SELECT CM_COD_CLI FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {k}).toInt();
        for (int k : {201, 202})
            r << b.Valor(s("SELECT CM_COD_CLI FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {k}).toInt();
        r << b.Valor(s("SELECT CM_COD_CLI FROM TAB_CONTAS WHERE CM_COD_CONTA = 300")).toInt();
        return r;
    }
    bool outroIntacto()
    {
        return b.Valor(s("SELECT CM_COD_CLI FROM TAB_PGT_VND WHERE CM_COD_PGT = 103")).toInt() == 30
            && b.Valor(s("SELECT CM_COD_CLI FROM TAB_FATURA WHERE CM_COD_FATURA = 8")).toInt() == 30;
    }
};

using L = QList<int>;

TEST_F(PartesVenda, DefinirNaVendaQuitadaLevaPagamentosLancamentosTrocoEFatura)
{
    escolhido = 20;
    ASSERT_TRUE(p->DefineCliente());
    EXPECT_EQ(abertas, QStringList{s("TFrmLoccli")});
    EXPECT_EQ(clientes(), (L{20, 20, 20, 20, 20, 20, 20}));
    EXPECT_TRUE(outroIntacto());
    const QVariantMap l = b.Linha(s("SELECT CM_NOM_CLI, CM_COD_USR_CLI FROM TAB_VND_BAL WHERE CM_COD_VND = 1"));
    EXPECT_EQ(l.value(s("CM_NOM_CLI")).toString(), s("OFICINA ALFA"));
    EXPECT_EQ(l.value(s("CM_COD_USR_CLI")).toInt(), -1);
    EXPECT_TRUE(b.msg.Textos().contains(s("Cliente da VENDA definido com sucesso.")));

    // A search left without a choice changes nothing.
    escolhido = -1;
    EXPECT_FALSE(p->DefineCliente());
    EXPECT_EQ(clientes(), (L{20, 20, 20, 20, 20, 20, 20}));
}

TEST_F(PartesVenda, VendaCanceladaNaoMudaDeCliente)
{
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'CANCELADA' WHERE CM_COD_VND = 1"));
    v->Rele();
    escolhido = 20;
    EXPECT_FALSE(p->DefineCliente());
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(clientes(), (L{1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Essa VENDA está marcada como: CANCELADA, Portanto não poderá ser alterada.")});
}

TEST_F(PartesVenda, TransferirERemoverLevamODinheiroJunto)
{
    // An open sale of customer 20, paid by a deposit invoice.
    escolhido = 20;
    ASSERT_TRUE(p->DefineCliente());
    b.Sql(s("UPDATE TAB_FATURA SET CM_TIPO_FATURA = 'SINAL' WHERE CM_COD_FATURA = 7"));
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'EM ABERTO' WHERE CM_COD_VND = 1"));
    v->Rele();

    escolhido = 30;
    b.msg.respostas = {true};
    ASSERT_TRUE(p->TransfereCliente());
    EXPECT_EQ(clientes(), (L{30, 30, 30, 30, 30, 30, 30}));
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_USR_CLI FROM TAB_VND_BAL WHERE CM_COD_VND = 1")).toInt(), 1);

    b.msg.respostas = {true};
    ASSERT_TRUE(p->RemoveCliente());
    EXPECT_EQ(clientes(), (L{1, 1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(outroIntacto());
    EXPECT_EQ(b.Valor(s("SELECT CM_NOM_CLI FROM TAB_VND_BAL WHERE CM_COD_VND = 1")).toString(), s("BALCÃO"));

    // Answered No, nothing moves.
    b.msg.respostas = {false};
    escolhido = 20;
    EXPECT_FALSE(p->TransfereCliente());
    EXPECT_EQ(clientes(), (L{1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(PartesVenda, VendedorPorCodigoETaxaDeEntrega)
{
    b.Sql(s("UPDATE TAB_FATURA SET CM_TIPO_FATURA = 'SINAL' WHERE CM_COD_FATURA = 7"));
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'EM ABERTO' WHERE CM_COD_VND = 1"));
    v->Rele();
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_APL_FUN, CM_VND_BAL) VALUES (7, 'ANA', 'S')"));
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_APL_FUN, CM_VND_BAL) VALUES (8, 'BETO', 'N')"));
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_APL_FUN, CM_VND_BAL, CM_DAT_DEM) VALUES (9, 'CAIO', 'S', DATE '2026-01-01')"));
    const QString nenhum = s("Nenhum funcionário (não demitido e marcado para ser visualizado na grade de venda/orçamento balcão) com esse código.");
    struct Caso {
        const char* texto;
        bool aceito;
        QString aviso;
    } casos[] = {
        {"abc", false, s("Informe apenas números nesse campo.")},
        {"8", false, nenhum},
        {"9", false, nenhum},
        {" 7 ", true, QString()},
    };
    for (const Caso& c : casos) {
        b.msg.ditas.clear();
        EXPECT_EQ(p->VendedorPorCodigo(s(c.texto)), c.aceito) << c.texto;
        EXPECT_EQ(b.msg.Textos(), c.aviso.isEmpty() ? QStringList{} : QStringList{c.aviso}) << c.texto;
    }
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_FUN FROM TAB_VND_BAL WHERE CM_COD_VND = 1")).toInt(), 7);

    b.msg.valores = {15};
    ASSERT_TRUE(p->DefineTaxaEntrega());
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_VAL_ENTREGA FROM TAB_VND_BAL WHERE CM_COD_VND = 1")).toDouble(), 15);
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_VAL_TOT FROM TAB_VND_BAL WHERE CM_COD_VND = 1")).toDouble(), 15);
    // Esc keeps the charge.
    b.msg.valores.clear();
    EXPECT_FALSE(p->DefineTaxaEntrega());
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_VAL_ENTREGA FROM TAB_VND_BAL WHERE CM_COD_VND = 1")).toDouble(), 15);

    b.msg.respostas = {true};
    ASSERT_TRUE(p->RemoveVendedor());
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_FUN FROM TAB_VND_BAL WHERE CM_COD_VND = 1")).toInt(), -1);
}

// Each party comes off the sale only after its question; without one set, its own notice.
TEST_F(PartesVenda, RemoverVendedorRepresentanteEEntregador)
{
    b.Sql(s("UPDATE TAB_FATURA SET CM_TIPO_FATURA = 'SINAL' WHERE CM_COD_FATURA = 7"));
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'EM ABERTO' WHERE CM_COD_VND = 1"));
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_APL_FUN, CM_VND_BAL) VALUES (7, 'ANA', 'S')"));
    b.Sql(s("INSERT INTO TAB_CAD_ENTREGADOR (CM_COD_ENTREGADOR, CM_NOME, CM_APE_LID) VALUES (4, 'DANI', 'DANI')"));
    struct Caso {
        bool (TPartesVenda::*remove)();
        const char* coluna;
        int valor;
        TTipoMensagem tipo;
        QString titulo, nenhum, pergunta;
    } casos[] = {
        {&TPartesVenda::RemoveVendedor, "CM_COD_FUN", 7, TTipoMensagem::Informacao, kInformacao, s("Nenhum VENDEDOR informado."),
         s("Deseja remover o VENDEDOR informado?")},
        {&TPartesVenda::RemoveRepresentante, "CM_COD_USR_CLI", 3, TTipoMensagem::Aviso, kAviso,
         s("Nenhum REPRESENTANTE selecionado para ser removido."), s("Deseja remover o REPRESENTANTE selecionado da VENDA?")},
        {&TPartesVenda::RemoveEntregador, "CM_COD_ENTREGADOR", 4, TTipoMensagem::Informacao, kInformacao,
         s("Nenhum ENTREGADOR informado."), s("Deseja remover o ENTREGADOR informado?")},
    };
    for (const Caso& c : casos) {
        const QString coluna = QString::fromLatin1(c.coluna);
        const QString le = s("SELECT ") + coluna + s(" FROM TAB_VND_BAL WHERE CM_COD_VND = 1");
        b.Sql(s("UPDATE TAB_VND_BAL SET ") + coluna + s(" = -1 WHERE CM_COD_VND = 1"));
        v->Rele();
        b.msg.ditas.clear();
        EXPECT_FALSE(((*p).*c.remove)()) << c.coluna;
        ASSERT_EQ(b.msg.ditas.size(), 1) << c.coluna;
        EXPECT_EQ(b.msg.ditas[0].tipo, c.tipo) << c.coluna;
        EXPECT_EQ(b.msg.ditas[0].titulo, c.titulo) << c.coluna;
        EXPECT_EQ(b.msg.ditas[0].texto, c.nenhum) << c.coluna;

        b.Sql(s("UPDATE TAB_VND_BAL SET ") + coluna + s(" = ? WHERE CM_COD_VND = 1"), {c.valor});
        v->Rele();
        b.msg.ditas.clear();
        b.msg.respostas = {false};
        EXPECT_FALSE(((*p).*c.remove)()) << c.coluna;
        EXPECT_EQ(b.msg.Textos(), QStringList{c.pergunta}) << c.coluna;
        EXPECT_EQ(b.Valor(le).toInt(), c.valor) << c.coluna;

        b.msg.respostas = {true};
        EXPECT_TRUE(((*p).*c.remove)()) << c.coluna;
        EXPECT_EQ(b.Valor(le).toInt(), -1) << c.coluna;
    }
}

TEST_F(PartesVenda, EntregadorPorCodigo)
{
    b.Sql(s("UPDATE TAB_FATURA SET CM_TIPO_FATURA = 'SINAL' WHERE CM_COD_FATURA = 7"));
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'EM ABERTO' WHERE CM_COD_VND = 1"));
    v->Rele();
    b.Sql(s("INSERT INTO TAB_CAD_ENTREGADOR (CM_COD_ENTREGADOR, CM_NOME, CM_APE_LID, CM_ATIVO) VALUES (4, 'DANI', 'DANI', 'S')"));
    b.Sql(s("INSERT INTO TAB_CAD_ENTREGADOR (CM_COD_ENTREGADOR, CM_NOME, CM_APE_LID, CM_ATIVO) VALUES (5, 'EDU', 'EDU', 'N')"));
    struct Caso {
        const char* texto;
        bool aceito;
        QString aviso;
    } casos[] = {
        {"", false, QString()},
        {"x4", false, s("Informe apenas números nesse campo.")},
        {"0", false, s("Informe um código maior que zero.")},
        {"6", false, s("Nenhum ENTREGADOR cadastrado com esse código.")},
        {"5", false, s("O código de ENTREGADOR informado se econtra: INATIVO. ENTREGADOR não foi selecionado.")},
        {" 4 ", true, QString()},
    };
    for (const Caso& c : casos) {
        b.msg.ditas.clear();
        EXPECT_EQ(p->EntregadorPorCodigo(s(c.texto)), c.aceito) << c.texto;
        EXPECT_EQ(b.msg.Textos(), c.aviso.isEmpty() ? QStringList{} : QStringList{c.aviso}) << c.texto;
    }
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_ENTREGADOR FROM TAB_VND_BAL WHERE CM_COD_VND = 1")).toInt(), 4);
}

} // namespace
