#include "stock/NFeCompra.h"

#include "core/Codificacao.h"
#include "core/Utf8.h"
#include "fiscal/core/ChaveAcesso.h"
#include "fiscal/core/Documentos.h"
#include "fiscal/core/Estados.h"
#include "fiscal/core/Leitor.h"
#include "fiscal/core/XmlExterno.h"
#include "fiscal/core/ZvDFeException.h"

#include <QLocale>
#include <QStringDecoder>

namespace {

// The layout writes numbers with a point and no thousands separator.
bool numeroNFeCompra(const QString& texto, double& valor)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    valor = QLocale::c().toDouble(t, &ok);
    return ok;
}

TCentavos valorNFeCompra(const QString& texto)
{
    double v = 0;
    return numeroNFeCompra(texto, v) ? TCentavos::DeReais(v) : TCentavos();
}

QString semGtinNFeCompra(const QString& ean)
{
    const QString t = ean.trimmed();
    return t.compare(QLatin1String("SEM GTIN"), Qt::CaseInsensitive) == 0 ? QString() : t;
}

QDate dataNFeCompra(const QString& texto)
{
    return QDate::fromString(texto.trimmed().left(10), Qt::ISODate);
}

// The det group that starts after position de of the invoice's text, up to its closing tag, the
// trailing blanks taken off (as TLeitor::rExtrai cuts it); de moves past it. Empty when no group
// follows.
QByteArray proximoDetNFeCompra(const QByteArray& inf, qsizetype& de)
{
    if (de < 0)
        return {};
    const QByteArray fecha = "</det>";
    qsizetype e = inf.indexOf(fecha, de);
    if (e < 0)
        e = inf.indexOf("</det:", de);
    const qsizetype fim = e < 0 ? inf.size() : e + fecha.size();
    // The opening tag within the group's span ("<det>", "<det " or "<det:", in that order of
    // preference), never searched for past it.
    const QByteArray trecho = QByteArray::fromRawData(inf.constData() + de, fim - de);
    qsizetype b = -1;
    for (const char* abre : {"<det>", "<det ", "<det:"}) {
        b = trecho.indexOf(abre);
        if (b >= 0) {
            b += de;
            break;
        }
    }
    de = e < 0 ? -1 : fim;
    if (b < 0 || e < 0)
        return {};
    QByteArray g = inf.mid(b, fim - b);
    while (!g.isEmpty() && static_cast<unsigned char>(g.back()) <= ' ')
        g.chop(1);
    return g;
}

} // namespace

QString TNFeCompra::MsgNaoENFe()
{
    return s("O arquivo XML selecionado não é uma NF-e ou está com problemas.");
}

QString TNFeCompra::MsgItemSemNumeros(int n)
{
    return s("O item ") + QString::number(n) + s(" do XML não tem quantidade, valor unitário ou valor total válidos.");
}

bool TNFeCompra::Le(const QByteArray& dados, QString* sErro)
{
    *this = TNFeCompra();
    const auto recusa = [sErro] {
        if (sErro)
            *sErro = MsgNaoENFe();
        return false;
    };
    const XmlExterno::TRaiz raiz = XmlExterno::Raiz(dados);
    if (!raiz.bBemFormado || (raiz.sNome != QLatin1String("NFe") && raiz.sNome != QLatin1String("nfeProc")))
        return recusa();

    // The text reader works on Windows-1252 bytes, as the fiscal core reads a file.
    QByteArray semBom = dados;
    if (semBom.startsWith("\xEF\xBB\xBF"))
        semBom.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8.decode(semBom);
    TLeitor l;
    l.CarregarArquivo(utf8.hasError() ? semBom : Codificacao::ParaWindows1252(texto));

    try {
        const auto campo = [&l](const char* tag) {
            return l.rCampo(TpcnTipoCampo::tcStr, QString::fromLatin1(tag)).toString();
        };
        if (l.rExtrai(1, QStringLiteral("infNFe")).isEmpty())
            return recusa();
        QString chave = l.rAtributo(QStringLiteral("Id"), QStringLiteral("infNFe")).toString().trimmed();
        if (chave.startsWith(QLatin1String("NFe")))
            chave = chave.mid(3);
        sChave = chave;

        l.rExtrai(2, QStringLiteral("ide"));
        sModelo = campo("mod");
        sNatOp = campo("natOp");
        sTpAmb = campo("tpAmb");
        sFinNFe = campo("finNFe");
        sIndPag = campo("indPag");
        sSerie = campo("serie");
        sNumero = campo("nNF");
        dEmissao = dataNFeCompra(campo("dEmi"));
        if (!dEmissao.isValid())
            dEmissao = dataNFeCompra(campo("dhEmi"));

        l.rExtrai(2, QStringLiteral("emit"));
        const QString cnpj = campo("CNPJ");
        bCpf = cnpj.isEmpty() && !campo("CPF").isEmpty();
        sCnpjCpf = bCpf ? campo("CPF") : cnpj;
        sIe = campo("IE");
        sRazaoSocial = campo("xNome");
        sFantasia = campo("xFant");
        sLogradouro = campo("xLgr");
        sNumeroEnd = campo("nro");
        sBairro = campo("xBairro");
        sMunicipio = campo("xMun");
        sCodMun = campo("cMun");
        sUf = campo("UF");
        sCep = campo("CEP");
        sTelefone = campo("fone");

        if (!ChaveValida(sChave, bCpf ? sCnpjCpf : QString()))
            return recusa();

        l.rExtrai(2, QStringLiteral("ICMSTot"));
        iBcIcms = valorNFeCompra(campo("vBC"));
        iIcms = valorNFeCompra(campo("vICMS"));
        iBcIcmsSt = valorNFeCompra(campo("vBCST"));
        iIcmsSt = valorNFeCompra(campo("vST"));
        iProdutos = valorNFeCompra(campo("vProd"));
        iFrete = valorNFeCompra(campo("vFrete"));
        iSeguro = valorNFeCompra(campo("vSeg"));
        iDesconto = valorNFeCompra(campo("vDesc"));
        iII = valorNFeCompra(campo("vII"));
        iIpi = valorNFeCompra(campo("vIPI"));
        iPis = valorNFeCompra(campo("vPIS"));
        iCofins = valorNFeCompra(campo("vCOFINS"));
        iOutros = valorNFeCompra(campo("vOutro"));
        iTotal = valorNFeCompra(campo("vNF"));

        l.rExtrai(2, QStringLiteral("transp"));
        sModFrete = campo("modFrete");

        // The items walked by position (each the next det group, as rExtrai would give the n-th),
        // each read by a reader of its own: a large invoice reads in linear time.
        const QByteArray inf = l.Nivel(1);
        qsizetype de = 0;
        for (int n = 1;; ++n) {
            TLeitor li;
            li.Arquivo = proximoDetNFeCompra(inf, de);
            if (li.Arquivo.isEmpty() || li.rExtrai(1, QStringLiteral("det")).isEmpty())
                break;
            const auto campoItem = [&li](const char* tag) {
                return li.rCampo(TpcnTipoCampo::tcStr, QString::fromLatin1(tag)).toString();
            };
            TItemNFeCompra it;
            it.iPosicao = n;
            if (li.rExtrai(2, QStringLiteral("prod")).isEmpty())
                return recusa();
            it.sCodProd = campoItem("cProd").trimmed();
            it.sCodEan = semGtinNFeCompra(campoItem("cEAN"));
            it.sCodEanTrib = semGtinNFeCompra(campoItem("cEANTrib"));
            it.sDescricao = campoItem("xProd").trimmed();
            it.sNcm = campoItem("NCM").trimmed();
            it.sUnidade = campoItem("uCom").trimmed();
            double vProd = 0;
            if (!numeroNFeCompra(campoItem("qCom"), it.dQtd) || !numeroNFeCompra(campoItem("vUnCom"), it.dValUni)
                || !numeroNFeCompra(campoItem("vProd"), vProd)) {
                iItemSemNumeros = n;
                return recusa();
            }
            it.iValProd = TCentavos::DeReais(vProd);
            it.iDesconto = valorNFeCompra(campoItem("vDesc"));
            it.iFrete = valorNFeCompra(campoItem("vFrete"));
            it.iSeguro = valorNFeCompra(campoItem("vSeg"));
            it.iOutros = valorNFeCompra(campoItem("vOutro"));

            li.rExtrai(2, QStringLiteral("imposto"));
            it.iIcms = valorNFeCompra(campoItem("vICMS"));
            double aliq = 0;
            it.dAliqIcms = numeroNFeCompra(campoItem("pICMS"), aliq) ? aliq : 0;
            li.rExtrai(3, QStringLiteral("ICMS"));
            it.sOrigem = campoItem("orig").trimmed();
            it.sCst = campoItem("CST").trimmed();
            it.sCsosn = campoItem("CSOSN").trimmed();
            const QString vSt = campoItem("vST");
            it.iSt = valorNFeCompra(vSt.isEmpty() ? campoItem("vICMSST") : vSt);
            it.iIcmsSt = it.iSt + valorNFeCompra(campoItem("vFCPST"));
            li.rExtrai(2, QStringLiteral("imposto"));
            if (!li.rExtrai(3, QStringLiteral("IPI")).isEmpty())
                it.iIpi = valorNFeCompra(campoItem("vIPI"));
            itens << it;
        }
    } catch (const EZvDFeException&) {
        // A malformed character reference in a text.
        return recusa();
    }
    xml = dados;
    return true;
}

bool TNFeCompra::ChaveValida(const QString& chave, const QString& cpf)
{
    if (chave.size() != 44)
        return false;
    for (const QChar ch : chave)
        if (!ch.isDigit())
            return false;
    if (zvAuxiliar::ChaveAcessoValida(chave))
        return true;
    // A person's invoice carries the CPF, zero-filled, where a company's carries its CNPJ.
    if (cpf.isEmpty() || chave.mid(6, 14) != QLatin1String("000") + cpf || !zvAuxiliar::CPFValido(cpf))
        return false;
    int dv = -1;
    return zvAuxiliar::CalcularDigitoChave(dv, chave.left(43)) && dv == chave.at(43).digitValue()
           && zvAuxiliar::CodigoUFValido(chave.left(2).toInt()) && zvAuxiliar::AnoMesValido(chave.mid(2, 4));
}

QString TNFeCompra::Texto() const
{
    return TextoDe(xml);
}

QString TNFeCompra::TextoDe(const QByteArray& bytes)
{
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString t = utf8.decode(b);
    return utf8.hasError() ? Codificacao::DeWindows1252(b) : t;
}

QString TNFeCompra::Ambiente() const
{
    return Producao() ? s("PRODUÇÃO") : s("HOMOLOGAÇÃO");
}

QString TNFeCompra::Finalidade() const
{
    const QString f = sFinNFe.trimmed();
    if (f == QLatin1String("1"))
        return s("NF-e normal");
    if (f == QLatin1String("2"))
        return s("NF-e complementar");
    if (f == QLatin1String("3"))
        return s("NF-e de ajuste");
    return {};
}

QString TNFeCompra::FormaPagamento() const
{
    const QString f = sIndPag.trimmed();
    if (f == QLatin1String("0"))
        return s("pagamento à vista");
    if (f == QLatin1String("1"))
        return s("pagamento a prazo");
    if (f == QLatin1String("2"))
        return s("outros");
    return {};
}

QString TNFeCompra::Frete() const
{
    const QString f = sModFrete.trimmed();
    if (f == QLatin1String("0"))
        return s("Por conta do emitente");
    if (f == QLatin1String("1"))
        return s("Por conta do destinatário/remetente");
    if (f == QLatin1String("2"))
        return s("Por conta de terceiros");
    if (f == QLatin1String("9"))
        return s("Sem frete");
    return {};
}
