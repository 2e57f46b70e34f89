/*
 * Lists customer returns by period, customer, product and service, shows the payments and items of
 * the current one, and prints or reprints them. Filtra is the centre: it copies the period and the
 * typed texts into m_logica.Filtro, runs the search and redraws the grid, the totals and the
 * details from what m_logica holds. The picked customer, product and service are not copied there;
 * the buttons write their codes straight into the filter and must change the label beside them in
 * the same step. On each tab a typed text and a picked record replace one another, which
 * VerificaCampos and VerificaCamposSV see to before the user goes on.
 */
#include "sales/FrmCtrDevProdCli.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "ui/Cadastro.h"
#include "context/Manual.h"
#include "ui/Controles.h"
#include "ui/GrupoPeriodo.h"
#include "ui/PrintGNRDialog.h"

#include <QCheckBox>
#include <QCursor>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCtrDevProdCli);

namespace {

// Writes text c of each line into column c, so the headers given to a grid must keep the order in
// which the logic returns its texts. An empty list leaves an empty grid.
void encheFrmCtrDevProdCli(QTableWidget* grade, const QList<QStringList>& linhas)
{
    // Dropping all rows first deletes the old cells; otherwise a line with fewer texts than before
    // would keep old text in its last columns.
    grade->setRowCount(0);
    grade->setRowCount(static_cast<int>(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < linhas[r].size(); ++c)
            grade->setItem(r, c, new QTableWidgetItem(linhas[r][c]));
}

// Opens a page of the maker's online help, or tells why not.
void ajudaFrmCtrDevProdCli(TDMPrincipal& p, const QUrl& url, const QString& sFalha)
{
    if (!url.isValid() || !QDesktopServices::openUrl(url))
        p.Mensagens().Aviso(sFalha, kAviso);
}

} // namespace

TFrmCtrDevProdCli::TFrmCtrDevProdCli(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmCtrDevProdCli"));
    setWindowTitle(s("CONTROLE DE DEVOLUÇÕES - CLIENTES"));
    m_logica.pai = this;
    GrpPeriodo = new TGrupoPeriodo(m_p, this, true);
    GrpPeriodo->setObjectName(QStringLiteral("GrpPeriodo"));
    GrpPeriodo->setTitle(s("PERÍODO"));
    GrpPeriodo->chkignora->setText(s("Sem filtro"));

    auto* grpCli = cria<QGroupBox>(this, "GrpCliente");
    grpCli->setTitle(s("CLIENTE"));
    LblCliente = cria<QLabel>(grpCli, "LblCliente");
    LblCliente->setText(s("TODOS"));
    ImgPesqCli = CriaBotao(grpCli, "ImgPesqCli", s("Pesquisar..."));
    BtnTodosCli = CriaBotao(grpCli, "BtnTodosCli", s("Todos"));
    auto* lc = new QHBoxLayout(grpCli);
    lc->addWidget(LblCliente, 1);
    lc->addWidget(ImgPesqCli);
    lc->addWidget(BtnTodosCli);

    auto* grpTot = cria<QGroupBox>(this, "GrpDevolucoes");
    grpTot->setTitle(s("DEVOLUÇÕES"));
    EdtQuantidade = CriaSomenteLeitura(grpTot, "EdtQuantidade");
    EdtTotal = CriaSomenteLeitura(grpTot, "EdtTotal", true);
    auto* lt = new QGridLayout(grpTot);
    lt->addWidget(new QLabel(s("Quantidade"), grpTot), 0, 0);
    lt->addWidget(EdtQuantidade, 0, 1);
    lt->addWidget(new QLabel(s("Total R$"), grpTot), 1, 0);
    lt->addWidget(EdtTotal, 1, 1);

    PgcFiltros = cria<QTabWidget>(this, "PgcFiltros");
    // Builds one filter tab and hands its controls back through the reference parameters. Both
    // calls below must run before the members are named, connected or read, as this is where they
    // get their objects.
    const auto aba = [this](const QString& sTitulo, const QString& sTexto, const QString& sCadastro, QLineEdit*& des,
                            QLineEdit*& cod, QLabel*& lbl, QPushButton*& pesq, QPushButton*& todos) {
        auto* w = new QWidget(PgcFiltros);
        auto* g1 = new QGroupBox(sTexto, w);
        des = new QLineEdit(g1);
        cod = new QLineEdit(g1);
        auto* l1 = new QGridLayout(g1);
        l1->addWidget(new QLabel(s("Descrição:"), g1), 0, 0);
        l1->addWidget(des, 0, 1);
        l1->addWidget(new QLabel(s("Código:"), g1), 1, 0);
        l1->addWidget(cod, 1, 1);
        auto* g2 = new QGroupBox(sCadastro, w);
        lbl = new QLabel(s("TODOS"), g2);
        pesq = new QPushButton(s("Pesquisar..."), g2);
        todos = new QPushButton(s("Todos"), g2);
        auto* l2 = new QHBoxLayout(g2);
        l2->addWidget(lbl, 1);
        l2->addWidget(pesq);
        l2->addWidget(todos);
        auto* l = new QHBoxLayout(w);
        l->addWidget(g1, 1);
        l->addWidget(g2, 1);
        PgcFiltros->addTab(w, sTitulo);
    };
    aba(s("PRODUTO"), s("PESQUISAR POR PRODUTO"), s("PESQUISAR POR PRODUTO CADASTRADO"), EdtDesProd, EdtCodProd, LblProduto,
        ImgPesqProd, BtnTodosProd);
    aba(s("SERVIÇO"), s("PESQUISAR POR SERVIÇO"), s("PESQUISAR POR SERVIÇO CADASTRADO"), EdtDesSv, EdtCodSv, LblServico,
        ImgPesqSv, BtnTodosSv);
    EdtDesProd->setObjectName(QStringLiteral("EdtDesProd"));
    EdtCodProd->setObjectName(QStringLiteral("EdtCodProd"));
    EdtDesSv->setObjectName(QStringLiteral("EdtDesSv"));
    EdtCodSv->setObjectName(QStringLiteral("EdtCodSv"));

    // Filtra fills these columns by position: its list of seven texts must keep this order, and
    // column 2 (the value) is the one it aligns to the right.
    GrdDevolucoes = CriaGradeLeitura(this, "GrdDevolucoes", {s("N° Devolução"), s("Data"), s("Valor"), s("Cliente"), s("Tipo"),
                                                             s("Número"), s("Situação")});
    GrdDevolucoes->setColumnWidth(3, 260);
    GrdPagamentos = CriaGradeLeitura(this, "GrdPagamentos", {s("Tipo"), s("Valor"), s("Data"), s("Método")});
    GrdItens = CriaGradeLeitura(this, "GrdItens",
                                {s("Qtd."), s("Un"), s("Código"), s("Descrição"), s("Valor Unit."), s("Valor Total")});
    GrdItens->setColumnWidth(3, 200);

    BtnImprimir = CriaBotao(this, "BtnImprimir", s("Imprimir"));
    BtnImprimirRank = CriaBotao(this, "BtnImprimirRank", s("Imprimir Rank"));
    PopRank = new QMenu(this);
    PopRank->setObjectName(QStringLiteral("PopRank"));
    QAction* rProd = PopRank->addAction(s("De PRODUTOS"));
    rProd->setObjectName(QStringLiteral("RankProdutos"));
    QAction* rSv = PopRank->addAction(s("De SERVIÇOS"));
    rSv->setObjectName(QStringLiteral("RankServicos"));
    BtnReimprimir = CriaBotao(this, "BtnReimprimir", s("Reimprimir devolução"));
    BtnAjuda = CriaBotao(this, "BtnAjuda", s("?"));
    BtnAjuda->setToolTip(s("Instruções"));
    auto* ajuda = new QMenu(BtnAjuda);
    ajuda->setObjectName(QStringLiteral("PopAjuda"));
    ajuda->addMenu(s("Manual passo-a-passo"))->addAction(s("Consultar/ Gerar/ Imprimir relatório de devolução de venda"), this, [this] {
        ajudaFrmCtrDevProdCli(m_p, Manual::Pagina(326), s("Não foi possível abrir o browser(navegador) para ver o PASSO-A-PASSO."));
    });
    ajuda->addAction(s("Guia de referência"), this, [this] {
        ajudaFrmCtrDevProdCli(m_p, Manual::GuiaReferencia(),
                              s("Não foi possível abrir o browser(navegador) para assistir a videoaula."));
    });
    BtnAjuda->setMenu(ajuda);

    auto* topo = new QHBoxLayout;
    topo->addWidget(GrpPeriodo);
    topo->addWidget(grpCli, 1);
    topo->addWidget(grpTot);
    auto* detalhe = new QHBoxLayout;
    auto* gp = new QGroupBox(s("Pagamentos"), this);
    (new QVBoxLayout(gp))->addWidget(GrdPagamentos);
    auto* gi = new QGroupBox(s("Itens"), this);
    (new QVBoxLayout(gi))->addWidget(GrdItens);
    detalhe->addWidget(gp, 1);
    detalhe->addWidget(gi, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnAjuda);
    botoes->addStretch();
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(BtnImprimirRank);
    botoes->addWidget(BtnReimprimir);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(PgcFiltros);
    lay->addWidget(GrdDevolucoes, 2);
    lay->addLayout(detalhe, 1);
    lay->addLayout(botoes);
    resize(1000, 700);

    GrpPeriodo->DefineDestinoEnter(GrdDevolucoes);
    connect(GrpPeriodo, &TGrupoPeriodo::mudou, this, &TFrmCtrDevProdCli::Filtra);
    connect(GrpPeriodo->chkignora, &QCheckBox::toggled, this, &TFrmCtrDevProdCli::Filtra);
    for (QLineEdit* e : {EdtDesProd, EdtCodProd, EdtDesSv, EdtCodSv})
        LigaEnter(e, [this] { Filtra(); });
    // A click into a text box (or a totals box) passes its side's check first.
    for (QLineEdit* e : {EdtDesProd, EdtCodProd, EdtDesSv, EdtCodSv, EdtQuantidade, EdtTotal})
        e->installEventFilter(this);
    LigaEnter(EdtQuantidade, [this] { Filtra(); });
    LigaEnter(EdtTotal, [this] { Filtra(); });
    connect(ImgPesqCli, &QPushButton::clicked, this, [this] {
        // A result of 0 or less means no choice, and the present filter stays as it is.
        const int iCodCli = BuscaClienteDoFiltro(m_p, this);
        if (iCodCli > 0) {
            m_logica.Filtro.iCodCliSel = iCodCli;
            LblCliente->setText(Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                              {iCodCli})
                                    .toString());
            Filtra();
        }
    });
    connect(BtnTodosCli, &QPushButton::clicked, this, [this] {
        // No customer is 0, while no product and no service are -1; the checks in this window test
        // for above 0, so they hold for either mark.
        m_logica.Filtro.iCodCliSel = 0;
        LblCliente->setText(s("TODOS"));
        Filtra();
    });
    connect(ImgPesqProd, &QPushButton::clicked, this, [this] {
        // Typed product texts must go before a product is picked. A No ends the click before the
        // search window opens.
        if (!VerificaCampos(QStringLiteral("Avulso")))
            return;
        const int iCodEst =
            Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmPesqProdGeral"), m_p, this, {{"bSeleciona", true}, {"bFiltraValor", false}})
                .Escolha<int>()
                .value_or(-1);
        // A search window closed without a choice gives -1 through value_or, and the product
        // picked earlier stays.
        if (iCodEst > 0) {
            m_logica.Filtro.iCodProdSel = iCodEst;
            LblProduto->setText(Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_DES_PROD FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                                              {iCodEst})
                                    .toString());
            Filtra();
        }
    });
    connect(ImgPesqSv, &QPushButton::clicked, this, [this] {
        // Unlike the product's check, this one also empties the product tab, so a service search
        // starts without any product filter.
        if (!VerificaCamposSV(QStringLiteral("Avulso")))
            return;
        const int iCodSv =
            Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmPesqServGeral"), m_p, this, {{"bSeleciona", true}}).Escolha<int>().value_or(-1);
        if (iCodSv > 0) {
            m_logica.Filtro.iCodSvSel = iCodSv;
            LblServico->setText(Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOM_SV FROM TAB_CAD_SV WHERE CM_COD_SV = ?"),
                                              {iCodSv})
                                    .toString());
        }
        // Runs even when nothing was picked: the check above has already emptied the product
        // filters and the typed service texts, and the grid has to show the result of that.
        Filtra();
    });
    connect(BtnTodosProd, &QPushButton::clicked, this, [this] {
        m_logica.Filtro.iCodProdSel = -1;
        LblProduto->setText(s("TODOS"));
        Filtra();
    });
    connect(BtnTodosSv, &QPushButton::clicked, this, [this] {
        m_logica.Filtro.iCodSvSel = -1;
        LblServico->setText(s("TODOS"));
        Filtra();
    });
    connect(GrdDevolucoes, &QTableWidget::cellDoubleClicked, this, &TFrmCtrDevProdCli::GrdDevolucoesDblClick);
    // Also fires when only the column changes, in which case the same return's details are read
    // again.
    connect(GrdDevolucoes, &QTableWidget::currentCellChanged, this, &TFrmCtrDevProdCli::mostraDetalhe);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmCtrDevProdCli::BtnImprimirClick);
    connect(BtnImprimirRank, &QPushButton::clicked, this, [this] { PopRank->popup(QCursor::pos()); });
    // The exception is caught here and shown as a message, because it must not leave a slot and
    // run through Qt's event loop. The two menu entries differ only in the kind they pass.
    const auto rank = [this](const QString& sTipo) {
        try {
            m_logica.ImprimeRanking(sTipo, periodo());
        } catch (const std::exception& e) {
            m_p.Mensagens().Erro(QString::fromUtf8(e.what()));
        }
    };
    connect(rProd, &QAction::triggered, this, [rank] { rank(QStringLiteral("PROD")); });
    connect(rSv, &QAction::triggered, this, [rank] { rank(QStringLiteral("SV")); });
    connect(BtnReimprimir, &QPushButton::clicked, this, &TFrmCtrDevProdCli::BtnReimprimirClick);
    m_p.LigaPrevineFormHide(this);
}

void TFrmCtrDevProdCli::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Later shows keep the period, the filters and the list as the user left them.
    if (m_mostrada)
        return;
    m_mostrada = true;
    // Must come before Filtra, which reads the period's dates from this group.
    GrpPeriodo->Inicia();
    Filtra();
    TrazAFrenteDepois(this);
}

// Runs the tab's check before a mouse press reaches a text box, then searches again because the
// check may have dropped a filter. With product 15 picked, a click into EdtCodProd asks first:
// after a Yes the filter is back at -1, the list is reloaded and the click goes on to the box. The
// two totals boxes count as the product side.
bool TFrmCtrDevProdCli::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        const bool bServico = o == EdtDesSv || o == EdtCodSv;
        const bool bProduto = o == EdtDesProd || o == EdtCodProd || o == EdtQuantidade || o == EdtTotal;
        if (bProduto || bServico) {
            if (!(bProduto ? VerificaCampos(QStringLiteral("Cadastro")) : VerificaCamposSV(QStringLiteral("Cadastro"))))
                return true; // No: the box is not entered
            Filtra();
        }
    }
    return QDialog::eventFilter(o, e);
}

namespace {

// "É preciso apagar o texto da pesquisa por <o quê> antes usar essa função. ..." answered Yes.
bool apagaFrmCtrDevProdCli(TDMPrincipal& p, const char* sOQue)
{
    return p.Mensagens().Pergunta(s("É preciso apagar o texto da pesquisa por ") + s(sOQue) +
                                      s(" antes usar essa função. Deseja apagar o texto e continuar?"),
                                  kAviso);
}

} // namespace

// Makes way for one way of filtering by product by dropping the other. "Cadastro" comes before
// typing and drops the picked product; any other mode (the callers pass "Avulso") comes before
// picking and clears the typed texts. False means that the user answered No and the caller must
// stop. Nothing is searched here; that is left to the caller.
bool TFrmCtrDevProdCli::VerificaCampos(const QString& sModo)
{
    TFiltroCtrDev& f = m_logica.Filtro;
    if (sModo == QLatin1String("Cadastro")) {
        if (f.iCodProdSel > 0) {
            if (!apagaFrmCtrDevProdCli(m_p, "CÓDIGO DO PRODUTO"))
                return false;
            f.iCodProdSel = -1;
            LblProduto->setText(s("TODOS"));
        }
        return true;
    }
    // Each text has its own question, so a description already cleared stays cleared when the
    // question about the code is answered No. A text of blanks only raises no question and stays
    // in its box.
    if (!EdtDesProd->text().trimmed().isEmpty()) {
        if (!apagaFrmCtrDevProdCli(m_p, "DESCRIÇÃO DO PRODUTO"))
            return false;
        EdtDesProd->clear();
    }
    if (!EdtCodProd->text().trimmed().isEmpty()) {
        if (!apagaFrmCtrDevProdCli(m_p, "CÓDIGO DO PRODUTO"))
            return false;
        EdtCodProd->clear();
    }
    return true;
}

// The service's counterpart of VerificaCampos, with the same two modes and the same meaning of
// false.
bool TFrmCtrDevProdCli::VerificaCamposSV(const QString& sModo)
{
    TFiltroCtrDev& f = m_logica.Filtro;
    // The product side is emptied first, in both modes and without a question, so this holds even
    // when the answer below is No.
    EdtDesProd->clear();
    EdtCodProd->clear();
    f.iCodProdSel = -1;
    LblProduto->setText(s("TODOS"));
    if (sModo == QLatin1String("Cadastro")) {
        if (f.iCodSvSel > 0) {
            if (!apagaFrmCtrDevProdCli(m_p, "CÓDIGO DO SERVIÇO"))
                return false;
            f.iCodSvSel = -1;
            LblServico->setText(s("TODOS"));
        }
        return true;
    }
    if (!EdtDesSv->text().trimmed().isEmpty()) {
        if (!apagaFrmCtrDevProdCli(m_p, "DESCRIÇÃO DO SERVIÇO"))
            return false;
        EdtDesSv->clear();
    }
    if (!EdtCodSv->text().trimmed().isEmpty()) {
        if (!apagaFrmCtrDevProdCli(m_p, "CÓDIGO DO SERVIÇO"))
            return false;
        EdtCodSv->clear();
    }
    return true;
}

// The period as text for the printed report and the rankings: both ends joined by " à ", or "Sem
// Filtro" when the period is ignored. In the format MM is the month; mm would print minutes.
QString TFrmCtrDevProdCli::periodo() const
{
    if (GrpPeriodo->SemPeriodo())
        return s("Sem Filtro");
    return GrpPeriodo->Inicio().toString(QStringLiteral("dd/MM/yyyy")) + s(" à ") +
           GrpPeriodo->Fim().toString(QStringLiteral("dd/MM/yyyy"));
}

void TFrmCtrDevProdCli::Filtra()
{
    TFiltroCtrDev& f = m_logica.Filtro;
    f.de = GrpPeriodo->Inicio();
    f.ate = GrpPeriodo->Fim();
    f.bSemFiltro = GrpPeriodo->SemPeriodo();
    f.sDesProd = EdtDesProd->text();
    f.sCodProd = EdtCodProd->text();
    f.sDesSv = EdtDesSv->text();
    f.sCodSv = EdtCodSv->text();
    // The grid below is drawn from the lines, count and total as this call leaves them in
    // m_logica.
    TentaCadastro(m_p, [this] { m_logica.Filtra(); });
    const auto& linhas = m_logica.Linhas;
    GrdDevolucoes->setRowCount(0);
    GrdDevolucoes->setRowCount(static_cast<int>(linhas.size()));
    // Row r of the grid is line r of m_logica.Linhas. The detail, the reopening and the reprint
    // all go by that index, so the grid must not be sorted or filtered on its own.
    for (int r = 0; r < linhas.size(); ++r) {
        const TLinhaCtrDev& l = linhas[r];
        // A number of 0 or less is shown as an empty cell: 37 gives "37", 0 gives nothing.
        const QStringList t{QString::number(l.iCod), l.data.toString(QStringLiteral("dd/MM/yyyy")), l.sValor, l.sCliente, l.sTipo,
                            l.iNumero > 0 ? QString::number(l.iNumero) : QString(), l.sStatus};
        for (int c = 0; c < t.size(); ++c) {
            auto* item = new QTableWidgetItem(t[c]);
            if (c == 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GrdDevolucoes->setItem(r, c, item);
        }
    }
    EdtQuantidade->setText(QString::number(m_logica.iQtd));
    EdtTotal->setText(m_logica.iTotal.Texto());
    if (!linhas.isEmpty())
        GrdDevolucoes->setCurrentCell(0, 0);
    // Called outright because an empty result sets no current cell, and the details of the
    // previous list still have to be emptied.
    mostraDetalhe();
}

// Reads the payments and items of the current return and redraws both grids.
void TFrmCtrDevProdCli::mostraDetalhe()
{
    const int r = GrdDevolucoes->currentRow();
    // currentRow is -1 when nothing is current, and the signal can also arrive while Filtra is
    // rebuilding the grid, so the row is checked against the lines before it is used as an index.
    const bool bTem = r >= 0 && r < m_logica.Linhas.size();
    const int iCod = bTem ? m_logica.Linhas[r].iCod : -1;
    // Both lists start empty, so without a current return the two grids are simply cleared.
    QList<QStringList> pgts, itens;
    if (bTem)
        TentaCadastro(m_p, [&] {
            pgts = m_logica.Pagamentos(iCod);
            itens = m_logica.Itens(iCod);
        });
    encheFrmCtrDevProdCli(GrdPagamentos, pgts);
    encheFrmCtrDevProdCli(GrdItens, itens);
}

void TFrmCtrDevProdCli::GrdDevolucoesDblClick()
{
    // Takes the row's index, not the return's number. The list is searched again only when Reabre
    // answers true.
    if (m_logica.Reabre(GrdDevolucoes->currentRow()))
        Filtra();
}

// Prints with the period's text from periodo(); a failure becomes an error message instead of an
// exception leaving the slot.
void TFrmCtrDevProdCli::BtnImprimirClick()
{
    try {
        m_logica.Imprime(periodo());
    } catch (const std::exception& e) {
        m_p.Mensagens().Erro(QString::fromUtf8(e.what()));
    }
}

void TFrmCtrDevProdCli::BtnReimprimirClick()
{
    try {
        // Goes by the index of the current row, which is -1 when the list is empty.
        m_logica.Reimprime(GrdDevolucoes->currentRow());
    } catch (const std::exception& e) {
        m_p.Mensagens().Erro(QString::fromUtf8(e.what()));
    }
}
