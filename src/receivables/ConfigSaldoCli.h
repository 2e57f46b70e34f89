#pragma once
// The switches of the two balance rule rows of TAB_CFG_SALDO_CLI ("ABE" open balance, "DEV"
// overdue balance), "S" counting and "N" not. The rows are seeded by the schema; nothing here
// inserts or deletes one.
#include <QMap>
#include <QString>
#include <QStringList>

class TDMPrincipal;

class TConfigSaldoCli {
public:
    explicit TConfigSaldoCli(TDMPrincipal& principal) : m_p(principal) {}

    static QStringList ColunasPagamento(); // the five payment kinds, as the boxes show them
    static QStringList ColunasOrdem();
    static QStringList ColunasVenda();

    // Column -> ticked, for the row of that kind ("ABE" or "DEV").
    QMap<QString, bool> Le(const QString& sTipo);
    // Writes the ticked state of the columns given and commits.
    void Grava(const QString& sTipo, const QMap<QString, bool>& marcados);

private:
    TDMPrincipal& m_p;
};
