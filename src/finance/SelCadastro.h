#pragma once
// The pickers of accounts, card operators, brands and cards: a list of one table without the row
// the caller leaves out, and the key of the row chosen as the choice.
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class TDMPrincipal;
class TModeloConsulta;

struct TDefSelecao {
    QString sTabela;
    QString sChave;
    QStringList colunas; // shown, in order; the key follows them, hidden
    QStringList titulos;
    QString sOrdem;
    QString sVazia; // the notice when there is nothing to choose; empty: none
};

class TSelCadastro {
public:
    TSelCadastro(TDMPrincipal& principal, TDefSelecao def);
    ~TSelCadastro();

    const TDefSelecao& Definicao() const { return m_def; }
    TModeloConsulta& Modelo() { return *m_modelo; }
    // The rows, without the one of key iExclui (none left out for 0 or less).
    void Abre(int iExclui);
    int Linhas() const;
    int ColunaChave() const { return m_def.colunas.size(); }
    int Codigo(int linha) const;
    // The row chosen: its key becomes the choice. On an empty list (or no row) the notice, when
    // the picker has one, and false.
    bool Seleciona(int linha);
    // The key chosen; empty until a row is.
    std::optional<int> Escolha() const { return m_escolha; }

    // The five pickers.
    static TDefSelecao BcoConta();
    static TDefSelecao BcoCta();
    static TDefSelecao Operadora();
    static TDefSelecao Bandeira();
    static TDefSelecao Cartao();

private:
    TDMPrincipal& m_p;
    TDefSelecao m_def;
    std::unique_ptr<TModeloConsulta> m_modelo;
    std::optional<int> m_escolha;
};
