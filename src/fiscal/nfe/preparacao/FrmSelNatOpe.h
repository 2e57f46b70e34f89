#pragma once
// "SELECIONAR NATUREZA DA OPERAÇÃO": the natures registered, searched as typed in "Pesquisar:",
// one handed back with "Utilizar" (a double click or Enter in the list) in
// TDMPrincipal::sNatOpeSel, the window then ending with OK. "Cadastro de Nat. Op." opens the
// register TFrmCadNatOp and lists again afterwards. Rules: TCadNatOpe.
#include "fiscal/nfe/preparacao/NaturezasNFe.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;
class TModeloCadastro;

class TFrmSelNatOpe : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelNatOpe(TDMPrincipal& principal, QWidget* parent = nullptr);

    TCadNatOpe Logica;
    QLineEdit* EdtPesquisa = nullptr;
    QTableView* GridNat = nullptr;
    TModeloCadastro* Modelo = nullptr;
    QPushButton *BtnUtilizar = nullptr, *BtnCadNatOp = nullptr;

public slots:
    void Pesquisa(const QString& sTexto);
    void BtnUtilizarClick();
    void BtnCadNatOpClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carrega();
    TDMPrincipal& m_p;
};
