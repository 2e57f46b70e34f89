#pragma once
// What the shop's return reading takes from a bank's return file to settle its slips, as
// records of the one record engine (read with Cnab::Le): the file header (the beneficiary's
// agency, account, code, CNPJ, agreement, the file's number and date) and the title records
// (CNAB 400: one detail; CNAB 240: segment T and the segment U that must follow it, same
// sequence). Field names of the title records: "Nosso número", "Valor do título", "Valor
// creditado", "Tarifa", "Data de crédito", "Código de ocorrência" and, in CNAB 240,
// "Sequência no lote". Only the occurrences a bank gives for a liquidation make a payment; the
// others are told by the bank's own text.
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
    QHash<QString, QString> ocorrencias; // occurrence code → the bank's text
};

// The reading of a bank's return file in that layout; null for one the shop does not read.
const TLeituraLiquidacao* LeituraLiquidacao(const QString& sBanco, bool b240);

// The bank of a return file's first line and its layout: "02RETORNO" and the bank at 77-79
// (CNAB 400), or 240 characters with "2" at 143 and the bank at 1-3 (353 and 008 being "033").
// False with the message to tell: "Não é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400"
// for neither layout, the banks' notice for a CNAB 400 file of another bank.
bool IdentificaLiquidacao(const QString& sPrimeira, QString& sBanco, bool& b240, QString& sErro);

// A date field of these records: D6 (ddmmyy, years 2000-2099), D8 (ddmmyyyy) or, for a field
// named with "(aaaammdd)", yyyymmdd. Invalid (no credit) for zeros, blanks or an impossible date.
QDate DataLiquidacao(const TCampo& c, const QString& v);
// The field of that name in the record (null when it has none).
const TCampo* CampoDe(const TRegistro& r, const QString& sNome);

// The bank's text of an occurrence code, "Ocorrência <code>" for one it does not list.
QString TextoOcorrencia(const TLeituraLiquidacao& l, const QString& sCodigo);

} // namespace Cnab
