#include "fiscal/sat/FrmPrepDocSAT.h"

#include "fiscal/sat/ConfigSAT.h"
#include "fiscal/sat/CtrSAT.h"
#include "fiscal/sat/ExtratoSAT.h"
#include "fiscal/sat/PrepDocSAT.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/SituacaoSat.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPrepDocSAT);

namespace {
QTableWidget* gradePrepDocSAT(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}
} // namespace

TFrmPrepDocSAT::TFrmPrepDocSAT(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmPrepDocSAT"));
    setWindowTitle(s("PREPARAR DOC SAT CF-e"));
    auto* lay = new QVBoxLayout(this);
    LblStatus = new QLabel(this);
    LblStatus->setObjectName(QStringLiteral("LblStatus"));
    lay->addWidget(LblStatus);
    GridItens = gradePrepDocSAT(this, "GridItens", {s("Nº"), s("Tipo"), s("Código"), s("Descrição"), s("Qtd"), s("Unitário"),
                                                    s("Desconto"), s("Acréscimo")});
    lay->addWidget(GridItens, 3);
    {
        auto* trib = new QHBoxLayout;
        trib->addWidget(new QLabel(s("Total Aproximado de Tributos:"), this));
        LblTributos = new QLabel(this);
        LblTributos->setObjectName(QStringLiteral("LblTributos"));
        trib->addWidget(LblTributos);
        BtnCarregarTrib = new QPushButton(s("Carregar"), this);
        BtnCarregarTrib->setObjectName(QStringLiteral("BtnCarregarTrib"));
        trib->addWidget(BtnCarregarTrib);
        trib->addStretch(1);
        lay->addLayout(trib);
        connect(GridItens, &QTableWidget::currentCellChanged, this, [this] { mostraTributos(); });
        connect(BtnCarregarTrib, &QPushButton::clicked, this, &TFrmPrepDocSAT::BtnCarregarTribClick);
    }
    GridPagamentos = gradePrepDocSAT(this, "GridPagamentos", {s("Forma"), s("Valor"), s("Credenciadora")});
    lay->addWidget(GridPagamentos, 1);
    auto* botoes = new QHBoxLayout;
    const auto botao = [&](QPushButton*& b, const char* nome, const QString& texto) {
        b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        botoes->addWidget(b);
    };
    botao(BtnTransmitir, "BtnTransmitir", s("Transmitir"));
    botao(BtnImprimir, "BtnImprimir", s("Imprimir"));
    botao(BtnSalvarPDF, "BtnSalvarPDF", s("Salvar em PDF"));
    botao(BtnExcluir, "BtnExcluir", s("Excluir CF-e"));
    botoes->addStretch(1);
    botao(BtnFechar, "BtnFechar", s("Fechar"));
    lay->addLayout(botoes);
    connect(BtnTransmitir, &QPushButton::clicked, this, &TFrmPrepDocSAT::BtnTransmitirClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmPrepDocSAT::BtnImprimirClick);
    connect(BtnSalvarPDF, &QPushButton::clicked, this, &TFrmPrepDocSAT::BtnSalvarPDFClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmPrepDocSAT::BtnExcluirClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 560);
    m_p.LigaPrevineFormHide(this);
    mostra();
}

void TFrmPrepDocSAT::DefineCodSAT(int iCod)
{
    m_iCodSAT = iCod;
    mostra();
}

void TFrmPrepDocSAT::mostra()
{
    TPrepDocSAT prep(m_p, m_iCodSAT);
    const QString sta = m_iCodSAT > 0 ? prep.Status() : QString();
    const QVariantMap cab = m_iCodSAT > 0 ? prep.Cabecalho() : QVariantMap();
    LblStatus->setText(s("Situação: %1   Nº CF-e: %2").arg(sta, cab.value(s("CM_NUM_CFE")).toString()));
    const auto dinheiro = [](const QVariant& v) { return Texto::FormatFloat(s("#,##0.00"), v.toDouble()); };
    const QList<QVariantMap> itens = m_iCodSAT > 0 ? prep.Itens() : QList<QVariantMap>();
    m_itens = itens;
    GridItens->setRowCount(int(itens.size()));
    for (int r = 0; r < itens.size(); ++r) {
        const QVariantMap& i = itens[r];
        const QStringList c = {QString::number(i.value(s("CM_NUM_ITEM")).toInt()), i.value(s("CM_TIP_ITEM")).toString(),
                               i.value(s("CM_COD_PROD")).toString(), i.value(s("CM_DES_PROD")).toString(),
                               Texto::FormatFloat(s("#0.0000"), i.value(s("CM_QTD")).toDouble()), dinheiro(i.value(s("CM_VAL_UNI"))),
                               dinheiro(i.value(s("CM_VAL_DESC"))), dinheiro(i.value(s("CM_VAL_OUTRO")))};
        for (int k = 0; k < c.size(); ++k)
            GridItens->setItem(r, k, new QTableWidgetItem(c[k]));
    }
    const QList<QVariantMap> pgtos = m_iCodSAT > 0 ? prep.Pagamentos() : QList<QVariantMap>();
    GridPagamentos->setRowCount(int(pgtos.size()));
    for (int r = 0; r < pgtos.size(); ++r) {
        const QVariantMap& p = pgtos[r];
        GridPagamentos->setItem(r, 0, new QTableWidgetItem(p.value(s("CM_COD_FOR_PGT")).toString()));
        GridPagamentos->setItem(r, 1, new QTableWidgetItem(dinheiro(p.value(s("CM_VAL_PGT")))));
        GridPagamentos->setItem(r, 2, new QTableWidgetItem(p.value(s("CM_COD_CREDNC")).toString()));
    }
    mostraTributos();
    BtnTransmitir->setEnabled(sta == Codigo(TSituacaoSat::Preparado));
    BtnCarregarTrib->setEnabled(sta == Codigo(TSituacaoSat::Preparado));
    BtnExcluir->setEnabled(!sta.isEmpty() && sta != Codigo(TSituacaoSat::Emitido));
    BtnImprimir->setEnabled(sta == Codigo(TSituacaoSat::Emitido));
    BtnSalvarPDF->setEnabled(sta == Codigo(TSituacaoSat::Emitido) || sta == Codigo(TSituacaoSat::Cancelado));
}

void TFrmPrepDocSAT::BtnTransmitirClick()
{
    TPrepDocSAT(m_p, m_iCodSAT).Transmitir();
    mostra();
}

void TFrmPrepDocSAT::BtnImprimirClick()
{
    if (TPrepDocSAT(m_p, m_iCodSAT).Status() != Codigo(TSituacaoSat::Emitido)) {
        m_p.Mensagens().Aviso(s("Somente SAT CF-e emitido pode ser impresso."), kAviso);
        return;
    }
    ExtratoSAT::ImpCFE(m_p, m_iCodSAT, TConfigSAT::Le(m_p).sModImp);
}

void TFrmPrepDocSAT::BtnSalvarPDFClick()
{
    TCtrSAT ctr(m_p);
    QString caminho = sCaminhoPDF;
    if (caminho.isEmpty()) {
        caminho = QFileDialog::getSaveFileName(this, s("Salvar em PDF"), ctr.NomePDF(m_iCodSAT), s("Documento *.pdf (*.pdf)"));
        if (caminho.isEmpty())
            return;
    }
    ctr.SalvaPDF(m_iCodSAT, caminho);
}

void TFrmPrepDocSAT::BtnExcluirClick()
{
    if (TPrepDocSAT(m_p, m_iCodSAT).Excluir())
        accept();
}

void TFrmPrepDocSAT::mostraTributos()
{
    const int r = GridItens->currentRow();
    LblTributos->setText(r >= 0 && r < m_itens.size()
                             ? Texto::FormatFloat(s("#0.00"), m_itens[r].value(s("CM_POR_CNT_TRIB")).toDouble()) + s(" %")
                             : QString());
}

void TFrmPrepDocSAT::BtnCarregarTribClick()
{
    const int r = GridItens->currentRow();
    // Products only: a service's share comes from its register.
    if (r < 0 || r >= m_itens.size() || m_itens[r].value(s("CM_TIP_ITEM")).toString().trimmed() == QLatin1String("SV"))
        return;
    const int linha = r;
    if (TPrepDocSAT(m_p, m_iCodSAT).CarregaTribAprox(m_itens[r].value(s("CM_COD_ITEM_SAT")).toInt())) {
        mostra();
        GridItens->setCurrentCell(linha, 0);
    }
}
