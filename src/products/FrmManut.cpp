#include "products/FrmManut.h"

#include "database/Manut.h"
#include "products/Localizacoes.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "taxes/ManutTributos.h"
#include "core/Mensagens.h"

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
    lblPorcent = cria<QLabel>(this, "lblPorcent");
    lblPorcent->setText(QString::fromUtf8("Manutenção"));
    lblPorcent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(LblProcesso);
    lay->addWidget(lblPorcent);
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
    // The tax jobs come first in the run order. A failed one stops the run: the window closes
    // rejected, told, with that job undone.
    if (!executaTributos()) {
        reject();
        return;
    }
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

bool TFrmManut::executaTributos()
{
    TManutTributos::TParametros par;
    par.sCFOP = sCFOP;
    par.sCFOPnovo = sCFOPnovo;
    par.sDescr = sDescr;
    par.dPorc = dPorc;
    par.sFonte = sFonte;
    par.iOrigem = iOrigem;
    par.sTribSv = sTribSv;
    par.sCodSv = sCodSv;
    par.dAlqSV = dAlqSV;
    par.iIndISS = iIndISS;
    par.iIncent = iIncent;
    par.sCodNFE = sCodNFE;
    par.sNumProc = sNumProc;
    par.bSobrePor = bSobrePor;
    TManutTributos manut(m_p);
    for (const auto& t : TManutTributos::Tarefas()) {
        if (!property(t.sFlag).toBool())
            continue;
        LblProcesso->setText(QString::fromUtf8(t.sFazendo));
        if (*t.sAssunto)
            lblPorcent->setText(QString::fromUtf8(t.sAssunto));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        try {
            manut.Executa(t.tarefa, par, [this](int feitos, int total) {
                ProgressBar1->setRange(0, qMax(total, 1));
                ProgressBar1->setValue(feitos);
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        } catch (const TErroParametroManut& e) {
            m_p.Mensagens().Aviso(e.Mensagem(), kAviso);
            return false;
        } catch (const std::exception& e) {
            m_p.Mensagens().Erro(QString::fromUtf8("Nada foi alterado.\r") + QString::fromUtf8(e.what()));
            return false;
        }
    }
    return true;
}

bool TFrmManut::CarregaTribAprox(int iCodEst, const QString& sNCM, const QString& sOrigem)
{
    return TManutTributos(m_p).CarregaTribAprox(iCodEst, sNCM, sOrigem);
}
