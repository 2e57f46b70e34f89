#include "sales/FrmNovoVenda.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Manual.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

REGISTRA_JANELA(TFrmNovoVenda);

namespace {

template <class T>
T* nomeiaFrmNovoVenda(T* w, const char* nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

QPushButton* botaoFrmNovoVenda(const char* nome, const QString& texto)
{
    return nomeiaFrmNovoVenda(new QPushButton(texto), nome);
}

QLineEdit* somenteLeituraFrmNovoVenda(const char* nome)
{
    auto* e = nomeiaFrmNovoVenda(new QLineEdit, nome);
    e->setReadOnly(true);
    return e;
}

// The help menu: the maker's step-by-step pages by topic, and the reference videos.
void montaAjudaFrmNovoVenda(TDMPrincipal& p, QMenu* menu)
{
    const auto abre = [&p](const QUrl& url, const QString& sFalha) {
        if (!url.isValid() || url.isEmpty() || !QDesktopServices::openUrl(url))
            p.Mensagens().Aviso(sFalha, kAviso);
    };
    const QString sFalha = s("Não foi possível abrir o manual passo-a-passo.");
    const auto topicos = [&](QMenu* m, std::initializer_list<std::pair<const char*, int>> itens) {
        for (const auto& [texto, topico] : itens)
            m->addAction(s(texto), menu, [abre, sFalha, t = topico] { abre(Manual::Pagina(t), sFalha); });
    };
    QMenu* manual = menu->addMenu(s("Manual passo-a-passo"));
    topicos(manual->addMenu(s("Alterar/definir/incluir dados da Venda")),
            {{"Alterar dados da fatura da venda", 259},
             {"Alterar situação de recebimento da venda de uma fatura", 99},
             {"Definir comissão para vários profissionais", 228},
             {"Definir/Lançar desconto", 251},
             {"Definir/Lançar desconto na venda faturada", 316},
             {"Definir preço/valor a ser utilizado na venda (Varejo ou Atacado)", 255},
             {"Incluir observações na impressão da Venda", 276},
             {"Selecionar/Remover Entregador", 115},
             {"Selecionar/Remover Vendedor", 115}});
    topicos(manual, {{"Alterar situação de produtos reservados", 323},
                     {"Adicionar/Incluir/Lançar produto avulso", 303},
                     {"Cadastrar Entregador", 114},
                     {"Corrigir a VENDA", 319},
                     {"Criar/Fazer uma venda", 237},
                     {"Dar baixa em recebimentos por meio da venda", 318},
                     {"Efetuar pagamento previsto", 51},
                     {"Finalizar venda", 120},
                     {"Gerar arquivo de remessa de boleto com registro ", 247},
                     {"Lançar sinal", 69},
                     {"Reabrir Venda", 96},
                     {"Restaurar padrão da grade na pesquisa de produtos ", 244},
                     {"Transferir uma VENDA para outro cliente", 34},
                     {"Verificação/Manutenção das Vendas/Ordem de Serviços quitadas", 252}});
    topicos(manual->addMenu(s("Notas Fiscais")), {{"Definir/Alterar natureza de operação de uma NF-e", 294},
                                                   {"Emitir NFC-E / SAT CF-E", 142},
                                                   {"Emitir NFC-E (Caixa manual)", 20},
                                                   {"Emitir NFC-E (Caixa automático)", 18},
                                                   {"Emitir NFC-E (Venda finalizada)", 21},
                                                   {"Excluir uma NF-e de Vendas com o status: PREPARADA", 200}});
    menu->addAction(s("Guia de referência"), menu, [abre] {
        abre(Manual::GuiaReferencia(), s("Não foi possível abrir o browser(navegador) para assistir a videoaula."));
    });
}

enum TColunaItemFrmNovoVenda { ColQtdFrmNovoVenda, ColUnidFrmNovoVenda, ColCodigoFrmNovoVenda, ColDescricaoFrmNovoVenda, ColValorUniFrmNovoVenda, ColTotalFrmNovoVenda };

} // namespace

TFrmNovoVenda::TFrmNovoVenda(TDMPrincipal& principal, QWidget* parent) : TFrmNovoVenda(principal, std::make_unique<TVenda>(principal), parent) {}

TFrmNovoVenda::TFrmNovoVenda(TDMPrincipal& principal, std::unique_ptr<TVenda> venda, QWidget* parent)
    : QDialog(parent), m_p(principal), m_vendaPropria(std::move(venda)), m_venda(*m_vendaPropria),
      m_itens(std::make_unique<TItensVenda>(principal, m_venda))
{
    setObjectName(QStringLiteral("FrmNovoVenda"));
    setWindowTitle(s("VENDA BALCÃO"));
    monta();
    m_itens->AbreLocalizador = [this](const QString& sPesq) {
        return Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmPesqProdGeral"), m_p, this,
                                             {{"sPesq", sPesq}, {"bFiltraValor", true}, {"bFiltraDestinacao", true}})
            .Escolhidos<TProdutoEscolhido>();
    };
    // Creation: the settings, the rights and the range of numbered sales.
    m_p.AbreCfgGer();
    const bool bValor2 = Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_PED_TIP_VAL")));
    LblTabPreco->setVisible(bValor2);
    EdtTabPreco->setVisible(bValor2);
    ImgAlteraTabPreco->setVisible(bValor2);
    BtnProdutoAvulso->setVisible(!Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_PEC_EST"))));
    m_itens->LeDireitos();
    // The item order box keeps its choice between runs.
    m_p.setStorage(QStringLiteral("frmnovovenda"), QStringLiteral("cmbordem"), QStringLiteral("tcombobox"), QStringLiteral("ItemIndex"), CmbOrdem);
    m_itens->bDecrescente = CmbOrdem->currentIndex() == 1;
    m_venda.LeLimites();
    try {
        TVenda::RemoveAbandonadas(m_p);
    } catch (const TErroBanco&) {
        // Left for the next opening or start.
    }
    montaRecebimento();
}

TFrmNovoVenda::~TFrmNovoVenda() = default;

void TFrmNovoVenda::monta()
{
    auto* raiz = new QVBoxLayout(this);

    // Header: the sale and its customer.
    auto* topo = new QHBoxLayout;
    GrpDadosVenda = nomeiaFrmNovoVenda(new QGroupBox(QStringLiteral("DADOS DA VENDA")), "GrpDadosVenda");
    auto* gv = new QGridLayout(GrpDadosVenda);
    EdtNumero = somenteLeituraFrmNovoVenda("EdtNumero");
    EdtData = somenteLeituraFrmNovoVenda("EdtData");
    EdtData->setMinimumWidth(EdtData->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 16);
    EdtCodVendedor = nomeiaFrmNovoVenda(new QLineEdit, "EdtCodVendedor");
    LblVendedor = nomeiaFrmNovoVenda(new QLabel, "LblVendedor");
    LblTabPreco = nomeiaFrmNovoVenda(new QLabel(s("Tabela de preços")), "LblTabPreco");
    EdtTabPreco = somenteLeituraFrmNovoVenda("EdtTabPreco");
    ImgAlteraTabPreco = botaoFrmNovoVenda("ImgAlteraTabPreco", s("Alterar tabela de preços"));
    EdtNFe = nomeiaFrmNovoVenda(new QLineEdit, "EdtNFe");
    EdtNFCe = nomeiaFrmNovoVenda(new QLineEdit, "EdtNFCe");
    gv->addWidget(new QLabel(s("Número")), 0, 0);
    gv->addWidget(EdtNumero, 0, 1);
    gv->addWidget(new QLabel(QStringLiteral("Data")), 0, 2);
    gv->addWidget(EdtData, 0, 3);
    BtnSelVendedor = nomeiaFrmNovoVenda(new QToolButton, "BtnSelVendedor");
    BtnSelVendedor->setText(QStringLiteral("..."));
    BtnSelVendedor->setToolTip(QStringLiteral("Selecionar o vendedor"));
    BtnRemVendedor = nomeiaFrmNovoVenda(new QToolButton, "BtnRemVendedor");
    BtnRemVendedor->setText(QStringLiteral("X"));
    BtnRemVendedor->setToolTip(QStringLiteral("Remover vendedor"));
    auto* vendedor = new QHBoxLayout;
    vendedor->addWidget(LblVendedor, 1);
    vendedor->addWidget(BtnSelVendedor);
    vendedor->addWidget(BtnRemVendedor);
    gv->addWidget(new QLabel(QStringLiteral("Vendedor")), 1, 0);
    gv->addWidget(EdtCodVendedor, 1, 1);
    gv->addLayout(vendedor, 1, 2, 1, 2);
    gv->addWidget(LblTabPreco, 2, 0);
    gv->addWidget(EdtTabPreco, 2, 1);
    gv->addWidget(ImgAlteraTabPreco, 2, 2, 1, 2);
    gv->addWidget(new QLabel(QStringLiteral("NF-e")), 3, 0);
    gv->addWidget(EdtNFe, 3, 1);
    gv->addWidget(new QLabel(QStringLiteral("NFC-e")), 3, 2);
    gv->addWidget(EdtNFCe, 3, 3);
    topo->addWidget(GrpDadosVenda);

    auto* clientes = new QVBoxLayout;
    GrpCliente = nomeiaFrmNovoVenda(new QGroupBox(QStringLiteral("DADOS DO CLIENTE")), "GrpCliente");
    auto* gc = new QGridLayout(GrpCliente);
    LblCliente = nomeiaFrmNovoVenda(new QLabel(QStringLiteral("Cliente")), "LblCliente");
    LblCodCli = nomeiaFrmNovoVenda(new QLabel, "LblCodCli");
    BtnAtuDadosCli = botaoFrmNovoVenda("BtnAtuDadosCli", QStringLiteral("Cliente..."));
    BtnAtuDadosCli->setToolTip(s("Opções para cliente da VENDA"));
    PopCli = new QMenu(BtnAtuDadosCli);
    PopCli->setObjectName(QStringLiteral("PopCli"));
    AlterarCliente1 = PopCli->addAction(QStringLiteral("Transferir para outro Cliente"));
    AlterarCliente1->setObjectName(QStringLiteral("AlterarCliente1"));
    Removerclientedavenda1 = PopCli->addAction(QStringLiteral("Remover cliente da venda"));
    Removerclientedavenda1->setObjectName(QStringLiteral("Removerclientedavenda1"));
    BtnRepresentante = botaoFrmNovoVenda("BtnRepresentante", QStringLiteral("Selecionar representante do cliente"));
    gc->addWidget(LblCliente, 0, 0, 1, 3);
    gc->addWidget(LblCodCli, 1, 0, 1, 3);
    gc->addWidget(BtnAtuDadosCli, 2, 0);
    gc->addWidget(BtnRepresentante, 2, 2);
    LblRepresentante = nomeiaFrmNovoVenda(new QLabel, "LblRepresentante");
    LblCpfRepresentante = nomeiaFrmNovoVenda(new QLabel, "LblCpfRepresentante");
    gc->addWidget(new QLabel(QStringLiteral("Representante")), 3, 0);
    gc->addWidget(LblRepresentante, 3, 1);
    gc->addWidget(LblCpfRepresentante, 3, 2);
    GrpBalcao = nomeiaFrmNovoVenda(new QGroupBox(QStringLiteral("DADOS DO CLIENTE")), "GrpBalcao");
    auto* gb = new QVBoxLayout(GrpBalcao);
    BtnDefinirCliente = botaoFrmNovoVenda("BtnDefinirCliente", QStringLiteral("Definir"));
    auto* lblBalcao = new QLabel(s("Caso não seja definido um cliente, essa VENDA será considerada para o cliente BALCÃO."));
    lblBalcao->setWordWrap(true);
    gb->addWidget(BtnDefinirCliente);
    gb->addWidget(lblBalcao);
    ChkSoCliente = nomeiaFrmNovoVenda(new QCheckBox(QStringLiteral("Visualizar somente VENDAS desse cliente")), "ChkSoCliente");
    clientes->addWidget(GrpCliente);
    clientes->addWidget(GrpBalcao);
    clientes->addWidget(ChkSoCliente);
    topo->addLayout(clientes, 1);

    auto* status = new QVBoxLayout;
    LblStatus = nomeiaFrmNovoVenda(new QLabel, "LblStatus");
    QFont f = LblStatus->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    LblStatus->setFont(f);
    status->addWidget(LblStatus);
    status->addWidget(new QLabel(s("Localizar venda Nº:")));
    EdtNumVnd = nomeiaFrmNovoVenda(new QLineEdit, "EdtNumVnd");
    status->addWidget(EdtNumVnd);
    status->addStretch();
    topo->addLayout(status);
    raiz->addLayout(topo);

    // Tabs.
    PgcVenda = nomeiaFrmNovoVenda(new QTabWidget, "PgcVenda");
    TabProdutos = nomeiaFrmNovoVenda(new QWidget, "TabProdutos");
    auto* lp = new QVBoxLayout(TabProdutos);
    auto* pesq = new QHBoxLayout;
    pesq->addWidget(new QLabel(QStringLiteral("<F11> Pesquisar:")));
    EdtPesq = nomeiaFrmNovoVenda(new QLineEdit(QStringLiteral("QTDE * CODIGO")), "EdtPesq");
    pesq->addWidget(EdtPesq, 1);
    BtnIncluirKit = botaoFrmNovoVenda("BtnIncluirKit", QStringLiteral("Incluir &KIT"));
    BtnProdutoAvulso = botaoFrmNovoVenda("BtnProdutoAvulso", QStringLiteral("Incluir Produto Avulso"));
    pesq->addWidget(BtnIncluirKit);
    pesq->addWidget(BtnProdutoAvulso);
    lp->addLayout(pesq);
    GrdItens = nomeiaFrmNovoVenda(new QTableWidget(0, 6), "GrdItens");
    GrdItens->setHorizontalHeaderLabels({QStringLiteral("Qtde."), QStringLiteral("Unid."), s("Código"), s("Descrição"),
                                         QStringLiteral("Valor Unit."), QStringLiteral("Total")});
    GrdItens->horizontalHeader()->setSectionResizeMode(ColDescricaoFrmNovoVenda, QHeaderView::Stretch);
    GrdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdItens->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdItens->setContextMenuPolicy(Qt::CustomContextMenu);
    lp->addWidget(GrdItens, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(s("Botão direito do mouse na grade para mais opções.")));
    rodape->addWidget(new QLabel(QStringLiteral("Ordenar:")));
    CmbOrdem = nomeiaFrmNovoVenda(new QComboBox, "CmbOrdem");
    CmbOrdem->addItems({QStringLiteral("Crescente"), QStringLiteral("Decrescente")});
    rodape->addWidget(CmbOrdem);
    rodape->addWidget(new QLabel(s("Localização:")));
    LblLocalizacao = nomeiaFrmNovoVenda(new QLabel, "LblLocalizacao");
    rodape->addWidget(LblLocalizacao, 1);
    lp->addLayout(rodape);
    MenuItens = nomeiaFrmNovoVenda(new QMenu(this), "MenuItens");
    ActAlterarQtd = MenuItens->addAction(QStringLiteral("Alterar Quantidade"));
    ActAlterarValor = MenuItens->addAction(s("Alterar Valor Unitário"));
    QMenu* sol = MenuItens->addMenu(s("Solicitação de estoque"));
    ActSolicitar = sol->addAction(QStringLiteral("Solicitar"));
    ActEntregue = sol->addAction(QStringLiteral("Marcar como Entregue(Retirado)"));
    ActDevolver = sol->addAction(QStringLiteral("Devolver"));
    ActApagarSolicitacao = sol->addAction(s("Apagar solicitação"));
    ActRemover = MenuItens->addAction(QStringLiteral("Remover produto selecionado"));
    ActLocalizacao = MenuItens->addAction(s("Localização no estoque"));
    ActDetalhar = MenuItens->addAction(QStringLiteral("Detalhar produtos"));
    PgcVenda->addTab(TabProdutos, QStringLiteral("&Produtos"));

    TabDevolucoes = nomeiaFrmNovoVenda(new QWidget, "TabDevolucoes");
    auto* ld = new QVBoxLayout(TabDevolucoes);
    GrdDevolucoes = nomeiaFrmNovoVenda(new QTableWidget(0, 6), "GrdDevolucoes");
    GrdDevolucoes->setHorizontalHeaderLabels({QStringLiteral("Qtde."), QStringLiteral("Unid."), s("Código"), s("Descrição"),
                                              QStringLiteral("Valor Unit."), QStringLiteral("Total")});
    GrdDevolucoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ld->addWidget(GrdDevolucoes);
    PgcVenda->addTab(TabDevolucoes, s("Devoluções"));

    TabExtras = nomeiaFrmNovoVenda(new QWidget, "TabExtras");
    auto* le = new QVBoxLayout(TabExtras);
    auto* extras = new QTabWidget;
    auto* obs = new QWidget;
    auto* lo = new QGridLayout(obs);
    richObs = nomeiaFrmNovoVenda(new QPlainTextEdit, "richObs");
    wwDBRichEdit2 = nomeiaFrmNovoVenda(new QPlainTextEdit, "wwDBRichEdit2");
    EdtUserDesc = somenteLeituraFrmNovoVenda("EdtUserDesc");
    LblNotaSemLogin = nomeiaFrmNovoVenda(
        new QLabel(s("Nota: SEM LOGIN quer dizer, não havia nenhum usuário cadastrado no sistema, quando o desconto foi autorizado.")),
        "LblNotaSemLogin");
    LblNotaSemLogin->setWordWrap(true);
    lo->addWidget(new QLabel(s("Observações internas")), 0, 0);
    lo->addWidget(richObs, 1, 0);
    lo->addWidget(new QLabel(s("Observações")), 0, 1);
    lo->addWidget(wwDBRichEdit2, 1, 1);
    lo->addWidget(new QLabel(QStringLiteral("Desconto autorizado por:")), 2, 0);
    lo->addWidget(EdtUserDesc, 2, 1);
    lo->addWidget(LblNotaSemLogin, 3, 0, 1, 2);
    extras->addTab(obs, s("Observações"));
    auto* logSit = new QWidget;
    auto* ls = new QVBoxLayout(logSit);
    CmbSituacao = nomeiaFrmNovoVenda(new QComboBox, "CmbSituacao");
    GrdLogSituacao = nomeiaFrmNovoVenda(new QTableWidget(0, 3), "GrdLogSituacao");
    GrdLogSituacao->setHorizontalHeaderLabels({s("Situação"), s("Usuário"), QStringLiteral("Data")});
    ls->addWidget(CmbSituacao);
    ls->addWidget(GrdLogSituacao);
    extras->addTab(logSit, s("LOG de situações"));
    le->addWidget(extras);
    PgcVenda->addTab(TabExtras, QStringLiteral("Extras"));

    TabRecebimentos = nomeiaFrmNovoVenda(new QWidget, "TabRecebimentos");
    auto* lr = new QVBoxLayout(TabRecebimentos);
    GrdRecebimentos = nomeiaFrmNovoVenda(new QTableWidget(0, 4), "GrdRecebimentos");
    GrdRecebimentos->setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Valor"), QStringLiteral("Vencimento"), QStringLiteral("Baixa")});
    lr->addWidget(GrdRecebimentos);
    PgcVenda->addTab(TabRecebimentos, QStringLiteral("Recebimentos"));

    TabProfissionais = nomeiaFrmNovoVenda(new QWidget, "TabProfissionais");
    auto* lpr = new QVBoxLayout(TabProfissionais);
    GrdComissoes = nomeiaFrmNovoVenda(new QTableWidget(0, 4), "GrdComissoes");
    GrdComissoes->setHorizontalHeaderLabels({QStringLiteral("TIPO"), QStringLiteral("APELIDO"), QStringLiteral("%"), QStringLiteral("Valor")});
    lpr->addWidget(GrdComissoes);
    auto* bc = new QHBoxLayout;
    BtnAddComissao = botaoFrmNovoVenda("BtnAddComissao", QStringLiteral("Adicionar"));
    BtnRemComissao = botaoFrmNovoVenda("BtnRemComissao", QStringLiteral("Remover"));
    BtnRedefinirComissao = botaoFrmNovoVenda("BtnRedefinirComissao", s("Redefinir comissão"));
    bc->addWidget(BtnAddComissao);
    bc->addWidget(BtnRemComissao);
    bc->addWidget(BtnRedefinirComissao);
    lpr->addLayout(bc);
    PgcVenda->addTab(TabProfissionais, QStringLiteral("Profissionais"));

    TabInsumos = nomeiaFrmNovoVenda(new QWidget, "TabInsumos");
    auto* li = new QVBoxLayout(TabInsumos);
    auto* pi = new QHBoxLayout;
    pi->addWidget(new QLabel(QStringLiteral("<F11> Pesquisar:")));
    EdtPesqInsumo = nomeiaFrmNovoVenda(new QLineEdit(QStringLiteral("QTDE * CODIGO")), "EdtPesqInsumo");
    BtnInsumoAvulso = botaoFrmNovoVenda("BtnInsumoAvulso", QStringLiteral("Incluir Insumo Avulso"));
    pi->addWidget(EdtPesqInsumo, 1);
    pi->addWidget(BtnInsumoAvulso);
    li->addLayout(pi);
    GrdInsumos = nomeiaFrmNovoVenda(new QTableWidget(0, 6), "GrdInsumos");
    GrdInsumos->setHorizontalHeaderLabels({QStringLiteral("Qtde."), QStringLiteral("Unid."), s("Código"), s("Descrição"),
                                           QStringLiteral("Valor Unit."), QStringLiteral("Total")});
    li->addWidget(GrdInsumos);
    LblTotalInsumos = nomeiaFrmNovoVenda(new QLabel, "LblTotalInsumos");
    li->addWidget(LblTotalInsumos);
    PgcVenda->addTab(TabInsumos, QStringLiteral("Insumos"));
    raiz->addWidget(PgcVenda, 1);

    // Totals: six boxes and four buttons in one row, spaced closer than the rest so that the
    // row fits a 1024-pixel screen.
    auto* tot = new QHBoxLayout;
    tot->setSpacing(4);
    auto total = [&](const char* nome, const QString& titulo) {
        auto* e = somenteLeituraFrmNovoVenda(nome);
        e->setAlignment(Qt::AlignRight);
        auto* c = new QVBoxLayout;
        c->addWidget(new QLabel(titulo));
        c->addWidget(e);
        tot->addLayout(c);
        return e;
    };
    EdtTotProd = total("EdtTotProd", QStringLiteral("PRODUTOS"));
    EdtEntrega = total("EdtEntrega", QStringLiteral("ENTREGA"));
    EdtSubtotal = total("EdtSubtotal", QStringLiteral("SUBTOTAL"));
    EdtDescontos = total("EdtDescontos", QStringLiteral("DESCONTOS"));
    EdtTotal = total("EdtTotal", QStringLiteral("TOTAL DA VENDA"));
    EdtSinal = total("EdtSinal", QStringLiteral("SINAL R$:"));
    BtnEntregador = botaoFrmNovoVenda("BtnEntregador", QStringLiteral("Selecionar entregador"));
    BtnTaxaEntrega = botaoFrmNovoVenda("BtnTaxaEntrega", QStringLiteral("Definir valor da entrega"));
    BtnDesconto = botaoFrmNovoVenda("BtnDesconto", QStringLiteral("Definir descontos"));
    // The delivery: who makes it above his code and buttons, so the row keeps its width.
    LblEntregador = nomeiaFrmNovoVenda(new QLabel, "LblEntregador");
    auto* entrega = new QVBoxLayout;
    auto* feitaPor = new QHBoxLayout;
    feitaPor->addWidget(new QLabel(QStringLiteral("Feita por:")));
    feitaPor->addWidget(LblEntregador, 1);
    auto* botoesEntrega = new QHBoxLayout;
    botoesEntrega->addWidget(BtnEntregador);
    botoesEntrega->addWidget(BtnTaxaEntrega);
    entrega->addLayout(feitaPor);
    entrega->addLayout(botoesEntrega);
    tot->addLayout(entrega);
    tot->addWidget(BtnDesconto);
    raiz->addLayout(tot);

    // Buttons.
    auto* nav = new QHBoxLayout;
    BtnFirst = botaoFrmNovoVenda("BtnFirst", QStringLiteral("Primeiro"));
    BtnLast = botaoFrmNovoVenda("BtnLast", s("Último"));
    BtnPrior = botaoFrmNovoVenda("BtnPrior", QStringLiteral("Anterior"));
    BtnNext = botaoFrmNovoVenda("BtnNext", s("Próximo"));
    BtnInsert = botaoFrmNovoVenda("BtnInsert", QStringLiteral("Novo"));
    BtnPost = botaoFrmNovoVenda("BtnPost", QStringLiteral("Salvar"));
    BtnCancel = botaoFrmNovoVenda("BtnCancel", QStringLiteral("Cancelar"));
    BtnImprimir = botaoFrmNovoVenda("BtnImprimir", s("Impressão / e-mail"));
    BtnAtualizar = botaoFrmNovoVenda("BtnAtualizar", QStringLiteral("Atualizar (Rede)"));
    btnVideoAula = botaoFrmNovoVenda("btnVideoAula", QStringLiteral("?"));
    btnVideoAula->setToolTip(s("Instruções"));
    popManual = new QMenu(btnVideoAula);
    popManual->setObjectName(QStringLiteral("popManual"));
    montaAjudaFrmNovoVenda(m_p, popManual);
    for (QPushButton* b : {BtnFirst, BtnLast, BtnPrior, BtnNext, BtnInsert, BtnPost, BtnCancel, BtnImprimir, BtnAtualizar})
        nav->addWidget(b);
    raiz->addLayout(nav);
    auto* doc = new QHBoxLayout;
    BtnReceber = botaoFrmNovoVenda("BtnReceber", QStringLiteral("Receber..."));
    BtnCancelarVenda = botaoFrmNovoVenda("BtnCancelarVenda", QStringLiteral("Cancelar Venda"));
    BtnReabrirVenda = botaoFrmNovoVenda("BtnReabrirVenda", QStringLiteral("Reabrir Venda"));
    BtnCorrigir = botaoFrmNovoVenda("BtnCorrigir", QStringLiteral("Corrigir"));
    BtnConcluirCorrecao = botaoFrmNovoVenda("BtnConcluirCorrecao", s("Concluir correção"));
    BtnVisualizarFatura = botaoFrmNovoVenda("BtnVisualizarFatura", QStringLiteral("Visualizar Fatura"));
    for (QPushButton* b : {BtnReceber, BtnCancelarVenda, BtnReabrirVenda, BtnCorrigir, BtnConcluirCorrecao, BtnVisualizarFatura})
        doc->addWidget(b);
    doc->addStretch();
    doc->addWidget(btnVideoAula);
    raiz->addLayout(doc);
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    // Wiring.
    connect(BtnFirst, &QPushButton::clicked, this, &TFrmNovoVenda::BtnFirstClick);
    connect(BtnLast, &QPushButton::clicked, this, &TFrmNovoVenda::BtnLastClick);
    connect(BtnPrior, &QPushButton::clicked, this, &TFrmNovoVenda::BtnPriorClick);
    connect(BtnNext, &QPushButton::clicked, this, &TFrmNovoVenda::BtnNextClick);
    connect(BtnInsert, &QPushButton::clicked, this, &TFrmNovoVenda::BtnInsertClick);
    connect(BtnPost, &QPushButton::clicked, this, &TFrmNovoVenda::BtnPostClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmNovoVenda::BtnCancelClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmNovoVenda::BtnImprimirClick);
    connect(BtnAtualizar, &QPushButton::clicked, this, &TFrmNovoVenda::BtnAtualizarClick);
    connect(BtnReceber, &QPushButton::clicked, this, &TFrmNovoVenda::BtnReceberClick);
    connect(BtnCancelarVenda, &QPushButton::clicked, this, &TFrmNovoVenda::BtnCancelarVendaClick);
    connect(BtnReabrirVenda, &QPushButton::clicked, this, &TFrmNovoVenda::BtnReabrirVendaClick);
    connect(BtnCorrigir, &QPushButton::clicked, this, &TFrmNovoVenda::BtnCorrigirClick);
    connect(BtnConcluirCorrecao, &QPushButton::clicked, this, &TFrmNovoVenda::BtnConcluirCorrecaoClick);
    connect(BtnVisualizarFatura, &QPushButton::clicked, this, &TFrmNovoVenda::BtnVisualizarFaturaClick);
    connect(EdtNumVnd, &QLineEdit::returnPressed, this, &TFrmNovoVenda::EdtNumVndKeyPress);
    connect(EdtPesq, &QLineEdit::returnPressed, this, &TFrmNovoVenda::EdtPesqKeyPress);
    connect(EdtPesqInsumo, &QLineEdit::returnPressed, this, &TFrmNovoVenda::EdtPesqInsumoKeyPress);
    connect(BtnInsumoAvulso, &QPushButton::clicked, this, &TFrmNovoVenda::BtnInsumoAvulsoClick);
    connect(BtnIncluirKit, &QPushButton::clicked, this, &TFrmNovoVenda::BtnIncluirKitClick);
    connect(BtnProdutoAvulso, &QPushButton::clicked, this, &TFrmNovoVenda::BtnProdutoAvulsoClick);
    connect(ImgAlteraTabPreco, &QPushButton::clicked, this, &TFrmNovoVenda::ImgAlteraTabPrecoClick);
    connect(BtnDefinirCliente, &QPushButton::clicked, this, &TFrmNovoVenda::BtnDefinirClienteClick);
    connect(Removerclientedavenda1, &QAction::triggered, this, &TFrmNovoVenda::BtnRemoverClienteClick);
    connect(AlterarCliente1, &QAction::triggered, this, &TFrmNovoVenda::BtnTransferirClienteClick);
    connect(BtnAtuDadosCli, &QPushButton::clicked, this, &TFrmNovoVenda::BtnAtuDadosCliClick);
    connect(BtnRepresentante, &QPushButton::clicked, this, &TFrmNovoVenda::BtnRepresentanteClick);
    connect(BtnSelVendedor, &QPushButton::clicked, this, &TFrmNovoVenda::BtnSelVendedorClick);
    connect(BtnRemVendedor, &QPushButton::clicked, this, &TFrmNovoVenda::BtnRemVendedorClick);
    connect(btnVideoAula, &QPushButton::clicked, this, [this] { popManual->popup(QCursor::pos()); });
    connect(BtnEntregador, &QPushButton::clicked, this, &TFrmNovoVenda::BtnEntregadorClick);
    connect(BtnTaxaEntrega, &QPushButton::clicked, this, &TFrmNovoVenda::BtnTaxaEntregaClick);
    connect(BtnDesconto, &QPushButton::clicked, this, &TFrmNovoVenda::BtnDescontoClick);
    connect(BtnAddComissao, &QPushButton::clicked, this, &TFrmNovoVenda::BtnAddComissaoClick);
    connect(BtnRemComissao, &QPushButton::clicked, this, &TFrmNovoVenda::BtnRemComissaoClick);
    connect(BtnRedefinirComissao, &QPushButton::clicked, this, &TFrmNovoVenda::BtnRedefinirComissaoClick);
    connect(EdtCodVendedor, &QLineEdit::returnPressed, this, &TFrmNovoVenda::EdtCodVendedorEnter);
    connect(CmbSituacao, &QComboBox::activated, this, &TFrmNovoVenda::CmbSituacaoChange);
    connect(ActAlterarQtd, &QAction::triggered, this, [this] {
        m_itens->AlterarQuantidade(itemAtual());
        Mostra();
    });
    connect(ActAlterarValor, &QAction::triggered, this, [this] {
        m_itens->AlterarValorUnitario(itemAtual());
        Mostra();
    });
    connect(ActRemover, &QAction::triggered, this, [this] {
        m_itens->Remove(itemAtual());
        Mostra();
    });
    connect(ActLocalizacao, &QAction::triggered, this, [this] { m_itens->Localizacao(itemAtual()); });
    connect(ActSolicitar, &QAction::triggered, this, &TFrmNovoVenda::ActSolicitarClick);
    connect(ActEntregue, &QAction::triggered, this, &TFrmNovoVenda::ActEntregueClick);
    connect(ActDevolver, &QAction::triggered, this, &TFrmNovoVenda::ActDevolverClick);
    connect(ActApagarSolicitacao, &QAction::triggered, this, &TFrmNovoVenda::ActApagarSolicitacaoClick);
    connect(ActDetalhar, &QAction::triggered, this, &TFrmNovoVenda::ActDetalharClick);
    connect(GrdItens, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MenuItens->popup(GrdItens->viewport()->mapToGlobal(p)); });
    connect(GrdItens, &QTableWidget::cellChanged, this, &TFrmNovoVenda::gradeEditada);
    connect(CmbOrdem, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_itens->bDecrescente = i == 1;
        mostraItens();
    });
    connect(ChkSoCliente, &QCheckBox::toggled, this, [this](bool b) {
        m_venda.bSoCliente = b;
        m_venda.LeLimites();
        Mostra();
    });
    connect(GrdItens, &QTableWidget::currentCellChanged, this, [this](int linha) {
        const auto& linhas = m_itens->Linhas();
        if (linha < 0 || linha >= linhas.size()) {
            LblLocalizacao->clear();
            return;
        }
        m_p.AbreCfgGer();
        const bool automatica = m_p.QryCfgGer.Texto(QStringLiteral("CM_TIP_LOCAL")).trimmed() == QLatin1String("AT");
        LblLocalizacao->setText(linhas.at(linha).value(automatica ? QStringLiteral("LOCALAUTO") : QStringLiteral("LOCALMANUAL")).toString());
    });
    GrdItens->viewport()->installEventFilter(this);
    for (QObject* o : {static_cast<QObject*>(richObs), static_cast<QObject*>(wwDBRichEdit2), static_cast<QObject*>(EdtNFe),
                       static_cast<QObject*>(EdtNFCe), static_cast<QObject*>(EdtData)})
        o->installEventFilter(this);
    connect(richObs, &QPlainTextEdit::textChanged, this, [this] {
        if (m_carregandoGrade)
            return;
        if (m_venda.DefineCampo(QStringLiteral("CM_OBS_INT"), richObs->toPlainText().left(999)))
            atualizaBotoes();
        else
            Mostra();
    });
    connect(wwDBRichEdit2, &QPlainTextEdit::textChanged, this, [this] {
        if (m_carregandoGrade)
            return;
        if (m_venda.DefineCampo(QStringLiteral("CM_OBS_VND"), wwDBRichEdit2->toPlainText().left(254)))
            atualizaBotoes();
        else
            Mostra();
    });
    auto fiscal = [this](QLineEdit* e, const char* coluna) {
        connect(e, &QLineEdit::editingFinished, this, [this, e, coluna] {
            if (m_carregandoGrade || !m_venda.TemVenda() || TVenda::StatusFechado(m_venda.Status()))
                return;
            const QString t = e->text().trimmed();
            if (t == m_venda.Texto(QLatin1String(coluna)).trimmed())
                return;
            m_venda.DefineCampo(QLatin1String(coluna), t.isEmpty() ? QVariant() : QVariant(t));
            Mostra();
        });
    };
    fiscal(EdtNFe, "CM_NUM_NFE");
    fiscal(EdtNFCe, "CM_NUM_NFCE");
    montaControles();
}

void TFrmNovoVenda::emConstrucao() { m_p.Mensagens().Informacao(s("Em construção."), kInformacao); }

int TFrmNovoVenda::itemAtual() const
{
    const int l = GrdItens->currentRow();
    const auto& ls = m_itens->Linhas();
    return l >= 0 && l < ls.size() ? ls.at(l).value(QStringLiteral("CM_COD_ITE_VND")).toInt() : -1;
}

void TFrmNovoVenda::focaConforme(const QString& sCampo)
{
    if (sCampo == QLatin1String("EdtPesq")) {
        PgcVenda->setCurrentWidget(TabProdutos);
        EdtPesq->setFocus();
        EdtPesq->selectAll();
    } else if (sCampo == QLatin1String("EdtCodVendedor")) {
        EdtCodVendedor->setFocus();
    } else if (sCampo == QLatin1String("SelecionaNumero")) {
        EdtNumVnd->setFocus();
        EdtNumVnd->selectAll();
    }
}

void TFrmNovoVenda::mostraItens()
{
    m_carregandoGrade = true;
    const QSignalBlocker bloqueio(GrdItens);
    m_itens->Abre();
    const auto& ls = m_itens->Linhas();
    GrdItens->setRowCount(ls.size());
    for (int i = 0; i < ls.size(); ++i) {
        const QSqlRecord& r = ls.at(i);
        const QString st = r.value(QStringLiteral("STATUS")).toString().trimmed();
        auto cel = [&](int c, const QString& t, bool editavel) {
            auto* it = new QTableWidgetItem(t);
            if (!editavel)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            GrdItens->setItem(i, c, it);
            return it;
        };
        QTableWidgetItem* q = cel(ColQtdFrmNovoVenda, Texto::FormatFloat(QStringLiteral("#0.00#"), r.value(QStringLiteral("CM_QTD_ITE")).toDouble()), m_itens->bAltQtdPc);
        if (st == QLatin1String("SOLICITADO"))
            q->setBackground(Qt::yellow);
        else if (st == QLatin1String("ENTREGUE"))
            q->setBackground(Qt::green);
        cel(ColUnidFrmNovoVenda, r.value(QStringLiteral("CM_UNI_ADE")).toString(), false);
        cel(ColCodigoFrmNovoVenda, r.value(QStringLiteral("CM_COD_ITE")).toString(), false);
        cel(ColDescricaoFrmNovoVenda, r.value(QStringLiteral("CM_DES_ITE")).toString(), false);
        cel(ColValorUniFrmNovoVenda, TCentavos::DeColuna(r.value(QStringLiteral("CM_VAL_UNI"))).Texto(), m_itens->bAltValorPc);
        cel(ColTotalFrmNovoVenda, TCentavos::DeColuna(r.value(QStringLiteral("CM_VAL_TOT"))).Texto(), false);
    }
    m_carregandoGrade = false;
}

void TFrmNovoVenda::gradeEditada(int linha, int coluna)
{
    if (m_carregandoGrade || linha < 0 || linha >= m_itens->Linhas().size())
        return;
    const int iCod = m_itens->Linhas().at(linha).value(QStringLiteral("CM_COD_ITE_VND")).toInt();
    const QString t = GrdItens->item(linha, coluna)->text();
    if (coluna == ColQtdFrmNovoVenda) {
        m_itens->AlteraQuantidade(iCod, t);
    } else if (coluna == ColValorUniFrmNovoVenda) {
        double d = 0;
        if (!Texto::LeNumero(t.trimmed(), d))
            m_p.Mensagens().Aviso(s("Digite apenas números."), kAviso);
        else
            m_itens->AlteraValor(iCod, TCentavos::DeReais(d));
    }
    // The grid is filled again once its own edit has ended.
    QTimer::singleShot(0, this, &TFrmNovoVenda::Mostra);
}

void TFrmNovoVenda::Mostra()
{
    VerificaDescontoSeCaiu();
    m_carregandoGrade = true;
    const bool tem = m_venda.TemVenda();
    auto num = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    EdtNumero->setText(tem ? num(m_venda.Valor(QStringLiteral("CM_NUM_ORC"))) : QString());
    EdtData->setText(tem ? m_venda.Valor(QStringLiteral("CM_DAT_VND")).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString());
    const int fun = m_venda.Valor(QStringLiteral("CM_COD_FUN")).toInt();
    EdtCodVendedor->setText(tem && fun > 0 ? QString::number(fun) : QString());
    LblVendedor->setText(tem ? m_venda.NomeVendedor() : s("Não selecionado"));
    EdtTabPreco->setText(tem ? m_venda.TabPreco() : QString());
    EdtNFe->setText(tem ? num(m_venda.Valor(QStringLiteral("CM_NUM_NFE"))) : QString());
    EdtNFCe->setText(tem ? num(m_venda.Valor(QStringLiteral("CM_NUM_NFCE"))) : QString());
    const bool balcao = !tem || m_venda.ClienteBalcao();
    GrpCliente->setVisible(!balcao);
    GrpBalcao->setVisible(balcao);
    LblCliente->setText(tem ? m_venda.Texto(QStringLiteral("CM_NOM_CLI")) : QString());
    LblCodCli->setText(tem ? m_venda.Texto(QStringLiteral("CM_COD_CLI")) : QString());
    const QPair<QString, QString> rep = tem ? m_venda.Representante() : QPair<QString, QString>();
    LblRepresentante->setText(rep.first);
    LblCpfRepresentante->setText(rep.second);
    LblEntregador->setText(tem ? m_venda.NomeEntregador() : s("Não selecionado"));
    if (richObs->toPlainText() != m_venda.Texto(QStringLiteral("CM_OBS_INT")))
        richObs->setPlainText(m_venda.Texto(QStringLiteral("CM_OBS_INT")));
    if (wwDBRichEdit2->toPlainText() != m_venda.Texto(QStringLiteral("CM_OBS_VND")))
        wwDBRichEdit2->setPlainText(m_venda.Texto(QStringLiteral("CM_OBS_VND")));
    EdtUserDesc->setText(m_venda.Texto(QStringLiteral("CM_USER_DESC")));
    const TCentavos totProd = m_venda.TotProd();
    EdtTotProd->setText(totProd.Texto());
    EdtEntrega->setText(m_venda.Centavos(QStringLiteral("CM_VAL_ENTREGA")).Texto());
    EdtSubtotal->setText(m_venda.Subtotal().Texto());
    EdtDescontos->setText(m_venda.Centavos(QStringLiteral("CM_VAL_DES")).Texto());
    EdtTotal->setText(m_venda.Centavos(QStringLiteral("CM_VAL_TOT")).Texto());
    EdtSinal->setText(m_venda.Centavos(QStringLiteral("CM_VAL_SINAL")).Texto());
    m_carregandoGrade = false;
    atualizaBotoes();
    mostraItens();
    mostraSituacao();
    mostraRecebimentos();
    CarregaPartes();
}

void TFrmNovoVenda::atualizaBotoes()
{
    const TVenda::TBotoes b = m_venda.Botoes();
    BtnFirst->setEnabled(b.bPrimeiro);
    BtnPrior->setEnabled(b.bAnterior);
    BtnNext->setEnabled(b.bProximo);
    BtnLast->setEnabled(b.bUltimo);
    BtnInsert->setEnabled(b.bNovo);
    BtnPost->setEnabled(b.bSalvar);
    BtnCancel->setEnabled(b.bCancelar);
    BtnImprimir->setEnabled(b.bImprimir);
    BtnAtualizar->setEnabled(b.bAtualizar);
    ChkSoCliente->setEnabled(b.bSoCliente);
    const TVenda::TBotoesStatus st = m_venda.BotoesStatus();
    BtnReceber->setVisible(st.bReceber);
    BtnCancelarVenda->setVisible(st.bCancelarVenda);
    BtnReabrirVenda->setVisible(st.bReabrir);
    BtnCorrigir->setVisible(st.bCorrigir);
    BtnConcluirCorrecao->setVisible(st.bConcluirCorrecao);
    BtnVisualizarFatura->setVisible(st.bVisualizarFatura);
    LblNotaSemLogin->setVisible(st.bNotaSemLogin);
    LblStatus->setText(st.sImagem);
}

// ---- navigation, new, save, discard -----------------------------------------------------------------

void TFrmNovoVenda::BtnFirstClick()
{
    BtnFirst->setFocus();
    m_venda.Primeiro();
    Mostra();
}

void TFrmNovoVenda::BtnLastClick()
{
    BtnLast->setFocus();
    m_venda.Ultimo();
    Mostra();
}

void TFrmNovoVenda::BtnPriorClick()
{
    BtnPrior->setFocus();
    m_venda.Anterior();
    Mostra();
}

void TFrmNovoVenda::BtnNextClick()
{
    BtnNext->setFocus();
    m_venda.Proximo();
    Mostra();
}

void TFrmNovoVenda::BtnInsertClick()
{
    if (!m_venda.Novo())
        return;
    iCodVnd = m_venda.Codigo();
    Mostra();
    PgcVenda->setCurrentWidget(TabProdutos);
    EdtPesq->setFocus();
    EdtPesq->selectAll();
}

void TFrmNovoVenda::BtnPostClick()
{
    BtnPost->setFocus();
    if (m_venda.Salva())
        iCodVnd = m_venda.Codigo();
    Mostra();
}

void TFrmNovoVenda::BtnCancelClick()
{
    const TVenda::TCancela r = m_venda.Cancela();
    if (r == TVenda::TCancela::Fechar) {
        QDialog::reject();
        return;
    }
    Mostra();
}

void TFrmNovoVenda::BtnImprimirClick()
{
    if (!m_venda.TemVenda())
        return;
    // The print options read the stored sale: a sale in progress or a typed change is saved first.
    BtnImprimir->setFocus();
    if ((m_venda.EmAndamento() || m_venda.Editando()) && !m_venda.Salva()) {
        Mostra();
        return;
    }
    iCodVnd = m_venda.Codigo();
    Janelas::AbreModal(QStringLiteral("TFrmNovoOptionImpVnd"), m_p, this, {{"iCodVnd", iCodVnd}});
    m_venda.Rele();
    Mostra();
}

void TFrmNovoVenda::BtnAtualizarClick()
{
    m_venda.Atualizar();
    Mostra();
}

void TFrmNovoVenda::EdtNumVndKeyPress()
{
    if (m_venda.Localiza(EdtNumVnd->text()))
        EdtNumVnd->clear();
    else if (m_venda.sCampoFoco.isEmpty())
        EdtNumVnd->clear();
    Mostra();
    focaConforme(m_venda.sCampoFoco);
}

void TFrmNovoVenda::EdtPesqKeyPress()
{
    m_itens->Pesquisa(EdtPesq->text());
    Mostra();
    focaConforme(m_itens->sCampoFoco);
}

void TFrmNovoVenda::PesquisaGeral()
{
    if (PgcVenda->currentWidget() == TabInsumos) {
        EdtPesqInsumoKeyPress();
        return;
    }
    if (!m_venda.TemVenda() || !m_venda.PodeAlterarVenda(m_venda.Codigo()) || m_venda.Corrigindo(m_venda.Codigo())) {
        Mostra();
        return;
    }
    m_itens->AddItemLista(m_itens->AbreLocalizador(QString()));
    Mostra();
}

void TFrmNovoVenda::BtnProdutoAvulsoClick()
{
    m_itens->IncluiAvulso();
    Mostra();
}

void TFrmNovoVenda::ImgAlteraTabPrecoClick()
{
    m_itens->AlternaTabela();
    Mostra();
}

void TFrmNovoVenda::ObsKeyPress(bool bInterna)
{
    const int iLimite = bInterna ? 999 : 254;
    const QString coluna = bInterna ? QStringLiteral("CM_OBS_INT") : QStringLiteral("CM_OBS_VND");
    const auto d = Janelas::CriaModal(QStringLiteral("TFrmAltObs"), m_p, this, {{"sObs", m_venda.Texto(coluna)}, {"iLimite", iLimite}});
    if (!d || d->exec() != QDialog::Accepted)
        return;
    const QString texto = d->property("sObs").toString();
    if (texto.trimmed().isEmpty())
        return;
    m_venda.bReabreVnd = true;
    if (m_venda.DefineCampo(coluna, texto.left(iLimite)))
        m_venda.Posta();
    m_venda.bReabreVnd = false;
    Mostra();
}

void TFrmNovoVenda::FiscalEnter(bool bNFCe)
{
    const QString coluna = bNFCe ? QStringLiteral("CM_NUM_NFCE") : QStringLiteral("CM_NUM_NFE");
    bool ok = false;
    const QString t = QInputDialog::getText(this, bNFCe ? QStringLiteral("Alterar NFC-e") : QStringLiteral("Alterar NF-e"),
                                            bNFCe ? QStringLiteral("NFC-e") : QStringLiteral("NF-e"), QLineEdit::Normal,
                                            m_venda.Texto(coluna), &ok);
    EdtNumVnd->setFocus();
    if (!ok)
        return;
    bool inteiro = false;
    const int n = t.trimmed().toInt(&inteiro);
    if (!inteiro) {
        m_p.Mensagens().Aviso(s("Informe apenas números."), kAviso);
        return;
    }
    m_venda.bReabreVnd = true;
    if (m_venda.DefineCampo(coluna, n))
        m_venda.Posta();
    m_venda.bReabreVnd = false;
    Mostra();
}

void TFrmNovoVenda::EdtDataDblClick()
{
    if (!m_venda.TemVenda() || !m_p.TemAutorizacao(245) || !m_venda.PodeAlterarVenda(m_venda.Codigo())) {
        Mostra();
        return;
    }
    const QDateTime atual = m_venda.Valor(QStringLiteral("CM_DAT_VND")).toDateTime();
    QDate dia = atual.date();
    QTime hora = atual.time();
    if (!m_p.Mensagens().InformeDataHora(m_p, dia, hora))
        return;
    if (m_venda.DefineCampo(QStringLiteral("CM_DAT_VND"), QDateTime(dia, hora)))
        m_venda.Posta();
    Mostra();
}

bool TFrmNovoVenda::eventFilter(QObject* o, QEvent* e)
{
    const bool fechada = m_venda.TemVenda() && TVenda::StatusFechado(m_venda.Status());
    if ((o == richObs || o == wwDBRichEdit2) && e->type() == QEvent::KeyPress && fechada) {
        // A locked sale's remark changes only through the remark dialog, with right 180.
        if (m_p.Mensagens().Pergunta(s("Deseja alterar a observação dessa VENDA."), kPergunta) && m_p.TemAutorizacao(180))
            ObsKeyPress(o == richObs);
        else
            m_venda.PodeAlterarVenda(m_venda.Codigo());
        Mostra();
        return true;
    }
    if ((o == EdtNFe || o == EdtNFCe) && e->type() == QEvent::FocusIn && fechada) {
        FiscalEnter(o == EdtNFCe);
        return true;
    }
    if ((o == EdtNFe || o == EdtNFCe) && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // Digits, Backspace and Enter only.
        if (!t.isEmpty() && !t.at(0).isDigit() && k->key() != Qt::Key_Backspace && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return true;
    }
    if (o == GrdItens->viewport() && GrdItens->rowCount() == 0 && m_venda.TemVenda()) {
        if (e->type() == QEvent::MouseButtonDblClick) {
            m_p.Mensagens().Informacao(s("Utilize o campo: PESQUISAR - para incluir produtos na venda."), kInformacao);
            return true;
        }
        // Once per window: how to include products, and the finder at once on Yes.
        if (e->type() == QEvent::MouseButtonPress && !m_bmsgProd) {
            m_bmsgProd = true;
            if (m_p.Mensagens().Pergunta(s("Para incluir produtos utilize o campo: PESQUISAR ou o botão: INCLUIR PRODUTO AVULSO.\r"
                                           "Deseja pesquisar agora?"),
                                         kPergunta))
                PesquisaGeral();
            return true;
        }
    }
    if (o == EdtData && e->type() == QEvent::MouseButtonDblClick) {
        EdtDataDblClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TFrmNovoVenda::keyPressEvent(QKeyEvent* e)
{
    auto roda = [](QPushButton* b) {
        if (b->isEnabled() && b->isVisible())
            b->click();
    };
    switch (e->key()) {
    case Qt::Key_F2: roda(BtnFirst); return;
    case Qt::Key_F3: roda(BtnLast); return;
    case Qt::Key_F4: roda(BtnPrior); return;
    case Qt::Key_F5: roda(BtnNext); return;
    case Qt::Key_F6: roda(BtnInsert); return;
    case Qt::Key_F7: roda(BtnPost); return;
    case Qt::Key_F8: roda(BtnCancel); return;
    case Qt::Key_F9: roda(BtnImprimir); return;
    case Qt::Key_F10:
        if (m_venda.EmAndamento())
            m_p.Mensagens().Aviso(s("Existe uma VENDA sendo feita. Salve ou cancele essa VENDA antes de utilizar essa função."), kAviso);
        else
            roda(BtnAtualizar);
        return;
    case Qt::Key_F11: PesquisaGeral(); return;
    case Qt::Key_K:
        if ((e->modifiers() & Qt::AltModifier) && PgcVenda->currentWidget() == TabProdutos) {
            roda(BtnIncluirKit);
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return; // Enter belongs to the field that has it
    default:
        break;
    }
    QDialog::keyPressEvent(e);
}

void TFrmNovoVenda::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrado)
        return;
    m_mostrado = true;
    EdtNumVnd->setFocus();
    if (iCodVnd > 0) {
        m_venda.LeLimites();
        m_venda.Abre(iCodVnd);
    } else if (m_venda.iMaxCod != 0) {
        m_venda.Abre(m_venda.iMaxCod);
    } else {
        m_venda.Novo();
        PgcVenda->setCurrentWidget(TabProdutos);
        EdtCodVendedor->setFocus();
    }
    Mostra();
}

void TFrmNovoVenda::reject()
{
    m_p.CadastraStorage(QStringLiteral("frmnovovenda"), QStringLiteral("cmbordem"), QStringLiteral("tcombobox"), QStringLiteral("ItemIndex"),
                        QString::number(CmbOrdem->currentIndex()));
    // A sale in progress, or a numbered sale with typed changes, is saved or discarded first.
    if (m_venda.TemVenda() && (m_venda.EmAndamento() || m_venda.Editando())) {
        if (m_p.Mensagens().Pergunta(s("A VENDA não foi salva. Deseja salvar essa VENDA?"), kPergunta)) {
            if (!m_venda.Salva()) {
                Mostra();
                return;
            }
        } else if (m_venda.EmAndamento()) {
            const TVenda::TCancela r = m_venda.Cancela(true);
            if (r == TVenda::TCancela::Nada) {
                Mostra();
                return;
            }
        } else {
            m_venda.DescartaEdicao();
        }
    }
    QDialog::reject();
}
