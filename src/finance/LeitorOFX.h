#pragma once
// A bank statement in OFX form (the SGML of version 1, one tag per line without end tags, or the
// XML of version 2) read into its entries, the account's identification and its balances. No
// database, no window: the caller names the file, calls Process and walks the entries.
#include <QDate>
#include <QList>
#include <QString>

// One statement entry. Amounts are cents, read exactly from the file's text.
struct TOFXItem {
    QString MovType;  // TRNTYPE as the bank writes it (CREDIT, DEBIT, ...)
    QDate MovDate;    // DTPOSTED, its first eight characters YYYYMMDD
    qint64 Value = 0; // TRNAMT, signed
    QString ID;       // FITID, the bank's identifier of the entry
    QString Document; // CHECKNUM (CHKNUM in some banks' files)
    QString Desc;     // MEMO
};

class TYMOFXReader {
public:
    QString OFXFile;
    int BankID = 0; // BANKID, 0 when it is not a number
    QString AccountID;
    QString AccountType;
    qint64 FinalBalance = 0;   // BALAMT of LEDGERBAL
    qint64 InitialBalance = 0; // FinalBalance less the entries
    // Why the last Process gave false, in Portuguese; empty after a good reading.
    QString Erro;

    // Reads OFXFile. False, with no entries and the reason in Erro, when the file is missing, is
    // UTF-16, holds no <OFX>, ends before its </OFX> (cut short), has an entry without TRNAMT or
    // DTPOSTED, or an amount (a third decimal included) or a date (one outside 1900 to 2100
    // included) that is none: a statement is taken whole or not at all. Each call starts from no
    // entries. An entry whose FITID came before in the file with the same amount (two statements
    // overlapping) is delivered once; with another amount the file is refused.
    bool Process();
    // The same over the file's bytes (the encoding from its header, Windows-1252 when it names none).
    bool ProcessaTexto(const QByteArray& bytes);
    int Count() const { return int(m_itens.size()); }
    const TOFXItem& Get(int i) const { return m_itens.at(i); }

private:
    QList<TOFXItem> m_itens;
};
