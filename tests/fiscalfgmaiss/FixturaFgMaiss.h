#pragma once
// An FGMAISS city in the tests: the company moved to a municipality whose system is "FGMAISS"
// (its CNPJ, registration and Simples regime), a registered customer who is a complete taker, a
// service order of 1000,00 in services less 50,00 of discount, the settings row (item 14.01,
// ISS 2 %, PIS 0,65 %, COFINS 3 %, the provider login) and the provider played by the loopback
// HTTP server, which answers each service from a queue of recorded replies.
#include "support/Ambiente.h"
#include "support/RespostasIpmFgMaiss.h"
#include "support/ServidorHttp.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

class TPrepNFseFGMAISS;

inline constexpr int kOrdemFgMaiss = 20;
inline constexpr const char* kMunicipioFgMaiss = "4118204"; // a city of the family in the tests

class TFixturaFgMaiss : public ::testing::Test {
protected:
    TFixturaFgMaiss();

    // The reply of a service ("wsnfeenvia.php" ...).
    void Responde(const char* servico, const QByteArray& corpo, int status = 200);
    // The requests the provider got at a service.
    QList<TServidorHttp::Pedido> Pedidos(const char* servico) const;
    // A saved RPS of the order through the preparation, its key.
    int RpsSalvo(TPrepNFseFGMAISS& prep, int iCodOs = kOrdemFgMaiss);
    QVariantMap Rps(int iCodRps);
    QString Contador();
    static QStringList Textos(const TMensagensRoteiro& m);
    // The answers of every "não usa conexão segura" question in front of the requests, then the
    // others in order.
    void Respostas(const QList<bool>& r);

    TTesteBanco banco;
    TServidorHttp servidor;
};
