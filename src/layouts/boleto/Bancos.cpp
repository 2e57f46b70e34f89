/*
 * Builds the bank-dependent parts of a Brazilian payment slip: the check digit of the title's
 * number, the number and beneficiary as printed, and the 44-digit bar code. The subclasses set
 * their constants in the constructor and override the base operations. Their MontarCodigoBarras
 * lays out a free field of 25 digits, puts it behind InicioCodigoBarras, has ComDigitoGeral insert
 * the general digit and ends in confere44. Helpers in boleto_bancos filter, pad and limit the
 * fields, and several throw TErroBoleto on data that does not fit. The beneficiary's data comes
 * from the DUDuRozide object, reached through the title or through the bank itself.
 */
#include "layouts/boleto/Bancos.h"

#include "core/Utf8.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace boleto_bancos {

// Keeps ASCII digits and drops the rest, so "1234-5" gives "12345". The limit of 128 matters
// because QChar::isDigit also accepts the decimal digits of other scripts, which a bar code cannot
// carry.
QString digitos(const QString& t)
{
    QString r;
    for (const QChar c : t)
        if (c.isDigit() && c.unicode() < 128)
            r += c;
    return r;
}

// Pads on the left up to n but does not shorten: zeros("123456", 5) keeps its six digits. A caller
// that needs a fixed width has to cut with right() first, use cabe or numero, or rely on
// confere44.
QString zeros(const QString& t, int n) { return t.rightJustified(n, QLatin1Char('0')); }

// A bar code is 44 digits or a fault of the data it was made of (a wallet or an account of
// another width): told, never printed.
QString confere44(const QString& cb, const QString& sBanco)
{
    // Comparing with digitos(cb) catches a letter, blank or sign that came in with a field while
    // the length stayed right. The frame takes 19 digits with the general digit, so another total
    // than 44 usually means a free field that is not 25 long.
    if (cb.size() != 44 || digitos(cb) != cb)
        throw TErroBoleto(s("Não foi possível montar o código de barras do banco %1: confira a agência, a conta, a "
                            "carteira e o nosso número.")
                              .arg(sBanco));
    return cb;
}

// A field the bank fixes in width: its digits zero-padded, longer is refused by name.
QString cabe(const QString& v, int n, const QString& sCampo, const QString& sBanco)
{
    const QString d = v.trimmed();
    // Leading zeros count here: "00123" is refused for a width of 4, where numero would shorten
    // it. The content is not examined, so a letter is left to a later check, and an empty value
    // becomes n zeros.
    if (d.size() > n)
        throw TErroBoleto(s("%1 requer que o campo %2 tenha no máximo %3 dígitos: \"%4\".")
                              .arg(sBanco, sCampo, QString::number(n), d));
    return zeros(d, n);
}

// Caixa's service lines and payment place, the same for its two collections.
QString orientacoesCaixa()
{
    return s("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) \r\nPara pessoas com deficiência "
             "auditiva ou de fala: 0800 726 2492 \r\nOuvidoria: 0800 725 7474\r\n www.caixa.gov.br ");
}
QString localCaixa() { return s("Preferencialmente nas Casas Lotéricas até o valor limite"); }

} // namespace boleto_bancos

// ---- Itaú -------------------------------------------------------------------------------

TZvBancoItau::TZvBancoItau(TZvBanco& dono)
    : TZvBancoClass(dono)
{
    Digito = 7;
    Nome = QStringLiteral("Banco Itau");
    Numero = 341;
    TamanhoMaximoNossoNum = 8;
    TamanhoAgencia = 4;
    TamanhoConta = 5;
    TamanhoCarteira = 3;
    UsaDigitoAgencia = false;
}

// Takes modulo 10 over wallet and 8-digit number for the wallets in the set, and over agency,
// account, wallet and number for the others. A wallet that is not listed therefore still gets a
// digit, but one that depends on the account.
QString TZvBancoItau::CalcularDigitoVerificador(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    static const QSet<QString> carteirasSoNumero = {
        QStringLiteral("116"), QStringLiteral("117"), QStringLiteral("119"), QStringLiteral("134"), QStringLiteral("135"),
        QStringLiteral("136"), QStringLiteral("104"), QStringLiteral("147"), QStringLiteral("105"), QStringLiteral("112"),
        QStringLiteral("212"), QStringLiteral("166"), QStringLiteral("113"), QStringLiteral("126"), QStringLiteral("131"),
        QStringLiteral("145"), QStringLiteral("150"), QStringLiteral("168")};
    const QString nn = zeros(t.NossoNumero(), 8);
    const TZvCedente& c = t.DUDuRozide().Cedente;
    const QString base = carteirasSoNumero.contains(t.Carteira()) ? t.Carteira() + nn
                                                                   : c.Agencia() + c.Conta() + t.Carteira() + nn;
    return QString::number(TZvCalcDigito::Modulo10(base));
}

// The wallet chooses between two layouts of the free field, both 25 long: 3 + 8 + 7 + 5 + digit +
// "0" with the client's code, or 3 + 8 + digit + 4 + 5 + account digit + "000" without it.
QString TZvBancoItau::MontarCodigoBarras(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const TZvCedente& c = t.DUDuRozide().Cedente;
    // the wallets whose free field carries the document's number and the client's code Itaú gives
    static const QSet<QString> comCodigoDoCliente = {QStringLiteral("106"), QStringLiteral("107"), QStringLiteral("122"),
                                                     QStringLiteral("142"), QStringLiteral("143"), QStringLiteral("195"),
                                                     QStringLiteral("196"), QStringLiteral("198")};
    QString livre;
    if (comCodigoDoCliente.contains(t.Carteira())) {
        const QString seu = digitos(t.NumeroDocumento);
        const QString cliente = digitos(c.CodigoCedente);
        // The size is tested on the digits left after filtering, so "NF-123" counts as 3 and
        // enters the bar code as 0000123. An empty value is refused here because zeros would turn
        // it into seven noughts of the right length.
        if (seu.isEmpty() || seu.size() > 7)
            throw TErroBoleto(s("Na carteira %1 do Banco Itau o número do documento deve ter de 1 a 7 números.").arg(t.Carteira()));
        if (cliente.isEmpty() || cliente.size() > 5)
            throw TErroBoleto(s("Na carteira %1 do Banco Itau informe o código do cliente (até 5 números) no código do cedente.")
                                  .arg(t.Carteira()));
        // In this layout the digit is taken over the 23 digits just laid out, not over the title's
        // number as such, so CalcularDigitoVerificador has no part in it.
        const QString base = t.Carteira() + zeros(t.NossoNumero(), 8) + zeros(seu, 7) + zeros(cliente, 5);
        livre = base + QString::number(TZvCalcDigito::Modulo10(base)) + QStringLiteral("0");
    } else {
        // The account's digit is added without padding: when it is missing the field has 24 digits
        // and confere44 refuses the code.
        livre = t.Carteira() + zeros(t.NossoNumero(), 8) + CalcularDigitoVerificador(t) + zeros(digitos(c.Agencia()), 4) +
                zeros(digitos(c.Conta()), 5) + digitos(c.ContaDigito) + QStringLiteral("000");
    }
    return confere44(ComDigitoGeral(InicioCodigoBarras(t) + livre), Nome);
}

QString TZvBancoItau::MontarCampoNossoNumero(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    // The number is padded to 8 just as in the digit's base, so printed number and digit agree.
    // Wallet 109 and number 123 print as 109/00000123- and the digit.
    return t.Carteira() + QLatin1Char('/') + zeros(t.NossoNumero(), 8) + QLatin1Char('-') + CalcularDigitoVerificador(t);
}

QString TZvBancoItau::MontarCampoCodigoCedente(const TZvTitulo& t) const
{
    const TZvCedente& c = t.DUDuRozide().Cedente;
    return c.Agencia() + QLatin1Char('/') + c.Conta() + QLatin1Char('-') + c.ContaDigito;
}

// ---- Bradesco ---------------------------------------------------------------------------

TZvBancoBradesco::TZvBancoBradesco(TZvBanco& dono)
    : TZvBancoClass(dono)
{
    Digito = 2;
    Nome = QStringLiteral("Bradesco");
    Numero = 237;
    TamanhoMaximoNossoNum = 11;
    TamanhoAgencia = 4;
    TamanhoConta = 7;
    TamanhoCarteira = 2;
}

namespace boleto_bancos {
// Bradesco's digit, modulo 11 with weights 2..7: remainder 1 "P", 0 "0", else 11 - r; the banks
// it collects for use it over their own numbers.
QString digitoBradesco(const QString& sDocumento)
{
    const int r = TZvCalcDigito::RestoModulo11(sDocumento, 2, 7);
    // 11 - r would be 10 here and 11 for a remainder of 0, neither of them a single character; a
    // remainder of 4 gives 7. Because the result can be a letter it is returned as text, and the
    // bar codes of the banks that use it leave it out.
    if (r == 1)
        return QStringLiteral("P");
    if (r == 0)
        return QStringLiteral("0");
    return QString::number(11 - r);
}
// Bradesco's free field for the banks it collects for: agency, wallet, the number of 11, the
// account's last seven, "0".
QString livreBradesco(const TZvTitulo& t, const QString& sCarteira, const QString& sNosso11, const QString& sBanco)
{
    const TZvCedente& c = t.DUDuRozide().Cedente;
    // 4 + 2 + 11 + 7 + 1 = 25. Agency, wallet and number are refused when too long, while the
    // account is cut to its last seven digits without an error.
    return cabe(digitos(c.Agencia()), 4, s("Agência"), sBanco) + cabe(sCarteira, 2, s("Carteira"), sBanco) +
           cabe(sNosso11, 11, s("Nosso Número"), sBanco) + zeros(digitos(c.Conta()).right(7), 7) + QStringLiteral("0");
}
// Shared by the three classes that collect through this bank, so a change to the format reaches
// their slips together.
QString cedenteBradesco(const TZvTitulo& t)
{
    const TZvCedente& c = t.DUDuRozide().Cedente;
    return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.Conta() + QLatin1Char('-') + c.ContaDigito;
}
} // namespace boleto_bancos

QString TZvBancoBradesco::CalcularDigitoVerificador(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    // The wallet stands to the left of the number, so a number short of its 11 digits would move
    // the wallet to other weights and change the digit.
    return digitoBradesco(t.Carteira() + t.NossoNumero());
}

QString TZvBancoBradesco::MontarCodigoBarras(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const TZvCedente& c = t.DUDuRozide().Cedente;
    // Wallet and number are joined as they come: they must already have 2 and 11 digits, or the
    // field misses its 25 and confere44 throws. The digits of agency and account are not part of
    // it.
    const QString livre = zeros(digitos(c.Agencia()), 4) + t.Carteira() + t.NossoNumero() + zeros(c.Conta().right(7), 7) +
                          QStringLiteral("0");
    return confere44(ComDigitoGeral(InicioCodigoBarras(t) + livre), Nome);
}

QString TZvBancoBradesco::MontarCampoNossoNumero(const TZvTitulo& t) const
{
    return t.Carteira() + QLatin1Char('/') + t.NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(t);
}

QString TZvBancoBradesco::MontarCampoCodigoCedente(const TZvTitulo& t) const
{
    const TZvCedente& c = t.DUDuRozide().Cedente;
    return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.Conta() + QLatin1Char('-') + c.ContaDigito;
}

// ---- Banco do Brasil --------------------------------------------------------------------

TZvBancoBrasil::TZvBancoBrasil(TZvBanco& dono)
    : TZvBancoClass(dono)
{
    Digito = 9;
    Nome = QStringLiteral("Banco do Brasil");
    Numero = 1;
    // Zero because the width depends on agreement and wallet; CalcularTamMaximoNossoNumero works
    // it out for the title at hand.
    TamanhoMaximoNossoNum = 0;
    TamanhoConta = 12;
    TamanhoAgencia = 4;
    TamanhoCarteira = 2;
    CodigosMoraAceitos = QStringLiteral("123");
}

int TZvBancoBrasil::CalcularTamMaximoNossoNumero(const QString& sCarteira, const QString& sNossoNumero,
                                                 const QString&) const
{
    // The agreement is read from the beneficiary, and the third argument is unnamed and has no
    // effect. Without agreement or wallet no width can be chosen, so both are refused before the
    // sizes are looked at.
    const QString convenio = DUDuRozide().Cedente.Convenio;
    if (convenio.isEmpty())
        throw TErroBoleto(s("Banco do Brasil requer que o Convênio do Cedente seja informado."));
    if (sCarteira.isEmpty())
        throw TErroBoleto(s("Banco do Brasil requer que a carteira seja informada antes do Nosso Número."));
    const qsizetype L = convenio.trimmed().size();
    const QString W = sCarteira.trimmed();
    const qsizetype N = sNossoNumero.trimmed().size();
    const bool b1618 = W == QStringLiteral("16") || W == QStringLiteral("18");
    // the free number of 17 digits: with a six-digit agreement in wallets 16 and 18 any number
    // past the agreement's five (the size is decided on the number as typed, before its padding)
    if ((L == 6 && b1618 && N > 5) || (L == 7 && W == QStringLiteral("18") && N > 10))
        return 17;
    // A shorter agreement leaves more room for the number: 4 + 7 and 6 + 5 both make the 11 digits
    // that ComporNossoNumero builds. An agreement of 5 is padded to 6 there, hence 5 digits for it
    // too.
    if (L <= 4)
        return 7;
    if (L == 5)
        return 5;
    if (L == 6) {
        // Wallet 18 gives 5 here and wallet 16 gives 11, but in both a typed number of more than 5
        // digits has already returned 17 above.
        static const QSet<QString> cinco = {QStringLiteral("12"), QStringLiteral("15"), QStringLiteral("17"),
                                            QStringLiteral("18")};
        return cinco.contains(W) ? 5 : 11;
    }
    return 10;
}

// Joins agreement and number into the number the slip carries: 17 digits in the free form, 17 for
// a seven-digit agreement with a ten-digit number, and 11 for a shorter agreement whose number
// fits. Agreement 1234 and number 56 give 12340000056. The digit, the bar code and the printed
// field take the number from here, which keeps them in step.
QString TZvBancoBrasil::ComporNossoNumero(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const QString C = DUDuRozide().Cedente.Convenio;
    const QString n = t.NossoNumero();
    // The width is asked for with the number as the title holds it, because the free form is
    // recognised by length: more than 5 digits with a six-digit agreement in wallet 16 or 18.
    const int S = CalcularTamMaximoNossoNumero(t.Carteira(), n, C);
    const bool b1618 = t.Carteira() == QStringLiteral("16") || t.Carteira() == QStringLiteral("18");
    if (b1618 && C.size() == 6 && S == 17)
        return zeros(n, 17);
    if (C.size() <= 4)
        return zeros(C, 4) + zeros(n, 7);
    if (C.size() <= 6)
        return zeros(C, 6) + zeros(n, 5);
    // right(10) also handles a number typed with the agreement in front: of 12345670000000089 the
    // ten digits 0000000089 remain, so the agreement is not doubled.
    if (C.size() == 7)
        return zeros(C, 7) + n.right(10);
    return n;
}

// Tells whether the number is printed without a check digit. That holds for the long forms: a
// seven-digit agreement, or the free number under a six-digit one.
bool TZvBancoBrasil::SemDigito(const TZvTitulo& t) const
{
    const QString C = DUDuRozide().Cedente.Convenio;
    if (C.size() == 7)
        return true;
    return C.size() == 6 && CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), C) == 17;
}

QString TZvBancoBrasil::CalcularDigitoVerificador(const TZvTitulo& t) const
{
    // The weights run from 9 down to 2, counted from the right. They mirror 2 to 9 (each is 11
    // minus the other), so the remainder itself is the digit and no subtraction from 11 follows. A
    // remainder of 10 has no single figure and becomes X.
    const int r = TZvCalcDigito::RestoModulo11(ComporNossoNumero(t), 9, 2);
    return r == 10 ? QStringLiteral("X") : QString::number(r);
}

QString TZvBancoBrasil::MontarCodigoBarras(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const TZvCedente& c = t.DUDuRozide().Cedente;
    const QString C = c.Convenio;
    const QString nn = ComporNossoNumero(t);
    const bool b1618 = t.Carteira() == QStringLiteral("16") || t.Carteira() == QStringLiteral("18");
    QString livre;
    if (b1618 && C.size() == 6 && CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), C) == 17) {
        // 6 + 17 + 2 = 25: the free number takes the room of agency, account and wallet, which are
        // left out.
        livre = C + nn + QStringLiteral("21");
    } else {
        // Six zeros, the 17-digit number and the wallet make 25. With a shorter agreement the
        // number has 11 digits, and agency 4, account 8 and wallet 2 fill up the rest.
        if (C.size() == 7)
            livre += QStringLiteral("000000");
        livre += nn;
        // Going through an integer drops the leading zeros of an account kept at 12 digits:
        // 000000012345 becomes 00012345. zeros alone would leave the 12 digits and spoil the
        // length.
        if (C.size() <= 6)
            livre += zeros(digitos(c.Agencia()), 4) + zeros(QString::number(digitos(c.Conta()).toInt()), 8);
        livre += t.Carteira();
    }
    return confere44(ComDigitoGeral(InicioCodigoBarras(t) + livre), Nome);
}

QString TZvBancoBrasil::MontarCampoNossoNumero(const TZvTitulo& t) const
{
    const QString nn = ComporNossoNumero(t);
    return SemDigito(t) ? nn : nn + QLatin1Char('-') + CalcularDigitoVerificador(t);
}

QString TZvBancoBrasil::MontarCampoCodigoCedente(const TZvTitulo& t) const
{
    const TZvCedente& c = t.DUDuRozide().Cedente;
    // The account is printed without the zeros it may be padded with, so 000000012345 shows as
    // 12345.
    return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + QString::number(c.Conta().toInt()) +
           QLatin1Char('-') + c.ContaDigito;
}

// ---- Caixa SIGCB ------------------------------------------------------------------------

TZvCaixaEconomica::TZvCaixaEconomica(TZvBanco& dono)
    : TZvBancoClass(dono)
{
    using namespace boleto_bancos;
    Numero = 104;
    Digito = 0;
    Nome = QStringLiteral("Caixa Economica Federal");
    TamanhoAgencia = 5;
    TamanhoMaximoNossoNum = 15;
    TamanhoCarteira = 2;
    OrientacoesBanco = {orientacoesCaixa()};
}

QString TZvCaixaEconomica::TextoLocalPagamento() const
{
    using namespace boleto_bancos;
    return localCaixa();
}

// Puts wallet and sender into two digits: RG starts with 1 and SR with 2, and the second digit is
// 4 when t.CarteiraEnvio is tceCedente and 1 otherwise. Number, check digit and bar code pass
// through here, so another wallet stops them with an error.
int TZvCaixaEconomica::CodigoCarteiraEnvio(const QString& sCarteira, const TZvTitulo& t) const
{
    const bool bCedente = t.CarteiraEnvio == TZvCarteiraEnvio::tceCedente;
    if (sCarteira == QStringLiteral("RG"))
        return bCedente ? 14 : 11;
    if (sCarteira == QStringLiteral("SR"))
        return bCedente ? 24 : 21;
    throw TErroBoleto(s("Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\""));
}

QString TZvCaixaEconomica::NossoNumeroComCarteira(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    // Two digits of wallet and sender and 15 of number, 17 together. MontarCodigoBarras cuts this
    // text by position, so its widths must not change alone.
    return QString::number(CodigoCarteiraEnvio(t.Carteira(), t)) + zeros(digitos(t.NossoNumero()), 15).left(15);
}

// Uses the mirrored weights 9 to 2, so the remainder is the digit. A 10 becomes 0 and not a
// letter, because this digit also enters the bar code. TZvCaixaEconomicaSICOB calls it too, so a
// change reaches both collections.
QString TZvCaixaEconomica::DigitoCaixa(const QString& sBase)
{
    const int r = TZvCalcDigito::RestoModulo11(sBase, 9, 2);
    return QString::number(r == 10 ? 0 : r);
}

QString TZvCaixaEconomica::CalcularDigitoVerificador(const TZvTitulo& t) const
{
    return DigitoCaixa(NossoNumeroComCarteira(t));
}

QString TZvCaixaEconomica::CalcularDVCedente(const TZvTitulo& t) const
{
    // Covers the last six digits, while the bar code writes the whole code. A code longer than six
    // makes the free field too long and is refused by confere44, instead of being printed with the
    // digit of its tail.
    return DigitoCaixa(t.DUDuRozide().Cedente.CodigoCedente.right(6));
}

QString TZvCaixaEconomica::MontarCodigoBarras(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const QString N = NossoNumeroComCarteira(t);
    // The 17 digits are interleaved: with N = 14000000000000123 the part behind the beneficiary's
    // digit is 000, 1, 000, 4, 000000123. That makes 6 + 1 + 3 + 1 + 3 + 1 + 9 = 24, and
    // DigitoCaixa over these 24 gives the 25th.
    const QString campo = zeros(t.DUDuRozide().Cedente.CodigoCedente, 6) + CalcularDVCedente(t) + N.mid(2, 3) + N.mid(0, 1) +
                          N.mid(5, 3) + N.mid(1, 1) + N.mid(8, 9);
    return confere44(ComDigitoGeral(InicioCodigoBarras(t) + campo + DigitoCaixa(campo)), Nome);
}

QString TZvCaixaEconomica::MontarCampoNossoNumero(const TZvTitulo& t) const
{
    return NossoNumeroComCarteira(t) + QLatin1Char('-') + CalcularDigitoVerificador(t);
}

QString TZvCaixaEconomica::MontarCampoCodigoCedente(const TZvTitulo& t) const
{
    const TZvCedente& c = t.DUDuRozide().Cedente;
    // The agency may be kept with five places (TamanhoAgencia), but the slip shows the last four.
    return c.Agencia().right(4) + QLatin1Char('/') + c.CodigoCedente + QLatin1Char('-') + CalcularDVCedente(t);
}

// ---- Caixa SICOB ------------------------------------------------------------------------

TZvCaixaEconomicaSICOB::TZvCaixaEconomicaSICOB(TZvBanco& dono)
    : TZvBancoClass(dono)
{
    using namespace boleto_bancos;
    Numero = 104;
    Digito = 0;
    Nome = QStringLiteral("Caixa Economica Federal");
    // sized by the wallet (CalcularTamMaximoNossoNumero)
    TamanhoMaximoNossoNum = 0;
    TamanhoAgencia = 5;
    TamanhoConta = 8;
    OrientacoesBanco = {orientacoesCaixa()};
}

QString TZvCaixaEconomicaSICOB::TextoLocalPagamento() const
{
    using namespace boleto_bancos;
    return localCaixa();
}

namespace boleto_bancos {
// Text that is not a number gives 0 and so does not match 870; an empty agreement counts the same
// way.
int convenio3(const QString& sConvenio) { return sConvenio.left(3).toInt(); }
} // namespace boleto_bancos

// Where the wallet sets no limit the typed length is returned, so the number is accepted at its
// own size. NossoNumeroComposto then keeps as many digits as it has room for, counted from the
// right.
int TZvCaixaEconomicaSICOB::CalcularTamMaximoNossoNumero(const QString& sCarteira, const QString& sNossoNumero,
                                                         const QString& sConvenio) const
{
    using namespace boleto_bancos;
    if (convenio3(sConvenio) == 870 && sCarteira == QStringLiteral("SR"))
        return 15;
    if (sCarteira == QStringLiteral("CR"))
        return 10;
    return int(sNossoNumero.size());
}

// The wallet gives the leading digits and the right end of the typed number the rest: for 123, SR
// gives 8200000123, CS gives 0000000123 and another wallet 9000000123. The electronic form under
// agreement 870 has 15 digits, the others 10, and MontarCodigoBarras picks its layout by that
// length.
QString TZvCaixaEconomicaSICOB::NossoNumeroComposto(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const QString d = digitos(t.NossoNumero());
    const TZvCedente& c = t.DUDuRozide().Cedente;
    // the "SR" forms fill with zeros too: a blank would put a space into the bar code
    if (t.Carteira() == QStringLiteral("SR")) {
        if (convenio3(c.Convenio) == 870 && c.TipoCarteira == TZvTipoCarteira::tctEletronica)
            return QStringLiteral("8") + zeros(d.right(14), 14);
        return QStringLiteral("82") + zeros(d.right(8), 8);
    }
    if (t.Carteira() == QStringLiteral("CS"))
        return zeros(d.right(10), 10);
    return QStringLiteral("9") + zeros(d.right(9), 9);
}

QString TZvCaixaEconomicaSICOB::CalcularDigitoVerificador(const TZvTitulo& t) const
{
    return TZvCaixaEconomica::DigitoCaixa(NossoNumeroComposto(t));
}

// Gives one of two digits for the beneficiary: with the agency, over its last four digits and the
// code's last eleven; without it, over the code's last eight. The printed beneficiary field asks
// for the first.
QString TZvCaixaEconomicaSICOB::CalcularDVCedente(const TZvTitulo& t, bool bUsaAgencia) const
{
    const TZvCedente& c = t.DUDuRozide().Cedente;
    const QString base = bUsaAgencia ? c.Agencia().right(4) + c.CodigoCedente.right(11) : c.CodigoCedente.right(8);
    return QString::number(TZvCalcDigito::Modulo11(base));
}

// bConta8 decides whether the code's last eight digits stand in 8 or in 12 places. The added zeros
// move the agency four places further left, so the two widths can give different digits for the
// same account.
QString TZvCaixaEconomicaSICOB::CalcularDVAgenciaConta(bool bConta8) const
{
    using namespace boleto_bancos;
    const TZvCedente& c = DUDuRozide().Cedente;
    return QString::number(TZvCalcDigito::Modulo11(c.Agencia() + zeros(c.CodigoCedente.right(8), bConta8 ? 8 : 12)));
}

// A wallet other than CR, SR and DE falls through to 11 and raises no error, unlike
// CodigoCarteiraEnvio in the other collection.
int TZvCaixaEconomicaSICOB::CodigoCarteira(const QString& sCarteira)
{
    if (sCarteira == QStringLiteral("CR"))
        return 12;
    if (sCarteira == QStringLiteral("SR"))
        return 14;
    if (sCarteira == QStringLiteral("DE"))
        return 41;
    return 11;
}

QString TZvCaixaEconomicaSICOB::MontarCodigoBarras(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const TZvCedente& c = t.DUDuRozide().Cedente;
    const QString N = NossoNumeroComposto(t);
    const QString A = c.Agencia().right(4);
    const QString K = zeros(c.CodigoCedente.right(11), 11);
    // The number's length selects the layout. Ten digits: 10 + agency 4 + code 11 = 25. Fifteen
    // digits: the code's last five, agency 4, "87" and the number without its leading 8, so 5 + 4
    // + 2 + 14 = 25.
    const QString livre = N.size() <= 11 ? N + A + K : K.right(5) + A + QStringLiteral("87") + N.right(14);
    return confere44(ComDigitoGeral(InicioCodigoBarras(t) + livre), Nome);
}

QString TZvCaixaEconomicaSICOB::MontarCampoNossoNumero(const TZvTitulo& t) const
{
    return NossoNumeroComposto(t) + QLatin1Char('-') + CalcularDigitoVerificador(t);
}

QString TZvCaixaEconomicaSICOB::MontarCampoCodigoCedente(const TZvTitulo& t) const
{
    const TZvCedente& c = t.DUDuRozide().Cedente;
    // Splits an 11-digit code into 3 and 8: 87000000123 prints as 870.00000123 behind the agency.
    // The digit is the one taken with the agency, since both are shown together.
    const QString k = c.CodigoCedente.right(11);
    return c.Agencia().right(4) + QLatin1Char('.') + k.left(3) + QLatin1Char('.') + c.CodigoCedente.right(8) +
           QLatin1Char('-') + CalcularDVCedente(t, true);
}

// ---- Santander --------------------------------------------------------------------------

TZvBancoSantander::TZvBancoSantander(TZvBanco& dono)
    : TZvBancoClass(dono)
{
    Numero = 33;
    Digito = 7;
    Nome = QStringLiteral("Santander");
    TamanhoMaximoNossoNum = 12;
    TamanhoCarteira = 3;
    TamanhoConta = 11;
}

QString TZvBancoSantander::CalcularDigitoVerificador(const TZvTitulo& t) const
{
    // The number goes in without padding. Zeros in front would add nothing to the weighted sum, so
    // the digit also fits the 12 places printed on the slip.
    return QString::number(TZvCalcDigito::Modulo11(t.NossoNumero()));
}

QString TZvBancoSantander::MontarCodigoBarras(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const TZvCedente& c = t.DUDuRozide().Cedente;
    // 1 + 7 + 13 + 1 + 3 = 25. The 13 hold the number with its digit behind it, padded as one
    // piece, so a short number gets its zeros in front and the digit stays last.
    const QString livre = QStringLiteral("9") + cabe(c.CodigoCedente, 7, s("Código do Cedente"), Nome) +
                          zeros(t.NossoNumero() + CalcularDigitoVerificador(t), 13) + QStringLiteral("0") +
                          cabe(c.Modalidade, 3, s("Modalidade"), Nome);
    return confere44(ComDigitoGeral(InicioCodigoBarras(t) + livre), Nome);
}

QString TZvBancoSantander::MontarCampoNossoNumero(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    return zeros(t.NossoNumero(), 12) + QLatin1Char(' ') + CalcularDigitoVerificador(t);
}

QString TZvBancoSantander::MontarCampoCodigoCedente(const TZvTitulo& t) const
{
    const TZvCedente& c = t.DUDuRozide().Cedente;
    return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.CodigoCedente;
}

// ---- Sicredi ----------------------------------------------------------------------------

TZvBancoSicredi::TZvBancoSicredi(TZvBanco& dono)
    : TZvBancoClass(dono)
{
    Numero = 748;
    Digito = 10;
    Nome = QStringLiteral("Sicredi");
    TamanhoMaximoNossoNum = 8;
    TamanhoAgencia = 4;
    TamanhoConta = 5;
    TamanhoCarteira = 1;
    CodigosMoraAceitos = QStringLiteral("AB");
    CodigosGeracaoAceitos = QStringLiteral("23456789");
}

QString TZvBancoSicredi::CalcularDigitoVerificador(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const TZvCedente& c = t.DUDuRozide().Cedente;
    // AgenciaDigito holds a two-digit post here and not a check digit; the error text in
    // MontarCodigoBarras calls it "Posto". The year is part of the base, so the same sequence can
    // get another digit in another year.
    const QString base = c.Agencia() + zeros(c.AgenciaDigito, 2) + zeros(c.CodigoCedente, 5) +
                         t.DataDocumento.toString(QStringLiteral("yy")) + t.CodigoGeracao() + t.NossoNumero().right(5);
    return QString::number(TZvCalcDigito::Modulo11(base));
}

// Prints year, generation code, sequence and digit: sequence 13 of 2025 with code 2 starts
// 25/200013- and ends with the digit.
QString TZvBancoSicredi::MontarCampoNossoNumero(const TZvTitulo& t) const
{
    return t.DataDocumento.toString(QStringLiteral("yy")) + QLatin1Char('/') + t.CodigoGeracao() + t.NossoNumero().right(5) +
           QLatin1Char('-') + CalcularDigitoVerificador(t);
}

// Without slash and hyphen 2 + 1 + 5 + 1 = 9 digits remain, the form the bar code takes.
QString TZvBancoSicredi::NossoNumeroImpresso(const TZvTitulo& t) const { return boleto_bancos::digitos(MontarCampoNossoNumero(t)); }

QString TZvBancoSicredi::MontarCodigoBarras(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    // An invalid QDate formats as empty text, so the number would lose its two year digits; the
    // missing date is named here instead of ending in a message about the length.
    if (!t.DataDocumento.isValid())
        throw TErroBoleto(s("Sicredi requer a data do documento: o ano faz parte do nosso número."));
    const TZvCedente& c = t.DUDuRozide().Cedente;
    const QString modalidade = c.Modalidade.trimmed().isEmpty() ? QStringLiteral("1") : c.Modalidade.trimmed().left(1);
    // 1 + 1 + 9 + 4 + 2 + 5 + 2 = 24. Modulo 11 over exactly these gives the 25th digit, so
    // nothing may be appended before it is calculated.
    QString livre = modalidade + QStringLiteral("1") + NossoNumeroImpresso(t) +
                    cabe(digitos(c.Agencia()), 4, s("Agência"), Nome) + cabe(c.AgenciaDigito, 2, s("Posto"), Nome) +
                    cabe(digitos(c.CodigoCedente), 5, s("Código do Cedente"), Nome) + QStringLiteral("10");
    livre += QString::number(TZvCalcDigito::Modulo11(livre));
    return confere44(ComDigitoGeral(InicioCodigoBarras(t) + livre), Nome);
}

QString TZvBancoSicredi::MontarCampoCodigoCedente(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const TZvCedente& c = t.DUDuRozide().Cedente;
    return c.Agencia() + QLatin1Char('.') + zeros(c.AgenciaDigito, 2) + QLatin1Char('.') + zeros(c.CodigoCedente, 5);
}

// Names the file by beneficiary code, month and day, the month as one character: 1 to 9, then O, N
// and D. Code 12345 gives 12345305.CRM on 5 March and 12345O05.CRM on 5 October.
QString TZvBancoSicredi::CalcularNomeArquivoRemessa() const
{
    const TDUDuRozide& b = DUDuRozide();
    // A configured name is returned as it is, whether or not the file exists; the search for a
    // free name is skipped.
    if (!b.NomeArqRemessa.isEmpty())
        return QDir(b.DirArqRemessa).filePath(b.NomeArqRemessa);
    const QDate hoje = b.AgoraOuRelogio().date();
    const int m = hoje.month();
    const QString mes = m <= 9 ? QString::number(m) : QString(QLatin1Char("OND"[m - 10]));
    const QString base = QDir(b.DirArqRemessa).filePath(b.Cedente.CodigoCedente.trimmed().left(5) + mes +
                                                         hoje.toString(QStringLiteral("dd")));
    // The list's order is the order of the day's files: .CRM first, .rm2 for the second, .rm9 for
    // the ninth and .rm0 for the tenth. Once the ten names are taken the call throws, so a file
    // already there is not offered for overwriting.
    QStringList nomes{base + QStringLiteral(".CRM")};
    for (int i = 2; i <= 9; ++i)
        nomes << base + QStringLiteral(".rm") + QString::number(i);
    nomes << base + QStringLiteral(".rm0");
    for (const QString& n : nomes)
        if (!QFileInfo::exists(n))
            return n;
    throw TErroBoleto(s("Número máximo de 10 arquivos de remessa alcançado"));
}

// ---- Sicoob -----------------------------------------------------------------------------

TZvBancoob::TZvBancoob(TZvBanco& dono)
    : TZvBancoClass(dono)
{
    Digito = 0;
    Nome = QStringLiteral("SICOOB");
    Numero = 756;
    TamanhoMaximoNossoNum = 7;
    TamanhoCarteira = 1;
    TamanhoConta = 8;
    CodigosMoraAceitos = QStringLiteral("012");
}

QString TZvBancoob::CalcularDigitoVerificador(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const TZvCedente& c = t.DUDuRozide().Cedente;
    // The code takes 10 places here but 7 in the bar code. The fixed widths matter because the
    // weights below are counted from the left: a missing zero would shift the digits behind it to
    // other weights.
    const QString base = cabe(c.Agencia(), 4, s("Agência"), Nome) + cabe(c.CodigoCedente, 10, s("Código do Cedente"), Nome) +
                         cabe(t.NossoNumero(), 7, s("Nosso Número"), Nome);
    // digitValue returns -1 for a character that is not a digit, which would distort the sum
    // without an error.
    if (digitos(base) != base)
        throw TErroBoleto(s("SICOOB requer agência, código do cedente e nosso número só com dígitos: \"%1\".").arg(base));
    // The weights repeat over the 21 digits. Agency 0001, code 0000000001 and number 0000002 add
    // up to 7 + 1 + 6 = 14; the remainder is 3 and the digit 8. Remainders 0 and 1 would give 11
    // and 10, which both become 0.
    static const int pesos[4] = {3, 1, 9, 7};
    int soma = 0;
    for (int i = 0; i < base.size(); ++i)
        soma += base.at(i).digitValue() * pesos[i % 4];
    const int d = 11 - soma % 11;
    return QString::number(d >= 10 ? 0 : d);
}

QString TZvBancoob::MontarCodigoBarras(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const QString w = t.Carteira().trimmed();
    if (w != QStringLiteral("1") && w != QStringLiteral("3"))
        throw TErroBoleto(s("Carteira Inválida.") + QStringLiteral("\r\n") + s("Utilize \"1\" ou \"3\"."));
    const TZvCedente& c = t.DUDuRozide().Cedente;
    // Wallet 1, agency 4, modality 2, code 7, number with digit 8 and instalment 3 make 25. A
    // Parcela of 0 or below counts as the first instalment, 001.
    const QString livre = w + cabe(digitos(c.Agencia()), 4, s("Agência"), Nome) +
                          cabe(c.Modalidade, 2, s("Modalidade"), Nome) +
                          cabe(c.CodigoCedente, 7, s("Código do Cedente"), Nome) +
                          zeros(t.NossoNumero() + CalcularDigitoVerificador(t), 8) +
                          QString::number(qMax(1, t.Parcela)).rightJustified(3, QLatin1Char('0'));
    return confere44(ComDigitoGeral(InicioCodigoBarras(t) + livre), Nome);
}

QString TZvBancoob::MontarCampoNossoNumero(const TZvTitulo& t) const
{
    return t.NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(t);
}

QString TZvBancoob::MontarCampoCodigoCedente(const TZvTitulo& t) const
{
    const TZvCedente& c = t.DUDuRozide().Cedente;
    return c.Agencia() + QLatin1Char('/') + c.CodigoCedente;
}

// ---- HSBC -------------------------------------------------------------------------------

TZvBancoHSBC::TZvBancoHSBC(TZvBanco& dono)
    : TZvBancoClass(dono)
{
    Numero = 399;
    Digito = 9;
    Nome = QStringLiteral("HSBC");
    TamanhoMaximoNossoNum = 13;
    TamanhoAgencia = 4;
    TamanhoConta = 5;
    TamanhoCarteira = 3;
}

namespace boleto_bancos {
// Compares the trimmed wallet, as the size calculation and the bar code do, so that a stray blank
// does not switch the title to the other number format.
bool csb(const TZvTitulo& t) { return t.Carteira().trimmed() == QStringLiteral("CSB"); }
} // namespace boleto_bancos

int TZvBancoHSBC::CalcularTamMaximoNossoNumero(const QString& sCarteira, const QString&, const QString&) const
{
    // An empty wallet would otherwise fall into the 13-digit case unnoticed.
    if (sCarteira.trimmed().isEmpty())
        throw TErroBoleto(s("Banco HSBC requer que a carteira seja informada antes do Nosso Número."));
    // the registered wallet's width is the title's, not the bank's: a later CNR title keeps 13
    return sCarteira.trimmed() == QStringLiteral("CSB") ? 5 : TamanhoMaximoNossoNum;
}

// Returns three characters: the digit of the number, a fixed 4 and the digit of a sum. The sum
// adds number, first digit and 4 read as one value of 15 digits, the due date as ddMMyy
// (05/03/2025 counts as 50325, no date as 0) and the beneficiary code. A change of due date or
// code can therefore change the printed digits.
QString TZvBancoHSBC::CalcularDigitoVerificador(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const QString n = zeros(t.NossoNumero().right(13), 13);
    const QString d1 = QString::number(TZvCalcDigito::Modulo11(n));
    const QString codigo = t.DUDuRozide().Cedente.CodigoCedente.trimmed();
    // toLongLong below gives 0 for text that is not a number, and the sum would then belong to
    // another code. Letters, inner blanks and an empty code are refused first.
    if (codigo.isEmpty() || digitos(codigo) != codigo || codigo.size() > 7)
        throw TErroBoleto(s("HSBC requer que o campo Código do Cedente tenha até 7 dígitos: \"%1\".").arg(codigo));
    const qint64 soma = (n + d1 + QStringLiteral("4")).toLongLong() +
                        (t.Vencimento.isValid() ? t.Vencimento.toString(QStringLiteral("ddMMyy")).toLongLong() : 0) +
                        codigo.toLongLong();
    return d1 + QStringLiteral("4") + QString::number(TZvCalcDigito::Modulo11(QString::number(soma)));
}

// Day of the year in three places, then the last digit of the year: 05/03/2025 is day 64 and gives
// 0645. Without a date four zeros keep the bar code at its length.
QString TZvBancoHSBC::DataJuliana(const QDate& d)
{
    if (!d.isValid())
        return QStringLiteral("0000");
    return QString::number(d.dayOfYear()).rightJustified(3, QLatin1Char('0')) + QString::number(d.year() % 10);
}

QString TZvBancoHSBC::MontarCampoNossoNumero(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    if (!csb(t))
        return t.NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(t);
    const QString nn = t.NossoNumero();
    // A number of more than five digits is taken to carry the agreement already; a shorter one
    // gets it put in front. Agreement 12345 and number 00067 give 1234500067, and a modulo 11
    // digit with weights 2 to 7 makes it 11 long.
    const QString v = nn.size() > 5 ? nn.right(10) : cabe(t.DUDuRozide().Cedente.Convenio, 5, s("Convênio"), Nome) + nn.right(5);
    return v.right(10) + QString::number(TZvCalcDigito::Modulo11(v, 2, 7));
}

QString TZvBancoHSBC::MontarCampoCodigoCedente(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const TZvCedente& c = t.DUDuRozide().Cedente;
    return csb(t) ? c.Agencia() + QLatin1Char('-') + c.CodigoCedente : c.CodigoCedente;
}

QString TZvBancoHSBC::MontarCodigoBarras(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const QString w = t.Carteira().trimmed();
    if (w != QStringLiteral("CSB") && w != QStringLiteral("CNR"))
        throw TErroBoleto(s("Carteira Inválida.") + QStringLiteral("\r\n") + s("Utilize \"CSB\", \"CNR\", \"1\" ou \"2\""));
    const TZvCedente& c = t.DUDuRozide().Cedente;
    QString livre;
    // CSB takes the 11 digits of the printed number, then 4 + 5 + 2 + 3, together 25. CNR takes
    // code 7, number 13, due date 4 and a final 2, also 25; there the number goes in without its
    // check digits.
    if (w == QStringLiteral("CSB"))
        livre = zeros(MontarCampoNossoNumero(t), 13).right(11) + cabe(digitos(c.Agencia()), 4, s("Agência"), Nome) +
                cabe(digitos(c.Conta()), 5, s("Conta"), Nome) + cabe(digitos(c.ContaDigito), 2, s("Dígito da Conta"), Nome) +
                QStringLiteral("001");
    else
        livre = cabe(c.CodigoCedente, 7, s("Código do Cedente"), Nome) + zeros(t.NossoNumero().right(13), 13) +
                DataJuliana(t.Vencimento) + QStringLiteral("2");
    return confere44(ComDigitoGeral(InicioCodigoBarras(t) + livre), Nome);
}

// ---- Banco do Nordeste ------------------------------------------------------------------

TZvBancoNordeste::TZvBancoNordeste(TZvBanco& dono)
    : TZvBancoClass(dono)
{
    Numero = 4;
    Digito = 3;
    Nome = QStringLiteral("Banco do Nordeste");
    TamanhoMaximoNossoNum = 7;
    TamanhoAgencia = 4;
    TamanhoConta = 7;
    TamanhoCarteira = 1;
}

QString TZvBancoNordeste::CarteiraToTipoOperacao(const QString& sCarteira)
{
    static const QHash<QString, QString> tipos = {
        {QStringLiteral("1"), QStringLiteral("21")}, {QStringLiteral("2"), QStringLiteral("41")},
        {QStringLiteral("4"), QStringLiteral("21")}, {QStringLiteral("5"), QStringLiteral("41")},
        {QStringLiteral("6"), QStringLiteral("31")}, {QStringLiteral("I"), QStringLiteral("51")}};
    // An unknown wallet comes back unchanged, so an operation type can be given directly.
    // MontarCodigoBarras then accepts it if it consists of two digits.
    return tipos.value(sCarteira, sCarteira);
}

QString TZvBancoNordeste::CalcularDigitoVerificador(const TZvTitulo& t) const
{
    // The weights stop at 8 for this bank: a number of 7 digits uses 2 to 8 once, and an eighth
    // digit would start again at 2.
    return QString::number(TZvCalcDigito::Modulo11(t.NossoNumero(), 2, 8));
}

QString TZvBancoNordeste::MontarCampoNossoNumero(const TZvTitulo& t) const
{
    return t.NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(t);
}

QString TZvBancoNordeste::MontarCampoCodigoCedente(const TZvTitulo& t) const
{
    const TZvCedente& c = t.DUDuRozide().Cedente;
    return c.Agencia() + QStringLiteral(" / ") + c.Conta() + QLatin1Char('-') + c.ContaDigito;
}

// Shows the operation type in place of the wallet, so wallet 2 prints as 41.
QString TZvBancoNordeste::MontarCampoCarteira(const TZvTitulo& t) const { return CarteiraToTipoOperacao(t.Carteira()); }

QString TZvBancoNordeste::MontarCodigoBarras(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const TZvCedente& c = t.DUDuRozide().Cedente;
    // an operation type the table does not know must still be two digits, or the code is not 44
    const QString tipo = CarteiraToTipoOperacao(t.Carteira());
    if (tipo.size() != 2 || digitos(tipo) != tipo)
        throw TErroBoleto(s("Carteira Inválida.") + QStringLiteral("\r\n") + s("Utilize \"1\", \"2\", \"4\", \"5\", \"6\" ou \"I\""));
    // 4 + 7 + 1 + 7 + 1 + 2 + 3 = 25. The number is joined without padding and must already have
    // its 7 digits.
    const QString livre = cabe(digitos(c.Agencia()), 4, s("Agência"), Nome) + cabe(digitos(c.Conta()), 7, s("Conta"), Nome) +
                          cabe(c.ContaDigito, 1, s("Dígito da Conta"), Nome) + t.NossoNumero() +
                          CalcularDigitoVerificador(t) + tipo + QStringLiteral("000");
    return confere44(ComDigitoGeral(InicioCodigoBarras(t) + livre), Nome);
}

// ---- Bic through Bradesco ---------------------------------------------------------------

namespace boleto_bancos {
// Sets the constants of the collecting bank on the classes that go through it. The number is
// limited to 6 because 11 places are to be filled and two of these classes put five digits in
// front. TZvBancoSafraBradesco, whose number takes the 11 by itself, changes the width afterwards.
void constantesBradesco(TZvBancoClass& b)
{
    b.Numero = 237;
    b.Digito = 2;
    b.Nome = QStringLiteral("Bradesco");
    b.TamanhoMaximoNossoNum = 6;
    b.TamanhoAgencia = 4;
    b.TamanhoConta = 7;
    b.TamanhoCarteira = 2;
}
// The modality's digits 2-3 and the beneficiary code of 3 that lead Bic's number at Bradesco.
QString prefixoBic(const TZvTitulo& t)
{
    const TZvCedente& c = t.DUDuRozide().Cedente;
    const QString m = c.Modalidade.trimmed();
    if (m.size() != 3 || digitos(m) != m)
        throw TErroBoleto(s("Bradesco requer que o campo Modalidade tenha 3 dígitos: \"%1\".").arg(m));
    const QString k = c.CodigoCedente.trimmed();
    if (k.size() != 3 || digitos(k) != k)
        throw TErroBoleto(s("Bradesco requer que o campo Código do Cedente tenha 3 dígitos: \"%1\".").arg(k));
    // Modality 123 and code 456 give 23456, and a six-digit number then completes the 11 places in
    // livreBradesco. The exact widths above guarantee five digits here; a shorter prefix would be
    // filled with zeros by cabe and not be noticed.
    return m.mid(1, 2) + k;
}
} // namespace boleto_bancos

TZvBancoBic::TZvBancoBic(TZvBanco& dono)
    : TZvBancoClass(dono)
{
    using namespace boleto_bancos;
    constantesBradesco(*this);
}

QString TZvBancoBic::CalcularDigitoVerificador(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    // The digit covers the wallet and the number with its prefix, the same text that
    // MontarCampoNossoNumero prints before the hyphen.
    return digitoBradesco(t.Carteira() + prefixoBic(t) + t.NossoNumero());
}

// A second digit apart from the printed one: it covers the whole modality and the number, leaves
// out wallet and beneficiary code, uses weights 2 to 9 and does not yield a letter. Remainders 0
// and 10 give 1, 1 gives 0, and 5 gives 6.
QString TZvBancoBic::CalcularDigitoVerificadorArquivo(const TZvTitulo& t) const
{
    const int r = TZvCalcDigito::RestoModulo11(t.DUDuRozide().Cedente.Modalidade + t.NossoNumero(), 2, 9);
    if (r == 0 || r == 10)
        return QStringLiteral("1");
    if (r == 1)
        return QStringLiteral("0");
    return QString::number(11 - r);
}

QString TZvBancoBic::MontarCodigoBarras(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    // The title must hold the number without the prefix, since it is added here; with the prefix
    // typed in as well, cabe would refuse more than 11 digits.
    return confere44(ComDigitoGeral(InicioCodigoBarras(t) + livreBradesco(t, t.Carteira(), prefixoBic(t) + t.NossoNumero(), Nome)),
                     Nome);
}

QString TZvBancoBic::MontarCampoNossoNumero(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    return t.Carteira() + QLatin1Char('/') + prefixoBic(t) + t.NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(t);
}

QString TZvBancoBic::MontarCampoCodigoCedente(const TZvTitulo& t) const { return boleto_bancos::cedenteBradesco(t); }

// ---- Sicoob through Bradesco ------------------------------------------------------------

TZvBancoBradescoSICOOB::TZvBancoBradescoSICOOB(TZvBanco& dono)
    : TZvBancoClass(dono)
{
    using namespace boleto_bancos;
    constantesBradesco(*this);
}

QString TZvBancoBradescoSICOOB::MontarNossoNumero(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    // An invalid date formats as empty text. The number would shrink to 9 digits, livreBradesco
    // would fill it up to 11 with zeros, and confere44 would see a correct length, so the date is
    // checked here.
    if (!t.DataDocumento.isValid())
        throw TErroBoleto(s("Bradesco requer a data do documento: o ano faz parte do nosso número."));
    // Year 2, agreement 3 and number 6 make 11: 2025, agreement 123 and number 000045 give
    // 25123000045.
    return t.DataDocumento.toString(QStringLiteral("yy")) + cabe(t.DUDuRozide().Cedente.Convenio, 3, s("Convênio"), Nome) +
           t.NossoNumero();
}

QString TZvBancoBradescoSICOOB::CalcularDigitoVerificador(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    // A fixed 9 takes the place that the wallet has in TZvBancoBic; the title's wallet has no
    // influence on this digit.
    return digitoBradesco(QStringLiteral("9") + MontarNossoNumero(t));
}

QString TZvBancoBradescoSICOOB::MontarCodigoBarras(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    return confere44(ComDigitoGeral(InicioCodigoBarras(t) + livreBradesco(t, zeros(digitos(t.Carteira()), 2), MontarNossoNumero(t), Nome)),
                     Nome);
}

QString TZvBancoBradescoSICOOB::MontarCampoNossoNumero(const TZvTitulo& t) const
{
    // The digit follows without a separator and may be P, so the text must not be treated as a
    // number.
    return MontarNossoNumero(t) + CalcularDigitoVerificador(t);
}

QString TZvBancoBradescoSICOOB::MontarCampoCodigoCedente(const TZvTitulo& t) const { return boleto_bancos::cedenteBradesco(t); }

// ---- Safra ------------------------------------------------------------------------------

TZvBancoSafra::TZvBancoSafra(TZvBanco& dono)
    : TZvBancoClass(dono)
{
    Numero = 422;
    Digito = 7;
    Nome = QStringLiteral("Banco Safra");
    TamanhoAgencia = 4;
    TamanhoConta = 8;
    TamanhoCarteira = 1;
    TamanhoMaximoNossoNum = 9;
}

QString TZvBancoSafra::CalcularDigitoVerificador(const TZvTitulo& t) const
{
    const int r = TZvCalcDigito::RestoModulo11(t.NossoNumero(), 2, 9);
    // 11 - r would be 11 for a remainder of 0 and 10 for a remainder of 1; they become 1 and 0. A
    // remainder of 4 gives 7.
    if (r == 0)
        return QStringLiteral("1");
    return QString::number(r == 1 ? 0 : 11 - r);
}

// The agency and the account with their digits, as the remittance writes them: 5 and 9.
QString TZvBancoSafra::MontarCodigoBarras(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const TZvCedente& c = t.DUDuRozide().Cedente;
    // 1 + 4 + 1 + 8 + 1 + 9 + 1 = 25. The number goes in without padding and without its check
    // digit, so it must arrive with 9 digits.
    const QString livre = QStringLiteral("7") + cabe(digitos(c.Agencia()), 4, s("Agência"), Nome) +
                          cabe(digitos(c.AgenciaDigito), 1, s("Dígito da Agência"), Nome) +
                          cabe(digitos(c.Conta()), 8, s("Conta"), Nome) + cabe(digitos(c.ContaDigito), 1, s("Dígito da Conta"), Nome) +
                          t.NossoNumero() + QStringLiteral("2");
    return confere44(ComDigitoGeral(InicioCodigoBarras(t) + livre), Nome);
}

QString TZvBancoSafra::MontarCampoNossoNumero(const TZvTitulo& t) const
{
    return t.NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(t);
}

QString TZvBancoSafra::MontarCampoCodigoCedente(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const TZvCedente& c = t.DUDuRozide().Cedente;
    // Both parts behind the slash come from CodigoCedente, the sixth character being printed as
    // the digit: 123456 shows as 12345-6.
    return zeros(c.Agencia(), 5) + QLatin1Char('/') + zeros(c.CodigoCedente.left(5), 5) + QLatin1Char('-') + c.CodigoCedente.mid(5, 1);
}

// ---- Safra through Bradesco -------------------------------------------------------------

TZvBancoSafraBradesco::TZvBancoSafraBradesco(TZvBanco& dono)
    : TZvBancoClass(dono)
{
    using namespace boleto_bancos;
    constantesBradesco(*this);
    // Has to follow constantesBradesco, which sets 6. The number here fills the 11 places by
    // itself, so the methods below add no prefix.
    TamanhoMaximoNossoNum = 11;
}

QString TZvBancoSafraBradesco::CalcularDigitoVerificador(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    return digitoBradesco(t.Carteira() + t.NossoNumero());
}

QString TZvBancoSafraBradesco::MontarCodigoBarras(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    return confere44(ComDigitoGeral(InicioCodigoBarras(t) + livreBradesco(t, t.Carteira(), t.NossoNumero(), Nome)), Nome);
}

QString TZvBancoSafraBradesco::MontarCampoNossoNumero(const TZvTitulo& t) const
{
    return t.Carteira() + QLatin1Char('/') + t.NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(t);
}

QString TZvBancoSafraBradesco::MontarCampoCodigoCedente(const TZvTitulo& t) const { return boleto_bancos::cedenteBradesco(t); }

// ---- The periphery banks ----------------------------------------------------------------

namespace boleto_bancos {

// A number the bank fixes in width: its leading zeros may go, a digit never; longer is refused by
// the field's name, an empty one too where the bank needs it.
QString numero(const QString& v, int n, const QString& sCampo, const QString& sBanco, bool bExigido = false)
{
    // Filtering comes before measuring, so points and hyphens in an account do not count towards
    // the width.
    QString d = digitos(v);
    if (bExigido && d.isEmpty())
        throw TErroBoleto(s("%1 requer que o campo %2 seja informado.").arg(sBanco, sCampo));
    // Stops as soon as the width fits: "000123" in 4 places becomes 0123, while "012345" loses one
    // zero, still has five digits and is refused. cabe would refuse both.
    while (d.size() > n && d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    if (d.size() > n)
        throw TErroBoleto(s("%1 requer que o campo %2 tenha no máximo %3 dígitos: \"%4\".")
                              .arg(sBanco, sCampo, QString::number(n), v.trimmed()));
    return zeros(d, n);
}

} // namespace boleto_bancos

// ---- Cecred -----------------------------------------------------------------------------

TZvBancoCecred::TZvBancoCecred(TZvBanco& dono)
    : TZvBancoClass(dono)
{
    Numero = 85;
    Digito = 1;
    Nome = QStringLiteral("Banco Cecred");
    TamanhoMaximoNossoNum = 17;
    TamanhoConta = 8;
    TamanhoAgencia = 4;
    TamanhoCarteira = 2;
}

int TZvBancoCecred::CalcularTamMaximoNossoNumero(const QString&, const QString&, const QString&) const
{
    // The width is fixed, but the account supplies the first eight digits in MontarNossoNumero, so
    // its absence is reported already when the size is asked for.
    if (DUDuRozide().Cedente.Conta().isEmpty())
        throw TErroBoleto(s("Banco Cecred requer que a Conta seja informada."));
    return 17;
}

QString TZvBancoCecred::MontarNossoNumero(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const TZvCedente& c = t.DUDuRozide().Cedente;
    if (c.Conta().isEmpty())
        throw TErroBoleto(s("Banco Cecred requer que a Conta seja informada."));
    // Account with its digit in 8 places, then the number in 9: account 12345, digit 6 and number
    // 78 give 00123456000000078. A number stored at 17 digits still fits if the surplus is leading
    // zeros, which numero drops.
    return numero(c.Conta() + c.ContaDigito, 8, s("Conta"), Nome, true) +
           numero(t.NossoNumero(), 9, s("Nosso Número"), Nome, true);
}

QString TZvBancoCecred::CalcularDigitoVerificador(const TZvTitulo& t) const
{
    // With weights from 9 down to 2 the remainder is the digit, and 10 becomes 1. Neither the
    // printed number nor the bar code carries this digit.
    const int r = TZvCalcDigito::RestoModulo11(MontarNossoNumero(t), 9, 2);
    return r == 10 ? QStringLiteral("1") : QString::number(r);
}

QString TZvBancoCecred::MontarCodigoBarras(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const TZvCedente& c = t.DUDuRozide().Cedente;
    // Agreement 6, account and number 17, wallet 2: 25. The agreement is required because zeros in
    // its place would still give a code of 44 digits.
    const QString livre = numero(c.Convenio, 6, s("Convênio"), Nome, true) + MontarNossoNumero(t) +
                          t.Carteira().trimmed().leftJustified(2, QLatin1Char('0'));
    return confere44(ComDigitoGeral(InicioCodigoBarras(t) + livre), Nome);
}

QString TZvBancoCecred::MontarCampoNossoNumero(const TZvTitulo& t) const { return MontarNossoNumero(t); }

QString TZvBancoCecred::MontarCampoCodigoCedente(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const TZvCedente& c = t.DUDuRozide().Cedente;
    return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + numero(c.Conta(), 8, s("Conta"), Nome) +
           QLatin1Char('-') + c.ContaDigito;
}

// ---- Mercantil --------------------------------------------------------------------------

TZvBancoMercantil::TZvBancoMercantil(TZvBanco& dono)
    : TZvBancoClass(dono)
{
    Digito = 1;
    Nome = QStringLiteral("Banco Mercantil");
    Numero = 389;
    TamanhoMaximoNossoNum = 6;
    TamanhoCarteira = 2;
}

QString TZvBancoMercantil::Modalidade() const
{
    const QString m = DUDuRozide().Cedente.Modalidade;
    // A modality that is not two characters long, an empty one included, gives way to 22. Digit
    // and full number both read it through here and so agree on it.
    return m.trimmed().size() == 2 ? m : QStringLiteral("22");
}

QString TZvBancoMercantil::CalcularDigitoVerificador(const TZvTitulo& t) const
{
    const TZvCedente& c = t.DUDuRozide().Cedente;
    // Covers agency, modality, wallet and number, the parts MontarNossoNumeroCompleto writes
    // before the digit, and fills the number at the right as it does. The two have to be changed
    // together.
    return QString::number(TZvCalcDigito::Modulo11(c.Agencia() + Modalidade() + t.Carteira() +
                                                   t.NossoNumero().leftJustified(6, QLatin1Char('0'))));
}

QString TZvBancoMercantil::MontarNossoNumeroCompleto(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const TZvCedente& c = t.DUDuRozide().Cedente;
    const QString r = cabe(c.Agencia(), 4, s("Agência"), Nome) + Modalidade() +
                      cabe(t.Carteira(), 2, s("Carteira"), Nome) + t.NossoNumero().leftJustified(6, QLatin1Char('0')) +
                      CalcularDigitoVerificador(t);
    // 4 + 2 + 2 + 6 + 1 = 15. cabe limits agency and wallet, but leftJustified does not cut, so a
    // number of more than 6 digits shows up here.
    if (r.size() != 15)
        throw TErroBoleto(s("Banco Mercantil requer agência de 4, carteira de 2 e nosso número de até 6 dígitos."));
    return r;
}

QString TZvBancoMercantil::MontarCodigoBarras(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const QString codigo = t.DUDuRozide().Cedente.CodigoCedente.trimmed();
    if (codigo.size() > 9)
        throw TErroBoleto(s("Banco Mercantil requer que o campo Código do Cedente tenha no máximo 9 dígitos: \"%1\".").arg(codigo));
    // 15 + 9 + 1 = 25. The last digit tells whether the title has a discount, so ValorDesconto
    // must be set before the bar code is built.
    const QString livre = MontarNossoNumeroCompleto(t) + codigo.leftJustified(9, QLatin1Char('0')) +
                          (t.ValorDesconto.Positivo() ? QStringLiteral("2") : QStringLiteral("0"));
    return confere44(ComDigitoGeral(InicioCodigoBarras(t) + livre), Nome);
}

// Leaves out the agency's four digits; modality, wallet, number and digit remain, 11 characters.
QString TZvBancoMercantil::MontarCampoNossoNumero(const TZvTitulo& t) const { return MontarNossoNumeroCompleto(t).mid(4); }

QString TZvBancoMercantil::MontarCampoCodigoCedente(const TZvTitulo& t) const
{
    const TZvCedente& c = t.DUDuRozide().Cedente;
    return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.CodigoCedente;
}

// ---- The ASBACE key ---------------------------------------------------------------------

QString ChaveAsbace::Digitos(const QString& s23)
{
    // The first digit is modulo 10 over the input, the second modulo 11 with weights 2 to 7 over
    // the input and the first digit. The input may be shorter than the parameter's name says:
    // TZvBanrisul also passes an 8-digit number.
    int d1 = TZvCalcDigito::Modulo10(s23);
    for (;;) {
        const int r = TZvCalcDigito::RestoModulo11(s23 + QString::number(d1), 2, 7);
        if (r != 1)
            return QString::number(d1) + QString::number(r == 0 ? 0 : 11 - r);
        // A remainder of 1 would need a second digit of 10, so the first digit is raised by one,
        // with 9 turning to 0. It stands at the right end with weight 2: one more lifts the
        // remainder from 1 to 3, and the step from 9 to 0 brings it to 5, so the second pass ends
        // the loop.
        d1 = (d1 + 1) % 10;
    }
}

// ---- BRB --------------------------------------------------------------------------------

TZvBancoBRB::TZvBancoBRB(TZvBanco& dono)
    : TZvBancoClass(dono)
{
    Digito = 1;
    Nome = QStringLiteral("BRB");
    Numero = 70;
    TamanhoMaximoNossoNum = 12;
    TamanhoAgencia = 3;
    TamanhoConta = 6;
    TamanhoCarteira = 3;
}

QString TZvBancoBRB::MontarChaveASBACE(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const TZvCedente& c = t.DUDuRozide().Cedente;
    const QString m = c.Modalidade.trimmed();
    // numero would write an empty modality as 0, so it is refused beforehand.
    if (m.isEmpty())
        throw TErroBoleto(s("Campo Modalidade não informado, impossivel continuar."));
    // 3 + 3 + 6 + 1 + 1 + 6 + 3 = 23, and the two key digits make the 25 of the free field.
    // TamanhoMaximoNossoNum is 12, but the number has six places here: numero drops leading zeros
    // to make it fit and refuses it otherwise.
    const QString base = QStringLiteral("000") + numero(c.Agencia(), 3, s("Agência"), Nome) +
                         numero(c.Conta(), 6, s("Conta"), Nome) + numero(c.ContaDigito, 1, s("Dígito da Conta"), Nome) +
                         numero(m, 1, s("Modalidade"), Nome) + numero(t.NossoNumero(), 6, s("Nosso Número"), Nome) +
                         QStringLiteral("070");
    return base + ChaveAsbace::Digitos(base);
}

QString TZvBancoBRB::MontarCodigoBarras(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    return confere44(ComDigitoGeral(InicioCodigoBarras(t) + MontarChaveASBACE(t)), Nome);
}

// The printed number is the tail of the key behind its first 13 digits: modality, six digits of
// number, 070 and the two key digits, 12 together.
QString TZvBancoBRB::MontarCampoNossoNumero(const TZvTitulo& t) const { return MontarChaveASBACE(t).mid(13); }

QString TZvBancoBRB::MontarCampoCodigoCedente(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const TZvCedente& c = t.DUDuRozide().Cedente;
    bool ok = false;
    const qint64 conta = c.Conta().trimmed().toLongLong(&ok);
    // A failed conversion returns 0 and would print an account of zeros; ok tells that apart from
    // a real 0.
    if (!ok)
        throw TErroBoleto(s("BRB requer a conta só com dígitos: \"%1\".").arg(c.Conta()));
    // Brought to at least six digits so that the account splits by threes: 12345 prints as
    // 012.345.
    const QString k = QString::number(conta).rightJustified(6, QLatin1Char('0'));
    return QStringLiteral("000-") + zeros(c.Agencia(), 3) + QLatin1Char('.') + k.left(k.size() - 3) + QLatin1Char('.') +
           k.right(3) + QLatin1Char('-') + zeros(c.ContaDigito, 1);
}

// ---- Banco da Amazônia ------------------------------------------------------------------

TZvBancoAmazonia::TZvBancoAmazonia(TZvBanco& dono)
    : TZvBancoClass(dono)
{
    Digito = 5;
    Nome = s("Banco da Amazônia");
    Numero = 3;
    TamanhoMaximoNossoNum = 16;
    TamanhoConta = 7;
    TamanhoAgencia = 3;
    TamanhoCarteira = 3;
    CodigosMoraAceitos = QStringLiteral("123");
}

int TZvBancoAmazonia::CalcularTamMaximoNossoNumero(const QString&, const QString&, const QString&) const
{
    const QString c = DUDuRozide().Cedente.Convenio.trimmed();
    if (c.isEmpty())
        throw TErroBoleto(s("Banco da Amazonia requer que o número do convênio seja informado."));
    // An agreement of up to 4 characters leaves 16 places for the number, a longer one 10. The
    // arguments are unused, which is why NossoNumeroCompleto can pass an empty agreement.
    return c.size() > 4 ? 10 : 16;
}

QString TZvBancoAmazonia::NossoNumeroCompleto(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    return zeros(t.NossoNumero(), CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), {}));
}

// Over the whole number, weights 9..2 from its last digit: the eleven digits the bank's rule
// names, and a digit that still checks a number of more.
QString TZvBancoAmazonia::CalcularDigitoVerificador(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    // The padding to 16 does not follow the printed width. Zeros in front add nothing to the sum,
    // so a 10-digit number gets the same digit with or without them.
    const int r = TZvCalcDigito::RestoModulo11(zeros(digitos(t.NossoNumero()), 16), 9, 2);
    return r == 0 ? QStringLiteral("0") : r == 1 ? QStringLiteral("X") : QString::number(11 - r);
}

QString TZvBancoAmazonia::MontarCodigoBarras(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const TZvCedente& c = t.DUDuRozide().Cedente;
    // 3 + 1 + 4 + 16 + 1 = 25. The number takes 16 places here whatever width the agreement
    // allows, and an agreement of more than 4 digits passes if the surplus is leading zeros.
    const QString livre = numero(c.Agencia(), 3, s("Agência"), Nome) + numero(c.AgenciaDigito, 1, s("Dígito da Agência"), Nome) +
                          numero(c.Convenio, 4, s("Convênio"), Nome, true) +
                          numero(t.NossoNumero(), 16, s("Nosso Número"), Nome) + QStringLiteral("8");
    return confere44(ComDigitoGeral(InicioCodigoBarras(t) + livre), Nome);
}

QString TZvBancoAmazonia::MontarCampoNossoNumero(const TZvTitulo& t) const
{
    const QString n = NossoNumeroCompleto(t);
    return t.DUDuRozide().Cedente.Convenio.size() == 4 ? n + QLatin1Char('.') + CalcularDigitoVerificador(t) : n;
}

QString TZvBancoAmazonia::MontarCampoCodigoCedente(const TZvTitulo& t) const
{
    const TZvCedente& c = t.DUDuRozide().Cedente;
    return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QStringLiteral(" / ") +
           QString::number(c.Conta().trimmed().toLongLong()) + QLatin1Char('-') + c.ContaDigito;
}

// ---- Banestes ---------------------------------------------------------------------------

TZvBancoBanestes::TZvBancoBanestes(TZvBanco& dono)
    : TZvBancoClass(dono)
{
    Digito = 3;
    Nome = QStringLiteral("Banestes");
    Numero = 21;
    TamanhoMaximoNossoNum = 8;
    TamanhoAgencia = 3;
    TamanhoConta = 11;
    TamanhoCarteira = 2;
}

QString TZvBancoBanestes::CalcularDigitoVerificador(const TZvTitulo& t) const
{
    // The second digit covers the number with the first one attached, so the order is fixed. The
    // weights reach 13 and do not repeat here: 8 digits use 2 to 9, and the 9 of the second step
    // use 2 to 10.
    const int d1 = TZvCalcDigito::Modulo11(t.NossoNumero(), 2, 13);
    const int d2 = TZvCalcDigito::Modulo11(t.NossoNumero() + QString::number(d1), 2, 13);
    return QString::number(d1) + QString::number(d2);
}

QString TZvBancoBanestes::CalcularCampoASBACE(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const TZvCedente& c = t.DUDuRozide().Cedente;
    const QString m = c.Modalidade.trimmed().isEmpty() ? QStringLiteral("4") : c.Modalidade.trimmed();
    // 8 + 11 + 1 + 3 = 23, and the two key digits make 25. They are not the pair from
    // CalcularDigitoVerificador, which is printed behind the number and stays out of the bar code.
    const QString base = numero(t.NossoNumero(), 8, s("Nosso Número"), Nome, true) +
                         numero(c.Conta(), 11, s("Conta"), Nome, true) + numero(m, 1, s("Modalidade"), Nome) +
                         QStringLiteral("021");
    return base + ChaveAsbace::Digitos(base);
}

QString TZvBancoBanestes::MontarCodigoBarras(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    // Kept in a member for ASBACE(), which has no title of its own. It belongs to the last title
    // built here, so ASBACE() must be read after this call and before the bar code of the next
    // title.
    m_asbace = CalcularCampoASBACE(t);
    return confere44(ComDigitoGeral(InicioCodigoBarras(t) + m_asbace), Nome);
}

QString TZvBancoBanestes::ASBACE() const
{
    QStringList g;
    // The 25 digits fall into six groups of four and a last one of a single digit.
    for (int i = 0; i < m_asbace.size(); i += 4)
        g << m_asbace.mid(i, 4);
    return g.join(QLatin1Char(' '));
}

QString TZvBancoBanestes::MontarCampoNossoNumero(const TZvTitulo& t) const
{
    return t.NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(t);
}

QString TZvBancoBanestes::MontarCampoCodigoCedente(const TZvTitulo& t) const
{
    const TZvCedente& c = t.DUDuRozide().Cedente;
    return c.Agencia() + QLatin1Char('/') + c.Conta();
}

// ---- Banrisul ---------------------------------------------------------------------------

TZvBanrisul::TZvBanrisul(TZvBanco& dono)
    : TZvBancoClass(dono)
{
    Numero = 41;
    Digito = 8;
    Nome = QStringLiteral("Banrisul");
    TamanhoMaximoNossoNum = 8;
    TamanhoAgencia = 4;
    TamanhoConta = 7;
    TamanhoCarteira = 1;
    CodigosMoraAceitos = QStringLiteral("01");
    OrientacoesBanco = {s("SAC       BANRISUL - 0800 646 1515") + QStringLiteral("\r\n") + s("OUVIDORIA BANRISUL - 0800 644 2200")};
}

QString TZvBanrisul::NossoNumeroComDigitos(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    // The number is brought to 8 digits before the two check digits are taken, so they cover the
    // text that is printed before the point.
    const QString n = numero(t.NossoNumero(), 8, s("Nosso Número"), Nome);
    return n + ChaveAsbace::Digitos(n);
}

QString TZvBanrisul::CodigoCedente7() const
{
    using namespace boleto_bancos;
    const QString d = digitos(DUDuRozide().Cedente.CodigoCedente);
    // Of nine digits the first seven are kept: 123456789 gives 1234567. Another length goes
    // through numero, which pads it or drops leading zeros, and refuses an empty or longer code.
    return d.size() == 9 ? d.left(7) : numero(d, 7, s("Código do Cedente"), Nome, true);
}

QString TZvBanrisul::MontarCodigoBarras(const TZvTitulo& t) const
{
    using namespace boleto_bancos;
    const TZvCedente& c = t.DUDuRozide().Cedente;
    // 1 + 1 + 4 + 7 + 8 + 2 = 23, and the key digits over these make 25. The number's own two
    // digits from NossoNumeroComDigitos do not appear, as the key digits cover the number along
    // with the rest.
    const QString base = QString(c.ResponEmissao == TZvResponEmissao::tbCliEmite ? QLatin1Char('2') : QLatin1Char('1')) +
                         QLatin1Char('1') + numero(c.Agencia(), 4, s("Agência"), Nome, true) + CodigoCedente7() +
                         numero(t.NossoNumero(), 8, s("Nosso Número"), Nome) + QStringLiteral("40");
    return confere44(ComDigitoGeral(InicioCodigoBarras(t) + base + ChaveAsbace::Digitos(base)), Nome);
}

QString TZvBanrisul::MontarCampoNossoNumero(const TZvTitulo& t) const
{
    const QString n = NossoNumeroComDigitos(t);
    return n.left(8) + QLatin1Char('.') + n.mid(8);
}

QString TZvBanrisul::MontarCampoCodigoCedente(const TZvTitulo& t) const
{
    const TZvCedente& c = t.DUDuRozide().Cedente;
    const QString k = c.CodigoCedente;
    // Cuts the code by position into 6, 1 and 2, so a code stored as 123456789 prints as
    // 123456.7.89. The positions fit a code of nine plain digits.
    return c.Agencia().left(4) + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + k.left(6) + QLatin1Char('.') + k.mid(6, 1) +
           QLatin1Char('.') + k.mid(7, 2);
}
