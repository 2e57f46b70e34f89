#pragma once
// The national environment's services and the free call: NF-e issued to a CNPJ (consNFeDest),
// download by key (downloadNFe, each document delivered saved as a file), the NFC-e security
// codes (admCscNFCe: neither request nor reply is ever saved, they carry the codes), distribution
// of documents of interest by NSU or key (distDFeInt, authorised NF-e and events saved) and a
// ready message sent to a given URL and action.
#include "dfe/nfe/AdmCSCNFCe.h"
#include "dfe/nfe/ConsNFeDest.h"
#include "dfe/nfe/DownloadNFe.h"
#include "dfe/nfe/NFeWebService.h"
#include "dfe/nfe/RetDistDFeInt.h"

#include <QString>

class TNFeConsNFeDest : public TNFeWebService {
public:
    explicit TNFeConsNFeDest(TZvNFe& owner);
    QString NomeClasse() const override { return QStringLiteral("TNFeConsNFeDest"); }
    void Clear() override;

    QString CNPJ;
    zvConversaoNFe::TpcnIndicadorNFe indNFe{};
    zvConversao::TpcnIndicadorEmissor indEmi{};
    QString ultNSU; // 15 digits

    TRetConsNFeDest& retConsNFeDest() { return m_retConsNFeDest; }

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString MontarMsgErro(const std::exception& e) override;

private:
    TRetConsNFeDest m_retConsNFeDest;
};

class TNFeDownloadNFe : public TNFeWebService {
public:
    // The request is the component's download message (CNPJ and keys), not owned.
    TNFeDownloadNFe(TZvNFe& owner, TDownloadNFe& download);
    QString NomeClasse() const override { return QStringLiteral("TNFeDownloadNFe"); }
    void Clear() override;

    TDownloadNFe& Download() { return m_download; }
    TRetDownloadNFe& retDownloadNFe() { return m_retDownloadNFe; }

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString MontarMsgErro(const std::exception& e) override;

private:
    TDownloadNFe& m_download;
    TRetDownloadNFe m_retDownloadNFe;
};

class TAdministrarCSCNFCe : public TNFeWebService {
public:
    explicit TAdministrarCSCNFCe(TZvNFe& owner);
    QString NomeClasse() const override { return QStringLiteral("TAdministrarCSCNFCe"); }
    void Clear() override;

    QString RaizCNPJ;
    zvConversao::TpcnIndOperacao indOP{};
    int idCsc = 0;
    QString codigoCsc;

    TRetAdmCSCNFCe& retAdmCSCNFCe() { return m_retAdmCSCNFCe; }

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void GravarEnvio() override {}
    bool TratarResposta() override;
    void GravarResposta() override {}
    QString MontarMsgLog() override;
    QString MontarMsgErro(const std::exception& e) override;

private:
    TRetAdmCSCNFCe m_retAdmCSCNFCe;
};

class TDistribuicaoDFe : public TNFeWebService {
public:
    explicit TDistribuicaoDFe(TZvNFe& owner);
    QString NomeClasse() const override { return QStringLiteral("TDistribuicaoDFe"); }
    void Clear() override;

    int cUFAutor = 0;
    QString CNPJCPF;
    QString ultNSU; // 15 digits
    QString NSU;    // 15 digits
    QString chNFe;

    TRetDistDFeInt& retDistDFeInt() { return m_retDistDFeInt; }

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString MontarMsgErro(const std::exception& e) override;

private:
    TRetDistDFeInt m_retDistDFeInt;
};

class TNFeEnvioWebService : public TNFeWebService {
public:
    explicit TNFeEnvioWebService(TZvNFe& owner);
    QString NomeClasse() const override { return QStringLiteral("TNFeEnvioWebService"); }
    void Clear() override;

    QString XMLEnvio;
    QString URLEnvio;
    QString SoapActionEnvio;
    QString Versao() const { return m_versao; }

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgErro(const std::exception& e) override;
    QString GerarVersaoDadosSoap() override;

private:
    QString m_versao;
};
