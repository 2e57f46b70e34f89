#pragma once
// Runs calls of the NF-e engine on a worker thread, so the windows keep drawing while a call waits
// on the tax authority (a receipt poll sleeps for seconds). A call is any function of the engine;
// the engine's status changes, its result and an exception's message reach the main thread as
// queued signals, in the order they happened.
//
// One call at a time, in the whole process: a call asked for while another runs is refused, not
// queued. A queued second "Enviar" would send the same batch twice, and the engine keeps
// process-wide state (the time-zone settings, the signer's initialisation) that two calls must
// not share. The refusal is told with MensagemOcupado.
//
//   TExecucaoNFe execucao(zvNFe);
//   QString erro;
//   const bool ok = execucao.Executar([](TZvNFe& nfe) { return nfe.Enviar(lote, false, false); }, &erro);
//
// While a call runs the engine is the worker's: the caller leaves it alone until Terminou. Its
// OnStatusChange is set aside for the call (StatusAlterado stands for it) and given back after.
// The engine's log hook (OnGerarLog) runs on the worker thread, and printing from the engine
// (Enviar with Imprimir) is best left to after the call.
#include "dfe/core/EnumeracoesNFe.h"

#include <QObject>
#include <QString>

#include <functional>

class QThread;
class TZvNFe;

class TExecucaoNFe : public QObject {
    Q_OBJECT
public:
    using TChamada = std::function<bool(TZvNFe&)>;

    explicit TExecucaoNFe(TZvNFe& zvNFe, QObject* parent = nullptr);
    // Waits for a running call to end, then stops the worker.
    ~TExecucaoNFe() override;
    TExecucaoNFe(const TExecucaoNFe&) = delete;
    TExecucaoNFe& operator=(const TExecucaoNFe&) = delete;

    TZvNFe& ZvNFe() const { return m_zvNFe; }

    // Starts the call on the worker and returns at once; Terminou tells its end. False, with
    // nothing run, while any call of any engine is running.
    bool Iniciar(TChamada chamada);
    // Starts the call and waits for it, the main thread's events running meanwhile: the call's
    // result, false with the exception's message in erro when it raised, or false with
    // MensagemOcupado when it was refused.
    bool Executar(TChamada chamada, QString* erro = nullptr);
    // This object's call is running (its Terminou not delivered yet).
    bool EmAndamento() const { return m_emAndamento; }
    // Some call of an engine is running in this process.
    static bool AlgumaEmAndamento();
    static QString MensagemOcupado();

signals:
    // The engine's status changed (OnStatusChange), on the main thread.
    void StatusAlterado(zvConversaoNFe::TStatusZvNFe status);
    // The call ended: its result, and the exception's message when it raised (resultado false).
    void Terminou(bool resultado, const QString& erro);

private:
    void executaNoTrabalhador(const TChamada& chamada);
    void entrega(bool resultado, const QString& erro);

    TZvNFe& m_zvNFe;
    QThread* m_thread;
    QObject* m_trabalhador; // lives on m_thread; the calls are posted to it
    bool m_emAndamento = false;
};
