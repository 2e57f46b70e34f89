#include "maintenance/FrmManutCriaFatura.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The general bar counts each step as this many parts, so that it moves with the step's rows.
constexpr int kPartesPorPasso = 1000;

QProgressBar* barra(QWidget* pai)
{
    auto* b = new QProgressBar(pai);
    QFont f(QStringLiteral("Tahoma"));
    f.setBold(true);
    b->setFont(f);
    b->setRange(0, 1);
    b->setValue(0);
    return b;
}

} // namespace

TFrmManutCriaFatura::TFrmManutCriaFatura(TDMPrincipal& principal, TPassosMigracao passos, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_p(principal), m_passos(std::move(passos))
{
    setObjectName(QStringLiteral("FrmManutCriaFatura"));
    setWindowTitle(QString::fromUtf8("ATUALIZAÇÃO - 2014.09.08-A"));
    setModal(true);
    auto* raiz = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QString::fromUtf8("MANUTENÇÃO DE ATUALIZAÇÃO"), this);
    grupo->setObjectName(QStringLiteral("cxGroupBox1"));
    auto* g = new QVBoxLayout(grupo);
    lblGeral = new QLabel(QStringLiteral("Progresso geral"), grupo);
    lblGeral->setObjectName(QStringLiteral("lblGeral"));
    progressGeral = barra(grupo);
    progressGeral->setObjectName(QStringLiteral("progressGeral"));
    lblFazendo = new QLabel(QStringLiteral("Iniciando processo...."), grupo);
    lblFazendo->setObjectName(QStringLiteral("lblFazendo"));
    progressfazendo = barra(grupo);
    progressfazendo->setObjectName(QStringLiteral("progressfazendo"));
    for (QWidget* w : {static_cast<QWidget*>(lblGeral), static_cast<QWidget*>(progressGeral), static_cast<QWidget*>(lblFazendo),
                       static_cast<QWidget*>(progressfazendo)})
        g->addWidget(w);
    raiz->addWidget(grupo);
    cxLabel1 = new QLabel(QString::fromUtf8("Por favor não desligue o computador e não feche o sistema."), this);
    cxLabel2 = new QLabel(QString::fromUtf8("Não abra o sistema em nenhum outro computador"), this);
    for (QLabel* l : {cxLabel1, cxLabel2}) {
        l->setAlignment(Qt::AlignCenter);
        raiz->addWidget(l);
    }
    TimerInicia = new QTimer(this);
    TimerInicia->setObjectName(QStringLiteral("TimerInicia"));
    TimerInicia->setSingleShot(true);
    TimerInicia->setInterval(1500);
    connect(TimerInicia, &QTimer::timeout, this, [this] {
        TimerInicia->stop();
        const bool ok = Executa();
        if (ok) {
            if (!m_p.bScriptsOnly)
                m_p.Mensagens().Informacao(QString::fromUtf8("Processo de atualização concluído."), QStringLiteral("Aviso"));
            accept();
        } else {
            m_p.Mensagens().Aviso(QString::fromUtf8("A atualização não foi concluída:\r") + sErro, QStringLiteral("Aviso"));
            reject();
        }
    });
    resize(520, 220);
}

void TFrmManutCriaFatura::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_bRodando)
        TimerInicia->start();
}

void TFrmManutCriaFatura::closeEvent(QCloseEvent* e)
{
    // The run cannot be left halfway from the window.
    if (m_bRodando)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

bool TFrmManutCriaFatura::Executa()
{
    m_bRodando = true;
    const int n = int(m_passos.size());
    progressGeral->setRange(0, qMax(1, n * kPartesPorPasso));
    progressGeral->setValue(0);
    bool ok = true;
    for (int i = 0; i < n && ok; ++i) {
        const TPassoMigracao& passo = m_passos[size_t(i)];
        lblGeral->setText(QStringLiteral("Progresso Geral(%1 de %2)").arg(i + 1).arg(n));
        progressfazendo->setRange(0, 1);
        progressfazendo->setValue(0);
        QCoreApplication::processEvents();
        bool bPrecisa = false;
        try {
            bPrecisa = !passo.precisa || passo.precisa(m_p);
        } catch (const std::exception& e) {
            sErro = QString::fromUtf8(e.what());
            ok = false;
            break;
        }
        if (bPrecisa) {
            int maximo = 0;
            TProgressoMigracao pr;
            pr.defineMaximo = [&](int m) {
                maximo = m;
                progressfazendo->setRange(0, qMax(1, m));
                progressfazendo->setValue(0);
            };
            pr.avanca = [&](int feitos) {
                progressfazendo->setValue(qMin(feitos, qMax(1, maximo)));
                progressGeral->setValue(i * kPartesPorPasso + (maximo > 0 ? int(qint64(feitos) * kPartesPorPasso / maximo) : 0));
                QCoreApplication::processEvents();
            };
            pr.informa = [&](const QString& s) {
                lblFazendo->setText(s);
                linhas << s;
            };
            QString erro;
            ok = passo.executa(m_p, pr, erro);
            if (!ok)
                sErro = erro;
        }
        if (ok && aoConcluirPasso)
            aoConcluirPasso(passo.sNome);
        progressGeral->setValue((i + 1) * kPartesPorPasso);
    }
    m_bRodando = false;
    return ok;
}
