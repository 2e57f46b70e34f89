/*
 * Keeps the period, account, grouping, rows and totals in a TFluxoCaixa object and uses the
 * widgets to change and show them. A new period or account is copied into that object before
 * Filtra runs; Filtra adds the grouping and the detail box, reloads and calls mostra to redraw.
 * mostra also writes the dates back, because the month and quick-period buttons change them in the
 * object and not in the editors. Abre has to run before the constructor reads the dates, and the
 * first load waits for showEvent. Printing filters again and then takes the totals from the
 * labels' texts.
 */
#include "payables/FrmNovoFluxo.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "payables/FluxoCaixa.h"
#include "payables/FrmDMImpNovoFluxo.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmNovoFluxo);

namespace {

using TAgrupamentoNF = TFluxoCaixa::TAgrupamento;

// With bCor the sign picks the colour: red when Negativo(), green for anything else. Without it
// the style sheet is left alone, so the fixed colours the constructor gives lblEntradas and
// lblSaidas survive each redraw.
void totalNF(QLabel* l, TCentavos v, bool bCor)
{
    l->setText(TFluxoCaixa::TextoTotal(v, bCor));
    if (bCor)
        l->setStyleSheet(v.Negativo() ? QStringLiteral("color: red;") : QStringLiteral("color: green;"));
}

} // namespace

TFrmNovoFluxo::TFrmNovoFluxo(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_fluxo(std::make_unique<TFluxoCaixa>(principal))
{
    setObjectName(QStringLiteral("FrmNovoFluxo"));
    setWindowTitle(QStringLiteral("FLUXO DE CAIXA"));
    m_p.LigaPrevineFormHide(this);
    // The shared period group, with the month and quick-period buttons beside it.
    Periodo = new TGrupoPeriodo(m_p, this, false);
    Periodo->sAvisoFim = s("A data de \"ATÉ\" não pode ser menor que a data \"DE\".");
    // These three are the period group's own widgets under a second name, not copies. A date set
    // through Datapickini therefore changes what the group shows, and the pointers are valid only
    // as long as Periodo lives.
    Datapickini = Periodo->datapickini;
    Datapickfim = Periodo->Datapickfim;
    CmbBoxMes = Periodo->CmbBoxMes;
    auto* periodo = new QWidget(this);
    auto* lp = new QHBoxLayout(periodo);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(Periodo);
    // The editors' dates go into m_fluxo before faz runs, so a shift starts from the period on
    // screen. This matters after a failed load: m_fluxo then holds the shifted dates while the
    // editors still show the old ones, and the next click starts again from the editors. The
    // connection keeps its own copy of faz, since the local one ends with the constructor.
    const auto botao = [&](const char* nome, const QString& texto, const QString& dica, std::function<void()> faz) {
        QPushButton* b = CriaBotao(periodo, nome, texto);
        b->setToolTip(dica);
        lp->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, faz] {
            m_fluxo->dataIni = Datapickini->date();
            m_fluxo->dataFim = Datapickfim->date();
            faz();
            Filtra();
        });
    };
    botao("cxButton1", QStringLiteral("<"), s("Retornar um mês"), [this] { m_fluxo->Desloca(-1); });
    botao("cxButton2", QStringLiteral(">"), s("Avançar um mês"), [this] { m_fluxo->Desloca(1); });
    botao("cxButton5", s("Últimos 30 Dias"), QString(), [this] { m_fluxo->Ultimos(30); });
    botao("cxButton3", s("Últimos 15 Dias"), QString(), [this] { m_fluxo->Ultimos(15); });
    botao("cxButton4", s("Últimos 7 dias"), QString(), [this] { m_fluxo->Ultimos(7); });
    // "Hoje" takes the same path as the 30, 15 and 7 day buttons, with 0 days.
    botao("cxButton6", QStringLiteral("Hoje"), QString(), [this] { m_fluxo->Ultimos(0); });

    auto* conta = new QGroupBox(QStringLiteral("BANCO/CONTA"), this);
    auto* lc = new QHBoxLayout(conta);
    lblBcoCta = new QLabel(QStringLiteral("TODAS AS CONTAS"), conta);
    lblBcoCta->setObjectName(QStringLiteral("lblBcoCta"));
    lblBcoCta->setStyleSheet(QStringLiteral("font-weight: bold;"));
    BtnSelBcoCta = new QToolButton(conta);
    BtnSelBcoCta->setObjectName(QStringLiteral("BtnSelBcoCta"));
    BtnSelBcoCta->setPopupMode(QToolButton::InstantPopup);
    PopBcoCta = new QMenu(this);
    PopBcoCta->setObjectName(QStringLiteral("PopBcoCta"));
    BtnSelBcoCta->setMenu(PopBcoCta);
    lc->addWidget(lblBcoCta, 1);
    lc->addWidget(BtnSelBcoCta);

    auto* agrup = new QGroupBox(QStringLiteral("AGRUPAMENTO"), this);
    auto* la = new QHBoxLayout(agrup);
    RadAgrupamento = new QButtonGroup(this);
    const QStringList nomes = {QStringLiteral("Nenhum"), QStringLiteral("Tipo"), QStringLiteral("Categoria"), s("Descrição")};
    const char* const objetos[] = {"RadNenhum", "RadTipo", "RadCateg", "RadDescr"};
    // The loop index becomes the button's id, and Filtra casts that id straight to TAgrupamento.
    // The order of nomes must therefore follow the enum, and objetos needs one name for each entry
    // of nomes. Button 0, "Nenhum", starts checked.
    for (int i = 0; i < nomes.size(); ++i) {
        auto* r = new QRadioButton(nomes.at(i), agrup);
        r->setObjectName(QString::fromLatin1(objetos[i]));
        r->setChecked(i == 0);
        RadAgrupamento->addButton(r, i);
        la->addWidget(r);
    }

    // The grid is created without columns because their number and titles depend on the grouping;
    // mostra sets them on each redraw.
    DbGridFluxo = CriaGradeLeitura(this, "DbGridFluxo", {});
    GrpSaldo = new QGroupBox(QStringLiteral("SALDO ATUAL - TODAS AS CONTAS"), this);
    GrpSaldo->setObjectName(QStringLiteral("GrpSaldo"));
    auto* ls = new QHBoxLayout(GrpSaldo);
    lblSaldo = new QLabel(GrpSaldo);
    lblSaldo->setObjectName(QStringLiteral("lblSaldo"));
    ls->addWidget(lblSaldo);
    auto* totais = new QGroupBox(s("TOTAIS NO PERÍODO"), this);
    auto* lt = new QGridLayout(totais);
    int i = 0;
    // Each tuple carries the address of a member pointer, so the loop itself fills lblEntradas and
    // the others; code that uses these labels has to come after it. The row number rises only in
    // the second addWidget, which keeps a caption and its value on one row: "Entradas" on row 0,
    // "Saldo término" on row 4.
    for (auto [rotulo, nome, destino] :
         {std::tuple{"Entradas", "lblEntradas", &lblEntradas}, std::tuple{"Saídas", "lblSaidas", &lblSaidas},
          std::tuple{"Balanço", "lblsaldoperiodo", &lblsaldoperiodo}, std::tuple{"Saldo início", "lblSaldoini", &lblSaldoini},
          std::tuple{"Saldo término", "lblsaldofim", &lblsaldofim}}) {
        *destino = new QLabel(totais);
        (*destino)->setObjectName(QString::fromLatin1(nome));
        lt->addWidget(new QLabel(QString::fromUtf8(rotulo), totais), i, 0);
        lt->addWidget(*destino, i++, 1);
    }
    lblEntradas->setStyleSheet(QStringLiteral("color: green;"));
    lblSaidas->setStyleSheet(QStringLiteral("color: red;"));
    chkIncDet = new QCheckBox(s("Incluir N° Doc. e Histórico na impressão"), this);
    chkIncDet->setObjectName(QStringLiteral("chkIncDet"));
    QPushButton* btnImprimir = CriaBotao(this, "btnImprimir", QStringLiteral("Imprimir"));
    popImp = new QMenu(this);
    popImp->setObjectName(QStringLiteral("popImp"));
    popImp->addAction(QStringLiteral("Imprimir"), this, &TFrmNovoFluxo::Semdetalhes1Click);
    // The CSV is given the grid's model as last drawn, with no new load, so it has the columns of
    // the current grouping. "Imprimir" filters again first.
    popImp->addAction(QStringLiteral("Salvar em *.CSV"), this, [this] { Texto::GeraCSV(*DbGridFluxo->model(), m_p.Mensagens(), this); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { popImp->popup(QCursor::pos()); });

    // The account under the period, so the window fits a small screen.
    auto* topo = new QVBoxLayout;
    topo->addWidget(periodo);
    topo->addWidget(conta);
    auto* direita = new QVBoxLayout;
    direita->addWidget(GrpSaldo);
    direita->addWidget(totais);
    direita->addWidget(chkIncDet);
    direita->addWidget(btnImprimir);
    direita->addStretch(1);
    auto* meio = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(agrup);
    esquerda->addWidget(DbGridFluxo, 1);
    meio->addLayout(esquerda, 1);
    meio->addLayout(direita);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addLayout(meio, 1);
    // Alt+F: the older account model's cash flow.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F), this), &QShortcut::activated, this,
            [this] { Janelas::AbreModal(QStringLiteral("TFrmFluxoCxa"), m_p, this); });
    resize(1000, 640);

    // Abre comes first because the dates are read from m_fluxo straight after it. The editors are
    // filled before mudou is connected below, so these two setDate calls cannot start a load while
    // the window is still being built.
    m_fluxo->Abre();
    Datapickini->setDate(m_fluxo->dataIni);
    Datapickfim->setDate(m_fluxo->dataFim);
    // The data of an action is the account code, and -1 stands for no particular account. The
    // handler below and mostra treat any code under 1 that way, so NomeBco is asked only about
    // codes above 0.
    PopBcoCta->addAction(QStringLiteral("TODAS AS CONTAS"))->setData(-1);
    // A database error here is reported and the window still opens, with "TODAS AS CONTAS" left to
    // choose.
    try {
        for (const auto& [codigo, nome] : m_fluxo->Contas())
            PopBcoCta->addAction(nome)->setData(codigo);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    connect(PopBcoCta, &QMenu::triggered, this, [this](QAction* a) {
        m_fluxo->iCodBcoCta = a->data().toInt();
        lblBcoCta->setText(m_fluxo->iCodBcoCta > 0 ? m_fluxo->NomeBco(m_fluxo->iCodBcoCta) : QStringLiteral("TODAS AS CONTAS"));
        Filtra();
    });
    // idClicked comes from a user's click and not from setChecked, so checking a button in code
    // does not reload; such code has to call Filtra itself.
    connect(RadAgrupamento, &QButtonGroup::idClicked, this, &TFrmNovoFluxo::Filtra);
    connect(Periodo, &TGrupoPeriodo::mudou, this, [this] {
        m_fluxo->dataIni = Datapickini->date();
        m_fluxo->dataFim = Datapickfim->date();
        Filtra();
    });
}

// The child widgets are deleted by the base class, after m_fluxo is already gone. Cutting their
// connections to this window first keeps a signal sent during that teardown from running a handler
// that would use the destroyed object.
TFrmNovoFluxo::~TFrmNovoFluxo()
{
    for (QObject* o : findChildren<QObject*>())
        QObject::disconnect(o, nullptr, this, nullptr);
}

// Loads on each show event and not just the first, so a window that was hidden and shown again has
// current figures.
void TFrmNovoFluxo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Filtra();
}

void TFrmNovoFluxo::Filtra()
{
    // checkedId() is -1 when no button is checked; qMax turns that into 0, "Nenhum", so the cast
    // never gets a negative value.
    m_fluxo->agrupamento = static_cast<TAgrupamentoNF>(qMax(0, RadAgrupamento->checkedId()));
    // The check box has no connection of its own. A change to it takes effect at the next Filtra,
    // which is one reason printing calls Filtra first.
    m_fluxo->bIncDetalhes = chkIncDet->isChecked();
    try {
        m_fluxo->Filtra();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
        // Leaving before mostra keeps the previous rows and totals on screen after a failed load.
        return;
    }
    mostra();
}

void TFrmNovoFluxo::mostra()
{
    const TFluxoCaixa& f = *m_fluxo;
    Datapickini->setDate(f.dataIni);
    Datapickfim->setDate(f.dataFim);
    // Months run from 1 to 12 and combo indexes from 0, so a period that starts in March selects
    // index 2. The start date alone decides the month, even when the period runs into the next
    // one.
    CmbBoxMes->setCurrentIndex(f.dataIni.month() - 1);
    struct TColunaNF {
        QString titulo;
        std::function<QString(const TFluxoCaixa::TLinha&)> texto;
    };
    // A column is a title plus a function that takes its text from a row. The switch just picks
    // and orders columns, and the fill loop below needs no knowledge of the grouping.
    QList<TColunaNF> cols;
    const auto tipo = TColunaNF{QStringLiteral("Tipo"), [](const TFluxoCaixa::TLinha& l) { return l.sTipoCta; }};
    const auto categ = TColunaNF{QStringLiteral("Categoria"), [](const TFluxoCaixa::TLinha& l) { return l.sCategoria; }};
    const auto descr = TColunaNF{s("Descrição"), [](const TFluxoCaixa::TLinha& l) { return l.sDescricao; }};
    const auto valor = TColunaNF{QStringLiteral("Valor R$"), [](const TFluxoCaixa::TLinha& l) { return l.valor.Texto(); }};
    switch (f.agrupamento) {
    case TAgrupamentoNF::Nenhum:
        cols = {{QStringLiteral("Vencimento"), [](const TFluxoCaixa::TLinha& l) { return Texto::DateToStr(l.vencimento); }},
                tipo,
                categ,
                descr,
                {QStringLiteral("Origem / Destino\nTipo"), [](const TFluxoCaixa::TLinha& l) { return l.sTipoOrigDest; }},
                {s("Origem / Destino\nDescrição"), [](const TFluxoCaixa::TLinha& l) { return l.sOrigDest; }},
                valor};
        // The account column would repeat one name on each row when a single account is chosen, so
        // it is added only without one: "Nenhum" gives 10 columns then, and 9 for a single
        // account.
        if (f.iCodBcoCta < 1)
            cols << TColunaNF{QStringLiteral("Banco/Conta"), [](const TFluxoCaixa::TLinha& l) { return l.sBanco; }};
        cols << TColunaNF{s("Nº Doc."), [](const TFluxoCaixa::TLinha& l) { return l.sNumDoc; }}
             << TColunaNF{s("Histórico"), [](const TFluxoCaixa::TLinha& l) { return l.sHistorico; }};
        break;
    case TAgrupamentoNF::Tipo:
        cols = {tipo, valor};
        break;
    case TAgrupamentoNF::Categoria:
        cols = {tipo, categ, valor};
        break;
    case TAgrupamentoNF::Descricao:
        cols = {tipo, categ, descr, valor};
        break;
    }
    // clear() drops items and headers but keeps the table's size, so both counts are set again.
    // The column count must come before the header labels, which are applied only to existing
    // columns.
    DbGridFluxo->clear();
    DbGridFluxo->setColumnCount(static_cast<int>(cols.size()));
    QStringList titulos;
    for (const auto& c : cols)
        titulos << c.titulo;
    DbGridFluxo->setHorizontalHeaderLabels(titulos);
    DbGridFluxo->setRowCount(static_cast<int>(f.Linhas.size()));
    for (int i = 0; i < f.Linhas.size(); ++i) {
        const TFluxoCaixa::TLinha& l = f.Linhas.at(i);
        for (int c = 0; c < cols.size(); ++c) {
            auto* it = new QTableWidgetItem(cols.at(c).texto(l));
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            // The amount is found by its title because its position moves: index 1 under "Tipo", 3
            // under "Descrição", 6 under "Nenhum". A change to the title in valor must be made
            // here too, or alignment and colour are lost.
            if (cols.at(c).titulo == QStringLiteral("Valor R$")) {
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // Money in black, money out in red.
                it->setForeground(l.Entrada() ? Qt::black : Qt::red);
            }
            DbGridFluxo->setItem(i, c, it);
        }
    }
    const TFluxoCaixa::TTotais& t = f.totais;
    GrpSaldo->setTitle(t.sConta);
    totalNF(lblSaldo, t.atual, true);
    // The totals of money in and out pass false and keep their fixed green and red; the balances
    // pass true because their sign can change between loads.
    totalNF(lblEntradas, t.entradas, false);
    totalNF(lblSaidas, t.saidas, false);
    totalNF(lblsaldoperiodo, t.balanco, true);
    totalNF(lblSaldoini, t.saldoIni, true);
    totalNF(lblsaldofim, t.saldoFim, true);
}

void TFrmNovoFluxo::Semdetalhes1Click()
{
    // Brings the rows, the labels and the detail option up to date, since the printed rows come
    // from m_fluxo and the printed totals from the labels.
    Filtra();
    try {
        TImpFluxo buffer(m_p);
        buffer.Grava(m_fluxo->LinhasImpressao());
        TFrmDMImpNovoFluxo m(m_p);
        m.sDataIni = Texto::DateToStr(m_fluxo->dataIni);
        m.sDataFim = Texto::DateToStr(m_fluxo->dataFim);
        // The labels' texts without the currency sign; a negative amount keeps its "- ".
        const auto semMoeda = [](const QLabel* l) { return l->text().replace(QStringLiteral("R$ "), QString()).left(20); };
        m.sEntradas = semMoeda(lblEntradas);
        m.sSaidas = semMoeda(lblSaidas);
        m.sBalanco = semMoeda(lblsaldoperiodo);
        m.sSaldoIni = semMoeda(lblSaldoini);
        m.sSaldoFim = semMoeda(lblsaldofim);
        m.bNenhum = m_fluxo->agrupamento == TAgrupamentoNF::Nenhum;
        m.bTipo = m_fluxo->agrupamento == TAgrupamentoNF::Tipo;
        m.bCategoria = m_fluxo->agrupamento == TAgrupamentoNF::Categoria;
        m.bDescricao = m_fluxo->agrupamento == TAgrupamentoNF::Descricao;
        // A false result with an empty Erro() ends without a message; only a failure that has a
        // text is shown.
        if (!m.Imprimir(buffer) && !m.Erro().isEmpty())
            m_p.Mensagens().Erro(m.Erro());
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
}
