// Constructors of the operations whose services are still to come: each builds on the common
// base with its status and layout, so the web-service set is complete.
#include "fiscal/nfe/NFeConsulta.h"
#include "fiscal/nfe/NFeDistribuicao.h"
#include "fiscal/nfe/NFeEnvEvento.h"

#include "fiscal/core/Rotinas.h"

using zvConversaoNFe::TLayOut;

// Besides the owner, the query takes the document list it works with; the constructor sends
// nothing, it just passes the layout to the base and binds the list.
TNFeConsulta::TNFeConsulta(TZvNFe& owner, TNotasFiscais& notas) : TNFeWebService(owner, TLayOut::LayNfeConsulta), m_notas(notas) {}
TNFeConsulta::~TNFeConsulta() = default;
// The key goes through OnlyDigits before it is stored, so the member can differ from the text the
// caller passed. Its length and check digit are not tested here.
void TNFeConsulta::SetNFeChave(const QString& chave) { m_nfeChave = ZvUtil::OnlyDigits(chave); }

TNFeInutilizacao::TNFeInutilizacao(TZvNFe& owner) : TNFeWebService(owner, TLayOut::LayNfeInutilizacao) {}
void TNFeInutilizacao::SetJustificativa(const QString& justificativa) { m_justificativa = justificativa; }

TNFeConsultaCadastro::TNFeConsultaCadastro(TZvNFe& owner) : TNFeWebService(owner, TLayOut::LayNfeCadastro) {}
// IE, CNPJ and CPF are alternative search keys: a non-empty value clears the other two, so the
// last one set wins. An empty value clears just its own field: after SetCNPJ("123"), SetIE("")
// leaves the CNPJ at "123", while SetIE("456") leaves the IE alone.
void TNFeConsultaCadastro::SetIE(const QString& valor)
{
    if (!valor.isEmpty()) {
        m_cnpj.clear();
        m_cpf.clear();
    }
    m_ie = valor;
}
// Mirrors SetIE, dropping IE and CPF; a new search key would have to be cleared in these setters
// too.
void TNFeConsultaCadastro::SetCNPJ(const QString& valor)
{
    if (!valor.isEmpty()) {
        m_ie.clear();
        m_cpf.clear();
    }
    m_cnpj = valor;
}
void TNFeConsultaCadastro::SetCPF(const QString& valor)
{
    if (!valor.isEmpty()) {
        m_ie.clear();
        m_cnpj.clear();
    }
    m_cpf = valor;
}

TNFeEnvEvento::TNFeEnvEvento(TZvNFe& owner, TEventoNFe& evento) : TNFeWebService(owner, TLayOut::LayNFeEvento), m_evento(evento) {}

TNFeConsNFeDest::TNFeConsNFeDest(TZvNFe& owner) : TNFeWebService(owner, TLayOut::LayNFeConsNFeDest) {}
TNFeDownloadNFe::TNFeDownloadNFe(TZvNFe& owner, TDownloadNFe& download)
    : TNFeWebService(owner, TLayOut::LayNFeDownloadNFe), m_download(download) {}
TAdministrarCSCNFCe::TAdministrarCSCNFCe(TZvNFe& owner) : TNFeWebService(owner, TLayOut::LayAdministrarCSCNFCe) {}
TDistribuicaoDFe::TDistribuicaoDFe(TZvNFe& owner) : TNFeWebService(owner, TLayOut::LayDistDFeInt) {}
TNFeEnvioWebService::TNFeEnvioWebService(TZvNFe& owner) : TNFeWebService(owner, TLayOut::LayNfeStatusServico) {}
