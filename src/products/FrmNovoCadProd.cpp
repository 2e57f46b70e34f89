// The register's layout, its creation steps and how it shows the record. The actions of the
// buttons and menus are in FrmNovoCadProdAcoes.cpp.
#include "products/FrmNovoCadProd.h"

#include "products/AbaFiscalProd.h"
#include "products/AcoesLadoCadProd.h"
#include "products/ExclusaoProd.h"
#include "products/PainelBuscaCadProd.h"
#include "products/PainelCodigosFornec.h"
#include "products/PainelComplementares.h"
#include "products/PainelConversoes.h"
#include "products/PainelEquivalentes.h"
#include "products/PainelFotoProd.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <type_traits>

#include "core/Instalacao.h"
#include "core/Utf8.h"

// Registers the class so that Janelas can create it from its name as text, the way TFrmMostraFoto
// is created by its own Mostra.
REGISTRA_JANELA(TFrmNovoCadProd);

namespace {

// Makes the push buttons of this window. The object name is passed apart from the caption, so a
// caption can change without affecting code that finds the button by name.
QPushButton* botaoFrmNovoCadProd(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = cria<QPushButton>(pai, nome);
    b->setText(texto);
    // Inside a QDialog a push button is auto-default, so Enter in a field could click one of them;
    // this turns that off.
    b->setAutoDefault(false);
    // Keeps the small buttons narrow: the width of six dots plus 16 pixels. "..." is three
    // characters long and would fail the size test, so it is named on its own. "Novo", with four,
    // keeps its natural width.
    if (texto == QLatin1String("...") || texto.size() <= 2)
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("......")) + 16);
    return b;
}

// A picture beside the fields: a flat tool button, or a small push button where it stands in a row
// of buttons.
template <class B>
B* figura(QWidget* pai, const char* nome, QStyle::StandardPixmap icone, const QString& dica)
{
    auto* b = cria<B>(pai, nome);
    b->setIcon(pai->style()->standardIcon(icone));
    b->setToolTip(dica);
    b->setCursor(Qt::PointingHandCursor);
    // This has to be "if constexpr": setAutoRaise exists only on QToolButton and setAutoDefault
    // only on QPushButton, so an ordinary "if" would have to compile both branches for each B and
    // fail.
    if constexpr (std::is_same_v<B, QToolButton>) {
        b->setAutoRaise(true);
    } else {
        b->setAutoDefault(false);
        b->setMaximumWidth(b->iconSize().width() + 16);
    }
    return b;
}

// Leaves the object name empty for plain captions; a name is passed for the labels that are also
// kept as members, such as lblObs or lblVarejo.
QLabel* rotuloFrmNovoCadProd(QWidget* pai, const QString& texto, const char* nome = nullptr)
{
    auto* l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// iTamanho is counted in characters and also cuts text set by code, since QLineEdit applies its
// maximum length to setText() too. The uppercase validator is on unless the caller refuses it.
QLineEdit* texto(QWidget* pai, const char* nome, int iTamanho, bool bMaiusculas = true)
{
    auto* e = cria<QLineEdit>(pai, nome);
    e->setMaxLength(iTamanho);
    if (bMaiusculas)
        e->setValidator(new TValidadorMaiusculas(e));
    return e;
}

// iCasas is the number of decimal places and bMilhares asks for the thousands separator: weight
// uses 3 and false, as in "0000,000", while quantities use 2 and true, as in "0.000,00".
TEditValor* numero(QWidget* pai, const char* nome, int iCasas, bool bMilhares)
{
    auto* e = cria<TEditValor>(pai, nome);
    e->DefineFormato(iCasas, bMilhares);
    return e;
}

// A field and the small buttons beside it, on one line.
QWidget* comBotoes(QWidget* campo, std::initializer_list<QWidget*> botoes, QWidget* alternativo = nullptr)
{
    // The container starts under the field's own parent, and the layout then moves the field, the
    // alternative and the buttons into it. After this call their parentWidget() is the container,
    // no longer the page.
    auto* w = new QWidget(campo->parentWidget());
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    h->addWidget(campo, 1);
    // The alternative gets the same stretch as the field. A hidden widget takes no room in a
    // layout, so when one of the two is hidden the other fills the line and the buttons stay in
    // place.
    if (alternativo)
        h->addWidget(alternativo, 1);
    for (QWidget* b : botoes)
        h->addWidget(b);
    return w;
}

} // namespace

// Builds the widgets first and only then runs criacao(), which fills the lists, applies
// permissions and opens a record. A new control must be created before that call if any of those
// steps touches it.
TFrmNovoCadProd::TFrmNovoCadProd(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), Cadastro(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmNovoCadProd"));
    setWindowTitle(QStringLiteral("CADASTRO DE PRODUTOS"));

    // ---- toolbar ----
    btnfirst = botaoFrmNovoCadProd(this, "btnfirst", QStringLiteral("Primeiro"));
    BtnLast = botaoFrmNovoCadProd(this, "BtnLast", s("Último"));
    btnPrior = botaoFrmNovoCadProd(this, "btnPrior", QStringLiteral("Anterior"));
    btnNext = botaoFrmNovoCadProd(this, "btnNext", s("Próximo"));
    BtnInsert = botaoFrmNovoCadProd(this, "BtnInsert", QStringLiteral("Novo"));
    BtnPost = botaoFrmNovoCadProd(this, "BtnPost", QStringLiteral("Salvar"));
    BtnCancel = botaoFrmNovoCadProd(this, "BtnCancel", QStringLiteral("Cancel"));
    btnrefresh = botaoFrmNovoCadProd(this, "btnrefresh", QStringLiteral("Atualizar (Rede)"));
    // The table sets both the order of the toolbar and the key named in each tooltip. It binds no
    // shortcut: changing a key here changes only the hint the user reads.
    const struct {
        QPushButton* b;
        const char* tecla;
    } teclas[] = {{btnfirst, "F2"}, {BtnLast, "F3"}, {btnPrior, "F4"}, {btnNext, "F5"},
                  {BtnInsert, "F6"}, {BtnPost, "F7"}, {BtnCancel, "F8"}, {btnrefresh, "F9"}};
    auto* barra = new QHBoxLayout;
    for (const auto& t : teclas) {
        t.b->setToolTip(QString::fromLatin1(t.tecla));
        barra->addWidget(t.b);
    }
    barra->addStretch();
    PopNovo = new QMenu(this);
    PopNovo->setObjectName(QStringLiteral("PopNovo"));
    ProdutoparaVENDA1 = PopNovo->addAction(QStringLiteral("Produto para VENDA"));
    ProdutoparaVENDA1->setObjectName(QStringLiteral("ProdutoparaVENDA1"));
    ProdutoparaINSUMO1 = PopNovo->addAction(QStringLiteral("Produto para INSUMO"));
    ProdutoparaINSUMO1->setObjectName(QStringLiteral("ProdutoparaINSUMO1"));

    // ---- tabs ----
    PgCadProd = cria<QTabWidget>(this, "PgCadProd");
    // nomesAbas, titulosAbas and paginas run in parallel and are indexed by the aba constants.
    // Moving or adding a tab means changing the names, the titles, the constants and the 8 used
    // for the array and the loop together.
    const char* const nomesAbas[] = {"TabGeral", "TabFiscal", "TabUnidades", "TabFornecedores",
                                     "TabSped", "TabEstatisticas", "TabAplicacao", "TabComplementares"};
    // A single "&" in a tab title marks a keyboard mnemonic, so the SPED title doubles it to show
    // one "&" on screen.
    const QString titulosAbas[] = {QStringLiteral("GERAL"), QStringLiteral("FISCAL"), QStringLiteral("UNIDADES"),
                                   QStringLiteral("FORNECEDORES"), QStringLiteral("SPED && SINTEGRA"), s("ESTATÍSTICAS"),
                                   s("APLICAÇÃO ESPECÍFICA"), QStringLiteral("COMPLEMENTARES")};
    QWidget* paginas[8] = {};
    for (int i = 0; i < 8; ++i) {
        // The pages scroll rather than forcing the window past a 1024 x 768 screen.
        auto* rolagem = new QScrollArea(PgCadProd);
        rolagem->setWidgetResizable(true);
        rolagem->setFrameShape(QFrame::NoFrame);
        paginas[i] = new QWidget(rolagem);
        // The name goes on the inner page, not on the scroll area that is the actual tab.
        // PgCadProd->widget(i) therefore returns the scroll area, while findChild with "TabFiscal"
        // returns the page.
        paginas[i]->setObjectName(QString::fromLatin1(nomesAbas[i]));
        rolagem->setWidget(paginas[i]);
        PgCadProd->addTab(rolagem, titulosAbas[i]);
    }
    montaGeral(paginas[abaGeral]);

    // The other tabs open with the product's "PRODUTO" box.
    const char* const pesquisas[] = {"Image3", "Image4", "Image5", "Image6", "Image7", "Image8", "Image9"};
    // The first tab has no header box, so names and headers are shifted by one: page 1 takes
    // pesquisas[0], "Image3", and page 7 takes pesquisas[6], "Image9". Cabecalhos follows the same
    // order, so the header of tab i is at i - 1.
    for (int i = abaFiscal; i <= abaComplementares; ++i) {
        auto* v = new QVBoxLayout(paginas[i]);
        const TCabecalhoProduto c = montaCabecalho(paginas[i], pesquisas[i - 1]);
        Cabecalhos.append(c);
        v->addWidget(c.grupo);
    }
    // Works only on pages that got their QVBoxLayout in the loop above, because the static_cast is
    // not checked at run time. The general page has a QHBoxLayout and must not be passed here. The
    // panel takes the height left under the header box.
    const auto poe = [](QWidget* pagina, QWidget* painel, const char* nome) {
        painel->setObjectName(QString::fromLatin1(nome));
        static_cast<QVBoxLayout*>(pagina->layout())->addWidget(painel, 1);
    };
    AbaFiscal = new TAbaFiscalProd(*this, m_p, paginas[abaFiscal]);
    poe(paginas[abaFiscal], AbaFiscal, "AbaFiscalProd");
    PainelConversoes = new TPainelConversoes(m_p, paginas[abaUnidades]);
    poe(paginas[abaUnidades], PainelConversoes, "PainelConversoes");
    PainelCodigosFornec = new TPainelCodigosFornec(m_p, paginas[abaFornecedores]);
    poe(paginas[abaFornecedores], PainelCodigosFornec, "PainelCodigosFornec");
    montaSped(paginas[abaSped]);
    montaAplicacao(paginas[abaAplicacao]);
    PainelComplementares = new TPainelComplementares(m_p, paginas[abaComplementares]);
    poe(paginas[abaComplementares], PainelComplementares, "PainelComplementares");
    // Added after poe() has placed the panel, so the button stands below it; with stretch 0 it
    // keeps its own height.
    btn3 = botaoFrmNovoCadProd(paginas[abaComplementares], "btn3", QStringLiteral("Inserir selecionado na lista de SIMILARES"));
    static_cast<QVBoxLayout*>(paginas[abaComplementares]->layout())->addWidget(btn3, 0, Qt::AlignLeft);

    // ---- the quick search, lower half ----
    PainelBusca = new TPainelBuscaCadProd(m_p, this);
    PainelBusca->setObjectName(QStringLiteral("PainelBusca"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(barra);
    // Spare height is shared three to one between the tabs and the search panel.
    lay->addWidget(PgCadProd, 3);
    lay->addWidget(PainelBusca, 1);
    // Leaves a margin for the window frame on a 1024 x 768 screen.
    resize(1010, 740);

    // Lists may be narrower than their longest entry, so that the window fits 1024 x 768.
    for (QComboBox* c : findChildren<QComboBox*>()) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(6);
    }
    // The kind of search is read at a glance: its longest caption stays whole.
    if (auto* c = PainelBusca->findChild<QComboBox*>(QStringLiteral("CmbPesq")))
        c->setMinimumContentsLength(19);

    // Called once the whole window is laid out, since its steps set the current tab, hide fields
    // and fill lists. AcoesLado is created after it and so receives a window with its record
    // already opened.
    criacao();
    AcoesLado = new TAcoesLadoCadProd(*this);
}

TFrmNovoCadProd::~TFrmNovoCadProd() = default;

// Creates the general page in two passes: the controls of a group first, then their places in a
// grid. At the end the groups are stacked in three columns. Controls made here are held by the
// member pointers, but Qt's parent chain owns them.
void TFrmNovoCadProd::montaGeral(QWidget* pagina)
{
    // ---- the record ----
    DbEdtCodEst = cria<QLineEdit>(pagina, "DbEdtCodEst");
    DbEdtCodEst->setReadOnly(true);
    DbEdtDescricao = texto(pagina, "DbEdtDescricao", 120);
    DbEdtApelido = texto(pagina, "DbEdtApelido", 100);
    ChkInativo = cria<QCheckBox>(pagina, "ChkInativo");
    ChkInativo->setText(QStringLiteral("Produto Inativo"));
    ChkInativo->setStyleSheet(QStringLiteral("QCheckBox { color: red; font-weight: bold; }"));
    DbEdtDestinacao = cria<QLineEdit>(pagina, "DbEdtDestinacao");
    DbEdtDestinacao->setReadOnly(true);
    CmbProducao = cria<QComboBox>(pagina, "CmbProducao");
    // The caption is for the user and the item data, "T" or "P", is the value behind it. Look
    // entries up by data, so that a changed caption or order does no harm.
    CmbProducao->addItem(QStringLiteral("Terceiros"), QStringLiteral("T"));
    CmbProducao->addItem(s("Própria"), QStringLiteral("P"));
    cmbBoxUnidades = cria<QComboBox>(pagina, "cmbBoxUnidades");
    // The list is editable, so a unit can be typed as well as picked. NoInsert keeps typed text
    // from being added as a new entry when Enter is pressed, and the line edit limits it to two
    // characters.
    cmbBoxUnidades->setEditable(true);
    cmbBoxUnidades->setInsertPolicy(QComboBox::NoInsert);
    cmbBoxUnidades->lineEdit()->setMaxLength(2);
    cmbBoxUnidades->lineEdit()->setValidator(new TValidadorMaiusculas(cmbBoxUnidades));
    btnCadUnidades = botaoFrmNovoCadProd(pagina, "btnCadUnidades", QStringLiteral("..."));
    DbLookCmbFab = cria<QComboBox>(pagina, "DbLookCmbFab");
    DbLookCmbFab->setMaxVisibleItems(15);
    BtnAddFab = botaoFrmNovoCadProd(pagina, "BtnAddFab", QStringLiteral("..."));
    DbLookCmbGrupo = cria<QComboBox>(pagina, "DbLookCmbGrupo");
    BtnAddGrupo = botaoFrmNovoCadProd(pagina, "BtnAddGrupo", QStringLiteral("..."));
    DbLookCmbSubGrp = cria<QComboBox>(pagina, "DbLookCmbSubGrp");
    DbLookCmbSubGrp->setMaxVisibleItems(15);
    // Stands on the same line as DbLookCmbSubGrp as its alternative. It is disabled because it
    // only carries a message and takes no input.
    EdtRequerGrupo = cria<QLineEdit>(pagina, "EdtRequerGrupo");
    EdtRequerGrupo->setText(QStringLiteral("REQUER GRUPO SELECIONADO"));
    EdtRequerGrupo->setEnabled(false);
    EdtRequerGrupo->setCursorPosition(0); // the start of the text shows when the box is narrow
    BtnaddSubGrp = botaoFrmNovoCadProd(pagina, "BtnaddSubGrp", QStringLiteral("..."));
    DbEdtLocal = cria<QLineEdit>(pagina, "DbEdtLocal");
    DbEdtLocal->setReadOnly(true);
    DbEdtLocal->setPlaceholderText(QStringLiteral("LOCAL"));
    DbEdtLocEst = texto(pagina, "DbEdtLocEst", 50);
    BtnLocInt = figura<QPushButton>(pagina, "BtnLocInt", QStyle::SP_FileDialogContentsView, QStringLiteral("Selecionar o local no estoque"));
    BtnLimpa = figura<QPushButton>(pagina, "BtnLimpa", QStyle::SP_DialogResetButton, s("Apagar a localização"));
    BitBtn4 = botaoFrmNovoCadProd(pagina, "BitBtn4", QStringLiteral("..."));
    PopLocal = new QMenu(this);
    PopLocal->setObjectName(QStringLiteral("PopLocal"));
    AlterarAutomatica1 = PopLocal->addAction(s("Alterar para localização automática"));
    AlterarAutomatica1->setObjectName(QStringLiteral("AlterarAutomatica1"));
    AlterarManual1 = PopLocal->addAction(s("Alterar para localização manual"));
    AlterarManual1->setObjectName(QStringLiteral("AlterarManual1"));
    DbEdtPeso = numero(pagina, "DbEdtPeso", 3, false);
    DbEdtLembrete = cria<QLineEdit>(pagina, "DbEdtLembrete");
    // Accepts whole numbers from -99999 to 99999. An emptied field counts as intermediate, not
    // acceptable, for QIntValidator, so hasAcceptableInput() is false for it.
    DbEdtLembrete->setValidator(new QIntValidator(-99999, 99999, DbEdtLembrete));
    DbEdtLembrete->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblObs = rotuloFrmNovoCadProd(pagina, s("Observações"), "lblObs");
    DbRichObs = cria<QPlainTextEdit>(pagina, "DbRichObs");
    DbRichObs->setMinimumHeight(40);
    DbRichObs->setMaximumHeight(70);
    Image2 = figura<QToolButton>(pagina, "Image2", QStyle::SP_FileDialogDetailedView, s("Mostrar ou esconder as observações"));
    ImgLocProd = figura<QPushButton>(pagina, "ImgLocProd", QStyle::SP_FileDialogContentsView, QStringLiteral("Pesquisar produtos"));
    // First entry of the list of search buttons; montaCabecalho appends one more for each of the
    // other tabs, so code can treat them all alike.
    m_pesquisaGeral << ImgLocProd;

    // Columns 0 and 2 hold captions, 1 and 3 hold fields. A field that needs the full width starts
    // in column 1 and spans three, which leaves no room for a second pair on its row.
    auto* dados = new QGridLayout;
    dados->addWidget(rotuloFrmNovoCadProd(pagina, s("Cód. Sistema")), 0, 0);
    dados->addWidget(comBotoes(DbEdtCodEst, {ImgLocProd}), 0, 1);
    dados->addWidget(rotuloFrmNovoCadProd(pagina, s("Destinação:")), 0, 2);
    dados->addWidget(DbEdtDestinacao, 0, 3);
    dados->addWidget(rotuloFrmNovoCadProd(pagina, s("Descrição do Produto")), 1, 0);
    dados->addWidget(DbEdtDescricao, 1, 1, 1, 3);
    dados->addWidget(rotuloFrmNovoCadProd(pagina, QStringLiteral("Apelido")), 2, 0);
    dados->addWidget(DbEdtApelido, 2, 1);
    dados->addWidget(ChkInativo, 2, 2, 1, 2);
    dados->addWidget(rotuloFrmNovoCadProd(pagina, QStringLiteral("Unidade")), 3, 0);
    dados->addWidget(comBotoes(cmbBoxUnidades, {btnCadUnidades}), 3, 1);
    dados->addWidget(rotuloFrmNovoCadProd(pagina, s("Produção:")), 3, 2);
    dados->addWidget(CmbProducao, 3, 3);
    dados->addWidget(rotuloFrmNovoCadProd(pagina, QStringLiteral("Fabricante")), 4, 0);
    dados->addWidget(comBotoes(DbLookCmbFab, {BtnAddFab}), 4, 1, 1, 3);
    // The subgroup has a line of its own, so "REQUER GRUPO SELECIONADO" shows whole.
    dados->addWidget(rotuloFrmNovoCadProd(pagina, QStringLiteral("Grupo")), 5, 0);
    dados->addWidget(comBotoes(DbLookCmbGrupo, {BtnAddGrupo}), 5, 1, 1, 3);
    dados->addWidget(rotuloFrmNovoCadProd(pagina, QStringLiteral("Subgrupo")), 6, 0);
    dados->addWidget(comBotoes(DbLookCmbSubGrp, {BtnaddSubGrp}, EdtRequerGrupo), 6, 1, 1, 3);
    dados->addWidget(rotuloFrmNovoCadProd(pagina, s("Localização")), 7, 0);
    // DbEdtLocal, which is read-only, and DbEdtLocEst, which can be typed in, share this line as
    // alternatives; the three buttons serve the line whichever of them shows.
    dados->addWidget(comBotoes(DbEdtLocal, {BtnLocInt, BtnLimpa, BitBtn4}, DbEdtLocEst), 7, 1, 1, 3);
    dados->addWidget(rotuloFrmNovoCadProd(pagina, QStringLiteral("Peso(Kg):")), 8, 0);
    dados->addWidget(DbEdtPeso, 8, 1);
    dados->addWidget(rotuloFrmNovoCadProd(pagina, QStringLiteral("Lembrete em")), 8, 2);
    dados->addWidget(comBotoes(DbEdtLembrete, {rotuloFrmNovoCadProd(pagina, QStringLiteral("dias"))}), 8, 3);
    dados->setColumnStretch(1, 1);
    dados->setColumnStretch(3, 1);
    // Minimum widths are measured from sample text in the window's font, so they follow a larger
    // font instead of being fixed in pixels. The "W" after "INSUMO" is spare room for the frame
    // and margins.
    const QFontMetrics fmDados(font());
    DbEdtDestinacao->setMinimumWidth(fmDados.horizontalAdvance(QStringLiteral("INSUMOW")));
    DbEdtPeso->setMinimumWidth(fmDados.horizontalAdvance(QStringLiteral("0000,000")));
    DbEdtLembrete->setMinimumWidth(fmDados.horizontalAdvance(QStringLiteral("00000")));

    // ---- "CÓDIGOS" ----
    auto* grpCodigos = new QGroupBox(s("CÓDIGOS"), pagina);
    PgCodigos = cria<QTabWidget>(grpCodigos, "PgCodigos");
    auto* principais = new QWidget(PgCodigos);
    auto* extras = new QWidget(PgCodigos);
    PgCodigos->addTab(principais, s("Códigos"));
    PgCodigos->addTab(extras, QStringLiteral("Extras"));
    DbEdtCodOrg = texto(principais, "DbEdtCodOrg", 50);
    DbEdtCodAut = texto(principais, "DbEdtCodAut", 50);
    DbEdtCodFor = texto(principais, "DbEdtCodFor", 50);
    // The barcode field takes up to 254 characters, against 50 for the other codes on this page.
    DbEdtCodBar = texto(principais, "DbEdtCodBar", 254);
    auto* gp = new QGridLayout(principais);
    gp->addWidget(rotuloFrmNovoCadProd(principais, QStringLiteral("Montadora")), 0, 0);
    gp->addWidget(DbEdtCodOrg, 0, 1);
    gp->addWidget(rotuloFrmNovoCadProd(principais, QStringLiteral("Loja")), 0, 2);
    gp->addWidget(DbEdtCodAut, 0, 3);
    gp->addWidget(rotuloFrmNovoCadProd(principais, QStringLiteral("Fabricante")), 1, 0);
    gp->addWidget(DbEdtCodFor, 1, 1);
    gp->addWidget(rotuloFrmNovoCadProd(principais, s("Cód. Barras")), 1, 2);
    gp->addWidget(DbEdtCodBar, 1, 3);
    auto* ge = new QGridLayout(extras);
    // Two codes to a row: i / 2 gives the row and i % 2 the side. For i = 3 the caption "4." goes
    // to row 1, column 2, and its field to column 3. Object names count from 1 while the array
    // counts from 0, so DbEdtCodProd[3] is named "DbEdtCodProd4".
    for (int i = 0; i < 6; ++i) {
        const QByteArray nome = "DbEdtCodProd" + QByteArray::number(i + 1);
        DbEdtCodProd[i] = texto(extras, nome.constData(), 50);
        ge->addWidget(rotuloFrmNovoCadProd(extras, QStringLiteral("%1.").arg(i + 1)), i / 2, (i % 2) * 2);
        ge->addWidget(DbEdtCodProd[i], i / 2, (i % 2) * 2 + 1);
    }
    PainelEquivalentes = new TPainelEquivalentes(m_p, PgCodigos);
    PainelEquivalentes->setObjectName(QStringLiteral("PainelEquivalentes"));
    PgCodigos->addTab(PainelEquivalentes, QStringLiteral("Equivalentes"));
    (new QVBoxLayout(grpCodigos))->addWidget(PgCodigos);

    // ---- "QUANTIDADES" ----
    auto* grpQtd = new QGroupBox(QStringLiteral("QUANTIDADES"), pagina);
    DbEdtQtdEst = numero(grpQtd, "DbEdtQtdEst", 2, true);
    wwDBEdit3 = numero(grpQtd, "wwDBEdit3", 2, true);
    DbEdtQtdDsp = numero(grpQtd, "DbEdtQtdDsp", 2, true);
    DbEdtEntEst = numero(grpQtd, "DbEdtEntEst", 2, true);
    DbEdtSaiEst = numero(grpQtd, "DbEdtSaiEst", 2, true);
    // These five only display figures. The minimum and maximum created below are left out of this
    // loop and stay editable, but join the next one for their width.
    for (TEditValor* e : {DbEdtQtdEst, wwDBEdit3, DbEdtQtdDsp, DbEdtEntEst, DbEdtSaiEst})
        e->setReadOnly(true);
    wwDBEdit3->setCursor(Qt::PointingHandCursor);
    DbEdtMinEst = numero(grpQtd, "DbEdtMinEst", 2, true);
    DbEdtMaxEst = numero(grpQtd, "DbEdtMaxEst", 2, true);
    for (TEditValor* e : {DbEdtQtdEst, wwDBEdit3, DbEdtQtdDsp, DbEdtEntEst, DbEdtSaiEst, DbEdtMinEst, DbEdtMaxEst})
        e->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("0.000,00")));
    auto* gq = new QGridLayout(grpQtd);
    const struct {
        // The member has the same name as the helper function, but is reached only through q, so
        // the call in the loop below still finds the function.
        const char* rotuloFrmNovoCadProd;
        TEditValor* campo;
    } qtd[] = {{"Em Estoque", DbEdtQtdEst}, {"Reservado", wwDBEdit3}, {"Disponível", DbEdtQtdDsp}, {"Entradas", DbEdtEntEst},
               {"Saídas", DbEdtSaiEst}, {"Mínima", DbEdtMinEst}, {"Máxima", DbEdtMaxEst}};
    int linha = 0;
    for (const auto& q : qtd) {
        gq->addWidget(rotuloFrmNovoCadProd(grpQtd, s(q.rotuloFrmNovoCadProd)), linha, 0);
        // The row advances after the field is placed, so caption and field share it. After the
        // seven entries linha is 7, which is where the button under the list goes; a new entry in
        // the table moves it down by itself.
        gq->addWidget(q.campo, linha++, 1);
    }
    Btnentrsai = botaoFrmNovoCadProd(grpQtd, "Btnentrsai", s("Entrada/Saída"));
    gq->addWidget(Btnentrsai, linha, 0, 1, 2);
    gq->setVerticalSpacing(2);

    // ---- "VALORES" ----
    auto* grpValores = new QGroupBox(QStringLiteral("VALORES"), pagina);
    grpValores->setObjectName(QStringLiteral("GrpValores"));
    Image1 = figura<QToolButton>(grpValores, "Image1", QStyle::SP_FileDialogInfoView, s("Mostrar ou esconder o valor de compra e a porcentagem de lucro"));
    clValorCompra = rotuloFrmNovoCadProd(grpValores, QStringLiteral("de Compra"), "clValorCompra");
    Dbedtvalcmpr = numero(grpValores, "Dbedtvalcmpr", 2, true);
    lblporcmp = rotuloFrmNovoCadProd(grpValores, s("Acréscimo %"), "lblporcmp");
    DbEdtPorCmp = numero(grpValores, "DbEdtPorCmp", 2, false);
    lblcusto = rotuloFrmNovoCadProd(grpValores, QStringLiteral("de Custo"), "lblcusto");
    DbEdtCusto = numero(grpValores, "DbEdtCusto", 2, true);
    clPorcentagem = rotuloFrmNovoCadProd(grpValores, s("Acréscimo %"), "clPorcentagem");
    Dbedtporclcr = numero(grpValores, "Dbedtporclcr", 2, false);
    lblValVenda = rotuloFrmNovoCadProd(grpValores, QStringLiteral("de Venda"), "lblValVenda");
    Dbedtvalvnd = numero(grpValores, "Dbedtvalvnd", 2, true);
    lblDescVnd = rotuloFrmNovoCadProd(grpValores, QStringLiteral("Desconto %"), "lblDescVnd");
    DbEdtDescVnd = numero(grpValores, "DbEdtDescVnd", 2, false);
    lblVarejo = rotuloFrmNovoCadProd(grpValores, QStringLiteral("de Venda 2"), "lblVarejo");
    DbEdtVarejo = numero(grpValores, "DbEdtVarejo", 2, false);
    const QString sNotaVarejo = s("Você pode utilizar um segundo valor de venda(atacado). Acessando aba ADM> CONFIGURAÇÕES; e "
                                  "marcando a opção: Usar valor venda(varejo) e venda 2(atacado).");
    // Both icons carry the same note, one beside "de Venda" and one beside "de Venda 2". criacao()
    // shows exactly one of them, depending on whether the second sale value is in use.
    ImgVarejo = figura<QToolButton>(grpValores, "ImgVarejo", QStyle::SP_MessageBoxInformation, sNotaVarejo);
    ImgVarejo2 = figura<QToolButton>(grpValores, "ImgVarejo2", QStyle::SP_MessageBoxInformation, sNotaVarejo);
    BtnMarkup = botaoFrmNovoCadProd(grpValores, "BtnMarkup", QStringLiteral("Mark-up"));
    // Captions and fields from the purchase value down to the profit percentage, kept as one group
    // so they can be shown or hidden together. A new control in those four rows belongs in this
    // list too, or it would stay behind when the rest is hidden.
    m_grupoCompra = {clValorCompra, Dbedtvalcmpr, lblporcmp, DbEdtPorCmp, lblcusto, DbEdtCusto, clPorcentagem, Dbedtporclcr};
    auto* gv = new QGridLayout(grpValores);
    gv->addWidget(Image1, 0, 2);
    gv->addWidget(clValorCompra, 0, 0);
    gv->addWidget(Dbedtvalcmpr, 0, 1);
    gv->addWidget(lblporcmp, 1, 0);
    gv->addWidget(DbEdtPorCmp, 1, 1);
    gv->addWidget(lblcusto, 2, 0);
    gv->addWidget(DbEdtCusto, 2, 1);
    gv->addWidget(clPorcentagem, 3, 0);
    gv->addWidget(Dbedtporclcr, 3, 1);
    gv->addWidget(lblValVenda, 4, 0);
    gv->addWidget(Dbedtvalvnd, 4, 1);
    gv->addWidget(ImgVarejo, 4, 2);
    gv->addWidget(lblDescVnd, 5, 0);
    gv->addWidget(DbEdtDescVnd, 5, 1);
    gv->addWidget(lblVarejo, 6, 0);
    gv->addWidget(DbEdtVarejo, 6, 1);
    gv->addWidget(ImgVarejo2, 6, 2);
    gv->addWidget(BtnMarkup, 7, 0, 1, 3);
    // Row 8 is empty and takes all the spare height, which keeps rows 0 to 7 packed at the top.
    gv->setRowStretch(8, 1);
    const QFontMetrics fm(font());
    for (TEditValor* e : {Dbedtvalcmpr, DbEdtPorCmp, DbEdtCusto, Dbedtporclcr, Dbedtvalvnd, DbEdtDescVnd, DbEdtVarejo})
        e->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("00.000,00")));

    // ---- photo and side buttons ----
    PainelFoto = new TPainelFotoProd(m_p, pagina);
    PainelFoto->setObjectName(QStringLiteral("PainelFoto"));
    BtnDuplicar = botaoFrmNovoCadProd(pagina, "BtnDuplicar", QStringLiteral("Duplicar"));
    BtnDuplicar->setToolTip(QStringLiteral("Duplicar produto"));
    PopDuplicar = new QMenu(this);
    PopDuplicar->setObjectName(QStringLiteral("PopDuplicar"));
    ComoprodutoparaVENDA1 = PopDuplicar->addAction(QStringLiteral("Como produto para VENDA"));
    ComoprodutoparaVENDA1->setObjectName(QStringLiteral("ComoprodutoparaVENDA1"));
    ComoprodutoparaINSUMO1 = PopDuplicar->addAction(QStringLiteral("Como produto para INSUMO"));
    ComoprodutoparaINSUMO1->setObjectName(QStringLiteral("ComoprodutoparaINSUMO1"));
    BtnExcluirProd = botaoFrmNovoCadProd(pagina, "BtnExcluirProd", QStringLiteral("Excluir prod."));
    AcoesExclusao = new TAcoesExclusaoProd(m_p, this);
    AcoesExclusao->setObjectName(QStringLiteral("AcoesExclusao"));
    // The form's three pointers are aliases of the menu and actions that AcoesExclusao holds. They
    // can be filled only after it is created and are not to be deleted through the form.
    PopDelProd = AcoesExclusao->PopDelProd;
    Selecionadonajanela1 = AcoesExclusao->Selecionadonajanela1;
    Todososprodutoscadastrados1 = AcoesExclusao->Todososprodutoscadastrados1;
    BitBtn1 = botaoFrmNovoCadProd(pagina, "BitBtn1", QStringLiteral("Similares"));

    auto* botoesLado = new QGridLayout;
    botoesLado->addWidget(BtnDuplicar, 0, 0);
    botoesLado->addWidget(BitBtn1, 0, 1);
    botoesLado->addWidget(BtnExcluirProd, 1, 0);

    auto* obs = new QHBoxLayout;
    auto* obsRotulo = new QVBoxLayout;
    obsRotulo->addWidget(Image2);
    obsRotulo->addWidget(lblObs);
    obsRotulo->addStretch();
    obs->addLayout(obsRotulo);
    obs->addWidget(DbRichObs, 1);

    // Record and codes on the left, values and quantities in the middle, the photo on the right.
    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(dados);
    esquerda->addWidget(grpCodigos);
    esquerda->addLayout(obs);
    esquerda->addWidget(criaAplicacaoSimples(pagina));
    esquerda->addStretch();
    auto* meio = new QVBoxLayout;
    meio->addWidget(grpValores);
    meio->addWidget(grpQtd);
    meio->addStretch();
    auto* direita = new QVBoxLayout;
    direita->addWidget(PainelFoto);
    direita->addLayout(botoesLado);
    direita->addStretch();
    auto* corpo = new QHBoxLayout(pagina);
    // Spare width is shared 5 : 2 : 2, so the column with the record and the codes gets about five
    // ninths of it.
    corpo->addLayout(esquerda, 5);
    corpo->addLayout(meio, 2);
    corpo->addLayout(direita, 2);
}

// Builds the read-only summary of the product for one tab and returns the pointers to its widgets.
// The struct is a plain set of pointers that can be copied; the widgets belong to the group box,
// which belongs to the page.
TFrmNovoCadProd::TCabecalhoProduto TFrmNovoCadProd::montaCabecalho(QWidget* pagina, const char* nomePesquisa)
{
    TCabecalhoProduto c;
    c.grupo = new QGroupBox(QStringLiteral("PRODUTO"), pagina);
    // These fields get no object name, since the same box is repeated on seven tabs. Their lengths
    // match the general page, 120 for the description, 50 for the codes and 2 for the unit, so
    // text copied from there is not cut.
    const auto so = [&](int iTamanho) {
        auto* e = new QLineEdit(c.grupo);
        e->setReadOnly(true);
        e->setMaxLength(iTamanho);
        return e;
    };
    c.descricao = so(120);
    c.codLoja = so(50);
    c.codFabricante = so(50);
    c.unidade = so(2);
    c.fabricante = so(100);
    // Room for four wide letters plus 12 pixels, though the unit has two at most; the rest allows
    // for margins and the caption above.
    c.unidade->setMaximumWidth(c.unidade->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")) + 12);
    c.pesquisa = figura<QPushButton>(c.grupo, nomePesquisa, QStyle::SP_FileDialogContentsView, QStringLiteral("Pesquisar produtos"));
    m_pesquisaGeral << c.pesquisa;
    auto* g = new QGridLayout(c.grupo);
    g->addWidget(rotuloFrmNovoCadProd(c.grupo, s("Descrição do Produto")), 0, 0);
    g->addWidget(rotuloFrmNovoCadProd(c.grupo, s("Cód. Loja")), 0, 1);
    g->addWidget(rotuloFrmNovoCadProd(c.grupo, s("Cód. Fabricante")), 0, 2);
    g->addWidget(rotuloFrmNovoCadProd(c.grupo, QStringLiteral("Unid.")), 0, 3);
    g->addWidget(rotuloFrmNovoCadProd(c.grupo, QStringLiteral("Fabricante")), 0, 4);
    g->addWidget(c.descricao, 1, 0);
    g->addWidget(c.codLoja, 1, 1);
    g->addWidget(c.codFabricante, 1, 2);
    g->addWidget(c.unidade, 1, 3);
    g->addWidget(c.fabricante, 1, 4);
    g->addWidget(c.pesquisa, 1, 5);
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(4, 2);
    // Connected here because the button is made here. Whatever tab it stands on, it runs the same
    // slot as a search from the general page.
    connect(c.pesquisa, &QPushButton::clicked, this, &TFrmNovoCadProd::ImgLocProdClick);
    return c;
}

// ---- creation --------------------------------------------------------------------------------

void TFrmNovoCadProd::criacao()
{
    // Each step leaves a line before and after it in the opening log.
    const auto passo = [this](const char* antes, const std::function<void()>& f, const char* depois) {
        // The step runs at once, between its two log lines. If f() throws, the second line is
        // never written, so the last line in the log names the step that stopped the opening.
        m_p.RegistraAbertura(s(antes));
        f();
        m_p.RegistraAbertura(s(depois));
    };
    // Set ahead of the first passo, so that the flag already holds when the first step is logged.
    if (m_p.bLogProduto)
        m_p.bLogAbertura = true;
    passo("VAI DEFINIR ABAS", [this] { PgCadProd->setCurrentIndex(abaGeral); }, "DEFINE ABAS");
    // The year list belongs to the statistics tab, which comes in a later version.
    passo("VAI CARREGAR CMBANO", [] {}, "CARREGA CMBANO");
    // mkpath creates missing parent folders too and succeeds when the folder is already there, so
    // this can run at each opening.
    passo("VAI CARREGAR GRIDS", [] { QDir().mkpath(Instalacao::Arquivo(QStringLiteral("GRIDS"))); }, "CARREGOU GRID");
    passo("VAI CARREGAR SETSTOREGE", [this] {
        const QVariant v = m_p.RecuperaStorage(QStringLiteral("FrmNovoCadProd"), QStringLiteral("DbRichObs"),
                                               QStringLiteral("trichedit"), QStringLiteral("Visible"));
        // An invalid variant means nothing was saved, and the field keeps the visibility it was
        // built with. The label always changes with the field, so no caption is left without its
        // box.
        if (v.isValid()) {
            DbRichObs->setVisible(v.toBool());
            lblObs->setVisible(v.toBool());
        }
        const QVariant tem = m_p.RecuperaStorage(QStringLiteral("FrmNovoCadProd"), QStringLiteral("RadTem"),
                                                 QStringLiteral("tradiobutton"), QStringLiteral("Checked"));
        const QVariant comeca = m_p.RecuperaStorage(QStringLiteral("FrmNovoCadProd"), QStringLiteral("RadComeca"),
                                                    QStringLiteral("tradiobutton"), QStringLiteral("Checked"));
        // One of the two saved choices is enough, as they are opposites. RadTem decides when it is
        // there; with only RadComeca saved as true, DefineTem receives false. With neither, the
        // panel keeps its own starting choice.
        if (tem.isValid() || comeca.isValid())
            PainelBusca->DefineTem(tem.isValid() ? tem.toBool() : !comeca.toBool());
    }, "CARREGOU SETSTOREGE");
    passo("VAI DEFINIR PERMISSÕES CAD-TEL 99", [this] { Cadastro.DefinePermissoes(); }, "DEFINIU PERMISSÕES CAD-TEL 99");
    passo("VAI DEFINIR PERMISSÕES CAD-TEL 52", [this] { aplicaPermissoes(); }, "DEFINIU PERMISSÕES CAD-TEL 52");
    passo("VAI CARREGAR CONFIGURAÇÃO GERAL 1", [this] {
        // With the second sale value on, its field, the discount and their captions show, along
        // with ImgVarejo2. With it off they are all hidden and ImgVarejo shows instead, telling
        // the user where to turn it on.
        const bool v2 = Cadastro.MostraVenda2();
        for (QWidget* w : std::initializer_list<QWidget*>{lblDescVnd, DbEdtDescVnd, lblVarejo, DbEdtVarejo, ImgVarejo2})
            w->setVisible(v2);
        ImgVarejo->setVisible(!v2);
    }, "CARREGOU CONFIGURAÇÃO GERAL 1");
    // Nothing runs between these paired lines, nor between the other pairs written without passo;
    // they only keep the sequence of the opening log.
    m_p.RegistraAbertura(QStringLiteral("VAI ABRIR QRYPROD"));
    m_p.RegistraAbertura(QStringLiteral("ABRIU QRYPROD"));
    m_p.RegistraAbertura(QStringLiteral("VAI ABRIR QRYALQ"));
    m_p.RegistraAbertura(QStringLiteral("ABRIU QRYALQ"));
    passo("VAI ABRIR QRYFAB", [this] { carregaFabricantes(); }, "ABRIU QRYFAB");
    // The lists of makers, groups and units are loaded in separate steps, all of them before
    // aposAbrir(), so the lists are filled by the time it runs.
    passo("VAI CARREGAR CONFIGURAÇÃO GERAL 2", [this] { aplicaModoLocal(); }, "CARREGOU CONFIGURAÇÃO GERAL 2");
    m_p.RegistraAbertura(QStringLiteral("VAI ABRIR QRYLOCAL"));
    m_p.RegistraAbertura(QStringLiteral("ABRIU QRYLOCAL"));
    passo("VAI ABRIR QRYGRP", [this] { carregaGrupos(); }, "ABRIU QRYLGRP");
    m_p.RegistraAbertura(QStringLiteral("VAI ABRIR QRYSUPGRP"));
    m_p.RegistraAbertura(QStringLiteral("ABRIU QRYSUPGRP"));
    passo("CARREGAR COUNT IMAX E IMIN", [this] { Cadastro.LeLimites(); }, "CARREGOU COUNT IMAX E IMIN");
    // The newest product and the requested one are opened in one read, at the later step.
    m_p.RegistraAbertura(QStringLiteral("VAI ABRIR QRYPROD CASO CODEST > 0"));
    m_p.RegistraAbertura(QStringLiteral("ABRIU QRYPROD CASO CODEST > 0"));
    passo("VAI VERIFICAR FOTOS", [this] { preparaCamera(); }, "JA VERIFICOU FOTOS");
    passo("VAI ABRIR QRYPROD CASO bABREPECA TRUE", [this] { Cadastro.AbreInicial(); }, "ABRIU QRYPROD CASO bABREPECA TRUE");
    passo("VAI CARREGA UNIDADE", [this] { carregaUnidades(); }, "CARREGOU UNIDADE");
    // Cleared after the initial opening, so the window starts out browsing a record and not in the
    // middle of an insertion.
    Cadastro.bInsert = false;
    // Connected only now, after the lists are filled and the record is opened, so those steps do
    // not set off the handlers connected here. Moving this call up would make the loading of the
    // lists run them.
    ligaControles();
    ligaPaineis();
    m_p.LigaPrevineFormHide(this);
    // Comes last because by now the record is opened, the lists are loaded and the controls and
    // panels are connected.
    aposAbrir();
}
