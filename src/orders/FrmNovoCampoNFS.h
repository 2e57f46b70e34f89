#pragma once
// "Campo da NFS (Matricial)": one field of the paper invoice's model, opened by the model
// register with iCodModelo 1 and iCodCampo (-1 for a new field). "Salvar" saves and closes with
// OK; a field without its source column, a line, column or width out of range is told and stays.
#include "orders/ModeloNFS.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDMPrincipal;

class TFrmNovoCampoNFS : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodModelo MEMBER iCodModelo)
    Q_PROPERTY(int iCodCampo MEMBER iCodCampo)
public:
    TFrmNovoCampoNFS(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodModelo = TModeloNFS::kModelo;
    int iCodCampo = -1;

    QComboBox *CmbTabela = nullptr, *CmbCampo = nullptr, *CmbPreenchimento = nullptr;
    QLineEdit* EdtDescricao = nullptr;
    QCheckBox* ChkManual = nullptr;
    QSpinBox *EdtLinha = nullptr, *EdtColuna = nullptr, *EdtMaxCol = nullptr;
    QPushButton* BtnSalvar = nullptr;

    void BtnSalvarClick();
    // The chosen source's columns, by their catalogue description.
    void CarregaCampos();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    TModeloNFS m_modelo;
    TModeloNFS::TCampo m_campo;
    bool m_bMostrada = false;
};
