/*
 * Provides the common window for marking rows and seeing their sum. On show, the derived class's
 * FormShow reads its records and hands texts and values to Preenche, which keeps the values by row
 * number. Each later change of a check box runs SomaMarcados, and "Concluído" goes to the derived
 * Concluido, which asks Marcadas for the chosen rows.
 */
#include "cash/FrmSelMarcados.h"

#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

TFrmSelMarcados::TFrmSelMarcados(TDMPrincipal& principal, QWidget* parent, const char* sGrade, const QStringList& colunas,
                                 const QString& sRotuloTotal, const char* sTotal)
    : QDialog(parent), m_p(principal)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    auto* grpCaixa = new QGroupBox(s("CAIXA"), this);
    auto* lc = new QHBoxLayout(grpCaixa);
    EdtCaixa = CriaSomenteLeitura(grpCaixa, "EdtCaixa");
    lc->addWidget(EdtCaixa);
    lay->addWidget(grpCaixa);
    m_grade = cria<QTableWidget>(this, sGrade);
    m_grade->setColumnCount(int(colunas.size()) + 1);
    m_grade->setHorizontalHeaderLabels(QStringList{s("Marcado")} + colunas);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(m_grade, 1);
    auto* linha = new QHBoxLayout;
    BtnDesmarcar = cria<QPushButton>(this, "BtnDesmarcar");
    BtnDesmarcar->setText(s("Desmarcar todos"));
    m_total = cria<QLabel>(this, sTotal);
    BtnConcluido = cria<QPushButton>(this, "BtnConcluido");
    BtnConcluido->setText(s("Concluído"));
    linha->addWidget(BtnDesmarcar);
    linha->addWidget(new QLabel(sRotuloTotal, this));
    linha->addWidget(m_total);
    linha->addStretch(1);
    linha->addWidget(BtnConcluido);
    lay->addLayout(linha);
    // Buttons in a dialog are auto-default, so Enter could press one by accident. The loop must
    // follow the creation of the buttons, since findChildren sees only those that already exist.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    connect(m_grade, &QTableWidget::itemChanged, this, &TFrmSelMarcados::SomaMarcados);
    connect(BtnDesmarcar, &QPushButton::clicked, this, &TFrmSelMarcados::BtnDesmarcarClick);
    connect(BtnConcluido, &QPushButton::clicked, this, [this] { Concluido(); });
    resize(760, 400);
}

void TFrmSelMarcados::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The reading happens on show and not in the constructor because the opener sets the keys in
    // between.
    FormShow();
    // A zero delay runs this once control is back in the event loop, after the current show event
    // has been handled.
    QTimer::singleShot(0, this, [this] {
        raise();
        activateWindow();
    });
}

void TFrmSelMarcados::Preenche(const QList<QStringList>& linhas, const QList<TCentavos>& valores)
{
    m_valores = valores;
    {
        // Each setItem would otherwise emit itemChanged and sum a half-filled grid. The block ends
        // with these braces, and the sum is then made once.
        const QSignalBlocker b(m_grade);
        m_grade->setRowCount(int(linhas.size()));
        for (int i = 0; i < linhas.size(); ++i) {
            auto* marca = new QTableWidgetItem;
            marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            marca->setCheckState(Qt::Unchecked);
            m_grade->setItem(i, 0, marca);
            // Texts move one column right because column 0 holds the mark: linhas[2][0] goes to
            // row 2, column 1.
            for (int c = 0; c < linhas[i].size(); ++c)
                m_grade->setItem(i, c + 1, new QTableWidgetItem(linhas[i][c]));
        }
    }
    SomaMarcados();
}

// Row numbers come back in ascending order, starting at 0; derived classes use them as positions
// in their own lists.
QList<int> TFrmSelMarcados::Marcadas() const
{
    QList<int> r;
    for (int i = 0; i < m_grade->rowCount(); ++i)
        if (m_grade->item(i, 0) && m_grade->item(i, 0)->checkState() == Qt::Checked)
            r << i;
    return r;
}

void TFrmSelMarcados::SomaMarcados()
{
    TCentavos total;
    // With values 10,00, 4,00 and 5,50 and rows 0 and 2 marked, the total is 15,50. An empty
    // selection shows the zero total.
    for (int i : Marcadas())
        total += m_valores.value(i);
    m_total->setText(total.Texto());
}

void TFrmSelMarcados::BtnDesmarcarClick()
{
    {
        // Signals are held back so that clearing many rows leads to one new sum instead of one per
        // row.
        const QSignalBlocker b(m_grade);
        for (int i = 0; i < m_grade->rowCount(); ++i)
            m_grade->item(i, 0)->setCheckState(Qt::Unchecked);
    }
    SomaMarcados();
}
