// The walk-in budget's prints: every text layout and thermal receipt as golden bytes, each naming
// the person typed on the budget (never customer 1 that its key points at, nor any address), the
// report in its walk-in mode read back from the PDF, and a printer that does not answer.
#include "OrcamentoAvulsoTeste.h"

#include "devices/ComunicImpressorasMP.h"
#include "devices/ConfigsBematech.h"
#include "orders/FrmDMImpOs.h"
#include "orders/ImpOrc.h"
#include "orders/ImpOrcAvulso.h"
#include "orders/ImpOrcOpcoes.h"
#include "context/DMPrincipal.h"
#include "ui/PrintGNRDialog.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/DocumentoCaixa.h"
#include "support/ImpressoraRede.h"
#include "support/TextoPdf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace OrcamentoAvulsoTeste;

namespace {

class TFixtureImpressaoOrcAvulso : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir pasta;

    void SetUp() override
    {
        ImpressoraBematech::EsperaNovaTentativa = 0;
        b.dm->sNomePC = s("BALCAO1");
        OrcamentoAvulso(b);
    }
    void TearDown() override { ImpressoraBematech::EsperaNovaTentativa = 1000; }
    ImpOs::TDadosTexto dados()
    {
        ImpOs::TDadosTexto d = ImpOrcAvulso::Carrega(*b.dm, kOrc);
        d.emissao = QDateTime(QDate(2026, 3, 5), QTime(10, 20, 30));
        return d;
    }
    QByteArray texto(ImpOrc::TLayoutOrc layout)
    {
        const QString arq = pasta.filePath(s("saida.prn"));
        QFile::remove(arq);
        TPrintGNRDialog imp;
        imp.PortaPar = arq;
        ImpOrc::Imprime(imp, layout, dados(), 3, ImpOrc::TOrigemOrc::Avulso);
        QFile f(arq);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

// The golden file of a walk-in print; QUELLOX_GRAVA_GOLDEN=1 writes it anew after a reviewed change.
void confereGoldenOrcAvulso(const QByteArray& bytes, const char* pasta, const char* nome)
{
    const QString dir = s(QUELLOX_SOURCE_DIR "/tests/fixtures/") + s(pasta);
    if (qEnvironmentVariableIsSet("QUELLOX_GRAVA_GOLDEN")) {
        QDir().mkpath(dir);
        QFile f(dir + s("/") + s(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return;
    }
    ComparaGoldenCaixa(bytes, s(pasta), s(nome));
}

// What no walk-in print may show: customer 1's and the other customer's data, or an address.
void semOutroClienteOrcAvulso(const QByteArray& bytes, const char* nome)
{
    for (const char* alheio : {"BALC\xc3""O", "BALC\xc3O", "RUA DO BALCAO", "52998224725", "3100000000", "JO\xc3""O", "AV BRASIL",
                               "11144477735", "SAVASSI"})
        EXPECT_FALSE(bytes.contains(alheio)) << nome << ": " << alheio;
}

} // namespace

// Each text model's bytes, with its walk-in title, the typed name on the forms that print one,
// and the typed document and phones where the form has their place.
TEST_F(TFixtureImpressaoOrcAvulso, CadaModeloComAPessoaDigitada)
{
    using L = ImpOrc::TLayoutOrc;
    const struct {
        L layout;
        const char* arquivo;
        QList<QByteArray> contem;
    } casos[] = {
        {L::Matricial, "matricial.prn", {"|ORC. AVULSO NR:318", "CLIENTE:ANA PEREIRA", "CPF\\CNPJ:12345678909", "(31)3344-5566 / (31)97777-6655"}},
        {L::Matricial2, "matricial2.prn", {"OR\xc7 AVULSO:318", "Cliente:ANA PEREIRA", "F:(31)3344-5566", "Cel:(31)97777-6",
                                           "CNPJ/CPF:12345678909"}},
        {L::Bobina89, "bobina89.prn", {"CLIENTE:ANA PEREIRA", "TEL:(31)3344-5566/(31)97777-6655", "Ass:ANA PEREIRA"}},
        {L::Bobina80, "bobina80.prn", {"CLIENTE:ANA PEREIRA", "TEL:(31)3344-5566/(31)97777-6655"}},
        {L::Bobina2_89, "bobina2_89.prn", {"CLIENTE:ANA PEREIRA"}},
        {L::Bobina2_80, "bobina2_80.prn", {"CLIENTE:ANA PEREIRA"}},
    };
    for (const auto& c : casos) {
        const QByteArray t = texto(c.layout);
        for (const QByteArray& parte : c.contem)
            EXPECT_TRUE(t.contains(parte)) << c.arquivo << ": " << parte.toStdString();
        semOutroClienteOrcAvulso(t, c.arquivo);
        confereGoldenOrcAvulso(t, "impressao_orc_avulso", c.arquivo);
    }
}

// The thermal receipt as each printer receives it: the typed name, no address line, the phones
// joined by "/" (only the mobile: no separator), the signature with the name cut to 31.
TEST_F(TFixtureImpressaoOrcAvulso, ReciboTermicoNasDuasImpressoras)
{
    {
        TImpressoraRede impressora;
        TCfgImpMp cfg;
        cfg.sNome = s("BALCAO TERMICA");
        cfg.sPorta = impressora.Caminho();
        cfg.iPulaLinhas = 2;
        ASSERT_EQ(ConfigsBematech::Salva(*b.dm, cfg), QString());
        ASSERT_TRUE(ImpOrc::ImprimeBematech(*b.dm, dados(), cfg.sNome, {}, ImpOrc::TOrigemOrc::Avulso));
        const QList<QByteArray> docs = impressora.Documentos();
        ASSERT_EQ(docs.size(), 1);
        semOutroClienteOrcAvulso(docs[0], "bematech");
        confereGoldenOrcAvulso(docs[0], "termicas", "orc_avulso_bematech.bin");
    }
    {
        TImpressoraRede impressora;
        b.inst.Escreve(s("DarumaFramework.ini"), impressora.Caminho().toLatin1() + "\r\n");
        ASSERT_TRUE(ImpOrc::ImprimeDaruma(*b.dm, dados(), {}, ImpOrc::TOrigemOrc::Avulso));
        const QList<QByteArray> docs = impressora.Documentos();
        ASSERT_EQ(docs.size(), 1);
        semOutroClienteOrcAvulso(docs[0], "daruma");
        confereGoldenOrcAvulso(docs[0], "termicas", "orc_avulso_daruma.bin");
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();

    const QString bl = ImpOrc::BlocosBematech(dados(), {}, ImpOrc::TOrigemOrc::Avulso).join(QString());
    EXPECT_TRUE(bl.contains(s("CLIENTE:") + s(kNomeAvulso) + s("\nTEL:(31)3344-5566/(31)97777-6655\n---"))) << bl.toStdString();
    EXPECT_TRUE(bl.contains(s("          Ass:") + s(kNomeAvulso).left(31) + s("\n")));
    EXPECT_FALSE(bl.contains(s("RUA DO BALCAO")));

    BaseOs::Executa(b, s("UPDATE TAB_CAD_OS SET CM_TEL_CLI = '  ' WHERE CM_COD_OS = ?"), {kOrc});
    const QString soCelular = ImpOrc::BlocosDaruma(dados(), {}, ImpOrc::TOrigemOrc::Avulso).join(QString());
    EXPECT_TRUE(soCelular.contains(s("\nTEL:(31)97777-6655\n"))) << soCelular.toStdString();
}

// A text print to a printer that does not answer is told in Portuguese, naming the printer;
// the thermal one too.
TEST_F(TFixtureImpressaoOrcAvulso, ImpressoraQueNaoResponde)
{
    const QString desligada = ImpressoraDesligada();
    EXPECT_FALSE(ImpOrc::ImprimeNaPorta(*b.dm, kOrc, ImpOrc::TLayoutOrc::Bobina80, desligada, 3, ImpOrc::TOrigemOrc::Avulso));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.Textos()[0].contains(desligada.mid(6))) << b.msg.Textos()[0].toStdString();

    b.msg.ditas.clear();
    b.inst.Escreve(s("DarumaFramework.ini"), desligada.toLatin1() + "\r\n");
    EXPECT_FALSE(ImpOrc::ImprimeDaruma(*b.dm, dados(), {}, ImpOrc::TOrigemOrc::Avulso));
    EXPECT_EQ(b.msg.ditas.size(), 1);
}

// The report of a walk-in budget: the typed name, the masked CPF only when asked for, the
// phones, never an address even when the address box would ask for one, and no customer row.
TEST_F(TFixtureImpressaoOrcAvulso, RelatorioComAPessoaDigitada)
{
    OpcoesOrc::TOpcoes op;
    op.iTipo = 0;
    op.bEndereco = true;
    for (const bool bDocumento : {false, true}) {
        op.bDocumentos = bDocumento;
        TFrmDMImpOS rel(*b.dm);
        OpcoesOrc::PreencheRelatorio(*b.dm, kOrc, op, OpcoesOrc::TSaida::PDF, rel, true);
        EXPECT_TRUE(rel.bOrcAvulso);
        EXPECT_TRUE(rel.bOcultaEnd);
        const QString arq = pasta.filePath(s("avulso_%1.pdf").arg(int(bDocumento)));
        ASSERT_TRUE(rel.GerarPDF(arq)) << rel.Erro().toStdString();
        const QString t = TextoPdf(arq);
        EXPECT_TRUE(t.contains(s(kNomeAvulso))) << t.toStdString();
        EXPECT_TRUE(t.contains(s("(31)3344-5566 / (31)97777-6655"))) << t.toStdString();
        EXPECT_EQ(t.contains(s("123.456.789-09")), bDocumento) << t.toStdString();
        for (const char* alheio : {"BALCÃO", "RUA DO BALCAO", "JOÃO DA SILVA", "AV BRASIL", "balcao@loja.test"})
            EXPECT_FALSE(t.contains(s(alheio))) << alheio;
    }
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CLI WHERE CM_COD_CLI < 1")).toInt(), 0);
}
