#pragma once
// Column widths a grid starts with: every column at least as wide as its title, and one named
// column (the description, what the user reads) taking the room that is left. Kept across the
// model's reloads, which rebuild the columns of a query model.
#include <QString>

class QTableView;

void LarguraPelosTitulos(QTableView* grade, const QString& sColunaLarga = QString());
