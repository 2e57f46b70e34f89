#include "dfe/nfe/RetDistDFeInt.h"

#include "dfe/core/RotinasXml.h"
#include "dfe/core/ZvDFeException.h"

#include <QFile>

using zvConversao::TpcnTipoCampo;

namespace {

QString retDistTexto(TLeitor& l, const char* tag)
{
    return l.rCampo(TpcnTipoCampo::tcStr, QLatin1String(tag)).toString();
}

const QByteArray kRetDistDeclaracao = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

QByteArray retDistComDeclaracao(const QByteArray& grupo)
{
    return grupo.startsWith("<?xml") ? grupo : kRetDistDeclaracao + grupo;
}

QDateTime retDistDataHora(TLeitor& l, const char* tag)
{
    return l.rCampo(TpcnTipoCampo::tcDatHor, QLatin1String(tag)).toDateTime();
}

int retDistInt(TLeitor& l, const char* tag)
{
    return static_cast<int>(l.rCampo(TpcnTipoCampo::tcInt, QLatin1String(tag)).toLongLong());
}

QString retDistCNPJCPF(TLeitor& l)
{
    const QString cnpj = retDistTexto(l, "CNPJ");
    return cnpj.isEmpty() ? retDistTexto(l, "CPF") : cnpj;
}

template <typename T, typename F>
void retDistCodigo(TLeitor& l, const char* tag, T& destino, F conversor)
{
    bool ok = false;
    const T v = conversor(ok, retDistTexto(l, tag));
    if (ok)
        destino = v;
}

void retDistLeDocumento(TLeitor& doc, TdocZipCollectionItem& item)
{
    const QByteArray res = doc.rExtrai(1, QStringLiteral("resNFe"));
    if (!res.isEmpty()) {
        item.XML = retDistComDeclaracao(res);
        TresNFe& r = item.resNFe;
        r.chNFe = retDistTexto(doc, "chNFe");
        r.CNPJCPF = retDistCNPJCPF(doc);
        r.xNome = retDistTexto(doc, "xNome");
        r.IE = retDistTexto(doc, "IE");
        r.dhEmi = retDistDataHora(doc, "dhEmi");
        retDistCodigo(doc, "tpNF", r.tpNF, zvConversaoNFe::StrToTipoNFe);
        TDecimal4::DeTexto(retDistTexto(doc, "vNF"), r.vNF);
        r.digVal = retDistTexto(doc, "digVal");
        r.dhRecbto = retDistDataHora(doc, "dhRecbto");
        r.nProt = retDistTexto(doc, "nProt");
        retDistCodigo(doc, "cSitNFe", r.cSitNFe, zvConversao::StrToSituacaoDFe);
    }
    const QByteArray ev = doc.rExtrai(1, QStringLiteral("resEvento"));
    if (!ev.isEmpty()) {
        item.XML = retDistComDeclaracao(ev);
        TresEvento& r = item.resEvento;
        r.cOrgao = retDistInt(doc, "cOrgao");
        r.CNPJCPF = retDistCNPJCPF(doc);
        r.chNFe = retDistTexto(doc, "chNFe");
        r.dhEvento = retDistDataHora(doc, "dhEvento");
        retDistCodigo(doc, "tpEvento", r.tpEvento, zvConversao::StrToTpEvento);
        r.nSeqEvento = retDistInt(doc, "nSeqEvento");
        r.xEvento = retDistTexto(doc, "xEvento");
        r.dhRecbto = retDistDataHora(doc, "dhRecbto");
        r.nProt = retDistTexto(doc, "nProt");
    }
    const QByteArray proc = doc.rExtrai(1, QStringLiteral("nfeProc"));
    if (!proc.isEmpty()) {
        item.XML = retDistComDeclaracao(proc);
        TresNFe& r = item.resNFe;
        // The key as the document's Id gives it; whether it may name a file is the saver's check.
        const qsizetype id = proc.indexOf("Id=\"NFe");
        r.chNFe = id < 0 ? QString() : QString::fromLatin1(proc.mid(id + 7, 44));
        if (!doc.rExtrai(2, QStringLiteral("emit")).isEmpty()) {
            r.CNPJCPF = retDistCNPJCPF(doc);
            r.xNome = retDistTexto(doc, "xNome");
            r.IE = retDistTexto(doc, "IE");
        }
        if (!doc.rExtrai(2, QStringLiteral("ide")).isEmpty()) {
            r.dhEmi = retDistDataHora(doc, "dhEmi");
            if (!r.dhEmi.isValid()) {
                const QDate d = doc.rCampo(TpcnTipoCampo::tcDat, QStringLiteral("dEmi")).toDate();
                r.dhEmi = d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
            }
            retDistCodigo(doc, "tpNF", r.tpNF, zvConversaoNFe::StrToTipoNFe);
        }
        if (!doc.rExtrai(2, QStringLiteral("total")).isEmpty())
            TDecimal4::DeTexto(retDistTexto(doc, "vNF"), r.vNF);
        if (!doc.rExtrai(2, QStringLiteral("infProt")).isEmpty()) {
            r.digVal = retDistTexto(doc, "digVal");
            r.dhRecbto = retDistDataHora(doc, "dhRecbto");
            r.nProt = retDistTexto(doc, "nProt");
            switch (retDistInt(doc, "cStat")) {
            case 100: r.cSitNFe = zvConversao::TSituacaoDFe::snAutorizado; break;
            case 101: r.cSitNFe = zvConversao::TSituacaoDFe::snCancelado; break;
            case 110: r.cSitNFe = zvConversao::TSituacaoDFe::snDenegado; break;
            default: break;
            }
        }
    }
    const QByteArray procEv = doc.rExtrai(1, QStringLiteral("procEventoNFe"));
    if (!procEv.isEmpty()) {
        item.XML = retDistComDeclaracao(procEv);
        TprocEvento& p = item.procEvento;
        if (!doc.rExtrai(2, QStringLiteral("infEvento")).isEmpty()) {
            p.Id = doc.rAtributo(QStringLiteral("Id"), QStringLiteral("infEvento")).toString();
            p.cOrgao = retDistInt(doc, "cOrgao");
            p.tpAmb = retDistTexto(doc, "tpAmb");
            p.CNPJ = retDistCNPJCPF(doc);
            p.chNFe = retDistTexto(doc, "chNFe");
            p.dhEvento = retDistDataHora(doc, "dhEvento");
            retDistCodigo(doc, "tpEvento", p.tpEvento, zvConversao::StrToTpEvento);
            p.nSeqEvento = retDistInt(doc, "nSeqEvento");
            p.verEvento = retDistTexto(doc, "verEvento");
            if (!doc.rExtrai(3, QStringLiteral("detEvento")).isEmpty()) {
                TprocEvento_DetEvento& d = p.detEvento;
                d.versao = doc.rAtributo(QStringLiteral("versao"), QStringLiteral("detEvento")).toString();
                d.nProt = retDistTexto(doc, "nProt");
                d.xJust = retDistTexto(doc, "xJust");
                d.xCorrecao = retDistTexto(doc, "xCorrecao");
                d.descEvento = retDistTexto(doc, "descEvento");
                if (!doc.rExtrai(4, QStringLiteral("CTe")).isEmpty()) {
                    d.CTe.chCTe = retDistTexto(doc, "chCTe");
                    retDistCodigo(doc, "modal", d.CTe.modal, zvConversao::StrToModal);
                    d.CTe.dhEmi = retDistDataHora(doc, "dhEmi");
                    d.CTe.nProt = retDistTexto(doc, "nProt");
                    d.CTe.dhRecbto = retDistDataHora(doc, "dhRecbto");
                }
                if (!doc.rExtrai(4, QStringLiteral("emit")).isEmpty()) {
                    d.Emit.CNPJ = retDistTexto(doc, "CNPJ");
                    d.Emit.IE = retDistTexto(doc, "IE");
                    d.Emit.xNome = retDistTexto(doc, "xNome");
                }
            }
        }
        if (!doc.rExtrai(2, QStringLiteral("retEvento")).isEmpty()) {
            TprocEvento_RetInfEvento& r = p.RetinfEvento;
            r.Id = doc.rAtributo(QStringLiteral("Id"), QStringLiteral("infEvento")).toString();
            r.tpAmb = retDistTexto(doc, "tpAmb");
            r.verAplic = retDistTexto(doc, "verAplic");
            r.cOrgao = retDistInt(doc, "cOrgao");
            r.cStat = retDistInt(doc, "cStat");
            r.xMotivo = retDistTexto(doc, "xMotivo");
            r.chNFe = retDistTexto(doc, "chNFe");
            retDistCodigo(doc, "tpEvento", r.tpEvento, zvConversao::StrToTpEvento);
            r.xEvento = retDistTexto(doc, "xEvento");
            r.nSeqEvento = retDistInt(doc, "nSeqEvento");
            r.CNPJDest = retDistTexto(doc, "CNPJDest");
            r.emailDest = retDistTexto(doc, "emailDest");
            r.cOrgaoAutor = retDistInt(doc, "cOrgaoAutor");
            r.dhRegEvento = retDistDataHora(doc, "dhRegEvento");
            r.nProt = retDistTexto(doc, "nProt");
        }
    }
}

} // namespace

bool TRetDistDFeInt::LerXml()
{
    XML = Leitor.Arquivo;
    if (Leitor.rExtrai(1, QStringLiteral("retDistDFeInt")).isEmpty())
        return false;
    versao = Leitor.rAtributo(QStringLiteral("versao"), QStringLiteral("retDistDFeInt")).toString();
    tpAmb = retDistTexto(Leitor, "tpAmb");
    verAplic = retDistTexto(Leitor, "verAplic");
    cStat = Leitor.rCampo(TpcnTipoCampo::tcInt, QStringLiteral("cStat")).toInt();
    xMotivo = retDistTexto(Leitor, "xMotivo");
    ultNSU = retDistTexto(Leitor, "ultNSU");
    maxNSU = retDistTexto(Leitor, "maxNSU");
    dhResp = retDistDataHora(Leitor, "dhResp");

    qsizetype de = 0;
    while (de >= 0) {
        const QByteArray grupo = Leitor.rExtraiProximo(2, QStringLiteral("docZip"), de);
        if (grupo.isEmpty())
            break;
        TdocZipCollectionItem item;
        item.NSU = Leitor.rAtributo(QStringLiteral("NSU"), QStringLiteral("docZip")).toString();
        const int sch = zvConversaoNFe::StrToSchemaNFe(
            Leitor.rAtributo(QStringLiteral("schema"), QStringLiteral("docZip")).toString());
        item.schema = sch < 0 ? zvConversaoNFe::TSchemaNFe::schErro : static_cast<zvConversaoNFe::TSchemaNFe>(sch);

        const qsizetype ini = grupo.indexOf('>');
        const qsizetype fim = grupo.lastIndexOf("</");
        const QByteArray base64 = grupo.mid(ini + 1, fim - ini - 1).trimmed();
        const auto dec = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        if (!dec)
            throw EZvDFeException(QStringLiteral("Conteúdo Base64 inválido no documento NSU %1").arg(item.NSU));
        item.InfZip = ZvUtil::TextFromBytes(*dec);

        TLeitor doc;
        doc.Arquivo = item.InfZip;
        retDistLeDocumento(doc, item);
        docZip.append(item);
    }
    return true;
}

bool TRetDistDFeInt::LerXMLFromFile(const QString& CaminhoArquivo)
{
    QFile f(CaminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EZvDFeException(QStringLiteral("Arquivo não encontrado: %1").arg(CaminhoArquivo));
    Leitor.Arquivo = f.readAll();
    return LerXml();
}
