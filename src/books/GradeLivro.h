#pragma once
// The problems grid both books show on "ERROS && VALIDAÇÕES": "LOCAL", "CAMPO", "DESCRIÇÃO".
#include <QList>
#include <QStringList>

class QStandardItemModel;
class QTableView;
class QWidget;

QTableView* CriaGradeLivro(QWidget* pai, QStandardItemModel*& modelo);
// The rows of a run, each local, field and description.
void PreencheGradeLivro(QStandardItemModel* modelo, const QList<QStringList>& linhas);
