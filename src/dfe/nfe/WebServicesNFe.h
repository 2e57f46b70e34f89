#pragma once
// The NF-e component's set of web-service operation objects, one per service, kept for the
// component's whole life, and the two composed operations that are more than one call: a batch
// with its receipt poll (Envia) and a number-range voiding with its input checks (Inutiliza).
#include <QString>

#include <functional>
#include <memory>

class TZvNFe;
class TNFeStatusServico;
class TNFeRecepcao;
class TNFeRetRecepcao;
class TNFeRecibo;
class TNFeConsulta;
class TNFeInutilizacao;
class TNFeConsultaCadastro;
class TNFeEnvEvento;
class TNFeConsNFeDest;
class TNFeDownloadNFe;
class TAdministrarCSCNFCe;
class TDistribuicaoDFe;
class TNFeEnvioWebService;

class TWebServices {
public:
    // The owner's NotasFiscais, EventoNFe and DownloadNFe must already exist.
    explicit TWebServices(TZvNFe& owner);
    ~TWebServices();
    TWebServices(const TWebServices&) = delete;
    TWebServices& operator=(const TWebServices&) = delete;

    TZvNFe& ZvNFe() { return m_zvNFe; }
    TNFeStatusServico& StatusServico() { return *m_statusServico; }
    TNFeRecepcao& Enviar() { return *m_enviar; }
    TNFeRetRecepcao& Retorno() { return *m_retorno; }
    TNFeRecibo& Recibo() { return *m_recibo; }
    TNFeConsulta& Consulta() { return *m_consulta; }
    TNFeInutilizacao& Inutilizacao() { return *m_inutilizacao; }
    TNFeConsultaCadastro& ConsultaCadastro() { return *m_consultaCadastro; }
    TNFeEnvEvento& EnvEvento() { return *m_envEvento; }
    TNFeConsNFeDest& ConsNFeDest() { return *m_consNFeDest; }
    TNFeDownloadNFe& DownloadNFe() { return *m_downloadNFe; }
    TAdministrarCSCNFCe& AdministrarCSCNFCe() { return *m_administrarCSCNFCe; }
    TDistribuicaoDFe& DistribuicaoDFe() { return *m_distribuicaoDFe; }
    TNFeEnvioWebService& EnvioWebService() { return *m_envioWebService; }

    // Sends the loaded documents as one batch and, unless synchronous (always so for a batch of
    // one document; a reply that brings a receipt all the same is polled), polls its receipt until
    // the protocols are attached; both operations start anew (Reinicia), so what they hold after
    // it is this batch's alone. A failure is raised (the authority's reason); when the log hook
    // takes it, the result is false and nothing goes on: no poll without a receipt.
    bool Envia(const QString& ALote, bool ASincrono);
    bool Envia(int ALote, bool ASincrono);
    // Told as soon as the batch's receipt comes, before the poll starts: a poll that runs out or
    // a link that drops must leave a receipt its caller already knows. A hook that raises ends
    // the send there, without the poll.
    std::function<void(const TNFeRecepcao&)> AoReceberRecibo;
    // Voids a range of unused numbers; a CNPJ that fails its check digits raises before anything
    // is sent, a refused voiding raises the authority's reason.
    void Inutiliza(QString CNPJ, QString AJustificativa, int Ano, int Modelo, int Serie, int NumeroInicial,
                   int NumeroFinal);

private:
    TZvNFe& m_zvNFe;
    std::unique_ptr<TNFeStatusServico> m_statusServico;
    std::unique_ptr<TNFeRecepcao> m_enviar;
    std::unique_ptr<TNFeRetRecepcao> m_retorno;
    std::unique_ptr<TNFeRecibo> m_recibo;
    std::unique_ptr<TNFeConsulta> m_consulta;
    std::unique_ptr<TNFeInutilizacao> m_inutilizacao;
    std::unique_ptr<TNFeConsultaCadastro> m_consultaCadastro;
    std::unique_ptr<TNFeEnvEvento> m_envEvento;
    std::unique_ptr<TNFeConsNFeDest> m_consNFeDest;
    std::unique_ptr<TNFeDownloadNFe> m_downloadNFe;
    std::unique_ptr<TAdministrarCSCNFCe> m_administrarCSCNFCe;
    std::unique_ptr<TDistribuicaoDFe> m_distribuicaoDFe;
    std::unique_ptr<TNFeEnvioWebService> m_envioWebService;
};
