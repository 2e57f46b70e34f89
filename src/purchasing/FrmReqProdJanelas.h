#pragma once
// The two dialogs beside the requisition window: "ADICIONAR ITEM NA REQUISIÇÃO" (further
// products of the same document into an open requisition) and "BAIXA DA REQUISIÇÃO DE PRODUTOS"
// (who withdrew the goods and how much of each, written off in one unit of work).
#include "purchasing/ReqProd.h"

#include <QDialog>
#include <QMap>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TDMPrincipal;

class TFrmAddItemReq : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodOs MEMBER iCodOs)
    Q_PROPERTY(int iCodvnd MEMBER iCodvnd)
    Q_PROPERTY(int iCodReq MEMBER iCodReq)
public:
    explicit TFrmAddItemReq(TDMPrincipal& principal, QWidget* pai = nullptr);
    int iCodOs = -1, iCodvnd = -1, iCodReq = 0;

    QLabel* LblNumero = nullptr;
    QTableWidget* GrdItens = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Adicionar itens selecionados"
    // Ticks the row of product iCodEst; false when it is not listed.
    bool Marca(int iCodEst, bool bMarcado = true);
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    ReqProd::TReqProd m_reqs;
    QList<ReqProd::TLinhaDoc> m_linhas;
    bool m_mostrada = false;
};

class TFrmBaixaReqProd : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodReq MEMBER iCodReq)
public:
    explicit TFrmBaixaReqProd(TDMPrincipal& principal, QWidget* pai = nullptr);
    int iCodReq = 0;

    QLabel *LblCodReq = nullptr, *LblData = nullptr, *LblNumero = nullptr, *LblNomUsr = nullptr, *LblModelo = nullptr,
           *LblPlaca = nullptr;
    QTableWidget* GrdItens = nullptr;
    QComboBox* CmbRetPor = nullptr; // "Retirada Por:", the active staff by nickname
    QPlainTextEdit* MemObs = nullptr;
    QPushButton* BtnBaixar = nullptr;
    void BtnBaixarClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void GrdItensChanged(int linha, int coluna);
    QMap<int, double> retiradas() const;
    TDMPrincipal& m_p;
    ReqProd::TReqProd m_reqs;
    QList<ReqProd::TItem> m_itens;
    bool m_mostrada = false;
    bool m_carregando = false;
    bool m_alterada = false;
    bool m_baixada = false;
};
