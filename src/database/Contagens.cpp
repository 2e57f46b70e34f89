#include "database/Contagens.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace Contagens {

QList<qint64> ContaLinhas(const QSqlDatabase& db, const QStringList& tabelas, int conexoes, QString* erro)
{
    std::vector<qint64> linhas(static_cast<size_t>(tabelas.size()), -1);
    if (tabelas.isEmpty())
        return {};
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    const QString origem = db.connectionName();
    std::atomic<int> proxima{0};
    std::mutex guarda;
    QString primeiro;
    const auto anota = [&](const QString& motivo) {
        const std::lock_guard<std::mutex> l(guarda);
        if (primeiro.isEmpty())
            primeiro = motivo;
    };
    // Each thread takes the next table not yet taken, so one large table never holds the others
    // back behind it.
    const auto trabalha = [&] {
        const QString nome = QStringLiteral("contagem-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        {
            QSqlDatabase c = QSqlDatabase::cloneDatabase(origem, nome);
            if (!c.open()) {
                anota(c.lastError().text());
            } else {
                for (int i; (i = proxima++) < tabelas.size();) {
                    const QString& t = tabelas.at(i);
                    if (!ident.match(t).hasMatch()) {
                        anota(QStringLiteral("nome de tabela inválido: ") + t);
                        continue;
                    }
                    QSqlQuery q(c);
                    if (q.exec(QStringLiteral("select count(*) from ") + t) && q.next())
                        linhas[static_cast<size_t>(i)] = q.value(0).toLongLong();
                    else
                        anota(q.lastError().text());
                }
                c.close();
            }
        }
        QSqlDatabase::removeDatabase(nome);
    };
    const int n = std::clamp(conexoes, 1, int(tabelas.size()));
    // QThreads: the driver's connections keep their statements on a timer.
    std::vector<std::unique_ptr<QThread>> threads;
    for (int k = 0; k < n; ++k) {
        threads.emplace_back(QThread::create(trabalha));
        threads.back()->start();
    }
    for (const auto& t : threads)
        t->wait();
    if (erro && !primeiro.isEmpty())
        *erro = primeiro;
    return QList<qint64>(linhas.begin(), linhas.end());
}

} // namespace Contagens
