#pragma once
// The carriers register (TAB_CAD_TRANSP): one carrier at a time through the register frame. The
// legal name is required, kept in capitals and unique whatever case it was typed in (the database
// holds the rule too, with a unique index on the name's key column); the postal code is kept as
// digits, the CNPJ as its digits and capitals (an alphanumeric CNPJ's letters stay), the phones
// in the system's shape. It also has the postal-code lookup and
// the municipality the picker chose. The window TFrmCadTransp only shows what this class holds.
#include "ui/RegistroCadastro.h"

#include <QString>
#include <QStringList>

class TDMPrincipal;

class TCadTransp : public TRegistroCadastro {
public:
    explicit TCadTransp(TDMPrincipal& principal);

    // The 27 states a carrier may be in.
    static const QStringList& UFsTransp();

    // The postal-code lookup; true when the address was filled. sCampoFoco names the column that
    // takes the focus afterwards (the postal code on a failure, the number on success, empty when
    // the user gave up). A failed lookup changes nothing in the row.
    bool PesquisaCEPTransp();
    // The municipality picture: false, after its notice, while no carrier is stored.
    bool PodeEscolherMunicipio();
    // The municipality the picker chose.
    void AplicaMunicipioTransp(const TMunicipio& municipio);
    // The search picture: false, after its notice, with no carrier stored or a typed change
    // pending; an untouched new row is dropped.
    bool PodePesquisar();
    // Whether the window may close: an untouched new row is dropped unasked; a typed change is
    // asked about (Yes saves, and a refused save keeps the window open; No discards).
    bool FechaTransp();

private:
    QString antesDeSalvar();
};
