/*
 * Lets the user pick one e-mail address for a client or a supplier, from a grid of the record's
 * addresses or typed by hand. The constructor clears sEmailCliSel in the shared TEmail object, the
 * first showing loads the grid through TSelEmail, and the two accept handlers check an address and
 * store it there. The dialog result is then derived from that stored answer and not from the code
 * passed to done. The supplier window reuses all of this and changes only its titles, its flag and
 * the code it looks up.
 */
#include "online/FrmSelEmailCliente.h"

#include "online/CadEnvioEmail.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Email.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelEmailCliente);
REGISTRA_JANELA(TFrmSelEmailFornec);

TFrmSelEmailCliente::TFrmSelEmailCliente(TDMPrincipal& principal, QWidget* parent)
    : TFrmSelEmailCliente(principal, false, parent)
{
}

TFrmSelEmailFornec::TFrmSelEmailFornec(TDMPrincipal& principal, QWidget* parent) : TFrmSelEmailCliente(principal, true, parent)
{
    // The base constructor has already set the client's name and title, so these calls must come
    // after it to replace them.
    setObjectName(QStringLiteral("FrmSelEmailFornec"));
    setWindowTitle(s("Selecione o e-mail do Fornecedor"));
}

TFrmSelEmailCliente::TFrmSelEmailCliente(TDMPrincipal& principal, bool bFornecedor, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal, bFornecedor)
{
    setObjectName(QStringLiteral("FrmSelEmailCliente"));
    setWindowTitle(s("SELECIONE O E-MAIL DO CLIENTE"));
    m_p.LigaPrevineFormHide(this);
    // The answer outlives the window. A leftover from an earlier use would make done accept a
    // picker that was closed without a choice.
    TEmail::De(m_p).sEmailCliSel.clear();

    EdtCodigo = CriaSomenteLeitura(this, "EdtCodigo");
    EdtNome = CriaSomenteLeitura(this, "EdtNome");
    DBGrid1 = cria<QTableWidget>(this, "DBGrid1");
    DBGrid1->setColumnCount(2);
    DBGrid1->setHorizontalHeaderLabels({s("Contato - Origem"), s("E-mail")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    Button1 = CriaBotao(this, "Button1", s("Utilizar selecionado na grade"));
    wwDBLookupCombo1 = cria<QLineEdit>(this, "wwDBLookupCombo1");
    // The completer only suggests known addresses; any other text can still be typed and goes to
    // ConfereAvulso.
    auto* completa = new QCompleter(TCadEnvioEmail(m_p).EmailsConhecidos(), this);
    completa->setCaseSensitivity(Qt::CaseInsensitive);
    wwDBLookupCombo1->setCompleter(completa);

    auto* cab = new QFormLayout;
    cab->addRow(s("Código"), EdtCodigo);
    cab->addRow(s("Nome"), EdtNome);
    auto* grade = new QHBoxLayout;
    grade->addWidget(new QLabel(s("<enter> ou <duplo click> para selecionar na grade"), this));
    grade->addStretch();
    grade->addWidget(Button1);
    auto* avulso = new QFormLayout;
    avulso->addRow(s("Para outro e-mail (Avulso)"), wwDBLookupCombo1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(cab);
    v->addWidget(DBGrid1, 1);
    v->addLayout(grade);
    v->addLayout(avulso);
    v->addWidget(new QLabel(s("<enter> para selecionar avulso"), this));
    resize(560, 380);

    connect(Button1, &QPushButton::clicked, this, &TFrmSelEmailCliente::Button1Click);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { Button1Click(); });
    LigaEnterNaGrade(DBGrid1, [this] { Button1Click(); });
    connect(wwDBLookupCombo1, &QLineEdit::returnPressed, this, &TFrmSelEmailCliente::wwDBLookupCombo1Enter);
}

void TFrmSelEmailCliente::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Loading waits for the first showing because the record code is set after construction, and
    // because codigo() called from the base constructor would not reach the supplier's override.
    // Later showings keep the grid as it is.
    if (m_bMostrada)
        return;
    m_bMostrada = true;
    QString sNome;
    QList<TSelEmail::TEndereco> enderecos;
    m_logica.Le(codigo(), sNome, enderecos);
    // Without a name the code field stays blank, so an unset code does not appear as "0".
    EdtCodigo->setText(sNome.isEmpty() ? QString() : QString::number(codigo()));
    EdtNome->setText(sNome);
    DBGrid1->setRowCount(enderecos.size());
    for (int i = 0; i < enderecos.size(); ++i) {
        DBGrid1->setItem(i, 0, new QTableWidgetItem(enderecos[i].sContato));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(enderecos[i].sEmail));
    }
    // Makes the first address current, so that Enter can take it straight away.
    if (!enderecos.isEmpty())
        DBGrid1->setCurrentCell(0, 1);
    DBGrid1->setFocus();
    TrazAFrenteDepois(this);
}

QString TFrmSelEmailCliente::Resposta() const
{
    return TEmail::De(m_p).sEmailCliSel;
}

void TFrmSelEmailCliente::Button1Click()
{
    const int linha = DBGrid1->currentRow();
    // With no current row, or no item in the e-mail column, the address is empty and the check
    // below decides on the notice.
    const QString sEmail = linha >= 0 && DBGrid1->item(linha, 1) ? DBGrid1->item(linha, 1)->text() : QString();
    // An empty grid is passed on separately from an empty address, so the check can tell the two
    // cases apart. A non-empty result is the notice, and it keeps the window open.
    const QString aviso = TSelEmail::ConfereDaGrade(DBGrid1->rowCount() == 0, sEmail);
    if (!aviso.isEmpty()) {
        m_p.Mensagens().Aviso(aviso, kAviso);
        DBGrid1->setFocus();
        return;
    }
    // Must be stored before done, which reads the answer back to choose the result.
    TEmail::De(m_p).sEmailCliSel = sEmail;
    done(QDialog::Accepted);
}

void TFrmSelEmailCliente::wwDBLookupCombo1Enter()
{
    const QString sTexto = wwDBLookupCombo1->text();
    // Enter on a blank field is ignored without a notice, and the answer stays as it was.
    if (sTexto.trimmed().isEmpty())
        return;
    const QString aviso = m_logica.ConfereAvulso(sTexto);
    if (!aviso.isEmpty()) {
        m_p.Mensagens().Aviso(aviso, kAviso);
        wwDBLookupCombo1->setFocus();
        return;
    }
    TEmail::De(m_p).sEmailCliSel = sTexto;
    done(QDialog::Accepted);
}

// QDialog's accept and reject both end here, so Esc passes through the same test. A done(Accepted)
// with a blank answer comes out as Rejected.
void TFrmSelEmailCliente::done(int)
{
    // OK only with an answer, whatever closed the picker.
    QDialog::done(Resposta().trimmed().isEmpty() ? QDialog::Rejected : QDialog::Accepted);
}
