#include "invoicing/GradeFatura.h"

#include "pickers/FrmLoccli.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"
#include "ui/Controles.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

QString GradeFatura::Valor(TCentavos iCentavos)
{
    return iCentavos.Texto();
}

QStandardItem* GradeFatura::Celula(const QString& sTexto, bool bValor)
{
    return CriaCelulaLeitura(sTexto, bValor);
}

QTableView* GradeFatura::Grade(QWidget* pai, const char* nome, QStandardItemModel* modelo)
{
    QTableView* g = Localizador::Grade(pai, nome, modelo);
    g->horizontalHeader()->setStretchLastSection(false);
    return g;
}

QStandardItemModel* GradeFatura::ModeloItens(QObject* dono)
{
    auto* m = new QStandardItemModel(0, 4, dono);
    m->setHorizontalHeaderLabels({s("Det."), s("Tipo"), s("Informações"), s("Valor")});
    return m;
}

QStandardItemModel* GradeFatura::ModeloDetalhes(QObject* dono)
{
    auto* m = new QStandardItemModel(0, 5, dono);
    m->setHorizontalHeaderLabels({s("Qtde."), s("Un."), s("Descrição"), s("Unit."), s("Total")});
    return m;
}

void GradeFatura::MostraItens(QStandardItemModel* modelo, const QList<TItemFatura>& itens)
{
    modelo->removeRows(0, modelo->rowCount());
    for (const TItemFatura& i : itens)
        modelo->appendRow({Celula(QStringLiteral("+")), Celula(i.sTipo), Celula(i.sInfoAdicional), Celula(Valor(i.iValor), true)});
}

void GradeFatura::MostraDetalhes(QStandardItemModel* modelo, const QList<TDetalheFatura>& linhas)
{
    modelo->removeRows(0, modelo->rowCount());
    for (const TDetalheFatura& d : linhas)
        modelo->appendRow({Celula(Texto::FormatFloat(QStringLiteral("#,##0.###"), d.dQtd), true), Celula(d.sUnidade),
                           Celula(d.sDescricao), Celula(Valor(d.iUnitario), true), Celula(Valor(d.iTotal), true)});
}
