#include "dfe/ssl/Certificado.h"

#include "core/Texto.h"
#include "dfe/core/Rotinas.h"

void TDadosCertificado::Clear()
{
    NumeroSerie.clear();
    DataVenc = QDateTime();
    Tipo = tpcDesconhecido;
    DERBase64.clear();
    m_subject.clear();
    m_issuer.clear();
    m_razao.clear();
    m_cnpj.clear();
    m_certificadora.clear();
}

void TDadosCertificado::SetSubjectName(const QString& valor)
{
    if (valor == m_subject)
        return;
    m_subject = valor;
    m_razao = GetRazaoSocialFromSubjectName(valor);
    m_cnpj = GetCNPJFromSubjectName(valor);
}

void TDadosCertificado::SetIssuerName(const QString& valor)
{
    if (valor == m_issuer)
        return;
    m_issuer = valor;
    m_certificadora = GetCertificadoraFromIssuerName(valor);
}

QString TDadosCertificado::GetCNPJFromSubjectName(const QString& subject)
{
    const int p = subject.indexOf(QLatin1String("CN="));
    if (p < 0)
        return {};
    const int c = subject.indexOf(QLatin1Char(':'), p);
    if (c < 0)
        return {};
    return Texto::NumeroCnpjCpf(subject.mid(c + 1, 14));
}

QString TDadosCertificado::GetRazaoSocialFromSubjectName(const QString& subject)
{
    const int p = subject.indexOf(QLatin1String("CN="));
    if (p < 0)
        return {};
    int e = subject.indexOf(QLatin1Char(':'), p);
    if (e < 0)
        e = subject.indexOf(QLatin1Char(','), p);
    if (e < 0)
        e = subject.size();
    return subject.mid(p + 3, e - p - 3);
}

QString TDadosCertificado::GetCertificadoraFromIssuerName(const QString& issuer)
{
    const int p = issuer.indexOf(QLatin1String("CN="));
    if (p < 0)
        return {};
    int e = issuer.indexOf(QLatin1String("RFB"), p);
    if (e < 0)
        e = issuer.indexOf(QLatin1Char(','), p);
    if (e < 0)
        e = issuer.size();
    return issuer.mid(p + 3, e - p - 3).trimmed();
}

TDadosCertificado& TListaCertificados::New()
{
    m_itens.push_back(std::make_unique<TDadosCertificado>());
    return *m_itens.back();
}

int TListaCertificados::Add(std::unique_ptr<TDadosCertificado> dados)
{
    m_itens.push_back(std::move(dados));
    return Count() - 1;
}
