#pragma once
// "Sincronizar dados externos": the counter sales of another installation's database (a copy of
// its file, ZAVOR_EXT.CDB beside the program, opened on a connection of its own) copied into this
// one from a date on, with the customers that are missing. A safety copy (a services backup)
// comes first; the copy is one unit of work, all of it or nothing.
//
// Each copied sale is recorded with its external key and the source database's identity
// (TAB_VND_EXTERNA) and skipped by a later run, which says how many it skipped. A customer is matched by tax number, or by name when he has none, and created only when
// nothing matches. When the two catalogues disagree on a product code the items use, the user is
// warned first and may stop.
#include <QDate>
#include <QString>

#include <functional>

class QSqlDatabase;
class TDMPrincipal;

class TSincronizaExterno {
public:
    explicit TSincronizaExterno(TDMPrincipal& principal) : m_p(principal) {}

    struct TResultado {
        bool bOk = false;
        QString sErro;  // the Portuguese notice when nothing was copied
        int iVendas = 0, iClientes = 0, iItens = 0, iJaCopiadas = 0;
    };
    // Copies the sales of sArquivo dated on or after `desde`. The questions and notices go to the
    // main module's messages.
    TResultado Sincroniza(const QString& sArquivo, const QDate& desde);

    // Where the external file's copy is made.
    static QString ArquivoExterno();

    // Which database a source is: its creation stamp with the first sale and first customer it
    // recorded. The stamp alone is every installation's of one build (they all start from the
    // same model database); the shop's own first records tell two shops apart.
    static QString Identidade(const QSqlDatabase& dbExt);

    // The safety copy before anything is written, put in at start: true when made, with the
    // copy's path in sCopia. Unset: the data-repair engine's copy, whose path is not told.
    static std::function<bool(TDMPrincipal&, QString& sCopia)>& CopiaSeguranca();

    // The copy needs the installation to run with the shop's database server (Firebird20.txt, or
    // a station of it). Still on the embedded engine, the user is asked whether to switch now: No stops the run; a
    // switch that succeeds ends the program (the copy is made after the restart); one that fails
    // lets the run go on with the embedded engine.
    enum class TModoServidor { Continua, Cancelada, Encerra };
    TModoServidor PreparaModoServidor();
    // The switch itself, the network set-up's conversion, put in at start: true when it was
    // converted (and the program's end asked for).
    static std::function<bool(TDMPrincipal&)>& MudaParaServidor();

private:
    TDMPrincipal& m_p;
};
