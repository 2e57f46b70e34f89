#pragma once
// The typed-letter confirmation in front of destructive actions: the user must read the message
// and type the letter drawn into it. "&SIM" with the letter is OK; "&NÃO" is Cancel.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDMPrincipal;

class TFrmMsgLetra : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMsgLetra(TDMPrincipal& principal, QWidget* parent = nullptr);

    QString sTitulo; // caption
    QString sMsg;    // message; "[LETRA]" shows the drawn letter
    QString sLetra;  // the letter drawn at show

    QLabel* lblMensagem = nullptr;
    QLabel* LblLetra = nullptr;
    QLineEdit* EdtLetra = nullptr;
    QPushButton* BtnSim = nullptr;
    QPushButton* BtnNao = nullptr;

    // Empty when sTexto is the letter, exactly; otherwise the notice to show.
    static QString ConfereLetra(const QString& sTexto, const QString& sLetra);

public slots:
    void FormShow();
    void BtnSimClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
};
