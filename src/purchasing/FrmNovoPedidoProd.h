#pragma once
// "PEDIDO DE PRODUTOS": one purchase order's supplier, number, dates, status, vehicle data and
// products. iCodPedido -1 makes a new stock order first, which "Cancelar Pedido" deletes; an
// existing order saves each change as it is posted and has no cancel. It leaves only by its own
// buttons. The rules are PedidoProd's.
#include "ui/DialogoTrancado.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TDMPrincipal;

class TFrmNovoPedidoProd : public TDialogoTrancado {
    Q_OBJECT
    Q_PROPERTY(int iCodPedido MEMBER iCodPedido)
public:
    TFrmNovoPedidoProd(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodPedido = -1;
    QString sSituAntes;

    QGroupBox* GrpPedido = nullptr;
    QLineEdit* EdtFornec = nullptr;
    QToolButton* ImgSelFornec = nullptr;
    QLineEdit* EdtNumero = nullptr;
    QDateEdit* DtpData = nullptr;
    QCheckBox* ChkPrevisao = nullptr;
    QDateEdit* DtpPrevisao = nullptr;
    QComboBox* CmbSituacao = nullptr;
    QLineEdit* EdtDataSitu = nullptr;
    QLineEdit* EdtOrigem = nullptr;
    QLineEdit* EdtTotal = nullptr;
    QGroupBox* GrpVeiculo = nullptr;
    QCheckBox* chkDadosVec = nullptr;
    QLineEdit* EdtVec = nullptr;
    QLineEdit* EdtFabVec = nullptr;
    QLineEdit* EdtAnoMod = nullptr;
    QLineEdit* EdtMtrVec = nullptr;
    QLineEdit* EdtCmb = nullptr;
    QLineEdit* EdtCamBio = nullptr;
    QLineEdit* EdtCorVec = nullptr;
    QPushButton* cxButton1 = nullptr; // "Adicionar Produtos"
    QPushButton* cxButton2 = nullptr; // "Remover Produto"
    QTableWidget* GridItens = nullptr;
    QPushButton* cxButton8 = nullptr; // "Concluir"
    QPushButton* BtnCancel = nullptr; // "Cancelar Pedido"

public slots:
    void cxButton8Click();
    void BtnCancelClick();
    void cxButton1Click();
    void cxButton2Click();
    void ImgSelFornecClick();
    void chkDadosVecMouseUp();
    // Posts the header as shown (an existing order saves each change).
    bool GravaCabecalho();
    // Posts one grid row; false when the check refused it (the row stays as typed).
    bool GravaLinha(int linha);

protected:
    void showEvent(QShowEvent* e) override;
    void AvisaSaida() override;

private:
    void abre();
    void carregaItens();
    void CamposVec(bool bLiga);

    TDMPrincipal& m_p;
    bool m_mostrada = false;
    bool m_carregando = false;
    int m_iCodFor = -1;
};
