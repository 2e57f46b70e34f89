#pragma once
// The slips as database rows and the one way a slip component is filled from them. A settings
// row of TAB_CFG_BLT chooses the bank and the beneficiary; an issued slip is a TAB_BLT_EMI row,
// made at issue from the settings row, the issuing window's fields and one instalment, and read
// back by every later print or remittance. Preenche fills the component from such a row (and
// its settings row) in both cases, so what is printed at issue and what a reprint shows agree:
//   - the bank kind ("105" is Caixa's SIGCB, bank number 104) and its own beneficiary data;
//   - the beneficiary's agency, account, name, tax number and address;
//   - one title: due date, document, kind, wallet, our-number, value, payer, payment place,
//     interest ("V" an amount per day, else a percentage of the value, four decimals), interest
//     and protest dates (the due date plus their days), fine and the five message lines.
#include <QDateTime>
#include <QString>
#include <QVariantHash>

#include <functional>

class TDMPrincipal;
class TDUDuRozide;
class TZvTitulo;
enum class TZvTipoCobranca;
enum class TZvLayoutRemessa;

namespace Boletos {

// A row by its column names (as SELECT * gives them).
using TLinha = QVariantHash;
QString Texto(const TLinha& l, const char* sColuna);

// The banks of the settings window's list: shown text and stored code.
struct TBancoLista {
    const char* texto;
    const char* codigo;
};
extern const TBancoLista kBancos[8];

// The settings rows, by key; one row by key (empty when none).
QList<TLinha> Configuracoes(TDMPrincipal& principal);
TLinha Configuracao(TDMPrincipal& principal, int iCodCfg);
// The issued slip of that our-number (empty when none).
TLinha Emitido(TDMPrincipal& principal, const QString& sNossoNumero);

// The bank kind and the beneficiary of a settings row (at issue) or of an issued slip with its
// settings row (on reload). The component's clock is set to the server's.
// The slip component's bank of a settings row's bank code ("105" Caixa's SIGCB, "104" its SICOB).
TZvTipoCobranca TipoCobranca(const QString& sBanco);
void PreparaComponente(TDUDuRozide& boleto, const TLinha& cfg, const TLinha* emitido = nullptr);
// The issued slip's title added to the component. bRecarga: a slip read back (its interest line
// written as a reprint writes it). Throws TErroBoleto for a row the bank refuses.
TZvTitulo& Preenche(TDUDuRozide& boleto, const TLinha& emitido, const TLinha& cfg, bool bRecarga);
// The mark of the invoice's number in the message line an invoice's slips are issued with
// ("REF. PAGTO DA FATURA [NUMERO]"): the invoice has no number before its conclusion, which puts
// it in the issued slips' rows.
inline const QString kNumeroDaFatura = QStringLiteral("[NUMERO]");
// A component ready for a remittance or a print of issued slips: the first one's bank and
// beneficiary, one title each; a message line's "[NUMERO]" the number of the slip's invoice (none
// while the invoice has none).
void CarregaEmitidos(TDMPrincipal& principal, TDUDuRozide& boleto, const QStringList& nossosNumeros);

// The payer of a slip as the issuing window holds it.
struct TSacadoBoleto {
    QString sNome, sDocumento, sEndereco, sNumero, sBairro, sCidade, sUF, sCep;
};
// The TAB_BLT_EMI row of a slip about to be issued under that settings row: the bank and the
// beneficiary copied, the instalment's due date, value and document, the payer, the three free
// message lines, interest, fine, protest days and instructions.
TLinha NovaEmitida(const TLinha& cfg, const QString& sNossoNumero, const QDate& vencimento, double dValor,
                   const QString& sNumDoc, const QDateTime& agora, const TSacadoBoleto& sacado,
                   const QStringList& linhas);

// The remittance layout of a settings row: its CNAB, Bradesco's always 400.
TZvLayoutRemessa LeiauteRemessa(const TLinha& cfg, TZvTipoCobranca banco);
// Why a registered slip of that settings row to that payer could not go in the bank's remittance
// for an alphanumeric CNPJ (the beneficiary's or the payer's) and what the shop can do; empty when
// it can, when the row registers no slips, or when no CNPJ has letters. Nothing is numbered. relogio
// (the server's clock, a query) is asked only for the dry run, when a CNPJ has letters.
QString RecusaCnpjComLetras(const TLinha& cfg, const TSacadoBoleto& sacado, const std::function<QDateTime()>& relogio);

// The settings row's daily interest: "V" the amount, else the percentage of the value.
double JurosDia(const QString& sTipo, double dJuros, double dValor);

} // namespace Boletos
