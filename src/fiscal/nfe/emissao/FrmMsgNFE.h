#pragma once
// The progress window of the fiscal operations: a small box without border icons, on top of the
// other windows, centred on the screen, with one line of text the caller sets ("Enviando NFC-E").
// It is not modal; the caller shows it and closes it when the work ends.
//
// TProgressoNFe (and ExecutaComProgressoNFe) shows it while an engine call runs on the worker
// (TExecucaoNFe), its line following the engine's status, and closes it when the call ends.
#include "dfe/core/EnumeracoesNFe.h"
#include "dfe/nfe/ExecucaoNFe.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class TDMPrincipal;

class TFrmMsgNFE : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMsgNFE(QWidget* parent = nullptr);
    TFrmMsgNFE(TDMPrincipal& principal, QWidget* parent);

    QLabel* PANEL = nullptr;          // the message
    QGroupBox* cxGroupBox2 = nullptr; // the picture's box, on the left
    QLabel* Image1 = nullptr;

    void SetMensagem(const QString& sTexto);
    QString Mensagem() const;

protected:
    void showEvent(QShowEvent* e) override;
};

// The progress line of an engine status; sDocumento is "NF-e" or "NFC-e". Empty for stIdle,
// which leaves the line as it was.
QString TextoStatusNFe(zvConversaoNFe::TStatusZvNFe status, const QString& sDocumento);

// The progress window over one engine call: made with sTexto, it follows the status the engine
// reports while Executar runs the call on the worker, shown from the call's start to its end.
class TProgressoNFe {
public:
    TProgressoNFe(TExecucaoNFe& execucao, const QString& sTexto, QWidget* pai = nullptr);
    ~TProgressoNFe();
    TProgressoNFe(const TProgressoNFe&) = delete;
    TProgressoNFe& operator=(const TProgressoNFe&) = delete;

    // The call's result; erro as TExecucaoNFe::Executar gives it. Refused while another call runs,
    // without showing the window.
    bool Executar(const TExecucaoNFe::TChamada& chamada, QString* erro = nullptr);
    TFrmMsgNFE& Janela() { return m_janela; }

private:
    TExecucaoNFe& m_execucao;
    TFrmMsgNFE m_janela;
    QMetaObject::Connection m_conexao;
};

// TProgressoNFe made, run and gone.
bool ExecutaComProgressoNFe(TExecucaoNFe& execucao, const QString& sTexto, const TExecucaoNFe::TChamada& chamada,
                            QString* erro = nullptr, QWidget* pai = nullptr);
// One engine call on its own worker under the progress window; the call's failure is raised
// (EZvNFeException) once the window is closed.
void ExecutaNFeOuFalha(TZvNFe& nfe, const QString& sTexto, const TExecucaoNFe::TChamada& chamada);
