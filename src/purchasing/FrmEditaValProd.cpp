/*
 * Lists the imported items with their prices and lets the user type a new sale value for one of
 * them. It works directly on the importer's own list: grid row r is itens[r], so the list must
 * keep its order and length while the dialog is open. A click on a row opens the panel with that
 * row's value, saving hands the new one to the importer, and the grid is then filled again from
 * the importer.
 */
#include "purchasing/FrmEditaValProd.h"

#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "purchasing/ImportaXml.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFrmEditaValProd::TFrmEditaValProd(TImportaXml& importacao, QWidget* pai) : QDialog(pai), m_imp(importacao)
{
    setObjectName(QStringLiteral("FrmEditaValProd"));
    setWindowTitle(s("EDITAR VALOR DE VENDA DOS PRODUTOS DO XML"));
    auto* l = new QVBoxLayout(this);
    // The product's prices as the import left them: what the user changes here is the product's
    // sale value, so that is the one shown (the item's own chain from its purchase value would be
    // a second, different sale value beside it).
    GrdItens = CriaGradeLeitura(this, "GrdItens",
                                {s("Descrição"), s("Código"), s("Compra"), s("Acréscimo %"), s("Custo"), s("Margem %"),
                                 s("Valor de venda"), s("Desconto %"), s("Venda 2")});
    // The columns are hidden, not left out, so the column numbers stay the same in both settings
    // and the filling code needs no second case.
    const bool venda2 = m_imp.UsaVenda2();
    GrdItens->setColumnHidden(7, !venda2);
    GrdItens->setColumnHidden(8, !venda2);
    l->addWidget(GrdItens, 1);
    PnlNovoValor = new QGroupBox(s("DEFINA O NOVO VALOR DE VENDA DO PRODUTO"), this);
    auto* f = new QFormLayout(PnlNovoValor);
    EdtNovoValor = new QLineEdit(PnlNovoValor);
    EdtNovoValor->setObjectName(QStringLiteral("EdtNovoValor"));
    BtnSalvar = CriaBotao(PnlNovoValor, "BtnSalvar", s("Salvar"));
    f->addRow(s("Novo valor:"), EdtNovoValor);
    f->addRow(BtnSalvar);
    l->addWidget(PnlNovoValor);
    PnlNovoValor->setVisible(false);
    connect(GrdItens, &QTableWidget::cellClicked, this, [this](int r) {
        if (r < 0 || r >= m_imp.itens.size())
            return;
        // The field starts from the same sale value the grid shows, since both come from precos().
        EdtNovoValor->setText(precos(m_imp.itens.at(r)).iValVnd.Texto());
        PnlNovoValor->setVisible(true);
    });
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmEditaValProd::BtnSalvarClick);
    mostra();
}

// Gives grid and edit field one shape of prices whatever their source. With a product key above
// zero the importer is asked for the product's prices; otherwise the item's own seven figures are
// copied field by field.
TPrecosProdXml TFrmEditaValProd::precos(const TItemXml& it)
{
    if (it.iCodEst > 0)
        return m_imp.PrecosProduto(it.iCodEst);
    TPrecosProdXml p;
    p.iValCmp = it.iValCmp;
    p.iValCust = it.iValCust;
    p.iValVnd = it.iValVnd;
    p.iValVrj = it.iValVrj;
    p.dAcrCmp = it.dAcrCmp;
    p.dPorLcr = it.dPorLcr;
    p.dDesVrj = it.dDesVrj;
    return p;
}

void TFrmEditaValProd::mostra()
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // The current row is noted before the refill and set again after it, if it still exists.
    // setCurrentCell does not emit cellClicked, so the panel that was hidden after a save stays
    // hidden.
    const int atual = GrdItens->currentRow();
    GrdItens->setRowCount(static_cast<int>(m_imp.itens.size()));
    for (int i = 0; i < m_imp.itens.size(); ++i) {
        const TItemXml& it = m_imp.itens.at(i);
        const TPrecosProdXml p = precos(it);
        // The order here must match the header list given in the constructor, because the position
        // in the list is the column number.
        const QStringList v{it.sDesCri,          it.sCodProd,       p.iValCmp.Texto(),
                            br.toString(p.dAcrCmp, 'f', 2), p.iValCust.Texto(), br.toString(p.dPorLcr, 'f', 2),
                            p.iValVnd.Texto(),  br.toString(p.dDesVrj, 'f', 2), p.iValVrj.Texto()};
        for (int c = 0; c < v.size(); ++c)
            GrdItens->setItem(i, c, new QTableWidgetItem(v.at(c)));
    }
    if (atual >= 0 && atual < GrdItens->rowCount())
        GrdItens->setCurrentCell(atual, 0);
}

void TFrmEditaValProd::BtnSalvarClick()
{
    const int r = GrdItens->currentRow();
    if (r < 0 || r >= m_imp.itens.size())
        return;
    double v = 0;
    // Text that cannot be read as a number leaves the panel open, with nothing changed.
    if (!Texto::LeNumero(EdtNovoValor->text(), v))
        return;
    try {
        m_imp.NovoValorVenda(m_imp.itens[r], TCentavos::DeReais(v));
    } catch (const TErroBanco&) {
        return;
    }
    // Reached only when the importer took the value. The whole grid is reloaded because other
    // figures besides the sale value may have changed with it.
    PnlNovoValor->setVisible(false);
    mostra();
}
