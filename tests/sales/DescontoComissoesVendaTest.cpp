// The discount of a counter sale and the commission actions: the limit checked over the products
// total (a delivery charge never widens it), who authorised stored, the net values spread and the
// line commissions re-based, the re-check that zeroes a discount nobody allows any more; adding,
// removing and redefining commissions, a prompt left with Esc changing nothing.
#include "core/Utf8.h"
#include "sales/ComissoesVenda.h"
#include "sales/DescontoVenda.h"
#include "sales/FrmAddFuncVenda.h"
#include "sales/ItensVenda.h"
#include "sales/Venda.h"
#include "context/Senhas.h"
#include "support/Ambiente.h"

#include <QTableWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Sale 1 of seller 7 (5 % on lines) with lines of 60,00 and 40,00.
class DescontoComissoesVenda : public ::testing::Test {
public:
    TTesteBanco b;
    std::optional<TVenda> v;
    std::optional<TItensVenda> itens;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_APL_FUN, CM_NOM_FUN, CM_VND_BAL) VALUES (7, 'ANA', 'ANA LIMA', 'S')"));
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_APL_FUN, CM_NOM_FUN, CM_VND_BAL) VALUES (8, 'BETO', 'BETO SILVA', 'S')"));
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_APL_FUN, CM_NOM_FUN, CM_VND_BAL) VALUES (9, 'CAIO', 'CAIO', 'N')"));
        b.Sql(s("INSERT INTO TAB_CAD_COM (CM_COD_COM, CM_COD_FUN, CM_TIP_COM, CM_PER_COM) VALUES (1, 7, 'TV', 5)"));
        b.Sql(s("INSERT INTO TAB_CAD_COM (CM_COD_COM, CM_COD_FUN, CM_TIP_COM, CM_PER_COM) VALUES (2, 8, 'TV', 10)"));
        b.Sql(s("INSERT INTO TAB_CAD_COM (CM_COD_COM, CM_COD_FUN, CM_TIP_COM, CM_PER_COM) VALUES (3, 8, 'GV', 3)"));
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_FUN, CM_COD_CLI, CM_VAL_TOT, "
                "CM_VAL_DES, CM_VAL_ENTREGA) VALUES (1, 5, 'VENDA', 'EM ABERTO', 7, 1, 0, 0, 0)"));
        linha(11, "P1", 60);
        linha(12, "P2", 40);
        b.Sql(s("UPDATE TAB_VND_BAL SET CM_VAL_TOT = 100 WHERE CM_COD_VND = 1"));
        v.emplace(*b.dm);
        ASSERT_TRUE(v->Abre(1));
        itens.emplace(*b.dm, *v);
    }
    void linha(int cod, const char* codigo, double val)
    {
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_COD_ITE, CM_DES_ITE, CM_QTD_ITE, CM_VAL_UNI, "
                "CM_VAL_TOT, CM_VAL_LIQ, CM_TIP, CM_COD_FUN) VALUES (?, 1, -1, ?, 'PECA', 1, ?, ?, ?, 'RS', 7)"),
              {cod, s(codigo), val, val, val});
    }
    void usuario(int cod, const char* login, double limite)
    {
        b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR, CM_DESC_VND) VALUES (?, ?, ?, ?, ?)"),
              {cod, s(login), s(login), Senhas::Hash(QStringLiteral("SENHA")), limite});
        // Holds every right without being asked to identify (screen 56 off).
        b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (?, ?, 56, 1)"), {cod, cod});
    }
    void entra(int cod, const char* login)
    {
        b.dm->iCodLogado = cod;
        b.dm->sLogado = s(login);
    }
    QVariantMap venda() { return b.Linha(s("SELECT CM_VAL_DES, CM_VAL_TOT, CM_USER_DESC FROM TAB_VND_BAL WHERE CM_COD_VND = 1")); }
    double liq(int cod) { return b.Valor(s("SELECT CM_VAL_LIQ FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = ?"), {cod}).toDouble(); }
    double cms(int ite) { return b.Valor(s("SELECT CM_TOT_CMS FROM TAB_COMISSOES WHERE CM_TIPO = 'VPRO' AND CM_COD_PK = ? AND CM_COD_FUN = 7"), {ite}).toDouble(); }
};

TEST_F(DescontoComissoesVenda, PercentualSobreOsProdutos)
{
    EXPECT_DOUBLE_EQ(TDescontoVenda::Percentual(TCentavos::DeCentavos(500), TCentavos::DeCentavos(4000)), 12.5);
    EXPECT_DOUBLE_EQ(TDescontoVenda::Percentual(TCentavos::DeCentavos(1000), TCentavos::DeCentavos(3000)), 33.33);
    EXPECT_DOUBLE_EQ(TDescontoVenda::Percentual(TCentavos(), TCentavos()), 0);
    EXPECT_DOUBLE_EQ(TDescontoVenda::Percentual(TCentavos::DeCentavos(1), TCentavos()), 100);
}

TEST_F(DescontoComissoesVenda, DescontoSemUsuariosEspalhaNosLiquidosERebaseiaComissoes)
{
    TDescontoVenda d(*b.dm, *v, *itens);
    d.AbreJanela = [&](const QString& classe, const Janelas::Propriedades& props) {
        EXPECT_EQ(classe, s("TFrmDefAcreDesc"));
        EXPECT_EQ(props.back().second.toDouble(), 100.0); // the products total
        b.dm->dValorInformado = 10;
    };
    ASSERT_TRUE(d.Define());
    const QVariantMap l = venda();
    EXPECT_DOUBLE_EQ(l.value(s("CM_VAL_DES")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(l.value(s("CM_VAL_TOT")).toDouble(), 90);
    EXPECT_EQ(l.value(s("CM_USER_DESC")).toString(), s("SEM LOGIN"));
    EXPECT_DOUBLE_EQ(liq(11), 54);
    EXPECT_DOUBLE_EQ(liq(12), 36);
    EXPECT_DOUBLE_EQ(cms(11), 2.70);
    EXPECT_DOUBLE_EQ(cms(12), 1.80);

    // Closed without "Aplicar": nothing changes.
    d.AbreJanela = [](const QString&, const Janelas::Propriedades&) {};
    EXPECT_FALSE(d.Define());
    EXPECT_DOUBLE_EQ(venda().value(s("CM_VAL_DES")).toDouble(), 10);
}

// A negative discount would raise the sale above its products: refused with its limits named,
// and the sale, its total and its lines' net values stay as they were.
TEST_F(DescontoComissoesVenda, DescontoNegativoRecusado)
{
    TDescontoVenda d(*b.dm, *v, *itens);
    EXPECT_FALSE(d.Aplica(TCentavos::DeCentavos(-1000)));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Desconto inválido! O DESCONTO não pode ser negativo: informe um valor entre 0,00 e 100,00.")});
    const QVariantMap l = venda();
    EXPECT_DOUBLE_EQ(l.value(s("CM_VAL_DES")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(l.value(s("CM_VAL_TOT")).toDouble(), 100);
    EXPECT_DOUBLE_EQ(liq(11), 60);
}

TEST_F(DescontoComissoesVenda, LimiteSobreOsProdutosMesmoComEntrega)
{
    usuario(1, "ANA", 10);
    usuario(2, "CHEFE", 50);
    entra(1, "ANA");
    b.Sql(s("DELETE FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 11"));
    // 40,00 of products and a delivery charge of 20,00: 5,00 is 12,50 % of the products, though
    // only 8,33 % of what the customer pays.
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_VAL_ENTREGA = 20, CM_VAL_TOT = 60 WHERE CM_COD_VND = 1"));
    v->Rele();
    TDescontoVenda d(*b.dm, *v, *itens);
    using T = TMensagensRoteiro::TentativaID;
    struct Caso {
        const char* nome;
        QList<T> tentativas;
        bool aplicado;
        const char* login;
    } casos[] = {
        {"cancelled", {{{}, {}, {}, true}}, false, ""},
        {"another user authorises", {{QStringLiteral("CHEFE"), QStringLiteral("senha")}}, true, "CHEFE"},
    };
    for (const Caso& c : casos) {
        b.msg.ditas.clear();
        b.msg.pedidosID.clear();
        b.msg.tentativasID = c.tentativas;
        EXPECT_EQ(d.Aplica(TCentavos::DeCentavos(500)), c.aplicado) << c.nome;
        ASSERT_EQ(b.msg.pedidosID.size(), 1) << c.nome;
        EXPECT_DOUBLE_EQ(b.msg.pedidosID[0].dPerc, 12.5) << c.nome;
        const QVariantMap l = venda();
        EXPECT_DOUBLE_EQ(l.value(s("CM_VAL_DES")).toDouble(), c.aplicado ? 5 : 0) << c.nome;
        EXPECT_DOUBLE_EQ(l.value(s("CM_VAL_TOT")).toDouble(), c.aplicado ? 55 : 60) << c.nome;
        EXPECT_EQ(l.value(s("CM_USER_DESC")).toString(), s(c.login)) << c.nome;
        if (!c.aplicado)
            EXPECT_TRUE(b.msg.Textos().contains(s("Desconto não foi aplicado."))) << c.nome;
    }
    // Within her limit she gives it herself.
    b.msg.pedidosID.clear();
    EXPECT_TRUE(d.Aplica(TCentavos::DeCentavos(400)));
    EXPECT_TRUE(b.msg.pedidosID.isEmpty());
    EXPECT_EQ(venda().value(s("CM_USER_DESC")).toString(), s("ANA"));
}

TEST_F(DescontoComissoesVenda, RecheckZeraODescontoQueNinguemAutoriza)
{
    usuario(1, "ANA", 10);
    entra(1, "ANA");
    TDescontoVenda d(*b.dm, *v, *itens);
    ASSERT_TRUE(d.Aplica(TCentavos::DeCentavos(1000)));
    // The 60,00 line goes: 10,00 is now 25 % of the products.
    b.Sql(s("DELETE FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 11"));
    v->Rele();
    b.msg.ditas.clear();
    d.Verifica();
    EXPECT_TRUE(b.msg.Textos().contains(s("ATENÇÃO!!!! O Desconto será zerado.")));
    const QVariantMap l = venda();
    EXPECT_DOUBLE_EQ(l.value(s("CM_VAL_DES")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(l.value(s("CM_VAL_TOT")).toDouble(), 40);
    EXPECT_EQ(l.value(s("CM_USER_DESC")).toString(), QString());
    EXPECT_DOUBLE_EQ(liq(12), 40);
}

// A line removed under a discount can leave the discount above the products: whoever may
// authorise it (nobody registered, or a limit past 100 %), the sale's total never goes negative.
TEST_F(DescontoComissoesVenda, RecheckDeDescontoMaiorQueOsProdutosOZera)
{
    struct Caso {
        const char* nome;
        double limite; // 0: no user registered
    } casos[] = {{"no users", 0}, {"a limit of 500 %", 500}};
    for (const Caso& c : casos) {
        b.Sql(s("DELETE FROM TAB_CAD_PER"));
        b.Sql(s("DELETE FROM TAB_CAD_USR"));
        b.dm->iCodLogado = -1;
        if (c.limite > 0) {
            usuario(1, "ANA", c.limite);
            entra(1, "ANA");
        }
        b.Sql(s("DELETE FROM TAB_ITE_VND WHERE CM_COD_VND = 1"));
        linha(11, "P1", 60);
        linha(12, "P2", 40);
        b.Sql(s("UPDATE TAB_VND_BAL SET CM_VAL_DES = 0, CM_VAL_TOT = 100, CM_USER_DESC = NULL WHERE CM_COD_VND = 1"));
        v->Rele();
        TDescontoVenda d(*b.dm, *v, *itens);
        ASSERT_TRUE(d.Aplica(TCentavos::DeCentavos(9000))) << c.nome;
        // The 60,00 line goes: 90,00 of discount over 40,00 of products.
        b.Sql(s("DELETE FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 11"));
        b.Sql(s("UPDATE TAB_VND_BAL SET CM_VAL_TOT = -50 WHERE CM_COD_VND = 1"));
        v->Rele();
        b.msg.ditas.clear();
        d.Verifica();
        EXPECT_TRUE(b.msg.Textos().contains(s("O DESCONTO de 90,00 passou o TOTAL EM PRODUTOS de 40,00.\rATENÇÃO!!!! O Desconto "
                                              "será zerado.")))
            << c.nome;
        const QVariantMap l = venda();
        EXPECT_DOUBLE_EQ(l.value(s("CM_VAL_DES")).toDouble(), 0) << c.nome;
        EXPECT_DOUBLE_EQ(l.value(s("CM_VAL_TOT")).toDouble(), 40) << c.nome;
        EXPECT_EQ(l.value(s("CM_USER_DESC")).toString(), QString()) << c.nome;
        EXPECT_DOUBLE_EQ(liq(12), 40) << c.nome;
    }
}

// While the amount prompt is open another station sends the sale on (to the cash, invoiced):
// the discount typed then would change the total of a sale the cash or an invoice already holds.
TEST_F(DescontoComissoesVenda, VendaEnviadaEmOutraEstacaoNaoRecebeODesconto)
{
    for (const char* status : {"CAIXA", "FATURADA", "CANCELADA"}) {
        b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'EM ABERTO', CM_VAL_DES = 0, CM_VAL_TOT = 100 WHERE CM_COD_VND = 1"));
        v->Rele();
        TDescontoVenda d(*b.dm, *v, *itens);
        d.AbreJanela = [&](const QString&, const Janelas::Propriedades&) {
            b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = ? WHERE CM_COD_VND = 1"), {s(status)});
            b.dm->dValorInformado = 10;
        };
        b.msg.ditas.clear();
        EXPECT_FALSE(d.Define()) << status;
        const QVariantMap l = venda();
        EXPECT_DOUBLE_EQ(l.value(s("CM_VAL_DES")).toDouble(), 0) << status;
        EXPECT_DOUBLE_EQ(l.value(s("CM_VAL_TOT")).toDouble(), 100) << status;
        EXPECT_DOUBLE_EQ(liq(11), 60) << status;
        EXPECT_TRUE(b.msg.Textos().contains(s("Essa VENDA está marcada como: %1, Portanto não poderá ser alterada.").arg(s(status))))
            << status << " " << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(DescontoComissoesVenda, AdicionaProfissionalQueSaiDaLista)
{
    TComissoesVenda c(*b.dm, *v, *itens);
    QString aberta;
    c.AbreJanela = [&](const QString& classe, const Janelas::Propriedades&) { aberta = classe; };
    ASSERT_TRUE(c.AdicionaNaLinha(11));
    EXPECT_EQ(aberta, s("TFrmAddFuncVenda"));

    // The dialog itself: ANA holds the line's automatic row, CAIO sells no counter sales.
    TFrmAddFuncVenda frm(*b.dm);
    frm.iCodVnd = 1;
    frm.iCodPK = 11;
    frm.sTipo = s("VPRO");
    frm.dSobreValor = 60;
    frm.Carrega();
    ASSERT_EQ(frm.GrdProfissionais->rowCount(), 1);
    EXPECT_EQ(frm.GrdProfissionais->item(0, 0)->text(), s("BETO"));
    EXPECT_EQ(frm.GrdProfissionais->item(0, 1)->text(), s("BETO SILVA"));
    frm.GrdProfissionais->selectRow(0);
    frm.BtnAdicionarClick();
    EXPECT_EQ(frm.GrdProfissionais->rowCount(), 0);
    EXPECT_TRUE(b.msg.Textos().contains(s("Profissional adicionado com sucesso.")));
    const auto daLinha = c.DaLinha(11);
    ASSERT_EQ(daLinha.size(), 2);
    EXPECT_EQ(daLinha[1].sApelido, s("BETO"));
    EXPECT_EQ(daLinha[1].sGrade, s("N"));
    EXPECT_EQ(daLinha[1].total, TCentavos::DeCentavos(600));
    EXPECT_EQ(c.TotalDaLinha(11), TCentavos::DeCentavos(900));

    // The general list: the manager at his rule (3 % of 100,00) beside one summary per seller.
    ASSERT_TRUE(TComissoesVenda::Adiciona(*b.dm, {1, 1, s("GERV"), TCentavos::DeCentavos(10000), 0}, 8));
    const auto gerais = c.Gerais();
    ASSERT_EQ(gerais.size(), 4);
    EXPECT_EQ(gerais[0].sTipo, s("GERV"));
    EXPECT_EQ(gerais[0].total, TCentavos::DeCentavos(300));
    EXPECT_EQ(gerais[1].sTipo, s("VPRO"));
    EXPECT_EQ(gerais[1].iCodCms, -1);
    EXPECT_EQ(c.Total(), TCentavos::DeCentavos(300 + 300 + 200 + 600));
}

TEST_F(DescontoComissoesVenda, RemoverERedefinir)
{
    TComissoesVenda c(*b.dm, *v, *itens);
    ASSERT_TRUE(TComissoesVenda::Adiciona(*b.dm, {1, 11, s("VPRO"), TCentavos::DeCentavos(6000), 0}, 8));
    auto linha = c.DaLinha(11);
    ASSERT_EQ(linha.size(), 2);
    const auto automatica = linha[0], manual = linha[1];

    // The seller's row is the database's.
    b.msg.ditas.clear();
    EXPECT_FALSE(c.RemoveDaLinha(automatica, s("P1")));
    EXPECT_TRUE(b.msg.Textos().first().startsWith(s("Não é possível remover essa comissão")));
    EXPECT_FALSE(c.RemoveGeral(c.Gerais().first()));
    EXPECT_TRUE(b.msg.Textos().last().startsWith(s("Essa comissão é lançada automaticamente")));

    // Esc in the prompt changes nothing.
    b.msg.valores.clear();
    EXPECT_FALSE(c.RedefinePercentual(automatica, false));
    EXPECT_FALSE(c.RedefineValor(automatica, false));
    EXPECT_DOUBLE_EQ(cms(11), 3);

    // A value is fixed and no longer follows the net value; a percentage does.
    b.msg.valores = {4};
    ASSERT_TRUE(c.RedefineValor(automatica, false));
    b.msg.valores = {20};
    ASSERT_TRUE(c.RedefinePercentual(manual, false));
    b.Sql(s("UPDATE TAB_ITE_VND SET CM_VAL_LIQ = 30 WHERE CM_COD_ITE_VND = 11"));
    linha = c.DaLinha(11);
    EXPECT_EQ(linha[0].total, TCentavos::DeCentavos(400));
    EXPECT_FALSE(linha[0].perc.has_value());
    EXPECT_EQ(linha[1].total, TCentavos::DeCentavos(600));

    b.msg.respostas = {true};
    ASSERT_TRUE(c.RemoveDaLinha(linha[1], s("P1")));
    EXPECT_EQ(c.DaLinha(11).size(), 1);
}

} // namespace
