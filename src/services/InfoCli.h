#pragma once
// A customer's phone numbers as the phones window (TFrmInfoCli) shows them.
#include <QString>

class TDMPrincipal;

class TInfoCli {
public:
    explicit TInfoCli(TDMPrincipal& principal) : m_p(principal) {}

    struct TTelefones {
        QString sTel1, sTel2, sRadio;     // CM_TEL1_CLI, CM_TEL2_CLI, CM_RAD_CLI
        QString sCel1, sOpeCel1;          // CM_TC1_CLI, CM_OPE_CEL1
        QString sCel2, sOpeCel2;          // CM_TC2_CLI, CM_OPE_CEL2
        QString sComercial, sRamal, sFax; // CM_TCM_CLI, CM_RML_CLI, CM_FAX_CLI
    };
    // The five phone columns come masked (MascaraTelefone); a missing customer gives all empty.
    TTelefones Telefones(int iCodCli);

    // A stored phone under the mask "(99)#9999-9999": the area code in brackets, an optional
    // ninth digit, four digits, a dash, four digits. Ten or eleven digits, whatever was typed
    // around them, take the mask; anything else is shown as stored, so no digit is hidden.
    static QString MascaraTelefone(const QString& sTelefone);

private:
    TDMPrincipal& m_p;
};
