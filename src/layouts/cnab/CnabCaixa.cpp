// Caixa's SIGCB remittances: CNAB 400 (detail "1", or "7" for agreements past six characters,
// with a message record "2" when the title has two message lines or more) and CNAB 240
// (segments P, Q and R; the batch trailer carries the titles' count and total).
#include "core/Dinheiro.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

namespace cnab_caixa {

using namespace Cnab;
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

QString especie240(const QString& e)
{
    static const QStringList k = {QStringLiteral("CH"),  QStringLiteral("DM"),  QStringLiteral("DMI"), QStringLiteral("DS"),
                                  QStringLiteral("DSI"), QStringLiteral("DR"),  QStringLiteral("LC"),  QStringLiteral("NCC"),
                                  QStringLiteral("NCE"), QStringLiteral("NCI"), QStringLiteral("NCR"), QStringLiteral("NP"),
                                  QStringLiteral("NPR"), QStringLiteral("TM"),  QStringLiteral("TS"),  QStringLiteral("NS"),
                                  QStringLiteral("RC"),  QStringLiteral("FAT"), QStringLiteral("ND"),  QStringLiteral("AP"),
                                  QStringLiteral("ME"),  QStringLiteral("PC"),  QStringLiteral("NF"),  QStringLiteral("DD"),
                                  QStringLiteral("CPR")};
    const qsizetype i = k.indexOf(e.toUpper());
    return i < 0 ? QStringLiteral("99") : QString::number(i + 1).rightJustified(2, QLatin1Char('0'));
}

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
     F(2, 2, "Tipo de inscrição", N, kind2(c.ced().TipoInscricao())), F(4, 14, "CNPJ/CPF do beneficiário", N, Digitos(c.ced().CNPJCPF())),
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
     F(221, 14, "CNPJ/CPF do pagador", N, Digitos(c.t().Sacado.CNPJCPF)), F(235, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado),
     F(275, 40, "Endereço do pagador", A,
       c.t().Sacado.Logradouro.trimmed() + QStringLiteral(", ") + c.t().Sacado.Numero.trimmed() + QLatin1Char(' ') +
           c.t().Sacado.Complemento.trimmed()),
     F(315, 12, "Bairro do pagador", A, c.t().Sacado.Bairro), F(327, 8, "CEP do pagador", N, Digitos(c.t().Sacado.CEP)),
     F(335, 15, "Cidade do pagador", A, c.t().Sacado.Cidade.trimmed()), F(350, 2, "UF do pagador", A, c.t().Sacado.UF),
     F(352, 6, "Data de mora", D6, juros(c) ? c.t().DataMoraJuros : QDate()),
     F(358, 10, "Multa", N, qRound64(c.t().ValorDocumento.Reais() * c.t().PercentualMulta / 100.0)),
     F(368, 22, "Nome do pagador", A, c.t().Sacado.NomeSacado), K(390, QStringLiteral("00")),
     F(392, 2, "Dias de protesto", N, Protesta(c.t()) ? QString::number(Dias(c.t().Vencimento, c.t().DataProtesto)) : QStringLiteral("99")),
     K(394, QStringLiteral("1")), F(395, 6, "Sequência", N, c.iLinhas + 1)}};

const TRegistro kMensagem400{
    QStringLiteral("mensagem"), 400,
    {K(1, QStringLiteral("2")), F(2, 2, "Tipo de inscrição", N, kind2(c.ced().TipoInscricao())),
     F(4, 14, "CNPJ/CPF do beneficiário", N, Digitos(c.ced().CNPJCPF())), F(18, 4, "Agência", N, Digitos(c.ced().Agencia())),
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
     F(19, 14, "CNPJ/CPF do beneficiário", N, Digitos(c.ced().CNPJCPF())), Zeros(33, 20),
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
     F(19, 15, "CNPJ/CPF do beneficiário", N, Digitos(c.ced().CNPJCPF())), F(34, 6, "Código do beneficiário", N, c.ced().CodigoCedente),
     Zeros(40, 14), F(54, 5, "Agência", N, Digitos(c.ced().Agencia())), F(59, 1, "Dígito da agência", NR, c.ced().AgenciaDigito),
     F(60, 6, "Código do beneficiário", N, c.ced().CodigoCedente), Zeros(66, 7), K(73, QStringLiteral("0")),
     F(74, 30, "Nome do beneficiário", A, c.ced().Nome), Brancos(104, 80), F(184, 8, "Número da remessa", N, c.iNumRemessa),
     F(192, 8, "Data de gravação", D8, c.agora.date()), Zeros(200, 8), Brancos(208, 33)}};

QString nossoNumero240(C c) { return c.t().NossoNumero().trimmed().isEmpty() ? QString() : cx(c).NossoNumeroComCarteira(c.t()); }

TRegistro segmento(QChar cSeg, C ctx)
{
    return Segmento3(cSeg, ctx, [](C c) { return QVariant(movimento(c.t().OcorrenciaOriginal, false)); });
}

QString emissao240(C c)
{
    switch (c.ced().ResponEmissao) {
    case TZvResponEmissao::tbCliEmite: return QStringLiteral("20");
    case TZvResponEmissao::tbBancoEmite: return QStringLiteral("11");
    case TZvResponEmissao::tbBancoReemite: return QStringLiteral("41");
    case TZvResponEmissao::tbBancoNaoReemite: return QStringLiteral("52");
    }
    return QStringLiteral("20");
}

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
             << F(155, 15, "CNPJ/CPF do avalista", N, Digitos(c.t().Sacado.SacadoAvalista.CNPJCPF))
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
             << F(180, 50, "E-mail do pagador", A, c.t().Sacado.Email) << Brancos(230, 11);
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

class TLayoutCaixa : public TLayoutCnab {
public:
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
                                294);
    }
    QList<TRegistroRetorno> Retorno240() const override
    {
        return Cnab::Retorno240({F(41, 2, "Carteira e emissão", NR, nossoNumero240(c).left(2)),
                                 F(43, 15, "Nosso número", N, nossoNumero240(c).mid(2))});
    }
};

#undef F
} // namespace cnab_caixa

const Cnab::TLayoutCnab& Cnab::LayoutCaixa()
{
    static const cnab_caixa::TLayoutCaixa l;
    return l;
}
