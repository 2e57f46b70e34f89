#pragma once
// The shared module of a benchmark run, on the database of an installation folder.
#include "context/DMPrincipal.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <exception>
#include <functional>
#include <memory>

// ZAVOR_DIR set to the folder, the module made and connected (or the database created when the
// folder has none) and the schema scripts still pending run, so a kept database made by an older
// build is measured at the current schema; null when it could not connect or a script failed.
inline std::unique_ptr<TDMPrincipal> AbrePrincipal(const QString& pasta, IMensagens& msg)
{
    qputenv("ZAVOR_DIR", pasta.toLocal8Bit());
    auto dm = std::make_unique<TDMPrincipal>(msg);
    dm->AtualizaDatabase();
    if (dm->bProblemas || !dm->ExecutaScriptsPendentes())
        return nullptr;
    return dm;
}

// The main of a program of the two commands `gera <folder> [size]` (the database made there) and
// `mede <folder> [runs]` (the measures on it); a size or a count not given (or not above 0) is
// the default. A failure escaping a command is written out with exit code 1; a wrong command
// line gets the usage and 2. A program that measures a window runs it under a QApplication.
template <typename TAplicacaoBench = QCoreApplication>
int GeraMede(int argc, char** argv, const QString& sUso, const std::function<int(const QString&, int)>& gera, int iTamanho,
             const std::function<int(const QString&, int)>& mede, int iRodadas)
{
    TAplicacaoBench app(argc, argv);
    QTextStream saida(stdout);
    const QStringList a = app.arguments();
    const QString modo = a.value(1), pasta = a.value(2);
    const int n = a.value(3).toInt(); // 0 when not given
    try {
        if (modo == QLatin1String("gera") && !pasta.isEmpty())
            return gera(pasta, n > 0 ? n : iTamanho);
        if (modo == QLatin1String("mede") && !pasta.isEmpty())
            return mede(pasta, n > 0 ? n : iRodadas);
    } catch (const std::exception& e) {
        saida << "failed: " << e.what() << Qt::endl;
        return 1;
    }
    saida << "usage: " << sUso << Qt::endl;
    return 2;
}
