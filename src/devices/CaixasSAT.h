#pragma once
// What the SAT's exchanges show: the wait box (TFrmMsgSAT, not modal, its text set as the
// exchange goes) and the return box (TFrmMsgRetornoSAT, modal: a title and one row per line).
// The program shows them on the screen, an unattended run writes them to the error output, and
// a test records them (TCaixasSATRoteiro) after putting its own in place with TLigaCaixasSAT.
#include <QList>
#include <QString>
#include <QStringList>

class TDMPrincipal;

class ICaixasSAT {
public:
    virtual ~ICaixasSAT() = default;
    virtual void Espera(TDMPrincipal& principal, const QString& sTexto) = 0;
    virtual void FimEspera() = 0;
    virtual void Retorno(TDMPrincipal& principal, const QString& sTitulo, const QStringList& linhas) = 0;
};

namespace CaixasSAT {
// The boxes in force: those put in place, else the screen's (the error output's without a screen).
ICaixasSAT& Ativas();
} // namespace CaixasSAT

// For as long as it lives, the boxes given are the ones in force.
class TLigaCaixasSAT {
public:
    explicit TLigaCaixasSAT(ICaixasSAT& caixas);
    ~TLigaCaixasSAT();
    TLigaCaixasSAT(const TLigaCaixasSAT&) = delete;
    TLigaCaixasSAT& operator=(const TLigaCaixasSAT&) = delete;

private:
    ICaixasSAT* m_antes;
};

// Keeps what was shown.
class TCaixasSATRoteiro : public ICaixasSAT {
public:
    QStringList esperas; // every text of the wait box, in order
    bool bAberta = false;
    struct TRetorno {
        QString titulo;
        QStringList linhas;
    };
    QList<TRetorno> retornos;
    void Espera(TDMPrincipal&, const QString& sTexto) override
    {
        esperas << sTexto;
        bAberta = true;
    }
    void FimEspera() override { bAberta = false; }
    void Retorno(TDMPrincipal&, const QString& sTitulo, const QStringList& linhas) override
    {
        retornos.append({sTitulo, linhas});
    }
};
