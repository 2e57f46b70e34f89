#pragma once
// "Nova Observação": one standard remark (TAB_CAD_OBS_OS) typed new or changed, for the remarks
// register. A new remark left untouched closes without storing anything; a changed or edited one
// is stored by "Salvar" as one line (ObsPadrao::Normaliza), a blank text refused. A new remark
// stored is handed back in icodObsOS and sObs, as the register's choice would be; "Cancelar" of a
// changed or edited remark takes the hand-back away (icodObsOS -1).
#include <QString>

class TDMPrincipal;

class TNovaObsOS {
public:
    explicit TNovaObsOS(TDMPrincipal& principal);

    int iCodObs = -1;   // the remark to edit; 0 or less: a new one
    int icodObsOS = -1; // hand-back: the remark just made (the caller's value otherwise)
    QString sObs;

    // The text to show: the stored remark's, empty for a new one.
    QString Abre();
    // Whether there is something to store or to drop: an edited remark always, a new one once typed in.
    bool Pendente(bool bModificado) const { return m_bEditando || bModificado; }
    // "Salvar": true when the window closes with OK (stored, or nothing to store); false after
    // the refusal shown, the text kept as typed.
    bool Salva(const QString& sTexto, bool bModificado);
    // "Cancelar": true when the window closes (nothing stored); an untouched new remark stays.
    bool Cancela(bool bModificado);

private:
    TDMPrincipal& m_p;
    bool m_bEditando = false;
};
