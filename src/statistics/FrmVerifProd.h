#pragma once
// "Verificando produtos": the borderless progress window of a bulk product run (VerifProd). The
// caller sets the flags and the keys it listed as properties and shows it modally; a moment
// after it shows, the run starts, and once it ends the window closes itself: Accepted when the
// run changed the database, Rejected when it did nothing (an empty list, a declined deletion, a
// failed backup or run). iFeitos tells how many products it zeroed, deleted or inactivated.
#include <QDialog>

class QGroupBox;
class QLabel;
class QProgressBar;
class TDMPrincipal;

class TFrmVerifProd : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bZeraQtd MEMBER bZeraQtd)
    Q_PROPERTY(bool bGrade MEMBER bGrade)
    Q_PROPERTY(bool bMarkup MEMBER bMarkup)
    Q_PROPERTY(bool bApagaSemMov MEMBER bApagaSemMov)
    Q_PROPERTY(bool bInativarSemMov MEMBER bInativarSemMov)
    Q_PROPERTY(int iQtd MEMBER iQtd)
    Q_PROPERTY(QString sChaves MEMBER sChaves)
    Q_PROPERTY(int iFeitos MEMBER iFeitos)
public:
    explicit TFrmVerifProd(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmVerifProd() override;

    bool bZeraQtd = false, bGrade = false, bMarkup = false, bApagaSemMov = false, bInativarSemMov = false;
    int iQtd = 0;    // rows of the no-movement list
    int iTot = 0;    // products reached so far
    QString sChaves; // the listed keys, each followed by ";"
    int iFeitos = 0;

    // The pause between showing and the run, in milliseconds.
    static int iEsperaMs;

    QGroupBox* GroupBox1 = nullptr;
    QLabel *lblStatus = nullptr, *lblTexto = nullptr, *lblTotal = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // The run the flags choose, then the window closes with its result.
    void Executa();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    TDMPrincipal& m_p;
    bool m_bIniciado = false, m_bTerminado = false;
};
