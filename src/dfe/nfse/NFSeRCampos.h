#pragma once
// What the NFS-e reader's files share: the typed reads of the current group of the text reader,
// converted to the model's types, and the completion of a municipality code. Not for other code.
#include "dfe/core/Decimal4.h"
#include "dfe/core/Leitor.h"
#include "dfe/nfse/ConversaoNFSe.h"

#include <QString>

namespace zvnfs {

struct TValores;

struct TCamposNFSeR {
    TLeitor& l;

    // The group at that level, made the current one; false (and an empty current group) when
    // the text above has none.
    bool grupo(int nivel, const char* tag) const { return !l.rExtrai(nivel, QLatin1String(tag)).isEmpty(); }
    QString str(const char* tag) const;
    int inteiro(const char* tag) const;
    // The number as written, whatever its count of decimals; 0 when absent or no number.
    TDecimal4 dec(const char* tag) const;
    // Days since 1899-12-30; 0 when absent. A text that is no date raises, naming the element.
    double dat(const char* tag) const;
    double datHor(const char* tag) const;
    double datVcto(const char* tag) const;
    // A date with its time when the text carries one, else the date alone.
    double datOuDatHor(const char* tag) const;
    template <class E>
    E codigo(E (*conversor)(bool&, const QString&), const char* tag) const
    {
        bool ok = false;
        return conversor(ok, str(tag));
    }
};

// The federal withholdings and their rates under the names ISSDSF and São Paulo share
// (ValorPIS ... AliquotaCSLL), from the current group.
void LerTributosFederaisNFSeR(const TCamposNFSeR& c, TValores& v);

// The RPS situation of the layouts that write it as a letter: "N" normal, "C" cancelled; any
// other text is normal.
TnfseStatusRPS LetraToStatusRPS(bool& ok, const QString& s);

// A municipality code of fewer than seven characters made seven: its state's two digits and the
// rest as five digits (35123 -> 3500123). Empty stays empty; a code that is no number raises
// EZvDFeException naming the element and its group.
QString CodigoMunicipioCompleto(const QString& codigo, const char* elemento, const char* grupo);

} // namespace zvnfs
