#include "cash/FrmSelEnviosCarteira.h"

#include "shell/Cadastro.h"
#include "shell/Controles.h"
#include "shell/DMPrincipal.h"
#include "shell/Janelas.h"
#include "shell/Texto.h"
#include "shell/Utf8.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelEnviosCarteira);

TFrmSelEnviosCarteira::TFrmSelEnviosCarteira(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSelEnviosCarteira"));
    setWindowTitle(s("ENVIOS A CARTEIRA"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    auto* grpCaixa = new QGroupBox(s("CAIXA"), this);
    auto* lc = new QHBoxLayout(grpCaixa);
    EdtCaixa = CriaSomenteLeitura(grpCaixa, "EdtCaixa");
    lc->addWidget(EdtCaixa);
    lay->addWidget(grpCaixa);
    GrdEnvios = cria<QTableWidget>(this, "GrdEnvios");
    GrdEnvios->setColumnCount(6);
    GrdEnvios->setHorizontalHeaderLabels({s("Marcado"), s("Origem"), s("Número"), s("Valor Total"), s("Cliente"), s("Informação adicional")});
    GrdEnvios->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdEnvios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdEnvios->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(GrdEnvios, 1);
    auto* linha = new QHBoxLayout;
    BtnDesmarcar = cria<QPushButton>(this, "BtnDesmarcar");
    BtnDesmarcar->setText(s("Desmarcar todos"));
    LblTotal = cria<QLabel>(this, "LblTotal");
    BtnConcluido = cria<QPushButton>(this, "BtnConcluido");
    BtnConcluido->setText(s("Concluído"));
    linha->addWidget(BtnDesmarcar);
    linha->addWidget(new QLabel(s("Total Selecionado:"), this));
    linha->addWidget(LblTotal);
    linha->addStretch(1);
    linha->addWidget(BtnConcluido);
    lay->addLayout(linha);
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    connect(GrdEnvios, &QTableWidget::itemChanged, this, &TFrmSelEnviosCarteira::SomaMarcados);
    connect(BtnDesmarcar, &QPushButton::clicked, this, &TFrmSelEnviosCarteira::BtnDesmarcarClick);
    connect(BtnConcluido, &QPushButton::clicked, this, &TFrmSelEnviosCarteira::BtnConcluidoClick);
    resize(760, 400);
}

void TFrmSelEnviosCarteira::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
    QTimer::singleShot(0, this, [this] {
        raise();
        activateWindow();
    });
}

void TFrmSelEnviosCarteira::FormShow()
{
    TentaCadastro(m_p, [this] {
        EdtCaixa->setText(TDifCaixa::DescricaoCaixa(m_p, iCodCxa));
        m_envios = TDifCaixa(m_p, iCodCxa, iCodDiaCxa, EdtCaixa->text()).Envios();
    });
    const QSignalBlocker b(GrdEnvios);
    GrdEnvios->setRowCount(int(m_envios.size()));
    for (int i = 0; i < m_envios.size(); ++i) {
        const TEnvioDif& e = m_envios[i];
        auto* marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        marca->setCheckState(Qt::Unchecked);
        GrdEnvios->setItem(i, 0, marca);
        GrdEnvios->setItem(i, 1, new QTableWidgetItem(e.sOrigem));
        GrdEnvios->setItem(i, 2, new QTableWidgetItem(e.sNumero));
        GrdEnvios->setItem(i, 3, new QTableWidgetItem(Texto::FormatFloat(QStringLiteral("#,##0.00"), double(e.iTotal) / 100.0)));
        GrdEnvios->setItem(i, 4, new QTableWidgetItem(e.sCliente));
        GrdEnvios->setItem(i, 5, new QTableWidgetItem(e.sInfo));
    }
    SomaMarcados();
}

void TFrmSelEnviosCarteira::SomaMarcados()
{
    qint64 total = 0;
    for (int i = 0; i < m_envios.size(); ++i)
        if (GrdEnvios->item(i, 0) && GrdEnvios->item(i, 0)->checkState() == Qt::Checked)
            total += m_envios[i].iTotal;
    LblTotal->setText(Texto::FormatFloat(QStringLiteral("#,##0.00"), double(total) / 100.0));
}

void TFrmSelEnviosCarteira::BtnDesmarcarClick()
{
    {
        const QSignalBlocker b(GrdEnvios);
        for (int i = 0; i < GrdEnvios->rowCount(); ++i)
            GrdEnvios->item(i, 0)->setCheckState(Qt::Unchecked);
    }
    SomaMarcados();
}

void TFrmSelEnviosCarteira::BtnConcluidoClick()
{
    QList<TEnvioDif> marcados;
    for (int i = 0; i < m_envios.size(); ++i)
        if (GrdEnvios->item(i, 0)->checkState() == Qt::Checked)
            marcados << m_envios[i];
    int n = -1;
    TentaCadastro(m_p, [&] { n = TDifCaixa(m_p, iCodCxa, iCodDiaCxa, EdtCaixa->text()).AdicionaEnvios(marcados); });
    if (n >= 0)
        accept();
}
