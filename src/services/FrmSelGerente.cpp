/*
 * Offers two ways to one choice: a code typed in EdtCodigo, or a nickname in CmbGerente followed
 * by the button. Both ask m_logica, which keeps the manager found, and accept the dialog only on
 * success; Escolha then reads the code from m_logica. Enter and leaving the code field share
 * confirmaCodigo, which guards against being entered again while it runs.
 */
#include "services/FrmSelGerente.h"

#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

REGISTRA_JANELA(TFrmSelGerente);

TFrmSelGerente::TFrmSelGerente(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmSelGerente"));
    setWindowTitle(QStringLiteral("SELECIONAR GERENTE"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);

    EdtCodigo = cria<QLineEdit>(this, "EdtCodigo");
    // QLineEdit has no signal that carries the reason for losing the focus, so eventFilter watches
    // the event itself.
    EdtCodigo->installEventFilter(this);

    QryGerente = new QStandardItemModel(0, 2, this);
    QryGerente->setObjectName(QStringLiteral("QryGerente"));
    QryGerente->setHorizontalHeaderLabels({QStringLiteral("Funcionário"), QStringLiteral("Cód")});
    CmbGerente = cria<QComboBox>(this, "CmbGerente");
    CmbGerente->setEditable(true);
    CmbGerente->setInsertPolicy(QComboBox::NoInsert);
    CmbGerente->lineEdit()->setValidator(new TValidadorMaiusculas(CmbGerente));
    auto* lista = new QTableView(CmbGerente);
    // The popup is a table with both nickname and code, while the edit shows only column 0. The
    // model goes in before the header calls because a resize mode can be set only on a column that
    // exists.
    CmbGerente->setModel(QryGerente);
    CmbGerente->setView(lista);
    CmbGerente->setModelColumn(0);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->verticalHeader()->hide();
    lista->horizontalHeader()->setStretchLastSection(false);
    lista->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    CmbGerente->setMinimumContentsLength(24);

    BtnConfirma = new QPushButton(QStringLiteral("Confirma"), this);
    BtnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    // Without this, Enter in EdtCodigo could also click the button and start a nickname search
    // after the code check.
    BtnConfirma->setAutoDefault(false);

    auto* lay = new QGridLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
    lay->addWidget(EdtCodigo, 1, 0);
    lay->addWidget(new QLabel(QStringLiteral("Selecione"), this), 0, 1);
    lay->addWidget(CmbGerente, 1, 1);
    lay->addWidget(BtnConfirma, 1, 2);
    lay->setColumnStretch(1, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFrmSelGerente::Timer1Timer);
    connect(EdtCodigo, &QLineEdit::returnPressed, this, &TFrmSelGerente::EdtCodigoKeyPressEnter);
    connect(BtnConfirma, &QPushButton::clicked, this, &TFrmSelGerente::BtnConfirmaClick);
    m_p.LigaPrevineFormHide(this);

    abreGerentes();
}

// Rows are removed first, so a second call would not list managers twice. After a database error
// the message is shown and the window stays usable with whatever rows were read.
void TFrmSelGerente::abreGerentes()
{
    QryGerente->removeRows(0, QryGerente->rowCount());
    try {
        for (const TSelGerente::TGerente& g : m_logica.Gerentes())
            QryGerente->appendRow({new QStandardItem(g.sApelido), new QStandardItem(QString::number(g.iCodigo))});
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    // A combo selects its first row by itself when rows arrive in an empty model. Index -1 and a
    // blank text keep the first manager from looking chosen.
    CmbGerente->setCurrentIndex(-1);
    CmbGerente->setEditText(QString());
}

void TFrmSelGerente::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first show starts the timer, which brings the window to the front a second later.
    if (m_mostrada)
        return;
    m_mostrada = true;
    Timer1->start();
}

void TFrmSelGerente::Timer1Timer()
{
    raise();
    activateWindow();
}

bool TFrmSelGerente::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdtCodigo && e->type() == QEvent::FocusOut) {
        // Only the user moving within this window is leaving the field; another window coming up
        // (a notice, the window closing) is not.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && isVisible())
            EdtCodigoExit();
    }
    // The event still goes on to the field, which needs it for its own focus handling.
    return QDialog::eventFilter(o, e);
}

void TFrmSelGerente::EdtCodigoKeyPressEnter()
{
    confirmaCodigo(false);
}

QVariant TFrmSelGerente::Escolha() const
{
    // A code of 0 or less counts as no choice, even after OK.
    return result() == QDialog::Accepted && m_logica.Escolhido() > 0 ? QVariant(m_logica.Escolhido()) : QVariant();
}

void TFrmSelGerente::EdtCodigoExit()
{
    confirmaCodigo(true);
}

// Does nothing while an earlier check is still running or once the dialog is accepted. The flag is
// put back on every return, including the one after a database error, so the next attempt is
// checked again.
void TFrmSelGerente::confirmaCodigo(bool bSaindo)
{
    if (m_validando || result() == QDialog::Accepted)
        return;
    const QScopedValueRollback<bool> validando(m_validando, true);
    TSelGerente::TResultado r = TSelGerente::TResultado::Vazio;
    try {
        r = m_logica.PorCodigo(EdtCodigo->text());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    switch (r) {
    case TSelGerente::TResultado::Vazio:
        // The focus is not pulled back here, so the user can go on to the nickname list without a
        // code.
        return;
    case TSelGerente::TResultado::Selecionado:
        // m_validando is still true during this call, so a focus loss caused by the closing window
        // does not look the code up a second time.
        accept();
        return;
    case TSelGerente::TResultado::NaoEncontrado:
        // On leaving, the unknown code is wiped; on Enter it stays and is selected below, ready to
        // be typed over. Both then return the focus to the field.
        if (bSaindo)
            EdtCodigo->clear();
        break;
    case TSelGerente::TResultado::NaoNumerico:
        break;
    }
    // Reached only for a code that was not found or not numeric.
    EdtCodigo->setFocus();
    EdtCodigo->selectAll();
}

// PorApelido reports through bVazio whether there was nothing to look up. In that case both fields
// are left as they are; a nickname that failed clears the code and the combo, and the focus goes
// to the combo either way.
void TFrmSelGerente::BtnConfirmaClick()
{
    bool bVazio = false;
    bool ok = false;
    try {
        ok = m_logica.PorApelido(CmbGerente->currentText(), &bVazio);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    if (ok) {
        accept();
        return;
    }
    if (!bVazio) {
        EdtCodigo->clear();
        CmbGerente->setCurrentIndex(-1);
        CmbGerente->setEditText(QString());
    }
    CmbGerente->setFocus();
}
