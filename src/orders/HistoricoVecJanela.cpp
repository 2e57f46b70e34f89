/*
 * Base window that lists the work done on a vehicle over a period, shows its net total and sends
 * that same list to a report. An accepted date change calls the derived window's Gerarelat, which
 * is expected to build a filter and hand it to mostra. mostra keeps the filter and the totals, and
 * geraRelatorio prints from those kept values. criaTotal must run before mostra, which writes to
 * the label made there.
 */
#include "orders/HistoricoVecJanela.h"

#include "orders/FrmDMImpRelatOS.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QSqlQueryModel>
#include <QTableView>

TFrmHistoricoVecBase::TFrmHistoricoVecBase(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal), m_hist(principal)
{
    move(0, 0);
    DtIni = cria<QDateEdit>(this, "DtIni");
    DtFim = cria<QDateEdit>(this, "DtFim");
    for (QDateEdit* d : {DtIni, DtFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(s("dd/MM/yyyy"));
    }
    // editingFinished comes on Enter or loss of focus, not on each key, and setDate does not raise
    // it, so putting a date back does not call dataMudou again.
    connect(DtIni, &QDateEdit::editingFinished, this, [this] { dataMudou(DtIni, true); });
    connect(DtFim, &QDateEdit::editingFinished, this, [this] { dataMudou(DtFim, false); });
    QryHist = new QSqlQueryModel(this);
    QryHist->setObjectName(s("QryHist"));
    DBGrid = cria<QTableView>(this, "DBGrid");
    DBGrid->setModel(QryHist);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->verticalHeader()->hide();
    resize(1000, 600);
}

TFrmHistoricoVecBase::~TFrmHistoricoVecBase()
{
    // The date boxes lose the focus while the window goes, which ends their editing: by then the
    // window that lists is gone.
    DtIni->disconnect(this);
    DtFim->disconnect(this);
}

void TFrmHistoricoVecBase::criaTotal(QBoxLayout* rodape)
{
    rodape->addWidget(new QLabel(s("Total líquido:"), this));
    LblTotLiq = cria<QLabel>(this, "LblTotLiq");
    QFont negrito = LblTotLiq->font();
    negrito.setBold(true);
    LblTotLiq->setFont(negrito);
    LblTotLiq->setMinimumWidth(110);
    LblTotLiq->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rodape->addWidget(LblTotLiq);
}

void TFrmHistoricoVecBase::iniciaPeriodo()
{
    // hoje stays invalid when the server gives no date, and this computer's date then stands in.
    // On 17 May the period becomes 1 to 17 May.
    QDate hoje;
    TentaCadastro(m_p, [&] { hoje = m_p.DataServidor(); });
    if (!hoje.isValid())
        hoje = QDate::currentDate();
    DtIni->setDate(QDate(hoje.year(), hoje.month(), 1));
    DtFim->setDate(hoje);
    m_iniAntes = DtIni->date();
    m_fimAntes = DtFim->date();
}

void TFrmHistoricoVecBase::dataMudou(QDateEdit* campo, bool bInicio)
{
    const QString recusa = THistoricoVec::RecusaPeriodo(DtIni->date(), DtFim->date(), bInicio);
    if (!recusa.isEmpty()) {
        m_p.Mensagens().Aviso(recusa, s("Aviso"));
        // With 10/05 to 20/05 accepted, a start of 25/05 goes back to 10/05.
        campo->setDate(bInicio ? m_iniAntes : m_fimAntes);
        return;
    }
    // Leaving a box unchanged also ends its editing; the query is not run again for that.
    if (DtIni->date() == m_iniAntes && DtFim->date() == m_fimAntes)
        return;
    m_iniAntes = DtIni->date();
    m_fimAntes = DtFim->date();
    Gerarelat();
}

void TFrmHistoricoVecBase::mostra(const THistoricoVec::TFiltro& f)
{
    THistoricoVec::TTotais t;
    TentaCadastro(m_p, [&] {
        // The list and the totals get the same filter, so the label agrees with the rows.
        m_hist.Abre(*QryHist, f);
        t = m_hist.Totais(f);
    });
    THistoricoVec::AjustaGrade(*DBGrid);
    dtot = t.bruto;
    dDesc = t.desconto;
    dTotLiq = t.liquido;
    iNumOs = t.iNumOs;
    m_feito = f;
    m_bFeito = true;
    LblTotLiq->setText(dTotLiq.Texto());
}

void TFrmHistoricoVecBase::geraRelatorio(TtipoRelatorios formato, ImpRelatOS tipo, int iCodCli, const QString& sNome)
{
    if (!m_bFeito)
        Gerarelat();
    // Only mostra sets m_bFeito, so when it is still false no list was shown and nothing prints.
    if (!m_bFeito)
        return;
    // What the list shows is what prints: its own filter, not the boxes as changed since.
    TFrmDMImpRelatOS dm(m_p);
    dm.TipoImpressao = tipo;
    dm.iCodCli = iCodCli;
    dm.dataIni = m_feito.dIni;
    dm.dataFim = m_feito.dFim;
    dm.bFiltraData = !m_feito.bSemFiltro;
    // The query text holds names, not values, so the values to bind travel beside it.
    dm.sSQL = THistoricoVec::Sql(m_feito);
    dm.sPlaca = m_feito.sPlaca;
    dm.sDescricao = m_feito.sDescricao;
    dm.dTotal = dtot;
    dm.dDesconto = dDesc;
    dm.dLiquido = dTotLiq;
    SaidaRelatOS::TPedido pedido;
    pedido.sNome = sNome;
    pedido.tipoEmail = TtipoEmails::tpHistVec;
    pedido.iCodCli = iCodCli;
    pedido.escolhe = EscolheArquivo;
    SaidaRelatOS::Gera(m_p, this, dm, formato, pedido);
}
