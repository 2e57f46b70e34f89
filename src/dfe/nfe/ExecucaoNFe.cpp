#include "dfe/nfe/ExecucaoNFe.h"

#include "dfe/nfe/ZvNFe.h"
#include "core/Utf8.h"

#include <QEventLoop>
#include <QThread>

#include <atomic>
#include <exception>

namespace {
// The object whose call is running, in the whole process; null when none runs.
std::atomic<const TExecucaoNFe*> execucaoNFeAtiva{nullptr};
} // namespace

TExecucaoNFe::TExecucaoNFe(TZvNFe& zvNFe, QObject* parent)
    : QObject(parent), m_zvNFe(zvNFe), m_thread(new QThread), m_trabalhador(new QObject)
{
    qRegisterMetaType<zvConversaoNFe::TStatusZvNFe>();
    m_thread->setObjectName(QStringLiteral("ExecucaoNFe"));
    m_trabalhador->moveToThread(m_thread);
    m_thread->start();
}

TExecucaoNFe::~TExecucaoNFe()
{
    // A running call ends first: the engine it works on belongs to the caller. What it posts to
    // this object meanwhile is dropped with it.
    m_thread->quit();
    m_thread->wait();
    delete m_trabalhador;
    delete m_thread;
    const TExecucaoNFe* esta = this;
    execucaoNFeAtiva.compare_exchange_strong(esta, nullptr);
}

bool TExecucaoNFe::AlgumaEmAndamento() { return execucaoNFeAtiva.load() != nullptr; }

QString TExecucaoNFe::MensagemOcupado()
{
    return s("Já existe uma operação de NF-e em andamento. Aguarde o seu término.");
}

bool TExecucaoNFe::Iniciar(TChamada chamada)
{
    if (!chamada)
        return false;
    const TExecucaoNFe* nenhuma = nullptr;
    if (!execucaoNFeAtiva.compare_exchange_strong(nenhuma, this))
        return false;
    m_emAndamento = true;
    QMetaObject::invokeMethod(
        m_trabalhador, [this, chamada = std::move(chamada)] { executaNoTrabalhador(chamada); }, Qt::QueuedConnection);
    return true;
}

void TExecucaoNFe::executaNoTrabalhador(const TChamada& chamada)
{
    // For the call the engine tells its status to this object, through the main thread's queue;
    // the caller's own handler comes back afterwards.
    auto anterior = std::move(m_zvNFe.OnStatusChange);
    m_zvNFe.OnStatusChange = [this](TZvDFe& componente) {
        const TStatusZvNFe status = static_cast<TZvNFe&>(componente).Status();
        QMetaObject::invokeMethod(this, [this, status] { emit StatusAlterado(status); }, Qt::QueuedConnection);
    };
    bool resultado = false;
    QString erro;
    try {
        resultado = chamada(m_zvNFe);
    } catch (const std::exception& e) {
        resultado = false;
        erro = TZvDFe::MensagemDe(e);
        if (erro.isEmpty())
            erro = s("Falha na operação de NF-e.");
    } catch (...) {
        resultado = false;
        erro = s("Falha na operação de NF-e.");
    }
    m_zvNFe.OnStatusChange = std::move(anterior);
    QMetaObject::invokeMethod(this, [this, resultado, erro] { entrega(resultado, erro); }, Qt::QueuedConnection);
}

void TExecucaoNFe::entrega(bool resultado, const QString& erro)
{
    m_emAndamento = false;
    const TExecucaoNFe* esta = this;
    execucaoNFeAtiva.compare_exchange_strong(esta, nullptr);
    emit Terminou(resultado, erro);
}

bool TExecucaoNFe::Executar(TChamada chamada, QString* erro)
{
    bool resultado = false;
    bool terminou = false;
    QString mensagem;
    if (!chamada) {
        if (erro)
            erro->clear();
        return false;
    }
    QEventLoop laco;
    const auto conexao = connect(this, &TExecucaoNFe::Terminou, &laco, [&](bool r, const QString& e) {
        resultado = r;
        mensagem = e;
        terminou = true;
        laco.quit();
    });
    if (!Iniciar(std::move(chamada))) {
        disconnect(conexao);
        if (erro)
            *erro = MensagemOcupado();
        return false;
    }
    if (!terminou)
        laco.exec();
    disconnect(conexao);
    if (erro)
        *erro = mensagem;
    return resultado;
}
