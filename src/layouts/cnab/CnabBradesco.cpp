// Bradesco's remittance: CNAB 400 only (header, detail "1", message record "2" when the title has
// more than one message line, trailer); a CNAB 240 remittance is refused by the frame.
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

namespace cnab_bradesco {

using namespace Cnab;
using C = const TContexto&;
using O = TZvTipoOcorrencia;

#define F CNAB_CAMPO

QString movimento(O o) { return Movimento400(o); }

QString especie(const QString& e)
{
    static const QHash<QString, QString> h = {
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("CS"), QStringLiteral("04")},
        {QStringLiteral("ND"), QStringLiteral("11")}, {QStringLiteral("DS"), QStringLiteral("12")},
        {QStringLiteral("OU"), QStringLiteral("99")}};
    return h.value(e.trimmed(), e.trimmed());
}

bool bancoEmite(C c) { return c.ced().ResponEmissao == TZvResponEmissao::tbBancoEmite; }
QString nossoNumero(C c) { return bancoEmite(c) ? QString(11, QLatin1Char('0')) : c.t().NossoNumero(); }
QString digito(C c)
{
    if (bancoEmite(c) || c.t().NossoNumero().isEmpty())
        return QStringLiteral("0");
    return c.boleto.Banco.CalcularDigitoVerificador(c.t());
}

QString instrucoes(C c)
{
    const TZvTitulo& t = c.t();
    if (Protesta(t))
        return QStringLiteral("06") + QString::number(Dias(t.Vencimento, t.DataProtesto)).rightJustified(2, QLatin1Char('0'));
    if (movimento(t.OcorrenciaOriginal) != QStringLiteral("31"))
        return t.Instrucao1.trimmed().rightJustified(2, QLatin1Char('0')) + t.Instrucao2.trimmed().rightJustified(2, QLatin1Char('0'));
    return QStringLiteral("9999");
}

QString endereco(const TZvSacado& s)
{
    return s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Bairro + QLatin1Char(' ') + s.Cidade +
           QLatin1Char(' ') + s.UF;
}

QString carteira(C c) { return QString::number(c.t().Carteira().trimmed().toInt()); }
QString agencia(C c) { return QString::number(Digitos(c.ced().Agencia()).toInt()); }
QString conta(C c) { return QString::number(Digitos(c.ced().Conta()).toInt()); }
QString linha(C c, int i) { return i < c.t().Mensagem.size() ? c.t().Mensagem.at(i) : QString(); }

const TRegistro kHeader{
    QStringLiteral("header"), 400,
    {K(1, QStringLiteral("01REMESSA01")), F(12, 15, "Serviço", A, QStringLiteral("COBRANCA")),
     F(27, 20, "Código da empresa", N, c.ced().CodigoCedente), F(47, 30, "Nome do beneficiário", A, c.ced().Nome),
     K(77, QStringLiteral("237")), F(80, 15, "Nome do banco", A, QStringLiteral("BRADESCO")),
     F(95, 6, "Data de gravação", D6, c.agora.date()), Brancos(101, 8), K(109, QStringLiteral("MX")),
     F(111, 7, "Número da remessa", N, c.iNumRemessa), Brancos(118, 277), K(395, QStringLiteral("000001"))}};

const TRegistro kDetalhe{
    QStringLiteral("detalhe"), 400,
    {K(1, QStringLiteral("1")), Zeros(2, 19), K(21, QStringLiteral("0")), F(22, 3, "Carteira", N, carteira(c)),
     F(25, 5, "Agência", N, agencia(c)), F(30, 7, "Conta", N, conta(c)), F(37, 1, "Dígito da conta", NR, c.ced().ContaDigito),
     F(38, 25, "Controle do participante", A, c.t().SeuNumero), K(63, QStringLiteral("000")),
     F(66, 1, "Multa", N, c.t().PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0")),
     F(67, 4, "Percentual de multa", N, Dinheiro::Centavos(c.t().PercentualMulta)), F(71, 11, "Nosso número", N, nossoNumero(c)),
     F(82, 1, "Dígito do nosso número", NR, digito(c)), F(83, 10, "Desconto por dia", N, Cents(c.t().ValorDescontoAntDia)),
     F(93, 1, "Condição de emissão", N, c.t().CarteiraEnvio == TZvCarteiraEnvio::tceCedente ? QStringLiteral("2") : QStringLiteral("1")),
     Brancos(94, 1), Brancos(95, 10), Brancos(105, 1), K(106, QStringLiteral("2")), Brancos(107, 2),
     F(109, 2, "Código de ocorrência", N, movimento(c.t().OcorrenciaOriginal)),
     F(111, 10, "Número do documento", A, c.t().NumeroDocumento), F(121, 6, "Vencimento", D6, c.t().Vencimento),
     F(127, 13, "Valor do título", N, Cents(c.t().ValorDocumento)), Zeros(140, 8), F(148, 2, "Espécie", A, especie(c.t().EspecieDoc)),
     K(150, QStringLiteral("N")), F(151, 6, "Data de emissão", D6, c.t().DataDocumento), F(157, 4, "Instruções", NR, instrucoes(c)),
     F(161, 13, "Juros de mora", N, Cents(c.t().ValorMoraJuros)),
     F(174, 6, "Data do desconto", D6, c.t().DataDesconto >= QDate(2000, 1, 1) ? c.t().DataDesconto : QDate()),
     F(180, 13, "Desconto", N, Cents(c.t().ValorDesconto)), F(193, 13, "IOF", N, Cents(c.t().ValorIOF)),
     F(206, 13, "Abatimento", N, Cents(c.t().ValorAbatimento)),
     F(219, 2, "Tipo de inscrição do pagador", N,
       c.t().Sacado.Pessoa == TZvPessoa::pFisica ? QStringLiteral("01")
                                                 : (c.t().Sacado.Pessoa == TZvPessoa::pJuridica ? QStringLiteral("02") : QStringLiteral("99"))),
     F(221, 14, "CNPJ/CPF do pagador", N, Digitos(c.t().Sacado.CNPJCPF)), F(235, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado),
     F(275, 40, "Endereço do pagador", A, endereco(c.t().Sacado)), Brancos(315, 12), F(327, 8, "CEP do pagador", A, c.t().Sacado.CEP),
     F(335, 60, "Mensagem", A, linha(c, 0)), F(395, 6, "Sequência", N, c.iLinhas + 1)}};

const TRegistro kMensagem{
    QStringLiteral("mensagem"), 400,
    {K(1, QStringLiteral("2")), F(2, 80, "Mensagem 2", A, linha(c, 1)), F(82, 80, "Mensagem 3", A, linha(c, 2)),
     F(162, 80, "Mensagem 4", A, linha(c, 3)), F(242, 80, "Mensagem 5", A, linha(c, 4)), Brancos(322, 45),
     F(367, 3, "Carteira", N, carteira(c)), F(370, 5, "Agência", N, agencia(c)), F(375, 7, "Conta", N, conta(c)),
     F(382, 1, "Dígito da conta", NR, c.ced().ContaDigito), F(383, 11, "Nosso número", N, c.t().NossoNumero()),
     F(394, 1, "Dígito do nosso número", NR, digito(c)), F(395, 6, "Sequência", N, c.iLinhas + 2)}};

const TRegistro kTrailer{QStringLiteral("trailer"), 400,
                         {K(1, QStringLiteral("9")), Brancos(2, 393), F(395, 6, "Sequência", N, c.iLinhas + 1)}};


// The return occurrence tables: the rows both layouts share, then each layout's own, which
// come first where both give a code.
const TTabelaOcorrencias kComum = {
    {2, O::toRetornoRegistroConfirmado, s("02-Entrada Confirmada")},
    {3, O::toRetornoRegistroRecusado, s("03-Entrada Rejeitada")},
    {6, O::toRetornoLiquidado, s("06-Liquidação Normal")},
    {9, O::toRetornoBaixadoViaArquivo, s("09-Baixado Automaticamente via Arquivo")},
    {11, O::toRetornoTituloEmSer, s("11-Em Ser - Arquivo de Títulos Pendentes")},
    {12, O::toRetornoAbatimentoConcedido, s("12-Abatimento Concedido")},
    {13, O::toRetornoAbatimentoCancelado, s("13-Abatimento Cancelado")},
    {14, O::toRetornoVencimentoAlterado, s("14-Vencimento Alterado")},
    {17, O::toRetornoLiquidadoAposBaixaOuNaoRegistro, s("17-Liquidação após baixa ou Título não registrado")},
    {19, O::toRetornoRecebimentoInstrucaoProtestar, s("19-Confirmação Recebimento Instrução de Protesto")},
    {20, O::toRetornoRecebimentoInstrucaoSustarProtesto, s("20-Confirmação Recebimento Instrução Sustação de Protesto")},
    {23, O::toRetornoEncaminhadoACartorio, s("23-Entrada do Título em Cartório")},
    {28, O::toRetornoDebitoTarifas, s("28-Débito de tarifas/custas")},
    {29, O::toRetornoOcorrenciasDoSacado, s("29-Ocorrências do Pagador")},
    {30, O::toRetornoAlteracaoOutrosDadosRejeitada, s("30-Alteração de Outros Dados Rejeitados")},
    {35, O::toRetornoDesagendamentoDebitoAutomatico, s("35-Desagendamento do débito automático")},
    {73, O::toRetornoConfirmacaoRecebPedidoNegativacao, s("73-Confirmação Recebimento Pedido de Negativação")}};

const TTabelaOcorrencias k400 = ComLinhas(kComum, {
        {10, O::toRetornoBaixadoInstAgencia, s("10-Baixado Conforme Instruções da Agência")},
        {15, O::toRetornoLiquidadoEmCartorio, s("15-Liquidação em Cartório")},
        {16, O::toRetornoTituloPagoEmCheque, s("16-Titulo Pago em Cheque - Vinculado")},
        {18, O::toRetornoAcertoDepositaria, s("18-Acerto de Depositária")},
        {21, O::toRetornoAcertoControleParticipante, s("21-Acerto do Controle do Participante")},
        {22, O::toRetornoTituloPagamentoCancelado, s("22-Titulo com Pagamento Cancelado")},
        {24, O::toRetornoEntradaRejeitaCEPIrregular, s("24-Entrada Rejeitada por CEP Irregular")},
        {25, O::toRetornoProtestoImediatoFalencia, s("25-Confirmação Recebimento Instrução de Protesto Falimentar")},
        {27, O::toRetornoBaixaRejeitada, s("27-Baixa Rejeitada")},
        {32, O::toRetornoComandoRecusado, s("32-Instrução Rejeitada")},
        {33, O::toRetornoRecebimentoInstrucaoAlterarDados, s("33-Confirmação Pedido Alteração Outros Dados")},
        {34, O::toRetornoRetiradoDeCartorio, s("34-Retirado de Cartório e Manutenção Carteira")},
        {40, O::toRetornoEstornoPagamento, s("40-Estorno de Pagamento")},
        {55, O::toRetornoTituloSustadoJudicialmente, s("55-Sustado Judicial")},
        {68, O::toRetornoAcertoDadosRateioCredito, s("68-Acerto dos Dados do Rateio de Crédito")},
        {69, O::toRetornoCancelamentoDadosRateio, s("69-Cancelamento dos Dados do Rateio")},
        {74, O::toRetornoConfirmacaoPedidoExclNegativacao, s("74-Confirmação Pedido de Exclusão de Negatativação")}});

const TTabelaOcorrencias k240 = ComLinhas(kComum, {
        {4, O::toRetornoTransferenciaCarteiraEntrada, s("04-Transferência de Carteira/Entrada")},
        {5, O::toRetornoTransferenciaCarteiraBaixa, s("05-Transferência de Carteira/Baixa")},
        {7, O::toRetornoRecebimentoInstrucaoConcederDesconto, s("07-Confirmação do Recebimento da Instrução de Desconto")},
        {8, O::toRetornoRecebimentoInstrucaoCancelarDesconto, s("08-Confirmação do Recebimento do Cancelamento do Desconto")},
        {15, O::toRetornoBaixadoFrancoPagamento, s("15-Franco de Pagamento")},
        {24, O::toRetornoRetiradoDeCartorio, s("24-Retirada de Cartório e Manutenção em Carteira")},
        {25, O::toRetornoBaixaPorProtesto, s("25-Protestado e Baixado")},
        {26, O::toRetornoComandoRecusado, s("26-Instrução Rejeitada")},
        {27, O::toRetornoRecebimentoInstrucaoAlterarDados, s("27-Confirmação do Pedido de Alteração de Outros Dados")},
        {33, O::toRetornoAcertoDadosRateioCredito, s("33-Confirmação da Alteração dos Dados do Rateio de Crédito")},
        {34, O::toRetornoCancelamentoDadosRateio, s("34-Confirmação do Cancelamento dos Dados do Rateio de Crédito")},
        {36, O::toRetornoConfirmacaoEmailSMS, s("36-Confirmação de Envio de E-mail/SMS")},
        {37, O::toRetornoEmailSMSRejeitado, s("37-Envio de E-mail/SMS Rejeitado")},
        {38, O::toRetornoAlterarPrazoLimiteRecebimento, s("38-Confirmação de Alteração do Prazo Limite de Recebimento")},
        {39, O::toRetornoDispensarPrazoLimiteRecebimento, s("39-Confirmação de Dispensa de Prazo Limite de Recebimento")},
        {40, O::toRetornoAlteracaoSeuNumero, s("40-Confirmação da Alteração do Número do Título Dado pelo Beneficiario")},
        {41, O::toRetornoAcertoControleParticipante, s("41-Confirmação da Alteração do Número Controle do Participante")},
        {42, O::toRetornoRecebimentoInstrucaoAlterarNomeSacado, s("42-Confirmação da Alteração dos Dados do Pagador")},
        {43, O::toRetornoAlterarSacadorAvalista, s("43-Confirmação da Alteração dos Dados do Sacador/Avalista")},
        {44, O::toRetornoChequeDevolvido, s("44-Título Pago com Cheque Devolvido")},
        {45, O::toRetornoChequeCompensado, s("45-Título Pago com Cheque Compensado")},
        {46, O::toRetornoRecebimentoInstrucaoSustarProtesto, s("46-Instrução para Cancelar Protesto Confirmada")},
        {47, O::toRetornoProtestoImediatoFalencia, s("47-Instrução para Protesto para Fins Falimentares Confirmada")},
        {48, O::toRemessaTransferenciaCarteira, s("48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança")},
        {49, O::toRetornoTipoCobrancaAlterado, s("49-Alteração de Contrato de Cobrança")},
        {50, O::toRetornoChequePendenteCompensacao, s("50-Título Pago com Cheque Pendente de Liquidação")},
        {51, O::toRetornoTituloDDAReconhecidoPagador, s("51-Título DDA Reconhecido pelo Pagador")},
        {52, O::toRetornoTituloDDANaoReconhecidoPagador, s("52-Título DDA não Reconhecido pelo Pagador")},
        {53, O::toRetornoTituloDDARecusadoCIP, s("53-Título DDA recusado pela CIP")},
        {54, O::toRetornoBaixaTituloNegativadoSemProtesto, s("54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto")}});

class TLayoutBradesco : public TLayoutCnab {
public:
    const TTabelaOcorrencias* Ocorrencias(bool b400) const override { return b400 ? &k400 : &k240; }
    bool Tem400() const override { return true; }
    QStringList Header400(C c) const override { return Maiusculas({Monta(kHeader, c)}); }
    QStringList Detalhe400(C c) const override
    {
        QStringList r{Monta(kDetalhe, c)};
        if (c.t().Mensagem.size() > 1)
            r << Monta(kMensagem, c);
        return Maiusculas(r);
    }
    QStringList Trailer400(C c) const override { return Maiusculas({Monta(kTrailer, c)}); }
    QList<TRegistroRetorno> Retorno400() const override
    {
        return Cnab::Retorno400(QStringLiteral("1"),
                                {F(71, 11, "Nosso número", N, c.t().NossoNumero()), F(82, 1, "Dígito do nosso número", NR, digito(c))},
                                296);
    }
};

#undef F
} // namespace cnab_bradesco

const Cnab::TLayoutCnab& Cnab::LayoutBradesco()
{
    static const cnab_bradesco::TLayoutBradesco l;
    return l;
}
