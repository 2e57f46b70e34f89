/*
 * Shows the makers in a one-column grid built on TFrmCadastroGrade and leaves the deletion itself
 * to TCadFab. The public constructor creates the rules object and passes it to the private one,
 * because the base class needs that object's list before m_logica can be initialised. The button
 * and the context menu end in the same deletion.
 */
#include "products/FrmCadFab.h"

#include "ui/Cadastro.h"
#include "context/Janelas.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

REGISTRA_JANELA(TFrmCadFab);

TFrmCadFab::TFrmCadFab(TDMPrincipal& principal, QWidget* parent)
    : TFrmCadFab(principal, std::make_unique<TCadFab>(principal), parent)
{
}

namespace {
TFrmCadastroGrade::TOpcoes opcoesFab()
{
    TFrmCadastroGrade::TOpcoes o;
    o.bNovoAoEntrarVazia = false; // it starts on the list, even an empty one
    return o;
}
} // namespace

// Bases are initialised before members, so logica still holds the object when its list is handed
// to the base; the move into m_logica comes after.
TFrmCadFab::TFrmCadFab(TDMPrincipal& principal, std::unique_ptr<TCadFab> logica, QWidget* parent)
    : TFrmCadastroGrade(principal, logica->Cadastro(), {{QStringLiteral("CM_DES_FAB"), QStringLiteral("Fabricante")}}, opcoesFab(), parent),
      m_logica(std::move(logica))
{
    setObjectName(QStringLiteral("FrmCadFab"));
    setWindowTitle(QStringLiteral("CADASTRO DE FABRICANTES DE PRODUTOS"));
    Grade->setAlternatingRowColors(true);
    BtnCancelar->setText(QStringLiteral("Cancel"));
    BtnExcluir->setText(QStringLiteral("Apagar"));
    // "Apagar" stays enabled while a row is pending: it drops a new row.
    connect(&Cadastro(), &TCadastro::EstadoMudou, this, [this] { BtnExcluir->setEnabled(true); });
    BtnExcluir->setEnabled(true);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    ExcluirFabricante1 = PopupMenu1->addAction(QStringLiteral("Excluir fabricante"));
    ExcluirFabricante1->setObjectName(QStringLiteral("ExcluirFabricante1"));
    connect(ExcluirFabricante1, &QAction::triggered, this, &TFrmCadFab::ExcluirFabricante1Click);
    Grade->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Grade->viewport()->mapToGlobal(p)); });
    // Runs last, so a state change raised while opening already finds the handler connected above.
    Abre();
}

void TFrmCadFab::BtnExcluirClick()
{
    Grade->ConfirmaEdicao();
    Tenta([this] { m_logica->Exclui(); });
}

void TFrmCadFab::ExcluirFabricante1Click()
{
    BtnExcluirClick();
}
