// Sicoob's remittance in CNAB 400: header, one detail per title, trailer; its return detail.
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

#include <cmath>

namespace cnab_bancoob {

using namespace Cnab;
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
// Four decimals as a whole number: the interest of thirty days, the fine's percentage.
QString dezMil(double v) { return QString::number(std::llround(v * 10000.0)); }
QString diasProtesto(const TZvTitulo& t)
{
    return t.DataProtesto.isValid() ? QString::number(Dias(t.Vencimento, t.DataProtesto)) : QStringLiteral("00");
}

const TRegistro kHeader{
    QStringLiteral("header"), 400,
    {K(1, QStringLiteral("01REMESSA01")), K(12, QStringLiteral("COBRANÇA")), Brancos(20, 7),
     F(27, 4, "Agência", AL, Digitos(c.ced().Agencia())), F(31, 1, "Dígito da agência", AL, c.ced().AgenciaDigito),
     F(32, 9, "Código do cedente", N, c.ced().CodigoCedente.trimmed()), Brancos(41, 6),
     F(47, 30, "Nome do beneficiário", AL, c.ced().Nome.left(30)), F(77, 18, "Banco", A, QStringLiteral("756BANCOOBCED")),
     F(95, 6, "Data de gravação", D6, c.agora.date()), F(101, 7, "Número da remessa", N, c.iNumRemessa), Brancos(108, 287),
     K(395, QStringLiteral("000001"))}};

const TRegistro kDetalhe{
    QStringLiteral("detalhe"), 400,
    {K(1, QStringLiteral("1")),
     F(2, 2, "Tipo de inscrição", N, c.ced().TipoInscricao() == TZvPessoa::pFisica ? QStringLiteral("01") : QStringLiteral("02")),
     F(4, 14, "CNPJ/CPF do beneficiário", AL, Digitos(c.ced().CNPJCPF())), F(18, 4, "Agência", N, Digitos(c.ced().Agencia())),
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
     F(159, 2, "Instrução 2", N, c.t().Instrucao2.trimmed()), F(161, 6, "Juros de mora", N, dezMil(c.t().ValorMoraJuros.Reais() * 30)),
     F(167, 6, "Percentual de multa", N, dezMil(c.t().PercentualMulta)), F(173, 1, "Distribuição", N, emissao(c)),
     F(174, 6, "Data do desconto", D6, c.t().DataDesconto), F(180, 13, "Desconto", N, Cents(c.t().ValorDesconto)),
     K(193, QStringLiteral("9")), Zeros(194, 12), Zeros(206, 13),
     F(219, 2, "Tipo de inscrição do pagador", N, pessoa(c.t().Sacado.Pessoa)),
     F(221, 14, "CNPJ/CPF do pagador", N, Digitos(c.t().Sacado.CNPJCPF)), F(235, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado),
     F(275, 37, "Endereço do pagador", A, c.t().Sacado.Logradouro + QLatin1Char(' ') + c.t().Sacado.Numero),
     F(312, 15, "Bairro do pagador", A, c.t().Sacado.Bairro), F(327, 8, "CEP do pagador", A, c.t().Sacado.CEP),
     F(335, 15, "Cidade do pagador", A, c.t().Sacado.Cidade), F(350, 2, "UF do pagador", A, c.t().Sacado.UF),
     F(352, 40, "Mensagem", A, mensagem(c)), F(392, 2, "Dias de protesto", N, diasProtesto(c.t())), Brancos(394, 1),
     F(395, 6, "Sequência", N, c.iLinhas + 1)}};

const TRegistro kTrailer{QStringLiteral("trailer"), 400,
                         {K(1, QStringLiteral("9")), Brancos(2, 393), F(395, 6, "Sequência", N, c.iLinhas + 1)}};

class TLayoutBancoob : public TLayoutCnab {
public:
    bool Tem400() const override { return true; }
    QStringList Header400(C c) const override { return Maiusculas({Monta(kHeader, c)}); }
    QStringList Detalhe400(C c) const override { return Maiusculas({(carteira(c), Monta(kDetalhe, c))}); }
    QStringList Trailer400(C c) const override { return Maiusculas({Monta(kTrailer, c)}); }
    // The number's last seven of 63-73 with the wallet at 86 and the credit date at 176.
    QList<TRegistroRetorno> Retorno400() const override
    {
        return Cnab::Retorno400(QStringLiteral("1"),
                                {F(63, 4, "Zeros do nosso número", N, QStringLiteral("0")),
                                 F(67, 7, "Nosso número", N, c.t().NossoNumero()), F(86, 3, "Carteira", N, c.t().Carteira())},
                                176);
    }
};

#undef F
} // namespace cnab_bancoob

const Cnab::TLayoutCnab& Cnab::LayoutBancoob()
{
    static const cnab_bancoob::TLayoutBancoob l;
    return l;
}
