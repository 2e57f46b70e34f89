#pragma once
// "ENTRADA DE PRODUTOS POR NF, PEDIDO, CUPOM ETC.": the hub of purchase entries. It lists the
// entries by period, supplier and number, with the current entry's lines, payments and
// observations below, and opens the windows that create, change and pay them. The opener sets
// iCodAbre (the entry to select, ≤ 0 none) before showing it.
#include <QDate>
#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class TDMPrincipal;
class TEditData;
class TModeloConsulta;
class TNovoEntradaProd;

class TFrmNovoEntradaProd : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodAbre MEMBER iCodAbre)
public:
    explicit TFrmNovoEntradaProd(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmNovoEntradaProd() override;

    int iCodAbre = -1;

    // "PESQUISAR"
    QLineEdit* EdtNum = nullptr;        // "Nº"
    QRadioButton* RdbTem = nullptr;     // "Tem"
    QRadioButton* RdbComeca = nullptr;  // "Começa com"
    // "PERÍODO"
    QComboBox* CmbMes = nullptr;        // "Mês"
    TEditData* EdtDe = nullptr;         // "De"
    TEditData* EdtAte = nullptr;        // "Até"
    QCheckBox* ChkSemFiltro = nullptr;  // "Sem filtro"
    // "FORNECEDOR"
    QLineEdit* EdtFornecedor = nullptr;
    QPushButton* BtnSelecionar = nullptr; // "Selecionar"
    QPushButton* BtnTodos = nullptr;      // "Todos"
    // "TOTAIS"
    QLineEdit* EdtQtdEntradas = nullptr;  // "Qtde. de Entradas"
    QLineEdit* EdtValor = nullptr;        // "Valor R$"
    // "ENTRADAS"
    QTableView* DbGridEntradas = nullptr;
    TModeloConsulta* QryEntradas = nullptr;
    QPushButton* BtnAlterar = nullptr;
    QPushButton* BtnExcluir = nullptr;
    QPushButton* BtnNovaEntrada = nullptr;
    QPushButton* BtnImportarXML = nullptr;  // "Importar XML (NF-e)"
    QPushButton* BtnImprimir = nullptr;     // "Imprimir seleção"
    QPushButton* BtnGerarLote = nullptr;    // "Gerar Lote de Etiquetas"
    QPushButton* BtnPagamento = nullptr;    // "Pagamento"
    QRadioButton* RdbRazao = nullptr;       // "Fornecedor na grade": "Razão Social"
    QRadioButton* RdbFantasia = nullptr;    // "Fantasia"
    // pages
    QTabWidget* PageControl = nullptr;
    QTableView* DbGridItens = nullptr;      // "PRODUTOS"
    TModeloConsulta* QryItens = nullptr;
    QTableView* DbGridPgtNf = nullptr;      // "PAGAMENTOS": finance rows
    TModeloConsulta* QryPgtNf = nullptr;
    QTableView* DbGridPgtFornec = nullptr;  // "PAGAMENTOS": supplier-payment parts
    TModeloConsulta* QryPgtFornec = nullptr;
    QPushButton* BtnAlterarPagamentos = nullptr;
    QPlainTextEdit* MemoObs = nullptr;      // "OBSERVAÇÕES"
    QPushButton* BtnSalvarObs = nullptr;    // "Salvar"
    QPushButton* BtnPrepararNFe = nullptr;  // "Preparar Doc. NF-e (Entrada)"
    QPushButton* BtnInstrucoes = nullptr;
    // the pop-up menu of the entries grid and of the supplier-payment grid
    QMenu* PopupMenu1 = nullptr;
    QAction* AlterarFinanceiro1 = nullptr;  // "Alterar pagamento para" → "Financeiro - Saída"
    QAction* AlterarEmAberto1 = nullptr;    // "Alterar pagamento para" → "Em Aberto"
    QAction* PagarDetalhado1 = nullptr;     // "Pagar essa entrada" → "Detalhado"
    QAction* PagarFinanceiro1 = nullptr;    // "Pagar essa entrada" → "Financeiro - Saída"
    QAction* MostrarChave1 = nullptr;       // "Mostrar Chave"
    QAction* DefinirXML1 = nullptr;         // "Definir/Alterar XML"
    // The supplier's XML file asked by "Definir/Alterar XML" (empty: none); tests answer it.
    std::function<QString()> EscolheArquivoXML;
    QMenu* PopupPagamento = nullptr;        // "Pagamento": "Detalhado", "Financeiro - Saída"

    TNovoEntradaProd& Logica() { return *m_logica; }
    // The current entry's code and status (-1 and empty with none).
    int CodAtual() const;
    QString StatusAtual() const;

public slots:
    void Filtra();
    void BtnAlterarClick();
    void BtnExcluirClick();
    void BtnNovaEntradaClick();
    void BtnImportarXMLClick();
    void BtnImprimirClick();
    void BtnGerarLoteClick();
    void DetalhadoClick();
    void FinanceiroSaidaClick();
    void AlterarFinanceiroClick();
    void AlterarEmAbertoClick();
    void BtnAlterarPagamentosClick();
    void MostrarChaveClick();
    void DefinirXMLClick();
    void BtnPrepararNFeClick();
    void BtnSalvarObsClick();
    void BtnSelecionarClick();
    void BtnTodosClick();
    void DbGridItensClick();
    void DbGridPgtNfClick();
    void DbGridPgtFornecDblClick();
    void DbGridEntradasTitleClick(int iColuna);
    void CmbMesChange(int iIndice);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostraAtual();          // lines, payments and observations of the current entry
    void posiciona(int iCodNF);  // makes that entry current when listed
    void mudaDe();
    void mudaAte();
    bool salvaObsPendente();
    int abreJanela(const QString& sClasse, const QList<QPair<const char*, QVariant>>& propriedades);
    bool tenta(const std::function<void()>& acao);

    TDMPrincipal& m_p;
    std::unique_ptr<TNovoEntradaProd> m_logica;
    int iCodFornec = -1;       // the chosen supplier, -1 "TODOS"
    QDate m_datAnt;            // "De" as it was when a date box got the focus
    QDate m_deFiltrado, m_ateFiltrado; // the period last listed
    bool m_aberta = false;
    bool m_obsEditada = false;
};
