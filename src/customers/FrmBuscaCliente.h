#pragma once
// "LOCALIZAR CLIENTES": the customer finder with filters of the customer register. Choosing a row
// closes with OK, the row's CM_COD_CLI (an int) the window's choice (context/Escolha.h); the
// register then shows it.
#include "customers/BuscaCliente.h"

#include <QDate>
#include <QDialog>
#include <QVariant>

#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTabWidget;
class QTableView;
class TDMPrincipal;

class TFrmBuscaCliente : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmBuscaCliente(TDMPrincipal& principal, QWidget* parent = nullptr);

    // The customer chosen; empty until a row is chosen.
    QVariant Escolha() const;

    QTabWidget* PgcBusca = nullptr;
    QWidget* TabCliente = nullptr;
    QWidget* TabUltimasOS = nullptr;
    // "CLIENTE"
    QLineEdit* EdtCod = nullptr;
    QLineEdit* EdtNome = nullptr;
    QLineEdit* EdtPlaca = nullptr;
    QLineEdit* EdtVec = nullptr;
    QRadioButton* RbComecaCom = nullptr;
    QRadioButton* RbTem = nullptr;
    QRadioButton* RbTerminaCom = nullptr;
    QComboBox* CmbGrupo = nullptr;
    // status, both tabs
    QRadioButton* RbAtivos = nullptr;
    QRadioButton* RbInativos = nullptr;
    QRadioButton* RbAtivosInativos = nullptr;
    // "ÚLTIMAS OSs"
    QComboBox* CmbMes = nullptr;
    QDateEdit* DtpDe = nullptr;
    QDateEdit* DtpAte = nullptr;
    QCheckBox* ChkSemPeriodo = nullptr;
    QLineEdit* edtFiltraVec = nullptr;
    // lists
    QTableView* DbGridCli = nullptr;
    QTableView* wwDBGrid1 = nullptr;
    QSqlQueryModel* QryCli = nullptr;
    QSqlQueryModel* QryVec = nullptr;
    // outputs
    QPushButton* BtnImprimir = nullptr; // "Imprimir / e-mail"
    QAction* ActImprimir = nullptr;
    QAction* ActSalvarPDF = nullptr;
    QAction* ActEnviarEmail = nullptr;
    QPushButton* BtnCSV = nullptr;
    QPushButton* BtnMalaDireta = nullptr;

    TBuscaCliente::TTipoBusca TipoAtual() const { return m_tipo; }
    int iOrdena = 0;

public slots:
    void Fazbusca();
    void EdtCodKeyPressEnter();
    void EdtNomeKeyPressEnter();
    void EdtPlacaKeyPressEnter();
    void EdtVecKeyPressEnter();
    void DbGridCliDblClick();
    void DbGridCliTitleClick(int coluna);
    void wwDBGrid1DblClick();
    void CmbMesChange();
    void DtpDeExit();
    void DtpAteExit();
    void ChkSemPeriodoClick();
    void ActImprimirExecute();
    void ActSalvarPDFExecute();
    void ActEnviarEmailExecute();
    void BtnCSVClick();
    void BtnMalaDiretaClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TBuscaCliente::TFiltro filtro() const;
    void buscaPorCampo(QLineEdit* campo, TBuscaCliente::TTipoBusca tipo);
    void ajustaColunas();
    void abreVeiculos();
    bool listaVazia();
    void conferePeriodo(QDateEdit* picker);

    TDMPrincipal& m_p;
    TBuscaCliente m_logica;
    std::optional<int> m_escolha;
    TBuscaCliente::TTipoBusca m_tipo = TBuscaCliente::TTipoBusca::Nome;
    QDate m_dataAoEntrar;
    bool m_criando = true;
};
