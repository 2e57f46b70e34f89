#pragma once
// "Transmitir" of the NFC-e window without the window: the checks before a send, the offline
// contingency's questions and log, the batch row, the number taken in the unit that makes the
// document ready (the emission module's PreparaNFCE: a document the program's own check refuses
// keeps no number, so no gap is left), the hand-over to the emission module
// (EnviaPreparadaNFCE; EnviaNFCE for a send whose answer never came; ReEnviaNFCE for a document
// kept offline), the offline contingency offered after a send whose request provably never left,
// the outcome read back into the batch status ("AT", "AO"; a consult by key for any other), the
// authorised ending (the sources' number, "Deseja Imprimir o DANFE agora?", the e-mail offered),
// and "Enviar por e-mail". Every question and notice goes through the preparation's Mensagens().
//
// The checks before a send (the pre-validation, the totals) are one path for every emission type:
// the same question, and what the user goes on from online is no reason to refuse the offline
// contingency, chosen ahead or offered after a send that never left.
//
// The module is the window's NFC-e one (bNFCE set, its settings loaded). Nothing is sent twice:
// a send that ended without an authorisation (denied, refused as a duplicate, or its answer
// lost) is settled by consulting the key the module was sending, and a document already sent
// is consulted by its key, never sent again. The typed emission date-time (the left Ctrl key)
// needs the user's right and is logged.
#include "fiscal/nfe/preparacao/PassosTransmissaoNFe.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class TFrmNovoModuloNFE;
class TPrepNFe;
struct TResultadoEnvioNFe;

class TTransmissaoNFCe {
public:
    // The right to type the NFC-e's emission date and time: the one to change a document's date.
    static constexpr int kTelaDataHoraNFCe = 227;

    TTransmissaoNFCe(TPrepNFe& prep, TFrmNovoModuloNFE& modulo) : m_prep(prep), m_modulo(modulo) {}

    // bSalvarPendente: the window still has unsaved changes; bCtrl: the left Ctrl key was held
    // as the user pressed (the emission date-time typed, only with the right to do so, logged).
    void Transmitir(bool bSalvarPendente = false, bool bCtrl = false);
    // "Enviar por e-mail"; bDestinatarioEditando: the customer's data is being edited.
    void EnviaPorEmail(bool bSalvarPendente = false, bool bDestinatarioEditando = false);
    // The receipt of the document with the configured printer kind (CM_IMP_NFCE); a printer that
    // is off is told in Portuguese and the document stays as it is, to be printed again.
    void NovoImprimeDanfe();

    // As TTransmissaoNFe's: the progress notes, the reload, the checks.
    std::function<bool(const QString& sTexto, int iMs, bool bCancelavel)> Nota;
    std::function<void()> FechaNota;
    std::function<void()> Recarrega;
    std::function<bool()> PreValida;
    std::function<bool()> ComparaTotais;
    int iMaxConsultasLote = 10;
    int iEsperaLote = 3000;
    // The address box of an e-mail to a consumer the document does not identify (caption
    // "Informe o e-mail", prompt "INFORMAR", empty at first): true with the address typed, false
    // when cancelled. By default an input dialog over the preparation's window.
    std::function<bool(QString& sEmail)> PedeEmail;
    QStringList Notas;
    // Whether the last Transmitir ended authorised with the preparation (and, through Recarrega,
    // the window) read again after its last change: nothing is left to read again.
    bool Atualizada() const { return m_bAtualizada; }

private:
    using TLote = PassosTransmissaoNFe::TLote;
    int codDanfe() const;
    bool nota(const QString& sTexto, int iMs = 0);
    void fechaNota();
    void recarrega();
    void preparaModulo();
    // A send of the module and its answer, the one thing read of it: an exception it raises is
    // told and is a failure that reports nothing. The module's own sends start their answers
    // afresh, so what PreparaNFCE left stands.
    TResultadoEnvioNFe chamaModulo(const std::function<TResultadoEnvioNFe()>& chamada);
    // The document's access key: the header's, else the one the send just made went with
    // (sDoEnvio), else the one in the XML an earlier send stored; empty when it never had one.
    QString chave(const QString& sDoEnvio = {});
    // The situation consult by key and its verdict recorded ("CN", "DN", "AT" with the ending);
    // the outcome word (empty when there was no key).
    QString consultaPorChave(const QString& sDoEnvio = {});
    // Step 9: the confirmation, the batch row, the number with the document made ready (the
    // typed date-time and an offline emission logged with it) and the send.
    void envia(bool bCtrl, bool bOffline);
    // After a send whose request provably never left (no connection): the same document, still
    // prepared and with its number, issued offline on the user's word (type 9, signed, "AO").
    // The send's answer; not bOk when declined, taken by another station meanwhile, or refused
    // while made ready (then back to a normal emission).
    TResultadoEnvioNFe emiteOfflineSemConexao(const QDateTime& dhInformada);
    // The number (when it has none) and the module's PreparaNFCE in one unit of work; a refusal
    // is told as the program's own, and the number goes back. False when not made ready.
    bool preparaNumerada(const QDateTime& dhInformada);
    // The document kept offline ("AO"): sent online on the user's word.
    bool reenviaOffline();
    // Steps after an authorisation was recorded; false (told) when the link to the database was lost in them.
    bool depoisDaAutorizacao(const std::function<void()>& passos);
    void fimAutorizado(bool bPorChave);
    bool perguntaEmail();

    TPrepNFe& m_prep;
    TFrmNovoModuloNFE& m_modulo;
    bool m_bAtualizada = false;
};
