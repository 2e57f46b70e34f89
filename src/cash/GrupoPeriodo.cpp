#include "cash/GrupoPeriodo.h"

#include "shell/Controles.h"
#include "shell/DMPrincipal.h"
#include "shell/Editores.h"
#include "shell/Mensagens.h"
#include "shell/Utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

TGrupoPeriodo::TGrupoPeriodo(TDMPrincipal& principal, bool bSemPeriodo, QWidget* parent) : QGroupBox(parent), m_p(principal)
{
    setObjectName(QStringLiteral("GrpPeriodo"));
    setTitle(s("PERÍODO"));
    CmbBoxMes = cria<QComboBox>(this, "CmbBoxMes");
    CmbBoxMes->addItems({s("Janeiro"), s("Fevereiro"), s("Março"), s("Abril"), s("Maio"), s("Junho"), s("Julho"), s("Agosto"),
                         s("Setembro"), s("Outubro"), s("Novembro"), s("Dezembro")});
    datapickini = cria<TEditData>(this, "datapickini");
    Datapickfim = cria<TEditData>(this, "Datapickfim");
    auto* lay = new QGridLayout(this);
    lay->addWidget(CmbBoxMes, 0, 0, 1, 4);
    lay->addWidget(new QLabel(s("De"), this), 1, 0);
    lay->addWidget(datapickini, 1, 1);
    lay->addWidget(new QLabel(s("Até"), this), 1, 2);
    lay->addWidget(Datapickfim, 1, 3);
    if (bSemPeriodo) {
        chkignora = cria<QCheckBox>(this, "chkignora");
        chkignora->setText(s("Sem Período"));
        lay->addWidget(chkignora, 2, 0, 1, 4);
        connect(chkignora, &QCheckBox::toggled, this, [this] { emit Mudou(); });
    }
    connect(CmbBoxMes, &QComboBox::activated, this, &TGrupoPeriodo::mesEscolhido);
    connect(datapickini, &QDateEdit::editingFinished, this, &TGrupoPeriodo::ConfereDe);
    connect(Datapickfim, &QDateEdit::editingFinished, this, &TGrupoPeriodo::ConfereAte);
    datapickini->installEventFilter(this);
    Datapickfim->installEventFilter(this);
}

void TGrupoPeriodo::Inicia()
{
    m_bAjustando = true;
    const QDate hoje = m_p.DataServidor();
    Datapickfim->setDate(hoje);
    datapickini->setDate(QDate(hoje.year(), hoje.month(), 1));
    CmbBoxMes->setCurrentIndex(hoje.month() - 1);
    m_bAjustando = false;
}

QDate TGrupoPeriodo::De() const { return datapickini->date(); }
QDate TGrupoPeriodo::Ate() const { return Datapickfim->date(); }
bool TGrupoPeriodo::SemPeriodo() const { return chkignora && chkignora->isChecked(); }

bool TGrupoPeriodo::eventFilter(QObject* obj, QEvent* ev)
{
    auto* picker = qobject_cast<TEditData*>(obj);
    if (picker && ev->type() == QEvent::FocusIn)
        sDatAnt = picker->date().toString(QStringLiteral("dd/MM/yyyy"));
    if (picker && ev->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(ev)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && m_grade) {
            m_grade->setFocus();
            return true;
        }
    }
    return QGroupBox::eventFilter(obj, ev);
}

void TGrupoPeriodo::mesEscolhido(int iIndice)
{
    if (iIndice < 0)
        return;
    m_bAjustando = true;
    const QDate primeiro(datapickini->date().year(), iIndice + 1, 1);
    datapickini->setDate(primeiro);
    Datapickfim->setDate(primeiro.addMonths(1).addDays(-1));
    m_bAjustando = false;
    emit Mudou();
}

void TGrupoPeriodo::segueMes()
{
    m_bAjustando = true;
    CmbBoxMes->setCurrentIndex(datapickini->date().month() - 1);
    m_bAjustando = false;
}

void TGrupoPeriodo::ConfereDe()
{
    if (m_bAjustando)
        return;
    if (datapickini->date() > Datapickfim->date()) {
        m_p.Mensagens().Informacao(s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."), kAviso);
        m_bAjustando = true;
        datapickini->setDate(QDate::fromString(sDatAnt, QStringLiteral("dd/MM/yyyy")));
        m_bAjustando = false;
        return;
    }
    segueMes();
    emit Mudou();
}

void TGrupoPeriodo::ConfereAte()
{
    if (m_bAjustando)
        return;
    if (Datapickfim->date() < datapickini->date()) {
        m_p.Mensagens().Informacao(s("A data \"ATÉ\" não pode ser menor que a data \"DE\"."), kAviso);
        m_bAjustando = true;
        Datapickfim->setDate(QDate::fromString(sDatAnt, QStringLiteral("dd/MM/yyyy")));
        m_bAjustando = false;
        return;
    }
    segueMes();
    emit Mudou();
}

QTableView* CriaGradeLista(QWidget* pai, const char* nome, QAbstractItemModel* modelo)
{
    auto* grade = cria<QTableView>(pai, nome);
    grade->setModel(modelo);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setAlternatingRowColors(true);
    QPalette paleta = grade->palette();
    paleta.setColor(QPalette::AlternateBase, QColor(0xC0, 0xDC, 0xC0));
    grade->setPalette(paleta);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setStretchLastSection(true);
    return grade;
}
