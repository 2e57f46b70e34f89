#pragma once
// The person's fields of the walk-in budget's header, as the shop's staff type them: the person
// kind ("F" Fisica / "J" Juridica) and the CPF or CNPJ checked as the field is left (the settings'
// CM_VAL_CPF and CM_INF_CPF, read again each time), with a warning when a registered customer has
// that document already. The checks only warn: the budget keeps what was typed.
#include <QString>
#include <QStringList>

class TDMPrincipal;

class TCabecalhoAvulso {
public:
    explicit TCabecalhoAvulso(TDMPrincipal& principal);

    // The input mask of the document field for the person kind: CNPJ for any kind but "F".
    static QString Mascara(const QString& sPessoa);
    // The document as it is stored: the mask's punctuation and blanks left out.
    static QString Guardado(const QString& sTexto);

    // Leaving the document field: the information note, the character check (true: the mask is
    // to come off, nothing more is checked), the check digits by the kind, then the warning of a
    // customer registered with that document.
    bool SaiDocumento(const QString& sPessoa, const QString& sDocumento);
    // The person kind changed from sAnterior to sNova with a document typed: asks whether to clear
    // it. True when the change stands (the document is then to be cleared when bApaga).
    bool MudaPessoa(const QString& sAnterior, const QString& sNova, const QString& sDocumento, bool& bApaga);

private:
    TDMPrincipal& m_p;
};
