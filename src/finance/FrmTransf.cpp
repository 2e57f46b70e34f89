/*
 * Edits one transfer between two accounts, with its dates, optional fee and history text. Logica
 * holds the record and does the loading, saving, deleting and fee check; the window carries
 * values, with mostra putting Logica.Dados() on the controls and le bringing them back before a
 * save. The accounts have to be in the combo boxes before mostra runs, because it finds them by
 * code. An empty date is SemData() in the boxes and an invalid QDate in the record, converted in
 * those two methods.
 */
#include "finance/FrmTransf.h"

#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmTransf);

// The date that stands for "none" in the date boxes. A QDateEdit cannot hold an invalid date, so
// emptiness needs a real value that no transfer would use.
QDate TFrmTransf::SemData()
{
    return QDate(1899, 12, 30);
}

TFrmTransf::TFrmTransf(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), Logica(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmTransf"));
    setWindowTitle(s("TRANSFERÊNCIA"));
    m_p.LigaPrevineFormHide(this);

    CmbBcoOrig = cria<QComboBox>(this, "CmbBcoOrig");
    CmbBcoDest = cria<QComboBox>(this, "CmbBcoDest");
    for (QComboBox* c : {CmbBcoOrig, CmbBcoDest})
        c->setMinimumContentsLength(30);
    BtnCadBco = cria<QToolButton>(this, "BtnCadBco");
    BtnCadBco->setText(QStringLiteral("..."));
    BtnCadBco->setToolTip(s("Cadastro de Banco/Conta"));
    CmbTipo = cria<QComboBox>(this, "CmbTipo");
    for (const auto& [texto, codigo] : TTransferencia::Tipos())
        CmbTipo->addItem(texto, codigo);
    // Adding the first item to an empty combo box selects it; this undoes that, so a type has to
    // be chosen.
    CmbTipo->setCurrentIndex(-1);
    EdtValor = cria<TEditValor>(this, "EdtValor");
    EdtValor->setMaximumWidth(160);

    GrpDatas = cria<QGroupBox>(this, "GrpDatas");
    GrpDatas->setTitle(QStringLiteral("DATAS"));
    EdtDatCad = cria<TEditData>(GrpDatas, "EdtDatCad");
    EdtDatCad->setReadOnly(true);
    EdtDatCad->setButtonSymbols(QAbstractSpinBox::NoButtons);
    EdtDatCad->setCalendarPopup(false);
    EdtDatDebito = cria<TEditData>(GrpDatas, "EdtDatDebito");
    EdtDatCred = cria<TEditData>(GrpDatas, "EdtDatCred");
    // A date box shows its special text only while it stands at its minimum, so the minimum and
    // the empty date have to be the same. The text is one space because Qt takes an empty string
    // as no special text, and the box would then show 1899.
    for (QDateEdit* d : {EdtDatCad, EdtDatDebito, EdtDatCred}) {
        d->setMinimumDate(SemData());
        d->setSpecialValueText(QStringLiteral(" "));
        d->setDate(SemData());
    }
    // An empty date box entered (by typing or its calendar) starts from a real date, or the
    // calendar opens on 1899 and a typed date is lost in the blank special value.
    for (QDateEdit* d : {EdtDatDebito, EdtDatCred}) {
        // Both objects are watched: a click on the calendar arrow reaches the date box, while a
        // click on the text reaches the line edit inside it.
        d->installEventFilter(this);
        if (QWidget* l = d->findChild<QLineEdit*>())
            l->installEventFilter(this);
    }
    auto* datas = new QHBoxLayout(GrpDatas);
    datas->addWidget(new QLabel(s("Cadastrada em:"), GrpDatas));
    datas->addWidget(EdtDatCad);
    datas->addSpacing(12);
    datas->addWidget(new QLabel(s("Débito:"), GrpDatas));
    datas->addWidget(EdtDatDebito);
    datas->addSpacing(12);
    datas->addWidget(new QLabel(s("Crédito:"), GrpDatas));
    datas->addWidget(EdtDatCred);
    datas->addStretch();

    GrpTaxa = cria<QGroupBox>(this, "GrpTaxa");
    GrpTaxa->setTitle(QStringLiteral("TAXA"));
    ChkTaxa = cria<QCheckBox>(GrpTaxa, "ChkTaxa");
    ChkTaxa->setText(s("Com taxa"));
    LblTaxa = cria<QLabel>(GrpTaxa, "LblTaxa");
    LblTaxa->setText(s("Valor:"));
    EdtTaxa = cria<TEditValor>(GrpTaxa, "EdtTaxa");
    EdtTaxa->setMaximumWidth(160);
    auto* taxa = new QHBoxLayout(GrpTaxa);
    taxa->addWidget(ChkTaxa);
    taxa->addSpacing(12);
    taxa->addWidget(LblTaxa);
    taxa->addWidget(EdtTaxa);
    taxa->addStretch();

    GrpHistorico = cria<QGroupBox>(this, "GrpHistorico");
    GrpHistorico->setTitle(s("HISTÓRICO"));
    MemHistorico = cria<QPlainTextEdit>(GrpHistorico, "MemHistorico");
    LimitaPelaColuna(MemHistorico, m_p.DBAUTO(), QStringLiteral("TAB_TRANSF"), QStringLiteral("CM_HISTORICO"), 500);
    auto* historico = new QVBoxLayout(GrpHistorico);
    historico->addWidget(MemHistorico);

    BtnSalvar = cria<QPushButton>(this, "BtnSalvar");
    BtnSalvar->setText(s("Salvar"));
    BtnCancelar = cria<QPushButton>(this, "BtnCancelar");
    BtnCancelar->setText(s("Cancelar"));
    BtnExcluir = cria<QPushButton>(this, "BtnExcluir");
    BtnExcluir->setText(s("Excluir"));
    // Keeps Enter in a field from saving, cancelling or deleting.
    for (QPushButton* b : {BtnSalvar, BtnCancelar, BtnExcluir})
        b->setAutoDefault(false);

    auto* contas = new QGridLayout;
    contas->addWidget(new QLabel(s("Banco/Conta origem:"), this), 0, 0);
    contas->addWidget(CmbBcoOrig, 0, 1);
    contas->addWidget(new QLabel(s("Banco/Conta destino:"), this), 1, 0);
    contas->addWidget(CmbBcoDest, 1, 1);
    contas->addWidget(BtnCadBco, 1, 2);
    contas->setColumnStretch(1, 1);
    auto* tipoValor = new QHBoxLayout;
    tipoValor->addWidget(new QLabel(s("Tipo:"), this));
    tipoValor->addWidget(CmbTipo);
    tipoValor->addSpacing(24);
    tipoValor->addWidget(new QLabel(s("Valor:"), this));
    tipoValor->addWidget(EdtValor);
    tipoValor->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnSalvar);
    botoes->addWidget(BtnCancelar);
    botoes->addWidget(BtnExcluir);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(contas);
    lay->addLayout(tipoValor);
    lay->addWidget(GrpDatas);
    lay->addWidget(GrpTaxa);
    lay->addWidget(GrpHistorico, 1);
    lay->addLayout(botoes);
    resize(640, 520);

    // clicked comes only from the user, not from setChecked, and activated below not from
    // setCurrentIndex. With toggled or currentIndexChanged, mostra would start the fee check while
    // filling the window and could replace a stored fee.
    connect(ChkTaxa, &QCheckBox::clicked, this, &TFrmTransf::ChkTaxaClick);
    connect(CmbTipo, &QComboBox::activated, this, &TFrmTransf::VerificaTaxa);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmTransf::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmTransf::BtnCancelarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmTransf::BtnExcluirClick);
    connect(BtnCadBco, &QToolButton::clicked, this, &TFrmTransf::BtnCadBcoClick);
}

bool TFrmTransf::eventFilter(QObject* o, QEvent* e)
{
    // A click (the calendar or the text) or a digit typed: passing by with the tab key leaves
    // the date empty, as an entry not yet credited is.
    const bool digito = e->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(e)->text().isEmpty()
                        && static_cast<QKeyEvent*>(e)->text().at(0).isDigit();
    if (e->type() == QEvent::MouseButtonPress || digito) {
        for (QDateEdit* d : {EdtDatDebito, EdtDatCred}) {
            // The object is either the box itself or its inner line edit, whose parent is the box.
            // Only a box that is still empty and may be edited is filled, so a date already
            // entered is never replaced.
            if ((o == d || o->parent() == d) && d->isEnabled() && !d->isReadOnly() && d->date() == SemData()) {
                // The other date is the first guess: with a debit of 10 March and no credit, a
                // click on the credit box gives 10 March. If both are empty, the server's date is
                // used.
                const QDate outra = (d == EdtDatCred ? EdtDatDebito : EdtDatCred)->date();
                d->setDate(outra != SemData() ? outra : m_p.DataServidor());
                // Selects the day, so that the digit about to arrive replaces it.
                d->setSelectedSection(QDateTimeEdit::DaySection);
            }
        }
    }
    // The event is passed on after the date is set, so the same click still opens the calendar and
    // the same digit is still typed.
    return QDialog::eventFilter(o, e);
}

void TFrmTransf::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    // The combo boxes come before the record: mostra looks the accounts up in them, and with empty
    // lists both would show as not chosen.
    if (!bCarregouCmbs) {
        CarregaCmbBancoCta();
        bCarregouCmbs = true;
    }
    // Loading can fail in two ways: Carrega returns false, or TentaCadastro does. As ok starts
    // true, the second case has to clear it itself.
    bool ok = true;
    if (iCodTransf <= 0)
        Logica.Novo();
    else if (!TentaCadastro(m_p, [&] { ok = Logica.Carrega(iCodTransf); }))
        ok = false;
    if (!ok) {
        // Queued, because under exec the dialog's event loop starts only after the show is over; a
        // reject from inside the show event would come too early to end it.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    mostra();
    CmbBcoOrig->setFocus();
}

// Fills both account lists again and keeps what was chosen in each. It works by code, not by
// position, as a new account can shift the rows.
void TFrmTransf::CarregaCmbBancoCta()
{
    QList<TTransferencia::TConta> contas;
    TentaCadastro(m_p, [&] { contas = Logica.Contas(); });
    for (QComboBox* c : {CmbBcoOrig, CmbBcoDest}) {
        // Has to be read before the clear, which loses it. It is an invalid QVariant when nothing
        // was chosen.
        const QVariant escolhida = c->currentData();
        c->clear();
        for (const TTransferencia::TConta& conta : contas)
            c->addItem(conta.sNome.toUpper(), conta.iCodigo);
        // An account that is gone gives -1 from findData, so the box ends with no choice. The -1
        // for an empty box is needed too, since adding items selects the first.
        c->setCurrentIndex(escolhida.isValid() ? c->findData(escolhida) : -1);
    }
}

void TFrmTransf::mostra()
{
    const TTransferencia::TDados& d = Logica.Dados();
    // findData gives -1 for a code that is not in the list, which leaves the box blank.
    CmbBcoOrig->setCurrentIndex(CmbBcoOrig->findData(d.iCodBcoOrig));
    CmbBcoDest->setCurrentIndex(CmbBcoDest->findData(d.iCodBcoDest));
    CmbTipo->setCurrentIndex(CmbTipo->findData(d.sTipo));
    EdtValor->DefineValor(d.iValor.Reais());
    EdtDatCad->setDate(d.datCad.isValid() ? d.datCad : SemData());
    EdtDatDebito->setDate(d.datDebito.isValid() ? d.datDebito : SemData());
    EdtDatCred->setDate(d.datCred.isValid() ? d.datCred : SemData());
    ChkTaxa->setChecked(d.bComTaxa);
    EdtTaxa->DefineValor(d.iTaxa.Reais());
    // setChecked does not emit clicked, so ChkTaxaClick does not run and the fee controls are set
    // by hand here.
    EdtTaxa->setEnabled(d.bComTaxa);
    LblTaxa->setEnabled(d.bComTaxa);
    MemHistorico->setPlainText(d.sHistorico);
}

// The part of the record the fee check needs, read apart from le because it cannot be refused: the
// user may change the type while the amount is still half typed. A box without a choice becomes
// -1, or an empty text for the type.
void TFrmTransf::leContasETipo()
{
    TTransferencia::TDados& d = Logica.Dados();
    d.iCodBcoOrig = CmbBcoOrig->currentIndex() < 0 ? -1 : CmbBcoOrig->currentData().toInt();
    d.iCodBcoDest = CmbBcoDest->currentIndex() < 0 ? -1 : CmbBcoDest->currentData().toInt();
    d.sTipo = CmbTipo->currentIndex() < 0 ? QString() : CmbTipo->currentData().toString();
    d.bComTaxa = ChkTaxa->isChecked();
}

// Reads the window into the record and returns false at the first value that cannot be read, after
// telling the user and focusing it. The fields before it are already in the record by then, so a
// false must not be followed by a save.
bool TFrmTransf::le()
{
    leContasETipo();
    TTransferencia::TDados& d = Logica.Dados();
    double valor = 0;
    if (!EdtValor->LeValor(valor)) {
        m_p.Mensagens().Aviso(EdtValor->Recusa(s("Valor")), kAviso);
        EdtValor->setFocus();
        return false;
    }
    d.iValor = TCentavos::DeReais(valor);
    double taxa = 0;
    // The fee box is read only with the check box on. Otherwise taxa stays 0, so a leftover 12,50
    // in the disabled box is stored as 0 and cannot be refused.
    if (d.bComTaxa && !EdtTaxa->LeValor(taxa)) {
        m_p.Mensagens().Aviso(EdtTaxa->Recusa(s("Valor da taxa")), kAviso);
        EdtTaxa->setFocus();
        return false;
    }
    d.iTaxa = TCentavos::DeReais(taxa);
    // The reverse of what mostra does: the empty date of the boxes goes back to an invalid QDate,
    // so 1899 never gets into the record.
    const auto dataDe = [](const QDateEdit* e) { return e->date() == SemData() ? QDate() : e->date(); };
    d.datDebito = dataDe(EdtDatDebito);
    d.datCred = dataDe(EdtDatCred);
    d.sHistorico = MemHistorico->toPlainText();
    return true;
}

// Turns the field that Logica refused into the control to correct. Nenhum leaves the focus where
// it is.
void TFrmTransf::foca(TTransferencia::TCampo campo)
{
    switch (campo) {
    case TTransferencia::TCampo::Origem: CmbBcoOrig->setFocus(); break;
    case TTransferencia::TCampo::Destino: CmbBcoDest->setFocus(); break;
    case TTransferencia::TCampo::Credito: EdtDatCred->setFocus(); break;
    case TTransferencia::TCampo::Tipo: CmbTipo->setFocus(); break;
    case TTransferencia::TCampo::Valor: EdtValor->setFocus(); break;
    case TTransferencia::TCampo::Taxa: EdtTaxa->setFocus(); break;
    case TTransferencia::TCampo::Historico: MemHistorico->setFocus(); break;
    case TTransferencia::TCampo::Nenhum: break;
    }
}

void TFrmTransf::ChkTaxaClick()
{
    EdtTaxa->setEnabled(ChkTaxa->isChecked());
    LblTaxa->setEnabled(ChkTaxa->isChecked());
    VerificaTaxa();
}

// Asks Logica for a fee after a change of type or of the check box. The fee box is overwritten
// only when one is proposed, so otherwise what the user typed stays.
void TFrmTransf::VerificaTaxa()
{
    leContasETipo();
    bool proposta = false;
    TentaCadastro(m_p, [&] { proposta = Logica.VerificaTaxa(); });
    if (proposta)
        EdtTaxa->DefineValor(Logica.Dados().iTaxa.Reais());
}

void TFrmTransf::BtnSalvarClick()
{
    if (!le())
        return;
    bool salvou = false;
    TentaCadastro(m_p, [&] { salvou = Logica.Salva(); });
    if (!salvou) {
        // The window stays open with the values as typed, so the user can correct the field and
        // save again.
        foca(Logica.CampoRecusado());
        return;
    }
    // Copied before accept, so that the window holds the code from the record when the opener gets
    // control back.
    iCodTransf = Logica.Dados().iCodTransf;
    accept();
}

void TFrmTransf::BtnCancelarClick()
{
    reject();
}

void TFrmTransf::BtnExcluirClick()
{
    // Read before Exclui, which may change the state it depends on. Dropping a new transfer ends
    // as a cancel, while deleting a stored one ends with accept; if Exclui returns false the
    // window stays open.
    const bool nova = Logica.Nova();
    bool excluiu = false;
    TentaCadastro(m_p, [&] { excluiu = Logica.Exclui(); });
    if (excluiu && nova)
        reject();
    else if (excluiu)
        accept();
}

void TFrmTransf::BtnCadBcoClick()
{
    Janelas::AbreModal(QStringLiteral("TFrmCadBcoConta"), m_p, this);
    // The register is modal, so this runs after it closes; the refill shows its changes and keeps
    // both choices.
    CarregaCmbBancoCta();
}
