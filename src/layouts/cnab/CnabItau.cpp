// Itaú's remittances: CNAB 240 (segments P and Q per title) and CNAB 400 (record "1" with its
// fine record "22", or record "61" with its message record "62" for the wallets that take them).
#include "core/Dinheiro.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

#include <QSet>

namespace cnab_itau {

using namespace Cnab;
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
     F(19, 14, "CNPJ/CPF do beneficiário", N, Digitos(c.ced().CNPJCPF())), Brancos(33, 20), K(53, QStringLiteral("0")),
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
     F(19, 15, "CNPJ/CPF do beneficiário", N, Digitos(c.ced().CNPJCPF())), Brancos(34, 20), K(54, QStringLiteral("0")),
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
             << F(19, 15, "CNPJ/CPF do pagador", N, Digitos(c.t().Sacado.CNPJCPF)) << F(34, 30, "Nome do pagador", A, c.t().Sacado.NomeSacado)
             << Brancos(64, 10) << F(74, 40, "Endereço do pagador", A, endereco(c.t().Sacado))
             << F(114, 15, "Bairro do pagador", A, c.t().Sacado.Bairro) << F(129, 8, "CEP do pagador", N, Digitos(c.t().Sacado.CEP))
             << F(137, 15, "Cidade do pagador", A, c.t().Sacado.Cidade) << F(152, 2, "UF do pagador", A, c.t().Sacado.UF)
             << F(154, 1, "Tipo de inscrição do avalista", N,
                  c.t().Sacado.SacadoAvalista.CNPJCPF.isEmpty() ? QStringLiteral("0") : pessoaSacado(c.t().Sacado.SacadoAvalista.Pessoa, false))
             << F(155, 15, "CNPJ/CPF do avalista", N, Digitos(c.t().Sacado.SacadoAvalista.CNPJCPF))
             << F(170, 30, "Nome do avalista", A, c.t().Sacado.SacadoAvalista.NomeAvalista) << Brancos(200, 10)
             << K(210, QStringLiteral("000")) << Brancos(213, 28);
    return r;
}

const TRegistro kTrailerLote240{
    QStringLiteral("trailer de lote"), 240,
    {F(1, 3, "Banco", N, Banco3(c)), K(4, QStringLiteral("0001")), K(8, QStringLiteral("5")), Brancos(9, 9),
     F(18, 6, "Registros do lote", N, 2 * (c.iTitulos + 1)), Zeros(24, 6), Zeros(30, 17), Zeros(47, 6), Zeros(53, 17),
     Zeros(70, 46), Brancos(116, 125)}};

const TRegistro kTrailerArquivo240{
    QStringLiteral("trailer de arquivo"), 240,
    {F(1, 3, "Banco", N, Banco3(c)), K(4, QStringLiteral("9999")), K(8, QStringLiteral("9")), Brancos(9, 9),
     K(18, QStringLiteral("000001")), F(24, 6, "Registros do arquivo", N, 2 * (c.iTitulos + 1) + 2),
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
     F(4, 14, "CNPJ/CPF do beneficiário", N, Digitos(c.ced().CNPJCPF())), F(18, 4, "Agência", N, Digitos(c.ced().Agencia())),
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
     F(221, 14, "CNPJ/CPF do pagador", N, Digitos(c.t().Sacado.CNPJCPF)), F(235, 30, "Nome do pagador", A, c.t().Sacado.NomeSacado),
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
     F(72, 15, "CNPJ/CPF do pagador", N, Digitos(c.t().Sacado.CNPJCPF)), F(87, 30, "Nome do pagador", A, c.t().Sacado.NomeSacado),
     Brancos(117, 9), F(126, 40, "Endereço do pagador", A, endereco(c.t().Sacado)),
     F(166, 12, "Bairro do pagador", A, c.t().Sacado.Bairro), F(178, 8, "CEP do pagador", N, Digitos(c.t().Sacado.CEP)),
     F(186, 15, "Cidade do pagador", A, c.t().Sacado.Cidade), F(201, 2, "UF do pagador", A, c.t().Sacado.UF),
     F(203, 30, "Sacador/avalista", A, c.t().Sacado.SacadoAvalista.NomeAvalista), Brancos(233, 4),
     F(237, 55, "Local de pagamento", A, SemAcento(c.t().LocalPagamento)), Brancos(292, 55), K(347, QStringLiteral("01")),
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

class TLayoutItau : public TLayoutCnab {
public:
    bool Tem400() const override { return true; }
    bool Tem240() const override { return true; }
    QStringList Header240(C c) const override { return {Monta(kHeaderArquivo240, c), Monta(kHeaderLote240, c)}; }
    QStringList Detalhe240(C c) const override
    {
        return {Monta(segmentoP(2 * c.iTitulo + 1), c), Monta(segmentoQ(2 * c.iTitulo + 2), c)};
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
                                {F(63, 8, "Nosso número", N, c.t().NossoNumero()), F(83, 3, "Carteira", N, c.t().Carteira())}, 296);
    }
    QList<TRegistroRetorno> Retorno240() const override
    {
        return Cnab::Retorno240({F(38, 3, "Carteira", N, c.t().Carteira()), F(41, 8, "Nosso número", N, c.t().NossoNumero()),
                                 F(49, 1, "Dígito do nosso número", NR, dvNossoNumero(c))});
    }
};

#undef F
} // namespace cnab_itau

const Cnab::TLayoutCnab& Cnab::LayoutItau()
{
    static const cnab_itau::TLayoutItau l;
    return l;
}
