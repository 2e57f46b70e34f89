#include "invoicing/GradeListaFaturas.h"

#include "invoicing/GradeFatura.h"
#include "core/Utf8.h"
#include "ui/Grades.h"

#include <QDate>
#include <QDateTime>
#include <QStandardItemModel>
#include <QTableView>

QVariant TModeloListaFaturas::data(const QModelIndex& item, int role) const
{
    if (!item.isValid())
        return {};
    const QString campo = record().fieldName(item.column());
    if (role == Qt::TextAlignmentRole && campo == QLatin1String("TOTAL"))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::TextAlignmentRole && (campo == QLatin1String("ITENS") || campo == QLatin1String("PAGTOS")))
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return TModeloConsulta::data(item, role);
    const QVariant v = TModeloConsulta::data(item, role);
    if (campo == QLatin1String("TOTAL"))
        return TCentavos::DeColuna(v).Texto();
    if (campo == QLatin1String("DATAEMI"))
        return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed();
    return v;
}

int TModeloListaFaturas::CodFatura(int iLinha) const
{
    const QVariant v = Campo(iLinha, QStringLiteral("CODFATURA"));
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

void GradeListaFaturas::MostraColunas(QTableView* grade, const QString& sTituloCliente)
{
    const QByteArray cliente = sTituloCliente.toUtf8();
    MostraCampos(grade, {{"NUMEROFATURA", "Número"},
                         {"ITENS", "Ítens"},
                         {"PAGTOS", "Pagtos."},
                         {"DATAEMI", "Emissão"},
                         {"TOTAL", "Total"},
                         {"NOMECLI", cliente.constData()},
                         {"CPFCNPJ", "CNPJ / CPF"}});
}

QList<int> GradeListaFaturas::ColunasCsv(const TModeloListaFaturas* lista)
{
    QList<int> r;
    for (const char* c : {"NUMEROFATURA", "DATAEMI", "TOTAL", "NOMECLI", "CPFCNPJ"})
        r << lista->Coluna(QString::fromLatin1(c));
    return r;
}

QStandardItemModel* GradeListaFaturas::ModeloItens(QObject* dono)
{
    auto* m = new QStandardItemModel(0, 3, dono);
    m->setHorizontalHeaderLabels({s("Tipo"), s("Informações"), s("Valor")});
    return m;
}

QStandardItemModel* GradeListaFaturas::ModeloPagamentos(QObject* dono)
{
    auto* m = new QStandardItemModel(0, 8, dono);
    m->setHorizontalHeaderLabels(
        {s("Forma"), s("Pagamento"), s("Bom Para"), s("Lembrete"), s("Valor"), s("Parcela"), s("Baixa"), s("Fluxo")});
    return m;
}

void GradeListaFaturas::MostraItens(QStandardItemModel* modelo, const QList<TItemListaFatura>& itens)
{
    modelo->removeRows(0, modelo->rowCount());
    for (const TItemListaFatura& it : itens)
        modelo->appendRow({GradeFatura::Celula(it.sTipo), GradeFatura::Celula(it.sInfo.left(150)),
                           GradeFatura::Celula(it.iValor.Texto(), true)});
}

void GradeListaFaturas::MostraPagamentos(QStandardItemModel* modelo, const QList<TPagamentoListaFatura>& pagamentos)
{
    modelo->removeRows(0, modelo->rowCount());
    const auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    const auto marca = [](bool b) {
        auto* i = new QStandardItem;
        i->setCheckable(true);
        i->setEditable(false);
        i->setFlags(i->flags() & ~Qt::ItemIsUserCheckable);
        i->setCheckState(b ? Qt::Checked : Qt::Unchecked);
        return i;
    };
    for (const TPagamentoListaFatura& p : pagamentos)
        modelo->appendRow({GradeFatura::Celula(p.sForma), GradeFatura::Celula(data(p.dData)), GradeFatura::Celula(data(p.dBomPara)),
                           GradeFatura::Celula(data(p.dLembrete)), GradeFatura::Celula(p.iValor.Texto(), true),
                           GradeFatura::Celula(p.sParcela), marca(p.bBaixa), marca(p.bFluxo)});
}
