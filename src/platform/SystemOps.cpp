#include "platform/SystemOps.h"

#include "core/Codificacao.h"
#include "platform/Processos.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QSysInfo>

namespace SystemOps {

namespace {
ISystemOps* g_opsAtual = nullptr;

// Tools write UTF-8 here; an older one may write the Windows code page.
QString textoDaSaidaOps(const QByteArray& b)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString t = utf8(b);
    return utf8.hasError() ? Codificacao::DeWindows1252(b) : t;
}
} // namespace

bool ISystemOps::ServicoAtivo(const QString& servico)
{
    const TSaida r = Executa(QStringLiteral("systemctl"), {QStringLiteral("is-active"), servico}, kLimiteConsultaMs);
    return r.Ok() && r.texto.trimmed() == QLatin1String("active");
}

TSaida ISystemOps::ReiniciaServico(const QString& servico)
{
    return Executa(QStringLiteral("systemctl"), {QStringLiteral("restart"), servico}, kLimiteReinicioMs);
}

TSaida TSystemOpsReal::Executa(const QString& programa, const QStringList& argumentos, int limiteMs)
{
    const Processos::TExecucao e = Processos::Executa(programa, argumentos, limiteMs);
    TSaida r;
    r.bIniciou = e.bIniciou;
    r.bNoTempo = e.bNoTempo;
    r.iCodigo = e.iCodigo;
    r.texto = textoDaSaidaOps(e.saida);
    return r;
}

QString TSystemOpsReal::NomeDoComputador()
{
    return QSysInfo::machineHostName();
}

QString TSystemOpsReal::GrupoDeTrabalho()
{
    QFile f(sSmbConf);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression chave(QStringLiteral("^workgroup\\s*=\\s*(.*)$"), QRegularExpression::CaseInsensitiveOption);
    bool global = false;
    while (!f.atEnd()) {
        const QString l = QString::fromUtf8(f.readLine()).trimmed();
        if (l.startsWith(QLatin1Char('['))) {
            global = l.compare(QLatin1String("[global]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!global || l.startsWith(QLatin1Char('#')) || l.startsWith(QLatin1Char(';')))
            continue;
        const auto m = chave.match(l);
        if (m.hasMatch())
            return m.captured(1).trimmed();
    }
    return {};
}

QStringList TSystemOpsReal::Ips()
{
    QStringList r;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& i : interfaces) {
        if (!(i.flags() & QNetworkInterface::IsUp) || (i.flags() & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol && !e.ip().isLoopback())
                r << e.ip().toString();
    }
    return r;
}

QStringList TSystemOpsReal::ComputadoresDoGrupo(const QString&)
{
    // This platform has no walk of a workgroup's computers; the station list starts empty and
    // each station is set up from its own folder.
    return {};
}

TSaida TSystemOpsRoteiro::Executa(const QString& programa, const QStringList& argumentos, int)
{
    const QString linha = (QStringList{programa} + argumentos).join(QLatin1Char(' '));
    chamadas << linha;
    return m_respostas.value(linha, TSaida{});
}

void TSystemOpsRoteiro::Responde(const QString& linha, const QString& texto, int iCodigo)
{
    TSaida r;
    r.bIniciou = true;
    r.bNoTempo = true;
    r.iCodigo = iCodigo;
    r.texto = texto;
    m_respostas.insert(linha, r);
}

void TSystemOpsRoteiro::SemResposta(const QString& linha)
{
    TSaida r;
    r.bIniciou = true;
    m_respostas.insert(linha, r);
}

ISystemOps& Atual()
{
    static TSystemOpsReal real;
    return g_opsAtual ? *g_opsAtual : real;
}

TUsa::TUsa(ISystemOps& ops) : m_anterior(g_opsAtual)
{
    g_opsAtual = &ops;
}

TUsa::~TUsa()
{
    g_opsAtual = m_anterior;
}

} // namespace SystemOps
