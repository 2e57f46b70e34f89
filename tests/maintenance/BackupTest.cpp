// Backups against the real embedded engine: the container read back by Python's zipfile, the
// .FBK restored by gbak and checked by gfix, the restore into a new file counted and swapped.
#include "support/Ambiente.h"
#include "support/Processo.h"

#include "core/Instalacao.h"
#include "database/FbApi.h"
#include "maintenance/BckPer.h"
#include "maintenance/Backup.h"
#include "maintenance/ContainerZQV.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs a snippet in a separate interpreter, so containers are judged by zipfile and not by the
// code that packed them. A failing assert inside the snippet gives a non-zero exit code, which
// fails the test here.
QByteArray python(const QString& codigo, const QStringList& args = {})
{
    QByteArray saida;
    const int rc = ExecutaPrograma(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), codigo} + args, &saida);
    EXPECT_EQ(rc, 0) << saida.toStdString();
    return saida.trimmed();
}

// Rows of our own in a table the backup counts.
void poeLinhasBackup(TTesteBanco& b, int n)
{
    // The codes follow i from 9000: n = 7 gives 9000 to 9006, with cliente0 to cliente6.
    for (int i = 0; i < n; ++i)
        b.Sql(QStringLiteral("INSERT INTO TAB_MAIL_AVU (CM_COD_MAIL, CM_MAIL) VALUES (?, ?)"),
              {9000 + i, QStringLiteral("cliente%1@exemplo.com.br").arg(i)});
}

// The table name is joined into the text because SQL takes no parameter in place of an identifier.
qint64 contaBackup(TTesteBanco& b, const QString& tabela)
{
    return b.Valor(QStringLiteral("select count(*) from ") + tabela).toLongLong();
}

struct TBackupFeito {
    QString container;
    TBackup::TResultado r;
};

// The name asked for, bckZavor.zqv, comes back from DestinoDoTipo as BCKZAVOR.ZQV, so callers must
// use the returned path; on a case-sensitive file system the other name would not be found. The
// destination folder is made before CriaBackup runs.
TBackupFeito fazManual(TTesteBanco& b, const QString& nome = QStringLiteral("bckZavor.zqv"))
{
    TBackup bk(*b.dm);
    TBackup::TRun run;
    run.sDestino = bk.DestinoDoTipo(TBackup::kManual, b.inst.Caminho(QStringLiteral("destino/") + nome));
    QDir().mkpath(b.inst.Caminho(QStringLiteral("destino")));
    return {run.sDestino, bk.CriaBackup(run)};
}

} // namespace

// A backup killed half-way leaves its files in the working folder; the next backup takes the
// folder and leaves it empty.
TEST(BackupRun, TheNextBackupRemovesWhatAKilledOneLeftInItsWorkingFolder)
{
    TTesteBanco b;
    const QDir temp(b.inst.Caminho(QStringLiteral("BCKTEMP")));
    QDir().mkpath(temp.path());
    // A finished backup, one still being written, a container, an information file and a dated
    // name: the cleaning must take what is in the folder and not just the names the next run
    // writes itself.
    for (const char* nome : {"BCKZAVOR.FBK", "BCKZAVOR.FBK.parcial", "BCKZAVOR.ZQV", "InfoBck.ini", "20260101.FBK"}) {
        QFile f(temp.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const TBackupFeito feito = fazManual(b);
    ASSERT_TRUE(feito.r.bOk) << feito.r.sErro.toStdString();
    // Empty of the new backup's own files too, the finished container having gone to destino.
    EXPECT_EQ(temp.entryList(QDir::Files), QStringList{});
    EXPECT_TRUE(QFileInfo::exists(feito.container));
}

// One backup goes through three readers: zipfile, gbak with gfix, and the program's own restore.
// They share the unpacked .FBK, and the restore comes last because it replaces the database and
// leaves the connection closed.
TEST(BackupRun, ContainerRestoresWithItsCountsByTheProgramAndByGbak)
{
    TTesteBanco b;
    poeLinhasBackup(b, 7);
    // Read from the database and not taken as 7, so rows already in the table would not upset the
    // comparison.
    const qint64 antes = contaBackup(b, QStringLiteral("TAB_MAIL_AVU"));
    const TBackupFeito f = fazManual(b);
    ASSERT_TRUE(f.r.bOk) << f.r.sErro.toStdString();
    EXPECT_TRUE(f.container.endsWith(QLatin1String("/BCKZAVOR.ZQV")));

    // Read back by an independent reader: two entries, base names, the information file first.
    const QByteArray nomes = python(QStringLiteral("import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1])\n"
                                                   "assert z.testzip() is None\nprint(','.join(z.namelist()))"),
                                    {f.container});
    EXPECT_EQ(nomes, "InfoBck.ini,BCKZAVOR.FBK");

    const QString pasta = b.inst.Caminho(QStringLiteral("RESTAURAR"));
    QString fbk, erro;
    ASSERT_TRUE(Containers::AbreBackupZQV(f.container, pasta, fbk, erro)) << erro.toStdString();
    const TInfoBackup info = TInfoBackup::Le(QDir(pasta).filePath(Containers::kInfoBck));
    ASSERT_TRUE(info.bTemDados);
    EXPECT_EQ(info.sFirebird, QStringLiteral("EMBUTIDO"));
    // value() gives 0 for a name that is not in the hash, so a table left out of the record fails
    // the comparison with the rows just inserted.
    QHash<QString, qint64> registradas;
    for (const auto& [n, c] : info.tabelas)
        registradas.insert(n, c);
    EXPECT_EQ(registradas.value(QStringLiteral("TAB_MAIL_AVU")), antes);
    // Guards the loop over info.tabelas further down, which would pass on an empty list without
    // comparing anything.
    EXPECT_GT(registradas.size(), 100);

    // gbak restores the same file, and gfix finds it clean.
    const QString porGbak = b.inst.Caminho(QStringLiteral("GBAK.CDB"));
    QByteArray saida;
    ASSERT_EQ(ExecutaPrograma(QStringLiteral("gbak"), {QStringLiteral("-c"), fbk, porGbak, QStringLiteral("-user"),
                                                      QStringLiteral("SYSDBA")},
                              &saida),
              0)
        << saida.toStdString();
    // gfix writes what its validation finds as text, so the exit code is not enough and the output
    // has to be empty as well.
    ASSERT_EQ(ExecutaPrograma(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), porGbak,
                                                      QStringLiteral("-user"), QStringLiteral("SYSDBA")},
                              &saida),
              0)
        << saida.toStdString();
    EXPECT_TRUE(saida.trimmed().isEmpty()) << saida.toStdString();

    // Rows added after the backup are gone once it is restored, and every count matches.
    b.Sql(QStringLiteral("DELETE FROM TAB_MAIL_AVU"));
    TBackup bk(*b.dm);
    // A successful restore leaves the connection closed, the replaced database as ZAVOR.CDB.OLD
    // and a BeforeRest.zqv beside it. The caller has to open DBAUTO again before querying.
    ASSERT_TRUE(bk.RestauraBck(fbk, QDir(pasta).filePath(Containers::kInfoBck), erro)) << erro.toStdString();
    EXPECT_FALSE(b.dm->DBAUTO().isOpen());
    EXPECT_TRUE(b.inst.Existe(QStringLiteral("ZAVOR.CDB.OLD")));
    EXPECT_TRUE(b.inst.Existe(QStringLiteral("BeforeRest.zqv")));
    ASSERT_TRUE(b.dm->DBAUTO().open());
    // Three tables are left out because the backup code writes to them itself: a run's outcome
    // goes to TAB_HST_BCK, and CarregaDadosBackup fills the other two. Their counts may differ
    // from the recorded ones with nothing lost.
    for (const auto& [n, c] : info.tabelas)
        if (n != QLatin1String("TAB_CMP_BCK") && n != QLatin1String("TAB_CONT_TAB_BCK") && n != QLatin1String("TAB_HST_BCK"))
            EXPECT_EQ(contaBackup(b, n), c) << n.toStdString();
    // The validation needs the database to itself, so this connection has to be gone before gfix
    // starts.
    b.dm->DBAUTO().close();
    ASSERT_EQ(ExecutaPrograma(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"),
                                                      b.inst.Caminho(QStringLiteral("ZAVOR.CDB")), QStringLiteral("-user"),
                                                      QStringLiteral("SYSDBA")},
                              &saida),
              0);
    EXPECT_TRUE(saida.trimmed().isEmpty()) << saida.toStdString();
}

// The finished container reaches its destination on the work folder's own file system (moved
// there) and on another one (copied): whole, an older file of its name replaced, nothing left
// in the work folder nor beside it. The other file system is /dev/shm's memory, when it is one.
TEST(BackupRun, ContainerReachesItsDestinationOnThisOrAnotherFileSystem)
{
    TTesteBanco b;
    poeLinhasBackup(b, 3);
    QTemporaryDir memoria(QStringLiteral("/dev/shm/quellox-backup-XXXXXX"));
    // isValid() comes first, since without a usable /dev/shm there is no folder to compare.
    // QStorageInfo compares volumes, so a /dev/shm that is an ordinary folder on the same disk
    // does not count as another file system.
    const bool bOutroDisco = memoria.isValid() && QStorageInfo(memoria.path()) != QStorageInfo(b.inst.Pasta());
    struct TCaso {
        const char* nome;
        QString pasta;
    };
    QList<TCaso> casos{{"this file system", b.inst.Caminho(QStringLiteral("destino"))}};
    if (bOutroDisco)
        casos.append({"another file system", memoria.filePath(QStringLiteral("destino"))});
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        QDir().mkpath(c.pasta);
        TBackup bk(*b.dm);
        TBackup::TRun run;
        run.sDestino = bk.DestinoDoTipo(TBackup::kManual, QDir(c.pasta).filePath(QStringLiteral("bckZavor.zqv")));
        {
            // The inner block closes the file before the backup runs, so the old text is on disk
            // under the final name when the container comes to take it.
            QFile anterior(run.sDestino);
            ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
            anterior.write("o anterior");
        }
        const TBackup::TResultado r = bk.CriaBackup(run);
        ASSERT_TRUE(r.bOk) << r.sErro.toStdString();
        EXPECT_EQ(python(QStringLiteral("import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\n"
                                        "print(','.join(z.namelist()))"),
                         {run.sDestino}),
                  QByteArray("InfoBck.ini,BCKZAVOR.FBK"));
        // The whole listing is compared, not just the container's presence, so a partial copy left
        // beside it would show.
        EXPECT_EQ(QDir(c.pasta).entryList(QDir::Files), QStringList{QStringLiteral("BCKZAVOR.ZQV")});
        EXPECT_EQ(QDir(b.inst.Caminho(QStringLiteral("BCKTEMP"))).entryList(QDir::Files), QStringList{});
        QString fbk, erro;
        // Both cases unpack into the same RESTAURAR, so the second also has to replace the files
        // of the first.
        ASSERT_TRUE(Containers::AbreBackupZQV(run.sDestino, b.inst.Caminho(QStringLiteral("RESTAURAR")), fbk, erro))
            << erro.toStdString();
        EXPECT_EQ(TInfoBackup::Le(b.inst.Caminho(QStringLiteral("RESTAURAR/InfoBck.ini"))).sFirebird, QStringLiteral("EMBUTIDO"));
    }
    // Placed after the loop, so the first destination has been tested either way and the skip only
    // reports that the second was not.
    if (!bOutroDisco)
        GTEST_SKIP() << "/dev/shm não é um sistema de arquivos à parte aqui: a cópia para outro não foi feita.";
}

TEST(BackupRun, RestoreIsRefusedWhileAnotherStationIsAttached)
{
    TTesteBanco b;
    const TBackupFeito f = fazManual(b);
    ASSERT_TRUE(f.r.bOk);
    QString fbk, erro;
    ASSERT_TRUE(Containers::AbreBackupZQV(f.container, b.inst.Caminho(QStringLiteral("RESTAURAR")), fbk, erro));
    // These rows are not in the backup. Finding exactly 3 at the end shows that the live database
    // is still the one in place.
    poeLinhasBackup(b, 3);
    const QByteArray vivo = [&] {
        QFile a(b.inst.Caminho(QStringLiteral("ZAVOR.CDB")));
        return QFileInfo(a).size() > 0 ? QByteArray("ok") : QByteArray();
    }();
    {
        fb::TTransacaoPropria outra(b.inst.Caminho(QStringLiteral("ZAVOR.CDB")), {QStringLiteral("SYSDBA"), Instalacao::SenhaBD()}, 1);
        // The column is set to its own value, so the data stays as it was while the second
        // connection holds work in an open transaction. outra lives until the end of this block
        // and is gone when the checks after it run.
        outra.Executa(QStringLiteral("update TAB_CON_FIG set CM_INF_BCK = CM_INF_BCK"));
        TBackup bk(*b.dm);
        // The refusal has to come before anything is swapped: unlike after a successful restore,
        // DBAUTO stays open, and no ZAVOR_RESTAURADO.CDB is left behind.
        EXPECT_FALSE(bk.RestauraBck(fbk, QString(), erro));
        EXPECT_TRUE(erro.contains(QStringLiteral("outras estações conectadas"))) << erro.toStdString();
    }
    EXPECT_FALSE(vivo.isEmpty());
    EXPECT_TRUE(b.dm->DBAUTO().isOpen());
    EXPECT_EQ(contaBackup(b, QStringLiteral("TAB_MAIL_AVU")), 3);
    EXPECT_FALSE(b.inst.Existe(QStringLiteral("ZAVOR_RESTAURADO.CDB")));
}

// The edges of the names, rings and schedule, one case a row.
TEST(BackupRun, SlotsRingsCopiesAndSchedule)
{
    TTesteBanco b;
    TBackup bk(*b.dm);
    // Automatic slots: the first writes slot 1 and names backup2; the fifth is slot 1 again.
    QStringList vagas;
    // mid() drops the installation folder and the slash after it, leaving a path that can be
    // compared with fixed text.
    for (int i = 0; i < 5; ++i)
        vagas << bk.DestinoDoTipo(TBackup::kAuto, QString()).mid(b.inst.Pasta().size() + 1);
    EXPECT_EQ(vagas, (QStringList{"BACKUPS/BACKUP1/BACKUP1.ZQV", "BACKUPS/BACKUP2/BACKUP2.ZQV", "BACKUPS/BACKUP3/BACKUP3.ZQV",
                                  "BACKUPS/BACKUP4/BACKUP4.ZQV", "BACKUPS/BACKUP1/BACKUP1.ZQV"}));
    // Bck.LIC names the slot to use next and not the last one used: the fifth call took slot 1, so
    // the file says backup2.
    QFile lic(b.inst.Caminho(QStringLiteral("Bck.LIC")));
    ASSERT_TRUE(lic.open(QIODevice::ReadOnly));
    EXPECT_EQ(lic.readLine().trimmed(), "backup2");

    // Restore points: the eleventh keeps the newest ten.
    for (int i = 1; i <= 11; ++i) {
        // The name depends on the files already there, so each file must be created before the
        // next name is asked for. Each holds its own number, which lets the renaming be followed:
        // after eleven calls "1" is gone, RESTPOINT[1] holds "2" and RESTPOINT[10] holds "11".
        const QString n = bk.DevolveNomeRest();
        QFile f(n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(i));
    }
    QDir rp(b.inst.Caminho(QStringLiteral("RESTPOINTS")));
    EXPECT_EQ(rp.entryList(QDir::Files).size(), 10);
    QFile primeiro(rp.filePath(QStringLiteral("RESTPOINT[1].ZQV"))), ultimo(rp.filePath(QStringLiteral("RESTPOINT[10].ZQV")));
    ASSERT_TRUE(primeiro.open(QIODevice::ReadOnly) && ultimo.open(QIODevice::ReadOnly));
    EXPECT_EQ(primeiro.readAll(), "2");
    EXPECT_EQ(ultimo.readAll(), "11");

    // Safety copies: with 1 to 3 present the fourth is written, a container of the backup.
    for (int n = 1; n <= 3; ++n)
        b.inst.Escreve(QStringLiteral("CopiaSegur[%1].zqv").arg(n), "x");
    QString copia;
    ASSERT_TRUE(bk.CopiaBD(&copia));
    EXPECT_TRUE(copia.endsWith(QLatin1String("CopiaSegur[4].zqv")));
    // The printed list has a single entry, named after the copy in upper case: unlike a full
    // backup, a safety copy carries no InfoBck.ini.
    EXPECT_EQ(python(QStringLiteral("import zipfile,sys\nprint(zipfile.ZipFile(sys.argv[1]).namelist())"), {copia}),
              "['COPIASEGUR[4].FBK']");

    // Periodic names.
    EXPECT_EQ(TBackup::NomePeriodico(QDate(2026, 12, 1)), QStringLiteral("20261201.ZQV"));
    // Month and day are padded to two digits, so the alphabetical order of the names is also their
    // date order.
    EXPECT_EQ(TBackup::NomePeriodico(QDate(2026, 2, 11)), QStringLiteral("20260211.ZQV"));

    // The schedule.
    struct Caso {
        const char* per;
        QVariant ultBck;
        int dias;
        const char* cdb;
        QVariant ultCdb;
        bool bBackup, bCopia;
    };
    const QDateTime agora(QDate(2026, 3, 10), QTime(18, 0));
    // A null of the date-time type is bound as SQL NULL, meaning that the job has not run yet.
    const QVariant nulo = QVariant(QMetaType(QMetaType::QDateTime));
    // dias is the backup's interval; the copy's is fixed at 2 in the UPDATE below. In the third
    // row the backup is due, 7 days having passed of 7, while the copy made 1 day ago is not due
    // against 2. In the last row the copy is due although the backup is switched off, so the two
    // are decided apart.
    const QList<Caso> casos = {
        {"S", nulo, 7, "N", nulo, true, false},                             // never made: due at once
        {"S", agora.addDays(-6), 7, "N", nulo, false, false},               // six days of seven
        {"S", agora.addDays(-7), 7, "S", agora.addDays(-1), true, false},   // seven whole days
        {"N", nulo, 7, "S", nulo, false, true},                             // the copy without the backup
    };
    // With no settings row at all nothing is due; there is no default schedule.
    b.Sql(QStringLiteral("DELETE FROM TAB_BCK_PER"));
    EXPECT_FALSE(bk.DeveFazerPeriodico(agora));
    b.Sql(QStringLiteral("INSERT INTO TAB_BCK_PER (CM_COD_BCK) VALUES (1)"));
    for (const Caso& c : casos) {
        // There is no WHERE because the table holds just the row inserted above; each case
        // rewrites all the fields the schedule reads here.
        b.Sql(QStringLiteral("UPDATE TAB_BCK_PER SET CM_BCK_PER = ?, CM_ULT_BCK = ?, CM_DIAS = ?, CM_BCK_CDB = ?, "
                             "CM_ULT_CDB = ?, CM_DIAS_CDB = 2"),
              {QString::fromLatin1(c.per), c.ultBck, c.dias, QString::fromLatin1(c.cdb), c.ultCdb});
        EXPECT_EQ(bk.DeveFazerPeriodico(agora), c.bBackup) << c.per << " " << c.dias;
        EXPECT_EQ(bk.DeveFazerCopiaCDB(agora), c.bCopia) << c.cdb;
    }
}

TEST(BackupRun, PeriodicRunKeepsTheNewestTenOfItsOwnNames)
{
    TTesteBanco b;
    const QString pasta = b.inst.Caminho(QStringLiteral("periodicos"));
    QDir().mkpath(pasta);
    for (int d = 1; d <= 12; ++d)
        b.inst.Escreve(QStringLiteral("periodicos/202501%1.ZQV").arg(d, 2, 10, QLatin1Char('0')), "velho");
    // A file with the same extension but no date for a name: it must be neither counted among the
    // ten nor removed.
    b.inst.Escreve(QStringLiteral("periodicos/outro.ZQV"), "do usuario");
    b.Sql(QStringLiteral("INSERT INTO TAB_BCK_PER (CM_COD_BCK, CM_BCK_PER, CM_DIAS, CM_DEST) VALUES (1, 'S', 1, ?)"), {pasta});
    TBackup bk(*b.dm);
    TBackup::TRun run;
    run.sTipo = TBackup::kPeriodico;
    run.bPeriodico = true;
    run.sDestino = bk.DestinoDoTipo(TBackup::kPeriodico, pasta, QDate(2026, 2, 11));
    const TBackup::TResultado r = bk.CriaBackup(run);
    ASSERT_TRUE(r.bOk) << r.sErro.toStdString();
    QStringList nomes = QDir(pasta).entryList(QDir::Files, QDir::Name);
    // Twelve old names and the new one make 13. The newest ten stay, 20260211 and 20250104 to
    // 20250112, and 20250101 to 20250103 go. With outro.ZQV that makes 11 files.
    EXPECT_EQ(nomes.size(), 11);
    EXPECT_TRUE(nomes.contains(QStringLiteral("20260211.ZQV")));
    EXPECT_TRUE(nomes.contains(QStringLiteral("outro.ZQV")));
    EXPECT_FALSE(nomes.contains(QStringLiteral("20250101.ZQV")));
    // CM_DIAS is 1 and the run has recorded its date, so the job is no longer due today.
    EXPECT_FALSE(bk.DeveFazerPeriodico());
    // One run leaves one history row, so the query needs no filter; trimmed() removes the padding
    // of a fixed-width column.
    EXPECT_EQ(b.Valor(QStringLiteral("select CM_SIT_BCK from TAB_HST_BCK")).toString().trimmed(), QStringLiteral("OK"));
}

// Failures: nothing replaced, the failure recorded, the periodic job still due.
TEST(BackupRun, FailuresAreRecordedAndReplaceNothing)
{
    TTesteBanco b;
    TBackup bk(*b.dm);
    // A destination that cannot be written.
    const QString trancada = b.inst.Caminho(QStringLiteral("trancada"));
    QDir().mkpath(trancada);
    b.inst.Escreve(QStringLiteral("trancada/20260211.ZQV"), "o anterior");
    // Creating or renaming an entry needs write permission on its folder, so this stops the new
    // container while the older file stays readable for the check.
    QFile::setPermissions(trancada, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    b.Sql(QStringLiteral("INSERT INTO TAB_BCK_PER (CM_COD_BCK, CM_BCK_PER, CM_DIAS, CM_DEST) VALUES (1, 'S', 1, ?)"), {trancada});
    TBackup::TRun run;
    run.sTipo = TBackup::kPeriodico;
    run.bPeriodico = true;
    run.sDestino = bk.DestinoDoTipo(TBackup::kPeriodico, trancada, QDate(2026, 2, 11));
    const TBackup::TResultado r = bk.CriaBackup(run);
    // Given back right after the run, before any check can leave the test, so the folder can be
    // removed with the rest of the installation.
    QFile::setPermissions(trancada, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Root is not held back by permission bits, so the write can succeed there. The second
    // destination, inside a plain file, fails for every user.
    if (::geteuid() != 0) {
        EXPECT_FALSE(r.bOk);
        // A failed run must not count as the last one made; otherwise the job would wait a whole
        // interval before trying again.
        EXPECT_TRUE(bk.DeveFazerPeriodico());
        EXPECT_EQ(b.Valor(QStringLiteral("select CM_SIT_BCK from TAB_HST_BCK")).toString().trimmed(), QStringLiteral("FALHA"));
        QFile anterior(b.inst.Caminho(QStringLiteral("trancada/20260211.ZQV")));
        ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
        EXPECT_EQ(anterior.readAll(), "o anterior");
        EXPECT_TRUE(b.msg.Textos().join(QLatin1Char('\n')).contains(QStringLiteral("Falha ao salvar o backup no local selecionado")));
    }
    // A destination inside a file (never writable, even to root).
    b.inst.Escreve(QStringLiteral("arquivo"), "x");
    // With the history emptied and the last run cleared, the FALHA and the due job seen next can
    // come only from the second run.
    b.Sql(QStringLiteral("DELETE FROM TAB_HST_BCK"));
    b.Sql(QStringLiteral("UPDATE TAB_BCK_PER SET CM_ULT_BCK = NULL"));
    // "arquivo" is a plain file, so no path below it can be created, whoever runs the test.
    run.sDestino = b.inst.Caminho(QStringLiteral("arquivo/20260211.ZQV"));
    const TBackup::TResultado r2 = bk.CriaBackup(run);
    EXPECT_FALSE(r2.bOk);
    EXPECT_TRUE(bk.DeveFazerPeriodico());
    EXPECT_EQ(b.Valor(QStringLiteral("select CM_SIT_BCK from TAB_HST_BCK")).toString().trimmed(), QStringLiteral("FALHA"));

    QString erro;

    // A container cut short, one whose entry is "../x", one that is no container: each refused,
    // nothing written outside the folder, the live database untouched.
    const TBackupFeito f = fazManual(b);
    ASSERT_TRUE(f.r.bOk);
    QFile cheio(f.container);
    ASSERT_TRUE(cheio.open(QIODevice::ReadOnly));
    const QByteArray bytes = cheio.readAll();
    // A ZIP keeps its central directory at the end, so the first half still has entry data but
    // nothing that lists it.
    b.inst.Escreve(QStringLiteral("cortado.zqv"), bytes.left(bytes.size() / 2));
    // A well-formed first entry is followed by the one that climbs out. With pasta at
    // RESTAURAR/sub, "../x.FBK" would land in RESTAURAR/x.FBK, the path the loop below looks for.
    python(QStringLiteral("import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w')\nz.writestr('InfoBck.ini','[BACKUP]')\n"
                          "z.writestr('../x.FBK','nada')\nz.close()"),
           {b.inst.Caminho(QStringLiteral("fuga.zqv"))});
    b.inst.Escreve(QStringLiteral("texto.zqv"), "isto não é um backup");
    const QString pasta = b.inst.Caminho(QStringLiteral("RESTAURAR/sub"));
    for (const char* nome : {"cortado.zqv", "fuga.zqv", "texto.zqv"}) {
        QString fbk;
        // Cleared so that each refusal has to bring its own message and cannot pass on the one
        // before.
        erro.clear();
        EXPECT_FALSE(Containers::AbreBackupZQV(b.inst.Caminho(QString::fromLatin1(nome)), pasta, fbk, erro)) << nome;
        EXPECT_FALSE(erro.isEmpty()) << nome;
        EXPECT_FALSE(QFileInfo::exists(b.inst.Caminho(QStringLiteral("RESTAURAR/x.FBK")))) << nome;
        EXPECT_FALSE(QFileInfo::exists(QDir(pasta).filePath(Containers::kBackupFbk))) << nome;
    }
    EXPECT_TRUE(b.dm->DBAUTO().isOpen());
}

// The older program's one-file layout, made by Python from the layout's own bytes.
TEST(BackupRun, OlderOneFileContainerStillReads)
{
    // Reading containers needs only a folder, so this test sets up an installation without a
    // database.
    TTesteInstalacao inst;
    const QString velho = inst.Caminho(QStringLiteral("copia.zqv"));
    python(QStringLiteral("import zlib,struct,sys\nd=b'conteudo do banco'*100\nn=b'CopyTemp.CDB'\n"
                          "open(sys.argv[1],'wb').write(struct.pack('<i',len(n))+n+struct.pack('<i',len(d))+zlib.compress(d,9))"),
           {velho});
    QFile f(velho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // "CopyTemp.CDB" has 12 characters, 0x0c, stored in 4 bytes with the lowest first.
    EXPECT_EQ(f.read(4).toHex(), "0c000000");
    QString saida, erro;
    // The false argument declines replacement. This first call succeeds because nothing has that
    // name yet, and it also creates the folder; the same call repeated below is refused.
    ASSERT_TRUE(Containers::Descompact(velho, inst.Caminho(QStringLiteral("outra")), false, saida, erro)) << erro.toStdString();
    EXPECT_TRUE(saida.endsWith(QLatin1String("outra/CopyTemp.CDB")));
    QFile r(saida);
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    EXPECT_EQ(r.readAll(), QByteArray("conteudo do banco").repeated(100));
    // Declining the replacement keeps the file.
    EXPECT_FALSE(Containers::Descompact(velho, inst.Caminho(QStringLiteral("outra")), false, saida, erro));
    // A stored name with a folder is refused.
    python(QStringLiteral("import zlib,struct,sys\nn=b'..\\\\fora.CDB'\n"
                          "open(sys.argv[1],'wb').write(struct.pack('<i',len(n))+n+struct.pack('<i',1)+zlib.compress(b'x'))"),
           {velho});
    // Replacement is allowed this time, so the refusal can come only from the name, which reaches
    // the file as ..\fora.CDB. On Linux a backslash is an ordinary file name character, so it has
    // to be looked for explicitly.
    EXPECT_FALSE(Containers::Descompact(velho, inst.Caminho(QStringLiteral("outra")), true, saida, erro));
    EXPECT_FALSE(QFileInfo::exists(inst.Caminho(QStringLiteral("fora.CDB"))));

    // The older backup layout: one zlib stream of a count and the entries.
    python(QStringLiteral("import zlib,struct,sys\n"
                          "def e(nome,dado):\n  u=nome.encode('utf-16-le')[:len(nome)]\n"
                          "  return struct.pack('<i',len(nome))+u+struct.pack('<i',len(dado))+dado+b'\\0'\n"
                          "b=struct.pack('<i',2)+e('InfoBck.ini',b'[BACKUP]\\r\\nDATA=01/02/2017\\r\\n')+e('BACKUP1.FBK',b'fbk')\n"
                          "open(sys.argv[1],'wb').write(zlib.compress(b,9))"),
           {velho});
    // This layout stores a name's length in characters and then only that many bytes of its UTF-16
    // text. For BACKUP1.FBK that is 11 bytes: five whole letters and half of the sixth. The full
    // name cannot be read back, and the backup comes out as Backup.fbk.
    ASSERT_TRUE(Containers::AbreBackupZQV(velho, inst.Caminho(QStringLiteral("rest")), saida, erro)) << erro.toStdString();
    EXPECT_TRUE(saida.endsWith(QLatin1String("rest/Backup.fbk")));
    EXPECT_EQ(TInfoBackup::Le(inst.Caminho(QStringLiteral("rest/InfoBck.ini"))).sData, QStringLiteral("01/02/2017"));
}

TEST(BackupRun, ComparisonListsWhatEachSideHasAndCountsAreItsOwn)
{
    TTesteBanco b;
    // CM_MOS_TRA = 'S' in the catalogue is what lets a table appear in the comparison, so both
    // tables checked below are switched on first.
    b.Sql(QStringLiteral("UPDATE TAB_TABS_BD SET CM_MOS_TRA = 'S' WHERE CM_NOM_TAB IN ('TAB_CAD_TEL', 'TAB_CON_FIG')"));
    TBackup bk(*b.dm);
    const QString atual = b.inst.Caminho(QStringLiteral("InfoAtual.ini"));
    bk.DadosDoBackup(atual);
    // The backup's side is written by hand with one table and another Firebird version, so the two
    // sides cannot be confused. Loaded as ATUAL a file goes under comparison code 1, as BACKUP
    // under code 2.
    b.inst.Escreve(QStringLiteral("InfoBck.ini"), "[BACKUP]\r\nFIREBIRD=3.0\r\n[DADOS]\r\nQTDE=1\r\nTABELA[0]=TAB_CON_FIG;1;\r\n");
    bk.CarregaDadosBackup(atual, QStringLiteral("ATUAL"));
    bk.CarregaDadosBackup(b.inst.Caminho(QStringLiteral("InfoBck.ini")), QStringLiteral("BACKUP"));
    const auto lista = [&](int c) {
        QStringList r;
        QSqlQuery q(b.dm->DBAUTO());
        q.exec(QStringLiteral("select trim(CM_NOM_TAB) from TAB_CONT_TAB_BCK where CM_COD_CMP = %1 order by 1").arg(c));
        while (q.next())
            r << q.value(0).toString();
        return r;
    };
    EXPECT_TRUE(lista(1).contains(QStringLiteral("TAB_CAD_TEL")));
    // The catalogue shows TAB_CAD_TEL as well, but this file does not name it, so it gets no row
    // here: neither side is filled in from the other.
    EXPECT_EQ(lista(2), QStringList{QStringLiteral("TAB_CON_FIG")});
    EXPECT_EQ(b.Valor(QStringLiteral("select CM_VER_FB from TAB_CMP_BCK where CM_COD_CMP = 1")).toString(), QStringLiteral("EMBUTIDO"));
    EXPECT_EQ(b.Valor(QStringLiteral("select CM_VER_FB from TAB_CMP_BCK where CM_COD_CMP = 2")).toString(), QStringLiteral("3.0"));
    // Without [DADOS]: one entry "ERRO;0;", listed only when the catalogue shows a table ERRO.
    b.inst.Escreve(QStringLiteral("InfoBck.ini"), "[BACKUP]\r\n");
    // Loading a side again replaces what it held, so the TAB_CON_FIG row of the earlier load has
    // to be gone too.
    bk.CarregaDadosBackup(b.inst.Caminho(QStringLiteral("InfoBck.ini")), QStringLiteral("BACKUP"));
    EXPECT_TRUE(lista(2).isEmpty());
}

TEST(BackupRun, ComparisonCountsOnlyTheListedTablesAndListsTheSame)
{
    TTesteBanco b;
    b.Sql(QStringLiteral("UPDATE TAB_TABS_BD SET CM_MOS_TRA = 'S' WHERE CM_NOM_TAB IN ('TAB_CAD_TEL', 'TAB_CON_FIG')"));
    b.Sql(QStringLiteral("UPDATE TAB_TABS_BD SET CM_MOS_TRA = 'N' WHERE CM_NOM_TAB = 'TAB_CAD_CLI'"));
    TBackup bk(*b.dm);
    const QString todas = b.inst.Caminho(QStringLiteral("InfoTodas.ini"));
    const QString mostradas = b.inst.Caminho(QStringLiteral("InfoAtual.ini"));
    bk.DadosDoBackup(todas);
    // The true argument restricts the counting to the tables that the comparison lists, the ones
    // TabelaNobck accepts; without it every table in the record is counted, shown or not.
    bk.DadosDoBackup(mostradas, true);
    const TInfoBackup t = TInfoBackup::Le(todas), m = TInfoBackup::Le(mostradas);
    QStringList nomes;
    for (const auto& [nome, n] : m.tabelas) {
        nomes << nome;
        EXPECT_TRUE(b.dm->TabelaNobck(nome)) << nome.toStdString();
        // Before C++20 a lambda cannot capture a structured binding directly, so nome is captured
        // through a reference of the same name.
        const auto igual = std::find_if(t.tabelas.begin(), t.tabelas.end(), [&nome = nome](const auto& x) { return x.first == nome; });
        // ASSERT and not EXPECT, since the next line dereferences igual.
        ASSERT_NE(igual, t.tabelas.end());
        EXPECT_EQ(igual->second, n) << nome.toStdString();
    }
    EXPECT_TRUE(nomes.contains(QStringLiteral("TAB_CAD_TEL")));
    EXPECT_FALSE(nomes.contains(QStringLiteral("TAB_CAD_CLI")));
    EXPECT_LT(m.tabelas.size(), t.tabelas.size());
    // The grid of the current database holds the same rows from either file.
    const auto grade = [&](const QString& arquivo) {
        // Both files are loaded under code 1, each load replacing the last, so the rows are read
        // out at once and the two lists compared afterwards.
        bk.CarregaDadosBackup(arquivo, QStringLiteral("ATUAL"));
        QStringList r;
        QSqlQuery q(b.dm->DBAUTO());
        q.exec(QStringLiteral("select trim(CM_NOM_TAB) || '=' || CM_QTD_LIN from TAB_CONT_TAB_BCK where CM_COD_CMP = 1 order by 1"));
        while (q.next())
            r << q.value(0).toString();
        return r;
    };
    const QStringList deTodas = grade(todas);
    // Two empty lists would also be equal, so the comparison below needs this one to hold
    // something.
    EXPECT_FALSE(deTodas.isEmpty());
    EXPECT_EQ(grade(mostradas), deTodas);
}

TEST(BackupRun, PeriodicSettingsRules)
{
    struct Caso {
        const char* nome;
        std::function<void(TBckPer&)> muda;
        QString erro;
    };
    // Fills all five FTP fields, so a case that then blanks one of them can fail for that one
    // alone.
    const auto completo = [](TBckPer& c) {
        c.sFtp = QStringLiteral("127.0.0.1");
        c.sFtpUser = QStringLiteral("loja");
        c.sFtpSenha = QStringLiteral("segredo");
        c.sFtpDir = QStringLiteral("WEB\\BACKUPS");
        c.iFtpPorta = 21;
    };
    // A job's fields count only while its own flag is on: zero days pass with both jobs off. The
    // FTP fields follow the FTP flags instead, so bCdbFtp alone already demands a host with no
    // copy scheduled. The messages are compared whole, so their wording is part of what is tested.
    const QList<Caso> casos = {
        {"nada ligado", [](TBckPer&) {}, QString()},
        {"copia sem FTP", [](TBckPer& c) { c.bBckCdb = true; c.sDestCdb = QStringLiteral("/x"); c.iDiasCdb = 1; }, QString()},
        {"backup sem pasta", [](TBckPer& c) { c.bBckPer = true; c.iDias = 1; },
         QStringLiteral("Necessário selecionar uma pasta de destino para os backups.")},
        {"backup sem dias", [](TBckPer& c) { c.bBckPer = true; c.sDest = QStringLiteral("/x"); },
         QStringLiteral("O campo: Fazer o backup periódico a cada XX dias, deve ser informado.")},
        {"dias zero sem o job", [](TBckPer& c) { c.iDias = 0; c.iDiasCdb = 0; }, QString()},
        {"e-mail sem endereço", [](TBckPer& c) { c.bBckPer = true; c.sDest = QStringLiteral("/x"); c.iDias = 1; c.bPorEmail = true; },
         QStringLiteral("Necessário informar o e-mail para o qual será enviado o backup, ou desmarcar a opção de envio por e-mail.")},
        {"copia sem dias", [](TBckPer& c) { c.bBckCdb = true; c.sDestCdb = QStringLiteral("/x"); },
         QStringLiteral("O campo: Fazer cópia de CDB a cada XX dias, deve ser informado.")},
        {"FTP da copia sem host", [](TBckPer& c) { c.bCdbFtp = true; }, QStringLiteral("O HOST do FTP deve ser informado.")},
        {"FTP sem senha", [&](TBckPer& c) { completo(c); c.bBckFtp = true; c.sFtpSenha.clear(); },
         QStringLiteral("A SENHA do FTP deve ser informada.")},
        {"FTP sem porta", [&](TBckPer& c) { completo(c); c.bCdbFtp = true; c.iFtpPorta = 0; },
         QStringLiteral("A PORTA do FTP deve ser informada.")},
        {"FTP completo", [&](TBckPer& c) { completo(c); c.bCdbFtp = true; }, QString()},
    };
    for (const Caso& c : casos) {
        // A fresh object for each case, so nothing set by one case carries over into the next.
        TBckPer p;
        c.muda(p);
        EXPECT_EQ(p.Valida(), c.erro) << c.nome;
    }
    // The password is never stored in the clear, and reads back.
    TTesteBanco b;
    TBckPer p;
    completo(p);
    p.bBckFtp = true;
    p.Grava(*b.dm);
    const QString guardada = b.Valor(QStringLiteral("select CM_FTP_PSWD from TAB_BCK_PER")).toString();
    // The column is read directly, past TBckPer, to see what is really stored; Le then has to turn
    // it back into the original text.
    EXPECT_FALSE(guardada.contains(QStringLiteral("segredo")));
    EXPECT_EQ(TBckPer::Le(*b.dm).sFtpSenha, QStringLiteral("segredo"));
    EXPECT_EQ(b.Valor(QStringLiteral("select CM_FTP_ZAVOR from TAB_BCK_PER")).toString(), QStringLiteral("N"));
}

// An entry past the signed 32-bit size (2 GiB) keeps its size: a sparse file of zeros with a mark
// at its end, packed, read by Python's zipfile and unpacked again. Never in memory; skipped when
// the disk has no room for the unpacked copy.
TEST(BackupRun, EntryPastTwoGibKeepsItsSize)
{
    TTesteInstalacao inst;
    // 2147487745 bytes. Kept in a signed 32-bit integer this would wrap to -2147479551, so a size
    // narrowed anywhere on the way would show in the checks below.
    const qint64 tamanho = (qint64(1) << 31) + 4097;
    const QStorageInfo disco(inst.Caminho(QStringLiteral(".")));
    // Room is asked for the unpacked copy plus 512 MiB, because unpacking may write every zero
    // that the sparse source never stored.
    if (disco.bytesAvailable() < tamanho + (qint64(512) << 20))
        GTEST_SKIP() << "Sem espaço em disco para o teste do arquivo de mais de 2 GiB ("
                     << disco.bytesAvailable() / (1 << 20) << " MiB livres).";
    const QString grande = inst.Caminho(QStringLiteral("GRANDE.FBK"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(tamanho)); // sparse: no blocks written
        // The mark fills the last 8 bytes, so it comes back in the right place only if the whole
        // length went through both ways.
        ASSERT_TRUE(f.seek(tamanho - 8));
        ASSERT_EQ(f.write("FIM.FIM!"), 8);
    }
    const QString container = inst.Caminho(QStringLiteral("GRANDE.ZQV"));
    QString erro;
    ASSERT_TRUE(Containers::Compact(grande, container, erro)) << erro.toStdString();
    // Removed before unpacking, so the source and the unpacked copy are not on disk together.
    QFile::remove(grande);
    // Deflate shrinks zeros about a thousand to one, so some 2 MiB are expected. 64 MiB is a wide
    // limit that an entry stored without compression would far exceed.
    EXPECT_LT(QFileInfo(container).size(), qint64(64) << 20);
    // The 8 at the end of the expected text is the ZIP method number for deflate.
    EXPECT_EQ(python(QStringLiteral("import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1])\ni=z.infolist()[0]\n"
                                    "print(i.filename, i.file_size, i.compress_type)"),
                     {container}),
              QByteArray("GRANDE.FBK ") + QByteArray::number(tamanho) + " 8");
    QString volta;
    ASSERT_TRUE(Containers::Descompact(container, inst.Caminho(QStringLiteral("volta")), true, volta, erro)) << erro.toStdString();
    QFile f(volta);
    EXPECT_EQ(f.size(), tamanho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f.seek(tamanho - 8));
    EXPECT_EQ(f.read(8), QByteArray("FIM.FIM!"));
    f.close();
    QFile::remove(volta);
}

// A container packed while its backup grows holds the file as it was whole: written in pieces,
// each read before the next is written, the packer waiting at the end of what is there. Given
// up or without its information file, it leaves nothing under its name.
TEST(BackupRun, ContainerPackedWhileTheBackupGrows)
{
    TTesteInstalacao inst;
    const QString parcial = inst.Caminho(QStringLiteral("CRESCE.FBK.parcial"));
    const QString info = inst.Caminho(QStringLiteral("InfoBck.ini"));
    {
        QFile f(info);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[BACKUP]\r\nDATA=01/12/2026\r\n");
    }
    // What separates the failing cases is what the packer is told: the information file stays on
    // disk throughout, and bInfo is the answer passed to InfoPronta.
    struct TCaso {
        const char* nome;
        bool bInfo;    // the information file is there
        bool bDesiste; // the backup failed half way
        bool bOk;
    };
    const TCaso casos[] = {{"whole", true, false, true}, {"given up", true, true, false}, {"no information file", false, false, false}};
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Leftovers of the previous case are removed, so the container's existence at the end
        // speaks for this case alone.
        QFile::remove(parcial);
        const QString container = inst.Caminho(QStringLiteral("CRESCE.ZQV"));
        QFile::remove(container);
        QByteArray escrito;
        QString erro;
        // Declared outside the block, so that the file checks run after pacote has been destroyed,
        // when anything it holds has been let go.
        bool ok = false;
        {
            // The packer is created before the growing file exists, so it has to wait both for
            // InfoPronta and for the first bytes of the backup.
            Containers::TContainerEmCurso pacote(container, info, parcial, QStringLiteral("CRESCE.FBK"));
            QFile f(parcial);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            pacote.InfoPronta(c.bInfo);
            // Forty pieces of growing size, from 100001 to 138105 bytes, 4762130 in all. Each ends
            // with its own number, so a piece lost, repeated or out of order changes the content.
            for (int i = 0; i < 40; ++i) {
                QByteArray pedaco(100000 + i * 977, char('A' + i % 26));
                pedaco += QByteArray::number(i);
                ASSERT_EQ(f.write(pedaco), pedaco.size());
                // flush() moves the piece out of QFile's buffer into the file. Without it
                // Cresceu() would announce bytes that another reader of the file cannot see yet.
                ASSERT_TRUE(f.flush());
                escrito += pedaco;
                pacote.Cresceu();
                // Stops after 21 of the 40 pieces, when the packer already has data in hand, so
                // giving up also has to undo a container that was begun.
                if (c.bDesiste && i == 20)
                    break;
            }
            f.close();
            if (c.bDesiste)
                pacote.Desiste();
            else
                pacote.BackupCompleto();
            // Let go: the file may take its name now.
            ASSERT_TRUE(QFile::rename(parcial, inst.Caminho(QStringLiteral("CRESCE.FBK"))));
            // The outcome is known only here: after BackupCompleto the container has to be
            // finished, and after Desiste or a refused information file this returns false with a
            // reason in erro.
            ok = pacote.Conclui(erro);
        }
        QFile::remove(inst.Caminho(QStringLiteral("CRESCE.FBK")));
        EXPECT_EQ(ok, c.bOk) << erro.toStdString();
        // Both ways: a successful run leaves the container under its name, and a failed one leaves
        // no file there that could pass for a backup.
        EXPECT_EQ(QFileInfo::exists(container), c.bOk);
        EXPECT_EQ(erro.isEmpty(), c.bOk);
        if (!c.bOk)
            continue;
        EXPECT_EQ(python(QStringLiteral("import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\n"
                                        "print(','.join(z.namelist()))"),
                         {container}),
                  QByteArray("InfoBck.ini,CRESCE.FBK"));
        const QString pasta = inst.Caminho(QStringLiteral("volta"));
        QString fbk;
        ASSERT_TRUE(Containers::AbreBackupZQV(container, pasta, fbk, erro)) << erro.toStdString();
        QFile volta(fbk);
        ASSERT_TRUE(volta.open(QIODevice::ReadOnly));
        // Compared inside EXPECT_TRUE so that a difference does not print several megabytes from
        // each side.
        EXPECT_TRUE(volta.readAll() == escrito);
    }
}
