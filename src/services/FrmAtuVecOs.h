#pragma once
// "  ALTERAR VEÍCULO DA ORDEM DE SERVIÇO/ORÇAMENTO": replaces the vehicle copied into a service
// order or a customer budget by another vehicle of its customer. The opener (the order or the
// budget window) sets iCodOS, iCodCli, bOrc and sCliente (the name shown in lblcliente), opens it
// modally and, on Accepted, reads its document again and recalculates it. An opener with an open
// document offers the invokable GravaVeiculo(QVariantMap) -> bool: the chosen vehicle's columns
// then go into its record, posted with what was typed there, instead of straight into the table.
// Opening checks the closed statuses and right 58 itself; the work is TTrocaVecOs's.
#include "services/TrocaVecOs.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;

class TFrmAtuVecOs : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodOS MEMBER iCodOS)
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(bool bOrc MEMBER bOrc)
    Q_PROPERTY(QString sCliente MEMBER sCliente)
public:
    explicit TFrmAtuVecOs(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodOS = 0;
    int iCodCli = -1;
    bool bOrc = false;
    QString sCliente; // empty: the document's CM_NOM_CLI

    QLabel* lblcliente = nullptr;
    QLineEdit* EdtVeiculo = nullptr; // "Veículo/Modelo"
    QLineEdit* EdtPlaca = nullptr;
    QLineEdit* EdtFrota = nullptr;
    QTableView* DBGridVec = nullptr;
    QSqlQueryModel* QryVec = nullptr;
    QPushButton* BtnUtilizar = nullptr;  // "Utilizar esse veículo "
    QPushButton* BtnCadVecCli = nullptr; // "Cad. Veículos do Cliente"

    TTrocaVecOs& Logica() { return m_logica; }

    // Rejected at once, without showing, when the document may not have its vehicle changed.
    int exec() override;

public slots:
    void FormShow();
    void Filtra(); // a filter changed: the list again
    void BtnUtilizarClick();
    void BtnCadVecCliClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ligaDocumento(QWidget* pai);
    void passaOpcoes();
    void abreLista();

    TDMPrincipal& m_p;
    TTrocaVecOs m_logica;
    bool m_mostrada = false;
};
