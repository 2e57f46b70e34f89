// Sicredi's remittance in CNAB 400: header, detail "1" in the registered form (A) or the
// unregistered one (C) by the modality, up to two "5E" records of the title's information lines,
// a "6" record of a complete guarantor, and the trailer; its return detail.
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

namespace Cnab::cnab_sicredi {

using C = const TContexto&;
using O = TZvTipoOcorrencia;

#define F CNAB_CAMPO

// Sicredi's codes are Bradesco's but "08" (the control number).
QString movimento(O o) { return o == O::toRemessaAlterarNumeroControle ? QStringLiteral("01") : Movimento400(o); }

const TZvBancoSicredi& banco(C c) { return static_cast<const TZvBancoSicredi&>(c.boleto.Banco.BancoClass()); }
QString nossoNumero(C c) { return banco(c).NossoNumeroImpresso(c.t()); }
// Modality 1 (or none that reads as a number) is the registered form.
bool formaA(C c)
{
    bool ok = false;
    const int m = c.ced().Modalidade.trimmed().toInt(&ok);
    return !ok || m == 1;
}
bool bancoEmite(C c)
{
    return c.ced().ResponEmissao != TZvResponEmissao::tbCliEmite || c.t().CarteiraEnvio == TZvCarteiraEnvio::tceBanco;
}
bool protesta(const TZvTitulo& t)
{
    return t.DataProtesto.isValid() && t.Vencimento.isValid() && t.DataProtesto >= t.Vencimento.addDays(3);
}
QString especie(const QString& e)
{
    static const QHash<QString, QString> h = {
        {QStringLiteral("DMI"), QStringLiteral("A")}, {QStringLiteral("DR"), QStringLiteral("B")},
        {QStringLiteral("NP"), QStringLiteral("C")},  {QStringLiteral("NR"), QStringLiteral("D")},
        {QStringLiteral("NS"), QStringLiteral("E")},  {QStringLiteral("RC"), QStringLiteral("G")},
        {QStringLiteral("LC"), QStringLiteral("H")},  {QStringLiteral("ND"), QStringLiteral("I")},
        {QStringLiteral("DSI"), QStringLiteral("J")}, {QStringLiteral("OS"), QStringLiteral("K")}};
    return h.value(e, QStringLiteral("A"));
}
QString mora(C c)
{
    const QString m = c.t().CodigoMora().trimmed();
    return m == QStringLiteral("A") || m == QStringLiteral("B") ? m : QStringLiteral("A");
}
QString enderecoA(const TZvSacado& s)
{
    return s.Logradouro + QLatin1Char(',') + s.Numero + QLatin1Char(',') + s.Bairro + QLatin1Char(',') + s.Cidade +
           QLatin1Char(',') + s.UF;
}
QString seA(C c, const QString& v, int iBrancos) { return formaA(c) ? v : QString(iBrancos, QLatin1Char(' ')); }
QString seq(C c) { return QString::number(c.iLinhas + 1); }

const TRegistro kHeader{
    QStringLiteral("header"), 400,
    {K(1, QStringLiteral("01REMESSA01")), F(12, 15, "Serviço", A, QStringLiteral("COBRANCA")),
     F(27, 5, "Código do cedente", N, c.ced().CodigoCedente), F(32, 14, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())),
     Brancos(46, 31), K(77, QStringLiteral("748")), F(80, 15, "Nome do banco", A, QStringLiteral("SICREDI")),
     F(95, 8, "Data de gravação", A8, c.agora.date()), Brancos(103, 8), F(111, 7, "Número da remessa", N, c.iNumRemessa),
     Brancos(118, 273), K(391, QStringLiteral("2.00")), K(395, QStringLiteral("000001"))}};

// Positions 1 to 334, of both forms: the sources tell A from C.
QList<TCampo> inicioDetalhe()
{
    return {K(1, QStringLiteral("1")), F(2, 1, "Tipo de cobrança", A, formaA(c) ? QStringLiteral("A") : QStringLiteral("C")),
     F(3, 1, "Tipo de carteira", A, seA(c, QStringLiteral("A"), 1)), K(4, QStringLiteral("A")), Brancos(5, 12),
     K(17, QStringLiteral("AA")), F(19, 1, "Código de mora", A, mora(c)), Brancos(20, 28),
     F(48, 9, "Nosso número", N, nossoNumero(c)),
     F(57, 6, "Forma C", A, formaA(c) ? QString() : QStringLiteral(" B")),
     {63, 8, QStringLiteral("Data de instrução"), TFormato::A8,
      [](C c) { return formaA(c) ? QVariant(c.agora.date()) : QVariant(); }},
     Brancos(71, 1), F(72, 1, "Postagem", A, bancoEmite(c) ? QStringLiteral("S") : QStringLiteral("N")), Brancos(73, 1),
     F(74, 1, "Emissão", A, seA(c, bancoEmite(c) ? QStringLiteral("A") : QStringLiteral("B"), 1)),
     Brancos(75, 2), Brancos(77, 2), Brancos(79, 4),
     F(83, 10, "Desconto por dia", N, Cents(c.t().ValorDescontoAntDia)),
     F(93, 4, "Percentual de multa", N, Dinheiro::Centavos(c.t().PercentualMulta)), Brancos(97, 12),
     F(109, 2, "Código de ocorrência", N, movimento(c.t().OcorrenciaOriginal)),
     F(111, 10, "Número do documento", A, c.t().NumeroDocumento), F(121, 6, "Vencimento", D6, c.t().Vencimento),
     F(127, 13, "Valor do título", N, Cents(c.t().ValorDocumento)), Brancos(140, 9),
     F(149, 1, "Espécie", A, especie(c.t().EspecieDoc)),
     F(150, 1, "Aceite", A, seA(c, c.t().Aceite == TZvAceiteTitulo::atSim ? QStringLiteral("S") : QStringLiteral("N"), 1)),
     F(151, 6, "Data de emissão", D6, c.t().DataDocumento),
     F(157, 2, "Código de protesto", A, seA(c, protesta(c.t()) ? QStringLiteral("06") : QStringLiteral("00"), 2)),
     F(159, 2, "Dias de protesto", AL,
       seA(c, protesta(c.t()) ? QString::number(Dias(c.t().Vencimento, c.t().DataProtesto)).rightJustified(2, QLatin1Char('0'))
                              : QStringLiteral("00"),
           2)),
     F(161, 13, "Juros de mora", N, Cents(c.t().ValorMoraJuros)),
     F(174, 6, "Data do desconto", D6, Data2000(c.t().DataDesconto)), F(180, 13, "Desconto", N, Cents(c.t().ValorDesconto)),
     Zeros(193, 13), F(206, 13, "Abatimento", N, formaA(c) ? Cents(c.t().ValorAbatimento) : QStringLiteral("0")),
     F(219, 1, "Tipo de inscrição do pagador", N, Inscricao(c.t().Sacado.CNPJCPF).size() > 11 ? QStringLiteral("2") : QStringLiteral("1")),
     F(220, 1, "Zero", A, seA(c, QStringLiteral("0"), 1)), F(221, 14, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF)),
     F(235, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado),
     F(275, 40, "Endereço do pagador", A,
       formaA(c) ? enderecoA(c.t().Sacado)
                 : c.t().Sacado.Logradouro + QLatin1Char(',') + c.t().Sacado.Numero + QLatin1Char(',') + c.t().Sacado.Bairro),
     K(315, QStringLiteral("00000")), K(320, QStringLiteral("000000")), Brancos(326, 1),
     F(327, 8, "CEP do pagador", A, Digitos(c.t().Sacado.CEP))};
}

const TRegistro kDetalheA{QStringLiteral("detalhe"), 400,
                          inicioDetalhe() + QList<TCampo>{K(335, QStringLiteral("00000")),
                                                          F(340, 14, "CNPJ/CPF do avalista", A, c.t().Sacado.SacadoAvalista.CNPJCPF),
                                                          F(354, 41, "Nome do avalista", A, c.t().Sacado.SacadoAvalista.NomeAvalista),
                                                          F(395, 6, "Sequência", N, seq(c))}};

const TRegistro kDetalheC{QStringLiteral("detalhe"), 400,
                          inicioDetalhe() + QList<TCampo>{F(335, 25, "Cidade do pagador", A, c.t().Sacado.Cidade),
                                                          F(360, 2, "UF do pagador", A, c.t().Sacado.UF),
                                                          K(362, QStringLiteral("00000")), Brancos(367, 28),
                                                          F(395, 6, "Sequência", N, seq(c))}};

TRegistro informativo(int iBloco)
{
    TRegistro r{QStringLiteral("informativo %1").arg(iBloco + 1), 400,
                {K(1, QStringLiteral("5E")), F(3, 5, "Código do cedente", N, c.ced().CodigoCedente),
                 F(8, 10, "Documento", A, formaA(c) ? c.t().NumeroDocumento : nossoNumero(c).rightJustified(10, QLatin1Char('0'))),
                 Brancos(18, 1),
                 {19, 1, QStringLiteral("Forma"), TFormato::A,
                  [iBloco](C c) { return QVariant(iBloco == 0 ? (formaA(c) ? QStringLiteral("A") : QStringLiteral("C")) : QStringLiteral("A")); }}}};
    for (int j = 0; j < 4; ++j) {
        const int iLinha = 4 * iBloco + j;
        r.campos << K(20 + 82 * j, QStringLiteral("%1").arg(iLinha + 1, 2, 10, QLatin1Char('0')))
                 << TCampo{22 + 82 * j, 80, QStringLiteral("Informativo %1").arg(iLinha + 1), TFormato::A,
                           [iLinha](C c) { return QVariant(c.t().Informativo.value(iLinha)); }};
    }
    r.campos << Brancos(348, 47) << F(395, 6, "Sequência", N, seq(c));
    return r;
}

bool temAvalista(const TZvSacadoAvalista& a)
{
    for (const QString& v : {a.NomeAvalista, a.CNPJCPF, a.Logradouro, a.CEP, a.UF, a.Cidade})
        if (v.trimmed().isEmpty())
            return false;
    return true;
}

const TRegistro kAvalista{
    QStringLiteral("avalista"), 400,
    {K(1, QStringLiteral("6")), F(2, 15, "Nosso número", AL, nossoNumero(c)),
     F(17, 10, "Número do documento", A, c.t().NumeroDocumento), K(27, QStringLiteral("00000")),
     F(32, 14, "CNPJ/CPF do avalista", N, Inscricao(c.t().Sacado.SacadoAvalista.CNPJCPF)),
     F(46, 41, "Nome do avalista", A, c.t().Sacado.SacadoAvalista.NomeAvalista),
     F(87, 45, "Endereço do avalista", A,
       c.t().Sacado.SacadoAvalista.Logradouro + QLatin1Char(',') + c.t().Sacado.SacadoAvalista.Numero + QLatin1Char(',') +
           c.t().Sacado.SacadoAvalista.Bairro + QLatin1Char(',') + c.t().Sacado.SacadoAvalista.Complemento),
     F(132, 20, "Cidade do avalista", A, c.t().Sacado.SacadoAvalista.Cidade),
     F(152, 8, "CEP do avalista", A, c.t().Sacado.SacadoAvalista.CEP), F(160, 2, "UF do avalista", A, c.t().Sacado.SacadoAvalista.UF),
     Brancos(162, 233), F(395, 6, "Sequência", N, seq(c))}};

const TRegistro kTrailer{QStringLiteral("trailer"), 400,
                         {K(1, QStringLiteral("91748")), F(6, 5, "Código do cedente", N, c.ced().CodigoCedente),
                          Brancos(11, 384), F(395, 6, "Sequência", N, seq(c))}};

// ---- CNAB 240 ---------------------------------------------------------------------------

QString pessoa240(TZvPessoa p)
{
    return p == TZvPessoa::pFisica ? QStringLiteral("1") : p == TZvPessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("9");
}
bool protesta240(const TZvTitulo& t) { return Protesta(t); }
QString endereco240(const TZvSacado& s)
{
    return s.Logradouro.trimmed() + (s.Numero.trimmed().isEmpty() ? QString() : QStringLiteral(", ") + s.Numero);
}

// The CNAB 240 inscriptions of the beneficiary and the payer take the alphanumeric CNPJ as it is
// (zeros on the left); the other fields stay as the layout has them.
const TRegistro kHeaderArquivo240{
    QStringLiteral("header de arquivo"), 240,
    {K(1, QStringLiteral("748")), K(4, QStringLiteral("0000")), K(8, QStringLiteral("0")), Brancos(9, 9),
     F(18, 1, "Tipo de inscrição", N, pessoa240(c.ced().TipoInscricao())),
     F(19, 14, "CNPJ/CPF do beneficiário", NL, Inscricao(c.ced().CNPJCPF())), Brancos(33, 20),
     F(53, 5, "Cooperativa", N, Digitos(c.ced().Agencia())), Brancos(58, 1),
     F(59, 12, "Código do cedente", N, Digitos(c.ced().CodigoCedente)), F(71, 1, "Dígito da conta", NR, c.ced().ContaDigito),
     Brancos(72, 1), F(73, 30, "Nome do beneficiário", A, c.ced().Nome), F(103, 30, "Nome do banco", A, QStringLiteral("SICREDI")),
     Brancos(133, 10), K(143, QStringLiteral("1")), F(144, 8, "Data de geração", D8, c.agora.date()),
     F(152, 6, "Hora de geração", N, c.agora.time().toString(QStringLiteral("HHmmss"))),
     F(158, 6, "Número da remessa", N, c.iNumRemessa), K(164, QStringLiteral("081")), K(167, QStringLiteral("01600")),
     Brancos(172, 69)}};

const TRegistro kHeaderLote240{
    QStringLiteral("header de lote"), 240,
    {K(1, QStringLiteral("748")), K(4, QStringLiteral("0001")), K(8, QStringLiteral("1")), K(9, QStringLiteral("R")),
     K(10, QStringLiteral("01")), Brancos(12, 2), K(14, QStringLiteral("040")), Brancos(17, 1),
     F(18, 1, "Tipo de inscrição", N, pessoa240(c.ced().TipoInscricao())),
     F(19, 15, "CNPJ/CPF do beneficiário", NL, Inscricao(c.ced().CNPJCPF())), Brancos(34, 20),
     F(54, 5, "Cooperativa", N, Digitos(c.ced().Agencia())), Brancos(59, 1),
     F(60, 12, "Código do cedente", N, Digitos(c.ced().CodigoCedente)), F(72, 1, "Dígito da conta", A, c.ced().ContaDigito),
     Brancos(73, 1), F(74, 30, "Nome do beneficiário", A, c.ced().Nome), Brancos(104, 80),
     F(184, 8, "Número da remessa", N, c.iNumRemessa), F(192, 8, "Data de gravação", D8, c.agora.date()),
     K(200, QStringLiteral("00000000")), Brancos(208, 33)}};

// A segment's sequence in the batch from the records before the title (the file and batch
// headers): P, Q, then R when the title has a fine.
TRegistro segmento240(QChar cSeg, int iNoTitulo)
{
    TRegistro r = Segmento2(cSeg);
    r.campos[3].fonte = [iNoTitulo](C c) { return QVariant(c.iLinhas - 2 + iNoTitulo); };
    return r;
}

TRegistro segmentoP()
{
    TRegistro r = segmento240(QLatin1Char('P'), 1);
    r.campos << F(18, 5, "Cooperativa", N, Digitos(c.ced().Agencia())) << Brancos(23, 1)
             << F(24, 12, "Conta", N, Digitos(c.ced().Conta())) << F(36, 1, "Dígito da conta", NR, c.ced().ContaDigito)
             << Brancos(37, 1) << F(38, 20, "Nosso número", NR, nossoNumero(c)) << K(58, QStringLiteral("11222"))
             << F(63, 15, "Número do documento", A, c.t().NumeroDocumento) << F(78, 8, "Vencimento", D8, c.t().Vencimento)
             << F(86, 15, "Valor do título", N, Cents(c.t().ValorDocumento)) << K(101, QStringLiteral("00000")) << Brancos(106, 1)
             << F(107, 2, "Espécie", N,
                  c.t().EspecieDoc == QStringLiteral("DM") || c.t().EspecieDoc == QStringLiteral("DMI") ? QStringLiteral("03")
                                                                                                      : QStringLiteral("99"))
             << F(109, 1, "Aceite", A, c.t().Aceite == TZvAceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N"))
             << F(110, 8, "Data do documento", D8, c.t().DataDocumento)
             << F(118, 1, "Código de juros", N, c.t().ValorMoraJuros.Zero() ? QStringLiteral("3") : QStringLiteral("1"))
             << K(119, QStringLiteral("00000000")) << F(127, 15, "Juros de mora", N, Cents(c.t().ValorMoraJuros))
             << K(142, QStringLiteral("1")) << F(143, 8, "Data do desconto", D8, c.t().ValorDesconto.Zero() ? QDate() : c.t().Vencimento)
             << F(151, 15, "Desconto", N, Cents(c.t().ValorDesconto)) << F(166, 15, "IOF", N, Cents(c.t().ValorIOF))
             << F(181, 15, "Abatimento", N, Cents(c.t().ValorAbatimento))
             << F(196, 25, "Uso da empresa", A, c.t().NumeroDocumento)
             << F(221, 1, "Código de protesto", N, protesta240(c.t()) ? QStringLiteral("1") : QStringLiteral("3"))
             << F(222, 2, "Dias de protesto", N,
                  protesta240(c.t()) ? QString::number(Dias(c.t().Vencimento, c.t().DataProtesto)) : QStringLiteral("0"))
             << K(224, QStringLiteral("1060")) << K(228, QStringLiteral("09")) << Zeros(230, 10) << Brancos(240, 1);
    return r;
}

TRegistro segmentoQ()
{
    TRegistro r = segmento240(QLatin1Char('Q'), 2);
    r.campos << F(18, 1, "Tipo de inscrição do pagador", N, pessoa240(c.t().Sacado.Pessoa))
             << F(19, 15, "CNPJ/CPF do pagador", NL, Inscricao(c.t().Sacado.CNPJCPF))
             << F(34, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado)
             << F(74, 40, "Endereço do pagador", A, endereco240(c.t().Sacado))
             << F(114, 15, "Bairro do pagador", A, c.t().Sacado.Bairro)
             << F(129, 8, "CEP do pagador", N, Digitos(c.t().Sacado.CEP))
             << F(137, 15, "Cidade do pagador", A, c.t().Sacado.Cidade) << F(152, 2, "UF do pagador", AL, c.t().Sacado.UF)
             << F(154, 1, "Tipo de inscrição do avalista", N, pessoa240(c.t().Sacado.SacadoAvalista.Pessoa))
             << F(155, 15, "CNPJ/CPF do avalista", NL, Inscricao(c.t().Sacado.SacadoAvalista.CNPJCPF))
             << F(170, 40, "Nome do avalista", A, c.t().Sacado.SacadoAvalista.NomeAvalista)
             << K(210, QStringLiteral("000")) << Brancos(213, 28);
    return r;
}

// The fine, which segments P and Q do not carry: its percentage from the day interest runs (the
// day after the due date without one).
TRegistro segmentoR()
{
    TRegistro r = segmento240(QLatin1Char('R'), 3);
    r.campos << K(18, QStringLiteral("0")) << Zeros(19, 8) << Zeros(27, 15) << K(42, QStringLiteral("0")) << Zeros(43, 8)
             << Zeros(51, 15) << K(66, QStringLiteral("2"))
             << F(67, 8, "Data da multa", D8, c.t().DataMoraJuros.isValid() ? c.t().DataMoraJuros : c.t().Vencimento.addDays(1))
             << F(75, 15, "Multa", N, Dinheiro::Centavos(c.t().PercentualMulta)) << Brancos(90, 110) << Zeros(200, 32)
             << Brancos(232, 9);
    return r;
}

// The batch's records (its header, the titles' segments, its trailer) and the file's, counted.
const TRegistro kTrailerLote240{QStringLiteral("trailer de lote"), 240,
                                {K(1, QStringLiteral("748")), K(4, QStringLiteral("0001")), K(8, QStringLiteral("5")),
                                 Brancos(9, 9), F(18, 6, "Registros do lote", N, c.iLinhas), Zeros(24, 92),
                                 Brancos(116, 125)}};

const TRegistro kTrailerArquivo240{QStringLiteral("trailer de arquivo"), 240,
                                   {K(1, QStringLiteral("748")), K(4, QStringLiteral("9999")), K(8, QStringLiteral("9")),
                                    Brancos(9, 9), K(18, QStringLiteral("000001")),
                                    F(24, 6, "Registros do arquivo", N, c.iLinhas + 2), K(30, QStringLiteral("000000")),
                                    Brancos(36, 205)}};

// ---- return tables ----------------------------------------------------------------------

// The occurrence texts: the rows both layouts share, then each layout's own.
QString textoOcorrencia(int iCodigo, bool b400)
{
    static const QHash<int, QString> comum = {
        {2, s("02-Entrada Confirmada")},
        {3, s("03-Entrada Rejeitada")},
        {6, s("06-Liquidação")},
        {9, s("09-Baixa")},
        {12, s("12-Confirmação do Recebimento Instrução de Abatimento")},
        {13, s("13-Confirmação do Recebimento Instrução de Cancelamento Abatimento")},
        {14, s("14-Confirmação do Recebimento Instrução Alteração de Vencimento")},
        {17, s("17-Liquidação após Baixa ou Liquidação Título não Registrado")},
        {19, s("19-Confirmação do Recebimento Instrução de Protesto")},
        {20, s("20-Confirmação do Recebimento Instrução de Sustação/Cancelamento de Protesto")},
        {23, s("23-Entrada de Título em Cartório")},
        {28, s("28-Débito de Tarifas Custas")},
        {30, s("30-Alteração Rejeitada")}};
    static const QHash<int, QString> so400 = {
        {10, s("10-Baixado Conforme Instruções da Cooperativa de Crédito")},
        {15, s("15-Liquidação em Cartório")},
        {24, s("24-Entrada Rejeitada Por Cep Irregular")},
        {27, s("27-Baixa Rejeitada")},
        {29, s("29-Rejeição do Pagador")},
        {32, s("32-Instrução Rejeitada")},
        {33, s("33-Confirmação de Pedido de Alteração de Outros Dados")},
        {34, s("34-Retirado de Cartório e Manutenção em Carteira")},
        {35, s("35-Aceite do Pagador")}};
    static const QHash<int, QString> so240 = {
        {7, s("07-Confirmação do Recebimento da Instrução de desconto")},
        {8, s("08-Confirmação do Recebimento do Cancelamento do desconto")},
        {24, s("24-Retirada de Cartório e Manutenção em Carteira")},
        {25, s("25-Protestado e Baixado")},
        {26, s("26-Instrução Rejeitada")},
        {27, s("27-Confirmação do Pedido de Alteração de Outros Dados")},
        {36, s("36-Baixa Rejeitada")},
        {51, s("51-Título Dda Reconhecido Pelo Pagador")},
        {52, s("52-Título Dda não Reconhecido Pelo Pagador")}};
    return TextoDaTabela(comum, b400 ? so400 : so240, iCodigo);
}

// Each layout's codes with their kinds and texts; a code of neither is another occurrence.
TTabelaOcorrencias ocorrencias(bool b400)
{
    struct L { int c; O k400, k240; };
    static const L kLinhas[] = {
        {2, O::toRetornoRegistroConfirmado, O::toRetornoRegistroConfirmado},
        {3, O::toRetornoRegistroRecusado, O::toRetornoRegistroRecusado},
        {6, O::toRetornoLiquidado, O::toRetornoLiquidado},
        {7, O::toTipoOcorrenciaNenhum, O::toRetornoRecebimentoInstrucaoConcederDesconto},
        {8, O::toTipoOcorrenciaNenhum, O::toRetornoRecebimentoInstrucaoCancelarDesconto},
        {9, O::toRetornoBaixado, O::toRetornoBaixado},
        {10, O::toRetornoBaixadoInstAgencia, O::toTipoOcorrenciaNenhum},
        {12, O::toRetornoRecebimentoInstrucaoConcederAbatimento, O::toRetornoRecebimentoInstrucaoConcederAbatimento},
        {13, O::toRetornoRecebimentoInstrucaoCancelarAbatimento, O::toRetornoRecebimentoInstrucaoCancelarAbatimento},
        {14, O::toRetornoRecebimentoInstrucaoAlterarVencimento, O::toRetornoRecebimentoInstrucaoAlterarVencimento},
        {15, O::toRetornoLiquidadoEmCartorio, O::toTipoOcorrenciaNenhum},
        {17, O::toRetornoLiquidadoAposBaixaOuNaoRegistro, O::toRetornoLiquidadoAposBaixaOuNaoRegistro},
        {19, O::toRetornoRecebimentoInstrucaoProtestar, O::toRetornoRecebimentoInstrucaoProtestar},
        {20, O::toRetornoRecebimentoInstrucaoSustarProtesto, O::toRetornoRecebimentoInstrucaoSustarProtesto},
        {23, O::toRetornoEntradaEmCartorio, O::toRetornoEntradaEmCartorio},
        {24, O::toRetornoEntradaRejeitaCEPIrregular, O::toRetornoRetiradoDeCartorio},
        {25, O::toTipoOcorrenciaNenhum, O::toRetornoBaixaPorProtesto},
        {26, O::toTipoOcorrenciaNenhum, O::toRetornoInstrucaoRejeitada},
        {27, O::toRetornoBaixaRejeitada, O::toRetornoAlteracaoUsoCedente},
        {28, O::toRetornoDebitoTarifas, O::toRetornoDebitoTarifas},
        {29, O::toRetornoRejeicaoSacado, O::toTipoOcorrenciaNenhum},
        {30, O::toRetornoAlteracaoDadosRejeitados, O::toRetornoAlteracaoDadosRejeitados},
        {32, O::toRetornoInstrucaoRejeitada, O::toTipoOcorrenciaNenhum},
        {33, O::toRetornoAlteracaoDadosNovaEntrada, O::toTipoOcorrenciaNenhum},
        {34, O::toRetornoRetiradoDeCartorio, O::toTipoOcorrenciaNenhum},
        {35, O::toRetornoAceiteSacado, O::toTipoOcorrenciaNenhum},
        {36, O::toTipoOcorrenciaNenhum, O::toRetornoBaixaRejeitada},
        {51, O::toTipoOcorrenciaNenhum, O::toRetornoTituloDDAReconhecidoPagador},
        {52, O::toTipoOcorrenciaNenhum, O::toRetornoTituloDDANaoReconhecidoPagador}};
    TTabelaOcorrencias t;
    for (const L& l : kLinhas)
        if (const O k = b400 ? l.k400 : l.k240; k != O::toTipoOcorrenciaNenhum)
            t << TOcorrenciaRetorno{l.c, k, textoOcorrencia(l.c, b400)};
    return t;
}

const TTabelaOcorrencias k400 = ocorrencias(true), k240 = ocorrencias(false);

using TMotivos = QHash<QString, QString>;

// The reasons of CNAB 240 by group: rejections (the FEBRABAN texts and the cooperative's own),
// the channel of a payment or write-off, the fees.
const TMotivos& rejeicoes240()
{
    static const TMotivos h = [] {
        static const char* const k[] = {
            "01 - Código do banco inválido", "02 - Código do registro detalhe inválido", "03 - Código do segmento inválido",
            "04 - Código de movimento não permitido para carteira", "05 - Código de movimento inválido",
            "06 - Tipo/número de inscrição do cedente inválidos", "07 - Agência/conta/DV inválido", "08 - Nosso número inválido",
            "09 - Nosso número duplicado", "10 - Carteira inválida", "11 - Forma de cadastramento do título inválido",
            "12 - Tipo de documento inválido", "13 - Identificação da emissão do bloqueto inválida",
            "14 - Identificação da distribuição do bloqueto inválida", "15 - Características da cobrança incompatíveis",
            "16 - Data de vencimento inválida", "17 - Data de vencimento anterior a data de emissão",
            "18 - Vencimento fora do prazo de operação",
            "19 - Título a cargo de bancos correspondentes com vencimento inferior a XX dias", "20 - Valor do título inválido",
            "21 - Espécie do título inválida", "22 - Espécie não permitida para a carteira", "23 - Aceite inválido",
            "24 - Data da emissão inválida", "25 - Data da emissão posterior a data", "26 - Código de juros de mora inválido",
            "27 - Valor/taxa de juros de mora inválido", "28 - Código do desconto inválido",
            "29 - Valor do desconto maior ou igual ao valor do título", "30 - Desconto a conceder não confere",
            "31 - Concessão de desconto - já existe desconto anterior", "32 - Valor do IOF inválido",
            "33 - Valor do abatimento inválido", "34 - Valor do abatimento maior ou igual ao valor do título",
            "35 - Abatimento a conceder não confere", "36 - Concessão de abatimento - já existe abatimento aAnterior",
            "37 - Código para protesto inválido", "38 - Prazo para protesto inválido",
            "39 - Pedido de protesto não permitido para o título", "40 - Título com ordem de protesto emitida",
            "41 - Pedido de cancelamento/sustação para títulos sem instrução de protesto",
            "42 - Código para baixa/devolução inválido", "43 - Prazo para baixa/devolução inválido",
            "44 - Código da moeda inválido", "45 - Nome do sacado não informado",
            "46 - Tipo/número de inscrição do sacado inválidos", "47 - Endereço do sacado não informado",
            "48 - CEP inválido", "49 - CEP sem praça de cobrança (não localizado)",
            "50 - CEP referente a um banco correspondente", "51 - CEP incompatível com a unidade da federação",
            "52 - Unidade da federação inválida", "53 - Tipo/número de inscrição do sacador/avalista inválidos",
            "54 - Sacador/Avalista não informado", "55 - Nosso número no banco correspondente não informado",
            "56 - Código do banco correspondente não informado", "57 - Código da multa inválido",
            "58 - Data da multa inválida", "59 - Valor/percentual da multa inválido",
            "60 - Movimento para título não cadastrado", "61 - Alteração da agência cobradora/DV inválida",
            "62 - Tipo de impressão inválido", "63 - Entrada para título já cadastrado", "64 - Número da linha inválido",
            "79 - Data de juros de mora inválida", "80 - Data do desconto inválida", "87 - e-mail/SMS enviado",
            "90 - e-mail devolvido - caixa postal cheia ",
            "97 - Rejeição da alteração do prazo limite de recebimento (a data deve ser informada no campo 28.3.p)",
            "99 - Rejeição da alteração do número do título dado pelo cedente",
            "A1 - Rejeição da alteração do número controle do participante", "A4 - Sacado DDA",
            "A5 - Registro Rejeitado – Título já Liquidado", "A7 -  Título já se encontra na situação Pretendida"};
        TMotivos r;
        for (const char* t : k)
            r.insert(s(t).left(2), s(t));
        return r;
    }();
    return h;
}

const TMotivos& canais240(bool bBaixa)
{
    static const TMotivos liquidacao = {
        {s("01"), s("01 - Por saldo")}, {s("02"), s("02 - Por conta")},
        {s("03"), s("03 - Liquidação no guichê de caixa em dinheiro")}, {s("04"), s("04 - Compensação eletrônica")},
        {s("05"), s("05 - Compensação convencional")}, {s("06"), s("06 - Por meio eletrônico")},
        {s("07"), s("07 - Após feriado local")}, {s("08"), s("08 - Em cartório")},
        {s("30"), s("30 - Liquidação no guichê de caixa em cheque")}, {s("31"), s("31 - Liquidação em banco correspondente")}};
    static const TMotivos baixa = [] {
        TMotivos r = liquidacao;
        r.insert({{s("09"), s("09 - Comandada banco")}, {s("10"), s("10 - Comandada cliente arquivo")},
                  {s("11"), s("11 - Comandada cliente on-line")}, {s("12"), s("12 - Decurso prazo - cliente")},
                  {s("13"), s("13 - Decurso prazo - banco")}, {s("14"), s("14 - Protestado")},
                  {s("15"), s("15 - Título excluído")}});
        return r;
    }();
    return bBaixa ? baixa : liquidacao;
}

const TMotivos& tarifas240()
{
    static const TMotivos h = {
        {s("01"), s("01 - Tarifa de extrato de posição")}, {s("02"), s("02 - Tarifa de manutenção de título vencido")},
        {s("03"), s("03 - Tarifa de sustação")}, {s("04"), s("04 - Tarifa de protesto")},
        {s("05"), s("05 - Tarifa de outras instruções")}, {s("06"), s("06 - Tarifa de outras ocorrências")},
        {s("08"), s("08 - Custas de protesto")}, {s("09"), s("09 - Custas de sustação de protesto")},
        {s("10"), s("10 - Custas de cartório distribuidor")}, {s("11"), s("11 - Custas de edital")},
        {s("12"), s("12 - Tarifa sobre devolução de título vencido")},
        {s("13"), s("13 - Tarifa sobre registro cobrada na baixa/liquidação")},
        {s("17"), s("17 - Tarifa sobre prorrogação de vencimento")},
        {s("18"), s("18 - Tarifa sobre alteração de abatimento/desconto")},
        {s("19"), s("19 - Tarifa sobre arquivo mensal (Em ser)")},
        {s("20"), s("20 - Tarifa sobre emissão de bloqueto pré-emitido pelo banco")}};
    return h;
}

// CNAB 400's reasons by kind; InstrucaoRejeitada and RegistroRecusado list their codes, whose
// texts are their own rows or else those of the lists before them.
const QHash<int, TMotivos>& motivos400()
{
    static const QHash<int, TMotivos> h = [] {
        QHash<int, TMotivos> r;
        const auto aceita = [](const char* t) { return TMotivos{{s("00"), s(t)}}; };
        r[int(O::toRetornoAbatimentoCancelado)] = aceita("00-Ocorrência aceita, abatimento cancelado");
        r[int(O::toRetornoAbatimentoConcedido)] = aceita("00-Ocorrência aceita, abatimento concedido");
        r[int(O::toRetornoBaixadoViaArquivo)] = aceita("00-Ocorrência aceita, baixado automaticamente via arquivo");
        r[int(O::toRetornoLiquidadoEmCartorio)] = aceita("00-Ocorrência aceita, liquidação em cartório");
        r[int(O::toRetornoRecebimentoInstrucaoSustarProtesto)] = aceita("00-Ocorrência aceita, sustação de protesto");
        r[int(O::toRetornoRegistroConfirmado)] = aceita("00-Ocorrência aceita, entrada confirmada");
        r[int(O::toRetornoVencimentoAlterado)] = aceita("00-Ocorrência aceita, vencimento alterado");
        r[int(O::toRetornoBaixadoInstAgencia)] = {{s("00"), s("00-Ocorrência aceita, baixado cfe. instruções na agência")},
                                              {s("14"), s("14-Titulo protestado")}};
        r[int(O::toRetornoEntradaRejeitaCEPIrregular)] = {{s("48"), s("48-CEP irregular")}};
        r[int(O::toRetornoOcorrenciasDoSacado)] = {{s("M2"), s("M2-Não reconhecimento da dívida pelo sacado")}};
        r[int(O::toRetornoRecebimentoInstrucaoProtestar)] = {{s("A"), s("A-Aceito")}, {s("D"), s("D-Desprezado")}};
        const TMotivos c567 = {{s("C5"), s("C5-Título rejeitado pela centralizadora")},
                               {s("C6"), s("C6-Título já liquidado")},
                               {s("C7"), s("C7-Título já baixado")}};
        const TMotivos comuns = {{s("08"), s("08-Nosso número inválido")},
                                 {s("15"), s("15-Agência\\Carteira\\Conta\\nosso número inválidos")},
                                 {s("60"), s("60-Movimento para título não cadastrado")}};
        TMotivos alteracao = c567;
        alteracao.insert(comuns);
        alteracao.insert({{s("01"), s("01-Código do Banco inválido")},
                          {s("05"), s("05-Código da ocorrência não numérico")},
                          {s("28"), s("28-Não implementado")},
                          {s("29"), s("29-Valor do desconto maior/igual ao valor do título")},
                          {s("33"), s("33-Valor do abatimento inválido")},
                          {s("34"), s("34-Valor do abatimento maior/igual ao valor do título")},
                          {s("38"), s("38-Prazo para protesto inválido")},
                          {s("39"), s("39-Pedido de protesto não permitido para o título")},
                          {s("40"), s("40-Título com ordem de protesto emitido")}});
        r[int(O::toRetornoAlteracaoDadosRejeitados)] = alteracao;
        TMotivos baixa = c567;
        baixa.insert(comuns);
        baixa.insert({{s("A1"), s("A1-Praça do sacado não cadastrada")},
                      {s("00"), s("00-Ocorrência aceita, baixa rejeitada")},
                      {s("07"), s("07-Agência\\Conta\\dígito inválidos")},
                      {s("10"), s("10-Carteira inválida")},
                      {s("40"), s("40-Título com ordem de protesto emitida")}});
        r[int(O::toRetornoBaixaRejeitada)] = baixa;
        r[int(O::toRetornoDebitoTarifas)] = {{s("A9"), s("A9-Tarifa de manutenção de título vencido")},
                                         {s("B1"), s("B1-Tarifa de baixa da carteira")},
                                         {s("B2"), s("B2-Não implementado")},
                                         {s("B3"), s("B3-Tarifa de registro de entrada do título")},
                                         {s("E1"), s("E1-Não implementado")},
                                         {s("F5"), s("F5-Tarifa de entrada na rede SICREDI")},
                                         {s("03"), s("03-Tarifa de sustação")},
                                         {s("04"), s("04-Tarifa de protesto")},
                                         {s("08"), s("08-Tarifa de custas de protesto")}};
        r[int(O::toRetornoEntradaEmCartorio)] = {{s("G2"), s("G2-Título aceito: sem a assinatura do sacado")},
                                             {s("G3"), s("G3-Título aceito: rasurado ou rasgado")},
                                             {s("G4"), s("G4-Título aceito: falta título(agência cedente deverá enviá-lo)")},
                                             {s("G6"), s("G6-Título aceito: sem endosso ou cedente irregular")},
                                             {s("G7"), s("G7-Título aceito: valor por extenso diferente do valor numérico")}};
        const QString a8 = s("A8-Recebimento da liquidação fora da rede Sicredi - via compensação eletrônica");
        r[int(O::toRetornoLiquidado)] = {
            {s("A8"), a8}, {s("C7"), c567.value(s("C7"))},
            {s("H5"), s("H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - Via compensação")},
            {s("H6"), s("H6-Recebimento de liquidação fora da rede Sicredi - VLB Superior - Via compensação")},
            {s("H8"), s("H8-Recebimento de liquidação fora da rede Sicredi - Contingência Via Compe")},
            {s("X1"), s("X1-Regularização centralizadora - Rede Sicredi")},
            {s("X2"), s("X2-Regularização centralizadora - Compensação")},
            {s("X3"), s("X3-Regularização centralizadora - Banco correspondente")},
            {s("X4"), s("X4-Regularização centralizadora - VLB Inferior - via Compensação")},
            {s("X5"), s("X5-Regularização centralizadora - VLB Superior - via Compensação")},
            {s("X0"), s("X0-Pago com cheque")},
            {s("X6"), s("X6-Pago com cheque - bloqueado 24 horas")},
            {s("X7"), s("X7-Pago com cheque - bloqueado 48 horas")},
            {s("X8"), s("X8-Pago com cheque - bloqueado 72 horas")},
            {s("X9"), s("X9-Pago com cheque - bloqueado 96 horas")},
            {s("XA"), s("XA-Pago com cheque - bloqueado 120 horas")},
            {s("XB"), s("XB-Pago com cheque - bloqueado 144 horas")},
            {s("00"), s("00-Ocorrência aceita, liquidação normal")}};
        r[int(O::toRetornoLiquidadoAposBaixaOuNaoRegistro)] = {
            {s("A8"), a8}, {s("C6"), c567.value(s("C6"))},
            {s("H5"), s("H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - via compensação")},
            {s("H6"), s("H6-Recebimento de liquidação fora da rede Sicredi - VLB Superior - via compensação")},
            {s("H8"), s("H8-Recebimento de liquidação fora da rede Sicredi - Contingência via compe")},
            {s("00"), s("00-Ocorrência aceita, liquidação após baixa")}};

        // the two long groups: their codes, their own rows, then the texts of the lists above
        TMotivos anteriores;
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            for (auto m = it->cbegin(); m != it->cend(); ++m)
                if (!anteriores.contains(m.key()) && m.key() != s("00"))
                    anteriores.insert(m.key(), m.value());
        anteriores.insert(s("05"), s("05-Código de ocorrência não numérico"));
        const auto grupo = [&anteriores](const QStringList& codigos, const TMotivos& proprios) {
            TMotivos g;
            for (const QString& c : codigos)
                if (const QString t = proprios.value(c, anteriores.value(c)); !t.isEmpty())
                    g.insert(c, t);
            return g;
        };
        const auto lista = [](const char* letras, const char* numeros) {
            QStringList l = s(letras).split(QLatin1Char(' '));
            for (const QString& n : s(numeros).split(QLatin1Char(' ')))
                l << n.rightJustified(2, QLatin1Char('0'));
            return l;
        };
        r[int(O::toRetornoInstrucaoRejeitada)] = grupo(
            lista("A1 A2 A4 A5 A6 B4 B5 B6 B7 B8 B9 C4 C5 C6 C7 D2 F3 F7 F8 F9 G1 G5 G8 G9 H1 L3 L4 J8 I9 K9 A3 C8 C9 J3 D1 K1",
                  "1 2 3 4 5 7 8 10 15 16 17 21 22 24 29 31 33 34 36 38 39 40 41 45 46 47 60"),
            {{s("A3"), s("A3-Cooperativa/agência depositária divergente: atualiza o cadastro de praças da Coop./agência beneficiária")},
             {s("J3"), s("J3-Rua/Número inexistente no endereço")},
             {s("I9"), s("I9-Não previsto no manual")},
             {s("04"), s("04-Código de ocorrência não permitida para a carteira")},
             {s("47"), s("47-Endereço do sacado não informado")}});
        r[int(O::toRetornoRegistroRecusado)] = grupo(
            lista("A1 A2 A3 B4 B5 B6 B7 B8 B9 C5 C6 D5 D7 F6 H7 H9 I1 I2 I3 I4 I5 I6 I7 I8 I9 J1 J2 J3 J4 J5 J6 J7 J8 J9 K1 "
                  "K2 K3 K4 K5 K6 K7 K8 K9 L1 L2 L3 L4 C4 C7 C8 C9",
                  "2 3 4 5 8 9 10 16 18 20 21 22 24 38 44 45 46 47 48 49 50 63"),
            {{s("A3"), s("A3-Agência depositária divergente: atualiza o cadastro de praças da agência cedente")},
             {s("I9"), s("I9-Confirmar se são 2 emitentes. Se sim, indicar os dados dos 2")},
             {s("J3"), s("J3-Rua/número inexistente no endereço")},
             {s("04"), s("04-Código da ocorrência não permitida para a carteira")},
             {s("47"), s("47-Endereco do sacado não informado")},
             {s("48"), s("48-CEP inválido")},
             {s("J4"), s("J4-Falta endossodo favorecido para o apresentante")},
             {s("K2"), s("K2-Título ja protestado")},
             {s("63"), s("63-Entrada para título já cadastrado")}});
        return r;
    }();
    return h;
}

// A reason's text under its title's kind: letter codes as they are, numbers in two digits; one
// the tables do not give reads as its code and the layout's other-reasons text.
QString textoMotivo(O tipo, const QString& sMotivo, bool b400)
{
    const QString m = sMotivo.trimmed();
    bool bNumero = false;
    const int n = m.toInt(&bNumero);
    const QString nn = bNumero ? QString::number(n).rightJustified(2, QLatin1Char('0')) : m;
    if (b400) {
        const auto g = motivos400().constFind(int(tipo));
        if (g == motivos400().constEnd())
            return nn + s(" - Motivos não identificados");
        return g->value(m, g->value(nn, nn + s(" - Outros Motivos")));
    }
    const TMotivos* g = nullptr;
    switch (tipo) {
    case O::toRetornoAlteracaoDadosRejeitados: case O::toRetornoInstrucaoRejeitada: case O::toRetornoRegistroConfirmado:
    case O::toRetornoRegistroRecusado: g = &rejeicoes240(); break;
    case O::toRetornoBaixado: g = &canais240(true); break;
    case O::toRetornoLiquidado: case O::toRetornoLiquidadoAposBaixaOuNaoRegistro: g = &canais240(false); break;
    case O::toRetornoDebitoTarifas: g = &tarifas240(); break;
    default: break;
    }
    return g ? g->value(nn, nn + s(" - Outros motivos")) : nn + s(" - Outros motivos");
}

class TLayoutSicredi : public TLayoutCnab {
public:
    // The beneficiary's code in the file header (CNAB 240 with the cooperative).
    QList<TCedenteNoRetorno> CedenteNoRetorno(bool b400) const override
    {
        if (b400)
            return {{0, {Lido(27, 5, "Código do beneficiário")}}};
        return {{0, {Lido(33, 5, "Código do beneficiário"), Lido(54, 4, "Agência")}}};
    }
    bool Tem400() const override { return true; }
    QStringList Header400(C c) const override { return Maiusculas({Monta(kHeader, c)}); }
    QStringList Detalhe400(C c) const override
    {
        QStringList r{MaiusculasAscii(Monta(formaA(c) ? kDetalheA : kDetalheC, c))};
        TContexto k = c;
        const auto mais = [&r, &k, &c](const TRegistro& reg) {
            k.iLinhas = c.iLinhas + int(r.size());
            r << MaiusculasAscii(Monta(reg, k));
        };
        if (!c.t().Informativo.isEmpty())
            mais(informativo(0));
        if (c.t().Informativo.size() >= 5)
            mais(informativo(1));
        if (temAvalista(c.t().Sacado.SacadoAvalista))
            mais(kAvalista);
        return r;
    }
    QStringList Trailer400(C c) const override { return Maiusculas({Monta(kTrailer, c)}); }

    bool Tem240() const override { return true; }
    QStringList Header240(C c) const override { return Maiusculas({Monta(kHeaderArquivo240, c), Monta(kHeaderLote240, c)}); }
    // Every title writes P and Q with movement "01", whatever its instruction, and R for its fine.
    QStringList Detalhe240(C c) const override
    {
        static const TRegistro p = segmentoP(), q = segmentoQ(), r = segmentoR();
        QStringList l{Monta(p, c), Monta(q, c)};
        if (c.t().PercentualMulta > 0)
            l << Monta(r, c);
        return l;
    }
    QStringList Trailer240(C c) const override { return {Monta(kTrailerLote240, c), Monta(kTrailerArquivo240, c)}; }
    // The printed number's nine digits at 38, the wallet at 58.
    QList<TRegistroRetorno> Retorno240() const override
    {
        return Cnab::Retorno240({F(38, 2, "Ano do nosso número", N, c.t().DataDocumento.toString(QStringLiteral("yy"))),
                                 F(40, 1, "Geração do nosso número", N, c.t().CodigoGeracao()),
                                 F(41, 5, "Nosso número", N, c.t().NossoNumero().right(5)),
                                 F(46, 1, "Dígito do nosso número", NR, c.boleto.Banco.CalcularDigitoVerificador(c.t())),
                                 F(58, 1, "Carteira", N, c.t().Carteira())},
                                {F(214, 10, "Motivos da cooperativa", A, c.t().MotivoRejeicaoComando.join(QString()))});
    }
    const TTabelaOcorrencias* Ocorrencias(bool b400) const override { return b400 ? &k400 : &k240; }
    // A CNAB 240 fee debit (segment T with occurrence 28) is no title, nor is its segment U.
    bool SemTitulo(const QString& l, bool b400) const override
    {
        return !b400 && l.mid(13, 1) == QStringLiteral("T") && l.mid(15, 2) == QStringLiteral("28");
    }
    // The reasons, described under the title's kind. CNAB 400: a protest instruction's acceptance
    // at 295; otherwise the reasons at 319, five for the registered wallets "1" and "A" (the first
    // always, the others when given), one for another. CNAB 240: the five of segment T at 214,
    // those given.
    void CompletaTitulo(TZvTitulo& t, const QString& l, bool b400) const override
    {
        const auto acrescenta = [&t, b400](const QString& m) {
            t.MotivoRejeicaoComando << m;
            t.DescricaoMotivoRejeicaoComando << textoMotivo(t.OcorrenciaOriginal, m, b400);
        };
        const auto dado = [](const QString& m) { return !m.trimmed().isEmpty() && m != QStringLiteral("00"); };
        if (!b400) {
            if (l.mid(13, 1) == QStringLiteral("T"))
                for (int i = 0; i < 5; ++i)
                    if (const QString m = l.mid(213 + 2 * i, 2); dado(m))
                        acrescenta(m);
            return;
        }
        if (l.mid(108, 2).toInt() == 19) {
            const QString a = l.mid(294, 1);
            t.MotivoRejeicaoComando << a;
            t.DescricaoMotivoRejeicaoComando << (a == QStringLiteral("A") ? s("A - Aceito") : s("D - Desprezado"));
            return;
        }
        const QString w = l.mid(13, 1);
        const int n = w == QStringLiteral("1") || w == QStringLiteral("A") ? 5 : 1;
        for (int i = 0; i < n; ++i)
            if (const QString m = l.mid(318 + 2 * i, 2); i == 0 || dado(m))
                acrescenta(m);
    }
    QList<TRegistroRetorno> Retorno400() const override
    {
        return Cnab::Retorno400(QStringLiteral("1"),
                                {F(48, 2, "Ano do nosso número", N, c.t().DataDocumento.toString(QStringLiteral("yy"))),
                                 F(50, 1, "Geração do nosso número", N, c.t().CodigoGeracao()),
                                 F(51, 5, "Nosso número", N, c.t().NossoNumero().right(5)),
                                 F(56, 1, "Dígito do nosso número", NR, c.boleto.Banco.CalcularDigitoVerificador(c.t()))},
                                329, TFormato::A8,
                                {F(14, 1, "Carteira da cooperativa", A, c.t().Carteira()),
                                 F(319, 10, "Motivos da cooperativa", A, c.t().MotivoRejeicaoComando.join(QString()))});
    }
};

#undef F
} // namespace Cnab::cnab_sicredi

const Cnab::TLayoutCnab& Cnab::LayoutSicredi()
{
    static const cnab_sicredi::TLayoutSicredi l;
    return l;
}
