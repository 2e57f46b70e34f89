#pragma once
// The catalogue import without its window: a layout read from the database, its checks, and the
// run over the records of a file, which fills the product register (new or replaced products with
// their makers, groups, sub-groups, ICMS rates, applications, tax and CFOP defaults and opening
// stock) or, for a price-update layout, only the prices of the products already there.
//
// The run commits its records in chunks, and each chunk's commit writes the file's last line it
// holds and the "for all" answer of the existing-product question into the pending import
// (TAB_AUX_IMPT) in the same transaction. A run that is killed loses only its open chunk, and the
// next run goes on after the recorded line: no line is imported twice. The new products wait in
// the finder's queue from their chunk's commit; the run writes their suffix rows at its end.
#include "imports/FonteRegistros.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TDMPrincipal;

// The 27 field codes of the product register, in the order a record is read.
const QStringList& CodigosCamposProduto();

struct TLayoutImportacao {
    int iCodigo = 0;
    QString sNome;
    QString sTipo; // "CSV", "SPC" or "XLS"
    bool bAtuPre = false;
    QHash<QString, TPosicaoCampo> campos; // by code; the first row of a code counts

    bool Mapeado(const QString& sCodigo) const { return campos.contains(sCodigo); }
    // The layout of that name; false when there is none.
    static bool Le(const QSqlDatabase& db, const QString& sNome, TLayoutImportacao& lyt);
    // The layout names, ordered.
    static QStringList Nomes(const QSqlDatabase& db);
};

// What the existing-product question shows of one product.
struct TPecaPergunta {
    QString sDescr, sCodMont, sCodLoja, sCodFor, sCodBarra;
};

class IRetornoImportacao {
public:
    virtual ~IRetornoImportacao() = default;
    // "IMPORTANDO", "CONCLUÍDO" ...
    virtual void Estado(const QString& sEstado) { Q_UNUSED(sEstado) }
    // After each record: records read, imported, not imported; the pass 0 .. 1000; the log line.
    virtual void Registro(qint64 lidos, qint64 importados, qint64 falhas, int progresso, const QString& sLinha)
    {
        Q_UNUSED(lidos) Q_UNUSED(importados) Q_UNUSED(falhas) Q_UNUSED(progresso) Q_UNUSED(sLinha)
    }
    // The existing-product question: 1 skip this one, 2 skip all, 3 replace this one, 4 replace all.
    virtual int Pergunta(const TPecaPergunta& noEstoque, const TPecaPergunta& noArquivo) = 0;
    // Asked after each record: true ends the run there as a kill would (the open chunk is lost).
    virtual bool Interrompe(qint64 linha) { Q_UNUSED(linha) return false; }
};

class TImportacao {
public:
    TImportacao(TDMPrincipal& principal, TLayoutImportacao layout);

    // The layout's refusal for this run (the messages of the window, with their captions), empty
    // when it may run.
    struct TRecusa {
        QString sTitulo, sMensagem;
        bool bParado = true; // the status text becomes "PARADO"
    };
    TRecusa Verifica() const;

    bool bInativos = false; // new products registered inactive ("IN")
    int iQtdLin = 0;        // spreadsheet rows to read (0: all)
    bool bTitulo = false;   // the spreadsheet's first row is a title
    // Records per commit. Every commit writes again the index pages its chunk shares with the
    // next (the rows of one maker, of one group): when the finder's suffixes were written with
    // each chunk too, chunks of 500 wrote 40 % more pages than chunks of 2,000 over a catalogue
    // of 100,000 lines. They are now written once at the run's end, and the chunks cost little
    // (100,000 lines: 1.17 times the pages of one transaction). A kill still loses only the open
    // chunk, a few seconds of work.
    int iTamanhoLote = 2000;

    // The spreadsheet reader, given by the module that reads .xls/.xlsx; unset, "XLS" refuses.
    static std::function<std::unique_ptr<ILeitorCelulas>()>& LeitorPlanilha();

    struct TResultado {
        bool bOk = false;
        bool bInterrompido = false; // stopped as by a kill: the pending import stays
        QString sErro;              // bad input or a database error, naming file and line
        qint64 iLidos = 0, iImportados = 0, iNaoImportados = 0;
        qint64 iUltimaLinha = 0; // the last line committed
        // The lines passed over for bad input, each "Linha N: " and its reason.
        QStringList recusadas;
        // The lines imported with fewer fields than the layout reads, the missing ones empty.
        QStringList incompletas;
    };
    // The run from the line after iDesdeLinha, with the "for all" answer already given (0, 2, 4).
    // At its end (all lines, or bad input) the pending import is cleared in the last chunk.
    TResultado Executa(const QString& sArquivo, IRetornoImportacao& retorno, qint64 iDesdeLinha = 0,
                       int iRespostaTodas = 0);

    const TLayoutImportacao& Layout() const { return m_lyt; }

private:
    struct TImpl;
    TDMPrincipal& m_p;
    TLayoutImportacao m_lyt;
};

// The pending import with where it stands.
struct TImportacaoPendente {
    QString sModelo, sArquivo;
    qint64 iLinha = 0;
    int iRespostaTodas = 0;
    // The row of TAB_AUX_IMPT; false when there is none.
    static bool Le(TDMPrincipal& p, TImportacaoPendente& pend);
    static void Apaga(TDMPrincipal& p);
    // A bare file name is taken from the program's folder.
    QString Caminho() const;
};

// The price-derivation rules of the import and of the price update, in cents and per cent.
namespace PrecosImportacao {
struct TPrecos {
    qint64 cmp = 0, cust = 0, vnd = 0, vrj = 0; // cents
    double acr = 0, lcr = 0, des = 0;           // per cent
};
// The import's: purchase from cost, markup from cost, sale from margin or margin from sale.
TPrecos DerivaImportacao(TPrecos p);
// The price update's: cost, sale and retail from the product's own percentages.
TPrecos DerivaAtualizacao(TPrecos p, qint64 novoCmp);
// The retail price of a replaced product: the sale price less its discount, cut to cents.
qint64 Varejo(qint64 vnd, double des);
} // namespace PrecosImportacao
