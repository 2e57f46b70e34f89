#pragma once
// Who must hear that the NF-e certificate may have changed: an emitter that holds the certificate
// it was made with lets it go and is made again on its next use. The older emitter, a folder
// above the emission, listens by registering itself when the library loads.
namespace TrocaCertificadoNFe {

using TOuvinte = void (*)();
void Registra(TOuvinte ouvinte);
// Tells every listener, in the order they registered.
void Avisa();

} // namespace TrocaCertificadoNFe
