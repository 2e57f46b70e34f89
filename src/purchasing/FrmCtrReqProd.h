#pragma once
// "CONTROLE DE REQUISICÕES DE PRODUTOS": the requisitions of every document, filtered by status,
// period, number, order and people, with the items of the current one; the write-off and the
// reprint of a printed requisition.
#include "purchasing/CtrReqProd.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class TDMPrincipal;
class TGrupoPeriodo;

class TFrmCtrReqProd : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCtrReqProd(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmCtrReqProd() override;

    int iCodCtrImpMP = 0;
    QRadioButton *RadTodas = nullptr, *RadAberto = nullptr, *RadBaixadas = nullptr, *RadRequisitadas = nullptr;
    TGrupoPeriodo* GrpPeriodo = nullptr;
    QCheckBox *ChkDataBaixa = nullptr, *ChkIgnorar = nullptr;
    QLineEdit *EdtNumReq = nullptr, *EdtNumOs = nullptr;
    QComboBox *CmbRequerente = nullptr, *CmbRetPor = nullptr, *CmbBaixadaPor = nullptr;
    QTableView *GrdReq = nullptr, *GrdItens = nullptr;
    QStandardItemModel *ModReq = nullptr, *ModItens = nullptr;
    QPushButton *BtnBaixar = nullptr, *BtnCSV = nullptr;
    QRadioButton *RadTinta = nullptr, *RadBema = nullptr, *RadDaruma = nullptr;
    QComboBox* CmbConfigMp = nullptr;
    QPushButton *Button1 = nullptr, *btnimp = nullptr;

    void Filtra();
    // The key of the current row; 0 with none.
    int Atual() const;
    void BtnBaixarClick();
    void btnimpClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void mostraItens();
    CtrReqProd::TCtrReqProd m_ctr;
    TDMPrincipal& m_p;
    QList<QVariantMap> m_linhas;
    bool m_mostrada = false;
    bool m_filtrando = false;
};
