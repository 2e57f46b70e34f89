// The counter sale's record and lines on a real database: a sale in progress stored at once and
// numbered at "Salvar", browsed by number, discarded whole; the quick search, the merge, the line
// numbers, the net values, the stock check under two stations, the price table and the removal
// of the sales in progress a killed program left; the loose product and supply prompts and the
// quantity and value entries of both menus.
#include "core/Utf8.h"
#include "sales/InsumosVenda.h"
#include "sales/ItensVenda.h"
#include "sales/Venda.h"
#include "context/Escolha.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "support/Ambiente.h"

#include <QDialog>
#include <QSqlQuery>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

#include <atomic>
#include <functional>
#include <utility>
#include <string>

namespace {

class BaseVenda : public ::testing::Test {
public:
    TTesteBanco b;

    void SetUp() override
    {
        produto(1, "ABC123", "FILTRO DE OLEO", 10, "25.50", "20.00");
        produto(2, "XYZ9", "PASTILHA", 5, "60.00", "50.00");
        produto(3, "XYZ8", "PASTILHA TRASEIRA", 5, "40.00", "35.00");
    }
    void produto(int cod, const char* codigo, const char* descr, int qtd, const char* vnd, const char* vrj)
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_COD_AUT, CM_DES_PROD, CM_DESTINACAO, CM_STA_TUS, CM_UNI_DAD, CM_VAL_VND, "
                "CM_VAL_VRJ, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) VALUES (?, ?, ?, 'VENDA', 'AT', 'UN', ?, ?, ?, 0, ?, 0, ?)"),
              {cod, s(codigo), s(descr), s(vnd), s(vrj), qtd, qtd, qtd});
    }
    void config(const char* coluna, const char* valor)
    {
        b.Sql(s("UPDATE TAB_CON_FIG SET %1 = ?").arg(s(coluna)), {s(valor)});
    }
    double dsp(int cod) { return b.Valor(s("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {cod}).toDouble(); }
    double rsv(int cod) { return b.Valor(s("SELECT CM_QTD_RSV FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {cod}).toDouble(); }
    // A signed-in user who lacks the screens given.
    void usuarioSem(std::initializer_list<int> telas)
    {
        b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (7, 'BALCAO', 'BALCAO')"));
        int chave = 100;
        for (int t : telas)
            b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (?, 7, ?, 1)"), {++chave, t});
        b.dm->iCodLogado = 7;
    }
    QStringList ditas()
    {
        QStringList r;
        for (const auto& d : b.msg.ditas)
            r << d.texto;
        return r;
    }
};

TEST_F(BaseVenda, NovaVendaFicaGravadaSemNumeroEInvisivelNaNavegacao)
{
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    const QVariantMap l = b.Linha(s("SELECT * FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {v.Codigo()});
    EXPECT_EQ(l.value(s("CM_STA_TUS")).toString(), s("EM ABERTO"));
    EXPECT_EQ(l.value(s("CM_COD_CLI")).toInt(), 1);
    EXPECT_EQ(l.value(s("CM_NOM_CLI")).toString(), s("BALCÃO"));
    EXPECT_EQ(l.value(s("CM_TIPO")).toString(), s("VENDA"));
    EXPECT_EQ(l.value(s("CM_TIP_VRJ")).toString(), s("N"));
    EXPECT_TRUE(l.value(s("CM_NUM_ORC")).isNull());
    // Another user's navigation does not see it.
    TVenda outra(*b.dm);
    outra.LeLimites();
    EXPECT_EQ(outra.iMaxCod, 0);
    EXPECT_FALSE(outra.Localiza(s("1")));
}

TEST_F(BaseVenda, VendedorEOProfissionalDoUsuario)
{
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_COD_SIS, CM_DAT_DEM) VALUES (2, 'ANTIGO', 7, DATE '2020-01-01')"));
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_COD_SIS) VALUES (3, 'JOAO', 7)"));
    TVenda sem(*b.dm);
    ASSERT_TRUE(sem.Novo());
    EXPECT_EQ(sem.Valor(s("CM_COD_FUN")).toInt(), -1);
    EXPECT_EQ(sem.NomeVendedor(), s("Não selecionado"));
    // The professional the signed-in user is, unless dismissed, sells; the lines carry him.
    b.dm->iCodLogado = 7;
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    EXPECT_EQ(v.Valor(s("CM_COD_FUN")).toInt(), 3);
    EXPECT_EQ(v.NomeVendedor(), s("JOAO"));
    TItensVenda it(*b.dm, v);
    ASSERT_TRUE(it.IncluiItem(s("1"), 1));
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_FUN FROM TAB_ITE_VND WHERE CM_COD_VND = ?"), {v.Codigo()}).toInt(), 3);
}

TEST_F(BaseVenda, NumerosSeguemASalvaENavegacaoComparaNumeros)
{
    TVenda a(*b.dm), c(*b.dm);
    ASSERT_TRUE(a.Novo());
    ASSERT_TRUE(c.Novo());
    ASSERT_TRUE(c.Salva()); // the later key saved first
    ASSERT_TRUE(a.Salva());
    EXPECT_LT(a.Codigo(), c.Codigo());
    // A new shop's first sale is number 1.
    EXPECT_EQ(c.Numero(), 1);
    EXPECT_EQ(a.Numero(), c.Numero() + 1);
    // Browsing follows the numbers: from the later key (first number) "Próximo" reaches the
    // earlier key, and the guards compare numbers, not keys.
    TVenda n(*b.dm);
    ASSERT_TRUE(n.Localiza(QString::number(c.Numero())));
    EXPECT_TRUE(n.Botoes().bProximo);
    EXPECT_FALSE(n.Botoes().bAnterior);
    ASSERT_TRUE(n.Proximo());
    EXPECT_EQ(n.Codigo(), a.Codigo());
    EXPECT_FALSE(n.Proximo());
    ASSERT_TRUE(n.Anterior());
    EXPECT_EQ(n.Codigo(), c.Codigo());
    // A sale in progress refuses navigation.
    TVenda p(*b.dm);
    ASSERT_TRUE(p.Novo());
    EXPECT_FALSE(p.Primeiro());
    EXPECT_TRUE(ditas().contains(s("Existe uma VENDA sendo feita. Salve ou cancele essa VENDA antes de utilizar essa função.")));
}

TEST_F(BaseVenda, LocalizaPorNumero)
{
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    ASSERT_TRUE(v.Salva());
    struct {
        const char* texto;
        bool achou;
        const char* aviso;
    } casos[] = {{"abc", false, "Digite apenas números."}, {"999", false, "VENDA não encontrada."}, {nullptr, true, nullptr}};
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        TVenda n(*b.dm);
        const QString t = c.texto ? s(c.texto) : QString::number(v.Numero());
        EXPECT_EQ(n.Localiza(t), c.achou) << t.toStdString();
        if (c.aviso)
            EXPECT_EQ(ditas(), QStringList{s(c.aviso)});
    }
}

TEST_F(BaseVenda, SalvarComClienteBalcaoBloqueado)
{
    config("CM_BLOQ_VND_BAL", "S");
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    EXPECT_FALSE(v.Salva());
    EXPECT_TRUE(ditas().contains(s("Necessário DEFINIR UM CLIENTE, antes de continuar.")));
    config("CM_BLOQ_VND_BAL", "N");
    EXPECT_TRUE(v.Salva());
}

TEST_F(BaseVenda, VendaFechadaRecusaMudancaLendoOStatusDoBanco)
{
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    ASSERT_TRUE(v.Salva());
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_VND = ?"), {v.Codigo()});
    TItensVenda it(*b.dm, v);
    EXPECT_EQ(it.Pesquisa(s("ABC")), TItensVenda::TPesquisa::Parada);
    EXPECT_EQ(ditas(), QStringList{s("Essa VENDA está marcada como: CAIXA, Portanto não poderá ser alterada.")});
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_VND")).toInt(), 0);
}

TEST_F(BaseVenda, CancelarVendaEmAndamentoApagaTudoNumaUnidade)
{
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    TItensVenda it(*b.dm, v);
    ASSERT_TRUE(it.IncluiItem(s("2"), 1));
    b.Sql(s("INSERT INTO TAB_INSUMO_VND (CM_COD_INSUMO_VND, CM_COD_VND, CM_COD_EST, CM_QTD, CM_TIPO) VALUES (1, ?, 2, 1, 'RS')"), {v.Codigo()});
    EXPECT_EQ(dsp(1), 8);
    EXPECT_EQ(dsp(2), 4);
    b.msg.respostas = {true, false}; // discard the typed sale; start no other
    EXPECT_EQ(v.Cancela(), TVenda::TCancela::Fechar);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_VND_BAL")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_VND")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_INSUMO_VND")).toInt(), 0);
    EXPECT_EQ(dsp(1), 10);
    EXPECT_EQ(dsp(2), 5);
}

TEST_F(BaseVenda, VendaNumeradaPorOutraEstacaoNaoSeApaga)
{
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_NUM_ORC = 77 WHERE CM_COD_VND = ?"), {v.Codigo()});
    EXPECT_EQ(v.Cancela(), TVenda::TCancela::Descartou);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_VND_BAL")).toInt(), 1);
    EXPECT_TRUE(ditas().contains(s("Não é possivel cancelar essa VENDA pois ela já foi salva por outro usuário.")));
}

TEST_F(BaseVenda, VendaDeProgramaEncerradoSaiNaProximaAbertura)
{
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    TItensVenda it(*b.dm, v);
    ASSERT_TRUE(it.IncluiItem(s("3"), 1));
    // This program's own sale stays; one of a process that no longer runs goes with its lines.
    EXPECT_EQ(TVenda::RemoveAbandonadas(*b.dm), 0);
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_PID_NOVO = 2147483000 WHERE CM_COD_VND = ?"), {v.Codigo()});
    EXPECT_EQ(TVenda::RemoveAbandonadas(*b.dm), 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_VND_BAL")).toInt(), 0);
    EXPECT_EQ(dsp(1), 10);
}

// A sale takes the stock's thousandths: a product with 1,000 in stock sold 0,125 eight times
// (typed in the search, the line growing each time) comes back to 0,000, in its counters and in
// the exits the stock's position is read from.
TEST_F(BaseVenda, SaidasDeMilesimosLevamOEstoqueAZero)
{
    produto(4, "GRX1", "GRAXA", 1, "40.00", "36.00");
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    TItensVenda it(*b.dm, v);
    it.AbreLocalizador = [](const QString&) { return QList<TProdutoEscolhido>(); };
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(it.Pesquisa(s("0,125*GRX1")), TItensVenda::TPesquisa::Incluido) << i << ditas().join(s("|")).toStdString();
    const auto milesimos = [&](const char* sql) { return std::llround(b.Valor(s(sql)).toDouble() * 1000); };
    EXPECT_EQ(milesimos("SELECT SUM(CM_QTD_ITE) FROM TAB_ITE_VND WHERE CM_COD_EST = 4"), 1000);
    // The sale in progress holds it whole: nothing left available.
    EXPECT_EQ(milesimos("SELECT CM_QTD_RSV FROM TAB_CAD_PROD WHERE CM_COD_EST = 4"), 1000);
    EXPECT_EQ(milesimos("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 4"), 0);
    EXPECT_EQ(milesimos("SELECT SUM(QTD) FROM RESERVAS_ESTOQUE WHERE CODEST = 4"), 1000);
    // Its lines made exits (type VD): the stock is back at zero.
    b.Sql(s("UPDATE TAB_ITE_VND SET CM_TIP = 'VD' WHERE CM_COD_EST = 4"));
    EXPECT_EQ(milesimos("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 4"), 0);
    EXPECT_EQ(milesimos("SELECT CM_SAI_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 4"), 1000);
    EXPECT_EQ(milesimos("SELECT SUM(QTD) FROM HIST_SAI_TOT WHERE CODEST = 4"), 1000);
}

struct TCasoPesquisaVendaTest {
    const char* texto;
    TItensVenda::TPesquisa resultado;
    double qtd; // of product 1's line; 0: no line
    const char* aviso;
};

class PesquisaVenda : public BaseVenda, public ::testing::WithParamInterface<TCasoPesquisaVendaTest> {};

TEST_P(PesquisaVenda, QtdeVezesCodigo)
{
    const TCasoPesquisaVendaTest& c = GetParam();
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    TItensVenda it(*b.dm, v);
    it.AbreLocalizador = [](const QString&) { return QList<TProdutoEscolhido>(); };
    EXPECT_EQ(it.Pesquisa(s(c.texto)), c.resultado);
    EXPECT_EQ(b.Valor(s("SELECT COALESCE(SUM(CM_QTD_ITE), 0) FROM TAB_ITE_VND WHERE CM_COD_EST = 1")).toDouble(), c.qtd);
    if (c.aviso)
        EXPECT_EQ(ditas(), QStringList{s(c.aviso)});
    else
        EXPECT_TRUE(ditas().isEmpty()) << ditas().join(s("|")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Textos, PesquisaVenda,
    ::testing::Values(TCasoPesquisaVendaTest{"3*ABC", TItensVenda::TPesquisa::Incluido, 3, nullptr},
                      TCasoPesquisaVendaTest{"ABC", TItensVenda::TPesquisa::Incluido, 1, nullptr},
                      TCasoPesquisaVendaTest{"2,5*abc", TItensVenda::TPesquisa::Incluido, 2.5, nullptr},
                      TCasoPesquisaVendaTest{"*ABC", TItensVenda::TPesquisa::Recusada, 0, "Ao usar o \"*\" você deverá digitar antes, uma quantidade."},
                      TCasoPesquisaVendaTest{"X*ABC", TItensVenda::TPesquisa::Incluido, 0, "Quantidade inválida! A QUANTIDADE deve ser um número entre 0,001 e 99.999,999."},
                      TCasoPesquisaVendaTest{"0*ABC", TItensVenda::TPesquisa::Incluido, 0, "Quantidade inválida! A QUANTIDADE deve ser um número entre 0,001 e 99.999,999."},
                      TCasoPesquisaVendaTest{"NADA", TItensVenda::TPesquisa::Nenhum, 0, "Nenhum produto encontrado."},
                      TCasoPesquisaVendaTest{"PASTILHA", TItensVenda::TPesquisa::Lista, 0, nullptr},
                      // The text is bound: a quote in it finds nothing and breaks nothing.
                      TCasoPesquisaVendaTest{"A'B", TItensVenda::TPesquisa::Nenhum, 0, "Nenhum produto encontrado."}),
    [](const ::testing::TestParamInfo<TCasoPesquisaVendaTest>& i) { return std::to_string(i.index); });

TEST_F(BaseVenda, RepetidoJuntaNaLinhaENumerosNaoSeRefazem)
{
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    TItensVenda it(*b.dm, v);
    ASSERT_TRUE(it.IncluiItem(s("1"), 1));
    ASSERT_TRUE(it.IncluiItem(s("1"), 2));
    ASSERT_TRUE(it.IncluiItem(s("1"), 3));
    // The repeat keeps the line's own unit value after the price changed.
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_VAL_VND = 99 WHERE CM_COD_EST = 1"));
    ASSERT_TRUE(it.IncluiItem(s("2"), 1));
    EXPECT_EQ(b.Linha(s("SELECT CM_QTD_ITE, CM_VAL_UNI, CM_VAL_TOT FROM TAB_ITE_VND WHERE CM_COD_EST = 1")),
              (QVariantMap{{s("CM_QTD_ITE"), 3.0}, {s("CM_VAL_UNI"), 25.5}, {s("CM_VAL_TOT"), 76.5}}));
    const int segunda = b.Valor(s("SELECT CM_COD_ITE_VND FROM TAB_ITE_VND WHERE CM_NUM_ITE = '002'")).toInt();
    b.msg.respostas = {true};
    ASSERT_TRUE(it.Remove(segunda));
    ASSERT_TRUE(it.IncluiItemKit(s("1"), s("PARAFUSO"), TCentavos::DeCentavos(150)));
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_NUM_ITE, ',') FROM (SELECT CM_NUM_ITE FROM TAB_ITE_VND ORDER BY CM_COD_ITE_VND)")).toString(),
              s("001,003,003"));
    // The total of the sale is the lines' sum.
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_TOT FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {v.Codigo()}).toDouble(), 76.5 + 40 + 1.5);
}

TEST_F(BaseVenda, ProdutoSolicitadoAoEstoqueNaoJuntaAteSerDevolvido)
{
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    TItensVenda it(*b.dm, v);
    ASSERT_TRUE(it.IncluiItem(s("1"), 1));
    const int linha = b.Valor(s("SELECT CM_COD_ITE_VND FROM TAB_ITE_VND")).toInt();
    auto passo = [&](int k, const char* tipo) {
        b.Sql(s("INSERT INTO TAB_SOLI_ESTOQUE (CM_COD_SOLI_ESTOQUE, CM_COD_OS, CM_COD_VND, CM_COD_PK, CM_TIPO, CM_TIP_ORIG) "
                "VALUES (?, -1, ?, ?, ?, 'VENDA')"),
              {k, v.Codigo(), linha, s(tipo)});
    };
    passo(1, "SOLICITADO");
    EXPECT_FALSE(it.IncluiItem(s("1"), 1));
    EXPECT_EQ(ditas().last(), s("O produto a ser incluído já consta na VENDA como SOLICITADO. Portanto não será incluído.\rMarque a "
                                "solicitação como DEVOLVIDO ou apague a solicitação antes de incluir esse produto na VENDA."));
    // Nor is its quantity changed or the line removed.
    EXPECT_FALSE(it.AlteraQuantidade(linha, s("5")));
    b.msg.respostas = {true};
    EXPECT_FALSE(it.Remove(linha));
    EXPECT_EQ(ditas().last(), s("Você não pode excluir produtos com solicitação ao estoque.\rMarque a solicitação como DEVOLVIDO ou "
                                "apague a solicitação antes de excluir esse produto."));
    passo(2, "DEVOLVIDO");
    EXPECT_TRUE(it.IncluiItem(s("1"), 1));
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_ITE FROM TAB_ITE_VND")).toDouble(), 2);
}

TEST_F(BaseVenda, NumerosConsecutivosComVendasDescartadasNoMeio)
{
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    ASSERT_TRUE(v.Salva());
    const int primeiro = v.Numero();
    TVenda d(*b.dm);
    ASSERT_TRUE(d.Novo());
    EXPECT_EQ(d.Cancela(), TVenda::TCancela::Apagou); // no lines: no question, the last sale shown
    EXPECT_EQ(d.Numero(), primeiro);
    ASSERT_TRUE(v.Novo());
    ASSERT_TRUE(v.Salva());
    EXPECT_EQ(v.Numero(), primeiro + 1);
}

TEST_F(BaseVenda, ListaDoLocalizadorIncluiCadaEscolha)
{
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    TItensVenda it(*b.dm, v);
    QString pedido;
    it.AbreLocalizador = [&](const QString& sPesq) {
        pedido = sPesq;
        return QList<TProdutoEscolhido>{{2, s("2")}, {3, s("1")}};
    };
    EXPECT_EQ(it.Pesquisa(s("5*PASTILHA")), TItensVenda::TPesquisa::Lista);
    EXPECT_EQ(pedido, s("PASTILHA"));
    // The finder's own quantities apply, not the one typed.
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_COD_EST || '=' || CM_QTD_ITE, ';') FROM (SELECT CM_COD_EST, CM_QTD_ITE FROM TAB_ITE_VND ORDER BY CM_COD_ITE_VND)"))
                  .toString(),
              s("2=2.000;3=1.000"));
}

// The finders, the loose product's prompts and the kit picker stay open while another station
// sends the sale on (to the cash, invoiced) or cancels it: what is chosen afterwards adds no line
// to it, changes neither its total nor the stock, and the user is told the sale's status.
TEST_F(BaseVenda, LinhasEscolhidasDepoisQueOutraEstacaoFechouAVendaNaoEntram)
{
    struct Caso {
        const char* nome;
        const char* status;
        int via; // 0 finder list, 1 a kit's registered product, 2 a kit's loose product, 3 a supply from its finder
    } casos[] = {{"finder, sent to the cash", "CAIXA", 0},
                 {"kit product, invoiced", "FATURADA", 1},
                 {"kit loose product, cancelled", "CANCELADA", 2},
                 {"supply, sent to the portfolio", "CARTEIRA", 3}};
    for (const Caso& c : casos) {
        TVenda v(*b.dm);
        ASSERT_TRUE(v.Novo());
        ASSERT_TRUE(v.Salva());
        TItensVenda it(*b.dm, v);
        ASSERT_TRUE(it.IncluiItem(s("1"), 1)) << c.nome;
        const QVariant total = b.Valor(s("SELECT CM_VAL_TOT FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {v.Codigo()});
        // What the other station does while this one's finder or picker is open.
        b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = ? WHERE CM_COD_VND = ?"), {s(c.status), v.Codigo()});
        const double dspAntes = dsp(2), rsvAntes = rsv(2);
        b.msg.ditas.clear();
        bool incluiu = true;
        if (c.via == 0) {
            it.AddItemLista({{2, s("1")}});
            incluiu = b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_VND WHERE CM_COD_VND = ?"), {v.Codigo()}).toInt() > 1;
        } else if (c.via == 1) {
            incluiu = it.IncluiItemKitCad(s("1"), 2, TCentavos::DeCentavos(6000), false);
        } else if (c.via == 2) {
            incluiu = it.IncluiItemKit(s("1"), s("ARRUELA"), TCentavos::DeCentavos(250));
        } else {
            TInsumosVenda ins(*b.dm, v);
            ins.AddInsumoLista({{2, s("1")}});
            incluiu = b.Valor(s("SELECT COUNT(*) FROM TAB_INSUMO_VND WHERE CM_COD_VND = ?"), {v.Codigo()}).toInt() > 0;
        }
        EXPECT_FALSE(incluiu) << c.nome;
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_VND WHERE CM_COD_VND = ?"), {v.Codigo()}).toInt(), 1) << c.nome;
        EXPECT_EQ(b.Valor(s("SELECT CM_VAL_TOT FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {v.Codigo()}), total) << c.nome;
        EXPECT_DOUBLE_EQ(dsp(2), dspAntes) << c.nome;
        EXPECT_DOUBLE_EQ(rsv(2), rsvAntes) << c.nome;
        EXPECT_TRUE(ditas().contains(s("Essa VENDA está marcada como: %1, Portanto não poderá ser alterada.").arg(s(c.status))))
            << c.nome << " " << ditas().join(QLatin1Char('|')).toStdString();
    }
}

// The description prompt as the test answers it: the description chosen, accepted at once.
class TDescricaoRespondida : public QDialog {
public:
    TDescricaoRespondida(QWidget* pai, QString d) : QDialog(pai), m_d(std::move(d)) {}

protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        setProperty(Janelas::kPropriedadeEscolha, m_d);
        QTimer::singleShot(0, this, [this] { done(1); });
    }

private:
    QString m_d;
};

TEST_F(BaseVenda, ProdutoAvulso)
{
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    TItensVenda it(*b.dm, v);
    QString descricao;
    Janelas::TRegistro registro(s("TfrmInfoDescProd"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        return new TDescricaoRespondida(pai, descricao);
    });
    struct {
        const char* descr;
        const char* qtd; // null: the prompt cancelled
        double valor;    // < 0: the prompt cancelled
        const char* aviso;
    } casos[] = {{"  ", "1", 10, "A descrição deve ser informada."},
                 {"ARRUELA", nullptr, 10, "A quantidade deve ser informada."},
                 {"ARRUELA", "3", 0, "O valor de um produto avulso deve ser maior que zero."},
                 {"ARRUELA", "3", -1, "O valor de um produto avulso deve ser maior que zero."},
                 {"ARRUELA", "3", 2.5, nullptr}};
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        descricao = s(c.descr);
        b.msg.quantidades = {c.qtd ? s(c.qtd) : QString()};
        b.msg.valores.clear();
        if (c.valor >= 0)
            b.msg.valores << c.valor;
        EXPECT_EQ(it.IncluiAvulso(), c.aviso == nullptr) << c.descr;
        if (c.aviso)
            EXPECT_EQ(b.msg.ditas.last().texto, s(c.aviso));
    }
    EXPECT_EQ(b.Linha(s("SELECT CM_COD_EST, CM_COD_ITE, CM_UNI_ADE, CM_DES_ITE, CM_QTD_ITE, CM_VAL_TOT, CM_TIP FROM TAB_ITE_VND")),
              (QVariantMap{{s("CM_COD_EST"), -1}, {s("CM_COD_ITE"), s("")}, {s("CM_UNI_ADE"), s("UN")}, {s("CM_DES_ITE"), s("ARRUELA")},
                           {s("CM_QTD_ITE"), 3.0}, {s("CM_VAL_TOT"), 7.5}, {s("CM_TIP"), s("RS")}}));
    // A loose line is never merged.
    ASSERT_TRUE(it.IncluiItemKit(s("1"), s("ARRUELA"), TCentavos::DeCentavos(250)));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_VND")).toInt(), 2);
}

TEST_F(BaseVenda, InsumoAvulso)
{
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    TInsumosVenda ins(*b.dm, v);
    QString descricao;
    Janelas::TRegistro registro(s("TfrmInfoDescProd"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        return new TDescricaoRespondida(pai, descricao);
    });
    struct {
        const char* descr;
        const char* qtd; // null: the prompt cancelled
        double valor;    // < 0: the prompt cancelled
        const char* aviso;
    } casos[] = {{"", "1", 10, "A descrição deve ser informada."},
                 {"estopa", nullptr, 10, "A quantidade deve ser informada."},
                 {"estopa", "2", 0, "O valor de um insumo avulso deve ser maior que zero."},
                 {"estopa", "2", -1, "O valor de um insumo avulso deve ser maior que zero."},
                 {"estopa", "2", 1.25, nullptr}};
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        descricao = s(c.descr);
        b.msg.quantidades = {c.qtd ? s(c.qtd) : QString()};
        b.msg.valores.clear();
        if (c.valor >= 0)
            b.msg.valores << c.valor;
        EXPECT_EQ(ins.InsumoAvulso(), c.aviso == nullptr) << c.descr;
        if (c.aviso)
            EXPECT_EQ(b.msg.ditas.last().texto, s(c.aviso));
    }
    ASSERT_EQ(ins.Linhas().size(), 1);
    EXPECT_EQ(ins.Linhas()[0].sDescr, s("ESTOPA"));
    EXPECT_DOUBLE_EQ(ins.Linhas()[0].dQtd, 2);
    EXPECT_EQ(ins.Linhas()[0].total, TCentavos::DeCentavos(250));
}

// The quantity and unit-value entries of the product and supply menus: a line must be selected,
// the entry's right held; then the prompt, the change and its notice.
TEST_F(BaseVenda, AlterarQuantidadeEValorPeloMenu)
{
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    TItensVenda it(*b.dm, v);
    TInsumosVenda ins(*b.dm, v);
    ASSERT_TRUE(it.IncluiItemKit(s("1"), s("ARRUELA"), TCentavos::DeCentavos(250)));
    ASSERT_TRUE(ins.IncluiInsumoAvulso(s("1"), s("ESTOPA"), TCentavos::DeCentavos(150)));
    const int iIte = b.Valor(s("SELECT CM_COD_ITE_VND FROM TAB_ITE_VND")).toInt();
    const int iIns = b.Valor(s("SELECT CM_COD_INSUMO_VND FROM TAB_INSUMO_VND")).toInt();
    const QString qtdIte = s("SELECT CM_QTD_ITE FROM TAB_ITE_VND"), uniIte = s("SELECT CM_VAL_UNI FROM TAB_ITE_VND");
    const QString qtdIns = s("SELECT CM_QTD FROM TAB_INSUMO_VND"), uniIns = s("SELECT CM_VAL_UNIT FROM TAB_INSUMO_VND");
    struct Caso {
        const char* nome;
        std::function<bool(int)> entrada;
        int linha, semLinha, direito;
        const char* nenhum;
        bool bValor; // answered by a value, else by a quantity
        QString le;
        double novo;
        const char* feito;
    } casos[] = {
        {"itens qtd", [&](int i) { return it.AlterarQuantidade(i); }, iIte, 0, 136, "Nenhum produto selecionado.", false, qtdIte, 3,
         "Quantidade alterada com sucesso."},
        {"itens valor", [&](int i) { return it.AlterarValorUnitario(i); }, iIte, 0, 137, "Nenhum produto selecionado.", true, uniIte, 4,
         "Valor alterado com sucesso."},
        {"insumos qtd", [&](int i) { return ins.AlterarQuantidade(i); }, iIns, iIns + 1, 240, "Nenhum insumo selecionado.", false, qtdIns,
         3, "Quantidade alterada com sucesso."},
        {"insumos valor", [&](int i) { return ins.AlterarValorUnitario(i); }, iIns, iIns + 1, 239, "Nenhum produto selecionado.", true,
         uniIns, 4, "Valor alterado com sucesso."},
    };
    for (const Caso& c : casos) {
        b.msg.ditas.clear();
        EXPECT_FALSE(c.entrada(c.semLinha)) << c.nome;
        ASSERT_EQ(b.msg.ditas.size(), 1) << c.nome;
        EXPECT_EQ(b.msg.ditas[0].tipo, TTipoMensagem::Informacao) << c.nome;
        EXPECT_EQ(b.msg.ditas[0].texto, s(c.nenhum)) << c.nome;

        b.msg.ditas.clear();
        b.msg.quantidades = {s("3")};
        b.msg.valores = {4};
        ASSERT_TRUE(c.entrada(c.linha)) << c.nome;
        EXPECT_DOUBLE_EQ(b.Valor(c.le).toDouble(), c.novo) << c.nome;
        EXPECT_TRUE(b.msg.Textos().contains(s(c.feito))) << c.nome;
    }
    // A user without the entry's right is asked for another's identification, and nothing changes.
    usuarioSem({136, 137, 239, 240});
    for (const Caso& c : casos) {
        b.msg.pedidosID.clear();
        b.msg.quantidades = {s("5")};
        b.msg.valores = {6};
        EXPECT_FALSE(c.entrada(c.linha)) << c.nome;
        ASSERT_EQ(b.msg.pedidosID.size(), 1) << c.nome;
        EXPECT_EQ(b.msg.pedidosID[0].iCodTel, c.direito) << c.nome;
        EXPECT_DOUBLE_EQ(b.Valor(c.le).toDouble(), c.novo) << c.nome;
    }
}

// What a fuzzer types: a negative quantity, one that rounds to nothing, one past any counter, a
// text; a unit value of 0 or below. Each is refused with a notice naming the field and its
// limits, through the search box, the grid's cells and the menus' prompts, and nothing is stored.
TEST_F(BaseVenda, QuantidadeEValorForaDosLimitesRecusadosSemGravar)
{
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    TItensVenda it(*b.dm, v);
    TInsumosVenda ins(*b.dm, v);
    ASSERT_TRUE(it.IncluiItem(s("2"), 1));
    ASSERT_TRUE(ins.IncluiInsumoAvulso(s("1"), s("ESTOPA"), TCentavos::DeCentavos(150)));
    const int iIte = b.Valor(s("SELECT CM_COD_ITE_VND FROM TAB_ITE_VND")).toInt();
    const int iIns = b.Valor(s("SELECT CM_COD_INSUMO_VND FROM TAB_INSUMO_VND")).toInt();
    const auto estado = [&] {
        return b.Valor(s("SELECT LIST(CM_QTD_ITE || '/' || CM_VAL_UNI || '/' || CM_VAL_TOT, ';') FROM TAB_ITE_VND")).toString() + s("|")
               + b.Valor(s("SELECT LIST(CM_QTD || '/' || CM_VAL_UNIT, ';') FROM TAB_INSUMO_VND")).toString() + s("|")
               + b.Valor(s("SELECT CM_VAL_TOT FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {v.Codigo()}).toString() + s("|")
               + QString::number(dsp(1));
    };
    const QString antes = estado();
    EXPECT_EQ(antes, s("2.000/25.50/51.00|1.000/1.50|51|8"));
    const QString kQtd = s("Quantidade inválida! A QUANTIDADE deve ser um número entre 0,001 e 99.999,999.");
    const QString kValor = s("Valor unitário inválido! O VALOR UNITÁRIO deve ser maior que zero (no mínimo 0,01).");
    for (const char* q : {"-3", "0,0001", "0", "99999999999999", "100000", "abc"}) {
        SCOPED_TRACE(q);
        b.msg.ditas.clear();
        it.Pesquisa(s(q) + s("*ABC123"));
        EXPECT_EQ(it.sCampoFoco, s("EdtPesq"));
        EXPECT_FALSE(it.AlteraQuantidade(iIte, s(q)));
        EXPECT_FALSE(ins.AlteraQuantidade(iIns, s(q)));
        EXPECT_EQ(b.msg.Textos(), (QStringList{kQtd, kQtd, kQtd})); // no stock question first
        EXPECT_EQ(estado(), antes);
    }
    // The quantity prompt of the menu takes what its own check lets by: the rule refuses it.
    for (const char* q : {"0,0001", "99999999999999"}) {
        SCOPED_TRACE(q);
        b.msg.ditas.clear();
        b.msg.quantidades = {s(q)};
        EXPECT_FALSE(it.AlterarQuantidade(iIte));
        EXPECT_EQ(b.msg.Textos().filter(kQtd).size(), 1);
        EXPECT_EQ(estado(), antes);
    }
    // The largest quantity is taken, and a quantity is kept at three decimals.
    b.msg.respostas = {true};
    EXPECT_TRUE(it.AlteraQuantidade(iIte, s("99.999,99")));
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_QTD_ITE FROM TAB_ITE_VND")).toDouble(), 99999.99);
    EXPECT_TRUE(ins.AlteraQuantidade(iIns, s("0,0144")));
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_QTD FROM TAB_INSUMO_VND")).toDouble(), 0.014);
    b.msg.respostas = {true};
    ASSERT_TRUE(it.AlteraQuantidade(iIte, s("2")));
    ASSERT_TRUE(ins.AlteraQuantidade(iIns, s("1")));

    for (const double d : {0.0, -5.0, 0.004}) {
        SCOPED_TRACE(d);
        b.msg.ditas.clear();
        EXPECT_FALSE(it.AlteraValor(iIte, TCentavos::DeReais(d)));
        EXPECT_FALSE(ins.AlteraValor(iIns, TCentavos::DeReais(d)));
        EXPECT_EQ(b.msg.Textos(), (QStringList{kValor, kValor}));
        EXPECT_EQ(estado(), antes);
    }
    // The menus' price prompt takes 0 (it refuses a negative value itself): the rule says so.
    b.msg.ditas.clear();
    b.msg.valores = {0};
    EXPECT_FALSE(it.AlterarValorUnitario(iIte));
    EXPECT_TRUE(b.msg.Textos().contains(kValor));
    b.msg.ditas.clear();
    b.msg.valores = {0};
    EXPECT_FALSE(ins.AlterarValorUnitario(iIns));
    EXPECT_TRUE(b.msg.Textos().contains(kValor));
    // Esc on the prompt is no value: nothing said.
    b.msg.ditas.clear();
    EXPECT_FALSE(it.AlterarValorUnitario(iIte));
    EXPECT_FALSE(b.msg.Textos().contains(kValor));
    EXPECT_EQ(estado(), antes);
}

TEST_F(BaseVenda, ValoresLiquidosRepartemODesconto)
{
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    TItensVenda it(*b.dm, v);
    ASSERT_TRUE(it.IncluiItem(s("1"), 2));
    ASSERT_TRUE(it.IncluiItem(s("1"), 3));
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_VAL_DES = 10 WHERE CM_COD_VND = ?"), {v.Codigo()});
    it.RecalcLiqPc();
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_VAL_LIQ, ';') FROM (SELECT CM_VAL_LIQ FROM TAB_ITE_VND ORDER BY CM_COD_ITE_VND)")).toString(),
              s("54.00;36.00"));
}

TEST_F(BaseVenda, EstoqueInsuficiente)
{
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    TItensVenda it(*b.dm, v);
    // Blocking off: asked, and No stops.
    EXPECT_FALSE(it.IncluiItem(s("11"), 1));
    EXPECT_EQ(b.msg.ditas.last().tipo, TTipoMensagem::Pergunta);
    // Blocking on: refused with the notice.
    config("CM_VND_BAL_PROD_DISP", "S");
    b.msg.ditas.clear();
    EXPECT_FALSE(it.IncluiItem(s("11"), 1));
    EXPECT_EQ(ditas(), QStringList{s("A quantidade disponível em estoque do produto:\rFILTRO DE OLEO não é suficiente.")});
    // A quantity raised past the stock goes back to the previous one, or to 0 when that is gone.
    ASSERT_TRUE(it.IncluiItem(s("4"), 1));
    const int linha = b.Valor(s("SELECT CM_COD_ITE_VND FROM TAB_ITE_VND")).toInt();
    EXPECT_FALSE(it.AlteraQuantidade(linha, s("12")));
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_ITE FROM TAB_ITE_VND")).toDouble(), 4);
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_QTD_EST = 2, CM_QTD_DSP = 2 - CM_QTD_RSV WHERE CM_COD_EST = 1"));
    EXPECT_FALSE(it.AlteraQuantidade(linha, s("5")));
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_ITE FROM TAB_ITE_VND")).toDouble(), 0);
    EXPECT_TRUE(ditas().last().contains(s("A quantidade será zerada")));
    // A negative quantity or a text is no quantity: the line keeps its own.
    EXPECT_FALSE(it.AlteraQuantidade(linha, s("-3")));
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_ITE FROM TAB_ITE_VND")).toDouble(), 0);
    EXPECT_FALSE(it.AlteraQuantidade(linha, s("abc")));
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_ITE FROM TAB_ITE_VND")).toDouble(), 0);
}

TEST_F(BaseVenda, DuasEstacoesNuncaVendemAUltimaUnidadeDuasVezes)
{
    config("CM_VND_BAL_PROD_DISP", "S");
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_QTD_EST = 1, CM_QTD_DSP = 1 WHERE CM_COD_EST = 1"));
    std::atomic<int> incluidas{0};
    const auto erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int) {
        TVenda v(dm);
        if (!v.Novo())
            throw std::runtime_error("sem venda");
        TItensVenda it(dm, v);
        if (it.IncluiItem(s("1"), 1))
            ++incluidas;
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_EQ(incluidas.load(), 1);
    EXPECT_EQ(dsp(1), 0);
    EXPECT_EQ(rsv(1), 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_VND")).toInt(), 1);
}

TEST_F(BaseVenda, TrocaDeTabelaReescreveOsValoresEAvisaOsAvulsos)
{
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    TItensVenda it(*b.dm, v);
    ASSERT_TRUE(it.IncluiItem(s("2"), 1));
    ASSERT_TRUE(it.IncluiItemKit(s("1"), s("AVULSO"), TCentavos::DeCentavos(500)));
    b.msg.respostas = {true};
    b.msg.ditas.clear();
    ASSERT_TRUE(it.AlternaTabela());
    EXPECT_EQ(b.Valor(s("SELECT CM_TIP_VRJ FROM TAB_VND_BAL")).toString(), s("S"));
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_TOT FROM TAB_ITE_VND WHERE CM_COD_EST = 1")).toDouble(), 40);
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_UNI FROM TAB_ITE_VND WHERE CM_COD_EST = -1")).toDouble(), 5);
    EXPECT_EQ(b.msg.ditas.last().texto, s("O produto:\r\rAVULSO\rNão foi localizado no cadastro. Portanto seu valor não foi atualizado."));
    // A line with an open stock-room request refuses the switch whole.
    const int linha = b.Valor(s("SELECT CM_COD_ITE_VND FROM TAB_ITE_VND WHERE CM_COD_EST = 1")).toInt();
    b.Sql(s("INSERT INTO TAB_SOLI_ESTOQUE (CM_COD_SOLI_ESTOQUE, CM_COD_OS, CM_COD_VND, CM_COD_PK, CM_TIPO, CM_TIP_ORIG) "
            "VALUES (1, -1, ?, ?, 'SOLICITADO', 'VENDA')"),
          {v.Codigo(), linha});
    b.msg.respostas = {true};
    EXPECT_FALSE(it.AlternaTabela());
    EXPECT_EQ(b.Valor(s("SELECT CM_TIP_VRJ FROM TAB_VND_BAL")).toString(), s("S"));
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_TOT FROM TAB_ITE_VND WHERE CM_COD_EST = 1")).toDouble(), 40);
}

TEST_F(BaseVenda, SemDireitosNadaMuda)
{
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    TItensVenda it(*b.dm, v);
    ASSERT_TRUE(it.IncluiItem(s("2"), 1));
    const int linha = b.Valor(s("SELECT CM_COD_ITE_VND FROM TAB_ITE_VND")).toInt();
    usuarioSem({191, 135, 215});
    it.LeDireitos();
    // Lowering a value, removing a line and switching the table each need their right; nobody
    // authorises in "Identifique-se".
    EXPECT_FALSE(it.AlteraValor(linha, TCentavos::DeCentavos(1000)));
    EXPECT_TRUE(ditas().contains(s("Sem autorização para diminuir o valor do produto.")));
    EXPECT_TRUE(it.AlteraValor(linha, TCentavos::DeCentavos(3000))); // raising needs none
    b.msg.respostas = {true};
    EXPECT_FALSE(it.Remove(linha));
    EXPECT_FALSE(it.AlternaTabela());
    EXPECT_TRUE(ditas().contains(s("Sem autorização para alterar TABLE DE PREÇO DOS PRODUTOS.")));
    EXPECT_EQ(b.Linha(s("SELECT CM_VAL_UNI, CM_VAL_TOT FROM TAB_ITE_VND")), (QVariantMap{{s("CM_VAL_UNI"), 30.0}, {s("CM_VAL_TOT"), 60.0}}));
    EXPECT_EQ(b.Valor(s("SELECT CM_TIP_VRJ FROM TAB_VND_BAL")).toString(), s("N"));
}

TEST_F(BaseVenda, EdicaoDeVendaFechadaPorOutraEstacaoNaoSeGrava)
{
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    ASSERT_TRUE(v.Salva());
    ASSERT_TRUE(v.DefineCampo(s("CM_OBS_VND"), s("TROCAR A PECA")));
    // Another station sends it to the cash meanwhile.
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_VND = ?"), {v.Codigo()});
    EXPECT_FALSE(v.Salva());
    EXPECT_EQ(ditas().last(), s("Essa VENDA está marcada como: CAIXA, Portanto não poderá ser alterada."));
    EXPECT_TRUE(b.Valor(s("SELECT CM_OBS_VND FROM TAB_VND_BAL")).isNull());
    EXPECT_FALSE(v.Editando());
}

TEST_F(BaseVenda, ObservacaoPerdeTabulacoesAoSalvar)
{
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    ASSERT_TRUE(v.DefineCampo(s("CM_OBS_VND"), s("ENTREGAR\tAPOS AS 14H")));
    ASSERT_TRUE(v.Salva());
    EXPECT_EQ(b.Valor(s("SELECT CM_OBS_VND FROM TAB_VND_BAL")).toString(), s("ENTREGARAPOS AS 14H"));
    // A remark longer than its field is refused, naming it, and nothing is stored.
    b.msg.ditas.clear();
    EXPECT_FALSE(v.DefineCampo(s("CM_OBS_VND"), QString(300, QLatin1Char('X'))));
    EXPECT_EQ(b.msg.ditas.size(), 1);
}

TEST_F(BaseVenda, BotoesPeloStatus)
{
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Novo());
    ASSERT_TRUE(v.Salva());
    struct {
        const char* status;
        const char* botoes; // Receber, Cancelar Venda, Reabrir, Corrigir, Concluir correção, Visualizar Fatura
    } casos[] = {{"EM ABERTO", "RC...."}, {"CAIXA", "...C.."}, {"CARTEIRA", "..RC.."},
                 {"CANCELADA", "..R..."}, {"CORRIGINDO", "....C."}, {"QUITADA", "...C.V"}};
    for (const auto& c : casos) {
        b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = ? WHERE CM_COD_VND = ?"), {s(c.status), v.Codigo()});
        ASSERT_TRUE(v.Rele());
        v.LeLimites();
        const TVenda::TBotoesStatus st = v.BotoesStatus();
        const QString r = QString(st.bReceber ? QLatin1Char('R') : QLatin1Char('.')) + (st.bCancelarVenda ? QLatin1Char('C') : QLatin1Char('.'))
            + (st.bReabrir ? QLatin1Char('R') : QLatin1Char('.')) + (st.bCorrigir ? QLatin1Char('C') : QLatin1Char('.'))
            + (st.bConcluirCorrecao ? QLatin1Char('C') : QLatin1Char('.')) + (st.bVisualizarFatura ? QLatin1Char('V') : QLatin1Char('.'));
        EXPECT_EQ(r, s(c.botoes)) << c.status;
        EXPECT_EQ(st.sImagem, s(c.status));
        EXPECT_EQ(v.bCorrigindo, QByteArray(c.status) == "CORRIGINDO");
    }
}

} // namespace
