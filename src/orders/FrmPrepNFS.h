#pragma once
// "Impressao da NFS (matricial)", from the order's "Imprimir NFS (matricial)" menu ("Imprimir"):
// the manual values typed or filled ("Atualizar Dados da Impressão"), then the invoice printed on
// the printer path typed in "Impressora:" (remembered per window), or the 65 guide lines that
// help place the fields on the paper form.
#include "orders/ModeloNFS.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TDMPrincipal;

class TFrmPrepNFS : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodOs MEMBER iCodOs)
    Q_PROPERTY(int icodCli MEMBER icodCli)
public:
    TFrmPrepNFS(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodOs = -1;
    int icodCli = -1;

    QLineEdit* EdtImpressora = nullptr;
    QTableView* GrdDados = nullptr;
    QPushButton *BtnAtualizar = nullptr, *BtnImprimir = nullptr, *BtnLinhasGuia = nullptr;

    void BtnAtualizarClick();
    void BtnImprimirClick();
    void BtnLinhasGuiaClick();
    void Recarrega();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void gravaValores();
    TDMPrincipal& m_p;
    TModeloNFS m_modelo;
    QStandardItemModel* m_grade = nullptr;
    bool m_bMostrada = false;
};
