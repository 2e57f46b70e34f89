#pragma once
// The problems grid both books show on "ERROS && VALIDAÇÕES": "LOCAL", "CAMPO", "DESCRIÇÃO", and
// their progress label.
#include "books/LeituraSped.h"

#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QStandardItemModel;
class QTableView;
class QWidget;

QTableView* CriaGradeLivro(QWidget* pai, QStandardItemModel*& modelo);
// The rows of a run, each local, field and description.
void PreencheGradeLivro(QStandardItemModel* modelo, const QList<QStringList>& linhas);
// A run's progress into the label: each text shown at once, the window repainted; the user's
// clicks wait for the run's end.
LeituraSped::TProgresso ProgressoNoRotulo(QLabel* rotulo);
// "Salvar Arquivo"'s save dialog (SaveDlg): the proposed name, text files; the chosen path, or
// empty when the user cancels. A file already there is asked about by the saving, not here.
QString EscolheArquivoLivro(QWidget* pai, const QString& sNome);
