/*
 * Asks which instalments an action covers and stays open until one is confirmed. BtnOKClick is the
 * one path that accepts: it takes the code from Opcao, keeps it in m_confirmada and closes. The
 * other ways out, reject and closeEvent, end in the same warning as an "OK" without a choice.
 */
#include "finance/FrmOptionConta.h"

#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmOptionConta);

TFrmOptionConta::TFrmOptionConta(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmOptionConta"));
    setWindowTitle(s("OPÇÕES"));
    // No window buttons: the choice is the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_p.LigaPrevineFormHide(this);

    RgOpcoes = cria<QGroupBox>(this, "RgOpcoes");
    RbEssa = cria<QRadioButton>(RgOpcoes, "RbEssa");
    RbEssa->setText(s("Apenas essa parcela"));
    RbTodas = cria<QRadioButton>(RgOpcoes, "RbTodas");
    RbTodas->setText(s("Todas as parcelas"));
    RbFuturas = cria<QRadioButton>(RgOpcoes, "RbFuturas");
    RbFuturas->setText(s("Essa e futuras, mantendo as anteriores"));
    RbAnteriores = cria<QRadioButton>(RgOpcoes, "RbAnteriores");
    RbAnteriores->setText(s("Essa e anteriores, mantendo as futuras"));
    auto* grupo = new QButtonGroup(this);
    auto* opcoes = new QVBoxLayout(RgOpcoes);
    // No button is checked here, so Opcao stays empty until the user picks one and a default can't
    // be confirmed by accident.
    for (QRadioButton* r : {RbEssa, RbTodas, RbFuturas, RbAnteriores}) {
        grupo->addButton(r);
        opcoes->addWidget(r);
    }
    BtnOK = cria<QPushButton>(this, "BtnOK");
    BtnOK->setText(QStringLiteral("OK"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnOK);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(RgOpcoes);
    lay->addLayout(botoes);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmOptionConta::BtnOKClick);
}

void TFrmOptionConta::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Read at show time because the opener sets sAcao after the constructor has run.
    RgOpcoes->setTitle(sAcao);
}

QString TFrmOptionConta::Opcao() const
{
    if (RbEssa->isChecked())
        return QStringLiteral("ESSA");
    if (RbTodas->isChecked())
        return QStringLiteral("TODAS");
    if (RbFuturas->isChecked())
        return QStringLiteral("FUTURAS");
    if (RbAnteriores->isChecked())
        return QStringLiteral("ANTERIORES");
    return QString();
}

void TFrmOptionConta::avisaSemOpcao()
{
    m_p.Mensagens().Aviso(s("Necessário selecionar uma das opções."), kAviso);
}

void TFrmOptionConta::BtnOKClick()
{
    const QString opcao = Opcao();
    if (opcao.isEmpty()) {
        avisaSemOpcao();
        return;
    }
    // Stored before accept(), since the opener reads it as soon as the modal loop ends.
    m_confirmada = opcao;
    accept();
}

void TFrmOptionConta::reject()
{
    // Esc reaches a QDialog as reject(); leaving out the base call is what keeps the window open.
    avisaSemOpcao();
}

void TFrmOptionConta::closeEvent(QCloseEvent* e)
{
    // The base closeEvent would call reject(), so it is not called and the warning comes up once.
    e->ignore();
    avisaSemOpcao();
}
