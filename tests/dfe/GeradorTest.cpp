// The fiscal XML writer: field formats, size and occurrence alerts, CNPJ/CPF elements, groups with
// their level path and indentation, and the TXT rendering.
#include "dfe/core/Gerador.h"
#include "dfe/core/ZvDFeException.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct CasoCampoGerador {
    const char* nome;
    TpcnTipoCampo tipo;
    int min, max, ocorrencias;
    QVariant valor;
    const char* xml;    // what is written (UTF-8 here, Windows-1252 in the writer)
    const char* alerta; // the message of the one alert, or "" for none
};

QString alertaEsperadoGerador(const char* msg)
{
    return s("TAG: ID:X01/campo(Campo) - ") + s(msg) + QLatin1Char('.');
}

} // namespace

TEST(Gerador, CamposPorTipoTamanhoEOcorrencia)
{
    using T = TpcnTipoCampo;
    const CasoCampoGerador casos[] = {
        {"texto vazio obrigatório", T::tcStr, 1, 60, 1, QString(), "<campo/>", "Nenhum valor informado"},
        {"texto vazio opcional", T::tcStr, 1, 60, 0, QString(), "", ""},
        {"texto aparado", T::tcStr, 1, 60, 1, QStringLiteral("  abc  "), "<campo>abc</campo>", ""},
        {"inteiro zero obrigatório", T::tcInt, 1, 5, 1, 0, "<campo>0</campo>", ""},
        {"inteiro zero opcional", T::tcInt, 1, 5, 0, 0, "", ""},
        {"inteiro preenchido com zeros", T::tcInt, 3, 5, 1, 7, "<campo>007</campo>", ""},
        {"inteiro mais longo que o mínimo", T::tcInt, 3, 5, 1, 12345, "<campo>12345</campo>", ""},
        {"inteiro que não é número", T::tcInt, 1, 5, 1, QStringLiteral("x1"), "<campo>0</campo>", ""},
        {"inteiro com fração", T::tcInt, 1, 5, 1, 7.5, "<campo>0</campo>", ""},
        {"inteiro em ponto flutuante", T::tcInt, 1, 5, 1, 7.0, "<campo>7</campo>", ""},
        {"inteiro com fração opcional", T::tcInt, 1, 5, 0, 7.5, "", ""},
        {"decimal 10", T::tcDe2, 1, 15, 1, 10, "<campo>10.00</campo>", ""},
        {"decimal arredondado", T::tcDe2, 1, 15, 1, 2.345, "<campo>2.35</campo>", ""},
        {"decimal de meio centavo", T::tcDe2, 1, 15, 1, 1.005, "<campo>1.01</campo>", ""},
        {"decimal de 4 casas", T::tcDe4, 1, 15, 1, 0.1, "<campo>0.1000</campo>", ""},
        {"decimal zero opcional", T::tcDe2, 1, 15, 0, 0.0, "", ""},
        {"decimal negativo", T::tcDe2, 1, 15, 1, -2.5, "<campo>-2.50</campo>", ""},
        {"decimal grande sem expoente", T::tcDe2, 1, 20, 1, 1e15, "<campo>1000000000000000.00</campo>", ""},
        {"decimal de 10 casas", T::tcDe10, 1, 15, 1, 0.1234567891, "<campo>0.1234567891</campo>", ""},
        {"decimal preenchido até o mínimo", T::tcDe2, 5, 15, 1, 1.0, "<campo>001.00</campo>", ""},
        {"decimal em texto", T::tcDe2, 1, 15, 1, QStringLiteral("3.5"), "<campo>3.50</campo>", ""},
        {"decimal que não é número", T::tcDe2, 1, 15, 1, QStringLiteral("abc"), "<campo>0.00</campo>", ""},
        {"decimal além do máximo", T::tcDe2, 1, 4, 1, 12345.0, "<campo>12345.00</campo>",
         "Tamanho maior que o máximo permitido [12345]"},
        {"decimal no máximo", T::tcDe2, 1, 4, 1, 12.5, "<campo>12.50</campo>", ""},
        {"decimal um além do máximo", T::tcDe2, 1, 4, 1, 123.5, "<campo>123.50</campo>",
         "Tamanho maior que o máximo permitido [123.5]"},
        {"decimal no mínimo", T::tcDe2, 4, 15, 1, 12.5, "<campo>12.50</campo>", ""},
        {"decimal zero obrigatório", T::tcDe2, 1, 15, 1, 0.0, "<campo>0.00</campo>", ""},
        {"decimal negativo zero opcional", T::tcDe2, 1, 15, 0, -0.0, "", ""},
        {"decimal que arredonda a zero", T::tcDe2, 1, 15, 0, 0.001, "<campo>0.00</campo>", ""},
        {"texto um além do máximo", T::tcStr, 1, 3, 1, QStringLiteral("abcd"), "<campo>abcd</campo>",
         "Tamanho maior que o máximo permitido [abcd]"},
        {"um caractere abaixo do mínimo", T::tcStr, 2, 5, 1, QStringLiteral("a"), "<campo>a</campo>", ""},
        {"dois caracteres abaixo do mínimo", T::tcStr, 3, 5, 1, QStringLiteral("ab"), "<campo>ab</campo>",
         "Tamanho menor que o mínimo permitido [ab]"},
        {"específico com ponto", T::tcEsp, 1, 10, 1, QStringLiteral("12.3"), "<campo>12.3</campo>",
         "Conteúdo inválido"},
        {"específico de dígitos", T::tcEsp, 1, 10, 1, QStringLiteral("0123"), "<campo>0123</campo>", ""},
        {"data", T::tcDat, 10, 10, 1, QDate(2026, 3, 4), "<campo>2026-03-04</campo>", ""},
        {"data zero obrigatória", T::tcDat, 10, 10, 1, QDate(1899, 12, 30), "<campo/>", "Nenhum valor informado"},
        {"data de vencimento", T::tcDatVcto, 10, 10, 1, QDate(2026, 3, 4), "<campo>04/03/2026</campo>", ""},
        {"data CF-e", T::tcDatCFe, 8, 8, 1, QDate(2026, 3, 4), "<campo>20260304</campo>", ""},
        {"data e hora", T::tcDatHor, 19, 19, 1, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)),
         "<campo>2026-03-04T05:06:07</campo>", ""},
        {"data e hora em dias", T::tcDatHor, 19, 19, 1, 46085.5, "<campo>2026-03-04T12:00:00</campo>", ""},
        {"hora", T::tcHor, 8, 8, 1, QTime(13, 2, 3), "<campo>13:02:03</campo>", ""},
        {"hora CF-e", T::tcHorCFe, 6, 6, 1, QTime(13, 2, 3), "<campo>130203</campo>", ""},
        {"hora zero opcional", T::tcHor, 8, 8, 0, QTime(0, 0), "", ""},
        {"lógico", T::tcBoolStr, 1, 5, 1, true, "<campo>true</campo>", ""},
        {"texto escapado", T::tcStr, 1, 60, 1, s("A & B <c> \"d\" 'e'"),
         "<campo>A &amp; B &lt;c&gt; &quot;d&quot; &#39;e&#39;</campo>", ""},
        {"quebra de linha e espaços", T::tcStr, 1, 60, 1, s("linha 1\r\nlinha   2\nfim"),
         "<campo>linha 1;linha 2;fim</campo>", ""},
        {"acentos retirados", T::tcStr, 1, 60, 1, s("Ação à vista"), "<campo>Acao a vista</campo>", ""},
        {"fora do ASCII imprimível", T::tcStr, 1, 60, 1, s("Niño nº\t5"), "<campo>Nino n 5</campo>", ""},
    };
    for (const auto& c : casos) {
        TGerador g;
        g.wCampo(c.tipo, QStringLiteral("X01"), QStringLiteral("campo"), c.min, c.max, c.ocorrencias, c.valor,
                 QStringLiteral("Campo"));
        EXPECT_EQ(QString::fromLatin1(g.ArquivoFormatoXML), s(c.xml)) << c.nome;
        if (*c.alerta) {
            ASSERT_EQ(g.ListaDeAlertas.size(), 1) << c.nome;
            EXPECT_EQ(g.ListaDeAlertas.first(), alertaEsperadoGerador(c.alerta)) << c.nome;
        } else {
            EXPECT_TRUE(g.ListaDeAlertas.isEmpty()) << c.nome << ": " << g.ListaDeAlertas.join('|').toStdString();
        }
    }
}

// Every decimal field reads as the shared formatter writes the value (fifteen significant digits,
// then a half away from zero), whatever way the writer takes to it: amounts, rates and quantities
// of four places, halves at each place, negatives that round to zero, unit prices of ten places,
// the largest amounts, and values of more places than the field.
TEST(Gerador, DecimaisComoOFormatadorComum)
{
    using T = TpcnTipoCampo;
    const struct {
        T tipo;
        int casas;
    } tipos[] = {{T::tcDe2, 2}, {T::tcDe3, 3}, {T::tcDe4, 4}, {T::tcDe6, 6}, {T::tcDe10, 10}};
    QList<double> valores{0.0001, 0.0005, 0.005, 0.0049, 0.125, 1.005, 2.675, 1.0049999, 99999999999.9999,
                          123456789012.3456, 999999999999.99, 1e-7, 12.3456789, 0.1234567891, 0.33333333333333,
                          5e10, 7.0, 1e16, -0.004, -0.005, -1.005, -2.5, -0.00004, -123.4567};
    for (qint64 n = -20001; n <= 20001; n += 37)
        valores << n / 10000.0 << n / 1000.0 << n / 100.0 << n * 1234.5678;
    for (int i = 1; i < 400; ++i)
        valores << i * 0.0005 << std::ldexp(1.0, -i % 60) * 3.0 << (i * 7919 % 100003) / 7.0;
    for (const auto& t : tipos)
        for (const double v : valores) {
            TGerador g;
            g.wCampo(t.tipo, "X01", "v", 0, 99, 1, v, "Valor");
            const QString esperado = Texto::FormatFloat(QStringLiteral("0.") + QString(t.casas, QLatin1Char('0')), v)
                                         .replace(QLatin1Char(','), QLatin1Char('.'));
            EXPECT_EQ(QString::fromLatin1(g.ArquivoFormatoXML), QStringLiteral("<v>%1</v>").arg(esperado))
                << t.casas << " casas, " << QString::number(v, 'g', 17).toStdString();
        }
}

TEST(Gerador, OpcoesMudamAEscrita)
{
    TGerador g;
    g.Opcoes.TagVaziaNoFormatoResumido = false;
    g.wCampo(TpcnTipoCampo::tcStr, "X", "vazio", 1, 60, 1, QString());
    g.Opcoes.SuprimirDecimais = true;
    g.wCampo(TpcnTipoCampo::tcDe2, "X", "dez", 1, 15, 1, 10.0);
    g.wCampo(TpcnTipoCampo::tcDe2, "X", "meio", 1, 15, 1, 10.5);
    g.Opcoes.SuprimirDecimais = false;
    g.Opcoes.DecimalChar = QLatin1Char(',');
    g.wCampo(TpcnTipoCampo::tcDe3, "X", "virgula", 1, 15, 1, 1.5);
    g.Opcoes.RetirarAcentos = false;
    g.Opcoes.RetirarEspacos = false;
    g.wCampo(TpcnTipoCampo::tcStr, "X", "cru", 1, 60, 1, s("São  Paulo"));
    g.wCampo(TpcnTipoCampo::tcStr, "X", "semParse", 1, 60, 1, s("<b>&"), QString(), false);
    g.wCampo(TpcnTipoCampo::tcStr, "X", "attr", 1, 60, 1, s("v"), QString(), true, QStringLiteral("nItem=\"1\""));
    EXPECT_EQ(QString::fromLatin1(g.ArquivoFormatoXML),
              s("<vazio></vazio><dez>10</dez><meio>10.50</meio><virgula>1,500</virgula>"
                "<cru>São  Paulo</cru><semParse><b>&</semParse><attr nItem=\"1\">v</attr>"));
    // The writer's output is 8-bit: the accented letter is one Windows-1252 byte.
    EXPECT_TRUE(g.ArquivoFormatoXML.contains("S\xE3o"));

    TGerador v;
    v.Opcoes.SomenteValidar = true;
    v.LayoutArquivoTXT = QStringList{QStringLiteral("<G01> G|VERSAO%1|CAMPO%1").arg(QChar(0x00A8))};
    v.ArquivoFormatoXML = "<x>";
    v.wGrupo("grupo versao=\"1.00\"", "G01");
    v.wCampo(TpcnTipoCampo::tcStr, "X", "campo", 1, 2, 1, QStringLiteral("abc"));
    v.wCampo(TpcnTipoCampo::tcStr, "X", "outro", 1, 2, 1, QString());
    v.wGrupo("/grupo");
    EXPECT_EQ(v.ArquivoFormatoXML, QByteArray("<x>"));
    EXPECT_TRUE(v.ArquivoFormatoTXT.isEmpty());
    EXPECT_EQ(v.ListaDeAlertas.size(), 2);
    EXPECT_TRUE(v.ListaDeAlertas.first().startsWith(QStringLiteral("TAG:<grupo versao=\"1.00\"> ID:X/campo")));
}

TEST(Gerador, CnpjECpf)
{
    struct Caso {
        const char* entrada;
        bool obrigatorio, zeros;
        const char* xml;
        QStringList alertas; // the TAG of each alert, in order
    };
    const Caso casos[] = {
        {"111.444.777-35", true, true, "<CPF>11144477735</CPF>", {}},
        {"11.222.333/0001-81", true, true, "<CNPJ>11222333000181</CNPJ>", {}},
        {"1122233300018", true, true, "<CNPJ>01122233300018</CNPJ>", {"CNPJ"}},
        {"112223330001", true, false, "<CNPJ>112223330001</CNPJ>", {"CNPJ", "CNPJ-CPF"}},
        {"1114447773", true, true, "<CPF>01114447773</CPF>", {"CPF"}},
        {"112223330001810", true, true, "<CNPJ>112223330001810</CNPJ>", {"CNPJ", "CNPJ", "CNPJ-CPF"}},
        {"", true, true, "<CNPJ>00000000000000</CNPJ>", {}},
        {"", false, true, "", {}},
        {"11144477736", true, true, "<CPF>11144477736</CPF>", {"CPF"}},
        // Repeated digits pass the check-digit sums but are no one's number.
        {"111.111.111-11", true, true, "<CPF>11111111111</CPF>", {"CPF"}},
    };
    for (const auto& c : casos) {
        TGerador g;
        g.wCampoCNPJCPF("E02", "E03", QString::fromLatin1(c.entrada), c.obrigatorio, c.zeros);
        EXPECT_EQ(QString::fromLatin1(g.ArquivoFormatoXML), QString::fromLatin1(c.xml)) << c.entrada;
        QStringList tags;
        for (const QString& a : g.ListaDeAlertas)
            tags.append(a.section(QLatin1Char('/'), 1).section(QLatin1Char('('), 0, 0));
        EXPECT_EQ(tags, c.alertas) << c.entrada << ": " << g.ListaDeAlertas.join('|').toStdString();
    }
    TGerador g;
    g.wCampoCNPJ("C02", "11.222.333/0001-81", 1058, true);
    g.wCampoCNPJ("C02", "123", 1058, true);
    g.wCampoCPF("C02a", "", 1600, true);
    g.wCampoCPF("C02a", "222.222.222-22", 1058, true);
    EXPECT_EQ(g.ArquivoFormatoXML,
              QByteArray("<CNPJ>11222333000181</CNPJ><CNPJ>123</CNPJ><CPF/><CPF>22222222222</CPF>"));
    ASSERT_EQ(g.ListaDeAlertas.size(), 3);
    EXPECT_EQ(g.ListaDeAlertas[0], s("TAG: ID:C02/CNPJ(CNPJ(MF)) - Tamanho menor que o mínimo permitido [123]."));
    EXPECT_EQ(g.ListaDeAlertas[1], s("TAG: ID:C02/CNPJ(CNPJ(MF)) - Conteúdo inválido."));
    EXPECT_EQ(g.ListaDeAlertas[2], s("TAG: ID:C02a/CPF(CPF) - Conteúdo inválido."));
}

// An alphanumeric CNPJ (July 2026 on) is written with its capitals and no alert.
TEST(Gerador, CampoCnpjAlfanumerico)
{
    TGerador g;
    g.wCampoCNPJ("C02", "12.ABC.345/01DE-35", 1058, true);
    EXPECT_EQ(g.ArquivoFormatoXML, QByteArray("<CNPJ>12ABC34501DE35</CNPJ>"));
    EXPECT_TRUE(g.ListaDeAlertas.isEmpty()) << g.ListaDeAlertas.join('|').toStdString();
}

TEST(Gerador, GruposNivelEIdentacao)
{
    TGerador g;
    g.Opcoes.IdentarXML = true;
    g.Opcoes.TamanhoIdentacao = 2;
    g.wGrupo("NFe");
    g.wGrupo("det nItem=\"1\"", "H01");
    g.wGrupo("prod", "I01");
    g.wCampo(TpcnTipoCampo::tcStr, "I02", "cProd", 1, 60, 1, QString(), "Código");
    EXPECT_EQ(g.FTagNivel, QStringLiteral("<NFe><det nItem=\"1\"><prod>"));
    g.wGrupo("/prod");
    g.wGrupo("/det");
    EXPECT_EQ(g.FTagNivel, QStringLiteral("<NFe>"));
    g.wGrupo("/NFe");
    EXPECT_EQ(g.FTagNivel, QString());
    EXPECT_EQ(g.NivelIdentacao, 0);
    EXPECT_EQ(g.ArquivoFormatoXML, QByteArray("<NFe>\r\n  <det nItem=\"1\">\r\n    <prod>\r\n      <cProd/>\r\n"
                                              "    </prod>\r\n  </det>\r\n</NFe>\r\n"));
    EXPECT_EQ(g.ListaDeAlertas, QStringList{s("TAG:<NFe><det nItem=\"1\"><prod> ID:I02/cProd(Código) - "
                                              "Nenhum valor informado.")});

    TGerador n;
    n.Prefixo = QStringLiteral("ns2:");
    n.wGrupoNFSe("Rps");
    n.wCampoNFSe(TpcnTipoCampo::tcInt, "A1", "Numero", 1, 5, 1, 12);
    n.wGrupoNFSe("/Rps");
    EXPECT_EQ(n.ArquivoFormatoXML, QByteArray("<ns2:Rps><ns2:Numero>12</ns2:Numero></ns2:Rps>"));

    TGerador ig;
    ig.FIgnorarTagNivel = QStringLiteral("|infNFe versao|");
    ig.wGrupo("infNFe versao=\"4.00\"");
    ig.wCampo(TpcnTipoCampo::tcStr, "B01", "x", 2, 5, 1, QStringLiteral("abcdef"));
    EXPECT_TRUE(ig.ListaDeAlertas.first().startsWith(QStringLiteral("TAG: ID:B01/x")));
    ig.Opcoes.FormatoAlerta = QStringLiteral("%MSG%|%DESCRICAO%");
    ig.wAlerta("a", "b", "  descr  ", "msg");
    ig.wAlerta("a", "b", "c", "   ");
    EXPECT_EQ(ig.ListaDeAlertas.last(), QStringLiteral("msg|descr"));
    EXPECT_EQ(ig.ListaDeAlertas.size(), 2);
}

TEST(Gerador, RenderizacaoTxt)
{
    TGerador g;
    const QChar m(0x00A8);
    g.LayoutArquivoTXT = QStringList{
        QStringLiteral("<A01> A|VERSAO%1|ID%1").arg(m),
        QStringLiteral("<B01> B|CUF%1|NATOP%1").arg(m),
        QStringLiteral("<C02A> C02A|CPF%1").arg(m),
        QStringLiteral("<Z01> Z|INFCPL%1").arg(m),
        QStringLiteral("<E01> E^ID^|XNOME%1").arg(m),
    };
    g.wGrupo("infNFe versao=\"4.00\"", "A01");
    g.wGrupo("ide", "B01");
    g.wCampo(TpcnTipoCampo::tcInt, "B02", "cUF", 2, 2, 1, 35);
    g.wGrupo("/ide");
    g.wGrupo("c", "C02a");
    g.wCampo(TpcnTipoCampo::tcStr, "C02a", "CPF", 0, 11, 1, QStringLiteral("11144477735"));
    g.wGrupo("e", "E01");
    g.wCampo(TpcnTipoCampo::tcStr, "E04", "xNome", 1, 60, 1, QStringLiteral("Fulano"));
    g.wGrupo("z", "Z01");
    g.gtAjustarRegistros(QStringLiteral("NFe123"));
    EXPECT_EQ(QString::fromLatin1(g.ArquivoFormatoTXT),
              QStringLiteral("A|4.00|\r\nB|35|\r\nC02a|11144477735\r\nENFe123|Fulano"));
}

TEST(Gerador, SalvarArquivo)
{
    QTemporaryDir dir;
    TGerador g;
    g.wCampo(TpcnTipoCampo::tcStr, "X", "a", 1, 9, 1, s("é"), QString(), false);
    const QString caminho = dir.filePath(QStringLiteral("a.xml"));
    EXPECT_TRUE(g.SalvarArquivo(caminho));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<a>\xE9</a>\r\n"));
    EXPECT_THROW(g.SalvarArquivo(dir.filePath(QStringLiteral("nao/existe/a.xml"))), EZvDFeException);
}
