// Banco do Brasil's remittances: CNAB 240 (segments P, Q and R per title) and CNAB 400 (detail
// "1", or "7" for agreements of seven digits, with its fine record "5").
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

#include <QRegularExpression>

namespace Cnab::cnab_brasil {

using C = const TContexto&;
using O = TZvTipoOcorrencia;

#define F CNAB_CAMPO

const TZvBancoBrasil& bb(C c) { return static_cast<const TZvBancoBrasil&>(c.boleto.Banco.BancoClass()); }

QString movimento(O o, bool b400)
{
    switch (o) {
    case O::toRemessaBaixar: return QStringLiteral("02");
    case O::toRemessaConcederAbatimento: return QStringLiteral("04");
    case O::toRemessaCancelarAbatimento: return QStringLiteral("05");
    case O::toRemessaAlterarVencimento: return QStringLiteral("06");
    case O::toRemessaProtestar: return QStringLiteral("09");
    case O::toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case O::toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("12");
    default: break;
    }
    if (!b400) {
        switch (o) {
        case O::toRemessaConcederDesconto: return QStringLiteral("07");
        case O::toRemessaCancelarDesconto: return QStringLiteral("08");
        case O::toRemessaDispensarJuros: return QStringLiteral("31");
        default: return QStringLiteral("01");
        }
    }
    switch (o) {
    case O::toRemessaCancelarDesconto: return QStringLiteral("32");
    case O::toRemessaCancelarInstrucaoProtestoBaixa: return QStringLiteral("10");
    case O::toRemessaDispensarJuros: return QStringLiteral("11");
    case O::toRemessaAlterarNumeroControle: return QStringLiteral("08");
    case O::toRemessaOutrasOcorrencias: return QStringLiteral("31");
    case O::toRemessaAlterarControleParticipante: return QStringLiteral("07");
    case O::toRemessaAlterarModalidade: return QStringLiteral("40");
    default: return QStringLiteral("01");
    }
}

QString especie(const QString& e, bool b400)
{
    static const QHash<QString, QString> h240 = {
        {QStringLiteral("DM"), QStringLiteral("02")}, {QStringLiteral("NP"), QStringLiteral("12")},
        {QStringLiteral("NS"), QStringLiteral("16")}, {QStringLiteral("RC"), QStringLiteral("17")},
        {QStringLiteral("DS"), QStringLiteral("04")}, {QStringLiteral("ND"), QStringLiteral("19")}};
    static const QHash<QString, QString> h400 = {
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("RC"), QStringLiteral("05")},
        {QStringLiteral("LC"), QStringLiteral("08")}, {QStringLiteral("DS"), QStringLiteral("12")},
        {QStringLiteral("ND"), QStringLiteral("13")}};
    return b400 ? h400.value(e, QStringLiteral("00")) : h240.value(e, e);
}

QString aceite(C c) { return c.t().Aceite == TZvAceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N"); }
int carteira(C c) { return c.t().Carteira().trimmed().toInt(); }
QString carteiraPrimeiro(C c) { return c.boleto.ListadeBoletos[0].Carteira(); }
QString nomeHeader(C c) { return c.ced().Nome; }

// The 20 positions of segment P's our-number and digit.
QString nossoNumero240(C c)
{
    const int v = carteira(c);
    const bool bCarteira = v == 11 || v == 12 || v == 15 || v == 17 || v == 31 || v == 51;
    if (bCarteira && c.ced().ResponEmissao != TZvResponEmissao::tbCliEmite && c.t().NossoNumero().toInt() == 0)
        return QString(20, QLatin1Char('0'));
    const QString nn = bb(c).ComporNossoNumero(c.t());
    return bb(c).SemDigito(c.t()) ? nn : nn + bb(c).CalcularDigitoVerificador(c.t());
}

QString codigoCarteira(C c)
{
    static const char kCarac[] = {'1', '2', '3', '4', '5'};
    const QChar k = QLatin1Char(kCarac[int(c.t().CaracTitulo)]);
    const int v = carteira(c);
    if ((v == 11 || v == 12) && k == QLatin1Char('1'))
        return QStringLiteral("1");
    if (((v == 11 || v == 17) && (k == QLatin1Char('2') || k == QLatin1Char('3'))) || v == 31)
        return QString(k);
    if (((v == 11 || v == 17) && k == QLatin1Char('4')) || v == 51)
        return QString(k);
    return QStringLiteral("7");
}

QString emissao(C c)
{
    switch (c.ced().ResponEmissao) {
    case TZvResponEmissao::tbCliEmite: return QStringLiteral("22");
    case TZvResponEmissao::tbBancoEmite: return QStringLiteral("11");
    case TZvResponEmissao::tbBancoReemite: return QStringLiteral("41");
    case TZvResponEmissao::tbBancoNaoReemite: return QStringLiteral("52");
    }
    return QStringLiteral("22");
}

QString protesto240(C c)
{
    if (!Protesta(c.t()))
        return QStringLiteral("3");
    return c.t().Vencimento.daysTo(c.t().DataProtesto) > 5 ? QStringLiteral("1") : QStringLiteral("2");
}
QString diasProtesto(C c) { return Protesta(c.t()) ? QString::number(Dias(c.t().Vencimento, c.t().DataProtesto)) : QStringLiteral("00"); }
bool juros(C c) { return c.t().ValorMoraJuros.Positivo(); }
bool desconto(C c) { return c.t().ValorDesconto.Positivo(); }
bool multa(C c) { return c.t().PercentualMulta > 0; }

const TRegistro kHeaderArquivo240{
    QStringLiteral("header de arquivo"), 240,
    {F(1, 3, "Banco", N, Banco3(c)), K(4, QStringLiteral("0000")), K(8, QStringLiteral("0")), Brancos(9, 9),
     F(18, 1, "Tipo de inscrição", N, TipoInscricao(c.ced().TipoInscricao())),
     F(19, 14, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())), F(33, 9, "Convênio", N, c.ced().Convenio),
     K(42, QStringLiteral("0014")), F(46, 2, "Carteira", N, carteiraPrimeiro(c)),
     F(48, 3, "Variação da carteira", N, c.ced().Modalidade.trimmed()), Brancos(51, 2),
     F(53, 5, "Agência", N, Digitos(c.ced().Agencia())), F(58, 1, "Dígito da agência", NR, c.ced().AgenciaDigito),
     F(59, 12, "Conta", N, Digitos(c.ced().Conta())), F(71, 1, "Dígito da conta", NR, c.ced().ContaDigito), Brancos(72, 1),
     F(73, 30, "Nome do beneficiário", A, nomeHeader(c)), F(103, 30, "Nome do banco", A, QStringLiteral("BANCO DO BRASIL")),
     Brancos(133, 10), K(143, QStringLiteral("1")), F(144, 8, "Data de geração", D8, c.agora.date()),
     F(152, 6, "Hora de geração", N, c.agora.time().toString(QStringLiteral("HHmmss"))),
     F(158, 6, "Número da remessa", N, c.iNumRemessa), K(164, QStringLiteral("083")), K(167, QStringLiteral("00000")),
     Brancos(172, 20), Zeros(192, 20), Brancos(212, 11), K(223, QStringLiteral("CSP")), K(226, QStringLiteral("000")),
     Brancos(229, 12)}};

const TRegistro kHeaderLote240{
    QStringLiteral("header de lote"), 240,
    {F(1, 3, "Banco", N, Banco3(c)), K(4, QStringLiteral("0001")), K(8, QStringLiteral("1")), K(9, QStringLiteral("R")),
     K(10, QStringLiteral("01")), K(12, QStringLiteral("00")), K(14, QStringLiteral("042")), Brancos(17, 1),
     F(18, 1, "Tipo de inscrição", N, TipoInscricao(c.ced().TipoInscricao())),
     F(19, 15, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())), F(34, 9, "Convênio", N, c.ced().Convenio),
     K(43, QStringLiteral("0014")), F(47, 2, "Carteira", N, carteiraPrimeiro(c)),
     F(49, 3, "Variação da carteira", N, c.ced().Modalidade.trimmed()), Brancos(52, 2),
     F(54, 5, "Agência", N, Digitos(c.ced().Agencia())), F(59, 1, "Dígito da agência", NR, c.ced().AgenciaDigito),
     F(60, 12, "Conta", N, Digitos(c.ced().Conta())), F(72, 1, "Dígito da conta", NR, c.ced().ContaDigito), Brancos(73, 1),
     F(74, 30, "Nome do beneficiário", A, c.ced().Nome), Brancos(104, 80), F(184, 8, "Número da remessa", N, c.iNumRemessa),
     F(192, 8, "Data de gravação", D8, c.agora.date()), Zeros(200, 8), Brancos(208, 33)}};

TRegistro segmento(QChar cSeg, C ctx)
{
    return Segmento3(cSeg, ctx, [](C c) { return QVariant(movimento(c.t().OcorrenciaOriginal, false)); });
}

TRegistro segmentoP(C ctx)
{
    TRegistro r = segmento(QLatin1Char('P'), ctx);
    r.campos << F(18, 5, "Agência", N, c.ced().Agencia()) << F(23, 1, "Dígito da agência", NR, c.ced().AgenciaDigito)
             << F(24, 12, "Conta", N, c.ced().Conta()) << F(36, 1, "Dígito da conta", NR, c.ced().ContaDigito) << Brancos(37, 1)
             << F(38, 20, "Nosso número", A, nossoNumero240(c)) << F(58, 1, "Carteira", N, codigoCarteira(c))
             << K(59, QStringLiteral("1")) << F(60, 1, "Tipo de documento", N, c.ced().TipoDocumento)
             << F(61, 2, "Emissão e distribuição", N, emissao(c)) << F(63, 15, "Número do documento", A, c.t().NumeroDocumento)
             << F(78, 8, "Vencimento", D8, c.t().Vencimento) << F(86, 15, "Valor do título", N, Cents(c.t().ValorDocumento))
             << K(101, QStringLiteral("00000 ")) << F(107, 2, "Espécie", A, especie(c.t().EspecieDoc, false))
             << F(109, 1, "Aceite", A, aceite(c)) << F(110, 8, "Data do documento", D8, c.t().DataDocumento)
             << F(118, 1, "Código de juros", N, juros(c) ? QStringLiteral("1") : QStringLiteral("3"))
             << F(119, 8, "Data dos juros", D8, juros(c) ? c.t().DataMoraJuros : QDate())
             << F(127, 15, "Juros de mora", N, juros(c) ? Cents(c.t().ValorMoraJuros) : QStringLiteral("0"))
             << F(142, 1, "Código de desconto", N,
                  !desconto(c) ? QStringLiteral("0") : (c.t().DataDesconto.isValid() ? QStringLiteral("1") : QStringLiteral("3")))
             << F(143, 8, "Data do desconto", D8, desconto(c) ? c.t().DataDesconto : QDate())
             << F(151, 15, "Desconto", N, desconto(c) ? Cents(c.t().ValorDesconto) : QStringLiteral("0"))
             << F(166, 15, "IOF", N, Cents(c.t().ValorIOF)) << F(181, 15, "Abatimento", N, Cents(c.t().ValorAbatimento))
             << F(196, 25, "Seu número", A, c.t().SeuNumero) << F(221, 1, "Código de protesto", N, protesto240(c))
             << F(222, 2, "Dias de protesto", N, diasProtesto(c)) << K(224, QStringLiteral("0")) << K(225, QStringLiteral("000"))
             << K(228, QStringLiteral("09")) << Zeros(230, 10) << Brancos(240, 1);
    return r;
}

QString tipoAvalista(const TZvSacadoAvalista& a)
{
    if (a.Pessoa == TZvPessoa::pJuridica)
        return QStringLiteral("2");
    return a.CNPJCPF.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
}

TRegistro segmentoQ(C ctx)
{
    TRegistro r = segmento(QLatin1Char('Q'), ctx);
    r.campos << Pagador240()
             << F(154, 1, "Tipo de inscrição do avalista", N, tipoAvalista(c.t().Sacado.SacadoAvalista))
             << F(155, 15, "CNPJ/CPF do avalista", N, Inscricao(c.t().Sacado.SacadoAvalista.CNPJCPF))
             << F(170, 40, "Nome do avalista", A, c.t().Sacado.SacadoAvalista.NomeAvalista) << K(210, QStringLiteral("000"))
             << Brancos(213, 28);
    return r;
}

TRegistro segmentoR(C ctx)
{
    TRegistro r = segmento(QLatin1Char('R'), ctx);
    r.campos << Zeros(18, 48) << F(66, 1, "Código da multa", N, multa(c) ? QStringLiteral("2") : QStringLiteral("0"))
             << F(67, 8, "Data da multa", D8, multa(c) ? c.t().DataMoraJuros : QDate())
             << F(75, 15, "Multa", N, multa(c) ? Dinheiro::Centavos(c.t().PercentualMulta) : 0) << Brancos(90, 110) << Zeros(200, 41);
    return r;
}

const TRegistro kTrailerLote240{
    QStringLiteral("trailer de lote"), 240,
    {F(1, 3, "Banco", N, Banco3(c)), K(4, QStringLiteral("0001")), K(8, QStringLiteral("5")), Brancos(9, 9),
     F(18, 6, "Registros do lote", N, 3 * (c.iTitulos + 1) - 1), Zeros(24, 92), Brancos(116, 125)}};

const TRegistro kTrailerArquivo240{
    QStringLiteral("trailer de arquivo"), 240,
    {F(1, 3, "Banco", N, Banco3(c)), K(4, QStringLiteral("9999")), K(8, QStringLiteral("9")), Brancos(9, 9),
     K(18, QStringLiteral("000001")), F(24, 6, "Registros do arquivo", N, 3 * (c.iTitulos + 1) + 1), Brancos(30, 211)}};

// ---- CNAB 400 ---------------------------------------------------------------------------

int tamConvenio(C c) { return int(c.ced().Convenio.trimmed().size()); }

const TRegistro kHeader400{
    QStringLiteral("header"), 400,
    {K(1, QStringLiteral("01REMESSA01")), F(12, 15, "Serviço", A, QStringLiteral("COBRANCA")),
     F(27, 4, "Agência", N, c.ced().Agencia().right(4)), F(31, 1, "Dígito da agência", A, c.ced().AgenciaDigito),
     F(32, 8, "Conta", N, c.ced().Conta().right(8)), F(40, 1, "Dígito da conta", A, c.ced().ContaDigito),
     F(41, 6, "Convênio", N, tamConvenio(c) <= 6 ? c.ced().Convenio.trimmed() : QStringLiteral("0")),
     F(47, 30, "Nome do beneficiário", A, c.ced().Nome), K(77, QStringLiteral("001")),
     F(80, 15, "Nome do banco", A, QStringLiteral("BANCODOBRASIL")), F(95, 6, "Data de gravação", D6, c.agora.date()),
     F(101, 7, "Número da remessa", N, c.iNumRemessa),
     F(108, 287, "Convênio líder", A,
       tamConvenio(c) <= 6 ? QString() : QString(22, QLatin1Char(' ')) + c.ced().Convenio.trimmed().rightJustified(7, QLatin1Char('0'))),
     K(395, QStringLiteral("000001"))}};

bool semNossoNumero400(C c)
{
    const int v = carteira(c);
    return v == 11 || v == 31 || v == 51 ||
           ((v == 12 || v == 15 || v == 17) && c.ced().ResponEmissao != TZvResponEmissao::tbCliEmite);
}

QString instrucoes400(C c, QString* pDias)
{
    const TZvTitulo& t = c.t();
    const QString i1 = t.Instrucao1.trimmed();
    const QString i2 = t.Instrucao2.trimmed().rightJustified(2, QLatin1Char('0'));
    if (!Protesta(t)) {
        *pDias = QStringLiteral("  ");
        return QStringLiteral("07") + i2;
    }
    const int d = Dias(t.Vencimento, t.DataProtesto);
    *pDias = QStringLiteral("  ");
    QString codigo = d == 3 ? QStringLiteral("03") : d == 4 ? QStringLiteral("04") : d == 5 ? QStringLiteral("05") : QStringLiteral("06");
    if (codigo == QStringLiteral("06"))
        *pDias = QString::number(d).rightJustified(2, QLatin1Char('0'));
    // an instruction of its own beside the protest the days call for goes as it was typed
    if (!i1.isEmpty() && i1 != codigo)
        codigo = i1.rightJustified(2, QLatin1Char('0'));
    return codigo + i2;
}

QList<TCampo> inicioDetalhe400()
{
    return {F(1, 1, "Tipo de registro", A, tamConvenio(c) > 6 ? QStringLiteral("7") : QStringLiteral("1")),
            F(2, 2, "Tipo de inscrição", N, c.ced().TipoInscricao() == TZvPessoa::pFisica ? QStringLiteral("01") : QStringLiteral("02")),
            F(4, 14, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())), F(18, 4, "Agência", N, c.ced().Agencia()),
            F(22, 1, "Dígito da agência", A, c.ced().AgenciaDigito), F(23, 8, "Conta", N, c.ced().Conta().right(8)),
            F(31, 1, "Dígito da conta", A, c.ced().ContaDigito)};
}

QList<TCampo> fimDetalhe400()
{
    return {F(102, 5, "Tipo de cobrança", A,
              (carteira(c) == 11 || carteira(c) == 17)
                  ? (c.ced().CaracTitulo == TZvCaracTitulo::tcVinculada    ? QStringLiteral("02VIN")
                     : c.ced().CaracTitulo == TZvCaracTitulo::tcDescontada ? QStringLiteral("04DSC")
                     : c.ced().CaracTitulo == TZvCaracTitulo::tcVendor     ? QStringLiteral("08VDR")
                                                                           : QString())
                  : QString()),
            F(107, 2, "Carteira", N, c.t().Carteira()), F(109, 2, "Código de ocorrência", N, movimento(c.t().OcorrenciaOriginal, true)),
            F(111, 10, "Número do documento", A, c.t().NumeroDocumento), F(121, 6, "Vencimento", D6, c.t().Vencimento),
            F(127, 13, "Valor do título", N, Cents(c.t().ValorDocumento)), K(140, QStringLiteral("001")),
            K(143, QStringLiteral("0000")), Brancos(147, 1), F(148, 2, "Espécie", N, especie(c.t().EspecieDoc, true)),
            F(150, 1, "Aceite", A, aceite(c)), F(151, 6, "Data de emissão", D6, c.t().DataDocumento),
            TCampo{157, 4, QStringLiteral("Instruções"), TFormato::N, [](C c) -> QVariant { QString d; return instrucoes400(c, &d); }},
            F(161, 13, "Juros de mora", N, Cents(c.t().ValorMoraJuros)),
            F(174, 6, "Data limite do desconto", N,
              !desconto(c) ? QStringLiteral("000000")
                           : (c.t().DataDesconto.isValid() && c.t().DataDesconto > QDate(2000, 1, 1)
                                  ? c.t().DataDesconto.toString(QStringLiteral("ddMMyy"))
                                  : QStringLiteral("777777"))),
            F(180, 13, "Desconto", N, Cents(c.t().ValorDesconto)), F(193, 13, "IOF", N, Cents(c.t().ValorIOF)),
            F(206, 13, "Abatimento", N, Cents(c.t().ValorAbatimento)),
            F(219, 2, "Tipo de inscrição do pagador", N,
              c.t().Sacado.Pessoa == TZvPessoa::pFisica
                  ? QStringLiteral("01")
                  : (c.t().Sacado.Pessoa == TZvPessoa::pJuridica ? QStringLiteral("02") : QStringLiteral("00"))),
            F(221, 14, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF)),
            F(235, 37, "Nome do pagador", A, c.t().Sacado.NomeSacado), Brancos(272, 3),
            F(275, 40, "Endereço do pagador", A,
              c.t().Sacado.Logradouro.trimmed() + QStringLiteral(", ") + c.t().Sacado.Numero.trimmed() + QStringLiteral(", ") +
                  c.t().Sacado.Complemento.trimmed()),
            F(315, 12, "Bairro do pagador", A, c.t().Sacado.Bairro.trimmed()),
            F(327, 8, "CEP do pagador", AL, Digitos(c.t().Sacado.CEP)), F(335, 15, "Cidade do pagador", A, c.t().Sacado.Cidade.trimmed()),
            F(350, 2, "UF do pagador", A, c.t().Sacado.UF),
            F(352, 40, "Mensagem", A, c.t().Mensagem.isEmpty() ? QString() : c.t().Mensagem.first()),
            TCampo{392, 2, QStringLiteral("Dias de protesto"), TFormato::A, [](C c) -> QVariant { QString d; instrucoes400(c, &d); return d; }},
            Brancos(394, 1), F(395, 6, "Sequência", N, c.iLinhas + 1)};
}

const TRegistro kDetalhe7{QStringLiteral("detalhe 7"), 400,
                          inicioDetalhe400()
                              + QList<TCampo>{F(32, 7, "Convênio", AL, c.ced().Convenio.trimmed()),
                                              F(39, 25, "Controle do participante", A, c.t().SeuNumero),
                                              F(64, 17, "Nosso número", N,
                                                semNossoNumero400(c) ? QStringLiteral("0") : bb(c).ComporNossoNumero(c.t())),
                                              K(81, QStringLiteral("0000")), Brancos(85, 7),
                                              F(92, 3, "Variação da carteira", N, c.ced().Modalidade.trimmed()), Zeros(95, 7)}
                              + fimDetalhe400()};

const TRegistro kDetalhe1{QStringLiteral("detalhe 1"), 400,
                          inicioDetalhe400()
                              + QList<TCampo>{F(32, 6, "Convênio", AL, c.ced().Convenio.trimmed()),
                                              F(38, 25, "Controle do participante", A, c.t().SeuNumero),
                                              F(63, 11, "Nosso número", N,
                                                semNossoNumero400(c) ? QStringLiteral("0") : bb(c).ComporNossoNumero(c.t())),
                                              F(74, 1, "Dígito do nosso número", A,
                                                semNossoNumero400(c) ? QString() : bb(c).CalcularDigitoVerificador(c.t())),
                                              K(75, QStringLiteral("0000")), Brancos(79, 7),
                                              F(86, 3, "Variação da carteira", N, c.ced().Modalidade.trimmed()), Zeros(89, 13)}
                              + fimDetalhe400()};

const TRegistro kMulta400{
    QStringLiteral("multa"), 400,
    {K(1, QStringLiteral("5")), K(2, QStringLiteral("99")), F(4, 1, "Código da multa", N, multa(c) ? QStringLiteral("2") : QStringLiteral("9")),
     F(5, 6, "Data da multa", D6, multa(c) ? c.t().DataMoraJuros : QDate()),
     F(11, 12, "Multa", N, Dinheiro::Centavos(c.t().PercentualMulta)), Brancos(23, 372), F(395, 6, "Sequência", N, c.iLinhas + 2)}};

const TRegistro kTrailer400{QStringLiteral("trailer"), 400,
                            {K(1, QStringLiteral("9")), Brancos(2, 393), F(395, 6, "Sequência", N, c.iLinhas + 1)}};


// The return occurrence tables of each layout: code, kind and the bank's text.
const TTabelaOcorrencias k240 = {
    {2, O::toRetornoRegistroConfirmado, s("02 – Entrada confirmada")},
    {3, O::toRetornoRegistroRecusado, s("03 – Entrada Rejeitada")},
    {4, O::toRetornoTransferenciaCarteiraEntrada, s("04 – Transferência de Carteira/Entrada")},
    {5, O::toRetornoTransferenciaCarteiraBaixa, s("05 – Transferência de Carteira/Baixa")},
    {6, O::toRetornoLiquidado, s("06 – Liquidação")},
    {9, O::toRetornoBaixaAutomatica, s("09 – Baixa")},
    {11, O::toRetornoTituloEmSer, s("11 – Títulos em Carteira (em ser)")},
    {12, O::toRetornoAbatimentoConcedido, s("12 – Confirmação Recebimento Instrução de Abatimento")},
    {13, O::toRetornoAbatimentoCancelado, s("13 – Confirmação Recebimento Instrução de Cancelamento Abatimento")},
    {14, O::toRetornoVencimentoAlterado, s("14 – Confirmação Recebimento Instrução Alteração de Vencimento")},
    {15, O::toRetornoBaixadoFrancoPagamento, s("15 – Franco de Pagamento")},
    {17, O::toRetornoLiquidadoSemRegistro, s("17 – Liquidação Após Baixa ou Liquidação Título Não Registrado")},
    {19, O::toRetornoRecebimentoInstrucaoProtestar, s("19 – Confirmação Recebimento Instrução de Protesto")},
    {20, O::toRetornoRecebimentoInstrucaoSustarProtesto, s("20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto")},
    {23, O::toRetornoEntradaEmCartorio, s("23 – Remessa a Cartório")},
    {24, O::toRetornoRetiradoDeCartorio, s("24 – Retirada de Cartório e Manutenção em Carteira")},
    {25, O::toRetornoBaixaPorProtesto, s("25 – Protestado e Baixado")},
    {26, O::toRetornoInstrucaoRejeitada, s("26 – Instrução Rejeitada")},
    {27, O::toRetornoAlteracaoUsoCedente, s("27 – Confirmação do Pedido de Alteração de Outros Dados")},
    {28, O::toRetornoDebitoTarifas, s("28 – Débito de Tarifas/Custas")},
    {29, O::toRetornoOcorrenciasDoSacado, s("29 – Ocorrências do Sacado")},
    {30, O::toRetornoAlteracaoDadosRejeitados, s("30 – Alteração de Dados Rejeitada")},
    {44, O::toRetornoChequeDevolvido, s("44 – Título pago com cheque devolvido")},
    {50, O::toRetornoChequePendenteCompensacao, s("50 – Título pago com cheque pendente de compensação")}};

const TTabelaOcorrencias k400 = {
    {2, O::toRetornoRegistroConfirmado, s("02-Confirmação de Entrada de Título")},
    {3, O::toRetornoComandoRecusado, s("03-Comando recusado")},
    {5, O::toRetornoLiquidadoSemRegistro, s("05-Liquidado sem registro")},
    {6, O::toRetornoLiquidado, s("06-Liquidação Normal")},
    {7, O::toRetornoLiquidadoPorConta, s("07-Liquidação por Conta")},
    {8, O::toRetornoLiquidadoSaldoRestante, s("08-Liquidação por Saldo")},
    {9, O::toRetornoBaixaAutomatica, s("09-Baixa de Título")},
    {10, O::toRetornoBaixaSolicitada, s("10-Baixa Solicitada")},
    {11, O::toRetornoTituloEmSer, s("11-Titulos em Ser")},
    {12, O::toRetornoAbatimentoConcedido, s("12-Abatimento Concedido")},
    {13, O::toRetornoAbatimentoCancelado, s("13-Abatimento Cancelado")},
    {14, O::toRetornoVencimentoAlterado, s("14-Alteração de Vencimento do Titulo")},
    {15, O::toRetornoLiquidadoEmCartorio, s("15-Liquidação em Cartório")},
    {16, O::toRetornoConfirmacaoAlteracaoJurosMora, s("16-Confirmação de alteração de juros de mora")},
    {19, O::toRetornoRecebimentoInstrucaoProtestar, s("19-Confirmação de recebimento de instruções para protesto")},
    {20, O::toRetornoDebitoEmConta, s("20-Débito em Conta")},
    {21, O::toRetornoNomeSacadoAlterado, s("21-Alteração do Nome do Sacado")},
    {22, O::toRetornoEnderecoSacadoAlterado, s("22-Alteração do Endereço do Sacado")},
    {23, O::toRetornoEntradaEmCartorio, s("23-Indicação de encaminhamento a cartório")},
    {24, O::toRetornoProtestoSustado, s("24-Sustar Protesto")},
    {25, O::toRetornoJurosDispensados, s("25-Dispensar Juros")},
    {28, O::toRetornoManutencaoTituloVencido, s("28-Manutenção de titulo vencido")},
    {31, O::toRetornoDescontoConcedido, s("31-Conceder desconto")},
    {32, O::toRetornoDescontoCancelado, s("32-Não conceder desconto")},
    {33, O::toRetornoDescontoRetificado, s("33-Retificar desconto")},
    {34, O::toRetornoAlterarDataDesconto, s("34-Alterar data para desconto")},
    {35, O::toRetornoRecebimentoInstrucaoAlterarJuros, s("35-Cobrar multa")},
    {36, O::toRetornoRecebimentoInstrucaoDispensarJuros, s("36-Dispensar multa")},
    {37, O::toRetornoDispensarIndexador, s("37-Dispensar indexador")},
    {38, O::toRetornoDispensarPrazoLimiteRecebimento, s("38-Dispensar prazo limite para recebimento")},
    {39, O::toRetornoAlterarPrazoLimiteRecebimento, s("39-Alterar prazo limite para recebimento")},
    {44, O::toRetornoChequeDevolvido, s("44-Título pago com cheque devolvido")},
    {46, O::toRetornoChequePendenteCompensacao, s("46-Título pago com cheque, aguardando compensação")},
    {72, O::toRetornoTipoCobrancaAlterado, s("72-Alteração de tipo de cobrança")},
    {96, O::toRetornoDespesasProtesto, s("96-Despesas de Protesto")},
    {97, O::toRetornoDespesasSustacaoProtesto, s("97-Despesas de Sustação de Protesto")},
    {98, O::toRetornoDebitoCustasAntecipadas, s("98-Débito de Custas Antecipadas")}};

// The reasons of a return: the layout's table first, then the rows both layouts share; empty
// for a reason neither lists.
QString febrabanMinusculas(int m)
{
    QString t = SemAcento(RecusasFebraban240().value(m)).toLower();
    if (t.isEmpty())
        return t;
    for (const char* sigla : {"cep", "dv", "iof"})
        t.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QString::fromLatin1(sigla))), QString::fromLatin1(sigla).toUpper());
    t[0] = t.at(0).toUpper();
    return t;
}

QString textoMotivo(O tipo, int m, bool b400)
{
    static const QHash<int, QString> canais = {
        {1, s("Por saldo")}, {2, s("Parcial")}, {3, s("No proprio banco")}, {4, s("Compensacao eletronica")},
        {5, s("Compensacao convencional")}, {6, s("Por meio eletronico")}, {7, s("Apos feriado local")}, {8, s("Em cartorio")},
        {9, s("Comandada banco")}, {10, s("Comandada cliente arquivo")}, {11, s("Comandada cliente on-line")},
        {12, s("Decurso prazo - cliente")}, {13, s("Decurso prazo - banco")}, {30, s("Liquidação no Guichê de Caixa em cheque")}};
    QString r;
    if (!b400) {
        switch (tipo) {
        case O::toRetornoBaixaAutomatica: case O::toRetornoLiquidado: case O::toRetornoLiquidadoSemRegistro: r = canais.value(m); break;
        case O::toRetornoDebitoTarifas: r = TarifasBrasil240().value(m); break;
        case O::toRetornoRegistroRecusado:
            if (m <= 67 || m == 88 || m == 99)
                r = febrabanMinusculas(m);
            break;
        default: break;
        }
    } else {
        switch (tipo) {
        case O::toRetornoComandoRecusado: r = RecusasBrasil400().value(m); break;
        case O::toRetornoLiquidado: case O::toRetornoLiquidadoEmCartorio: case O::toRetornoLiquidadoPorConta:
        case O::toRetornoLiquidadoSaldoRestante: case O::toRetornoLiquidadoSemRegistro: r = LiquidacoesBrasil400().value(m); break;
        case O::toRetornoTipoCobrancaAlterado: case O::toRetornoTituloPagoEmCheque: r = TipoCobrancaBrasil().value(m); break;
        default: break;
        }
    }
    if (!r.isEmpty())
        return r;
    switch (tipo) {
    case O::toRetornoBaixaAutomatica: case O::toRetornoBaixaSolicitada: case O::toRetornoDebitoEmConta: return BaixasBrasil(b400).value(m);
    case O::toRetornoRegistroConfirmado: return EntradasBrasil().value(m);
    default: return {};
    }
}

class TLayoutBrasil : public TLayoutCnab {
public:
    const TTabelaOcorrencias* Ocorrencias(bool b400) const override { return b400 ? &k400 : &k240; }
    // CNAB 400 (the seven-digit agreement's record "7"): the settlement code of a payment, the
    // reason at 87 of the codes 2 to 10; CNAB 240: segment T's five reasons that are given.
    void CompletaTitulo(TZvTitulo& t, const QString& l, bool b400) const override
    {
        if (!b400) {
            for (const QString& m : MotivosSegmentoT(l))
                AcrescentaMotivo(t, m, textoMotivo(t.OcorrenciaOriginal, m.trimmed().toInt(), false));
            return;
        }
        const int oc = l.mid(108, 2).toInt();
        if (oc == 5 || oc == 6 || oc == 7 || oc == 8 || oc == 15 || oc == 46) {
            t.CodigoLiquidacao = l.mid(108, 2);
            t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t.DUDuRozide(), t.OcorrenciaOriginal);
        }
        if (oc >= 2 && oc <= 10) {
            const QString m = l.mid(86, 2);
            AcrescentaMotivo(t, m, textoMotivo(t.OcorrenciaOriginal, m.trimmed().toInt(), true));
        }
    }
    bool Tem400() const override { return true; }
    bool Tem240() const override { return true; }
    QStringList Header240(C c) const override { return {Monta(kHeaderArquivo240, c), Monta(kHeaderLote240, c)}; }
    QStringList Detalhe240(C c) const override { return {Monta(segmentoP(c), c), Monta(segmentoQ(c), c), Monta(segmentoR(c), c)}; }
    QStringList Trailer240(C c) const override { return {Monta(kTrailerLote240, c), Monta(kTrailerArquivo240, c)}; }
    QStringList Header400(C c) const override { return Maiusculas({Monta(kHeader400, c)}); }
    QStringList Detalhe400(C c) const override
    {
        return Maiusculas({Monta(tamConvenio(c) > 6 ? kDetalhe7 : kDetalhe1, c), Monta(kMulta400, c)});
    }
    QStringList Trailer400(C c) const override { return Maiusculas({Monta(kTrailer400, c)}); }
    // The our-number of a seven-digit agreement: the agreement, then the title's ten digits.
    QList<TRegistroRetorno> Retorno400() const override
    {
        return Cnab::Retorno400(QStringLiteral("7"),
                                {F(64, 7, "Convênio do nosso número", N, c.ced().Convenio.trimmed()),
                                 F(71, 10, "Nosso número", N, c.t().NossoNumero())},
                                176, TFormato::D6,
                                {F(87, 2, "Motivo", A, c.t().MotivoRejeicaoComando.value(0, QStringLiteral("00")))});
    }
    QList<TRegistroRetorno> Retorno240() const override
    {
        return Cnab::Retorno240({F(38, 7, "Convênio do nosso número", N, c.ced().Convenio.trimmed()),
                                 F(45, 10, "Nosso número", N, c.t().NossoNumero())},
                                {F(214, 10, "Motivos", A, c.t().MotivoRejeicaoComando.join(QString()))});
    }
};

#undef F
} // namespace Cnab::cnab_brasil

const Cnab::TTabelaOcorrencias& Cnab::OcorrenciasBrasil(bool b400) { return b400 ? cnab_brasil::k400 : cnab_brasil::k240; }

const Cnab::TRegistro& Cnab::MultaBrasil400() { return cnab_brasil::kMulta400; }

const Cnab::TLayoutCnab& Cnab::LayoutBrasil()
{
    static const cnab_brasil::TLayoutBrasil l;
    return l;
}
