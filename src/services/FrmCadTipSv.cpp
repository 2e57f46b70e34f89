#include "services/FrmCadTipSv.h"

#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/Janelas.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>

REGISTRA_JANELA(TFrmCadTipSv);

namespace {
TFrmCadastroGrade::TOpcoes opcoesTipo()
{
    TFrmCadastroGrade::TOpcoes o;
    o.bExcluir = false; // deleting is the context menu's
    o.bNovoAoEntrarVazia = false;
    return o;
}

} // namespace

TFrmCadTipSv::TFrmCadTipSv(TDMPrincipal& principal, QWidget* parent)
    : TFrmCadTipSv(principal, std::make_unique<TCadTipSv>(principal), parent)
{
}

TFrmCadTipSv::TFrmCadTipSv(TDMPrincipal& principal, std::unique_ptr<TCadTipSv> logica, QWidget* parent)
    : TFrmCadastroGrade(principal, logica->Cadastro(), {{QStringLiteral("CM_DES_TIP"), QStringLiteral("Tipo")}}, opcoesTipo(), parent),
      m_logica(std::move(logica))
{
    setObjectName(QStringLiteral("FrmCadTipSv"));
    setWindowTitle(QString::fromUtf8("CADASTRO DE TIPO DE SERVIÇO"));
    // The window closes with Esc or its close box; the three buttons are the register's own.
    if (BtnFechar)
        BtnFechar->hide();
    BtnNovo->setToolTip(QStringLiteral("F6"));
    BtnSalvar->setToolTip(QStringLiteral("F7"));
    BtnCancelar->setToolTip(QStringLiteral("F8"));
    LigaTeclas(this, {{Qt::Key_F6, BtnNovo}, {Qt::Key_F7, BtnSalvar}, {Qt::Key_F8, BtnCancelar}});

    Label1 = new QLabel(QString::fromUtf8("Botão direito do mouse para excluir."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout()->addWidget(Label1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Excluirtipodeservio1 = PopupMenu1->addAction(QString::fromUtf8("Excluir tipo de serviço"));
    Excluirtipodeservio1->setObjectName(QStringLiteral("Excluirtipodeservio1"));
    connect(Excluirtipodeservio1, &QAction::triggered, this, &TFrmCadTipSv::Excluirtipodeservio1Click);
    Grade->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Grade->viewport()->mapToGlobal(p)); });
    Abre();
}

void TFrmCadTipSv::showEvent(QShowEvent* e)
{
    TFrmCadastroGrade::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    if (Cadastro().Vazio())
        BtnNovoClick();
}

void TFrmCadTipSv::Excluirtipodeservio1Click()
{
    Grade->ConfirmaEdicao();
    Tenta([this] { m_logica->ExcluiTipo(); });
}
