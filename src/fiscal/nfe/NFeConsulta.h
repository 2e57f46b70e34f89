/*
 * Declares three service calls on top of TNFeWebService, each an object that carries both the data
 * of its request and the fields of the answer. Plain inputs are public fields, while those with a
 * rule are private and change only through a setter. The status codes start at 0.
 */
#pragma once
// Situation consult of one NF-e by its key (consSitNFe), voiding of a range of unused numbers
// (inutNFe) and the taxpayer registration consult (ConsCad).
#include "fiscal/nfe/NFeWebService.h"
#include "fiscal/nfe/ConsCad.h"
#include "fiscal/nfe/ConsSitNFe.h"
#include "fiscal/nfe/ProcNFe.h"
#include "fiscal/nfe/RetEventoNFe.h"

#include <QString>

#include <memory>
#include <vector>

class TNotasFiscais;

class TNFeConsulta : public TNFeWebService {
public:
    // The notes are held by reference, so the list must outlive this object.
    TNFeConsulta(TZvNFe& owner, TNotasFiscais& notas);
    ~TNFeConsulta() override;

    QString NomeClasse() const override { return QStringLiteral("TNFeConsulta"); }

    // Read-only on purpose: a key can get in only through SetNFeChave, which checks it.
    QString NFeChave() const { return m_nfeChave; }
    // Digits only; an invalid key raises.
    void SetNFeChave(const QString& chave);

    QString Protocolo;
    double DhRecbto = 0;
    QString XMotivo;
    QString versao;
    zvConversao::TpcnTipoAmbiente TpAmb{};
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString RetNFeDFe;

    TProcNFe& protNFe() { return m_protNFe; }
    TRetCancNFe& retCancNFe() { return m_retCancNFe; }
    // Gives out the list itself, not a copy. The list owns its events: clearing it destroys them,
    // while growing it leaves pointers to the existing events valid.
    std::vector<std::unique_ptr<TRetEventoNFe>>& procEventoNFe() { return m_procEventoNFe; }

private:
    TNotasFiscais& m_notas;
    QString m_nfeChave;
    TProcNFe m_protNFe;
    TRetCancNFe m_retCancNFe;
    std::vector<std::unique_ptr<TRetEventoNFe>> m_procEventoNFe;
};

class TNFeInutilizacao : public TNFeWebService {
public:
    explicit TNFeInutilizacao(TZvNFe& owner);

    QString NomeClasse() const override { return QStringLiteral("TNFeInutilizacao"); }

    QString CNPJ;
    int Modelo = 0;
    int Serie = 0;
    int Ano = 0;
    int NumeroInicial = 0;
    int NumeroFinal = 0;
    // Returns a copy; the text changes only through the checked setter.
    QString Justificativa() const { return m_justificativa; }
    // Checked: too short a reason raises.
    void SetJustificativa(const QString& justificativa);

    QString ID;
    QString Protocolo;
    QString versao;
    zvConversao::TpcnTipoAmbiente TpAmb{};
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    double dhRecbto = 0;
    // The XML can only be read from outside, while NomeArquivo beside it is open to callers.
    QString XML_ProcInutNFe() const { return m_xmlProcInutNFe; }
    QString NomeArquivo;

private:
    QString m_justificativa;
    QString m_xmlProcInutNFe;
};

class TNFeConsultaCadastro : public TNFeWebService {
public:
    explicit TNFeConsultaCadastro(TZvNFe& owner);

    QString NomeClasse() const override { return QStringLiteral("TNFeConsultaCadastro"); }

    QString UF;
    // IE, CNPJ and CPF are private because the setters keep them exclusive: setting a CNPJ after
    // an IE leaves only the CNPJ. UF takes no part in this rule.
    QString IE() const { return m_ie; }
    QString CNPJ() const { return m_cnpj; }
    QString CPF() const { return m_cpf; }
    // Each of these, given a value, clears the other two.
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

private:
    QString m_ie, m_cnpj, m_cpf;
    TRetConsCad m_retConsCad;
};
