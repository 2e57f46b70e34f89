/*
 * Lets the user find, maintain and pick deliverers through three dialogs that stack: the picker
 * opens the list, the list opens the register, and the lower one reloads its grid when the one
 * above closes. Reading, filtering, storing and deleting go through the TEntregadores object each
 * dialog owns. Grid cells carry the deliverer's key in Qt::UserRole, so the current row is enough
 * to tell which record an action is for. In the register a record goes from m_atual to the fields
 * in mostra, back through recolhe and on to Salva, while m_editando decides whether the buttons
 * act and whether closing asks.
 */
#include "sales/FrmEntregadores.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "ui/Editores.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadEntregador);
REGISTRA_JANELA(TFrmEntregador);
REGISTRA_JANELA(TFrmSelEntregador);

namespace {
// Makes a text box tied to one column of TAB_CAD_ENTREGADOR, so its limit follows the table and
// not a number written here. With bMaiusculas what is typed turns to upper case at once.
QLineEdit* caixaEntregador(QWidget* pai, const char* nome, TDMPrincipal& p, const char* coluna, bool bMaiusculas)
{
    auto* c = cria<QLineEdit>(pai, nome);
    LimitaPelaColuna(c, p.DBAUTO(), QStringLiteral("TAB_CAD_ENTREGADOR"), QString::fromLatin1(coluna));
    // textEdited fires for typing but not for setText, so the handler does not set itself off
    // again.
    if (bMaiusculas)
        QObject::connect(c, &QLineEdit::textEdited, c, [c](const QString& t) {
            // setText sends the cursor to the end. Without putting it back, a letter inserted at
            // position 3 of a name would make the next one land after the last.
            const int pos = c->cursorPosition();
            c->setText(t.toUpper());
            c->setCursorPosition(pos);
        });
    return c;
}

// Builds a cell with the key hidden in Qt::UserRole. The text is trimmed for display only; the
// grid owns the item once setItem has taken it.
QTableWidgetItem* celulaEntregador(const QString& texto, int iCod)
{
    auto* c = new QTableWidgetItem(texto.trimmed());
    c->setData(Qt::UserRole, iCod);
    return c;
}

// The key of the current row, read from column 0 whichever column is current. Gives 0 with no
// current row or an empty first cell, so callers treat 0 or less as nothing selected.
int chaveDaGradeEntregador(const QTableWidget* g)
{
    const int l = g->currentRow();
    return l >= 0 && g->item(l, 0) ? g->item(l, 0)->data(Qt::UserRole).toInt() : 0;
}
} // namespace

// ---- the register ------------------------------------------------------------------------------

TFrmCadEntregador::TFrmCadEntregador(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmCadEntregador"));
    setWindowTitle(QStringLiteral("CADASTRO DE ENTREGADOR"));
    EdtCodigo = CriaSomenteLeitura(this, "EdtCodigo");
    EdtNome = caixaEntregador(this, "EdtNome", m_p, "CM_NOME", true);
    EdtApelido = caixaEntregador(this, "EdtApelido", m_p, "CM_APE_LID", true);
    EdtCpf = caixaEntregador(this, "EdtCpf", m_p, "CM_CPF", false);
    EdtTel = caixaEntregador(this, "EdtTel", m_p, "CM_TEL", false);
    EdtRadio = caixaEntregador(this, "EdtRadio", m_p, "CM_RADIO", false);
    EdtMail = caixaEntregador(this, "EdtMail", m_p, "CM_MAIL", false);
    MemObs = cria<QTextEdit>(this, "MemObs");
    MemObs->setAcceptRichText(true);
    // Tab leaves the notes for the next field and does not put a tab character in the text.
    MemObs->setTabChangesFocus(true);
    EdtValEntrega = cria<TEditValor>(this, "EdtValEntrega");
    EdtPorCnt = cria<TEditValor>(this, "EdtPorCnt");
    EdtPorCnt->DefineFormato(2, false);
    chkInativo = cria<QCheckBox>(this, "chkInativo");
    chkInativo->setText(QStringLiteral("INATIVO"));
    BtnPost = CriaBotao(this, "BtnPost", QStringLiteral("Salvar"));
    BtnCancel = CriaBotao(this, "BtnCancel", QStringLiteral("Cancel"));

    auto* form = new QFormLayout;
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(EdtCodigo);
    linhaCodigo->addStretch();
    linhaCodigo->addWidget(chkInativo);
    form->addRow(QStringLiteral("Codigo"), linhaCodigo);
    form->addRow(QStringLiteral("Nome"), EdtNome);
    form->addRow(QStringLiteral("Apelido"), EdtApelido);
    form->addRow(QStringLiteral("CPF"), EdtCpf);
    form->addRow(QStringLiteral("Telefone"), EdtTel);
    form->addRow(QStringLiteral("Rádio"), EdtRadio);
    form->addRow(QStringLiteral("E-mail"), EdtMail);
    form->addRow(QStringLiteral("Observação"), MemObs);
    auto* comissao = cria<QGroupBox>(this, "GrpComissao");
    comissao->setTitle(QStringLiteral("COMISSÃO"));
    auto* fc = new QFormLayout(comissao);
    fc->addRow(QStringLiteral("Valor por entrega:"), EdtValEntrega);
    fc->addRow(QStringLiteral("(%) sobre a entrega:"), EdtPorCnt);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnPost);
    botoes->addWidget(BtnCancel);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(comissao);
    lay->addLayout(botoes);
    resize(520, 520);

    // Typing in any field starts the edit; the box too.
    for (QLineEdit* c : {EdtNome, EdtApelido, EdtCpf, EdtTel, EdtRadio, EdtMail, static_cast<QLineEdit*>(EdtValEntrega),
                         static_cast<QLineEdit*>(EdtPorCnt)})
        connect(c, &QLineEdit::textEdited, this, [this] { editando(true); });
    // Unlike textEdited, textChanged also fires when mostra loads the notes. m_mostrando tells the
    // two apart; without it, showing a record would already count as editing it.
    connect(MemObs, &QTextEdit::textChanged, this, [this] {
        if (!m_mostrando)
            editando(true);
    });
    // clicked comes from the user alone, so the setChecked in mostra does not start an edit.
    connect(chkInativo, &QCheckBox::clicked, this, [this] { editando(true); });
    connect(BtnPost, &QPushButton::clicked, this, &TFrmCadEntregador::BtnPostClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmCadEntregador::BtnCancelClick);
    // The CPF is checked when its box loses the focus, which eventFilter has to see.
    EdtCpf->installEventFilter(this);
    editando(false);
    m_p.LigaPrevineFormHide(this);
}

// Loads the record on the first show only. It cannot be done in the constructor, because
// iCodEntregador is set between construction and exec; repeating it on a later show would
// overwrite what had been typed.
void TFrmCadEntregador::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    FormShow();
}

// Reads the record of iCodEntregador and puts the window in its starting state: an existing
// deliverer is shown with the buttons off, a new one is in edit from the start.
void TFrmCadEntregador::FormShow()
{
    try {
        m_atual = m_logica.Le(iCodEntregador);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        // After a failed read the form goes on with a default record, so no data of an earlier one
        // stays in m_atual.
        m_atual = TEntregador();
    }
    mostra(m_atual);
    // A key that is not there starts a new deliverer, as none given does.
    editando(m_atual.iCodEntregador <= 0);
    EdtNome->setFocus();
}

// Puts a record in the fields. The whole fill runs with m_mostrando up, so it must stay the first
// and last thing done here.
void TFrmCadEntregador::mostra(const TEntregador& e)
{
    m_mostrando = true;
    // A record not stored yet has no number to show, so the box stays empty.
    EdtCodigo->setText(e.iCodEntregador > 0 ? QString::number(e.iCodEntregador) : QString());
    EdtNome->setText(e.sNome.trimmed());
    EdtApelido->setText(e.sApelido.trimmed());
    EdtCpf->setText(e.sCpf.trimmed());
    EdtTel->setText(e.sTel.trimmed());
    EdtRadio->setText(e.sRadio.trimmed());
    EdtMail->setText(e.sMail.trimmed());
    // Notes may be formatted or plain. Plain text passed to setHtml would lose its line breaks, so
    // only what looks like rich text goes there.
    if (Qt::mightBeRichText(e.sObs))
        MemObs->setHtml(e.sObs);
    else
        MemObs->setPlainText(e.sObs);
    EdtValEntrega->DefineValor(e.valEntrega.Reais());
    EdtPorCnt->DefineValor(e.dPorCnt);
    chkInativo->setChecked(e.bInativo);
    m_mostrando = false;
}

// Copies the fields into e, the reverse of mostra. On a value that cannot be read it warns, puts
// the focus on that box and returns false with e partly filled, so the caller must pass a copy it
// can throw away.
bool TFrmCadEntregador::recolhe(TEntregador& e)
{
    e.sNome = EdtNome->text();
    e.sApelido = EdtApelido->text();
    e.sCpf = EdtCpf->text();
    e.sTel = EdtTel->text();
    e.sRadio = EdtRadio->text();
    e.sMail = EdtMail->text();
    // toHtml returns a full page skeleton even for an empty document, so emptiness is judged by
    // the plain text and stored as no text.
    e.sObs = MemObs->toPlainText().isEmpty() ? QString() : MemObs->toHtml();
    e.bInativo = chkInativo->isChecked();
    double valor = 0;
    if (!EdtValEntrega->LeValor(valor)) {
        m_p.Mensagens().Aviso(EdtValEntrega->Recusa(QStringLiteral("Valor por entrega")), QStringLiteral("Aviso"));
        EdtValEntrega->setFocus();
        return false;
    }
    e.valEntrega = TCentavos::DeReais(valor);
    if (!EdtPorCnt->LeValor(e.dPorCnt)) {
        m_p.Mensagens().Aviso(EdtPorCnt->Recusa(QStringLiteral("(%) sobre a entrega")), QStringLiteral("Aviso"));
        EdtPorCnt->setFocus();
        return false;
    }
    return true;
}

// The one place that changes m_editando, which keeps the two buttons in step with it.
void TFrmCadEntregador::editando(bool bSim)
{
    m_editando = bSim;
    BtnPost->setEnabled(bSim);
    BtnCancel->setEnabled(bSim);
}

// Validates and stores the form without closing it, for both the save button and the question on
// closing. Returns false when a value or the record is refused, and the edit then goes on.
bool TFrmCadEntregador::salva()
{
    // Starting from m_atual keeps what the form does not edit, the key above all. Being a copy, it
    // also leaves m_atual untouched when the save is refused.
    TEntregador e = m_atual;
    if (!recolhe(e))
        return false;
    QString campo;
    // Stays false unless Salva runs to its end and says yes, so an interrupted save counts as
    // refused.
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_logica.Salva(e, &campo); });
    if (!ok) {
        // campo is matched against the object names given in the constructor, such as "EdtNome".
        // Renaming a box there would break the jump to the refused field.
        if (auto* w = findChild<QWidget*>(campo)) {
            w->setFocus();
            if (auto* l = qobject_cast<QLineEdit*>(w))
                l->selectAll();
        }
        return false;
    }
    m_atual = e;
    // Updates the property too, so whoever opened the window can read the key of the stored
    // record.
    iCodEntregador = e.iCodEntregador;
    mostra(m_atual);
    editando(false);
    return true;
}

// Does nothing and returns false with no edit pending. Once stored, m_fechar goes up before
// accept, so a close event that comes with it asks nothing.
bool TFrmCadEntregador::BtnPostClick()
{
    if (!m_editando || !salva())
        return false;
    m_fechar = true;
    accept();
    return true;
}

// Drops the edit without asking. The fields are not restored, as the window closes; m_atual still
// holds the last stored record.
void TFrmCadEntregador::BtnCancelClick()
{
    if (!m_editando)
        return;
    editando(false);
    m_fechar = true;
    reject();
}

// Asks only for a pending edit that the window's own buttons did not end. Yes saves, and a refused
// save keeps the window open; No drops the edit and lets it close.
void TFrmCadEntregador::closeEvent(QCloseEvent* e)
{
    if (!m_fechar && m_editando) {
        if (m_p.Mensagens().Pergunta(QStringLiteral("Deseja salvar as alterações no cadastro de ENTREGADORES?"),
                                     QStringLiteral("Pergunta"))) {
            if (!salva()) {
                e->ignore();
                return;
            }
        } else {
            editando(false);
        }
    }
    QDialog::closeEvent(e);
}

void TFrmCadEntregador::keyPressEvent(QKeyEvent* e)
{
    // Enter moves on to the next field, as the form is typed top to bottom; Esc closes through
    // the question of a pending edit.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Enter on a focused button arrives here as well and keeps QDialog's handling.
    QDialog::keyPressEvent(e);
}

// Warns about an invalid CPF on leaving its box. The event is still passed on, so the focus moves
// as usual and the text stays as typed.
bool TFrmCadEntregador::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdtCpf && e->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent*>(e)->reason();
        // Only the user leaving the field, not a notice or another window taking the focus.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && isVisible() &&
            !Texto::Cpf(EdtCpf->text()))
            m_p.Mensagens().Aviso(QStringLiteral("O CPF informado não é válido."), QStringLiteral("Aviso"));
    }
    return QDialog::eventFilter(o, e);
}

// ---- the list ----------------------------------------------------------------------------------

TFrmEntregador::TFrmEntregador(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmEntregador"));
    setWindowTitle(QStringLiteral("ENTREGADORES"));
    auto* grupo = cria<QGroupBox>(this, "GrpSelecione");
    grupo->setTitle(QStringLiteral("SELECIONE"));
    GrdEntregadores = CriaGradeLeitura(grupo, "GrdEntregadores",
                                       {QStringLiteral("Ativo"), QStringLiteral("Nome"), QStringLiteral("Apelido"),
                                        QStringLiteral("Telefone"), QStringLiteral("Radio")});
    GrdEntregadores->setColumnWidth(1, 220);
    auto* lg = new QVBoxLayout(grupo);
    lg->addWidget(GrdEntregadores);
    BtnNovo = CriaBotao(this, "BtnNovo", QStringLiteral("Novo"));
    BtnAlterar = CriaBotao(this, "BtnAlterar", QStringLiteral("Alterar"));
    BtnApagar = CriaBotao(this, "BtnApagar", QStringLiteral("Apagar"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnNovo);
    botoes->addWidget(BtnAlterar);
    botoes->addWidget(BtnApagar);
    botoes->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grupo, 1);
    lay->addLayout(botoes);
    resize(700, 440);
    connect(BtnNovo, &QPushButton::clicked, this, &TFrmEntregador::BtnNovoClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmEntregador::BtnAlterarClick);
    connect(BtnApagar, &QPushButton::clicked, this, &TFrmEntregador::BtnApagarClick);
    m_p.LigaPrevineFormHide(this);
}

// Unlike the register, the list reloads on every show, as it holds nothing typed that could be
// lost.
void TFrmEntregador::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Carrega();
}

// Refills the grid and keeps the same deliverer current, by key and not by row: if key 7 was on
// row 2 and a new name moves it to row 5, row 5 becomes current.
void TFrmEntregador::Carrega()
{
    // Has to come before the rows are cleared, since the key lives in their cells.
    const int atual = ChaveAtual();
    GrdEntregadores->setRowCount(0);
    QList<TEntregadores::TLinha> linhas;
    TentaCadastro(m_p, [&] { linhas = m_logica.Lista(); });
    for (const auto& l : linhas) {
        const int r = GrdEntregadores->rowCount();
        GrdEntregadores->insertRow(r);
        auto* ativo = celulaEntregador(QString(), l.iCod);
        // Leaving out Qt::ItemIsUserCheckable makes the tick a display only; the user cannot
        // change it in the grid.
        ativo->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        ativo->setCheckState(l.bAtivo ? Qt::Checked : Qt::Unchecked);
        GrdEntregadores->setItem(r, 0, ativo);
        GrdEntregadores->setItem(r, 1, celulaEntregador(l.sNome, l.iCod));
        GrdEntregadores->setItem(r, 2, celulaEntregador(l.sApelido, l.iCod));
        GrdEntregadores->setItem(r, 3, celulaEntregador(l.sTel, l.iCod));
        GrdEntregadores->setItem(r, 4, celulaEntregador(l.sRadio, l.iCod));
        if (l.iCod == atual)
            GrdEntregadores->setCurrentCell(r, 1);
    }
    // Reached with no current row on the first load, or when the former deliverer is gone from the
    // list. The first row takes its place, so the buttons have something to act on.
    if (GrdEntregadores->currentRow() < 0 && GrdEntregadores->rowCount() > 0)
        GrdEntregadores->setCurrentCell(0, 1);
}

int TFrmEntregador::ChaveAtual() const
{
    return chaveDaGradeEntregador(GrdEntregadores);
}

// Runs the register modally for one key and reloads whatever the outcome. The key must be set
// before exec, as the first show reads it. The two AlphaBlend calls belong together around exec.
void TFrmEntregador::abreCadastro(int iCod)
{
    TFrmCadEntregador cad(m_p, this);
    cad.iCodEntregador = iCod;
    m_p.AlphaBlend(this, true);
    cad.exec();
    m_p.AlphaBlend(this, false);
    Carrega();
}

void TFrmEntregador::BtnNovoClick()
{
    // A key of 0 or less is how the register is told to start a new deliverer.
    abreCadastro(-1);
}

void TFrmEntregador::BtnAlterarClick()
{
    if (const int cod = ChaveAtual(); cod > 0)
        abreCadastro(cod);
}

void TFrmEntregador::BtnApagarClick()
{
    const int cod = ChaveAtual();
    if (cod <= 0)
        return;
    TentaCadastro(m_p, [&] { m_logica.Apaga(cod); });
    // When the deliverer is gone its key is no longer found, and Carrega falls back to the first
    // row.
    Carrega();
}

// ---- the picker --------------------------------------------------------------------------------

TFrmSelEntregador::TFrmSelEntregador(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmSelEntregador"));
    setWindowTitle(QStringLiteral("SELECIONAR ENTREGADOR"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    EdtPesquisa = cria<QLineEdit>(this, "EdtPesquisa");
    // The same upper-casing as in caixaEntregador, written out because this box is tied to no
    // column.
    connect(EdtPesquisa, &QLineEdit::textEdited, EdtPesquisa, [this](const QString& t) {
        const int pos = EdtPesquisa->cursorPosition();
        EdtPesquisa->setText(t.toUpper());
        EdtPesquisa->setCursorPosition(pos);
    });
    GrdEntregadores = CriaGradeLeitura(this, "GrdEntregadores",
                                       {QStringLiteral("Cód."), QStringLiteral("Nome"), QStringLiteral("Apelido"), QStringLiteral("CPF")});
    GrdEntregadores->setColumnWidth(1, 240);
    GrdEntregadores->setColumnWidth(2, 160);
    BtnAbrir = CriaBotao(this, "BtnAbrir", QStringLiteral("Selecionar"));
    BtnCadastro = CriaBotao(this, "BtnCadastro", QStringLiteral("Cadastro"));
    auto* pesquisa = new QHBoxLayout;
    pesquisa->addWidget(new QLabel(QStringLiteral("Nome, Apelido ou CPF"), this));
    pesquisa->addWidget(EdtPesquisa, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnCadastro);
    botoes->addStretch();
    botoes->addWidget(BtnAbrir);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(pesquisa);
    lay->addWidget(GrdEntregadores, 1);
    lay->addLayout(botoes);
    resize(680, 420);
    // textChanged, and not textEdited, so text set by code filters the grid too.
    connect(EdtPesquisa, &QLineEdit::textChanged, this, &TFrmSelEntregador::Filtro);
    // Enter in the search moves to the grid, where Filtro has made the first row current. Typing a
    // name and pressing Enter twice therefore picks the first match.
    LigaEnter(EdtPesquisa, [this] {
        Filtro();
        GrdEntregadores->setFocus();
    });
    LigaEnterNaGrade(GrdEntregadores, [this] { BtnAbrirClick(); });
    connect(GrdEntregadores, &QTableWidget::cellDoubleClicked, this, &TFrmSelEntregador::BtnAbrirClick);
    connect(BtnAbrir, &QPushButton::clicked, this, &TFrmSelEntregador::BtnAbrirClick);
    connect(BtnCadastro, &QPushButton::clicked, this, &TFrmSelEntregador::BtnCadastroClick);
    m_p.LigaPrevineFormHide(this);
}

void TFrmSelEntregador::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Filtro();
    TrazAFrenteDepois(this);
}

// Refills the grid with the deliverers matching the search text. It runs for each change of the
// text and makes the first match current, without keeping the former row as the list does.
void TFrmSelEntregador::Filtro()
{
    GrdEntregadores->setRowCount(0);
    QList<TEntregadores::TLinha> linhas;
    TentaCadastro(m_p, [&] { linhas = m_logica.Filtra(EdtPesquisa->text()); });
    for (const auto& l : linhas) {
        const int r = GrdEntregadores->rowCount();
        GrdEntregadores->insertRow(r);
        GrdEntregadores->setItem(r, 0, celulaEntregador(QString::number(l.iCod), l.iCod));
        GrdEntregadores->setItem(r, 1, celulaEntregador(l.sNome, l.iCod));
        GrdEntregadores->setItem(r, 2, celulaEntregador(l.sApelido, l.iCod));
        GrdEntregadores->setItem(r, 3, celulaEntregador(l.sCpf, l.iCod));
    }
    if (GrdEntregadores->rowCount() > 0)
        GrdEntregadores->setCurrentCell(0, 1);
}

// The one place that sets m_entregador, and it does so before accept, so the opener finds escolha
// filled once exec returns. A window closed in another way leaves it empty.
void TFrmSelEntregador::BtnAbrirClick()
{
    const int cod = chaveDaGradeEntregador(GrdEntregadores);
    if (cod <= 0) {
        m_p.Mensagens().Aviso(QStringLiteral("Nenhum ENTREGADOR foi selecionado na grade."), QStringLiteral("Aviso"));
        return;
    }
    m_entregador = cod;
    accept();
}

void TFrmSelEntregador::BtnCadastroClick()
{
    TFrmEntregador lista(m_p, this);
    m_p.AlphaBlend(this, true);
    lista.exec();
    m_p.AlphaBlend(this, false);
    // The search text still applies, so a deliverer just added shows up only if it matches.
    Filtro();
}
