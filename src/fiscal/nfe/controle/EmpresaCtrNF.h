#pragma once
// The company data an NF-e needs, as the control lists check it: on opening (a shorter list) and
// before the configuration window of the NF-e list (the preparation's full list). Each problem is
// one item ending in a line break, the list's notice puts them together.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class TEmpresaCtrNF {
public:
    // What the opening finds missing or wrong in the company row; empty when nothing.
    static QString ProblemasAbertura(const QSqlDatabase& db);
    // What the configuration button finds: the opening's items and the telephone's length, the
    // state registration and the CNAE.
    static QString ProblemasConfiguracao(const QSqlDatabase& db);

    // The notices that show them (NFC-e list: its own opening text).
    static QString AvisoAbertura(const QString& sProblemas, bool bNFCe);
    static QString AvisoConfiguracao(const QString& sProblemas);
    // The opening's notice when the engine's files are missing, naming the schemas that could not
    // be put in place.
    static QString AvisoArquivos(bool bNFCe, const QStringList& schemasEmFalta);

    // The text without ( ) , . / \ | - _ ; : * = " (an "&" and blanks stay).
    static QString LimpaString(const QString& sTexto);
    // Exactly 14 digits whose last two are the Receita Federal check digits; fourteen zeros, whose
    // digits would check, are no CNPJ.
    static bool ValidaCNPJ(const QString& sCNPJ);

private:
    static QString problemas(const QSqlDatabase& db, bool bConfiguracao);
};
