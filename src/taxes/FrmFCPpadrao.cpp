#include "taxes/FrmFCPpadrao.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/FrmCadastro.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmFCPpadrao);

TModeloFcp::TModeloFcp(TFcpPadrao& fcp, int iGrade, QObject* pai) : QAbstractTableModel(pai), m_fcp(fcp), m_grade(iGrade) {}

int TModeloFcp::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(m_fcp.Linhas(m_grade).size());
}

QVariant TModeloFcp::data(const QModelIndex& i, int papel) const
{
    if (!i.isValid() || (papel != Qt::DisplayRole && papel != Qt::EditRole))
        return {};
    const auto& l = m_fcp.Linhas(m_grade).at(i.row());
    return i.column() == 0 ? QVariant(l.sUF) : QVariant(l.sFcp);
}

bool TModeloFcp::setData(const QModelIndex& i, const QVariant& v, int papel)
{
    if (!i.isValid() || i.column() != 1 || papel != Qt::EditRole)
        return false;
    m_fcp.Define(m_grade, i.row(), v.toString().trimmed());
    emit dataChanged(i, i);
    emit Alterado();
    return true;
}

Qt::ItemFlags TModeloFcp::flags(const QModelIndex& i) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    // The state is the row's identity: only its rate is typed.
    if (i.column() == 1)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TModeloFcp::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, o, papel);
    return secao == 0 ? s("UF") : s("%");
}

bool TModeloFcp::submit()
{
    emit Submetido();
    return true;
}

void TModeloFcp::Recarrega()
{
    beginResetModel();
    endResetModel();
}

TFrmFCPpadrao::TFrmFCPpadrao(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal), m_fcp(principal)
{
    setObjectName(s("FrmFCPpadrao"));
    setWindowTitle(s("CADASTRO DE FCP PADRÃO"));
    m_fcp.Abre();
    auto* lay = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(s("FCP PADRÃO DO PRODUTO"), this);
    auto* layGrades = new QHBoxLayout(grupo);
    const char* nomes[] = {"DBGrid1", "DBGrid2", "DBGrid3"};
    for (int g = 0; g < TFcpPadrao::kGrades; ++g) {
        auto* grade = new TGradeCadastro(grupo);
        grade->setObjectName(QLatin1String(nomes[g]));
        m_modelos[g] = new TModeloFcp(m_fcp, g, grade);
        grade->setModel(m_modelos[g]);
        grade->verticalHeader()->hide();
        grade->verticalHeader()->setDefaultSectionSize(22);
        grade->horizontalHeader()->setStretchLastSection(true);
        grade->horizontalHeader()->resizeSection(0, 50);
        grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The nine states in view at once.
        grade->setMinimumHeight(9 * 22 + grade->horizontalHeader()->sizeHint().height() + 2 * grade->frameWidth() + 4);
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->setSelectionMode(QAbstractItemView::SingleSelection);
        grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
        grade->installEventFilter(this);
        connect(m_modelos[g], &TModeloFcp::Alterado, this, &TFrmFCPpadrao::ajustaBotoes);
        // Enter in the cell being typed posts the grid, as Enter on the grid does.
        connect(m_modelos[g], &TModeloFcp::Submetido, this, [this, g] { PostaGrade(g); }, Qt::QueuedConnection);
        layGrades->addWidget(grade);
        m_grades[g] = grade;
    }
    DBGrid1 = m_grades[0];
    DBGrid2 = m_grades[1];
    DBGrid3 = m_grades[2];
    lay->addWidget(grupo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnSalvar = new QPushButton(s("Salvar"), this);
    BtnSalvar->setObjectName(s("BtnSalvar"));
    BtnCancelar = new QPushButton(s("Cancelar"), this);
    BtnCancelar->setObjectName(s("BtnCancelar"));
    for (QPushButton* b : {BtnSalvar, BtnCancelar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    lay->addLayout(botoes);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmFCPpadrao::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmFCPpadrao::BtnCancelarClick);
    m_p.LigaPrevineFormHide(this);
    ajustaBotoes();
    resize(560, 320);
}

void TFrmFCPpadrao::ajustaBotoes()
{
    const bool pendente = m_fcp.AlgumPendente();
    BtnSalvar->setEnabled(pendente);
    BtnCancelar->setEnabled(pendente);
}

void TFrmFCPpadrao::confirmaEdicao()
{
    // The cell being typed reaches the rows before a button acts on them.
    for (TGradeCadastro* g : m_grades)
        g->ConfirmaEdicao();
}

void TFrmFCPpadrao::PostaGrade(int iGrade)
{
    confirmaEdicao();
    bool ok = false;
    try {
        ok = m_fcp.Salva(iGrade);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
    if (ok)
        m_modelos[iGrade]->Recarrega();
    ajustaBotoes();
}

void TFrmFCPpadrao::BtnSalvarClick()
{
    confirmaEdicao();
    for (int g = 0; g < TFcpPadrao::kGrades; ++g)
        if (m_fcp.Pendente(g))
            PostaGrade(g);
}

void TFrmFCPpadrao::BtnCancelarClick()
{
    for (int g = 0; g < TFcpPadrao::kGrades; ++g) {
        m_fcp.Cancela(g);
        m_modelos[g]->Recarrega();
    }
    ajustaBotoes();
}

bool TFrmFCPpadrao::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
            for (int g = 0; g < TFcpPadrao::kGrades; ++g)
                if (o == m_grades[g]) {
                    PostaGrade(g);
                    return true;
                }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmFCPpadrao::reject()
{
    confirmaEdicao();
    for (int g = 0; g < TFcpPadrao::kGrades; ++g) {
        if (!m_fcp.Pendente(g))
            continue;
        if (m_p.Mensagens().Pergunta(s("As alterações não foram salvar.\rDeseja salvar?"), kPergunta)) {
            PostaGrade(g);
            if (m_fcp.Pendente(g))
                return; // a refused value keeps the window open
        } else {
            m_fcp.Cancela(g);
            m_modelos[g]->Recarrega();
        }
    }
    QDialog::reject();
}
