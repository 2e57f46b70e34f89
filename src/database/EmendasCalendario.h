#pragma once
// The calendar's amendments kept in the shop's database (TAB_CALENDARIO_EMENDA), where every
// station reads them: each station's Calendario.csv as it last read it, under the station's name.
#include "core/Calendario.h"

#include <QSqlDatabase>
#include <QString>

class TEmendasCalendarioBanco : public Calendario::IEmendas {
public:
    TEmendasCalendarioBanco(QSqlDatabase db, const QString& sEstacao);
    QString Estacao() const override { return m_estacao; }
    bool Le(QList<Calendario::TEmenda>& emendas, QString& sErro) override;
    bool Guarda(const Calendario::TEmenda& emenda, QString& sErro) override;

private:
    QSqlDatabase m_db;
    QString m_estacao;
};
