#pragma once
// The shipped-file jobs of the data-repair window. The program carries its city and provider
// files of the NFS-e and its report layouts inside itself and reads them from there; a folder
// beside it holds only an installation's own copies, which win over the shipped ones. So the
// refresh of such a folder takes out the old copies by their masks (other files and subfolders
// stay), and the shipped, current ones serve from then on.
//
// The two shipped tables (the CEST codes and the FGMAISS municipality codes) are loaded into
// the database from their files in the Windows code page: the build's own copy when it carries
// one, else the file of that name that support puts in the program's folder. A table whose file
// is in neither place is a notice, nothing written. Each load is one unit of work: a line that
// does not read changes nothing, and the lines that did not are counted in the notice.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDMPrincipal;

class TManutArquivos {
public:
    using Progresso = std::function<void(int feitos, int total)>;
    explicit TManutArquivos(TDMPrincipal& principal) : m_p(principal) {}

    // The files removed; throws std::runtime_error naming a file that could not be removed.
    int AtuNFSEINI(const Progresso& progresso = {});   // NFSE: "*.ini"
    int AtualizaRave(const Progresso& progresso = {}); // RAVE: "*.rav", then "*.~ra"

    // bReCriaCEST: TAB_CEST made (or its description widened) when it has to be, then its rows
    // replaced by the file's, unless they are the same already. The rows written.
    int ReCriaCEST(const Progresso& progresso = {});
    // bFGMAISS: each municipality of the list found by its cleaned name and state gets its
    // code; only the rows whose code changes are written. The rows written.
    int FGMAISS(const Progresso& progresso = {});

    // A line of the CEST script: "INSERT INTO TAB_CEST " and then "VALUES ('code', 'ncm',
    // 'description');", the values taken as text (never run as a statement).
    struct TLinhaCEST {
        QString sCest, sNcm, sDescricao;
        bool operator==(const TLinhaCEST&) const = default;
    };
    struct TLeituraCEST {
        QList<TLinhaCEST> linhas;
        QList<int> ruins; // the statements (counted from 1) that do not read
    };
    static TLeituraCEST LeCEST(const QString& sScript);

    struct TLinhaFGMAISS {
        QString sCodigo, sNome, sUF; // the name cleaned as TAB_MUN_CIP's CM_MUN_LMP is compared
    };
    struct TLeituraFGMAISS {
        QList<TLinhaFGMAISS> linhas; // one per line of the file, blank lines included (empty)
        QList<int> ruins;            // the lines (counted from 1) whose code or state does not read
    };
    static TLeituraFGMAISS LeFGMAISS(const QString& sTexto);
    // The form a municipality's name is compared in: no accents, no punctuation, upper case.
    static QString NomeComparavel(const QString& sNome);

    // Whether a shipped table's file (CEST.TXT, FGMAISS.TXT) is there to load: the build's copy or
    // the one support put in the program's folder.
    static bool TemArquivo(const QString& sNome);

    // The files of the installation's folder sPasta matching the masks, removed; a missing folder
    // removes nothing.
    static int ApagaPorMascara(const QString& sPasta, const QStringList& mascaras);

private:
    TDMPrincipal& m_p;
};
