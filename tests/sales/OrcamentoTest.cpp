// The sales quote and its conversion into a sale, without the window: the conversion by cash mode
// and button setting (status, mark or audit line, follow-up), the refusals before anything is
// written, two stations on one quote, a sale number that cannot be drawn; a new quote's kind,
// validity and numbering, its lines holding no stock; the change guard and the validity change;
// cancelling and reopening; the repair job that marks old converted quotes.
#include "BaseRecebimentoVenda.h"
#include "database/Manut.h"
#include "sales/DescontoVenda.h"
#include "sales/ItensVenda.h"
#include "sales/Orcamento.h"
#include "sales/OrcamentoConversao.h"
#include "sales/SituacoesVenda.h"
#include "context/DMPrincipal.h"

#include <QDate>
#include <QSet>

#include <atomic>

using namespace BaseRecebimentoVenda;

namespace {

// Besides the sale of the base (key 5, number 41, 2 of product 1 reserved): quote 8, number 12,
// customer 7, seller 3, valid for three more days, dated 02/01/2020, with 2 of product 1 ("OC").
class OrcamentoTeste : public TBaseVenda {
protected:
    TJanelasVenda janelas{"TFrmNovoVenda", "TFrmCaixa", "TFrmCliBloq"};

    void SetUp() override
    {
        TBaseVenda::SetUp();
        iCodVnd = 8;
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_COD_FUN, "
                "CM_VAL_TOT, CM_VAL_DES, CM_VAL_ENTREGA, CM_VAL_SINAL, CM_DAT_VND, CM_DAT_VALID) VALUES (8, 12, 'ORÇAMENTO', "
                "'EM ABERTO', 7, 'JOSE DA SILVA', 3, 110, 0, 0, 0, '2020-01-02 10:00:00', CURRENT_DATE + 3)"));
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_NUM_ITE, CM_COD_EST, CM_DES_ITE, CM_QTD_ITE, "
                "CM_VAL_UNI, CM_VAL_TOT, CM_TIP) VALUES (2, 8, '001', 1, 'OLEO', 2, 55, 110, 'OC')"));
        // New rows' keys past the ones laid out here.
        b.Valor(s("SELECT GEN_ID(GEN_COD_VND, 100) FROM RDB$DATABASE"));
    }
    QVariantMap Linha() { return b.Linha(s("SELECT CM_TIPO, CM_STA_TUS, CM_NUM_ORC, CM_DAT_VND FROM TAB_VND_BAL WHERE CM_COD_VND = 8")); }
    QString Tipo() { return Linha().value(s("CM_TIPO")).toString().trimmed(); }
    int Marcas() { return b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_EFT_VND WHERE CM_COD_VND = 8")).toInt(); }
    QString TipoItem() { return b.Valor(s("SELECT CM_TIP FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 2")).toString().trimmed(); }
    int Efetivou()
    {
        QSqlQuery q(b.dm->DBLOG());
        q.prepare(s("SELECT COUNT(*) FROM TAB_LOG WHERE CM_TIPO = 'GERAL' AND CM_DESCRICAO LIKE 'EFETIVOU%CONVERTIDO NA VENDA%COD_VND:8'"));
        EXPECT_TRUE(q.exec());
        return q.next() ? q.value(0).toInt() : -1;
    }
    void Config(const char* coluna, const QVariant& valor)
    {
        b.Sql(s("UPDATE TAB_CON_FIG SET %1 = ?").arg(QString::fromLatin1(coluna)), {valor});
    }
};

struct CasoConversaoOrcamento {
        const char* modo;
        const char* botao;
        QList<bool> respostas; // the way's question, "data de hoje", then "Abrir janela de VENDA?"
        const char* status;    // "" : nothing converted
        int marcas, efetivou;
        const char* janela;  // the window opened afterwards
        const char* aviso;   // the notice that begins so
        const char* linha;   // the line's kind afterwards
};
void PrintTo(const CasoConversaoOrcamento& c, std::ostream* os) { *os << c.modo << " " << c.botao; }
const CasoConversaoOrcamento kCasosConversaoOrcamento[] = {
        {"AUTOMATICO", "CAIXA", {true, true, true}, "EM ABERTO", 0, 1, "TFrmNovoVenda", "ORÇAMENTO convertido com sucesso.\rNº da Venda: ", "RS"},
        {"SEMCAIXA", "", {true, false, false}, "EM ABERTO", 0, 1, "", "ORÇAMENTO convertido com sucesso.\rNº da Venda: ", "RS"},
        {"SELECIONAR", "", {true, false, false}, "EM ABERTO", 0, 1, "", "ORÇAMENTO convertido com sucesso.", "RS"},
        {"QUESTIONAR", "VENDA", {true, false, true}, "EM ABERTO", 1, 0, "TFrmNovoVenda", "ORÇAMENTO convertido com sucesso.", "RS"},
        {"QUESTIONAR", "CAIXA", {true, false}, "CAIXA", 1, 0, "", "ORÇAMENTO convertido e enviado com sucesso ao caixa.\rNº da Venda: ", "VD"},
        {"QUESTIONAR", "ABRE", {true, false}, "CAIXA", 1, 0, "TFrmCaixa", "ORÇAMENTO convertido e enviado com sucesso ao caixa.", "VD"},
        {"QUESTIONAR", "FATURAR", {true, false}, "CAIXA", 1, 0, "TFrmCaixa", "", "VD"},
        {"QUESTIONAR", "OUTRO", {true, true}, "", 0, 0, "", "", "OC"},
        {"AUTOMATICO", "", {false}, "", 0, 0, "", "", "OC"}, // No to the question
};

class ConversaoOrcamentoTeste : public OrcamentoTeste, public ::testing::WithParamInterface<CasoConversaoOrcamento> {};

// "Converter..." by the cash mode and, in the manual cash, CM_BTN_ORC_VND: only the manual cash's
// ways leave the mark, only the direct one writes "EFETIVOU"; each with its follow-up.
TEST_P(ConversaoOrcamentoTeste, PorModoEBotao)
{
    {
        const CasoConversaoOrcamento& c = GetParam();
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_ENV_CAIXA = ?, CM_BTN_ORC_VND = ?"), {s(c.modo), s(c.botao)});
        const int proximo = b.Valor(s("SELECT GEN_ID(GEN_NUM_VND, 0) FROM RDB$DATABASE")).toInt();
        janelas.abertas.clear();
        janelas.props.clear();
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        TConversaoOrcamento conv(*b.dm, Janela());
        const auto r = conv.Converter();
        const QVariantMap l = Linha();
        if (!*c.status) {
            EXPECT_EQ(r, TConversaoOrcamento::TResultado::Nada);
            EXPECT_EQ(Tipo(), s("ORÇAMENTO"));
            EXPECT_EQ(l.value(s("CM_NUM_ORC")).toInt(), 12);
        } else {
            EXPECT_EQ(r, TConversaoOrcamento::TResultado::Convertido);
            EXPECT_EQ(Tipo(), s("VENDA"));
            EXPECT_EQ(Status(8), s(c.status));
            // The next of the sale series, unrelated to the quote's number.
            EXPECT_GT(conv.iNumVenda, proximo);
            EXPECT_EQ(l.value(s("CM_NUM_ORC")).toInt(), conv.iNumVenda);
        }
        EXPECT_EQ(Marcas(), c.marcas);
        EXPECT_EQ(Efetivou(), c.efetivou);
        EXPECT_EQ(TipoItem(), s(c.linha));
        EXPECT_EQ(janelas.abertas, *c.janela ? QStringList{s(c.janela)} : QStringList());
        if (QString::fromLatin1(c.janela) == s("TFrmNovoVenda"))
            EXPECT_EQ(janelas.props.value(s("iCodVnd")).toInt(), 8);
        if (QString::fromLatin1(c.botao) == s("FATURAR")) {
            EXPECT_EQ(janelas.props.value(s("iCodvnd")).toInt(), 8);
            EXPECT_TRUE(janelas.props.value(s("bFaturar")).toBool());
        }
        if (*c.aviso) {
            bool achou = false;
            for (const QString& t : b.msg.Textos())
                achou = achou || t.startsWith(s(c.aviso));
            EXPECT_TRUE(achou) << b.msg.Textos().join(s(" / ")).toStdString();
        }
        // "Não" to the date keeps the quote's date; "Sim" takes the server's.
        if (*c.status && c.respostas.size() > 1)
            EXPECT_EQ(l.value(s("CM_DAT_VND")).toDateTime().date() == QDate(2020, 1, 2), !c.respostas.at(1));
    }
}

INSTANTIATE_TEST_SUITE_P(Modos, ConversaoOrcamentoTeste, ::testing::ValuesIn(kCasosConversaoOrcamento));

// The menu of the manual cash: "Em venda e enviar para carteira" hands the cash screen the sale and
// its customer; it refuses the counter customer after the seller test.
TEST_F(OrcamentoTeste, MenuEnviarParaCarteira)
{
    Modo("QUESTIONAR");
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_BTN_ORC_VND = 'QUESTIONAR', CM_SEL_FUN_VND_BAL = 'S'"));
    TConversaoOrcamento conv(*b.dm, Janela());
    ASSERT_EQ(conv.Converter(), TConversaoOrcamento::TResultado::Menu);
    EXPECT_EQ(Tipo(), s("ORÇAMENTO"));

    b.Sql(s("UPDATE TAB_VND_BAL SET CM_COD_CLI = 1, CM_COD_FUN = NULL WHERE CM_COD_VND = 8"));
    EXPECT_FALSE(conv.EmVendaEEnviarParaCarteira());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Necessário selecionar o VENDEDOR.")});
    EXPECT_EQ(iFocaVendedor, 1);
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_COD_FUN = 3 WHERE CM_COD_VND = 8"));
    b.msg.ditas.clear();
    EXPECT_FALSE(conv.EmVendaEEnviarParaCarteira());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Não é possível enviar para CARTEIRA um ORÇAMENTO para o cliente: BALCÃO. Defina um cliente "
                                            "cadastrado antes de utilizar essa função.")});
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_COD_CLI = 7 WHERE CM_COD_VND = 8"));
    b.msg.respostas = {true, false};
    ASSERT_TRUE(conv.EmVendaEEnviarParaCarteira()) << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_EQ(Status(8), s("CAIXA"));
    EXPECT_EQ(Marcas(), 1);
    EXPECT_EQ(janelas.sAberta, s("TFrmCaixa"));
    EXPECT_EQ(janelas.props.value(s("iCodvnd")).toInt(), 8);
    EXPECT_EQ(janelas.props.value(s("iCodCliCart")).toInt(), 7);
    EXPECT_TRUE(janelas.props.value(s("bParaCarteira")).toBool());
}

struct CasoRecusaOrcamento {
    const char* preparo; // statements, ";"-separated
    const char* aviso;
};
void PrintTo(const CasoRecusaOrcamento& c, std::ostream* os) { *os << c.preparo; }
const CasoRecusaOrcamento kCasosRecusaOrcamento[] = {
        {"UPDATE TAB_CON_FIG SET CM_BLOQ_VND_BAL = 'S';UPDATE TAB_VND_BAL SET CM_COD_CLI = 1, CM_DAT_VALID = CURRENT_DATE - 1 WHERE CM_COD_VND = 8",
         "Necessário DEFINIR UM CLIENTE, antes de continuar."},
        {"UPDATE TAB_VND_BAL SET CM_DAT_VALID = CURRENT_DATE - 1 WHERE CM_COD_VND = 8",
         "Esse ORÇAMENTO está com a validade expirada, portanto, não poderá ser alterado.\rPara alterar esse ORÇAMENTO, altere sua data "
         "de validade."},
        {"UPDATE TAB_VND_BAL SET CM_STA_TUS = 'CANCELADA' WHERE CM_COD_VND = 8",
         "Esse ORÇAMENTO está marcado como: CANCELADA, Portanto não poderá ser alterado."},
        {"UPDATE TAB_VND_BAL SET CM_TIPO = 'VENDA', CM_NUM_ORC = 77 WHERE CM_COD_VND = 8",
         "Esse ORÇAMENTO já foi EFETIVADO, gerando a VENDA de número:77, Portanto não pode ser alterado nessa janela."},
        // 9 asked, 8 available (2 of the 10 held by the sale).
        {"UPDATE TAB_CON_FIG SET CM_VND_BAL_PROD_DISP = 'S';UPDATE TAB_ITE_VND SET CM_QTD_ITE = 9 WHERE CM_COD_ITE_VND = 2",
         "A quantidade disponível em estoque do produto:\rOLEO não é suficiente.\rAltere a quantidade ou remova o item antes de converter "
         "o orçamento.\rQuantidade disponível: 8"},
        {"UPDATE TAB_CON_FIG SET CM_VND_BAL_PROD_DISP = 'S';UPDATE TAB_ITE_VND SET CM_COD_EST = 99 WHERE CM_COD_ITE_VND = 2",
         "A quantidade disponível em estoque do produto:\rOLEO não é suficiente.\rAltere a quantidade ou remova o item antes de converter "
         "o orçamento.\rQuantidade disponível: 0"},
        {"UPDATE TAB_CON_FIG SET CM_ENV_CAIXA = 'QUESTIONAR', CM_BTN_ORC_VND = 'CAIXA', CM_SEL_FUN_VND_BAL = 'S';"
         "UPDATE TAB_VND_BAL SET CM_COD_FUN = -1 WHERE CM_COD_VND = 8",
         "Necessário selecionar o VENDEDOR."},
};

class RecusaOrcamentoTeste : public OrcamentoTeste, public ::testing::WithParamInterface<CasoRecusaOrcamento> {};

// What stops "Converter..." before anything is written, each with its notice, in the order the
// checks run (a counter-customer quote that is also expired is refused for its customer).
TEST_P(RecusaOrcamentoTeste, AntesDeConverter)
{
    {
        const CasoRecusaOrcamento& c = GetParam();
        Modo("AUTOMATICO");
        for (const QString& sql : s(c.preparo).split(QLatin1Char(';')))
            b.Sql(sql);
        b.msg.respostas = {true, true};
        TConversaoOrcamento conv(*b.dm, Janela());
        EXPECT_EQ(conv.Converter(), TConversaoOrcamento::TResultado::Nada);
        EXPECT_EQ(b.msg.Textos().value(0), s(c.aviso));
        EXPECT_EQ(Marcas(), 0);
        EXPECT_EQ(b.Valor(s("SELECT CM_NUM_ORC FROM TAB_VND_BAL WHERE CM_COD_VND = 8")).toInt(),
                  QString::fromLatin1(c.preparo).contains(s("77")) ? 77 : 12);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, RecusaOrcamentoTeste, ::testing::ValuesIn(kCasosRecusaOrcamento));

// The stock test's edges: a quantity equal to the available one passes, and a loose line never
// blocks. The lines then hold their stock as the sale's.
TEST_F(OrcamentoTeste, EstoqueIgualEAvulsoPassam)
{
    Modo("AUTOMATICO");
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_VND_BAL_PROD_DISP = 'S'"));
    b.Sql(s("UPDATE TAB_ITE_VND SET CM_QTD_ITE = 8 WHERE CM_COD_ITE_VND = 2"));
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_NUM_ITE, CM_COD_EST, CM_DES_ITE, CM_QTD_ITE, CM_VAL_UNI, "
            "CM_VAL_TOT, CM_TIP) VALUES (3, 8, '002', -1, 'PARAFUSO', 500, 1, 500, 'OC')"));
    b.msg.respostas = {true, false, false};
    TConversaoOrcamento conv(*b.dm, Janela());
    ASSERT_EQ(conv.Converter(), TConversaoOrcamento::TResultado::Convertido) << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 1")).toDouble(), 0.0);
    // The total is the lines' again: 110 + 500.
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_TOT FROM TAB_VND_BAL WHERE CM_COD_VND = 8")).toDouble(), 610.0);
}

// Four stations converting one quote at once: one sale, one number, one mark; the others write
// nothing.
TEST_F(OrcamentoTeste, QuatroEstacoesUmaConversao)
{
    std::atomic<int> convertidas{0};
    const std::vector<std::string> erros = EstacoesJuntas(4, [&](TDMPrincipal& dm, int) {
        TVendaNaJanela j;
        j.Codigo = [] { return 8; };
        if (TConversaoOrcamento(dm, j).Efetiva(s("CAIXA"), true, false, false))
            ++convertidas;
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_EQ(convertidas.load(), 1);
    EXPECT_EQ(Tipo(), s("VENDA"));
    EXPECT_EQ(Marcas(), 1);
    EXPECT_EQ(TipoItem(), s("VD"));
    // Taken out once: 10 on hand, 2 of them the other sale's reservation.
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 1")).toDouble(), 8.0);
}

// A sale number that cannot be drawn is refused with the save's notice; the quote stays.
TEST_F(OrcamentoTeste, NumeroDeVendaFalho)
{
    b.Sql(s("DROP SEQUENCE GEN_NUM_VND"));
    TConversaoOrcamento conv(*b.dm, Janela());
    EXPECT_FALSE(conv.Efetiva(s("EM ABERTO"), true, false, false));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Não foi possível gerar o número da venda. Tente novamente")});
    EXPECT_EQ(Tipo(), s("ORÇAMENTO"));
    EXPECT_EQ(Marcas(), 0);
}

// A new quote: its kind, no situation, the validity by the setting; saving numbers it from the
// quote series with "FEZ ORÇAMENTO"; its lines hold no stock, and short stock is only asked
// about, whatever CM_VND_BAL_PROD_DISP says.
TEST_F(OrcamentoTeste, NovoSalvarELinhas)
{
    struct Caso {
        QVariant dias;
        int validade;
    };
    for (const Caso& c : {Caso{7, 7}, Caso{0, 0}, Caso{QVariant(), 0}, Caso{-3, 1}}) {
        SCOPED_TRACE(c.dias.toString().toStdString());
        Config("CM_VALID_ORC", c.dias);
        TOrcamento o(*b.dm);
        ASSERT_TRUE(o.Novo()) << b.msg.Textos().join(s(" / ")).toStdString();
        EXPECT_EQ(o.Texto(s("CM_TIPO")).trimmed(), s("ORÇAMENTO"));
        EXPECT_TRUE(o.Valor(s("CM_COD_SITUACAO")).isNull());
        EXPECT_EQ(o.Valor(s("CM_DAT_VALID")).toDate(), b.dm->DataServidor().addDays(c.validade));
        EXPECT_TRUE(o.EmAndamento());
        b.msg.respostas = {true};
        EXPECT_EQ(o.Cancela(true), TVenda::TCancela::Fechar); // asked even with no line
        EXPECT_EQ(b.msg.Textos().value(0).left(48), s("Ao cancelar um ORÇAMENTO que não foi salvo. Todo"));
        b.msg.ditas.clear();
    }
    Config("CM_VALID_ORC", 7);
    Config("CM_VND_BAL_PROD_DISP", s("S"));
    TOrcamento o(*b.dm);
    ASSERT_TRUE(o.Novo());
    const int iCod = o.Codigo();
    TItensVenda itens(*b.dm, o);
    b.msg.respostas = {true};
    ASSERT_TRUE(itens.IncluiItem(s("9"), 1)); // 8 available: asked, not refused
    EXPECT_TRUE(b.msg.Textos().value(0).endsWith(s("Deseja continuar?")));
    EXPECT_EQ(b.Valor(s("SELECT CM_TIP FROM TAB_ITE_VND WHERE CM_COD_VND = ?"), {iCod}).toString(), s("OC"));
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 1")).toDouble(), 8.0);
    EXPECT_FALSE(itens.IncluiItem(s("9"), 1)); // No to the question
    const int antes = b.Valor(s("SELECT GEN_ID(GEN_NUM_ORC, 0) FROM RDB$DATABASE")).toInt();
    ASSERT_TRUE(o.Salva());
    EXPECT_GT(o.Numero(), antes);
    EXPECT_EQ(b.Valor(s("SELECT CM_TIP FROM TAB_ITE_VND WHERE CM_COD_VND = ?"), {iCod}).toString(), s("OC"));
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 1")).toDouble(), 8.0);
    EXPECT_TRUE(Logs("GERAL").contains(s("FEZ ORÇAMENTO Numero:%1 COD_VND: %2 CodCli:1").arg(o.Numero()).arg(iCod)))
        << Logs("GERAL").join(s(" / ")).toStdString();
    // The navigation is the quotes', by number.
    o.LeLimites();
    EXPECT_EQ(QSet<int>({o.iMinCod, o.iMaxCod}), QSet<int>({8, iCod}));
}

// Quote 8 converted at another station while this one had the discount prompt or the product
// finder open: neither the discount nor a line reaches the sale it became.
TEST_F(OrcamentoTeste, ConvertidoEmOutraEstacaoNaoRecebeDescontoNemLinha)
{
    TOrcamento o(*b.dm);
    ASSERT_TRUE(o.Abre(8));
    TItensVenda itens(*b.dm, o);
    const auto converte = [this] { b.Sql(s("UPDATE TAB_VND_BAL SET CM_TIPO = 'VENDA', CM_NUM_ORC = 77 WHERE CM_COD_VND = 8")); };
    TDescontoVenda d(*b.dm, o, itens);
    d.AbreJanela = [&](const QString&, const Janelas::Propriedades&) {
        converte();
        b.dm->dValorInformado = 10;
    };
    EXPECT_FALSE(d.Define());
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_TIPO = 'ORÇAMENTO', CM_NUM_ORC = 12 WHERE CM_COD_VND = 8"));
    ASSERT_TRUE(o.Abre(8));
    itens.AbreLocalizador = [&](const QString&) {
        converte();
        return QList<TProdutoEscolhido>{{1, s("1")}};
    };
    itens.AddItemLista(itens.AbreLocalizador(QString()));
    EXPECT_EQ(b.Linha(s("SELECT CM_VAL_DES, CM_VAL_TOT FROM TAB_VND_BAL WHERE CM_COD_VND = 8")),
              (QVariantMap{{s("CM_VAL_DES"), 0.0}, {s("CM_VAL_TOT"), 110.0}}));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_VND WHERE CM_COD_VND = 8")).toInt(), 1);
    EXPECT_EQ(b.msg.Textos().filter(s("Esse ORÇAMENTO já foi EFETIVADO, gerando a VENDA de número:77")).size(), 2)
        << b.msg.Textos().join(s(" / ")).toStdString();
}

// The guard's expiry: the validity change (right 141) is the way past it, and any date is taken.
TEST_F(OrcamentoTeste, ValidadeExpiradaEAlteracao)
{
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_DAT_VALID = CURRENT_DATE - 1 WHERE CM_COD_VND = 8"));
    TOrcamento o(*b.dm);
    ASSERT_TRUE(o.Abre(8));
    EXPECT_FALSE(o.DefineCampo(s("CM_OBS_VND"), s("X")));
    EXPECT_TRUE(b.msg.Textos().value(0).startsWith(s("Esse ORÇAMENTO está com a validade expirada")));

    b.msg.ditas.clear();
    b.msg.datas = {QDateTime(b.dm->DataServidor().addDays(5), QTime())};
    ASSERT_TRUE(o.AlteraValidade()) << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_EQ(b.Valor(s("SELECT CM_DAT_VALID FROM TAB_VND_BAL WHERE CM_COD_VND = 8")).toDate(), b.dm->DataServidor().addDays(5));
    EXPECT_TRUE(o.DefineCampo(s("CM_OBS_VND"), s("X")));
    o.DescartaEdicao();

    // A past date: expired at once.
    b.msg.datas = {QDateTime(QDate(2020, 1, 1), QTime())};
    ASSERT_TRUE(o.AlteraValidade());
    b.msg.ditas.clear();
    EXPECT_FALSE(o.PodeAlterarVenda(8));
    EXPECT_EQ(b.msg.ditas.size(), 1);

    // Without right 141 nothing changes.
    SemDireito(TOrcamento::kTelaValidade);
    b.msg.datas = {QDateTime(b.dm->DataServidor().addDays(9), QTime())};
    EXPECT_FALSE(o.AlteraValidade());
    EXPECT_EQ(b.Valor(s("SELECT CM_DAT_VALID FROM TAB_VND_BAL WHERE CM_COD_VND = 8")).toDate(), QDate(2020, 1, 1));
}

// "Cancelar orçamento" and "Reabrir orçamento": each only from its status, with its audit line;
// nothing deleted and no stock touched. A marked quote is never reopened nor posted as a quote.
TEST_F(OrcamentoTeste, CancelarReabrirEMarca)
{
    TOrcamento o(*b.dm);
    ASSERT_TRUE(o.Abre(8));
    EXPECT_FALSE(o.ReabreOrcamento());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Você só pode REABRIR um ORÇAMENTO CANCELADO.")});
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    ASSERT_TRUE(o.CancelaOrcamento());
    EXPECT_EQ(Status(8), s("CANCELADA"));
    EXPECT_EQ(TipoItem(), s("OC"));
    b.msg.ditas.clear();
    EXPECT_FALSE(o.CancelaOrcamento());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Você só pode cancelar um ORÇAMENTO EM ABERTO.")});
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    ASSERT_TRUE(o.ReabreOrcamento());
    EXPECT_EQ(Status(8), s("EM ABERTO"));
    EXPECT_EQ(b.msg.Textos().value(1), s("ORÇAMENTO reaberto com sucesso."));
    EXPECT_EQ(Logs(), (QStringList{s("CANCELOU ORÇAMENTO:12 CodCli:7;"), s("REABRIU ORÇAMENTO:12 CodCli:7;")}));

    // Marked (an old conversion the repair found): refused before any post.
    b.Sql(s("INSERT INTO TAB_CTR_EFT_VND (CM_COD_EFT_VND, CM_COD_VND) VALUES (1, 8)"));
    b.msg.ditas.clear();
    ASSERT_TRUE(o.DefineCampo(s("CM_OBS_VND"), s("X")));
    EXPECT_FALSE(o.Posta());
    EXPECT_EQ(b.msg.Textos().value(0), s("Esse orçamento já foi efetivado e transformado em VENDA."));
    EXPECT_TRUE(b.Valor(s("SELECT CM_OBS_VND FROM TAB_VND_BAL WHERE CM_COD_VND = 8")).isNull());

    // Without right 155 nothing more is said.
    SemDireito(TOrcamento::kTelaCancelar);
    ASSERT_TRUE(o.Abre(8));
    b.msg.ditas.clear();
    EXPECT_FALSE(o.CancelaOrcamento());
    EXPECT_EQ(Status(8), s("EM ABERTO"));
}

// "Atualizar valor dos produtos" takes the catalogue's price of the quote's table again.
TEST_F(OrcamentoTeste, AtualizaValores)
{
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_VAL_VND = 60, CM_VAL_VRJ = 50 WHERE CM_COD_EST = 1"));
    TOrcamento o(*b.dm);
    ASSERT_TRUE(o.Abre(8));
    TItensVenda itens(*b.dm, o);
    b.msg.respostas = {true};
    ASSERT_TRUE(o.AtualizaValores(itens));
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_TOT FROM TAB_VND_BAL WHERE CM_COD_VND = 8")).toDouble(), 120.0);
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_TIP_VRJ = 'S' WHERE CM_COD_VND = 8"));
    ASSERT_TRUE(o.Abre(8));
    b.msg.respostas = {true};
    ASSERT_TRUE(o.AtualizaValores(itens));
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_TOT FROM TAB_VND_BAL WHERE CM_COD_VND = 8")).toDouble(), 100.0);
    b.Sql(s("DELETE FROM TAB_ITE_VND WHERE CM_COD_VND = 8"));
    b.msg.ditas.clear();
    EXPECT_FALSE(o.AtualizaValores(itens));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum produto no ORÇAMENTO.")});
    b.msg.ditas.clear();
    EXPECT_FALSE(itens.Remove(-1));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum produto para ser removido do ORÇAMENTO.")});
}

// The repair job marks every old "EFT" row once; a second run writes nothing.
TEST_F(OrcamentoTeste, ManutencaoMarcaEftUmaVez)
{
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'EFT' WHERE CM_COD_VND IN (5, 8)"));
    const auto chave = [this](const QString& t, const QString& c) { return b.dm->Incrementa(t, c); };
    EXPECT_EQ(TManut(b.dm->DBAUTO()).CtrEftFinVnd(chave), 2);
    EXPECT_EQ(TManut(b.dm->DBAUTO()).CtrEftFinVnd(chave), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_EFT_VND")).toInt(), 2);
    // No key to be had: nothing written.
    b.Sql(s("DELETE FROM TAB_CTR_EFT_VND"));
    EXPECT_THROW(TManut(b.dm->DBAUTO()).CtrEftFinVnd([](const QString&, const QString&) { return -1; }), std::exception);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_EFT_VND")).toInt(), 0);
}

// A quote offers the labels marked for quotes, not those of sales only.
TEST_F(OrcamentoTeste, SituacoesDoOrcamento)
{
    b.Sql(s("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_VND, CM_ORC_VND) VALUES (50, 'SO VENDA', 'S', 'N')"));
    b.Sql(s("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_VND, CM_ORC_VND) VALUES (51, 'SO ORCAMENTO', 'N', 'S')"));
    const auto nomes = [](const QList<QPair<QString, int>>& l) {
        QStringList r;
        for (const auto& p : l)
            r << p.first;
        return r;
    };
    const QStringList orc = nomes(TSituacoesVenda(*b.dm, 8, true).Situacoes());
    const QStringList vnd = nomes(TSituacoesVenda(*b.dm, 5).Situacoes());
    EXPECT_TRUE(orc.contains(s("SO ORCAMENTO")));
    EXPECT_FALSE(orc.contains(s("SO VENDA")));
    EXPECT_TRUE(vnd.contains(s("SO VENDA")));
    EXPECT_FALSE(vnd.contains(s("SO ORCAMENTO")));
}

} // namespace
