// HSBC's remittance in CNAB 400 (header, one detail per title, trailer), its CNAB 400 and 240
// return records, its occurrence table and the reason table by kind that Banco do Nordeste
// shares.
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

namespace Cnab::cnab_hsbc {

using C = const TContexto&;
using O = TZvTipoOcorrencia;

#define F CNAB_CAMPO

QString zeros(qint64 n, int iTam, const QString& sCampo)
{
    return Cabe(QString::number(n).rightJustified(iTam, QLatin1Char('0')), iTam, sCampo);
}

QString especie(const QString& e)
{
    static const QHash<QString, QString> h = {
        {QStringLiteral("DP"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("RC"), QStringLiteral("05")},
        {QStringLiteral("DS"), QStringLiteral("10")}, {QStringLiteral("SD"), QStringLiteral("08")},
        {QStringLiteral("CE"), QStringLiteral("09")}, {QStringLiteral("PD"), QStringLiteral("98")}};
    return Cabe(h.value(e.trimmed(), e.trimmed()), 2, s("Espécie"));
}
QString contaComDigito(C c) { return Digitos(c.ced().Conta()) + c.ced().ContaDigito.trimmed(); }
QString diasProtesto(const TZvTitulo& t)
{
    if (!t.DataProtesto.isValid())
        return QStringLiteral("  ");
    return zeros(Dias(t.Vencimento, t.DataProtesto), 2, s("Dias de protesto"));
}
QString cem(double m) { return zeros(Dinheiro::Centavos(m), 4, s("Percentual de multa")); }

// Positions 206-218: the abatement of an abatement order, else the fine and interest the first
// instruction asks for, else zeros.
QString blocoB(C c)
{
    const TZvTitulo& t = c.t();
    const QString o = Movimento400(t.OcorrenciaOriginal);
    const QString i = t.Instrucao1.trimmed();
    const double m = t.PercentualMulta;
    const QString nome = s("Multa e juros");
    if ((o == QStringLiteral("04") || o == QStringLiteral("05")) && t.ValorAbatimento.Positivo())
        return zeros(t.ValorAbatimento.Centavos(), 13, s("Abatimento"));
    if (m > 0) {
        const QString multa = zeros(TCentavos::DeCentavos(t.ValorDocumento.Centavos()).Percentual(m).Centavos(), 10, nome);
        const QString dias = zeros(Dias(t.DataMoraJuros, t.Vencimento), 3, nome);
        if (i == QStringLiteral("15") || i == QStringLiteral("16"))
            return (t.DataMoraJuros.isValid() ? t.DataMoraJuros.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000")) +
                   cem(m) + QStringLiteral("   ");
        if (i == QStringLiteral("22"))
            return multa + dias;
        if (i == QStringLiteral("24"))
            return multa + QStringLiteral("000");
        if (i == QStringLiteral("73") || i == QStringLiteral("74"))
            return QStringLiteral("      ") + cem(m) + dias;
    }
    return QString(13, QLatin1Char('0'));
}

const TRegistro kHeader{
    QStringLiteral("header"), 400,
    {K(1, QStringLiteral("01REMESSA01")), F(12, 15, "Serviço", A, QStringLiteral("COBRANCA")), K(27, QStringLiteral("0")),
     F(28, 4, "Agência", N, Digitos(c.ced().Agencia())), K(32, QStringLiteral("55")),
     F(34, 4, "Agência da conta", N, Digitos(c.ced().Agencia())), F(38, 7, "Conta", N, contaComDigito(c)), Brancos(45, 2),
     F(47, 30, "Nome do beneficiário", A, c.ced().Nome), K(77, QStringLiteral("399")), F(80, 15, "Nome do banco", A, QStringLiteral("HSBC")),
     F(95, 6, "Data de gravação", D6, c.agora.date()), K(101, QStringLiteral("01600")), K(106, QStringLiteral("BPI")), Brancos(109, 2),
     K(111, QStringLiteral("LANCV08")), Brancos(118, 277), K(395, QStringLiteral("000001"))}};

const TRegistro kDetalhe{
    QStringLiteral("detalhe"), 400,
    {K(1, QStringLiteral("102")), F(4, 14, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())), K(18, QStringLiteral("0")),
     F(19, 4, "Agência", N, Digitos(c.ced().Agencia())), K(23, QStringLiteral("55")),
     F(25, 4, "Agência da conta", N, Digitos(c.ced().Agencia())), F(29, 7, "Conta", N, contaComDigito(c)), Brancos(36, 2),
     F(38, 25, "Seu número", A, c.t().SeuNumero),
     // the registered wallet's eleven digits; a CNR number (sixteen with its digits) is refused here
     F(63, 11, "Nosso número", N, Cabe(Digitos(c.boleto.Banco.MontarCampoNossoNumero(c.t())), 11, s("Nosso número"))),
     F(74, 6, "Data do desconto", D6, Data2000(c.t().DataDesconto)), F(80, 11, "Desconto", N, Cents(c.t().ValorDesconto)),
     F(91, 6, "Data do desconto 2", D6, Data2000(c.t().DataDesconto)), F(97, 11, "Desconto 2", N, Cents(c.t().ValorDesconto)),
     K(108, QStringLiteral("1")), F(109, 2, "Código de ocorrência", N, Movimento400(c.t().OcorrenciaOriginal)),
     F(111, 10, "Número do documento", A, c.t().NumeroDocumento), F(121, 6, "Vencimento", D6, c.t().Vencimento),
     F(127, 13, "Valor do título", N, Cents(c.t().ValorDocumento)), K(140, QStringLiteral("399")), K(143, QStringLiteral("00000")),
     F(148, 2, "Espécie", A, especie(c.t().EspecieDoc)), K(150, QStringLiteral("N")),
     F(151, 6, "Data de emissão", D6, c.t().DataDocumento), F(157, 2, "Instrução 1", N, c.t().Instrucao1),
     F(159, 2, "Instrução 2", N, c.t().Instrucao2), F(161, 13, "Juros de mora", N, Cents(c.t().ValorMoraJuros)),
     F(174, 6, "Data do desconto 3", D6, Data2000(c.t().DataDesconto)), F(180, 13, "Desconto 3", N, Cents(c.t().ValorDesconto)),
     F(193, 13, "IOF", N, Cents(c.t().ValorIOF)), F(206, 13, "Multa e juros", A, blocoB(c)),
     F(219, 2, "Tipo de inscrição do pagador", N, Pessoa400(c.t().Sacado.Pessoa)),
     F(221, 14, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF)), F(235, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado),
     F(275, 38, "Endereço do pagador", A, c.t().Sacado.Logradouro + c.t().Sacado.Numero + c.t().Sacado.Complemento), Brancos(313, 2),
     F(315, 12, "Bairro do pagador", A, c.t().Sacado.Bairro), F(327, 5, "CEP do pagador", N, Digitos(c.t().Sacado.CEP).left(5)),
     F(332, 3, "Sufixo do CEP do pagador", N, Digitos(c.t().Sacado.CEP).mid(5, 3)),
     F(335, 15, "Cidade do pagador", A, c.t().Sacado.Cidade), F(350, 2, "UF do pagador", A, c.t().Sacado.UF),
     F(352, 39, "Sacador/avalista", A, c.t().Sacado.SacadoAvalista.NomeAvalista),
     F(391, 1, "Emissão pelo banco", A, c.ced().ResponEmissao == TZvResponEmissao::tbCliEmite ? QString() : QStringLiteral("S")),
     F(392, 2, "Dias de protesto", A, diasProtesto(c.t())), K(394, QStringLiteral("9")), F(395, 6, "Sequência", N, c.iLinhas + 1)}};

// ---- the reasons ------------------------------------------------------------------------

// The bank's rejection texts by number, which each kind's list takes its codes from.
const QHash<int, QString>& rejeicoes()
{
    static const QHash<int, QString> h = [] {
        static const char* const k[] = {
            "01Código do Banco inválido", "02Código do registro detalhe inválido", "03Código do segmento inválido",
            "04Código do movimento não permitido para a carteira", "05Código de ocorrência não numérico",
            "07Agência/Conta/dígito inválidos", "08Nosso número inválido", "09Nosso número duplicado",
            "10Carteira inválida", "13Identificação da emissão do bloqueto inválida",
            "15Características da cobrança incompatíveis", "16Data de vencimento inválida",
            "17Data de vencimento anterior a data de emissão", "18Vencimento fora do prazo de operação",
            "20Valor do título inválido", "21Espécie do título inválida", "22Espécie não permitida para a carteira",
            "24Data da emissão inválida", "26Código de juros de mora inválido", "27Valor/taxa de juros de mora inválido",
            "28Código do desconto inválido", "29Valor do desconto maior ou igual ao valor do título",
            "30Desconto a conceder não confere", "31Concessão de desconto - já existe desconto anterior",
            "32Valor do IOF inválido", "33Valor do abatimento inválido",
            "34Valor do abatimento maior ou igual ao valor do título", "36Concessão de abatimento - já existe abatimento anterior",
            "38Prazo para protesto inválido", "39Pedido de protesto não permitido para o título",
            "40Título com ordem de protesto emitida", "41Pedido de cancelamento/sustação para título sem instrução de protesto",
            "42Código para baixa/devolução inválido", "43Prazo para baixa e devolução inválido", "44Código da moeda inválido",
            "45Nome do sacado não informado", "46Tipo/número de inscrição do sacado inválidos",
            "47Endereço do sacado não informado", "48CEP inválido", "50CEP referente a um banco correspondente",
            "53Tipo/número de inscrição do sacador/avalista inválidos", "54Sacador/avalista não informado",
            "57Código da multa inválido", "58Data da multa inválida", "60Movimento para título não cadastrado",
            "63Entrada para título já cadastrado", "65Limite excedido", "66Número de autorização inexistente",
            "67Débito automático agendado", "68Débito não agendado - erro nos dados da remessa",
            "69Débito não agendado - sacado não consta do cadastro de autorizante",
            "70Débito não agendado - cedente não autorizado pelo sacado",
            "71Débito não agendado - cedente não participa da modalidade de débito automático",
            "72Débito não agendado - código de moeda diferente de R$", "73Débito não agendado - data de vencimento inválida",
            "74Débito não agendado - conforme seu pedido, título não registrado",
            "75Débito não agendado - tipo do número de inscrição do debitado inválido", "79Data de juros de mora inválida",
            "80Data do desconto inválida", "85Título com pagamento vinculado", "86Seu número do documento inválido",
            "88E-mail sacado não lido no prazo 5 dias", "89E-mail sacado não enviado - título com débito automático",
            "90E-mail sacado não enviado - título com cobrança sem registro", "91E-mail sacado não enviado - título sem e-mail",
            "94Título Penhorado – Instrução Não Liberada pela Agência"};
        QHash<int, QString> r;
        for (const char* t : k)
            r.insert(QString::fromLatin1(t, 2).toInt(), s(t).mid(2));
        return r;
    }();
    return h;
}

// The fees and costs debited (occurrence 28).
const QHash<int, QString>& tarifas()
{
    static const QHash<int, QString> h = [] {
        static const char* const k[] = {
            "002Tarifa de permanência título cadastrado", "003Tarifa de sustação", "004Tarifa de protesto",
            "005Tarifa de outras instruções", "006Tarifa de outras ocorrências", "008Custas de protesto",
            "012Tarifa de registro", "013Tarifa título pago no banco", "014Tarifa título pago compensação",
            "015Tarifa título baixado não pago", "016Tarifa alteração de vencimento", "017Tarifa concessão de abatimento",
            "018Tarifa cancelamento de abatimento", "019Tarifa concessão de desconto", "020Tarifa cancelamento de desconto",
            "021Tarifa título pago CICS", "022Tarifa título pago Internet", "023Tarifa título pago terminal gerencial serviços",
            "024Tarifa título pago Pag-Contas", "025Tarifa título pago Fone Fácil", "026Tarifa título débito postagem",
            "027Tarifa impressão de títulos pendentes", "028Tarifa título pago BDN", "029Tarifa título pago terminal multi função",
            "030Impressão de títulos baixados", "031Impressão de títulos pagos", "032Tarifa título pago Pagfor",
            "033Tarifa reg/pagto guichê caixa", "034Tarifa título pago retaguarda", "035Tarifa título pago subcentro",
            "036Tarifa título pago cartão de crédito", "037Tarifa título pago compensação eletrônica",
            "038Tarifa título baixado pago em cartório", "039Tarifa título baixado acerto banco",
            "040Baixa registro em duplicidade", "041Tarifa título baixado decurso prazo",
            "042Tarifa título baixado judicialmente", "043Tarifa título baixado via remessa",
            "044Tarifa título baixado rastreamento", "045Tarifa título baixado conforme pedido",
            "046Tarifa título baixado protestado", "047Tarifa título baixado para devolução",
            "048Tarifa título baixado franco pagamento", "049Tarifa título baixado sustado/retirado do cartório",
            "050Tarifa título baixado sustado sem remessa a cartório", "051Tarifa título transferido para desconto",
            "052Cobrado baixa manual", "053Baixa por acerto cliente", "054Tarifa baixa por contabilidade",
            "055Tarifa tentativa consulta débito automático", "056Tarifa crédito on-line", "057Tarifa reg/pagto Bradesco Expresso",
            "058Tarifa emissão papeleta", "059Tarifa fornecimento papeleta semi preenchida",
            "060Acondicionador de papeletas (RPB)", "061Acondicionador de papeletas (RPB) personalizado",
            "062Papeleta formulário branco", "063Formulário A4 serrilhado", "064Fornecimento de softwares de transmissão",
            "065Fornecimento de softwares de consulta", "066Fornecimento micro completo", "067Fornecimento modem",
            "068Fornecimento de máquina fax", "069Fornecimento de máquinas óticas", "070Fornecimento de impressoras",
            "071Reativação de título", "072Alteração de produto negociado", "073Tarifa emissão de contra recibo",
            "074Tarifa emissão 2ª via papeleta", "075Tarifa regravação arquivo retorno", "076Arquivo títulos a vencer mensal",
            "077Listagem auxiliar de crédito", "078Tarifa cadastro cartela instrução permanente", "079Canalização de crédito",
            "080Cadastro de mensagem fixa", "081Tarifa reapresentação automática título",
            "082Tarifa registro título débito automático", "083Tarifa rateio de crédito", "084Emissão papeleta sem valor",
            "085Sem uso", "086Cadastro de reembolso de diferença", "087Relatório fluxo de pagamento",
            "088Emissão extrato movimentação carteira", "089Mensagem campo local de pagamento",
            "090Cadastro concessionária serviço público", "091Classificação extrato conta corrente", "092Contabilidade especial",
            "093Realimentação pagamento", "094Repasse de créditos", "095Tarifa reg/pagto Banco Postal",
            "096Tarifa reg/pagto outras mídias", "097Tarifa reg/pagto Net Empresa", "098Tarifa título pago vencido",
            "099Tarifa título baixado por decurso prazo", "100Arquivo retorno antecipado", "101Arquivo retorno hora a hora",
            "102Tarifa agendamento débito automático", "103Tarifa tentativa consulta débito automático",
            "104Tarifa crédito on-line", "105Tarifa agendamento rateio de crédito", "106Tarifa emissão aviso rateio",
            "107Extrato de protesto", "110Tarifa reg/pagto Bradesco Expresso"};
        QHash<int, QString> r;
        for (const char* t : k)
            r.insert(QString::fromLatin1(t, 3).toInt(), s(t).mid(3));
        return r;
    }();
    return h;
}

QString numero(int i) { return QString::number(i).rightJustified(2, QLatin1Char('0')); }

// Each kind's codes and the texts the kind gives a code of its own (the rest from the lists
// above, with the number and a hyphen in front).
struct TMotivosDoTipo {
    QList<int> codigos;
    QHash<int, QString> proprios;
    bool bSemNumero = false; // from code 7 on the text carries no number
};

const QHash<int, TMotivosDoTipo>& motivos()
{
    static const QHash<int, TMotivosDoTipo> h = [] {
        const auto lista = [](const char* c) {
            QList<int> r;
            for (const QString& n : QString::fromLatin1(c).split(QLatin1Char(' ')))
                r << n.toInt();
            return r;
        };
        QHash<int, TMotivosDoTipo> r;
        r[int(O::toRetornoRegistroConfirmado)] = {
            lista("0 1 4 15 17 21 24 38 39 43 45 46 47 48 50 53 54 67 68 69 70 71 72 73 75 86 89 90"),
            {{0, s("00-Ocorrencia aceita")},
             {1, s("01-Codigo de banco inválido")},
             {90, s("90-Email sacado nao enviado - Titulo com cobranca sem registro")}}};
        r[int(O::toRetornoRegistroRecusado)] = {
            lista("2 3 4 5 7 8 9 10 13 16 18 20 21 22 24 28 38 44 45 46 47 48 50 63 65 66 68 69 70 71 72 73 74 75"),
            {{2, s("02-Codigo do registro detalhe invalido")},
             {7, s("Agencia\\Conta\\Digito invalido")},
             {8, s("Nosso numero invalido")},
             {72, s("Debito nao agendado - Codigo de moeda diferente de R$")}},
            true};
        r[int(O::toRetornoAlteracaoOutrosDadosRejeitada)] = {
            lista("1 4 5 8 15 16 17 18 24 26 27 28 29 30 31 32 33 34 38 39 40 42 46 48 53 54 57 58 60 79 80 85 88 91"),
            {{1, s("01-Código do Banco inválido")}, {88, s("88-E-mail Sacado não lido no prazo 5 dias")}}};
        r[int(O::toRetornoComandoRecusado)] = {
            lista("1 2 4 5 7 8 10 15 16 17 18 20 21 22 24 28 29 30 31 33 34 36 38 39 40 41 42 45 46 47 48 50 53 60 85 86 94"),
            {{7, s("07-Agência/Conta/dígito inválidos")}, {94, s("94-Título Penhorado – Instrução Não Liberada pela Agência")}}};
        TMotivosDoTipo tarifa;
        for (auto it = tarifas().cbegin(); it != tarifas().cend(); ++it) {
            tarifa.codigos << it.key();
            tarifa.proprios.insert(it.key(), numero(it.key()) + QLatin1Char('-') + it.value());
        }
        r[int(O::toRetornoDebitoTarifas)] = tarifa;
        r[int(O::toRetornoBaixaRejeitada)] = {lista("4 7 8 10 15 40 42 60 77 85"),
                                              {{7, s("07-Agencia\\Conta\\Digito invalidos")},
                                               {77, s("70-Transferencia para desconto nao permitido para a carteira")}}};
        r[int(O::toRetornoBaixadoInstAgencia)] = {lista("0 14 15 16 20"),
                                                  {{0, s("00-Baixado conforme instrucoes na agencia")},
                                                   {14, s("14-Titulo protestado")},
                                                   {15, s("15-Titulo excluido")},
                                                   {16, s("16-Titulo baixado pelo banco por decurso de prazo")},
                                                   {20, s("20-Titulo baixado e transferido para desconto")}}};
        r[int(O::toRetornoBaixadoViaArquivo)] = {lista("0 10"),
                                                 {{0, s("00-Ocorrencia aceita")}, {10, s("10=Baixa comandada pelo cliente")}}};
        r[int(O::toRetornoDesagendamentoDebitoAutomatico)] = {
            lista("81 82 83 84"),
            {{81, s("81-Tentativas esgotadas, baixado")},
             {82, s("82-Tentativas esgotadas, pendente")},
             {83, s("83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação")},
             {84, s("84-Cancelado pelo sacado e baixado, conforme negociação")}}};
        r[int(O::toRetornoEntradaRejeitaCEPIrregular)] = {{48}, {{48, s("48-CEP invalido")}}};
        r[int(O::toRetornoLiquidado)] = {lista("0 15 42"),
                                         {{0, s("00-Titulo pago com dinheiro")},
                                          {15, s("15-Titulo pago com cheque")},
                                          {42, s("42-Rateio nao efetuado")}}};
        const TMotivosDoTipo pago{{0, 15}, {{0, s("00-Pago com dinheiro")}, {15, s("15-Pago com cheque")}}};
        r[int(O::toRetornoLiquidadoAposBaixaOuNaoRegistro)] = pago;
        r[int(O::toRetornoLiquidadoEmCartorio)] = pago;
        r[int(O::toRetornoOcorrenciasDoSacado)] = {{78, 116},
                                                   {{78, s("78-Sacado alega que faturamento e indevido")},
                                                    {116, s("116-Sacado aceita/reconhece o faturamento")}}};
        return r;
    }();
    return h;
}

// ---- the occurrences --------------------------------------------------------------------

// Where two codes share a kind, the one the kind is written back as comes last.
const TTabelaOcorrencias& ocorrencias()
{
    static const TTabelaOcorrencias t = {
        {99, O::toRetornoRegistroRecusado, {}},
        {2, O::toRetornoRegistroConfirmado, s("02-Entrada Confirmada")},
        {3, O::toRetornoRegistroRecusado, s("03-Entrada Rejeitada")},
        {16, O::toRetornoLiquidado, s("16-Titulo Pago em Cheque - Vinculado")},
        {6, O::toRetornoLiquidado, s("06-Liquidação normal")},
        {9, O::toRetornoBaixadoViaArquivo, s("09-Baixado Automaticamente via Arquivo")},
        {10, O::toRetornoBaixadoInstAgencia, s("10-Baixado conforme instruções da Agência")},
        {11, O::toRetornoTituloEmSer, s("11-Em Ser - Arquivo de Títulos pendentes")},
        {12, O::toRetornoAbatimentoConcedido, s("12-Abatimento Concedido")},
        {13, O::toRetornoAbatimentoCancelado, s("13-Abatimento Cancelado")},
        {14, O::toRetornoVencimentoAlterado, s("14-Vencimento Alterado")},
        {15, O::toRetornoLiquidadoEmCartorio, s("15-Liquidação em Cartório")},
        {17, O::toRetornoLiquidadoAposBaixaOuNaoRegistro, s("17-Liquidação após baixa ou Título não registrado")},
        {18, O::toRetornoAcertoDepositaria, s("18-Acerto de Depositária")},
        {19, O::toRetornoRecebimentoInstrucaoProtestar, s("19-Confirmação Recebimento Instrução de Protesto")},
        {20, O::toRetornoRecebimentoInstrucaoSustarProtesto, s("20-Confirmação Recebimento Instrução Sustação de Protesto")},
        {21, O::toRetornoAcertoControleParticipante, s("21-Acerto do Controle do Participante")},
        {33, O::toRetornoRecebimentoInstrucaoAlterarDados, {}},
        {22, O::toRetornoRecebimentoInstrucaoAlterarDados, s("22-Titulo com Pagamento Cancelado")},
        {23, O::toRetornoEncaminhadoACartorio, s("23-Entrada do Título em Cartório")},
        {24, O::toRetornoEntradaRejeitaCEPIrregular, s("24-Entrada rejeitada por CEP Irregular")},
        {27, O::toRetornoBaixaRejeitada, s("27-Baixa Rejeitada")},
        {28, O::toRetornoDebitoTarifas, s("28-Débito de tarifas/custas")},
        {29, O::toRetornoOcorrenciasDoSacado, s("29-Ocorrências do Sacado")},
        {30, O::toRetornoAlteracaoOutrosDadosRejeitada, s("30-Alteração de Outros Dados Rejeitados")},
        {31, O::toRetornoLiquidadoPorConta, s("31-Liquidação normal em Cheque/Compensação/Banco Correspondente")},
        {32, O::toRetornoComandoRecusado, s("32-Instrução Rejeitada")},
        {34, O::toRetornoRetiradoDeCartorio, {}},
        {35, O::toRetornoDesagendamentoDebitoAutomatico, s("35-Desagendamento do débito automático")},
        {38, O::toRetornoLiquidadoSemRegistro, s("38-Liquidação de título não registrado - em dinheiro")}};
    return t;
}

// ---- the return records -----------------------------------------------------------------

// The product the return records carry for the wallet: "1" registered (CSB), "2" not (CNR).
QString produto(const TZvTitulo& t) { return t.Carteira().trimmed() == QStringLiteral("CSB") ? QStringLiteral("1") : QStringLiteral("2"); }
bool cnr(const QStringList& linhas) { return linhas.value(0).mid(11, 15).trimmed() == QStringLiteral("COBRANCA CNR"); }

QList<TRegistroRetorno> retorno400(bool bCnr)
{
    QList<TCampo> d{K(1, QStringLiteral("1")),
                    F(108, 1, "Carteira", A, produto(c.t())),
                    F(109, 2, "Código de ocorrência", N, c.t().OcorrenciaRetorno),
                    F(111, 6, "Data de ocorrência", D6, c.t().DataOcorrencia),
                    F(147, 6, "Vencimento", D6, c.t().Vencimento),
                    F(153, 13, "Valor do título", N, Cents(c.t().ValorDocumento)),
                    F(176, 13, "Tarifa de cobrança", N, Cents(c.t().ValorDespesaCobranca)),
                    F(228, 13, "Valor do abatimento", N, Cents(c.t().ValorAbatimento)),
                    F(241, 13, "Valor do desconto", N, Cents(c.t().ValorDesconto)),
                    F(254, 13, "Valor recebido", N, Cents(c.t().ValorRecebido)),
                    F(267, 13, "Valor dos juros", N, Cents(c.t().ValorMoraJuros)),
                    F(395, 6, "Sequência", N, c.iTitulo + 2)};
    if (bCnr)
        // the document's first six are the title's own number; the ten are read by CompletaTitulo
        d << F(63, 13, "Nosso número", N, c.t().NossoNumero()) << F(83, 6, "Data de crédito", D6, c.t().DataCredito)
          << F(117, 6, "Seu número", A, c.t().NumeroDocumento.left(6))
          << F(123, 4, "Número do documento (fim)", A, c.t().NumeroDocumento.mid(6, 4));
    else
        d << F(38, 25, "Seu número", A, c.t().SeuNumero) << F(117, 10, "Número do documento", A, c.t().NumeroDocumento)
          << F(127, 11, "Nosso número", N, Digitos(c.boleto.Banco.MontarCampoNossoNumero(c.t())));
    return {{ComLacunas(bCnr ? QStringLiteral("detalhe CNR") : QStringLiteral("detalhe de retorno"), 400, d), 1,
             QStringLiteral("1"), true}};
}

QList<TRegistroRetorno> retorno240()
{
    return Cnab::Retorno240(
        {F(38, 13, "Nosso número", N, c.t().NossoNumero()), F(58, 1, "Carteira", A, produto(c.t()))},
        {F(97, 3, "Banco recebedor", N, QString::number(c.t().Liquidacao.Banco)),
         F(100, 5, "Agência recebedora", A, c.t().Liquidacao.Agencia),
         F(199, 15, "Tarifa de cobrança", N, Cents(c.t().ValorDespesaCobranca)),
         F(214, 10, "Motivos", A, c.t().MotivoRejeicaoComando.join(QString()))},
        {F(18, 15, "Valor dos juros", N, Cents(c.t().ValorMoraJuros)), F(33, 15, "Valor do desconto", N, Cents(c.t().ValorDesconto)),
         F(48, 15, "Valor do abatimento", N, Cents(c.t().ValorAbatimento)), F(63, 15, "Valor do IOF", N, Cents(c.t().ValorIOF)),
         F(93, 15, "Valor recebido", N, Cents(c.t().ValorRecebido)),
         F(108, 15, "Outras despesas", N, Cents(c.t().ValorOutrasDespesas)),
         F(123, 15, "Outros créditos", N, Cents(c.t().ValorOutrosCreditos))});
}

class TLayoutHSBC : public TLayoutCnab {
public:
    bool Tem400() const override { return true; }
    QStringList Header400(C c) const override { return Maiusculas({Monta(kHeader, c)}); }
    QStringList Detalhe400(C c) const override { return Maiusculas({Monta(kDetalhe, c)}); }
    QStringList Trailer400(C c) const override { return Maiusculas({Monta(Cnab::Trailer400(), c)}); }

    QList<TRegistroRetorno> Retorno400() const override { return retorno400(false); }
    QList<TRegistroRetorno> Retorno240() const override { return retorno240(); }
    // A CNR file names itself in its header's service; its records put the number elsewhere.
    QList<TRegistroRetorno> RetornoDoArquivo(const QStringList& linhas, bool b400) const override
    {
        return b400 ? retorno400(cnr(linhas)) : retorno240();
    }
    void ConfereArquivo(const TDUDuRozide& b, const QStringList& linhas, const QString& sNome, bool b400) const override
    {
        const QString h = linhas.value(0);
        bool ok = false;
        const int iBanco = h.mid(76, 3).toInt(&ok);
        if (b400 ? (!ok || iBanco != 399) : h.left(3) != QStringLiteral("399"))
            throw TErroBoleto(sNome + s("não é um arquivo de retorno do ") + b.Banco.Nome());
    }
    // CNAB 400: agency and account in the header, the tax number in the first detail; CNAB 240:
    // the file header's agency and account, the batch header's tax number.
    QList<TCedenteNoRetorno> CedenteNoRetorno(bool b400) const override
    {
        if (b400)
            return {{0, {Lido(28, 4, "Agência"), Lido(38, 5, "Conta")}}, {1, {Lido(4, 14, "CNPJ/CPF")}}};
        return {{0, {Lido(53, 5, "Agência"), Lido(59, 12, "Conta")}}, {1, {Lido(19, 15, "CNPJ/CPF")}}};
    }
    const TTabelaOcorrencias* Ocorrencias(bool) const override { return &ocorrencias(); }
    // The reasons are read by CompletaTitulo, under the title's kind.
    bool TemMotivo(int, bool) const override { return false; }
    void CompletaTitulo(TZvTitulo& t, const QString& l, bool b400) const override
    {
        if (b400) {
            t.NumeroDocumento = l.mid(116, 10).trimmed();
            Motivos400ComoHSBC(t, l, &MotivoHSBC);
            return;
        }
        if (l.mid(13, 1) == QStringLiteral("T")) {
            t.SeuNumero = l.mid(58, 15).trimmed();
            if (QString(t.SeuNumero).remove(QLatin1Char('0')).trimmed().isEmpty()) {
                t.SeuNumero = t.NossoNumero();
                t.NumeroDocumento = t.NossoNumero();
            }
            t.CodigoLiquidacao = l.mid(213, 10);
            for (int i = 0; i < 5; ++i) {
                const QString m = l.mid(213 + 2 * i, 2);
                if (m.trimmed().isEmpty())
                    continue;
                t.MotivoRejeicaoComando << m;
                t.DescricaoMotivoRejeicaoComando << MotivoHSBC(t.OcorrenciaOriginal, m.trimmed().toInt());
            }
        }
    }
    void LeCabecalho(TDUDuRozide& b, const QStringList& linhas, bool b400, bool bLeCedente) const override
    {
        const QString h = linhas.value(0);
        TZvCedente& ced = b.Cedente;
        if (b400) {
            b.NumeroArquivo = h.mid(388, 5).toInt();
            b.DataArquivo = DataDoRetorno(h.mid(94, 6), TFormato::D6);
            if (!cnr(linhas))
                b.DataCreditoLanc = DataDoRetorno(h.mid(119, 6), TFormato::D6);
            if (bLeCedente) {
                const QString d = linhas.value(1);
                ced.Nome = h.mid(46, 30).trimmed();
                ced.setTipoInscricao(d.mid(1, 2).toInt() == 11 ? TZvPessoa::pFisica : TZvPessoa::pJuridica);
                if (!cnr(linhas) && !Digitos(d.mid(3, 14)).isEmpty())
                    try { // a number the setter refuses leaves the beneficiary's
                        ced.setCNPJCPF(d.mid(1, 2).toInt() == 11 ? d.mid(6, 11) : d.mid(3, 14));
                    } catch (const TErroBoleto&) {
                    }
                ced.setAgencia(h.mid(27, 4).trimmed());
                ced.AgenciaDigito.clear();
                ced.setConta(h.mid(37, 5).trimmed());
                ced.ContaDigito = h.mid(42, 2);
            }
            return;
        }
        const QString lote = linhas.value(1);
        DatasRetorno240(b, linhas);
        if (!bLeCedente)
            return;
        const QString conta = h.mid(58, 12).trimmed(), digito = h.mid(70, 1);
        ced.setTipoInscricao(TipoInscricaoRetorno240(lote));
        ced.Nome = h.mid(72, 30).trimmed();
        ced.setCNPJCPF(CnpjCpfRetorno240(lote, ced.TipoInscricao()));
        ced.setAgencia(h.mid(52, 5).trimmed());
        ced.AgenciaDigito = QStringLiteral("0");
        ced.setConta(conta);
        ced.ContaDigito = digito;
        ced.CodigoCedente = conta + digito;
    }
};

#undef F
} // namespace Cnab::cnab_hsbc

QString Cnab::MotivoHSBC(TZvTipoOcorrencia tipo, int iMotivo)
{
    using namespace cnab_hsbc;
    const auto it = motivos().constFind(int(tipo));
    if (it != motivos().cend() && it->codigos.contains(iMotivo)) {
        if (const QString p = it->proprios.value(iMotivo); !p.isEmpty())
            return p;
        if (const QString r = rejeicoes().value(iMotivo); !r.isEmpty())
            return it->bSemNumero && iMotivo >= 7 ? r : numero(iMotivo) + QLatin1Char('-') + r;
    }
    return numero(iMotivo) + s(" - Outros Motivos");
}

const Cnab::TTabelaOcorrencias& Cnab::OcorrenciasHSBC() { return cnab_hsbc::ocorrencias(); }

const Cnab::TLayoutCnab& Cnab::LayoutHSBC()
{
    static const cnab_hsbc::TLayoutHSBC l;
    return l;
}
