#include "stock/XmlCompraNFe.h"

#include "fiscal/core/ChaveAcesso.h"
#include "fiscal/core/Enumeracoes.h"
#include "fiscal/core/Leitor.h"
#include "fiscal/core/XmlExterno.h"
#include "fiscal/core/ZvDFeException.h"
#include "core/Codificacao.h"
#include "core/Utf8.h"

#include <exception>

namespace XmlCompraNFe {
namespace {

// Well-formed XML, read without fetching anything and without a DTD.
bool bemFormadoXmlCompra(const QString& sXML)
{
    return XmlExterno::Raiz(sXML.toUtf8(), "UTF-8").bBemFormado;
}

QString textoXmlCompra(TLeitor& l, const char* tag)
{
    return l.rCampo(TpcnTipoCampo::tcStr, QString::fromLatin1(tag)).toString().trimmed();
}

// A number as the XML writes it; absent or no number gives ok false.
double numeroXmlCompra(TLeitor& l, const char* tag, bool& ok)
{
    const QString t = textoXmlCompra(l, tag);
    ok = false;
    const double d = t.toDouble(&ok);
    return ok ? d : 0;
}

double opcionalXmlCompra(TLeitor& l, const char* tag)
{
    bool ok = false;
    return numeroXmlCompra(l, tag, ok);
}

QDate dataXmlCompra(const QString& t)
{
    return t.size() >= 10 ? QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")) : QDate();
}

} // namespace

bool Le(const QString& sXML, TNFe& nfe, QString& sErro)
{
    sErro = kNaoEhNFe;
    if (!sXML.contains(QLatin1String("infNFe")) || !bemFormadoXmlCompra(sXML))
        return false;
    TNFe r;
    try {
        TLeitor l;
        l.CarregarArquivo(Codificacao::ParaWindows1252(sXML));
        l.rExtrai(1, QStringLiteral("infNFe"));
        QString id = l.rAtributo(QStringLiteral("Id="), QStringLiteral("infNFe")).toString();
        QString chave;
        for (const QChar c : id)
            if (c.isDigit())
                chave += c;
        if (chave.size() != 44 || !zvAuxiliar::ChaveAcessoValida(chave))
            return false;
        r.sChave = chave;

        l.rExtrai(1, QStringLiteral("ide"));
        r.nNF = textoXmlCompra(l, "nNF");
        r.serie = textoXmlCompra(l, "serie");
        r.natOp = textoXmlCompra(l, "natOp");
        r.tpAmb = textoXmlCompra(l, "tpAmb");
        r.dEmi = dataXmlCompra(textoXmlCompra(l, "dEmi"));
        if (!r.dEmi.isValid())
            r.dEmi = dataXmlCompra(textoXmlCompra(l, "dhEmi"));

        l.rExtrai(1, QStringLiteral("ICMSTot"));
        r.vBC = opcionalXmlCompra(l, "vBC");
        r.vICMS = opcionalXmlCompra(l, "vICMS");
        r.vBCST = opcionalXmlCompra(l, "vBCST");
        r.vST = opcionalXmlCompra(l, "vST");
        r.vProd = opcionalXmlCompra(l, "vProd");
        r.vFrete = opcionalXmlCompra(l, "vFrete");
        r.vSeg = opcionalXmlCompra(l, "vSeg");
        r.vDesc = opcionalXmlCompra(l, "vDesc");
        r.vII = opcionalXmlCompra(l, "vII");
        r.vIPI = opcionalXmlCompra(l, "vIPI");
        r.vPIS = opcionalXmlCompra(l, "vPIS");
        r.vCOFINS = opcionalXmlCompra(l, "vCOFINS");
        r.vOutro = opcionalXmlCompra(l, "vOutro");
        r.vNF = opcionalXmlCompra(l, "vNF");

        l.rExtrai(1, QStringLiteral("transp"));
        r.modFrete = textoXmlCompra(l, "modFrete");

        l.rExtrai(1, QStringLiteral("emit"));
        r.sCnpjCpf = l.rCampoCNPJCPF().trimmed();
        r.sIE = textoXmlCompra(l, "IE");
        r.sRazao = textoXmlCompra(l, "xNome");
        r.sFantasia = textoXmlCompra(l, "xFant");
        r.sEndereco = textoXmlCompra(l, "xLgr");
        r.sNumero = textoXmlCompra(l, "nro");
        r.sBairro = textoXmlCompra(l, "xBairro");
        r.sMunicipio = textoXmlCompra(l, "xMun");
        r.sCodMun = textoXmlCompra(l, "cMun");
        r.sUF = textoXmlCompra(l, "UF");
        r.sCEP = textoXmlCompra(l, "CEP");
        r.sFone = textoXmlCompra(l, "fone");

        for (int n = 1;; ++n) {
            if (l.rExtrai(1, QStringLiteral("det"), QString(), n).isEmpty())
                break;
            TItem it;
            it.iNum = n;
            l.rExtrai(2, QStringLiteral("prod"));
            bool okQ = false, okU = false, okP = false;
            it.qCom = numeroXmlCompra(l, "qCom", okQ);
            it.vUnCom = numeroXmlCompra(l, "vUnCom", okU);
            it.vProd = numeroXmlCompra(l, "vProd", okP);
            if (!okQ || !okU || !okP) {
                sErro = s("O item ") + QString::number(n) + s(" do XML não tem quantidade, valor unitário ou valor "
                                                                  "total válidos.");
                return false;
            }
            it.cProd = textoXmlCompra(l, "cProd").toUpper();
            it.cEAN = textoXmlCompra(l, "cEAN");
            it.cEANTrib = textoXmlCompra(l, "cEANTrib");
            it.xProd = textoXmlCompra(l, "xProd").left(120);
            it.NCM = textoXmlCompra(l, "NCM");
            it.uCom = textoXmlCompra(l, "uCom").left(2);
            it.vDesc = opcionalXmlCompra(l, "vDesc");
            it.vFrete = opcionalXmlCompra(l, "vFrete");
            it.vSeg = opcionalXmlCompra(l, "vSeg");
            it.vOutro = opcionalXmlCompra(l, "vOutro");
            l.rExtrai(2, QStringLiteral("imposto"));
            const QByteArray imposto = l.Grupo;
            l.rExtrai(3, QStringLiteral("ICMS"));
            it.CSOSN = textoXmlCompra(l, "CSOSN");
            it.CST = textoXmlCompra(l, "CST");
            if (!it.CST.isEmpty())
                it.CST = textoXmlCompra(l, "orig") + it.CST;
            it.vST = opcionalXmlCompra(l, "vST");
            if (it.vST == 0)
                it.vST = opcionalXmlCompra(l, "vICMSST");
            l.Grupo = imposto;
            it.vICMS = opcionalXmlCompra(l, "vICMS");
            it.pICMS = opcionalXmlCompra(l, "pICMS");
            l.rExtrai(3, QStringLiteral("IPI"));
            it.vIPI = l.Grupo.isEmpty() ? 0 : opcionalXmlCompra(l, "vIPI");
            if (it.qCom > 0)
                r.itens << it;
        }
    } catch (const std::exception&) {
        return false;
    }
    nfe = r;
    sErro.clear();
    return true;
}

} // namespace XmlCompraNFe
