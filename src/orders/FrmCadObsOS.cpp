/*
 * Lists standard remarks from ObsPadrao and lets the user choose, add, change or delete one. Each
 * showing reloads the grid, and each row carries its remark's key, which atual reads for the
 * buttons. The result travels in icodObsOS and sObs: BtnSelecionarClick fills them from the
 * current row before accepting, and editaObs passes them to the edit window and takes them back.
 * Changes to the list are followed by a reload, so the grid shows stored rows.
 */
#include "orders/FrmCadObsOS.h"

#include "database/ErroBanco.h"
#include "orders/ObsPadrao.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadObsOS);

TFrmCadObsOS::TFrmCadObsOS(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCadObsOS"));
    setWindowTitle(s("CADASTRO DE OBSERVAÇÕES"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* lay = new QVBoxLayout(this);
    GrdObs = cria<QTableWidget>(this, "GrdObs");
    GrdObs->setColumnCount(1);
    GrdObs->setHorizontalHeaderLabels({s("Observação")});
    GrdObs->horizontalHeader()->setStretchLastSection(true);
    GrdObs->verticalHeader()->setVisible(false);
    GrdObs->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdObs->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdObs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lay->addWidget(GrdObs, 1);
    auto* botoes = new QHBoxLayout;
    BtnSelecionar = cria<QPushButton>(this, "BtnSelecionar");
    BtnSelecionar->setText(s("Selecionar"));
    BtnNovo = cria<QPushButton>(this, "BtnNovo");
    BtnNovo->setText(s("Novo"));
    BtnAlterar = cria<QPushButton>(this, "BtnAlterar");
    BtnAlterar->setText(s("Alterar"));
    BtnApagar = cria<QPushButton>(this, "BtnApagar");
    BtnApagar->setText(s("Apagar"));
    for (QPushButton* b : {BtnSelecionar, BtnNovo, BtnAlterar, BtnApagar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    lay->addLayout(botoes);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmCadObsOS::BtnSelecionarClick);
    connect(BtnNovo, &QPushButton::clicked, this, &TFrmCadObsOS::BtnNovoClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmCadObsOS::BtnAlterarClick);
    connect(BtnApagar, &QPushButton::clicked, this, &TFrmCadObsOS::BtnApagarClick);
    // The double click has already made its cell current, so the handler needs no row or column.
    connect(GrdObs, &QTableWidget::cellDoubleClicked, this, &TFrmCadObsOS::BtnSelecionarClick);
    resize(640, 420);
}

void TFrmCadObsOS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Carrega();
}

// -1 means no row to select again; after this the list has no remark chosen.
void TFrmCadObsOS::Carrega() { carrega(-1); }

// Refills the grid and makes the row whose key is iSelecionar current. A key no longer in the list
// leaves nothing selected. A database error is told and leaves the rows read so far.
void TFrmCadObsOS::carrega(int iSelecionar)
{
    GrdObs->setRowCount(0);
    try {
        for (const auto& [cod, texto] : ObsPadrao::Lista(m_p)) {
            const int l = GrdObs->rowCount();
            GrdObs->insertRow(l);
            auto* item = new QTableWidgetItem(texto);
            item->setData(Qt::UserRole, cod);
            GrdObs->setItem(l, 0, item);
            if (cod == iSelecionar)
                GrdObs->setCurrentCell(l, 0);
        }
    } catch (const TErroBanco& ex) {
        m_p.Mensagens().Erro(ex.Mensagem());
    }
}

// The row check covers an empty or unselected grid, where currentRow is -1. The callers treat any
// key of 0 or less as no remark.
int TFrmCadObsOS::atual() const
{
    const int l = GrdObs->currentRow();
    return l >= 0 && GrdObs->item(l, 0) ? GrdObs->item(l, 0)->data(Qt::UserRole).toInt() : -1;
}

void TFrmCadObsOS::BtnSelecionarClick()
{
    if (atual() <= 0) {
        m_p.Mensagens().Informacao(s("Nenhuma observação selecionada."), s("Informação"));
        return;
    }
    // Both values are set before accept, so the caller finds them ready when the dialog returns.
    icodObsOS = atual();
    sObs = GrdObs->item(GrdObs->currentRow(), 0)->text();
    accept();
}

void TFrmCadObsOS::editaObs(int iCodObs)
{
    // The edit window stores the remark; one it made is handed back here, as the register's.
    auto j = Janelas::CriaModal(QStringLiteral("TFrmNovaObsOS"), m_p, this,
                                {{"iCodObs", iCodObs}, {"icodObsOS", icodObsOS}, {"sObs", sObs}});
    if (!j)
        return;
    j->exec();
    // The current choice went in as the starting value, so a window that leaves its properties
    // alone hands the same choice back.
    icodObsOS = j->property("icodObsOS").toInt();
    sObs = j->property("sObs").toString();
    // Changing remark 7 selects row 7 again. A new one comes in as -1, so the key handed back is
    // selected instead; if that is still -1, no row is.
    carrega(iCodObs > 0 ? iCodObs : icodObsOS);
}

void TFrmCadObsOS::BtnNovoClick()
{
    editaObs(-1);
}

void TFrmCadObsOS::BtnAlterarClick()
{
    const int cod = atual();
    if (cod <= 0) {
        m_p.Mensagens().Informacao(s("Nenhuma observação selecionada."), s("Informação"));
        return;
    }
    editaObs(cod);
}

void TFrmCadObsOS::BtnApagarClick()
{
    const int cod = atual();
    if (cod <= 0) {
        m_p.Mensagens().Informacao(s("Nenhuma observação selecionada."), s("Informação"));
        return;
    }
    if (m_p.Mensagens().Pergunta(s("Deseja apagar essa observação?"), QStringLiteral("Pergunta"))) {
        try {
            ObsPadrao::Apaga(m_p, cod);
            m_p.Mensagens().Informacao(s("Observação apagada com sucesso."), s("Informação"));
        } catch (const TErroBanco& ex) {
            m_p.Mensagens().Erro(ex.Mensagem());
        }
    }
    // Runs after a refusal or an error too, so the selection is dropped in those cases as well.
    Carrega();
}
