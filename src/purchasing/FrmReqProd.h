#pragma once
// "REQUISIÇÃO DE PRODUTOS": the requisition of one service order, budget or sale, opened by the
// document's output options with the document's keys. It shows the document's last requisition
// (or offers to create the first), edits its notes and requested quantities while it is open,
// adds and removes items, writes it off, marks it as requisitioned and prints it. The rules are
// ReqProd::TReqProd's; the window only shows and calls them.
#include "purchasing/ReqProd.h"

#include <QDialog>
#include <QString>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;
class TDMPrincipal;

class TFrmReqProd : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodOS MEMBER iCodOS)
    Q_PROPERTY(int iNumOS MEMBER iNumOS)
    Q_PROPERTY(int iCodVnd MEMBER iCodVnd)
    Q_PROPERTY(int iNumVnd MEMBER iNumVnd)
    Q_PROPERTY(int iCodCtrVec MEMBER iCodCtrVec)
    Q_PROPERTY(QString sVec MEMBER sVec)
    Q_PROPERTY(QString sPlaca MEMBER sPlaca)
public:
    explicit TFrmReqProd(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmReqProd() override;

    int iCodOS = -1, iNumOS = -1, iCodVnd = -1, iNumVnd = -1, iCodCtrVec = -1;
    QString sVec, sPlaca;
    int iCodCtrImpMP = 0;

    QLabel *LblCodReq = nullptr, *LblData = nullptr, *LblNumero = nullptr, *LblSituacao = nullptr, *LblCodUsr = nullptr,
           *LblNomUsr = nullptr, *LblModelo = nullptr, *LblPlaca = nullptr;
    QPlainTextEdit* MemObs = nullptr;
    QTableWidget* GrdItens = nullptr;
    QPushButton *BitBtn1 = nullptr /* "Remover Item" */, *BitBtn2 = nullptr /* "Adicionar Item" */, *BtnNova = nullptr,
                *BtnBaixa = nullptr, *cxButton1 = nullptr /* "Marcar como Requisitada" */;
    QToolButton* ImgHelp = nullptr;
    QRadioButton *RadTinta = nullptr, *RadBema = nullptr, *RadDaruma = nullptr;
    QComboBox* CmbConfigMp = nullptr;
    QPushButton *Button1 = nullptr, *BtnImp = nullptr;

    // The requisition shown; 0 for none.
    int Atual() const { return m_req ? m_req->iCodReq : 0; }

    void BtnNovaClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void BtnBaixaClick();
    void cxButton1Click();
    void BtnImpClick();
    void ImgHelpMouseUp();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void leRequisicoes();
    void mostra(int iCodReq);
    void mostraItens();
    void GrdItensChanged(int linha, int coluna);
    bool postaObs();
    bool congelada();
    void carregaConfigMP();
    void gravaEscolhas();
    ReqProd::TDocumento documento() const;

    TDMPrincipal& m_p;
    ReqProd::TReqProd m_reqs;
    std::optional<ReqProd::TRequisicao> m_req;
    QList<ReqProd::TItem> m_itens;
    bool m_mostrada = false;
    bool m_carregando = false;
    bool m_obsAlterada = false;
};
