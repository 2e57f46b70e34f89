#include "invoicing/FrmCadItemAvulso.h"

#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/DelegadosGrade.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

REGISTRA_JANELA(TFrmCadItemAvulso);

namespace {
TFrmCadastroGrade::TOpcoes opcoesFrmCadItemAvulso()
{
    TFrmCadastroGrade::TOpcoes o;
    o.bNovoAoEntrarVazia = false;
    return o;
}
} // namespace

TFrmCadItemAvulso::TFrmCadItemAvulso(TDMPrincipal& principal, QWidget* parent)
    : TFrmCadItemAvulso(principal, std::make_unique<TCadItemAvulso>(principal), parent)
{
}

TFrmCadItemAvulso::TFrmCadItemAvulso(TDMPrincipal& principal, std::unique_ptr<TCadItemAvulso> logica, QWidget* parent)
    : TFrmCadastroGrade(principal, logica->Cadastro(),
                        {{QStringLiteral("CM_DES_CRI"), s("Item")}, {QStringLiteral("CM_VAL_OR"), s("Valor")}},
                        opcoesFrmCadItemAvulso(), parent),
      m_logica(std::move(logica))
{
    setObjectName(QStringLiteral("FrmCadItemAvulso"));
    setWindowTitle(s("CADASTRO DE ITENS AVULSOS"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    BtnCancelar->setText(s("Cancel"));
    BtnExcluir->setText(s("Apagar"));
    BtnNovo->setToolTip(s("F6"));
    BtnSalvar->setToolTip(s("F7"));
    BtnCancelar->setToolTip(s("F8"));
    BtnExcluir->setToolTip(s("F8"));
    LigaTeclas(this, {{Qt::Key_F6, BtnNovo}, {Qt::Key_F7, BtnSalvar}, {Qt::Key_F8, BtnCancelar}});
    Grade->setItemDelegateForColumn(1, new TDelegadoNumeroGrade(QStringLiteral("#,##0.00"), Grade));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Excluiritem1 = PopupMenu1->addAction(s("Excluir item"));
    Excluiritem1->setObjectName(QStringLiteral("Excluiritem1"));
    connect(Excluiritem1, &QAction::triggered, this, &TFrmCadItemAvulso::BtnExcluirClick);
    Grade->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Grade->viewport()->mapToGlobal(p)); });

    resize(560, 420);
    Abre();
    LarguraPelosTitulos(Grade);
    Grade->setColumnWidth(0, qMax(Grade->columnWidth(0), 340));
}

void TFrmCadItemAvulso::BtnExcluirClick()
{
    Grade->ConfirmaEdicao();
    Tenta([this] { m_logica->Apaga(); });
    AjustaBotoes();
}
