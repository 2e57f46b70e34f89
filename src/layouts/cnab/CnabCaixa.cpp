// Caixa's SIGCB remittances: CNAB 400 (detail "1", or "7" for agreements past six characters,
// with a message record "2" when the title has two message lines or more) and CNAB 240
// (segments P, Q and R; the batch trailer carries the titles' count and total).
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

namespace Cnab::cnab_caixa {

using C = const TContexto&;
using O = TZvTipoOcorrencia;

#define F CNAB_CAMPO

const TZvCaixaEconomica& cx(C c) { return static_cast<const TZvCaixaEconomica&>(c.boleto.Banco.BancoClass()); }

QString movimento(O o, bool b400)
{
    struct L { O o; const char* c400; const char* c240; };
    static const L kTabela[] = {
        {O::toRemessaBaixar, "02", "02"},
        {O::toRemessaConcederAbatimento, "03", "04"},
        {O::toRemessaCancelarAbatimento, "04", "05"},
        {O::toRemessaConcederDesconto, "01", "07"},
        {O::toRemessaCancelarDesconto, "01", "08"},
        {O::toRemessaAlterarVencimento, "05", "06"},
        {O::toRemessaProtestar, "01", "09"},
        {O::toRemessaCancelarInstrucaoProtestoBaixa, "01", "10"},
        {O::toRemessaCancelarInstrucaoProtesto, "01", "11"},
        {O::toRemessaDispensarJuros, "01", "13"},
        {O::toRemessaAlterarNomeEnderecoSacado, "01", "31"},
        {O::toRemessaAlterarUsoEmpresa, "06", "01"},
        {O::toRemessaAlterarPrazoProtesto, "07", "01"},
        {O::toRemessaAlterarPrazoDevolucao, "08", "01"},
        {O::toRemessaAlterarOutrosDados, "09", "01"},
        {O::toRemessaAlterarDadosEmissaoBloqueto, "10", "01"},
        {O::toRemessaAlterarProtestoDevolucao, "11", "01"},
        {O::toRemessaAlterarDevolucaoProtesto, "12", "01"},
    };
    for (const L& l : kTabela)
        if (l.o == o)
            return QString::fromLatin1(b400 ? l.c400 : l.c240);
    return QStringLiteral("01");
}

QString especie400(const QString& e)
{
    static const QHash<QString, QString> h = {
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("DS"), QStringLiteral("03")}, {QStringLiteral("NS"), QStringLiteral("05")},
        {QStringLiteral("LC"), QStringLiteral("06")}, {QStringLiteral("OU"), QStringLiteral("09")}};
    return h.value(e, QStringLiteral("00"));
}

QString especie240(const QString& e) { return EspecieCaixa240(e, false); }

QString aceite(C c) { return c.t().Aceite == TZvAceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N"); }
QString kind2(TZvPessoa p) { return p == TZvPessoa::pFisica ? QStringLiteral("01") : QStringLiteral("02"); }
bool juros(C c) { return c.t().ValorMoraJuros.Positivo(); }
bool desconto(C c) { return c.t().ValorDesconto.Positivo(); }
bool multa(C c) { return c.t().PercentualMulta > 0; }
QString linha40(C c, int i) { return (i < c.t().Mensagem.size() ? c.t().Mensagem.at(i) : QString()).leftJustified(40, QLatin1Char(' '), true); }

// ---- CNAB 400 ---------------------------------------------------------------------------

QString nossoNumero400(C c)
{
    const QString n = cx(c).NossoNumeroComCarteira(c.t()); // refuses a wallet other than RG and SR
    return cx(c).CodigoCarteiraEnvio(c.t().Carteira(), c.t()) == 11 ? QString(20, QLatin1Char('0')) : n;
}

QString emissao400(C c)
{
    // defined for the two of them; a bank that re-issues is taken as the bank issuing
    return c.ced().ResponEmissao == TZvResponEmissao::tbCliEmite ? QStringLiteral("20") : QStringLiteral("11");
}

QString instrucao1(C c) { return Protesta(c.t()) ? QStringLiteral("01") : QStringLiteral("02"); }
QString instrucao2(C c)
{
    return Protesta(c.t()) ? QString::number(Dias(c.t().Vencimento, c.t().DataProtesto)) : c.t().Instrucao2.trimmed();
}

const TRegistro kHeader400{
    QStringLiteral("header"), 400,
    {K(1, QStringLiteral("01REMESSA01")), F(12, 15, "Serviço", A, QStringLiteral("COBRANCA")),
     F(27, 4, "Agência", N, c.ced().Agencia().right(4)), F(31, 6, "Código do beneficiário", N, c.ced().CodigoCedente),
     Brancos(37, 10), F(47, 30, "Nome do beneficiário", A, c.ced().Nome), K(77, QStringLiteral("104")),
     F(80, 15, "Nome do banco", A, QStringLiteral("C ECON FEDERAL")), F(95, 6, "Data de gravação", D6, c.agora.date()),
     Brancos(101, 289), F(390, 5, "Número da remessa", N, c.iNumRemessa), K(395, QStringLiteral("000001"))}};

const TRegistro kDetalhe400{
    QStringLiteral("detalhe"), 400,
    {F(1, 1, "Tipo de registro", A, c.ced().Convenio.trimmed().size() > 6 ? QStringLiteral("7") : QStringLiteral("1")),
     F(2, 2, "Tipo de inscrição", N, kind2(c.ced().TipoInscricao())), F(4, 14, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())),
     F(18, 4, "Agência", N, Digitos(c.ced().Agencia())), F(22, 6, "Código do beneficiário", N, Digitos(c.ced().CodigoCedente)),
     F(28, 2, "Emissão e distribuição", N, emissao400(c)), K(30, QStringLiteral("00")),
     F(32, 25, "Controle do participante", AL, Digitos(c.t().SeuNumero)), F(57, 2, "Modalidade", N, c.ced().Modalidade),
     F(59, 15, "Nosso número", N, nossoNumero400(c).mid(2)), Brancos(74, 3),
     F(77, 30, "Mensagem", A, c.t().Mensagem.isEmpty() ? QString() : c.t().Mensagem.first()), K(107, QStringLiteral("01")),
     F(109, 2, "Código de ocorrência", N, movimento(c.t().OcorrenciaOriginal, true)),
     F(111, 10, "Número do documento", A, c.t().NumeroDocumento), F(121, 6, "Vencimento", D6, c.t().Vencimento),
     F(127, 13, "Valor do título", N, Cents(c.t().ValorDocumento)), K(140, QStringLiteral("104")), K(143, QStringLiteral("00000")),
     F(148, 2, "Espécie", N, especie400(c.t().EspecieDoc)), F(150, 1, "Aceite", A, aceite(c)),
     F(151, 6, "Data de emissão", D6, c.t().DataDocumento), F(157, 2, "Instrução 1", N, instrucao1(c)),
     F(159, 2, "Instrução 2", N, instrucao2(c)), F(161, 13, "Juros de mora", N, Cents(c.t().ValorMoraJuros)),
     F(174, 6, "Data do desconto", N,
       !desconto(c) ? QStringLiteral("000000")
                    : (c.t().DataDesconto.isValid() && c.t().DataDesconto > QDate(2000, 1, 1)
                           ? c.t().DataDesconto.toString(QStringLiteral("ddMMyy"))
                           : QStringLiteral("777777"))),
     F(180, 13, "Desconto", N, Cents(c.t().ValorDesconto)), F(193, 13, "IOF", N, Cents(c.t().ValorIOF)),
     F(206, 13, "Abatimento", N, Cents(c.t().ValorAbatimento)), F(219, 2, "Tipo de inscrição do pagador", N, kind2(c.t().Sacado.Pessoa)),
     F(221, 14, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF)), F(235, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado),
     F(275, 40, "Endereço do pagador", A,
       c.t().Sacado.Logradouro.trimmed() + QStringLiteral(", ") + c.t().Sacado.Numero.trimmed() + QLatin1Char(' ') +
           c.t().Sacado.Complemento.trimmed()),
     F(315, 12, "Bairro do pagador", A, c.t().Sacado.Bairro), F(327, 8, "CEP do pagador", N, Digitos(c.t().Sacado.CEP)),
     F(335, 15, "Cidade do pagador", A, c.t().Sacado.Cidade.trimmed()), F(350, 2, "UF do pagador", A, c.t().Sacado.UF),
     F(352, 6, "Data de mora", D6, juros(c) ? c.t().DataMoraJuros : QDate()),
     // the fine's value in cents, as the bank reads it (the percentage of the title's value)
     F(358, 10, "Multa", N, TCentavos::DeCentavos(c.t().ValorDocumento.Centavos()).Percentual(c.t().PercentualMulta).Centavos()),
     F(368, 22, "Nome do avalista", A, c.t().Sacado.SacadoAvalista.NomeAvalista), K(390, QStringLiteral("00")),
     F(392, 2, "Dias de protesto", N, Protesta(c.t()) ? QString::number(Dias(c.t().Vencimento, c.t().DataProtesto)) : QStringLiteral("99")),
     K(394, QStringLiteral("1")), F(395, 6, "Sequência", N, c.iLinhas + 1)}};

const TRegistro kMensagem400{
    QStringLiteral("mensagem"), 400,
    {K(1, QStringLiteral("2")), F(2, 2, "Tipo de inscrição", N, kind2(c.ced().TipoInscricao())),
     F(4, 14, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())), F(18, 4, "Agência", N, Digitos(c.ced().Agencia())),
     F(22, 6, "Código do beneficiário", N, Digitos(c.ced().CodigoCedente)), Brancos(28, 29),
     F(57, 2, "Modalidade", N, c.ced().Modalidade), F(59, 15, "Nosso número", N, nossoNumero400(c).mid(2)), Brancos(74, 33),
     K(107, QStringLiteral("01")), F(109, 2, "Código de ocorrência", N, movimento(c.t().OcorrenciaOriginal, true)),
     Brancos(111, 29), K(140, QStringLiteral("104")),
     F(143, 240, "Mensagens", A, linha40(c, 0) + linha40(c, 1) + linha40(c, 2) + linha40(c, 3) + linha40(c, 4) + linha40(c, 5)),
     Brancos(383, 12), F(395, 6, "Sequência", N, c.iLinhas + 2)}};

const TRegistro kTrailer400{QStringLiteral("trailer"), 400,
                            {K(1, QStringLiteral("9")), Brancos(2, 393), F(395, 6, "Sequência", N, c.iLinhas + 1)}};

// ---- CNAB 240 ---------------------------------------------------------------------------

const TRegistro kHeaderArquivo240{
    QStringLiteral("header de arquivo"), 240,
    {F(1, 3, "Banco", N, Banco3(c)), K(4, QStringLiteral("0000")), K(8, QStringLiteral("0")), Brancos(9, 9),
     F(18, 1, "Tipo de inscrição", N, TipoInscricao(c.ced().TipoInscricao())),
     F(19, 14, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())), Zeros(33, 20),
     F(53, 5, "Agência", N, Digitos(c.ced().Agencia())), F(58, 1, "Dígito da agência", NR, c.ced().AgenciaDigito),
     F(59, 6, "Código do beneficiário", N, c.ced().CodigoCedente), Zeros(65, 7), K(72, QStringLiteral("0")),
     F(73, 30, "Nome do beneficiário", A, c.ced().Nome), F(103, 30, "Nome do banco", A, QStringLiteral("CAIXA ECONOMICA FEDERAL")),
     Brancos(133, 10), K(143, QStringLiteral("1")), F(144, 8, "Data de geração", D8, c.agora.date()),
     F(152, 6, "Hora de geração", N, c.agora.time().toString(QStringLiteral("HHmmss"))),
     F(158, 6, "Número da remessa", N, c.iNumRemessa), K(164, QStringLiteral("050")), K(167, QStringLiteral("00000")),
     Brancos(172, 20), F(192, 20, "Uso da empresa", A, QStringLiteral("REMESSA-PRODUCAO")), Brancos(212, 29)}};

const TRegistro kHeaderLote240{
    QStringLiteral("header de lote"), 240,
    {F(1, 3, "Banco", N, Banco3(c)), K(4, QStringLiteral("0001")), K(8, QStringLiteral("1")), K(9, QStringLiteral("R")),
     K(10, QStringLiteral("01")), K(12, QStringLiteral("00")), K(14, QStringLiteral("030")), Brancos(17, 1),
     F(18, 1, "Tipo de inscrição", N, TipoInscricao(c.ced().TipoInscricao())),
     F(19, 15, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())), F(34, 6, "Código do beneficiário", N, c.ced().CodigoCedente),
     Zeros(40, 14), F(54, 5, "Agência", N, Digitos(c.ced().Agencia())), F(59, 1, "Dígito da agência", NR, c.ced().AgenciaDigito),
     F(60, 6, "Código do beneficiário", N, c.ced().CodigoCedente), Zeros(66, 7), K(73, QStringLiteral("0")),
     F(74, 30, "Nome do beneficiário", A, c.ced().Nome), Brancos(104, 80), F(184, 8, "Número da remessa", N, c.iNumRemessa),
     F(192, 8, "Data de gravação", D8, c.agora.date()), Zeros(200, 8), Brancos(208, 33)}};

// The bank a return file says a title was paid at, as the file writes it ("000" for Caixa itself).
QString bancoRecebedor(C c)
{
    const int b = c.t().Liquidacao.Banco;
    return b < 0 ? QString() : QString::number(b == c.banco() ? 0 : b).rightJustified(3, QLatin1Char('0'));
}

QString nossoNumero240(C c) { return c.t().NossoNumero().trimmed().isEmpty() ? QString() : cx(c).NossoNumeroComCarteira(c.t()); }

TRegistro segmento(QChar cSeg, C ctx)
{
    return Segmento3(cSeg, ctx, [](C c) { return QVariant(movimento(c.t().OcorrenciaOriginal, false)); });
}

QString emissao240(C c) { return EmissaoCaixa240(c.ced().ResponEmissao, QStringLiteral("20")); }

bool baixa(C c) { return c.t().DataBaixa.isValid() && c.t().DataBaixa > c.t().Vencimento; }

TRegistro segmentoP(C ctx)
{
    TRegistro r = segmento(QLatin1Char('P'), ctx);
    r.campos << F(18, 5, "Agência", N, Digitos(c.ced().Agencia())) << F(23, 1, "Dígito da agência", NR, c.ced().AgenciaDigito)
             << F(24, 6, "Código do beneficiário", NR, c.ced().CodigoCedente) << Zeros(30, 11)
             << F(41, 2, "Carteira e emissão", NR, nossoNumero240(c).left(2))
             << F(43, 15, "Nosso número", N, nossoNumero240(c).mid(2)) << K(58, QStringLiteral("1")) << K(59, QStringLiteral("1"))
             << K(60, QStringLiteral("2")) << F(61, 2, "Emissão e distribuição", N, emissao240(c))
             << F(63, 11, "Número do documento", A, c.t().NumeroDocumento) << Brancos(74, 4)
             << F(78, 8, "Vencimento", D8, c.t().Vencimento) << F(86, 15, "Valor do título", N, Cents(c.t().ValorDocumento))
             << K(101, QStringLiteral("00000")) << K(106, QStringLiteral("0")) << F(107, 2, "Espécie", A, especie240(c.t().EspecieDoc))
             << F(109, 1, "Aceite", A, aceite(c)) << F(110, 8, "Data do documento", D8, c.t().DataDocumento)
             << F(118, 1, "Código de juros", N, juros(c) ? QStringLiteral("1") : QStringLiteral("3"))
             << F(119, 8, "Data dos juros", D8, juros(c) ? c.t().DataMoraJuros : QDate())
             << F(127, 15, "Juros de mora", N, juros(c) ? Cents(c.t().ValorMoraJuros) : QStringLiteral("0"))
             << F(142, 1, "Código de desconto", N, desconto(c) ? QStringLiteral("1") : QStringLiteral("0"))
             << F(143, 8, "Data do desconto", D8, desconto(c) ? c.t().DataDesconto : QDate())
             << F(151, 15, "Desconto", N, desconto(c) ? Cents(c.t().ValorDesconto) : QStringLiteral("0"))
             << F(166, 15, "IOF", N, Cents(c.t().ValorIOF)) << F(181, 15, "Abatimento", N, Cents(c.t().ValorAbatimento))
             << F(196, 25, "Uso da empresa", A, c.t().SeuNumero.isEmpty() ? c.t().NumeroDocumento : c.t().SeuNumero)
             << F(221, 1, "Código de protesto", N, Protesta(c.t()) ? QStringLiteral("1") : QStringLiteral("3"))
             << F(222, 2, "Dias de protesto", N, Protesta(c.t()) ? QString::number(Dias(c.t().Vencimento, c.t().DataProtesto)) : QStringLiteral("00"))
             << F(224, 1, "Código de baixa", N, baixa(c) ? QStringLiteral("1") : QStringLiteral("2"))
             << F(225, 3, "Dias para baixa", N, baixa(c) ? QString::number(Dias(c.t().Vencimento, c.t().DataBaixa)) : QStringLiteral("000"))
             << K(228, QStringLiteral("09")) << Zeros(230, 10) << Brancos(240, 1);
    return r;
}

TRegistro segmentoQ(C ctx)
{
    TRegistro r = segmento(QLatin1Char('Q'), ctx);
    r.campos << Pagador240()
             << F(154, 1, "Tipo de inscrição do avalista", N,
                  c.t().Sacado.SacadoAvalista.NomeAvalista.isEmpty()
                      ? QStringLiteral("0")
                      : (c.t().Sacado.SacadoAvalista.Pessoa == TZvPessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1")))
             << F(155, 15, "CNPJ/CPF do avalista", N, Inscricao(c.t().Sacado.SacadoAvalista.CNPJCPF))
             << F(170, 40, "Nome do avalista", A, c.t().Sacado.SacadoAvalista.NomeAvalista) << Brancos(210, 31);
    return r;
}

TRegistro segmentoR(C ctx)
{
    TRegistro r = segmento(QLatin1Char('R'), ctx);
    r.campos << K(18, QStringLiteral("0")) << Zeros(19, 8) << Zeros(27, 15) << K(42, QStringLiteral("0")) << Zeros(43, 8)
             << Zeros(51, 15) << F(66, 1, "Código da multa", N, multa(c) ? QStringLiteral("2") : QStringLiteral("0"))
             << F(67, 8, "Data da multa", D8,
                  !multa(c) ? QDate() : (c.t().DataMoraJuros.isValid() ? c.t().DataMoraJuros : c.t().Vencimento.addDays(1)))
             << F(75, 15, "Multa", N, multa(c) ? Dinheiro::Centavos(c.t().PercentualMulta) : 0) << Brancos(90, 90)
             << F(180, 50, "E-mail do pagador", E, c.t().Sacado.Email) << Brancos(230, 11);
    return r;
}

qint64 total(C c)
{
    qint64 t = 0;
    for (int i = 0; i < c.boleto.ListadeBoletos.Count(); ++i)
        t += c.boleto.ListadeBoletos[i].ValorDocumento.Centavos();
    return t;
}

const TRegistro kTrailerLote240{
    QStringLiteral("trailer de lote"), 240,
    {F(1, 3, "Banco", N, Banco3(c)), K(4, QStringLiteral("0001")), K(8, QStringLiteral("5")), Brancos(9, 9),
     F(18, 6, "Registros do lote", N, 3 * c.iTitulos + 2), F(24, 6, "Títulos", N, c.iTitulos),
     F(30, 17, "Valor total", N, total(c)), K(47, QStringLiteral("000000")), Zeros(53, 17), K(70, QStringLiteral("000000")),
     Zeros(76, 17), Brancos(93, 148)}};

const TRegistro kTrailerArquivo240{
    QStringLiteral("trailer de arquivo"), 240,
    {F(1, 3, "Banco", N, Banco3(c)), K(4, QStringLiteral("9999")), K(8, QStringLiteral("9")), Brancos(9, 9),
     K(18, QStringLiteral("000001")), F(24, 6, "Registros do arquivo", N, 3 * c.iTitulos + 4), Brancos(30, 211)}};

// ---- return texts -------------------------------------------------------------------------

// The bank's texts: the occurrences of its CNAB 400 and CNAB 240 returns, the reasons by layout
// and group, and the settlement channels.
// Tables T1 and T2: each code with the kind it is told as and its text (25 of CNAB 240 has none).
static const TTabelaOcorrencias k400 = {
    {1, O::toRetornoRegistroConfirmado, s("01-Entrada Confirmada")},
    {2, O::toRetornoBaixaManualConfirmada, s("02-Baixa Manual Confirmada")},
    {3, O::toRetornoAbatimentoConcedido, s("03-Abatimento Concedido")},
    {4, O::toRetornoAbatimentoCancelado, s("04-Abatimento Cancelado")},
    {5, O::toRetornoVencimentoAlterado, s("05-Vencimento Alterado")},
    {6, O::toRetornoAlteracaoUsoCedente, s("06-Uso da Empresa Alterado")},
    {7, O::toRetornoPrazoProtestoAlterado, s("07-Prazo de Protesto Alterado")},
    {8, O::toRetornoPrazoDevolucaoAlterado, s("08-Prazo de Devolução Alterado")},
    {9, O::toRetornoDadosAlterados, s("09-Alteração Confirmada")},
    {10, O::toRetornoAlteracaoReemissaoBloquetoConfirmada, s("10-Alteração com Reemissão de Bloqueto Confirmada")},
    {11, O::toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada, s("11-Alteração da Opção de Protesto para Devolução Confirmada")},
    {12, O::toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada, s("12-Alteração da Opção de Devolução para Protesto Confirmada")},
    {20, O::toRetornoTituloEmSer, s("20-Em Ser")},
    {21, O::toRetornoLiquidado, s("21-Liquidação")},
    {22, O::toRetornoLiquidadoEmCartorio, s("22-Liquidação em Cartório")},
    {23, O::toRetornoBaixadoPorDevolucao, s("23-Baixa por Devolução")},
    {25, O::toRetornoBaixaPorProtesto, s("25-Baixa por Protesto")},
    {26, O::toRetornoEncaminhadoACartorio, s("26-Título Enviado para Cartório")},
    {27, O::toRetornoProtestoSustado, s("27-Sustação de Protesto")},
    {28, O::toRetornoEstornoProtesto, s("28-Estorno de Protesto")},
    {29, O::toRetornoProtestoOuSustacaoEstornado, s("29-Estorno de Sustação de Protesto")},
    {30, O::toRetornoRecebimentoInstrucaoAlterarDados, s("30-Alteração de Título")},
    {31, O::toRetornoTarifaDeManutencaoDeTitulosVencidos, s("31-Tarifa sobre Título Vencido")},
    {32, O::toRetornoOutrasTarifasAlteracao, s("32-Outras Tarifas de Alteração")},
    {33, O::toRetornoEstornoBaixaLiquidacao, s("33-Estorno de Baixa / Liquidação")},
    {34, O::toRetornoDebitoTarifas, s("34-Tarifas Diversas")},
    {99, O::toRetornoRegistroRecusado, s("99-Rejeição do Título")}};

static const TTabelaOcorrencias k240 = {
    {1, O::toRetornoSolicitacaoImpressaoTituloConfirmada, s("01-Solicitação de Impressão de Títulos Confirmada")},
    {2, O::toRetornoRegistroConfirmado, s("02-Entrada Confirmada")},
    {3, O::toRetornoRegistroRecusado, s("03-Entrada Rejeitada")},
    {4, O::toRetornoTransferenciaCarteiraEntrada, s("04-Transferência de Carteira/Entrada")},
    {5, O::toRetornoTransferenciaCarteiraBaixa, s("05-Transferência de Carteira/Baixa")},
    {6, O::toRetornoLiquidado, s("06-Liquidação")},
    {7, O::toRetornoRecebimentoInstrucaoConcederDesconto, s("07-Confirmação do Recebimento da Instrução de Desconto")},
    {8, O::toRetornoRecebimentoInstrucaoCancelarDesconto, s("08-Confirmação do Recebimento do Cancelamento do Desconto")},
    {9, O::toRetornoBaixado, s("09-Baixa")},
    {12, O::toRetornoRecebimentoInstrucaoConcederAbatimento, s("12-Confirmação Recebimento Instrução de Abatimento")},
    {13, O::toRetornoRecebimentoInstrucaoCancelarAbatimento, s("13-Confirmação Recebimento Instrução de Cancelamento Abatimento")},
    {14, O::toRetornoRecebimentoInstrucaoAlterarVencimento, s("14-Confirmação Recebimento Instrução Alteração de Vencimento")},
    {19, O::toRetornoRecebimentoInstrucaoProtestar, s("19-Confirmação Recebimento Instrução de Protesto")},
    {20, O::toRetornoRecebimentoInstrucaoSustarProtesto, s("20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto")},
    {25, O::toRetornoBaixaPorProtesto, s("")},
    {26, O::toRetornoInstrucaoRejeitada, s("26-Instrução Rejeitada")},
    {27, O::toRetornoAlteracaoUsoCedente, s("27-Confirmação do Pedido de Alteração de Outros Dados")},
    {28, O::toRetornoDebitoTarifas, s("28-Débito de Tarifas/Custas")},
    {30, O::toRetornoAlteracaoOutrosDadosRejeitada, s("30-Alteração de Dados Rejeitada")},
    {35, O::toRetornoConfirmacaoInclusaoBancoSacado, s("35-Confirmação de Inclusão Banco de Sacado")},
    {36, O::toRetornoConfirmacaoAlteracaoBancoSacado, s("36-Confirmação de Alteração Banco de Sacado")},
    {37, O::toRetornoConfirmacaoExclusaoBancoSacado, s("37-Confirmação de Exclusão Banco de Sacado")},
    {38, O::toRetornoEmissaoBloquetoBancoSacado, s("38-Emissão de Bloquetos de Banco de Sacado")},
    {39, O::toRetornoManutencaoSacadoRejeitada, s("39-Manutenção de Sacado Rejeitada")},
    {40, O::toRetornoEntradaTituloBancoSacadoRejeitada, s("40-Entrada de Título via Banco de Sacado Rejeitada")},
    {41, O::toRetornoManutencaoBancoSacadoRejeitada, s("41-Manutenção de Banco de Sacado Rejeitada")},
    {44, O::toRetornoBaixaOuLiquidacaoEstornada, s("44-Estorno de Baixa / Liquidação")},
    {45, O::toRetornoRecebimentoInstrucaoAlterarDados, s("45-Alteração de Dados")}};

static const QHash<int, QString> kRejeicao240 = {
    {1, s("01-Código do Banco Inválido")},
    {2, s("02-Código do Registro Inválido")},
    {3, s("03-Código do Segmento Inválido")},
    {4, s("04-Código do Movimento não Permitido p/ Carteira")},
    {5, s("05-Código do Movimento Inválido")},
    {6, s("06-Tipo Número Inscrição Cedente Inválido")},
    {7, s("07-Agencia/Conta/DV Inválidos")},
    {8, s("08-Nosso Número Inválido")},
    {9, s("09-Nosso Número Duplicado")},
    {10, s("10-Carteira Inválida")},
    {11, s("11-Data de Geração Inválida")},
    {12, s("12-Tipo de Documento Inválido")},
    {13, s("13-Identif. Da Emissão do Bloqueto Inválida")},
    {14, s("14-Identif. Da Distribuição do Bloqueto Inválida")},
    {15, s("15-Características Cobrança Incompatíveis")},
    {16, s("16-Data de Vencimento Inválida")},
    {17, s("17-Data de Vencimento Anterior a Data de Emissão")},
    {18, s("18-Vencimento fora do prazo de operação")},
    {19, s("19-Título a Cargo de Bco Correspondentes c/ Vencto Inferior a XX Dias")},
    {20, s("20-Valor do Título Inválido")},
    {21, s("21-Espécie do Título Inválida")},
    {22, s("22-Espécie do Título Não Permitida para a Carteira")},
    {23, s("23-Aceite Inválido")},
    {24, s("24-Data da Emissão Inválida")},
    {25, s("25-Data da Emissão Posterior a Data de Entrada")},
    {26, s("26-Código de Juros de Mora Inválido")},
    {27, s("27-Valor/Taxa de Juros de Mora Inválido")},
    {28, s("28-Código do Desconto Inválido")},
    {29, s("29-Valor do Desconto Maior ou Igual ao Valor do Título")},
    {30, s("30-Desconto a Conceder Não Confere")},
    {31, s("31-Concessão de Desconto - Já Existe Desconto Anterior")},
    {32, s("32-Valor do IOF Inválido")},
    {33, s("33-Valor do Abatimento Inválido")},
    {34, s("34-Valor do Abatimento Maior ou Igual ao Valor do Título")},
    {35, s("35-Valor Abatimento a Conceder Não Confere")},
    {36, s("36-Concessão de Abatimento - Já Existe Abatimento Anterior")},
    {37, s("37-Código para Protesto Inválido")},
    {38, s("38-Prazo para Protesto Inválido")},
    {39, s("39-Pedido de Protesto Não Permitido para o Título")},
    {40, s("40-Título com Ordem de Protesto Emitida")},
    {41, s("41-Pedido Cancelamento/Sustação p/ Títulos sem Instrução Protesto")},
    {42, s("42-Código para Baixa/Devolução Inválido")},
    {43, s("43-Prazo para Baixa/Devolução Inválido")},
    {44, s("44-Código da Moeda Inválido")},
    {45, s("45-Nome do Sacado Não Informado")},
    {46, s("46-Tipo/Número de Inscrição do Sacado Inválidos")},
    {47, s("47-Endereço do Sacado Não Informado")},
    {48, s("48-CEP Inválido")},
    {49, s("49-CEP Sem Praça de Cobrança (Não Localizado)")},
    {50, s("50-CEP Referente a um Banco Correspondente")},
    {51, s("51-CEP incompatível com a Unidade da Federação")},
    {52, s("52-Unidade da Federação Inválida")},
    {53, s("53-Tipo/Número de Inscrição do Sacador/Avalista Inválidos")},
    {54, s("54-Sacador/Avalista Não Informado")},
    {55, s("55-Nosso número no Banco Correspondente Não Informado")},
    {56, s("56-Código do Banco Correspondente Não Informado")},
    {57, s("57-Código da Multa Inválido")},
    {58, s("58-Data da Multa Inválida")},
    {59, s("59-Valor/Percentual da Multa Inválido")},
    {60, s("60-Movimento para Título Não Cadastrado. Erro genérico para as situações:\r\n\"Cedente não cadastrado\" ou\r\n\"Agência Cedente não cadastrada ou desativada\"")},
    {61, s("61-Alteração da Agência Cobradora/DV Inválida")},
    {62, s("62-Tipo de Impressão Inválido")},
    {63, s("63-Entrada para Título já Cadastrado")},
    {64, s("64-Entrada Inválida para Cobrança Caucionada")},
    {65, s("65-CEP do Sacado não encontrado")},
    {66, s("66-Agencia Cobradora não encontrada")},
    {67, s("67-Agencia Cedente não encontrada")},
    {68, s("68-Movimentação inválida para título")},
    {69, s("69-Alteração de dados inválida")},
    {70, s("70-Apelido do cliente não cadastrado")},
    {71, s("71-Erro na composição do arquivo")},
    {72, s("72-Lote de serviço inválido")},
    {73, s("73-Código do Cedente inválido")},
    {74, s("74-Cedente não pertencente a Cobrança Eletrônica")},
    {75, s("75-Nome da Empresa inválido")},
    {76, s("76-Nome do Banco inválido")},
    {77, s("77-Código da Remessa inválido")},
    {78, s("78-Data/Hora Geração do arquivo inválida")},
    {79, s("79-Número Sequencial do arquivo inválido")},
    {80, s("80-Versão do Lay out do arquivo inválido")},
    {81, s("81-Literal REMESSA-TESTE - Válido só p/ fase testes")},
    {82, s("82-Literal REMESSA-TESTE - Obrigatório p/ fase testes")},
    {83, s("83-Tp Número Inscrição Empresa inválido")},
    {84, s("84-Tipo de Operação inválido")},
    {85, s("85-Tipo de serviço inválido")},
    {86, s("86-Forma de lançamento inválido")},
    {87, s("87-Número da remessa inválido")},
    {88, s("88-Número da remessa menor/igual remessa anterior")},
    {89, s("89-Lote de serviço divergente")},
    {90, s("90-Número sequencial do registro inválido")},
    {91, s("91-Erro seq de segmento do registro detalhe")},
    {92, s("92-Cod movto divergente entre grupo de segm")},
    {93, s("93-Qtde registros no lote inválido")},
    {94, s("94-Qtde registros no lote divergente")},
    {95, s("95-Qtde lotes no arquivo inválido")},
    {96, s("96-Qtde lotes no arquivo divergente")},
    {97, s("97-Qtde registros no arquivo inválido")},
    {98, s("98-Qtde registros no arquivo divergente")},
    {99, s("99-Código de DDD inválido")}};

static const QHash<int, QString> kCanal240 = {
    {2, s("02-Casa Lotérica")},
    {3, s("03-Agências CAIXA")},
    {4, s("04-Compensação Eletrônica")},
    {5, s("05-Compensação Convencional")},
    {6, s("06-Internet Banking")},
    {7, s("07-Correspondente Bancário")},
    {8, s("08-Em Cartório")},
    {9, s("09-Comandada Banco")},
    {10, s("10-Comandada Cliente via Arquivo")},
    {11, s("11-Comandada Cliente On-line")},
    {12, s("12-Decurso Prazo - Cliente")},
    {13, s("13-Decurso Prazo - Banco")},
    {14, s("14-Protestado")}};

const QHash<int, QString>& tarifas240()
{
    static const QHash<int, QString> h = [] {
        QHash<int, QString> r = TarifasCaixa();
        r.insert(12, s("12-Redisponibilização de Arquivo Retorno Eletrônico"));
        r.insert(13, s("13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"));
        r.insert(14, s("14-Tarifa Sobre Reapresentação Automática"));
        r.insert(15, s("15-Banco de Sacados"));
        r.insert(16, s("16-Tarifa Sobre Informações Via Fax"));
        r.insert(17, s("17-Entrega Aviso Disp Bloqueto via e-amail ao sacado (s/ emissão Bloqueto)"));
        r.insert(18, s("18-Emissão de Bloqueto Pré-impresso CAIXA matricial"));
        r.insert(19, s("19-Emissão de Bloqueto Pré-impresso CAIXA A4"));
        r.insert(20, s("20-Emissão de Bloqueto Padrão CAIXA"));
        r.insert(21, s("21-Emissão de Bloqueto/Carnê"));
        r.insert(31, s("31-Emissão de Aviso de Vencido"));
        r.insert(42, s("42-Alteração cadastral de dados do título - sem emissão de aviso"));
        r.insert(45, s("45-Emissão de 2ª via de Bloqueto Cobrança Registrada"));
        return r;
    }();
    return h;
}

static const QHash<int, QString> kCanal400 = {
    {2, s("02-Unidade Lotérica")},
    {3, s("03-Agências CAIXA")},
    {4, s("04-Compensação Eletrônica")},
    {6, s("06-Internet Banking")},
    {7, s("07-Correspondente CAIXAqui")},
    {8, s("08-Em Cartório")},
    {9, s("09-Comandada Banco")},
    {10, s("10-Comandada Cliente via Arquivo")},
    {11, s("11-Comandada Cliente On-line")}};

static const QHash<int, QString> kRecusa400 = {
    {1, s("Remessa sem registro tipo 0")},
    {2, s("Identificação inválida da Empresa na CAIXA")},
    {3, s("Número Inválido da Remessa")},
    {4, s("Beneficiário não pertence a Cobrança Eletrônica")},
    {5, s("Código da Remessa Inválido")},
    {6, s("Literal da Remessa Inválido")},
    {7, s("Código de Serviço Inválido")},
    {8, s("Literal de Serviço Inválido")},
    {9, s("Código do Banco Inválido")},
    {10, s("Nome do Banco Inválido")},
    {11, s("Data de gravação Inválida")},
    {12, s("Número de Remessa já Processada")},
    {13, s("Tipo de registro esperado Inválido")},
    {14, s("Tipo de Ocorrência Inválido")},
    {15, s("Literal Remessa Inválida para fase de Testes")},
    {16, s("Identificação da empresa no Registro tipo 0 difere da identificação no Registro Tipo 1")},
    {17, s("Identificação na CAIXA inválida (Nosso Número)")},
    {18, s("Código da Carteira inválido")},
    {19, s("Número seqüencial do Registro Inválido")},
    {20, s("Tipo de Inscrição da empresa Inválido")},
    {21, s("Número de Inscrição da empresa Inválido")},
    {22, s("Literal REM.TST válida somente para a fase de Testes")},
    {23, s("Taxa de Comissão de Permanência Inválida")},
    {24, s("Nosso Número inválido para Cobrança Registrada emissão Beneficiário (14)")},
    {25, s("Dígito do Nosso Número não confere")},
    {26, s("Data de vencimento inválida")},
    {27, s("Valor do título inválido")},
    {28, s("Espécie de título Inválida")},
    {29, s("Código de Aceite Inválido")},
    {30, s("Data de emissão do título inválida")},
    {31, s("Instrução de Cobrança 1 Inválida")},
    {32, s("Instrução de Cobrança 2 Inválida")},
    {33, s("Instrução de Cobrança 3 Inválida")},
    {34, s("Valor de Juros Inválido")},
    {35, s("Data do Desconto Inválida")},
    {36, s("Valor do Desconto Inválido")},
    {37, s("Valor do IOF Inválido")},
    {38, s("Valor do Abatimento Inválido")},
    {39, s("Tipo de Inscrição do Pagador Inválido")},
    {40, s("Número de Inscrição do Pagador Inválido")},
    {41, s("Número de Inscrição do Pagador obrigatório")},
    {42, s("Nome do Pagador obrigatório")},
    {43, s("Endereço do Pagador obrigatório")},
    {44, s("CEP do Pagador Inválido")},
    {45, s("Cidade do Pagador obrigatório")},
    {46, s("Estado do Pagador obrigatório")},
    {47, s("Data da multa inválida")},
    {48, s("Valor da multa inválido")},
    {49, s("Prazo de protesto/devolução inválido")},
    {50, s("Prazo do protesto inválido")},
    {51, s("Prazo de devolução inválido")},
    {52, s("Moeda inválida")},
    {53, s("“USO DA EMPRESA” obrigatório")},
    {54, s("Remessa sem registro tipo 9")},
    {55, s("Solicitacao nao permitida para titulo incluido somente para protesto")},
    {56, s("Identificacao inválida da empresa na CAIXA")},
    {57, s("Identificacao inválida da empresa na CAIXA")},
    {58, s("Identificacao inválida da empresa na CAIXA")},
    {59, s("Identificacao inválida da empresa na CAIXA")},
    {60, s("Identificação da emissão do bloqueto inválida")},
    {61, s("Tipo de entrega inválido")},
    {62, s("Modalidade do titulo inválida")},
    {63, s("Forma de entrega de bloq.inválida para emis. banco")},
    {64, s("Forma de entrega de bloq.inválida para emis.cedente")},
    {65, s("Forma de emissao de bloqueto inválida")},
    {66, s("E-mail inválido")},
    {67, s("Número do DDD do celular do sacado inválido")},
    {68, s("Número do celular do sacado inválido")},
    {69, s("Tipo de mensagem de envio SMS inválido")},
    {70, s("Envio de sms do cedente inválido")},
    {71, s("Reenvio de SMS diferente de SMS ou SMS e postagem inválido")}};

static const QHash<int, QString> kTarifaVencido400 = {
    {1, s("01-Entrada de Título")},
    {2, s("02-Pedido de Baixa")},
    {3, s("03-Concessão de Abatimento")},
    {4, s("04-Cancelamento de Abatimento")},
    {5, s("05-Alteração de Vencimento")},
    {6, s("06-Alteração do uso da Empresa")},
    {7, s("07-Alteração do Prazo de Protesto")},
    {8, s("08-Alteração do Prazo de Devolução")},
    {9, s("09-Alteração de outros dados")},
    {10, s("10-Alt de dados c/ emissão / emissão de bloqueto")},
    {11, s("11-Alteração da opção de Protesto para Devolução")},
    {12, s("12-Alteração da opção de Devolução para Protesto")}};

static const QHash<int, QString> kCanalLiquidacao = {
    {2, s("Casa Lotérica")},
    {3, s("Agências CAIXA")},
    {4, s("Compensação Eletrônica")},
    {5, s("Compensação Convencional")},
    {6, s("Internet Banking")},
    {7, s("Correspondente Bancário")},
    {8, s("Em Cartório")}};


QString outrosMotivos(int iMotivo) { return QString::number(iMotivo).left(2).rightJustified(2, QLatin1Char('0')) + s(" - Outros Motivos"); }

QString textoMotivo(int iOcorrencia, int iMotivo, bool b400)
{
    if (b400) {
        switch (iOcorrencia) {
        case 21: return kCanal400.value(iMotivo, outrosMotivos(iMotivo));
        case 99: return kRecusa400.value(iMotivo);
        case 31: return kTarifaVencido400.value(iMotivo);
        default: return {};
        }
    }
    switch (iOcorrencia) {
    case 2: case 3: case 26: case 30: return kRejeicao240.value(iMotivo, outrosMotivos(iMotivo));
    case 6: case 9: return kCanal240.value(iMotivo, outrosMotivos(iMotivo));
    case 28: return tarifas240().value(iMotivo, outrosMotivos(iMotivo));
    default: return {};
    }
}

class TLayoutCaixa : public TLayoutCnab {
public:
    // Agency and account in the CNAB 400 header; CNAB 240: the tax number in the batch header,
    // agency and the beneficiary's code with its digit in the file header.
    QList<TCedenteNoRetorno> CedenteNoRetorno(bool b400) const override
    {
        if (b400)
            return {{0, {Lido(27, 4, "Agência"), Lido(34, 8, "Conta")}}};
        return {{1, {Lido(19, 15, "CNPJ/CPF")}}, {0, {Lido(53, 5, "Agência"), Lido(59, 6, "Código do beneficiário")}}};
    }
    bool Tem400() const override { return true; }
    bool Tem240() const override { return true; }
    QStringList Header400(C c) const override { return Maiusculas({Monta(kHeader400, c)}); }
    QStringList Detalhe400(C c) const override
    {
        QStringList r{Monta(kDetalhe400, c)};
        if (c.t().Mensagem.size() >= 2)
            r << Monta(kMensagem400, c);
        return Maiusculas(r);
    }
    QStringList Trailer400(C c) const override { return Maiusculas({Monta(kTrailer400, c)}); }
    QStringList Header240(C c) const override { return {Monta(kHeaderArquivo240, c), Monta(kHeaderLote240, c)}; }
    QStringList Detalhe240(C c) const override { return {Monta(segmentoP(c), c), Monta(segmentoQ(c), c), Monta(segmentoR(c), c)}; }
    QStringList Trailer240(C c) const override { return {Monta(kTrailerLote240, c), Monta(kTrailerArquivo240, c)}; }
    QList<TRegistroRetorno> Retorno400() const override
    {
        return Cnab::Retorno400(QStringLiteral("1"),
                                {F(57, 2, "Modalidade", NR, nossoNumero400(c).left(2)),
                                 F(59, 15, "Nosso número", N, nossoNumero400(c).mid(2))},
                                294, TFormato::D6,
                                QList<TCampo>{F(176, 13, "Tarifa de cobrança", N, Cents(c.t().ValorDespesaCobranca))}
                                    << ValoresCaixa400());
    }
    // Segment T: the wallet at 40 and the our-number at 42-56, a position before segment P's; the
    // beneficiary's own number at 106 and where a paid title was settled (bank at
    // 97, agency at 100); segment W: a reason at 29 under the occurrence at 16, the title's own
    // occurrence left as it is.

    QList<TRegistroRetorno> Retorno240() const override
    {
        QList<TCampo> motivos;
        for (int i = 0; i < 5; ++i)
            motivos << TCampo{214 + 2 * i, 2, QStringLiteral("Motivo de rejeição"), TFormato::N,
                              [i](C c) { return QVariant(c.t().MotivoRejeicaoComando.value(i)); }};
        QList<TRegistroRetorno> r = Cnab::Retorno240(
            {F(40, 2, "Carteira e emissão", NR, nossoNumero240(c).left(2)), F(42, 15, "Nosso número", N, nossoNumero240(c).mid(2))},
            QList<TCampo>{F(97, 3, "Banco recebedor", A, bancoRecebedor(c)),
                          F(100, 5, "Agência recebedora", A, c.t().Liquidacao.Agencia),
                          F(106, 25, "Seu número", A, c.t().SeuNumero),
                          F(199, 15, "Tarifa de cobrança", N, Cents(c.t().ValorDespesaCobranca))}
                << motivos,
            QList<TCampo>{F(93, 15, "Valor recebido", N, Cents(c.t().ValorRecebido))} << ValoresCaixa240U());
        r << TRegistroRetorno{ComLacunas(QStringLiteral("segmento W"), 240,
                                         {K(14, QStringLiteral("W")),
                                          F(16, 2, "Ocorrência do motivo", N, c.t().OcorrenciaRetorno),
                                          F(29, 2, "Motivo de rejeição", N, c.t().MotivoRejeicaoComando.value(0))}),
                              14, QStringLiteral("W"), false};
        return r;
    }
    // Line 0 must be Caixa's: its number at 77 (CNAB 400), or at 1 with the return's "2" at 143.
    void ConfereArquivo(const TDUDuRozide& b, const QStringList& linhas, const QString& sNome, bool b400) const override
    {
        const QString h = linhas.value(0);
        bool ok = false;
        const int iBanco = b400 ? h.mid(76, 3).toInt(&ok) : 0;
        if (b400 ? (!ok || iBanco != b.Banco.Numero()) : (h.left(3) != QStringLiteral("104") || h.mid(142, 1) != QStringLiteral("2")))
            throw TErroBoleto(sNome + s("não é um arquivo de retorno do ") + b.Banco.Nome());
    }
    const TTabelaOcorrencias* Ocorrencias(bool b400) const override { return b400 ? &k400 : &k240; }
    TZvTipoOcorrencia TipoDesconhecido() const override { return O::toTipoOcorrenciaNenhum; }
    // Only CNAB 240 carries reasons (its five at 214).
    bool TemMotivo(int, bool b400) const override { return !b400; }
    QString TextoMotivo(int iOcorrencia, int iMotivo, bool b400) const override { return textoMotivo(iOcorrencia, iMotivo, b400); }
    // The CNAB 400 paid value is what was received; segment T's first reason is also the channel
    // a paid title came through.
    // A title without a number of the beneficiary's own (only zeros or blanks) is known by its
    // our-number, and so is its document number when the file gives none (a document number the
    // bank sent back is kept).
    void CompletaTitulo(TZvTitulo& t, const QString& sLinha, bool b400) const override
    {
        if (b400) {
            t.ValorRecebido = t.ValorPago;
            t.SeuNumero = sLinha.mid(58, 15); // the our-number's positions, as the bank reads them
        }
        if (!b400 && sLinha.mid(13, 1) != QStringLiteral("T"))
            return;
        if (QString(t.SeuNumero).remove(QLatin1Char('0')).trimmed().isEmpty()) {
            t.SeuNumero = t.NossoNumero();
            if (t.NumeroDocumento.isEmpty())
                t.NumeroDocumento = t.NossoNumero();
        }
        if (b400)
            return;
        t.CodigoLiquidacao = sLinha.mid(213, 2);
        t.CodigoLiquidacaoDescricao = kCanalLiquidacao.value(t.CodigoLiquidacao.trimmed().toInt());
    }
    // CNAB 400: the file's number at 390 and date at 95, the beneficiary's name at 47, agency at
    // 27 and account at 34. CNAB 240: the number at 158; the batch header's file date (192-195
    // and the year's last two digits at 198) and credit date at 200; name at 73, agency at 53,
    // account at 59 with its digit at 64.
    void LeCabecalho(TDUDuRozide& b, const QStringList& linhas, bool b400, bool bLeCedente) const override
    {
        const QString h = linhas.value(0);
        TZvCedente& ced = b.Cedente;
        if (b400) {
            b.NumeroArquivo = h.mid(389, 5).toInt();
            if (const QDate d = DataDoRetorno(h.mid(94, 6), TFormato::D6); d.isValid())
                b.DataArquivo = d;
            if (bLeCedente) {
                ced.Nome = h.mid(46, 30).trimmed();
                ced.setAgencia(h.mid(26, 4));
                ced.setConta(h.mid(33, 8));
            }
            return;
        }
        const QString lote = linhas.value(1);
        b.NumeroArquivo = h.mid(157, 6).toInt();
        if (const QDate d = DataDoRetorno(lote.mid(191, 4) + lote.mid(197, 2), TFormato::D6); d.isValid())
            b.DataArquivo = d;
        b.DataCreditoLanc = DataDoRetorno(lote.mid(199, 8), TFormato::D8);
        if (!bLeCedente)
            return;
        const QString conta = h.mid(58, 5).trimmed(), digito = h.mid(63, 1);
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
} // namespace Cnab::cnab_caixa

QList<Cnab::TCampo> Cnab::ValoresCaixa400()
{
    return {CNAB_CAMPO(215, 13, "Valor do IOF", N, Cents(c.t().ValorIOF)),
            CNAB_CAMPO(228, 13, "Valor do abatimento", N, Cents(c.t().ValorAbatimento)),
            CNAB_CAMPO(241, 13, "Valor do desconto", N, Cents(c.t().ValorDesconto)),
            CNAB_CAMPO(267, 13, "Valor dos juros", N, Cents(c.t().ValorMoraJuros)),
            CNAB_CAMPO(280, 13, "Outros créditos", N, Cents(c.t().ValorOutrosCreditos))};
}

QList<Cnab::TCampo> Cnab::ValoresCaixa240U()
{
    return {CNAB_CAMPO(18, 15, "Valor dos juros", N, Cents(c.t().ValorMoraJuros)),
            CNAB_CAMPO(33, 15, "Valor do desconto", N, Cents(c.t().ValorDesconto)),
            CNAB_CAMPO(48, 15, "Valor do abatimento", N, Cents(c.t().ValorAbatimento)),
            CNAB_CAMPO(63, 15, "Valor do IOF", N, Cents(c.t().ValorIOF)),
            CNAB_CAMPO(108, 15, "Outras despesas", N, Cents(c.t().ValorOutrasDespesas)),
            CNAB_CAMPO(123, 15, "Outros créditos", N, Cents(c.t().ValorOutrosCreditos))};
}

TZvPessoa Cnab::TipoInscricaoRetorno240(const QString& sLote)
{
    return sLote.mid(17, 1).toInt() == 1 ? TZvPessoa::pFisica : TZvPessoa::pJuridica;
}

QString Cnab::CnpjCpfRetorno240(const QString& sLote, TZvPessoa p)
{
    return p == TZvPessoa::pJuridica ? sLote.mid(18, 15).trimmed().right(14) : sLote.mid(22, 11).trimmed().right(11);
}

QString Cnab::EspecieCaixa240(const QString& e, bool bSicob)
{
    static const QStringList k = {QStringLiteral("CH"),  QStringLiteral("DM"),  QStringLiteral("DMI"), QStringLiteral("DS"),
                                  QStringLiteral("DSI"), QStringLiteral("DR"),  QStringLiteral("LC"),  QStringLiteral("NCC"),
                                  QStringLiteral("NCE"), QStringLiteral("NCI"), QStringLiteral("NCR"), QStringLiteral("NP"),
                                  QStringLiteral("NPR"), QStringLiteral("TM"),  QStringLiteral("TS"),  QStringLiteral("NS"),
                                  QStringLiteral("RC"),  QStringLiteral("FAT"), QStringLiteral("ND"),  QStringLiteral("AP"),
                                  QStringLiteral("ME"),  QStringLiteral("PC"),  QStringLiteral("NF"),  QStringLiteral("DD"),
                                  QStringLiteral("CPR")};
    const qsizetype i = k.indexOf(e.toUpper());
    return i < 0 || (bSicob && i >= 22) ? QStringLiteral("99") : QString::number(i + 1).rightJustified(2, QLatin1Char('0'));
}

QString Cnab::EmissaoCaixa240(TZvResponEmissao r, const QString& sClienteEmite)
{
    switch (r) {
    case TZvResponEmissao::tbCliEmite: return sClienteEmite;
    case TZvResponEmissao::tbBancoEmite: return QStringLiteral("11");
    case TZvResponEmissao::tbBancoReemite: return QStringLiteral("41");
    case TZvResponEmissao::tbBancoNaoReemite: return QStringLiteral("52");
    }
    return sClienteEmite;
}

const QHash<int, QString>& Cnab::TarifasCaixa()
{
    static const QHash<int, QString> h = {{1, s("01-Tarifa de Extrato de Posição")},
                                          {2, s("02-Tarifa de Manutenção de Título Vencido")},
                                          {3, s("03-Tarifa de Sustação")},
                                          {4, s("04-Tarifa de Protesto")},
                                          {5, s("05-Tarifa de Outras Instruções")},
                                          {6, s("06-Tarifa de Outras Ocorrências")},
                                          {7, s("07-Tarifa de Envio de Duplicata ao Sacado")},
                                          {8, s("08-Custas de Protesto")},
                                          {9, s("09-Custas de Sustação de Protesto")},
                                          {10, s("10-Custas de Cartório Distribuidor")},
                                          {11, s("11-Custas de Edital")}};
    return h;
}

const Cnab::TTabelaOcorrencias& Cnab::OcorrenciasCaixa400() { return cnab_caixa::k400; }

const Cnab::TRegistro& Cnab::TrailerArquivoCaixa240() { return cnab_caixa::kTrailerArquivo240; }

const Cnab::TLayoutCnab& Cnab::LayoutCaixa()
{
    static const cnab_caixa::TLayoutCaixa l;
    return l;
}
