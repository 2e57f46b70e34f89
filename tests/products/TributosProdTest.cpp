// The tax rules of a product beside its row: the per-state tables made whole or not at all, the
// FCP range, the CFOP list's rules, the template of new products replaced only once its answers
// passed, the IBPT lookup by NCM prefixes and origin, and the answers of the bulk prompts.
#include "products/CfopProd.h"
#include "products/TributosProd.h"
#include "context/DMPrincipal.h"
#include "ui/Cadastro.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

namespace {

class TributosProd : public ::testing::Test {
protected:
    TTesteBanco b;
    TTributosProd t{*b.dm};

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS, CM_CFOP_ENT_PDR) "
                "VALUES (10, 'FILTRO', 'UN', 'AT', 'S')"));
    }
    int conta(const QString& sql) { return b.Valor(sql).toInt(); }
    int estados() { return conta(s("SELECT COUNT(*) FROM TAB_CAD_UF")); }
};

TEST_F(TributosProd, CriarTabelaDaUmaLinhaPorEstadoComSeusValoresEUmaSoVez)
{
    using T = TTributosProd::TTabelaUF;
    ASSERT_EQ(estados(), 27);
    const struct {
        T tabela;
        const char* valores; // every row's values, as the engine writes them
    } casos[] = {
        {T::Icms, "SELECT DISTINCT '' || CAST(CM_ALQ_ICMS AS NUMERIC(18,2)) FROM TAB_ICMS_PROD WHERE CM_COD_EST = 10"},
        {T::Mva, "SELECT DISTINCT '' || CAST(CM_ALQ_MVA AS NUMERIC(18,2)) FROM TAB_MVA_PROD WHERE CM_COD_EST = 10"},
        {T::Interestadual, "SELECT DISTINCT CAST(CM_ALQ_ICMS_INTER AS NUMERIC(18,2)) || '/' || "
                           "CAST(CM_PERC_PARTILHA_INTER AS NUMERIC(18,2)) FROM TAB_ICMS_INTER_PROD WHERE CM_COD_EST = 10"},
        {T::Fcp, "SELECT DISTINCT '' || CAST(CM_FCP AS NUMERIC(18,2)) FROM TAB_FCP_UF_PROD WHERE CM_COD_EST = 10"},
    };
    const char* esperados[] = {"0.00", "0.00", "12.00/100.00", "0.00"};
    for (int i = 0; i < 4; ++i) {
        const QString tabela = TTributosProd::NomeTabela(casos[i].tabela);
        EXPECT_FALSE(t.TemTabela(casos[i].tabela, 10)) << tabela.toStdString();
        EXPECT_TRUE(t.CriaTabela(casos[i].tabela, 10)) << tabela.toStdString();
        EXPECT_EQ(conta(s("SELECT COUNT(*) FROM %1 WHERE CM_COD_EST = 10").arg(tabela)), 27) << tabela.toStdString();
        EXPECT_EQ(b.Valor(s(casos[i].valores)).toString(), s(esperados[i])) << tabela.toStdString();
        // Pressed again: the table exists and nothing more is written.
        EXPECT_TRUE(t.TemTabela(casos[i].tabela, 10));
        EXPECT_FALSE(t.CriaTabela(casos[i].tabela, 10));
        EXPECT_EQ(conta(s("SELECT COUNT(*) FROM %1 WHERE CM_COD_EST = 10").arg(tabela)), 27) << tabela.toStdString();
    }
    // The states keep their numbers in the ICMS and MVA rows (the grids split by them).
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_ICMS_PROD I JOIN TAB_CAD_UF U ON U.CM_UF = I.CM_UF AND U.CM_COD_UF = I.CM_COD_UF "
                      "WHERE I.CM_COD_EST = 10")),
              27);
    t.ExcluiTabela(T::Icms, 10);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_ICMS_PROD WHERE CM_COD_EST = 10")), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_MVA_PROD WHERE CM_COD_EST = 10")), 27);
}

TEST_F(TributosProd, CriarTabelaQueFalhaNoMeioNaoDeixaNada)
{
    // The engine refuses the last state's row: the states before it must not stay behind.
    b.Sql(s("CREATE EXCEPTION EXC_TESTE_UF 'recusado'"));
    b.Sql(s("CREATE TRIGGER TESTE_ICMS_PROD_BI FOR TAB_ICMS_PROD BEFORE INSERT AS BEGIN "
            "IF (NEW.CM_UF = 'TO') THEN EXCEPTION EXC_TESTE_UF; END"));
    EXPECT_THROW(t.CriaTabela(TTributosProd::TTabelaUF::Icms, 10), TErroBanco);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_ICMS_PROD")), 0);
    EXPECT_FALSE(t.TemTabela(TTributosProd::TTabelaUF::Icms, 10));
}

TEST_F(TributosProd, FcpDeZeroACem)
{
    const struct {
        QVariant valor;
        bool aceito;
    } casos[] = {{s("0"), true}, {s("100"), true}, {s("100,00"), true}, {s("100,01"), false}, {s("-0,01"), false},
                 {s("abc"), false}, {0.0, true}, {100.0, true}, {100.01, false}, {-0.01, false}, {17.5, true}};
    for (const auto& c : casos)
        EXPECT_EQ(TTributosProd::VerificaFcp(c.valor).isEmpty(), c.aceito) << c.valor.toString().toStdString();
}

TEST_F(TributosProd, IbptPeloNcmOuSeusPrefixosEPelaOrigem)
{
    // Three rows of the published table: national, imported and state rates.
    b.Sql(s("INSERT INTO TAB_NCM_IBPT (CM_COD_IBPT, CM_NCM, CM_ALQ_NAC, CM_ALQ_IMP, CM_ALQ_UF) VALUES (1, '87089990', 15.28, 19.68, 18.00)"));
    b.Sql(s("INSERT INTO TAB_NCM_IBPT (CM_COD_IBPT, CM_NCM, CM_ALQ_NAC, CM_ALQ_IMP, CM_ALQ_UF) VALUES (2, '84212300', 13.45, 16.21, 18.00)"));
    b.Sql(s("INSERT INTO TAB_NCM_IBPT (CM_COD_IBPT, CM_NCM, CM_ALQ_NAC, CM_ALQ_IMP, CM_ALQ_UF) VALUES (3, '40111000', 16.00, 21.10, 17.00)"));
    const struct {
        const char* ncm;
        const char* origem;
        const char* esperado; // empty: not found
    } casos[] = {
        {"87089990", "0", "33.28"}, {"87089990", "5", "33.28"}, {"87089990", "1", "37.68"}, {"87089990", "2", "37.68"},
        // No exact row: the exact search and the 7-digit prefix fail, the 6-digit one finds it.
        {"84212399", "3", "31.45"}, {"84212399", "6", "34.21"},
        // Over 70 % imported content: the imported rate.
        {"87089990", "8", "37.68"},
        // A short NCM is a prefix itself; three characters with no match end the search at once.
        {"4011", "4", "33.00"}, {"401", "0", "33.00"}, {"999", "0", ""}, {"99999999", "0", ""},
        // A typed "_" is a character, not a wildcard; a blank NCM matches nothing.
        {"40_", "0", ""}, {"", "0", ""}, {"  ", "1", ""},
    };
    for (const auto& c : casos) {
        QVariant perc;
        const bool achou = t.PercentualIBPT(s(c.ncm), s(c.origem), perc);
        EXPECT_EQ(achou, *c.esperado != 0) << c.ncm << " " << c.origem;
        if (achou)
            EXPECT_EQ(QString::number(perc.toDouble(), 'f', 2), s(c.esperado)) << c.ncm << " " << c.origem;
    }
}

TEST_F(TributosProd, RespostasDosPedidosParaTodosOsProdutos)
{
    const struct {
        const char* texto;
        const char* erro;
        int origem;
    } origens[] = {{"", "Nenhum valor informado.", 0}, {"a", "Informe apenas números.", 0},
                   {"9", "Necessário escolher uma opção existente ( 0 a 8 ).", 0}, {"-1", "Necessário escolher uma opção existente ( 0 a 8 ).", 0},
                   {"0", "", 0}, {" 7 ", "", 7}, {"8", "", 8}};
    for (const auto& o : origens) {
        int v = -1;
        EXPECT_EQ(TTributosProd::VerificaOrigem(s(o.texto), v), s(o.erro)) << o.texto;
        if (!*o.erro)
            EXPECT_EQ(v, o.origem);
    }
    const struct {
        const char* texto;
        const char* erro;
    } porcs[] = {{"", "Nenhum valor informado."}, {"x", "Valor informado está incorreto."},
                 {"-0,5", "Valor informado não pode ser menor que zero."}, {"4,5", ""}, {"0", ""}};
    for (const auto& p : porcs) {
        double d = -1;
        EXPECT_EQ(TTributosProd::VerificaPercentual(s(p.texto), d), s(p.erro)) << p.texto;
    }
}

TEST_F(TributosProd, DadosAntigosEmCincoLinhas)
{
    EXPECT_EQ(TTributosProd::TextoDadosAntigos(s("000"), s("102"), s("18,00"), TTributosProd::TextoTributacao(s("II"))),
              s("DADOS ANTIGOS:\r       CST:000\r     CSOSN:102\r    % ICMS:18,00\rTRIBUTAÇÃO:Isento"));
    EXPECT_EQ(TTributosProd::TextoTributacao(s("FF")), s("Substituição tributária"));
    EXPECT_EQ(TTributosProd::PerguntaDesmarca(TTributosProd::Def(TTributosProd::TImposto::CofinsSt)),
              s("Essa função irá DESMARCAR o campo \"usar COFINS-ST padrão\" de todos os produtos.\r"
                "Essa função pode demorar alguns minutos. Deseja continuar?"));
    EXPECT_EQ(TTributosProd::AvisoPadrao(TTributosProd::Def(TTributosProd::TImposto::Ipi)),
              s("Esse produto está marcado para utilizar o IPI padrão, portanto, as definições de IPI específicas não serão "
                "utilizadas na NF-e."));
}

// ---- the CFOP list -------------------------------------------------------------------------------

class CfopProd : public TributosProd {
protected:
    TCfopProd c{*b.dm};
    QStringList respostas; // the input boxes' answers in order; a null text cancels

    void SetUp() override
    {
        TributosProd::SetUp();
        c.InformeTexto = [this](const QString&, const QString&, const QString&, QString& v) {
            if (respostas.isEmpty() || respostas.first().isNull()) {
                if (!respostas.isEmpty())
                    respostas.removeFirst();
                return false;
            }
            v = respostas.takeFirst();
            return true;
        };
        c.Carrega(10);
    }
    // A new row typed and saved; the notice of a refusal, empty when saved.
    QString linha(const char* cfop, const char* des)
    {
        b.msg.ditas.clear();
        EXPECT_TRUE(c.Novo());
        c.Cadastro().DefineValor(s("CM_CFOP"), s(cfop));
        c.Cadastro().DefineValor(s("CM_DES_CRI"), s(des));
        const bool ok = c.Salva();
        if (!ok)
            c.Cancela();
        return ok ? QString() : b.msg.Textos().join(QLatin1Char('|'));
    }
};

TEST_F(CfopProd, NenhumCfopENenhumaDescricaoDuasVezes)
{
    EXPECT_EQ(linha("5102", "venda"), QString());
    EXPECT_EQ(b.Valor(s("SELECT CM_CFOP || '|' || CM_DES_CRI || '|' || CM_CFOP_PDR FROM TAB_CFOP_PROD WHERE CM_COD_EST = 10")).toString(),
              s("5102|VENDA|N"));
    const struct {
        const char* cfop;
        const char* des;
        const char* erro;
    } casos[] = {
        {"5102", "OUTRA", "Esse CFOP já foi utilizado para esse produto. O programa não permite CFOPs repetidos para o produto."},
        {"6102", "Venda", "Essa DESCRIÇÃO DE CFOP já foi utilizada para esse produto. O programa não permite descrições de CFOP "
                          "repetidas para o produto."},
        {"51A2", "OUTRA", "O CFOP deve conter apenas números."},
        {"510", "OUTRA", "O CFOP deve ser informado com 4 digitos."},
        {"6102", "  ", "Uma DESCRIÇÃO do CFOP deve ser informada (Exemplo: VENDA, VENDA PARA FORA DO ESTADO, VENDA COM ST, "
                       "DEVOLUÇÃO )."},
    };
    for (const auto& k : casos)
        EXPECT_EQ(linha(k.cfop, k.des), s(k.erro)) << k.cfop;
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CFOP_PROD WHERE CM_COD_EST = 10")), 1);
    EXPECT_EQ(linha("6102", "VENDA PARA FORA DO ESTADO"), QString());
    // Editing a row without changing its CFOP or description is no repetition.
    c.Carrega(10);
    ASSERT_TRUE(c.Cadastro().Posiciona(0));
    ASSERT_TRUE(c.Cadastro().Edita());
    c.Cadastro().DefineValor(s("CM_CFOP_PDR"), s("S"));
    EXPECT_TRUE(c.Salva()) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CFOP_PROD WHERE CM_COD_EST = 10 AND CM_CFOP_PDR = 'S'")), 1);
}

// Another product's CFOPs never count: a product without any takes the CFOP and the description
// a first product has.
TEST_F(CfopProd, CfopDeOutroProdutoNaoERepeticao)
{
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS) VALUES (11, 'VELA', 'UN', 'AT')"));
    EXPECT_EQ(linha("5405", "venda st"), QString());
    c.Carrega(11);
    EXPECT_EQ(linha("5405", "venda st"), QString());
    EXPECT_EQ(linha("5405", "outra"), s("Esse CFOP já foi utilizado para esse produto. O programa não permite CFOPs repetidos para o produto."));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CFOP_PROD WHERE CM_CFOP = '5405' AND CM_COD_EST IN (10, 11)")), 2);
}

TEST_F(CfopProd, ModeloSoESubstituidoDepoisDasRespostasValidas)
{
    b.Sql(s("INSERT INTO TAB_CFOP_PROD (CM_COD_CFOP_PROD, CM_COD_EST, CM_CFOP, CM_DES_CRI, CM_CFOP_PDR) VALUES (900, -5, '5102', 'VENDA', 'S')"));
    const QList<QPair<QString, QString>> antigo{{s("5102"), s("VENDA")}};
    // A wrong CFOP, a cancelled one, an empty description, a cancelled description: the template stays.
    const QList<QStringList> tentativas{{s("51X2")}, {s("123")}, {QString()}, {s("5405"), s("  ")}, {s("5405"), QString()}};
    for (const QStringList& r : tentativas) {
        b.msg.respostas = {true};
        respostas = r;
        EXPECT_FALSE(c.DefineModelo()) << r.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(c.Modelo(), antigo) << r.join(QLatin1Char(',')).toStdString();
    }
    // Answered No: nothing asked further.
    b.msg.respostas = {false};
    respostas = {s("5405"), s("venda st")};
    EXPECT_FALSE(c.DefineModelo());
    EXPECT_EQ(respostas.size(), 2);
    // Valid answers: the one new row, standard, the description in capitals.
    b.msg.respostas = {true};
    EXPECT_TRUE(c.DefineModelo());
    EXPECT_EQ(c.Modelo(), (QList<QPair<QString, QString>>{{s("5405"), s("VENDA ST")}}));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CFOP_PROD WHERE CM_COD_EST = -5 AND CM_CFOP_PDR = 'S'")), 1);
}

} // namespace
