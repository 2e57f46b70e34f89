// The "Profissionais" tab of the order window: the lines with their commissions, the general
// commissions and the summary; the customer's representative and the removal of the printed
// message. Every rule is TComissoesOs's.
#include "orders/ComissoesOs.h"
#include "orders/FrmOs.h"
#include "orders/Os.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "database/Sql.h"

namespace {

QString dinheiroCms(double v) { return Texto::FormatFloat(QStringLiteral("#,##0.00"), v); }
// Null gives an empty cell while a stored zero gives a formatted zero, so a value that was not set
// can be told from one that is 0.
QString opcionalCms(const QVariant& v) { return v.isNull() ? QString() : dinheiroCms(v.toDouble()); }

// `dado` travels hidden in Qt::UserRole, which lets a row be identified later without parsing its
// text. The grid takes ownership of the item.
void celulaCms(QTableWidget* g, int l, int c, const QString& texto, const QVariant& dado = {})
{
    auto* i = new QTableWidgetItem(texto);
    i->setData(Qt::UserRole, dado);
    g->setItem(l, c, i);
}

// A key typed in a commission grid (not one that only moves or leaves) runs `acao` with the
// column it was typed in.
class TTeclaCms : public QObject {
public:
    // The grid is the parent of the filter, so the filter dies with it and the callers need not
    // keep or delete it.
    TTeclaCms(QTableWidget* grade, std::function<void(int iColuna)> acao) : QObject(grade), m_grade(grade), m_acao(std::move(acao)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QObject::eventFilter(o, e);
        const int k = static_cast<QKeyEvent*>(e)->key();
        // The modifiers are listed because pressing Shift sends its own KeyPress before the
        // character does; without them the action would start on Shift alone.
        static const int kNavegacao[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Tab, Qt::Key_Backtab,
                                         Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Escape,
                                         Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta};
        if (std::find(std::begin(kNavegacao), std::end(kNavegacao), k) != std::end(kNavegacao) || (k >= Qt::Key_F1 && k <= Qt::Key_F35))
            return QObject::eventFilter(o, e);
        // In an empty grid the current column is -1, so the actions must cope with that value.
        // Returning true afterwards consumes the key, which keeps the grid from using it for its
        // own search.
        m_acao(m_grade->currentColumn());
        return true;
    }

private:
    QTableWidget* m_grade;
    std::function<void(int)> m_acao;
};

} // namespace

// Creates the commission rules on first use and gives them their way back into the window: opening
// helper windows, saving the order with its lines and moving to the products. The callbacks are in
// place before any caller receives the object.
TComissoesOs& TFrmOs::Comissoes()
{
    if (!m_cms) {
        m_cms = std::make_unique<TComissoesOs>(m_p, m_os);
        m_cms->pai = this;
        m_cms->AbreJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) { return abreAjudante(sClasse, props); };
        m_cms->Salva = [this] { return salvaComLinhas(); };
        m_cms->VaiAosProdutos = [this] { focaProdutos(); };
    }
    return *m_cms;
}

// Builds the widgets and their connections only; the contents come later from Carregacomissoes.
// The order of the titles in each grid has to match the column numbers used there and in the key
// filters below.
QWidget* TFrmOs::montaProfissionais()
{
    TabProfissionais = new QWidget(PageControl);
    TabProfissionais->setObjectName(QStringLiteral("TabProfissionais"));
    auto* lay = new QVBoxLayout(TabProfissionais);
    PageProfissionais = cria<QTabWidget>(TabProfissionais, "PageProfissionais");
    lay->addWidget(PageProfissionais);

    // Lines and their commissions.
    auto* pgLinhas = new QWidget(PageProfissionais);
    auto* ll = new QHBoxLayout(pgLinhas);
    GrdProdSv = CriaGradeLeitura(pgLinhas, "GrdProdSv", {s("Tipo"), s("Qtde"), s("Código"), s("Unid."), s("Descrição"), s("Valor Unit."),
                                                 s("Total"), s("Valor Líquido")});
    GrdProdSv->setColumnWidth(4, 180);
    ll->addWidget(GrdProdSv, 3);
    auto* grpLinha = new QVBoxLayout;
    grpLinha->addWidget(new QLabel(s("COMISSÃO DO PRODUTO/SERVIÇO SELECIONADO"), pgLinhas));
    GrdComissao = CriaGradeLeitura(pgLinhas, "GrdComissao", {s("Profissional"), s("%"), s("R$"), s("Total R$")});
    grpLinha->addWidget(GrdComissao, 1);
    LblTotLinha = cria<QLabel>(pgLinhas, "LblTotLinha");
    grpLinha->addWidget(LblTotLinha);
    auto* bl = new QHBoxLayout;
    BtnAddCms = CriaBotao(pgLinhas, "BtnAddCms", s("Adicionar"));
    BtnRemCms = CriaBotao(pgLinhas, "BtnRemCms", s("Remover"));
    BtnRedefCms = CriaBotao(pgLinhas, "BtnRedefCms", s("Redefinir comissão"));
    // A button with a menu opens it when pressed, so the two redefine buttons and the general
    // "Adicionar" have no clicked connection of their own. The boolean tells a fixed value (true)
    // from a percentage (false).
    auto* menuLinha = new QMenu(BtnRedefCms);
    connect(menuLinha->addAction(s("Percentual")), &QAction::triggered, this, [this] { RedefineLinha(false); });
    connect(menuLinha->addAction(s("Valor")), &QAction::triggered, this, [this] { RedefineLinha(true); });
    BtnRedefCms->setMenu(menuLinha);
    for (QPushButton* b : {BtnAddCms, BtnRemCms, BtnRedefCms})
        bl->addWidget(b);
    grpLinha->addLayout(bl);
    ll->addLayout(grpLinha, 2);
    // The doubled ampersand shows as a single one; alone it would be taken as the mark of a
    // shortcut key.
    PageProfissionais->addTab(pgLinhas, s("Produtos Vendidos && Seus serviços"));

    // General commissions.
    auto* pgGerais = new QWidget(PageProfissionais);
    auto* lg = new QVBoxLayout(pgGerais);
    GrdComissoesGerais = CriaGradeLeitura(pgGerais, "GrdComissoesGerais",
                                  {s("Profissional"), s("Tipo"), s("%"), s("R$"), s("Sobre o valor"), s("Total")});
    lg->addWidget(GrdComissoesGerais, 1);
    auto* bg = new QHBoxLayout;
    BtnAddGeral = CriaBotao(pgGerais, "BtnAddGeral", s("Adicionar"));
    auto* menuAdd = new QMenu(BtnAddGeral);
    for (const auto& [texto, tipo] : {std::pair{"Gerente da OS", "GER"}, std::pair{"Total dos Produtos", "TPR"},
                                      std::pair{"Total dos Serviços", "TSV"}, std::pair{"Total da OS", "TOS"}}) {
        // Copied into a QString that the lambda captures by value, since the loop variable is gone
        // by the time the menu is used. Choosing "Total da OS", for example, calls AdicionaGeral
        // with TOS.
        const QString t = QString::fromLatin1(tipo);
        connect(menuAdd->addAction(s(texto)), &QAction::triggered, this, [this, t] { AdicionaGeral(t); });
    }
    BtnAddGeral->setMenu(menuAdd);
    BtnRemGeral = CriaBotao(pgGerais, "BtnRemGeral", s("Remover"));
    BtnRedefGeral = CriaBotao(pgGerais, "BtnRedefGeral", s("Redefinir comissão"));
    auto* menuGeral = new QMenu(BtnRedefGeral);
    connect(menuGeral->addAction(s("Percentual")), &QAction::triggered, this, [this] { RedefineGeral(false); });
    connect(menuGeral->addAction(s("Valor")), &QAction::triggered, this, [this] { RedefineGeral(true); });
    BtnRedefGeral->setMenu(menuGeral);
    LblTotGerais = cria<QLabel>(pgGerais, "LblTotGerais");
    for (QPushButton* b : {BtnAddGeral, BtnRemGeral, BtnRedefGeral})
        bg->addWidget(b);
    bg->addStretch();
    bg->addWidget(LblTotGerais);
    lg->addLayout(bg);
    PageProfissionais->addTab(pgGerais, s("Comissões Gerais"));

    // Summary.
    auto* pgResumo = new QWidget(PageProfissionais);
    auto* lr = new QHBoxLayout(pgResumo);
    GrdPorProfissional = CriaGradeLeitura(pgResumo, "GrdPorProfissional", {s("Por Profissional"), s("Total em Comissões")});
    GrdPorTipo = CriaGradeLeitura(pgResumo, "GrdPorTipo", {s("Por Tipo"), s("Total")});
    LblTotResumo = cria<QLabel>(pgResumo, "LblTotResumo");
    lr->addWidget(GrdPorProfissional, 1);
    lr->addWidget(GrdPorTipo, 1);
    lr->addWidget(LblTotResumo);
    PageProfissionais->addTab(pgResumo, s("Resumo das Comissões"));

    // This also fires when only the column changes, which simply reloads the same line.
    // Carregacomissoes blocks it while it fills the grid.
    connect(GrdProdSv, &QTableWidget::currentCellChanged, this, [this] { carregaLinhaCms(); });
    // A key in the line commissions: nothing without lines; "Adicionar" on a line without any;
    // otherwise percent on "%", value on "R$".
    GrdComissao->installEventFilter(new TTeclaCms(GrdComissao, [this](int col) {
        if (GrdProdSv->rowCount() == 0)
            return;
        if (GrdComissao->rowCount() == 0)
            BtnAddCmsClick();
        else if (col == 1 || col == 2)
            RedefineLinha(col == 2);
    }));
    // Columns 2 and 3 are "%" and "R$" here, one further right than in the line grid because of
    // the "Tipo" column. With no general commission the column is -1 and the key does nothing,
    // whereas the menu would show the warning of RedefineGeral.
    GrdComissoesGerais->installEventFilter(new TTeclaCms(GrdComissoesGerais, [this](int col) {
        if (col == 2 || col == 3)
            RedefineGeral(col == 3);
    }));
    connect(BtnAddCms, &QPushButton::clicked, this, &TFrmOs::BtnAddCmsClick);
    connect(BtnRemCms, &QPushButton::clicked, this, &TFrmOs::BtnRemCmsClick);
    connect(BtnRemGeral, &QPushButton::clicked, this, &TFrmOs::BtnRemGeralClick);
    // A click on "Profissional" asks Gerais() for the alias-first order and a click on another
    // title turns it off. The grid is reloaded at once because the selected commission is later
    // found by its position in a list fetched with this same flag.
    connect(GrdComissoesGerais->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        m_apelidoPrimeiro = col == 0;
        Carregacomissoes();
    });
    return TabProfissionais;
}

// Refills the whole tab from the rules object: the lines, the commissions of the current line, the
// general ones and the summary. The actions of this tab end here, so what is shown is read again
// after each attempt, accepted or not.
void TFrmOs::Carregacomissoes()
{
    if (!GrdProdSv)
        return;
    TComissoesOs& c = Comissoes();
    // Has to be read before the grid is emptied, which loses the current row.
    const int antes = GrdProdSv->currentRow();
    {
        // Emptying the grid and setting the current cell would each fire currentCellChanged and
        // load commissions for a half-filled grid. The inner block ends the silence before the
        // single explicit call to carregaLinhaCms.
        const QSignalBlocker bloqueio(GrdProdSv);
        GrdProdSv->setRowCount(0);
        for (const TComissoesOs::TLinha& l : c.Linhas()) {
            const int i = GrdProdSv->rowCount();
            GrdProdSv->insertRow(i);
            // Type and key are stored in the first two cells because linhaSelecionada needs both
            // to find the line again.
            celulaCms(GrdProdSv, i, 0, l.sTipo, l.sTipo);
            celulaCms(GrdProdSv, i, 1, dinheiroCms(l.dQtd), l.iCodPk);
            celulaCms(GrdProdSv, i, 2, l.sCodigo);
            celulaCms(GrdProdSv, i, 3, l.sUnid);
            celulaCms(GrdProdSv, i, 4, l.sDescr);
            celulaCms(GrdProdSv, i, 5, l.dUnit.Texto());
            celulaCms(GrdProdSv, i, 6, l.dTotal.Texto());
            celulaCms(GrdProdSv, i, 7, opcionalCms(l.vLiq));
        }
        // Keeps the selection near where it was. If row 4 was current and 4 rows remain, clamp(4,
        // 0, 3) selects row 3; a former -1 becomes row 0. The test for rows is needed because an
        // empty grid would give clamp an upper limit of -1, below its lower one.
        if (GrdProdSv->rowCount() > 0)
            GrdProdSv->setCurrentCell(std::clamp(antes, 0, GrdProdSv->rowCount() - 1), 0);
    }
    carregaLinhaCms();
    const QList<TComissoesOs::TComissao> gerais = c.Gerais(m_apelidoPrimeiro);
    GrdComissoesGerais->setRowCount(0);
    // Rows follow the order of `gerais` exactly, since comissaoSelecionada uses the row number as
    // the index into that list. Unlike in the lines grid, the former selection is not restored.
    for (const TComissoesOs::TComissao& g : gerais) {
        const int i = GrdComissoesGerais->rowCount();
        GrdComissoesGerais->insertRow(i);
        celulaCms(GrdComissoesGerais, i, 0, g.sApelido, g.iCodCms);
        celulaCms(GrdComissoesGerais, i, 1, TComissoesOs::TextoTipo(g.sTipo));
        celulaCms(GrdComissoesGerais, i, 2, g.vPerc.isNull() ? QString() : Texto::FormatFloat(QStringLiteral("0.00"), g.vPerc.toDouble()));
        celulaCms(GrdComissoesGerais, i, 3, opcionalCms(g.vVal));
        celulaCms(GrdComissoesGerais, i, 4, g.dSobre.Texto());
        celulaCms(GrdComissoesGerais, i, 5, g.dTot.Texto());
    }
    LblTotGerais->setText(s("Total em comissões: ") + c.Total().Texto());
    // Both summary grids have the same shape, a text and an amount, so one lambda empties and
    // fills either of them.
    const auto resumo = [](QTableWidget* g, const QList<QPair<QString, TCentavos>>& linhas) {
        g->setRowCount(0);
        for (const auto& [texto, valor] : linhas) {
            const int i = g->rowCount();
            g->insertRow(i);
            celulaCms(g, i, 0, texto);
            celulaCms(g, i, 1, valor.Texto());
        }
    };
    resumo(GrdPorProfissional, c.PorProfissional());
    resumo(GrdPorTipo, c.PorTipo());
    LblTotResumo->setText(s("Total em comissões: ") + c.Total().Texto());
}

namespace {
// Looks the line up again in c.Linhas() by the type and key kept in the cells, so callers get
// current data and not the texts shown. With no current row, or when the line no longer exists,
// the result is a default line, which carregaLinhaCms recognises by its empty type.
TComissoesOs::TLinha linhaSelecionada(TComissoesOs& c, QTableWidget* g)
{
    const int l = g->currentRow();
    if (l < 0 || !g->item(l, 0))
        return {};
    const QString tipo = g->item(l, 0)->data(Qt::UserRole).toString();
    const int pk = g->item(l, 1)->data(Qt::UserRole).toInt();
    for (const TComissoesOs::TLinha& x : c.Linhas())
        if (x.sTipo == tipo && x.iCodPk == pk)
            return x;
    return {};
}

// `lista` must be in the same order as the rows of the grid. A missing selection, or a row beyond
// the end of the list, gives a placeholder started from 0, so callers can pass the result on
// without testing the index.
TComissoesOs::TComissao comissaoSelecionada(const QList<TComissoesOs::TComissao>& lista, QTableWidget* g)
{
    const int l = g->currentRow();
    if (l < 0 || l >= lista.size())
        return {TComissoesOs::TComissao{0}};
    return lista.at(l);
}
} // namespace

void TFrmOs::carregaLinhaCms()
{
    GrdComissao->setRowCount(0);
    const TComissoesOs::TLinha l = linhaSelecionada(Comissoes(), GrdProdSv);
    // No line selected: the grid is left empty and the total is written as zero, so that the
    // figure of the previous line does not stay on screen.
    if (l.sTipo.isEmpty()) {
        LblTotLinha->setText(s("Total em comissões do Serviço/Produto: ") + dinheiroCms(0));
        return;
    }
    for (const TComissoesOs::TComissao& c : Comissoes().DaLinha(l.sTipo, l.iCodPk)) {
        const int i = GrdComissao->rowCount();
        GrdComissao->insertRow(i);
        celulaCms(GrdComissao, i, 0, c.sApelido, c.iCodCms);
        celulaCms(GrdComissao, i, 1, c.vPerc.isNull() ? QString() : Texto::FormatFloat(QStringLiteral("0.00"), c.vPerc.toDouble()));
        celulaCms(GrdComissao, i, 2, opcionalCms(c.vVal));
        celulaCms(GrdComissao, i, 3, c.dTot.Texto());
    }
    // The first commission becomes current, which gives "Remover" and "Redefinir comissão" a
    // target without a click. Each reload therefore returns to the first row, whichever was
    // selected before.
    if (GrdComissao->rowCount() > 0)
        GrdComissao->setCurrentCell(0, 0);
    LblTotLinha->setText(s("Total em comissões do Serviço/Produto: ") + Comissoes().TotalDaLinha(l.sTipo, l.iCodPk).Texto());
}

// The selected line is passed on even when it is the empty one; AdicionaNaLinha decides what to do
// with it. Its return value is not used, and the reload shows the outcome.
void TFrmOs::BtnAddCmsClick()
{
    TComissoesOs& c = Comissoes();
    c.AdicionaNaLinha(linhaSelecionada(c, GrdProdSv));
    focaRecusa();
    Carregacomissoes();
}

void TFrmOs::BtnRemCmsClick()
{
    TComissoesOs& c = Comissoes();
    const TComissoesOs::TLinha l = linhaSelecionada(c, GrdProdSv);
    // DaLinha is read again here, and the row number of the grid picks the entry from it. This
    // works because carregaLinhaCms filled the grid from the same call.
    const TComissoesOs::TComissao cms = comissaoSelecionada(c.DaLinha(l.sTipo, l.iCodPk), GrdComissao);
    // A successful removal also reloads the other tabs; adding or redefining a commission
    // refreshes only this one.
    if (c.RemoveDaLinha(cms, l))
        recarregaAbas();
    focaRecusa();
    Carregacomissoes();
}

void TFrmOs::RedefineLinha(bool bValor)
{
    TComissoesOs& c = Comissoes();
    if (GrdProdSv->rowCount() == 0)
        return;
    const TComissoesOs::TLinha l = linhaSelecionada(c, GrdProdSv);
    const QList<TComissoesOs::TComissao> lista = c.DaLinha(l.sTipo, l.iCodPk);
    TComissoesOs::TComissao cms = comissaoSelecionada(lista, GrdComissao);
    // Separates a line that has no commissions, marked -1, from one that has some but none
    // selected, which keeps the placeholder of comissaoSelecionada.
    if (lista.isEmpty())
        cms.iCodCms = -1;
    // The second argument says which kind is being redefined: false for the commission of a line,
    // as here, true for a general one, as in RedefineGeral.
    if (bValor)
        c.RedefineValor(cms, false);
    else
        c.RedefinePercentual(cms, false);
    focaRecusa();
    Carregacomissoes();
}

// The menu of "Adicionar" supplies the type, one of GER, TPR, TSV and TOS.
void TFrmOs::AdicionaGeral(const QString& sTipo)
{
    Comissoes().AdicionaGeral(sTipo);
    focaRecusa();
    Carregacomissoes();
}

void TFrmOs::BtnRemGeralClick()
{
    TComissoesOs& c = Comissoes();
    const QList<TComissoesOs::TComissao> lista = c.Gerais(m_apelidoPrimeiro);
    TComissoesOs::TComissao cms = comissaoSelecionada(lista, GrdComissoesGerais);
    if (lista.isEmpty())
        cms = TComissoesOs::TComissao{0};
    // The order is shown again only if something was removed, while the commission grids are
    // refreshed in both cases.
    if (c.RemoveGeral(cms))
        mostra();
    focaRecusa();
    Carregacomissoes();
}

void TFrmOs::RedefineGeral(bool bValor)
{
    TComissoesOs& c = Comissoes();
    const QList<TComissoesOs::TComissao> lista = c.Gerais(m_apelidoPrimeiro);
    // Reloading leaves this grid without a current row, so having commissions in the list does not
    // mean that one is selected; both conditions are tested before the list is indexed.
    if (lista.isEmpty() || GrdComissoesGerais->currentRow() < 0) {
        m_p.Mensagens().Aviso(s("Nenhuma comissão selecionada para ser redefinida."), QStringLiteral("Aviso"));
        return;
    }
    const TComissoesOs::TComissao cms = comissaoSelecionada(lista, GrdComissoesGerais);
    // Rows with code -1 are the totals by type, worked out from the commissions of the lines. They
    // have no value of their own to change, so the user is sent to the lines tab.
    if (cms.iCodCms == -1) {
        m_p.Mensagens().Aviso(s("Esse campo não é editável nos TIPOS (produtos vendidos ou seus serviços).\rPara alterar o total da "
                                "comissão, é necessário preencher as valores da comissão na aba: PRODUTOS VENDIDOS & COMISSÕES."),
                              QStringLiteral("Aviso"));
        return;
    }
    if (bValor)
        c.RedefineValor(cms, true);
    else
        c.RedefinePercentual(cms, true);
    focaRecusa();
    Carregacomissoes();
}

// Clears through the order object and then refills the grids, so that the tab does not go on
// showing the commissions just cleared.
void TFrmOs::ZeraComissoes(int iCodPk, int iCodOs, const QString& sTipo)
{
    m_os.ZeraComissoes(iCodPk, iCodOs, sTipo);
    Carregacomissoes();
}

void TFrmOs::carregaRepresentantes()
{
    if (!DbCmbRepresentante)
        return;
    // Clearing and filling the combo changes its current index; with the signals blocked, that
    // does not pass for a choice made by the user.
    const QSignalBlocker bloqueio(DbCmbRepresentante);
    DbCmbRepresentante->clear();
    // The blank entry always comes first and carries -1. It stands for no representative, and it
    // is all the list holds when no order is open.
    DbCmbRepresentante->addItem(QString(), -1);
    if (!m_os.TemOS())
        return;
    // Only the representatives of the order's customer are listed. A null in CM_INA_TVO counts as
    // active, which is why it is tested beside 'N'.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_REP, CM_NOM_REP FROM TAB_CAD_REP WHERE CM_COD_CLI = ? AND "
                                               "(CM_INA_TVO = 'N' OR CM_INA_TVO IS NULL) ORDER BY CM_NOM_REP"),
                                {m_os.Valor(QStringLiteral("CM_COD_CLI"))});
    while (q.next())
        DbCmbRepresentante->addItem(q.value(1).toString().trimmed(), q.value(0).toInt());
    // A saved representative who is not in the list, for instance one made inactive since, is not
    // found: findData gives -1 and the blank entry at index 0 is selected.
    const int i = DbCmbRepresentante->findData(m_os.Valor(QStringLiteral("CM_COD_USR_CLI")).toInt());
    DbCmbRepresentante->setCurrentIndex(i < 0 ? 0 : i);
}

// Here, as in the removal of the message, the focus is settled first and the order is shown again
// whether or not anything was removed.
void TFrmOs::BtnRemRepresentanteClick()
{
    Comissoes().RemoveRepresentante();
    focaRecusa();
    mostra();
}

void TFrmOs::BtnRemMensagemClick()
{
    Comissoes().RemoveMensagem();
    focaRecusa();
    mostra();
}
