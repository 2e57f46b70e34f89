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
    // The daily online checks of the start: the version report (TrdMandaVersao, the server only)
    // when one is due for today and this version, the web survey (with a customer code) and the
    // maker's messages (always), each on a worker of its own. True when the report was started.
    bool MandaVersaoOnline(int iCodCliAdm);
    // The maker's messages (TrdMsgWeb) on a worker: its end replaces the message buffer and the
    // count, and with unread ones shows the list (MostraMensagens). A maker that cannot be reached
    // leaves both as they were.
    void BuscaMensagens(int iCodCliAdm);
    // The web survey this customer has not finished (ThreadEnquete), from the quality-control
    // database; its end opens the survey's window (MostraEnquete).
    void BuscaEnquete(int iCodCliAdm);
    // The download of the release found (TrdBaixaVersao) on a worker.
    void BaixaVersao();
    // The ready-made catalogue's download (TBaixaLyt) for the import: refused with a notice while
    // one runs; its end goes through TimerUpdateTimer as "LYTOK" or "LYTFAIL", always, and clears
    // the running flag (the transfer's time-outs end a server that stops answering).
    bool BaixaLytImport(const QString& sNomeLyt);
    // The download state posted in sMsgUpdate: "LYT" starts the download of sNomeLyt; "LYTOK"
    // records the pending import and offers to start it (AbreImportacao); "LYTFAIL" tells the
    // failure.
    void TimerUpdateTimer();
    QString sMsgUpdate;
    QString sNomeLyt;
    bool bBaixando = false; // a catalogue download runs
    bool bLytOk = false;
    // The import window shown without waiting, when the user starts the import.
    std::function<void()> AbreImportacao;

    // The install from the update label: a restore point, the hand-over to the update script;
    // true when handed over (the caller ends the program).
    bool ConcluiAtualizacao(QWidget* janela);
    // The close's offer: with a checked download pending, "Uma atualização foi baixada mas ainda
    // não foi instalada. Deseja atualizar agora?"; true on Yes (the program ends without the
    // close's question, handed over, or with the download kept when the stations' wait was
    // refused).
    bool OfereceNoFechamento(QWidget* janela);

    QString sVersaoAtual; // the running version ("2017.05.22-A")
    QString sExecutavel;  // the running program's file
    bool bNovaVersao = false;       // the check found a release to offer
    bool bBaixandoAtualizacao = false;
    bool bAtualizacaoPronta = false; // a checked ".NEW" waits for the install (bCompleto)
    bool bVersaoEnviada = false;
    int iQtdMsgNova = 0;          // unread messages of the last fetch
    int iCodEnquetePendente = -1; // web survey to show, -1 when none
    // What the ends show over the main window: the message list, the survey's window
    // (TFrmEnqueteOnline); a test takes them over.
    std::function<void()> MostraMensagens;
    std::function<void(int iCodEnquete, int iCodCliAdm)> MostraEnquete;
    // The restore point made before the hand-over: the backup of kind "ATUALIZACAO" to the next
    // restore-point name, unless a test takes it over.
    std::function<void(QWidget* janela)> PontoDeRestauracao;
    // On a server database, the wait until no station is attached (TFrmArquivoEmUso): true when
    // the program may be replaced now.
    std::function<bool(QWidget* janela)> EsperaEstacoes;

    bool eventFilter(QObject* alvo, QEvent* e) override;

signals:
    void VerificacaoTerminada();
    void DownloadTerminado();
    void RelatorioTerminado();
    void MensagensTerminadas();
    void LayoutTerminado(const QString& sEstado);
    void EnqueteTerminada();
    // The update was handed to the script from the label: the program is to end.
    void AtualizacaoEntregue();

private:
    struct Dados;
    void FimVerificaVersao(bool bPedida);
    void inicia(QThread* t);
    bool instala(QWidget* janela);
    bool mandaVersao(int iCodCliAdm);
    TDMPrincipal& m_p;
    TFrmStatusBar* m_barra;
    std::unique_ptr<Dados> m;
};
