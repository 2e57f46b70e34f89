#include "stock/NFeCompra.h"

#include "core/Codificacao.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Documentos.h"
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/EnumeracoesNFe.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Leitor.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasAuxiliares.h"
#include "dfe/core/XmlExterno.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfe/NFeR.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

namespace {

// The layout writes numbers with a point and no thousands separator.
bool numeroNFeCompra(const QString& texto)
{
    const QString t = texto.trimmed();
    bool ok = false;
    QLocale::c().toDouble(t, &ok);
    return ok && !t.isEmpty();
}

TCentavos centavosNFeCompra(const TDecimal4& d)
{
    return TCentavos::DeReais(d.ParaDouble());
}

QString semGtinNFeCompra(const QString& ean)
{
    const QString t = ean.trimmed();
    return t.compare(QLatin1String("SEM GTIN"), Qt::CaseInsensitive) == 0 ? QString() : t;
}

QString textoNFeCompra(const QString& t)
{
    return Codificacao::Aproxima(t);
}

QString numeroOuVazioNFeCompra(qint64 n, int digitos = 0)
{
    return n > 0 ? QStringLiteral("%1").arg(n, digitos, 10, QLatin1Char('0')) : QString();
}

// What the model reads alike whether written or absent, read from the product blocks as its reader
// walks them: whether each carries qCom, vUnCom and vProd as numbers (an absent one reads as 0),
// whether its indTot says 0 (an NF-e before layout 2.00 has none, and counts every item), and the
// ICMS ST some suppliers write as vST where the layout has vICMSST (the model knows only the latter).
struct TBlocosNFeCompra {
    int iSemNumeros = 0; // the first block (from 1) lacking one of the numbers; 0 when none does
    QList<bool> foraDoTotal;
    QStringList vSt;
};

TBlocosNFeCompra blocosNFeCompra(TLeitor& l)
{
    TBlocosNFeCompra r;
    qsizetype de = 0;
    for (int n = 1;; ++n) {
        const QByteArray det = l.rExtraiProximo(1, QStringLiteral("det"), de);
        if (det.isEmpty())
            return r;
        TLeitor item;
        item.Arquivo = det;
        bool numeros = !item.rExtrai(1, QStringLiteral("prod")).isEmpty();
        for (const char* tag : {"qCom", "vUnCom", "vProd"})
            numeros = numeros && numeroNFeCompra(item.rCampo(TpcnTipoCampo::tcStr, QLatin1String(tag)).toString());
        if (!numeros && r.iSemNumeros == 0)
            r.iSemNumeros = n;
        r.foraDoTotal << (item.rCampo(TpcnTipoCampo::tcStr, QStringLiteral("indTot")).toString() == QLatin1String("0"));
        item.rExtrai(1, QStringLiteral("ICMS"));
        r.vSt << item.rCampo(TpcnTipoCampo::tcStr, QStringLiteral("vST")).toString();
    }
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

QString TNFeCompra::MsgCodigosDesconhecidos(const QStringList& codigos)
{
    return s("O XML traz códigos de tributação que o programa não conhece e não saberia escriturar (%1). Nada foi "
             "gravado: atualize o programa ou lance a entrada manualmente.")
        .arg(codigos.join(s("; ")));
}

QString TNFeCompra::MsgNotaDeAjusteTributario(bool bCredito)
{
    return s("O XML é de uma %1 (finalidade %2 da NF-e): ela ajusta o IBS e a CBS de operações já feitas e não é uma "
             "compra de mercadorias, por isso não entra no estoque. Nada foi gravado.")
        .arg(bCredito ? s("nota de crédito") : s("nota de débito"))
        .arg(bCredito ? 5 : 6);
}

QString TNFeCompra::MsgItensNaoSomam(TCentavos iItens, TCentavos iTotal)
{
    const TCentavos d = iItens > iTotal ? iItens - iTotal : iTotal - iItens;
    return s("Os itens do XML somam R$ %1 em produtos (vProd), mas o total dos produtos da NF-e é R$ %2: uma diferença "
             "de R$ %3. Nada foi gravado.")
        .arg(iItens.Texto(), iTotal.Texto(), d.Texto());
}

bool TNFeCompra::LeArquivo(const QString& sCaminho, QByteArray& dados, QString& sErro)
{
    dados.clear();
    QFile f(sCaminho);
    if (!f.open(QIODevice::ReadOnly)) {
        sErro = s("Não foi possível abrir o arquivo XML: ") + f.errorString();
        return false;
    }
    if (f.size() > kTamanhoMaximo) {
        sErro = s("O arquivo XML tem %1 MB, e o limite para o XML de uma NF-e é %2 MB (a SEFAZ não autoriza uma NF-e "
                  "maior que 500 KB). Verifique se o arquivo escolhido é o XML da NF-e.")
                    .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(f.size() / (1024.0 * 1024.0), 'f', 1))
                    .arg(kTamanhoMaximo / (1024 * 1024));
        return false;
    }
    dados = f.readAll();
    return true;
}

bool TNFeCompra::Le(const QByteArray& dados, QString* sErro)
{
    *this = TNFeCompra();
    const auto recusa = [sErro](const QString& m) {
        if (sErro)
            *sErro = m;
        return false;
    };
    const XmlExterno::TRaiz raiz = XmlExterno::Raiz(dados);
    if (!raiz.bBemFormado || (raiz.sNome != QLatin1String("NFe") && raiz.sNome != QLatin1String("nfeProc")))
        return recusa(MsgNaoENFe());

    TNFe doc;
    TNFeR leitor(doc);
    leitor.Leitor().Arquivo = TLeitor::TextoDeArquivo(dados);
    TBlocosNFeCompra blocos;
    try {
        leitor.LerXml();
        blocos = blocosNFeCompra(leitor.Leitor());
    } catch (const EZvDFeException&) {
        // A missing Id or versao, a malformed character reference, a date that is none.
        return recusa(MsgNaoENFe());
    }
    iItemSemNumeros = blocos.iSemNumeros;
    if (iItemSemNumeros > 0 || blocos.foraDoTotal.size() != doc.Det.Count())
        return recusa(MsgNaoENFe());
    if (!leitor.CodigosNaoLidos().isEmpty())
        return recusa(MsgCodigosDesconhecidos(leitor.CodigosNaoLidos()));
    if (doc.Ide.finNFe == zvConversaoNFe::TpcnFinalidadeNFe::fnCredito
        || doc.Ide.finNFe == zvConversaoNFe::TpcnFinalidadeNFe::fnDebito)
        return recusa(MsgNotaDeAjusteTributario(doc.Ide.finNFe == zvConversaoNFe::TpcnFinalidadeNFe::fnCredito));

    QString chave = doc.infNFe.ID.trimmed();
    if (chave.startsWith(QLatin1String("NFe")))
        chave = chave.mid(3);
    sChave = chave;

    const TIde& ide = doc.Ide;
    const double versao = doc.infNFe.GetVersao();
    sModelo = numeroOuVazioNFeCompra(ide.modelo);
    sNatOp = textoNFeCompra(ide.natOp);
    sTpAmb = zvConversao::TipoAmbienteToStr(ide.tpAmb);
    sFinNFe = zvConversaoNFe::FinalidadeNFeToStr(ide.finNFe);
    // From layout 4.00 on the payment's form is in the payments group.
    if (versao < 4.0)
        sIndPag = zvConversao::IndicadorPagamentoToStr(ide.indPag);
    else if (doc.pag.Count() > 0 && doc.pag[0].indPag)
        sIndPag = zvConversao::IndicadorPagamentoToStr(*doc.pag[0].indPag);
    sSerie = QString::number(ide.serie);
    sNumero = numeroOuVazioNFeCompra(ide.nNF);
    if (ide.dEmi > 0)
        dEmissao = ZvUtil::DaysToDateTime(ide.dEmi).date();

    const TEmit& e = doc.Emit;
    // The model keeps CNPJ or else CPF in one field; a person's has 11 digits.
    sCnpjCpf = e.CNPJCPF.trimmed();
    bCpf = Texto::NumeroCnpjCpf(sCnpjCpf).size() == 11;
    sIe = textoNFeCompra(e.IE);
    sRazaoSocial = textoNFeCompra(e.xNome);
    sFantasia = textoNFeCompra(e.xFant);
    sLogradouro = textoNFeCompra(e.EnderEmit.xLgr);
    sNumeroEnd = textoNFeCompra(e.EnderEmit.nro);
    sBairro = textoNFeCompra(e.EnderEmit.xBairro);
    sMunicipio = textoNFeCompra(e.EnderEmit.xMun);
    sCodMun = numeroOuVazioNFeCompra(e.EnderEmit.cMun);
    sUf = textoNFeCompra(e.EnderEmit.UF);
    sCep = numeroOuVazioNFeCompra(e.EnderEmit.CEP, 8);
    sTelefone = textoNFeCompra(e.EnderEmit.fone);

    const QString motivo = ConfereChave(sChave, sCnpjCpf);
    if (!motivo.isEmpty())
        return recusa(motivo);

    const TICMSTot& t = doc.Total.ICMSTot;
    iBcIcms = centavosNFeCompra(t.vBC);
    iIcms = centavosNFeCompra(t.vICMS);
    iBcIcmsSt = centavosNFeCompra(t.vBCST);
    iIcmsSt = centavosNFeCompra(t.vST);
    iProdutos = centavosNFeCompra(t.vProd);
    iFrete = centavosNFeCompra(t.vFrete);
    iSeguro = centavosNFeCompra(t.vSeg);
    iDesconto = centavosNFeCompra(t.vDesc);
    iII = centavosNFeCompra(t.vII);
    iIpi = centavosNFeCompra(t.vIPI);
    iPis = centavosNFeCompra(t.vPIS);
    iCofins = centavosNFeCompra(t.vCOFINS);
    iOutros = centavosNFeCompra(t.vOutro);
    iTotal = centavosNFeCompra(t.vNF);
    if (doc.Total.IBSCBSTot.bInformado) {
        iIbs = centavosNFeCompra(doc.Total.IBSCBSTot.vIBS);
        iCbs = centavosNFeCompra(doc.Total.IBSCBSTot.vCBS);
        iTotalComIbsCbs = centavosNFeCompra(doc.Total.IBSCBSTot.vNFTot);
    }
    sModFrete = zvConversao::ModalidadeFreteToStr(doc.Transp.modFrete);

    TCentavos soma;
    for (int n = 0; n < doc.Det.Count(); ++n) {
        const TDetCollectionItem& det = doc.Det[n];
        const TProd& p = det.Prod;
        const TICMS& icms = det.Imposto.ICMS;
        TItemNFeCompra it;
        it.iPosicao = n + 1;
        it.sCodProd = textoNFeCompra(p.cProd).trimmed();
        it.sCodEan = semGtinNFeCompra(p.cEAN);
        it.sCodEanTrib = semGtinNFeCompra(p.cEANTrib);
        it.sDescricao = textoNFeCompra(p.xProd).trimmed();
        it.sNcm = p.NCM.trimmed();
        for (const QChar c : p.CEST)
            if (c.isDigit())
                it.sCest += c;
        it.sUnidade = textoNFeCompra(p.uCom).trimmed();
        it.dQtd = p.qCom.ParaDouble();
        it.dValUni = p.vUnCom;
        it.sUnidadeTrib = textoNFeCompra(p.uTrib).trimmed();
        it.dQtdTrib = p.qTrib.ParaDouble();
        it.iValProd = centavosNFeCompra(p.vProd);
        it.iDesconto = centavosNFeCompra(p.vDesc);
        it.iFrete = centavosNFeCompra(p.vFrete);
        it.iSeguro = centavosNFeCompra(p.vSeg);
        it.iOutros = centavosNFeCompra(p.vOutro);
        it.iIcms = centavosNFeCompra(icms.vICMS);
        it.dAliqIcms = icms.pICMS.ParaDouble();
        // An item of services carries ISSQN and no ICMS; under the Simples the CSOSN stands
        // for the CST.
        if (det.Imposto.ISSQN.cListServ.trimmed().isEmpty()) {
            it.sOrigem = zvConversao::OrigemMercadoriaToStr(icms.orig);
            if (icms.CSOSN != zvConversao::TpcnCSOSNIcms::csosnVazio)
                it.sCsosn = zvConversao::CSOSNIcmsToStr(icms.CSOSN);
            else
                it.sCst = zvConversao::CSTIcmsToStr(icms.CST);
        }
        TDecimal4 vSt;
        it.iSt = centavosNFeCompra(icms.vICMSST == TDecimal4{} && TDecimal4::DeTexto(blocos.vSt.at(n), vSt) ? vSt : icms.vICMSST);
        it.iIcmsSt = it.iSt + centavosNFeCompra(icms.vFCPST);
        it.iIpi = centavosNFeCompra(det.Imposto.IPI.vIPI);
        if (icms.vBCSTRet > TDecimal4{} || icms.vICMSSTRet > TDecimal4{}) {
            it.iBcStRetido = centavosNFeCompra(icms.vBCSTRet);
            it.dAliqStRetido = icms.pST.ParaDouble();
            it.iIcmsSubstituto = centavosNFeCompra(icms.vICMSSubstituto);
            it.iIcmsStRetido = centavosNFeCompra(icms.vICMSSTRet);
        } else if (icms.vBCST > TDecimal4{} && icms.vICMSST > TDecimal4{}) {
            it.iBcStRetido = centavosNFeCompra(icms.vBCST);
            it.dAliqStRetido = TDecimal4::DeBruto(icms.pICMSST.Bruto() + icms.pFCPST.Bruto()).ParaDouble();
            it.iIcmsSubstituto = centavosNFeCompra(icms.vICMS);
            it.iIcmsStRetido = centavosNFeCompra(icms.vICMSST);
        }
        it.bSomaTotal = !blocos.foraDoTotal.at(n);
        if (it.bSomaTotal)
            soma += it.iValProd;
        itens << it;
    }
    if (soma != iProdutos)
        return recusa(MsgItensNaoSomam(soma, iProdutos));
    xml = dados;
    return true;
}

QString TNFeCompra::ConfereChave(const QString& chave, const QString& emitente)
{
    const QString numero = Texto::NumeroCnpjCpf(emitente);
    const QString cpf = numero.size() == 11 ? numero : QString();
    const QString campo = s("A chave de acesso do XML (atributo Id de infNFe)");
    // The issuer's CNPJ in places 7 to 20 may hold capitals (the alphanumeric CNPJ).
    if (!zvAuxiliar::FormaDaChave(chave))
        return campo + s(" deve ter 44 caracteres, todos dígitos exceto os do CNPJ do emitente (7º ao 20º), que "
                         "podem ter letras maiúsculas, e a do arquivo é \"%1\".")
                           .arg(chave.left(60));
    int dv = -1;
    if (!zvAuxiliar::CalcularDigitoChave(dv, chave.left(43)) || dv != chave.at(43).digitValue())
        return s("O dígito verificador da chave de acesso do XML está errado: a chave %1 termina em %2, e o dígito certo "
                 "para os seus 43 primeiros caracteres é %3. O arquivo foi alterado ou não é o XML dessa NF-e.")
            .arg(chave)
            .arg(chave.at(43))
            .arg(dv);
    if (!zvAuxiliar::CodigoUFValido(chave.left(2).toInt()))
        return campo + s(" começa por %1, que não é o código de um estado.").arg(chave.left(2));
    if (!zvAuxiliar::AnoMesValido(chave.mid(2, 4)))
        return campo + s(" traz o ano e mês %1 (AAMM), que não são uma data.").arg(chave.mid(2, 4));
    // A person's invoice carries the CPF, zero-filled, where a company's carries its CNPJ.
    const QString doc = chave.mid(6, 14);
    const bool valido = zvAuxiliar::CNPJValido(doc)
                        || (!cpf.isEmpty() && doc == QLatin1String("000") + cpf && zvAuxiliar::CPFValido(cpf));
    if (!valido)
        return campo + s(" traz o CNPJ %1 do emitente, que não é válido.").arg(doc);
    // The key names its issuer: a key of another CNPJ is another invoice's, whatever its digit.
    if (!numero.isEmpty() && doc != numero.rightJustified(14, QLatin1Char('0')))
        return campo + s(" traz o CNPJ %1, e o emitente do XML é %2: a chave não é desta NF-e. O arquivo foi alterado "
                         "ou montado com partes de outra nota; nada foi gravado.")
                           .arg(doc, numero);
    return {};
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
    if (f == QLatin1String("4"))
        return s("NF-e de devolução");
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
