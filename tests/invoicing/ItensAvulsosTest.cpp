// Loose items on a fresh database: the register's rules (capitals, no repeats, the database
// holding the rule when two stations save at once), the pick with its value prompt, and the
// item added to an invoice with its totals in one unit of work.
#include "invoicing/FrmAddItemAvulso.h"
#include "invoicing/ItensAvulsos.h"
#include "database/ErroBanco.h"
#include "orders/BaseOs.h"
#include "context/DMPrincipal.h"
#include "support/Janela.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

const char* const kRepetidoItensAvulsosTest = "Esse item já está cadastrado. O programa não permite itens repetidos.";

class TFixtureItensAvulsosTest : public ::testing::Test {
protected:
    TTesteBanco b;

    void Item(int cod, const char* des, double valor)
    {
        Executa(b, s("INSERT INTO TAB_ITEM_AVULSO (CM_COD_ITEM, CM_DES_CRI, CM_VAL_OR) VALUES (?, ?, ?)"), {cod, s(des), valor});
    }
    int Fatura(double acr = 0, double des = 0)
    {
        const int f = b.dm->Incrementa(s("TAB_FATURA"), s("CM_COD_FATURA"));
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL) "
                     "VALUES (?, 7, 'PR', 0, ?, ?, 0)"),
                {f, acr, des});
        return f;
    }
    QString Totais(int f)
    {
        return Linhas(b, s("SELECT CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {f})
            .value(0);
    }
};

// Each save of the register: stored in capitals and trimmed; a blank, a repeat in other letters
// and a rename onto another item refused with their notices; an item saved unchanged accepted.
TEST_F(TFixtureItensAvulsosTest, CadastroMaiusculasSemRepetir)
{
    Item(1, "TAXA DE ENTREGA", 15);
    TCadItemAvulso c(*b.dm);
    TCadastro& cad = c.Cadastro();
    cad.Abre();
    const struct {
        const char* caso;
        int linha; // -1: a new row
        const char* descricao;
        double valor;
        bool salva;
        const char* aviso;
    } casos[] = {
        {"lower case is stored in capitals", -1, "  lavagem simples ", 30, true, ""},
        {"blank", -1, "   ", 5, false, "A descrição do item deve ser preenchida."},
        {"the same in other letters", -1, "Taxa de Entrega", 5, false, kRepetidoItensAvulsosTest},
        {"renamed onto another item", 0, "taxa de entrega", 30, false, kRepetidoItensAvulsosTest},
        {"saved unchanged", 1, "TAXA DE ENTREGA", 20, true, ""},
    };
    for (const auto& k : casos) {
        b.msg.ditas.clear();
        if (k.linha < 0)
            ASSERT_TRUE(cad.Novo()) << k.caso;
        else
            ASSERT_TRUE(cad.Posiciona(k.linha)) << k.caso;
        cad.DefineValor(s("CM_DES_CRI"), s(k.descricao));
        cad.DefineValor(s("CM_VAL_OR"), k.valor);
        EXPECT_EQ(cad.Salva(), k.salva) << k.caso;
        EXPECT_EQ(b.msg.Textos(), k.salva ? QStringList{} : QStringList{s(k.aviso)}) << k.caso;
        if (!k.salva)
            cad.Cancela();
    }
    EXPECT_EQ(Linhas(b, s("SELECT CM_DES_CRI, CM_VAL_OR FROM TAB_ITEM_AVULSO ORDER BY CM_DES_CRI")),
              (QStringList{s("LAVAGEM SIMPLES|30.00"), s("TAXA DE ENTREGA|20.00")}));
}

// Two stations saving the same new item at once: the database keeps one, and the other is told
// with the register's own notice, its row still pending.
TEST_F(TFixtureItensAvulsosTest, DuasEstacoesMesmoItemUmSo)
{
    TCadItemAvulso c(*b.dm);
    TCadastro& cad = c.Cadastro();
    cad.Abre();
    cad.AntesDeGravar = [&](TCadastro&) {
        // The other station stores it after this one's check.
        Executa(b, s("INSERT INTO TAB_ITEM_AVULSO (CM_COD_ITEM, CM_DES_CRI, CM_VAL_OR) VALUES (900, 'ALINHAMENTO', 1)"));
    };
    ASSERT_TRUE(cad.Novo());
    cad.DefineValor(s("CM_DES_CRI"), s("alinhamento"));
    EXPECT_FALSE(cad.Salva());
    EXPECT_EQ(b.msg.Textos(), QStringList{s(kRepetidoItensAvulsosTest)});
    EXPECT_TRUE(cad.Pendente());
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITEM_AVULSO")), 1);
}

// "Apagar": nothing to delete, the question answered No, then Yes; an invoice that carries the
// item keeps its description and value.
TEST_F(TFixtureItensAvulsosTest, ApagarPerguntaEFaturaGuardaOItem)
{
    TCadItemAvulso c(*b.dm);
    c.Cadastro().Abre();
    EXPECT_FALSE(c.Apaga());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum item cadastrado para ser apagado.")});

    Item(1, "TAXA", 10);
    const int f = Fatura();
    ItensAvulsos::InsereNaFatura(*b.dm, f, s("TAXA"), TCentavos::DeReais(12.5));
    c.Cadastro().Abre();
    b.msg.ditas.clear();
    b.msg.respostas = {false, true};
    EXPECT_FALSE(c.Apaga());
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITEM_AVULSO")), 1);
    EXPECT_TRUE(c.Apaga());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja apagar esse item?"), s("Deseja apagar esse item?")}));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITEM_AVULSO")), 0);
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIP_DOC, CM_DES_CRI, CM_VALOR_DOC FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ?"), {f}),
              QStringList{s("AVULSO|TAXA|12.50")});
}

// The pick lists what contains the text (all with a blank one) by description, and a choice
// goes back only with a value: typed, 0 once confirmed; Esc or 0 refused leaves nothing chosen.
TEST_F(TFixtureItensAvulsosTest, EscolhaPedeOValor)
{
    TAddItemAvulso a(*b.dm);
    a.Abre(QString());
    EXPECT_FALSE(a.Seleciona(0));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum item na grade para ser selecionado.")});

    Item(1, "TAXA DE ENTREGA", 15);
    Item(2, "LAVAGEM", 30);
    Item(3, "TAXA DE LIMPEZA", 7.5);
    auto lista = [&](const QString& texto) {
        a.Abre(texto);
        QStringList r;
        for (const auto& i : a.Itens())
            r << i.sDescricao;
        return r;
    };
    EXPECT_EQ(lista(s("  ")), (QStringList{s("LAVAGEM"), s("TAXA DE ENTREGA"), s("TAXA DE LIMPEZA")}));
    EXPECT_EQ(lista(s("DE ")), (QStringList{s("TAXA DE ENTREGA"), s("TAXA DE LIMPEZA")}));

    const struct {
        const char* caso;
        QList<double> valores; // typed in the prompt; none: left with Esc
        QList<bool> respostas;
        bool escolhe;
        double valor;
    } casos[] = {
        {"a value typed", {22.4}, {}, true, 22.4},
        {"left with Esc", {}, {}, false, -1},
        {"zero refused", {0}, {false}, false, 0},
        {"zero confirmed", {0}, {true}, true, 0},
    };
    for (const auto& k : casos) {
        b.msg.ditas.clear();
        b.msg.valores = k.valores;
        b.msg.respostas = k.respostas;
        EXPECT_EQ(a.Seleciona(1), k.escolhe) << k.caso;
        EXPECT_EQ(a.Escolha().has_value(), k.escolhe) << k.caso;
        if (a.Escolha()) {
            EXPECT_EQ(a.Escolha()->iCodItem, 3) << k.caso;
            EXPECT_EQ(a.Escolha()->sDescricao, s("TAXA DE LIMPEZA")) << k.caso;
            EXPECT_EQ(a.Escolha()->dValor, TCentavos::DeReais(k.valor)) << k.caso;
        }
        EXPECT_DOUBLE_EQ(b.dm->dValorInformado, k.valor) << k.caso;
        ASSERT_FALSE(b.msg.ditas.isEmpty()) << k.caso;
        EXPECT_EQ(b.msg.ditas[0].titulo, s("INFORME O VALOR")) << k.caso;
        EXPECT_EQ(b.msg.ditas[0].texto, s("7,50")) << k.caso; // the item's value suggested
        if (!k.respostas.isEmpty())
            EXPECT_EQ(b.msg.ditas.last().texto, s("O valor informado foi igual a ZERO. Deseja continuar?")) << k.caso;
    }
}

// The item on the invoice: its columns, and the totals counting the surcharge and discount; a
// refused item leaves the invoice as it was.
TEST_F(TFixtureItensAvulsosTest, ItemNaFaturaComTotaisNumaUnidade)
{
    const int f = Fatura(5, 2.25);
    EXPECT_GT(ItensAvulsos::InsereNaFatura(*b.dm, f, s("TAXA"), TCentavos::DeReais(10.1)), 0);
    EXPECT_GT(ItensAvulsos::InsereNaFatura(*b.dm, f, s("LAVAGEM"), TCentavos::DeReais(0.2)), 0);
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIP_DOC, CM_CART_ERA, CM_DES_CRI, CM_COD_OS, CM_COD_VND, CM_COD_REC_AVU, CM_VALOR_DOC "
                          "FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ? ORDER BY CM_COD_ITEM_FATURA"),
                     {f}),
              (QStringList{s("AVULSO|N|TAXA|-1|-1|-1|10.10"), s("AVULSO|N|LAVAGEM|-1|-1|-1|0.20")}));
    EXPECT_EQ(Totais(f), s("10.30|5.00|2.25|13.05"));

    Executa(b, s("CREATE EXCEPTION E_ITEM_AVULSO_TESTE 'recusado'"));
    Executa(b, s("CREATE TRIGGER TAB_FATURA_AVULSO_TESTE FOR TAB_FATURA BEFORE UPDATE AS "
                 "BEGIN IF (NEW.CM_SUB_TOT > 20) THEN EXCEPTION E_ITEM_AVULSO_TESTE; END"));
    EXPECT_THROW(ItensAvulsos::InsereNaFatura(*b.dm, f, s("CARA"), TCentavos::DeReais(50)), TErroBanco);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ?"), {f}), 2);
    EXPECT_EQ(Totais(f), s("10.30|5.00|2.25|13.05"));
    // An invoice cancelled meanwhile gets no orphan item.
    EXPECT_THROW(ItensAvulsos::InsereNaFatura(*b.dm, 9999, s("TAXA"), TCentavos::DeReais(1)), TErroBanco);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = 9999")), 0);
}

// "Item Avulso" of the invoice: screen 237 refused adds nothing and opens nothing; allowed, the
// pick window is the real one, and its choice becomes the item.
TEST_F(TFixtureItensAvulsosTest, AdicionaPeloDireitoEPelaJanela)
{
    Executa(b, s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (5, 'ANA', 'ana', 'x')"));
    Executa(b, s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, 237, 1)"));
    Executa(b, s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (2, 5, 56, 1)"));
    Item(1, "TAXA", 10);
    const int f = Fatura();
    b.dm->iCodLogado = 5;
    b.msg.tentativasID = {TMensagensRoteiro::TentativaID{QString(), QString(), QByteArray(), true}};
    EXPECT_EQ(ItensAvulsos::AdicionaNaFatura(*b.dm, nullptr, f), -1);
    ASSERT_EQ(b.msg.pedidosID.size(), 1);
    EXPECT_EQ(b.msg.pedidosID[0].iCodTel, 237);

    Executa(b, s("UPDATE TAB_CAD_PER SET CM_PER_USR = 0 WHERE CM_COD_USR = 5 AND CM_COD_TEL = 237"));
    b.msg.valores = {8.75};
    QuandoAbrir<TFrmAddItemAvulso>([](TFrmAddItemAvulso* w) { w->BtnSelecionar->click(); });
    EXPECT_GT(ItensAvulsos::AdicionaNaFatura(*b.dm, nullptr, f), 0);
    EXPECT_EQ(Linhas(b, s("SELECT CM_DES_CRI, CM_VALOR_DOC FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ?"), {f}),
              QStringList{s("TAXA|8.75")});
    EXPECT_EQ(Totais(f), s("8.75|0.00|0.00|8.75"));
}

} // namespace
