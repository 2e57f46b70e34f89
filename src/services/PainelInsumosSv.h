#pragma once
// The "INSUMOS" tab of the services register: the supplies of the service shown (TInsumosSv),
// added from the catalogue or loose, their quantities, and the total of their values. Includes
// the group "SERVIÇO" with the service's name.
#include <QWidget>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TDMPrincipal;
class TInsumosSv;

class TPainelInsumosSv : public QWidget {
    Q_OBJECT
public:
    TPainelInsumosSv(TDMPrincipal& principal, QWidget* parent = nullptr);

    // The service shown (0: none; the list is empty and the buttons refuse).
    void Carrega(int iCodSv, const QString& sNomeSv);
    // The rows are saved as they are made: nothing is ever pending here.
    bool Pendente() const { return false; }
    bool VerificaSalvar() { return true; }
    TInsumosSv& Logica() { return *m_logica; }

    // Hooks the register sets.
    std::function<bool()> PedeSalvar;
    std::function<bool()> ServicoPendente;
    std::function<void()> FocaNome;
    std::function<bool()> SalvaServico;

    QLabel* LblInfo = nullptr; // "Os insumos adicionados nessa grade serão adicionados ..."
    QGroupBox* GrpServico = nullptr; // "SERVIÇO"
    QLineEdit* EdtNomeSv = nullptr;  // "Descrição do Serviço", read-only
    QTableView* DbGridInsumos = nullptr;
    QStandardItemModel* QryInsumos = nullptr;
    QPushButton* btnAdicionaInsumo = nullptr;     // "Adicionar do cadastro"
    QPushButton* btnAddInsumoAvulso = nullptr;    // "Adicionar avulso"
    QPushButton* btnAlteraQtd = nullptr;          // "Alterar Quantidade"
    QPushButton* BtnApagarInsumo = nullptr;       // "Apagar"
    QPushButton* btnMostraTotalInsumos = nullptr; // "Mostrar total em insumos"
    QLineEdit* EdtTotInsumos = nullptr;
    QLabel* lblInfoTotal = nullptr; // "Os insumos avulsos não são somados ao total."

public slots:
    void btnAdicionaInsumoClick();
    void btnAddInsumoAvulsoClick();
    void btnAlteraQtdClick();
    void BtnApagarInsumoClick();
    void btnMostraTotalInsumosClick();

private:
    void mostraLinhas();
    void escondeTotal();
    int linhaAtual() const;

    TDMPrincipal& m_p;
    TInsumosSv* m_logica = nullptr;
};
