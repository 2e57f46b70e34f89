#include "fiscal/sat/XmlSAT.h"

#include "fiscal/sat/ConfigSAT.h"

#include "core/Texto.h"

#include <QSet>

#include <cmath>

namespace XmlSAT {
namespace {

QString col(const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c)).toString(); }
double num(const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c)).toDouble(); }

// Text content: folded, then escaped.
QString texto(const QString& t)
{
    QString r = XmlSAT::Dobra(t);
    r.replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"))
        .replace(QLatin1Char('"'), QLatin1String("&quot;"))
        .replace(QLatin1Char('\''), QLatin1String("&apos;"));
    return r;
}

class TEscritor {
public:
    QString x;
    void abre(const char* n) { x += QLatin1Char('<') + QLatin1String(n) + QLatin1Char('>'); }
    void fecha(const char* n) { x += QLatin1String("</") + QLatin1String(n) + QLatin1Char('>'); }
    void el(const char* n, const QString& v)
    {
        abre(n);
        x += texto(v);
        fecha(n);
    }
    void v2(const char* n, double v) { el(n, XmlSAT::ValorParaNFSE(2, v)); }
    void v4(const char* n, double v) { el(n, XmlSAT::ValorParaNFSE(4, v)); }
};

double roundTo2(double v) { return std::round(v * 100.0 + (v >= 0 ? 1e-9 : -1e-9)) / 100.0; }

void icms(TEscritor& w, const QVariantMap& i)
{
    const QString cst = col(i, "CM_CST").trimmed();
    w.abre("ICMS");
    static const QSet<QString> g00{QStringLiteral("00"), QStringLiteral("20"), QStringLiteral("90")};
    static const QSet<QString> g40{QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("50"), QStringLiteral("60")};
    static const QSet<QString> sn102{QStringLiteral("102"), QStringLiteral("300"), QStringLiteral("500")};
    if (g00.contains(cst)) {
        w.abre("ICMS00");
        w.el("Orig", col(i, "CM_ORI_GEM"));
        w.el("CST", cst);
        w.v2("pICMS", num(i, "CM_ALQ_ICMS"));
        w.fecha("ICMS00");
    } else if (g40.contains(cst)) {
        w.abre("ICMS40");
        w.el("Orig", col(i, "CM_ORI_GEM"));
        w.el("CST", cst);
        w.fecha("ICMS40");
    } else if (sn102.contains(cst)) {
        w.abre("ICMSSN102");
        w.el("Orig", col(i, "CM_ORI_GEM"));
        w.el("CSOSN", cst);
        w.fecha("ICMSSN102");
    } else if (cst == QLatin1String("900")) {
        w.abre("ICMSSN900");
        w.el("Orig", col(i, "CM_ORI_GEM"));
        w.el("CSOSN", cst);
        w.v2("pICMS", num(i, "CM_ALQ_ICMS"));
        w.fecha("ICMSSN900");
    }
    w.fecha("ICMS");
}

// PIS or COFINS, by the item's columns of that tax: sTrib "PIS" or "COFINS".
void pisCofins(TEscritor& w, const QVariantMap& i, const QString& sTrib)
{
    const auto c = [&](const QString& suf) { return QStringLiteral("CM_") + suf; };
    const QString cst = i.value(c(QStringLiteral("CST_") + sTrib)).toString().trimmed();
    const QString perc = sTrib == QLatin1String("PIS") ? QStringLiteral("pPIS") : QStringLiteral("pCOFINS");
    const auto grupo = [&](const QString& nome) { return (sTrib + nome).toLatin1(); };
    const auto aliq = [&] {
        w.el("CST", cst);
        w.v2("vBC", i.value(c(QStringLiteral("BC_") + sTrib)).toDouble());
        w.v2(perc.toLatin1().constData(), i.value(c(QStringLiteral("ALIQ_PERC_") + sTrib)).toDouble());
    };
    const auto qtde = [&] {
        w.el("CST", cst);
        w.v2("qBCProd", i.value(c(QStringLiteral("QTD_") + sTrib)).toDouble());
        w.v2("vAliqProd", i.value(c(QStringLiteral("ALIQ_REAIS_") + sTrib)).toDouble());
    };
    w.abre(sTrib.toLatin1().constData());
    static const QSet<QString> nt{QStringLiteral("04"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"),
                                  QStringLiteral("09")};
    QByteArray g;
    if (cst == QLatin1String("01") || cst == QLatin1String("02")) {
        g = grupo(QStringLiteral("Aliq"));
        w.abre(g.constData());
        aliq();
    } else if (cst == QLatin1String("03")) {
        g = grupo(QStringLiteral("Qtde"));
        w.abre(g.constData());
        qtde();
    } else if (nt.contains(cst)) {
        g = grupo(QStringLiteral("NT"));
        w.abre(g.constData());
        w.el("CST", cst);
    } else if (cst == QLatin1String("49")) {
        g = grupo(QStringLiteral("SN"));
        w.abre(g.constData());
        w.el("CST", cst);
    } else if (cst == QLatin1String("99")) {
        g = grupo(QStringLiteral("Outr"));
        w.abre(g.constData());
        if (i.value(c(QStringLiteral("TIP_CALC_") + sTrib)).toInt() == 2)
            qtde();
        else
            aliq();
    }
    if (!g.isEmpty())
        w.fecha(g.constData());
    w.fecha(sTrib.toLatin1().constData());
    // The ST part, unless "Não informar".
    const int kindST = i.value(c(QStringLiteral("TIP_CALC_") + sTrib + QStringLiteral("_ST"))).toInt();
    if (kindST != 3) {
        const QByteArray st = (sTrib + QStringLiteral("ST")).toLatin1();
        w.abre(st.constData());
        if (kindST == 2) {
            w.v2("qBCProd", i.value(c(QStringLiteral("QTD_") + sTrib + QStringLiteral("_ST"))).toDouble());
            w.v2("vAliqProd", i.value(c(QStringLiteral("ALIQ_REAIS_") + sTrib + QStringLiteral("_ST"))).toDouble());
        } else {
            w.v2("vBC", i.value(c(QStringLiteral("BC_") + sTrib + QStringLiteral("_ST"))).toDouble());
            w.v2(perc.toLatin1().constData(), i.value(c(QStringLiteral("ALIQ_PERC_") + sTrib + QStringLiteral("_ST"))).toDouble());
        }
        w.fecha(st.constData());
    }
}

// The part of the text from the first "<nome" to the first "</nome>"; empty when missing.
QString parte(const QString& xml, const QString& nome)
{
    const int a = xml.indexOf(QLatin1Char('<') + nome);
    if (a < 0)
        return {};
    const int b = xml.indexOf(QLatin1String("</") + nome + QLatin1Char('>'), a);
    return b < 0 ? xml.mid(a) : xml.mid(a, b - a);
}

} // namespace
} // namespace XmlSAT

int XmlSAT::NumeroVersao(const QString& sVersao)
{
    bool ok = false;
    const int n = QString(sVersao.trimmed()).remove(QLatin1Char('.')).toInt(&ok);
    return ok ? n : 6;
}

QString XmlSAT::ValorParaNFSE(int iCasas, double dValor) { return QString::number(dValor, 'f', iCasas); }

double XmlSAT::TrataValorNFSE(const QString& sValor)
{
    QString t = sValor;
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double d = t.trimmed().toDouble(&ok);
    return ok ? d : 0.0;
}

QString XmlSAT::Dobra(const QString& sTexto)
{
    static const QList<std::pair<QString, QChar>> trocas = {
        {QString::fromUtf8("áâãà"), QLatin1Char('a')}, {QString::fromUtf8("ÁÂÃÀ"), QLatin1Char('A')},
        {QString::fromUtf8("éê"), QLatin1Char('e')},   {QString::fromUtf8("ÉÊ"), QLatin1Char('E')},
        {QString::fromUtf8("í"), QLatin1Char('i')},    {QString::fromUtf8("Í"), QLatin1Char('I')},
        {QString::fromUtf8("óõô"), QLatin1Char('o')},  {QString::fromUtf8("ÓÕÔ"), QLatin1Char('O')},
        {QString::fromUtf8("úü"), QLatin1Char('u')},   {QString::fromUtf8("ÚÜ"), QLatin1Char('U')},
        {QString::fromUtf8("ç"), QLatin1Char('c')},    {QString::fromUtf8("Ç"), QLatin1Char('C')},
    };
    QString r = sTexto;
    for (QChar& ch : r)
        for (const auto& [de, para] : trocas)
            if (de.contains(ch))
                ch = para;
    r.replace(QLatin1Char('&'), QLatin1Char('e'));
    return r;
}

QString XmlSAT::GeraXmlSAT(const QVariantMap& cfe, const QList<QVariantMap>& itens, const QList<QVariantMap>& pagamentos,
                           const TCfgSAT& cfg, const TEmitente& emitente)
{
    const int versao = NumeroVersao(cfg.sVersao);
    TEscritor w;
    w.abre("CFe");
    w.x += QStringLiteral("<infCFe versaoDadosEnt=\"") + texto(cfg.sVersao.trimmed()) + QStringLiteral("\">");
    w.abre("ide");
    w.el("CNPJ", emitente.sCnpjSoftwareHouse);
    w.el("signAC", cfg.sAssSWH);
    w.el("numeroCaixa", cfg.sNumCaixa);
    w.fecha("ide");
    w.abre("emit");
    w.el("CNPJ", Texto::LimpaString(emitente.sCnpj));
    w.el("IE", Texto::LimpaString(emitente.sIE));
    if (!emitente.sIM.trimmed().isEmpty())
        w.el("IM", emitente.sIM);
    if (cfg.sRegISSQN.toInt() > 0)
        w.el("cRegTribISSQN", QString::number(cfg.sRegISSQN.toInt()));
    w.el("indRatISSQN", cfg.sIndRatISSQN);
    w.fecha("emit");
    if (col(cfe, "CM_INFO_DEST") != QLatin1String("S")) {
        w.x += QStringLiteral("<dest></dest>");
    } else {
        w.abre("dest");
        const QString doc = Texto::LimpaString(col(cfe, "CM_CPF_CNPJ")).trimmed();
        if (doc.size() == 11)
            w.el("CPF", doc);
        else if (doc.size() == 14)
            w.el("CNPJ", doc);
        if (!col(cfe, "CM_NOME_DEST").trimmed().isEmpty())
            w.el("xNome", col(cfe, "CM_NOME_DEST").left(60));
        w.fecha("dest");
    }
    int n = 0;
    for (const QVariantMap& i : itens) {
        const bool sv = col(i, "CM_TIP_ITEM").trimmed() == QLatin1String("SV");
        w.x += QStringLiteral("<det nItem=\"%1\">").arg(++n);
        w.abre("prod");
        w.el("cProd", col(i, "CM_COD_PROD").left(60));
        w.el("xProd", col(i, "CM_DES_PROD").left(60));
        w.el("NCM", sv ? QStringLiteral("99") : col(i, "CM_NCM"));
        if (versao > 7)
            w.el("CEST", col(i, "CM_CEST"));
        w.el("CFOP", col(i, "CM_CFOP"));
        w.el("uCom", col(i, "CM_UNID"));
        w.v4("qCom", num(i, "CM_QTD"));
        w.v2("vUnCom", num(i, "CM_VAL_UNI"));
        w.el("indRegra", QStringLiteral("A"));
        if (num(i, "CM_VAL_DESC") > 0)
            w.v2("vDesc", num(i, "CM_VAL_DESC"));
        if (num(i, "CM_VAL_OUTRO") > 0)
            w.v2("vOutro", num(i, "CM_VAL_OUTRO"));
        if (versao < 8 && !col(i, "CM_CEST").trimmed().isEmpty()) {
            w.x += QStringLiteral("<obsFiscoDet xCampoDet=\"Cod. CEST\">");
            w.el("xTextoDet", col(i, "CM_CEST"));
            w.fecha("obsFiscoDet");
        }
        if (!col(i, "CM_COD_ANP").trimmed().isEmpty()) {
            w.x += QStringLiteral("<obsFiscoDet xCampoDet=\"Cod. Produto ANP\">");
            w.el("xTextoDet", col(i, "CM_COD_ANP"));
            w.fecha("obsFiscoDet");
        }
        w.fecha("prod");
        w.abre("imposto");
        if (num(i, "CM_POR_CNT_TRIB") >= 0)
            w.v2("vItem12741", roundTo2((num(i, "CM_QTD") * num(i, "CM_VAL_UNI") + num(i, "CM_VAL_OUTRO") - num(i, "CM_VAL_DESC"))
                                        * num(i, "CM_POR_CNT_TRIB") / 100.0));
        icms(w, i);
        pisCofins(w, i, QStringLiteral("PIS"));
        pisCofins(w, i, QStringLiteral("COFINS"));
        if (sv) {
            w.abre("ISSQN");
            w.v2("vDeducISSQN", num(i, "CM_VAL_DEDU_ISSQN"));
            w.v2("vAliq", num(i, "CM_ALIQ_ISSQN"));
            w.el("cMunFG", col(i, "CM_COD_MUN_ISSQN"));
            w.el("cListaServ", col(i, "CM_LISTA_SERV_ISSQN"));
            w.el("cServTribMun", col(i, "CM_COD_TRIB_ISSQN"));
            w.el("cNatOp", col(i, "CM_NAT_OP_ISSQN"));
            w.el("indIncFisc", col(i, "CM_INCENT_FISC_ISSQN"));
            w.fecha("ISSQN");
        }
        w.fecha("imposto");
        const QString adic = col(i, "CM_INFO_ADIC").trimmed();
        w.el("infAdProd", adic.isEmpty() ? QStringLiteral(".") : col(i, "CM_INFO_ADIC"));
        w.fecha("det");
    }
    const double desc = num(cfe, "CM_DESC"), acres = num(cfe, "CM_ACRES");
    if (desc > 0 || acres > 0) {
        w.abre("total");
        if (desc > 0)
            w.v2("vDescSubtot", desc);
        if (acres > 0)
            w.v2("vAcresSubtot", acres);
        w.fecha("total");
    } else {
        w.x += QStringLiteral("<total/>");
    }
    w.abre("pgto");
    for (const QVariantMap& p : pagamentos) {
        const QString cod = col(p, "CM_COD_FOR_PGT").trimmed();
        w.abre("MP");
        w.el("cMP", QLatin1Char('0') + cod);
        w.v2("vMP", num(p, "CM_VAL_PGT"));
        if (cod == QLatin1String("3") || cod == QLatin1String("4") || cod == QLatin1String("6"))
            w.el("cAdmC", col(p, "CM_COD_CREDNC"));
        w.fecha("MP");
    }
    w.fecha("pgto");
    w.abre("infAdic");
    const QString cpl = col(cfe, "CM_INFO_COMPLE").trimmed();
    w.el("infCpl", cpl.isEmpty() ? QStringLiteral(".") : col(cfe, "CM_INFO_COMPLE"));
    w.fecha("infAdic");
    w.fecha("infCFe");
    w.fecha("CFe");
    return w.x;
}

QString XmlSAT::DevolveValorNode(const QString& sNode, const QString& sXml)
{
    const QString abre = QLatin1Char('<') + sNode + QLatin1Char('>');
    const int a = sXml.indexOf(abre);
    if (a < 0)
        return {};
    const int ini = a + abre.size();
    const int fim = sXml.indexOf(QLatin1String("</"), ini);
    return fim < 0 ? sXml.mid(ini) : sXml.mid(ini, fim - ini);
}

bool XmlSAT::LerDadosXMLSAT(const QString& sXml, QVariantMap& campos, QString& sErro)
{
    QVariantMap r;
    const auto tem = [](const QString& parteXml, const char* nome) {
        return parteXml.contains(QLatin1Char('<') + QLatin1String(nome) + QLatin1Char('>'));
    };
    const auto poeTexto = [&](const QString& p, const char* nome, const char* coluna) {
        if (tem(p, nome))
            r.insert(QString::fromLatin1(coluna), DevolveValorNode(QString::fromLatin1(nome), p));
    };
    const auto poeValor = [&](const QString& p, const char* nome, const char* coluna) {
        if (tem(p, nome))
            r.insert(QString::fromLatin1(coluna), TrataValorNFSE(DevolveValorNode(QString::fromLatin1(nome), p)));
    };
    if (sXml.contains(QLatin1String("<dest>"))) {
        const QString d = parte(sXml, QStringLiteral("dest"));
        poeTexto(d, "CNPJ", "CM_CPF_CNPJ");
        poeTexto(d, "CPF", "CM_CPF_CNPJ");
        poeTexto(d, "xNome", "CM_NOME_DEST");
    }
    if (sXml.contains(QLatin1String("<total>"))) {
        poeValor(parte(sXml, QStringLiteral("total")), "vCFe", "CM_TOT_CFE");
        const QString t = parte(sXml, QStringLiteral("ICMSTot"));
        poeValor(t, "vDesc", "CM_DESC");
        poeValor(t, "vOutro", "CM_TOT_OUTROS");
        if (r.contains(QStringLiteral("CM_TOT_OUTROS")))
            r.insert(QStringLiteral("CM_ACRES"), r.value(QStringLiteral("CM_TOT_OUTROS")));
        poeValor(t, "vICMS", "CM_TOT_ICMS");
        poeValor(t, "vProd", "CM_TOT_PROD");
        poeValor(t, "vPIS", "CM_TOT_PIS");
        poeValor(t, "vPISST", "CM_TOT_PIS_ST");
        poeValor(t, "vCOFINS", "CM_TOT_COFINS");
        poeValor(t, "vCOFINSST", "CM_TOT_COFINS_ST");
    }
    const int v = sXml.indexOf(QLatin1String("versao=\""));
    if (v >= 0) {
        const int ini = v + 8;
        r.insert(QStringLiteral("CM_VER_SAO"), sXml.mid(ini, sXml.indexOf(QLatin1Char('"'), ini) - ini));
    }
    if (sXml.contains(QLatin1String("<ide>"))) {
        const QString i = parte(sXml, QStringLiteral("ide"));
        poeTexto(i, "cDV", "CM_DIGT_CHAVE");
        poeTexto(i, "nCFe", "CM_NUM_CFE");
        poeTexto(i, "nserieSAT", "CM_SERIE_CFE");
        if (tem(i, "dEmi")) {
            const QDate d = QDate::fromString(DevolveValorNode(QStringLiteral("dEmi"), i), QStringLiteral("yyyyMMdd"));
            if (!d.isValid()) {
                sErro = QStringLiteral("Data de emissão do CF-e inválida: ") + DevolveValorNode(QStringLiteral("dEmi"), i);
                return false;
            }
            r.insert(QStringLiteral("CM_DAT_EMI"), d);
        }
        if (tem(i, "hEmi")) {
            const QTime h = QTime::fromString(DevolveValorNode(QStringLiteral("hEmi"), i), QStringLiteral("HHmmss"));
            if (!h.isValid()) {
                sErro = QStringLiteral("Hora de emissão do CF-e inválida: ") + DevolveValorNode(QStringLiteral("hEmi"), i);
                return false;
            }
            r.insert(QStringLiteral("CM_HOR_EMI"), h);
        }
        poeTexto(i, "tpAmb", "CM_TIP_AMB");
        poeTexto(i, "assinaturaQRCODE", "CM_ASSINA_QRCODE");
    }
    if (sXml.contains(QLatin1String("<emit>"))) {
        const QString e = parte(sXml, QStringLiteral("emit"));
        poeTexto(e, "cRegTrib", "CM_REG_TRIB");
        poeTexto(e, "indRatISSQN", "CM_IND_RAT_ISSQN");
        poeTexto(e, "cRegTribISSQN", "CM_REG_TRIB_ISSQN");
    }
    if (sXml.contains(QLatin1String("<ISSQNtot>"))) {
        const QString s = parte(sXml, QStringLiteral("ISSQNtot"));
        poeValor(s, "vISS", "CM_TOT_ISS");
        poeValor(s, "vPIS", "CM_TOT_PIS_SV");
        poeValor(s, "vPISST", "CM_TOT_PIS_ST_SV");
        poeValor(s, "vCOFINS", "CM_TOT_COFINS_SV");
        poeValor(s, "vCOFINSST", "CM_TOT_COFINS_ST_SV");
    }
    for (auto it = r.cbegin(); it != r.cend(); ++it)
        campos.insert(it.key(), it.value());
    return true;
}

QString XmlSAT::DataHoraExtrato(const QString& sData, const QString& sHora)
{
    return sData.mid(6, 2) + QLatin1Char('/') + sData.mid(4, 2) + QLatin1Char('/') + sData.left(4) + sHora.left(2)
           + QLatin1Char(':') + sHora.mid(2, 2) + QLatin1Char(':') + sHora.mid(4, 2);
}
