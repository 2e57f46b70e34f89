#include "services/FrmCadsv.h"

#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "services/CadSv.h"
#include "services/PainelFiscalSv.h"
#include "services/PainelFornecSv.h"
#include "services/PainelInsumosSv.h"
#include "services/PainelVeiculosSv.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "ui/ModeloConsulta.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadsv);

namespace {

QPushButton* botaoFrmCadsv(QWidget* pai, const char* nome, const char* texto)
{
    auto* b = cria<QPushButton>(pai, nome);
    b->setText(QString::fromUtf8(texto));
    b->setAutoDefault(false);
    return b;
}

QLabel* rotulo(QWidget* pai, const char* texto)
{
    return new QLabel(QString::fromUtf8(texto), pai);
}

int indicePorCodigo(const QComboBox* c, const QVariant& v)
{
    if (v.isNull())
        return -1;
    return c->findData(v.toInt());
}

} // namespace

TFrmCadsv::TFrmCadsv(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(std::make_unique<TCadSv>(principal))
{
    setObjectName(QStringLiteral("FrmCadsv"));
    setWindowTitle(s("CADASTRO DE SERVIÇOS"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::WindowMaximizeButtonHint);
    m_p.LigaPrevineFormHide(this);
    monta();
    ligaPaineis();
    TentaCadastro(m_p, [this] {
        carregaListas();
        m_logica->AbreInicial(0);
    });
    Atualiza();
    resize(1000, 720);
}

TFrmCadsv::~TFrmCadsv()
{
    // Hiding the controls as the window goes makes the edit with the focus lose it; nothing of
    // the record may answer then, it is gone before the controls.
    Dbedtcodigo->removeEventFilter(this);
    DbGridBusca->removeEventFilter(this);
    for (QObject* filho : findChildren<QObject*>())
        QObject::disconnect(filho, nullptr, this, nullptr);
}

// ---- layout ------------------------------------------------------------------------------------

void TFrmCadsv::monta()
{
    PageControl1 = cria<QTabWidget>(this, "PageControl1");
    TabGeral = cria<QWidget>(PageControl1, "TabGeral");
    TabFiscal = cria<QWidget>(PageControl1, "TabFiscal");
    TabInsumos = cria<QWidget>(PageControl1, "TabInsumos");
    PageControl1->addTab(TabGeral, QStringLiteral("GERAL"));
    PageControl1->addTab(TabFiscal, QStringLiteral("FISCAL"));
    PageControl1->addTab(TabInsumos, QStringLiteral("INSUMOS"));
    montaGeral();

    PainelFiscal = new TPainelFiscalSv(m_p, *m_logica, TabFiscal);
    PainelFiscal->setObjectName(QStringLiteral("PainelFiscal"));
    auto* layFiscal = new QVBoxLayout(TabFiscal);
    layFiscal->addWidget(PainelFiscal);

    PainelInsumos = new TPainelInsumosSv(m_p, TabInsumos);
    PainelInsumos->setObjectName(QStringLiteral("PainelInsumos"));
    auto* layInsumos = new QVBoxLayout(TabInsumos);
    layInsumos->addWidget(PainelInsumos);

    btnfirst = botaoFrmCadsv(this, "btnfirst", "Primeiro");
    BtnLast = botaoFrmCadsv(this, "BtnLast", "Último");
    btnPrior = botaoFrmCadsv(this, "btnPrior", "Anterior");
    btnNext = botaoFrmCadsv(this, "btnNext", "Próximo");
    BtnInsert = botaoFrmCadsv(this, "BtnInsert", "Novo");
    BtnPost = botaoFrmCadsv(this, "BtnPost", "Salvar");
    BtnCancel = botaoFrmCadsv(this, "BtnCancel", "Cancelar");
    BtnMovSV = botaoFrmCadsv(this, "BtnMovSV", "Movimentação");
    btnfirst->setToolTip(QStringLiteral("F2"));
    BtnLast->setToolTip(QStringLiteral("F3"));
    btnPrior->setToolTip(QStringLiteral("F4"));
    btnNext->setToolTip(QStringLiteral("F5"));
    BtnInsert->setToolTip(QStringLiteral("F6"));
    BtnPost->setToolTip(QStringLiteral("F7"));
    BtnCancel->setToolTip(QStringLiteral("F8"));
    auto* barra = new QHBoxLayout;
    for (QPushButton* b : {btnfirst, BtnLast, btnPrior, btnNext, BtnInsert, BtnPost, BtnCancel, BtnMovSV})
        barra->addWidget(b);
    barra->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(PageControl1, 1);
    lay->addLayout(barra);

    LigaTeclas(this, {{Qt::Key_F2, btnfirst}, {Qt::Key_F3, BtnLast}, {Qt::Key_F4, btnPrior}, {Qt::Key_F5, btnNext},
                      {Qt::Key_F6, BtnInsert}, {Qt::Key_F7, BtnPost}, {Qt::Key_F8, BtnCancel}});

    connect(btnfirst, &QPushButton::clicked, this, &TFrmCadsv::btnfirstClick);
    connect(BtnLast, &QPushButton::clicked, this, &TFrmCadsv::BtnLastClick);
    connect(btnPrior, &QPushButton::clicked, this, &TFrmCadsv::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TFrmCadsv::btnNextClick);
    connect(BtnInsert, &QPushButton::clicked, this, &TFrmCadsv::BtnInsertClick);
    connect(BtnPost, &QPushButton::clicked, this, &TFrmCadsv::BtnPostClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmCadsv::BtnCancelClick);
    connect(BtnMovSV, &QPushButton::clicked, this, &TFrmCadsv::BtnMovSVClick);
}

void TFrmCadsv::montaGeral()
{
    QWidget* g = TabGeral;
    DbedtNome = cria<QLineEdit>(g, "DbedtNome");
    DbedtNome->setMaxLength(50);
    DbedtNome->setValidator(new TValidadorMaiusculas(DbedtNome));
    Dbedtcodigo = cria<QLineEdit>(g, "Dbedtcodigo");
    Dbedtcodigo->setMaxLength(50);
    Dbedtcodigo->setValidator(new TValidadorMaiusculas(Dbedtcodigo));
    Dbedtcodigo->installEventFilter(this);
    DBRichEdit1 = cria<QPlainTextEdit>(g, "DBRichEdit1");
    DBRichEdit2 = cria<QPlainTextEdit>(g, "DBRichEdit2");
    DBRichEdit1->setTabChangesFocus(true);
    DBRichEdit2->setTabChangesFocus(true);
    DbLookTipSv = cria<QComboBox>(g, "DbLookTipSv");
    BtnCadTip = cria<QToolButton>(g, "BtnCadTip");
    BtnCadTip->setText(QStringLiteral("..."));
    BitBtn4 = cria<QToolButton>(g, "BitBtn4");
    BitBtn4->setText(QStringLiteral("X"));
    BitBtn4->setToolTip(QStringLiteral("Remover tipo"));
    wwDBEdit3 = cria<QLineEdit>(g, "wwDBEdit3");
    wwDBEdit3->setValidator(new QIntValidator(-99999, 99999, wwDBEdit3));
    wwDBEdit7 = cria<QLineEdit>(g, "wwDBEdit7");
    wwDBEdit7->setValidator(new QIntValidator(-99999, 99999, wwDBEdit7));
    ChkInativa = cria<QCheckBox>(g, "ChkInativa");
    ChkInativa->setText(s("Serviço inativo"));
    cxButton4 = botaoFrmCadsv(g, "cxButton4", "Duplicar Serviço");

    GrpValores = cria<QGroupBox>(g, "GrpValores");
    GrpValores->setTitle(QStringLiteral("  VALORES  "));
    wwDBSpinEdit1 = cria<QSpinBox>(GrpValores, "wwDBSpinEdit1");
    wwDBSpinEdit1->setRange(0, 99999);
    DbLookClasse = cria<QComboBox>(GrpValores, "DbLookClasse");
    BtnAddClasse = cria<QToolButton>(GrpValores, "BtnAddClasse");
    BtnAddClasse->setText(QStringLiteral("..."));
    DbedtValCust = cria<TEditValor>(GrpValores, "DbedtValCust");
    DbedtValCust->DefineFormato(2, false);
    DbedtValor = cria<TEditValor>(GrpValores, "DbedtValor");
    DbedtValor->DefineFormato(2, false);
    DbedtPerCms = cria<TEditPercentual>(GrpValores, "DbedtPerCms");
    ChkValMin = cria<QCheckBox>(GrpValores, "ChkValMin");
    ChkValMin->setText(s("Usar valor por minuto/classe"));
    auto* layValores = new QGridLayout(GrpValores);
    layValores->addWidget(rotulo(GrpValores, "Duração em minutos:"), 0, 0);
    layValores->addWidget(wwDBSpinEdit1, 0, 1);
    layValores->addWidget(rotulo(GrpValores, "Classe do Serviço:"), 1, 0);
    auto* layClasse = new QHBoxLayout;
    layClasse->addWidget(DbLookClasse, 1);
    layClasse->addWidget(BtnAddClasse);
    layValores->addLayout(layClasse, 1, 1);
    layValores->addWidget(rotulo(GrpValores, "Valor Custo:"), 2, 0);
    layValores->addWidget(DbedtValCust, 2, 1);
    layValores->addWidget(rotulo(GrpValores, "Valor Venda:"), 3, 0);
    layValores->addWidget(DbedtValor, 3, 1);
    layValores->addWidget(rotulo(GrpValores, "Comissão especial %:"), 4, 0);
    layValores->addWidget(DbedtPerCms, 4, 1);
    layValores->addWidget(ChkValMin, 5, 0, 1, 2);

    GrpBusca = cria<QGroupBox>(g, "GrpBusca");
    GrpBusca->setTitle(s("  BUSCA RÁPIDA  "));
    RadDescricao = cria<QRadioButton>(GrpBusca, "RadDescricao");
    RadDescricao->setText(s("Descrição"));
    RadCodigo = cria<QRadioButton>(GrpBusca, "RadCodigo");
    RadCodigo->setText(s("Código"));
    RadComeca = cria<QRadioButton>(GrpBusca, "RadComeca");
    RadComeca->setText(s("Começa com"));
    RadTem = cria<QRadioButton>(GrpBusca, "RadTem");
    RadTem->setText(QStringLiteral("Tem"));
    auto* grupoColuna = new QWidget(GrpBusca);
    auto* layColuna = new QHBoxLayout(grupoColuna);
    layColuna->setContentsMargins(0, 0, 0, 0);
    layColuna->addWidget(RadDescricao);
    layColuna->addWidget(RadCodigo);
    auto* grupoModo = new QWidget(GrpBusca);
    auto* layModo = new QHBoxLayout(grupoModo);
    layModo->setContentsMargins(0, 0, 0, 0);
    layModo->addWidget(RadComeca);
    layModo->addWidget(RadTem);
    RadDescricao->setChecked(true);
    RadTem->setChecked(true);
    ChkIncluiInativos = cria<QCheckBox>(GrpBusca, "ChkIncluiInativos");
    ChkIncluiInativos->setText(QStringLiteral("Incluir inativos"));
    Texto = cria<QLineEdit>(GrpBusca, "Texto");
    Texto->setToolTip(QStringLiteral("<enter>"));
    Texto->setValidator(new TValidadorMaiusculas(Texto));
    DbGridBusca = cria<QTableView>(GrpBusca, "DbGridBusca");
    QryBusca = new TModeloConsulta(this);
    QryBusca->setObjectName(QStringLiteral("QryBusca"));
    DbGridBusca->setModel(QryBusca);
    DbGridBusca->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGridBusca->setSelectionMode(QAbstractItemView::SingleSelection);
    DbGridBusca->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGridBusca->verticalHeader()->hide();
    DbGridBusca->installEventFilter(this);
    DbGridBusca->hide();
    auto* layBusca = new QVBoxLayout(GrpBusca);
    layBusca->addWidget(grupoColuna);
    layBusca->addWidget(grupoModo);
    layBusca->addWidget(ChkIncluiInativos);
    layBusca->addWidget(Texto);
    layBusca->addWidget(DbGridBusca, 1);

    PainelVeiculos = new TPainelVeiculosSv(m_p, g);
    PainelVeiculos->setObjectName(QStringLiteral("PainelVeiculos"));
    PainelFornec = new TPainelFornecSv(m_p, g);
    PainelFornec->setObjectName(QStringLiteral("PainelFornec"));

    auto* campos = new QGridLayout;
    campos->addWidget(rotulo(g, "Descrição do Serviço"), 0, 0);
    campos->addWidget(rotulo(g, "Código"), 0, 1);
    campos->addWidget(DbedtNome, 1, 0);
    campos->addWidget(Dbedtcodigo, 1, 1);
    campos->addWidget(rotulo(g, "Descrição do que é feito"), 2, 0);
    campos->addWidget(rotulo(g, "Aplicação"), 2, 1);
    campos->addWidget(DBRichEdit1, 3, 0);
    campos->addWidget(DBRichEdit2, 3, 1);
    campos->addWidget(rotulo(g, "Tipo de Serviço"), 4, 0);
    auto* layTipo = new QHBoxLayout;
    layTipo->addWidget(DbLookTipSv, 1);
    layTipo->addWidget(BtnCadTip);
    layTipo->addWidget(BitBtn4);
    campos->addLayout(layTipo, 5, 0);
    auto* layPrazos = new QHBoxLayout;
    layPrazos->addWidget(rotulo(g, "Garantia em meses"));
    layPrazos->addWidget(wwDBEdit3);
    layPrazos->addWidget(rotulo(g, "Lembrete em"));
    layPrazos->addWidget(wwDBEdit7);
    layPrazos->addWidget(rotulo(g, "dias"));
    campos->addLayout(layPrazos, 5, 1);
    auto* layMarcas = new QHBoxLayout;
    layMarcas->addWidget(ChkInativa);
    layMarcas->addStretch(1);
    layMarcas->addWidget(cxButton4);
    campos->addLayout(layMarcas, 6, 0, 1, 2);

    auto* meio = new QHBoxLayout;
    meio->addWidget(GrpValores, 1);
    meio->addWidget(GrpBusca, 1);
    auto* paineis = new QHBoxLayout;
    paineis->addWidget(PainelVeiculos, 1);
    paineis->addWidget(PainelFornec, 1);
    auto* lay = new QVBoxLayout(g);
    lay->addLayout(campos);
    lay->addLayout(meio);
    lay->addLayout(paineis, 1);

    // The boxes take at most what their columns keep.
    const QString tabela = QStringLiteral("TAB_CAD_SV");
    LimitaPelaColuna(DbedtNome, m_p.DBAUTO(), tabela, QStringLiteral("CM_NOM_SV"), DbedtNome->maxLength());
    LimitaPelaColuna(Dbedtcodigo, m_p.DBAUTO(), tabela, QStringLiteral("CM_COD_SVS"), Dbedtcodigo->maxLength());
    // Typing goes into the record as it is typed, so the buttons follow at once.
    connect(DbedtNome, &QLineEdit::textEdited, this, [this](const QString& t) { define("CM_NOM_SV", t); });
    connect(Dbedtcodigo, &QLineEdit::textEdited, this, [this](const QString& t) { define("CM_COD_SVS", t); });
    connect(Dbedtcodigo, &QLineEdit::editingFinished, this, &TFrmCadsv::DbedtcodigoExit);
    const auto texto = [this, tabela](QPlainTextEdit* e, const char* coluna, int iSemColuna) {
        const int n = Colunas::Caracteres(m_p.DBAUTO(), tabela, QString::fromLatin1(coluna));
        const int iMaximo = n > 0 ? n : iSemColuna;
        connect(e, &QPlainTextEdit::textChanged, this, [this, e, coluna, iMaximo] {
            if (m_mostrando)
                return;
            QString t = e->toPlainText();
            if (t.size() > iMaximo) {
                t.truncate(iMaximo);
                m_mostrando = true;
                e->setPlainText(t);
                e->moveCursor(QTextCursor::End);
                m_mostrando = false;
            }
            define(coluna, t);
        });
    };
    texto(DBRichEdit1, "CM_DES_SV", 500);
    texto(DBRichEdit2, "CM_APL_SV", 200);
    connect(DbLookTipSv, &QComboBox::activated, this, [this](int i) { define("CM_COD_TIP", DbLookTipSv->itemData(i)); });
    const auto inteiro = [this](QLineEdit* e, const char* coluna) {
        connect(e, &QLineEdit::textEdited, this, [this, coluna](const QString& t) {
            bool ok = false;
            const int v = t.trimmed().toInt(&ok);
            define(coluna, ok ? QVariant(v) : QVariant());
        });
    };
    inteiro(wwDBEdit3, "CM_GAR_TIA");
    inteiro(wwDBEdit7, "CM_LMB_REV");
    const auto valor = [this](TEditValor* e, const char* coluna) {
        connect(e, &QLineEdit::textEdited, this, [this, e, coluna](const QString& t) {
            double d = 0;
            if (t.trimmed().isEmpty())
                define(coluna, QVariant());
            else if (e->LeValor(d))
                define(coluna, d);
        });
    };
    valor(DbedtValCust, "CM_VAL_CUST");
    valor(DbedtValor, "CM_VAL_SV");
    valor(DbedtPerCms, "CM_PER_CMS");
    connect(wwDBSpinEdit1, &QSpinBox::valueChanged, this, &TFrmCadsv::wwDBSpinEdit1Change);
    connect(DbLookClasse, &QComboBox::activated, this, &TFrmCadsv::DbLookClasseCloseUp);
    connect(ChkValMin, &QCheckBox::clicked, this, &TFrmCadsv::ChkValMinClick);
    connect(ChkInativa, &QCheckBox::clicked, this, &TFrmCadsv::ChkInativaClick);
    connect(cxButton4, &QPushButton::clicked, this, &TFrmCadsv::cxButton4Click);
    connect(BtnCadTip, &QToolButton::clicked, this, &TFrmCadsv::BtnCadTipClick);
    connect(BitBtn4, &QToolButton::clicked, this, &TFrmCadsv::BitBtn4Click);
    connect(BtnAddClasse, &QToolButton::clicked, this, &TFrmCadsv::BtnAddClasseClick);
    connect(Texto, &QLineEdit::returnPressed, this, &TFrmCadsv::TextoKeyPress);
    // Typing a search settles a CFOP row left pending in the "FISCAL" tab first.
    connect(Texto, &QLineEdit::textEdited, this, [this] {
        if (PainelFiscal->CFOPPendente())
            PainelFiscal->VerificaSalvarCFOP();
    });
    for (QRadioButton* r : {RadDescricao, RadCodigo, RadComeca, RadTem})
        connect(r, &QRadioButton::clicked, this, [this] {
            if (!Texto->text().trimmed().isEmpty())
                PesquisaClick();
        });
    connect(ChkIncluiInativos, &QCheckBox::clicked, this, &TFrmCadsv::PesquisaClick);
    connect(DbGridBusca, &QTableView::doubleClicked, this, &TFrmCadsv::DbGridBuscaDblClick);
}

void TFrmCadsv::ligaPaineis()
{
    const auto liga = [this](auto* painel) {
        painel->PedeSalvar = [this] { return PedeSalvar(); };
        painel->ServicoPendente = [this] { return m_logica->Pendente() && m_logica->Modificado(); };
        painel->FocaNome = [this] {
            PageControl1->setCurrentWidget(TabGeral);
            DbedtNome->setFocus();
        };
        painel->SalvaServico = [this] {
            bool ok = false;
            TentaCadastro(m_p, [&] { ok = m_logica->Salva(); });
            Atualiza();
            if (!ok)
                focaRecusa();
            return ok;
        };
    };
    liga(PainelVeiculos);
    liga(PainelFornec);
    liga(PainelInsumos);
    PainelFiscal->Define = [this](const char* coluna, const QVariant& valor) { define(coluna, valor); };
    PainelFiscal->PedeSalvar = [this] { return PedeSalvar(); };
    PainelFiscal->Atualiza = [this] { Atualiza(); };
    PainelFiscal->MostraAba = [this] { PageControl1->setCurrentWidget(TabFiscal); };
}

void TFrmCadsv::carregaListas()
{
    DbLookTipSv->clear();
    for (const TItemCadSv& t : m_logica->Tipos())
        DbLookTipSv->addItem(t.sTexto, t.iCodigo);
    DbLookClasse->clear();
    for (const TItemCadSv& c : m_logica->Classes())
        DbLookClasse->addItem(QStringLiteral("%1 - %2").arg(c.sTexto, c.dValor.TextoSimples()),
                              c.iCodigo);
}

// ---- showing the record ------------------------------------------------------------------------

void TFrmCadsv::Atualiza()
{
    TCadSv& c = *m_logica;
    m_mostrando = true;
    const auto linha = [](QLineEdit* e, const QString& t) {
        if (e->text() != t)
            e->setText(t);
    };
    const auto memo = [](QPlainTextEdit* e, const QString& t) {
        if (e->toPlainText() != t)
            e->setPlainText(t);
    };
    const auto numero = [&c](const char* coluna, int iCasas) {
        const QVariant v = c.Valor(QString::fromLatin1(coluna));
        return v.isNull() ? QString() : TEditValor::Formata(v.toDouble(), iCasas, false);
    };
    const auto inteiro = [&c](const char* coluna) {
        const QVariant v = c.Valor(QString::fromLatin1(coluna));
        return v.isNull() ? QString() : QString::number(v.toInt());
    };
    linha(DbedtNome, c.Texto(QStringLiteral("CM_NOM_SV")));
    linha(Dbedtcodigo, c.Texto(QStringLiteral("CM_COD_SVS")));
    memo(DBRichEdit1, c.Texto(QStringLiteral("CM_DES_SV")));
    memo(DBRichEdit2, c.Texto(QStringLiteral("CM_APL_SV")));
    DbLookTipSv->setCurrentIndex(indicePorCodigo(DbLookTipSv, c.Valor(QStringLiteral("CM_COD_TIP"))));
    linha(wwDBEdit3, inteiro("CM_GAR_TIA"));
    linha(wwDBEdit7, inteiro("CM_LMB_REV"));
    wwDBSpinEdit1->setValue(c.Valor(QStringLiteral("CM_DUR_CAO")).toInt());
    DbLookClasse->setCurrentIndex(indicePorCodigo(DbLookClasse, c.Valor(QStringLiteral("CM_COD_CLA"))));
    if (!DbedtValCust->hasFocus())
        linha(DbedtValCust, numero("CM_VAL_CUST", 2));
    if (!DbedtValor->hasFocus() || !c.ValorEditavel())
        linha(DbedtValor, numero("CM_VAL_SV", 2));
    if (!DbedtPerCms->hasFocus())
        linha(DbedtPerCms, numero("CM_PER_CMS", 2));
    ChkValMin->setChecked(c.PorMinuto());
    DbedtValor->setReadOnly(!c.ValorEditavel());
    ChkInativa->setChecked(c.Inativo());
    // A locked code takes no paste or drop either; typed keys still get their notices.
    Dbedtcodigo->setReadOnly(c.CodigoTravado());
    m_mostrando = false;

    const bool pendente = c.Pendente();
    BtnInsert->setEnabled(!pendente);
    BtnPost->setEnabled(pendente);
    BtnCancel->setEnabled(pendente);
    VerificaNavigator();

    // The panels follow the service shown, read again whenever it is opened; a new service has
    // none of their rows yet.
    const int cod = c.Estado() == TCadSv::TEstado::Inserindo ? 0 : c.Codigo();
    const QString nome = cod > 0 ? c.Texto(QStringLiteral("CM_NOM_SV")) : QString();
    if (cod != m_codPaineis || nome != m_nomePaineis || c.Aberturas() != m_aberturasPaineis) {
        m_codPaineis = cod;
        m_nomePaineis = nome;
        m_aberturasPaineis = c.Aberturas();
        PainelVeiculos->Carrega(cod, nome);
        PainelFornec->Carrega(cod, nome);
        PainelInsumos->Carrega(cod, nome);
        PainelFiscal->ListaICMS();
    }
    PainelFiscal->Mostra();
}

void TFrmCadsv::ListaICMS()
{
    PainelFiscal->ListaICMS();
}

void TFrmCadsv::VerificaNavigator()
{
    const TCadSv::TBotoes b = m_logica->VerificaNavigator();
    btnfirst->setEnabled(b.bPrimeiro);
    btnPrior->setEnabled(b.bAnterior);
    btnNext->setEnabled(b.bProximo);
    BtnLast->setEnabled(b.bUltimo);
}

void TFrmCadsv::define(const char* coluna, const QVariant& valor)
{
    if (m_mostrando)
        return;
    TentaCadastro(m_p, [&] {
        if (!m_logica->TemServico())
            m_logica->Novo();
        // A value the column cannot keep was refused with its notice: the stored one comes back.
        if (!m_logica->DefineCampo(QString::fromLatin1(coluna), valor))
            Atualiza();
    });
    const bool pendente = m_logica->Pendente();
    BtnInsert->setEnabled(!pendente);
    BtnPost->setEnabled(pendente);
    BtnCancel->setEnabled(pendente);
}

void TFrmCadsv::garanteServico()
{
    if (!m_logica->TemServico()) {
        m_logica->Novo();
        PageControl1->setCurrentWidget(TabGeral);
        DbedtNome->setFocus();
    }
    Atualiza();
}

void TFrmCadsv::focaRecusa()
{
    const QString campo = m_logica->sCampoFoco;
    QWidget* w = nullptr;
    if (campo == QLatin1String("CM_NOM_SV"))
        w = DbedtNome;
    else if (campo == QLatin1String("CM_COD_SVS"))
        w = Dbedtcodigo;
    else if (campo == QLatin1String("CM_LMB_REV"))
        w = wwDBEdit7;
    else if (campo == QLatin1String("Texto"))
        w = Texto;
    if (!w)
        return;
    PageControl1->setCurrentWidget(TabGeral);
    w->setFocus();
}

bool TFrmCadsv::paineisSalvos()
{
    bool ok = true;
    TentaCadastro(m_p, [&] { ok = PainelVeiculos->VerificaSalvar() && PainelFornec->VerificaSalvar(); });
    // A CFOP row typed in the "FISCAL" tab is settled too: reading another service would drop it.
    return ok && PainelFiscal->VerificaSalvarCFOP();
}

bool TFrmCadsv::PedeSalvar()
{
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_logica->PedeSalvar(); });
    Atualiza();
    if (!ok)
        focaRecusa();
    return ok;
}

void TFrmCadsv::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    m_p.Maximiza(this);
    if (iCodAbre > 0)
        TentaCadastro(m_p, [this] { m_logica->Abre(iCodAbre); });
    garanteServico();
}

bool TFrmCadsv::eventFilter(QObject* o, QEvent* e)
{
    if (o == Dbedtcodigo && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool muda = !k->text().isEmpty() || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete;
        if (muda && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter &&
            k->key() != Qt::Key_Escape && m_logica->RecusaTeclaCodigo())
            return true;
    }
    if (o == DbGridBusca && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            DbGridBuscaDblClick();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---- the button bar ----------------------------------------------------------------------------

void TFrmCadsv::navega(bool (TCadSv::*passo)())
{
    if (!paineisSalvos())
        return;
    TentaCadastro(m_p, [this, passo] { (m_logica.get()->*passo)(); });
    garanteServico();
}

void TFrmCadsv::btnfirstClick()
{
    navega(&TCadSv::Primeiro);
}

void TFrmCadsv::BtnLastClick()
{
    navega(&TCadSv::Ultimo);
}

void TFrmCadsv::btnPriorClick()
{
    navega(&TCadSv::Anterior);
}

void TFrmCadsv::btnNextClick()
{
    navega(&TCadSv::Proximo);
}

void TFrmCadsv::BtnInsertClick()
{
    if (!paineisSalvos())
        return;
    TentaCadastro(m_p, [this] { m_logica->Novo(); });
    if (PageControl1->currentWidget() == TabFiscal)
        PageControl1->setCurrentWidget(TabGeral);
    Atualiza();
    DbedtNome->setFocus();
}

void TFrmCadsv::BtnPostClick()
{
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_logica->Salva(); });
    Atualiza();
    if (!ok)
        focaRecusa();
}

void TFrmCadsv::BtnCancelClick()
{
    m_logica->Cancela();
    garanteServico();
}

void TFrmCadsv::BtnMovSVClick()
{
    if (!m_logica->SemAlteracoes()) {
        garanteServico();
        return;
    }
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmMovSv"), m_p, this);
    garanteServico();
}

// ---- type and class ----------------------------------------------------------------------------

void TFrmCadsv::BtnCadTipClick()
{
    if (!m_logica->SemAlteracoes()) {
        garanteServico();
        return;
    }
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmCadTipSv"), m_p, this);
    TentaCadastro(m_p, [this] {
        carregaListas();
        if (m_logica->Codigo() > 0)
            m_logica->Abre(m_logica->Codigo());
    });
    garanteServico();
}

void TFrmCadsv::BitBtn4Click()
{
    m_logica->RemoveTipo();
    Atualiza();
}

void TFrmCadsv::BtnAddClasseClick()
{
    bool ok = false;
    TentaCadastro(m_p, [&] {
        ok = m_logica->EditaClasses(
            [this] {
                Janelas::AbreModalEsmaecido(QStringLiteral("TFrmCadClasse"), m_p, this);
            },
            [this](const QList<bool>& classes, int iTot) {
                Janelas::AbreModal(QStringLiteral("TFrmRecalcSv"), m_p, this,
                                   {{"bA", classes.value(0)},
                                    {"bB", classes.value(1)},
                                    {"bC", classes.value(2)},
                                    {"bD", classes.value(3)},
                                    {"bE", classes.value(4)},
                                    {"iTot", iTot}});
            });
        carregaListas();
    });
    if (!ok)
        focaRecusa();
    garanteServico();
}

void TFrmCadsv::DbLookClasseCloseUp(int indice)
{
    if (m_mostrando || indice < 0)
        return;
    bool ok = true;
    TentaCadastro(m_p, [&] {
        if (!m_logica->TemServico())
            m_logica->Novo();
        ok = m_logica->MudaClasse(DbLookClasse->itemData(indice).toInt());
    });
    Atualiza();
    if (!ok)
        focaRecusa();
}

void TFrmCadsv::wwDBSpinEdit1Change(int valor)
{
    if (m_mostrando)
        return;
    bool ok = true;
    TentaCadastro(m_p, [&] {
        if (!m_logica->TemServico())
            m_logica->Novo();
        ok = m_logica->MudaDuracao(valor);
    });
    Atualiza();
    if (!ok)
        focaRecusa();
}

void TFrmCadsv::ChkValMinClick()
{
    TentaCadastro(m_p, [this] { m_logica->AlternaValorMinuto(); });
    Atualiza();
    if (m_logica->Pendente())
        focaRecusa();
}

void TFrmCadsv::ChkInativaClick()
{
    m_logica->MudaStatus();
    Atualiza();
}

void TFrmCadsv::cxButton4Click()
{
    if (!paineisSalvos())
        return;
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_logica->Duplica(); });
    Atualiza();
    if (!ok && m_logica->Pendente())
        focaRecusa();
}

void TFrmCadsv::DbedtcodigoExit()
{
    // Leaving the edit because the window is closing checks nothing.
    if (m_mostrando || m_fechando || Dbedtcodigo->text().trimmed().isEmpty())
        return;
    bool repetido = false;
    TentaCadastro(m_p, [&] { repetido = m_logica->CodigoRepetido(Dbedtcodigo->text()); });
    if (repetido)
        Dbedtcodigo->setFocus();
}

// ---- quick search ------------------------------------------------------------------------------

void TFrmCadsv::TextoKeyPress()
{
    PesquisaClick();
}

void TFrmCadsv::PesquisaClick()
{
    pesquisa();
}

void TFrmCadsv::pesquisa()
{
    TBuscaSv busca;
    busca.sTexto = Texto->text();
    busca.bCodigo = RadCodigo->isChecked();
    busca.bComecaCom = RadComeca->isChecked();
    busca.bInativos = ChkIncluiInativos->isChecked();
    TCadSv::TResultadoBusca r = TCadSv::TResultadoBusca::Recusada;
    TentaCadastro(m_p, [&] {
        if (!paineisSalvos())
            return;
        r = m_logica->Pesquisa(busca);
        if (r != TCadSv::TResultadoBusca::Varios)
            return;
        QSqlQuery q(m_p.DBAUTO());
        q.setForwardOnly(true);
        TCadSv::ConsultaBusca(busca, false).Prepara(q);
        Executa(q);
        QryBusca->setQuery(std::move(q));
        QryBusca->setHeaderData(1, Qt::Horizontal, s("Código"));
        QryBusca->setHeaderData(2, Qt::Horizontal, s("Serviço"));
        QryBusca->setHeaderData(3, Qt::Horizontal, QStringLiteral("Valor"));
    });
    switch (r) {
    case TCadSv::TResultadoBusca::Varios:
        DbGridBusca->setColumnHidden(0, true);
        DbGridBusca->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
        DbGridBusca->show();
        DbGridBusca->setCurrentIndex(QryBusca->index(0, 1));
        DbGridBusca->setFocus();
        break;
    case TCadSv::TResultadoBusca::Um:
        DbGridBusca->hide();
        garanteServico();
        break;
    case TCadSv::TResultadoBusca::Recusada:
        focaRecusa();
        garanteServico();
        break;
    case TCadSv::TResultadoBusca::Nenhum:
        break;
    }
}

void TFrmCadsv::DbGridBuscaDblClick()
{
    abreDaBusca();
}

void TFrmCadsv::abreDaBusca()
{
    const QModelIndex i = DbGridBusca->currentIndex();
    if (!i.isValid())
        return;
    const int cod = QryBusca->data(QryBusca->index(i.row(), 0)).toInt();
    if (cod <= 0 || !paineisSalvos())
        return;
    TentaCadastro(m_p, [&] { m_logica->AbreServico(cod); });
    garanteServico();
}

// ---- closing -----------------------------------------------------------------------------------

void TFrmCadsv::reject()
{
    // The vehicle row is posted; a supplier price that stays pending keeps the window open.
    bool ok = true;
    TentaCadastro(m_p, [&] {
        PainelVeiculos->VerificaSalvar();
        ok = PainelFornec->VerificaSalvar();
    });
    if (!ok || !PainelFiscal->VerificaSalvarCFOP())
        return;
    bool fecha = false;
    TentaCadastro(m_p, [&] { fecha = m_logica->Fecha(); });
    if (!fecha) {
        Atualiza();
        focaRecusa();
        return;
    }
    m_fechando = true;
    accept();
}
