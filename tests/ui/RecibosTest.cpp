// The lines every roll receipt shares: the company header at 56, 75, 80 and 89 mm and for the
// thermal printers (golden bytes in tests/ui/dados), remarks wrapped and cut at ";" and line
// breaks, the card slip, and the setting that drops the non-fiscal notice.
#include "context/DMPrincipal.h"
#include "ui/PrintGNRDialog.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray dadoRecibos(const QString& nome)
{
    QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/ui/dados/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return f.readAll();
}

// What the routine wrote on a printer opened on a file.
QByteArray impressoRecibos(const std::function<void(TPrintGNRDialog&)>& rotina)
{
    QTemporaryDir dir;
    TPrintGNRDialog imp;
    imp.PortaPar = dir.filePath(QStringLiteral("recibo.prn"));
    imp.BeginDOC();
    rotina(imp);
    imp.EndDoc();
    QFile f(imp.PortaPar);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Printed lines, each ended by CR LF, as the bytes the file gets.
QByteArray linhasRecibos(const QStringList& linhas)
{
    QByteArray b;
    for (const QString& l : linhas)
        b += l.toLatin1() + "\r\n";
    return b;
}

class Recibos : public ::testing::Test {
protected:
    // A company with accents and fields longer than every paper.
    void SetUp() override
    {
        t.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = ?, CM_END = ?, CM_NUM_END = ?, CM_CID = ?, CM_UF = ?, "
                             "CM_TELS = ?, CM_CNPJ = ?, CM_IE = ?"),
              {s("AUTO MECÂNICA SÃO JOÃO DA ESTRADA VELHA LTDA - OFICINA E PEÇAS GERAIS"),
               s("AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA, ÁREA INDUSTRIAL NORTE"),
               QStringLiteral("123456789012345"), s("SÃO JOSÉ DOS CAMPOS"), QStringLiteral("SP"),
               QStringLiteral("(12) 3456-7890 / (12) 98765-4321"), QStringLiteral("11.222.333/0001-81"),
               QStringLiteral("123.456.789.110")});
    }
    TTesteBanco t;
    TDMPrincipal& dm() { return *t.dm; }
};

} // namespace

TEST_F(Recibos, TheCompanyHeaderOfEachPaperIsItsGoldenBytes)
{
    using TCabecalho = void (TDMPrincipal::*)(IImpressoraTexto&, bool);
    const struct {
        const char* mm;
        TCabecalho rotina;
    } papeis[] = {{"56", &TDMPrincipal::ImprimeCabecalho56mm},
                  {"75", &TDMPrincipal::ImprimeCabecalho75mm},
                  {"80", &TDMPrincipal::ImprimeCabecalho80mm},
                  {"89", &TDMPrincipal::ImprimeCabecalho89mm}};
    for (const auto& p : papeis) {
        const QString nome = QStringLiteral("cabecalho%1mm").arg(QLatin1String(p.mm));
        EXPECT_EQ(impressoRecibos([&](TPrintGNRDialog& imp) { (dm().*p.rotina)(imp, true); }),
                  dadoRecibos(nome + QStringLiteral(".prn")))
            << p.mm;
        EXPECT_EQ(impressoRecibos([&](TPrintGNRDialog& imp) { (dm().*p.rotina)(imp, false); }),
                  dadoRecibos(nome + QStringLiteral("-sem-regua.prn")))
            << p.mm;
    }
}

TEST_F(Recibos, OnEightyMillimetresTheCnpjStartsTheLineAndTheIeEndsAtColumn48)
{
    const QList<QByteArray> linhas =
        impressoRecibos([&](TPrintGNRDialog& imp) { dm().ImprimeCabecalho80mm(imp, false); }).split('\n');
    ASSERT_GE(linhas.size(), 6);
    const QByteArray cnpj = linhas.at(5);
    EXPECT_EQ(cnpj, QByteArray("CNPJ:11.222.333/0001-81       IE:123.456.789.110\r"));
    EXPECT_EQ(cnpj.indexOf("CNPJ:"), 0);
    EXPECT_EQ(cnpj.indexOf("IE:") + QByteArray("IE:123.456.789.110").size(), 48);
    // Nothing but accents is changed in what fits: no accented byte reaches the paper.
    for (const QByteArray& l : linhas)
        for (const char c : l)
            EXPECT_LT(static_cast<unsigned char>(c), 0x80) << l.toStdString();
}

TEST_F(Recibos, TheThermalPrinterHeaderKeepsTheTextAsItIs)
{
    EXPECT_EQ(dm().ImprimeCabecalhoBematech(false), QString::fromUtf8(dadoRecibos(QStringLiteral("cabecalho-bematech.txt"))));
    EXPECT_EQ(dm().ImprimeCabecalhoBematech(true),
              QString::fromUtf8(dadoRecibos(QStringLiteral("cabecalho-bematech-regua.txt"))));
}

TEST_F(Recibos, EachCallReadsTheCompanyAgain)
{
    dm().ImprimeCabecalhoBematech(false);
    t.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = ?, CM_CID = NULL, CM_TELS = NULL, CM_IE = NULL"),
          {s("OFICINA NOVA")});
    const QByteArray impresso = impressoRecibos([&](TPrintGNRDialog& imp) { dm().ImprimeCabecalho56mm(imp, false); });
    EXPECT_EQ(impresso.split('\n').value(1), QByteArray("OFICINA NOVA\r"));
    EXPECT_TRUE(impresso.contains(QByteArray("CIDADE:  UF:SP").leftJustified(32) + "\r\n"));
    EXPECT_TRUE(impresso.contains(QByteArray("Tel:").leftJustified(32) + "\r\n"));
    EXPECT_TRUE(impresso.endsWith(QByteArray("IE:").leftJustified(32) + "\r\n"));
    EXPECT_TRUE(dm().ImprimeCabecalhoBematech(false).contains(QStringLiteral("\nOFICINA NOVA\n")));
}

TEST_F(Recibos, RemarksAreWrappedToTheWidthAndEndALineAtEachSemicolonAndBreak)
{
    const struct {
        const char* nome;
        QString texto;
        int colunas, borda;
        QStringList esperado;
    } casos[] = {
        {"two segments at border 2", s("  Peça trocada ;  revisão feita "), 32, 2, {"Peca trocada", "revisao feita"}},
        {"a long segment wraps at its blanks",
         s("o cliente autorizou a troca das pastilhas e dos discos de freio dianteiros"), 32, 2,
         {"o cliente autorizou a troca das", "pastilhas e dos discos de freio", "dianteiros"}},
        {"border 4 starts at column 3 and narrows the lines",
         s("o cliente autorizou a troca das pastilhas e dos discos de freio dianteiros"), 32, 4,
         {"  o cliente autorizou a troca", "  das pastilhas e dos discos de", "  freio dianteiros"}},
        {"border 0 and 1 start at column 1", s("a;b"), 32, 0, {"a", "b"}},
        {"no last semicolon: the last segment still prints", s("um;dois;tres"), 32, 1, {"um", "dois", "tres"}},
        {"a last semicolon adds nothing", s("um;dois;"), 32, 1, {"um", "dois"}},
        {"an empty segment is an empty line", s("um;;dois"), 32, 1, {"um", "", "dois"}},
        {"line breaks of every kind end lines", s("linha um\r\nlinha dois\nlinha três\rfim"), 32, 1,
         {"linha um", "linha dois", "linha tres", "fim"}},
        {"a hyphen is a place to break", s("AAAA-BBBB CCCC"), 6, 1, {"AAAA-", "BBBB", "CCCC"}},
        {"never inside quotes", s("disse \"nao troque agora\" ok"), 10, 1, {"disse", "\"nao troque agora\"", "ok"}},
        {"a word longer than the width stays whole", s("PARAFUSOSEXTAVADO curto"), 8, 1, {"PARAFUSOSEXTAVADO", "curto"}},
        {"each segment wraps on its own", s("abc def;ghi jkl"), 8, 1, {"abc def", "ghi jkl"}},
        {"nothing for a blank text", s("   "), 32, 2, {}},
    };
    for (const auto& c : casos) {
        const QByteArray impresso =
            impressoRecibos([&](TPrintGNRDialog& imp) { dm().ImprimeObs(c.texto, c.colunas, imp, c.borda); });
        EXPECT_EQ(impresso, linhasRecibos(c.esperado)) << c.nome;
    }
}

TEST_F(Recibos, TheCardSlipPrintsLineByLineAtTheBorderUnwrapped)
{
    const QString slip = s("  COMPROVANTE DE CRÉDITO  \nVISA\r\n\nVALOR APROVADO: R$ 10,00 EM 3 PARCELAS SEM JUROS;fim");
    EXPECT_EQ(impressoRecibos([&](TPrintGNRDialog& imp) { dm().ImprimeTEF(slip, 10, imp, 2); }),
              linhasRecibos({" COMPROVANTE DE CREDITO", " VISA", "", " VALOR APROVADO: R$ 10,00 EM 3 PARCELAS SEM JUROS",
                             " fim"}));
    EXPECT_EQ(impressoRecibos([&](TPrintGNRDialog& imp) { dm().ImprimeTEF(s("A;B;"), 40, imp, 1); }),
              linhasRecibos({"A", "B"}));
}

TEST_F(Recibos, TheNonFiscalNoticeGoesUnlessTheSettingReadsAsTrue)
{
    // Older databases kept the flag in a wider column; the reading accepts what they hold.
    t.Sql(QStringLiteral("ALTER TABLE TAB_CON_FIG ALTER CM_REMOV_NAO_FISCAL TYPE VARCHAR(10)"));
    const struct {
        QVariant valor;
        bool imprime;
    } casos[] = {{QStringLiteral("S"), false},   {QStringLiteral("TRUE"), false}, {QStringLiteral(" true "), false},
                 {QStringLiteral("s"), false},   {QStringLiteral("N"), true},     {QVariant(), true},
                 {QStringLiteral(""), true}};
    for (const auto& c : casos) {
        t.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_REMOV_NAO_FISCAL = ?"),
              {c.valor.isNull() ? QVariant(QMetaType::fromType<QString>()) : c.valor});
        EXPECT_EQ(dm().ImprimeNaoFiscal(), c.imprime) << c.valor.toString().toStdString();
    }
}
