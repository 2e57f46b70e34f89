#pragma once
// The national environment's services and the free call: NF-e issued to a CNPJ (consNFeDest),
// download by key (downloadNFe), the NFC-e security codes (admCscNFCe), distribution of documents
// of interest by NSU or key (distDFeInt), and a ready message sent to a given URL and action.
#include "fiscal/nfe/NFeWebService.h"
#include "fiscal/nfe/RetDistDFeInt.h"

#include <QString>

class TDownloadNFe;

class TNFeConsNFeDest : public TNFeWebService {
public:
    explicit TNFeConsNFeDest(TZvNFe& owner);
    QString NomeClasse() const override { return QStringLiteral("TNFeConsNFeDest"); }

    QString CNPJ;
    zvConversaoNFe::TpcnIndicadorNFe indNFe{};
    zvConversao::TpcnIndicadorEmissor indEmi{};
    QString ultNSU; // 15 digits
};

class TNFeDownloadNFe : public TNFeWebService {
public:
    // The request is the component's download message (CNPJ and keys), not owned.
    TNFeDownloadNFe(TZvNFe& owner, TDownloadNFe& download);
    QString NomeClasse() const override { return QStringLiteral("TNFeDownloadNFe"); }

private:
    TDownloadNFe& m_download;
};

class TAdministrarCSCNFCe : public TNFeWebService {
public:
    explicit TAdministrarCSCNFCe(TZvNFe& owner);
    QString NomeClasse() const override { return QStringLiteral("TAdministrarCSCNFCe"); }

    QString RaizCNPJ;
    zvConversao::TpcnIndOperacao indOP{};
    int idCsc = 0;
    QString codigoCsc;
};

class TDistribuicaoDFe : public TNFeWebService {
public:
    explicit TDistribuicaoDFe(TZvNFe& owner);
    QString NomeClasse() const override { return QStringLiteral("TDistribuicaoDFe"); }

    int cUFAutor = 0;
    QString CNPJCPF;
    QString ultNSU; // 15 digits
    QString NSU;    // 15 digits
    QString chNFe;

    TRetDistDFeInt& retDistDFeInt() { return m_retDistDFeInt; }

private:
    TRetDistDFeInt m_retDistDFeInt;
};

class TNFeEnvioWebService : public TNFeWebService {
public:
    explicit TNFeEnvioWebService(TZvNFe& owner);
    QString NomeClasse() const override { return QStringLiteral("TNFeEnvioWebService"); }

    QString XMLEnvio;
    QString URLEnvio;
    QString SoapActionEnvio;
    QString Versao() const { return m_versao; }

private:
    QString m_versao;
};
