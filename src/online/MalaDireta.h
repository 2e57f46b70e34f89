#pragma once
// Bulk mailing to customers or suppliers: one message to many addresses, one e-mail per address,
// each address a row of the queue TAB_ENV_MALA_DIR under the run's code. The customer window and
// the supplier window (CM_FORNEC "S") share this class and never see each other's rows.
//
// Row states: "AGUARDANDO" when queued, "ENVIANDO" (committed, taken with a conditional update so
// that two stations never send one row) just before its send, then "OK" or "FALHA". An address
// the server refuses for good is "FALHA" and the pass goes on; anything that stops the whole
// server (no connection, a refused login, a time-out, an account not set up) stops the pass with
// the row given back to "AGUARDANDO" and every row kept, so the run can be resumed. A resumed run
// sends its "AGUARDANDO" and "FALHA" rows only, never an "OK" one; a row left "ENVIANDO" by a
// program that ended during its send goes again only when the user says so.
// Run codes come from a generator per kind (customers, suppliers).
//
// The pass is a job: Executa takes a progress sink and a wait of one minute between steps of the
// pause between batches, asks no question and opens no window.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>

class TDMPrincipal;

class TMalaDireta {
public:
    TMalaDireta(TDMPrincipal& principal, bool bFornec);
    const bool bFornec;

    // ---- the message ----
    struct TAnexo {
        QString nome;
        QString caminho;
        int iContentId = 0;
    };
    static constexpr int kBaseContentId = 123456;
    QString sAssunto;
    QString sTexto;
    QString sHtml;
    bool bEnviarTexto = true;
    bool bEnviarHtml = false;
    QList<TAnexo> anexos;
    int iIdGeral = 0; // attachments added by hand since the window opened or "Novo envio"
    // The HTML skeleton a new message starts with.
    static QString HtmlInicial(bool bFornec);
    // The attachment list's text of an item: the name and its image tag.
    static QString TextoAnexo(const TAnexo& a);
    // "&Anexar": false after the notice when the file does not exist.
    bool Anexa(const QString& sCaminho);

    // ---- recipients ----
    QStringList emails; // kept in alphabetical order
    static bool EmailValido(const QString& sEmail);
    void AdicionaEmail(const QString& sEmail);
    enum class TFiltroCli { Nenhum, Todos, AniversariantesDia, AniversariantesMes, Ativos, Inativos };
    // The customers with an address by the filter (month 1..12 for the birthdays of a month, group
    // code or -1 for all); the count listed. Nenhum keeps the list as it is.
    int FiltraClientes(TFiltroCli filtro, int iMes, int iGrupo);
    // The suppliers with an address, of one branch (-1 all).
    int FiltraFornecedores(int iRamo);

    // ---- the run ----
    int iCodGeral = 0;
    bool bNaoEnviados = false; // the list came from an unsent run: the next run keeps its code
    int iQtd = 50; // messages per batch
    int iSeg = 60; // minutes of pause between batches
    // The checks of "INICIAR ENVIO" before its question, with their notices (page to show in
    // sPagina: "DESTINATÁRIOS" or "MENSAGEM"); the batch texts blank give 50 and 60.
    bool ConfereInicio(QString& sQtd, QString& sSeg, QString& sPagina);
    // Queues the run: a new code (unless resuming), one "AGUARDANDO" row per listed address that
    // the run does not hold yet. The count queued.
    int Enfileira();
    struct TResultado {
        int iOK = 0;
        int iFalhas = 0;
        bool bInterrompido = false; // the server or the account stopped the pass
        bool bCancelado = false;    // the user stopped it
        QString sMotivo;            // what stopped it, in Portuguese
        // Stopped before the login: the account's server offers no TLS and the user has not agreed
        // to send the login in clear to it (the window asks, then resumes the run).
        bool bSemTls = false;
        QString sSmtp;
        int iPorta = 0;
    };
    // The pass over the run: its "AGUARDANDO" and "FALHA" rows (and "ENVIANDO" when bReenviaEnviando)
    // in key order. progresso(done, total, text) after each row; espera(minutes left) once per
    // minute of a pause; cancelado() asked between rows.
    TResultado Executa(const std::function<void(int, int, const QString&)>& progresso,
                       const std::function<void(int)>& esperaMinuto, const std::function<bool()>& cancelado,
                       bool bReenviaEnviando = false);
    // Rows of the run left "ENVIANDO" by a program that ended during their send.
    int Enviando();
    struct TLinha {
        int iCodigo = 0;
        QString sPara;
        QString sStatus;
    };
    QList<TLinha> LinhasDaExecucao();

    // ---- unsent rows ----
    struct TNaoEnviado {
        int iCodGeral = 0;
        QString sAssunto, sPara;
        QDate data;
        QTime hora;
    };
    // The unsent rows of this window, of that date (invalid: any) and subject ("TODAS": any).
    QList<TNaoEnviado> NaoEnviados(const QDate& data, const QString& sAssuntoFiltro);
    // "Selecionar": the run's unsent addresses and message loaded; false when none.
    bool Carrega(int iCodGeralEscolhido);
    // "Excluir e-mails não enviados": the question naming what goes, and the deletion of exactly
    // that: this window's unsent rows queued on that date. The count deleted.
    static QString PerguntaExclusao(const QDate& data);
    int ExcluiNaoEnviados(const QDate& data);

    // ---- templates (the folder "Modelos" beside the executable) ----
    static QString PastaModelos();
    QStringList Modelos();
    // A template's name must be a base name: no separators, no "..", not blank.
    static bool NomeModeloValido(const QString& sNome);
    // "Salvar modelo" with the name typed; false after its notice.
    bool SalvaModelo(const QString& sNome);
    // "Usar modelo" of a file of the list (after the caller's question).
    bool UsaModelo(const QString& sArquivo);

private:
    QString condicaoFornec() const;
    TDMPrincipal& m_p;
};
