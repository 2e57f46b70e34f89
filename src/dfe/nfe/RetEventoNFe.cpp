#include "dfe/nfe/RetEventoNFe.h"

#include <exception>

using zvConversao::TpcnTipoCampo;

namespace {

QString retEventoTexto(TLeitor& l, const char* tag, const char* parada = nullptr)
{
    return l.rCampo(TpcnTipoCampo::tcStr, QLatin1String(tag), parada ? QLatin1String(parada) : QString())
        .toString();
}

int retEventoInt(TLeitor& l, const char* tag)
{
    return l.rCampo(TpcnTipoCampo::tcInt, QLatin1String(tag)).toInt();
}

} // namespace

bool TRetEventoNFe::LerXml()
{
    try {
        if (!Leitor.rExtrai(1, QStringLiteral("evento")).isEmpty()
            && !Leitor.rExtrai(2, QStringLiteral("infEvento")).isEmpty()) {
            InfEvento.id = Leitor.rAtributo(QStringLiteral("Id"), QStringLiteral("infEvento")).toString();
            InfEvento.cOrgaoInformado = retEventoInt(Leitor, "cOrgao");
            bool ok = false;
            const auto amb = zvConversao::StrToTipoAmbiente(ok, retEventoTexto(Leitor, "tpAmb"));
            if (ok)
                InfEvento.tpAmb = amb;
            InfEvento.CNPJ = Leitor.rCampoCNPJCPF();
            InfEvento.chNFe = retEventoTexto(Leitor, "chNFe");
            InfEvento.dhEvento = Leitor.rCampo(TpcnTipoCampo::tcDatHor, QStringLiteral("dhEvento")).toDateTime();
            const auto tipo = zvConversao::StrToTpEvento(ok, retEventoTexto(Leitor, "tpEvento"));
            if (ok)
                InfEvento.tpEvento = tipo;
            InfEvento.nSeqEvento = retEventoInt(Leitor, "nSeqEvento");
            if (!Leitor.rExtrai(3, QStringLiteral("detEvento")).isEmpty()) {
                InfEvento.detEvento.xCorrecao = retEventoTexto(Leitor, "xCorrecao");
                InfEvento.detEvento.setxCondUso(retEventoTexto(Leitor, "xCondUso"));
                InfEvento.detEvento.nProt = retEventoTexto(Leitor, "nProt");
                InfEvento.detEvento.xJust = retEventoTexto(Leitor, "xJust");
                TDetEvento& det = InfEvento.detEvento;
                det.cOrgaoAutor = retEventoInt(Leitor, "cOrgaoAutor");
                const auto autor = zvConversao::StrToTipoAutor(ok, retEventoTexto(Leitor, "tpAutor"));
                if (ok)
                    det.tpAutor = autor;
                det.verAplic = retEventoTexto(Leitor, "verAplic");
                det.dhEmi = Leitor.rCampo(TpcnTipoCampo::tcDatHor, QStringLiteral("dhEmi")).toDateTime();
                const auto tpNF = zvConversaoNFe::StrToTipoNFe(ok, retEventoTexto(Leitor, "tpNF"));
                if (ok)
                    det.tpNF = tpNF;
                det.IE = retEventoTexto(Leitor, "IE", "dest");
                if (!Leitor.rExtrai(4, QStringLiteral("dest")).isEmpty()) {
                    det.dest.UF = retEventoTexto(Leitor, "UF");
                    det.dest.CNPJCPF = Leitor.rCampoCNPJCPF();
                    det.dest.idEstrangeiro = retEventoTexto(Leitor, "idEstrangeiro");
                    det.dest.IE = retEventoTexto(Leitor, "IE");
                }
                // The values lie inside dest for an NF-e and after it for an NFC-e.
                Leitor.rExtrai(3, QStringLiteral("detEvento"));
                TDecimal4::DeTexto(retEventoTexto(Leitor, "vNF"), det.vNF);
                TDecimal4::DeTexto(retEventoTexto(Leitor, "vICMS"), det.vICMS);
                TDecimal4::DeTexto(retEventoTexto(Leitor, "vST"), det.vST);
            }
        }

        QString raiz = QStringLiteral("retEnvEvento");
        if (Leitor.rExtrai(1, raiz).isEmpty()) {
            raiz = QStringLiteral("retEvento");
            if (Leitor.rExtrai(1, raiz).isEmpty())
                return false;
        }
        versao = Leitor.rAtributo(QStringLiteral("versao"), raiz).toString();
        idLote = Leitor.rCampo(TpcnTipoCampo::tcInt, QStringLiteral("idLote")).toLongLong();
        tpAmb = retEventoTexto(Leitor, "tpAmb");
        verAplic = retEventoTexto(Leitor, "verAplic");
        cOrgao = retEventoInt(Leitor, "cOrgao");
        cStat = retEventoInt(Leitor, "cStat");
        xMotivo = retEventoTexto(Leitor, "xMotivo");

        qsizetype de = 0;
        while (de >= 0) {
            const QByteArray grupo = Leitor.rExtraiProximo(2, QStringLiteral("infEvento"), de);
            if (grupo.isEmpty())
                break;
            TRetInfEvento r;
            r.XML = grupo;
            r.Id = Leitor.rAtributo(QStringLiteral("Id"), QStringLiteral("infEvento")).toString();
            r.tpAmb = retEventoTexto(Leitor, "tpAmb");
            r.verAplic = retEventoTexto(Leitor, "verAplic");
            r.cOrgao = retEventoInt(Leitor, "cOrgao");
            r.cStat = retEventoInt(Leitor, "cStat");
            r.xMotivo = retEventoTexto(Leitor, "xMotivo");
            r.chNFe = retEventoTexto(Leitor, "chNFe");
            bool okTipo = false;
            const auto tipoRet = zvConversao::StrToTpEvento(okTipo, retEventoTexto(Leitor, "tpEvento"));
            if (okTipo)
                r.tpEvento = tipoRet;
            r.xEvento = retEventoTexto(Leitor, "xEvento");
            r.nSeqEvento = retEventoInt(Leitor, "nSeqEvento");
            r.CNPJDest = retEventoTexto(Leitor, "CNPJDest");
            if (r.CNPJDest.isEmpty())
                r.CNPJDest = retEventoTexto(Leitor, "CPFDest");
            r.emailDest = retEventoTexto(Leitor, "emailDest");
            r.dhRegEvento = Leitor.rCampo(TpcnTipoCampo::tcDatHor, QStringLiteral("dhRegEvento")).toDateTime();
            r.nProt = retEventoTexto(Leitor, "nProt");
            r.cOrgaoAutor = retEventoInt(Leitor, "cOrgaoAutor");
            qsizetype dePend = 0;
            while (dePend >= 0) {
                const QByteArray pend = Leitor.rExtraiProximo(3, QStringLiteral("chNFePend"), dePend);
                if (pend.isEmpty())
                    break;
                const qsizetype abre = pend.indexOf('>');
                const qsizetype fecha = pend.lastIndexOf("</");
                if (abre >= 0 && fecha > abre)
                    r.chNFePend.append({QString::fromLatin1(pend.mid(abre + 1, fecha - abre - 1)).trimmed()});
            }
            retEvento.append(r);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
