#pragma once
// The wait window of the postal-code lookup ("Pesquisando CEP"): borderless, at the screen's
// centre, with a running bar while the services are asked.
#include <QDialog>

class QProgressBar;
class TDMPrincipal;

class TFrmPesqCEP : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesqCEP(TDMPrincipal& principal, QWidget* parent = nullptr);

    QProgressBar* ProgressBar1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TDMPrincipal& m_p;
};
