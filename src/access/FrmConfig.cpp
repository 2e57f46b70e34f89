/*
 * Builds the tabbed settings window and moves the settings between its widgets and one working
 * copy, m_copia. The first show loads the copy and mostra puts it on screen; saving runs recolhe
 * to read the screen back into the copy and then hands it to m_cfg, whose answer closes the
 * window, sends the user to a field or leaves the window open. Values that no widget can represent
 * survive the round trip, because recolhe writes over the loaded copy instead of starting from an
 * empty one. Closing without saving is refused unless loading or saving has failed, which
 * m_podeFechar records.
 */
#include "access/FrmConfig.h"
#include "ui/Controles.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "context/NaoMostrar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmConfig);

namespace {
// Which box stands for which flag column.
struct TCaixaFlag {
    // A pointer to a data member, not to a widget: the table is built without a window, and
    // this->*f.membro picks the box of the window at hand.
    QCheckBox* TFrmConfig::*membro;
    const char* coluna;
};
// Both mostra and recolhe walk this table, so one row is enough to have a box loaded and saved. A
// check box left out of it would keep whatever state it was created with and its choice would
// never reach the copy. The column text is the key into the flags of TConfiguracao and has to
// match it exactly.
const TCaixaFlag kCaixasFlag[] = {
    {&TFrmConfig::ChkRemovNaoFiscal, "CM_REMOV_NAO_FISCAL"},
    {&TFrmConfig::ChkAviCta, "CM_AVI_CTA"},
    {&TFrmConfig::ChkPopEst, "CM_POP_EST"},
    {&TFrmConfig::ChkPopCar, "CM_POP_CAR"},
    {&TFrmConfig::ChkAviRev, "CM_AVI_REV"},
    {&TFrmConfig::ChkCliOkInativ, "CM_CLI_OK_INATIV"},
    {&TFrmConfig::ChkPedCpf, "CM_PED_CPF"},
    {&TFrmConfig::ChkValCpf, "CM_VAL_CPF"},
    {&TFrmConfig::ChkValMkt, "CM_VAL_MKT"},
    {&TFrmConfig::ChkVerifCadCli, "CM_VERIF_CAD_CLI"},
    {&TFrmConfig::ChkAvisoDivCli, "CM_AVISO_DIV_CLI"},
    {&TFrmConfig::ChkBloqCli, "CM_BLOQ_CLI"},
    {&TFrmConfig::ChkBloqCliAberto, "CM_BLOQ_CLI_ABERTO"},
    {&TFrmConfig::ChkCampoPersonalizado, "CM_ADD_PERSONALIZADO"},
    {&TFrmConfig::ChkKmOs, "CM_KM_OS"},
    {&TFrmConfig::ChkAviQtdOrc, "CM_AVI_QTD_ORC"},
    {&TFrmConfig::ChkOsComVnd, "CM_OS_COM_VND"},
    {&TFrmConfig::ChkOsComFun, "CM_OS_COM_FUN"},
    {&TFrmConfig::ChkNaoDuplic, "CM_NAO_DUPLIC"},
    {&TFrmConfig::ChkGarOs, "CM_GAR_OS"},
    {&TFrmConfig::ChkRodApe, "CM_ROD_APE"},
    {&TFrmConfig::ChkDatOs, "CM_DAT_OS"},
    {&TFrmConfig::ChkBlqOsImp, "CM_BLQ_OS_IMP"},
    {&TFrmConfig::ChkTerEst, "CM_TER_EST"},
    {&TFrmConfig::ChkPedeSvNfe, "CM_PEDE_SV_NFE"},
    {&TFrmConfig::ChkPedGerEnt, "CM_PED_GER_ENT"},
    {&TFrmConfig::ChkAviRimpOs, "CM_AVI_RIMP_OS"},
    {&TFrmConfig::ChkVndBalProdDisp, "CM_VND_BAL_PROD_DISP"},
    {&TFrmConfig::ChkSelFunVndBal, "CM_SEL_FUN_VND_BAL"},
    {&TFrmConfig::ChkBloqVndBal, "CM_BLOQ_VND_BAL"},
    {&TFrmConfig::ChkBloqImpCab, "CM_BLOQ_IMP_CAB"},
    {&TFrmConfig::ChkEscValCmp, "CM_ESC_VAL_CMP"},
    {&TFrmConfig::ChkPedTipVal, "CM_PED_TIP_VAL"},
    {&TFrmConfig::ChkPecEst, "CM_PEC_EST"},
    {&TFrmConfig::ChkPesqProdZero, "CM_PESQ_PROD_ZERO"},
    {&TFrmConfig::ChkAbasPesqProd, "CM_ABAS_PESQ_PROD"},
    {&TFrmConfig::ChkEdtValVnd, "CM_EDT_VAL_VND"},
    {&TFrmConfig::ChkPodeCadInsumo, "CM_PODE_CAD_INSUMO"},
    {&TFrmConfig::chkProfEmAberto, "CM_PROF_ABERTO"},
    {&TFrmConfig::chkIncPlaca, "CM_INC_PLACA"},
};

const QString kPassoAPasso = QStringLiteral("Não foi possível abrir o manual passo-a-passo.");


QCheckBox* caixa(QWidget* pai, const char* nome, const QString& texto)
{
    auto* c = cria<QCheckBox>(pai, nome);
    c->setText(texto);
    return c;
}

QGroupBox* grupo(QWidget* pai, const char* nome, const QString& titulo)
{
    auto* g = cria<QGroupBox>(pai, nome);
    g->setTitle(titulo);
    return g;
}

// Radio buttons exclude each other among siblings of the same parent, so pai must be the group box
// of that one choice. Two choices sharing a parent would switch each other off.
QRadioButton* radio(QWidget* pai, const char* nome, const QString& texto)
{
    auto* r = cria<QRadioButton>(pai, nome);
    r->setText(texto);
    return r;
}

// The widgets into the layout one after another, in the order given; the layout, to go on with.
QBoxLayout* poeFrmConfig(QBoxLayout* l, std::initializer_list<QWidget*> widgets)
{
    for (QWidget* w : widgets)
        l->addWidget(w);
    return l;
}

// The RECEIVE / CONVERT button lists: caption and stored value.
void encheLista(QComboBox* c, bool bOrcamento)
{
    // The second argument is the value that gets stored; the caption is only for display.
    // Positions differ between the lists, since CAIXA is at index 1 without the quote entry and at
    // index 2 with it, so the choice is matched by its data and never by its index.
    c->addItem(QStringLiteral("Mostrar opções"), QStringLiteral("QUESTIONAR"));
    if (bOrcamento)
        c->addItem(QStringLiteral("Converter em venda"), QStringLiteral("VENDA"));
    c->addItem(QStringLiteral("Enviar ao caixa"), QStringLiteral("CAIXA"));
    c->addItem(QStringLiteral("Enviar ao caixa e abrir caixa"), QStringLiteral("ABRE"));
    c->addItem(QStringLiteral("Faturar"), QStringLiteral("FATURAR"));
}

// A value the list does not know shows nothing and is kept.
void mostraLista(QComboBox* c, const QString& valor)
{
    // For an unknown value findData gives -1, and index -1 leaves the box blank instead of
    // selecting the first entry.
    c->setCurrentIndex(c->findData(valor));
}
QString valorLista(const QComboBox* c, const QString& anterior)
{
    // With "XYZ" stored and nothing picked, the index is still -1 and "XYZ" is returned; once the
    // user picks an entry, its own data replaces it.
    return c->currentIndex() < 0 ? anterior : c->currentData().toString();
}

// Radios of one group that may all be off (a stored value none of them stands for).
void marca(std::initializer_list<std::pair<QRadioButton*, bool>> radios)
{
    for (const auto& [r, ligado] : radios) {
        // The checked button of an auto-exclusive group refuses to be unchecked, so exclusivity is
        // lifted while the state is set. As it is off, checking one button does not clear its
        // siblings either: the caller must list the whole group and pass true for at most one.
        r->setAutoExclusive(false);
        r->setChecked(ligado);
        r->setAutoExclusive(true);
    }
}
} // namespace

// Only builds and connects the widgets; no setting is read here. Values arrive in FormShow, so
// until the first show the widgets hold their creation defaults. The connections come after all
// widgets exist, since the slots reach across pages, as ajustaGruposCaixa does with the two cash
// group boxes.
TFrmConfig::TFrmConfig(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal), m_cfg(principal)
{
    setObjectName(QStringLiteral("FrmConfig"));
    setWindowTitle(QStringLiteral("CONFIGURAÇÕES DO PROGRAMA"));
    // No border icons: saving is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    PgConfig = cria<QTabWidget>(this, "PgConfig");
    TabGerais = cria<QWidget>(PgConfig, "TabGerais");
    TabClientes = cria<QWidget>(PgConfig, "TabClientes");
    TabOficina = cria<QWidget>(PgConfig, "TabOficina");
    TabVenda = cria<QWidget>(PgConfig, "TabVenda");
    TabProdutos = cria<QWidget>(PgConfig, "TabProdutos");
    TabCaixa = cria<QWidget>(PgConfig, "TabCaixa");
    TabProfissionais = cria<QWidget>(PgConfig, "TabProfissionais");
    TabFinanceiro = cria<QWidget>(PgConfig, "TabFinanceiro");
    // The order of these calls is the order of the tabs on screen. Code that needs a page uses its
    // pointer or its name, not its index, so pages can be reordered here.
    PgConfig->addTab(TabGerais, QStringLiteral("GERAIS"));
    PgConfig->addTab(TabClientes, QStringLiteral("CLIENTES"));
    PgConfig->addTab(TabOficina, QStringLiteral("OFICINA"));
    PgConfig->addTab(TabVenda, QStringLiteral("VENDA"));
    PgConfig->addTab(TabProdutos, QStringLiteral("PRODUTOS"));
    PgConfig->addTab(TabCaixa, QStringLiteral("CAIXA"));
    PgConfig->addTab(TabProfissionais, QStringLiteral("PROFISSIONAIS"));
    PgConfig->addTab(TabFinanceiro, QStringLiteral("FINANCEIRO"));

    // ---- GERAIS
    {
        auto* lay = new QVBoxLayout(TabGerais);
        GrpFundo = grupo(TabGerais, "GrpFundo", QStringLiteral("PLANO DE FUNDO"));
        RadFundoServidor = radio(GrpFundo, "RadFundoServidor", QStringLiteral("Padrão (todos iguais ao SERVIDOR)"));
        RadFundoLocal = radio(GrpFundo, "RadFundoLocal", QStringLiteral("Individual (cada computador terá o seu)"));
        poeFrmConfig(new QVBoxLayout(GrpFundo), {RadFundoServidor, RadFundoLocal});

        GrpMailFrom = grupo(TabGerais, "GrpMailFrom", QStringLiteral("E-MAIL"));
        RadMailFantasia = radio(GrpMailFrom, "RadMailFantasia", QStringLiteral("Enviar com nome: FANTASIA"));
        RadMailRazao = radio(GrpMailFrom, "RadMailRazao", QStringLiteral("Enviar com nome: RAZÃO SOCIAL"));
        RadMailEmail = radio(GrpMailFrom, "RadMailEmail", QStringLiteral("Enviar apenas o E-MAIL"));
        poeFrmConfig(new QVBoxLayout(GrpMailFrom), {RadMailFantasia, RadMailRazao, RadMailEmail});

        ChkRemovNaoFiscal = caixa(TabGerais, "ChkRemovNaoFiscal",
                                  QStringLiteral("Não imprimir nos cupons o aviso de que não são documento fiscal"));
        ChkAviCta = caixa(TabGerais, "ChkAviCta", QStringLiteral("Mostrar o lembrete de CONTAS ao abrir o programa"));
        ChkPopEst = caixa(TabGerais, "ChkPopEst", QStringLiteral("Mostrar o lembrete de ESTOQUE ao abrir o programa"));
        ChkPopCar = caixa(TabGerais, "ChkPopCar", QStringLiteral("Mostrar o lembrete de CARTEIRA ao abrir o programa"));
        ChkAviRev = caixa(TabGerais, "ChkAviRev",
                          QStringLiteral("Mostrar o lembrete de REVISÕES de veículos ao abrir o programa"));

        BitBtn1 = cria<QPushButton>(TabGerais, "BitBtn1");
        BitBtn1->setText(QStringLiteral("Reativar janelas de informações "));
        cxButton1 = cria<QPushButton>(TabGerais, "cxButton1");
        cxButton1->setText(QStringLiteral("Reativar mensagens \"Não mostrar\""));

        // A layout created with a widget as its parent installs itself on that widget, while one
        // created without a parent, like this row, has to be added to another layout.
        lay->addLayout(poeFrmConfig(new QHBoxLayout, {GrpFundo, GrpMailFrom}));
        poeFrmConfig(lay, {ChkRemovNaoFiscal, ChkAviCta, ChkPopEst, ChkPopCar, ChkAviRev});
        auto* botoes = poeFrmConfig(new QHBoxLayout, {BitBtn1, cxButton1});
        botoes->addStretch();
        lay->addLayout(botoes);
        lay->addStretch();
    }

    // ---- CLIENTES
    {
        auto* lay = new QVBoxLayout(TabClientes);
        ChkCliOkInativ = caixa(TabClientes, "ChkCliOkInativ",
                               QStringLiteral("Não permitir INATIVAR cliente com pendências"));
        ChkPedCpf = caixa(TabClientes, "ChkPedCpf", QStringLiteral("CPF/CNPJ do cliente deve ser preenchido e válido"));
        ChkValCpf = caixa(TabClientes, "ChkValCpf", QStringLiteral("Validar CPF/CNPJ ao digitar"));
        ChkValMkt = caixa(TabClientes, "ChkValMkt",
                          QStringLiteral("Origem de MARKETING (como conheceu a empresa) obrigatória"));
        ChkVerifCadCli = caixa(TabClientes, "ChkVerifCadCli",
                               QStringLiteral("Procurar cadastros repetidos ao iniciar um novo cadastro"));
        ChkAvisoDivCli = caixa(TabClientes, "ChkAvisoDivCli",
                               QStringLiteral("Avisar os débitos do cliente (carteira e previsões) ao abrir o cadastro"));
        poeFrmConfig(lay, {ChkCliOkInativ, ChkPedCpf, ChkValCpf, ChkValMkt, ChkVerifCadCli, ChkAvisoDivCli});

        GrpBloqueio = grupo(TabClientes, "GrpBloqueio", QStringLiteral("BLOQUEIO DE CLIENTES"));
        ChkBloqCli = caixa(GrpBloqueio, "ChkBloqCli", QStringLiteral("Bloquear clientes com saldo DEVEDOR"));
        ChkBloqCliAberto = caixa(GrpBloqueio, "ChkBloqCliAberto", QStringLiteral("Bloquear clientes com saldo EM ABERTO"));
        LblBloqueio = cria<QLabel>(GrpBloqueio, "LblBloqueio");
        LblBloqueio->setText(QStringLiteral("O bloqueio impede a criação de novas OS, ORÇAMENTOS e VENDAS.\n"
                                            "Poderá ser liberado com senha."));
        btnConfig = cria<QPushButton>(GrpBloqueio, "btnConfig");
        btnConfig->setText(QStringLiteral("Configuração dos saldos"));
        cxButton2 = cria<QPushButton>(GrpBloqueio, "cxButton2");
        cxButton2->setText(QStringLiteral("Lista de exceção"));
        // Their windows come with receivables control; until then the buttons are not offered.
        btnConfig->setVisible(Janelas::Existe(QStringLiteral("TFrmConfigSaldoCli")));
        cxButton2->setVisible(Janelas::Existe(QStringLiteral("TFrmListaExclusaoBloqCli")));
        auto* lb = poeFrmConfig(new QVBoxLayout(GrpBloqueio), {ChkBloqCli, ChkBloqCliAberto, LblBloqueio});
        auto* bb = poeFrmConfig(new QHBoxLayout, {btnConfig, cxButton2});
        bb->addStretch();
        lb->addLayout(bb);
        lay->addWidget(GrpBloqueio);

        ChkCampoPersonalizado = caixa(TabClientes, "ChkCampoPersonalizado", QStringLiteral("Adicionar campo PERSONALIZADO."));
        // Swaps the title box for an empty panel when the option is off, so the row keeps its
        // shape. The text stays in the hidden box and recolhe reads it whatever the state of the
        // option, so switching the option off does not erase the title.
        StkPersonalizado = cria<QStackedWidget>(TabClientes, "StkPersonalizado");
        EdtTitPersonalizado = cria<QLineEdit>(StkPersonalizado, "EdtTitPersonalizado");
        EdtTitPersonalizado->setMaxLength(30);
        PnlPersonalizado = cria<QWidget>(StkPersonalizado, "PnlPersonalizado");
        StkPersonalizado->addWidget(EdtTitPersonalizado);
        StkPersonalizado->addWidget(PnlPersonalizado);
        StkPersonalizado->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* lp = new QHBoxLayout;
        lp->addWidget(ChkCampoPersonalizado);
        lp->addWidget(new QLabel(QStringLiteral("Título:"), TabClientes));
        lp->addWidget(StkPersonalizado, 1);
        lay->addLayout(lp);
        lay->addStretch();
    }

    // ---- OFICINA
    {
        auto* lay = new QVBoxLayout(TabOficina);
        GrpOsOrcSv = grupo(TabOficina, "GrpOsOrcSv", QStringLiteral("OS/ORÇAMENTOS DE SV"));
        ChkKmOs = caixa(GrpOsOrcSv, "ChkKmOs", QStringLiteral("KM do veículo deve ser preenchido"));
        ChkAviQtdOrc = caixa(GrpOsOrcSv, "ChkAviQtdOrc", QStringLiteral("Avisar ao incluir produto sem quantidade disponível"));
        ChkOsComVnd = caixa(GrpOsOrcSv, "ChkOsComVnd", QStringLiteral("Vendedor deve ser selecionado"));
        ChkOsComFun = caixa(GrpOsOrcSv, "ChkOsComFun", QStringLiteral("Funcionário deve ser selecionado"));
        ChkNaoDuplic = caixa(GrpOsOrcSv, "ChkNaoDuplic", QStringLiteral("Não permitir repetir o mesmo produto na grade de peças"));
        ChkGarOs = caixa(GrpOsOrcSv, "ChkGarOs", QStringLiteral("Iniciar com o último texto de GARANTIA escolhido"));
        ChkRodApe = caixa(GrpOsOrcSv, "ChkRodApe", QStringLiteral("Iniciar com o último texto de MENSAGEM escolhido"));
        ChkTerEst = caixa(GrpOsOrcSv, "ChkTerEst", QStringLiteral("Não permitir produtos sem quantidade disponível"));
        ChkPedeSvNfe = caixa(GrpOsOrcSv, "ChkPedeSvNfe", QStringLiteral("Perguntar se os serviços devem ser incluídos na NF-e"));
        poeFrmConfig(new QVBoxLayout(GrpOsOrcSv),
                     {ChkKmOs, ChkAviQtdOrc, ChkOsComVnd, ChkOsComFun, ChkNaoDuplic, ChkGarOs, ChkRodApe, ChkTerEst, ChkPedeSvNfe});
        GrpOs = grupo(TabOficina, "GrpOs", QStringLiteral("OS"));
        ChkDatOs = caixa(GrpOs, "ChkDatOs", QStringLiteral("Não permitir alterar a data de entrada"));
        ChkBlqOsImp = caixa(GrpOs, "ChkBlqOsImp", QStringLiteral("Bloquear a OS depois de impressa"));
        ChkPedGerEnt = caixa(GrpOs, "ChkPedGerEnt", QStringLiteral("Gerente deve ser selecionado antes de enviar ao caixa"));
        ChkAviRimpOs = caixa(GrpOs, "ChkAviRimpOs", QStringLiteral("Avisar ao imprimir a OS novamente"));
        poeFrmConfig(new QVBoxLayout(GrpOs), {ChkDatOs, ChkBlqOsImp, ChkPedGerEnt, ChkAviRimpOs});
        poeFrmConfig(lay, {GrpOsOrcSv, GrpOs});
        lay->addStretch();
    }

    // ---- VENDA
    {
        auto* lay = new QVBoxLayout(TabVenda);
        GrpVendas = grupo(TabVenda, "GrpVendas", QStringLiteral("Aba: VENDAS"));
        ChkVndBalProdDisp = caixa(GrpVendas, "ChkVndBalProdDisp", QStringLiteral("Não permitir vender produtos sem quantidade disponível"));
        ChkSelFunVndBal = caixa(GrpVendas, "ChkSelFunVndBal", QStringLiteral("Vendedor deve ser selecionado"));
        ChkBloqVndBal = caixa(GrpVendas, "ChkBloqVndBal", QStringLiteral("Não permitir vendas para o cliente BALCÃO"));
        ChkBloqImpCab = caixa(GrpVendas, "ChkBloqImpCab",
                              QStringLiteral("Não imprimir o cabeçalho da empresa no cupom Bematech da venda"));
        SpnValidOrc = cria<QSpinBox>(GrpVendas, "SpnValidOrc");
        // Without a range of its own a spin box accepts 0 to 99 and clamps the rest: a loaded 120
        // would show as 99 and be saved as 99. Negative values are accepted too.
        SpnValidOrc->setRange(-9999, 9999);
        auto* lv = poeFrmConfig(new QVBoxLayout(GrpVendas), {ChkVndBalProdDisp, ChkSelFunVndBal, ChkBloqVndBal, ChkBloqImpCab});
        auto* validade = new QHBoxLayout;
        validade->addWidget(new QLabel(QStringLiteral("Validade padrão do orçamento. Dia + "), GrpVendas));
        validade->addWidget(SpnValidOrc);
        validade->addStretch();
        lv->addLayout(validade);
        lay->addWidget(GrpVendas);
        lay->addStretch();
    }

    // ---- PRODUTOS
    {
        auto* lay = new QVBoxLayout(TabProdutos);
        ChkEscValCmp = caixa(TabProdutos, "ChkEscValCmp", QStringLiteral("Abrir o cadastro de produtos com os valores de compra ocultos"));
        ChkPedTipVal = caixa(TabProdutos, "ChkPedTipVal", QStringLiteral("Utilizar dois valores de venda (varejo e atacado)"));
        ChkPecEst = caixa(TabProdutos, "ChkPecEst", QStringLiteral("Aceitar apenas produtos cadastrados no estoque"));
        ChkPesqProdZero = caixa(TabProdutos, "ChkPesqProdZero", QStringLiteral("Listar nas pesquisas os produtos com valor zero"));
        ChkAbasPesqProd = caixa(TabProdutos, "ChkAbasPesqProd",
                                QStringLiteral("Mostrar similares, aplicações e localização na pesquisa de produtos"));
        ChkEdtValVnd = caixa(TabProdutos, "ChkEdtValVnd",
                             QStringLiteral("Permitir alterar os valores de venda após a entrada por XML"));
        ChkPodeCadInsumo = caixa(TabProdutos, "ChkPodeCadInsumo", QStringLiteral("Permitir cadastrar insumos"));
        GrpCmpBus = grupo(TabProdutos, "GrpCmpBus", QStringLiteral("CÓDIGO NA GRADE"));
        RadCmpLoja = radio(GrpCmpBus, "RadCmpLoja", QStringLiteral("Loja"));
        RadCmpFab = radio(GrpCmpBus, "RadCmpFab", QStringLiteral("Fabricante"));
        poeFrmConfig(new QHBoxLayout(GrpCmpBus), {RadCmpLoja, RadCmpFab})->addStretch();
        GrpIncCodAut = grupo(TabProdutos, "GrpIncCodAut", QStringLiteral("CÓDIGO NO PEDIDO"));
        RadIncCodLoja = radio(GrpIncCodAut, "RadIncCodLoja", QStringLiteral("Cód. Loja dos produtos"));
        RadIncCodFor = radio(GrpIncCodAut, "RadIncCodFor", QStringLiteral("Cód. Fornecedor dos produtos"));
        RadIncCodNao = radio(GrpIncCodAut, "RadIncCodNao", QStringLiteral("Não incluir"));
        poeFrmConfig(new QHBoxLayout(GrpIncCodAut), {RadIncCodLoja, RadIncCodFor, RadIncCodNao})->addStretch();
        EdtCfopEnt = cria<QLineEdit>(TabProdutos, "EdtCfopEnt");
        EdtCfopEntInsumo = cria<QLineEdit>(TabProdutos, "EdtCfopEntInsumo");
        for (QLineEdit* e : {EdtCfopEnt, EdtCfopEntInsumo}) {
            e->setMaxLength(4);
            // Turns what is typed into capitals. The textEdited signal is emitted for user edits
            // only, so the setText inside does not call this again. As setText moves the cursor to
            // the end, its position is restored: with "1x02" and the cursor at 2, the text becomes
            // "1X02" and the cursor stays at 2.
            connect(e, &QLineEdit::textEdited, e, [e](const QString& s) {
                const int pos = e->cursorPosition();
                e->setText(s.toUpper());
                e->setCursorPosition(pos);
            });
        }
        CmbValorInsumo = cria<QComboBox>(TabProdutos, "CmbValorInsumo");
        CmbValorInsumo->addItem(QStringLiteral("Valor de Compra atual"), QStringLiteral("COMPRA"));
        CmbValorInsumo->addItem(QStringLiteral("Valor de Custo atual"), QStringLiteral("CUSTO"));
        CmbValorInsumo->addItem(QStringLiteral("Média ponderada do valor de Compra"), QStringLiteral("MEDIACOMPRA"));
        CmbValorInsumo->addItem(QStringLiteral("Média ponderada do valor de Custo"), QStringLiteral("MEDIACUSTO"));
        poeFrmConfig(lay, {ChkEscValCmp, ChkPedTipVal, ChkPecEst, ChkPesqProdZero, ChkAbasPesqProd, ChkEdtValVnd, ChkPodeCadInsumo});
        auto* grupos = new QHBoxLayout;
        grupos->addWidget(GrpCmpBus);
        grupos->addWidget(GrpIncCodAut, 1);
        lay->addLayout(grupos);
        auto* f = new QFormLayout;
        f->addRow(QStringLiteral("CFOP de entrada padrão (venda):"), EdtCfopEnt);
        f->addRow(QStringLiteral("CFOP de entrada padrão (insumo):"), EdtCfopEntInsumo);
        f->addRow(QStringLiteral("Valor dos insumos nos serviços:"), CmbValorInsumo);
        lay->addLayout(f);
        lay->addStretch();
    }

    // ---- CAIXA
    {
        auto* lay = new QVBoxLayout(TabCaixa);
        GrpUsoCaixa = grupo(TabCaixa, "GrpUsoCaixa", QStringLiteral("UTILIZAÇÃO DO CAIXA"));
        radCaixaAuto = radio(GrpUsoCaixa, "radCaixaAuto", QStringLiteral("Automático"));
        radCaixaManual = radio(GrpUsoCaixa, "radCaixaManual", QStringLiteral("Manual"));
        RadSemCaixa = radio(GrpUsoCaixa, "RadSemCaixa", QStringLiteral("NÃO usar caixa"));
        poeFrmConfig(new QHBoxLayout(GrpUsoCaixa), {radCaixaAuto, radCaixaManual, RadSemCaixa})->addStretch();

        GrpCaixaAuto = grupo(TabCaixa, "GrpCaixaAuto", QStringLiteral("CAIXA AUTOMÁTICO"));
        RadSangriaDia = radio(GrpCaixaAuto, "RadSangriaDia", QStringLiteral("A cada novo dia de movimentos"));
        RadSangriaSempre = radio(GrpCaixaAuto, "RadSangriaSempre", QStringLiteral("A cada recebimento"));
        EdtContaSangria = cria<QLineEdit>(GrpCaixaAuto, "EdtContaSangria");
        // Display only: FormShow writes the name of the account here, and recolhe does not read it
        // back, so m_copia.iContaSangria keeps the loaded value.
        EdtContaSangria->setReadOnly(true);
        auto* la = new QFormLayout(GrpCaixaAuto);
        la->addRow(QStringLiteral("Sangria dos recebimentos em dinheiro:"), poeFrmConfig(new QVBoxLayout, {RadSangriaDia, RadSangriaSempre}));
        la->addRow(QStringLiteral("Conta que recebe as sangrias:"), EdtContaSangria);

        GrpCaixaManual = grupo(TabCaixa, "GrpCaixaManual", QStringLiteral("CAIXA MANUAL"));
        CmbBtnVnd = cria<QComboBox>(GrpCaixaManual, "CmbBtnVnd");
        CmbBtnOrcVnd = cria<QComboBox>(GrpCaixaManual, "CmbBtnOrcVnd");
        CmbBtnOs = cria<QComboBox>(GrpCaixaManual, "CmbBtnOs");
        // Only the quote button's list gets the entry that converts into a sale; the other two
        // pass false.
        encheLista(CmbBtnVnd, false);
        encheLista(CmbBtnOrcVnd, true);
        encheLista(CmbBtnOs, false);
        auto* lmn = new QFormLayout(GrpCaixaManual);
        lmn->addRow(QStringLiteral("Botão RECEBER da venda balcão:"), CmbBtnVnd);
        lmn->addRow(QStringLiteral("Botão CONVERTER do orçamento de venda:"), CmbBtnOrcVnd);
        lmn->addRow(QStringLiteral("Botão RECEBER da OS:"), CmbBtnOs);

        poeFrmConfig(lay, {GrpUsoCaixa, GrpCaixaAuto, GrpCaixaManual});
        lay->addStretch();
    }

    // ---- PROFISSIONAIS, FINANCEIRO
    {
        chkProfEmAberto = caixa(TabProfissionais, "chkProfEmAberto",
                                QStringLiteral("Incluir OS e VENDAS com situação: EM ABERTO"));
        auto* lp = new QVBoxLayout(TabProfissionais);
        lp->addWidget(chkProfEmAberto);
        lp->addStretch();
        chkIncPlaca = caixa(TabFinanceiro, "chkIncPlaca",
                            QStringLiteral("Incluir a PLACA quando imprimir o número da OS/VENDA"));
        auto* lf = new QVBoxLayout(TabFinanceiro);
        lf->addWidget(chkIncPlaca);
        lf->addStretch();
    }

    BtnSalva = cria<QPushButton>(this, "BtnSalva");
    BtnSalva->setText(QStringLiteral("Sair e Salvar configurações"));
    // Enter pressed in a field of the dialog triggers this button, so it saves and closes just as
    // a click does.
    BtnSalva->setDefault(true);
    btnVideoAula2 = cria<QToolButton>(this, "btnVideoAula2");
    btnVideoAula2->setText(QStringLiteral("?"));
    btnVideoAula2->setToolTip(QStringLiteral("Instruções"));
    PopInstrucoes = cria<QMenu>(this, "PopInstrucoes");
    // One menu entry for each manual topic. The lambda copies topico, because the loop variable is
    // gone by the time the entry is chosen.
    for (int topico : TConfig::TopicosManual()) {
        QAction* a = PopInstrucoes->addAction(QStringLiteral("Manual passo-a-passo (%1)").arg(topico));
        a->setObjectName(QStringLiteral("MnuPasso%1").arg(topico));
        connect(a, &QAction::triggered, this, [this, topico] { abrePagina(TConfig::PaginaManual(topico)); });
    }
    PopInstrucoes->addSeparator();
    QAction* guia = PopInstrucoes->addAction(QStringLiteral("Guia de referência"));
    guia->setObjectName(QStringLiteral("MnuGuiaReferencia"));
    connect(guia, &QAction::triggered, this, [this] { abrePagina(TConfig::GuiaReferencia()); });

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(PgConfig);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(btnVideoAula2);
    rodape->addStretch();
    rodape->addWidget(BtnSalva);
    lay->addLayout(rodape);
    resize(760, 560);

    connect(BtnSalva, &QPushButton::clicked, this, &TFrmConfig::BtnSalvaClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmConfig::BitBtn1Click);
    connect(cxButton1, &QPushButton::clicked, this, &TFrmConfig::cxButton1Click);
    connect(btnConfig, &QPushButton::clicked, this, &TFrmConfig::btnConfigClick);
    connect(cxButton2, &QPushButton::clicked, this, &TFrmConfig::cxButton2Click);
    // The toggled signal fires only when the state really changes, which is why mostra also calls
    // the slot directly.
    connect(ChkCampoPersonalizado, &QCheckBox::toggled, this, &TFrmConfig::ChkCampoPersonalizadoClick);
    // Keyboard choices count as clicks: the groups follow whichever way the choice was made.
    connect(radCaixaAuto, &QRadioButton::toggled, this, &TFrmConfig::radCaixaAutoClick);
    connect(radCaixaManual, &QRadioButton::toggled, this, &TFrmConfig::radCaixaManualClick);
    connect(RadSemCaixa, &QRadioButton::toggled, this, &TFrmConfig::RadSemCaixaClick);
    connect(btnVideoAula2, &QToolButton::clicked, this, &TFrmConfig::btnVideoAula2Click);

    PgConfig->setCurrentWidget(TabGerais);
    m_p.LigaPrevineFormHide(this);
}

// Loads on the first show only. A window that is hidden and shown again gets another show event,
// and loading there would overwrite choices not yet saved.
void TFrmConfig::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

// Fills the working copy and the screen. If Carrega throws, m_copia keeps its initial values; if
// only NomeConta throws, the settings are already loaded and just the account name is missing.
// Both cases show the error and set m_podeFechar, so that the user is not held in a window that
// could not load its data.
void TFrmConfig::FormShow()
{
    try {
        m_copia = m_cfg.Carrega();
        EdtContaSangria->setText(m_cfg.NomeConta(m_copia.iContaSangria));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        m_podeFechar = true;
    }
    // Runs after a failure as well, so the widgets always agree with m_copia, which recolhe later
    // writes over.
    mostra(m_copia);
}

// Puts the copy on screen. It runs on loading and again when a save is stopped, so it must set
// every state explicitly and not count on the widgets being fresh. It has to stay the mirror of
// recolhe: a setting handled by only one of them would be shown and not saved, or overwritten with
// a value that was never shown.
void TFrmConfig::mostra(const TConfiguracao& c)
{
    for (const TCaixaFlag& f : kCaixasFlag)
        (this->*f.membro)->setChecked(c.Flag(QString::fromLatin1(f.coluna)));
    // With a stored value other than these three, all the radios end up off, and recolhe then
    // leaves the stored text alone.
    marca({{RadMailRazao, c.sMailFrom == QLatin1String("RAZ")},
           {RadMailFantasia, c.sMailFrom == QLatin1String("FAN")},
           {RadMailEmail, c.sMailFrom == QLatin1String("MAI")}});
    (c.bFundoServidor ? RadFundoServidor : RadFundoLocal)->setChecked(true);
    EdtTitPersonalizado->setText(c.sTitPersonalizado);
    // Called directly because toggled stays silent when the box already had the loaded state, as
    // on a first load with the option off.
    ChkCampoPersonalizadoClick();
    switch (c.caixa) {
    case TModoCaixa::Manual:
        radCaixaManual->setChecked(true);
        break;
    case TModoCaixa::SemCaixa:
        RadSemCaixa->setChecked(true);
        break;
    case TModoCaixa::Automatico:
        radCaixaAuto->setChecked(true);
        break;
    }
    // Called directly for the same reason: if the radio was already checked, no signal arrives and
    // the group boxes would keep their earlier visibility.
    ajustaGruposCaixa();
    (c.bSangriaSempre ? RadSangriaSempre : RadSangriaDia)->setChecked(true);
    mostraLista(CmbBtnVnd, c.sBtnVnd);
    mostraLista(CmbBtnOrcVnd, c.sBtnOrcVnd);
    mostraLista(CmbBtnOs, c.sBtnOs);
    SpnValidOrc->setValue(c.iValidOrc);
    (c.bCmpBusLoja ? RadCmpLoja : RadCmpFab)->setChecked(true);
    marca({{RadIncCodLoja, c.sIncCodAut == QLatin1String("L")},
           {RadIncCodFor, c.sIncCodAut == QLatin1String("F")},
           {RadIncCodNao, c.sIncCodAut == QLatin1String("N")}});
    // Trimmed before it reaches the box, because the box keeps only four characters: " 1102" set
    // as it is would be cut to " 110", while trimmed it fits whole.
    EdtCfopEnt->setText(c.sCfopEnt.trimmed());
    EdtCfopEntInsumo->setText(c.sCfopEntInsumo.trimmed());
    mostraLista(CmbValorInsumo, c.sValorInsumo);
}

// Reads the screen into c, which must already hold the loaded settings. What has no widget here,
// such as the account for the cash withdrawals, stays as it was, and the old values serve as the
// fallback for lists and radios that show no choice.
void TFrmConfig::recolhe(TConfiguracao& c)
{
    for (const TCaixaFlag& f : kCaixasFlag)
        c.flags[QString::fromLatin1(f.coluna)] = (this->*f.membro)->isChecked();
    // There is no final else on purpose of the data: with no radio checked, sMailFrom keeps the
    // value it was loaded with.
    if (RadMailRazao->isChecked())
        c.sMailFrom = QStringLiteral("RAZ");
    else if (RadMailFantasia->isChecked())
        c.sMailFrom = QStringLiteral("FAN");
    else if (RadMailEmail->isChecked())
        c.sMailFrom = QStringLiteral("MAI");
    c.bFundoServidor = RadFundoServidor->isChecked();
    c.sTitPersonalizado = EdtTitPersonalizado->text();
    // Automatic is what remains when neither of the other two is checked, so this field always
    // gets one of the three modes.
    c.caixa = radCaixaManual->isChecked() ? TModoCaixa::Manual
              : RadSemCaixa->isChecked()  ? TModoCaixa::SemCaixa
                                          : TModoCaixa::Automatico;
    c.bSangriaSempre = RadSangriaSempre->isChecked();
    // The old value goes in as the fallback, so a blank list writes back what was there. The other
    // lists below follow the same pattern.
    c.sBtnVnd = valorLista(CmbBtnVnd, c.sBtnVnd);
    c.sBtnOrcVnd = valorLista(CmbBtnOrcVnd, c.sBtnOrcVnd);
    c.sBtnOs = valorLista(CmbBtnOs, c.sBtnOs);
    c.iValidOrc = SpnValidOrc->value();
    c.bCmpBusLoja = RadCmpLoja->isChecked();
    // As with the e-mail name, no checked radio means the stored code is kept.
    if (RadIncCodLoja->isChecked())
        c.sIncCodAut = QStringLiteral("L");
    else if (RadIncCodFor->isChecked())
        c.sIncCodAut = QStringLiteral("F");
    else if (RadIncCodNao->isChecked())
        c.sIncCodAut = QStringLiteral("N");
    c.sCfopEnt = EdtCfopEnt->text();
    c.sCfopEntInsumo = EdtCfopEntInsumo->text();
    c.sValorInsumo = valorLista(CmbValorInsumo, c.sValorInsumo);
}

// The screen is collected first, so Salva works on what the user sees. Its result decides the way
// on: Salvo closes the window, Parado shows the copy again and leads to the field named in parada,
// and Falhou keeps the window open but allows it to be closed.
void TFrmConfig::BtnSalvaClick()
{
    recolhe(m_copia);
    TConfig::TParada parada;
    switch (m_cfg.Salva(m_copia, parada)) {
    case TConfig::TFimSalva::Salvo:
        // The grids' product codes follow the new setting, by the data-repair window.
        if (m_copia.bMudaCodPcOS) {
            // The request is handed over as a parameter of the window, so the mark in the copy is
            // cleared before that window opens. AbreModal is called before done, while this dialog
            // is still there to be its parent.
            m_copia.bMudaCodPcOS = false;
            Janelas::AbreModal(QStringLiteral("TFrmManut"), m_p, this, {{"bMudaCodPcOS", true}});
        }
        // Leaves through done and not through reject, so the refusal to close without saving does
        // not apply here.
        done(QDialog::Accepted);
        return;
    case TConfig::TFimSalva::Parado:
        // A question or a refusal may have put a choice back.
        mostra(m_copia);
        // The page is looked up by object name, and the search goes down through all levels below
        // PgConfig. Renaming a page therefore also affects the names that m_cfg reports in parada.
        if (auto* pagina = PgConfig->findChild<QWidget*>(parada.pagina))
            PgConfig->setCurrentWidget(pagina);
        // The page has been switched first, so the field is on the visible tab when it receives
        // the focus.
        if (auto* campo = findChild<QWidget*>(parada.controle))
            campo->setFocus();
        return;
    case TConfig::TFimSalva::Falhou:
        // From here on reject lets the window go, since a save that keeps failing would otherwise
        // leave no way out. The choices remain on screen and saving can be tried again.
        m_podeFechar = true;
        return;
    }
}

// A confirmed request is only marked in the copy and then takes the ordinary save path. So this
// button also saves all the other settings and closes the window on success. The mark survives
// recolhe, which does not touch it.
void TFrmConfig::BitBtn1Click()
{
    if (!m_cfg.PerguntaReativaInformacoes())
        return;
    m_copia.bReativaInformacoes = true;
    BtnSalvaClick();
}

// Unlike the button beside it, this one acts at once: it neither saves the settings nor closes the
// window. An error is shown and does not open the way for closing, because the settings themselves
// are not affected.
void TFrmConfig::cxButton1Click()
{
    try {
        ReativaMensagens(m_p);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

// The authorization is asked for before the window is created, so a refusal leaves nothing to
// clean up. The exceptions button works the same way with its own authorization number.
void TFrmConfig::btnConfigClick()
{
    if (m_p.TemAutorizacao(50))
        abreJanela(QStringLiteral("TFrmConfigSaldoCli"));
}

void TFrmConfig::cxButton2Click()
{
    if (m_p.TemAutorizacao(195))
        abreJanela(QStringLiteral("TFrmListaExclusaoBloqCli"));
}

// Opens a window by its class name and waits until it is closed. A name for which Cria gives null
// is passed over without a message. The window is deleted right after exec; as a child of this
// dialog it would otherwise stay in memory until the dialog goes, one more for each click.
void TFrmConfig::abreJanela(const QString& classe)
{
    QDialog* janela = Janelas::Cria(classe, m_p, this);
    if (!janela)
        return;
    janela->exec();
    delete janela;
}

void TFrmConfig::ChkCampoPersonalizadoClick()
{
    StkPersonalizado->setCurrentWidget(ChkCampoPersonalizado->isChecked() ? static_cast<QWidget*>(EdtTitPersonalizado)
                                                                          : PnlPersonalizado);
}

// The three cash slots do the same thing: none looks at which radio changed, and the shared method
// works out the result from the current state.
void TFrmConfig::radCaixaAutoClick()
{
    ajustaGruposCaixa();
}

void TFrmConfig::radCaixaManualClick()
{
    ajustaGruposCaixa();
}

void TFrmConfig::RadSemCaixaClick()
{
    ajustaGruposCaixa();
}

// Shows exactly one of the two group boxes. The manual one goes with the manual mode, and the
// other appears for both remaining modes, the one without a cash register included. A change of
// choice toggles two radios and so runs this twice, which does no harm because it depends on the
// current state alone.
void TFrmConfig::ajustaGruposCaixa()
{
    const bool manual = radCaixaManual->isChecked();
    GrpCaixaAuto->setVisible(!manual);
    GrpCaixaManual->setVisible(manual);
}

void TFrmConfig::btnVideoAula2Click()
{
    // The menu opens at the mouse pointer, and popup returns at once; the chosen entry is handled
    // later by its own triggered connection.
    PopInstrucoes->popup(QCursor::pos());
}

// Serves the manual topics and the reference guide alike. An empty or invalid address is never
// passed to the system, and together with a failed openUrl it ends in the same notice; success
// returns silently.
void TFrmConfig::abrePagina(const QUrl& url)
{
    if (url.isValid() && !url.isEmpty() && QDesktopServices::openUrl(url))
        return;
    m_p.Mensagens().Informacao(kPassoAPasso, QStringLiteral("Aviso"));
}

// Esc and a close request from the window system both arrive here in a QDialog, so this one place
// guards every way out except saving. While m_podeFechar is false the base method is not called,
// and the window stays open with a hint to use the save button. The flag is set by a failed load
// or a failed save and is not reset afterwards.
void TFrmConfig::reject()
{
    if (m_podeFechar) {
        QDialog::reject();
        return;
    }
    m_p.Mensagens().Informacao(QStringLiteral("Utilize o botão: SAIR E SALVAR CONFIGURAÇÕES."), QStringLiteral("Aviso"));
}
