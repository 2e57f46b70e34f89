#pragma once
// The vehicle models a service applies to (TAB_VEC_SV), which the service finder filters by. The
// services register keeps the list of the service it shows; the rows are saved one at a time,
// each model at most once per service.
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TCadastro;
class TDMPrincipal;

class TVeiculosSv : public QObject {
    Q_OBJECT
public:
    explicit TVeiculosSv(TDMPrincipal& principal, QObject* parent = nullptr);
    ~TVeiculosSv() override;

    // The list of that service; 0 or less: no service, an empty list that takes no rows.
    void Carrega(int iCodSv);
    int CodSv() const { return m_iCodSv; }
    TCadastro& Cadastro() { return *m_cad; }

    // What the register tells the list (unset: the service counts as saved).
    std::function<bool()> ServicoPendente; // the service on screen has unsaved changes
    std::function<bool()> SalvaServico;    // saves it by the register's rules; false when refused
    std::function<void()> FocaNome;        // puts the focus on the service name
    // Opens the vehicle models register in selection mode: the model chosen, nothing when it was
    // closed without one. The panel sets it to TFrmCadVec.
    std::function<std::optional<int>()> SelecionaVeiculo;

    // Entering the grid: false (with the notice or the question answered No) when no row may be
    // typed; an empty list starts a new row.
    bool EntraGrade();
    // A new row at the end, after the service checks; false when refused.
    bool Novo();
    // The chosen model of the current row (typed through the drop-down), not yet saved.
    bool DefineVeiculo(int iCodVec);
    // Saves the pending row: the checks, the key, the commit; false when refused (row kept).
    bool Salva();
    void Cancela();
    // "Excluir veículo da relação": asked, then the current row deleted.
    bool Exclui();
    // "Cad. Veículos": the model picked in the models register is added as a new saved row.
    bool CadVeiculos();

    bool Pendente() const;
    // A pending row is saved (leaving the grid, another service, closing); false while refused.
    bool VerificaSalvar();

    // "Veículo" of a row: the model's name in TAB_CAD_VEC (empty when none is chosen).
    QString NomeVeiculo(int linha) const;
    // The drop-down's rows, in model-name order: key, "Veículo" and "Montadora".
    struct TModelo {
        int iCodVec = 0;
        QString sVec;
        QString sMontadora;
    };
    QList<TModelo> ListaModelos() const;
    // Whether the service lists that model on another row than sem (a key, -1 for none).
    bool JaListado(int iCodVec, int iChaveSem = -1) const;

private:
    bool confirmaServico();
    QString antesDeSalvar();

    TDMPrincipal& m_p;
    std::unique_ptr<TCadastro> m_cad;
    int m_iCodSv = 0;
};
