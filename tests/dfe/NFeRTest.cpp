// The NF-e reader: real-shaped supplier files and small documents for each rule of the reading
// (versions and their fields, item numbering, the ICMS and IPI codes told from their groups, the
// defaults of absent groups, the protocol of an nfeProc), and the failures, which leave the
// document as it was.
#include "dfe/nfe/NFeR.h"

#include "core/Utf8.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

namespace {

const char* const kIdNFeRTeste = "NFe35260311222333000181550010000000011000000010";

double diasNFeRTeste(int ano, int mes, int dia, int h = 0, int m = 0, int s = 0)
{
    return ZvUtil::DateTimeToDays(QDateTime(QDate(ano, mes, dia), QTime(h, m, s)));
}

// A small NF-e of the version given: ide holds ideExtra, then emit and the rest of the body.
QByteArray notaNFeRTeste(const char* versao, const QByteArray& ide, const QByteArray& corpo)
{
    return QByteArray("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"") + versao +
           "\" Id=\"" + kIdNFeRTeste + "\"><ide><cUF>35</cUF><cNF>00000001</cNF><natOp>VENDA</natOp>" + ide +
           "</ide><emit><CNPJ>11222333000181</CNPJ><xNome>OFICINA</xNome><enderEmit><xLgr>RUA</xLgr>"
           "<cMun>3550308</cMun><UF>SP</UF></enderEmit><IE>111</IE><CRT>3</CRT></emit>" +
           corpo + "</infNFe></NFe>";
}

QByteArray itemNFeRTeste(const char* numero, const QByteArray& imposto, const char* cProd = "P")
{
    return QByteArray("<det nItem=\"") + numero + "\"><prod><cProd>" + cProd +
           "</cProd><CFOP>5102</CFOP><qCom>1.0000</qCom><vUnCom>2.5000000000</vUnCom><vProd>2.50</vProd>"
           "<indTot>1</indTot></prod><imposto>" + imposto + "</imposto></det>";
}

void leNFeRTeste(TNFe& nfe, const QByteArray& xml)
{
    TNFeR r(nfe);
    r.Leitor().Arquivo = xml;
    EXPECT_TRUE(r.LerXml());
}

} // namespace

TEST(NFeR, NfeProcDeFornecedor)
{
    TNFe nfe;
    TNFeR r(nfe);
    r.Leitor().CarregarArquivo(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/nfe_compra/nfe400_proc_simples.xml"));
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(nfe.infNFe.ID, QStringLiteral("NFe43241111222333000181550010001234561102030402"));
    EXPECT_DOUBLE_EQ(nfe.infNFe.Versao, 4.0);
    EXPECT_EQ(nfe.Ide.cUF, 43);
    EXPECT_EQ(nfe.Ide.cNF, 10203040);
    EXPECT_EQ(nfe.Ide.modelo, 55);
    EXPECT_EQ(nfe.Ide.nNF, 123456);
    // The offset is dropped: the time as written.
    EXPECT_DOUBLE_EQ(nfe.Ide.dEmi, diasNFeRTeste(2024, 11, 20, 8));
    EXPECT_EQ(nfe.Ide.tpNF, TpcnTipoNFe::tnSaida);
    EXPECT_EQ(nfe.Ide.indPres, TpcnPresencaComprador::pcPresencial);
    EXPECT_EQ(nfe.Emit.CNPJCPF, QStringLiteral("11222333000181"));
    EXPECT_EQ(nfe.Emit.xNome, s("DISTRIBUIDORA GAÚCHA DE AUTOPEÇAS"));
    EXPECT_EQ(nfe.Emit.CRT, TpcnCRT::crtSimplesNacional);
    EXPECT_EQ(nfe.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(nfe.Emit.EnderEmit.xPais, QStringLiteral("BRASIL"));
    EXPECT_EQ(nfe.Emit.EnderEmit.CEP, 90000000);
    ASSERT_EQ(nfe.Det.Count(), 3);
    EXPECT_EQ(nfe.Det[1].Prod.cProd, QStringLiteral("BOMBA.9"));
    EXPECT_EQ(nfe.Det[1].Prod.xProd, s("BOMBA D'ÁGUA"));
    EXPECT_EQ(nfe.Det[1].Prod.CFOP, QStringLiteral("5405"));
    EXPECT_EQ(nfe.Det[1].Prod.qCom, TDecimal4::DeBruto(10000));
    EXPECT_DOUBLE_EQ(nfe.Det[1].Prod.vUnCom, 100.0);
    EXPECT_EQ(nfe.Det[1].Prod.IndTot, TpcnIndicadorTotal::itSomaTotalNFe);
    const TICMS& icms = nfe.Det[1].Imposto.ICMS;
    EXPECT_EQ(icms.CSOSN, TpcnCSOSNIcms::csosn201);
    EXPECT_EQ(icms.orig, TpcnOrigemMercadoria::oeEstrangeiraImportacaoDireta);
    EXPECT_EQ(icms.vICMSST.ParaTexto(2), QStringLiteral("8.00"));
    EXPECT_EQ(icms.pFCPST.ParaTexto(2), QStringLiteral("2.00"));
    EXPECT_EQ(nfe.Det[2].Prod.nItem, 3);
    EXPECT_EQ(nfe.Total.ICMSTot.vNF.ParaTexto(2), QStringLiteral("150.00"));
    EXPECT_EQ(nfe.Total.ICMSTot.vProd.ParaTexto(2), QStringLiteral("140.00"));
    // The NF-e's own signature, and the protocol of the file.
    EXPECT_EQ(nfe.signature.URI, QStringLiteral("43241111222333000181550010001234561102030402"));
    EXPECT_FALSE(nfe.signature.DigestValue.isEmpty());
    EXPECT_TRUE(nfe.signature.X509Certificate.endsWith(QStringLiteral("hH8hW4=")));
    EXPECT_EQ(nfe.procNFe.nProt, QStringLiteral("143240000000001"));
    EXPECT_EQ(nfe.procNFe.cStat, 100);
    EXPECT_EQ(nfe.procNFe.tpAmb, TpcnTipoAmbiente::taProducao);
    EXPECT_EQ(nfe.procNFe.digVal, QStringLiteral("tVnNUGb2H0D1aT8PujGh+9DF6U8="));
    EXPECT_EQ(nfe.procNFe.xMotivo, QStringLiteral("Autorizado o uso da NF-e"));
    EXPECT_DOUBLE_EQ(nfe.procNFe.dhRecbto, diasNFeRTeste(2024, 11, 20, 8, 1));
}

TEST(NFeR, VersoesDatasEPagamentos)
{
    // 2.00: dates and the exit time apart; idDest and the payments are not of this version.
    TNFe v200;
    v200.pag.Add().vPag = TDecimal4::DeBruto(10000);
    leNFeRTeste(v200, notaNFeRTeste("2.00",
                                    "<dEmi>2010-05-03</dEmi><dSaiEnt>2010-05-04</dSaiEnt><hSaiEnt>08:09:10</hSaiEnt>"
                                    "<idDest>2</idDest><tpNF>1</tpNF>",
                                    "<pag><tPag>03</tPag><vPag>5.00</vPag></pag>"));
    EXPECT_DOUBLE_EQ(v200.infNFe.Versao, 2.0);
    EXPECT_DOUBLE_EQ(v200.Ide.dEmi, diasNFeRTeste(2010, 5, 3));
    EXPECT_DOUBLE_EQ(v200.Ide.dSaiEnt, diasNFeRTeste(2010, 5, 4));
    EXPECT_DOUBLE_EQ(v200.Ide.hSaiEnt, diasNFeRTeste(1899, 12, 30, 8, 9, 10));
    EXPECT_EQ(v200.Ide.idDest, TpcnDestinoOperacao{});
    ASSERT_EQ(v200.pag.Count(), 1);
    EXPECT_EQ(v200.pag[0].vPag, TDecimal4::DeBruto(10000));

    // 3.10: date-times without their offset, and the payments are the pag groups.
    TNFe v310;
    leNFeRTeste(v310, notaNFeRTeste("3.10", "<dhEmi>2017-05-22T10:15:00-03:00</dhEmi><idDest>2</idDest>",
                                    "<pag><tPag>01</tPag><vPag>5.00</vPag></pag>"
                                    "<pag><tPag>03</tPag><vPag>7.50</vPag><card><CNPJ>1</CNPJ><tBand>02</tBand>"
                                    "<cAut>X9</cAut></card></pag>"));
    EXPECT_DOUBLE_EQ(v310.Ide.dEmi, diasNFeRTeste(2017, 5, 22, 10, 15));
    EXPECT_EQ(v310.Ide.idDest, TpcnDestinoOperacao::doInterestadual);
    ASSERT_EQ(v310.pag.Count(), 2);
    EXPECT_EQ(v310.pag[0].tPag, TpcnFormaPagamento::fpDinheiro);
    EXPECT_EQ(v310.pag[1].vPag.ParaTexto(2), QStringLiteral("7.50"));
    EXPECT_EQ(v310.pag[1].tBand, TpcnBandeiraCartao::bcMasterCard);
    EXPECT_EQ(v310.pag[1].cAut, QStringLiteral("X9"));

    // 4.00 in single quotes with a comma: the items are found all the same; detPag and vTroco.
    QByteArray v4 = notaNFeRTeste("4,00", {}, itemNFeRTeste("1", {}) +
                                                  "<pag><detPag><tPag>01</tPag><vPag>10.00</vPag></detPag>"
                                                  "<vTroco>7.50</vTroco></pag>");
    v4.replace('"', '\'');
    TNFe v400;
    leNFeRTeste(v400, v4);
    EXPECT_DOUBLE_EQ(v400.infNFe.Versao, 4.0);
    EXPECT_EQ(v400.Det.Count(), 1);
    ASSERT_EQ(v400.pag.Count(), 1);
    EXPECT_EQ(v400.pag[0].vPag.ParaTexto(2), QStringLiteral("10.00"));
    EXPECT_EQ(v400.pag.vTroco.ParaTexto(2), QStringLiteral("7.50"));
}

TEST(NFeR, RegrasDaLeitura)
{
    // cNF: 0 or absent is kept as zero (-2), anything else as written.
    for (const auto& [ide, esperado] : {std::pair{"<cNF>0</cNF>", -2}, std::pair{"", -2}, std::pair{"<cNF>12345</cNF>", 12345}}) {
        TNFe nfe;
        QByteArray xml = notaNFeRTeste("4.00", {}, {});
        xml.replace("<cNF>00000001</cNF>", ide);
        leNFeRTeste(nfe, xml);
        EXPECT_EQ(nfe.Ide.cNF, esperado) << ide;
    }

    // Items numbered by their place; ICMS CST told from what the group carries; IPI's CST from
    // the direction of the document when the group has neither IPITrib nor IPINT.
    struct CasoImposto {
        const char* imposto;
        TpcnCSTIcms cst;
    };
    const CasoImposto casos[] = {
        {"<ICMS><ICMSPart><orig>0</orig><CST>10</CST><UFST>SP</UFST></ICMSPart></ICMS>", TpcnCSTIcms::cstPart10},
        {"<ICMS><ICMSPart><orig>0</orig><CST>90</CST><UFST>SP</UFST></ICMSPart></ICMS>", TpcnCSTIcms::cstPart90},
        {"<ICMS><ICMS10><orig>0</orig><CST>10</CST></ICMS10></ICMS>", TpcnCSTIcms::cst10},
        {"<ICMS><ICMSST><orig>0</orig><CST>41</CST><vBCSTRet>10.00</vBCSTRet></ICMSST></ICMS>", TpcnCSTIcms::cstRep41},
        {"<ICMS><ICMSST><orig>0</orig><CST>41</CST><vBCSTRet>0.00</vBCSTRet><vICMSSTRet>0.00</vICMSSTRet>"
         "<vBCSTDest>0.00</vBCSTDest><vICMSSTDest>0.00</vICMSSTDest></ICMSST></ICMS>",
         TpcnCSTIcms::cst41},
    };
    QByteArray itens;
    int n = 5;
    for (const auto& c : casos)
        itens += itemNFeRTeste(QByteArray::number(n++ * 2).constData(), c.imposto);
    for (const auto& [tpNF, cstIpi] : {std::pair{"0", TpcnCstIpi::ipi53}, std::pair{"1", TpcnCstIpi::ipi03}}) {
        const QByteArray ipi = "<IPI><cEnq>999</cEnq></IPI>";
        TNFe nfe;
        leNFeRTeste(nfe, notaNFeRTeste("4.00", QByteArray("<tpNF>") + tpNF + "</tpNF>",
                                       itens + itemNFeRTeste("99", ipi)));
        ASSERT_EQ(nfe.Det.Count(), 6);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(nfe.Det[i].Prod.nItem, i + 1);
            EXPECT_EQ(nfe.Det[i].Imposto.ICMS.CST, casos[i].cst) << casos[i].imposto;
        }
        EXPECT_EQ(nfe.Det[5].Imposto.IPI.CST, cstIpi) << tpNF;
        EXPECT_EQ(nfe.Det[5].Imposto.IPI.cEnq, QStringLiteral("999"));
    }

    // No dest: not a contributor. An address without country is Brazil's.
    TNFe nfe;
    nfe.Dest.indIEDest = TpcnindIEDest::inContribuinte;
    nfe.Emit.EnderEmit.cPais = 0;
    nfe.Emit.EnderEmit.xPais.clear();
    leNFeRTeste(nfe, notaNFeRTeste("4.00", {}, {}));
    EXPECT_EQ(nfe.Dest.indIEDest, TpcnindIEDest::inNaoContribuinte);
    EXPECT_EQ(nfe.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(nfe.Emit.EnderEmit.xPais, QStringLiteral("BRASIL"));
    // A bare NFe leaves the protocol as it was.
    EXPECT_TRUE(nfe.procNFe.nProt.isEmpty());
}

TEST(NFeR, NfcePrefixadaComQrCodeEmCdata)
{
    // A peer's prefixed NFC-e, the QR code as CDATA, an observation with its attribute in quotes.
    QByteArray xml = notaNFeRTeste("4.00", "<mod>65</mod>",
                                   itemNFeRTeste("1", "<ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102></ICMS>") +
                                       "<infAdic><obsCont xCampo = 'Pl&#225;ca'><xTexto>ABC-1234</xTexto></obsCont></infAdic>");
    xml.replace("</infNFe>", "</infNFe><infNFeSupl><qrCode><![CDATA[https://sefaz/qr?p=1|2&x=3]]></qrCode></infNFeSupl>");
    xml.replace("<", "<nfe:").replace("<nfe:/", "</nfe:").replace("<nfe:![CDATA[", "<![CDATA[");
    xml.replace("xmlns=", "xmlns:nfe=");
    TNFe nfe;
    leNFeRTeste(nfe, xml);
    EXPECT_EQ(nfe.Ide.modelo, 65);
    EXPECT_EQ(nfe.Emit.CNPJCPF, QStringLiteral("11222333000181"));
    ASSERT_EQ(nfe.Det.Count(), 1);
    EXPECT_EQ(nfe.Det[0].Imposto.ICMS.CSOSN, TpcnCSOSNIcms::csosn102);
    EXPECT_EQ(nfe.infNFeSupl.qrCode, QStringLiteral("https://sefaz/qr?p=1|2&x=3"));
    ASSERT_EQ(nfe.InfAdic.obsCont.Count(), 1);
    EXPECT_EQ(nfe.InfAdic.obsCont[0].xCampo, s("Pláca"));
    EXPECT_EQ(nfe.InfAdic.obsCont[0].xTexto, QStringLiteral("ABC-1234"));
}

// Whatever fails, the document keeps what it had: no half-read note.
TEST(NFeR, FalhasNaoMexemNoDocumento)
{
    const QByteArray boa = notaNFeRTeste("4.00", {}, itemNFeRTeste("1", {}));
    struct Caso {
        QByteArray xml;
        const char* mensagem;
    };
    QByteArray semId = boa;
    semId.replace(kIdNFeRTeste, "NFe");
    QByteArray semVersao = boa;
    semVersao.replace("versao=\"4.00\"", "versao=\"quatro\"");
    QByteArray itemRuim = boa;
    itemRuim.replace("nItem=\"1\"", "nItem=\"um\"");
    QByteArray transpRuim = boa;
    transpRuim.replace("</infNFe>", "<transp><modFrete>0</modFrete><retTransp><cMunFG>SP</cMunFG></retTransp></transp></infNFe>");
    QByteArray dataRuim = boa;
    dataRuim.replace("<natOp>", "<dhEmi>2026-02-30T10:00:00</dhEmi><natOp>");
    const Caso casos[] = {
        {boa.left(boa.size() - 15), "XML mal formado (linha 1): <infNFe> não foi fechada"},
        {QByteArray(boa).replace("</prod>", "</prd>"), "</prd> fecha <prod>"},
        {semId, "Não encontrei o atributo: Id"},
        {semVersao, "Não encontrei o atributo: versao"},
        {itemRuim, "Número de item inválido na NF-e (item 1): \"um\""},
        {transpRuim, "Código do município inválido no ICMS retido do transporte: \"SP\""},
        {dataRuim, "dhEmi"},
    };
    for (const auto& c : casos) {
        TNFe nfe;
        nfe.infNFe.ID = QStringLiteral("NFe1");
        nfe.Ide.natOp = QStringLiteral("ANTES");
        nfe.Det.Add().Prod.cProd = QStringLiteral("ANTIGO");
        TNFeR r(nfe);
        r.Leitor().Arquivo = c.xml;
        try {
            r.LerXml();
            ADD_FAILURE() << "lido: " << c.mensagem;
        } catch (const EZvDFeException& e) {
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.mensagem))) << e.Mensagem().toStdString();
        }
        EXPECT_EQ(nfe.infNFe.ID, QStringLiteral("NFe1")) << c.mensagem;
        EXPECT_EQ(nfe.Ide.natOp, QStringLiteral("ANTES")) << c.mensagem;
        ASSERT_EQ(nfe.Det.Count(), 1) << c.mensagem;
        EXPECT_EQ(nfe.Det[0].Prod.cProd, QStringLiteral("ANTIGO")) << c.mensagem;
    }
    // The model's own entry reads the same way.
    TNFe nfe;
    nfe.SetXMLString(boa);
    EXPECT_EQ(nfe.infNFe.ID, QString::fromLatin1(kIdNFeRTeste));
    EXPECT_THROW(nfe.SetXMLString("<NFe>"), EZvDFeException);
}
