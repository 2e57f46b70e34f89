#pragma once
// "NFS-e": a provider's print page of an NFS-e, opened in the computer's browser as the DANFE
// opens in the PDF viewer (no web engine inside the program). The caller sets sURL, shows the
// window modally and frees it; about a second after each show the page is requested once, when
// the window has been painted; a window closed within that second requests nothing. Only a web
// address (http, https) is handed over.
#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QTimer;
class TDMPrincipal;

class TFrmImpNFSE : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sURL MEMBER sURL)
public:
    explicit TFrmImpNFSE(TDMPrincipal& principal, QWidget* pai = nullptr);

    QString sURL;
    QTimer* TimerAbre = nullptr;
    QLabel* LblEndereco = nullptr;
    // Hands the address to the browser; QDesktopServices by default. False when it could not.
    std::function<bool(const QString& sURL)> AbreNavegador;

    void TimerAbreTimer();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    TDMPrincipal& m_p;
};
