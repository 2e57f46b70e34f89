#pragma once
// A test PKI made once per test program with the openssl command: a CA in the ICP-Brasil name
// form, A1 certificates (the company name and CNPJ in the common name and as the ICP-Brasil
// otherName; one with the CNPJ only as otherName, one of a person with the CPF), packed as modern
// and as legacy (RC2) PFX files, an expired one, a second CA nobody trusts with a certificate of
// its own, and a SoftHSM token holding the A1's key and certificate (PIN 1234). Also runs the
// xmlsec1 command, the independent check of the signatures.
#include <QByteArray>
#include "support/SenhasTeste.h"
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TPkiTeste {
public:
    static const TPkiTeste& Instancia();

    QString Caminho(const QString& nome) const { return m_dir.filePath(nome); }
    QByteArray Le(const QString& nome) const;
    QString ModuloSoftHsm() const { return m_modulo; }

    static inline const QByteArray kSenha = SenhasTeste::Senha("pfx");
    static inline const QByteArray kPin = SenhasTeste::Senha("pin-token").left(8);
    // Serial numbers (upper-case hexadecimal) of the certificates.
    static constexpr const char* kSerieA1 = "1A2B3C4D5E6F";
    static constexpr const char* kSerieOutroNome = "1A2B3C4D5E70";
    static constexpr const char* kSerieCpf = "1A2B3C4D5E71";
    static constexpr const char* kSerieVencido = "1A2B3C4D5E72";
    static constexpr const char* kSerieAntigo = "1A2B3C4D5E73";
    static constexpr const char* kSerieTexto = "1A2B3C4D5E74";

    // Runs a program; returns its exit code, output and errors in saida.
    static int Executa(const QString& programa, const QStringList& argumentos, QByteArray* saida = nullptr,
                       const QString& pasta = {});
    // xmlsec1 --verify of a signed NF-e-family file against the trusted CA; true when it holds.
    bool XmlSecVerifica(const QByteArray& xml, const QString& elemento, QByteArray* saida = nullptr) const;
    // xmlsec1 --sign of a document holding a Signature template, with the A1 file; idAttr is
    // "namespace:element" or "element" of the element whose Id is referenced (empty: none).
    QByteArray XmlSecAssina(const QByteArray& modelo, const QString& idAttr) const;

private:
    TPkiTeste();
    void Openssl(const QStringList& argumentos) const;
    QTemporaryDir m_dir;
    QString m_modulo;
};
