#pragma once
// The validation of an NF-e before it is sent: the window's own checks, group by group, then the
// emission module's schema and business rules; each finding a row of the window's validation
// grid ("ABA", "CAMPO", "VALIDAÇÃO"). A row added without counting as a problem is a notice.
//
// The run (ValidaNFE) stops at the first group that found a problem — recipient, places,
// products, services, transport, document data, payments, totals, fiscal-printer receipt — and
// then always asks the module for the rules, when there is one. It only informs: nothing is
// refused by it.
//
// The parties' registers are read as they are now; a foreign one (state "EX") is not checked but
// has its city set to "EXTERIOR" (a supplier also its municipality code "9999999"), written at
// once. On an NFC-e the recipient is the consumer named by CM_DOC_DEST, or the registered
// customer without the destination's lines; its products' CFOPs must suit their CSOSN, and its
// payment rows are checked one by one. The lines, header and payments are read as the
// preparation holds them (the window saves them first).
#include "fiscal/nfe/emissao/GradeValidacaoNFe.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

class TFrmNovoModuloNFE;
class TPrepNFe;
class TRegistroNFe;

class TValidacaoNFe {
public:
    explicit TValidacaoNFe(TPrepNFe& prep) : m_prep(prep) {}

    // The whole run, the rows from the start: true when nothing was found that counts as a
    // problem. modulo: the emission module that checks the rules (null: none loaded, the rules
    // are not checked). ValidacaoNFeExecucao.cpp.
    bool ValidaNFE(TFrmNovoModuloNFE* modulo);
    // The NFC-e's run: recipient, products, services, document data, payments, totals, then the
    // module's rules (its NFC-e build in grid mode).
    bool ValidaNFCE(TFrmNovoModuloNFE* modulo);

    // Each returns true when it found a problem.
    bool ValidaDestinario();
    bool ValidaRetiradaEntrega();
    bool ValidaTransporte();
    // ValidacaoNFeLinhas.cpp
    bool ValidaProdutos();
    bool ValidaServicos();
    // ValidacaoNFeDados.cpp
    bool ValidaDadosNFe();
    bool ValidaPagtos();
    bool ValidaECF();
    // ValidacaoNFeExecucao.cpp: the totals against the lines; the module's schema and rules in
    // grid mode ("Schemas/Regras" rows), nothing when modulo is null.
    bool ValidaTotais();
    bool ValidaRegras(TFrmNovoModuloNFE* modulo);

    // The 85 CFOPs of a return, compared as text.
    static bool ValidaCFOPDevolucao(const QString& sCFOP);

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
    // The approximate-tax rows of a product or service line; *bProblema set when it added one.
    void validaTributosAproximados(const TRegistroNFe& l, const QString& sAba, const QString& sDesc, const QString& sCod,
                                   bool* bProblema);

    TPrepNFe& m_prep;
    TGradeValidacaoNFe m_linhas;
};
