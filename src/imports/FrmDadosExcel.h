#pragma once
// "Dados Excel": before a spreadsheet is read, how many of its rows to read and whether the first
// one is a title row. "Importar" checks the count and closes accepted with iQtdLin and bTitulo
// set; "Cancelar", Esc or any other close is a cancel. The rows read are those from 1 (2 with a
// title row) to iQtdLin; the number typed is used as it stands, with no bound.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDMPrincipal;

class TFrmDadosExcel : public QDialog {
    Q_OBJECT
    // The answers, read by the reader that opened it by class name.
    Q_PROPERTY(int iQtdLin MEMBER iQtdLin)
    Q_PROPERTY(bool bTitulo MEMBER bTitulo)
public:
    explicit TFrmDadosExcel(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iQtdLin = 0;
    bool bTitulo = false;
    // The first and last rows to read for these answers (no row when the last is below the first).
    int PrimeiraLinha() const { return bTitulo ? 2 : 1; }
    // What the import counts as records: iQtdLin less the title row.
    int QtdRegistros() const { return bTitulo ? iQtdLin - 1 : iQtdLin; }

    QLabel* Label1 = nullptr;
    QLineEdit* edtQtdLin = nullptr;
    QCheckBox* chkTitulo = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

public slots:
    void BitBtn1Click();
    void BitBtn2Click();

private:
    TDMPrincipal& m_p;
};
