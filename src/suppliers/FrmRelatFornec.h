#pragma once
// "RELATÓRIO DE FORNECEDORES": the suppliers, all or those of one line of business, by name, with
// the line of business of each ("Ramo"); printed, saved as CSV, or their e-mail addresses passed
// to the supplier mailing.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class TDMPrincipal;

class TFrmRelatFornec : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelatFornec(TDMPrincipal& principal, QWidget* parent = nullptr);

    QCheckBox* ChkSemFiltro = nullptr; // "Sem filtro"
    QComboBox* CmbRamo = nullptr;      // "Ramo de atividade"
    QLabel* LblQtd = nullptr;          // "Fornecedores selecionados:"
    QTableView* DBGridFornec = nullptr;
    QSqlQueryModel* QryFornec = nullptr;
    QPushButton* BtnMalaDireta = nullptr; // "Mala direta"
    QPushButton* BtnImprimir = nullptr;   // "Imprimir"
    QPushButton* BtnCSV = nullptr;        // "Salvar em *.CSV"

    // The number of suppliers the filter selects, counted in the database.
    int iQuantidade = 0;

public slots:
    void Filtra();
    void BtnMalaDiretaClick();
    void BtnImprimirClick();
    void BtnCSVClick();

private:
    TDMPrincipal& m_p;
};
