#pragma once
// "INFORME O VALOR": a money value typed with "," decimals. Enter takes it (bInformado); Esc and
// the close box leave none (bInformado false, the value 0).
#include <QDialog>

class QLabel;
class TDMPrincipal;
class TEditValor;

class TFrmInformeValor : public QDialog {
    Q_OBJECT
public:
    explicit TFrmInformeValor(TDMPrincipal& principal, QWidget* parent = nullptr);

    double dValorSugest = 0;    // set before showing: the editor starts with it
    double dValorInformado = 0; // the answer; 0 unless Enter read a value
    bool bInformado = false;    // Enter read a value (Esc and the close box leave it false)

    // Empty when the prompt takes the value; otherwise its notice: a value no money column keeps
    // (Colunas::Dinheiro), or a percentage outside 0 to 100.
    static QString ValidaValor(double dValor, bool bPercentual);

    QLabel* LblValor = nullptr;
    TEditValor* EdtValor = nullptr;
    QLabel* LblEnter = nullptr;

public slots:
    void FormShow();
    void FormKeyPress(QKeyEvent* e);

protected:
    // The percentage prompt is this one with another caption, label and editor.
    TFrmInformeValor(TDMPrincipal& principal, bool bPercentual, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TDMPrincipal& m_p;
    bool m_percentual = false;
};
