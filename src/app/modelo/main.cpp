// quellox-modelo <folder>: the empty databases of a new installation (ZAVOR.CDB, LOG.CDB,
// FOTOS.CDB), made once when the program is built by the same start that makes them at a shop: every
// schema script run, forced writes on. A first start copies them instead of running the scripts;
// any script newer than a copy runs then as on any other database.
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2) {
        std::fputs("uso: quellox-modelo <pasta>\n", stderr);
        return 2;
    }
    const QString alvo = QDir::cleanPath(QFileInfo(args.at(1)).absoluteFilePath());
    // Made beside it and put in place whole: a build stopped half-way leaves no half a model.
    QDir temp(alvo + QStringLiteral(".novo"));
    temp.removeRecursively();
    if (!QDir().mkpath(temp.path()))
        return 1;
    qputenv("ZAVOR_DIR", temp.path().toLocal8Bit());
    try {
        TMensagensConsole msg;
        TDMPrincipal dm(msg);
        // From the scripts, never from an older model.
        dm.sPastaModelo.clear();
        dm.AtualizaDatabase();
        if (dm.bProblemas || !dm.ExecutaScriptsPendentes())
            return 1;
        for (QSqlDatabase db : {dm.DBAUTO(), dm.DBLOG(), dm.DBFOTO()})
            db.close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quellox-modelo: %s\n", e.what());
        return 1;
    }
    QDir(alvo).removeRecursively();
    if (!QDir().rename(temp.path(), alvo))
        return 1;
    // Every attachment has gone and the files are whole: nothing is left for the engine's own
    // shutdown, whose threads a loaded build machine once caught ending under it.
    std::fflush(nullptr);
    std::_Exit(0);
}
