#pragma once
// The bank base class (TZvBancoClass): the constants a bank sets in its constructor and the
// operations it overrides, with the rules every Brazilian slip shares as their defaults:
//   - the due-date factor: days since 03/07/2000, mod 9000 (sign of the dividend), plus 1000;
//     "0000" without a date and for any date up to 07/10/1997;
//   - the 44-digit bar code's general digit: modulo 11, weights 2..9 from the right, 11 - r,
//     and "1" when that is 0, 10 or 11;
//   - the typed line: three modulo-10 fields (bank, "9", bar code 20-24; 25-34; 35-44), the
//     general digit, the factor and value: 54 characters with its points and blanks;
//   - the default remittance name: "cb" + ddmm + the first free "01".."99" + ".rem".
// The bar code frame of every bank: bank (3), "9", the general digit, factor (4), value in cents
// (10), the bank's free field (25).
#include "layouts/boleto/Boleto.h"
#include "layouts/boleto/CalcDigito.h"

#include <QString>

class TZvBancoClass {
public:
    explicit TZvBancoClass(TZvBanco& dono) : m_dono(dono) {}
    virtual ~TZvBancoClass() = default;

    TZvBanco& ZvBanco() const { return m_dono; }
    TDUDuRozide& DUDuRozide() const;

    int Digito = 0;
    QString Nome = QStringLiteral("Não definido");
    int Numero = 0;
    int TamanhoMaximoNossoNum = 10;
    int TamanhoAgencia = 4;
    int TamanhoConta = 10;
    int TamanhoCarteira = 0;
    // Whether the bank's slips and files carry the agency's check digit (Itaú's carry none), and
    // so whether the beneficiary must have one.
    bool UsaDigitoAgencia = true;
    QStringList OrientacoesBanco;
    QString CodigosMoraAceitos = QStringLiteral("12");
    QString CodigosGeracaoAceitos = QStringLiteral("0123456789");
    mutable TZvCalcDigito Modulo;

    virtual QString TextoLocalPagamento() const;
    virtual QString CalcularFatorVencimento(const QDate& vencimento) const;
    virtual QString CalcularDigitoCodigoBarras(const QString& s43) const;
    virtual QString CalcularDigitoVerificador(const TZvTitulo& t) const;
    virtual int CalcularTamMaximoNossoNumero(const QString& sCarteira, const QString& sNossoNumero,
                                             const QString& sConvenio) const;
    virtual QString MontarCodigoBarras(const TZvTitulo& t) const;
    virtual QString MontarCampoNossoNumero(const TZvTitulo& t) const;
    virtual QString MontarLinhaDigitavel(const QString& sCodigoBarras, const TZvTitulo& t) const;
    virtual QString MontarCampoCodigoCedente(const TZvTitulo& t) const;
    virtual QString MontarCampoCarteira(const TZvTitulo& t) const;
    virtual QString CalcularNomeArquivoRemessa() const;

    // "Função %s não implementada  para o banco %s" and the two lines after it.
    TErroBoleto NaoImplementada(const QString& sFuncao) const;

protected:
    // The 43 digits with the general digit put in as the fifth.
    QString ComDigitoGeral(const QString& s43) const;
    // bank, "9", factor, value in cents: the first 18 of the 43 digits.
    QString InicioCodigoBarras(const TZvTitulo& t) const;

private:
    TZvBanco& m_dono;
};
