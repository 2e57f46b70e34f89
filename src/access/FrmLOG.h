#pragma once
// "LOG": the event log TAB_LOG with filters by kind, user, text and period. It only reads.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class QTimer;
class TDMPrincipal;

class TFrmLOG : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLOG(TDMPrincipal& principal, QWidget* parent = nullptr);

    QComboBox* CmbTipo = nullptr;
    QComboBox* CmbUsuario = nullptr;
    QLineEdit* EdtRegistro = nullptr;
    QDateEdit* EdtDe = nullptr;
    QDateEdit* EdtAte = nullptr;
    QComboBox* CmbMes = nullptr;
    QPushButton* BtnMesAnterior = nullptr; // "<", no action
    QPushButton* BtnMesSeguinte = nullptr; // ">", no action
    QCheckBox* ChkSemPeriodo = nullptr;
    QWidget* PnlCarregar = nullptr;
    QPushButton* BtnCarregarGrade = nullptr;
    QTableView* DBGrid1 = nullptr;
    QSqlQueryModel* QryLog = nullptr;
    QTimer* TimerConecta = nullptr;

public slots:
    void TimerConectaTimer();
    // Every filter control ends here.
    void Filtra();
    void CmbMesChange();
    void ChkSemPeriodoMouseUp();

protected:
    void showEvent(class QShowEvent* e) override;
    bool eventFilter(QObject* o, class QEvent* e) override;

private:
    TDMPrincipal& m_p;
};
