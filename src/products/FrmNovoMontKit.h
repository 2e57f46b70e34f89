#pragma once
// "MONTAGEM DE KIT": the kit builder. Page "GERAL": the kit (chosen by the picture, created in
// the kit register), its items found by "QTDE * CODIGO" in the product and service fields or
// picked in the finders, loose items, the items' quantities and prices typed in the list, the
// total, the observations and the application lines; page "APLICAÇÃO ESPECÍFICA": the kit's
// vehicle applications. What it does to the data is TMontKit's.
#include "products/MontKit.h"
#include "products/ProdutoEscolhido.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;

class TFrmNovoMontKit : public QDialog {
    Q_OBJECT
public:
    explicit TFrmNovoMontKit(TDMPrincipal& principal, QWidget* parent = nullptr);

    TMontKit Logica;
    QString sDescr;              // the loose-item dialog's description
    bool bPermiteInsert = false; // only while a loose item is inserted
    QString sQtdInseri;

    QTabWidget* PgMontKit = nullptr;
    // "GERAL"
    QToolButton* ImgSelKit = nullptr; // chooses the kit (TFrmSelKit)
    QLineEdit* DbEdtNomKit = nullptr; // "KIT:"
    QPushButton* BtnIncProdAvulso = nullptr; // "Incluir produto não cadastrado"
    QPushButton* BtnIncSvAvulso = nullptr;   // "Incluir serviço não cadastrado"
    QPushButton* BtnCriarKit = nullptr;      // "Criar &Kit"
    QPushButton* BtnExcluirKit = nullptr;    // "&Excluir Kit"
    QLineEdit* EdtTotal = nullptr;           // "Valor Total R$"
    QLineEdit* EdtPesqProd = nullptr;        // "Produto:"
    QLineEdit* EdtPesqSv = nullptr;          // "Serviço:"
    QTableWidget* DbGridItens = nullptr;     // "Itens do KIT"
    QMenu* PopItens = nullptr;
    QAction* ExcluiritemdoKIT1 = nullptr;    // "Excluir item do KIT"
    QPushButton* BtnSalvar = nullptr;        // "Salvar"
    QListWidget* LstAplicSimples = nullptr;  // "Aplicação simples"
    QPushButton* BtnAddAplicSimples = nullptr; // "+"
    QPlainTextEdit* DbMemoObs = nullptr;     // "Observações"
    QToolButton* btnVideoAula = nullptr;     // "Instruções"
    // "APLICAÇÃO ESPECÍFICA"
    QLineEdit* DbEdtNomKit2 = nullptr;
    QLineEdit* DbEdtObs2 = nullptr;
    QPushButton* BtnAdicionar = nullptr;     // "Adicionar"
    QPushButton* BtnRemoverSel = nullptr;    // "Remover Selecionada"
    QPushButton* BtnRemoverTodas = nullptr;  // "Remover Todas"
    QTableWidget* DbGridAplic = nullptr;

    // Columns of the item list.
    enum TColuna { colTipo, colQtd, colCodigo, colDescricao, colValUni, colTotal };

public slots:
    void ImgSelKitClick();
    void BtnCriarKitClick();
    void BtnExcluirKitClick();
    void BtnIncProdAvulsoClick();
    void BtnIncSvAvulsoClick();
    void EdtPesqProdReturn();
    void EdtPesqSvReturn();
    void ExcluiritemdoKIT1Click();
    void BtnSalvarClick();
    void BtnAddAplicSimplesClick();
    void BtnAdicionarClick();
    void BtnRemoverSelClick();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void abertura();
    void abreKit(int iCodKit);
    void mostraKit();
    void mostraItens();
    void mostraAplicacoes();
    void mostraTotal();
    void atualizaSalvar();
    void itemAlterado(QTableWidgetItem* item);
    bool entraPesquisa(QLineEdit* campo);
    void incluiAvulso(bool bServico);
    void incluiProdutos(const QList<TProdutoEscolhido>& escolhidos);
    int abre(const QString& classe, const QList<QPair<const char*, QVariant>>& propriedades = {});
    // The kit picker or the kit register: the kit it chose or saved last; nothing otherwise.
    std::optional<int> escolheKit(const QString& classe);
    bool tenta(const std::function<void()>& acao);

    TDMPrincipal& m_p;
    bool m_mostrando = false;
    bool m_mostrou = false;
    bool m_obsAlterada = false;
};
