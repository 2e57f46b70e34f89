/*
 * Builds the order window in code and keeps it in step with the record m_os, which holds the
 * order's data and decides what may be done with it. An edit travels from a widget's signal
 * through campo() to m_os.DefineCampo(), and the answer comes back through mostra(), which refills
 * the header and, when needed, reloads the line tabs. While code fills the widgets m_carregando is
 * raised, so that filling is not taken for typing. Lines being typed stay in their tabs until
 * saiDasGrades() posts them, so the save handlers call it first. The callbacks set in
 * ligaGanchos() let the record ask the user something without knowing this window.
 */
#include "orders/FrmOs.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "orders/AbaInsumosOs.h"
#include "orders/AbaPecasOs.h"
#include "orders/AbaServicosOs.h"
#include "orders/ComissoesOs.h"
#include "orders/KitsOs.h"
#include "orders/SituacoesOs.h"
#include "orders/PagamentosOs.h"
#include "orders/RecebimentoOs.h"
#include "orders/StatusOs.h"
#include "orders/SeguradoraOs.h"
#include "orders/VisaoGeralOs.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "ui/FrmData.h"
#include "ui/JanelaPrincipal.h"
#include "pickers/FrmCliBloq.h"
#include "context/ClienteEscolhido.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

REGISTRA_JANELA(TFrmOs);

namespace {

// A date edit whose lowest value, the zero date, stands for "no date".
const QDate kSemData(1899, 12, 30);

// An empty stored date becomes the lowest date of the edits, which they draw as a blank.
// dataOuNula() is the way back, so an order without a date shows an empty field and not a day in
// 1899.
QDate dataOuZero(const QVariant& v) { return TOs::DataVazia(v) ? kSemData : v.toDate(); }

// The null is given the type QDate so the column gets an empty date and not an untyped value. A
// chosen day passes through unchanged; the zero date, 30/12/1899, becomes null.
QVariant dataOuNula(const QDate& d) { return d == kSemData ? QVariant(QMetaType::fromType<QDate>()) : QVariant(d); }

// Suggestions, not a closed list: the combo is editable and takes other texts up to the 20
// characters set in montaCabecalho(). The empty first entry lets a warranty be cleared from the
// list.
const QStringList kKmGarantia = {QString(), QStringLiteral("500 KM"), QStringLiteral("1.000 KM"), QStringLiteral("1.500 KM"),
                                 QStringLiteral("2.000 KM"), QStringLiteral("3.000 KM"), QStringLiteral("4.000 KM"),
                                 QStringLiteral("5.000 KM"), QStringLiteral("10.000 KM"), QStringLiteral("20.000 KM"),
                                 QStringLiteral("30.000 KM"), QStringLiteral("40.000 KM"), QStringLiteral("50.000 KM"),
                                 QStringLiteral("100.000 KM"), QStringLiteral("200.000 KM")};
// The text itself is what goes to the record, there is no code behind it. Rewording an entry
// therefore changes what new orders are given, while orders already stored keep the former wording
// and still show it, because mostra() writes the text and does not look up an index.
const QStringList kMesGarantia = {QString(), QStringLiteral("30 DIAS"), QStringLiteral("60 DIAS"), QStringLiteral("90 DIAS"),
                                  QStringLiteral("6 MESES"), QStringLiteral("1 ANO"), QStringLiteral("2 ANOS")};

QPushButton* botaoFrmOs(QWidget* pai, const char* nome, const QString& texto, const QString& dica = QString())
{
    auto* b = cria<QPushButton>(pai, nome);
    b->setText(texto);
    b->setToolTip(dica);
    // Push buttons in a QDialog are auto-default, so Enter in a line edit would also click one of
    // them. Enter in EdtNumOS has to end in EdtNumOSReturnPressed() and nothing else.
    b->setAutoDefault(false);
    return b;
}

// QDateEdit has no empty state, so its minimum plays that part: while the value equals kSemData,
// Qt draws the special text instead of the date. Code that reads such an edit has to pass the
// value through dataOuNula().
QDateEdit* editData(QWidget* pai, const char* nome)
{
    auto* e = cria<TEditData>(pai, nome);
    e->setMinimumDate(kSemData);
    // An empty special text would switch this feature off and show 30/12/1899, hence the single
    // space.
    e->setSpecialValueText(QStringLiteral(" "));
    e->setDate(kSemData);
    return e;
}

// Whether the window w belongs to the order window: the window itself, or one opened over it
// (by its parent or, for windows without one, by the window it stands over).
bool daJanela(const QWidget* janela, QWidget* w)
{
    // Remembers the windows already climbed, so a ring of parents and transient links ends the
    // loop instead of keeping it running.
    QSet<QWidget*> vistos;
    while (w && !vistos.contains(w)) {
        if (w == janela)
            return true;
        vistos.insert(w);
        QWidget* pai = w->parentWidget();
        const QWindow* sobre = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
        // A window without a parent widget may still stand over another one by its native handle.
        // QWindow does not lead back to its widget, so the top-level widgets are searched for the
        // one holding that handle. Example: a parentless box standing over a finder that has this
        // window as parent climbs from box to finder to order window, and counts as its own.
        if (!pai && sobre) {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->windowHandle() == sobre)
                    pai = t;
        }
        // A parent may be an inner widget, so window() takes its top-level window and the next
        // turn starts from there. With neither a parent nor a window beneath, w becomes null and
        // the answer is false.
        w = pai ? pai->window() : nullptr;
    }
    return false;
}

} // namespace

TFrmOs::~TFrmOs()
{
    // These objects are let go before the pages are deleted and before the members are destroyed,
    // so they end while the window's widgets and m_os still exist.
    m_receb.reset();
    m_status.reset();
    m_pgts.reset();
    m_seg.reset();
    m_cms.reset();
    m_kits.reset();
    m_sit.reset();
    // No page change reaches this window while its pages go.
    disconnect(PageControl, nullptr, this, nullptr);
    // The tabs were given a reference to m_os, a member of this class. Left to QWidget's
    // destructor they would be deleted after the members are gone, with that reference dangling,
    // so they are deleted here while m_os still stands.
    delete PageControl;
    PageControl = nullptr;
}

// Without a kind the window works on a service order. Windows over another kind use the
// constructor below, and the texts that differ are then chosen by m_os.EhOrcamento().
TFrmOs::TFrmOs(TDMPrincipal& principal, QWidget* pai) : TFrmOs(principal, pai, TOs::OrdemServico) {}

TFrmOs::TFrmOs(TDMPrincipal& principal, QWidget* pai, TOs::TTipo tipo) : QDialog(pai), m_p(principal), m_os(principal, tipo)
{
    setObjectName(QStringLiteral("FrmOs"));
    setWindowTitle(s("ORDEM DE SERVIÇO"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The order of these calls counts: ligaCampos() connects fields that montaTela() creates, and
    // ligaGanchos() reaches into the logic of the tabs created there.
    montaTela();
    montaClienteVeiculo(); // customer and vehicle, photos, stock requests, reminders, manual
    ligaCampos();
    ligaGanchos();
    OsVec = new QTimer(this);
    OsVec->setObjectName(QStringLiteral("OsVec"));
    // Starts half a second after the window becomes active. Further activations restart the wait
    // until OsVecTimer() has run once; after that changeEvent() no longer starts it.
    OsVec->setSingleShot(true);
    OsVec->setInterval(500);
    connect(OsVec, &QTimer::timeout, this, &TFrmOs::OsVecTimer);
    TimerRefresh = new QTimer(this);
    TimerRefresh->setObjectName(QStringLiteral("TimerRefresh"));
    // Starting a running timer begins its wait again, so several conflicts reported within 300 ms
    // end in one reload. The delay also lets the record's call that reported the conflict return
    // before the record is read again.
    TimerRefresh->setSingleShot(true);
    TimerRefresh->setInterval(300);
    connect(TimerRefresh, &QTimer::timeout, this, &TFrmOs::TimerRefreshTimer);
    resize(1000, 700);
}

// The order's wording comes first and the budget's second. Both are plain strings, so swapped
// arguments would compile and show the wrong texts.
QString TFrmOs::doTipo(const char* sOs, const char* sOrc) const { return s(m_os.EhOrcamento() ? sOrc : sOs); }

// Builds from top to bottom: navigation bar, status line, tabs, note, discount panel and totals.
// The clicks are connected near the end because BtnCadMsg, BtnKm, BtnSelGerente and Btnatuvec come
// into being in montaCabecalho(), halfway through.
void TFrmOs::montaTela()
{
    auto* lay = new QVBoxLayout(this);

    auto* barra = new QHBoxLayout;
    BtnPrimeiro = botaoFrmOs(this, "BtnPrimeiro", s("Primeiro"), QStringLiteral("F2"));
    BtnUltimo = botaoFrmOs(this, "BtnUltimo", s("Último"), QStringLiteral("F3"));
    BtnAnterior = botaoFrmOs(this, "BtnAnterior", s("Anterior"), QStringLiteral("F4"));
    BtnProximo = botaoFrmOs(this, "BtnProximo", s("Próximo"), QStringLiteral("F5"));
    BtnNovo = botaoFrmOs(this, "BtnNovo", s("Novo"), QStringLiteral("F6"));
    BtnSalvar = botaoFrmOs(this, "BtnSalvar", s("Salvar"), QStringLiteral("F7"));
    BtnCancelar = botaoFrmOs(this, "BtnCancelar", s("Cancelar"), QStringLiteral("F8"));
    BtnImprimir = botaoFrmOs(this, "BtnImprimir", s("Impressão / e-mail"), QStringLiteral("F9"));
    BtnAtualizar = botaoFrmOs(this, "BtnAtualizar", s("Atualizar (Rede)"), QStringLiteral("F10"));
    for (QPushButton* b : {BtnPrimeiro, BtnUltimo, BtnAnterior, BtnProximo, BtnNovo, BtnSalvar, BtnCancelar, BtnImprimir, BtnAtualizar})
        barra->addWidget(b);
    barra->addStretch();
    LblLocalizar = cria<QLabel>(this, "LblLocalizar");
    LblLocalizar->setText(s("Localizar OS Nº:"));
    barra->addWidget(LblLocalizar);
    EdtNumOS = cria<QLineEdit>(this, "EdtNumOS");
    EdtNumOS->setToolTip(QStringLiteral("CTRL+P"));
    EdtNumOS->setMaximumWidth(120);
    barra->addWidget(EdtNumOS);
    lay->addLayout(barra);

    auto* linhaStatus = new QHBoxLayout;
    LblRotuloNumero = cria<QLabel>(this, "LblRotuloNumero");
    LblRotuloNumero->setText(s("OS Nº:"));
    linhaStatus->addWidget(LblRotuloNumero);
    LblNumero = cria<QLabel>(this, "LblNumero");
    QFont negrito = LblNumero->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 4);
    LblNumero->setFont(negrito);
    linhaStatus->addWidget(LblNumero);
    LblStatus = cria<QLabel>(this, "LblStatus");
    LblStatus->setFont(negrito);
    linhaStatus->addWidget(LblStatus);
    BtnEnviaCaixa = botaoFrmOs(this, "BtnEnviaCaixa", s("Receber..."));
    BtnCorrigir = botaoFrmOs(this, "BtnCorrigir", s("Corrigir"));
    BtnConcluirCorrecao = botaoFrmOs(this, "BtnConcluirCorrecao", s("Concluir correção"));
    BtnReabrirOS = botaoFrmOs(this, "BtnReabrirOS", s("Reabrir OS"));
    BtnCancelarOS = botaoFrmOs(this, "BtnCancelarOS", s("Cancelar OS"));
    BtnVisualizarFatura = botaoFrmOs(this, "BtnVisualizarFatura", s("Visualizar Fatura"));
    BtnBloqOS = botaoFrmOs(this, "BtnBloqOS", s("Bloquear OS"), s("Bloqueia/Desbloqueia essa OS para que so possa ser alterada com senha"));
    // These six start hidden and botoesStatus() brings up those the order's status allows.
    // BtnBloqOS stays out of the loop: it remains visible and is disabled while there is no order.
    for (QPushButton* b : {BtnEnviaCaixa, BtnCorrigir, BtnConcluirCorrecao, BtnReabrirOS, BtnCancelarOS, BtnVisualizarFatura}) {
        b->setVisible(false);
        linhaStatus->addWidget(b);
    }
    // Receiving and the invoice (FrmOsRecebimento.cpp); correcting, reopening and cancelling
    // (FrmOsStatus.cpp).
    connect(BtnEnviaCaixa, &QPushButton::clicked, this, &TFrmOs::BtnEnviaCaixaClick);
    connect(BtnVisualizarFatura, &QPushButton::clicked, this, &TFrmOs::BtnVisualizarFaturaClick);
    connect(BtnCorrigir, &QPushButton::clicked, this, &TFrmOs::BtnCorrigirClick);
    connect(BtnConcluirCorrecao, &QPushButton::clicked, this, &TFrmOs::BtnConcluirCorrecaoClick);
    connect(BtnReabrirOS, &QPushButton::clicked, this, &TFrmOs::BtnReabrirOSClick);
    connect(BtnCancelarOS, &QPushButton::clicked, this, &TFrmOs::BtnCancelarOSClick);
    linhaStatus->addWidget(BtnBloqOS);
    linhaStatus->addStretch();
    ChkboxOsCli = cria<QCheckBox>(this, "ChkboxOsCli");
    ChkboxOsCli->setText(s("&Visualizar somente OS desse cliente"));
    linhaStatus->addWidget(ChkboxOsCli);
    lay->addLayout(linhaStatus);

    PageControl = cria<QTabWidget>(this, "PageControl");
    // The header comes before the other tabs because montaAbas() connects signals of VisaoGeral,
    // which is created here.
    TabGeral = montaCabecalho();
    PageControl->addTab(TabGeral, s("Visão &Geral"));
    montaAbas();
    lay->addWidget(PageControl, 1);

    LblNotaDesconto = cria<QLabel>(this, "LblNotaDesconto");
    LblNotaDesconto->setText(s("Nota: SEM LOGIN quer dizer, não havia nenhum usuário cadastrado no sistema, quando o desconto foi autorizado."));
    // Hidden until mostra() finds an order whose status buttons report bNotaSemLogin.
    LblNotaDesconto->setVisible(false);
    lay->addWidget(LblNotaDesconto);

    auto* totais = new QHBoxLayout;
    BtnDefeitos = botaoFrmOs(this, "BtnDefeitos", s("&Defeitos"));
    BtnDesconto = botaoFrmOs(this, "BtnDesconto", s("De&finir descontos"));
    totais->addWidget(BtnDefeitos);
    // ---- "Re&latório" ----
    BtnRelatOS = botaoFrmOs(this, "BtnRelatOS", s("Re&latório"));
    totais->addWidget(BtnRelatOS);
    connect(BtnRelatOS, &QPushButton::clicked, this, &TFrmOs::BtnRelatOSClick);
    // ---- end of "Re&latório" ----
    // ---- "CheckList" (FrmOsCheckList.cpp) ----
    BtnCheckList = botaoFrmOs(this, "BtnCheckList", s("CheckList"));
    totais->addWidget(BtnCheckList);
    montaChkList();
    // ---- end of "CheckList" ----
    totais->addWidget(BtnDesconto);
    totais->addStretch();
    LblSubTotal = cria<QLabel>(this, "LblSubTotal");
    LblDescontos = cria<QLabel>(this, "LblDescontos");
    LblTotal = cria<QLabel>(this, "LblTotal");
    LblTotal->setFont(negrito);
    totais->addWidget(new QLabel(s("Sub-Total:"), this));
    totais->addWidget(LblSubTotal);
    totais->addWidget(new QLabel(s("Descontos:"), this));
    totais->addWidget(LblDescontos);
    totais->addWidget(new QLabel(s("Total:"), this));
    totais->addWidget(LblTotal);
    // Has to come after LblDescontos is created, since montaDescontos() also sets that label's
    // tooltip and cursor. The panel goes above the totals that open it.
    lay->addWidget(montaDescontos());
    lay->addLayout(totais);

    LigaTeclas(this, {{Qt::Key_F2, BtnPrimeiro}, {Qt::Key_F3, BtnUltimo}, {Qt::Key_F4, BtnAnterior}, {Qt::Key_F5, BtnProximo},
                      {Qt::Key_F6, BtnNovo}, {Qt::Key_F7, BtnSalvar}, {Qt::Key_F8, BtnCancelar}, {Qt::Key_F9, BtnImprimir},
                      {Qt::Key_F10, BtnAtualizar}});
    // F11 and Ctrl+P have no button to press, so they get shortcuts of their own.
    auto* geral = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(geral, &QShortcut::activated, this, &TFrmOs::PesquisaGeral);
    auto* localizar = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(localizar, &QShortcut::activated, this, [this] {
        EdtNumOS->setFocus();
        EdtNumOS->selectAll();
    });

    // The buttons that save the order take no focus on a click: the save posts the typed lines
    // itself, so a line its page refuses is told once and stays in front, instead of being
    // refused (its quantity set back) as the focus leaves the grid and then saved.
    for (QPushButton* b : {BtnSalvar, BtnDefeitos, BtnDesconto, BtnCadMsg, BtnSelGerente})
        b->setFocusPolicy(Qt::TabFocus);
    connect(BtnPrimeiro, &QPushButton::clicked, this, &TFrmOs::BtnPrimeiroClick);
    connect(BtnUltimo, &QPushButton::clicked, this, &TFrmOs::BtnUltimoClick);
    connect(BtnAnterior, &QPushButton::clicked, this, &TFrmOs::BtnAnteriorClick);
    connect(BtnProximo, &QPushButton::clicked, this, &TFrmOs::BtnProximoClick);
    connect(BtnNovo, &QPushButton::clicked, this, &TFrmOs::BtnNovoClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmOs::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmOs::BtnCancelarClick);
    connect(BtnAtualizar, &QPushButton::clicked, this, &TFrmOs::BtnAtualizarClick);
    connect(EdtNumOS, &QLineEdit::returnPressed, this, &TFrmOs::EdtNumOSReturnPressed);
    // The signal is clicked and not toggled, because mostra() also sets the check mark; toggled
    // would take that for the user's choice and read the range again.
    connect(ChkboxOsCli, &QCheckBox::clicked, this, &TFrmOs::ChkboxOsCliClick);
    connect(BtnCadMsg, &QPushButton::clicked, this, &TFrmOs::BtnCadMsgClick);
    connect(BtnKm, &QPushButton::clicked, this, &TFrmOs::BtnKmClick);
    connect(BtnSelGerente, &QPushButton::clicked, this, &TFrmOs::BtnSelGerenteClick);
    connect(Btnatuvec, &QPushButton::clicked, this, &TFrmOs::BtnatuvecClick);
    connect(BtnDefeitos, &QPushButton::clicked, this, &TFrmOs::BtnDefeitosClick);
    connect(BtnDesconto, &QPushButton::clicked, this, &TFrmOs::BtnDescontoClick);
    connect(BtnBloqOS, &QPushButton::clicked, this, &TFrmOs::BtnBloqOSClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmOs::BtnImprimirClick);
    // Tab goes from the order number straight to the entry date, past the buttons of the status
    // line that were created in between.
    setTabOrder(EdtNumOS, EdtDatEnt);
}

QWidget* TFrmOs::montaCabecalho()
{
    auto* caixa = cria<QWidget>(this, "TabGeral");
    auto* g = new QGridLayout(caixa);
    // One row of the header: each field after its caption, the last field taking what is left.
    struct TPar {
        const char* rotulo;
        QWidget* campo;
        int largura = 1;
    };
    int l = 0;
    // Places one row and moves l to the next, so rows appear in the order of the calls. Traced for
    // the customer: the caption takes column 0, LblCodCli column 1 and LblCliente, with a width of
    // 4, columns 2 to 5. The rows below that span the whole header are given 6 columns for the
    // same reason; a wider row would add a seventh and shift the layout.
    const auto linha = [&](std::initializer_list<TPar> pares) {
        int c = 0;
        for (const TPar& p : pares) {
            if (p.rotulo)
                g->addWidget(new QLabel(s(p.rotulo), caixa), l, c++);
            g->addWidget(p.campo, l, c, 1, p.largura);
            c += p.largura;
        }
        ++l;
    };

    LblCliente = cria<QLabel>(caixa, "LblCliente");
    LblCliente->setCursor(Qt::PointingHandCursor);
    LblCodCli = cria<QLabel>(caixa, "LblCodCli");
    LblCodCli->setCursor(Qt::PointingHandCursor);
    LblVeiculo = cria<QLabel>(caixa, "LblVeiculo");
    LblPlaca = cria<QLabel>(caixa, "LblPlaca");
    Btnatuvec = botaoFrmOs(caixa, "Btnatuvec", s("Atualizar veículo conforme cadastro do cliente"));
    linha({{"Cliente:", LblCodCli}, {nullptr, LblCliente, 4}});
    linha({{"Veículo:", LblVeiculo, 2}, {"Placa:", LblPlaca}, {nullptr, Btnatuvec}});

    EdtDatEnt = editData(caixa, "EdtDatEnt");
    EdtHorEnt = cria<TEditHora>(caixa, "EdtHorEnt");
    EdtDatSai = editData(caixa, "EdtDatSai");
    EdtHorSai = cria<TEditHora>(caixa, "EdtHorSai");
    EdtDatPrv = editData(caixa, "EdtDatPrv");
    EdtHorPrv = cria<TEditHora>(caixa, "EdtHorPrv");
    LblKm = cria<QLabel>(caixa, "LblKm");
    BtnKm = botaoFrmOs(caixa, "BtnKm", s("KM"));
    linha({{"Entrada:", EdtDatEnt}, {nullptr, EdtHorEnt}, {"Saída:", EdtDatSai}, {nullptr, EdtHorSai}});
    linha({{"Previsão:", EdtDatPrv}, {nullptr, EdtHorPrv}, {"Quilometragem:", LblKm}, {nullptr, BtnKm}});

    CmbKmGar = cria<QComboBox>(caixa, "CmbKmGar");
    CmbMesGar = cria<QComboBox>(caixa, "CmbMesGar");
    for (auto [cmb, lista] : {std::pair{CmbKmGar, &kKmGarantia}, std::pair{CmbMesGar, &kMesGarantia}}) {
        cmb->setEditable(true);
        cmb->addItems(*lista);
        cmb->lineEdit()->setMaxLength(20);
    }
    EdtPrisma = cria<QLineEdit>(caixa, "EdtPrisma");
    EdtPrisma->setMaxLength(10);
    linha({{"Garantia:", CmbMesGar}, {nullptr, CmbKmGar}, {"Prisma:", EdtPrisma}});

    DbCmbMsg = cria<QComboBox>(caixa, "DbCmbMsg");
    BtnCadMsg = botaoFrmOs(caixa, "BtnCadMsg", QStringLiteral("..."));
    linha({{"Mensagem:", DbCmbMsg, 4}, {nullptr, BtnCadMsg}});

    EdtNumNF = cria<QLineEdit>(caixa, "EdtNumNF");
    EdtNumNF->setMaxLength(40);
    EdtNumNFE = cria<QLineEdit>(caixa, "EdtNumNFE");
    EdtNumNFCE = cria<QLineEdit>(caixa, "EdtNumNFCE");
    // Only digits go into the NF-e and NFC-e numbers.
    for (QLineEdit* e : {EdtNumNFE, EdtNumNFCE})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), e));
    linha({{"NFS-e:", EdtNumNF}, {"NF-e:", EdtNumNFE}, {"NFC-e:", EdtNumNFCE}});

    LblGerente = cria<QLabel>(caixa, "LblGerente");
    BtnSelGerente = botaoFrmOs(caixa, "BtnSelGerente", s("Selecionar Gerente"));
    linha({{"Gerente:", LblGerente, 2}, {nullptr, BtnSelGerente}});
    g->addWidget(montaSituacao(caixa), l++, 0, 1, 6);

    MemoObsInt = cria<QPlainTextEdit>(caixa, "MemoObsInt");
    MemoObsImp = cria<QPlainTextEdit>(caixa, "MemoObsImp");
    // Three lines at the least: the header carries the situation and customer rows too and must
    // still fit a 768-line screen.
    for (QPlainTextEdit* m : {MemoObsInt, MemoObsImp})
        m->setMinimumHeight(m->fontMetrics().lineSpacing() * 3 + 2 * m->frameWidth() + 4);
    g->addWidget(new QLabel(s("Observações internas:"), caixa), l, 0, 1, 3);
    g->addWidget(new QLabel(s("Observações impressas:"), caixa), l, 3, 1, 3);
    ++l;
    g->addWidget(MemoObsInt, l, 0, 1, 3);
    g->addWidget(MemoObsImp, l, 3, 1, 3);
    // Spare height is shared between this row and the overview below, one part to the observations
    // and three to the overview; the rows above keep their own height.
    g->setRowStretch(l, 1);
    ++l;
    VisaoGeral = new TVisaoGeralOs(m_p, m_os, caixa);
    g->addWidget(VisaoGeral, l, 0, 1, 6);
    g->setRowStretch(l, 3);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(4, 1);
    return caixa;
}

QWidget* TFrmOs::montaDescontos()
{
    PnlDescontos = cria<QGroupBox>(this, "PnlDescontos");
    PnlDescontos->setTitle(s("  DESCONTOS  "));
    auto* g = new QGridLayout(PnlDescontos);
    // A row carries the addresses of the window's label pointers, so creating the labels in the
    // loop also fills members such as LblDesGer and LblPorcGer that mostra() writes to later.
    struct TLinha {
        const char* rotulo;
        QLabel** valor;
        const char* nomeValor;
        QLabel** porc;
        const char* nomePorc;
    };
    int l = 0;
    for (const TLinha& d : {TLinha{"Geral:", &LblDesGer, "LblDesGer", &LblPorcGer, "LblPorcGer"},
                            TLinha{"Produtos:", &LblDesPc, "LblDesPc", &LblPorcPc, "LblPorcPc"},
                            TLinha{"Serviços:", &LblDesSv, "LblDesSv", &LblPorcSv, "LblPorcSv"}}) {
        *d.valor = cria<QLabel>(PnlDescontos, d.nomeValor);
        *d.porc = cria<QLabel>(PnlDescontos, d.nomePorc);
        g->addWidget(new QLabel(s(d.rotulo), PnlDescontos), l, 0);
        g->addWidget(new QLabel(QStringLiteral("R$"), PnlDescontos), l, 1);
        g->addWidget(*d.valor, l, 2);
        g->addWidget(*d.porc, l, 3);
        g->addWidget(new QLabel(QStringLiteral("%"), PnlDescontos), l, 4);
        ++l;
    }
    BtnDefDescontos = botaoFrmOs(PnlDescontos, "BtnDefDescontos", s("De&finir descontos"));
    // Alt+F stays the window's own "De&finir descontos".
    BtnDefDescontos->setShortcut(QKeySequence());
    BtnFechaDescontos = botaoFrmOs(PnlDescontos, "BtnFechaDescontos", QStringLiteral(" X"));
    g->addWidget(BtnDefDescontos, l, 0, 1, 4);
    g->addWidget(BtnFechaDescontos, 0, 5);
    connect(BtnDefDescontos, &QPushButton::clicked, this, &TFrmOs::BtnDescontoClick);
    connect(BtnFechaDescontos, &QPushButton::clicked, PnlDescontos, &QWidget::hide);
    PnlDescontos->setVisible(false);
    // QLabel has no clicked signal. The tooltip and the hand cursor announce the click, and
    // eventFilter() catches the release of the mouse on the label.
    LblDescontos->setToolTip(s("Clique para ver os detalhes dos descontos"));
    LblDescontos->setCursor(Qt::PointingHandCursor);
    return PnlDescontos;
}

// Every header field goes into the record as typed; the record's edit check may refuse it, and
// the stored values are then shown again. Entering a field runs its guards first.
void TFrmOs::ligaCampos()
{
    // Each field's change signal, its column and how its value is stored.
    const auto liga = [this](auto* w, auto sinal, const char* coluna, auto valor) {
        // The lambda keeps the pointer coluna and not a copy of its text, so the column name must
        // be a string literal or live as long as the window. valor turns what the signal carries
        // into what is stored. With m_carregando set nothing is sent; otherwise showing an order
        // would write its own values back and could run its edit checks.
        connect(w, sinal, this, [this, coluna, valor](const auto& v) {
            if (!m_carregando)
                campo(coluna, valor(v));
        });
    };
    const auto comoEsta = [](const auto& v) { return QVariant(v); };
    // An emptied number is stored as a null integer and not as zero. The validators of the two
    // fields using this let through at most nine digits, so toInt() cannot overflow: 999999999 is
    // below the limit of 2147483647.
    const auto inteiro = [](const QString& t) {
        return t.trimmed().isEmpty() ? QVariant(QMetaType::fromType<int>()) : QVariant(t.toInt());
    };
    liga(EdtDatEnt, &QDateEdit::dateChanged, "CM_DAT_ENT", dataOuNula);
    liga(EdtDatPrv, &QDateEdit::dateChanged, "CM_DATE_PRV", dataOuNula);
    liga(EdtHorEnt, &QTimeEdit::timeChanged, "CM_HOR_ENT", comoEsta);
    liga(EdtHorSai, &QTimeEdit::timeChanged, "CM_HOR_SAI", comoEsta);
    liga(EdtHorPrv, &QTimeEdit::timeChanged, "CM_HOR_PRV", comoEsta);
    // textEdited comes from typing alone, so the setText() calls in mostra() do not raise it. The
    // date, time and combo signals come for both and depend on m_carregando to tell them apart.
    liga(EdtPrisma, &QLineEdit::textEdited, "CM_PRI_OS", comoEsta);
    liga(EdtNumNF, &QLineEdit::textEdited, "CM_NUM_NF", comoEsta);
    liga(EdtNumNFE, &QLineEdit::textEdited, "CM_NUM_NFE", inteiro);
    liga(EdtNumNFCE, &QLineEdit::textEdited, "CM_NUM_NFCE", inteiro);
    liga(CmbKmGar, &QComboBox::currentTextChanged, "CM_KM_GAR", comoEsta);
    liga(CmbMesGar, &QComboBox::currentTextChanged, "CM_MES_GAR", comoEsta);
    // An exit date chosen while the order is being edited brings the server's time along.
    connect(EdtDatSai, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (m_carregando)
            return;
        campo("CM_DAT_SAI", dataOuNula(d));
        // Clearing the date leaves the time as it was. Otherwise the time goes to the record
        // through campo() first and then into the widget with m_carregando raised, so that
        // timeChanged does not store it a second time.
        if (d != kSemData && m_os.Pendente()) {
            const QTime agora = m_p.HoraServidor().time();
            campo("CM_HOR_SAI", agora);
            m_carregando = true;
            EdtHorSai->setTime(agora);
            m_carregando = false;
        }
    });
    // activated comes from the user's choice and not from setCurrentIndex(), so no m_carregando
    // test is needed. The blank first item carries the code -1, which is stored as null; mostra()
    // turns a null back into -1 to find that item.
    connect(DbCmbMsg, &QComboBox::activated, this, [this](int i) {
        const QVariant cod = DbCmbMsg->itemData(i);
        campo("CM_COD_MSG", cod.toInt() > 0 ? cod : QVariant(QMetaType::fromType<int>()));
    });
    const auto memo = [this](QPlainTextEdit* m, const char* coluna, int iLimite) {
        connect(m, &QPlainTextEdit::textChanged, this, [this, m, coluna, iLimite] {
            if (m_carregando)
                return;
            // QPlainTextEdit has no maximum length, so the whole text is measured after the
            // change. Pasting 300 characters into an empty MemoObsImp, whose limit is 254, leaves
            // the first 254; typing in the middle of a full one pushes the last character out.
            QString t = m->toPlainText();
            if (t.size() > iLimite) {
                // The edit's limit: what goes past it is not taken.
                t.truncate(iLimite);
                // setPlainText() raises textChanged again, and m_carregando makes that inner call
                // return at once. It also puts the cursor at the start, so the cursor is taken
                // back to the end for the typing to go on.
                m_carregando = true;
                m->setPlainText(t);
                m->moveCursor(QTextCursor::End);
                m_carregando = false;
            }
            campo(coluna, t);
        });
    };
    memo(MemoObsInt, "CM_OBS_INT", 999);
    memo(MemoObsImp, "CM_OBS_IMP", 254);

    // Ties a header widget to the record's guard for it. eventFilter() looks the guard up here,
    // botoes() enables these widgets according to whether there is an order, and the loop below
    // installs the filter. A new header field needs an entry here besides its signal above;
    // without it the field would be stored but skip the entry guard.
    m_campos = {{EdtDatEnt, TOs::TCampo::DatEnt}, {EdtHorEnt, TOs::TCampo::HorEnt},  {EdtDatSai, TOs::TCampo::DatSai},
                {EdtHorSai, TOs::TCampo::HorSai}, {EdtDatPrv, TOs::TCampo::DatPrv},  {EdtHorPrv, TOs::TCampo::HorPrv},
                {CmbKmGar, TOs::TCampo::KmGar},   {CmbMesGar, TOs::TCampo::MesGar},  {EdtPrisma, TOs::TCampo::Prisma},
                {DbCmbMsg, TOs::TCampo::Mensagem}, {EdtNumNF, TOs::TCampo::NumNF},    {EdtNumNFE, TOs::TCampo::NumNFE},
                {EdtNumNFCE, TOs::TCampo::NumNFCE}, {MemoObsInt, TOs::TCampo::ObsInt}, {MemoObsImp, TOs::TCampo::ObsImp}};
    for (QObject* o : m_campos.keys())
        o->installEventFilter(this);
    // These labels have no guard and stay out of m_campos; eventFilter() tests them by name before
    // it looks at the map.
    LblCliente->installEventFilter(this);
    LblCodCli->installEventFilter(this);
    LblDescontos->installEventFilter(this);
}

void TFrmOs::montaAbas()
{
    TabProdutos = new TAbaPecasOs(m_p, m_os, PageControl);
    TabProdutos->setObjectName(QStringLiteral("TabProdutos"));
    // One class serves both service tabs, and the flag tells them apart: false for the shop's
    // services, true for third-party ones.
    TabServicos = new TAbaServicosOs(m_p, m_os, false, PageControl);
    TabServicos->setObjectName(QStringLiteral("TabServicos"));
    TabTerceiros = new TAbaServicosOs(m_p, m_os, true, PageControl);
    TabTerceiros->setObjectName(QStringLiteral("TabTerceiros"));
    TabInsumos = new TAbaInsumosOs(m_p, m_os, PageControl);
    TabInsumos->setObjectName(QStringLiteral("TabInsumos"));
    PageControl->addTab(TabProdutos, s("&Produtos"));
    PageControl->addTab(TabServicos, s("&Serviços"));
    PageControl->addTab(TabTerceiros, s("Serv. de &Terceiros"));
    TabDevolucoes = new TDevolucoesOs(m_p, m_os, PageControl);
    TabDevolucoes->setObjectName(QStringLiteral("TabDevolucoes"));
    PageControl->addTab(TabDevolucoes, s("Devoluções"));
    PageControl->addTab(montaExtras(), s("Extras"));
    PageControl->addTab(montaRecebimentos(), s("Recebimentos"));
    PageControl->addTab(TabInsumos, s("Insumos"));
    PageControl->addTab(montaProfissionais(), s("Profissionais"));
    PageExtras->addTab(montaHistSituacao(PageExtras), s("Situações"));
    montaKits();
    // The read-only grids send the user to the tab where lines are entered.
    const auto vaiPara = [this](QWidget* aba) { return [this, aba] { PageControl->setCurrentWidget(aba); }; };
    connect(VisaoGeral, &TVisaoGeralOs::pedeProdutos, this, vaiPara(TabProdutos));
    connect(VisaoGeral, &TVisaoGeralOs::pedeServicos, this, vaiPara(TabServicos));
    connect(TabDevolucoes, &TDevolucoesOs::pedeProdutos, this, vaiPara(TabProdutos));
    // A change of lines changes the totals in the header and the overview; services also lay
    // out consumables.
    connect(TabProdutos, &TAbaPecasOs::alterou, this, [this] {
        // mostra() reloads the tabs for another order or when m_recarregarAbas is set, and a
        // changed line is neither. The overview is therefore reloaded by name, and the tab that
        // raised the signal is left as it is.
        mostra();
        VisaoGeral->Recarrega();
    });
    for (TAbaServicosOs* aba : {TabServicos, TabTerceiros})
        connect(aba, &TAbaServicosOs::alterou, this, [this] {
            mostra();
            VisaoGeral->Recarrega();
            TabInsumos->Recarrega();
        });
    connect(TabInsumos, &TAbaInsumosOs::alterou, this, [this] { mostra(); });
    connect(TabProdutos, &TAbaPecasOs::pedeFocoNumero, this, &TFrmOs::focaNumero);
    connect(TabServicos, &TAbaServicosOs::pedeFocoNumero, this, &TFrmOs::focaNumero);
    connect(TabTerceiros, &TAbaServicosOs::pedeFocoNumero, this, &TFrmOs::focaNumero);
    connect(TabInsumos, &TAbaInsumosOs::pedeFocoNumero, this, &TFrmOs::focaNumero);
    // Connected after the pages are added, so the page changes that addTab() raises while the
    // window is being built move no focus. Afterwards a line tab that comes to the front gets the
    // focus in its search field; the other pages are left to Qt.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] {
        QWidget* w = PageControl->currentWidget();
        if (w == TabProdutos)
            TabProdutos->FocaPesquisa();
        else if (w == TabServicos || w == TabTerceiros)
            static_cast<TAbaServicosOs*>(w)->FocaPesquisa();
        else if (w == TabInsumos)
            TabInsumos->FocaPesquisa();
    });
    // The counterpart, GravaConfiguracoes(), runs in reject() when the window closes in the
    // ordinary way.
    TabProdutos->LeConfiguracoes();
}

void TFrmOs::recarregaAbas()
{
    // mostra() compares this code with the record's: going from order 10 to 11 reloads the tabs,
    // showing 11 again does not. Code and flag are settled before the reloads, so a tab that leads
    // back to mostra() meanwhile does not start a second round, and a reload asked for during this
    // one is kept for the next mostra().
    m_codAbas = m_os.Codigo();
    m_recarregarAbas = false;
    TabProdutos->Recarrega();
    TabServicos->Recarrega();
    TabTerceiros->Recarrega();
    TabInsumos->Recarrega();
    VisaoGeral->Recarrega();
    TabDevolucoes->Recarrega();
}

bool TFrmOs::saiDasGrades()
{
    // Without an order there is nothing to post, and that counts as success.
    if (!m_os.TemOS())
        return true;
    // Posts the line being typed in the four line tabs. SaiDaGrade() stands to the left of && on
    // purpose: with the operands turned round, a refusal in the products would skip the other tabs
    // and leave their lines unposted.
    bool ok = TabProdutos->SaiDaGrade();
    ok = TabServicos->SaiDaGrade() && ok;
    ok = TabTerceiros->SaiDaGrade() && ok;
    ok = TabInsumos->SaiDaGrade() && ok;
    return ok;
}

void TFrmOs::ligaGanchos()
{
    // The header's and the lines' guards ask to unblock; the header then shows the new state.
    m_os.DesbloqueiaOS = [this] {
        // The answer goes back at once while the redraw waits for the event loop. The hook is
        // called from inside a guard, and running mostra() there would refill the very fields or
        // tabs the guard is working for.
        const bool r = m_os.BloqueiaOS();
        QTimer::singleShot(0, this, [this] { mostra(); });
        return r;
    };
    m_os.TimerRefresh = [this] { TimerRefresh->start(); };
    // A line whose product or service was replaced keeps none of the old one's commissions.
    const auto zera = [this](int iCodPk, int iCodOs, const QString& sTipo) { ZeraComissoes(iCodPk, iCodOs, sTipo); };
    TabProdutos->Logica().ZeraComissoes = zera;
    // The order keeps its code when its discount is zeroed, so without the flag the next mostra()
    // would leave the tabs showing their former values.
    m_os.DescontoZerado = [this] { m_recarregarAbas = true; };
    TabServicos->Logica().ZeraComissoes = zera;
    TabTerceiros->Logica().ZeraComissoes = zera;
    m_os.LiberaClienteBloqueado = [this](int iCodCli) { return TFrmCliBloq::Libera(m_p, this, iCodCli); };
    // sValor is both the text offered and the answer. Cancelling leaves it untouched and returns
    // false, so the record can tell a cancelled question from a text the user emptied.
    m_os.InformeTexto = [this](const QString& sTitulo, QString& sValor) {
        bool ok = false;
        const QString r = QInputDialog::getText(this, sTitulo, sTitulo, QLineEdit::Normal, sValor, &ok);
        if (ok)
            sValor = r;
        return ok;
    };
    // A closed order's exit date: the date prompt captioned "Alterar Data", its field "Data".
    m_os.AlteraData = [this](QDate& dataSaida) {
        TFrmData frm(m_p, QStringLiteral("Data"), this);
        frm.setWindowTitle(QStringLiteral("Alterar Data"));
        frm.DatePick->setDate(dataSaida);
        if (frm.exec() != QDialog::Accepted)
            return false;
        dataSaida = frm.DatePick->date();
        return true;
    };
    m_os.AlteraTexto = [this](QString& sTexto, int iLimite) {
        // A dialog that cannot be created counts as a cancel. The text goes in and comes back
        // through the property sObs, and is cut to iLimite once more on return, so the limit holds
        // whatever the dialog let through. sTexto changes on acceptance alone.
        const auto d = Janelas::CriaModal(QStringLiteral("TFrmAltObs"), m_p, this, {{"sObs", sTexto}, {"iLimite", iLimite}});
        if (!d || d->exec() != QDialog::Accepted)
            return false;
        sTexto = d->property("sObs").toString().left(iLimite);
        return true;
    };
}

// Handles the clickable labels first and then the guards of the fields in m_campos. Most events
// belong to neither and go on to QDialog. When a guard applies, m_os.EntraCampo() decides: true
// lets the event go on, false means the user may not simply type here, and the header is shown
// anew with the focus sent elsewhere.
bool TFrmOs::eventFilter(QObject* o, QEvent* e)
{
    if ((o == LblCliente || o == LblCodCli) && eventoCliente(e))
        return true;
    if (o == LblDescontos && e->type() == QEvent::MouseButtonRelease) {
        LblDescontosClick();
        return true;
    }
    const auto it = m_campos.constFind(o);
    if (it == m_campos.constEnd() || !m_os.TemOS())
        return QDialog::eventFilter(o, e);
    const bool bObs = *it == TOs::TCampo::ObsInt || *it == TOs::TCampo::ObsImp;
    // The observations are guarded as they are typed into, the other fields as they are entered.
    // Focus coming back after a dialog or a popup is no entry: its question would come again.
    const auto entra = [e] {
        if (e->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
    };
    const bool bGuarda = bObs ? e->type() == QEvent::KeyPress : entra();
    if (!bGuarda)
        return QDialog::eventFilter(o, e);
    // While the order is not closed the observations are typed into without a question; their text
    // still passes the record's check in campo().
    if (bObs && !m_os.StatusFechado(m_os.Status()))
        return QDialog::eventFilter(o, e);
    if (m_os.EntraCampo(*it))
        return QDialog::eventFilter(o, e);
    // Refused, or changed through its dialog and stored: the stored row is shown again.
    mostra();
    // Put off to the event loop because Qt may still be moving the focus when a FocusIn event is
    // filtered, and that move could override a focus set here.
    QTimer::singleShot(0, this, [this] { focaRecusa(); });
    // A refused key in an observation is swallowed, so the character does not get in. A refused
    // FocusIn is let through, since the widget has to see it to stay in step; the deferred call
    // then takes the focus away.
    return bObs;
}

// Refilling leaves the blank item current, whatever message the order has. A caller has to let
// mostra() run afterwards so that the order's own message is selected again.
void TFrmOs::carregaMensagens()
{
    m_carregando = true;
    DbCmbMsg->clear();
    DbCmbMsg->addItem(QString(), -1);
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("SELECT CM_COD_MSG, CM_MSG FROM TAB_CAD_MSG ORDER BY CM_MSG"))) {
        while (q.next())
            DbCmbMsg->addItem(q.value(1).toString(), q.value(0).toInt());
    }
    m_carregando = false;
}

// ---- showing ----------------------------------------------------------------------------------

void TFrmOs::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Qt sends this event again whenever the window is shown after being hidden, and the opening
    // work must run once. It is queued so that the window is on screen before FormShow() asks
    // questions over it.
    if (!bExecutouShow) {
        bExecutouShow = true;
        QTimer::singleShot(0, this, &TFrmOs::FormShow);
    }
}

void TFrmOs::FormShow()
{
    // Drafts this computer's killed programs left, holding their stock, go before any is shown.
    try {
        TOs::RemoveAbandonadas(m_p);
    } catch (const TErroBanco& e) {
        // A failure here is logged and the window still opens: tidying up old drafts is no
        // condition for working on an order.
        m_p.RegistraLOG(QStringLiteral("CANCELAROS"), e.Mensagem());
    }
    m_p.Maximiza(this);
    carregaMensagens();
    m_os.LeLimites();
    // What to open comes from members set before the window is shown. With bCriaNovaOS and both
    // codes above zero the new order starts at once; if either is missing, BtnNovoClick() works
    // out what to ask. Otherwise a positive iCodOS opens that order.
    if (bCriaNovaOS) {
        if (iCodCliNovo > 0 && iCodCtrNovo > 0)
            iniciaNova(iCodCliNovo, iCodCtrNovo);
        else
            BtnNovoClick();
    } else if (iCodOS > 0) {
        abre(iCodOS);
    }
    if (bSelVec) {
        // The customer is known here and the vehicle is not. Leaving the chooser gives an empty
        // optional, which is told apart from a vehicle code by the test below.
        const std::optional<int> ctr =
            Janelas::AbreEscolha(QStringLiteral("TFrmSelecionaVec"), m_p, this, {{"iCodCli", iCodCliNovo}}).Escolha<int>();
        if (ctr && iniciaNova(iCodCliNovo, *ctr)) {
            mostra();
            focaProdutos();
            return;
        }
        // Reached when no vehicle was chosen or the new order was refused. An order already open
        // stays; with none, the window falls back on the last one or asks whether to make a new
        // one.
        if (!m_os.TemOS())
            aposExcluir();
    }
    mostra();
    focaNumero();
}

void TFrmOs::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow()) {
        if (!bExecutouTimer)
            OsVec->start();
        return;
    }
    // Asked once the activation has settled, so the window that took it is known.
    QTimer::singleShot(0, this, &TFrmOs::perdeuAtivacao);
}

void TFrmOs::perdeuAtivacao()
{
    // The call was queued, so the state is tested again: the window may have been closed,
    // activated once more or saved meanwhile. m_perguntandoSaida stops a second question, since
    // the message box below takes the activation away from this window too.
    if (m_perguntandoSaida || !isVisible() || isActiveWindow() || !m_os.NaoSalva())
        return;
    // The window's own dialogs and message boxes take the activation too: only another window
    // of the program is a leaving. Another program taking it (no active window) is not, and
    // neither is a modal window opened over this one without naming it as its parent (a finder
    // opened by a logic class): it blocks this window and hands the activation back on closing.
    QWidget* ativa = QApplication::activeWindow();
    if (!ativa || daJanela(this, ativa) || ativa->windowModality() != Qt::NonModal)
        return;
    m_perguntandoSaida = true;
    if (m_p.Mensagens().Pergunta(m_os.EhOrcamento() ? s("O ORÇAMENTO não foi salvo. Deseja salvar agora?")
                                                    : s("A OS não foi salva. Deseja salvar essa OS?"),
                                 QStringLiteral("Pergunta"))) {
        // The save posts the typed lines and numbers them along with the order.
        BtnSalvarClick();
    } else {
        // Answering no does not put the matter off: it runs the same cancel as the button.
        BtnCancelarClick();
    }
    m_perguntandoSaida = false;
}

void TFrmOs::keyPressEvent(QKeyEvent* e)
{
    // QDialog turns Escape into reject(). Accepting the key here keeps it from closing the window
    // while an order is being worked on; the title bar still closes it.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFrmOs::OsVecTimer()
{
    OsVec->stop();
    if (bExecutouTimer)
        return;
    // Set before the request is taken, so the main window is asked once in the life of this
    // window, even if the new order opens dialogs that change the activation.
    bExecutouTimer = true;
    // The parent may be some other widget or none; the cast then gives null, which is treated like
    // a main window without a waiting request.
    auto* principal = dynamic_cast<IJanelaPrincipal*>(parentWidget());
    if (const std::optional<TClienteEscolhido> para = principal ? principal->TomaPedidoNovo() : std::nullopt) {
        iniciaNova(para->iCodCli, para->iCodCtr);
        mostra();
    }
}

// Takes the record's code, not the number shown to the user; a typed number goes through
// EdtNumOSReturnPressed() and Localiza().
void TFrmOs::abre(int iCodOs)
{
    m_os.Abre(iCodOs);
    mostra();
}

void TFrmOs::aposExcluir()
{
    // Called when the order on screen is gone or a chooser was left without a choice. If no other
    // order is found the user must make one or close: a yes leads to BtnNovoClick(), which comes
    // back here if its chooser is cancelled, so the question may be put again until an order
    // exists or the answer is no.
    const bool achou = m_os.UltimaAposExcluir();
    mostra();
    if (achou)
        return;
    // With no order at all the window only makes sense for a new one.
    if (m_p.Mensagens().Pergunta(m_os.EhOrcamento()
                                     ? s("Não existe nenhum Orçamento. Nesse caso, para continuar nessa janela é necessário criar um "
                                         "novo Orçamento. Deseja criar um novo Orçamento agora?")
                                     : s("Não existe nenhuma OS. Nesse caso, para continuar nessa janela é necessário criar uma nova "
                                         "OS. Deseja criar uma nova OS agora?"),
                                 QStringLiteral("Pergunta")))
        BtnNovoClick();
    else
        reject();
}

// Takes the window from the record to the screen and can be called at any time after a change.
// m_carregando covers the header part, because setting dates, times, combos and memos raises the
// same signals as typing; it comes down before the buttons, receipts, photos and tabs are brought
// up to date. Without an order the labels are blanked.
void TFrmOs::mostra()
{
    m_carregando = true;
    const bool tem = m_os.TemOS();
    const auto txt = [this](const char* c) { return m_os.Texto(QString::fromLatin1(c)).trimmed(); };
    LblNumero->setText(tem ? txt("CM_NUM_OS") : QString());
    LblCliente->setText(tem ? txt("CM_NOM_CLI") : QString());
    LblCodCli->setText(tem ? txt("CM_COD_CLI") : QString());
    LblVeiculo->setText(tem ? txt("CM_VEC") : QString());
    LblPlaca->setText(tem ? txt("CM_PLC_VEC") : QString());
    EdtDatEnt->setDate(dataOuZero(m_os.Valor(QStringLiteral("CM_DAT_ENT"))));
    EdtDatSai->setDate(dataOuZero(m_os.Valor(QStringLiteral("CM_DAT_SAI"))));
    EdtDatPrv->setDate(dataOuZero(m_os.Valor(QStringLiteral("CM_DATE_PRV"))));
    EdtHorEnt->setTime(m_os.Valor(QStringLiteral("CM_HOR_ENT")).toTime());
    EdtHorSai->setTime(m_os.Valor(QStringLiteral("CM_HOR_SAI")).toTime());
    EdtHorPrv->setTime(m_os.Valor(QStringLiteral("CM_HOR_PRV")).toTime());
    const QDate hoje = m_p.DataServidor();
    EdtDatEnt->setToolTip(tem ? m_os.HintEntrada(hoje) : QString());
    EdtDatSai->setToolTip(tem ? m_os.HintSaida(hoje) : QString());
    // The text is set directly, so a stored warranty that is not in the suggestion list is shown
    // as well.
    CmbKmGar->setEditText(m_os.Texto(QStringLiteral("CM_KM_GAR")));
    CmbMesGar->setEditText(m_os.Texto(QStringLiteral("CM_MES_GAR")));
    EdtPrisma->setText(m_os.Texto(QStringLiteral("CM_PRI_OS")));
    // A null message is looked up as -1, the code of the blank item. findData() also answers -1
    // when a code is no longer in the list, and index 0, the blank, is then shown; the record
    // keeps its code.
    const int msg = DbCmbMsg->findData(m_os.Valor(QStringLiteral("CM_COD_MSG")).isNull() ? -1 : m_os.Valor(QStringLiteral("CM_COD_MSG")).toInt());
    DbCmbMsg->setCurrentIndex(msg < 0 ? 0 : msg);
    EdtNumNF->setText(m_os.Texto(QStringLiteral("CM_NUM_NF")));
    EdtNumNFE->setText(m_os.Texto(QStringLiteral("CM_NUM_NFE")));
    EdtNumNFCE->setText(m_os.Texto(QStringLiteral("CM_NUM_NFCE")));
    MemoObsInt->setPlainText(m_os.Texto(QStringLiteral("CM_OBS_INT")));
    MemoObsImp->setPlainText(m_os.Texto(QStringLiteral("CM_OBS_IMP")));
    LblKm->setText(tem ? QString::number(m_os.KmExibido()) : QString());
    const QString kmAnt = m_os.Texto(QStringLiteral("CM_KM_ANT")).trimmed();
    LblKm->setToolTip(kmAnt);
    LblGerente->setText(tem ? m_os.Gerente() : QString());
    const QString fmt = QStringLiteral("#,##0.00");
    LblSubTotal->setText(tem ? m_os.SubTotal().Texto() : QString());
    LblDescontos->setText(tem ? m_os.Descontos().Texto() : QString());
    const QString porc = QStringLiteral("#0.00");
    const auto valor = [&](QLabel* l, const char* coluna) {
        l->setText(tem ? Texto::FormatFloat(fmt, m_os.Valor(QString::fromLatin1(coluna)).toDouble()) : QString());
    };
    valor(LblDesGer, "CM_VAL_DES");
    valor(LblDesPc, "CM_DES_PC");
    valor(LblDesSv, "CM_DES_SV");
    LblPorcGer->setText(tem ? Texto::FormatFloat(porc, m_os.PorcGer()) : QString());
    LblPorcPc->setText(tem ? Texto::FormatFloat(porc, m_os.PorcPc()) : QString());
    LblPorcSv->setText(tem ? Texto::FormatFloat(porc, m_os.PorcSv()) : QString());
    LblTotal->setText(tem ? Texto::FormatFloat(fmt, m_os.Valor(QStringLiteral("CM_VAL_TOT")).toDouble()) : QString());
    const TOs::TBotoesStatus st = m_os.BotoesStatus(false);
    // A caption given for the status takes precedence; when it is empty the status text itself is
    // shown.
    LblStatus->setText(tem ? (st.sImagem.isEmpty() ? m_os.Status() : st.sImagem) : QString());
    LblNotaDesconto->setVisible(tem && st.bNotaSemLogin);
    ChkboxOsCli->setChecked(m_os.bSoCliente);
    m_carregando = false;
    botoes();
    botoesStatus();
    mostraRecebimentos();
    mostraFotos();
    if (m_recarregarAbas || m_os.Codigo() != m_codAbas)
        recarregaAbas();
    mostraOsa();
    // Runs last, so what it adds finds the rest of the window already filled.
    mostraExtra();
}

void TFrmOs::botoesStatus()
{
    const TOs::TBotoesStatus st = m_os.BotoesDoStatus();
    BtnCorrigir->setVisible(st.bCorrigir);
    BtnConcluirCorrecao->setVisible(st.bConcluirCorrecao);
    BtnReabrirOS->setVisible(st.bReabrir);
    BtnCancelarOS->setVisible(st.bCancelarOS);
    BtnVisualizarFatura->setVisible(st.bVisualizarFatura);
    // "Receber..." keeps what the order shown before gave it unless this status says.
    if (st.iReceber != 0)
        BtnEnviaCaixa->setVisible(st.iReceber > 0);
    // The caption names what a click will do, not the present state: a blocked order offers to
    // unblock.
    BtnBloqOS->setText(m_os.bOSbloq ? s("Desbloquear OS") : s("Bloquear OS"));
    BtnBloqOS->setEnabled(m_os.TemOS());
}

void TFrmOs::botoes()
{
    // Runs after a stored field as well as from mostra(), because a first edit can change which of
    // the buttons apply.
    const TOs::TBotoes b = m_os.Botoes();
    BtnPrimeiro->setEnabled(b.bPrimeiro);
    BtnAnterior->setEnabled(b.bAnterior);
    BtnProximo->setEnabled(b.bProximo);
    BtnUltimo->setEnabled(b.bUltimo);
    BtnNovo->setEnabled(b.bNovo);
    BtnSalvar->setEnabled(b.bSalvar);
    BtnCancelar->setEnabled(b.bCancelar);
    BtnAtualizar->setEnabled(b.bAtualizar);
    // Printing needs an order as well as the record's permission.
    BtnImprimir->setEnabled(b.bImprimir && m_os.TemOS());
    ChkboxOsCli->setEnabled(b.bSoCliente);
    const bool tem = m_os.TemOS();
    for (QWidget* w : std::initializer_list<QWidget*>{BtnCadMsg, BtnKm, BtnSelGerente, Btnatuvec, BtnDefeitos, BtnDesconto})
        w->setEnabled(tem);
    // The keys are kept as QObject for the lookup in eventFilter(). ligaCampos() enters widgets
    // alone, which is what makes this cast valid; a key of another kind must not be added.
    for (QObject* o : m_campos.keys())
        static_cast<QWidget*>(o)->setEnabled(tem);
}

void TFrmOs::focaNumero()
{
    EdtNumOS->setFocus();
    EdtNumOS->selectAll();
}

void TFrmOs::focaRecusa()
{
    // sCampoFoco is how the record says where the user should go next, as the name of a control.
    // EdtPesq stands for the search in the products; another name or none leads to the order
    // number.
    if (m_os.sCampoFoco == QLatin1String("EdtPesq"))
        focaProdutos();
    else
        focaNumero();
}

void TFrmOs::campo(const char* coluna, const QVariant& valor)
{
    // On a refusal the stored values are shown over what was typed, and the focus moves away so
    // the next key does not run into the same refusal. On success the header is not refilled,
    // which keeps the cursor and the text being typed as they are.
    if (!m_os.DefineCampo(QString::fromLatin1(coluna), valor)) {
        mostra();
        focaNumero();
        return;
    }
    botoes();
}

// ---- navigation -------------------------------------------------------------------------------

void TFrmOs::BtnPrimeiroClick()
{
    // A click brings the focus here by itself, but a shortcut may not. Taking it makes the field
    // or grid that held it see the focus leave, so an edit in progress is ended before the record
    // moves. The handlers below do the same.
    BtnPrimeiro->setFocus();
    m_os.Primeiro();
    mostra();
}

void TFrmOs::BtnUltimoClick()
{
    BtnUltimo->setFocus();
    m_os.Ultimo();
    mostra();
}

void TFrmOs::BtnAnteriorClick()
{
    BtnAnterior->setFocus();
    m_os.Anterior();
    mostra();
}

void TFrmOs::BtnProximoClick()
{
    BtnProximo->setFocus();
    m_os.Proximo();
    mostra();
}

void TFrmOs::BtnAtualizarClick()
{
    BtnAtualizar->setFocus();
    // Refreshing keeps the same order, so its code alone would not make mostra() reload the lines
    // that another station may have changed.
    m_recarregarAbas = true;
    m_os.Atualizar();
    carregaMensagens();
    mostra();
}

void TFrmOs::EdtNumOSReturnPressed()
{
    const QString texto = EdtNumOS->text();
    // Read before the search, which may itself change whether an edit is pending.
    const bool pendente = m_os.Pendente();
    if (m_os.Localiza(texto)) {
        EdtNumOS->clear();
        mostra();
        return;
    }
    bool numero = false;
    texto.trimmed().toInt(&numero);
    // What is left after a failed search depends on the text. With no edit pending, 123 is a
    // number that was not found and stays selected to be typed over, while 12a, or a number too
    // large for an int, is cleared. With an edit pending the field is cleared in either case.
    if (pendente || (!texto.trimmed().isEmpty() && !numero))
        EdtNumOS->clear();
    else
        EdtNumOS->selectAll();
}

void TFrmOs::ChkboxOsCliClick()
{
    // A budget being made keeps the range it was started in.
    if (m_os.EhOrcamento() && m_os.NaoSalva()) {
        const QSignalBlocker bloqueio(ChkboxOsCli);
        // Qt has already flipped the box when clicked arrives, so refusing the change means
        // putting the record's value back.
        ChkboxOsCli->setChecked(m_os.bSoCliente);
        m_p.Mensagens().Informacao(s("Existe um Orçamento sendo feito. Salve ou cancele esse Orçamento antes de utilizar essa função."),
                                   QStringLiteral("Aviso"));
        return;
    }
    // The choice is set before LeLimites() and that runs before mostra(), so the range and then
    // the navigation buttons follow the new setting.
    m_os.bSoCliente = ChkboxOsCli->isChecked();
    m_os.LeLimites();
    mostra();
}

// ---- new, save, cancel, close -----------------------------------------------------------------

bool TFrmOs::iniciaNova(int iCodCli, int iCodCtr)
{
    // Novo() takes no arguments, so customer and vehicle are put into the record first. mostra()
    // runs whatever the answer, which keeps the screen true to the record after a refusal too.
    m_os.iCodCliNovo = iCodCli;
    m_os.iCodCtrNovo = iCodCtr;
    const bool ok = m_os.Novo();
    mostra();
    return ok;
}

void TFrmOs::BtnNovoClick()
{
    // The look-up lists may have grown on another station; the tabs read theirs as they drop.
    carregaMensagens();
    // Starts as accepted so that the case Atuais, which needs no dialog, passes the test further
    // down. EscolhaNovo() decides what is still to be asked: nothing, customer and vehicle
    // together, or the vehicle of a customer already known.
    int r = QDialog::Accepted;
    int cli = 0;
    int ctr = 0;
    switch (m_os.EscolhaNovo()) {
    case TOs::TEscolha::Recusada:
        mostra(); // the refilled message list shows the order's message again
        return;
    case TOs::TEscolha::Atuais:
        cli = m_os.iCodCliNovo;
        ctr = m_os.iCodCtrNovo;
        break;
    case TOs::TEscolha::ClienteEVeiculo: {
        const auto d = Janelas::CriaModal(QStringLiteral("TFrmSelecionaCli"), m_p, this);
        if (!d) {
            mostra();
            return;
        }
        // The chooser's button is relabelled for the kind of record being made; if it has no child
        // of that name, its own caption stays.
        if (auto* acao = d->findChild<QPushButton*>(QStringLiteral("BitBtn1")))
            acao->setText(m_os.EhOrcamento() ? s("Fazer Orçamento") : s("Fazer Ordem de Serviço"));
        m_p.AlphaBlend(this, true);
        r = d->exec();
        // Undone before the answer is looked at, so the window is restored whether the chooser was
        // accepted or left.
        m_p.AlphaBlend(this, false);
        if (r == QDialog::Accepted) {
            const TClienteEscolhido c = d->property(Janelas::kPropriedadeEscolha).value<TClienteEscolhido>();
            cli = c.iCodCli;
            ctr = c.iCodCtr;
        }
        break;
    }
    case TOs::TEscolha::Veiculo: {
        cli = m_os.iCodCliNovo;
        const Janelas::TResposta resposta = escolheAjudante(QStringLiteral("TFrmSelecionaVec"), {{"iCodCli", cli}});
        r = resposta.iResultado;
        ctr = resposta.Escolha<int>().value_or(0);
        break;
    }
    }
    // A chooser left without a choice ends it: the last order of the range comes up.
    if (r != QDialog::Accepted) {
        aposExcluir();
        return;
    }
    if (iniciaNova(cli, ctr))
        focaNovo();
}

// A step of its own so that a window over another kind of record can start elsewhere, as
// TFrmNovoSvOrcAvulso does with the person's name.
void TFrmOs::focaNovo() { focaProdutos(); }

bool TFrmOs::salvaComLinhas(bool* pLinhaRecusada)
{
    // The lines typed in the pages go first; one that its page refuses stops the save, so the
    // order is not numbered without it and the line stays as typed for the user to mend.
    const bool bRecusada = !saiDasGrades();
    // Both kinds of failure return false. This optional answer lets a caller tell a line refused
    // by its page, which should keep the focus, from a save refused by the record.
    if (pLinhaRecusada)
        *pLinhaRecusada = bRecusada;
    if (bRecusada) {
        mostra();
        return false;
    }
    // The save numbers the lines and drops the empty ones.
    m_recarregarAbas = true;
    // The result is returned without a mostra(), so on this path the caller has to show the record
    // again; the reload asked for above waits until then.
    return m_os.Salva();
}

void TFrmOs::BtnSalvarClick()
{
    // The lines are posted before the button takes the focus. The other way round, the focus
    // leaving the grid would have a bad line refused and set back, and the order would then be
    // saved without the user's figure.
    if (!saiDasGrades()) {
        mostra();
        return;
    }
    BtnSalvar->setFocus();
    m_recarregarAbas = true;
    // A refusal that points to the order number redraws the buttons and moves the focus, nothing
    // more; the reload asked for above stays pending until the next mostra(). After a success or
    // another refusal the whole window is shown again.
    if (!m_os.Salva() && m_os.sCampoFoco == QLatin1String("EdtNumOS")) {
        botoes();
        focaNumero();
        return;
    }
    mostra();
}

void TFrmOs::BtnCancelarClick()
{
    // Read before Cancela(), which may end that state. A cancelled draft no longer exists, so
    // another order has to be found, while cancelling the edit of a saved order goes back to its
    // stored values.
    const bool naoSalva = m_os.NaoSalva();
    if (m_os.Cancela() && naoSalva) {
        aposExcluir();
        return;
    }
    mostra();
}

void TFrmOs::reject()
{
    bool linhaRecusada = false;
    // The title bar's close button arrives here too, because QDialog::closeEvent() calls reject().
    // The record decides how to close and calls the lambda if it wants the typed lines posted
    // first; a false answer tells it that a line was refused. The flag is captured by reference,
    // which holds as long as Fechamento() runs the lambda before it returns.
    const TOs::TFecho f = m_os.Fechamento([this, &linhaRecusada] {
        linhaRecusada = !saiDasGrades();
        return !linhaRecusada;
    });
    if (f == TOs::TFecho::Fica) {
        mostra();
        // A refused line keeps the focus where its page put it, on what has to be mended.
        if (!linhaRecusada)
            focaNumero();
        return;
    }
    // A close that had to save or drop the order's changes ends there; an ordinary one keeps
    // the window's settings.
    if (f == TOs::TFecho::Fecha)
        TabProdutos->GravaConfiguracoes();
    QDialog::reject();
}

// ---- block switch, printing, another station's change, general search -------------------------

void TFrmOs::BtnBloqOSClick()
{
    BtnBloqOS->setFocus();
    m_os.BloqueiaOS();
    mostra();
    // Unlike focaRecusa(), a name other than these two leaves the focus on the button.
    if (m_os.sCampoFoco == QLatin1String("EdtNumOS"))
        focaNumero();
    else if (m_os.sCampoFoco == QLatin1String("EdtPesq"))
        focaProdutos();
}

// ---- "Impressão / e-mail" (F9): the order saved, tidied and checked, then its output window ----
void TFrmOs::BtnImprimirClick()
{
    if (!m_os.TemOS())
        return;
    BtnImprimir->setFocus();
    if (!salvaAntes(s("Antes de imprimir é necessário salvar a OS. Deseja salvar agora?"), true))
        return;
    // The question above may leave the edit pending; the order is then saved together with its
    // typed lines, because the output window is handed just the code and would not know of changes
    // still held here.
    if (m_os.Pendente() && !salvaComLinhas()) {
        mostra();
        return;
    }
    // Kept aside because the order is opened again by this code at the end, so that changes made
    // while the output window was open are shown.
    const int cod = m_os.Codigo();
    // Preparing the order for output may change its lines while its code stays the same, so the
    // tabs have to be told to reload, also when the preparation is refused.
    m_recarregarAbas = true;
    if (!m_os.PreparaImpressao()) {
        mostra();
        return;
    }
    mostra();
    abreAjudante(QStringLiteral("TFrmoptionsOS"),
                 {{"iCodOS", cod}, {"iCodRep", m_os.Valor(QStringLiteral("CM_COD_USR_CLI")).toInt()}});
    abre(cod);
}
// ---- end of "Impressão / e-mail" ---------------------------------------------------------------

void TFrmOs::TimerRefreshTimer()
{
    TimerRefresh->stop();
    // The record is read again first and the tabs follow through the flag: the order is still the
    // same one, so without it mostra() would keep the lines as they were before the other
    // station's change.
    m_os.RecarregaAposConflito();
    m_recarregarAbas = true;
    mostra();
}

void TFrmOs::PesquisaGeral()
{
    if (!m_os.TemOS())
        return;
    // F11 acts on the tab in front and does nothing on pages without lines, such as the overview.
    // The cast holds because the two tabs compared are both TAbaServicosOs.
    QWidget* w = PageControl->currentWidget();
    if (w == TabProdutos)
        TabProdutos->PesquisaGeral();
    else if (w == TabServicos || w == TabTerceiros)
        static_cast<TAbaServicosOs*>(w)->PesquisaGeral();
    else if (w == TabInsumos)
        TabInsumos->PesquisaGeral();
}
