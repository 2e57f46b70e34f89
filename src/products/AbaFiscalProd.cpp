#include "products/AbaFiscalProd.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "products/BeneficioProd.h"
#include "products/CfopProd.h"
#include "products/FrmNovoCadProd.h"
#include "products/PainelCodigosFornec.h"
#include "posting/Querys1.h"
#include "taxes/IcmsConsumidor.h"
#include "taxes/Ipi.h"
#include "taxes/IbsCbsSimples.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/BotaoAjuda.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "ui/DelegadosGrade.h"
#include "ui/Editores.h"
#include "ui/FrmCadastro.h"
#include "ui/FrmFuncoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A situation another station removed while the list showed it.
const QString kTribOutraEstacao = QString::fromUtf8("Essa tributação foi excluída em outra estação. A lista foi lida novamente.");

const char* const kSemProdutoAbaFiscal = "Cadastre um produto antes de utilizar essa função.";
const char* const kInativoAbaFiscal = "Esse produto está INATIVO. Para utilizar essa função você deve ativar esse produto "
                                      "desmarcando a opção PRODUTO INATIVO.";
const QString kProcessoConcluido = QStringLiteral("Processo concluído.");

QPushButton* botaoAbaFiscal(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = cria<QPushButton>(pai, nome);
    b->setText(texto);
    b->setAutoDefault(false);
    if (texto == QLatin1String("..."))
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("......")) + 16);
    return b;
}

QString taxaAbaFiscal(const QVariant& v)
{
    return v.isNull() ? QString() : Texto::FormatFloat(QStringLiteral("#0.00"), v.toDouble());
}

// A typed rate into the grid's value: the Brazilian form read, otherwise the text as typed, which
// the column's check then refuses by name.
QVariant leTaxaAbaFiscal(const QVariant& v)
{
    double d = 0;
    if (v.metaType().id() == QMetaType::QString && Texto::LeNumero(v.toString().trimmed(), d))
        return d;
    return v;
}

// A coded column as its dialog's list shows it ("3 - Valor da operação"); a code the list does not
// know, as stored.
template <class TOpcao>
QString significadoAbaFiscal(const QString& sCodigo, const QList<TOpcao>& opcoes)
{
    for (const TOpcao& o : opcoes)
        if (sCodigo == QLatin1String(o.sCodigo))
            return s(o.sDescricao);
    return sCodigo;
}

QString textoAbaFiscal(const QString& sColuna, const QVariant& v)
{
    const QString t = v.metaType().id() == QMetaType::Double ? taxaAbaFiscal(v) : v.toString().trimmed();
    if (v.isNull())
        return t;
    if (sColuna == QLatin1String("CM_MOD_BC"))
        return significadoAbaFiscal(t, TIcmsNFCe::Modalidades());
    if (sColuna == QLatin1String("CM_CST_IPI"))
        return significadoAbaFiscal(t, TIpi::Csts());
    if (sColuna == QLatin1String("CM_CST_CSOSN"))
        return significadoAbaFiscal(t, TIcmsSAT::Codigos());
    return t;
}

QString linhaEspecifico(const QVariantMap& r, const QList<QPair<const char*, const char*>>& campos)
{
    if (r.isEmpty())
        return s("Nenhuma definição específica para esse produto.");
    QStringList partes;
    for (const auto& c : campos) {
        const QString coluna = QString::fromLatin1(c.second);
        partes << s(c.first) + QLatin1Char(' ') + textoAbaFiscal(coluna, r.value(coluna));
    }
    return partes.join(QStringLiteral("   "));
}

} // namespace

TAbaFiscalProd::TAbaFiscalProd(TFrmNovoCadProd& frm, TDMPrincipal& principal, QWidget* parent)
    : QWidget(parent), Tributos(principal), m_frm(frm), m_p(principal)
{
    setObjectName(QStringLiteral("AbaFiscalProd"));
    Cfop = new TCfopProd(m_p, this);
    Beneficio = new TBeneficioProd(m_p, this);
    Cfop->InformeTexto = [this](const QString& t, const QString& p, const QString& d, QString& v) {
        bool ok = false;
        v = texto(t, p, d, &ok);
        return ok;
    };
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(montaDadosGerais());
    PgFiscal = cria<QTabWidget>(this, "PgFiscal");
    PgTributacao = cria<QTabWidget>(PgFiscal, "PgTributacao");
    PgTributacao->setElideMode(Qt::ElideNone);
    PgTributacao->addTab(montaIcms(), QStringLiteral("ICMS"));
    PgTributacao->addTab(montaTabelaUF(GradesIcmsUF, "IcmsUF", TTributosProd::TTabelaUF::Icms), QStringLiteral("ICMS x UF"));
    PgTributacao->addTab(montaTabelaUF(GradesMVA, "MVA", TTributosProd::TTabelaUF::Mva), QStringLiteral("Tabela MVA ST"));
    PgTributacao->addTab(montaInter(), s("ICMS operações Interestaduais"));
    PgTributacao->addTab(montaCfop(), QStringLiteral("CFOP"));
    PgTributacao->addTab(montaBeneficio(), QStringLiteral("cBenef"));
    using I = TTributosProd::TImposto;
    PgTributacao->addTab(montaImpostos({I::Pis, I::PisSt}), QStringLiteral("PIS"));
    PgTributacao->addTab(montaImpostos({I::Cofins, I::CofinsSt}), QStringLiteral("COFINS"));
    PgTributacao->addTab(montaImpostos({I::Ipi}), QStringLiteral("IPI"));
    // The NFC-e's CSOSN, when it differs from the standard.
    auto* nfce = new QWidget;
    DbCmbCSOSNNFCe = cria<QComboBox>(nfce, "DbCmbCSOSNNFCe");
    for (const char* c : {"", "101", "102", "103", "500"})
        DbCmbCSOSNNFCe->addItem(QString::fromLatin1(c), QString::fromLatin1(c));
    auto* hn = new QHBoxLayout(nfce);
    hn->addWidget(new QLabel(QStringLiteral("CSOSN:"), nfce));
    hn->addWidget(DbCmbCSOSNNFCe);
    hn->addWidget(new QLabel(s("<Informe caso o CSOSN seja diferente do padrão>"), nfce));
    hn->addStretch();
    PgTributacao->addTab(montaImpostos({I::IcmsNfce}, nfce), QStringLiteral("NFC-e"));
    auto* sat = new QGroupBox(s("CFOP ESPECÍFICO"));
    wwDBEdit77 = cria<QLineEdit>(sat, "wwDBEdit77");
    wwDBEdit77->setMaxLength(4);
    auto* hs = new QHBoxLayout(sat);
    hs->addWidget(new QLabel(QStringLiteral("CFOP:"), sat));
    hs->addWidget(wwDBEdit77);
    hs->addWidget(new QLabel(s("<Informar apenas quando for diferente do preenchimento padrão>"), sat));
    hs->addStretch();
    PgTributacao->addTab(montaImpostos({I::IcmsSat}, sat), QStringLiteral("SAT CF-e"));
    PgTributacao->addTab(montaCombustivel(), s("Combustíveis"));
    PgFiscal->addTab(PgTributacao, s("TRIBUTAÇÃO"));
    PgFiscal->addTab(montaTribAprox(), QStringLiteral("Total Aproximado de Tributos"));
    v->addWidget(PgFiscal, 1);
}

TAbaFiscalProd::~TAbaFiscalProd() = default;

QString TAbaFiscalProd::texto(const QString& sTitulo, const QString& sPrompt, const QString& sPadrao, bool* ok)
{
    QString r;
    if (InformeTexto) {
        *ok = InformeTexto(sTitulo, sPrompt, sPadrao, r);
        return r;
    }
    return QInputDialog::getText(this, sTitulo, sPrompt, QLineEdit::Normal, sPadrao, ok);
}

// ---- layout ------------------------------------------------------------------------------------

QWidget* TAbaFiscalProd::montaDadosGerais()
{
    auto* g = new QGroupBox(QStringLiteral("DADOS GERAIS"), this);
    g->setObjectName(QStringLiteral("GrpDadosGerais"));
    DbEdtNCM = cria<QLineEdit>(g, "DbEdtNCM");
    DbEdtNCM->setMaxLength(8);
    DbEdtNCM->setMaximumWidth(DbEdtNCM->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    BtnNCM = botaoAbaFiscal(g, "BtnNCM", QStringLiteral("..."));
    PopNCM = new QMenu(this);
    PopNCM->setObjectName(QStringLiteral("PopNCM"));
    DefinirNCMporgrupo1 = PopNCM->addAction(QStringLiteral("Definir NCM por grupo"));
    DefinirNCMporgrupo1->setObjectName(QStringLiteral("DefinirNCMporgrupo1"));
    DefinirpadraodeNCMporgrupo1 = PopNCM->addAction(s("Definir padrão de NCM por grupo"));
    DefinirpadraodeNCMporgrupo1->setObjectName(QStringLiteral("DefinirpadraodeNCMporgrupo1"));
    DbEdtCEST = cria<QLineEdit>(g, "DbEdtCEST");
    DbEdtCEST->setMaxLength(7);
    DbEdtCEST->setMaximumWidth(DbEdtCEST->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 12);
    ImgCEST = cria<QToolButton>(g, "ImgCEST");
    ImgCEST->setText(QStringLiteral("..."));
    ImgCEST->setToolTip(QStringLiteral("Carrega os dados do CEST de acordo com NCM"));
    DbCmbOrigem = cria<QComboBox>(g, "DbCmbOrigem");
    const QStringList origens = TTributosProd::Origens();
    DbCmbOrigem->addItem(QString(), QVariant());
    for (const QString& o : origens)
        DbCmbOrigem->addItem(o, o.left(1));
    // The Simples Nacional's activity of the product (the note's cAtivSN), resale by default.
    DbCmbAtivSN = cria<QComboBox>(g, "DbCmbAtivSN");
    for (const auto& [codigo, texto] : IbsCbsSimples::Atividades())
        DbCmbAtivSN->addItem(texto, codigo);
    BtnOrigem = botaoAbaFiscal(g, "BtnOrigem", QStringLiteral("..."));
    BtnOrigem->setToolTip(QStringLiteral("Definir a ORIGEM de todos os produtos"));
    auto* v = new QVBoxLayout(g);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("NCM:"), g));
    h->addWidget(DbEdtNCM);
    h->addWidget(BtnNCM);
    h->addSpacing(12);
    h->addWidget(new QLabel(QStringLiteral("CEST: "), g));
    h->addWidget(DbEdtCEST);
    h->addWidget(ImgCEST);
    h->addStretch();
    // The fiscal help: CFOP, ICMS, PIS, COFINS, IPI, NCM, origin and approximate-tax pages.
    h->addWidget(CriaBotaoAjuda(m_p, g,
                                {{s("Definir CFOP dos produtos"), 13},
                                 {s("Definir ICMS padrão para os produtos"), 300},
                                 {s("Definir PIS dos produtos"), 15},
                                 {s("Definir COFINS dos produtos"), 1},
                                 {s("Definir IPI dos produtos"), 14},
                                 {s("Definir NCM de um produto"), 16},
                                 {s("Definir ORIGEM padrão para todos os produtos"), 350},
                                 {s("Carregar total aproximado de tributos"), 138}},
                                s("Guia de referências")));
    v->addLayout(h);
    // The origins' texts are long: the list has a line of its own.
    auto* o = new QHBoxLayout;
    o->addWidget(new QLabel(QStringLiteral("Origem:"), g));
    o->addWidget(DbCmbOrigem, 1);
    o->addWidget(BtnOrigem);
    v->addLayout(o);
    auto* a = new QHBoxLayout;
    a->addWidget(new QLabel(s("Atividade no Simples (IBS/CBS):"), g));
    a->addWidget(DbCmbAtivSN, 1);
    v->addLayout(a);
    connect(BtnNCM, &QPushButton::clicked, this, [this] { PopNCM->popup(QCursor::pos()); });
    connect(DefinirNCMporgrupo1, &QAction::triggered, this, &TAbaFiscalProd::DefinirNCMporgrupo1Click);
    connect(DefinirpadraodeNCMporgrupo1, &QAction::triggered, this, &TAbaFiscalProd::DefinirpadraodeNCMporgrupo1Click);
    connect(ImgCEST, &QToolButton::clicked, this, &TAbaFiscalProd::ImgCESTClick);
    connect(BtnOrigem, &QPushButton::clicked, this, &TAbaFiscalProd::BtnOrigemClick);
    return g;
}

QWidget* TAbaFiscalProd::montaIcms()
{
    auto* w = new QWidget;
    DbGridTributos = cria<QTableView>(w, "DbGridTributos");
    QryTribProd = new QStandardItemModel(0, 4, this);
    QryTribProd->setObjectName(QStringLiteral("QryTribProd"));
    QryTribProd->setHorizontalHeaderLabels({QStringLiteral("Tipo"), s("Código"), s("Descrição"), s("Padrão")});
    DbGridTributos->setModel(QryTribProd);
    DbGridTributos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGridTributos->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGridTributos->setSelectionMode(QAbstractItemView::SingleSelection);
    DbGridTributos->horizontalHeader()->setStretchLastSection(false);
    DbGridTributos->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    BtnIncluirTrib = botaoAbaFiscal(w, "BtnIncluirTrib", QStringLiteral("Incluir"));
    BtnAlterarTrib = botaoAbaFiscal(w, "BtnAlterarTrib", QStringLiteral("Alterar"));
    BtnExcluirTrib = botaoAbaFiscal(w, "BtnExcluirTrib", QStringLiteral("Excluir"));
    BtnPadraoTrib = botaoAbaFiscal(w, "BtnPadraoTrib", QStringLiteral("Definir selecionada como padrão"));
    BtnIcmsTodos = botaoAbaFiscal(w, "BtnIcmsTodos", s("Criar ICMS Padrão para todos os produtos"));
    BtnIcmsNovos = botaoAbaFiscal(w, "BtnIcmsNovos", s("Criar ICMS Padrão para novos produtos"));
    DbEdtIVA = cria<TEditValor>(w, "DbEdtIVA");
    DbEdtIVA->DefineFormato(2, false);
    btnIVA = botaoAbaFiscal(w, "btnIVA", QStringLiteral("..."));
    LblAntigos = botaoAbaFiscal(w, "LblAntigos", s("Visualizar: CST, ICMS, CSOSN e Tributação - ANTIGOS <clique>"));
    LblAntigos->setFlat(true);
    auto* botoes = new QGridLayout;
    botoes->addWidget(BtnIncluirTrib, 0, 0);
    botoes->addWidget(BtnAlterarTrib, 0, 1);
    botoes->addWidget(BtnExcluirTrib, 0, 2);
    botoes->addWidget(BtnPadraoTrib, 1, 0, 1, 3);
    botoes->addWidget(BtnIcmsTodos, 2, 0, 1, 3);
    botoes->addWidget(BtnIcmsNovos, 3, 0, 1, 3);
    auto* iva = new QHBoxLayout;
    iva->addWidget(new QLabel(QStringLiteral("% IVA:"), w));
    iva->addWidget(DbEdtIVA);
    iva->addWidget(btnIVA);
    iva->addWidget(new QLabel(s("(apenas para cálculo do CSOSN 500)"), w));
    iva->addStretch();
    botoes->addLayout(iva, 4, 0, 1, 3);
    // Beside the former rate's view: the rates that view shows are given in bulk there.
    BtnDefAlq = botaoAbaFiscal(w, "BtnDefAlq", s("Def. alíquotas"));
    auto* antigos = new QHBoxLayout;
    antigos->addWidget(LblAntigos);
    antigos->addWidget(BtnDefAlq);
    antigos->addStretch();
    botoes->addLayout(antigos, 5, 0, 1, 3);
    botoes->setRowStretch(6, 1);
    auto* h = new QHBoxLayout(w);
    h->addWidget(DbGridTributos, 1);
    h->addLayout(botoes);
    connect(BtnIncluirTrib, &QPushButton::clicked, this, &TAbaFiscalProd::BtnIncluirTribClick);
    connect(BtnAlterarTrib, &QPushButton::clicked, this, &TAbaFiscalProd::BtnAlterarTribClick);
    connect(BtnExcluirTrib, &QPushButton::clicked, this, &TAbaFiscalProd::BtnExcluirTribClick);
    connect(BtnPadraoTrib, &QPushButton::clicked, this, &TAbaFiscalProd::BtnPadraoTribClick);
    connect(BtnIcmsTodos, &QPushButton::clicked, this, &TAbaFiscalProd::BtnIcmsTodosClick);
    connect(BtnIcmsNovos, &QPushButton::clicked, this, &TAbaFiscalProd::BtnIcmsNovosClick);
    connect(btnIVA, &QPushButton::clicked, this, &TAbaFiscalProd::btnIVAClick);
    connect(LblAntigos, &QPushButton::clicked, this, &TAbaFiscalProd::LblAntigosClick);
    connect(BtnDefAlq, &QPushButton::clicked, this, &TAbaFiscalProd::BtnDefAlqClick);
    return w;
}

TAbaFiscalProd::TGradeUF TAbaFiscalProd::criaGrade(QWidget* pai, const QString& nome, const QString& sTabela,
                                                   const QString& sChave, const QStringList& campos, const QString& sOrdem,
                                                   const QString& sFiltro, const QVariantMap& parametros,
                                                   const QList<QPair<QString, QString>>& titulos, const QStringList& editaveis)
{
    TGradeUF g;
    QVariantMap p = parametros;
    p.insert(QStringLiteral("CODEST"), 0);
    g.cad = new TCadastro(m_p, TDefCadastro{sTabela, sChave, campos, sOrdem, sFiltro, p}, this);
    g.cad->setObjectName(QStringLiteral("Qry") + nome);
    g.grade = new TGradeCadastro(pai);
    g.grade->setObjectName(QStringLiteral("dbGrid") + nome);
    QList<TColunaCadastro> colunas;
    for (const auto& t : titulos)
        colunas.append({t.first, t.second});
    g.modelo = new TModeloListaProduto(*g.cad, colunas, editaveis, this);
    g.modelo->LigaGrade(g.grade, [] {});
    g.grade->bNovoNaSetaAbaixo = false;
    // A rate typed is saved as the cell is left, as the grid always posted its row.
    TCadastro* cad = g.cad;
    connect(g.modelo, &QAbstractItemModel::dataChanged, this, [this, cad] {
        if (cad->Pendente())
            TentaCadastro(m_p, [&] { cad->Salva(); });
    });
    return g;
}

void TAbaFiscalProd::carregaGrade(TGradeUF& g, int iCodEst)
{
    g.cad->DefineParametro(QStringLiteral("CODEST"), iCodEst);
    g.cad->Abre();
}

QWidget* TAbaFiscalProd::montaTabelaUF(TGradeUF (&grades)[3], const char* sNome, TTributosProd::TTabelaUF tabela)
{
    auto* w = new QWidget;
    const bool bIcms = tabela == TTributosProd::TTabelaUF::Icms;
    const QString tab = TTributosProd::NomeTabela(tabela);
    const QString chave = bIcms ? QStringLiteral("CM_COD_ICMS_PROD") : QStringLiteral("CM_COD_MVA");
    const QString taxa = bIcms ? QStringLiteral("CM_ALQ_ICMS") : QStringLiteral("CM_ALQ_MVA");
    const char* filtros[] = {"CM_COD_EST = :CODEST AND CM_COD_UF <= 12", "CM_COD_EST = :CODEST AND CM_COD_UF BETWEEN 13 AND 24",
                             "CM_COD_EST = :CODEST AND CM_COD_UF > 24"};
    auto* grades3 = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        grades[i] = criaGrade(w, QStringLiteral("%1%2").arg(QString::fromLatin1(sNome)).arg(i + 1), tab, chave,
                              {QStringLiteral("CM_COD_EST"), taxa, QStringLiteral("CM_UF"), QStringLiteral("CM_COD_UF")},
                              QStringLiteral("CM_UF"), QString::fromLatin1(filtros[i]), {},
                              {{taxa, QStringLiteral("%")}, {QStringLiteral("CM_UF"), QStringLiteral("UF")}}, {taxa});
        TGradeUF& g = grades[i];
        TCadastro* cad = g.cad;
        g.modelo->Texto.insert(taxa, [cad, taxa](int linha) { return taxaAbaFiscal(cad->ValorEm(linha, taxa)); });
        g.modelo->Converte.insert(taxa, leTaxaAbaFiscal);
        grades3->addWidget(g.grade);
    }
    QPushButton*& cria1 = bIcms ? BtnCriaIcmsUF : BtnCriaMVA;
    QPushButton*& exclui = bIcms ? BtnExcluiIcmsUF : BtnExcluiMVA;
    cria1 = botaoAbaFiscal(w, bIcms ? "BtnCriaIcmsUF" : "BtnCriaMVA", QStringLiteral("Criar Tabela"));
    exclui = botaoAbaFiscal(w, bIcms ? "BtnExcluiIcmsUF" : "BtnExcluiMVA", QStringLiteral("Excluir Tabela"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cria1);
    botoes->addWidget(exclui);
    if (bIcms) {
        BtnMatriz = botaoAbaFiscal(w, "BtnMatriz", QStringLiteral("Matriz: ICMS x UF"));
        botoes->addWidget(BtnMatriz);
        connect(BtnMatriz, &QPushButton::clicked, this, [this] { abre(QStringLiteral("TFrmMatrizICMS")); });
    }
    botoes->addStretch();
    auto* v = new QVBoxLayout(w);
    if (bIcms) {
        auto* nota = new QLabel(s("Caso nenhuma tabela seja informada o programa irá utilizar a Matriz de ICMS padrão informada "
                                  "nas configurações da NF-e <Apenas se produto tributado de forma diferenciada.>"),
                                w);
        nota->setWordWrap(true);
        v->addWidget(nota);
    }
    v->addLayout(grades3, 1);
    v->addLayout(botoes);
    connect(cria1, &QPushButton::clicked, this, [this, tabela] { CriaTabela(tabela); });
    connect(exclui, &QPushButton::clicked, this, [this, tabela] { ExcluiTabela(tabela); });
    return w;
}

QWidget* TAbaFiscalProd::montaInter()
{
    auto* w = new QWidget;
    DbCmbUsaFCP = cria<QComboBox>(w, "DbCmbUsaFCP");
    DbCmbUsaFCP->addItem(QStringLiteral("ISENTO"), QStringLiteral("ISENTO"));
    DbCmbUsaFCP->addItem(s("PADRÃO"), QStringLiteral("PADRAO"));
    DbCmbUsaFCP->addItem(s("ESPECÍFICO"), QStringLiteral("ESPECIFICO"));
    DbCmbUsaICMSInter = cria<QComboBox>(w, "DbCmbUsaICMSInter");
    DbCmbUsaICMSInter->addItem(s("PADRÃO"), QStringLiteral("PADRAO"));
    DbCmbUsaICMSInter->addItem(s("ESPECÍFICO"), QStringLiteral("ESPECIFICO"));
    BtnFCPPadrao = botaoAbaFiscal(w, "BtnFCPPadrao", s("Tabela FCP Padrão"));
    BtnInterPadrao = botaoAbaFiscal(w, "BtnInterPadrao", s("Tabela ICMS Inter. Padrão"));

    GradeInter = criaGrade(w, QStringLiteral("Inter"), QStringLiteral("TAB_ICMS_INTER_PROD"), QStringLiteral("CM_COD_ICMS_INTER_PROD"),
                           {QStringLiteral("CM_COD_EST"), QStringLiteral("CM_UF_DEST"), QStringLiteral("CM_ALQ_ICMS_INTER"),
                            QStringLiteral("CM_PERC_PARTILHA_INTER")},
                           QStringLiteral("CM_UF_DEST"), QStringLiteral("CM_COD_EST = :CODEST"), {},
                           {{QStringLiteral("CM_UF_DEST"), QStringLiteral("UF de\nDestino")},
                            {QStringLiteral("CM_ALQ_ICMS_INTER"), QStringLiteral("Aliquota\nInterestadual")},
                            {QStringLiteral("CM_PERC_PARTILHA_INTER"), QStringLiteral("Percentual de\nPartilha")}},
                           {QStringLiteral("CM_ALQ_ICMS_INTER"), QStringLiteral("CM_PERC_PARTILHA_INTER")});
    GradeInter.grade->setObjectName(QStringLiteral("wwDBGrid10"));
    {
        TCadastro* cad = GradeInter.cad;
        QStringList aliquotas, partilhas;
        for (int a : TTributosProd::AliquotasInterestaduais())
            aliquotas << QStringLiteral("%1%").arg(a);
        for (int p : TTributosProd::PartilhasInterestaduais())
            partilhas << TTributosProd::TextoPartilha(p);
        GradeInter.modelo->Texto.insert(QStringLiteral("CM_ALQ_ICMS_INTER"), [cad](int linha) {
            const QVariant v = cad->ValorEm(linha, QStringLiteral("CM_ALQ_ICMS_INTER"));
            return v.isNull() ? QString() : QStringLiteral("%1%").arg(qRound(v.toDouble()));
        });
        GradeInter.modelo->Texto.insert(QStringLiteral("CM_PERC_PARTILHA_INTER"), [cad](int linha) {
            const QVariant v = cad->ValorEm(linha, QStringLiteral("CM_PERC_PARTILHA_INTER"));
            return v.isNull() ? QString() : TTributosProd::TextoPartilha(qRound(v.toDouble()));
        });
        GradeInter.modelo->Converte.insert(QStringLiteral("CM_ALQ_ICMS_INTER"), [](const QVariant& v) {
            for (int a : TTributosProd::AliquotasInterestaduais())
                if (v.toString() == QStringLiteral("%1%").arg(a))
                    return QVariant(a);
            return v;
        });
        GradeInter.modelo->Converte.insert(QStringLiteral("CM_PERC_PARTILHA_INTER"), [](const QVariant& v) {
            for (int p : TTributosProd::PartilhasInterestaduais())
                if (v.toString() == TTributosProd::TextoPartilha(p))
                    return QVariant(p);
            return v;
        });
        auto* dAliq = new TDelegadoLista(GradeInter.grade);
        dAliq->itens = aliquotas;
        GradeInter.grade->setItemDelegateForColumn(1, dAliq);
        auto* dPart = new TDelegadoLista(GradeInter.grade);
        dPart->itens = partilhas;
        GradeInter.grade->setItemDelegateForColumn(2, dPart);
    }

    // FCP per state, nine states a grid in alphabetical order; the state itself is not typed over.
    const char* filtros[] = {"CM_COD_EST = :CODEST AND CM_UF <= 'GO'", "CM_COD_EST = :CODEST AND CM_UF > 'GO' AND CM_UF <= 'PR'",
                             "CM_COD_EST = :CODEST AND CM_UF > 'PR'"};
    auto* fcp = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        GradesFCP[i] = criaGrade(w, QStringLiteral("FCP%1").arg(i + 1), QStringLiteral("TAB_FCP_UF_PROD"), QStringLiteral("CM_COD_FCP_PROD"),
                                 {QStringLiteral("CM_COD_EST"), QStringLiteral("CM_UF"), QStringLiteral("CM_FCP")}, QStringLiteral("CM_UF"),
                                 QString::fromLatin1(filtros[i]), {},
                                 {{QStringLiteral("CM_UF"), QStringLiteral("UF")}, {QStringLiteral("CM_FCP"), QStringLiteral("%")}},
                                 {QStringLiteral("CM_FCP")});
        TCadastro* cad = GradesFCP[i].cad;
        cad->AntesDeSalvar = [](TCadastro& c) { return TTributosProd::VerificaFcp(c.Valor(QStringLiteral("CM_FCP"))); };
        GradesFCP[i].modelo->Texto.insert(QStringLiteral("CM_FCP"),
                                          [cad](int linha) { return taxaAbaFiscal(cad->ValorEm(linha, QStringLiteral("CM_FCP"))); });
        GradesFCP[i].modelo->Converte.insert(QStringLiteral("CM_FCP"), leTaxaAbaFiscal);
        fcp->addWidget(GradesFCP[i].grade);
    }

    auto* grpInter = new QGroupBox(QStringLiteral("ICMS INTERESTADUAL"), w);
    auto* vi = new QVBoxLayout(grpInter);
    auto* hi = new QHBoxLayout;
    hi->addWidget(new QLabel(QStringLiteral("Usar ICMS Interestadual:"), grpInter));
    hi->addWidget(DbCmbUsaICMSInter);
    hi->addWidget(BtnInterPadrao);
    hi->addStretch();
    vi->addLayout(hi);
    vi->addWidget(GradeInter.grade, 1);
    auto* grpFcp = new QGroupBox(QStringLiteral("FCP"), w);
    auto* vf = new QVBoxLayout(grpFcp);
    auto* hf = new QHBoxLayout;
    hf->addWidget(new QLabel(QStringLiteral("Usar FCP:"), grpFcp));
    hf->addWidget(DbCmbUsaFCP);
    hf->addWidget(BtnFCPPadrao);
    hf->addStretch();
    vf->addLayout(hf);
    vf->addLayout(fcp, 1);
    auto* h = new QHBoxLayout(w);
    h->addWidget(grpInter, 1);
    h->addWidget(grpFcp, 1);
    connect(BtnFCPPadrao, &QPushButton::clicked, this, [this] { abre(QStringLiteral("TFrmFCPpadrao")); });
    connect(BtnInterPadrao, &QPushButton::clicked, this, [this] { abre(QStringLiteral("TFrmICMSInterPadrao")); });
    return w;
}

QWidget* TAbaFiscalProd::montaBeneficio()
{
    auto* w = new QWidget;
    auto* nota = new QLabel(s("O código de benefício fiscal (cBenef) do estado que a NF-e e a NFC-e levam no item quando ele sai "
                              "com isenção, não incidência, redução de base, suspensão ou diferimento: um código por estado e CST "
                              "do ICMS, conforme a tabela do estado."),
                            w);
    nota->setWordWrap(true);
    BtnBeneficio = botaoAbaFiscal(w, "BtnBeneficio", s("Códigos de benefício fiscal..."));
    connect(BtnBeneficio, &QPushButton::clicked, this, &TAbaFiscalProd::BtnBeneficioClick);
    auto* v = new QVBoxLayout(w);
    v->addWidget(nota);
    auto* h = new QHBoxLayout;
    h->addWidget(BtnBeneficio);
    h->addStretch();
    v->addLayout(h);
    v->addStretch();
    return w;
}

void TAbaFiscalProd::BtnBeneficioClick()
{
    if (m_iCodEst <= 0) {
        m_p.Mensagens().Aviso(s("Cadastre um produto antes de utilizar essa função."), QStringLiteral("AVISO"));
        return;
    }
    if (!TentaCadastro(m_p, [&] { Beneficio->Carrega(m_iCodEst); }))
        return;
    TFrmCadastroGrade janela(m_p, Beneficio->Cadastro(),
                             {{QStringLiteral("CM_UF"), QStringLiteral("UF")},
                              {QStringLiteral("CM_CST"), QStringLiteral("CST")},
                              {QStringLiteral("CM_CBENEF"), QStringLiteral("cBenef")}},
                             {}, this);
    janela.setObjectName(QStringLiteral("FrmBeneficioProd"));
    janela.setWindowTitle(s("Códigos de benefício fiscal do produto"));
    janela.exec();
}

QWidget* TAbaFiscalProd::montaCfop()
{
    auto* w = new QWidget;
    auto* nota = new QLabel(s("Cadastre um CFOP e marque-o como: PADRÃO para que esse CFOP sempre seja carregado quando esse "
                              "produto  for utilizado na NF-e."),
                            w);
    nota->setWordWrap(true);
    dbGridCFOP = cria<TGradeCadastro>(w, "dbGridCFOP");
    TCadastro& cad = Cfop->Cadastro();
    QryCFOP = new TModeloListaProduto(cad,
                                      {{QStringLiteral("CM_CFOP"), QStringLiteral("CFOP")},
                                       {QStringLiteral("CM_DES_CRI"), s("Descrição")},
                                       {QStringLiteral("CM_CFOP_PDR"), s("Padrão")}},
                                      {QStringLiteral("CM_CFOP"), QStringLiteral("CM_DES_CRI"), QStringLiteral("CM_CFOP_PDR")}, this);
    QryCFOP->setObjectName(QStringLiteral("QryCFOP"));
    QryCFOP->Converte.insert(QStringLiteral("CM_DES_CRI"), [](const QVariant& v) { return QVariant(v.toString().toUpper()); });
    QryCFOP->LigaGrade(dbGridCFOP, [this] { ajustaBotoesCfop(); });
    auto* dCfop = new TDelegadoLista(dbGridCFOP);
    dCfop->iTamanho = 4;
    dbGridCFOP->setItemDelegateForColumn(0, dCfop);
    auto* dDes = new TDelegadoLista(dbGridCFOP);
    dDes->iTamanho = 150;
    dDes->bMaiusculas = true;
    dbGridCFOP->setItemDelegateForColumn(1, dDes);
    // "Padrão" is a check box that one click toggles between "S" and "N".
    dbGridCFOP->setItemDelegateForColumn(2, new TDelegadoMarcaGrade(QStringLiteral("S"), dbGridCFOP));
    connect(dbGridCFOP, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() != 2)
            return;
        const bool marcado = QryCFOP->data(i, TModeloCadastro::PapelValor).toString().trimmed() == QLatin1String("S");
        QryCFOP->setData(i, marcado ? QStringLiteral("N") : QStringLiteral("S"));
    });
    dbGridCFOP->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    BtnNovoCFOP = botaoAbaFiscal(w, "BtnNovoCFOP", QStringLiteral("Novo"));
    BtnSalvarCFOP = botaoAbaFiscal(w, "BtnSalvarCFOP", QStringLiteral("Salvar"));
    BtnCancelarCFOP = botaoAbaFiscal(w, "BtnCancelarCFOP", QStringLiteral("Cancelar"));
    BtnExcluirCFOP = botaoAbaFiscal(w, "BtnExcluirCFOP", QStringLiteral("Excluir"));
    BtnOpcoesCFOP = botaoAbaFiscal(w, "BtnOpcoesCFOP", s("Opções para CFOP"));
    PopCFOP = new QMenu(this);
    PopCFOP->setObjectName(QStringLiteral("PopCFOP"));
    const char* opcoes[] = {"Alterar um CFOP específico", "Definir CFOP padrão para os produtos", "Definir CFOP para todos os produtos",
                            "Definir CFOP por grupo de produtos", "Desmarcar CFOP padrão para os produtos",
                            "Excluir o CFOP padrão de todos os produtos", "Excluir um CFOP específico"};
    for (int i = 0; i < 7; ++i) {
        QAction* a = PopCFOP->addAction(s(opcoes[i]));
        a->setObjectName(QStringLiteral("AcaoCFOP%1").arg(i + 1));
        AcoesCFOP << a;
        connect(a, &QAction::triggered, this, [this, i] { OpcaoCFOP(i); });
    }
    auto* grpNovo = new QGroupBox(s("CFOP padrão para novos produtos"), w);
    EdtCFOPNovo = cria<QLineEdit>(grpNovo, "EdtCFOPNovo");
    EdtCFOPNovo->setReadOnly(true);
    btnCFOPPdrNovo = botaoAbaFiscal(grpNovo, "btnCFOPPdrNovo", QStringLiteral("..."));
    auto* hn = new QHBoxLayout(grpNovo);
    hn->addWidget(EdtCFOPNovo, 1);
    hn->addWidget(btnCFOPPdrNovo);

    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {BtnNovoCFOP, BtnSalvarCFOP, BtnCancelarCFOP, BtnExcluirCFOP, BtnOpcoesCFOP})
        botoes->addWidget(b);
    botoes->addStretch();
    auto* v = new QVBoxLayout(w);
    v->addWidget(nota);
    v->addWidget(dbGridCFOP, 1);
    v->addLayout(botoes);
    v->addWidget(grpNovo);
    connect(BtnNovoCFOP, &QPushButton::clicked, this, &TAbaFiscalProd::BtnNovoCFOPClick);
    connect(BtnSalvarCFOP, &QPushButton::clicked, this, &TAbaFiscalProd::BtnSalvarCFOPClick);
    connect(BtnCancelarCFOP, &QPushButton::clicked, this, &TAbaFiscalProd::BtnCancelarCFOPClick);
    connect(BtnExcluirCFOP, &QPushButton::clicked, this, &TAbaFiscalProd::BtnExcluirCFOPClick);
    connect(BtnOpcoesCFOP, &QPushButton::clicked, this, [this] {
        if (haProduto())
            PopCFOP->popup(QCursor::pos());
    });
    connect(btnCFOPPdrNovo, &QPushButton::clicked, this, &TAbaFiscalProd::btnCFOPPdrNovoClick);
    connect(dbGridCFOP, &TGradeCadastro::PedeNovo, this, &TAbaFiscalProd::BtnNovoCFOPClick);
    ajustaBotoesCfop();
    return w;
}

QWidget* TAbaFiscalProd::montaImpostos(std::initializer_list<TTributosProd::TImposto> impostos, QWidget* extra)
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    for (TTributosProd::TImposto imp : impostos) {
        const TTributosProd::TDefImposto& d = TTributosProd::Def(imp);
        const int i = static_cast<int>(imp);
        while (Grupos.size() <= i)
            Grupos.append(TGrupoImposto{});
        TGrupoImposto& g = Grupos[i];
        const QString suf = QString::fromLatin1(d.sSufixo);
        auto* grp = new QGroupBox(s(d.sNomeEspecifico), w);
        grp->setObjectName(QStringLiteral("Grp") + suf);
        g.chkUsar = new QCheckBox(s(d.sCaixa), grp);
        g.chkUsar->setObjectName(QStringLiteral("chkUsar%1Padrao").arg(suf));
        const auto botao = [&](const QString& prefixo, const QString& texto) {
            auto* b = new QPushButton(texto, grp);
            b->setObjectName(prefixo + suf);
            b->setAutoDefault(false);
            return b;
        };
        g.btnPadrao = botao(QStringLiteral("btnPadrao"), s(d.sBotaoPadrao));
        g.btnDefinir = botao(QStringLiteral("btnDefinir"), QStringLiteral("Definir/Alterar"));
        g.btnExcluir = botao(QStringLiteral("btnExcluir"), QStringLiteral("Excluir"));
        g.btnMarca = botao(QStringLiteral("btnMarca"), QStringLiteral("Usar em todos os produtos"));
        if (d.sDesmarca)
            g.btnDesmarca = botao(QStringLiteral("btnDesmarca"), s("Desmarcar a opção: usar %1 padrão em todos os produtos").arg(s(d.sNomeMarca)));
        g.lblEspecifico = new QLabel(grp);
        g.lblEspecifico->setObjectName(QStringLiteral("lblEspecifico") + suf);
        g.lblEspecifico->setWordWrap(true);
        auto* gl = new QGridLayout(grp);
        gl->addWidget(g.chkUsar, 0, 0);
        gl->addWidget(g.btnPadrao, 0, 1);
        gl->addWidget(g.btnDefinir, 0, 2);
        gl->addWidget(g.btnExcluir, 0, 3);
        gl->addWidget(g.lblEspecifico, 1, 0, 1, 4);
        auto* todos = new QHBoxLayout;
        todos->addWidget(g.btnMarca);
        if (g.btnDesmarca)
            todos->addWidget(g.btnDesmarca);
        todos->addStretch();
        gl->addLayout(todos, 2, 0, 1, 4);
        gl->setColumnStretch(0, 1);
        v->addWidget(grp);
        connect(g.chkUsar, &QCheckBox::clicked, this, [this, i] { ChkUsarClick(i); });
        connect(g.btnPadrao, &QPushButton::clicked, this, [this, i] { BtnPadraoClick(i); });
        connect(g.btnDefinir, &QPushButton::clicked, this, [this, i] { BtnDefinirClick(i); });
        connect(g.btnExcluir, &QPushButton::clicked, this, [this, i] { BtnExcluirClick(i); });
        connect(g.btnMarca, &QPushButton::clicked, this, [this, i] { BtnMarcaClick(i, true); });
        if (g.btnDesmarca)
            connect(g.btnDesmarca, &QPushButton::clicked, this, [this, i] { BtnMarcaClick(i, false); });
    }
    if (extra) {
        extra->setParent(w);
        v->addWidget(extra);
    }
    v->addStretch();
    return w;
}

QWidget* TAbaFiscalProd::montaCombustivel()
{
    auto* w = new QWidget;
    LblCombustivel = cria<QLabel>(w, "LblCombustivel");
    LblCombustivel->setWordWrap(true);
    BtnDefinirCombustivel = botaoAbaFiscal(w, "BtnDefinirCombustivel", QStringLiteral("Definir/Alterar"));
    BtnExcluirCombustivel = botaoAbaFiscal(w, "BtnExcluirCombustivel", QStringLiteral("Excluir"));
    auto* v = new QVBoxLayout(w);
    v->addWidget(LblCombustivel);
    auto* h = new QHBoxLayout;
    h->addWidget(BtnDefinirCombustivel);
    h->addWidget(BtnExcluirCombustivel);
    h->addStretch();
    v->addLayout(h);
    v->addStretch();
    connect(BtnDefinirCombustivel, &QPushButton::clicked, this, &TAbaFiscalProd::BtnDefinirCombustivelClick);
    connect(BtnExcluirCombustivel, &QPushButton::clicked, this, &TAbaFiscalProd::BtnExcluirCombustivelClick);
    return w;
}

QWidget* TAbaFiscalProd::montaTribAprox()
{
    auto* w = new QWidget;
    DbEdtPorCntTrib = cria<TEditValor>(w, "DbEdtPorCntTrib");
    DbEdtPorCntTrib->DefineFormato(2, false);
    DbEdtFonteTrib = cria<QLineEdit>(w, "DbEdtFonteTrib");
    DbEdtFonteTrib->setMaxLength(30);
    DbEdtFonteTrib->setPlaceholderText(QStringLiteral("< Exemplo: IBPT >"));
    BtnCarregarTrib = botaoAbaFiscal(w, "BtnCarregarTrib", QStringLiteral("Carregar"));
    BtnCarregarTodos = botaoAbaFiscal(w, "BtnCarregarTodos", s("Carregar % aproximado de Tributos de todos os produtos"));
    BtnDefinirPorc = botaoAbaFiscal(w, "BtnDefinirPorc", s("Definir a porcentagem de todos os produtos com..."));
    BtnTabIBPT = botaoAbaFiscal(w, "BtnTabIBPT", QStringLiteral("Tabela do IBPT"));
    auto* titulo = new QLabel(s("DE OLHO NO IMPOSTO (12.741/2012)"), w);
    auto* aviso = new QLabel(s("O fabricante do programa não se responsabiliza pelos dados da tabela do IBPT. Essa função é um "
                               "auxílio: mantenha a tabela atualizada e compare-a com a publicação do IBPT."),
                             w);
    aviso->setWordWrap(true);
    auto* g = new QGridLayout(w);
    g->addWidget(titulo, 0, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Total Aproximado de Tributos:"), w), 1, 0);
    g->addWidget(DbEdtPorCntTrib, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("%"), w), 1, 2);
    g->addWidget(BtnCarregarTrib, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Fonte:"), w), 2, 0);
    g->addWidget(DbEdtFonteTrib, 2, 1, 1, 2);
    g->addWidget(BtnCarregarTodos, 3, 0, 1, 4);
    g->addWidget(BtnDefinirPorc, 4, 0, 1, 4);
    g->addWidget(BtnTabIBPT, 5, 0, 1, 4);
    g->addWidget(aviso, 6, 0, 1, 4);
    g->setRowStretch(7, 1);
    g->setColumnStretch(4, 1);
    connect(BtnCarregarTrib, &QPushButton::clicked, this, &TAbaFiscalProd::BtnCarregarTribClick);
    connect(BtnCarregarTodos, &QPushButton::clicked, this, &TAbaFiscalProd::BtnCarregarTodosClick);
    connect(BtnDefinirPorc, &QPushButton::clicked, this, &TAbaFiscalProd::BtnDefinirPorcClick);
    connect(BtnTabIBPT, &QPushButton::clicked, this, &TAbaFiscalProd::BtnTabIBPTClick);
    return w;
}

// ---- the record and the lists ------------------------------------------------------------------

void TAbaFiscalProd::Liga()
{
    // The register narrows its lists to fit the screen; an origin is read whole.
    DbCmbOrigem->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_frm.ligaTexto(DbEdtNCM, "CM_NCM");
    m_frm.ligaTexto(DbEdtCEST, "CM_CEST");
    m_frm.ligaLista(DbCmbOrigem, "CM_ORI_GEM");
    m_frm.ligaLista(DbCmbAtivSN, "CM_CATIV_SN");
    m_frm.ligaNumero(DbEdtIVA, "CM_VAL_IVA");
    m_frm.ligaNumero(DbEdtPorCntTrib, "CM_POR_CNT_TRIB");
    m_frm.ligaTexto(DbEdtFonteTrib, "CM_FONTE_TRIB");
    m_frm.ligaTexto(wwDBEdit77, "CM_CFOP_SAT");
    m_frm.ligaLista(DbCmbCSOSNNFCe, "CM_CSOSN_NFCE");
    m_frm.ligaLista(DbCmbUsaFCP, "CM_FCP");
    m_frm.ligaLista(DbCmbUsaICMSInter, "CM_ICMS_INTER");
    // After the binding's own handler, which took the choice into the record.
    connect(DbCmbUsaFCP, &QComboBox::activated, this, &TAbaFiscalProd::DbCmbUsaFCPCloseUp);
    connect(DbCmbUsaICMSInter, &QComboBox::activated, this, &TAbaFiscalProd::DbCmbUsaICMSInterCloseUp);
}

void TAbaFiscalProd::MostraRegistro()
{
    const TCadProd& c = m_frm.Cadastro;
    const bool tem = c.TemProduto();
    for (const TTributosProd::TDefImposto& d : TTributosProd::Impostos()) {
        const int i = static_cast<int>(d.imposto);
        if (i < Grupos.size() && Grupos[i].chkUsar)
            Grupos[i].chkUsar->setChecked(tem && c.Texto(QString::fromLatin1(d.sFlag)).trimmed() == QLatin1String("S"));
    }
}

void TAbaFiscalProd::Carrega(int iCodEst)
{
    m_iCodEst = iCodEst > 0 ? iCodEst : 0;
    m_carregado = false;
    if (isVisible())
        ListaICMS();
}

void TAbaFiscalProd::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_carregado)
        ListaICMS();
}

void TAbaFiscalProd::ListaICMS()
{
    m_carregado = true;
    TentaCadastro(m_p, [&] {
        const int est = m_iCodEst;
        QryTribProd->removeRows(0, QryTribProd->rowCount());
        for (const TTributosProd::TSituacao& t : Tributos.Situacoes(est)) {
            QList<QStandardItem*> linha{new QStandardItem(t.sTipo), new QStandardItem(t.sCodigo), new QStandardItem(t.sDescricao),
                                        new QStandardItem(t.bPadrao ? QStringLiteral("S") : QStringLiteral("N"))};
            linha.first()->setData(t.iChave, Qt::UserRole);
            linha.first()->setData(t.sCodigo, Qt::UserRole + 1);
            QryTribProd->appendRow(linha);
        }
        for (TGradeUF* g : {&GradesIcmsUF[0], &GradesIcmsUF[1], &GradesIcmsUF[2], &GradesMVA[0], &GradesMVA[1], &GradesMVA[2],
                            &GradeInter, &GradesFCP[0], &GradesFCP[1], &GradesFCP[2]})
            carregaGrade(*g, est);
        Cfop->Carrega(est);
        QStringList modelo;
        for (const auto& m : Cfop->Modelo())
            modelo << m.first + QStringLiteral(" - ") + m.second;
        EdtCFOPNovo->setText(modelo.join(QStringLiteral("; ")));
        using I = TTributosProd::TImposto;
        const QList<QPair<const char*, const char*>> pis{{"Situação:", "CM_COD_SITU"}, {"Tipo de Cálculo:", "CM_TIP_CALC"}};
        for (const TTributosProd::TDefImposto& d : TTributosProd::Impostos()) {
            const QVariantMap r = est > 0 ? Tributos.Especifico(d.imposto, est) : QVariantMap();
            QString t;
            if (r.isEmpty()) {
                t = linhaEspecifico(r, {});
            } else if (d.imposto == I::Pis || d.imposto == I::PisSt || d.imposto == I::Cofins || d.imposto == I::CofinsSt) {
                const bool bPis = d.imposto == I::Pis || d.imposto == I::PisSt;
                const bool bPerc = r.value(QStringLiteral("CM_TIP_CALC")).toString().trimmed() == QLatin1String("PR");
                const QString col = QStringLiteral("CM_ALQ_%1_%2").arg(bPis ? QStringLiteral("PIS") : QStringLiteral("COFINS"),
                                                                        bPerc ? QStringLiteral("PER_CENT") : QStringLiteral("REAIS"));
                if (d.imposto == I::Pis || d.imposto == I::Cofins)
                    t = s("Situação: %1   ").arg(r.value(QStringLiteral("CM_COD_SITU")).toString().trimmed());
                t += s("Tipo de Cálculo: %1   Alíquota: %2")
                         .arg(bPerc ? QStringLiteral("Percentual") : QStringLiteral("Valor"), taxaAbaFiscal(r.value(col)));
            } else if (d.imposto == I::Ipi) {
                t = linhaEspecifico(r, {{"CST:", "CM_CST_IPI"}, {"Classe do enquadramento:", "CM_CLASSE_ENQ_IPI"},
                                        {"CNPJ do Produtor:", "CM_CNPJ_PRODUTOR_IPI"}, {"Código do enquadramento:", "CM_COD_ENQ_IPI"},
                                        {"Alíquota:", "CM_ALQ_IPI"}});
            } else if (d.imposto == I::IcmsNfce) {
                t = linhaEspecifico(r, {{"Modalidade BC:", "CM_MOD_BC"}, {"% redução da BC ICMS:", "CM_PER_REDU_BC_ICMS"},
                                        {"Alíquota do ICMS:", "CM_ALQ_ICMS"}});
            } else {
                t = linhaEspecifico(r, {{"CST ou CSOSN:", "CM_CST_CSOSN"}, {"Alíquota %:", "CM_ALQ_ICMS"}});
            }
            const int i = static_cast<int>(d.imposto);
            if (i < Grupos.size() && Grupos[i].lblEspecifico)
                Grupos[i].lblEspecifico->setText(t);
        }
        const QVariantMap cmb = est > 0 ? Tributos.Combustivel(est) : QVariantMap();
        const auto quatro = [&](const char* c) {
            const QVariant v = cmb.value(QString::fromLatin1(c));
            return v.isNull() ? QString() : Texto::FormatFloat(QStringLiteral("#0.0000"), v.toDouble());
        };
        LblCombustivel->setText(cmb.isEmpty() ? s("Esse produto não possui dados de combustível.")
                                              : s("Código ANP: %1   CODIF: %2   Alíquota da CIDE: %3   % GLP e GN: %4")
                                                    .arg(cmb.value(QStringLiteral("CM_COD_ANP")).toString().trimmed(),
                                                         cmb.value(QStringLiteral("CM_COD_IF")).toString().trimmed(),
                                                         quatro("CM_ALQ_CIDE"), quatro("CM_MIX_GN")));
    });
    ajustaBotoesCfop();
}

bool TAbaFiscalProd::VerificaSalvar()
{
    dbGridCFOP->ConfirmaEdicao();
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = Cfop->VerificaSalvar(); });
    return ok;
}

// ---- guards and openers --------------------------------------------------------------------------

bool TAbaFiscalProd::haProduto()
{
    if (m_frm.Cadastro.TemProduto())
        return true;
    m_p.Mensagens().Aviso(s(kSemProdutoAbaFiscal), QStringLiteral("AVISO"));
    return false;
}

bool TAbaFiscalProd::guarda()
{
    if (!haProduto())
        return false;
    if (m_frm.Cadastro.Inativo()) {
        m_p.Mensagens().Aviso(s(kInativoAbaFiscal), kAviso);
        return false;
    }
    if (!m_frm.PedeSalvar())
        return false;
    // A product still without its key (a refused first save) has no lists to change.
    return m_frm.Cadastro.Codigo() > 0;
}

int TAbaFiscalProd::abre(const QString& classe, const QList<QPair<const char*, QVariant>>& propriedades, bool bEsmaece)
{
    return m_frm.abreJanela(classe, propriedades, bEsmaece);
}

void TAbaFiscalProd::releProduto()
{
    m_frm.Cadastro.Abre(m_frm.Cadastro.Codigo());
    m_frm.aposAbrir();
}

void TAbaFiscalProd::manut(const QList<QPair<const char*, QVariant>>& propriedades, bool bConcluido)
{
    const std::unique_ptr<QDialog> janela =
        Janelas::CriaModal(QStringLiteral("TFrmManut"), m_p, &m_frm, propriedades, s("Função não disponível nesta versão do programa."));
    if (!janela)
        return;
    // A data-repair window that does not know the job would close having done nothing: that is
    // no "Processo concluído.".
    if (propriedades.isEmpty() || janela->metaObject()->indexOfProperty(propriedades.first().first) < 0) {
        m_p.Mensagens().Aviso(s("Função não disponível nesta versão do programa."), kAviso);
        return;
    }
    m_frm.m_satelite = true;
    // A job that failed told its own message and closed the window rejected, its work undone:
    // nothing to read again and no "Processo concluído.".
    const bool bFeito = janela->exec() == QDialog::Accepted;
    m_frm.m_satelite = false;
    if (!bFeito)
        return;
    releProduto();
    if (bConcluido)
        m_p.Mensagens().Informacao(kProcessoConcluido, s("Informação"));
}

// ---- "ICMS" ------------------------------------------------------------------------------------

int TAbaFiscalProd::situacaoSelecionada() const
{
    const QModelIndex i = DbGridTributos->currentIndex();
    if (!i.isValid() || QryTribProd->rowCount() == 0)
        return -1;
    return i.row();
}

void TAbaFiscalProd::BtnIncluirTribClick()
{
    if (!guarda())
        return;
    abre(QStringLiteral("TFrmCadTributosProd"), {{"iCodEst", m_frm.Cadastro.Codigo()}});
    ListaICMS();
}

void TAbaFiscalProd::BtnAlterarTribClick()
{
    if (!guarda())
        return;
    const int linha = situacaoSelecionada();
    if (linha < 0) {
        m_p.Mensagens().Aviso(s("Nenhuma tributação/ICMS selecionada para ser alterada."), kAviso);
        return;
    }
    const QString sSitu = QryTribProd->item(linha, 0)->data(Qt::UserRole + 1).toString();
    // The wizard loads the row of sSitu (CarregaSituTrib, CarregaValores) as it shows.
    abre(QStringLiteral("TFrmCadTributosProd"), {{"bEditando", true}, {"iCodEst", m_frm.Cadastro.Codigo()}, {"sSitu", sSitu}});
    ListaICMS();
}

void TAbaFiscalProd::BtnExcluirTribClick()
{
    if (!guarda())
        return;
    const int linha = situacaoSelecionada();
    if (linha < 0) {
        m_p.Mensagens().Aviso(s("Nenhuma tributação/ICMS selecionada para ser excluída."), kAviso);
        return;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja apagar a tributação/ICMS selecionada?"), QStringLiteral("Pergunta")))
        return;
    const int chave = QryTribProd->item(linha, 0)->data(Qt::UserRole).toInt();
    bool bExcluiu = false;
    if (TentaCadastro(m_p, [&] { bExcluiu = Tributos.ExcluiSituacao(chave); }))
        m_p.Mensagens().Aviso(bExcluiu ? s("Tributação excluída com sucesso.") : kTribOutraEstacao, kAviso);
    ListaICMS();
}

void TAbaFiscalProd::BtnPadraoTribClick()
{
    if (!guarda())
        return;
    const int linha = situacaoSelecionada();
    if (linha < 0) {
        m_p.Mensagens().Aviso(s("Nenhuma tributação/ICMS selecionada para ser definida como a padrão."), kAviso);
        return;
    }
    const int chave = QryTribProd->item(linha, 0)->data(Qt::UserRole).toInt();
    bool bMarcou = false;
    const bool ok = TentaCadastro(m_p, [&] { bMarcou = Tributos.DefinePadrao(chave); });
    ListaICMS();
    if (ok && bMarcou)
        m_p.Mensagens().Informacao(s("Tributação definida como padrão."), s("Informação"));
    else if (ok)
        m_p.Mensagens().Aviso(kTribOutraEstacao, kAviso);
}

void TAbaFiscalProd::BtnIcmsTodosClick()
{
    if (!guarda())
        return;
    abre(QStringLiteral("TFrmCadTributosProd"), {{"iCodEst", m_frm.Cadastro.Codigo()}, {"bTodos", true}, {"bNovos", false}});
    ListaICMS();
}

void TAbaFiscalProd::BtnIcmsNovosClick()
{
    if (!guarda())
        return;
    bool bTem = false;
    if (!TentaCadastro(m_p, [&] { bTem = Tributos.TemModeloIcms(); }))
        return;
    if (bTem) {
        if (!m_p.Mensagens().Pergunta(s("Já existe um ICMS PADRÃO PARA NOVOS PRODUTOS cadastrado. Deseja substituí-lo?"),
                                      QStringLiteral("Pergunta")))
            return;
        if (!TentaCadastro(m_p, [&] { Tributos.ExcluiModeloIcms(); }))
            return;
    }
    abre(QStringLiteral("TFrmCadTributosProd"), {{"iCodEst", -5}, {"bTodos", false}, {"bNovos", true}});
    ListaICMS();
}

void TAbaFiscalProd::btnIVAClick()
{
    if (!haProduto() || !m_frm.PedeSalvar())
        return;
    if (!m_p.Mensagens().Pergunta(s("Deseja definir o IVA(apenas para cálculo do CSOSN 500) de todos os produtos?"),
                                  QStringLiteral("Pergunta")))
        return;
    double valor = 0;
    // A value dialog closed without a value ends the action: nothing is written.
    if (!m_p.Mensagens().InformeValorCancelavel(m_p, m_frm.Cadastro.Numero(QStringLiteral("CM_VAL_IVA")), valor) || valor < 0)
        return;
    if (!TentaCadastro(m_p, [&] { Tributos.DefineIvaTodos(valor); }))
        return;
    releProduto();
    m_p.Mensagens().Aviso(s("O IVA de todos os produtos foi definido com sucesso."), kAviso);
}

void TAbaFiscalProd::LblAntigosClick()
{
    const TCadProd& c = m_frm.Cadastro;
    QString cst = c.Texto(QStringLiteral("CM_CST")).trimmed();
    bool ok = false;
    const int n = cst.toInt(&ok);
    if (ok)
        cst = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    QString aliq;
    TentaCadastro(m_p, [&] { aliq = Tributos.AliquotaAntiga(c.Valor(QStringLiteral("CM_COD_ALQ"))); });
    m_p.Mensagens().Informacao(TTributosProd::TextoDadosAntigos(cst, c.Texto(QStringLiteral("CM_CSOSN")).trimmed(), aliq,
                                                                TTributosProd::TextoTributacao(c.Texto(QStringLiteral("CM_TRI_BUT")))),
                               s("Informação"));
}

void TAbaFiscalProd::BtnDefAlqClick()
{
    // It changes products, this one among them: pending edits are settled first, and the product
    // is read again afterwards.
    if (!m_frm.PedeSalvar() || !m_p.TemAutorizacao(123))
        return;
    abre(QStringLiteral("TFrmDefAlq"));
    if (m_frm.Cadastro.TemProduto())
        releProduto();
}

// ---- per-state tables --------------------------------------------------------------------------

void TAbaFiscalProd::CriaTabela(TTributosProd::TTabelaUF tabela)
{
    if (!guarda())
        return;
    const bool bIcms = tabela == TTributosProd::TTabelaUF::Icms;
    bool criou = false;
    if (!TentaCadastro(m_p, [&] { criou = Tributos.CriaTabela(tabela, m_frm.Cadastro.Codigo()); }))
        return;
    ListaICMS();
    if (criou)
        m_p.Mensagens().Aviso(bIcms ? s("Tabela ICMS x UF criada com sucesso.") : s("A tabela MVA foi criada com sucesso."), kAviso);
    else
        m_p.Mensagens().Aviso(bIcms ? s("Esse produto já possui uma tabela ICMS x UF criada.") : s("Esse produto já possui uma tabela MVA criada."),
                              kAviso);
}

void TAbaFiscalProd::ExcluiTabela(TTributosProd::TTabelaUF tabela)
{
    if (!guarda())
        return;
    const bool bIcms = tabela == TTributosProd::TTabelaUF::Icms;
    const int est = m_frm.Cadastro.Codigo();
    bool tem = false;
    if (!TentaCadastro(m_p, [&] { tem = Tributos.TemTabela(tabela, est); }))
        return;
    if (!tem) {
        m_p.Mensagens().Aviso(bIcms ? s("Esse produto não possui tabela ICMS x UF.") : s("Esse produto não possui uma tabela MVA."), kAviso);
        return;
    }
    if (!m_p.Mensagens().Pergunta(bIcms ? s("Deseja apagar a tabela ICMS x UF desse produto?") : s("Deseja apagar a tabela MVA desse produto?"),
                                  QStringLiteral("Pergunta")))
        return;
    if (TentaCadastro(m_p, [&] { Tributos.ExcluiTabela(tabela, est); }))
        m_p.Mensagens().Aviso(bIcms ? s("A tabela ICMS x UF foi excluída.") : s("A tabela MVA foi excluída."), kAviso);
    ListaICMS();
}

void TAbaFiscalProd::DbCmbUsaFCPCloseUp()
{
    if (DbCmbUsaFCP->currentData().toString() != QLatin1String("ESPECIFICO") || m_frm.Cadastro.Codigo() <= 0)
        return;
    TentaCadastro(m_p, [&] { Tributos.CriaTabela(TTributosProd::TTabelaUF::Fcp, m_frm.Cadastro.Codigo()); });
    for (TGradeUF& g : GradesFCP)
        TentaCadastro(m_p, [&] { carregaGrade(g, m_iCodEst); });
}

void TAbaFiscalProd::DbCmbUsaICMSInterCloseUp()
{
    if (DbCmbUsaICMSInter->currentData().toString() != QLatin1String("ESPECIFICO") || m_frm.Cadastro.Codigo() <= 0)
        return;
    TentaCadastro(m_p, [&] {
        Tributos.CriaTabela(TTributosProd::TTabelaUF::Interestadual, m_frm.Cadastro.Codigo());
        carregaGrade(GradeInter, m_iCodEst);
    });
}

// ---- "CFOP" ------------------------------------------------------------------------------------

void TAbaFiscalProd::ajustaBotoesCfop()
{
    const bool pendente = Cfop->Pendente();
    BtnNovoCFOP->setEnabled(!pendente);
    BtnSalvarCFOP->setEnabled(pendente);
    BtnCancelarCFOP->setEnabled(pendente);
}

void TAbaFiscalProd::BtnNovoCFOPClick()
{
    if (!haProduto())
        return;
    if (m_frm.Cadastro.Inativo()) {
        m_p.Mensagens().Aviso(s(kInativoAbaFiscal), kAviso);
        return;
    }
    TentaCadastro(m_p, [&] {
        if (Cfop->Novo())
            QryCFOP->FocaAtual(dbGridCFOP);
    });
}

void TAbaFiscalProd::BtnSalvarCFOPClick()
{
    dbGridCFOP->ConfirmaEdicao();
    bool ok = true;
    TentaCadastro(m_p, [&] { ok = Cfop->Salva(); });
    if (!ok) {
        m_frm.PgCadProd->setCurrentIndex(TFrmNovoCadProd::abaFiscal);
        dbGridCFOP->setFocus();
    }
}

void TAbaFiscalProd::BtnCancelarCFOPClick() { Cfop->Cancela(); }

void TAbaFiscalProd::BtnExcluirCFOPClick()
{
    TentaCadastro(m_p, [&] { Cfop->Exclui(); });
}

void TAbaFiscalProd::btnCFOPPdrNovoClick()
{
    if (!haProduto())
        return;
    if (m_frm.Cadastro.Inativo()) {
        m_p.Mensagens().Aviso(s(kInativoAbaFiscal), kAviso);
        return;
    }
    if (!m_frm.PedeSalvar())
        return;
    bool mudou = false;
    TentaCadastro(m_p, [&] { mudou = Cfop->DefineModelo(); });
    if (mudou)
        releProduto();
}

void TAbaFiscalProd::OpcaoCFOP(int iOpcao)
{
    if (!haProduto())
        return;
    IMensagens& msg = m_p.Mensagens();
    const auto pergunta = [&](const char* t) { return msg.Pergunta(s(t), QStringLiteral("Pergunta")); };
    const auto descricao = [&](const QString& padrao, QString& des) {
        bool ok = false;
        des = texto(s("Informe a Descrição do CFOP"), s("Informe a Descrição do CFOP"), padrao, &ok);
        if (!ok)
            return false;
        if (des.trimmed().isEmpty()) {
            msg.Aviso(s("A descrição do CFOP deve ser informada."), kAviso);
            return false;
        }
        return true;
    };
    QString cfop, novo, des;
    switch (iOpcao) {
    case 0: { // "Alterar um CFOP específico"
        if (!pergunta("Essa função irá alterar o CFOP cadastrado por outro CFOP. Essa função pode demorar alguns minutos. Deseja continuar?"))
            return;
        bool ok = false;
        cfop = texto(QStringLiteral("Informe o CFOP "), QStringLiteral("Informe o CFOP que deseja alterar"), QString(), &ok).trimmed();
        if (!ok || !Cfop->PedeCfop(QStringLiteral("Informe o novo CFOP"), QStringLiteral("Informe o novo CFOP"), novo))
            return;
        manut({{"bAltCFOP", true}, {"sCFOP", cfop}, {"sCFOPnovo", novo}});
        return;
    }
    case 1: // "Definir CFOP padrão para os produtos"
        if (!m_p.TemAutorizacao(123))
            return;
        if (!pergunta("Essa função irá criar um CFOP padrão para todos os produtos que ainda NÃO possuem um CFOP padrão. Essa função pode "
                      "demorar alguns minutos. Deseja continuar?"))
            return;
        if (!Cfop->PedeCfop(QStringLiteral("Informe o CFOP"), QStringLiteral("Informe o CFOP"), cfop) || !descricao(s("PADRÃO"), des))
            return;
        manut({{"bCFOPPadrao", true}, {"sCFOP", cfop}, {"sDescr", des.toUpper()}});
        return;
    case 2: // "Definir CFOP para todos os produtos"
        if (!pergunta("Essa função irá criar um CFOP para todos os produtos. Essa função pode demorar alguns minutos. Deseja continuar?"))
            return;
        if (!Cfop->PedeCfop(QStringLiteral("Informe o CFOP"), QStringLiteral("Informe o CFOP"), cfop) || !descricao(QString(), des))
            return;
        manut({{"bCFOP", true}, {"sCFOP", cfop}, {"sDescr", des}});
        return;
    case 3: // "Definir CFOP por grupo de produtos"
        if (m_frm.Cadastro.Inativo()) {
            msg.Aviso(s(kInativoAbaFiscal), kAviso);
            return;
        }
        if (!m_frm.PedeSalvar())
            return;
        abre(QStringLiteral("TFrmCFOPGrupo"));
        releProduto();
        return;
    case 4:
    case 5: { // "Desmarcar CFOP padrão ..." / "Excluir o CFOP padrão de todos os produtos"
        bool ha = false;
        if (!TentaCadastro(m_p, [&] { ha = Tributos.HaCfopPadrao(); }))
            return;
        if (!ha) {
            msg.Aviso(s("Não há produtos com CFOP padrão cadastrado."), QStringLiteral("AVISO"));
            return;
        }
        if (iOpcao == 4) {
            if (pergunta("Essa função irá desmarcar o CFOP padrão de todos os produtos. Essa função pode demorar alguns minutos. Deseja continuar?"))
                manut({{"bdesmarcarCFOPPadrao", true}});
        } else if (pergunta("Essa função irá excluir o CFOP padrão de todos os produtos. Essa função pode demorar alguns minutos. Deseja continuar?")) {
            manut({{"bRemoveCFOPpadrao", true}});
        }
        return;
    }
    case 6: // "Excluir um CFOP específico"
        if (!pergunta("Essa função irá excluir um CFOP específico dos produtos. Essa função pode demorar alguns minutos. Deseja continuar?"))
            return;
        if (!Cfop->PedeCfop(QStringLiteral("Informe o CFOP"), QStringLiteral("Informe o CFOP que deseja excluir"), cfop))
            return;
        manut({{"bRemoveCFOP", true}, {"sCFOP", cfop}});
        return;
    default: return;
    }
}

// ---- the seven taxes -----------------------------------------------------------------------------

void TAbaFiscalProd::ChkUsarClick(int iImposto)
{
    const TTributosProd::TDefImposto& d = TTributosProd::Impostos().at(iImposto);
    QCheckBox* chk = Grupos[iImposto].chkUsar;
    if (!haProduto()) {
        chk->setChecked(!chk->isChecked());
        return;
    }
    // The click flips the flag; a refused edit shows the record as it is.
    if (!m_frm.Cadastro.DefineCampo(QString::fromLatin1(d.sFlag), chk->isChecked() ? QStringLiteral("S") : QStringLiteral("N")))
        m_frm.mostraRegistro();
    m_frm.atualizaBotoes();
}

void TAbaFiscalProd::BtnPadraoClick(int iImposto)
{
    const TTributosProd::TDefImposto& d = TTributosProd::Impostos().at(iImposto);
    if (d.imposto == TTributosProd::TImposto::Ipi && !haProduto())
        return;
    if (!m_frm.PedeSalvar())
        return;
    abre(QString::fromLatin1(d.sJanelaPadrao));
}

void TAbaFiscalProd::BtnDefinirClick(int iImposto)
{
    const TTributosProd::TDefImposto& d = TTributosProd::Impostos().at(iImposto);
    if (!guarda())
        return;
    if (Grupos[iImposto].chkUsar->isChecked() && d.sNome)
        m_p.Mensagens().Aviso(TTributosProd::AvisoPadrao(d), kAviso);
    abre(QString::fromLatin1(d.sJanelaProduto), {{"iCodEst", m_frm.Cadastro.Codigo()}});
    ListaICMS();
}

void TAbaFiscalProd::BtnExcluirClick(int iImposto)
{
    const TTributosProd::TDefImposto& d = TTributosProd::Impostos().at(iImposto);
    if (!guarda())
        return;
    const int est = m_frm.Cadastro.Codigo();
    bool tem = false;
    if (!TentaCadastro(m_p, [&] { tem = !Tributos.Especifico(d.imposto, est).isEmpty(); }))
        return;
    if (!tem) {
        m_p.Mensagens().Aviso(s("Nenhuma definição para ser excluída."), kAviso);
        return;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja excluir essa definição?"), QStringLiteral("Pergunta")))
        return;
    if (TentaCadastro(m_p, [&] { Tributos.ExcluiEspecifico(d.imposto, est); }))
        m_p.Mensagens().Aviso(s("A definição foi excluída com sucesso."), kAviso);
    ListaICMS();
}

void TAbaFiscalProd::BtnMarcaClick(int iImposto, bool bMarca)
{
    const TTributosProd::TDefImposto& d = TTributosProd::Impostos().at(iImposto);
    if (!haProduto() || !m_p.TemAutorizacao(123))
        return;
    if (!m_p.Mensagens().Pergunta(bMarca ? TTributosProd::PerguntaMarca(d) : TTributosProd::PerguntaDesmarca(d),
                                  QStringLiteral("Pergunta")))
        return;
    manut({{bMarca ? d.sMarca : d.sDesmarca, true}});
}

// ---- "Combustíveis" ------------------------------------------------------------------------------

void TAbaFiscalProd::BtnDefinirCombustivelClick()
{
    if (!guarda())
        return;
    const int est = m_frm.Cadastro.Codigo();
    int chave = -1;
    TentaCadastro(m_p, [&] { chave = Tributos.ChaveCombustivel(est); });
    abre(QStringLiteral("TFrmProdCombustivel"), {{"icodEst", est}, {"iCodCombu", chave}});
    ListaICMS();
}

void TAbaFiscalProd::BtnExcluirCombustivelClick()
{
    if (!guarda())
        return;
    const int est = m_frm.Cadastro.Codigo();
    int chave = -1;
    if (!TentaCadastro(m_p, [&] { chave = Tributos.ChaveCombustivel(est); }))
        return;
    if (chave < 0) {
        m_p.Mensagens().Aviso(s("Esse produto não possui dados de combustível para serem EXCLUÍDOS."), kAviso);
        return;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja excluir os dados de combustível desse produto?"), QStringLiteral("Pergunta")))
        return;
    const bool ok = TentaCadastro(m_p, [&] { Tributos.ExcluiCombustivel(est); });
    ListaICMS();
    if (ok)
        m_p.Mensagens().Informacao(s("Dados de combustível excluídos com sucesso."), s("Informação"));
}

// ---- NCM, CEST, origin -------------------------------------------------------------------------

void TAbaFiscalProd::ImgCESTClick()
{
    if (!haProduto() || !m_frm.PedeSalvar())
        return;
    const QString ncm = m_frm.Cadastro.Texto(QStringLiteral("CM_NCM")).trimmed();
    if (ncm.isEmpty()) {
        m_p.Mensagens().Aviso(QStringLiteral("Preencha o: NCM - antes de usar essa função!"), kAviso);
        return;
    }
    QString cest;
    TentaCadastro(m_p, [&] {
        if (!m_p.DM1)
            m_p.DM1 = new TFrmQuerys1(m_p, &m_p);
        m_p.DM1->bEscolhe = true;
        cest = m_p.DM1->DevolveCest(ncm);
    });
    if (cest.trimmed().isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum CEST encontrado para o NCM preenchido nesse produto."), kAviso);
        return;
    }
    if (!m_frm.Cadastro.DefineCampo(QStringLiteral("CM_CEST"), cest.trimmed()))
        return;
    m_frm.mostraRegistro();
}

void TAbaFiscalProd::DefinirNCMporgrupo1Click()
{
    if (!guarda())
        return;
    abre(QStringLiteral("TFrmNCMGrupo"));
    releProduto();
}

void TAbaFiscalProd::DefinirpadraodeNCMporgrupo1Click()
{
    abre(QStringLiteral("TFrmPadraoNCM"));
    releProduto();
}

void TAbaFiscalProd::BtnOrigemClick()
{
    if (!guarda())
        return;
    IMensagens& msg = m_p.Mensagens();
    if (!msg.Pergunta(s("Essa função definirá a ORIGEM de todos os produtos que NÃO estiverem com o campo:ORIGEM - preenchido.\r"
                        "Essa função poderá demorar alguns minutos. Deseja continuar?"),
                      QStringLiteral("Pergunta"))) {
        ListaICMS();
        return;
    }
    bool ok = false;
    // The origins as the product's own combo lists them.
    const QString t = texto(QStringLiteral("Informe a ORIGEM"),
                            TTributosProd::Origens().join(QLatin1Char('\n')) + s("\n\nEscolha uma das opções acima"), QString(), &ok);
    if (!ok)
        return;
    int origem = 0;
    const QString erro = TTributosProd::VerificaOrigem(t, origem);
    if (!erro.isEmpty()) {
        msg.Aviso(erro, kAviso);
        return;
    }
    manut({{"bDefOrigem", true}, {"iOrigem", origem}});
    ListaICMS();
}

// ---- approximate taxes ---------------------------------------------------------------------------

void TAbaFiscalProd::BtnCarregarTribClick()
{
    if (!guarda())
        return;
    IMensagens& msg = m_p.Mensagens();
    const TCadProd& c = m_frm.Cadastro;
    const QString origem = c.Texto(QStringLiteral("CM_ORI_GEM")).trimmed();
    const QString ncm = c.Texto(QStringLiteral("CM_NCM")).trimmed();
    if (origem.isEmpty()) {
        msg.Aviso(QStringLiteral("A ORIGEM do produto deve ser informada."), kAviso);
        return;
    }
    if (ncm.isEmpty()) {
        msg.Aviso(QStringLiteral("O NCM do produto deve estar preenchido."), kAviso);
        return;
    }
    if (c.Numero(QStringLiteral("CM_POR_CNT_TRIB")) > 0
        && !msg.Pergunta(s("A porcentagem atual será substituída. Deseja continuar?"), QStringLiteral("Pergunta")))
        return;
    bool tem = false;
    if (!TentaCadastro(m_p, [&] { tem = TFrmFuncoes(m_p).TemIBPT(); }) || !tem)
        return;
    QVariant perc;
    bool achou = false;
    if (!TentaCadastro(m_p, [&] { achou = Tributos.PercentualIBPT(ncm, origem, perc); }))
        return;
    if (!achou) {
        msg.Informacao(s("A % aproximada de tributos não foi encontrada."), s("Informação"));
        return;
    }
    if (!m_frm.Cadastro.DefineCampo(QStringLiteral("CM_POR_CNT_TRIB"), perc)
        || !m_frm.Cadastro.DefineCampo(QStringLiteral("CM_FONTE_TRIB"), QStringLiteral("IBPT"))) {
        m_frm.mostraRegistro();
        return;
    }
    if (!m_frm.salva())
        return;
    msg.Informacao(s("Valor atualizado com sucesso."), s("Informação"));
}

void TAbaFiscalProd::BtnCarregarTodosClick()
{
    if (!haProduto() || !m_frm.PedeSalvar())
        return;
    if (m_p.Mensagens().Pergunta(s("Essa função carregará a porcentagem aproximada de tributos de todos os produtos que NÃO estiverem "
                                   "com essa procentagem preenchida e possuirem os campos: ORIGEM e NCM - preenchidos\rEssa função "
                                   "pode demorar alguns minutos. Deseja continuar?"),
                                 QStringLiteral("Pergunta")))
        manut({{"bCarregaTrib", true}});
    ListaICMS();
}

void TAbaFiscalProd::BtnDefinirPorcClick()
{
    if (!haProduto() || !m_frm.PedeSalvar())
        return;
    IMensagens& msg = m_p.Mensagens();
    if (!msg.Pergunta(s("Essa função definirá a PORCENTAGEM APROXIMADA DE TRIBUTOS e a FONTE de todos produtos que NÃO estiverem com "
                        "esses valores informados.\rEssa função poderá demorar alguns minutos. Deseja continuar?"),
                      QStringLiteral("Pergunta"))) {
        ListaICMS();
        return;
    }
    const bool bSobrePor = msg.Pergunta(s("Substituir informações?"), QStringLiteral("Pergunta"));
    bool ok = false;
    const QString t = texto(QStringLiteral("Informe"), QStringLiteral("Informe a Porcentagem"), QString(), &ok);
    if (!ok)
        return;
    double porc = 0;
    const QString erro = TTributosProd::VerificaPercentual(t, porc);
    if (!erro.isEmpty()) {
        msg.Aviso(erro, kAviso);
        return;
    }
    const QString fonte = texto(QStringLiteral("Informe"), QStringLiteral("Informe a FONTE"), QString(), &ok).toUpper();
    if (!ok)
        return;
    if (fonte.trimmed().isEmpty()) {
        msg.Aviso(QStringLiteral("A fonte deve ser informada."), kAviso);
        return;
    }
    manut({{"bTribProd", true}, {"dPorc", porc}, {"sFonte", fonte}, {"bSobrePor", bSobrePor}});
    ListaICMS();
}

void TAbaFiscalProd::BtnTabIBPTClick()
{
    abre(QStringLiteral("TFrmTabIBPT"));
}
