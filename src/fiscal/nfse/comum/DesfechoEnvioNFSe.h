#pragma once
// What every NFS-e family tells the user after a send that gave no note, read from what the RPS
// row holds once the send is over: a row left sent ("EV") went to the provider and its answer did
// not come (it may have been issued), so nothing is to be corrected and nothing may be edited
// until it is consulted; only a row given back as prepared ("PR") failed for good.
#include "core/Dinheiro.h"
#include "core/SituacaoRps.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"

#include <QNetworkReply>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace DesfechoEnvioNFSe {

// Its head; what the user does next follows it (kConsultaEmitindo where "Emitir" consults).
inline const QString kSemResposta =
    s("O RPS foi enviado ao provedor da NFS-e, mas a resposta não chegou: a NFS-e pode ter sido emitida.\r"
      "Ele fica como ENVIADO e não pode ser alterado até que a sua situação seja conhecida: ");
inline const QString kConsultaEmitindo = s("clique em \"Emitir\" novamente para consultar a situação no provedor.");
// Families whose provider cannot be asked by the RPS from the preparation.
inline const QString kConsultaNoSite =
    s("verifique no site da prefeitura se a NFS-e foi emitida antes de enviá-lo novamente.");
inline const QString kConsultaNaLista = s("consulte a situação na lista de NFS-e antes de enviá-lo novamente.");

inline const QString kFalhou = s("O envio do lote de RPS falhou. Verifique o preenchimento e tente novamente.");

// An edit refused: the provider may hold the RPS as it was sent.
inline const QString kNaoAltera =
    s("Esse RPS foi enviado ao provedor da NFS-e e a sua situação ainda não é conhecida: ele não pode ser alterado "
      "até que ela seja consultada.");

// The head of the notice of a request that ended in a transport error: one that may have reached
// the provider is not said to have failed to reach it.
inline QString SemComunicacao(bool bPodeTerSaido)
{
    return bPodeTerSaido ? s("O pedido foi enviado ao provedor da NFS-e, mas a resposta não chegou.\n")
                         : s("Não foi possível comunicar com o provedor da NFS-e.\n");
}

// Whether a plain-http request that ended in error may have reached the provider: only a
// connection that was never made proves it did not (a dropped link or a time-out after it was
// made may have delivered the whole request).
inline bool PodeTerSaido(QNetworkReply::NetworkError erro, int iStatus)
{
    if (iStatus > 0)
        return true;
    switch (erro) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        return false;
    default:
        return true;
    }
}

// The state the row holds now (padding taken off); empty when the row is gone.
inline QString Situacao(QSqlDatabase db, const TTabelaRpsNFSe& t, const QVariant& chave)
{
    return Sql::Primeiro(db, QStringLiteral("SELECT ") + t.sColuna + QStringLiteral(" FROM ") + t.sTabela + QStringLiteral(" WHERE ")
                                 + t.sChave + QStringLiteral(" = ?"),
                         {chave})
        .toString()
        .trimmed();
}

// The row is sent, in the family's own code.
inline bool Enviado(QSqlDatabase db, const TTabelaRpsNFSe& t, const QVariant& chave)
{
    return t.Eh(Situacao(db, t, chave), TSituacaoRps::Enviado);
}

// The notice after a send that gave no note: sFalha (the family's own words) only when the row
// is not left sent.
inline QString AposFalha(QSqlDatabase db, const TTabelaRpsNFSe& t, const QVariant& chave, const QString& sFalha = kFalhou,
                         const QString& sOQueFazer = kConsultaEmitindo)
{
    return Enviado(db, t, chave) ? kSemResposta + sOQueFazer : sFalha;
}

// The notice of an edit the row refused: a sent row says why it cannot change; any other says
// sOutra (another station changed it).
inline QString EdicaoRecusada(QSqlDatabase db, const TTabelaRpsNFSe& t, const QVariant& chave,
                              const QString& sOutra = MudancaRpsNFSe::kAlteradoEmOutra)
{
    return Enviado(db, t, chave) ? kNaoAltera : sOutra;
}

// ---- the provider's note against the stored RPS

// The content of the first element of that local name (any prefix), empty when absent.
inline QString ConteudoXml(const QString& xml, const QString& sNome)
{
    const QRegularExpression re(QStringLiteral("<(?:[\\w.-]+:)?%1(?:\\s[^>]*)?>(.*?)</(?:[\\w.-]+:)?%1>").arg(sNome),
                                QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(xml);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

inline QString SoDigitos(const QString& t)
{
    QString r;
    for (const QChar c : t)
        if (c.isDigit())
            r += c;
    return r;
}

// The RPS as stored: what the provider's note must carry.
struct TRpsGravado {
    QString sNumero, sSerie;
    qint64 iCentavos = 0;  // the services' value
    QString sTomador;      // the taker's CNPJ/CPF (any punctuation)
};

// What an ABRASF-shaped note of the provider carries that the stored RPS does not, one line each:
// another RPS (number, series), another services' value, another taker. What the note leaves out
// is not held against it.
inline QStringList DiferencasNota(const QString& sNota, const TRpsGravado& g)
{
    QStringList d;
    const auto semZeros = [](const QString& n) {
        QString t = n.trimmed();
        while (t.size() > 1 && t.startsWith(QLatin1Char('0')))
            t.remove(0, 1);
        return t;
    };
    const QString ident = ConteudoXml(sNota, QStringLiteral("IdentificacaoRps"));
    const QString numero = ConteudoXml(ident, QStringLiteral("Numero")), serie = ConteudoXml(ident, QStringLiteral("Serie"));
    if (!numero.isEmpty() && semZeros(numero) != semZeros(g.sNumero))
        d << s("- RPS: nº %1 na NFS-e, nº %2 no sistema").arg(numero, g.sNumero.trimmed());
    if (!serie.isEmpty() && serie != g.sSerie.trimmed())
        d << s("- série do RPS: %1 na NFS-e, %2 no sistema").arg(serie, g.sSerie.trimmed());
    const QString valor = ConteudoXml(sNota, QStringLiteral("ValorServicos"));
    if (!valor.isEmpty()) {
        const qint64 c = Dinheiro::Centavos(QVariant(valor));
        if (c != 0 && c != g.iCentavos)
            d << s("- valor dos serviços: R$ %1 na NFS-e, R$ %2 no sistema")
                     .arg(TCentavos::DeCentavos(c).Texto(), TCentavos::DeCentavos(g.iCentavos).Texto());
    }
    QString tomador = ConteudoXml(sNota, QStringLiteral("TomadorServico"));
    if (tomador.isEmpty())
        tomador = ConteudoXml(sNota, QStringLiteral("Tomador"));
    QString doc = SoDigitos(ConteudoXml(tomador, QStringLiteral("Cnpj")));
    if (doc.isEmpty())
        doc = SoDigitos(ConteudoXml(tomador, QStringLiteral("Cpf")));
    if (!doc.isEmpty() && doc != SoDigitos(g.sTomador))
        d << s("- tomador (CNPJ/CPF): %1 na NFS-e, %2 no sistema").arg(doc, SoDigitos(g.sTomador).isEmpty() ? s("nenhum") : SoDigitos(g.sTomador));
    return d;
}

// The notice of a note the provider issued over other data than the stored RPS's: nothing is
// recorded, the row keeps its state (sSituacao, as the user reads it).
inline QString AvisoDiferencas(const QString& sNumNFSe, const QStringList& diferencas, const QString& sSituacao)
{
    return s("A NFS-e nº %1 que o provedor emitiu para esse RPS tem dados diferentes dos gravados no sistema:\r").arg(sNumNFSe)
           + diferencas.join(QLatin1Char('\r'))
           + s("\rA NFS-e não foi registrada como emitida e o RPS continua como %1. Confira a NFS-e no site da prefeitura: "
               "ela vale como foi emitida; se não corresponde ao serviço prestado, cancele-a na prefeitura e fale com o seu "
               "contador antes de emitir outra.")
                 .arg(sSituacao);
}

} // namespace DesfechoEnvioNFSe
