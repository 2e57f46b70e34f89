/*
 * Shows the form for counting a register and hands the closing itself to a TFechamento, built anew
 * from m_p and iCodCxa each time one is needed. Showing the window asks it for the title; the
 * close button passes the typed texts on and gets back an end state and the differences, which
 * fill the boxes on the right. iCodCxa has to be set before the window shows, because both steps
 * read it. A database error at either step becomes a message and the window stays open.
 */
#include "cash/FrmFechamento.h"

#include "cash/Fechamento.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// QString::number ignores the locale, so there is a point to replace whatever the system settings:
// 1234.5 reais gives "1234,50", with no thousands separator.
QString difFechamento(TCentavos iCentavos)
{
    // A plain number with the decimal comma.
    return QString::number(iCentavos.Reais(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

TFrmFechamento::TFrmFechamento(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmFechamento"));
    setWindowTitle(s("Fechamento de caixa"));
    setWindowFlag(Qt::FramelessWindowHint);
    LblTitulo = cria<QLabel>(this, "LblTitulo");
    QFont f = LblTitulo->font();
    f.setBold(true);
    LblTitulo->setFont(f);

    auto* contagem = new QGridLayout;
    auto* grupoDif = new QGroupBox(s("DIFERENÇA"), this);
    auto* layDif = new QVBoxLayout(grupoDif);
    // Each row holds the addresses of two member pointers, so the loop can create the boxes and
    // fill the members in one pass. The order of the rows is the order on screen.
    const QList<std::tuple<QLineEdit**, QLineEdit**, const char*, const char*, const char*>> linhas{
        {&EdtDin, &EdtDifDin, "EdtDin", "EdtDifDin", "Valor em Dinheiro"},
        {&EdtCar, &EdtDifCar, "EdtCar", "EdtDifCar", "Valor em Cartão"},
        {&EdtChq, &EdtDifChq, "EdtChq", "EdtDifChq", "Valor em Cheque"},
        {&EdtCsg, &EdtDifCsg, "EdtCsg", "EdtDifCsg", "Valor em Carteira"}};
    int i = 0;
    for (const auto& [edt, dif, nome, nomeDif, rotulo] : linhas) {
        *edt = cria<QLineEdit>(this, nome);
        (*edt)->setAlignment(Qt::AlignRight);
        *dif = CriaSomenteLeitura(grupoDif, nomeDif, true);
        contagem->addWidget(new QLabel(QString::fromUtf8(rotulo), this), i, 0);
        contagem->addWidget(*edt, i, 1);
        layDif->addWidget(*dif);
        for (QLineEdit* e : {*edt, *dif})
            e->installEventFilter(this);
        // The comma is the decimal separator; a point typed is dropped.
        QLineEdit* caixa = *edt;
        // textEdited fires for the user's edits and not for setText, so the rewrite below does not
        // call this again. setText moves the cursor to the end, hence the saved position: a point
        // typed after "12" leaves "12" with the cursor at 2.
        connect(caixa, &QLineEdit::textEdited, this, [caixa](const QString& t) {
            if (t.contains(QLatin1Char('.'))) {
                const int pos = caixa->cursorPosition();
                caixa->setText(QString(t).remove(QLatin1Char('.')));
                caixa->setCursorPosition(qMax(0, pos - 1));
            }
        });
        ++i;
    }
    BtnFechar = CriaBotao(this, "BtnFechar", s("F2 - FECHAR"));
    BtnSair = CriaBotao(this, "BtnSair", s("F7 - SAIR"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnFechar);
    botoes->addWidget(BtnSair);
    auto* meio = new QHBoxLayout;
    meio->addLayout(contagem, 1);
    meio->addWidget(grupoDif);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(LblTitulo);
    lay->addLayout(meio);
    lay->addLayout(botoes);
    LigaTeclas(this, {{Qt::Key_F2, BtnFechar}, {Qt::Key_F7, BtnSair}});
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmFechamento::BtnFecharClick);
    connect(BtnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmFechamento::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    try {
        // The title needs iCodCxa, a property set after construction, so it cannot be read in the
        // constructor.
        LblTitulo->setText(TFechamento(m_p, iCodCxa).Titulo());
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), QStringLiteral("ERRO"));
    }
    EdtDin->setFocus();
}

// The selection waits for a zero timer because the click that gave the focus is still being
// handled and would clear it. The event itself goes on to the base class.
bool TFrmFechamento::eventFilter(QObject* o, QEvent* e)
{
    // Entering a box selects its text.
    if (e->type() == QEvent::FocusIn)
        if (auto* edt = qobject_cast<QLineEdit*>(o))
            QTimer::singleShot(0, edt, &QLineEdit::selectAll);
    return QDialog::eventFilter(o, e);
}

void TFrmFechamento::BtnFecharClick()
{
    TFechamento fechamento(m_p, iCodCxa);
    TValoresFechamento dif;
    // Starts as Parado, so that only an explicit Fechado from Fecha accepts the dialog.
    TFechamento::TFim fim = TFechamento::TFim::Parado;
    try {
        fim = fechamento.Fecha(EdtDin->text(), EdtCar->text(), EdtChq->text(), dif);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    // The differences are written whether or not the register closed, so a close that stopped
    // shows them while the window stays open for another count.
    EdtDifDin->setText(difFechamento(dif.iDin));
    EdtDifCar->setText(difFechamento(dif.iCar));
    EdtDifChq->setText(difFechamento(dif.iChq));
    if (fim == TFechamento::TFim::Fechado)
        accept();
}

REGISTRA_JANELA(TFrmFechamento);
