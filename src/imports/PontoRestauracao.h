#pragma once
// The import's restore point: a services backup of the main database into import.fbk beside the
// program before every import (the online backup: no restart, the import runs at once), and its
// undo, which restores it into a new file, checks it and swaps it for the live one.
#include <QString>

#include <functional>

class TDMPrincipal;
class QDateTime;

namespace PontoRestauracao {

QString Arquivo(); // import.fbk beside the program

// The backup; false with the engine's reason (the import must not start then). The connection
// stays open either way. Appends "Criou restpoint;..." to Log.Txt when made.
bool Gera(TDMPrincipal& p, QString& erro);
// The Log.Txt lines, "; Horario:9:5:7" with no leading zeros.
QString LinhaLogCriacao(const QString& sUsuario, const QDateTime& quando);
QString LinhaLogRestauracao(const QString& sUsuario, const QDateTime& quando);

// The undo: no import.fbk gives "Nenhum ponto de restauração encontrado." (the database stays
// connected); otherwise the backup restored into a new file, checked, swapped for the live one,
// the pending import cleared in it and "Restauração de importação;..." logged. The main
// connection is closed at the end (the program must end). False with the reason; the live
// database is untouched then.
bool Desfaz(TDMPrincipal& p, QString& erro, const std::function<void(const QString&)>& linha = {});

} // namespace PontoRestauracao
