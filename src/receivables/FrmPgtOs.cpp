#include "receivables/FrmPgtOs.h"

#include "core/FormaPagamento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "finance/AjudaFinanceiro.h"
#include "receivables/ListaPgtOs.h"
#include "receivables/PgtOs.h"
#include "receivables/ReciboOs.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/DelegadosGrade.h"
#include "ui/FrmCadastro.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/TextoArquivos.h"
#include "core/Dinheiro.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPgtOs);

namespace {

enum class TCelulaPgtOs { Texto, Valor, Data, DataPgt, Marca, Conta, Cartao, Banco, Numero };

// One column of a list: the row's column, its title, its width in characters, what it holds and
// whether the operator may type in it.
struct TColunaPgtOs {
    QString campo;
    QString titulo;
    int iLargura;
    TCelulaPgtOs tipo;
    bool bSomenteLeitura = false;
};

// The rows of a list: typed over only in the columns the operator may change; "Data" only with
// the right to change dates; the flags only through their click.
class TModeloPgtOs : public TModeloCadastro {
public:
    TModeloPgtOs(TCadastro& cadastro, const QList<TColunaPgtOs>& colunas, const bool& bAltData, QObject* pai)
        : TModeloCadastro(cadastro, titulosPgtOs(colunas), pai), m_colunas(colunas), m_bAltData(bAltData)
    {
    }
    Qt::ItemFlags flags(const QModelIndex& indice) const override
    {
        Qt::ItemFlags f = TModeloCadastro::flags(indice);
        if (!indice.isValid())
            return f;
        const TColunaPgtOs& c = m_colunas.at(indice.column());
        if (c.bSomenteLeitura || c.tipo == TCelulaPgtOs::Marca || (c.tipo == TCelulaPgtOs::DataPgt && !m_bAltData))
            f &= ~Qt::ItemIsEditable;
        return f;
    }
    const TColunaPgtOs& Coluna(int i) const { return m_colunas.at(i); }

private:
    static QList<TColunaCadastro> titulosPgtOs(const QList<TColunaPgtOs>& colunas)
    {
        QList<TColunaCadastro> r;
        for (const TColunaPgtOs& c : colunas)
            r.append({c.campo, c.titulo});
        return r;
    }
    QList<TColunaPgtOs> m_colunas;
    const bool& m_bAltData;
};

// The account list is read again each time it is entered.
class TDelegadoContaPgtOs : public TDelegadoEscolhaGrade {
public:
    TDelegadoContaPgtOs(std::function<void()> recarrega, QObject* pai) : TDelegadoEscolhaGrade(pai), m_recarrega(std::move(recarrega)) {}
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        if (m_recarrega)
            m_recarrega();
        return TDelegadoEscolhaGrade::createEditor(pai, opcao, indice);
    }

private:
    std::function<void()> m_recarrega;
};

QList<TColunaPgtOs> colunasFrmPgtOs(const QString& sTipo)
{
    using T = TCelulaPgtOs;
    const TColunaPgtOs valor{QStringLiteral("CM_VAL_PGT"), s("Valor(R$)"), 9, T::Valor};
    const TColunaPgtOs data{QStringLiteral("CM_DAT_PGT"), s("Data"), 10, T::DataPgt};
    const auto bom = [] { return TColunaPgtOs{QStringLiteral("CM_BOM_PAR"), s("Bom para"), 10, T::Data}; };
    const auto baixa = [](int n) { return TColunaPgtOs{QStringLiteral("CM_BAX_PGT"), s("Baixa"), n, T::Marca}; };
    const auto fluxo = [](int n) { return TColunaPgtOs{QStringLiteral("CM_LAN_FLX"), s("Fluxo"), n, T::Marca}; };
    const auto lembrete = [](int n) { return TColunaPgtOs{QStringLiteral("CM_DAT_LMB"), s("Lembrete"), n, T::Data}; };
    const auto conta = [](int n, bool bSomente = false) {
        return TColunaPgtOs{QStringLiteral("CM_COD_BCO"), s("Banco/conta"), n, T::Conta, bSomente};
    };
    const auto obs = [](int n) { return TColunaPgtOs{QStringLiteral("CM_OBS"), s("Observação"), n, T::Texto}; };
    if (sTipo == Codigo(TFormaPagamento::Dinheiro))
        return {valor, data, baixa(4), fluxo(4), lembrete(12), conta(18), obs(80)};
    if (sTipo == Codigo(TFormaPagamento::Cartao))
        return {valor,
                data,
                bom(),
                baixa(4),
                fluxo(4),
                lembrete(11),
                {QStringLiteral("CM_COD_CARD"), s("Bandeira"), 14, T::Cartao, true},
                {QStringLiteral("CM_TIP_CARD"), s("Tipo"), 11, T::Texto, true},
                {QStringLiteral("CM_TAR_IFA"), s("Tarifa"), 5, T::Numero, true},
                {QStringLiteral("CM_NUM_APR"), s("Nr. Aprovação"), 12, T::Texto},
                conta(23, true),
                obs(45)};
    if (sTipo == Codigo(TFormaPagamento::Cheque))
        return {valor,
                data,
                bom(),
                lembrete(12),
                baixa(4),
                fluxo(5),
                {QStringLiteral("CM_NOM_BCO"), s("Banco"), 17, T::Banco},
                {QStringLiteral("CM_NUM_AGC"), s("Agencia"), 6, T::Texto},
                {QStringLiteral("CM_NUM_CHQ"), s("Nr. Cheque"), 16, T::Texto},
                conta(23),
                obs(42)};
    return {valor,
            data,
            bom(),
            baixa(5),
            fluxo(5),
            lembrete(12),
            {QStringLiteral("CM_NUM_CHQ"), s("Nr. Boleto"), 15, T::Texto},
            conta(23),
            obs(48)};
}

QGroupBox* grupoFrmPgtOs(QWidget* pai, const char* nome, const QString& titulo)
{
    auto* g = cria<QGroupBox>(pai, nome);
    g->setTitle(titulo);
    return g;
}

} // namespace

TFrmPgtOs::TFrmPgtOs(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_os(std::make_unique<TPgtOs>(principal, -1))
{
    setObjectName(QStringLiteral("FrmPgtOs"));
    setWindowTitle(s("RECEBIMENTOS DA OS"));
    m_p.LigaPrevineFormHide(this);

    m_din = new TListaPgtOs(m_p, iCodOS, Codigo(TFormaPagamento::Dinheiro), this);
    m_card = new TListaPgtOs(m_p, iCodOS, Codigo(TFormaPagamento::Cartao), this);
    m_chq = new TListaPgtOs(m_p, iCodOS, Codigo(TFormaPagamento::Cheque), this);
    m_blt = new TListaPgtOs(m_p, iCodOS, Codigo(TFormaPagamento::Boleto), this);

    // ---- the control row ----
    GrpTotais = grupoFrmPgtOs(this, "GrpTotais", s("  CONTROLE DE RECEBIMENTOS  "));
    EdtTotOS = CriaSomenteLeitura(GrpTotais, "EdtTotOS", true);
    EdtTotRec = CriaSomenteLeitura(GrpTotais, "EdtTotRec", true);
    EdtDivRst = CriaSomenteLeitura(GrpTotais, "EdtDivRst", true);
    EdtExtenso = CriaSomenteLeitura(GrpTotais, "EdtExtenso");
    EdtExtenso->setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    auto* gt = new QGridLayout(GrpTotais);
    gt->addWidget(new QLabel(s("Total da OS:"), GrpTotais), 0, 0);
    gt->addWidget(EdtTotOS, 0, 1);
    gt->addWidget(new QLabel(s("Total Recebido:"), GrpTotais), 0, 2);
    gt->addWidget(EdtTotRec, 0, 3);
    gt->addWidget(new QLabel(s("Dívida Restante:"), GrpTotais), 0, 4);
    gt->addWidget(EdtDivRst, 0, 5);
    gt->addWidget(new QLabel(s("Valor por extenso:"), GrpTotais), 1, 0);
    gt->addWidget(EdtExtenso, 1, 1, 1, 5);
    EdtObs = cria<QLineEdit>(GrpTotais, "EdtObs");
    EdtObs->setMaxLength(150);
    gt->addWidget(new QLabel(s("Observações"), GrpTotais), 2, 0);
    gt->addWidget(EdtObs, 2, 1, 1, 5);
    gt->setColumnStretch(5, 1);

    // ---- the portfolio ----
    GrpCarteira = grupoFrmPgtOs(this, "GrpCarteira", s("  LANÇAMENTO EM CARTEIRA  "));
    EdtValCart = cria<QLineEdit>(GrpCarteira, "EdtValCart");
    EdtValCart->setReadOnly(true);
    EdtValCart->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EdtValCart->installEventFilter(this);
    ImgPago = cria<QLabel>(GrpCarteira, "ImgPago");
    ImgPago->setText(s("PAGO"));
    ImgPago->setStyleSheet(QStringLiteral("QLabel { color: white; background: #2e8b57; font-weight: bold; padding: 2px 6px; }"));
    ImgPago->setVisible(false);
    BtnLancCart = CriaBotao(GrpCarteira, "BtnLancCart", s("Lançar     "));
    BtnEstCart = CriaBotao(GrpCarteira, "BtnEstCart", s("Estornar   "));
    auto* gc = new QGridLayout(GrpCarteira);
    gc->addWidget(new QLabel(s("Valor:"), GrpCarteira), 0, 0);
    gc->addWidget(EdtValCart, 0, 1);
    gc->addWidget(ImgPago, 0, 2);
    gc->addWidget(BtnLancCart, 1, 1);
    gc->addWidget(BtnEstCart, 1, 2);
    QPushButton* ajudaCarteira = AjudaFinanceiro::CriaBotao(
        m_p, GrpCarteira, {{QString(), {AjudaFinanceiro::PassoAPasso(s("Manual passo-a-passo"), 120)}}});
    ajudaCarteira->setObjectName(QStringLiteral("BtnInstrucoesCarteira"));
    gc->addWidget(ajudaCarteira, 2, 1, 1, 2);

    // ---- the window's buttons ----
    BtnRecibo = CriaBotao(this, "BtnRecibo", s("Recibo       "));
    PopRecibo = new QMenu(BtnRecibo);
    PopRecibo->setObjectName(QStringLiteral("PopRecibo"));
    MnuJatoTinta = PopRecibo->addAction(s("Jato de Tinta - Laser"), this, &TFrmPgtOs::MnuJatoTintaClick);
    MnuMatricial = PopRecibo->addAction(s("Matricial"), this, &TFrmPgtOs::MnuMatricialClick);
    MnuCfgMatricial = PopRecibo->addAction(s("Configurações Matricial"), this, &TFrmPgtOs::MnuCfgMatricialClick);
    MnuSalvarPdf = PopRecibo->addAction(s("Salvar em PDF"), this, &TFrmPgtOs::MnuSalvarPdfClick);
    // the receipt is printed from what is stored
    connect(PopRecibo, &QMenu::aboutToShow, this, &TFrmPgtOs::SalvaPendentes);
    BtnRecibo->setMenu(PopRecibo);
    BtnEmail = CriaBotao(this, "BtnEmail", s("E-mail          "));
    BtnSalvar = CriaBotao(this, "BtnSalvar", s("Salvar        "));
    QPushButton* ajuda = AjudaFinanceiro::CriaBotao(
        m_p, this, {{QString(), {AjudaFinanceiro::PassoAPasso(s("Manual passo-a-passo"), 119)}}});
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(BtnRecibo);
    botoes->addWidget(BtnEmail);
    botoes->addWidget(BtnSalvar);
    botoes->addWidget(ajuda);
    botoes->addStretch(1);

    auto* topo = new QHBoxLayout;
    topo->addWidget(GrpTotais, 1);
    topo->addWidget(GrpCarteira);
    topo->addLayout(botoes);

    // ---- the lists ----
    GrpDin = grupoFrmPgtOs(this, "GrpDin", s("  EM DINHEIRO  "));
    GrpCard = grupoFrmPgtOs(this, "GrpCard", s("  EM CARTÃO  "));
    GrpChq = grupoFrmPgtOs(this, "GrpChq", s("  EM CHEQUE  "));
    GrpBlt = grupoFrmPgtOs(this, "GrpBlt", s("  EM BOLETO  "));
    DbGridDin = criaGrade(GrpDin, "DbGridDin", *m_din);
    DbGridCard = criaGrade(GrpCard, "DbGridCard", *m_card);
    DbGridChq = criaGrade(GrpChq, "DbGridChq", *m_chq);
    DbGridBlt = criaGrade(GrpBlt, "DbGridBlt", *m_blt);
    BtnLancCard = CriaBotao(GrpCard, "BtnLancCard", s("Lançar"));
    BtnCadCard = CriaBotao(GrpCard, "BtnCadCard", s("..."));
    BtnLancChq = CriaBotao(GrpChq, "BtnLancChq", s("Lançar"));
    BtnLancBlt = CriaBotao(GrpBlt, "BtnLancBlt", s("Lançar"));
    BtnGerarBoleto = CriaBotao(GrpBlt, "BtnGerarBoleto", s("Gerar Boleto"));
    const auto disposicao = [](QGroupBox* g, TGradeCadastro* grade, const QList<QPushButton*>& lado) {
        auto* h = new QHBoxLayout(g);
        h->addWidget(grade, 1);
        auto* v = new QVBoxLayout;
        for (QPushButton* b : lado)
            v->addWidget(b);
        v->addStretch(1);
        h->addLayout(v);
    };
    disposicao(GrpDin, DbGridDin, {});
    disposicao(GrpCard, DbGridCard, {BtnLancCard, BtnCadCard});
    disposicao(GrpChq, DbGridChq, {BtnLancChq});
    disposicao(GrpBlt, DbGridBlt, {BtnLancBlt, BtnGerarBoleto});

    // ---- the lists' menus ----
    const auto menu = [this](TGradeCadastro* grade, const char* nome) {
        auto* m = new QMenu(grade);
        m->setObjectName(QString::fromLatin1(nome));
        grade->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grade, &QWidget::customContextMenuRequested, m,
                [m, grade](const QPoint& pos) { m->popup(grade->viewport()->mapToGlobal(pos)); });
        return m;
    };
    PopDin = menu(DbGridDin, "PopDin");
    PopCard = menu(DbGridCard, "PopCard");
    PopChq = menu(DbGridChq, "PopChq");
    PopBlt = menu(DbGridBlt, "PopBlt");
    MnuLancCard = PopCard->addAction(s("Lançar recebimento"), this, &TFrmPgtOs::BtnLancCardClick);
    MnuImprimeBlt = PopBlt->addAction(s("Imprimir / e-mail / PDF "), this, &TFrmPgtOs::MnuImprimeBltClick);
    MnuEstornaDin = PopDin->addAction(s("Estornar recebimento"), this, [this] { estornaAtual(Codigo(TFormaPagamento::Dinheiro)); });
    MnuEstornaCard = PopCard->addAction(s("Estornar recebimento"), this, [this] { estornaAtual(Codigo(TFormaPagamento::Cartao)); });
    MnuEstornaChq = PopChq->addAction(s("Estornar recebimento"), this, [this] { estornaAtual(Codigo(TFormaPagamento::Cheque)); });
    MnuEstornaBlt = PopBlt->addAction(s("Estornar recebimento"), this, [this] { estornaAtual(Codigo(TFormaPagamento::Boleto)); });
    MnuEstornaTodosDin = PopDin->addAction(s("Estornar recebimentos em dinheiro"), this,
                                           [this] { estornaTodos(Codigo(TFormaPagamento::Dinheiro)); });
    MnuEstornaTodosCard = PopCard->addAction(s("Estornar recebimentos em cartão"), this,
                                             [this] { estornaTodos(Codigo(TFormaPagamento::Cartao)); });
    MnuEstornaTodosChq = PopChq->addAction(s("Estornar recebimentos em cheque"), this,
                                           [this] { estornaTodos(Codigo(TFormaPagamento::Cheque)); });
    MnuEstornaTodosBlt = PopBlt->addAction(s("Estornar recebimentos em boleto"), this,
                                           [this] { estornaTodos(Codigo(TFormaPagamento::Boleto)); });

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(topo);
    raiz->addWidget(GrpDin, 1);
    raiz->addWidget(GrpCard, 1);
    raiz->addWidget(GrpChq, 1);
    raiz->addWidget(GrpBlt, 1);

    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmPgtOs::BtnSalvarClick);
    connect(BtnEmail, &QPushButton::clicked, this, &TFrmPgtOs::BtnEmailClick);
    connect(BtnLancCard, &QPushButton::clicked, this, &TFrmPgtOs::BtnLancCardClick);
    connect(BtnCadCard, &QPushButton::clicked, this, &TFrmPgtOs::BtnCadCardClick);
    connect(BtnLancChq, &QPushButton::clicked, this, &TFrmPgtOs::BtnLancChqClick);
    connect(BtnLancBlt, &QPushButton::clicked, this, &TFrmPgtOs::BtnLancBltClick);
    connect(BtnGerarBoleto, &QPushButton::clicked, this, &TFrmPgtOs::BtnGerarBoletoClick);
    connect(BtnLancCart, &QPushButton::clicked, this, &TFrmPgtOs::BtnLancCartClick);
    connect(BtnEstCart, &QPushButton::clicked, this, &TFrmPgtOs::BtnEstCartClick);
    connect(DbGridCard, &QAbstractItemView::doubleClicked, this, &TFrmPgtOs::BtnLancCardClick);
    connect(EdtObs, &QLineEdit::textChanged, this, &TFrmPgtOs::ajustaSalvar);
    for (TListaPgtOs* l : {m_din, m_card, m_chq, m_blt}) {
        connect(&l->Cadastro(), &TCadastro::EstadoMudou, this, &TFrmPgtOs::ajustaSalvar);
        connect(l, &TListaPgtOs::Gravou, this, &TFrmPgtOs::MostraControle);
    }
    ajustaSalvar();
    resize(1000, 720);
}

TFrmPgtOs::~TFrmPgtOs() = default;

TListaPgtOs& TFrmPgtOs::Lista(const QString& sTipo)
{
    if (sTipo == Codigo(TFormaPagamento::Cartao))
        return *m_card;
    if (sTipo == Codigo(TFormaPagamento::Cheque))
        return *m_chq;
    if (sTipo == Codigo(TFormaPagamento::Boleto))
        return *m_blt;
    return *m_din;
}

TGradeCadastro* TFrmPgtOs::criaGrade(QGroupBox* grupo, const char* nome, TListaPgtOs& lista)
{
    auto* grade = cria<TGradeCadastro>(grupo, nome);
    const QList<TColunaPgtOs> colunas = colunasFrmPgtOs(lista.Tipo());
    auto* modelo = new TModeloPgtOs(lista.Cadastro(), colunas, bAltData, grade);
    modelo->setObjectName(QString::fromLatin1(nome).replace(QStringLiteral("DbGrid"), QStringLiteral("Qry")));
    m_modelos << modelo;
    grade->setModel(modelo);
    grade->bNovoNaSetaAbaixo = lista.AceitaDigitacao();
    grade->bNovoAoEntrarVazia = false; // entering an empty list: eventFilter
    grade->horizontalHeader()->setStretchLastSection(true);
    const int iChar = grade->fontMetrics().averageCharWidth();
    for (int i = 0; i < colunas.size(); ++i) {
        const TColunaPgtOs& c = colunas.at(i);
        QStyledItemDelegate* d = nullptr;
        switch (c.tipo) {
        case TCelulaPgtOs::Valor:
            d = new TDelegadoNumeroGrade(QStringLiteral("#,##0.00"), grade);
            break;
        case TCelulaPgtOs::Numero:
            d = new TDelegadoNumeroGrade(QStringLiteral("#0.00"), grade);
            break;
        case TCelulaPgtOs::Data:
        case TCelulaPgtOs::DataPgt:
            d = new TDelegadoDataGrade(grade);
            break;
        case TCelulaPgtOs::Marca:
            d = new TDelegadoMarcaGrade(QStringLiteral("S"), grade);
            break;
        case TCelulaPgtOs::Conta: {
            auto* conta = new TDelegadoContaPgtOs([this] { recarregaContas(); }, grade);
            m_contas << conta;
            d = conta;
            break;
        }
        case TCelulaPgtOs::Cartao:
            d = m_cartoes = new TDelegadoEscolhaGrade(grade);
            break;
        case TCelulaPgtOs::Banco:
            d = m_bancos = new TDelegadoEscolhaGrade(grade);
            break;
        case TCelulaPgtOs::Texto:
            d = new TDelegadoCadastro(m_p, lista.Cadastro(), grade);
            break;
        }
        grade->setItemDelegateForColumn(i, d);
        // the width in characters, but never less than the title
        const int iTitulo = grade->horizontalHeader()->fontMetrics().horizontalAdvance(c.titulo) + 16;
        grade->setColumnWidth(i, qMax(iTitulo, c.iLargura * iChar + 8));
    }
    grade->installEventFilter(this);

    // The grid's current row and the list's go together; a pending row refused keeps its place.
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, grade, &lista](const QModelIndex& atual) {
                TCadastro& c = lista.Cadastro();
                if (!atual.isValid() || atual.row() == c.Atual())
                    return;
                bool ok = false;
                TentaCadastro(m_p, [&] { ok = c.Posiciona(atual.row()); });
                if (!ok && c.Atual() >= 0)
                    QTimer::singleShot(0, grade, [grade, &c] {
                        grade->setCurrentIndex(grade->model()->index(c.Atual(), grade->currentIndex().column()));
                    });
            });
    const auto segue = [grade, &lista] {
        TCadastro& c = lista.Cadastro();
        if (c.Atual() >= 0 && c.Atual() < grade->model()->rowCount() && grade->currentIndex().row() != c.Atual())
            grade->setCurrentIndex(grade->model()->index(c.Atual(), qMax(0, grade->currentIndex().column())));
    };
    connect(&lista.Cadastro(), &TCadastro::LinhasMudaram, grade, segue);
    connect(&lista.Cadastro(), &TCadastro::EstadoMudou, grade, segue);
    connect(grade, &TGradeCadastro::PedeNovo, this, [this, grade, &lista] {
        grade->ConfirmaEdicao();
        bool ok = false;
        TentaCadastro(m_p, [&] { ok = lista.Novo(); });
        if (!ok)
            return;
        const QModelIndex i = grade->model()->index(lista.Cadastro().Atual(), 0);
        grade->setCurrentIndex(i);
        grade->edit(i);
    });
    connect(grade, &QAbstractItemView::clicked, this,
            [this, grade, &lista](const QModelIndex& i) { celulaClicada(lista, grade, i); });
    return grade;
}

void TFrmPgtOs::celulaClicada(TListaPgtOs& lista, TGradeCadastro* grade, const QModelIndex& indice)
{
    const auto* modelo = static_cast<const TModeloPgtOs*>(grade->model());
    if (!indice.isValid() || modelo->Coluna(indice.column()).tipo != TCelulaPgtOs::Marca)
        return;
    // The row of the click is stored with its flag turned: first whatever else is pending.
    TCadastro& c = lista.Cadastro();
    const int iChave = c.ChaveEm(indice.row());
    // a new row nothing was typed in is dropped by the save, and there is no row to mark
    const bool bNovaTocada = iChave <= 0 && c.Pendente() && c.Modificado();
    if (!SalvaPendentes())
        return;
    if (iChave <= 0 && !bNovaTocada)
        return;
    const int iProcurada = iChave > 0 ? iChave : c.UltimaChave();
    int iLinha = -1;
    for (int i = 0; i < c.QuantidadeGravada(); ++i)
        if (c.ChaveEm(i) == iProcurada)
            iLinha = i;
    if (iLinha < 0)
        return;
    TentaCadastro(m_p, [&] { lista.AlternaMarca(iLinha, modelo->CampoDa(indice.column())); });
    MostraControle();
}

void TFrmPgtOs::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFrmPgtOs::FormShow()
{
    m_os = std::make_unique<TPgtOs>(m_p, iCodOS);
    for (TListaPgtOs* l : {m_din, m_card, m_chq, m_blt})
        l->DefineOS(iCodOS);
    if (const QScreen* tela = screen())
        move(tela->availableGeometry().topLeft());
    TentaCadastro(m_p, [&] {
        recarregaContas();
        recarregaCartoes();
        QStringList bancos;
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_DES_BCO FROM TAB_BCO WHERE TRIM(COALESCE(CM_DES_BCO, '')) <> '' "
                                                                "ORDER BY CM_DES_BCO"));
        while (q.next())
            bancos << q.value(0).toString().trimmed();
        if (m_bancos)
            m_bancos->DefineTextos(bancos);
        for (TListaPgtOs* l : {m_din, m_card, m_chq, m_blt})
            l->Abre();
    });
    MostraControle();
    const TPgtOs::TControle c = m_os->Controle();
    m_obsGravada = c.sObs;
    EdtObs->setText(c.sObs);
    EdtExtenso->setText(ReciboOs::Extenso(m_p, c.iTotal));
    ajustaSalvar();
    m_p.Maximiza(this);
}

void TFrmPgtOs::recarregaContas()
{
    QList<TItemEscolha> itens;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_BCO, CM_DES_BCO FROM TAB_CAD_BCO ORDER BY CM_DES_BCO"));
    while (q.next())
        itens.append({q.value(0).toInt(), q.value(1).toString().trimmed(), QString()});
    for (TDelegadoEscolhaGrade* d : std::as_const(m_contas))
        d->DefineItens(itens);
    for (TGradeCadastro* g : {DbGridDin, DbGridCard, DbGridChq, DbGridBlt})
        if (g)
            g->viewport()->update();
}

void TFrmPgtOs::recarregaCartoes()
{
    if (!m_cartoes)
        return;
    QList<TItemEscolha> itens;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_CARD, CM_BND_CARD FROM TAB_CAD_CARD ORDER BY CM_BND_CARD"));
    while (q.next())
        itens.append({q.value(0).toInt(), q.value(1).toString().trimmed(), QString()});
    m_cartoes->DefineItens(itens);
    DbGridCard->viewport()->update();
}

void TFrmPgtOs::MostraControle()
{
    if (!m_mostrado)
        return;
    TPgtOs::TControle c;
    bool bPago = false;
    TCentavos iCart;
    TentaCadastro(m_p, [&] {
        c = m_os->Controle();
        iCart = m_os->ValorCarteira(&bPago);
    });
    EdtTotOS->setText(c.iTotal.Texto());
    EdtTotRec->setText(c.iRecebido.Texto());
    EdtDivRst->setText(c.iResto.Texto());
    EdtValCart->setText(iCart.Texto());
    ImgPago->setVisible(bPago);
}

bool TFrmPgtOs::obsPendente() const
{
    return EdtObs->text() != m_obsGravada;
}

void TFrmPgtOs::ajustaSalvar()
{
    bool pendente = obsPendente();
    for (TListaPgtOs* l : {m_din, m_card, m_chq, m_blt})
        pendente = pendente || l->Pendente();
    BtnSalvar->setEnabled(pendente);
}

bool TFrmPgtOs::SalvaPendentes()
{
    for (TGradeCadastro* g : {DbGridDin, DbGridChq, DbGridCard, DbGridBlt})
        g->ConfirmaEdicao();
    const QList<QPair<TListaPgtOs*, TGradeCadastro*>> ordem = {{m_din, DbGridDin}, {m_chq, DbGridChq}, {m_card, DbGridCard}, {m_blt, DbGridBlt}};
    for (const auto& [lista, grade] : ordem) {
        if (!lista->Pendente())
            continue;
        bool ok = false;
        TentaCadastro(m_p, [&, lista = lista] { ok = lista->Salva(); });
        if (!ok) {
            TCadastro& c = lista->Cadastro();
            const auto* modelo = static_cast<const TModeloCadastro*>(grade->model());
            if (c.Atual() >= 0)
                grade->setCurrentIndex(grade->model()->index(c.Atual(), modelo->ColunaDe(c.CampoRecusado())));
            grade->setFocus();
            ajustaSalvar();
            return false;
        }
    }
    if (obsPendente()) {
        if (!TentaCadastro(m_p, [&] { m_os->SalvaObs(EdtObs->text()); }))
            return false;
        m_obsGravada = EdtObs->text();
    }
    MostraControle();
    ajustaSalvar();
    return true;
}

void TFrmPgtOs::BtnSalvarClick()
{
    SalvaPendentes();
}

void TFrmPgtOs::abreParcela(const QString& sClasse, const QString& sTipo)
{
    if (!SalvaPendentes())
        return;
    const double dResto = m_os->Controle().iResto.Reais();
    const int r = Janelas::AbreModal(sClasse, m_p, this, {{"iCodOs", iCodOS}, {"dTotal", dResto}, {"bAltData", bAltData}});
    if (r == QDialog::Accepted) {
        TentaCadastro(m_p, [&] {
            Lista(sTipo).Abre();
            m_os->RecalcDivOS();
        });
    }
    MostraControle();
}

void TFrmPgtOs::BtnLancCardClick()
{
    abreParcela(QStringLiteral("TFrmParcelaCard"), Codigo(TFormaPagamento::Cartao));
}

void TFrmPgtOs::BtnCadCardClick()
{
    Janelas::AbreModal(QStringLiteral("TFrmCadCard"), m_p, this);
    TentaCadastro(m_p, [&] { recarregaCartoes(); });
}

void TFrmPgtOs::BtnLancChqClick()
{
    abreParcela(QStringLiteral("TFrmParcelaChq"), Codigo(TFormaPagamento::Cheque));
}

void TFrmPgtOs::BtnLancBltClick()
{
    abreParcela(QStringLiteral("TFrmParcelaBlt"), Codigo(TFormaPagamento::Boleto));
}

void TFrmPgtOs::BtnGerarBoletoClick()
{
    if (!SalvaPendentes())
        return;
    TentaCadastro(m_p, [&] { m_os->GeraBoleto(this, bAltData); });
    TentaCadastro(m_p, [&] { m_blt->Abre(); });
    MostraControle();
}

QString TFrmPgtOs::nosNumAtual()
{
    return m_blt->Cadastro().Chave() > 0 ? m_blt->Cadastro().Valor(QStringLiteral("CM_NOS_NUM")).toString() : QString();
}

void TFrmPgtOs::MnuImprimeBltClick()
{
    const QString sNosNum = nosNumAtual();
    if (!sNosNum.trimmed().isEmpty() && !SalvaPendentes())
        return;
    TentaCadastro(m_p, [&] { m_os->ReimprimeBoleto(this, sNosNum, bAltData); });
}

void TFrmPgtOs::estornaAtual(const QString& sTipo)
{
    TentaCadastro(m_p, [&] { Lista(sTipo).EstornaAtual(); });
    MostraControle();
}

void TFrmPgtOs::estornaTodos(const QString& sTipo)
{
    TentaCadastro(m_p, [&] {
        m_os->EstornaTipo(sTipo);
        Lista(sTipo).Abre();
    });
    MostraControle();
}

void TFrmPgtOs::BtnLancCartClick()
{
    TentaCadastro(m_p, [&] { m_os->LancaCarteira(this); });
    TentaCadastro(m_p, [&] {
        for (TListaPgtOs* l : {m_din, m_card, m_chq, m_blt})
            l->Abre();
    });
    MostraControle();
}

void TFrmPgtOs::BtnEstCartClick()
{
    TentaCadastro(m_p, [&] { m_os->EstornaCarteira(); });
    TentaCadastro(m_p, [&] {
        for (TListaPgtOs* l : {m_din, m_card, m_chq, m_blt})
            l->Abre();
    });
    MostraControle();
}

void TFrmPgtOs::BtnEmailClick()
{
    if (!SalvaPendentes())
        return;
    TentaCadastro(m_p, [&] { ReciboOs::EnviaEmail(m_p, iCodOS, this); });
}

void TFrmPgtOs::MnuJatoTintaClick()
{
    TentaCadastro(m_p, [&] { ReciboOs::ImprimeRelatorio(m_p, iCodOS); });
}

void TFrmPgtOs::MnuMatricialClick()
{
    TentaCadastro(m_p, [&] { ReciboOs::Matricial(m_p, iCodOS); });
}

void TFrmPgtOs::MnuCfgMatricialClick()
{
    Janelas::AbreModal(QStringLiteral("TFrmCfgImpMatricial"), m_p, this,
                       {{"sJanela", QString::fromUtf8(ReciboOs::kJanelaMatriz)}});
}

void TFrmPgtOs::MnuSalvarPdfClick()
{
    const QString sCaminho =
        Texto::PedeCaminhoSalvaPDF(s("ReciboOS_") + QString::number(m_os->DadosOs().iNumOs), m_p.Mensagens(), this);
    if (sCaminho.isEmpty())
        return;
    TentaCadastro(m_p, [&] { ReciboOs::SalvaPdf(m_p, iCodOS, sCaminho); });
}

bool TFrmPgtOs::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdtValCart && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab) {
            BtnLancCartClick();
            return true;
        }
    }
    auto* grade = qobject_cast<TGradeCadastro*>(o);
    if (grade) {
        TListaPgtOs& lista = grade == DbGridCard ? *m_card : grade == DbGridChq ? *m_chq : grade == DbGridBlt ? *m_blt : *m_din;
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape && lista.Pendente()) {
            lista.Cadastro().Cancela();
            return true;
        }
        // Entering an empty list (not coming back from another window or a menu).
        if (e->type() == QEvent::FocusIn && grade->model()->rowCount() == 0) {
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && motivo != Qt::OtherFocusReason) {
                if (grade == DbGridCard)
                    QTimer::singleShot(0, this, &TFrmPgtOs::BtnLancCardClick);
                else if (grade == DbGridChq)
                    QTimer::singleShot(0, this, &TFrmPgtOs::BtnLancChqClick);
                else
                    QTimer::singleShot(0, grade, [grade] { emit grade->PedeNovo(); });
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmPgtOs::reject()
{
    if (!SalvaPendentes())
        return;
    TentaCadastro(m_p, [&] {
        if (iCodOS > 0)
            m_os->RecalcDivOS();
    });
    QDialog::reject();
}
