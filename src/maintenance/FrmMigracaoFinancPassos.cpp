#include "maintenance/FrmMigracaoFinancPassos.h"

#include "access/Utilitarios.h"
#include "context/DMPrincipal.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

TFrmPassosMigracao::TFrmPassosMigracao(TDMPrincipal& principal, const QString& sTitulo, QWidget* parent)
    : QDialog(parent), m_p(principal)
{
    setWindowTitle(sTitulo);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto* lay = new QVBoxLayout(this);
    QFont negrito = font();
    negrito.setBold(true);
    for (const QString& aviso : {QStringLiteral("Não abra o programa nas estações enquanto esse processo é realizado "),
                                 QStringLiteral("Por favor. Não desligue o computador e nem feche o programa até o término do "
                                                "processo.")}) {
        auto* l = new QLabel(aviso, this);
        l->setFont(negrito);
        l->setWordWrap(true);
        lay->addWidget(l);
    }
    lblFazendo = new QLabel(QStringLiteral("Iniciando processo..."), this);
    lblFazendo->setObjectName(QStringLiteral("lblFazendo"));
    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    lblGeral = new QLabel(QStringLiteral("Progresso Geral"), this);
    lblGeral->setObjectName(QStringLiteral("lblGeral"));
    ProgressGeral = new QProgressBar(this);
    ProgressGeral->setObjectName(QStringLiteral("ProgressGeral"));
    for (QProgressBar* b : {Progress, ProgressGeral}) {
        b->setRange(0, 0);
        b->setValue(0);
    }
    lay->addWidget(lblFazendo);
    lay->addWidget(Progress);
    lay->addWidget(lblGeral);
    lay->addWidget(ProgressGeral);
    resize(560, 200);
}

bool TFrmPassosMigracao::antesDoPasso(const TPassoMigracao&)
{
    return true;
}

bool TFrmPassosMigracao::Migra()
{
    aoIniciar();
    const int n = static_cast<int>(m_passos.size());
    ProgressGeral->setRange(0, n);
    ProgressGeral->setValue(0);
    TProgressoMigracao pr;
    pr.defineMaximo = [this](int m) {
        Progress->setRange(0, std::max(0, m));
        Progress->setValue(0);
        QCoreApplication::processEvents();
    };
    pr.avanca = [this](int v) {
        Progress->setValue(std::min(v, Progress->maximum()));
        QCoreApplication::processEvents();
    };
    pr.informa = [this](const QString& s) {
        lblFazendo->setText(s);
        Informados << s;
        QCoreApplication::processEvents();
    };
    bool ok = true;
    for (int i = 0; i < n && ok; ++i) {
        const TPassoMigracao& passo = m_passos.at(static_cast<size_t>(i));
        lblGeral->setText(QStringLiteral("Progresso Geral - Passo %1 de %2").arg(i + 1).arg(n));
        QCoreApplication::processEvents();
        QString erro;
        try {
            ok = antesDoPasso(passo);
            if (!ok)
                erro = QStringLiteral("Processo interrompido.");
            else
                ok = passo.executa(m_p, pr, erro);
        } catch (const std::exception& e) {
            ok = false;
            erro = QString::fromUtf8(e.what());
        }
        if (!ok) {
            sErro = passo.sNome + QStringLiteral(": ") + erro;
            break;
        }
        Concluidos << passo.sNome;
        if (aoConcluir)
            aoConcluir(passo);
        ProgressGeral->setValue(i + 1);
    }
    // The documents a step left as they were go to the maintenance log.
    TUtilitarios u(m_p, {});
    for (const QString& s : std::as_const(Informados)) {
        if (s.contains(QStringLiteral("deixado como estava")) || s.contains(QStringLiteral("migrado com aviso"))) {
            try {
                u.RegistraManut(s);
            } catch (const std::exception&) {
                // The list stays in Informados; the log is a copy of it.
            }
        }
    }
    lblFazendo->setText(ok ? QStringLiteral("Processo concluído") : sErro);
    lblGeral->setText(ok ? QStringLiteral("Processo concluído") : lblGeral->text());
    return ok;
}

void TFrmPassosMigracao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_iniciado)
        return;
    m_iniciado = true;
    // Started once the window is painted.
    QTimer::singleShot(0, this, [this] {
        const bool ok = Migra();
        m_terminou = true;
        if (ok)
            accept();
        else
            reject();
    });
}

void TFrmPassosMigracao::closeEvent(QCloseEvent* e)
{
    if (m_terminou)
        QDialog::closeEvent(e);
    else
        e->ignore();
}

void TFrmPassosMigracao::keyPressEvent(QKeyEvent* e)
{
    // Esc would close the dialog halfway.
    if (e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}
