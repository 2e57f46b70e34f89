// Constructors of the operations whose services are still to come: each builds on the common
// base with its status and layout, so the web-service set is complete.
#include "fiscal/nfe/NFeDistribuicao.h"
#include "fiscal/nfe/NFeEnvEvento.h"

using zvConversaoNFe::TLayOut;

TNFeEnvEvento::TNFeEnvEvento(TZvNFe& owner, TEventoNFe& evento) : TNFeWebService(owner, TLayOut::LayNFeEvento), m_evento(evento) {}

TNFeConsNFeDest::TNFeConsNFeDest(TZvNFe& owner) : TNFeWebService(owner, TLayOut::LayNFeConsNFeDest) {}
TNFeDownloadNFe::TNFeDownloadNFe(TZvNFe& owner, TDownloadNFe& download)
    : TNFeWebService(owner, TLayOut::LayNFeDownloadNFe), m_download(download) {}
TAdministrarCSCNFCe::TAdministrarCSCNFCe(TZvNFe& owner) : TNFeWebService(owner, TLayOut::LayAdministrarCSCNFCe) {}
TDistribuicaoDFe::TDistribuicaoDFe(TZvNFe& owner) : TNFeWebService(owner, TLayOut::LayDistDFeInt) {}
TNFeEnvioWebService::TNFeEnvioWebService(TZvNFe& owner) : TNFeWebService(owner, TLayOut::LayNfeStatusServico) {}
