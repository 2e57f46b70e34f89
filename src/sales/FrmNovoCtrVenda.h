#pragma once
// "CONTROLE DE VENDAS BALCÃO": the counter sales of a period by status, situation and customer,
// with their totals; a sale unfolds into its invoice, the invoice into its items and payments;
// "Produtos" shows the lines of the current sale; a double click opens the sale. "Imprimir"
// prints the list ("Normal", TFrmDMImpCtrVnd) or, for one customer, his purchases with their
// items ("Detalhado", TFrmDMImpCtrVndCli) on paper, as a PDF or by e-mail. Only reads; the
// status boxes and "Produtos" are remembered. Rules: TCtrVenda.
#include "sales/FrmNovoCtrVendaBase.h"

#include "context/TiposImpressao.h"

class QCheckBox;
class QMenu;
class QStandardItemModel;
class TComboAoAbrir;

class TFrmNovoCtrVenda : public TJanelaCtrVenda {
    Q_OBJECT
public:
    explicit TFrmNovoCtrVenda(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmNovoCtrVenda() override;

    TCentavos dTotGeral; // "Total" of the last filtering

    QCheckBox* chkTodos = nullptr;
    QCheckBox* chkEmAberto = nullptr;
    QCheckBox* chkCaixa = nullptr;
    QCheckBox* ChkemCarteira = nullptr;
    QCheckBox* chkFaturadas = nullptr;
    QCheckBox* chkCanceladas = nullptr;
    QCheckBox* chkQuitada = nullptr;
    QCheckBox* chkCorrigindo = nullptr;
    TComboAoAbrir* CmbboxSituacao = nullptr;
    QCheckBox* ChkPc = nullptr;
    QLineEdit* EdtQtdOs = nullptr;
    QLineEdit* EdtTotpc = nullptr;
    QLineEdit* EdtEntregas = nullptr;
    QLineEdit* EdtSubTot = nullptr;
    QLineEdit* EdtDesc = nullptr;
    QLineEdit* EdtTotGeral = nullptr;
    QTableView* wwDBGrid2 = nullptr; // the invoice
    QTableView* wwDBGrid1 = nullptr; // its items
    QTableView* DbGridPgt = nullptr; // its payments
    QTableView* DbGridPeca = nullptr; // the current sale's products
    QMenu* popImp = nullptr;

    TCtrVenda::TFiltro Filtro() const;
    void Filtra() override;
    // The invoice of that row's sale unfolded; false (the notice given) when it has none.
    bool ExpandeFatura(int iLinha);
    void ExpandeItens();
    void ExpandePagamentos();
    void DbGridOSDblClick();
    void CmbboxSituacaoDropDown();
    // "Normal": the list printed; false after the notice when the grid is empty.
    bool PreparaImpressao(class TFrmDMImpCtrVnd& imp);
    void Normal1Click();
    // "Detalhado": the customer's purchases with their items in that form. sArquivo names the PDF
    // to write instead of asking (tests); the mail's PDF always goes to this PC's folder.
    bool GeraRelatorio(TtipoRelatorios Formato, const QString& sArquivo = QString());
    bool PreparaDetalhado(class TFrmDMImpCtrVndCli& imp);
    QStandardItemModel* QryDetalhes() const { return m_fatura; }
    QStandardItemModel* QryItensFatura() const { return m_itens; }
    QStandardItemModel* QryPgtFatura() const { return m_pgts; }
    TModeloConsulta* QryItemVnd() const { return m_pecas; }

private:
    void statusClicado(QCheckBox* box);
    QList<QCheckBox*> status() const;
    void mostraProdutos();
    QStandardItemModel* m_fatura = nullptr;
    QStandardItemModel* m_itens = nullptr;
    QStandardItemModel* m_pgts = nullptr;
    TModeloConsulta* m_pecas = nullptr;
    int m_iCodFatura = -1;
};
