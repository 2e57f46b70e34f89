#pragma once
// The three payment record dialogs (rules and hand-back: AltPgt.h). Each is shown modally once
// and closes with OK only through "Salvar".
#include "invoicing/AltPgt.h"
#include "context/Escolha.h"
#include "context/Janelas.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDMPrincipal;
class TEditData;

// "ALTERAR OBSERVAÇÃO DO PAGAMENTO": "Observação", EdtObs (sObs, selected), "Salvar".
class TFrmAltObsCtrPgt : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sObs MEMBER sObs)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmAltObsCtrPgt(TDMPrincipal& principal, QWidget* parent = nullptr);
    QString sObs;
    QLabel* LblObs = nullptr;
    QLineEdit* EdtObs = nullptr;
    QPushButton* BtnSalvar = nullptr;
    // The note saved; empty until "Salvar".
    std::optional<QString> Observacao() const { return m_obs; }
    QVariant Escolha() const { return Janelas::Variante(m_obs); }

public slots:
    void FormShow();
    void BtnSalvarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    std::optional<QString> m_obs;
};

// "ALTERAR BANCO/CONTA DO PAGAMENTO": "Banco/Conta:", cmbBanco (typed or chosen; the list read
// again at each drop), "..." (the account register) and "Salvar".
class TFrmAltBcoCtrPgt : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int icodBco MEMBER icodBco)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmAltBcoCtrPgt(TDMPrincipal& principal, QWidget* parent = nullptr);
    int icodBco = -1;
    QLabel* LblBanco = nullptr;
    QComboBox* cmbBanco = nullptr;
    QPushButton* BitBtn2 = nullptr; // "..."
    QPushButton* BtnSalvar = nullptr;
    TAltBcoCtrPgt& Logica() { return m_logica; }
    QVariant Escolha() const { return Janelas::Variante(m_logica.Escolha()); }

public slots:
    void FormShow();
    void cmbBancoDropDown();
    void BitBtn2Click();
    void BtnSalvarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void enche();
    TDMPrincipal& m_p;
    TAltBcoCtrPgt m_logica;
};

// "ALTERAR BOM PARA": lbltitulo "Bom para", datapickini (sObs, else the server's date), "Salvar".
// sTitulo and sRotulo replace the caption and the label ("Alterar Lembrete", "Lembrete").
class TFrmAltBomParaPgt : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sObs MEMBER sObs)
    Q_PROPERTY(QString sTitulo MEMBER sTitulo)
    Q_PROPERTY(QString sRotulo MEMBER sRotulo)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmAltBomParaPgt(TDMPrincipal& principal, QWidget* parent = nullptr);
    QString sObs;
    QString sTitulo;
    QString sRotulo;
    QLabel* lbltitulo = nullptr;
    TEditData* datapickini = nullptr;
    QPushButton* BtnSalvar = nullptr;
    // The date saved, "DD/MM/YYYY"; empty until "Salvar".
    std::optional<QString> Data() const { return m_data; }
    QVariant Escolha() const { return Janelas::Variante(m_data); }

public slots:
    void FormShow();
    void BtnSalvarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    std::optional<QString> m_data;
};
