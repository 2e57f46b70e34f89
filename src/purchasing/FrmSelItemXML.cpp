/*
 * Lists the staged XML items that share one product code at one station and makes the user pick
 * one. The constructor receives both keys, so it queries and fills the grid at once, storing each
 * row's CM_COD_ITE_XML in m_chaves at the same index. The button and a double click both lead to
 * BtnSelecionarClick, which publishes the key in iCodItemXMLSel; the value stays -1 until then.
 */
#include "purchasing/FrmSelItemXML.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "ui/Controles.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFrmSelItemXML::TFrmSelItemXML(TDMPrincipal& principal, const QString& sEstacao, const QString& sCodProd, QWidget* pai)
    : TDialogoTrancado(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSelItemXML"));
    setWindowTitle(s("Selecione o Item a ser utilizado"));
    auto* l = new QVBoxLayout(this);
    auto* texto = new QLabel(s("O produto abaixo aparece mais de uma vez no XML que está sendo importado.\r\nNesse caso é "
                               "necessário escolher qual dos itens da grade será utilizado cadastrar/atualizar\r\nvalores e "
                               "informações do produto no cadastro."),
                             this);
    l->addWidget(texto);
    GrdItens = CriaGradeLeitura(this, "GrdItens",
                                {s("Qtd."), s("Un."), s("Código"), s("Descrição"), s("Valor"), s("NCM"), s("EAN"), s("EAN Trib.")});
    l->addWidget(GrdItens, 1);
    BtnSelecionar = CriaBotao(this, "BtnSelecionar", s("Selecionar"));
    l->addWidget(BtnSelecionar, 0, Qt::AlignRight);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_ITE_XML, CM_QTD, CM_UNI_DAD, CM_COD_PROD, CM_DES_CRI, CM_VAL_UNI, "
                                               "CM_NCM, CM_COD_EAN, CM_COD_EAN_TRIB FROM TAB_ITE_XML WHERE CM_ESTACAO = ? AND "
                                               "CM_COD_PROD = ? ORDER BY CM_NUM_ITE_XML"),
                                {sEstacao, sCodProd});
    // m_chaves grows together with the grid, so row r belongs to key r. Sorting or removing rows
    // without doing the same to the list would select the wrong item.
    while (q.next()) {
        const int r = GrdItens->rowCount();
        GrdItens->insertRow(r);
        m_chaves << q.value(0).toInt();
        // Starts at query column 1 because column 0 is the key, which is not displayed; the order
        // must match the grid headers. Numbers use Brazilian format, so 1234.5 reads 1.234,50.
        const QStringList v{br.toString(q.value(1).toDouble(), 'f', 2), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toString(), br.toString(q.value(5).toDouble(), 'f', 2), q.value(6).toString(),
                            q.value(7).toString(), q.value(8).toString()};
        for (int i = 0; i < v.size(); ++i)
            GrdItens->setItem(r, i, new QTableWidgetItem(v.at(i)));
    }
    // With the first row current, pressing the button straight away takes the item with the lowest
    // CM_NUM_ITE_XML.
    if (GrdItens->rowCount() > 0)
        GrdItens->setCurrentCell(0, 0);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmSelItemXML::BtnSelecionarClick);
    connect(GrdItens, &QTableWidget::cellDoubleClicked, this, &TFrmSelItemXML::BtnSelecionarClick);
    TrazAFrenteDepois(this);
}

// With an empty grid currentRow() is -1, so the click does nothing. The key and m_podeFechar are
// set before accept(), which ends the dialog.
void TFrmSelItemXML::BtnSelecionarClick()
{
    const int r = GrdItens->currentRow();
    if (r < 0 || r >= m_chaves.size())
        return;
    iCodItemXMLSel = m_chaves.at(r);
    m_podeFechar = true;
    accept();
}

void TFrmSelItemXML::AvisaSaida()
{
    m_p.Mensagens().Aviso(s("Obrigatório selecionar um item."), kAviso);
}
