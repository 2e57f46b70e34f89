#pragma once
// The insurer picker's work ("SELECIONE A SEGURADORA"): the list filtered by the start of, or a
// part of, the name or the CNPJ's digits, the insurer chosen, and the right (screen 73) in front
// of the insurers register.
#include <QString>

#include <memory>
#include <optional>

class TDMPrincipal;
class TModeloConsulta;

class TSelSeg {
public:
    explicit TSelSeg(TDMPrincipal& principal);
    ~TSelSeg();

    // Columns of the list: "Seguradora" (CM_NOM_SEG), "CNPJ" (CM_CNPJ), then the hidden key.
    enum { ColNome, ColCNPJ, ColCodigo };
    TModeloConsulta& Modelo() { return *m_modelo; }

    // The list for the typed text (blank: every insurer), by name; with no row, the notice.
    // bComecaCom: the text starts the name or CNPJ ("Começa com"); else it is anywhere ("Tem").
    void Filtra(const QString& sTexto, bool bComecaCom);
    int Linhas() const;
    int Codigo(int linha) const;
    // The row chosen: its key becomes the choice. False (nothing done) when there is no such row.
    bool Seleciona(int linha);
    // The insurer chosen; empty until one is.
    std::optional<int> Escolha() const { return m_escolha; }
    // "Cadastro": whether the user, or one who identifies, may open the register; the refusal
    // gets its notice.
    bool PodeAbrirCadastro();

private:
    TDMPrincipal& m_p;
    std::unique_ptr<TModeloConsulta> m_modelo;
    std::optional<int> m_escolha;
};
