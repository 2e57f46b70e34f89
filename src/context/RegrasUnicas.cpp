#include "context/RegrasUnicas.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace RegrasUnicas {

QString IndiceRecusado(const QString& textoDoErro)
{
    static const QRegularExpression re(QStringLiteral("in unique index \"([^\"]+)\""), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(textoDoErro);
    return m.hasMatch() ? m.captured(1).trimmed().toUpper() : QString();
}

QString IndiceRecusado(const QSqlError& erro)
{
    const QString i = IndiceRecusado(erro.databaseText());
    return i.isEmpty() ? IndiceRecusado(erro.text()) : i;
}

bool ChaveRepetida(const QSqlError& erro)
{
    return TDMPrincipal::ErroChaveDuplicada(erro.nativeErrorCode(), TErroBanco::texto(erro)) && IndiceRecusado(erro).isEmpty();
}

int InsereIncrementa(TDMPrincipal& principal, const QString& sTabela, const QString& sCampo, const QString& sql,
                     const QVariantMap& parametros, QString* erro, QSqlError* recusa)
{
    bool semChave = false;
    const int chave = principal.PostaIncrementa(
        sTabela, sCampo,
        [&](int k, QString& e, bool& duplicada) {
            if (k <= 0) {
                semChave = true;
                return false;
            }
            QSqlQuery q(principal.DBAUTO());
            q.prepare(sql);
            q.bindValue(QStringLiteral(":CHAVE"), k);
            for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
                q.bindValue(QLatin1Char(':') + it.key(), it.value());
            if (q.exec())
                return true;
            e = TErroBanco::texto(q.lastError());
            duplicada = ChaveRepetida(q.lastError());
            if (!duplicada && recusa)
                *recusa = q.lastError();
            return false;
        },
        erro);
    if (semChave && erro)
        erro->clear();
    return chave;
}

QStringList ColunasDoIndice(QSqlDatabase db, const QString& sIndice)
{
    QStringList colunas;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = :I "
                             "ORDER BY RDB$FIELD_POSITION"));
    q.bindValue(QStringLiteral(":I"), sIndice.trimmed().toUpper());
    if (q.exec())
        while (q.next())
            colunas << q.value(0).toString().toUpper();
    return colunas;
}

} // namespace RegrasUnicas
