#pragma once
// "SELECIONE O CEST DESEJADO": the CEST rows whose NCM is LIKE the pattern the opener sets in
// the property "NCM". A double click (or Enter) on a row leaves its CEST in the property
// "sCEST" and closes with OK; closing otherwise leaves it empty.
#include <QDialog>
#include <QString>

class QLabel;
class QTableView;
class TDMPrincipal;
class TModeloConsulta;

class TFrmSelCEST : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString NCM MEMBER NCM)
    Q_PROPERTY(QString sCEST MEMBER sCEST)
public:
    explicit TFrmSelCEST(TDMPrincipal& principal, QWidget* parent = nullptr);

    QString NCM;
    QString sCEST;

    QTableView* DBGrid1 = nullptr;
    TModeloConsulta* QryCEST = nullptr;
    QLabel* Label1 = nullptr;

public slots:
    void DBGrid1DblClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void abre();
    TDMPrincipal& m_p;
    bool m_aberta = false;
};
