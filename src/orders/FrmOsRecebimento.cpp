// "Receber..." and "Visualizar Fatura" of the order window: the logic is TRecebimentoOs; here the
// menus pop up at the click and the order is shown again afterwards.
#include "orders/FrmOs.h"

#include "database/ErroBanco.h"
#include "orders/RecebimentoOs.h"
#include "shell/Utf8.h"

#include <QAction>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TRecebimentoOs& TFrmOs::Recebimento()
{
    if (!m_receb) {
        m_receb = std::make_unique<TRecebimentoOs>(m_p, m_os);
        m_receb->pai = this;
        m_receb->Salva = [this] { return salvaComLinhas(); };
        m_receb->AbreJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
            return abreAjudante(sClasse, props);
        };
    }
    return *m_receb;
}

void TFrmOs::BtnEnviaCaixaClick()
{
    BtnEnviaCaixa->setFocus();
    const QPoint onde = QCursor::pos();
    TRecebimentoOs& r = Recebimento();
    m_os.sCampoFoco.clear();
    const TRecebimentoOs::TMenu menu = r.Receber();
    if (menu != TRecebimentoOs::TMenu::Nenhum) {
        QMenu popup(this);
        const bool manual = menu == TRecebimentoOs::TMenu::Manual;
        popup.setObjectName(manual ? QStringLiteral("MenuReceberManual") : QStringLiteral("MenuReceberAuto"));
        const auto item = [&popup](const QString& texto, auto acao) {
            QAction* a = popup.addAction(texto);
            QObject::connect(a, &QAction::triggered, &popup, acao);
        };
        if (manual) {
            item(QStringLiteral("Enviar ao caixa"), [&r] { r.EnviarAoCaixa(); });
            item(QStringLiteral("Faturar"), [&r] { r.Faturar(); });
            item(QStringLiteral("Enviar para carteira"), [&r] { r.EnviarParaCarteiraCaixa(); });
            item(QStringLiteral("Enviar para o caixa e abrir caixa"), [&r] { r.EnviarEAbrirCaixa(); });
            item(QStringLiteral("Receber um sinal"), [&r] { r.SinalManual(); });
        } else {
            item(QStringLiteral("Receber Agora"), [&r] { r.ReceberAgora(); });
            item(QStringLiteral("Enviar para carteira"), [&r] { r.EnviarParaCarteiraAuto(); });
            item(QStringLiteral("Receber um sinal"), [&r] { r.SinalAutomatico(); });
        }
        popup.exec(onde);
    }
    mostra();
    if (!m_os.sCampoFoco.isEmpty())
        focaRecusa();
}

void TFrmOs::BtnVisualizarFaturaClick()
{
    Recebimento().VisualizarFatura();
    mostra();
}

// "Recebimentos": the advance group. The list of the invoice's payments is not in this version.
QWidget* TFrmOs::montaRecebimentos()
{
    TabRecebimentos = new QWidget(PageControl);
    TabRecebimentos->setObjectName(QStringLiteral("TabRecebimentos"));
    auto* lay = new QVBoxLayout(TabRecebimentos);
    auto* aviso = new QLabel(Janelas::kIndisponivel, TabRecebimentos);
    aviso->setObjectName(QStringLiteral("LblRecebimentosIndisponivel"));
    lay->addWidget(aviso);
    auto* grp = new QGroupBox(TabRecebimentos);
    grp->setObjectName(QStringLiteral("GrpSinal"));
    auto* linha = new QHBoxLayout(grp);
    linha->addWidget(new QLabel(s("SINAL R$:"), grp));
    EdtSinal = new QLineEdit(grp);
    EdtSinal->setObjectName(QStringLiteral("EdtSinal"));
    EdtSinal->setReadOnly(true);
    EdtSinal->setAlignment(Qt::AlignRight);
    EdtSinal->setMaximumWidth(120);
    linha->addWidget(EdtSinal);
    BtnReceberSinal = new QPushButton(s("Receber um sinal"), grp);
    BtnReceberSinal->setObjectName(QStringLiteral("BtnReceberSinal"));
    BtnReceberSinal->setToolTip(s("Receber um sinal"));
    BtnEstornarSinal = new QPushButton(s("Estornar sinal"), grp);
    BtnEstornarSinal->setObjectName(QStringLiteral("BtnEstornarSinal"));
    BtnEstornarSinal->setToolTip(s("Estornar sinal"));
    linha->addWidget(BtnReceberSinal);
    linha->addWidget(BtnEstornarSinal);
    linha->addStretch();
    lay->addWidget(grp);
    lay->addStretch();
    connect(BtnReceberSinal, &QPushButton::clicked, this, &TFrmOs::BtnReceberSinalClick);
    connect(BtnEstornarSinal, &QPushButton::clicked, this, &TFrmOs::BtnEstornarSinalClick);
    return TabRecebimentos;
}

void TFrmOs::mostraSinal()
{
    if (!EdtSinal)
        return;
    qint64 c = 0;
    try {
        c = m_os.TemOS() ? Recebimento().TotalSinal() : 0;
    } catch (const TErroBanco&) {
        c = 0;
    }
    EdtSinal->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(c / 100.0, 'f', 2));
}

void TFrmOs::BtnReceberSinalClick()
{
    m_os.sCampoFoco.clear();
    Recebimento().ReceberSinal();
    mostra();
    if (!m_os.sCampoFoco.isEmpty())
        focaRecusa();
}

void TFrmOs::BtnEstornarSinalClick()
{
    Recebimento().EstornarSinal();
    mostra();
}
