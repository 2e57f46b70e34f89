// Closing the main window ends the program: the question, the window's appearance kept, this
// program's row taken off the logged-in list. The operating system's request to end (a signal)
// closes what is open over the window first, then takes the same steps without the question.
#include "principal/FrmPrincipal.h"

#include "principal/CicloAtualizacao.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "maintenance/Fechamento.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QPointer>
#include <QTimer>

void TfrmPrincipal::closeEvent(QCloseEvent* e)
{
    // A failed start and a scripts-only run end at the first activation, an opening-log run
    // once the start is complete: none of them asks.
    if (m_encerrando || m_p.bProblemas || m_p.bScriptsOnly) {
        e->accept();
        return;
    }
    if (!m_p.bLogAbertura && !FormCloseQuery()) {
        e->ignore();
        return;
    }
    e->accept();
    // Handed over to the update script: the program ends as it stands.
    if (m_encerrando)
        return;
    m_fechaPeloUsuario = !m_p.bLogAbertura;
    FormClose();
}

bool TfrmPrincipal::FormCloseQuery()
{
    // A checked update waiting is offered first; handed over, the program ends without the question.
    if (Atualizacao && Atualizacao->OfereceNoFechamento(this)) {
        try {
            m_p.FinalizaLogado();
        } catch (const std::exception& e) {
            m_p.RegistraLOGERRO(QStringLiteral("ERRO"), QString::fromUtf8(e.what()));
        }
        Encerra(0);
        return true;
    }
    return m_p.Mensagens().Pergunta(QStringLiteral("Deseja finalizar o Sistema?"), QStringLiteral("Pergunta "));
}

void TfrmPrincipal::FormClose()
{
    TDMPrincipal& p = m_p;
    m_encerrando = true;
    TimerStart->stop();
    TimerShow->stop();
    if (p.TimerLogados)
        p.TimerLogados->stop();

    try {
        p.CarregaStorage(this);
    } catch (const std::exception&) {
        // an appearance that cannot be kept does not hold the program open
    }
    // The backup advice and the backup jobs ask the user: an end nobody asked for here (the
    // restart of a program left running, the system's request) leaves the jobs due for the
    // next close.
    try {
        if (m_fechaPeloUsuario)
            Fechamento::AvisoBackup(p, this);
    } catch (const std::exception& e) {
        p.RegistraLOGERRO(QStringLiteral("ERRO"), QString::fromUtf8(e.what()));
    }

    // A database gone away must not keep the program from ending: the row then goes stale and
    // the next sweep of another station removes it.
    try {
        p.FinalizaLogado();
    } catch (const std::exception& e) {
        p.RegistraLOGERRO(QStringLiteral("ERRO"), QString::fromUtf8(e.what()));
    }

    // A station ends here. On the server the periodic copy of the database, then the periodic
    // backup or the offer of an automatic one.
    if (m_fechaPeloUsuario) {
        try {
            Fechamento::Backups(p, this);
        } catch (const std::exception& e) {
            p.RegistraLOGERRO(QStringLiteral("ERRO"), QString::fromUtf8(e.what()));
        }
    }
    Encerra(0);
}

void TfrmPrincipal::PedeFim()
{
    if (m_fimPedido)
        return;
    m_fimPedido = true;
    m_p.bFimPedido = true;
    // A loop about to wait is a moment the user could act in: a window closed there is closed as
    // the user would close it, never under the code of an action that let events through.
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(thread()))
        connect(d, &QAbstractEventDispatcher::aboutToBlock, this, &TfrmPrincipal::passoDoFim);
}

void TfrmPrincipal::passoDoFim()
{
    if (m_encerrando)
        return;
    QWidget* topo = QApplication::activePopupWidget();
    if (!topo)
        topo = QApplication::activeModalWidget();
    if (!topo) {
        // Nothing over the main window. A start that failed (or only ran the scripts) has no
        // shutdown steps: it ends as at its first activation.
        if (m_p.bProblemas || m_p.bScriptsOnly)
            Encerra(CodigoSaida());
        else
            FormClose();
        return;
    }
    // Its own close is still running (waiting on a question of its own, which is closed first).
    if (m_fechando.contains(topo))
        return;
    m_fechando.append(topo);
    QPointer<QWidget> janela(topo);
    topo->close();
    if (janela && janela->isVisible()) {
        // Refused even with every question answered No: it goes without its own close.
        if (auto* dialogo = qobject_cast<QDialog*>(janela.data()))
            dialogo->QDialog::done(QDialog::Rejected);
        else
            janela->hide();
    }
    m_fechando.removeOne(topo);
}
