#pragma once
// "ENVIAR SUGESTÃO/ERRO": a suggestion or an error report to the maker's suggestion mailbox
// (Online/EmailSugestao) through the maker's mail account, with the company's identification.
// A company without its name or e-mail fills them first in the panel, which saves them.
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TDMPrincipal;

class TFrmEnviaSugest : public QDialog {
    Q_OBJECT
public:
    TFrmEnviaSugest(TDMPrincipal& principal, QWidget* parent = nullptr);

    QLineEdit* eTo = nullptr;
    QLineEdit* eSubject = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BtnEnviar = nullptr;
    QWidget* PnlCad = nullptr;
    QLineEdit* Edtrazao = nullptr;
    QLineEdit* EdtEmail = nullptr;
    QPushButton* BtnEnviarsugest = nullptr;
    QPushButton* BitBtn1 = nullptr;

public slots:
    void BtnEnviarClick();
    void BtnEnviarsugestClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void habilita(bool bSim);
    TDMPrincipal& m_p;
    bool m_mostrou = false;
};
