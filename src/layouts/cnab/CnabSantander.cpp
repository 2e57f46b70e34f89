// Santander's remittance in CNAB 400: header, detail "1" with a record "2" per message line,
// trailer with the count and the total; its return detail.
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

namespace Cnab::cnab_santander {

using C = const TContexto&;
using O = TZvTipoOcorrencia;

#define F CNAB_CAMPO

QString movimento400(O o)
{
    switch (o) {
    case O::toRemessaBaixar: return QStringLiteral("02");
    case O::toRemessaConcederAbatimento: return QStringLiteral("04");
    case O::toRemessaCancelarAbatimento: return QStringLiteral("05");
    case O::toRemessaAlterarVencimento: return QStringLiteral("06");
    case O::toRemessaAlterarControleParticipante: return QStringLiteral("07");
    case O::toRemessaAlterarNumeroControle: return QStringLiteral("08");
    case O::toRemessaProtestar: return QStringLiteral("09");
    case O::toRemessaCancelarInstrucaoProtesto: return QStringLiteral("18");
    case O::toRemessaNaoProtestar: return QStringLiteral("98");
    default: return QStringLiteral("01");
    }
}

// The wallet of the slip to the one-digit code of the file: 101 is 5, 201 is 6, 102 is 4.
QString codigoCarteira(C c)
{
    const int w = c.t().Carteira().trimmed().toInt();
    switch (w) {
    case 101: return QStringLiteral("5");
    case 201: return QStringLiteral("6");
    case 102: return QStringLiteral("4");
    default: return QString::number(w);
    }
}

QString agenciaCobradora(C c)
{
    return codigoCarteira(c) == QStringLiteral("5") ? Digitos(c.ced().Agencia()) + c.ced().AgenciaDigito : QStringLiteral("0");
}

QString especie(const QString& e)
{
    static const QHash<QString, QString> h = {
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("RC"), QStringLiteral("05")},
        {QStringLiteral("DS"), QStringLiteral("06")}, {QStringLiteral("LC"), QStringLiteral("07")}};
    return h.value(e.trimmed(), e);
}

QString diasProtesto(const TZvTitulo& t)
{
    return Protesta(t) ? QString::number(Dias(t.Vencimento, t.DataProtesto)) : QStringLiteral("00");
}

// A protesting title carries instruction "06": in the first instruction when it is empty, else
// in the second, unless one of them already says it.
QString instrucao(const TZvTitulo& t, int i)
{
    const QString i1 = t.Instrucao1.trimmed(), i2 = t.Instrucao2.trimmed();
    const QString p = QStringLiteral("06");
    if (!Protesta(t) || i1 == p || i2 == p)
        return i == 1 ? i1 : i2;
    if (i1.isEmpty())
        return i == 1 ? p : i2;
    return i == 1 ? i1 : p;
}

QString pessoa(TZvPessoa p)
{
    return p == TZvPessoa::pFisica ? QStringLiteral("01") : p == TZvPessoa::pJuridica ? QStringLiteral("02") : QStringLiteral("99");
}

QString dv(C c) { return c.boleto.Banco.CalcularDigitoVerificador(c.t()); }

const TRegistro kHeader{
    QStringLiteral("header"), 400,
    {K(1, QStringLiteral("01REMESSA01")), F(12, 15, "Serviço", A, QStringLiteral("COBRANCA")),
     F(27, 20, "Código de transmissão", N, c.ced().CodigoTransmissao.trimmed()),
     F(47, 30, "Nome do beneficiário", A, c.ced().Nome), K(77, QStringLiteral("033")),
     F(80, 15, "Nome do banco", A, QStringLiteral("SANTANDER")), F(95, 6, "Data de gravação", D6, c.agora.date()),
     Zeros(101, 16), Brancos(117, 275), K(392, QStringLiteral("000")), K(395, QStringLiteral("000001"))}};

const TRegistro kDetalhe{
    QStringLiteral("detalhe"), 400,
    {K(1, QStringLiteral("1")),
     F(2, 2, "Tipo de inscrição", N, c.ced().TipoInscricao() == TZvPessoa::pJuridica ? QStringLiteral("02") : QStringLiteral("01")),
     F(4, 14, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())),
     F(18, 20, "Código de transmissão", NR, c.ced().CodigoTransmissao.trimmed()),
     F(38, 25, "Seu número", A, c.t().SeuNumero), F(63, 7, "Nosso número", N, c.t().NossoNumero().right(7)),
     F(70, 1, "Dígito do nosso número", NR, dv(c)), F(71, 6, "Data do abatimento", D6, Data2000(c.t().DataAbatimento)),
     Brancos(77, 1), F(78, 1, "Multa", N, c.t().PercentualMulta > 0 ? QStringLiteral("4") : QStringLiteral("0")),
     F(79, 4, "Percentual de multa", N, Dinheiro::Centavos(c.t().PercentualMulta)), K(83, QStringLiteral("00")), Zeros(85, 13),
     Brancos(98, 4), F(102, 6, "Data da mora", D6, Data2000(c.t().DataMoraJuros)), F(108, 1, "Carteira", N, codigoCarteira(c)),
     F(109, 2, "Código de ocorrência", N, movimento400(c.t().OcorrenciaOriginal)),
     F(111, 10, "Número do documento", A, c.t().NumeroDocumento), F(121, 6, "Vencimento", D6, c.t().Vencimento),
     F(127, 13, "Valor do título", N, Cents(c.t().ValorDocumento)), K(140, QStringLiteral("033")),
     F(143, 5, "Agência cobradora", N, agenciaCobradora(c)), F(148, 2, "Espécie", AL, especie(c.t().EspecieDoc)),
     K(150, QStringLiteral("N")), F(151, 6, "Data de emissão", D6, c.t().DataDocumento),
     F(157, 2, "Instrução 1", N, instrucao(c.t(), 1)), F(159, 2, "Instrução 2", N, instrucao(c.t(), 2)),
     F(161, 13, "Juros de mora", N, Cents(c.t().ValorMoraJuros)),
     F(174, 6, "Data do desconto", D6, Data2000(c.t().DataDesconto)), F(180, 13, "Desconto", N, Cents(c.t().ValorDesconto)),
     F(193, 13, "IOF", N, Cents(c.t().ValorIOF)), F(206, 13, "Abatimento", N, Cents(c.t().ValorAbatimento)),
     F(219, 2, "Tipo de inscrição do pagador", N, pessoa(c.t().Sacado.Pessoa)),
     F(221, 14, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF)), F(235, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado),
     F(275, 40, "Endereço do pagador", A, c.t().Sacado.Logradouro + QLatin1Char(' ') + c.t().Sacado.Numero),
     F(315, 12, "Bairro do pagador", A, c.t().Sacado.Bairro), F(327, 8, "CEP do pagador", A, Digitos(c.t().Sacado.CEP)),
     F(335, 15, "Cidade do pagador", A, c.t().Sacado.Cidade), F(350, 2, "UF do pagador", A, c.t().Sacado.UF),
     F(352, 30, "Sacador/avalista", A,
       c.ced().TipoInscricao() == TZvPessoa::pJuridica ? QString() : c.t().Sacado.SacadoAvalista.NomeAvalista),
     K(382, QStringLiteral(" I")), F(384, 2, "Dígito da conta", AL, c.ced().ContaDigito), Brancos(386, 6),
     F(392, 2, "Dias de protesto", N, diasProtesto(c.t())), Brancos(394, 1), F(395, 6, "Sequência", N, c.iLinhas + 1)}};

TRegistro mensagem(int i)
{
    return {QStringLiteral("mensagem %1").arg(i + 1), 400,
            {K(1, QStringLiteral("2")), Brancos(2, 16),
             F(18, 20, "Código de transmissão", N, c.ced().CodigoTransmissao),
             Brancos(38, 10), K(48, QStringLiteral("01")),
             {50, 50, QStringLiteral("Mensagem"), TFormato::A, [i](C c) { return QVariant(c.t().Mensagem.value(i)); }},
             Brancos(100, 283), K(383, QStringLiteral("I")), F(384, 2, "Dígito da conta", AL, c.ced().ContaDigito),
             Brancos(386, 6), F(392, 2, "Dias de protesto", N, diasProtesto(c.t())), Brancos(394, 1),
             {395, 6, QStringLiteral("Sequência"), TFormato::N, [i](C c) { return QVariant(c.iLinhas + i + 2); }}}};
}

const TRegistro kTrailer{QStringLiteral("trailer"), 400,
                         {K(1, QStringLiteral("9")), F(2, 6, "Registros", N, c.iLinhas + 1),
                          F(8, 13, "Valor total", N, QString::number(TotalCentavos(c))), Zeros(21, 374),
                          F(395, 6, "Sequência", N, c.iLinhas + 1)}};

// ---- CNAB 240 ---------------------------------------------------------------------------

QString movimento240(O o)
{
    switch (o) {
    case O::toRemessaConcederDesconto: return QStringLiteral("10");
    case O::toRemessaCancelarDesconto: return QStringLiteral("11");
    default: return movimento400(o);
    }
}

QString inscricao(C c) { return c.ced().TipoInscricao() == TZvPessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1"); }
QString agencia5(C c) { return (Digitos(c.ced().Agencia()) + c.ced().AgenciaDigito).rightJustified(5, QLatin1Char('0')); }
QString conta10(C c) { return (Digitos(c.ced().Conta()).right(9) + Digitos(c.ced().ContaDigito)).rightJustified(10, QLatin1Char('0')); }

QString caracteristica(TZvCaracTitulo t)
{
    switch (t) {
    case TZvCaracTitulo::tcVinculada: return QStringLiteral("5");
    case TZvCaracTitulo::tcCaucionada: return QStringLiteral("3");
    case TZvCaracTitulo::tcDescontada: return QStringLiteral("4");
    case TZvCaracTitulo::tcSimples: return QStringLiteral("1");
    default: throw TErroBoleto(QStringLiteral("Característica do título sem código no Santander."));
    }
}

QString especie240(const QString& e)
{
    static const QHash<QString, QString> h = {
        {QStringLiteral("DM"), QStringLiteral("02")}, {QStringLiteral("DS"), QStringLiteral("04")},
        {QStringLiteral("NP"), QStringLiteral("12")}, {QStringLiteral("NR"), QStringLiteral("13")},
        {QStringLiteral("RC"), QStringLiteral("17")}, {QStringLiteral("AP"), QStringLiteral("20")},
        {QStringLiteral("CH"), QStringLiteral("97")}};
    static const QStringList codigos = {QStringLiteral("02"), QStringLiteral("04"), QStringLiteral("12"), QStringLiteral("13"),
                                        QStringLiteral("17"), QStringLiteral("20"), QStringLiteral("97"), QStringLiteral("98")};
    const QString k = e.trimmed();
    if (h.contains(k))
        return h.value(k);
    if (codigos.contains(k))
        return k;
    throw TErroBoleto(QStringLiteral("Espécie de documento informada incorretamente!"));
}

QDate dataJuros(const TZvTitulo& t) { return t.ValorMoraJuros.Positivo() ? t.DataMoraJuros : QDate(); }

// The protest code (instruction 1: "1" when it is empty and the title protests, "0" when it
// does not) and the write-off code (instruction 2, "2" when empty); the title is not changed.
QString codigoProtesto(const TZvTitulo& t)
{
    if (!Protesta(t))
        return QStringLiteral("0");
    const QString i = t.Instrucao1.trimmed();
    if (i.isEmpty())
        return QStringLiteral("1");
    if (!QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("9")}.contains(i))
        throw TErroBoleto(QStringLiteral("Código de protesto informado incorretamente!"));
    return i;
}
QString codigoBaixa(const TZvTitulo& t)
{
    const QString i = t.Instrucao2.trimmed();
    if (i.isEmpty())
        return QStringLiteral("2");
    if (!QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}.contains(i))
        throw TErroBoleto(QStringLiteral("Código de Baixa/Devolução informado incorretamente!"));
    return i;
}
QString pessoa240(TZvPessoa p)
{
    return p == TZvPessoa::pFisica ? QStringLiteral("1") : p == TZvPessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("9");
}
QString linha(C c, int i) { return c.t().Mensagem.value(i); }
QString mensagemS(C c)
{
    if (c.t().Mensagem.size() <= 2)
        return {};
    QString r;
    for (int i = 2; i < qMin(7, int(c.t().Mensagem.size())); ++i)
        r += c.t().Mensagem.at(i).leftJustified(40, QLatin1Char(' '), true);
    return r;
}

const TRegistro kHeaderArquivo240{
    QStringLiteral("header de arquivo"), 240,
    {K(1, QStringLiteral("033")), K(4, QStringLiteral("0000")), K(8, QStringLiteral("0")), Brancos(9, 8),
     F(17, 1, "Tipo de inscrição", N, inscricao(c)), F(18, 15, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())),
     F(33, 15, "Código de transmissão", AL, c.ced().CodigoTransmissao.trimmed()), Brancos(48, 25),
     F(73, 30, "Nome do beneficiário", A, c.ced().Nome), F(103, 30, "Nome do banco", A, QStringLiteral("BANCO SANTANDER")),
     Brancos(133, 10), K(143, QStringLiteral("1")), F(144, 8, "Data de geração", D8, c.agora.date()), Brancos(152, 6),
     F(158, 6, "Número da remessa", N, c.iNumRemessa), K(164, QStringLiteral("040")), Brancos(167, 74)}};

const TRegistro kHeaderLote240{
    QStringLiteral("header de lote"), 240,
    {K(1, QStringLiteral("033")), K(4, QStringLiteral("0001")), K(8, QStringLiteral("1")), K(9, QStringLiteral("R")),
     K(10, QStringLiteral("01")), Brancos(12, 2), K(14, QStringLiteral("030")), Brancos(17, 1),
     F(18, 1, "Tipo de inscrição", N, inscricao(c)), F(19, 15, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())),
     Brancos(34, 20), F(54, 15, "Código de transmissão", AL, c.ced().CodigoTransmissao.trimmed()), Brancos(69, 5),
     F(74, 30, "Nome do beneficiário", A, c.ced().Nome), Brancos(104, 80), F(184, 8, "Número da remessa", N, c.iNumRemessa),
     F(192, 8, "Data de gravação", D8, c.agora.date()), Brancos(200, 41)}};

// A segment's sequence in the batch: the records already written after the two headers.
TRegistro segmento(QChar cSeg, int iNoTitulo)
{
    QList<TCampo> inicio = InicioSegmento(cSeg, 0, [](C c) { return QVariant(movimento240(c.t().OcorrenciaOriginal)); });
    inicio[3].fonte = [iNoTitulo](C c) { return QVariant(c.iLinhas - 2 + iNoTitulo + 1); };
    return {QStringLiteral("segmento ") + cSeg, 240, inicio};
}

TRegistro segmentoP()
{
    TRegistro r = segmento(QLatin1Char('P'), 0);
    r.campos << F(18, 4, "Agência", N, agencia5(c).left(4)) << F(22, 1, "Dígito da agência", N, agencia5(c).mid(4))
             << F(23, 9, "Conta", N, conta10(c).left(9)) << F(32, 1, "Dígito da conta", N, conta10(c).mid(9))
             << F(33, 9, "Conta cobrança", N, conta10(c).left(9)) << F(42, 1, "Dígito da conta cobrança", N, conta10(c).mid(9))
             << Brancos(43, 2) << F(45, 12, "Nosso número", N, c.t().NossoNumero()) << F(57, 1, "Dígito do nosso número", NR, dv(c))
             << F(58, 1, "Característica", N, caracteristica(c.t().CaracTitulo))
             << F(59, 1, "Tipo de carteira", N, c.ced().TipoCarteira == TZvTipoCarteira::tctRegistrada ? QStringLiteral("1") : QStringLiteral("2"))
             << F(60, 1, "Tipo de documento", N, c.ced().TipoDocumento == 2 ? QStringLiteral("2") : QStringLiteral("1"))
             << Brancos(61, 2) << F(63, 15, "Seu número", A, c.t().SeuNumero) << F(78, 8, "Vencimento", D8, c.t().Vencimento)
             << F(86, 15, "Valor do título", N, Cents(c.t().ValorDocumento)) << K(101, QStringLiteral("00000")) << Brancos(106, 1)
             << F(107, 2, "Espécie", N, especie240(c.t().EspecieDoc))
             << F(109, 1, "Aceite", A, c.t().Aceite == TZvAceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N"))
             << F(110, 8, "Data do documento", D8, c.t().DataDocumento)
             << F(118, 1, "Código de juros", N, c.t().ValorMoraJuros.Positivo() ? QStringLiteral("1") : QStringLiteral("3"))
             << F(119, 8, "Data dos juros", D8, dataJuros(c.t())) << F(127, 15, "Juros de mora", N, Cents(c.t().ValorMoraJuros))
             << F(142, 1, "Código de desconto", N, QString::number(int(c.t().TipoDesconto)))
             << F(143, 8, "Data do desconto", D8, c.t().ValorDesconto.Positivo() ? c.t().DataDesconto : QDate())
             << F(151, 15, "Desconto", N, Cents(c.t().ValorDesconto)) << F(166, 15, "IOF", N, Cents(c.t().ValorIOF))
             << F(181, 15, "Abatimento", N, Cents(c.t().ValorAbatimento)) << F(196, 25, "Identificação do título", A, c.t().NossoNumero())
             << F(221, 1, "Código de protesto", N, codigoProtesto(c.t()))
             << F(222, 2, "Dias de protesto", N, Protesta(c.t()) ? QString::number(Dias(c.t().Vencimento, c.t().DataProtesto)) : QStringLiteral("0"))
             << F(224, 1, "Código de baixa", N, codigoBaixa(c.t())) << K(225, QStringLiteral("0"))
             << F(226, 2, "Dias de baixa", N, c.t().DataBaixa.isValid() ? QString::number(Dias(c.t().DataBaixa, c.t().Vencimento)) : QStringLiteral("0"))
             << K(228, QStringLiteral("00")) << Brancos(230, 11);
    return r;
}

TRegistro segmentoQ()
{
    TRegistro r = segmento(QLatin1Char('Q'), 1);
    r.campos << F(18, 1, "Tipo de inscrição do pagador", N, pessoa240(c.t().Sacado.Pessoa))
             << F(19, 15, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF))
             << F(34, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado.trimmed())
             << F(74, 40, "Endereço do pagador", A,
                  c.t().Sacado.Logradouro + QLatin1Char(' ') + c.t().Sacado.Numero + QLatin1Char(' ') + c.t().Sacado.Complemento)
             << F(114, 15, "Bairro do pagador", A, c.t().Sacado.Bairro.trimmed())
             << F(129, 8, "CEP do pagador", N, Digitos(c.t().Sacado.CEP))
             << F(137, 15, "Cidade do pagador", A, c.t().Sacado.Cidade.trimmed()) << F(152, 2, "UF do pagador", A, c.t().Sacado.UF)
             << F(154, 1, "Tipo de inscrição do avalista", N,
                  c.t().Sacado.SacadoAvalista.CNPJCPF.isEmpty() ? QStringLiteral("0") : pessoa240(c.t().Sacado.SacadoAvalista.Pessoa))
             << F(155, 15, "CNPJ/CPF do avalista", N, Inscricao(c.t().Sacado.SacadoAvalista.CNPJCPF))
             << F(170, 40, "Nome do avalista", A, c.t().Sacado.SacadoAvalista.NomeAvalista)
             << K(210, QStringLiteral("000000000000")) << Brancos(222, 19);
    return r;
}

TRegistro segmentoR()
{
    TRegistro r = segmento(QLatin1Char('R'), 2);
    r.campos << K(18, QStringLiteral("0")) << Zeros(19, 8) << Zeros(27, 15) << Brancos(42, 24) << F(66, 1, "Código da multa", N, c.t().PercentualMulta > 0 ? QStringLiteral("1") : QStringLiteral("0"))
             << F(67, 8, "Data da multa", D8, dataJuros(c.t()))
             // the fine's value in cents: the percentage of the title's value
             << F(75, 15, "Multa", N, TCentavos::DeCentavos(c.t().ValorDocumento.Centavos()).Percentual(c.t().PercentualMulta).Centavos())
             << Brancos(90, 10) << F(100, 40, "Mensagem 1", A, linha(c, 0)) << F(140, 40, "Mensagem 2", A, linha(c, 1))
             << Brancos(180, 61);
    return r;
}

TRegistro segmentoS()
{
    TRegistro r = segmento(QLatin1Char('S'), 3);
    r.campos << K(18, QStringLiteral("2")) << F(19, 200, "Mensagens 3 a 7", A, mensagemS(c)) << Brancos(219, 22);
    return r;
}

const TRegistro kTrailerLote240{QStringLiteral("trailer de lote"), 240,
                                {K(1, QStringLiteral("033")), K(4, QStringLiteral("0001")), K(8, QStringLiteral("5")),
                                 Brancos(9, 9), F(18, 6, "Registros do lote", N, c.iLinhas), Brancos(24, 217)}};

const TRegistro kTrailerArquivo240{QStringLiteral("trailer de arquivo"), 240,
                                   {K(1, QStringLiteral("033")), K(4, QStringLiteral("9999")), K(8, QStringLiteral("9")),
                                    Brancos(9, 9), K(18, QStringLiteral("000001")),
                                    F(24, 6, "Registros do arquivo", N, c.iLinhas + 2), Brancos(30, 211)}};

class TLayoutSantander : public TLayoutCnab {
public:
    // CNAB 400 names the beneficiary in its first detail, CNAB 240 in its file header.
    QList<TCedenteNoRetorno> CedenteNoRetorno(bool b400) const override
    {
        if (b400)
            return {{1, {Lido(4, 14, "CNPJ/CPF"), Lido(18, 4, "Agência")}}};
        return {{0, {Lido(19, 14, "CNPJ/CPF"), Lido(33, 4, "Agência"), Lido(38, 9, "Conta")}}};
    }
    bool Tem400() const override { return true; }
    QStringList Header400(C c) const override { return Maiusculas({Monta(kHeader, c)}); }
    QStringList Detalhe400(C c) const override
    {
        QStringList r{Monta(kDetalhe, c)};
        for (int i = 0; i < c.t().Mensagem.size(); ++i)
            r << Monta(mensagem(i), c);
        return Maiusculas(r);
    }
    QStringList Trailer400(C c) const override { return Maiusculas({Monta(kTrailer, c)}); }

    bool Tem240() const override { return true; }
    QStringList Header240(C c) const override { return Maiusculas({Monta(kHeaderArquivo240, c), Monta(kHeaderLote240, c)}); }
    // An entry writes P, Q, R and S; any other instruction its segment P alone.
    QStringList Detalhe240(C c) const override
    {
        static const TRegistro p = segmentoP(), q = segmentoQ(), r = segmentoR(), s = segmentoS();
        if (movimento240(c.t().OcorrenciaOriginal) != QStringLiteral("01"))
            return {Monta(p, c)};
        return {Monta(p, c), Monta(q, c), Monta(r, c), Monta(s, c)};
    }
    QStringList Trailer240(C c) const override { return {Monta(kTrailerLote240, c), Monta(kTrailerArquivo240, c)}; }
    // Segment T of Santander (number and digit at 41, document at 55, due date at 70, value at
    // 78) with the FEBRABAN segment U.
    QList<TRegistroRetorno> Retorno240() const override
    {
        QList<TRegistroRetorno> r = Cnab::Retorno240({});
        r[0].registro = ComLacunas(
            QStringLiteral("segmento T"), 240,
            {K(1, QStringLiteral("033")), K(4, QStringLiteral("0001")), K(8, QStringLiteral("3")),
             F(9, 5, "Sequência no lote", N, 2 * c.iTitulo + 1), K(14, QStringLiteral("T")),
             F(16, 2, "Código de ocorrência", N, c.t().OcorrenciaRetorno), F(41, 12, "Nosso número", N, c.t().NossoNumero()),
             F(53, 1, "Dígito do nosso número", NR, dv(c)), F(55, 15, "Número do documento", A, c.t().NumeroDocumento),
             F(70, 8, "Vencimento", D8, c.t().Vencimento), F(78, 15, "Valor do título", N, Cents(c.t().ValorDocumento)),
             motivo(209, 2, 0), motivo(211, 2, 1), motivo(213, 2, 2), motivo(215, 2, 3), motivo(217, 2, 4)});
        return r;
    }
    // The reasons: CNAB 400's three of three digits at 137, CNAB 240's five of two at 209 (under
    // the rejections 03, 26 and 30 only); the bank's one table for both.
    static TCampo motivo(int ini, int tam, int i)
    {
        return {ini, tam, QStringLiteral("Motivo de rejeição"), TFormato::N,
                [i](C c) { return QVariant(c.t().MotivoRejeicaoComando.value(i)); }};
    }
    bool TemMotivo(int iOcorrencia, bool b400) const override
    {
        return b400 || iOcorrencia == 3 || iOcorrencia == 26 || iOcorrencia == 30;
    }
    QString TextoMotivo(int, int iMotivo, bool) const override
    {
        // the rows of the bank's table the shop has met; the others by their number
        static const QHash<int, QString> h = {{1, s("001-NOSSO NUMERO NAO NUMERICO")},
                                              {15, s("015-DATA EMISSAO NÃO NUMERICA")},
                                              {30, s("030-DT VENC MENOR DE 15 DIAS DA DT PROCES")},
                                              {43, s("043-NAO BAIXAR,  COMPL. INFORMADO INVALIDO")},
                                              {52, s("052-OCOR.  NAO ACATADA, TITULO  LIQUIDADO")},
                                              {92, s("092-NOSSO NUMERO JA CADASTRADO")},
                                              {99, s("099-REGISTRO DUPLICADO NO MOVIMENTO DIÁRIO")},
                                              {128, s("128-CODIGO PROTESTO INVALIDO")}};
        return h.value(iMotivo, QString::number(iMotivo).rightJustified(3, QLatin1Char('0')) + s(" - Outros Motivos"));
    }
    // The our-number at 63 with its digit at 70, as the remittance wrote it.
    // The bank's occurrence texts; the DDA codes are 51 to 53 in CNAB 400 and 35 to 37 in CNAB 240,
    // as its return codes are.
    QString TextoOcorrencia(int iCodigo, bool b400) const override
    {
        static const QHash<int, QString> comum = {
            {1, s("01-Título Não Existe")},
            {2, s("02-Entrada Tít.Confirmada")},
            {3, s("03-Entrada Tít.Rejeitada")},
            {4, s("04-Transf. de Carteira/Entrada")},
            {5, s("05-Transf. de Carteira/Baixa")},
            {6, s("06-Liquidação")},
            {7, s("07-Liquidação por Conta")},
            {8, s("08-Liquidação por Saldo")},
            {9, s("09-Baixa Automática")},
            {10, s("10-Tít.Baix.Conf.Instrução")},
            {11, s("11-Em Ser")},
            {12, s("12-Abatimento Concedido")},
            {13, s("13-Abatimento Cancelado")},
            {14, s("14-Prorrogação de Vencimento")},
            {15, s("15-Confirmação de Protesto")},
            {16, s("16-Tít.Já Baixado/Liquidado")},
            {19, s("19-Recebimento da Instrução Protesto")},
            {20, s("20-Recebimento da Instrução Não Protestar")},
            {21, s("21-Tít. Enviado a Cartório")},
            {22, s("22-Tít. Retirado de Cartório")},
            {23, s("23-Remessa a Cartório")},
            {27, s("27-Confirmação alt.de outros dados")},
            {28, s("28-Débito de tarifas e custas")},
            {29, s("29-Ocorrência do sacado")},
            {30, s("30-Alteração de dados rejeitada")},
            {32, s("32-Código IOF Inválido")},
            {38, s("38-Recebimento da Instrução Não Protestar")}};
        static const QHash<int, QString> so400 = {
            {17, s("17-Liquidado em Cartório")},
            {24, s("24-Custas de Cartório")},
            {25, s("25-Protestar Título")},
            {26, s("26-Sustar Protesto")},
            {51, s("51-Título DDA Reconhecido Pelo Sacado")},
            {52, s("52-Título DDA Não Reconhecido Pelo Sacado")},
            {53, s("53-Título DDA Recusado Pela CIP")}};
        static const QHash<int, QString> so240 = {
            {17, s("17-Liq. Após Baixa/Liq.Tít. não Registrado")},
            {24, s("24-Retirada de Cartório/Manutenção em Carteira")},
            {25, s("25-Protestado e Baixado")},
            {26, s("26-Instrução Rejeitada")},
            {35, s("35-Título DDA Reconhecido Pelo Sacado")},
            {36, s("36-Título DDA Não Reconhecido Pelo Sacado")},
            {37, s("37-Título DDA Recusado Pela CIP")}};
        return TextoDaTabela(comum, b400 ? so400 : so240, iCodigo);
    }
    QList<TRegistroRetorno> Retorno400() const override
    {
        return Cnab::Retorno400(QStringLiteral("1"),
                                {F(63, 7, "Nosso número", N, c.t().NossoNumero().right(7)),
                                 F(70, 1, "Dígito do nosso número", NR, dv(c))},
                                296, TFormato::D6, {motivo(137, 3, 0), motivo(140, 3, 1), motivo(143, 3, 2)});
    }
};

#undef F
} // namespace Cnab::cnab_santander

const Cnab::TLayoutCnab& Cnab::LayoutSantander()
{
    static const cnab_santander::TLayoutSantander l;
    return l;
}
