// Outside programs run from an argument list, never a shell, with a time-out.
#include "support/Ambiente.h"

#include "platform/Processos.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {
// Looked up on the search path, so the machine running these tests needs a python3 there.
const QString kPython = QStringLiteral("python3");
}

TEST(Processos, ArgumentsReachTheProgramAsGivenWithItsFolderInputOutputAndCode)
{
    TTesteInstalacao inst;
    // A blank and an accent in the folder's name, to show that the working folder too arrives
    // whole.
    const QString pasta = inst.Caminho(QStringLiteral("com espaço"));
    QDir().mkpath(pasta);
    struct TCaso {
        QStringList argumentos;
        QByteArray entrada;
        int codigo;
        QByteArray saida;
    };
    // Prints its arguments joined by "|", then its input, then the name of its working folder,
    // writes "erro" to the error output and exits with 3. One run thus shows everything Executa
    // passes on and brings back.
    const QString imprime = QStringLiteral("import sys,os\nprint('|'.join(sys.argv[1:]))\nprint(sys.stdin.read().strip())\n"
                                           "print(os.path.basename(os.getcwd()))\nsys.stderr.write('erro\\n')\nsys.exit(3)");
    // A shell would expand $HOME, * and the backquotes and split at the semicolon; here each must
    // come back letter for letter. The expected text ends with the error output, after the
    // standard output. Without input the program reads an empty text, hence the blank line.
    for (const TCaso& c :
         {TCaso{{QStringLiteral("a b"), QStringLiteral("$HOME"), QStringLiteral("x;rm -rf y"), QStringLiteral("\"q\"")},
                "entrada", 3, "a b|$HOME|x;rm -rf y|\"q\"\nentrada\ncom espaço\nerro\n"},
          TCaso{{QStringLiteral("*"), QStringLiteral("`id`")}, {}, 3, "*|`id`\n\ncom espaço\nerro\n"}}) {
        const Processos::TExecucao r = Processos::Executa(kPython, QStringList{QStringLiteral("-c"), imprime} + c.argumentos,
                                                          60000, pasta, c.entrada);
        EXPECT_TRUE(r.bIniciou);
        EXPECT_TRUE(r.bNoTempo);
        EXPECT_EQ(r.iCodigo, c.codigo);
        // Started and finished in time, yet not Ok, because the exit code is 3.
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(QString::fromUtf8(r.saida), QString::fromUtf8(c.saida));
    }
    const Processos::TExecucao ok = Processos::Executa(kPython, {QStringLiteral("-c"), QStringLiteral("pass")}, 60000);
    EXPECT_TRUE(ok.Ok());
}

TEST(Processos, AMissingProgramAndOneThatOutlivesItsTimeOut)
{
    const Processos::TExecucao falta = Processos::Executa(QStringLiteral("/nao/existe/programa"), {}, 5000);
    // A program that cannot start is reported in the result, with code -1, and not thrown.
    EXPECT_FALSE(falta.bIniciou);
    EXPECT_EQ(falta.iCodigo, -1);
    EXPECT_FALSE(falta.Ok());

    // Stopped at its time-out, with what it wrote so far; never an endless wait.
    const Processos::TExecucao preso = Processos::Executa(
        kPython, {QStringLiteral("-u"), QStringLiteral("-c"), QStringLiteral("import time\nprint('comecei')\ntime.sleep(600)")}, 1500);
    EXPECT_TRUE(preso.bIniciou);
    EXPECT_FALSE(preso.bNoTempo);
    EXPECT_EQ(preso.iCodigo, -1);
    // The -u switch matters: writing to a pipe, Python would otherwise hold the line in its buffer
    // and lose it when stopped.
    EXPECT_EQ(preso.saida, "comecei\n");
}
