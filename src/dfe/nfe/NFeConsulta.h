#pragma once
// Three calls of the NF-e web-service set: the situation of one document by its key (which also
// brings a loaded document up to date with the authority's answer), the voiding of a range of
// unused numbers (kept as a ProcInutNFe file) and the taxpayer-registration consult.
#include "dfe/nfe/ConsCad.h"
#include "dfe/nfe/ConsSitNFe.h"
#include "dfe/nfe/NFeWebService.h"
#include "dfe/nfe/ProcNFe.h"
#include "dfe/nfe/RetEventoNFe.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class TNotasFiscais;

class TNFeConsulta : public TNFeWebService {
public:
    // The documents brought up to date are the engine's list.
    TNFeConsulta(TZvNFe& owner, TNotasFiscais& notas);
    ~TNFeConsulta() override;
    QString NomeClasse() const override { return QStringLiteral("TNFeConsulta"); }
    void Clear() override;

    const QString& NFeChave() const { return m_nfeChave; }
    // Keeps the key's 44 digits; a key whose check digit fails raises with the key as given.
    void SetNFeChave(const QString& valor);

    // The cancellation's protocol when there is one, else the authorisation's; its time.
    QString Protocolo;
    double DhRecbto = 0;
    QString XMotivo;
    QString versao;
    TpcnTipoAmbiente TpAmb{};
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    // The document with its events (NFeDFe), empty when the reply carries no event.
    QString RetNFeDFe;

    TProcNFe& protNFe() { return m_protNFe; }
    TRetCancNFe& retCancNFe() { return m_retCancNFe; }
    // The processed events of the reply, in its order.
    std::vector<std::unique_ptr<TRetEventoNFe>>& procEventoNFe() { return m_procEventoNFe; }

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString MontarUFSoap() override;
    QString PrefixoArquivo() override;

private:
    void atualizaDocumento(bool resultado, const QString& resposta);
    TNotasFiscais& m_notas;
    QString m_nfeChave;
    QString m_xmlProtNFe;
    TProcNFe m_protNFe;
    TRetCancNFe m_retCancNFe;
    std::vector<std::unique_ptr<TRetEventoNFe>> m_procEventoNFe;
};

class TNFeInutilizacao : public TNFeWebService {
public:
    explicit TNFeInutilizacao(TZvNFe& owner);
    QString NomeClasse() const override { return QStringLiteral("TNFeInutilizacao"); }
    void Clear() override;

    QString CNPJ;
    int Modelo = 55;
    int Serie = 0;
    int Ano = 0;
    int NumeroInicial = 0;
    int NumeroFinal = 0;
    const QString& Justificativa() const { return m_justificativa; }
    // Trimmed; empty or shorter than 15 characters is refused (nothing is stored then).
    void SetJustificativa(const QString& valor);

    QString ID;
    QString Protocolo;
    QString versao;
    TpcnTipoAmbiente TpAmb{};
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    double dhRecbto = 0;
    QString XML_ProcInutNFe() const { return QString::fromUtf8(m_xmlProcInutNFe); }
    QString NomeArquivo;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void GravarEnvio() override;
    bool TratarResposta() override;
    void GravarResposta() override;
    QString MontarMsgLog() override;
    QString PrefixoArquivo() override;

private:
    QString pastaInutilizacao();
    QString m_justificativa;
    QByteArray m_xmlProcInutNFe;
};

class TNFeConsultaCadastro : public TNFeWebService {
public:
    explicit TNFeConsultaCadastro(TZvNFe& owner);
    QString NomeClasse() const override { return QStringLiteral("TNFeConsultaCadastro"); }
    void Clear() override;

    // Empty: the configured state.
    QString UF;
    const QString& IE() const { return m_ie; }
    const QString& CNPJ() const { return m_cnpj; }
    const QString& CPF() const { return m_cpf; }
    // Each identifier given clears the other two: the consult is by one of them.
    void SetIE(const QString& valor);
    void SetCNPJ(const QString& valor);
    void SetCPF(const QString& valor);

    QString versao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    double DhCons = 0;
    int cUF = 0;
    TRetConsCad& RetConsCad() { return m_retConsCad; }

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString MontarUFSoap() override;

private:
    QString m_ie, m_cnpj, m_cpf;
    TRetConsCad m_retConsCad;
};
