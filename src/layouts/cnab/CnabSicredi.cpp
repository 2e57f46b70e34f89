// Sicredi's remittance in CNAB 400: header, detail "1" in the registered form (A) or the
// unregistered one (C) by the modality, up to two "5E" records of the title's information lines,
// a "6" record of a complete guarantor, and the trailer; its return detail.
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

namespace cnab_sicredi {

using namespace Cnab;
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
     F(27, 5, "Código do cedente", N, c.ced().CodigoCedente), F(32, 14, "CNPJ/CPF do beneficiário", N, Digitos(c.ced().CNPJCPF())),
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
     F(219, 1, "Tipo de inscrição do pagador", N, Digitos(c.t().Sacado.CNPJCPF).size() > 11 ? QStringLiteral("2") : QStringLiteral("1")),
     F(220, 1, "Zero", A, seA(c, QStringLiteral("0"), 1)), F(221, 14, "CNPJ/CPF do pagador", N, Digitos(c.t().Sacado.CNPJCPF)),
     F(235, 40, "Nome do pagador", A, SemAcento(c.t().Sacado.NomeSacado)),
     F(275, 40, "Endereço do pagador", A,
       SemAcento(formaA(c) ? enderecoA(c.t().Sacado)
                           : c.t().Sacado.Logradouro + QLatin1Char(',') + c.t().Sacado.Numero + QLatin1Char(',') + c.t().Sacado.Bairro)),
     K(315, QStringLiteral("00000")), K(320, QStringLiteral("000000")), Brancos(326, 1),
     F(327, 8, "CEP do pagador", A, Digitos(c.t().Sacado.CEP))};
}

const TRegistro kDetalheA{QStringLiteral("detalhe"), 400,
                          inicioDetalhe() + QList<TCampo>{K(335, QStringLiteral("00000")),
                                                          F(340, 14, "CNPJ/CPF do avalista", A, c.t().Sacado.SacadoAvalista.CNPJCPF),
                                                          F(354, 41, "Nome do avalista", A, SemAcento(c.t().Sacado.SacadoAvalista.NomeAvalista)),
                                                          F(395, 6, "Sequência", N, seq(c))}};

const TRegistro kDetalheC{QStringLiteral("detalhe"), 400,
                          inicioDetalhe() + QList<TCampo>{F(335, 25, "Cidade do pagador", A, SemAcento(c.t().Sacado.Cidade)),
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
     F(32, 14, "CNPJ/CPF do avalista", N, c.t().Sacado.SacadoAvalista.CNPJCPF),
     F(46, 41, "Nome do avalista", A, SemAcento(c.t().Sacado.SacadoAvalista.NomeAvalista)),
     F(87, 45, "Endereço do avalista", A,
       SemAcento(c.t().Sacado.SacadoAvalista.Logradouro + QLatin1Char(',') + c.t().Sacado.SacadoAvalista.Numero +
                 QLatin1Char(',') + c.t().Sacado.SacadoAvalista.Bairro + QLatin1Char(',') +
                 c.t().Sacado.SacadoAvalista.Complemento)),
     F(132, 20, "Cidade do avalista", A, SemAcento(c.t().Sacado.SacadoAvalista.Cidade)),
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

const TRegistro kHeaderArquivo240{
    QStringLiteral("header de arquivo"), 240,
    {K(1, QStringLiteral("748")), K(4, QStringLiteral("0000")), K(8, QStringLiteral("0")), Brancos(9, 9),
     F(18, 1, "Tipo de inscrição", N, pessoa240(c.ced().TipoInscricao())),
     F(19, 14, "CNPJ/CPF do beneficiário", N, Digitos(c.ced().CNPJCPF())), Brancos(33, 20),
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
     F(19, 15, "CNPJ/CPF do beneficiário", N, Digitos(c.ced().CNPJCPF())), Brancos(34, 20),
     F(54, 5, "Cooperativa", N, Digitos(c.ced().Agencia())), Brancos(59, 1),
     F(60, 12, "Código do cedente", N, Digitos(c.ced().CodigoCedente)), F(72, 1, "Dígito da conta", A, c.ced().ContaDigito),
     Brancos(73, 1), F(74, 30, "Nome do beneficiário", A, c.ced().Nome), Brancos(104, 80),
     F(184, 8, "Número da remessa", N, c.iNumRemessa), F(192, 8, "Data de gravação", D8, c.agora.date()),
     K(200, QStringLiteral("00000000")), Brancos(208, 33)}};

TRegistro segmentoP()
{
    TRegistro r = Segmento2(QLatin1Char('P'));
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
    TRegistro r = Segmento2(QLatin1Char('Q'));
    r.campos << F(18, 1, "Tipo de inscrição do pagador", N, pessoa240(c.t().Sacado.Pessoa))
             << F(19, 15, "CNPJ/CPF do pagador", N, Digitos(c.t().Sacado.CNPJCPF))
             << F(34, 40, "Nome do pagador", A, SemAcento(c.t().Sacado.NomeSacado))
             << F(74, 40, "Endereço do pagador", A, SemAcento(endereco240(c.t().Sacado)))
             << F(114, 15, "Bairro do pagador", A, SemAcento(c.t().Sacado.Bairro))
             << F(129, 8, "CEP do pagador", N, Digitos(c.t().Sacado.CEP))
             << F(137, 15, "Cidade do pagador", A, SemAcento(c.t().Sacado.Cidade)) << F(152, 2, "UF do pagador", AL, c.t().Sacado.UF)
             << F(154, 1, "Tipo de inscrição do avalista", N, pessoa240(c.t().Sacado.SacadoAvalista.Pessoa))
             << F(155, 15, "CNPJ/CPF do avalista", NR, c.t().Sacado.SacadoAvalista.CNPJCPF)
             << F(170, 40, "Nome do avalista", A, SemAcento(c.t().Sacado.SacadoAvalista.NomeAvalista))
             << K(210, QStringLiteral("000")) << Brancos(213, 28);
    return r;
}

const TRegistro kTrailerLote240{QStringLiteral("trailer de lote"), 240,
                                {K(1, QStringLiteral("748")), K(4, QStringLiteral("0001")), K(8, QStringLiteral("5")),
                                 Brancos(9, 9), F(18, 6, "Registros do lote", N, 2 * c.iTitulos + 2), Zeros(24, 92),
                                 Brancos(116, 125)}};

const TRegistro kTrailerArquivo240{QStringLiteral("trailer de arquivo"), 240,
                                   {K(1, QStringLiteral("748")), K(4, QStringLiteral("9999")), K(8, QStringLiteral("9")),
                                    Brancos(9, 9), K(18, QStringLiteral("000001")),
                                    F(24, 6, "Registros do arquivo", N, 2 * c.iTitulos + 4), K(30, QStringLiteral("000000")),
                                    Brancos(36, 205)}};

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
    // Every title writes P and Q with movement "01", whatever its instruction.
    QStringList Detalhe240(C c) const override
    {
        static const TRegistro p = segmentoP(), q = segmentoQ();
        return Maiusculas({Monta(p, c), Monta(q, c)});
    }
    QStringList Trailer240(C c) const override { return {Monta(kTrailerLote240, c), Monta(kTrailerArquivo240, c)}; }
    // The printed number's nine digits at 38, the wallet at 58.
    QList<TRegistroRetorno> Retorno240() const override
    {
        return Cnab::Retorno240({F(38, 2, "Ano do nosso número", N, c.t().DataDocumento.toString(QStringLiteral("yy"))),
                                 F(40, 1, "Geração do nosso número", N, c.t().CodigoGeracao()),
                                 F(41, 5, "Nosso número", N, c.t().NossoNumero().right(5)),
                                 F(46, 1, "Dígito do nosso número", NR, c.boleto.Banco.CalcularDigitoVerificador(c.t())),
                                 F(58, 1, "Carteira", N, c.t().Carteira())});
    }
    // The nine digits of the printed number at 48: year, generation, the five of the number and
    // its digit; the five are the title's number.
    // The cooperative's occurrence texts, common and of each layout.
    QString TextoOcorrencia(int iCodigo, bool b400) const override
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
    QList<TRegistroRetorno> Retorno400() const override
    {
        return Cnab::Retorno400(QStringLiteral("1"),
                                {F(48, 2, "Ano do nosso número", N, c.t().DataDocumento.toString(QStringLiteral("yy"))),
                                 F(50, 1, "Geração do nosso número", N, c.t().CodigoGeracao()),
                                 F(51, 5, "Nosso número", N, c.t().NossoNumero().right(5)),
                                 F(56, 1, "Dígito do nosso número", NR, c.boleto.Banco.CalcularDigitoVerificador(c.t()))},
                                329, TFormato::A8);
    }
};

#undef F
} // namespace cnab_sicredi

const Cnab::TLayoutCnab& Cnab::LayoutSicredi()
{
    static const cnab_sicredi::TLayoutSicredi l;
    return l;
}
