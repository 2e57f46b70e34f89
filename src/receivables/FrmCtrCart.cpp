#include "receivables/FrmCtrCart.h"

#include "invoicing/RecebeCarteira.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "customers/FrmDMImpCarteira.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "finance/AjudaFinanceiro.h"
#include "posting/RecebimentoDocumento.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCtrCart);

namespace {

QTableView* gradeCtrCart(QWidget* pai, const char* nome, QStandardItemModel* modelo)
{
    auto* g = cria<QTableView>(pai, nome);
    g->setModel(modelo);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setAlternatingRowColors(true);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The customer code a grid row carries.
int clienteDaLinhaCtrCart(const QTableView* grade, const QStandardItemModel* modelo)
{
    if (modelo->rowCount() == 0)
        return -1;
    const int linha = grade->currentIndex().isValid() ? grade->currentIndex().row() : 0;
    return modelo->item(linha, 0)->data(Qt::UserRole).toInt();
}

const char* const kAvisoCaixaAutoCtrCart = "Existe um problema seu CAIXA AUTOMÁTICO. Entre em contato com a ZAVOR INFORMATICA.";

} // namespace

TFrmCtrCart::TFrmCtrCart(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCtrCart"));
    setWindowTitle(s("CONTROLE DA CARTEIRA"));

    auto* grpCli = new QGroupBox(QStringLiteral("CLIENTE"), this);
    EdtCliente = CriaSomenteLeitura(grpCli, "EdtCliente");
    ImgPesqCli = cria<QToolButton>(grpCli, "ImgPesqCli");
    ImgPesqCli->setText(QStringLiteral("..."));
    ImgPesqCli->setToolTip(QStringLiteral("Pesquisar cliente"));
    BtnTodos = CriaBotao(grpCli, "BtnTodos", QStringLiteral("Todos"));
    auto* lc = new QHBoxLayout(grpCli);
    lc->addWidget(EdtCliente, 1);
    lc->addWidget(ImgPesqCli);
    lc->addWidget(BtnTodos);

    GrpLimite = new QGroupBox(QStringLiteral("LIMITE"), this);
    GrpLimite->setObjectName(QStringLiteral("GrpLimite"));
    EdtLimTotal = CriaSomenteLeitura(GrpLimite, "EdtLimTotal", true);
    EdtLimUtilizado = CriaSomenteLeitura(GrpLimite, "EdtLimUtilizado", true);
    EdtLimDisponivel = CriaSomenteLeitura(GrpLimite, "EdtLimDisponivel", true);
    auto* ll = new QHBoxLayout(GrpLimite);
    ll->addWidget(new QLabel(QStringLiteral("Total:"), GrpLimite));
    ll->addWidget(EdtLimTotal);
    ll->addWidget(new QLabel(QStringLiteral("Utilizado:"), GrpLimite));
    ll->addWidget(EdtLimUtilizado);
    ll->addWidget(new QLabel(s("Disponível:"), GrpLimite));
    ll->addWidget(EdtLimDisponivel);

    Periodo = new TGrupoPeriodo(m_p, this, true);

    PgCtr = cria<QTabWidget>(this, "PgCtr");
    // ---- "EM CARTEIRA" ----
    auto* pgCarteira = new QWidget(PgCtr);
    pgCarteira->setObjectName(QStringLiteral("TabCarteira"));
    QryCarteira = new QStandardItemModel(0, 6, this);
    QryCarteira->setHorizontalHeaderLabels({QStringLiteral("Origem"), s("Número"), QStringLiteral("Data"),
                                            QStringLiteral("Valor Total"), QStringLiteral("Cliente"), s("Informação adicional")});
    GridCarteira = gradeCtrCart(pgCarteira, "GridCarteira", QryCarteira);
    EdtTotal = CriaSomenteLeitura(pgCarteira, "EdtTotal", true);
    BtnImprimir = CriaBotao(pgCarteira, "BtnImprimir", QStringLiteral("Imprimir"));
    auto* vc = new QVBoxLayout(pgCarteira);
    vc->addWidget(GridCarteira, 1);
    auto* hc = new QHBoxLayout;
    hc->addWidget(BtnImprimir);
    hc->addStretch(1);
    hc->addWidget(new QLabel(QStringLiteral("TOTAL"), pgCarteira));
    hc->addWidget(EdtTotal);
    vc->addLayout(hc);
    PgCtr->addTab(pgCarteira, QStringLiteral("EM CARTEIRA"));
    // ---- "SALDO POR CLIENTE" ----
    auto* pgSaldo = new QWidget(PgCtr);
    pgSaldo->setObjectName(QStringLiteral("TabSaldo"));
    QrySaldo = new QStandardItemModel(0, 5, this);
    QrySaldo->setHorizontalHeaderLabels({s("Código"), QStringLiteral("Cliente"), QStringLiteral("Fantasia/Apelido"),
                                         QStringLiteral("CNPJ / CPF"), QStringLiteral("Saldo a receber")});
    GridSaldo = gradeCtrCart(pgSaldo, "GridSaldo", QrySaldo);
    EdtTotalSaldo = CriaSomenteLeitura(pgSaldo, "EdtTotalSaldo", true);
    BtnReceber = CriaBotao(pgSaldo, "BtnReceber", QStringLiteral("Receber"));
    BtnImprimirSaldo = CriaBotao(pgSaldo, "BtnImprimirSaldo", QStringLiteral("Imprimir"));
    auto* vs = new QVBoxLayout(pgSaldo);
    vs->addWidget(GridSaldo, 1);
    auto* hs = new QHBoxLayout;
    hs->addWidget(BtnReceber);
    hs->addWidget(BtnImprimirSaldo);
    hs->addStretch(1);
    hs->addWidget(new QLabel(QStringLiteral("TOTAL"), pgSaldo));
    hs->addWidget(EdtTotalSaldo);
    vs->addLayout(hs);
    PgCtr->addTab(pgSaldo, QStringLiteral("SALDO POR CLIENTE"));

    QPushButton* ajuda = AjudaFinanceiro::CriaBotao(
        m_p, this,
        {{s("Manual passo-a-passo"),
          {AjudaFinanceiro::PassoAPasso(s("Efetuar pagamento"), 31),
           AjudaFinanceiro::PassoAPasso(s("Visualizar/Gerar/Imprimir relatório de controle de carteira"), 32),
           AjudaFinanceiro::PassoAPasso(s("Criar/Gerar uma fatura com várias Ordens de Serviço em carteira"), 33),
           AjudaFinanceiro::PassoAPasso(s("Criar/Gerar uma fatura com várias Vendas em carteira"), 34)}},
         {QString(), {AjudaFinanceiro::GuiaDeReferencia()}}});

    auto* topo = new QHBoxLayout;
    topo->addWidget(grpCli, 1);
    topo->addWidget(Periodo);
    auto* meio = new QHBoxLayout;
    meio->addWidget(GrpLimite, 1);
    meio->addWidget(ajuda, 0, Qt::AlignBottom);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addLayout(topo);
    lay->addLayout(meio);
    lay->addWidget(PgCtr, 1);

    Periodo->DefineDestinoEnter(GridCarteira);
    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmCtrCart::Filtra);
    connect(BtnTodos, &QPushButton::clicked, this, [this] { DefineCliente(1); });
    connect(ImgPesqCli, &QToolButton::clicked, this, [this] {
        if (const int iCodCli = BuscaClienteDoFiltro(m_p, this); iCodCli > 0)
            DefineCliente(iCodCli);
    });
    PopImprimir = new QMenu(this);
    PopImprimir->setObjectName(QStringLiteral("PopImprimir"));
    for (const bool bDetalhada : {false, true}) {
        QMenu* sub = PopImprimir->addMenu(bDetalhada ? s("Detalhada") : s("Normal"));
        QAction* imprimir = sub->addAction(QStringLiteral("Imprimir"));
        QAction* pdf = sub->addAction(s("Salvar em *.PDF"));
        connect(imprimir, &QAction::triggered, this, [this, bDetalhada] { ImprimeCarteira(bDetalhada, false); });
        connect(pdf, &QAction::triggered, this, [this, bDetalhada] { ImprimeCarteira(bDetalhada, true); });
    }
    PopImprimirSaldo = new QMenu(this);
    PopImprimirSaldo->setObjectName(QStringLiteral("PopImprimirSaldo"));
    connect(PopImprimirSaldo->addAction(QStringLiteral("Imprimir")), &QAction::triggered, this, [this] { ImprimeSaldos(false); });
    connect(PopImprimirSaldo->addAction(s("Salvar em *.PDF")), &QAction::triggered, this, [this] { ImprimeSaldos(true); });
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmCtrCart::BtnImprimirClick);
    connect(BtnImprimirSaldo, &QPushButton::clicked, this, [this] { PopImprimirSaldo->popup(QCursor::pos()); });
    connect(GridCarteira, &QTableView::doubleClicked, this, [this] { GridCarteiraDblClick(); });
    connect(GridSaldo, &QTableView::doubleClicked, this, [this] { GridSaldoDblClick(); });
    connect(BtnReceber, &QPushButton::clicked, this, [this] { GridSaldoDblClick(); });
    m_p.LigaPrevineFormHide(this);
    resize(1000, 640);
}

TFrmCtrCart::~TFrmCtrCart()
{
    // QDialog's destructor hides the window, and the picker losing its focus then would filter a
    // list that is already gone.
    Periodo->disconnect(this);
}

void TFrmCtrCart::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    Periodo->Inicia();
    FiltraSaldos();
    DefineCliente(1);
}

TFiltroCarteira TFrmCtrCart::Filtro() const
{
    TFiltroCarteira f;
    f.iCodCli = iCodCliSel;
    f.bSemPeriodo = Periodo->SemPeriodo();
    f.de = Periodo->Inicio();
    f.ate = Periodo->Fim();
    return f;
}

void TFrmCtrCart::Filtra()
{
    QryCarteira->removeRows(0, QryCarteira->rowCount());
    try {
        const TFiltroCarteira f = Filtro();
        for (const TDocCarteira& d : CtrCart::Documentos(m_p, f)) {
            auto* origem = CriaCelulaLeitura(d.sTipo);
            origem->setData(d.iCodCli, Qt::UserRole);
            QryCarteira->appendRow(
                {origem, CriaCelulaLeitura(d.sNumero), CriaCelulaLeitura(d.data.toString(QStringLiteral("dd/MM/yyyy"))),
                 CriaCelulaLeitura(d.total.Texto(), true), CriaCelulaLeitura(d.sCliente), CriaCelulaLeitura(d.sComplemento)});
        }
        EdtTotal->setText(CtrCart::Total(m_p, f).Texto());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
}

void TFrmCtrCart::FiltraSaldos()
{
    QrySaldo->removeRows(0, QrySaldo->rowCount());
    try {
        for (const TSaldoCarteira& c : CtrCart::Saldos(m_p)) {
            auto* codigo = CriaCelulaLeitura(QString::number(c.iCodCli));
            codigo->setData(c.iCodCli, Qt::UserRole);
            QrySaldo->appendRow({codigo, CriaCelulaLeitura(c.sRazSoc), CriaCelulaLeitura(c.sFantasia), CriaCelulaLeitura(c.sCnpj),
                                 CriaCelulaLeitura(c.saldo.Texto(), true)});
        }
        EdtTotalSaldo->setText(CtrCart::SaldoGeral(m_p).Texto());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
}

void TFrmCtrCart::DefineCliente(int iCodCli)
{
    iCodCliSel = iCodCli >= 2 ? iCodCli : 1;
    QString sNome;
    TCentavos limite;
    try {
        if (!CtrCart::Cliente(m_p, iCodCliSel, sNome, limite))
            sNome.clear();
        EdtCliente->setText(sNome);
        GrpLimite->setVisible(iCodCliSel >= 2);
        if (iCodCliSel >= 2) {
            const TCentavos usado = CtrCart::Utilizado(m_p, iCodCliSel);
            EdtLimTotal->setText(limite.Texto());
            EdtLimUtilizado->setText(usado.Texto());
            EdtLimDisponivel->setText((limite - usado).Texto());
        } else {
            for (QLineEdit* e : {EdtLimTotal, EdtLimUtilizado, EdtLimDisponivel})
                e->clear();
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
    Filtra();
}

void TFrmCtrCart::GridCarteiraDblClick()
{
    const int iCli = clienteDaLinhaCtrCart(GridCarteira, QryCarteira);
    if (iCli > 1)
        Receber(iCli);
}

void TFrmCtrCart::GridSaldoDblClick()
{
    const int iCli = clienteDaLinhaCtrCart(GridSaldo, QrySaldo);
    if (iCli > 1)
        Receber(iCli);
}

void TFrmCtrCart::Receber(int iCodCli)
{
    if (!m_p.TemAutorizacao(46))
        return;
    QString sModo;
    try {
        sModo = RecebimentoDocumento::ModoCaixa(m_p);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    const auto relista = [this] {
        DefineCliente(iCodCliSel);
        FiltraSaldos();
    };
    if (sModo == QLatin1String("QUESTIONAR")) {
        Janelas::AbreModalEsmaecido(QStringLiteral("TFrmCaixa"), m_p, this, {{"iCodCli", iCodCli}, {"bReceberCarteira", true}});
        relista();
        return;
    }
    if (!m_p.bSemCaixa && !RecebimentoDocumento::DiaCaixaAutomaticoOk(m_p, s(kAvisoCaixaAutoCtrCart), kAviso))
        return;
    // The user picks what is paid now; the rest stays in the portfolio.
    QStringList escolhidos;
    bool bEscolheu = false;
    if (!TentaCadastro(m_p, [&] { bEscolheu = RecebeCarteira::Escolhe(m_p, this, iCodCli, escolhidos); }) || !bEscolheu)
        return;
    int iFatura = -1;
    if (!TentaCadastro(m_p, [&] { iFatura = RecebeCarteira::Cria(m_p, iCodCli, m_p.iCodCxaAuto, escolhidos); }))
        return;
    if (iFatura < 1) {
        // Nothing left: received meanwhile at another station, or never there.
        m_p.Mensagens().Aviso(s("O cliente não possui nenhuma pendência em carteira."), kAviso);
        relista();
        return;
    }
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmFatura"), m_p, this,
                                {{"iCodFatura", iFatura},
                                 {"icodCxa", m_p.iCodCxaAuto},
                                 {"iCodDiaCxa", m_p.iCodMovCxaAuto},
                                 {"bCaixaAuto", true}});
    relista();
}

void TFrmCtrCart::BtnImprimirClick()
{
    if (QryCarteira->rowCount() == 0) {
        m_p.Mensagens().Aviso(s("Nenhum item na relação da carteira a ser impresso."), kAviso);
        return;
    }
    PopImprimir->popup(QCursor::pos());
}

namespace {

// The PDF path asked with its proposed name; empty when the user gave none.
QString caminhoPdfCtrCart(TDMPrincipal& principal, QWidget* janela, const QString& sArquivo)
{
    const QString c = sArquivo.isEmpty() ? Texto::PedeCaminhoSalvaPDF(QStringLiteral("CTRCARTEIRA"), principal.Mensagens(), janela)
                                         : sArquivo;
    return c.trimmed().isEmpty() ? QString() : c;
}

bool saidaCtrCart(TDMPrincipal& principal, QWidget* janela, TFrmDMImpCarteira& imp, bool bPdf, const QString& sCaminho)
{
    if (!bPdf) {
        if (imp.Imprimir(janela))
            return true;
        principal.Mensagens().Erro(s("Não foi possível imprimir o relatório: ") + imp.Erro(), QStringLiteral("ERRO"));
        return false;
    }
    const bool ok = imp.GerarPDF(sCaminho);
    principal.Mensagens().Informacao(ok ? s("Arquivo gerado com sucesso!") : s("Não foi possível gerar o PDF."), s("Informação"));
    return ok;
}

} // namespace

bool TFrmCtrCart::ImprimeCarteira(bool bDetalhada, bool bPdf, const QString& sArquivo)
{
    if (!bPdf && iCodCliSel <= 1) {
        m_p.Mensagens().Aviso(s("Necessário selecionar um CLIENTE! "), kAviso);
        return false;
    }
    QString caminho;
    if (bPdf && (caminho = caminhoPdfCtrCart(m_p, this, sArquivo)).isEmpty())
        return false;
    TFrmDMImpCarteira imp(m_p);
    imp.iCodCliente = iCodCliSel;
    imp.dDataIni = Periodo->Inicio();
    imp.dDataFim = Periodo->Fim();
    imp.bSemFiltro = Periodo->SemPeriodo();
    imp.sTotal = EdtLimTotal->text();
    imp.sUtilizado = EdtLimUtilizado->text();
    imp.sDisponivel = EdtLimDisponivel->text();
    imp.sTotalCarteira = EdtTotal->text();
    if (!bDetalhada && !bPdf)
        imp.sTotalPeriodo = EdtTotal->text();
    imp.bCtrCarteira = imp.bDetalhada2 = bDetalhada;
    try {
        imp.CarregaInfos();
        bDetalhada ? imp.FiltroCarteira2() : imp.FiltroCarteira();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    return saidaCtrCart(m_p, this, imp, bPdf, caminho);
}

bool TFrmCtrCart::ImprimeSaldos(bool bPdf, const QString& sArquivo)
{
    QString caminho;
    if (bPdf && (caminho = caminhoPdfCtrCart(m_p, this, sArquivo)).isEmpty())
        return false;
    TFrmDMImpCarteira imp(m_p);
    imp.iCodCliente = 1;
    imp.bSemFiltro = imp.bCtrCarteira = imp.bSaldo = true;
    imp.sTotalCarteira = EdtTotalSaldo->text();
    try {
        imp.CarregaInfos();
        imp.AbreClientes();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    return saidaCtrCart(m_p, this, imp, bPdf, caminho);
}
