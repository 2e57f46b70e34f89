#pragma once
#include <QString>
#include <QStringList>

class TDMPrincipal;

// A table's plain indexes switched off while a migration step posts a great many rows into it,
// and rebuilt once at the end: kept on, each row costs a walk of every index. The ones the step
// reads by are kept on (`mantidos`), and so are those of keys and constraints. The names switched
// off are stored in the same transaction as the switch (TAB_MIGRA_INDICE), so an index a crash
// left off is switched on again by the step's next run (`Religa`), and the step counts as pending
// while one is listed (`HaDesligados`). The destructor switches them on again whatever happens.
class TIndicesDesligados {
public:
    TIndicesDesligados(TDMPrincipal& p, const QString& sTabela, const QStringList& mantidos);
    ~TIndicesDesligados();
    TIndicesDesligados(const TIndicesDesligados&) = delete;
    TIndicesDesligados& operator=(const TIndicesDesligados&) = delete;

    // Switches the table's listed indexes on again (each is rebuilt) and empties its list.
    void Religa();
    static void Religa(TDMPrincipal& p, const QString& sTabela);
    static bool HaDesligados(TDMPrincipal& p, const QString& sTabela);

private:
    TDMPrincipal& m_p;
    QString m_sTabela;
    bool m_bDesligados = false;
};
