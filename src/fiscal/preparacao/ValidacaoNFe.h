#pragma once
// The checks of a document's people, places and transport, each finding a row of the window's
// validation grid ("ABA", "CAMPO", "VALIDAÇÃO"). The parties' registers are read as they are now;
// a foreign one (state "EX") is not checked but has its city set to "EXTERIOR" (a supplier also
// its municipality code "9999999"), written at once. On an NFC-e the recipient is the consumer
// named by CM_DOC_DEST, or the registered customer without the destination's lines.
#include "fiscal/emissao/GradeValidacaoNFe.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

class TPrepNFe;

class TValidacaoNFe {
public:
    explicit TValidacaoNFe(TPrepNFe& prep) : m_prep(prep) {}

    // Each returns true when it found a problem.
    bool ValidaDestinario();
    bool ValidaRetiradaEntrega();
    bool ValidaTransporte();

    void AddLinhaGradeValidacao(const QString& sAba, const QString& sCampo, const QString& sDescr)
    {
        m_linhas.push_back({sAba, sCampo, sDescr});
    }
    const TGradeValidacaoNFe& Linhas() const { return m_linhas; }

private:
    // The party checks; each true when it found a problem, *bFim set when a street with "&"
    // ends the recipient checks.
    bool validaCliente(bool bNFCe, bool* bFim);
    bool validaSeguradora(bool* bFim);
    bool validaFornecedor(bool* bFim);
    bool validaLocal(bool bRetirada);
    // The first row of a statement over one key, by column name (empty when there is none).
    QVariantMap linhaDe(const QString& sSql, const QVariant& chave) const;
    // Whether the municipality code is no municipality of that state in TAB_MUN_CIP.
    bool municipioInvalido(const QString& sCodMun, const QString& sUF) const;
    // The postal code's line, if any; true when it added one.
    bool validaCEP(const QString& sAba, const QString& sCEP);

    TPrepNFe& m_prep;
    TGradeValidacaoNFe m_linhas;
};
