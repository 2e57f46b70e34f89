// The shared prompts and window routines: the prompts ask through Mensagens() and leave their
// answers in the module's fields, where callers read them.
#include "context/DMPrincipal.h"

#include "context/SenhaInt.h"
#include "core/Mensagens.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QRandomGenerator>
#include <QWidget>

std::optional<double> TDMPrincipal::DevolveValor(double dValorSugest)
{
    dValorInformado = 0;
    double v = 0;
    if (!Mensagens().InformeValorCancelavel(*this, dValorSugest, v))
        return std::nullopt;
    dValorInformado = v;
    return v;
}

std::optional<double> TDMPrincipal::DevolvePercentual(double dValorSugest)
{
    dValorInformado = 0;
    double v = 0;
    if (!Mensagens().InformePercentualCancelavel(*this, dValorSugest, v))
        return std::nullopt;
    dValorInformado = v;
    return v;
}

QString TDMPrincipal::DevolveData(const QString& sTitulo)
{
    QDate data = DataServidor();
    if (!Mensagens().InformeData(*this, sTitulo, data))
        return {};
    DataInformada = QDateTime(data, QTime(0, 0));
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

QString TDMPrincipal::DevolveDataHora()
{
    const QDateTime agora = DataHoraServidor();
    QDate data = agora.date();
    QTime hora = agora.time();
    if (!Mensagens().InformeDataHora(*this, data, hora))
        return {};
    DataInformada = QDateTime(data, QTime(0, 0));
    HoraInformada = QDateTime(QDate(1899, 12, 30), hora);
    return data.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + hora.toString(QStringLiteral("HH:mm:ss"));
}

bool TDMPrincipal::InformaQtd(const TAlvoQtd& alvo)
{
    QString sQtd = QStringLiteral("1");
    if (!Mensagens().InformeQtd(*this, sQtd))
        return false;
    if (alvo.bGeral)
        sQtdInseri = sQtd;
    if ((alvo.bNf || alvo.bDev || alvo.bKit) && alvo.sQtdJanela)
        *alvo.sQtdJanela = sQtd;
    return true;
}

bool TDMPrincipal::MsgLetra(const QString& sTitulo, const QString& sMsg)
{
    return Mensagens().MsgLetra(*this, sTitulo, sMsg);
}

bool TDMPrincipal::ConfirmaSenhaInt()
{
    const TSenhaInt senha(*this);
    return Mensagens().SenhaInt(*this, senha);
}

QString TDMPrincipal::RandomPassword(int iTamanho)
{
    static const QString alfabeto = QStringLiteral("ACDEFGHIJKLMNPQRSTUVXZ");
    QString r;
    r.reserve(iTamanho);
    for (int i = 0; i < iTamanho; ++i)
        r += alfabeto.at(QRandomGenerator::system()->bounded(alfabeto.size()));
    return r;
}

void TDMPrincipal::PrevineFormHide()
{
    const QPointer<QWidget> w = QApplication::activeWindow();
    if (!w || w == FormTratado)
        return;
    // Taken before the nudge: the messages it lets run may activate the window again.
    FormTratado = w;
    // Forget the window when it goes, so a new one at the same address is not taken for it.
    const QByteArray vigiada = "_FormTratado" + m_idConexao.toLatin1();
    if (!w->property(vigiada.constData()).toBool()) {
        w->setProperty(vigiada.constData(), true);
        QWidget* const janela = w;
        connect(janela, &QObject::destroyed, this, [this, janela] {
            if (FormTratado == janela)
                FormTratado = nullptr;
        });
    }
    // The nudge makes a window that another one hid repaint itself in front. A maximised or
    // full-screen window is not moved: a move would bring it back to its normal size.
    const bool bFixa = w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    for (const int dx : {1, 1, -1, -1}) {
        if (!w)
            return;
        if (!bFixa)
            w->move(w->pos() + QPoint(dx, 0));
        QApplication::processEvents();
    }
    if (!w)
        return;
    AlphaBlend(w, false);
    w->raise();
}

namespace {
class TVigiaAtivacao : public QObject {
public:
    TVigiaAtivacao(TDMPrincipal& p, QWidget* janela) : QObject(janela), m_p(p) { janela->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate && o == parent())
            m_p.PrevineFormHide();
        return false;
    }

private:
    TDMPrincipal& m_p;
};
} // namespace

void TDMPrincipal::LigaPrevineFormHide(QWidget* janela)
{
    new TVigiaAtivacao(*this, janela);
}

void TDMPrincipal::AlphaBlend(QWidget* janela, bool bLigado)
{
    if (janela)
        janela->setWindowOpacity(bLigado ? iAlphaBlendValue / 255.0 : 1.0);
}

void TDMPrincipal::Maximiza(QWidget* janela)
{
    // Only while the main window shows its own minimise button; the running program keeps that
    // row hidden, so a window opens at its own size, which is laid out for a 1024 x 768 screen.
    if (!janela)
        return;
    for (QWidget* topo : QApplication::topLevelWidgets()) {
        if (topo->objectName() != QLatin1String("frmPrincipal"))
            continue;
        const QWidget* botao = topo->findChild<QWidget*>(QStringLiteral("btnMinimizar"));
        if (botao && botao->isVisible()) {
            janela->setWindowState(janela->windowState() | Qt::WindowMaximized);
            janela->raise();
        }
        return;
    }
}
