#pragma once
// The standard printable remarks (TAB_CAD_OBS_OS) an order copies into its own remarks. A
// remark is kept as one line: line breaks become ", ", at most 250 characters.
#include <QList>
#include <QPair>
#include <QString>

class TDMPrincipal;

namespace ObsPadrao {

inline constexpr int kMaximo = 250;

// The text as it is stored: one line, cut to kMaximo.
QString Normaliza(const QString& sTexto);
// Every remark: key and text.
QList<QPair<int, QString>> Lista(TDMPrincipal& principal);
// Stores a new remark (iCodObs <= 0) or changes one and commits: its key, or -1 after the
// refusal shown (a blank text, no key).
int Grava(TDMPrincipal& principal, int iCodObs, const QString& sTexto);
void Apaga(TDMPrincipal& principal, int iCodObs);

} // namespace ObsPadrao
