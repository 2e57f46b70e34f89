#pragma once
// The manager picker's work (TFrmSelGerente): the employees who may be chosen as the manager of
// an order or a budget (not dismissed, CM_GER_ENT "S"), found by code or by nickname. The window
// hands the manager chosen to its opener (context/Escolha.h).
#include <QList>
#include <QString>
#include <QVariant>

class TDMPrincipal;

class TSelGerente {
public:
    explicit TSelGerente(TDMPrincipal& principal) : m_p(principal) {}

    struct TGerente {
        int iCodigo = -1; // CODIGO, "Cód"
        QString sApelido; // APELIDO, "Funcionário"
    };
    // The managers by nickname.
    QList<TGerente> Gerentes();
    // What the document windows check before opening the picker: without any manager,
    // "Nenhum funcionário cadastrado como gerente. Cadastre o gerente na janela:
    // PROFISSIONAIS>CADASTRO." and false.
    bool VerificaGerentes();

    enum class TResultado {
        Vazio,        // blank text: nothing done, no notice
        NaoNumerico,  // "Digite apenas números"
        NaoEncontrado, // "Código digitado não foi encontrado ..."
        Selecionado,  // Escolhido() holds the code
    };
    // "Código" confirmed (Enter or leaving the field).
    TResultado PorCodigo(const QString& sCodigo);
    // "Confirma" with the nickname chosen or typed: the manager of the lowest code with exactly
    // that nickname. False after "Necessário selecionar um gerente." (bVazio) or "Gerente informado
    // não consta no cadastro de profissionais. Selecione novamente.".
    bool PorApelido(const QString& sApelido, bool* bVazio = nullptr);
    // The manager the last PorCodigo or PorApelido chose; -1 when it chose none.
    int Escolhido() const { return m_iEscolhido; }

private:
    // The lowest code among the managers that also meet the condition (" COL = ? AND", its value
    // bound); -1 when none.
    int primeiroGerente(const QString& sCondicao, const QVariant& valor);

    TDMPrincipal& m_p;
    int m_iEscolhido = -1;
};
