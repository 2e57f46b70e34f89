#pragma once
// "LOG DE MANUTENÇÕES": the list of the maintenance actions run from the utilities.
#include <QDialog>

class QSqlQueryModel;
class QTableView;
class TDMPrincipal;

class TFrmLOGManutencoes : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLOGManutencoes(TDMPrincipal& principal, QWidget* parent = nullptr);

    QTableView* DBGrid1 = nullptr;
    QSqlQueryModel* QryLogManut = nullptr;

private:
    TDMPrincipal& m_p;
};
