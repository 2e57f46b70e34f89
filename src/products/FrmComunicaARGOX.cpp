/*
 * Runs one label print job behind a small progress window. Showing the window schedules the run,
 * which copies the public fields into a request and hands it to TImpressaoArgox with two
 * callbacks, one called before a row and one that answers whether to stop. Both let the event loop
 * run, so the window stays responsive although the job is on the same thread. The opener fills the
 * fields before showing and reads the result from the dialog's code or bConcluiu.
 */
#include "products/FrmComunicaARGOX.h"

#include "core/Utf8.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kInicioComunicaARGOX = 1000;
constexpr int kFimComunicaARGOX = 500;
} // namespace

TFrmComunicaARGOX::TFrmComunicaARGOX(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_impressao(std::make_unique<TImpressaoArgox>(principal))
{
    setObjectName(QStringLiteral("FrmComunicaARGOX"));
    setWindowTitle(QStringLiteral("ARGOX"));
    GrpImprimindo = new QGroupBox(QStringLiteral("IMPRIMINDO"), this);
    GrpImprimindo->setObjectName(QStringLiteral("GrpImprimindo"));
    LblProgresso = new QLabel(QStringLiteral("INICIANDO...."), GrpImprimindo);
    LblProgresso->setObjectName(QStringLiteral("LblProgresso"));
    QFont f = LblProgresso->font();
    f.setPointSize(15);
    f.setBold(true);
    LblProgresso->setFont(f);
    LblProgresso->setAlignment(Qt::AlignCenter);
    auto* layGrupo = new QVBoxLayout(GrpImprimindo);
    layGrupo->addWidget(LblProgresso);
    BtnParar = CriaBotao(this, "BtnParar", QStringLiteral("Parar"));
    connect(BtnParar, &QPushButton::clicked, this, &TFrmComunicaARGOX::BtnPararClick);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GrpImprimindo, 1);
    lay->addWidget(BtnParar, 0, Qt::AlignCenter);
    resize(420, 160);
}

TFrmComunicaARGOX::~TFrmComunicaARGOX() = default;

void TFrmComunicaARGOX::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Showing the window again must not schedule a second run.
    if (m_agendado)
        return;
    m_agendado = true;
    // The delay lets the window be painted before the run takes the thread. With this as context,
    // the timer is dropped if the dialog is destroyed first.
    QTimer::singleShot(kInicioComunicaARGOX, this, [this] {
        ImprimeEtiquetas();
        QTimer::singleShot(kFimComunicaARGOX, this, [this] { done(bConcluiu ? QDialog::Accepted : QDialog::Rejected); });
    });
}

void TFrmComunicaARGOX::reject()
{
    // Closing while the run goes asks it to stop; the window then closes itself.
    if (m_rodando) {
        bParar = true;
        return;
    }
    QDialog::reject();
}

void TFrmComunicaARGOX::ImprimeEtiquetas()
{
    // Nothing here clears bIniciou, so one dialog object runs one job. bParar isn't cleared
    // either, so a stop pressed during the first second still counts.
    if (bIniciou)
        return;
    bIniciou = true;
    m_rodando = true;
    TPedidoArgox pedido;
    pedido.bPPLA = bPPLA;
    pedido.bPPLB = bPPLB;
    pedido.iCodModelo = iCodModelo;
    pedido.sCaminhoImpressora = sCaminhoImpressora;
    pedido.MemoEtiquetas = MemoEtiquetas;
    pedido.iQtdEtiquetas = iQtdEtiquetas;
    const auto antesDaLinha = [this](int iLinha, int iLinhas) {
        LblProgresso->setText(QStringLiteral("Imprimindo Linha %1 de %2").arg(iLinha).arg(iLinhas));
        // Without this the new text would not be painted and clicks would wait until the run
        // ended.
        QCoreApplication::processEvents();
        if (iEsperaLinha > 0) {
            // The pause lets "Parar" be pressed.
            QEventLoop espera;
            // The timer is bound to the local loop, which it ends after iEsperaLinha ms; zero or
            // less skips the pause.
            QTimer::singleShot(iEsperaLinha, &espera, &QEventLoop::quit);
            espera.exec();
        }
    };
    const auto parar = [this] {
        QCoreApplication::processEvents();
        return bParar;
    };
    bConcluiu = false;
    // If the printing throws, the assignment is not reached and bConcluiu keeps the false set
    // above.
    TentaCadastro(m_p, [&] { bConcluiu = m_impressao->ImprimeEtiquetas(pedido, antesDaLinha, parar); });
    // From here reject() closes the window again instead of asking for a stop.
    m_rodando = false;
}
