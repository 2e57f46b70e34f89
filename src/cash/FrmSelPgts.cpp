#include "cash/FrmSelPgts.h"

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

REGISTRA_JANELA(TFrmSelPgts);

QString TFrmSelPgts::Titulo(const QString& sTipo)
{
    if (sTipo == QLatin1String("DIN"))
        return s("RECEBIMENTOS EM DINHEIRO");
    if (sTipo == QLatin1String("CAR"))
        return s("RECEBIMENTOS EM CARTÃO");
    if (sTipo == QLatin1String("CHQ"))
        return s("RECEBIMENTOS EM CHEQUE");
    if (sTipo == QLatin1String("BLT"))
        return s("RECEBIMENTOS EM BOLETO");
    if (sTipo == QLatin1String("PRV"))
        return s("RECEBIMENTOS PREVISTOS");
    return s("PAGAMENTOS EM CARTÃO");
}

TFrmSelPgts::TFrmSelPgts(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSelPgts"));
    setWindowTitle(Titulo(QString()));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    auto* grpCaixa = new QGroupBox(s("CAIXA"), this);
    auto* lc = new QHBoxLayout(grpCaixa);
    EdtCaixa = CriaSomenteLeitura(grpCaixa, "EdtCaixa");
    lc->addWidget(EdtCaixa);
    lay->addWidget(grpCaixa);
    GrdPgts = cria<QTableWidget>(this, "GrdPgts");
    GrdPgts->setColumnCount(6);
    GrdPgts->setHorizontalHeaderLabels({s("Marcado"), s("Valor"), s("Parcela"), s("Data"), s("Bom para"), s("Informações")});
    GrdPgts->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdPgts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdPgts->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(GrdPgts, 1);
    auto* linha = new QHBoxLayout;
    BtnDesmarcar = cria<QPushButton>(this, "BtnDesmarcar");
    BtnDesmarcar->setText(s("Desmarcar todos"));
    LblTotalMarcado = cria<QLabel>(this, "LblTotalMarcado");
    BtnConcluido = cria<QPushButton>(this, "BtnConcluido");
    BtnConcluido->setText(s("Concluído"));
    linha->addWidget(BtnDesmarcar);
    linha->addWidget(new QLabel(s("TOTAL MARCADO"), this));
    linha->addWidget(LblTotalMarcado);
    linha->addStretch(1);
    linha->addWidget(BtnConcluido);
    lay->addLayout(linha);
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    connect(GrdPgts, &QTableWidget::itemChanged, this, &TFrmSelPgts::SomaMarcados);
    connect(BtnDesmarcar, &QPushButton::clicked, this, &TFrmSelPgts::BtnDesmarcarClick);
    connect(BtnConcluido, &QPushButton::clicked, this, &TFrmSelPgts::BtnConcluidoClick);
    resize(760, 400);
}

void TFrmSelPgts::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
    QTimer::singleShot(0, this, [this] {
        raise();
        activateWindow();
    });
}

void TFrmSelPgts::FormShow()
{
    setWindowTitle(Titulo(sTipoPgt));
    TentaCadastro(m_p, [this] {
        EdtCaixa->setText(TDifCaixa::DescricaoCaixa(m_p, iCodCxa));
        m_pgts = TDifCaixa(m_p, iCodCxa, iCodDiaCxa, EdtCaixa->text()).Pagamentos(sTipoPgt);
    });
    const QSignalBlocker b(GrdPgts);
    GrdPgts->setRowCount(int(m_pgts.size()));
    const QString dma = QStringLiteral("dd/MM/yyyy");
    for (int i = 0; i < m_pgts.size(); ++i) {
        const TPgtDia& p = m_pgts[i];
        auto* marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        marca->setCheckState(Qt::Unchecked);
        GrdPgts->setItem(i, 0, marca);
        GrdPgts->setItem(i, 1, new QTableWidgetItem(Texto::FormatFloat(QStringLiteral("#,##0.00"), double(p.iValor) / 100.0)));
        GrdPgts->setItem(i, 2, new QTableWidgetItem(p.sParcela));
        GrdPgts->setItem(i, 3, new QTableWidgetItem(p.data.toString(dma)));
        GrdPgts->setItem(i, 4, new QTableWidgetItem(p.bomPara.toString(dma)));
        GrdPgts->setItem(i, 5, new QTableWidgetItem(p.sInformacoes));
    }
    SomaMarcados();
}

void TFrmSelPgts::SomaMarcados()
{
    qint64 total = 0;
    for (int i = 0; i < m_pgts.size(); ++i)
        if (GrdPgts->item(i, 0) && GrdPgts->item(i, 0)->checkState() == Qt::Checked)
            total += m_pgts[i].iValor;
    LblTotalMarcado->setText(Texto::FormatFloat(QStringLiteral("#,##0.00"), double(total) / 100.0));
}

void TFrmSelPgts::BtnDesmarcarClick()
{
    {
        const QSignalBlocker b(GrdPgts);
        for (int i = 0; i < GrdPgts->rowCount(); ++i)
            GrdPgts->item(i, 0)->setCheckState(Qt::Unchecked);
    }
    SomaMarcados();
}

void TFrmSelPgts::BtnConcluidoClick()
{
    sCodPgtsSel.clear();
    QList<TPgtDia> marcados;
    for (int i = 0; i < m_pgts.size(); ++i)
        if (GrdPgts->item(i, 0)->checkState() == Qt::Checked)
            marcados << m_pgts[i];
    if (marcados.isEmpty()) {
        TDifCaixa(m_p, iCodCxa, iCodDiaCxa, EdtCaixa->text()).SelecionaPagamentos(sTipoPgt, marcados);
        return;
    }
    TentaCadastro(m_p, [&] { sCodPgtsSel = TDifCaixa(m_p, iCodCxa, iCodDiaCxa, EdtCaixa->text()).SelecionaPagamentos(sTipoPgt, marcados); });
    accept();
}
