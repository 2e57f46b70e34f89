#pragma once
// The maintenance items of the utilities window "UTILITÁRIOS": each item's support password and
// question, the repair job it runs through the data-repair window, and its line in the maintenance
// log TAB_LOG_MANUT, written only when the job ran to its end. "Executar Todas" closes the window
// and leaves the launcher the deletion of the entry items without an entry and three runs of the
// engine, told by one message.
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class TDMPrincipal;

class TUtilitarios {
public:
    // Runs one job flag through the data-repair window: the rows it changed (-1 when the job does
    // not count them) when it ran to its end, nothing when it did not.
    using RodaManut = std::function<std::optional<int>(const QString& sFlag)>;
    TUtilitarios(TDMPrincipal& principal, RodaManut roda);

    struct TItem {
        const char* sTitulo;    // the menu item: "Recalcular Estoque"
        bool bSenha;            // the support password first
        const char* sFlag;      // the engine's job; "" for an item of its own
        const char* sLog;       // CM_MANUT of the log line
        const char* sPergunta;  // asked first (Yes runs), "" for none
    };
    // The items of "Manutenções", in menu order.
    static const QList<TItem>& Itens();

    enum class TDesfecho { NaoExecutado, Executado, Falhou, ExecutarTodas };
    TDesfecho Executa(const QString& sTitulo);

    // The window's hidden shortcuts "Alt+T" (the cash change of migrated invoices) and "Alt+C"
    // (the portfolio invoices, after its question): an audit line, then the job; no maintenance
    // log line. NaoExecutado for another key or a No.
    TDesfecho ExecutaAtalho(const QString& sTecla);

    // The notice at the end of a job run from the menu: its name and the rows it corrected.
    static QString AvisoConcluida(const QString& sTitulo, int iAlteradas);
    // The maintenance log line: the server's date and time, the text, the user and the version.
    void RegistraManut(const QString& sTexto);
    // What the launcher runs after "Executar Todas": true when every step ran (one message then).
    bool ExecutaTodas();
    // The purchase-entry items whose entry no longer exists ("Itens da Entrada de Produtos").
    int ApagaItensSemEntrada();

    // ---- the workstation items ----
    // The marker files beside the executable whose presence switches a behaviour elsewhere.
    struct TMarcador {
        const char* sTitulo;   // the menu item
        const char* sArquivo;  // the file beside the executable
        const char* sConteudo; // what it holds
        enum TSenha { SemSenha, SenhaSeFaltar, SenhaAntes } senha;
        const char* sLog;      // CM_MANUT of its log line
    };
    static const QList<TMarcador>& Marcadores();
    // One marker item by its caption: NaoExecutado for another caption or a refused password.
    TDesfecho Marcador(const QString& sTitulo);
    // "Alterar Código ZAVOR": the support password, then the code typed (PedeCodigo: false when
    // the box was cancelled); digits only, kept trimmed in CodCli.txt beside the executable.
    std::function<bool(QString& sCodigo)> PedeCodigo;
    TDesfecho AlteraCodigo();
    // "Atualização manual": the question, the steps told, the maker's updater in the browser
    // (AbreEndereco; false when it could not open).
    std::function<bool(const QUrl&)> AbreEndereco;
    TDesfecho AtualizacaoManual();
    // The updater's address: the setting Online/AtualizadorManual, else the maker's site page.
    static QUrl EnderecoAtualizador();

private:
    TDMPrincipal& m_p;
    RodaManut m_roda;
};
