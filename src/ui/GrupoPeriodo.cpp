/*
 * Keeps a month box and two date pickers in step and announces accepted changes through mudou.
 * Both pickers share sDatAnt, the date to go back to, which is refreshed when one takes the focus
 * and after each accepted check. While m_mudando is set, the code itself is changing the controls
 * or showing a notice, and ConfereInicio and ConfereFim return at once.
 */
#include "ui/GrupoPeriodo.h"

#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

TGrupoPeriodo::TGrupoPeriodo(TDMPrincipal& principal, QWidget* pai, bool bSemPeriodo, const QString& sAte)
    : QGroupBox(s("PERÍODO"), pai), m_p(principal)
{
    setObjectName(QStringLiteral("GrupoPeriodo"));
    CmbBoxMes = cria<QComboBox>(this, "CmbBoxMes");
    CmbBoxMes->addItems({s("Janeiro"), s("Fevereiro"), s("Março"), s("Abril"), s("Maio"), s("Junho"), s("Julho"), s("Agosto"),
                         s("Setembro"), s("Outubro"), s("Novembro"), s("Dezembro")});
    datapickini = cria<TEditData>(this, "datapickini");
    Datapickfim = cria<TEditData>(this, "Datapickfim");
    auto* lay = new QHBoxLayout(this);
    lay->addWidget(CmbBoxMes);
    lay->addWidget(new QLabel(s("De"), this));
    lay->addWidget(datapickini);
    lay->addWidget(new QLabel(sAte, this));
    lay->addWidget(Datapickfim);
    if (bSemPeriodo) {
        chkignora = cria<QCheckBox>(this, "chkignora");
        chkignora->setText(s("Sem Período"));
        lay->addWidget(chkignora);
        connect(chkignora, &QCheckBox::toggled, this, [this] { emit mudou(); });
    }
    // activated comes only from the user's choice, not from setCurrentIndex, so moving the box in
    // segueMes does not reset the dates.
    connect(CmbBoxMes, QOverload<int>::of(&QComboBox::activated), this, &TGrupoPeriodo::EscolheMes);
    for (TEditData* d : {datapickini, Datapickfim}) {
        d->installEventFilter(this);
        const bool bInicio = d == datapickini;
        // Leaving the picker, or choosing in its calendar, checks the pair.
        connect(d, &QDateEdit::editingFinished, this, [this, bInicio] { bInicio ? ConfereInicio() : ConfereFim(); });
        connect(d->calendarWidget(), &QCalendarWidget::clicked, this, [this, bInicio] {
            // The check waits for the event loop, so that the picker has taken the clicked date
            // before it is read.
            QTimer::singleShot(0, this, [this, bInicio] { bInicio ? ConfereInicio() : ConfereFim(); });
        });
    }
}

QDate TGrupoPeriodo::UltimoDia(int iAno, int iMes)
{
    // Leap years come from daysInMonth: for February 2024, the 1st plus 28 days is the 29th.
    const QDate primeiro(iAno, iMes, 1);
    return primeiro.addDays(primeiro.daysInMonth() - 1);
}

void TGrupoPeriodo::Inicia()
{
    Inicia(m_p.DataServidor());
}

void TGrupoPeriodo::Inicia(const QDate& hoje)
{
    m_mudando = true;
    Datapickfim->setDate(hoje);
    datapickini->setDate(QDate(hoje.year(), hoje.month(), 1));
    CmbBoxMes->setCurrentIndex(hoje.month() - 1);
    m_mudando = false;
    sDatAnt = datapickini->date().toString(QStringLiteral("dd/MM/yyyy"));
}

QDate TGrupoPeriodo::Inicio() const { return datapickini->date(); }
QDate TGrupoPeriodo::Fim() const { return Datapickfim->date(); }
// Without the box there is no way to ignore the period, so the answer is false.
bool TGrupoPeriodo::SemPeriodo() const { return chkignora && chkignora->isChecked(); }

void TGrupoPeriodo::EscolheMes(int iMes)
{
    if (iMes < 0 || iMes > 11)
        return;
    // The year comes from "De" alone: with 15/11/2023 to 10/01/2024 shown, choosing "Fevereiro"
    // gives 01/02/2023 to 28/02/2023.
    const int ano = datapickini->date().year();
    m_mudando = true;
    CmbBoxMes->setCurrentIndex(iMes);
    datapickini->setDate(QDate(ano, iMes + 1, 1));
    Datapickfim->setDate(UltimoDia(ano, iMes + 1));
    m_mudando = false;
    emit mudou();
}

void TGrupoPeriodo::segueMes()
{
    m_mudando = true;
    CmbBoxMes->setCurrentIndex(datapickini->date().month() - 1);
    m_mudando = false;
}

bool TGrupoPeriodo::ConfereInicio()
{
    if (m_mudando)
        return false;
    // Equal dates pass, giving a period of one day.
    if (datapickini->date() > Datapickfim->date()) {
        // The notice takes the focus, which leaves the picker again: no second check meanwhile.
        m_mudando = true;
        m_p.Mensagens().Informacao(sAvisoInicio, kAviso);
        // The date goes back while m_mudando is still set, so the restoring is not taken as a new
        // choice.
        datapickini->setDate(QDate::fromString(sDatAnt, QStringLiteral("dd/MM/yyyy")));
        m_mudando = false;
        return false;
    }
    sDatAnt = datapickini->date().toString(QStringLiteral("dd/MM/yyyy"));
    segueMes();
    emit mudou();
    return true;
}

// The mirror of ConfereInicio, with its own notice. The month box still follows "De", even though
// "Até" is what changed.
bool TGrupoPeriodo::ConfereFim()
{
    if (m_mudando)
        return false;
    if (Datapickfim->date() < datapickini->date()) {
        m_mudando = true;
        m_p.Mensagens().Informacao(sAvisoFim, kAviso);
        Datapickfim->setDate(QDate::fromString(sDatAnt, QStringLiteral("dd/MM/yyyy")));
        m_mudando = false;
        return false;
    }
    sDatAnt = Datapickfim->date().toString(QStringLiteral("dd/MM/yyyy"));
    segueMes();
    emit mudou();
    return true;
}

bool TGrupoPeriodo::eventFilter(QObject* o, QEvent* e)
{
    auto* d = qobject_cast<TEditData*>(o);
    // The date is kept before any typing, so a refused entry can be undone.
    if (d && e->type() == QEvent::FocusIn)
        sDatAnt = d->date().toString(QStringLiteral("dd/MM/yyyy"));
    if (d && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Without a destination, Enter goes on to the picker as usual.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && m_destino) {
            // Moving the focus makes the picker finish its editing, which runs the period check.
            // Returning true then keeps the key from the picker.
            m_destino->setFocus();
            return true;
        }
    }
    return QGroupBox::eventFilter(o, e);
}
