/*
 * Builds the kit window and passes the user's actions to Logica, which reads and writes the kit.
 * Data goes one way: a handler calls Logica inside tenta, then the mostra... methods read the kit
 * again and repaint, so the widgets hold no state of their own except the observations. Those wait
 * for "Salvar" under m_obsAlterada, while item changes are stored at once. m_mostrando tells a
 * repaint from the user's typing. The first kit is loaded by abertura, after the window is first
 * shown.
 */
#include "products/FrmNovoMontKit.h"

#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "pickers/PesqServGeral.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "context/Manual.h"
#include "ui/Controles.h"
#include "ui/Editores.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmNovoMontKit);

namespace {
// These texts fill the search fields when the window is built, as a reminder of the format; they
// are real text, not placeholders, and the event filter selects them so that typing replaces them.
const char* const kPesqProdMontKit = "QTDE * CODIGO(LOJA, FAB, MONT, BARRAS)";
const char* const kPesqSvMontKit = "QTDE * CODIGO";

// Writes a quantity with at most two decimals, a comma and no trailing zeros: 2.5 becomes "2.50"
// and then "2,5"; 3 becomes "3".
QString quantidadeMontKit(double d)
{
    QString t = QString::number(d, 'f', 2);
    // The decimal point stops this loop, so zeros of the whole part survive: 10 goes from "10.00"
    // to "10." and, after the next step, to "10".
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}
} // namespace

// Creates the widgets, lays them out and connects them, but opens no kit. Members are initialised
// in the order of their declaration, so Logica is built before m_p is bound; that is why it
// receives the parameter and not the member.
TFrmNovoMontKit::TFrmNovoMontKit(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), Logica(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmNovoMontKit"));
    setWindowTitle(QStringLiteral("MONTAGEM DE KIT"));
    PgMontKit = cria<QTabWidget>(this, "PgMontKit");
    auto* geral = new QWidget(PgMontKit);
    auto* especifica = new QWidget(PgMontKit);
    PgMontKit->addTab(geral, QStringLiteral("GERAL"));
    PgMontKit->addTab(especifica, s("APLICAÇÃO ESPECÍFICA"));

    // ---- "GERAL" ----
    ImgSelKit = cria<QToolButton>(geral, "ImgSelKit");
    ImgSelKit->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ImgSelKit->setToolTip(QStringLiteral("Selecionar KIT"));
    ImgSelKit->setCursor(Qt::PointingHandCursor);
    ImgSelKit->setAutoRaise(true);
    DbEdtNomKit = CriaSomenteLeitura(geral, "DbEdtNomKit");
    BtnIncProdAvulso = CriaBotao(geral, "BtnIncProdAvulso", s("Incluir produto não cadastrado"));
    BtnIncSvAvulso = CriaBotao(geral, "BtnIncSvAvulso", s("Incluir serviço não cadastrado"));
    BtnCriarKit = CriaBotao(geral, "BtnCriarKit", QStringLiteral("Criar &Kit"));
    BtnExcluirKit = CriaBotao(geral, "BtnExcluirKit", QStringLiteral("&Excluir Kit"));
    EdtTotal = CriaSomenteLeitura(geral, "EdtTotal", true);
    auto* pesquisa = new QGroupBox(QStringLiteral("PESQUISAR"), geral);
    EdtPesqProd = cria<QLineEdit>(pesquisa, "EdtPesqProd");
    EdtPesqSv = cria<QLineEdit>(pesquisa, "EdtPesqSv");
    for (QLineEdit* e : {EdtPesqProd, EdtPesqSv}) {
        e->setValidator(new TValidadorMaiusculas(e));
        // The filter selects the text on entry and keeps the user out while no kit is open.
        e->installEventFilter(this);
    }
    EdtPesqProd->setText(QString::fromLatin1(kPesqProdMontKit));
    EdtPesqSv->setText(QString::fromLatin1(kPesqSvMontKit));
    auto* gp = new QGridLayout(pesquisa);
    gp->addWidget(new QLabel(QStringLiteral("Produto:"), pesquisa), 0, 0);
    gp->addWidget(EdtPesqProd, 0, 1);
    gp->addWidget(new QLabel(s("Serviço:"), pesquisa), 1, 0);
    gp->addWidget(EdtPesqSv, 1, 1);

    DbGridItens = cria<QTableWidget>(geral, "DbGridItens");
    DbGridItens->setColumnCount(6);
    DbGridItens->setHorizontalHeaderLabels({QStringLiteral("Tipo de item"), QStringLiteral("Qtde."), s("Código"), s("Descrição"),
                                            QStringLiteral("Valor Unit."), QStringLiteral("Total")});
    DbGridItens->verticalHeader()->hide();
    DbGridItens->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key may start an edit, but only in cells that mostraItens marked as editable.
    DbGridItens->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Without this the total, being the last column, would take the spare width that the
    // description should get.
    DbGridItens->horizontalHeader()->setStretchLastSection(false);
    DbGridItens->horizontalHeader()->setSectionResizeMode(colDescricao, QHeaderView::Stretch);
    // The filter sees a key before the list does, so it can divert the key before an edit or a
    // move begins.
    DbGridItens->installEventFilter(this);
    PopItens = new QMenu(this);
    PopItens->setObjectName(QStringLiteral("PopItens"));
    ExcluiritemdoKIT1 = PopItens->addAction(QStringLiteral("Excluir item do KIT"));
    ExcluiritemdoKIT1->setObjectName(QStringLiteral("ExcluiritemdoKIT1"));
    DbGridItens->setContextMenuPolicy(Qt::CustomContextMenu);
    // The list reports the point in its viewport's coordinates, so it is the viewport that must
    // map it to the screen.
    connect(DbGridItens, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopItens->popup(DbGridItens->viewport()->mapToGlobal(p)); });

    BtnSalvar = CriaBotao(geral, "BtnSalvar", QStringLiteral("Salvar"));
    LstAplicSimples = cria<QListWidget>(geral, "LstAplicSimples");
    LstAplicSimples->setMaximumHeight(80);
    BtnAddAplicSimples = CriaBotao(geral, "BtnAddAplicSimples", QStringLiteral("+"));
    DbMemoObs = cria<QPlainTextEdit>(geral, "DbMemoObs");
    DbMemoObs->setMaximumHeight(80);
    LimitaTexto(DbMemoObs, 200);

    btnVideoAula = cria<QToolButton>(geral, "btnVideoAula");
    btnVideoAula->setText(QStringLiteral("?"));
    btnVideoAula->setToolTip(s("Instruções"));
    btnVideoAula->setPopupMode(QToolButton::InstantPopup);
    auto* ajuda = new QMenu(btnVideoAula);
    ajuda->setObjectName(QStringLiteral("popManual"));
    // An invalid address and a browser that fails to open end in the same notice. The menu actions
    // copy this lambda, because they run long after the constructor's local variable is gone.
    const auto abreAjuda = [this](const QUrl& url, const QString& falha) {
        if (!url.isValid() || !QDesktopServices::openUrl(url))
            m_p.Mensagens().Aviso(falha, kAviso);
    };
    ajuda->addAction(QStringLiteral("Criar/Montar KITs de produtos"), this, [abreAjuda] {
        abreAjuda(Manual::Pagina(91), s("Não foi possível abrir o manual passo-a-passo."));
    })->setObjectName(QStringLiteral("CriarMontarKITs1"));
    ajuda->addAction(s("Guia de referência"), this, [abreAjuda] {
        abreAjuda(Manual::GuiaReferencia(), s("Não foi possível abrir o browser(navegador) para assistir a video aula."));
    })->setObjectName(QStringLiteral("GuiaReferencia1"));
    btnVideoAula->setMenu(ajuda);

    auto* topo = new QHBoxLayout;
    topo->addWidget(ImgSelKit);
    topo->addWidget(new QLabel(QStringLiteral("KIT:"), geral));
    topo->addWidget(DbEdtNomKit, 1);
    topo->addWidget(btnVideoAula);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {BtnIncProdAvulso, BtnIncSvAvulso, BtnCriarKit, BtnExcluirKit})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(new QLabel(QStringLiteral("Valor Total R$"), geral));
    botoes->addWidget(EdtTotal);
    auto* dicas = new QVBoxLayout;
    dicas->addWidget(new QLabel(QStringLiteral("- Para incluir itens no KIT, utilize os campos: PESQUISAR."), geral));
    dicas->addWidget(new QLabel(s("- Use o botão direito do mouse para apagar um item do KIT."), geral));
    dicas->addStretch();
    auto* meio = new QHBoxLayout;
    meio->addWidget(pesquisa, 1);
    meio->addLayout(dicas, 1);
    auto* baixo = new QGridLayout;
    baixo->addWidget(new QLabel(s("Aplicação simples"), geral), 0, 0);
    baixo->addWidget(new QLabel(s("Observações"), geral), 0, 2);
    baixo->addWidget(LstAplicSimples, 1, 0);
    baixo->addWidget(BtnAddAplicSimples, 1, 1, Qt::AlignTop);
    baixo->addWidget(DbMemoObs, 1, 2);
    baixo->addWidget(BtnSalvar, 1, 3, Qt::AlignBottom);
    baixo->setColumnStretch(0, 1);
    baixo->setColumnStretch(2, 1);
    auto* vg = new QVBoxLayout(geral);
    vg->addLayout(topo);
    vg->addLayout(botoes);
    vg->addLayout(meio);
    vg->addWidget(new QLabel(QStringLiteral("Itens do KIT"), geral));
    vg->addWidget(DbGridItens, 1);
    vg->addLayout(baixo);

    // ---- "APLICAÇÃO ESPECÍFICA" ----
    DbEdtNomKit2 = CriaSomenteLeitura(especifica, "DbEdtNomKit2");
    DbEdtObs2 = CriaSomenteLeitura(especifica, "DbEdtObs2");
    BtnAdicionar = CriaBotao(especifica, "BtnAdicionar", QStringLiteral("Adicionar"));
    BtnRemoverSel = CriaBotao(especifica, "BtnRemoverSel", QStringLiteral("Remover Selecionada"));
    BtnRemoverTodas = CriaBotao(especifica, "BtnRemoverTodas", QStringLiteral("Remover Todas"));
    BtnRemoverTodas->setEnabled(false); // it has no action of its own
    // Nine titles in a fixed order: mostraAplicacoes fills the cells by position, so a column
    // added or moved here must be changed there too.
    DbGridAplic = CriaGradeLeitura(especifica, "DbGridAplic",
                                   {QStringLiteral("Montadora"), QStringLiteral("Modelo"), s("Versão"), QStringLiteral("De"), s("Até"),
                                    QStringLiteral("Motor"), s("Combustível"), s("Transmissão"), QStringLiteral("Cor")});
    auto* ge = new QGridLayout;
    ge->addWidget(new QLabel(QStringLiteral("KIT:"), especifica), 0, 0);
    ge->addWidget(DbEdtNomKit2, 0, 1);
    ge->addWidget(new QLabel(s("Observações"), especifica), 1, 0);
    ge->addWidget(DbEdtObs2, 1, 1);
    auto* be = new QHBoxLayout;
    for (QPushButton* b : {BtnAdicionar, BtnRemoverSel, BtnRemoverTodas})
        be->addWidget(b);
    be->addStretch();
    auto* ve = new QVBoxLayout(especifica);
    ve->addLayout(ge);
    ve->addLayout(be);
    ve->addWidget(DbGridAplic, 1);

    (new QVBoxLayout(this))->addWidget(PgMontKit);
    resize(900, 620);

    connect(ImgSelKit, &QToolButton::clicked, this, &TFrmNovoMontKit::ImgSelKitClick);
    connect(BtnCriarKit, &QPushButton::clicked, this, &TFrmNovoMontKit::BtnCriarKitClick);
    connect(BtnExcluirKit, &QPushButton::clicked, this, &TFrmNovoMontKit::BtnExcluirKitClick);
    connect(BtnIncProdAvulso, &QPushButton::clicked, this, &TFrmNovoMontKit::BtnIncProdAvulsoClick);
    connect(BtnIncSvAvulso, &QPushButton::clicked, this, &TFrmNovoMontKit::BtnIncSvAvulsoClick);
    connect(EdtPesqProd, &QLineEdit::returnPressed, this, &TFrmNovoMontKit::EdtPesqProdReturn);
    connect(EdtPesqSv, &QLineEdit::returnPressed, this, &TFrmNovoMontKit::EdtPesqSvReturn);
    connect(ExcluiritemdoKIT1, &QAction::triggered, this, &TFrmNovoMontKit::ExcluiritemdoKIT1Click);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmNovoMontKit::BtnSalvarClick);
    connect(BtnAddAplicSimples, &QPushButton::clicked, this, &TFrmNovoMontKit::BtnAddAplicSimplesClick);
    connect(BtnAdicionar, &QPushButton::clicked, this, &TFrmNovoMontKit::BtnAdicionarClick);
    connect(BtnRemoverSel, &QPushButton::clicked, this, &TFrmNovoMontKit::BtnRemoverSelClick);
    // itemChanged is also emitted when code fills a cell; mostraItens blocks the signals so that
    // only the user's edits arrive.
    connect(DbGridItens, &QTableWidget::itemChanged, this, &TFrmNovoMontKit::itemAlterado);
    // setPlainText emits textChanged as well, so the flag is what keeps a freshly shown kit from
    // counting as altered.
    connect(DbMemoObs, &QPlainTextEdit::textChanged, this, [this] {
        if (m_mostrando)
            return;
        m_obsAlterada = true;
        atualizaSalvar();
    });
    atualizaSalvar();
}

// Every call to Logica that may fail in the database is meant to go through here. A TErroBanco is
// shown and becomes false; any other exception passes on. Results come back through the lambda's
// captures, so on failure the caller's variable keeps the value it had before, such as 0 or an
// empty list.
bool TFrmNovoMontKit::tenta(const std::function<void()>& acao)
{
    try {
        acao();
        return true;
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
}

// Opens a window over this one and waits for it to close. The callers in this class ignore the
// result and read the data again instead.
int TFrmNovoMontKit::abre(const QString& classe, const QList<QPair<const char*, QVariant>>& propriedades)
{
    return Janelas::AbreModalEsmaecido(classe, m_p, this, propriedades);
}

std::optional<int> TFrmNovoMontKit::escolheKit(const QString& classe)
{
    const std::optional<int> iCodKit = Janelas::AbreEscolhaEsmaecido(classe, m_p, this).Escolha<int>();
    // A code of zero or less counts as no choice, so callers need only test the optional: 7 gives
    // 7, 0 gives nothing.
    return iCodKit && *iCodKit > 0 ? iCodKit : std::nullopt;
}

void TFrmNovoMontKit::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window gets this event each time it is shown, but the opening steps must run only once.
    if (m_mostrou)
        return;
    m_mostrou = true;
    // After the window shows: the kit register may open over it.
    QTimer::singleShot(0, this, &TFrmNovoMontKit::abertura);
}

// Opens the kit that Logica gives as the last one or, when there is none, sends the user to the
// register to create the first. If the query fails, the window stays open without a kit.
void TFrmNovoMontKit::abertura()
{
    int kit = 0;
    if (!tenta([&] { kit = Logica.UltimoKit(); }))
        return;
    if (kit > 0) {
        abreKit(kit);
        return;
    }
    m_p.Mensagens().Aviso(s("Antes de montar um KIT é necessário cadastrar um KIT."), QStringLiteral("AVISO"));
    const std::optional<int> iSalvo = escolheKit(QStringLiteral("TFrmCadKit"));
    if (!iSalvo) {
        BtnSalvar->setEnabled(false);
        // Without a kit there is nothing to build, so the window closes itself half a second
        // later. The flag is cleared first, because accept goes through done, which would
        // otherwise ask about saving.
        QTimer::singleShot(500, this, [this] {
            m_obsAlterada = false;
            accept();
        });
        return;
    }
    abreKit(*iSalvo);
}

void TFrmNovoMontKit::abreKit(int iCodKit)
{
    tenta([&] { Logica.Abre(iCodKit); });
    // Must come before mostraKit, which keeps the typed observations while this flag is set and
    // would show the former kit's text under the new one.
    m_obsAlterada = false;
    mostraKit();
}

// Repaints both pages from Logica. It also serves when no kit is open, as after a deletion, so
// handlers call it whenever the kit itself may have changed.
void TFrmNovoMontKit::mostraKit()
{
    m_mostrando = true;
    // The guard clears the flag on every way out, an exception included; left on, it would make
    // the window ignore all later edits.
    const auto fim = qScopeGuard([this] { m_mostrando = false; });
    const TKit& k = Logica.Kit();
    DbEdtNomKit->setText(k.sNome);
    DbEdtNomKit2->setText(k.sNome);
    DbEdtObs2->setText(k.sObs);
    // Including an item also ends here, and observations typed but not yet saved must survive
    // that. The second page shows the stored text meanwhile.
    if (!m_obsAlterada)
        DbMemoObs->setPlainText(k.sObs);
    DbMemoObs->setEnabled(Logica.TemKit());
    mostraTotal();
    mostraItens();
    mostraAplicacoes();
    atualizaSalvar();
}

void TFrmNovoMontKit::mostraTotal()
{
    // Stays at its default when the sum can't be read, so the field is still written.
    TCentavos total;
    tenta([&] { total = Logica.Total(); });
    EdtTotal->setText(Texto::FormatFloat(QStringLiteral("#,##0.00"), total.Reais()));
}

// Reads the items again and rebuilds the whole list. The old cells are destroyed, so a
// QTableWidgetItem pointer taken before this call must not be used after it.
void TFrmNovoMontKit::mostraItens()
{
    QList<TItemKit> itens;
    tenta([&] { itens = Logica.Itens(); });
    // mostraKit calls this with the flag already on and still has work to do afterwards, so the
    // former value is put back rather than false.
    const bool antes = m_mostrando;
    m_mostrando = true;
    // Each setItem below would emit itemChanged and send the list's own filling back as an edit.
    const QSignalBlocker bloqueio(DbGridItens);
    // Going through zero drops the old cells and the current cell, so no selection carries over to
    // a row that now holds another item.
    DbGridItens->setRowCount(0);
    DbGridItens->setRowCount(itens.size());
    for (int i = 0; i < itens.size(); ++i) {
        const TItemKit& it = itens.at(i);
        const auto celula = [&](int coluna, const QString& texto, bool bEditavel) {
            auto* c = new QTableWidgetItem(texto);
            // Every cell carries the item's code, so whichever one is edited or selected leads to
            // the item without counting on the row number.
            c->setData(Qt::UserRole, it.iCodIte);
            Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (bEditavel)
                f |= Qt::ItemIsEditable;
            c->setFlags(f);
            if (coluna == colQtd || coluna == colValUni || coluna == colTotal)
                c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DbGridItens->setItem(i, coluna, c);
        };
        // Only a loose item's kind may change: a registered one's code names a product or a service.
        celula(colTipo, it.sTipo, !it.Cadastrado());
        // Quantity and unit price can be edited; code, description and total can't, the total
        // being worked out from the other two.
        celula(colQtd, quantidadeMontKit(it.dQtd), true);
        celula(colCodigo, it.sCodPec, false);
        celula(colDescricao, it.sDescr, false);
        celula(colValUni, Texto::FormatFloat(QStringLiteral("#0.00"), it.valUni.Reais()), true);
        celula(colTotal, Texto::FormatFloat(QStringLiteral("#0.00"), it.valTot.Reais()), false);
    }
    m_mostrando = antes;
}

void TFrmNovoMontKit::mostraAplicacoes()
{
    QStringList linhas;
    QList<TAplicacaoKit> aplicacoes;
    // Both lists are read before the widgets are touched. If the second reading fails, the first
    // list is still shown and the grid is emptied.
    tenta([&] {
        linhas = Logica.AplicacoesSimples();
        aplicacoes = Logica.Aplicacoes();
    });
    LstAplicSimples->clear();
    LstAplicSimples->addItems(linhas);
    // There is no need to go through zero here: surplus rows are cut off and setItem replaces the
    // cells that remain.
    DbGridAplic->setRowCount(aplicacoes.size());
    for (int i = 0; i < aplicacoes.size(); ++i) {
        const TAplicacaoKit& a = aplicacoes.at(i);
        // The same order as the titles given to the grid in the constructor.
        const QStringList textos{a.sMontadora, a.sModelo, a.sVersao, a.sDe, a.sAte, a.sMotor, a.sCombustivel, a.sTransmissao, a.sCor};
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = new QTableWidgetItem(textos.at(c));
            // BtnRemoverSelClick takes the application's code from column 0 of the current row.
            item->setData(Qt::UserRole, a.iCodAplicacao);
            DbGridAplic->setItem(i, c, item);
        }
    }
}

// Only the observations wait for the button, so their flag alone decides; call this after each
// change of the flag.
void TFrmNovoMontKit::atualizaSalvar()
{
    BtnSalvar->setEnabled(m_obsAlterada);
}

// A quantity, unit price or loose kind typed in the list is saved at once, its total with it.
void TFrmNovoMontKit::itemAlterado(QTableWidgetItem* item)
{
    // Ignores changes made while the window is being filled.
    if (m_mostrando || !item)
        return;
    const int linha = item->row();
    // An edit touches one cell, but AlteraItem takes quantity, price and kind together, so the
    // other values are read from the same row. A missing cell reads as empty text.
    const auto texto = [&](int coluna) {
        QTableWidgetItem* c = DbGridItens->item(linha, coluna);
        return c ? c->text().trimmed() : QString();
    };
    // Taken now because mostraItens below destroys the item.
    const int iCodIte = item->data(Qt::UserRole).toInt();
    double dQtd = 0;
    double dValor = 0;
    // A text that can't be read as a quantity changes nothing in the database; rebuilding the list
    // puts the stored value back in the cell. The price below is treated the same way.
    if (!TMontKit::LeQuantidade(texto(colQtd), dQtd)) {
        m_p.Mensagens().Aviso(s("Quantidade inválida!"), kAviso);
        mostraItens();
        return;
    }
    if (!TEditValor::Converte(texto(colValUni), dValor)) {
        m_p.Mensagens().Aviso(s("Valor inválido!"), kAviso);
        mostraItens();
        return;
    }
    // Anything that begins with S counts as a service: "s" or "servico" becomes "SERVIÇO". Other
    // texts go on as typed, in capitals.
    QString tipo = texto(colTipo).toUpper();
    if (tipo.startsWith(QLatin1Char('S')))
        tipo = s("SERVIÇO");
    tenta([&] { Logica.AlteraItem(iCodIte, dQtd, TCentavos::DeReais(dValor), tipo); });
    // The kit may no longer be open after the change; then everything is repainted, not just the
    // list.
    if (!Logica.TemKit()) {
        mostraKit();
        return;
    }
    // Also done when the change failed, so the cell returns to what is stored.
    mostraItens();
    mostraTotal();
}

// Answers whether a search may go on. Without a kit it warns and moves the focus to the kit's
// name, so the user doesn't stay in a field that has no use yet.
bool TFrmNovoMontKit::entraPesquisa(QLineEdit* campo)
{
    if (Logica.TemKit())
        return true;
    m_p.Mensagens().Aviso(s("Você deve selecionar um KIT antes de incluir um produto."), kAviso);
    campo->clearFocus();
    DbEdtNomKit->setFocus();
    return false;
}

// Returning true swallows the event; returning false lets the widget handle it as usual.
bool TFrmNovoMontKit::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == EdtPesqProd || alvo == EdtPesqSv) {
        auto* campo = static_cast<QLineEdit*>(alvo);
        if (e->type() == QEvent::FocusIn) {
            if (!entraPesquisa(campo))
                return false;
            // Waits for the event loop, because the field's own handling of focus and mouse comes
            // after this filter and would undo the selection.
            QTimer::singleShot(0, campo, [campo] { campo->selectAll(); });
        } else if (e->type() == QEvent::MouseButtonRelease) {
            // The release is swallowed, so a click ends with the whole text selected and the next
            // key replaces it.
            campo->selectAll();
            return true;
        }
    } else if (alvo == DbGridItens && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const int coluna = DbGridItens->currentColumn();
        // Also true for an empty list, where the current row is -1 and rowCount() - 1 is -1 too.
        // With three rows it is true at row 2.
        const bool ultima = DbGridItens->currentRow() >= DbGridItens->rowCount() - 1;
        // Rows can't be added from the keyboard, so Insert, or Down on the last row, explains
        // where items come from.
        if (k->key() == Qt::Key_Insert || (k->key() == Qt::Key_Down && ultima)) {
            m_p.Mensagens().Aviso(
                s("Utilize o campo: PESQUISAR ou o botão: INCLUIR PRODUTO NÃO CADASTRADO - para incluir produtos no KIT."), kAviso);
            return true;
        }
        // Typing over a code or a description means looking for a product, so the focus goes to
        // the search field; the key itself is dropped. Arrows and Ctrl combinations have no
        // printable text and stay with the list.
        if ((coluna == colCodigo || coluna == colDescricao) && !k->text().isEmpty() && k->text().at(0).isPrint()) {
            EdtPesqProd->setFocus();
            EdtPesqProd->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, e);
}

// When the picker gives no kit, the open one stays as it is.
void TFrmNovoMontKit::ImgSelKitClick()
{
    if (const std::optional<int> iCodKit = escolheKit(QStringLiteral("TFrmSelKit")))
        abreKit(*iCodKit);
}

// The register's result isn't used: an open kit is loaded again by its code, and with none open
// nothing changes here.
void TFrmNovoMontKit::BtnCriarKitClick()
{
    abre(QStringLiteral("TFrmCadKit"));
    // The open kit may have been renamed or deleted there.
    if (Logica.TemKit())
        abreKit(Logica.Kit().iCodKit);
}

// After a database error the window is left untouched, with its unsaved observations.
void TFrmNovoMontKit::BtnExcluirKitClick()
{
    if (tenta([this] { Logica.ExcluiKit(); })) {
        m_obsAlterada = false;
        mostraKit();
    }
}

// Splits the text into quantity and code, looks the code up and includes what was found: nothing
// gives a notice, one match goes straight in, several open the finder. Text that can't be split,
// or a failed query, ends before the kit is repainted.
void TFrmNovoMontKit::EdtPesqProdReturn()
{
    if (!entraPesquisa(EdtPesqProd))
        return;
    QString sQtd, sCodigo;
    const TMontKit::TSeparacao sep = Logica.Separa(EdtPesqProd->text(), sQtd, sCodigo);
    if (sep != TMontKit::TSeparacao::Ok) {
        EdtPesqProd->setFocus();
        return;
    }
    QList<int> achados;
    if (!tenta([&] { achados = Logica.Produtos(sCodigo); }))
        return;
    if (achados.isEmpty()) {
        m_p.Mensagens().Aviso(QStringLiteral("Nenhum produto encontrado."), kAviso);
    } else if (achados.size() == 1) {
        // A single match takes the quantity typed in the field, while products picked in the
        // finder bring their own.
        tenta([&] { Logica.IncluiProduto(sQtd, achados.first()); });
    } else {
        // The pick list: a single pick would leave it empty.
        incluiProdutos(Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmPesqProdGeral"), m_p, this,
                                                     {{"sPesq", sCodigo}, {"bFiltraValor", false}, {"bFiltraDestinacao", true}, {"bEntraNF", false}})
                           .Escolhidos<TProdutoEscolhido>());
    }
    // Repaints after each of the three cases, so items, total and kit state match the database
    // even if an inclusion failed halfway.
    mostraKit();
    EdtPesqProd->setFocus();
    // The next search can be typed at once over the last one.
    EdtPesqProd->selectAll();
}

// The same steps as the product search, with services; the finder needs only the text to look for.
void TFrmNovoMontKit::EdtPesqSvReturn()
{
    if (!entraPesquisa(EdtPesqSv))
        return;
    QString sQtd, sCodigo;
    if (Logica.Separa(EdtPesqSv->text(), sQtd, sCodigo) != TMontKit::TSeparacao::Ok) {
        EdtPesqSv->setFocus();
        return;
    }
    QList<int> achados;
    if (!tenta([&] { achados = Logica.Servicos(sCodigo); }))
        return;
    if (achados.isEmpty()) {
        m_p.Mensagens().Aviso(QStringLiteral("Nenhum item encontrado."), kAviso);
    } else if (achados.size() == 1) {
        tenta([&] { Logica.IncluiServico(sQtd, achados.first()); });
    } else {
        // The pick list, in pick order: a single pick would leave it empty.
        const QList<TServicoEscolhido> escolhidos =
            Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmPesqServGeral"), m_p, this, {{"sPesq", sCodigo}})
                .Escolhidos<TServicoEscolhido>();
        // Stops at the first failure, or once no kit is open. Services included before that stay
        // in the kit.
        for (const TServicoEscolhido& e : escolhidos)
            if (!tenta([&] { Logica.IncluiServico(e.sQtd, e.iCodSv); }) || !Logica.TemKit())
                break;
    }
    mostraKit();
    EdtPesqSv->setFocus();
    EdtPesqSv->selectAll();
}

// The product finder's picks, in pick order.
void TFrmNovoMontKit::incluiProdutos(const QList<TProdutoEscolhido>& escolhidos)
{
    // A failure, or a kit that is no longer open, ends the loop; with five picks and an error on
    // the third, the first two remain included.
    for (const TProdutoEscolhido& e : escolhidos)
        if (!tenta([&] { Logica.IncluiProduto(e.sQtd.trimmed(), e.iCodEst); }) || !Logica.TemKit())
            return;
}

// Includes an item that exists only in the kit, with a description typed by the user. Products and
// services share this path and differ in the dialog's title and in the flag given to Logica.
void TFrmNovoMontKit::incluiAvulso(bool bServico)
{
    if (!Logica.TemKit()) {
        m_p.Mensagens().Aviso(s("Você deve selecionar um KIT antes de incluir um produto."), kAviso);
        DbEdtNomKit->setFocus();
        return;
    }
    Janelas::Propriedades props;
    if (bServico)
        props.append({"windowTitle", s("INFORME A DESCRIÇÃO DO SERVIÇO")});
    const std::optional<QString> sInformada =
        Janelas::AbreEscolhaEsmaecido(QStringLiteral("TfrmInfoDescProd"), m_p, this, props).Escolha<QString>();
    // The dialog was closed without a description, so nothing is included.
    if (!sInformada)
        return;
    sDescr = *sInformada;
    bPermiteInsert = true;
    // Clears the permission on every way out, so it can't outlast this one inclusion.
    const auto fim = qScopeGuard([this] { bPermiteInsert = false; });
    // Kept apart from the result of tenta, because IncluiAvulso can decline without a database
    // error.
    bool incluiu = false;
    tenta([&] { incluiu = Logica.IncluiAvulso(sDescr, bServico); });
    mostraKit();
    // The new row is found by its empty code and its description, cleaned by the same function
    // before comparing. The loop runs to the end, so with equal descriptions in rows 1 and 4 the
    // cursor stops at row 4.
    if (incluiu) {
        // The price of the new item is typed next.
        for (int i = 0; i < DbGridItens->rowCount(); ++i)
            if (DbGridItens->item(i, colCodigo) && DbGridItens->item(i, colCodigo)->text().isEmpty()
                && DbGridItens->item(i, colDescricao)->text() == TMontKit::LimpaDescricao(sDescr)) {
                DbGridItens->setCurrentCell(i, colValUni);
                DbGridItens->setFocus();
            }
    }
}

void TFrmNovoMontKit::BtnIncProdAvulsoClick() { incluiAvulso(false); }

void TFrmNovoMontKit::BtnIncSvAvulsoClick() { incluiAvulso(true); }

void TFrmNovoMontKit::ExcluiritemdoKIT1Click()
{
    const int linha = DbGridItens->currentRow();
    const QTableWidgetItem* d = linha >= 0 ? DbGridItens->item(linha, colDescricao) : nullptr;
    // With no row selected, Logica receives code 0 and an empty description, and its answer
    // decides whether the list is read again.
    const int iCodIte = d ? d->data(Qt::UserRole).toInt() : 0;
    bool excluiu = false;
    tenta([&] { excluiu = Logica.ExcluiItem(iCodIte, d ? d->text() : QString()); });
    if (excluiu) {
        mostraItens();
        mostraTotal();
    }
}

// Also called by done and before the simple applications open, hence the early return when nothing
// is pending. The flag falls only after a successful write, so after an error the text and the
// button remain.
void TFrmNovoMontKit::BtnSalvarClick()
{
    if (!m_obsAlterada)
        return;
    if (tenta([this] { Logica.GravaObs(DbMemoObs->toPlainText()); })) {
        m_obsAlterada = false;
        mostraKit();
    }
}

void TFrmNovoMontKit::BtnAddAplicSimplesClick()
{
    if (!Logica.TemKit()) {
        m_p.Mensagens().Aviso(s("Cadastre um KIT antes de utilizar essa função."), kAviso);
        return;
    }
    // Stores pending observations before the other window opens; does nothing when there are none.
    BtnSalvarClick();
    abre(QStringLiteral("TFrmAplicacaoProd"), {{"iCodKit", Logica.Kit().iCodKit}, {"bKit", true}});
    mostraAplicacoes();
}

void TFrmNovoMontKit::BtnAdicionarClick()
{
    // Applications written with no kit open would name no kit.
    if (!Logica.TemKit()) {
        m_p.Mensagens().Aviso(s("Cadastre um KIT antes de utilizar essa função."), kAviso);
        return;
    }
    // This window takes the kit's code as iCodPK, while the one for simple applications takes it
    // as iCodKit; bKit goes with both.
    abre(QStringLiteral("TFrmAddAplicacao"), {{"iCodPK", Logica.Kit().iCodKit}, {"bKit", true}});
    mostraAplicacoes();
}

void TFrmNovoMontKit::BtnRemoverSelClick()
{
    const int linha = DbGridAplic->currentRow();
    // Without a current row the code sent is 0, and the grid is repainted only if Logica reports a
    // removal.
    const QTableWidgetItem* item = linha >= 0 ? DbGridAplic->item(linha, 0) : nullptr;
    bool removeu = false;
    tenta([&] { removeu = Logica.RemoveAplicacao(item ? item->data(Qt::UserRole).toInt() : 0); });
    if (removeu)
        mostraAplicacoes();
}

// Qt sends accept, reject, Esc and the close button through here, so one question about unsaved
// observations covers every way of closing.
void TFrmNovoMontKit::done(int r)
{
    // The disabled button counts too: abertura turns it off when there is no kit to save to.
    if (m_obsAlterada && BtnSalvar->isEnabled()) {
        if (m_p.Mensagens().Pergunta(s("Existem alterações na montagem de KIT que não foram salvas. Deseja salvar as alterações?"),
                                     kPergunta))
            BtnSalvarClick();
        m_obsAlterada = false;
    }
    // Closing with Esc or the window's button is reported as accepted, so the caller can't take it
    // for a cancelled operation; other results pass unchanged.
    QDialog::done(r == QDialog::Rejected ? QDialog::Accepted : r);
}
