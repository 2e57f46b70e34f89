/*
 * Lets the user pick one Bematech configuration from a grid and returns its key in iSelecionada.
 * The three free functions build, fill and read the grid, and share one convention: the key sits
 * in the UserRole data of column 0. The caller sets iCodMp before the load, which happens on the
 * first show unless Carrega was called earlier. Selecting stores the key and accepts; closing
 * rejects.
 */
#include "cash/FrmSelCfgMp.h"

#include "devices/ConfigsBematech.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelCfgMp);

void PreencheGradeConfigsBematech(QTableWidget* grade, const QList<TCfgImpMp>& lista)
{
    // Dropping to zero rows first deletes the old items and clears the current row, so a shorter
    // or empty list leaves nothing behind.
    grade->setRowCount(0);
    grade->setRowCount(static_cast<int>(lista.size()));
    for (int i = 0; i < lista.size(); ++i) {
        auto* nome = new QTableWidgetItem(lista.at(i).sNome);
        nome->setData(Qt::UserRole, lista.at(i).iCod);
        // The grid takes ownership of the items. Filling by row index relies on sorting being off,
        // as it is by default; otherwise a row could move between its two setItem calls.
        grade->setItem(i, 0, nome);
        grade->setItem(i, 1, new QTableWidgetItem(lista.at(i).sPorta));
    }
    // Makes the first row current, so a filled grid has a choice from the start.
    if (!lista.isEmpty())
        grade->setCurrentCell(0, 0);
}

QTableWidget* CriaGradeConfigsBematech(QWidget* pai)
{
    auto* grade = cria<QTableWidget>(pai, "DbGridConfigs");
    grade->setColumnCount(2);
    grade->setHorizontalHeaderLabels({s("Configuração"), s("Porta")});
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // Keeps a double click from opening a cell editor; in the dialog that gesture confirms the
    // choice.
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->resizeSection(0, 300);
    grade->horizontalHeader()->setStretchLastSection(true);
    return grade;
}

int ConfigBematechAtual(const QTableWidget* grade)
{
    const int linha = grade->currentRow();
    // currentRow is -1 in an empty grid, and item() is null for a cell never filled.
    if (linha < 0 || !grade->item(linha, 0))
        return -1;
    return grade->item(linha, 0)->data(Qt::UserRole).toInt();
}

TFrmSelCfgMp::TFrmSelCfgMp(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmSelCfgMp"));
    setWindowTitle(s("SELECIONAR CONFIGURAÇÃO BEMATECH"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* raiz = new QVBoxLayout(this);
    DbGridConfigs = CriaGradeConfigsBematech(this);
    raiz->addWidget(DbGridConfigs, 1);
    auto* botoes = new QHBoxLayout;
    BtnSelecionar = cria<QPushButton>(this, "BtnSelecionar");
    BtnSelecionar->setText(s("Selecionar"));
    BtnFechar = cria<QPushButton>(this, "BtnFechar");
    BtnFechar->setText(s("Fechar"));
    botoes->addStretch(1);
    botoes->addWidget(BtnSelecionar);
    botoes->addWidget(BtnFechar);
    raiz->addLayout(botoes);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmSelCfgMp::BtnSelecionarClick);
    // The signal's row and column are dropped; the slot reads the current row, which the double
    // click has already set.
    connect(DbGridConfigs, &QTableWidget::cellDoubleClicked, this, &TFrmSelCfgMp::BtnSelecionarClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 360);
}

void TFrmSelCfgMp::Carrega()
{
    // Set before the attempt, so a load that fails is not repeated by the next show; calling
    // Carrega again still reloads.
    m_carregado = true;
    TentaCadastro(m_p, [&] { PreencheGradeConfigsBematech(DbGridConfigs, ConfigsBematech::Lista(m_p, iCodMp)); });
}

void TFrmSelCfgMp::showEvent(QShowEvent* e)
{
    // Loads ahead of the base handler, so the rows are in place before the window first paints.
    if (!m_carregado)
        Carrega();
    // The zero timer defers raising until control is back in the event loop. Passing this as
    // context cancels the call if the dialog is destroyed first. Unlike the load, it runs on every
    // show.
    QDialog::showEvent(e);
    // Opened from a message box, it comes to the front once shown.
    QTimer::singleShot(0, this, [this] {
        raise();
        activateWindow();
    });
}

void TFrmSelCfgMp::BtnSelecionarClick()
{
    const int iCod = ConfigBematechAtual(DbGridConfigs);
    // Covers the -1 of an empty grid and any key that isn't positive; the dialog stays open after
    // the warning.
    if (iCod <= 0) {
        m_p.Mensagens().Aviso(s("Nenhuma configuração na grade para ser selecionada."), kAviso);
        return;
    }
    // Stored before accept(), so the key is ready when the caller sees the dialog finish.
    iSelecionada = iCod;
    accept();
}
