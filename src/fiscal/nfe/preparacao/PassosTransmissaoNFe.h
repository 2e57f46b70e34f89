#pragma once
// The steps "Transmitir" of the NF-e and of the NFC-e share: the document's batch row read, made
// and given a status, and the document's number taken once. Each write is its own unit of work;
// the texts speak of the NF-e or of the NFC-e by the preparation's model.
#include <QString>

#include <QStringList>

#include <exception>
#include <functional>

class TPrepNFe;
enum class TTransicaoLoteNFe;

namespace PassosTransmissaoNFe {

// The document's one batch row (TAB_LOTE_DANFE).
struct TLote {
    bool bExiste = false;
    int iCodLote = 0;
    qint64 iIdLote = 0;
    QString sStatus;
    QString sRecibo; // the receipt as digits; empty when none
};
TLote LeLote(TPrepNFe& prep);
// The row made (prepared, its batch number from a generator) when the document has none; false after
// the notice when it could not be made.
bool CriaLote(TPrepNFe& prep);
// The document's batch status moved by the transition (TLoteNFe), a unit of its own: false when
// refused (another station moved it, or the move is not allowed from its status).
bool Passa(TPrepNFe& prep, TTransicaoLoteNFe transicao);

// The number of a document that has none (model and series checked, "55" or "65" by bNFCe; the
// environment the configuration's NF-e or NFC-e one), taken and written with the header in one
// unit of work: a rollback gives the number back, and a header another station numbered
// meanwhile keeps its own. The preparation is read again. False after the notice.
// comNumero, when given, runs in that unit once the number is written: the number is kept only
// when it gives true (on false nothing is kept, Numera gives false and its caller tells why).
// Without bRele the preparation is not read again: its caller reads it once its work is done.
bool Numera(TPrepNFe& prep, bool bNFCe, const std::function<bool()>& comNumero = {}, bool bRele = true);
// Numera's checks of the model and series alone, with the same notices.
bool PodeNumerar(TPrepNFe& prep, bool bNFCe);

// A progress note: kept in notas, shown through nota when the caller has one (an unattended run
// shows nothing and waits for nothing); false when the user cancelled it.
bool MostraNota(QStringList& notas, const std::function<bool(const QString&, int, bool)>& nota, const QString& sTexto, int iMs,
                bool bCancelavel);
// After a send: the preparation read again with its line events quiet, then the window's reload.
void Recarrega(TPrepNFe& prep, const std::function<void()>& recarregaJanela);

// What an exception says, for the notice.
QString TextoErro(const std::exception& e);
// Authorised and recorded, the link to the database lost before the press could end: the one
// outcome the user hears. Pressed again, the document found authorised is printed (and, for an
// NF-e, its number written to its origins).
QString AutorizadaSemConexao(bool bNFCe);

} // namespace PassosTransmissaoNFe
