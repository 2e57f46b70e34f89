/*
 * Edits a customer's representatives one at a time in a panel of fields, with a searchable list
 * below. mostra copies a record into the fields and m_atual, lePainel builds a record back from
 * them, and salva hands that to TRepresentantes and refreshes the list. User input calls
 * defineEditando, whose flag decides which buttons work and whether closing or entering the search
 * box asks about unsaved changes; m_bMostrando mutes it while the code itself fills the fields.
 * iCodCli must be set before the first show, because the records are read then.
 */
#include "customers/FrmCadUserCli.h"

#include "customers/FotoCli.h"
#include "customers/FrmCadDigital.h"
#include "customers/PainelFotoCli.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadUserCli);

namespace {

// Strips whatever is not a digit, so "123.456.789-09" becomes "12345678909" and a masked field
// left blank becomes an empty string.
QString digitosFrmCadUserCli(const QString& t)
{
    static const QRegularExpression naoDigito(QStringLiteral("\\D"));
    return QString(t).remove(naoDigito);
}

} // namespace

TFrmCadUserCli::TFrmCadUserCli(TDMPrincipal& principal, QWidget* pai, ICamera* camera, ILeitorDigital* leitor)
    : QDialog(pai), m_p(principal), m_leitor(leitor)
{
    setObjectName(QStringLiteral("FrmCadUserCli"));
    setWindowTitle(s("CADASTRO DE REPRESENTANTES DO CLIENTE"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    LblExplicacao = cria<QLabel>(this, "LblExplicacao");
    LblExplicacao->setWordWrap(true);
    LblExplicacao->setText(s("Os representantes são pessoas (Dono, funcionários, familiares etc.) que em nome da empresa ou "
                             "pessoa cadastrada, podem efetuar compras, retirar mercadoria etc., evitando contra-tempos "
                             "como: compra e/ou retirada de mercadoria por pessoa não autorizada."));

    // A max of 0 is for the masked fields, whose length the mask sets. textEdited fires for the
    // user's typing but not for setText, so mostra can fill these fields without starting an edit.
    const auto edit = [this](const char* nome, int max) {
        auto* e = cria<QLineEdit>(this, nome);
        if (max > 0)
            e->setMaxLength(max);
        connect(e, &QLineEdit::textEdited, this, [this] { defineEditando(true); });
        return e;
    };
    EdtNome = edit("EdtNome", 150);
    EdtNome->setValidator(new TValidadorMaiusculas(EdtNome));
    EdtCpf = edit("EdtCpf", 0);
    // The mask's separators stay in text() even when nothing was typed: a blank CPF reads "..-".
    // lePainel therefore strips them before storing.
    EdtCpf->setInputMask(QStringLiteral("999.999.999-99;_"));
    EdtRg = edit("EdtRg", 13);
    EdtTel = edit("EdtTel", 0);
    EdtTel->setInputMask(QStringLiteral("(99)#9999-9999;_"));
    EdtTelCel = edit("EdtTelCel", 0);
    EdtTelCel->setInputMask(QStringLiteral("(99)#9999-9999;_"));
    CmbOperadora = cria<QComboBox>(this, "CmbOperadora");
    CmbOperadora->addItems(TRepresentantes::Operadoras());
    // activated reports a choice by the user and not the setCurrentIndex of mostra.
    connect(CmbOperadora, &QComboBox::activated, this, [this] { defineEditando(true); });
    EdtRadio = edit("EdtRadio", 15);
    EdtMail = edit("EdtMail", 150);
    EdtNasc = edit("EdtNasc", 0);
    EdtNasc->setInputMask(QStringLiteral("99/99/9999;_"));
    EdtDepto = edit("EdtDepto", 50);
    EdtTime = edit("EdtTime", 50);
    MemoObs = cria<QPlainTextEdit>(this, "MemoObs");
    MemoObs->setMaximumHeight(70);
    // Unlike textEdited, textChanged also fires when mostra sets the text, hence the check of
    // m_bMostrando.
    connect(MemoObs, &QPlainTextEdit::textChanged, this, [this] {
        if (m_bMostrando)
            return;
        // The notes hold 254 characters.
        if (MemoObs->toPlainText().size() > 254) {
            // Without the blocker the shortened text would enter this handler again. setPlainText
            // puts the cursor at the start, so it is moved back to the end for typing to go on.
            const QSignalBlocker b(MemoObs);
            MemoObs->setPlainText(MemoObs->toPlainText().left(254));
            MemoObs->moveCursor(QTextCursor::End);
        }
        defineEditando(true);
    });

    auto* dados = new QFormLayout;
    dados->addRow(s("Nome"), EdtNome);
    dados->addRow(s("CPF"), EdtCpf);
    dados->addRow(s("RG"), EdtRg);
    dados->addRow(s("Telefone"), EdtTel);
    dados->addRow(s("Celular"), EdtTelCel);
    dados->addRow(s("Operadora"), CmbOperadora);
    dados->addRow(s("Rádio"), EdtRadio);
    dados->addRow(s("E-mail"), EdtMail);
    dados->addRow(s("Nascimento"), EdtNasc);
    dados->addRow(s("Departamento"), EdtDepto);
    dados->addRow(s("Time"), EdtTime);
    dados->addRow(s("Observações"), MemoObs);

    // The photo box, with the fingerprint button beneath.
    PainelFoto = new TPainelFotoCli(m_p, this, camera);
    PainelFoto->DefineRepresentante();
    connect(PainelFoto, &TPainelFotoCli::FotoAlterada, this, [this](int iCodRep) {
        // The panel then holds only this representative, whose new photo it shows.
        abreQryRep(iCodRep);
    });
    BtnDigital = cria<QPushButton>(this, "BtnDigital");
    BtnDigital->setText(s("Digital"));
    auto* lf = new QVBoxLayout;
    lf->addWidget(PainelFoto, 1);
    lf->addWidget(BtnDigital);

    // The editing buttons.
    const auto botao = [this](const char* nome, const QString& texto, void (TFrmCadUserCli::*slot)()) {
        auto* b = cria<QPushButton>(this, nome);
        b->setText(texto);
        // Keeps Enter in one of the fields from pressing this button, which a QDialog would
        // otherwise allow.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    BtnNovo = botao("BtnNovo", s("Novo"), &TFrmCadUserCli::BtnNovoClick);
    BtnSalvar = botao("BtnSalvar", s("Salvar"), &TFrmCadUserCli::BtnSalvarClick);
    BtnCancelar = botao("BtnCancelar", s("Cancelar"), &TFrmCadUserCli::BtnCancelarClick);
    BtnExcluir = botao("BtnExcluir", s("Excluir"), &TFrmCadUserCli::BtnExcluirClick);
    connect(BtnDigital, &QPushButton::clicked, this, &TFrmCadUserCli::BtnDigitalClick);

    // The quick search and its list.
    GrpBusca = cria<QGroupBox>(this, "GrpBusca");
    GrpBusca->setTitle(s("BUSCA RÁPIDA:"));
    RbNome = cria<QRadioButton>(GrpBusca, "RbNome");
    RbNome->setText(s("Nome"));
    RbNome->setChecked(true);
    RbCpf = cria<QRadioButton>(GrpBusca, "RbCpf");
    RbCpf->setText(s("CPF"));
    RbDepto = cria<QRadioButton>(GrpBusca, "RbDepto");
    RbDepto->setText(s("Departamento"));
    EdtBusca = cria<QLineEdit>(GrpBusca, "EdtBusca");
    EdtBusca->setValidator(new TValidadorMaiusculas(EdtBusca));
    // eventFilter watches this box for focus, to settle an open edit before a search begins.
    EdtBusca->installEventFilter(this);
    connect(EdtBusca, &QLineEdit::textChanged, this, &TFrmCadUserCli::EdtBuscaChange);
    auto* lb = new QHBoxLayout(GrpBusca);
    lb->addWidget(RbNome);
    lb->addWidget(RbCpf);
    lb->addWidget(RbDepto);
    lb->addWidget(EdtBusca, 1);
    // Row n of this model is element n of m_qryBuscaRep. GrdRepDblClick relies on it, so sorting
    // the grid or the model alone would open the wrong person.
    m_modelo = new QStandardItemModel(0, 4, this);
    m_modelo->setHorizontalHeaderLabels({s("Nome"), s("CPF"), s("RG"), s("Departamento")});
    GrdRep = cria<QTableView>(this, "GrdRep");
    GrdRep->setModel(m_modelo);
    GrdRep->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdRep->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdRep->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    connect(GrdRep, &QTableView::doubleClicked, this, &TFrmCadUserCli::GrdRepDblClick);

    auto* topo = new QHBoxLayout;
    topo->addLayout(dados, 1);
    topo->addLayout(lf);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnNovo);
    botoes->addWidget(BtnSalvar);
    botoes->addWidget(BtnCancelar);
    botoes->addWidget(BtnExcluir);
    botoes->addStretch();
    auto* l = new QVBoxLayout(this);
    l->addWidget(LblExplicacao);
    l->addLayout(topo);
    l->addLayout(botoes);
    l->addWidget(GrpBusca);
    l->addWidget(GrdRep, 1);
    resize(820, 680);

    PainelFoto->PreparaCamera();
    // Sets the first state of the buttons and of the photo panel; it needs them all to have been
    // created.
    defineEditando(false);
    m_p.LigaPrevineFormHide(this);
}

TFrmCadUserCli::~TFrmCadUserCli() = default;

// The reading waits for the first show because the caller sets iCodCli after construction.
// m_bAberto keeps a later show, such as after a hide, from reloading over what is in the panel.
// BtnNovoClick has to come after abreQryRep, which ends by switching the editing state off.
void TFrmCadUserCli::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bAberto)
        return;
    m_bAberto = true;
    abreQryRep();
    abreQryBuscaRep(QString());
    // A customer without representatives starts on a new one.
    if (m_qryRep.isEmpty())
        BtnNovoClick();
}

// The one place that turns the editing flag into button states: New and Delete work outside an
// edit, Save and Cancel within one. Photos are allowed only for a row that has a code and no
// pending changes. Calls made while mostra is filling the fields are ignored.
void TFrmCadUserCli::defineEditando(bool b)
{
    if (m_bMostrando)
        return;
    m_bEditando = b;
    BtnNovo->setEnabled(!b);
    BtnExcluir->setEnabled(!b);
    BtnSalvar->setEnabled(b);
    BtnCancelar->setEnabled(b);
    PainelFoto->DefineSalvo(!b && m_atual.iCodRep > 0);
}

// Fills m_qryRep and shows its first row. With iSoRep above 0 the set holds that one row, or none
// if it was not found. An empty set or a failed read shows a blank record, and any edit in the
// panel is replaced without a question, so callers settle it beforehand where that matters.
void TFrmCadUserCli::abreQryRep(int iSoRep)
{
    try {
        m_qryRep.clear();
        if (iSoRep > 0) {
            if (const auto r = reps().Le(iSoRep))
                m_qryRep << *r;
        } else {
            m_qryRep = reps().Lista();
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    mostra(m_qryRep.isEmpty() ? TRepresentante() : m_qryRep.first());
    defineEditando(false);
}

// The radio buttons are read at each call, so choosing another one takes effect with the next
// search. An empty text is passed on as it is. After a failed read both the set and the grid are
// emptied, which keeps their rows matched.
void TFrmCadUserCli::abreQryBuscaRep(const QString& sTexto)
{
    const TRepresentantes::TBusca tipo = RbCpf->isChecked()    ? TRepresentantes::TBusca::CPF
                                         : RbDepto->isChecked() ? TRepresentantes::TBusca::Departamento
                                                                : TRepresentantes::TBusca::Nome;
    try {
        m_qryBuscaRep = reps().Lista(tipo, sTexto);
    } catch (const TErroBanco& e) {
        m_qryBuscaRep.clear();
        m_p.Mensagens().Erro(e.Mensagem());
    }
    m_modelo->setRowCount(0);
    for (const TRepresentante& r : std::as_const(m_qryBuscaRep))
        m_modelo->appendRow({new QStandardItem(r.sNome), new QStandardItem(r.sCpf), new QStandardItem(r.sRg),
                             new QStandardItem(r.sDepto)});
}

// Loads r into the panel and makes it the current record. Only the filling of the fields is under
// m_bMostrando; the photo panel is told about the new code afterwards.
void TFrmCadUserCli::mostra(const TRepresentante& r)
{
    m_bMostrando = true;
    m_atual = r;
    EdtNome->setText(r.sNome);
    EdtCpf->setText(r.sCpf);
    EdtRg->setText(r.sRg);
    // Only the digits are given, since the mask puts in its own parentheses and dash.
    EdtTel->setText(digitosFrmCadUserCli(r.sTel));
    EdtTelCel->setText(digitosFrmCadUserCli(r.sTelCel));
    // findText gives -1 for an operator that is not in the list; qMax turns that into the first
    // entry.
    CmbOperadora->setCurrentIndex(qMax(0, CmbOperadora->findText(r.sOpeCel)));
    EdtRadio->setText(r.sRadio);
    EdtMail->setText(r.sMail);
    // The mask supplies the slashes: 5 March 1980 is set as "05031980" and shows as 05/03/1980. A
    // record without a date leaves the field blank.
    EdtNasc->setText(r.dNasc.isValid() ? r.dNasc.toString(QStringLiteral("ddMMyyyy")) : QString());
    EdtDepto->setText(r.sDepto);
    EdtTime->setText(r.sTime);
    MemoObs->setPlainText(r.sObs);
    m_bMostrando = false;
    PainelFoto->MostraCliente(r.iCodRep);
    PainelFoto->DefineSalvo(!m_bEditando && r.iCodRep > 0);
}

// Starts from m_atual so that what the panel does not show, such as iCodRep, survives the edit.
// Nothing is checked here; the result may have an empty name or an invalid date.
TRepresentante TFrmCadUserCli::lePainel() const
{
    TRepresentante r = m_atual;
    r.iCodCli = iCodCli;
    r.sNome = EdtNome->text();
    r.sCpf = digitosFrmCadUserCli(EdtCpf->text());
    r.sRg = EdtRg->text();
    // A phone field with no digits still reads "()-", so it is stored as an empty string. With
    // digits, the text keeps its punctuation.
    const auto tel = [](const QLineEdit* e) { return digitosFrmCadUserCli(e->text()).isEmpty() ? QString() : e->text(); };
    r.sTel = tel(EdtTel);
    r.sTelCel = tel(EdtTelCel);
    r.sOpeCel = CmbOperadora->currentText();
    r.sRadio = EdtRadio->text();
    r.sMail = EdtMail->text();
    // A blank or impossible date, such as 31/02/1990, fails to parse and gives an invalid QDate,
    // not an error.
    r.dNasc = QDate::fromString(EdtNasc->text(), QStringLiteral("dd/MM/yyyy"));
    r.sDepto = EdtDepto->text();
    r.sTime = EdtTime->text();
    r.sObs = MemoObs->toPlainText();
    return r;
}

// Returns true only when the record was stored. On a refusal or a database error the fields and
// the editing flag stay as they were, so the user can correct the record and try again.
bool TFrmCadUserCli::salva()
{
    TRepresentante r = lePainel();
    try {
        if (!reps().Salva(r))
            return false;
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    // The saved row takes the place of the edited one in the panel's set.
    bool achou = false;
    for (TRepresentante& x : m_qryRep)
        if (x.iCodRep == r.iCodRep) {
            x = r;
            achou = true;
        }
    if (!achou)
        m_qryRep << r;
    // Cleared before mostra, which reads the flag to tell the photo panel whether this row is a
    // stored one.
    m_bEditando = false;
    mostra(r);
    defineEditando(false);
    // The same search is run again because the saved name, CPF or department may now belong
    // elsewhere in the list.
    abreQryBuscaRep(EdtBusca->text());
    return true;
}

// The edit lived only in the fields, so dropping it means filling them again from m_qryRep, with
// no new read from the database.
void TFrmCadUserCli::cancela()
{
    mostra(m_qryRep.isEmpty() ? TRepresentante() : m_qryRep.first());
    for (const TRepresentante& x : std::as_const(m_qryRep))
        if (x.iCodRep == m_atual.iCodRep && m_atual.iCodRep > 0)
            mostra(x);
    m_bEditando = false;
    defineEditando(false);
}

void TFrmCadUserCli::BtnNovoClick()
{
    if (m_bEditando)
        return;
    mostra(TRepresentante());
    // Comes after mostra so that the blank record counts as an edit from the start, even with
    // nothing typed yet. Closing the window then asks about it.
    defineEditando(true);
    EdtNome->setFocus();
}

void TFrmCadUserCli::BtnSalvarClick()
{
    if (m_bEditando)
        salva();
}

void TFrmCadUserCli::BtnCancelarClick()
{
    if (m_bEditando)
        cancela();
}

// While an edit is open, -1 is passed in place of the code of the row. Both a removal and an
// inactivation reload the panel and the list; with other results nothing on the screen changes.
void TFrmCadUserCli::BtnExcluirClick()
{
    TRepresentantes::TExclusao r = TRepresentantes::TExclusao::Nenhum;
    try {
        r = reps().Exclui(m_bEditando ? -1 : m_atual.iCodRep);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    if (r == TRepresentantes::TExclusao::Excluido || r == TRepresentantes::TExclusao::Inativado) {
        abreQryRep();
        abreQryBuscaRep(EdtBusca->text());
    }
}

// The fingerprint is stored by the representative's code, so a row with a code and no pending
// changes is needed. A blank panel and an open edit get different messages, because one needs a
// new record and the other a save.
void TFrmCadUserCli::BtnDigitalClick()
{
    if (m_atual.iCodRep <= 0 && !m_bEditando) {
        m_p.Mensagens().Aviso(s("Cadastre um representantes antes de cadastrar uma DIGITAL."));
        return;
    }
    if (m_bEditando) {
        m_p.Mensagens().Aviso(s("Salve as alterações no cadastro de representantes antes de cadastrar uma DIGITAL."));
        return;
    }
    // The flag and the code are set before exec, which does not return until the window closes.
    TFrmCadDigital frm(m_p, this, m_leitor);
    frm.bRepCli = true;
    frm.iCodRep = m_atual.iCodRep;
    frm.exec();
}

void TFrmCadUserCli::EdtBuscaChange(const QString& sTexto)
{
    abreQryBuscaRep(sTexto);
}

// The row number indexes m_qryBuscaRep directly. Only the code is taken from the list; the record
// itself is read again, so the panel shows its present values.
void TFrmCadUserCli::GrdRepDblClick(const QModelIndex& indice)
{
    if (!indice.isValid() || indice.row() >= m_qryBuscaRep.size())
        return;
    abreQryRep(m_qryBuscaRep.at(indice.row()).iCodRep);
    EdtNome->setFocus();
}

// Yes saves and No drops the edit. The event is passed on in either case, so the box still gets
// the focus.
bool TFrmCadUserCli::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdtBusca && e->type() == QEvent::FocusIn && m_bEditando) {
        if (m_p.Mensagens().Pergunta(
                s("As alterações no cadastro do Representante não foram salvas. Deseja salvar as alterações?")))
            salva();
        else
            cancela();
    }
    return QDialog::eventFilter(o, e);
}

// The activation event comes both on gaining and on losing the front, so isActiveWindow tells them
// apart.
void TFrmCadUserCli::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // The camera is held only while the window is in front.
    if (e->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        PainelFoto->LiberaCamera();
}

// Esc and the window's close button both end up here, as QDialog turns a close into a reject. The
// camera is released only once it is certain that the window will close.
void TFrmCadUserCli::reject()
{
    if (m_bEditando) {
        if (m_p.Mensagens().Pergunta(s("Deseja salvar as alteraçõs no cadastro de representantes?"))) {
            // A save refused by its checks keeps the window open with the record to mend.
            if (!salva())
                return;
        } else {
            cancela();
        }
    }
    PainelFoto->LiberaCamera();
    QDialog::reject();
}
