#include "orders/FrmEspera.h"

#include "orders/ManualOs.h"
#include "shell/DMPrincipal.h"
#include "shell/Janelas.h"
#include "shell/Mensagens.h"
#include "shell/Utf8.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmEspera);

namespace {

const QList<TFrmListaVeiculos::TColuna> kColunas = {
    {s("Tipo"), QStringLiteral("Tipo"), 12},
    {s("Nr."), QStringLiteral("CM_NUM_OS"), 6},
    {s("Entrada\nData"), QStringLiteral("CM_DAT_ENT"), 11},
    {s("Entrada\nHora"), QStringLiteral("CM_HOR_ENT"), 8},
    {s("Cliente"), QStringLiteral("CM_NOM_CLI"), 35},
    {s("Veículo\nModelo"), QStringLiteral("CM_VEC"), 19},
    {s("Veículo\nPlaca"), QStringLiteral("CM_PLC_VEC"), 9},
    {s("Veículo\nCor"), QStringLiteral("CM_COR_VEC"), 15},
    {s("Veículo\nPrisma"), QStringLiteral("CM_PRI_OS"), 7},
    {s("Previsão\nData"), QStringLiteral("CM_DATE_PRV"), 11},
    {s("Previsão\nHora"), QStringLiteral("CM_HOR_PRV"), 8},
    {s("Total R$"), QStringLiteral("CM_VAL_TOT"), 9},
};

} // namespace

TFrmEspera::TFrmEspera(TDMPrincipal& principal, QWidget* parent)
    : TFrmListaVeiculos(principal, parent, s("VEÍCULOS EM ESPERA"), kColunas)
{
    auto* notas = new QVBoxLayout;
    for (const char* n : {"Clique sobre o título da coluna na grade para ordenar",
                          "Duplo clique sobre o veículo em espera para visualizar a OS/Orçamento",
                          "NOTA: A grade exibe somente as OSs sem data de saída."})
        notas->addWidget(new QLabel(s(n), this));
    m_notas->addLayout(notas);
    m_notas->addWidget(ManualOs::CriaBotao(m_p, this, ManualOs::MenuVeiculosEmEspera()));
    m_topo->addStretch();
    DBGrid->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmEspera::OrdenaPelaColuna);
    PopImprimir->addAction(s("Imprimir"), this, &TFrmEspera::ImprimirClick);
    PopImprimir->addAction(s("Salvar em *.PDF"), this, &TFrmEspera::SalvarPDFClick);
    Filtra();
}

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
    if (bPrev)
        return QStringLiteral("CM_DATE_PRV, CM_HOR_PRV");
    return QStringLiteral("CM_NUM_OS");
}

void TFrmEspera::Filtra()
{
    mostra(ListaVeiculosOs::Consulta(filtro(), false, false, ordem()), false, {}, {});
}

void TFrmEspera::OrdenaPelaColuna(int iColuna)
{
    const QString campo = iColuna >= 0 && iColuna < kColunas.size() ? kColunas.at(iColuna).sCampo : QString();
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
    TFrmDMImpVecEspera dm(m_p);
    dm.sConsulta = Consulta();
    if (!dm.imprimir() && !dm.Erro().isEmpty())
        m_p.Mensagens().Erro(dm.Erro());
}

bool TFrmEspera::SalvarPDFClick()
{
    TFrmDMImpVecEspera dm(m_p);
    dm.sConsulta = Consulta();
    const QString arquivo = EscolheArquivo(QStringLiteral("Veiculos_espera.pdf"));
    if (arquivo.isEmpty())
        return false;
    if (dm.SalvarPDF(arquivo))
        return true;
    if (!dm.Erro().isEmpty())
        m_p.Mensagens().Erro(dm.Erro());
    return false;
}
