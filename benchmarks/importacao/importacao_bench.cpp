// The catalogue import benchmark program.
//   importacao_bench gera <folder> [lines]   a new shop's databases there and catalogo.csv of that
//                                            many lines (100,000 by default)
//   importacao_bench mede <folder> [runs]    for each run (3 by default), each side on a fresh copy
//                                            of the folder, the side that goes first in turn:
//     - prepared INSERTs of the file's products into TAB_CAD_PROD in one transaction;
//     - the restore point (the services backup into import.fbk);
//     - the import of the file by a layout of its eight fields, in its chunks;
//     - the stock recalculation that follows every import;
//     - the finder's suffixes of the imported products checked to be exactly those of their texts;
//   and the import's rate against the raw inserts' (target: 70 % or more), with the pages each
//   side wrote to the database file (MON$IO_STATS), a count the machine's load leaves alone.
//   IMPORTACAO_LOTE=N in the environment sets the import's records per commit.
#include "../comum/Principal.h"

#include "context/DMPrincipal.h"
#include "core/Codificacao.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "imports/Importacao.h"
#include "imports/PontoRestauracao.h"
#include "products/MotorManut.h"
#include "ui/Mensagens.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

const QStringList kArquivosBanco = {QStringLiteral("ZAVOR.CDB"), QStringLiteral("LOG.CDB"), QStringLiteral("FOTOS.CDB")};

QString linha(int i)
{
    return QStringLiteral("Peca de reposicao numero %1;Gol 1.0 2008 a 2012, Voyage %2;ZV%1;FABRICANTE %3;GRUPO %4;%5,%6;%7,00;PC")
        .arg(i)
        .arg(i % 97)
        .arg(i % 40)
        .arg(i % 25)
        .arg(10 + i % 300)
        .arg(i % 100, 2, 10, QLatin1Char('0'))
        .arg(20 + i % 500);
}

int gera(const QString& pasta, int linhas)
{
    QTextStream saida(stdout);
    TMensagensConsole msg;
    {
        auto dm = AbrePrincipal(pasta, msg);
        if (!dm)
            return 1;
        const int lyt = dm->Incrementa(QStringLiteral("TAB_CAD_LYT"), QStringLiteral("CM_COD_LYT"));
        Sql::Consulta(dm->DBAUTO(),
                      QStringLiteral("INSERT INTO TAB_CAD_LYT (CM_COD_LYT, CM_NOM_LYT, CM_TAB_NAM, CM_TIP_LYT, CM_ATU_PRE) "
                                     "VALUES (?, 'CATALOGO', 'PROD', 'CSV', 'N')"),
                      {lyt});
        const char* campos[] = {"CM_DES_PROD", "CM_APL_ICA", "CM_COD_FOR", "CM_COD_FAB",
                                "CM_COD_GRP",  "CM_VAL_CMP", "CM_VAL_VND", "CM_UNI_DAD"};
        for (int i = 0; i < 8; ++i)
            Sql::Consulta(dm->DBAUTO(),
                          QStringLiteral("INSERT INTO TAB_LAY_OUT (CM_COD_OUT, CM_COD_LYT, CM_CAM_PO, CM_POS_INI) VALUES (?, ?, ?, ?)"),
                          {dm->Incrementa(QStringLiteral("TAB_LAY_OUT"), QStringLiteral("CM_COD_OUT")), lyt,
                           QString::fromLatin1(campos[i]), i + 1});
        dm->CloseBD();
    }
    QFile f(QDir(pasta).filePath(QStringLiteral("catalogo.csv")));
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    for (int i = 1; i <= linhas; ++i)
        f.write(Codificacao::ParaWindows1252(linha(i)) + "\r\n");
    saida << "made " << linhas << " lines" << Qt::endl;
    return 0;
}

// Answers "replace all", and times the run's end: from the last record to the state "CONCLUÍDO"
// (the last commit and the finder's suffix rows).
struct TRetornoBench : IRetornoImportacao {
    QElapsedTimer desdeUltimo;
    double msFim = 0;
    int Pergunta(const TPecaPergunta&, const TPecaPergunta&) override { return 4; }
    void Registro(qint64, qint64, qint64, int, const QString&) override { desdeUltimo.start(); }
    void Estado(const QString& sEstado) override
    {
        if (sEstado == QStringLiteral("CONCLUÍDO") && desdeUltimo.isValid())
            msFim = desdeUltimo.nsecsElapsed() / 1e6;
    }
};

struct TProgressoNada : IProgressoManut {
    void Fazendo(const QString&, const QString&) override {}
    void Passo(int, int) override {}
};

// The pages the engine has written to the database (or read from the file, not finding them in
// its cache) since it opened it.
qint64 paginasMotor(TDMPrincipal& dm, const char* coluna = "MON$PAGE_WRITES")
{
    // The monitoring tables are a snapshot of the transaction that reads them: a unit of its own.
    TUnitOfWork u(dm.DBAUTO());
    QSqlQuery q = Sql::Consulta(dm.DBAUTO(),
                                QStringLiteral("SELECT %1 FROM MON$IO_STATS WHERE MON$STAT_GROUP = 0").arg(QLatin1String(coluna)));
    const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    u.Confirma();
    return n;
}

// The raw rate: the file's products as prepared INSERTs in one transaction.
double insercoesBrutas(TDMPrincipal& dm, const QString& arquivo, qint64& n, qint64& escritas)
{
    escritas = paginasMotor(dm);
    QSqlDatabase db = dm.DBAUTO();
    QFile f(arquivo);
    f.open(QIODevice::ReadOnly);
    QElapsedTimer t;
    t.start();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_APL_ICA, CM_COD_FOR, CM_COD_FAB, CM_COD_GRP, "
                             "CM_VAL_CMP, CM_VAL_CUST, CM_VAL_VND, CM_UNI_DAD, CM_STA_TUS, CM_DESTINACAO) "
                             "VALUES (GEN_ID(GER_COD_ESTOQUE, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?, 'AT', 'VENDA')"));
    n = 0;
    while (!f.atEnd()) {
        const QStringList c = Codificacao::DeWindows1252(f.readLine().trimmed()).split(QLatin1Char(';'));
        const double cmp = c.value(5).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        const double vnd = c.value(6).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        q.addBindValue(c.value(0).toUpper());
        q.addBindValue(c.value(1).toUpper());
        q.addBindValue(c.value(2));
        q.addBindValue(1 + static_cast<int>(n % 40));
        q.addBindValue(1 + static_cast<int>(n % 25));
        q.addBindValue(cmp);
        q.addBindValue(cmp);
        q.addBindValue(vnd);
        q.addBindValue(c.value(7));
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
        ++n;
    }
    db.commit();
    const double ms = t.nsecsElapsed() / 1e6;
    escritas = paginasMotor(dm) - escritas;
    return ms;
}

// Empty when the finder's suffix rows of the imported products are exactly those of their texts
// and none waits in the queue; else what differs.
QString confereSufixos(TDMPrincipal& dm)
{
    const QString esperados = QStringLiteral(
        "SELECT DISTINCT P.CM_COD_EST, X.CM_SUF FROM TAB_CAD_PROD P, PROD_SUFIXOS_DE(P.CM_DES_PROD, P.CM_COD_ORG, "
        "P.CM_COD_AUT, P.CM_COD_FOR, P.CM_COD_AUT_LMP, P.CM_COD_FOR_LMP, P.CM_COD_BAR) X WHERE P.CM_COD_FOR STARTING WITH 'ZV'");
    const auto valor = [&](const QString& sql) {
        QSqlQuery q = Sql::Consulta(dm.DBAUTO(), sql);
        return q.next() ? q.value(0).toLongLong() : -1;
    };
    const qint64 dosTextos = valor(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(esperados));
    const qint64 guardados = valor(QStringLiteral("SELECT COUNT(*) FROM TAB_PROD_SUF S JOIN TAB_CAD_PROD P ON P.CM_COD_EST = "
                                                  "S.CM_COD_EST WHERE P.CM_COD_FOR STARTING WITH 'ZV'"));
    const qint64 achados = valor(QStringLiteral("SELECT COUNT(*) FROM (%1) E WHERE EXISTS (SELECT 1 FROM TAB_PROD_SUF S "
                                                "WHERE S.CM_SUF = E.CM_SUF AND S.CM_COD_EST = E.CM_COD_EST)")
                                     .arg(esperados));
    const qint64 naFila = valor(QStringLiteral("SELECT COUNT(*) FROM TAB_PROD_SUF_FILA"));
    if (dosTextos > 0 && guardados == dosTextos && achados == dosTextos && naFila == 0)
        return {};
    return QStringLiteral("%1 suffixes of the texts, %2 kept, %3 of them found, %4 products in the queue")
        .arg(dosTextos)
        .arg(guardados)
        .arg(achados)
        .arg(naFila);
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A fresh copy of the folder's new databases in a work folder of its own, the module opened on it.
std::unique_ptr<TDMPrincipal> copiaNova(const QString& pasta, const QString& nome, IMensagens& msg)
{
    const QString trabalho = QDir(pasta).filePath(QStringLiteral("../") + nome);
    QDir(trabalho).removeRecursively();
    QDir().mkpath(trabalho);
    for (const QString& a : kArquivosBanco)
        QFile::copy(QDir(pasta).filePath(a), QDir(trabalho).filePath(a));
    return AbrePrincipal(trabalho, msg);
}

int mede(const QString& pasta, int rodadas)
{
    QTextStream saida(stdout);
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("catalogo.csv"));
    std::vector<double> brutos, backups, importacoes, estoques, escritasBrutas, escritasImportacao, lidasEstoque, taxas;
    qint64 n = 0, importados = 0;
    // IMPORTACAO_LOTE sets the records per commit, to see what the chunks cost.
    const int lote = qEnvironmentVariableIntValue("IMPORTACAO_LOTE");
    for (int r = 0; r < rodadas; ++r) {
        // Each side on a fresh copy of the same new database, in turn first: neither meets the
        // other's rows (nor their garbage), and a slower minute of the machine falls on both.
        double msBruto = 0, msImportacao = 0, msFim = 0;
        qint64 escritasB = 0, escritasI = 0;
        const auto bruto = [&]() -> bool {
            TMensagensConsole msg;
            auto dm = copiaNova(pasta, QStringLiteral("trabalho-bruto"), msg);
            if (!dm)
                return false;
            msBruto = insercoesBrutas(*dm, arquivo, n, escritasB);
            dm->CloseBD();
            return true;
        };
        const auto importa = [&]() -> bool {
            TMensagensConsole msg;
            auto dm = copiaNova(pasta, QStringLiteral("trabalho"), msg);
            if (!dm)
                return false;
            QElapsedTimer t;
            t.start();
            QString erro;
            if (!PontoRestauracao::Gera(*dm, erro)) {
                saida << "backup failed: " << erro << Qt::endl;
                return false;
            }
            backups.push_back(t.nsecsElapsed() / 1e6);
            TLayoutImportacao lyt;
            TLayoutImportacao::Le(dm->DBAUTO(), QStringLiteral("CATALOGO"), lyt);
            TImportacao imp(*dm, lyt);
            if (lote > 0)
                imp.iTamanhoLote = lote;
            TRetornoBench ret;
            t.restart();
            escritasI = paginasMotor(*dm);
            const TImportacao::TResultado res = imp.Executa(arquivo, ret);
            msImportacao = t.nsecsElapsed() / 1e6;
            msFim = ret.msFim;
            escritasI = paginasMotor(*dm) - escritasI;
            if (!res.bOk) {
                saida << "import failed: " << res.sErro << Qt::endl;
                return false;
            }
            importados = res.iImportados;
            TProgressoNada prog;
            const qint64 lidas = paginasMotor(*dm, "MON$PAGE_READS");
            t.restart();
            const TMotorManut::TResultado m = TMotorManut(*dm).Executa({QStringLiteral("bManut")}, prog);
            estoques.push_back(t.nsecsElapsed() / 1e6);
            lidasEstoque.push_back(static_cast<double>(paginasMotor(*dm, "MON$PAGE_READS") - lidas));
            if (!m.bOk) {
                saida << "stock recalculation failed: " << m.sErro << Qt::endl;
                return false;
            }
            // Checked after the stock, so that its reads leave the recalculation's measure alone.
            const QString sufixos = confereSufixos(*dm);
            if (!sufixos.isEmpty()) {
                saida << "the finder's suffixes are wrong: " << sufixos << Qt::endl;
                return false;
            }
            dm->CloseBD();
            return true;
        };
        const bool ok = r % 2 == 0 ? bruto() && importa() : importa() && bruto();
        if (!ok)
            return 1;
        brutos.push_back(msBruto);
        importacoes.push_back(msImportacao);
        escritasBrutas.push_back(static_cast<double>(escritasB));
        escritasImportacao.push_back(static_cast<double>(escritasI));
        taxas.push_back(100.0 * msBruto / msImportacao);
        saida << "run " << r + 1 << (r % 2 == 0 ? " (raw first)" : " (import first)") << ": raw " << msBruto
              << " ms, restore point " << backups.back() << " ms, import " << msImportacao << " ms (its end "
              << msFim << " ms), stock " << estoques.back()
              << " ms; pages written: raw " << escritasB << ", import " << escritasI << "; pages the stock read from the file "
              << lidasEstoque.back() << Qt::endl;
    }
    const double bruto = mediana(brutos), importacao = mediana(importacoes);
    const double pagBruto = mediana(escritasBrutas), pagImportacao = mediana(escritasImportacao);
    saida << Qt::fixed << qSetRealNumberPrecision(0);
    saida << "lines: " << n << ", products imported: " << importados << (lote > 0 ? QStringLiteral(", chunks of %1").arg(lote) : QString())
          << Qt::endl;
    saida << "raw INSERTs, one transaction: " << bruto << " ms (" << n * 1000.0 / bruto << " lines/s)" << Qt::endl;
    saida << "import: " << importacao << " ms (" << n * 1000.0 / importacao << " lines/s)" << Qt::endl;
    saida << qSetRealNumberPrecision(1) << "import rate: " << 100.0 * bruto / importacao
          << " % of the raw rate by medians, median of the runs' rates " << mediana(taxas) << " % (target 70 %)" << Qt::endl;
    // The work done, whatever the load: the pages the engine wrote to the database file.
    saida << qSetRealNumberPrecision(0) << "pages written: raw " << pagBruto << ", import " << pagImportacao
          << qSetRealNumberPrecision(2) << " (" << pagImportacao / pagBruto << " times the raw inserts')" << Qt::endl;
    saida << qSetRealNumberPrecision(0) << "restore point: " << mediana(backups) << " ms; stock recalculation: "
          << mediana(estoques) << " ms" << Qt::endl;
    // One line for the script, which sets two sizes side by side.
    saida << "SUMMARY " << n << ' ' << bruto << ' ' << importacao << ' ' << pagBruto << ' ' << pagImportacao << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return GeraMede<QCoreApplication>(argc, argv, QStringLiteral("importacao_bench gera <folder> [lines] | mede <folder> [runs]"),
                                      gera, 100000, mede, 3);
}
