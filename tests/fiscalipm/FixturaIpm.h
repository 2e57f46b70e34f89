#pragma once
// The IPM and Acessor Público cities in the tests: a company in a city of the family (its row in
// TAB_CAD_MUN_NFSE), a registered taker with every field the send asks for, a service order of
// three services (1000,00 in all) and the family's settings saved through their own class; the
// provider is a loopback server (plain http for IPM's upload, https without client certificate for
// Acessor) answering from recorded replies. The boxes are recorded, never shown.
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "support/Ambiente.h"
#include "support/RespostasIpmFgMaiss.h"
#include "support/ServidorHttp.h"

#include <QHash>
#include <QUrl>

#include <gtest/gtest.h>

class TCaixasIpm : public IJanelasNFSeZv {
public:
    QStringList progresso;
    QList<TRetornoNFSeZv> retornos;
    void Progresso(const QString& sTexto) override { progresso << sTexto; }
    void FimProgresso() override {}
    void Retorno(const TRetornoNFSeZv& r) override { retornos << r; }
    void Espera(int) override {}
    bool AbreNavegador(const QUrl&) override { return true; }
    QStringList Linhas() const
    {
        QStringList r;
        for (const auto& b : retornos)
            r << b.paineis;
        return r;
    }
};

inline constexpr int kOrdemIpm = 10;
inline const QString kCidadeIpm = QStringLiteral("4202404");     // Blumenau, SC
inline const QString kCidadeAcessor = QStringLiteral("3303302"); // Niterói, RJ

// One part of a multipart form: its field name, file name, type and content.
struct TParteForm {
    QByteArray nome, arquivo, tipo, dados;
};
QList<TParteForm> PartesForm(const TServidorHttp::Pedido& p);

class TFixturaIpm : public ::testing::Test {
protected:
    // bIpm: the IPM city and settings, else Acessor Público's.
    explicit TFixturaIpm(bool bIpm);
    QVariantMap Rps(const char* tabela, const char* chave, int k);
    QStringList Ditas() const { return banco.msg.Textos(); }

    TTesteBanco banco;
    TCaixasIpm caixas;
};

// What xmllint says of a text ("" when well-formed).
QString XmlBemFormado(const QByteArray& xml);
