/*
 * Runs one background thread that empties the suffix queue in batches and publishes its progress.
 * Inicia creates the thread and trabalha is its body; both work on the single TEstado, whose mutex
 * guards the thread pointer and the progress, while two atomic flags carry the requests to stop
 * and to read the queue again. Progresso hands out a copy taken under that mutex. Nobody may wait
 * for a running worker while holding the mutex, because the worker needs it to report.
 */
#include "products/FilaSufixos.h"

#include "products/SufixosAdiados.h"

#include <QDeadlineTimer>
#include <QLocale>
#include <QSqlError>
#include <QThread>
#include <QUuid>

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>

namespace FilaSufixos {
namespace {

struct TEstado {
    std::mutex guarda;
    std::unique_ptr<QThread> thread;
    std::atomic<bool> parar{false};
    std::atomic<bool> denovo{false}; // rows queued while the worker ran
    TProgresso progresso;
};

TEstado& estado()
{
    static TEstado e;
    return e;
}

void trabalha(const QString& origem)
{
    TEstado& e = estado();
    // A fresh name for each run, so the clone cannot replace another connection in Qt's global
    // list.
    const QString nome = QStringLiteral("fila-sufixos-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString erro;
    bool ativo = true;
    // For the early ends, a failed open or an exception. The normal end clears bAtivo inside the
    // loop, under the same lock that reads denovo.
    const auto termina = [&] {
        const std::lock_guard<std::mutex> l(e.guarda);
        e.progresso.bAtivo = ativo = false;
        e.progresso.sErro = erro;
    };
    {
        // Cloned by name because a connection may only be used in the thread that made it. The
        // enclosing block destroys this handle before removeDatabase, which requires that none is
        // left.
        QSqlDatabase c = QSqlDatabase::cloneDatabase(origem, nome);
        if (!c.open()) {
            erro = c.lastError().text();
        } else {
            try {
                while (ativo) {
                    int n = 0;
                    // The stop flag is looked at between batches only. If the calls return 2000,
                    // 2000, 500 and 0, iFeitos ends at 4500 and the 0 leaves the loop.
                    while (!e.parar && (n = SufixosAdiados::ProcessaFila(c, kLote)) > 0) {
                        const int restantes = SufixosAdiados::NaFila(c);
                        const std::lock_guard<std::mutex> l(e.guarda);
                        e.progresso.iFeitos += n;
                        e.progresso.iRestantes = restantes;
                    }
                    // Rows queued since the last read (Inicia while this worker ran) are read
                    // again; the decision is taken under the lock Inicia takes.
                    const std::lock_guard<std::mutex> l(e.guarda);
                    if (e.parar || !e.denovo)
                        e.progresso.bAtivo = ativo = false;
                    e.denovo = false;
                }
            } catch (const std::exception& x) {
                // Most often another station's worker holding the same rows: it writes them, and
                // whatever is left waits for the next start or import.
                erro = QString::fromUtf8(x.what());
            }
            c.close();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    if (ativo || !erro.isEmpty())
        termina();
}

} // namespace

void Inicia(const QSqlDatabase& db)
{
    TEstado& e = estado();
    const std::lock_guard<std::mutex> l(e.guarda);
    if (e.progresso.bAtivo) {
        e.denovo = true;
        return;
    }
    if (e.thread) {
        // Waiting under the lock cannot block here: a worker that has set bAtivo to false does not
        // take the lock again.
        e.thread->wait();
        e.thread.reset();
    }
    e.parar = false;
    e.denovo = false;
    e.progresso = TProgresso{};
    e.progresso.bAtivo = true;
    const QString origem = db.connectionName();
    // A QThread: the driver's connections keep their statements on a timer.
    e.thread.reset(QThread::create([origem] { trabalha(origem); }));
    e.thread->start(QThread::LowPriority);
}

bool Retoma(const QSqlDatabase& db)
{
    if (SufixosAdiados::NaFila(db) == 0)
        return false;
    Inicia(db);
    return true;
}

TProgresso Progresso()
{
    TEstado& e = estado();
    const std::lock_guard<std::mutex> l(e.guarda);
    return e.progresso;
}

QString TextoProgresso(const TProgresso& p)
{
    if (!p.bAtivo)
        return {};
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    if (p.iFeitos == 0)
        return QStringLiteral("Atualizando a pesquisa de produtos...");
    return QStringLiteral("Atualizando a pesquisa de produtos: %1 prontos, %2 à espera")
        .arg(br.toString(p.iFeitos), br.toString(p.iRestantes));
}

void Para()
{
    TEstado& e = estado();
    // Set before the wait, or Aguarda would last until the whole queue was written. Inicia resets
    // it for the next run.
    e.parar = true;
    Aguarda();
}

bool Aguarda(int limiteMs)
{
    TEstado& e = estado();
    QThread* t = nullptr;
    {
        // Held just to copy the pointer, then released for the wait.
        const std::lock_guard<std::mutex> l(e.guarda);
        t = e.thread.get();
    }
    if (!t)
        return true;
    const bool fim = limiteMs < 0 ? t->wait() : t->wait(QDeadlineTimer(limiteMs));
    if (fim) {
        const std::lock_guard<std::mutex> l(e.guarda);
        // Another Inicia may have put a new worker in place during the wait; that one must not be
        // destroyed.
        if (e.thread.get() == t && !e.progresso.bAtivo) {
            e.thread.reset();
        }
    }
    return fim;
}

} // namespace FilaSufixos
