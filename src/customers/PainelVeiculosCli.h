#pragma once
// "VEÍCULOS DO CLIENTE": the panel of the customer register that lists the shown customer's
// vehicles and is the shortcut from the customer to work on one of them (new, change, delete or
// transfer a vehicle, a new service order or budget for it, the last order or budget, the
// vehicle's history). The register embeds it and tells it which customer it shows.
#include <QWidget>

#include <functional>

class QAction;
class QBoxLayout;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class TDMPrincipal;

class TPainelVeiculosCli : public QWidget {
    Q_OBJECT
public:
    explicit TPainelVeiculosCli(TDMPrincipal& principal, QWidget* pai = nullptr);

    // Shows that customer's vehicles (the panel hides itself for the counter customer 1; 0 or
    // less: no customer, an empty list).
    void MostraCliente(int iCodCli);
    int CodCliente() const { return m_iCodCli; }
    // The selected vehicle: its CM_COD_CTR (0 when the list is empty), model and plate.
    int CodCtrAtual() const;
    QString ModeloAtual() const;
    QString PlacaAtual() const;
    // Selects the first vehicle whose plate starts with the text (any case); false when none.
    bool PosicionaPlaca(const QString& inicio);
    // The register was opened with bCadFull: the order and budget items are enabled only then.
    void setCadFull(bool bCadFull);
    int Quantidade() const;
    // Reopens the list of the shown customer, keeping the selected vehicle when it is still there.
    void OrdenaVecs();
    // The vehicle grids' common look: whole rows, alternate colours, read only.
    static void PreparaGrade(QTableView* grade, class QAbstractItemModel* modelo);
    // The vehicle lists' filter boxes, added in a row to `destino`: EdtVeiculo (titled
    // sTituloVeiculo), EdtPlaca "Placa" and EdtFrota "Frota", typed in upper case, one applying at
    // a time. `mudou` runs on each typed change, `esvaziou` when entering a box emptied the others.
    struct TFiltros {
        QLineEdit* EdtVeiculo = nullptr;
        QLineEdit* EdtPlaca = nullptr;
        QLineEdit* EdtFrota = nullptr;
    };
    static TFiltros CriaFiltros(QWidget* janela, QBoxLayout* destino, const QString& sTituloVeiculo,
                                const std::function<void()>& mudou, const std::function<void()>& esvaziou);

    // What the register tells the panel about its own state. ClienteEmEdicao: the customer on
    // screen is new or changed and not saved; SalvaCliente: saves it (false when refused, its
    // notice shown). Unset, the customer counts as saved.
    std::function<bool()> ClienteEmEdicao;
    std::function<bool()> SalvaCliente;

    // ---- controls -----------------------------------------------------------------------
    QGroupBox* GrpVeiculos = nullptr;    // "VEÍCULOS DO CLIENTE"
    QTableView* DBGridVecCli = nullptr;
    QSqlQueryModel* QryCtrVec = nullptr;
    QPushButton* BtnCadVeiculos = nullptr; // "Cad. Veículos"
    QPushButton* BtnExcluirVec = nullptr;  // "Excluir"
    QPushButton* cxButton12 = nullptr;     // "Alterar"
    QPushButton* BtnNovoVec = nullptr;     // "Novo"
    QMenu* PopVeiculos = nullptr;
    QAction* BtnOsVec = nullptr;            // "Fazer uma Ordem de serviço"
    QAction* FazerumOramento1 = nullptr;    // "Fazer um Orçamento"
    QAction* AbrirltimaOS1 = nullptr;       // "Abrir última Ordem de Serviço do cliente"
    QAction* AbrirltimoOramento1 = nullptr; // "Abrir último Orçamento do cliente"
    QMenu* Histricodoveculo1 = nullptr;     // "Histórico do veículo"
    QAction* Comessecliente1 = nullptr;     // "Com esse cliente"
    QAction* NoSistemapelaplaca1 = nullptr; // "No Sistema (pela placa)"
    QAction* Apagarveculo1 = nullptr;       // "Excluir veículo"
    QAction* ransferirveculo1 = nullptr;    // "Transferir veículo"

    // the list's order (model when none is set)
    bool bOrdVec = false, bOrdFab = false, bPlaca = false;

public slots:
    void BtnNovoVecClick();
    void cxButton12Click();
    void Apagarveculo1Click();
    void ransferirveculo1Click();
    void BtnOsVecClick();
    void FazerumOramento1Click();
    void AbrirltimaOS1Click();
    void AbrirltimoOramento1Click();
    void Comessecliente1Click();
    void NoSistemapelaplaca1Click();
    void BtnCadVeiculosClick();
    void DBGridVecCliDblClick();
    void DBGridVecCliTitleClick(int coluna);

signals:
    void VeiculoAtualMudou(int iCodCtr);
    // The user chose to see the customer a vehicle went to; the register loads it. With nothing
    // connected the panel shows that customer's vehicles itself.
    void AbreCliente(int iCodCli);
    // A new order or budget was armed on the main window's timer: the register closes now. With
    // nothing connected the panel closes its own window.
    void FechaCadastro();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void abreVeiculo(int iCodCtr);
    void novoDocumento(bool bOS);
    void abreUltimo(bool bOS);
    int abreJanela(const QString& classe, const QList<QPair<const char*, QVariant>>& propriedades, bool bAvisa = true);
    class IJanelaPrincipal* principal() const;
    int linhaAtual() const;
    QVariant valorAtual(int coluna) const;
    void selecionaCodCtr(int iCodCtr);

    TDMPrincipal& m_p;
    int m_iCodCli = 0;
    bool m_bCadFull = true;
    int m_ultimoCodCtr = -1;
};
