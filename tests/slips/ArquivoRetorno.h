#pragma once
// The return files the slip tests write: each bank's positions (its liquidation, fee, credit and
// date fields) and the titles of a file, made by RetornoTest's position writer.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace teste_retorno {

// One title of a return file. CNAB 240 also carries what the payer paid (segment U 78-92) and the
// interest the bank reports (U 18-32), as does a CNAB 400 bank with juros400; left at -1 they are
// those of a bank that takes its fee out of the credit: paid = credited + fee, interest = what
// was paid over the title's value. The discount the bank reports granted (CNAB 400 241-253,
// segment U 33-47), left at -1, is what was paid under the title and its interest.
struct TTitulo {
    QString sNosso;      // as the bank writes it
    qint64 titulo = 10000, creditado = 0, tarifa = 150;
    QString sOcorrencia; // empty: the bank's liquidation
    bool bSemData = false;
    qint64 pago = -1, juros = -1, desconto = -1;
};

// Where a bank puts the fields of its return file.
struct TBancoRet {
    const char* caso;
    const char* banco;    // in the file
    const char* guardado; // CM_BCO_BLT of the receivables
    bool b240;
    const char* marca;    // CNAB 400 detail's first three characters
    QList<QPair<int, QString>> header;
    int nn, nnTam;
    int titulo, tarifa, creditado, data; // 400: all on the detail; 240: titulo/tarifa on T, creditado/data on U
    const char* formatoData;             // "ddMMyy", "ddMMyyyy", "yyyyMMdd"
    const char* liquidacao;
    const char* outra; // an occurrence that is no payment
    int iLargNosso;    // digits the receivables were issued with
    QString (*nossoNoArquivo)(const QString& guardado);
    // A CNAB 400 bank that writes the paid value (at "creditado") and the interest apart, here.
    int juros400 = 0;
};


inline const QDate kCredito(2024, 6, 15);

// The records of a return file of the bank with these titles, credited on the date, closed as the
// bank closes it (the trailers' counts of its records).
QStringList Arquivo(const TBancoRet& b, const QList<TTitulo>& titulos, const QDate& credito = kCredito);
// The file's trailers counting its records again, once a test has taken some out or put some in.
QStringList Recontado(QStringList linhas);
// The banks and layouts the shop reads.
const QList<TBancoRet>& Bancos();

} // namespace teste_retorno
