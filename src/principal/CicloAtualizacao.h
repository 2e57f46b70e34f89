#pragma once
// The main window's side of keeping the program current: the version check and the daily
// version report at the start (the server only), the offer and download of a newer release, the
// status bar's update label, and the install through the outside update script, from the label
// or at the close. The maker is asked on workers only, each call bounded by its time-outs, so
// the start never waits for it; what they found is applied here, on the window's thread.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QThread;
class QWidget;
class TDMPrincipal;
class TFrmStatusBar;

class TCicloAtualizacao : public QObject {
    Q_OBJECT
public:
    TCicloAtualizacao(TDMPrincipal& principal, TFrmStatusBar* barra, QObject* parent = nullptr);
    ~TCicloAtualizacao() override; // waits for the workers (each ends within its time-outs)

    // The version check (TrdVerificaVersao) on a worker; bPedida: the user asked from the version
    // panel, so the end also says when there is nothing newer. On a station: nothing (the panel's
    // request is told "Função disponível apenas no servidor."). True when the check was started.
    bool ChamaAtualizacao(bool bPedida = false);
    // The version report (TrdMandaVersao) on a worker, when one is due for today and this version:
    // true when it was started.
    bool MandaVersaoOnline(int iCodCliAdm);
    // The download of the release found (TrdBaixaVersao) on a worker.
    void BaixaVersao();
    // The install from the update label: a restore point, the hand-over to the update script;
    // true when handed over (the caller ends the program).
    bool ConcluiAtualizacao(QWidget* janela);
    // The close's offer: with a checked download pending, "Uma atualização foi baixada mas ainda
    // não foi instalada. Deseja atualizar agora?"; true when it was handed over (the program ends
    // without the close's question).
    bool OfereceNoFechamento(QWidget* janela);

    QString sVersaoAtual; // the running version ("2017.05.22-A")
    QString sExecutavel;  // the running program's file
    bool bNovaVersao = false;       // the check found a release to offer
    bool bBaixandoAtualizacao = false;
    bool bAtualizacaoPronta = false; // a checked ".NEW" waits for the install (bCompleto)
    bool bVersaoEnviada = false;
    // The restore point made before the hand-over: the backup of kind "ATUALIZACAO" to the next
    // restore-point name, unless a test takes it over.
    std::function<void(QWidget* janela)> PontoDeRestauracao;

    bool eventFilter(QObject* alvo, QEvent* e) override;

signals:
    void VerificacaoTerminada();
    void DownloadTerminado();
    void RelatorioTerminado();
    // The update was handed to the script from the label: the program is to end.
    void AtualizacaoEntregue();

private:
    struct Dados;
    void FimVerificaVersao(bool bPedida);
    void inicia(QThread* t);
    bool instala(QWidget* janela);
    TDMPrincipal& m_p;
    TFrmStatusBar* m_barra;
    std::unique_ptr<Dados> m;
};
