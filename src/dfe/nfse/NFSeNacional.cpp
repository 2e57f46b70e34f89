#include "dfe/nfse/NFSeNacional.h"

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

// An element with its text; nothing when the text is blank.
QString el(const char* nome, const QString& t)
{
    const QString v = t.trimmed();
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

QString documento(const QString& sDoc)
{
    const QString d = ZvUtil::OnlyDigits(sDoc);
    return d.size() == 11 ? el("CPF", d) : el("CNPJ", d);
}

QString pessoa(const TPessoa& p, bool bEndereco)
{
    QString r = documento(p.sDoc) + el("xNome", p.sNome.left(300));
    if (bEndereco && !p.sLogradouro.trimmed().isEmpty() && !ZvUtil::OnlyDigits(p.sCep).isEmpty() && !p.sCodMun.trimmed().isEmpty()) {
        r += QStringLiteral("<end><endNac>") + el("cMun", p.sCodMun) + el("CEP", ZvUtil::OnlyDigits(p.sCep)) + QStringLiteral("</endNac>")
             + el("xLgr", p.sLogradouro.left(255)) + el("nro", p.sNumero.trimmed().isEmpty() ? QStringLiteral("S/N") : p.sNumero.left(60))
             + el("xCpl", p.sComplemento.left(156))
             + el("xBairro", p.sBairro.trimmed().isEmpty() ? QStringLiteral("CENTRO") : p.sBairro.left(60)) + QStringLiteral("</end>");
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

} // namespace

QString IdDps(const QString& sCodMun, const QString& sDoc, const QString& sSerie, qint64 iNumero)
{
    const QString doc = ZvUtil::OnlyDigits(sDoc);
    return QStringLiteral("DPS") + ZvUtil::OnlyDigits(sCodMun).rightJustified(7, QLatin1Char('0')).left(7)
           + (doc.size() == 11 ? QLatin1Char('1') : QLatin1Char('2')) + doc.rightJustified(14, QLatin1Char('0'))
           + ZvUtil::OnlyDigits(sSerie).rightJustified(5, QLatin1Char('0')) + QString::number(iNumero).rightJustified(15, QLatin1Char('0'));
}

QString IdDps(const TDps& d) { return IdDps(d.sCodMunEmissor, d.prest.sDoc, d.sSerie, d.iNumero); }

bool LevaIbsCbs(const QDate& dCompet, bool bSimples) { return dCompet >= (bSimples ? kInicioIbsCbsSimples : kInicioIbsCbsRegular); }

QString VersaoPara(const QDate& dCompet, bool bSimples)
{
    return LevaIbsCbs(dCompet, bSimples) ? QStringLiteral("1.01") : QStringLiteral("1.00");
}

QString Recusa(const TDps& d)
{
    static const QRegularExpression serie(QStringLiteral("^[0-9]{1,5}$"));
    if (!serie.match(d.sSerie.trimmed()).hasMatch())
        return s("A série do RPS (\"%1\") deve ter de 1 a 5 algarismos no padrão nacional da NFS-e: corrija-a nas "
                 "configurações da NFS-e.").arg(d.sSerie.trimmed());
    if (d.iNumero <= 0 || d.iNumero > 999999999999999LL)
        return s("O número do RPS (%1) não cabe no padrão nacional da NFS-e.").arg(d.iNumero);
    const QString doc = ZvUtil::OnlyDigits(d.prest.sDoc);
    if (doc.size() != 14 && doc.size() != 11)
        return s("O CNPJ/CPF da empresa não é válido para a NFS-e nacional.");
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
        const QString t = ZvUtil::OnlyDigits(d.toma.sDoc);
        if (t.size() != 14 && t.size() != 11)
            return s("O CNPJ/CPF do tomador não é válido para a NFS-e nacional.");
        if (d.toma.sNome.trimmed().isEmpty())
            return s("O nome do tomador está vazio.");
    }
    return {};
}

QByteArray Dps(const TDps& d)
{
    const bool v101 = d.sVersao == QLatin1String("1.01");
    QString r = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DPS xmlns=\"%1\" versao=\"%2\"><infDPS Id=\"%3\">")
                    .arg(QLatin1String(kNamespace), d.sVersao, IdDps(d));
    r += el("tpAmb", QString::number(d.iAmbiente)) + el("dhEmi", dataHora(d.dhEmi)) + el("verAplic", QStringLiteral("Quellox"))
         + el("serie", QString::number(d.sSerie.trimmed().toInt())) + el("nDPS", QString::number(d.iNumero))
         + el("dCompet", d.dCompet.toString(QStringLiteral("yyyy-MM-dd"))) + el("tpEmit", QStringLiteral("1"))
         + el("cLocEmi", d.sCodMunEmissor);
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
    r += QStringLiteral("<serv><locPrest>") + el("cLocPrestacao", d.sCodMunPrestacao) + QStringLiteral("</locPrest><cServ>")
         + el("cTribNac", d.sCodTribNac) + el("xDescServ", d.sDescricao) + QStringLiteral("</cServ></serv>");
    r += QStringLiteral("<valores><vServPrest>") + el("vServ", reais(d.iServCentavos)) + QStringLiteral("</vServPrest>");
    if (d.iDescIncondCentavos > 0 || d.iDescCondCentavos > 0)
        r += QStringLiteral("<vDescCondIncond>")
             + (d.iDescIncondCentavos > 0 ? el("vDescIncond", reais(d.iDescIncondCentavos)) : QString())
             + (d.iDescCondCentavos > 0 ? el("vDescCond", reais(d.iDescCondCentavos)) : QString()) + QStringLiteral("</vDescCondIncond>");
    const QString aliq = d.pAliq > 0 ? el("pAliq", aliquota(d.pAliq)) : QString();
    const QString ret = el("tpRetISSQN", QString::number(d.iTpRetIssqn));
    // The two layouts order the rate and the withholding differently.
    r += QStringLiteral("<trib><tribMun>") + el("tribISSQN", QString::number(d.iTribIssqn)) + (v101 ? ret + aliq : aliq + ret)
         + QStringLiteral("</tribMun><totTrib>") + el("indTotTrib", QStringLiteral("0")) + QStringLiteral("</totTrib></trib></valores>");
    if (v101 && d.bIbsCbs) {
        r += QStringLiteral("<IBSCBS>") + el("finNFSe", QStringLiteral("0")) + el("cIndOp", d.ibsCbs.sIndOp)
             + el("indDest", QStringLiteral("0")) + QStringLiteral("<valores><trib><gIBSCBS>") + el("CST", d.ibsCbs.sCst)
             + el("cClassTrib", d.ibsCbs.sClassTrib) + QStringLiteral("</gIBSCBS></trib></valores></IBSCBS>");
    }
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
    const QString doc = ZvUtil::OnlyDigits(p.sDocAutor);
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

QString DigitoChave(const QString& s49)
{
    int soma = 0, peso = 2;
    for (qsizetype i = s49.size() - 1; i >= 0; --i) {
        soma += s49.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return QString::number(resto < 2 ? 0 : 11 - resto);
}

TChave LeChave(const QString& sChave)
{
    TChave c;
    const QString k = sChave.startsWith(QLatin1String("NFS")) ? sChave.mid(3) : sChave;
    if (k.size() != 50 || ZvUtil::OnlyDigits(k) != k)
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
        else if (nome == QLatin1String("chSubstda")) n.sChaveSubstituida = t;
        else if (nome == QLatin1String("CST")) n.sCst = t;
        else if (nome == QLatin1String("cClassTrib")) n.sClassTrib = t;
        else if (nome == QLatin1String("pAliq") && n.sPAliq.isEmpty()) n.sPAliq = t;
        else if (pai == QLatin1String("toma")) {
            if (nome == QLatin1String("CNPJ") || nome == QLatin1String("CPF")) n.sTomaDoc = t;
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
