#pragma once
// The group "  FORNECEDORES QUE PRESTAM ESSE SERVIÇO (SV. DE TERCEIROS)" of the services
// register: the suppliers' prices of the service shown (TFornecSv). Only "Valor" is typed; Enter
// or leaving the grid saves it. The register embeds it and asks it before leaving.
#include <QWidget>

#include <functional>

class QGroupBox;
class QPushButton;
class TDMPrincipal;
class TFornecSv;
class TGradeCadastro;
class TModeloListaProduto;

class TPainelFornecSv : public QWidget {
    Q_OBJECT
public:
    TPainelFornecSv(TDMPrincipal& principal, QWidget* parent = nullptr);

    // The service shown (0: none; the list is empty and takes no rows).
    void Carrega(int iCodSv, const QString& sNomeSv);
    bool Pendente() const;
    // Saves a pending row; false while it stays pending (the register must stay open).
    bool VerificaSalvar();
    TFornecSv& Logica() { return *m_logica; }

    // Hooks the register sets.
    std::function<bool()> PedeSalvar;
    std::function<bool()> ServicoPendente;
    std::function<void()> FocaNome;
    std::function<bool()> SalvaServico;

    QGroupBox* GrpTerceiros = nullptr; // "  FORNECEDORES QUE PRESTAM ESSE SERVIÇO (SV. DE TERCEIROS)"
    TGradeCadastro* dbGridTerceiros = nullptr;
    TModeloListaProduto* QryValSvFor = nullptr;
    QPushButton* cxButton1 = nullptr; // "Adicionar"
    QPushButton* cxButton2 = nullptr; // "Remover"

public slots:
    void cxButton1Click();
    void cxButton2Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TDMPrincipal& m_p;
    TFornecSv* m_logica = nullptr;
};
