// Banco do Nordeste's remittance in CNAB 400 (header, one detail per title, trailer) and its
// return detail, whose rejections are one-character flags by position (MotivoRejeicaoColuna).
// Its occurrences are HSBC's but two.
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

#include <cmath>

namespace Cnab::cnab_nordeste {

using C = const TContexto&;
using O = TZvTipoOcorrencia;

#define F CNAB_CAMPO

// The number's digits without its leading zeros (an empty or zero number stays "0").
QString inteiro(const QString& v)
{
    QString d = Digitos(v);
    while (d.size() > 1 && d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    return d;
}
QString dois(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

// "1" simple and "2" bound when the bank issues, "4" and "5" when the beneficiary does; "I" for
// any other kind of title.
QString carteira(C c)
{
    const bool bBanco = c.ced().ResponEmissao == TZvResponEmissao::tbBancoEmite;
    switch (c.ced().CaracTitulo) {
    case TZvCaracTitulo::tcSimples: return bBanco ? QStringLiteral("1") : QStringLiteral("4");
    case TZvCaracTitulo::tcVinculada: return bBanco ? QStringLiteral("2") : QStringLiteral("5");
    default: return QStringLiteral("I");
    }
}

const TRegistro kHeader{
    QStringLiteral("header"), 400,
    {K(1, QStringLiteral("01REMESSA01")), F(12, 15, "Serviço", A, QStringLiteral("COBRANCA")),
     F(27, 4, "Agência", N, Digitos(c.ced().Agencia())), K(31, QStringLiteral("00")), F(33, 7, "Conta", N, Digitos(c.ced().Conta())),
     F(40, 1, "Dígito da conta", N, c.ced().ContaDigito.trimmed()), Brancos(41, 6), F(47, 30, "Nome do beneficiário", A, c.ced().Nome),
     K(77, QStringLiteral("004")), F(80, 15, "Nome do banco", A, QStringLiteral("B. DO NORDESTE")),
     F(95, 6, "Data de gravação", D6, c.agora.date()), Brancos(101, 294), K(395, QStringLiteral("000001"))}};

const TRegistro kDetalhe{
    QStringLiteral("detalhe"), 400,
    {K(1, QStringLiteral("1")), Brancos(2, 16), F(18, 4, "Agência", N, inteiro(c.ced().Agencia())), K(22, QStringLiteral("00")),
     F(24, 7, "Conta", N, inteiro(c.ced().Conta())), F(31, 1, "Dígito da conta", N, c.ced().ContaDigito.trimmed()),
     F(32, 2, "Percentual de multa", N, QString::number(std::lround(c.t().PercentualMulta))), Brancos(34, 4),
     F(38, 25, "Seu número", A, c.t().SeuNumero), F(63, 7, "Nosso número", N, c.t().NossoNumero()),
     F(70, 1, "Dígito do nosso número", N, c.boleto.Banco.CalcularDigitoVerificador(c.t())), Zeros(71, 10), Zeros(81, 6),
     F(87, 13, "Desconto", N, Cents(c.t().ValorDesconto)), Brancos(100, 8), F(108, 1, "Carteira", A, carteira(c)),
     F(109, 2, "Código de ocorrência", N, Movimento400(c.t().OcorrenciaOriginal)),
     F(111, 10, "Número do documento", A, c.t().NumeroDocumento), F(121, 6, "Vencimento", D6, c.t().Vencimento),
     F(127, 13, "Valor do título", N, Cents(c.t().ValorDocumento)), Zeros(140, 7), Brancos(147, 1),
     F(148, 2, "Espécie", A, Especie400(c.t().EspecieDoc)), K(150, QStringLiteral("N")),
     F(151, 6, "Data de emissão", D6, c.t().DataDocumento), F(157, 4, "Instruções", NR, Instrucoes400(c.t(), QStringLiteral("06") + dois(Dias(c.t().Vencimento, c.t().DataProtesto)))),
     F(161, 13, "Juros de mora", N, Cents(c.t().ValorMoraJuros)), F(174, 6, "Data do desconto", D6, Data2000(c.t().DataDesconto)),
     F(180, 13, "Desconto 2", N, Cents(c.t().ValorDesconto)), F(193, 13, "IOF", N, Cents(c.t().ValorIOF)),
     F(206, 13, "Abatimento", N, Cents(c.t().ValorAbatimento)), F(219, 2, "Tipo de inscrição do pagador", N, Pessoa400(c.t().Sacado.Pessoa)),
     F(221, 14, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF)), F(235, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado),
     F(275, 40, "Endereço do pagador", A, c.t().Sacado.Logradouro + QLatin1Char(' ') + c.t().Sacado.Numero),
     F(315, 12, "Complemento do pagador", A, c.t().Sacado.Complemento), F(327, 8, "CEP do pagador", A, c.t().Sacado.CEP),
     F(335, 15, "Cidade do pagador", A, c.t().Sacado.Cidade), F(350, 2, "UF do pagador", A, c.t().Sacado.UF),
     F(352, 40, "Mensagem", A, c.t().Mensagem.value(0)), K(392, QStringLiteral("990")), F(395, 6, "Sequência", N, c.iLinhas + 1)}};

const TTabelaOcorrencias& ocorrencias() { return OcorrenciasNordeste(); }

// The rejection flag of each position from 280 to 356: reason p - 279.
const QStringList& flags()
{
    static const QStringList l = [] {
        static const char* const k[] = {
            "Falta valor do IOC.", "Não permite desconto/ abatimento.", "Código do serviço inválido",
            "Novo vencimento igual/ menor que o da entrada.", "Novo vencimento igual ao do Título.", "Espécie Documento Inválida.",
            "Espécie Documento Inexistente.", "Tipo Operação Inválida.", "Tipo Operação Inexistente.",
            "Contrato Proibido para esta Carteira.", "Falta Número do Contrato.", "Proibido Informar Tipo de Conta.",
            "Tipo de Conta do Contrato Inexistente.", "Dígito de Contrato não confere.", "Contrato Inexistente.",
            "Data de Emissão Inválida.", "Falta Valor do Título.", "Vencimento Inválido.", "Data Vencimento Anterior a Emissão.",
            "Falta Vencimento Desconto.", "Data Desconto Inválida.", "Data Desconto Posterior ao Vencimento.",
            "Falta Valor Desconto.", "Falta Mora-1-Dia.", "Banco/Agência Cobrador Inexistente.",
            "BCO/AGE Cobrador não Cadastrado.", "Código Pessoa Inválido.", "Falta CEP, Banco e Agência Cobrador.",
            "Falta Nome Sacado.", "Falta Endereço.", "Falta Cidade.", "Falta Estado.", "Estado Inválido.",
            "Falta CPF/ CGC do Sacado.", "Falta numeração - Bloquete emitido.", "Título Pré-Numerado já Existente.",
            "Dígito do Título Não Confere.", "Proibido Protestar.", "Proibido título pré-numerado p/ Correspondente.",
            "Dígito Cliente/ Contrato com Erro.", "Dígito Nosso Número com Erro.", "Título Inexistente.", "Título Liquidado.",
            "Título Não Pode Ser Baixado.", "Valor Nominal Incorreto.", "Proibido Taxa – Multa p/ Correspondente.",
            "Falta Tipo de Conta do Contrato.", "Tipo de Conta Inexistente.", "Dígito Contrato Não Confere.",
            "Dígito do Título Não Confere.", "Título Inexistente ou Liquidado.", "Valor Abatimento Inválido.",
            "Data Vencimento Inválida.", "Estado Inválido.", "Falta Tipo de Pessoa P/ Alteração de CGC/ CPF.",
            "CPF/ CGC com Erro.", "Data Emissão Inválida.", "Data Vencimento Desconto Inválida.",
            "Aceite Inválido para Espécie Documento.", "Não Aceite Inválido para Espécie Documento.",
            "Banco/ Agência Cobrador Inválido.", "Limite Operacional Não Cadastrado.", "Título já em situação de protesto.",
            "Proibido alterar vencimento título descontado.", "Proibido informar nosso número p/ cod. carteira.",
            "Falta vencimento desconto-2.", "Data desconto-2 inválida.", "Data desconto-2 posterior ao vencimento.",
            "Falta valor desconto-2.", "Data vencimento desconto-2 inválida.", "IOC maior que valor do título.",
            "CEP não pertence ao Estado.", "Seu número já existente.", "Moeda Inválida para o tipo de Operação.",
            "Moeda inexistente.", "Nosso número/ dígito com erro.", "Dias vencidos superior ao prazo de devolução."};
        QStringList r;
        for (const char* t : k)
            r << dois(int(r.size()) + 1) + QLatin1Char('-') + s(t);
        return r;
    }();
    return l;
}

class TLayoutNordeste : public TLayoutCnab {
public:
    bool Tem400() const override { return true; }
    QStringList Header400(C c) const override { return Maiusculas({Monta(kHeader, c)}); }
    QStringList Detalhe400(C c) const override { return Maiusculas({Monta(kDetalhe, c)}); }
    QStringList Trailer400(C c) const override { return Maiusculas({Monta(Cnab::Trailer400(), c)}); }

    // The credit date of a liquidated title lies among the flags (296-301): read by CompletaTitulo.
    QList<TRegistroRetorno> Retorno400() const override
    {
        return Detalhe400ComoBradesco({F(38, 25, "Seu número", A, c.t().SeuNumero), F(63, 7, "Nosso número", N, c.t().NossoNumero()),
                                       F(108, 1, "Carteira", A, c.t().Carteira()), F(280, 77, "Rejeições", A, Rejeicoes(c.t()))});
    }
    // The 77 flags of a title's rejections as a return file carries them (the tests' files);
    // a liquidated title's credit date in its six.
    static QString Rejeicoes(const TZvTitulo& t)
    {
        QString r(77, QLatin1Char('0'));
        for (const QString& d : t.DescricaoMotivoRejeicaoComando)
            if (const int i = int(flags().indexOf(d)); i >= 0)
                r[i] = QLatin1Char('1');
        if (t.OcorrenciaRetorno.trimmed().toInt() == 6 && t.DataCredito.isValid())
            r.replace(16, 6, t.DataCredito.toString(QStringLiteral("ddMMyy")));
        return r;
    }
    void ConfereArquivo(const TDUDuRozide& b, const QStringList& linhas, const QString& sNome, bool) const override
    {
        bool ok = false;
        if (linhas.value(0).mid(76, 3).toInt(&ok) != 4 || !ok)
            throw TErroBoleto(sNome + s("não é um arquivo de retorno do ") + b.Banco.Nome());
    }
    QList<TCedenteNoRetorno> CedenteNoRetorno(bool b400) const override
    {
        if (!b400)
            return {};
        return {{0, {Lido(27, 4, "Agência"), Lido(33, 7, "Conta")}}, {1, {Lido(4, 14, "CNPJ/CPF")}}};
    }
    const TTabelaOcorrencias* Ocorrencias(bool) const override { return &ocorrencias(); }
    bool TemMotivo(int, bool) const override { return false; }
    void CompletaTitulo(TZvTitulo& t, const QString& l, bool) const override
    {
        const bool bLiquidado = t.OcorrenciaOriginal == O::toRetornoLiquidado;
        if (bLiquidado && Digitos(l.mid(295, 6)).toLongLong() != 0)
            t.DataCredito = DataDoRetorno(l.mid(295, 6), TFormato::D6);
        for (int p = 280; p <= 356; ++p) {
            if (bLiquidado && p >= 296 && p <= 301)
                continue;
            if (l.mid(p - 1, 1) == QStringLiteral("1"))
                t.DescricaoMotivoRejeicaoComando << MotivoRejeicaoColuna(p);
        }
    }
    void LeCabecalho(TDUDuRozide& b, const QStringList& linhas, bool, bool bLeCedente) const override
    {
        const QString h = linhas.value(0);
        if (bLeCedente) {
            const QString d = linhas.value(1);
            TZvCedente& ced = b.Cedente;
            ced.Nome = h.mid(46, 30).trimmed();
            const int iTipo = d.mid(1, 2).toInt();
            if (iTipo == 1 || iTipo == 11 || iTipo == 2 || iTipo == 14)
                ced.setTipoInscricao(iTipo == 1 || iTipo == 11 ? TZvPessoa::pFisica : TZvPessoa::pJuridica);
            if (!Digitos(d.mid(3, 14)).isEmpty())
                try { // a number the setter refuses leaves the beneficiary's
                    ced.setCNPJCPF(iTipo == 11 ? d.mid(6, 11) : d.mid(3, 14));
                } catch (const TErroBoleto&) {
                }
            ced.setAgencia(h.mid(26, 4).trimmed());
            ced.AgenciaDigito = QStringLiteral("0");
            ced.setConta(h.mid(32, 7).trimmed());
            ced.ContaDigito = h.mid(39, 1);
        }
        b.NumeroArquivo = h.mid(108, 5).toInt();
        if (h.mid(94, 2) != QStringLiteral("00"))
            b.DataArquivo = DataDoRetorno(h.mid(94, 6), TFormato::D6);
        if (h.mid(119, 2) != QStringLiteral("00"))
            b.DataCreditoLanc = DataDoRetorno(h.mid(119, 6), TFormato::D6);
    }
    static QString MotivoRejeicaoColuna(int p) { return p >= 280 && p <= 356 ? flags().at(p - 280) : QString(); }
};

#undef F
} // namespace Cnab::cnab_nordeste

QString Cnab::MotivoRejeicaoColunaNordeste(int iPosicao) { return cnab_nordeste::TLayoutNordeste::MotivoRejeicaoColuna(iPosicao); }

// HSBC's rows without its codes 31 and 38, which this bank tells as other occurrences.
const Cnab::TTabelaOcorrencias& Cnab::OcorrenciasNordeste()
{
    static const TTabelaOcorrencias t = [] {
        TTabelaOcorrencias r;
        for (const TOcorrenciaRetorno& o : OcorrenciasHSBC())
            if (o.iCodigo != 31 && o.iCodigo != 38)
                r << o;
        return r;
    }();
    return t;
}

const Cnab::TLayoutCnab& Cnab::LayoutNordeste()
{
    static const cnab_nordeste::TLayoutNordeste l;
    return l;
}
