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
    GrdItens = CriaGradeLeitura(this, "GrdItens",
                                {s("Descrição"), s("Código"), s("Compra"), s("Acréscimo %"), s("Custo"), s("Margem %"),
                                 s("Venda"), s("Desconto %"), s("Venda 2")});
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
        EdtNovoValor->setText(m_imp.itens.at(r).iValVnd.Texto());
        PnlNovoValor->setVisible(true);
    });
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmEditaValProd::BtnSalvarClick);
    mostra();
}

void TFrmEditaValProd::mostra()
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const int atual = GrdItens->currentRow();
    GrdItens->setRowCount(static_cast<int>(m_imp.itens.size()));
    for (int i = 0; i < m_imp.itens.size(); ++i) {
        const TItemXml& it = m_imp.itens.at(i);
        const QStringList v{it.sDesCri,          it.sCodProd,       it.iValCmp.Texto(),
                            br.toString(it.dAcrCmp, 'f', 2), it.iValCust.Texto(), br.toString(it.dPorLcr, 'f', 2),
                            it.iValVnd.Texto(),  br.toString(it.dDesVrj, 'f', 2), it.iValVrj.Texto()};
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
    if (!Texto::LeNumero(EdtNovoValor->text(), v))
        return;
    try {
        m_imp.NovoValorVenda(m_imp.itens[r], TCentavos::DeReais(v));
    } catch (const TErroBanco&) {
        return;
    }
    PnlNovoValor->setVisible(false);
    mostra();
}
