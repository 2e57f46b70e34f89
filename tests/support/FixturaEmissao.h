#pragma once
// What the emission module needs to talk to the loopback authority: the installation made ready
// (the test A1 certificate in the certificate folder, the services file pointing SP at the
// authority's port, its CA trusted) and the NF-e settings row naming that certificate, on top of
// FixturaNFe's company ready to issue. TEmissaoNFeTeste is the test base: a database, the
// authority and a loaded module whose reply windows are recorded instead of shown.
#include "support/Ambiente.h"
#include "support/AutoridadeNFe.h"

#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "ui/Mensagens.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class TFrmNovoModuloNFE;

namespace FixturaEmissao {

// The installation and the settings row of dm made ready for an authority on that port: the
// company's certificate in the certificate folder (its serial and encrypted password in
// TAB_NFE_CFG, type "A1"), the test CA as the authorities' chain, the services file of
// tests/dfe/servicos-teste.ini with the port, and the shipped schemas in place.
void Prepara(TDMPrincipal& dm, quint16 porta);
// The serial of the company's test certificate, as the store lists it.
QString SerieCertificado();
// The services file of the tests with the port filled in.
QByteArray Servicos(quint16 porta);
// The module's EnviaNFE in mode modo under the windows' progress (its box, the module's notices
// and reply window), as the preparation window runs it.
TResultadoEnvioNFe Envia(TFrmNovoModuloNFE& m, const QString& idLote, int iCodCab, TModoEnvioNFe modo = TModoEnvioNFe::Envio);

} // namespace FixturaEmissao

class TEmissaoNFeTeste : public ::testing::Test {
protected:
    TEmissaoNFeTeste();
    ~TEmissaoNFeTeste() override;

    // The module made (freeing any other) and loaded; its reply windows go to `retornos`.
    TFrmNovoModuloNFE& Modulo();

    struct Retorno {
        QString titulo;
        QStringList paineis;
        QString envio, retorno;
    };
    QList<Retorno> retornos;

    TTesteBanco banco;
    TAutoridadeNFe autoridade;
    TMensagensRoteiro msg;
};
