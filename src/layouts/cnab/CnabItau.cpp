// Itaú's remittances: CNAB 240 (segments P and Q per title) and CNAB 400 (record "1" with its
// fine record "22", or record "61" with its message record "62" for the wallets that take them).
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

#include <QSet>

namespace Cnab::cnab_itau {

using C = const TContexto&;
using O = TZvTipoOcorrencia;

#define F CNAB_CAMPO

QString movimento(O o, bool b400)
{
    switch (o) {
    case O::toRemessaBaixar: return QStringLiteral("02");
    case O::toRemessaConcederAbatimento: return QStringLiteral("04");
    case O::toRemessaCancelarAbatimento: return QStringLiteral("05");
    case O::toRemessaAlterarVencimento: return QStringLiteral("06");
    case O::toRemessaSustarProtesto: return QStringLiteral("18");
    case O::toRemessaCancelarInstrucaoProtesto: return b400 ? QStringLiteral("01") : QStringLiteral("10");
    default: break;
    }
    if (!b400)
        return QStringLiteral("01");
    switch (o) {
    case O::toRemessaAlterarUsoEmpresa: return QStringLiteral("07");
    case O::toRemessaAlterarSeuNumero: return QStringLiteral("08");
    case O::toRemessaProtestar: return QStringLiteral("09");
    case O::toRemessaNaoProtestar: return QStringLiteral("10");
    case O::toRemessaProtestoFinsFalimentares: return QStringLiteral("11");
    case O::toRemessaOutrasAlteracoes: return QStringLiteral("31");
    case O::toRemessaBaixaporPagtoDiretoCedente: return QStringLiteral("34");
    case O::toRemessaCancelarInstrucao: return QStringLiteral("35");
    case O::toRemessaAlterarVencSustarProtesto: return QStringLiteral("37");
    case O::toRemessaCedenteDiscordaSacado: return QStringLiteral("38");
    case O::toRemessaCedenteSolicitaDispensaJuros: return QStringLiteral("47");
    default: return QStringLiteral("01");
    }
}

QString especie400(const QString& e)
{
    static const QHash<QString, QString> h = {
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("ME"), QStringLiteral("04")},
        {QStringLiteral("RC"), QStringLiteral("05")}, {QStringLiteral("CT"), QStringLiteral("06")},
        {QStringLiteral("CS"), QStringLiteral("07")}, {QStringLiteral("DS"), QStringLiteral("08")},
        {QStringLiteral("LC"), QStringLiteral("09")}, {QStringLiteral("ND"), QStringLiteral("13")},
        {QStringLiteral("DD"), QStringLiteral("15")}, {QStringLiteral("EC"), QStringLiteral("16")},
        {QStringLiteral("PS"), QStringLiteral("17")}, {QStringLiteral("DV"), QStringLiteral("99")}};
    return h.value(e.trimmed(), QStringLiteral("00"));
}

QString aceite(const TZvTitulo& t) { return t.Aceite == TZvAceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N"); }
QString pessoaSacado(TZvPessoa p, bool b400)
{
    if (p == TZvPessoa::pFisica)
        return b400 ? QStringLiteral("01") : QStringLiteral("1");
    if (p == TZvPessoa::pJuridica)
        return b400 ? QStringLiteral("02") : QStringLiteral("2");
    return b400 ? QStringLiteral("99") : QStringLiteral("9");
}
QString endereco(const TZvSacado& s) { return s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento; }
QDate dataJuros(const TZvTitulo& t) { return t.ValorMoraJuros.Positivo() ? t.DataMoraJuros : QDate(); }
QDate dataDesconto(const TZvTitulo& t) { return t.ValorDesconto.Positivo() ? t.DataDesconto : QDate(); }
QString diasProtesto(const TZvTitulo& t) { return Protesta(t) ? QString::number(Dias(t.Vencimento, t.DataProtesto)) : QStringLiteral("00"); }
QString dvNossoNumero(C c) { return c.boleto.Banco.CalcularDigitoVerificador(c.t()); }

const TRegistro kHeaderArquivo240{
    QStringLiteral("header de arquivo"), 240,
    {F(1, 3, "Banco", N, Banco3(c)), K(4, QStringLiteral("0000")), K(8, QStringLiteral("0")), Brancos(9, 9),
     F(18, 1, "Tipo de inscrição", N, TipoInscricao(c.ced().TipoInscricao())),
     F(19, 14, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())), Brancos(33, 20), K(53, QStringLiteral("0")),
     F(54, 4, "Agência", N, Digitos(c.ced().Agencia())), Brancos(58, 1), K(59, QStringLiteral("0000000")),
     F(66, 5, "Conta", N, Digitos(c.ced().Conta())), Brancos(71, 1), F(72, 1, "Dígito da conta", NR, c.ced().ContaDigito),
     F(73, 30, "Nome do beneficiário", A, c.ced().Nome), F(103, 30, "Nome do banco", A, QStringLiteral("BANCO ITAU SA")),
     Brancos(133, 10), K(143, QStringLiteral("1")), F(144, 8, "Data de geração", D8, c.agora.date()),
     F(152, 6, "Hora de geração", N, c.agora.time().toString(QStringLiteral("HHmmss"))), K(158, QStringLiteral("000000")),
     K(164, QStringLiteral("040")), K(167, QStringLiteral("00000")), Brancos(172, 54), K(226, QStringLiteral("000")),
     Brancos(229, 12)}};

const TRegistro kHeaderLote240{
    QStringLiteral("header de lote"), 240,
    {F(1, 3, "Banco", N, Banco3(c)), K(4, QStringLiteral("0001")), K(8, QStringLiteral("1")), K(9, QStringLiteral("R")),
     K(10, QStringLiteral("01")), K(12, QStringLiteral("00")), K(14, QStringLiteral("030")), Brancos(17, 1),
     F(18, 1, "Tipo de inscrição", N, TipoInscricao(c.ced().TipoInscricao())),
     F(19, 15, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())), Brancos(34, 20), K(54, QStringLiteral("0")),
     F(55, 4, "Agência", N, Digitos(c.ced().Agencia())), Brancos(59, 1), K(60, QStringLiteral("0000000")),
     F(67, 5, "Conta", N, Digitos(c.ced().Conta())), Brancos(72, 1), F(73, 1, "Dígito da conta", NR, c.ced().ContaDigito),
     F(74, 30, "Nome do beneficiário", A, c.ced().Nome), Brancos(104, 80), K(184, QStringLiteral("00000000")),
     F(192, 8, "Data de gravação", D8, c.agora.date()), K(200, QStringLiteral("00000000")), Brancos(208, 33)}};

TRegistro segmentoP(int iSeq)
{
    TRegistro r{QStringLiteral("segmento P"), 240, InicioSegmento(QLatin1Char('P'), iSeq, [](C c) { return QVariant(movimento(c.t().OcorrenciaOriginal, false)); })};
    r.campos << K(18, QStringLiteral("0")) << F(19, 4, "Agência", N, Digitos(c.ced().Agencia())) << Brancos(23, 1)
             << K(24, QStringLiteral("0000000")) << F(31, 5, "Conta", N, Digitos(c.ced().Conta())) << Brancos(36, 1)
             << F(37, 1, "Dígito da conta", NR, c.ced().ContaDigito) << F(38, 3, "Carteira", N, c.t().Carteira())
             << F(41, 8, "Nosso número", N, c.t().NossoNumero()) << F(49, 1, "Dígito do nosso número", NR, dvNossoNumero(c))
             << Brancos(50, 8) << K(58, QStringLiteral("00000")) << F(63, 10, "Número do documento", A, c.t().NumeroDocumento)
             << Brancos(73, 5) << F(78, 8, "Vencimento", D8, c.t().Vencimento)
             << F(86, 15, "Valor do título", N, Cents(c.t().ValorDocumento)) << K(101, QStringLiteral("00000"))
             << Brancos(106, 1) << F(107, 2, "Espécie", A, c.t().EspecieDoc) << F(109, 1, "Aceite", A, aceite(c.t()))
             << F(110, 8, "Data do documento", D8, c.t().DataDocumento) << K(118, QStringLiteral("0"))
             << F(119, 8, "Data dos juros", D8, dataJuros(c.t()))
             << F(127, 15, "Juros de mora", N, c.t().ValorMoraJuros.Positivo() ? Cents(c.t().ValorMoraJuros) : QStringLiteral("0"))
             << K(142, QStringLiteral("0")) << F(143, 8, "Data do desconto", D8, dataDesconto(c.t()))
             << F(151, 15, "Desconto", N, c.t().ValorDesconto.Positivo() ? Cents(c.t().ValorDesconto) : QStringLiteral("0"))
             << F(166, 15, "IOF", N, Cents(c.t().ValorIOF)) << F(181, 15, "Abatimento", N, Cents(c.t().ValorAbatimento))
             << F(196, 25, "Seu número", A, c.t().SeuNumero)
             << F(221, 1, "Código de protesto", N, Protesta(c.t()) ? QStringLiteral("1") : QStringLiteral("3"))
             << F(222, 2, "Dias de protesto", N, diasProtesto(c.t())) << K(224, QStringLiteral("0"))
             << K(225, QStringLiteral("00")) << Zeros(227, 13) << Brancos(240, 1);
    return r;
}

TRegistro segmentoQ(int iSeq)
{
    TRegistro r{QStringLiteral("segmento Q"), 240, InicioSegmento(QLatin1Char('Q'), iSeq, [](C) { return QVariant(QStringLiteral("01")); })};
    r.campos << F(18, 1, "Tipo de inscrição do pagador", N, pessoaSacado(c.t().Sacado.Pessoa, false))
             << F(19, 15, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF)) << F(34, 30, "Nome do pagador", A, c.t().Sacado.NomeSacado)
             << Brancos(64, 10) << F(74, 40, "Endereço do pagador", A, endereco(c.t().Sacado))
             << F(114, 15, "Bairro do pagador", A, c.t().Sacado.Bairro) << F(129, 8, "CEP do pagador", N, Digitos(c.t().Sacado.CEP))
             << F(137, 15, "Cidade do pagador", A, c.t().Sacado.Cidade) << F(152, 2, "UF do pagador", A, c.t().Sacado.UF)
             << F(154, 1, "Tipo de inscrição do avalista", N,
                  c.t().Sacado.SacadoAvalista.CNPJCPF.isEmpty() ? QStringLiteral("0") : pessoaSacado(c.t().Sacado.SacadoAvalista.Pessoa, false))
             << F(155, 15, "CNPJ/CPF do avalista", N, Inscricao(c.t().Sacado.SacadoAvalista.CNPJCPF))
             << F(170, 30, "Nome do avalista", A, c.t().Sacado.SacadoAvalista.NomeAvalista) << Brancos(200, 10)
             << K(210, QStringLiteral("000")) << Brancos(213, 28);
    return r;
}

// The fine, which segments P and Q do not carry: the percentage of the title's value from the day
// interest runs (the day after the due date without one).
TRegistro segmentoR(int iSeq)
{
    TRegistro r{QStringLiteral("segmento R"), 240, InicioSegmento(QLatin1Char('R'), iSeq, [](C) { return QVariant(QStringLiteral("01")); })};
    r.campos << K(18, QStringLiteral("0")) << Zeros(19, 8) << Zeros(27, 15) << K(42, QStringLiteral("0")) << Zeros(43, 8)
             << Zeros(51, 15) << K(66, QStringLiteral("2"))
             << F(67, 8, "Data da multa", D8, c.t().DataMoraJuros.isValid() ? c.t().DataMoraJuros : c.t().Vencimento.addDays(1))
             << F(75, 15, "Multa", N, Dinheiro::Centavos(c.t().PercentualMulta)) << Brancos(90, 151);
    return r;
}

// The batch's records (its header, the titles' segments, its trailer) and the file's, counted.
const TRegistro kTrailerLote240{
    QStringLiteral("trailer de lote"), 240,
    {F(1, 3, "Banco", N, Banco3(c)), K(4, QStringLiteral("0001")), K(8, QStringLiteral("5")), Brancos(9, 9),
     F(18, 6, "Registros do lote", N, c.iLinhas), Zeros(24, 6), Zeros(30, 17), Zeros(47, 6), Zeros(53, 17),
     Zeros(70, 46), Brancos(116, 125)}};

const TRegistro kTrailerArquivo240{
    QStringLiteral("trailer de arquivo"), 240,
    {F(1, 3, "Banco", N, Banco3(c)), K(4, QStringLiteral("9999")), K(8, QStringLiteral("9")), Brancos(9, 9),
     K(18, QStringLiteral("000001")), F(24, 6, "Registros do arquivo", N, c.iLinhas + 2),
     K(30, QStringLiteral("000000")), Brancos(36, 205)}};

// ---- CNAB 400 ---------------------------------------------------------------------------

const TRegistro kHeader400{
    QStringLiteral("header"), 400,
    {K(1, QStringLiteral("01REMESSA01")), F(12, 15, "Serviço", A, QStringLiteral("COBRANCA")),
     F(27, 4, "Agência", N, Digitos(c.ced().Agencia())), K(31, QStringLiteral("00")), F(33, 5, "Conta", N, c.ced().Conta()),
     F(38, 1, "Dígito da conta", NR, c.ced().ContaDigito), Brancos(39, 8), F(47, 30, "Nome do beneficiário", A, c.ced().Nome),
     K(77, QStringLiteral("341")), F(80, 15, "Nome do banco", A, QStringLiteral("BANCO ITAU SA")),
     F(95, 6, "Data de gravação", D6, c.agora.date()), Brancos(101, 294), K(395, QStringLiteral("000001"))}};

const TRegistro kDetalhe1{
    QStringLiteral("detalhe"), 400,
    {K(1, QStringLiteral("1")), F(2, 2, "Tipo de inscrição", N, QStringLiteral("0") + TipoInscricao(c.ced().TipoInscricao())),
     F(4, 14, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())), F(18, 4, "Agência", N, Digitos(c.ced().Agencia())),
     K(22, QStringLiteral("00")), F(24, 5, "Conta", N, Digitos(c.ced().Conta())), F(29, 1, "Dígito da conta", A, c.ced().ContaDigito),
     Brancos(30, 4), K(34, QStringLiteral("0000")), F(38, 25, "Uso da empresa", A, c.t().SeuNumero),
     F(63, 8, "Nosso número", N, c.t().NossoNumero()), Zeros(71, 13), F(84, 3, "Carteira", N, c.t().Carteira()),
     Brancos(87, 21), K(108, QStringLiteral("I")), F(109, 2, "Código de ocorrência", N, movimento(c.t().OcorrenciaOriginal, true)),
     F(111, 10, "Número do documento", A, c.t().NumeroDocumento), F(121, 6, "Vencimento", D6, c.t().Vencimento),
     F(127, 13, "Valor do título", N, Cents(c.t().ValorDocumento)), K(140, QStringLiteral("341")), K(143, QStringLiteral("00000")),
     F(148, 2, "Espécie", N, especie400(c.t().EspecieDoc)), F(150, 1, "Aceite", A, aceite(c.t())),
     F(151, 6, "Data de emissão", D6, c.t().DataDocumento), F(157, 2, "Instrução 1", N, c.t().Instrucao1.trimmed()),
     F(159, 2, "Instrução 2", N, c.t().Instrucao2.trimmed()), F(161, 13, "Juros de mora", N, Cents(c.t().ValorMoraJuros)),
     F(174, 6, "Data do desconto", D6, dataDesconto(c.t())),
     F(180, 13, "Desconto", N, c.t().ValorDesconto.Positivo() ? Cents(c.t().ValorDesconto) : QStringLiteral("0")),
     F(193, 13, "IOF", N, Cents(c.t().ValorIOF)), F(206, 13, "Abatimento", N, Cents(c.t().ValorAbatimento)),
     F(219, 2, "Tipo de inscrição do pagador", N, pessoaSacado(c.t().Sacado.Pessoa, true)),
     F(221, 14, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF)), F(235, 30, "Nome do pagador", A, c.t().Sacado.NomeSacado),
     Brancos(265, 10), F(275, 40, "Endereço do pagador", A, endereco(c.t().Sacado)),
     F(315, 12, "Bairro do pagador", A, c.t().Sacado.Bairro), F(327, 8, "CEP do pagador", N, Digitos(c.t().Sacado.CEP)),
     F(335, 15, "Cidade do pagador", A, c.t().Sacado.Cidade), F(350, 2, "UF do pagador", A, c.t().Sacado.UF),
     F(352, 30, "Sacador/avalista", A, c.t().Sacado.SacadoAvalista.NomeAvalista), Brancos(382, 4),
     F(386, 6, "Data de mora", D6, dataJuros(c.t())), F(392, 2, "Dias de protesto", N, diasProtesto(c.t())), Brancos(394, 1),
     F(395, 6, "Sequência", N, c.iLinhas + 1)}};

const TRegistro kMulta{
    QStringLiteral("multa"), 400,
    {K(1, QStringLiteral("22")), F(3, 8, "Data da multa", D8, c.t().DataMoraJuros),
     F(11, 13, "Multa", N, Dinheiro::Centavos(c.t().PercentualMulta)), Brancos(24, 371), F(395, 6, "Sequência", N, c.iLinhas + 2)}};

const TRegistro kDetalhe61{
    QStringLiteral("detalhe 61"), 400,
    {K(1, QStringLiteral("61")), F(3, 4, "Agência", N, Digitos(c.ced().Agencia())), K(7, QStringLiteral("00")),
     F(9, 5, "Conta", N, Digitos(c.ced().Conta())), F(14, 1, "Dígito da conta", A, c.ced().ContaDigito),
     F(15, 3, "Carteira", N, c.t().Carteira()), F(18, 8, "Nosso número", N, c.t().NossoNumero()),
     F(26, 1, "Dígito do nosso número", NR, c.boleto.Banco.MontarCampoNossoNumero(c.t()).right(1)), K(27, QStringLiteral("0")),
     F(28, 4, "Moeda", A, QStringLiteral("R$")), F(32, 13, "Valor do título", N, Cents(c.t().ValorDocumento)),
     F(45, 10, "Seu número", A, c.t().SeuNumero), F(55, 6, "Vencimento", D6, c.t().Vencimento),
     F(61, 2, "Espécie", N, especie400(c.t().EspecieDoc)), F(63, 1, "Aceite", A, aceite(c.t())),
     F(64, 6, "Data de emissão", D6, c.t().DataDocumento), F(70, 2, "Tipo de inscrição do pagador", N, pessoaSacado(c.t().Sacado.Pessoa, true)),
     F(72, 15, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF)), F(87, 30, "Nome do pagador", A, c.t().Sacado.NomeSacado),
     Brancos(117, 9), F(126, 40, "Endereço do pagador", A, endereco(c.t().Sacado)),
     F(166, 12, "Bairro do pagador", A, c.t().Sacado.Bairro), F(178, 8, "CEP do pagador", N, Digitos(c.t().Sacado.CEP)),
     F(186, 15, "Cidade do pagador", A, c.t().Sacado.Cidade), F(201, 2, "UF do pagador", A, c.t().Sacado.UF),
     F(203, 30, "Sacador/avalista", A, c.t().Sacado.SacadoAvalista.NomeAvalista), Brancos(233, 4),
     F(237, 55, "Local de pagamento", A, c.t().LocalPagamento), Brancos(292, 55), K(347, QStringLiteral("01")),
     F(349, 15, "CNPJ/CPF do avalista", NR, c.t().Sacado.SacadoAvalista.CNPJCPF), Brancos(364, 31),
     F(395, 6, "Sequência", N, c.iLinhas + 1)}};

QString linha(C c, int i) { return i < c.t().Mensagem.size() ? c.t().Mensagem.at(i) : QString(); }

const TRegistro kMensagem62{
    QStringLiteral("mensagem 62"), 400,
    {K(1, QStringLiteral("62")), F(3, 69, "Mensagem 1", A, linha(c, 0)), F(72, 69, "Mensagem 2", A, linha(c, 1)),
     F(141, 69, "Mensagem 3", A, linha(c, 2)), F(210, 69, "Mensagem 4", A, linha(c, 3)), F(279, 69, "Mensagem 5", A, linha(c, 4)),
     Brancos(348, 47), F(395, 6, "Sequência", N, c.iLinhas + 2)}};

const TRegistro kTrailer400{QStringLiteral("trailer"), 400,
                            {K(1, QStringLiteral("9")), Brancos(2, 393), F(395, 6, "Sequência", N, c.iLinhas + 1)}};

// ---- Return tables ----------------------------------------------------------------------

TTabelaOcorrencias ocorrencias(std::initializer_list<std::tuple<int, O, const char*>> l)
{
    TTabelaOcorrencias r;
    for (const auto& [k, tipo, texto] : l)
        r << TOcorrenciaRetorno{k, tipo, QString::number(k).rightJustified(2, QLatin1Char('0')) + QLatin1Char('-') + QString::fromUtf8(texto)};
    return r;
}

const TTabelaOcorrencias kComum = ocorrencias({
    {2, O::toRetornoRegistroConfirmado, "Entrada Confirmada"}, {3, O::toRetornoRegistroRecusado, "Entrada Rejeitada"},
    {4, O::toRetornoAlteracaoDadosNovaEntrada, "Alteração de Dados - Nova Entrada"},
    {5, O::toRetornoAlteracaoDadosBaixa, "Alteração de Dados - Baixa"}, {6, O::toRetornoLiquidado, "Liquidação Normal"},
    {8, O::toRetornoLiquidadoEmCartorio, "Liquidação em Cartório"}, {9, O::toRetornoBaixaSimples, "Baixa Simples"},
    {10, O::toRetornoBaixaPorTerSidoLiquidado, "Baixa por ter sido Liquidado"}, {11, O::toRetornoTituloEmSer, "Em Ser"},
    {12, O::toRetornoAbatimentoConcedido, "Abatimento Concedido"}, {13, O::toRetornoAbatimentoCancelado, "Abatimento Cancelado"},
    {14, O::toRetornoVencimentoAlterado, "Vencimento Alterado"}, {15, O::toRetornoBaixaRejeitada, "Baixas Rejeitadas"},
    {16, O::toRetornoInstrucaoRejeitada, "Instruções Rejeitadas"}, {17, O::toRetornoAlteracaoDadosRejeitados, "Alteração de Dados Rejeitados"},
    {18, O::toRetornoCobrancaContratual, "Cobrança Contratual"},
    {19, O::toRetornoRecebimentoInstrucaoProtestar, "Confirma Recebimento de Instrução de Protesto"},
    {20, O::toRetornoRecebimentoInstrucaoSustarProtesto, "Confirma Recebimento de Instrução de Sustação de Protesto/Tarifa"},
    {21, O::toRetornoRecebimentoInstrucaoNaoProtestar, "Confirma Recebimento de Instrução de Não Protestar"},
    {23, O::toRetornoEncaminhadoACartorio, "Título Enviado a Cartório/Tarifa"},
    {24, O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "Instrução de Protesto Rejeitada/Sustada/Pendente"},
    {25, O::toRetornoAlegacaoDoSacado, "Alegações do Pagador"}, {26, O::toRetornoTarifaAvisoCobranca, "Tarifa de Aviso de Cobrança"},
    {27, O::toRetornoTarifaExtratoPosicao, "Tarifa de Extrato Posição"},
    {28, O::toRetornoTarifaDeRelacaoDasLiquidacoes, "Tarifa de Relação das Liquidações"},
    {29, O::toRetornoTarifaDeManutencaoDeTitulosVencidos, "Tarifa de Manutenção de Títulos Vencidos"},
    {30, O::toRetornoDebitoTarifas, "Débito Mensal de Tarifas"}, {32, O::toRetornoBaixaPorProtesto, "Baixa por ter sido Protestado"},
    {33, O::toRetornoCustasProtesto, "Custas de Protesto"}, {34, O::toRetornoCustasSustacao, "Custas de Sustação"},
    {35, O::toRetornoCustasCartorioDistribuidor, "Custas de Cartório Distribuidor"}, {36, O::toRetornoCustasEdital, "Custas de Edital"},
    {37, O::toRetornoTarifaEmissaoBoletoEnvioDuplicata, "Tarifa de Emissão de Boleto/Tarifa de Envio de Duplicata"},
    {38, O::toRetornoTarifaInstrucao, "Tarifa de Instrução"}, {39, O::toRetornoTarifaOcorrencias, "Tarifa de Ocorrências"},
    {40, O::toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata, "Tarifa Mensal de Emissão de Boleto/Tarifa Mensal de Envio de Duplicata"},
    {41, O::toRetornoDebitoMensalTarifasExtradoPosicao, "Débito Mensal de Tarifas – Extrato de Posição"},
    {42, O::toRetornoDebitoMensalTarifasOutrasInstrucoes, "Débito Mensal de Tarifas – Outras Instruções"},
    {43, O::toRetornoDebitoMensalTarifasManutencaoTitulosVencidos, "Débito Mensal de Tarifas – Manutenção de Títulos Vencidos"},
    {44, O::toRetornoDebitoMensalTarifasOutrasOcorrencias, "Débito Mensal de Tarifas – Outras Ocorrências"},
    {45, O::toRetornoDebitoMensalTarifasProtestos, "Débito Mensal de Tarifas – Protesto"},
    {46, O::toRetornoDebitoMensalTarifasSustacaoProtestos, "Débito Mensal de Tarifas – Sustação de Protesto"},
    {47, O::toRetornoBaixaTransferenciaParaDesconto, "Baixa com Transferência para Desconto"},
    {48, O::toRetornoCustasSustacaoJudicial, "Custas de Sustação Judicial"},
    {51, O::toRetornoTarifaMensalRefEntradasBancosCorrespCarteira, "Tarifa Mensal Ref. a Entradas Bancos Correspondentes na Carteira"},
    {52, O::toRetornoTarifaMensalBaixasCarteira, "Tarifa Mensal Baixas na Carteira"},
    {53, O::toRetornoTarifaMensalBaixasBancosCorrespCarteira, "Tarifa Mensal Baixas em Bancos Correspondentes na Carteira"},
    {54, O::toRetornoTarifaMensalLiquidacoesCarteira, "Tarifa Mensal de Liquidações na Carteira"},
    {55, O::toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira, "Tarifa Mensal de Liquidações em Bancos Correspondentes na Carteira"},
    {56, O::toRetornoCustasIrregularidade, "Custas de Irregularidade"}, {57, O::toRetornoInstrucaoCancelada, "Instrução Cancelada"},
    {60, O::toRetornoEntradaRejeitadaCarne, "Entrada Rejeitada Carnê"},
    {61, O::toRetornoTarifaEmissaoAvisoMovimentacaoTitulos, "Tarifa Emissão Aviso de Movimentação de Títulos"},
    {62, O::toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos, "Débito Mensal de Tarifa - Aviso de Movimentação de Títulos"},
    {63, O::toRetornoTituloSustadoJudicialmente, "Título Sustado Judicialmente"},
    {74, O::toRetornoInstrucaoNegativacaoExpressaRejeitada, "Instrução de Negativação Expressa Rejeitada"},
    {75, O::toRetornoConfRecebimentoInstEntradaNegativacaoExpressa, "Confirma Recebimento de Instrução de Entrada em Negativação Expressa"},
    {77, O::toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa,
     "Confirma Recebimento de Instrução de Exclusão de Entrada em Negativação Expressa"},
    {78, O::toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa,
     "Confirma Recebimento de Instrução de Cancelamento da Negativação Expressa"},
    {79, O::toRetornoNegativacaoExpressaInformacional, "Negativação Expressa Informacional"},
    {80, O::toRetornoConfEntradaNegativacaoExpressaTarifa, "Confirmação de Entrada em Negativação Expressa – Tarifa"},
    {82, O::toRetornoConfCancelamentoNegativacaoExpressaTarifa, "Confirmação do Cancelamento de Negativação Expressa – Tarifa"},
    {83, O::toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa,
     "Confirmação da Exclusão de Entrada em Negativação Expressa por Liquidação – Tarifa"},
    {85, O::toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica, "Tarifa por Boleto (até 03 envios) Cobrança Ativa Eletrônica"},
    {86, O::toRetornoTarifaEmailCobrancaAtivaEletronica, "Tarifa E-mail Cobrança Ativa Eletrônica"},
    {87, O::toRetornoTarifaSMSCobrancaAtivaEletronica, "Tarifa SMS Cobrança Ativa Eletrônica"},
    {88, O::toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica,
     "Tarifa Mensal por Boleto (até 03 envios) Cobrança Ativa Eletrônica"},
    {89, O::toRetornoTarifaMensalEmailCobrancaAtivaEletronica, "Tarifa Mensal E-mail Cobrança Ativa Eletrônica"},
    {90, O::toRetornoTarifaMensalSMSCobrancaAtivaEletronica, "Tarifa Mensal SMS Cobrança Ativa Eletrônica"},
    {91, O::toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa, "Tarifa Mensal de Exclusão de Entrada de Negativação Expressa"},
    {92, O::toRetornoTarifaMensalCancelamentoNegativacaoExpressa, "Tarifa Mensal de Cancelamento de Negativação Expressa"},
    {93, O::toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao,
     "Tarifa Mensal de Exclusão de Negativação Expressa por Liquidação"}});

const TTabelaOcorrencias k400 = ComLinhas(kComum, {
    {7, O::toRetornoLiquidadoParcialmente, s("07-Liquidação Parcial – Cobrança Inteligente")},
    {59, O::toRetornoBaixaCreditoCCAtravesSispag, s("59-Baixa Por Crédito em C/C Através do Sispag")},
    {64, O::toRetornoEntradaConfirmadaRateioCredito, s("64-Entrada Confirmada com Rateio de Crédito")},
    {65, O::toRetornoChequePendenteCompensacao, s("65-Pagamento com Cheque – Aguardando Compensação")},
    {69, O::toRetornoChequeDevolvido, s("69-Cheque Devolvido")},
    {71, O::toRetornoEntradaRegistradaAguardandoAvaliacao, s("71-Entrada Registrada Aguardando Avaliação")},
    {72, O::toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp,
     s("72-Baixa Por Crédito em C/C Através do Sispag Sem Título Correspondente")},
    {73, O::toRetornoConfirmacaoEntradaCobrancaSimples,
     s("73-Confirmação de Entrada na Cobrança Simples – Entrada não Aceita na Cobrança Contratual")},
    {76, O::toRetornoChequeCompensado, s("76-Cheque Compensado")}});

const TTabelaOcorrencias k240 = ComLinhas(kComum, {
    {94, O::toRetornoConfirmaRecebimentoInstrucaoNaoNegativar, s("94-Confirma Recebimento de Instrução de não Negativar")}});

// The reasons, in the bank's upper case, by the title's kind; a pair it does not list reads as
// the code's first two digits and " - Outros Motivos".
using TMotivos = QHash<int, QString>;
const QHash<int, TMotivos>& tabelaMotivos()
{
    static const QHash<int, TMotivos> h = [] {
        const auto m = [](std::initializer_list<std::pair<int, const char*>> l) {
            TMotivos r;
            for (const auto& [k, v] : l)
                r.insert(k, QString::fromUtf8(v));
            return r;
        };
        QHash<int, TMotivos> r;
        r[int(O::toRetornoAlegacaoDoSacado)] = m({
            {1313, "SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA"}, {1321, "SOLICITA A DISPENSA DOS JUROS DE MORA"},
            {1339, "NÃO RECEBEU A MERCADORIA"}, {1347, "A MERCADORIA CHEGOU ATRASADA"}, {1354, "O BOLETO CHEGOU ATRASADO"},
            {1362, "A MERCADORIA CHEGOU AVARIADA"}, {1370, "A MERCADORIA CHEGOU INCOMPLETA"},
            {1388, "A MERCADORIA NÃO CONFERE COM O PEDIDO"}, {1396, "A MERCADORIA ESTÁ À DISPOSIÇÃO"},
            {1404, "DEVOLVEU A MERCADORIA"}, {1412, "NÃO RECEBEU A FATURA"}, {1420, "A FATURA ESTÁ EM DESACORDO COM A NOTA FISCAL"},
            {1438, "O PEDIDO DE COMPRA FOI CANCELADO"}, {1446, "A DUPLICATA FOI CANCELADA"}, {1453, "QUE NADA DEVE OU COMPROU"},
            {1461, "QUE MANTÉM ENTENDIMENTOS COM O SACADOR"}, {1479, "QUE PAGARÁ O TÍTULO EM:"},
            {1487, "QUE PAGOU O TÍTULO DIRETAMENTE AO CEDENTE EM:"}, {1495, "QUE PAGARÁ O TÍTULO DIRETAMENTE AO CEDENTE EM:"},
            {1503, "QUE O VENCIMENTO CORRETO É:"}, {1719, "SACADO ESTÁ EM NEGOCIAÇÃO COM O CEDENTE"},
            {1727, "SACADO REGISTROU PROBLEMA NA COMPRA"}, {1735, "SACADO NÃO RECONHECE A COMPRA"},
            {1750, "TÍTULO EM DUPLICIDADE"}, {1768, "TÍTULO JÁ PAGO"}, {1776, "VENCIMENTO INCORRETO"},
            {1784, "VALOR INCORRETO"}, {1792, "SACADO SOLICITA DESCONTO"}, {1800, "MERCADORIA NÃO ENTREGUE"},
            {1818, "SACADO DESCONHECE O SACADOR"},
            {1826, "ENDEREÇO DE E-MAIL INVÁLIDO. BLOQUETO ENVIADO PELO CORREIO"}});
        r[int(O::toRetornoInstrucaoCancelada)] = m({{1156, "NÃO PROTESTAR"}, {2261, "DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"}});
        r[int(O::toRetornoRegistroConfirmado)] = m({{1, "CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"}});
        r[int(O::toRetornoAlteracaoDadosRejeitados)] = m({
            {2, "AGÊNCIA COBRADORA INVÁLIDA OU COM O MESMO CONTEÚDO"}, {4, "SIGLA DO ESTADO INVÁLIDA"},
            {5, "DATA DE VENCIMENTO INVÁLIDA OU COM O MESMO CONTEÚDO"}, {6, "VALOR DO TÍTULO COM OUTRA ALTERAÇÃO SIMULTÂNEA"},
            {8, "NOME DO SACADO COM O MESMO CONTEÚDO"}, {9, "AGÊNCIA/CONTA INCORRETA"}, {11, "CEP INVÁLIDO"},
            {13, "SEU NÚMERO COM O MESMO CONTEÚDO"}, {16, "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADA"},
            {21, "AGÊNCIA COBRADORA NÃO CONSTA NO CADASTRO DE DEPOSITÁRIA OU EM ENCERRAMENTO"},
            {53, "INSTRUÇÃO COM O MESMO CONTEÚDO"}, {54, "DATA DE VENCIMENTO PARA BANCOS CORRESPONDENTES INFERIOR AO ACEITO PELO BANCO"},
            {55, "ALTERAÇÕES IGUAIS PARA O MESMO CONTROLE (AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO)"},
            {56, "CNPJ/CPF INVÁLIDO NÃO NUMÉRICO OU ZERADO"}, {57, "PRAZO DE VENCIMENTO INFERIOR A 15 DIAS"},
            {60, "VALOR DE IOF - ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRAS DE N.S. - MOEDA VARIÁVEL"},
            {61, "TÍTULO JÁ BAIXADO OU LIQUIDADO OU NÃO EXISTE TÍTULO CORRESPONDENTE NO SISTEMA"},
            {66, "ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRAS DE NOTAS DE SEGUROS - MOEDA VARIÁVEL"},
            {81, "ALTERAÇÃO BLOQUEADA - TÍTULO COM NEGATIVAÇÃO EXPRESSA / PROTESTO"}});
        r[int(O::toRetornoBaixaRejeitada)] = m({
            {1, "CARTEIRA/Nº NÚMERO NÃO NUMÉRICO"}, {4, "NOSSO NÚMERO EM DUPLICIDADE NUM MESMO MOVIMENTO"},
            {5, "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"},
            {6, "SOLICITAÇÃO DE BAIXA PARA TÍTULO NÃO REGISTRADO NO SISTEMA"}, {7, "COBRANÇA PRAZO CURTO - SOLICITAÇÃO DE BAIXA P/ TÍTULO NÃO REGISTRADO NO SISTEMA"},
            {8, "SOLICITAÇÃO DE BAIXA PARA TÍTULO EM FLOATING"}});
        r[int(O::toRetornoCobrancaContratual)] = m({
            {16, "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS"},
            {40, "NÃO APROVADA DEVIDO AO IMPACTO NA ELEGIBILIDADE DE GARANTIAS"},
            {41, "AUTOMATICAMENTE REJEITADA"}, {42, "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"}});
        const TMotivos recusa = m({
            {3, "AG. COBRADORA - NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"},
            {4, "ESTADO - SIGLA DO ESTADO INVÁLIDA"}, {5, "DATA VENCIMENTO - PRAZO DA OPERAÇÃO MENOR QUE O PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO"},
            {7, "VALOR DO TÍTULO - VALOR DO TÍTULO MAIOR QUE 10.000.000,00"}, {8, "NOME DO SACADO - NÃO INFORMADO OU DESLOCADO"},
            {9, "AGÊNCIA/CONTA - AGÊNCIA ENCERRADA"}, {10, "LOGRADOURO - NÃO INFORMADO OU DESLOCADO"},
            {11, "CEP - CEP NÃO NUMÉRICO OU CEP INVÁLIDO"}, {12, "SACADOR/AVALISTA - NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)"},
            {13, "ESTADO/CEP - CEP INCOMPATÍVEL COM A SIGLA DO ESTADO"},
            {14, "NOSSO NÚMERO - NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
            {15, "NOSSO NÚMERO - NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
            {18, "DATA DE ENTRADA - DATA DE ENTRADA INVÁLIDA PARA OPERAR COM ESTA CARTEIRA"}, {19, "OCORRÊNCIA - OCORRÊNCIA INVÁLIDA"},
            {21, "AG. COBRADORA - CARTEIRA NÃO ACEITA DEPOSITÁRIA CORRESPONDENTE"},
            {22, "CARTEIRA - CARTEIRA NÃO PERMITIDA (NECESSÁRIO CADASTRAR FAIXA LIVRE)"},
            {26, "AGÊNCIA/CONTA - AGÊNCIA/CONTA NÃO LIBERADA PARA OPERAR COM COBRANÇA"}, {27, "CNPJ INAPTO - CNPJ DO CEDENTE INAPTO"},
            {29, "CÓDIGO EMPRESA - CATEGORIA DA CONTA INVÁLIDA"}, {30, "ENTRADA BLOQUEADA - ENTRADAS BLOQUEADAS, CONTA SUSPENSA EM COBRANÇA"},
            {31, "AGÊNCIA/CONTA - CONTA NÃO TEM PERMISSÃO PARA PROTESTAR"}, {35, "VALOR DO IOF - IOF MAIOR QUE 5%"},
            {36, "QTDADE DE MOEDA - QUANTIDADE DE MOEDA INCOMPATÍVEL COM VALOR DO TÍTULO"},
            {37, "CNPJ/CPF DO SACADO - NÃO NUMÉRICO OU IGUAL A ZEROS"}, {42, "NOSSO NÚMERO - NOSSO NÚMERO FORA DE FAIXA"},
            {52, "AG. COBRADORA - EMPRESA NÃO ACEITA BANCO CORRESPONDENTE"},
            {53, "AG. COBRADORA - EMPRESA NÃO ACEITA BANCO CORRESPONDENTE - COBRANÇA MENSAGEM"},
            {54, "DATA DE VENCIMENTO - BANCO CORRESPONDENTE - TÍTULO COM VENCIMENTO INFERIOR A 15 DIAS"},
            {55, "DEP/BCO CORRESP - CEP NÃO PERTENCE À DEPOSITÁRIA INFORMADA"},
            {56, "DT VENCTO/BCO CORRESP - VENCIMENTO SUPERIOR A 180 DIAS DA DATA DE ENTRADA"},
            {57, "DATA DE VENCIMENTO - CEP SÓ DEPOSITÁRIA BCO DO BRASIL COM VENCIMENTO INFERIOR A 8 DIAS"},
            {60, "ABATIMENTO - VALOR DO ABATIMENTO INVÁLIDO"}, {61, "JUROS DE MORA - JUROS DE MORA MAIOR QUE O PERMITIDO"},
            {63, "DESCONTO DE ANTECIPAÇÃO - VALOR DA IMPORTÂNCIA POR DIA DE DESCONTO (IDD) NÃO PERMITIDO"},
            {64, "DATA DE EMISSÃO - DATA DE EMISSÃO DO TÍTULO INVÁLIDA"}, {65, "TAXA FINANCIAMENTO - TAXA INVÁLIDA (VENDOR)"},
            {66, "DATA DE VENCIMENTO - INVÁLIDA/FORA DE PRAZO DE OPERAÇÃO (MÍNIMO/MÁXIMO)"},
            {67, "VALOR/QUANTIDADE - VALOR DO TÍTULO/QUANTIDADE DE MOEDA INVÁLIDO"},
            {68, "CARTEIRA - CARTEIRA INVÁLIDA OU NÃO CADASTRADA NO INTERCÂMBIO DA COBRANÇA"},
            {98, "FLASH INVÁLIDO - REGISTRO MENSAGEM SEM FLASH CADASTRADO OU FLASH INFORMADO DIFERENTE DO CADASTRADO"},
            {99, "FLASH INVÁLIDO - CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM CORRESPONDENTE"}});
        r[int(O::toRetornoRegistroRecusado)] = r[int(O::toRetornoEntradaRejeitadaCarne)] = recusa;
        r[int(O::toRetornoInstrucaoRejeitada)] = m({
            {1, "INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE"}, {6, "NOSSO NÚMERO IGUAL A ZEROS"}, {9, "CNPJ/CPF DO SACADOR/AVALISTA INVÁLIDO"},
            {10, "VALOR DO ABATIMENTO IGUAL OU MAIOR QUE O VALOR DO TÍTULO"}, {14, "REGISTRO EM DUPLICIDADE"},
            {15, "CNPJ/CPF INFORMADO SEM NOME DO SACADOR/AVALISTA"}, {21, "TÍTULO NÃO REGISTRADO NO SISTEMA"},
            {22, "TÍTULO BAIXADO OU LIQUIDADO"}, {23, "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
            {24, "INSTRUÇÃO INCOMPATÍVEL - EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
            {25, "INSTRUÇÃO INCOMPATÍVEL - NÃO EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
            {26, "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
            {27, "INSTRUÇÃO NÃO ACEITA POR NÃO TER SIDO EMITIDA A ORDEM DE PROTESTO AO CARTÓRIO"},
            {28, "JÁ EXISTE UMA MESMA INSTRUÇÃO CADASTRADA ANTERIORMENTE PARA O TÍTULO"},
            {29, "VALOR LÍQUIDO + VALOR DO ABATIMENTO DIFERENTE DO VALOR DO TÍTULO REGISTRADO"},
            {30, "EXISTE UMA INSTRUÇÃO DE NÃO PROTESTAR ATIVA PARA O TÍTULO"},
            {31, "EXISTE UMA OCORRÊNCIA DO SACADO QUE BLOQUEIA A INSTRUÇÃO"},
            {32, "DEPOSITÁRIA DO TÍTULO = 9999 OU CARTEIRA NÃO ACEITA PROTESTO"},
            {33, "ALTERAÇÃO DE VENCIMENTO IGUAL À REGISTRADA NO SISTEMA OU QUE TORNA O TÍTULO VENCIDO"},
            {34, "INSTRUÇÃO DE EMISSÃO DE AVISO DE COBRANÇA PARA TÍTULO VENCIDO ANTES DO VENCIMENTO"},
            {35, "SOLICITAÇÃO DE CANCELAMENTO DE INSTRUÇÃO INEXISTENTE"},
            {36, "TÍTULO SOFRENDO ALTERAÇÃO DE CONTROLE (AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO)"},
            {37, "INSTRUÇÃO NÃO PERMITIDA PARA A CARTEIRA"}});
        r[int(O::toRetornoChequeDevolvido)] = m({
            {11, "CHEQUE SEM FUNDOS - PRIMEIRA APRESENTAÇÃO"}, {12, "CHEQUE SEM FUNDOS - SEGUNDA APRESENTAÇÃO"},
            {13, "CONTA ENCERRADA"}, {14, "PRÁTICA ESPÚRIA"}, {20, "FOLHA DE CHEQUE CANCELADA POR SOLICITAÇÃO DO CORRENTISTA"},
            {21, "CONTRA-ORDEM OU OPOSIÇÃO AO PAGAMENTO"}, {22, "DIVERGÊNCIA OU INSUFICIÊNCIA DE ASSINATURA"},
            {23, "CHEQUES EMITIDOS POR ENTIDADES E ÓRGÃOS DA ADMINISTRAÇÃO PÚBLICA"}, {24, "BLOQUEIO JUDICIAL OU DETERMINAÇÃO DO BANCO CENTRAL"},
            {25, "CANCELAMENTO DE TALONÁRIO PELO BANCO SACADO"}, {28, "CONTRA-ORDEM OU OPOSIÇÃO AO PAGAMENTO OCASIONADA POR FURTO OU ROUBO"},
            {29, "CHEQUE BLOQUEADO POR FALTA DE CONFIRMAÇÃO DO RECEBIMENTO DO TALONÁRIO"},
            {30, "FURTO OU ROUBO DE MALOTES"}, {31, "ERRO FORMAL (SEM DATA DE EMISSÃO, COM O MÊS GRAFADO NUMERICAMENTE, AUSÊNCIA DE ASSINATURA ETC.)"},
            {32, "AUSÊNCIA OU IRREGULARIDADE NA APLICAÇÃO DO CARIMBO DE COMPENSAÇÃO"},
            {33, "DIVERGÊNCIA DE ENDOSSO"}, {34, "CHEQUE APRESENTADO POR ESTABELECIMENTO BANCÁRIO QUE NÃO O INDICADO NO CRUZAMENTO EM PRETO"},
            {35, "CHEQUE FRAUDADO, EMITIDO SEM PRÉVIO CONTROLE OU RESPONSABILIDADE DO ESTABELECIMENTO BANCÁRIO"},
            {36, "CHEQUE EMITIDO COM MAIS DE UM ENDOSSO"}, {40, "MOEDA INVÁLIDA"}, {41, "CHEQUE APRESENTADO A BANCO QUE NÃO O SACADO"},
            {42, "CHEQUE NÃO COMPENSÁVEL NA SESSÃO OU SISTEMA DE COMPENSAÇÃO EM QUE FOI APRESENTADO"},
            {43, "CHEQUE DEVOLVIDO ANTERIORMENTE PELOS MOTIVOS 21, 22, 23, 24, 31 E 34, NÃO PASSÍVEL DE REAPRESENTAÇÃO"},
            {44, "CHEQUE PRESCRITO"}, {45, "CHEQUE EMITIDO POR ENTIDADE OBRIGADA A REALIZAR MOVIMENTAÇÃO COM OUTRO INSTRUMENTO"},
            {48, "CHEQUE DE VALOR SUPERIOR AO ESTABELECIDO, EMITIDO SEM A IDENTIFICAÇÃO DO BENEFICIÁRIO"},
            {49, "REMESSA NULA, CARACTERIZADA PELA REAPRESENTAÇÃO DE CHEQUE DEVOLVIDO PELOS MOTIVOS 12, 13, 14, 20, 25, 28, 30, 35, 43, 44 E 45"}});
        r[int(O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente)] = m({
            {1610, "DOCUMENTAÇÃO SOLICITADA AO CEDENTE"}, {3111, "SUSTAÇÃO SOLICITADA AG. CEDENTE"},
            {3228, "ATOS DA CORREGEDORIA ESTADUAL"}, {3244, "PROTESTO SUSTADO / CEDENTE NÃO ENTREGOU A DOCUMENTAÇÃO"},
            {3269, "DATA DE EMISSÃO DO TÍTULO INVÁLIDA/IRREGULAR"}, {3301, "CNPJ/CPF DO SACADO INVÁLIDO/INCORRETO"},
            {3327, "ENDEREÇO DO SACADO INCORRETO"}, {3335, "SACADOR/AVALISTA INVÁLIDO/INCORRETO"},
            {3343, "SACADO NÃO PROTESTÁVEL"}, {3350, "SOLICITAÇÃO DE SUSTAÇÃO PELO CEDENTE"},
            {3368, "TÍTULO COM PAGAMENTO VINCULADO"}, {3376, "TÍTULO SEM ACEITE"}, {3384, "CARTÓRIO EXIGE DOCUMENTAÇÃO"},
            {3392, "VALOR SUPERIOR AO ACEITO PELO CARTÓRIO"}, {3400, "PRAÇA DE PROTESTO NÃO ATENDIDA"},
            {3418, "TÍTULO VENCIDO HÁ MAIS DE 5 ANOS"}, {3426, "PROTESTO SUSTADO JUDICIALMENTE"},
            {3434, "TÍTULO COM ENDEREÇO DO SACADO EM OUTRA PRAÇA"}, {3442, "SACADO EM RECUPERAÇÃO JUDICIAL"},
            {3459, "TÍTULO RETIRADO DO CARTÓRIO"}, {3467, "DIVERGÊNCIA ENTRE VALOR E DATA"},
            {3475, "ESPÉCIE DO TÍTULO NÃO PROTESTÁVEL"}, {3483, "DADOS DO TÍTULO INCOMPLETOS"}});
        return r;
    }();
    return h;
}

QString textoMotivo(O tipo, int m)
{
    const TMotivos g = tabelaMotivos().value(int(tipo));
    if (g.contains(m))
        return g.value(m);
    return OutrosMotivos(QString::number(m).rightJustified(2, QLatin1Char('0')));
}

// The document kind a CNAB 400 return gives back: "99" when blank, "DV" for one not listed.
QString especieRetorno(const QString& v)
{
    if (v.trimmed().isEmpty())
        return QStringLiteral("99");
    static const QHash<int, QString> h = {{1, s("DM")}, {2, s("NP")}, {3, s("NS")}, {4, s("ME")}, {5, s("RC")}, {6, s("CT")},
                                          {7, s("CS")}, {8, s("DS")}, {9, s("LC")}, {13, s("ND")}, {15, s("DD")}, {16, s("EC")},
                                          {17, s("PS")}, {99, s("DV")}};
    return h.value(v.trimmed().toInt(), s("DV"));
}

class TLayoutItau : public TLayoutCnab {
public:
    bool Tem400() const override { return true; }
    bool Tem240() const override { return true; }
    QStringList Header240(C c) const override { return {Monta(kHeaderArquivo240, c), Monta(kHeaderLote240, c)}; }
    QStringList Detalhe240(C c) const override
    {
        // sequences in the batch from the records before the title (the file and batch headers)
        QStringList r{Monta(segmentoP(c.iLinhas - 1), c), Monta(segmentoQ(c.iLinhas), c)};
        if (c.t().PercentualMulta > 0)
            r << Monta(segmentoR(c.iLinhas + 1), c);
        return r;
    }
    QStringList Trailer240(C c) const override { return {Monta(kTrailerLote240, c), Monta(kTrailerArquivo240, c)}; }

    QStringList Header400(C c) const override { return Maiusculas({Monta(kHeader400, c)}); }
    QStringList Detalhe400(C c) const override
    {
        static const QSet<QString> com61 = {QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("107"),
                                            QStringLiteral("172"), QStringLiteral("173"), QStringLiteral("196")};
        QStringList r;
        if (com61.contains(c.t().Carteira().trimmed())) {
            r << Monta(kDetalhe61, c);
            if (!c.t().Mensagem.isEmpty())
                r << Monta(kMensagem62, c);
        } else {
            r << Monta(kDetalhe1, c);
            if (c.t().PercentualMulta > 0)
                r << Monta(kMulta, c);
        }
        return Maiusculas(r);
    }
    QStringList Trailer400(C c) const override { return Maiusculas({Monta(kTrailer400, c)}); }
    QList<TRegistroRetorno> Retorno400() const override
    {
        return Cnab::Retorno400(QStringLiteral("1"),
                                {F(63, 8, "Nosso número", N, c.t().NossoNumero()), F(83, 3, "Carteira", N, c.t().Carteira())}, 296,
                                TFormato::D6,
                                {F(302, 4, "Motivo do pagador", A, QString()),
                                 F(378, 8, "Motivos", A, c.t().MotivoRejeicaoComando.join(QString())),
                                 F(393, 2, "Código de liquidação", A, c.t().CodigoLiquidacao)});
    }
    QList<TRegistroRetorno> Retorno240() const override
    {
        return Cnab::Retorno240({F(38, 3, "Carteira", N, c.t().Carteira()), F(41, 8, "Nosso número", N, c.t().NossoNumero()),
                                 F(49, 1, "Dígito do nosso número", NR, dvNossoNumero(c))},
                                {F(214, 8, "Motivos", A, c.t().MotivoRejeicaoComando.join(QString()))});
    }
    const TTabelaOcorrencias* Ocorrencias(bool b400) const override { return b400 ? &k400 : &k240; }
    // CNAB 400: the four-digit reason of the payer's allegations and of a cancelled or held
    // protest instruction at 302, else four reasons at 378 that are not zero; the settlement code
    // and the species. CNAB 240: segment T's four at 214.
    void CompletaTitulo(TZvTitulo& t, const QString& l, bool b400) const override
    {
        const auto acrescenta = [&t](const QString& m) {
            if (m.trimmed().toInt() != 0)
                AcrescentaMotivo(t, m, textoMotivo(t.OcorrenciaOriginal, m.trimmed().toInt()));
        };
        if (!b400) {
            if (l.mid(13, 1) == QStringLiteral("T"))
                for (int i = 0; i < 4; ++i)
                    acrescenta(l.mid(213 + 2 * i, 2));
            return;
        }
        t.CodigoLiquidacao = l.mid(392, 2);
        t.EspecieDoc = especieRetorno(l.mid(173, 2));
        if (t.OcorrenciaOriginal == O::toRetornoAlegacaoDoSacado || t.OcorrenciaOriginal == O::toRetornoInstrucaoCancelada ||
            t.OcorrenciaOriginal == O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente) {
            acrescenta(l.mid(301, 4));
            return;
        }
        for (int i = 0; i < 4; ++i)
            acrescenta(l.mid(377 + 2 * i, 2));
    }
};

#undef F
} // namespace Cnab::cnab_itau

const Cnab::TLayoutCnab& Cnab::LayoutItau()
{
    static const cnab_itau::TLayoutItau l;
    return l;
}
