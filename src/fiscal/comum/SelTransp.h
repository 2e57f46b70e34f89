#pragma once
// The carrier search's work ("SELECIONA TRANSPORTADORA"): the carriers narrowed by the parts of
// the legal name, state and municipality typed, and the carrier chosen.
#include <QString>

#include <memory>
#include <optional>

class TDMPrincipal;
class TModeloConsulta;

class TSelTransp {
public:
    explicit TSelTransp(TDMPrincipal& principal);
    ~TSelTransp();

    // Columns of the grid: "Razão social", "UF", "Cidade/Município", "Telefone 1", "Telefone 2",
    // "Rádio", then the hidden key.
    enum { ColRazao, ColUF, ColCidade, ColTel1, ColTel2, ColRadio, ColCodigo };
    TModeloConsulta& Modelo() { return *m_modelo; }

    // Every carrier whose legal name, state and municipality hold the texts typed (a blank one
    // narrows nothing), compared as typed, by name.
    void Pesquisa(const QString& sRazao, const QString& sUF, const QString& sMunicipio);
    int Linhas() const;
    int Codigo(int linha) const;
    // The row chosen: its key becomes the choice. With no such row, the notice and false.
    bool Seleciona(int linha);
    // The carrier chosen; empty until one is.
    std::optional<int> Escolha() const { return m_escolha; }

private:
    TDMPrincipal& m_p;
    std::unique_ptr<TModeloConsulta> m_modelo;
    std::optional<int> m_escolha;
};
