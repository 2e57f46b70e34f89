#pragma once
// "Copiar para área de transferência (Ctrl+C)" of the services overview grid: the order's own
// lines' descriptions, one a line, put on the clipboard with
// TSvcOs's notice. The item sits in the grid's menu and answers Ctrl+C while the grid has the focus.
class QAction;
class QMenu;
class QObject;
class QWidget;
class TSvcOs;

// The item, named sNome, on the grid and in its menu, owned by `dono`.
QAction* CriaCopiaDescricoesSv(QObject* dono, QWidget* grade, QMenu* menu, TSvcOs& servicos, const char* sNome);
// What the item does: the descriptions on the clipboard (nothing without own lines).
void CopiaDescricoesSv(TSvcOs& servicos);
