#include "fiscal/nfse/FrmImpNFSE.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmImpNFSE);

TFrmImpNFSE::TFrmImpNFSE(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmImpNFSE"));
    setWindowTitle(s("NFS-e"));
    auto* lay = new QVBoxLayout(this);
    LblEndereco = new QLabel(this);
    LblEndereco->setObjectName(s("LblEndereco"));
    LblEndereco->setWordWrap(true);
    LblEndereco->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lay->addWidget(LblEndereco);
    setMinimumSize(480, 120);
    TimerAbre = new QTimer(this);
    TimerAbre->setObjectName(s("TimerAbre"));
    TimerAbre->setSingleShot(true);
    TimerAbre->setInterval(1000);
    connect(TimerAbre, &QTimer::timeout, this, &TFrmImpNFSE::TimerAbreTimer);
    AbreNavegador = [](const QString& sEndereco) {
        const QUrl url(sEndereco);
        return url.isValid() && !url.isEmpty() && QDesktopServices::openUrl(url);
    };
    m_p.LigaPrevineFormHide(this);
}

void TFrmImpNFSE::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    LblEndereco->setText(s("Abrindo a NFS-e no navegador:\n") + sURL);
    TimerAbre->start();
}

void TFrmImpNFSE::hideEvent(QHideEvent* e)
{
    TimerAbre->stop();
    QDialog::hideEvent(e);
}

void TFrmImpNFSE::TimerAbreTimer()
{
    TimerAbre->stop();
    QCoreApplication::processEvents();
    // The address came in a provider's reply or a stored row: only a web page is handed to the
    // desktop, never a local file or another program's scheme.
    const QUrl url(sURL.trimmed());
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        m_p.Mensagens().Aviso(s("Nota sem URL para impressão. Faça a consulta da nota no site da prefeitura!"), kAviso);
        return;
    }
    if (!AbreNavegador || !AbreNavegador(sURL))
        m_p.Mensagens().Aviso(s("Não foi possível abrir o browser(navegador) para visualizar a NFS-e."), kAviso);
}
