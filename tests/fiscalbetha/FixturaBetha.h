#pragma once
// The Betha and Ginfes cities in the tests: a company in a Betha city (Florianópolis, 4205407) or
// a Ginfes one (Fortaleza, 2304400), its test certificate chosen in the shared settings row
// (series A1, PIS 0,65 %, ISS 2 %, test environment), a registered customer and service orders of
// 1000,00 in services; the provider is the loopback SOAP server demanding that certificate, which
// answers each operation from a queue of recorded replies. The boxes are recorded, never shown.
#include "fiscal/nfse/BethaPrep.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "support/Ambiente.h"
#include "support/RespostasBetha.h"
#include "support/ServidorSoap.h"

#include <QHash>
#include <QList>
#include <QUrl>

#include <gtest/gtest.h>

#include <mutex>

class TCaixasTeste : public IJanelasNFSeZv {
public:
    QStringList progresso;
    QList<TRetornoNFSeZv> retornos;
    void Progresso(const QString& sTexto) override { progresso << sTexto; }
    void FimProgresso() override {}
    void Retorno(const TRetornoNFSeZv& r) override { retornos << r; }
    void Espera(int) override {}
    bool AbreNavegador(const QUrl&) override { return true; }
};

inline constexpr int kOrdemBetha = 10;
inline constexpr int kOrdemBetha2 = 11;


class TFixturaBetha : public ::testing::Test {
protected:
    explicit TFixturaBetha(bool bGinfes = false);

    // Replies served in turn for an operation (its path's last part, or the Ginfes operation).
    void Fila(const QByteArray& operacao, const QList<TServidorSoap::Resposta>& respostas);
    int Pedidos(const QByteArray& operacao) const;
    QList<TServidorSoap::Pedido> PedidosDe(const QByteArray& operacao) const;
    // An RPS of the order saved through the preparation, its key.
    int RpsSalvo(TPrepNFSeBetha& prep, int iCodOs);
    QVariantMap Rps(int iCodRps);
    static QStringList Textos(const TMensagensRoteiro& m);

    bool m_bGinfes;
    TTesteBanco banco;
    TServidorSoap servidor;
    TCaixasTeste caixas;

private:
    TServidorSoap::Resposta responde(const TServidorSoap::Pedido& p);
    mutable std::mutex m_trava;
    QHash<QByteArray, QList<TServidorSoap::Resposta>> m_filas;
    QList<QPair<QByteArray, TServidorSoap::Pedido>> m_pedidos;
};

// What xmllint says of a text against a schema ("" when it validates); with no schema, whether it
// is well-formed.
QString ValidaXmllint(const QByteArray& xml, const QString& sSchema);
// What xmlsec1 says of each signature of a text against the test CA ("" when all verify).
QString VerificaXmlsec(const QByteArray& xml, const QStringList& idsAttr);
