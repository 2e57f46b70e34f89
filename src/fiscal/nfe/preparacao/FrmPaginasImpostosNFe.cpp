#include "fiscal/nfe/preparacao/FrmPaginasImpostosNFe.h"

#include "core/Utf8.h"
#include "database/Municipios.h"
#include "database/Sql.h"
#include "fiscal/nfe/preparacao/ComandosLinhasNFe.h"
#include "fiscal/nfe/preparacao/DocumentoNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/RegrasPisCofinsNFe.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "taxes/Ipi.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The calculation kinds of the PIS, COFINS and IPI columns.
constexpr int kTipoPercentual = 1;
constexpr int kTipoValor = 2;

// The names of one tax group of the page.
struct TNomesGrupoImpostos {
    const char* titulo;
    const char* colunaCst; // nullptr: no CST of its own (ST)
    const char* colunaTipo;
    const char* radio;      // the window's option group of products; of services
    const char* radioSv;
    const char* pnlPercentual; // products; services
    const char* pnlPercentualSv;
    const char* pnlReais;
    const char* pnlReaisSv;
    const char* pnlTotal;
    const char* pnlTotalSv;
    const char* colunaAliquota;
    const char* colunaBase;
    const char* rotuloReais;
    const char* colunaReais;
    const char* rotuloQuantidade;
    const char* colunaQuantidade;
    const char* rotuloTotal;
    const char* colunaTotal;
};

const TNomesGrupoImpostos kGruposImpostos[] = {
    {"PIS", "CM_CST_PIS", "CM_TIP_CALC_PIS", "wwRadioGroup2", "wwRadioGroup7", "PnlPisAliquotaPercent",
     "PnlPisAliquotaPercentSV", "PnlPisAliquotaReais", "PnlPisAliquotaReaisSV", "PnlTotPis", "PnlTotPisSV",
     "CM_ALQ_PIS", "CM_BC_PIS", "Alíquota (Reais):", "CM_ALQ_REAIS_PIS", "Quantidade Vendida:", "CM_QTD_PIS",
     "Valor do PIS:", "CM_TOT_PIS"},
    {"PIS ST", nullptr, "CM_TIP_CALC_PIS_ST", "wwRadioGroup3", "wwRadioGroup8", "PnlPisSTAliquotaPercent",
     "PnlPisSTAliquotaPercentSV", "PnlPisSTAliquotaReais", "PnlPisSTAliquotaReaisSV", "PnlTotPisST", "PnlTotPisSTSV",
     "CM_ALQ_PIS_ST", "CM_BC_PIS_ST", "Alíquota (Reais):", "CM_ALQ_REAIS_PIS_ST", "Quantidade Vendida:", "CM_QTD_PIS_ST",
     "Valor do PIS ST:", "CM_TOT_PIS_ST"},
    {"COFINS", "CM_CST_COFINS", "CM_TIP_CALC_COFINS", "wwRadioGroup4", "wwRadioGroup9", "PnlCofinsAliquotaPercent",
     "PnlCofinsAliquotaPercentSV", "PnlCofinsAliquotaReais", "PnlCofinsAliquotaReaisSv", "PnlTotCofins",
     "PnlTotCofinsSV", "CM_ALQ_COFINS", "CM_BC_COFINS", "Alíquota (Reais):", "CM_ALQ_REAIS_COFINS",
     "Quantidade Vendida:", "CM_QTD_COFINS", "Valor do COFINS:", "CM_TOT_COFINS"},
    {"COFINS ST", nullptr, "CM_TIP_CALC_COFINS_ST", "wwRadioGroup5", "wwRadioGroup10", "PnlCofinsSTAliquotaPercent",
     "PnlCofinsSTAliquotaPercentSV", "PnlCofinsSTAliquotaReais", "PnlCofinsSTAliquotaReaisSV", "PnlTotCofinsST",
     "PnlTotCofinsSTSV", "CM_ALQ_COFINS_ST", "CM_BC_COFINS_ST", "Alíquota (Reais):", "CM_ALQ_REAIS_COFINS_ST",
     "Quantidade Vendida:", "CM_QTD_CONFIS_ST", "Valor do COFINS ST:", "CM_TOT_COFINS_ST"},
    {"IPI", nullptr, "CM_TIP_CALC_IPI", "wwRadioGroup6", "wwRadioGroup11", "PnlIPIAliquotaPercent",
     "PnlIPIAliquotaPercentSv", "PnlIPIAliquotaReais", "PnlIPIAliquotaReaisSv", "PnlTotIPI", "PnlTotIPISv",
     "CM_ALQ_IPI", "CM_BC_IPI", "Valor por unidade:", "CM_VAL_UNI_IPI", "Quantidade:", "CM_QTD_IPI", "Valor do IPI:",
     "CM_TOT_IPI"},
};

QList<QPair<QVariant, QString>> CstsPisCofinsPaginasImpostos(TPrepNFe& prep)
{
    QList<QPair<QVariant, QString>> r;
    QSqlQuery q = Sql::Consulta(prep.Db(), QStringLiteral("SELECT CM_COD_SITU, CM_DES_CRI FROM TAB_SITU_TRIB_PIS_COFINS "
                                                          "ORDER BY CM_COD_SITU"));
    while (q.next())
        r.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    return r;
}

QFormLayout* FormaPaginasImpostos(QWidget* w)
{
    auto* f = new QFormLayout(w);
    f->setContentsMargins(0, 0, 0, 0);
    return f;
}

} // namespace

TPaginasImpostosNFe::TPaginasImpostosNFe(TPrepNFe& prep, bool bServico, QWidget* parent)
    : QWidget(parent), m_prep(prep), m_bServico(bServico), m_campos(prep)
{
    auto* raiz = new QVBoxLayout(this);
    PgImpostos = cria<QTabWidget>(this, "PgImpostos");
    raiz->addWidget(PgImpostos);
    auto aba = [&](const char* nome, const QString& titulo) {
        auto* t = cria<QWidget>(PgImpostos, nome);
        new QVBoxLayout(t);
        PgImpostos->addTab(t, titulo);
        return t;
    };
    TabPIS = aba("TabPIS", s("PIS"));
    TabCOFINS = aba("TabCOFINS", s("COFINS"));
    TabIPI = aba("TabIPI", s("IPI"));
    const auto cstsPisCofins = CstsPisCofinsPaginasImpostos(prep);

    auto valor = [&](QWidget* p, const char* coluna, const QString& rotulo, bool bMilhares) {
        static_cast<QFormLayout*>(p->layout())->addRow(rotulo, m_campos.Valor(p, QString::fromLatin1(coluna), rotulo, bMilhares));
    };
    auto texto = [&](QWidget* p, const char* coluna, const char* rotulo) {
        const QString r = s(rotulo);
        static_cast<QFormLayout*>(p->layout())->addRow(r, m_campos.Texto(p, QString::fromLatin1(coluna), r));
    };

    QWidget* abaDoGrupo[] = {TabPIS, TabPIS, TabCOFINS, TabCOFINS, TabIPI};
    for (int i = 0; i < GrpQuantos; ++i) {
        const TNomesGrupoImpostos& n = kGruposImpostos[i];
        QWidget* t = abaDoGrupo[i];
        auto* caixa = new QGroupBox(s(n.titulo), t);
        auto* l = new QVBoxLayout(caixa);
        static_cast<QVBoxLayout*>(t->layout())->addWidget(caixa);
        if (i == GrpIpi) {
            auto* topo = new QWidget(caixa);
            FormaPaginasImpostos(topo);
            QList<QPair<QVariant, QString>> csts;
            for (const TIpi::TCst& c : TIpi::Csts())
                csts.append({QString::fromUtf8(c.sCodigo), s(c.sDescricao)});
            auto* cst = m_campos.Lista(topo, QStringLiteral("CM_CST_IPI"), s("Situação tributária:"), csts);
            cst->setObjectName(QStringLiteral("DbCmbSitTribut"));
            static_cast<QFormLayout*>(topo->layout())->addRow(s("Situação tributária:"), cst);
            texto(topo, "CM_CLASSE_ENQ_IPI", "Classe de enquadramento:");
            texto(topo, "CM_COD_ENQ_IPI", "Código de enquadramento:");
            texto(topo, "CM_CNPJ_PRODUTOR_IPI", "CNPJ do produtor:");
            texto(topo, "CM_COD_SELO_IPI", "Código do selo de controle:");
            valor(topo, "CM_QTD_SELO_IPI", s("Quantidade de selos:"), false);
            BtnRemoverIPI = CriaBotao(topo, bServico ? "BtnRemoverIPISv" : "BtnRemoverIPI", s("Remover dados do IPI"));
            static_cast<QFormLayout*>(topo->layout())->addRow(QString(), BtnRemoverIPI);
            l->addWidget(topo);
        } else if (n.colunaCst) {
            auto* topo = new QWidget(caixa);
            FormaPaginasImpostos(topo);
            const QString r = s("Situação tributária:");
            static_cast<QFormLayout*>(topo->layout())->addRow(
                r, m_campos.Lista(topo, QString::fromLatin1(n.colunaCst), r, cstsPisCofins));
            l->addWidget(topo);
        }
        TGrupo& g = m_grupos[i];
        g.sColunaTipo = QString::fromLatin1(n.colunaTipo);
        auto* escolha = cria<QWidget>(caixa, bServico ? n.radioSv : n.radio);
        auto* le = new QHBoxLayout(escolha);
        le->setContentsMargins(0, 0, 0, 0);
        le->addWidget(new QLabel(s("Cálculo por:"), escolha));
        g.percentual = cria<QRadioButton>(escolha, "RdbPercentual");
        g.percentual->setText(s("Percentual"));
        g.valor = cria<QRadioButton>(escolha, "RdbValor");
        g.valor->setText(s("Valor"));
        le->addWidget(g.percentual);
        le->addWidget(g.valor);
        le->addStretch();
        l->addWidget(escolha);
        m_campos.AdicionaControle(g.percentual);
        m_campos.AdicionaControle(g.valor);
        connect(g.percentual, &QRadioButton::clicked, this, [this, i] { TipoEscolhido(m_grupos[i], kTipoPercentual); });
        connect(g.valor, &QRadioButton::clicked, this, [this, i] { TipoEscolhido(m_grupos[i], kTipoValor); });

        g.pnlPercentual = cria<QWidget>(caixa, bServico ? n.pnlPercentualSv : n.pnlPercentual);
        FormaPaginasImpostos(g.pnlPercentual);
        valor(g.pnlPercentual, n.colunaAliquota, s("Alíquota (Percentual):"), false);
        valor(g.pnlPercentual, n.colunaBase, s("Valor da BC:"), true);
        g.pnlReais = cria<QWidget>(caixa, bServico ? n.pnlReaisSv : n.pnlReais);
        FormaPaginasImpostos(g.pnlReais);
        valor(g.pnlReais, n.colunaReais, s(n.rotuloReais), true);
        valor(g.pnlReais, n.colunaQuantidade, s(n.rotuloQuantidade), false);
        g.pnlTotal = cria<QWidget>(caixa, bServico ? n.pnlTotalSv : n.pnlTotal);
        FormaPaginasImpostos(g.pnlTotal);
        valor(g.pnlTotal, n.colunaTotal, s(n.rotuloTotal), true);
        l->addWidget(g.pnlPercentual);
        l->addWidget(g.pnlReais);
        l->addWidget(g.pnlTotal);
    }
    for (QWidget* t : {TabPIS, TabCOFINS, TabIPI})
        static_cast<QVBoxLayout*>(t->layout())->addStretch();

    if (bServico) {
        TabISSQN = aba("TabISSQN", s("ISSQN"));
        auto* p = cria<QWidget>(TabISSQN, "PnlISSQN");
        FormaPaginasImpostos(p);
        static_cast<QVBoxLayout*>(TabISSQN->layout())->addWidget(p);
        static_cast<QVBoxLayout*>(TabISSQN->layout())->addStretch();
        valor(p, "CM_BC_ISSQN", s("Base de cálculo do ISSQN:"), true);
        valor(p, "CM_ALQ_ISSQN", s("Alíquota do ISSQN:"), false);
        valor(p, "CM_TOT_ISSQN", s("Valor do ISSQN:"), true);
        texto(p, "CM_ITE_LST_SV_ISSQN", "Item da lista de serviços:");
        texto(p, "CM_SOT_TRIB_ISSQN", "Código de tributação do ISSQN:");
        // Each municipality with its picker and the shortcuts to the party's and the company's.
        // The code typed or picked is what the line keeps; its name is shown beside it.
        const auto municipio = [&](const char* coluna, const char* rotulo, const char* nomeDoMunicipio, QPushButton*& escolhe,
                                   const char* nomeEscolhe, QPushButton*& dest, const char* nomeDest, QPushButton*& emit_,
                                   const char* nomeEmit) {
            const QString r = s(rotulo);
            auto* linhaMun = new QHBoxLayout;
            QLineEdit* codigo = m_campos.Texto(p, QString::fromLatin1(coluna), r);
            codigo->setMaximumWidth(codigo->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16);
            linhaMun->addWidget(codigo);
            linhaMun->addWidget(m_campos.Significado(p, QString::fromLatin1(coluna), QString::fromLatin1(nomeDoMunicipio),
                                                     [this](const QVariant& v) { return Municipios::Nome(m_prep.Db(), v.toString()); }),
                                1);
            escolhe = CriaBotao(p, nomeEscolhe, s("..."));
            escolhe->setToolTip(s("Selecionar o município"));
            dest = CriaBotao(p, nomeDest, s("Destinatário"));
            emit_ = CriaBotao(p, nomeEmit, s("Emitente"));
            for (QPushButton* b : {escolhe, dest, emit_}) {
                linhaMun->addWidget(b);
                m_campos.AdicionaControle(b);
            }
            static_cast<QFormLayout*>(p->layout())->addRow(r, linhaMun);
        };
        municipio("CM_COD_MUN_IBGE", "Município de ocorrência:", "Municipio", BtnMunOcorrencia, "BtnMunOcorrencia", BtnOcorrenciaDestinatario,
                  "BtnOcorrenciaDestinatario", BtnOcorrenciaEmitente, "BtnOcorrenciaEmitente");
        municipio("CM_COD_MUN_SV", "Município de incidência:", "municipioincid", BtnMunIncidencia, "BtnMunIncidencia", BtnIncidenciaDestinatario,
                  "BtnIncidenciaDestinatario", BtnIncidenciaEmitente, "BtnIncidenciaEmitente");
        // The codes of the service register's lists (TAB_CAD_SV), which the line copies.
        const QList<QPair<QVariant, QString>> exigibilidades = {
            {1, s("1 - Exigível")},
            {2, s("2 - Não incidência")},
            {3, s("3 - Isenção")},
            {4, s("4 - Exportação")},
            {5, s("5 - Imunidade")},
            {6, s("6 - Exigibilidade suspensas por decisão judicial")},
            {7, s("7 - Exigibilidade suspensa por processo administrativo")}};
        const QString rIss = s("Exigibilidade do ISS:");
        static_cast<QFormLayout*>(p->layout())->addRow(rIss, m_campos.Lista(p, QStringLiteral("CM_IND_ISS_SV"), rIss, exigibilidades));
        const QString rInc = s("Incentivo fiscal:");
        static_cast<QFormLayout*>(p->layout())->addRow(
            rInc, m_campos.Lista(p, QStringLiteral("CM_IND_INCENT_SV"), rInc, {{1, s("1 - SIM")}, {2, s("2 - NÃO")}}));
        texto(p, "CM_COD_SV", "Código do serviço:");
        texto(p, "CM_NUM_PROC_SV", "Número do processo:");
    }

    m_campos.AdicionaControle(BtnRemoverIPI);

    m_campos.AoAlterar = [this](const QString& sColuna) {
        // A CST, a rate or an amount: the panels of the kinds stay; the fields show what the
        // line now holds before the window (which may show another row) takes over.
        m_campos.Mostra(Linha());
        for (const TGrupo& g : m_grupos)
            Carrega(g);
        if (sColuna == QLatin1String("CM_BC_ISSQN") || sColuna == QLatin1String("CM_ALQ_ISSQN"))
            emit BaseAliquotaISSQNAlterada();
        else
            emit LinhaAlterada();
    };
    MostraLinha(nullptr);
}

void TPaginasImpostosNFe::MostraLinha(TRegistroNFe* linha)
{
    m_campos.Mostra(linha);
    for (const TGrupo& g : m_grupos)
        Carrega(g);
    emit LinhaMostrada(linha);
}

void TPaginasImpostosNFe::CarregaPIS()
{
    Carrega(m_grupos[GrpPis]);
    Carrega(m_grupos[GrpPisSt]);
}

void TPaginasImpostosNFe::CarregaCOFINS()
{
    Carrega(m_grupos[GrpCofins]);
    Carrega(m_grupos[GrpCofinsSt]);
}

void TPaginasImpostosNFe::CarregaIPI()
{
    Carrega(m_grupos[GrpIpi]);
}

void TPaginasImpostosNFe::MostraTipo(const TGrupo& g)
{
    const TRegistroNFe* linha = Linha();
    const int iTipo = linha && !linha->Nulo(g.sColunaTipo) ? linha->Inteiro(g.sColunaTipo) : 0;
    g.percentual->setAutoExclusive(false);
    g.valor->setAutoExclusive(false);
    g.percentual->setChecked(iTipo == kTipoPercentual);
    g.valor->setChecked(iTipo == kTipoValor);
    g.percentual->setAutoExclusive(true);
    g.valor->setAutoExclusive(true);
}

void TPaginasImpostosNFe::Carrega(const TGrupo& g)
{
    MostraTipo(g);
    // The same rule the PIS/COFINS and IPI fill-in gives for the kind.
    const TPaineisCalculoNFe p = PaineisCalculoNFe(Linha(), g.sColunaTipo);
    g.pnlPercentual->setVisible(p.bPercentual);
    g.pnlReais->setVisible(p.bReais);
    g.pnlTotal->setVisible(p.bTotal);
}

void TPaginasImpostosNFe::TipoEscolhido(TGrupo& g, int iTipo)
{
    TRegistroNFe* linha = Linha();
    // While a document is being made its lines are not the user's to change.
    if (!linha || m_prep.bGerandoNFe || (!linha->Nulo(g.sColunaTipo) && linha->Inteiro(g.sColunaTipo) == iTipo)
        || !m_campos.PodeAlterar()) {
        MostraTipo(g);
        return;
    }
    if (!m_campos.Grava(g.sColunaTipo, iTipo, s("Cálculo por")))
        MostraTipo(g);
}

TPaginasProdutoNFe::TPaginasProdutoNFe(TPrepNFe& prep, QWidget* pai) : QObject(pai), m_prep(prep), m_campos(prep)
{
    const auto pagina = [&](const char* nome) {
        auto* t = cria<QWidget>(pai, nome);
        new QVBoxLayout(t);
        return t;
    };
    const auto valor = [&](QWidget* p, const char* coluna, const char* rotulo, bool bMilhares) {
        const QString r = s(rotulo);
        static_cast<QFormLayout*>(p->layout())->addRow(r, m_campos.Valor(p, QString::fromLatin1(coluna), r, bMilhares));
    };
    const auto texto = [&](QWidget* p, const char* coluna, const char* rotulo) {
        const QString r = s(rotulo);
        static_cast<QFormLayout*>(p->layout())->addRow(r, m_campos.Texto(p, QString::fromLatin1(coluna), r));
    };

    TabProduto = pagina("TabProduto");
    auto* p = cria<QWidget>(TabProduto, "PnlProduto");
    FormaPaginasImpostos(p);
    static_cast<QVBoxLayout*>(TabProduto->layout())->addWidget(p);
    static_cast<QVBoxLayout*>(TabProduto->layout())->addStretch();
    texto(p, "CM_NCM", "NCM:");
    texto(p, "CM_ORI_GEM", "Origem:");
    const auto comBotao = [&](QWidget* campo, const QString& rotulo, QPushButton*& btn, const char* nome) {
        auto* lb = new QHBoxLayout;
        lb->addWidget(campo);
        btn = CriaBotao(p, nome, s("Carregar"));
        m_campos.AdicionaControle(btn);
        lb->addWidget(btn);
        static_cast<QFormLayout*>(p->layout())->addRow(rotulo, lb);
    };
    comBotao(m_campos.Texto(p, QStringLiteral("CM_CEST"), s("CEST:")), s("CEST:"), BtnCarregarCest, "BtnCarregarCest");
    comBotao(m_campos.Valor(p, QStringLiteral("CM_POR_CNT_TRIB"), s("Total Aproximado de Tributos:"), false),
             s("Total Aproximado de Tributos:"), BtnCarregarTribAprox, "BtnCarregarTribAprox");
    texto(p, "CM_FONTE_TRIB", "Fonte:");

    TabImportacao = pagina("TabImportacao");
    auto* di = new QGroupBox(s("DECLARAÇÃO DE IMPORTAÇÃO"), TabImportacao);
    FormaPaginasImpostos(di);
    texto(di, "CM_NUM_DI", "Nº do documento:");
    // A declaration's number cut to the column's size would be another declaration's: the field
    // keeps all that is typed or pasted, and the line refuses a number too long, saying so.
    di->findChild<QLineEdit*>(QStringLiteral("CM_NUM_DI"))->setMaxLength(32767);
    texto(di, "CM_COD_EXP_II", "Código do exportador:");
    texto(di, "CM_LOC_DESMB_II", "Local do desembaraço:");
    texto(di, "CM_UF_DESMB_II", "UF do desembaraço:");
    BtnRemoverDI = CriaBotao(di, "BtnRemoverDI", s("Remover dados da declaração"));
    static_cast<QFormLayout*>(di->layout())->addRow(QString(), BtnRemoverDI);
    auto* ii = new QGroupBox(s("IMPOSTO DE IMPORTAÇÃO"), TabImportacao);
    FormaPaginasImpostos(ii);
    valor(ii, "CM_BC_II", "Valor da BC:", true);
    valor(ii, "CM_VAL_DESP_ADUANEIRA", "Despesas aduaneiras:", true);
    valor(ii, "CM_TOT_II", "Valor do II:", true);
    valor(ii, "CM_TOT_IOF", "Valor do IOF:", true);
    BtnRemoverII = CriaBotao(ii, "BtnRemoverII", s("Remover dados do II"));
    static_cast<QFormLayout*>(ii->layout())->addRow(QString(), BtnRemoverII);
    auto* adicoes = new QGroupBox(s("ADIÇÕES"), TabImportacao);
    auto* la = new QVBoxLayout(adicoes);
    GridAdicoes = CriaGradeLeitura(adicoes, "GridAdicoes",
                                   {s("Nº"), s("Nº Sequencial"), s("Fabricante estrangeiro"), s("Desconto"), s("Nº Drawback")});
    la->addWidget(GridAdicoes);
    auto* botoes = new QHBoxLayout;
    BtnNovaAdicao = CriaBotao(adicoes, "BtnNovaAdicao", s("Nova"));
    BtnAlterarAdicao = CriaBotao(adicoes, "BtnAlterarAdicao", s("Alterar"));
    BtnRemoverAdicao = CriaBotao(adicoes, "BtnRemoverAdicao", s("Remover"));
    for (QPushButton* b : {BtnNovaAdicao, BtnAlterarAdicao, BtnRemoverAdicao})
        botoes->addWidget(b);
    botoes->addStretch();
    la->addLayout(botoes);
    for (QWidget* g : {static_cast<QWidget*>(di), static_cast<QWidget*>(ii), static_cast<QWidget*>(adicoes)})
        static_cast<QVBoxLayout*>(TabImportacao->layout())->addWidget(g);
    for (QPushButton* b : {BtnRemoverDI, BtnRemoverII, BtnNovaAdicao, BtnAlterarAdicao, BtnRemoverAdicao})
        m_campos.AdicionaControle(b);

    m_campos.AoAlterar = [this](const QString&) {
        m_campos.Mostra(Linha());
        emit LinhaAlterada();
    };
    MostraLinha(nullptr);
}

void TPaginasProdutoNFe::MostraLinha(TRegistroNFe* linha)
{
    m_campos.Mostra(linha);
    CarregaAdicoes();
}

void TPaginasProdutoNFe::CarregaAdicoes()
{
    if (!GridAdicoes)
        return;
    GridAdicoes->setRowCount(0);
    const TRegistroNFe* linha = Linha();
    // A line not yet saved has none.
    if (!linha || linha->Novo())
        return;
    const QList<QVariantMap> adicoes =
        ComandosLinhasNFe::Adicoes(m_prep, linha->Inteiro(QStringLiteral("CM_COD_DANFE")), linha->Chave());
    for (const QVariantMap& a : adicoes) {
        const int i = GridAdicoes->rowCount();
        GridAdicoes->insertRow(i);
        const auto celula = [&](int c, const QString& sTexto) { GridAdicoes->setItem(i, c, new QTableWidgetItem(sTexto)); };
        celula(0, a.value(QStringLiteral("CM_NUM_ADI")).toString());
        celula(1, a.value(QStringLiteral("CM_NUM_SEQ_ADI")).toString());
        celula(2, a.value(QStringLiteral("CM_COD_FAB_EXTRANGEIRO")).toString().trimmed());
        celula(3, TEditValor::Formata(a.value(QStringLiteral("CM_VAL_DESC_ADI")).toDouble(), 2, true));
        celula(4, a.value(QStringLiteral("CM_NUM_DRAW")).toString().trimmed());
        GridAdicoes->item(i, 0)->setData(Qt::UserRole, a.value(QStringLiteral("CM_COD_ADI")).toInt());
    }
    if (GridAdicoes->rowCount() > 0)
        GridAdicoes->selectRow(0);
}

int TPaginasProdutoNFe::AdicaoSelecionada() const
{
    if (!GridAdicoes || GridAdicoes->currentRow() < 0 || !GridAdicoes->item(GridAdicoes->currentRow(), 0))
        return 0;
    return GridAdicoes->item(GridAdicoes->currentRow(), 0)->data(Qt::UserRole).toInt();
}

