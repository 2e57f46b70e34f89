#pragma once
// "EXTRATO FINANCEIRO" (TFrmExtrato): one account's statement over a period, with the account
// menu, the month list, the month and quick-period buttons, the print and the CSV; and "DRE"
// (TFrmDRE): the month's income statement for all accounts or one. TExtrato and TDRE do the work.
#include <QDialog>

#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QTableWidget;
class QToolButton;
class TDMPrincipal;
class TDRE;
class TExtrato;
class TGrupoPeriodo;

class TFrmExtrato : public QDialog {
    Q_OBJECT
public:
    explicit TFrmExtrato(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmExtrato() override;
    TExtrato& Logica() { return *m_ext; }

    TGrupoPeriodo* Periodo = nullptr;
    QDateEdit *Datapickini = nullptr, *Datapickfim = nullptr;
    QComboBox* CmbBoxMes = nullptr;
    QLabel* lblBcoCta = nullptr;
    QToolButton* BtnSelBcoCta = nullptr;
    QMenu *PopBcoCta = nullptr, *popImp = nullptr;
    QTableWidget* DbGridFluxo = nullptr;

public slots:
    void Filtra2();
    void Semdetalhes1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    std::unique_ptr<TExtrato> m_ext;
};

class TFrmDRE : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDRE(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmDRE() override;
    TDRE& Logica() { return *m_dre; }

    QComboBox* CmbBoxMes = nullptr;
    QLineEdit* EdtAno = nullptr;
    QLabel* lblBcoCta = nullptr;
    QToolButton* BtnSelBcoCta = nullptr;
    QMenu* PopBcoCta = nullptr;
    QTableWidget* DbGridFluxo = nullptr;

public slots:
    void Filtra();

private:
    TDMPrincipal& m_p;
    std::unique_ptr<TDRE> m_dre;
};
