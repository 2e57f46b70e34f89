// The NFC-e's DANFE report from its stored nfeProc: the A4 report as a PDF read back (issuer,
// items at the authorised totals, payments, consumer, dates, the environment's warning and
// consult page, the QR code decoded from the page), the preview with the change and the roll
// width, the target path's rules and the replace question, the datasets read from the layout's
// variants, and the NFC-e mailed through the send window to a loopback SMTP server.
#include "../dfe/NFeExemplo.h"
#include "ConsultaNFeTeste.h"

#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Rotinas.h"
#include "fiscal/nfe/emissao/FrmDmImpNFCe.h"
#include "fiscal/nfe/emissao/XmlGuardadoNFe.h"
#include "dfe/nfe/NotasFiscais.h"
#include "online/FrmEnviodeEmail.h"
#include "support/ContaSmtp.h"
#include "support/Janela.h"
#include "support/PreviaPDF.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const char* const kCSCDmImpNFCe = "CSC-DE-TESTE-0123";

// What the fixture's NFC-e varies.
struct TCasoDmImpNFCe {
    int tpAmb = 2;          // 1 production, 2 homologation
    bool bCPF = true;       // an identified consumer
    bool bOffline = false;  // kept in offline contingency: no protocol
};

class DmImpNFCeTeste : public TConsultaNFeTeste {
protected:
    DmImpNFCeTeste()
    {
        // Production's NFC-e pages beside the homologation ones of the tests' services file.
        QByteArray ini = FixturaEmissao::Servicos(autoridade.Porta());
        if (!ini.contains("[NFCe_SP_P]"))
            ini += "\n[NFCe_SP_P]\nURL-QRCode=http://www.nfce.fazenda.sp.gov.br/qrcode\n"
                   "URL-ConsultaNFCe=http://www.nfce.fazenda.sp.gov.br/consulta\n";
        banco.inst.Escreve(s("ZvNFeServicos.ini"), ini);
        banco.Sql(s("UPDATE TAB_NFE_CFG SET CM_ID_CSC = '1', CM_CSC = ?, CM_ENV_ZIP = 'N' WHERE CM_COD_CFG = 1"),
                  {Instalacao::Cifra(QString::fromLatin1(kCSCDmImpNFCe))});
    }

    // The module loaded for the NFC-e (its CSC, the states' offsets).
    TFrmNovoModuloNFE& ModuloNFCe()
    {
        TFrmNovoModuloNFE& m = Consultor();
        m.bNFCE = true;
        m.CarregarConfiguracoes();
        return m;
    }

    // The NFC-e 1234 of 22/05/2017 10:15:30 signed by the engine with its QR code, stored as
    // header 1 (its nfeProc, or the signed document alone when offline). Two items, one whose
    // unit price of three decimals times its quantity is not its authorised total; payments in
    // cash, debit card and a code outside the report's table.
    void Documento(const TCasoDmImpNFCe& c = {})
    {
        TFrmNovoModuloNFE& m = ModuloNFCe();
        TNotasFiscais& notas = m.ZvNFe1().NotasFiscais();
        notas.Clear();
        NotaFiscal& n = notas.Add();
        TNFe nfe = NFeExemplo(2, 65);
        nfe.Ide.dEmi = ZvUtil::DateTimeToDays(QDateTime(QDate(2017, 5, 22), QTime(10, 15, 30)));
        nfe.Ide.tpAmb = c.tpAmb == 1 ? TpcnTipoAmbiente::taProducao : TpcnTipoAmbiente::taHomologacao;
        if (c.bOffline) {
            nfe.Ide.tpEmis = TpcnTipoEmissao::teOffLine;
            nfe.Ide.dhCont = nfe.Ide.dEmi;
            nfe.Ide.xJust = s("SEM COMUNICACAO COM A SEFAZ DO ESTADO");
        }
        if (!c.bCPF) {
            nfe.Dest.CNPJCPF.clear();
            nfe.Dest.xNome.clear();
        }
        TProd& p = nfe.Det[0].Prod;
        p.qCom = TDecimal4::DeBruto(30000);
        p.qTrib = p.qCom;
        p.vUnCom = 0.335;
        p.vUnTrib = p.vUnCom;
        p.vProd = TDecimal4::DeBruto(10100); // 1,01: 3 x 0,335 rounded, where 3 x 0,34 would be 1,02
        TICMSTot& t = nfe.Total.ICMSTot;
        t.vProd = TDecimal4::DeBruto(920100);
        t.vNF = t.vProd;
        t.vTotTrib = TDecimal4::DeBruto(123400);
        nfe.pag.Clear();
        const std::pair<TpcnFormaPagamento, qint64> pagamentos[] = {{TpcnFormaPagamento::fpDinheiro, 500000},
                                                                    {TpcnFormaPagamento::fpCartaoDebito, 450000},
                                                                    {TpcnFormaPagamento::fpDuplicataMercantil, 50000}};
        for (const auto& [tPag, vPag] : pagamentos) {
            TpagCollectionItem& pg = nfe.pag.Add();
            pg.tPag = tPag;
            pg.vPag = TDecimal4::DeBruto(vPag);
        }
        n.NFe() = nfe;
        n.Assinar();
        chave = n.NumID().toLatin1();
        qrCode = n.NFe().infNFeSupl.qrCode;
        ASSERT_TRUE(qrCode.contains(s("?p="))) << qrCode.toStdString();

        const QByteArray assinado = n.XMLAssinado();
        QByteArray xml = assinado.mid(assinado.indexOf("<NFe"));
        if (!c.bOffline)
            xml = XmlGuardadoNFe::NfeProc(
                xml,
                "<protNFe versao=\"4.00\"><infProt><tpAmb>" + QByteArray::number(c.tpAmb) +
                    "</tpAmb><verAplic>SP_NFCE_PL_009</verAplic><chNFe>" + chave +
                    "</chNFe><dhRecbto>2017-05-22T10:16:02-03:00</dhRecbto><nProt>135170000012345</nProt><digVal>" +
                    n.NFe().signature.DigestValue.toLatin1() +
                    "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>");
        banco.Sql(s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_NUM_NF, CM_TIP_AMB, CM_TIP_EMI, CM_CHA_VE_NFE, "
                    "CM_XML_ENTRG) VALUES (1, '65', 1234, ?, ?, ?, ?)"),
                  {c.tpAmb, c.bOffline ? 9 : 1, QString::fromLatin1(chave), xml});
    }

    QString Pasta(const char* nome) const { return pasta.filePath(QString::fromLatin1(nome)); }

    // The QR code of the PDF's first page, as a reader decodes it from the page drawn at 300 dpi.
    QString QRCodeDoPdf(const QString& pdf)
    {
        const QString prefixo = Pasta("pagina");
        Pdf::Roda(s("pdftoppm"), {s("-r"), s("300"), s("-f"), s("1"), s("-l"), s("1"), s("-gray"), pdf, prefixo});
        const QStringList pgm = QDir(pasta.path()).entryList({s("pagina*.pgm")});
        if (pgm.isEmpty())
            return {};
        return Pdf::Roda(s("zbarimg"), {s("--raw"), s("-q"), QDir(pasta.path()).filePath(pgm.first())}).trimmed();
    }

    // Width of the PDF's first page in points.
    static double LarguraPdf(const QString& pdf)
    {
        const QString info = Pdf::Roda(s("pdfinfo"), {pdf});
        const QRegularExpression re(s("Page size:\\s+([0-9.]+) x"));
        const QRegularExpressionMatch r = re.match(info);
        return r.hasMatch() ? r.captured(1).toDouble() : 0;
    }

    QStringList Ditas() const
    {
        QStringList t;
        for (const auto& d : msg.ditas)
            t << d.texto;
        return t;
    }

    QTemporaryDir pasta;
    QByteArray chave;
    QString qrCode;
};

} // namespace

// The PDF a receipt print writes: a lower-case name without extension becomes its upper-case
// name with ".PDF"; everything the consumer needs is on one page, the item's total is the one
// authorised, and the QR code read off the page is the document's own.
TEST_F(DmImpNFCeTeste, PdfDoDocumentoAutorizado)
{
    Documento();
    TFrmNovoModuloNFE& m = *FrmNovoModuloNFE;
    ASSERT_TRUE(m.ImprimeNFCE(1, s("PDF"), true, Pasta("nota"))) << Ditas().join(s(" | ")).toStdString();
    const QString pdf = Pasta("NOTA.PDF");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QStringList paginas = Pdf::Paginas(pdf);
    ASSERT_EQ(paginas.size(), 1);
    const QString& texto = paginas[0];
    for (const char* t : {"OFICINA TESTE LTDA", "CNPJ: 11222333000181", "RUA DAS OFICINAS, 100 CENTRO SAO PAULO - SP",
                          "DANFE NFC-e - Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica",
                          "P001", "3,0000", "0,34", "1,01", "PASTILHA DE FREIO DIANTEIRA 2",
                          "45,50", "91,00", "Valor Total R$ 92,01", "Valor Descontos R$ 0,00", "Qtd. Total de Itens 2",
                          "FORMAS DE PAGAMENTO", "DINHEIRO 50,00", "CARTÃO DE DÉBITO 45,00", "12,34", "Número: 1234",
                          "Série: 1", "Data de Emissão: 22/05/2017 10:15:30", "- Via Consumidor", "Documento: 11144477735",
                          "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL",
                          "Protocolo de Autorização: 135170000012345 22/05/2017 10:16:02", "EMISSÃO NORMAL"})
        EXPECT_TRUE(texto.contains(s(t))) << t << "\n" << texto.toStdString();
    // Not the rounded unit price times the quantity.
    EXPECT_FALSE(texto.contains(s("1,02"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(zvAuxiliar::FormatarChaveDeAcesso(QString::fromLatin1(chave))));
    EXPECT_TRUE(texto.contains(s("127.0.0.1:%1/nfce-sp/consulta").arg(autoridade.Porta()))) << texto.toStdString();
    // The PDF has no change: only the preview sets it.
    EXPECT_FALSE(texto.contains(s("TROCO")));
    EXPECT_EQ(QRCodeDoPdf(pdf), qrCode);
    // The QR picture is a scratch file of this process, not one beside the program.
    EXPECT_TRUE(QFileInfo::exists(m.ArquivoTemporario(s("QRCODE.BMP"))));
    EXPECT_FALSE(banco.inst.Existe(s("QRCODE.BMP")));
}

// What the environment, the consumer and the contingency change on the report.
TEST_F(DmImpNFCeTeste, AmbienteConsumidorEContingencia)
{
    const struct {
        TCasoDmImpNFCe caso;
        const char* consumidor;
        const char* nome; // in homologation the engine writes its own name for the consumer
        const char* emissao;
        const char* consulta; // "" : the homologation page of the loopback authority
    } casos[] = {
        {{2, true, false}, "Documento: 11144477735", "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO", "EMISSÃO NORMAL", ""},
        {{1, true, false}, "Documento: 11144477735", "JOSE DA SILVA", "EMISSÃO NORMAL", "www.nfce.fazenda.sp.gov.br/consulta"},
        {{1, false, false}, "Não identificado", "", "EMISSÃO NORMAL", "www.nfce.fazenda.sp.gov.br/consulta"},
        {{2, true, true}, "Documento: 11144477735", "", "EMITIDA EM CONTINGÊNCIA", ""},
    };
    int i = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(i);
        banco.Sql(s("DELETE FROM TAB_CAB_DANFE"));
        Documento(c.caso);
        const QString pdf = Pasta("caso") + QString::number(++i) + s(".pdf");
        ASSERT_TRUE(FrmNovoModuloNFE->ImprimeNFCE(1, s("PDF"), true, pdf)) << Ditas().join(s(" | ")).toStdString();
        const QString texto = Pdf::Texto(QFileInfo(pdf).path() + s("/CASO") + QString::number(i) + s(".PDF"));
        EXPECT_TRUE(texto.contains(s(c.consumidor))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(s(c.nome))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(s(c.emissao))) << texto.toStdString();
        const QString consulta = *c.consulta ? s(c.consulta) : s("127.0.0.1:%1/nfce-sp/consulta").arg(autoridade.Porta());
        EXPECT_TRUE(texto.contains(consulta)) << texto.toStdString();
        EXPECT_FALSE(texto.contains(s("http://")));
        EXPECT_EQ(texto.contains(s("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO")), c.caso.tpAmb == 2);
        // Offline the key comes from the document itself; there is no protocol to print.
        EXPECT_TRUE(texto.contains(zvAuxiliar::FormatarChaveDeAcesso(QString::fromLatin1(chave)))) << texto.toStdString();
        EXPECT_EQ(texto.contains(s("135170000012345")), !c.caso.bOffline);
    }
}

// The preview shows the change over the payments; the roll report is 80 mm wide.
TEST_F(DmImpNFCeTeste, PreviaComTrocoEBobina)
{
    Documento();
    const QString a4 = Pasta("a4.pdf");
    ASSERT_TRUE(ImprimePreviaEmPDF([] { FrmNovoModuloNFE->ImprimeNFCE(1, s("TINTA")); }, a4));
    const QString texto = Pdf::Texto(a4);
    // 50,00 + 45,00 + 5,00 paid for 92,01.
    EXPECT_TRUE(texto.contains(s("TROCO R$ 7,99"))) << texto.toStdString();
    EXPECT_NEAR(LarguraPdf(a4), 595.3, 1);

    const QString bobina = Pasta("bobina.pdf");
    ASSERT_TRUE(ImprimePreviaEmPDF([] { FrmNovoModuloNFE->ImprimeNFCE(1, s("BOBTINTA")); }, bobina));
    EXPECT_NEAR(LarguraPdf(bobina), 80 / 25.4 * 72, 1);
    const QString rolo = Pdf::Texto(bobina);
    for (const char* t : {"OFICINA TESTE LTDA", "1,01", "DINHEIRO", "TROCO R$", "7,99", "Documento: 11144477735"})
        EXPECT_TRUE(rolo.contains(s(t))) << t << "\n" << rolo.toStdString();
    EXPECT_EQ(QRCodeDoPdf(bobina), qrCode);
}

// The file's name upper-cased, ".PDF" added only when the path holds none; an existing file is
// replaced only on Yes, and No leaves it as it was.
TEST_F(DmImpNFCeTeste, CaminhoDoPdfESubstituicao)
{
    const struct {
        const char* dado;
        const char* escrito;
    } caminhos[] = {
        {"/tmp/pasta/nota", "/tmp/pasta/NOTA.PDF"},
        {"/tmp/pasta/Nota.pdf", "/tmp/pasta/NOTA.PDF"},
        {"/tmp/pasta/nota.pdf.bak", "/tmp/pasta/NOTA.PDF.BAK"},
        {"/tmp/Pasta.pdf/nota", "/tmp/Pasta.pdf/NOTA"},
    };
    for (const auto& c : caminhos)
        EXPECT_EQ(TFrmDmImpNFCe::CaminhoPDF(s(c.dado)), s(c.escrito));

    Documento();
    const QString pdf = Pasta("NOTA.PDF");
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    const QString kPergunta = s("Já existe um arquivo com esse nome no local selecionado. Substituir arquivo?");
    TFrmDmImpNFCe relatorio(*FrmNovoModuloNFE);
    msg.respostas = {false};
    EXPECT_FALSE(relatorio.SalvarPDF(1, Pasta("nota")));
    EXPECT_EQ(Ditas(), QStringList{kPergunta});
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("antigo"));
    f.close();

    msg.respostas = {true};
    EXPECT_TRUE(relatorio.SalvarPDF(1, Pasta("nota")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
}

// A document without XML, or whose XML is no XML, gives the notice and no file.
TEST_F(DmImpNFCeTeste, SemXmlNaoHaRelatorio)
{
    TFrmNovoModuloNFE& m = ModuloNFCe();
    banco.Sql(s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_NUM_NF) VALUES (1, '65', 7)"));
    banco.Sql(s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_NUM_NF, CM_XML_ENTRG) VALUES (2, '65', 8, ?)"),
              {QByteArray("<nfeProc><protNFe><NFe><infNFe></nfeProc>")});
    for (int iCod : {1, 2, 3}) {
        SCOPED_TRACE(iCod);
        msg.ditas.clear();
        EXPECT_FALSE(m.ImprimeNFCE(iCod, s("PDF"), true, Pasta("x")));
        EXPECT_TRUE(Ditas().contains(s("Existem problemas no XML dessa NFC-e."))) << Ditas().join(s(" | ")).toStdString();
        EXPECT_FALSE(QFileInfo::exists(Pasta("X.PDF")));
    }
}

// An nfeProc of the older layout (one pag per payment) with a foreign consumer.
static QByteArray XmlDadosDmImpNFCe()
{
    return
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"3.10\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
        "<NFe><infNFe versao=\"3.10\" Id=\"NFe35170511222333000181650010000000421000000421\"><ide><cUF>35</cUF>"
        "<mod>65</mod><serie>1</serie><nNF>42</nNF><dhEmi>2017-05-22T10:15:30-03:00</dhEmi><tpEmis>1</tpEmis>"
        "<tpAmb>1</tpAmb></ide><emit><CNPJ>11222333000181</CNPJ><xNome>OFICINA &amp; CIA</xNome><enderEmit>"
        "<xLgr>RUA A</xLgr><nro>10</nro><xBairro>CENTRO</xBairro><xMun>SAO PAULO</xMun><UF>SP</UF></enderEmit>"
        "<IE>110042490114</IE></emit><dest><idEstrangeiro>AB123456</idEstrangeiro><xNome>JOHN SMITH</xNome>"
        "<indIEDest>9</indIEDest></dest><det nItem=\"1\"><prod><cProd>P1</cProd><xProd>OLEO</xProd><uCom>LT</uCom>"
        "<qCom>1.5000</qCom><vUnCom>10.3330000000</vUnCom><vProd>15.50</vProd></prod><imposto><ICMS><ICMS00>"
        "<vBC>15.50</vBC></ICMS00></ICMS></imposto></det><total><ICMSTot><vBC>15.50</vBC><vProd>15.50</vProd>"
        "<vDesc>0.50</vDesc><vNF>15.00</vNF><vTotTrib>3.10</vTotTrib></ICMSTot></total>"
        "<pag><tPag>01</tPag><vPag>10.00</vPag></pag><pag><tPag>14</tPag><vPag>3.00</vPag></pag>"
        "<pag><tPag>99</tPag><vPag>2.00</vPag><card><CNPJ>99999999000191</CNPJ></card></pag></infNFe></NFe>"
        "<protNFe versao=\"3.10\"><infProt><tpAmb>1</tpAmb><chNFe>35170511222333000181650010000000421000000421</chNFe>"
        "<dhRecbto>2017-05-22T10:16:02-03:00</dhRecbto><nProt>135170000000042</nProt><cStat>100</cStat></infProt>"
        "</protNFe></nfeProc>";
}

// The datasets of an nfeProc of the older layout (one pag per payment) with a foreign consumer:
// the calculated fields, and each payment code of the layout by the report's table (a Pix named as
// such, not left blank).
TEST_F(DmImpNFCeTeste, DadosDoXml)
{
    const QByteArray xml = XmlDadosDmImpNFCe();
    const QString arq = Pasta("proc.xml");
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
    f.close();

    TFrmDmImpNFCe r(ModuloNFCe());
    ASSERT_TRUE(r.CarregaDados(arq));
    EXPECT_EQ(r.sNumDoc, s("AB123456"));
    const QVariantMap& x = r.QryXML();
    const struct {
        const char* campo;
        const char* valor;
    } campos[] = {
        {"emit_xNome", "OFICINA & CIA"}, {"emit_CNPJ", "11222333000181"}, {"dest_xNome", "JOHN SMITH"},
        {"dest_CNPJ", ""}, {"tpAmb1", "1"}, {"tpAmb2", "1"}, {"vProd", "15.50"}, {"tPag", "01"}, {"vPag", "10.00"},
        {"valor", "15,00"}, {"desconto", "0,50"}, {"Tributos", "3,10"}, {"TotProd", "1"},
        {"DataEmi", "22/05/2017 10:15:30"}, {"DataRecibo", "22/05/2017 10:16:02"},
        {"chaveNFE", "3517 0511 2223 3300 0181 6500 1000 0000 4210 0000 0421"},
        {"Endereco", "RUA A, 10 CENTRO SAO PAULO - SP"}, {"Id", "NFe35170511222333000181650010000000421000000421"},
        {"versao", "3.10"},
    };
    for (const auto& c : campos)
        EXPECT_EQ(x.value(s(c.campo)).toString(), s(c.valor)) << c.campo;

    ASSERT_EQ(r.QryProd().size(), 1);
    const QVariantMap& p = r.QryProd()[0];
    EXPECT_EQ(p.value(s("qtd")).toString(), s("1,5000"));
    EXPECT_EQ(p.value(s("valor")).toString(), s("10,33"));
    EXPECT_EQ(p.value(s("valorTot")).toString(), s("15,50")); // not 10,33 x 1,5 = 15,495

    ASSERT_EQ(r.QryPgt().size(), 3);
    const char* const formas[] = {"DINHEIRO", "DUPLICATA MERCANTIL", "OUTROS"};
    const char* const valores[] = {"10,00", "3,00", "2,00"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.QryPgt()[i].value(s("FormaPgt")).toString(), s(formas[i])) << i;
        EXPECT_EQ(r.QryPgt()[i].value(s("valor")).toString(), s(valores[i])) << i;
    }

    const struct {
        const char* tPag;
        const char* forma;
    } tabela[] = {{"01", "DINHEIRO"},          {"02", "CHEQUE"},           {"03", "CARTÃO DE CRÉDITO"},
                  {"04", "CARTÃO DE DÉBITO"},  {"05", "CRÉDITO DE LOJA"},  {"10", "VALE ALIMENTAÇÃO"},
                  {"11", "VALE REFEIÇÃO"},     {"12", "VALE PRESENTE"},    {"13", "VALE COMBUSTÍVEL"},
                  {"99", "OUTROS"},            {"14", "DUPLICATA MERCANTIL"}, {"15", "BOLETO BANCÁRIO"},
                  {"16", "DEPÓSITO BANCÁRIO"}, {"17", "PIX"},              {"18", "TRANSFERÊNCIA BANCÁRIA"},
                  {"19", "PROGRAMA DE FIDELIDADE"}, {"20", "PIX"},         {"90", "SEM PAGAMENTO"},
                  {"06", ""},                  {"1", ""}};
    for (const auto& t : tabela)
        EXPECT_EQ(TFrmDmImpNFCe::FormaPgt(s(t.tPag)), s(t.forma)) << t.tPag;
}

// The emission and receipt times print on the issuing state's clock (SP, -03:00), whatever
// offset the computer or the authority wrote them with.
TEST_F(DmImpNFCeTeste, HorasNoRelogioDoEstado)
{
    const struct {
        const char *dhEmi, *dhRecbto;
    } casos[] = {
        {"2017-05-22T10:15:30-03:00", "2017-05-22T10:16:02-03:00"},
        {"2017-05-22T13:15:30+00:00", "2017-05-22T10:16:02-03:00"},
        {"2017-05-22T11:15:30-02:00", "2017-05-22T13:16:02+00:00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dhEmi);
        QByteArray xml = XmlDadosDmImpNFCe();
        xml.replace("2017-05-22T10:15:30-03:00", c.dhEmi);
        xml.replace("2017-05-22T10:16:02-03:00", c.dhRecbto);
        const QString arq = Pasta("proc.xml");
        QFile f(arq);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(xml);
        f.close();
        TFrmDmImpNFCe r(ModuloNFCe());
        ASSERT_TRUE(r.CarregaDados(arq));
        EXPECT_EQ(r.QryXML().value(s("DataEmi")).toString(), s("22/05/2017 10:15:30"));
        EXPECT_EQ(r.QryXML().value(s("DataRecibo")).toString(), s("22/05/2017 10:16:02"));
    }
}

// The NFC-e by e-mail: its XML with protocol and its DANFE, or the two zipped, attached in the
// send window with the address filled in; only a mail the window sent counts, and none of the
// files stays behind.
TEST_F(DmImpNFCeTeste, EmailComXmlEPdf)
{
    Documento();
    TServidorSmtp srv({TServidorSmtp::TTls::StartTls});
    ASSERT_TRUE(srv.Ouvindo());
    ContaSmtpDeTeste(banco, srv, s("tpNFE"), s("NFC-e"), s("Segue a NFC-e."));
    TFrmNovoModuloNFE& m = *FrmNovoModuloNFE;
    const QString sXml = s("NFCe_1234.XML");
    const QString sPdf = s("NFCE_") + QString::fromLatin1(chave) + s(".PDF");

    const struct {
        bool bZip;
        bool bEnvia;
        QStringList anexos;
    } casos[] = {
        {false, true, {sXml, sPdf}},
        {true, true, {s("Arquivo_NFCE.zip")}},
        {false, false, {sXml, sPdf}},
    };
    int iEnviadas = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.anexos.join(s(",")).toStdString() + (c.bEnvia ? " enviado" : " cancelado"));
        banco.Sql(s("UPDATE TAB_NFE_CFG SET CM_ENV_ZIP = ? WHERE CM_COD_CFG = 1"), {c.bZip ? s("S") : s("N")});
        QStringList caminhos;
        QString para;
        QuandoAbrir<TFrmEnviodeEmail>([&, bEnvia = c.bEnvia](TFrmEnviodeEmail* e) {
            para = e->EdtPara->text();
            for (const TAnexo* a : e->Anexos())
                caminhos << a->caminho;
            if (bEnvia)
                e->BtnEnviar->click();
            if (e->isVisible())
                e->reject();
        });
        EXPECT_EQ(m.EnviarNFCEporEmail(1, s("ana@cliente.com")), c.bEnvia) << Ditas().join(s(" | ")).toStdString();
        EXPECT_EQ(para, s("ana@cliente.com"));
        QStringList nomes;
        for (const QString& a : std::as_const(caminhos)) {
            nomes << QFileInfo(a).fileName();
            EXPECT_FALSE(QFileInfo::exists(a)) << a.toStdString();
        }
        EXPECT_EQ(nomes, c.anexos);
        if (c.bEnvia)
            ++iEnviadas;
        const auto recebidas = srv.Mensagens();
        ASSERT_EQ(recebidas.size(), iEnviadas);
        if (c.bEnvia)
            for (const QString& a : c.anexos)
                EXPECT_TRUE(recebidas.last().dados.contains(a.toUtf8())) << a.toStdString();
    }
}

// The report's tax lines of a document with the reform's groups: IBS and CBS of the note's totals
// (not an item's, which carry the same element names) beside the approximate taxes; none for a
// document without them.
TEST_F(DmImpNFCeTeste, TributosDaReformaDosTotaisDaNota)
{
    QByteArray xml = XmlDadosDmImpNFCe();
    const QByteArray item = "<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vBC>15.00</vBC><gIBSUF><pIBSUF>0.0500"
                            "</pIBSUF><vIBSUF>0.01</vIBSUF></gIBSUF><gIBSMun><pIBSMun>0.0500</pIBSMun><vIBSMun>0.01</vIBSMun>"
                            "</gIBSMun><vIBS>0.02</vIBS><gCBS><pCBS>8.8000</pCBS><vCBS>1.32</vCBS></gCBS></gIBSCBS></IBSCBS>";
    xml.insert(xml.indexOf("</imposto>"), item);
    xml.insert(xml.indexOf("</ICMSTot>") + 10,
               "<IBSCBSTot><vBCIBSCBS>15.00</vBCIBSCBS><gIBS><gIBSUF><vDif>0.00</vDif><vDevTrib>0.00</vDevTrib><vIBSUF>0.01"
               "</vIBSUF></gIBSUF><gIBSMun><vDif>0.00</vDif><vDevTrib>0.00</vDevTrib><vIBSMun>0.01</vIBSMun></gIBSMun>"
               "<vIBS>0.02</vIBS><vCredPres>0.00</vCredPres><vCredPresCondSus>0.00</vCredPresCondSus></gIBS><gCBS><vDif>0.00"
               "</vDif><vDevTrib>0.00</vDevTrib><vCBS>1.32</vCBS><vCredPres>0.00</vCredPres><vCredPresCondSus>0.00"
               "</vCredPresCondSus></gCBS></IBSCBSTot><vNFTot>16.34</vNFTot>");
    for (const bool bReforma : {true, false}) {
        SCOPED_TRACE(bReforma);
        const QString arq = Pasta(bReforma ? "reforma.xml" : "sem.xml");
        QFile f(arq);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bReforma ? xml : XmlDadosDmImpNFCe());
        f.close();
        TFrmDmImpNFCe r(ModuloNFCe());
        ASSERT_TRUE(r.CarregaDados(arq));
        EXPECT_EQ(r.QryXML().value(s("TributosReforma")).toString(), bReforma ? s("IBS R$ 0,02   CBS R$ 1,32") : QString());
        EXPECT_EQ(r.QryXML().value(s("Tributos")).toString(), s("3,10"));
    }
}
