#include "database/UnitOfWork.h"

#include "core/Mensagens.h"
#include "database/DriverFirebird.h"
#include "database/ErroBanco.h"
#include "database/ObservadorConfirmacao.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QThread>

#include <exception>

namespace {
// What an open unit holds for its connection: the effects waiting for its commit.
struct TUnidadeAbertaUnitOfWork {
    QList<std::function<void()>> apos;
    QList<std::function<void()>> desfazer;
};

// A connection is used only by the thread that made it, so each thread keeps its own open units:
// stations run as threads of one process never touch one another's set.
QHash<QString, TUnidadeAbertaUnitOfWork>& abertasUnitOfWork()
{
    thread_local QHash<QString, TUnidadeAbertaUnitOfWork> s;
    return s;
}

#ifdef NDEBUG
constexpr bool kVerificaUnitOfWork = false;
#else
constexpr bool kVerificaUnitOfWork = true;
#endif

bool& verificaUnitOfWork()
{
    thread_local bool v = kVerificaUnitOfWork;
    return v;
}
} // namespace

TUnitOfWork::TUnitOfWork(QSqlDatabase db) : m_db(std::move(db))
{
    if (abertasUnitOfWork().contains(m_db.connectionName()))
        return;
    if (!m_db.transaction())
        throw TErroBanco(m_db.lastError());
    abertasUnitOfWork().insert(m_db.connectionName(), {});
    m_dona = true;
}

void TUnitOfWork::GravaAtravesDoCorte(const QSqlDatabase& db, const std::function<void()>& escrita, int iLimiteSegundos)
{
    if (iLimiteSegundos <= 0)
        iLimiteSegundos = fb::EsperaServidorSegundos();
    QElapsedTimer t;
    t.start();
    // The wait is shown as the driver shows a cut commit's, from the first try that failed.
    const fb::TAvisoEspera aviso = fb::AvisoEspera();
    bool bAvisou = false;
    const auto fim = [&] {
        if (bAvisou)
            aviso(-1);
    };
    for (;;) {
        try {
            TUnitOfWork u(db);
            escrita();
            u.Confirma();
            fim();
            return;
        } catch (const TErroBanco& e) {
            // Cut before anything was kept: a commit the driver could not tell made or not
            // (its own notice then) is not made again.
            const bool bCorte = ConexaoPerdida(e, false);
            if (!bCorte || Aberta(db) || t.elapsed() >= qint64(iLimiteSegundos) * 1000) {
                fim();
                throw;
            }
        }
        if (aviso) {
            bAvisou = true;
            aviso(t.elapsed());
        }
        QThread::msleep(500);
    }
}

bool TUnitOfWork::ConexaoPerdida(const TErroBanco& e, bool bDesfechoIncerto)
{
    const QString sMensagem = e.Mensagem();
    if (sMensagem == QString::fromUtf8(fb::kTextoDesfechoIncerto))
        return bDesfechoIncerto;
    return e.bConexao || sMensagem == QString::fromUtf8(fb::kTextoConexaoPerdida);
}

QString TUnitOfWork::AvisoReleitura(const QString& sFeito)
{
    return sFeito + QStringLiteral("\r")
           + QString::fromUtf8("A conexão com o servidor do banco de dados foi perdida logo depois da gravação, e nada foi perdido. "
                               "A janela será atualizada; não é preciso repetir a operação.");
}

bool TUnitOfWork::ReleAposConfirmar(const std::function<void()>& releitura, IMensagens& msg, const QString& sFeito)
{
    try {
        releitura();
        return true;
    } catch (const TErroBanco& e) {
        if (!ConexaoPerdida(e))
            throw;
        msg.Aviso(AvisoReleitura(sFeito), kAviso);
        return false;
    }
}

TUnitOfWork::~TUnitOfWork()
{
    if (m_dona && !m_feita) {
        m_db.rollback();
        const QList<std::function<void()>> desfazer = abertasUnitOfWork().take(m_db.connectionName()).desfazer;
        for (auto it = desfazer.crbegin(); it != desfazer.crend(); ++it)
            (*it)();
    }
}

namespace {
std::function<void(const QSqlDatabase&)>& observadorConfirmacao()
{
    static std::function<void(const QSqlDatabase&)> f;
    return f;
}
thread_local bool g_bObservando = false;
} // namespace

void ObservadorConfirmacao::Define(std::function<void(const QSqlDatabase&)> observador)
{
    observadorConfirmacao() = std::move(observador);
}

void TUnitOfWork::Confirma()
{
    if (!m_dona)
        return;
    if (!m_db.commit())
        throw TErroBanco(m_db.lastError());
    m_feita = true;
    // The unit is closed before its effects run, so that one of them may open a unit of its own.
    const QList<std::function<void()>> apos = abertasUnitOfWork().take(m_db.connectionName()).apos;
    std::exception_ptr primeiro;
    for (const auto& efeito : apos) {
        try {
            efeito();
        } catch (...) {
            if (!primeiro)
                primeiro = std::current_exception();
        }
    }
    if (observadorConfirmacao() && !g_bObservando) {
        g_bObservando = true;
        try {
            const auto observador = observadorConfirmacao();
            observador(m_db);
        } catch (...) {
        }
        g_bObservando = false;
    }
    if (primeiro)
        std::rethrow_exception(primeiro);
}

void TUnitOfWork::AposConfirmar(std::function<void()> efeito)
{
    // A nested unit's effect waits for the owner's commit; the owner's entry is the connection's.
    auto it = abertasUnitOfWork().find(m_db.connectionName());
    if (it == abertasUnitOfWork().end())
        throw TErroProgramacao(QStringLiteral("AposConfirmar on a unit of work already ended"));
    it->apos.append(std::move(efeito));
}

void TUnitOfWork::AposConfirmar(const QSqlDatabase& db, std::function<void()> efeito)
{
    auto it = abertasUnitOfWork().find(db.connectionName());
    if (it == abertasUnitOfWork().end()) {
        efeito();
        return;
    }
    it->apos.append(std::move(efeito));
}

void TUnitOfWork::AoDesfazer(const QSqlDatabase& db, std::function<void()> efeito)
{
    auto it = abertasUnitOfWork().find(db.connectionName());
    if (it != abertasUnitOfWork().end())
        it->desfazer.append(std::move(efeito));
}

void TUnitOfWork::ChaveNova(const QSqlDatabase& db, int& iChave, int iNova)
{
    AoDesfazer(db, [&iChave, antes = iChave] { iChave = antes; });
    iChave = iNova;
}

bool TUnitOfWork::Aberta(const QSqlDatabase& db)
{
    return abertasUnitOfWork().contains(db.connectionName());
}

void TUnitOfWork::Exige(const QSqlDatabase& db, const char* sOnde)
{
    if (Verifica() && !Aberta(db))
        throw TErroProgramacao(QString::fromUtf8(sOnde) + QStringLiteral(" runs only inside its caller's unit of work"));
}

bool TUnitOfWork::Verifica()
{
    return verificaUnitOfWork();
}

TUnitOfWork::TComoNaLoja::TComoNaLoja() : m_antes(verificaUnitOfWork())
{
    verificaUnitOfWork() = false;
}

TUnitOfWork::TComoNaLoja::~TComoNaLoja()
{
    verificaUnitOfWork() = m_antes;
}
