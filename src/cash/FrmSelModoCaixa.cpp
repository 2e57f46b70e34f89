/*
 * Asks how the receiving register is to be used and passes the answer to TSelModoCaixa for
 * storing. The constructor builds the three choices with one local helper, Escolhido translates
 * the checked button into a TModoOperacaoCaixa, and BtnContinuarClick closes the window only when
 * Modo.Continuar reports success.
 */
#include "cash/FrmSelModoCaixa.h"

#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QButtonGroup>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelModoCaixa);

TFrmSelModoCaixa::TFrmSelModoCaixa(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), Modo(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSelModoCaixa"));
    setWindowTitle(s("SELECIONE O MODO DE OPERAÇÃO"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    principal.LigaPrevineFormHide(this);

    auto* lay = new QVBoxLayout(this);
    auto* titulo = new QLabel(s("Uso do CAIXA de RECEBIMENTO:"), this);
    titulo->setObjectName(QStringLiteral("LblTitulo"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.2);
    titulo->setFont(negrito);
    lay->addWidget(titulo);

    // The group makes the three choices exclude one another. None is checked here, so the user has
    // to choose deliberately.
    auto* grupo = new QButtonGroup(this);
    // The button pointer is taken by reference, so each call fills the member it is given. The
    // order of the calls is the order on screen. The explanation's object name derives from the
    // button's: "RbManual" gives "RbManualExplicacao".
    auto opcao = [&](QRadioButton*& rb, const char* nome, const QString& texto, const QString& explicacao) {
        rb = new QRadioButton(texto, this);
        rb->setObjectName(QString::fromLatin1(nome));
        QFont f = rb->font();
        f.setBold(true);
        rb->setFont(f);
        grupo->addButton(rb);
        lay->addWidget(rb);
        auto* e = new QLabel(explicacao, this);
        e->setObjectName(QString::fromLatin1(nome) + QStringLiteral("Explicacao"));
        e->setWordWrap(true);
        // The left margin of 24 sets the explanation in under its button, and the 8 below
        // separates it from the next choice.
        e->setContentsMargins(24, 0, 0, 8);
        lay->addWidget(e);
    };
    opcao(RbAutomatico, "RbAutomatico", s("Automático"),
          s("Geralmente utilizado por pessoas que trabalham sozinhas e por isso precisam de agilidade. Ou seja, não será "
            "necessário abrir e fechar o caixa."));
    opcao(RbManual, "RbManual", s("Manual"),
          s("Mais utilizado quando existe uma ou mais pessoas responsáveis apenas pelos recebimentos. Nessa opção é necessário "
            "abrir e fechar o caixa diariamente."));
    opcao(RbSemCaixa, "RbSemCaixa", s("NÃO usar caixa"),
          s("Utilizado por pessoas que desejam maior flexibilidade no lançamento e alteração de recebimentos. Não serão "
            "controlados sangrias, suprimentos e movimentos do caixa."));

    auto* obs = new QLabel(s("Observação:"), this);
    obs->setObjectName(QStringLiteral("LblObs"));
    QFont fObs = obs->font();
    fObs.setBold(true);
    obs->setFont(fObs);
    lay->addWidget(obs);
    auto* obsTexto = new QLabel(
        s("Essa configuração poderá ser alterada a qualquer momento por meio da aba: ADMINISTRAÇÃO > CONFIGURAÇÕES > DO PROGRAMA"),
        this);
    obsTexto->setObjectName(QStringLiteral("LblObsTexto"));
    obsTexto->setWordWrap(true);
    lay->addWidget(obsTexto);

    BtnContinuar = new QPushButton(s("Continuar"), this);
    BtnContinuar->setObjectName(QStringLiteral("BtnContinuar"));
    // Enter does not trigger "Continuar" merely because the dialog has a button.
    BtnContinuar->setAutoDefault(false);
    auto* linha = new QHBoxLayout;
    linha->addStretch(1);
    linha->addWidget(BtnContinuar);
    lay->addLayout(linha);
    resize(560, 420);
    connect(BtnContinuar, &QPushButton::clicked, this, &TFrmSelModoCaixa::BtnContinuarClick);
}

// Nenhum is a regular result here and means that no button is checked. A new mode needs both a
// button in the constructor and a test in this method, or it would be reported as Nenhum.
TModoOperacaoCaixa TFrmSelModoCaixa::Escolhido() const
{
    if (RbAutomatico->isChecked())
        return TModoOperacaoCaixa::Automatico;
    if (RbManual->isChecked())
        return TModoOperacaoCaixa::Manual;
    if (RbSemCaixa->isChecked())
        return TModoOperacaoCaixa::SemCaixa;
    return TModoOperacaoCaixa::Nenhum;
}

void TFrmSelModoCaixa::BtnContinuarClick()
{
    // Stays false unless Continuar returns true, so a storing that does not complete leaves the
    // window open for another try. The choice is passed on unchecked, Nenhum included; whether it
    // is acceptable is decided in Modo.
    bool gravado = false;
    TentaCadastro(m_p, [&] { gravado = Modo.Continuar(Escolhido()); });
    if (gravado)
        accept();
}

// Brings the window to the front after the show event has been handled. The radio buttons are not
// touched, so a choice already made is not reset here.
void TFrmSelModoCaixa::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    QTimer::singleShot(0, this, [this] {
        raise();
        activateWindow();
    });
}
