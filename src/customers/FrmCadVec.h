#pragma once
// "CADASTRO DE VEÍCULOS": the older model list (TCadVec), edited in place in its grid, with its
// filters, deletion, bulk deletion, the online copies (TFrmAtuListaVec) and, in selection mode,
// the choice of a model: the window's choice (its CM_COD_VEC, an int; context/Escolha.h).
#include "customers/CadVec.h"

#include <QDialog>
#include <QVariant>

#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TDMPrincipal;

class TFrmCadVec : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bSelecionar MEMBER bSelecionar)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmCadVec(TDMPrincipal& principal, QWidget* pai = nullptr);

    bool bSelecionar = false; // selection mode: a double click chooses the model
    // The model chosen in selection mode; empty until then.
    QVariant Escolha() const;

    QComboBox* CmbMontadora = nullptr; // "Montadora": "Todas" and the makers, refilled when dropped
    QComboBox* CmbOrdem = nullptr;     // "Ordenar por": "Veículo" or "Montadora"
    QLineEdit* EdtPesquisa = nullptr;  // "Texto a ser pesquisado"
    QLabel* LblQtd = nullptr;          // "Qtd. de veículos selecionados:"
    QTableView* DBGrid1 = nullptr;
    QStandardItemModel* QryVeiculos = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnExcluir = nullptr;
    QPushButton* BtnApagarSelecionados = nullptr; // "Apagar veículos selecionados"
    QPushButton* BtnAtualizaCarro = nullptr;      // "Atualizar lista", one per kind
    QPushButton* BtnAtualizaMoto = nullptr;
    QPushButton* BtnAtualizaTruck = nullptr;
    QMenu* PopVeiculo = nullptr;
    QAction* Excluirveiculo1 = nullptr;
    QAction* Exibirprodutosrelacionados1 = nullptr;
    QToolButton* BtnAjuda = nullptr;

    TCadVec& CadVec() { return m_cad; }
    // Whether a row is being edited or inserted.
    bool Editando() const { return m_linhaEditada >= 0; }

    void Filtra();

public slots:
    void BtnNovoClick();
    bool BtnSalvarClick();
    void BtnCancelarClick();
    void BtnExcluirClick();
    void BtnApagarSelecionadosClick();
    void Exibirprodutosrelacionados1Click();
    void DBGrid1DblClick();
    void AtualizaLista(const QString& sTipo);
    // Esc and the close box: a row being edited is asked about first.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostra(const QList<TLinhaCadVec>& linhas, int iQtd);
    TLinhaCadVec linha(int r) const;
    void escreve(int r, const TLinhaCadVec& l);
    void itemMudou(int r);
    void linhaAtualMudou(int nova, int antiga);
    void ajustaBotoes();
    void recarregaMontadoras();
    bool podeFechar();

    TDMPrincipal& m_p;
    TCadVec m_cad;
    std::optional<int> m_escolha;
    int m_linhaEditada = -1;    // the row being edited or inserted, -1 for none
    bool m_inserindo = false;
    TLinhaCadVec m_original;    // the edited row as it was, for "Cancelar"
    bool m_escrevendo = false;  // the window itself is writing the model
};
