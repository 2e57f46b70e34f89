#pragma once
// "SELECIONAR GERENTE": picks the manager of an order or a budget by code (Enter or leaving the
// field) or by nickname ("Confirma"). Its choice (context/Escolha.h) is the manager's code, an
// int above 0, once it closed with OK.
#include "services/SelGerente.h"

#include <QDialog>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTimer;
class TDMPrincipal;

class TFrmSelGerente : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmSelGerente(TDMPrincipal& principal, QWidget* parent = nullptr);

    // The manager chosen; empty until the window closed with OK.
    QVariant Escolha() const;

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
