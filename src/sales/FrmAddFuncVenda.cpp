/*
 * Shows the professionals who can still earn a commission on one sale or line and adds them one at
 * a time. The opener sets the public fields before the window is shown, because showEvent is what
 * calls Carrega, and Carrega reads them to ask TComissoesVenda for the candidates.
 * BtnAdicionarClick hands the code kept in the current row to the same class and reloads the list,
 * so the grid follows what has just been added.
 */
#include "sales/FrmAddFuncVenda.h"

#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "sales/ComissoesVenda.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmAddFuncVenda);

TFrmAddFuncVenda::TFrmAddFuncVenda(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmAddFuncVenda"));
    setWindowTitle(QStringLiteral("ADICIONAR PROFISSIONAL"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* lay = new QVBoxLayout(this);
    GrdProfissionais = new QTableWidget(0, 2, this);
    GrdProfissionais->setObjectName(QStringLiteral("GrdProfissionais"));
    GrdProfissionais->setHorizontalHeaderLabels({QStringLiteral("Apelido"), QStringLiteral("Nome")});
    GrdProfissionais->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdProfissionais->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdProfissionais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdProfissionais->horizontalHeader()->setStretchLastSection(true);
    GrdProfissionais->verticalHeader()->hide();
    lay->addWidget(GrdProfissionais, 1);
    lay->addWidget(new QLabel(QStringLiteral("Duplo-clique para adicionar"), this));
    auto* botoes = new QHBoxLayout;
    BtnAdicionar = new QPushButton(QStringLiteral("Adicionar"), this);
    BtnAdicionar->setObjectName(QStringLiteral("BtnAdicionar"));
    BtnConcluido = new QPushButton(s("Concluído"), this);
    BtnConcluido->setObjectName(QStringLiteral("BtnConcluido"));
    botoes->addStretch();
    botoes->addWidget(BtnAdicionar);
    botoes->addWidget(BtnConcluido);
    lay->addLayout(botoes);
    connect(BtnAdicionar, &QPushButton::clicked, this, &TFrmAddFuncVenda::BtnAdicionarClick);
    // The cell's position can be dropped: the first press of the double click has already made
    // that row current, and BtnAdicionarClick reads the current row.
    connect(GrdProfissionais, &QTableWidget::cellDoubleClicked, this, [this](int, int) { BtnAdicionarClick(); });
    // Closing has nothing left to store, since Adiciona ran at each addition.
    connect(BtnConcluido, &QPushButton::clicked, this, &QDialog::accept);
    resize(420, 340);
}

void TFrmAddFuncVenda::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Carrega();
}

void TFrmAddFuncVenda::Carrega()
{
    GrdProfissionais->setRowCount(0);
    // Without a sale (iCodVnd starts at -1) the grid stays empty.
    if (iCodVnd <= 0)
        return;
    const auto lista = TComissoesVenda::Candidatos(m_p, {iCodVnd, iCodPK, sTipo, TCentavos::DeReais(dSobreValor), dEspecial});
    GrdProfissionais->setRowCount(static_cast<int>(lista.size()));
    for (int i = 0; i < lista.size(); ++i) {
        auto* apelido = new QTableWidgetItem(lista[i].sApelido);
        // The code travels with the nickname's cell, so BtnAdicionarClick needs no copy of the
        // list.
        apelido->setData(Qt::UserRole, lista[i].iCodFun);
        GrdProfissionais->setItem(i, 0, apelido);
        GrdProfissionais->setItem(i, 1, new QTableWidgetItem(lista[i].sNome));
    }
    // Makes the first row current, so that "Adicionar" works at once and again after each reload:
    // with three candidates, three clicks add all three and a fourth shows the notice.
    if (!lista.isEmpty())
        GrdProfissionais->selectRow(0);
}

void TFrmAddFuncVenda::BtnAdicionarClick()
{
    const int linha = GrdProfissionais->currentRow();
    QTableWidgetItem* item = linha >= 0 ? GrdProfissionais->item(linha, 0) : nullptr;
    if (!item) {
        m_p.Mensagens().Aviso(s("Nenhum profissional selecionado."), kAviso);
        return;
    }
    // The values must be the ones Carrega passed to Candidatos, or the row would be made for
    // another line, kind or base than the list was drawn for.
    TComissoesVenda::Adiciona(m_p, {iCodVnd, iCodPK, sTipo, TCentavos::DeReais(dSobreValor), dEspecial}, item->data(Qt::UserRole).toInt());
    Carrega();
}
