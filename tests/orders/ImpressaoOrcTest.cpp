// The customer budget's text prints as golden bytes (dot-matrix, rolls, thermal receipts), the
// pieces they share with the order's prints, and the report requests of each output.
#include "OrcamentoTeste.h"

#include "devices/ComunicImpressorasMP.h"
#include "devices/ConfigsBematech.h"
#include "orders/FrmDMImpOs.h"
#include "orders/ImpOrc.h"
#include "orders/ImpOrcOpcoes.h"
#include "context/DMPrincipal.h"
#include "ui/PrintGNRDialog.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/DocumentoCaixa.h"
#include "support/ImpressoraRede.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using BaseOs::Executa;

namespace {

using namespace OrcamentoTeste;

class TFixtureImpressaoOrc : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir pasta;

    void SetUp() override
    {
        ImpressoraBematech::EsperaNovaTentativa = 0;
        b.dm->sNomePC = s("BALCAO1");
        OrcamentoDoCliente(b);
    }
    void TearDown() override { ImpressoraBematech::EsperaNovaTentativa = 1000; }
    ImpOs::TDadosTexto dados()
    {
        ImpOs::TDadosTexto d = ImpOs::Carrega(*b.dm, kOrc);
        d.emissao = QDateTime(QDate(2026, 3, 5), QTime(10, 20, 30));
        return d;
    }
    QByteArray texto(ImpOrc::TLayoutOrc layout, const ImpOs::TDadosTexto& d, int iPula = 3)
    {
        const QString arq = pasta.filePath(s("saida.prn"));
        QFile::remove(arq);
        TPrintGNRDialog imp;
        imp.PortaPar = arq;
        ImpOrc::Imprime(imp, layout, d, iPula);
        QFile f(arq);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QByteArray textoOs(ImpOs::TLayoutTexto layout, const ImpOs::TDadosTexto& d)
    {
        const QString arq = pasta.filePath(s("saida_os.prn"));
        QFile::remove(arq);
        TPrintGNRDialog imp;
        imp.PortaPar = arq;
        ImpOs::Imprime(imp, layout, d);
        QFile f(arq);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

// The golden file of a text print; QUELLOX_GRAVA_GOLDEN=1 writes it anew after a reviewed change.
void confereGoldenOrc(const QByteArray& bytes, const char* nome)
{
    const QString arq = s(QUELLOX_SOURCE_DIR "/tests/fixtures/impressao_orc/") + s(nome);
    if (qEnvironmentVariableIsSet("QUELLOX_GRAVA_GOLDEN")) {
        QDir().mkpath(s(QUELLOX_SOURCE_DIR "/tests/fixtures/impressao_orc"));
        QFile f(arq);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return;
    }
    ComparaGoldenCaixa(bytes, s("impressao_orc"), s(nome));
}

QStringList linhasOrc(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes).split(s("\r\n"));
}

} // namespace

// None of the budget's text prints is the order's print byte for byte (the titles, the customer
// and totals blocks differ), so each has its own golden file.
TEST_F(TFixtureImpressaoOrc, CadaModeloTemOsBytesGuardados)
{
    using L = ImpOrc::TLayoutOrc;
    const struct {
        L layout;
        const char* arquivo;
    } casos[] = {
        {L::Matricial, "matricial.prn"},   {L::Matricial2, "matricial2.prn"},  {L::Bobina89, "bobina89.prn"},
        {L::Bobina80, "bobina80.prn"},     {L::Bobina2_89, "bobina2_89.prn"}, {L::Bobina2_80, "bobina2_80.prn"},
    };
    const ImpOs::TDadosTexto d = dados();
    for (const auto& c : casos)
        confereGoldenOrc(texto(c.layout, d), c.arquivo);
}

// The pieces the budget's prints share with the order's come out as the same bytes: the
// Matricial company head and item lines, and the rolls' item lines and totals.
TEST_F(TFixtureImpressaoOrc, PecasIguaisAsDaOrdem)
{
    const ImpOs::TDadosTexto d = dados();
    const QStringList orc = linhasOrc(texto(ImpOrc::TLayoutOrc::Matricial, d));
    const QStringList os = linhasOrc(textoOs(ImpOs::TLayoutTexto::Matricial, d));
    ASSERT_GT(orc.size(), 26);
    EXPECT_EQ(orc.mid(0, 10), os.mid(0, 10));   // company head
    EXPECT_EQ(orc.mid(15, 12), os.mid(15, 12)); // rule, column heads, items, defects
    EXPECT_TRUE(orc[10].contains(QLatin1String("|ORCAMENTO NR:318")));
    EXPECT_TRUE(os[10].contains(QLatin1String("|ORDEM DE SERVICO NR:318")));

    // The rolls' product lines and totals (their services show another code column).
    const QStringList rolo = linhasOrc(texto(ImpOrc::TLayoutOrc::Bobina2_80, d));
    const QStringList roloOs = linhasOrc(textoOs(ImpOs::TLayoutTexto::Bobina2_80, d));
    const auto itens = [](const QStringList& l) {
        const int i = int(l.indexOf(s("ITEM CODIGO DESCRICAO   QTD. UN. VL_UNIT VL_ITEM")));
        return l.mid(i + 2, 4) + l.mid(i + 10, 4);
    };
    EXPECT_EQ(itens(rolo), itens(roloOs));
    EXPECT_TRUE(itens(rolo).join(s("|")).contains(s("TOTAL(R$)")));
}

// What the prints say of the budget's data: money wider than its field keeps every digit; units,
// item numbers, the fiscal notice, the services' codes and "R$" of each roll, the final feeds.
TEST_F(TFixtureImpressaoOrc, CasosDasLinhas)
{
    using L = ImpOrc::TLayoutOrc;
    ImpOs::TDadosTexto d = dados();
    const QString m = QString::fromLatin1(texto(L::Matricial, d));
    EXPECT_TRUE(m.contains(s("12.345,67 12.345,67 |"))) << m.toStdString(); // unit and total, none cut
    EXPECT_TRUE(m.contains(s("|2   PÇ FILTRO DE OLEO"))); // the dot-matrix form keeps the unit as stored
    const QString m2 = QString::fromLatin1(texto(L::Matricial2, d));
    EXPECT_TRUE(m2.contains(s("\x1bGORÇAMENTO:318\r\n"))) << m2.toStdString(); // the number in bold

    struct TCaso {
        L layout;
        bool bNaoFiscal;
        const char* contem;
        const char* naoContem;
    };
    const TCaso casos[] = {
        {L::Bobina89, true, " ORCAMENTO NR:318                      NAO E CUPOM FISCAL  \r\n", nullptr},
        {L::Bobina89, false, " ORCAMENTO NR:318  ", "NAO E CUPOM FISCAL"},
        {L::Bobina89, true, "002 AMT-DIANT-01", nullptr},
        {L::Bobina89, true, "          2       PC X 10,00     ", nullptr},
        {L::Bobina89, true, "          1          X 12345,67 ", nullptr},
        {L::Bobina89, true, " 004 71", nullptr},     // the service's key, not its code
        {L::Bobina89, true, "50,00\r\n", "50,00R$"}, // and its value without "R$"
        {L::Bobina80, true, "50,00R$\r\n", nullptr},
        {L::Bobina2_89, true, "PRISMA:12", "DATA EMISSAO"},
        {L::Bobina80, false, "DATA EMISSAO:05/03/2026", "NAO E CUPOM FISCAL"},
    };
    for (const TCaso& c : casos) {
        d.bNaoFiscal = c.bNaoFiscal;
        const QString t = QString::fromLatin1(texto(c.layout, d));
        EXPECT_TRUE(t.contains(s(c.contem))) << c.contem << "\n" << t.toStdString();
        if (c.naoContem)
            EXPECT_FALSE(t.contains(s(c.naoContem))) << c.naoContem;
    }
    d.bNaoFiscal = true;
    // A roll ends with "Pular" + 1 empty lines and no cut.
    for (int pula : {0, 3}) {
        const QByteArray t = texto(L::Bobina2_80, d, pula);
        EXPECT_TRUE(t.endsWith(QByteArray("NAO E CUPOM FISCAL---------------\r\n") + QByteArray("\r\n").repeated(pula + 1)));
    }

    // The hundredth item keeps three digits.
    for (int i = 3; i <= 98; ++i)
        d.produtos << d.produtos[0];
    const QString cem = QString::fromLatin1(texto(L::Bobina89, d));
    EXPECT_TRUE(cem.contains(s(" 098 FLT01")));
    EXPECT_TRUE(cem.contains(s(" 099 72")));
    EXPECT_TRUE(cem.contains(s(" 100 71")));
}

// The dot-matrix forms with what the budget may lack: a message of blanks prints only on
// Matricial 2, no entry date prints a blank date, a 48-character street without number keeps the
// address field at 52 characters, no items and no defects print the head and the totals alone.
TEST_F(TFixtureImpressaoOrc, FormulariosComDadosAusentes)
{
    using L = ImpOrc::TLayoutOrc;
    ImpOs::TDadosTexto d = dados();
    d.sMensagem = s("   ");
    d.os.insert(s("CM_DAT_ENT"), QVariant());
    d.cli.insert(s("CM_END_CLI"), s("R").repeated(48));
    d.cli.insert(s("CM_NUM_END"), QString());
    d.produtos.clear();
    d.servicosLista.clear();
    d.defeitos.clear();
    const QStringList m = linhasOrc(texto(L::Matricial, d));
    EXPECT_FALSE(m.join(s("|")).contains(s("DEFEITOS")));
    EXPECT_EQ(m[18], m[17]); // the column heads' rule, then straight the totals' rule
    EXPECT_TRUE(m[20].contains(s("|ENTR:          | SERV:")));
    EXPECT_EQ(m.size(), 32); // head, customer, heads, totals, signature, rule, form feed
    const QStringList m2 = linhasOrc(texto(L::Matricial2, d));
    const QString sEnd = m2[6].mid(m2[6].indexOf(s("End:")));
    EXPECT_TRUE(sEnd.startsWith(s("End:") + s("R").repeated(48) + s(" Bai:SAVASSI"))) << sEnd.toStdString();
    EXPECT_TRUE(m2[7].contains(s("DATA ENTRADA: ")));
    EXPECT_TRUE(m2.join(s("|")).contains(s("\x0f\x1bH   |"))); // the blank message line
}

// The thermal receipt on both printers, as the network printer receives it.
TEST_F(TFixtureImpressaoOrc, ReciboTermicoNasDuasImpressoras)
{
    ImpOs::TOpcoesTermica op;
    op.bImpLoc = true;
    op.localizacoes = {s("CORREDOR A - ESTANTE 3 - Lado: [E]  - PRATELEIRA 2 - CAIXA 15 E MAIS"), s(ImpOs::kSemLocalizacao)};
    {
        TImpressoraRede impressora;
        TCfgImpMp cfg;
        cfg.sNome = s("BALCAO TERMICA");
        cfg.sPorta = impressora.Caminho();
        cfg.iPulaLinhas = 2;
        ASSERT_EQ(ConfigsBematech::Salva(*b.dm, cfg), QString());
        ASSERT_TRUE(ImpOrc::ImprimeBematech(*b.dm, dados(), cfg.sNome, op));
        const QList<QByteArray> docs = impressora.Documentos();
        ASSERT_EQ(docs.size(), 1);
        confereGoldenOrc(docs.at(0), "termica_bematech.bin");
    }
    {
        TImpressoraRede impressora;
        b.inst.Escreve(s("DarumaFramework.ini"), impressora.Caminho().toLatin1() + "\r\n");
        ASSERT_TRUE(ImpOrc::ImprimeDaruma(*b.dm, dados(), op));
        const QList<QByteArray> docs = impressora.Documentos();
        ASSERT_EQ(docs.size(), 1);
        confereGoldenOrc(docs.at(0), "termica_daruma.bin");
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();

    // The blocks: the approval line, the signature with the notice, "R$" after every value.
    const QStringList bl = ImpOrc::BlocosBematech(dados());
    EXPECT_TRUE(bl.contains(s("Aprovado: Sim[  ]     Não[  ]")));
    EXPECT_TRUE(bl.last().endsWith(s("---------------NAO E CUPOM FISCAL--------------\n\n")));
    EXPECT_TRUE(bl.join(QString()).contains(s("12345,67R$\n")));
    EXPECT_TRUE(bl.join(QString()).contains(s("ORÇAMENTO DE SERVICO:318\nENTRADA:02/03/2026\n")));

    // On Daruma a text without line break fills the width, so the next text starts a new line.
    const QStringList da = ImpOrc::BlocosDaruma(dados());
    EXPECT_EQ(da[1], s("DATA EMISSAO:05/03/2026").leftJustified(48));

    // A missing configuration is told and nothing printed.
    EXPECT_FALSE(ImpOrc::ImprimeBematech(*b.dm, dados(), s("NAO EXISTE")));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A configuração de impressora Bematech informada não foi encontrada. Selecione a configuração "
                                            "desse computador novamente.")});
}

// What each output asks of the report module: the budget's title, its "OC" declaration, the
// warranty and the delivery days only on paper, the insurer kind for the insurer outputs.
TEST_F(TFixtureImpressaoOrc, PedidoDoRelatorioPorSaida)
{
    Executa(b, s("UPDATE TAB_CAD_DECLARACAO SET CM_TEXTO = 'EU [NOME] CPF [CPF] RETIREI O [NUMERO] [nome]' WHERE CM_TIP_DECLARACAO = 'OC'"));
    Executa(b, s("UPDATE TAB_CAD_DECLARACAO SET CM_TEXTO = 'TEXTO DA OS' WHERE CM_TIP_DECLARACAO = 'OS'"));
    OpcoesOrc::TOpcoes op;
    op.iTipo = -1;
    op.bDeclaracao = op.bCodProd = op.bPercentual = op.bDiasUteis = op.bRodape = true;
    op.sDiasUteis = s("5");
    using S = OpcoesOrc::TSaida;
    struct TCaso {
        S saida;
        ImpOS tipo;
        bool bMarcas, bDias, bGarantia;
    };
    const TCaso casos[] = {
        {S::Impressao, ImpOS::OSInteira, true, true, true},       {S::ImpressaoSeguradora, ImpOS::OSSeguradora, true, true, true},
        {S::PDF, ImpOS::OSInteira, true, false, false},           {S::Email, ImpOS::OSInteira, true, false, false},
        {S::PDFSeguradora, ImpOS::OSSeguradora, false, false, false}, {S::EmailSeguradora, ImpOS::OSSeguradora, false, false, false},
    };
    for (const TCaso& c : casos) {
        TFrmDMImpOS rel(*b.dm);
        OpcoesOrc::PreencheRelatorio(*b.dm, kOrc, op, c.saida, rel);
        const int i = int(&c - casos);
        EXPECT_TRUE(rel.bOrc) << i;
        EXPECT_FALSE(rel.bImpPgt) << i;
        EXPECT_EQ(rel.TipoImpressao, c.tipo) << i;
        EXPECT_EQ(rel.bDeclaracao, c.bMarcas) << i;
        EXPECT_EQ(rel.bcodprod, c.bMarcas) << i;
        EXPECT_EQ(rel.bPercDesconto, c.bMarcas) << i;
        EXPECT_EQ(rel.sDeclaracao, c.bMarcas ? s("EU MARIA SOUZA CPF 222.333.444-05 RETIREI O 318 [nome]") : QString()) << i;
        EXPECT_EQ(rel.sDiasUteis, c.bDias ? s("Entrega em 5 dias úteis.") : QString()) << i;
        EXPECT_EQ(rel.sGarantia, c.bGarantia ? s("A garantia é de 3 MESES ou 5000 rodados.") : QString()) << i;
        EXPECT_TRUE(rel.sRodape.startsWith(s("ATENÇÃO PREZADO CLIENTE: Não assumimos responsabilidade por objetos"))) << i;
        EXPECT_TRUE(rel.sRodape.contains(s("veículo.  O Material usado"))) << i;
    }
    op.iTipo = 3;
    TFrmDMImpOS rel(*b.dm);
    OpcoesOrc::PreencheRelatorio(*b.dm, kOrc, op, S::Impressao, rel);
    EXPECT_EQ(rel.TipoImpressao, ImpOS::OSReduzida);
}
