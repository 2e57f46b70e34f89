/*
 * Lists a customer's service orders and counter sales and hands the marked rows over to NF-e
 * preparation. The widgets never query by themselves: handlers copy their state into m_filtro, and
 * Atualiza runs HistCli::Lista with it and gives the rows to TModeloHistCli. The first show sets
 * the period, loads the list and then starts a timer that opens the customer search. Marks are row
 * positions inside the model, so each reload clears them, whether it comes from a filter, a new
 * period, a title click or a prepared NF-e.
 */
#include "customers/FrmHistCli.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/SqlLinhas.h"
#include "finance/AjudaFinanceiro.h"
#include "context/ClienteBusca.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantMap>

REGISTRA_JANELA(TFrmHistCli);

// ---- the grid's rows ---------------------------------------------------------------------------

QVariant TModeloHistCli::data(const QModelIndex& i, int papel) const
{
    // Besides invalid indexes, this turns away a row beyond the current list, which m_linhas.at
    // would not tolerate.
    if (!i.isValid() || i.row() >= m_linhas.size())
        return {};
    const TLinhaHistCli& l = m_linhas.at(i.row());
    // The mark is served only as a check state. For the display role the Selected column falls to
    // the default case and gives nothing, so the cell shows a box without text.
    if (papel == Qt::CheckStateRole && i.column() == Selected)
        return Marcada(i.row()) ? Qt::Checked : Qt::Unchecked;
    if (papel == Qt::TextAlignmentRole && (i.column() == Total || i.column() == Numero || i.column() == NumNFe))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (papel != Qt::DisplayRole)
        return {};
    // Dates and totals leave here as finished text, so sorting on these values would compare
    // strings. The order of the rows comes from the query instead, through m_filtro.ordem.
    switch (i.column()) {
    case Tipo:
        return l.sTipo;
    case Numero:
        return l.iNumero;
    case DataEnt:
        return Texto::DateToStr(l.dEntrada);
    case DataSai:
        return Texto::DateToStr(l.dSaida);
    case Total:
        return l.total.Texto();
    case Vec:
        return l.sVeiculo;
    case Placa:
        return l.sPlaca;
    case CodPK:
        return l.iCodPK;
    case CodDanfe:
        return l.iCodDanfe;
    case CodRepre:
        return l.iCodRepre;
    case NumNFe:
        // A row without an NF-e number shows an empty cell, since toInt on a null value would show
        // 0.
        return l.numNFe.isNull() ? QVariant(QString()) : QVariant(l.numNFe.toInt());
    case NFe:
        return l.TemNFe() ? QStringLiteral("S") : QStringLiteral("N");
    case Representante:
        return l.sRepresentante;
    default:
        return {};
    }
}

QVariant TModeloHistCli::headerData(int secao, Qt::Orientation o, int papel) const
{
    // Row headers and the other roles, such as font or alignment, keep Qt's default answers. The
    // titles below are looked up by position and must follow the order of TColuna: section 10 is
    // NumNFe and gets "NF-e Número", section 13 is Selected and gets "Marcadas". A new column
    // needs its title at the same place.
    if (o != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, o, papel);
    // The two NF-e columns carry the band's name before their own titles.
    static const QStringList titulos{s("Tipo"),     s("Número"),        s("Entrada"), s("Saída"),         s("Total"),
                                     s("Veículo"),  s("Placa"),         s("CODPK"),   s("CODDANFE"),      s("CODREPRE"),
                                     s("NF-e Número"), s("NF-e Possui"), s("Representante"), s("Marcadas")};
    return titulos.value(secao);
}

void TModeloHistCli::Define(QList<TLinhaHistCli> linhas)
{
    // The marks are cleared inside the same reset as the rows. Kept, an index such as 3 would now
    // mark whatever row came fourth in the new list, or lie past its end and break Marcadas.
    beginResetModel();
    m_linhas = std::move(linhas);
    m_marcas.clear();
    endResetModel();
}

void TModeloHistCli::Marca(int iLinha)
{
    // Toggles one row. The range test keeps m_marcas limited to existing rows, which Marcadas
    // relies on when it calls at() unchecked. A row marked again goes to the end: clicking rows 4,
    // 1, 4 and 4 leaves the marks as 1, 4.
    if (iLinha < 0 || iLinha >= m_linhas.size())
        return;
    if (!m_marcas.removeOne(iLinha))
        m_marcas.append(iLinha);
    emit dataChanged(index(iLinha, Selected), index(iLinha, Selected), {Qt::CheckStateRole});
}

void TModeloHistCli::MarcaTodas()
{
    // Starting from an empty list avoids duplicates of rows already marked and puts the marks in
    // grid order, 0 to the last row.
    m_marcas.clear();
    for (int i = 0; i < m_linhas.size(); ++i)
        m_marcas.append(i);
    mudouMarcas();
}

void TModeloHistCli::DesmarcaTodas()
{
    m_marcas.clear();
    mudouMarcas();
}

QList<TLinhaHistCli> TModeloHistCli::Marcadas() const
{
    // Returns copies of the rows in the order they were marked, so the result stays valid after
    // the model is reloaded.
    QList<TLinhaHistCli> r;
    for (int i : m_marcas)
        r.append(m_linhas.at(i));
    return r;
}

void TModeloHistCli::mudouMarcas()
{
    // One signal covers the whole column. With no rows the last index would be -1, so nothing is
    // emitted.
    if (!m_linhas.isEmpty())
        emit dataChanged(index(0, Selected), index(int(m_linhas.size()) - 1, Selected), {Qt::CheckStateRole});
}

// ---- the window --------------------------------------------------------------------------------

TFrmHistCli::TFrmHistCli(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmHistCli"));
    setWindowTitle(s("HISTÓRICO POR CLIENTE"));
    // Totals are shown the Brazilian way whatever the machine's own settings say.
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_p.LigaPrevineFormHide(this);

    // ---- the customer ----
    auto* grpCli = new QGroupBox(this);
    auto* layCli = new QGridLayout(grpCli);
    EdtNomeCli = CriaSomenteLeitura(grpCli, "EdtNomeCli");
    EdtCnpjCli = CriaSomenteLeitura(grpCli, "EdtCnpjCli");
    EdtFantasia = CriaSomenteLeitura(grpCli, "EdtFantasia");
    BtnLocCli = cria<QToolButton>(grpCli, "BtnLocCli");
    BtnLocCli->setText(s("..."));
    BtnLocCli->setToolTip(s("Localizar cliente"));
    layCli->addWidget(new QLabel(s("Cliente"), grpCli), 0, 0);
    layCli->addWidget(EdtNomeCli, 0, 1);
    layCli->addWidget(BtnLocCli, 0, 2);
    layCli->addWidget(new QLabel(s("CNPJ/CPF"), grpCli), 0, 3);
    layCli->addWidget(EdtCnpjCli, 0, 4);
    layCli->addWidget(new QLabel(s("Nome fantasia"), grpCli), 1, 0);
    layCli->addWidget(EdtFantasia, 1, 1, 1, 4);
    layCli->setColumnStretch(1, 3);
    layCli->setColumnStretch(4, 1);

    // ---- "MOSTRAR" ----
    auto* grpMostrar = new QGroupBox(s("MOSTRAR"), this);
    auto* layMostrar = new QGridLayout(grpMostrar);
    ChkOS = cria<QCheckBox>(grpMostrar, "ChkOS");
    ChkOS->setText(s("Ordens de Serviço com base na data de:"));
    // The buttons reach m_filtro only when one of them is clicked. Until then the list runs on the
    // defaults of TFiltroHistCli, so the states checked in this constructor have to agree with
    // those defaults.
    ChkOS->setChecked(true);
    // Radio buttons exclude one another among the children of one parent. The date pair has this
    // widget and the NF-e trio has its own group box, so a choice in one does not undo the other.
    auto* grpData = new QWidget(grpMostrar);
    auto* layData = new QHBoxLayout(grpData);
    layData->setContentsMargins(0, 0, 0, 0);
    RdbEntrada = cria<QRadioButton>(grpData, "RdbEntrada");
    RdbEntrada->setText(s("entrada"));
    RdbSaida = cria<QRadioButton>(grpData, "RdbSaida");
    RdbSaida->setText(s("saída"));
    RdbSaida->setChecked(true);
    layData->addWidget(RdbEntrada);
    layData->addWidget(RdbSaida);
    layData->addStretch(1);
    ChkVendas = cria<QCheckBox>(grpMostrar, "ChkVendas");
    ChkVendas->setText(s("Vendas Balcão"));
    ChkVendas->setChecked(true);
    ChkEmAberto = cria<QCheckBox>(grpMostrar, "ChkEmAberto");
    ChkEmAberto->setText(s("Incluir EM ABERTO"));
    layMostrar->addWidget(ChkOS, 0, 0);
    layMostrar->addWidget(grpData, 0, 1);
    layMostrar->addWidget(ChkVendas, 1, 0);
    layMostrar->addWidget(new QLabel(s("Com base na data da venda"), grpMostrar), 1, 1);
    layMostrar->addWidget(ChkEmAberto, 2, 0, 1, 2);

    // ---- NF-e ----
    auto* grpNFe = new QGroupBox(s("NF-e"), this);
    auto* layNFe = new QVBoxLayout(grpNFe);
    RdbComNFe = cria<QRadioButton>(grpNFe, "RdbComNFe");
    RdbComNFe->setText(s("Com NF-e"));
    RdbSemNFe = cria<QRadioButton>(grpNFe, "RdbSemNFe");
    RdbSemNFe->setText(s("Sem NF-e"));
    RdbTodasNFe = cria<QRadioButton>(grpNFe, "RdbTodasNFe");
    RdbTodasNFe->setText(s("Sem esse filtro"));
    RdbTodasNFe->setChecked(true);
    layNFe->addWidget(RdbComNFe);
    layNFe->addWidget(RdbSemNFe);
    layNFe->addWidget(RdbTodasNFe);

    // ---- period ----
    Periodo = new TGrupoPeriodo(m_p, this, false, s("até"));
    // The cast below is unchecked and holds only while TGrupoPeriodo arranges itself in a
    // QBoxLayout.
    Periodo->setTitle(s("Período"));
    // Stacked, so the filter row still fits a 1024-wide screen.
    static_cast<QBoxLayout*>(Periodo->layout())->setDirection(QBoxLayout::TopToBottom);
    Periodo->sAvisoFim = s("A data de ATÉ não pode ser menor que a data \"DE\".");

    // ---- "COM SELECIONADOS" ----
    auto* grpSel = new QGroupBox(s("COM SELECIONADOS"), this);
    auto* laySel = new QVBoxLayout(grpSel);
    BtnPrepDocDanfe = CriaBotao(grpSel, "BtnPrepDocDanfe", s("Prepara Doc. Danfe"));
    laySel->addWidget(BtnPrepDocDanfe);
    BtnAjuda = AjudaFinanceiro::CriaBotao(
        m_p, this,
        {{QString(),
          {AjudaFinanceiro::PassoAPasso(s("Passo-a-passo 169"), 169), AjudaFinanceiro::PassoAPasso(s("Passo-a-passo 260"), 260),
           {s("Guia de referência"), QStringLiteral("/guia-de-referencia/historico-por-cliente"),
            s("Não foi possível abrir o guia de referência.")}}}});
    laySel->addWidget(BtnAjuda);

    auto* filtros = new QHBoxLayout;
    filtros->addWidget(grpMostrar, 2);
    filtros->addWidget(grpNFe);
    filtros->addWidget(Periodo);
    filtros->addWidget(grpSel);

    // ---- the list ----
    QryHist = new TModeloHistCli(this);
    QryHist->setObjectName(QStringLiteral("QryHist"));
    DbGridHist = cria<QTableView>(this, "DbGridHist");
    DbGridHist->setModel(QryHist);
    DbGridHist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGridHist->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGridHist->setSelectionMode(QAbstractItemView::SingleSelection);
    DbGridHist->verticalHeader()->hide();
    DbGridHist->horizontalHeader()->setSectionsClickable(true);
    DbGridHist->horizontalHeader()->setStretchLastSection(false);
    // Hidden, not removed: the keys stay in the model under their column numbers.
    for (int c : {TModeloHistCli::CodPK, TModeloHistCli::CodDanfe, TModeloHistCli::CodRepre})
        DbGridHist->setColumnHidden(c, true);
    DbGridHist->setColumnWidth(TModeloHistCli::Tipo, 130);
    DbGridHist->setColumnWidth(TModeloHistCli::Vec, 150);
    // The marks are what the user clicks first: their column stands at the left.
    DbGridHist->horizontalHeader()->moveSection(TModeloHistCli::Selected, 0);
    DbGridHist->setColumnWidth(TModeloHistCli::Representante, 180);
    BtnMarcarTodas = CriaBotao(this, "BtnMarcarTodas", s("Marcar todas"));
    BtnDesmarcarTodas = CriaBotao(this, "BtnDesmarcarTodas", s("Desmarcar todas"));
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(BtnMarcarTodas);
    marcas->addWidget(BtnDesmarcarTodas);
    marcas->addStretch(1);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grpCli);
    lay->addLayout(filtros);
    lay->addWidget(DbGridHist, 1);
    lay->addLayout(marcas);
    resize(1000, 680);

    // A single shot of zero milliseconds fires once control is back in the event loop. The
    // customer search, started this way from showEvent, opens after the show event has finished
    // instead of inside it.
    TimerLocCli = new QTimer(this);
    TimerLocCli->setObjectName(QStringLiteral("TimerLocCli"));
    TimerLocCli->setSingleShot(true);
    TimerLocCli->setInterval(0);
    connect(TimerLocCli, &QTimer::timeout, this, &TFrmHistCli::BtnLocCliClick);
    connect(BtnLocCli, &QToolButton::clicked, this, &TFrmHistCli::BtnLocCliClick);
    // Connected to clicked, not toggled, because setChecked does not emit clicked. FiltroClick can
    // therefore tick boxes again without calling itself.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{ChkOS, RdbEntrada, RdbSaida, ChkVendas, ChkEmAberto, RdbComNFe,
                                                                      RdbSemNFe, RdbTodasNFe})
        connect(b, &QAbstractButton::clicked, this, &TFrmHistCli::FiltroClick);
    Periodo->DefineDestinoEnter(DbGridHist);
    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmHistCli::PeriodoMudou);
    connect(DbGridHist->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmHistCli::DbGridHistTitleClick);
    connect(DbGridHist, &QTableView::clicked, this, &TFrmHistCli::DbGridHistCellClick);
    connect(BtnMarcarTodas, &QPushButton::clicked, this, &TFrmHistCli::BtnMarcarTodasClick);
    connect(BtnDesmarcarTodas, &QPushButton::clicked, this, &TFrmHistCli::BtnDesmarcarTodasClick);
    connect(BtnPrepDocDanfe, &QPushButton::clicked, this, &TFrmHistCli::BtnPrepDocDanfeClick);
}

void TFrmHistCli::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Later show events stop here, so the period, the list and the customer already chosen survive
    // a hide and show.
    if (m_aberta)
        return;
    m_aberta = true;
    m_p.Maximiza(this);
    // The month of the server's date up to that date; no customer yet, so an empty list.
    Periodo->Inicia();
    // The filter must hold the dates before the first Atualiza. PeriodoMudou also compares against
    // them to tell a real change from a picker left untouched.
    m_filtro.dDe = Periodo->Inicio();
    m_filtro.dAte = Periodo->Fim();
    Atualiza();
    TimerLocCli->start();
}

void TFrmHistCli::BtnLocCliClick()
{
    // Closed without a choice: the customer and the list stay.
    if (const std::optional<TClienteBusca> c = ClienteBusca::Escolhe(m_p, this, {{"bGeral", true}, {"bBalcao", true}}, true))
        carregaCliente(c->iCodCli);
}

void TFrmHistCli::carregaCliente(int iCodCli)
{
    // Nothing changes until the customer has been read. On a database failure or an unknown code
    // the method returns early, and the names on screen, the filter and the list still belong to
    // the previous customer.
    QVariantMap cli;
    if (!TentaCadastro(m_p, [&] {
            cli = Sql::PrimeiraLinha(m_p.DBAUTO(),
                                     QStringLiteral("SELECT CM_RAZ_SOC, CM_CNPJ_CLI, CM_FAN_TAS FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                     {iCodCli});
        })
        || cli.isEmpty())
        return;
    m_filtro.iCodCli = iCodCli;
    EdtNomeCli->setText(cli.value(QStringLiteral("CM_RAZ_SOC")).toString());
    EdtCnpjCli->setText(cli.value(QStringLiteral("CM_CNPJ_CLI")).toString());
    EdtFantasia->setText(cli.value(QStringLiteral("CM_FAN_TAS")).toString());
    Atualiza();
}

void TFrmHistCli::FiltroClick()
{
    // At least one kind of document must stay chosen. With sales already off, unticking the orders
    // brings the warning and ticks both boxes again, and the reload then runs with both.
    if (!ChkOS->isChecked() && !ChkVendas->isChecked()) {
        m_p.Mensagens().Aviso(HistCli::kSemTipo, kAviso);
        ChkOS->setChecked(true);
        ChkVendas->setChecked(true);
    }
    // The entry or exit date applies to service orders only, so the pair is hidden without them.
    // It keeps its choice while hidden.
    RdbEntrada->setVisible(ChkOS->isChecked());
    RdbSaida->setVisible(ChkOS->isChecked());
    m_filtro.bOS = ChkOS->isChecked();
    m_filtro.bDataSaida = RdbSaida->isChecked();
    m_filtro.bVendas = ChkVendas->isChecked();
    m_filtro.bEmAberto = ChkEmAberto->isChecked();
    // The third radio needs no test: when neither of the first two is checked, the filter is
    // Todas.
    m_filtro.nfe = RdbComNFe->isChecked()   ? TFiltroHistCli::TNFe::Com
                   : RdbSemNFe->isChecked() ? TFiltroHistCli::TNFe::Sem
                                            : TFiltroHistCli::TNFe::Todas;
    Atualiza();
}

void TFrmHistCli::PeriodoMudou()
{
    // A picker left as it was keeps the list, and with it the marks.
    if (Periodo->Inicio() == m_filtro.dDe && Periodo->Fim() == m_filtro.dAte)
        return;
    m_filtro.dDe = Periodo->Inicio();
    m_filtro.dAte = Periodo->Fim();
    Atualiza();
}

void TFrmHistCli::DbGridHistTitleClick(int iColuna)
{
    // iColuna is the model's column number, not the position on screen, so showing Selected first
    // does not shift these cases. Titles without a case of their own, the marks column included,
    // go back to entry order. Clicking the same title twice does not reverse the order, and the
    // reload drops the marks.
    switch (iColuna) {
    case TModeloHistCli::Numero:
        m_filtro.ordem = TFiltroHistCli::TOrdem::Numero;
        break;
    case TModeloHistCli::DataSai:
        m_filtro.ordem = TFiltroHistCli::TOrdem::Saida;
        break;
    case TModeloHistCli::Total:
        m_filtro.ordem = TFiltroHistCli::TOrdem::Total;
        break;
    default:
        m_filtro.ordem = TFiltroHistCli::TOrdem::Entrada;
        break;
    }
    Atualiza();
}

void TFrmHistCli::DbGridHistCellClick(const QModelIndex& i)
{
    // The model does not declare its boxes user-checkable, so the view only paints them and this
    // click does the toggling. Clicks on other columns just select the row.
    if (i.isValid() && i.column() == TModeloHistCli::Selected)
        QryHist->Marca(i.row());
}

void TFrmHistCli::BtnMarcarTodasClick()
{
    QryHist->MarcaTodas();
}

void TFrmHistCli::BtnDesmarcarTodasClick()
{
    QryHist->DesmarcaTodas();
}

void TFrmHistCli::Atualiza()
{
    // When the query fails the grid is emptied, so rows from an earlier filter are not left under
    // the new one. Only TErroBanco is caught here.
    try {
        QryHist->Define(HistCli::Lista(m_p.DBAUTO(), m_filtro));
    } catch (const TErroBanco&) {
        QryHist->Define({});
        m_p.Mensagens().Aviso(HistCli::kSemTipo, kAviso);
    }
}

void TFrmHistCli::BtnPrepDocDanfeClick()
{
    // The steps below can open windows with their own event loop. The disabled button keeps a
    // second preparation from starting meanwhile, and the guard enables it again on each return.
    BtnPrepDocDanfe->setEnabled(false);
    const auto fim = qScopeGuard([this] { BtnPrepDocDanfe->setEnabled(true); });
    HistCli::TLote lote;
    bool bProd = false, bServ = false, bPronto = false;
    // There are two ways to stop here: PreparaLote throws and TentaCadastro returns false, or it
    // returns false itself and bPronto stays false. Either way the list is not reloaded and the
    // marks remain for another try. PreparaLote fills lote, bProd and bServ for PreparaNFe, so the
    // order of the two calls is fixed. The reload comes only when PreparaNFe returns true.
    if (!TentaCadastro(m_p, [&] { bPronto = HistCli::PreparaLote(m_p, QryHist->Marcadas(), lote, bProd, bServ); }) || !bPronto)
        return;
    // The NF-e is the fiscal side's, plugged in from above.
    if (HistCli::PreparaNFe(m_p, this, lote, bProd, bServ, m_filtro.iCodCli))
        Atualiza();
}
