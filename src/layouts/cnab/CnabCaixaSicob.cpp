// Caixa's SICOB remittances and returns: CNAB 400 (detail "1", or "7" for agreements of seven
// characters or more) and CNAB 240 (segments P, Q and R; the trailers count the records only),
// the return records of both, and the bank's occurrence and reason texts.
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

namespace Cnab::cnab_caixa_sicob {

using C = const TContexto&;
using O = TZvTipoOcorrencia;

#define F CNAB_CAMPO

const TZvCaixaEconomicaSICOB& sicob(C c) { return static_cast<const TZvCaixaEconomicaSICOB&>(c.boleto.Banco.BancoClass()); }
const TZvTitulo& primeiro(C c) { return c.boleto.ListadeBoletos[0]; }

QString movimento(O o, bool b400)
{
    struct L { O o; const char* c400; const char* c240; };
    static const L kTabela[] = {
        {O::toRemessaBaixar, "02", "02"},
        {O::toRemessaConcederAbatimento, "04", "04"},
        {O::toRemessaCancelarAbatimento, "05", "05"},
        {O::toRemessaConcederDesconto, "01", "07"},
        {O::toRemessaCancelarDesconto, "32", "08"},
        {O::toRemessaAlterarVencimento, "06", "06"},
        {O::toRemessaProtestar, "09", "09"},
        {O::toRemessaCancelarInstrucaoProtestoBaixa, "10", "01"},
        {O::toRemessaCancelarInstrucaoProtesto, "10", "10"},
        {O::toRemessaDispensarJuros, "11", "31"},
        {O::toRemessaAlterarNomeEnderecoSacado, "12", "01"},
        {O::toRemessaAlterarNumeroControle, "08", "01"},
        {O::toRemessaOutrasOcorrencias, "31", "01"},
        {O::toRemessaAlterarControleParticipante, "07", "01"},
    };
    for (const L& l : kTabela)
        if (l.o == o)
            return QString::fromLatin1(b400 ? l.c400 : l.c240);
    return QStringLiteral("01");
}

// A person or a company; the bank has no code for another kind, so such a record is refused
// rather than written short.
QString pessoa(TZvPessoa p, const char* sQuem, bool bDois)
{
    if (p == TZvPessoa::pOutras)
        throw TErroBoleto(s("A Caixa (SICOB) requer o tipo de inscrição do %1: pessoa física ou jurídica.").arg(s(sQuem)));
    const QString k = p == TZvPessoa::pFisica ? QStringLiteral("1") : QStringLiteral("2");
    return bDois ? QLatin1Char('0') + k : k;
}

QString especie400(const QString& e)
{
    static const QHash<QString, QString> h = {
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("RC"), QStringLiteral("05")},
        {QStringLiteral("LC"), QStringLiteral("08")}, {QStringLiteral("DS"), QStringLiteral("12")},
        {QStringLiteral("ND"), QStringLiteral("13")}};
    return h.value(e, QStringLiteral("00"));
}

QString aceite(C c) { return c.t().Aceite == TZvAceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N"); }
bool juros(C c) { return c.t().ValorMoraJuros.Positivo(); }
bool desconto(C c) { return c.t().ValorDesconto.Positivo(); }
bool multa(C c) { return c.t().PercentualMulta > 0; }
QString dias(const QDate& a, const QDate& b, int n) { return QString::number(Dias(a, b)).rightJustified(n, QLatin1Char('0')); }
QString codigoCedente16(C c, const TZvTitulo& t) { return Digitos(c.boleto.Banco.BancoClass().MontarCampoCodigoCedente(t)); }
QString ultimos8(C c) { return c.ced().CodigoCedente.right(8); }

// ---- CNAB 400 ---------------------------------------------------------------------------

// The our-number the detail carries (first ten characters) and its digit: zeros and a blank for
// the wallets the bank numbers itself.
QString nossoNumero400(C c)
{
    const int k = TZvCaixaEconomicaSICOB::CodigoCarteira(c.t().Carteira());
    if (k == 11 || (k == 12 && c.ced().ResponEmissao != TZvResponEmissao::tbCliEmite))
        return QString(10, QLatin1Char('0')) + QLatin1Char(' ');
    return sicob(c).NossoNumeroComposto(c.t()).left(10) + sicob(c).CalcularDigitoVerificador(c.t());
}

const TRegistro kHeader400{
    QStringLiteral("header"), 400,
    {K(1, QStringLiteral("01REMESSA01")), F(12, 15, "Serviço", A, QStringLiteral("COBRANCA")),
     F(27, 16, "Código do beneficiário", N, codigoCedente16(c, primeiro(c))), Brancos(43, 4),
     F(47, 30, "Nome do beneficiário", A, c.ced().Nome), K(77, QStringLiteral("104")),
     F(80, 15, "Nome do banco", A, QStringLiteral("C ECON FEDERAL")), F(95, 6, "Data de gravação", D6, c.agora.date()),
     Brancos(101, 289), F(390, 5, "Número da remessa", N, c.iNumRemessa), K(395, QStringLiteral("000001"))}};

const TRegistro kDetalhe400{
    QStringLiteral("detalhe"), 400,
    {F(1, 1, "Tipo de registro", A, c.ced().Convenio.trimmed().size() < 7 ? QStringLiteral("1") : QStringLiteral("7")),
     F(2, 2, "Tipo de inscrição", N, pessoa(c.ced().TipoInscricao(), "beneficiário", true)),
     F(4, 14, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())),
     F(18, 16, "Código do beneficiário", N, codigoCedente16(c, c.t())), Brancos(34, 2), K(36, QStringLiteral("00")),
     F(38, 25, "Uso da empresa", A, c.t().SeuNumero), F(63, 10, "Nosso número", AL, nossoNumero400(c).left(10)),
     F(73, 1, "Dígito do nosso número", A, nossoNumero400(c).mid(10)), Brancos(74, 3),
     F(77, 30, "Mensagem", A, c.t().Mensagem.join(QString()).isEmpty() ? QString() : c.t().Mensagem.first()),
     F(107, 2, "Carteira", N, TZvCaixaEconomicaSICOB::CodigoCarteira(c.t().Carteira())),
     F(109, 2, "Código de ocorrência", N, movimento(c.t().OcorrenciaOriginal, true)),
     F(111, 10, "Número do documento", A, c.t().NumeroDocumento), F(121, 6, "Vencimento", D6, c.t().Vencimento),
     F(127, 13, "Valor do título", N, Cents(c.t().ValorDocumento)), K(140, QStringLiteral("104")), K(143, QStringLiteral("00000")),
     F(148, 2, "Espécie", N, especie400(c.t().EspecieDoc)), F(150, 1, "Aceite", A, aceite(c)),
     F(151, 6, "Data de emissão", D6, c.t().DataDocumento),
     F(157, 2, "Instrução 1", N, Protesta(c.t()) ? c.t().Instrucao1.trimmed() : QStringLiteral("07")),
     F(159, 2, "Instrução 2", N, c.t().Instrucao2.trimmed()), F(161, 13, "Juros de mora", N, Cents(c.t().ValorMoraJuros)),
     F(174, 6, "Data do desconto", N,
       !desconto(c) ? QStringLiteral("000000")
                    : (c.t().DataDesconto.isValid() && c.t().DataDesconto > QDate(2000, 1, 1)
                           ? c.t().DataDesconto.toString(QStringLiteral("ddMMyy"))
                           : QStringLiteral("777777"))),
     F(180, 13, "Desconto", N, Cents(c.t().ValorDesconto)), F(193, 13, "IOF", N, Cents(c.t().ValorIOF)),
     F(206, 13, "Abatimento", N, Cents(c.t().ValorAbatimento)),
     F(219, 2, "Tipo de inscrição do pagador", N, pessoa(c.t().Sacado.Pessoa, "pagador", true)),
     F(221, 14, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF)), F(235, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado),
     F(275, 40, "Endereço do pagador", A,
       c.t().Sacado.Logradouro.trimmed() + QStringLiteral(", ") + c.t().Sacado.Numero.trimmed() + QLatin1Char(' ') +
           c.t().Sacado.Complemento.trimmed()),
     F(315, 12, "Bairro do pagador", A, c.t().Sacado.Bairro), F(327, 8, "CEP do pagador", AL, Digitos(c.t().Sacado.CEP)),
     F(335, 15, "Cidade do pagador", A, c.t().Sacado.Cidade.trimmed()), F(350, 2, "UF do pagador", A, c.t().Sacado.UF),
     F(352, 6, "Data de mora", D6, juros(c) ? c.t().DataMoraJuros : QDate()),
     // the fine in whole reais, as the bank's layout has it
     // the fine's value in cents, as the bank reads it (the percentage of the title's value)
     F(358, 10, "Multa", N, TCentavos::DeCentavos(c.t().ValorDocumento.Centavos()).Percentual(c.t().PercentualMulta).Centavos()),
     F(368, 22, "Nome do avalista", A, c.t().Sacado.SacadoAvalista.NomeAvalista), K(390, QStringLiteral("00")),
     F(392, 2, "Dias de protesto", N, Protesta(c.t()) ? dias(c.t().Vencimento, c.t().DataProtesto, 2) : QStringLiteral("00")),
     K(394, QStringLiteral("1")), F(395, 6, "Sequência", N, c.iLinhas + 1)}};

const TRegistro kTrailer400{QStringLiteral("trailer"), 400,
                            {K(1, QStringLiteral("9")), Brancos(2, 393), F(395, 6, "Sequência", N, c.iLinhas + 1)}};

// ---- CNAB 240 ---------------------------------------------------------------------------

// The beneficiary's check digits of the headers: with the agency, without it, agency and account.
QString v1(C c) { return sicob(c).CalcularDVCedente(primeiro(c), true); }
QString v2(C c) { return sicob(c).CalcularDVCedente(primeiro(c), false); }

const TRegistro kHeaderArquivo240{
    QStringLiteral("header de arquivo"), 240,
    {F(1, 3, "Banco", N, Banco3(c)), K(4, QStringLiteral("0000")), K(8, QStringLiteral("0")), Brancos(9, 9),
     F(18, 1, "Tipo de inscrição", N, pessoa(c.ced().TipoInscricao(), "beneficiário", false)),
     F(19, 14, "CNPJ/CPF do beneficiário", NR, Inscricao(c.ced().CNPJCPF())),
     F(33, 4, "Agência", N, Digitos(c.ced().Agencia().right(4))), F(37, 11, "Código do beneficiário", NR, c.ced().CodigoCedente),
     F(48, 1, "Dígito do beneficiário", N, v1(c)), Brancos(49, 4), F(53, 5, "Agência", N, Digitos(c.ced().Agencia())),
     F(58, 1, "Dígito da agência", NR, c.ced().AgenciaDigito), F(59, 12, "Conta", N, ultimos8(c)),
     F(71, 1, "Dígito da conta", N, v2(c)), F(72, 1, "Dígito da agência e conta", N, sicob(c).CalcularDVAgenciaConta(true)),
     F(73, 30, "Nome do beneficiário", A, c.ced().Nome), F(103, 40, "Nome do banco", A, QStringLiteral("CAIXA ECONOMICA FEDERAL")),
     K(143, QStringLiteral("1")), F(144, 8, "Data de geração", D8, c.agora.date()),
     F(152, 6, "Hora de geração", N, c.agora.time().toString(QStringLiteral("HHmmss"))),
     F(158, 6, "Número da remessa", N, c.iNumRemessa), K(164, QStringLiteral("030")), K(167, QStringLiteral("00000")),
     Brancos(172, 20), F(192, 20, "Uso da empresa", A, QStringLiteral("REMESSA-PRODUCAO")), Brancos(212, 29)}};

const TRegistro kHeaderLote240{
    QStringLiteral("header de lote"), 240,
    {F(1, 3, "Banco", N, Banco3(c)), K(4, QStringLiteral("0001")), K(8, QStringLiteral("1")), K(9, QStringLiteral("R")),
     K(10, QStringLiteral("01")), K(12, QStringLiteral("00")), K(14, QStringLiteral("020")), Brancos(17, 1),
     F(18, 1, "Tipo de inscrição", N, pessoa(c.ced().TipoInscricao(), "beneficiário", false)),
     F(19, 15, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())),
     F(34, 4, "Agência", N, Digitos(c.ced().Agencia().right(4))), F(38, 11, "Código do beneficiário", NR, c.ced().CodigoCedente),
     F(49, 1, "Dígito do beneficiário", N, v1(c)), Brancos(50, 4), F(54, 5, "Agência", N, Digitos(c.ced().Agencia())),
     F(59, 1, "Dígito da agência", NR, c.ced().AgenciaDigito), F(60, 12, "Conta", N, ultimos8(c)),
     F(72, 1, "Dígito da conta", N, v2(c)), F(73, 1, "Dígito da agência e conta", N, sicob(c).CalcularDVAgenciaConta(true)),
     F(74, 30, "Nome do beneficiário", A, c.ced().Nome), Brancos(104, 80), F(184, 8, "Número da remessa", N, c.iNumRemessa),
     F(192, 8, "Data de gravação", D8, c.agora.date()), Zeros(200, 8), Brancos(208, 33)}};

TRegistro segmento(QChar cSeg, C ctx)
{
    return Segmento3(cSeg, ctx, [](C c) { return QVariant(movimento(c.t().OcorrenciaOriginal, false)); });
}

QString pessoa240(TZvPessoa p) { return p == TZvPessoa::pFisica ? QStringLiteral("1") : p == TZvPessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("9"); }
bool baixa(C c) { return c.t().DataBaixa.isValid() && c.t().DataBaixa > c.t().Vencimento; }
QDate diaSeguinte(C c) { return c.t().DataMoraJuros.isValid() ? c.t().DataMoraJuros : c.t().Vencimento.addDays(1); }

TRegistro segmentoP(C ctx)
{
    TRegistro r = segmento(QLatin1Char('P'), ctx);
    r.campos << F(18, 5, "Agência", N, Digitos(c.ced().Agencia())) << F(23, 1, "Dígito da agência", NR, c.ced().AgenciaDigito)
             << F(24, 12, "Conta", N, ultimos8(c)) << F(36, 1, "Dígito da conta", N, v2(c))
             << F(37, 1, "Dígito da agência e conta", N, sicob(c).CalcularDVAgenciaConta(false)) << Brancos(38, 9)
             << F(47, 11, "Nosso número", N, sicob(c).NossoNumeroComposto(c.t()) + sicob(c).CalcularDigitoVerificador(c.t()))
             << K(58, QStringLiteral("1")) << K(59, QStringLiteral("1")) << K(60, QStringLiteral("2"))
             << F(61, 2, "Emissão e distribuição", N, EmissaoCaixa240(c.ced().ResponEmissao, QStringLiteral("22"))) << F(63, 11, "Número do documento", A, c.t().NumeroDocumento)
             << Brancos(74, 4) << F(78, 8, "Vencimento", D8, c.t().Vencimento)
             << F(86, 15, "Valor do título", N, Cents(c.t().ValorDocumento)) << K(101, QStringLiteral("00000"))
             << K(106, QStringLiteral("0")) << F(107, 2, "Espécie", A, EspecieCaixa240(c.t().EspecieDoc, true)) << F(109, 1, "Aceite", A, aceite(c))
             << F(110, 8, "Data do documento", D8, c.t().DataDocumento)
             << F(118, 1, "Código de juros", N, juros(c) ? QStringLiteral("1") : QStringLiteral("0"))
             << F(119, 8, "Data dos juros", D8, juros(c) ? diaSeguinte(c) : QDate())
             << F(127, 15, "Juros de mora", N, Cents(c.t().ValorMoraJuros))
             << F(142, 1, "Código de desconto", N, desconto(c) ? QStringLiteral("1") : QStringLiteral("0"))
             << F(143, 8, "Data do desconto", D8, desconto(c) ? c.t().DataDesconto : QDate())
             << F(151, 15, "Desconto", N, Cents(c.t().ValorDesconto)) << F(166, 15, "IOF", N, Cents(c.t().ValorIOF))
             << F(181, 15, "Abatimento", N, Cents(c.t().ValorAbatimento))
             << F(196, 25, "Uso da empresa", A, c.t().SeuNumero.trimmed().isEmpty() ? c.t().NumeroDocumento : c.t().SeuNumero)
             << F(221, 1, "Código de protesto", N, Protesta(c.t()) ? QStringLiteral("1") : QStringLiteral("3"))
             << F(222, 2, "Dias de protesto", N, Protesta(c.t()) ? dias(c.t().Vencimento, c.t().DataProtesto, 2) : QStringLiteral("00"))
             << F(224, 1, "Código de baixa", N, baixa(c) ? QStringLiteral("1") : QStringLiteral("2"))
             << F(225, 3, "Dias para baixa", N, baixa(c) ? dias(c.t().Vencimento, c.t().DataBaixa, 3) : QStringLiteral("000"))
             << K(228, QStringLiteral("09")) << Brancos(230, 11);
    return r;
}

TRegistro segmentoQ(C ctx)
{
    TRegistro r = segmento(QLatin1Char('Q'), ctx);
    QList<TCampo> pagador = Pagador240();
    pagador[0] = F(18, 1, "Tipo de inscrição do pagador", N, pessoa240(c.t().Sacado.Pessoa));
    r.campos << pagador
             << F(154, 1, "Tipo de inscrição do avalista", N, pessoa240(c.t().Sacado.SacadoAvalista.Pessoa))
             << F(155, 15, "CNPJ/CPF do avalista", N, Inscricao(c.t().Sacado.SacadoAvalista.CNPJCPF))
             << F(170, 40, "Nome do avalista", A, c.t().Sacado.SacadoAvalista.NomeAvalista) << Brancos(210, 31);
    return r;
}

TRegistro segmentoR(C ctx)
{
    TRegistro r = segmento(QLatin1Char('R'), ctx);
    r.campos << Brancos(18, 48) << F(66, 1, "Código da multa", N, multa(c) ? QStringLiteral("2") : QStringLiteral("0"))
             << F(67, 8, "Data da multa", D8, multa(c) ? diaSeguinte(c) : QDate())
             << F(75, 15, "Multa", N, Dinheiro::Centavos(c.t().PercentualMulta)) << Brancos(90, 151);
    return r;
}

const TRegistro kTrailerLote240{
    QStringLiteral("trailer de lote"), 240,
    {F(1, 3, "Banco", N, Banco3(c)), K(4, QStringLiteral("0001")), K(8, QStringLiteral("5")), Brancos(9, 9),
     F(18, 6, "Registros do lote", N, 3 * c.iTitulos + 2), K(24, QStringLiteral("000000")), Zeros(30, 17), Brancos(47, 23),
     K(70, QStringLiteral("000000")), Zeros(76, 17), Brancos(93, 148)}};


// ---- return texts -------------------------------------------------------------------------

// The bank's texts: the occurrences of its CNAB 400 and CNAB 240 returns, and the reasons by group.
// SIGCB's CNAB 400 table with SICOB's own rows; SICOB's CNAB 240 table.
const TTabelaOcorrencias& ocorrencias400()
{
    static const TTabelaOcorrencias t = ComLinhas(OcorrenciasCaixa400(), {
        {2, O::toRetornoBaixado, s("02-Baixa Confirmada")},
        {11, O::toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada, s("11-Alteração da Opção de Protesto para Devolução")},
        {12, O::toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada, s("12-Alteração da Opção de Devolução para Protesto")},
        {24, O::toRetornoBaixadoFrancoPagamento, s("24-Baixa por Franco Pagamento")},
        {34, O::toRetornoTransferenciaCarteiraEntrada, s("34-Transferência de Carteira/Entrada")},
        {35, O::toRetornoTransferenciaCarteiraBaixa, s("35-Transferência de Carteira/Baixa")}});
    return t;
}

static const TTabelaOcorrencias k240 = {
    {2, O::toRetornoRegistroConfirmado, s("02-Entrada Confirmada")},
    {3, O::toRetornoRegistroRecusado, s("03-Entrada Rejeitada")},
    {4, O::toRetornoTransferenciaCarteiraEntrada, s("04-Transferência de Carteira/Entrada")},
    {5, O::toRetornoTransferenciaCarteiraBaixa, s("05-Transferência de Carteira/Baixa")},
    {6, O::toRetornoLiquidado, s("06-Liquidação")},
    {9, O::toRetornoBaixado, s("09-Baixa")},
    {12, O::toRetornoRecebimentoInstrucaoConcederAbatimento, s("12-Confirmação Recebimento Instrução de Abatimento")},
    {13, O::toRetornoRecebimentoInstrucaoCancelarAbatimento, s("13-Confirmação Recebimento Instrução de Cancelamento Abatimento")},
    {14, O::toRetornoRecebimentoInstrucaoAlterarVencimento, s("14-Confirmação Recebimento Instrução Alteração de Vencimento")},
    {17, O::toRetornoLiquidadoAposBaixaOuNaoRegistro, s("17-Liquidação Após Baixa ou Liquidação Título Não Registrado")},
    {19, O::toRetornoRecebimentoInstrucaoProtestar, s("19-Confirmação Recebimento Instrução de Protesto")},
    {20, O::toRetornoRecebimentoInstrucaoSustarProtesto, s("20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto")},
    {23, O::toRetornoEncaminhadoACartorio, s("23-Remessa a Cartório")},
    {24, O::toRetornoRetiradoDeCartorio, s("24-Retirada de Cartório e Manutenção em Carteira")},
    {25, O::toRetornoBaixaPorProtesto, s("25-Protestado e Baixado")},
    {26, O::toRetornoInstrucaoRejeitada, s("26-Instrução Rejeitada")},
    {27, O::toRetornoAlteracaoUsoCedente, s("27-Confirmação do Pedido de Alteração de Outros Dados")},
    {28, O::toRetornoDebitoTarifas, s("28-Débito de Tarifas/Custas")},
    {30, O::toRetornoAlteracaoOutrosDadosRejeitada, s("30-Alteração de Dados Rejeitada")},
    {36, O::toRetornoConfirmacaoEmailSMS, s("36-Confirmação de envio de e-mail/SMS")},
    {37, O::toRetornoEmailSMSRejeitado, s("37-Envio de e-mail/SMS rejeitado")},
    {43, O::toRetornoEstornoProtesto, s("43-Estorno de Protesto/Sustação")},
    {44, O::toRetornoEstornoBaixaLiquidacao, s("44-Estorno de Baixa/Liquidação")},
    {45, O::toRetornoRecebimentoInstrucaoAlterarDados, s("45-Alteração de Dados")},
    {51, O::toRetornoTituloDDAReconhecidoPagador, s("51-Título DDA reconhecido pelo sacado")},
    {52, O::toRetornoTituloDDANaoReconhecidoPagador, s("52-Título DDA não reconhecido pelo sacado")},
    {53, O::toRetornoTituloDDARecusadoCIP, s("53-Título DDA recusado pela CIP")}};

static const QHash<int, QString> kRejeicao = {
    {1, s("01-Código do banco inválido")},
    {2, s("02-Código do registro inválido.")},
    {3, s("03-Código do segmento inválido.")},
    {4, s("04-Transferência de Carteira/Entrada.")},
    {5, s("05-Código de movimento inválido.")},
    {6, s("06-Tipo/número de inscrição do cedente inválido.")},
    {7, s("07-Agência/Conta/DV inválido.")},
    {8, s("08-Nosso número inválido.")},
    {9, s("09-Nosso número duplicado.")},
    {10, s("10-Carteira inválida.")},
    {11, s("11-Forma de cadastramento do título inválido.")},
    {12, s("12-Tipo de documento inválido.")},
    {13, s("13-Identificação da emissão do bloqueto inválida.")},
    {14, s("14-Identificação da distribuição do bloqueto inválida.")},
    {15, s("15-Características da cobrança incompatíveis.")},
    {16, s("16-Data de vencimento inválida.")},
    {20, s("20-Valor do título inválido.")},
    {21, s("21-Espécie do título inválida.")},
    {23, s("23-Aceite inválido.")},
    {24, s("24-Data da emissão inválida.")},
    {26, s("26-Código de juros de mora inválido.")},
    {27, s("27-Valor/Taxa de juros de mora inválido.")},
    {28, s("28-Código do desconto inválido.")},
    {29, s("29-Valor do desconto maior ou igual ao valor do título.")},
    {30, s("30-Desconto a conceder não confere.")},
    {32, s("32-Valor do IOF inválido.")},
    {33, s("33-Valor do abatimento inválido.")},
    {37, s("37-Código para protesto inválido.")},
    {38, s("38-Prazo para protesto inválido.")},
    {40, s("40-Título com ordem de protesto emitida.")},
    {42, s("42-Código para baixa/devolução inválido.")},
    {43, s("43-Prazo para baixa/devolução inválido.")},
    {44, s("44-Código da moeda inválido.")},
    {45, s("45-Nome do sacado não informado.")},
    {46, s("46-Tipo/número de inscrição do sacado inválido.")},
    {47, s("47-Endereço do sacado não informado.")},
    {48, s("48-CEP inválido.")},
    {49, s("49-CEP sem praça de cobrança (não localizado).")},
    {52, s("52-Unidade da federação inválida.")},
    {53, s("53-Tipo/número de inscrição do sacador/avalista inválido.")},
    {57, s("57-Código da multa inválido.")},
    {58, s("58-Data da multa inválida.")},
    {59, s("59-Valor/Percentual da multa inválido.")},
    {60, s("60-Movimento para título não cadastrado. Erro genérico para as situações:\r\n“Cedente não cadastrado” ou\r\n“Agência Cedente não cadastrada ou desativada”.")},
    {61, s("61-Agência cobradora inválida.")},
    {62, s("62-Tipo de impressão inválido.")},
    {63, s("63-Entrada para título já cadastrado.")},
    {68, s("68-Movimentação inválida para o título.")},
    {69, s("69-Alteração de dados inválida.")},
    {70, s("70-Apelido do cliente não cadastrado.")},
    {71, s("71-Erro na composição do arquivo.")},
    {72, s("72-Lote de serviço inválido.")},
    {73, s("73-Código do cedente inválido.")},
    {74, s("74-Cedente não pertence a cobrança eletrônica/apelido não confere com cedente.")},
    {75, s("75-Nome da empresa inválido.")},
    {76, s("76-Nome do banco inválido.")},
    {77, s("77-Código da remessa inválido")},
    {78, s("78-Data/Hora de geração do arquivo inválida.")},
    {79, s("79-Número seqüencial do arquivo inválido.")},
    {80, s("80-Número da versão do Layout do arquivo/lote inválido.")},
    {81, s("81-Literal ‘REMESSA-TESTE’ válida somente para fase de testes.")},
    {82, s("82-Literal ‘REMESSA-TESTE’ obrigatório para fase de testes.")},
    {83, s("83-Tipo/número de inscrição da empresa inválido.")},
    {84, s("84-Tipo de operação inválido.")},
    {85, s("85-Tipo de serviço inválido.")},
    {86, s("86-Forma de lançamento inválido.")},
    {87, s("87-Número da remessa inválido.")},
    {88, s("88-Número da remessa menor/igual que da remessa anterior.")},
    {89, s("89-Lote de serviço divergente.")},
    {90, s("90-Número seqüencial do registro inválido.")},
    {91, s("91-Erro na seqüência de segmento do registro detalhe.")},
    {92, s("92-Código de movimento divergente entre grupo de segmentos.")},
    {93, s("93-Quantidade de registros no lote inválido.")},
    {94, s("94-Quantidade de registros no lote divergente.")},
    {95, s("95-Quantidade de lotes do arquivo inválido.")},
    {96, s("96-Quantidade de lotes no arquivo divergente.")},
    {97, s("97-Quantidade de registros no arquivo inválido.")},
    {98, s("98-Quantidade de registros no arquivo divergente.")}};

static const QHash<int, QString> kCanal = {
    {2, s("02-Casas Lotéricas.")},
    {3, s("03-Liquidação no próprio Banco.")},
    {4, s("04-Compensação Eletrônica.")},
    {5, s("05-Compensação Convencional.")},
    {6, s("06-Outros Canais.")},
    {7, s("07-Correspondente Não Bancário.")},
    {8, s("08-Em Cartório.")},
    {9, s("09-Comandada Banco.")},
    {10, s("10-Comandada Cliente Arquivo.")}};



// The reasons' group of an occurrence: rejections, the channel of a payment or write-off, fees.
const QHash<int, QString>* grupoMotivo(int iOcorrencia, bool b400)
{
    if (b400) {
        switch (iOcorrencia) {
        case 1: case 99: return &kRejeicao;
        case 2: case 21: return &kCanal;
        default: return nullptr;
        }
    }
    switch (iOcorrencia) {
    case 2: case 3: case 26: case 30: return &kRejeicao;
    case 6: case 9: case 17: return &kCanal;
    case 28: return &TarifasCaixa();
    default: return nullptr;
    }
}

class TLayoutCaixaSicob : public TLayoutCnab {
public:
    // Agency and account in the CNAB 400 header; CNAB 240: the tax number in the batch header,
    // agency and account in the file header.
    QList<TCedenteNoRetorno> CedenteNoRetorno(bool b400) const override
    {
        if (b400)
            return {{0, {Lido(27, 4, "Agência"), Lido(32, 8, "Conta")}}};
        return {{1, {Lido(19, 15, "CNPJ/CPF")}}, {0, {Lido(53, 5, "Agência"), Lido(63, 8, "Conta")}}};
    }
    bool Tem400() const override { return true; }
    bool Tem240() const override { return true; }
    QStringList Header400(C c) const override { return Maiusculas({Monta(kHeader400, c)}); }
    QStringList Detalhe400(C c) const override { return Maiusculas({Monta(kDetalhe400, c)}); }
    QStringList Trailer400(C c) const override { return Maiusculas({Monta(kTrailer400, c)}); }
    QStringList Header240(C c) const override { return {Monta(kHeaderArquivo240, c), Monta(kHeaderLote240, c)}; }
    QStringList Detalhe240(C c) const override { return {Monta(segmentoP(c), c), Monta(segmentoQ(c), c), Monta(segmentoR(c), c)}; }
    QStringList Trailer240(C c) const override { return {Monta(kTrailerLote240, c), Monta(TrailerArquivoCaixa240(), c)}; }
    // Details "1" and "7": the wallet code at 107, the our-number with its digit at 63, the
    // reason at 87 (read under the occurrences 02 to 10 only), the credit date at 294.
    QList<TRegistroRetorno> Retorno400() const override
    {
        QList<TRegistroRetorno> r;
        for (const QString& sMarca : {QStringLiteral("1"), QStringLiteral("7")})
            r << Cnab::Retorno400(sMarca,
                                  {F(63, 11, "Nosso número", N,
                                     sicob(c).NossoNumeroComposto(c.t()) + sicob(c).CalcularDigitoVerificador(c.t()))},
                                  294, TFormato::D6,
                                  QList<TCampo>{F(87, 2, "Motivo de rejeição", N, c.t().MotivoRejeicaoComando.value(0)),
                                                F(107, 2, "Carteira", N, TZvCaixaEconomicaSICOB::CodigoCarteira(c.t().Carteira())),
                                                F(182, 7, "Tarifa de cobrança", N, Cents(c.t().ValorDespesaCobranca)),
                                                F(189, 13, "Outras despesas", N, Cents(c.t().ValorOutrasDespesas))}
                                      << ValoresCaixa400());
        return r;
    }
    // Segment T: the our-number's ten digits at 47, a reason at 214.
    QList<TRegistroRetorno> Retorno240() const override
    {
        return Cnab::Retorno240({F(47, 10, "Nosso número", N, c.t().NossoNumero())},
                                {F(199, 15, "Tarifa de cobrança", N, Cents(c.t().ValorDespesaCobranca)),
                                 F(214, 2, "Motivo de rejeição", N, c.t().MotivoRejeicaoComando.value(0))},
                                ValoresCaixa240U());
    }
    // Line 0 must be Caixa's: its number at 77 (CNAB 400), the return's "2" at 143 (CNAB 240; the
    // frame compares the bank).
    void ConfereArquivo(const TDUDuRozide& b, const QStringList& linhas, const QString& sNome, bool b400) const override
    {
        const QString h = linhas.value(0);
        bool ok = false;
        const int iBanco = b400 ? h.mid(76, 3).toInt(&ok) : 0;
        if (b400 ? (!ok || iBanco != b.Banco.Numero()) : h.mid(142, 1) != QStringLiteral("2"))
            throw TErroBoleto(sNome + s("não é um arquivo de retorno do ") + b.Banco.Nome());
    }
    // The paid value of both layouts is what was received.
    void CompletaTitulo(TZvTitulo& t, const QString&, bool) const override { t.ValorRecebido = t.ValorPago; }
    // The beneficiary the file names is the component's from then on (CNAB 400 always, CNAB 240
    // with bLeCedente; its inscription kind always). CNAB 400: name at 47, agency at 27 with its
    // digit at 31, account at 32 with its digit at 40, code at 150, the file's number at 101 and
    // date at 95. CNAB 240: agency at 53, account at 63 with its digit at 72, name at 73, the
    // file's date at 144 and number at 158; the batch header's credit date at 200.
    void LeCabecalho(TDUDuRozide& b, const QStringList& linhas, bool b400, bool bLeCedente) const override
    {
        const QString h = linhas.value(0);
        TZvCedente& ced = b.Cedente;
        if (b400) {
            b.NumeroArquivo = h.mid(100, 7).toInt();
            b.DataArquivo = DataDoRetorno(h.mid(94, 6), TFormato::D6);
            ced.Nome = h.mid(46, 30).trimmed();
            ced.setAgencia(h.mid(26, 4).trimmed());
            ced.AgenciaDigito = h.mid(30, 1);
            ced.setConta(h.mid(31, 8).trimmed());
            ced.ContaDigito = h.mid(39, 1);
            ced.CodigoCedente = h.mid(149, 7);
            return;
        }
        const QString lote = linhas.value(1);
        b.DataArquivo = DataDoRetorno(h.mid(143, 8), TFormato::D8);
        b.NumeroArquivo = h.mid(157, 6).toInt();
        if (const QDate d = DataDoRetorno(lote.mid(199, 8), TFormato::D8); d.isValid())
            b.DataCreditoLanc = d;
        ced.setTipoInscricao(TipoInscricaoRetorno240(lote));
        if (!bLeCedente)
            return;
        ced.Nome = h.mid(72, 30).trimmed();
        ced.setCNPJCPF(CnpjCpfRetorno240(lote, ced.TipoInscricao()));
        ced.setAgencia(h.mid(52, 5).trimmed());
        ced.AgenciaDigito = QStringLiteral("0");
        ced.setConta(h.mid(62, 8).trimmed());
        ced.ContaDigito = h.mid(71, 1);
    }
    const TTabelaOcorrencias* Ocorrencias(bool b400) const override { return b400 ? &ocorrencias400() : &k240; }
    TZvTipoOcorrencia TipoDesconhecido() const override { return TZvTipoOcorrencia::toTipoOcorrenciaNenhum; }
    bool TemMotivo(int iOcorrencia, bool b400) const override { return !b400 || (iOcorrencia >= 2 && iOcorrencia <= 10); }
    QString TextoMotivo(int iOcorrencia, int iMotivo, bool b400) const override
    {
        const QHash<int, QString>* g = grupoMotivo(iOcorrencia, b400);
        return g ? g->value(iMotivo) : QString();
    }
};

#undef F
} // namespace Cnab::cnab_caixa_sicob

const Cnab::TLayoutCnab& Cnab::LayoutCaixaSicob()
{
    static const cnab_caixa_sicob::TLayoutCaixaSicob l;
    return l;
}
