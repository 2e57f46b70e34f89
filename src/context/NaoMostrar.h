#pragma once
// Notices and questions a user may silence, kept per user and message code in TAB_MOSTRAR_MSG.
// Message codes in use: 1 and 2 the questions and 3 the notice of invoice receiving, 4 and 5 the
// manual bank-slip settlement, 6 the remittance reminder of the bank-slip print options, 7 the
// postal-code lookup's notice.
#include <QString>

class TDMPrincipal;

class TNaoMostrar {
public:
    explicit TNaoMostrar(TDMPrincipal& principal) : m_p(principal) {}

    // Shows the notice or asks the question with the box not to see it again, unless the
    // signed-in user silenced it: then nothing is shown and the answer is true (a silenced
    // question always answers Yes). True for a notice, or when the user answered Yes. sForm names
    // the asking window. On Windows XP (bXP) the message is always shown, without the box.
    bool MsgGeralNaoMostrar(int iCodMsg, const QString& sForm, bool bPergunta, const QString& sExpandido,
                            const QString& sTexto, const QString& sTitulo);
    // True when the signed-in user chose not to see the message. The first time a user meets it
    // its row is made, showing it. Database errors raise.
    bool NaoMostrar(int iCodMsg, const QString& sForm);
    // The signed-in user does not want to see the message again (when its row exists).
    void MarcaNaoMostrar(int iCodMsg);

private:
    TDMPrincipal& m_p;
};

// The signed-in user sees all his silenced notices and questions again; the settings window and
// the user register call it. Shows "Mensagens reativadas"; database errors raise.
void ReativaMensagens(TDMPrincipal& principal);
