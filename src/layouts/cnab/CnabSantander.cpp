// Santander's remittance in CNAB 400: header, detail "1" with a record "2" per message line,
// trailer with the count and the total; its return detail.
#include "core/Dinheiro.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

namespace cnab_santander {

using namespace Cnab;
using C = const TContexto&;
using O = TZvTipoOcorrencia;

#define F CNAB_CAMPO

QString movimento400(O o)
{
    switch (o) {
    case O::toRemessaBaixar: return QStringLiteral("02");
    case O::toRemessaConcederAbatimento: return QStringLiteral("04");
    case O::toRemessaCancelarAbatimento: return QStringLiteral("05");
    case O::toRemessaAlterarVencimento: return QStringLiteral("06");
    case O::toRemessaAlterarControleParticipante: return QStringLiteral("07");
    case O::toRemessaAlterarNumeroControle: return QStringLiteral("08");
    case O::toRemessaProtestar: return QStringLiteral("09");
    case O::toRemessaCancelarInstrucaoProtesto: return QStringLiteral("18");
    case O::toRemessaNaoProtestar: return QStringLiteral("98");
    default: return QStringLiteral("01");
    }
}

// The wallet of the slip to the one-digit code of the file: 101 is 5, 201 is 6, 102 is 4.
QString codigoCarteira(C c)
{
    const int w = c.t().Carteira().trimmed().toInt();
    switch (w) {
    case 101: return QStringLiteral("5");
    case 201: return QStringLiteral("6");
    case 102: return QStringLiteral("4");
    default: return QString::number(w);
    }
}

QString agenciaCobradora(C c)
{
    return codigoCarteira(c) == QStringLiteral("5") ? Digitos(c.ced().Agencia()) + c.ced().AgenciaDigito : QStringLiteral("0");
}

QString especie(const QString& e)
{
    static const QHash<QString, QString> h = {
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("RC"), QStringLiteral("05")},
        {QStringLiteral("DS"), QStringLiteral("06")}, {QStringLiteral("LC"), QStringLiteral("07")}};
    return h.value(e.trimmed(), e);
}

QString diasProtesto(const TZvTitulo& t)
{
    return Protesta(t) ? QString::number(Dias(t.Vencimento, t.DataProtesto)) : QStringLiteral("00");
}

// A protesting title carries instruction "06": in the first instruction when it is empty, else
// in the second, unless one of them already says it.
QString instrucao(const TZvTitulo& t, int i)
{
    const QString i1 = t.Instrucao1.trimmed(), i2 = t.Instrucao2.trimmed();
    const QString p = QStringLiteral("06");
    if (!Protesta(t) || i1 == p || i2 == p)
        return i == 1 ? i1 : i2;
    if (i1.isEmpty())
        return i == 1 ? p : i2;
    return i == 1 ? i1 : p;
}

QString pessoa(TZvPessoa p)
{
    return p == TZvPessoa::pFisica ? QStringLiteral("01") : p == TZvPessoa::pJuridica ? QStringLiteral("02") : QStringLiteral("99");
}

QString dv(C c) { return c.boleto.Banco.CalcularDigitoVerificador(c.t()); }

const TRegistro kHeader{
    QStringLiteral("header"), 400,
    {K(1, QStringLiteral("01REMESSA01")), F(12, 15, "Serviço", A, QStringLiteral("COBRANCA")),
     F(27, 20, "Código de transmissão", N, c.ced().CodigoTransmissao.trimmed()),
     F(47, 30, "Nome do beneficiário", A, c.ced().Nome), K(77, QStringLiteral("033")),
     F(80, 15, "Nome do banco", A, QStringLiteral("SANTANDER")), F(95, 6, "Data de gravação", D6, c.agora.date()),
     Zeros(101, 16), Brancos(117, 275), K(392, QStringLiteral("000")), K(395, QStringLiteral("000001"))}};

const TRegistro kDetalhe{
    QStringLiteral("detalhe"), 400,
    {K(1, QStringLiteral("1")),
     F(2, 2, "Tipo de inscrição", N, c.ced().TipoInscricao() == TZvPessoa::pJuridica ? QStringLiteral("02") : QStringLiteral("01")),
     F(4, 14, "CNPJ/CPF do beneficiário", N, Digitos(c.ced().CNPJCPF())),
     F(18, 20, "Código de transmissão", NR, c.ced().CodigoTransmissao.trimmed()),
     F(38, 25, "Seu número", A, c.t().SeuNumero), F(63, 7, "Nosso número", N, c.t().NossoNumero().right(7)),
     F(70, 1, "Dígito do nosso número", NR, dv(c)), F(71, 6, "Data do abatimento", D6, Data2000(c.t().DataAbatimento)),
     Brancos(77, 1), F(78, 1, "Multa", N, c.t().PercentualMulta > 0 ? QStringLiteral("4") : QStringLiteral("0")),
     F(79, 4, "Percentual de multa", N, Dinheiro::Centavos(c.t().PercentualMulta)), K(83, QStringLiteral("00")), Zeros(85, 13),
     Brancos(98, 4), F(102, 6, "Data da mora", D6, Data2000(c.t().DataMoraJuros)), F(108, 1, "Carteira", N, codigoCarteira(c)),
     F(109, 2, "Código de ocorrência", N, movimento400(c.t().OcorrenciaOriginal)),
     F(111, 10, "Número do documento", A, c.t().NumeroDocumento), F(121, 6, "Vencimento", D6, c.t().Vencimento),
     F(127, 13, "Valor do título", N, Cents(c.t().ValorDocumento)), K(140, QStringLiteral("033")),
     F(143, 5, "Agência cobradora", N, agenciaCobradora(c)), F(148, 2, "Espécie", AL, especie(c.t().EspecieDoc)),
     K(150, QStringLiteral("N")), F(151, 6, "Data de emissão", D6, c.t().DataDocumento),
     F(157, 2, "Instrução 1", N, instrucao(c.t(), 1)), F(159, 2, "Instrução 2", N, instrucao(c.t(), 2)),
     F(161, 13, "Juros de mora", N, Cents(c.t().ValorMoraJuros)),
     F(174, 6, "Data do desconto", D6, Data2000(c.t().DataDesconto)), F(180, 13, "Desconto", N, Cents(c.t().ValorDesconto)),
     F(193, 13, "IOF", N, Cents(c.t().ValorIOF)), F(206, 13, "Abatimento", N, Cents(c.t().ValorAbatimento)),
     F(219, 2, "Tipo de inscrição do pagador", N, pessoa(c.t().Sacado.Pessoa)),
     F(221, 14, "CNPJ/CPF do pagador", N, Digitos(c.t().Sacado.CNPJCPF)), F(235, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado),
     F(275, 40, "Endereço do pagador", A, c.t().Sacado.Logradouro + QLatin1Char(' ') + c.t().Sacado.Numero),
     F(315, 12, "Bairro do pagador", A, c.t().Sacado.Bairro), F(327, 8, "CEP do pagador", A, Digitos(c.t().Sacado.CEP)),
     F(335, 15, "Cidade do pagador", A, c.t().Sacado.Cidade), F(350, 2, "UF do pagador", A, c.t().Sacado.UF),
     F(352, 30, "Sacador/avalista", A,
       c.ced().TipoInscricao() == TZvPessoa::pJuridica ? QString() : c.t().Sacado.SacadoAvalista.NomeAvalista),
     K(382, QStringLiteral(" I")), F(384, 2, "Dígito da conta", AL, c.ced().ContaDigito), Brancos(386, 6),
     F(392, 2, "Dias de protesto", N, diasProtesto(c.t())), Brancos(394, 1), F(395, 6, "Sequência", N, c.iLinhas + 1)}};

TRegistro mensagem(int i)
{
    return {QStringLiteral("mensagem %1").arg(i + 1), 400,
            {K(1, QStringLiteral("2")), Brancos(2, 16),
             F(18, 20, "Código de transmissão", N, c.ced().CodigoTransmissao),
             Brancos(38, 10), K(48, QStringLiteral("01")),
             {50, 50, QStringLiteral("Mensagem"), TFormato::A, [i](C c) { return QVariant(c.t().Mensagem.value(i)); }},
             Brancos(100, 283), K(383, QStringLiteral("I")), F(384, 2, "Dígito da conta", AL, c.ced().ContaDigito),
             Brancos(386, 6), F(392, 2, "Dias de protesto", N, diasProtesto(c.t())), Brancos(394, 1),
             {395, 6, QStringLiteral("Sequência"), TFormato::N, [i](C c) { return QVariant(c.iLinhas + i + 2); }}}};
}

const TRegistro kTrailer{QStringLiteral("trailer"), 400,
                         {K(1, QStringLiteral("9")), F(2, 6, "Registros", N, c.iLinhas + 1),
                          F(8, 13, "Valor total", N, QString::number(TotalCentavos(c))), Zeros(21, 374),
                          F(395, 6, "Sequência", N, c.iLinhas + 1)}};

class TLayoutSantander : public TLayoutCnab {
public:
    bool Tem400() const override { return true; }
    QStringList Header400(C c) const override { return Maiusculas({Monta(kHeader, c)}); }
    QStringList Detalhe400(C c) const override
    {
        QStringList r{Monta(kDetalhe, c)};
        for (int i = 0; i < c.t().Mensagem.size(); ++i)
            r << Monta(mensagem(i), c);
        return Maiusculas(r);
    }
    QStringList Trailer400(C c) const override { return Maiusculas({Monta(kTrailer, c)}); }
    // The our-number at 63 with its digit at 70, as the remittance wrote it.
    QList<TRegistroRetorno> Retorno400() const override
    {
        return Cnab::Retorno400(QStringLiteral("1"),
                                {F(63, 7, "Nosso número", N, c.t().NossoNumero().right(7)),
                                 F(70, 1, "Dígito do nosso número", NR, dv(c))},
                                296);
    }
};

#undef F
} // namespace cnab_santander

const Cnab::TLayoutCnab& Cnab::LayoutSantander()
{
    static const cnab_santander::TLayoutSantander l;
    return l;
}
