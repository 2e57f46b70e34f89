#pragma once
// The tax jobs of the data-repair window TFrmManut over every product or every service: the
// marks for the standard PIS, PIS-ST, COFINS, COFINS-ST, IPI, NFC-e and SAT settings (set where
// the item has no row of its own, cleared everywhere), the approximate tax share and its source,
// the ISSQN data, the origin, the CFOP rows, the share loaded from the IBPT table and the ICMS
// matrix between states restored.
//
// Each job is one unit of work: it commits once, at its end, so a refusal half-way leaves every
// row as it was. The work goes in runs of product (or service) keys, one statement over each run,
// so the progress moves while the job stays far quicker than a statement per row; the progress
// counts the items of the register.
//
// Rates and shares are NUMERIC(18,2) columns: compared in the statements themselves, and worked
// in memory as whole hundredths (TCentesimos), never as doubles compared for equality.
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <stdexcept>

class TDMPrincipal;

// A percentage kept in whole hundredths (12,34 % is 1234), as its NUMERIC(18,2) column holds it.
namespace TCentesimos {
qint64 DeColuna(const QVariant& v); // null is 0
QVariant ParaColuna(qint64 centesimos);
}

// A job asked with parameters it cannot take ("CFOP" of three digits, an origin of 9): nothing
// was written, and the text says what is wrong.
class TErroParametroManut : public std::runtime_error {
public:
    explicit TErroParametroManut(const QString& msg) : std::runtime_error(msg.toStdString()) {}
    QString Mensagem() const { return QString::fromStdString(what()); }
};

class TManutTributos {
public:
    explicit TManutTributos(TDMPrincipal& principal);

    enum class TTarefa {
        ICMSSATPadrao, ICMSNFCEPadrao, TribProd, ISSQN, TribSV, PISPadraoSV, PISSTPadraoSV, COFINSPadraoSV,
        COFINSSTPadraoSV, DesmarcaPISPadraoSV, DesmarcaPISSTPadraoSV, DesmarcaCOFINSPadraoSV,
        DesmarcaCOFINSSTPadraoSV, CarregaTrib, DefOrigem, CFOPPadraoSV, CFOPPadrao, desmarcarCFOPPadrao, CFOP,
        RemoveCFOPpadrao, RemoveCFOP, AltCFOP, DesmarcaIPIPadrao, IPIPadrao, PISPadrao, PISSTPadrao, COFINSPadrao,
        COFINSSTPadrao, DesmarcaPISPadrao, DesmarcaPISSTPadrao, DesmarcaCOFINSPadrao, DesmarcaCOFINSSTPadrao, ICMSUF
    };
    // A job as the window knows it: its flag, the two captions it shows.
    struct TDescricao {
        TTarefa tarefa;
        const char* sFlag;     // "bPISPadrao"
        const char* sFazendo;  // lblFazendo: "Marcando"
        const char* sAssunto;  // lblPorcent: "PIS Padrão" (empty: the caption stays as it was)
    };
    // Every job, in the order the window runs them.
    static const QList<TDescricao>& Tarefas();

    // What the caller sets for the jobs that read it (the window's properties of the same names).
    struct TParametros {
        QString sCFOP, sCFOPnovo, sDescr;
        double dPorc = 0;
        QString sFonte;
        int iOrigem = -1;
        QString sTribSv, sCodSv;
        double dAlqSV = 0;
        int iIndISS = 0, iIncent = 0;
        QString sCodNFE, sNumProc;
        bool bSobrePor = false;
    };

    using Progresso = std::function<void(int feitos, int total)>;
    // Runs the job in one unit of work and answers the rows it wrote (inserted, changed or
    // deleted). Throws TErroParametroManut before anything is written when a parameter it reads
    // cannot be used, TErroBanco (with everything undone) when the engine refuses. bCarregaTrib
    // with an empty IBPT table tells the user (TFrmFuncoes::TemIBPT) and writes nothing.
    int Executa(TTarefa tarefa, const TParametros& par, const Progresso& progresso = {});

    // The approximate share of one product from the IBPT table (TTabIBPT::Percentual), with the
    // source "IBPT". False, with
    // the product untouched, when no row matches or the IBPT table is empty (told). Writes inside
    // the caller's unit of work when one is open.
    bool CarregaTribAprox(int iCodEst, const QString& sNCM, const QString& sOrigem);

    // The share an NCM and an origin get from the rows given (NCM, national, imported, state, in
    // the table's order), by TTabIBPT::ProcuraNCM's rule; false when none matches. The whole-catalogue load
    // and the single product's agree through it.
    struct TLinhaIBPT {
        QString sNCM;
        qint64 iNac = 0, iImp = 0, iUF = 0; // hundredths
    };
    class TIndiceIBPT {
    public:
        explicit TIndiceIBPT(const QList<TLinhaIBPT>& linhas);
        bool Procura(const QString& sNCM, const QString& sOrigem, qint64& iPorcento) const;
        bool Vazio() const { return m_vazio; }

    private:
        QHash<QString, int> m_exato;    // NCM -> first row
        QHash<QString, int> m_prefixos; // every prefix -> first row
        QList<TLinhaIBPT> m_linhas;
        bool m_vazio = true;
    };
    static bool OrigemNacional(const QString& sOrigem);

    // Keys of a run of items written by one statement (tests make it small to fail half-way).
    int iLote = 2000;

private:
    int marca(const QString& tabItem, const QString& chave, const QString& tabPropria, const QString& coluna,
              const Progresso& progresso);
    int desmarca(const QString& tabItem, const QString& chave, const QString& coluna, const Progresso& progresso);
    int tribAprox(const QString& tabItem, const QString& chave, const TParametros& par, const Progresso& progresso);
    int issqn(const TParametros& par, const Progresso& progresso);
    int defOrigem(const TParametros& par, const Progresso& progresso);
    int cfopPadrao(bool bServicos, const TParametros& par, const Progresso& progresso);
    int cfop(const TParametros& par, const Progresso& progresso);
    int tabelaToda(const QString& sql, const QVariantList& valores, const Progresso& progresso);
    int carregaTrib(const Progresso& progresso);
    int icmsUF(const Progresso& progresso);
    // Runs `porLote` over runs of iLote keys of the table (in key order) with the first and last
    // key of the run, summing what it returns; the progress counts the keys.
    int emLotes(const QString& tabItem, const QString& chave, const Progresso& progresso,
                const std::function<int(const QVariant& de, const QVariant& ate)>& porLote);
    // The generator that serves the table's keys ("" when it has none).
    QString gerador(const QString& sTabela, const QString& sCampo);
    QList<TLinhaIBPT> leIBPT();

    TDMPrincipal& m_p;
    QSqlDatabase m_db;
};
