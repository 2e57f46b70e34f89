#include "services/PainelVeiculosSv.h"

#include "products/PainelCodigosFornec.h"
#include "services/VeiculosSv.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/FrmCadastro.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The "Veículo" cell: a drop-down of the models ("Veículo" and "Montadora"), read again each time
// it opens, whose choice goes into the row as its key.
class TDelegadoVeiculo : public QStyledItemDelegate {
public:
    TDelegadoVeiculo(TVeiculosSv& logica, QObject* pai) : QStyledItemDelegate(pai), m_logica(logica) {}
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* c = new QComboBox(pai);
        c->setObjectName(QStringLiteral("DblookVec"));
        for (const TVeiculosSv::TModelo& m : m_logica.ListaModelos())
            c->addItem(m.sMontadora.trimmed().isEmpty() ? m.sVec : m.sVec + QStringLiteral("  -  ") + m.sMontadora,
                       m.iCodVec);
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex&) const override
    {
        auto* c = static_cast<QComboBox*>(editor);
        const int atual = m_logica.Cadastro().Valor(QStringLiteral("CM_COD_VEC")).toInt();
        c->setCurrentIndex(c->findData(atual));
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const override
    {
        auto* c = static_cast<QComboBox*>(editor);
        if (c->currentIndex() >= 0)
            m_logica.DefineVeiculo(c->currentData().toInt());
    }

private:
    TVeiculosSv& m_logica;
};
} // namespace

TPainelVeiculosSv::TPainelVeiculosSv(TDMPrincipal& principal, QWidget* parent)
    : QWidget(parent), m_p(principal), m_logica(new TVeiculosSv(principal, this))
{
    setObjectName(QStringLiteral("PainelVeiculosSv"));
    m_logica->ServicoPendente = [this] { return ServicoPendente && ServicoPendente(); };
    m_logica->SalvaServico = [this] { return SalvaServico && SalvaServico(); };
    m_logica->FocaNome = [this] {
        if (FocaNome)
            FocaNome();
    };
    m_logica->SelecionaVeiculo = [this] {
        return Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmCadVec"), m_p, window(), {{"bSelecionar", true}}).Escolha<int>();
    };

    (GrpVecs = cria<QGroupBox>(this, "GrpVecs"))->setTitle(s("Aplicação 2"));
    DbGridVecs = cria<TGradeCadastro>(GrpVecs, "DbGridVecs");
    DbGridVecs->setToolTip(s("Botão do direito do mouse para excluir um véiculo da relação"));
    QryVecSv = new TModeloListaProduto(m_logica->Cadastro(), {{QStringLiteral("CM_COD_VEC"), s("Veículo")}},
                                       {QStringLiteral("CM_COD_VEC")}, this);
    QryVecSv->setObjectName(QStringLiteral("QryVecSv"));
    QryVecSv->Texto.insert(QStringLiteral("CM_COD_VEC"), [this](int linha) { return m_logica->NomeVeiculo(linha); });
    QryVecSv->LigaGrade(DbGridVecs, [] {});
    DbGridVecs->bNovoAoEntrarVazia = false; // entering runs the service checks first (eventFilter)
    DbGridVecs->setItemDelegate(new TDelegadoVeiculo(*m_logica, DbGridVecs));
    DbGridVecs->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGridVecs->setSelectionMode(QAbstractItemView::SingleSelection);
    DbGridVecs->horizontalHeader()->setStretchLastSection(true);
    DbGridVecs->verticalHeader()->hide();
    DbGridVecs->setEditTriggers(QAbstractItemView::AllEditTriggers);
    DbGridVecs->installEventFilter(this);
    connect(DbGridVecs, &TGradeCadastro::PedeNovo, this, [this] { m_logica->Novo(); });

    PopVecs = new QMenu(this);
    PopVecs->setObjectName(QStringLiteral("PopVecs"));
    Excluirveculodarelao1 = PopVecs->addAction(s("Excluir veículo da relação"));
    Excluirveculodarelao1->setObjectName(QStringLiteral("Excluirveculodarelao1"));
    DbGridVecs->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DbGridVecs, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopVecs->popup(DbGridVecs->viewport()->mapToGlobal(pos)); });
    connect(Excluirveculodarelao1, &QAction::triggered, this, &TPainelVeiculosSv::Excluirveculodarelao1Click);

    (BitBtn3 = cria<QPushButton>(GrpVecs, "BitBtn3"))->setText(s("Cad. Veículos"));
    BitBtn3->setAutoDefault(false);
    connect(BitBtn3, &QPushButton::clicked, this, &TPainelVeiculosSv::BitBtn3Click);

    auto* lay = new QVBoxLayout(GrpVecs);
    lay->addWidget(DbGridVecs, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BitBtn3);
    lay->addLayout(botoes);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(GrpVecs);
}

void TPainelVeiculosSv::Carrega(int iCodSv, const QString&)
{
    TentaCadastro(m_p, [&] { m_logica->Carrega(iCodSv); });
}

bool TPainelVeiculosSv::Pendente() const
{
    return m_logica->Pendente();
}

bool TPainelVeiculosSv::VerificaSalvar()
{
    DbGridVecs->ConfirmaEdicao();
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_logica->VerificaSalvar(); });
    return ok;
}

void TPainelVeiculosSv::BitBtn3Click()
{
    TentaCadastro(m_p, [&] { m_logica->CadVeiculos(); });
}

void TPainelVeiculosSv::Excluirveculodarelao1Click()
{
    TentaCadastro(m_p, [&] { m_logica->Exclui(); });
}

bool TPainelVeiculosSv::eventFilter(QObject* o, QEvent* e)
{
    if (o == DbGridVecs) {
        // The focus coming back from a message box, another window or the cell's drop-down is
        // no new entry: asking again there would ask for ever.
        const auto motivo = e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut
                                ? static_cast<QFocusEvent*>(e)->reason()
                                : Qt::OtherFocusReason;
        const bool proprio = motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason;
        if (e->type() == QEvent::FocusIn && !proprio && !m_entrando) {
            m_entrando = true;
            TentaCadastro(m_p, [&] { m_logica->EntraGrade(); });
            m_entrando = false;
        } else if (e->type() == QEvent::FocusOut && !proprio) {
            // The cell's drop-down takes the focus inside the grid; only leaving the grid saves.
            QTimer::singleShot(0, this, [this] {
                QWidget* f = QApplication::focusWidget();
                if (f && (f == DbGridVecs || DbGridVecs->isAncestorOf(f) || PopVecs->isVisible()))
                    return;
                if (m_logica->Pendente())
                    VerificaSalvar();
            });
        }
    }
    return QWidget::eventFilter(o, e);
}
