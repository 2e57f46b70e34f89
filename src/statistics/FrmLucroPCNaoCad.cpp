/*
 * Runs a dialog that calculates, lists and prints the profit on parts that orders and sales used
 * but the product register lacks. Calcular stores the outcome of LucroPCNaoCad::Calcula in
 * m_resultado, fills the grid and the three total boxes from it, and shows the grid. The grid's
 * visibility doubles as the mark that the figures fit the chosen period and option: changing
 * either hides it, and printing is refused until the next calculation. The print therefore takes
 * m_resultado and the displayed texts as they are, without calculating again.
 */
#include "statistics/FrmLucroPCNaoCad.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "statistics/FrmDMImpLucroPcNaoCad.h"
#include "ui/BotaoAjuda.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmLucroPCNaoCad);

namespace {
// Groups the thousands for the grid; totalNaoCad leaves them ungrouped for the total boxes, so
// 1234.5 reais gets a thousands separator in a row but not in a total.
QString valorNaoCad(TCentavos v) { return Texto::FormatFloat(s("#,##0.00"), v.Reais()); }
QString totalNaoCad(TCentavos v) { return Texto::FormatFloat(s("#0.00"), v.Reais()); }
} // namespace

TFrmLucroPCNaoCad::TFrmLucroPCNaoCad(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmLucroPCNaoCad"));
    setWindowTitle(s("RELATÓRIO DE LUCRO POR PRODUTO/PERÍODO"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(s("Relatório de lucro (venda x custo) das peças usadas nas ordens de serviço e vendas que não existem no "
                                "cadastro de produtos."),
                              this));
    auto* topo = new QHBoxLayout;
    GrpPeriodo = new TGrupoPeriodo(m_p, this, false);
    GrpPeriodo->setObjectName(s("GrpPeriodo"));
    GrpPeriodo->sAvisoInicio = s("A data \"INÍCIO\" não pode ser maior que a data \"TÉRMINO\".");
    GrpPeriodo->sAvisoFim = s("A data de \"TÉRMINO\" não pode ser menor que a data de \"INÍCIO\".");
    topo->addWidget(GrpPeriodo);
    BtnCalcula = new QPushButton(s("Calcular"), this);
    BtnCalcula->setObjectName(s("BtnCalcula"));
    topo->addWidget(BtnCalcula);
    GroupBox2 = new QGroupBox(s("VALORES"), this);
    GroupBox2->setObjectName(s("GroupBox2"));
    // BtnCalculaClick puts the focus on this box. Under its default no-focus policy a QGroupBox
    // would pass the focus on to one of its children.
    GroupBox2->setFocusPolicy(Qt::StrongFocus);
    auto* lv = new QGridLayout(GroupBox2);
    auto caixa = [&](const char* nome, const char* rotulo, int l) {
        auto* e = new QLineEdit(s("0,00"), GroupBox2);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        lv->addWidget(new QLabel(s(rotulo), GroupBox2), l, 0);
        lv->addWidget(e, l, 1);
        return e;
    };
    lblTotLucro = caixa("lblTotLucro", "Lucro produtos vendidos:", 0);
    lblTotcompras = caixa("lblTotcompras", "Total em compras:", 1);
    lbltotVnd = caixa("lbltotVnd", "Total em vendas:", 2);
    topo->addWidget(GroupBox2, 1);
    lay->addLayout(topo);
    chkIncluirZero = new QCheckBox(s("Incluir produtos com valor de custo igual a 0,00"), this);
    chkIncluirZero->setObjectName(s("chkIncluirZero"));
    lay->addWidget(chkIncluirZero);
    m_modelo = new QStandardItemModel(0, 10, this);
    m_modelo->setHorizontalHeaderLabels({s("Vendido"), s("Un."), s("Descrição"), s("Venda unit."), s("Total venda"), s("Custo unit."),
                                         s("Total custo"), s("Lucro"), s("Tipo"), s("Núm.")});
    dbGridLucro = new QTableView(this);
    dbGridLucro->setObjectName(s("dbGridLucro"));
    dbGridLucro->setModel(m_modelo);
    dbGridLucro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbGridLucro->verticalHeader()->hide();
    // Hidden from the start, so BtnImprimirClick asks for a calculation first.
    dbGridLucro->hide();
    lay->addWidget(dbGridLucro, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(s("Essa função do programa pode levar algum tempo para ser carregada dependendo da quantidade de "
                                   "produtos e do período selecionado."),
                                 this),
                      1);
    BtnImprimir = new QPushButton(s("Imprimir"), this);
    BtnImprimir->setObjectName(s("BtnImprimir"));
    // Buttons in a QDialog are auto-default, so Enter in a field could press one of them.
    for (QPushButton* b : {BtnCalcula, BtnImprimir})
        b->setAutoDefault(false);
    rodape->addWidget(BtnImprimir);
    rodape->addWidget(CriaBotaoAjuda(m_p, this, {{s("Consultar/ Imprimir relatório de lucros por produtos"), 206}}, s("Guia de referências")));
    lay->addLayout(rodape);
    resize(1000, 650);
    GrpPeriodo->Inicia();
    GrpPeriodo->DefineDestinoEnter(BtnImprimir);
    connect(GrpPeriodo, &TGrupoPeriodo::mudou, this, &TFrmLucroPCNaoCad::esconde);
    // clicked does not fire on setChecked, so code that sets the box must call
    // chkIncluirZeroMouseUp itself to drop the old figures.
    connect(chkIncluirZero, &QCheckBox::clicked, this, &TFrmLucroPCNaoCad::chkIncluirZeroMouseUp);
    connect(BtnCalcula, &QPushButton::clicked, this, &TFrmLucroPCNaoCad::BtnCalculaClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmLucroPCNaoCad::BtnImprimirClick);
}

TFrmLucroPCNaoCad::~TFrmLucroPCNaoCad() = default;

// Asks whether the grid itself was hidden. isVisible would also be false while the dialog is not
// on screen, and would make a finished calculation look missing.
bool TFrmLucroPCNaoCad::GradeVisivel() const { return !dbGridLucro->isHidden(); }

// Drops the displayed figures only: m_resultado and the model's rows stay until the next
// calculation, so Resultado() still returns the previous one.
void TFrmLucroPCNaoCad::esconde()
{
    dbGridLucro->hide();
    for (QLineEdit* e : {lblTotLucro, lblTotcompras, lbltotVnd})
        e->setText(s("0,00"));
}

void TFrmLucroPCNaoCad::chkIncluirZeroMouseUp() { esconde(); }

void TFrmLucroPCNaoCad::BtnCalculaClick()
{
    // Takes the focus out of the period fields before they are disabled and read, so that a field
    // being edited gets its focus-out first.
    GroupBox2->setFocus();
    GrpPeriodo->setEnabled(false);
    m_resultado = LucroPCNaoCad::Calcula(m_p, GrpPeriodo->Inicio(), GrpPeriodo->Fim(), chkIncluirZero->isChecked());
    // removeRows keeps the column titles set in the constructor; clear() would drop them too.
    m_modelo->removeRows(0, m_modelo->rowCount());
    // The cells are appended in the order of the header labels, so a new column needs a change in
    // both places.
    for (const LucroPCNaoCad::TLinha& l : m_resultado.linhas) {
        QList<QStandardItem*> r;
        auto item = [&](const QString& t, bool bDireita) {
            auto* i = new QStandardItem(t);
            if (bDireita)
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            r << i;
        };
        item(Texto::FormatFloat(s("#,##0.00"), l.dQtd), true);
        item(l.sUnidade, false);
        item(l.sDescricao, false);
        item(valorNaoCad(l.venda), true);
        // bSemLiquido leaves this cell and the profit blank instead of showing a zero; the unit
        // price and the costs still appear.
        item(l.bSemLiquido ? QString() : valorNaoCad(l.totVnd), true);
        item(valorNaoCad(l.compra), true);
        item(valorNaoCad(l.totCmp), true);
        item(l.bSemLiquido ? QString() : valorNaoCad(l.lucro), true);
        item(l.sTipo, false);
        item(QString::number(l.iNumero), true);
        m_modelo->appendRow(r);
    }
    lblTotLucro->setText(totalNaoCad(m_resultado.lucro));
    lblTotcompras->setText(totalNaoCad(m_resultado.compras));
    lbltotVnd->setText(totalNaoCad(m_resultado.vendas));
    dbGridLucro->show();
    GrpPeriodo->setEnabled(true);
}

void TFrmLucroPCNaoCad::BtnImprimirClick()
{
    if (!GradeVisivel()) {
        m_p.Mensagens().Aviso(s("Clique em: CALCULAR LUCRO - antes de imprimir."), kAviso);
        return;
    }
    TFrmDMImpLucroPcNaoCad dm(m_p);
    dm.Dados = m_resultado;
    // The period can be read again here because a change to it would have hidden the grid and
    // stopped the print above.
    dm.sDataIni = Texto::DateToStr(GrpPeriodo->Inicio());
    dm.sDataFim = Texto::DateToStr(GrpPeriodo->Fim());
    dm.sTotCompras = lblTotcompras->text();
    dm.sTotLucro = lblTotLucro->text();
    dm.sTotVnd = lbltotVnd->text();
    // A false return without an error text ends quietly.
    if (!dm.Imprimir(this) && !dm.Erro().isEmpty())
        m_p.Mensagens().Erro(dm.Erro());
}
