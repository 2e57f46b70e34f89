#include "dfe/nfse/NFSeNacional.h"

#include "core/Calendario.h"
#include "core/Utf8.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/core/ZvDFeException.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <zlib.h>

namespace zvnfs::Nacional {

namespace {

QString x(const QString& t) { return ZvUtil::EscapeXmlText(t); }

// XML 1.0 has no place for a control character (a tab pasted into a register, a stray byte of an
// old one): the signature's parser would refuse the whole document, so each becomes a blank.
QString semControle(const QString& t)
{
    QString r = t;
    for (QChar& c : r)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0) || c.unicode() == 0xfffe || c.unicode() == 0xffff)
            c = QLatin1Char(' ');
    return r;
}

// An element with its text; nothing when the text is blank.
QString el(const char* nome, const QString& t)
{
    const QString v = semControle(t).trimmed();
    if (v.isEmpty())
        return {};
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(nome), x(v));
}

QString reais(qint64 centavos)
{
    const QString sinal = centavos < 0 ? QStringLiteral("-") : QString();
    const qint64 a = centavos < 0 ? -centavos : centavos;
    return sinal + QString::number(a / 100) + QLatin1Char('.') + QString::number(a % 100).rightJustified(2, QLatin1Char('0'));
}

// The API's date and time: local time with its offset in whole hours ("-03:00").
QString dataHora(const QDateTime& dh)
{
    const int seg = dh.offsetFromUtc();
    const int h = seg / 3600;
    return dh.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (h < 0 ? QLatin1Char('-') : QLatin1Char('+'))
           + QString::number(h < 0 ? -h : h).rightJustified(2, QLatin1Char('0')) + QStringLiteral(":00");
}

// The packages of 2026-10-20 and after: finNFSe in infDPS, CST and cClassTrib in trib, cNBS before
// xDescServ, a CNPJ with letters.
bool leiauteNt009(const QString& sLeiaute)
{
    return sLeiaute == QLatin1String(kLeiauteNt009) || sLeiaute == QLatin1String(kLeiaute20261124);
}

// The package of 2026-11-24: the recipient (indDest, dest) in infDPS, cIndOp only with gIBSCBS.
bool destinatarioNoInfDps(const QString& sLeiaute) { return sLeiaute == QLatin1String(kLeiaute20261124); }

QString documento(const QString& sDoc)
{
    const QString d = Registro(sDoc);
    return d.size() == 11 ? el("CPF", d) : el("CNPJ", d);
}

QString pessoa(const TPessoa& p, bool bEndereco)
{
    const bool fora = p.bExterior;
    QString r = fora ? (p.sNif.trimmed().isEmpty() ? el("cNaoNIF", p.sCodNaoNif) : el("NIF", p.sNif.left(40))) : documento(p.sDoc);
    r += el("xNome", p.sNome.left(300));
    const bool temLocal = fora ? !p.sCodPais.trimmed().isEmpty() && !p.sCepExt.trimmed().isEmpty() && !p.sCidadeExt.trimmed().isEmpty()
                                     && !p.sEstadoExt.trimmed().isEmpty()
                               : !ZvUtil::OnlyDigits(p.sCep).isEmpty() && !p.sCodMun.trimmed().isEmpty();
    if (bEndereco && !p.sLogradouro.trimmed().isEmpty() && temLocal) {
        r += QStringLiteral("<end>");
        if (fora)
            r += QStringLiteral("<endExt>") + el("cPais", p.sCodPais.trimmed().toUpper()) + el("cEndPost", p.sCepExt.left(11))
                 + el("xCidade", p.sCidadeExt.left(60)) + el("xEstProvReg", p.sEstadoExt.left(60)) + QStringLiteral("</endExt>");
        else
            r += QStringLiteral("<endNac>") + el("cMun", p.sCodMun) + el("CEP", ZvUtil::OnlyDigits(p.sCep)) + QStringLiteral("</endNac>");
        r += el("xLgr", p.sLogradouro.left(255)) + el("nro", p.sNumero.trimmed().isEmpty() ? QStringLiteral("S/N") : p.sNumero.left(60))
             + el("xCpl", p.sComplemento.left(156))
             + el("xBairro", p.sBairro.trimmed().isEmpty() ? (fora ? QStringLiteral("-") : QStringLiteral("CENTRO")) : p.sBairro.left(60))
             + QStringLiteral("</end>");
    }
    const QString fone = ZvUtil::OnlyDigits(p.sFone);
    if (fone.size() >= 6)
        r += el("fone", fone.left(20));
    r += el("email", p.sEmail.left(80));
    return r;
}

QString aliquota(double p)
{
    return QString::number(p, 'f', 2);
}

// The approximate taxes by the issuer's regime: the emitter takes "none given" (indTotTrib) only
// from the MEI; a ME/EPP gives its Simples percentage, the others the three spheres' percentages.
QString totTrib(const TDps& d)
{
    QString r = QStringLiteral("<totTrib>");
    if (d.iOpSimpNac == 3)
        r += el("pTotTribSN", aliquota(d.pTotTribSN));
    else if (d.iOpSimpNac == 2)
        r += el("indTotTrib", QStringLiteral("0"));
    else
        r += QStringLiteral("<pTotTrib>") + el("pTotTribFed", aliquota(d.pTotTribFed)) + el("pTotTribEst", aliquota(d.pTotTribEst))
             + el("pTotTribMun", aliquota(d.pTotTribMun)) + QStringLiteral("</pTotTrib>");
    return r + QStringLiteral("</totTrib>");
}

// The groups that moved between layouts, each written where its layout places it.
QString cServ(const TDps& d)
{
    const QString desc = el("xDescServ", d.sDescricao), nbs = el("cNBS", d.sNBS);
    return QStringLiteral("<cServ>") + el("cTribNac", d.sCodTribNac) + (leiauteNt009(d.sLeiaute) ? nbs + desc : desc + nbs)
           + QStringLiteral("</cServ>");
}

QString ibsCbs(const TDps& d)
{
    const bool nt009 = leiauteNt009(d.sLeiaute), dest = destinatarioNoInfDps(d.sLeiaute);
    const QString sitClas = el("CST", d.ibsCbs.sCst) + el("cClassTrib", d.ibsCbs.sClassTrib);
    // From 2026-11-24 the indicator goes only with gIBSCBS (the emitter refuses one without the
    // other): the shop's indicator of the place of supply is kept, with the group, whose members
    // (presumed credit, regular taxation, deferral) the shop does not use.
    return QStringLiteral("<IBSCBS>") + (nt009 ? QString() : el("finNFSe", QStringLiteral("0"))) + el("cIndOp", d.ibsCbs.sIndOp)
           + (dest ? QString() : el("indDest", QStringLiteral("0"))) + QStringLiteral("<valores><trib>")
           + (nt009 ? sitClas + (dest ? QStringLiteral("<gIBSCBS></gIBSCBS>") : QString())
                    : QStringLiteral("<gIBSCBS>") + sitClas + QStringLiteral("</gIBSCBS>"))
           + QStringLiteral("</trib></valores></IBSCBS>");
}

} // namespace

QString Registro(const QString& sDoc)
{
    QString r;
    for (const QChar c : sDoc)
        if (c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            r += c.toUpper();
    return r;
}

bool CnpjAlfanumerico(const QString& sDoc)
{
    static const QRegularExpression cnpj(QStringLiteral("^[0-9A-Z]{12}[0-9]{2}$"));
    const QString d = Registro(sDoc);
    return cnpj.match(d).hasMatch() && d != ZvUtil::OnlyDigits(d);
}

QString IdDps(const QString& sCodMun, const QString& sDoc, const QString& sSerie, qint64 iNumero)
{
    const QString doc = Registro(sDoc);
    return QStringLiteral("DPS") + ZvUtil::OnlyDigits(sCodMun).rightJustified(7, QLatin1Char('0')).left(7)
           + (doc.size() == 11 ? QLatin1Char('1') : QLatin1Char('2')) + doc.rightJustified(14, QLatin1Char('0'))
           + ZvUtil::OnlyDigits(sSerie).rightJustified(5, QLatin1Char('0')) + QString::number(iNumero).rightJustified(15, QLatin1Char('0'));
}

QString IdDps(const TDps& d) { return IdDps(d.sCodMunEmissor, d.prest.sDoc, d.sSerie, d.iNumero); }

bool LevaIbsCbs(const QDate& dCompet, bool bSimples)
{
    return Calendario::EmVigor(bSimples ? QStringLiteral("nfse.nacional.ibscbs.simples") : QStringLiteral("nfse.nacional.ibscbs.regular"),
                               QStringLiteral("NFSe"), dCompet);
}

QStringList RegrasDoCalendario()
{
    return {QStringLiteral("nfse.nacional.*"), QStringLiteral("cnpj.alfanumerico")};
}

QString LeiauteDps(const QDate& dia, int iAmbiente, bool bIbsCbs)
{
    const QString l = Calendario::Valor(QStringLiteral("nfse.nacional.leiaute"), QStringLiteral("NFSe"), dia,
                                        Calendario::Ambiente(iAmbiente));
    if (leiauteNt009(l))
        return l;
    return bIbsCbs ? QLatin1String(kLeiaute101) : QLatin1String(kLeiaute100);
}

QString VersaoDoLeiaute(const QString& sLeiaute) { return sLeiaute == QLatin1String(kLeiaute100) ? sLeiaute : QLatin1String(kLeiaute101); }

bool AceitaCnpjAlfanumerico(const QString& sLeiaute) { return leiauteNt009(sLeiaute); }

bool ExigeNomeDoTomador(const QString& sLeiaute) { return !destinatarioNoInfDps(sLeiaute); }

// A CPF (11 digits) or a CNPJ (14 digits; from the 2026-10-20 layout, 12 letters or digits and two
// check digits): never one read as the other.
QString RecusaRegistro(const QString& sDoc, const QString& sLeiaute, const QString& sDeQuem)
{
    const QString d = Registro(sDoc);
    const bool digitos = d == ZvUtil::OnlyDigits(d);
    if (digitos && (d.size() == 11 || d.size() == 14))
        return {};
    if (CnpjAlfanumerico(d)) {
        if (AceitaCnpjAlfanumerico(sLeiaute))
            return {};
        if (sLeiaute == QLatin1String(kLeiauteEvento) && sDeQuem.contains(QLatin1String("evento")))
            return s("O CNPJ/CPF %1 (%2) é um CNPJ com letras, e o leiaute %3 do pedido de registro de evento da NFS-e nacional "
                     "só aceita CNPJ de algarismos: o pedido não foi enviado (ele nomearia outro registro). Faça o evento no "
                     "portal da NFS-e nacional.")
                .arg(sDeQuem, d, sLeiaute);
        return s("O CNPJ/CPF %1 (%2) é um CNPJ com letras, e o leiaute %3 da NFS-e nacional só aceita CNPJ de algarismos "
                 "(o CNPJ alfanumérico entra no leiaute da NT 009/2026).")
            .arg(sDeQuem, d, sLeiaute);
    }
    return s("O CNPJ/CPF %1 (\"%2\") não é válido para a NFS-e nacional: um CPF tem 11 algarismos e um CNPJ 14 caracteres.")
        .arg(sDeQuem, sDoc.trimmed());
}

namespace {

// A taker abroad: its tax number or why it has none; an address abroad goes with its country.
QString recusaExterior(const TPessoa& p)
{
    if (p.sNif.trimmed().isEmpty() && !QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}.contains(p.sCodNaoNif.trimmed()))
        return s("O tomador do exterior não tem o NIF (número de identificação fiscal do seu país): informe-o no campo CPF/CNPJ "
                 "do cadastro do cliente, ou o motivo de não haver NIF.");
    if (!p.sCodPais.trimmed().isEmpty() && !QRegularExpression(QStringLiteral("^[A-Z]{2}$")).match(p.sCodPais.trimmed().toUpper()).hasMatch())
        return s("O país do tomador do exterior (\"%1\") não é um código de duas letras (por exemplo US).").arg(p.sCodPais.trimmed());
    return {};
}

} // namespace

QString Recusa(const TDps& d)
{
    static const QRegularExpression serie(QStringLiteral("^[0-9]{1,5}$"));
    if (!serie.match(d.sSerie.trimmed()).hasMatch())
        return s("A série do RPS (\"%1\") deve ter de 1 a 5 algarismos no padrão nacional da NFS-e: corrija-a nas "
                 "configurações da NFS-e.").arg(d.sSerie.trimmed());
    // From the 2026-11-24 package a series of five digits starts at most with 8 (the series from
    // 90000 on are the emitter's own).
    if (destinatarioNoInfDps(d.sLeiaute) && d.sSerie.trimmed().toInt() >= 90000)
        return s("A série do RPS (%1) não é aceita pelo leiaute %2 da NFS-e nacional, que aceita séries de 0 a 89999: "
                 "corrija-a nas configurações da NFS-e.").arg(d.sSerie.trimmed().toInt()).arg(d.sLeiaute);
    if (d.iNumero <= 0 || d.iNumero > 999999999999999LL)
        return s("O número do RPS (%1) não cabe no padrão nacional da NFS-e.").arg(d.iNumero);
    if (const QString r = RecusaRegistro(d.prest.sDoc, d.sLeiaute, s("da empresa")); !r.isEmpty())
        return r;
    if (ZvUtil::OnlyDigits(d.sCodMunEmissor).size() != 7)
        return s("O município da empresa não tem código IBGE: informe-o no cadastro da empresa.");
    if (!QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(d.sCodTribNac).hasMatch())
        return s("O código de tributação nacional do serviço (\"%1\") deve ter 6 algarismos (item, subitem e "
                 "desdobramento da lista de serviços, por exemplo 140101).").arg(d.sCodTribNac);
    if (d.sDescricao.trimmed().isEmpty())
        return s("A descrição dos serviços está vazia.");
    if (d.sDescricao.size() > 2000)
        return s("A descrição dos serviços tem %1 caracteres; o padrão nacional aceita até 2000.").arg(d.sDescricao.size());
    if (d.bTomador) {
        if (d.toma.bExterior) {
            if (const QString r = recusaExterior(d.toma); !r.isEmpty())
                return r;
        } else if (const QString r = RecusaRegistro(d.toma.sDoc, d.sLeiaute, s("do tomador")); !r.isEmpty())
            return r;
        if (d.toma.sNome.trimmed().isEmpty() && ExigeNomeDoTomador(d.sLeiaute))
            return s("O nome do tomador está vazio.");
    }
    return {};
}

QByteArray Dps(const TDps& d)
{
    const bool v101 = VersaoDoLeiaute(d.sLeiaute) == QLatin1String(kLeiaute101);
    const bool nt009 = leiauteNt009(d.sLeiaute);
    QString r = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DPS xmlns=\"%1\" versao=\"%2\"><infDPS Id=\"%3\">")
                    .arg(QLatin1String(kNamespace), VersaoDoLeiaute(d.sLeiaute), IdDps(d));
    r += el("tpAmb", QString::number(d.iAmbiente)) + el("dhEmi", dataHora(d.dhEmi)) + el("verAplic", QStringLiteral("Quellox"))
         + el("serie", QString::number(d.sSerie.trimmed().toInt())) + el("nDPS", QString::number(d.iNumero))
         + el("dCompet", d.dCompet.toString(QStringLiteral("yyyy-MM-dd"))) + el("tpEmit", QStringLiteral("1"))
         + (nt009 ? el("finNFSe", QStringLiteral("0")) : QString()) + el("cLocEmi", d.sCodMunEmissor);
    if (!d.sChaveSubstituida.isEmpty())
        r += QStringLiteral("<subst>") + el("chSubstda", d.sChaveSubstituida) + el("cMotivo", d.sCodMotivoSubst)
             + el("xMotivo", d.sMotivoSubst.left(255)) + QStringLiteral("</subst>");
    // The shop issues its own note: its name and address are the register's, not the DPS's.
    TPessoa prest = d.prest;
    prest.sNome.clear();
    r += QStringLiteral("<prest>") + pessoa(prest, false) + QStringLiteral("<regTrib>") + el("opSimpNac", QString::number(d.iOpSimpNac));
    if (d.iOpSimpNac == 3)
        r += el("regApTribSN", QStringLiteral("1"));
    r += el("regEspTrib", QString::number(d.iRegEspTrib)) + QStringLiteral("</regTrib></prest>");
    if (d.bTomador)
        r += QStringLiteral("<toma>") + pessoa(d.toma, true) + QStringLiteral("</toma>");
    // The recipient is the taker (indDest 0): from 2026-11-24 said in infDPS, after it.
    if (destinatarioNoInfDps(d.sLeiaute))
        r += el("indDest", QStringLiteral("0"));
    r += QStringLiteral("<serv><locPrest>") + el("cLocPrestacao", d.sCodMunPrestacao) + QStringLiteral("</locPrest>") + cServ(d)
         + QStringLiteral("</serv>");
    r += QStringLiteral("<valores><vServPrest>") + el("vServ", reais(d.iServCentavos)) + QStringLiteral("</vServPrest>");
    if (d.iDescIncondCentavos > 0 || d.iDescCondCentavos > 0)
        r += QStringLiteral("<vDescCondIncond>")
             + (d.iDescIncondCentavos > 0 ? el("vDescIncond", reais(d.iDescIncondCentavos)) : QString())
             + (d.iDescCondCentavos > 0 ? el("vDescCond", reais(d.iDescCondCentavos)) : QString()) + QStringLiteral("</vDescCondIncond>");
    if (d.iDeducaoCentavos > 0)
        r += nt009 ? QStringLiteral("<vAjusteBC>") + el("vAjusteBCISSQN", reais(d.iDeducaoCentavos)) + QStringLiteral("</vAjusteBC>")
                   : QStringLiteral("<vDedRed>") + el("vDR", reais(d.iDeducaoCentavos)) + QStringLiteral("</vDedRed>");
    const QString aliq = d.pAliq > 0 ? el("pAliq", aliquota(d.pAliq)) : QString();
    const QString ret = el("tpRetISSQN", QString::number(d.iTpRetIssqn));
    // The two layouts order the rate and the withholding differently.
    r += QStringLiteral("<trib><tribMun>") + el("tribISSQN", QString::number(d.iTribIssqn)) + (v101 ? ret + aliq : aliq + ret)
         + QStringLiteral("</tribMun>");
    if (d.iRetCpCentavos > 0 || d.iRetIrrfCentavos > 0 || d.iRetCsllCentavos > 0)
        r += QStringLiteral("<tribFed>") + (d.iRetCpCentavos > 0 ? el("vRetCP", reais(d.iRetCpCentavos)) : QString())
             + (d.iRetIrrfCentavos > 0 ? el("vRetIRRF", reais(d.iRetIrrfCentavos)) : QString())
             + (d.iRetCsllCentavos > 0 ? el("vRetCSLL", reais(d.iRetCsllCentavos)) : QString()) + QStringLiteral("</tribFed>");
    r += totTrib(d) + QStringLiteral("</trib></valores>");
    if (v101 && d.bIbsCbs)
        r += ibsCbs(d);
    r += QStringLiteral("</infDPS></DPS>");
    return r.toUtf8();
}

QString IdPedidoEvento(const TPedidoEvento& p)
{
    return QStringLiteral("PRE") + p.sChave + p.sTipo + QString::number(p.iNumPedido).rightJustified(3, QLatin1Char('0'));
}

QByteArray PedidoEvento(const TPedidoEvento& p)
{
    QString r = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><pedRegEvento xmlns=\"%1\" versao=\"1.00\">"
                               "<infPedReg Id=\"%2\">")
                    .arg(QLatin1String(kNamespace), IdPedidoEvento(p));
    const QString doc = Registro(p.sDocAutor);
    r += el("tpAmb", QString::number(p.iAmbiente)) + el("verAplic", QStringLiteral("Quellox")) + el("dhEvento", dataHora(p.dhEvento))
         + (doc.size() == 11 ? el("CPFAutor", doc) : el("CNPJAutor", doc)) + el("chNFSe", p.sChave)
         + el("nPedRegEvento", QString::number(p.iNumPedido).rightJustified(3, QLatin1Char('0')));
    if (p.sTipo == QLatin1String("105102"))
        r += QStringLiteral("<e105102>") + el("xDesc", QStringLiteral("Cancelamento de NFS-e por Substituicao"))
             + el("cMotivo", p.sCodMotivo) + el("xMotivo", p.sMotivo.left(255)) + el("chSubstituta", p.sChaveSubstituta)
             + QStringLiteral("</e105102>");
    else
        r += QStringLiteral("<e101101>") + el("xDesc", QStringLiteral("Cancelamento de NFS-e")) + el("cMotivo", p.sCodMotivo)
             + el("xMotivo", p.sMotivo.left(255)) + QStringLiteral("</e101101>");
    r += QStringLiteral("</infPedReg></pedRegEvento>");
    return r.toUtf8();
}

QString RecusaEvento(const TPedidoEvento& p)
{
    if (const QString r = RecusaRegistro(p.sDocAutor, QLatin1String(kLeiauteEvento), s("do autor do evento")); !r.isEmpty())
        return r;
    if (ZvUtil::OnlyDigits(p.sChave) != p.sChave)
        return s("A chave de acesso %1 tem letras (o CNPJ alfanumérico do emitente), e o leiaute %2 do pedido de registro de "
                 "evento da NFS-e nacional só aceita chaves de algarismos: faça o evento no portal da NFS-e nacional.")
            .arg(p.sChave, QLatin1String(kLeiauteEvento));
    return {};
}

QString DigitoChave(const QString& s49)
{
    int soma = 0, peso = 2;
    for (qsizetype i = s49.size() - 1; i >= 0; --i) {
        soma += (s49.at(i).unicode() - 48) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return QString::number(resto < 2 ? 0 : 11 - resto);
}

TChave LeChave(const QString& sChave)
{
    TChave c;
    const QString k = sChave.startsWith(QLatin1String("NFS")) ? sChave.mid(3) : sChave;
    static const QRegularExpression forma(QStringLiteral("^[0-9]{9}[0-9A-Z]{14}[0-9]{27}$"));
    if (!forma.match(k).hasMatch())
        return c;
    c.sCodMun = k.mid(0, 7);
    c.sAmbiente = k.mid(7, 1);
    c.sTipoInsc = k.mid(8, 1);
    c.sDoc = k.mid(9, 14);
    c.sNumero = k.mid(23, 13);
    c.sAnoMes = k.mid(36, 4);
    c.sCodigo = k.mid(40, 9);
    c.sDv = k.mid(49, 1);
    c.bValida = DigitoChave(k.left(49)) == c.sDv;
    return c;
}

QByteArray CompactaBase64(const QByteArray& dados)
{
    z_stream z{};
    // 16 + window bits: a gzip header and trailer, as the API takes.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EZvDFeException(s("Não foi possível compactar o documento."));
    QByteArray saida;
    saida.resize(qsizetype(deflateBound(&z, uLong(dados.size()))) + 32);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    const int rc = deflate(&z, Z_FINISH);
    const qsizetype n = qsizetype(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw EZvDFeException(s("Não foi possível compactar o documento."));
    saida.resize(n);
    return saida.toBase64();
}

QByteArray DescompactaBase64(const QByteArray& base64)
{
    const auto r = QByteArray::fromBase64Encoding(base64.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r)
        throw EZvDFeException(s("O documento recebido não está em Base64."));
    return ZvUtil::TextFromBytes(*r);
}

QString TResposta::Texto() const
{
    QStringList l;
    for (const TErro& e : erros) {
        QString t = e.sCodigo.isEmpty() ? e.sDescricao : e.sCodigo + QStringLiteral(" - ") + e.sDescricao;
        if (!e.sComplemento.trimmed().isEmpty())
            t += QStringLiteral(" (") + e.sComplemento.trimmed() + QLatin1Char(')');
        l << t;
    }
    if (l.isEmpty() && iStatus >= 400)
        l << s("O emissor nacional da NFS-e recusou o pedido (HTTP %1) sem dizer o motivo.").arg(iStatus);
    return l.join(QLatin1Char('\n'));
}

TResposta LeResposta(int iStatus, const QByteArray& corpo)
{
    TResposta r;
    r.iStatus = iStatus;
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return r;
    r.bJson = true;
    const QJsonObject o = doc.object();
    // The API names its fields in camel case; its refusals' in either case.
    auto campo = [](const QJsonObject& j, const char* nome) -> QJsonValue {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                return it.value();
        return QJsonValue();
    };
    r.sChave = campo(o, "chaveAcesso").toString();
    r.sIdDps = campo(o, "idDps").toString();
    const QString nfse = campo(o, "nfseXmlGZipB64").toString();
    if (!nfse.isEmpty())
        r.nfseXml = DescompactaBase64(nfse.toLatin1());
    const QString evento = campo(o, "eventoXmlGZipB64").toString();
    if (!evento.isEmpty())
        r.eventoXml = DescompactaBase64(evento.toLatin1());
    QJsonArray erros = campo(o, "erros").toArray();
    if (erros.isEmpty() && campo(o, "erro").isObject())
        erros.append(campo(o, "erro"));
    for (const QJsonValue& v : erros) {
        const QJsonObject e = v.toObject();
        r.erros << TErro{campo(e, "Codigo").toString(), campo(e, "Descricao").toString(), campo(e, "Complemento").toString()};
    }
    return r;
}

bool RecusaDeLeiaute(const TResposta& r)
{
    for (const TErro& e : r.erros)
        if (e.sCodigo == QLatin1String("E1235") || e.sDescricao.contains(QLatin1String("esquema"), Qt::CaseInsensitive)
            || e.sDescricao.contains(QLatin1String("schema"), Qt::CaseInsensitive))
            return true;
    return false;
}

QString ExplicaLeiaute(const QString& sLeiaute, const QDate& dia, int iAmbiente)
{
    const QString regra = QStringLiteral("nfse.nacional.leiaute"), amb = Calendario::Ambiente(iAmbiente);
    const std::optional<Calendario::TVigencia> v = Calendario::Vigencia(regra, QStringLiteral("NFSe"), dia, amb);
    QString t = s("A DPS foi enviada no leiaute %1 (versão %2), o que o emissor de %3 valida em %4 pelo calendário do programa")
                    .arg(sLeiaute, VersaoDoLeiaute(sLeiaute), iAmbiente == 1 ? s("produção") : s("produção restrita"),
                         dia.toString(QStringLiteral("dd/MM/yyyy")));
    if (v)
        t += s(": linha %1;NFSe;%2;%3;%4;%5 (fonte: %6)")
                 .arg(regra, v->dDe.toString(Qt::ISODate), v->dAte.isValid() ? v->dAte.toString(Qt::ISODate) : QString(), amb, v->sValor,
                      v->sFonte.trimmed());
    t += s(".\nSe o emissor nacional valida outro leiaute (1.01, 1.01-nt009 ou 1.01-20261124), acrescente ao arquivo Calendario.csv da "
           "pasta da instalação as linhas da regra %1 (o arquivo substitui todas as linhas dessa regra) com a que vale a partir de "
           "hoje, por exemplo:\n%1;NFSe;%2;;%3;<leiaute>;<onde o emissor publicou a mudança>\ne envie a DPS de novo.")
             .arg(regra, dia.toString(Qt::ISODate), amb);
    return t;
}

TNota LeNota(const QByteArray& nfseXml)
{
    TNota n;
    QXmlStreamReader x(nfseXml);
    QStringList caminho;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            caminho << x.name().toString();
            if (x.name() == QLatin1String("infNFSe")) {
                const QString id = x.attributes().value(QLatin1String("Id")).toString();
                n.sChave = id.startsWith(QLatin1String("NFS")) ? id.mid(3) : id;
            }
            continue;
        }
        if (x.isEndElement()) {
            caminho.removeLast();
            continue;
        }
        if (!x.isCharacters() || x.isWhitespace() || caminho.isEmpty())
            continue;
        const QString nome = caminho.last();
        const QString pai = caminho.size() > 1 ? caminho.at(caminho.size() - 2) : QString();
        const QString t = x.text().toString();
        const bool dps = caminho.contains(QLatin1String("DPS"));
        if (!dps) {
            if (nome == QLatin1String("nNFSe")) n.sNumero = t;
            else if (nome == QLatin1String("cVerif") || nome == QLatin1String("codVerif")) n.sCodVerif = t;
            else if (nome == QLatin1String("dhProc")) n.sDhProc = t;
            else if (nome == QLatin1String("xLocEmi")) n.sLocEmi = t;
            else if (nome == QLatin1String("xLocPrestacao")) n.sLocPrest = t;
            else if (nome == QLatin1String("ambGer")) n.sAmbiente = t;
            else if (nome == QLatin1String("xNome") && pai == QLatin1String("emit")) n.sPrestNome = t;
            else if ((nome == QLatin1String("CNPJ") || nome == QLatin1String("CPF")) && pai == QLatin1String("emit")) n.sPrestDoc = t;
            else if (nome == QLatin1String("vLiq")) n.sVLiq = t;
            else if (nome == QLatin1String("vCalcAjusteBCISSQN") || nome == QLatin1String("vCalcDR")) n.sVCalcDeducao = t;
            else if (nome == QLatin1String("vTotalRet")) n.sVTotalRet = t;
            else if (nome == QLatin1String("vTotNF")) n.sVTotNF = t;
            else if (nome == QLatin1String("verCalcIBSCBS")) n.sVerCalc = t;
            else if (nome == QLatin1String("vIBSTot")) n.sVIbsTot = t;
            else if (nome == QLatin1String("vBC") && pai == QLatin1String("valores")) n.sVBC = t;
            else if (nome == QLatin1String("vISSQN")) n.sVIss = t;
            else if (nome == QLatin1String("pAliqAplic")) n.sPAliq = t;
            else if (nome == QLatin1String("vIBSUF") || (nome == QLatin1String("vIBS") && pai == QLatin1String("gIBSUF"))) n.sVIbsUf = t;
            else if (nome == QLatin1String("vIBSMun") || (nome == QLatin1String("vIBS") && pai == QLatin1String("gIBSMun"))) n.sVIbsMun = t;
            else if (nome == QLatin1String("vCBS") && pai == QLatin1String("gCBS")) n.sVCbs = t;
            else if (nome == QLatin1String("pIBSUF")) n.sPIbsUf = t;
            else if (nome == QLatin1String("pIBSMun")) n.sPIbsMun = t;
            else if (nome == QLatin1String("pCBS")) n.sPCbs = t;
            continue;
        }
        if (nome == QLatin1String("serie")) n.sSerie = t;
        else if (nome == QLatin1String("tpAmb")) n.sTpAmb = t;
        else if (nome == QLatin1String("dhEmi")) n.sDhEmi = t;
        else if (nome == QLatin1String("dCompet")) n.sDCompet = t;
        else if (nome == QLatin1String("nDPS")) n.sNumDps = t;
        else if (nome == QLatin1String("cTribNac")) n.sCodTribNac = t;
        else if (nome == QLatin1String("xDescServ")) n.sDescricao = t;
        else if (nome == QLatin1String("vServ")) n.sVServ = t;
        else if (nome == QLatin1String("vDescIncond")) n.sVDescIncond = t;
        else if (nome == QLatin1String("vAjusteBCISSQN") || nome == QLatin1String("vDR")) n.sVDeducao = t;
        else if (nome == QLatin1String("chSubstda")) n.sChaveSubstituida = t;
        else if (nome == QLatin1String("CST")) n.sCst = t;
        else if (nome == QLatin1String("cClassTrib")) n.sClassTrib = t;
        else if (nome == QLatin1String("pAliq") && n.sPAliq.isEmpty()) n.sPAliq = t;
        else if (pai == QLatin1String("toma")) {
            if (nome == QLatin1String("CNPJ") || nome == QLatin1String("CPF")) n.sTomaDoc = t;
            else if (nome == QLatin1String("NIF")) n.sTomaNif = t;
            else if (nome == QLatin1String("cNaoNIF")) n.sTomaNif = s("não informado (motivo %1)").arg(t);
            else if (nome == QLatin1String("xNome")) n.sTomaNome = t;
        } else if (pai == QLatin1String("prest") && (nome == QLatin1String("CNPJ") || nome == QLatin1String("CPF")) && n.sPrestDoc.isEmpty())
            n.sPrestDoc = t;
    }
    if (n.sChave.isEmpty())
        return n;
    if (n.sNumero.isEmpty())
        n.sNumero = QString::number(LeChave(n.sChave).sNumero.toLongLong());
    return n;
}

} // namespace zvnfs::Nacional
