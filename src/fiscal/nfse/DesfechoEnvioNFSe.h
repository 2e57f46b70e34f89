#pragma once
// What every NFS-e family tells the user after a send that gave no note, read from what the RPS
// row holds once the send is over: a row left sent ("EV") went to the provider and its answer did
// not come (it may have been issued), so nothing is to be corrected and nothing may be edited
// until it is consulted; only a row given back as prepared ("PR") failed for good.
#include "core/SituacaoRps.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "fiscal/nfse/MudancaRpsNFSe.h"

#include <QNetworkReply>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace DesfechoEnvioNFSe {

inline const QString kSemResposta =
    s("O RPS foi enviado ao provedor da NFS-e, mas a resposta não chegou: a NFS-e pode ter sido emitida.\r"
      "Ele fica como ENVIADO e não pode ser alterado até que a sua situação seja consultada: clique em \"Emitir\" "
      "novamente para consultar a situação no provedor.");

inline const QString kFalhou = s("O envio do lote de RPS falhou. Verifique o preenchimento e tente novamente.");

// An edit refused: the provider may hold the RPS as it was sent.
inline const QString kNaoAltera =
    s("Esse RPS foi enviado ao provedor da NFS-e e a sua situação ainda não é conhecida: ele não pode ser alterado. "
      "Clique em \"Emitir\" para consultar a situação no provedor.");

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

// sEnviado: the family's own code of a sent row.
inline bool Enviado(QSqlDatabase db, const TTabelaRpsNFSe& t, const QVariant& chave,
                    const QString& sEnviado = Codigo(TSituacaoRps::Enviado))
{
    return Situacao(db, t, chave) == sEnviado;
}

// The notice after a send that gave no note: sFalha (the family's own words) only when the row
// is not left sent.
inline QString AposFalha(QSqlDatabase db, const TTabelaRpsNFSe& t, const QVariant& chave, const QString& sFalha = kFalhou,
                         const QString& sEnviado = Codigo(TSituacaoRps::Enviado))
{
    return Enviado(db, t, chave, sEnviado) ? kSemResposta : sFalha;
}

// The notice of an edit the row refused: a sent row says why it cannot change; any other says
// sOutra (another station changed it).
inline QString EdicaoRecusada(QSqlDatabase db, const TTabelaRpsNFSe& t, const QVariant& chave,
                              const QString& sOutra = MudancaRpsNFSe::kAlteradoEmOutra,
                              const QString& sEnviado = Codigo(TSituacaoRps::Enviado))
{
    return Enviado(db, t, chave, sEnviado) ? kNaoAltera : sOutra;
}

} // namespace DesfechoEnvioNFSe
