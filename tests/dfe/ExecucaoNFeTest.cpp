// Engine calls on the worker thread: one at a time in the process, the status changes and the
// result (or an exception's message) delivered on the main thread in order, and the progress
// window's line following the status.
#include "fiscal/nfe/emissao/FrmMsgNFE.h"
#include "dfe/nfe/ExecucaoNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QScreen>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <stdexcept>

using zvConversaoNFe::TpcnModeloDF;

namespace {

// Waits, the main thread's events running, for the object's running call to be delivered.
void esperaTerminoExecucaoTeste(TExecucaoNFe& execucao)
{
    // With no call running, Terminou would not be emitted and the loop below would never end.
    // Connecting after the test loses nothing, because the end is delivered through this thread's
    // events, which do not run until exec().
    if (!execucao.EmAndamento())
        return;
    QEventLoop laco;
    QObject::connect(&execucao, &TExecucaoNFe::Terminou, &laco, &QEventLoop::quit);
    laco.exec();
}

} // namespace

TEST(ExecucaoNFe, StatusChangesReachTheMainThreadInOrderBeforeTheResult)
{
    TZvNFe nfe;
    int chamadasAnteriores = 0;
    // Counts the calls to the handler that the engine had before; the call has to set it aside and
    // put it back.
    nfe.OnStatusChange = [&](TZvDFe&) { ++chamadasAnteriores; };
    TExecucaoNFe execucao(nfe);

    QThread* const principal = QThread::currentThread();
    QThread* threadDaChamada = nullptr;
    QList<TStatusZvNFe> vistos;
    bool todosNaPrincipal = true;
    bool terminouDepoisDosStatus = false;
    // Connected without a context object, the lambda runs in whichever thread emits the signal, so
    // comparing the current thread really shows where the status is delivered.
    QObject::connect(&execucao, &TExecucaoNFe::StatusAlterado, [&](TStatusZvNFe st) {
        vistos << st;
        todosNaPrincipal = todosNaPrincipal && QThread::currentThread() == principal;
    });
    QObject::connect(&execucao, &TExecucaoNFe::Terminou, [&](bool, const QString&) {
        // Counts the statuses at the moment the end arrives: any delivered later would leave this
        // below 4.
        terminouDepoisDosStatus = vistos.size() == 4;
    });

    // Starts with a marker, so the empty text found afterwards shows that a successful call clears
    // it.
    QString erro = QStringLiteral("(não tocado)");
    const bool ok = execucao.Executar(
        [&](TZvNFe& z) {
            threadDaChamada = QThread::currentThread();
            z.SetStatus(TStatusZvNFe::stNFeRecepcao);
            z.SetStatus(TStatusZvNFe::stIdle);
            z.SetStatus(TStatusZvNFe::stNFeRetRecepcao);
            z.SetStatus(TStatusZvNFe::stIdle);
            return true;
        },
        &erro);

    EXPECT_TRUE(ok);
    EXPECT_TRUE(erro.isEmpty());
    EXPECT_NE(threadDaChamada, principal);
    // Both stIdle entries are expected: repeated statuses are neither merged nor dropped.
    EXPECT_EQ(vistos, (QList<TStatusZvNFe>{TStatusZvNFe::stNFeRecepcao, TStatusZvNFe::stIdle,
                                           TStatusZvNFe::stNFeRetRecepcao, TStatusZvNFe::stIdle}));
    EXPECT_TRUE(todosNaPrincipal);
    EXPECT_TRUE(terminouDepoisDosStatus);
    EXPECT_FALSE(execucao.EmAndamento());
    EXPECT_FALSE(TExecucaoNFe::AlgumaEmAndamento());

    // The caller's own handler was not called from the worker, and is back after the call.
    EXPECT_EQ(chamadasAnteriores, 0);
    nfe.SetStatus(TStatusZvNFe::stNFeConsulta);
    EXPECT_EQ(chamadasAnteriores, 1);
}

TEST(ExecucaoNFe, ResultAndExceptionMessageComeBack)
{
    TZvNFe nfe;
    TExecucaoNFe execucao(nfe);
    const struct {
        const char* caso;
        TExecucaoNFe::TChamada chamada;
        bool resultado;
        QString erro;
    } casos[] = {
        {"engine error", [](TZvNFe& z) -> bool {
             // GerarException leaves by throwing, so the true below is not reached and the row
             // expects false with the engine's message.
             z.GerarException(QStringLiteral("Nenhuma NF-e adicionada ao Lote"));
             return true;
         }, false, QStringLiteral("Nenhuma NF-e adicionada ao Lote")},
        {"other exception", [](TZvNFe&) -> bool { throw std::runtime_error("falha de memória"); }, false,
         QStringLiteral("falha de memória")},
        {"false without error", [](TZvNFe&) { return false; }, false, QString()},
        {"true", [](TZvNFe&) { return true; }, true, QString()},
    };
    for (const auto& c : casos) {
        QString erro = QStringLiteral("(não tocado)");
        // The same object runs every row, so a call that ended in an exception must not block the
        // next. A false result with empty text is the call's own answer; with text it comes from
        // an exception.
        EXPECT_EQ(execucao.Executar(c.chamada, &erro), c.resultado) << c.caso;
        EXPECT_EQ(erro, c.erro) << c.caso;
    }
    // An error that left the engine mid-way still gives the engine's handler back.
    EXPECT_FALSE(nfe.OnStatusChange);
}

TEST(ExecucaoNFe, OneCallAtATimeInTheWholeProcess)
{
    TZvNFe nfe;
    TZvNFe outro;
    TExecucaoNFe execucao(nfe);
    // Two engines with an executor each, to show that the limit covers the process and not just
    // one object.
    TExecucaoNFe outraExecucao(outro);

    // comecou tells the test that the worker is inside the call, and libera keeps it there while
    // the refusals are tried. Without them the first call could end before the second was
    // attempted.
    QSemaphore comecou;
    QSemaphore libera;
    int rodadas = 0;
    // An ASSERT, because if the call did not start the acquire below would wait forever.
    ASSERT_TRUE(execucao.Iniciar([&](TZvNFe&) {
        comecou.release();
        libera.acquire();
        ++rodadas;
        return true;
    }));
    comecou.acquire(); // the first call is inside the engine now
    EXPECT_TRUE(execucao.EmAndamento());
    EXPECT_TRUE(TExecucaoNFe::AlgumaEmAndamento());

    const auto segunda = [&](TZvNFe&) {
        ++rodadas;
        return true;
    };
    // Iniciar refuses with false alone; the forms that take erro also write the busy message into
    // it.
    EXPECT_FALSE(execucao.Iniciar(segunda));
    EXPECT_FALSE(outraExecucao.Iniciar(segunda));
    QString erro;
    EXPECT_FALSE(outraExecucao.Executar(segunda, &erro));
    EXPECT_EQ(erro, TExecucaoNFe::MensagemOcupado());
    EXPECT_FALSE(ExecutaComProgressoNFe(outraExecucao, QStringLiteral("Enviando NF-e"), segunda, &erro));
    EXPECT_EQ(erro, TExecucaoNFe::MensagemOcupado());

    // The release has to come before the wait, or the worker would stay blocked and the end would
    // never be delivered. The wait matters too: the call uses this test's local variables by
    // reference.
    libera.release();
    esperaTerminoExecucaoTeste(execucao);
    EXPECT_EQ(rodadas, 1); // the refused calls never ran
    EXPECT_FALSE(TExecucaoNFe::AlgumaEmAndamento());

    // Once it is over the other engine's call goes.
    EXPECT_TRUE(outraExecucao.Executar(segunda, &erro));
    EXPECT_EQ(rodadas, 2);
}

TEST(FrmMsgNFE, LineFollowsTheStatusWhileTheCallRuns)
{
    EXPECT_TRUE(Janelas::Existe(QStringLiteral("TFrmMsgNFE")));
    const struct {
        TpcnModeloDF modelo;
        const char* enviando;
    } casos[] = {{TpcnModeloDF::moNFe, "Enviando NF-e…"}, {TpcnModeloDF::moNFCe, "Enviando NFC-e…"}};
    for (const auto& c : casos) {
        TZvNFe nfe;
        // The model set here decides whether the sending line says NF-e or NFC-e.
        nfe.Configuracoes().Geral().SetModeloDF(c.modelo);
        TExecucaoNFe execucao(nfe);
        TProgressoNFe progresso(execucao, QStringLiteral("Aguarde"));
        TFrmMsgNFE& janela = progresso.Janela();
        // The window exists from the construction of progresso with the initial text, but is shown
        // only when the call runs.
        EXPECT_EQ(janela.Mensagem(), "Aguarde");
        EXPECT_FALSE(janela.isVisible());

        // Connected after the window, so each line is read once the window has taken the status.
        QStringList linhas;
        bool semprevisivel = true;
        QPoint desvioDoCentro;
        QObject::connect(&execucao, &TExecucaoNFe::StatusAlterado, [&](TStatusZvNFe) {
            auto* panel = janela.findChild<QLabel*>(QStringLiteral("PANEL"));
            // A missing label gives a marker text, so it shows up as a mismatch in the list
            // instead of a null access.
            linhas << (panel ? panel->text() : QStringLiteral("(sem PANEL)"));
            semprevisivel = semprevisivel && janela.isVisible();
            desvioDoCentro = janela.frameGeometry().center() - janela.screen()->availableGeometry().center();
        });
        QString erro;
        EXPECT_TRUE(progresso.Executar(
            [](TZvNFe& z) {
                z.SetStatus(TStatusZvNFe::stNFeStatusServico);
                z.SetStatus(TStatusZvNFe::stIdle);
                z.SetStatus(TStatusZvNFe::stNFeRecepcao);
                z.SetStatus(TStatusZvNFe::stNFeRetRecepcao);
                z.SetStatus(TStatusZvNFe::stIdle);
                return true;
            },
            &erro)) << erro.toStdString();
        // Five statuses give five lines. stIdle does not change the text, so the line before it
        // appears twice and the user keeps seeing the last step.
        EXPECT_EQ(linhas, (QStringList{QStringLiteral("Verificando Status SEFAZ"), QStringLiteral("Verificando Status SEFAZ"),
                                       s(c.enviando), s("Aguardando o retorno da SEFAZ…"),
                                       s("Aguardando o retorno da SEFAZ…")}))
            << c.enviando;
        EXPECT_TRUE(semprevisivel);
        // Allows 4 pixels in all, horizontal plus vertical, between the window's centre and that
        // of the screen's available area.
        EXPECT_LE(desvioDoCentro.manhattanLength(), 4) << desvioDoCentro.x() << "," << desvioDoCentro.y();
        EXPECT_FALSE(janela.isVisible()); // closed by the end of the call
        EXPECT_TRUE(janela.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Without a close button the window offers none to dismiss it during the call; it stays on
        // top but is not modal.
        EXPECT_FALSE(janela.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(janela.isModal());
    }
}
