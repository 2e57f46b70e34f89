#pragma once
// The revision reminders of one service order's lines: the days after the order's delivery at
// which the customer is to be called back ("Lembrar em(dias)") and whether it was dealt with
// ("Revisado"), typed line by line or taken from the product and service registers.
#include <QList>
#include <QString>

class TDMPrincipal;

class TLembreteRevisao {
public:
    struct TLinha {
        int iChave = 0; // CM_COD_POS or CM_COD_SOS
        QString sQtd, sUnidade, sCodigo, sDescricao;
        int iDias = 0;
        bool bRevisado = false;
        double dUnitario = 0, dTotal = 0;
    };

    TLembreteRevisao(TDMPrincipal& principal, int iCodOs);

    QList<TLinha> Produtos();
    QList<TLinha> Servicos();
    // The order has lines and none carries a reminder yet: the registers' days are offered.
    bool OfereceCadastro();

    // One line saved: negative days become 0; "Revisado" stored as "S" or "N".
    void Grava(bool bServico, int iChave, int iDias, bool bRevisado);
    // Every line linked to a product or service takes that register's days; a line without a
    // revised flag gets "N". One transaction.
    void CarregaValores();

private:
    TDMPrincipal& m_p;
    int m_iCodOs;
};
