// Mercantil's remittance in CNAB 400: header, one detail per title, trailer. The bank has no
// return file here.
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

namespace Cnab::cnab_mercantil {

using C = const TContexto&;

#define F CNAB_CAMPO

const TZvBancoMercantil& banco(C c) { return static_cast<const TZvBancoMercantil&>(c.boleto.Banco.BancoClass()); }
QString pessoa(TZvPessoa p)
{
    return p == TZvPessoa::pFisica ? QStringLiteral("01") : p == TZvPessoa::pJuridica ? QStringLiteral("02") : QStringLiteral("99");
}

const TRegistro kHeader{
    QStringLiteral("header"), 400,
    {K(1, QStringLiteral("01REMESSA01")), F(12, 15, "Serviço", A, QStringLiteral("COBRANCA")),
     F(27, 4, "Agência", A, Digitos(c.ced().Agencia())), F(31, 15, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())),
     Brancos(46, 1), F(47, 30, "Nome do beneficiário", A, c.ced().Nome), K(77, QStringLiteral("389")),
     K(80, QStringLiteral("BANCO MERCANTIL")), F(95, 6, "Data de gravação", D6, c.agora.date()), Brancos(101, 281),
     K(382, QStringLiteral("01600   ")), F(390, 5, "Número da remessa", N, c.iNumRemessa), K(395, QStringLiteral("000001"))}};

const TRegistro kDetalhe{
    QStringLiteral("detalhe"), 400,
    {K(1, QStringLiteral("1")), F(2, 3, "Código da multa", A, c.t().PercentualMulta > 0 ? QStringLiteral("092") : QStringLiteral("000")),
     F(5, 13, "Multa", N, Dinheiro::Centavos(c.t().PercentualMulta)),
     F(18, 6, "Data da multa", D6, c.t().Vencimento.isValid() ? c.t().Vencimento.addDays(1) : QDate()), Brancos(24, 5),
     F(29, 9, "Código do cedente", N, c.ced().CodigoCedente.trimmed()), F(38, 25, "Seu número", N, c.t().SeuNumero.trimmed()),
     F(63, 15, "Nosso número", N, banco(c).MontarNossoNumeroCompleto(c.t())), Brancos(78, 5),
     F(83, 15, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())), F(98, 10, "Valor do título", N, Cents(c.t().ValorDocumento)),
     K(108, QStringLiteral("1")), F(109, 2, "Código de ocorrência", N, Movimento400(c.t().OcorrenciaOriginal)),
     F(111, 10, "Número do documento", A, c.t().NumeroDocumento), F(121, 6, "Vencimento", D6, c.t().Vencimento),
     F(127, 13, "Valor do título", N, Cents(c.t().ValorDocumento)), K(140, QStringLiteral("389")), K(143, QStringLiteral("00000")),
     K(148, QStringLiteral("01")), F(150, 1, "Aceite", A, c.t().Aceite == TZvAceiteTitulo::atSim ? QStringLiteral("S") : QStringLiteral("N")),
     F(151, 6, "Data de emissão", D6, c.t().DataDocumento), F(157, 2, "Instrução 1", NR, c.t().Instrucao1.trimmed()),
     F(159, 2, "Instrução 2", NR, c.t().Instrucao2.trimmed()), F(161, 13, "Juros de mora", N, Cents(c.t().ValorMoraJuros)),
     F(174, 6, "Data do desconto", D6, c.t().DataDesconto), F(180, 13, "Desconto", N, Cents(c.t().ValorDesconto)), Zeros(193, 13),
     Zeros(206, 13), F(219, 2, "Tipo de inscrição do pagador", N, pessoa(c.t().Sacado.Pessoa)),
     F(221, 14, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF)), F(235, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado),
     F(275, 40, "Endereço do pagador", A, c.t().Sacado.Logradouro + c.t().Sacado.Numero),
     F(315, 12, "Bairro do pagador", A, c.t().Sacado.Bairro), F(327, 8, "CEP do pagador", NR, Digitos(c.t().Sacado.CEP)),
     F(335, 15, "Cidade do pagador", A, c.t().Sacado.Cidade), F(350, 2, "UF do pagador", A, c.t().Sacado.UF),
     F(352, 30, "Sacador/avalista", A, c.t().Sacado.SacadoAvalista.NomeAvalista), Brancos(382, 12), K(394, QStringLiteral("1")),
     F(395, 6, "Sequência", N, c.iLinhas + 1)}};

const TRegistro kTrailer{QStringLiteral("trailer"), 400,
                         {K(1, QStringLiteral("9")), Brancos(2, 393), F(395, 6, "Sequência", N, c.iLinhas + 1)}};

class TLayoutMercantil : public TLayoutCnab {
public:
    bool Tem400() const override { return true; }
    QStringList Header400(C c) const override { return Maiusculas({Monta(kHeader, c)}); }
    QStringList Detalhe400(C c) const override { return Maiusculas({Monta(kDetalhe, c)}); }
    QStringList Trailer400(C c) const override { return Maiusculas({Monta(kTrailer, c)}); }
};

#undef F
} // namespace Cnab::cnab_mercantil

const Cnab::TLayoutCnab& Cnab::LayoutMercantil()
{
    static const cnab_mercantil::TLayoutMercantil l;
    return l;
}
