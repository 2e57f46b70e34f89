#include "dfe/nfe/DistDFeInt.h"

#include "dfe/core/ChaveAcesso.h"
#include "dfe/nfe/ProcNFe.h"

#include <QDateTime>

using zvConversao::TpcnTipoCampo;

QString TDistDFeInt::NSUComZeros(const QString& nsu, bool& ok)
{
    const QString t = nsu.trimmed();
    ok = t.size() <= 15;
    for (const QChar c : t)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!ok)
        return t;
    return QString(15 - t.size(), QLatin1Char('0')) + t;
}

bool TDistDFeInt::GerarXML()
{
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.clear();
    Gerador.wGrupo(QStringLiteral("nfeDadosMsg"));
    Gerador.wGrupo(QStringLiteral("distDFeInt xmlns=\"") + QLatin1String(kNamespaceNFe)
                   + QStringLiteral("\" versao=\"") + Versao + QStringLiteral("\""));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("A03"), QStringLiteral("tpAmb"), 1, 1, 1,
                   zvConversao::TipoAmbienteToStr(tpAmb), QStringLiteral("Identificação do Ambiente"));
    Gerador.wCampo(TpcnTipoCampo::tcInt, QStringLiteral("A04"), QStringLiteral("cUFAutor"), 2, 2, 0, cUFAutor,
                   QStringLiteral("***"));
    Gerador.wCampoCNPJCPF(QStringLiteral("A05"), QStringLiteral("A06"), CNPJCPF);

    // A 32-bit conversion would turn a large NSU into 0 and restart the query from the beginning.
    const auto campoNSU = [this](const QString& id, const QString& tag, const QString& valor,
                                 const QString& descricao) {
        bool ok = false;
        const QString nsu = NSUComZeros(valor, ok);
        Gerador.wCampo(TpcnTipoCampo::tcStr, id, tag, 1, 15, 1, nsu, descricao);
        if (!ok)
            Gerador.wAlerta(id, tag, descricao, QStringLiteral("NSU inválido: até 15 dígitos"));
    };

    if (!NSU.trimmed().isEmpty()) {
        Gerador.wGrupo(QStringLiteral("consNSU"));
        campoNSU(QStringLiteral("A10"), QStringLiteral("NSU"), NSU, QStringLiteral("NSU específico"));
        Gerador.wGrupo(QStringLiteral("/consNSU"));
    } else if (!chNFe.trimmed().isEmpty()) {
        Gerador.wGrupo(QStringLiteral("consChNFe"));
        Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("A12"), QStringLiteral("chNFe"), 44, 44, 1,
                       chNFe.trimmed(), QStringLiteral("Chave do DFe"));
        if (!zvAuxiliar::ChaveAcessoValida(chNFe.trimmed()))
            Gerador.wAlerta(QStringLiteral("A12"), QStringLiteral("chNFe"), {}, QStringLiteral("Chave de NFe inválida"));
        Gerador.wGrupo(QStringLiteral("/consChNFe"));
    } else {
        Gerador.wGrupo(QStringLiteral("distNSU"));
        campoNSU(QStringLiteral("A08"), QStringLiteral("ultNSU"), ultNSU,
                 QStringLiteral("Último NSU recebido pela Empresa"));
        Gerador.wGrupo(QStringLiteral("/distNSU"));
    }
    Gerador.wGrupo(QStringLiteral("/distDFeInt"));
    Gerador.wGrupo(QStringLiteral("/nfeDadosMsg"));
    return Gerador.ListaDeAlertas.isEmpty();
}

QString TDistDFeInt::ObterNomeArquivo() const
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("-con-dist-dfe.xml");
}
