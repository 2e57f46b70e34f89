#include "support/EmissorNacional.h"

#include "core/Calendario.h"
#include "dfe/nfse/NFSeNacional.h"
#include "support/PkiFiscal.h"
#include "support/XmlFerramentas.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>

#include <zlib.h>

namespace {

constexpr const char* kBaseEmissorNacional = "/SefinNacional";
const QString kReferenciaNacional = QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/nfse-nacional");

QByteArray gunzipEmissorNacional(const QByteArray& gz, bool& ok)
{
    ok = false;
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.constData()));
    z.avail_in = uInt(gz.size());
    QByteArray saida;
    char buf[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        saida.append(buf, qsizetype(sizeof buf - z.avail_out));
        if (rc == Z_BUF_ERROR && z.avail_in == 0)
            break;
    }
    inflateEnd(&z);
    ok = rc == Z_STREAM_END;
    return saida;
}

// A municipality by its name, as the national emitter writes the places of issue and of the
// service (the IBGE's table the program ships); its code where the table lacks it.
QString municipioEmissorNacional(const QByteArray& codigo)
{
    static const QHash<QByteArray, QString> nomes = [] {
        QHash<QByteArray, QString> h;
        QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/ibge/municipios.csv"));
        if (f.open(QIODevice::ReadOnly))
            while (!f.atEnd()) {
                const QList<QByteArray> c = f.readLine().split(',');
                if (c.size() > 1)
                    h.insert(c[0].trimmed(), QString::fromUtf8(c[1]).trimmed());
            }
        return h;
    }();
    return nomes.value(codigo, QStringLiteral("Municipio ") + QString::fromLatin1(codigo));
}

QByteArray textoEmissorNacional(const QByteArray& xml, const char* nome)
{
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(nome)));
    return re.match(QString::fromUtf8(xml)).captured(1).toUtf8();
}

QByteArray atributoIdEmissorNacional(const QByteArray& xml, const char* elemento)
{
    const QRegularExpression re(QStringLiteral("<%1 [^>]*Id=\"([^\"]+)\"").arg(QLatin1String(elemento)));
    return re.match(QString::fromUtf8(xml)).captured(1).toUtf8();
}

TServidorSoap::Resposta jsonEmissorNacional(int status, const QJsonObject& o)
{
    TServidorSoap::Resposta r;
    r.status = status;
    r.tipo = "application/json; charset=utf-8";
    r.corpo = QJsonDocument(o).toJson(QJsonDocument::Compact);
    return r;
}

TServidorSoap::Resposta erroEmissorNacional(int status, const char* codigo, const QString& descricao)
{
    QJsonObject e{{QStringLiteral("Codigo"), QLatin1String(codigo)}, {QStringLiteral("Descricao"), descricao}};
    return jsonEmissorNacional(status, QJsonObject{{QStringLiteral("erros"), QJsonArray{e}}});
}

// The year's reference rate of the reform's table (percent), 0 when it gives none.
double taxaEmissorNacional(int ano, const char* tributo)
{
    QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/reforma-tributaria/rates.csv"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QStringList c = in.readLine().split(QLatin1Char(','));
        if (c.size() >= 3 && c[0] == QString::number(ano) && c[1] == QLatin1String(tributo))
            return c[2].toDouble();
    }
    return 0;
}

// The CST of each class of the public table (cClassTrib, its CST: the first two columns).
QHash<QByteArray, QByteArray> classesEmissorNacional()
{
    QHash<QByteArray, QByteArray> r;
    QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/reforma-tributaria/cclasstrib.csv"));
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const QRegularExpression linha(QStringLiteral("^([0-9]{6}),([0-9]{3}),"));
    while (!f.atEnd())
        if (const QRegularExpressionMatch m = linha.match(QString::fromUtf8(f.readLine())); m.hasMatch())
            r.insert(m.captured(1).toLatin1(), m.captured(2).toLatin1());
    return r;
}

QString reaisEmissorNacional(qint64 centavos) { return QString::number(centavos / 100) + QLatin1Char('.') + QString::number(centavos % 100).rightJustified(2, QLatin1Char('0')); }

qint64 centavosEmissorNacional(const QByteArray& t) { return qRound64(t.toDouble() * 100.0); }

QByteArray VersaoDoLeiauteEmissor(const QByteArray& leiaute)
{
    return zvnfs::Nacional::VersaoDoLeiaute(QString::fromLatin1(leiaute)).toLatin1();
}

} // namespace

TEmissorNacional::TEmissorNacional() : m_servidor({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem})
{
    // The 2026-02-09 types write the series' pattern with "^" and "$", which XML Schema reads as
    // characters (no series would pass): the emitter reads them as the anchors they mean. The
    // package of 2026-11-24 mended the pattern and is taken as published.
    for (const auto& [leiaute, pasta] : {std::pair{zvnfs::Nacional::kLeiaute101, "v1.01"}, std::pair{zvnfs::Nacional::kLeiauteNt009, "v1.01-nt009"},
                                         std::pair{zvnfs::Nacional::kLeiaute20261124, "v1.01-20261124"}})
        Pacote(QByteArray(leiaute), kReferenciaNacional + QLatin1Char('/') + QLatin1String(pasta));
    m_servidor.RespondeDemais([this](const TServidorSoap::Pedido& p) { return responde(p); });
}

void TEmissorNacional::Pacote(const QByteArray& leiaute, const QString& sPasta)
{
    const QString destino = m_raizes.filePath(QString::fromLatin1(leiaute));
    QDir(destino).removeRecursively();
    QDir().mkpath(destino);
    for (const QFileInfo& arquivo : QDir(sPasta).entryInfoList({QStringLiteral("*.xsd")}, QDir::Files)) {
        QFile origem(arquivo.filePath());
        origem.open(QIODevice::ReadOnly);
        QByteArray texto = origem.readAll();
        if (leiaute != zvnfs::Nacional::kLeiaute20261124)
            texto.replace("pattern value=\"^0{0,4}\\d{1,5}$\"", "pattern value=\"0{0,4}\\d{1,5}\"");
        QFile copia(QDir(destino).filePath(arquivo.fileName()));
        copia.open(QIODevice::WriteOnly);
        copia.write(texto);
    }
    // A package without its roots (the type files alone) gets them written over its types.
    for (const auto& [raiz, tipo] : {std::pair{"DPS", "TCDPS"}, std::pair{"NFSe", "TCNFSe"}}) {
        QFile f(QDir(destino).filePath(QStringLiteral("%1_v1.01.xsd").arg(QLatin1String(raiz))));
        if (f.exists())
            continue;
        f.open(QIODevice::WriteOnly);
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                "targetNamespace=\"http://www.sped.fazenda.gov.br/nfse\" xmlns=\"http://www.sped.fazenda.gov.br/nfse\" "
                "attributeFormDefault=\"unqualified\" elementFormDefault=\"qualified\">\n  <xs:include schemaLocation=\"tiposComplexos_v1.01.xsd\"/>\n"
                "  <xs:element name=\"" + QByteArray(raiz) + "\" type=\"" + tipo + "\"/>\n</xs:schema>\n");
    }
}

QString TEmissorNacional::Host() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_servidor.Porta()); }

QString TEmissorNacional::Schema(const QByteArray& raiz, const QByteArray& leiaute) const
{
    if (leiaute == zvnfs::Nacional::kLeiaute100)
        return kReferenciaNacional + QStringLiteral("/v1.00/%1_v1.00.xsd").arg(QString::fromLatin1(raiz));
    return QDir(m_raizes.filePath(QString::fromLatin1(leiaute))).filePath(QStringLiteral("%1_v1.01.xsd").arg(QString::fromLatin1(raiz)));
}

void TEmissorNacional::Ambiente(int iAmbiente, const QDate& dia)
{
    std::lock_guard<std::mutex> t(m_trava);
    m_ambiente = iAmbiente;
    m_dia = dia;
}

QByteArray TEmissorNacional::LeiauteEmVigor(const QByteArray& versao) const
{
    int ambiente = 2;
    QDate dia;
    {
        std::lock_guard<std::mutex> t(m_trava);
        if (!m_leiaute.isEmpty() && versao == "1.01")
            return m_leiaute;
        ambiente = m_ambiente;
        dia = m_dia.isValid() ? m_dia : QDate::currentDate();
    }
    const QString l = Calendario::Valor(QStringLiteral("nfse.nacional.leiaute"), QStringLiteral("NFSe"), dia,
                                        Calendario::Ambiente(ambiente));
    // The package of 2026-02-09 took both versions; the one after it only its own.
    if (l == QLatin1String(zvnfs::Nacional::kLeiauteNt009) || l == QLatin1String(zvnfs::Nacional::kLeiaute20261124))
        return l.toLatin1();
    return versao;
}

void TEmissorNacional::Leiaute(const QByteArray& leiaute)
{
    std::lock_guard<std::mutex> t(m_trava);
    m_leiaute = leiaute;
}

void TEmissorNacional::Segura(int n)
{
    std::lock_guard<std::mutex> t(m_trava);
    m_segura = n;
}

void TEmissorNacional::AliquotaCBS(double p)
{
    std::lock_guard<std::mutex> t(m_trava);
    m_cbs = p;
}

QList<TEmissorNacional::Nota> TEmissorNacional::Notas() const
{
    std::lock_guard<std::mutex> t(m_trava);
    return m_notas;
}

QStringList TEmissorNacional::Recusas() const
{
    std::lock_guard<std::mutex> t(m_trava);
    return m_recusas;
}

QList<QByteArray> TEmissorNacional::Postados() const
{
    std::lock_guard<std::mutex> t(m_trava);
    return m_postados;
}

int TEmissorNacional::EnviosDoDps(const QByteArray& idDps) const
{
    std::lock_guard<std::mutex> t(m_trava);
    return m_envios.value(idDps);
}

TServidorSoap::Resposta TEmissorNacional::responde(const TServidorSoap::Pedido& p)
{
    QByteArray caminho = p.caminho;
    if (!caminho.startsWith(kBaseEmissorNacional))
        return erroEmissorNacional(404, "E0000", QStringLiteral("Recurso não encontrado."));
    caminho = caminho.mid(qsizetype(qstrlen(kBaseEmissorNacional)));
    const QList<QByteArray> partes = caminho.split('/');
    // "", "nfse"[, key[, "eventos"]] or "", "dps", id
    if (p.metodo == "POST" && caminho == "/nfse")
        return emite(p.corpo, p.clienteCN);
    if (partes.size() == 4 && partes[1] == "nfse" && partes[3] == "eventos") {
        if (p.metodo == "POST")
            return evento(partes[2], p.corpo);
        std::lock_guard<std::mutex> t(m_trava);
        if (!m_daChave.contains(partes[2]))
            return erroEmissorNacional(404, "E1803", QStringLiteral("NFS-e não encontrada."));
        QJsonArray lista;
        for (const QByteArray& e : m_notas[m_daChave.value(partes[2])].eventos)
            lista.append(QString::fromLatin1(zvnfs::Nacional::CompactaBase64(e)));
        return jsonEmissorNacional(200, QJsonObject{{QStringLiteral("eventos"), lista}});
    }
    std::lock_guard<std::mutex> t(m_trava);
    if (partes.size() == 3 && partes[1] == "nfse" && p.metodo == "GET") {
        if (!m_daChave.contains(partes[2]))
            return erroEmissorNacional(404, "E1803", QStringLiteral("NFS-e não encontrada para a chave de acesso informada."));
        const Nota& n = m_notas[m_daChave.value(partes[2])];
        return jsonEmissorNacional(200, QJsonObject{{QStringLiteral("chaveAcesso"), QString::fromLatin1(n.chave)},
                                                    {QStringLiteral("nfseXmlGZipB64"), QString::fromLatin1(zvnfs::Nacional::CompactaBase64(n.xml))}});
    }
    if (partes.size() == 3 && partes[1] == "dps" && (p.metodo == "GET" || p.metodo == "HEAD")) {
        if (!m_doDps.contains(partes[2]))
            return erroEmissorNacional(404, "E0005", QStringLiteral("Nenhuma NFS-e foi gerada a partir da DPS informada."));
        const Nota& n = m_notas[m_doDps.value(partes[2])];
        return jsonEmissorNacional(200, QJsonObject{{QStringLiteral("idDps"), QString::fromLatin1(n.idDps)},
                                                    {QStringLiteral("chaveAcesso"), QString::fromLatin1(n.chave)}});
    }
    return erroEmissorNacional(404, "E0000", QStringLiteral("Recurso não encontrado."));
}

void TEmissorNacional::anota(const QByteArray& corpo)
{
    std::lock_guard<std::mutex> t(m_trava);
    m_postados << corpo;
}

TServidorSoap::Resposta TEmissorNacional::recusa(int status, const char* codigo, const QString& texto)
{
    std::lock_guard<std::mutex> t(m_trava);
    m_recusas << QLatin1String(codigo) + QStringLiteral(": ") + texto;
    return erroEmissorNacional(status, codigo, texto);
}

TServidorSoap::Resposta TEmissorNacional::emite(const QByteArray& corpo, const QString& sClienteCN)
{
    anota(corpo);
    const QJsonDocument doc = QJsonDocument::fromJson(corpo);
    const QString b64 = doc.object().value(QStringLiteral("dpsXmlGZipB64")).toString();
    bool ok = false;
    const QByteArray dps = b64.isEmpty() ? QByteArray() : gunzipEmissorNacional(QByteArray::fromBase64(b64.toLatin1()), ok);
    if (!ok)
        return recusa(400, "E0001", QStringLiteral("O campo dpsXmlGZipB64 não contém um XML compactado (GZip) em Base64."));
    if (!dps.startsWith("<?xml"))
        return recusa(400, "E0002", QStringLiteral("A DPS deve ser enviada em UTF-8 com a declaração XML."));
    const QByteArray versao = QRegularExpression(QStringLiteral("<DPS [^>]*versao=\"([^\"]+)\""))
                                  .match(QString::fromUtf8(dps)).captured(1).toUtf8();
    if (versao != "1.00" && versao != "1.01")
        return recusa(400, "E1229", QStringLiteral("Versão da DPS não suportada."));
    const QByteArray leiaute = LeiauteEmVigor(versao);
    const QString erroEsquema = VersaoDoLeiauteEmissor(leiaute) != versao
                                    ? QStringLiteral("a versão %1 não é a do leiaute em vigor").arg(QString::fromLatin1(versao))
                                    : XmllintDiz(dps, Schema("DPS", leiaute));
    if (!erroEsquema.isEmpty())
        return recusa(400, "E1235", QStringLiteral("Falha no esquema XML do DF-e: ") + erroEsquema.left(400));
    if (const QString erro = Xmlsec1Diz(dps, {QStringLiteral("infDPS")}); !erro.isEmpty())
        return recusa(400, "E0714", QStringLiteral("Assinatura digital da DPS inválida: ") + erro.left(300));
    int ambiente = 2;
    {
        std::lock_guard<std::mutex> t(m_trava);
        ambiente = m_ambiente;
    }
    if (textoEmissorNacional(dps, "tpAmb") != QByteArray::number(ambiente))
        return recusa(400, "E0003", ambiente == 2 ? QStringLiteral("A DPS de produção não pode ser enviada ao ambiente de produção restrita.")
                                                  : QStringLiteral("A DPS de produção restrita não pode ser enviada ao ambiente de produção."));
    if (const auto r = recusaTotTrib(dps); r.first)
        return recusa(400, r.first, r.second);
    // From the 2026-11-24 package the operation's indicator and the IBS/CBS group go together.
    if (leiaute == zvnfs::Nacional::kLeiaute20261124) {
        const bool indOp = dps.contains("<cIndOp>"), grupo = dps.contains("<gIBSCBS>") || dps.contains("<gIBSCBS/>");
        if (indOp && !grupo)
            return recusa(400, "E0859", QStringLiteral("O código indicador da operação (cIndOp) só pode ser informado com o grupo gIBSCBS."));
        if (grupo && !indOp)
            return recusa(400, "E0860", QStringLiteral("O grupo gIBSCBS exige o código indicador da operação (cIndOp)."));
    }
    if (const auto r = recusaServicoEMunicipio(dps); r.first)
        return recusa(400, r.first, r.second);
    const QDate competencia = QDate::fromString(QString::fromLatin1(textoEmissorNacional(dps, "dCompet")), QStringLiteral("yyyy-MM-dd"));
    const QByteArray opSimp = textoEmissorNacional(dps, "opSimpNac");
    const bool simples = opSimp == "2" || opSimp == "3";
    // From when the group goes, by regime: the calendar's rows, as the program reads them.
    const QDate inicio = Calendario::Inicio(simples ? QStringLiteral("nfse.nacional.ibscbs.simples") : QStringLiteral("nfse.nacional.ibscbs.regular"),
                                            QStringLiteral("NFSe"), QStringLiteral("1"));
    const bool ibscbs = dps.contains("<IBSCBS>");
    if (zvnfs::Nacional::LevaIbsCbs(competencia, simples) && (versao != "1.01" || !ibscbs))
        return recusa(400, "E0890",
                      QStringLiteral("A partir de %1 a DPS deve ser informada no leiaute 1.01 com o grupo IBSCBS.").arg(inicio.toString(QStringLiteral("dd/MM/yyyy"))));
    if (ibscbs) {
        static const QHash<QByteArray, QByteArray> classes = classesEmissorNacional();
        const QByteArray classe = textoEmissorNacional(dps, "cClassTrib"), cst = textoEmissorNacional(dps, "CST");
        if (!classes.contains(classe))
            return recusa(400, "E0901", QStringLiteral("A classificação tributária %1 não existe na tabela do IBS e da CBS.").arg(QString::fromLatin1(classe)));
        if (classes.value(classe) != cst)
            return recusa(400, "E0902", QStringLiteral("O CST %1 não corresponde à classificação tributária %2 (CST %3).")
                                          .arg(QString::fromLatin1(cst), QString::fromLatin1(classe), QString::fromLatin1(classes.value(classe))));
    }
    const QDateTime dhEmi = QDateTime::fromString(QString::fromLatin1(textoEmissorNacional(dps, "dhEmi")), Qt::ISODate);
    if (!dhEmi.isValid() || dhEmi > QDateTime::currentDateTime().addSecs(300))
        return recusa(400, "E0008", QStringLiteral("A data e hora de emissão da DPS não pode ser posterior à de processamento."));
    if (competencia > dhEmi.date())
        return recusa(400, "E0015", QStringLiteral("A data de competência não pode ser posterior à data de emissão da DPS."));
    const QByteArray id = atributoIdEmissorNacional(dps, "infDPS");
    const QByteArray cnpj = textoEmissorNacional(dps.left(dps.indexOf("</prest>")).mid(dps.indexOf("<prest>")), "CNPJ");
    const QByteArray cpf = textoEmissorNacional(dps.left(dps.indexOf("</prest>")).mid(dps.indexOf("<prest>")), "CPF");
    const QByteArray doc14 = (cnpj.isEmpty() ? cpf : cnpj).rightJustified(14, '0');
    // The connection's certificate is the issuer's (its CNPJ in the ICP-Brasil common name).
    if (!sClienteCN.contains(QString::fromLatin1(cnpj.isEmpty() ? cpf : cnpj)))
        return recusa(400, "E0120", QStringLiteral("O certificado da conexão não pertence ao emitente da DPS."));
    const QByteArray serie = textoEmissorNacional(dps, "serie"), nDps = textoEmissorNacional(dps, "nDPS");
    const QByteArray cLocEmi = textoEmissorNacional(dps, "cLocEmi");
    const QByteArray esperado = "DPS" + cLocEmi + (cnpj.isEmpty() ? "1" : "2") + doc14 + serie.rightJustified(5, '0') + nDps.rightJustified(15, '0');
    if (id != esperado)
        return recusa(400, "E0004", QStringLiteral("O identificador da DPS (%1) não corresponde aos seus dados (%2).")
                                      .arg(QString::fromLatin1(id), QString::fromLatin1(esperado)));

    std::unique_lock<std::mutex> t(m_trava);
    ++m_envios[id];
    if (m_doDps.contains(id)) {
        m_recusas << QStringLiteral("E0014: DPS já utilizada");
        return erroEmissorNacional(400, "E0014",
                                   QStringLiteral("Já existe NFS-e gerada a partir desta DPS (chave %1).").arg(QString::fromLatin1(m_notas[m_doDps.value(id)].chave)));
    }
    const QByteArray substituida = textoEmissorNacional(dps, "chSubstda");
    if (!substituida.isEmpty()) {
        const int i = m_daChave.value(substituida, -1);
        if (i < 0 || m_notas[i].cancelada || m_notas[i].cnpj != doc14) {
            m_recusas << QStringLiteral("E0082: substituída inválida");
            return erroEmissorNacional(400, "E0082", QStringLiteral("A NFS-e a substituir não existe, não é do emitente ou não está ativa."));
        }
    }
    const qint64 numero = ++m_numeroDoEmissor[doc14];
    const QDateTime agora = QDateTime::currentDateTime();
    QString chave = QString::fromLatin1(cLocEmi) + QStringLiteral("2") + (cnpj.isEmpty() ? QStringLiteral("1") : QStringLiteral("2"))
                    + QString::fromLatin1(doc14) + QString::number(numero).rightJustified(13, QLatin1Char('0'))
                    + agora.toString(QStringLiteral("yyMM")) + QString::number(100000000 + m_notas.size()).right(9);
    chave += zvnfs::Nacional::DigitoChave(chave);

    // The note: the emitter's values over the DPS it came from.
    const qint64 vServ = centavosEmissorNacional(textoEmissorNacional(dps, "vServ"));
    const qint64 vDesc = centavosEmissorNacional(textoEmissorNacional(dps, "vDescIncond"));
    const qint64 vDescCond = centavosEmissorNacional(textoEmissorNacional(dps, "vDescCond"));
    // The deduction of the base: vAjusteBCISSQN from the 2026-10-20 package, vDR before it.
    const bool ajuste = dps.contains("<vAjusteBC>");
    const qint64 vDed = centavosEmissorNacional(textoEmissorNacional(dps, ajuste ? "vAjusteBCISSQN" : "vDR"));
    const qint64 vBC = vServ - vDesc - vDed;
    // The withholdings: the federal ones of tribFed, the ISSQN where the taker withholds it.
    const double pAliq = textoEmissorNacional(dps, "pAliq").isEmpty() ? 2.0 : textoEmissorNacional(dps, "pAliq").toDouble();
    const qint64 vIss = qRound64(vBC * pAliq / 100.0);
    const qint64 vRet = centavosEmissorNacional(textoEmissorNacional(dps, "vRetCP")) + centavosEmissorNacional(textoEmissorNacional(dps, "vRetIRRF"))
                        + centavosEmissorNacional(textoEmissorNacional(dps, "vRetCSLL"))
                        + (textoEmissorNacional(dps, "tpRetISSQN") == "2" ? vIss : 0);
    const qint64 vLiq = vServ - vDesc - vDescCond - vRet;
    QString xml = QStringLiteral("<NFSe xmlns=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"%1\"><infNFSe Id=\"NFS%2\">")
                      .arg(QString::fromLatin1(versao), chave);
    xml += QStringLiteral("<xLocEmi>%1</xLocEmi><xLocPrestacao>%2</xLocPrestacao><nNFSe>%3</nNFSe>")
               .arg(municipioEmissorNacional(cLocEmi).toHtmlEscaped(),
                    municipioEmissorNacional(textoEmissorNacional(dps, "cLocPrestacao")).toHtmlEscaped())
               .arg(numero);
    xml += QStringLiteral("<verAplic>SefinNacional-loopback</verAplic><ambGer>2</ambGer>")
           + (ibscbs ? QStringLiteral("<verCalcIBSCBS>calc-loopback-1</verCalcIBSCBS>") : QString())
           + QStringLiteral("<tpEmis>1</tpEmis><cStat>100</cStat>"
                          "<dhProc>%1</dhProc><emit><%2>%3</%2><xNome>EMPRESA %3</xNome></emit>")
               .arg(agora.toString(Qt::ISODate), cnpj.isEmpty() ? QStringLiteral("CPF") : QStringLiteral("CNPJ"),
                    QString::fromLatin1(cnpj.isEmpty() ? cpf : cnpj));
    xml += QStringLiteral("<valores>")
           + (vDed > 0 ? QStringLiteral("<%1>%2</%1>").arg(ajuste ? QStringLiteral("vCalcAjusteBCISSQN") : QStringLiteral("vCalcDR"), reaisEmissorNacional(vDed))
                       : QString())
           + QStringLiteral("<vBC>%1</vBC><pAliqAplic>%2</pAliqAplic><vISSQN>%3</vISSQN>")
                 .arg(reaisEmissorNacional(vBC), QString::number(pAliq, 'f', 2), reaisEmissorNacional(vIss))
           + (vRet > 0 ? QStringLiteral("<vTotalRet>%1</vTotalRet>").arg(reaisEmissorNacional(vRet)) : QString())
           + QStringLiteral("<vLiq>%1</vLiq></valores>").arg(reaisEmissorNacional(vLiq));
    if (ibscbs) {
        const int ano = competencia.year();
        const double pUf = taxaEmissorNacional(ano, "IBS_UF"), pMun = taxaEmissorNacional(ano, "IBS_MUN");
        const qint64 vUf = qRound64(vBC * pUf / 100.0), vMun = qRound64(vBC * pMun / 100.0), vCbs = qRound64(vBC * m_cbs / 100.0);
        // The total with the IBS/CBS charged on top, from when the calendar says they are.
        const bool porFora = Calendario::EmVigor(QStringLiteral("nfse.nacional.vtotnf.ibscbs"), QStringLiteral("NFSe"), competencia);
        const qint64 vTotNF = vLiq + (porFora ? vCbs + vUf + vMun : 0);
        xml += QStringLiteral("<IBSCBS><valores><vBC>%1</vBC><uf><pIBSUF>%2</pIBSUF></uf><mun><pIBSMun>%3</pIBSMun></mun>"
                              "<fed><pCBS>%4</pCBS></fed></valores><totCIBS><vTotNF>%8</vTotNF><gIBS><vIBSTot>%9</vIBSTot><gIBSUFTot><vIBSUF>%5</vIBSUF></gIBSUFTot>"
                              "<gIBSMunTot><vIBSMun>%6</vIBSMun></gIBSMunTot></gIBS><gCBS><vCBS>%7</vCBS></gCBS></totCIBS></IBSCBS>")
                   .arg(reaisEmissorNacional(vBC), QString::number(pUf, 'f', 2), QString::number(pMun, 'f', 2), QString::number(m_cbs, 'f', 2),
                        reaisEmissorNacional(vUf), reaisEmissorNacional(vMun), reaisEmissorNacional(vCbs), reaisEmissorNacional(vTotNF),
                        reaisEmissorNacional(vUf + vMun));
    }
    xml += QString::fromUtf8(dps.mid(dps.indexOf("?>") + 2)) + QStringLiteral("</infNFSe></NFSe>");

    Nota n;
    n.chave = chave.toLatin1();
    n.idDps = id;
    n.numero = QByteArray::number(numero);
    n.cnpj = doc14;
    n.versao = versao;
    n.leiaute = leiaute;
    n.dps = dps;
    n.xml = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + xml.toUtf8();
    m_notas << n;
    m_daChave[n.chave] = int(m_notas.size() - 1);
    m_doDps[id] = int(m_notas.size() - 1);
    if (!substituida.isEmpty()) {
        Nota& antiga = m_notas[m_daChave.value(substituida)];
        antiga.cancelada = true;
        antiga.substituidaPor = n.chave;
        antiga.eventos << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><pedRegEvento xmlns=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"1.00\">"
                          "<infPedReg Id=\"PRE" + substituida + "105102001\"><chNFSe>" + substituida + "</chNFSe><e105102>"
                          "<xDesc>Cancelamento de NFS-e por Substituicao</xDesc><cMotivo>" + textoEmissorNacional(dps, "cMotivo")
                          + "</cMotivo><chSubstituta>" + n.chave + "</chSubstituta></e105102></infPedReg></pedRegEvento>";
    }
    TServidorSoap::Resposta r = jsonEmissorNacional(
        201, QJsonObject{{QStringLiteral("tipoAmbiente"), ambiente},
                         {QStringLiteral("versaoAplicativo"), QStringLiteral("SefinNacional-loopback")},
                         {QStringLiteral("dataHoraProcessamento"), agora.toString(Qt::ISODate)},
                         {QStringLiteral("idDps"), QString::fromLatin1(id)},
                         {QStringLiteral("chaveAcesso"), chave},
                         {QStringLiteral("nfseXmlGZipB64"), QString::fromLatin1(zvnfs::Nacional::CompactaBase64(n.xml))}});
    if (m_segura > 0) {
        --m_segura;
        r.segura = true;
    }
    return r;
}

std::pair<const char*, QString> TEmissorNacional::recusaTotTrib(const QByteArray& dps)
{
    // The approximate taxes by the issuer's regime: "none given" only from the MEI; the ME/EPP its
    // Simples percentage; a non-optant the value or the percentages of the three spheres.
    const QByteArray opSimp = textoEmissorNacional(dps, "opSimpNac");
    const int i = dps.indexOf("<totTrib>");
    const QByteArray tot = i < 0 ? QByteArray() : dps.mid(i, dps.indexOf("</totTrib>", i) - i);
    if (opSimp == "3" && !tot.contains("<pTotTribSN>"))
        return {"E0712", QStringLiteral("Para ME/EPP optante pelo Simples Nacional indTotTrib nunca poderá ser informado: informe pTotTribSN, "
                                        "o percentual aproximado dos tributos da alíquota do Simples Nacional.")};
    if (opSimp == "1" && !tot.contains("<vTotTrib>") && !tot.contains("<pTotTrib>"))
        return {"E0713", QStringLiteral("Para o prestador não optante pelo Simples Nacional informe vTotTrib ou pTotTrib (os valores "
                                        "ou percentuais aproximados dos tributos federais, estaduais e municipais).")};
    return {nullptr, {}};
}

TServidorSoap::Resposta TEmissorNacional::evento(const QByteArray& chave, const QByteArray& corpo)
{
    anota(corpo);
    const QString b64 = QJsonDocument::fromJson(corpo).object().value(QStringLiteral("pedidoRegistroEventoXmlGZipB64")).toString();
    bool ok = false;
    const QByteArray ped = b64.isEmpty() ? QByteArray() : gunzipEmissorNacional(QByteArray::fromBase64(b64.toLatin1()), ok);
    if (!ok)
        return recusa(400, "E0001", QStringLiteral("O campo pedidoRegistroEventoXmlGZipB64 não contém um XML compactado (GZip) em Base64."));
    if (const QString erro = XmllintDiz(ped, Schema("pedRegEvento", "1.00")); !erro.isEmpty())
        return recusa(400, "E1235", QStringLiteral("Falha no esquema XML do pedido de registro de evento: ") + erro.left(400));
    if (const QString erro = Xmlsec1Diz(ped, {QStringLiteral("infPedReg")}); !erro.isEmpty())
        return recusa(400, "E0714", QStringLiteral("Assinatura digital do pedido de registro de evento inválida: ") + erro.left(300));
    const QByteArray id = atributoIdEmissorNacional(ped, "infPedReg");
    const QByteArray tipo = ped.contains("<e101101>") ? "101101" : ped.contains("<e105102>") ? "105102" : "";
    if (textoEmissorNacional(ped, "chNFSe") != chave
        || id != "PRE" + chave + tipo + textoEmissorNacional(ped, "nPedRegEvento").rightJustified(3, '0'))
        return recusa(400, "E1801", QStringLiteral("O identificador do pedido de registro de evento não corresponde à chave e ao evento."));
    if (tipo != "101101")
        return recusa(400, "E1810", QStringLiteral("O cancelamento por substituição é registrado com a emissão da NFS-e substituta."));
    std::lock_guard<std::mutex> t(m_trava);
    const int i = m_daChave.value(chave, -1);
    if (i < 0) {
        m_recusas << QStringLiteral("E1803: NFS-e não encontrada");
        return erroEmissorNacional(404, "E1803", QStringLiteral("NFS-e não encontrada para a chave de acesso informada."));
    }
    Nota& n = m_notas[i];
    if (textoEmissorNacional(ped, "CNPJAutor").rightJustified(14, '0') != n.cnpj && textoEmissorNacional(ped, "CPFAutor").rightJustified(14, '0') != n.cnpj) {
        m_recusas << QStringLiteral("E1806: autor");
        return erroEmissorNacional(400, "E1806", QStringLiteral("O autor do evento não é o emitente da NFS-e."));
    }
    if (n.cancelada) {
        m_recusas << QStringLiteral("E1805: já cancelada");
        return erroEmissorNacional(400, "E1805", QStringLiteral("A NFS-e já está cancelada ou substituída."));
    }
    n.cancelada = true;
    n.eventos << ped;
    const QByteArray ev = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><evento xmlns=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"1.00\">"
                          "<infEvento Id=\"EVT" + chave + tipo + "001\"><verAplic>SefinNacional-loopback</verAplic><ambGer>2</ambGer>"
                          "<nSeqEvento>1</nSeqEvento><dhProc>" + QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1()
                          + "</dhProc><nDFe>1</nDFe>" + ped.mid(ped.indexOf("?>") + 2) + "</infEvento></evento>";
    return jsonEmissorNacional(201, QJsonObject{{QStringLiteral("tipoAmbiente"), m_ambiente},
                                                {QStringLiteral("eventoXmlGZipB64"), QString::fromLatin1(zvnfs::Nacional::CompactaBase64(ev))}});
}

void TEmissorNacional::IndicadoresDeOperacao(const QStringList& codigos)
{
    std::lock_guard<std::mutex> t(m_trava);
    m_indOp = codigos;
}

void TEmissorNacional::AliquotaDoMunicipio(const QByteArray& codMun)
{
    std::lock_guard<std::mutex> t(m_trava);
    m_aliquotaDoMunicipio << codMun;
}

std::pair<const char*, QString> TEmissorNacional::recusaServicoEMunicipio(const QByteArray& dps) const
{
    QStringList indOp;
    QSet<QByteArray> municipios;
    {
        std::lock_guard<std::mutex> t(m_trava);
        indOp = m_indOp;
        municipios = m_aliquotaDoMunicipio;
    }
    if (dps.contains("<IBSCBS>")) {
        // The IBS/CBS is computed on the service's NBS.
        if (textoEmissorNacional(dps, "cNBS").isEmpty())
            return {"E0322", QStringLiteral("O código NBS (cServ/cNBS) é obrigatório quando informado o grupo IBSCBS.")};
        // Absent only where its layout's types let it be (the schema was checked before).
        const QByteArray op = textoEmissorNacional(dps, "cIndOp");
        if (dps.contains("<cIndOp>") && !indOp.contains(QString::fromLatin1(op)))
            return {"E0901", QStringLiteral("O código indicador da operação %1 não existe na tabela de indicadores.").arg(QString::fromLatin1(op))};
    }
    // Where the municipality's parameters give the rate, a provider outside the Simples informs none.
    const QByteArray local = textoEmissorNacional(dps, "cLocPrestacao");
    if (municipios.contains(local) && textoEmissorNacional(dps, "opSimpNac") == "1" && dps.contains("<pAliq>"))
        return {"E0617", QStringLiteral("A alíquota (pAliq) não deve ser informada: o município %1 a define em seus parâmetros municipais.")
                             .arg(QString::fromLatin1(local))};
    return {};
}
