/*
 * Puts two grids side by side over the group and subgroup lists of TGrpSubGrp and turns clicks,
 * menu choices, row moves and focus changes into calls on it. Calls that can be refused run
 * through tenta and set a flag that stays false unless the call answers true; a refusal brings the
 * grid back to the list's current row. In the other direction, the lists' signals refresh the
 * buttons and the grid selection, and m_sincronizando keeps the two directions from feeding each
 * other.
 */
#include "products/FrmCadGrpSubGrp.h"

#include "products/GrpSubGrp.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/FrmCadastro.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadGrpSubGrp);

namespace {

QPushButton* botao(QWidget* pai, const char* nome, const char* texto)
{
    auto* b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setObjectName(QString::fromLatin1(nome));
    // Push buttons inside a QDialog are auto-default unless told otherwise, so Enter typed in a
    // grid could press one of them.
    b->setAutoDefault(false);
    // A click must not take the focus from a grid: leaving a grid posts its row, and "Cancelar"
    // would then find nothing left to cancel.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QAction* item(QMenu* menu, const char* nome, const char* texto)
{
    QAction* a = menu->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(nome));
    return a;
}

// A cell editor is a descendant of its grid, so focus inside an open editor counts as focus in the
// grid. A null widget, as when focus comes from outside the application, counts as outside.
bool dentro(QWidget* w, QWidget* grade)
{
    return w && (w == grade || grade->isAncestorOf(w));
}

} // namespace

TFrmCadGrpSubGrp::TFrmCadGrpSubGrp(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(std::make_unique<TGrpSubGrp>(principal))
{
    setObjectName(s("FrmCadGrpSubGrp"));
    setWindowTitle(s("CADASTRO DE GRUPOS/SUB-GRUPOS"));
    m_p.LigaPrevineFormHide(this);

    GrdGrupos = cria<TGradeCadastro>(this, "GrdGrupos");
    m_modeloGrp = new TModeloCadastro(m_logica->Grupos(), {{s("CM_DES_GRP"), s("Descrição do grupo")}}, this);
    GrdGrupos->setModel(m_modeloGrp);
    GrdSubGrupos = cria<TGradeCadastro>(this, "GrdSubGrupos");
    m_modeloSub = new TModeloCadastro(m_logica->Subgrupos(), {{s("CM_DES_SUB"), s("Descrição do subgrupo")}}, this);
    GrdSubGrupos->setModel(m_modeloSub);
    for (TGradeCadastro* g : {GrdGrupos, GrdSubGrupos}) {
        g->setAlternatingRowColors(true);
        g->setContextMenuPolicy(Qt::CustomContextMenu);
    }

    BtnNovoGrupo = botao(this, "BtnNovoGrupo", "Novo grupo");
    BtnSalvarGrupo = botao(this, "BtnSalvarGrupo", "Salvar");
    BtnCancelarGrupo = botao(this, "BtnCancelarGrupo", "Cancelar");
    BtnExcluirGrupo = botao(this, "BtnExcluirGrupo", "Excluir grupo");
    BtnNovoSubGrupo = botao(this, "BtnNovoSubGrupo", "Novo subgrupo");
    BtnSalvarSubGrupo = botao(this, "BtnSalvarSubGrupo", "Salvar");
    BtnCancelarSubGrupo = botao(this, "BtnCancelarSubGrupo", "Cancelar");
    BtnExcluirSubGrupo = botao(this, "BtnExcluirSubGrupo", "Excluir subgrupo");
    BtnCopiar = botao(this, "BtnCopiar", "Copiar subgrupos");
    BtnColar = botao(this, "BtnColar", "Colar subgrupos");

    PopGrupos = new QMenu(this);
    PopGrupos->setObjectName(s("PopGrupos"));
    ExcluirGrupo1 = item(PopGrupos, "ExcluirGrupo1", "Excluir grupo");
    CopiarSubgrupos1 = item(PopGrupos, "CopiarSubgrupos1", "Copiar subgrupos");
    ColarSubgrupos1 = item(PopGrupos, "ColarSubgrupos1", "Colar subgrupos");
    PopSubGrupos = new QMenu(this);
    PopSubGrupos->setObjectName(s("PopSubGrupos"));
    ExcluirSubgrupo1 = item(PopSubGrupos, "ExcluirSubgrupo1", "Excluir Subgrupo");

    auto* grupos = new QGroupBox(this);
    auto* layGrp = new QVBoxLayout(grupos);
    layGrp->addWidget(GrdGrupos, 1);
    auto* botGrp = new QHBoxLayout;
    for (QPushButton* b : {BtnNovoGrupo, BtnSalvarGrupo, BtnCancelarGrupo, BtnExcluirGrupo})
        botGrp->addWidget(b);
    layGrp->addLayout(botGrp);
    auto* subgrupos = new QGroupBox(this);
    auto* laySub = new QVBoxLayout(subgrupos);
    laySub->addWidget(GrdSubGrupos, 1);
    auto* botSub = new QHBoxLayout;
    for (QPushButton* b : {BtnNovoSubGrupo, BtnSalvarSubGrupo, BtnCancelarSubGrupo, BtnExcluirSubGrupo})
        botSub->addWidget(b);
    laySub->addLayout(botSub);
    auto* grades = new QHBoxLayout;
    grades->addWidget(grupos, 1);
    grades->addWidget(subgrupos, 1);
    auto* copia = new QHBoxLayout;
    copia->addWidget(BtnCopiar);
    copia->addWidget(BtnColar);
    copia->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(grades, 1);
    lay->addLayout(copia);
    resize(820, 480);

    connect(BtnNovoGrupo, &QPushButton::clicked, this, &TFrmCadGrpSubGrp::BtnNovoGrupoClick);
    connect(BtnSalvarGrupo, &QPushButton::clicked, this, &TFrmCadGrpSubGrp::BtnSalvarGrupoClick);
    connect(BtnCancelarGrupo, &QPushButton::clicked, this, &TFrmCadGrpSubGrp::BtnCancelarGrupoClick);
    connect(BtnExcluirGrupo, &QPushButton::clicked, this, &TFrmCadGrpSubGrp::BtnExcluirGrupoClick);
    connect(BtnNovoSubGrupo, &QPushButton::clicked, this, &TFrmCadGrpSubGrp::BtnNovoSubGrupoClick);
    connect(BtnSalvarSubGrupo, &QPushButton::clicked, this, &TFrmCadGrpSubGrp::BtnSalvarSubGrupoClick);
    connect(BtnCancelarSubGrupo, &QPushButton::clicked, this, &TFrmCadGrpSubGrp::BtnCancelarSubGrupoClick);
    connect(BtnExcluirSubGrupo, &QPushButton::clicked, this, &TFrmCadGrpSubGrp::BtnExcluirSubGrupoClick);
    connect(BtnCopiar, &QPushButton::clicked, this, &TFrmCadGrpSubGrp::BtnCopiarClick);
    connect(BtnColar, &QPushButton::clicked, this, &TFrmCadGrpSubGrp::BtnColarClick);
    connect(ExcluirGrupo1, &QAction::triggered, this, &TFrmCadGrpSubGrp::BtnExcluirGrupoClick);
    connect(CopiarSubgrupos1, &QAction::triggered, this, &TFrmCadGrpSubGrp::CopiarSubgrupos1Click);
    connect(ColarSubgrupos1, &QAction::triggered, this, &TFrmCadGrpSubGrp::BtnColarClick);
    connect(ExcluirSubgrupo1, &QAction::triggered, this, &TFrmCadGrpSubGrp::BtnExcluirSubGrupoClick);
    // For a scroll area this position is in viewport coordinates, hence the mapping from the
    // viewport rather than from the grid. The menu stays closed when PopGruposPopup refuses.
    connect(GrdGrupos, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (PopGruposPopup())
            PopGrupos->popup(GrdGrupos->viewport()->mapToGlobal(pos));
    });
    connect(GrdSubGrupos, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        PopSubGrupos->popup(GrdSubGrupos->viewport()->mapToGlobal(pos));
    });
    connect(m_logica.get(), &TGrpSubGrp::CopiaMudou, this, &TFrmCadGrpSubGrp::ajustaBotoes);
    // Must come after setModel, which creates the selection model that ligaGrade connects to.
    // Setting another model later would replace it and leave row moves unconnected.
    ligaGrade(GrdGrupos, m_logica->Grupos());
    ligaGrade(GrdSubGrupos, m_logica->Subgrupos());

    // Leaving a grid for the other posts its pending change, as a bound grid does.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        // Focus going to another window, or to none at all, posts nothing; only a move from one
        // grid to the other does.
        if (!agora || !isAncestorOf(agora))
            return;
        if (dentro(antes, GrdGrupos) && dentro(agora, GrdSubGrupos) && m_logica->Grupos().Pendente()) {
            GrdGrupos->ConfirmaEdicao();
            BtnSalvarGrupoClick();
        } else if (dentro(antes, GrdSubGrupos) && dentro(agora, GrdGrupos) && m_logica->Subgrupos().Pendente()) {
            GrdSubGrupos->ConfirmaEdicao();
            BtnSalvarSubGrupoClick();
        }
    });

    // The lists are opened once everything is wired, so their signals already reach the grids. The
    // explicit ajustaBotoes sets the buttons even if opening raised no signal.
    tenta([this] { m_logica->Abre(); });
    ajustaBotoes();
}

// Left to Qt, these children would be deleted by the base class destructor, which runs only after
// m_logica is destroyed, so the order is forced here.
TFrmCadGrpSubGrp::~TFrmCadGrpSubGrp()
{
    // The grids and their models read the lists; they go before the lists do.
    delete GrdGrupos;
    delete GrdSubGrupos;
    delete m_modeloGrp;
    delete m_modeloSub;
}

// Callers here ignore the result and set their own flag inside the action. An action that does not
// reach its answer thus reads as refused, just like one that answers false.
bool TFrmCadGrpSubGrp::tenta(const std::function<void()>& acao)
{
    return TentaCadastro(m_p, acao);
}

// Ties a grid and its list both ways: the list's signals move the selection, and a row chosen in
// the grid positions the list.
void TFrmCadGrpSubGrp::ligaGrade(TGradeCadastro* grade, TCadastro& cad)
{
    connect(&cad, &TCadastro::EstadoMudou, this, [this, grade, &cad] {
        ajustaBotoes();
        mostraAtual(grade, cad);
    });
    connect(&cad, &TCadastro::LinhasMudaram, this, [this, grade, &cad] { mostraAtual(grade, cad); });
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, grade, &cad](const QModelIndex& atual) {
        // Nothing to do while the grid is merely following the list, when there is no current row,
        // or when the list is already on that row.
        if (m_sincronizando || !atual.isValid() || atual.row() == cad.Atual())
            return;
        bool ok = false;
        // A group move goes through TGrpSubGrp instead of straight to the list, because the
        // subgroups shown depend on the current group.
        tenta([&] { ok = grade == GrdGrupos ? m_logica->PosicionaGrupo(atual.row()) : cad.Posiciona(atual.row()); });
        // If the list is on row 2, the user clicks row 5 and the move is refused with the list
        // still on 2, the selection returns to 2.
        if (!ok)
            focaRecusa(grade, cad);
    });
}

// A pending change in one list locks the work on the other. With only a subgroup pending, the
// enabled buttons are its own save, cancel and delete; with only a group pending, the same three
// on the group side.
void TFrmCadGrpSubGrp::ajustaBotoes()
{
    const bool grp = m_logica->Grupos().Pendente();
    const bool sub = m_logica->Subgrupos().Pendente();
    const bool temGrupo = m_logica->Grupos().Chave() > 0;
    BtnNovoGrupo->setEnabled(!grp && !sub);
    BtnSalvarGrupo->setEnabled(grp);
    BtnCancelarGrupo->setEnabled(grp);
    // Stays enabled while a group is pending, since exclui can drop a new row or cancel an edit
    // before deleting.
    BtnExcluirGrupo->setEnabled(grp || !sub);
    BtnNovoSubGrupo->setEnabled(!grp && !sub && temGrupo);
    // If both lists were pending, the group would have to be settled first.
    BtnSalvarSubGrupo->setEnabled(sub && !grp);
    BtnCancelarSubGrupo->setEnabled(sub && !grp);
    BtnExcluirSubGrupo->setEnabled(!grp);
    BtnCopiar->setEnabled(!grp && !sub);
    BtnColar->setEnabled(!grp && !sub && m_logica->PodeColar());
    ColarSubgrupos1->setEnabled(m_logica->PodeColar());
}

void TFrmCadGrpSubGrp::mostraAtual(TGradeCadastro* grade, TCadastro& cad)
{
    if (m_sincronizando)
        return;
    // setCurrentIndex raises currentRowChanged at once; without the flag, the handler in ligaGrade
    // could call back into the list that is being followed.
    m_sincronizando = true;
    const int linha = cad.Atual();
    // A position outside the model, such as -1, leaves the selection alone. A row that is already
    // current is not set again, so the user's column is kept; a real move lands on column 0.
    if (linha >= 0 && linha < grade->model()->rowCount() && grade->currentIndex().row() != linha)
        grade->setCurrentIndex(grade->model()->index(linha, 0));
    m_sincronizando = false;
}

void TFrmCadGrpSubGrp::focaRecusa(TGradeCadastro* grade, TCadastro& cad)
{
    mostraAtual(grade, cad);
    grade->setFocus();
}

void TFrmCadGrpSubGrp::novo(TGradeCadastro* grade, TCadastro& cad, bool ok)
{
    if (!ok) {
        focaRecusa(grade, cad);
        return;
    }
    // The index is taken only after the list has accepted the new row, so cad.Atual() is that row.
    // Its first column is then selected and opened for typing.
    const QModelIndex i = grade->model()->index(cad.Atual(), 0);
    m_sincronizando = true;
    grade->setCurrentIndex(i);
    m_sincronizando = false;
    grade->setFocus();
    grade->edit(i);
}

void TFrmCadGrpSubGrp::BtnNovoGrupoClick()
{
    // Settles an open subgroup edit before NovoGrupo decides, so that the decision does not miss
    // text still in the editor.
    GrdSubGrupos->ConfirmaEdicao();
    bool ok = false;
    tenta([&] { ok = m_logica->NovoGrupo(); });
    novo(GrdGrupos, m_logica->Grupos(), ok);
}

// Shared by both save buttons, the focus change and the group menu; on refusal the focus goes to
// the grid that needs correcting.
void TFrmCadGrpSubGrp::salva(TGradeCadastro* grade, TCadastro& cad, const std::function<bool()>& acao)
{
    grade->ConfirmaEdicao();
    bool ok = false;
    tenta([&] { ok = acao(); });
    if (!ok)
        focaRecusa(grade, cad);
}

void TFrmCadGrpSubGrp::exclui(TGradeCadastro* grade, TCadastro& cad, const std::function<void()>& acao)
{
    grade->ConfirmaEdicao();
    // A new row not posted yet is simply dropped; a stored one goes through the rules.
    const bool novo = cad.Estado() == TEstadoCadastro::Inserindo;
    // The state was read beforehand because cancelling changes it. For a stored row being edited,
    // the edit is cancelled and then acao deletes the row; for a new row, the cancel is all that
    // happens.
    if (cad.Pendente())
        cad.Cancela();
    if (!novo)
        tenta(acao);
}

void TFrmCadGrpSubGrp::BtnSalvarGrupoClick()
{
    salva(GrdGrupos, m_logica->Grupos(), [this] { return m_logica->SalvaGrupo(); });
}

void TFrmCadGrpSubGrp::BtnCancelarGrupoClick()
{
    // The editor is closed first, so its text is discarded with the pending change instead of
    // arriving after the cancel.
    GrdGrupos->ConfirmaEdicao();
    m_logica->Grupos().Cancela();
}

void TFrmCadGrpSubGrp::BtnExcluirGrupoClick()
{
    exclui(GrdGrupos, m_logica->Grupos(), [this] { m_logica->ExcluiGrupo(); });
}

void TFrmCadGrpSubGrp::BtnNovoSubGrupoClick()
{
    GrdGrupos->ConfirmaEdicao();
    bool ok = false;
    tenta([&] { ok = m_logica->NovoSubgrupo(); });
    novo(GrdSubGrupos, m_logica->Subgrupos(), ok);
}

void TFrmCadGrpSubGrp::BtnSalvarSubGrupoClick()
{
    salva(GrdSubGrupos, m_logica->Subgrupos(), [this] { return m_logica->SalvaSubgrupo(); });
}

void TFrmCadGrpSubGrp::BtnCancelarSubGrupoClick()
{
    GrdSubGrupos->ConfirmaEdicao();
    m_logica->Subgrupos().Cancela();
}

void TFrmCadGrpSubGrp::BtnExcluirSubGrupoClick()
{
    exclui(GrdSubGrupos, m_logica->Subgrupos(), [this] { m_logica->ExcluiSubgrupo(); });
}

void TFrmCadGrpSubGrp::BtnCopiarClick()
{
    tenta([this] { m_logica->CopiaSubgrupos(); });
}

// The menu's copy calls LembraGrupo directly, whereas the button runs CopiaSubgrupos through
// tenta.
void TFrmCadGrpSubGrp::CopiarSubgrupos1Click()
{
    m_logica->LembraGrupo();
}

void TFrmCadGrpSubGrp::BtnColarClick()
{
    // Checked again here because the button and the menu action share this slot, and their enabled
    // state was set earlier.
    if (!m_logica->PodeColar())
        return;
    tenta([this] { m_logica->ColaSubgrupos(); });
}

bool TFrmCadGrpSubGrp::PopGruposPopup()
{
    GrdGrupos->ConfirmaEdicao();
    if (m_logica->Grupos().Pendente()) {
        BtnSalvarGrupoClick();
        // Still pending after the save means it was refused. The menu does not open, and salva has
        // already put the focus back on the group grid.
        if (m_logica->Grupos().Pendente())
            return false;
    }
    // No positive key means no stored group to act on, as with an empty list.
    if (m_logica->Grupos().Chave() <= 0)
        return false;
    ColarSubgrupos1->setEnabled(m_logica->PodeColar());
    return true;
}

// Escape and the window's close button both arrive here. Both editors are settled first so that
// Fecha sees what was typed, and the dialog stays open unless Fecha agrees.
void TFrmCadGrpSubGrp::reject()
{
    GrdGrupos->ConfirmaEdicao();
    GrdSubGrupos->ConfirmaEdicao();
    bool pode = false;
    tenta([&] { pode = m_logica->Fecha(); });
    if (!pode) {
        // A pending group takes precedence; in any other case the focus goes to the subgroups.
        focaRecusa(m_logica->Grupos().Pendente() ? GrdGrupos : GrdSubGrupos,
                   m_logica->Grupos().Pendente() ? m_logica->Grupos() : m_logica->Subgrupos());
        return;
    }
    QDialog::reject();
}
