#pragma once
// Column widths a grid starts with: every column at least as wide as its title, and one named
// column (the description, what the user reads) taking the room that is left, but never less
// than its title. Kept across the model's reloads, which rebuild the columns of a query model,
// and across a model set later in the grid's place.
#include <QString>

class QTableView;

void LarguraPelosTitulos(QTableView* grade, const QString& sColunaLarga = QString());
// What every grid gets when it is shown (shell/RegrasDeTela.h): LarguraPelosTitulos without a
// wide column for a grid that has none yet, and its widths again once its model is another.
void TitulosInteiros(QTableView* grade);
