#pragma once
// "SELECIONAR GERENTE": picks the manager of an order or a budget by code (Enter or leaving the
// field) or by nickname ("Confirma"). The opener sets the main module's icodFunSel to -1 and reads
// it after the window closes: above 0, a manager was chosen (the window closed with OK).
#include "services/SelGerente.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTimer;
class TDMPrincipal;

class TFrmSelGerente : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelGerente(TDMPrincipal& principal, QWidget* parent = nullptr);

    QLineEdit* EdtCodigo = nullptr;       // "Código"
    QComboBox* CmbGerente = nullptr;      // "Selecione": the managers' nicknames
    QStandardItemModel* QryGerente = nullptr; // APELIDO "Funcionário", CODIGO "Cód"
    QPushButton* BtnConfirma = nullptr;
    QTimer* Timer1 = nullptr;

public slots:
    void EdtCodigoKeyPressEnter();
    void EdtCodigoExit();
    void BtnConfirmaClick();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Enter or leaving: leaving also clears a code that was not found.
    void confirmaCodigo(bool bSaindo);
    void abreGerentes();

    TDMPrincipal& m_p;
    TSelGerente m_logica;
    bool m_validando = false; // a notice is up: its own focus changes are not a new leave
    bool m_mostrada = false;
};
