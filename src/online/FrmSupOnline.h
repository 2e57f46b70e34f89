#pragma once
// "Suporte online - Notícias": the maker's support news page (the online-service server's
// "/suporte_online/mecanica/"), shown inside the window, borderless and maximised. The page is read
// as text only (no scripts run); a link followed opens in the outside browser, and only when it is
// one of the maker's addresses.
#include <QDialog>
#include <QUrl>

class QLabel;
class QPushButton;
class QTextBrowser;
class TDMPrincipal;

class TFrmSupOnline : public QDialog {
    Q_OBJECT
public:
    TFrmSupOnline(TDMPrincipal& principal, QWidget* parent = nullptr);

    // The news page's address; invalid without the server's setting.
    static QUrl Pagina();

    QLabel* LblTitulo = nullptr;
    QPushButton* BtnFechar = nullptr;
    QTextBrowser* comp_navegacao = nullptr;

    // Reads the page into the browser (done when the window first shows); false with a notice in
    // the browser when it could not be read.
    bool Navega();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    bool m_mostrou = false;
};
