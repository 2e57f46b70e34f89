/*
 * Shows the vehicles in waiting as a sortable list, with printing, PDF and SMS for the selected
 * order. The base window owns the grid and the rows; this class supplies the columns, the sort
 * order and the actions. A click on a column title sets one of the sort flags and calls Filtra,
 * which runs the query again with the order that ordem derives from them. The SMS button works on
 * the row that is current in the grid.
 */
#include "orders/FrmEspera.h"

#include "orders/ManualOs.h"
#include "orders/SmsOs.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmEspera);


// The names passed to the base are the grid's fields in display order; OrdenaPelaColuna gets a
// field back from its column number through Campo. Filtra comes last, so the list is already
// loaded when the constructor ends.
TFrmEspera::TFrmEspera(TDMPrincipal& principal, QWidget* parent)
    : TFrmListaVeiculos(principal, parent, s("VEÍCULOS EM ESPERA"),
                        {QStringLiteral("Tipo"), QStringLiteral("CM_NUM_OS"), QStringLiteral("CM_DAT_ENT"),
                         QStringLiteral("CM_HOR_ENT"), QStringLiteral("CM_NOM_CLI"), QStringLiteral("CM_VEC"),
                         QStringLiteral("CM_PLC_VEC"), QStringLiteral("CM_COR_VEC"), QStringLiteral("CM_PRI_OS"),
                         QStringLiteral("CM_DATE_PRV"), QStringLiteral("CM_HOR_PRV"), QStringLiteral("CM_VAL_TOT")})
{
    auto* notas = new QVBoxLayout;
    for (const char* n : {"Clique sobre o título da coluna na grade para ordenar",
                          "Duplo clique sobre o veículo em espera para visualizar a OS/Orçamento",
                          "NOTA: A grade exibe somente as OSs sem data de saída."})
        notas->addWidget(new QLabel(s(n), this));
    m_notas->addLayout(notas, 1);
    m_notas->addWidget(ManualOs::CriaBotao(m_p, this, ManualOs::MenuVeiculosEmEspera()));
    m_topo->addStretch();
    BitBtn1 = new QPushButton(s("Enviar SMS"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    m_notas->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmEspera::BitBtn1Click);
    DBGrid->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmEspera::OrdenaPelaColuna);
    PopImprimir->addAction(s("Imprimir"), this, &TFrmEspera::ImprimirClick);
    PopImprimir->addAction(s("Salvar em *.PDF"), this, &TFrmEspera::SalvarPDFClick);
    Filtra();
}

// The first flag set decides, and with none set the order number does. bOS is not tested, being
// the case that remains.
QString TFrmEspera::ordem() const
{
    if (bCliente)
        return QStringLiteral("CM_NOM_CLI");
    if (bVec)
        return QStringLiteral("CM_VEC");
    if (bPlaca)
        return QStringLiteral("CM_PLC_VEC");
    if (bPrisma)
        return QStringLiteral("CM_PRI_OS");
    // Date and time are sorted together, so that vehicles due on the same day follow each other by
    // hour.
    if (bPrev)
        return QStringLiteral("CM_DATE_PRV, CM_HOR_PRV");
    return QStringLiteral("CM_NUM_OS");
}

void TFrmEspera::Filtra()
{
    mostra(ListaVeiculosOs::Consulta(filtro(), false, false, ordem()), false, {}, {});
}

// Each flag is assigned anew, so the previous choice is dropped. Clicking CM_HOR_PRV sets bPrev,
// the same as CM_DATE_PRV. A column without a flag, such as CM_COR_VEC or CM_VAL_TOT, sets bOS and
// sorts by order number. A second click on the same column keeps the same order.
void TFrmEspera::OrdenaPelaColuna(int iColuna)
{
    const QString campo = Campo(iColuna);
    bCliente = campo == QStringLiteral("CM_NOM_CLI");
    bVec = campo == QStringLiteral("CM_VEC");
    bPlaca = campo == QStringLiteral("CM_PLC_VEC");
    bPrisma = campo == QStringLiteral("CM_PRI_OS");
    bPrev = campo == QStringLiteral("CM_DATE_PRV") || campo == QStringLiteral("CM_HOR_PRV");
    bOS = !(bCliente || bVec || bPlaca || bPrisma || bPrev);
    Filtra();
}

void TFrmEspera::ImprimirClick()
{
    // A new report module for each output, gone when the method returns, so nothing carries over
    // from one print to the next.
    TFrmDMImpVecEspera dm(m_p);
    imprime(dm);
}

bool TFrmEspera::SalvarPDFClick()
{
    TFrmDMImpVecEspera dm(m_p);
    return salvaPDF(dm, QStringLiteral("Veiculos_espera.pdf"));
}

void TFrmEspera::BitBtn1Click()
{
    TSmsOs sms(m_p);
    // Asked before the selection is looked at: without authorisation the method ends here, with no
    // message about a missing order.
    if (!sms.Autoriza())
        return;
    const QModelIndex i = DBGrid->currentIndex();
    // The grid may have no current cell, and the index must also fall inside Linhas() before at()
    // is called, since at() requires a valid position.
    if (Linhas().isEmpty() || !i.isValid() || i.row() >= Linhas().size()) {
        m_p.Mensagens().Aviso(s("Nenhuma Ordem de Serviço selecionada."), kAviso);
        return;
    }
    const QVariantMap& l = Linhas().at(i.row());
    // CM_COD_OS and CM_COD_CLI are not among the columns displayed; they are read from the row's
    // map. A missing or non-numeric value would become 0.
    sms.MostraMenu(this, l.value(QStringLiteral("CM_COD_OS")).toInt(), l.value(QStringLiteral("CM_COD_CLI")).toInt(), true,
                   l.value(QStringLiteral("CM_TIPO")).toString().trimmed(), false);
}
