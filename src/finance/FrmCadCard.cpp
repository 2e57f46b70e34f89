#include "finance/FrmCadCard.h"

#include "finance/AjudaFinanceiro.h"
#include "finance/Cartoes.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "ui/DelegadosGrade.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadCard);

namespace {
TFrmCadastroGrade::TOpcoes opcoesCard()
{
    TFrmCadastroGrade::TOpcoes o;
    o.bExcluir = false; // deleting is the context menu's
    o.bNovoNaSetaAbaixo = true;
    return o;
}
} // namespace

TFrmCadCard::TFrmCadCard(TDMPrincipal& principal, QWidget* parent)
    : TFrmCadCard(principal, std::make_unique<TCadCard>(principal), parent)
{
}

TFrmCadCard::TFrmCadCard(TDMPrincipal& principal, std::unique_ptr<TCadCard> logica, QWidget* parent)
    : TFrmCadastroTransferivel(principal, logica->Cadastro(),
                        {{QStringLiteral("CM_BND_CARD"), s("Bandeira")},
                         {QStringLiteral("CM_TIP_CARD"), s("Tipo de cartão")},
                         {QStringLiteral("CM_TAR_IFA"), s("Tarifa(%)")},
                         {QStringLiteral("CM_RCB_DIA"), s("Recebimento/dia")},
                         {QStringLiteral("CM_NOM_OPE"), s("Operadora")}},
                        opcoesCard(), parent),
      m_logica(std::move(logica))
{
    setObjectName(QStringLiteral("FrmCadCard"));
    setWindowTitle(s("CADASTRO DE CARTÕES"));
    m_bandeiras = new TDelegadoEscolhaGrade(Grade);
    Grade->setItemDelegateForColumn(0, m_bandeiras);
    auto* tipos = new TDelegadoEscolhaGrade(Grade);
    tipos->DefineTextos(Cartoes::Tipos());
    Grade->setItemDelegateForColumn(1, tipos);
    Grade->setItemDelegateForColumn(2, new TDelegadoNumeroGrade(QStringLiteral("##0.00"), Grade));
    m_operadoras = new TDelegadoEscolhaGrade(Grade);
    Grade->setItemDelegateForColumn(4, m_operadoras);

    BtnBandeiras = new QPushButton(s("Cadastro de Bandeiras"), this);
    BtnBandeiras->setObjectName(QStringLiteral("BtnBandeiras"));
    BtnOperadoras = new QPushButton(s("Cadastro de Operadoras"), this);
    BtnOperadoras->setObjectName(QStringLiteral("BtnOperadoras"));
    BtnInstrucoes = AjudaFinanceiro::CriaBotao(
        m_p, this,
        {{s("Manual passo-a-passo"),
          {AjudaFinanceiro::PassoAPasso(s("Alterar banco/conta de destino de recebimento em cartão"), 307),
           AjudaFinanceiro::PassoAPasso(s("Cadastrar cartões"), 85)}},
         {QString(), {AjudaFinanceiro::VideoAula(s("Guia de referência"), false)}}});
    // Novo, Salvar, Cancelar, the two registers, then Fechar and the instructions at the end.
    LinhaBotoes->removeWidget(BtnFechar);
    LinhaBotoes->insertWidget(3, BtnBandeiras);
    LinhaBotoes->insertWidget(4, BtnOperadoras);
    LinhaBotoes->addWidget(BtnInstrucoes);
    LinhaBotoes->addWidget(BtnFechar);
    for (QPushButton* b : {BtnBandeiras, BtnOperadoras})
        b->setAutoDefault(false);

    LblComoPreencher = new QLabel(s("Recebimento/ dia  - como preencher"), this);
    LblComoPreencher->setObjectName(QStringLiteral("LblComoPreencher"));
    QFont f = LblComoPreencher->font();
    f.setUnderline(true);
    LblComoPreencher->setFont(f);
    Label1 = new QLabel(s("- Para incluir um novo cartão, tecle \"SETA PARA BAIXO\" dentro da grade."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(s("- Para excluir ou transferir um cartão, clique com o botão direito do mouse na grade."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    for (QLabel* l : {LblComoPreencher, Label1, Label2}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    if (auto* lay = qobject_cast<QVBoxLayout*>(layout())) {
        lay->insertWidget(1, LblComoPreencher);
        lay->insertWidget(2, Label1);
        lay->insertWidget(3, Label2);
    }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Apagarcartao1 = PopupMenu1->addAction(s("Apagar cartão"));
    Apagarcartao1->setObjectName(QStringLiteral("Apagarcartao1"));
    ApagareTransferir1 = PopupMenu1->addAction(s("Apagar e Transferir para outro cartão"));
    ApagareTransferir1->setObjectName(QStringLiteral("ApagareTransferir1"));
    connect(Apagarcartao1, &QAction::triggered, this, &TFrmCadCard::Apagarcartao1Click);
    connect(ApagareTransferir1, &QAction::triggered, this, &TFrmCadCard::ApagareTransferir1Click);
    Grade->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Grade->viewport()->mapToGlobal(p)); });
    connect(BtnBandeiras, &QPushButton::clicked, this, &TFrmCadCard::BtnBandeirasClick);
    connect(BtnOperadoras, &QPushButton::clicked, this, &TFrmCadCard::BtnOperadorasClick);
    resize(860, 480);
    releTudo();
    LarguraPelosTitulos(Grade, s("Bandeira"));
}

void TFrmCadCard::releTudo()
{
    Tenta([this] { m_logica->Abre(); });
    m_bandeiras->DefineTextos(m_logica->Bandeiras());
    m_operadoras->DefineTextos(m_logica->Operadoras());
    Grade->viewport()->update();
}

void TFrmCadCard::BtnBandeirasClick()
{
    Grade->ConfirmaEdicao();
    Janelas::AbreModal(QStringLiteral("TFrmCadBnd"), m_p, this);
    releTudo();
}

void TFrmCadCard::BtnOperadorasClick()
{
    Grade->ConfirmaEdicao();
    Janelas::AbreModal(QStringLiteral("TFrmCadOperadora"), m_p, this);
    releTudo();
}

void TFrmCadCard::Apagarcartao1Click()
{
    Grade->ConfirmaEdicao();
    Tenta([this] { m_logica->Apaga(); });
}

void TFrmCadCard::ApagareTransferir1Click()
{
    TransfereEApaga(*m_logica, QStringLiteral("TFrmSelCard"), "iCodCard");
}

void TFrmCadCard::LblComoPreencherClick()
{
    m_p.Mensagens().Informacao(TCadCard::AjudaDias(true), kInformacao);
}

bool TFrmCadCard::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease && (o == LblComoPreencher || o == Label1 || o == Label2)) {
        LblComoPreencherClick();
        return true;
    }
    return TFrmCadastroTransferivel::eventFilter(o, e);
}

void TFrmCadCard::reject()
{
    Grade->ConfirmaEdicao();
    bool fecha = false;
    Tenta([&] { fecha = m_logica->Fecha(); });
    if (!fecha) {
        FocaRecusa();
        return;
    }
    QDialog::reject();
}

void TFrmCadCard::closeEvent(QCloseEvent* e)
{
    // The window system's close (Alt+F4, the close box): the register closes by its button.
    if (e->spontaneous()) {
        m_p.Mensagens().Aviso(s("Utilize o botão fechar."), kAviso);
        e->ignore();
        return;
    }
    TFrmCadastroTransferivel::closeEvent(e);
}
