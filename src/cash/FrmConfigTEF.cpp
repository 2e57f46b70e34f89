/*
 * Edits the card terminal setup in two tabs, with TConfigTEF holding the data and the widgets
 * holding only what is on screen. The first show opens the logic and fills three areas: shop,
 * terminals and brands. Each area has a mostra method that copies the logic's state to the widgets
 * and an editando method that sets its buttons, and each save goes through the logic inside
 * TentaCadastro. After a successful save the area is drawn again from the logic, which also ends
 * its edit state. m_carregando marks fills made by the code, so that they are not taken for the
 * user's typing.
 */
#include "cash/FrmConfigTEF.h"

#include "cash/ConfigTEF.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmConfigTEF);

namespace {
// The help site's page on testing the card terminal's configuration.
const char* const kAjudaTesteConfigTEF = "https://ajuda.zavor.com.br/tef/testar-configuracao";
} // namespace

// Builds the whole form but reads no data; that waits for showEvent. The widgets are created with
// Qt parents, which delete them, so the public pointers must not be deleted by hand.
TFrmConfigTEF::TFrmConfigTEF(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_cfg(std::make_unique<TConfigTEF>(principal))
{
    setObjectName(s("FrmConfigTEF"));
    setWindowTitle(s("CONFIGURAÇÕES TEF"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(900, 620);
    auto* raiz = new QVBoxLayout(this);
    PgcConfig = cria<QTabWidget>(this, "PgcConfig");
    raiz->addWidget(PgcConfig);

    // ---- "GERAL" ----
    auto* geral = new QWidget(PgcConfig);
    auto* layGeral = new QVBoxLayout(geral);
    GrpEmpresa = cria<QGroupBox>(geral, "GrpEmpresa");
    GrpEmpresa->setTitle(s("DADOS DA EMPRESA"));
    auto* layEmp = new QHBoxLayout(GrpEmpresa);
    auto* formEmp = new QFormLayout;
    EdtIdLoja = cria<QLineEdit>(GrpEmpresa, "EdtIdLoja");
    EdtIdLoja->setMaxLength(8);
    EdtIpTef = cria<QLineEdit>(GrpEmpresa, "EdtIpTef");
    EdtIpTef->setMaxLength(30);
    formEmp->addRow(s("Número da Loja"), EdtIdLoja);
    formEmp->addRow(s("IP para o SiTef"), EdtIpTef);
    ChkMultTef = cria<QCheckBox>(GrpEmpresa, "ChkMultTef");
    ChkMultTef->setText(s("Multiplos cartões cobrança"));
    formEmp->addRow(QString(), ChkMultTef);
    ChkTraceTef = cria<QCheckBox>(GrpEmpresa, "ChkTraceTef");
    ChkTraceTef->setText(s("Gravar rastro (trace) da biblioteca TEF"));
    formEmp->addRow(QString(), ChkTraceTef);
    layEmp->addLayout(formEmp, 1);
    auto* botEmp = new QVBoxLayout;
    BtnSalvarEmpresa = CriaBotao(GrpEmpresa, "BtnSalvarEmpresa", s("Salvar"));
    BtnCancelarEmpresa = CriaBotao(GrpEmpresa, "BtnCancelarEmpresa", s("Cancelar"));
    botEmp->addWidget(BtnSalvarEmpresa);
    botEmp->addWidget(BtnCancelarEmpresa);
    botEmp->addStretch(1);
    layEmp->addLayout(botEmp);
    layGeral->addWidget(GrpEmpresa);

    GrpTerminais = cria<QGroupBox>(geral, "GrpTerminais");
    GrpTerminais->setTitle(s("TERMINAIS"));
    auto* layTerm = new QHBoxLayout(GrpTerminais);
    auto* esq = new QVBoxLayout;
    DbGridTerminais = cria<QTableView>(GrpTerminais, "DbGridTerminais");
    m_terminais = new QStandardItemModel(0, 3, this);
    m_terminais->setHorizontalHeaderLabels({s("Número do Terminal"), s("Porta do PINPAD"), s("Vinculado")});
    // setModel also creates the selection model that is connected further down. Setting another
    // model later would replace that selection model, and the form would no longer follow the
    // current row.
    DbGridTerminais->setModel(m_terminais);
    DbGridTerminais->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGridTerminais->setSelectionMode(QAbstractItemView::SingleSelection);
    DbGridTerminais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGridTerminais->horizontalHeader()->setStretchLastSection(true);
    DbGridTerminais->verticalHeader()->hide();
    esq->addWidget(DbGridTerminais, 1);
    auto* formTerm = new QFormLayout;
    EdtIdTerm = cria<QLineEdit>(GrpTerminais, "EdtIdTerm");
    EdtIdTerm->setMaxLength(8);
    CmbPorta = cria<QComboBox>(GrpTerminais, "CmbPorta");
    // lineEdit() is null until the combo is editable, so this must come before the length limit
    // below. It also lets the user type a port that is not in the list.
    CmbPorta->setEditable(true);
    CmbPorta->addItems({s("COM1"), s("COM2"), s("COM3"), s("COM4"), s("COM5"), s("AUTO_USB")});
    CmbPorta->lineEdit()->setMaxLength(20);
    ChkVinculado = cria<QCheckBox>(GrpTerminais, "ChkVinculado");
    ChkVinculado->setText(s("Vinculado"));
    // Display only: the link is changed by the two link buttons, so a click here must not look
    // like an edit.
    ChkVinculado->setEnabled(false);
    formTerm->addRow(s("Número do Terminal"), EdtIdTerm);
    formTerm->addRow(s("Porta do PINPAD"), CmbPorta);
    formTerm->addRow(QString(), ChkVinculado);
    esq->addLayout(formTerm);
    layTerm->addLayout(esq, 1);
    auto* botTerm = new QVBoxLayout;
    BtnSalvarTerminal = CriaBotao(GrpTerminais, "BtnSalvarTerminal", s("Salvar"));
    BtnCancelarTerminal = CriaBotao(GrpTerminais, "BtnCancelarTerminal", s("Cancelar"));
    BtnNovo = CriaBotao(GrpTerminais, "BtnNovo", s("Novo"));
    BtnApagar = CriaBotao(GrpTerminais, "BtnApagar", s("Apagar"));
    BtnVincular = CriaBotao(GrpTerminais, "BtnVincular", s("Vincular terminal com esse computador"));
    BtnDesvincular = CriaBotao(GrpTerminais, "BtnDesvincular", s("Desvincular terminal desse computador"));
    BtnTestar = CriaBotao(GrpTerminais, "BtnTestar", s("Testar configuração do terminal"));
    BtnAdministrativo = CriaBotao(GrpTerminais, "BtnAdministrativo", s("TEF - Administrativo"));
    BtnAjuda = CriaBotao(GrpTerminais, "BtnAjuda", s("Ajuda"));
    MnuAjuda = cria<QMenu>(BtnAjuda, "MnuAjuda");
    QAction* ajuda = MnuAjuda->addAction(s("Testar configuração do TEF - Sitef"));
    BtnAjuda->setMenu(MnuAjuda);
    for (QPushButton* b : {BtnSalvarTerminal, BtnCancelarTerminal, BtnNovo, BtnApagar, BtnVincular, BtnDesvincular, BtnTestar,
                           BtnAdministrativo, BtnAjuda})
        botTerm->addWidget(b);
    botTerm->addStretch(1);
    layTerm->addLayout(botTerm);
    layGeral->addWidget(GrpTerminais, 1);
    PgcConfig->addTab(geral, s("GERAL"));

    // ---- "BANDEIRAS x TEF" ----
    auto* bandeiras = new QWidget(PgcConfig);
    auto* layBnd = new QVBoxLayout(bandeiras);
    LblBandeiras = cria<QLabel>(bandeiras, "LblBandeiras");
    LblBandeiras->setText(s("Relacione aqui as autorizadoras e bandeiras do TEF com o cadastro de cartões do sistema ZAVOR."));
    LblBandeiras->setWordWrap(true);
    layBnd->addWidget(LblBandeiras);
    DbGridBandeiras = cria<QTableWidget>(bandeiras, "DbGridBandeiras");
    DbGridBandeiras->setColumnCount(3);
    DbGridBandeiras->setHorizontalHeaderLabels({s("Tipo"), s("Descrição TEF"), s("Cartão ZAVOR")});
    DbGridBandeiras->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGridBandeiras->horizontalHeader()->setStretchLastSection(true);
    DbGridBandeiras->verticalHeader()->hide();
    layBnd->addWidget(DbGridBandeiras, 1);
    auto* botBnd = new QHBoxLayout;
    botBnd->addStretch(1);
    BtnSalvarBandeira = CriaBotao(bandeiras, "BtnSalvarBandeira", s("Salvar"));
    BtnCancelarBandeira = CriaBotao(bandeiras, "BtnCancelarBandeira", s("Cancelar"));
    botBnd->addWidget(BtnSalvarBandeira);
    botBnd->addWidget(BtnCancelarBandeira);
    layBnd->addLayout(botBnd);
    PgcConfig->addTab(bandeiras, s("BANDEIRAS x TEF"));

    // Connected after the widgets are built, so filling the port list above, which changes the
    // combo's text, does not start an edit.
    connect(BtnSalvarEmpresa, &QPushButton::clicked, this, &TFrmConfigTEF::BtnSalvarEmpresaClick);
    connect(BtnCancelarEmpresa, &QPushButton::clicked, this, &TFrmConfigTEF::BtnCancelarEmpresaClick);
    connect(BtnSalvarTerminal, &QPushButton::clicked, this, &TFrmConfigTEF::BtnSalvarTerminalClick);
    connect(BtnCancelarTerminal, &QPushButton::clicked, this, &TFrmConfigTEF::BtnCancelarTerminalClick);
    connect(BtnNovo, &QPushButton::clicked, this, &TFrmConfigTEF::BtnNovoClick);
    connect(BtnApagar, &QPushButton::clicked, this, &TFrmConfigTEF::BtnApagarClick);
    connect(BtnVincular, &QPushButton::clicked, this, &TFrmConfigTEF::BtnVincularClick);
    connect(BtnDesvincular, &QPushButton::clicked, this, &TFrmConfigTEF::BtnDesvincularClick);
    connect(BtnTestar, &QPushButton::clicked, this, &TFrmConfigTEF::BtnTestarClick);
    connect(BtnAdministrativo, &QPushButton::clicked, this, &TFrmConfigTEF::BtnAdministrativoClick);
    connect(BtnSalvarBandeira, &QPushButton::clicked, this, &TFrmConfigTEF::BtnSalvarBandeiraClick);
    connect(BtnCancelarBandeira, &QPushButton::clicked, this, &TFrmConfigTEF::BtnCancelarBandeiraClick);
    connect(ajuda, &QAction::triggered, this, [] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(kAjudaTesteConfigTEF))); });
    // textEdited and clicked come from the user alone, not from setText or setChecked, so the shop
    // fields need no m_carregando test when mostraEmpresa fills them.
    for (QLineEdit* e : {EdtIdLoja, EdtIpTef})
        connect(e, &QLineEdit::textEdited, this, [this] { editandoEmpresa(true); });
    for (QCheckBox* c : {ChkMultTef, ChkTraceTef})
        connect(c, &QCheckBox::clicked, this, [this] { editandoEmpresa(true); });
    connect(EdtIdTerm, &QLineEdit::textEdited, this, [this] { editandoTerminal(true); });
    // Unlike textEdited, this signal also fires when the code sets the text. Without the test,
    // moving to another terminal would itself open an edit and lock the grid.
    connect(CmbPorta, &QComboBox::currentTextChanged, this, [this] {
        if (!m_carregando)
            editandoTerminal(true);
    });
    // mostraTerminais empties and refills the grid, which moves the current row. The test skips
    // those moves, and the method shows the final row itself once.
    connect(DbGridTerminais->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_carregando)
            mostraTerminalAtual();
    });
    m_p.LigaPrevineFormHide(this);
}

// Defined here, where TConfigTEF is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TFrmConfigTEF::~TFrmConfigTEF() = default;

// Loads on the first show only. A dialog hidden and shown again keeps its rows and any text still
// being edited.
void TFrmConfigTEF::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    // Abre has to run before the three fills, because they only copy what m_cfg already holds.
    TentaCadastro(m_p, [this] { m_cfg->Abre(); });
    mostraEmpresa();
    mostraTerminais(0);
    mostraBandeiras();
}

// ---- shop data ----------------------------------------------------------------------------------

void TFrmConfigTEF::mostraEmpresa()
{
    const TConfigTEF::TEmpresa& e = m_cfg->Empresa;
    EdtIdLoja->setText(e.sIdLoja);
    EdtIpTef->setText(e.sIp);
    ChkMultTef->setChecked(e.bMult);
    ChkTraceTef->setChecked(e.bTrace);
    // An empty table starts a new row at once.
    editandoEmpresa(e.iCod < 0);
}

// The shop's edit state is kept in the logic object, not in a member of the form, so TConfigTEF
// can see that an edit is open.
void TFrmConfigTEF::editandoEmpresa(bool b)
{
    m_cfg->bEditandoEmpresa = b;
    BtnSalvarEmpresa->setEnabled(b);
    BtnCancelarEmpresa->setEnabled(b);
}

// Gathers the fields into a fresh TEmpresa and lets the logic accept or refuse it. On refusal the
// typed text and the edit state stay, so the user can correct and save again.
void TFrmConfigTEF::BtnSalvarEmpresaClick()
{
    TConfigTEF::TEmpresa e;
    e.sIdLoja = EdtIdLoja->text();
    e.sIp = EdtIpTef->text();
    e.bMult = ChkMultTef->isChecked();
    e.bTrace = ChkTraceTef->isChecked();
    // Both start false, so an action that ends early counts as not saved. bLoja comes back true
    // when the shop number is what was refused, and the focus then goes there.
    bool ok = false, bLoja = false;
    TentaCadastro(m_p, [&] { ok = m_cfg->SalvaEmpresa(e, &bLoja); });
    if (!ok) {
        if (bLoja) {
            EdtIdLoja->setFocus();
            EdtIdLoja->selectAll();
        }
        return;
    }
    // Shows the record as the logic now holds it and, once it has a code, turns the two buttons
    // off.
    mostraEmpresa();
}

void TFrmConfigTEF::BtnCancelarEmpresaClick()
{
    // A negative code means no shop record is stored. Cancel then closes the dialog, while with a
    // stored record it only puts the saved values back.
    if (m_cfg->Empresa.iCod < 0) {
        // Nothing saved yet: nothing to go back to.
        editandoEmpresa(false);
        reject();
        return;
    }
    mostraEmpresa();
}

// ---- terminals ----------------------------------------------------------------------------------

int TFrmConfigTEF::linhaTerminal() const
{
    // Gives -1 when no row is current, as in an empty grid. The buttons pass this value on
    // unchecked, so the logic's methods receive -1 too.
    const QModelIndex i = DbGridTerminais->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Rebuilds the grid from m_cfg->Terminais, one row per terminal in the same order, since the row
// number is used as the index into that list. iLinha is the row to select afterwards.
void TFrmConfigTEF::mostraTerminais(int iLinha)
{
    m_carregando = true;
    m_terminais->removeRows(0, m_terminais->rowCount());
    for (const TConfigTEF::TTerminal& t : m_cfg->Terminais) {
        auto* vinc = new QStandardItem(t.bVinculado ? s("S") : s("N"));
        vinc->setCheckable(true);
        vinc->setCheckState(t.bVinculado ? Qt::Checked : Qt::Unchecked);
        m_terminais->appendRow({new QStandardItem(t.sId), new QStandardItem(t.sPorta), vinc});
    }
    // Keeps the selection in range after a delete: with three rows, deleting row 2 leaves two, so
    // 2 becomes 1. With no rows it becomes -1 and nothing is selected.
    if (iLinha >= m_terminais->rowCount())
        iLinha = m_terminais->rowCount() - 1;
    if (iLinha >= 0)
        DbGridTerminais->setCurrentIndex(m_terminais->index(iLinha, 0));
    // Lowered before the call below, which raises and lowers the same flag; it is a plain bool and
    // does not count nested uses.
    m_carregando = false;
    mostraTerminalAtual();
}

// Copies the current row to the fields and leaves any edit or new terminal behind. Cancel relies
// on this to drop the typed text.
void TFrmConfigTEF::mostraTerminalAtual()
{
    m_carregando = true;
    const int i = linhaTerminal();
    // A row outside the list gives an empty terminal in place of an out-of-range access, and the
    // two text fields are then cleared.
    const TConfigTEF::TTerminal t = i >= 0 && i < m_cfg->Terminais.size() ? m_cfg->Terminais.at(i) : TConfigTEF::TTerminal{};
    EdtIdTerm->setText(i >= 0 ? t.sId : QString());
    CmbPorta->setCurrentText(i >= 0 ? t.sPorta : QString());
    ChkVinculado->setChecked(t.bVinculado);
    m_carregando = false;
    m_novoTerminal = false;
    editandoTerminal(false);
}

// Switches between browsing and editing: Salvar and Cancelar work only while editing, and Novo,
// Apagar and the link buttons only while browsing.
void TFrmConfigTEF::editandoTerminal(bool b)
{
    m_editTerminal = b;
    BtnSalvarTerminal->setEnabled(b);
    BtnCancelarTerminal->setEnabled(b);
    BtnNovo->setEnabled(!b);
    BtnApagar->setEnabled(!b);
    BtnVincular->setEnabled(!b);
    // Depends on the current row as well as on the edit state, so it is worked out again each time
    // mostraTerminalAtual ends here.
    BtnDesvincular->setEnabled(!b && m_cfg->PodeDesvincular(linhaTerminal()));
    // Locked while editing, because moving to another row would overwrite the typed values.
    DbGridTerminais->setEnabled(!b);
}

void TFrmConfigTEF::BtnNovoClick()
{
    bool ok = false;
    // Asked before the fields are cleared, so a refusal leaves the current terminal on screen
    // untouched.
    TentaCadastro(m_p, [&] { ok = m_cfg->PodeMexerTerminal(TConfigTEF::TAcaoTerminal::Criar); });
    if (!ok)
        return;
    // Setting the port would otherwise fire the combo's signal and start an edit before the new
    // terminal is fully set up.
    m_carregando = true;
    EdtIdTerm->clear();
    CmbPorta->setCurrentText(s("COM1"));
    ChkVinculado->setChecked(false);
    m_carregando = false;
    // The grid still has its old current row, so this flag is what tells a later save to create a
    // terminal and not to change that one.
    m_novoTerminal = true;
    editandoTerminal(true);
    EdtIdTerm->setFocus();
}

void TFrmConfigTEF::BtnSalvarTerminalClick()
{
    const int i = linhaTerminal();
    TConfigTEF::TTerminal t;
    // An existing terminal starts from its stored record, so its code and link, which the fields
    // do not edit, go back unchanged. A new one starts from a blank record.
    if (!m_novoTerminal && i >= 0 && i < m_cfg->Terminais.size())
        t = m_cfg->Terminais.at(i);
    t.sId = EdtIdTerm->text();
    t.sPorta = CmbPorta->currentText();
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_cfg->SalvaTerminal(t); });
    // After a refusal the fields stay as typed and the grid stays locked, so the user can correct
    // them or cancel.
    if (!ok)
        return;
    // Finds the saved terminal again by its code, since its place in the list may have changed. If
    // no code matches, the first row is selected.
    int linha = 0;
    for (int k = 0; k < m_cfg->Terminais.size(); ++k)
        if (m_cfg->Terminais.at(k).iCod == t.iCod)
            linha = k;
    mostraTerminais(linha);
}

void TFrmConfigTEF::BtnCancelarTerminalClick()
{
    mostraTerminalAtual();
}

void TFrmConfigTEF::BtnApagarClick()
{
    // The grid is not rebuilt until after this call, so the row number read below is still the
    // deleted one, and mostraTerminais brings it into range. After a refused delete the same row
    // is selected again.
    TentaCadastro(m_p, [this] { m_cfg->Apaga(linhaTerminal()); });
    mostraTerminais(linhaTerminal());
}

void TFrmConfigTEF::BtnVincularClick()
{
    // All rows are drawn again afterwards, as the link column, the check box and the unlink button
    // depend on the result.
    TentaCadastro(m_p, [this] { m_cfg->Vincula(linhaTerminal()); });
    mostraTerminais(linhaTerminal());
}

void TFrmConfigTEF::BtnDesvincularClick()
{
    TentaCadastro(m_p, [this] { m_cfg->Desvincula(linhaTerminal()); });
    mostraTerminais(linhaTerminal());
}

void TFrmConfigTEF::BtnTestarClick()
{
    // Only the row number is passed, so the logic works from its own terminal record and not from
    // the text in the fields.
    TentaCadastro(m_p, [this] { m_cfg->Testa(linhaTerminal()); });
}

void TFrmConfigTEF::BtnAdministrativoClick()
{
    TentaCadastro(m_p, [this] { m_cfg->TEFAdm(linhaTerminal()); });
}

// ---- brand mapping ------------------------------------------------------------------------------

void TFrmConfigTEF::mostraBandeiras()
{
    // Rebuilds the grid with one combo per brand row; row r stands for m_cfg->Bandeiras.at(r),
    // which saving relies on. The flag stays up until all the rows are in place.
    m_carregando = true;
    DbGridBandeiras->clearContents();
    DbGridBandeiras->setRowCount(m_cfg->Bandeiras.size());
    for (int r = 0; r < m_cfg->Bandeiras.size(); ++r) {
        const TConfigTEF::TBandeira& b = m_cfg->Bandeiras.at(r);
        DbGridBandeiras->setItem(r, 0, new QTableWidgetItem(b.sTipo));
        DbGridBandeiras->setItem(r, 1, new QTableWidgetItem(b.sCodTef + s(" - ") + b.sDescricao));
        auto* cmb = new QComboBox(DbGridBandeiras);
        // Named by the brand's code, not its row, so code 12 gives CmbCartao12 wherever the row
        // stands.
        cmb->setObjectName(QStringLiteral("CmbCartao%1").arg(b.iCod));
        cmb->setMaxVisibleItems(20);
        // The blank first entry carries -1, meaning no card is related to this brand.
        cmb->addItem(QString(), -1);
        for (const TConfigTEF::TCartao& c : m_cfg->Cartoes)
            cmb->addItem(c.sTexto, c.iCod);
        // findData gives -1 for a code that is not among the cards, and qMax turns that into entry
        // 0, the blank one. A card in the third entry gives 2 and stays 2.
        cmb->setCurrentIndex(qMax(0, cmb->findData(b.iCodCard)));
        connect(cmb, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_carregando)
                editandoBandeira(true);
        });
        // The table takes ownership of the combo and deletes the one it held in this cell before.
        DbGridBandeiras->setCellWidget(r, 2, cmb);
    }
    DbGridBandeiras->resizeColumnsToContents();
    m_carregando = false;
    editandoBandeira(false);
}

void TFrmConfigTEF::editandoBandeira(bool b)
{
    m_editBandeira = b;
    BtnSalvarBandeira->setEnabled(b);
    BtnCancelarBandeira->setEnabled(b);
}

void TFrmConfigTEF::BtnSalvarBandeiraClick()
{
    // Saves only the rows whose combo differs from the stored card, so untouched brands are not
    // written. The list is read again by index at each step, with no reference held across
    // SalvaBandeira.
    TentaCadastro(m_p, [this] {
        for (int r = 0; r < m_cfg->Bandeiras.size(); ++r) {
            auto* cmb = qobject_cast<QComboBox*>(DbGridBandeiras->cellWidget(r, 2));
            // A cell without a combo counts as no card.
            const int iCard = cmb ? cmb->currentData().toInt() : -1;
            if (iCard != m_cfg->Bandeiras.at(r).iCodCard)
                m_cfg->SalvaBandeira(m_cfg->Bandeiras.at(r).iCod, iCard);
        }
    });
    // Drawn from the logic's list, so the combos show what it holds after the save, and both
    // buttons go off.
    mostraBandeiras();
}

void TFrmConfigTEF::BtnCancelarBandeiraClick()
{
    // Nothing was written while choosing, so rebuilding from the logic's list is enough to undo
    // the choices.
    mostraBandeiras();
}
