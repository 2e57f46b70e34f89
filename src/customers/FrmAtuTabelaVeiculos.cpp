#include "customers/FrmAtuTabelaVeiculos.h"

#include "online/FonteVeiculos.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

REGISTRA_JANELA(TFrmAtuTabelaVeiculos);

void GradeMontadoras::Preenche(QStandardItemModel& modelo, const QStringList& montadoras, bool bMarcadas)
{
    modelo.removeRows(0, modelo.rowCount());
    for (const QString& m : montadoras) {
        auto* marca = new QStandardItem;
        marca->setCheckable(true);
        marca->setCheckState(bMarcadas ? Qt::Checked : Qt::Unchecked);
        modelo.appendRow({marca, new QStandardItem(m)});
    }
}

QStringList GradeMontadoras::Marcadas(const QStandardItemModel& modelo)
{
    QStringList r;
    for (int i = 0; i < modelo.rowCount(); ++i)
        if (modelo.item(i, 0)->checkState() == Qt::Checked)
            r << modelo.item(i, 1)->text();
    return r;
}

void GradeMontadoras::MarcaTodas(QStandardItemModel& modelo, bool bMarcar)
{
    for (int i = 0; i < modelo.rowCount(); ++i)
        modelo.item(i, 0)->setCheckState(bMarcar ? Qt::Checked : Qt::Unchecked);
}

TFrmAtuTabelaVeiculos::TFrmAtuTabelaVeiculos(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_fonte(CriaFonteVeiculosMariaDB()),
      m_atu(std::make_unique<TAtuTabelaVeiculos>(principal, *m_fonte))
{
    setObjectName(QStringLiteral("FrmAtuTabelaVeiculos"));
    setWindowTitle(QStringLiteral("ATUALIZAR TABELA DE VEÍCULOS DO SISTEMA"));
    auto* lay = new QVBoxLayout(this);

    GrpMontadoras = cria<QGroupBox>(this, "GrpMontadoras");
    GrpMontadoras->setTitle(QStringLiteral("SELECIONE AS MONTADORAS"));
    auto* layMont = new QVBoxLayout(GrpMontadoras);
    MdlMontadoras = cria<QStandardItemModel>(this, "MdlMontadoras");
    MdlMontadoras->setHorizontalHeaderLabels({QStringLiteral("Marcada"), QStringLiteral("Montadora")});
    GrdMontadoras = cria<QTableView>(GrpMontadoras, "GrdMontadoras");
    GrdMontadoras->setModel(MdlMontadoras);
    GrdMontadoras->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdMontadoras->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdMontadoras->setAlternatingRowColors(true);
    GrdMontadoras->verticalHeader()->hide();
    GrdMontadoras->horizontalHeader()->setStretchLastSection(true);
    layMont->addWidget(GrdMontadoras);
    auto* layMarca = new QHBoxLayout;
    BtnMarcarTodas = cria<QPushButton>(GrpMontadoras, "BtnMarcarTodas");
    BtnMarcarTodas->setText(QStringLiteral("Marcar todas"));
    BtnDesmarcarTodas = cria<QPushButton>(GrpMontadoras, "BtnDesmarcarTodas");
    BtnDesmarcarTodas->setText(QStringLiteral("Desmarcar todas"));
    layMarca->addWidget(BtnMarcarTodas);
    layMarca->addWidget(BtnDesmarcarTodas);
    layMarca->addStretch();
    layMont->addLayout(layMarca);
    lay->addWidget(GrpMontadoras, 1);

    GrpTipos = cria<QGroupBox>(this, "GrpTipos");
    GrpTipos->setTitle(QStringLiteral("ATUALIZAR  SOMENTE..."));
    auto* layTipos = new QHBoxLayout(GrpTipos);
    ChkCarros = cria<QCheckBox>(GrpTipos, "ChkCarros");
    ChkCarros->setText(QStringLiteral("CARROS"));
    ChkMotos = cria<QCheckBox>(GrpTipos, "ChkMotos");
    ChkMotos->setText(QStringLiteral("MOTOS"));
    ChkCaminhoes = cria<QCheckBox>(GrpTipos, "ChkCaminhoes");
    ChkCaminhoes->setText(QStringLiteral("CAMINHÕES"));
    for (QCheckBox* c : {ChkCarros, ChkMotos, ChkCaminhoes}) {
        c->setChecked(true);
        layTipos->addWidget(c);
    }
    layTipos->addStretch();
    lay->addWidget(GrpTipos);

    LblNota = cria<QLabel>(this, "LblNota");
    LblNota->setWordWrap(true);
    LblNota->setText(QStringLiteral(
        "Nota: No servidor da Zavor, existe um cadastro com milhares de veículos disponíveis para você. Essa função "
        "verificará, com base nas montadoras e filtros selecionados acima, se existe algum veículo a ser acrescentado "
        "no sistema."));
    lay->addWidget(LblNota);

    LblStatus = cria<QLabel>(this, "LblStatus");
    LblStatus->setText(QStringLiteral("Aguardando"));
    LblStatus->hide();
    lay->addWidget(LblStatus);
    ProgressBar1 = cria<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->hide();
    lay->addWidget(ProgressBar1);

    auto* layBotoes = new QHBoxLayout;
    layBotoes->addStretch();
    BtnAtualizar = cria<QPushButton>(this, "BtnAtualizar");
    BtnAtualizar->setText(QStringLiteral("Atualizar"));
    layBotoes->addWidget(BtnAtualizar);
    lay->addLayout(layBotoes);

    for (QPushButton* b : {BtnAtualizar, BtnMarcarTodas, BtnDesmarcarTodas})
        b->setEnabled(false);

    TimerConecta = cria<QTimer>(this, "TimerConecta");
    TimerConecta->setSingleShot(true);
    TimerConecta->setInterval(1000);

    connect(TimerConecta, &QTimer::timeout, this, &TFrmAtuTabelaVeiculos::TimerConectaTimer);
    connect(BtnAtualizar, &QPushButton::clicked, this, &TFrmAtuTabelaVeiculos::BtnAtualizarClick);
    connect(BtnMarcarTodas, &QPushButton::clicked, this, &TFrmAtuTabelaVeiculos::BtnMarcarTodasClick);
    connect(BtnDesmarcarTodas, &QPushButton::clicked, this, &TFrmAtuTabelaVeiculos::BtnDesmarcarTodasClick);

    resize(560, 600);
    m_p.LigaPrevineFormHide(this);
}

TFrmAtuTabelaVeiculos::~TFrmAtuTabelaVeiculos() = default;

void TFrmAtuTabelaVeiculos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The window appears first; the connection, which may take a while, comes a moment later.
    if (!m_mostrada) {
        m_mostrada = true;
        TimerConecta->start();
    }
}

void TFrmAtuTabelaVeiculos::TimerConectaTimer()
{
    TimerConecta->stop();
    QStringList montadoras;
    if (!m_atu->ConectaMySQL() || !m_atu->CarregaMontadoras(montadoras)) {
        reject();
        return;
    }
    GradeMontadoras::Preenche(*MdlMontadoras, montadoras, true);
    GrdMontadoras->resizeColumnToContents(0);
    for (QPushButton* b : {BtnAtualizar, BtnMarcarTodas, BtnDesmarcarTodas})
        b->setEnabled(true);
}

QStringList TFrmAtuTabelaVeiculos::MontadorasMarcadas() const
{
    return GradeMontadoras::Marcadas(*MdlMontadoras);
}

void TFrmAtuTabelaVeiculos::BtnMarcarTodasClick()
{
    GradeMontadoras::MarcaTodas(*MdlMontadoras, true);
}

void TFrmAtuTabelaVeiculos::BtnDesmarcarTodasClick()
{
    GradeMontadoras::MarcaTodas(*MdlMontadoras, false);
}

void TFrmAtuTabelaVeiculos::BtnAtualizarClick()
{
    const QStringList montadoras = MontadorasMarcadas();
    const bool comTipo = ChkCarros->isChecked() || ChkMotos->isChecked() || ChkCaminhoes->isChecked();
    if (!montadoras.isEmpty() && comTipo) {
        GrdMontadoras->setUpdatesEnabled(false);
        LblStatus->setText(QStringLiteral("Atualizando..."));
        LblStatus->show();
        ProgressBar1->setRange(0, 1);
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        BtnAtualizar->setEnabled(false);
    }
    const auto progresso = [this](qint64 feitos, qint64 total) {
        // The bar counts in int; a larger table is shown in proportion.
        const double escala = total > 1000000 ? 1000000.0 / static_cast<double>(total) : 1.0;
        ProgressBar1->setMaximum(std::max(1, static_cast<int>(static_cast<double>(total) * escala)));
        ProgressBar1->setValue(static_cast<int>(static_cast<double>(feitos) * escala));
        QCoreApplication::processEvents();
    };
    const auto r = m_atu->Atualiza(montadoras, ChkCarros->isChecked(), ChkMotos->isChecked(), ChkCaminhoes->isChecked(),
                                   progresso);
    GrdMontadoras->setUpdatesEnabled(true);
    BtnAtualizar->setEnabled(true);
    if (r == TAtuTabelaVeiculos::TResultado::Feito)
        accept();
}
