#include "receivables/FrmSaldoCli.h"

#include "receivables/FrmDMImpSaldoCli.h"
#include "context/TextoArquivos.h"

#include "core/Mensagens.h"
#include "finance/AjudaFinanceiro.h"
#include "core/Texto.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/AcoesLancamento.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"
#include "ui/Cadastro.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSaldoCli);

namespace {

constexpr int kTodosSaldoCli = 1;
constexpr int kTelaConfigSaldoCli = 50;

QString valorSaldoCli(const TCentavos& v)
{
    return Texto::FormatFloat(QStringLiteral("#,##0.00"), v.Reais());
}

QTableWidgetItem* itemValorSaldoCli(const TCentavos& v)
{
    auto* it = new QTableWidgetItem(valorSaldoCli(v));
    it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return it;
}

} // namespace

TFrmSaldoCli::TFrmSaldoCli(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal), m_regras(principal)
{
    setObjectName(QStringLiteral("FrmSaldoCli"));
    setWindowTitle(QStringLiteral("RELAÇÃO DE SALDO A RECEBER DE CLIENTES"));

    auto* grpCli = new QGroupBox(QStringLiteral("CLIENTE"), this);
    EdtCliente = CriaSomenteLeitura(grpCli, "EdtCliente");
    ImgPesqCEP = cria<QToolButton>(grpCli, "ImgPesqCEP");
    ImgPesqCEP->setText(QStringLiteral("..."));
    ImgPesqCEP->setToolTip(QStringLiteral("Pesquisar cliente"));
    cxButton1 = CriaBotao(grpCli, "cxButton1", QStringLiteral("Todos"));
    auto* gc = new QHBoxLayout(grpCli);
    gc->addWidget(EdtCliente, 1);
    gc->addWidget(ImgPesqCEP);
    gc->addWidget(cxButton1);

    auto* grpVec = new QGroupBox(QStringLiteral("VEÍCULO - PLACA"), this);
    RadVec = cria<QRadioButton>(grpVec, "RadVec");
    RadVec->setText(QStringLiteral("Veículo"));
    RadPlaca = cria<QRadioButton>(grpVec, "RadPlaca");
    RadPlaca->setText(QStringLiteral("Placa"));
    RadPlaca->setChecked(true);
    EdtVec = cria<QLineEdit>(grpVec, "EdtVec");
    // Typed letters become upper case, as the stored vehicles and plates are.
    connect(EdtVec, &QLineEdit::textEdited, EdtVec, [this](const QString& t) {
        const int pos = EdtVec->cursorPosition();
        EdtVec->setText(t.toUpper());
        EdtVec->setCursorPosition(pos);
    });
    auto* gv = new QGridLayout(grpVec);
    gv->addWidget(RadVec, 0, 0);
    gv->addWidget(RadPlaca, 0, 1);
    gv->addWidget(EdtVec, 1, 0, 1, 2);
    gv->addWidget(new QLabel(QStringLiteral("<enter>"), grpVec), 1, 2);

    chkAtrasados = cria<QCheckBox>(this, "chkAtrasados");
    chkAtrasados->setText(QStringLiteral("Mostrar apenas em atraso"));

    Periodo = new TGrupoPeriodo(m_p, this, true);

    auto* grpTot = new QGroupBox(QStringLiteral("TOTAL"), this);
    EdtAberto = CriaSomenteLeitura(grpTot, "EdtAberto", true);
    EdtAtrasado = CriaSomenteLeitura(grpTot, "EdtAtrasado", true);
    EdtGeral = CriaSomenteLeitura(grpTot, "EdtGeral", true);
    auto* gt = new QGridLayout(grpTot);
    gt->addWidget(new QLabel(QStringLiteral("Em aberto (sem baixa):"), grpTot), 0, 0, Qt::AlignRight);
    gt->addWidget(EdtAberto, 0, 1);
    gt->addWidget(new QLabel(QStringLiteral("Atrasado:"), grpTot), 1, 0, Qt::AlignRight);
    gt->addWidget(EdtAtrasado, 1, 1);
    gt->addWidget(new QLabel(QStringLiteral("A receber:"), grpTot), 2, 0, Qt::AlignRight);
    gt->addWidget(EdtGeral, 2, 1);

    DgGridPgt = CriaGradeLeitura(this, "DgGridPgt",
                                 {QStringLiteral("Cliente"), QStringLiteral("Fantasia"), QStringLiteral("Em aberto"),
                                  QStringLiteral("Atrasado"), QStringLiteral("A receber")});
    DbGridPgts = CriaGradeLeitura(this, "DbGridPgts",
                                  {QStringLiteral("TIPO"), QStringLiteral("Referência"), QStringLiteral("Data"),
                                   QStringLiteral("Valor R$")});
    Periodo->DefineDestinoEnter(DgGridPgt);

    btnConfig = CriaBotao(this, "btnConfig", QStringLiteral("Configurações"));
    BtnPrint = CriaBotao(this, "BtnPrint", QStringLiteral("Imprimir"));
    PopImprimir = new QMenu(this);
    PopImprimir->setObjectName(QStringLiteral("PopImprimir"));
    const auto grupo = [this](const char* nome, const QString& titulo, bool bDetalhada) {
        QMenu* m = PopImprimir->addMenu(titulo);
        m->setObjectName(QLatin1String(nome));
        QAction* jato = m->addAction(QStringLiteral("Jato de tinta"));
        jato->setObjectName(QLatin1String(nome) + QStringLiteral("Jato"));
        connect(jato, &QAction::triggered, this, [this, bDetalhada] { Imprime(bDetalhada, false); });
        QAction* pdf = m->addAction(QStringLiteral("Salvar .PDF"));
        pdf->setObjectName(QLatin1String(nome) + QStringLiteral("PDF"));
        connect(pdf, &QAction::triggered, this, [this, bDetalhada] { Imprime(bDetalhada, true); });
    };
    grupo("Normal", QStringLiteral("Normal"), false);
    grupo("Detalhado", QStringLiteral("Detalhado"), true);

    auto* topo = new QHBoxLayout;
    topo->addWidget(grpCli, 2);
    topo->addWidget(grpVec, 1);
    auto* meio = new QHBoxLayout;
    meio->addWidget(Periodo);
    meio->addWidget(chkAtrasados);
    meio->addStretch();
    meio->addWidget(grpTot);
    BtnInstrucoes = AjudaFinanceiro::CriaBotao(
        m_p, this,
        {{QStringLiteral("Manual passo-a-passo"),
          {AjudaFinanceiro::PassoAPasso(QStringLiteral("Configurar saldo devedor de clientes"), 363),
           AjudaFinanceiro::PassoAPasso(QStringLiteral("Consultar/Imprimir relatório de saldo a receber de clientes"), 364)}},
         {QString(), {AjudaFinanceiro::VideoAula(QStringLiteral("Guia de referência"), true)}}});

    auto* base = new QHBoxLayout;
    base->addStretch();
    base->addWidget(BtnPrint);
    base->addWidget(btnConfig);
    base->addWidget(BtnInstrucoes);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addLayout(meio);
    lay->addWidget(DgGridPgt, 2);
    lay->addWidget(DbGridPgts, 1);
    lay->addLayout(base);
    resize(1000, 700);

    Periodo->Inicia();
    Periodo->chkignora->setChecked(true);

    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmSaldoCli::Filtra);
    connect(chkAtrasados, &QCheckBox::clicked, this, &TFrmSaldoCli::Filtra);
    LigaEnter(EdtVec, [this] { Filtra(); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { DefineCliente(kTodosSaldoCli); });
    connect(ImgPesqCEP, &QToolButton::clicked, this, [this] {
        if (const int iCodCli = BuscaClienteDoFiltro(m_p, this); iCodCli > 0)
            DefineCliente(iCodCli);
    });
    connect(DgGridPgt->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        if (col > 1)
            return;
        bCli = col == 0;
        bFantas = col == 1;
        Filtra();
    });
    connect(DgGridPgt, &QTableWidget::currentCellChanged, this, [this](int linha) { Expande(linha); });
    connect(DbGridPgts, &QTableWidget::cellDoubleClicked, this, [this](int linha) { DbGridPgtsDblClick(linha); });
    connect(btnConfig, &QPushButton::clicked, this, &TFrmSaldoCli::btnConfigClick);
    connect(BtnPrint, &QPushButton::clicked, this, &TFrmSaldoCli::BtnPrintClick);
}

void TFrmSaldoCli::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    DefineCliente(iCodCliSel);
}

TCliBloq::TFiltro TFrmSaldoCli::Filtro() const
{
    TCliBloq::TFiltro f;
    f.iCodCli = iCodCliSel > kTodosSaldoCli ? iCodCliSel : 0;
    f.bPeriodo = !Periodo->SemPeriodo();
    f.dataIni = Periodo->Inicio();
    f.dataFim = Periodo->Fim();
    f.sVeiculo = EdtVec->text().trimmed().isEmpty() ? QString() : EdtVec->text();
    f.bPlaca = RadPlaca->isChecked();
    f.bApenasAtrasados = chkAtrasados->isChecked();
    return f;
}

void TFrmSaldoCli::DefineCliente(int iCodCli)
{
    iCodCliSel = iCodCli;
    EdtCliente->setText(m_regras.DadosCliente(iCodCli).sRazaoSocial);
    Filtra();
}

void TFrmSaldoCli::Filtra()
{
    const TCliBloq::TFiltro f = Filtro();
    m_listado = f;
    m_saldos = m_regras.Saldos(f, bFantas);
    const QSignalBlocker bloqueio(DgGridPgt);
    DgGridPgt->setRowCount(0);
    DgGridPgt->setRowCount(m_saldos.size());
    TCliBloq::TTotais total;
    for (int i = 0; i < m_saldos.size(); ++i) {
        const TCliBloq::TSaldoCliente& c = m_saldos[i];
        DgGridPgt->setItem(i, 0, new QTableWidgetItem(c.sRazaoSocial));
        DgGridPgt->setItem(i, 1, new QTableWidgetItem(c.sFantasia));
        DgGridPgt->setItem(i, 2, itemValorSaldoCli(c.totais.dEmAberto));
        DgGridPgt->setItem(i, 3, itemValorSaldoCli(c.totais.dAtrasado));
        DgGridPgt->setItem(i, 4, itemValorSaldoCli(c.totais.AReceber()));
        total.dAtrasado += c.totais.dAtrasado;
        total.dEmAberto += c.totais.dEmAberto;
    }
    EdtAberto->setText(valorSaldoCli(total.dEmAberto));
    EdtAtrasado->setText(valorSaldoCli(total.dAtrasado));
    EdtGeral->setText(valorSaldoCli(total.AReceber()));
    m_itens.clear();
    DbGridPgts->setRowCount(0);
    if (!m_saldos.isEmpty()) {
        DgGridPgt->setCurrentCell(0, 0);
        Expande(0);
    }
}

void TFrmSaldoCli::Expande(int iLinha)
{
    if (iLinha < 0 || iLinha >= m_saldos.size())
        return;
    TCliBloq::TFiltro f = m_listado;
    f.iCodCli = m_saldos[iLinha].iCodCli;
    m_itens = m_regras.Itens(f);
    DbGridPgts->setRowCount(0);
    DbGridPgts->setRowCount(m_itens.size());
    for (int i = 0; i < m_itens.size(); ++i) {
        const TCliBloq::TItem& it = m_itens[i];
        DbGridPgts->setItem(i, 0, new QTableWidgetItem(it.sTipo));
        DbGridPgts->setItem(i, 1, new QTableWidgetItem(it.sReferencia));
        DbGridPgts->setItem(i, 2, new QTableWidgetItem(it.data.toString(QStringLiteral("dd/MM/yyyy"))));
        DbGridPgts->setItem(i, 3, itemValorSaldoCli(it.dValor));
    }
}

void TFrmSaldoCli::DbGridPgtsDblClick(int iLinha)
{
    if (iLinha < 0 || iLinha >= m_itens.size())
        return;
    const TCliBloq::TItem it = m_itens[iLinha];
    const bool bOrdem = it.parte == TCliBloq::TParte::Ordem;
    if (!bOrdem && it.parte != TCliBloq::TParte::Venda) {
        m_p.Mensagens().Aviso(QStringLiteral("O duplo clique está disponível apenas para Ordens de Serviço e Vendas Balcão"), kAviso);
        return;
    }
    // The user may open what the launcher shows him.
    const TAcaoLancamento* acao = AcoesLancamento::Procura(bOrdem ? QStringLiteral("BtnOS") : QStringLiteral("BtnBalcao"));
    if (!acao || !TLancador(m_p).DireitoBotao(acao->codigo)) {
        m_p.Mensagens().Aviso(bOrdem ? QStringLiteral("Usuário logado não possui acesso a Ordem de Serviço.")
                                     : QStringLiteral("USUÁRIO logado não possui acesso a Venda Balcão."),
                              kAviso);
        return;
    }
    if (bOrdem)
        Janelas::AbreModal(QStringLiteral("TFrmOs"), m_p, this, {{"iCodOS", it.iChave}});
    else
        Janelas::AbreModal(QStringLiteral("TFrmNovoVenda"), m_p, this, {{"iCodVnd", it.iChave}});
    Filtra();
}

void TFrmSaldoCli::btnConfigClick()
{
    if (!m_p.TemAutorizacao(kTelaConfigSaldoCli))
        return;
    Janelas::AbreModal(QStringLiteral("TFrmConfigSaldoCli"), m_p, this);
    Filtra();
}

void TFrmSaldoCli::BtnPrintClick()
{
    if (m_saldos.isEmpty()) {
        m_p.Mensagens().Aviso(QStringLiteral("Nenhuma informação para ser impressa."), kAviso);
        return;
    }
    PopImprimir->popup(QCursor::pos());
}

void TFrmSaldoCli::Imprime(bool bDetalhada, bool bPDF)
{
    BtnPrint->setEnabled(false);
    TFrmDMImpSaldoCli imp(m_p);
    imp.filtro = m_listado;
    imp.bPorFantasia = bFantas;
    imp.sCliente = EdtCliente->text();
    imp.sPlaca = m_listado.sVeiculo.trimmed().isEmpty() ? QStringLiteral("TODOS") : m_listado.sVeiculo;
    imp.sTitulo = iCodCliSel > kTodosSaldoCli ? QStringLiteral("RELAÇÃO DE VALORES EM ABERTO DO CLIENTE")
                                              : QStringLiteral("RELATÓRIO DE SALDOS A RECEBER DOS CLIENTES");
    imp.sTotAberto = EdtAberto->text();
    imp.sTotAtrasados = EdtAtrasado->text();
    imp.sTotReceber = EdtGeral->text();
    imp.bDetalhada = bDetalhada;
    imp.bDevedores = chkAtrasados->isChecked();
    bool bOk = true;
    if (bPDF) {
        const QString sCaminho = Texto::PedeCaminhoSalvaPDF(QStringLiteral("SALDOCLI"), m_p.Mensagens(), this);
        if (!sCaminho.isEmpty())
            bOk = imp.GerarPDF(sCaminho + QStringLiteral(".pdf"));
    } else {
        bOk = imp.Imprimir();
    }
    if (!bOk && !imp.Erro().isEmpty())
        m_p.Mensagens().Erro(imp.Erro(), QStringLiteral("ERRO"));
    BtnPrint->setEnabled(true);
}
