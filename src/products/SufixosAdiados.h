#pragma once
// The finder's suffix rows (TAB_PROD_SUF) of many new products written at once. The trigger of
// TAB_CAD_PROD writes a product's rows as it is saved, one lookup-and-insert per suffix; a run
// that registers hundreds of products marks its open transaction instead, and the products it
// inserts under the mark wait for Escreve, which writes all their rows in one statement grouped
// by suffix. The mark lasts until Escreve or the transaction's end, and holds for that
// transaction alone: every other writer and station keeps the trigger's own writing.
#include <QSqlDatabase>

class TPreparados;

namespace SufixosAdiados {

// Marks the open transaction of the connection.
void Marca(TPreparados& consultas);
// Writes the rows of every product waiting in the open transaction and lifts the mark.
void Escreve(TPreparados& consultas);

} // namespace SufixosAdiados
