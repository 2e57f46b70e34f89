#pragma once
// "CLIENTE BLOQUEADO": what a blocked customer owes (the totals and one row per payment, order
// and sale that counts), shown by a document window before it abandons its action. The opener
// sets the property "iCodCli"; "Desbloquear", granted, closes with the release as the window's
// choice (true; context/Escolha.h), read by Libera. Nothing here writes to the database.
#include "posting/CliBloq.h"

#include <QDialog>
#include <QVariant>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TDMPrincipal;

class TFrmCliBloq : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmCliBloq(TDMPrincipal& principal, QWidget* parent = nullptr);
    // Shows the notice for iCodCli over `pai`, as every document window does before it abandons
    // its action: true when the customer was released for that one action. bEsmaecido dims the
    // window of `pai` meanwhile.
    static bool Libera(TDMPrincipal& principal, QWidget* pai, int iCodCli, bool bEsmaecido = false);
    // true once "Desbloquear" was granted; empty before.
    QVariant Escolha() const;

    int iCodCli = -1;

    QLineEdit* EdtCliente = nullptr;
    QLineEdit* EdtFantasia = nullptr;
    QLineEdit* EdtAtrasado = nullptr;
    QLineEdit* EdtEmAberto = nullptr;
    QLineEdit* EdtAReceber = nullptr;
    QTableView* DBGrid1 = nullptr;
    QStandardItemModel* QryLista = nullptr; // TIPO, Referência, Data, Valor R$ and the hidden key
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnDesbloquear = nullptr;

public slots:
    void FormShow();
    void BtnOkClick();
    void BtnDesbloquearClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    TCliBloq m_logica;
    bool m_mostrada = false;
    bool m_liberado = false;
};
