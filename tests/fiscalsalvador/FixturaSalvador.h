#pragma once
// Salvador in the tests: a company in Salvador (2927408, registration 24680) with the test
// certificate of its CNPJ chosen in the settings (series A1, PIS 0,65 %, COFINS 3 %, ISS 5 %,
// test environment), a registered customer and service orders of 100,00 in services with a
// discount of 10,00; the provider is the loopback SOAP server demanding that certificate, which
// answers each service from a queue of replies as Salvador's services send them. The boxes are
// recorded, never shown, and the countdown does not wait.
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/SalvadorPrep.h"
#include "support/Ambiente.h"
#include "support/RespostasSalvador.h"
#include "support/ServidorSoap.h"

#include <QHash>
#include <QList>
#include <QUrl>

#include <gtest/gtest.h>

#include <mutex>

class TCaixasSalvador : public IJanelasNFSeZv {
public:
    QStringList progresso;
    QList<TRetornoNFSeZv> retornos;
    QList<QUrl> navegador;
    int esperas = 0;
    void Progresso(const QString& sTexto) override { progresso << sTexto; }
    void FimProgresso() override {}
    void Retorno(const TRetornoNFSeZv& r) override { retornos << r; }
    void Espera(int) override { ++esperas; }
    bool AbreNavegador(const QUrl& u) override
    {
        navegador << u;
        return true;
    }
};

inline constexpr int kOrdemSalvador = 20;
inline constexpr int kOrdemSalvador2 = 21;

// The services' paths.
using RespostasSalvador::kEnvio;
using RespostasSalvador::kLote;
using RespostasSalvador::kNfseRps;
using RespostasSalvador::kSituacao;

class TFixturaSalvador : public ::testing::Test {
public:
    static QString Schema();

protected:
    TFixturaSalvador();

    void Fila(const QByteArray& caminho, const QList<TServidorSoap::Resposta>& respostas);
    int Pedidos(const QByteArray& caminho) const;
    QList<TServidorSoap::Pedido> PedidosDe(const QByteArray& caminho) const;
    // The provider's answers to a send accepted, processed and listing note 2027001.
    void ProvedorEmite(const char* numero = "2027001", const char* url = "");
    // An RPS of the order saved through the preparation, its key.
    int RpsSalvo(TPrepNFSeSalvador& prep, int iCodOs);
    QVariantMap Rps(int iCodRps);
    void Configura(const QString& sColuna, const QVariant& valor);
    static QString Textos(const TMensagensRoteiro& m);
    // The message the provider got in a request (the parameter of the operation, unescaped).
    static QByteArray Mensagem(const TServidorSoap::Pedido& p);

    TTesteBanco banco;
    TServidorSoap servidor;
    TCaixasSalvador caixas;

private:
    TServidorSoap::Resposta responde(const QByteArray& caminho, const TServidorSoap::Pedido& p);
    mutable std::mutex m_trava;
    QHash<QByteArray, QList<TServidorSoap::Resposta>> m_filas;
    QList<QPair<QByteArray, TServidorSoap::Pedido>> m_pedidos;
};
