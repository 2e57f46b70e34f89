#pragma once
// "SELECIONE O CLIENTE E O VEÍCULO": the customer and one of the customer's vehicles, picked
// before a new service order, budget, agenda event or gas-conversion record is made for them. The
// window ends Accepted once a vehicle is chosen, its choice a TClienteEscolhido (context/Escolha.h).
#include "context/ClienteEscolhido.h"

#include <QDialog>
#include <QVariant>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class QTimer;
class TDMPrincipal;

class TFrmSelecionaCli : public QDialog {
    Q_OBJECT
    // The customer the list starts on when shown (the opener's current one); 0 for none.
    Q_PROPERTY(int iCodCliPos MEMBER iCodCliPos)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    int iCodCliPos = 0;
    explicit TFrmSelecionaCli(TDMPrincipal& principal, QWidget* parent = nullptr);

    // The customer and vehicle chosen; empty until a vehicle is.
    QVariant Escolha() const;

    // Moves the customer list to that customer when it is listed (the caller's known customer).
    bool LocalizaCliente(int iCodCli);

    QLineEdit* EdtPesq = nullptr;
    QLineEdit* edtPlaca = nullptr;
    QLineEdit* EdtFrota = nullptr;
    QLineEdit* EdtPlacaCli = nullptr;
    QPushButton* BtnNovoCli = nullptr;
    QPushButton* BtnCadVecCli = nullptr;
    QPushButton* BitBtn1 = nullptr; // the caller's action ("Fazer Ordem de Serviço" ...)
    QTableView* DbGridCli = nullptr;
    QTableView* DbGridVec = nullptr;
    QSqlQueryModel* QryCli = nullptr;
    QSqlQueryModel* QryVec = nullptr;
    QLabel* LblDica = nullptr;
    QTimer* TimerFrente = nullptr;

public slots:
    void Filtra();
    void AbreVeiculos();
    void EdtPesqEnter();
    void edtPlacaEnter();
    void EdtFrotaEnter();
    void BitBtn1Click();
    void BtnNovoCliClick();
    void BtnCadVecCliClick();
    void TimerFrenteTimer();

protected:
    void showEvent(class QShowEvent* e) override;
    bool eventFilter(QObject* o, class QEvent* e) override;

private:
    int linhaCliente() const;
    TDMPrincipal& m_p;
    bool m_aberto = false;
    std::optional<TClienteEscolhido> m_escolha;
};
