/*
 * Fills a window with the vehicle row that iCodVec points to and the products linked to it, for
 * viewing without editing. The constructor builds the controls and an empty model; the data comes
 * from Carrega, which event calls when the window becomes active, so iCodVec must be set before
 * the window is shown. Carrega finds its values by position, which ties the headings, the
 * formatting and the column order of SqlProdutos together.
 */
#include "products/FrmProdRelac.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmProdRelac);

TFrmProdRelac::TFrmProdRelac(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmProdRelac"));
    setWindowTitle(s("PRODUTOS RELACIONADOS"));
    auto* grpVec = new QGroupBox(s("VEÍCULO"), this);
    (EdtModelo = cria<QLineEdit>(grpVec, "EdtModelo"))->setReadOnly(true);
    (EdtMontadora = cria<QLineEdit>(grpVec, "EdtMontadora"))->setReadOnly(true);
    auto* g = new QGridLayout(grpVec);
    g->addWidget(new QLabel(s("Modelo:"), grpVec), 0, 0);
    g->addWidget(EdtModelo, 0, 1);
    g->addWidget(new QLabel(s("Montadora:"), grpVec), 0, 2);
    g->addWidget(EdtMontadora, 0, 3);

    auto* grpProd = new QGroupBox(s("RELAÇÃO DE PRODUTOS"), this);
    GrdProdutos = cria<QTableView>(grpProd, "GrdProdutos");
    // No rows yet, and one column for each of the seven that SqlProdutos selects, in the same
    // order.
    m_modelo = new QStandardItemModel(0, 7, this);
    const char* const titulos[] = {"Produto", "UN", "Qtd. Estoque", "Código\nMontadora", "Código\nFabricante", "Código\nLoja",
                                   "Valor venda"};
    for (int c = 0; c < 7; ++c)
        m_modelo->setHeaderData(c, Qt::Horizontal, s(titulos[c]));
    GrdProdutos->setModel(m_modelo);
    GrdProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdProdutos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdProdutos->horizontalHeader()->setStretchLastSection(false);
    GrdProdutos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    (new QVBoxLayout(grpProd))->addWidget(GrdProdutos);
    (LblQtd = cria<QLabel>(this, "LblQtd"))->setText(s("00"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(s("Quantidade de produtos relacionados:"), this));
    rodape->addWidget(LblQtd);
    rodape->addStretch(1);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grpVec);
    lay->addWidget(grpProd, 1);
    lay->addLayout(rodape);
    resize(860, 520);
}

// Carrega relies on these positions: 2 is the stock quantity and 6 the sale value. There is no
// ORDER BY, so the database decides the row order.
QString TFrmProdRelac::SqlProdutos()
{
    // IN, not a join: a product linked twice to the model is one row.
    return s("SELECT A.CM_DES_PROD, A.CM_UNI_DAD, A.CM_QTD_EST, A.CM_COD_ORG, A.CM_COD_FOR, A.CM_COD_AUT, A.CM_VAL_VND "
             "FROM TAB_CAD_PROD A WHERE A.CM_COD_EST IN (SELECT V.CM_COD_EST FROM TAB_VEC_PROD V WHERE V.CM_COD_VEC = ?)");
}

// Database errors end here as a message, because Carrega runs inside event and Qt does not support
// exceptions leaving an event handler.
void TFrmProdRelac::Carrega()
{
    try {
        QSqlQuery v = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_VEC, CM_MON_TAD FROM TAB_CAD_VEC WHERE CM_COD_VEC = ?"), {iCodVec});
        // With no matching vehicle both fields are emptied, so a reload does not keep the previous
        // texts.
        const bool bTem = v.next();
        EdtModelo->setText(bTem ? v.value(0).toString() : QString());
        EdtMontadora->setText(bTem ? v.value(1).toString() : QString());
        // Lets the vehicle fields repaint before the product query occupies the thread.
        QCoreApplication::processEvents();
        // Drops the rows of the previous load but keeps the headings, which clear() would remove
        // too.
        m_modelo->setRowCount(0);
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), SqlProdutos(), {iCodVec});
        while (q.next()) {
            QList<QStandardItem*> linha;
            for (int c = 0; c < 6; ++c)
                linha << new QStandardItem(c == 2 ? Texto::FormatFloat(s("#,##0.00"), q.value(c).toDouble()) : q.value(c).toString());
            // The seventh item, so the at(6) below relies on the loop having added exactly six.
            linha << new QStandardItem(Texto::FormatFloat(s("###0.00"), TCentavos::DeColuna(q.value(6)).Reais()));
            linha.at(6)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_modelo->appendRow(linha);
        }
        QCoreApplication::processEvents();
        // Counts grid rows, not links: three links to two different products show 2.
        LblQtd->setText(QString::number(m_modelo->rowCount()));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

// Qt also sends WindowActivate when the window first gets the focus, so the first load needs no
// call of its own.
bool TFrmProdRelac::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Carrega();
    return QDialog::event(e);
}
