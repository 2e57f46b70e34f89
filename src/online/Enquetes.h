#pragma once
// The maker's form surveys on this side: the copy of one survey into the local tables, the answers
// kept locally (answering again starts from them) and the ones sent back.
#include "online/ServicoFabricante.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

class TDMPrincipal;

namespace Enquetes {

// The survey's header (when bCabecalho and no local row has its code), its questions and their
// options replace the local copy, in one transaction.
void CopiaLocal(TDMPrincipal& p, const TEnqueteOnline& e, bool bCabecalho);

// The local answers of the survey.
QList<TRespostaEnquete> RespostasLocais(const QSqlDatabase& db, int iCodEqt);

// The local questions of the survey, in key order, and the options of one question.
QList<TEnqueteOnline::TPergunta> Perguntas(const QSqlDatabase& db, int iCodEqt);
QList<TEnqueteOnline::TOpcao> Opcoes(const QSqlDatabase& db, int iCodPerg);
// The title of the local copy (empty without a header row).
QString Titulo(const QSqlDatabase& db, int iCodEqt);
// The saved answer of that question, if any.
bool Resposta(const QSqlDatabase& db, int iCodEqt, int iCodPerg, TRespostaEnquete& r);
// The answer saved (updated when one exists), in one transaction.
void GravaResposta(TDMPrincipal& p, int iCodEqt, const TRespostaEnquete& r, const QString& sLogin);

// What a confirmed question leaves, or the notice that keeps it open.
struct TConfirmacao {
    bool bGrava = false;
    QString sAviso;    // refused: the notice (caption "Aviso" or "Informação" by bInformacao)
    bool bInformacao = false;
    bool bPergunta = false; // an "other" text typed without its option: ask before dropping it
    QString sResposta;
    QString sOutros;
};
// The confirmation of one question: its kind, the values of the chosen options (in their order),
// the typed text of a "MEMO" and the "other" text when the question has one.
TConfirmacao Confirma(const QString& sTipo, const QStringList& escolhidos, const QString& sMemo, bool bOutros,
                      const QString& sOutros);
// Whether an option is shown chosen for a saved answer (its value anywhere within it).
bool Preseleciona(const QString& sValor, const QString& sRespostaSalva);

} // namespace Enquetes
