// Sicoob's remittance in CNAB 400 through Bradesco: a header addressed to 756, a detail per title
// with a message record when the title has a second message line, the trailer; its return
// detail, read as 756's, with HSBC's reason texts for the kinds and reasons it lists.
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

namespace Cnab::cnab_bradesco_sicoob {

using C = const TContexto&;
using O = TZvTipoOcorrencia;

#define F CNAB_CAMPO

const TZvBancoBradescoSICOOB& banco(C c) { return static_cast<const TZvBancoBradescoSICOOB&>(c.boleto.Banco.BancoClass()); }
QString agencia(C c) { return Digitos(c.ced().Agencia()) + c.ced().AgenciaDigito.trimmed(); }
QString especie(const QString& e) { return e.trimmed() == QStringLiteral("OU") ? QStringLiteral("99") : Especie400(e); }
QString carteira(C c) { return QString::number(c.t().Carteira().trimmed().toInt()); }
QString endereco(const TZvSacado& s)
{
    return QStringList{s.Logradouro, s.Numero, s.Bairro, s.Cidade, s.UF}.join(QLatin1Char(' '));
}
QString dois(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

const TRegistro kHeader{
    QStringLiteral("header"), 400,
    {K(1, QStringLiteral("01REMESSA01")), F(12, 15, "Serviço", A, QStringLiteral("COBRANCA")), F(27, 13, "Agência", N, agencia(c)),
     F(40, 7, "Código do cedente", N, c.ced().CodigoCedente.trimmed()), F(47, 30, "Nome do beneficiário", A, c.ced().Nome),
     K(77, QStringLiteral("756")), F(80, 15, "Nome do banco", A, QStringLiteral("BANCOOB")), F(95, 6, "Data de gravação", D6, c.agora.date()),
     Brancos(101, 8), K(109, QStringLiteral("SX")), F(111, 7, "Número da remessa", N, c.iNumRemessa), Brancos(118, 277),
     K(395, QStringLiteral("000001"))}};

const TRegistro kDetalhe{
    QStringLiteral("detalhe"), 400,
    {K(1, QStringLiteral("1")), Zeros(2, 19), F(21, 10, "Agência", N, agencia(c)),
     F(31, 7, "Código do cedente", N, c.ced().CodigoCedente.trimmed()), F(38, 25, "Seu número", A, c.t().SeuNumero), Zeros(63, 3),
     // the fine as Bradesco's layout takes it: "2" and its percentage with two decimals
     F(66, 1, "Multa", N, c.t().PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0")),
     F(67, 4, "Percentual de multa", N, Dinheiro::Centavos(c.t().PercentualMulta)),
     F(71, 11, "Nosso número", N, banco(c).MontarNossoNumero(c.t())),
     F(82, 1, "Dígito do nosso número", A, c.boleto.Banco.CalcularDigitoVerificador(c.t())),
     F(83, 10, "Desconto por dia de antecipação", N, Cents(c.t().ValorDescontoAntDia)),
     F(93, 1, "Emissão", N, c.ced().ResponEmissao == TZvResponEmissao::tbCliEmite ? QStringLiteral("2") : QStringLiteral("1")),
     K(94, QStringLiteral("N")), Brancos(95, 14), F(109, 2, "Código de ocorrência", N, Movimento400(c.t().OcorrenciaOriginal)),
     F(111, 10, "Número do documento", A, c.t().NumeroDocumento), F(121, 6, "Vencimento", D6, c.t().Vencimento),
     F(127, 13, "Valor do título", N, Cents(c.t().ValorDocumento)), Zeros(140, 8), F(148, 2, "Espécie", A, especie(c.t().EspecieDoc)),
     K(150, QStringLiteral("N")), F(151, 6, "Data de emissão", D6, c.t().DataDocumento),
     F(157, 4, "Instruções", NR, Instrucoes400(c.t(), QStringLiteral("06") + dois(Dias(c.t().Vencimento, c.t().DataProtesto)))),
     F(161, 13, "Juros de mora", N, Cents(c.t().ValorMoraJuros)), F(174, 6, "Data do desconto", D6, Data2000(c.t().DataDesconto)),
     F(180, 13, "Desconto", N, Cents(c.t().ValorDesconto)), Zeros(193, 13), F(206, 13, "Abatimento", N, Cents(c.t().ValorAbatimento)),
     F(219, 2, "Tipo de inscrição do pagador", N, Pessoa400(c.t().Sacado.Pessoa, QStringLiteral("00"))),
     F(221, 14, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF)), F(235, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado),
     F(275, 40, "Endereço do pagador", A, endereco(c.t().Sacado)), F(315, 12, "Mensagem", A, c.t().Mensagem.value(0)),
     F(327, 8, "CEP do pagador", A, c.t().Sacado.CEP), Brancos(335, 1),
     F(336, 14, "CNPJ/CPF do avalista", N, Inscricao(c.t().Sacado.SacadoAvalista.CNPJCPF)),
     F(350, 2, "Tipo de inscrição do avalista", N, Pessoa400(c.t().Sacado.SacadoAvalista.Pessoa, QStringLiteral("00"))),
     F(352, 43, "Nome do avalista", A, c.t().Sacado.SacadoAvalista.NomeAvalista), F(395, 6, "Sequência", N, c.iLinhas + 1)}};

const TRegistro kMensagem{
    QStringLiteral("mensagem"), 400,
    {K(1, QStringLiteral("2")), F(2, 80, "Mensagem 2", A, c.t().Mensagem.value(1)), F(82, 80, "Mensagem 3", A, c.t().Mensagem.value(2)),
     F(162, 80, "Mensagem 4", A, c.t().Mensagem.value(3)), F(242, 80, "Mensagem 5", A, c.t().Mensagem.value(4)), Brancos(322, 45),
     F(367, 3, "Carteira", N, carteira(c)), Zeros(370, 25), F(395, 6, "Sequência", N, c.iLinhas + 2)}};

// HSBC's texts for the reasons this bank lists under each kind; its own for two.
QString motivo(O tipo, int iMotivo)
{
    static const QHash<int, QList<int>> lista = [] {
        const auto l = [](const char* c) {
            QList<int> r;
            for (const QString& n : QString::fromLatin1(c).split(QLatin1Char(' ')))
                r << n.toInt();
            return r;
        };
        return QHash<int, QList<int>>{
            {int(O::toRetornoRegistroConfirmado), l("0 17 21 24 38 39 43 45 46 47 48 50 53 54 67 68 69 70 71 72 73 75 86")},
            {int(O::toRetornoRegistroRecusado), l("2 3 4 5 7 8 9 10 16 18 20 21 22 24 38 44 50 63 68 69 70 71 72 73 74 75")},
            {int(O::toRetornoAlteracaoOutrosDadosRejeitada), l("1 4 5 8 15 16 17 18 24 29 30 31 33 34 38 39 40 42 60 85")},
            {int(O::toRetornoBaixadoInstAgencia), l("0 14 15")},
            {int(O::toRetornoBaixadoViaArquivo), l("10")},
            {int(O::toRetornoBaixaRejeitada), l("4 7 8 10 15 40 42 60 77 85")},
            {int(O::toRetornoComandoRecusado),
             l("1 2 4 5 7 8 10 15 16 17 18 20 21 22 24 28 29 30 31 33 34 36 38 39 40 41 42 45 46 47 48 50 53 60 85 86")},
            {int(O::toRetornoDebitoTarifas), l("3 4 8")},
            {int(O::toRetornoDesagendamentoDebitoAutomatico), l("81 82")},
            {int(O::toRetornoEntradaRejeitaCEPIrregular), l("48")}};
    }();
    if (!lista.value(int(tipo)).contains(iMotivo))
        return QString::number(iMotivo).rightJustified(2, QLatin1Char('0')) + s(" - Outros Motivos");
    if (tipo == O::toRetornoBaixadoInstAgencia && iMotivo == 0)
        return s("00-Baixa Comandada");
    if (tipo == O::toRetornoRegistroRecusado && iMotivo == 75)
        return s("Debito nao agendado - Tipo de numero de inscricao de debitado invalido");
    return MotivoHSBC(tipo, iMotivo);
}

// Bic's rows without its codes 01 and 29.
const TTabelaOcorrencias& ocorrencias()
{
    static const TTabelaOcorrencias t = [] {
        TTabelaOcorrencias r;
        for (const TOcorrenciaRetorno& o : OcorrenciasBic())
            if (o.iCodigo != 1 && o.iCodigo != 29)
                r << o;
        return r;
    }();
    return t;
}

class TLayoutBradescoSicoob : public TLayoutCnab {
public:
    bool Tem400() const override { return true; }
    QStringList Header400(C c) const override { return Maiusculas({Monta(kHeader, c)}); }
    QStringList Detalhe400(C c) const override
    {
        QStringList r{Monta(kDetalhe, c)};
        if (c.t().Mensagem.size() >= 2)
            r << Monta(kMensagem, c);
        return Maiusculas(r);
    }
    QStringList Trailer400(C c) const override { return Maiusculas({Monta(Cnab::Trailer400(), c)}); }

    int BancoDoRetorno(const TDUDuRozide&) const override { return 756; }
    void ConfereArquivo(const TDUDuRozide& b, const QStringList& linhas, const QString& sNome, bool) const override
    {
        bool ok = false;
        if (linhas.value(0).mid(76, 3).toInt(&ok) != 756 || !ok)
            throw TErroBoleto(sNome + s("não é um arquivo de retorno do ") + b.Banco.Nome());
    }
    QList<TCedenteNoRetorno> CedenteNoRetorno(bool b400) const override
    {
        if (!b400)
            return {};
        return {{0, {Lido(101, 4, "Agência"), Lido(106, 7, "Conta")}}, {1, {Lido(4, 14, "CNPJ/CPF")}}};
    }
    // The number's six at 76; the credit date at 296 is read by CompletaTitulo, only when given.
    QList<TRegistroRetorno> Retorno400() const override
    {
        return Detalhe400ComoBradesco(
            {F(38, 25, "Seu número", A, c.t().SeuNumero), F(76, 6, "Nosso número", N, c.t().NossoNumero()),
             F(108, 1, "Carteira", A, c.t().Carteira().right(1)), F(280, 13, "Outros créditos", N, Cents(c.t().ValorOutrosCreditos)),
             F(296, 6, "Crédito", A,
               c.t().DataCredito.isValid() ? c.t().DataCredito.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000")),
             F(319, 10, "Motivos", A, c.t().MotivoRejeicaoComando.join(QString()))});
    }
    const TTabelaOcorrencias* Ocorrencias(bool) const override { return &ocorrencias(); }
    bool TemMotivo(int, bool) const override { return false; }
    void CompletaTitulo(TZvTitulo& t, const QString& l, bool) const override
    {
        if (Digitos(l.mid(295, 6)).toLongLong() != 0)
            t.DataCredito = DataDoRetorno(l.mid(295, 6), TFormato::D6);
        Motivos400ComoHSBC(t, l, &motivo);
    }
    void LeCabecalho(TDUDuRozide& b, const QStringList& linhas, bool, bool bLeCedente) const override
    {
        const QString h = linhas.value(0);
        if (bLeCedente) {
            const QString d = linhas.value(1);
            TZvCedente& ced = b.Cedente;
            ced.Nome = h.mid(46, 30).trimmed();
            ced.setTipoInscricao(d.mid(1, 2).toInt() == 1 ? TZvPessoa::pFisica : TZvPessoa::pJuridica);
            if (!Digitos(d.mid(3, 14)).isEmpty())
                try { // a number the setter refuses leaves the beneficiary's
                    ced.setCNPJCPF(d.mid(3, 14));
                } catch (const TErroBoleto&) {
                }
            ced.setAgencia(h.mid(100, 4).trimmed());
            ced.AgenciaDigito = h.mid(104, 1);
            ced.setConta(h.mid(105, 7).trimmed());
            ced.ContaDigito = h.mid(112, 1);
        }
        b.NumeroArquivo = h.mid(108, 5).toInt();
        b.DataArquivo = DataDoRetorno(h.mid(94, 6), TFormato::D6);
    }
};

#undef F
} // namespace Cnab::cnab_bradesco_sicoob

QString Cnab::MotivoBradescoSicoob(TZvTipoOcorrencia tipo, int iMotivo) { return cnab_bradesco_sicoob::motivo(tipo, iMotivo); }

const Cnab::TLayoutCnab& Cnab::LayoutBradescoSicoob()
{
    static const cnab_bradesco_sicoob::TLayoutBradescoSicoob l;
    return l;
}
