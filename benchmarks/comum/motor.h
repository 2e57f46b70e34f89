#pragma once
// The two engine calls the benchmark needs and QtSql lacks, and the load's write mode around them.
#include <QString>

#include <memory>

class IMensagens;
class QSqlDatabase;
class QSqlQuery;
class QTextStream;
class TDMPrincipal;

// The engine's plan of a prepared QIBASE statement, as isql's SET PLAN shows it.
QString PlanoDe(const QSqlQuery& q);

// Forced (synchronous) writes of an embedded database file on or off, in its header
// (fb::DefineEscritasForcadas). Empty when done, else the engine's message.
QString ModoEscrita(const QString& arquivo, bool bSincrono);

// A load runs without forced writes: with them every page the cache gives up is written through
// to the disk. The connection is closed, the file set to asynchronous writes and opened again;
// false (the reason written out) when it does not open again. A refused change is written out
// and the load goes on with forced writes.
bool SemEscritasForcadas(QSqlDatabase& db, QTextStream& saida);
// After the load the file gets its forced writes back, as a shop's database runs; the connection
// is closed.
void DevolveEscritasForcadas(QSqlDatabase& db, QTextStream& saida);

// A generator's start: the module on the folder's database (AbrePrincipal: made and every script
// run when the folder has none) with its main connection without forced writes for the load;
// null when either fails.
std::unique_ptr<TDMPrincipal> AbreParaCarga(const QString& pasta, IMensagens& msg, QTextStream& saida);
