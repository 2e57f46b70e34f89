/*
 * Shows the staged invoice items and the purchase order's items in two read-only grids and hands
 * the user's decision back as the dialog result. The constructor only builds the widgets; Carrega
 * reads the rows when the window is shown, so values given to the iCodPedido and sEstacao
 * properties after construction still count. Both buttons set m_podeFechar before they close, and
 * AvisaSaida supplies the notice that points the user to them.
 */
#include "purchasing/FrmComparaPedidoNFE.h"

#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmComparaPedidoNFE);

TFrmComparaPedidoNFE::TFrmComparaPedidoNFE(TDMPrincipal& principal, QWidget* pai) : TDialogoTrancado(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmComparaPedidoNFE"));
    setWindowTitle(s("COMPARAR PEDIDO COM NF-E"));
    // Only a default: the caller may name another station through the property before the window
    // is shown.
    sEstacao = principal.NomePCImpCaixa();
    auto* l = new QVBoxLayout(this);
    auto* lado = new QHBoxLayout;
    auto* gx = new QGroupBox(s("PRODUTOS NO XML"), this);
    auto* lx = new QVBoxLayout(gx);
    GrdXML = CriaGradeLeitura(gx, "GrdXML", {s("Qtd."), s("Un."), s("Qtd. Estoque"), s("Un. Estoque"), s("Código"),
                                              s("Descrição"), s("Unitário"), s("Líquido")});
    lx->addWidget(GrdXML);
    auto* gp = new QGroupBox(s("PRODUTOS NO PEDIDO"), this);
    auto* lp = new QVBoxLayout(gp);
    GrdPedido = CriaGradeLeitura(gp, "GrdPedido", {s("Qtd."), s("Un."), s("Código"), s("Descrição"), s("Unitário"), s("Total")});
    lp->addWidget(GrdPedido);
    lado->addWidget(gx);
    lado->addWidget(gp);
    l->addLayout(lado, 1);
    auto* b = new QHBoxLayout;
    BtnContinuar = CriaBotao(this, "BtnContinuar", s("Continuar"));
    BtnCancelar = CriaBotao(this, "BtnCancelar", s("Cancelar"));
    b->addStretch();
    b->addWidget(BtnContinuar);
    b->addWidget(BtnCancelar);
    l->addLayout(b);
    connect(BtnContinuar, &QPushButton::clicked, this, [this] {
        m_podeFechar = true;
        accept();
    });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] {
        m_podeFechar = true;
        // Named with its class so that QDialog's own reject runs, not an override in the locked
        // base class.
        QDialog::reject();
    });
}

void TFrmComparaPedidoNFE::showEvent(QShowEvent* e)
{
    TDialogoTrancado::showEvent(e);
    Carrega();
}

// Each grid keeps the sequence of its own source, so equal row numbers do not mean matching
// products.
void TFrmComparaPedidoNFE::Carrega()
{
    // A fixed locale keeps the display independent of the machine's settings: 1234.5 appears as
    // 1.234,50. Unit values of the invoice go through the same two decimals, so 1.2345 appears as
    // 1,23.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const auto qtd = [&br](const QVariant& v) { return br.toString(v.toDouble(), 'f', 2); };
    const auto poe = [](QTableWidget* g, const QStringList& v) {
        const int r = g->rowCount();
        g->insertRow(r);
        for (int i = 0; i < v.size(); ++i)
            g->setItem(r, i, new QTableWidgetItem(v.at(i)));
    };
    // Emptied first because poe appends; showing the window a second time would otherwise double
    // the rows.
    GrdXML->setRowCount(0);
    // The staging table is shared by station, so without this condition another station's import
    // would be mixed in.
    QSqlQuery x = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_QTD, CM_UNI_DAD, CM_QTD_ENTR, CM_UNI_DAD_ENTR, CM_COD_PROD, CM_DES_CRI, "
                                               "CM_VAL_UNI, CM_VAL_LIQ FROM TAB_ITE_XML WHERE CM_ESTACAO = ? ORDER BY CM_NUM_ITE_XML"),
                                {sEstacao});
    while (x.next())
        poe(GrdXML, {qtd(x.value(0)), x.value(1).toString(), qtd(x.value(2)), x.value(3).toString(), x.value(4).toString(),
                     x.value(5).toString(), qtd(x.value(6)), TCentavos::DeColuna(x.value(7)).Texto()});
    GrdPedido->setRowCount(0);
    QSqlQuery p = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_QTD_ENTR, CM_UNI_DAD_ENTR, CM_COD_PEC, CM_DES_ITE, CM_VAL_UNI, CM_VAL_TOT "
                                               "FROM TAB_ITE_PED WHERE CM_COD_PED = ? ORDER BY CM_COD_ITE_PED"),
                                {iCodPedido});
    while (p.next())
        poe(GrdPedido, {qtd(p.value(0)), p.value(1).toString(), p.value(2).toString(), p.value(3).toString(),
                        TCentavos::DeColuna(p.value(4)).Texto(), TCentavos::DeColuna(p.value(5)).Texto()});
}

void TFrmComparaPedidoNFE::AvisaSaida()
{
    m_p.Mensagens().Aviso(s("Utilize os botões CONTINUAR ou CANCELAR."), kAviso);
}
