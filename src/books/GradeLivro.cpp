#include "books/GradeLivro.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>

QTableView* CriaGradeLivro(QWidget* pai, QStandardItemModel*& modelo)
{
    auto* g = new QTableView(pai);
    g->setObjectName(QStringLiteral("GridValidacao"));
    modelo = new QStandardItemModel(0, 3, g);
    modelo->setHorizontalHeaderLabels({QStringLiteral("LOCAL"), QStringLiteral("CAMPO"), QStringLiteral("DESCRIÇÃO")});
    g->setModel(modelo);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setColumnWidth(0, 116);
    g->setColumnWidth(1, 165);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void PreencheGradeLivro(QStandardItemModel* modelo, const QList<QStringList>& linhas)
{
    modelo->setRowCount(0);
    for (const QStringList& l : linhas) {
        QList<QStandardItem*> itens;
        for (const QString& c : l)
            itens << new QStandardItem(c);
        modelo->appendRow(itens);
    }
}

LeituraSped::TProgresso ProgressoNoRotulo(QLabel* rotulo)
{
    return [rotulo](const QString& sTexto) {
        rotulo->setText(sTexto);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

QString EscolheArquivoLivro(QWidget* pai, const QString& sNome)
{
    QFileDialog SaveDlg(pai);
    SaveDlg.setObjectName(QStringLiteral("SaveDlg"));
    SaveDlg.setAcceptMode(QFileDialog::AcceptSave);
    SaveDlg.setFileMode(QFileDialog::AnyFile);
    SaveDlg.setNameFilter(QStringLiteral("Documento texto *.txt (*.txt)"));
    SaveDlg.setDefaultSuffix(QStringLiteral("txt"));
    SaveDlg.setOption(QFileDialog::DontConfirmOverwrite);
    SaveDlg.selectFile(sNome);
    if (SaveDlg.exec() != QDialog::Accepted || SaveDlg.selectedFiles().isEmpty())
        return {};
    return SaveDlg.selectedFiles().constFirst();
}
