/*
 * Shows the label batch in a grid, stores each edit at once and sends the result to a sheet
 * printer or to the Argox window. The batch itself lives in m_logica: buttons and cell edits
 * change it there, and leLinhas then rebuilds the grid where needed, so the grid is only a view.
 * Calls to m_logica go through tenta, which turns a database error into a message. iCodEntrada has
 * to be set before the window is first shown, because that is when its items are loaded.
 */
#include "products/FrmImpEtqLote.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "products/LoteEtiquetas.h"
#include "products/ModeloEtq.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmImpEtqLote);

namespace {
// The order must match the header labels and the column count of 7 set in the constructor.
enum ColunasImpEtqLote { kColDescrLote, kColFabLote, kColCodFabLote, kColCodLote, kColEstoqueLote, kColQtdLote, kColImprimirLote };
}

// Builds the controls and fills the model list, but leaves the rows to showEvent, since the opener
// sets iCodEntrada only after construction.
TFrmImpEtqLote::TFrmImpEtqLote(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(std::make_unique<TLoteEtiquetas>(principal))
{
    setObjectName(QStringLiteral("FrmImpEtqLote"));
    setWindowTitle(s("IMPRESSÃO DE ETIQUETAS EM LOTE"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* lay = new QVBoxLayout(this);
    DbgridProd = cria<QTableWidget>(this, "DbgridProd");
    DbgridProd->setColumnCount(7);
    DbgridProd->setHorizontalHeaderLabels({s("Descrição"), s("Fabricante"), s("Cód. Fabricante"), s("Cód. Loja"),
                                           s("Em estoque"), s("Qtde. Etiquetas"), s("Imprimir")});
    DbgridProd->verticalHeader()->hide();
    DbgridProd->horizontalHeader()->setSectionResizeMode(kColDescrLote, QHeaderView::Stretch);
    DbgridProd->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Editing may start by any means; the item flags given in leLinhas decide which cells accept
    // it.
    DbgridProd->setEditTriggers(QAbstractItemView::AllEditTriggers);
    lay->addWidget(DbgridProd, 1);

    auto* baixo = new QHBoxLayout;
    auto* grpQtd = new QGroupBox(s("QUANTIDADE A SER IMPRESSA"), this);
    auto* hq = new QHBoxLayout(grpQtd);
    BtnQtdEstoque = CriaBotao(grpQtd, "BtnQtdEstoque", s("Qtde. em estoque"));
    BtnQtdEstoque->setToolTip(
        s("Define a quantidade de etiquetas a serem impressas de acordo com a quantidade em estoque de cada produto"));
    BtnQtdUltima = CriaBotao(grpQtd, "BtnQtdUltima", s("Qtde. última entrada"));
    BtnQtdUltima->setToolTip(s("Define a quantidade de etiquetas a serem impressasde acordo com a quantidade da última "
                               "entrada em estoque de cada produto"));
    BtnDefinir = CriaBotao(grpQtd, "BtnDefinir", s("Definir p/ todas..."));
    BtnDefinir->setToolTip(s("Define uma quantidade igual de etiquetas a serem impressas para cada produto."));
    hq->addWidget(BtnQtdEstoque);
    hq->addWidget(BtnQtdUltima);
    hq->addWidget(BtnDefinir);
    baixo->addWidget(grpQtd);
    auto* vm = new QVBoxLayout;
    BtnMarcar = CriaBotao(this, "BtnMarcar", s("Marcar todas"));
    BtnDesmarcar = CriaBotao(this, "BtnDesmarcar", s("Desmarcar todas"));
    vm->addWidget(BtnMarcar);
    vm->addWidget(BtnDesmarcar);
    baixo->addLayout(vm);
    baixo->addStretch(1);
    lay->addLayout(baixo);
    // The two printers on a row of their own, so the window fits 1024 pixels across.
    auto* impressoras = new QHBoxLayout;
    auto* grpTinta = new QGroupBox(s("JATO DE TINTA"), this);
    auto* ht = new QHBoxLayout(grpTinta);
    ht->addWidget(new QLabel(s("Modelo:"), grpTinta));
    CmbModelo = cria<QComboBox>(grpTinta, "CmbModelo");
    CmbModelo->setMinimumWidth(160);
    ht->addWidget(CmbModelo, 1);
    BtnModelos = CriaBotao(grpTinta, "BtnModelos", s("Cadastro de modelos"));
    BtnImprimir = CriaBotao(grpTinta, "BtnImprimir", s("Imprimir"));
    ht->addWidget(BtnModelos);
    ht->addWidget(BtnImprimir);
    impressoras->addWidget(grpTinta, 1);
    auto* grpArgox = new QGroupBox(s("ARGOX"), this);
    auto* ha = new QHBoxLayout(grpArgox);
    BtnImprimirArgox = CriaBotao(grpArgox, "BtnImprimirArgox", s("Imprimir"));
    ha->addWidget(BtnImprimirArgox);
    impressoras->addWidget(grpArgox);
    lay->addLayout(impressoras);
    // In a QDialog an auto-default button is pressed by Enter, so this is turned off to keep Enter
    // in the grid from starting an action such as a print.
    for (QPushButton* b : {BtnQtdEstoque, BtnQtdUltima, BtnDefinir, BtnMarcar, BtnDesmarcar, BtnModelos, BtnImprimir, BtnImprimirArgox})
        b->setAutoDefault(false);

    connect(BtnQtdEstoque, &QPushButton::clicked, this, &TFrmImpEtqLote::BtnQtdEstoqueClick);
    connect(BtnQtdUltima, &QPushButton::clicked, this, &TFrmImpEtqLote::BtnQtdUltimaClick);
    connect(BtnDefinir, &QPushButton::clicked, this, &TFrmImpEtqLote::BtnDefinirClick);
    connect(BtnMarcar, &QPushButton::clicked, this, &TFrmImpEtqLote::BtnMarcarClick);
    connect(BtnDesmarcar, &QPushButton::clicked, this, &TFrmImpEtqLote::BtnDesmarcarClick);
    connect(BtnModelos, &QPushButton::clicked, this, &TFrmImpEtqLote::BtnModelosClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmImpEtqLote::BtnImprimirClick);
    connect(BtnImprimirArgox, &QPushButton::clicked, this, &TFrmImpEtqLote::BtnImprimirArgoxClick);
    // A quantity typed or a box ticked is stored at once, so leaving the grid loses nothing.
    connect(DbgridProd, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Filling the grid emits itemChanged too; without this test leLinhas would write every row
        // back while reading it.
        if (m_bLendo)
            return;
        // The product key is kept on the description cell, whichever column was changed.
        const int chave = DbgridProd->item(item->row(), kColDescrLote)->data(Qt::UserRole).toInt();
        if (item->column() == kColImprimirLote) {
            tenta([&] { m_logica->DefineImprime(chave, item->checkState() == Qt::Checked); });
        } else if (item->column() == kColQtdLote) {
            // Blanks around the number are allowed and 0 is accepted; "abc", "2,5" or "-3" is
            // refused, and rereading the rows puts the stored quantity back in the cell.
            bool ok = false;
            const int n = item->text().trimmed().toInt(&ok);
            if (!ok || n < 0) {
                m_p.Mensagens().Aviso(s("A quantidade definida é inválida. Utilize apenas números inteiros."), kAviso);
                leLinhas();
                return;
            }
            tenta([&] { m_logica->DefineQtd(chave, n); });
        }
    });
    // Both steps are replaceable functions, so a caller can redirect the output or answer for the
    // printer dialog without changing the click handlers.
    Imprime = [this](const TFrmImpEtq& folhas) { imprimeFolhas(folhas); };
    EscolheImpressora = [this](QPrinter& impressora) {
        QPrintDialog dlg(&impressora, this);
        return dlg.exec() == QDialog::Accepted;
    };
    leModelos();
    resize(900, 600);
}

// Defined here, where TLoteEtiquetas is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TFrmImpEtqLote::~TFrmImpEtqLote() = default;

// Runs a step and returns false when it failed with a database error, after ending the wait
// message and showing the error. Callers that need the step's result must test the return value.
// Exceptions of other types pass through.
bool TFrmImpEtqLote::tenta(const std::function<void()>& acao)
{
    try {
        acao();
        return true;
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().FimAguarde();
        m_p.Mensagens().Erro(erro.Mensagem());
        return false;
    }
}

void TFrmImpEtqLote::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bCarregada)
        return;
    // Set before the load, so showing the window again neither adds the entry's items a second
    // time nor retries a load that failed.
    m_bCarregada = true;
    // Without an entry code nothing is loaded, and the grid lists what the batch already holds.
    if (iCodEntrada > 0) {
        m_p.Mensagens().Aguarde(s("Carregando..."));
        tenta([this] { m_logica->CarregaEntrada(iCodEntrada); });
        m_p.Mensagens().FimAguarde();
    }
    leLinhas();
}

void TFrmImpEtqLote::leModelos()
{
    CmbModelo->clear();
    // The blank first entry carries -1, which BtnImprimirClick takes as no model chosen. It is
    // added outside the database read, so it is there even when the list cannot be read.
    CmbModelo->addItem(QString(), -1);
    tenta([this] {
        for (const auto& [cod, nome] : TModeloEtq::Lista(m_p))
            CmbModelo->addItem(nome, cod);
    });
    CmbModelo->setCurrentIndex(0);
}

// Rebuilds the whole grid from the batch, which drops the current cell and any selection.
void TFrmImpEtqLote::leLinhas()
{
    // Stays set across the whole fill and is cleared after tenta, so a database error caught there
    // does not leave cell edits ignored.
    m_bLendo = true;
    // Emptied before the read: if that fails, the grid stays empty instead of showing old rows.
    DbgridProd->setRowCount(0);
    tenta([this] {
        const QList<TLoteEtiquetas::TLinha> linhas = m_logica->Linhas();
        DbgridProd->setRowCount(static_cast<int>(linhas.size()));
        for (int i = 0; i < linhas.size(); ++i) {
            const TLoteEtiquetas::TLinha& l = linhas[i];
            auto leitura = [&](int col, const QString& texto) {
                auto* it = new QTableWidgetItem(texto);
                // The product's own data is read-only here; only the quantity and the tick can be
                // changed.
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
                DbgridProd->setItem(i, col, it);
                return it;
            };
            leitura(kColDescrLote, l.sDescr)->setData(Qt::UserRole, l.iCodAut);
            leitura(kColFabLote, l.sFab);
            leitura(kColCodFabLote, l.sCodFab);
            leitura(kColCodLote, l.sCod);
            leitura(kColEstoqueLote, QString::number(l.iEstoque));
            // A new item is editable by default, which makes this the one column that takes
            // typing.
            DbgridProd->setItem(i, kColQtdLote, new QTableWidgetItem(QString::number(l.iQtd)));
            auto* imp = new QTableWidgetItem;
            // Checkable but not editable, so the box can be ticked while no text can be typed
            // beside it.
            imp->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            imp->setCheckState(l.bImprime ? Qt::Checked : Qt::Unchecked);
            DbgridProd->setItem(i, kColImprimirLote, imp);
        }
    });
    m_bLendo = false;
}

// As with the other quantity and tick buttons, the rows are reread even after an error, so the
// grid shows what is really stored.
void TFrmImpEtqLote::BtnQtdEstoqueClick()
{
    tenta([this] { m_logica->QtdEstoque(); });
    leLinhas();
}

void TFrmImpEtqLote::BtnQtdUltimaClick()
{
    tenta([this] { m_logica->QtdUltimaEntrada(); });
    leLinhas();
}

void TFrmImpEtqLote::BtnDefinirClick()
{
    // The quantity suggested in the question; the answer comes back in the same string and goes to
    // DefineTodas as text.
    QString sQtd = s("1");
    // Left with Esc: the quantities stay as they were.
    if (!m_p.Mensagens().InformeQtd(m_p, sQtd))
        return;
    tenta([&] { m_logica->DefineTodas(sQtd); });
    leLinhas();
}

void TFrmImpEtqLote::BtnMarcarClick()
{
    tenta([this] { m_logica->MarcaTodas(true); });
    leLinhas();
}

void TFrmImpEtqLote::BtnDesmarcarClick()
{
    tenta([this] { m_logica->MarcaTodas(false); });
    leLinhas();
}

void TFrmImpEtqLote::BtnModelosClick()
{
    Janelas::AbreModal(QStringLiteral("TFrmCadModetq"), m_p, this);
    // Models may have been added, renamed or removed meanwhile. The refill also puts the choice
    // back on the blank entry.
    leModelos();
}

void TFrmImpEtqLote::BtnImprimirClick()
{
    // A quantity still being typed is stored before the print: leaving its cell commits it.
    DbgridProd->setCurrentIndex(QModelIndex());
    std::unique_ptr<TFrmImpEtq> folhas;
    const int cod = CmbModelo->currentData().toInt();
    // The blank entry gives -1 and so false; a model with code 3 and a name of blanks gives false
    // as well. Monta is called either way and is told the outcome.
    const bool escolhido = cod > 0 && !CmbModelo->currentText().trimmed().isEmpty();
    // Stops on a database error, which tenta has already shown, and also when Monta returns no
    // sheets.
    if (!tenta([&] { folhas = m_logica->Monta(cod, escolhido); }) || !folhas)
        return;
    if (Imprime)
        Imprime(*folhas);
}

// A batch of one sheet goes straight to the default printer without a dialog. With two or more,
// the printer chosen in the dialog serves all of them, as they are pages of one job.
void TFrmImpEtqLote::imprimeFolhas(const TFrmImpEtq& folhas)
{
    QPrinter impressora(QPrinter::HighResolution);
    // Asked once for the batch; a cancelled dialog prints no sheet.
    if (folhas.Folhas() > 1 && !EscolheImpressora(impressora))
        return;
    if (!folhas.Desenha(impressora))
        m_p.Mensagens().Aviso(s("Não foi possível imprimir as etiquetas."), kAviso);
}

void TFrmImpEtqLote::BtnImprimirArgoxClick()
{
    int total = 0;
    QStringList lista;
    // The total and the list are read in one step, so an error in either keeps the Argox window
    // from opening with half of its data.
    if (!tenta([&] {
            total = m_logica->Total();
            lista = m_logica->ListaArgox();
        }))
        return;
    if (total <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum produto selecionado para impressão de etiquetas."), kAviso);
        return;
    }
    // The values are handed over by name, the total as text: 7 labels arrive as "7" in EdtQtd.
    Janelas::AbreModal(QStringLiteral("TFrmOptionArgox"), m_p, this,
                       {{"bLote", true}, {"MemoAux", lista}, {"EdtQtd", QString::number(total)}});
}

// QDialog brings accept, reject and the window's close button through here, so each of them
// empties the batch. If emptying fails, the error is shown and the window closes all the same.
void TFrmImpEtqLote::done(int r)
{
    // The batch is this station's scratch list: gone once the window closes.
    tenta([this] { m_logica->Esvazia(); });
    QDialog::done(r);
}
