#pragma once
// "Recalculo": the borderless progress window of the recalculation of services priced by the
// minute. The opener sets the classes (bA .. bE for 1 .. 5) and iTot; the window runs on show
// and closes with OK a second after the end. Work: TRecalcSv.
#include <QDialog>

class QLabel;
class QProgressBar;
class QTimer;
class TDMPrincipal;

class TFrmRecalcSv : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bA MEMBER bA)
    Q_PROPERTY(bool bB MEMBER bB)
    Q_PROPERTY(bool bC MEMBER bC)
    Q_PROPERTY(bool bD MEMBER bD)
    Q_PROPERTY(bool bE MEMBER bE)
    Q_PROPERTY(int iTot MEMBER iTot)
public:
    explicit TFrmRecalcSv(TDMPrincipal& principal, QWidget* parent = nullptr);

    bool bA = false, bB = false, bC = false, bD = false, bE = false;
    int iTot = 0;

    QLabel* Label1 = nullptr; // "Recalculando o valor dos serviços"
    QLabel* Label2 = nullptr; // "AGUARDE..."
    QProgressBar* ProgressBar1 = nullptr;
    QTimer* Timer1 = nullptr;
    int iFeitos = 0; // services recalculated in this run

public slots:
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void executa();
    TDMPrincipal& m_p;
    bool m_iniciada = false;
};
