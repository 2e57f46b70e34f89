#pragma once
// The maker's messages: the list "Mensagens" (TFrmMsgZavor) rebuilt from the main window's buffer
// when it shows, the text reader "Mensagem" (TFrmLerMsg). A message that is a page opens in the
// outside browser when it is the maker's (the embedded viewer of old is not kept).
#include <QDialog>

#include <functional>

class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TDMPrincipal;

class TFrmLerMsg : public QDialog {
    Q_OBJECT
public:
    TFrmLerMsg(TDMPrincipal& principal, QWidget* parent = nullptr);
    QPlainTextEdit* Memo = nullptr;
    QPushButton* BtnOK = nullptr;
};

class TFrmMsgZavor : public QDialog {
    Q_OBJECT
public:
    TFrmMsgZavor(TDMPrincipal& principal, QWidget* parent = nullptr);

    // "Mensagens do Sistema": the messages asked of the maker now, through a link that lives while
    // the list is open; the list when there are any, else "Nenhuma mensagem". The list is shown by
    // Mostra (modally over pai, unless a test takes it over).
    static void MensagensDoSistema(TDMPrincipal& principal, QWidget* pai,
                                   const std::function<void(TFrmMsgZavor&)>& Mostra = {});

    QTableWidget* dbGridMSg = nullptr;
    QPushButton* btnLer = nullptr;
    QPushButton* BtnApagar = nullptr;

    // The form survey of an invitation, run by the main window's driver; false leaves it unread.
    std::function<bool(int iCodEqt)> RespEnquete;
    // How a text is shown (TFrmLerMsg modally, unless a test takes it over).
    std::function<void(const QString& sTexto)> MostraTexto;

public slots:
    void btnLerClick();
    void BtnApagarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void CriaPaineis();
    void carrega();
    TDMPrincipal& m_p;
    bool m_mostrou = false;
};
