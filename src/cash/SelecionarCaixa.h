#pragma once
// The two register choosers. "SELECIONE O CAIXA" (TSelecionarCaixa) lists the open ordinary
// registers by description with who opened their current day, and chooses one for this PC
// (iCodCxaSel); a restricted register only for the user who opened it. "RELAÇÃO DE CAIXAS"
// (TLocCaixa) lists every register, the automatic and the inactive ones included, and returns the
// one chosen.
#include <QList>
#include <QString>

#include <optional>

class TDMPrincipal;

struct TLinhaCaixa {
    int iCodCxa = -1;
    QString sCaixa;
    QString sRestrito;   // CM_RES_TRI, "S" restricted
    QString sAtivo;      // CM_INA_TVO, "A" active, "I" inactive
    QString sAbertoPor;  // the name of who opened the current day (empty when none)
    int iCodUserAbre = -1; // that user's code, -1 when none
};

// The rows of a chooser, read by Le.
class TListaCaixas {
public:
    explicit TListaCaixas(TDMPrincipal& principal) : m_p(principal) {}
    virtual ~TListaCaixas() = default;
    virtual void Le() = 0;
    const QList<TLinhaCaixa>& Linhas() const { return m_linhas; }
    virtual bool Seleciona(int iLinha) = 0;

protected:
    TDMPrincipal& m_p;
    QList<TLinhaCaixa> m_linhas;
};

class TSelecionarCaixa : public TListaCaixas {
public:
    using TListaCaixas::TListaCaixas;
    void Le() override;
    // "Selecionar" or a double click on that row (-1 for none): the notices of an empty list
    // and of a register restricted to another user; otherwise iCodCxaSel set. True when chosen.
    bool Seleciona(int iLinha) override;
};

class TLocCaixa : public TListaCaixas {
public:
    using TListaCaixas::TListaCaixas;
    void Le() override;
    // The row's register chosen; false for no row.
    bool Seleciona(int iLinha) override;
    // The register chosen; empty until one is.
    std::optional<int> Escolha() const { return m_escolha; }

private:
    std::optional<int> m_escolha;
};
