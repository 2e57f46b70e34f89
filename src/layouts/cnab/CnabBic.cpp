// Bic's remittance in CNAB 400 through Bradesco: a header addressed to 320, two detail records
// per title, the trailer; its occurrence table, which Sicoob through Bradesco starts from. It
// reads no return file.
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

namespace Cnab::cnab_bic {

using C = const TContexto&;
using O = TZvTipoOcorrencia;

#define F CNAB_CAMPO

const TZvBancoBic& banco(C c) { return static_cast<const TZvBancoBic&>(c.boleto.Banco.BancoClass()); }

// The number and the file's digit; "0" alone for a title the bank numbers.
QString nossoNumero(C c)
{
    if (c.ced().ResponEmissao != TZvResponEmissao::tbCliEmite && c.t().NossoNumero().isEmpty())
        return QStringLiteral("0");
    return c.t().NossoNumero() + banco(c).CalcularDigitoVerificadorArquivo(c.t());
}
// Only the wallet "09" has a code of one position ("4"); another would shift the record.
QString carteira(C c)
{
    const QString w = c.t().Carteira().trimmed().rightJustified(2, QLatin1Char('0'));
    return Cabe(w == QStringLiteral("09") ? QStringLiteral("4") : w, 1, s("Carteira"));
}
QString diasProtesto(const TZvTitulo& t)
{
    if (!(t.DataProtesto.isValid() && t.DataProtesto > t.Vencimento))
        return QStringLiteral("  ");
    return Cabe(QString::number(Dias(t.Vencimento, t.DataProtesto)).rightJustified(2, QLatin1Char('0')), 2, s("Dias de protesto"));
}
// The guarantor's number: its tax number, else the digits its name holds.
QString avalista(const TZvTitulo& t)
{
    const QString d = Inscricao(t.Sacado.SacadoAvalista.CNPJCPF);
    return d.isEmpty() ? Digitos(t.Sacado.SacadoAvalista.NomeAvalista) : d;
}
QString tipoAvalista(const TZvTitulo& t)
{
    if (t.Sacado.SacadoAvalista.NomeAvalista.trimmed().isEmpty())
        return QStringLiteral("  ");
    return avalista(t).size() == 14 ? QStringLiteral("02") : QStringLiteral("01");
}

// Positions 2-70, the same in both records.
QList<TCampo> inicio()
{
    return {F(2, 2, "Tipo de inscrição do beneficiário", N, Pessoa400(c.ced().TipoInscricao())),
            F(4, 15, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())),
            F(19, 10, "Código de transmissão", N, c.ced().CodigoTransmissao.trimmed()), Brancos(29, 34), K(63, QStringLiteral("0")),
            F(64, 7, "Nosso número", A, Cabe(nossoNumero(c), 7, s("Nosso número")))};
}

const TRegistro kHeader{
    QStringLiteral("header"), 400,
    {K(1, QStringLiteral("01REMESSA02")), F(12, 15, "Serviço", A, QStringLiteral("COBRANCA")),
     F(27, 10, "Código de transmissão", N, c.ced().CodigoTransmissao.trimmed()), Brancos(37, 7),
     F(44, 3, "Modalidade", N, c.ced().Modalidade.trimmed()), F(47, 30, "Nome do beneficiário", A, c.ced().Nome),
     K(77, QStringLiteral("320")), F(80, 15, "Nome do banco", A, QStringLiteral("BICBANCO")), F(95, 6, "Data de gravação", D6, c.agora.date()),
     K(101, QStringLiteral("01600")), K(106, QStringLiteral("BPI")), F(109, 7, "Número da remessa", N, c.iNumRemessa), Brancos(116, 279),
     K(395, QStringLiteral("000001"))}};

TRegistro detalhe()
{
    TRegistro r{QStringLiteral("detalhe"), 400, {K(1, QStringLiteral("1"))}};
    r.campos << inicio() << Brancos(71, 37) << F(108, 1, "Carteira", A, carteira(c))
             << F(109, 2, "Código de ocorrência", N, Movimento400(c.t().OcorrenciaOriginal))
             << F(111, 10, "Seu número", A, c.t().SeuNumero) << F(121, 6, "Vencimento", D6, c.t().Vencimento)
             << F(127, 13, "Valor do título", N, Cents(c.t().ValorDocumento)) << K(140, QStringLiteral("320"))
             << K(143, QStringLiteral("00900")) << F(148, 2, "Espécie", A, Especie400(c.t().EspecieDoc)) << K(150, QStringLiteral("N"))
             << F(151, 6, "Data de emissão", D6, c.t().DataDocumento)
             << F(157, 4, "Instruções", NR, Instrucoes400(c.t(), QStringLiteral("0700")))
             << F(161, 13, "Juros de mora", N, Cents(c.t().ValorMoraJuros))
             << F(174, 6, "Data do desconto", D6, Data2000(c.t().DataDesconto)) << F(180, 13, "Desconto", N, Cents(c.t().ValorDesconto))
             << F(193, 13, "IOF", N, Cents(c.t().ValorIOF)) << F(206, 13, "Abatimento", N, Cents(c.t().ValorAbatimento))
             << F(219, 2, "Tipo de inscrição do pagador", N, Pessoa400(c.t().Sacado.Pessoa))
             << F(221, 15, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF))
             << F(236, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado)
             << F(276, 40, "Endereço do pagador", A, c.t().Sacado.Logradouro + c.t().Sacado.Numero)
             << F(316, 12, "Bairro do pagador", A, c.t().Sacado.Bairro) << F(328, 8, "CEP do pagador", A, c.t().Sacado.CEP)
             << F(336, 15, "Cidade do pagador", A, c.t().Sacado.Cidade) << F(351, 2, "UF do pagador", A, c.t().Sacado.UF)
             << F(353, 1, "Código da multa", N, c.t().PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("3"))
             << F(354, 6, "Data da multa", D6, c.t().Vencimento.isValid() ? c.t().Vencimento.addDays(1) : QDate())
             << F(360, 13, "Multa", N, QString::number(Dinheiro::Centavos(c.t().PercentualMulta))) << Brancos(373, 19)
             << F(392, 2, "Dias de protesto", A, diasProtesto(c.t())) << K(394, QStringLiteral("9"))
             << F(395, 6, "Sequência", N, c.iLinhas + 1);
    return r;
}

TRegistro avalistaRegistro()
{
    TRegistro r{QStringLiteral("detalhe do sacador/avalista"), 400, {K(1, QStringLiteral("2"))}};
    r.campos << inicio() << Brancos(71, 37) << F(108, 40, "Nome do avalista", A, c.t().Sacado.SacadoAvalista.NomeAvalista)
             << F(148, 2, "Tipo de inscrição do avalista", A, tipoAvalista(c.t()))
             << F(150, 15, "CNPJ/CPF do avalista", N, avalista(c.t())) << Brancos(165, 230)
             << F(395, 6, "Sequência", N, c.iLinhas + 2);
    return r;
}

class TLayoutBic : public TLayoutCnab {
public:
    bool Tem400() const override { return true; }
    QStringList Header400(C c) const override { return Maiusculas({Monta(kHeader, c)}); }
    QStringList Detalhe400(C c) const override
    {
        static const TRegistro d = detalhe(), a = avalistaRegistro();
        return Maiusculas({Monta(d, c), Monta(a, c)});
    }
    QStringList Trailer400(C c) const override { return Maiusculas({Monta(Cnab::Trailer400(), c)}); }
    const TTabelaOcorrencias* Ocorrencias(bool) const override { return &OcorrenciasBic(); }
};

#undef F
} // namespace Cnab::cnab_bic

// HSBC's rows but 31 and 38, with 01 (any kind it does not write), 16, 22, 33 and 34 of its own.
const Cnab::TTabelaOcorrencias& Cnab::OcorrenciasBic()
{
    using O = TZvTipoOcorrencia;
    static const TTabelaOcorrencias t = [] {
        TTabelaOcorrencias r{{1, O::toRetornoOutrasOcorrencias, {}}};
        for (const TOcorrenciaRetorno& o : OcorrenciasNordeste())
            r << o;
        return ComLinhas(r, {{16, O::toRetornoTituloPagoEmCheque, s("16-Titulo Pago em Cheque - Vinculado")},
                             {22, O::toRetornoTituloPagamentoCancelado, s("22-Titulo com Pagamento Cancelado")},
                             {33, O::toRetornoRecebimentoInstrucaoAlterarDados, s("33-Confirmação Pedido Alteração Outros Dados")},
                             {34, O::toRetornoRetiradoDeCartorio, s("34-Retirado de Cartório e Manutenção Carteira")}});
    }();
    return t;
}

const Cnab::TLayoutCnab& Cnab::LayoutBic()
{
    static const cnab_bic::TLayoutBic l;
    return l;
}
