#pragma once
// The bank classes the slip windows offer: what each bank sets and overrides of TZvBancoClass
// (its our-number digit, its bar code's free field, its printed fields). Their remittance records
// are layouts/cnab's tables, one file per bank.
#include "layouts/boleto/BancoBase.h"

// Itaú, 341: our-number digit modulo 10 over agency + account + wallet + number (over wallet +
// number for the wallets the bank names); free field wallet (3), number (8), its digit, agency (4),
// account (5) and its digit, "000".
class TZvBancoItau : public TZvBancoClass {
public:
    explicit TZvBancoItau(TZvBanco& dono);
    QString CalcularDigitoVerificador(const TZvTitulo& t) const override;
    QString MontarCodigoBarras(const TZvTitulo& t) const override;
    QString MontarCampoNossoNumero(const TZvTitulo& t) const override;
    QString MontarCampoCodigoCedente(const TZvTitulo& t) const override;
};

// Bradesco, 237: our-number digit modulo 11 over wallet + number with weights 2..7, remainder 1
// giving "P" and 0 giving "0"; free field agency (4), wallet (2), number (11), account (7), "0".
class TZvBancoBradesco : public TZvBancoClass {
public:
    explicit TZvBancoBradesco(TZvBanco& dono);
    QString CalcularDigitoVerificador(const TZvTitulo& t) const override;
    QString MontarCodigoBarras(const TZvTitulo& t) const override;
    QString MontarCampoNossoNumero(const TZvTitulo& t) const override;
    QString MontarCampoCodigoCedente(const TZvTitulo& t) const override;
};

// Banco do Brasil, 001: the our-number carries the agreement (ComporNossoNumero), its size
// depends on the agreement's length and the wallet; digit modulo 11 with weights 9..2, the
// remainder itself, 10 giving "X".
class TZvBancoBrasil : public TZvBancoClass {
public:
    explicit TZvBancoBrasil(TZvBanco& dono);
    int CalcularTamMaximoNossoNumero(const QString& sCarteira, const QString& sNossoNumero,
                                     const QString& sConvenio) const override;
    QString CalcularDigitoVerificador(const TZvTitulo& t) const override;
    QString MontarCodigoBarras(const TZvTitulo& t) const override;
    QString MontarCampoNossoNumero(const TZvTitulo& t) const override;
    QString MontarCampoCodigoCedente(const TZvTitulo& t) const override;

    QString ComporNossoNumero(const TZvTitulo& t) const;
    // The agreement of 6 with a 17-digit number (wallets 16 and 18), or of 7: the printed field
    // and the remittance carry no digit then.
    bool SemDigito(const TZvTitulo& t) const;
};

// Caixa Econômica Federal SIGCB (the program's code "105"), bank number 104: wallet "RG" or "SR"
// with the sender gives the two-digit code in front of the 15-digit number; the digits are
// S mod 11 under weights 9..2 (10 giving "0").
class TZvCaixaEconomica : public TZvBancoClass {
public:
    explicit TZvCaixaEconomica(TZvBanco& dono);
    QString TextoLocalPagamento() const override;
    QString CalcularDigitoVerificador(const TZvTitulo& t) const override;
    QString MontarCodigoBarras(const TZvTitulo& t) const override;
    QString MontarCampoNossoNumero(const TZvTitulo& t) const override;
    QString MontarCampoCodigoCedente(const TZvTitulo& t) const override;

    // 14, 11, 24 or 21; "Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"" for another wallet.
    int CodigoCarteiraEnvio(const QString& sCarteira, const TZvTitulo& t) const;
    QString NossoNumeroComCarteira(const TZvTitulo& t) const;
    QString CalcularDVCedente(const TZvTitulo& t) const;
    static QString DigitoCaixa(const QString& s);
};

// Caixa Econômica Federal SICOB (the program's code "104"), bank number 104: the wallet ("SR",
// "CS", "CR", "DE") composes the our-number (10 digits, or 15 for agreement 870 on an electronic
// "SR" wallet), its digit S mod 11 under weights 9..2 (10 giving "0"); the beneficiary's and the
// agency-and-account digits are modulo 11 with weights 2..9. The free field carries no digit.
class TZvCaixaEconomicaSICOB : public TZvBancoClass {
public:
    explicit TZvCaixaEconomicaSICOB(TZvBanco& dono);
    QString TextoLocalPagamento() const override;
    QString CalcularDigitoVerificador(const TZvTitulo& t) const override;
    int CalcularTamMaximoNossoNumero(const QString& sCarteira, const QString& sNossoNumero,
                                     const QString& sConvenio) const override;
    QString MontarCodigoBarras(const TZvTitulo& t) const override;
    QString MontarCampoNossoNumero(const TZvTitulo& t) const override;
    QString MontarCampoCodigoCedente(const TZvTitulo& t) const override;

    QString NossoNumeroComposto(const TZvTitulo& t) const;
    QString CalcularDVCedente(const TZvTitulo& t, bool bUsaAgencia) const;
    // true: the account of 8 digits; false: of 12.
    QString CalcularDVAgenciaConta(bool bConta8) const;
    // "CS" 11, "CR" 12, "SR" 14, "DE" 41, any other 11.
    static int CodigoCarteira(const QString& sCarteira);
};

// Santander, 033 (files from Banespa "353" and "008" are read as its own): our-number of 12
// digits, digit modulo 11 with weights 2..9 (0 for a remainder below 2); free field "9", the
// beneficiary code (7), the number with its digit (13), "0" and the modality (3).
class TZvBancoSantander : public TZvBancoClass {
public:
    explicit TZvBancoSantander(TZvBanco& dono);
    QString CalcularDigitoVerificador(const TZvTitulo& t) const override;
    QString MontarCodigoBarras(const TZvTitulo& t) const override;
    QString MontarCampoNossoNumero(const TZvTitulo& t) const override;
    QString MontarCampoCodigoCedente(const TZvTitulo& t) const override;
};

// Sicredi, 748: the printed our-number is the year of the document (yy), the generation digit,
// the number's last five digits and a digit modulo 11 over cooperative, unit, beneficiary code
// and those; the free field ends in its own modulo 11 digit. The remittance is named
// CCCCCMDD.CRM (the code's first five, the month 1-9, O, N, D, the day), then .rm2 ... .rm9, .rm0.
class TZvBancoSicredi : public TZvBancoClass {
public:
    explicit TZvBancoSicredi(TZvBanco& dono);
    QString CalcularDigitoVerificador(const TZvTitulo& t) const override;
    QString MontarCodigoBarras(const TZvTitulo& t) const override;
    QString MontarCampoNossoNumero(const TZvTitulo& t) const override;
    QString MontarCampoCodigoCedente(const TZvTitulo& t) const override;
    QString CalcularNomeArquivoRemessa() const override;
    // The nine digits of the printed our-number, as the files carry it.
    QString NossoNumeroImpresso(const TZvTitulo& t) const;
};

// Sicoob (Bancoob), 756: digit over agency (4), client code (10) and number (7) weighted from the
// left by 3, 1, 9, 7 over and over, 11 - r with 10 and 11 giving 0; free field wallet ("1" or
// "3"), agency (4), modality (2), client code (7), number and digit (8), instalment (3).
class TZvBancoob : public TZvBancoClass {
public:
    explicit TZvBancoob(TZvBanco& dono);
    QString CalcularDigitoVerificador(const TZvTitulo& t) const override;
    QString MontarCodigoBarras(const TZvTitulo& t) const override;
    QString MontarCampoNossoNumero(const TZvTitulo& t) const override;
    QString MontarCampoCodigoCedente(const TZvTitulo& t) const override;
};

// ---- The component's other banks (no window of the program offers them) -----------------

// HSBC, 399: the registered wallet "CSB" (our-number of 5 after the agreement's 5, digit modulo
// 11 with weights 2..7) and the non-registered "CNR" (our-number of 13, three check digits: its
// modulo 11, "4", and the modulo 11 of the sum of the number with those two, the due date as
// ddmmyy and the beneficiary code). The CNR bar code carries the due date as day of the year
// and the year's last digit.
class TZvBancoHSBC : public TZvBancoClass {
public:
    explicit TZvBancoHSBC(TZvBanco& dono);
    // "CSB" 5, any other wallet the bank's 13; the bank's width is left as it is.
    int CalcularTamMaximoNossoNumero(const QString& sCarteira, const QString& sNossoNumero,
                                     const QString& sConvenio) const override;
    QString CalcularDigitoVerificador(const TZvTitulo& t) const override;
    QString MontarCodigoBarras(const TZvTitulo& t) const override;
    QString MontarCampoNossoNumero(const TZvTitulo& t) const override;
    QString MontarCampoCodigoCedente(const TZvTitulo& t) const override;
    // "dddA": the day of the year and the year's last digit; "0000" without a date.
    static QString DataJuliana(const QDate& d);
};

// Banco do Nordeste, 004: our-number of 7 with a modulo 11 digit under weights 2..8; the wallet
// becomes a two-digit operation type (CarteiraToTipoOperacao) in the bar code and the printed
// wallet field.
class TZvBancoNordeste : public TZvBancoClass {
public:
    explicit TZvBancoNordeste(TZvBanco& dono);
    QString CalcularDigitoVerificador(const TZvTitulo& t) const override;
    QString MontarCodigoBarras(const TZvTitulo& t) const override;
    QString MontarCampoNossoNumero(const TZvTitulo& t) const override;
    QString MontarCampoCodigoCedente(const TZvTitulo& t) const override;
    QString MontarCampoCarteira(const TZvTitulo& t) const override;
    // "1" and "4" 21, "2" and "5" 41, "6" 31, "I" 51; another wallet as it is.
    static QString CarteiraToTipoOperacao(const QString& sCarteira);
};

// Bic (Bic Banco, 320) through its correspondent Bradesco: Bradesco's constants and bar code
// frame (agency, wallet, the 11-digit number made of the modality's digits 2-3, the beneficiary
// code of 3 and the number of 6, account, "0"); the remittance is addressed to 320 and carries a
// digit of its own (CalcularDigitoVerificadorArquivo). It reads no return file.
class TZvBancoBic : public TZvBancoClass {
public:
    explicit TZvBancoBic(TZvBanco& dono);
    QString CalcularDigitoVerificador(const TZvTitulo& t) const override;
    QString MontarCodigoBarras(const TZvTitulo& t) const override;
    QString MontarCampoNossoNumero(const TZvTitulo& t) const override;
    QString MontarCampoCodigoCedente(const TZvTitulo& t) const override;
    // Modulo 11 over the modality and the number: remainders 0 and 10 "1", 1 "0", else 11 - r.
    QString CalcularDigitoVerificadorArquivo(const TZvTitulo& t) const;
};

// Sicoob (Bancoob, 756) through its correspondent Bradesco: the 11-digit number is the document's
// year, the agreement of 3 and the number of 6 (MontarNossoNumero), its digit Bradesco's over "9"
// and those; the remittance is addressed to 756 and its return read as 756's.
class TZvBancoBradescoSICOOB : public TZvBancoClass {
public:
    explicit TZvBancoBradescoSICOOB(TZvBanco& dono);
    QString CalcularDigitoVerificador(const TZvTitulo& t) const override;
    QString MontarCodigoBarras(const TZvTitulo& t) const override;
    QString MontarCampoNossoNumero(const TZvTitulo& t) const override;
    QString MontarCampoCodigoCedente(const TZvTitulo& t) const override;
    QString MontarNossoNumero(const TZvTitulo& t) const;
};

// Banco Safra, 422: our-number of 9 with a modulo 11 digit (remainder 0 "1", 1 "0"); free field
// "7", agency and its digit (5), account and its digit (9), the number (9), "2".
class TZvBancoSafra : public TZvBancoClass {
public:
    explicit TZvBancoSafra(TZvBanco& dono);
    QString CalcularDigitoVerificador(const TZvTitulo& t) const override;
    QString MontarCodigoBarras(const TZvTitulo& t) const override;
    QString MontarCampoNossoNumero(const TZvTitulo& t) const override;
    QString MontarCampoCodigoCedente(const TZvTitulo& t) const override;
};

// Safra through its correspondent Bradesco: Bradesco's constants, digit over wallet and number,
// and bar code frame with the number of 11; the remittance is Safra's layout addressed to 422, and
// the return read is Safra's.
class TZvBancoSafraBradesco : public TZvBancoClass {
public:
    explicit TZvBancoSafraBradesco(TZvBanco& dono);
    QString CalcularDigitoVerificador(const TZvTitulo& t) const override;
    QString MontarCodigoBarras(const TZvTitulo& t) const override;
    QString MontarCampoNossoNumero(const TZvTitulo& t) const override;
    QString MontarCampoCodigoCedente(const TZvTitulo& t) const override;
};

// ---- The periphery banks: none of them is offered by the slip windows ---------------------

// Cecred, 085: the our-number is the account with its digit (8) and the number (9); its digit
// (modulo 11, weights 9..2, the remainder itself, 10 giving "1") is printed nowhere. Free field
// agreement (6), account (8), number (9), wallet (2).
class TZvBancoCecred : public TZvBancoClass {
public:
    explicit TZvBancoCecred(TZvBanco& dono);
    int CalcularTamMaximoNossoNumero(const QString& sCarteira, const QString& sNossoNumero,
                                     const QString& sConvenio) const override;
    QString CalcularDigitoVerificador(const TZvTitulo& t) const override;
    QString MontarCodigoBarras(const TZvTitulo& t) const override;
    QString MontarCampoNossoNumero(const TZvTitulo& t) const override;
    QString MontarCampoCodigoCedente(const TZvTitulo& t) const override;
    // The 17 digits: account and digit (8), number (9).
    QString MontarNossoNumero(const TZvTitulo& t) const;
};

// Mercantil, 389: the full our-number is agency (4), modality (2, "22" for any other width),
// wallet (2), number (6) and its modulo 11 digit; free field that (15), the beneficiary code (9)
// and "2" with a discount, else "0".
class TZvBancoMercantil : public TZvBancoClass {
public:
    explicit TZvBancoMercantil(TZvBanco& dono);
    QString CalcularDigitoVerificador(const TZvTitulo& t) const override;
    QString MontarCodigoBarras(const TZvTitulo& t) const override;
    QString MontarCampoNossoNumero(const TZvTitulo& t) const override;
    QString MontarCampoCodigoCedente(const TZvTitulo& t) const override;
    QString Modalidade() const;
    QString MontarNossoNumeroCompleto(const TZvTitulo& t) const;
};

// The ASBACE key of the state banks (BRB, Banestes, Banrisul): the 23 digits, D1 modulo 10 (weights 2, 1
// from the right, products above 9 less 9) and D2 modulo 11 (weights 2..7 from the right) over
// them and D1; a remainder 1 raises D1 (9 to 0) and D2 is reckoned again.
namespace ChaveAsbace {
QString Digitos(const QString& s23);
}

// BRB, 070: the free field is the ASBACE key of "000", agency (3), account (6) and its digit,
// modality (1), number (6) and "070".
class TZvBancoBRB : public TZvBancoClass {
public:
    explicit TZvBancoBRB(TZvBanco& dono);
    QString MontarCodigoBarras(const TZvTitulo& t) const override;
    QString MontarCampoNossoNumero(const TZvTitulo& t) const override;
    QString MontarCampoCodigoCedente(const TZvTitulo& t) const override;
    QString MontarChaveASBACE(const TZvTitulo& t) const;
};

// Banco da Amazônia, 003: the our-number has 16 digits for an agreement of up to four, 10 for a
// longer one; its digit is modulo 11 with weights 9..2 from the right, remainder 0 giving "0" and
// 1 "X". Free field agency (3) and its digit, agreement (4), number (16), "8".
class TZvBancoAmazonia : public TZvBancoClass {
public:
    explicit TZvBancoAmazonia(TZvBanco& dono);
    int CalcularTamMaximoNossoNumero(const QString& sCarteira, const QString& sNossoNumero,
                                     const QString& sConvenio) const override;
    QString CalcularDigitoVerificador(const TZvTitulo& t) const override;
    QString MontarCodigoBarras(const TZvTitulo& t) const override;
    QString MontarCampoNossoNumero(const TZvTitulo& t) const override;
    QString MontarCampoCodigoCedente(const TZvTitulo& t) const override;
    QString NossoNumeroCompleto(const TZvTitulo& t) const;
};

// Banestes, 021: two modulo 11 digits (weights 2..13) of the number; the free field is the ASBACE
// key of the number (8), the account (11), the modality ("4" without one) and "021".
class TZvBancoBanestes : public TZvBancoClass {
public:
    explicit TZvBancoBanestes(TZvBanco& dono);
    QString CalcularDigitoVerificador(const TZvTitulo& t) const override;
    QString MontarCodigoBarras(const TZvTitulo& t) const override;
    QString MontarCampoNossoNumero(const TZvTitulo& t) const override;
    QString MontarCampoCodigoCedente(const TZvTitulo& t) const override;
    QString CalcularCampoASBACE(const TZvTitulo& t) const;
    // The key of the last bar code in groups of four: "0000 0000 ... 0".
    QString ASBACE() const;

private:
    mutable QString m_asbace;
};

// Banrisul, 041: the our-number's check is the ASBACE pair of its 8 digits; the free field is the
// ASBACE key of the product ("2" the beneficiary prints, else "1"), "1", agency (4), the
// beneficiary code's 7 digits, the number (8) and "40".
class TZvBanrisul : public TZvBancoClass {
public:
    explicit TZvBanrisul(TZvBanco& dono);
    QString MontarCodigoBarras(const TZvTitulo& t) const override;
    QString MontarCampoNossoNumero(const TZvTitulo& t) const override;
    QString MontarCampoCodigoCedente(const TZvTitulo& t) const override;
    static QString CalculaDigitosChaveASBACE(const QString& sDigitos) { return ChaveAsbace::Digitos(sDigitos); }
    // The number's 8 digits and their two check digits (the remittances' 10 digits).
    QString NossoNumeroComDigitos(const TZvTitulo& t) const;
    // The 7 digits of the beneficiary code: a code given with its two check digits (9) keeps
    // its first 7.
    QString CodigoCedente7() const;
};
