#include "books/FrmSelContador.h"

#include "books/Contador.h"
#include "books/FrmCadContador.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TFrmSelContador::TFrmSelContador(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSelContador"));
    setWindowTitle(QStringLiteral("SELECIONAR CONTADOR"));
    resize(520, 360);
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    DbgridContador = new QTableView(this);
    DbgridContador->setObjectName(QStringLiteral("DbgridContador"));
    DbgridContador->setAlternatingRowColors(true);
    DbgridContador->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgridContador->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_modelo = new QStandardItemModel(0, 2, DbgridContador);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Contador"), QStringLiteral("Usar")});
    DbgridContador->setModel(m_modelo);
    DbgridContador->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    lay->addWidget(DbgridContador);
    auto* botoes = new QHBoxLayout;
    BtnNovo = new QPushButton(QStringLiteral("Novo"), this);
    BtnNovo->setObjectName(QStringLiteral("BtnNovo"));
    btnAlterar = new QPushButton(QStringLiteral("Alterar"), this);
    btnAlterar->setObjectName(QStringLiteral("btnAlterar"));
    botoes->addWidget(BtnNovo);
    botoes->addWidget(btnAlterar);
    botoes->addStretch();
    lay->addLayout(botoes);
    connect(BtnNovo, &QPushButton::clicked, this, [this] { BtnNovoClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(DbgridContador, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == 1)
            DbgridContadorMouseUp(i.row());
    });
    FormShow();
}

void TFrmSelContador::FormShow()
{
    m_modelo->setRowCount(0);
    for (const Contador::TLinhaLista& l : Contador::Lista(m_p.DBAUTO())) {
        auto* nome = new QStandardItem(l.sNome);
        nome->setData(l.iCodigo, Qt::UserRole);
        // The box shows the mark, but the view must not turn it over itself: the click's handler
        // does, in the database, so a click on the box and one beside it do the same once.
        auto* usar = new QStandardItem;
        usar->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        usar->setData(l.bUsar ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        m_modelo->appendRow({nome, usar});
    }
}

int TFrmSelContador::Linhas() const
{
    return m_modelo->rowCount();
}

void TFrmSelContador::DbgridContadorMouseUp(int iLinha)
{
    if (iLinha < 0 || iLinha >= m_modelo->rowCount())
        return;
    const int iCodigo = m_modelo->item(iLinha, 0)->data(Qt::UserRole).toInt();
    const bool bUsar = m_modelo->item(iLinha, 1)->checkState() != Qt::Checked;
    Contador::MarcaUsar(m_p.DBAUTO(), iCodigo, bUsar);
    FormShow();
    DbgridContador->selectRow(iLinha);
    if (bUsar)
        m_p.Mensagens().Aviso(QStringLiteral("Contador selecionado com sucesso!"), kAviso);
}

void TFrmSelContador::BtnNovoClick()
{
    TFrmCadContador f(m_p, this);
    f.Abre(0);
    f.exec();
    FormShow();
}

void TFrmSelContador::btnAlterarClick()
{
    const QModelIndex i = DbgridContador->currentIndex();
    if (!i.isValid())
        return;
    TFrmCadContador f(m_p, this);
    f.Abre(m_modelo->item(i.row(), 0)->data(Qt::UserRole).toInt());
    f.exec();
    FormShow();
}
