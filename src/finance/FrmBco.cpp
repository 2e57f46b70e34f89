/*
 * Shows the bank register as a one-column grid whose deletion is reached from a context menu. The
 * public constructor makes the TBco logic and passes it to the private one, which gives its
 * register to the base form and then keeps the logic. Abre runs once the buttons and the menu are
 * in place.
 */
#include "finance/FrmBco.h"

#include "finance/AjudaFinanceiro.h"
#include "ui/Cadastro.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

REGISTRA_JANELA(TFrmBco);

namespace {
// A free function because the options are an argument of the base constructor, which runs before
// any member of the form exists.
TFrmCadastroGrade::TOpcoes opcoesBco()
{
    TFrmCadastroGrade::TOpcoes o;
    o.bExcluir = false; // deleting is the context menu's
    o.bNovoAoEntrarVazia = false;
    return o;
}
} // namespace

TFrmBco::TFrmBco(TDMPrincipal& principal, QWidget* parent) : TFrmBco(principal, std::make_unique<TBco>(principal), parent) {}

// The base is built before m_logica, so logica is still valid when Cadastro() is called; the later
// move passes on the pointer and leaves the object where it is.
TFrmBco::TFrmBco(TDMPrincipal& principal, std::unique_ptr<TBco> logica, QWidget* parent)
    : TFrmCadastroGrade(principal, logica->Cadastro(), {{QStringLiteral("CM_DES_BCO"), s("Banco")}}, opcoesBco(), parent),
      m_logica(std::move(logica))
{
    setObjectName(QStringLiteral("FrmBco"));
    setWindowTitle(s("CADASTRO DE BANCOS"));
    if (BtnFechar)
        BtnFechar->hide();
    BtnInstrucoes = AjudaFinanceiro::CriaBotao(m_p, this, {{QString(), {AjudaFinanceiro::VideoAula(s("Vídeo aula"), false)}}});
    LinhaBotoes->addWidget(BtnInstrucoes);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Excluirbanco1 = PopupMenu1->addAction(s("Excluir banco"));
    Excluirbanco1->setObjectName(QStringLiteral("Excluirbanco1"));
    connect(Excluirbanco1, &QAction::triggered, this, &TFrmBco::Excluirbanco1Click);
    Grade->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point comes in viewport coordinates, so it is mapped from the viewport; mapping from the
    // grid itself would shift the menu by the headers.
    connect(Grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Grade->viewport()->mapToGlobal(p)); });
    resize(460, 420);
    Abre();
    LarguraPelosTitulos(Grade, s("Banco"));
}

void TFrmBco::Excluirbanco1Click()
{
    // Comes before the deletion, so that Exclui does not run with a cell still being edited.
    Grade->ConfirmaEdicao();
    Tenta([this] { m_logica->Exclui(); });
}
