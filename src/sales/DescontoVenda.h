#pragma once
// The discount of a counter sale ("Definir descontos"), without the widgets: one amount over the
// whole sale, limited per user (CM_DESC_VND of TAB_CAD_USR) as a percentage of the sale's
// PRODUCTS total, so a delivery charge on the sale never widens what a user may give. Above his
// limit another user must authorise; who did is stored in CM_USER_DESC ("SEM LOGIN" while no user
// is registered). The amount, the total and the lines' net values (over which the line
// commissions follow) are written in one unit of work.
#include "core/Dinheiro.h"
#include "context/Janelas.h"

#include <functional>

class QWidget;
class TDMPrincipal;
class TItensVenda;
class TVenda;

class TDescontoVenda {
public:
    TDescontoVenda(TDMPrincipal& principal, TVenda& venda, TItensVenda& itens);

    // How the amount prompt (TFrmDefAcreDesc) is opened by class name; by default dimmed over pai.
    std::function<void(const QString& sClasse, const Janelas::Propriedades& props)> AbreJanela;
    QWidget* pai = nullptr;

    // The discount as a percentage of the products total (RoundTo2); 100 when there are no
    // products, so any discount then needs the widest limit.
    static double Percentual(TCentavos desconto, TCentavos totProd);

    // The image "Definir descontos": guards (status, correction, right 138), the prompt over the
    // products total, then Aplica. True when a discount was stored.
    bool Define();
    // The amount checked against the limit and stored with who authorised it; false, with
    // "Desconto não foi aplicado.", when nobody did. A negative amount or one above the products
    // total is refused with its notice, and nothing is stored.
    bool Aplica(TCentavos desconto);
    // After a change that lowered the products total: the same discount is a larger share now.
    // Refused, the discount goes to 0 ("ATENÇÃO!!!! O Desconto será zerado.").
    void Verifica();

private:
    bool grava(TCentavos desconto, const QString& sLogin);

    TDMPrincipal& m_p;
    TVenda& m_v;
    TItensVenda& m_i;
};
