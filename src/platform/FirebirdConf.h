#pragma once
// The database server's port in its firebird.conf: read line by line (a line whose first
// non-blank character is "#" is a comment, whatever follows it), and changed by writing the whole
// file under a temporary name renamed over the old one, its owner and mode kept. Where the file
// cannot be written here, the exact line to set is given instead.
#include <QByteArray>
#include <QString>

namespace FirebirdConf {

constexpr int kPortaPadrao = 3050;
inline const QString kCaminhoPadrao = QStringLiteral("/etc/firebird/3.0/firebird.conf");
// The installation setting that names the file (Firebird/Conf), kCaminhoPadrao when unset.
QString Caminho();

struct TPorta {
    bool bArquivo = false;       // the file was there and read
    bool bAtiva = false;         // it has an active RemoteServicePort line
    QString sPorta = QStringLiteral("3050"); // its value when a whole number, "3050" otherwise
};
TPorta LePorta(const QByteArray& texto);
// The file's port; a missing or unreadable file gives the default, inactive.
TPorta LePortaDoArquivo(const QString& caminho);

// "" when `texto` is a port (a whole number 1 to 65535, blanks around it allowed), else the
// message that refuses it; `porta` gets the number.
QString ValidaPorta(const QString& texto, int* porta = nullptr);
// The line that sets the port, as it is written into the file.
QString LinhaDaPorta(int porta);
// The text with every active port line set to `porta`; without one, the first commented port
// line is made the active one, and without that the line is added at the end. Line ends and
// every other line stay as they were.
QByteArray ComPorta(const QByteArray& texto, int porta);

struct TAlteracao {
    enum TResultado {
        Gravada,       // written and read back with the new port
        PortaInvalida, // refused before anything was read
        Ilegivel,      // missing or unreadable: nothing written
        SemPermissao,  // not writable here: sLinha is the line to set by hand
        NaoConfirmada  // written, but the file read back another port
    } resultado = Ilegivel;
    QString sMensagem; // what the user is told (empty when Gravada)
    QString sLinha;    // the exact line to set
};
TAlteracao AlteraPorta(const QString& caminho, const QString& novaPorta);

} // namespace FirebirdConf
