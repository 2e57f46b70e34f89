#pragma once
// "Transmitir" of the NF-e window without the window: the checks before a send, the number, the
// batch row, the contingency data, the hand-over to the emission module, the outcome read back
// into the document's status, the authorised ending (the source documents' number, the DANFE, the
// e-mail offered), "Enviar por e-mail" and "Converter p/ Produção". Every question and notice goes
// through the preparation's Mensagens(); the window and the unattended stations both drive it.
//
// What it writes, each step its own unit of work: the number with the header (a number taken is
// kept by the document through every later press), the batch row made when the user confirms the
// send (its batch number from a generator, one row per document), the status the module's answer
// gives. The batch consult waits while the authority is still processing, a bounded number of
// rounds and only as long as the user does not cancel; then the document stays "EV" for the
// control list. A send whose answer never came leaves it "EV" without a receipt, its outcome
// unknown: the next press settles it by its key before anything else, never building it anew.
#include "fiscal/nfe/preparacao/PassosTransmissaoNFe.h"

#include <QString>
#include <QStringList>

#include <functional>

class TFrmNovoModuloNFE;
class TPrepNFe;
struct TResultadoEnvioNFe;

class TTransmissaoNFe {
public:
    TTransmissaoNFe(TPrepNFe& prep, TFrmNovoModuloNFE& modulo) : m_prep(prep), m_modulo(modulo) {}

    // The command on the document the preparation holds; bSalvarPendente: the window still has
    // unsaved changes ("Salvar" enabled).
    void Transmitir(bool bSalvarPendente = false);
    void ConverteProducao();
    // "Enviar por e-mail": bDestinatarioEditando: the recipient's register is being edited.
    void EnviaPorEmail(bool bSalvarPendente = false, bool bDestinatarioEditando = false);
    // The DANFE of the document (the module's ImprimirNFE, to the printer).
    void NovoImprimeDanfe();
    // "Re-transmitir DPEC" (TransmissaoNFeDPEC.cpp): a document authorised in DPEC contingency
    // ("AD") sent again in normal mode, its outcome read as a send's (the batch consulted too,
    // since this one went to the authority), the source documents keeping their number.
    void ReenviaDPEC();

    // A progress note the command shows (the window's TFrmMsgNFE): held iMs milliseconds when
    // above 0 (else shown until the next note or the end of the step), with "Cancelar" when
    // bCancelavel; false when the user cancelled. Without one (an unattended run) nothing shows
    // and nothing waits.
    std::function<bool(const QString& sTexto, int iMs, bool bCancelavel)> Nota;
    // The end of the step the last note belonged to.
    std::function<void()> FechaNota;
    // The window shows the rows again (its CarregaQrys); the preparation is read again first.
    std::function<void()> Recarrega;
    // The pre-validation and the totals comparison; true when nothing was found. By default
    // TValidacaoNFe::ValidaNFE with this module and TTotaisNFe::ComparaTotaisNFE without rows.
    std::function<bool()> PreValida;
    std::function<bool()> ComparaTotais;

    // The batch consults made while the authority answers "WAIT", and the wait before each.
    int iMaxConsultasLote = 10;
    int iEsperaLote = 3000;

    QStringList Notas; // every note shown, in order

private:
    using TLote = PassosTransmissaoNFe::TLote;
    TLote leLote();
    bool numera();
    bool criaLote();
    bool contingenciaOk();
    void defineStatus(TTransicaoLoteNFe transicao);
    // The outcome word of a consult; bPorChave: the situation consult by key.
    void trataDesfecho(const QString& sPalavra, bool bPorChave);
    // "Transmitir" on a document sent whose verdict is not recorded: its key consulted at once.
    void consultaEnviada();
    QString chaveDoDocumento();
    void fimAutorizado(bool bEmail);
    // The module made ready for a send: the Simples Nacional credit, no other mode, no answer yet.
    void preparaModulo();
    // Step 11: the module's send of the batch row's document, then its outcome.
    void envia(const TLote& lote);
    // After the module's send (envio: what it gave): the outcome into the document's status.
    // bConsultaEmDPEC: a DPEC document's batch is consulted too (a re-send in normal mode).
    void desfechoDoEnvio(const TResultadoEnvioNFe& envio, bool bConsultaEmDPEC);
    bool nota(const QString& sTexto, int iMs = 0, bool bCancelavel = false);
    void fechaNota();
    void recarrega();
    int codDanfe() const;

    TPrepNFe& m_prep;
    TFrmNovoModuloNFE& m_modulo;
    bool m_bNumeroParaOrigens = true; // the authorised ending numbers the sources
};
