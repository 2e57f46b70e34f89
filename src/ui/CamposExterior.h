#pragma once
// A register's address abroad as the national NFS-e names it, shared by every register of a taker
// (customers, insurers): shown while the state is "EX", the country by its ISO 3166-1 letters (the
// list TAB_PAIS_ISO the program loads), the city and the state or province abroad, and why there
// is no tax number when none is given. The tax number itself goes as typed in the register's
// document box, the postal code in its CEP box: neither takes a Brazilian mask abroad. Each
// register binds the boxes to its own columns (CM_PAIS_ISO, CM_CID_EXT, CM_EST_EXT, CM_NAO_NIF).
#include <QList>
#include <QPair>
#include <QString>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSqlDatabase;
class QWidget;

namespace EnderecoExterior {
// The state that stands for abroad.
bool Eh(const QString& sUF);
// The reasons for no tax number, by their codes in the national layout.
const QList<QPair<QString, QString>>& MotivosSemNif();
} // namespace EnderecoExterior

struct TCamposExterior {
    QLabel* Rotulo = nullptr;
    QComboBox* CmbPaisIso = nullptr;
    QLineEdit* EdtCidExt = nullptr;
    QLineEdit* EdtEstExt = nullptr;
    QComboBox* CmbNaoNif = nullptr;

    // The boxes, on rows iLinha to iLinha + 2 of the grid, spanning iColunas columns.
    void Cria(QWidget* pai, QGridLayout* grade, int iLinha, int iColunas);
    // The countries as the database lists them (an empty first choice).
    void CarregaPaises(const QSqlDatabase& db);
    void Mostra(bool bExterior);
};
