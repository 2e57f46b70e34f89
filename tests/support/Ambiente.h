#pragma once
// Test support: temporary installation folders and real embedded databases.
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Failures print texts readably.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// A fresh installation folder; ZAVOR_DIR points at it while the object lives.
class TTesteInstalacao {
public:
    TTesteInstalacao();
    ~TTesteInstalacao();
    QString Pasta() const { return m_dir.path(); }
    QString Caminho(const QString& relativo) const;
    void Escreve(const QString& relativo, const QByteArray& conteudo = {}) const;
    bool Existe(const QString& relativo) const;
    // Copies the three databases, made once per test program with every schema script, into
    // the folder (embedded layout: ZAVOR.CDB, LOG.CDB, FOTOS.CDB beside the executable).
    void CopiaBasesModelo() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_antigo;
};

// A fresh home folder: HOME and XDG_CONFIG_HOME point into it while the object lives, so the
// user's folders (documents ...) are new ones and a test never writes into the real home.
class TTesteCasa {
public:
    TTesteCasa();
    ~TTesteCasa();
    QString Pasta() const { return m_dir.path(); }
    QString Caminho(const QString& relativo) const { return m_dir.filePath(relativo); }
    // The user's folders as xdg-user-dirs keeps them ("XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"").
    void PastasDoUsuario(const QByteArray& linhas) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_home, m_config;
};

// An installation with the model databases, and a main module connected to them.
class TTesteBanco {
public:
    TTesteBanco();
    ~TTesteBanco();
    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    std::unique_ptr<TDMPrincipal> dm;
    // Runs a statement (or throws with the engine's text).
    void Sql(const QString& sql);
    QVariant Valor(const QString& sql);
    // The same with values bound in order; Linha is the first row, its columns by name (empty
    // when there is none).
    void Sql(const QString& sql, const QVariantList& valores);
    QVariant Valor(const QString& sql, const QVariantList& valores);
    QVariantMap Linha(const QString& sql, const QVariantList& valores = {});
    // Empties the vehicle makers and the banks a new database starts with, for a test that lays
    // out its own (keys and lists of its own fixture).
    void SemMontadorasEBancosIniciais();
    // The same for the card brands, for a test that keys its own brands.
    void SemBandeirasIniciais();
};

// The first row of a statement with bound values, its columns by name (empty when there is none;
// throws with the engine's text on a refusal).
QVariantMap LinhaBanco(TDMPrincipal& dm, const QString& sql, const QVariantList& valores = {});

// dm's main database as the program left it before the schema script `numero`: made empty in the
// current installation folder and only the scripts numbered below it run. Empty when that holds,
// else what failed (the messages told, or the script and the engine's text).
QString BancoAntesDoScript(TDMPrincipal& dm, const TMensagensRoteiro& msg, int numero);

// Path of one of the model databases ("ZAVOR.CDB", "LOG.CDB", "FOTOS.CDB"), made once per test
// program with every schema script. Copy it; never open it in place.
QString BaseModelo(const QString& nome);

// Runs `estacao` on n stations at once, each a thread with its own main module connected to the
// databases of the current installation folder (as a program of its own would be), all starting
// together once every one is connected. Returns what each station threw ("" when nothing).
std::vector<std::string> EstacoesJuntas(int n, const std::function<void(TDMPrincipal& dm, int estacao)>& estacao);

// Runs the Quellox program with the given arguments in an installation folder; returns its
// exit code (-1 when it did not end within the time limit).
int RodaQuellox(const QString& pasta, const QStringList& argumentos, int limiteMs = 60000, QString* saida = nullptr);

// The program copied once into a folder of its own, without the build's model databases beside
// it: its first start makes every database by the schema scripts.
QString QuelloxSemModelo();

// The steps of the opening log (LOGABERTURA.TXT) in an installation folder, in order; empty when
// there is no log.
QStringList PassosDoLog(const QString& pasta);

// The Quellox program started in an installation folder (offscreen) for a test that acts on it
// while it runs; killed if it still runs when the object goes.
class TQuelloxRodando {
public:
    // `programa` another copy of the program (QuelloxSemModelo), the build's one when empty.
    TQuelloxRodando(const QString& pasta, const QStringList& argumentos = {}, const QString& programa = {});
    ~TQuelloxRodando();
    // Waits until the start is complete and the program waits in its main window. The start's
    // last timer deletes temp[1].xml to temp[50].xml from the folder: the last one, put there
    // before the program started, is gone once that timer ran. False when the program ended or
    // the limit passed first.
    bool AguardaJanela(int limiteMs = 60000);
    // Waits until the opening log (a run with "logabertura") holds the step.
    bool AguardaPasso(const QString& passo, int limiteMs = 60000);
    void Envia(int sinal);
    // Its exit code once it ended, waiting up to the limit; -1 when it crashed, or when it was
    // still running (it is then killed).
    int Fim(int limiteMs);
    QString Saida(); // what it wrote (output and errors)

private:
    QString m_pasta;
    class QProcess* m_p;
};
