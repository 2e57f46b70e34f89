/*
 * Turns the state of the controls into a TFiltroMovCaixa and rebuilds the movement list and the
 * totals from it whenever the period, the register or a kind changes. The queries and their rules
 * are in Logica; this window builds the filter, formats the results and reports errors. Below the
 * list two more grids open step by step: a movement fills the invoice grid, and an invoice row
 * fills the document grid through the key kept in m_faturas. Each new filter closes both, since
 * they belong to rows of the old list. Printing takes its filter from the same controls and its
 * totals from the boxes on screen.
 */
#include "cash/FrmNovoCtrMovCaixa.h"

#include "cash/FrmDMImpMovCaixa.h"
#include "cash/GrupoCaixa.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Grades.h"
#include "ui/GrupoPeriodo.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "ui/ModeloConsulta.h"
#include "ui/PrintGNRDialog.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QCheckBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The movement list as the grid shows it: the key's column is the expand button, the kind its
// text, money "#,##0.00", the moment "DD/MM/YYYY HH:MM:SS"; rows alternate in money green.
class TModeloNovoCtrMovCaixa : public TModeloConsulta {
public:
    using TModeloConsulta::TModeloConsulta;
    // Columns are recognised by field name and not by position, so the order of the fields in the
    // query does not matter here. Roles without a special case fall through to the base model.
    QVariant data(const QModelIndex& item, int role) const override
    {
        if (!item.isValid())
            return TModeloConsulta::data(item, role);
        const QString campo = record().fieldName(item.column());
        // Rows count from 0, so the first row keeps the normal background and the second is the
        // first green one.
        if (role == Qt::BackgroundRole && item.row() % 2 == 1)
            return QColor(0xC0, 0xDC, 0xC0);
        if (role == Qt::TextAlignmentRole && campo == QLatin1String("CM_VALOR"))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return TModeloConsulta::data(item, role);
        // The raw value is read through the edit role, and the display text is then made from it.
        const QVariant v = TModeloConsulta::data(item, Qt::EditRole);
        // Only the displayed text is replaced; the key itself stays in the record.
        if (campo == QLatin1String("CM_COD_MOV_CXA"))
            return QStringLiteral("+");
        // This comes before the null test, so a movement without a kind also goes through
        // Movimento, as an empty string.
        if (campo == QLatin1String("CM_TIPO"))
            return TCtrMovCaixa::Movimento(v.toString());
        if (v.isNull())
            return QString();
        if (campo == QLatin1String("CM_VALOR"))
            return Texto::FormatFloat(QStringLiteral("#,##0.00"), v.toDouble());
        if (campo == QLatin1String("CM_DATA"))
            return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        return v;
    }
};

// Makes one cell for the invoice and document grids; bDireita aligns it to the right, as the money
// columns need.
QStandardItem* itemNovoCtrMovCaixa(const QString& texto, bool bDireita = false)
{
    auto* i = new QStandardItem(texto);
    if (bDireita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

} // namespace

TFrmNovoCtrMovCaixa::TFrmNovoCtrMovCaixa(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), Logica(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmNovoCtrMovCaixa"));
    setWindowTitle(s("CONTROLE DE MOVIMENTOS DE CAIXA"));
    m_p.LigaPrevineFormHide(this);

    Periodo = new TGrupoPeriodo(m_p, this, true);

    auto* filtros = new QGroupBox(s("FILTROS"), this);
    auto* layFiltros = new QGridLayout(filtros);
    // Each entry pairs the address of a member pointer with the object name and the caption, so
    // one loop creates the boxes and sets the members.
    const QList<QPair<QCheckBox**, QPair<const char*, const char*>>> caixas{
        {&chkTodos, {"chkTodos", "Todas"}},     {&chkDin, {"chkDin", "Dinheiro"}},       {&chkCard, {"chkCard", "Cartão"}},
        {&ChkChq, {"ChkChq", "Cheque"}},        {&chkBlt, {"chkBlt", "Boleto"}},         {&chkTroco, {"chkTroco", "Troco"}},
        {&chkSangria, {"chkSangria", "Sangria"}}, {&chkSupri, {"chkSupri", "Suprimento"}}, {&chkDepDocTed, {"chkDepDocTed", "Dep. DOC. TED."}}};
    int n = 0;
    for (const auto& c : caixas) {
        QCheckBox* box = cria<QCheckBox>(filtros, c.second.first);
        box->setText(QString::fromUtf8(c.second.second));
        box->setChecked(true);
        *c.first = box;
        // Five boxes to a row: "Sangria" has n = 6 and lands in row 1, column 1.
        layFiltros->addWidget(box, n / 5, n % 5);
        ++n;
        // The signal is clicked and not toggled, so the setChecked calls in tipoClicado and Filtra
        // do not start another filter run.
        connect(box, &QCheckBox::clicked, this, [this, box](bool marcado) { tipoClicado(box, marcado); });
    }

    GrpCaixa = new TGrupoCaixa(m_p, this);

    auto* totais = new QGroupBox(s("TOTAIS R$"), this);
    auto* layTotais = new QGridLayout(totais);
    EdtEntr = CriaSomenteLeitura(totais, "EdtEntr", true);
    EdtSai = CriaSomenteLeitura(totais, "EdtSai", true);
    EdtSaldo = CriaSomenteLeitura(totais, "EdtSaldo", true);
    int t = 0;
    for (auto [edt, rotulo] : {std::pair{EdtEntr, "Entradas:"}, std::pair{EdtSai, "Saídas:"}, std::pair{EdtSaldo, "Saldo:"}}) {
        edt->setText(QStringLiteral("0,00"));
        layTotais->addWidget(new QLabel(QString::fromUtf8(rotulo), totais), t, 0);
        layTotais->addWidget(edt, t, 1);
        ++t;
    }

    m_mov = new TModeloNovoCtrMovCaixa(this);
    m_fatura = new QStandardItemModel(this);
    m_itens = new QStandardItemModel(this);
    DBGridMov = CriaGradeLista(this, "DBGridMov", m_mov);
    DBGridFatura = CriaGradeLista(this, "DBGridFatura", m_fatura);
    DBGridItens = CriaGradeLista(this, "DBGridItens", m_itens);
    // Both lower grids stay hidden until a "+" is clicked.
    DBGridFatura->hide();
    DBGridItens->hide();
    Periodo->DefineDestinoEnter(DBGridMov);

    BtnImprimir = CriaBotao(this, "BtnImprimir", s("Imprimir"));
    PopImprimir = new QMenu(this);
    PopImprimir->setObjectName(QStringLiteral("PopImprimir"));
    QAction* normal = PopImprimir->addAction(s("Normal"));
    normal->setObjectName(QStringLiteral("Normal1"));
    QAction* detalhado = PopImprimir->addAction(s("Detalhado"));
    detalhado->setObjectName(QStringLiteral("Detalhado1"));
    connect(normal, &QAction::triggered, this, [this] { Impressao(false); });
    connect(detalhado, &QAction::triggered, this, [this] { Impressao(true); });
    // popup returns at once; the printing starts from the triggered signal of the chosen action.
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { PopImprimir->popup(QCursor::pos()); });

    auto* topo = new QHBoxLayout;
    topo->addWidget(Periodo);
    topo->addWidget(GrpCaixa, 1);
    auto* meio = new QHBoxLayout;
    meio->addWidget(filtros, 1);
    meio->addWidget(totais);
    auto* base = new QHBoxLayout;
    base->addStretch();
    base->addWidget(BtnImprimir);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addLayout(meio);
    lay->addWidget(DBGridMov, 3);
    lay->addWidget(DBGridFatura, 1);
    lay->addWidget(DBGridItens, 1);
    lay->addLayout(base);
    resize(1000, 700);

    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmNovoCtrMovCaixa::Filtra);
    connect(GrpCaixa, &TGrupoCaixa::Mudou, this, &TFrmNovoCtrMovCaixa::Filtra);
    // The key column serves as the expand button. Its index is looked up at each click because the
    // model has no columns until Filtra runs the first query.
    connect(DBGridMov, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == m_mov->Coluna(QStringLiteral("CM_COD_MOV_CXA")))
            ExpandeMovimento(i.row());
    });
    // Column 0 of the invoice grid is the "+" cell put there by ExpandeMovimento.
    connect(DBGridFatura, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == 0)
            ExpandeFatura(i.row());
    });
}

TFrmNovoCtrMovCaixa::~TFrmNovoCtrMovCaixa() = default;

void TFrmNovoCtrMovCaixa::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The setup runs on the first show only, so hiding the window and showing it again keeps the
    // filters the user left.
    if (m_iniciado)
        return;
    m_iniciado = true;
    // The period and the register must have their starting values before Filtra, which reads both
    // through Filtro.
    Periodo->Inicia();
    GrpCaixa->Todos();
    Filtra();
}

// The kinds without chkTodos, for the loops that tick them all together.
QList<QCheckBox*> TFrmNovoCtrMovCaixa::tipos() const
{
    return {chkDin, chkCard, ChkChq, chkBlt, chkTroco, chkSangria, chkSupri, chkDepDocTed};
}

// Keeps "Todas" in step with the kinds. The box already has its new state when this runs. With
// everything ticked, unticking "Cheque" also unticks "Todas" and leaves the other seven kinds on;
// ticking "Cheque" again does not bring "Todas" back.
void TFrmNovoCtrMovCaixa::tipoClicado(QCheckBox* box, bool bMarcado)
{
    if (box == chkTodos) {
        // Ticked again: every kind with it; unticked: "Todas" alone.
        if (bMarcado)
            for (QCheckBox* c : tipos())
                c->setChecked(true);
    } else if (!bMarcado) {
        chkTodos->setChecked(false);
    }
    Filtra();
}

// Reads the controls and nothing else, so each call gives their present state. The dates are
// filled in even with bSemPeriodo set, so code that uses them has to look at that flag first.
TFiltroMovCaixa TFrmNovoCtrMovCaixa::Filtro() const
{
    TFiltroMovCaixa f;
    f.iCodCxa = GrpCaixa->iCodCxaSel;
    f.bTodos = chkTodos->isChecked();
    f.bDin = chkDin->isChecked();
    f.bCard = chkCard->isChecked();
    f.bChq = ChkChq->isChecked();
    f.bBlt = chkBlt->isChecked();
    f.bTroco = chkTroco->isChecked();
    f.bSangria = chkSangria->isChecked();
    f.bSupri = chkSupri->isChecked();
    f.bDep = chkDepDocTed->isChecked();
    f.bSemPeriodo = Periodo->SemPeriodo();
    f.dIni = Periodo->Inicio();
    f.dFim = Periodo->Fim();
    return f;
}

void TFrmNovoCtrMovCaixa::Filtra()
{
    TFiltroMovCaixa f = Filtro();
    // When Normaliza returns true the screen has to follow: "Todas" takes the value left in f and
    // each kind is ticked. The filter is then read again, so that the list, the totals and the
    // boxes describe the same selection.
    if (Logica.Normaliza(f)) {
        chkTodos->setChecked(f.bTodos);
        for (QCheckBox* c : tipos())
            c->setChecked(true);
        f = Filtro();
    }
    try {
        m_mov->setQuery(Logica.AbreLista(f));
        // The totals use the same f as the list, so both cover the same movements even if a
        // control changes later.
        const TTotaisMovCaixa t = Logica.Totais(f);
        EdtEntr->setText(TCtrMovCaixa::FormataValor(t.iEntradas));
        EdtSai->setText(TCtrMovCaixa::FormataValor(t.iSaidas));
        EdtSaldo->setText(TCtrMovCaixa::FormataValor(t.Saldo()));
        QPalette pal = EdtSaldo->palette();
        // A balance of zero counts as not negative and shows in blue.
        pal.setColor(QPalette::Text, !t.Saldo().Negativo() ? QColor(Qt::blue) : QColor(Qt::red));
        EdtSaldo->setPalette(pal);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    // Shown: the expand button, "Data", "Tipo", "Valor", "Usuário", "Observações".
    MostraCampos(DBGridMov, {{"CM_COD_MOV_CXA", "Fatura"}, {"CM_DATA", "Data"}, {"CM_TIPO", "Tipo"}, {"CM_VALOR", "Valor"},
                             {"CM_LOGIN", "Usuário"}, {"CM_OBS", "Observações"}});
    // The open invoice and its documents came from a row of the previous list. m_faturas is
    // emptied together with m_fatura because the two are matched by row number.
    m_fatura->clear();
    m_itens->clear();
    m_faturas.clear();
    DBGridFatura->hide();
    DBGridItens->hide();
}

// Returns true only when the invoice grid was filled and shown. A row out of range, a movement
// without an invoice and a database error all give false.
bool TFrmNovoCtrMovCaixa::ExpandeMovimento(int iLinha)
{
    if (iLinha < 0 || iLinha >= m_mov->rowCount())
        return false;
    int fatura = -1;
    bool ok = false;
    try {
        // Kind, invoice key and payment key go in together, and the invoice to open comes back in
        // fatura. A null key reads as 0.
        ok = Logica.FaturaDoMovimento(m_mov->Campo(iLinha, QStringLiteral("CM_TIPO")).toString(),
                                      m_mov->Campo(iLinha, QStringLiteral("CM_COD_FATURA")).toInt(),
                                      m_mov->Campo(iLinha, QStringLiteral("CM_COD_PGT")).toInt(), fatura);
        // Leaving before anything is cleared keeps the invoice opened earlier on screen when this
        // movement has none.
        if (!ok)
            return false;
        m_fatura->clear();
        m_itens->clear();
        m_faturas.clear();
        // The documents shown belong to the invoice being replaced, so their grid closes until a
        // "+" in the new one is clicked.
        DBGridItens->hide();
        // clear also removes the header labels, so they are set again each time.
        m_fatura->setHorizontalHeaderLabels({s("Ítens"), s("Nº Fatura"), s("Data"), s("Total R$"), s("Cliente")});
        for (const TFaturaMovCaixa& f : Logica.Fatura(fatura)) {
            m_fatura->appendRow({itemNovoCtrMovCaixa(QStringLiteral("+")), itemNovoCtrMovCaixa(f.vNumero.toString()),
                                 itemNovoCtrMovCaixa(f.dData.toString(QStringLiteral("dd/MM/yyyy"))),
                                 itemNovoCtrMovCaixa(TCtrMovCaixa::FormataValor(f.iTotal), true), itemNovoCtrMovCaixa(f.sNomeCli)});
            // One key is added for each row appended, so m_faturas[n] is the invoice of grid row
            // n. ExpandeFatura depends on this.
            m_faturas << f.iCodFatura;
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    DBGridFatura->show();
    return true;
}

// Checks the row against m_faturas and not against the model, because that list is what it indexes
// to find the invoice key.
void TFrmNovoCtrMovCaixa::ExpandeFatura(int iLinha)
{
    if (iLinha < 0 || iLinha >= m_faturas.size())
        return;
    try {
        m_itens->clear();
        m_itens->setHorizontalHeaderLabels({s("Tipo"), s("Informações"), s("Valor")});
        for (const TItemFaturaMovCaixa& it : Logica.ItensFatura(m_faturas[iLinha]))
            m_itens->appendRow({itemNovoCtrMovCaixa(it.sTipoDoc), itemNovoCtrMovCaixa(it.sInfoAdicional),
                                itemNovoCtrMovCaixa(TCtrMovCaixa::FormataValor(it.iValor), true)});
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    // Reached only after the documents were read, so an error does not open a hidden grid.
    DBGridItens->show();
}

// Hands the report everything it needs as plain fields and then prints; bDetalha is the only
// difference between the two menu entries.
void TFrmNovoCtrMovCaixa::Impressao(bool bDetalha)
{
    TFrmDMImpMovCaixa imp(m_p);
    const TFiltroMovCaixa f = Filtro();
    // Lista gives the statement and its values without opening a query here. Both must be passed
    // on together, as the values belong to that statement.
    const TCtrMovCaixa::TConsulta c = TCtrMovCaixa::Lista(f);
    imp.sSqlLista = c.sSql;
    imp.valoresLista = c.valores;
    imp.sDataPeriodo = f.bSemPeriodo ? QStringLiteral("Sem Filtro")
                                     : f.dIni.toString(QStringLiteral("dd/MM/yyyy")) + s(" à ") + f.dFim.toString(QStringLiteral("dd/MM/yyyy"));
    imp.sTitulo = s("RELATÓRIO DE MOVIMENTO DE CAIXA");
    imp.bTodos = chkTodos->isChecked();
    imp.bSuprimento = chkSupri->isChecked();
    imp.bCartao = chkCard->isChecked();
    imp.bBoleto = chkBlt->isChecked();
    imp.bTroco = chkTroco->isChecked();
    imp.bSangria = chkSangria->isChecked();
    imp.bDinhero = chkDin->isChecked();
    imp.bCheque = ChkChq->isChecked();
    imp.bDepTocTed = chkDepDocTed->isChecked();
    // The totals are copied as text from the screen and not computed again, so the paper carries
    // the figures of the last filter run.
    imp.sEntrada = EdtEntr->text();
    imp.sSaida = EdtSai->text();
    imp.sSaldo = EdtSaldo->text();
    imp.sCaixa = GrpCaixa->EdtCaixa->text();
    imp.iQtdCop = 1;
    imp.bDetalhada = bDetalha;
    try {
        imp.Imprimir();
    } catch (const TErroImpressora& e) {
        m_p.Mensagens().Erro(e.Texto(), QStringLiteral("ERRO"));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
}

REGISTRA_JANELA(TFrmNovoCtrMovCaixa);
