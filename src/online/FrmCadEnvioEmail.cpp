/*
 * Edits the standard message kept for each kind of e-mail. SelTipoEmail reads the chosen kind's
 * record into m_padrao, and mostraPadrao copies it to the controls; salva() goes the other way and
 * reads the record again afterwards. Two flags steer the window: m_bCarregando silences change
 * signals while the controls are being filled, and m_bEditando says that there are unsaved
 * changes. The latter enables the buttons and makes reject() ask before closing.
 */
#include "online/FrmCadEnvioEmail.h"

#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadEnvioEmail);

TFrmCadEnvioEmail::TFrmCadEnvioEmail(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmCadEnvioEmail"));
    setWindowTitle(s("CADASTRO DE MENSAGENS PADRÕES DE E-MAIL"));
    m_p.LigaPrevineFormHide(this);

    CmbTipo = cria<QComboBox>(this, "CmbTipo");
    CmbTipo->setMaxVisibleItems(20);
    CmbTipo->setPlaceholderText(s("Selecione o tipo de e-mail"));
    DbEdtAssunto = cria<QLineEdit>(this, "DbEdtAssunto");
    DbEdtAssunto->setMaxLength(50);
    DbEdtAssunto->setValidator(new TValidadorMaiusculas(DbEdtAssunto));
    DbLookCC = cria<QLineEdit>(this, "DbLookCC");
    DbLookCC->setMaxLength(200);
    DbLookCCo = cria<QLineEdit>(this, "DbLookCCo");
    DbLookCCo->setMaxLength(200);
    DBMemo1 = cria<QPlainTextEdit>(this, "DBMemo1");
    wwDBLookupCombo1 = cria<QComboBox>(this, "wwDBLookupCombo1");
    btncademails = CriaBotao(this, "btncademails", QStringLiteral("..."));
    ChkNotif = cria<QCheckBox>(this, "ChkNotif");
    ChkNotif->setText(s("Notificação de recebimento"));
    ChkHtml = cria<QCheckBox>(this, "ChkHtml");
    ChkHtml->setText(s("Enviar em HTML"));
    BtnPost2 = CriaBotao(this, "BtnPost2", s("Salvar"));
    BtnCancel2 = CriaBotao(this, "BtnCancel2", s("Cancelar"));

    // The copy boxes complete from every address the system knows.
    auto* completa = new QCompleter(m_logica.EmailsConhecidos(), this);
    completa->setCaseSensitivity(Qt::CaseInsensitive);
    DbLookCC->setCompleter(completa);
    DbLookCCo->setCompleter(completa);
    // The account code travels as item data: mostraPadrao finds the entry by it and salva() reads
    // it back, so the name serves for display only.
    for (const auto& [codigo, nome] : m_logica.Contas())
        wwDBLookupCombo1->addItem(nome, codigo);

    auto* f = new QFormLayout;
    f->addRow(s("Tipo de e-mail:"), CmbTipo);
    f->addRow(s("Assunto:"), DbEdtAssunto);
    f->addRow(s("Cópia para:"), DbLookCC);
    f->addRow(s("CC Oculta:"), DbLookCCo);
    f->addRow(QString(), new QLabel(s("<caso disponível>"), this));
    auto* conta = new QHBoxLayout;
    conta->addWidget(wwDBLookupCombo1, 1);
    conta->addWidget(btncademails);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(ChkNotif);
    botoes->addWidget(ChkHtml);
    botoes->addStretch();
    botoes->addWidget(BtnPost2);
    botoes->addWidget(BtnCancel2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(new QLabel(s("Mensagem padrão"), this));
    v->addWidget(DBMemo1, 1);
    auto* fc = new QFormLayout;
    fc->addRow(s("Utilizar e-mail:"), conta);
    v->addLayout(fc);
    v->addLayout(botoes);
    resize(620, 520);

    // activated comes from the user's choice and not from setCurrentIndex, so filling the list
    // doesn't trigger a read. Picking the same kind again does, and reloads it.
    connect(CmbTipo, QOverload<int>::of(&QComboBox::activated), this, [this] { SelTipoEmail(); });
    for (QLineEdit* e : {DbEdtAssunto, DbLookCC, DbLookCCo})
        connect(e, &QLineEdit::textEdited, this, &TFrmCadEnvioEmail::marcaEdicao);
    // textChanged, like toggled below, is also emitted when the program sets the value; this is
    // why marcaEdicao has to test m_bCarregando.
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, &TFrmCadEnvioEmail::marcaEdicao);
    connect(wwDBLookupCombo1, QOverload<int>::of(&QComboBox::activated), this, &TFrmCadEnvioEmail::marcaEdicao);
    for (QCheckBox* c : {ChkNotif, ChkHtml})
        connect(c, &QCheckBox::toggled, this, &TFrmCadEnvioEmail::marcaEdicao);
    connect(BtnPost2, &QPushButton::clicked, this, &TFrmCadEnvioEmail::BtnPost2Click);
    connect(BtnCancel2, &QPushButton::clicked, this, &TFrmCadEnvioEmail::BtnCancel2Click);
    connect(btncademails, &QPushButton::clicked, this, &TFrmCadEnvioEmail::btncademailsClick);
    BtnPost2->setEnabled(false);
    BtnCancel2->setEnabled(false);
}

// Must be called before the first show, the one time the list is placed on m_tipo. Unknown text
// leaves the present kind unchanged.
void TFrmCadEnvioEmail::DefineTipoEmail(const QString& sTipo)
{
    bool ok = false;
    const TtipoEmails tipo = EmailTipos::StringToTipoEmail(sTipo, &ok);
    if (ok)
        m_tipo = tipo;
}

void TFrmCadEnvioEmail::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bMostrada)
        return;
    m_bMostrada = true;
    // The order matters: SelTipoEmail takes the kind from the list's current entry, which exists
    // only after the list has been filled.
    CarregaTiposEmail();
    SelTipoEmail();
}

void TFrmCadEnvioEmail::CarregaTiposEmail()
{
    CmbTipo->clear();
    int iPos = 0;
    for (const auto& [tipo, texto] : TCadEnvioEmail::CarregaTiposEmail()) {
        // The count before adding is the index the new entry will get: 2 for the third kind. If
        // m_tipo isn't listed, iPos stays 0 and the first kind is shown.
        if (tipo == m_tipo)
            iPos = CmbTipo->count();
        CmbTipo->addItem(texto, static_cast<int>(tipo));
    }
    CmbTipo->setCurrentIndex(iPos);
}

void TFrmCadEnvioEmail::SelTipoEmail()
{
    // Choosing another kind drops what was typed into the one shown.
    if (CmbTipo->currentIndex() >= 0)
        m_tipo = static_cast<TtipoEmails>(CmbTipo->currentData().toInt());
    // Stays empty when the kind has no record, which disables the fields in mostraPadrao and makes
    // salva() do nothing.
    m_padrao = m_logica.Le(EmailTipos::TipoEmailToString(m_tipo));
    mostraPadrao();
}

// Serves both a fresh read and a cancel: it refills the controls from m_padrao without going back
// to the store, and leaves the window with no pending changes.
void TFrmCadEnvioEmail::mostraPadrao()
{
    m_bCarregando = true;
    const TCadEnvioEmail::TPadrao p = m_padrao.value_or(TCadEnvioEmail::TPadrao{});
    DbEdtAssunto->setText(p.sAssunto);
    DbLookCC->setText(p.sCc);
    DbLookCCo->setText(p.sCco);
    DBMemo1->setPlainText(p.sMsg);
    ChkNotif->setChecked(p.bNotificacao);
    ChkHtml->setChecked(p.bHtml);
    // An account that is no longer listed gives -1, which leaves the box with nothing selected.
    wwDBLookupCombo1->setCurrentIndex(wwDBLookupCombo1->findData(p.iCodCta));
    // A kind without its row (the schema gives every kind one) cannot be edited here.
    for (QWidget* w : std::initializer_list<QWidget*>{DbEdtAssunto, DbLookCC, DbLookCCo, DBMemo1, wwDBLookupCombo1, ChkNotif, ChkHtml})
        w->setEnabled(m_padrao.has_value());
    // Lowered only after the last control is set; earlier, the remaining signals would mark the
    // record as edited.
    m_bCarregando = false;
    m_bEditando = false;
    BtnPost2->setEnabled(false);
    BtnCancel2->setEnabled(false);
}

void TFrmCadEnvioEmail::marcaEdicao()
{
    if (m_bCarregando || !m_padrao)
        return;
    m_bEditando = true;
    BtnPost2->setEnabled(true);
    BtnCancel2->setEnabled(true);
}

// True means the caller may go on, also when there was no record to save; false means the record
// was refused and the changes are still pending.
bool TFrmCadEnvioEmail::salva()
{
    if (!m_padrao)
        return true;
    // Starts from a copy of the record read, so that what has no control here, such as sTipo, goes
    // back unchanged.
    TCadEnvioEmail::TPadrao p = *m_padrao;
    p.sAssunto = DbEdtAssunto->text();
    p.sCc = DbLookCC->text();
    p.sCco = DbLookCCo->text();
    p.sMsg = DBMemo1->toPlainText();
    p.bNotificacao = ChkNotif->isChecked();
    p.bHtml = ChkHtml->isChecked();
    // With nothing selected the stored code is kept: a record with account 7, missing from the
    // list, is saved with 7 and not with 0.
    p.iCodCta = wwDBLookupCombo1->currentData().isValid() ? wwDBLookupCombo1->currentData().toInt() : p.iCodCta;
    TCadEnvioEmail::TCampo campo = TCadEnvioEmail::TCampo::Nenhum;
    if (!m_logica.Salva(p, &campo)) {
        QLineEdit* caixa = campo == TCadEnvioEmail::TCampo::Assunto ? DbEdtAssunto
                           : campo == TCadEnvioEmail::TCampo::Cc    ? DbLookCC
                                                                    : DbLookCCo;
        // The refused box gets the focus with its text selected, so typing replaces it at once.
        caixa->setFocus();
        caixa->selectAll();
        return false;
    }
    // Read again so that the controls, and any later cancel, start from what was actually stored.
    m_padrao = m_logica.Le(p.sTipo);
    mostraPadrao();
    return true;
}

void TFrmCadEnvioEmail::BtnPost2Click()
{
    if (m_bEditando)
        salva();
}

void TFrmCadEnvioEmail::BtnCancel2Click()
{
    if (m_bEditando)
        mostraPadrao();
}

void TFrmCadEnvioEmail::btncademailsClick()
{
    // Accounts added there show in "Utilizar e-mail:" the next time this window opens.
    Janelas::AbreModal(QStringLiteral("TFrmCadCtasEmail"), m_p, this);
}

// Saying yes lets the window close only if the save succeeds; saying no puts the stored values
// back, so the discarded text doesn't reappear if the window is shown again.
bool TFrmCadEnvioEmail::podeSair()
{
    if (!m_bEditando)
        return true;
    if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações na configuração?"), kPergunta))
        return salva();
    mostraPadrao();
    return true;
}

// Esc and the title bar's close button both arrive here in a QDialog, so neither skips the
// question about unsaved changes.
void TFrmCadEnvioEmail::reject()
{
    if (podeSair())
        QDialog::reject();
}
