#pragma once
// "Transmitir" of the NFC-e window without the window: the checks before a send, the offline
// contingency's questions and log, the number taken in the unit that writes it, the batch row,
// the hand-over to the emission module (EnviaNFCE; ReEnviaNFCE for a document kept offline),
// the outcome read back into the batch status ("AT", "AO"; a consult by key for any other), the
// authorised ending (the sources' number, "Deseja Imprimir o DANFE agora?", the e-mail offered),
// and "Enviar por e-mail". Every question and notice goes through the preparation's Mensagens().
#include <QString>
#include <QStringList>

#include <functional>

class TFrmNovoModuloNFE;
class TPrepNFe;

class TTransmissaoNFCe {
public:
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
    QStringList Notas;

private:
    TPrepNFe& m_prep;
    TFrmNovoModuloNFE& m_modulo;
};
