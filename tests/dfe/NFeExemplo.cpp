#include "NFeExemplo.h"

#include "core/Codificacao.h"
#include "core/Utf8.h"
#include "dfe/core/Rotinas.h"
#include "dfe/ssl/DFeSSL.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>

#include <gtest/gtest.h>


namespace {

// Cents to the model's fixed point.
TDecimal4 centavosNFeExemplo(qint64 centavos)
{
    return TDecimal4::DeBruto(centavos * 100);
}

// The rate applied to an amount in cents, rounded half up to the cent (rate in hundredths of a
// per cent: 1800 is 18%).
qint64 aplicaAliquotaNFeExemplo(qint64 centavos, qint64 centesimosDePorCento)
{
    return (centavos * centesimosDePorCento + 5000) / 10000;
}

} // namespace

TNFe NFeExemplo(int nItens, int modelo)
{
    TNFe nfe;
    const bool nfce = modelo == 65;
    const QDateTime emissao(QDate(2024, 11, 20), QTime(10, 30, 0));

    nfe.infNFe.Versao = 4.00;

    TIde& ide = nfe.Ide;
    ide.cUF = 35;
    ide.cNF = 12345678;
    ide.natOp = QStringLiteral("VENDA DE MERCADORIA");
    ide.indPag = TpcnIndicadorPagamento::ipVista;
    ide.modelo = modelo;
    ide.serie = 1;
    ide.nNF = 1234;
    ide.dEmi = ZvUtil::DateTimeToDays(emissao);
    ide.dSaiEnt = nfce ? 0 : ZvUtil::DateTimeToDays(emissao);
    ide.tpNF = TpcnTipoNFe::tnSaida;
    ide.idDest = TpcnDestinoOperacao::doInterna;
    ide.cMunFG = 3550308;
    ide.tpImp = nfce ? TpcnTipoImpressao::tiNFCe : TpcnTipoImpressao::tiRetrato;
    ide.tpEmis = TpcnTipoEmissao::teNormal;
    ide.tpAmb = TpcnTipoAmbiente::taProducao;
    ide.finNFe = TpcnFinalidadeNFe::fnNormal;
    ide.indFinal = nfce ? TpcnConsumidorFinal::cfConsumidorFinal : TpcnConsumidorFinal::cfNao;
    ide.indPres = TpcnPresencaComprador::pcPresencial;
    ide.procEmi = TpcnProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = QStringLiteral("Quellox 1.0");

    TEmit& emitente = nfe.Emit;
    emitente.CNPJCPF = QStringLiteral("11222333000181");
    emitente.xNome = QStringLiteral("OFICINA TESTE LTDA");
    emitente.xFant = QStringLiteral("OFICINA TESTE");
    emitente.EnderEmit.xLgr = QStringLiteral("RUA DAS OFICINAS");
    emitente.EnderEmit.nro = QStringLiteral("100");
    emitente.EnderEmit.xBairro = QStringLiteral("CENTRO");
    emitente.EnderEmit.cMun = 3550308;
    emitente.EnderEmit.xMun = QStringLiteral("SAO PAULO");
    emitente.EnderEmit.UF = QStringLiteral("SP");
    emitente.EnderEmit.CEP = 1001000;
    emitente.EnderEmit.cPais = 1058;
    emitente.EnderEmit.xPais = QStringLiteral("BRASIL");
    emitente.EnderEmit.fone = QStringLiteral("1133334444");
    emitente.IE = QStringLiteral("110042490114");
    emitente.CRT = TpcnCRT::crtRegimeNormal;

    TDest& dest = nfe.Dest;
    if (nfce) {
        dest.CNPJCPF = QStringLiteral("11144477735");
        dest.xNome = QStringLiteral("JOSE DA SILVA");
        dest.indIEDest = TpcnindIEDest::inNaoContribuinte;
    } else {
        dest.CNPJCPF = QStringLiteral("11444777000161");
        dest.xNome = QStringLiteral("AUTO PECAS CLIENTE LTDA");
        dest.EnderDest.xLgr = QStringLiteral("AVENIDA PAULISTA");
        dest.EnderDest.nro = QStringLiteral("1500");
        dest.EnderDest.xCpl = QStringLiteral("LOJA 2");
        dest.EnderDest.xBairro = QStringLiteral("BELA VISTA");
        dest.EnderDest.cMun = 3550308;
        dest.EnderDest.xMun = QStringLiteral("SAO PAULO");
        dest.EnderDest.UF = QStringLiteral("SP");
        dest.EnderDest.CEP = 1310200;
        dest.EnderDest.cPais = 1058;
        dest.EnderDest.xPais = QStringLiteral("BRASIL");
        dest.EnderDest.fone = QStringLiteral("1144445555");
        dest.indIEDest = TpcnindIEDest::inContribuinte;
        dest.IE = QStringLiteral("123456785004");
        dest.Email = QStringLiteral("compras@cliente.com.br");
    }

    qint64 totalProd = 0, totalICMS = 0, totalPIS = 0, totalCOFINS = 0;
    for (int i = 1; i <= nItens; ++i) {
        TDetCollectionItem& det = nfe.Det.Add();
        TProd& prod = det.Prod;
        const qint64 unitario = 4550; // R$ 45,50
        const qint64 quantidade = i;
        const qint64 valor = unitario * quantidade;
        prod.nItem = i;
        prod.cProd = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
        prod.cEAN = QStringLiteral("SEM GTIN");
        prod.xProd = QStringLiteral("PASTILHA DE FREIO DIANTEIRA %1").arg(i);
        prod.NCM = QStringLiteral("87083090");
        prod.CFOP = QStringLiteral("5102");
        prod.uCom = QStringLiteral("UN");
        prod.qCom = TDecimal4::DeBruto(quantidade * 10000);
        prod.vUnCom = unitario / 100.0;
        prod.vProd = centavosNFeExemplo(valor);
        prod.cEANTrib = QStringLiteral("SEM GTIN");
        prod.uTrib = QStringLiteral("UN");
        prod.qTrib = prod.qCom;
        prod.vUnTrib = prod.vUnCom;
        prod.IndTot = TpcnIndicadorTotal::itSomaTotalNFe;

        TImposto& imp = det.Imposto;
        imp.ICMS.orig = TpcnOrigemMercadoria::oeNacional;
        imp.ICMS.CST = TpcnCSTIcms::cst00;
        imp.ICMS.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
        imp.ICMS.vBC = centavosNFeExemplo(valor);
        imp.ICMS.pICMS = TDecimal4::DeBruto(18 * 10000);
        const qint64 icms = aplicaAliquotaNFeExemplo(valor, 1800);
        imp.ICMS.vICMS = centavosNFeExemplo(icms);

        imp.PIS.CST = TpcnCstPis::pis01;
        imp.PIS.vBC = centavosNFeExemplo(valor);
        imp.PIS.pPIS = TDecimal4::DeBruto(16500);
        const qint64 pis = aplicaAliquotaNFeExemplo(valor, 165);
        imp.PIS.vPIS = centavosNFeExemplo(pis);

        imp.COFINS.CST = TpcnCstCofins::cof01;
        imp.COFINS.vBC = centavosNFeExemplo(valor);
        imp.COFINS.pCOFINS = TDecimal4::DeBruto(76000);
        const qint64 cofins = aplicaAliquotaNFeExemplo(valor, 760);
        imp.COFINS.vCOFINS = centavosNFeExemplo(cofins);

        totalProd += valor;
        totalICMS += icms;
        totalPIS += pis;
        totalCOFINS += cofins;
    }

    TICMSTot& tot = nfe.Total.ICMSTot;
    tot.vBC = centavosNFeExemplo(totalProd);
    tot.vICMS = centavosNFeExemplo(totalICMS);
    tot.vProd = centavosNFeExemplo(totalProd);
    tot.vPIS = centavosNFeExemplo(totalPIS);
    tot.vCOFINS = centavosNFeExemplo(totalCOFINS);
    tot.vNF = centavosNFeExemplo(totalProd);

    nfe.Transp.modFrete = TpcnModalidadeFrete::mfSemFrete;

    TpagCollectionItem& pag = nfe.pag.Add();
    pag.tPag = TpcnFormaPagamento::fpDinheiro;
    pag.vPag = centavosNFeExemplo(totalProd);

    nfe.InfAdic.infCpl = QStringLiteral("Obrigado pela preferência.");
    return nfe;
}

void NFeExemploEm310(TNFe& nfe)
{
    nfe.infNFe.Versao = 3.10;
    for (int i = 0; i < nfe.Det.Count(); ++i) {
        nfe.Det[i].Prod.cEAN.clear();
        nfe.Det[i].Prod.cEANTrib.clear();
    }
}

TNFe NFeExemploNaVersao(double versao, int modelo)
{
    TNFe nfe = NFeExemplo(1, modelo);
    if (versao < 4.00)
        NFeExemploEm310(nfe);
    nfe.infNFe.Versao = versao;
    return nfe;
}

QString PastaSchemasNFe(bool bAtual)
{
    const QString pacote = bAtual ? QStringLiteral("nfe-schemas-pl010") : QStringLiteral("nfe-schemas");
    return QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/") + pacote;
}

bool ValidaNoSchema(const QByteArray& xml, QString& erro, bool bAtual)
{
    return ValidaNoSchemaDaPasta(xml, PastaSchemasNFe(bAtual), erro);
}

bool ValidaNoSchemaDaPasta(const QByteArray& xml, const QString& sPasta, QString& erro)
{
    QString texto = Codificacao::DeWindows1252(xml);
    static const QRegularExpression versaoInfNFe(QStringLiteral("<infNFe[^>]*versao=\"([0-9.]+)\""));
    const QRegularExpressionMatch m = versaoInfNFe.match(texto);
    const QString versao = m.hasMatch() ? m.captured(1) : QStringLiteral("4.00");
    if (!texto.contains(QLatin1String("<Signature"))) {
        static const QRegularExpression idInfNFe(QStringLiteral("<infNFe[^>]*Id=\"NFe([0-9A-Z]*)\""));
        const QString uri = idInfNFe.match(texto).captured(1);
        const QString assinatura =
            QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                           "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                           "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
                           "<Reference URI=\"#NFe%1\"><Transforms>"
                           "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
                           "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                           "</Transforms><DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
                           "<DigestValue>AAAA</DigestValue></Reference></SignedInfo>"
                           "<SignatureValue>AAAA</SignatureValue><KeyInfo><X509Data>"
                           "<X509Certificate>AAAA</X509Certificate></X509Data></KeyInfo></Signature>")
                .arg(uri);
        const int fim = texto.indexOf(QLatin1String("</NFe>"));
        if (fim < 0) {
            erro = QStringLiteral("Elemento NFe não encontrado");
            return false;
        }
        texto.insert(fim, assinatura);
    }
    const bool proc = texto.contains(QLatin1String("<nfeProc"));
    const QString arquivo = (proc ? QStringLiteral("/procNFe_v") : QStringLiteral("/nfe_v")) +
                            (versao == QLatin1String("3.10") ? QStringLiteral("3.10") : QStringLiteral("4.00")) +
                            QStringLiteral(".xsd");
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsXmlSec);
    return ssl.Validar(texto.toUtf8(), sPasta + arquivo, erro);
}

void ConfereAlertasNFe(const QStringList& alertas, std::initializer_list<const char*> fins)
{
    ASSERT_EQ(alertas.size(), static_cast<qsizetype>(fins.size())) << alertas.join(QLatin1Char('\n')).toStdString();
    int n = 0;
    for (const char* fim : fins) {
        EXPECT_TRUE(alertas[n].endsWith(s(fim))) << alertas[n].toStdString();
        ++n;
    }
}

void ConfereAlertaNFe(const QStringList& alertas, const char* fim)
{
    if (fim)
        ConfereAlertasNFe(alertas, {fim});
    else
        ConfereAlertasNFe(alertas, {});
}
