#pragma once
// The air-conditioning measurements of one service order or budget (TAB_CAD_AR): one row per
// document, made only once something is typed, and never kept with all ten measurements blank.
// The window "DADOS PARA AR CONDICIONADO" edits it through the register frame; the order's
// prints read it.
#include "ui/Cadastro.h"

#include <QString>
#include <QStringList>

class TDMPrincipal;

class TArcond {
public:
    explicit TArcond(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }

    // The ten measurement columns, in the window's order: seven texts, then the gas quantity,
    // the cylinder and the manifold numbers (integers).
    static const QStringList& Medidas();
    // The caption of each measurement in the window, and the unit shown after it ("" for none).
    static QString Rotulo(const QString& sCampo);
    static QString Unidade(const QString& sCampo);
    // Whether the measurement is a whole number (the gas quantity, the cylinder and manifold).
    static bool Inteira(const QString& sCampo);

    // The document's row, for editing; a document without one starts a new row, which is stored
    // only once a value is typed.
    void Abre(int iCodOs);
    int CodOs() const { return m_iCodOs; }

    // Closing the window: a typed change asks "Deseja salvar alterações?" (Yes saves, No drops
    // it); then a stored row left with every measurement blank is deleted. False while a refused
    // save keeps the window open.
    bool Fecha();

private:
    TDMPrincipal& m_p;
    TCadastro m_cad;
    int m_iCodOs = 0;
};
