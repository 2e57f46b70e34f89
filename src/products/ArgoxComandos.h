#pragma once
// The command text of the Argox thermal label printers, in their two languages, PPLA and PPLB.
// Nothing here reads the database or writes to a printer: a label model, its fields and a
// product's values (its query's columns by name, in capitals) come in, lines and bytes go out,
// so the text is the same whatever carries it (ArgoxImpressao.h sends it).
//
// A print run is one job per row of labels across the roll: the job's opening lines, the lines
// of every field of every label of the row, the closing lines. Every line ends with CR LF, the
// text is Windows-1252 and STX is the byte 2. Millimetres become dots at 7.9 a millimetre,
// truncated (worked in whole numbers, so 112 mm is 884 dots and never 885 by a double's error).
//
// A field's data comes from the product (or is the field's own fixed text), cut to the field's
// characters, and for a barcode passes the kind's rules. Control characters of the data are
// taken out in both languages (a CR in a description would start a printer command), and a PPLB
// string carries its `"` and `\` escaped as `\"` and `\\`, so a description can never end the
// string early.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace Argox {

enum class TLinguagem { PPLA, PPLB };

// What a model-less entry of a row is: a place on the roll left blank.
inline const QString kVazio = QStringLiteral("VAZIO");
// The style of a barcode with its human-readable line under the bars, and without it.
inline const QString kComTexto = QStringLiteral("com texto");
inline const QString kSemTexto = QStringLiteral("sem texto");

// A label model (TAB_MOD_ETQ_ARGOX), its defaults those of a new model.
struct TModelo {
    int iCod = -1;
    QString sNome;
    int iQtdLinha = 1;        // labels across the roll
    int iLargura = 35;        // mm
    int iDistanciaEntre = 2;  // horizontal gap, mm
    int iMargem = 3;          // left margin, mm
    int iAltura = 25;         // mm
    int iDistVertical = 3;    // vertical gap, mm
    int iLarguraPixel = 2;    // PPLA dot width, 1 or 2
    int iAlturaPixel = 2;     // PPLA dot height, 1 to 3
};

// A barcode kind (TAB_TIPO_BARRAS_ARGOX).
struct TTipoBarras {
    int iCod = -1;
    QString sSigla;
    bool bPPLA = false;       // printable in each language
    bool bPPLB = false;
    QString sCmdPPLA;         // PPLA letter, upper case
    QString sCmdPPLB;         // PPLB selector
    int iWide = 0;
    int iNarrow = 0;
    bool bSemLetras = false;  // CM_LETRAS "N": letters go before printing
    int iMinSize = 0;         // shorter data is padded on the left (0: no minimum)
    int iMaxSize = 0;         // longer data is cut (0: no maximum)
    bool bCompletaZeros = true; // padding with "0", else blanks
    QString sIniciaPPLA;      // put in front of the data in PPLA
};

// A field of a model (TAB_CAMPOS_MODELO_ARGOX) with what it names resolved: the product value of
// TAB_CAMPOS_ARGOX (its column and kind) and the barcode kind.
struct TCampo {
    int iCod = -1;
    int iCodCampo = -1;       // TAB_CAMPOS_ARGOX; -1 for a fixed text
    QString sDescricao;       // caption of the value, or the fixed text itself
    int iQtdLetras = 30;
    int iPosIni = 1;          // first character of a description or application
    int iFonte = 1;
    int iEscalaH = 0;
    int iEscalaV = 0;
    int iPosH = 1;
    int iPosV = 1;
    int iOrientacao = 0;      // 0 to 3: 0, 90, 180, 270 degrees
    int iCodTipoBarras = -1;  // -1: printed as text
    int iAlturaBarras = 60;
    QString sEstilo = kSemTexto;
    QString sCampoBD;         // the product query's column (upper case), empty for a fixed text
    QString sTipo;            // "TEXTO" or "INTEIRO"
    std::optional<TTipoBarras> barras; // the kind, when there is one of that code
    bool Barras() const { return iCodTipoBarras >= 1; }
};

// The iPos-th entry (1 = first) of a ";"-separated text; "0" when it has fewer entries. A ";"
// ends an entry, so "10;11;" holds two.
QString PegaCSV(int iPos, const QString& sLinha);

// The label list ("key;quantity" a line, in print order) as rows of the roll: each key repeated
// as often as its quantity asks (0 or less: none), grouped in order iQtdLinha to a row (one when
// below 2), each written as its keys with ";" after every one, the last row filled up with
// VAZIO. `parar` is asked after each list line and each entry; once it says so the answer is
// empty.
QStringList LinhasDeEtiquetas(const QStringList& lista, int iQtdLinha, const std::function<bool()>& parar = {});

// mm at 7.9 dots a millimetre, truncated towards zero.
qint64 Pontos(qint64 iMm);
// The multiplier character: "0" to "9", then "A" to "O" for 10 to 24; a number outside is held
// to the nearer end (the editor refuses one).
QChar Multiplicador(int i);
// In decimal, padded on the left with "0" to iLargura characters, then cut to its first ones.
QString Digitos(qint64 i, int iLargura);
// The offset of the label at iPos (1 = first) of a row in mm: PPLA counts from the start of the
// roll, PPLB from its far end, where its first label lies.
int Deslocamento(TLinguagem l, const TModelo& m, int iPos);
// The print order of the fields: lower on the label first (vertical position descending), then
// by horizontal position, ascending in PPLA and descending in PPLB; ties keep their order.
void OrdenaCampos(QList<TCampo>& campos, TLinguagem l);

// The data a field prints for the product (an empty map: a product that is not there).
QString Dado(const TCampo& c, const QVariantMap& produto, TLinguagem l);
// The field's line for the label at iPos, without its line end; empty when the field is left out
// (a barcode kind the language cannot print).
QString EscreveComandos(TLinguagem l, const TModelo& m, const TCampo& c, int iPos, const QVariantMap& produto);

QStringList Abertura(TLinguagem l, const TModelo& m);
QStringList Fechamento(TLinguagem l);

// The bytes of one job: the row's entries (PegaCSV of sLinha, iQtdLinha of them, one when below
// 2), each but VAZIO given its fields (in the order given) with the product `produto` answers
// for its key.
QByteArray Trabalho(TLinguagem l, const TModelo& m, const QList<TCampo>& campos, const QString& sLinha,
                    const std::function<QVariantMap(const QString& sChave)>& produto);

} // namespace Argox
