#pragma once
// The record of one certificate (serial, subject, issuer, expiry, DER) with the fields derived
// from its names: the company name and CNPJ from the subject's common name, the certifier from
// the issuer's. The list holds the certificates a store offers.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

enum TSSLTipoCertificado { tpcDesconhecido, tpcA1, tpcA3 };

class TDadosCertificado {
public:
    void Clear();

    QString NumeroSerie;
    QDateTime DataVenc;   // end of validity, in UTC; invalid when not set
    TSSLTipoCertificado Tipo = tpcDesconhecido;
    QByteArray DERBase64; // what the signers write into X509Certificate

    const QString& SubjectName() const { return m_subject; }
    void SetSubjectName(const QString& valor);
    const QString& IssuerName() const { return m_issuer; }
    void SetIssuerName(const QString& valor);
    const QString& RazaoSocial() const { return m_razao; }
    const QString& CNPJ() const { return m_cnpj; }
    void SetCNPJ(const QString& valor) { m_cnpj = valor; }
    const QString& Certificadora() const { return m_certificadora; }

    static QString GetCNPJFromSubjectName(const QString& subject);
    static QString GetRazaoSocialFromSubjectName(const QString& subject);
    static QString GetCertificadoraFromIssuerName(const QString& issuer);

private:
    QString m_subject, m_issuer, m_razao, m_cnpj, m_certificadora;
};

class TListaCertificados {
public:
    TDadosCertificado& New();
    int Add(std::unique_ptr<TDadosCertificado> dados);
    int Count() const { return static_cast<int>(m_itens.size()); }
    TDadosCertificado& operator[](int i) { return *m_itens.at(static_cast<size_t>(i)); }
    const TDadosCertificado& operator[](int i) const { return *m_itens.at(static_cast<size_t>(i)); }
    void Clear() { m_itens.clear(); }

private:
    std::vector<std::unique_ptr<TDadosCertificado>> m_itens;
};
