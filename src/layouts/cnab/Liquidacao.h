#pragma once
// What the shop's return reading takes from a bank's return file to settle its slips, as
// records of the one record engine (read with Cnab::Le): the file header (the beneficiary's
// agency, account, code, CNPJ, agreement, the file's number and date) and the title records
// (CNAB 400: one detail; CNAB 240: segment T and the segment U that must follow it, same
// sequence). Field names of the title records: "Nosso número", "Valor do título", "Valor
// creditado", "Tarifa", "Data de crédito", "Código de ocorrência" and, in CNAB 240,
// "Sequência no lote", "Desconto" and "Abatimento" (what the bank reports as granted); where
// the record gives the paid value (bPagoInformado), "Valor pago", "Juros" and "Multa" in place
// of "Valor creditado". Only the occurrences a bank gives for a liquidation make a payment; the
// others are told by the bank's own text. The our-number's fields (with "Dígito do nosso número"
// where the layout carries one) are those of the bank's own return records (CamposNossoNumero),
// so the job reads them where the slip component does.
#include "layouts/cnab/Arquivo.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

namespace Cnab {

struct TLeituraLiquidacao {
    QString sBanco; // the three digits the receivables carry in CM_BCO_BLT ("033" for 353 and 008)
    bool b240 = false;
    TRegistro header;
    // CNAB 400: the detail records, each marked by its first three characters; CNAB 240: T then U.
    QList<TRegistroRetorno> titulos;
    QStringList liquidacoes;             // occurrence codes that are payments
    // Those of them by which the bank pays a part of the title ("liquidação parcial", "por
    // conta"): the rest stays due, for a later payment ("por saldo") to settle.
    QStringList parciais;
    QHash<QString, QString> ocorrencias; // occurrence code → the bank's text
    // Occurrences of no payment whose line carries a fee the bank debits ("Tarifa"): "28", the
    // debit of fees, where the bank's table has it, and Bradesco's "02" entries with their fee.
    QStringList tarifas;
    QString sPrefixoNosso;               // what the slip's our-number has before the digits the file gives
    bool bSigcb = false;                 // Caixa's SIGCB CNAB 400 beside its SICOB one (both "104")
    // The title record carries the value the payer paid ("Valor pago"), the fee reported apart
    // from it, and the interest ("Juros", with "Multa" where the bank gives the fine apart):
    // every CNAB 240 reading, and SIGCB's and Bradesco's CNAB 400. Otherwise the record's "Valor creditado" is
    // what came in less the fee.
    bool bPagoInformado = false;
    // The bank's layout whose title record places the our-number and its check digit: the
    // component's fields of it, which replace the our-number field of these records (Caixa
    // SICOB's CNAB 400 aside: its record gives the composed number, the slips keep the plain one).
    const TLayoutCnab* layout = nullptr;
    // Where the trailer (CNAB 400) or each batch trailer (CNAB 240) counts the titles and sums
    // their values, one pair of fields per wallet kind; empty where the bank's trailer has none.
    struct TTotal {
        int iQtd = 0, iTamQtd = 0, iValor = 0, iTamValor = 0;
    };
    QList<TTotal> totais;
    // The batch trailer's count (18-23) is of the batch's detail records only, its header and
    // trailer left out (Santander's CNAB 240 as the bank writes it); FEBRABAN counts all of them.
    bool bLoteSoDetalhes = false;
};

// The reading of a bank's return file in that layout; null for one the shop does not read.
// Caixa's CNAB 400 ("104") has two: SICOB, and SIGCB with bSigcb.
const TLeituraLiquidacao* LeituraLiquidacao(const QString& sBanco, bool b240, bool bSigcb = false);
// The reading of a file by its first line (its bank and layout already told).
const TLeituraLiquidacao* LeituraDoArquivo(const QString& sPrimeira, const QString& sBanco, bool b240);

// The bank of a return file's first line and its layout: "02RETORNO" and the bank at 77-79
// (CNAB 400), or 240 characters with "2" at 143 and the bank at 1-3 (353 and 008 being "033").
// False with the message to tell: "Não é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400"
// and why (the line's size, a remittance's code at 143, a bank not read) for neither layout,
// the banks' notice for a CNAB 400 file of another bank.
bool IdentificaLiquidacao(const QString& sPrimeira, QString& sBanco, bool& b240, QString& sErro);
// Why a return file's first line is not of either layout, as far as its size and its
// remittance/return code tell: a line of another size (a file whose lines lost their trailing
// blanks), a CNAB 240 header without "2" at 143. Empty when neither is the matter.
QString PorQueNaoERetorno(const QString& sPrimeira);

// Whether a return file is whole, as the bank closes it: every record of the layout's width;
// CNAB 400 ending with its trailer "9", whose sequence (395-400) is the number of records;
// CNAB 240 with every batch (header "1") closed by its trailer "5", which counts the batch's
// records (18-23), and ending with the file trailer "9", which counts the batches (18-23) and the
// records (24-29); the batch count as the file's bank writes it (bLoteSoDetalhes). A count the bank
// leaves blank or zero is not checked. False with the reason: a file cut at a record boundary is
// refused like one cut inside a record.
bool ArquivoCompleto(const TLeituraLiquidacao& leitura, const QStringList& linhas, QString& sErro);
// Whether the titles of a whole file (ArquivoCompleto) are those its trailers count and sum: the
// reading's totais, all its wallet kinds together, against the title records (CNAB 400: the
// details of its marks; CNAB 240: each batch's segments T) and their "Valor do título". A trailer
// that leaves them blank or zero is not checked. False with the reason, both values named.
bool ConfereTotais(const TLeituraLiquidacao& l, const QStringList& linhas, QString& sErro);

// A date field of these records: D6 (ddmmyy, years 2000-2099), D8 (ddmmyyyy) or, for a field
// named with "(aaaammdd)", yyyymmdd. Invalid (no credit) for zeros, blanks or an impossible date.
QDate DataLiquidacao(const TCampo& c, const QString& v);
// The field of that name in the record (null when it has none).
const TCampo* CampoDe(const TRegistro& r, const QString& sNome);

// The bank's text of an occurrence code, "Ocorrência <code>" for one it does not list.
QString TextoOcorrencia(const TLeituraLiquidacao& l, const QString& sCodigo);

} // namespace Cnab
