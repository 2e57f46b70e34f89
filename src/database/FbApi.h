#pragma once
// The few Firebird calls that QtSql does not offer: creating a database file and asking a
// server about itself through the services interface.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace fb {

struct Credenciais {
    QString usuario = QStringLiteral("SYSDBA");
    QString senha;
};

// The page size of every database the program makes. On the shop-sized benchmark databases
// 8 KiB pages made no search nor conclusion faster than 4 KiB ones with the same cache in bytes,
// and the searches that read many rows by key (candidates through a suffix table) a quarter
// slower: what the files of hundreds of MB lacked was the cache, not larger pages.
constexpr int kTamanhoPagina = 4096;
// The cache of the main database, in bytes: its header's page buffers are this over its page
// size, so a file made with smaller pages by an older version gets the same memory. The engine
// reads through the system's file cache only while its own cache stays below 65,536 pages
// (FileSystemCacheThreshold); the figure stays well under it for every page size.
constexpr int kBytesCachePrincipal = 128 * 1024 * 1024;
int PaginasCachePrincipal(int tamanhoPagina);

// What a new database's header holds from its making: forced writes (the engine's default) or
// not, and its page buffers (0: the engine's default).
struct TCriacao {
    bool bEscritasForcadas = true;
    int paginasCache = 0;
};
// Makes a database (dialect 3) on a path (embedded) or "host[/port]:path" (server). Throws
// std::runtime_error with the engine's message when it fails.
void CriaBanco(const QString& nome, const Credenciais& cred, int pageSize = kTamanhoPagina,
               const QString& charset = QStringLiteral("WIN1252"), const TCriacao& criacao = {});

// DROP DATABASE: the file goes. The engine refuses while another attachment holds it; throws
// std::runtime_error with the engine's message then, and the file stays.
void ApagaBanco(const QString& nome, const Credenciais& cred);

// What the header of a database says about its pages and writes.
struct TPropriedadesBanco {
    int tamanhoPagina = 0;
    // The header's page buffers as the engine read them when it opened the file (a change made
    // since shows from its next opening); 0 is the engine's default (DefaultDbCachePages).
    int paginasCache = 0;
    bool escritasForcadas = true;
};
// Read through an attachment of its own to `nome` (a path or "host[/port]:path"); throws
// std::runtime_error with the engine's message when the database does not open.
TPropriedadesBanco Propriedades(const QString& nome, const Credenciais& cred);
// Forced (synchronous) writes on or off, and the header's page buffers, written in the header
// through an attachment of their own; the database's other attachments may stay open. The
// cache takes effect when the engine next opens the file. Throw as Propriedades. The writes
// also set the page buffers when `paginasCache` is over 0, in the same attachment.
void DefineEscritasForcadas(const QString& nome, const Credenciais& cred, bool bLigadas, int paginasCache = 0);
void DefinePaginasCache(const QString& nome, const Credenciais& cred, int paginas);

// "%s %s %d" of the server version text, the implementation text and the service version,
// through the services manager of `servidor` ("LOCALHOST", "LOCALHOST/3051", "127.0.0.1/3051").
// An empty server name means the embedded engine. Throws std::runtime_error on failure.
QString InfoServidor(const QString& servidor, const Credenciais& cred);

// The attachments of a database other than the one that asks and the engine's own (its
// MON$ATTACHMENTS rows), as the administrator sees them: the stations at work on it. Throws
// std::runtime_error with the engine's message when the database does not open.
int OutrasConexoes(const QString& nome, const Credenciais& cred);

// The engine's message for the last failing status vector, one line per part.
QString MensagemErro(const long* status);

// Shuts the client library and the embedded engine down while the program still runs, once its
// connections are closed. Left to the library's own exit handler, the engine's shutdown can run
// after parts it needs were unloaded and crash the ending program.
void EncerraMotor();

} // namespace fb

namespace fb {
// Restore service: `backup` (a .fbk) into the database file `banco`, page size and buffers as
// given, replacing nothing that exists. Each verbose line goes to `linha`. Throws on failure,
// also when the engine reports an error line (a backup cut short) instead of an error status.
void Restaura(const QString& servidor, const QString& backup, const QString& banco, const Credenciais& cred,
              int pageSize, int buffers, const std::function<void(const QString&)>& linha = {});
}

namespace fb {
// Validation service, online (the engine checks every table and index while the database stays in
// use, as "gfix -v -full" does offline): the lines that report a fault (errors found, a corrupt
// page or record), each also handed to `linha` with the others. Empty when the database is sound.
// Throws std::runtime_error with the engine's message when the service cannot run.
QStringList Valida(const QString& servidor, const QString& banco, const Credenciais& cred,
                   const std::function<void(const QString&)>& linha = {});
}

namespace fb {
// Backup service: the database `banco` (its path as the engine that serves it knows it) into the
// local file `arquivo`. The backup is streamed from the service to this program, so in server
// mode the file is still written here, beside the executable, while the server's own backup
// service reads the database. The file is written under a temporary name and renamed over an
// older one only once the service has ended without error; on failure the older file stays and
// std::runtime_error carries the engine's message. An empty `servidor` is the embedded engine,
// whose service runs in this program and writes the file itself (under the temporary name).
// `pedaco`, when given, is told the bytes written so far as the service goes on. `completo`, when
// given, is called once the service has ended without error, while the backup is still whole
// under its temporary name ArquivoParcial(arquivo): a reader that follows that file as it grows
// reads its end then and lets the file go before it takes its name. Limbo transactions are left
// aside and the backup is not transportable (restored by an engine on the same kind of machine);
// garbage is collected, as by gbak's default.
void Backup(const QString& servidor, const QString& banco, const QString& arquivo, const Credenciais& cred,
            const std::function<void(qint64 bytes)>& pedaco = {}, const std::function<void()>& completo = {});
// The temporary name Backup writes `arquivo` under: written front to back and never rewritten, so
// it may be read while it grows.
QString ArquivoParcial(const QString& arquivo);
}

namespace fb {
// A transaction on a connection of its own, apart from QtSql's connections: read committed,
// waiting at most `esperaSegundos` for a row another transaction holds. The rows its statements
// change stay held by it until Confirma, or until the object goes (rolled back, detached).
// `banco` is a path (embedded) or "host[/port]:path". Throws std::runtime_error with the engine's
// message when the database does not open.
class TTransacaoPropria {
public:
    TTransacaoPropria(const QString& banco, const Credenciais& cred, int esperaSegundos);
    ~TTransacaoPropria();
    TTransacaoPropria(const TTransacaoPropria&) = delete;
    TTransacaoPropria& operator=(const TTransacaoPropria&) = delete;

    // Runs one statement, beginning a transaction when none is open. False when it met a row that
    // another transaction still held when the wait ended, or changed or stored while it waited:
    // the transaction is then rolled back, so nothing of it stays, and the next statement begins
    // a new one. Throws std::runtime_error on any other failure.
    bool Executa(const QString& sql);
    // Commits, which frees the rows; the next statement begins a new transaction.
    void Confirma();

private:
    void comeca();
    struct Dados;
    std::unique_ptr<Dados> m;
};
} // namespace fb
