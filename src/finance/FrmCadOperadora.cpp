#include "finance/FrmCadOperadora.h"

#include "finance/AjudaFinanceiro.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "ui/DelegadosGrade.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadOperadora);

namespace {
TFrmCadastroGrade::TOpcoes opcoesOperadora()
{
    TFrmCadastroGrade::TOpcoes o;
    o.bExcluir = false; // the context menu's move is the only deletion
    o.bNovoNaSetaAbaixo = true;
    return o;
}
} // namespace

TFrmCadOperadora::TFrmCadOperadora(TDMPrincipal& principal, QWidget* parent)
    : TFrmCadOperadora(principal, std::make_unique<TCadOperadora>(principal), parent)
{
}

TFrmCadOperadora::TFrmCadOperadora(TDMPrincipal& principal, std::unique_ptr<TCadOperadora> logica, QWidget* parent)
    : TFrmCadastroTransferivel(principal, logica->Cadastro(),
                        {{QStringLiteral("CM_NOM_OPE"), s("Operadora")}, {QStringLiteral("CM_DES_BCO"), s("Banco/Conta Destino")}},
                        opcoesOperadora(), parent),
      m_logica(std::move(logica))
{
    setObjectName(QStringLiteral("FrmCadOperadora"));
    setWindowTitle(s("CADASTRO DE OPERADORAS DE CARTÃO"));
    m_contas = new TDelegadoEscolhaGrade(Grade);
    Grade->setItemDelegateForColumn(1, m_contas);
    if (BtnFechar)
        BtnFechar->hide();
    BtnCadBcoConta = new QPushButton(s("Cad. Banco/Conta"), this);
    BtnCadBcoConta->setObjectName(QStringLiteral("BtnCadBcoConta"));
    BtnCadBcoConta->setAutoDefault(false);
    BtnInstrucoes = AjudaFinanceiro::CriaBotao(
        m_p, this,
        {{s("Manual passo-a-passo"),
          {AjudaFinanceiro::PassoAPasso(s("Alterar banco/conta de destino de recebimento em cartão"), 307)}}});
    LinhaBotoes->addWidget(BtnCadBcoConta);
    LinhaBotoes->addWidget(BtnInstrucoes);

    Label1 = new QLabel(s("- Para incluir uma nova operadora, tecle \"SETA PARA BAIXO\" dentro da grade."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(s("- Para excluir uma operadora, clique com o botão direito do mouse na grade."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    if (auto* lay = qobject_cast<QVBoxLayout*>(layout())) {
        lay->insertWidget(1, Label1);
        lay->insertWidget(2, Label2);
    }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    TransferirApagar1 = PopupMenu1->addAction(s("Transferir/Apagar Operadora"));
    TransferirApagar1->setObjectName(QStringLiteral("TransferirApagar1"));
    connect(TransferirApagar1, &QAction::triggered, this, &TFrmCadOperadora::TransferirApagar1Click);
    Grade->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Grade->viewport()->mapToGlobal(p)); });
    connect(BtnCadBcoConta, &QPushButton::clicked, this, &TFrmCadOperadora::BtnCadBcoContaClick);
    resize(620, 440);
    Tenta([this] { m_logica->Abre(); });
    mostraContas();
    LarguraPelosTitulos(Grade, s("Operadora"));
}

void TFrmCadOperadora::mostraContas()
{
    m_contas->DefineTextos(m_logica->Contas());
}

void TFrmCadOperadora::BtnCadBcoContaClick()
{
    Grade->ConfirmaEdicao();
    Janelas::AbreModal(QStringLiteral("TFrmCadBcoConta"), m_p, this);
    Tenta([this] { m_logica->ReleContas(); });
    mostraContas();
}

void TFrmCadOperadora::TransferirApagar1Click()
{
    TransfereEApaga(*m_logica, QStringLiteral("TFrmSelOperadora"), "iCodOpe");
}
