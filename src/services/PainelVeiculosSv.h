#pragma once
// The group "Aplicação 2" of the services register: the vehicle models of the service shown
// (TVeiculosSv), typed in a grid through a drop-down of models or picked in the models register.
// The register embeds it, tells it which service it shows and asks it before leaving.
#include <QWidget>

#include <functional>

class QAction;
class QGroupBox;
class QMenu;
class QPushButton;
class TDMPrincipal;
class TGradeCadastro;
class TModeloListaProduto;
class TVeiculosSv;

class TPainelVeiculosSv : public QWidget {
    Q_OBJECT
public:
    TPainelVeiculosSv(TDMPrincipal& principal, QWidget* parent = nullptr);

    // The service shown (0: none; the list is empty and takes no rows).
    void Carrega(int iCodSv, const QString& sNomeSv);
    bool Pendente() const;
    // Saves a pending row; false while it stays pending (the register must not move or close).
    bool VerificaSalvar();
    TVeiculosSv& Logica() { return *m_logica; }

    // Hooks the register sets.
    std::function<bool()> PedeSalvar;      // "save or cancel first?": true when nothing stays pending
    std::function<bool()> ServicoPendente; // the service has unsaved changes
    std::function<void()> FocaNome;        // the focus to the service name
    std::function<bool()> SalvaServico;    // saves the service by the register's rules

    QGroupBox* GrpVecs = nullptr; // "Aplicação 2"
    TGradeCadastro* DbGridVecs = nullptr;
    TModeloListaProduto* QryVecSv = nullptr;
    QPushButton* BitBtn3 = nullptr; // "Cad. Veículos"
    QMenu* PopVecs = nullptr;
    QAction* Excluirveculodarelao1 = nullptr; // "Excluir veículo da relação"

public slots:
    void BitBtn3Click();
    void Excluirveculodarelao1Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TDMPrincipal& m_p;
    TVeiculosSv* m_logica = nullptr;
    bool m_entrando = false;
};
