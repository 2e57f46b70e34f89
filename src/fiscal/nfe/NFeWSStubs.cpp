// Constructors of the operations whose services are still to come: each builds on the common
// base with its status and layout, so the web-service set is complete.
#include "fiscal/nfe/NFeDistribuicao.h"

using zvConversaoNFe::TLayOut;

TNFeConsNFeDest::TNFeConsNFeDest(TZvNFe& owner) : TNFeWebService(owner, TLayOut::LayNFeConsNFeDest) {}
TNFeDownloadNFe::TNFeDownloadNFe(TZvNFe& owner, TDownloadNFe& download)
    : TNFeWebService(owner, TLayOut::LayNFeDownloadNFe), m_download(download) {}
TAdministrarCSCNFCe::TAdministrarCSCNFCe(TZvNFe& owner) : TNFeWebService(owner, TLayOut::LayAdministrarCSCNFCe) {}
TDistribuicaoDFe::TDistribuicaoDFe(TZvNFe& owner) : TNFeWebService(owner, TLayOut::LayDistDFeInt) {}
TNFeEnvioWebService::TNFeEnvioWebService(TZvNFe& owner) : TNFeWebService(owner, TLayOut::LayNfeStatusServico) {}
