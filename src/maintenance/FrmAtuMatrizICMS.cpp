/*
 * Asks whether the system's default ICMS matrix should replace the current one, and stays until it
 * has an answer. Refusing needs no login: btnNaoAplicarClick logs it and accepts. Applying goes
 * through the authorization block, whose signal autorizado starts aplica, which runs the job in
 * TFrmManut. Both answers end in accept and clear bProblemas, so the dialog's result does not tell
 * them apart; the log lines do.
 */
#include "maintenance/FrmAtuMatrizICMS.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "ui/Controles.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmAtuMatrizICMS);

TFrmAtuMatrizICMS::TFrmAtuMatrizICMS(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmAtuMatrizICMS"));
    setWindowTitle(s("ATUALIZAR MATRIZ ICMS x UF"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    auto* figura = new QGroupBox(s("NOVO PADRÃO DO SISTEMA - Clique e arrastes para mover"), this);
    auto* lf = new QVBoxLayout(figura);
    lf->addWidget(new QLabel(s("ICMS interestadual: 7% das regiões Sul e Sudeste (exceto ES) para Norte, Nordeste, Centro-Oeste e ES; "
                               "12% nas demais operações entre estados."),
                             figura));
    lay->addWidget(figura, 1);
    for (const char* linha : {"A matriz ICMS x UF padrão do sistema  foi atualizada.",
                              "Caso deseje aplicar o padrão do sistema clique em: APLICAR.",
                              "Para manter a matriz atual clique em: NÃO APLICAR."})
        lay->addWidget(new QLabel(s(linha), this));
    auto* baixo = new QHBoxLayout;
    btnNaoAplicar = cria<QPushButton>(this, "btnNaoAplicar");
    btnNaoAplicar->setText(s("NÃO APLICAR"));
    // Keeps Enter, pressed while typing the login, from choosing NÃO APLICAR.
    btnNaoAplicar->setAutoDefault(false);
    baixo->addWidget(btnNaoAplicar);
    baixo->addStretch();
    autorizacao = new TBlocoAutorizacao(m_p, s("APLICAR PADRÃO"), s("DIGITE SEU LOGIN E SENHA PARA APLICAR O PADRÃO DO SISTEMA"), s("APLICAR"),
                                        this);
    // btnAplicar and login point at the block's own widgets. The button's click is not connected
    // here: aplica hangs on the signal autorizado alone.
    btnAplicar = autorizacao->btn;
    btnAplicar->setObjectName(s("btnAplicar"));
    login = autorizacao->login;
    baixo->addWidget(autorizacao);
    lay->addLayout(baixo);
    connect(btnNaoAplicar, &QPushButton::clicked, this, &TFrmAtuMatrizICMS::btnNaoAplicarClick);
    connect(autorizacao, &TBlocoAutorizacao::autorizado, this, &TFrmAtuMatrizICMS::aplica);
}

void TFrmAtuMatrizICMS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    autorizacao->Ajusta();
}

void TFrmAtuMatrizICMS::btnNaoAplicarClick()
{
    m_p.RegistraLOG(s("MANUTENCAO"), s("NAO APLICOU MATRIZ ICMS PADRAO"));
    bProblemas = false;
    accept();
}

void TFrmAtuMatrizICMS::aplica()
{
    // The data-repair window runs the job its flag names.
    const int r = Janelas::AbreModal(s("TFrmManut"), m_p, this, {{"bICMSUF", true}},
                                     s("Não foi possível abrir a manutenção do banco de dados para aplicar o padrão."));
    if (r != QDialog::Accepted) {
        // The job reported its failure; the current matrix stays, and the question with it.
        return;
    }
    // Written only after the job's window was accepted, so a run that failed or was given up
    // leaves no such line, and bProblemas keeps its value.
    m_p.RegistraLOG(s("MANUTENCAO"), s("APLICOU MATRIZ ICMS PADRAO"));
    bProblemas = false;
    accept();
}

void TFrmAtuMatrizICMS::ActFechar()
{
    m_p.Mensagens().Informacao(s("Utilize as opções \"APLICAR\" ou \"NÃO APLICAR\"."), s("AVISO"));
}

// The event is refused whatever the state, with a notice naming the two choices; the window ends
// through accept.
void TFrmAtuMatrizICMS::closeEvent(QCloseEvent* e)
{
    e->ignore();
    ActFechar();
}

void TFrmAtuMatrizICMS::keyPressEvent(QKeyEvent* e)
{
    // QDialog would turn Escape into a reject, ending the window without an answer, so the key
    // gets the same notice as closing.
    if (e->key() == Qt::Key_Escape) {
        ActFechar();
        return;
    }
    QDialog::keyPressEvent(e);
}
