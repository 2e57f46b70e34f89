#pragma once
// Where a job that runs with nobody at the keyboard tells how it goes: the step it is on, and the
// notices a window would have shown. The window's side shows them (a progress box, message
// boxes); an unattended run keeps or logs them. A job asks no question through it.
#include <QString>

class IProgresso {
public:
    virtual ~IProgresso() = default;
    // The step now running ("Enviando lote NF-E"); a new one replaces it.
    virtual void Etapa(const QString& sTexto) = 0;
    // The steps are over (the progress line goes away).
    virtual void FimEtapas() = 0;
    // A notice for the user (a warning, or a piece of information), with its caption.
    virtual void Aviso(const QString& sTexto, const QString& sTitulo) = 0;
    virtual void Informacao(const QString& sTexto, const QString& sTitulo) = 0;
};
