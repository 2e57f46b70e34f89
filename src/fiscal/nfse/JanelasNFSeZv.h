#pragma once
// What the NFS-e engine's operations show while they run, seen from the logic: the progress box
// (one line: "ENVIANDO LOTE RPS", "PROCESSANDO (25)" ...), the return-message box (a title and its
// rows, modal), the one-second waits between a send and its consult, and the opening of a note's
// public page in the computer's browser. The program answers with the two boxes of
// FrmMsgNfseZv.h, a sleep that keeps the windows painted and QDesktopServices; a test answers
// with a recorder that never sleeps.
#include <QString>
#include <QStringList>

class QUrl;

struct TRetornoNFSeZv {
    QString sTitulo;
    QStringList paineis; // in display order
};

class IJanelasNFSeZv {
public:
    virtual ~IJanelasNFSeZv() = default;
    // Shows the progress box with the text (shown already: only its text changes).
    virtual void Progresso(const QString& sTexto) = 0;
    // Closes the progress box, when one is shown.
    virtual void FimProgresso() = 0;
    // The return-message box, until the user presses OK.
    virtual void Retorno(const TRetornoNFSeZv& retorno) = 0;
    // Waits so many milliseconds; the program's windows stay responsive meanwhile.
    virtual void Espera(int ms) = 0;
    // Opens an http or https address in the computer's browser; false when it could not.
    virtual bool AbreNavegador(const QUrl& endereco) = 0;
};

// Closes the progress box however the operation that opened it ends (a return or a throw).
struct TFimProgressoNFSe {
    IJanelasNFSeZv& j;
    ~TFimProgressoNFSe() { j.FimProgresso(); }
};

// The program's side: the boxes of FrmMsgNfseZv.h over the window pai.
class TJanelasNFSeZvTela : public IJanelasNFSeZv {
public:
    explicit TJanelasNFSeZvTela(class QWidget* pai = nullptr);
    ~TJanelasNFSeZvTela() override;
    TJanelasNFSeZvTela(const TJanelasNFSeZvTela&) = delete;
    TJanelasNFSeZvTela& operator=(const TJanelasNFSeZvTela&) = delete;

    void Progresso(const QString& sTexto) override;
    void FimProgresso() override;
    void Retorno(const TRetornoNFSeZv& retorno) override;
    void Espera(int ms) override;
    bool AbreNavegador(const QUrl& endereco) override;

private:
    class QWidget* m_pai = nullptr;
    class TFrmMsgNfseZv* m_progresso = nullptr;
};

// The countdown between a send (or a consult still in process) and the next consult: 26 seconds
// shown as "PROCESSANDO (25)" down to "PROCESSANDO (0)", one wait of a second after each.
void ContagemProcessandoNFSeZv(IJanelasNFSeZv& janelas);
