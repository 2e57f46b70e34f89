#include "fiscal/nfe/preparacao/FrmPaginaICMSNFe.h"

#include "core/Utf8.h"
#include "database/Sql.h"
#include "fiscal/nfe/preparacao/DocumentoNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/RecalculoNFe.h"
#include "fiscal/nfe/preparacao/RegrasICMSNFe.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "taxes/TributosIcms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

const QString kColRegTri = QStringLiteral("CM_REG_TRI");
const QString kColCst = QStringLiteral("CM_CST");
const QString kColCsosn = QStringLiteral("CM_CSOSN");
const QString kColSemMva = QStringLiteral("CM_SEM_MVA");
const QString kColMvaAjust = QStringLiteral("CM_MVA_AJUST");

enum TAbaICMS : unsigned { AbaIcms = 1, AbaSt = 2, AbaCred = 4, AbaDeso = 8 };

struct TDisposicaoICMS {
    unsigned abas;
    QStringList paineis;
};

// What each code shows: its tabs and panels (PnlDesoneraICMS shows with its tab).
const std::map<QString, TDisposicaoICMS>& DisposicoesPaginaICMS()
{
    static const std::map<QString, TDisposicaoICMS> m = [] {
        const QStringList base = {"PnlICMS", "PnlAliquotaICMS", "PnlBCICMS", "pnlModBcICMS"};
        const QStringList reduzida = base + QStringList{"PnlReduBcICMS"};
        const QStringList st = {"PnlICMSST", "PnlAliquotaICMSST", "PnlBCICMSST", "PnlAdicICMSST", "PnlReduBcICMSST",
                                "pnlModBcICMSST"};
        const QStringList credito = {"PnlAliquotaCredito"};
        std::map<QString, TDisposicaoICMS> r;
        r["00"] = {AbaIcms, base};
        r["10"] = {AbaIcms | AbaSt, base + st};
        r["010"] = {AbaIcms | AbaSt, base + QStringList{"PnlBcOperPropriaICMS", "PnlUFICMSST"} + st};
        r["20"] = {AbaIcms | AbaDeso, reduzida};
        r["30"] = {AbaSt | AbaDeso, st};
        r["40"] = r["41"] = {AbaIcms | AbaDeso, {"PnlICMS"}};
        r["041"] = {AbaIcms, {"PnlBCICMSUF"}};
        r["50"] = {AbaIcms, {"PnlICMS"}};
        r["51"] = {AbaIcms, {"pnlDiferimentoICMS", "PnlAliquotaICMS", "PnlBCICMS", "PnlReduBcICMS", "pnlModBcICMS"}};
        r["60"] = {AbaSt, {"PnlICMSSTRetAnt"}};
        r["70"] = {AbaIcms | AbaSt | AbaDeso, reduzida + st};
        r["90"] = {AbaIcms | AbaSt, reduzida + QStringList{"PnlUFICMSST"} + st};
        r["090"] = {AbaIcms | AbaSt | AbaDeso, reduzida + st};
        r["101"] = {AbaCred, credito};
        r["102"] = r["103"] = r["300"] = r["400"] = {0, {}};
        r["201"] = {AbaSt | AbaCred, st + credito};
        r["202"] = r["203"] = {AbaSt, st};
        r["500"] = {AbaSt, {"PnlICMSSTRetAnt"}};
        r["900"] = {AbaIcms | AbaSt | AbaCred, reduzida + st + credito};
        return r;
    }();
    return m;
}

QList<QPair<QVariant, QString>> ItensPaginaICMS(const QStringList& textos)
{
    QList<QPair<QVariant, QString>> r;
    for (int i = 0; i < textos.size(); ++i)
        r.append({i, textos[i]});
    return r;
}

QList<QPair<QVariant, QString>> SituacoesPaginaICMS(TPrepNFe& prep, const QString& sTipo, bool bInteiro)
{
    QList<QPair<QVariant, QString>> r;
    QSqlQuery q = Sql::Consulta(prep.Db(),
                                QStringLiteral("SELECT CM_COD_SITU, CM_DES_CRI FROM TAB_SITU_TRIB WHERE CM_TIP_SITU = ? "
                                               "ORDER BY CM_COD_SITU_TRIB"),
                                {sTipo});
    while (q.next()) {
        const QString sCod = q.value(0).toString().trimmed();
        r.append({bInteiro ? QVariant(sCod.toInt()) : QVariant(sCod), q.value(1).toString().trimmed()});
    }
    return r;
}

} // namespace

TPaginaICMSNFe::TPaginaICMSNFe(TPrepNFe& prep, QWidget* parent) : QWidget(parent), m_prep(prep), m_campos(prep)
{
    auto* raiz = new QVBoxLayout(this);

    auto* grupo = new QGroupBox(this);
    wwRadioGroup1 = grupo;
    grupo->setObjectName(QStringLiteral("wwRadioGroup1"));
    auto* lRegime = new QHBoxLayout(grupo);
    RdbSimplesNacional = new QRadioButton(s("Simples Nacional"), grupo);
    RdbSimplesNacional->setObjectName(QStringLiteral("RdbSimplesNacional"));
    RdbTributacaoNormal = new QRadioButton(s("Tributação Normal"), grupo);
    RdbTributacaoNormal->setObjectName(QStringLiteral("RdbTributacaoNormal"));
    lRegime->addWidget(RdbSimplesNacional);
    lRegime->addWidget(RdbTributacaoNormal);
    lRegime->addStretch();
    raiz->addWidget(grupo);
    m_campos.AdicionaControle(RdbSimplesNacional);
    m_campos.AdicionaControle(RdbTributacaoNormal);
    connect(RdbSimplesNacional, &QRadioButton::clicked, this, [this] { RegimeEscolhido(true); });
    connect(RdbTributacaoNormal, &QRadioButton::clicked, this, [this] { RegimeEscolhido(false); });

    auto situacao = [&](const char* nome, const QString& rotulo, QComboBox*& lista, const char* nomeLista,
                        const QString& sColuna, const QString& sTipo, bool bInteiro) {
        auto* p = cria<QWidget>(this, nome);
        auto* f = new QFormLayout(p);
        f->setContentsMargins(0, 0, 0, 0);
        lista = m_campos.Lista(p, sColuna, rotulo, SituacoesPaginaICMS(prep, sTipo, bInteiro));
        lista->setObjectName(QString::fromLatin1(nomeLista));
        f->addRow(rotulo, lista);
        raiz->addWidget(p);
        return p;
    };
    PnlSituNormal = situacao("PnlSituNormal", s("Situação tributária (CST):"), dbLookSituProdNormal,
                             "dbLookSituProdNormal", kColCst, TributosIcms::kNormal, false);
    PnlSituSimples = situacao("PnlSituSimples", s("Situação tributária (CSOSN):"), DbLookSituProdSimples,
                              "DbLookSituProdSimples", kColCsosn, TributosIcms::kSimples, true);

    cxPageImpostos = cria<QTabWidget>(this, "cxPageImpostos");
    raiz->addWidget(cxPageImpostos, 1);
    auto aba = [&](const char* nome, const QString& titulo) {
        auto* t = cria<QWidget>(cxPageImpostos, nome);
        auto* l = new QVBoxLayout(t);
        l->addStretch();
        cxPageImpostos->addTab(t, titulo);
        return t;
    };
    TabICMS = aba("TabICMS", s("ICMS"));
    TabICMSST = aba("TabICMSST", s("ICMS ST"));
    TabCredICMS = aba("TabCredICMS", s("CRÉDITO ICMS"));
    TabDesoICMS = aba("TabDesoICMS", s("DESONERAÇÃO ICMS"));

    // A panel of fields, added to its tab above the tab's closing stretch.
    auto painel = [&](QWidget* t, const char* nome) {
        auto* p = cria<QWidget>(t, nome);
        auto* f = new QFormLayout(p);
        f->setContentsMargins(0, 0, 0, 0);
        auto* l = static_cast<QVBoxLayout*>(t->layout());
        l->insertWidget(l->count() - 1, p);
        m_paineis[QString::fromLatin1(nome)] = p;
        return p;
    };
    auto valor = [&](QWidget* p, const char* coluna, const char* rotulo, bool bMilhares) {
        const QString r = s(rotulo);
        static_cast<QFormLayout*>(p->layout())->addRow(r, m_campos.Valor(p, QString::fromLatin1(coluna), r, bMilhares));
    };
    auto lista = [&](QWidget* p, const char* coluna, const char* rotulo, const QList<QPair<QVariant, QString>>& itens) {
        const QString r = s(rotulo);
        static_cast<QFormLayout*>(p->layout())->addRow(r, m_campos.Lista(p, QString::fromLatin1(coluna), r, itens));
    };

    pnlModBcICMS = painel(TabICMS, "pnlModBcICMS");
    lista(pnlModBcICMS, "CM_MOD_BC", "Modalid. de determ. da BC ICMS:", ItensPaginaICMS(TributosIcms::ModosBcIcms()));
    PnlReduBcICMS = painel(TabICMS, "PnlReduBcICMS");
    valor(PnlReduBcICMS, "CM_PER_REDU_BC_ICMS", "% redução da BC ICMS:", false);
    static_cast<QFormLayout*>(PnlReduBcICMS->layout())
        ->addRow(s("Cód. benefício fiscal da redução (cBenefRBC):"),
                 m_campos.Texto(PnlReduBcICMS, QStringLiteral("CM_BENEF_RBC"), s("Cód. benefício fiscal da redução")));
    PnlAliquotaICMS = painel(TabICMS, "PnlAliquotaICMS");
    valor(PnlAliquotaICMS, "CM_ALQ_ICMS", "Alíquota do ICMS:", false);
    PnlBcOperPropriaICMS = painel(TabICMS, "PnlBcOperPropriaICMS");
    valor(PnlBcOperPropriaICMS, "CM_PER_BC_OPE_PROPRIA", "% BC da operação própria:", false);
    PnlICMS = painel(TabICMS, "PnlICMS");
    valor(PnlICMS, "CM_TOT_ICMS", "ICMS:", true);
    PnlBCICMS = painel(TabICMS, "PnlBCICMS");
    valor(PnlBCICMS, "CM_BC_ICMS", "BC do ICMS:", true);
    pnlDiferimentoICMS = painel(TabICMS, "pnlDiferimentoICMS");
    valor(pnlDiferimentoICMS, "CM_VAL_ICMS_OPE", "Valor do ICMS da operação:", true);
    valor(pnlDiferimentoICMS, "CM_PERC_ICMS_DIF", "% do diferimento:", false);
    valor(pnlDiferimentoICMS, "CM_VAL_ICMS_DIF", "Valor do ICMS diferido:", true);

    pnlModBcICMSST = painel(TabICMSST, "pnlModBcICMSST");
    lista(pnlModBcICMSST, "CM_MOD_BC_ST", "Modalid. de determ. da BC ICMS ST:",
          ItensPaginaICMS(TributosIcms::ModosBcIcmsSt()));
    PnlReduBcICMSST = painel(TabICMSST, "PnlReduBcICMSST");
    valor(PnlReduBcICMSST, "CM_PER_REDU_BC_ICMS_ST", "% redução da BC ICMS ST:", false);
    PnlAdicICMSST = painel(TabICMSST, "PnlAdicICMSST");
    valor(PnlAdicICMSST, "CM_PER_MRG_ICMS_ST", "% margem de valor adic. ICMS ST:", false);
    PnlAliquotaICMSST = painel(TabICMSST, "PnlAliquotaICMSST");
    valor(PnlAliquotaICMSST, "CM_ALQ_ICMS_ST", "Alíquota do ICMS ST:", false);
    PnlUFICMSST = painel(TabICMSST, "PnlUFICMSST");
    {
        QList<QPair<QVariant, QString>> ufs;
        for (const QString& uf : TributosIcms::UFs())
            ufs.append({uf, uf});
        ufs.append({QStringLiteral("EX"), QStringLiteral("EX")});
        lista(PnlUFICMSST, "CM_UF_DEV_ICMS_ST", "UF do ICMS ST devido na operação:", ufs);
    }
    PnlICMSSTRetAnt = painel(TabICMSST, "PnlICMSSTRetAnt");
    valor(PnlICMSSTRetAnt, "CM_BC_ICMS_ST_RET_ANT", "BC do ICMS ST retido anteriormente:", true);
    valor(PnlICMSSTRetAnt, "CM_ALQ_ICMS_ST_RET_ANT", "Alíquota suportada pelo consumidor final:", false);
    valor(PnlICMSSTRetAnt, "CM_VAL_ICMS_SUBSTITUTO", "ICMS próprio do substituto:", true);
    valor(PnlICMSSTRetAnt, "CM_TOT_ICMS_ST_RET_ANT", "ICMS ST retido anteriormente:", true);
    // The CSOSN 500 calculator, which the window opens on the line.
    BtnFazerCalculo = CriaBotao(PnlICMSSTRetAnt, "BtnFazerCalculo", s("Fazer cálculo"));
    m_campos.AdicionaControle(BtnFazerCalculo);
    static_cast<QFormLayout*>(PnlICMSSTRetAnt->layout())->addRow(QString(), BtnFazerCalculo);
    PnlICMSST = painel(TabICMSST, "PnlICMSST");
    valor(PnlICMSST, "CM_TOT_ICMS_ST", "ICMS ST:", true);
    chkSemMVA = m_campos.Marca(PnlICMSST, kColSemMva, s("Sem MVA"));
    chkSemMVA->setObjectName(QStringLiteral("chkSemMVA"));
    chkMVAAjust = m_campos.Marca(PnlICMSST, kColMvaAjust, s("MVA ajustada"));
    chkMVAAjust->setObjectName(QStringLiteral("chkMVAAjust"));
    {
        auto* caixas = new QHBoxLayout;
        caixas->addWidget(chkSemMVA);
        caixas->addWidget(chkMVAAjust);
        caixas->addStretch();
        static_cast<QFormLayout*>(PnlICMSST->layout())->addRow(QString(), caixas);
    }
    PnlBCICMSST = painel(TabICMSST, "PnlBCICMSST");
    valor(PnlBCICMSST, "CM_BC_ICMS_ST", "BC do ICMS ST:", true);
    PnlBCICMSUF = painel(TabICMSST, "PnlBCICMSUF");
    valor(PnlBCICMSUF, "CM_BC_ICMS_ST_RET_UF_REM", "BC do ICMS ST retido na UF remetente:", true);
    valor(PnlBCICMSUF, "CM_TOT_ICMS_ST_RET_UF_REM", "ICMS ST retido na UF remetente:", true);
    valor(PnlBCICMSUF, "CM_BC_ICMS_ST_RET_UF_DEST", "BC do ICMS ST da UF de destino:", true);
    valor(PnlBCICMSUF, "CM_TOT_ICMS_ST_RET_UF_DEST", "ICMS ST da UF de destino:", true);

    PnlAliquotaCredito = painel(TabCredICMS, "PnlAliquotaCredito");
    valor(PnlAliquotaCredito, "CM_ALQ_CRED_SN", "Alíquota aplicável de cálculo do crédito:", false);
    valor(PnlAliquotaCredito, "CM_VAL_CRED_ICMS_SN", "Crédito do ICMS que pode ser aproveitado:", true);

    PnlDesoneraICMS = painel(TabDesoICMS, "PnlDesoneraICMS");
    lista(PnlDesoneraICMS, "CM_MOT_DESON_ICMS", "Motivo da desoneração do ICMS:",
          ItensPaginaICMS(TributosIcms::MotivosDesoneracao()));
    valor(PnlDesoneraICMS, "CM_VAL_DESO_ICMS", "ICMS Desonerado:", true);
    // The ST's relief takes three reasons of the layout, by their codes.
    QList<QPair<QVariant, QString>> motivosST;
    for (const auto& m : TributosIcms::MotivosDesoneracaoST())
        motivosST.append({m.first, m.second});
    lista(PnlDesoneraICMS, "CM_MOT_DESON_ICMS_ST", "Motivo da desoneração do ICMS ST:", motivosST);
    valor(PnlDesoneraICMS, "CM_VAL_DESO_ICMS_ST", "ICMS ST Desonerado:", true);
    // Shown whenever its tab is.
    m_paineis.erase(QStringLiteral("PnlDesoneraICMS"));

    m_campos.AoAlterar = [this](const QString& sColuna) {
        TRegistroNFe* linha = Linha();
        if (sColuna == kColRegTri) {
            iCodScroll = -1;
            OcultaCamposICMSProdutos();
            MostraCamposICMSProduto();
        } else if (sColuna == kColCst || sColuna == kColCsosn) {
            // The chosen code's values from the product's tax row; the line's post decides
            // what else remains. The NFC-e's choice keeps the line's values.
            if (!m_bNFCe)
                m_prep.ICMS().CarregaSituTrib(*linha);
            iCodScroll = -1;
            Mostra(codigoLinha(*linha), linha->Texto(kColRegTri) == QLatin1String("S"));
        } else if (sColuna == kColSemMva || sColuna == kColMvaAjust) {
            m_prep.Recalculo().ReCalculaICMSST(*linha, BaseLinhaNFe(*linha).Reais());
        }
        Alterou();
    };

    OcultaTudo();
    MostraLinha(nullptr);
}

void TPaginaICMSNFe::MostraLinha(TRegistroNFe* linha)
{
    m_campos.Mostra(linha);
    MostraRegime();
    if (!linha) {
        iCodScroll = -1;
        m_sDisposicao.clear();
        OcultaTudo();
        MostraNFCe();
        return;
    }
    // The open and scroll events: a new layout for another line, or for a line whose regime or
    // code changed meanwhile (a quick fill of every line).
    if (Disposicao() != m_sDisposicao)
        iCodScroll = -1;
    OcultaCamposICMSProdutos();
    MostraCamposICMSProduto();
    MostraNFCe();
}

QWidget* TPaginaICMSNFe::grupoNFCe(const QString& sTitulo, const char* sNome, const char* sPrefixo,
                                   std::initializer_list<const char*> codigos)
{
    auto* grupo = new QGroupBox(sTitulo, this);
    grupo->setObjectName(QString::fromLatin1(sNome));
    auto* h = new QHBoxLayout(grupo);
    for (const char* c : codigos) {
        const QString sCodigo = QString::fromLatin1(c);
        auto* r = new QRadioButton(sCodigo, grupo);
        r->setObjectName(QString::fromLatin1(sPrefixo) + sCodigo);
        h->addWidget(r);
        m_situacoesNFCe[sCodigo] = r;
        m_campos.AdicionaControle(r);
        connect(r, &QRadioButton::clicked, this, [this, sCodigo, sTitulo] {
            TRegistroNFe* linha = Linha();
            if (!linha || linha->Texto(kColCst).trimmed() == sCodigo || !m_campos.PodeAlterar()
                || !m_campos.Grava(kColCst, sCodigo, sTitulo))
                MostraNFCe();
        });
    }
    h->addStretch();
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, grupo);
    return grupo;
}

void TPaginaICMSNFe::DefineNFCe()
{
    if (m_bNFCe)
        return;
    m_bNFCe = true;
    // The codes the NFC-e takes of each regime (what its assembly maps): the other regime's are
    // never offered.
    GrpSituNFCeSimples = grupoNFCe(s("Situação tributária (CSOSN)"), "GrpSituNFCeSimples", "RdbCSOSN",
                                   {"101", "102", "103", "300", "400", "500", "900"});
    GrpSituNFCe = grupoNFCe(s("Situação tributária (CST)"), "GrpSituNFCe", "RdbCST", {"00", "20", "40", "41", "60"});
    MostraNFCe();
}

QString TPaginaICMSNFe::codigoLinha(const TRegistroNFe& linha) const
{
    if (!m_bNFCe && linha.Texto(kColRegTri) == QLatin1String("S"))
        return QString::number(linha.Inteiro(kColCsosn));
    return linha.Texto(kColCst).trimmed();
}

void TPaginaICMSNFe::MostraNFCe()
{
    if (!m_bNFCe)
        return;
    wwRadioGroup1->setVisible(false);
    PnlSituNormal->setVisible(false);
    PnlSituSimples->setVisible(false);
    const TRegistroNFe* linha = Linha();
    const bool bSimples = linha && linha->Texto(kColRegTri) == QLatin1String("S");
    GrpSituNFCe->setVisible(linha && !bSimples);
    GrpSituNFCeSimples->setVisible(bSimples);
    const QString sCst = linha ? linha->Texto(kColCst).trimmed() : QString();
    for (auto& [sCodigo, r] : m_situacoesNFCe) {
        // A code outside the group leaves none chosen.
        r->setAutoExclusive(false);
        r->setChecked(sCodigo == sCst);
        r->setAutoExclusive(true);
    }
}

QString TPaginaICMSNFe::Disposicao() const
{
    const TRegistroNFe* linha = Linha();
    if (!linha)
        return {};
    return (linha->Texto(kColRegTri) == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N")) + codigoLinha(*linha);
}

void TPaginaICMSNFe::MostraRegime()
{
    const TRegistroNFe* linha = Linha();
    const bool bSimples = linha && linha->Texto(kColRegTri) == QLatin1String("S");
    // Unchecking both needs the group's exclusivity off for a moment.
    RdbSimplesNacional->setAutoExclusive(false);
    RdbTributacaoNormal->setAutoExclusive(false);
    RdbSimplesNacional->setChecked(linha && bSimples);
    RdbTributacaoNormal->setChecked(linha && !bSimples);
    RdbSimplesNacional->setAutoExclusive(true);
    RdbTributacaoNormal->setAutoExclusive(true);
}

void TPaginaICMSNFe::OcultaTudo()
{
    for (int i = 0; i < cxPageImpostos->count(); ++i)
        cxPageImpostos->setTabVisible(i, false);
    for (auto& p : m_paineis)
        p.second->setVisible(false);
    PnlSituNormal->setVisible(false);
    PnlSituSimples->setVisible(false);
}

void TPaginaICMSNFe::OcultaCamposICMSProdutos()
{
    if (!Linha() || Linha()->Chave() != iCodScroll)
        OcultaTudo();
}

void TPaginaICMSNFe::MostraCamposICMSProduto()
{
    TRegistroNFe* linha = Linha();
    if (!linha || linha->Chave() == iCodScroll)
        return;
    iCodScroll = linha->Chave();
    m_sDisposicao = Disposicao();
    if (linha->Texto(kColRegTri) != QLatin1String("S")) {
        PnlSituNormal->setVisible(true);
        PnlSituSimples->setVisible(false);
        if (!linha->Texto(kColCst).trimmed().isEmpty())
            MostraCamposNormal(linha->Texto(kColCst).trimmed());
    } else {
        PnlSituSimples->setVisible(true);
        PnlSituNormal->setVisible(false);
        const QString sCodigo = codigoLinha(*linha);
        if (sCodigo.toInt() > 0)
            MostraCamposSimples(sCodigo);
    }
}

void TPaginaICMSNFe::MostraCamposNormal(const QString& sSituacao)
{
    Mostra(sSituacao, false);
}

void TPaginaICMSNFe::MostraCamposSimples(const QString& sSituacao)
{
    Mostra(sSituacao, true);
}

void TPaginaICMSNFe::Mostra(const QString& sSituacao, bool bSimples)
{
    // Everything of the former code goes first, whoever lays the page out.
    OcultaTudo();
    PnlSituSimples->setVisible(bSimples);
    PnlSituNormal->setVisible(!bSimples);
    MostraNFCe();
    m_sDisposicao = Disposicao();
    const auto& disposicoes = DisposicoesPaginaICMS();
    const auto it = disposicoes.find(sSituacao);
    if (it == disposicoes.end())
        return;
    const QWidget* abas[] = {TabICMS, TabICMSST, TabCredICMS, TabDesoICMS};
    for (int i = 0; i < 4; ++i)
        cxPageImpostos->setTabVisible(cxPageImpostos->indexOf(const_cast<QWidget*>(abas[i])), (it->second.abas & (1u << i)) != 0);
    for (const QString& p : it->second.paineis)
        m_paineis.at(p)->setVisible(true);
    const int iAtual = cxPageImpostos->currentIndex();
    if (iAtual < 0 || !cxPageImpostos->isTabVisible(iAtual))
        for (int i = 0; i < cxPageImpostos->count(); ++i)
            if (cxPageImpostos->isTabVisible(i)) {
                cxPageImpostos->setCurrentIndex(i);
                break;
            }
}

void TPaginaICMSNFe::RegimeEscolhido(bool bSimples)
{
    TRegistroNFe* linha = Linha();
    const QString sRegime = bSimples ? QStringLiteral("S") : QStringLiteral("N");
    if (!linha || (linha->Texto(kColRegTri) == QLatin1String("S")) == bSimples || !m_campos.PodeAlterar()) {
        MostraRegime();
        return;
    }
    if (!m_campos.Grava(kColRegTri, sRegime, s("Regime tributário")))
        MostraRegime();
}

void TPaginaICMSNFe::Alterou()
{
    // The fields the rules changed, before the window (which may show another row) takes over.
    TRegistroNFe* linha = Linha();
    m_campos.Mostra(linha);
    MostraRegime();
    emit LinhaAlterada();
}
