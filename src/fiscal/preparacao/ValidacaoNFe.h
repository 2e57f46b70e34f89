#pragma once
// The checks of a document's people, places and transport, each finding a row of the window's
// validation grid ("ABA", "CAMPO", "VALIDAÇÃO").
#include <QString>

#include <vector>

class TPrepNFe;

struct TLinhaValidacaoNFe {
    QString sAba, sCampo, sDescr;
};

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
    const std::vector<TLinhaValidacaoNFe>& Linhas() const { return m_linhas; }

private:
    TPrepNFe& m_prep;
    std::vector<TLinhaValidacaoNFe> m_linhas;
};
