#pragma once
// The finder's suffix rows (TAB_PROD_SUF) of many new products written at once. The trigger of
// TAB_CAD_PROD writes a product's rows as it is saved, one lookup-and-insert per suffix; a run
// that registers hundreds of products marks its open transaction instead, and the products it
// inserts under the mark wait for Escreve, which writes all their rows in one statement grouped
// by suffix. The mark lasts until Escreve or the transaction's end, and holds for that
// transaction alone: every other writer and station keeps the trigger's own writing.
//
// A run whose user should not wait for the rows at all (the XML import) marks its transaction for
// the queue instead (MarcaFila): its products wait in TAB_PROD_SUF_FILA, committed with them, and
// a worker with a connection of its own writes them after the run's commit (ProcessaFila, in
// batches; FilaSufixos runs it). The finders read the waiting products as candidates of their
// own (ProdutosNaFila), so what they find stays exact meanwhile; rows left by a program that
// closed or was killed are written at its next start.
#include <QSqlDatabase>
#include <QString>

class TPreparados;

namespace SufixosAdiados {

// Marks the open transaction of the connection.
void Marca(TPreparados& consultas);
// Writes the rows of every product waiting in the open transaction and lifts the mark.
void Escreve(TPreparados& consultas);

// Marks the open transaction so that the products it inserts wait in the queue; Desmarca lifts
// the mark (it also ends with the transaction).
void MarcaFila(TPreparados& consultas);
void DesmarcaFila(TPreparados& consultas);

// The finders' candidates of the waiting products: a source to join by UNION to a list of
// product keys (CM_COD_EST).
QString ProdutosNaFila();

// One batch of the queue, in a transaction of its own on db: up to `limite` rows taken (oldest
// first), the suffixes of their former texts removed, and those of their products as they now
// stand written. Returns the rows taken, 0 when the queue is empty. Throws TErroBanco (nothing
// written) when it fails, as when another station's worker holds the same rows.
int ProcessaFila(const QSqlDatabase& db, int limite);
// The rows in the queue.
int NaFila(const QSqlDatabase& db);

// The whole queue as it stands written in one transaction of its own on db: what ProcessaFila's
// batches write, for a run that queued many thousands of products over many commits (the
// catalogue import's chunks) and wants their rows now. Every suffix row is written once, grouped
// by suffix, instead of once per batch on index pages every batch shares. Returns the rows taken;
// throws TErroBanco (nothing written) when it fails, as when a worker holds some of them.
int EscreveFila(const QSqlDatabase& db);

} // namespace SufixosAdiados
