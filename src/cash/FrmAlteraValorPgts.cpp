#include "cash/FrmAlteraValorPgts.h"

#include "cash/FrmSelPgts.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmAlteraValorPgts);

TFrmAlteraValorPgts::TFrmAlteraValorPgts(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmAlteraValorPgts"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    auto* grpCaixa = new QGroupBox(s("CAIXA"), this);
    auto* lc = new QHBoxLayout(grpCaixa);
    EdtCaixa = CriaSomenteLeitura(grpCaixa, "EdtCaixa");
    lc->addWidget(EdtCaixa);
    lay->addWidget(grpCaixa);
    GrdPgts = cria<QTableWidget>(this, "GrdPgts");
    GrdPgts->setColumnCount(5);
    GrdPgts->setHorizontalHeaderLabels({s("Valor"), s("Parcela"), s("Data"), s("Bom para"), s("Informações")});
    GrdPgts->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdPgts->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdPgts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdPgts->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(GrdPgts, 1);
    auto* linha = new QHBoxLayout;
    BtnAlterarValor = cria<QPushButton>(this, "BtnAlterarValor");
    BtnAlterarValor->setText(s("Alterar valor"));
    BtnAlterarValor->setAutoDefault(false);
    linha->addStretch(1);
    linha->addWidget(BtnAlterarValor);
    lay->addLayout(linha);
    connect(BtnAlterarValor, &QPushButton::clicked, this, &TFrmAlteraValorPgts::BtnAlterarValorClick);
    resize(720, 380);
}

void TFrmAlteraValorPgts::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFrmAlteraValorPgts::FormShow()
{
    setWindowTitle(TFrmSelPgts::Titulo(sTipoPgt));
    TentaCadastro(m_p, [this] {
        EdtCaixa->setText(TDifCaixa::DescricaoCaixa(m_p, iCodCxa));
        m_pgts = TDifCaixa(m_p, iCodCxa, iCodDiaCxa, EdtCaixa->text()).Pagamentos(sTipoPgt);
    });
    GrdPgts->setRowCount(int(m_pgts.size()));
    const QString dma = QStringLiteral("dd/MM/yyyy");
    for (int i = 0; i < m_pgts.size(); ++i) {
        const TPgtDia& p = m_pgts[i];
        GrdPgts->setItem(i, 0, new QTableWidgetItem(p.iValor.Texto()));
        GrdPgts->setItem(i, 1, new QTableWidgetItem(p.sParcela));
        GrdPgts->setItem(i, 2, new QTableWidgetItem(p.data.toString(dma)));
        GrdPgts->setItem(i, 3, new QTableWidgetItem(p.bomPara.toString(dma)));
        GrdPgts->setItem(i, 4, new QTableWidgetItem(p.sInformacoes));
    }
    if (!m_pgts.isEmpty())
        GrdPgts->selectRow(0);
}

void TFrmAlteraValorPgts::BtnAlterarValorClick()
{
    const int i = GrdPgts->currentRow();
    const int iCodPgt = i >= 0 && i < m_pgts.size() ? m_pgts[i].iCodPgt : -1;
    bool feito = false;
    TentaCadastro(m_p, [&] { feito = TDifCaixa(m_p, iCodCxa, iCodDiaCxa, EdtCaixa->text()).AlteraValor(sTipoPgt, iCodPgt); });
    if (feito)
        accept();
}
