#pragma once
// The forced close of a register on the older cash tables ("Fechamento de caixa", window
// TFrmFechamento): the counted cash, card and cheque are checked against what the register's
// latest opening row of TAB_ABR_FEC_CXA and its TAB_MOV_CXA movements since that opening say it
// holds, each check recorded as an "FCXA" movement; a difference needs a supervisor (screen 5).
// The close itself (its check movement, the opening row completed and the register "F") is one
// unit of work that holds only while the register is still open, so a close run twice, or by two
// stations, closes once.
#include "core/Dinheiro.h"

#include <QString>
#include <QVariant>

class TDMPrincipal;

struct TValoresFechamento {
    TCentavos iDin, iCar, iChq;
};

class TFechamento {
public:
    TFechamento(TDMPrincipal& principal, int iCodCxa);

    // "  FECHAMENTO DO CAIXA: " and the register's description.
    QString Titulo();
    // What the register should hold now.
    TValoresFechamento Esperado();

    enum class TFim {
        Fechado,  // closed: "Caixa fechado com sucesso." was said
        Reconfere, // a difference and the user chose to count again
        Parado,   // refused, cancelled or an unreadable amount: nothing closed
    };
    // F2 with the typed counts (empty: 0). The differences found are left in dif.
    TFim Fecha(const QString& sDin, const QString& sCar, const QString& sChq, TValoresFechamento& dif);

    static constexpr int kTelaFechar = 4;
    static constexpr int kTelaFecharComDiferenca = 5;

private:
    struct TAbertura {
        int iCodCtr = -1; // -1: the register has no opening row
        QVariant dAbertura;
        TCentavos iDin, iCar, iChq;
    };
    TAbertura abertura();
    bool leContado(const QString& sTexto, const QString& sNome, TCentavos iEsperado, TCentavos& iContado);
    QString nomeAutorizado();
    int gravaConferencia(const QString& sOrigem);
    bool fechaCaixa(const TValoresFechamento& esperado, const TValoresFechamento& dif, const QString& sOrigem);
    TDMPrincipal& m_p;
    int m_cxa;
};
