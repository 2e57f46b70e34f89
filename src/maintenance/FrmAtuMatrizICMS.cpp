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
    btnNaoAplicar->setAutoDefault(false);
    baixo->addWidget(btnNaoAplicar);
    baixo->addStretch();
    auto* sobre = new QWidget(this);
    auto* pilha = new QStackedLayout(sobre);
    pilha->setStackingMode(QStackedLayout::StackAll);
    btnAplicar = cria<QPushButton>(sobre, "btnAplicar");
    btnAplicar->setText(s("APLICAR PADRÃO"));
    btnAplicar->setAutoDefault(false);
    login.Cria(sobre, s("DIGITE SEU LOGIN E SENHA PARA APLICAR O PADRÃO DO SISTEMA"), s("APLICAR"));
    pilha->addWidget(btnAplicar);
    pilha->addWidget(login.grupo);
    baixo->addWidget(sobre);
    lay->addLayout(baixo);
    connect(btnNaoAplicar, &QPushButton::clicked, this, &TFrmAtuMatrizICMS::btnNaoAplicarClick);
    connect(btnAplicar, &QPushButton::clicked, this, &TFrmAtuMatrizICMS::btnAplicarClick);
    connect(login.btn, &QPushButton::clicked, this, &TFrmAtuMatrizICMS::btnAplicarLoginClick);
}

void TFrmAtuMatrizICMS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    const bool usuarios = m_p.TemUsuarios();
    login.grupo->setVisible(usuarios);
    btnAplicar->setVisible(!usuarios);
    if (usuarios)
        login.EdtUsuario->setFocus();
}

void TFrmAtuMatrizICMS::btnNaoAplicarClick()
{
    m_p.RegistraLOG(s("MANUTENCAO"), s("NAO APLICOU MATRIZ ICMS PADRAO"));
    bProblemas = false;
    accept();
}

void TFrmAtuMatrizICMS::btnAplicarClick()
{
    if (m_p.TemUsuarios())
        return;
    aplica();
}

void TFrmAtuMatrizICMS::btnAplicarLoginClick()
{
    if (!login.btn->isEnabled())
        return;
    if (!AutorizaManutencao(m_p, login.EdtUsuario->text(), login.EdtSenha->text())) {
        login.EdtSenha->clear();
        login.EdtSenha->setFocus();
        return;
    }
    aplica();
}

void TFrmAtuMatrizICMS::aplica()
{
    // The data-repair window runs the job its flag names; one without it would run nothing and
    // close as if the matrix had been applied.
    auto manut = Janelas::CriaModal(s("TFrmManut"), m_p, this);
    if (!manut || manut->metaObject()->indexOfProperty("bICMSUF") < 0) {
        if (manut)
            m_p.Mensagens().Aviso(Janelas::kIndisponivel, kAviso);
        return;
    }
    manut->setProperty("bICMSUF", true);
    const int r = manut->exec();
    manut.reset();
    if (r != QDialog::Accepted) {
        // The job reported its failure; the current matrix stays, and the question with it.
        return;
    }
    m_p.RegistraLOG(s("MANUTENCAO"), s("APLICOU MATRIZ ICMS PADRAO"));
    bProblemas = false;
    accept();
}

void TFrmAtuMatrizICMS::ActFechar()
{
    m_p.Mensagens().Informacao(s("Utilize as opções \"APLICAR\" ou \"NÃO APLICAR\"."), s("AVISO"));
}

void TFrmAtuMatrizICMS::closeEvent(QCloseEvent* e)
{
    e->ignore();
    ActFechar();
}

void TFrmAtuMatrizICMS::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        ActFechar();
        return;
    }
    QDialog::keyPressEvent(e);
}
