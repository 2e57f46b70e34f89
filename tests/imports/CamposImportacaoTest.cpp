// The field values of the catalogue import and its price rules, as tables of the figures the
// shop's files bring.
#include "core/Texto.h"
#include "core/Utf8.h"
#include "imports/CamposImportacao.h"
#include "imports/Importacao.h"
#include "imports/PontoRestauracao.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace CamposImportacao;

TEST(CamposImportacao, PegaCSVComoOLeitorDoSistema)
{
    struct Caso {
        int pos;
        const char* linha;
        const char* esperado;
    } casos[] = {{2, "A;B;C", "B"}, {4, "A;B;C", "0"}, {2, "A;;C", ""}, {0, "A;B;C", "0"}, {-1, "A", "0"},
                 {1, "", ""},       {2, "", "0"},      {3, "A;B;C", "C"}, {2, "\"A;B\";C", "B\""}, {1, " A ;B", " A "}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        EXPECT_EQ(PegaCSV(c.pos, s(c.linha)), s(c.esperado)) << c.pos;
        // The split once for all fields reads the same as the system's one-field reader.
        EXPECT_EQ(PegaCSV(c.pos, s(c.linha)), Texto::PegaCSV(c.pos, s(c.linha))) << c.pos;
    }
}

TEST(CamposImportacao, PegaValorDuasCasasCortadas)
{
    const char* casos[][2] = {{"12", "12,00"},      {"1,5", "1,50"},   {"1.234,567", "1234,56"}, {"1.5", "1,50"},
                              {"1.234", "1,23"},    {"12,", "12,00"},  {"-5,00", "5,00"},        {"abc", "0"},
                              {"R$ 10,99", "0"},    {"0,999", "0,99"}, {" 7,1 ", "7,10"},        {"1.234.567,891", "1234567,89"},
                              {"10/20", "1020,00"}, {"", ",00"}};
    for (const auto& c : casos)
        EXPECT_EQ(PegaValor(s(c[0])), s(c[1])) << c[0];
}

TEST(CamposImportacao, PegaPesoTresCasasCortadas)
{
    const char* casos[][2] = {{"1,5", "1,500"}, {"2.25", "2,250"}, {"1.234,5678", "1234,567"}, {"3", "3,000"},
                              {"x", "0"},       {"0,12", "0,120"}, {"1.000,0009", "1000,000"}};
    for (const auto& c : casos)
        EXPECT_EQ(PegaPeso(s(c[0])), s(c[1])) << c[0];
}

TEST(CamposImportacao, QuantidadeUmaCasa)
{
    struct Caso {
        const char* texto;
        bool ok;
        const char* resultado;
    } casos[] = {{"12,34", true, "12,3"}, {"12,", true, "12"}, {"12.5", false, "12.5"}, {"", true, "0"},
                 {" 7 ", true, "7"},      {"-3", true, "-3"},  {"1.234,5", false, "1.234,5"}, {"abc", false, "abc"}};
    for (const Caso& c : casos) {
        QString r;
        EXPECT_EQ(Quantidade(s(c.texto), r), c.ok) << c.texto;
        EXPECT_EQ(r, s(c.resultado)) << c.texto;
        double d = 0;
        if (c.ok)
            EXPECT_TRUE(Numero(r, d));
    }
    double d = 0;
    ASSERT_TRUE(Numero(s("12,3"), d));
    EXPECT_DOUBLE_EQ(d, 12.3);
}

TEST(CamposImportacao, MaiusculasSoDeAaZ)
{
    EXPECT_EQ(Maiusculas(s("pastilha de freio ç á")), s("PASTILHA DE FREIO ç á"));
}

TEST(PrecosImportacao, DerivacoesDaImportacao)
{
    using PrecosImportacao::TPrecos;
    struct Caso {
        const char* nome;
        TPrecos entrada;
        qint64 cmp, cust, vnd;
        double acr, lcr;
    } casos[] = {
        {"compra 0 e custo 10", {0, 1000, 0, 0, 0, 0, 0}, 1000, 1000, 1000, 0, 0},
        {"margem 50 sobre custo 10", {1000, 1000, 0, 0, 0, 50, 0}, 1000, 1000, 1500, 0, 50},
        {"sem margem, venda 12 e custo 10", {1000, 1000, 1200, 0, 0, 0, 0}, 1000, 1000, 1200, 0, 20},
        {"custo acima da compra", {1000, 1100, 0, 0, 0, 0, 0}, 1000, 1100, 1100, 10, 0},
        {"custo zero toma a compra", {800, 0, 0, 0, 0, 0, 0}, 800, 800, 800, 0, 0},
        {"venda abaixo do custo", {1000, 1000, 900, 0, 0, 0, 0}, 1000, 1000, 900, 0, -10},
        {"só a venda fica como está", {0, 0, 17019, 0, 0, 0, 0}, 0, 0, 17019, 0, 0},
        {"só a venda, com margem que não tem sobre o que valer", {0, 0, 17019, 0, 0, 40, 0}, 0, 0, 17019, 0, 0},
        {"só o custo, venda pela margem", {0, 1000, 0, 0, 0, 30, 0}, 1000, 1000, 1300, 0, 30},
        {"compra e venda sem custo", {800, 0, 1200, 0, 0, 0, 0}, 800, 800, 1200, 0, 50},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TPrecos r = PrecosImportacao::DerivaImportacao(c.entrada);
        EXPECT_EQ(r.cmp, c.cmp);
        EXPECT_EQ(r.cust, c.cust);
        EXPECT_EQ(r.vnd, c.vnd);
        EXPECT_DOUBLE_EQ(r.acr, c.acr);
        EXPECT_DOUBLE_EQ(r.lcr, c.lcr);
    }
}

TEST(PrecosImportacao, DerivacoesDaAtualizacaoDePrecos)
{
    using PrecosImportacao::TPrecos;
    struct Caso {
        const char* nome;
        double acr, lcr, des;
        qint64 novo, cust, vnd, vrj;
        double acrFinal, lcrFinal;
    } casos[] = {
        {"acréscimo 10, lucro 50", 10, 50, 0, 10000, 11000, 16500, 16500, 10, 50},
        {"lucro negativo zerado", 0, -5, 0, 10000, 10000, 10000, 10000, 0, 0},
        {"desconto de varejo 10", 0, 50, 10, 10000, 10000, 15000, 13500, 0, 50},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TPrecos p;
        p.acr = c.acr;
        p.lcr = c.lcr;
        p.des = c.des;
        const TPrecos r = PrecosImportacao::DerivaAtualizacao(p, c.novo);
        EXPECT_EQ(r.cmp, c.novo);
        EXPECT_EQ(r.cust, c.cust);
        EXPECT_EQ(r.vnd, c.vnd);
        EXPECT_EQ(r.vrj, c.vrj);
        EXPECT_DOUBLE_EQ(r.acr, c.acrFinal);
        EXPECT_DOUBLE_EQ(r.lcr, c.lcrFinal);
    }
    // The retail price of a replaced product is cut, not rounded: 99,99 less 15 % is 84,9915.
    EXPECT_EQ(PrecosImportacao::Varejo(9999, 15), 8499);
    EXPECT_EQ(PrecosImportacao::Varejo(9999, 0), 9999);
}

TEST(PontoRestauracao, LinhasDoLogSemZerosAEsquerda)
{
    const QDateTime quando(QDate(2026, 3, 4), QTime(9, 5, 7));
    const QString criou = PontoRestauracao::LinhaLogCriacao(s("MARIA"), quando);
    EXPECT_TRUE(criou.startsWith(s("Criou restpoint;MARIA;Em:"))) << criou.toStdString();
    EXPECT_TRUE(criou.contains(s("import.fbk;04/03/2026"))) << criou.toStdString();
    EXPECT_TRUE(criou.endsWith(s("; Horario:9:5:7"))) << criou.toStdString();
    EXPECT_EQ(PontoRestauracao::LinhaLogRestauracao(s("MARIA"), quando),
              s("Restauração de importação;MARIA;04/03/2026; Horario:9:5:7"));
}
