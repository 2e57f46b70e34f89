#pragma once
// "CONTROLE DE PEDIDO DE PRODUTOS": the orders listed by CtrPedidos' filter, the selected order's
// items, and the actions on it: edit, delete, status, outputs (TSaidasPedido) and the purchase
// entry (EfetivaPedido); new orders for the stock or generated from a service order or a sale.
#include "purchasing/CtrPedidos.h"

#include <QDialog>
#include <QString>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;
class TDMPrincipal;
class TGrupoPeriodo;
class TSaidasPedido;

class TFrmCtrPedidos : public QDialog {
    Q_OBJECT
public:
    TFrmCtrPedidos(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCtrPedidos() override;

    int iCodFor = 0;
    TFiltroPedidos::TOrdem ordem = TFiltroPedidos::TOrdem::DataPed;
    bool bOrderDesc = false;
    int iColAnt = -1;

    TGrupoPeriodo* GrpPeriodo = nullptr;
    QRadioButton* RadPedido = nullptr;
    QRadioButton* RadPrevisao = nullptr;
    QLineEdit* EdtFornec = nullptr;
    QToolButton* Image2 = nullptr;
    QPushButton* cxButton1 = nullptr; // "Todos" (suppliers)
    QCheckBox* chkTodasSitu = nullptr;
    QCheckBox* chkCriados = nullptr;
    QCheckBox* chkEnviados = nullptr;
    QCheckBox* chkAguardando = nullptr;
    QCheckBox* chkCancelados = nullptr;
    QCheckBox* chkTodasOrigens = nullptr;
    QCheckBox* chkEstoque = nullptr;
    QCheckBox* chkServicos = nullptr;
    QCheckBox* chkVendas = nullptr;
    QLineEdit* EdtpesqNf = nullptr;
    QRadioButton* RadComeca = nullptr;
    QRadioButton* RadTem = nullptr;
    QTableWidget* wwDBGrid1 = nullptr;
    QTableWidget* GridItens = nullptr;
    QLineEdit* EdtTotal = nullptr;
    QPushButton* BtnCriar = nullptr;
    QPushButton* cxButton3 = nullptr; // "Editar"
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnEfetivar = nullptr;
    QPushButton* cxButton8 = nullptr; // "Apagar"
    QPushButton* BtnSituacao = nullptr;

    // Where the outputs save; the tests answer for the dialogs.
    TSaidasPedido& Saidas() { return *m_saidas; }

public slots:
    void Filtra();
    void AlteraSituacaoPedido(TStatusPedido situacao);
    void cxButton3Click();
    void cxButton8Click();
    void Doestoque1Click();
    void DeServio1Click();
    void DeVenda1Click();
    void Manualmente2Click();
    void ComXMLNFe1Click();
    void Image2Click();
    void cxButton1Click();
    void TituloClick(int coluna);

protected:
    void showEvent(QShowEvent* e) override;

private:
    int selecionado() const;
    void carregaItens();
    void caixaSituacao(QCheckBox* c);
    void caixaOrigem(QCheckBox* c);

    TDMPrincipal& m_p;
    std::unique_ptr<TSaidasPedido> m_saidas;
    bool m_mostrada = false;
    bool m_filtrando = false;
};
