#pragma once
// "SELECIONAR NATUREZA DA OPERAÇÃO": the natures registered, searched as typed in "Pesquisar:",
// one chosen with "Utilizar" (a double click or Enter in the list) as the window's choice
// (property escolha), the window then ending with OK. "Cadastro de Nat. Op." opens the
// register TFrmCadNatOp and lists again afterwards. Rules: TCadNatOpe.
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "fiscal/nfe/preparacao/NaturezasNFe.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;
class TModeloCadastro;

class TFrmSelNatOpe : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmSelNatOpe(TDMPrincipal& principal, QWidget* parent = nullptr);

    TCadNatOpe Logica;
    QLineEdit* EdtPesquisa = nullptr;
    QTableView* GridNat = nullptr;
    TModeloCadastro* Modelo = nullptr;
    QPushButton *BtnUtilizar = nullptr, *BtnCadNatOp = nullptr;
    // The nature chosen; empty until one is.
    std::optional<QString> Natureza() const { return m_natureza; }
    QVariant Escolha() const { return Janelas::Variante(m_natureza); }

public slots:
    void Pesquisa(const QString& sTexto);
    void BtnUtilizarClick();
    void BtnCadNatOpClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carrega();
    TDMPrincipal& m_p;
    std::optional<QString> m_natureza;
};
