#pragma once
// "SELECIONAR CHEQUES DE CLIENTE": the customers' cheques a supplier payment may take ("TER"
// parts). TSelChqCli does the work; the window lays out the filters and marks the rows.
#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TDMPrincipal;
class TGrupoPeriodo;
class TSelChqCli;

class TFrmSelChqCli : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodPgtFornec MEMBER iCodPgtFornec)
    Q_PROPERTY(int iCodFor MEMBER iCodFor)
    Q_PROPERTY(bool bPgtFornec MEMBER bPgtFornec)
public:
    explicit TFrmSelChqCli(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmSelChqCli() override;
    int iCodPgtFornec = -1;
    int iCodFor = -1;
    bool bPgtFornec = true;
    TSelChqCli& Selecao() { return *m_sel; }

    QLineEdit* EdtCliente = nullptr;
    QPushButton *BtnPesqCli = nullptr, *BtnTodosCli = nullptr;
    QComboBox *CmbBanco = nullptr, *CmbAgencia = nullptr;
    QLineEdit* EdtNumChq = nullptr;
    TGrupoPeriodo* Periodo = nullptr;
    QRadioButton *RadLancado = nullptr, *RadBomPara = nullptr;
    QPushButton* BtnUtilizar = nullptr;
    QLineEdit* EdtTotal = nullptr;
    QTableWidget* GrdCheques = nullptr;

public slots:
    void Filtra();
    void BtnUtilizarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QList<int> marcadas() const;
    void somaMarcadas();
    TDMPrincipal& m_p;
    std::unique_ptr<TSelChqCli> m_sel;
    bool m_bAberta = false;
};
