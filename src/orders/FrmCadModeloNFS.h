#pragma once
// "Cadastro de Modelo de NFS (matricial)", from the order's "Imprimir NFS (matricial)" menu
// ("Configurar impressão"): the paper invoice's one model and its fields. Line, column and width
// are edited in the grid; the other columns of a field through TFrmNovoCampoNFS. Every change is
// saved at once; closing saves the model's own boxes.
#include "orders/ModeloNFS.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TDMPrincipal;

class TFrmCadModeloNFS : public QDialog {
    Q_OBJECT
public:
    TFrmCadModeloNFS(TDMPrincipal& principal, QWidget* pai = nullptr);

    QLineEdit *EdtNomMod = nullptr, *EdtQtdLinSv = nullptr, *EdtNumNF = nullptr, *EdtAlqIss = nullptr;
    QTableView* GrdCampos = nullptr;
    QPushButton *BtnNovoCampo = nullptr, *BtnEditarCampo = nullptr, *BtnExcluirCampo = nullptr, *BtnSalvarModelo = nullptr;

    void BtnNovoCampoClick();
    void BtnEditarCampoClick();
    void BtnExcluirCampoClick();
    // False, with the reason told, when a box does not hold a number.
    bool BtnSalvarModeloClick();
    void Recarrega();
    int CampoSelecionado() const;

protected:
    void done(int r) override;

private:
    void abreCampo(int iCod);
    void celulaMudou(int iLinha);
    TDMPrincipal& m_p;
    TModeloNFS m_modelo;
    QStandardItemModel* m_grade = nullptr;
    bool m_bCarregando = false;
    bool m_bModeloAlterado = false;
    int m_iNumNFLido = -1; // the last number as shown when read or saved
};
