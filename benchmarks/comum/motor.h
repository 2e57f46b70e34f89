#pragma once
// The two engine calls the benchmark needs and QtSql lacks.
#include <QString>

class QSqlQuery;

// The engine's plan of a prepared QIBASE statement, as isql's SET PLAN shows it.
QString PlanoDe(const QSqlQuery& q);

// Forced (synchronous) writes of an embedded database file on or off, through the services
// manager. Empty when done, else the engine's message.
QString ModoEscrita(const QString& arquivo, bool bSincrono);
