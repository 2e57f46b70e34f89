/*
 * Shows the older account register as a grid of name and slip fee, with two ways to delete in the
 * context menu. Plain deletion goes to TCadBco::Exclui, and deletion with transfer goes to
 * TransfereEApaga of the base form, which receives the same logic object. The private constructor
 * builds the base from the logic's register before taking ownership of the logic.
 */
#include "finance/FrmCadBco.h"

#include "finance/AjudaFinanceiro.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "ui/DelegadosGrade.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

REGISTRA_JANELA(TFrmCadBco);

namespace {
TFrmCadastroGrade::TOpcoes opcoesCadBco()
{
    TFrmCadastroGrade::TOpcoes o;
    o.bExcluir = false; // deleting is the context menu's
    o.bNovoAoEntrarVazia = false;
    return o;
}
} // namespace

TFrmCadBco::TFrmCadBco(TDMPrincipal& principal, QWidget* parent) : TFrmCadBco(principal, std::make_unique<TCadBco>(principal), parent)
{
}

// The order of the column list sets the grid's column numbers: 0 is CM_DES_BCO and 1 is
// CM_TAR_BLT. Code below refers to columns by these numbers, so a column inserted in front shifts
// them.
TFrmCadBco::TFrmCadBco(TDMPrincipal& principal, std::unique_ptr<TCadBco> logica, QWidget* parent)
    : TFrmCadastroTransferivel(principal, logica->Cadastro(),
                        {{QStringLiteral("CM_DES_BCO"), s("Banco/Conta")},
                         {QStringLiteral("CM_TAR_BLT"), s("Valor da tarifa do boleto\npara baixa manual")}},
                        opcoesCadBco(), parent),
      m_logica(std::move(logica))
{
    setObjectName(QStringLiteral("FrmCadBco"));
    setWindowTitle(s("CADASTRO DE BANCO/CONTA"));
    // Column 1 is the fee, shown with two decimals. The grid is the delegate's parent and frees
    // it, since setItemDelegateForColumn takes no ownership.
    Grade->setItemDelegateForColumn(1, new TDelegadoNumeroGrade(QStringLiteral("#0.00"), Grade));
    // Esc closes; the three buttons are the register's own.
    if (BtnFechar)
        BtnFechar->hide();
    BtnInstrucoes = AjudaFinanceiro::CriaBotao(m_p, this, {{QString(), {AjudaFinanceiro::VideoAula(s("Vídeo aula"), true)}}});
    LinhaBotoes->addWidget(BtnInstrucoes);

    // The menu and its actions belong to the form through Qt parenthood, so the raw pointers in
    // the class need no delete.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Excluirbancoconta1 = PopupMenu1->addAction(s("Excluir banco/conta"));
    Excluirbancoconta1->setObjectName(QStringLiteral("Excluirbancoconta1"));
    Excluiretransferir1 = PopupMenu1->addAction(s("Excluir e transferir contas para outro banco/conta"));
    Excluiretransferir1->setObjectName(QStringLiteral("Excluiretransferir1"));
    connect(Excluirbancoconta1, &QAction::triggered, this, &TFrmCadBco::Excluirbancoconta1Click);
    connect(Excluiretransferir1, &QAction::triggered, this, &TFrmCadBco::Excluiretransferir1Click);
    Grade->setContextMenuPolicy(Qt::CustomContextMenu);
    // Popup returns at once, and the chosen action arrives later through its triggered signal.
    connect(Grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Grade->viewport()->mapToGlobal(p)); });
    resize(560, 420);
    Abre();
    LarguraPelosTitulos(Grade, s("Banco/Conta"));
}

void TFrmCadBco::Excluirbancoconta1Click()
{
    Grade->ConfirmaEdicao();
    Tenta([this] { m_logica->Exclui(); });
}

// The picker is named by its class name as text, so renaming that window would still compile here.
// This register uses TFrmSelBcoCta, while TFrmCadBcoConta uses TFrmSelBcoConta.
void TFrmCadBco::Excluiretransferir1Click()
{
    TransfereEApaga(*m_logica, QStringLiteral("TFrmSelBcoCta"), "iCodBco");
}
