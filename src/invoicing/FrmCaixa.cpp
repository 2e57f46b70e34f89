// The cash screen "CAIXA".
#include "invoicing/FrmCaixa.h"
#include "context/ClienteBusca.h"
#include "context/Escolha.h"
#include "invoicing/RecebeCarteira.h"
#include "core/TipoFatura.h"

#include "invoicing/FrmDMImpFatura.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "ui/Grades.h"
#include "core/Mensagens.h"
#include "ui/ModeloConsulta.h"
#include "core/Utf8.h"

#include <QCalendarWidget>
#include <QCursor>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCaixa);

namespace {

// The refresh stops while a command runs and starts again on every way out, once a register is
// chosen.
class TPausaRefreshCaixa {
public:
    TPausaRefreshCaixa(QTimer* timer, const TCaixa& caixa) : m_timer(timer), m_caixa(caixa) { m_timer->stop(); }
    ~TPausaRefreshCaixa()
    {
        if (m_caixa.iCodCxa >= 1)
            m_timer->start();
    }
    TPausaRefreshCaixa(const TPausaRefreshCaixa&) = delete;
    TPausaRefreshCaixa& operator=(const TPausaRefreshCaixa&) = delete;

private:
    QTimer* m_timer;
    const TCaixa& m_caixa;
};

QTableView* gradeCaixa(QWidget* pai, const char* nome, TModeloConsulta& modelo)
{
    auto* g = cria<QTableView>(pai, nome);
    g->setModel(&modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

// The titles of a list's shown columns; the columns after them are hidden.
void titulosCaixa(QTableView* grade, TModeloConsulta& modelo, const QStringList& titulos)
{
    for (int i = 0; i < modelo.columnCount(); ++i) {
        if (i < titulos.size())
            modelo.setHeaderData(i, Qt::Horizontal, titulos[i]);
        grade->setColumnHidden(i, i >= titulos.size());
    }
}

const QStringList& titulosEnviadosCaixa()
{
    static const QStringList t{s("Origem"), s("Data"), s("Número"), s("Cliente"), s("Valor Total"), s("Informação adicional")};
    return t;
}

const QStringList& titulosFaturasCaixa()
{
    static const QStringList t{s("Número"), s("Situação"), s("Data"), s("Total"), s("Cliente"), s("CPF / CNPJ")};
    return t;
}

} // namespace

TFrmCaixa::TFrmCaixa(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal), m_caixa(principal)
{
    setObjectName(QStringLiteral("FrmCaixa"));
    setWindowTitle(QStringLiteral("CAIXA"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));

    // ---- group "CAIXA"
    auto* grpCaixa = cria<QGroupBox>(this, "GrpCaixa");
    grpCaixa->setTitle(QStringLiteral("CAIXA"));
    EdtCaixa = CriaSomenteLeitura(grpCaixa, "EdtCaixa");
    BtnAlterar = cria<QPushButton>(grpCaixa, "BtnAlterar");
    BtnAlterar->setText(s("Alterar"));
    BtnOperacoes = cria<QPushButton>(grpCaixa, "BtnOperacoes");
    BtnOperacoes->setText(s("Operações de caixa"));
    PopOperacoes = cria<QMenu>(this, "PopOperacoes");
    QAction* sangria = PopOperacoes->addAction(s("Sangria"));
    sangria->setObjectName(QStringLiteral("Sangria1"));
    QAction* suprimento = PopOperacoes->addAction(s("Suprimento"));
    suprimento->setObjectName(QStringLiteral("Suprimento1"));
    QAction* fechamento = PopOperacoes->addAction(s("Fechamento"));
    fechamento->setObjectName(QStringLiteral("Fechamento1"));
    BtnConfiguracoes = cria<QPushButton>(grpCaixa, "BtnConfiguracoes");
    BtnConfiguracoes->setText(s("Configurações"));
    auto* layCaixa = new QGridLayout(grpCaixa);
    layCaixa->addWidget(EdtCaixa, 0, 0, 1, 3);
    layCaixa->addWidget(BtnAlterar, 1, 0);
    layCaixa->addWidget(BtnOperacoes, 1, 1);
    layCaixa->addWidget(BtnConfiguracoes, 1, 2);

    // ---- group "OUTRAS FUNÇÕES"
    auto* grpOutras = cria<QGroupBox>(this, "GrpOutras");
    grpOutras->setTitle(s("OUTRAS FUNÇÕES"));
    BtnRecCarteira = cria<QPushButton>(grpOutras, "BtnRecCarteira");
    BtnRecCarteira->setText(s("Recebimento de Carteira"));
    BtnValeCompra = cria<QPushButton>(grpOutras, "BtnValeCompra");
    BtnValeCompra->setText(s("Gerar vale-compra"));
    BtnRecPrevisto = cria<QPushButton>(grpOutras, "BtnRecPrevisto");
    BtnRecPrevisto->setText(s("Efetuar Recebimento Previsto"));
    BtnReceberSinal = cria<QPushButton>(grpOutras, "BtnReceberSinal");
    BtnReceberSinal->setText(s("Receber sinal"));
    BtnEstornarSinal = cria<QPushButton>(grpOutras, "BtnEstornarSinal");
    BtnEstornarSinal->setText(s("Estornar sinal"));
    auto* layOutras = new QGridLayout(grpOutras);
    layOutras->addWidget(BtnRecCarteira, 0, 0);
    layOutras->addWidget(BtnValeCompra, 0, 1);
    layOutras->addWidget(BtnRecPrevisto, 0, 2);
    layOutras->addWidget(BtnReceberSinal, 1, 0);
    layOutras->addWidget(BtnEstornarSinal, 1, 1);

    // ---- tab "ENVIADOS AO CAIXA"
    PgcCaixa = cria<QTabWidget>(this, "PgcCaixa");
    auto* tabEnviados = cria<QWidget>(PgcCaixa, "TabEnviados");
    GridEnviados = gradeCaixa(tabEnviados, "GridEnviados", m_caixa.Enviados());
    BtnDevolver = cria<QPushButton>(tabEnviados, "BtnDevolver");
    BtnDevolver->setText(s("Devolver"));
    BtnDefinirCliente = cria<QPushButton>(tabEnviados, "BtnDefinirCliente");
    BtnDefinirCliente->setText(s("Definir Cliente"));
    BtnDefinirCliente->setVisible(false);
    BtnFaturar = cria<QPushButton>(tabEnviados, "BtnFaturar");
    BtnFaturar->setText(s("Faturar"));
    BtnEnviarCarteira = cria<QPushButton>(tabEnviados, "BtnEnviarCarteira");
    BtnEnviarCarteira->setText(s("Enviar para carteira"));
    auto* botoesEnviados = new QHBoxLayout;
    botoesEnviados->addWidget(BtnDevolver);
    botoesEnviados->addWidget(BtnDefinirCliente);
    botoesEnviados->addStretch(1);
    botoesEnviados->addWidget(BtnFaturar);
    botoesEnviados->addWidget(BtnEnviarCarteira);
    auto* layEnviados = new QVBoxLayout(tabEnviados);
    layEnviados->addWidget(GridEnviados, 1);
    layEnviados->addLayout(botoesEnviados);
    LarguraPelosTitulos(GridEnviados, s("Cliente"));
    PgcCaixa->addTab(tabEnviados, s("ENVIADOS AO CAIXA"));

    // ---- tab "FATURAS"
    auto* tabFaturas = cria<QWidget>(PgcCaixa, "TabFaturas");
    GridFaturas = gradeCaixa(tabFaturas, "GridFaturas", m_caixa.Faturas());
    auto* grpPeriodo = cria<QGroupBox>(tabFaturas, "GrpPeriodo");
    grpPeriodo->setTitle(s("PERÍODO"));
    EdtDe = cria<TEditData>(grpPeriodo, "EdtDe");
    EdtAte = cria<TEditData>(grpPeriodo, "EdtAte");
    EdtDe->setCalendarPopup(true);
    EdtAte->setCalendarPopup(true);
    auto* layPeriodo = new QHBoxLayout(grpPeriodo);
    layPeriodo->addWidget(new QLabel(s("De"), grpPeriodo));
    layPeriodo->addWidget(EdtDe);
    layPeriodo->addWidget(new QLabel(s("Até"), grpPeriodo));
    layPeriodo->addWidget(EdtAte);
    auto* grpFiltro = cria<QGroupBox>(tabFaturas, "GrpFiltro");
    grpFiltro->setTitle(s("FILTRO"));
    RdbEmitidas = cria<QRadioButton>(grpFiltro, "RdbEmitidas");
    RdbEmitidas->setText(s("Emitidas"));
    RdbPreparadas = cria<QRadioButton>(grpFiltro, "RdbPreparadas");
    RdbPreparadas->setText(s("Preparadas"));
    RdbRecebendo = cria<QRadioButton>(grpFiltro, "RdbRecebendo");
    RdbRecebendo->setText(s("Recebendo"));
    RdbTodas = cria<QRadioButton>(grpFiltro, "RdbTodas");
    RdbTodas->setText(s("Todas"));
    RdbTodas->setChecked(true);
    RdbCorrigindo = cria<QRadioButton>(grpFiltro, "RdbCorrigindo");
    RdbCorrigindo->setText(s("Corrigindo"));
    auto* layFiltro = new QHBoxLayout(grpFiltro);
    for (QRadioButton* r : {RdbEmitidas, RdbPreparadas, RdbRecebendo, RdbTodas, RdbCorrigindo})
        layFiltro->addWidget(r);
    BtnProcessar = cria<QPushButton>(tabFaturas, "BtnProcessar");
    BtnProcessar->setText(s("Processar"));
    BtnImprimir = cria<QPushButton>(tabFaturas, "BtnImprimir");
    BtnImprimir->setText(s("Imprimir"));
    BtnVisualizar = cria<QPushButton>(tabFaturas, "BtnVisualizar");
    BtnVisualizar->setText(s("Visualizar"));
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(grpPeriodo);
    filtros->addWidget(grpFiltro, 1);
    auto* botoesFaturas = new QHBoxLayout;
    botoesFaturas->addStretch(1);
    botoesFaturas->addWidget(BtnProcessar);
    botoesFaturas->addWidget(BtnImprimir);
    botoesFaturas->addWidget(BtnVisualizar);
    auto* layFaturas = new QVBoxLayout(tabFaturas);
    layFaturas->addLayout(filtros);
    layFaturas->addWidget(GridFaturas, 1);
    layFaturas->addLayout(botoesFaturas);
    LarguraPelosTitulos(GridFaturas, s("Cliente"));
    PgcCaixa->addTab(tabFaturas, s("FATURAS"));

    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    auto* topo = new QHBoxLayout;
    topo->addWidget(grpCaixa, 1);
    topo->addWidget(grpOutras, 2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(PgcCaixa, 1);
    resize(1000, 640);

    TimerStart = cria<QTimer>(this, "TimerStart");
    TimerStart->setSingleShot(true);
    TimerStart->setInterval(1000);
    TimerRefresh = cria<QTimer>(this, "TimerRefresh");
    TimerRefresh->setInterval(8000);

    connect(TimerStart, &QTimer::timeout, this, &TFrmCaixa::TimerStartTimer);
    connect(TimerRefresh, &QTimer::timeout, this, &TFrmCaixa::TimerRefreshTimer);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmCaixa::BtnAlterarClick);
    connect(BtnOperacoes, &QPushButton::clicked, this, [this] { PopOperacoes->popup(QCursor::pos()); });
    connect(sangria, &QAction::triggered, this, &TFrmCaixa::Sangria1Click);
    connect(suprimento, &QAction::triggered, this, &TFrmCaixa::Suprimento1Click);
    connect(fechamento, &QAction::triggered, this, &TFrmCaixa::Fechamento1Click);
    connect(BtnConfiguracoes, &QPushButton::clicked, this, &TFrmCaixa::BtnConfiguracoesClick);
    connect(BtnRecCarteira, &QPushButton::clicked, this, &TFrmCaixa::BtnRecCarteiraClick);
    connect(BtnValeCompra, &QPushButton::clicked, this, &TFrmCaixa::BtnValeCompraClick);
    connect(BtnRecPrevisto, &QPushButton::clicked, this, &TFrmCaixa::BtnRecPrevistoClick);
    connect(BtnReceberSinal, &QPushButton::clicked, this, &TFrmCaixa::BtnReceberSinalClick);
    connect(BtnEstornarSinal, &QPushButton::clicked, this, &TFrmCaixa::BtnEstornarSinalClick);
    connect(BtnDevolver, &QPushButton::clicked, this, &TFrmCaixa::BtnDevolverClick);
    connect(BtnDefinirCliente, &QPushButton::clicked, this, &TFrmCaixa::BtnDefinirClienteClick);
    connect(BtnFaturar, &QPushButton::clicked, this, &TFrmCaixa::BtnFaturarClick);
    connect(BtnEnviarCarteira, &QPushButton::clicked, this, &TFrmCaixa::BtnEnviarCarteiraClick);
    connect(GridEnviados, &QAbstractItemView::doubleClicked, this, &TFrmCaixa::BtnFaturarClick);
    connect(GridEnviados->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { mostraDefinirCliente(); });
    connect(BtnProcessar, &QPushButton::clicked, this, &TFrmCaixa::BtnProcessarClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmCaixa::BtnImprimirClick);
    connect(BtnVisualizar, &QPushButton::clicked, this, &TFrmCaixa::BtnVisualizarClick);
    const QList<QPair<QRadioButton*, TFiltroFatura>> filtrosFatura{{RdbEmitidas, TFiltroFatura::Emitidas},
                                                                   {RdbPreparadas, TFiltroFatura::Preparadas},
                                                                   {RdbRecebendo, TFiltroFatura::Recebendo},
                                                                   {RdbTodas, TFiltroFatura::Todas},
                                                                   {RdbCorrigindo, TFiltroFatura::Corrigindo}};
    for (const auto& [radio, filtro] : filtrosFatura)
        connect(radio, &QRadioButton::clicked, this, [this, f = filtro] {
            m_caixa.Filtro = f;
            FiltraFatura();
        });
    connect(PgcCaixa, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            FiltraFatura();
    });
    connect(EdtDe, &QDateEdit::editingFinished, this, &TFrmCaixa::EdtDeExit);
    connect(EdtAte, &QDateEdit::editingFinished, this, &TFrmCaixa::EdtAteExit);
    connect(EdtDe->calendarWidget(), &QCalendarWidget::clicked, this, &TFrmCaixa::EdtDeExit);
    connect(EdtAte->calendarWidget(), &QCalendarWidget::clicked, this, &TFrmCaixa::EdtAteExit);
    EdtDe->installEventFilter(this);
    EdtAte->installEventFilter(this);
}

TFrmCaixa::~TFrmCaixa() = default;

void TFrmCaixa::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    QDate hoje;
    TentaCadastro(m_p, [&] { hoje = m_p.DataServidor(); });
    m_caixa.Periodo.Inicia(hoje.isValid() ? hoje : QDate::currentDate());
    mostraPeriodo();
    m_caixa.iCodMovDia = -1;
    EdtCaixa->clear();
    // Opened on a document to invoice, the entry work starts as soon as the screen shows; the
    // second's pause is for a cashier opening the screen, before the register choice.
    TimerStart->start(bFaturar && (iCodOs >= 1 || iCodvnd > 0) ? 0 : 1000);
}

int TFrmCaixa::abre(const QString& classe, const Janelas::Propriedades& propriedades)
{
    return Janelas::AbreModalEsmaecido(classe, m_p, this, propriedades);
}

void TFrmCaixa::abreFatura(const Janelas::Propriedades& propriedades)
{
    abre(QStringLiteral("TFrmFatura"), propriedades);
}

// ---- start, day check and entry work ------------------------------------------------------------

void TFrmCaixa::TimerStartTimer()
{
    TimerStart->stop();
    TimerStart->setInterval(1000);
    TentaCadastro(m_p, [this] {
        if (m_p.iCodCxaSel > 0 && m_caixa.CaixaExiste(m_p.iCodCxaSel))
            m_caixa.iCodCxa = m_p.iCodCxaSel;
        if (m_caixa.iCodCxa < 1) {
            // A new shop has no register open, often none at all: offered at once, the chooser
            // otherwise.
            if (!m_caixa.OfereceAbertura())
                abre(QStringLiteral("TFrmSelecionarCaixa"));
            const int iSel = m_p.iCodCxaSel;
            m_p.iCodCxaSel = -1;
            if (m_caixa.CaixaExiste(iSel) && m_caixa.PodeUsarCaixa(iSel)) {
                m_caixa.iCodCxa = iSel;
                m_p.iCodCxaSel = iSel;
            }
        }
    });
    if (m_caixa.iCodCxa >= 1) {
        TentaCadastro(m_p, [this] { EdtCaixa->setText(m_caixa.DescricaoCaixa(m_caixa.iCodCxa)); });
        abreEnviados();
        FiltraFatura();
        TimerRefresh->start();
        VerificaDiaMovimento();
        return;
    }
    if (m_p.Mensagens().Pergunta(s("Necessário selecionar um CAIXA para continuar nessa janela. Deseja selecionar agora?"),
                                 kPergunta))
        TimerStart->start();
    else
        reject();
}

bool TFrmCaixa::VerificaDiaMovimento()
{
    TDiaCaixa r = TDiaCaixa::Nada;
    if (!TentaCadastro(m_p, [&] { r = m_caixa.VerificaDiaMovimento(); }))
        return false;
    switch (r) {
    case TDiaCaixa::Hoje:
        trabalhoEntrada();
        break;
    case TDiaCaixa::SelecionarCaixa:
        TimerRefresh->stop();
        EdtCaixa->clear();
        TimerStart->start();
        break;
    case TDiaCaixa::FecharJanela:
        reject();
        break;
    case TDiaCaixa::Fechamento:
        Fechamento1Click();
        if (bAvulsa && m_caixa.iCodCxa >= 1)
            TimerStart->start();
        break;
    case TDiaCaixa::Nada:
        break;
    }
    return m_caixa.iCodMovDia > 0;
}

void TFrmCaixa::trabalhoEntrada()
{
    if (bReceberCarteira) {
        bReceberCarteira = false;
        CriaRecebimentoCarteira(iCodCli);
        return;
    }
    if (bRecebePrevisto) {
        bRecebePrevisto = false;
        ReceberPrevisto(iCodFatura);
    }
    QString sTipo;
    int iCodPK = -1;
    if (iCodOs >= 1) {
        sTipo = QStringLiteral("OS");
        iCodPK = iCodOs;
        iCodvnd = -1;
    } else if (iCodvnd > 0) {
        sTipo = QStringLiteral("VENDA");
        iCodPK = iCodvnd;
        iCodOs = -1;
    } else if (bAvulsa)
        sTipo = QStringLiteral("AVULSO");
    else
        return;
    if (bSinal) {
        bSinal = bFaturar = bParaCarteira = false;
        abre(QStringLiteral("TFrmEmAberto"), {{"iCodCxa", m_caixa.iCodCxa},
                                               {"iCodDiaCxa", m_caixa.iCodMovDia},
                                               {"sTipo", sTipo},
                                               {"iCodPK", iCodPK},
                                               {"bSelecionar", true}});
        reject();
        return;
    }
    if (bFaturar) {
        int iFatura = -1;
        TentaCadastro(m_p, [&] { iFatura = m_caixa.Faturar(sTipo, iCodPK, true, false); });
        iCodOs = iCodvnd = -1;
        if (iFatura > 0) {
            bFaturar = bParaCarteira = false;
            abreFatura({{"iCodFatura", iFatura}, {"icodCxa", m_caixa.iCodCxa}, {"iCodDiaCxa", m_caixa.iCodMovDia}});
        }
        abreEnviados();
    }
    if (bParaCarteira) {
        iCodOs = iCodvnd = -1;
        bFaturar = bParaCarteira = false;
        if (sTipo == QLatin1String("OS"))
            TentaCadastro(m_p, [&] {
                if (m_caixa.OsComSeguradora(iCodPK))
                    sTipo = QStringLiteral("FRANQUIA");
            });
        abre(QStringLiteral("TFrmEnvioParaCarteira"), {{"iCodCxa", m_caixa.iCodCxa},
                                                        {"iCodRepre", -1},
                                                        {"iCodCli", iCodCliCart},
                                                        {"sTipo", sTipo},
                                                        {"iCodPK", iCodPK}});
        abreEnviados();
    }
    if (bAvulsa) {
        bAvulsa = false;
        abreFatura({{"iCodFatura", -1},
                    {"iCodCliente", iCodCli},
                    {"icodCxa", m_caixa.iCodCxa},
                    {"iCodDiaCxa", m_caixa.iCodMovDia},
                    {"bAvulsa", true},
                    {"bNovaAvulsa", bNovaAvulsa},
                    {"bCaixaAuto", m_p.bCaixaAuto}});
    }
}

// ---- the lists ----------------------------------------------------------------------------------

void TFrmCaixa::abreEnviados()
{
    TentaCadastro(m_p, [this] { m_caixa.AbreEnviados(); });
    titulosCaixa(GridEnviados, m_caixa.Enviados(), titulosEnviadosCaixa());
    if (m_caixa.Enviados().rowCount() > 0 && !GridEnviados->currentIndex().isValid())
        GridEnviados->setCurrentIndex(m_caixa.Enviados().index(0, 0));
    mostraDefinirCliente();
}

void TFrmCaixa::mostraDefinirCliente()
{
    BtnDefinirCliente->setVisible(TCaixa::MostraDefinirCliente(envioSelecionado()));
}

TEnvioCaixa TFrmCaixa::envioSelecionado()
{
    const QModelIndex i = GridEnviados->currentIndex();
    return m_caixa.Envio(i.isValid() ? i.row() : (m_caixa.Enviados().rowCount() > 0 ? 0 : -1));
}

int TFrmCaixa::linhaFatura()
{
    const QModelIndex i = GridFaturas->currentIndex();
    if (i.isValid())
        return i.row();
    return m_caixa.Faturas().rowCount() > 0 ? 0 : -1;
}

void TFrmCaixa::FiltraFatura()
{
    const int iLinha = linhaFatura();
    const int iCodAnterior = iLinha >= 0 ? m_caixa.CampoFatura(iLinha, QStringLiteral("CM_COD_FATURA")).toInt() : -1;
    TentaCadastro(m_p, [this] { m_caixa.FiltraFatura(); });
    titulosCaixa(GridFaturas, m_caixa.Faturas(), titulosFaturasCaixa());
    int iNova = iCodAnterior > 0 ? m_caixa.LinhaDaFatura(iCodAnterior) : -1;
    if (iNova < 0 && m_caixa.Faturas().rowCount() > 0)
        iNova = 0;
    if (iNova >= 0)
        GridFaturas->setCurrentIndex(m_caixa.Faturas().index(iNova, 0));
}

void TFrmCaixa::TimerRefreshTimer()
{
    const TEnvioCaixa antes = envioSelecionado();
    TentaCadastro(m_p, [this] { m_caixa.AbreEnviados(); });
    titulosCaixa(GridEnviados, m_caixa.Enviados(), titulosEnviadosCaixa());
    const int iLinha = antes.Valido() ? m_caixa.LinhaDoEnvio(antes.sTipo, antes.iCodPK) : -1;
    if (iLinha >= 0)
        GridEnviados->setCurrentIndex(m_caixa.Enviados().index(iLinha, 0));
    else if (m_caixa.Enviados().rowCount() > 0)
        GridEnviados->setCurrentIndex(m_caixa.Enviados().index(0, 0));
    mostraDefinirCliente();
    FiltraFatura();
}

void TFrmCaixa::mostraPeriodo()
{
    EdtDe->setDate(m_caixa.Periodo.De);
    EdtAte->setDate(m_caixa.Periodo.Ate);
}

void TFrmCaixa::EdtDeExit()
{
    if (EdtDe->date() == m_caixa.Periodo.De)
        return;
    if (m_caixa.Periodo.MudaDe(EdtDe->date(), m_p.Mensagens()))
        FiltraFatura();
    else
        mostraPeriodo();
}

void TFrmCaixa::EdtAteExit()
{
    if (EdtAte->date() == m_caixa.Periodo.Ate)
        return;
    if (m_caixa.Periodo.MudaAte(EdtAte->date(), m_p.Mensagens()))
        FiltraFatura();
    else
        mostraPeriodo();
}

bool TFrmCaixa::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && (o == EdtDe || o == EdtAte))
        sDateAnt = static_cast<QDateEdit*>(o)->date().toString(QStringLiteral("dd/MM/yyyy"));
    if (e->type() == QEvent::KeyPress && (o == EdtDe || o == EdtAte)) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (o == EdtDe)
                EdtDeExit();
            else
                EdtAteExit();
            GridFaturas->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---- the sent documents ---------------------------------------------------------------------------

bool TFrmCaixa::temDia()
{
    return m_caixa.iCodMovDia > 0 || VerificaDiaMovimento();
}

void TFrmCaixa::BtnFaturarClick()
{
    TPausaRefreshCaixa pausa(TimerRefresh, m_caixa);
    if (!temDia())
        return;
    const TEnvioCaixa e = envioSelecionado();
    if (!e.Valido()) {
        m_p.Mensagens().Aviso(s("Nenhum ITEM selecionado para utilizar essa função."), kAviso);
        return;
    }
    int iFatura = -1;
    TentaCadastro(m_p, [&] { iFatura = m_caixa.Faturar(e.sTipo, e.iCodPK); });
    if (iFatura > 0)
        abreFatura({{"iCodFatura", iFatura}, {"icodCxa", m_caixa.iCodCxa}, {"iCodDiaCxa", m_caixa.iCodMovDia}});
    abreEnviados();
}

void TFrmCaixa::BtnDevolverClick()
{
    TPausaRefreshCaixa pausa(TimerRefresh, m_caixa);
    const TEnvioCaixa e = envioSelecionado();
    if (!e.Valido()) {
        m_p.Mensagens().Aviso(s("Nenhum ITEM selecionado para utilizar essa função."), kAviso);
        return;
    }
    TentaCadastro(m_p, [&] { m_caixa.Devolver(e); });
    abreEnviados();
}

void TFrmCaixa::BtnDefinirClienteClick()
{
    const TEnvioCaixa e = envioSelecionado();
    if (!e.Valido()) {
        m_p.Mensagens().Aviso(s("Nenhum ITEM selecionado para utilizar essa função."), kAviso);
        return;
    }
    if (!TCaixa::MostraDefinirCliente(e))
        return;
    TPausaRefreshCaixa pausa(TimerRefresh, m_caixa);
    if (!m_p.Mensagens().Pergunta(s("Deseja selecionar um cliente para essa VENDA agora?"), kPergunta))
        return;
    if (const std::optional<TClienteBusca> c = ClienteBusca::Escolhe(m_p, this, {{"bGeral", true}}, true)) {
        TentaCadastro(m_p, [&] { m_caixa.DefineCliente(e.iCodPK, c->iCodCli, c->sNome); });
        abreEnviados();
    }
}

void TFrmCaixa::BtnEnviarCarteiraClick()
{
    TPausaRefreshCaixa pausa(TimerRefresh, m_caixa);
    if (!temDia())
        return;
    const TEnvioCaixa e = envioSelecionado();
    const QString recusa = TCaixa::RecusaCarteira(e);
    if (!recusa.isEmpty()) {
        m_p.Mensagens().Aviso(recusa, kAviso);
        return;
    }
    abre(QStringLiteral("TFrmEnvioParaCarteira"),
         {{"iCodCxa", m_caixa.iCodCxa}, {"iCodRepre", -1}, {"iCodCli", e.iCodCli}, {"sTipo", e.sTipo}, {"iCodPK", e.iCodPK}});
    abreEnviados();
}

// ---- other functions ------------------------------------------------------------------------------

void TFrmCaixa::BtnReceberSinalClick()
{
    TPausaRefreshCaixa pausa(TimerRefresh, m_caixa);
    if (temDia())
        abre(QStringLiteral("TFrmEmAberto"), {{"iCodCxa", m_caixa.iCodCxa}, {"iCodDiaCxa", m_caixa.iCodMovDia}});
}

void TFrmCaixa::BtnEstornarSinalClick()
{
    TPausaRefreshCaixa pausa(TimerRefresh, m_caixa);
    if (temDia())
        abre(QStringLiteral("TFrmComSinal"));
}

void TFrmCaixa::BtnValeCompraClick()
{
    TPausaRefreshCaixa pausa(TimerRefresh, m_caixa);
    if (!temDia() || !m_p.TemAutorizacao(161))
        return;
    abre(QStringLiteral("TFrmNovoValeCompra"), {{"iCodCli", -1}});
}

void TFrmCaixa::BtnRecPrevistoClick()
{
    TPausaRefreshCaixa pausa(TimerRefresh, m_caixa);
    if (!temDia())
        return;
    if (const int iCodFatura = Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmSelFaturaComPrevisto"), m_p, this).Escolha<int>().value_or(-1);
        iCodFatura > 0)
        ReceberPrevisto(iCodFatura);
}

void TFrmCaixa::BtnRecCarteiraClick()
{
    TPausaRefreshCaixa pausa(TimerRefresh, m_caixa);
    if (!temDia() || !m_p.TemAutorizacao(46))
        return;
    const std::optional<TClienteBusca> c = ClienteBusca::Escolhe(m_p, this, {{"bGeral", true}}, true);
    if (!c)
        return;
    const int iCliente = c->iCodCli;
    TCentavos iTotal;
    if (!TentaCadastro(m_p, [&] { iTotal = m_caixa.TotalCarteira(iCliente); }))
        return;
    if (iTotal.Positivo())
        CriaRecebimentoCarteira(iCliente);
    else
        m_p.Mensagens().Informacao(s("O cliente selecionado não possui pendências em carteira."), kInformacao);
}

void TFrmCaixa::CriaRecebimentoCarteira(int iCodCliCarteira)
{
    // The user picks what is paid now. The invoice takes the picked documents at once, so another
    // station receiving them finds them gone instead of making a second invoice.
    QStringList escolhidos;
    bool bEscolheu = false;
    if (!TentaCadastro(m_p, [&] { bEscolheu = RecebeCarteira::Escolhe(m_p, this, iCodCliCarteira, escolhidos); }) || !bEscolheu)
        return;
    int iFatura = -1;
    if (!TentaCadastro(m_p, [&] { iFatura = RecebeCarteira::Cria(m_p, iCodCliCarteira, m_caixa.iCodCxa, escolhidos); }))
        return;
    if (iFatura < 1) {
        m_p.Mensagens().Aviso(s("O cliente não possui nenhuma pendência em carteira."), kAviso);
        return;
    }
    abreFatura({{"iCodFatura", iFatura}, {"icodCxa", m_caixa.iCodCxa}});
    abreEnviados();
}

void TFrmCaixa::ReceberPrevisto(int iCodFaturaPrevisto)
{
    TCentavos dTroco;
    if (!TentaCadastro(m_p, [&] { dTroco = m_caixa.TrocoAnterior(iCodFaturaPrevisto); }))
        return;
    abre(QStringLiteral("TFrmPgtFatura"), {{"iCodDiaCxa", m_caixa.iCodMovDia},
                                            {"iCodCxa", m_caixa.iCodCxa},
                                            {"bPrevisto", true},
                                            {"dTrocoAnt", dTroco.Reais()},
                                            {"icodFatura", iCodFaturaPrevisto}});
}

// ---- the invoice tab ------------------------------------------------------------------------------

void TFrmCaixa::BtnProcessarClick()
{
    const int iLinha = linhaFatura();
    const QString recusa = m_caixa.RecusaProcessar(iLinha);
    if (!recusa.isEmpty()) {
        m_p.Mensagens().Aviso(recusa, kAviso);
        return;
    }
    if (!m_p.Mensagens().Pergunta(
            s("Só utilize essa função caso essa FATURA não esteja sendo processada em outro computador.\n"
              "Normalmente, essa função é utilizada quando, durante o processamento de uma FATURA, ocorrer uma queda de "
              "energia elétrica ou situação que cause o fechamento do sistema.\nDeseja continuar?"),
            kAviso))
        return;
    m_caixa.RegistraProcessamento(iLinha);
    const QString st = m_caixa.CampoFatura(iLinha, QStringLiteral("CM_STA_TUS")).toString().trimmed();
    abreFatura({{"iCodFatura", m_caixa.CampoFatura(iLinha, QStringLiteral("CM_COD_FATURA")).toInt()},
                {"icodCxa", m_caixa.iCodCxa},
                {"bRecebendo", st == QLatin1String("RC")},
                {"bCorrigindo", st == QLatin1String("CR")}});
    abreEnviados();
    FiltraFatura();
}

void TFrmCaixa::BtnImprimirClick()
{
    const int iLinha = linhaFatura();
    const QString recusa = m_caixa.RecusaImprimir(iLinha);
    if (!recusa.isEmpty()) {
        m_p.Mensagens().Aviso(recusa, kAviso);
        return;
    }
    TFrmDMImpFatura modulo(m_p);
    modulo.iCodFatura = m_caixa.CampoFatura(iLinha, QStringLiteral("CM_COD_FATURA")).toInt();
    modulo.ChamaImpressao();
}

void TFrmCaixa::BtnVisualizarClick()
{
    const int iLinha = linhaFatura();
    const QString recusa = m_caixa.RecusaVisualizar(iLinha);
    if (!recusa.isEmpty()) {
        m_p.Mensagens().Aviso(recusa, kAviso);
        return;
    }
    const int iFatura = m_caixa.CampoFatura(iLinha, QStringLiteral("CM_COD_FATURA")).toInt();
    if (m_caixa.CampoFatura(iLinha, QStringLiteral("CM_TIPO_FATURA")).toString().trimmed() == Codigo(TTipoFatura::Avulsa))
        abre(QStringLiteral("TFrmPgtFatura"), {{"icodFatura", iFatura}, {"bAvulsa", true}});
    else
        abre(QStringLiteral("TFrmPgtFatura"), {{"icodFatura", iFatura}, {"bVisualizar", true}});
}

// ---- the register ---------------------------------------------------------------------------------

void TFrmCaixa::BtnAlterarClick()
{
    abre(QStringLiteral("TFrmSelecionarCaixa"));
    if (m_p.iCodCxaSel == m_caixa.iCodCxa)
        return;
    bool existe = false;
    TentaCadastro(m_p, [&] { existe = m_caixa.CaixaExiste(m_p.iCodCxaSel); });
    if (existe) {
        m_caixa.iCodCxa = m_p.iCodCxaSel;
        TentaCadastro(m_p, [this] { EdtCaixa->setText(m_caixa.DescricaoCaixa(m_caixa.iCodCxa)); });
        abreEnviados();
        FiltraFatura();
    } else
        m_p.iCodCxaSel = m_caixa.iCodCxa;
    m_caixa.iCodMovDia = -1;
    VerificaDiaMovimento();
}

void TFrmCaixa::Sangria1Click()
{
    TentaCadastro(m_p, [this] { m_caixa.iCodMovDia = m_caixa.DiaAberto(); });
    abre(QStringLiteral("TFrmNovoSangriaCaixa"), {{"iCodCxa", m_caixa.iCodCxa}, {"iCodDiaCxa", m_caixa.iCodMovDia}});
    m_caixa.iCodMovDia = -1;
}

void TFrmCaixa::Suprimento1Click()
{
    if (temDia())
        abre(QStringLiteral("TFrmNovoSuprimentoCaixa"), {{"iCodCxa", m_caixa.iCodCxa}, {"iCodDiaCxa", m_caixa.iCodMovDia}});
}

void TFrmCaixa::Fechamento1Click()
{
    TentaCadastro(m_p, [this] { m_caixa.iCodMovDia = m_caixa.DiaAberto(); });
    abre(QStringLiteral("TFrmNovoFechaCaixa"), {{"iCodDiaCxa", m_caixa.iCodMovDia}, {"iCodCxa", m_caixa.iCodCxa}});
    m_caixa.iCodMovDia = -1;
    bool fechado = false;
    TentaCadastro(m_p, [&] { fechado = m_caixa.CaixaFechado(m_caixa.iCodCxa); });
    if (!fechado)
        return;
    m_p.iCodCxaSel = -1;
    m_caixa.iCodCxa = -1;
    TimerRefresh->stop();
    EdtCaixa->clear();
    if (m_p.Mensagens().Pergunta(s("Para continuar nessa janela é necessário selecionar um CAIXA. Deseja selecionar agora?"),
                                 kPergunta))
        TimerStart->start();
    else
        reject();
}

void TFrmCaixa::BtnConfiguracoesClick()
{
    abre(QStringLiteral("TFrmConfigCaixa"));
}

// ---- what other windows call --------------------------------------------------------------------

int TFrmCaixa::GravaMovCaixa(const QString& sTipoMov, const QString& sObs, TCentavos valor, int iCodPgt, int iCodFaturaMov)
{
    return m_caixa.GravaMovCaixa(sTipoMov, sObs, valor, iCodPgt, iCodFaturaMov);
}

bool TFrmCaixa::VerificaStatusEnvio(const QString& sTipo, const QString& sNovoStatus, int iCodPK)
{
    return m_caixa.VerificaStatusEnvio(sTipo, sNovoStatus, iCodPK);
}
