/*
 * Finds a carrier as the user types and hands the chosen row back through Selecao. Typing in one
 * of the three search boxes runs Pesquisa, which queries with all three texts together and puts
 * the cursor on the first row found. The grid shows Selecao's model directly, so a grid row number
 * is also the row number given to Selecao.Seleciona. The button, the double click and Enter in the
 * grid share BtnSelecionarClick, which closes the window only when Selecao takes the row.
 */
#include "fiscal/comum/FrmSelTransp.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "ui/Grades.h"
#include "ui/ModeloConsulta.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelTransp);

namespace {
constexpr int kTelaTransportadoras = 60;
} // namespace

// Selecao is declared before m_p and so is built first, which is why it gets the parameter and not
// the member.
TFrmSelTransp::TFrmSelTransp(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), Selecao(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSelTransp"));
    setWindowTitle(s("SELECIONA TRANSPORTADORA"));
    m_p.LigaPrevineFormHide(this);

    // Each as long as the column it is looked for in.
    EdtRazSoc = cria<QLineEdit>(this, "EdtRazSoc");
    EdtRazSoc->setMaxLength(150);
    EdtUF = cria<QLineEdit>(this, "EdtUF");
    EdtUF->setMaxLength(2);
    EdtMunicipio = cria<QLineEdit>(this, "EdtMunicipio");
    EdtMunicipio->setMaxLength(70);
    BtnLimpar = CriaBotao(this, "BtnLimpar", s("Limpar"));
    GridTransp = cria<QTableView>(this, "GridTransp");
    GridTransp->setModel(&Selecao.Modelo());
    GridTransp->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridTransp->setSelectionMode(QAbstractItemView::SingleSelection);
    GridTransp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridTransp->verticalHeader()->hide();
    BtnCadastro = CriaBotao(this, "BtnCadastro", s("Cadastro de Transportadoras"));
    BtnSelecionar = CriaBotao(this, "BtnSelecionar", s("Selecionar"));

    auto* pesquisa = new QGroupBox(s("PESQUISAR"), this);
    auto* gp = new QGridLayout(pesquisa);
    gp->addWidget(new QLabel(s("Razão Social"), this), 0, 0);
    gp->addWidget(new QLabel(s("UF"), this), 0, 1);
    gp->addWidget(new QLabel(s("Município"), this), 0, 2);
    gp->addWidget(EdtRazSoc, 1, 0);
    gp->addWidget(EdtUF, 1, 1);
    gp->addWidget(EdtMunicipio, 1, 2);
    gp->addWidget(BtnLimpar, 1, 3);
    gp->setColumnStretch(0, 3);
    gp->setColumnStretch(2, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(new QLabel(s("DUPLO CLIQUE sobre a transportadora na grade ou tecle ENTER para selecionar"), this), 1);
    botoes->addWidget(BtnCadastro);
    botoes->addWidget(BtnSelecionar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(pesquisa);
    lay->addWidget(GridTransp, 1);
    lay->addLayout(botoes);
    resize(820, 480);

    for (QLineEdit* e : {EdtRazSoc, EdtUF, EdtMunicipio}) {
        connect(e, &QLineEdit::textChanged, this, &TFrmSelTransp::Pesquisa);
        // Enter in a box moves on to the grid, where the last search has already set a current row
        // if it found one.
        connect(e, &QLineEdit::returnPressed, this, [this] { GridTransp->setFocus(); });
    }
    connect(BtnLimpar, &QPushButton::clicked, this, &TFrmSelTransp::BtnLimparClick);
    connect(GridTransp, &QAbstractItemView::doubleClicked, this, &TFrmSelTransp::BtnSelecionarClick);
    LigaEnterNaGrade(GridTransp, [this] { BtnSelecionarClick(); });
    connect(BtnCadastro, &QPushButton::clicked, this, &TFrmSelTransp::BtnCadastroClick);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmSelTransp::BtnSelecionarClick);
    // Listed on creation, as the opener may read the list before it is shown.
    Pesquisa();
}

void TFrmSelTransp::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    LarguraPelosTitulos(GridTransp, s("Razão social"));
    // Brought to the front once, over whatever the opener did meanwhile.
    TrazAFrenteDepois(this, 100);
}

void TFrmSelTransp::Pesquisa()
{
    TentaCadastro(m_p, [this] { Selecao.Pesquisa(EdtRazSoc->text(), EdtUF->text(), EdtMunicipio->text()); });
    // Hidden again after each search, not just once at creation; the code stays in the model.
    GridTransp->hideColumn(TSelTransp::ColCodigo);
    // With nothing found no row is set here, and BtnSelecionarClick passes -1 when the grid has no
    // valid index.
    if (Selecao.Linhas() > 0)
        GridTransp->setCurrentIndex(Selecao.Modelo().index(0, TSelTransp::ColRazao));
}

void TFrmSelTransp::BtnLimparClick()
{
    for (QLineEdit* e : {EdtRazSoc, EdtUF, EdtMunicipio}) {
        // Without the blocker each box that held text would start a search of its own as it is
        // cleared: three filled boxes would mean four searches instead of the one below.
        const QSignalBlocker bloqueio(e);
        e->clear();
    }
    Pesquisa();
}

void TFrmSelTransp::BtnCadastroClick()
{
    // The register keeps the right of the launcher's "Transportadora".
    bool pode = false;
    // pode starts false, so a check that does not run to its end counts as a refusal.
    TentaCadastro(m_p, [&] { pode = m_p.TemAutorizacao(kTelaTransportadoras); });
    if (!pode) {
        m_p.Mensagens().Aviso(s("Usuário selecionado sem permissão."), QStringLiteral("Aviso"));
        return;
    }
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmCadTransp"), m_p, this);
    // The register may have changed the carriers, so the list is read again with the same filters;
    // the cursor returns to the first row.
    Pesquisa();
}

void TFrmSelTransp::BtnSelecionarClick()
{
    const QModelIndex i = GridTransp->currentIndex();
    if (Selecao.Seleciona(i.isValid() ? i.row() : -1))
        accept();
}
