#pragma once
// The installation folder and the files the system keeps there. Every file beside the
// executable is found through here, so that ZAVOR_DIR can move the whole installation.
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QVariant>

namespace Instalacao {

// ZAVOR_DIR when set, else the executable's folder; always absolute, without a trailing slash.
QString Pasta();

// Path of a file or folder inside the installation (relative path with "/" or "\" separators).
// Where a file of that name exists in another case, that one is returned: names mix cases.
QString Arquivo(const QString& relativo);

bool Existe(const QString& relativo);

// Renames without ever overwriting: false when the target is taken or the source is missing.
bool Renomeia(const QString& de, const QString& para);

// Copies a file (a resource file too) to the path para, written to a temporary file beside it and
// renamed at the end: a program stopped halfway leaves no truncated copy behind. Paths as given.
bool CopiaInteiro(const QString& de, const QString& para);

// Appends one line to Log.Txt beside the executable (made when missing), in the Windows code
// page the file has always had; a failure to write is no concern of the action that logs.
void AcrescentaLogTxt(const QString& linha);
// The line of a bulk stock run: the event, the user, the scope, the date as the system writes it
// and "; Horario:" h:m:s without leading zeros.
QString LinhaLogTxt(const QString& sEvento, const QString& sUsuario, const QString& sEscopo, const QDateTime& quando);

// Installation settings (Instalacao.ini beside the executable). Values that are secrets are kept
// encrypted with the installation's own key; a value written in clear by an installer is
// encrypted in place the first time it is read.
QVariant Config(const QString& chave, const QVariant& padrao = {});
void GravaConfig(const QString& chave, const QVariant& valor);
// The key taken out of the file (a setting that moved elsewhere).
void ApagaConfig(const QString& chave);
QString Segredo(const QString& chave);
void GravaSegredo(const QString& chave, const QString& valor);

// A secret that lives in the shop's database (a column such as a mail-account or certificate
// password) and must be read back at every station: Cifra gives the stored form, encrypted with
// the shop's key, drawn from the database administrator password every station holds (with the
// installation's own key where there is none); Decifra gives the text back, also of a value an
// older version encrypted with this installation's key. A stored value without the encrypted form
// is an older value kept in clear and comes back as it is; one that no key opens gives an empty
// text. An empty text stays empty.
QString Cifra(const QString& texto);
QString Decifra(const QString& guardado);
// Whether a stored value has the encrypted form (an older value kept in clear has not).
bool Cifrado(const QString& guardado);

// A page of the maker's site: the address is the setting Online/Site, the path the program's.
// Invalid when the setting is missing or is not an http or https address.
QUrl PaginaDoSite(const QString& caminho);

// The database administrator password shared by every connection and service call.
QString SenhaBD();

} // namespace Instalacao
