// The SMS provider's link: the text encoding of its requests, the request itself behind the wait
// window, and the balance of the account.
#include "context/LinkSMS.h"

#include "context/ClienteHttp.h"
#include "context/DMPrincipal.h"
#include "core/Codificacao.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "database/Sql.h"

#include <QSqlQuery>
#include <QUrl>

namespace {

long TempoLimiteSMSMs()
{
    bool ok = false;
    const int s = Instalacao::Config(QStringLiteral("SMS/TempoLimite"), 20).toInt(&ok);
    return ok && s > 0 ? long(s) * 1000 : 20000;
}

// The provider's base address: only http and https with a host; empty otherwise.
QByteArray EnderecoSMS()
{
    const QUrl url(Instalacao::Config(QStringLiteral("SMS/Endereco")).toString().trimmed());
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        || url.host().isEmpty())
        return {};
    QByteArray base = url.toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment);
    while (base.endsWith('/'))
        base.chop(1);
    return base;
}

// The system's store as OpenSSL programs read it, when SSL_CERT_FILE names one; the client's own
// bundle otherwise.
QByteArray RaizesDoSistema()
{
    return qgetenv("SSL_CERT_FILE");
}

// A plain-http address carries the login in clear: asked once per address, a yes remembered.
bool PodeUsarEndereco(TDMPrincipal& p, const QByteArray& base)
{
    if (!base.startsWith("http:"))
        return true;
    const QString chave = QStringLiteral("SMS/EnderecoEmClaro");
    if (Instalacao::Config(chave).toString() == QString::fromLatin1(base))
        return true;
    if (!p.Mensagens().Pergunta(QStringLiteral("O serviço de SMS não usa conexão segura (https): o usuário e a senha "
                                               "irão sem criptografia.\rDeseja continuar mesmo assim?"),
                                kPergunta))
        return false;
    Instalacao::GravaConfig(chave, QString::fromLatin1(base));
    return true;
}

} // namespace

namespace LinkSMS {

QString TrataTextoSMS(const QString& S, bool InQueryString)
{
    QString r;
    r.reserve(S.size() * 3);
    for (const QChar c : S) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '.' || u == '_')
            r += c;
        else if (u == ' ')
            r += InQueryString ? QStringLiteral("+") : QStringLiteral("%20");
        else
            r += QLatin1Char('%') + QStringLiteral("%1").arg(uint(u), 2, 16, QLatin1Char('0')).toUpper();
    }
    return r;
}

bool LeContaSMS(TDMPrincipal& p, TContaSMS& conta)
{
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_COD_CFG_SMS, CM_USER, CM_PSWD FROM TAB_CFG_SMS "
                                                         "ORDER BY CM_COD_CFG_SMS"));
    if (!q.next())
        return false;
    conta.iCodigo = q.value(0).toInt();
    conta.sUsuario = q.value(1).toString().trimmed();
    conta.sSenha = Instalacao::Decifra(q.value(2).toString());
    return true;
}

QString ComunicaSistemaSMS(TDMPrincipal& p, const QString& sMsgSMS, const QString& sCaminho,
                           const QList<QPair<QString, QString>>& query)
{
    const QString kFalha = QStringLiteral("Falha");
    const QByteArray base = EnderecoSMS();
    if (base.isEmpty() || !PodeUsarEndereco(p, base))
        return kFalha;
    // the paths are the program's own ("/api/enviasms/" ...), never typed
    QByteArray url = base + QUrl::toPercentEncoding(sCaminho, "/");
    char sep = '?';
    for (const auto& [chave, valor] : query) {
        url += sep + QUrl::toPercentEncoding(chave) + '=';
        // the text comes encoded by TrataTextoSMS (blanks as "+"); every other value is encoded here
        url += chave == QLatin1String("texto") ? valor.toLatin1() : QUrl::toPercentEncoding(valor);
        sep = '&';
    }
    p.Mensagens().Aguarde(sMsgSMS.trimmed().isEmpty() ? QStringLiteral("Aguarde...") : sMsgSMS);
    Http::TPedido pedido;
    pedido.url = url;
    pedido.bGet = true;
    pedido.tempoLimiteMs = TempoLimiteSMSMs();
    pedido.arquivoCA = RaizesDoSistema();
    const Http::TResposta r = Http::RequisitaSemTravar(pedido);
    url.fill('\0'); // it held the password
    p.Mensagens().FimAguarde();
    if (!r.ok)
        return kFalha;
    return Codificacao::DeWindows1252(r.corpo);
}

QString ConsultaCreditosSMS(TDMPrincipal& p)
{
    TContaSMS conta;
    if (!LeContaSMS(p, conta))
        return {};
    const QString r = ComunicaSistemaSMS(p, QStringLiteral("Consultando..."), QStringLiteral("/api/consultarsaldo/"),
                                         {{QStringLiteral("usuario"), conta.sUsuario}, {QStringLiteral("senha"), conta.sSenha}});
    if (r == QLatin1String("Falha")) {
        p.Mensagens().Aviso(QStringLiteral("Falha ao comunicar com serviço. Verifique a conexão com a internet o antivirus e "
                                         "firewall e tente novamente."),
                          kAviso);
        return {};
    }
    if (r == QLatin1String("-8")) {
        p.Mensagens().Aviso(QStringLiteral("Usuário e senha inválidos. Verifique e tente novamente."), kAviso);
        return {};
    }
    return r;
}

} // namespace LinkSMS
