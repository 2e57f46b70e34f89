#pragma once
// The insurers register (TAB_CAD_SEG): one insurer at a time through the register frame, with
// the defaults of a new insurer, the save rules (name required and unique, the key, the phones in
// one shape, the CNPJ by the core's rule with an alphanumeric one's capitals, a wrong one refused, the CEP as digits), the participant change log TAB_0175 of the nine fields
// the tax books follow, the CNPJ check digits, the postal-code lookup and the municipality choice.
// The window TFrmCadSeg only shows what this class holds and calls it.
//
// A save and its change-log rows are one unit of work: every path that may save (Salva, the
// moves, Novo, Fecha) goes through this class, never through the frame's own Salva.
#include "ui/RegistroCadastro.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class TDMPrincipal;

class TCadSeg : public TRegistroCadastro {
public:
    explicit TCadSeg(TDMPrincipal& principal);

    // ---- quick search ------------------------------------------------------------------------
    // The insurers by name, for "BUSCA RÁPIDA": key and name.
    QList<QPair<int, QString>> Nomes() const;

    // ---- CNPJ --------------------------------------------------------------------------------
    // A CNPJ by the core's rule (punctuation of the mask allowed): twelve digits or capitals and
    // both check digits right.
    static bool ValidaCNPJ(const QString& sCNPJ);
    // Leaving the CNPJ field: a filled, wrong CNPJ gets its notice (the save refuses it). Abroad
    // the field holds the country's tax number, as typed.
    bool SaidaCNPJ();
    // Abroad (state "EX"): the CNPJ box holds the country's tax number, the CEP box the postal
    // code, and the address abroad its country, city and province.
    bool Exterior() const;

    // ---- working state --------------------------------------------------------------------------
    // The logged fields as they were when the edit began.
    QString sRazSocAnt, sCodPaisAnt, sCPFCNPJAnt, sIeAnt, sCodMunAnt, sEndAnt, sNumAnt, sCompleAnt, sBairroAnt;

private:
    QString antesDeSalvar();
    void guardaAnteriores();
    void registra0175();
};
