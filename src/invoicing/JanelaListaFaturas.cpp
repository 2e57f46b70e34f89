/*
 * Builds the controls shared by the windows over issued invoices and keeps their three grids in
 * step with the filter. A changed period, Enter in the number box and a new customer all end in
 * Filtra, which takes one TFiltroFaturas from Filtro, closes the sub-lists and reloads the
 * invoices. Clicking certain cells then loads that invoice's items or payments through Logica. The
 * first load waits for showEvent, because Filtro, Filtra and inicia are virtual and the derived
 * window must be fully built before they run.
 */
#include "invoicing/JanelaListaFaturas.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "customers/BuscaCliente.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "ui/Controles.h"
#include "ui/Grades.h"
#include "ui/GrupoPeriodo.h"
#include "ui/Cadastro.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

TJanelaListaFaturas::TJanelaListaFaturas(TDMPrincipal& principal, QWidget* parent, bool bCliente)
    : QDialog(parent), Logica(principal), m_p(principal)
{
    m_p.LigaPrevineFormHide(this);
    Periodo = new TGrupoPeriodo(m_p, this, true);
    Periodo->chkignora->setText(s("Sem filtro"));
    // Filtra uses the number box and the models created further down, so nothing in this
    // constructor may make the period group emit before they exist.
    connect(Periodo, &TGrupoPeriodo::mudou, this, [this] { Filtra(); });

    // Without the customer group its four pointers stay null, so code that touches them has to
    // test first, as leCliente does.
    if (bCliente) {
        ImgPesqCli = cria<QToolButton>(this, "ImgPesqCli");
        ImgPesqCli->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        ImgPesqCli->setCursor(Qt::PointingHandCursor);
        ImgPesqCli->setToolTip(s("Pesquisar cliente"));
        EdtCliente = CriaSomenteLeitura(this, "EdtCliente");
        EdtCliente->setMinimumWidth(160);
        BtnTodos = CriaBotao(this, "BtnTodos", s("Todos"));
        GrpCliente = new QGroupBox(s("CLIENTE"), this);
        GrpCliente->setObjectName(QStringLiteral("GrpCliente"));
        auto* l = new QHBoxLayout(GrpCliente);
        l->setContentsMargins(6, 2, 6, 4);
        l->addWidget(ImgPesqCli);
        l->addWidget(EdtCliente, 1);
        l->addWidget(BtnTodos);
        connect(ImgPesqCli, &QToolButton::clicked, this, &TJanelaListaFaturas::ImgPesqCliClick);
        connect(BtnTodos, &QPushButton::clicked, this, &TJanelaListaFaturas::BtnTodosClick);
    }

    EdtNumFatura = cria<QLineEdit>(this, "EdtNumFatura");
    EdtNumFatura->setMaximumWidth(110);
    // textEdited fires for typing but not for setText, so the handler does not call itself.
    // setText moves the cursor to the end, hence the restore: "a" typed between 1 and 2 gives
    // "1A2" with the cursor still after the A.
    connect(EdtNumFatura, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int c = EdtNumFatura->cursorPosition();
            EdtNumFatura->setText(t.toUpper());
            EdtNumFatura->setCursorPosition(c);
        }
    });
    connect(EdtNumFatura, &QLineEdit::returnPressed, this, [this] { Filtra(); });
    GrpPesquisar = new QGroupBox(s("PESQUISAR"), this);
    GrpPesquisar->setObjectName(QStringLiteral("GrpPesquisar"));
    auto* lp = new QGridLayout(GrpPesquisar);
    lp->setContentsMargins(6, 2, 6, 4);
    lp->addWidget(new QLabel(s("Número da fatura:"), GrpPesquisar), 0, 0);
    lp->addWidget(EdtNumFatura, 0, 1);
    lp->addWidget(new QLabel(s("<enter>"), GrpPesquisar), 0, 2);

    m_lista = new TModeloListaFaturas(this);
    DbGridFaturas = CriaGradeLista(this, "DbGridFaturas", m_lista);
    m_itens = GradeListaFaturas::ModeloItens(this);
    m_pgts = GradeListaFaturas::ModeloPagamentos(this);
    DbGridItens = CriaGradeLista(this, "DbGridItens", m_itens);
    DbGridPgts = CriaGradeLista(this, "DbGridPgts", m_pgts);
    DbGridItens->hide();
    DbGridPgts->hide();
    Periodo->DefineDestinoEnter(DbGridFaturas);
    connect(DbGridFaturas, &QTableView::clicked, this, [this](const QModelIndex& i) {
        // The cell is recognised by its field name, so the query's columns can change order
        // without breaking the clicks.
        const QString campo = m_lista->record().fieldName(i.column());
        if (campo == QLatin1String("ITENS"))
            ExpandeItens(i.row());
        else if (campo == QLatin1String("PAGTOS"))
            ExpandePagamentos(i.row());
    });
}

TJanelaListaFaturas::~TJanelaListaFaturas() = default;

void TJanelaListaFaturas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_iniciado)
        return;
    // Set before the work below, so a show event arriving meanwhile does not start it again.
    m_iniciado = true;
    Periodo->Inicia();
    // Placed after the period's own start and before the first reads, so an iCodCliSel set here by
    // a derived window reaches both the customer's name and the first filter.
    inicia();
    leCliente();
    Filtra();
}

void TJanelaListaFaturas::leCliente()
{
    if (!EdtCliente)
        return;
    try {
        // With no customer chosen (-1) the name shown is that of key 1, while the filter still
        // receives -1.
        EdtCliente->setText(Logica.NomeCliente(iCodCliSel < 0 ? 1 : iCodCliSel));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
}

TFiltroFaturas TJanelaListaFaturas::Filtro()
{
    TFiltroFaturas f;
    f.iCodCliSel = iCodCliSel;
    // NumeroPesquisa may show a message, so Filtro is best called once per filtering and its
    // result kept, as Filtra does.
    f.iNumero = TListaFaturas::NumeroPesquisa(EdtNumFatura->text(), m_p.Mensagens());
    f.bSemPeriodo = Periodo->SemPeriodo();
    f.dIni = Periodo->Inicio();
    f.dFim = Periodo->Fim();
    return f;
}

bool TJanelaListaFaturas::Filtra()
{
    const TFiltroFaturas f = Filtro();
    // The sub-lists belong to a row of the old list, so they are emptied and hidden before the
    // query, whether or not it succeeds.
    m_itens->removeRows(0, m_itens->rowCount());
    m_pgts->removeRows(0, m_pgts->rowCount());
    DbGridItens->hide();
    DbGridPgts->hide();
    try {
        m_lista->setQuery(Logica.AbreLista(f));
    } catch (const TErroBanco& e) {
        m_lista->clear();
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    // Recorded only once the query has worked; a refused one leaves the previous filter here.
    UltimoFiltro = f;
    // Repeated after each query, since the new result brings its columns afresh.
    GradeListaFaturas::MostraColunas(DbGridFaturas, m_sTituloCliente);
    LarguraPelosTitulos(DbGridFaturas, QStringLiteral("NOMECLI"));
    // Makes the first invoice current, so that CodFatura() without a row has one to answer for.
    if (m_lista->rowCount() > 0)
        DbGridFaturas->setCurrentIndex(m_lista->index(0, 0));
    return true;
}

int TJanelaListaFaturas::CodFatura(int iLinha) const
{
    // With no current row the index gives -1, and the resulting key is stopped by the callers'
    // test for cod <= 0.
    return m_lista->CodFatura(iLinha >= 0 ? iLinha : DbGridFaturas->currentIndex().row());
}

void TJanelaListaFaturas::ExpandeItens(int iLinha)
{
    const int cod = CodFatura(iLinha);
    if (cod <= 0)
        return;
    try {
        GradeListaFaturas::MostraItens(m_itens, Logica.Itens(cod));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    DbGridItens->show();
}

// Leaves the item list alone, so both sub-lists can be open together.
void TJanelaListaFaturas::ExpandePagamentos(int iLinha)
{
    const int cod = CodFatura(iLinha);
    if (cod <= 0)
        return;
    try {
        GradeListaFaturas::MostraPagamentos(m_pgts, Logica.Pagamentos(cod));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    DbGridPgts->show();
}

void TJanelaListaFaturas::ImgPesqCliClick()
{
    const int iCodCli = BuscaClienteDoFiltro(m_p, this);
    // A search closed without a choice leaves the filter as it was.
    if (iCodCli > 0) {
        // Set first, because both calls below read it.
        iCodCliSel = iCodCli;
        leCliente();
        Filtra();
    }
}

void TJanelaListaFaturas::BtnTodosClick()
{
    // The same key leCliente falls back to, so the name box reads alike before any choice and
    // after this button.
    iCodCliSel = 1;
    leCliente();
    Filtra();
}

bool TJanelaListaFaturas::SalvaCSV(const QString& sArquivo)
{
    // The column choice lives in a temporary proxy over the list's model, so the grid on screen is
    // not disturbed by the export.
    TColunasVisiveis grade(GradeListaFaturas::ColunasCsv(m_lista));
    grade.setSourceModel(m_lista);
    return sArquivo.isEmpty() ? Texto::GeraCSV(grade, m_p.Mensagens(), this) : Texto::GeraCSV(grade, sArquivo, m_p.Mensagens());
}
