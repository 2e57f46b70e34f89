#pragma once
// "SELECIONE O VEÍCULO DO CLIENTE": picks one of a customer's vehicles for a new service order or
// budget. OK leaves the vehicle's CM_COD_CTR in the main module's dCodigoControle; Cancel
// means no choice.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class TDMPrincipal;

class TFrmSelecionaVec : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
public:
    explicit TFrmSelecionaVec(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodCli = -1; // set by the opener

    QLabel* LblExplica = nullptr;
    QLineEdit* EdtVeiculo = nullptr;
    QLineEdit* EdtPlaca = nullptr;
    QLineEdit* EdtFrota = nullptr;
    QTableView* DBGridVec = nullptr;
    QSqlQueryModel* QryVec = nullptr;
    QPushButton* BtnFazerOS = nullptr;   // "Fazer Ordem de Serviço"
    QPushButton* BtnCadVecCli = nullptr; // "Cad. veículos do cliente"

public slots:
    void FormShow();
    void Filtra(); // a box changed: the list again with the boxes' conditions
    void BtnFazerOSClick();
    void BtnCadVecCliClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void abreLista();

    TDMPrincipal& m_p;
    bool m_mostrada = false;
    bool m_limpando = false;
};
