#pragma once
// "COMPROVANTE DE DÍVIDA": the closing-difference dialogs set sTexto (the acknowledgement), show
// it modally and free it. The user types the debtor's name and CPF, may edit the text, and
// "  Imprimir" prints the voucher (TCompDivida) and closes with OK.
#include <QDialog>
#include <QString>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDMPrincipal;

class TFrmCompDivida : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sTexto MEMBER sTexto)
public:
    explicit TFrmCompDivida(TDMPrincipal& principal, QWidget* parent = nullptr);

    QString sTexto;

    QGroupBox* GrpDados = nullptr;
    QLineEdit* EdtNome = nullptr;
    QLineEdit* EdtCPF = nullptr;
    QGroupBox* GrpComprovante = nullptr;
    QPlainTextEdit* memoTexto = nullptr;
    QPushButton* BtnImprimir = nullptr;

public slots:
    void BtnImprimirClick();

protected:
    void showEvent(class QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
};
