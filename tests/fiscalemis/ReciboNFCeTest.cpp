// The NFC-e receipt of a stored document: its ESC/POS bytes as a raw network printer receives
// them (an authorised one, an offline one, a homologation one), the QR code decoded back to the
// document's own and its hash recomputed with the CSC, the Daruma and Bematech receipts through
// the cash's drivers, and a printer that is off told in Portuguese, the document left as it was.
#include "ConsultaNFeTeste.h"

#include "devices/ConfigsBematech.h"
#include "core/Codificacao.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "dfe/core/QrCode.h"
#include "fiscal/nfe/emissao/ImpressorasNFCe.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NotasFiscais.h"
#include "context/DMPrincipal.h"
#include "support/DocumentoCaixa.h"
#include "support/FusoDoProcesso.h"
#include "support/ImpressoraRede.h"
#include "support/Pdf.h"

#include <QScopeGuard>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ctime>

namespace {

constexpr const char* kCSCReciboNFCe = "0123456789ABCDEF0123456789ABCDEF";

class ReciboNFCeTest : public TConsultaNFeTeste {
protected:
    ReciboNFCeTest()
    {
        // The states' addresses of the receipt, fixed so that the bytes kept stay the same.
        banco.inst.Escreve(s("ZvNFeServicos.ini"),
                           "[NFCe_SP_H]\nURL-QRCode=https://homologacao.nfce.sp.teste/qrcode\n"
                           "URL-ConsultaNFCe=http://homologacao.nfce.sp.teste/consulta\n"
                           "[NFCe_SP_P]\nURL-QRCode=https://www.nfce.sp.teste/qrcode\n"
                           "URL-ConsultaNFCe=http://www.nfce.sp.teste/consulta\n");
        banco.Sql(s("UPDATE TAB_NFE_CFG SET CM_ID_CSC = '000001', CM_CSC = ? WHERE CM_COD_CFG = 1"),
                  {Instalacao::Cifra(s(kCSCReciboNFCe))});
        ImpressorasNFCe::EsperaNovaTentativa = 0;
    }
    ~ReciboNFCeTest() override { ImpressorasNFCe::EsperaNovaTentativa = 1000; }

    // The NFC-e module loaded.
    TFrmNovoModuloNFE& ModuloNFCe()
    {
        TFrmNovoModuloNFE& m = Consultor();
        m.bNFCE = true;
        EXPECT_TRUE(m.CarregarConfiguracoes());
        m.ZvNFe1().Configuracoes().WebServices().TimeZoneConf().setModoDeteccao(zvAuxiliar::TTimeZoneModoDeteccao::tzPCN);
        return m;
    }
    // The fixture document signed with the company's certificate (its QR code made with the CSC),
    // with the authority's protocol when nProt is given, stored as document iCod.
    // A consumer other than the file's when sDest is given.
    // A payment code other than the file's cash when tPag is given.
    QByteArray Guarda(TFrmNovoModuloNFE& m, int iCod, const char* arquivo, const QByteArray& nProt = {},
                      const QByteArray& sDest = {}, const QByteArray& tPag = {})
    {
        QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/nfce/") + QLatin1String(arquivo));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo;
        QByteArray fonte = f.readAll();
        if (!sDest.isEmpty())
            fonte.replace("<CPF>12345678909</CPF>", sDest);
        if (!tPag.isEmpty())
            fonte.replace("<tPag>01</tPag>", "<tPag>" + tPag + "</tPag>");
        TNotasFiscais& notas = m.ZvNFe1().NotasFiscais();
        notas.Clear();
        EXPECT_TRUE(notas.LoadFromString(fonte));
        notas[0].Assinar();
        QByteArray xml = notas[0].XMLAssinado();
        const TNFe& nfe = notas[0].NFe();
        const QByteArray chave = notas[0].NumID().toLatin1();
        if (!nProt.isEmpty()) {
            const qsizetype inicio = xml.indexOf("<NFe");
            xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                  + xml.mid(inicio)
                  + "<protNFe versao=\"4.00\"><infProt><tpAmb>" + QByteArray::number(nfe.Ide.tpAmb == TpcnTipoAmbiente::taHomologacao ? 2 : 1)
                  + "</tpAmb><verAplic>SP_NFCE_PL_009_V400</verAplic><chNFe>" + chave
                  + "</chNFe><dhRecbto>2026-12-20T10:30:17-03:00</dhRecbto><nProt>" + nProt
                  + "</nProt><digVal>" + nfe.signature.DigestValue.toLatin1()
                  + "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
        }
        banco.Sql(s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_NUM_NF, CM_TIP_AMB, CM_TIP_EMI, CM_CHA_VE_NFE, "
                    "CM_XML_ENTRG) VALUES (?, '65', ?, ?, ?, ?, ?)"),
                  {iCod, nfe.Ide.nNF, nfe.Ide.tpAmb == TpcnTipoAmbiente::taHomologacao ? 2 : 1,
                   nfe.Ide.tpEmis == TpcnTipoEmissao::teOffLine ? 9 : 1, QString::fromLatin1(chave), xml});
        return nfe.infNFeSupl.qrCode.toLatin1();
    }
    void PortaBobina(const QString& sPorta)
    {
        banco.Sql(s("UPDATE TAB_NFE_CFG SET CM_CMH_IMP_BOB = ? WHERE CM_COD_CFG = 1"), {sPorta});
    }
    // The receipt of document iCod on a raw network printer.
    QByteArray Bobina(TFrmNovoModuloNFE& m, int iCod, bool bItens = true)
    {
        TImpressoraRede impressora;
        PortaBobina(impressora.Caminho());
        EXPECT_TRUE(m.ImprimeNFCE(iCod, s("BOB80"), bItens));
        const QList<QByteArray> docs = impressora.Documentos();
        EXPECT_EQ(docs.size(), 1);
        return docs.value(0);
    }
    // The text zbarimg reads in the picture.
    static QString Decodifica(const QString& sImagem)
    {
        return Pdf::Roda(s("zbarimg"), {s("--raw"), s("-q"), sImagem}).trimmed();
    }
    // The QR code's data as the receipt's ESC/POS block stores it.
    static QByteArray DadosQR(const QByteArray& recibo)
    {
        // After the level L block comes the store command, GS ( k pL pH 31 50 30, then the data.
        const qsizetype inicio = recibo.indexOf(QByteArray::fromHex("1d286b0300314530")) + 16;
        const qsizetype fim = recibo.indexOf(QByteArray::fromHex("1d286b0300315130"), inicio);
        return recibo.mid(inicio, fim - inicio);
    }
    QString Temporario(const QString& sNome) const { return banco.inst.Caminho(sNome); }
};

} // namespace

// The three receipts byte for byte: an authorised one (consumer CPF, discount, change, the
// remark wrapped), an offline one (contingency, items although not asked, no protocol), a
// homologation one (its two lines, its consult address, the issuer's IM, a CNPJ consumer).
TEST_F(ReciboNFCeTest, RecibosBob80ComOsBytesGuardados)
{
    TFrmNovoModuloNFE& m = ModuloNFCe();
    Guarda(m, 1, "nfce-online.xml", "135260000000101");
    Guarda(m, 2, "nfce-offline.xml");
    Guarda(m, 3, "nfce-homologacao.xml", "135260000000103");

    const QByteArray online = Bobina(m, 1);
    ComparaGoldenCaixa(online, s("nfce"), s("online_bob80.bin"));
    EXPECT_TRUE(online.contains(Codificacao::ParaWindows1252(s("TROCO                                       4,50"))));
    EXPECT_TRUE(online.contains("CPF:123.456.789-09"));
    EXPECT_FALSE(online.contains("#13"));

    const QByteArray offline = Bobina(m, 2, false);
    ComparaGoldenCaixa(offline, s("nfce"), s("offline_bob80.bin"));
    EXPECT_TRUE(offline.contains("EMITIDA EM CONTINGENCIA"));
    EXPECT_TRUE(offline.contains("FILTRO DE AR"));
    EXPECT_TRUE(offline.contains("CONSUMIDOR NAO IDENTIFICADO"));
    EXPECT_FALSE(offline.contains("Protocolo"));
    EXPECT_FALSE(offline.contains("TROCO"));

    const QByteArray homologacao = Bobina(m, 3);
    ComparaGoldenCaixa(homologacao, s("nfce"), s("homologacao_bob80.bin"));
    EXPECT_TRUE(homologacao.contains("EMITIDA EM AMBIENTE DE HOMOLOGACAO"));
    EXPECT_TRUE(homologacao.contains("homologacao.nfce.sp.teste/consulta"));
    EXPECT_FALSE(homologacao.contains("http://"));
    EXPECT_TRUE(homologacao.contains("IE - 110042490114 IM - 4455667"));
    EXPECT_TRUE(homologacao.contains("Valor Total R$                          2.500,00"));
    EXPECT_TRUE(msg.ditas.isEmpty()) << msg.Textos().join(s(" | ")).toStdString();
}

// Each payment form of the layout prints its own name: a Pix (dynamic or static), a slip, a
// deposit or a transfer is not "OUTRO" on the consumer's receipt.
TEST_F(ReciboNFCeTest, FormasDePagamentoDoLeiauteNoRecibo)
{
    TFrmNovoModuloNFE& m = ModuloNFCe();
    const struct {
        const char* tPag;
        const char* rotulo;
    } casos[] = {{"03", "CARTAO CREDITO"},        {"15", "BOLETO BANCARIO"}, {"16", "DEPOSITO BANCARIO"},
                 {"17", "PIX"},                   {"18", "TRANSFERENCIA BANCARIA"},
                 {"19", "PROGRAMA DE FIDELIDADE"}, {"20", "PIX"},            {"99", "OUTRO"}};
    int iCod = 10;
    for (const auto& c : casos) {
        Guarda(m, ++iCod, "nfce-online.xml", "135260000000101", {}, c.tPag);
        const QByteArray recibo = Bobina(m, iCod);
        const QByteArray linha = c.rotulo + QByteArray(48 - int(qstrlen(c.rotulo)) - 5, ' ') + "30,00";
        EXPECT_TRUE(recibo.contains(linha)) << c.tPag;
    }
}

// The emission and the protocol's times print on the issuing state's clock (SP, -03:00),
// whatever offset each was written with: never three hours apart for a computer set to UTC.
TEST_F(ReciboNFCeTest, HorasDoReciboNoRelogioDoEstado)
{
    const struct {
        const char *dhEmi, *dhRecbto;
    } casos[] = {
        {"2026-12-20T13:30:15+00:00", "2026-12-20T10:30:17-03:00"},
        {"2026-12-20T10:30:15-03:00", "2026-12-20T13:30:17+00:00"},
    };
    TFrmNovoModuloNFE& m = ModuloNFCe();
    int iCod = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dhEmi);
        Guarda(m, ++iCod, "nfce-online.xml", "135260000000101");
        QByteArray xml = Cab(iCod).value(s("CM_XML_ENTRG")).toByteArray();
        xml.replace("<dhEmi>2026-12-20T10:30:15-03:00</dhEmi>", QByteArray("<dhEmi>") + c.dhEmi + "</dhEmi>");
        xml.replace("<dhRecbto>2026-12-20T10:30:17-03:00</dhRecbto>", QByteArray("<dhRecbto>") + c.dhRecbto + "</dhRecbto>");
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_XML_ENTRG = ? WHERE CM_COD_DANFE = ?"), {xml, iCod});
        const QByteArray recibo = Bobina(m, iCod);
        EXPECT_TRUE(recibo.contains("Emissao 20/12/2026 10:30:15 - Via Consumidor")) << recibo.toStdString();
        EXPECT_TRUE(recibo.contains("20/12/2026 10:30:17")) << recibo.toStdString();
        EXPECT_FALSE(recibo.contains("13:30:1"));
    }
}

// The QR code printed is the one the document was signed with: its picture decodes to it, and it
// is the code's version 2 with the hash of its text and the CSC (worked out once outside the
// program: printf '%s' '<text><CSC>' | sha1sum). The consumer, identified or foreign, is on the
// receipt and not in the code, which carries none in this version.
TEST_F(ReciboNFCeTest, QRCodeDoReciboEOQueFoiAssinado)
{
    TFrmNovoModuloNFE& m = ModuloNFCe();
    const QByteArray qrGuardado = Guarda(m, 1, "nfce-online.xml", "135260000000101");
    ASSERT_FALSE(qrGuardado.isEmpty());
    const QByteArray recibo = Bobina(m, 1);
    EXPECT_EQ(DadosQR(recibo), qrGuardado);

    const QString sBmp = Temporario(s("qrcode.bmp"));
    ASSERT_TRUE(QrCode::GravaBmp(QString::fromLatin1(DadosQR(recibo)), sBmp));
    const QString sLido = Decodifica(sBmp);
    EXPECT_EQ(sLido, QString::fromLatin1(qrGuardado));
    EXPECT_EQ(sLido, s("https://www.nfce.sp.teste/qrcode?p=35261211222333000181650010000001011123456786|2|1|1|"
                       "5954B4414BA7A42C2BED2CC8B0A30E9639A498E7"));

    // A foreign consumer: the identifier on the receipt; the code is the key's alone.
    const QByteArray qrEstrangeiro =
        Guarda(m, 2, "nfce-online.xml", "135260000000101", "<idEstrangeiro>AB123456</idEstrangeiro>");
    const QByteArray estrangeiro = Bobina(m, 2);
    EXPECT_TRUE(estrangeiro.contains("Id. Estrangeiro:AB123456"));
    EXPECT_EQ(qrEstrangeiro, qrGuardado);
    EXPECT_EQ(DadosQR(estrangeiro), qrEstrangeiro);
}

// The receipt prints the QR code the stored XML carries, never one made again on this computer's
// clock: an NFC-e signed on the state's clock (-03:00) prints that very code whether the process
// runs in São Paulo's zone or in UTC, where a code rebuilt would carry another dhEmi and a hash
// the authority never saw. A stored XML without one still gets a QR code, built from it.
TEST_F(ReciboNFCeTest, QRCodeImpressoEODoXmlEmQualquerFuso)
{
    TFusoDoProcesso fuso("America/Sao_Paulo");
    TFrmNovoModuloNFE& m = ModuloNFCe();
    const QByteArray qrGuardado = Guarda(m, 1, "nfce-online.xml", "135260000000101");
    ASSERT_TRUE(qrGuardado.contains("?p=")) << qrGuardado.toStdString();
    // The stored XML names no other code than the one signed.
    const QByteArray xml = Cab(1).value(s("CM_XML_ENTRG")).toByteArray();
    ASSERT_TRUE(xml.contains(qrGuardado) || xml.contains(QByteArray(qrGuardado).replace("&", "&amp;")));
    // Printed as the program prints outside a send, on the computer's own clock.
    zvAuxiliar::TTimeZoneConf& fusoMotor = m.ZvNFe1().Configuracoes().WebServices().TimeZoneConf();
    zvAuxiliar::TTimeZoneConf& fusoGlobal = zvAuxiliar::TimeZoneConfGlobal();
    const zvAuxiliar::TTimeZoneModoDeteccao modoMotor = fusoMotor.ModoDeteccao(), modoGlobal = fusoGlobal.ModoDeteccao();
    fusoMotor.setModoDeteccao(zvAuxiliar::TTimeZoneModoDeteccao::tzSistema);
    fusoGlobal.setModoDeteccao(zvAuxiliar::TTimeZoneModoDeteccao::tzSistema);
    const auto volta = qScopeGuard([&] {
        fusoMotor.setModoDeteccao(modoMotor);
        fusoGlobal.setModoDeteccao(modoGlobal);
    });
    for (const char* sFuso : {"America/Sao_Paulo", "UTC"}) {
        SCOPED_TRACE(sFuso);
        TFusoDoProcesso noFuso(sFuso);
        EXPECT_EQ(DadosQR(Bobina(m, 1)), qrGuardado);
    }

    // Without infNFeSupl: a code made from the document, for its key.
    const qsizetype i = xml.indexOf("<infNFeSupl>");
    const qsizetype f = xml.indexOf("</infNFeSupl>");
    ASSERT_TRUE(i > 0 && f > i);
    banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_XML_ENTRG = ? WHERE CM_COD_DANFE = 1"), {QByteArray(xml).remove(i, f + 13 - i)});
    const QByteArray semQR = DadosQR(Bobina(m, 1));
    EXPECT_EQ(semQR, qrGuardado);
}

// A printer that is off: told in Portuguese naming its port, nothing changes in the document,
// and the same receipt prints once the printer is back.
TEST_F(ReciboNFCeTest, ImpressoraDesligadaAvisaEImprimeDepois)
{
    TFrmNovoModuloNFE& m = ModuloNFCe();
    Guarda(m, 1, "nfce-online.xml", "135260000000101");
    const QVariantMap antes = Cab(1);
    const QString sDesligada = ImpressoraDesligada();
    PortaBobina(sDesligada);
    EXPECT_FALSE(m.ImprimeNFCE(1, s("BOB80")));
    ASSERT_EQ(msg.ditas.size(), 1);
    EXPECT_TRUE(msg.ditas.at(0).texto.startsWith(s("Não foi possível imprimir a NFC-e: "))) << msg.ditas.at(0).texto.toStdString();
    EXPECT_TRUE(msg.ditas.at(0).texto.contains(sDesligada));
    EXPECT_EQ(Cab(1), antes);
    msg.ditas.clear();

    ComparaGoldenCaixa(Bobina(m, 1), s("nfce"), s("online_bob80.bin"));
    EXPECT_TRUE(msg.ditas.isEmpty());
    // Other letter case is no printer kind.
    EXPECT_FALSE(m.ImprimeNFCE(1, s("bob80")));
    EXPECT_TRUE(msg.ditas.isEmpty());
}

// Daruma: the same content in its blocks, the QR code in the library's markup, the cut; through
// the cash's driver on a raw network printer and into its network spool.
TEST_F(ReciboNFCeTest, ReciboDaruma)
{
    TFrmNovoModuloNFE& m = ModuloNFCe();
    Guarda(m, 1, "nfce-online.xml", "135260000000101");
    {
        TImpressoraRede impressora;
        banco.inst.Escreve(s("DarumaFramework.ini"), impressora.Caminho().toLatin1() + "\r\n");
        EXPECT_TRUE(m.ImprimeNFCE(1, s("DARUMA")));
        const QList<QByteArray> docs = impressora.Documentos();
        ASSERT_EQ(docs.size(), 1);
        ComparaGoldenCaixa(docs.at(0), s("nfce"), s("online_daruma.bin"));
    }
    EXPECT_TRUE(QDir().mkpath(banco.inst.Caminho(s("fila/Imprimir"))));
    banco.inst.Escreve(s("DarumaRede.ini"), (QDir::toNativeSeparators(banco.inst.Pasta()) + s("\\\\fila")).toLatin1());
    EXPECT_TRUE(m.ImprimeNFCE(1, s("DARUMA")));
    const QStringList spool = QDir(banco.inst.Caminho(s("fila/Imprimir"))).entryList(QDir::Files);
    ASSERT_EQ(spool.size(), 1);
    QFile f(banco.inst.Caminho(s("fila/Imprimir/") + spool.at(0)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ComparaGoldenCaixa(f.readAll(), s("nfce"), s("online_daruma_rede.txt"));
    EXPECT_TRUE(msg.ditas.isEmpty()) << msg.Textos().join(s(" | ")).toStdString();

    QFile::remove(banco.inst.Caminho(s("DarumaRede.ini")));
    banco.inst.Escreve(s("DarumaFramework.ini"), ImpressoraDesligada().toLatin1());
    EXPECT_FALSE(m.ImprimeNFCE(1, s("DARUMA")));
    ASSERT_EQ(msg.ditas.size(), 1);
    EXPECT_TRUE(msg.ditas.at(0).texto.startsWith(s("Não foi possível se comunicar com a impressora DARUMA.")));
}

// Bematech: this computer's configuration chosen among the names, the blocks with 26-column
// descriptions, the QR code as this process's bitmap, the feeds and cut; a configuration that
// is not there and a printer that does not answer are told.
TEST_F(ReciboNFCeTest, ReciboBematech)
{
    TFrmNovoModuloNFE& m = ModuloNFCe();
    Guarda(m, 2, "nfce-offline.xml");
    EXPECT_FALSE(m.ImprimeNFCE(2, s("BEMATECH")));
    ASSERT_EQ(msg.ditas.size(), 1);
    EXPECT_EQ(msg.ditas.at(0).texto, s("A configuração de impressora Bematech informada não foi encontrada. Selecione a "
                                       "configuração desse computador novamente."));
    msg.ditas.clear();

    TImpressoraRede impressora;
    const auto configura = [&](const QString& sNome, const QString& sPorta) {
        TCfgImpMp cfg;
        cfg.sNome = sNome;
        cfg.sPorta = sPorta;
        cfg.iPulaLinhas = 3;
        EXPECT_EQ(ConfigsBematech::Salva(*banco.dm, cfg), QString());
        return cfg.iCod;
    };
    configura(s("A BALCAO"), ImpressoraDesligada());
    configura(s("B OFICINA"), ImpressoraDesligada());
    const int iEscolhida = configura(s("C CAIXA"), impressora.Caminho());
    configura(s("D ESTOQUE"), ImpressoraDesligada());
    banco.dm->sNomePC = s("CAIXA1");
    banco.Sql(s("INSERT INTO TAB_PC_IMP_MP (CM_COD_PC_IMP_MP, CM_NOME_PC) VALUES (90, 'CAIXA1')"));
    banco.Sql(s("INSERT INTO TAB_CTR_IMP_MP (CM_COD_CTR_IMP_MP, CM_COD_PC_IMP_MP, CM_COD_IMP_MP, CM_COD_CFG_IMP_MP) "
                "VALUES (90, 90, (SELECT CM_COD_IMP_MP FROM TAB_IMP_MP WHERE CM_DES_CRI = 'NFCE'), ?)"),
              {iEscolhida});

    EXPECT_TRUE(m.ImprimeNFCE(2, s("BEMATECH"), false));
    EXPECT_EQ(m.CmbConfigMp, (QStringList{s("A BALCAO"), s("B OFICINA"), s("C CAIXA"), s("D ESTOQUE")}));
    EXPECT_EQ(m.iCmbConfigMp, 2);
    const QList<QByteArray> docs = impressora.Documentos();
    ASSERT_EQ(docs.size(), 1);
    ComparaGoldenCaixa(docs.at(0), s("nfce"), s("offline_bematech.bin"));
    EXPECT_TRUE(docs.at(0).contains("CONSUMIDOR NAO IDENTIFICADO"));
    EXPECT_TRUE(msg.ditas.isEmpty()) << msg.Textos().join(s(" | ")).toStdString();
    // The bitmap is this process's own, and it is the document's QR code.
    const QString sBmp = m.ArquivoTemporario(s("QRCODE.BMP"));
    EXPECT_FALSE(QFile::exists(banco.inst.Caminho(s("QRCODE.BMP"))));
    EXPECT_EQ(Decodifica(sBmp), QString::fromLatin1(m.ZvNFe1().NotasFiscais()[0].NFe().infNFeSupl.qrCode.toLatin1()));

    banco.Sql(s("UPDATE TAB_CTR_IMP_MP SET CM_COD_CFG_IMP_MP = (SELECT CM_COD_CFG_IMP_MP FROM TAB_CFG_IMP_MP WHERE "
                "CM_NOME_CFG = 'A BALCAO') WHERE CM_COD_CTR_IMP_MP = 90"));
    EXPECT_FALSE(m.ImprimeNFCE(2, s("BEMATECH")));
    ASSERT_EQ(msg.ditas.size(), 1);
    EXPECT_TRUE(msg.ditas.at(0).texto.startsWith(
        s("FALHA ao imprimir, verifique as configurações/comunicação e tente novamente.")));
}
