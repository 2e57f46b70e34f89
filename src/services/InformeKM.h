#pragma once
// The odometer reading of a vehicle coming in ("INFORME A QUILOMETRAGEM"): the reading of the
// vehicle's previous document of the same kind, the kilometres driven since, and the checks of
// "OK". The reading is returned to the calling document, which copies it into its CM_KM_OS.
#include <QString>

#include <optional>

class TDMPrincipal;

class TInformeKM {
public:
    explicit TInformeKM(TDMPrincipal& principal);

    // Set by the caller.
    int iCodOS = 0;      // the calling document (TAB_CAD_OS), left out of the search
    int iCodCtrVec = 0;  // its vehicle (CM_CTR_VEC)
    bool bOS = false;     // a service order or a registered customer's budget: previous orders
    bool bOrcAvu = false; // a walk-in budget: previous walk-in budgets

    double dKmAtu = 0;     // the reading typed
    double dKmUltOS = 0;   // the reading of the previous document
    double dKmRodados = 0; // the difference

    // Without ( ) , . / \ | - _ ; : * = " &, the letters LimpaLetras removes and blanks: "15.000"
    // reads 15000 (and "15000.1" 150001, which is why only whole kilometres are asked for).
    static QString Limpa(const QString& sTexto);

    // The previous document's reading (0 when there is none or it is not a number), then the
    // current reading from the text.
    void Carrega(const QString& sKmAtu);
    // Every change of the text: the current reading and the kilometres driven; a text that gives
    // no number gives 0 for both.
    void Recalcula(const QString& sKmAtu);
    // The digits a reading may have: the odometers' width.
    static constexpr int kDigitos = 7;

    // "OK": whether the dialog may close. Only digits (with the separators and blanks Limpa
    // drops) and at most kDigitos of them make a reading; a letter or a longer reading is told,
    // never dropped or cut. On true Leitura holds the reading (empty for none); on false the
    // notice or question explains why it stays open.
    bool Ok(const QString& sKmAtu);
    // The reading the last "OK" accepted as a number (or as none); empty before.
    std::optional<QString> Leitura() const { return m_leitura; }

private:
    TDMPrincipal& m_p;
    std::optional<QString> m_leitura;
};
