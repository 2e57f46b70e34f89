// The insurer receipt window "RECEBIMENTO DA SEGURADORA" and the launcher's "Novo Recebimento".
#include "finance/FrmRecebSeguradora.h"
#include "context/Escolha.h"

#include "pickers/FrmLoccli.h"
#include "finance/AjudaFinanceiro.h"
#include "finance/FrmDMRecebSeguradora.h"
#include "ui/AcoesLancamento.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/BotoesLancador.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/TextoArquivos.h"
#include "core/Dinheiro.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

// The launcher entry at the end creates the window through this class name, so renaming the class
// means changing the text there too.
REGISTRA_JANELA(TFrmRecebSeguradora);

namespace {

// The widths the receipt's grids start with, in characters.
QTableView* gradeRecebSeg(QWidget* pai, const char* nome, QStandardItemModel* modelo, std::initializer_list<int> larguras)
{
    QTableView* g = Localizador::Grade(pai, nome, modelo);
    const int c = g->fontMetrics().averageCharWidth();
    // Widths are taken in column order, one for each column of the model. With a 7 pixel character
    // the 40 given for "Cliente" makes 40 * 7 + 8 = 288 pixels.
    int i = 0;
    for (int l : larguras)
        g->setColumnWidth(i++, l * c + 8);
    return g;
}

// Makes a cell that can't be typed in, since the lists change through the buttons and the logic
// behind them. Amounts ask for bValor, which aligns them to the right.
QStandardItem* itemRecebSeg(const QString& t, bool bValor = false)
{
    auto* i = new QStandardItem(t);
    i->setEditable(false);
    if (bValor)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

} // namespace

// Lays out the window and connects its buttons without reading any data. The receipt is opened in
// showEvent, after the opener has set the codes.
TFrmRecebSeguradora::TFrmRecebSeguradora(TDMPrincipal& principal, QWidget* parent)
    : TDialogoTrancado(parent), m_p(principal), m_receb(principal)
{
    setObjectName(QStringLiteral("FrmRecebSeguradora"));
    setWindowTitle(s("RECEBIMENTO DA SEGURADORA"));
    // No border icons: the window closes through its two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // m_receb is a member of this window, so the pointer stays good for as long as the logic can
    // use it.
    m_receb.pai = this;
    m_p.LigaPrevineFormHide(this);

    // ---- "DADOS DA SEGURADORA"
    auto* grpSeg = cria<QGroupBox>(this, "GrpSeguradora");
    grpSeg->setTitle(s("DADOS DA SEGURADORA"));
    EdtCodigo = CriaSomenteLeitura(grpSeg, "EdtCodigo");
    EdtSeguradora = CriaSomenteLeitura(grpSeg, "EdtSeguradora");
    EdtCNPJ = CriaSomenteLeitura(grpSeg, "EdtCNPJ");
    EdtCodigo->setMaximumWidth(80);
    EdtSeguradora->setMinimumWidth(300);
    EdtCNPJ->setMinimumWidth(140);
    auto* lSeg = new QHBoxLayout(grpSeg);
    lSeg->addWidget(new QLabel(s("Código"), grpSeg));
    lSeg->addWidget(EdtCodigo);
    lSeg->addWidget(new QLabel(s("Seguradora"), grpSeg));
    lSeg->addWidget(EdtSeguradora, 1);
    lSeg->addWidget(new QLabel(s("CNPJ"), grpSeg));
    lSeg->addWidget(EdtCNPJ);

    // ---- "ORDENS DE SERVIÇO"
    auto* grpOS = cria<QGroupBox>(this, "GrpOrdens");
    grpOS->setTitle(s("ORDENS DE SERVIÇO"));
    m_ordens = new QStandardItemModel(0, 8, this);
    // Same order as the items that mostra appends and as the widths on the next line; a column
    // added to one must be added to the others.
    m_ordens->setHorizontalHeaderLabels(
        {s("OS Nº"), s("Data"), s("Total R$"), s("Cliente"), s("Veículo"), s("Placa"), s("Nº Sinistro"), s("Nº Apólice")});
    GridOS = gradeRecebSeg(grpOS, "GridOS", m_ordens, {9, 13, 12, 40, 23, 11, 15, 16});
    BtnAdicionarOS = CriaBotao(grpOS, "BtnAdicionarOS", s("Adicionar"));
    BtnRemoverOS = CriaBotao(grpOS, "BtnRemoverOS", s("Remover"));
    auto* bOS = new QVBoxLayout;
    bOS->addWidget(BtnAdicionarOS);
    bOS->addWidget(BtnRemoverOS);
    bOS->addStretch();
    auto* lOS = new QHBoxLayout(grpOS);
    lOS->addWidget(GridOS, 1);
    lOS->addLayout(bOS);

    // ---- "FORMAS DE RECEBIMENTO"
    auto* grpReceb = cria<QGroupBox>(this, "GrpFormas");
    grpReceb->setTitle(s("FORMAS DE RECEBIMENTO"));
    m_entradas = new QStandardItemModel(0, 6, this);
    // Also the order of the items in mostra. The printout has its own order, with the description
    // before the value, so a change here doesn't carry over to it.
    m_entradas->setHorizontalHeaderLabels({s("Vencimento"), s("Valor"), s("Descrição"), s("Categoria"), s("Banco/Conta"), s("Situação")});
    GridRecebimentos = gradeRecebSeg(grpReceb, "GridRecebimentos", m_entradas, {11, 11, 42, 33, 28, 15});
    BtnAdicionarReceb = CriaBotao(grpReceb, "BtnAdicionarReceb", s("Adicionar"));
    BtnRemoverReceb = CriaBotao(grpReceb, "BtnRemoverReceb", s("Remover"));
    BtnAlterarReceb = CriaBotao(grpReceb, "BtnAlterarReceb", s("Alterar"));
    auto* bReceb = new QVBoxLayout;
    bReceb->addWidget(BtnAdicionarReceb);
    bReceb->addWidget(BtnRemoverReceb);
    bReceb->addWidget(BtnAlterarReceb);
    bReceb->addStretch();
    auto* lReceb = new QHBoxLayout(grpReceb);
    lReceb->addWidget(GridRecebimentos, 1);
    lReceb->addLayout(bReceb);

    // ---- "TOTAIS"
    auto* grpTotais = cria<QGroupBox>(this, "GrpTotais");
    grpTotais->setTitle(s("TOTAIS"));
    // The six figures are read only: mostraTotais fills them from the logic. The user reaches the
    // discount and the addition through the "+" button beside each.
    EdtOSSendoReceb = CriaSomenteLeitura(grpTotais, "EdtOSSendoReceb", true);
    EdtDesconto = CriaSomenteLeitura(grpTotais, "EdtDesconto", true);
    BtnDesconto = CriaBotao(grpTotais, "BtnDesconto", QStringLiteral("+"));
    EdtAcrescimo = CriaSomenteLeitura(grpTotais, "EdtAcrescimo", true);
    BtnAcrescimo = CriaBotao(grpTotais, "BtnAcrescimo", QStringLiteral("+"));
    EdtReceber = CriaSomenteLeitura(grpTotais, "EdtReceber", true);
    EdtLancado = CriaSomenteLeitura(grpTotais, "EdtLancado", true);
    EdtRestante = CriaSomenteLeitura(grpTotais, "EdtRestante", true);
    for (QPushButton* b : {BtnDesconto, BtnAcrescimo})
        b->setMaximumWidth(32);
    QFont negrito = EdtReceber->font();
    negrito.setBold(true);
    EdtReceber->setFont(negrito);
    EdtRestante->setFont(negrito);
    auto* lTot = new QGridLayout(grpTotais);
    lTot->addWidget(new QLabel(s("OS sendo recebidas"), grpTotais), 0, 0);
    lTot->addWidget(EdtOSSendoReceb, 0, 1);
    lTot->addWidget(new QLabel(s("Desconto"), grpTotais), 0, 3);
    lTot->addWidget(EdtDesconto, 0, 4);
    lTot->addWidget(BtnDesconto, 0, 5);
    lTot->addWidget(new QLabel(s("Acréscimo"), grpTotais), 0, 6);
    lTot->addWidget(EdtAcrescimo, 0, 7);
    lTot->addWidget(BtnAcrescimo, 0, 8);
    lTot->addWidget(new QLabel(s("A receber"), grpTotais), 1, 0);
    lTot->addWidget(EdtReceber, 1, 1);
    lTot->addWidget(new QLabel(s("Lançado"), grpTotais), 1, 3);
    lTot->addWidget(EdtLancado, 1, 4);
    lTot->addWidget(new QLabel(s("Dívida Restante"), grpTotais), 1, 6);
    lTot->addWidget(EdtRestante, 1, 7);
    // Column 2 is left empty in both rows and takes the spare width, which keeps the first figure
    // at the left and pushes the other two together to the right.
    lTot->setColumnStretch(2, 1);

    // ---- below
    BtnConcluir = CriaBotao(this, "BtnConcluir", s("Concluir Recebimento"));
    BtnCancelar = CriaBotao(this, "BtnCancelar", s("Cancelar Recebimento"));
    BtnImprimir = CriaBotao(this, "BtnImprimir", s("Imprimir"));
    PopImprimir = cria<QMenu>(BtnImprimir, "PopImprimir");
    Imprimir1 = PopImprimir->addAction(s("Imprimir"));
    Imprimir1->setObjectName(QStringLiteral("Imprimir1"));
    SalvarPDF1 = PopImprimir->addAction(s("Salvar em *.pdf"));
    SalvarPDF1->setObjectName(QStringLiteral("SalvarPDF1"));
    // With a menu set, a click on the button opens it. That is why BtnImprimir has no clicked
    // connection below and its two actions are connected instead.
    BtnImprimir->setMenu(PopImprimir);
    BtnInstrucoes = AjudaFinanceiro::CriaBotao(
        m_p, this, {{s("Manual passo-a-passo"), {AjudaFinanceiro::PassoAPasso(s("Lançar recebimento da seguradora"), 355)}}});
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnInstrucoes);
    botoes->addStretch();
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(BtnCancelar);
    botoes->addWidget(BtnConcluir);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grpSeg);
    // The spare height is split 3 to 2 between the orders and the forms of receipt; the other
    // groups have no stretch and keep their own height.
    lay->addWidget(grpOS, 3);
    lay->addWidget(grpReceb, 2);
    lay->addWidget(grpTotais);
    lay->addLayout(botoes);

    connect(BtnAdicionarOS, &QPushButton::clicked, this, &TFrmRecebSeguradora::BtnAdicionarOSClick);
    connect(BtnRemoverOS, &QPushButton::clicked, this, &TFrmRecebSeguradora::BtnRemoverOSClick);
    connect(BtnAdicionarReceb, &QPushButton::clicked, this, &TFrmRecebSeguradora::BtnAdicionarRecebClick);
    connect(BtnRemoverReceb, &QPushButton::clicked, this, &TFrmRecebSeguradora::BtnRemoverRecebClick);
    connect(BtnAlterarReceb, &QPushButton::clicked, this, &TFrmRecebSeguradora::BtnAlterarRecebClick);
    connect(BtnDesconto, &QPushButton::clicked, this, &TFrmRecebSeguradora::BtnDescontoClick);
    connect(BtnAcrescimo, &QPushButton::clicked, this, &TFrmRecebSeguradora::BtnAcrescimoClick);
    connect(BtnConcluir, &QPushButton::clicked, this, &TFrmRecebSeguradora::BtnConcluirClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmRecebSeguradora::BtnCancelarClick);
    connect(Imprimir1, &QAction::triggered, this, &TFrmRecebSeguradora::Imprimir1Click);
    connect(SalvarPDF1, &QAction::triggered, this, &TFrmRecebSeguradora::SalvarPDF1Click);

    resize(1000, 700);
}

void TFrmRecebSeguradora::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Opening the receipt belongs to the first show only. A later show must not run Abre again
    // over a receipt the user is already working on.
    if (m_mostrada)
        return;
    m_mostrada = true;
    TentaCadastro(m_p, [this] { m_receb.Abre(iCodSeg, iCodReceb, iCodOSPagar, dValorOS); });
    // The window's codes follow whatever Abre left in the logic. A new receipt comes in from the
    // launcher with iCodReceb -1, and the code to go by afterwards is the logic's.
    iCodSeg = m_receb.iCodSeg;
    iCodReceb = m_receb.iCodReceb;
    mostra();
    m_p.Maximiza(this);
}

// Redraws everything from m_receb and is called after each action on orders or entries, done or
// refused, so the screen can't drift from the logic. Both grids go back to their first row: after
// a removal in row 5 the current row is row 0.
void TFrmRecebSeguradora::mostra()
{
    EdtCodigo->setText(m_receb.sCodSeg);
    EdtSeguradora->setText(m_receb.sNomeSeg);
    EdtCNPJ->setText(m_receb.sCnpjSeg);
    const QString formatoData = QStringLiteral("dd/MM/yyyy");
    m_ordens->setRowCount(0);
    // Rows are added in list order, so a grid row number is also the index in Ordens.
    // BtnRemoverOSClick depends on that, and the entry buttons depend on the same for Entradas.
    for (const TOrdemRecebSeg& o : m_receb.Ordens)
        m_ordens->appendRow({itemRecebSeg(o.sNumOs), itemRecebSeg(o.saida.toString(formatoData)),
                             itemRecebSeg(TRecebSeguradora::Valor(o.iValTot), true), itemRecebSeg(o.sCliente),
                             itemRecebSeg(o.sVeiculo), itemRecebSeg(o.sPlaca), itemRecebSeg(o.sSinistro), itemRecebSeg(o.sApolice)});
    // Emptying the model loses the current row. Setting one again lets "Remover" act without a
    // click in the grid first.
    if (m_ordens->rowCount() > 0)
        GridOS->setCurrentIndex(m_ordens->index(0, 0));
    m_entradas->setRowCount(0);
    for (const TEntradaRecebSeg& e : m_receb.Entradas)
        m_entradas->appendRow({itemRecebSeg(e.vencimento.toString(formatoData)), itemRecebSeg(TRecebSeguradora::Valor(e.iValor), true),
                               itemRecebSeg(e.sDescricao), itemRecebSeg(e.sCategoria), itemRecebSeg(e.sConta),
                               itemRecebSeg(e.sSituacao)});
    if (m_entradas->rowCount() > 0)
        GridRecebimentos->setCurrentIndex(m_entradas->index(0, 0));
    mostraTotais();
}

// Shows the totals the logic holds and adds up nothing itself. It stands apart from mostra so that
// the discount and the addition can refresh the figures without touching the grids.
void TFrmRecebSeguradora::mostraTotais()
{
    const TTotaisRecebSeg& t = m_receb.Totais;
    EdtOSSendoReceb->setText(TRecebSeguradora::Valor(t.iOs));
    EdtDesconto->setText(TRecebSeguradora::Valor(t.iDesconto));
    EdtAcrescimo->setText(TRecebSeguradora::Valor(t.iAcrescimo));
    EdtReceber->setText(TRecebSeguradora::Valor(t.iTotal));
    EdtLancado->setText(TRecebSeguradora::Valor(t.iLancado));
    EdtRestante->setText(TRecebSeguradora::Valor(t.iRestante));
    // The same amounts as in the fields, kept as numbers because the fields hold formatted text.
    dTotal = t.iTotal;
    dRestante = t.iRestante;
}

// Gives the row an action applies to: the current one, else the first, else -1 when the grid is
// empty. With three rows and none current it gives 0.
int TFrmRecebSeguradora::linha(QTableView* grade) const
{
    const QModelIndex i = grade->currentIndex();
    return i.isValid() ? i.row() : (grade->model()->rowCount() > 0 ? 0 : -1);
}

void TFrmRecebSeguradora::fecha(bool bOk)
{
    // Raised before accept() or reject() so that it is already true when either runs. Code that
    // closes this window should come through here and not call them directly.
    m_podeFechar = true;
    if (bOk)
        accept();
    else
        reject();
}

void TFrmRecebSeguradora::AvisaSaida()
{
    // The text names the captions of BtnCancelar and BtnConcluir, so a change to either caption
    // has to be made here as well.
    m_p.Mensagens().Aviso(s("Utilize o botão: CANCELAR RECEBIMENTO ou CONCLUIR RECEBIMENTO para fechar essa janela."), kAviso);
}

// ---- orders --------------------------------------------------------------------------------------

void TFrmRecebSeguradora::BtnAdicionarOSClick()
{
    TentaCadastro(m_p, [this] { m_receb.AdicionarOrdens(); });
    // Runs even when the logic refused or stopped halfway, so the grid shows what the receipt
    // holds now and not what was asked for.
    mostra();
}

void TFrmRecebSeguradora::BtnRemoverOSClick()
{
    // With no rows there is nothing to remove. Past this point linha gives 0 or more, so
    // RemoveOrdem gets a row that is in the grid.
    if (m_ordens->rowCount() == 0)
        return;
    const int l = linha(GridOS);
    TentaCadastro(m_p, [&] { m_receb.RemoveOrdem(l); });
    mostra();
}

// ---- entries -------------------------------------------------------------------------------------

void TFrmRecebSeguradora::BtnAdicionarRecebClick()
{
    TentaCadastro(m_p, [this] { m_receb.AdicionaEntrada(); });
    mostra();
}

void TFrmRecebSeguradora::BtnRemoverRecebClick()
{
    // Unlike the orders' button, an empty grid doesn't end the click here: RemoveEntrada is called
    // with -1, and the answer is left to the logic.
    const int l = m_entradas->rowCount() == 0 ? -1 : linha(GridRecebimentos);
    TentaCadastro(m_p, [&] { m_receb.RemoveEntrada(l); });
    mostra();
}

void TFrmRecebSeguradora::BtnAlterarRecebClick()
{
    // Works as in BtnRemoverRecebClick: -1 stands for no entry and is passed on to AlteraEntrada.
    const int l = m_entradas->rowCount() == 0 ? -1 : linha(GridRecebimentos);
    TentaCadastro(m_p, [&] { m_receb.AlteraEntrada(l); });
    mostra();
}

// ---- discount and addition -----------------------------------------------------------------------

void TFrmRecebSeguradora::BtnDescontoClick()
{
    TentaCadastro(m_p, [this] { m_receb.Desconto(); });
    // Only the figures are redrawn, so the user's current rows in both grids stay where they are.
    mostraTotais();
}

void TFrmRecebSeguradora::BtnAcrescimoClick()
{
    TentaCadastro(m_p, [this] { m_receb.Acrescimo(); });
    mostraTotais();
}

// ---- leaving -------------------------------------------------------------------------------------

void TFrmRecebSeguradora::BtnConcluirClick()
{
    // Stays false unless Concluir returns true. Otherwise the window remains open, redrawn with
    // the state the attempt left behind.
    bool bFecha = false;
    TentaCadastro(m_p, [&] { bFecha = m_receb.Concluir(); });
    mostra();
    if (bFecha)
        fecha(true);
}

void TFrmRecebSeguradora::BtnCancelarClick()
{
    bool bFecha = false;
    TentaCadastro(m_p, [&] { bFecha = m_receb.Cancelar(); });
    // Taken from the logic before the window closes, so an opener that reads the property
    // afterwards finds the code as Cancelar left it.
    iCodReceb = m_receb.iCodReceb;
    mostra();
    // Cancelling can be turned down too: without a true from Cancelar the window stays open.
    if (bFecha)
        fecha(false);
}

// ---- printing ------------------------------------------------------------------------------------

void TFrmRecebSeguradora::preparaImpressao(TFrmDMRecebSeguradora& modulo) const
{
    // The codes come from the logic and the figures from the fields' texts. The paper therefore
    // repeats what is on the screen, format included, while the module reads the orders and
    // entries again by code.
    modulo.iCodSeg = m_receb.iCodSeg;
    modulo.iCodReceb = m_receb.iCodReceb;
    modulo.sOSSendoReceb = EdtOSSendoReceb->text();
    modulo.sDescontos = EdtDesconto->text();
    modulo.sAcrescimo = EdtAcrescimo->text();
    modulo.sReceber = EdtReceber->text();
    modulo.sLancado = EdtLancado->text();
    modulo.sRestante = EdtRestante->text();
}

void TFrmRecebSeguradora::Imprimir1Click()
{
    TentaCadastro(m_p, [this] {
        // The module serves one print and ends with this block, so no figures or error text pass
        // from one print to the next.
        TFrmDMRecebSeguradora modulo(m_p);
        preparaImpressao(modulo);
        if (!modulo.Imprimir())
            m_p.Mensagens().Erro(s("Não foi possível imprimir o recebimento: ") + modulo.Erro());
    });
}

void TFrmRecebSeguradora::SalvarPDF1Click()
{
    const QString sCaminho = Texto::PedeCaminhoSalvaPDF(QStringLiteral("RECEBSEG"), m_p.Mensagens(), this);
    // A blank path means there is nowhere to save, and the click ends without a message. Trimming
    // serves this test only; the path itself is used as it was given.
    if (sCaminho.trimmed().isEmpty())
        return;
    TentaCadastro(m_p, [&] {
        TFrmDMRecebSeguradora modulo(m_p);
        preparaImpressao(modulo);
        // The extension is added here, so the path is expected without one: a chosen "recibo" is
        // saved as "recibo.pdf".
        const bool bGerou = modulo.GerarPDF(sCaminho + QStringLiteral(".pdf"));
        m_p.Mensagens().Informacao(bGerou ? s("Arquivo gerado com sucesso!") : s("Não foi possível gerar o PDF."), kInformacao);
    });
}

// ---- the launcher's "Novo Recebimento": the insurer first, then a new receipt for it ----------

static const Janelas::TRegistroLancador lancadorNovoRecebSeg(QStringLiteral("NovoRecebSeg"), [](TLancamento& l) {
    // A picker left without a choice gives -1, which the next test stops together with 0. No
    // receipt window is created until there is an insurer for it.
    const int iCodSeg = Janelas::AbreEscolha(QStringLiteral("TFrmSelSeg"), l.p, l.botoes.Janela()).Escolha<int>().value_or(-1);
    if (iCodSeg <= 0)
        return;
    QDialog* janela = Janelas::Cria(QStringLiteral("TFrmRecebSeguradora"), l.p, l.botoes.Janela());
    if (!janela)
        return;
    // The properties must be set before Mostra, because the first show hands them to Abre. The -1
    // in iCodReceb asks for a new receipt, and the one in iCodOSPagar says that no order comes
    // with it.
    janela->setProperty("iCodSeg", iCodSeg);
    janela->setProperty("iCodReceb", -1);
    janela->setProperty("iCodOSPagar", -1);
    l.Mostra(janela);
});
