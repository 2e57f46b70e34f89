#include "dfe/nfe/DownloadNFe.h"

#include "core/Texto.h"
#include "dfe/core/Documentos.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfe/MensagemLeitura.h"
#include "dfe/nfe/ProcNFe.h"

#include <QFile>

#include <exception>

using zvConversao::TpcnTipoCampo;

namespace {

const QByteArray kDownloadDeclaracao = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

QByteArray downloadEntre(const QByteArray& texto, const QByteArray& inicio, const QByteArray& fim)
{
    const qsizetype i = texto.indexOf(inicio);
    if (i < 0)
        return {};
    const qsizetype de = i + inicio.size();
    const qsizetype f = texto.indexOf(fim, de);
    return f < 0 ? QByteArray() : texto.mid(de, f - de);
}

// Base64 of a gzip stream, as the authority sends a document; a damaged one raises.
QByteArray downloadInfla(const QByteArray& base64)
{
    const auto dec = QByteArray::fromBase64Encoding(base64.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!dec)
        throw EZvDFeException(QStringLiteral("Conteúdo Base64 inválido no documento baixado"));
    return ZvUtil::TextFromBytes(*dec);
}

int downloadNumero(const QByteArray& t, qsizetype de, int n)
{
    bool ok = false;
    const int v = t.mid(de, n).toInt(&ok);
    if (!ok || t.mid(de, n).size() != n)
        throw EZvDFeException(QStringLiteral("Data de emissão inválida no documento baixado"));
    return v;
}

// The emission time from its fixed positions (year-month-dayThh:mm:ss); the offset is ignored.
QDateTime downloadDhEmi(const QByteArray& documento)
{
    const QByteArray t = downloadEntre(documento, "<dhEmi>", "</dhEmi");
    const QDate d(downloadNumero(t, 0, 4), downloadNumero(t, 5, 2), downloadNumero(t, 8, 2));
    const QTime h(downloadNumero(t, 11, 2), downloadNumero(t, 14, 2), downloadNumero(t, 17, 2));
    if (!d.isValid() || !h.isValid())
        throw EZvDFeException(QStringLiteral("Data de emissão inválida no documento baixado"));
    return QDateTime(d, h);
}

QByteArray downloadSemDeclaracao(QByteArray texto)
{
    return texto.replace(kDownloadDeclaracao, QByteArray());
}

} // namespace

bool TDownloadNFe::GerarXML()
{
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.clear();
    Gerador.wGrupo(RaizMensagemNFe("downloadNFe", Versao));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("JP03"), QStringLiteral("tpAmb"), 1, 1, 1,
                   zvConversao::TipoAmbienteToStr(tpAmb), QStringLiteral("Identificação do Ambiente"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("JP04"), QStringLiteral("xServ"), 12, 12, 1,
                   QStringLiteral("DOWNLOAD NFE"), QStringLiteral("Descrição do serviço"));
    const QString cnpj = Texto::NumeroCnpjCpf(CNPJ);
    Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("JP05"), QStringLiteral("CNPJ"), 14, 14, 1, cnpj,
                   QStringLiteral("CNPJ(MF)"));
    if (!zvAuxiliar::CNPJValido(cnpj))
        Gerador.wAlerta(QStringLiteral("JP05"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"),
                        QStringLiteral("Conteúdo inválido"));
    for (const TChavesCollectionItem& c : Chaves)
        Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("JP06"), QStringLiteral("chNFe"), 44, 44, 1, c.chNFe);
    if (Chaves.size() > kMaximoChaves)
        Gerador.wAlerta(QStringLiteral("JP06"), QStringLiteral("chNFe"), QStringLiteral("Numero do item"),
                        QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 10"));
    else if (Chaves.isEmpty())
        Gerador.wAlerta(QStringLiteral("JP06"), QStringLiteral("chNFe"), QStringLiteral("Numero do item"),
                        QStringLiteral("Número de ocorrências menor que o mínimo permitido - Mínimo 1"));
    Gerador.wGrupo(QStringLiteral("/downloadNFe"));
    return Gerador.ListaDeAlertas.isEmpty();
}

QString TDownloadNFe::ObterNomeArquivo() const
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("-ped-down-nfe.xml");
}

bool TRetDownloadNFe::LerXml()
{
    XML = Leitor.Arquivo;
    try {
        if (Leitor.rExtrai(1, QStringLiteral("retDownloadNFe")).isEmpty())
            return false;
        TCampoMensagemNFe c{Leitor};
        versao = Leitor.rAtributo(QStringLiteral("versao"), QStringLiteral("retDownloadNFe")).toString();
        tpAmb = c.tpAmb();
        verAplic = c.str("verAplic");
        cStat = c.inteiro("cStat");
        xMotivo = c.str("xMotivo");
        dhResp = Leitor.rCampo(TpcnTipoCampo::tcDatHor, QStringLiteral("dhResp")).toDateTime();

        qsizetype de = 0;
        while (de >= 0) {
            const QByteArray grupo = Leitor.rExtraiProximo(2, QStringLiteral("retNFe"), de);
            if (grupo.isEmpty())
                break;
            TRetNFeCollectionItem item;
            item.chNFe = c.str("chNFe");
            item.cStat = c.inteiro("cStat");
            item.xMotivo = c.str("xMotivo");
            if (grupo.contains("<procNFeZip")) {
                item.NFeZip = downloadInfla(downloadEntre(grupo, "<procNFeZip>", "</procNFeZip"));
                item.dhEmi = downloadDhEmi(item.NFeZip);
                item.procNFe = downloadSemDeclaracao(item.NFeZip);
            } else if (grupo.contains("<procNFeGrupoZip")) {
                item.NFeZip = downloadInfla(downloadEntre(grupo, "<NFeZip>", "</NFeZip"));
                item.ProtNFeZip = downloadInfla(downloadEntre(grupo, "<protNFeZip>", "</protNFeZip"));
                item.dhEmi = downloadDhEmi(item.NFeZip);
                const QByteArray versaoNFe = downloadEntre(item.NFeZip, "versao=\"", "\"").left(4);
                const QByteArray protNFe = downloadEntre(item.ProtNFeZip, "<protNFe", "</protNFe>");
                item.procNFe = "<nfeProc versao=\"" + versaoNFe + "\" xmlns=\"" + QByteArray(kNamespaceNFe)
                               + "\">" + downloadSemDeclaracao(item.NFeZip) + "<protNFe" + protNFe + "</protNFe>"
                               + "</nfeProc>";
            } else if (grupo.contains("<procNFe")) {
                // The content of the element, without its own tags.
                item.dhEmi = downloadDhEmi(grupo);
                const qsizetype abre = grupo.indexOf('>', grupo.indexOf("<procNFe"));
                const qsizetype fim = grupo.lastIndexOf("</procNFe");
                if (abre >= 0 && fim > abre)
                    item.procNFe = downloadSemDeclaracao(grupo.mid(abre + 1, fim - abre - 1));
            }
            retNFe.append(item);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TRetDownloadNFe::LerXMLFromFile(const QString& CaminhoArquivo)
{
    QFile f(CaminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    Leitor.Arquivo = f.readAll();
    return LerXml();
}
