/*
 * Shows the money movements of a period: entries, expenses and transfers on three tabs, with a
 * summary, gauges and balances. The controls and the TMovimentacoes object mirror each other:
 * leFiltros copies the controls into it, Carrega loads, and mostra writes its state back to the
 * controls, grids and labels. Filter changes pass through Filtra, which holds back while the
 * period is reversed; Filtra2 and Filtra2ComTotais go straight to loading. Tabs, columns, rows and
 * gauges are matched by position, so a change of order in one place must be made in its
 * counterparts too.
 */
#include "payables/FrmMovimentacoes.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "payables/Movimentacoes.h"
#include "ui/Controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmMovimentacoes);

namespace {

using TMov = TMovimentacoes;

// The position in the combo is the month less one: March, month 3, sits at index 2. The month
// handler adds the one back, and mostra takes it off again.
const QStringList kMesesMov = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), s("Março"),       QStringLiteral("Abril"),
                               QStringLiteral("Maio"),    QStringLiteral("Junho"),     QStringLiteral("Julho"), QStringLiteral("Agosto"),
                               QStringLiteral("Setembro"), QStringLiteral("Outubro"),  QStringLiteral("Novembro"),
                               QStringLiteral("Dezembro")};

// The fields of the entry grids, in column order, and their titles ("Receber de"/"Pagar a" in
// the party's titles).
struct TColunaMov {
    // The key of the column: mostra compares it to choose the cell's text, and a click on the
    // header passes it to OrdenaPor.
    const char* campo;
    // UTF-8 text, where "%1" is the place of the party's title and a line break gives a two-line
    // header.
    const char* titulo;
};

// For "%1\nTipo" and "Receber de" the header becomes "Receber de" over "Tipo". Titles without the
// marker skip arg(), which would print a Qt warning for a missing place marker.
QStringList titulosMov(const QList<TColunaMov>& c, const QString& sParte)
{
    QStringList r;
    for (const auto& x : c) {
        const QString t = QString::fromUtf8(x.titulo);
        r << (t.contains(QStringLiteral("%1")) ? t.arg(sParte) : t);
    }
    return r;
}

// The position in the list is the column number in the grid. A field added here also needs its
// branch in mostra, or its cells stay empty.
const QList<TColunaMov> kColEntradas = {
    {"Image", ""},          {"VENCIMENTO", "Data"},     {"TIPOCTA", "Tipo"},   {"CATEGORIA", "Categoria"},
    {"DESCRICAO", "Descrição"}, {"TIPOORIGDEST", "%1\nTipo"}, {"ORIGDEST", "%1\nDescrição"}, {"VALOR", "Valor"},
    {"STATUS", "Pago"},     {"MEIOPGT", "Meio de Recebimento"}, {"NUMDOC", "Nº Doc."}, {"HISTORICO", "Histórico"}};
// Holds the same fields as the list above, but with NUMDOC and MEIOPGT exchanged: column 9 is
// MEIOPGT for entries and NUMDOC for expenses. Code that turns a column number into a field must
// therefore pick the right list first.
const QList<TColunaMov> kColSaidas = {
    {"Image", ""},          {"VENCIMENTO", "Data"},     {"TIPOCTA", "Tipo"},   {"CATEGORIA", "Categoria"},
    {"DESCRICAO", "Descrição"}, {"TIPOORIGDEST", "%1\nTipo"}, {"ORIGDEST", "%1\nDescrição"}, {"VALOR", "Valor"},
    {"STATUS", "Pago"},     {"NUMDOC", "Nº Doc."},      {"MEIOPGT", "Meio de Pagamento"}, {"HISTORICO", "Histórico"}};

QTableWidgetItem* celulaMov(const QString& t, bool bDireita = false)
{
    auto* it = new QTableWidgetItem(t);
    // Only the editable flag is cleared, so the cell can still be selected and become current,
    // which the row actions rely on. The item has no owner until setItem hands it to a table.
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    if (bDireita)
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return it;
}

// The icon of a row as a mark: overdue, due today, settled, a repeating entry.
QString iconeMov(int i)
{
    // The number comes from TLinha::Icone, asked with today's date; a number outside 1 to 4 leaves
    // the cell empty.
    switch (i) {
    case 1:
        return s("✔");
    case 2:
        return s("⚠");
    case 3:
        return s("●");
    case 4:
        return s("↻");
    default:
        return QString();
    }
}

QLabel* rotuloMov(QWidget* pai, const char* nome, const QString& cor = QString())
{
    auto* l = new QLabel(QStringLiteral("0,00"), pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Without a colour the label keeps the default look; the two balance labels are created that
    // way because saldoMov styles them on each refresh.
    if (!cor.isEmpty())
        l->setStyleSheet(QStringLiteral("color: %1;").arg(cor));
    return l;
}

void saldoMov(QLabel* l, TCentavos v)
{
    // The sign is put in front of the absolute value here, and both cases set a whole style sheet,
    // so a balance that changes sign does not keep its former colour.
    l->setText(v.Negativo() ? QStringLiteral("-") + v.Abs().Texto() : v.Texto());
    l->setStyleSheet(v.Negativo() ? QStringLiteral("color: red; font-weight: bold;") : QStringLiteral("color: green; font-weight: bold;"));
}

} // namespace

// The order of the steps matters: the widgets are built first, then Abre supplies the period, then
// the controls take it, and the signals that load data are connected last. Connected earlier,
// adding the first tab would already emit currentChanged and start a load on a half-built window.
TFrmMovimentacoes::TFrmMovimentacoes(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_mov(std::make_unique<TMovimentacoes>(principal))
{
    setObjectName(QStringLiteral("FrmMovimentacoes"));
    setWindowTitle(s("MOVIMENTAÇÕES"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    m_p.LigaPrevineFormHide(this);
    // The logic opens no window itself for this; it calls back with the payment's code. The
    // callback holds this window's pointer, which is sound because the window owns the logic
    // object.
    m_mov->abreBaixaManual = [this](int iCodPgt) {
        Janelas::AbreModal(QStringLiteral("TFrmBaixaManualBlt"), m_p, this, {{"iCodPgt", iCodPgt}});
    };

    // ---- period, account, balance ----
    auto* grpPeriodo = new QGroupBox(s("PERÍODO"), this);
    auto* lp = new QHBoxLayout(grpPeriodo);
    Datapickini = new QDateEdit(grpPeriodo);
    Datapickini->setObjectName(QStringLiteral("Datapickini"));
    Datapickfim = new QDateEdit(grpPeriodo);
    Datapickfim->setObjectName(QStringLiteral("Datapickfim"));
    for (QDateEdit* d : {Datapickini, Datapickfim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    CmbBoxMes = new QComboBox(grpPeriodo);
    CmbBoxMes->setObjectName(QStringLiteral("CmbBoxMes"));
    CmbBoxMes->addItems(kMesesMov);
    CmbBoxMes->setMaxVisibleItems(12);
    BtnVoltaMes = new QToolButton(grpPeriodo);
    BtnVoltaMes->setObjectName(QStringLiteral("BtnVoltaMes"));
    BtnVoltaMes->setText(QStringLiteral("<"));
    BtnVoltaMes->setToolTip(s("Retornar um mês"));
    BtnAvancaMes = new QToolButton(grpPeriodo);
    BtnAvancaMes->setObjectName(QStringLiteral("BtnAvancaMes"));
    BtnAvancaMes->setText(QStringLiteral(">"));
    BtnAvancaMes->setToolTip(s("Avançar um mês"));
    lp->addWidget(new QLabel(QStringLiteral("De"), grpPeriodo));
    lp->addWidget(Datapickini);
    lp->addWidget(new QLabel(s("Até"), grpPeriodo));
    lp->addWidget(Datapickfim);
    lp->addWidget(CmbBoxMes);
    lp->addWidget(BtnVoltaMes);
    lp->addWidget(BtnAvancaMes);

    auto* grpBco = new QGroupBox(QStringLiteral("BANCO/CONTA"), this);
    auto* lb = new QHBoxLayout(grpBco);
    lblBcoCta = new QLabel(QStringLiteral("TODAS AS CONTAS"), grpBco);
    lblBcoCta->setObjectName(QStringLiteral("lblBcoCta"));
    lblBcoCta->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    BtnSelBcoCta = new QToolButton(grpBco);
    BtnSelBcoCta->setObjectName(QStringLiteral("BtnSelBcoCta"));
    // A click opens the account menu at once, as the button has no action of its own.
    BtnSelBcoCta->setPopupMode(QToolButton::InstantPopup);
    PopBcoCta = new QMenu(this);
    PopBcoCta->setObjectName(QStringLiteral("PopBcoCta"));
    BtnSelBcoCta->setMenu(PopBcoCta);
    lb->addWidget(lblBcoCta, 1);
    lb->addWidget(BtnSelBcoCta);

    auto* grpSaldo = new QGroupBox(QStringLiteral("SALDO"), this);
    auto* ls = new QGridLayout(grpSaldo);
    lblSaldo = rotuloMov(grpSaldo, "lblSaldo");
    lblSaldoPrevisto = rotuloMov(grpSaldo, "lblSaldoPrevisto");
    ls->addWidget(new QLabel(QStringLiteral("Atual:"), grpSaldo), 0, 0);
    ls->addWidget(lblSaldo, 0, 1);
    ls->addWidget(new QLabel(s("Previsto no final do período:"), grpSaldo), 1, 0);
    ls->addWidget(lblSaldoPrevisto, 1, 1);

    auto* topo = new QHBoxLayout;
    topo->addWidget(grpPeriodo);
    topo->addWidget(grpBco, 1);

    // ---- the pages ----
    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    // The order of the tabs is a contract: leFiltros casts the tab index to TPagina, and
    // gradeAtiva takes index 0 as entries and 1 as expenses.
    cxPage->addTab(montaEntradas(), QStringLiteral("ENTRADAS"));
    cxPage->addTab(montaSaidas(), s("SAÍDAS"));
    auto* pTransf = new QWidget(cxPage);
    auto* lt = new QVBoxLayout(pTransf);
    QPushButton* btnAddTransf = CriaBotao(pTransf, "BtnAddTransf", s("Adicionar nova transferência"));
    DbGridTransf = CriaGradeLeitura(pTransf, "DbGridTransf",
                                    {s("Data\nDébito"), s("Data\nCrédito"), QStringLiteral("Banco/Conta\nOrigem"),
                                     QStringLiteral("Banco/Conta\nDestino"), QStringLiteral("Tipo"), QStringLiteral("Taxa"),
                                     QStringLiteral("Valor")});
    lt->addWidget(btnAddTransf, 0, Qt::AlignLeft);
    lt->addWidget(DbGridTransf);
    cxPage->addTab(pTransf, s("TRANSFERÊNCIAS"));

    ChkBaixaRapida = new QCheckBox(QStringLiteral("Ativar modo: Marcar/Desmarcar PAGO - com duplo clique"), this);
    ChkBaixaRapida->setObjectName(QStringLiteral("ChkBaixaRapida"));

    pnlfiltra = new QWidget(this);
    pnlfiltra->setObjectName(QStringLiteral("pnlfiltra"));
    auto* lf = new QHBoxLayout(pnlfiltra);
    QPushButton* btnCarrega = CriaBotao(pnlfiltra, "BtnCarregaGrade", QStringLiteral("Carregar Grade"));
    lf->addWidget(btnCarrega);
    lf->addWidget(new QLabel(s("Clique em CARREGAR GRADE ou tecle ENTER no campo DATA ATÉ"), pnlfiltra), 1);
    // Stays hidden until Filtra meets a period that ends before it starts.
    pnlfiltra->hide();

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(cxPage, 1);
    esquerda->addWidget(pnlfiltra);
    esquerda->addWidget(ChkBaixaRapida);
    auto* meio = new QHBoxLayout;
    meio->addLayout(esquerda, 1);
    // The balances above the summary, so the window fits a small screen.
    auto* direita = new QVBoxLayout;
    direita->addWidget(grpSaldo);
    direita->addWidget(montaResumo(), 1);
    meio->addLayout(direita);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addLayout(meio, 1);
    resize(1018, 698);

    // ---- opening: the server's month up to today, all accounts ----
    m_mov->Abre();
    // The date edits must take the logic's period before the first load, because leFiltros will
    // read them back over dataIni and dataFim.
    Datapickini->setDate(m_mov->dataIni);
    Datapickfim->setDate(m_mov->dataFim);
    CmbBoxMes->setCurrentIndex(m_mov->dataIni.month() - 1);
    QAction* todas = PopBcoCta->addAction(QStringLiteral("TODAS AS CONTAS"));
    // Each menu item carries its account code as data; -1 stands for all accounts.
    todas->setData(-1);
    try {
        const auto contas = m_mov->Contas();
        // The menu offers at most 200 accounts besides the item for all of them.
        for (int i = 0; i < contas.size() && i < 200; ++i)
            PopBcoCta->addAction(contas.at(i).second)->setData(contas.at(i).first);
    } catch (const TErroBanco& erro) {
        // If the accounts cannot be read, the window still opens, with only "TODAS AS CONTAS" to
        // choose.
        m_p.Mensagens().Erro(erro.Mensagem());
    }

    connect(PopBcoCta, &QMenu::triggered, this, [this](QAction* a) {
        // The account is not among the values leFiltros reads, so it is stored here, and it stays
        // in force for later loads until another item is chosen.
        m_mov->iCodBcoCta = a->data().toInt();
        Filtra2();
    });
    connect(Datapickini, &QDateEdit::editingFinished, this, &TFrmMovimentacoes::Filtra);
    connect(Datapickfim, &QDateEdit::editingFinished, this, &TFrmMovimentacoes::Filtra);
    // QComboBox emits activated only when the user picks an item, so the setCurrentIndex in mostra
    // does not come back here.
    connect(CmbBoxMes, &QComboBox::activated, this, [this](int i) {
        // The order of these calls matters. Reading the controls first keeps the user's filters,
        // Mes then changes the logic's dates, and mostra puts them on the date edits. Without that
        // last step, Filtra would read the old dates from the controls and undo the change of
        // month.
        leFiltros();
        m_mov->Mes(i + 1);
        mostra();
        Filtra();
    });
    // One handler serves both arrows, with -1 and 1 as the step. The step is copied into the
    // lambda under its own name, since C++17 does not let a structured binding be captured
    // directly.
    for (auto [botao, passo] : {std::pair{BtnVoltaMes, -1}, std::pair{BtnAvancaMes, 1}})
        connect(botao, &QToolButton::clicked, this, [this, passo = passo] {
            leFiltros();
            m_mov->AvancaMes(passo);
            mostra();
            Filtra();
        });
    // Only one page's rows are kept in the logic at a time, so a change of tab needs a new load.
    connect(cxPage, &QTabWidget::currentChanged, this, &TFrmMovimentacoes::Filtra);
    connect(btnCarrega, &QPushButton::clicked, this, &TFrmMovimentacoes::Filtra2);
    // The signal is clicked and not toggled: toggled would also fire when mostra sets the boxes,
    // and twice when the choice moves from one radio button to another.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{RadEntAberto, RadEntPagos, RadEntAmbos, RadSaiAberto, RadSaiPagas,
                                                                      RadSaiAmbas, ChkReceitas, ChkOutrasEnt, ChkTributos, ChkPessoas,
                                                                      ChkVariaveis, ChkFixas, ChkOutrasSai, ChkBaixaRapida})
        connect(b, &QAbstractButton::clicked, this, &TFrmMovimentacoes::Filtra);
    connect(btnAddTransf, &QPushButton::clicked, this, &TFrmMovimentacoes::BtnAddClick);
    for (QTableWidget* g : {DbGridReceb, DbGridDespFixa}) {
        // True marks a double click, which is what lets the quick paid/unpaid mode act; the popup
        // menu passes false.
        connect(g, &QTableWidget::cellDoubleClicked, this, [this] { AbreLinha(true); });
        connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
            // The same handler serves both grids, so the clicked column is looked up in the list
            // of the grid on screen. The data is loaded again only if OrdenaPor accepts the field;
            // the icon column is sent to it like the others.
            const QList<TColunaMov>& cols = gradeAtiva() == DbGridReceb ? kColEntradas : kColSaidas;
            if (c >= 0 && c < cols.size() && m_mov->OrdenaPor(QString::fromLatin1(cols.at(c).campo)))
                Filtra();
        });
    }
    connect(DbGridTransf, &QTableWidget::cellDoubleClicked, this, &TFrmMovimentacoes::AbreTransf);
}

// This body runs while the child widgets still exist. Qt deletes them later, in the base class
// destructor, when m_mov is already gone, so a late signal reaching Filtra would use a destroyed
// object. Disconnecting by receiver also removes the lambdas that were connected with this window
// as context.
TFrmMovimentacoes::~TFrmMovimentacoes()
{
    // A date edit losing the focus while the window goes would reload a half-destroyed window.
    for (QObject* o : findChildren<QObject*>())
        QObject::disconnect(o, nullptr, this, nullptr);
}

// "TOTAIS NA GRADE": "Geral:", "Pago:" and "Em Aberto:".
QGroupBox* TFrmMovimentacoes::totaisMov(QWidget* p, QLabel*& geral, QLabel*& pago, QLabel*& aberto, const char* sufixo)
{
    auto* tot = new QGroupBox(QStringLiteral("TOTAIS NA GRADE"), p);
    auto* lt = new QGridLayout(tot);
    const QString suf = QString::fromLatin1(sufixo);
    int i = 0;
    // The tuples carry the addresses of the caller's label pointers, so creating the label also
    // sets the member that mostra writes to later. The suffix keeps the object names apart:
    // "lblGeral" with "Ent" gives lblGeralEnt.
    for (auto [rotulo, nome, destino] : {std::tuple{"Geral:", "lblGeral", &geral}, std::tuple{"Pago:", "lblPago", &pago},
                                         std::tuple{"Em Aberto:", "lblAberto", &aberto}}) {
        *destino = new QLabel(QStringLiteral("0,00"), tot);
        (*destino)->setObjectName(QString::fromLatin1(nome) + suf);
        (*destino)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lt->addWidget(new QLabel(QString::fromLatin1(rotulo), tot), i, 0);
        // The row number moves on only here, after both the caption and its value have been placed
        // on it.
        lt->addWidget(*destino, i++, 1);
    }
    return tot;
}

// The entry grid's popup: "Alterar dados" and "Marcar/Desmarcar PAGO".
QMenu* TFrmMovimentacoes::menuGrade(QTableWidget* g, const char* nome)
{
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* m = new QMenu(this);
    m->setObjectName(QString::fromLatin1(nome));
    // False says this is no double click, so "Alterar dados" opens the row's window even while the
    // quick mode is ticked.
    connect(m->addAction(QStringLiteral("Alterar dados")), &QAction::triggered, this, [this] { AbreLinha(false); });
    connect(m->addAction(QStringLiteral("Marcar/Desmarcar PAGO")), &QAction::triggered, this, &TFrmMovimentacoes::MarcaPagoClick);
    connect(g, &QWidget::customContextMenuRequested, this, [g, m](const QPoint& pt) { m->popup(g->mapToGlobal(pt)); });
    return m;
}

// Runs from the constructor before the filter signals are connected, because that step needs the
// radio buttons and boxes created here. The tab widget becomes the page's parent once it is added.
QWidget* TFrmMovimentacoes::montaEntradas()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    auto* topo = new QHBoxLayout;
    // The object name is more than a label: BtnAddClick reads it to tell which kind of movement to
    // create.
    QPushButton* add = CriaBotao(p, "BtnAddEntrada", QStringLiteral("Adicionar nova entrada"));
    connect(add, &QPushButton::clicked, this, &TFrmMovimentacoes::BtnAddClick);
    auto* grp = new QGroupBox(QStringLiteral("MOSTRANDO"), p);
    auto* lg = new QGridLayout(grp);
    RadEntAberto = new QRadioButton(QStringLiteral("Em aberto"), grp);
    RadEntPagos = new QRadioButton(QStringLiteral("Pagos"), grp);
    RadEntAmbos = new QRadioButton(QStringLiteral("Ambos"), grp);
    // The three buttons exclude one another because they share the group box as parent. One is
    // ticked from the start, and leFiltros takes "neither of the first two" as both.
    RadEntAmbos->setChecked(true);
    ChkReceitas = new QCheckBox(QStringLiteral("Receitas"), grp);
    ChkOutrasEnt = new QCheckBox(QStringLiteral("Outras"), grp);
    for (QCheckBox* c : {ChkReceitas, ChkOutrasEnt})
        c->setChecked(true);
    int c = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{RadEntAberto, RadEntPagos, RadEntAmbos})
        lg->addWidget(w, 0, c++);
    lg->addWidget(ChkReceitas, 1, 0);
    lg->addWidget(ChkOutrasEnt, 1, 1);
    QGroupBox* tot = totaisMov(p, lblGeralEnt, lblPagoEnt, lblAbertoEnt, "Ent");
    topo->addWidget(add);
    topo->addWidget(grp, 1);
    topo->addWidget(tot);
    DbGridReceb = CriaGradeLeitura(p, "DbGridReceb", titulosMov(kColEntradas, QStringLiteral("Receber de")));
    Popreceita = menuGrade(DbGridReceb, "Popreceita");
    l->addLayout(topo);
    l->addWidget(DbGridReceb, 1);
    return p;
}

QWidget* TFrmMovimentacoes::montaSaidas()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    auto* topo = new QHBoxLayout;
    QPushButton* add = CriaBotao(p, "BtnAddSaida", s("Adicionar nova saída"));
    connect(add, &QPushButton::clicked, this, &TFrmMovimentacoes::BtnAddClick);
    auto* grp = new QGroupBox(QStringLiteral("MOSTRANDO"), p);
    auto* lg = new QGridLayout(grp);
    ChkTributos = new QCheckBox(QStringLiteral("Tributos"), grp);
    ChkPessoas = new QCheckBox(QStringLiteral("Pessoas"), grp);
    ChkVariaveis = new QCheckBox(s("Variáveis"), grp);
    ChkFixas = new QCheckBox(QStringLiteral("Fixas"), grp);
    ChkOutrasSai = new QCheckBox(QStringLiteral("Outras"), grp);
    int col = 0;
    for (QCheckBox* c : {ChkTributos, ChkPessoas, ChkVariaveis, ChkFixas, ChkOutrasSai}) {
        // All the kinds start ticked, so the first load leaves none out by choice.
        c->setChecked(true);
        lg->addWidget(c, 0, col++);
    }
    // The counter starts again so that the radio buttons line up under the boxes, from column 0 of
    // the second row.
    col = 0;
    RadSaiAberto = new QRadioButton(QStringLiteral("Em aberto"), grp);
    RadSaiPagas = new QRadioButton(QStringLiteral("Pagas"), grp);
    RadSaiAmbas = new QRadioButton(QStringLiteral("Ambas"), grp);
    RadSaiAmbas->setChecked(true);
    for (QRadioButton* r : {RadSaiAberto, RadSaiPagas, RadSaiAmbas})
        lg->addWidget(r, 1, col++);
    QGroupBox* tot = totaisMov(p, lblGeralSai, lblPagoSai, lblAbertoSai, "Sai");
    topo->addWidget(add);
    topo->addWidget(grp, 1);
    topo->addWidget(tot);
    DbGridDespFixa = CriaGradeLeitura(p, "DbGridDespFixa", titulosMov(kColSaidas, QStringLiteral("Pagar a")));
    PopDespesa = menuGrade(DbGridDespFixa, "PopDespesa");
    l->addLayout(topo);
    l->addWidget(DbGridDespFixa, 1);
    return p;
}

// Each gauge is appended to m_barras as its group is added, and mostraTotais finds it by that
// position: 0 receipts, 1 other entries, 2 total entries, 3 to 7 the expense groups, 8 total
// expenses. Moving, adding or removing a group here means changing the indexes there.
QWidget* TFrmMovimentacoes::montaResumo()
{
    auto* grp = new QGroupBox(s("RESUMO PERÍODO"), this);
    grp->setObjectName(QStringLiteral("GrpResumo"));
    auto* l = new QGridLayout(grp);
    int linha = 0;
    // The shared row counter makes each group follow the one before. The first takes row 0 for its
    // title, row 1 for its amounts and row 2 for its gauge, so the next begins at row 3.
    const auto grupo = [&](const QString& titulo, QLabel* real, QLabel* prev, const QString& corBarra) {
        // One line per group: its title, "realizado:" and "previsto:"; the gauge under it.
        l->addWidget(new QLabel(QStringLiteral("<b>") + titulo + QStringLiteral("</b>"), grp), linha++, 0, 1, 4);
        l->addWidget(new QLabel(QStringLiteral("realizado:"), grp), linha, 0);
        l->addWidget(real, linha, 1);
        if (prev) {
            l->addWidget(new QLabel(QStringLiteral("previsto:"), grp), linha, 2);
            l->addWidget(prev, linha, 3);
        }
        ++linha;
        // An empty colour leaves the gauge out and adds nothing to m_barras, which moves the later
        // gauges down one index.
        if (!corBarra.isEmpty()) {
            auto* b = new QProgressBar(grp);
            b->setTextVisible(false);
            b->setMaximumHeight(8);
            b->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: %1; }").arg(corBarra));
            m_barras << b;
            l->addWidget(b, linha++, 0, 1, 4);
        }
    };
    lblReceita = rotuloMov(grp, "lblReceita", QStringLiteral("green"));
    lblReceitaPrev = rotuloMov(grp, "lblReceitaPrev");
    lblOutrasEntradas = rotuloMov(grp, "lblOutrasEntradas", QStringLiteral("green"));
    lblOutrasEntradasPrev = rotuloMov(grp, "lblOutrasEntradasPrev");
    lblTransfEntrada = rotuloMov(grp, "lblTransfEntrada", QStringLiteral("blue"));
    lblTransfSaida = rotuloMov(grp, "lblTransfSaida", QStringLiteral("red"));
    lblEntradas = rotuloMov(grp, "lblEntradas", QStringLiteral("blue"));
    lblentradasprev = rotuloMov(grp, "lblentradasprev");
    // The expense groups in orange (red 207, green 149, blue 14).
    lblDespFixa = rotuloMov(grp, "lblDespFixa", QStringLiteral("#cf950e"));
    lblDespFixaPrev = rotuloMov(grp, "lblDespFixaPrev");
    lblDespVari = rotuloMov(grp, "lblDespVari", QStringLiteral("#cf950e"));
    lblDespVariPrev = rotuloMov(grp, "lblDespVariPrev");
    lblImposto = rotuloMov(grp, "lblImposto", QStringLiteral("#cf950e"));
    lblImpostoPrev = rotuloMov(grp, "lblImpostoPrev");
    lblPessoas = rotuloMov(grp, "lblPessoas", QStringLiteral("#cf950e"));
    lblPessoasPrev = rotuloMov(grp, "lblPessoasPrev");
    lblOutrasSaidas = rotuloMov(grp, "lblOutrasSaidas", QStringLiteral("#cf950e"));
    lblOutrasSaidasPrev = rotuloMov(grp, "lblOutrasSaidasPrev");
    lblSaida = rotuloMov(grp, "lblSaida", QStringLiteral("red"));
    lblSaidaPrev = rotuloMov(grp, "lblSaidaPrev");
    grupo(QStringLiteral("RECEITAS"), lblReceita, lblReceitaPrev, QStringLiteral("lime"));
    grupo(QStringLiteral("OUTRAS ENTRADAS"), lblOutrasEntradas, lblOutrasEntradasPrev, QStringLiteral("lime"));
    // Transfers are laid out by hand because they show money in and out, not realised and
    // expected, and they have no gauge.
    l->addWidget(new QLabel(s("<b>TRANSFERÊNCIAS</b>"), grp), linha++, 0, 1, 4);
    l->addWidget(new QLabel(QStringLiteral("entrada:"), grp), linha, 0);
    l->addWidget(lblTransfEntrada, linha, 1);
    l->addWidget(new QLabel(s("saída:"), grp), linha, 2);
    l->addWidget(lblTransfSaida, linha++, 3);
    grupo(QStringLiteral("ENTRADAS TOTAIS (R$)"), lblEntradas, lblentradasprev, QStringLiteral("blue"));
    grupo(QStringLiteral("DESPESAS FIXAS"), lblDespFixa, lblDespFixaPrev, QStringLiteral("#cf950e"));
    grupo(s("DESPESAS VARIÁVEIS"), lblDespVari, lblDespVariPrev, QStringLiteral("#cf950e"));
    grupo(QStringLiteral("DESPESAS C/ TRIBUTOS"), lblImposto, lblImpostoPrev, QStringLiteral("#cf950e"));
    grupo(QStringLiteral("DESPESAS COM PESSOAS"), lblPessoas, lblPessoasPrev, QStringLiteral("#cf950e"));
    grupo(s("OUTRAS SAÍDAS"), lblOutrasSaidas, lblOutrasSaidasPrev, QStringLiteral("#cf950e"));
    grupo(s("SAÍDAS TOTAIS (R$)"), lblSaida, lblSaidaPrev, QStringLiteral("red"));
    l->setVerticalSpacing(1);
    // The empty row after the last group takes the spare height, so the groups stay together at
    // the top.
    l->setRowStretch(linha, 1);
    return grp;
}

// The first load happens here and not in the constructor, so properties or filters set before
// showing are respected; showing the window again loads again.
void TFrmMovimentacoes::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Filtra();
}

// What the controls say, into the logic.
void TFrmMovimentacoes::leFiltros()
{
    TMov& m = *m_mov;
    m.dataIni = Datapickini->date();
    m.dataFim = Datapickfim->date();
    // Works only while the tabs stand in the order of the TPagina values.
    m.pagina = static_cast<TMov::TPagina>(cxPage->currentIndex());
    m.mostraEntradas = RadEntAberto->isChecked() ? TMov::TMostra::EmAberto : RadEntPagos->isChecked() ? TMov::TMostra::Pagos : TMov::TMostra::Ambos;
    m.mostraSaidas = RadSaiAberto->isChecked() ? TMov::TMostra::EmAberto : RadSaiPagas->isChecked() ? TMov::TMostra::Pagos : TMov::TMostra::Ambos;
    m.bReceitas = ChkReceitas->isChecked();
    m.bOutrasEntradas = ChkOutrasEnt->isChecked();
    m.bFixas = ChkFixas->isChecked();
    m.bVariaveis = ChkVariaveis->isChecked();
    m.bPessoas = ChkPessoas->isChecked();
    m.bTributos = ChkTributos->isChecked();
    m.bOutrasSaidas = ChkOutrasSai->isChecked();
}

void TFrmMovimentacoes::Filtra()
{
    // While mostra writes to the controls, some still hold old values; a load started then would
    // copy that mixture back into the logic.
    if (m_bMostrando)
        return;
    leFiltros();
    // With 01/03 to 31/03 on screen, changing the start to 01/04 reverses the period: nothing is
    // loaded and the hint with its button appears. Once the end date is corrected, this runs again
    // and hides the hint. Equal dates pass, as a period of one day.
    if (m_mov->dataFim < m_mov->dataIni) {
        pnlfiltra->show();
        return;
    }
    pnlfiltra->hide();
    // Lets the hidden panel disappear from the screen before the load occupies the thread.
    QCoreApplication::processEvents();
    carrega(false);
}

// The route of the "Carregar Grade" button and the account menu. It does not compare the dates
// itself, but calls Carrega with true and leaves the answer to it.
void TFrmMovimentacoes::Filtra2()
{
    leFiltros();
    carrega(true);
}

void TFrmMovimentacoes::carrega(bool bAvisa)
{
    bool ok = false;
    try {
        ok = m_mov->Carrega(bAvisa);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
        return;
    }
    // A refused load leaves the grids as they were and puts the cursor in the start date. After a
    // database error the method has already returned, also without repainting.
    if (!ok) {
        Datapickini->setFocus();
        return;
    }
    mostra();
}

// The logic's state on the controls: filters, rows, totals.
void TFrmMovimentacoes::mostra()
{
    // The flag covers only the writes to the filter controls; it is lowered before the grids are
    // filled. The tab and the radio buttons are not written back.
    m_bMostrando = true;
    const TMov& m = *m_mov;
    Datapickini->setDate(m.dataIni);
    Datapickfim->setDate(m.dataFim);
    CmbBoxMes->setCurrentIndex(m.dataIni.month() - 1);
    ChkReceitas->setChecked(m.bReceitas);
    ChkOutrasEnt->setChecked(m.bOutrasEntradas);
    ChkFixas->setChecked(m.bFixas);
    ChkVariaveis->setChecked(m.bVariaveis);
    ChkPessoas->setChecked(m.bPessoas);
    ChkTributos->setChecked(m.bTributos);
    ChkOutrasSai->setChecked(m.bOutrasSaidas);
    m_bMostrando = false;

    // Taken once, so all the rows are judged against the same day, which is this computer's date.
    const QDate hoje = QDate::currentDate();
    const bool bEntradas = m.pagina == TMov::TPagina::Entradas;
    // On the transfers page this picks the expense columns, but they go unused: gradeAtiva returns
    // null there, so both grids are emptied below.
    const QList<TColunaMov>& cols = bEntradas ? kColEntradas : kColSaidas;
    for (QTableWidget* g : {DbGridReceb, DbGridDespFixa}) {
        const bool bAtiva = g == gradeAtiva();
        // The logic holds the rows of a single page, so the other grid is cleared rather than left
        // with rows that no longer match Linhas.
        g->setRowCount(bAtiva ? static_cast<int>(m.Linhas.size()) : 0);
        if (!bAtiva)
            continue;
        for (int i = 0; i < m.Linhas.size(); ++i) {
            const TMov::TLinha& l = m.Linhas.at(i);
            for (int c = 0; c < cols.size(); ++c) {
                // Wrapped in a QByteArray so that == compares the text; between two plain char
                // pointers it would compare addresses.
                const QByteArray campo(cols.at(c).campo);
                QString t;
                if (campo == "Image")
                    t = iconeMov(l.Icone(hoje));
                else if (campo == "VENCIMENTO")
                    t = Texto::DateToStr(l.vencimento);
                else if (campo == "TIPOCTA")
                    t = l.sTipoCta;
                else if (campo == "CATEGORIA")
                    t = l.sCategoria;
                else if (campo == "DESCRICAO")
                    t = l.sDescricao;
                else if (campo == "TIPOORIGDEST")
                    t = l.sTipoOrigDest;
                else if (campo == "ORIGDEST")
                    t = l.sOrigDest;
                else if (campo == "VALOR")
                    t = l.valor.Texto();
                else if (campo == "STATUS")
                    t = l.Pago() ? s("☑") : s("☐");
                else if (campo == "MEIOPGT")
                    t = l.sMeioPgt;
                else if (campo == "NUMDOC")
                    t = l.sNumDoc;
                else if (campo == "HISTORICO")
                    t = l.sHistorico;
                // Grid row i is always Linhas index i, and the row actions depend on it. The table
                // deletes the item it held before in that cell.
                g->setItem(i, c, celulaMov(t, campo == "VALOR"));
            }
        }
    }
    // There is one set of totals, for the loaded page; both tabs receive it, as only one of them
    // is visible.
    for (auto [geral, pago, aberto] : {std::tuple{lblGeralEnt, lblPagoEnt, lblAbertoEnt}, std::tuple{lblGeralSai, lblPagoSai, lblAbertoSai}}) {
        geral->setText(m.totGeral.Texto());
        pago->setText(m.totPago.Texto());
        aberto->setText(m.totEmAberto.Texto());
    }
    // Transfers have their own list and are filled whatever the page, with row i again standing
    // for index i.
    DbGridTransf->setRowCount(static_cast<int>(m.Transferencias.size()));
    for (int i = 0; i < m.Transferencias.size(); ++i) {
        const TMov::TTransf& t = m.Transferencias.at(i);
        const QStringList v{Texto::DateToStr(t.debito), Texto::DateToStr(t.credito), t.sOrigem, t.sDestino, t.sTipo, t.taxa.Texto(),
                            t.valor.Texto()};
        // Columns 5 and 6, the fee and the amount, are aligned to the right.
        for (int c = 0; c < v.size(); ++c)
            DbGridTransf->setItem(i, c, celulaMov(v.at(c), c >= 5));
    }
    mostraTotais();
}

// The indexes into real, aberto and Previsto are the group numbers of the logic, not positions on
// the screen: 1 feeds receipts and 9 other entries.
void TFrmMovimentacoes::mostraTotais()
{
    const TMov::TTotais& t = m_mov->totais;
    lblBcoCta->setText(t.sConta);
    lblReceita->setText(t.real[1].Texto());
    lblReceitaPrev->setText(t.Previsto(1).Texto());
    lblOutrasEntradas->setText(t.real[9].Texto());
    lblOutrasEntradasPrev->setText(t.Previsto(9).Texto());
    lblTransfEntrada->setText(t.transfEntrada.Texto());
    lblTransfSaida->setText(t.transfSaida.Texto());
    lblEntradas->setText(t.entradas.Texto());
    lblentradasprev->setText(t.entradasPrev.Texto());
    // Ties each expense group number to its two labels. The rows follow the gauges of montaResumo,
    // not the numbers, which is why 5 comes before 4; the gauge loop below walks this same table.
    const struct {
        int k;
        QLabel *real, *prev;
    } saidas[] = {{2, lblDespFixa, lblDespFixaPrev}, {3, lblDespVari, lblDespVariPrev}, {5, lblImposto, lblImpostoPrev},
                  {4, lblPessoas, lblPessoasPrev},   {10, lblOutrasSaidas, lblOutrasSaidasPrev}};
    for (const auto& x : saidas) {
        x.real->setText(t.real[x.k].Texto());
        x.prev->setText(t.Previsto(x.k).Texto());
    }
    lblSaida->setText(t.saidas.Texto());
    lblSaidaPrev->setText(t.saidasPrev.Texto());
    saldoMov(lblSaldo, t.atual);
    saldoMov(lblSaldoPrevisto, t.previsto);
    // Each bar: how much of what the period expected has been realised.
    const auto trunc = [](TCentavos c) { return static_cast<double>(c.Centavos() / 100); };
    // Sets one gauge, with the same conversion for maximum and position. The maximums built with
    // trunc drop the cents, so the position can pass them: with 10,90 realised and nothing open
    // the maximum starts from 10 and the position from 10.9. The qMin is needed because
    // QProgressBar ignores a value above its range and would keep the old one.
    const auto barra = [&](int i, double maximo, TCentavos posicao) {
        if (i >= m_barras.size())
            return;
        m_barras.at(i)->setRange(0, TMov::CompensaProgress(maximo));
        m_barras.at(i)->setValue(qMin(TMov::CompensaProgress(posicao.Reais()), m_barras.at(i)->maximum()));
    };
    barra(0, trunc(t.aberto[1]) + trunc(t.real[1]), t.real[1]);
    barra(1, trunc(t.aberto[9]) + trunc(t.real[9]), t.real[9]);
    // The two open amounts are added before the cents are dropped: 0,60 and 0,60 give 1, while
    // dropping them one by one would give 0.
    barra(2, trunc(t.aberto[1] + t.aberto[9]) + trunc(t.entradas), t.entradas);
    // The expense gauges start at 3, after the three for entries; five groups take 3 to 7 and
    // leave i at 8 for the total.
    int i = 3;
    for (const auto& x : saidas)
        barra(i++, trunc(t.aberto[x.k]) + trunc(t.real[x.k]), t.real[x.k]);
    // Here the expected total is the maximum as it stands, cents included, with no open amount to
    // add.
    barra(i, (t.saidasPrev).Reais(), t.saidas);
}

// Null on the transfers tab, which has its own grid and handler; callers must test for it before
// using the result.
QTableWidget* TFrmMovimentacoes::gradeAtiva() const
{
    return cxPage->currentIndex() == 0 ? DbGridReceb : cxPage->currentIndex() == 1 ? DbGridDespFixa : nullptr;
}

namespace {

// Opens the window a row or a button leads to; true when one was opened (the grid reloads then).
bool abreMov(TDMPrincipal& p, QWidget* pai, const TMovimentacoes::TAbertura& a)
{
    // A warning comes first: when there is one, it is shown and no window opens, even if a class
    // was named. An empty class without a warning means there is quietly nothing to open.
    if (!a.sAviso.isEmpty()) {
        p.Mensagens().Aviso(a.sAviso, kAviso);
        return false;
    }
    if (a.sClasse.isEmpty())
        return false;
    std::unique_ptr<QDialog> j = Janelas::CriaModal(a.sClasse, p, pai, a.props);
    if (!j)
        return false;
    // Set after creation, so it replaces the title the window gave itself.
    if (!a.sTitulo.isEmpty())
        j->setWindowTitle(a.sTitulo);
    // The button is looked up by object name in the opened window; a window without it is simply
    // left as it is.
    if (a.bSemLancarNovo)
        if (auto* b = j->findChild<QWidget*>(QStringLiteral("cxButton2")))
            b->setEnabled(false);
    // The result of exec is ignored, so true means "a window was shown", not "something was
    // saved". The caller reloads even after a cancel.
    j->exec();
    return true;
}

} // namespace

void TFrmMovimentacoes::BtnAddClick()
{
    leFiltros();
    // Three buttons share this slot and the sender's name tells them apart. Anything else,
    // including a direct call with no sender, counts as a new transfer.
    const QString nome = sender() ? sender()->objectName() : QString();
    const TMov::TPagina p = nome == QStringLiteral("BtnAddEntrada") ? TMov::TPagina::Entradas
                            : nome == QStringLiteral("BtnAddSaida") ? TMov::TPagina::Saidas
                                                                    : TMov::TPagina::Transferencias;
    if (abreMov(m_p, this, m_mov->Nova(p)))
        Filtra2ComTotais();
}

void TFrmMovimentacoes::AbreLinha(bool bDuploClique)
{
    QTableWidget* g = gradeAtiva();
    if (!g || g->rowCount() == 0)
        return;
    // With no current cell currentRow is -1, which becomes the first row; the grid is known not to
    // be empty at this point.
    const int i = qMax(0, g->currentRow());
    // Quick mode needs a double click, the ticked box and a row without bReco; a row with bReco
    // goes on to open its window. The bounds test must stand before at(i), which has no tolerance
    // for a bad index.
    if (bDuploClique && ChkBaixaRapida->isChecked() && i < m_mov->Linhas.size() && !m_mov->Linhas.at(i).bReco) {
        MarcaPagoClick();
        return;
    }
    TMov::TAbertura a;
    try {
        // The grid decides which call is made, since the same index means an entry in one and an
        // expense in the other. On a database error nothing is opened and the grid stays as it
        // was.
        a = g == DbGridReceb ? m_mov->AbreEntrada(i, bDuploClique) : m_mov->AbreSaida(i, bDuploClique);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
        return;
    }
    if (abreMov(m_p, this, a))
        Filtra2ComTotais();
}

void TFrmMovimentacoes::AbreTransf()
{
    if (DbGridTransf->rowCount() == 0)
        return;
    // The grid's row is the index into Transferencias, in the order mostra filled it; the list is
    // loaded again only if a window was shown.
    if (abreMov(m_p, this, m_mov->AbreTransf(qMax(0, DbGridTransf->currentRow()))))
        Filtra2ComTotais();
}

void TFrmMovimentacoes::MarcaPagoClick()
{
    QTableWidget* g = gradeAtiva();
    if (!g || g->rowCount() == 0)
        return;
    const int i = qMax(0, g->currentRow());
    // The controls are read first because mostra writes the logic's filters back to them
    // afterwards and would otherwise undo a choice not yet taken in.
    leFiltros();
    try {
        m_mov->AlternaPago(i);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    // Runs after a failure too, so the paid marks show what the logic really holds.
    mostra();
    // The row is selected again by number, so repeated marking can continue from the same place.
    // The test covers a list that has become shorter, where that number may no longer exist.
    if (i < g->rowCount())
        g->selectRow(i);
}

// The reload after a window was shown, when rows and totals may both have changed. It is the one
// place that gives Carrega a second argument, and unlike carrega it leaves the focus alone when
// the load is refused.
void TFrmMovimentacoes::Filtra2ComTotais()
{
    leFiltros();
    try {
        if (m_mov->Carrega(false, true))
            mostra();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
}
