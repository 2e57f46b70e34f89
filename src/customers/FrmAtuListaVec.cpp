#include "customers/FrmAtuListaVec.h"

#include "customers/FrmAtuTabelaVeiculos.h"
#include "online/FonteVeiculos.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmAtuListaVec);

namespace {

QTableView* gradeFrmAtuListaVec(QWidget* pai, const char* nome, QStandardItemModel* modelo)
{
    auto* g = cria<QTableView>(pai, nome);
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAlternatingRowColors(true);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

TFrmAtuListaVec::TFrmAtuListaVec(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_fonte(CriaFonteVeiculosMariaDB()),
      m_atu(std::make_unique<TAtuListaVec>(principal, *m_fonte))
{
    setObjectName(QStringLiteral("FrmAtuListaVec"));
    setWindowTitle(QStringLiteral("ATUALIZAR LISTA DE VEÍCULOS"));
    auto* lay = new QVBoxLayout(this);
    auto* layGrades = new QHBoxLayout;

    GrpMontadoras = cria<QGroupBox>(this, "GrpMontadoras");
    GrpMontadoras->setTitle(QStringLiteral("Montadoras"));
    auto* layMont = new QVBoxLayout(GrpMontadoras);
    MdlMontadoras = cria<QStandardItemModel>(this, "MdlMontadoras");
    MdlMontadoras->setHorizontalHeaderLabels({QStringLiteral("Atualizar"), QStringLiteral("Montadora")});
    GrdMontadoras = gradeFrmAtuListaVec(GrpMontadoras, "GrdMontadoras", MdlMontadoras);
    layMont->addWidget(GrdMontadoras);
    auto* layMarca = new QHBoxLayout;
    BtnMarcarTodas = cria<QPushButton>(GrpMontadoras, "BtnMarcarTodas");
    BtnMarcarTodas->setText(QStringLiteral("Marcar Todas"));
    BtnDesmarcarTodas = cria<QPushButton>(GrpMontadoras, "BtnDesmarcarTodas");
    BtnDesmarcarTodas->setText(QStringLiteral("Desmarcar Todas"));
    layMarca->addWidget(BtnMarcarTodas);
    layMarca->addWidget(BtnDesmarcarTodas);
    layMarca->addStretch();
    layMont->addLayout(layMarca);
    layGrades->addWidget(GrpMontadoras, 2);

    GrpVeiculos = cria<QGroupBox>(this, "GrpVeiculos");
    GrpVeiculos->setTitle(QStringLiteral("Relação de Veículos da Montadora"));
    auto* layVec = new QVBoxLayout(GrpVeiculos);
    MdlVeiculos = cria<QStandardItemModel>(this, "MdlVeiculos");
    MdlVeiculos->setHorizontalHeaderLabels({QStringLiteral("Veículo"), QStringLiteral("Montadora")});
    GrdVeiculos = gradeFrmAtuListaVec(GrpVeiculos, "GrdVeiculos", MdlVeiculos);
    layVec->addWidget(GrdVeiculos);
    layGrades->addWidget(GrpVeiculos, 3);
    lay->addLayout(layGrades, 1);

    auto* layRodape = new QHBoxLayout;
    LblStatus = cria<QLabel>(this, "LblStatus");
    LblStatus->setText(QStringLiteral("Aguardando"));
    ProgressBar1 = cria<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    BtnAtualizar = cria<QPushButton>(this, "BtnAtualizar");
    BtnAtualizar->setText(QStringLiteral("Atualizar"));
    layRodape->addWidget(LblStatus);
    layRodape->addWidget(ProgressBar1, 1);
    layRodape->addWidget(BtnAtualizar);
    lay->addLayout(layRodape);

    TimerConecta = cria<QTimer>(this, "TimerConecta");
    TimerConecta->setSingleShot(true);
    TimerConecta->setInterval(0);

    connect(TimerConecta, &QTimer::timeout, this, &TFrmAtuListaVec::TimerConectaTimer);
    connect(BtnAtualizar, &QPushButton::clicked, this, &TFrmAtuListaVec::BtnAtualizarClick);
    connect(BtnMarcarTodas, &QPushButton::clicked, this, &TFrmAtuListaVec::BtnMarcarTodasClick);
    connect(BtnDesmarcarTodas, &QPushButton::clicked, this, &TFrmAtuListaVec::BtnDesmarcarTodasClick);
    connect(GrdMontadoras->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmAtuListaVec::GrdMontadorasCurrentChanged);

    resize(820, 560);
    m_p.LigaPrevineFormHide(this);
}

TFrmAtuListaVec::~TFrmAtuListaVec() = default;

void TFrmAtuListaVec::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Connect once the window is up, so the user sees what is waiting.
    if (!m_mostrada) {
        m_mostrada = true;
        TimerConecta->start();
    }
}

void TFrmAtuListaVec::TimerConectaTimer()
{
    TimerConecta->stop();
    Filtra();
}

void TFrmAtuListaVec::Filtra()
{
    m_atu->sTipo = sTipo;
    QStringList montadoras;
    if (!m_atu->Filtra(montadoras)) {
        reject();
        return;
    }
    {
        const QSignalBlocker bloqueio(GrdMontadoras->selectionModel());
        GradeMontadoras::Preenche(*MdlMontadoras, montadoras, false);
    }
    GrdMontadoras->resizeColumnToContents(0);
    if (MdlMontadoras->rowCount() > 0)
        GrdMontadoras->setCurrentIndex(MdlMontadoras->index(0, 1));
    else
        mostraModelos({});
}

void TFrmAtuListaVec::mostraModelos(const QList<TModeloOnline>& modelos)
{
    MdlVeiculos->removeRows(0, MdlVeiculos->rowCount());
    for (const TModeloOnline& m : modelos)
        MdlVeiculos->appendRow({new QStandardItem(m.sVeiculo), new QStandardItem(m.sMontadora)});
}

void TFrmAtuListaVec::GrdMontadorasCurrentChanged()
{
    if (m_atualizando)
        return;
    const int linha = GrdMontadoras->currentIndex().row();
    QList<TModeloOnline> modelos;
    if (linha >= 0)
        m_atu->Modelos(MdlMontadoras->item(linha, 1)->text(), modelos);
    mostraModelos(modelos);
}

QStringList TFrmAtuListaVec::MontadorasMarcadas() const
{
    return GradeMontadoras::Marcadas(*MdlMontadoras);
}

void TFrmAtuListaVec::BtnMarcarTodasClick()
{
    GradeMontadoras::MarcaTodas(*MdlMontadoras, true);
}

void TFrmAtuListaVec::BtnDesmarcarTodasClick()
{
    GradeMontadoras::MarcaTodas(*MdlMontadoras, false);
}

void TFrmAtuListaVec::BtnAtualizarClick()
{
    const QStringList montadoras = MontadorasMarcadas();
    m_atu->sTipo = sTipo;
    if (!montadoras.isEmpty()) {
        LblStatus->setText(QStringLiteral("Atualizando"));
        ProgressBar1->setRange(0, 0); // marquee
        BtnAtualizar->setEnabled(false);
    }
    m_atualizando = true;
    m_atu->Atualiza(montadoras, [this](const QString& montadora, const QList<TModeloOnline>& modelos) {
        const auto achadas = MdlMontadoras->findItems(montadora, Qt::MatchExactly, 1);
        if (!achadas.isEmpty())
            GrdMontadoras->setCurrentIndex(MdlMontadoras->index(achadas.first()->row(), 1));
        mostraModelos(modelos);
        QCoreApplication::processEvents();
    });
    m_atualizando = false;
    itot = m_atu->itot;
    LblStatus->setText(QStringLiteral("Aguardando"));
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    BtnAtualizar->setEnabled(true);
}
