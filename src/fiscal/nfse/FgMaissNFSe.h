#pragma once
// The FGMAISS provider module, TFrmModuloFgMaisHomolog: the three SOAP 1.1 rpc/encoded services
// (EnvNfe with its 110 text parameters in order, ConsultaNfe, CancelaNfe), ISO-8859-1 bodies,
// each answering an array whose first item's `okk` is exactly "OK" on success. One call per RPS
// row of TAB_RPS_FGMAISS; the answer is shown in TFrmMsgRetornoNFseFGMAISS and the call returns
// the word of "EMITIDO" or kFalhaFgMaiss.
//
// - The hosts are installation settings (NFSe/FgMaiss/Host for the consult and cancel and the
//   namespaces, NFSe/FgMaiss/HostEnvio for the send); the services are called over https. A host
//   set with an explicit "http://" asks, once while the module lives, before the password goes
//   in the clear.
// - The send takes the row ("PREPARADA" to "ENVIADO", conditional): an issued or cancelled RPS
//   is never sent again, and two stations never send one RPS twice. "OK" leaves "EMITIDO" and the
//   answer stored; a refusal text takes the row back to "PREPARADA" (to be corrected and sent
//   again); an answer lost or unreadable after the request went out keeps "ENVIADO", which the
//   next "Emitir" consults instead of sending.
// - A consult answered OK turns a sent RPS issued; a cancel answered OK makes an issued one
//   "CANCELADO". In homologation mode consult and cancel are refused.
// - The taker's e-mail goes trimmed and checked, with its points, hyphens and underscores.
#include "core/SituacaoRps.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

// What a call of the provider module answers when the provider did not say OK.
inline const QString kFalhaFgMaiss = QStringLiteral("FALHA");

enum class TTransicaoRpsNFSe;
class IMensagens;
class TDFeSSL;
class TDMPrincipal;

namespace FgMaiss {

inline const QString kCaminhoEnvia = QStringLiteral("/issqn/wservice/wsnfeenvia.php");
inline const QString kCaminhoConsulta = QStringLiteral("/issqn/wservice/wsnfeconsulta.php");
inline const QString kCaminhoCancela = QStringLiteral("/issqn/wservice/wsnfecancela.php");

// The parameters of a request, named and in order.
using TParametros = QList<QPair<QString, QString>>;

// An operation's endpoint, namespace (the plain-http address of the service on the main host,
// as the provider registered it) and SOAP action (namespace + "/" + operation).
struct TServico {
    QString sOperacao;
    QUrl endpoint; // empty when the host is not configured
    QString sNamespace;
    QString sAcao;
};
// "EnvNfe", "ConsultaNfe" or "CancelaNfe" with the installation's hosts.
TServico Servico(const QString& sOperacao);

// The request: SOAP 1.1, rpc style, SOAP encoding, every parameter typed xsd:string, in
// ISO-8859-1 (a character outside it goes as a character reference).
QByteArray Envelope(const TServico& servico, const TParametros& parametros);

// The reply read: the items' types and `okk` texts, in order; sErro when it is no SOAP reply of
// the service (an HTML page, a fault, an array without items).
struct TResposta {
    QStringList tipos;
    QStringList okk;
    QString sErro;
    bool Lida() const { return sErro.isEmpty(); }
    bool Ok() const { return Lida() && okk.value(0) == QLatin1String("OK"); }
};
TResposta LeResposta(const QByteArray& corpo);

// The description as it goes: each ":" one blank between words (Texto::DoisPontosNFSe); no "&",
// ";", line feed, "º" or "ª"; each carriage return ", "; the first 720 characters.
QString TextoDiscriminacao(const QString& sDiscr);

// The taker's e-mail as it goes: trimmed, at most 50 characters; empty when it is no address.
QString EmailTomador(const QString& sEmail);

} // namespace FgMaiss

class TFrmModuloFgMaisHomolog {
public:
    explicit TFrmModuloFgMaisHomolog(TDMPrincipal& principal, IMensagens* mensagens = nullptr);
    ~TFrmModuloFgMaisHomolog();
    TFrmModuloFgMaisHomolog(const TFrmModuloFgMaisHomolog&) = delete;
    TFrmModuloFgMaisHomolog& operator=(const TFrmModuloFgMaisHomolog&) = delete;

    // The return box: title and lines (TFrmMsgRetornoNFseFGMAISS by default).
    std::function<void(const QString& sTitulo, const QStringList& linhas)> MostraRetorno;
    // The NFS-e page: in the default browser, or in the program's page window TFrmImpNFSE.
    std::function<bool(const QUrl& url)> AbreNavegador;
    std::function<void(const QString& sURL)> AbrePagina;

    QString EnviaNFSE(int iCodRps);
    QString ConsultaNFSE(int iCodRps);
    QString CancelaNFSE(int iCodRps, const QString& sMotivo);
    void ChamaImpressao(const QString& sURL, bool bNavegador);

    // The 110 parameters of EnvNfe for the row, in order (the values as they go).
    FgMaiss::TParametros ParametrosEnvio(int iCodRps);
    // The parameters common to consult and cancel: usuario, pass, prf, usr, ctr, tipo.
    FgMaiss::TParametros ParametrosConsulta(int iCodRps);

private:
    bool homologacao();
    // Posts the request; false after its notice when nothing came back. bSaiu: the request went
    // out whole (the provider may hold it).
    bool posta(const FgMaiss::TServico& servico, const FgMaiss::TParametros& parametros, QByteArray& corpo, bool& bSaiu);
    QByteArray postaSemTls(const FgMaiss::TServico& servico, const QByteArray& envio, bool& bSaiu);
    QString mostra(const QString& sTitulo, const QString& sOk, const QString& sFalha, const FgMaiss::TResposta& r,
                   bool bHomologacaoEnvio);
    void grava(int iCodRps, TTransicaoRpsNFSe t, const QString& sRetorno);
    // Consult and cancel: refused in homologation; an OK moves the row from `de` to `para`.
    // textos: the box's title and its two situation lines.
    QString chamada(int iCodRps, const QString& sOperacao, const FgMaiss::TParametros& parametros, const QStringList& textos,
                    TTransicaoRpsNFSe transicao);

    TDMPrincipal& m_p;
    IMensagens& m_msg;
    std::unique_ptr<TDFeSSL> m_ssl;
    bool m_bSemTlsAceito = false;
};
