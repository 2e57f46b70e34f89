#pragma once
// "SELECIONE O VEÍCULO DO CLIENTE": picks one of a customer's vehicles for a new service order or
// budget. OK makes the vehicle's CM_COD_CTR (an int) the window's choice (context/Escolha.h);
// Cancel means no choice.
#include <QDialog>
#include <QVariant>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class TDMPrincipal;

class TFrmSelecionaVec : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmSelecionaVec(TDMPrincipal& principal, QWidget* pai = nullptr);

    // The vehicle chosen; empty until one is.
    QVariant Escolha() const;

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
    std::optional<int> m_escolha;
    void abreLista();

    TDMPrincipal& m_p;
    bool m_mostrada = false;
    bool m_limpando = false;
};
