#include "products/FrmManut.h"

#include "products/MotorManut.h"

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

namespace {

// The window's labels and bar as the engine's progress sink; the window repaints between rows.
class TProgressoJanela : public IProgressoManut {
public:
    explicit TProgressoJanela(TFrmManut& f) : m_f(f) {}
    void Fazendo(const QString& sFazendo, const QString& sAssunto) override
    {
        if (!sFazendo.isEmpty()) // a job without a caption of its own leaves the one before
            m_f.LblProcesso->setText(sFazendo);
        if (!sAssunto.isEmpty())
            m_f.lblPorcent->setText(sAssunto);
        m_f.lblPorcent->setVisible(true);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void Passo(int feitos, int total) override
    {
        m_f.ProgressBar1->setRange(0, qMax(total, 1));
        m_f.ProgressBar1->setValue(feitos);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    TFrmManut& m_f;
};

} // namespace

QStringList TFrmManut::FlagsPedidas() const
{
    // A flag is a declared property or one the opener set by name (a dynamic property).
    QStringList r;
    for (const QString& f : TMotorManut::Ordem())
        if (property(f.toLatin1().constData()).toBool())
            r << f;
    return r;
}

void TFrmManut::Executa()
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
    TProgressoJanela progresso(*this);
    const TMotorManut::TResultado r = TMotorManut(m_p, par).Executa(FlagsPedidas(), progresso);
    m_asFeitas = r.asFeitas;
    m_sFalhou = r.sFalhou;
    m_iAlteradas = 0;
    for (const int n : r.aiAlteradas)
        m_iAlteradas = n < 0 || m_iAlteradas < 0 ? -1 : m_iAlteradas + n;
    // A failed job is told and the window closes rejected: the opener does not count it done.
    if (!r.bOk) {
        if (r.bAviso)
            m_p.Mensagens().Aviso(r.sErro, kAviso);
        else
            m_p.Mensagens().Erro(r.sErro);
        reject();
        return;
    }
    accept();
}

bool TFrmManut::CarregaTribAprox(int iCodEst, const QString& sNCM, const QString& sOrigem)
{
    return TManutTributos(m_p).CarregaTribAprox(iCodEst, sNCM, sOrigem);
}
