/*
 * Shows the kits in a two-column grid over TCadKit's list, with deletion from the button or the
 * context menu and function keys for moving and for the main buttons. The dialog also serves as a
 * chooser: once a kit has been saved, it closes as accepted and Escolha gives that kit's key.
 */
#include "products/FrmCadKit.h"

#include "context/Janelas.h"
#include "ui/Cadastro.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

REGISTRA_JANELA(TFrmCadKit);

TFrmCadKit::TFrmCadKit(TDMPrincipal& principal, QWidget* parent)
    : TFrmCadKit(principal, std::make_unique<TCadKit>(principal), parent)
{
}

namespace {
TFrmCadastroGrade::TOpcoes opcoesCadKit()
{
    TFrmCadastroGrade::TOpcoes o;
    o.bNovoAoEntrarVazia = false;
    return o;
}
} // namespace

TFrmCadKit::TFrmCadKit(TDMPrincipal& principal, std::unique_ptr<TCadKit> logica, QWidget* parent)
    : TFrmCadastroGrade(principal, logica->Cadastro(),
                        {{QStringLiteral("CM_NOM_KIT"), QStringLiteral("Nome do kit")},
                         {QStringLiteral("CM_OBS_KIT"), QString::fromUtf8("Observação")}},
                        opcoesCadKit(), parent),
      m_logica(std::move(logica))
{
    setObjectName(QStringLiteral("FrmCadKit"));
    setWindowTitle(QStringLiteral("CADASTRO DE KIT"));
    Grade->setColumnWidth(0, 260);
    Grade->setColumnWidth(1, 380);
    resize(720, 420);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    ExcluirkitSelecionado1 = PopupMenu1->addAction(QStringLiteral("Excluir kit Selecionado"));
    ExcluirkitSelecionado1->setObjectName(QStringLiteral("ExcluirkitSelecionado1"));
    connect(ExcluirkitSelecionado1, &QAction::triggered, this, &TFrmCadKit::BtnExcluirClick);
    Grade->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Grade->viewport()->mapToGlobal(p)); });
    Abre();
}

void TFrmCadKit::BtnExcluirClick()
{
    Grade->ConfirmaEdicao();
    Tenta([this] { m_logica->Exclui(); });
}

void TFrmCadKit::keyPressEvent(QKeyEvent* e)
{
    // A key whose button is disabled does nothing, yet it is still consumed and does not reach the
    // base class.
    const auto aciona = [](QPushButton* b) {
        if (b && b->isEnabled())
            b->click();
    };
    switch (e->key()) {
    // The movement keys settle the open cell first, so the list moves with the typed text already
    // in it.
    case Qt::Key_F2: Grade->ConfirmaEdicao(); Tenta([this] { Cadastro().Primeiro(); }); return;
    case Qt::Key_F3: Grade->ConfirmaEdicao(); Tenta([this] { Cadastro().Ultimo(); }); return;
    case Qt::Key_F4: Grade->ConfirmaEdicao(); Tenta([this] { Cadastro().Anterior(); }); return;
    case Qt::Key_F5: Grade->ConfirmaEdicao(); Tenta([this] { Cadastro().Proximo(); }); return;
    case Qt::Key_F6: aciona(BtnNovo); return;
    case Qt::Key_F7: aciona(BtnSalvar); return;
    case Qt::Key_F8: aciona(BtnCancelar); return;
    default: TFrmCadastroGrade::keyPressEvent(e);
    }
}

// With 12 as the last saved key this returns 12; with 0 or less it returns an invalid QVariant,
// meaning no choice.
QVariant TFrmCadKit::Escolha() const
{
    return m_logica->SalvoPorUltimo() > 0 ? QVariant(m_logica->SalvoPorUltimo()) : QVariant();
}

// Accepting and rejecting a QDialog both pass through done. If a kit was saved and the user then
// presses Escape, r is Rejected but the caller gets Accepted; with nothing saved, r goes through
// unchanged.
void TFrmCadKit::done(int r)
{
    TFrmCadastroGrade::done(m_logica->SalvoPorUltimo() > 0 ? int(QDialog::Accepted) : r);
}
