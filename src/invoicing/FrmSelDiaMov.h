#pragma once
// "SELECIONE O DIA DE MOVIMENTO": the cash days a correction may post its new payments to (the
// days of the invoice's payments, sDiasCxa, comma-separated keys), with "Selecionar", a double
// click or Enter. The choice is left in icodDiaCxaSel and iCodCxaSel (its register) and the window
// closes with OK; an empty list does nothing. It can be left only by choosing: Esc and Alt+F4 say so.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TDMPrincipal;

class TFrmSelDiaMov : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sDiasCxa MEMBER sDiasCxa)
    Q_PROPERTY(int icodDiaCxaSel MEMBER icodDiaCxaSel)
    Q_PROPERTY(int iCodCxaSel MEMBER iCodCxaSel)
public:
    explicit TFrmSelDiaMov(TDMPrincipal& principal, QWidget* parent = nullptr);

    QString sDiasCxa;
    int icodDiaCxaSel = -1;
    int iCodCxaSel = -1;

    QLabel* LblTexto = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* BtnSelecionar = nullptr;

public slots:
    void BtnSelecionarClick();
    void reject() override;

protected:
    void showEvent(class QShowEvent* e) override;
    void closeEvent(class QCloseEvent* e) override;
    void keyPressEvent(class QKeyEvent* e) override;

private:
    void le();
    TDMPrincipal& m_p;
    QStandardItemModel* m_modelo = nullptr;
    bool m_escolheu = false;
};
