#include "support/IbsCbsAutoridade.h"

#include "core/Calendario.h"

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

namespace {

struct TItemIbsCbs {
    int nItem = 0;
    QMap<QByteArray, qint64> v; // each value by its path under det, in ten-thousandths
    bool bGrupo = false;
    QString sCst; // IBSCBS/CST
};

// A decimal of the layout ("12.34", "0.0500") in ten-thousandths.
qint64 decIbsCbs(const QStringView t)
{
    const qsizetype p = t.indexOf(QLatin1Char('.'));
    const QStringView inteira = p < 0 ? t : t.left(p);
    const QString frac = (p < 0 ? QString() : t.mid(p + 1).toString()).leftJustified(4, QLatin1Char('0')).left(4);
    const bool neg = inteira.startsWith(QLatin1Char('-'));
    const qint64 v = qAbs(inteira.toLongLong()) * 10000 + frac.toLongLong();
    return neg ? -v : v;
}

// The rates the law fixes for the day, as the calendar of what is in force has them, by the day's
// year and tax (IBS_UF, IBS_MUN, CBS), in ten-thousandths; a tax a yearly act sets is missing.
QMap<int, QMap<QByteArray, qint64>> leiIbsCbs(const QDate& dia)
{
    QMap<int, QMap<QByteArray, qint64>> r;
    for (const auto& [regra, tributo] : {std::pair{"ibsuf", "IBS_UF"}, std::pair{"ibsmun", "IBS_MUN"}, std::pair{"cbs", "CBS"}}) {
        const QString v = Calendario::Valor(QStringLiteral("ibscbs.aliquota.") + QLatin1String(regra), QStringLiteral("*"), dia);
        if (!v.isEmpty())
            r[dia.year()][tributo] = decIbsCbs(v);
    }
    return r;
}

// "0,1 % em 2026", "0,05 % em 2027 e 2028": a rate and the years of its row, as the refusals say.
QByteArray emAnosIbsCbs(const char* tributo, const QDate& dia)
{
    const std::optional<Calendario::TVigencia> v =
        Calendario::Vigencia(QStringLiteral("ibscbs.aliquota.") + QLatin1String(tributo), QStringLiteral("*"), dia);
    if (!v)
        return {};
    QByteArray r = v->sValor.toLatin1().replace('.', ',') + " % em " + QByteArray::number(v->dDe.year());
    if (v->dAte.isValid() && v->dAte.year() != v->dDe.year())
        r += " e " + QByteArray::number(v->dAte.year());
    return r;
}

// The year's CBS as the public table of the reform's rates gives it (the reference rate less the
// transition's reduction), in ten-thousandths; none where the table leaves it empty.
std::optional<qint64> publicaIbsCbs(int ano)
{
    QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/reforma-tributaria/rates.csv"));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    while (!f.atEnd()) {
        const QStringList c = QString::fromUtf8(f.readLine()).split(QLatin1Char(','));
        if (c.size() >= 3 && c[0] == QString::number(ano) && c[1] == QLatin1String("CBS") && !c[2].isEmpty())
            return decIbsCbs(c[2]);
    }
    return std::nullopt;
}

qint64 valorIbsCbs(qint64 vBC, qint64 aliquota)
{
    // vBC and the rate in ten-thousandths: the value in ten-thousandths, to the cent.
    const qint64 bruto = vBC * aliquota / 1000000;
    return (bruto + 50) / 100 * 100;
}

IbsCbsAutoridade::Recusa recusaIbsCbs(int cStat, const char* texto, int nItem = 0)
{
    QByteArray m = QByteArray("Rejeição: ") + texto;
    if (nItem > 0)
        m += " [nItem: " + QByteArray::number(nItem) + "]";
    return {cStat, m};
}

const QString kRegraSimplesIbsCbs = QStringLiteral("ibscbs.simples");

// The Simples Nacional's group (NT 2026.005), from the calendar's day of its rule: each item of an
// issuer of CRT 1 or 2 without the regular IBS/CBS (tpRegimeIBSCBS absent) or of CRT 3 whose option
// for the Simples is pending without it (2, 3) carries gTribSN, with gIBSSN for CRT 1 and 2 (1275),
// a fuel item of CST 620 apart; no other issuer's item carries it (1276); a note whose items carry
// it has its total (1277), the sum of theirs (1284).
IbsCbsAutoridade::Recusa simplesNacionalIbsCbs(const QList<TItemIbsCbs>& itens, const QMap<QByteArray, qint64>& total, int crt,
                                               const QString& tpRegime, bool devolucao, const QString& documento, const QDate& dEmi)
{
    if (!Calendario::EmVigor(kRegraSimplesIbsCbs, documento, dEmi))
        return {};
    const bool exige = ((crt == 1 || crt == 2) && tpRegime.isEmpty()) || (crt == 3 && (tpRegime == QLatin1String("2") || tpRegime == QLatin1String("3")));
    const bool exigeIbs = (crt == 1 && tpRegime.isEmpty()) || (crt == 3 && tpRegime == QLatin1String("2"));
    qint64 somaIbs = 0, somaCbs = 0;
    bool algum = false;
    for (const TItemIbsCbs& i : itens) {
        const bool temSN = i.v.contains("imposto/IBSCBS/gTribSN/gCBSSN/vCBSSN");
        const bool temIbsSN = i.v.contains("imposto/IBSCBS/gTribSN/gIBSSN/vIBSSN");
        if (!i.bGrupo || i.sCst == QLatin1String("620")) {
            if (temSN && !exige && !devolucao)
                return recusaIbsCbs(1276, "Grupo de tributação do Simples Nacional (gTribSN) informado indevidamente", i.nItem);
            continue;
        }
        // A return carries the group of the item it returns, whichever it is.
        if (devolucao)
            continue;
        if (exige && (!temSN || (exigeIbs && !temIbsSN)))
            return recusaIbsCbs(1275, "Grupo de tributação do Simples Nacional (gTribSN) não informado", i.nItem);
        if (!exige && temSN)
            return recusaIbsCbs(1276, "Grupo de tributação do Simples Nacional (gTribSN) informado indevidamente", i.nItem);
        if (temSN) {
            algum = true;
            somaIbs += i.v.value("imposto/IBSCBS/gTribSN/gIBSSN/vIBSSN");
            somaCbs += i.v.value("imposto/IBSCBS/gTribSN/gCBSSN/vCBSSN");
        }
    }
    if (!algum)
        return {};
    if (!total.contains("IBSCBSTot/gTribSN/vCBSSN"))
        return recusaIbsCbs(1277, "Total do IBS/CBS do Simples Nacional (IBSCBSTot/gTribSN) não informado");
    if (total.value("IBSCBSTot/gTribSN/vIBSSN") != somaIbs || total.value("IBSCBSTot/gTribSN/vCBSSN") != somaCbs)
        return recusaIbsCbs(1284, "Total do IBS/CBS do Simples Nacional difere do somatório dos itens");
    return {};
}

} // namespace

namespace IbsCbsAutoridade {

Recusa Confere(const QByteArray& nfe, const TRegras& regras)
{
    QXmlStreamReader x(nfe);
    QStringList pilha;
    QList<TItemIbsCbs> itens;
    QMap<QByteArray, qint64> total;
    QDate dEmi;
    int crt = 0, modelo = 55, finNFe = 1;
    QString tpRegime;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            pilha << x.name().toString();
            if (x.name() == QLatin1String("det")) {
                itens << TItemIbsCbs{};
                itens.last().nItem = x.attributes().value(QLatin1String("nItem")).toInt();
            }
            if (x.name() == QLatin1String("IBSCBS") && !itens.isEmpty() && pilha.contains(QLatin1String("det")))
                itens.last().bGrupo = true;
        } else if (x.isEndElement()) {
            pilha.removeLast();
        } else if (x.isCharacters() && !x.isWhitespace() && !pilha.isEmpty()) {
            const QString nome = pilha.last();
            const qsizetype det = pilha.indexOf(QLatin1String("det"));
            const qsizetype tot = pilha.indexOf(QLatin1String("total"));
            if (nome == QLatin1String("mod") && pilha.contains(QLatin1String("ide")))
                modelo = x.text().toInt();
            else if (nome == QLatin1String("dhEmi") && pilha.contains(QLatin1String("ide")))
                dEmi = QDate::fromString(x.text().left(10).toString(), Qt::ISODate);
            else if (nome == QLatin1String("CRT"))
                crt = x.text().toInt();
            else if (nome == QLatin1String("finNFe") && pilha.contains(QLatin1String("ide")))
                finNFe = x.text().toInt();
            else if (nome == QLatin1String("tpRegimeIBSCBS"))
                tpRegime = x.text().toString();
            else if (det >= 0 && !itens.isEmpty()) {
                if (nome == QLatin1String("CST") && pilha.value(pilha.size() - 2) == QLatin1String("IBSCBS"))
                    itens.last().sCst = x.text().toString();
                // The path under det without the situation's own group (ICMS00, PISAliq ...).
                QStringList p = pilha.mid(det + 1);
                if (p.size() >= 3 && (p[1] == QLatin1String("ICMS") || p[1] == QLatin1String("PIS") || p[1] == QLatin1String("COFINS")))
                    p.removeAt(2);
                itens.last().v[p.join(QLatin1Char('/')).toLatin1()] = decIbsCbs(x.text());
            } else if (tot >= 0)
                total[pilha.mid(tot + 1).join(QLatin1Char('/')).toLatin1()] = decIbsCbs(x.text());
        }
    }
    const bool simples = crt == 1 || crt == 2 || crt == 4;
    const QString documento = modelo == 65 ? QStringLiteral("NFCe") : QStringLiteral("NFe");
    // The rule's value lists the CRTs it binds: the MEI's note carries no group.
    const QString regraGrupo = simples ? QStringLiteral("ibscbs.grupo.exigido.simples") : QStringLiteral("ibscbs.grupo.exigido.regular");
    const QStringList crtsExigidos = Calendario::Valor(regraGrupo, documento, dEmi).split(QLatin1Char(','));
    if (Calendario::EmVigor(regraGrupo, documento, dEmi) && (!simples || crtsExigidos.contains(QString::number(crt))))
        for (const TItemIbsCbs& i : itens)
            if (!i.bGrupo)
                return recusaIbsCbs(1115, "IBS/CBS não informado", i.nItem);
    if (const Recusa r = simplesNacionalIbsCbs(itens, total, crt, tpRegime, finNFe == 4, documento, dEmi); r.cStat != 0)
        return r;

    const QMap<int, QMap<QByteArray, qint64>> tabela = leiIbsCbs(dEmi);
    const int ano = dEmi.year();
    QMap<QByteArray, qint64> aliq = tabela.value(ano);
    if (!aliq.contains("CBS") && regras.cbs.contains(ano))
        aliq["CBS"] = regras.cbs.value(ano);
    else if (!aliq.contains("CBS"))
        if (const std::optional<qint64> publica = publicaIbsCbs(ano))
            aliq["CBS"] = *publica;
    // The note's model reads its own row of the calendar where one is set apart from every document's.
    const bool semPisCofins = dEmi.isValid() && Calendario::EmVigor(QStringLiteral("piscofins.extintos"), documento, dEmi);
    qint64 somaBC = 0, somaUF = 0, somaMun = 0, somaCBS = 0;
    bool algum = false;
    // The Simples issuer over its sublimit pays the CBS inside its DAS: its regular CBS is at zero.
    const bool cbsZero = crt == 2 && tpRegime.isEmpty() && finNFe != 4 && Calendario::EmVigor(kRegraSimplesIbsCbs, documento, dEmi);
    for (const TItemIbsCbs& i : itens) {
        const auto v = [&](const char* c) { return i.v.value(QByteArray("imposto/IBSCBS/gIBSCBS/") + c); };
        if (!i.v.contains("imposto/IBSCBS/gIBSCBS/vBC"))
            continue;
        algum = true;
        const qint64 pUF = v("gIBSUF/pIBSUF"), pMun = v("gIBSMun/pIBSMun"), pCBS = v("gCBS/pCBS");
        // The test step (the municipality's IBS at none) and the steps that follow, each with its code.
        const auto difere = [&aliq, cbsZero](const char* t, qint64 p) {
            if (cbsZero && QByteArray(t) == "CBS")
                return p != 0;
            return aliq.contains(t) && p != aliq.value(t);
        };
        if (aliq.contains("IBS_MUN") && aliq.value("IBS_MUN") == 0) {
            if (difere("IBS_UF", pUF))
                return recusaIbsCbs(1026, "IBS da UF deve ser " + emAnosIbsCbs("ibsuf", dEmi), i.nItem);
            if (difere("IBS_MUN", pMun))
                return recusaIbsCbs(1036, "IBS do Município deve ser " + emAnosIbsCbs("ibsmun", dEmi), i.nItem);
            if (difere("CBS", pCBS))
                return recusaIbsCbs(1037, "CBS deve ser " + emAnosIbsCbs("cbs", dEmi), i.nItem);
        } else if (aliq.contains("IBS_UF") || aliq.contains("IBS_MUN")) {
            if (difere("IBS_UF", pUF) || difere("IBS_MUN", pMun))
                return recusaIbsCbs(1027, "IBS da UF e do Município devem ser " + emAnosIbsCbs("ibsuf", dEmi), i.nItem);
            if (difere("CBS", pCBS))
                return recusaIbsCbs(1037, "Alíquota da CBS difere da alíquota de referência do ano", i.nItem);
        }
        const auto p = [&](const char* c) { return i.v.value(c); };
        // From the contributions' extinction the base takes nothing off for them, whatever the note carries.
        const qint64 pisCofins = semPisCofins ? 0 : p("imposto/PIS/vPIS") + p("imposto/COFINS/vCOFINS");
        const qint64 base = p("prod/vProd") + p("prod/vFrete") + p("prod/vSeg") + p("prod/vOutro") + p("imposto/II/vII")
                            - p("prod/vDesc") - pisCofins - p("imposto/ICMS/vICMS")
                            - p("imposto/ICMSUFDest/vICMSUFDest") - p("imposto/ICMS/vFCP")
                            - p("imposto/ICMSUFDest/vFCPUFDest") - p("imposto/ISSQN/vISSQN");
        const qint64 vBC = v("vBC");
        if (qAbs(vBC - base) > 100)
            return recusaIbsCbs(1121, "Base de cálculo do IBS/CBS difere do valor calculado", i.nItem);
        const auto efetiva = [&](const char* g, qint64 nominal) {
            const QByteArray red = QByteArray(g) + "/gRed/pAliqEfet";
            return i.v.contains(QByteArray("imposto/IBSCBS/gIBSCBS/") + red) ? v(red.constData()) : nominal;
        };
        const qint64 vUF = v("gIBSUF/vIBSUF"), vMun = v("gIBSMun/vIBSMun"), vCBS = v("gCBS/vCBS");
        if (qAbs(vUF - valorIbsCbs(vBC, efetiva("gIBSUF", pUF))) > 100)
            return recusaIbsCbs(1122, "Valor do IBS da UF difere do calculado", i.nItem);
        if (qAbs(vMun - valorIbsCbs(vBC, efetiva("gIBSMun", pMun))) > 100)
            return recusaIbsCbs(1123, "Valor do IBS do Município difere do calculado", i.nItem);
        if (qAbs(vCBS - valorIbsCbs(vBC, efetiva("gCBS", pCBS))) > 100)
            return recusaIbsCbs(1124, "Valor da CBS difere do calculado", i.nItem);
        if (v("vIBS") != vUF + vMun)
            return recusaIbsCbs(1125, "Valor do IBS difere da soma do IBS da UF e do Município", i.nItem);
        somaBC += vBC;
        somaUF += vUF;
        somaMun += vMun;
        somaCBS += vCBS;
    }
    if (!algum)
        return {};
    if (!total.contains("IBSCBSTot/vBCIBSCBS"))
        return recusaIbsCbs(1130, "Total do IBS/CBS não informado");
    if (total.value("IBSCBSTot/vBCIBSCBS") != somaBC || total.value("IBSCBSTot/gIBS/gIBSUF/vIBSUF") != somaUF
        || total.value("IBSCBSTot/gIBS/gIBSMun/vIBSMun") != somaMun
        || total.value("IBSCBSTot/gIBS/vIBS") != somaUF + somaMun || total.value("IBSCBSTot/gCBS/vCBS") != somaCBS)
        return recusaIbsCbs(1131, "Total do IBS/CBS difere do somatório dos itens");
    if (total.contains("vNFTot") && total.value("vNFTot") != total.value("ICMSTot/vNF") + somaUF + somaMun + somaCBS)
        return recusaIbsCbs(1132, "Valor total da NF com IBS/CBS difere do calculado");
    return {};
}

QByteArray SemGrupos(const QByteArray& nfe)
{
    static const QRegularExpression e(
        QStringLiteral("<IBSCBS>.*?</IBSCBS>|<IBSCBSTot>.*?</IBSCBSTot>|<vNFTot>[^<]*</vNFTot>"));
    return QString::fromUtf8(nfe).remove(e).toUtf8();
}

} // namespace IbsCbsAutoridade
