// BRB's remittance in its "DCB" layout: a header of 39 positions and one detail of 400 per title,
// with no trailer; its CNAB 400 return.
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

namespace Cnab::cnab_brb {

using C = const TContexto&;
using O = TZvTipoOcorrencia;

#define F CNAB_CAMPO

QString especie(const QString& e)
{
    static const QHash<QString, QString> h = {{QStringLiteral("DM"), QStringLiteral("21")}, {QStringLiteral("NP"), QStringLiteral("22")},
                                              {QStringLiteral("RC"), QStringLiteral("25")}, {QStringLiteral("DP"), QStringLiteral("31")}};
    return h.value(e.toUpper(), QStringLiteral("39"));
}

// The instructions of the detail: interest "01", fine "03", and the last day to take the title
// ("94" with its days) in the first of them that is free.
struct TInstrucoes {
    QString i1, p1, i2, p2;
};
TInstrucoes instrucoes(const TZvTitulo& t)
{
    TInstrucoes r{QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00")};
    if (t.ValorMoraJuros.Positivo())
        r.i1 = r.p1 = QStringLiteral("01");
    if (t.PercentualMulta > 0) {
        r.i2 = QStringLiteral("03");
        r.p2 = QStringLiteral("01");
    }
    if (t.DataLimitePagto.isValid()) {
        const QString d = QString::number(Dias(t.DataLimitePagto, t.Vencimento)).rightJustified(2, QLatin1Char('0'));
        if (r.i1 == QStringLiteral("00")) {
            r.i1 = QStringLiteral("94");
            r.p1 = d;
        } else if (r.i2 == QStringLiteral("00")) {
            r.i2 = QStringLiteral("94");
            r.p2 = d;
        }
    }
    return r;
}

QString nossoNumero(C c)
{
    bool ok = false;
    int m = c.ced().Modalidade.trimmed().toInt(&ok);
    if (!ok)
        m = 1;
    return m == 1 || m == 2 ? c.boleto.Banco.MontarCampoNossoNumero(c.t()) : QString(12, QLatin1Char('0'));
}

QString pessoa(TZvPessoa p)
{
    return p == TZvPessoa::pFisica ? QStringLiteral("1") : p == TZvPessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("9");
}

const TRegistro kHeader{
    QStringLiteral("header"), 39,
    {K(1, QStringLiteral("DCB001075")), F(10, 3, "Agência", N, Digitos(c.ced().Agencia())),
     F(13, 6, "Conta", N, Digitos(c.ced().Conta())), F(19, 1, "Dígito da conta", N, c.ced().ContaDigito),
     F(20, 8, "Data de gravação", A8, c.agora.date()), F(28, 6, "Hora de gravação", N, c.agora.time().toString(QStringLiteral("HHmmss"))),
     F(34, 6, "Registros", N, c.iTitulos + 1)}};

const TRegistro kDetalhe{
    QStringLiteral("detalhe"), 400,
    {K(1, QStringLiteral("01")), F(3, 3, "Agência", N, c.ced().Agencia()), F(6, 6, "Conta", N, c.ced().Conta()),
     F(12, 1, "Dígito da conta", N, c.ced().ContaDigito), F(13, 14, "CNPJ/CPF do pagador", A, Inscricao(c.t().Sacado.CNPJCPF)),
     F(27, 35, "Nome do pagador", A, c.t().Sacado.NomeSacado),
     F(62, 35, "Endereço do pagador", A,
       c.t().Sacado.Logradouro + QStringLiteral(", ") + c.t().Sacado.Numero + QLatin1Char(' ') + c.t().Sacado.Complemento),
     F(97, 15, "Cidade do pagador", A, c.t().Sacado.Cidade), F(112, 2, "UF do pagador", A, c.t().Sacado.UF),
     F(114, 8, "CEP do pagador", NR, Digitos(c.t().Sacado.CEP)), F(122, 1, "Tipo de inscrição do pagador", A, pessoa(c.t().Sacado.Pessoa)),
     F(123, 13, "Seu número", A, c.t().SeuNumero), F(136, 1, "Modalidade", A, c.ced().Modalidade.trimmed()),
     F(137, 8, "Data de emissão", D8, c.t().DataDocumento), F(145, 2, "Espécie", A, especie(c.t().EspecieDoc)),
     K(147, QStringLiteral("0002070")),
     F(154, 4, "Convênio", A, c.ced().Convenio.trimmed().isEmpty() ? QStringLiteral("0050") : c.ced().Convenio.left(4)),
     Brancos(158, 30), F(188, 8, "Vencimento", D8, c.t().Vencimento), F(196, 14, "Valor do título", N, Cents(c.t().ValorDocumento)),
     F(210, 12, "Nosso número", N, nossoNumero(c)),
     F(222, 2, "Código de juros", A, c.t().ValorMoraJuros.Positivo() ? QStringLiteral("50") : QStringLiteral("00")),
     F(224, 14, "Juros de mora", N, Cents(c.t().ValorMoraJuros)), F(238, 14, "Abatimento", N, Cents(c.t().ValorAbatimento)),
     F(252, 2, "Código de desconto", A, c.t().ValorDesconto.Positivo() ? QStringLiteral("53") : QStringLiteral("00")),
     F(254, 8, "Data do desconto", D8, c.t().ValorDesconto.Positivo() ? c.t().DataDesconto : QDate()),
     F(262, 14, "Desconto", N, Cents(c.t().ValorDesconto)), F(276, 2, "Instrução 1", N, instrucoes(c.t()).i1),
     F(278, 2, "Parâmetro 1", N, instrucoes(c.t()).p1), F(280, 2, "Instrução 2", N, instrucoes(c.t()).i2),
     F(282, 2, "Parâmetro 2", N, instrucoes(c.t()).p2), F(284, 5, "Multa", N, Dinheiro::Centavos(c.t().PercentualMulta)),
     F(289, 40, "Nome do beneficiário", A, c.ced().Nome), Brancos(329, 72)}};

const TTabelaOcorrencias kOcorrencias = {{0, O::toRetornoBaixadoPorDevolucao, {}},
                                         {2, O::toRetornoRegistroConfirmado, {}},
                                         {5, O::toRetornoLiquidadoSemRegistro, {}},
                                         {6, O::toRetornoLiquidado, {}},
                                         {9, O::toRetornoLiquidado, {}}};

class TLayoutBRB : public TLayoutCnab {
public:
    bool Tem400() const override { return true; }
    int LarguraHeader400() const override { return 39; }
    QStringList Header400(C c) const override { return Maiusculas({Monta(kHeader, c)}); }
    QStringList Detalhe400(C c) const override { return {Monta(kDetalhe, c).toUpper()}; }
    const TTabelaOcorrencias* Ocorrencias(bool b400) const override { return b400 ? &kOcorrencias : nullptr; }
    QList<TRegistroRetorno> Retorno400() const override
    {
        return {{ComLacunas(QStringLiteral("detalhe de retorno"), 400,
                            {K(1, QStringLiteral("1")), F(71, 12, "Nosso número", N, c.t().NossoNumero()),
                             F(93, 13, "Seu número", A, c.t().SeuNumero), F(109, 2, "Código de ocorrência", N, c.t().OcorrenciaRetorno),
                             F(111, 8, "Data de ocorrência", D8, c.t().DataOcorrencia),
                             F(129, 12, "Número do documento", A, c.t().NumeroDocumento), F(149, 8, "Vencimento", D8, c.t().Vencimento),
                             F(157, 13, "Valor do título", N, Cents(c.t().ValorDocumento)),
                             F(180, 13, "Tarifa de cobrança", N, Cents(c.t().ValorDespesaCobranca)),
                             F(206, 13, "Valor dos juros", N, Cents(c.t().ValorMoraJuros)),
                             F(219, 13, "Valor do IOF", N, Cents(c.t().ValorIOF)),
                             F(232, 13, "Valor do abatimento", N, Cents(c.t().ValorAbatimento)),
                             F(245, 13, "Valor do desconto", N, Cents(c.t().ValorDesconto)),
                             F(258, 13, "Valor pago", N, Cents(c.t().ValorPago)),
                             F(284, 13, "Outros créditos", N, Cents(c.t().ValorOutrosCreditos)),
                             F(300, 8, "Data da baixa", D8, c.t().DataBaixa)}),
                 1, QStringLiteral("1"), true}};
    }
    void CompletaTitulo(TZvTitulo& t, const QString& l, bool) const override
    {
        t.ValorRecebido = t.ValorPago;
        t.DataBaixa = DataDoRetorno(l.mid(299, 8), TFormato::D8);
    }
    void LeCabecalho(TDUDuRozide& b, const QStringList& linhas, bool, bool) const override
    {
        b.DataArquivo = DataDoRetorno(linhas.value(0).mid(94, 8), TFormato::D8);
    }
};

#undef F
} // namespace Cnab::cnab_brb

const Cnab::TLayoutCnab& Cnab::LayoutBRB()
{
    static const cnab_brb::TLayoutBRB l;
    return l;
}
