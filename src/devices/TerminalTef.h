#pragma once
// Which card terminal (TAB_TERM_TEF) this PC holds. A terminal is bound to the PC on which its
// binding file "Term_<terminal id>.ini" exists in the installation folder (it holds the terminal's
// key; only its existence matters); CM_VIN_CLO "S" tells the other PCs that it is taken.
#include <QSqlDatabase>
#include <QString>

namespace TerminalTef {

// The binding file of a terminal id on this PC.
QString ArquivoVinculo(const QString& sIdTerm);
// The characters a terminal's number may hold: it names the binding file, so letters and digits only.
bool CaractereDoNumero(QChar c);
bool VinculadoAqui(const QString& sIdTerm);

struct TTerminal {
    int iCodTerm = -1;
    QString sIdTerm;       // as stored
    QString sPortaPinPad;  // as stored
    bool Valido() const { return iCodTerm > 0; }
};
// The first terminal, in key order, marked bound whose binding file is on this PC; invalid when
// none. Throws TErroBanco when the table cannot be read.
TTerminal DestePC(QSqlDatabase db);

// The pin-pad port as the card library takes it: "AUTO_USB" unchanged, otherwise upper-cased,
// every "COM" removed and trimmed ("COM3" gives "3").
QString PortaBiblioteca(const QString& sPorta);

} // namespace TerminalTef
