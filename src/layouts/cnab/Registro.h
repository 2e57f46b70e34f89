#pragma once
// The one record engine of the remittance and return files: a record is a table of fields by
// position (1-based), width, format and source, which must tile the record from 1 to its width
// with no gap and no overlap (Confere, run on every record built). Formats:
//   N  a number: zeros on the left; a value with anything but digits (blanks around aside) or
//      longer than the field (leading zeros aside) is an error naming the field, never written;
//   NL a CPF or CNPJ where the bank reads the alphanumeric CNPJ: as N, an alphanumeric CNPJ's
//      letters written as they are (capitals, zeros on the left);
//   A  a text: spaces on the right, cut to the field (names and addresses);
//   NR a digit or code: zeros on the right, longer is an error;
//   AL spaces on the left, longer is an error;
//   E  an e-mail address: spaces on the right, cut to the field;
//   D8 / D6 a date as ddmmyyyy / ddmmyy, zeros without one; A8 as yyyymmdd (Sicredi).
// Every text of the formats A, AL, NR and E goes into the record as TextoRemessa makes it: the
// banks read plain upper-case ASCII in their alphanumeric fields, whatever the layout's sources give.
// The banks' files (CnabItau.cpp ...) are tables of these plus the small rules a table cannot
// say (check digits, codes), in their lambdas.
#include "layouts/boleto/Boleto.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace Cnab {

// What a field's source reads: the component, the title of a detail and the counts so far.
struct TContexto {
    const TDUDuRozide& boleto;
    const TZvTitulo* titulo = nullptr;
    int iTitulo = 0;     // the title's position in the list, from 0
    int iLinhas = 0;     // records already in the file
    int iTitulos = 0;    // titles in the file
    int iNumRemessa = 0; // the remittance number
    QDateTime agora;
    // A dry run that asks only whether the bank's records can carry a CNPJ: Monta writes a field
    // that does not fit or is no number as zeros instead of refusing it, the CPF/CNPJ fields excepted.
    bool bEnsaioCnpj = false;

    const TZvTitulo& t() const { return *titulo; }
    const TZvCedente& ced() const { return boleto.Cedente; }
    int banco() const { return boleto.Banco.Numero(); }
};

enum class TFormato { N, A, NR, AL, D8, D6, A8, E, NL };

using TFonte = std::function<QVariant(const TContexto&)>;

struct TCampo {
    int ini = 0;
    int tam = 0;
    QString nome;
    TFormato formato = TFormato::A;
    TFonte fonte;
};

struct TRegistro {
    QString nome; // "header de arquivo", "segmento P" ...
    int largura = 0;
    QList<TCampo> campos;
};

// A constant text, as wide as it is; blanks and zeros of a width.
TCampo K(int ini, const QString& sTexto);
TCampo Brancos(int ini, int tam);
TCampo Zeros(int ini, int tam);

// A record of the fields given, in any order, with blanks in the gaps between them (the return
// records, where the program reads only some fields).
TRegistro ComLacunas(const QString& sNome, int iLargura, QList<TCampo> campos);

// A numeric CPF/CNPJ field given an alphanumeric CNPJ: the bank's layout cannot carry it.
class TErroCnpjComLetras : public TErroBoleto {
public:
    using TErroBoleto::TErroBoleto;
};

// Throws std::logic_error when the fields leave a gap, overlap or miss the width.
void Confere(const TRegistro& r);
// The record, exactly r.largura characters; TErroBoleto names a field whose value does not fit.
QString Monta(const TRegistro& r, const TContexto& c);
// The fields of a record read back by the same table, by name (constants and blanks included,
// under their positions "ini-fim").
QHash<QString, QString> Le(const TRegistro& r, const QString& sLinha);

// The QDate format of a date field ("ddMMyyyy" ...); empty for a field that is not a date.
QString FormatoData(TFormato f);
bool EData(TFormato f);

// Text helpers of the tables.
QString Digitos(const QString& s);
// A CPF or CNPJ as a bank file carries it: its digits or, for an alphanumeric CNPJ, its letters
// and digits in capitals; never the digits left of a text with letters. A numeric field
// ("N") named "CNPJ/CPF ..." given letters refuses the file naming the bank, the field and the
// record (the bank's layout takes digits only there), before anything is written.
QString Inscricao(const QString& sCnpjCpf);
// Whether a CPF/CNPJ text has a letter: only such a one is an alphanumeric CNPJ a layout may refuse.
bool ComLetras(const QString& sCnpjCpf);
// Accented letters to their plain letters, anything else outside printable ASCII to a blank.
QString SemAcento(const QString& s);
// The ASCII letters in upper case (accented letters stay as they are).
QString MaiusculasAscii(const QString& s);
// A text as an alphanumeric field of a remittance carries it: accented letters as their plain
// letters, in upper case; the digits, blanks and the punctuation that names, addresses and the
// slip's messages need (. , - / ( ) : $ %) kept; any other character a blank, one for one. With
// bEmail, an e-mail address: its case, "@", "_" and "+" kept as well.
QString TextoRemessa(const QString& s, bool bEmail = false);
// Whole days from a to b (0 without either).
int Dias(const QDate& a, const QDate& b);

} // namespace Cnab
