/*
 * Builds five windows around logic objects that hold the rows: departments, positions, one
 * position, payroll entry types and benefits. The department and entry windows hand their logic's
 * cadastro to a shared grid frame, while the position and benefit windows copy the rows into a
 * plain table and refill it after each action. Clicks run the logic through Tenta or
 * TentaCadastro. The position list opens the position dialog by key, and the benefit window opens
 * the entry register; both refill once that window returns. Grid row numbers double as row numbers
 * of the logic's list, so the filling order must stay the same.
 */
#include "staff/FrmCargos.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "staff/AjudaProf.h"
#include "ui/Controles.h"
#include "ui/DelegadosGrade.h"
#include "ui/LigacoesCadastro.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadDepto);
REGISTRA_JANELA(TFrmCadCargo);
REGISTRA_JANELA(TFrmNovoCargo);
REGISTRA_JANELA(TFrmCadLancFolha);
REGISTRA_JANELA(TFrmAddBeneficios);

namespace {
// Auto default is switched off because QDialog would otherwise let Enter in a line edit press one
// of these buttons; Enter is left to the handlers connected to it.
QPushButton* botaoCargos(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = cria<QPushButton>(pai, nome);
    b->setText(texto);
    b->setAutoDefault(false);
    return b;
}

// The titles set the column count. Cells are read-only and one whole row is selected at a time, so
// the handlers can work from currentRow() alone.
QTableWidget* gradeCargos(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* g = cria<QTableWidget>(pai, nome);
    g->setColumnCount(titulos.size());
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAlternatingRowColors(true);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}
} // namespace

// ---- departments ------------------------------------------------------------------------------

TFrmCadDepto::TFrmCadDepto(TDMPrincipal& principal, QWidget* pai)
    : TFrmCadDepto(principal, pai, std::make_unique<TCadDepto>(principal))
{
}

// The base is initialised before the members, so logica->Cadastro() is read from the parameter
// while it still owns the object; only afterwards does the move into m_logica happen. Logica is
// bound to *m_logica, which requires m_logica to stay declared before it in the class.
TFrmCadDepto::TFrmCadDepto(TDMPrincipal& principal, QWidget* pai, std::unique_ptr<TCadDepto> logica)
    : TFrmCadastroGrade(principal, logica->Cadastro(), {{QStringLiteral("CM_DESCRICAO"), QString()}}, {true, false, false, false}, pai),
      m_logica(std::move(logica)), Logica(*m_logica)
{
    setObjectName(QStringLiteral("FrmCadDepto"));
    setWindowTitle(s("CADASTRO DE DEPARTAMENTOS"));
    EdtDepto = cria<QLineEdit>(this, "EdtDepto");
    EdtDepto->setPlaceholderText(s("Insira um novo departamento e tecle<ENTER>"));
    EdtDepto->setMaxLength(100);
    BtnAdicionar = botaoCargos(this, "BtnAdicionar", s("Adicionar"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(EdtDepto, 1);
    linha->addWidget(BtnAdicionar);
    // The cast relies on the grid frame having installed a QVBoxLayout; index 0 puts the entry
    // line above everything the frame added.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, linha);
    connect(EdtDepto, &QLineEdit::returnPressed, this, &TFrmCadDepto::BtnAdicionarClick);
    // textEdited fires for the user's typing only, not for setText, so rewriting the text in upper
    // case here does not call the handler again.
    connect(EdtDepto, &QLineEdit::textEdited, this, [this](const QString& t) { EdtDepto->setText(t.toUpper()); });
    connect(BtnAdicionar, &QPushButton::clicked, this, &TFrmCadDepto::BtnAdicionarClick);
    BtnExcluir->setText(s("Excluir"));
    Grade->horizontalHeader()->hide();
    resize(420, 420);
    Abre();
}

void TFrmCadDepto::BtnAdicionarClick()
{
    // The field is emptied only when the attempt succeeded and the cadastro has nothing pending;
    // otherwise the typed name stays for the user to correct.
    if (Tenta([this] { Logica.Cadastra(EdtDepto->text()); }) && !m_cad.Pendente())
        EdtDepto->clear();
}

void TFrmCadDepto::BtnExcluirClick()
{
    Tenta([this] { Logica.Exclui(); });
}

// ---- positions ----------------------------------------------------------------------------------

TFrmCadCargo::TFrmCadCargo(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), Logica(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCadCargo"));
    setWindowTitle(s("CADASTRO DE CARGOS"));
    auto* lay = new QVBoxLayout(this);
    GrdCargos = gradeCargos(this, "GrdCargos", {s("Cargo"), s("Adiantamento"), s("VT"), s("Nº CBO"), s("Mês dissídio")});
    lay->addWidget(GrdCargos, 1);
    auto* botoes = new QHBoxLayout;
    BtnNovo = botaoCargos(this, "BtnNovo", s("Novo"));
    BtnAlterar = botaoCargos(this, "BtnAlterar", s("Alterar"));
    BtnApagar = botaoCargos(this, "BtnApagar", s("Apagar"));
    for (QPushButton* b : {BtnNovo, BtnAlterar, BtnApagar})
        botoes->addWidget(b);
    botoes->addStretch();
    lay->addLayout(botoes);
    connect(BtnNovo, &QPushButton::clicked, this, &TFrmCadCargo::BtnNovoClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmCadCargo::BtnAlterarClick);
    connect(BtnApagar, &QPushButton::clicked, this, &TFrmCadCargo::BtnApagarClick);
    // The map key must match the Q_PROPERTY name iCodCargo of TFrmNovoCargo, which reads it when
    // it is first shown. The key -1 stands for a new position.
    AbreCargo = [this](int iCod) { Janelas::AbreModal(QStringLiteral("TFrmNovoCargo"), m_p, this, {{"iCodCargo", iCod}}); };
    resize(640, 400);
    Lista();
}

// Reloads the cadastro and copies its stored rows in order, so grid row i is always cadastro row
// i. The other handlers depend on this when they pass currentRow() to ChaveEm or Posiciona.
void TFrmCadCargo::Lista()
{
    TCadastro& c = Logica.Cadastro();
    // Read before Abre, since reloading may move the current row.
    const int atual = c.Atual();
    c.Abre();
    GrdCargos->setRowCount(c.QuantidadeGravada());
    for (int i = 0; i < c.QuantidadeGravada(); ++i) {
        // Shows a percentage with two decimals and a comma: 40 becomes "40,00%". A null value
        // converts to 0 and shows as "0,00%".
        const auto pct = [&](const char* f) {
            return QString::number(c.ValorEm(i, QString::fromLatin1(f)).toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char('%');
        };
        const QStringList v = {c.ValorEm(i, QStringLiteral("CM_DESCRICAO")).toString(), pct("CM_PERC_ADIANT"), pct("CM_PERC_VT"),
                               c.ValorEm(i, QStringLiteral("CM_NUM_CBO")).toString(),
                               c.ValorEm(i, QStringLiteral("CM_MES_DISSIDIO")).toString()};
        for (int j = 0; j < v.size(); ++j)
            GrdCargos->setItem(i, j, new QTableWidgetItem(v.at(j)));
    }
    // Keeps the selection near its former place. If the last of three rows was current (2) and one
    // is gone, qBound(0, 2, 1) selects row 1; a position of -1 gives row 0. An empty list selects
    // nothing, as the upper bound would be -1.
    if (c.QuantidadeGravada() > 0)
        GrdCargos->selectRow(qBound(0, atual, c.QuantidadeGravada() - 1));
}

void TFrmCadCargo::BtnNovoClick()
{
    // The list is refilled whether the dialog was saved or cancelled, because AbreCargo returns no
    // result.
    AbreCargo(-1);
    Lista();
}

void TFrmCadCargo::BtnAlterarClick()
{
    TCadastro& c = Logica.Cadastro();
    if (c.QuantidadeGravada() == 0) {
        m_p.Mensagens().Aviso(s("Nenhum cargo selecionado."));
        return;
    }
    // currentRow() is -1 when no cell is current; qMax then falls back to the first row, which
    // exists because the empty list returned above.
    AbreCargo(c.ChaveEm(qMax(0, GrdCargos->currentRow())));
    Lista();
}

void TFrmCadCargo::BtnApagarClick()
{
    TCadastro& c = Logica.Cadastro();
    // Exclui receives no row, so the grid's selection is first made the cadastro's position.
    // Without a current cell the cadastro stays where it was.
    if (GrdCargos->currentRow() >= 0)
        c.Posiciona(GrdCargos->currentRow());
    TentaCadastro(m_p, [this] { Logica.Exclui(); });
    Lista();
}

// Only builds and binds the fields. The position is not loaded here because iCodCargo still has
// its default of -1 during construction; showEvent does it.
TFrmNovoCargo::TFrmNovoCargo(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), Logica(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmNovoCargo"));
    setWindowTitle(s("CARGO"));
    m_lig = new TLigacoesCadastro(Logica.Cadastro(), this);
    auto* lay = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    // Creates one edit, limits its length, binds it to its cadastro field through m_lig and adds
    // its labelled row. The call order below is therefore the order on screen.
    const auto edit = [&](const char* nome, const char* campo, const char* rotulo, int tam) {
        auto* e = cria<QLineEdit>(this, nome);
        e->setMaxLength(tam);
        m_lig->Liga(e, QString::fromLatin1(campo));
        f->addRow(s(rotulo), e);
        return e;
    };
    EdtDescricao = edit("EdtDescricao", "CM_DESCRICAO", "Descrição", 100);
    EdtCBO = edit("EdtCBO", "CM_NUM_CBO", "Nº CBO", 6);
    EdtMes = edit("EdtMes", "CM_MES_DISSIDIO", "Mês dissídio:", 2);
    EdtAdiant = edit("EdtAdiant", "CM_PERC_ADIANT", "% Adiantamento:", 10);
    EdtVT = edit("EdtVT", "CM_PERC_VT", "% VT:", 10);
    EdtESocial = edit("EdtESocial", "CM_COD_CARGO_ESOCIAL", "Código do cargo", 30);
    f->addRow(QString(), new QLabel(s("<e-social>"), this));
    lay->addLayout(f);
    auto* botoes = new QHBoxLayout;
    BtnSalvar = botaoCargos(this, "BtnSalvar", s("Salvar"));
    BtnCancelar = botaoCargos(this, "BtnCancelar", s("Cancelar"));
    botoes->addStretch();
    botoes->addWidget(BtnSalvar);
    botoes->addWidget(BtnCancelar);
    lay->addLayout(botoes);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmNovoCargo::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmNovoCargo::reject);
}

void TFrmNovoCargo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Qt sends a show event again when the window is hidden and shown or restored, so the flag
    // limits loading to the first one. Loading again would replace what the user is typing.
    if (m_aberto)
        return;
    m_aberto = true;
    Logica.AbreCargo(iCodCargo);
    // Must follow AbreCargo, so that the bound edits show the loaded row.
    m_lig->Mostra();
}

void TFrmNovoCargo::BtnSalvarClick()
{
    // Stays false unless Salva returns true, so an attempt that ends before the assignment also
    // counts as refused: the dialog remains open and the focus goes to the refused field.
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = Logica.Salva(); });
    if (ok)
        accept();
    else
        m_lig->FocaRecusa();
}

// The Cancel button, Esc and the window's close box all arrive here, so the pending edit is
// dropped on each of these ways out before the dialog closes.
void TFrmNovoCargo::reject()
{
    Logica.Cadastro().Cancela();
    QDialog::reject();
}

// ---- payroll entry types ------------------------------------------------------------------------

namespace {
// The three fixed columns come first and the flag columns of Marcas() follow. The constructor and
// the double click handler rely on this order: column 2 is the type and flags start at 3. A new
// fixed column means changing those numbers too.
QList<TColunaCadastro> colunasLancFolha()
{
    QList<TColunaCadastro> c = {{QStringLiteral("CM_COD_HOLERITE"), s("Cód. Holerite")},
                                {QStringLiteral("CM_DES_LAN"), s("Descrição")},
                                {QStringLiteral("CM_TIP_LAN"), s("Tipo")}};
    for (const auto& [campo, titulo] : TCadLancFolha::Marcas())
        c.append({campo, titulo});
    return c;
}
} // namespace

TFrmCadLancFolha::TFrmCadLancFolha(TDMPrincipal& principal, QWidget* pai)
    : TFrmCadLancFolha(principal, pai, std::make_unique<TCadLancFolha>(principal))
{
}

// Follows the same ownership order as the department window: the cadastro is taken from the
// parameter before the pointer is moved.
TFrmCadLancFolha::TFrmCadLancFolha(TDMPrincipal& principal, QWidget* pai, std::unique_ptr<TCadLancFolha> logica)
    : TFrmCadastroGrade(principal, logica->Cadastro(), colunasLancFolha(), {true, false, true, true}, pai),
      m_logica(std::move(logica)), Logica(*m_logica)
{
    setObjectName(QStringLiteral("FrmCadLancFolha"));
    setWindowTitle(s("CADASTRO DE LANÇAMENTOS DO PAGAMENTO DE PROFISSIONAIS"));
    BtnExcluir->setText(s("Apagar"));
    BtnPadrao = botaoCargos(this, "BtnPadrao", s("Padrão ZAVOR"));
    LinhaBotoes->addWidget(BtnPadrao);
    LinhaBotoes->addWidget(CriaAjudaPagamentos(principal, this,
                                                     {{s("Cadastro/ Alteração/ Exclusão de lançamentos da folha"), 156},
                                                      {s("Excluir/Apagar cadastro de lançamentos da folha"), 246}}));
    connect(BtnPadrao, &QPushButton::clicked, this, &TFrmCadLancFolha::BtnPadraoClick);
    auto* dica = new QLabel(s("Duplo clique para marcar e desmarcar as caixinhas da grade."), this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, dica);
    auto* tipo = new TDelegadoEscolhaGrade(Grade);
    // Pairs the stored code with its label: "C" reads PROVENTO and "D" reads DESCONTO.
    tipo->DefineItens({{QStringLiteral("C"), s("PROVENTO"), {}}, {QStringLiteral("D"), s("DESCONTO"), {}}});
    Grade->setItemDelegateForColumn(2, tipo);
    // Runs to the model's column count, so a flag added to Marcas() gets its tick box without a
    // change here.
    for (int i = 3; i < Modelo->columnCount(); ++i)
        Grade->setItemDelegateForColumn(i, new TDelegadoMarcaGrade(QStringLiteral("S"), Grade));
    // A double click ticks or unticks a flag of the row.
    connect(Grade, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.column() < 3)
            return;
        const QString campo = Modelo->CampoDa(i.column());
        // Toggles between "S" and "N". Trimming lets a padded "S " count as ticked; anything else,
        // including an empty or null value, becomes "S". Nothing is written if the cadastro cannot
        // move to the clicked row.
        if (m_cad.Posiciona(i.row()))
            m_cad.DefineValor(campo, m_cad.Valor(campo).toString().trimmed() == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S"));
        AjustaBotoes();
    });
    resize(1000, 480);
    Abre();
}

void TFrmCadLancFolha::BtnPadraoClick()
{
    Tenta([this] { Logica.PadraoZavor(); });
}

void TFrmCadLancFolha::BtnExcluirClick()
{
    Tenta([this] { Logica.Apaga(); });
}

// ---- benefits ---------------------------------------------------------------------------------

TFrmAddBeneficios::TFrmAddBeneficios(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), Logica(principal, -1), m_p(principal)
{
    // The logic starts with professional -1 and the table stays empty here; setting the iCodFun
    // property stores the code and fills the list.
    setObjectName(QStringLiteral("FrmAddBeneficios"));
    setWindowTitle(s("ADICIONAR BENEFÍCIOS"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(s("Duplo clique sobre benefício para adicionar."), this));
    GrdBeneficios = gradeCargos(this, "GrdBeneficios", {s("Benefício"), s("Tipo")});
    lay->addWidget(GrdBeneficios, 1);
    auto* nota = new QLabel(s("A relação de benefícios é cadastrada na janela: CADASTRO DE LANÇAMENTOS DA FOLHA - Sendo "
                              "identificados quando a coluna BENEFÍCIO estiver marcada."),
                            this);
    nota->setWordWrap(true);
    lay->addWidget(nota);
    auto* botoes = new QHBoxLayout;
    BtnIncluir = botaoCargos(this, "BtnIncluir", s("Incluir selecionado"));
    BtnCadLanc = botaoCargos(this, "BtnCadLanc", s("Cadastro de Lançamentos do Pagto. do Profissional"));
    botoes->addWidget(BtnIncluir);
    botoes->addWidget(BtnCadLanc);
    lay->addLayout(botoes);
    connect(BtnIncluir, &QPushButton::clicked, this, &TFrmAddBeneficios::BtnIncluirClick);
    // The signal's row and column are dropped. Double clicking makes the cell current, so
    // BtnIncluirClick finds the same row through currentRow().
    connect(GrdBeneficios, &QTableWidget::cellDoubleClicked, this, &TFrmAddBeneficios::BtnIncluirClick);
    connect(BtnCadLanc, &QPushButton::clicked, this, &TFrmAddBeneficios::BtnCadLancClick);
    resize(560, 380);
}

void TFrmAddBeneficios::Lista()
{
    // m_lista is kept because BtnIncluirClick passes it back with a row index, so table and list
    // must match row for row. If the query fails before the assignment, the former list is shown
    // again.
    TentaCadastro(m_p, [this] { m_lista = Logica.Lista(); });
    GrdBeneficios->setRowCount(m_lista.size());
    for (int i = 0; i < m_lista.size(); ++i) {
        GrdBeneficios->setItem(i, 0, new QTableWidgetItem(m_lista.at(i).sDescricao));
        GrdBeneficios->setItem(i, 1, new QTableWidgetItem(m_lista.at(i).sTipo));
    }
    if (!m_lista.isEmpty())
        GrdBeneficios->selectRow(0);
}

void TFrmAddBeneficios::BtnIncluirClick()
{
    // Without a current cell, index 0 is passed, the row Lista selects by default.
    TentaCadastro(m_p, [this] { Logica.Inclui(m_lista, GrdBeneficios->currentRow() < 0 ? 0 : GrdBeneficios->currentRow()); });
    Lista();
}

void TFrmAddBeneficios::BtnCadLancClick()
{
    // The register decides which entries count as benefits, so the list is read again once its
    // window closes.
    Janelas::AbreModal(QStringLiteral("TFrmCadLancFolha"), m_p, this);
    Lista();
}
