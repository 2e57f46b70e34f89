#pragma once
// "ENTRADA DE PRODUTOS": a purchase document typed in by hand, its header of TAB_CAD_NF and its
// lines of TAB_ITE_NF. Each action of the user (a line added, changed or deleted, an amount
// spread, a recalculation, the closing) is one save of TEntradaCompra, so stock moves by the
// lines' triggers as it is committed. The products' prices follow each new unit cost afterwards,
// each product in a transaction of its own (TPrecosEntrada).
#include "products/ProdutoEscolhido.h"
#include "stock/EntradaCompra.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class TDMPrincipal;
class TEditData;
class TEditValor;

class TFrmNovaEntradaProd : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodEntrada MEMBER iCodEntrada)
public:
    explicit TFrmNovaEntradaProd(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodEntrada = -1;  // the entry; ≤ 0 on opening makes a new one, whose key then goes here
    bool bCancela = false; // "Cancelar Entrada": the closing deletes the entry
    double dValorCmp = 0;  // unit purchase value from the prompt or the picked-products list
    std::optional<TCentavos> dValorAnt; // the line's unit cost before its change, none for a line never saved
    QString sQtdInseri;    // quantity typed in the quantity prompt

    // The entry as the window holds it.
    const TEntradaCompra& Entrada() const { return m_e; }

    // "DADOS DA ENTRADA"
    QLineEdit* EdtFornecedor = nullptr; // "Fornecedor", read only
    QPushButton* BtnSelecionar = nullptr;
    QLineEdit* EdtNumero = nullptr;     // "Número"
    TEditData* EdtData = nullptr;       // "Data"
    // "VALORES"
    TEditValor* EdtProdutos = nullptr;
    TEditValor* EdtSubTrib = nullptr;
    QCheckBox* ChkCalcAuto = nullptr;   // "Recalcular automaticamente"
    TEditValor* EdtFrete = nullptr;
    TEditValor* EdtSeguro = nullptr;
    TEditValor* EdtDescontos = nullptr;
    TEditValor* EdtOutros = nullptr;
    QPushButton* BtnDistFrete = nullptr; // the "+" buttons
    QPushButton* BtnDistSeguro = nullptr;
    QPushButton* BtnDistDescontos = nullptr;
    QPushButton* BtnDistOutros = nullptr;
    QPushButton* BtnDistSubTrib = nullptr;
    QLineEdit* EdtTotal = nullptr;       // "TOTAL DA ENTRADA", read only
    QPushButton* BtnRecalcular = nullptr;
    QLabel* LblNota = nullptr;
    QPushButton* BtnCancelarEntrada = nullptr;
    QPushButton* BtnConcluir = nullptr;
    QPushButton* BtnInstrucoes = nullptr;
    QTabWidget* PgcEntrada = nullptr;    // "PRODUTOS", "OBSERVAÇÕES"
    QLineEdit* EdtPesquisa = nullptr;    // "Pesquisar:"
    QPushButton* BtnCadProd = nullptr;   // "Cadastro de Produtos"
    QPushButton* BtnExcluirProd = nullptr; // "Excluir Produto selecionado"
    QTableWidget* DBGridItens = nullptr; // the lines
    QTableWidget* DBGridConv = nullptr;  // "Fator" and "Por" of the current line
    QTextEdit* MemObs = nullptr;
    // The options of the price update, set by the purchase-value prompt or the picked list.
    QCheckBox* ChkAuto = nullptr;        // "Atualizar valores de compra automaticamente."
    QCheckBox* ChkMantemVenda = nullptr; // "Mantem valor de venda"

    // Columns of the lines grid.
    enum Coluna {
        ColQtdEntr, ColUniEntr, ColConv, ColQtdPec, ColUniDad, ColCodPec, ColDescricao, ColSubTrib, ColFrete,
        ColSeguro, ColOutros, ColDesconto, ColUnitario, ColTotal, ColCustoUni, ColNcm, ColCfop, ColunasItens
    };

public slots:
    void Pesquisa();
    // The finder's picks, each with the purchase value and the two options answered for it.
    void AddItemLista(const QList<TProdutoEscolhido>& escolhidos);
    void IncluiItem(const QString& sQtd, int iCodEst);
    void BtnSelecionarClick();
    void BtnCadProdClick();
    void BtnExcluirProdClick();
    void BtnRecalcularClick();
    void BtnCancelarEntradaClick();
    void BtnConcluirClick();
    void DistribuiValor(TEntradaCompra::TParcela parcela);
    void RecalcEntrada();

public:
    // The quantity prompt: its text in sQtdInseri, "0" when cancelled.
    QString PedeQtd();
    // The purchase-value prompt over the product's purchase price: dValorCmp and the two options,
    // −1 when cancelled.
    double PedeValorCmp(int iCodEst);
    // The product's prices after the line's new unit cost, by the two options; ChkAuto is off
    // afterwards.
    void VerificaValor(int iCodEst, TCentavos dCusto);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void abre();
    void preenche();
    void preencheConversao();
    void leCabecalho();
    // The entry saved as it stands; false after the refusal was told, the window then showing
    // what the database holds.
    bool salva(QList<qsizetype>* custosNovos = nullptr, bool bConclui = false);
    void recarrega();
    void gravaLinha(int iLinha);
    // After a line save: the prompt (options only) and the price update for each new unit cost.
    void precosDasLinhas(const QList<qsizetype>& custosNovos);
    void perguntaNcm(const TLinhaEntrada& linha);
    bool sairPorBotao();

    TDMPrincipal& m_p;
    TEntradaCompra m_e;
    bool m_aberta = false;
    bool m_preenchendo = false;
    bool m_podeFechar = false;
};
