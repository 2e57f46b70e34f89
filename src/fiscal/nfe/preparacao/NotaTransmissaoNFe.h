#pragma once
// The progress note a window shows while its document is transmitted: the text of the step, held
// for a while when asked, with "Cancelar" when the step may be cut short (a press while the note
// is being shown counts too, not only one during the wait). The NF-e and NFC-e windows both hand
// it to their transmission.
#include <QString>

#include <memory>

class QEventLoop;
class QWidget;
class TDMPrincipal;
class TFrmMsgNFE;

class TNotaTransmissaoNFe {
public:
    TNotaTransmissaoNFe(TDMPrincipal& principal, QWidget* janela);
    ~TNotaTransmissaoNFe();
    TNotaTransmissaoNFe(const TNotaTransmissaoNFe&) = delete;
    TNotaTransmissaoNFe& operator=(const TNotaTransmissaoNFe&) = delete;

    // Held iMs milliseconds when above 0; false when the user cancelled.
    bool Mostra(const QString& sTexto, int iMs, bool bCancelavel);
    void Fecha();

private:
    TDMPrincipal& m_principal;
    QWidget* m_janela;
    std::unique_ptr<TFrmMsgNFE> m_nota;
    bool m_bCancelada = false;      // "Cancelar" pressed on the current note
    QEventLoop* m_espera = nullptr; // the note's wait, while it runs
};
