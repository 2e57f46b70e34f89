// The CF-e extracts on the three thermal models from one kept CF-e and its cancellation
// (tests/fixtures/sat): the bytes each printer receives against golden files (the 80-mm roll's
// ESC/POS, the Bematech MP's and the Daruma's on a loopback raw printer), the Bematech's QR and
// Code 128 pictures read back with zbarimg, the Daruma's QR and bars in its markup, and each
// model's refusals: no XML, no Bematech set-up, a Bematech or a Daruma that does not answer.
#include "fiscal/sat/ExtratoSAT.h"

#include "core/Utf8.h"
#include "devices/ComunicImpressorasMP.h"
#include "devices/ConfigsBematech.h"
#include "platform/Plataforma.h"
#include "support/Ambiente.h"
#include "support/DocumentoCaixa.h"
#include "support/ImpressoraRede.h"
#include "support/Pdf.h"
#include "ui/EscPos.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString fixturaSat(const char* nome)
{
    QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/sat/") + QLatin1String(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

class ExtratoTermicoSAT : public ::testing::Test {
protected:
    TTesteBanco b;
    static constexpr int kCod = 900;
    const QString chave = QStringLiteral("35170114200166000166599000040190000011234569");
    const QString chaveCanc = QStringLiteral("35170214200166000166599000040190000021234565");

    void SetUp() override
    {
        ImpressoraBematech::EsperaNovaTentativa = 0;
        b.Sql(s("INSERT INTO TAB_CFG_SAT (CM_COD_CFG_SAT, CM_MOD_IMP) VALUES (1, 'BOB80')"));
        b.Sql(s("INSERT INTO TAB_SAT_CFE (CM_COD_SAT_CFE, CM_COD_FATURA, CM_STA_TUS, CM_CHA_VE, CM_NUM_CFE, CM_XML_SAT, "
                "CM_XML_CANCELA) VALUES (?, -1, 'CN', ?, '000001', ?, ?)"),
              {kCod, s("CFe") + chave, fixturaSat("venda.xml"), fixturaSat("cancelamento.xml")});
    }
    void bobina(const QString& sCaminho) { b.Sql(s("UPDATE TAB_CFG_SAT SET CM_CMH_IMP_BOB = ?"), {sCaminho}); }
    void bematech(const QString& sPorta)
    {
        TCfgImpMp cfg;
        cfg.sNome = s("CAIXA SAT");
        cfg.sPorta = sPorta;
        cfg.iPulaLinhas = 3;
        const QList<TCfgImpMp> lista = ConfigsBematech::Lista(*b.dm);
        if (!lista.isEmpty())
            cfg.iCod = lista.first().iCod;
        ASSERT_EQ(ConfigsBematech::Salva(*b.dm, cfg), QString());
    }
    // The extract (or its cancellation) on the model, printed to one loopback document.
    QByteArray imprime(const QString& sModelo, bool bCanc)
    {
        TImpressoraRede impressora;
        if (sModelo == QLatin1String("BOB80"))
            bobina(impressora.Caminho());
        else if (sModelo == QLatin1String("BEMATECH"))
            bematech(impressora.Caminho());
        else
            b.inst.Escreve(s("DarumaFramework.ini"), impressora.Caminho().toLatin1() + "\r\n");
        const bool ok = bCanc ? ExtratoSAT::ImpCancCFE(*b.dm, kCod, sModelo) : ExtratoSAT::ImpCFE(*b.dm, kCod, sModelo);
        EXPECT_TRUE(ok) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
        const QList<QByteArray> docs = impressora.Documentos();
        return docs.value(0);
    }
    // This computer's scratch picture of the Bematech extract, as zbarimg reads it.
    QString imagem(const char* nome)
    {
        QString pc = Plataforma::NomeDoComputador();
        pc.remove(QRegularExpression(s("[^A-Za-z0-9_-]")));
        return Pdf::Roda(s("zbarimg"), {s("--raw"), s("-q"), b.inst.Caminho(s("Temp/SAT_") + (pc.isEmpty() ? s("PC") : pc) + s("/") + s(nome))})
            .trimmed();
    }
};

} // namespace

TEST_F(ExtratoTermicoSAT, BytesDeCadaModelo)
{
    const struct {
        const char *modelo, *golden;
        bool bCanc;
    } casos[] = {
        {"BOB80", "venda_bob80.bin", false},    {"BOB80", "cancelamento_bob80.bin", true},
        {"BEMATECH", "venda_bematech.bin", false}, {"BEMATECH", "cancelamento_bematech.bin", true},
        {"DARUMA", "venda_daruma.bin", false},  {"DARUMA", "cancelamento_daruma.bin", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.golden);
        b.msg.ditas.clear();
        const QByteArray bytes = imprime(s(c.modelo), c.bCanc);
        ComparaGoldenCaixa(bytes, s("sat"), s(c.golden));
        EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(bytes.contains("CUPOM FISCAL ELETRONICO - SAT"));
        EXPECT_EQ(bytes.contains("PASTILHA DE FREIO"), !c.bCanc);
        EXPECT_EQ(bytes.contains("DADOS DO CUPOM FISCAL ELETRONICO DE"), c.bCanc);
    }
}

// The Bematech prints the QR codes and the cancelled key as pictures; the Daruma names them in
// its markup.
TEST_F(ExtratoTermicoSAT, QRCodeEBarrasDeCadaModelo)
{
    const QString venda = fixturaSat("venda.xml"), canc = fixturaSat("cancelamento.xml");
    const QString qr = ExtratoSAT::GeraQRCode(venda, chave, QString());
    const QString qrCanc = ExtratoSAT::GeraQRCodeCanc(chaveCanc, canc, QString());
    imprime(s("BEMATECH"), false);
    EXPECT_EQ(imagem("QRCODE.BMP"), qr);
    imprime(s("BEMATECH"), true);
    EXPECT_EQ(imagem("QRCODE.BMP"), qr);
    EXPECT_EQ(imagem("QRCODE_CANC.BMP"), qrCanc);
    EXPECT_EQ(imagem("CFe128.BMP"), chave);

    const QByteArray daruma = imprime(s("DARUMA"), true);
    EXPECT_TRUE(daruma.contains(qr.toLatin1())) << daruma.toStdString();
    EXPECT_TRUE(daruma.contains(qrCanc.toLatin1()));
    EXPECT_TRUE(daruma.contains(TFrmEscPos::BlocoBarras128c(chave)));
    EXPECT_TRUE(daruma.contains(TFrmEscPos::BlocoBarras128c(chaveCanc)));
    EXPECT_FALSE(daruma.contains("<code128>"));
    // The Daruma's lines are 48 columns and no line end: the total, a blank line, the payment.
    const QByteArray vendaDaruma = imprime(s("DARUMA"), false);
    EXPECT_TRUE(vendaDaruma.contains("TOTAL R$" + QByteArray(48 - 8 - 5, ' ') + "29,00" + QByteArray(48, ' ') + "Dinheiro"))
        << vendaDaruma.toStdString();
}

TEST_F(ExtratoTermicoSAT, Recusas)
{
    // No Bematech set-up at all.
    EXPECT_FALSE(ExtratoSAT::ImpCFE(*b.dm, kCod, s("BEMATECH")));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A configuração de impressora Bematech informada não foi encontrada. Selecione a "
                                            "configuração desse computador novamente.")});
    // A Bematech and a Daruma that do not answer.
    bematech(ImpressoraDesligada());
    b.msg.ditas.clear();
    EXPECT_FALSE(ExtratoSAT::ImpCFE(*b.dm, kCod, s("BEMATECH")));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("FALHA ao imprimir, verifique as configurações/comunicação e tente novamente.")});
    b.inst.Escreve(s("DarumaFramework.ini"), ImpressoraDesligada().toLatin1());
    b.msg.ditas.clear();
    EXPECT_FALSE(ExtratoSAT::ImpCancCFE(*b.dm, kCod, s("DARUMA")));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Não foi possível se comunicar com a impressora DARUMA.")});
    // Without the XML nothing is opened: the notice only.
    b.Sql(s("UPDATE TAB_SAT_CFE SET CM_XML_SAT = NULL"));
    for (const char* modelo : {"BOB80", "BEMATECH", "DARUMA"}) {
        b.msg.ditas.clear();
        EXPECT_FALSE(ExtratoSAT::ImpCFE(*b.dm, kCod, s(modelo)));
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Sem o XML do CF-e.")}) << modelo;
        b.msg.ditas.clear();
        EXPECT_FALSE(ExtratoSAT::ImpCancCFE(*b.dm, kCod, s(modelo)));
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Sem o XML do da CF-e.")}) << modelo;
    }
    // A model of no printer prints nothing and says nothing.
    b.msg.ditas.clear();
    EXPECT_FALSE(ExtratoSAT::ImpCFE(*b.dm, kCod, s("bematech")));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// A CF-e whose emit group came back with its CNPJ and IE only: the extract still opens with the
// company's name and address, from its register.
TEST_F(ExtratoTermicoSAT, SemNomeNemEnderecoNoCFeOExtratoTrazOsDaEmpresa)
{
    QString xml = fixturaSat("venda.xml");
    xml.remove(QRegularExpression(s("<xNome>AUTO MECANICA QUELLOX LTDA</xNome>|<xFant>[^<]*</xFant>|<enderEmit>.*</enderEmit>")));
    ASSERT_FALSE(xml.contains(s("RUA DAS OFICINAS")));
    b.Sql(s("UPDATE TAB_SAT_CFE SET CM_XML_SAT = ? WHERE CM_COD_SAT_CFE = ?"), {xml, kCod});
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_RAZ_SOC = 'MECANICA NOVA & FILHOS LTDA', CM_FAN_TAS = 'OFICINA NOVA', "
            "CM_END = 'AV BRASIL', CM_NUM_END = '55', CM_BAI = 'JARDIM', CM_CID = 'CAMPINAS'"));
    const QByteArray bytes = imprime(s("BOB80"), false);
    for (const char* t : {"MECANICA NOVA & FILHOS LTDA", "OFICINA NOVA", "AV BRASIL, 55- JARDIM- CAMPINAS", "PASTILHA DE FREIO"})
        EXPECT_TRUE(bytes.contains(t)) << t;
    // The stored CF-e is left as the SAT gave it.
    EXPECT_FALSE(b.Valor(s("SELECT CM_XML_SAT FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"), {kCod}).toString().contains(s("AV BRASIL")));
}
