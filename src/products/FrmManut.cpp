#include "products/FrmManut.h"

#include "database/Manut.h"
#include "products/Localizacoes.h"
#include "shell/telas/Cadastro.h"
#include "shell/telas/Controles.h"
#include "shell/modulo/DMPrincipal.h"
#include "shell/modulo/Janelas.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmManut);

TFrmManut::TFrmManut(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmManut"));
    setWindowTitle(QString::fromUtf8("Manutenção"));
    m_p.LigaPrevineFormHide(this);
    LblProcesso = cria<QLabel>(this, "LblProcesso");
    ProgressBar1 = cria<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->setRange(0, 0);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(LblProcesso);
    lay->addWidget(ProgressBar1);
    resize(420, 90);
}

void TFrmManut::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_iniciou)
        return;
    m_iniciou = true;
    // The job starts once the window is on the screen, so its progress shows.
    QTimer::singleShot(0, this, &TFrmManut::Executa);
}

void TFrmManut::Executa()
{
    const auto progresso = [this](int feitos, int total) {
        ProgressBar1->setRange(0, total);
        ProgressBar1->setValue(feitos);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    if (bAjustaChkPer) {
        LblProcesso->setText(QStringLiteral("Manut. CheckList"));
        TentaCadastro(m_p, [&] { TManut(m_p.DBAUTO()).AjustaChkPer(progresso); });
    }
    if (bLocalizacao) {
        LblProcesso->setText(QString::fromUtf8("Cad. Localização"));
        TentaCadastro(m_p, [&] { TLocalizacoes(m_p).ConverteParaLocalizacoes(progresso); });
    }
    if (bMudaCodPcOS) {
        LblProcesso->setText(QString::fromUtf8("Alterando códigos"));
        TentaCadastro(m_p, [&] { TManut(m_p.DBAUTO()).MudaCodPcOS(progresso); });
    }
    if (bCtrEftFinVnd) {
        LblProcesso->setText(QStringLiteral("Manut. Orc Venda..."));
        TentaCadastro(m_p, [&] {
            TManut(m_p.DBAUTO()).CtrEftFinVnd([this](const QString& t, const QString& c) { return m_p.Incrementa(t, c); }, progresso);
        });
    }
    accept();
}
