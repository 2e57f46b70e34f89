#pragma once
// Sub-tab "Equivalentes" of the group "CÓDIGOS" of the product register: the in-place grid of the
// product's equivalent codes (TEquivalentes) and its buttons.
#include <QWidget>

#include <functional>

class QPushButton;
class TDMPrincipal;
class TEquivalentes;
class TGradeCadastro;
class TModeloListaProduto;

class TPainelEquivalentes : public QWidget {
    Q_OBJECT
public:
    TPainelEquivalentes(TDMPrincipal& principal, QWidget* parent = nullptr);

    void Carrega(int iCodEst);
    bool Pendente() const;
    // Asks "Deseja salvar as alterações no cadastro de códigos equivalentes do produto?" while a
    // row is pending: Yes saves (false when it stays pending), No cancels.
    bool VerificaSalvar();
    TEquivalentes& Logica() { return *m_logica; }

    std::function<bool()> ProdutoEmInsercao;

    TGradeCadastro* dbGridCodEqv = nullptr;
    TModeloListaProduto* QryCodEqv = nullptr;
    QPushButton* btnNovoCodEqv = nullptr;     // "Novo"
    QPushButton* btnSalvaCodEqv = nullptr;    // "Salvar"
    QPushButton* btnCencelaCodEqv = nullptr;  // "Cancelar"
    QPushButton* btnExcluiCodEqv = nullptr;   // "Excluir"

signals:
    void PedeFoco();

public slots:
    void btnNovoCodEqvClick();
    void btnSalvaCodEqvClick();
    void btnCencelaCodEqvClick();
    void btnExcluiCodEqvClick();

private:
    void ajustaBotoes();

    TDMPrincipal& m_p;
    TEquivalentes* m_logica = nullptr;
};
