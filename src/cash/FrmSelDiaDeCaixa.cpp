/*
 * Lets the user pick one cash day from a list filtered by period and register. Any change in
 * either filter group leads to Filtra, which reads the matching days into m_dias and rebuilds the
 * grid in the same order. BtnSelecionarClick depends on that order: it turns the current grid row
 * into a position in m_dias and leaves the key found there in iCodDiaSel. The opener reads that
 * field after the dialog is accepted.
 */
#include "cash/FrmSelDiaDeCaixa.h"

#include "cash/GrupoCaixa.h"
#include "ui/GrupoPeriodo.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelDiaDeCaixa);

TFrmSelDiaDeCaixa::TFrmSelDiaDeCaixa(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSelDiaDeCaixa"));
    setWindowTitle(s("SELECIONAR DIA DE CAIXA"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    m_p.LigaPrevineFormHide(this);

    GrpPeriodo = new TGrupoPeriodo(m_p, this, true);
    GrpCaixa = new TGrupoCaixa(m_p, this);
    m_modelo = new QStandardItemModel(0, 3, this);
    m_modelo->setHorizontalHeaderLabels({s("Caixa"), s("Abertura"), s("Fechamento")});
    DBGrid1 = CriaGradeLista(this, "DBGrid1", m_modelo);
    // The two dates, columns 1 and 2, share the heading "Data". Replacing the header discards
    // settings made on the old one, so the stretch of the last section has to be set after this.
    DBGrid1->setHorizontalHeader(new TCabecalhoGrupos({{1, 2, s("Data")}}, DBGrid1));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    GrpPeriodo->DefineDestinoEnter(DBGrid1);
    LigaEnterNaGrade(DBGrid1, [this] { BtnSelecionarClick(); });

    LblDica = cria<QLabel>(this, "LblDica");
    LblDica->setText(s("Duplo clique ou tecle enter na grade para selecionar um dia de caixa."));
    BtnSelecionar = CriaBotao(this, "BtnSelecionar", s("Selecionar"));
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(GrpPeriodo);
    filtros->addWidget(GrpCaixa, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(LblDica, 1);
    rodape->addWidget(BtnSelecionar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(filtros);
    lay->addWidget(DBGrid1, 1);
    lay->addLayout(rodape);
    resize(720, 480);

    // The period is initialised before the signals are connected, so a change it announces here
    // does not start a reading; the first one comes with showEvent.
    GrpPeriodo->Inicia();
    connect(GrpPeriodo, &TGrupoPeriodo::mudou, this, &TFrmSelDiaDeCaixa::Filtra);
    connect(GrpCaixa, &TGrupoCaixa::Mudou, this, &TFrmSelDiaDeCaixa::Filtra);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmSelDiaDeCaixa::BtnSelecionarClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmSelDiaDeCaixa::BtnSelecionarClick);
}

void TFrmSelDiaDeCaixa::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show event comes from the window system, for example on restoring a minimised
    // window. Leaving here keeps the filter and the selected row in that case.
    if (e->spontaneous())
        return;
    GrpCaixa->Todos();
    Filtra();
}

void TFrmSelDiaDeCaixa::Filtra()
{
    m_dias = ExtratoCaixa::Dias(m_p, GrpCaixa->iCodCxaSel, GrpPeriodo->SemPeriodo(), GrpPeriodo->Inicio(), GrpPeriodo->Fim());
    // Only the rows are removed; clear() would take the column headings with them.
    m_modelo->removeRows(0, m_modelo->rowCount());
    // A day without a valid closing date gets an empty "Fechamento" cell.
    for (const TDiaDeCaixa& d : m_dias)
        m_modelo->appendRow({new QStandardItem(d.sCaixa), new QStandardItem(d.data.toString(QStringLiteral("dd/MM/yyyy"))),
                             new QStandardItem(d.fechado.isValid() ? d.fechado.toString(QStringLiteral("dd/MM/yyyy")) : QString())});
    if (!m_dias.isEmpty())
        DBGrid1->selectRow(0);
}

void TFrmSelDiaDeCaixa::BtnSelecionarClick()
{
    // No current cell gives -1. The range check matters because at() requires a valid position:
    // with three days in the list, only rows 0 to 2 get past it.
    const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
    if (m_dias.isEmpty() || linha < 0 || linha >= m_dias.size()) {
        m_p.Mensagens().Informacao(s("Nenhum dia de caixa para ser selecionado."), kAviso);
        return;
    }
    iCodDiaSel = m_dias.at(linha).iCodDia;
    accept();
}
