#pragma once
// The work of "GERADOR SPED FISCAL" (TFrmSped) without its window: the settings on screen, the
// run of "Carregar Informações" (notices, the question, the register checks, then the blocks the
// settings tick) and "Salvar Arquivo". Only a completed run of the settings now on screen may be
// saved: a check log, an abandoned run or the file of other settings never becomes the book, nor
// does a file that left documents out unless the user chose it so.
// The file is Windows-1252 without byte-order mark, CR LF after every line, written under a
// temporary name and renamed into place.
#include "books/ValidacoesSped.h"

#include <QStringList>

class IMensagens;

// A book's lines to a chosen path, as both books are saved: asks before replacing a file there,
// writes under a temporary name and renames; true when written (and said so).
bool GravaLivro(IMensagens& msg, const QString& sCaminho, const QStringList& linhas);
// The name a book's save dialog proposes: the book, the company's CNPJ (cleaned) and the period's
// year and month, SPED_11222333000181_201705.txt; without a CNPJ the book and the period.
QString NomeArquivoLivro(const QString& sLivro, const QString& sCnpj, const QDate& dIni);
// The notice both books show before a run.
QString AvisoLivroEmDesenvolvimento();
// What is wrong with a book's period, in the user's words; empty for a sound one. A book is of
// one month: both dates given, the start not after the end, both in the same month, none before
// iPrimeiroAno (the first year of the book; earlier dates are no period but an empty date's
// 30/12/1899 and the like).
QString ProblemaPeriodoLivro(const QDate& dIni, const QDate& dFim, int iPrimeiroAno);
// Why a period that begins after dHoje gives no book (a month still to come has no documents yet:
// its book would be an empty one passed as sound); empty for a month begun.
QString ProblemaPeriodoFuturo(const QDate& dIni, const QDate& dHoje);
// The documents a run left out of the book (their stored XML did not read, or bPendentes: the
// authority has not decided them yet): true when there are none, or when the user, asked with
// their names, chooses to have the book without them.
bool AceitaLivroSemDocumentos(IMensagens& msg, const QStringList& documentos, const QString& sLivro, bool bPendentes = false);
// The notice at the end of a run that made the book: a success only with no document left out;
// the pending ones are named.
void AvisaLivroCarregado(IMensagens& msg, const QStringList& documentosFora, const QStringList& pendentes = {},
                         qsizetype iApontados = 0);

class TGeradorSped {
public:
    explicit TGeradorSped(const QSqlDatabase& db);

    Sped::TConfigSped cfg; // the settings on screen
    LeituraSped::TProgresso progresso; // the window's progress label, while a run goes
    QDate hoje; // the fiscal clock's day, which the window sets; empty: the computer's

    // The period of a whole month (1 to 12) in the year of the start date.
    static void AplicaMes(int iMes, QDate& dIni, QDate& dFim);
    // The first year of the book (EFD ICMS/IPI began in January 2009).
    static constexpr int kPrimeiroAno = 2009;

    // The job's steps, without questions: the checks, then the file over their lists (problems
    // of the read-back are added to the ones given; a period that is no book's gives no file, and
    // its problem).
    ValidacoesSped::TResultado Valida() const;
    QStringList Gera(const ValidacoesSped::TResultado& v, QList<LeituraSped::TProblema>& problemas) const;

    // "Carregar Informações": true when the file was generated.
    bool Carregar(IMensagens& msg);
    const QStringList& Linhas() const { return m_linhas; }
    const QList<LeituraSped::TProblema>& Problemas() const { return m_problemas; }
    bool PodeSalvar() const { return m_bGerado && m_cfgGerado == cfg; }

    static QByteArray Bytes(const QStringList& linhas);
    // The name "Salvar Arquivo" proposes for this company and period.
    QString NomeArquivo() const;
    // "Salvar Arquivo" to a chosen path: asks before replacing a file; true when written.
    bool Salvar(IMensagens& msg, const QString& sCaminho);

private:
    QDate diaDeHoje() const;

    QSqlDatabase m_db;
    QStringList m_linhas;
    QList<LeituraSped::TProblema> m_problemas;
    Sped::TConfigSped m_cfgGerado;
    bool m_bGerado = false;
};
