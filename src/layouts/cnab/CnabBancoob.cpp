// Sicoob's remittance in CNAB 400: header, one detail per title, trailer; its return detail.
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

#include <cmath>

namespace Cnab::cnab_bancoob {

using C = const TContexto&;

#define F CNAB_CAMPO

QString carteira(C c)
{
    if (c.t().Carteira().trimmed().isEmpty())
        throw TErroBoleto(QStringLiteral("Carteira Inválida.") + QStringLiteral("\r\n"));
    return c.t().Carteira().trimmed();
}
QString nossoNumeroComDigito(C c) { return c.t().NossoNumero() + c.boleto.Banco.CalcularDigitoVerificador(c.t()); }
QString emissao(C c) { return c.ced().ResponEmissao == TZvResponEmissao::tbCliEmite ? QStringLiteral("2") : QStringLiteral("1"); }
QString especie(const QString& e)
{
    static const QHash<QString, QString> h = {
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("CS"), QStringLiteral("04")},
        {QStringLiteral("ND"), QStringLiteral("11")}, {QStringLiteral("DS"), QStringLiteral("12")}};
    return h.value(e.trimmed(), e);
}
QString pessoa(TZvPessoa p)
{
    return p == TZvPessoa::pFisica ? QStringLiteral("01") : p == TZvPessoa::pJuridica ? QStringLiteral("02") : QStringLiteral("99");
}
// The message lines joined without a separator, the first forty characters.
QString mensagem(C c)
{
    QString r;
    for (const QString& l : c.t().Mensagem)
        r += l.trimmed();
    return r.left(40).trimmed();
}
// Four decimals as a whole number (the fine's percentage).
QString dezMil(double v) { return QString::number(std::llround(v * 10000.0)); }
// The bank reads the interest as a monthly rate: the daily amount over the title's value, for
// thirty days, in per cent with four decimals.
QString taxaMensal(const TZvTitulo& t)
{
    if (!t.ValorDocumento.Positivo())
        return QStringLiteral("0");
    // in ten-thousandths of a per cent, rounded half up: juros x 30 x 1.000.000 / valor
    const qint64 num = t.ValorMoraJuros.DezMilesimos() * 30 * 1000000;
    const qint64 den = t.ValorDocumento.DezMilesimos();
    return QString::number((num + den / 2) / den);
}
QString diasProtesto(const TZvTitulo& t)
{
    return t.DataProtesto.isValid() ? QString::number(Dias(t.Vencimento, t.DataProtesto)) : QStringLiteral("00");
}

const TRegistro kHeader{
    QStringLiteral("header"), 400,
    {K(1, QStringLiteral("01REMESSA01")), K(12, QStringLiteral("COBRANCA")), Brancos(20, 7),
     F(27, 4, "Agência", AL, Digitos(c.ced().Agencia())), F(31, 1, "Dígito da agência", AL, c.ced().AgenciaDigito),
     F(32, 9, "Código do cedente", N, c.ced().CodigoCedente.trimmed()), Brancos(41, 6),
     F(47, 30, "Nome do beneficiário", A, c.ced().Nome), F(77, 18, "Banco", A, QStringLiteral("756BANCOOBCED")),
     F(95, 6, "Data de gravação", D6, c.agora.date()), F(101, 7, "Número da remessa", N, c.iNumRemessa), Brancos(108, 287),
     K(395, QStringLiteral("000001"))}};

const TRegistro kDetalhe{
    QStringLiteral("detalhe"), 400,
    {K(1, QStringLiteral("1")),
     F(2, 2, "Tipo de inscrição", N, c.ced().TipoInscricao() == TZvPessoa::pFisica ? QStringLiteral("01") : QStringLiteral("02")),
     F(4, 14, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())), F(18, 4, "Agência", N, Digitos(c.ced().Agencia())),
     F(22, 1, "Dígito da agência", N, c.ced().AgenciaDigito), F(23, 9, "Conta", N, Digitos(c.ced().Conta()) + c.ced().ContaDigito),
     K(32, QStringLiteral("000000")), F(38, 25, "Seu número", A, c.t().SeuNumero.trimmed()),
     F(63, 12, "Nosso número", N, nossoNumeroComDigito(c)), F(75, 2, "Parcela", N, QString::number(qMax(1, c.t().Parcela))),
     K(77, QStringLiteral("00")), Brancos(79, 7), Zeros(86, 16), Brancos(102, 4), F(106, 1, "Emissão", N, emissao(c)),
     F(107, 2, "Modalidade", N, c.ced().Modalidade.trimmed()), F(109, 2, "Código de ocorrência", N, Movimento400(c.t().OcorrenciaOriginal)),
     F(111, 10, "Número do documento", A, c.t().NumeroDocumento.trimmed()), F(121, 6, "Vencimento", D6, c.t().Vencimento),
     F(127, 13, "Valor do título", N, Cents(c.t().ValorDocumento)), K(140, QStringLiteral("756")),
     F(143, 4, "Agência cobradora", N, Digitos(c.ced().Agencia())), F(147, 1, "Dígito da agência cobradora", AL, c.ced().AgenciaDigito),
     F(148, 2, "Espécie", A, especie(c.t().EspecieDoc)),
     F(150, 1, "Aceite", N, c.t().Aceite == TZvAceiteTitulo::atSim ? QStringLiteral("1") : QStringLiteral("0")),
     F(151, 6, "Data de emissão", D6, c.t().DataDocumento), F(157, 2, "Instrução 1", N, c.t().Instrucao1.trimmed()),
     F(159, 2, "Instrução 2", N, c.t().Instrucao2.trimmed()), F(161, 6, "Taxa de mora ao mês", N, taxaMensal(c.t())),
     F(167, 6, "Percentual de multa", N, dezMil(c.t().PercentualMulta)), F(173, 1, "Distribuição", N, emissao(c)),
     F(174, 6, "Data do desconto", D6, c.t().DataDesconto), F(180, 13, "Desconto", N, Cents(c.t().ValorDesconto)),
     K(193, QStringLiteral("9")), Zeros(194, 12), F(206, 13, "Abatimento", N, Cents(c.t().ValorAbatimento)),
     F(219, 2, "Tipo de inscrição do pagador", N, pessoa(c.t().Sacado.Pessoa)),
     F(221, 14, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF)), F(235, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado),
     F(275, 37, "Endereço do pagador", A, c.t().Sacado.Logradouro + QLatin1Char(' ') + c.t().Sacado.Numero),
     F(312, 15, "Bairro do pagador", A, c.t().Sacado.Bairro), F(327, 8, "CEP do pagador", A, c.t().Sacado.CEP),
     F(335, 15, "Cidade do pagador", A, c.t().Sacado.Cidade), F(350, 2, "UF do pagador", A, c.t().Sacado.UF),
     F(352, 40, "Mensagem", A, mensagem(c)), F(392, 2, "Dias de protesto", N, diasProtesto(c.t())), Brancos(394, 1),
     F(395, 6, "Sequência", N, c.iLinhas + 1)}};

const TRegistro kTrailer{QStringLiteral("trailer"), 400,
                         {K(1, QStringLiteral("9")), Brancos(2, 393), F(395, 6, "Sequência", N, c.iLinhas + 1)}};

// ---- CNAB 240 ---------------------------------------------------------------------------

using O = TZvTipoOcorrencia;

QString movimento240(O o)
{
    switch (o) {
    case O::toRemessaBaixar: return QStringLiteral("02");
    case O::toRemessaConcederAbatimento: return QStringLiteral("04");
    case O::toRemessaCancelarAbatimento: return QStringLiteral("05");
    case O::toRemessaAlterarVencimento: return QStringLiteral("06");
    case O::toRemessaConcederDesconto: return QStringLiteral("07");
    case O::toRemessaCancelarDesconto: return QStringLiteral("08");
    case O::toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    default: return QStringLiteral("01");
    }
}
QString inscricao(C c) { return c.ced().TipoInscricao() == TZvPessoa::pFisica ? QStringLiteral("1") : QStringLiteral("2"); }
QString ouZero(const QString& v) { return v.trimmed().isEmpty() ? QStringLiteral("0") : v.trimmed(); }
QString pessoa240(TZvPessoa p)
{
    return p == TZvPessoa::pFisica ? QStringLiteral("1") : p == TZvPessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("9");
}
// The interest code: the title's, or "1" with an amount and "0" without one when it has none.
QString codigoMora(const TZvTitulo& t)
{
    if (!t.CodigoMora().trimmed().isEmpty())
        return t.CodigoMora().trimmed();
    return t.ValorMoraJuros.Positivo() ? QStringLiteral("1") : QStringLiteral("0");
}
QString juros(const TZvTitulo& t)
{
    const QString m = codigoMora(t);
    if (m == QStringLiteral("1"))
        return Cents(t.ValorMoraJuros);
    if (m == QStringLiteral("2"))
        return dezMil(t.ValorMoraJuros.Reais());
    return QStringLiteral("0");
}
QString emissor(TZvResponEmissao r)
{
    switch (r) {
    case TZvResponEmissao::tbBancoEmite: return QStringLiteral("1");
    case TZvResponEmissao::tbBancoReemite: return QStringLiteral("3");
    case TZvResponEmissao::tbBancoNaoReemite: return QStringLiteral("4");
    default: return QStringLiteral("2");
    }
}
// 38-57: the number and its digit, "01", the modality ("02" when blank), "4" when the
// beneficiary prints; blanks when the bank does.
QString identificacao(C c)
{
    if (c.ced().ResponEmissao != TZvResponEmissao::tbCliEmite)
        return {};
    const QString m = c.ced().Modalidade.trimmed().isEmpty() ? QStringLiteral("02") : c.ced().Modalidade.trimmed();
    if (m.size() > 2)
        throw TErroBoleto(QStringLiteral("SICOOB requer a modalidade em dois dígitos: \"%1\".").arg(m));
    return nossoNumeroComDigito(c).rightJustified(10, QLatin1Char('0')) + QStringLiteral("01") + m.rightJustified(2, QLatin1Char('0')) +
           QStringLiteral("4");
}

const TRegistro kHeaderArquivo240{
    QStringLiteral("header de arquivo"), 240,
    {K(1, QStringLiteral("756")), K(4, QStringLiteral("0000")), K(8, QStringLiteral("0")), Brancos(9, 9),
     F(18, 1, "Tipo de inscrição", N, inscricao(c)), F(19, 14, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())),
     Brancos(33, 20), K(53, QStringLiteral("0")), F(54, 4, "Agência", N, Digitos(c.ced().Agencia())),
     F(58, 1, "Dígito da agência", A, ouZero(c.ced().AgenciaDigito)), F(59, 12, "Conta", N, Digitos(c.ced().Conta())),
     F(71, 1, "Dígito da conta", A, ouZero(c.ced().ContaDigito)), Brancos(72, 1), F(73, 30, "Nome do beneficiário", A, c.ced().Nome),
     F(103, 30, "Nome do banco", A, QStringLiteral("SICOOB")), Brancos(133, 10), K(143, QStringLiteral("1")),
     F(144, 8, "Data de geração", D8, c.agora.date()), F(152, 6, "Hora de geração", N, c.agora.time().toString(QStringLiteral("HHmmss"))),
     K(158, QStringLiteral("000001")), K(164, QStringLiteral("081")), K(167, QStringLiteral("00000")), Brancos(172, 69)}};

const TRegistro kHeaderLote240{
    QStringLiteral("header de lote"), 240,
    {K(1, QStringLiteral("756")), K(4, QStringLiteral("0001")), K(8, QStringLiteral("1")), K(9, QStringLiteral("R")),
     K(10, QStringLiteral("01")), Brancos(12, 2), K(14, QStringLiteral("040")), Brancos(17, 1),
     F(18, 1, "Tipo de inscrição", N, inscricao(c)), F(19, 15, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())),
     Brancos(34, 20), K(54, QStringLiteral("0")), F(55, 4, "Agência", N, Digitos(c.ced().Agencia())),
     F(59, 1, "Dígito da agência", A, ouZero(c.ced().AgenciaDigito)), F(60, 12, "Conta", N, Digitos(c.ced().Conta())),
     F(72, 1, "Dígito da conta", A, ouZero(c.ced().ContaDigito)), Brancos(73, 1), F(74, 30, "Nome do beneficiário", A, c.ced().Nome),
     Brancos(104, 80), F(184, 8, "Número da remessa", N, c.iNumRemessa), F(192, 8, "Data de gravação", D8, c.agora.date()),
     K(200, QStringLiteral("00000000")), Brancos(208, 33)}};

TRegistro segmento(QChar cSeg, int iNoTitulo)
{
    QList<TCampo> inicio = InicioSegmento(cSeg, 0, [](C c) { return QVariant(movimento240(c.t().OcorrenciaOriginal)); });
    inicio[3].fonte = [iNoTitulo](C c) { return QVariant(4 * c.iTitulo + iNoTitulo + 1); };
    return {QStringLiteral("segmento ") + cSeg, 240, inicio};
}

TRegistro segmentoP()
{
    TRegistro r = segmento(QLatin1Char('P'), 0);
    r.campos << K(18, QStringLiteral("0")) << F(19, 4, "Agência", N, Digitos(c.ced().Agencia()))
             << F(23, 1, "Dígito da agência", N, c.ced().AgenciaDigito) << F(24, 12, "Conta", N, Digitos(c.ced().Conta()))
             << F(36, 1, "Dígito da conta", N, c.ced().ContaDigito) << Brancos(37, 1)
             << F(38, 20, "Identificação do título", A, identificacao(c)) << F(58, 1, "Carteira", N, carteira(c))
             << K(59, QStringLiteral("0")) << Brancos(60, 1) << F(61, 1, "Emissão", N, emissor(c.ced().ResponEmissao))
             << K(62, QStringLiteral("2")) << F(63, 15, "Número do documento", A, c.t().NumeroDocumento)
             << F(78, 8, "Vencimento", D8, c.t().Vencimento) << F(86, 15, "Valor do título", N, Cents(c.t().ValorDocumento))
             << K(101, QStringLiteral("00000")) << Brancos(106, 1)
             << F(107, 2, "Espécie", A,
                  c.t().EspecieDoc == QStringLiteral("DM")    ? QStringLiteral("02")
                  : c.t().EspecieDoc == QStringLiteral("DMI") ? QStringLiteral("03")
                                                              : c.t().EspecieDoc)
             << F(109, 1, "Aceite", A, c.t().Aceite == TZvAceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N"))
             << F(110, 8, "Data do documento", D8, c.t().DataDocumento) << F(118, 1, "Código de juros", N, codigoMora(c.t()))
             << F(119, 8, "Data dos juros", D8, c.t().ValorMoraJuros.Positivo() ? c.t().DataMoraJuros : QDate())
             << F(127, 15, "Juros de mora", N, juros(c.t())) << F(142, 1, "Código de desconto", N, QString::number(int(c.t().TipoDesconto)))
             << F(143, 8, "Data do desconto", D8, c.t().ValorDesconto.Positivo() ? c.t().DataDesconto : QDate())
             << F(151, 15, "Desconto", N, Cents(c.t().ValorDesconto)) << F(166, 15, "IOF", N, Cents(c.t().ValorIOF))
             << F(181, 15, "Abatimento", N, Cents(c.t().ValorAbatimento)) << F(196, 25, "Seu número", A, c.t().SeuNumero)
             << K(221, QStringLiteral("1")) << F(222, 2, "Dias de protesto", N, diasProtesto(c.t())) << K(224, QStringLiteral("0"))
             << Brancos(225, 3) << K(228, QStringLiteral("09")) << K(230, QStringLiteral("0000000000")) << Brancos(240, 1);
    return r;
}

TRegistro segmentoQ()
{
    TRegistro r = segmento(QLatin1Char('Q'), 1);
    r.campos << F(18, 1, "Tipo de inscrição do pagador", N, pessoa240(c.t().Sacado.Pessoa))
             << F(19, 15, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF)) << F(34, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado)
             << F(74, 40, "Endereço do pagador", A,
                  c.t().Sacado.Logradouro + QLatin1Char(' ') + c.t().Sacado.Numero + QLatin1Char(' ') + c.t().Sacado.Complemento)
             << F(114, 15, "Bairro do pagador", A, c.t().Sacado.Bairro) << F(129, 8, "CEP do pagador", N, Digitos(c.t().Sacado.CEP))
             << F(137, 15, "Cidade do pagador", A, c.t().Sacado.Cidade) << F(152, 2, "UF do pagador", A, c.t().Sacado.UF)
             << F(154, 1, "Tipo de inscrição do avalista", N,
                  c.t().Sacado.SacadoAvalista.CNPJCPF.isEmpty() ? QStringLiteral("0") : pessoa240(c.t().Sacado.SacadoAvalista.Pessoa))
             << F(155, 15, "CNPJ/CPF do avalista", N, Inscricao(c.t().Sacado.SacadoAvalista.CNPJCPF))
             << F(170, 30, "Nome do avalista", A, c.t().Sacado.SacadoAvalista.NomeAvalista) << Brancos(200, 10)
             << K(210, QStringLiteral("000")) << Brancos(213, 28);
    return r;
}

TRegistro segmentoR()
{
    TRegistro r = segmento(QLatin1Char('R'), 2);
    r.campos << K(18, QStringLiteral("0")) << Zeros(19, 8) << Zeros(27, 15) << K(42, QStringLiteral("0")) << Zeros(43, 8)
             << Zeros(51, 15) << F(66, 1, "Código da multa", N, c.t().PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0"))
             << F(67, 8, "Data da multa", D8, c.t().PercentualMulta > 0 ? c.t().DataMoraJuros : QDate())
             << F(75, 15, "Multa", N, Dinheiro::Centavos(c.t().PercentualMulta))
             << Brancos(90, 10) << F(100, 40, "Mensagem 1", A, c.t().Mensagem.value(0))
             << F(140, 40, "Mensagem 2", A, c.t().Mensagem.value(1)) << Brancos(180, 20) << Zeros(200, 8) << Zeros(208, 3)
             << Zeros(211, 5) << Brancos(216, 1) << Zeros(217, 12) << Brancos(229, 2) << K(231, QStringLiteral("0")) << Brancos(232, 9);
    return r;
}

TRegistro segmentoS()
{
    TRegistro r = segmento(QLatin1Char('S'), 3);
    r.campos << K(18, QStringLiteral("3")) << Brancos(19, 222);
    return r;
}

const TRegistro kTrailerLote240{
    QStringLiteral("trailer de lote"), 240,
    {K(1, QStringLiteral("756")), K(4, QStringLiteral("0001")), K(8, QStringLiteral("5")), Brancos(9, 9),
     F(18, 6, "Registros do lote", N, 4 * c.iTitulos + 2), F(24, 6, "Títulos", N, c.iTitulos), Zeros(30, 17), Zeros(47, 6),
     Zeros(53, 17), Zeros(70, 46), Brancos(116, 125)}};

const TRegistro kTrailerArquivo240{
    QStringLiteral("trailer de arquivo"), 240,
    {K(1, QStringLiteral("756")), K(4, QStringLiteral("9999")), K(8, QStringLiteral("9")), Brancos(9, 9),
     K(18, QStringLiteral("000001")), F(24, 6, "Registros do arquivo", N, 4 * c.iTitulos + 4), K(30, QStringLiteral("000000")),
     Brancos(36, 205)}};

class TLayoutBancoob : public TLayoutCnab {
public:
    // CNAB 400 names the beneficiary in its first detail; CNAB 240 its agency and account (with
    // its digit) in the file header, its tax number in the batch header.
    QList<TCedenteNoRetorno> CedenteNoRetorno(bool b400) const override
    {
        if (b400)
            return {{1, {Lido(4, 14, "CNPJ/CPF"), Lido(18, 4, "Agência"), Lido(23, 8, "Conta")}}};
        return {{1, {Lido(19, 15, "CNPJ/CPF")}}, {0, {Lido(53, 5, "Agência"), Lido(63, 9, "Conta")}}};
    }
    bool Tem400() const override { return true; }
    QStringList Header400(C c) const override { return Maiusculas({Monta(kHeader, c)}); }
    QStringList Detalhe400(C c) const override { return Maiusculas({(carteira(c), Monta(kDetalhe, c))}); }
    QStringList Trailer400(C c) const override { return Maiusculas({Monta(kTrailer, c)}); }

    bool Tem240() const override { return true; }
    QStringList Header240(C c) const override { return {Monta(kHeaderArquivo240, c), Monta(kHeaderLote240, c)}; }
    QStringList Detalhe240(C c) const override
    {
        static const TRegistro p = segmentoP(), q = segmentoQ(), r = segmentoR(), s = segmentoS();
        return {Monta(p, c), Monta(q, c), Monta(r, c), Monta(s, c)};
    }
    QStringList Trailer240(C c) const override { return {Monta(kTrailerLote240, c), Monta(kTrailerArquivo240, c)}; }
    // Segment T carries the number at 40, within the twenty of the title's identification.
    QList<TRegistroRetorno> Retorno240() const override
    {
        QList<TRegistroRetorno> r =
            Cnab::Retorno240({F(38, 2, "Zeros do nosso número", N, QStringLiteral("0")), F(40, 7, "Nosso número", N, c.t().NossoNumero()),
                              F(47, 1, "Dígito do nosso número", NR, c.boleto.Banco.CalcularDigitoVerificador(c.t()))});
        // segment W: a reason of the title under an occurrence of its own
        r << TRegistroRetorno{ComLacunas(QStringLiteral("segmento W"), 240, {K(14, QStringLiteral("W"))}), 14, QStringLiteral("W"), false};
        return r;
    }
    // The number's last seven of 63-73 with the wallet at 86 and the credit date at 176.
    // One table of texts for both layouts.
    QString TextoOcorrencia(int iCodigo, bool) const override
    {
        static const QHash<int, QString> textos = {
            {2, s("02-CONFIRMAÇÃO ENTRADA TÍTULO")},
            {3, s("03-COMANDO RECUSADO")},
            {4, s("04-TRANSFERENCIA DE CARTEIRA - ENTRADA")},
            {5, s("05-LIQUIDAÇÃO SEM REGISTRO")},
            {6, s("06-LIQUIDAÇÃO NORMAL")},
            {9, s("09-BAIXA DE TÍTULO")},
            {10, s("10-BAIXA SOLICITADA")},
            {11, s("11-TÍTULOS EM SER")},
            {12, s("12-ABATIMENTO CONCEDIDO")},
            {13, s("13-ABATIMENTO CANCELADO")},
            {14, s("14-ALTERAÇÃO DE VENCIMENTO")},
            {15, s("15-LIQUIDAÇÃO EM CARTÓRIO")},
            {19, s("19-CONFIRMAÇÃO INSTRUÇÃO PROTESTO")},
            {20, s("20-DÉBITO EM CONTA")},
            {21, s("21-ALTERAÇÃO DE NOME DO SACADO")},
            {22, s("22-ALTERAÇÃO DE ENDEREÇO SACADO")},
            {23, s("23-ENCAMINHADO A PROTESTO")},
            {24, s("24-SUSTAR PROTESTO")},
            {25, s("25-DISPENSAR JUROS")},
            {26, s("26-INSTRUÇÃO REJEITADA")},
            {27, s("27-CONFIRMAÇÃO ALTERAÇÃO DADOS")},
            {28, s("28-MANUTENÇÃO TÍTULO VENCIDO")},
            {30, s("30-ALTERAÇÃO DADOS REJEITADA")},
            {96, s("96-DESPESAS DE PROTESTO")},
            {97, s("97-DESPESAS DE SUSTAÇÃO DE PROTESTO")},
            {98, s("98-DESPESAS DE CUSTAS ANTECIPADAS")}};
        return textos.value(iCodigo);
    }
    // Segment W's reason (29-30) under its own occurrence (16-17): the channel of a liquidation
    // (06), a rejection's (03, 99) by its number; the title's own occurrence stays.
    void CompletaTitulo(TZvTitulo& t, const QString& sLinha, bool b400) const override
    {
        if (b400 || sLinha.mid(13, 1) != QStringLiteral("W") || Digitos(sLinha.mid(28, 2)).toInt() == 0)
            return;
        static const QHash<int, QString> liquidado = {{1, s("POR SALDO")},
                                                      {2, s("POR CONTA")},
                                                      {3, s("NO PROPRIO BANCO")},
                                                      {4, s("COMPENSAÇÃO ELETRONICA")},
                                                      {5, s("COMPENSAÇÃO CONVENCIONAL")},
                                                      {6, s("POR MEIO ELETRÔNICO")},
                                                      {7, s("DEPOIS DE FERIADO LOCAL")},
                                                      {8, s("EM CARTÓRIO")}};
        const int iOcorrencia = sLinha.mid(15, 2).toInt(), iMotivo = sLinha.mid(28, 2).toInt();
        const QString outros = QString::number(iMotivo).rightJustified(2, QLatin1Char('0')) + s(" - Outros Motivos");
        t.MotivoRejeicaoComando << sLinha.mid(28, 2);
        t.DescricaoMotivoRejeicaoComando << (iOcorrencia == 6 ? liquidado.value(iMotivo, outros)
                                             : iOcorrencia == 3 || iOcorrencia == 99 ? outros
                                                                                     : QString());
    }
    QList<TRegistroRetorno> Retorno400() const override
    {
        return Cnab::Retorno400(QStringLiteral("1"),
                                {F(63, 4, "Zeros do nosso número", N, QStringLiteral("0")),
                                 F(67, 7, "Nosso número", N, c.t().NossoNumero()), F(86, 3, "Carteira", N, c.t().Carteira())},
                                176);
    }
};

#undef F
} // namespace Cnab::cnab_bancoob

const Cnab::TLayoutCnab& Cnab::LayoutBancoob()
{
    static const cnab_bancoob::TLayoutBancoob l;
    return l;
}
