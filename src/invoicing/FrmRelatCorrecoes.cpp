/*
 * Lists corrections for the chosen period and register. Both filter groups signal their changes to
 * Filtra, which has TRelatCorrecoes read the rows again and rebuilds the grid's model from them.
 * Showing the window first resets both groups and then fills the grid.
 */
#include "invoicing/FrmRelatCorrecoes.h"

#include "cash/GrupoCaixa.h"
#include "ui/Grades.h"
#include "ui/GrupoPeriodo.h"
#include "invoicing/RelatCorrecoes.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmRelatCorrecoes);

TFrmRelatCorrecoes::TFrmRelatCorrecoes(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmRelatCorrecoes"));
    setWindowTitle(s("ALTERAÇÕES NOS MOVIMENTOS DO CAIXA e RECEBIMENTOS"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    m_p.LigaPrevineFormHide(this);

    GrpPeriodo = new TGrupoPeriodo(m_p, this, false);
    GrpCaixa = new TGrupoCaixa(m_p, this);
    const QStringList titulos{s("Data"), s("Caixa"), s("Tipo"), s("Descrição"), s("Feito por"), s("Valor R$")};
    m_modelo = new QStandardItemModel(0, titulos.size(), this);
    m_modelo->setHorizontalHeaderLabels(titulos);
    DBGrid1 = CriaGradeLista(this, "DBGrid1", m_modelo);
    GrpPeriodo->DefineDestinoEnter(DBGrid1);

    auto* filtros = new QHBoxLayout;
    filtros->addWidget(GrpPeriodo);
    filtros->addWidget(GrpCaixa, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(filtros);
    lay->addWidget(DBGrid1, 1);
    resize(900, 560);

    connect(GrpPeriodo, &TGrupoPeriodo::mudou, this, &TFrmRelatCorrecoes::Filtra);
    connect(GrpCaixa, &TGrupoCaixa::Mudou, this, &TFrmRelatCorrecoes::Filtra);
}

void TFrmRelatCorrecoes::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, for example on restoring a minimized
    // window; returning here keeps the filters the user has set.
    if (e->spontaneous())
        return;
    // Both groups are set before Filtra, which reads their current values. The explicit call fills
    // the grid even if setting them emits no change.
    GrpPeriodo->Inicia();
    GrpCaixa->Todos();
    Filtra();
}

void TFrmRelatCorrecoes::Filtra()
{
    const QList<TLinhaCorrecao> linhas = TRelatCorrecoes(m_p).Filtra(GrpCaixa->iCodCxaSel, GrpPeriodo->Inicio(), GrpPeriodo->Fim());
    // removeRows takes away the data rows only; clear() would drop the column titles set in the
    // constructor too.
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (const TLinhaCorrecao& l : linhas) {
        auto* valor = new QStandardItem(l.iValor.Texto());
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* itemData = new QStandardItem(l.data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        // The correction's code travels with the row, unseen, on its first cell.
        itemData->setData(l.iCodigo, Qt::UserRole);
        m_modelo->appendRow({itemData, new QStandardItem(l.sCaixa), new QStandardItem(l.sTipoPgt), new QStandardItem(l.sDescricao),
                             new QStandardItem(l.sFeitoPor), valor});
    }
}
