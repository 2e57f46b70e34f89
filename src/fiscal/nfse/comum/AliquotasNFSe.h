#pragma once
// The rates of every NFS-e family's settings window, checked by one rule before the save: a
// percentage lies within 0 to 100 %, and the ISS within what the law lets a city charge, 0 to 5 %
// (Lei Complementar 116/2003, art. 8º, II), a rate above 0 and below its 2 % minimum (art. 8º-A)
// told but kept (the shop's accountant decides; a zero ISS is how an exempt or a Simples service
// is sent and is not told). The rate is judged on the text as typed, in exact decimals: the
// columns keep two decimals, and 100,001 rounded to 100,00 would pass a check of the stored value.
// The boxes are given the same range, so leaving one never rounds a value out of range into it.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class IMensagens;
class TEditValor;

enum class TTipoAliquotaNFSe { Percentual, Iss };

struct TCaixaAliquotaNFSe {
    TEditValor* caixa = nullptr;
    QString sCampo; // the field as the notice names it: "Alíquota do PIS"
    TTipoAliquotaNFSe tipo = TTipoAliquotaNFSe::Percentual;
};

namespace AliquotasNFSe {
// The box's range set to the kind's.
void Prepara(TEditValor* caixa, TTipoAliquotaNFSe tipo);
// Why the typed text is refused, naming sCampo; empty when it is accepted or is no number (which
// the window's own check of the value boxes tells). sAviso, when given, receives the notice of an
// ISS below the minimum.
QString Recusa(const QString& sCampo, const QString& sTexto, TTipoAliquotaNFSe tipo, QString* sAviso = nullptr);
// Every box in order: false after the notice of the first refused; an ISS below the minimum
// told, the save going on.
bool Confere(IMensagens& msg, const QList<TCaixaAliquotaNFSe>& caixas);
// The same rule on a row about to be written (a family's settings, an RPS with its rate typed
// over): the first refused of the rate columns among `colunas`, named as the windows name them;
// empty when all are accepted. A value is judged with all its decimals, a text as typed.
QString RecusaDaLinha(const QVariantMap& linha, const QStringList& colunas);
} // namespace AliquotasNFSe
