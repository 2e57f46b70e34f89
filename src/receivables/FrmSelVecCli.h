#pragma once
// "Selecionar veículo do cliente": picks one of a customer's vehicles for a loose receipt
// (TSelVecCli does the work). OK closes with the vehicle's CM_COD_CTR as the window's choice
// (context/Escolha.h); closed otherwise, it chose nothing.
#include "receivables/SelVecCli.h"

#include <QDialog>
#include <QVariant>

#include <optional>

class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;

class TFrmSelVecCli : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmSelVecCli(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodCli = -1; // set by the opener
    TSelVecCli Selecao;

    // The vehicle chosen; empty until then.
    QVariant Escolha() const;

    QLineEdit* EdtVeiculo = nullptr; // "Veículo/modelo"
    QLineEdit* EdtPlaca = nullptr;
    QLineEdit* EdtFrota = nullptr;
    QTableView* DBGridVec = nullptr;
    QSqlQueryModel* QryVec = nullptr;
    QPushButton* BtnSelecionar = nullptr; // "Selecionar esse veículo "

public slots:
    void FormShow();
    void Lista(); // Enter in a search box: the list again with the typed text
    void BtnSelecionarClick();

protected:
    void showEvent(class QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    bool m_mostrada = false;
    std::optional<int> m_escolha;
};
