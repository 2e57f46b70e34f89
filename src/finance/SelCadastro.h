#pragma once
// The pickers of accounts, card operators, brands and cards: a list of one table without the row
// the caller leaves out, and the row chosen handed back in a field of the main module (the
// opener sets it to 0 or -1 first and takes a value above 0 as the choice).
#include <QString>
#include <QStringList>

#include <memory>

class TDMPrincipal;
class TModeloConsulta;

struct TDefSelecao {
    QString sTabela;
    QString sChave;
    QStringList colunas; // shown, in order; the key follows them, hidden
    QStringList titulos;
    QString sOrdem;
    int TDMPrincipal::*resultado = nullptr;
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
    // The row chosen: its key into the main module's field. On an empty list (or no row) the
    // notice, when the picker has one, and false.
    bool Seleciona(int linha);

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
};
