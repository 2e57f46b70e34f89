#include "maintenance/FrmReMigracao.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "maintenance/FrmManutCriaFatura.h"
#include "maintenance/Migracoes.h"

#include <QShowEvent>
#include <QTimer>

REGISTRA_JANELA(TFrmReMigracao);

TFrmReMigracao::TFrmReMigracao(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmReMigracao"));
    setWindowTitle(QStringLiteral("RE-MIGRAÇÃO"));
    // Nothing of its own to show: it asks, checks and hands over to the migration's window.
    setWindowOpacity(0);
    resize(1, 1);
}

void TFrmReMigracao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrou)
        return;
    m_mostrou = true;
    QTimer::singleShot(0, this, &TFrmReMigracao::executa);
}

void TFrmReMigracao::executa()
{
    if (!Migracoes::LiberaReMigracao(m_p)) {
        reject();
        return;
    }
    TFrmManutCriaFatura janela(m_p, this);
    janela.bRemigrar = true;
    m_p.RegistraLOG(QStringLiteral("MANUTENCAO"), QStringLiteral("RE-MIGRACAO"));
    const int r = janela.exec();
    done(r == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}
