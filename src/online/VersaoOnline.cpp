#include "online/VersaoOnline.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace VersaoOnline {

namespace {

const QRegularExpression& formato()
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,9}(?:\\.\\d{1,9})*)(?:-([A-Za-z0-9]+))?$"));
    return re;
}

bool ehHex32(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return re.match(s).hasMatch();
}

// A plain file name: no folder part, not "." nor "..".
bool nomeSimples(const QString& s)
{
    return !s.isEmpty() && !s.contains(QLatin1Char('/')) && !s.contains(QLatin1Char('\\')) && s != QLatin1String(".")
           && s != QLatin1String("..");
}

bool enderecoWeb(const QString& s)
{
    const QUrl url(s, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty()
           && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

} // namespace

bool Valida(const QString& sVersao)
{
    return formato().match(sVersao).hasMatch();
}

bool Compara(const QString& a, const QString& b, int& r)
{
    const QRegularExpressionMatch ma = formato().match(a), mb = formato().match(b);
    if (!ma.hasMatch() || !mb.hasMatch())
        return false;
    const QStringList pa = ma.captured(1).split(QLatin1Char('.')), pb = mb.captured(1).split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const qint64 x = pa.value(i, QStringLiteral("0")).toLongLong(), y = pb.value(i, QStringLiteral("0")).toLongLong();
        if (x != y) {
            r = x < y ? -1 : 1;
            return true;
        }
    }
    const int s = QString::compare(ma.captured(2).toUpper(), mb.captured(2).toUpper());
    r = s < 0 ? -1 : (s > 0 ? 1 : 0);
    return true;
}

TResultado Verifica(IServicoFabricante& servico, const TConexaoOnline& conexao, const QString& sVersaoAtual,
                    const TExigencias& exigencias)
{
    TResultado r;
    if (!servico.Conecta(conexao))
        return r;
    r.bServidorOnline = true;
    bool bAchou = false;
    if (!servico.LeVersao(kRefer, r.versao, bAchou) || !bAchou)
        return r;
    const TVersaoOnline& v = r.versao;
    if (v.sOnline != QLatin1String("S"))
        return r;
    int ordem = 0;
    if (!Compara(v.sVersao, sVersaoAtual, ordem)) {
        r.sLog = QStringLiteral("Versão online inválida: \"%1\"").arg(v.sVersao);
        return r;
    }
    // Only a higher release is offered: an older one would put back what was mended since.
    if (ordem <= 0)
        return r;
    if (exigencias.bMD5 && !ehHex32(v.sMD5.trimmed())) {
        r.sLog = QStringLiteral("Versão online %1 sem um MD5 válido").arg(v.sVersao);
        return r;
    }
    if (exigencias.bHttp ? !enderecoWeb(v.sUrlZqv) : (!nomeSimples(v.sNome) || v.sHost.trimmed().isEmpty())) {
        r.sLog = QStringLiteral("Versão online %1 sem um endereço de download válido").arg(v.sVersao);
        return r;
    }
    r.bNovaVersao = true;
    return r;
}

bool Manda(IServicoFabricante& servico, const TConexaoOnline& conexao, const QString& sLogin, int iCodCliAdm,
           const QString& sVersao)
{
    if (iCodCliAdm <= 0 || !servico.Conecta(conexao))
        return false;
    return servico.MandaVersao(sLogin, QString::number(iCodCliAdm), sVersao) > 0;
}

bool DeveMandar(const QSqlDatabase& db, int iCodCliAdm, const QDate& hoje, const QString& sVersao)
{
    if (iCodCliAdm <= 0)
        return false;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_ENVIO_VERSAO_ONLINE WHERE CM_DATA = ? AND CM_VERSAO = ?"));
    q.addBindValue(hoje);
    q.addBindValue(sVersao);
    if (!q.exec() || !q.next())
        throw TErroBanco(q.lastError());
    return q.value(0).toInt() == 0;
}

void RegistraEnvio(const QSqlDatabase& db, const QDate& hoje, const QString& sVersao)
{
    TUnitOfWork uow(db);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE OR INSERT INTO TAB_ENVIO_VERSAO_ONLINE (CM_COD_ENVIO_ONLINE, CM_DATA, CM_VERSAO)"
                             " VALUES (1, ?, ?) MATCHING (CM_COD_ENVIO_ONLINE)"));
    q.addBindValue(hoje);
    q.addBindValue(sVersao);
    if (!q.exec())
        throw TErroBanco(q.lastError());
    uow.Confirma();
}

} // namespace VersaoOnline
