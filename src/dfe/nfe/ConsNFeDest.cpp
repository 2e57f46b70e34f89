#include "dfe/nfe/ConsNFeDest.h"

#include "core/Texto.h"
#include "dfe/core/Documentos.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfe/DistDFeInt.h"
#include "dfe/nfe/MensagemLeitura.h"

#include <exception>

using zvConversao::TpcnTipoCampo;

namespace {

QDateTime consNFeDestDataHora(TLeitor& l, const char* tag)
{
    return l.rCampo(TpcnTipoCampo::tcDatHor, QLatin1String(tag)).toDateTime();
}

zvConversaoNFe::TpcnTipoNFe consNFeDestTpNF(const TCampoMensagemNFe& c, zvConversaoNFe::TpcnTipoNFe atual)
{
    bool ok = false;
    const auto v = zvConversaoNFe::StrToTipoNFe(ok, c.str("tpNF"));
    return ok ? v : atual;
}

// The fields of an NF-e summary and of a cancelled one's.
void consNFeDestResumo(TLeitor& l, TresNFeConsDest& r)
{
    const TCampoMensagemNFe c{l};
    r.NSU = c.atributo("NSU");
    r.chNFe = c.str("chNFe");
    r.CNPJCPF = c.str("CNPJ");
    if (r.CNPJCPF.isEmpty())
        r.CNPJCPF = c.str("CPF");
    r.xNome = c.str("xNome");
    r.IE = c.str("IE");
    r.dEmi = l.rCampo(TpcnTipoCampo::tcDat, QStringLiteral("dEmi")).toDate();
    r.tpNF = consNFeDestTpNF(c, r.tpNF);
    TDecimal4::DeTexto(c.str("vNF"), r.vNF);
    r.digVal = c.str("digVal");
    r.dhRecbto = consNFeDestDataHora(l, "dhRecbto");
    bool ok = false;
    const auto sit = zvConversao::StrToSituacaoDFe(ok, c.str("cSitNFe"));
    if (ok)
        r.cSitNFe = sit;
    const auto conf = zvConversao::StrToSituacaoManifDest(ok, c.str("cSitConf"));
    if (ok)
        r.cSitConf = conf;
}

} // namespace

bool TConsNFeDest::GerarXML()
{
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.clear();
    Gerador.wGrupo(RaizMensagemNFe("consNFeDest", Versao));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("IP03"), QStringLiteral("tpAmb"), 1, 1, 1,
                   zvConversao::TipoAmbienteToStr(tpAmb), QStringLiteral("Identificação do Ambiente"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("IP04"), QStringLiteral("xServ"), 18, 18, 1,
                   QStringLiteral("CONSULTAR NFE DEST"), QStringLiteral("Descrição do serviço"));
    const QString cnpj = Texto::NumeroCnpjCpf(CNPJ);
    Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("IP05"), QStringLiteral("CNPJ"), 14, 14, 1, cnpj,
                   QStringLiteral("CNPJ(MF)"));
    if (!zvAuxiliar::CNPJValido(cnpj))
        Gerador.wAlerta(QStringLiteral("IP05"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"),
                        QStringLiteral("Conteúdo inválido"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("IP06"), QStringLiteral("indNFe"), 1, 1, 1,
                   zvConversaoNFe::IndicadorNFeToStr(indNFe), QStringLiteral("Indicador de NF-e consultada"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("IP07"), QStringLiteral("indEmi"), 1, 1, 1,
                   zvConversao::IndicadorEmissorToStr(indEmi), QStringLiteral("Indicador do Emissor da NF-e"));
    // The NSU stays text of 15 digits, as in the distribution (an empty one is fifteen zeros).
    bool nsuOk = false;
    const QString nsu = TDistDFeInt::NSUComZeros(ultNSU, nsuOk);
    Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("IP08"), QStringLiteral("ultNSU"), 1, 15, 1, nsu,
                   QStringLiteral("Último NSU recebido pela Empresa"));
    if (!nsuOk)
        Gerador.wAlerta(QStringLiteral("IP08"), QStringLiteral("ultNSU"), QStringLiteral("Último NSU recebido pela Empresa"),
                        QStringLiteral("NSU inválido: até 15 dígitos"));
    Gerador.wGrupo(QStringLiteral("/consNFeDest"));
    return Gerador.ListaDeAlertas.isEmpty();
}

QString TConsNFeDest::ObterNomeArquivo() const
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("-con-nfe-dest.xml");
}

bool TRetConsNFeDest::LerXml()
{
    XML = Leitor.Arquivo;
    try {
        if (Leitor.rExtrai(1, QStringLiteral("retConsNFeDest")).isEmpty())
            return false;
        const TCampoMensagemNFe c{Leitor};
        versao = Leitor.rAtributo(QStringLiteral("versao"), QStringLiteral("retConsNFeDest")).toString();
        tpAmb = c.tpAmb();
        verAplic = c.str("verAplic");
        cStat = c.inteiro("cStat");
        xMotivo = c.str("xMotivo");
        dhResp = consNFeDestDataHora(Leitor, "dhResp");
        bool ok = false;
        const auto cont = zvConversao::StrToIndicadorContinuacao(ok, c.str("indCont"));
        if (ok)
            indCont = cont;
        ultNSU = c.str("ultNSU");

        qsizetype de = 0;
        while (de >= 0) {
            if (Leitor.rExtraiProximo(2, QStringLiteral("ret"), de).isEmpty())
                break;
            TRetCollectionItem item;
            const QByteArray grupoRet = Leitor.Nivel(2);
            TLeitor doc;
            doc.Arquivo = grupoRet;
            if (!doc.rExtrai(1, QStringLiteral("resNFe")).isEmpty())
                consNFeDestResumo(doc, item.resNFe);
            doc.Arquivo = grupoRet;
            if (!doc.rExtrai(1, QStringLiteral("resCanc")).isEmpty())
                consNFeDestResumo(doc, item.resCanc);
            doc.Arquivo = grupoRet;
            if (!doc.rExtrai(1, QStringLiteral("resCCe")).isEmpty()) {
                const TCampoMensagemNFe e{doc};
                TresCCe& cce = item.resCCe;
                cce.NSU = e.atributo("NSU");
                cce.chNFe = e.str("chNFe");
                cce.dhEvento = consNFeDestDataHora(doc, "dhEvento");
                const auto tipo = zvConversao::StrToTpEvento(ok, e.str("tpEvento"));
                if (ok)
                    cce.tpEvento = tipo;
                cce.nSeqEvento = e.inteiro("nSeqEvento");
                cce.descEvento = e.str("descEvento");
                cce.xCorrecao = e.str("xCorrecao");
                cce.tpNF = consNFeDestTpNF(e, cce.tpNF);
                cce.dhRecbto = consNFeDestDataHora(doc, "dhRecbto");
            }
            ret.append(item);
        }
        if (ret.isEmpty())
            ret.append(TRetCollectionItem{});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
