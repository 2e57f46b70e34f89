#pragma once
// Tab "UNIDADES" of the product register: the group "ENTRADA - FATORES DE CONVERSÃO" with the
// in-place grid of the product's purchase unit conversions (TConversoes) and its buttons.
#include <QWidget>

#include <functional>

class QGroupBox;
class QPushButton;
class TConversoes;
class TDMPrincipal;
class TGradeCadastro;
class TModeloListaProduto;

class TPainelConversoes : public QWidget {
    Q_OBJECT
public:
    TPainelConversoes(TDMPrincipal& principal, QWidget* parent = nullptr);

    void Carrega(int iCodEst);
    bool Pendente() const;
    // Asks "Deseja salvar as alterações no cadastro de conversões do produto?" while a row is
    // pending: Yes saves (false when it stays pending), No cancels.
    bool VerificaSalvar();
    TConversoes& Logica() { return *m_logica; }

    std::function<bool()> ProdutoEmInsercao;

    QGroupBox* GrpFatorConv = nullptr; // "ENTRADA - FATORES DE CONVERSÃO"
    TGradeCadastro* dbGridFatorConv = nullptr;
    TModeloListaProduto* QryFatorConv = nullptr;
    QPushButton* btnNovoConv = nullptr;    // "Novo"
    QPushButton* BtnSalvaConv = nullptr;   // "Salvar"
    QPushButton* btnCancelConv = nullptr;  // "Cancelar"
    QPushButton* BtnApagaConv = nullptr;   // "Apagar"

signals:
    void PedeFoco();

public slots:
    void btnNovoConvClick();
    void BtnSalvaConvClick();
    void btnCancelConvClick();
    void BtnApagaConvClick();

private:
    void ajustaBotoes();

    TDMPrincipal& m_p;
    TConversoes* m_logica = nullptr;
};
