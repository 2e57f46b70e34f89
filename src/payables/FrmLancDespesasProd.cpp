/*
 * Lists the expenses booked against one product entry beside three totals, and opens the expense
 * window to add or look at one. The logic object behind m_d holds the rows and the amounts; this
 * window hands it the entry's code and value, asks for a recalculation and repaints from it. That
 * path runs on showing, after an expense window closes and after a deletion. Grid row numbers
 * serve directly as indexes into the logic's list, so both must keep the same order.
 */
#include "payables/FrmLancDespesasProd.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "core/Texto.h"
#include "database/ErroBanco.h"
#include "payables/LancDespesasProd.h"
#include "ui/Controles.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmLancDespesasProd);

TFrmLancDespesasProd::TFrmLancDespesasProd(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_d(std::make_unique<TLancDespesasProd>(principal))
{
    setObjectName(QStringLiteral("FrmLancDespesasProd"));
    setWindowTitle(QStringLiteral("DESPESAS COM ENTRADA DE PRODUTOS"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);
    EdtEntrada = CriaSomenteLeitura(this, "EdtEntrada", true);
    EdtLancado = CriaSomenteLeitura(this, "EdtLancado", true);
    EdtFalta = CriaSomenteLeitura(this, "EdtFalta", true);
    auto* t = new QFormLayout;
    t->addRow(QStringLiteral("Total da Entrada"), EdtEntrada);
    t->addRow(s("Total Lançado"), EdtLancado);
    t->addRow(s("Dívida restante"), EdtFalta);
    GrdDespesas = CriaGradeLeitura(this, "GrdDespesas",
                                   {QStringLiteral("Vencimento"), QStringLiteral("Valor"), s("Descrição"), QStringLiteral("Tipo"),
                                    QStringLiteral("Categoria"), QStringLiteral("Banco/Conta"), QStringLiteral("Tipo"), s("Descrição")});
    BtnLancar = CriaBotao(this, "BtnLancar", s("Lançar pagamento"));
    BtnExcluir = CriaBotao(this, "BtnExcluir", QStringLiteral("Excluir pagamento"));
    BtnExcluir->setToolTip(QStringLiteral("Excluir pagamento selecionado"));
    auto* b = new QHBoxLayout;
    b->addWidget(BtnLancar);
    b->addWidget(BtnExcluir);
    b->addStretch();
    b->addWidget(new QLabel(QStringLiteral("Duplo clique ou tecle enter para informar o pagamento."), this));
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(t);
    lay->addWidget(GrdDespesas);
    lay->addLayout(b);
    resize(900, 480);
    connect(BtnLancar, &QPushButton::clicked, this, &TFrmLancDespesasProd::BtnLancarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmLancDespesasProd::BtnExcluirClick);
    connect(GrdDespesas, &QTableWidget::cellDoubleClicked, this, &TFrmLancDespesasProd::GrdDespesasDblClick);
    LigaEnterNaGrade(GrdDespesas, [this] { GrdDespesasDblClick(); });
}

TFrmLancDespesasProd::~TFrmLancDespesasProd() = default;

// The entry's code and value are properties still at -1 and 0 during construction, so the first
// calculation waits until the window is shown.
void TFrmLancDespesasProd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    CalcTotais();
}

void TFrmLancDespesasProd::CalcTotais()
{
    m_d->iCodEntrada = iCodEntrada;
    m_d->entrada = TCentavos::DeReais(dEntrada);
    // A database error is reported but does not stop the repaint: totals and grid then show
    // whatever the logic holds at that moment.
    try {
        m_d->CalcTotais();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    EdtEntrada->setText(m_d->entrada.Texto());
    EdtLancado->setText(m_d->lancado.Texto());
    EdtFalta->setText(m_d->falta.Texto());
    GrdDespesas->setRowCount(static_cast<int>(m_d->Despesas.size()));
    for (int i = 0; i < m_d->Despesas.size(); ++i) {
        const TDespesaEntradaProd& d = m_d->Despesas.at(i);
        // These eight values must follow the order of the titles given to CriaGradeLeitura, where
        // "Tipo" and "Descrição" both appear twice.
        const QStringList l{Texto::DateToStr(d.vencimento), d.valor.Texto(), d.sDescricao, d.sTipo, d.sCategoria, d.sConta, d.sTipoOrig, d.sNomeOrig};
        for (int c = 0; c < l.size(); ++c)
            GrdDespesas->setItem(i, c, new QTableWidgetItem(l.at(c)));
    }
}

void TFrmLancDespesasProd::BtnLancarClick()
{
    Janelas::AbreModal(QStringLiteral("TFrmDespesa"), m_p, this,
                       {{"windowTitle", QStringLiteral("DESPESA")}, {"iTipoDespesa", 3}, {"iCodEntrada", iCodEntrada},
                        {"dValorNF", m_d->falta.ParaColuna()}});
    // How the expense window was closed is not looked at, so the totals are always read again.
    CalcTotais();
}

void TFrmLancDespesasProd::GrdDespesasDblClick()
{
    const int l = GrdDespesas->currentRow();
    if (m_d->Despesas.isEmpty() || l < 0) {
        m_p.Mensagens().Aviso(s("Nenhuma despesa na grade."), kAviso);
        return;
    }
    // The reference is used only to build the properties below; CalcTotais may refill the list it
    // points into.
    const TDespesaEntradaProd& d = m_d->Despesas.at(l);
    if (auto j = Janelas::CriaModal(QStringLiteral("TFrmDespesa"), m_p, this,
                                    {{"windowTitle", s("SAÍDA")}, {"iTipoDespesa", d.iTipo}, {"iCodConta", d.iCodConta}})) {
        // The button is found by object name because only a QDialog is known here; with it
        // disabled, "save and new" cannot start another expense from an existing one.
        if (auto* novo = j->findChild<QPushButton*>(QStringLiteral("BtnSalvarNovo")))
            novo->setEnabled(false);
        j->exec();
    }
    CalcTotais();
}

void TFrmLancDespesasProd::BtnExcluirClick()
{
    try {
        // An empty list is passed on as -1, and the screen is recalculated only when Exclui
        // returns true.
        if (m_d->Exclui(m_d->Despesas.isEmpty() ? -1 : qMax(0, GrdDespesas->currentRow())))
            CalcTotais();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}
