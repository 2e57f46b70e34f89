#pragma once
// The NFS-e engine's cities in the tests: a Ginfes city (Fortaleza, 2304400) whose provider is the
// loopback SOAP server demanding the company's test certificate; the company, two service orders
// of a registered customer (kOrdem, kOrdem2: 150,00 and 50,00 less 10,00 of services), the
// settings row (series A1, ISS 5 %, PIS 0,65 %, homologation) and the provider's replies queued
// per operation; the operations' boxes and waits recorded, never slept.
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "support/Ambiente.h"
#include "support/ServidorSoap.h"

#include <QHash>
#include <QList>
#include <QUrl>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>

class TJanelasTeste : public IJanelasNFSeZv {
public:
    QStringList progresso;
    QList<TRetornoNFSeZv> retornos;
    int esperas = 0;
    QList<QUrl> abertos;
    std::function<void(int)> aoEsperar; // runs at each wait, with its count

    void Progresso(const QString& sTexto) override { progresso << sTexto; }
    void FimProgresso() override {}
    void Retorno(const TRetornoNFSeZv& r) override { retornos << r; }
    void Espera(int ms) override;
    bool AbreNavegador(const QUrl& u) override
    {
        abertos << u;
        return true;
    }
};

inline constexpr int kOrdem = 10;
inline constexpr int kOrdem2 = 11;

class TFixturaNFSeZv : public ::testing::Test {
protected:
    TFixturaNFSeZv();

    // Replies served in turn (the last answers every later request).
    void Fila(const QByteArray& operacao, const QList<TServidorSoap::Resposta>& respostas);
    int Pedidos(const QByteArray& operacao);
    QByteArray DadosDoEnvio(int i = 0);
    QVariantMap Rps(int os);
    int NumRpsAtu();
    static QStringList Textos(const TMensagensRoteiro& m);

    TTesteBanco banco;
    TServidorSoap servidor;
    TJanelasTeste janelas;

private:
    TServidorSoap::Resposta responde(const TServidorSoap::Pedido& p);
    std::mutex m_trava;
    QHash<QByteArray, QList<TServidorSoap::Resposta>> m_filas;
};
