#pragma once
// The helpers of Texto that reach the screen, images or this PC: colours, the CSV export of a
// grid, the file and folder dialogs and the folders PDFs go to. The text, number and date
// helpers themselves are in core/Texto.h.
#include "core/Texto.h"

#include <QColor>
#include <QSet>

class QAbstractItemModel;
class QWidget;

// Kinds of file offered in the open-file dialog, in this order.
enum class TtipoArquivos {
    tpJPG, tpPNG, tpGIF, tpBMP, tpDoc, tpXLS, tpCSV, tpTXT, tpFBK,
    tpCDB, tpZQV, tpPDF, tpHTML, tpZip, tpIni, tpReg, tpBat, tpAll
};
using TArquivosSet = QSet<TtipoArquivos>;

namespace Texto {

QString TColorToHex(const QColor& Color); // "RRGGBB", upper case
// From "RRGGBB"; an invalid colour when a pair is not hexadecimal.
QColor HexToTColor(const QString& sColor);

// ---- files and dialogs --------------------------------------------------------------------------

// Writes the model's column titles and rows to a ";"-separated file (Windows-1252, CR LF). A field
// holding ";", a quote or a line break is put in double quotes so that it stays one field.
// Asks before replacing an existing file; says what happened through msg. True when written.
bool GeraCSV(QAbstractItemModel& grade, const QString& sArquivo, IMensagens& msg);
// The same after the save dialog SaveCSV; false when it is cancelled.
bool GeraCSV(QAbstractItemModel& grade, IMensagens& msg, QWidget* pai = nullptr);

// The patterns of a file kind ("*.jpg;*.jpeg").
QString DevolveFiltroTipoArquivo(TtipoArquivos tipo);
// The open dialog's filter for a set of kinds, "Todos os Arquivos" when empty or holding tpAll.
QString FiltroSelecionaArquivo(const TArquivosSet& Filtro);
QString SelecionaArquivo(const TArquivosSet& Filtro, QWidget* pai = nullptr);
QString SelecionaDiretorio(QWidget* pai = nullptr);
// The folder a PDF goes to when no folder was chosen for it: the user's documents folder, or the
// folder "PDF" of the installation when the user has none of their own (none, or the home folder
// itself). Made when missing.
QString PastaPDF();
// The path as it is when it names its folder; a bare name (or a relative path) inside PastaPDF().
QString CaminhoNaPastaPDF(const QString& sCaminho);
// What the user is told once a PDF is written: "Arquivo gerado com sucesso." and, on the next
// line, the full path of the file.
QString TextoPDFGerado(const QString& sArquivo);
// Asks where to save a PDF (dialog SaveDlgPDF, "Salvar em PDF", opened in PastaPDF() with the
// proposed name). The result is the chosen path without ".pdf", which the caller appends; empty
// when cancelled or when the user keeps an existing file. Callers keep it as the last PDF path.
QString PedeCaminhoSalvaPDF(const QString& sNome, IMensagens& msg, QWidget* pai = nullptr);
// What PedeCaminhoSalvaPDF does with the path the dialog gave (a bare name: in PastaPDF()).
QString ConfirmaCaminhoSalvaPDF(const QString& sEscolhido, IMensagens& msg);
// A path without extension for a PDF made only to be attached to an e-mail, in this PC's own
// folder under PDFTEMP beside the executable; an older file of that name is deleted.
QString GeraNomeArqPDF(const QString& sTexto);
// The file's size in bytes; 0 when it cannot be opened for reading.
qint64 TamanhoArquivo(const QString& sArquivo);
// JPEG at quality 40. False when the bitmap cannot be read or the JPEG written.
bool Bmp2JPG(const QString& BmpFileName, const QString& JpgFileName);
bool Jpeg2Bmp(const QString& BmpFileName, const QString& JpgFileName);

} // namespace Texto
