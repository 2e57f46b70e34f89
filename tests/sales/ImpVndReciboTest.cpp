// The sale and quote receipts: the bytes a raw network printer on 127.0.0.1 receives for each
// roll width and thermal printer, against kept files; the column rules; the lines that depend on
// the document and the options; and the failures told.
#include "ImpVndTeste.h"

#include "devices/ComunicImpressorasMP.h"
#include "devices/ConfigsBematech.h"
#include "core/Codificacao.h"
#include "sales/ImpVndRecibo.h"
#include "context/DMPrincipal.h"
#include "support/DocumentoCaixa.h"
#include "support/ImpressoraRede.h"

#include <gtest/gtest.h>

// Inside the fixtures' namespace, so that their names do not reach the other files of a batch.
namespace ImpVndTeste {
namespace {

class TFixtureReciboVnd : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        ImpressoraBematech::EsperaNovaTentativa = 0;
        b.dm->sNomePC = s("BALCAO1");
        Prepara(b);
    }
    void TearDown() override { ImpressoraBematech::EsperaNovaTentativa = 1000; }

    ImpVndRecibo::TDados dados(int iCodVnd, bool bLocais = true)
    {
        ImpVndRecibo::TDados d = ImpVndRecibo::Carrega(*b.dm, iCodVnd, bLocais);
        d.agora = QDateTime(QDate(2026, 3, 5), QTime(10, 20, 30));
        return d;
    }
    // The roll receipt as the printer got it.
    QByteArray bobina(const ImpVndRecibo::TDados& d, int mm, const ImpVndRecibo::TOpcoes& op)
    {
        TImpressoraRede impressora;
        EXPECT_TRUE(ImpVndRecibo::ImprimeBobina(*b.dm, d, mm, impressora.Caminho(), op)) << b.msg.Textos().join(s(" | ")).toStdString();
        const QList<QByteArray> docs = impressora.Documentos();
        return docs.size() == 1 ? docs.first() : QByteArray();
    }
    // Its text lines, after the initialising bytes and before the cut.
    QStringList linhas(const QByteArray& bytes)
    {
        QByteArray corpo = bytes;
        corpo = corpo.mid(corpo.indexOf("\x1bH") + 2);
        corpo = corpo.left(corpo.indexOf(QByteArray("\x1d\x56\x00", 3)));
        QStringList l = Codificacao::DeWindows1252(corpo).split(s("\r\n"));
        l.removeLast(); // after the last line end
        return l;
    }
    QString bematech(const QString& sPorta)
    {
        TCfgImpMp cfg;
        cfg.sNome = s("BALCAO TERMICA");
        cfg.sPorta = sPorta;
        cfg.iPulaLinhas = 2;
        EXPECT_EQ(ConfigsBematech::Salva(*b.dm, cfg), QString());
        return cfg.sNome;
    }
};

ImpVndRecibo::TOpcoes opcoesReciboVnd(bool bCodigo, bool bCnpj, bool bEnd, bool bObs, bool bLoc, int iPula = 3)
{
    ImpVndRecibo::TOpcoes op;
    op.bOcultaCodigo = bCodigo;
    op.bOcultaCnpj = bCnpj;
    op.bOcultaEnd = bEnd;
    op.bOcultaObs = bObs;
    op.bImpLoc = bLoc;
    op.iPulaLinhas = iPula;
    return op;
}

// The column rules and the item values, as the receipts write them.
TEST(ReciboVndColunas, RegrasDasColunas)
{
    struct Caso {
        const char* valor;
        int corte, coluna;
        const char* esperado;
    } casos[] = {
        {"FLT01", 10, 11, "FLT01      "},
        {"AMT-DIANT1", 10, 11, "AMT-DIANT1"},   // P - 1 characters: stays, no blank after it
        {"AMT-DIANT-01", 10, 11, "AMT-DIANT-"}, // cut to C
        {"AMORTECEDOR DIANTEIRO ESQUERD", 29, 30, "AMORTECEDOR DIANTEIRO ESQUERD"},
        {"1,5", -1, 6, "1,5   "},
        {"12345", -1, 6, "12345"},
        {"123456789", -1, 6, "123456789"}, // no cut without C
        {"", -1, 9, "         "},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ImpVndRecibo::Coluna(s(c.valor), c.corte, c.coluna), s(c.esperado)) << c.valor;
    EXPECT_EQ(ImpVndRecibo::Quantidade(1.5), s("1,5"));
    EXPECT_EQ(ImpVndRecibo::Quantidade(2), s("2"));
    EXPECT_EQ(ImpVndRecibo::ParteUnidade(s("PÇ")), s("PC X "));
    EXPECT_EQ(ImpVndRecibo::ParteUnidade(s("  ")), s("   X "));
    EXPECT_EQ(ImpVndRecibo::ParteUnidade(s("LT")), s("LT X "));
    EXPECT_EQ(ImpVndRecibo::ADireita(s("TOTAL(R$)"), s("95,50"), 40), s("TOTAL(R$)") + s("95,50").rightJustified(31));
    // With no room the value follows at once: money is never cut.
    EXPECT_EQ(ImpVndRecibo::ADireita(s("1234567890"), s("12345,67"), 12), s("123456789012345,67"));
}

// Each roll width and thermal printer, as the printer receives it (code page, initialise, lines,
// feed and the cut without a drawer pulse).
TEST_F(TFixtureReciboVnd, RecibosTemOsBytesGuardados)
{
    struct Caso {
        int doc, mm;
        ImpVndRecibo::TOpcoes op;
        const char* arquivo;
    } casos[] = {
        {kVenda, 75, opcoesReciboVnd(false, false, false, false, true), "venda_75mm.bin"},
        {kVenda, 89, opcoesReciboVnd(false, true, true, false, false, 0), "venda_89mm.bin"},
    };
    for (const Caso& c : casos) {
        const QByteArray bytes = bobina(dados(c.doc), c.mm, c.op);
        ComparaGoldenCaixa(bytes, s("termicas"), s(c.arquivo));
        EXPECT_FALSE(bytes.contains("\x1bp")) << c.arquivo; // no cash drawer for a document
    }
    // The walk-in quote at 80 mm with the codes hidden.
    Executa(b, "UPDATE TAB_VND_BAL SET CM_COD_CLI = 1 WHERE CM_COD_VND = 2");
    ComparaGoldenCaixa(bobina(dados(kOrcamento), 80, opcoesReciboVnd(true, false, false, false, false)), s("termicas"),
                       s("orcamento_balcao_80mm.bin"));
    Executa(b, "UPDATE TAB_VND_BAL SET CM_COD_CLI = 20 WHERE CM_COD_VND = 2");
    {
        TImpressoraRede impressora;
        ASSERT_TRUE(ImpVndRecibo::ImprimeBematech(*b.dm, dados(kOrcamento), bematech(impressora.Caminho()),
                                                  opcoesReciboVnd(false, false, false, false, true)));
        const QList<QByteArray> docs = impressora.Documentos();
        ASSERT_EQ(docs.size(), 1);
        ComparaGoldenCaixa(docs.at(0), s("termicas"), s("orcamento_bematech.bin"));
    }
    {
        TImpressoraRede impressora;
        b.inst.Escreve(s("DarumaFramework.ini"), impressora.Caminho().toLatin1() + "\r\n");
        ASSERT_TRUE(ImpVndRecibo::ImprimeDaruma(*b.dm, dados(kVenda), opcoesReciboVnd(false, false, false, false, false)));
        const QList<QByteArray> docs = impressora.Documentos();
        ASSERT_EQ(docs.size(), 1);
        ComparaGoldenCaixa(docs.at(0), s("termicas"), s("venda_daruma.bin"));
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();
}

// The 75 mm lines that hang on the column rules and on the document.
TEST_F(TFixtureReciboVnd, LinhasDaBobina75)
{
    const QStringList l = linhas(bobina(dados(kVenda), 75, opcoesReciboVnd(false, false, false, false, true)));
    // A short code and a short description: 11 + 30 columns; a 10-character code and a
    // 29-character description run together, with no blank after.
    EXPECT_TRUE(l.contains(s("FLT01      FILTRO DE OLEO                ")));
    EXPECT_EQ(s("FLT01      FILTRO DE OLEO                ").size(), 41);
    EXPECT_TRUE(l.contains(s("AMT-DIANT1AMORTECEDOR DIANTEIRO ESQUERD")));
    // 1,5 "PÇ" prints as "PC"; a blank unit as "   X ".
    EXPECT_TRUE(l.contains(s("1,5   PC X 10,00    ") + s("15,00").rightJustified(40 - 20)));
    EXPECT_TRUE(l.contains(s("2        X 40,00    ") + s("80,00").rightJustified(40 - 20)));
    EXPECT_TRUE(l.contains(s("desconto     -5,00        75,00")));
    EXPECT_TRUE(l.contains(s("Loc:PRATELEIRA A3")));
    EXPECT_EQ(l.filter(s("Loc:")).size(), 1); // the loose line has no place
    EXPECT_TRUE(l.contains(s("CNPJ:11.222.333/0001-81") + s("IE:0620001").rightJustified(40 - 23)));
    EXPECT_TRUE(l.contains(s("VENDA:40") + s("EMISSAO:05/03/2026").rightJustified(40 - 8)));
    EXPECT_TRUE(l.contains(s("TEL:3132221111/31988887777").leftJustified(40)));
    EXPECT_TRUE(l.contains(s("SUBTOTAL(R$)") + s("100,50").rightJustified(40 - 12)));
    EXPECT_TRUE(l.contains(s("PRODUTO(R$)") + s("95,00").rightJustified(40 - 11)));
    // The remark breaks at ";", its accents removed.
    const int iObs = int(l.indexOf(s("--------------OBSERVACOES---------------")));
    ASSERT_GE(iObs, 0);
    EXPECT_EQ(l.mid(iObs + 1, 2), (QStringList{s("ENTREGAR PELA MANHA"), s("LIGAR ANTES")}));
    for (const QString& t : l)
        EXPECT_LE(t.size(), 41) << t.toStdString();
}

// The company's IE ends at column 47 on 80 mm and 48 on 89 mm; a quote and the options that hide.
TEST_F(TFixtureReciboVnd, LarguraseOpcoes)
{
    const QStringList l80 = linhas(bobina(dados(kOrcamento), 80, opcoesReciboVnd(true, true, true, true, false)));
    EXPECT_TRUE(l80.contains(s("CNPJ:11.222.333/0001-81") + s("IE:0620001").rightJustified(47 - 23)));
    EXPECT_TRUE(l80.contains(s("ORCAMENTO:7") + s("EMISSAO:05/03/2026").rightJustified(48 - 11)));
    EXPECT_TRUE(l80.contains(s("ITENS DO ORCAMENTO").leftJustified(33, QLatin1Char('-')).rightJustified(48, QLatin1Char('-'))));
    EXPECT_TRUE(l80.contains(s("DESCRICAO           ")));
    EXPECT_TRUE(l80.contains(s("FILTRO DE OLEO").leftJustified(47)));
    EXPECT_FALSE(l80.join(s("|")).contains(s("CNPJ: 123")));
    EXPECT_FALSE(l80.join(s("|")).contains(s("IE: MG")));
    EXPECT_FALSE(l80.join(s("|")).contains(s("PROFESSOR")));
    EXPECT_FALSE(l80.join(s("|")).contains(s("OBSERVACOES")));
    EXPECT_FALSE(l80.join(s("|")).contains(s("VALIDO")));
    const QStringList l89 = linhas(bobina(dados(kVenda), 89, opcoesReciboVnd(false, false, false, false, false)));
    EXPECT_TRUE(l89.contains(s("CNPJ:11.222.333/0001-81") + s("IE:0620001").rightJustified(48 - 23)));
    EXPECT_TRUE(l89.contains(s("END:RUA DAS FLORES 100").leftJustified(60)));
    EXPECT_TRUE(l89.contains(s("END:RUA PROFESSOR MORAIS")));
    EXPECT_TRUE(l89.contains(s("QTD.     UN.  VL_UNIT(R$)                          VALOR(R$)")));
}

// The lines fed before the cut, and the receipts without the non-fiscal notice.
TEST_F(TFixtureReciboVnd, FimDoPapelEAvisoNaoFiscal)
{
    const QByteArray banner = "NAO E CUPOM FISCAL-----------\r\n";
    for (const auto& [pula, brancos] : {std::pair{0, 1}, {-1, 0}, {3, 4}}) {
        const QByteArray bytes = bobina(dados(kVenda), 75, opcoesReciboVnd(false, false, false, false, false, pula));
        const QByteArray antes = bytes.left(bytes.indexOf(QByteArray("\x1d\x56\x00", 3)));
        EXPECT_TRUE(antes.endsWith(banner + QByteArray("\r\n").repeated(brancos))) << pula;
        EXPECT_FALSE(antes.endsWith(banner + QByteArray("\r\n").repeated(brancos + 1))) << pula;
    }
    Executa(b, "UPDATE TAB_CON_FIG SET CM_REMOV_NAO_FISCAL = 'S'");
    const ImpVndRecibo::TDados d = dados(kVenda);
    EXPECT_FALSE(bobina(d, 75, opcoesReciboVnd(false, false, false, false, false)).contains("CUPOM"));
    const QStringList bema = ImpVndRecibo::BlocosBematech(d, opcoesReciboVnd(false, false, false, false, false));
    ASSERT_GE(bema.size(), 2);
    EXPECT_EQ(bema[1], QString(48, QLatin1Char('-')) + s("\n"));
    EXPECT_FALSE(bema.join(QString()).contains(s("CUPOM")));
}

// What the thermal receipts add or drop: Bematech's dates and validity, the header it may skip,
// the remark cut in pieces with its ";" kept, and Daruma's lines that fill the width.
TEST_F(TFixtureReciboVnd, LinhasDasTermicas)
{
    const ImpVndRecibo::TOpcoes op = opcoesReciboVnd(false, false, false, false, false);
    const QStringList bema = ImpVndRecibo::BlocosBematech(dados(kOrcamento), op);
    const QString tb = bema.join(QString());
    EXPECT_TRUE(tb.contains(s("ORÇAMENTO NR:7") + s("EMISSAO:05/03/2026 10:20:30").rightJustified(48 - 14) + s("\n")));
    EXPECT_TRUE(tb.contains(s("DATA:05/03/2026 09:15:00").rightJustified(48) + s("\n")));
    EXPECT_TRUE(tb.contains(s("VALIDO ATE:12/03/2026").rightJustified(48) + s("\nCLIENTE:JOÃO DA SILVA\n")));
    EXPECT_TRUE(tb.contains(s("CNPJ: 123.456.789-09") + s("IE: MG-123").rightJustified(48 - 20) + s("\n")));
    EXPECT_TRUE(tb.contains(s("END:RUA PROFESSOR MORAIS,Nr:55\n")));
    EXPECT_TRUE(tb.contains(s("------------------OBSERVAÇÕES-------------------\n")));
    EXPECT_TRUE(tb.contains(s("ENTREGAR PELA MANHÃ; LIGAR ANTES\n")));
    EXPECT_TRUE(tb.contains(s("ITENS DO ORÇAMENTO")));
    EXPECT_TRUE(tb.contains(s("001 FLT01          FILTRO DE OLEO               \n")));
    EXPECT_TRUE(tb.contains(s("          1,5     PC X 10,00     ") + s("15,00").rightJustified(48 - 33) + s("\n")));
    EXPECT_TRUE(tb.contains(s("PRODUTOS(R$)")));

    Executa(b, "UPDATE TAB_CON_FIG SET CM_BLOQ_IMP_CAB = 'S'");
    const QStringList semCab = ImpVndRecibo::BlocosBematech(dados(kOrcamento), op);
    EXPECT_TRUE(semCab.first().startsWith(s("---------------NÃO É CUPOM FISCAL")));
    // Daruma keeps its header, has no date lines and prints no validity.
    const QStringList daru = ImpVndRecibo::BlocosDaruma(dados(kOrcamento), op);
    const QString td = daru.join(QString());
    EXPECT_TRUE(td.startsWith(QString(48, QLatin1Char('-')) + s("\nAUTO PEÇAS MODELO\n")));
    EXPECT_FALSE(td.contains(s("DATA:")));
    EXPECT_FALSE(td.contains(s("VALIDO")));
    EXPECT_TRUE(td.contains(s("ORÇAMENTO NR:7") + s("EMISSAO:05/03/2026").rightJustified(48 - 14) + s("CLIENTE:JOÃO DA SILVA\n")));
    EXPECT_TRUE(daru.contains(s("001 FLT01          FILTRO DE OLEO               ")));

    // Walk-in: no customer block; the seller comes after the date lines.
    Executa(b, "UPDATE TAB_VND_BAL SET CM_COD_CLI = 1 WHERE CM_COD_VND = 1");
    const QStringList balcao = ImpVndRecibo::BlocosBematech(dados(kVenda), op);
    EXPECT_FALSE(balcao.join(QString()).contains(s("CLIENTE")));
    EXPECT_TRUE(balcao.join(QString()).contains(s("09:15:00\nVENDEDOR:ANA\n")));
}

// A printer path not chosen, a roll printer off, a Bematech configuration gone and a Daruma
// that does not answer: told, nothing printed.
TEST_F(TFixtureReciboVnd, FalhasSaoAvisadas)
{
    const ImpVndRecibo::TOpcoes op;
    EXPECT_FALSE(ImpVndRecibo::ImprimeBobina(*b.dm, kVenda, 75, s("NÃO SELECIONADA"), op));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Necessário informar uma impressora matricial antes de utilizar esse modelo de impressão."));

    b.msg.ditas.clear();
    EXPECT_FALSE(ImpVndRecibo::ImprimeBobina(*b.dm, kVenda, 80, ImpressoraDesligada(), op));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].titulo, s("Aviso"));
    EXPECT_TRUE(b.msg.ditas[0].texto.endsWith(s("Verifique a impressora e imprima novamente."))) << b.msg.ditas[0].texto.toStdString();

    b.msg.ditas.clear();
    EXPECT_FALSE(ImpVndRecibo::ImprimeBematech(*b.dm, kVenda, s("NAO EXISTE"), op));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("A configuração de impressora: BEMATECH - selecionada na janela: CONFIGURAÇÕES - não foi "
                                      "encontrada. Selecione a configuração BEMATECH desse computador/caixa novamente."));

    b.msg.ditas.clear();
    EXPECT_FALSE(ImpVndRecibo::ImprimeBematech(*b.dm, kVenda, bematech(ImpressoraDesligada()), op));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas[0].texto.startsWith(s(ImpressoraBematech::kFalha)));

    b.msg.ditas.clear();
    b.inst.Escreve(s("DarumaFramework.ini"), ImpressoraDesligada().toLatin1());
    EXPECT_FALSE(ImpVndRecibo::ImprimeDaruma(*b.dm, kVenda, op));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas[0].texto.startsWith(s("Não foi possível se comunicar com a impressora DARUMA.")));
}

} // namespace
} // namespace ImpVndTeste
