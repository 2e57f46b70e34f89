// Written, read and written again: the reader gives back every value the writer put in the
// document, so the second text is the first, byte for byte, for a large note with the groups a
// shop's notes carry (in layouts 4.00, 3.10 and 2.00), an NFC-e with its QR code and an
// authorised nfeProc with its protocol.
#include "NFeExemplo.h"

#include "core/Utf8.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfe/NFeR.h"
#include "dfe/nfe/NFeW.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

namespace {

// The infNFe element of a text, as written.
QByteArray infNFeIdaVolta(const QByteArray& xml)
{
    const qsizetype b = xml.indexOf("<infNFe ");
    const qsizetype e = xml.indexOf("</infNFe>");
    return b < 0 || e < 0 ? QByteArray() : xml.mid(b, e + 9 - b);
}

QByteArray escreveIdaVolta(TNFe& nfe)
{
    TNFeW w(nfe);
    w.GerarXml();
    return w.Gerador().ArquivoFormatoXML;
}

// The example note with the groups beyond its plain items: a reference, delivery place, an
// authorised reader, imports, traceability, a vehicle, IPI, other ICMS codes, billing with
// installments, a carrier with volumes and seals, and observations with XML characters.
void enriqueceIdaVolta(TNFe& nfe)
{
    const double dia = ZvUtil::DateTimeToDays(QDateTime(QDate(2024, 11, 10), QTime(0, 0)));
    nfe.Ide.NFref.Add().refNFe = QStringLiteral("35241111222333000181550010000012341123456785");
    nfe.Entrega.CNPJCPF = QStringLiteral("11144477735");
    nfe.Entrega.xLgr = QStringLiteral("AV. PAULISTA");
    nfe.Entrega.nro = QStringLiteral("1000");
    nfe.Entrega.xBairro = QStringLiteral("BELA VISTA");
    nfe.Entrega.cMun = 3550308;
    nfe.Entrega.xMun = QStringLiteral("SAO PAULO");
    nfe.Entrega.UF = QStringLiteral("SP");
    nfe.autXML.Add().CNPJCPF = QStringLiteral("11222333000181");

    TProd& p1 = nfe.Det[0].Prod;
    p1.xProd = QStringLiteral("FILTRO \"OLEO\" & AR <MOTOR>");
    TDICollectionItem& di = p1.DI.Add();
    di.nDi = QStringLiteral("2412345678");
    di.dDi = dia;
    di.xLocDesemb = QStringLiteral("SANTOS");
    di.UFDesemb = QStringLiteral("SP");
    di.dDesemb = dia;
    di.tpViaTransp = TpcnTipoViaTransp::tvMaritima;
    di.vAFRMM = TDecimal4::DeBruto(123400);
    di.tpIntermedio = TpcnTipoIntermedio::tiContaPropria;
    di.cExportador = QStringLiteral("EXP01");
    TAdiCollectionItem& adi = di.adi.Add();
    adi.nAdicao = 1;
    adi.nSeqAdi = 1;
    adi.cFabricante = QStringLiteral("FAB01");
    TrastroCollectionItem& rastro = p1.rastro.Add();
    rastro.nLote = QStringLiteral("L2024");
    rastro.qLote = TDecimal4::DeBruto(20000);
    rastro.dFab = dia;
    rastro.dVal = dia + 365;

    TImposto& i2 = nfe.Det[1].Imposto;
    i2.IPI.cEnq = QStringLiteral("999");
    i2.IPI.CST = TpcnCstIpi::ipi50;
    i2.IPI.vBC = TDecimal4::DeBruto(1000000);
    i2.IPI.pIPI = TDecimal4::DeBruto(50000);
    i2.IPI.vIPI = TDecimal4::DeBruto(50000);
    nfe.Det[2].Imposto.ICMS.CST = TpcnCSTIcms::cst60;
    nfe.Det[2].Imposto.ICMS.vBCSTRet = TDecimal4::DeBruto(100000);
    nfe.Det[2].Imposto.ICMS.vICMSSTRet = TDecimal4::DeBruto(18000);
    nfe.Det[3].infAdProd = s("Peça reaproveitada; garantia & troca em 90 dias");

    nfe.Transp.modFrete = TpcnModalidadeFrete::mfContaEmitente;
    nfe.Transp.Transporta.CNPJCPF = QStringLiteral("11222333000181");
    nfe.Transp.Transporta.xNome = QStringLiteral("TRANSPORTES TESTE");
    nfe.Transp.Transporta.UF = QStringLiteral("SP");
    TVolCollectionItem& vol = nfe.Transp.Vol.Add();
    vol.qVol = 2;
    vol.esp = QStringLiteral("CAIXA");
    vol.pesoL = TDecimal4::DeBruto(125000);
    vol.pesoB = TDecimal4::DeBruto(130000);
    vol.Lacres.Add().nLacre = QStringLiteral("LAC1");
    vol.Lacres.Add().nLacre = QStringLiteral("LAC2");

    nfe.Cobr.Fat.nFat = QStringLiteral("1234");
    nfe.Cobr.Fat.vOrig = nfe.Total.ICMSTot.vNF;
    nfe.Cobr.Fat.vLiq = nfe.Total.ICMSTot.vNF;
    for (int k = 1; k <= 2; ++k) {
        TDupCollectionItem& d = nfe.Cobr.Dup.Add();
        d.nDup = QStringLiteral("00%1").arg(k);
        d.dVenc = dia + 30 * k;
        d.vDup = TDecimal4::DeBruto(nfe.Total.ICMSTot.vNF.Bruto() / 2);
    }
    nfe.InfAdic.infCpl = s("Obrigado pela preferência & volte sempre");
    TobsContCollectionItem& obs = nfe.InfAdic.obsCont.Add();
    obs.xCampo = QStringLiteral("Placa \"OS\" & KM");
    obs.xTexto = QStringLiteral("ABC1D23 / 45.000 km");
}

} // namespace

TEST(NFeRIdaVolta, NotaDeCinquentaItensReescritaIgual)
{
    for (const double versao : {4.00, 3.10, 2.00}) {
        SCOPED_TRACE(versao);
        TNFe nfe = NFeExemplo(50);
        nfe.infNFe.Versao = versao;
        enriqueceIdaVolta(nfe);
        const QByteArray primeira = escreveIdaVolta(nfe);
        ASSERT_FALSE(infNFeIdaVolta(primeira).isEmpty());
        ASSERT_TRUE(primeira.contains("<DI>") && primeira.contains("<lacres>") && primeira.contains("<dup>"));

        TNFe lida;
        TNFeR r(lida);
        r.Leitor().Arquivo = primeira;
        ASSERT_TRUE(r.LerXml());
        ASSERT_EQ(lida.Det.Count(), 50);
        EXPECT_EQ(lida.Det[0].Prod.xProd, QStringLiteral("FILTRO \"OLEO\" & AR <MOTOR>"));
        EXPECT_EQ(lida.InfAdic.obsCont[0].xCampo, QStringLiteral("Placa \"OS\" & KM"));
        const QByteArray segunda = escreveIdaVolta(lida);
        EXPECT_EQ(infNFeIdaVolta(segunda).toStdString(), infNFeIdaVolta(primeira).toStdString());
    }
}

TEST(NFeRIdaVolta, NfceComQrCodeENfeProcComProtocolo)
{
    TNFe nfce = NFeExemplo(3, 65);
    nfce.infNFeSupl.qrCode = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?chNFe=1&nVersao=100");
    const QByteArray qr = escreveIdaVolta(nfce);
    TNFe lidaNfce;
    lidaNfce.SetXMLString(qr);
    EXPECT_EQ(lidaNfce.infNFeSupl.qrCode, nfce.infNFeSupl.qrCode);
    EXPECT_EQ(escreveIdaVolta(lidaNfce).toStdString(), qr.toStdString());

    TNFe nfe = NFeExemplo(2);
    nfe.procNFe.tpAmb = TpcnTipoAmbiente::taHomologacao;
    nfe.procNFe.verAplic = QStringLiteral("SP_NFE_PL009_V4");
    nfe.procNFe.nProt = QStringLiteral("135240000000123");
    nfe.procNFe.digVal = QStringLiteral("tVnNUGb2H0D1aT8PujGh+9DF6U8=");
    nfe.procNFe.cStat = 100;
    nfe.procNFe.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    nfe.procNFe.dhRecbto = ZvUtil::DateTimeToDays(QDateTime(QDate(2024, 11, 20), QTime(10, 31, 5)));
    const QByteArray proc = escreveIdaVolta(nfe);
    nfe.procNFe.chNFe = nfe.infNFe.ID.mid(3);
    ASSERT_TRUE(proc.startsWith("<nfeProc")) << proc.left(60).toStdString();
    TNFe lida;
    lida.SetXMLString(proc);
    EXPECT_EQ(lida.procNFe.nProt, nfe.procNFe.nProt);
    EXPECT_EQ(lida.procNFe.cStat, 100);
    EXPECT_EQ(lida.procNFe.tpAmb, TpcnTipoAmbiente::taHomologacao);
    EXPECT_EQ(lida.procNFe.digVal, nfe.procNFe.digVal);
    EXPECT_EQ(lida.procNFe.xMotivo, nfe.procNFe.xMotivo);
    EXPECT_DOUBLE_EQ(lida.procNFe.dhRecbto, nfe.procNFe.dhRecbto);
    EXPECT_EQ(escreveIdaVolta(lida).toStdString(), proc.toStdString());
}

// A supplier's note with the reform's groups (a reduced class on one item): the reader keeps
// every value of IBSCBS, IBSCBSTot and vNFTot, so the note written again is the one received,
// and it is valid against the current package.
TEST(NFeRIdaVolta, GruposDaReformaLidosComoVieram)
{
    TNFe nfe = NFeExemplo(2);
    const auto d = [](const char* t) {
        TDecimal4 v;
        EXPECT_TRUE(TDecimal4::DeTexto(QString::fromLatin1(t), v));
        return v;
    };
    for (int i = 0; i < 2; ++i) {
        TIBSCBS& g = nfe.Det[i].Imposto.IBSCBS;
        g.CST = i == 0 ? QStringLiteral("000") : QStringLiteral("200");
        g.cClassTrib = i == 0 ? QStringLiteral("000001") : QStringLiteral("200035");
        g.bgIBSCBS = true;
        g.vBC = d(i == 0 ? "33.10" : "66.20");
        g.pIBSUF = g.pIBSMun = d("0.05");
        g.pCBS = d("8.8");
        g.vIBSUF = g.vIBSMun = d(i == 0 ? "0.02" : "0.01");
        g.vIBS = d(i == 0 ? "0.04" : "0.02");
        g.vCBS = d(i == 0 ? "2.91" : "2.33");
        if (i == 1) {
            g.bRed = true;
            g.gRedIBSUF = g.gRedIBSMun = {d("60"), d("0.02")};
            g.gRedCBS = {d("60"), d("3.52")};
        }
    }
    // The second item returns an item of another note and points at it.
    nfe.Det[1].DFeReferenciado = {QStringLiteral("35270112345678000195550010000077771123456780"), 2};
    TIBSCBSTot& t = nfe.Total.IBSCBSTot;
    t.bInformado = true;
    t.vBCIBSCBS = d("99.30");
    t.vIBSUF = t.vIBSMun = d("0.03");
    t.vIBS = d("0.06");
    t.vCBS = d("5.24");
    t.vNFTot = d("141.80");
    const QByteArray primeira = escreveIdaVolta(nfe);
    ASSERT_TRUE(primeira.contains("<gRed><pRedAliq>60.0000</pRedAliq><pAliqEfet>3.5200</pAliqEfet></gRed><vCBS>2.33</vCBS>"))
        << primeira.toStdString();
    QString erro;
    EXPECT_TRUE(ValidaNoSchema(primeira, erro, true)) << erro.toStdString();

    TNFe lida;
    TNFeR r(lida);
    r.Leitor().Arquivo = primeira;
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(lida.Det[1].Imposto.IBSCBS.cClassTrib, QStringLiteral("200035"));
    EXPECT_EQ(lida.Det[1].Imposto.IBSCBS.gRedCBS.pAliqEfet, d("3.52"));
    EXPECT_EQ(lida.Total.IBSCBSTot.vCBS, d("5.24"));
    EXPECT_EQ(lida.Total.IBSCBSTot.vNFTot, d("141.80"));
    EXPECT_EQ(lida.Det[1].DFeReferenciado.chaveAcesso, QStringLiteral("35270112345678000195550010000077771123456780"));
    EXPECT_EQ(lida.Det[1].DFeReferenciado.nItem, 2);
    EXPECT_TRUE(lida.Det[0].DFeReferenciado.chaveAcesso.isEmpty());
    EXPECT_EQ(infNFeIdaVolta(escreveIdaVolta(lida)).toStdString(), infNFeIdaVolta(primeira).toStdString());
}
