#pragma once
// The installation folder prepared at start, before anybody logs in: on the server the text log
// rotated past 100,000,000 bytes and the temporary folders made; on every PC the database files
// of older installations taken over under today's names. The two progress windows of the start
// and of a database being made are here too.
#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QProgressBar;

// A small progress window: a title, the text "Aguarde..." and a bar.
class TFrmMsgProgresso : public QDialog {
    Q_OBJECT
public:
    TFrmMsgProgresso(const QString& sTitulo, const char* nome, QWidget* parent = nullptr);
    QLabel* Panel;
    QProgressBar* Progress;
};
// "PREPARANDO COMPUTADOR"
class TFrmMsgPreparaPc : public TFrmMsgProgresso {
    Q_OBJECT
public:
    explicit TFrmMsgPreparaPc(QWidget* parent = nullptr);
};
// "CRIANDO BANCO DE DADOS"
class TFrmMsgCriaBD : public TFrmMsgProgresso {
    Q_OBJECT
public:
    explicit TFrmMsgCriaBD(QWidget* parent = nullptr);
};

namespace PreparaPasta {
constexpr qint64 kLimiteLogTxt = 100000000;
// Log.Txt past the limit becomes Log2.Txt (an older Log2.Txt goes). True when it rotated.
bool GiraLogTxt();
// The files the program carries that the server writes out beside itself when they are missing:
// the NF-e services' settings and the correction-letter and cancellation schemas it ships (no
// libraries, tools or registry files: this platform has none to write). A file already there
// stays, edited or not. The names of those that could not be written.
struct TArquivoEmbutido {
    QString recurso; // ":/..."
    QString alvo;    // relative to the installation folder
    // SHA-256 (hex) of the copies earlier versions wrote: a file still equal to one of them was
    // never edited by the shop, and is replaced by the current copy.
    QList<QByteArray> anteriores = {};
};
QList<TArquivoEmbutido> ArquivosEmbutidos();
QStringList EscreveArquivosEmbutidos();
// The server's part (the files carried, Log.Txt, IMPTEMP); bPrimeira shows the progress window.
void Servidor(bool bPrimeira);
// QUELLOX.CDB becomes ZAVOR.CDB (a current ZAVOR.CDB kept as ZAVOR_OLD.CDB, the old file as
// QUELLOX_PARSE.CDB); AUTO.CDB is kept as AUTO_PARSE.CDB. In DB/ when Firebird20.txt says so.
// Nothing is overwritten: what would be lost is left in place. True when something moved.
bool AssumeBancosAntigos();
} // namespace PreparaPasta
