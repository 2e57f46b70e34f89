#pragma once
// "INCLUIR PRODUTOS NO PEDIDO": products found by the stock filters and the search, marked and
// added to the order iCodPedido (PedidoProd::IncluirNoPedido); a double click asks a quantity.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;
class TDMPrincipal;

class TFrmIncluiProdPedido : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodPedido MEMBER iCodPedido)
public:
    TFrmIncluiProdPedido(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodPedido = -1;
    int iCodFor = 0;

    QRadioButton* RadTodos = nullptr;
    QRadioButton* RadDisponivel = nullptr;
    QRadioButton* RadAcabando = nullptr;
    QRadioButton* RadEmFalta = nullptr;
    QCheckBox* ChkUsaDisp = nullptr;
    QLineEdit* EdtPesquisa = nullptr;
    QCheckBox* ChkSemEnter = nullptr;
    QComboBox* CmbFabricante = nullptr;
    QComboBox* CmbOrdem = nullptr;
    QComboBox* CmbTipoFiltro = nullptr;
    QCheckBox* ChkInativos = nullptr;
    QCheckBox* ChkMinimo = nullptr;
    QLineEdit* EdtAplicacao = nullptr;
    QLineEdit* EdtFornec = nullptr;
    QToolButton* Image2 = nullptr;
    QPushButton* cxButton1 = nullptr; // "Todos" (suppliers)
    QComboBox* CmbGrupo = nullptr;
    QComboBox* CmbSubGrupo = nullptr;
    QPushButton* btnCadProd = nullptr;
    QPushButton* BtnMarcaDesmarca = nullptr;
    QPushButton* cxButton2 = nullptr; // "Incluir marcados e Fechar"
    QPushButton* cxButton3 = nullptr; // "Incluir marcados"
    QTableWidget* DbgridProd = nullptr;

public slots:
    void Filtra();
    void cxButton3Click();
    void cxButton2Click();
    void DbgridProdDblClick(int linha);
    void Image2Click();
    void cxButton1Click();
    void BtnMarcaDesmarcaClick();
    void btnCadProdClick();

private:
    // The marked products as "-1;key;key;", empty when none is marked.
    QString marcados() const;
    bool incluiMarcados();

    TDMPrincipal& m_p;
    bool m_filtrando = false;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
