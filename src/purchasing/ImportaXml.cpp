#include "purchasing/ImportaXml.h"

#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/GeradoresChave.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "products/FilaSufixos.h"
#include "dfe/core/RotinasAuxiliares.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "products/CadProd.h"
#include "context/DMPrincipal.h"
#include "taxes/TransicaoTributos.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

const QString kForProdImportaXml = QStringLiteral("CM_COD_FOR_PROD");

QString sn(bool b)
{
    return b ? QStringLiteral("S") : QStringLiteral("N");
}

bool ehSImportaXml(const QVariant& v)
{
    return v.toString().trimmed() == QLatin1String("S");
}

QVariant textoOuNuloImportaXml(const QString& t)
{
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

// A CST or CSOSN text as the integer columns keep it; none when it is no number.
QVariant numeroOuNuloImportaXml(const QString& t)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant(QMetaType::fromType<int>());
}

TCentavos centavosImportaXml(double reais)
{
    return TCentavos::DeReais(reais);
}

// The comparison and code columns a setting may name: never pasted into a statement otherwise.
bool colunaCodigoImportaXml(const QString& c)
{
    return c == QLatin1String("CM_COD_AUT") || c == QLatin1String("CM_COD_FOR") || c == QLatin1String("CM_COD_BAR")
           || c == QLatin1String("CM_COD_ORG");
}

void defineCodigoImportaXml(TItemXml& it, const QString& coluna, const QString& codigo)
{
    if (coluna == QLatin1String("CM_COD_AUT"))
        it.sCodAut = codigo;
    else if (coluna == QLatin1String("CM_COD_FOR"))
        it.sCodFor = codigo;
    else if (coluna == QLatin1String("CM_COD_BAR"))
        it.sCodBar = codigo;
    else if (coluna == QLatin1String("CM_COD_ORG"))
        it.sCodOrg = codigo;
}

} // namespace

// ---- settings -----------------------------------------------------------------------------------

bool TCfgImpXml::Carrega(TDMPrincipal& dm)
{
    QSqlQuery q = Sql::Consulta(dm.DBAUTO(),
                                QStringLiteral("SELECT FIRST 1 CM_COD_CFG_IMP_XML, CM_COD_PROD, CM_DIR_COD_BAR, CM_USA_EMI, "
                                               "CM_ATU_CMP, CM_MAN_VAL_VND, CM_EMBUTIR, CM_CAD_COD_PROD, CM_IPI "
                                               "FROM TAB_CFG_IMP_XML ORDER BY CM_COD_CFG_IMP_XML"));
    if (!q.next())
        return false;
    iCodigo = q.value(0).toInt();
    sCodProd = q.value(1).toString().trimmed();
    sDirCodBar = q.value(2).toString();
    bUsaEmi = ehSImportaXml(q.value(3));
    bAtuCmp = ehSImportaXml(q.value(4));
    bManValVnd = ehSImportaXml(q.value(5));
    bEmbutir = ehSImportaXml(q.value(6));
    sCadCodProd = q.value(7).toString().trimmed();
    if (sCadCodProd.isEmpty())
        sCadCodProd = QStringLiteral("NENHUM");
    bIpi = ehSImportaXml(q.value(8));
    return true;
}

void TCfgImpXml::Salva(TDMPrincipal& dm) const
{
    Sql::Consulta(dm.DBAUTO(),
                  QStringLiteral("UPDATE TAB_CFG_IMP_XML SET CM_COD_PROD = ?, CM_DIR_COD_BAR = ?, CM_USA_EMI = ?, "
                                 "CM_ATU_CMP = ?, CM_MAN_VAL_VND = ?, CM_EMBUTIR = ?, CM_CAD_COD_PROD = ?, CM_IPI = ? "
                                 "WHERE CM_COD_CFG_IMP_XML = ?"),
                  {sCodProd, sDirCodBar, sn(bUsaEmi), sn(bAtuCmp), sn(bManValVnd), sn(bEmbutir), sCadCodProd, sn(bIpi),
                   iCodigo});
}

QStringList TCfgImpXml::Comparacoes(TDMPrincipal& dm)
{
    QStringList r;
    QSqlQuery q = Sql::Consulta(dm.DBAUTO(), QStringLiteral("SELECT CM_COD_IMP_XML FROM TAB_COD_IMP_XML"));
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

// ---- item prices --------------------------------------------------------------------------------

void TItemXml::Recalcula()
{
    if (dQtdConv <= 0)
        dQtdConv = 1;
    // Stock quantities are kept to the thousandth (2,125 stays 2,125).
    dQtdEntr = Texto::RoundTo2(sFatConv == QLatin1String("M") ? dQtdConv * dQtd : dQtd / dQtdConv, -3);
    const double cmp = dQtdEntr > 0 ? Texto::RoundTo2(iValLiq.Reais() / dQtdEntr) : 0;
    double cust = iValCust.Reais();
    double vnd = iValVnd.Reais();
    double vrj = iValVrj.Reais();
    if (cmp > 0)
        cust = Texto::RoundTo2(cmp + cmp * dAcrCmp / 100);
    if (cust > 0)
        vnd = Texto::RoundTo2(cust + cust * dPorLcr / 100);
    if (vnd > 0)
        vrj = Texto::RoundTo2(vnd - vnd * dDesVrj / 100);
    iValCmp = centavosImportaXml(Texto::TruncaValor(cmp));
    iValCust = centavosImportaXml(Texto::TruncaValor(cust));
    iValVnd = centavosImportaXml(Texto::TruncaValor(vnd));
    iValVrj = centavosImportaXml(vrj);
    sAplIca.remove(QLatin1Char('\n'));
    sAplIca.replace(QLatin1Char('\r'), QLatin1String(", "));
}

void TImportaXml::PrevisaoApos(TItemXml& it, const TPrecosProdXml& p)
{
    const TCentavos v = it.iValCmp;
    const TCentavos c = it.iValCust;
    if ((p.iValCmp == v && p.iValCust == c) || !it.bAtuCmp) {
        it.iValCmpApos = p.iValCmp;
        it.dAcrCmpApos = p.dAcrCmp;
        it.iValCustApos = p.iValCust;
        it.dPorLcrApos = p.dPorLcr;
        it.iValVndApos = p.iValVnd;
        return;
    }
    const double dv = v.Reais();
    const double a = p.dAcrCmp, m = p.dPorLcr;
    const double custo = a > 0 ? Texto::RoundTo2(dv + dv * a / 100) : dv;
    double venda = 0, margem = 0;
    if (!it.bManValVnd) {
        venda = m > 0 ? Texto::RoundTo2(custo * (m / 100 + 1)) : (a > 0 ? Texto::RoundTo2(custo) : dv);
        margem = m;
    } else {
        const double sv = p.iValVnd.Reais();
        if (sv > 0 && custo > 0 && centavosImportaXml(sv) != centavosImportaXml(custo)) {
            venda = sv;
            margem = Texto::RoundTo2(sv * 100 / custo - 100);
        } else {
            venda = custo;
        }
    }
    it.iValCmpApos = v;
    it.dAcrCmpApos = a;
    it.iValCustApos = centavosImportaXml(custo);
    it.dPorLcrApos = margem;
    it.iValVndApos = centavosImportaXml(venda);
}

bool TImportaXml::NovosPrecos(const TPrecosProdXml& p, TCentavos iNovoCusto, TCentavos iNovaCompra, bool bManValVnd,
                              TNovosPrecos& r)
{
    if (p.iValCmp == iNovaCompra && p.iValCust == iNovoCusto)
        return false;
    const double v = iNovaCompra.Reais();
    const double c = iNovoCusto.Reais();
    double custo = 0, venda = 0, venda2 = 0, margem = 0;
    if (!bManValVnd) {
        const double a = p.dAcrCmp, m = p.dPorLcr, d = p.dDesVrj;
        if (a > 0 || m > 0) {
            custo = a > 0 ? Texto::RoundTo2(v + a * v / 100) : Texto::RoundTo2(v);
            venda = m > 0 ? Texto::RoundTo2(custo * (m / 100 + 1)) : Texto::RoundTo2(custo);
        } else {
            custo = venda = v;
        }
        // Without a discount the second sale value is the sale value, never 0.
        venda2 = d > 0 ? (venda > 0 ? Texto::RoundTo2(venda * (1 - d / 100)) : 0) : venda;
        margem = m;
    } else {
        const double sv = p.iValVnd.Reais();
        const bool vIgualS = iNovaCompra == p.iValVnd;
        custo = (c > 0 && v > 0) ? (vIgualS ? Texto::RoundTo2(v) : Texto::RoundTo2(c)) : v;
        if (sv > 0 && custo > 0) {
            if (vIgualS) {
                venda = Texto::RoundTo2(custo);
            } else {
                venda = Texto::RoundTo2(sv);
                margem = Texto::RoundTo2(sv * 100 / custo - 100);
            }
        } else {
            venda = custo;
        }
        venda2 = p.iValVrj.Reais();
    }
    r.iValCmp = iNovaCompra;
    r.iValCust = centavosImportaXml(custo);
    r.iValVnd = centavosImportaXml(venda);
    r.iValVrj = centavosImportaXml(venda2);
    r.dPorLcr = margem;
    return true;
}

QString TImportaXml::ConfereCfop(const QString& sCfop, bool bPainelNovo, bool& bBloqueia)
{
    bBloqueia = false;
    const QString c = sCfop.trimmed();
    if (c.isEmpty())
        return {};
    if (c.at(0) != QLatin1Char('1') && c.at(0) != QLatin1Char('2') && c.at(0) != QLatin1Char('3')) {
        bBloqueia = true;
        return bPainelNovo ? s("CFOP de Entrada inválido!")
                           : s("CFOP de Entrada inválido! O CFOP de entrada do SPED deve começar com 1, 2 ou 3.");
    }
    if (c.size() != 4)
        return s("O CFOP de Entrada deve conter 4 caracteres.");
    for (const QChar ch : c)
        if (!ch.isDigit())
            return s("O CFOP de Entrada deve conter apenas números.");
    return {};
}

QString TImportaXml::FormataCep(const QString& sCep)
{
    QString d;
    for (const QChar c : sCep)
        if (c.isDigit())
            d += c;
    if (d.isEmpty())
        return {};
    return d.left(5) + QLatin1Char('-') + d.mid(5, 5);
}

// ---- reading and staging ------------------------------------------------------------------------

TImportaXml::TImportaXml(TDMPrincipal& dm) : m_dm(dm), m_prep(dm.DBAUTO())
{
    sEstacao = dm.NomePCImpCaixa();
    cfg.Carrega(dm);
}

int TImportaXml::FornecedorDoXml()
{
    // A numeric CNPJ (or CPF) is compared by its digits; an alphanumeric one by its digits and
    // capitals, the register keeping what was typed (small letters included).
    const bool alfanumerico = Texto::SoCaracteresCnpj(nfe.sCnpjCpf) != zvAuxiliar::SomenteDigitos(nfe.sCnpjCpf);
    const auto caracteres = [alfanumerico](const QString& t) {
        return alfanumerico ? Texto::SoCaracteresCnpj(t) : zvAuxiliar::SomenteDigitos(t);
    };
    const QString digitos = caracteres(nfe.sCnpjCpf);
    if (digitos.isEmpty())
        return -1;
    // The register keeps the number as typed ("11.222.333/0001-81"): the rows whose text holds
    // these characters in order, whatever stands between them, then the first whose characters
    // are these. LIKE compares as the column's collation does, so the capitals are looked up
    // upper-cased and the text's own case is compared here.
    QString padrao = QStringLiteral("%");
    for (const QChar c : digitos)
        padrao += c + QStringLiteral("%");
    QSqlQuery& q = m_prep.Consulta(QStringLiteral("SELECT CM_COD_FOR, CM_CNPJ_FOR FROM TAB_CAD_FOR WHERE UPPER(CM_CNPJ_FOR) LIKE ? "
                                                "ORDER BY CM_COD_FOR"),
                                   {padrao});
    int r = -1;
    while (r < 0 && q.next())
        if (caracteres(q.value(1).toString()) == digitos)
            r = q.value(0).toInt();
    q.finish();
    return r;
}

void TImportaXml::SelecionaFornecedor(int iCodFor)
{
    iCodForSel = iCodFor;
    bNovoFornecedor = false;
}

void TImportaXml::MarcaNovoFornecedor(bool bMarca)
{
    bNovoFornecedor = bMarca;
    if (bMarca)
        iCodForSel = -1;
}

QString TImportaXml::RecusaChaveImportada()
{
    QSqlQuery& q = m_prep.Consulta(QStringLiteral("SELECT FIRST 1 CM_COD_NF, CM_NR_NF, COALESCE(CM_DAT_NF, CM_DAT_EMI) "
                                                  "FROM TAB_CAD_NF WHERE CM_CHV_NFE = ? ORDER BY CM_COD_NF"),
                                   {nfe.sChave});
    if (!q.next())
        return QString();
    const QString r = s("Essa NF-e já foi importada: é a ENTRADA DE PRODUTO de código %1 (NF número %2, de %3). Uma NF-e "
                        "entra no estoque uma única vez, e nada foi gravado agora.")
                          .arg(q.value(0).toString(), q.value(1).toString().trimmed(),
                               q.value(2).toDate().toString(QStringLiteral("dd/MM/yyyy")));
    q.finish();
    return r;
}

TItemXml TImportaXml::Prepara(const TItemNFeCompra& x, const TCfgImpXml& cfg)
{
    TItemXml it;
    it.iNumIteXml = x.iPosicao;
    it.sCodProd = x.sCodProd.toUpper();
    it.sCodEan = x.sCodEan;
    it.sCodEanTrib = x.sCodEanTrib;
    it.sDesCri = x.sDescricao.left(120);
    it.sNcm = x.sNcm.left(15);
    it.sUniDad = x.sUnidade.left(2);
    it.dQtd = x.dQtd;
    it.dValUni = x.dValUni;
    it.sUniTrib = x.sUnidadeTrib.left(6);
    it.dQtdTrib = x.dQtdTrib;
    it.iValBrt = x.iValProd;
    it.iValDes = x.iDesconto;
    it.iFrete = x.iFrete;
    it.iSeguro = x.iSeguro;
    it.iOutros = x.iOutros;
    it.iIcmsSt = x.iIcmsSt;
    it.iValIpi = x.iIpi;
    it.sCsosn = x.sCsosn.left(3);
    it.sCest = x.sCest.left(7);
    it.sOrigem = x.sOrigem.left(1);
    it.sCst = x.sCst.isEmpty() ? QString() : (x.sOrigem + x.sCst).left(3);
    if (cfg.bEmbutir)
        it.iValBrt = it.iOutros + it.iValBrt + it.iIcmsSt + it.iSeguro + it.iFrete;
    if (cfg.bIpi)
        it.iValBrt = it.iValIpi + it.iValBrt;
    it.iValLiq = it.iValBrt - it.iValDes;
    if (cfg.sCodProd != kForProdImportaXml)
        defineCodigoImportaXml(it, cfg.sCodProd, it.sCodProd);
    if (cfg.sCadCodProd.toUpper() != QLatin1String("NENHUM"))
        defineCodigoImportaXml(it, cfg.sCadCodProd.toUpper(), it.sCodProd);
    it.bAtuCmp = cfg.bAtuCmp;
    it.bManValVnd = cfg.bManValVnd;
    it.dQtdEntr = it.dQtd;
    it.sUniDadEntr = it.sUniDad;
    return it;
}

bool TImportaXml::Le(const QByteArray& dados, QString* sErro)
{
    TNFeCompra lida;
    if (!lida.Le(dados, sErro))
        return false;
    nfe = lida;
    itens.clear();
    iCodForSel = FornecedorDoXml();
    bNovoFornecedor = false;
    bAtualizaFornecedor = false;
    // The shop's day on the fiscal clock, which dates its documents and places them in a month of
    // the books: the server's own date is another in the last hours of a month's last day.
    const QDate hoje = RelogioFiscal::Hoje(m_dm);
    dEmissao = nfe.dEmissao.isValid() ? nfe.dEmissao : hoje;
    dEntrada = cfg.bUsaEmi ? dEmissao : hoje;

    // One reading, one transaction: the items matched, this station's earlier rows gone and the
    // new ones staged whole.
    TUnitOfWork u(m_dm.DBAUTO());
    QList<TItemXml> novos;
    for (const TItemNFeCompra& x : std::as_const(nfe.itens)) {
        if (x.dQtd <= 0)
            continue;
        TItemXml it = Prepara(x, cfg);
        const int cod = Correspondente(it);
        if (cod > 0) {
            Vincula(it, cod);
        } else {
            it.iCodEst = -1;
            it.bCadNovo = true;
            it.sCfopEntSped = cfopEntrada(QStringLiteral("S"), {}, it.sDestinacao);
        }
        const TCentavos cmp = it.dQtd > 0 ? centavosImportaXml(it.iValLiq.Reais() / it.dQtd) : TCentavos();
        it.iValCmp = it.iValCust = it.iValVnd = it.iValVrj = cmp;
        it.Recalcula();
        if (!it.bCadNovo && it.iCodEst > 0)
            PrevisaoApos(it, PrecosProduto(it.iCodEst));
        novos << it;
    }

    m_prep.Consulta(QStringLiteral("DELETE FROM TAB_ITE_XML WHERE CM_ESTACAO = ?"), {sEstacao});
    for (TItemXml& it : novos)
        insereItem(it);
    u.Confirma();
    itens = novos;
    return true;
}

// ---- matching -----------------------------------------------------------------------------------

int TImportaXml::Correspondente(const TItemXml& it)
{
    if (it.sCodProd.isEmpty())
        return -1;
    QVariant v;
    if (cfg.sCodProd == kForProdImportaXml) {
        if (iCodForSel < 1)
            return -1;
        v = m_prep.Primeiro(QStringLiteral("SELECT FIRST 1 P.CM_COD_EST FROM TAB_FOR_NEC_PROD F JOIN TAB_CAD_PROD P "
                                         "ON P.CM_COD_EST = F.CM_COD_EST WHERE F.CM_COD_FOR = ? AND F.CM_COD_PROD = ?"),
                          {iCodForSel, it.sCodProd});
    } else if (colunaCodigoImportaXml(cfg.sCodProd) && cfg.sCodProd != QLatin1String("CM_COD_ORG")) {
        v = m_prep.Primeiro(QStringLiteral("SELECT FIRST 1 CM_COD_EST FROM TAB_CAD_PROD WHERE %1 = ?").arg(cfg.sCodProd),
                          {it.sCodProd});
    }
    return v.isValid() ? v.toInt() : -1;
}

QString TImportaXml::cfopEntrada(const QString& sCfopEntPdr, const QString& sCfopEnt, const QString& sDestinacao)
{
    if (sCfopEntPdr.trimmed() != QLatin1String("S"))
        return sCfopEnt.trimmed();
    const bool venda = sDestinacao.trimmed() == QLatin1String("VENDA");
    return m_prep.Primeiro(venda ? QStringLiteral("SELECT FIRST 1 CM_CFOP_ENT_PDR FROM TAB_CON_FIG")
                                              : QStringLiteral("SELECT FIRST 1 CM_CFOP_ENT_INSUMO_PDR FROM TAB_CON_FIG"))
        .toString()
        .trimmed();
}

void TImportaXml::Vincula(TItemXml& it, int iCodEst)
{
    QSqlQuery& q = m_prep.Consulta(QStringLiteral("SELECT CM_UNI_DAD, CM_DESTINACAO, CM_CFOP_ENT_PDR, CM_CFOP_ENT FROM TAB_CAD_PROD "
                                               "WHERE CM_COD_EST = ?"),
                                {iCodEst});
    if (!q.next())
        return;
    it.iCodEst = iCodEst;
    it.bCadNovo = false;
    it.sDestinacao = q.value(1).toString().trimmed();
    if (it.sDestinacao.isEmpty())
        it.sDestinacao = QStringLiteral("VENDA");
    it.sCfopEntSped = cfopEntrada(q.value(2).toString(), q.value(3).toString(), it.sDestinacao);
    it.sUniDadEntr = q.value(0).toString().trimmed().left(2);
    // Suppliers write their units as they please ("cx", "Cx"): the product's conversion is the
    // one of that unit whatever its case.
    QSqlQuery& c = m_prep.Consulta(QStringLiteral("SELECT FIRST 1 CM_QTD_CONV, CM_FAT_CONV FROM TAB_PROD_CONV WHERE CM_COD_EST = ? "
                                               "AND UPPER(TRIM(CM_UNI_DAD_CMP)) = ? ORDER BY CM_COD_CONV"),
                                {iCodEst, it.sUniDad.trimmed().toUpper()});
    const QString estoque = it.sUniDadEntr.toUpper();
    if (c.next()) {
        it.dQtdConv = c.value(0).toDouble();
        it.sFatConv = c.value(1).toString().trimmed() == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("D");
    } else if (!estoque.isEmpty() && it.sUniDad.trimmed().toUpper() != estoque && it.sUniTrib.trimmed().toUpper() == estoque &&
               ConversaoTributavel(it.dQtd, it.dQtdTrib, it.sFatConv, it.dQtdConv)) {
        // A box of 12 sold as "2 CX" and taxed as "24 UN": the stock is kept in units, and the
        // file itself says how many.
    } else {
        it.dQtdConv = 1;
        it.sFatConv = QStringLiteral("M");
    }
    it.Recalcula();
}

bool TImportaXml::ConversaoTributavel(double dQtd, double dQtdTrib, QString& sFatConv, double& dQtdConv)
{
    if (dQtd <= 0 || dQtdTrib <= 0)
        return false;
    const double alvo = Texto::RoundTo2(dQtdTrib, -3);
    const auto igual = [alvo](double v) { return std::abs(Texto::RoundTo2(v, -3) - alvo) < 0.0005; };
    // The entry keeps the factor to the hundredth: 3 CX as 10 UN is a division by 0,30, not a
    // product by 3,33.
    const double vezes = Texto::RoundTo2(dQtdTrib / dQtd);
    if (vezes > 0 && igual(vezes * dQtd)) {
        sFatConv = QStringLiteral("M");
        dQtdConv = vezes;
        return true;
    }
    const double por = Texto::RoundTo2(dQtd / dQtdTrib);
    if (por > 0 && igual(dQtd / por)) {
        sFatConv = QStringLiteral("D");
        dQtdConv = por;
        return true;
    }
    return false;
}

void TImportaXml::Reconcilia()
{
    for (TItemXml& it : itens) {
        if (it.bCadNovo) {
            const int cod = Correspondente(it);
            if (cod > 0) {
                Vincula(it, cod);
                Posta(it);
            }
        }
    }
}

namespace {
// The price columns of a product, and the prices read from them from column de of a query.
const char* const kColunasPrecosImportaXml = "CM_VAL_CMP, CM_VAL_CUST, CM_VAL_VND, CM_VAL_VRJ, CM_ACR_CMP, CM_POR_LCR, CM_DES_VRJ";

TPrecosProdXml precosImportaXml(const QSqlQuery& q, int de)
{
    TPrecosProdXml p;
    p.iValCmp = TCentavos::DeColuna(q.value(de));
    p.iValCust = TCentavos::DeColuna(q.value(de + 1));
    p.iValVnd = TCentavos::DeColuna(q.value(de + 2));
    p.iValVrj = TCentavos::DeColuna(q.value(de + 3));
    p.dAcrCmp = q.value(de + 4).toDouble();
    p.dPorLcr = q.value(de + 5).toDouble();
    p.dDesVrj = q.value(de + 6).toDouble();
    return p;
}

// What an entry line reads of its product: codes and prices.
struct TProdutoLinhaXml {
    QString sCodPec, sNcm, sDes;
    TPrecosProdXml precos;
};

TProdutoLinhaXml produtoLinhaImportaXml(const QSqlQuery& q, int de)
{
    return {q.value(de).toString(), q.value(de + 1).toString(), q.value(de + 2).toString(), precosImportaXml(q, de + 3)};
}
} // namespace

TPrecosProdXml TImportaXml::PrecosProduto(int iCodEst)
{
    static const QString sql =
        QStringLiteral("SELECT %1 FROM TAB_CAD_PROD WHERE CM_COD_EST = ?").arg(QLatin1String(kColunasPrecosImportaXml));
    QSqlQuery& q = m_prep.Consulta(sql, {iCodEst});
    return q.next() ? precosImportaXml(q, 0) : TPrecosProdXml();
}

void TImportaXml::Posta(TItemXml& it)
{
    it.Recalcula();
    if (!it.bCadNovo && it.iCodEst > 0)
        PrevisaoApos(it, PrecosProduto(it.iCodEst));
    gravaItem(it);
}

bool TImportaXml::TemNovos(const QList<TItemXml>& lista)
{
    for (const TItemXml& it : lista)
        if (it.bCadNovo)
            return true;
    return false;
}

bool TImportaXml::AplicaMargens(double dAcr, double dLcr, double dDes)
{
    if (!TemNovos(itens))
        return false;
    TUnitOfWork u(m_dm.DBAUTO());
    for (TItemXml& it : itens) {
        if (!it.bCadNovo)
            continue;
        it.dAcrCmp = dAcr;
        it.dPorLcr = dLcr;
        it.dDesVrj = dDes;
        const double cmp = it.iValCmp.Reais();
        if (cmp > 0)
            it.iValCust = centavosImportaXml(Texto::RoundTo2(dAcr / 100 * cmp + cmp));
        const double cust = it.iValCust.Reais();
        if (cust > 0)
            it.iValVnd = centavosImportaXml(Texto::RoundTo2(dLcr / 100 * cust + cust));
        const double vnd = it.iValVnd.Reais();
        if (vnd > 0)
            it.iValVrj = centavosImportaXml(Texto::RoundTo2(vnd - dDes / 100 * vnd));
        gravaItem(it);
    }
    u.Confirma();
    return true;
}

// ---- staged rows --------------------------------------------------------------------------------

namespace {
const char* const kColunasItemXml =
    "CM_ESTACAO, CM_NUM_ITE_XML, CM_COD_PROD, CM_COD_EAN, CM_COD_EAN_TRIB, CM_DES_CRI, CM_NCM, CM_UNI_DAD, CM_QTD, "
    "CM_VAL_UNI, CM_VAL_BRT, CM_VAL_DES, CM_VAL_LIQ, CM_TOT_FRETE, CM_TOT_SEGURO, CM_TOT_OUTROS, CM_TOT_ICMS_ST, "
    "CM_VAL_IPI, CM_CST, CM_CSOSN, CM_COD_EST, CM_CAD_NOVO, CM_DESTINACAO, CM_CFOP_ENT_SPED, CM_QTD_ENTR, "
    "CM_UNI_DAD_ENTR, CM_FAT_CONV, CM_QTD_CONV, CM_COD_AUT, CM_COD_FOR, CM_COD_ORG, CM_COD_BAR, CM_COD_GRP, "
    "CM_COD_SUB, CM_COD_FAB, CM_COD_ALQ, CM_VAL_ALQ, CM_TRI_BUT, CM_APL_ICA, CM_COD_LOC, CM_LOC_EST, CM_VAL_CMP, "
    "CM_ACR_CMP, CM_VAL_CUST, CM_POR_LCR, CM_VAL_VND, CM_DES_VRJ, CM_VAL_VRJ, CM_ATU_CMP, CM_MAN_VAL_VND, "
    "CM_VAL_CMP_APOS, CM_ACR_CMP_APOS, CM_VAL_CUST_APOS, CM_POR_LCR_APOS, CM_VAL_VND_APOS";

QVariantList valoresItemXml(const QString& estacao, const TItemXml& it)
{
    const auto inteiro = [](int n) { return n > 0 ? QVariant(n) : QVariant(QMetaType::fromType<int>()); };
    return {estacao,
            it.iNumIteXml,
            it.sCodProd,
            it.sCodEan,
            it.sCodEanTrib,
            it.sDesCri,
            it.sNcm,
            it.sUniDad,
            it.dQtd,
            it.dValUni,
            it.iValBrt.ParaColuna(),
            it.iValDes.ParaColuna(),
            it.iValLiq.ParaColuna(),
            it.iFrete.ParaColuna(),
            it.iSeguro.ParaColuna(),
            it.iOutros.ParaColuna(),
            it.iIcmsSt.ParaColuna(),
            it.iValIpi.ParaColuna(),
            it.sCst,
            it.sCsosn,
            it.iCodEst,
            sn(it.bCadNovo),
            it.sDestinacao,
            it.sCfopEntSped,
            it.dQtdEntr,
            it.sUniDadEntr,
            it.sFatConv,
            it.dQtdConv,
            it.sCodAut,
            it.sCodFor,
            it.sCodOrg,
            it.sCodBar,
            inteiro(it.iCodGrp),
            inteiro(it.iCodSub),
            inteiro(it.iCodFab),
            it.iCodAlq,
            0,
            it.sTriBut,
            it.sAplIca,
            it.iCodLoc,
            it.sLocEst,
            it.iValCmp.ParaColuna(),
            it.dAcrCmp,
            it.iValCust.ParaColuna(),
            it.dPorLcr,
            it.iValVnd.ParaColuna(),
            it.dDesVrj,
            it.iValVrj.ParaColuna(),
            sn(it.bAtuCmp),
            sn(it.bManValVnd),
            it.iValCmpApos.ParaColuna(),
            it.dAcrCmpApos,
            it.iValCustApos.ParaColuna(),
            it.dPorLcrApos,
            it.iValVndApos.ParaColuna()};
}
} // namespace

int TImportaXml::proximaChave(const QString& sTabela, const QString& sCampo)
{
    const int k = m_prep.Chave(sTabela, sCampo);
    return k > 0 ? k : m_dm.Incrementa(sTabela, sCampo);
}

void TImportaXml::insereItem(TItemXml& it)
{
    const int chave = proximaChave(QStringLiteral("TAB_ITE_XML"), QStringLiteral("CM_COD_ITE_XML"));
    if (chave <= 0)
        throw TErroBanco(s("Não foi possível salvar o registro. Tente novamente."));
    it.iCodIteXml = chave;
    QVariantList v = valoresItemXml(sEstacao, it);
    v << chave;
    // Built once: the statement runs once per item.
    static const QString sql = [] {
        const int n = QString::fromLatin1(kColunasItemXml).count(QLatin1Char(',')) + 2;
        QStringList marcas;
        for (int i = 0; i < n; ++i)
            marcas << QStringLiteral("?");
        return QStringLiteral("INSERT INTO TAB_ITE_XML (%1, CM_COD_ITE_XML) VALUES (%2)")
            .arg(QString::fromLatin1(kColunasItemXml), marcas.join(QStringLiteral(", ")));
    }();
    m_prep.Consulta(sql, v);
}

void TImportaXml::gravaItem(const TItemXml& it)
{
    QVariantList v = valoresItemXml(sEstacao, it);
    v << it.iCodIteXml << sEstacao;
    static const QString sql = [] {
        QStringList sets;
        for (const QString& c : QString::fromLatin1(kColunasItemXml).split(QStringLiteral(", ")))
            sets << c + QStringLiteral(" = ?");
        return QStringLiteral("UPDATE TAB_ITE_XML SET %1 WHERE CM_COD_ITE_XML = ? AND CM_ESTACAO = ?").arg(sets.join(QStringLiteral(", ")));
    }();
    m_prep.Consulta(sql, v);
}

void TImportaXml::gravaVinculos(const QList<TVinculo>& lista)
{
    // Thousands of new products link their rows: one statement for each block of them, every value
    // bound (typed by its column), each row updated by its key, instead of one statement for each
    // row. A block's text is made once for its size.
    constexpr qsizetype kBloco = 64;
    for (qsizetype inicio = 0; inicio < lista.size(); inicio += kBloco) {
        const qsizetype n = std::min(kBloco, lista.size() - inicio);
        QStringList parametros{QStringLiteral("E TYPE OF COLUMN TAB_ITE_XML.CM_ESTACAO = ?")}, corpo;
        QVariantList valores;
        valores.reserve(3 * n + 1);
        valores << sEstacao;
        for (qsizetype i = 0; i < n; ++i) {
            const TVinculo& it = lista.at(inicio + i);
            parametros << QStringLiteral("K%1 TYPE OF COLUMN TAB_ITE_XML.CM_COD_ITE_XML = ?, C%1 TYPE OF COLUMN "
                                         "TAB_ITE_XML.CM_COD_EST = ?, N%1 TYPE OF COLUMN TAB_ITE_XML.CM_CAD_NOVO = ?")
                              .arg(i);
            // Qt would read ":NAME" as a placeholder of its own: the colon stands apart.
            corpo << QStringLiteral("UPDATE TAB_ITE_XML SET CM_COD_EST = : C%1, CM_CAD_NOVO = : N%1 WHERE CM_COD_ITE_XML = : K%1 "
                                    "AND CM_ESTACAO = : E;")
                         .arg(i);
            valores << it.iCodIteXml << it.iCodEst << sn(it.bCadNovo);
        }
        m_prep.Consulta(QStringLiteral("EXECUTE BLOCK (%1) AS BEGIN %2 END")
                            .arg(parametros.join(QStringLiteral(", ")), corpo.join(QLatin1Char(' '))),
                        valores);
    }
}

// ---- writing ------------------------------------------------------------------------------------

QStringList TImportaXml::CodigosRepetidos() const
{
    QHash<QString, int> conta;
    QStringList ordem;
    for (const TItemXml& it : itens) {
        if (conta[it.sCodProd]++ == 1)
            ordem << it.sCodProd;
    }
    return ordem;
}

QList<int> TImportaXml::ItensDoCodigo(const QString& sCodProd) const
{
    QList<int> r;
    for (const TItemXml& it : itens)
        if (it.sCodProd == sCodProd)
            r << it.iCodIteXml;
    return r;
}

QString TImportaXml::SomaDosItens() const
{
    QSet<int> entram;
    for (const TItemXml& it : itens)
        entram.insert(it.iNumIteXml);
    TCentavos soma;
    for (const TItemNFeCompra& x : nfe.itens)
        if (x.bSomaTotal && entram.contains(x.iPosicao))
            soma += x.iValProd;
    return soma == nfe.iProdutos ? QString() : TNFeCompra::MsgItensNaoSomam(soma, nfe.iProdutos);
}

QString TImportaXml::ConfereConclusao()
{
    const QString soma = SomaDosItens();
    if (!soma.isEmpty())
        return soma;
    const QString repetidos =
        s("Existem produtos com códigos repetidos no XML.\rPara importar esses produtos é necessário selecionar o "
          "correspondente no cadastro de produtos.\rCaso 1\rSe o produto já estiver cadastrado, na importação, localize os "
          "produtos com código repetido, e em cada um deles, escolha a opção: SELECIONAR CORRESPONDENTE\r\rCaso 2\rSe o "
          "produto não estiver cadastrado:\r1. Selecione um desses produtos e no quadro: CADASTRO DE NOVO PRODUTO - clique "
          "no botão: CADASTRO DE PRODUTOS.\r2. Cadastre esse produto.\r3. Feche a janela: CADASTRO DE PRODUTOS.\r4. Na "
          "importação, localize os produtos com código repetido, e em cada um deles, escolha a opção: SELECIONAR "
          "CORRESPONDENTE.");
    const QString noCadastro =
        s("Existem produtos marcados para serem cadastrados como: NOVOS - porém eles possuem códigos já utilizados em "
          "outros produtos do cadastro.\rPara importar esses produtos verifique no quadro: CADASTRO DE NOVO PRODUTO - os "
          "códigos: LOJA, FABRICANTE e BARRAS - alterando-os quando necessário ou utilizando o botão: SELECIONAR "
          "CORRESPONDENTE, para selecionar o produto correspondente.\rOs produtos com repetição de código apresentam o "
          "sinal \"!\" ao lado do código repetido.");
    const bool porFornecedor = cfg.sCodProd == kForProdImportaXml;
    for (const TItemXml& it : std::as_const(itens)) {
        if (!it.bCadNovo)
            continue;
        TUsoCodigos cadastro, xml;
        UsoDosCodigos(it, cadastro, xml);
        if (cadastro.Algum())
            return porFornecedor ? noCadastro : repetidos;
        if (xml.Algum())
            return repetidos;
    }
    for (const TItemXml& it : std::as_const(itens))
        if (!it.bCadNovo && it.iCodEst <= 0)
            return s("Produto:") + it.sDesCri
                   + s("\rQuando a opção: CADASTRAR COMO NOVO - Não estiver marcada, é necessário selecionar o produto "
                       "correspondente no cadastro.");
    return {};
}

void TImportaXml::UsoDosCodigos(const TItemXml& it, TUsoCodigos& cadastro, TUsoCodigos& xml)
{
    cadastro = xml = TUsoCodigos();
    const struct {
        const char* coluna;
        QString TItemXml::*codigo;
        bool TUsoCodigos::*uso;
    } codigos[] = {{"CM_COD_AUT", &TItemXml::sCodAut, &TUsoCodigos::bAut},
                   {"CM_COD_FOR", &TItemXml::sCodFor, &TUsoCodigos::bFor},
                   {"CM_COD_BAR", &TItemXml::sCodBar, &TUsoCodigos::bBar}};
    for (const auto& c : codigos) {
        const QString codigo = (it.*c.codigo).trimmed();
        if (codigo.isEmpty())
            continue;
        cadastro.*c.uso = Sql::Primeiro(m_dm.DBAUTO(),
                                        QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE %1 = ?").arg(QLatin1String(c.coluna)),
                                        {codigo})
                              .toInt()
                          > 0;
        for (const TItemXml& outro : std::as_const(itens))
            if (outro.iCodIteXml != it.iCodIteXml && (outro.*c.codigo).trimmed() == codigo)
                xml.*c.uso = true;
    }
}

int TImportaXml::cadastraProduto(const TItemXml& it, TCadProd& p, double dEstoque)
{
    if (!p.Insere(it.sDestinacao))
        throw TErroBanco(s("Não foi possível cadastrar o produto: ") + it.sDesCri);
    const QString apl = Texto::RemoveAcentos(it.sAplIca).toUpper().trimmed();
    const double cmp = it.dQtdEntr > 0 ? Texto::Arredonda(it.iValLiq.Reais() / it.dQtdEntr) : 0;
    QList<QPair<const char*, QVariant>> campos{
        {"CM_DES_PROD", it.sDesCri.toUpper()},
        {"CM_UNI_DAD", it.sUniDadEntr.left(2).toUpper()},
        {"CM_VAL_CMP", cmp},
        {"CM_ACR_CMP", it.dAcrCmp},
        {"CM_VAL_CUST", it.iValCust.ParaColuna()},
        {"CM_POR_LCR", it.dPorLcr},
        {"CM_VAL_VND", it.iValVnd.ParaColuna()},
        {"CM_DES_VRJ", it.dDesVrj},
        {"CM_VAL_VRJ", it.iValVrj.ParaColuna()},
        {"CM_NCM", it.sNcm.left(8)},
        {"CM_TRI_BUT", it.sTriBut},
        {"CM_SRZ_ECF", QStringLiteral("N")},
        {"CM_IPPT", QStringLiteral("T")},
        {"CM_STA_TUS", QStringLiteral("AT")},
        {"CM_COD_ALQ", it.iCodAlq},
        {"CM_CFOP_ENT_PDR", QStringLiteral("S")}};
    const QVariant cst = numeroOuNuloImportaXml(it.sCst);
    if (!cst.isNull())
        campos.append({"CM_CST", cst});
    const QVariant csosn = numeroOuNuloImportaXml(it.sCsosn);
    if (!csosn.isNull())
        campos.append({"CM_CSOSN", csosn});
    // The file says what the goods are: their CEST and origin come with them.
    if (it.sCest.size() == 7)
        campos.append({"CM_CEST", it.sCest});
    if (!it.sOrigem.isEmpty())
        campos.append({"CM_ORI_GEM", it.sOrigem});
    for (const auto& [coluna, codigo] : {std::pair{"CM_COD_AUT", it.sCodAut}, std::pair{"CM_COD_FOR", it.sCodFor},
                                         std::pair{"CM_COD_ORG", it.sCodOrg}, std::pair{"CM_COD_BAR", it.sCodBar}})
        if (!codigo.trimmed().isEmpty())
            campos.append({coluna, codigo.trimmed()});
    if (it.iCodLoc > 0)
        campos.append({"CM_COD_LOC", it.iCodLoc});
    if (!it.sLocEst.trimmed().isEmpty())
        campos.append({"CM_LOC_EST", it.sLocEst.trimmed()});
    if (!apl.isEmpty())
        campos.append({"CM_APL_ICA", apl.left(2000)});
    if (it.iCodGrp > 0)
        campos.append({"CM_COD_GRP", it.iCodGrp});
    if (it.iCodSub > 0)
        campos.append({"CM_COD_SUB", it.iCodSub});
    if (it.iCodFab > 0)
        campos.append({"CM_COD_FAB", it.iCodFab});
    for (const auto& [coluna, valor] : campos)
        if (!p.DefineCampo(QString::fromLatin1(coluna), valor))
            throw TErroBanco(s("Não foi possível cadastrar o produto: ") + it.sDesCri);
    if (!p.DefineEstoqueDeEntradas(dEstoque))
        throw TErroBanco(s("Não foi possível cadastrar o produto: ") + it.sDesCri);
    const int chave = p.SalvaNoLote();
    if (chave <= 0)
        throw TErroBanco(s("Não foi possível cadastrar o produto: ") + it.sDesCri);
    if (!apl.isEmpty())
        p.GravaLote(); // the application's row stands on the product's
    if (!apl.isEmpty()
        && m_prep.Primeiro(QStringLiteral("SELECT COUNT(*) FROM TAB_APLICACAO_PROD WHERE CM_COD_EST = ? AND CM_DESCRICAO = ?"),
                         {chave, apl.left(2000)})
                   .toInt()
               == 0) {
        const int ca = proximaChave(QStringLiteral("TAB_APLICACAO_PROD"), QStringLiteral("CM_COD_APLICACAO"));
        if (ca <= 0)
            throw TErroBanco(s("Não foi possível salvar o registro. Tente novamente."));
        m_prep.Consulta(QStringLiteral("INSERT INTO TAB_APLICACAO_PROD (CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO) VALUES (?, ?, ?)"),
                      {ca, chave, apl.left(2000)});
    }
    return chave;
}

bool TImportaXml::precosAposEntrada(const TItemXml& it, const TPrecosProdXml& atuais, TNovosPrecos& r)
{
    if (!it.bAtuCmp)
        return false;
    const TCentavos compra = it.dQtdEntr > 0 ? centavosImportaXml(it.iValLiq.Reais() / it.dQtdEntr) : TCentavos();
    return NovosPrecos(atuais, it.iValCust, compra, it.bManValVnd, r);
}

void TImportaXml::gravaPrecos(int iCodEst, const TNovosPrecos& r)
{
    m_prep.Consulta(QStringLiteral("UPDATE TAB_CAD_PROD SET CM_VAL_CMP = ?, CM_VAL_CUST = ?, CM_VAL_VND = ?, CM_VAL_VRJ = ?, "
                                 "CM_POR_LCR = ? WHERE CM_COD_EST = ?"),
                  {r.iValCmp.ParaColuna(), r.iValCust.ParaColuna(), r.iValVnd.ParaColuna(), r.iValVrj.ParaColuna(), r.dPorLcr,
                   iCodEst});
}

namespace {
// The columns of the line's insert, in its order. A block's parameters take the types of the
// table's own columns (TYPE OF COLUMN), so that a value converts, rounds and is refused as in the
// single insert. The entry, its date and its supplier's name are the same on every line of a block.
struct TColunaLinhaXml {
    const char* nome;
    bool bDaEntrada; // one value for the whole entry
};
constexpr TColunaLinhaXml kColunasLinhaXml[] = {
    {"CM_COD_ITE", false}, {"CM_COD_NF", true}, {"CM_COD_PEC", false},
    {"CM_COD_EST", false}, {"CM_QTD_PEC", false}, {"CM_DES_ITE", false},
    {"CM_VAL_UNI", false}, {"CM_VAL_TOT", false}, {"CM_DAT_ENT", true},
    {"CM_FOR_NEC", true}, {"CM_NCM", false}, {"CM_CST", false},
    {"CM_CSOSN", false}, {"CM_TOT_DESC", false}, {"CM_TOT_OUTROS", false},
    {"CM_TOT_ICMS_ST", false}, {"CM_TOT_FRETE", false}, {"CM_TOT_SEGURO", false},
    {"CM_CUSTO_UNI", false}, {"CM_CUSTO_TOT", false}, {"CM_QTD_ENTR", false},
    {"CM_UNI_DAD", false}, {"CM_UNI_DAD_ENTR", false}, {"CM_FAT_CONV", false},
    {"CM_QTD_CONV", false}, {"CM_NUM_ITE_XML", false}, {"CM_CFOP_ENT_SPED", false},
    {"CM_TOT_IPI", false}};
constexpr int kColunaEstLinhaXml = 3;
constexpr int kColunaDataLinhaXml = 8;
constexpr int kNumColunasLinhaXml = static_cast<int>(std::size(kColunasLinhaXml));

QString colunasLinhaXml()
{
    QStringList c;
    for (const TColunaLinhaXml& k : kColunasLinhaXml)
        c << QString::fromLatin1(k.nome);
    return c.join(QStringLiteral(", "));
}

// The line's insert and the product's supplier-code insert, one statement a row.
const QString kSqlLinhaImportaXml = [] {
    QStringList marcas;
    for (int j = 0; j < kNumColunasLinhaXml; ++j)
        marcas << QStringLiteral("?");
    return QStringLiteral("INSERT INTO TAB_ITE_NF (%1) VALUES (%2)").arg(colunasLinhaXml(), marcas.join(QStringLiteral(", ")));
}();
// The transaction's name of the product whose stock the next line's insert leaves alone: the
// product was registered with that stock (TCadProd::DefineEstoqueDeEntradas).
const QString kSqlEstoqueNoProdutoImportaXml =
    QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'ESTOQUE_JA_NO_PRODUTO', ?) FROM RDB$DATABASE");
const QString kSqlCodigoFornecedorImportaXml =
    QStringLiteral("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD, CM_ULT_CMP, "
                   "CM_ULT_VALOR) VALUES (?, ?, ?, ?, ?, ?)");

// The entry's lines, and the supplier-code rows of products that have none, written a block of
// rows a statement (an EXECUTE BLOCK whose every value is a bound parameter) instead of one
// statement a row: thousands of lines would otherwise pay the call, the binding and the engine's
// start of a statement each. The rows keep their order, and a block holds a product's new
// supplier-code row only until something reads or changes that product's rows: the caller
// writes what waits (Grava) before. A block the engine refuses is undone whole, and its rows are
// then written one by one, so that the row at fault fails with its own error, as it would alone.
class TLinhasXmlEmBloco {
public:
    // Rows a block: 16 took a quarter less time than one statement a row; 32 measured no better
    // within the noise, and its text would pass the engine's limit of 64 KB on a statement's
    // length (16 make 36 KB, the parameters typed by their columns).
    static constexpr int kBloco = 16;

    TLinhasXmlEmBloco(const QSqlDatabase& db, TPreparados& prep, bool bCodigosFornecedor, QVariant codFor)
        : m_prep(prep), m_bloco(db), m_bCodigos(bCodigosFornecedor), m_codFor(std::move(codFor))
    {
        m_bloco.setForwardOnly(true);
    }

    // linha: the values of the single insert of the line; codigo: those of the product's new
    // supplier-code row, written before the line, or empty; bEstoqueNoProduto: the line's
    // product was registered with the line's stock in it, which the line must not move again.
    void Adiciona(QVariantList linha, QVariantList codigo, bool bEstoqueNoProduto)
    {
        if (!codigo.isEmpty())
            m_comCodigo.insert(codigo.at(1).toInt());
        QVariant estoque = bEstoqueNoProduto ? linha.at(kColunaEstLinhaXml) : QVariant(QMetaType::fromType<int>());
        m_pendentes.push_back({std::move(linha), std::move(codigo), std::move(estoque)});
        if (m_pendentes.size() == kBloco)
            Grava();
    }
    // Whether a supplier-code row of the product waits in the block.
    bool EsperaCodigo(int iCodEst) const { return m_comCodigo.contains(iCodEst); }

    // Writes what waits: a full block in one statement, fewer rows one by one.
    void Grava()
    {
        if (m_pendentes.isEmpty())
            return;
        if (m_pendentes.size() == kBloco) {
            // A text the engine refuses is a fault of this code: said, never hidden by the rows.
            if (!m_preparado && !m_bloco.prepare(texto()))
                throw TErroBanco(m_bloco.lastError());
            m_preparado = true;
            const QVariantList v = valores();
            m_bloco.finish();
            if (!fb::DefineValores(m_bloco, v))
                for (int i = 0; i < v.size(); ++i)
                    m_bloco.bindValue(i, v.at(i));
            if (m_bloco.exec()) {
                limpa();
                return;
            }
            // The block was undone whole: the rows one by one tell which one fails.
        }
        for (const TPendente& p : std::as_const(m_pendentes)) {
            if (!p.codigo.isEmpty())
                m_prep.Consulta(kSqlCodigoFornecedorImportaXml, p.codigo);
            if (!p.estoque.isNull())
                m_prep.Primeiro(kSqlEstoqueNoProdutoImportaXml, {p.estoque});
            m_prep.Consulta(kSqlLinhaImportaXml, p.linha);
            if (!p.estoque.isNull())
                m_prep.Primeiro(kSqlEstoqueNoProdutoImportaXml, {QVariant(QMetaType::fromType<QString>())});
        }
        limpa();
    }

private:
    struct TPendente {
        QVariantList linha, codigo;
        QVariant estoque; // the product to name for the line's insert, or null
    };

    void limpa()
    {
        m_pendentes.clear();
        m_comCodigo.clear();
    }

    // The block's text, made once for each of its two forms: the entry's values first, then
    // each row's (its supplier-code row's key, code and value, null when it has none, after its
    // line's; then the product to name for the line's insert, null for none: the name is set
    // before each line's insert and cleared at the end). Qt would read ":NAME" as a placeholder
    // of its own: the colon stands apart.
    const QString& texto() const
    {
        static const QString comCodigos = fazTexto(true);
        static const QString semCodigos = fazTexto(false);
        return m_bCodigos ? comCodigos : semCodigos;
    }
    static QString fazTexto(bool bCodigos)
    {
        QStringList parametros, corpo;
        for (int j = 0; j < kNumColunasLinhaXml; ++j)
            if (kColunasLinhaXml[j].bDaEntrada)
                parametros << QStringLiteral("E%1 TYPE OF COLUMN TAB_ITE_NF.%2 = ?").arg(j).arg(QLatin1String(kColunasLinhaXml[j].nome));
        if (bCodigos)
            parametros << QStringLiteral("FO TYPE OF COLUMN TAB_FOR_NEC_PROD.CM_COD_FOR = ?");
        const QString insereLinha =
            QStringLiteral("INSERT INTO TAB_ITE_NF (%1) VALUES (%2);").arg(colunasLinhaXml());
        for (int i = 0; i < kBloco; ++i) {
            QStringList marcas;
            for (int j = 0; j < kNumColunasLinhaXml; ++j) {
                const TColunaLinhaXml& c = kColunasLinhaXml[j];
                if (c.bDaEntrada) {
                    marcas << QStringLiteral(": E%1").arg(j);
                } else {
                    parametros << QStringLiteral("L%1_%2 TYPE OF COLUMN TAB_ITE_NF.%3 = ?").arg(i).arg(j).arg(QLatin1String(c.nome));
                    marcas << QStringLiteral(": L%1_%2").arg(i).arg(j);
                }
            }
            if (bCodigos) {
                parametros << QStringLiteral("K%1 TYPE OF COLUMN TAB_FOR_NEC_PROD.CM_COD_FOR_PROD = ?, "
                                             "P%1 TYPE OF COLUMN TAB_FOR_NEC_PROD.CM_COD_PROD = ?, "
                                             "V%1 TYPE OF COLUMN TAB_FOR_NEC_PROD.CM_ULT_VALOR = ?")
                                  .arg(i);
                corpo << QStringLiteral("IF (: K%1 IS NOT NULL) THEN INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, "
                                        "CM_COD_FOR, CM_COD_PROD, CM_ULT_CMP, CM_ULT_VALOR) VALUES (: K%1, : L%1_%2, : FO, : P%1, "
                                        ": E%3, : V%1);")
                             .arg(i)
                             .arg(kColunaEstLinhaXml)
                             .arg(kColunaDataLinhaXml);
            }
            parametros << QStringLiteral("S%1 TYPE OF COLUMN TAB_ITE_NF.CM_COD_EST = ?").arg(i);
            corpo << QStringLiteral("R = RDB$SET_CONTEXT('USER_TRANSACTION', 'ESTOQUE_JA_NO_PRODUTO', : S%1);").arg(i);
            corpo << insereLinha.arg(marcas.join(QStringLiteral(", ")));
        }
        corpo << QStringLiteral("R = RDB$SET_CONTEXT('USER_TRANSACTION', 'ESTOQUE_JA_NO_PRODUTO', NULL);");
        return QStringLiteral("EXECUTE BLOCK (%1) AS DECLARE R INTEGER; BEGIN %2 END")
            .arg(parametros.join(QStringLiteral(", ")), corpo.join(QLatin1Char(' ')));
    }

    // In the text's order; the entry's values from the first row (every row has the same).
    QVariantList valores() const
    {
        QVariantList v;
        v.reserve(4 + kBloco * 32);
        const QVariantList& primeira = m_pendentes.front().linha;
        for (int j = 0; j < kNumColunasLinhaXml; ++j)
            if (kColunasLinhaXml[j].bDaEntrada)
                v << primeira.at(j);
        if (m_bCodigos)
            v << m_codFor;
        for (const TPendente& p : m_pendentes) {
            for (int j = 0; j < kNumColunasLinhaXml; ++j)
                if (!kColunasLinhaXml[j].bDaEntrada)
                    v << p.linha.at(j);
            if (m_bCodigos) {
                if (p.codigo.isEmpty())
                    v << QVariant(QMetaType::fromType<int>()) << QVariant(QMetaType::fromType<QString>())
                      << QVariant(QMetaType::fromType<double>());
                else
                    v << p.codigo.at(0) << p.codigo.at(3) << p.codigo.at(5);
            }
            v << p.estoque;
        }
        return v;
    }

    TPreparados& m_prep;
    QSqlQuery m_bloco;
    bool m_preparado = false;
    const bool m_bCodigos;
    const QVariant m_codFor;
    QList<TPendente> m_pendentes;
    QSet<int> m_comCodigo; // products whose new supplier-code row waits
};
} // namespace

int TImportaXml::Conclui(const QHash<QString, int>& escolhidos)
{
    QSqlDatabase db = m_dm.DBAUTO();
    const QString semChave = s("Não foi possível salvar o registro. Tente novamente.");
    bool numeroOk = false;
    const qlonglong numero = nfe.sNumero.trimmed().toLongLong(&numeroOk);
    if (!numeroOk)
        throw TErroBanco(s("O número da NF-e no XML (") + nfe.sNumero + s(") não é um número inteiro."));
    if (!bNovoFornecedor && iCodForSel < 1)
        throw TErroBanco(s("Necessário selecionar o fornecedor por meio do botão: SELECIONAR CORRESPONDENTE - ou marcar a "
                           "opção: CADASTRAR COMO NOVO."));
    const QString soma = SomaDosItens();
    if (!soma.isEmpty())
        throw TErroBanco(soma);

    // The item that speaks for each code: the one chosen, or a code's only item.
    QHash<QString, int> fala;
    for (const TItemXml& it : std::as_const(itens))
        if (!fala.contains(it.sCodProd))
            fala.insert(it.sCodProd, escolhidos.value(it.sCodProd, it.iCodIteXml));

    QList<TItemXml> trabalho = itens;
    QList<int> novos;
    int codFor = iCodForSel;
    int codNf = 0;
    {
        TUnitOfWork u(db);
        // One entry per access key, whatever the stations do: the writers of entries go one after
        // the other, and the key is looked for again under that lock, among what the others
        // committed (another station may have read the same file before this one concluded).
        GeradoresChave::TravaTabela(db, QStringLiteral("TAB_CAD_NF"), QStringLiteral("CM_COD_NF"));
        if (const QString sJa = RecusaChaveImportada(); !sJa.isEmpty())
            throw TErroBanco(sJa);
        const QString cep = FormataCep(nfe.sCep);
        const QVariantList dadosFor{nfe.sRazaoSocial.left(150), nfe.sFantasia.left(150), nfe.sMunicipio.left(70),
                                    nfe.sNumeroEnd.left(10),    nfe.sUf.left(2),         nfe.sCodMun.left(20),
                                    nfe.sLogradouro.left(100),  nfe.sBairro.left(100),   nfe.sCnpjCpf.left(20),
                                    nfe.sIe.left(20),           nfe.bCpf ? QStringLiteral("F") : QStringLiteral("J"),
                                    cep.left(15),               nfe.sTelefone.left(15)};
        if (bNovoFornecedor) {
            codFor = proximaChave(QStringLiteral("TAB_CAD_FOR"), QStringLiteral("CM_COD_FOR"));
            if (codFor <= 0)
                throw TErroBanco(semChave);
            QVariantList v = dadosFor;
            v << codFor;
            m_prep.Consulta(QStringLiteral("INSERT INTO TAB_CAD_FOR (CM_RAZ_SOC, CM_FAN_TAS, CM_CID_FOR, CM_NUM_END, CM_UF_FOR, "
                                         "CM_COD_MUN, CM_END_FOR, CM_BAI_FOR, CM_CNPJ_FOR, CM_IE_FOR, CM_PES_SOA, CM_CEP_FOR, "
                                         "CM_TEL1_FOR, CM_COD_FOR, CM_COD_PAIS) VALUES "
                                         "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '01058')"),
                          v);
        } else if (bAtualizaFornecedor) {
            QVariantList v = dadosFor;
            v << codFor;
            m_prep.Consulta(QStringLiteral("UPDATE TAB_CAD_FOR SET CM_RAZ_SOC = ?, CM_FAN_TAS = ?, CM_CID_FOR = ?, CM_NUM_END = ?, "
                                         "CM_UF_FOR = ?, CM_COD_MUN = ?, CM_END_FOR = ?, CM_BAI_FOR = ?, CM_CNPJ_FOR = ?, "
                                         "CM_IE_FOR = ?, CM_PES_SOA = ?, CM_CEP_FOR = ?, CM_TEL1_FOR = ? WHERE CM_COD_FOR = ?"),
                          v);
        }
        const QVariant nome = m_prep.Primeiro(QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"), {codFor});
        if (!nome.isValid())
            throw TErroBanco(s("O fornecedor selecionado não existe mais no cadastro."));
        const QString sFornec = nome.toString();

        codNf = proximaChave(QStringLiteral("TAB_CAD_NF"), QStringLiteral("CM_COD_NF"));
        if (codNf <= 0)
            throw TErroBanco(semChave);
        // The entry's PIS and COFINS are its credit: none for a purchase from the contributions'
        // extinction on, whatever the supplier's note still declares.
        const bool bSemCreditoPisCofins = TransicaoTributos::PisCofinsExtintos(nfe.dEmissao, QStringLiteral("NFe"));
        m_prep.Consulta(QStringLiteral("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_VAL_NF, CM_TOT_FRETE, CM_TOT_SEGURO, CM_TOT_PIS, "
                                     "CM_TOT_COFINS, CM_TOT_IPI, CM_TOT_II, CM_TOT_OUTROS, CM_TOT_ICMS, CM_BC_ICMS, "
                                     "CM_TOT_ICMS_ST, CM_BC_IMCS_ST, CM_TOT_PROD, CM_TOT_DESCONTO, CM_TOT_ITE, CM_DES_PSA, "
                                     "CM_SUB_TRI, CM_COD_FOR, CM_FOR_NEC, CM_NR_NF, CM_DAT_NF, CM_DAT_EMI, CM_DES_CNT, "
                                     "CM_CHV_NFE, CM_STA_TUS, CM_XML, CM_TOT_IBS, CM_TOT_CBS, CM_TOT_NF_TOT, CM_TEM_NFE) VALUES "
                                     "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'S')"),
                      {codNf,
                       nfe.iTotal.ParaColuna(),
                       nfe.iFrete.ParaColuna(),
                       nfe.iSeguro.ParaColuna(),
                       (bSemCreditoPisCofins ? TCentavos() : nfe.iPis).ParaColuna(),
                       (bSemCreditoPisCofins ? TCentavos() : nfe.iCofins).ParaColuna(),
                       nfe.iIpi.ParaColuna(),
                       nfe.iII.ParaColuna(),
                       nfe.iOutros.ParaColuna(),
                       nfe.iIcms.ParaColuna(),
                       nfe.iBcIcms.ParaColuna(),
                       nfe.iIcmsSt.ParaColuna(),
                       nfe.iBcIcmsSt.ParaColuna(),
                       nfe.iProdutos.ParaColuna(),
                       nfe.iDesconto.ParaColuna(),
                       nfe.iProdutos.ParaColuna(),
                       (nfe.iFrete + nfe.iSeguro).ParaColuna(),
                       nfe.iIcmsSt.ParaColuna(),
                       codFor,
                       sFornec.left(150),
                       QString::number(numero),
                       dEntrada,
                       dEmissao,
                       nfe.iDesconto.ParaColuna(),
                       nfe.sChave,
                       Codigo(TStatusEntrada::EmAberto),
                       nfe.xml, // the file's bytes as they came, whatever their encoding
                       nfe.iIbs.ParaColuna(),
                       nfe.iCbs.ParaColuna(),
                       nfe.iTotalComIbsCbs.ParaColuna()});

        // First pass: the item that speaks for its code registers its product or fills its NCM.
        // The new products go through the product record's rules as one run; the keys of the
        // rows foreseen are taken from their generators at once.
        int previstos = 0;
        // A new product comes with the stock of every item marked new of its code (the items that
        // enter it), summed in thousandths as the lines' trigger would move them one by one; its
        // lines then leave its stock alone.
        QHash<QString, qint64> estoqueNovo;
        for (const TItemXml& it : std::as_const(trabalho)) {
            if (!it.bCadNovo)
                continue;
            if (fala.value(it.sCodProd) == it.iCodIteXml)
                ++previstos;
            estoqueNovo[it.sCodProd] += std::llround(TLinhaXmlEntrada::Calcula(it, cfg.bEmbutir, cfg.bIpi).dQtdPec * 1000);
        }
        // The new products' finder suffixes wait in the queue, committed with them, and a worker
        // writes them after this commit: their thousands of index pages, each forced to disk,
        // would otherwise hold the user at the commit (the finders read the queue meanwhile).
        TCadProd cad(m_dm);
        cad.IniciaLote(previstos, previstos > 0);
        m_prep.Reserva(QStringLiteral("TAB_ITE_NF"), QStringLiteral("CM_COD_ITE"), static_cast<int>(trabalho.size()));
        if (cfg.sCodProd == kForProdImportaXml)
            m_prep.Reserva(QStringLiteral("TAB_FOR_NEC_PROD"), QStringLiteral("CM_COD_FOR_PROD"), previstos);
        // A product registered here has no supplier code row yet: its first line inserts one.
        QSet<int> semCodigoFornecedor;
        QHash<QString, int> produtoDoCodigo;
        QList<TVinculo> vinculos; // the staged rows linked to their products, written together
        for (TItemXml& it : trabalho) {
            if (fala.value(it.sCodProd) != it.iCodIteXml)
                continue;
            if (!it.bCadNovo && it.iCodEst > 0) {
                m_prep.Consulta(QStringLiteral("UPDATE TAB_CAD_PROD SET CM_NCM = ? WHERE CM_COD_EST = ? AND "
                                             "COALESCE(TRIM(CM_NCM), '') = ''"),
                              {it.sNcm.left(8), it.iCodEst});
                produtoDoCodigo.insert(it.sCodProd, it.iCodEst);
            } else if (it.bCadNovo) {
                const int chave = cadastraProduto(it, cad, static_cast<double>(estoqueNovo.value(it.sCodProd)) / 1000);
                it.iCodEst = chave;
                it.bCadNovo = false;
                vinculos << TVinculo{it.iCodIteXml, it.iCodEst, it.bCadNovo};
                novos << chave;
                semCodigoFornecedor.insert(chave);
                produtoDoCodigo.insert(it.sCodProd, chave);
            }
        }
        // The new products' rows are written before anything reads them or enters stock into them.
        cad.GravaLote();
        // Items of a repeated code still marked new enter the product the chosen item stands for.
        for (TItemXml& it : trabalho) {
            if (it.bCadNovo) {
                it.iCodEst = produtoDoCodigo.value(it.sCodProd, -1);
                if (it.iCodEst <= 0)
                    throw TErroBanco(s("Produto:") + it.sDesCri
                                     + s("\rQuando a opção: CADASTRAR COMO NOVO - Não estiver marcada, é necessário "
                                         "selecionar o produto correspondente no cadastro."));
                it.bCadNovo = false;
                vinculos << TVinculo{it.iCodIteXml, it.iCodEst, it.bCadNovo};
            }
        }
        gravaVinculos(vinculos);

        // Second pass: every item becomes an entry line, with its product's codes and prices in one
        // reading (nothing before its own price update changes them). The products registered
        // above are read together, in one statement over the block of keys they took: each is
        // the product of one XML code, whose one speaking item alone updates its prices, and no
        // line before its own changes what is read of it.
        static const QString colunasProduto =
            QStringLiteral("CM_COD_FOR, CM_NCM, CM_DES_PROD, %1").arg(QLatin1String(kColunasPrecosImportaXml));
        QHash<int, TProdutoLinhaXml> registrados;
        if (!novos.isEmpty()) {
            const auto [menor, maior] = std::minmax_element(novos.cbegin(), novos.cend());
            if (*maior - *menor < 2 * novos.size()) {
                static const QString sqlFaixa =
                    QStringLiteral("SELECT CM_COD_EST, %1 FROM TAB_CAD_PROD WHERE CM_COD_EST BETWEEN ? AND ?").arg(colunasProduto);
                const QSet<int> chaves(novos.cbegin(), novos.cend());
                QSqlQuery& q = m_prep.Consulta(sqlFaixa, {*menor, *maior});
                while (q.next())
                    if (const int k = q.value(0).toInt(); chaves.contains(k))
                        registrados.insert(k, produtoLinhaImportaXml(q, 1));
                q.finish();
            }
        }
        const bool porFornecedor = cfg.sCodProd == kForProdImportaXml;
        const QString fornecedorLinha = sFornec.left(200);
        TLinhasXmlEmBloco linhas(db, m_prep, porFornecedor, codFor);
        const QSet<int> novosComEstoque(novos.cbegin(), novos.cend());
        QList<std::pair<int, TNovosPrecos>> novosPrecos; // by product, in the items' order
        for (TItemXml& it : trabalho) {
            TProdutoLinhaXml produto;
            if (const auto r = registrados.constFind(it.iCodEst); r != registrados.constEnd()) {
                produto = r.value();
            } else {
                static const QString sqlProduto =
                    QStringLiteral("SELECT %1 FROM TAB_CAD_PROD WHERE CM_COD_EST = ?").arg(colunasProduto);
                QSqlQuery& p = m_prep.Consulta(sqlProduto, {it.iCodEst});
                if (!p.next())
                    throw TErroBanco(s("O produto do item ") + it.sDesCri + s(" não existe mais no cadastro."));
                produto = produtoLinhaImportaXml(p, 0);
            }
            const QString& codPec = produto.sCodPec;
            const QString& ncm = produto.sNcm;
            const QString& des = produto.sDes;
            const TPrecosProdXml& precos = produto.precos;
            const TCentavos compra = it.dQtdEntr > 0 ? centavosImportaXml(it.iValLiq.Reais() / it.dQtdEntr) : TCentavos();
            QVariantList codigo; // the product's new supplier-code row, none when it has one
            if (porFornecedor) {
                bool insere = semCodigoFornecedor.remove(it.iCodEst);
                if (!insere) {
                    // The update must find a row an earlier line of the block inserted.
                    if (linhas.EsperaCodigo(it.iCodEst))
                        linhas.Grava();
                    insere = m_prep
                                 .Consulta(QStringLiteral("UPDATE TAB_FOR_NEC_PROD SET CM_COD_PROD = ?, CM_ULT_CMP = ?, "
                                                          "CM_ULT_VALOR = ? WHERE CM_COD_EST = ? AND CM_COD_FOR = ?"),
                                           {it.sCodProd, dEntrada, compra.ParaColuna(), it.iCodEst, codFor})
                                 .numRowsAffected()
                             < 1;
                }
                if (insere) {
                    const int cf = proximaChave(QStringLiteral("TAB_FOR_NEC_PROD"), QStringLiteral("CM_COD_FOR_PROD"));
                    if (cf <= 0)
                        throw TErroBanco(semChave);
                    codigo = {cf, it.iCodEst, codFor, it.sCodProd, dEntrada, compra.ParaColuna()};
                }
            }
            const TLinhaXmlEntrada l = TLinhaXmlEntrada::Calcula(it, cfg.bEmbutir, cfg.bIpi);
            const int chave = proximaChave(QStringLiteral("TAB_ITE_NF"), QStringLiteral("CM_COD_ITE"));
            if (chave <= 0)
                throw TErroBanco(semChave);
            linhas.Adiciona({chave,
                             codNf,
                             codPec.left(50),
                             it.iCodEst,
                             l.dQtdPec,
                             des.left(120),
                             it.dValUni,
                             l.iValTot.ParaColuna(),
                             dEntrada,
                             fornecedorLinha,
                             ncm.left(8),
                             numeroOuNuloImportaXml(it.sCst),
                             numeroOuNuloImportaXml(it.sCsosn),
                             it.iValDes.ParaColuna(),
                             it.iOutros.ParaColuna(),
                             it.iIcmsSt.ParaColuna(),
                             it.iFrete.ParaColuna(),
                             it.iSeguro.ParaColuna(),
                             l.iCustoUni.ParaColuna(),
                             l.iCustoTot.ParaColuna(),
                             it.dQtd,
                             it.sUniDad,
                             it.sUniDadEntr,
                             it.sFatConv,
                             it.dQtdConv,
                             it.iNumIteXml,
                             textoOuNuloImportaXml(it.sCfopEntSped.left(4)),
                             it.iValIpi.ParaColuna()},
                            std::move(codigo), novosComEstoque.contains(it.iCodEst));
            // The speaking item's new prices, written once every line is: no line reads a
            // product's prices, so the blocks need not stop for them.
            if (TNovosPrecos r; fala.value(it.sCodProd) == it.iCodIteXml && precosAposEntrada(it, precos, r))
                novosPrecos.append({it.iCodEst, r});
        }
        linhas.Grava();
        for (const auto& [iCodEst, r] : std::as_const(novosPrecos))
            gravaPrecos(iCodEst, r);
        if (iCodPedido > 0) {
            // The order becomes this entry; another station may have deleted or turned it already.
            m_prep.Consulta(QStringLiteral("DELETE FROM TAB_ITE_PED WHERE CM_COD_PED = ?"), {iCodPedido});
            QSqlQuery& d = m_prep.Consulta(QStringLiteral("DELETE FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {iCodPedido});
            if (d.numRowsAffected() != 1)
                throw TErroBanco(s("Esse pedido foi apagado ou efetivado em outra estação; a entrada não foi gravada."));
        }
        cad.TerminaLote();
        if (previstos > 0 && bIniciaFila)
            u.AposConfirmar([db] { FilaSufixos::Inicia(db); });
        u.Confirma();
    }
    itens = trabalho;
    iCodForSel = codFor;
    bNovoFornecedor = false;
    novosProdutos = novos;
    return codNf;
}

TLinhaXmlEntrada TLinhaXmlEntrada::Calcula(const TItemXml& it, bool bEmbutir, bool bIpi)
{
    TLinhaXmlEntrada l;
    const double conv = it.dQtdConv > 0 ? it.dQtdConv : 1;
    // The stock quantity from the invoice's quantity, as the staged row converted it.
    l.dQtdPec = Texto::RoundTo2(it.sFatConv == QLatin1String("M") ? conv * it.dQtd : it.dQtd / conv, -3);
    l.iValTot = centavosImportaXml(it.dQtd * it.dValUni) - it.iValDes;
    if (l.dQtdPec <= 0) {
        l.iCustoUni = centavosImportaXml(it.dValUni);
        l.iCustoTot = l.iCustoUni;
        return l;
    }
    // Every share per stock unit, whatever the quantity: half a unit carries twice its freight
    // per unit, so that the line's cost holds the whole freight once.
    const auto porUnidade = [&l](TCentavos parte) { return centavosImportaXml(Texto::RoundTo2(parte.Reais() / l.dQtdPec)); };
    TCentavos custo = centavosImportaXml(Texto::RoundTo2(it.dQtd * it.dValUni / l.dQtdPec));
    if (bEmbutir)
        custo += porUnidade(it.iFrete) + porUnidade(it.iOutros) + porUnidade(it.iSeguro) + porUnidade(it.iIcmsSt);
    custo -= porUnidade(it.iValDes);
    if (bIpi)
        custo += porUnidade(it.iValIpi);
    l.iCustoUni = custo;
    l.iCustoTot = custo.Vezes(l.dQtdPec);
    return l;
}

bool TImportaXml::EditaValorVenda()
{
    return m_prep.Primeiro(QStringLiteral("SELECT FIRST 1 CM_EDT_VAL_VND FROM TAB_CON_FIG")).toString().trimmed()
           == QLatin1String("S");
}

bool TImportaXml::UsaVenda2()
{
    return Texto::StringToBoolean(m_prep.Primeiro(QStringLiteral("SELECT FIRST 1 CM_PED_TIP_VAL FROM TAB_CON_FIG")).toString());
}

void TImportaXml::NovoValorVenda(TItemXml& it, TCentavos iVenda)
{
    TItemXml novo = it;
    novo.iValVnd = iVenda;
    const double venda = iVenda.Reais();
    if (novo.iValCust.Positivo()) {
        novo.dPorLcr = venda * 100 / novo.iValCust.Reais() - 100;
    } else if (iVenda.Positivo()) {
        novo.iValCust = iVenda;
        novo.dPorLcr = 0;
    } else {
        novo.iValCust = novo.iValVnd = TCentavos();
        novo.dPorLcr = 0;
    }
    novo.iValVrj = centavosImportaXml(Texto::TruncaValor(novo.iValVnd.Reais() - novo.iValVnd.Reais() * novo.dDesVrj / 100));
    TUnitOfWork u(m_dm.DBAUTO());
    gravaItem(novo);
    if (novo.iCodEst > 0) {
        const TPrecosProdXml p = PrecosProduto(novo.iCodEst);
        TCentavos custo = p.iValCust, vnd = iVenda;
        double margem = p.dPorLcr;
        if (p.iValCust.Positivo()) {
            margem = Texto::RoundTo2(venda * 100 / p.iValCust.Reais() - 100);
        } else if (iVenda.Positivo()) {
            custo = centavosImportaXml(Texto::RoundTo2(venda));
            margem = 0;
        } else {
            custo = vnd = TCentavos();
            margem = 0;
        }
        const TCentavos vrj = centavosImportaXml(Texto::TruncaValor(vnd.Reais() - vnd.Reais() * p.dDesVrj / 100));
        m_prep.Consulta(QStringLiteral("UPDATE TAB_CAD_PROD SET CM_VAL_VND = ?, CM_VAL_CUST = ?, CM_POR_LCR = ?, CM_VAL_VRJ = ? "
                                     "WHERE CM_COD_EST = ?"),
                      {vnd.ParaColuna(), custo.ParaColuna(), margem, vrj.ParaColuna(), novo.iCodEst});
    }
    u.Confirma();
    it = novo;
}
