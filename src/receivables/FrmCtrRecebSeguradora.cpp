/*
 * Lists the insurer receipts that match period, insurer and situation, with their total, and
 * unfolds a receipt's service orders or finance entries in two grids below. Each filter control
 * ends in Filtra, which takes the conditions from Filtro, empties the sub-lists and reads list and
 * total through Logica. Clicks on the list are told apart by field name, and codReceb turns the
 * row into the key the sub-lists and the receipt window need. The first query waits for showEvent,
 * when the period has been started and the widgets exist.
 */
#include "receivables/FrmCtrRecebSeguradora.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "finance/AjudaFinanceiro.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "ui/Grades.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCtrRecebSeguradora);

// Fields are recognised by name, so the order of the query's columns doesn't matter. Only the
// alignment and display roles are changed; the others, such as EditRole, come from the base model,
// and code that needs raw values must not read the display text.
QVariant TModeloCtrRecebSeguradora::data(const QModelIndex& item, int role) const
{
    if (!item.isValid())
        return {};
    const QString campo = record().fieldName(item.column());
    const bool valor = campo == QLatin1String("SUBTOTAL") || campo == QLatin1String("CM_ACR_CMO")
                       || campo == QLatin1String("CM_DES_CNT") || campo == QLatin1String("CM_TOTAL");
    if (role == Qt::TextAlignmentRole && valor)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::TextAlignmentRole && (campo == QLatin1String("ORDENS") || campo == QLatin1String("RECEBIMENTOS")))
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return TModeloConsulta::data(item, role);
    const QVariant v = TModeloConsulta::data(item, role);
    if (valor)
        return TCentavos::DeColuna(v).Texto();
    // A null date becomes an empty text; 5 March 2024 shows as "05/03/2024".
    if (campo == QLatin1String("CM_DATA"))
        return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Only texts are trimmed; numbers and other types reach the view with their own type.
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed();
    return v;
}

namespace {

// Gives an empty cell for an invalid date, in both sub-lists.
QString dataFrmCtrRecebSeguradora(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

TFrmCtrRecebSeguradora::TFrmCtrRecebSeguradora(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), Logica(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCtrRecebSeguradora"));
    setWindowTitle(s("CONTROLE DE RECEBIMENTOS DA SEGURADORA"));
    m_p.LigaPrevineFormHide(this);

    Periodo = new TGrupoPeriodo(m_p, this, true);
    Periodo->sAvisoFim = s("A data \"DE\" não pode ser maior que a data \"ATÉ\".");
    // Filtra uses the models and grids created further down, so Periodo must not signal a change
    // before the constructor is done; that is why Inicia is left to showEvent.
    connect(Periodo, &TGrupoPeriodo::mudou, this, [this] { Filtra(); });

    EdtTotal = CriaSomenteLeitura(this, "EdtTotal", true);
    EdtTotal->setText(s("0,00"));
    auto* total = new QGroupBox(s("TOTAL SELECIONADO"), this);
    total->setObjectName(QStringLiteral("GrpTotal"));
    auto* lt = new QHBoxLayout(total);
    lt->setContentsMargins(6, 2, 6, 4);
    lt->addWidget(new QLabel(s("R$"), total));
    lt->addWidget(EdtTotal);

    auto* filtro = new QGroupBox(s("FILTRO"), this);
    filtro->setObjectName(QStringLiteral("GrpFiltro"));
    auto* seguradora = new QGroupBox(s("SEGURADORA"), filtro);
    seguradora->setObjectName(QStringLiteral("GrpSeguradora"));
    Image2 = cria<QToolButton>(seguradora, "Image2");
    Image2->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Image2->setCursor(Qt::PointingHandCursor);
    Image2->setToolTip(s("Pesquisar seguradora"));
    EdtSeguradora = CriaSomenteLeitura(seguradora, "EdtSeguradora");
    EdtSeguradora->setMinimumWidth(220);
    cxButton1 = CriaBotao(seguradora, "cxButton1", s("Todos"));
    auto* lsg = new QHBoxLayout(seguradora);
    lsg->setContentsMargins(6, 2, 6, 4);
    lsg->addWidget(Image2);
    lsg->addWidget(EdtSeguradora, 1);
    lsg->addWidget(cxButton1);
    connect(Image2, &QToolButton::clicked, this, &TFrmCtrRecebSeguradora::Image2Click);
    connect(cxButton1, &QPushButton::clicked, this, &TFrmCtrRecebSeguradora::cxButton1Click);
    // The three buttons share one parent, so Qt keeps them exclusive and checking one releases the
    // others.
    RadEmAberto = cria<QRadioButton>(filtro, "RadEmAberto");
    RadEmAberto->setText(s("Em Aberto"));
    RadQuitada = cria<QRadioButton>(filtro, "RadQuitada");
    RadQuitada->setText(s("Quitada"));
    RadAmbos = cria<QRadioButton>(filtro, "RadAmbos");
    RadAmbos->setText(s("Ambos"));
    RadAmbos->setChecked(true);
    auto* lf = new QHBoxLayout(filtro);
    lf->setContentsMargins(6, 2, 6, 4);
    lf->addWidget(seguradora, 1);
    for (QRadioButton* r : {RadEmAberto, RadQuitada, RadAmbos}) {
        lf->addWidget(r);
        // Connected to clicked, which only a user's action or click() emits; the setChecked above
        // therefore starts no query while the list is still missing.
        connect(r, &QRadioButton::clicked, this, [this] { Filtra(); });
    }

    QPushButton* ajuda = AjudaFinanceiro::CriaBotao(
        m_p, this,
        {{s("Manual passo-a-passo"), {AjudaFinanceiro::PassoAPasso(s("Consultar controle de recebimentos da seguradora"), 362)}}});
    ajuda->setToolTip(s("Instruções"));

    m_lista = new TModeloCtrRecebSeguradora(this);
    wwDBGrid1 = CriaGradeLista(this, "wwDBGrid1", m_lista);
    Periodo->DefineDestinoEnter(wwDBGrid1);
    // A click in one of the two count columns unfolds that row; in another column it only moves
    // the current cell.
    connect(wwDBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) {
        const QString campo = m_lista->record().fieldName(i.column());
        if (campo == QLatin1String("ORDENS"))
            wwExpandButton1BeforeExpand(i.row());
        else if (campo == QLatin1String("RECEBIMENTOS"))
            wwExpandButton2BeforeExpand(i.row());
    });
    connect(wwDBGrid1, &QTableView::doubleClicked, this, [this] { wwDBGrid1DblClick(); });

    // The nine titles stand in the order in which wwExpandButton1BeforeExpand appends its cells;
    // change both together.
    m_ordens = new QStandardItemModel(0, 9, this);
    m_ordens->setHorizontalHeaderLabels({s("Nº OS"), s("Entrada"), s("Total R$"), s("Veículo"), s("Placa"), s("Nº Apólice"),
                                         s("Nº Sinistro"), s("Franquia R$"), s("Total Seguradora")});
    // The six titles must likewise match the cells appended in wwExpandButton2BeforeExpand.
    m_recebimentos = new QStandardItemModel(0, 6, this);
    m_recebimentos->setHorizontalHeaderLabels(
        {s("Vencimento"), s("Valor"), s("Descrição"), s("Categoria"), s("Banco/Conta"), s("Situação")});
    GridOrdens = CriaGradeLista(this, "GridOrdens", m_ordens);
    GridRecebimentos = CriaGradeLista(this, "GridRecebimentos", m_recebimentos);
    GridOrdens->hide();
    GridRecebimentos->hide();

    auto* filtros = new QHBoxLayout;
    filtros->addWidget(Periodo);
    filtros->addWidget(total);
    filtros->addStretch(1);
    filtros->addWidget(ajuda, 0, Qt::AlignBottom);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addLayout(filtros);
    lay->addWidget(filtro);
    // Hidden grids take no room in the layout: alone, the list has the whole height; with one
    // sub-list open it gets about 3/4, with both about 3/5.
    lay->addWidget(wwDBGrid1, 3);
    lay->addWidget(GridOrdens, 1);
    lay->addWidget(GridRecebimentos, 1);
    resize(1000, 680);
}

TFrmCtrRecebSeguradora::~TFrmCtrRecebSeguradora() = default;

void TFrmCtrRecebSeguradora::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Qt sends a show event each time the window reappears, so the start values are set only once
    // and a later showing keeps the user's filter. The flag is raised before the work, so a nested
    // show event cannot repeat it.
    if (m_iniciado)
        return;
    m_iniciado = true;
    // The period must be started before Filtra, which reads its dates. The insurer is reset here
    // as well, so a code put in iCodSeg before the first showing is lost.
    Periodo->Inicia();
    iCodSeg = 0;
    EdtSeguradora->setText(s("TODOS"));
    Filtra();
    m_p.Maximiza(this);
}

// Takes a snapshot of the controls. When neither "Em Aberto" nor "Quitada" is checked the
// situation falls to Ambos. The dates are filled in even when bSemPeriodo is set, so the flag has
// to be looked at first.
TFiltroRecebSeg TFrmCtrRecebSeguradora::Filtro() const
{
    using S = TFiltroRecebSeg::TSituacao;
    TFiltroRecebSeg f;
    f.iCodSeg = iCodSeg;
    f.situacao = RadEmAberto->isChecked() ? S::EmAberto : RadQuitada->isChecked() ? S::Quitada : S::Ambos;
    f.bSemPeriodo = Periodo->SemPeriodo();
    f.dIni = Periodo->Inicio();
    f.dFim = Periodo->Fim();
    return f;
}

bool TFrmCtrRecebSeguradora::Filtra()
{
    const TFiltroRecebSeg f = Filtro();
    // The sub-lists belong to a row of the list about to be replaced, so they are emptied and
    // hidden before the query, whether it succeeds or not.
    m_ordens->removeRows(0, m_ordens->rowCount());
    m_recebimentos->removeRows(0, m_recebimentos->rowCount());
    GridOrdens->hide();
    GridRecebimentos->hide();
    try {
        m_lista->setQuery(Logica.AbreLista(f));
        EdtTotal->setText(Logica.Total(f).Texto());
    } catch (const TErroBanco& e) {
        // The list may have been read before the total failed, so both are reset; rows never stay
        // beside a total from another filter.
        m_lista->clear();
        EdtTotal->setText(s("0,00"));
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    // Done after each successful query, because the columns are found by field name in the new
    // result.
    MostraCampos(wwDBGrid1, {{"CM_DATA", "Data"},
                             {"ORDENS", "Ordens de Serviço"},
                             {"RECEBIMENTOS", "Recebimentos"},
                             {"CM_STA_TUS", "Situação"},
                             {"SUBTOTAL", "SubTotal R$"},
                             {"CM_ACR_CMO", "Acréscimos"},
                             {"CM_DES_CNT", "Descontos"},
                             {"CM_TOTAL", "Total R$"},
                             {"CM_NOM_SEG", "Seguradora"}});
    LarguraPelosTitulos(wwDBGrid1, QStringLiteral("CM_NOM_SEG"));
    // Makes the first row current, so there is a row to work on at once; an empty list has none.
    if (m_lista->rowCount() > 0)
        wwDBGrid1->setCurrentIndex(m_lista->index(0, m_lista->Coluna(QStringLiteral("CM_DATA"))));
    return true;
}

// Gives -1 for a missing or null key. Callers refuse anything not above zero, so a key of 0 opens
// nothing either.
int TFrmCtrRecebSeguradora::codReceb(int iLinha) const
{
    const QVariant v = m_lista->Campo(iLinha, QStringLiteral("CM_COD_RECEB_SEG"));
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

// Only a code above zero is accepted: 0 means every insurer in the filter, and value_or turns a
// closed picker into -1.
void TFrmCtrRecebSeguradora::Image2Click()
{
    // A picker closed without a choice leaves the filter as it was.
    if (const int iEscolhida = Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmSelSeg"), m_p, this).Escolha<int>().value_or(-1); iEscolhida > 0) {
        iCodSeg = iEscolhida;
        try {
            EdtSeguradora->setText(Logica.NomeSeguradora(iCodSeg));
        } catch (const TErroBanco& e) {
            m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        }
        Filtra();
    }
}

void TFrmCtrRecebSeguradora::cxButton1Click()
{
    iCodSeg = 0;
    EdtSeguradora->setText(s("TODOS"));
    Filtra();
}

void TFrmCtrRecebSeguradora::wwExpandButton1BeforeExpand(int iLinha)
{
    const int cod = codReceb(iLinha);
    if (cod <= 0)
        return;
    QList<TOrdemCtrRecebSeg> ordens;
    try {
        // Read into a local list before the grid is touched, so a database error leaves the orders
        // already shown in place.
        ordens = Logica.Ordens(cod);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    m_ordens->removeRows(0, m_ordens->rowCount());
    for (const TOrdemCtrRecebSeg& o : ordens)
        m_ordens->appendRow({CriaCelulaLeitura(o.sNumOs), CriaCelulaLeitura(dataFrmCtrRecebSeguradora(o.entrada)),
                             CriaCelulaLeitura(o.iValTot.Texto(), true), CriaCelulaLeitura(o.sVeiculo),
                             CriaCelulaLeitura(o.sPlaca), CriaCelulaLeitura(o.sApolice),
                             CriaCelulaLeitura(o.sSinistro), CriaCelulaLeitura(o.iFranquia.Texto(), true),
                             CriaCelulaLeitura(o.iTotSeg.Texto(), true)});
    // Shown even when the receipt has no orders; the titles alone then tell the user there are
    // none.
    GridOrdens->show();
}

// Works like the order sub-list, reading first and replacing after, but leaves the order grid as
// it is, so both can be open together.
void TFrmCtrRecebSeguradora::wwExpandButton2BeforeExpand(int iLinha)
{
    const int cod = codReceb(iLinha);
    if (cod <= 0)
        return;
    QList<TEntradaRecebSeg> entradas;
    try {
        entradas = Logica.Entradas(cod);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    m_recebimentos->removeRows(0, m_recebimentos->rowCount());
    for (const TEntradaRecebSeg& e : entradas)
        m_recebimentos->appendRow({CriaCelulaLeitura(dataFrmCtrRecebSeguradora(e.vencimento)),
                                   CriaCelulaLeitura(e.iValor.Texto(), true), CriaCelulaLeitura(e.sDescricao),
                                   CriaCelulaLeitura(e.sCategoria), CriaCelulaLeitura(e.sConta),
                                   CriaCelulaLeitura(e.sSituacao)});
    GridRecebimentos->show();
}

void TFrmCtrRecebSeguradora::wwDBGrid1DblClick()
{
    if (m_lista->rowCount() == 0)
        return;
    // Falls back to the first row when the grid has no current one; the list is known not to be
    // empty here.
    const int linha = wwDBGrid1->currentIndex().row() >= 0 ? wwDBGrid1->currentIndex().row() : 0;
    const int cod = codReceb(linha);
    if (cod <= 0)
        return;
    // The call returns when the modal window closes, so the reading below sees what was saved in
    // it. The list is read again however the window was closed, which folds the sub-lists and
    // makes the first row current.
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmRecebSeguradora"), m_p, this,
                                {{"iCodReceb", cod}, {"iCodSeg", m_lista->Campo(linha, QStringLiteral("CM_COD_SEG")).toInt()}});
    // What the receipt window changed (status, totals) shows in the list.
    Filtra();
}
