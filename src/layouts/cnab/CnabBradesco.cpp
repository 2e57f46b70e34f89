// Bradesco's remittance: CNAB 400 only (header, detail "1", message record "2" when the title has
// more than one message line, trailer); a CNAB 240 remittance is refused by the frame.
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

namespace Cnab::cnab_bradesco {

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
     F(221, 14, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF)), F(235, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado),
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

// The reasons of a return by the title's kind, each "NN-" and the bank's text; a reason the
// bank does not list under the kind reads as its code and " - Outros Motivos".
using TMotivos = QHash<int, QString>;
TMotivos motivos(std::initializer_list<std::pair<int, const char*>> l, bool bComCodigo = true)
{
    TMotivos h;
    for (const auto& [k, v] : l)
        h.insert(k, (bComCodigo ? QString::number(k).rightJustified(2, QLatin1Char('0')) + QLatin1Char('-') : QString()) +
                        QString::fromUtf8(v));
    return h;
}

const QHash<int, TMotivos>& tabelaMotivos()
{
    static const QHash<int, TMotivos> h = [] {
        QHash<int, TMotivos> r;
        r[int(O::toRetornoAlteracaoOutrosDadosRejeitada)] = motivos({
            {1, "Código do Banco inválido"}, {4, "Código de ocorrência não permitido para a carteira"},
            {5, "Código da ocorrência não numérico"}, {8, "Nosso número inválido"}, {15, "Característica da cobrança incompatível"},
            {16, "Data de vencimento inválida"}, {17, "Data de vencimento anterior a data de emissão"},
            {18, "Vencimento fora do prazo de operação"}, {24, "Data de emissão inválida"}, {26, "Código de juros de mora inválido"},
            {27, "Valor/taxa de juros de mora inválido"}, {28, "Código de desconto inválido"},
            {29, "Valor do desconto maior/igual ao valor do título"}, {30, "Desconto a conceder não confere"},
            {31, "Concessão de desconto já existente (desconto anterior)"}, {32, "Valor do IOF inválido"},
            {33, "Valor do abatimento inválido"}, {34, "Valor do abatimento maior/igual ao valor do título"},
            {38, "Prazo para protesto inválido"}, {39, "Pedido de protesto não permitido para o título"},
            {40, "Título com ordem de protesto emitido"}, {42, "Código para baixa/devolução inválido"},
            {46, "Tipo/número de inscrição do sacado inválidos"}, {48, "Cep Inválido"},
            {53, "Tipo/número de inscrição do sacador/avalista inválidos"}, {54, "Sacador/avalista não informado"},
            {57, "Código da multa inválido"}, {58, "Data da multa inválida"}, {60, "Movimento para título não cadastrado"},
            {79, "Data de juros de mora inválida"}, {80, "Data do desconto inválida"}, {85, "Título com pagamento vinculado"},
            {88, "E-mail Sacado não lido no prazo 5 dias"}, {91, "E-mail sacado não recebido"}});
        r[int(O::toRetornoBaixadoInstAgencia)] = motivos({
            {0, "Baixado conforme instrucoes na agencia"}, {14, "Titulo protestado"}, {15, "Titulo excluido"},
            {16, "Titulo baixado pelo banco por decurso de prazo"}, {20, "Titulo baixado e transferido para desconto"}});
        TMotivos viaArquivo = motivos({{0, "Ocorrencia aceita"}});
        viaArquivo.insert(10, s("10=Baixa comandada pelo cliente"));
        r[int(O::toRetornoBaixadoViaArquivo)] = viaArquivo;
        r[int(O::toRetornoBaixaRejeitada)] = motivos({
            {4, "Codigo de ocorrencia nao permitido para a carteira"}, {7, "Agencia/Conta/digito invalidos"},
            {8, "Nosso numero invalido"}, {10, "Carteira invalida"}, {15, "Carteira/Agencia/Conta/nosso numero invalidos"},
            {40, "Titulo com ordem de protesto emitido"}, {42, "Codigo para baixa/devolucao via Telebradesco invalido"},
            {60, "Movimento para Titulo nao cadastrado"}, {77, "Transferencia para desconto nao permitido para a carteira"},
            {85, "Titulo com pagamento vinculado"}});
        r[int(O::toRetornoComandoRecusado)] = motivos({
            {1, "Código do Banco inválido"}, {2, "Código do registro detalhe inválido"},
            {4, "Código de ocorrência não permitido para a carteira"}, {5, "Código de ocorrência não numérico"},
            {7, "Agência/Conta/dígito inválidos"}, {8, "Nosso número inválido"}, {10, "Carteira inválida"},
            {15, "Características da cobrança incompatíveis"}, {16, "Data de vencimento inválida"},
            {17, "Data de vencimento anterior a data de emissão"}, {18, "Vencimento fora do prazo de operação"},
            {20, "Valor do título inválido"}, {21, "Espécie do título inválida"}, {22, "Espécie não permitida para a carteira"},
            {24, "Data de emissão inválida"}, {28, "Código de desconto via Telebradesco inválido"},
            {29, "Valor do desconto maior/igual ao valor do título"}, {30, "Desconto a conceder não confere"},
            {31, "Concessão de desconto - já existe desconto anterior"}, {33, "Valor do abatimento inválido"},
            {34, "Valor do abatimento maior/igual ao valor do título"}, {36, "Concessão abatimento - já existe abatimento anterior"},
            {38, "Prazo para protesto inválido"}, {39, "Pedido de protesto não permitido para o título"},
            {40, "Título com ordem de protesto emitido"},
            {41, "Pedido de cancelamento/sustação para título sem instrução de protesto"},
            {42, "Código para baixa/devolução inválido"}, {45, "Nome do sacado não informado"},
            {46, "Tipo/número de inscrição do sacado inválidos"}, {47, "Endereço do sacado não informado"}, {48, "CEP inválido"},
            {50, "CEP referente a um banco correspondente"}, {53, "Tipo de documento do sacador/avalista inválido"},
            {60, "Movimento para Título não cadastrado"}, {85, "Título com pagamento vinculado"}, {86, "Seu número inválido"},
            {94, "Título Penhorado – Instrução Não Liberada pela Agência"}});
        r[int(O::toRetornoDebitoTarifas)] = motivos({
            {2, "Tarifa de permanência título cadastrado"}, {3, "Tarifa de sustação/exclusão negativação"},
            {4, "Tarifa de protesto/inclusão negativação"}, {5, "Tarifa de outras instruções"}, {6, "Tarifa de outras ocorrências"},
            {8, "Custas de protesto"}, {12, "Tarifa de registro"}, {13, "Tarifa titulo pago no Bradesco"},
            {14, "Tarifa titulo pago compensacao"}, {15, "Tarifa título baixado não pago"}, {16, "Tarifa alteração de vencimento"},
            {17, "Tarifa concessão abatimento"}, {18, "Tarifa cancelamento de abatimento"}, {19, "Tarifa concessão desconto"},
            {20, "Tarifa cancelamento desconto"}, {21, "Tarifa título pago cics"}, {22, "Tarifa título pago Internet"},
            {23, "Tarifa título pago term. gerencial serviços"}, {24, "Tarifa título pago Pág-Contas"},
            {25, "Tarifa título pago Fone Fácil"}, {26, "Tarifa título Déb. Postagem"},
            {27, "Tarifa impressão de títulos pendentes"}, {28, "Tarifa título pago BDN"},
            {29, "Tarifa título pago Term. Multi Função"}, {30, "Impressão de títulos baixados"},
            {31, "Impressão de títulos pagos"}, {32, "Tarifa título pago Pagfor"}, {33, "Tarifa reg/pgto – guichê caixa"},
            {34, "Tarifa título pago retaguarda"}, {35, "Tarifa título pago Subcentro"},
            {36, "Tarifa título pago Cartão de Crédito"}, {37, "Tarifa título pago Comp Eletrônica"},
            {38, "Tarifa título Baix. Pg. Cartório"}, {39, "Tarifa título baixado acerto BCO"},
            {40, "Baixa registro em duplicidade"}, {41, "Tarifa título baixado decurso prazo"},
            {42, "Tarifa título baixado Judicialmente"}, {43, "Tarifa título baixado via remessa"},
            {44, "Tarifa título baixado rastreamento"}, {45, "Tarifa título baixado conf. pedido"},
            {46, "Tarifa título baixado protestado"}, {47, "Tarifa título baixado p/ devolução"},
            {48, "Tarifa título baixado franco pagto"}, {49, "Tarifa título baixado sustado judicial"},
            {100, "Arquivo Retorno Antecipado"}, {110, "Tarifa reg/pagto Bradesco Expresso"}});
        r[int(O::toRetornoDesagendamentoDebitoAutomatico)] = motivos({
            {81, "Tentativas esgotadas, baixado"}, {82, "Tentativas esgotadas, pendente"},
            {83, "Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
            {84, "Cancelado pelo sacado e baixado, conforme negociação"}});
        r[int(O::toRetornoEntradaRejeitaCEPIrregular)] = motivos({{48, "CEP invalido"}});
        r[int(O::toRetornoLiquidado)] = motivos({{0, "Titulo pago com dinheiro"}, {15, "Titulo pago com cheque"}, {42, "Rateio nao efetuado"}});
        r[int(O::toRetornoLiquidadoAposBaixaOuNaoRegistro)] = r[int(O::toRetornoLiquidadoEmCartorio)] =
            motivos({{0, "Pago com dinheiro"}, {15, "Pago com cheque"}});
        r[int(O::toRetornoOcorrenciasDoSacado)] = motivos({{78, "Sacado alega que faturamento e indevido"},
                                                          {116, "Sacado aceita/reconhece o faturamento"}});
        r[int(O::toRetornoRegistroConfirmado)] = motivos({
            {0, "Ocorrencia aceita"}, {1, "Codigo do Banco invalido"}, {4, "Codigo do movimento nao permitido para a carteira"},
            {15, "Caracteristicas da cobranca incompativeis"}, {17, "Data de vencimento anterior a data de emissao"},
            {21, "Especie do Titulo invalido"}, {24, "Data da emissao invalida"}, {38, "Prazo para protesto invalido"},
            {39, "Pedido para protesto nao permitido para titulo"}, {43, "Prazo para baixa e devolucao invalido"},
            {45, "Nome do Sacado invalido"}, {46, "Tipo/num. de inscricao do Sacado invalidos"},
            {47, "Endereco do Sacado nao informado"}, {48, "CEP Invalido"}, {50, "CEP referente a Banco correspondente"},
            {53, "No de inscricao do Sacador/avalista invalidos (CPF/CNPJ)"}, {54, "Sacador/avalista nao informado"},
            {67, "Débito automático agendado"}, {68, "Debito nao agendado - erro nos dados de remessa"},
            {69, "Debito nao agendado - Sacado nao consta no cadastro de autorizante"},
            {70, "Debito nao agendado - Cedente nao autorizado pelo Sacado"},
            {71, "Debito nao agendado - Cedente nao participa da modalidade de debito automatico"},
            {72, "Debito nao agendado - Codigo de moeda diferente de R$"},
            {73, "Debito nao agendado - Data de vencimento invalida/vencida"},
            {75, "Debito nao agendado - Tipo do numero de inscricao do sacado debitado invalido"},
            {86, "Seu numero do documento invalido"}, {89, "Email sacado nao enviado - Titulo com debito automatico"},
            {90, "Email sacado nao enviado - Titulo com cobranca sem registro"}});
        TMotivos recusa = motivos({{2, "Codigo do registro detalhe invalido"}, {3, "Codigo da ocorrencia invalida"},
                                   {4, "Codigo de ocorrencia nao permitida para a carteira"}, {5, "Codigo de ocorrencia nao numerico"}});
        recusa.insert(motivos({{7, "Agencia/conta/Digito - Invalido"}, {8, "Nosso numero invalido"}, {9, "Nosso numero duplicado"},
                               {10, "Carteira invalida"}, {13, "Identificacao da emissao do bloqueto invalida"},
                               {16, "Data de vencimento invalida"}, {18, "Vencimento fora do prazo de operacao"},
                               {20, "Valor do Titulo invalido"}, {21, "Especie do Titulo invalida"},
                               {22, "Especie nao permitida para a carteira"}, {24, "Data de emissao invalida"},
                               {28, "Codigo do desconto invalido"}, {38, "Prazo para protesto invalido"},
                               {44, "Agencia Cedente nao prevista"}, {45, "Nome do sacado nao informado"},
                               {46, "Tipo/numero de inscricao do sacado invalidos"}, {47, "Endereco do sacado nao informado"},
                               {48, "CEP Invalido"}, {50, "CEP irregular - Banco Correspondente"},
                               {63, "Entrada para titulo ja cadastrado"}, {65, "Limite excedido"},
                               {66, "Numero autorizacao inexistente"}, {68, "Debito nao agendado - Erro nos dados da remessa"},
                               {69, "Debito nao agendado - Sacado nao consta no cadastro de autorizante"},
                               {70, "Debito nao agendado - Cedente nao autorizado pelo Sacado"},
                               {71, "Debito nao agendado - Cedente nao participa do debito Automatico"},
                               {72, "Debito nao agendado - Codigo de moeda diferente de R$"},
                               {73, "Debito nao agendado - Data de vencimento invalida"},
                               {74, "Debito nao agendado - Conforme seu pedido, Titulo nao registrado"},
                               {75, "Debito nao agendado - Tipo de numero de inscricao do debitado invalido"}},
                              false));
        r[int(O::toRetornoRegistroRecusado)] = recusa;
        return r;
    }();
    return h;
}

QString textoMotivo(O tipo, int m)
{
    const TMotivos g = tabelaMotivos().value(int(tipo));
    return g.contains(m) ? g.value(m) : OutrosMotivos(QString::number(m));
}

// A blank code is none; anything else but a number stops the reading.
int estrito(const QString& v)
{
    if (v.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    if (!ok)
        throw TErroBoleto(s("O código do arquivo de retorno não é um número: \"%1\".").arg(v));
    return n;
}

class TLayoutBradesco : public TLayoutCnab {
public:
    // The reasons are read by CompletaTitulo, by the bank's own rules.
    bool TemMotivo(int, bool) const override { return false; }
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
                                296, TFormato::D6,
                                {F(22, 3, "Carteira", N, c.t().Carteira()), F(38, 25, "Seu número", A, c.t().SeuNumero),
                                 F(176, 13, "Tarifa de cobrança", N, Cents(c.t().ValorDespesaCobranca)),
                                 F(295, 1, "Protesto", A, QString()),
                                 F(319, 10, "Motivos", A, c.t().MotivoRejeicaoComando.join(QString()))});
    }
    // The wallet at 58, the number of 11 at 38; the reasons of segment T.
    QList<TRegistroRetorno> Retorno240() const override
    {
        return Cnab::Retorno240({F(38, 11, "Nosso número", N, c.t().NossoNumero()), F(58, 1, "Carteira", A, c.t().Carteira().right(1))},
                                {F(106, 25, "Seu número", A, c.t().SeuNumero),
                                 F(199, 15, "Tarifa de cobrança", N, Cents(c.t().ValorDespesaCobranca)),
                                 F(214, 10, "Motivos", A, c.t().MotivoRejeicaoComando.join(QString()))},
                                ValoresCaixa240U());
    }
    // CNAB 400: a protest instruction's answer at 295, else five reasons at 319 (the first kept
    // for the occurrences that always give one, "Sem Motivo" for a first 00 of the others);
    // CNAB 240: segment T's given reasons, its number for a blank document number.
    void CompletaTitulo(TZvTitulo& t, const QString& l, bool b400) const override
    {
        t.ValorRecebido = t.ValorPago;
        if (!b400) {
            if (l.mid(13, 1) != QStringLiteral("T"))
                return;
            for (const QString& m : MotivosSegmentoT(l))
                AcrescentaMotivo(t, m, textoMotivo(t.OcorrenciaOriginal, m.trimmed().toInt()));
            if (t.NumeroDocumento.isEmpty())
                t.NumeroDocumento = t.NossoNumero();
            return;
        }
        const int oc = estrito(l.mid(108, 2));
        if (oc == 19) {
            const QString a = l.mid(294, 1);
            AcrescentaMotivo(t, a, a == QStringLiteral("A") ? s("A - Aceito") : s("D - Desprezado"));
            return;
        }
        static const QList<int> sempre = {2, 6, 9, 10, 15, 17};
        for (int i = 0; i < 5; ++i) {
            const QString m = l.mid(318 + 2 * i, 2);
            const int n = estrito(m);
            if (i == 0 && n == 0 && !sempre.contains(oc))
                AcrescentaMotivo(t, QStringLiteral("00"), s("Sem Motivo"));
            else if (n != 0 || (i == 0 && sempre.contains(oc)))
                AcrescentaMotivo(t, m, textoMotivo(t.OcorrenciaOriginal, n));
        }
    }
};

#undef F
} // namespace Cnab::cnab_bradesco

const Cnab::TLayoutCnab& Cnab::LayoutBradesco()
{
    static const cnab_bradesco::TLayoutBradesco l;
    return l;
}
