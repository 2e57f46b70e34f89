// Banrisul's remittances in CNAB 400 (header, one detail per title, trailer) and CNAB 240 (two
// headers, segments P and Q with R for a fine, two trailers), its two returns, and its occurrence
// and reason tables, one column per layout.
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

#include <cmath>

namespace Cnab::cnab_banrisul {

using C = const TContexto&;
using O = TZvTipoOcorrencia;

#define F CNAB_CAMPO

const TZvBanrisul& banco(C c) { return static_cast<const TZvBanrisul&>(c.boleto.Banco.BancoClass()); }

// Agency (4) and the beneficiary code, the key the bank knows the beneficiary by in CNAB 400.
QString agenciaCodigo(C c)
{
    return Cabe(Digitos(c.ced().Agencia()).rightJustified(4, QLatin1Char('0')), 4, s("Agência")) + Digitos(c.ced().CodigoCedente);
}
QString dias2(const QDate& de, const QDate& ate) { return ate.isValid() && de.isValid() && ate > de ? QString::number(Dias(de, ate)) : QString(); }
QString data6(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyy")) : QString(); }

// The shared CNAB 400 codes the bank takes (02 to 09), and its own for the protest.
QString movimento400(O o)
{
    if (o == O::toRemessaSustarProtesto)
        return QStringLiteral("10");
    if (o == O::toRemessaAlterarNumeroDiasProtesto)
        return QStringLiteral("16");
    const QString m = Movimento400(o);
    return m.toInt() <= 9 && m != QStringLiteral("08") ? m : QStringLiteral("01");
}
QString tipoDocumento(TZvResponEmissao r)
{
    switch (r) {
    case TZvResponEmissao::tbBancoEmite: return QStringLiteral("06");
    case TZvResponEmissao::tbBancoReemite: return QStringLiteral("04");
    default: return QStringLiteral("08");
    }
}
QString caracteristica(TZvCaracTitulo t)
{
    return t == TZvCaracTitulo::tcVinculada ? QStringLiteral("C") : t == TZvCaracTitulo::tcVendor ? QStringLiteral("F") : QStringLiteral("1");
}
QString aceite(const TZvTitulo& t) { return t.Aceite == TZvAceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N"); }
// A protest date after the due date asks for protest ("09" when the title gives no instruction);
// any other title carries "23".
QString instrucao1(const TZvTitulo& t)
{
    if (!Protesta(t))
        return QStringLiteral("23");
    return t.Instrucao1.trimmed().isEmpty() ? QStringLiteral("09") : t.Instrucao1.trimmed();
}
QString instrucao2(const TZvTitulo& t)
{
    return t.PercentualMulta > 0 && t.Instrucao2.trimmed().isEmpty() ? QStringLiteral("18") : t.Instrucao2.trimmed();
}

const TRegistro kHeader400{
    QStringLiteral("header"), 400,
    {K(1, QStringLiteral("01REMESSA")), Brancos(10, 17), F(27, 13, "Agência e código do cedente", N, agenciaCodigo(c)),
     Brancos(40, 7), F(47, 30, "Nome do beneficiário", A, c.ced().Nome), K(77, QStringLiteral("041BANRISUL")), Brancos(88, 7),
     F(95, 6, "Data de gravação", D6, c.agora.date()), Brancos(101, 294), K(395, QStringLiteral("000001"))}};

const TRegistro kDetalhe400{
    QStringLiteral("detalhe"), 400,
    {K(1, QStringLiteral("1")), Brancos(2, 16), F(18, 13, "Agência e código do cedente", N, agenciaCodigo(c)), Brancos(31, 32),
     F(63, 10, "Nosso número", N, banco(c).NossoNumeroComDigitos(c.t())), Brancos(73, 35),
     F(108, 1, "Característica do título", A, caracteristica(c.t().CaracTitulo)),
     F(109, 2, "Código de ocorrência", N, movimento400(c.t().OcorrenciaOriginal)),
     F(111, 10, "Número do documento", A, c.t().NumeroDocumento), F(121, 6, "Vencimento", D6, c.t().Vencimento),
     F(127, 13, "Valor do título", N, Cents(c.t().ValorDocumento)), K(140, QStringLiteral("041")), Brancos(143, 5),
     F(148, 2, "Tipo de documento", N, tipoDocumento(c.ced().ResponEmissao)), F(150, 1, "Aceite", A, aceite(c.t())),
     F(151, 6, "Data de emissão", D6, c.t().DataDocumento), F(157, 2, "Instrução 1", AL, instrucao1(c.t())),
     F(159, 2, "Instrução 2", AL, instrucao2(c.t())),
     F(161, 1, "Código de mora", AL, c.t().CodigoMora().trimmed().isEmpty() ? QStringLiteral("0") : c.t().CodigoMora().trimmed()),
     F(162, 12, "Juros de mora", N, Cents(c.t().ValorMoraJuros)), F(174, 6, "Data do desconto", AL, data6(c.t().DataDesconto)),
     F(180, 13, "Desconto", N, Cents(c.t().ValorDesconto)), F(193, 13, "IOF", N, Cents(c.t().ValorIOF)),
     F(206, 13, "Abatimento", N, Cents(c.t().ValorAbatimento)),
     F(219, 2, "Tipo de inscrição do pagador", N, Pessoa400(c.t().Sacado.Pessoa)),
     F(221, 14, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF)), F(235, 35, "Nome do pagador", A, c.t().Sacado.NomeSacado),
     Brancos(270, 5),
     F(275, 40, "Endereço do pagador", A,
       c.t().Sacado.Logradouro + QLatin1Char(' ') + c.t().Sacado.Numero + QLatin1Char(' ') + c.t().Sacado.Complemento),
     Brancos(315, 7), F(322, 3, "Multa", N, QString::number(std::lround(c.t().PercentualMulta * 10))),
     F(325, 2, "Dias de juros", N, dias2(c.t().Vencimento, c.t().DataMoraJuros)),
     F(327, 8, "CEP do pagador", NR, Digitos(c.t().Sacado.CEP)), F(335, 15, "Cidade do pagador", A, c.t().Sacado.Cidade),
     F(350, 2, "UF do pagador", A, c.t().Sacado.UF), K(352, QStringLiteral("0000")), Brancos(356, 1), Zeros(357, 13),
     F(370, 2, "Dias de protesto", N, Protesta(c.t()) ? dias2(c.t().Vencimento, c.t().DataProtesto) : QString()),
     Brancos(372, 23), F(395, 6, "Sequência", N, c.iLinhas + 1)}};

const TRegistro kTrailer400{QStringLiteral("trailer"), 400,
                            {K(1, QStringLiteral("9")), Brancos(2, 26), F(28, 13, "Valor total", N, TotalCentavos(c)), Brancos(41, 354),
                             F(395, 6, "Sequência", N, c.iLinhas + 1)}};

// ---- CNAB 240 ---------------------------------------------------------------------------

// The shared codes, without a change of the control number.
QString movimento240(O o) { return o == O::toRemessaAlterarNumeroControle ? QStringLiteral("01") : Movimento400(o); }
QString inscricao(C c) { return TipoInscricao(c.ced().TipoInscricao()); }
// Days from the due date to the protest date, either way round; none without a protest date.
int diasProtesto240(const TZvTitulo& t) { return t.DataProtesto.isValid() && t.Vencimento.isValid() ? qAbs(Dias(t.Vencimento, t.DataProtesto)) : 0; }
bool temJuros(const TZvTitulo& t) { return t.DataMoraJuros.isValid(); }
// The payer kind has no code for another kind of payer: refused rather than written short.
QString pessoa240(const TZvTitulo& t)
{
    if (t.Sacado.Pessoa == TZvPessoa::pOutras)
        throw TErroBoleto(s("Banrisul requer o pagador \"%1\" pessoa física ou jurídica (campo Tipo de inscrição do pagador).")
                              .arg(t.Sacado.NomeSacado));
    return TipoInscricao(t.Sacado.Pessoa);
}
qint64 multaCentavos(const TZvTitulo& t) { return std::llround(double(t.ValorDocumento.Centavos()) * t.PercentualMulta / 100.0); }

// The file header's agency takes five positions as the batch header's does: "00" and three
// digits would write a four-digit agency as another one.
const TRegistro kHeaderArquivo240{
    QStringLiteral("header de arquivo"), 240,
    {K(1, QStringLiteral("041")), K(4, QStringLiteral("0000")), K(8, QStringLiteral("0")), Brancos(9, 9),
     F(18, 1, "Tipo de inscrição", N, inscricao(c)), F(19, 14, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())),
     F(33, 13, "Convênio", N, Digitos(c.ced().Convenio)), Brancos(46, 7), F(53, 5, "Agência", N, Digitos(c.ced().Agencia())),
     F(58, 1, "Dígito da agência", AL, c.ced().AgenciaDigito), F(59, 12, "Conta", N, Digitos(c.ced().Conta())),
     F(71, 1, "Dígito da conta", AL, c.ced().ContaDigito), Brancos(72, 1), F(73, 30, "Nome do beneficiário", A, c.ced().Nome),
     F(103, 30, "Nome do banco", A, QStringLiteral("BANRISUL")), Brancos(133, 10), K(143, QStringLiteral("1")),
     F(144, 8, "Data de geração", D8, c.agora.date()), F(152, 6, "Hora de geração", N, c.agora.time().toString(QStringLiteral("HHmmss"))),
     F(158, 6, "Número da remessa", N, c.iNumRemessa), K(164, QStringLiteral("040")), K(167, QStringLiteral("00000")), Brancos(172, 69)}};

const TRegistro kHeaderLote240{
    QStringLiteral("header de lote"), 240,
    {K(1, QStringLiteral("041")), K(4, QStringLiteral("0001")), K(8, QStringLiteral("1")), K(9, QStringLiteral("R")),
     K(10, QStringLiteral("01")), K(12, QStringLiteral("00")), K(14, QStringLiteral("020")), Brancos(17, 1),
     F(18, 1, "Tipo de inscrição", N, inscricao(c)), F(19, 15, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())),
     F(34, 13, "Convênio", N, Digitos(c.ced().Convenio)), Brancos(47, 7), F(54, 5, "Agência", N, Digitos(c.ced().Agencia())),
     F(59, 1, "Dígito da agência", AL, c.ced().AgenciaDigito), F(60, 12, "Conta", N, Digitos(c.ced().Conta())),
     F(72, 1, "Dígito da conta", AL, c.ced().ContaDigito), Brancos(73, 1), F(74, 30, "Nome do beneficiário", A, c.ced().Nome),
     Brancos(104, 80), F(184, 8, "Número da remessa", N, c.iNumRemessa), F(192, 8, "Data de gravação", D8, c.agora.date()),
     K(200, QStringLiteral("00000000")), Brancos(208, 33)}};

// A segment numbered across the file: the title's k-th after the segments already written (the
// two headers aside), as a fine adds a third segment to some titles only.
TRegistro segmento(QChar cSeg, int k)
{
    QList<TCampo> inicio = InicioSegmento(cSeg, 0, [](C c) { return QVariant(movimento240(c.t().OcorrenciaOriginal)); });
    inicio[3].fonte = [k](C c) { return QVariant(c.iLinhas - 2 + k); };
    return {QStringLiteral("segmento ") + cSeg, 240, inicio};
}

TRegistro segmentoP()
{
    TRegistro r = segmento(QLatin1Char('P'), 1);
    r.campos << Brancos(18, 20) << F(38, 10, "Nosso número", N, banco(c).NossoNumeroComDigitos(c.t())) << Brancos(48, 10)
             << F(58, 1, "Carteira", AL, c.t().Carteira().trimmed()) << K(59, QStringLiteral("1020"))
             << F(63, 15, "Número do documento", A, c.t().NumeroDocumento) << F(78, 8, "Vencimento", D8, c.t().Vencimento)
             << F(86, 15, "Valor do título", N, Cents(c.t().ValorDocumento)) << K(101, QStringLiteral("00000002"))
             << F(109, 1, "Aceite", A, aceite(c.t())) << F(110, 8, "Data de emissão", D8, c.t().DataProcessamento.date())
             << F(118, 1, "Código de juros", N, temJuros(c.t()) ? 1 : 0)
             << F(119, 8, "Data dos juros", D8, temJuros(c.t()) ? c.t().DataMoraJuros : QDate())
             << F(127, 15, "Juros de mora", N, temJuros(c.t()) ? Cents(c.t().ValorMoraJuros) : QString())
             << F(142, 1, "Código de desconto", N, c.t().ValorDesconto.Positivo() ? 1 : 0)
             << F(143, 8, "Data do desconto", D8, c.t().ValorDesconto.Positivo() ? c.t().DataDesconto : QDate())
             << F(151, 15, "Desconto", N, Cents(c.t().ValorDesconto)) << Zeros(166, 15)
             << F(181, 15, "Abatimento", N, Cents(c.t().ValorAbatimento))
             << F(196, 15, "Seu número", A, c.t().NumeroDocumento) << Brancos(211, 10)
             << F(221, 1, "Código de protesto", N, diasProtesto240(c.t()) > 0 ? 1 : 0)
             << F(222, 2, "Dias de protesto", N, diasProtesto240(c.t()))
             << F(224, 1, "Código de baixa", AL, c.t().Instrucao1.trimmed().isEmpty() ? QStringLiteral("1") : c.t().Instrucao1.trimmed())
             << F(225, 3, "Prazo de baixa", N, c.t().Instrucao2.trimmed()) << K(228, QStringLiteral("09")) << Zeros(230, 10)
             << Brancos(240, 1);
    return r;
}

TRegistro segmentoQ()
{
    TRegistro r = segmento(QLatin1Char('Q'), 2);
    QList<TCampo> pagador = Pagador240();
    pagador[0].fonte = [](C c) { return QVariant(pessoa240(c.t())); };
    r.campos << pagador << Zeros(154, 16) << Brancos(170, 40) << K(210, QStringLiteral("000")) << Brancos(213, 28);
    return r;
}

TRegistro segmentoR()
{
    TRegistro r = segmento(QLatin1Char('R'), 3);
    r.campos << Zeros(18, 48) << K(66, QStringLiteral("1")) << F(67, 8, "Data da multa", D8, c.t().Vencimento)
             << F(75, 15, "Multa", N, multaCentavos(c.t())) << Brancos(90, 90) << Zeros(180, 28) << Brancos(208, 33);
    return r;
}

const TRegistro kTrailerLote240{
    QStringLiteral("trailer de lote"), 240,
    {K(1, QStringLiteral("04100015")), Brancos(9, 9), F(18, 6, "Registros do lote", N, c.iLinhas - 2 + 2),
     F(24, 6, "Títulos", N, c.iTitulos), F(30, 17, "Valor total", N, TotalCentavos(c)), Zeros(47, 77), Brancos(124, 117)}};

const TRegistro kTrailerArquivo240{
    QStringLiteral("trailer de arquivo"), 240,
    {K(1, QStringLiteral("04199999")), Brancos(9, 9), K(18, QStringLiteral("000001")),
     F(24, 6, "Registros do arquivo", N, c.iLinhas - 2 + 4), K(30, QStringLiteral("000000")), Brancos(36, 205)}};

// ---- Occurrences and reasons ------------------------------------------------------------

const TTabelaOcorrencias kOcorrencias240 = {
    {2, O::toRetornoRegistroConfirmado, s("02–Entrada Confirmada")},
    {3, O::toRetornoRegistroRecusado, s("03–Entrada Rejeitada")},
    {4, O::toRetornoTransferenciaCarteira, s("04–Reembolso e Transf. ou Transf. de Carteira")},
    {5, O::toRetornoReembolsoDevolucaoDescontoVendor, s("05–Reembolso e Devolucao Desconto e Vendor")},
    {6, O::toRetornoLiquidado, s("06–Liquidação")},
    {9, O::toRetornoBaixado, s("09–Baixa")},
    {11, O::toRetornoTituloEmSer, s("11–Títulos em Carteira (em ser)")},
    {12, O::toRetornoAbatimentoConcedido, s("12–Confirmação Recebimento Instrução de Abatimento")},
    {13, O::toRetornoAbatimentoCancelado, s("13–Confirmação Recebimento Instrução de Cancelamento Abatimento")},
    {14, O::toRetornoVencimentoAlterado, s("14–Confirmação Recebimento Instrução Alteração de Vencimento")},
    {15, O::toRetornoProtestoImediatoFalencia, s("15–Confirmação de Protesto Imediato por Falencia")},
    {17, O::toRetornoLiquidadoAposBaixaOuNaoRegistro, s("17–Liquidação Após Baixa ou Liquidação Título Não Registrado")},
    {19, O::toRetornoRecebimentoInstrucaoProtestar, s("19–Confirmação Recebimento Instrução de Protesto")},
    {20, O::toRetornoInstrucaoCancelada, s("20–Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto")},
    {23, O::toRetornoEntradaEmCartorio, s("23–Remessa a Cartório")},
    {24, O::toRetornoReservado, s("24–Reservado")},
    {25, O::toRetornoBaixaPorProtesto, s("25–Protestado e Baixado")},
    {26, O::toRetornoInstrucaoRejeitada, s("26–Instrução Rejeitada")},
    {27, O::toRetornoDadosAlterados, s("27–Confirmação do Pedido de Alteração de Outros Dados")},
    {28, O::toRetornoDebitoTarifas, s("28–Débito de Tarifas/Custo")},
    {30, O::toRetornoAlteracaoDadosRejeitados, s("30–Alteração de Dados Rejeitada")}};

const TTabelaOcorrencias kOcorrencias400 = {
    {2, O::toRetornoRegistroConfirmado, s("02–Confirmação de entrada")},
    {3, O::toRetornoRegistroRecusado, s("03–Entrada Rejeitada")},
    {4, O::toRetornoBaixaLiquidadoEdital, s("04-Baixa de Título Liquidado por Edital")},
    {6, O::toRetornoLiquidado, s("06-Liquidação Normal")},
    {7, O::toRetornoLiquidadoParcialmente, s("07-Liquidação Parcial")},
    {8, O::toRetornoLiquidadoSaldoRestante, s("08-Baixa por Pagamento, Liquidação pelo Saldo")},
    {10, O::toRetornoBaixadoInstAgencia, s("10-Baixado Conforme Instruções")},
    {12, O::toRetornoAbatimentoConcedido, s("12-Concessão de Abatimento")},
    {13, O::toRetornoAbatimentoCancelado, s("13-Cancelamento de Abatimento")},
    {14, O::toRetornoVencimentoAlterado, s("14-Vencimento Alterado")},
    {15, O::toRetornoLiquidadoEmCartorio, s("15-Pagamento em Cartório")},
    {16, O::toRetornoDadosAlterados, s("16-Alteração de Dados")},
    {18, O::toRetornoAlteracaoInstrucao, s("18-Alteração de Instruções")},
    {19, O::toRetornoRecebimentoInstrucaoProtestar, s("19-Confirmação de Instrução Protesto")},
    {20, O::toRetornoInstrucaoCancelada, s("20-Confirmação de Instrução para Sustar Protesto")},
    {21, O::toRetornoAguardandoAutorizacaoProtestoEdital, s("21-Aguardando Autorização para Protesto por Edital")},
    {22, O::toRetornoProtestoSustado, s("22-Protesto Sustado por Alteração de Vencimento e Prazo de Cartório")},
    {23, O::toRetornoEntradaEmCartorio, s("23-Confirmação da Entrada em Cartório")},
    {25, O::toRetornoBaixadoPorDevolucao, s("25-Devolução, Liquidado Anteriormente")},
    {26, O::toRetornoDevolvidoPeloCartorio, s("26-Devolvido pelo Cartório - Erro de Informação")},
    {30, O::toRetornoCobrancaCreditar, s("30-Cobrança a Creditar")},
    {31, O::toRetornoTransitoPagoCartorio, s("31-Título em Trânsito pago em Cartório")},
    {32, O::toRetornoReembolsoTransferenciaDescontoVendor, s("32-Reembolso e Transferência Desconto e Vendor ou Carteira em Garantia")},
    {33, O::toRetornoReembolsoDevolucaoDescontoVendor, s("33-Reembolso e Devolução Desconto e Vendor")},
    {34, O::toRetornoReembolsoNaoEfetuado, s("34-Reembolso não Efetuado por Falta de Saldo")},
    {40, O::toRetornoBaixaPorProtesto, s("40-Baixa de Títulos Protestados")},
    {41, O::toRetornoDespesasProtesto, s("41-Despesas de Aponte")},
    {42, O::toRetornoRecebimentoInstrucaoAlterarDados, s("42-Alteração de Título")},
    {43, O::toRetornoRelacaoDeTitulos, s("43-Relação de Títulos")},
    {44, O::toRetornoDebitoMensalTarifasManutencaoTitulosVencidos, s("44-Manutenção Mensal")},
    {45, O::toRetornoSustacaoEnvioCartorio, s("45-Sustação de Cartório e Envio de Título a Cartório")},
    {46, O::toRetornoDebitoTarifas, s("46-Fornecimento de Formulário Pré-Impresso")},
    {47, O::toRetornoPagadorDDA, s("47-Confirmação de Entrada-Pagador DDA")},
    {68, O::toRetornoAcertoDadosRateioCredito, s("68-Acerto dos Dados do Rateio de Crédito")},
    {69, O::toRetornoCancelamentoDadosRateio, s("69-Cancelamento dos Dados do Rateio")}};

// The bank's text of a reason under the title's kind; letters ("AA", "A4") are codes of their own.
QString textoMotivo(O tipo, const QString& sCodigo)
{
    static const QHash<int, QString> baixa = {{9, s("Comandado Banco")}, {10, s("Comandado cliente Arquivo")},
                                              {11, s("Comandado cliente On-Line")}, {12, s("Decurso prazo - cliente")}};
    static const QHash<int, QString> tarifas = {
        {1, s("Tarifa de extrato de posição")}, {2, s("Tarifa de manutenção de título vencido")},
        {3, s("Tarifa de sustação e envio para cartório")}, {4, s("Tarifa de protesto")}, {5, s("Tarifa de outras instruções")},
        {6, s("Tarifa de outras ocorrências(Registro/Liquidação)")}, {7, s("Tarifa de envio de duplicata ao sacado")},
        {8, s("Custas de protesto")}, {9, s("Custas de Sustação de Protesto")}, {10, s("Custas do cartório distribuidor")},
        {11, s("Reservado")}};
    static const QHash<int, QString> liquidacao = {{1, s("Por saldo - Reservado")}, {2, s("Por conta (parcial)")},
                                                   {3, s("No próprio banco")}, {4, s("Compensação Eletrônica")},
                                                   {5, s("Compensação Convencional")}, {6, s("Por meio Eletrônico")},
                                                   {7, s("Reservado")}, {8, s("Em Cartório")}};
    static const QHash<int, QString> emSer = {
        {70, s("Título não selecionado por erro no CNPJ/CPF ou endereço")}, {76, s("Banco aguarda cópia autenticada do documento")},
        {77, s("Título selecionado falta seu número")}, {78, s("Título rejeitado pelo cartório por estar irregular")},
        {79, s("Título não selecionado - praça não atendida")}, {80, s("Cartório aguarda autorização para protestar por edital")},
        {90, s("Protesto sustado por solicitação do cedente")}, {91, s("Protesto sustado por alteração no vencimento")},
        {92, s("Aponte cobrado de título sustado")}, {93, s("Protesto sustado por alteração no prazo do protesto")},
        {95, s("Entidade Pública")}, {97, s("Título em cartório")}};
    static const QHash<int, QString> recusa = {
        {1, s("01-Código do Banco inválido")},
        {2, s("02-Agencia/Conta/Numero de controle - Invalido cobranca partilhada")},
        {4, s("04-Código do movimento nao permitido para a carteira")},
        {5, s("05-Código do movimento inválido")},
        {8, s("08-Nosso Número inválido")},
        {9, s("09-Nosso Número duplicado")},
        {10, s("10-Carteira inválida")},
        {15, s("15-Características da cobrança incompatíveis - Analisar motivos(*)")},
        {16, s("16-Data de vencimento inválida - Analisar motivos(*)")},
        {17, s("17-Data de vencimento anterior a data de emissão")},
        {18, s("18-Vencimento fora do prazo de operação")},
        {20, s("20-Valor do título inválido (não numérico)")},
        {21, s("21-Espécie de título inválida (arquivo de registro)")},
        {23, s("23-Aceite inválido - verifica conteúdo válido")},
        {24, s("24-Data de emissão inválida - verifica se a data é numérica e se está no formato válido")},
        {25, s("25-Data de emissão posterior à data de processamento")},
        {26, s("26-Código de juros de mora inválido")},
        {27, s("27-Valor/Taxa de juros de mora inválido")},
        {28, s("28-Código de desconto inválido")},
        {29, s("29-Valor do desconto maior ou igual ao valor do título")},
        {30, s("30-Desconto a conceder não confere - Analisar motivos(*)")},
        {32, s("32-Valor de IOF inválido - Analisar motivos(*)")},
        {33, s("33-Valor do abatimento inválido - Analisar motivos(*)")},
        {34, s("34-Valor do abatimento maior ou igual ao valor do título")},
        {37, s("37-Código para protesto inválido - rejeita o título se o campo for diferente de branco,0,1 ou 3")},
        {38, s("38-Prazo para protesto inválido - se o código for 1 verifica se o campo é numérico")},
        {39, s("39-Pedido de protesto não permitido para o título - não permite protesto para as carteiras R,S,N e X")},
        {40, s("40-Título com ordem de protesto emitida (para retorno de alteração)")},
        {41, s("41-Pedido de cancelamento/sustação de protesto inválido")},
        {42, s("42-Código para baixa/devolução ou instrução inválido - verifica se o código é branco,0,1 ou 2")},
        {43, s("43-Prazo para baixa/devolução inválido - se o código é 1 verifica se o campo prazo é numérico")},
        {44, s("44-Código da moeda inválido")},
        {45, s("45-Nome do Pagador inválido ou alteração do Pagador não permitida")},
        {46, s("46-Tipo/número de inscrição do Pagador inválido")},
        {47, s("47-Endereço não informado ou alteração de endereço não permitida")},
        {48, s("48-CEP inválido ou alteração de CEP não permitida")},
        {49, s("49-CEP sem praça de cobrança ou alteração de cidade não permitida")},
        {50, s("50-CEP referente a um Banco correspondente")},
        {52, s("52-UF inválida ou alteração de UF não permitida")},
        {53, s("53-Tipo/número de inscrição do Sacador/Avalista inválido")},
        {54, s("54-Sacador/Avalista não informado - para a espécie AD o nome do Sacador é obrigatório")},
        {57, s("57-Código da multa inválido")},
        {58, s("58-Data da multa inválida")},
        {59, s("59-Valor/Percentual da multa inválido")},
        {60, s("60-Movimento para título não cadastrado - alteração ou devolução")},
        {62, s("62-Tipo de impressão inválido - Segmento 3S - Analisar motivos(*)")},
        {63, s("63-Entrada de título já cadastrado")},
        {79, s("79-Data de juros de mora inválido - valida data ou prazo na instrução de juros")},
        {80, s("80-Data do documento inválida - valida data ou prazo da instrução de desconto")},
        {81, s("81-CEP inválido do Sacador")},
        {83, s("83-Tipo/número de inscrição do Sacador inválido")},
        {84, s("84-Sacador não informado")},
        {86, s("86-Seu número inválido (para retorno de alteração)")}};
    const QString k = sCodigo.trimmed().toUpper();
    const int m = k.toInt();
    const QString outros = QString::number(m).rightJustified(2, QLatin1Char('0')) + s(" - Outros Motivos");
    switch (tipo) {
    case O::toRetornoBaixado: return k == QStringLiteral("AA") ? s("Baixa por pagamento") : baixa.value(m, outros);
    case O::toRetornoDebitoTarifas:
        return k == QStringLiteral("AA") ? s("Tarifa de formulário Pré-Impresso") : tarifas.value(m, outros);
    case O::toRetornoLiquidado:
    case O::toRetornoLiquidadoAposBaixaOuNaoRegistro: return liquidacao.value(m, outros);
    case O::toRetornoRegistroConfirmado: return k == QStringLiteral("A4") ? s("Sacado DDA") : outros;
    case O::toRetornoTituloEmSer: return emSer.value(m, outros);
    case O::toRetornoRegistroRecusado: return recusa.value(m, outros);
    default: return outros;
    }
}

// n reason fields of two from iInicio (0-based): blanks and zeros are none; letters are kept.
void motivos(TZvTitulo& t, const QString& l, int iInicio, int n)
{
    for (int i = 0; i < n; ++i) {
        const QString m = l.mid(iInicio + 2 * i, 2);
        if (m.trimmed().isEmpty() || m == QStringLiteral("00"))
            continue;
        t.MotivoRejeicaoComando << m;
        t.DescricaoMotivoRejeicaoComando << textoMotivo(t.OcorrenciaOriginal, m);
    }
}

class TLayoutBanrisul : public TLayoutCnab {
public:
    bool Tem400() const override { return true; }
    QStringList Header400(C c) const override { return Maiusculas({Monta(kHeader400, c)}); }
    QStringList Detalhe400(C c) const override { return Maiusculas({Monta(kDetalhe400, c)}); }
    QStringList Trailer400(C c) const override { return Maiusculas({Monta(kTrailer400, c)}); }

    bool Tem240() const override { return true; }
    QStringList Header240(C c) const override { return {Monta(kHeaderArquivo240, c), Monta(kHeaderLote240, c)}; }
    QStringList Detalhe240(C c) const override
    {
        static const TRegistro p = segmentoP(), q = segmentoQ(), r = segmentoR();
        QStringList l{Monta(p, c), Monta(q, c)};
        if (c.t().PercentualMulta > 0)
            l << Monta(r, c);
        return l;
    }
    QStringList Trailer240(C c) const override { return {Monta(kTrailerLote240, c), Monta(kTrailerArquivo240, c)}; }

    const TTabelaOcorrencias* Ocorrencias(bool b400) const override { return b400 ? &kOcorrencias400 : &kOcorrencias240; }
    // CNAB 400 names the beneficiary by agency and code in its header; CNAB 240 by its tax number,
    // agency and account in the batch header.
    QList<TCedenteNoRetorno> CedenteNoRetorno(bool b400) const override
    {
        if (b400)
            return {{0, {Lido(27, 4, "Agência"), Lido(31, 9, "Código do beneficiário")}}};
        return {{1, {Lido(19, 15, "CNPJ/CPF"), Lido(54, 5, "Agência"), Lido(60, 12, "Conta")}}};
    }
    // The number's 8 digits and its two check digits, as the remittances write it: the title keeps
    // its 8 and the reading leaves the number's size as it was.
    QList<TRegistroRetorno> Retorno400() const override
    {
        return Detalhe400ComoBradesco({F(63, 8, "Nosso número", N, c.t().NossoNumero()),
                                       F(71, 2, "Dígito do nosso número", NR, banco(c).NossoNumeroComDigitos(c.t()).mid(8)),
                                       F(280, 13, "Outros créditos", N, Cents(c.t().ValorOutrosCreditos)),
                                       F(296, 6, "Data de crédito", D6, c.t().DataCredito),
                                       F(383, 10, "Motivos", A, c.t().MotivoRejeicaoComando.join(QString()))});
    }
    QList<TRegistroRetorno> Retorno240() const override
    {
        return Cnab::Retorno240(
            {F(38, 8, "Nosso número", N, c.t().NossoNumero()),
             F(46, 2, "Dígito do nosso número", NR, banco(c).NossoNumeroComDigitos(c.t()).mid(8)),
             F(58, 1, "Carteira", A, c.t().Carteira())},
            {F(133, 1, "Tipo de inscrição do pagador", A, TipoInscricao(c.t().Sacado.Pessoa)),
             F(134, 15, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF)), F(149, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado),
             F(199, 15, "Tarifa de cobrança", N, Cents(c.t().ValorDespesaCobranca)),
             F(214, 10, "Motivos", A, c.t().MotivoRejeicaoComando.join(QString()))},
            {F(18, 15, "Valor dos juros", N, Cents(c.t().ValorMoraJuros)), F(33, 15, "Valor do desconto", N, Cents(c.t().ValorDesconto)),
             F(48, 15, "Valor do abatimento", N, Cents(c.t().ValorAbatimento)), F(63, 15, "Valor do IOF", N, Cents(c.t().ValorIOF)),
             F(93, 15, "Valor recebido", N, Cents(c.t().ValorRecebido)), F(108, 15, "Outras despesas", N, Cents(c.t().ValorOutrasDespesas)),
             F(123, 15, "Outros créditos", N, Cents(c.t().ValorOutrosCreditos))});
    }
    // CNAB 400: the reasons only under a refusal (03) or a change (16, 18); CNAB 240: segment T's
    // five for every title, with the payer it names.
    void CompletaTitulo(TZvTitulo& t, const QString& l, bool b400) const override
    {
        if (b400) {
            t.SeuNumero = t.NumeroDocumento;
            t.ValorPago = t.ValorRecebido;
            const int iOcorrencia = l.mid(108, 2).toInt();
            if (iOcorrencia == 3 || iOcorrencia == 16 || iOcorrencia == 18)
                motivos(t, l, 382, 5);
            return;
        }
        if (l.mid(13, 1) != QStringLiteral("T"))
            return;
        t.SeuNumero = t.NumeroDocumento;
        const QChar k = l.at(132);
        const TZvPessoa p = k == QLatin1Char('1') ? TZvPessoa::pFisica : k == QLatin1Char('2') ? TZvPessoa::pJuridica : TZvPessoa::pOutras;
        t.Sacado.Pessoa = p;
        t.Sacado.CNPJCPF = p == TZvPessoa::pFisica ? l.mid(137, 11) : p == TZvPessoa::pJuridica ? l.mid(134, 14) : l.mid(133, 15);
        t.Sacado.NomeSacado = l.mid(148, 40).trimmed();
        motivos(t, l, 213, 5);
    }
    void LeCabecalho(TDUDuRozide& b, const QStringList& linhas, bool b400, bool bLeCedente) const override
    {
        const QString h = linhas.value(0);
        TZvCedente& ced = b.Cedente;
        if (b400) {
            b.NumeroArquivo = h.mid(385, 9).trimmed().toInt();
            b.DataArquivo = DataDoRetorno(h.mid(94, 6), TFormato::D6);
            if (!bLeCedente)
                return;
            ced.Nome = h.mid(46, 30).trimmed();
            ced.setAgencia(h.mid(26, 4).trimmed());
            ced.setConta(h.mid(30, 9).trimmed());
            ced.AgenciaDigito.clear();
            ced.ContaDigito.clear();
            return;
        }
        const QString lote = linhas.value(1);
        DatasRetorno240(b, linhas);
        if (!bLeCedente)
            return;
        ced.Nome = h.mid(72, 30).trimmed();
        ced.setTipoInscricao(TipoInscricaoRetorno240(lote));
        ced.setCNPJCPF(CnpjCpfRetorno240(lote, ced.TipoInscricao()));
        ced.Convenio = lote.mid(33, 13).trimmed();
        ced.setAgencia(lote.mid(53, 5).trimmed());
        ced.AgenciaDigito = lote.mid(58, 1).trimmed();
        ced.setConta(lote.mid(59, 12).trimmed());
        ced.ContaDigito = lote.mid(71, 1).trimmed();
    }
};

#undef F
} // namespace Cnab::cnab_banrisul

const Cnab::TLayoutCnab& Cnab::LayoutBanrisul()
{
    static const cnab_banrisul::TLayoutBanrisul l;
    return l;
}
