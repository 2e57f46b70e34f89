#pragma once
// The holder of the NFS-e engine's thirteen web-service operations, one call per use case. Each
// call copies its arguments into the operation, runs it and, when it fails, raises the
// operation's messages through the component.
//
// Two rules beyond the operations themselves:
// - a cancellation the city accepted stays accepted: the consult that follows it is reported in
//   MsgConsultaAposCancelamento and never turns the cancellation into a failure;
// - a batch whose request went out and got no reply (a time-out) is never sent again as new
//   before its RPS were consulted: the next Envia of one of them asks the provider first; when
//   every note of the list was issued they are taken as issued and nothing is sent, when only
//   some were the call refuses naming them, and an RPS the provider does not know goes again.
#include <QDateTime>
#include <QSet>
#include <QString>

#include <memory>

namespace zvnfs {

class TZvNFSe;
class TNFSeWebService;
class TNFSeGerarLoteRPS;
class TNFSeEnviarLoteRPS;
class TNFSeEnviarSincrono;
class TNFSeGerarNFSe;
class TNFSeConsultarSituacaoLoteRPS;
class TNFSeConsultarLoteRPS;
class TNFSeConsultarNFSeRPS;
class TNFSeConsultarNFSe;
class TNFSeCancelarNFSe;
class TNFSeSubstituirNFSe;
class TNFSeAbrirSessao;
class TNFSeFecharSessao;
class TNFSeEnvioWebService;

class TWebServices {
public:
    explicit TWebServices(TZvNFSe& owner);
    ~TWebServices();
    TWebServices(const TWebServices&) = delete;
    TWebServices& operator=(const TWebServices&) = delete;

    TZvNFSe& ZvNFSe() { return m_owner; }
    TNFSeGerarLoteRPS& GerarLoteRPS() { return *m_gerarLote; }
    TNFSeEnviarLoteRPS& EnviarLoteRPS() { return *m_enviarLote; }
    TNFSeEnviarSincrono& EnviarSincrono() { return *m_enviarSincrono; }
    TNFSeGerarNFSe& GerarNFSe() { return *m_gerarNFSe; }
    TNFSeConsultarSituacaoLoteRPS& ConsSitLoteRPS() { return *m_consSit; }
    TNFSeConsultarLoteRPS& ConsLote() { return *m_consLote; }
    TNFSeConsultarNFSeRPS& ConsNFSeRps() { return *m_consNFSeRps; }
    TNFSeConsultarNFSe& ConsNFSe() { return *m_consNFSe; }
    TNFSeCancelarNFSe& CancNFSe() { return *m_canc; }
    TNFSeSubstituirNFSe& SubNFSe() { return *m_sub; }
    TNFSeAbrirSessao& AbrirSessao() { return *m_abrir; }
    TNFSeFecharSessao& FecharSessao() { return *m_fechar; }
    TNFSeEnvioWebService& EnvioWebService() { return *m_envio; }

    bool GeraLote(const QString& ALote);
    bool GeraLote(int ALote) { return GeraLote(QString::number(ALote)); }
    bool Envia(const QString& ALote);
    bool Envia(int ALote) { return Envia(QString::number(ALote)); }
    bool EnviaSincrono(const QString& ALote);
    bool EnviaSincrono(int ALote) { return EnviaSincrono(QString::number(ALote)); }
    bool Gera(int ARps, int ALote);
    bool ConsultaSituacao(const QString& AProtocolo, const QString& ANumLote);
    bool ConsultaLoteRps(const QString& ANumLote, const QString& AProtocolo);
    bool ConsultaNFSeporRps(const QString& ANumero, const QString& ASerie, const QString& ATipo);
    bool ConsultaNFSe(const QDateTime& ADataInicial, const QDateTime& ADataFinal, const QString& NumeroNFSe = {},
                      int APagina = 1, const QString& ACNPJTomador = {}, const QString& AIMTomador = {},
                      const QString& ANomeInter = {}, const QString& ACNPJInter = {}, const QString& AIMInter = {},
                      const QString& ASerie = {});
    bool CancelaNFSe(const QString& ACodigoCancelamento, const QString& ANumeroNFSe = {},
                     const QString& AMotivoCancelamento = {});
    bool SubstituiNFSe(const QString& ACodigoCancelamento, const QString& ANumeroNFSe,
                       const QString& AMotivoCancelamento = {});

    // Empty when the consult after the last accepted cancellation went well; otherwise what it
    // said (the cancellation itself stands).
    const QString& MsgConsultaAposCancelamento() const { return m_msgConsultaCanc; }
    // The RPS ("number|series|type") whose batch went out without a reply and were not consulted
    // since; a station that takes them over may fill it from its records.
    QSet<QString> RpsSemResposta;

private:
    bool executa(TNFSeWebService& op);
    // Consults the RPS of the list that went out unanswered; true when every note of the list was
    // found issued (nothing is left to send).
    bool consultaPendentes();

    TZvNFSe& m_owner;
    std::unique_ptr<TNFSeGerarLoteRPS> m_gerarLote;
    std::unique_ptr<TNFSeEnviarLoteRPS> m_enviarLote;
    std::unique_ptr<TNFSeEnviarSincrono> m_enviarSincrono;
    std::unique_ptr<TNFSeGerarNFSe> m_gerarNFSe;
    std::unique_ptr<TNFSeConsultarSituacaoLoteRPS> m_consSit;
    std::unique_ptr<TNFSeConsultarLoteRPS> m_consLote;
    std::unique_ptr<TNFSeConsultarNFSeRPS> m_consNFSeRps;
    std::unique_ptr<TNFSeConsultarNFSe> m_consNFSe;
    std::unique_ptr<TNFSeCancelarNFSe> m_canc;
    std::unique_ptr<TNFSeSubstituirNFSe> m_sub;
    std::unique_ptr<TNFSeAbrirSessao> m_abrir;
    std::unique_ptr<TNFSeFecharSessao> m_fechar;
    std::unique_ptr<TNFSeEnvioWebService> m_envio;
    QString m_msgConsultaCanc;
};

} // namespace zvnfs
