#pragma once
// The common base of the NF-e web-service operations: what every NF-e service adds to the generic
// SOAP call — its status reported to the component while it runs, its service layout (the key of
// the services ini), URL and version looked up through the component, the versaoDados header and,
// from layout 4.00 on, TLS 1.2 with no SOAP header. The service-status call lives here too.
#include "dfe/componente/WebService.h"
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/EnumeracoesNFe.h"

#include <QDateTime>
#include <QString>

#include <functional>

class TZvNFe;
class TConfiguracoesNFe;

class TNFeWebService : public TDFeWebService {
public:
    TNFeWebService(TZvNFe& owner, zvConversaoNFe::TLayOut layout = zvConversaoNFe::TLayOut::LayNfeStatusServico);

    zvConversaoNFe::TStatusZvNFe Status() const { return FPStatus; }
    zvConversaoNFe::TLayOut Layout() const { return FPLayout; }
    TZvNFe& ZvNFe() { return m_zvNFe; }

    void Clear() override;
    QString NomeClasse() const override { return QStringLiteral("TNFeWebService"); }

    // The component's drivers report an operation's failure through it (logged, then raised
    // unless the log hook takes it).
    using TDFeWebService::LevantarErro;

protected:
    void PrepararServico() override;
    void DefinirURL() override;
    void FinalizarServico() override;
    QString GerarVersaoDadosSoap() override;

    TConfiguracoesNFe& ConfiguracoesNFe() { return *FPConfiguracoesNFe; }

    // The services-ini section that answers for a document by its access key: a contingency
    // service only for the documents it authorised (the key's emission type 6 for SVC-AN, 7 for
    // SVC-RS) while the settings are in that contingency; any other key is its own state's.
    QString SecaoDaChave(const QString& chave);

    zvConversaoNFe::TStatusZvNFe FPStatus = zvConversaoNFe::TStatusZvNFe::stIdle;
    zvConversaoNFe::TLayOut FPLayout;
    TConfiguracoesNFe* FPConfiguracoesNFe;

private:
    TZvNFe& m_zvNFe;
};

// consStatServ: whether the authority's services are up (107).
class TNFeStatusServico : public TNFeWebService {
public:
    explicit TNFeStatusServico(TZvNFe& owner);

    void Clear() override;
    QString NomeClasse() const override { return QStringLiteral("TNFeStatusServico"); }

    QString versao;
    zvConversao::TpcnTipoAmbiente tpAmb{};
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    double dhRecbto = 0; // days since 1899-12-30, 0: none
    int TMed = 0; // the authority's average processing time, in seconds
    double dhRetorno = 0;
    QString xObs;

    // The host-name fragment that tells a URL of the shared virtual authority of Rio Grande do
    // Sul, whose clock was an hour off outside daylight saving.
    QString HostSVRS = QStringLiteral("svrs.rs.gov.br");

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString MontarMsgErro(const std::exception& e) override;
};
