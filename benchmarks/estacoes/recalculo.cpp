// The server PC's "Recalcular Estoque" while the stations sell, and its check once they have gone.
// From the server PC's installation, until the stop file appears, the utilities window's item
// "Recalcular Estoque" every few seconds, up to kRecalculosServidor times, the way the window runs
// it (its job through the repair engine, then its line in the maintenance log). Once the stop file
// is there (every station and every other PC has ended) two more recalculations of the quiet
// database: the first may still mend what the last run during the sales could not see, the
// second must change nothing. Each is one line of the recalculations' file:
//   RECALCULA <n> <ms> OK|FALHA <messages>
//   QUIETO    <n> <ms> <rows changed> OK|FALHA <messages>
// The check (ConfereRecalculo) finds every run during the sales ended well, the second quiet run
// changed no row, the maintenance log holding one line per run of the window, and every
// product's five counters equal to its movement rows (entry lines in, exits out, open sales'
// lines reserved), the imported catalogue's and the XML entries' products among them.
#include "estacoes_bench.h"

#include "access/Utilitarios.h"
#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "products/ManutEstoque.h"
#include "products/MotorManut.h"
#include "ui/Mensagens.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QThread>

namespace Estacoes {

namespace {

// The repair window's progress, which nobody watches here.
class TSemProgresso : public IProgressoManut {
public:
    void Fazendo(const QString&, const QString&) override {}
    void Passo(int, int) override {}
};

QList<QStringList> linhasDoArquivo(const QString& caminho, const char* tipo)
{
    QList<QStringList> r;
    QFile f(caminho);
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& bruta : f.readAll().split('\n'))
            if (bruta.startsWith(QByteArray(tipo) + '\t'))
                r << QString::fromUtf8(bruta).split(QLatin1Char('\t'));
    return r;
}

} // namespace

int RecalculoServidor(const QString& raiz, const QString& arquivo, const QString& parar)
{
    TArquivoEstacao saida(arquivo);
    TMensagensRoteiro msg;
    const std::unique_ptr<TDMPrincipal> pdm = AbreNoServidor(raiz, msg, saida);
    if (!pdm)
        return 1;
    TDMPrincipal& dm = *pdm;
    QString erroMotor;
    TUtilitarios utilitarios(dm, [&](const QString& sFlag) {
        TSemProgresso progresso;
        const TMotorManut::TResultado r = TMotorManut(dm).Executa({sFlag}, progresso);
        erroMotor = r.sErro;
        return r.bOk;
    });
    const auto espera = [&](int decimos) {
        for (int i = 0; i < decimos && !QFile::exists(parar); ++i)
            QThread::msleep(100);
    };
    // The stations are at their sales a few seconds after they start.
    espera(60);
    for (int n = 1; n <= kRecalculosServidor && !QFile::exists(parar); ++n) {
        erroMotor.clear();
        msg.ditas.clear();
        QElapsedTimer t;
        t.start();
        TUtilitarios::TDesfecho d = TUtilitarios::TDesfecho::Falhou;
        // A run the server's restart cut short kept nothing: the support person runs it again.
        for (int i = 0;; ++i) {
            erroMotor.clear();
            msg.ditas.clear();
            d = TUtilitarios::TDesfecho::Falhou;
            try {
                d = utilitarios.Executa(QStringLiteral("Recalcular Estoque"));
            } catch (const std::exception& e) {
                erroMotor += QString::fromUtf8(e.what());
            }
            if (d == TUtilitarios::TDesfecho::Executado || i >= kRepeticoesAposCorte
                || !CortadoPeloReinicio(erroMotor + QLatin1Char(' ') + msg.Textos().join(QStringLiteral(" / "))))
                break;
            PausaAposCorte();
        }
        saida.linha({QStringLiteral("RECALCULA"), QString::number(n), QString::number(t.elapsed()),
                     d == TUtilitarios::TDesfecho::Executado ? QStringLiteral("OK") : QStringLiteral("FALHA"),
                     erroMotor + QLatin1Char(' ') + msg.Textos().join(QStringLiteral(" / "))});
        espera(40);
    }
    while (!QFile::exists(parar))
        QThread::msleep(100);
    // Afterwards, on the quiet database: the same job's rows changed, counted.
    for (int n = 1; n <= 2; ++n) {
        QElapsedTimer t;
        t.start();
        QString erro;
        int mudadas = -1;
        try {
            // The connection may still be the one the restart cut: told once, then attached again.
            mudadas = RepeteAposCorte(QStringLiteral("recalculo"), [&] { return TManutEstoque(dm.DBAUTO()).Manut(); });
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        saida.linha({QStringLiteral("QUIETO"), QString::number(n), QString::number(t.elapsed()), QString::number(mudadas),
                     erro.isEmpty() ? QStringLiteral("OK") : QStringLiteral("FALHA"), erro});
    }
    return 0;
}

QStringList ConfereRecalculo(QSqlDatabase db, const QString& raiz)
{
    QStringList linhas;
    const auto resultado = [&](const QString& o, const QString& esperado, const QString& achado, bool ok) {
        linhas << QStringLiteral("%1 %2 %3 %4").arg(o, -58).arg(esperado, 14).arg(achado, 14).arg(ok ? QStringLiteral("  ok") : QStringLiteral("  FAILED"));
    };
    const QList<QStringList> vendendo = linhasDoArquivo(ArquivoRecalculos(raiz), "RECALCULA");
    const QList<QStringList> quietos = linhasDoArquivo(ArquivoRecalculos(raiz), "QUIETO");
    int ok = 0;
    QStringList tempos;
    for (const QStringList& c : vendendo) {
        tempos << c.value(2);
        if (c.value(3) == QLatin1String("OK"))
            ++ok;
        else
            linhas << QStringLiteral("    run %1 failed: %2").arg(c.value(1), c.value(4));
    }
    resultado(QStringLiteral("\"Recalcular Estoque\" on the server PC while stations sold"), QStringLiteral("all ended well"),
              QStringLiteral("%1 of %2").arg(ok).arg(vendendo.size()), !vendendo.isEmpty() && ok == vendendo.size());
    if (!vendendo.isEmpty())
        linhas << QStringLiteral("    each run %1 ms").arg(tempos.join(QStringLiteral(", ")));
    const QStringList segundo = quietos.value(1);
    resultado(QStringLiteral("  a second recalculation afterwards changed nothing"), QStringLiteral("0 rows"),
              segundo.isEmpty() ? QStringLiteral("no run") : segundo.value(3) + QStringLiteral(" rows"),
              segundo.value(4) == QLatin1String("OK") && segundo.value(3) == QLatin1String("0"));
    for (const QStringList& c : quietos)
        linhas << QStringLiteral("    afterwards, run %1: %2 ms, %3 rows changed %4").arg(c.value(1), c.value(2), c.value(3), c.value(5));
    // The window logs each run it made.
    QSqlQuery log = Consulta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_LOG_MANUT WHERE CM_MANUT = ?"),
                             {QStringLiteral("Recalcular Estoque")});
    log.next();
    resultado(QStringLiteral("  one maintenance log line per run"), QString::number(ok), log.value(0).toString(), log.value(0).toInt() == ok);
    log.finish();
    // Every product's counters against its movement rows, each sum in cents.
    QSqlQuery q = Consulta(db, QStringLiteral(
        "SELECT P.CM_COD_EST, P.CM_ENT_EST, P.CM_SAI_EST, P.CM_QTD_EST, P.CM_QTD_RSV, P.CM_QTD_DSP, "
        "(SELECT COALESCE(SUM(E.CM_QTD_PEC), 0) FROM TAB_ITE_NF E WHERE E.CM_COD_EST = P.CM_COD_EST), "
        "(SELECT COALESCE(SUM(H.QTD), 0) FROM HIST_SAI_TOT H WHERE H.CODEST = P.CM_COD_EST), "
        "(SELECT COALESCE(SUM(I.CM_QTD_ITE), 0) FROM TAB_ITE_VND I WHERE I.CM_COD_EST = P.CM_COD_EST AND I.CM_TIP = 'RS') "
        "FROM TAB_CAD_PROD P"));
    int produtos = 0, iguais = 0;
    QStringList erros;
    const auto c = [](const QVariant& v) { return v.isNull() ? Q_INT64_C(0) : TCentavos::DeColuna(v).Centavos(); };
    while (q.next()) {
        ++produtos;
        const qint64 ent = c(q.value(6)), sai = c(q.value(7)), rsv = c(q.value(8));
        const qint64 esperados[] = {ent, sai, ent - sai, rsv, ent - sai - rsv};
        bool igual = true;
        for (int i = 0; i < 5; ++i)
            igual = igual && c(q.value(1 + i)) == esperados[i];
        if (igual)
            ++iguais;
        else if (erros.size() < 5)
            erros << QStringLiteral("product %1: %2/%3/%4/%5/%6, its rows %7/%8/%9/%10/%11")
                         .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                              q.value(4).toString(), q.value(5).toString())
                         .arg(esperados[0] / 100.0).arg(esperados[1] / 100.0).arg(esperados[2] / 100.0).arg(esperados[3] / 100.0)
                         .arg(esperados[4] / 100.0);
    }
    resultado(QStringLiteral("  every product's counters = its movement rows"), QString::number(produtos), QString::number(iguais),
              produtos > 0 && iguais == produtos);
    for (const QString& e : erros)
        linhas << QStringLiteral("    ") + e;
    return linhas;
}

} // namespace Estacoes
