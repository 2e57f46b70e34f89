#include "purchasing/ProdutosXml.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"

#include <cmath>

namespace {

bool finitosProdutosXml(std::initializer_list<double> valores)
{
    for (double v : valores)
        if (!std::isfinite(v))
            return false;
    return true;
}

QVariant numeroProdutosXml(const QString& t)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

} // namespace

TProdutosXml::TProdutosXml(TDMPrincipal& dm, TImportaXml& imp) : m_dm(dm), m_imp(imp), m_cad(dm) {}

void TProdutosXml::posta(TItemXml& it)
{
    m_imp.Posta(it);
}

// ---- showing a row ------------------------------------------------------------------------------

bool TProdutosXml::MostraLinha(TItemXml& it)
{
    const int cod = m_imp.Correspondente(it);
    if (cod <= 0)
        return false;
    if (it.bCadNovo) {
        // A product registered meanwhile (the register opened from this page) takes the row,
        // with its stock unit and conversion, so the invoice's quantity enters in its unit.
        m_imp.Vincula(it, cod);
        posta(it);
    }
    return true;
}

QStringList TProdutosXml::AplicacoesDoProduto(int iCodEst)
{
    QStringList r;
    QSqlQuery q = Sql::Consulta(m_dm.DBAUTO(),
                                QStringLiteral("SELECT CM_DESCRICAO FROM TAB_APLICACAO_PROD WHERE CM_COD_EST = ? "
                                               "ORDER BY CM_COD_APLICACAO"),
                                {iCodEst});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

TImportaXml::TUsoCodigos TProdutosXml::Sinais(const TItemXml& it)
{
    TImportaXml::TUsoCodigos cadastro, xml;
    if (!it.bCadNovo)
        return cadastro;
    m_imp.UsoDosCodigos(it, cadastro, xml);
    cadastro.bAut = cadastro.bAut || xml.bAut;
    cadastro.bFor = cadastro.bFor || xml.bFor;
    cadastro.bBar = cadastro.bBar || xml.bBar;
    return cadastro;
}

// ---- "VALORES" ----------------------------------------------------------------------------------

double TProdutosXml::Valor(const TItemXml& it, TPrecoXml campo)
{
    switch (campo) {
    case TPrecoXml::Acrescimo:
        return it.dAcrCmp;
    case TPrecoXml::Custo:
        return it.iValCust.Reais();
    case TPrecoXml::Margem:
        return it.dPorLcr;
    case TPrecoXml::Venda:
        return it.iValVnd.Reais();
    case TPrecoXml::Desconto:
        return it.dDesVrj;
    case TPrecoXml::Venda2:
        return it.iValVrj.Reais();
    }
    return 0;
}

bool TProdutosXml::Cadeia(TItemXml& it, TPrecoXml campo, double valor, QString* sErro)
{
    double cmp = it.iValCmp.Reais(), cust = it.iValCust.Reais(), vnd = it.iValVnd.Reais(), vrj = it.iValVrj.Reais();
    double acr = it.dAcrCmp, lcr = it.dPorLcr, des = it.dDesVrj;
    const auto falha = [sErro](const char* m) {
        if (sErro)
            *sErro = s(m);
        return false;
    };
    if (!std::isfinite(valor))
        return falha(campo == TPrecoXml::Acrescimo ? "Valor inválido" : "Não foi possível recalcular o valor de venda.");
    bool venda = false, venda2 = false;
    switch (campo) {
    case TPrecoXml::Acrescimo:
        acr = valor;
        cust = acr > 0 ? Texto::TruncaValor(cmp + cmp * acr / 100) : cmp;
        if (!finitosProdutosXml({cust}))
            return falha("Valor inválido");
        venda = true;
        break;
    case TPrecoXml::Custo:
        cust = valor;
        if (cmp > 0) {
            acr = cust * 100 / cmp - 100;
        } else if (cust > 0) {
            cmp = cust;
            acr = 0;
        } else {
            cmp = cust = vnd;
            acr = lcr = 0;
        }
        venda = true;
        break;
    case TPrecoXml::Margem:
        lcr = valor;
        venda = true;
        break;
    case TPrecoXml::Venda:
        vnd = valor;
        if (cust > 0) {
            lcr = vnd * 100 / cust - 100;
        } else if (vnd > 0) {
            cust = vnd;
            lcr = 0;
        } else {
            cust = vnd = lcr = 0;
        }
        venda2 = true;
        break;
    case TPrecoXml::Desconto:
        des = valor;
        venda2 = true;
        break;
    case TPrecoXml::Venda2:
        vrj = valor;
        if (vrj > 0) {
            // Without a sale value there is no percentage to work the second one from.
            if (vnd <= 0)
                return falha("Não foi possível recalcular o valor de venda 2.");
            des = 100 - vrj * 100 / vnd;
        } else {
            vrj = vnd;
            des = 0;
        }
        break;
    }
    if (venda) {
        vnd = lcr > 0 ? Texto::TruncaValor(cust * (lcr / 100 + 1)) : cust;
        if (!finitosProdutosXml({vnd, cust, acr}))
            return falha("Não foi possível recalcular o valor de venda.");
        venda2 = true;
    }
    if (venda2) {
        vrj = des != 0 ? Texto::TruncaValor(vnd - vnd * des / 100) : vnd;
        if (!finitosProdutosXml({vrj, lcr, des}))
            return falha("Não foi possível recalcular o valor de venda 2.");
    }
    it.iValCmp = TCentavos::DeReais(Texto::TruncaValor(cmp));
    it.iValCust = TCentavos::DeReais(Texto::TruncaValor(cust));
    it.iValVnd = TCentavos::DeReais(Texto::TruncaValor(vnd));
    it.iValVrj = TCentavos::DeReais(Texto::TruncaValor(vrj));
    it.dAcrCmp = acr;
    it.dPorLcr = lcr;
    it.dDesVrj = des;
    return true;
}

bool TProdutosXml::SaiPreco(TItemXml& it, TPrecoXml campo, double valor)
{
    TItemXml novo = it;
    QString erro;
    if (!Cadeia(novo, campo, valor, &erro)) {
        m_dm.Mensagens().Aviso(erro, kAviso);
        return false;
    }
    posta(novo);
    it = novo;
    return true;
}

// ---- the item's details -------------------------------------------------------------------------

bool TProdutosXml::DefineCfop(TItemXml& it, const QString& sCfop, bool bPainelNovo)
{
    bool bloqueia = false;
    const QString aviso = TImportaXml::ConfereCfop(sCfop, bPainelNovo, bloqueia);
    if (!aviso.isEmpty())
        m_dm.Mensagens().Aviso(aviso, kAviso);
    if (bloqueia)
        return false;
    const QString cfop = sCfop.trimmed().left(4);
    if (cfop != it.sCfopEntSped) {
        it.sCfopEntSped = cfop;
        posta(it);
    }
    return true;
}

void TProdutosXml::DefineDestinacao(TItemXml& it, const QString& sDestinacao)
{
    it.sDestinacao = sDestinacao == QLatin1String("INSUMO") ? QStringLiteral("INSUMO") : QStringLiteral("VENDA");
    posta(it);
}

void TProdutosXml::DefineConversao(TItemXml& it, const QString& sUnidade, const QString& sFatConv, double dQtdConv)
{
    it.sUniDadEntr = sUnidade.trimmed().toUpper().left(2);
    it.sFatConv = sFatConv == QLatin1String("D") ? QStringLiteral("D") : QStringLiteral("M");
    it.dQtdConv = dQtdConv > 0 && std::isfinite(dQtdConv) ? dQtdConv : 1;
    posta(it);
}

void TProdutosXml::DefineFabricante(TItemXml& it, int iCodFab)
{
    it.iCodFab = iCodFab > 0 ? iCodFab : 0;
    posta(it);
}

void TProdutosXml::DefineGrupo(TItemXml& it, int iCodGrp)
{
    const int grupo = iCodGrp > 0 ? iCodGrp : 0;
    if (grupo != it.iCodGrp)
        it.iCodSub = 0;
    it.iCodGrp = grupo;
    posta(it);
}

void TProdutosXml::DefineSubgrupo(TItemXml& it, int iCodSub)
{
    it.iCodSub = it.iCodGrp > 0 && iCodSub > 0 ? iCodSub : 0;
    posta(it);
}

void TProdutosXml::DefineAplicacao(TItemXml& it, const QString& sAplicacao)
{
    // Each line break becomes the ", " the post puts between lines, whichever form the box gave.
    QString t = sAplicacao;
    t.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    it.sAplIca = t.left(2000);
    posta(it);
}

void TProdutosXml::DefineCodigo(TItemXml& it, const QString& sColuna, const QString& sCodigo)
{
    const QString codigo = sCodigo.trimmed().toUpper();
    if (sColuna == QLatin1String("CM_COD_ORG"))
        it.sCodOrg = codigo.left(50);
    else if (sColuna == QLatin1String("CM_COD_AUT"))
        it.sCodAut = codigo.left(50);
    else if (sColuna == QLatin1String("CM_COD_FOR"))
        it.sCodFor = codigo.left(50);
    else if (sColuna == QLatin1String("CM_COD_BAR"))
        it.sCodBar = codigo.left(254);
    else
        return;
    posta(it);
}

void TProdutosXml::DefineLocalTexto(TItemXml& it, const QString& sLocal)
{
    it.sLocEst = sLocal.trimmed().left(50);
    posta(it);
}

void TProdutosXml::UsaLocal(TItemXml& it, int iCodLocal)
{
    if (iCodLocal <= 0)
        return;
    it.iCodLoc = iCodLocal;
    posta(it);
}

bool TProdutosXml::LimpaLocal(TItemXml& it)
{
    if (!m_dm.Mensagens().Pergunta(s("Deseja apagar a LOCALIZAÇÃO selecionada para esse produto?"), QStringLiteral("PERGUNTA")))
        return false;
    it.iCodLoc = -1;
    posta(it);
    return true;
}

QString TProdutosXml::NomeLocal(int iCodLocal)
{
    if (iCodLocal <= 0)
        return {};
    return Sql::Primeiro(m_dm.DBAUTO(), QStringLiteral("SELECT CM_DES_CRI FROM TAB_LOCAL_PROD WHERE CM_COD_LOCAL = ?"),
                         {iCodLocal})
        .toString();
}

QList<TItemCadProd> TProdutosXml::Fabricantes()
{
    return m_cad.Fabricantes();
}

QList<TItemCadProd> TProdutosXml::Grupos()
{
    return m_cad.Grupos();
}

QList<TItemCadProd> TProdutosXml::Subgrupos(int iCodGrp)
{
    if (iCodGrp <= 0)
        return {};
    return m_cad.Subgrupos(iCodGrp);
}

const QStringList& TProdutosXml::Unidades()
{
    static const QStringList u{QStringLiteral("BD"), QStringLiteral("CL"), QStringLiteral("CT"), QStringLiteral("CX"),
                               QStringLiteral("FC"), QStringLiteral("FD"), QStringLiteral("GL"), QStringLiteral("JG"),
                               QStringLiteral("KG"), QStringLiteral("KT"), QStringLiteral("LT"), QStringLiteral("MT"),
                               QStringLiteral("PA"), QStringLiteral("PC"), s("PÇ"),            QStringLiteral("PT"),
                               QStringLiteral("SC"), QStringLiteral("UN")};
    return u;
}

// ---- settings -----------------------------------------------------------------------------------

bool TProdutosXml::LocalAutomatico()
{
    return Sql::Primeiro(m_dm.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_TIP_LOCAL FROM TAB_CON_FIG")).toString().trimmed()
           == QLatin1String("AT");
}

bool TProdutosXml::MostraVenda2()
{
    return Texto::StringToBoolean(
        Sql::Primeiro(m_dm.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_PED_TIP_VAL FROM TAB_CON_FIG")).toString());
}

bool TProdutosXml::AlteraModoLocal(bool bAutomatico)
{
    if (!m_dm.TemAutorizacao(132))
        return false;
    const QString pergunta =
        bAutomatico ? s("Confirma alteração da configuração para automática.\rCom essa configuração a localização no estoque é "
                        "criada por meio da\raba: PRODUTOS > LOCALIZAÇÃO INTERNA.\rConfirma alteração na configuração?")
                    : s("Com essa configuração a localização no estoque se torna um campo de preencimento livre.\rDeseja "
                        "utilizar o preenchimento livre?");
    if (!m_dm.Mensagens().Pergunta(pergunta, kPergunta))
        return false;
    Sql::Consulta(m_dm.DBAUTO(), QStringLiteral("UPDATE TAB_CON_FIG SET CM_TIP_LOCAL = ?"),
                  {bAutomatico ? QStringLiteral("AT") : QStringLiteral("MA")});
    m_dm.AbreCfgGer();
    m_dm.Mensagens().Informacao(bAutomatico ? s("Configuração alterada com sucesso!") : s("Configuração alterada com sucesso."),
                                kInformacao);
    return true;
}

QVariantMap TProdutosXml::CamposNovoProduto(const TItemXml& it)
{
    QVariantMap m;
    // The purchase value per stock unit, in the unit the product is kept in.
    m.insert(QStringLiteral("CM_VAL_CMP"), it.dQtdEntr > 0 ? Texto::Arredonda(it.iValLiq.Reais() / it.dQtdEntr) : 0.0);
    m.insert(QStringLiteral("CM_ACR_CMP"), it.dAcrCmp);
    m.insert(QStringLiteral("CM_VAL_CUST"), it.iValCust.Reais());
    m.insert(QStringLiteral("CM_POR_LCR"), it.dPorLcr);
    m.insert(QStringLiteral("CM_VAL_VND"), it.iValVnd.Reais());
    m.insert(QStringLiteral("CM_DES_VRJ"), it.dDesVrj);
    m.insert(QStringLiteral("CM_VAL_VRJ"), it.iValVrj.Reais());
    m.insert(QStringLiteral("CM_DESTINACAO"), it.sDestinacao);
    m.insert(QStringLiteral("CM_UNI_DAD"), it.sUniDadEntr.left(2).toUpper());
    m.insert(QStringLiteral("CM_STA_TUS"), QStringLiteral("AT"));
    m.insert(QStringLiteral("CM_DES_PROD"), it.sDesCri.toUpper());
    m.insert(QStringLiteral("CM_IPPT"), QStringLiteral("T"));
    m.insert(QStringLiteral("CM_TRI_BUT"), it.sTriBut);
    m.insert(QStringLiteral("CM_SRZ_ECF"), QStringLiteral("N"));
    m.insert(QStringLiteral("CM_COD_ALQ"), it.iCodAlq);
    const auto texto = [&m](const char* coluna, const QString& v) {
        if (!v.trimmed().isEmpty())
            m.insert(QString::fromLatin1(coluna), v.trimmed());
    };
    texto("CM_NCM", it.sNcm.left(8));
    texto("CM_COD_AUT", it.sCodAut);
    texto("CM_COD_FOR", it.sCodFor);
    texto("CM_COD_ORG", it.sCodOrg);
    texto("CM_COD_BAR", it.sCodBar);
    texto("CM_LOC_EST", it.sLocEst);
    texto("CM_APL_ICA", it.sAplIca);
    for (const auto& [coluna, valor] : {std::pair{"CM_CST", numeroProdutosXml(it.sCst)},
                                        std::pair{"CM_CSOSN", numeroProdutosXml(it.sCsosn)}})
        if (valor.isValid())
            m.insert(QString::fromLatin1(coluna), valor);
    for (const auto& [coluna, valor] : {std::pair{"CM_COD_LOC", it.iCodLoc}, std::pair{"CM_COD_GRP", it.iCodGrp},
                                        std::pair{"CM_COD_SUB", it.iCodSub}, std::pair{"CM_COD_FAB", it.iCodFab}})
        if (valor > 0)
            m.insert(QString::fromLatin1(coluna), valor);
    return m;
}
