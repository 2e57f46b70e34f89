/*
 * Talks SOAP to the NFS-e provider to issue, query and cancel, and records each outcome on the RPS
 * row. Parameters are read from the database, Envelope turns them into XML, posta sends it over
 * https or plain http, and LeResposta extracts the messages; grava then stores the transition and
 * mostra presents the result. EnviaNFSE takes the RPS before sending, so that it is not sent
 * twice. From then on the flag bSaiu, telling whether the request may have left, decides if the
 * RPS can be given back or must stay as sent. ConsultaNFSE and CancelaNFSE share chamada and
 * change the row only on success.
 */
#include "fiscal/nfse/FgMaissNFSe.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Dinheiro.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "dfe/ssl/DFeSSL.h"
#include "dfe/ssl/Transporte.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/FgMaissCaixas.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <stdexcept>

namespace FgMaiss {

namespace {

// "host", "host:port" or an address with its scheme: the scheme (https unless written) and the
// authority.
QUrl enderecoDoHost(const QString& sHost, const QString& sCaminho)
{
    const QString h = sHost.trimmed();
    // An empty QUrl is the sign for "not configured": posta finds it has no host and stops with a
    // notice.
    if (h.isEmpty())
        return {};
    // Without a scheme QUrl would read "host:8080" as a scheme called "host", so the prefix has to
    // be added before parsing.
    QUrl u(h.contains(QLatin1String("://")) ? h : QStringLiteral("https://") + h);
    if (u.host().isEmpty())
        return {};
    // Only scheme and authority are taken from the setting. "host:8080/x?y=1" keeps host and port,
    // while its path gives way to the operation's and its query is dropped.
    u.setPath(sCaminho);
    u.setQuery(QString());
    return u;
}

// Makes a text fit for XML and for Latin-1 at once. "ã" is below 0x100 and stays as it is, while
// an en dash (U+2013) becomes "&#8211;".
QString escapaXml(const QString& t)
{
    QString r;
    r.reserve(t.size() + 16);
    // Walks whole code points, not UTF-16 units, so a character outside the basic plane gives one
    // reference, U+1F600 being "&#128512;", instead of two invalid ones for its surrogates.
    for (const char32_t u : t.toUcs4()) {
        if (u == U'&')
            r += QLatin1String("&amp;");
        else if (u == U'<')
            r += QLatin1String("&lt;");
        else if (u == U'>')
            r += QLatin1String("&gt;");
        else if (u == U'"')
            r += QLatin1String("&quot;");
        else if (u < 0x20 && u != U'\t' && u != U'\n' && u != U'\r')
            continue; // no XML 1.0 document may hold it
        else if (u > 0xFF)
            r += QStringLiteral("&#%1;").arg(uint(u));
        else
            r += QChar(char16_t(u));
    }
    return r;
}

} // namespace

// Gathers what a call needs: operation, namespace, action and endpoint. Any name other than
// "EnvNfe" and "ConsultaNfe" gets the cancellation path.
TServico Servico(const QString& sOperacao)
{
    const QString sHost = Instalacao::Config(s("NFSe/FgMaiss/Host")).toString().trimmed();
    const QString sCaminho = sOperacao == QLatin1String("EnvNfe")        ? kCaminhoEnvia
                             : sOperacao == QLatin1String("ConsultaNfe") ? kCaminhoConsulta
                                                                         : kCaminhoCancela;
    TServico r;
    r.sOperacao = sOperacao;
    const QUrl principal = enderecoDoHost(sHost, sCaminho);
    // The namespace is an identifier and not the address connected to: it is written with http and
    // the main host even when the endpoint uses https or the sending host. The action is the
    // namespace, a slash and the operation.
    r.sNamespace = QStringLiteral("http://") + principal.authority() + sCaminho;
    r.sAcao = r.sNamespace + QLatin1Char('/') + sOperacao;
    // Sending has a host setting of its own; query and cancellation use the main one. If the
    // sending host is blank the endpoint is empty, with no fallback to the main host.
    r.endpoint = sOperacao == QLatin1String("EnvNfe")
                     ? enderecoDoHost(Instalacao::Config(s("NFSe/FgMaiss/HostEnvio")).toString(), sCaminho)
                     : principal;
    return r;
}

// Writes each parameter as a string element, in the order of the list. Values are escaped but
// names are not, so a name must already be a valid element name.
QByteArray Envelope(const TServico& servico, const TParametros& parametros)
{
    QString x = QStringLiteral(
                    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                    "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                    "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                    "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                    "<NS1:%1 xmlns:NS1=\"%2\">")
                    .arg(servico.sOperacao, escapaXml(servico.sNamespace));
    // The value is joined by concatenation and not through arg, so a "%1" inside a description
    // stays as typed instead of being taken for a placeholder.
    for (const auto& [nome, valor] : parametros)
        x += QStringLiteral("<%1 xsi:type=\"xsd:string\">").arg(nome) + escapaXml(valor) + QStringLiteral("</%1>").arg(nome);
    x += QStringLiteral("</NS1:%1></SOAP-ENV:Body></SOAP-ENV:Envelope>\r\n").arg(servico.sOperacao);
    return x.toLatin1(); // every character above 0xFF is a reference by now
}

// Reads the answer in one pass, collecting the text of every "okk" element together with the type
// of the element around it. tipos and okk grow together, so the same index in both belongs to the
// same message. sErro is filled when the answer cannot be used.
TResposta LeResposta(const QByteArray& corpo)
{
    TResposta r;
    QXmlStreamReader x(corpo);
    bool bEnvelope = false, bFalha = false;
    QString sTipoAtual, sFalha;
    QStringList pilhaTipos;
    while (!x.atEnd()) {
        // The stack holds one type for each open element, so each closing tag removes one. "okk"
        // and "faultstring" are never pushed, because readElementText consumes their closing tags;
        // that is why those branches skip the push.
        if (x.readNext() != QXmlStreamReader::StartElement) {
            if (x.isEndElement() && !pilhaTipos.isEmpty())
                pilhaTipos.removeLast();
            continue;
        }
        const QStringView nome = x.name();
        QString tipo = x.attributes().value(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("type")).toString();
        // Drops the namespace prefix: "ns1:Tipo" becomes "Tipo". Without a colon indexOf gives -1,
        // and mid(0) keeps the whole text.
        tipo = tipo.mid(tipo.indexOf(QLatin1Char(':')) + 1);
        if (nome == QLatin1String("Envelope"))
            bEnvelope = true;
        else if (nome == QLatin1String("Fault"))
            bFalha = true;
        else if (bFalha && nome == QLatin1String("faultstring")) {
            sFalha = x.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            continue;
        } else if (nome == QLatin1String("okk")) {
            // The top of the stack is the parent's type. With an empty stack the index is -1 and
            // value returns an empty string.
            r.tipos << pilhaTipos.value(pilhaTipos.size() - 1);
            r.okk << x.readElementText(QXmlStreamReader::IncludeChildElements);
            continue;
        }
        pilhaTipos << tipo;
    }
    // The order matters: broken XML or a page without an envelope comes first, then a fault, then
    // an answer without messages. EnviaNFSE recognises a refusal by the opening words of the fault
    // text, so changing that wording here means changing the test there.
    if (x.hasError() || !bEnvelope)
        r.sErro = s("O provedor da NFS-e respondeu algo que não é uma resposta do serviço.");
    else if (bFalha)
        r.sErro = s("O provedor da NFS-e recusou a requisição: ") + (sFalha.isEmpty() ? s("(sem descrição)") : sFalha);
    else if (r.okk.isEmpty())
        r.sErro = s("O provedor da NFS-e não retornou nenhuma mensagem.");
    return r;
}

// Flattens the stored description into one line without the characters listed below.
QString TextoDiscriminacao(const QString& sDiscr)
{
    QString t = Texto::DoisPontosNFSe(sDiscr);
    // Line feeds go before carriage returns are replaced, so a "\r\n" pair gives a single
    // separator: "Limpeza\r\nPintura" becomes "Limpeza, Pintura".
    for (const QChar c : s("&;\nºª"))
        t.remove(c);
    t.replace(QLatin1Char('\r'), QStringLiteral(", "));
    // Each carriage return grows from one character to two, so the cut comes last: 720 characters
    // with ten breaks become 730 and lose the final ten.
    return t.left(720);
}

QString EmailTomador(const QString& sEmail)
{
    static const QRegularExpression endereco(QStringLiteral("^[^@\\s,;]+@[^@\\s,;]+\\.[^@\\s,;]+$"));
    const QString e = sEmail.trimmed();
    return e.size() <= 50 && endereco.match(e).hasMatch() ? e : QString();
}

} // namespace FgMaiss

namespace {

// An RPS that does not exist gives an empty map, which EnviaNFSE tests for.
QVariantMap linhaRps(TDMPrincipal& p, int iCodRps)
{
    return Sql::PrimeiraLinha(p.DBAUTO(), s("SELECT * FROM TAB_RPS_FGMAISS WHERE CM_COD_RPS_FGMAISS = ?"), {iCodRps});
}

// The settings with the lowest code are the ones used. With no settings row the fields read as
// empty, and homologacao then answers false.
QVariantMap linhaCfg(TDMPrincipal& p)
{
    return Sql::PrimeiraLinha(p.DBAUTO(), s("SELECT * FROM TAB_CFG_NFSE_FGMAISS ORDER BY CM_COD_CFG_FGMAISS"));
}

QString txt(const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c)).toString(); }

// Rates take the same road through cents as money does.
QString valorTexto(const QVariantMap& m, const char* c)
{
    return Texto::ValorParaNFSe(TCentavos::DeColuna(m.value(QString::fromLatin1(c))).Reais());
}

// The stored password may be encrypted or plain, and only the encrypted form goes through
// decryption.
QString senhaDe(const QVariantMap& cfg)
{
    const QString g = txt(cfg, "CM_SENHA");
    return Instalacao::Cifrado(g) ? Instalacao::Decifra(g) : g;
}

// Number under which the provider knows the RPS. Sending, query and cancellation all take it from
// here, so they refer to the same document. A null number becomes "0".
QString ctrDe(const QVariantMap& rps)
{
    const QVariant n = rps.value(s("CM_NUM_RPS"));
    return n.isNull() ? s("0") : QString::number(n.toLongLong());
}

} // namespace

// Sets the default ways of showing a result, opening the browser and opening the print page. They
// are replaceable functions, and the code that uses them checks that they are set. Without a
// message object of its own the module uses the principal's.
TFrmModuloFgMaisHomolog::TFrmModuloFgMaisHomolog(TDMPrincipal& principal, IMensagens* mensagens)
    : m_p(principal), m_msg(mensagens ? *mensagens : principal.Mensagens())
{
    MostraRetorno = [this](const QString& sTitulo, const QStringList& linhas) {
        TFrmMsgRetornoNFseFGMAISS caixa(m_p, nullptr);
        caixa.DefineTitulo(sTitulo);
        for (const QString& l : linhas)
            caixa.CriaPainel(l);
        caixa.exec();
    };
    AbreNavegador = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
    AbrePagina = [this](const QString& sURL) { Janelas::AbreModal(s("TFrmImpNFSE"), m_p, nullptr, {{"sURL", sURL}}); };
}

TFrmModuloFgMaisHomolog::~TFrmModuloFgMaisHomolog() = default;

// Read from the database at each call, so a change of environment counts from the next operation
// on.
bool TFrmModuloFgMaisHomolog::homologacao() { return txt(linhaCfg(m_p), "CM_HOMOLOGACAO").trimmed() == QLatin1String("S"); }

// Uses the regular credentials without looking at the environment, because chamada turns
// homologation away before anything is sent. CancelaNFSE appends its reason to this same list.
FgMaiss::TParametros TFrmModuloFgMaisHomolog::ParametrosConsulta(int iCodRps)
{
    const QVariantMap rps = linhaRps(m_p, iCodRps), cfg = linhaCfg(m_p);
    const QString cnpj = Sql::Primeiro(m_p.DBAUTO(), s("SELECT FIRST 1 CM_CNPJ FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")).toString();
    return {{s("usuario"), txt(cfg, "CM_USUARIO")},
            {s("pass"), senhaDe(cfg)},
            {s("prf"), txt(cfg, "CM_CNPJ_PREFEITURA")},
            {s("usr"), Texto::LimpaString(cnpj).trimmed()},
            {s("ctr"), ctrDe(rps)},
            {s("tipo"), s("2")}};
}

// Builds the full list for "EnvNfe"; the order of the appends is the order of the elements in the
// envelope. The layout has numbered slots for several services, of which only the first is filled,
// and the others still go as empty elements. In homologation the credentials, item, place and ISS
// withholding are replaced, while the taker and the other values remain those of the RPS.
FgMaiss::TParametros TFrmModuloFgMaisHomolog::ParametrosEnvio(int iCodRps)
{
    const QVariantMap rps = linhaRps(m_p, iCodRps), cfg = linhaCfg(m_p);
    const QVariantMap aut =
        Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT FIRST 1 CM_CNPJ, CM_REG_TRI FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    const QVariantMap cli = Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {rps.value(s("CM_COD_CLI"))});
    const bool bHomolog = txt(cfg, "CM_HOMOLOGACAO").trimmed() == QLatin1String("S");
    auto limpo = [&](const char* c) { return Texto::LimpaString(txt(cli, c)); };
    // A field holding only spaces goes as empty; any other is cut to n characters.
    auto limpoOuVazio = [&](const char* c, int n) {
        const QString v = limpo(c);
        return v.trimmed().isEmpty() ? QString() : v.left(n);
    };
    // When true, item, rate and value of the service are repeated in "iteser1", "alqser1" and
    // "valser1". A null CM_REG_TRI reads as 0 and so falls below 3.
    const bool bSimples = aut.value(s("CM_REG_TRI")).toInt() < 3 && !bHomolog;

    FgMaiss::TParametros r;
    auto p = [&](const char* nome, const QString& valor) { r.append({QString::fromLatin1(nome), valor}); };
    // Both ends are included: ("item", 2, 3) adds "item2" and "item3".
    auto vazios = [&](const char* prefixo, int de, int ate) {
        for (int i = de; i <= ate; ++i)
            r.append({QString::fromLatin1(prefixo) + QString::number(i), QString()});
    };
    if (bHomolog) {
        p("usuario", Instalacao::Config(s("NFSe/FgMaiss/Homologacao/Usuario")).toString().trimmed());
        p("pass", Instalacao::Segredo(s("NFSe/FgMaiss/Homologacao/Senha")));
        p("prf", s("00.000.000/0000-00"));
        p("usr", Instalacao::Config(s("NFSe/FgMaiss/Homologacao/Cnpj")).toString().trimmed());
    } else {
        p("usuario", txt(cfg, "CM_USUARIO"));
        p("pass", senhaDe(cfg));
        p("prf", txt(cfg, "CM_CNPJ_PREFEITURA"));
        p("usr", Texto::LimpaString(txt(aut, "CM_CNPJ")).trimmed());
    }
    p("ctr", ctrDe(rps));
    p("cnpj", limpo("CM_CNPJ_CLI").trimmed());
    p("cnpjn", limpo("CM_RAZ_SOC").left(60));
    p("ie", limpoOuVazio("CM_IE_CLI", 20));
    p("im", limpoOuVazio("CM_CCM_CLI", 9999));
    p("lgr", txt(cli, "CM_LGR_DRO").left(60));
    p("num", txt(cli, "CM_NUM_END").left(6));
    p("cpl", txt(cli, "CM_COM_PLE").left(20));
    p("bai", txt(cli, "CM_BAI_CLI").left(40));
    p("cid", txt(cli, "CM_CID_CLI").left(40));
    p("est", txt(cli, "CM_UF_CLI").left(2));
    p("cep", txt(cli, "CM_CEP_CLI").left(8));
    p("fon", limpo("CM_TEL1_CLI").left(12));
    p("mail", FgMaiss::EmailTomador(txt(cli, "CM_MAIL_CLI")));
    // The day comes from the server and not from this station's clock.
    p("dat", m_p.DataServidor().toString(s("dd/MM/yyyy")));
    // Adds eighteen empty elements, from "f1n", "f1d" and "f1v" to "f6v".
    for (int i = 1; i <= 6; ++i)
        for (const char* f : {"n", "d", "v"})
            r.append({QStringLiteral("f%1").arg(i) + QLatin1String(f), QString()});
    p("item1", bHomolog ? s("01.01") : txt(rps, "CM_COD_ITEM_SV"));
    vazios("item", 2, 3);
    p("aliq1", valorTexto(rps, "CM_ALQ_ITEM_SV"));
    vazios("aliq", 2, 3);
    p("val1", valorTexto(rps, "CM_VAL_SV"));
    vazios("val", 2, 3);
    p("loc", bHomolog ? s("4102") : txt(rps, "CM_COD_LOC"));
    // "SIM" needs both a withheld ISS and the production environment.
    p("ret", !bHomolog && txt(rps, "CM_ISS_RET").trimmed() == QLatin1String("S") ? s("SIM") : s("NAO"));
    p("txt", FgMaiss::TextoDiscriminacao(txt(rps, "CM_DISCR_SV")));
    p("val", valorTexto(rps, "CM_VAL_NFSE"));
    p("valtrib", valorTexto(rps, "CM_VAL_NFSE"));
    p("iss", valorTexto(rps, "CM_VAL_ISS"));
    p("issret", bHomolog ? s("0.00") : valorTexto(rps, "CM_VAL_ISS_RET"));
    p("desci", valorTexto(rps, "CM_DESC_INCOND"));
    p("desco", valorTexto(rps, "CM_DESC_COND"));
    const char* const impostos[] = {"INSS", "IRRF", "CSLL", "PIS", "COFINS"};
    // A tax's base and rate go only when the tax has a value.
    auto retido = [&](const char* imposto) { return TCentavos::DeColuna(rps.value(s("CM_VAL_") + QLatin1String(imposto))).Positivo(); };
    // Three separate loops keep the order of bases, then rates, then values. For INSS they give
    // "binss" from CM_BC_INSS, "ainss" from CM_ALQ_INSS and "inss" from CM_VAL_INSS; the last goes
    // even when it is zero.
    for (const char* i : impostos)
        r.append({QLatin1Char('b') + QString::fromLatin1(i).toLower(),
                  retido(i) ? valorTexto(rps, (s("CM_BC_") + QLatin1String(i)).toLatin1().constData()) : s("0.00")});
    for (const char* i : impostos)
        r.append({QLatin1Char('a') + QString::fromLatin1(i).toLower(),
                  retido(i) ? valorTexto(rps, (s("CM_ALQ_") + QLatin1String(i)).toLatin1().constData()) : s("0.00")});
    for (const char* i : impostos)
        r.append({QString::fromLatin1(i).toLower(), valorTexto(rps, (s("CM_VAL_") + QLatin1String(i)).toLatin1().constData())});
    vazios("item", 4, 8);
    vazios("aliq", 4, 8);
    vazios("val", 4, 8);
    p("iteser1", bSimples ? txt(rps, "CM_COD_ITEM_SV") : QString());
    vazios("iteser", 2, 8);
    p("alqser1", bSimples ? valorTexto(rps, "CM_ALQ_ITEM_SV") : QString());
    vazios("alqser", 2, 8);
    p("valser1", bSimples ? valorTexto(rps, "CM_VAL_SV") : QString());
    vazios("valser", 2, 8);
    p("paisest", QString());
    return r;
}

// Posts over plain http and waits for the end. It throws only when no HTTP status came back, and
// bSaiu is already set by then, so the caller can rely on it in both cases.
QByteArray TFrmModuloFgMaisHomolog::postaSemTls(const FgMaiss::TServico& servico, const QByteArray& envio, bool& bSaiu)
{
    QNetworkAccessManager rede;
    QNetworkRequest pedido(servico.endpoint);
    pedido.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=ISO-8859-1"));
    pedido.setRawHeader("SOAPAction", QByteArray("\"") + servico.sAcao.toUtf8() + "\"");
    // The wait below ends only with finished, so this limit in milliseconds is what frees it from
    // a server that never answers.
    pedido.setTransferTimeout(Instalacao::Config(s("NFSe/TempoLimite"), 30000).toInt());
    QNetworkReply* r = rede.post(pedido, envio);
    QEventLoop laco;
    QObject::connect(r, &QNetworkReply::finished, &laco, &QEventLoop::quit);
    // Network events and repaints go on during the wait, but clicks and keys are held back, so the
    // user cannot start another operation in the middle of this one.
    laco.exec(QEventLoop::ExcludeUserInputEvents);
    const QByteArray resposta = r->readAll();
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError erro = r->error();
    const QString sErro = r->errorString();
    r->deleteLater();
    // Any error that may have happened after the request left counts as sent, since the provider
    // may have acted on it.
    bSaiu = erro == QNetworkReply::NoError || DesfechoEnvioNFSe::PodeTerSaido(erro, status);
    // A page of an error status is still read: a SOAP fault tells why.
    if (status == 0)
        throw std::runtime_error(sErro.toStdString());
    return resposta;
}

// Returns true with the answer in corpo, or false after having told the user why. On false bSaiu
// tells the two failures apart: false means the request did not leave, true that it may have
// arrived.
bool TFrmModuloFgMaisHomolog::posta(const FgMaiss::TServico& servico, const FgMaiss::TParametros& parametros, QByteArray& corpo, bool& bSaiu)
{
    bSaiu = false;
    if (!servico.endpoint.isValid() || servico.endpoint.host().isEmpty()) {
        m_msg.Aviso(s("O endereço do serviço de NFS-e deste município não está configurado nesta instalação."), kAviso);
        return false;
    }
    const bool bSemTls = servico.endpoint.scheme() == QLatin1String("http");
    // The password goes in the request: over plain http only when the user says so (once while
    // the module lives).
    if (bSemTls && !m_bSemTlsAceito
        && !m_msg.Pergunta(s("Este serviço de NFS-e não usa conexão segura (https): a senha do site irá sem criptografia.\r"
                             "Deseja continuar mesmo assim?"),
                           kPergunta))
        return false;
    // Reached over https or after a yes. An https call leaves the flag as it was, so it never
    // stands for the user's consent.
    m_bSemTlsAceito = m_bSemTlsAceito || bSemTls;
    QByteArray envio = FgMaiss::Envelope(servico, parametros);
    try {
        if (bSemTls)
            corpo = postaSemTls(servico, envio, bSaiu);
        else {
            // The connection object is created at the first https call and then reused, so its
            // timeouts and certificate file are read from the settings only once for each module
            // object.
            if (!m_ssl) {
                TDFeHttpOpenSSL::Registrar();
                m_ssl = std::make_unique<TDFeSSL>();
                m_ssl->SetSSLHttpLib(httpOpenSSL);
                m_ssl->UseCertificateHTTP = false;
                m_ssl->ArquivoCertificadosConfiaveis = Instalacao::Config(s("NFe/CertificadosConfiaveis")).toString().trimmed();
                m_ssl->TimeOut = Instalacao::Config(s("NFSe/TempoLimite"), 30000).toInt();
                m_ssl->TempoResposta = m_ssl->TimeOut;
            }
            try {
                corpo = m_ssl->Enviar(envio, servico.endpoint.toString(), servico.sAcao, s("text/xml; charset=ISO-8859-1"));
                bSaiu = true;
            } catch (...) {
                // The outer handler knows only the exception, so whether the request went out has
                // to be noted here before it is passed on.
                bSaiu = m_ssl->GetRequisicaoEnviada();
                throw;
            }
        }
    } catch (const std::exception& x) {
        m_msg.Erro(DesfechoEnvioNFSe::SemComunicacao(bSaiu) + QString::fromUtf8(x.what()), s("ERRO"));
        return false;
    }
    return true;
}

// Shows the outcome and turns it into the return code. That code tells only success or failure: a
// successful query or cancellation also returns the code of an issued RPS.
QString TFrmModuloFgMaisHomolog::mostra(const QString& sTitulo, const QString& sOk, const QString& sFalha, const FgMaiss::TResposta& r,
                                        bool bHomologacaoEnvio)
{
    const QDateTime agora = m_p.DataHoraServidor();
    QStringList linhas{r.Ok() ? sOk : sFalha,
                       s("Data/Hora: ") + agora.date().toString(s("dd/MM/yyyy")) + s(" - ") + agora.time().toString(s("hh:mm:ss")),
                       s("Mensagens de Retorno"), r.okk.value(0)};
    if (bHomologacaoEnvio && r.tipos.size() > 1)
        linhas << s("MEG - 2") << r.tipos.at(1);
    // The function may be unset, in which case the result is returned without a window.
    if (MostraRetorno)
        MostraRetorno(sTitulo, linhas);
    return r.Ok() ? TabelasRpsNFSe::kFgMaiss.Codigo(TSituacaoRps::Emitido) : kFalhaFgMaiss;
}

// Stores the transition together with the provider's message, cut to 1000 characters.
void TFrmModuloFgMaisHomolog::grava(int iCodRps, TTransicaoRpsNFSe t, const QString& sRetorno)
{
    MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kFgMaiss, iCodRps, t, {s("CM_RET_PROVEDOR = ?")}, {sRetorno.left(1000)});
}

// Issues the RPS in a fixed order: reject what cannot be sent, build the request, take the RPS,
// send, and record the outcome. Once it is taken, a refusal or a request that never left gives it
// back, while an unclear outcome leaves it as sent, to be settled by a query.
QString TFrmModuloFgMaisHomolog::EnviaNFSE(int iCodRps)
{
    const QVariantMap rps = linhaRps(m_p, iCodRps);
    if (rps.isEmpty())
        return kFalhaFgMaiss;
    const QString sSitu = txt(rps, "CM_STA_TUS");
    if (TabelasRpsNFSe::kFgMaiss.Eh(sSitu, TSituacaoRps::Emitido) || TabelasRpsNFSe::kFgMaiss.Eh(sSitu, TSituacaoRps::Cancelado)) {
        m_msg.Aviso(s("Essa NFS-e já foi emitida: o RPS não será enviado novamente."), kAviso);
        return kFalhaFgMaiss;
    }
    if (rps.value(s("CM_NUM_RPS")).isNull()) {
        m_msg.Aviso(s("O RPS ainda não foi numerado. Clique em Emitir na preparação da NFS-e."), kAviso);
        return kFalhaFgMaiss;
    }
    const bool bHomolog = homologacao();
    // Request and address are prepared before the RPS is taken, so an exception while reading the
    // data leaves its status unchanged.
    const FgMaiss::TParametros parametros = ParametrosEnvio(iCodRps);
    const FgMaiss::TServico servico = FgMaiss::Servico(s("EnvNfe"));
    // Taken before it goes: another station, or a second click, finds it sent.
    if (!MudancaRpsNFSe::Toma(m_p.DBAUTO(), TabelasRpsNFSe::kFgMaiss, iCodRps,
                              MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kFgMaiss, TTransicaoRpsNFSe::Toma), m_msg,
                              s("Esse RPS já foi enviado (talvez em outra estação). Consulte a situação antes de enviar novamente.")))
        return kFalhaFgMaiss;
    QByteArray corpo;
    bool bSaiu = false;
    if (!posta(servico, parametros, corpo, bSaiu)) {
        // One that may have reached the provider stays sent: the preparation tells the user.
        if (!bSaiu)
            grava(iCodRps, TTransicaoRpsNFSe::Devolucao, QString());
        return kFalhaFgMaiss;
    }
    const FgMaiss::TResposta r = FgMaiss::LeResposta(corpo);
    if (!r.Lida()) {
        // A fault is a refusal; any other answer leaves unknown whether the NFS-e was issued.
        if (r.sErro.startsWith(s("O provedor da NFS-e recusou"))) {
            grava(iCodRps, TTransicaoRpsNFSe::Devolucao, r.sErro);
            m_msg.Aviso(r.sErro, kAviso);
        } else
            m_msg.Aviso(r.sErro + s("\rO RPS fica como ENVIADO: clique em Emitir novamente para consultar a situação."), kAviso);
        return kFalhaFgMaiss;
    }
    // The answer was understood, so the RPS leaves the sent state either way: issued on success,
    // given back on refusal, with the first message stored in both cases.
    grava(iCodRps, r.Ok() ? TTransicaoRpsNFSe::Emissao : TTransicaoRpsNFSe::Devolucao, r.okk.value(0));
    return mostra(s("ENVIO DE NFS-e"), s("Situação: ENVIO OK"), s("Situação: FALHA NO ENVIO"), r, bHomolog);
}

// Common path of query and cancellation. textos holds the window title, the success line and the
// failure line, in that order.
QString TFrmModuloFgMaisHomolog::chamada(int iCodRps, const QString& sOperacao, const FgMaiss::TParametros& parametros, const QStringList& textos,
                                         TTransicaoRpsNFSe transicao)
{
    if (homologacao()) {
        m_msg.Informacao(s("Função não disponível em homologação."), kAviso);
        return kFalhaFgMaiss;
    }
    QByteArray corpo;
    bool bSaiu = false;
    // bSaiu is not examined here: these calls do not take the RPS first, so there is nothing to
    // give back.
    if (!posta(FgMaiss::Servico(sOperacao), parametros, corpo, bSaiu))
        return kFalhaFgMaiss;
    const FgMaiss::TResposta r = FgMaiss::LeResposta(corpo);
    if (!r.Lida()) {
        m_msg.Aviso(r.sErro, kAviso);
        return kFalhaFgMaiss;
    }
    // A negative answer is shown but leaves the row as it was.
    if (r.Ok())
        grava(iCodRps, transicao, r.okk.value(0));
    return mostra(textos.value(0), textos.value(1), textos.value(2), r, false);
}

// Settles an RPS that EnviaNFSE left as sent because the answer was lost or unreadable: a positive
// reply records it as issued.
QString TFrmModuloFgMaisHomolog::ConsultaNFSE(int iCodRps)
{
    // A sent RPS the provider knows is issued.
    return chamada(iCodRps, s("ConsultaNfe"), ParametrosConsulta(iCodRps),
                   {s("CONSULTA DE NFS-e"), s("Situação: CONSULTA OK"), s("Situação: FALHA NA CONSULTA")}, TTransicaoRpsNFSe::Emissao);
}

// Sends the query's parameters plus the reason in "obs". The reason may hold any character, since
// Envelope escapes it.
QString TFrmModuloFgMaisHomolog::CancelaNFSE(int iCodRps, const QString& sMotivo)
{
    FgMaiss::TParametros parametros = ParametrosConsulta(iCodRps);
    parametros.append({s("obs"), sMotivo});
    return chamada(iCodRps, s("CancelaNfe"), parametros,
                   {s("CANCELAMENTO DE NFS-e"), s("Situação: CANCELAMENTO OK"), s("Situação: FALHA NO CANCELAMENTO")},
                   TTransicaoRpsNFSe::Cancelamento);
}

void TFrmModuloFgMaisHomolog::ChamaImpressao(const QString& sURL, bool bNavegador)
{
    if (bNavegador) {
        // An unset function and a browser that fails to open lead to the same notice.
        if (!AbreNavegador || !AbreNavegador(QUrl(sURL.trimmed())))
            m_msg.Informacao(s("Não foi possível abrir o browser(navegador)."), kAviso);
        return;
    }
    if (AbrePagina)
        AbrePagina(sURL.trimmed());
}
