/*
 * Shows the cash registers' movements for a chosen register, movement type and period, with three
 * totals above the grid. A change of any of these, or a click on a column title, leads to Filtra,
 * which builds one filter from the widgets and uses it for both the list and the totals. TCtrCxa
 * does the queries and decides the row colours, and TModeloCtrCxa turns the raw values into the
 * grid's texts. The sort order is kept in one flag per column, of which the first one raised
 * counts.
 */
#include "cash/FrmCtrCxa.h"

#include "database/ErroBanco.h"
#include "ui/ComboAoAbrir.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Grades.h"
#include "ui/GrupoPeriodo.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "ui/ModeloConsulta.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Pairs each query field with its column title. The titles matter beyond display, as
// OrdenaPelaColuna picks the order from the clicked column's title.
const QList<QPair<const char*, const char*>>& colunasCtrCxa()
{
    static const QList<QPair<const char*, const char*>> c{{"CAIXA", "Caixa"},          {"CM_DAT_MOV", "Data"},
                                                          {"CM_ORI_MOV", "Origem"},    {"CM_LOG_IN", "Usuário(Login)"},
                                                          {"CM_VAL_MOV", "Valor"},     {"CM_TIP_MOV", "Tipo"},
                                                          {"CM_OBS", "Observação"}};
    return c;
}

// The grid's texts and colours: money "#,###0.00"; reversal, discount and counter-sale rows in
// their colour on white (the selection keeps its own blue with white text).
class TModeloCtrCxa : public TModeloConsulta {
public:
    using TModeloConsulta::TModeloConsulta;
    // Changes only the colours, the alignment of the value and the displayed text; the other roles
    // go to the base model.
    QVariant data(const QModelIndex& item, int role) const override
    {
        if (!item.isValid())
            return TModeloConsulta::data(item, role);
        const QString campo = record().fieldName(item.column());
        if (role == Qt::ForegroundRole || role == Qt::BackgroundRole) {
            // Decided by the row's origin and type, whatever column is being drawn, so the whole
            // row gets one colour.
            const TCtrCxa::TCor cor = TCtrCxa::Cor(Campo(item.row(), QStringLiteral("CM_ORI_MOV")).toString(),
                                                   Campo(item.row(), QStringLiteral("CM_TIP_MOV")).toString());
            if (cor == TCtrCxa::TCor::Padrao)
                return TModeloConsulta::data(item, role);
            if (role == Qt::BackgroundRole)
                return QColor(Qt::white);
            return cor == TCtrCxa::TCor::Vermelho ? QColor(Qt::red) : QColor(Qt::blue);
        }
        if (role == Qt::TextAlignmentRole && campo == QLatin1String("CM_VAL_MOV"))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return TModeloConsulta::data(item, role);
        // Takes the raw value, so the number and the date are formatted from their own types and
        // not from a ready text.
        const QVariant v = TModeloConsulta::data(item, Qt::EditRole);
        // A null stays blank; without this a null value would be formatted as zero.
        if (v.isNull())
            return QString();
        if (campo == QLatin1String("CM_VAL_MOV"))
            return Texto::FormatFloat(QStringLiteral("#,###0.00"), v.toDouble());
        if (campo == QLatin1String("CM_DAT_MOV"))
            return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        if (campo == QLatin1String("CAIXA") || campo == QLatin1String("CM_TIP_MOV"))
            return v.toString().trimmed();
        return v;
    }
};

} // namespace

TFrmCtrCxa::TFrmCtrCxa(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), Logica(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCtrCxa"));
    setWindowTitle(s("  CONTROLE DE MOVIMENTO DOS CAIXAS"));
    m_p.LigaPrevineFormHide(this);

    CmbCxa = cria<TComboAoAbrir>(this, "CmbCxa");
    CmbCxa->addItem(s("Todos"), -1);
    CmbCxa->AoAbrir = [this] { preencheCaixas(); };
    Periodo = new TGrupoPeriodo(m_p, this, false, s("até"));

    auto* grupoTipos = new QGroupBox(s("FILTRO/MOVIMENTOS"), this);
    auto* layTipos = new QGridLayout(grupoTipos);
    RadioTipos = new QButtonGroup(this);
    int i = 0;
    for (const auto& [tipo, texto] : TCtrCxa::Tipos()) {
        auto* r = new QRadioButton(texto, grupoTipos);
        r->setObjectName(QStringLiteral("Rb") + QString(texto).remove(QLatin1Char(' ')));
        // The type's enum value is the button's id, which Filtro casts back and Radio looks up.
        RadioTipos->addButton(r, static_cast<int>(tipo));
        // Five buttons per row: the eighth, i = 7, goes to row 1, column 2.
        layTipos->addWidget(r, i / 5, i % 5);
        ++i;
    }
    Radio(TCtrCxa::TTipo::Todos)->setChecked(true);

    auto* totais = new QGroupBox(s("TOTAIS R$ DO PERÍODO"), this);
    auto* layTotais = new QGridLayout(totais);
    EdtSelecionado = CriaSomenteLeitura(totais, "EdtSelecionado", true);
    EdtGanhos = CriaSomenteLeitura(totais, "EdtGanhos", true);
    EdtPerdas = CriaSomenteLeitura(totais, "EdtPerdas", true);
    int t = 0;
    for (auto [edt, rotulo] : {std::pair{EdtSelecionado, "Selecionado"}, std::pair{EdtGanhos, "Entradas"}, std::pair{EdtPerdas, "Saídas"}}) {
        edt->setText(QStringLiteral("0,00"));
        layTotais->addWidget(new QLabel(QString::fromUtf8(rotulo), totais), 0, t);
        layTotais->addWidget(edt, 1, t);
        ++t;
    }

    m_modelo = new TModeloCtrCxa(this);
    DBGrid1 = CriaGradeLista(this, "DBGrid1", m_modelo);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    Periodo->DefineDestinoEnter(DBGrid1);

    LblLegenda = cria<QLabel>(this, "LblLegenda");
    LblLegenda->setText(TCtrCxa::Legenda());
    LblLegenda->setWordWrap(true);
    BtnImprimir = CriaBotao(this, "BtnImprimir", s("Imprimir"));

    auto* topo = new QHBoxLayout;
    auto* grupoCaixa = new QGroupBox(s("Selecione um caixa"), this);
    (new QVBoxLayout(grupoCaixa))->addWidget(CmbCxa);
    topo->addWidget(grupoCaixa);
    topo->addWidget(Periodo);
    topo->addWidget(totais);
    auto* base = new QHBoxLayout;
    base->addWidget(LblLegenda, 1);
    base->addWidget(BtnImprimir);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(grupoTipos);
    lay->addWidget(DBGrid1, 1);
    lay->addLayout(base);
    resize(1000, 680);

    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmCtrCxa::Filtra);
    // idClicked here and activated below answer only to the user, so checking a button or
    // refilling the combo from code runs no query.
    connect(RadioTipos, &QButtonGroup::idClicked, this, [this] { Filtra(); });
    connect(CmbCxa, QOverload<int>::of(&QComboBox::activated), this, [this] { Filtra(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmCtrCxa::OrdenaPelaColuna);
}

TFrmCtrCxa::~TFrmCtrCxa() = default;

QRadioButton* TFrmCtrCxa::Radio(TCtrCxa::TTipo tipo) const
{
    return qobject_cast<QRadioButton*>(RadioTipos->button(static_cast<int>(tipo)));
}

void TFrmCtrCxa::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The period is set up and the first query run only once; later shows keep the user's filter.
    // Inicia comes first because Filtra reads the dates from Periodo.
    if (m_iniciado)
        return;
    m_iniciado = true;
    Periodo->Inicia();
    Filtra();
}

void TFrmCtrCxa::preencheCaixas()
{
    // The list opens on "Todos"; closed without a choice, the grid must not keep the old register.
    const bool bFiltrado = CmbCxa->currentIndex() > 0;
    // The choice had to be read before this, since clearing the combo loses its current index.
    CmbCxa->clear();
    CmbCxa->addItem(s("Todos"), -1);
    try {
        for (const auto& [codigo, nome] : Logica.Caixas())
            CmbCxa->addItem(nome, codigo);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
    CmbCxa->setCurrentIndex(0);
    if (bFiltrado)
        Filtra();
}

TCtrCxa::TOrdem TFrmCtrCxa::ordem() const
{
    using O = TCtrCxa::TOrdem;
    // The flags are tested in this order and the first raised one wins; with none raised the order
    // is Nenhuma.
    return bCaixa ? O::Caixa : bData ? O::Data : bOrigem ? O::Origem : bLogin ? O::Login : bValor ? O::Valor : btipo ? O::Tipo : O::Nenhuma;
}

TCtrCxa::TFiltro TFrmCtrCxa::Filtro() const
{
    TCtrCxa::TFiltro f;
    // checkedId() is -1 when no button is checked, and qMax makes that 0, so the cast does not get
    // a negative value.
    f.tipo = static_cast<TCtrCxa::TTipo>(qMax(0, RadioTipos->checkedId()));
    f.iCodCxa = CmbCxa->currentData().isValid() ? CmbCxa->currentData().toInt() : -1;
    f.dIni = Periodo->Inicio();
    f.dFim = Periodo->Fim();
    f.ordem = ordem();
    return f;
}

void TFrmCtrCxa::OrdenaPelaColuna(int iColuna)
{
    const QString titulo = m_modelo->headerData(iColuna, Qt::Horizontal).toString();
    // All flags are reset before one is raised, so exactly one is up afterwards. The date is the
    // fallback, for its own column and for titles with no case below. If the title gives Valor,
    // bData drops, bValor rises and ordem() returns Valor. A second click on the same column gives
    // the same order, not the reverse.
    bCaixa = bOrigem = bLogin = bValor = btipo = false;
    bData = true;
    switch (TCtrCxa::OrdemDoTitulo(titulo)) {
    case TCtrCxa::TOrdem::Caixa: bData = false; bCaixa = true; break;
    case TCtrCxa::TOrdem::Origem: bData = false; bOrigem = true; break;
    case TCtrCxa::TOrdem::Login: bData = false; bLogin = true; break;
    case TCtrCxa::TOrdem::Valor: bData = false; bValor = true; break;
    case TCtrCxa::TOrdem::Tipo: bData = false; btipo = true; break;
    default: break;
    }
    Filtra();
}

void TFrmCtrCxa::Filtra()
{
    // Read once, so the list and the totals cover the same register, type and period.
    const TCtrCxa::TFiltro f = Filtro();
    try {
        m_modelo->setQuery(Logica.AbreLista(f));
        // All three totals are fetched before a box is written, so a failure here leaves the boxes
        // unchanged. They come as whole cents, 1050 being 10.50.
        const TCtrCxa::TTotais t = Logica.Totais(f);
        EdtSelecionado->setText(TCentavos::DeCentavos(t.iSelecionado).Texto());
        EdtGanhos->setText(TCentavos::DeCentavos(t.iEntradas).Texto());
        EdtPerdas->setText(TCentavos::DeCentavos(t.iSaidas).Texto());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    // Repeated after each successful query to apply the chosen fields and titles to the new
    // result; a failed query returns before this.
    MostraCampos(DBGrid1, colunasCtrCxa());
}

REGISTRA_JANELA(TFrmCtrCxa);
