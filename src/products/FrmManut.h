#pragma once
// "Manutenção": the data-repair window. The opener sets one job flag (a Qt property) and shows it
// modally; the window starts the job by itself, shows its progress and closes when it ends. The
// jobs are TManut's.
#include <QDialog>

class QLabel;
class QProgressBar;
class TDMPrincipal;

class TFrmManut : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bAjustaChkPer MEMBER bAjustaChkPer)
    Q_PROPERTY(bool bLocalizacao MEMBER bLocalizacao)
    Q_PROPERTY(bool bMudaCodPcOS MEMBER bMudaCodPcOS)
    Q_PROPERTY(bool bCtrEftFinVnd MEMBER bCtrEftFinVnd)
public:
    explicit TFrmManut(TDMPrincipal& principal, QWidget* parent = nullptr);

    bool bAjustaChkPer = false; // number the check-list items again
    bool bLocalizacao = false;  // the four-level locations into flat ones
    bool bMudaCodPcOS = false;  // the product code of the parts grids, after the setting changed
    bool bCtrEftFinVnd = false; // the marks of the sales quotes converted before they were kept

    QLabel* LblProcesso = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

public slots:
    void Executa();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    bool m_iniciou = false;
};
