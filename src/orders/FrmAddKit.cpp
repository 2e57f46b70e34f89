/*
 * Shows the kits in one grid and the selected kit's items in another, then hands items to the
 * order window through Destino. Selecting a kit reloads the item grid, whose cells are the only
 * place the items are held: item() rebuilds a TItem from a row and entrega picks the matching
 * TKitsOs operation. IncluiKit and IncluiItem both end in entrega and differ in the quantity and
 * in whether the dialog closes. The opener must set Destino, since entrega does nothing while it
 * is null.
 */
#include "orders/FrmAddKit.h"

#include "database/Sql.h"
#include "orders/KitsOs.h"
#include "shell/telas/Controles.h"
#include "shell/modulo/DMPrincipal.h"
#include "shell/modulo/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmAddKit);

namespace {

// The text is what the user sees; dado keeps the raw database value under Qt::UserRole, so that
// later steps need not parse formatted text.
QTableWidgetItem* celulaKit(const QString& texto, const QVariant& dado = {})
{
    auto* c = new QTableWidgetItem(texto);
    c->setData(Qt::UserRole, dado);
    return c;
}

} // namespace

TFrmAddKit::TFrmAddKit(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmAddKit"));
    setWindowTitle(QStringLiteral("ADICIONAR KIT"));
    auto* lay = new QVBoxLayout(this);
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(s("Veículo:"), this));
    EdtPesqVec = cria<QLineEdit>(this, "EdtPesqVec");
    EdtPesqVec->setReadOnly(true);
    filtro->addWidget(EdtPesqVec, 1);
    ChkFiltroAplicSimples = cria<QCheckBox>(this, "ChkFiltroAplicSimples");
    ChkFiltroAplicSimples->setText(s("Filtro de aplicação simples"));
    filtro->addWidget(ChkFiltroAplicSimples);
    lay->addLayout(filtro);
    GrdKits = CriaGradeLeitura(this, "GrdKits", {s("KIT")});
    GrdItens = CriaGradeLeitura(this, "GrdItens", {s("Tipo"), s("Descrição"), s("Qtde"), s("Valor Unit.")});
    GrdItens->setColumnWidth(1, 220);
    auto* grades = new QHBoxLayout;
    grades->addWidget(GrdKits, 1);
    grades->addWidget(GrdItens, 2);
    lay->addLayout(grades, 1);
    ChkAtuValKit = cria<QCheckBox>(this, "ChkAtuValKit");
    ChkAtuValKit->setText(s("Atualizar valores dos produtos cadastrados no estoque ao incluir na OS."));
    lay->addWidget(ChkAtuValKit);
    auto* botoes = new QHBoxLayout;
    BtnIncluirKit = cria<QPushButton>(this, "BtnIncluirKit");
    BtnIncluirKit->setText(s("Incluir &KIT"));
    BtnIncluirItem = cria<QPushButton>(this, "BtnIncluirItem");
    BtnIncluirItem->setText(s("Incluir &item"));
    BtnFechar = cria<QPushButton>(this, "BtnFechar");
    BtnFechar->setText(s("&Fechar"));
    botoes->addStretch();
    botoes->addWidget(BtnIncluirKit);
    botoes->addWidget(BtnIncluirItem);
    botoes->addWidget(BtnFechar);
    lay->addLayout(botoes);
    // This also fires when the code moves the current cell, as CarregaKits does, and not only on a
    // user's click.
    connect(GrdKits, &QTableWidget::currentCellChanged, this, [this] { CarregaItens(); });
    connect(GrdKits, &QTableWidget::cellDoubleClicked, this, [this] { IncluiKit(); });
    connect(GrdItens, &QTableWidget::cellDoubleClicked, this, [this] { IncluiItem(); });
    connect(BtnIncluirKit, &QPushButton::clicked, this, &TFrmAddKit::IncluiKit);
    connect(BtnIncluirItem, &QPushButton::clicked, this, &TFrmAddKit::IncluiItem);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    resize(820, 480);
}

void TFrmAddKit::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    CarregaKits();
}

void TFrmAddKit::CarregaKits()
{
    GrdKits->setRowCount(0);
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_KIT, CM_NOM_KIT FROM TAB_CAD_KIT ORDER BY CM_NOM_KIT"));
    while (q.next()) {
        const int l = GrdKits->rowCount();
        GrdKits->insertRow(l);
        GrdKits->setItem(l, 0, celulaKit(q.value(1).toString().trimmed(), q.value(0)));
    }
    if (GrdKits->rowCount() > 0)
        GrdKits->setCurrentCell(0, 0);
    // Needed for an empty kit list, where no cell becomes current. When there are kits this is a
    // repeated load, which does no harm because CarregaItens starts by emptying its grid.
    CarregaItens();
}

void TFrmAddKit::CarregaItens()
{
    // Emptied before the checks, so that items of the previous kit do not remain when no kit is
    // current.
    GrdItens->setRowCount(0);
    const int l = GrdKits->currentRow();
    // CarregaKits inserts a row before it sets the cell, so a row may exist without its item for a
    // moment.
    if (l < 0 || !GrdKits->item(l, 0))
        return;
    // IncluiKit walks the rows from top to bottom, so this ORDER BY also decides the order in
    // which items reach the order.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_TIPO_ITE, CM_COD_EST, CM_DES_ITE, CM_QTD_PEC, CM_VAL_UNI FROM TAB_ITE_KIT "
                                               "WHERE CM_COD_KIT = ? ORDER BY CM_TIPO_ITE, CM_COD_ITE"),
                                {GrdKits->item(l, 0)->data(Qt::UserRole)});
    while (q.next()) {
        const int i = GrdItens->rowCount();
        GrdItens->insertRow(i);
        // The type cell carries the catalogue code as hidden data. A NULL code reads as 0 in
        // item(), which makes the line a free-text one.
        GrdItens->setItem(i, 0, celulaKit(q.value(0).toString().trimmed(), q.value(1)));
        GrdItens->setItem(i, 1, celulaKit(q.value(2).toString().trimmed()));
        GrdItens->setItem(i, 2, celulaKit(Texto::FormatFloat(QStringLiteral("#,##0.00"), q.value(3).toDouble()), q.value(3)));
        GrdItens->setItem(i, 3, celulaKit(Texto::FormatFloat(QStringLiteral("#,##0.00"), q.value(4).toDouble()), q.value(4)));
    }
    if (GrdItens->rowCount() > 0)
        GrdItens->setCurrentCell(0, 0);
}

// linha must be a filled row, because the four cells are used without a null check; CarregaItens
// sets all of them for each row.
TFrmAddKit::TItem TFrmAddKit::item(int linha) const
{
    TItem it;
    // The match is exact: any type other than "PRODUTO" is treated as a service.
    it.bProduto = GrdItens->item(linha, 0)->text() == QLatin1String("PRODUTO");
    it.iCodEst = GrdItens->item(linha, 0)->data(Qt::UserRole).toInt();
    it.sDescr = GrdItens->item(linha, 1)->text();
    // Quantity and price come from the raw values, as the shown text is rounded to two decimals
    // and may hold thousands separators.
    it.dQtd = GrdItens->item(linha, 2)->data(Qt::UserRole).toDouble();
    it.dValor = TCentavos::DeColuna(GrdItens->item(linha, 3)->data(Qt::UserRole));
    return it;
}

// Two choices give four operations: product or service, and catalogue item (iCodEst above 0) or
// free text. Catalogue items go by code and take the price update flag; free-text ones go by
// description and ignore the check box.
void TFrmAddKit::entrega(const TItem& it, const QString& sQtd)
{
    if (!Destino)
        return;
    const bool atu = ChkAtuValKit->isChecked();
    if (it.bProduto) {
        if (it.iCodEst > 0)
            Destino->IncluiItemKitCad(sQtd, it.iCodEst, it.dValor, atu);
        else
            Destino->IncluiItemKit(sQtd, it.sDescr, it.dValor);
    } else {
        if (it.iCodEst > 0)
            Destino->IncluiItemKitCadSv(sQtd, it.iCodEst, it.dValor, atu);
        else
            Destino->IncluiItemKitSv(sQtd, it.sDescr, it.dValor);
    }
}

void TFrmAddKit::IncluiKit()
{
    if (GrdKits->currentRow() < 0)
        return;
    if (GrdItens->rowCount() == 0) {
        m_p.Mensagens().Aviso(s("O Kit selecionado não possui itens."), QStringLiteral("Aviso"));
        return;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja incluir o KIT selecionado?"), QStringLiteral("Pergunta")))
        return;
    for (int i = 0; i < GrdItens->rowCount(); ++i) {
        const TItem it = item(i);
        // A zero or negative quantity in the kit counts as 1. Catalogue quantities are not asked
        // here, unlike in IncluiItem, and each item goes over in a separate call.
        entrega(it, it.dQtd > 0 ? Texto::FormatFloat(QStringLiteral("0.00"), it.dQtd) : QStringLiteral("1"));
    }
    accept();
}

void TFrmAddKit::IncluiItem()
{
    const int l = GrdItens->currentRow();
    if (l < 0)
        return;
    const TItem it = item(l);
    QString sQtd = Texto::FormatFloat(QStringLiteral("0.00"), it.dQtd > 0 ? it.dQtd : 1);
    // A catalogue item goes on only if the quantity prompt is confirmed. A free-text item skips
    // the prompt and takes the kit's quantity, or 1 when that is not positive.
    if (it.iCodEst > 0 && !m_p.Mensagens().InformeQtd(m_p, sQtd))
        return;
    entrega(it, sQtd);
}
