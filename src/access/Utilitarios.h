#pragma once
// The maintenance items of the utilities window "UTILITÁRIOS": each item's support password and
// question, the repair job it runs through the data-repair window, and its line in the maintenance
// log TAB_LOG_MANUT, written only when the job ran to its end. "Executar Todas" closes the window
// and leaves the launcher the deletion of the entry items without an entry and three runs of the
// engine, told by one message.
#include <QList>
#include <QString>

#include <functional>

class TDMPrincipal;

class TUtilitarios {
public:
    // Runs one job flag through the data-repair window; true when it ran to its end.
    using RodaManut = std::function<bool(const QString& sFlag)>;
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

    // The maintenance log line: the server's date and time, the text, the user and the version.
    void RegistraManut(const QString& sTexto);
    // What the launcher runs after "Executar Todas": true when every step ran (one message then).
    bool ExecutaTodas();
    // The purchase-entry items whose entry no longer exists ("Itens da Entrada de Produtos").
    int ApagaItensSemEntrada();

private:
    TDMPrincipal& m_p;
    RodaManut m_roda;
};
