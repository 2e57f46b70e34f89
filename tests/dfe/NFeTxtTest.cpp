// The NF-e TXT layout: the records of each version in their order, and what the generator makes
// of them while a document is written.
#include "dfe/nfe/NFeTxt.h"

#include "NFeExemplo.h"

#include "dfe/core/Gerador.h"
#include "dfe/nfe/NFeW.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// "KEY RECORD" of each line, the key without its brackets.
QStringList chavesNFeTxtTeste(const QStringList& layout)
{
    QStringList r;
    for (const QString& linha : layout) {
        const qsizetype fim = linha.indexOf(QLatin1Char('>'));
        const QString resto = linha.mid(fim + 1).trimmed();
        const qsizetype barra = resto.indexOf(QLatin1Char('|'));
        r << linha.mid(1, fim - 1) + QLatin1Char(' ') + (resto.startsWith(QLatin1String("NOTA FISCAL")) ? resto : resto.left(barra));
    }
    return r;
}

} // namespace

TEST(NFeTxt, LinhasDeCadaVersao)
{
    struct Caso {
        const char* versao;
        int linhas;
        const char* inicio; // the first keys and records, joined by ";"
        const char* fim;    // the last ones
    };
    const Caso casos[] = {
        {"1.10", 87, "B01 NOTA FISCAL|1;B01 A;B01 B;B12A B13;B14 B14;C01 C", "Z10 Z10;ZA01 ZA;ZB01 ZB"},
        {"2.00", 105, "B01 NOTA FISCAL|1;B01 A;B01 B;B12A B13;B14 B14;B20A B20A;B20D B20D", "Z04 Z04;Z07 Z07;Z10 Z10;ZA01 ZA;ZB01 ZB"},
        {"3.10", 118, "B NOTA FISCAL|1;B01 A;B01 B;BA BA02;BA03 BA03", "ZC ZB;ZC04 ZC04;ZC10 ZC10"},
    };
    for (const auto& c : casos) {
        const QStringList layout = CarregarLayoutTXT(QString::fromLatin1(c.versao));
        EXPECT_EQ(layout.size(), c.linhas) << c.versao;
        const QString chaves = chavesNFeTxtTeste(layout).join(QLatin1Char(';'));
        EXPECT_TRUE(chaves.startsWith(QString::fromLatin1(c.inicio))) << c.versao << ": " << chaves.left(120).toStdString();
        EXPECT_TRUE(chaves.endsWith(QString::fromLatin1(c.fim))) << c.versao << ": " << chaves.right(80).toStdString();
        for (const QString& linha : layout) {
            EXPECT_EQ(linha, linha.toUpper()) << c.versao;
            EXPECT_TRUE(linha.startsWith(QLatin1Char('<'))) << linha.toStdString();
        }
        EXPECT_TRUE(layout.contains(QStringLiteral("<B01>     A|%1|^ID^").arg(QString::fromLatin1(c.versao)))) << c.versao;
    }
    const QStringList v310 = CarregarLayoutTXT(QStringLiteral("3.10"));
    const QChar m(0x00A8);
    EXPECT_TRUE(v310.contains(QStringLiteral("<LA>      LA|CPRODANP%1|PPMIXGN%1|CODIF%1|QTEMP%1|UFCONS%1|").arg(m)));
    EXPECT_TRUE(v310.contains(QStringLiteral("<X26>     X33|NLACRE%1|").arg(m)));
    EXPECT_TRUE(CarregarLayoutTXT(QStringLiteral("2.00")).contains(QStringLiteral("<B01>     NOTA FISCAL|1")));
    for (const char* sem : {"3.00", "4.00", "", "2.0"})
        EXPECT_TRUE(CarregarLayoutTXT(QString::fromLatin1(sem)).isEmpty()) << sem;
}

// The generator fills the records of the groups the writer opens, by the fields' element names.
TEST(NFeTxt, GeradorPreencheOsRegistros)
{
    for (const char* versao : {"2.00", "3.10"}) {
        TGerador g;
        g.LayoutArquivoTXT = CarregarLayoutTXT(QString::fromLatin1(versao));
        g.wGrupo(QStringLiteral("ide"), QStringLiteral("B01"));
        g.wCampo(TpcnTipoCampo::tcInt, QStringLiteral("B02"), QStringLiteral("cUF"), 2, 2, 1, 35);
        g.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("B04"), QStringLiteral("natOp"), 1, 60, 1, QStringLiteral("VENDA"));
        g.wGrupo(QStringLiteral("NFref"), QStringLiteral("B12a"));
        g.wCampo(TpcnTipoCampo::tcEsp, QStringLiteral("B13"), QStringLiteral("refNFe"), 44, 44, 1,
                 QStringLiteral("35260311222333000181550010000000011000000010"));
        g.wGrupo(QStringLiteral("/NFref"));
        g.wGrupo(QStringLiteral("/ide"));
        g.wGrupo(QStringLiteral("emit"), QStringLiteral("C01"));
        g.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("C02a"), QStringLiteral("CPF"), 11, 11, 1, QStringLiteral("11144477735"));
        g.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("C03"), QStringLiteral("xNome"), 1, 60, 1, QStringLiteral("OFICINA"));
        g.wGrupo(QStringLiteral("/emit"));
        g.gtAjustarRegistros(QStringLiteral("NFe123"));
        const QStringList linhas = QString::fromLatin1(g.ArquivoFormatoTXT).split(QStringLiteral("\r\n"));
        const bool v200 = QLatin1String(versao) == QLatin1String("2.00");
        // The header only where ide's identifier selects it; the 3.10 references are keyed BA, which
        // the writer's groups never open.
        const QString b = QStringLiteral("B|35||VENDA") + QString(v200 ? 19 : 21, QLatin1Char('|'));
        const QStringList esperadas =
            v200 ? QStringList{QStringLiteral("NOTA FISCAL|1"), QStringLiteral("A|2.00|NFe123"), b,
                               QStringLiteral("B13|35260311222333000181550010000000011000000010|"),
                               QStringLiteral("C|OFICINA|||||||"), QStringLiteral("C02a|11144477735|")}
                 : QStringList{QStringLiteral("A|3.10|NFe123"), b, QStringLiteral("C|OFICINA|||||||"),
                               QStringLiteral("C02a|11144477735|")};
        EXPECT_EQ(linhas.join(QLatin1Char('\n')).toStdString(), esperadas.join(QLatin1Char('\n')).toStdString()) << versao;
    }
}

// The writer renders the TXT beside the XML when asked, in the layout of the note's version.
TEST(NFeTxt, EscritorGeraOTxtJunto)
{
    struct Caso {
        double versao;
        const char* primeiras; // the first lines, a line break between them; empty: no TXT at all
    };
    const Caso casos[] = {
        {2.00, "NOTA FISCAL|1\nA|2.00|"},
        {3.10, "A|3.10|"},
        {4.00, ""},
    };
    for (const auto& c : casos) {
        TNFe nfe = NFeExemplo(2);
        nfe.infNFe.Versao = c.versao;
        TNFeW w(nfe);
        w.Opcoes().GerarTXTSimultaneamente = true;
        w.GerarXml();
        const QString txt = QString::fromLatin1(w.Gerador().ArquivoFormatoTXT);
        ASSERT_FALSE(w.Gerador().ArquivoFormatoXML.isEmpty()) << c.versao;
        if (!*c.primeiras) {
            EXPECT_TRUE(txt.isEmpty()) << txt.toStdString();
            continue;
        }
        const QString primeiras = QString::fromLatin1(c.primeiras).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        EXPECT_TRUE(txt.startsWith(primeiras + nfe.infNFe.ID + QStringLiteral("\r\n")))
            << c.versao << ": " << txt.left(200).toStdString();
        const QStringList linhas = txt.split(QStringLiteral("\r\n"));
        EXPECT_TRUE(linhas.contains(QStringLiteral("C|OFICINA TESTE LTDA|OFICINA TESTE|110042490114||||3|"))) << c.versao;
        EXPECT_TRUE(linhas.contains(QStringLiteral("C02|11222333000181|"))) << c.versao;
        EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^H\\|[12]\\|"))).size(), 2) << c.versao;
        // No placeholder is left and no record of a group the note lacks (no CPF of the emitter).
        EXPECT_FALSE(txt.contains(QChar(0x00A8))) << c.versao;
        EXPECT_FALSE(txt.contains(QStringLiteral("C02a|"))) << c.versao;
    }
    // Without the option there is no TXT.
    TNFe nfe = NFeExemplo(1);
    nfe.infNFe.Versao = 3.10;
    TNFeW w(nfe);
    w.GerarXml();
    EXPECT_TRUE(w.Gerador().ArquivoFormatoTXT.isEmpty());
}
