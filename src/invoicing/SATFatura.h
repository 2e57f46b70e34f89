#pragma once
// "SAT" of invoice receiving without the window (TFrmPgtFatura::btnSATClick): the CF-e of the
// invoice's goods and services is made (fiscal/sat GeraSAT) and shown in the CF-e window
// ("TFrmPrepDocSAT", by class name, given iCodSAT); receiving only decides whether one is needed
// and which of the invoice's documents go into it.
//
// In order: the SAT settings (none: "Necessário configurar o SAT CF-e antes de utilizar essa
// função." and the settings window); the invoice's CF-e opened again, or, when it was cancelled,
// detached on the user's Yes so the next click makes a new one; from 2026 on (the fiscal clock)
// no new CF-e, the CF-e's end told with the NFC-e as the road; otherwise the questions (products,
// services) and the list of the orders and sales with lines of the kinds chosen.
class QWidget;
class TDMPrincipal;

class TSATFatura {
public:
    explicit TSATFatura(TDMPrincipal& principal, QWidget* pai = nullptr) : m_p(principal), m_pai(pai) {}

    // The whole click for invoice iCodFatura: the CF-e's key shown (0 when none was).
    int Prepara(int iCodFatura);
    // Whether the window is shown (tests take the key alone).
    bool bMostraJanela = true;

private:
    void abre(int iCodSAT);
    TDMPrincipal& m_p;
    QWidget* m_pai;
};
