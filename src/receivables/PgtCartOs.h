#pragma once
// A service order left on its customer's portfolio ("LANÇAR PAGAMENTO EM CARTEIRA",
// TFrmPgtCartOs) and the change of a customer's portfolio limit ("NOVO LIMITE", TFrmNovoLimite).
//
// The portfolio figures are those of the portfolio recalculation (TFrmQuerys1::NovoRecalcCart):
// the limit and what of it is still free. The posting is one unit of work: the recalculation
// locks the customer's row and reads the limit again under that lock, so two stations posting for
// one customer never pass the limit together; the "DPL" row takes its key from the payment
// generator, as every other payment row.
#include "core/Dinheiro.h"

#include <QString>

class TDMPrincipal;

class TPgtCartOs {
public:
    explicit TPgtCartOs(TDMPrincipal& principal) : m_p(principal) {}

    int iCodCli = -1;
    int iCodOS = -1;
    TCentavos dValor; // the order's remaining debt, proposed as the amount

    // The customer's name (CM_RAZ_SOC, upper case); empty without the customer.
    QString RazaoSocial() const;
    bool ClienteExiste() const;
    // CM_LIM_CSG as stored.
    TCentavos LimiteCadastro() const;

    // The recalculated figures, in cents (RecalcValues).
    TCentavos iLimite;
    TCentavos iLimiteDisp;
    void RecalcValues();

    // "&Lançar Pagto. ": an empty or non-numeric amount, one not above zero, or one above the
    // available limit, is refused with its notice; otherwise the "DPL" row is written and the
    // success told. True when the row was stored. Throws TErroBanco; nothing stays then.
    enum class TRecusa { Nenhuma, Vazio, Invalido, NaoPositivo, Limite };
    TRecusa recusa = TRecusa::Nenhuma;
    bool Lanca(const QString& sValor);
    // The key of the row the last Lanca wrote.
    int iCodPgt = -1;

    // "&Atualizar valores".
    void Atualiza();

    static QString kMsgLimite();

private:
    TDMPrincipal& m_p;
};

class TNovoLimite {
public:
    explicit TNovoLimite(TDMPrincipal& principal) : m_p(principal) {}

    int iCodCli = -1;
    TCentavos dLimite;

    // "&Alterar limite     ": the number and its sign checked, then the right of screen 10
    // (TDMPrincipal::TemAutorizacao, which asks for another user's identification where it must);
    // CM_LIM_CSG changed in one unit of work. True when the limit was changed.
    bool Altera(const QString& sNovo);

private:
    TDMPrincipal& m_p;
};
