// The situation's register and remove buttons, the deliverer's code box, the customer name's
// update and register, and the "Resumo das Comissões" page of the counter-sale window. The rules
// are TSituacoesVenda's, TPartesVenda's, TNomeClienteVenda's and TComissoesVenda's.
#include "sales/FrmNovoVenda.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "sales/ComissoesVenda.h"
#include "sales/NomeClienteVenda.h"
#include "sales/PartesVenda.h"
#include "sales/SituacoesVenda.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Cadastro.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <functional>

namespace {

// Clicks and double clicks on a label, which has no signals of its own.
class TCliquesFrmNovoVendaControles : public QObject {
public:
    TCliquesFrmNovoVendaControles(QObject* pai, std::function<void()> clique, std::function<void()> duplo)
        : QObject(pai), m_clique(std::move(clique)), m_duplo(std::move(duplo))
    {
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A double click is a click first, as the user sees it; its second release is no new click.
        if (e->type() == QEvent::MouseButtonRelease) {
            if (!m_depoisDoDuplo)
                m_clique();
            m_depoisDoDuplo = false;
            return true;
        }
        if (e->type() == QEvent::MouseButtonDblClick) {
            m_depoisDoDuplo = true;
            m_duplo();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_clique, m_duplo;
    bool m_depoisDoDuplo = false;
};

// The wait of the pointer resting on a field: entering starts it (hourglass), leaving or any
// button stops it. It never takes the event, so the clicks still reach the field.
class TPausaFrmNovoVendaControles : public QObject {
public:
    TPausaFrmNovoVendaControles(QObject* pai, QWidget* campo, QTimer* timer) : QObject(pai), m_campo(campo), m_timer(timer) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Enter:
            m_timer->start();
            m_campo->setCursor(Qt::WaitCursor);
            break;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            m_timer->stop();
            m_campo->setCursor(Qt::PointingHandCursor);
            break;
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }

private:
    QWidget* m_campo;
    QTimer* m_timer;
};

QTableWidget* resumoFrmNovoVendaControles(const char* nome, const QString& titulo)
{
    auto* g = new QTableWidget(0, 2);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels({titulo, QStringLiteral("Total")});
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void preencheFrmNovoVendaControles(QTableWidget* g, const QList<QPair<QString, TCentavos>>& linhas)
{
    g->setRowCount(static_cast<int>(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        g->setItem(i, 0, new QTableWidgetItem(linhas[i].first));
        auto* v = new QTableWidgetItem(linhas[i].second.Texto());
        v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(i, 1, v);
    }
}

} // namespace

void TFrmNovoVenda::montaControles()
{
    // "..." and the remove button beside the situation box.
    if (auto* ls = qobject_cast<QBoxLayout*>(CmbSituacao->parentWidget()->layout())) {
        auto* linha = new QHBoxLayout;
        BtnSelSituacao = new QPushButton(QStringLiteral("..."));
        BtnSelSituacao->setObjectName(QStringLiteral("BtnSelSituacao"));
        BtnSelSituacao->setToolTip(s("Cadastro de situações"));
        BtnExcluiSituacao = new QPushButton(s("Remover situação"));
        BtnExcluiSituacao->setObjectName(QStringLiteral("BtnExcluiSituacao"));
        const int i = ls->indexOf(CmbSituacao);
        ls->removeWidget(CmbSituacao);
        linha->addWidget(new QLabel(s("Situação:")));
        linha->addWidget(CmbSituacao, 1);
        linha->addWidget(BtnSelSituacao);
        linha->addWidget(BtnExcluiSituacao);
        ls->insertLayout(i, linha);
    }
    CmbSituacao->setMaxVisibleItems(15);

    // The deliverer's code, before the deliverer's button.
    EdtCodEntregador = new QLineEdit;
    EdtCodEntregador->setObjectName(QStringLiteral("EdtCodEntregador"));
    EdtCodEntregador->setToolTip(s("Código do entregador"));
    EdtCodEntregador->setMaximumWidth(80);
    for (QBoxLayout* l : BtnEntregador->parentWidget()->findChildren<QBoxLayout*>()) {
        const int i = l->indexOf(BtnEntregador);
        if (i >= 0) {
            l->insertWidget(i, EdtCodEntregador);
            break;
        }
    }

    // The customer's menu: the name's update and the register join the transfer and the removal.
    Atualizardados1 = new QAction(s("Atualizar nome do Cliente"), PopCli);
    Atualizardados1->setObjectName(QStringLiteral("Atualizardados1"));
    PopCli->insertAction(AlterarCliente1, Atualizardados1);
    AbrircadastrodoCliente1 = new QAction(s("Abrir cadastro do Cliente"), PopCli);
    AbrircadastrodoCliente1->setObjectName(QStringLiteral("AbrircadastrodoCliente1"));
    PopCli->insertAction(Removerclientedavenda1, AbrircadastrodoCliente1);
    LblCliente->setCursor(Qt::PointingHandCursor);
    LblCliente->installEventFilter(new TCliquesFrmNovoVendaControles(
        this, [this] { LblClienteClick(); }, [this] { LblClienteDblClick(); }));
    // Resting the pointer on the name for a moment shows the customer's phones; any button or
    // leaving the name stops the wait. Installed last, so it sees the clicks before they are taken.
    TimerInfoCli = new QTimer(this);
    TimerInfoCli->setObjectName(QStringLiteral("TimerInfoCli"));
    TimerInfoCli->setSingleShot(true);
    TimerInfoCli->setInterval(1500);
    connect(TimerInfoCli, &QTimer::timeout, this, &TFrmNovoVenda::TimerInfoCliTimer);
    LblCliente->installEventFilter(new TPausaFrmNovoVendaControles(this, LblCliente, TimerInfoCli));
    LblTituloCliente = new QLabel(s("Cliente:"));
    LblTituloCliente->setObjectName(QStringLiteral("LblTituloCliente"));
    LblTituloCliente->setCursor(Qt::PointingHandCursor);
    LblTituloCliente->installEventFilter(new TCliquesFrmNovoVendaControles(
        this, [this] { LblTituloClienteClick(); }, [this] { LblTituloClienteClick(); }));
    if (auto* gc = qobject_cast<QGridLayout*>(GrpCliente->layout())) {
        // The caption before the name, which keeps its row.
        const int i = gc->indexOf(LblCliente);
        int linha = 0, coluna = 0, altura = 0, largura = 0;
        gc->getItemPosition(i, &linha, &coluna, &altura, &largura);
        gc->removeWidget(LblCliente);
        auto* l = new QHBoxLayout;
        l->addWidget(LblTituloCliente);
        l->addWidget(LblCliente, 1);
        gc->addLayout(l, linha, coluna, altura, largura);
    }

    // "Profissionais": the commissions and their summary on two pages.
    auto* lpr = qobject_cast<QBoxLayout*>(TabProfissionais->layout());
    PgcComissoes = new QTabWidget;
    PgcComissoes->setObjectName(QStringLiteral("PgcComissoes"));
    auto* pagina = new QWidget;
    auto* lp = new QVBoxLayout(pagina);
    while (QLayoutItem* it = lpr->takeAt(0)) {
        if (QWidget* w = it->widget())
            lp->addWidget(w);
        else if (QLayout* l = it->layout())
            lp->addLayout(l);
        if (!it->layout())
            delete it;
    }
    PgcComissoes->addTab(pagina, s("Comissões"));
    auto* resumo = new QWidget;
    resumo->setObjectName(QStringLiteral("TabResumoComissoes"));
    auto* lres = new QGridLayout(resumo);
    GrdResumoProfissional = resumoFrmNovoVendaControles("GrdResumoProfissional", QStringLiteral("Profissional"));
    GrdResumoTipo = resumoFrmNovoVendaControles("GrdResumoTipo", QStringLiteral("Tipo"));
    LblResumoTotal = new QLabel;
    LblResumoTotal->setObjectName(QStringLiteral("LblResumoTotal"));
    lres->addWidget(new QLabel(QStringLiteral("Por Profissional")), 0, 0);
    lres->addWidget(new QLabel(QStringLiteral("Por Tipo")), 0, 1);
    lres->addWidget(GrdResumoProfissional, 1, 0);
    lres->addWidget(GrdResumoTipo, 1, 1);
    lres->addWidget(LblResumoTotal, 2, 0, 1, 2);
    PgcComissoes->addTab(resumo, s("Resumo das Comissões"));
    lpr->addWidget(PgcComissoes);

    connect(BtnSelSituacao, &QPushButton::clicked, this, &TFrmNovoVenda::BtnSelSituacaoClick);
    connect(BtnExcluiSituacao, &QPushButton::clicked, this, &TFrmNovoVenda::BtnExcluiSituacaoClick);
    connect(EdtCodEntregador, &QLineEdit::returnPressed, this, &TFrmNovoVenda::EdtCodEntregadorEnter);
    connect(Atualizardados1, &QAction::triggered, this, &TFrmNovoVenda::Atualizardados1Click);
    connect(AbrircadastrodoCliente1, &QAction::triggered, this, &TFrmNovoVenda::AbrircadastrodoCliente1Click);
    // "APELIDO" orders the general rows by professional, any other title by kind.
    connect(GrdComissoes->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        m_bApelido = coluna == 1;
        CarregaPartes();
    });
}

// ---- situations ------------------------------------------------------------------------------------

void TFrmNovoVenda::BtnSelSituacaoClick()
{
    if (!m_venda.TemVenda())
        return;
    TSituacoesVenda sit(m_p, m_venda.Codigo(), m_venda.EhOrcamento());
    m_p.AlphaBlend(this, true);
    TentaCadastro(m_p, [&] {
        sit.Seleciona([this] {
            return Janelas::AbreModal(QStringLiteral("TFrmCadSituacoes"), m_p, this, {{"sTipo", m_venda.EhOrcamento() ? QStringLiteral("ORC_VENDA") : QStringLiteral("VENDA")}}) ==
                   QDialog::Accepted;
        });
    });
    m_p.AlphaBlend(this, false);
    m_venda.Rele();
    Mostra();
}

void TFrmNovoVenda::BtnExcluiSituacaoClick()
{
    if (!m_venda.TemVenda())
        return;
    TentaCadastro(m_p, [&] { TSituacoesVenda(m_p, m_venda.Codigo(), m_venda.EhOrcamento()).Remove(); });
    m_venda.Rele();
    Mostra();
}

// ---- the deliverer's code ----------------------------------------------------------------------------

void TFrmNovoVenda::EdtCodEntregadorEnter()
{
    const QString t = EdtCodEntregador->text().trimmed();
    if (t.isEmpty())
        return;
    TPartesVenda partes(m_p, m_venda);
    partes.pai = this;
    if (partes.EntregadorPorCodigo(t))
        EdtCodEntregador->clear();
    Mostra();
}

// ---- the customer's name ------------------------------------------------------------------------------

void TFrmNovoVenda::Atualizardados1Click()
{
    TNomeClienteVenda nome(m_p, m_venda);
    nome.Salva = [this] {
        BtnPostClick();
        return !m_venda.EmAndamento();
    };
    nome.bSemPergunta = bPerguntarNomeCli;
    bPerguntarNomeCli = false;
    nome.Atualiza();
    Mostra();
    if (!nome.sCampoFoco.isEmpty()) {
        PgcVenda->setCurrentWidget(TabProdutos);
        EdtPesq->setFocus();
    }
}

// The register changed the name: the sale's copy may follow it.
void TFrmNovoVenda::perguntaNomeCliente()
{
    bool diferente = false;
    TentaCadastro(m_p, [&] { diferente = TNomeClienteVenda(m_p, m_venda).NomeDiferente(); });
    if (diferente && m_p.Mensagens().Pergunta(m_venda.TextosPartes().sNomeDiferente, kPergunta))
        Atualizardados1Click();
}

void TFrmNovoVenda::AbrircadastrodoCliente1Click()
{
    if (!m_venda.TemVenda())
        return;
    if (!m_p.TemAutorizacaoAcesso(1)) {
        m_p.Mensagens().Aviso(s("USUÁRIO logado não tem acesso ao cadastro do cliente."), kAviso);
        return;
    }
    Janelas::AbreModal(QStringLiteral("TFrmNovoCadcli"), m_p, this, {{"iCodAbre", m_venda.Valor(QStringLiteral("CM_COD_CLI")).toInt()}});
    // Asked once: the update that follows needs no question of its own.
    bool diferente = false;
    TentaCadastro(m_p, [&] { diferente = TNomeClienteVenda(m_p, m_venda).NomeDiferente(); });
    if (diferente && m_p.Mensagens().Pergunta(m_venda.TextosPartes().sNomeDiferente, kPergunta)) {
        bPerguntarNomeCli = true;
        Atualizardados1Click();
    }
    Mostra();
}

// The menu opens only on a sale that may still be changed; each entry guards itself as well.
void TFrmNovoVenda::BtnAtuDadosCliClick()
{
    if (!m_venda.TemVenda())
        return;
    if (!m_venda.PodeAlterarVenda(m_venda.Codigo())) {
        Mostra();
        return;
    }
    PopCli->popup(QCursor::pos());
}

void TFrmNovoVenda::TimerInfoCliTimer()
{
    TimerInfoCli->stop();
    LblCliente->setCursor(Qt::PointingHandCursor);
    const int cli = m_venda.Valor(QStringLiteral("CM_COD_CLI")).toInt();
    if (!m_venda.TemVenda() || cli <= 0)
        return;
    Janelas::AbreModal(QStringLiteral("TFrmInfoCli"), m_p, this, {{"iCodCli", cli}});
}

void TFrmNovoVenda::LblTituloClienteClick()
{
    TimerInfoCli->stop();
    TimerInfoCliTimer();
}

void TFrmNovoVenda::LblClienteClick()
{
    m_p.Mensagens().Informacao(m_venda.TextosPartes().sComoAlterarNome, kInformacao);
}

// The register straight from the name, without the access notice; the name update then asks its
// own question too.
void TFrmNovoVenda::LblClienteDblClick()
{
    if (!m_venda.TemVenda() || m_venda.Valor(QStringLiteral("CM_COD_CLI")).toInt() <= 0 || !m_p.TemAutorizacaoAcesso(1))
        return;
    Janelas::AbreModal(QStringLiteral("TFrmNovoCadcli"), m_p, this, {{"iCodAbre", m_venda.Valor(QStringLiteral("CM_COD_CLI")).toInt()}});
    perguntaNomeCliente();
    Mostra();
}

// ---- the commission summary ---------------------------------------------------------------------------

void TFrmNovoVenda::mostraResumoComissoes()
{
    if (!GrdResumoProfissional)
        return;
    TComissoesVenda com(m_p, m_venda, *m_itens);
    preencheFrmNovoVendaControles(GrdResumoProfissional, com.PorProfissional());
    preencheFrmNovoVendaControles(GrdResumoTipo, com.PorTipo());
    LblResumoTotal->setText(s("Total em comissões: ") + com.Total().Texto());
}
