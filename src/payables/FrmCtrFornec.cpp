/*
 * Runs four supplier windows: the controls of payments, purchases and credits, and the dialog that
 * creates a credit. The three controls share a base that holds the period and supplier groups, and
 * a change in either calls the window's own Filtra, which copies the controls into m_ctr, runs the
 * query there and refills the grids. Row i of the main grid is element i of m_ctr->Linhas, and the
 * handlers depend on that, so the grid must not be sorted or edited apart from that list. The
 * first load waits for showEvent, when the derived window has built its controls.
 */
#include "payables/FrmCtrFornec.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/FormaPagamento.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "payables/CtrFornec.h"
#include "payables/PgtFornec.h"
#include "ui/Controles.h"
#include "ui/GrupoPeriodo.h"
#include "suppliers/Fornecedores.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

// Janelas::AbreModal opens a window by its class name given as text, as done below with
// TFrmCriaCredFornec, so renaming a registered class means changing those strings too.
REGISTRA_JANELA(TFrmCtrPgtFornec);
REGISTRA_JANELA(TFrmCtrComprasFornec);
REGISTRA_JANELA(TFrmCtrCredFornec);
REGISTRA_JANELA(TFrmCriaCredFornec);

namespace {

// The table owns the item from setItem on and deletes the one that was in the cell, so a grid can
// be refilled again and again without a leak. Amounts are aligned right through bDireita.
void celulaCF(QTableWidget* g, int l, int c, const QString& t, bool bDireita = false)
{
    auto* it = new QTableWidgetItem(t);
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    if (bDireita)
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(l, c, it);
}

// An invalid date shows as a blank cell, such as the date of use of a credit that has none.
QString dataCF(const QDate& d)
{
    return d.isValid() ? Texto::DateToStr(d) : QString();
}

// The row the handlers act on: -1 for an empty grid, otherwise the current row, or row 0 when none
// is current, because currentRow gives -1 then. A grid with rows thus has a row to show details
// for.
int linhaCF(const QTableWidget* g)
{
    return g->rowCount() == 0 ? -1 : qMax(0, g->currentRow());
}

void enchePartesCF(QTableWidget* g, const QList<TPartePgtFornec>& partes)
{
    g->setRowCount(static_cast<int>(partes.size()));
    for (int i = 0; i < partes.size(); ++i) {
        const TPartePgtFornec& t = partes.at(i);
        // The second date is shown for cheques, boletos and deposits; for the other forms the cell
        // stays blank even if the part holds a date.
        const bool bBomPara = t.sForma == Codigo(TFormaPagamento::Cheque) || t.sForma == Codigo(TFormaPagamento::Boleto)
                              || t.sForma == Codigo(TFormaPagamento::Deposito);
        // The texts follow the order of titulosPartesCF, which both windows with this grid use; a
        // column has to be added in both places. Index 3, the amount, is aligned right.
        const QStringList l{dataCF(t.data),  bBomPara ? dataCF(t.bomPara) : QString(), TPgtFornec::TextoForma(t.sForma),
                            t.valor.Texto(), t.sParcela, t.sNumero, t.bBaixa ? QStringLiteral("S") : QStringLiteral("N"),
                            t.bFluxo ? QStringLiteral("S") : QStringLiteral("N"), t.sAgencia, t.sBanco};
        for (int c = 0; c < l.size(); ++c)
            celulaCF(g, i, c, l.at(c), c == 3);
    }
}

QStringList titulosPartesCF()
{
    return {QStringLiteral("Data"), QStringLiteral("Bom para"), QStringLiteral("Forma"), QStringLiteral("Valor"),
            QStringLiteral("Parcela"), s("Número"),           QStringLiteral("Baixa"), QStringLiteral("Fluxo"),
            s("Agência"),           QStringLiteral("Banco")};
}

// The supplier the picker chose, after the question whether to pick one; false without one.
bool exigeFornecedorCF(TDMPrincipal& p, TGrupoFornecedorCtr& g)
{
    // Escolhe sets the supplier without calling mudou, so a caller that needs the list of the new
    // supplier has to run Filtra itself. The code is tested again afterwards because the picker
    // can be closed without a choice.
    if (g.iCodFor <= 0)
        g.Escolhe();
    if (g.iCodFor <= 0) {
        p.Mensagens().Aviso(s("Necessário selecionar um fornecedor antes de utilizar essa função."), kAviso);
        return false;
    }
    return true;
}

} // namespace

// ---- the supplier group ---------------------------------------------------------------------------

TGrupoFornecedorCtr::TGrupoFornecedorCtr(TDMPrincipal& principal, QWidget* pai) : m_p(principal)
{
    // This class isn't a widget; it builds one, Grupo, and keeps pointers into it. The click
    // handlers capture this, so the object has to live while the buttons can be clicked, which the
    // windows ensure by holding it in a unique_ptr member.
    Grupo = new QGroupBox(QStringLiteral("FORNECEDOR"), pai);
    EdtFornec = CriaSomenteLeitura(Grupo, "EdtFornec");
    EdtFornec->setText(QStringLiteral("TODOS"));
    EdtFornec->setMinimumWidth(220);
    BtnPesqFornec = CriaBotao(Grupo, "BtnPesqFornec", QStringLiteral("..."));
    BtnTodos = CriaBotao(Grupo, "BtnTodos", QStringLiteral("Todos"));
    auto* h = new QHBoxLayout(Grupo);
    h->addWidget(BtnPesqFornec);
    h->addWidget(EdtFornec, 1);
    h->addWidget(BtnTodos);
    // A picker closed without a choice returns false and changes nothing, so the list isn't read
    // again. mudou may be unset and is tested before each call.
    QObject::connect(BtnPesqFornec, &QPushButton::clicked, Grupo, [this] {
        if (Escolhe() && mudou)
            mudou();
    });
    QObject::connect(BtnTodos, &QPushButton::clicked, Grupo, [this] {
        Define(0);
        if (mudou)
            mudou();
    });
}

// Tells by its result whether a supplier was chosen, and leaves calling mudou to the button's
// handler.
bool TGrupoFornecedorCtr::Escolhe()
{
    const std::optional<TFornecedorEscolhido> f = TFornecedores::Escolhe(m_p, Grupo->window());
    if (!f)
        return false;
    Define(f->iCodFor);
    return true;
}

void TGrupoFornecedorCtr::Define(int iCodFornec)
{
    // Zero stands for all suppliers, and negative codes are brought to it, so tests for 0 and for
    // below 1 agree throughout the windows. Define doesn't call mudou either; the caller decides
    // when to read the list again.
    iCodFor = iCodFornec > 0 ? iCodFornec : 0;
    if (iCodFor == 0) {
        EdtFornec->setText(QStringLiteral("TODOS"));
        return;
    }
    EdtFornec->setText(Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"), {iCodFor})
                           .toString()
                           .trimmed());
}

// ---- what the lists share ----------------------------------------------------------------------------

TFrmCtrFornecBase::TFrmCtrFornecBase(TDMPrincipal& principal, QWidget* parent, bool bSemPeriodo) : QDialog(parent), m_p(principal)
{
    m_p.LigaPrevineFormHide(this);
    Periodo = new TGrupoPeriodo(m_p, this, bSemPeriodo);
    Fornecedor = std::make_unique<TGrupoFornecedorCtr>(m_p, this);
    // Both groups lead to Filtra, which each derived window supplies. Nothing may be filtered in
    // this constructor, as the grids and boxes of the derived window don't exist yet.
    Fornecedor->mudou = [this] { Filtra(); };
    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmCtrFornecBase::Filtra);
}

TFrmCtrFornecBase::~TFrmCtrFornecBase() = default;

// Creates the radio buttons in the order given and returns them in criados, where the callers pick
// them by index. The last one starts checked, which is RadAmbos in both windows that use this. The
// supplier group moves into this box, so it suits one call per window.
QGroupBox* TFrmCtrFornecBase::grupoFiltro(const QList<QPair<const char*, QString>>& radios, QList<QRadioButton*>& criados)
{
    auto* filtro = new QGroupBox(QStringLiteral("FILTRO"), this);
    auto* hf = new QHBoxLayout(filtro);
    hf->addWidget(Fornecedor->Grupo, 1);
    criados.clear();
    for (const auto& [nome, texto] : radios) {
        auto* r = cria<QRadioButton>(filtro, nome);
        r->setText(texto);
        hf->addWidget(r);
        criados << r;
    }
    if (!criados.isEmpty())
        criados.last()->setChecked(true);
    return filtro;
}

// total is an output: it points the caller's member at the new field, which shows 0,00 until the
// first Filtra.
QGroupBox* TFrmCtrFornecBase::grupoTotal(const char* nome, QLineEdit*& total)
{
    auto* tot = new QGroupBox(QStringLiteral("TOTAL SELECIONADO"), this);
    total = CriaSomenteLeitura(tot, nome, true);
    total->setText(QStringLiteral("0,00"));
    (new QVBoxLayout(tot))->addWidget(total);
    return tot;
}

void TFrmCtrFornecBase::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Qt sends a show event each time the window appears, so the flag limits the setup to the
    // first one; hiding and showing the window again keeps the period, the supplier and the list.
    if (m_bAberta)
        return;
    m_bAberta = true;
    // Filtra reads the period and the supplier, so both are set before it. Define doesn't report
    // the change, hence the direct call to Filtra.
    Periodo->Inicia();
    Fornecedor->Define(0);
    Filtra();
}

// ---- payments control -------------------------------------------------------------------------------

TFrmCtrPgtFornec::TFrmCtrPgtFornec(TDMPrincipal& principal, QWidget* parent)
    : TFrmCtrFornecBase(principal, parent, true), m_ctr(std::make_unique<TCtrPgtFornec>(principal))
{
    setObjectName(QStringLiteral("FrmCtrPgtFornec"));
    setWindowTitle(QStringLiteral("CONTROLE DE PAGAMENTOS AO FORNECEDOR"));
    QList<QRadioButton*> radios;
    QGroupBox* filtro = grupoFiltro({{"RadFaturada", QStringLiteral("Faturada")}, {"RadQuitada", QStringLiteral("Quitada")},
                                     {"RadAmbos", QStringLiteral("Ambos")}},
                                    radios);
    // The indexes follow the order of the list given to grupoFiltro just above.
    RadFaturada = radios.at(0);
    RadQuitada = radios.at(1);
    RadAmbos = radios.at(2);
    QGroupBox* tot = grupoTotal("EdtTotal", EdtTotal);

    // The titles have to keep the order in which Filtra writes its texts, where positions 4 to 6
    // are the amounts.
    GrdPagamentos = CriaGradeLeitura(this, "GrdPagamentos",
                                     {QStringLiteral("Data"), QStringLiteral("Pagamentos"), QStringLiteral("Entradas"), s("Situação"),
                                      QStringLiteral("Total"), s("Lançado"), QStringLiteral("Saldo"), QStringLiteral("Fornecedor")});
    GrdEntradas = CriaGradeLeitura(this, "GrdEntradas",
                                   {QStringLiteral("Nr."), QStringLiteral("Data"), QStringLiteral("Produtos"), QStringLiteral("Sub. Trib."),
                                    QStringLiteral("Frete"), QStringLiteral("Seguro"), QStringLiteral("Outros"), QStringLiteral("Desconto"),
                                    QStringLiteral("Geral")});
    GrdPartes = CriaGradeLeitura(this, "GrdPartes", titulosPartesCF());

    auto* topo = new QHBoxLayout;
    topo->addWidget(Periodo);
    topo->addStretch();
    topo->addWidget(tot);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(filtro);
    lay->addWidget(GrdPagamentos, 3);
    lay->addWidget(new QLabel(QStringLiteral("Entradas"), this));
    lay->addWidget(GrdEntradas, 1);
    lay->addWidget(new QLabel(QStringLiteral("Pagamentos"), this));
    lay->addWidget(GrdPartes, 1);
    resize(1000, 680);

    Periodo->DefineDestinoEnter(GrdPagamentos);
    // clicked comes once for each user action. toggled would come twice for a change of choice,
    // for the button going off and for the one going on, and would run the query twice.
    for (QRadioButton* r : {RadFaturada, RadQuitada, RadAmbos})
        connect(r, &QRadioButton::clicked, this, &TFrmCtrPgtFornec::Filtra);
    connect(GrdPagamentos, &QTableWidget::currentCellChanged, this, [this] { mostraDetalhe(); });
    connect(GrdPagamentos, &QTableWidget::cellDoubleClicked, this, &TFrmCtrPgtFornec::AbrePagamento);
}

// unique_ptr needs the complete type to delete m_ctr, so the destructor is defined here, where
// CtrFornec.h is included. The other windows do the same.
TFrmCtrPgtFornec::~TFrmCtrPgtFornec() = default;

void TFrmCtrPgtFornec::Filtra()
{
    TCtrPgtFornec& c = *m_ctr;
    c.filtro = {Fornecedor->iCodFor, Periodo->SemPeriodo(), Periodo->Inicio(), Periodo->Fim()};
    // Ambos is the fallback when neither of the other two buttons is checked.
    c.situacao = RadFaturada->isChecked()  ? TCtrPgtFornec::TSituacao::Faturada
                 : RadQuitada->isChecked() ? TCtrPgtFornec::TSituacao::Quitada
                                           : TCtrPgtFornec::TSituacao::Ambos;
    // After an error the message is shown and the grid is still refilled from whatever Linhas
    // holds, so grid rows and list elements stay matched.
    try {
        c.Filtra();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    GrdPagamentos->setRowCount(static_cast<int>(c.Linhas.size()));
    for (int i = 0; i < c.Linhas.size(); ++i) {
        const TCtrPgtFornec::TLinha& l = c.Linhas.at(i);
        const QStringList t{dataCF(l.data),   QString::number(l.iCodPgt), QString::number(l.iCodFor), l.sStatus,
                            l.total.Texto(), l.lancado.Texto(),         l.saldo.Texto(),            l.sFornecedor};
        for (int k = 0; k < t.size(); ++k)
            celulaCF(GrdPagamentos, i, k, t.at(k), k >= 4 && k <= 6);
    }
    EdtTotal->setText(c.total.Texto());
    // Called directly because refilling can leave the current cell where it was, and then
    // currentCellChanged isn't emitted, while the row under it may now be another payment.
    mostraDetalhe();
}

void TFrmCtrPgtFornec::mostraDetalhe()
{
    const int l = linhaCF(GrdPagamentos);
    // A new object is made on each call and read just when there is a row, so with an empty list
    // its lists are empty and the two lower grids are cleared.
    TPgtFornec p(m_p);
    if (l >= 0) {
        p.iCodPgt = m_ctr->Linhas.at(l).iCodPgt;
        p.Le();
    }
    GrdEntradas->setRowCount(static_cast<int>(p.Entradas.size()));
    for (int i = 0; i < p.Entradas.size(); ++i) {
        const TEntradaPgtFornec& e = p.Entradas.at(i);
        const QStringList t{e.sNr,           dataCF(e.data),   e.produtos.Texto(), e.st.Texto(), e.frete.Texto(),
                            e.seguro.Texto(), e.outros.Texto(), e.desconto.Texto(), e.geral.Texto()};
        // The number and the date come first; from index 2 on the cells are amounts and are
        // aligned right.
        for (int k = 0; k < t.size(); ++k)
            celulaCF(GrdEntradas, i, k, t.at(k), k >= 2);
    }
    enchePartesCF(GrdPartes, p.Partes);
}

void TFrmCtrPgtFornec::AbrePagamento()
{
    const int l = linhaCF(GrdPagamentos);
    if (l < 0)
        return;
    // The call returns when the payment window closes, so the Filtra after it shows what was
    // changed there. Both codes are taken from Linhas before that, as Filtra replaces the list.
    Janelas::AbreModal(QStringLiteral("TFrmPgtFornec"), m_p, this,
                       {{"iCodPgt", m_ctr->Linhas.at(l).iCodPgt}, {"iCodFor", m_ctr->Linhas.at(l).iCodFor}});
    Filtra();
}

// ---- purchases control ------------------------------------------------------------------------------

TFrmCtrComprasFornec::TFrmCtrComprasFornec(TDMPrincipal& principal, QWidget* parent)
    : TFrmCtrFornecBase(principal, parent, false), m_ctr(std::make_unique<TCtrComprasFornec>(principal))
{
    setObjectName(QStringLiteral("FrmCtrComprasFornec"));
    setWindowTitle(QStringLiteral("CONTROLE DE COMPRAS NOS FORNECEDORES"));
    // The base was built without its own option to ignore the period, so this window adds a box to
    // the period group; leCaixas passes it on in the place where the other windows pass
    // SemPeriodo.
    chkSemFiltro = cria<QCheckBox>(Periodo, "chkSemFiltro");
    chkSemFiltro->setText(QStringLiteral("Sem filtro"));
    Periodo->layout()->addWidget(chkSemFiltro);
    auto* filtro = new QGroupBox(QStringLiteral("FILTRO"), this);
    const auto caixa = [filtro](const char* nome, const QString& texto, bool b) {
        auto* c = cria<QCheckBox>(filtro, nome);
        c->setText(texto);
        c->setChecked(b);
        return c;
    };
    // The window opens with the open, settled and invoiced purchases ticked, and without those
    // marked as Conta a Pagar.
    chkTodos = caixa("chkTodos", QStringLiteral("Todas"), false);
    chkEmAberto = caixa("chkEmAberto", QStringLiteral("Em Aberto"), true);
    chkQuitada = caixa("chkQuitada", QStringLiteral("Quitadas"), true);
    chkFaturadas = caixa("chkFaturadas", QStringLiteral("Faturadas"), true);
    chkContas = caixa("chkContas", QStringLiteral("Conta a Pagar"), false);
    EdtpesqNf = cria<QLineEdit>(filtro, "EdtpesqNf");
    auto* gf = new QGridLayout(filtro);
    gf->addWidget(Fornecedor->Grupo, 0, 0, 1, 5);
    int k = 0;
    for (QCheckBox* c : {chkTodos, chkEmAberto, chkQuitada, chkFaturadas, chkContas})
        gf->addWidget(c, 1, k++);
    gf->addWidget(new QLabel(s("Nº:"), filtro), 2, 0);
    gf->addWidget(EdtpesqNf, 2, 1, 1, 2);

    auto* totais = new QGroupBox(QStringLiteral("TOTAIS"), this);
    auto* ft = new QFormLayout(totais);
    EdtSelecionado = CriaSomenteLeitura(totais, "EdtSelecionado", true);
    EdtCreditos = CriaSomenteLeitura(totais, "EdtCreditos", true);
    EdtPendente = CriaSomenteLeitura(totais, "EdtPendente", true);
    EdtApagar = CriaSomenteLeitura(totais, "EdtApagar", true);
    for (QLineEdit* e : {EdtSelecionado, EdtCreditos, EdtPendente, EdtApagar})
        e->setText(QStringLiteral("0,00"));
    ft->addRow(QStringLiteral("Grade:"), EdtSelecionado);
    ft->addRow(s("Créditos:"), EdtCreditos);
    ft->addRow(QStringLiteral("Pendente:"), EdtPendente);
    ft->addRow(QStringLiteral("A pagar:"), EdtApagar);

    BtnPagar = CriaBotao(this, "BtnPagar", QStringLiteral("Pagar marcadas"));
    BtnCredito = CriaBotao(this, "BtnCredito", s("Lançar um Crédito"));
    BtnMarcarTodas = CriaBotao(this, "BtnMarcarTodas", QStringLiteral("Marcar Todas"));
    BtnDesmarcarTodas = CriaBotao(this, "BtnDesmarcarTodas", QStringLiteral("Desmarcar Todas"));

    dbgridNF = CriaGradeLeitura(this, "dbgridNF",
                                {QStringLiteral("Marcado"), s("Situação"), QStringLiteral("Pagto."), QStringLiteral("Nr."),
                                 QStringLiteral("Data"), QStringLiteral("Produtos"), QStringLiteral("Sub. Trib."), QStringLiteral("Frete"),
                                 QStringLiteral("Seguro"), QStringLiteral("Outros"), QStringLiteral("Desconto"), QStringLiteral("Geral"),
                                 QStringLiteral("Fornecedor")});
    // The marks are the grid's selection: a click marks or unmarks one row.
    dbgridNF->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgridNF->setSelectionMode(QAbstractItemView::MultiSelection);
    dbgridNF->setAlternatingRowColors(true);
    dbgridNF->setContextMenuPolicy(Qt::CustomContextMenu);
    GrdPartes = CriaGradeLeitura(this, "GrdPartes", titulosPartesCF());

    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {BtnPagar, BtnCredito, BtnMarcarTodas, BtnDesmarcarTodas})
        botoes->addWidget(b);
    botoes->addStretch();
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(Periodo);
    esquerda->addWidget(filtro);
    auto* topo = new QHBoxLayout;
    topo->addLayout(esquerda, 1);
    topo->addWidget(totais);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addLayout(botoes);
    lay->addWidget(dbgridNF, 3);
    lay->addWidget(new QLabel(QStringLiteral("Pagamentos da entrada"), this));
    lay->addWidget(GrdPartes, 1);
    resize(1010, 680);

    Periodo->DefineDestinoEnter(dbgridNF);
    // Unticking one box also clears chkTodos, as the four no longer cover everything. setChecked
    // doesn't emit clicked, so the boxes can set one another here without starting further
    // queries.
    for (QCheckBox* c : {chkEmAberto, chkQuitada, chkFaturadas, chkContas})
        connect(c, &QCheckBox::clicked, this, [this](bool b) {
            if (!b)
                chkTodos->setChecked(false);
            Filtra();
        });
    connect(chkSemFiltro, &QCheckBox::clicked, this, &TFrmCtrComprasFornec::Filtra);
    // Ticking this turns the other four on; unticking it leaves them as they are. Either way the
    // list is read once, at the end.
    connect(chkTodos, &QCheckBox::clicked, this, [this](bool b) {
        if (b)
            for (QCheckBox* c : {chkEmAberto, chkQuitada, chkFaturadas, chkContas})
                c->setChecked(true);
        Filtra();
    });
    LigaEnter(EdtpesqNf, [this] { Filtra(); });
    connect(BtnPagar, &QPushButton::clicked, this, &TFrmCtrComprasFornec::BtnPagarClick);
    connect(BtnCredito, &QPushButton::clicked, this, &TFrmCtrComprasFornec::BtnCreditoClick);
    connect(BtnMarcarTodas, &QPushButton::clicked, dbgridNF, &QTableWidget::selectAll);
    connect(BtnDesmarcarTodas, &QPushButton::clicked, dbgridNF, &QTableWidget::clearSelection);
    connect(dbgridNF, &QTableWidget::cellDoubleClicked, this, &TFrmCtrComprasFornec::AbrePagamento);
    connect(dbgridNF, &QTableWidget::currentCellChanged, this, [this] { mostraPartes(); });
    // Columns 3, 11 and 12 are Nr., Geral and Fornecedor; a click on any other header orders by
    // date. The order is applied by reading the list again, not by the grid, so that rows and
    // Linhas stay matched. Since Filtra clears the selection, the marks are lost.
    connect(dbgridNF->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        m_ctr->ordem = c == 3    ? TCtrComprasFornec::TOrdem::Numero
                       : c == 11 ? TCtrComprasFornec::TOrdem::Total
                       : c == 12 ? TCtrComprasFornec::TOrdem::Fornecedor
                                 : TCtrComprasFornec::TOrdem::Data;
        Filtra();
    });
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopSituacao"));
    QMenu* alterar = menu->addMenu(s("Alterar situação para"));
    alterar->addAction(QStringLiteral("Conta a Pagar"), this, [this] { AlteraSituacao(true); });
    alterar->addAction(QStringLiteral("Em Aberto"), this, [this] { AlteraSituacao(false); });
    // A scroll area reports this point in the coordinates of its viewport, so it is mapped from
    // there; mapping from the grid would shift the menu by the size of the headers.
    connect(dbgridNF, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& pt) { menu->popup(dbgridNF->viewport()->mapToGlobal(pt)); });
}

TFrmCtrComprasFornec::~TFrmCtrComprasFornec() = default;

// Copies the controls into m_ctr and is the first step of Filtra, so a change to a box has no
// effect on the list until Filtra runs.
void TFrmCtrComprasFornec::leCaixas()
{
    TCtrComprasFornec& c = *m_ctr;
    c.filtro = {Fornecedor->iCodFor, chkSemFiltro->isChecked(), Periodo->Inicio(), Periodo->Fim()};
    c.bTodas = chkTodos->isChecked();
    c.bEmAberto = chkEmAberto->isChecked();
    c.bQuitadas = chkQuitada->isChecked();
    c.bFaturadas = chkFaturadas->isChecked();
    c.bContas = chkContas->isChecked();
    c.sNumero = EdtpesqNf->text();
}

// Run after the query, so the boxes show the flags as m_ctr holds them then, even if they differ
// from what leCaixas passed in. setChecked doesn't emit clicked, so this doesn't lead back to
// Filtra.
void TFrmCtrComprasFornec::mostraCaixas()
{
    const TCtrComprasFornec& c = *m_ctr;
    chkTodos->setChecked(c.bTodas);
    chkEmAberto->setChecked(c.bEmAberto);
    chkQuitada->setChecked(c.bQuitadas);
    chkFaturadas->setChecked(c.bFaturadas);
    chkContas->setChecked(c.bContas);
}

void TFrmCtrComprasFornec::Filtra()
{
    leCaixas();
    TCtrComprasFornec& c = *m_ctr;
    try {
        c.Filtra();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    mostraCaixas();
    // The selection belongs to row positions, not to purchases. Left in place, a mark on row 2
    // would pass to whatever purchase the new list puts there, and BtnPagar would take it.
    dbgridNF->clearSelection();
    dbgridNF->setRowCount(static_cast<int>(c.Linhas.size()));
    for (int i = 0; i < c.Linhas.size(); ++i) {
        const TCtrComprasFornec::TLinha& l = c.Linhas.at(i);
        // The first text is blank because the mark is the row's selection. Other code depends on
        // these positions: AlteraSituacao rewrites column 1, and the header handler tells columns
        // 3, 11 and 12 apart.
        const QStringList t{QString(),          l.sStatus,         QString::number(l.iCodNF), l.sNr,
                            dataCF(l.data),     l.produtos.Texto(), l.st.Texto(),            l.frete.Texto(),
                            l.seguro.Texto(),   l.outros.Texto(),   l.desconto.Texto(),      l.geral.Texto(),
                            l.sFornecedor};
        for (int k = 0; k < t.size(); ++k)
            celulaCF(dbgridNF, i, k, t.at(k), k >= 5 && k <= 11);
    }
    EdtSelecionado->setText(c.grade.Texto());
    EdtCreditos->setText(c.creditos.Texto());
    EdtPendente->setText(c.pendente.Texto());
    EdtApagar->setText(c.aPagar.Texto());
    mostraPartes();
}

void TFrmCtrComprasFornec::mostraPartes()
{
    QList<TPartePgtFornec> partes;
    const int l = linhaCF(dbgridNF);
    if (l >= 0) {
        // A purchase can be linked to several payments, and their parts are shown one after the
        // other in the order of the links. Each payment brings in all of its parts, including when
        // it also covers other purchases.
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_PGT_FOR FROM TAB_CTR_NF_PGT_FORNEC WHERE CM_COD_NF = ? "
                                                                 "ORDER BY CM_COD_CTR_PGT_FORNEC"),
                                    {m_ctr->Linhas.at(l).iCodNF});
        while (q.next()) {
            // A new object for each payment, so nothing read for one is carried into the next.
            TPgtFornec p(m_p);
            p.iCodPgt = q.value(0).toInt();
            p.Le();
            partes += p.Partes;
        }
    }
    enchePartesCF(GrdPartes, partes);
}

void TFrmCtrComprasFornec::BtnPagarClick()
{
    // When the supplier is chosen at this point, the list is read again and no row is marked any
    // more, so linhas ends up empty. The user then marks rows of that supplier and presses the
    // button again.
    if (Fornecedor->iCodFor <= 0) {
        if (!exigeFornecedorCF(m_p, *Fornecedor))
            return;
        // The new supplier's list clears the marks.
        Filtra();
    }
    QList<int> linhas;
    for (const QModelIndex& i : dbgridNF->selectionModel()->selectedRows())
        linhas << i.row();
    // The selection model doesn't promise the rows in grid order, so they are sorted before
    // ListaAPagar gets them.
    std::sort(linhas.begin(), linhas.end());
    const QString lista = m_ctr->ListaAPagar(linhas);
    // An empty result opens no window. Otherwise the payment window gets -1 in place of an
    // existing payment's code, with the supplier and the chosen entries.
    if (!lista.isEmpty())
        Janelas::AbreModal(QStringLiteral("TFrmPgtFornec"), m_p, this,
                           {{"iCodPgt", -1}, {"iCodFor", Fornecedor->iCodFor}, {"sEntradas", lista}});
    // Runs also when ListaAPagar returned nothing for the marked rows, in which case it clears
    // their marks. With no row marked, the list stays as it is.
    if (!linhas.isEmpty() && !m_ctr->Linhas.isEmpty())
        Filtra();
}

void TFrmCtrComprasFornec::BtnCreditoClick()
{
    // The right is tested before the supplier, so a user without it isn't asked to pick one.
    if (!m_p.TemAutorizacao(184))
        return;
    if (!exigeFornecedorCF(m_p, *Fornecedor))
        return;
    Janelas::AbreModal(QStringLiteral("TFrmCriaCredFornec"), m_p, this, {{"iCodFor", Fornecedor->iCodFor}});
    // A supplier picked just now stays in the group, so this narrows the list to that supplier and
    // brings the credit total up to date.
    Filtra();
}

void TFrmCtrComprasFornec::AlteraSituacao(bool bContaAPagar)
{
    const int l = linhaCF(dbgridNF);
    try {
        // Just the status cell is rewritten, so the marks on other rows survive. The row index may
        // be -1 for an empty list; AlteraSituacao of m_ctr has to answer false for it, because
        // Linhas.at(l) is read on true.
        if (m_ctr->AlteraSituacao(l, bContaAPagar))
            celulaCF(dbgridNF, l, 1, m_ctr->Linhas.at(l).sStatus);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
}

void TFrmCtrComprasFornec::AbrePagamento()
{
    const int l = linhaCF(dbgridNF);
    // Gets -1 when the grid is empty and has to answer with 0 or less then, since Linhas.at(l) is
    // read further down. The same answer ends the method for a row that has no payment to open.
    const int iCodPgt = m_ctr->PagamentoDaLinha(l);
    if (iCodPgt <= 0)
        return;
    const int iCodFor = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_FOR FROM TAB_CAD_NF WHERE CM_COD_NF = ?"),
                                      {m_ctr->Linhas.at(l).iCodNF})
                            .toInt();
    Janelas::AbreModal(QStringLiteral("TFrmPgtFornec"), m_p, this, {{"iCodPgt", iCodPgt}, {"iCodFor", iCodFor}});
    Filtra();
}

// ---- credits control ------------------------------------------------------------------------------

TFrmCtrCredFornec::TFrmCtrCredFornec(TDMPrincipal& principal, QWidget* parent)
    : TFrmCtrFornecBase(principal, parent, true), m_ctr(std::make_unique<TCtrCredFornec>(principal))
{
    setObjectName(QStringLiteral("FrmCtrCredFornec"));
    setWindowTitle(s("CONTROLE DE CRÉDITOS COM FORNECEDORES"));
    RadData = cria<QRadioButton>(Periodo, "RadData");
    RadData->setText(QStringLiteral("Criado"));
    RadData->setChecked(true);
    RadBomPara = cria<QRadioButton>(Periodo, "RadBomPara");
    RadBomPara->setText(QStringLiteral("Utilizado"));
    auto* base = new QGroupBox(QStringLiteral("Com base em:"), this);
    auto* hb = new QVBoxLayout(base);
    // Radio buttons exclude one another among those with the same parent. In a box of their own
    // these two form a separate choice; sharing a parent with the three status buttons would let
    // just one of the five be checked.
    RadData->setParent(base);
    RadBomPara->setParent(base);
    hb->addWidget(RadData);
    hb->addWidget(RadBomPara);
    QList<QRadioButton*> radios;
    QGroupBox* filtro = grupoFiltro({{"RadDisp", s("Disponível")}, {"RadUti", QStringLiteral("Utilizado")}, {"RadAmbos", QStringLiteral("Ambos")}},
                                    radios);
    RadDisp = radios.at(0);
    RadUti = radios.at(1);
    RadAmbos = radios.at(2);
    QGroupBox* tot = grupoTotal("EdtTot", EdtTot);
    BtnApagar = CriaBotao(this, "BtnApagar", QStringLiteral("Apagar selecionado"));
    BtnCredito = CriaBotao(this, "BtnCredito", s("Lançar um Crédito"));
    GrdCreditos = CriaGradeLeitura(this, "GrdCreditos",
                                   {QStringLiteral("Criado"), QStringLiteral("Utilizado"), QStringLiteral("Fornecedor"), s("Situação"),
                                    QStringLiteral("Valor"), s("Observação")});
    GrdCreditos->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, as BtnApagar deletes the single row that linhaCF gives.
    GrdCreditos->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* topo = new QHBoxLayout;
    topo->addWidget(Periodo);
    topo->addWidget(base);
    topo->addStretch();
    topo->addWidget(tot);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnApagar);
    botoes->addWidget(BtnCredito);
    botoes->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(filtro);
    lay->addLayout(botoes);
    lay->addWidget(GrdCreditos);
    resize(1000, 600);

    Periodo->DefineDestinoEnter(GrdCreditos);
    // The five buttons all lead to the same Filtra, which reads both choices again.
    for (QRadioButton* r : {RadData, RadBomPara, RadDisp, RadUti, RadAmbos})
        connect(r, &QRadioButton::clicked, this, &TFrmCtrCredFornec::Filtra);
    connect(BtnApagar, &QPushButton::clicked, this, &TFrmCtrCredFornec::BtnApagarClick);
    connect(BtnCredito, &QPushButton::clicked, this, &TFrmCtrCredFornec::BtnCreditoClick);
}

TFrmCtrCredFornec::~TFrmCtrCredFornec() = default;

void TFrmCtrCredFornec::Filtra()
{
    TCtrCredFornec& c = *m_ctr;
    c.filtro = {Fornecedor->iCodFor, Periodo->SemPeriodo(), Periodo->Inicio(), Periodo->Fim()};
    // Chooses which date the period applies to: the date of use when true, the date of creation
    // otherwise.
    c.bPorUso = RadBomPara->isChecked();
    c.situacao = RadDisp->isChecked()  ? TCtrCredFornec::TSituacao::Disponivel
                 : RadUti->isChecked() ? TCtrCredFornec::TSituacao::Utilizado
                                       : TCtrCredFornec::TSituacao::Ambos;
    // As in the other controls, an error is reported and the grid is then filled from what Linhas
    // holds, keeping rows and elements matched for BtnApagar.
    try {
        c.Filtra();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    GrdCreditos->setRowCount(static_cast<int>(c.Linhas.size()));
    for (int i = 0; i < c.Linhas.size(); ++i) {
        const TCtrCredFornec::TLinha& l = c.Linhas.at(i);
        const QStringList t{dataCF(l.criado), dataCF(l.utilizado), l.sFornecedor, l.sStatus, l.valor.Texto(), l.sObs};
        for (int k = 0; k < t.size(); ++k)
            celulaCF(GrdCreditos, i, k, t.at(k), k == 4);
    }
    EdtTot->setText(c.total.Texto());
}

void TFrmCtrCredFornec::BtnApagarClick()
{
    try {
        // The list is read again just when Apaga answers true; otherwise the grid, its current row
        // and the total stay as they were. An empty grid passes -1.
        if (m_ctr->Apaga(linhaCF(GrdCreditos)))
            Filtra();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
}

void TFrmCtrCredFornec::BtnCreditoClick()
{
    // Creating a credit needs its right here as in the purchases control.
    if (!m_p.TemAutorizacao(184))
        return;
    if (!exigeFornecedorCF(m_p, *Fornecedor))
        return;
    // The dialog gets the supplier that is in the group by now, whether set earlier or picked a
    // moment ago, and the list is read again even if the dialog was closed without creating a
    // credit.
    Janelas::AbreModal(QStringLiteral("TFrmCriaCredFornec"), m_p, this, {{"iCodFor", Fornecedor->iCodFor}});
    Filtra();
}

// ---- creating a credit ----------------------------------------------------------------------------

TFrmCriaCredFornec::TFrmCriaCredFornec(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCriaCredFornec"));
    setWindowTitle(s("CRÉDITO COM FORNECEDOR"));
    m_p.LigaPrevineFormHide(this);
    auto* dados = new QGroupBox(QStringLiteral("DADOS DO FORNECEDOR"), this);
    EdtCodigo = CriaSomenteLeitura(dados, "EdtCodigo");
    EdtFornecedor = CriaSomenteLeitura(dados, "EdtFornecedor");
    EdtCnpj = CriaSomenteLeitura(dados, "EdtCnpj");
    BtnPesqFornec = CriaBotao(dados, "BtnPesqFornec", QStringLiteral("..."));
    auto* fd = new QFormLayout(dados);
    auto* hc = new QHBoxLayout;
    hc->addWidget(EdtCodigo);
    hc->addWidget(BtnPesqFornec);
    fd->addRow(s("Código"), hc);
    fd->addRow(QStringLiteral("Fornecedor"), EdtFornecedor);
    fd->addRow(QStringLiteral("CNPJ / CPF"), EdtCnpj);
    EdtValor = cria<QLineEdit>(this, "EdtValor");
    EdtValor->setAlignment(Qt::AlignRight);
    EdtValor->setText(QStringLiteral("0,00"));
    MemoObs = cria<QPlainTextEdit>(this, "MemoObs");
    // Keeps the note to 200 characters while it is typed, so that CriaCredito doesn't receive a
    // longer one.
    LimitaTexto(MemoObs, 200);
    BtnCriar = CriaBotao(this, "BtnCriar", QStringLiteral("Criar"));
    auto* f = new QFormLayout;
    f->addRow(s("Valor do Crédito"), EdtValor);
    f->addRow(s("Observações"), MemoObs);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(dados);
    lay->addLayout(f);
    lay->addWidget(BtnCriar);
    resize(520, 360);
    connect(BtnCriar, &QPushButton::clicked, this, &TFrmCriaCredFornec::BtnCriarClick);
    connect(BtnPesqFornec, &QPushButton::clicked, this, [this] {
        // iCodFor is replaced just when a supplier was chosen; closing the picker keeps the former
        // one and the fields that describe it.
        if (const std::optional<TFornecedorEscolhido> f = TFornecedores::Escolhe(m_p, this)) {
            iCodFor = f->iCodFor;
            leFornecedor();
        }
    });
}

void TFrmCriaCredFornec::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The supplier is read here and not in the constructor, which runs before the caller's iCodFor
    // can be in place. The amount is selected so that typing replaces the 0,00.
    leFornecedor();
    EdtValor->setFocus();
    EdtValor->selectAll();
}

void TFrmCriaCredFornec::leFornecedor()
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_FOR, CM_RAZ_SOC, CM_CNPJ_FOR FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"),
                                {iCodFor});
    // With no such supplier the three fields are blanked, so they don't go on showing the one
    // before; iCodFor itself isn't changed.
    const bool b = q.next();
    EdtCodigo->setText(b ? q.value(0).toString() : QString());
    EdtFornecedor->setText(b ? q.value(1).toString().trimmed() : QString());
    EdtCnpj->setText(b ? q.value(2).toString().trimmed() : QString());
}

void TFrmCriaCredFornec::BtnCriarClick()
{
    try {
        // The amount goes over as typed text, so reading it is left to CriaCredito. A result above
        // 0 closes the dialog; any other result or a database error leaves it open with the amount
        // and the note still there to correct.
        if (TCtrCredFornec::CriaCredito(m_p, iCodFor, EdtValor->text(), MemoObs->toPlainText()) > 0)
            accept();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
}
