// Banco da Amazônia's CNAB 240 remittance (segments P, Q and R per title) and its returns: CNAB
// 240, and CNAB 400 in two layouts by the agreement's length (A up to six, B of seven). The bank
// writes no CNAB 400 remittance.
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

namespace Cnab::cnab_amazonia {

using C = const TContexto&;
using O = TZvTipoOcorrencia;

#define F CNAB_CAMPO

const TZvBancoAmazonia& banco(C c) { return static_cast<const TZvBancoAmazonia&>(c.boleto.Banco.BancoClass()); }

QString movimento(O o)
{
    switch (o) {
    case O::toRemessaBaixar: return QStringLiteral("02");
    case O::toRemessaConcederAbatimento: return QStringLiteral("04");
    case O::toRemessaCancelarAbatimento: return QStringLiteral("05");
    case O::toRemessaAlterarVencimento: return QStringLiteral("06");
    case O::toRemessaConcederDesconto: return QStringLiteral("07");
    case O::toRemessaCancelarDesconto: return QStringLiteral("08");
    case O::toRemessaProtestar: return QStringLiteral("09");
    case O::toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case O::toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("12");
    case O::toRemessaDispensarJuros: return QStringLiteral("31");
    default: return QStringLiteral("01");
    }
}
QVariant mov(C c) { return movimento(c.t().OcorrenciaOriginal); }

// The bank's species codes; another kind goes as it is.
QString especie(const QString& e)
{
    static const QHash<QString, QString> h = {{QStringLiteral("DM"), QStringLiteral("02")}, {QStringLiteral("RC"), QStringLiteral("17")},
                                              {QStringLiteral("NP"), QStringLiteral("12")}, {QStringLiteral("NS"), QStringLiteral("16")},
                                              {QStringLiteral("ND"), QStringLiteral("19")}, {QStringLiteral("DS"), QStringLiteral("04")}};
    return h.value(e, e);
}

QString nossoNumero(C c)
{
    bool ok = false;
    const int w = c.t().Carteira().trimmed().toInt(&ok);
    static const QList<int> carteiras = {11, 12, 15, 17, 31, 51};
    if (ok && carteiras.contains(w) && c.ced().ResponEmissao != TZvResponEmissao::tbCliEmite &&
        c.t().NossoNumero().toLongLong() == 0)
        return QString(20, QLatin1Char('0'));
    const QString n = banco(c).NossoNumeroCompleto(c.t());
    return c.ced().Convenio.size() == 7 ? n : n + banco(c).CalcularDigitoVerificador(c.t());
}

QString emissao(TZvResponEmissao r)
{
    switch (r) {
    case TZvResponEmissao::tbCliEmite: return QStringLiteral("22");
    case TZvResponEmissao::tbBancoEmite: return QStringLiteral("11");
    case TZvResponEmissao::tbBancoReemite: return QStringLiteral("41");
    default: return QStringLiteral("52");
    }
}

// "1" more than five days after the due date, "2" within them, "3" without a protest.
QString codigoProtesto(const TZvTitulo& t)
{
    if (!Protesta(t))
        return QStringLiteral("3");
    return Dias(t.Vencimento, t.DataProtesto) > 5 ? QStringLiteral("1") : QStringLiteral("2");
}
QString codigoDesconto(const TZvTitulo& t)
{
    if (!t.ValorDesconto.Positivo())
        return QStringLiteral("0");
    return t.DataDesconto.isValid() ? QStringLiteral("1") : QStringLiteral("3");
}
QString zeroSeVazio(const QString& v) { return v.trimmed().isEmpty() ? QStringLiteral("0") : v.trimmed(); }
QString pessoa(TZvPessoa p) { return p == TZvPessoa::pFisica ? QStringLiteral("1") : QStringLiteral("2"); }

const TRegistro kHeaderArquivo{
    QStringLiteral("header de arquivo"), 240,
    {F(1, 3, "Banco", N, Banco3(c)), K(4, QStringLiteral("0000")), K(8, QStringLiteral("0")), Brancos(9, 9),
     F(18, 1, "Tipo de inscrição", A, pessoa(c.ced().TipoInscricao())), F(19, 14, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())),
     F(33, 20, "Convênio", A, Digitos(c.ced().Convenio)), F(53, 5, "Agência", N, Digitos(c.ced().Agencia())),
     F(58, 1, "Dígito da agência", NR, c.ced().AgenciaDigito.trimmed()), F(59, 12, "Conta", N, c.ced().Conta()),
     F(71, 1, "Dígito da conta", N, c.ced().ContaDigito), K(72, QStringLiteral("0")),
     F(73, 30, "Nome do beneficiário", A, c.ced().Nome), F(103, 30, "Nome do banco", A, QStringLiteral("BANCO DA AMAZONIA")),
     Brancos(133, 10), K(143, QStringLiteral("1")), F(144, 8, "Data de geração", D8, c.agora.date()),
     F(152, 6, "Hora de geração", N, c.agora.time().toString(QStringLiteral("HHmmss"))),
     F(158, 6, "Número da remessa", N, c.iNumRemessa), K(164, QStringLiteral("090")), K(167, QStringLiteral("00000")),
     Brancos(172, 20), F(192, 20, "Reservado da empresa", A, QStringLiteral("REMESSA-PRODUCAO")), Brancos(212, 29)}};

const TRegistro kHeaderLote{
    QStringLiteral("header de lote"), 240,
    {F(1, 3, "Banco", N, Banco3(c)), K(4, QStringLiteral("0001")), K(8, QStringLiteral("1")), K(9, QStringLiteral("R")),
     K(10, QStringLiteral("01")), Brancos(12, 2), K(14, QStringLiteral("047")), Brancos(17, 1),
     F(18, 1, "Tipo de inscrição", A, pessoa(c.ced().TipoInscricao())), F(19, 15, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())),
     F(34, 20, "Convênio", A, Digitos(c.ced().Convenio)), F(54, 5, "Agência", N, Digitos(c.ced().Agencia())),
     F(59, 1, "Dígito da agência", N, zeroSeVazio(c.ced().AgenciaDigito)), F(60, 12, "Conta", N, c.ced().Conta()),
     F(72, 1, "Dígito da conta", N, zeroSeVazio(c.ced().ContaDigito)), K(73, QStringLiteral("0")),
     F(74, 30, "Nome do beneficiário", A, c.ced().Nome), Brancos(104, 80),
     F(184, 8, "Número da remessa", N, c.iNumRemessa), F(192, 8, "Data de gravação", D8, c.agora.date()),
     K(200, QStringLiteral("00000000")), Brancos(208, 33)}};

// A segment of the three a title writes (P, Q, R), made once: its sequence 3i+1 to 3i+3.
TRegistro segmento(QChar cSeg)
{
    const int iNoTitulo = cSeg == QLatin1Char('P') ? 1 : cSeg == QLatin1Char('Q') ? 2 : 3;
    QList<TCampo> inicio = InicioSegmento(cSeg, 0, mov);
    inicio[3].fonte = [iNoTitulo](C c) { return QVariant(3 * c.iTitulo + iNoTitulo); };
    return {QStringLiteral("segmento ") + cSeg, 240, inicio};
}

TRegistro segmentoP()
{
    TRegistro r = segmento(QLatin1Char('P'));
    r.campos << F(18, 5, "Agência", N, c.ced().Agencia()) << F(23, 1, "Dígito da agência", N, zeroSeVazio(c.ced().AgenciaDigito))
             << F(24, 12, "Conta", N, c.ced().Conta()) << F(36, 1, "Dígito da conta", N, zeroSeVazio(c.ced().ContaDigito))
             << Brancos(37, 1) << F(38, 20, "Nosso número", A, nossoNumero(c))
             << F(58, 1, "Carteira", N, QString::number(c.t().Carteira().trimmed().toInt()).left(1)) << K(59, QStringLiteral("1"))
             << F(60, 1, "Tipo de documento", N, QString::number(c.ced().TipoDocumento == 0 ? 1 : c.ced().TipoDocumento))
             << F(61, 2, "Emissão", A, emissao(c.ced().ResponEmissao)) << F(63, 15, "Número do documento", A, c.t().NumeroDocumento)
             << F(78, 8, "Vencimento", D8, c.t().Vencimento) << F(86, 15, "Valor do título", N, Cents(c.t().ValorDocumento))
             << F(101, 5, "Agência cobradora", N, c.ced().Agencia()) << F(106, 1, "Dígito da agência cobradora", N, zeroSeVazio(c.ced().AgenciaDigito))
             << F(107, 2, "Espécie", AL, especie(c.t().EspecieDoc))
             << F(109, 1, "Aceite", A, c.t().Aceite == TZvAceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N"))
             << F(110, 8, "Data do documento", D8, c.t().DataDocumento)
             << F(118, 1, "Código de juros", A, c.t().ValorMoraJuros.Positivo() ? QStringLiteral("1") : QStringLiteral("3"))
             << F(119, 8, "Data dos juros", D8, c.t().ValorMoraJuros.Positivo() ? c.t().DataMoraJuros : QDate())
             << F(127, 15, "Juros de mora", N, Cents(c.t().ValorMoraJuros)) << F(142, 1, "Código de desconto", A, codigoDesconto(c.t()))
             << F(143, 8, "Data do desconto", D8, c.t().ValorDesconto.Positivo() ? c.t().DataDesconto : QDate())
             << F(151, 15, "Desconto", N, Cents(c.t().ValorDesconto)) << F(166, 15, "IOF", N, Cents(c.t().ValorIOF))
             << F(181, 15, "Abatimento", N, Cents(c.t().ValorAbatimento)) << F(196, 25, "Seu número", A, c.t().SeuNumero)
             << F(221, 1, "Código de protesto", A, codigoProtesto(c.t()))
             << F(222, 2, "Dias de protesto", N, Protesta(c.t()) ? QString::number(Dias(c.t().Vencimento, c.t().DataProtesto)) : QStringLiteral("0"))
             << K(224, QStringLiteral("0")) << K(225, QStringLiteral("000")) << K(228, QStringLiteral("09")) << Zeros(230, 10)
             << Brancos(240, 1);
    return r;
}

// The payer's texts on the left, blanks after, as FEBRABAN's segment Q has them.
TRegistro segmentoQ()
{
    TRegistro r = segmento(QLatin1Char('Q'));
    
    r.campos << F(18, 1, "Tipo de inscrição do pagador", A, c.t().Sacado.Pessoa == TZvPessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1"))
             << F(19, 15, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF))
             << F(34, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado)
             << F(74, 40, "Endereço do pagador", A,
                  c.t().Sacado.Logradouro + QLatin1Char(' ') + c.t().Sacado.Numero + QLatin1Char(' ') + c.t().Sacado.Complemento)
             << F(114, 15, "Bairro do pagador", A, c.t().Sacado.Bairro) << F(129, 8, "CEP do pagador", A, Digitos(c.t().Sacado.CEP))
             << F(137, 15, "Cidade do pagador", A, c.t().Sacado.Cidade) << F(152, 2, "UF do pagador", A, c.t().Sacado.UF)
             << K(154, QStringLiteral("0")) << Zeros(155, 15) << Brancos(170, 40) << K(210, QStringLiteral("000")) << Brancos(213, 28);
    return r;
}

TRegistro segmentoR()
{
    TRegistro r = segmento(QLatin1Char('R'));
    r.campos << K(18, QStringLiteral("0")) << Zeros(19, 8) << Zeros(27, 15) << K(42, QStringLiteral("0")) << Zeros(43, 8) << Zeros(51, 15)
             << F(66, 1, "Código da multa", A, c.t().PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0"))
             << F(67, 8, "Data da multa", D8, c.t().PercentualMulta > 0 ? c.t().DataMoraJuros : QDate())
             << F(75, 15, "Multa", N, c.t().PercentualMulta > 0 ? QString::number(Dinheiro::Centavos(c.t().PercentualMulta)) : QStringLiteral("0"))
             << Brancos(90, 110) << Zeros(200, 8) << Zeros(208, 3) << Zeros(211, 5) << K(216, QStringLiteral("0")) << Zeros(217, 12)
             << K(229, QStringLiteral("000")) << Brancos(232, 9);
    return r;
}

const TRegistro kTrailerLote{
    QStringLiteral("trailer de lote"), 240,
    {F(1, 3, "Banco", N, Banco3(c)), K(4, QStringLiteral("0001")), K(8, QStringLiteral("5")), Brancos(9, 9),
     F(18, 6, "Registros do lote", N, 3 * c.iTitulos + 2), Zeros(24, 92), Brancos(116, 125)}};

const TRegistro kTrailerArquivo{
    QStringLiteral("trailer de arquivo"), 240,
    {F(1, 3, "Banco", N, Banco3(c)), K(4, QStringLiteral("9999")), K(8, QStringLiteral("9")), Brancos(9, 9),
     K(18, QStringLiteral("000001")), F(24, 6, "Registros do arquivo", N, 3 * c.iTitulos + 4), Brancos(30, 211)}};

// ---- Return tables ----------------------------------------------------------------------

// Banco do Brasil's tables: CNAB 240 as they are; CNAB 400 with 03 an entry refused, 97 read as a
// protest held (the fee of a held protest still written back as 97, a held protest as 24) and 08
// the code of a settlement by account too (the last row of a kind is its code).
// (made on first use: Banco do Brasil's tables are another file's statics)
const TTabelaOcorrencias& tabela400()
{
    static const TTabelaOcorrencias t = [] {
    TTabelaOcorrencias r{{97, O::toRetornoProtestoSustado, s("97-Despesas de Sustação de Protesto")}};
    for (TOcorrenciaRetorno o : OcorrenciasBrasil(true)) {
        if (o.iCodigo == 3)
            o.tipo = O::toRetornoRegistroRecusado;
        if (o.iCodigo != 24)
            r << o;
    }
    r << TOcorrenciaRetorno{8, O::toRetornoLiquidadoPorConta, s("08-Liquidação por Saldo")}
      << TOcorrenciaRetorno{24, O::toRetornoProtestoSustado, s("24-Sustar Protesto")};
    return r;
    }();
    return t;
}

// The reasons by the title's kind, in either layout but for the write-off's 15; empty for one
// the bank does not list.
QString textoMotivo(O tipo, int m, bool b400)
{
    switch (tipo) {
    case O::toRetornoBaixado: case O::toRetornoBaixaSolicitada: case O::toRetornoDebitoEmConta:
    case O::toRetornoBaixaAutomatica: return BaixasBrasil(b400).value(m);
    case O::toRetornoComandoRecusado: return RecusasBrasil400().value(m);
    // an entry refused: the CNAB 400 refusals, FEBRABAN's rejections in CNAB 240
    case O::toRetornoRegistroRecusado:
        if (b400)
            return RecusasBrasil400().value(m);
        return RecusasFebraban240().contains(m)
                   ? QString::number(m).rightJustified(2, QLatin1Char('0')) + QLatin1Char('-') + RecusasFebraban240().value(m)
                   : QString();
    case O::toRetornoDebitoTarifas: return m == 1 || m == 20 ? TarifasBrasil240().value(m) : QString();
    case O::toRetornoLiquidado: case O::toRetornoLiquidadoAposBaixaOuNaoRegistro: case O::toRetornoLiquidadoEmCartorio:
    case O::toRetornoLiquidadoPorConta: case O::toRetornoLiquidadoSemRegistro: case O::toRetornoTituloPagoEmCheque:
        return LiquidacoesBrasil400().value(m);
    case O::toRetornoRegistroConfirmado: return EntradasBrasil().value(m);
    case O::toRetornoTipoCobrancaAlterado: return TipoCobrancaBrasil().value(m);
    default: return {};
    }
}

bool layoutB(const TZvTitulo& t) { return t.DUDuRozide().Cedente.Convenio.trimmed().size() >= 7; }

class TLayoutAmazonia : public TLayoutCnab {
public:
    bool Tem240() const override { return true; }
    QStringList Header240(C c) const override { return {Monta(kHeaderArquivo, c), Monta(kHeaderLote, c)}; }
    QStringList Detalhe240(C c) const override
    {
        static const TRegistro p = segmentoP(), q = segmentoQ(), r = segmentoR();
        return {Monta(p, c), Monta(q, c), Monta(r, c)};
    }
    QStringList Trailer240(C c) const override { return {Monta(kTrailerLote, c), Monta(kTrailerArquivo, c)}; }
    // The frame writes no CNAB 400 of this bank: the bank's own words.
    bool Tem400() const override { return true; }
    QStringList Header400(C) const override { throw TErroBoleto(s("CNAB 400 não implementado.")); }

    const TTabelaOcorrencias* Ocorrencias(bool b400) const override { return b400 ? &tabela400() : &OcorrenciasBrasil(false); }
    QList<TCedenteNoRetorno> CedenteNoRetorno(bool b400) const override
    {
        if (b400)
            return {{0, {Lido(27, 4, "Agência"), Lido(32, 8, "Conta")}}};
        return {{0, {Lido(19, 14, "CNPJ/CPF")}}};
    }
    QList<TRegistroRetorno> Retorno240() const override
    {
        return Cnab::Retorno240({F(45, 10, "Nosso número", N, c.t().NossoNumero().right(10)), F(58, 1, "Carteira", A, c.t().Carteira().right(1))},
                                {F(106, 25, "Seu número", A, c.t().SeuNumero),
                                 F(199, 15, "Tarifa de cobrança", N, Cents(c.t().ValorDespesaCobranca)),
                                 F(214, 10, "Motivos", A, c.t().MotivoRejeicaoComando.join(QString()))},
                                ValoresCaixa240U());
    }
    // Layout A's detail "1" (our-number at 63, reason at 81), layout B's "7" (at 71 and 87); a
    // layout B file's "1" lines are read by the agreement in CompletaTitulo.
    QList<TRegistroRetorno> Retorno400() const override
    {
        const auto comum = [](QList<TCampo> proprios) {
            proprios << F(107, 2, "Carteira", A, c.t().Carteira().right(2)) << F(109, 2, "Código de ocorrência", N, c.t().OcorrenciaRetorno)
                     << F(111, 6, "Data de ocorrência", D6, c.t().DataOcorrencia)
                     << F(117, 10, "Número do documento", A, c.t().NumeroDocumento) << F(147, 6, "Vencimento", D6, c.t().Vencimento)
                     << F(153, 13, "Valor do título", N, Cents(c.t().ValorDocumento))
                     << F(176, 6, "Data de crédito", D6, c.t().DataCredito)
                     << F(182, 7, "Tarifa de cobrança", N, Cents(c.t().ValorDespesaCobranca))
                     << F(189, 13, "Outras despesas", N, Cents(c.t().ValorOutrasDespesas))
                     << F(215, 13, "Valor do IOF", N, Cents(c.t().ValorIOF))
                     << F(228, 13, "Valor do abatimento", N, Cents(c.t().ValorAbatimento))
                     << F(241, 13, "Valor do desconto", N, Cents(c.t().ValorDesconto))
                     << F(254, 13, "Valor pago", N, Cents(c.t().ValorPago)) << F(267, 13, "Valor dos juros", N, Cents(c.t().ValorMoraJuros))
                     << F(280, 13, "Outros créditos", N, Cents(c.t().ValorOutrosCreditos)) << F(395, 6, "Sequência", N, c.iTitulo + 2);
            return proprios;
        };
        return {{ComLacunas(QStringLiteral("detalhe de retorno"), 400,
                            comum({K(1, QStringLiteral("1")), F(38, 25, "Seu número A", A, c.t().SeuNumero),
                                   F(63, 11, "Nosso número A", N, c.t().NossoNumero().right(11)),
                                   F(81, 2, "Motivo", A, c.t().MotivoRejeicaoComando.value(0))})),
                 1, QStringLiteral("1"), true},
                {ComLacunas(QStringLiteral("detalhe de retorno"), 400,
                            comum({K(1, QStringLiteral("7")), F(39, 25, "Seu número B", A, c.t().SeuNumero),
                                   F(71, 10, "Nosso número B", N, c.t().NossoNumero().right(10)),
                                   F(87, 2, "Motivo", A, c.t().MotivoRejeicaoComando.value(0))})),
                 1, QStringLiteral("7"), true}};
    }
    void CompletaTitulo(TZvTitulo& t, const QString& l, bool b400) const override
    {
        t.ValorRecebido = t.ValorPago;
        const auto nossoNumero = [&t](const QString& v) {
            try {
                t.setNossoNumero(QString::number(Digitos(v).toLongLong()));
            } catch (const TErroBoleto& e) {
                throw TErroBoleto(s("Nosso número do arquivo de retorno \"%1\": %2").arg(v, e.Mensagem()));
            }
        };
        if (!b400) {
            if (l.mid(13, 1) != QStringLiteral("T"))
                return;
            nossoNumero(t.DUDuRozide().Cedente.Convenio.size() == 6 ? l.mid(43, 10) : l.mid(44, 10));
            for (const QString& m : MotivosSegmentoT(l))
                AcrescentaMotivo(t, m, textoMotivo(t.OcorrenciaOriginal, m.trimmed().toInt(), false));
            if (t.NumeroDocumento.isEmpty())
                t.NumeroDocumento = t.NossoNumero();
            return;
        }
        const bool bB = layoutB(t);
        nossoNumero(bB ? l.mid(70, 10) : l.mid(62, 11));
        t.SeuNumero = (bB ? l.mid(38, 25) : l.mid(37, 25)).trimmed();
        const int oc = l.mid(108, 2).toInt();
        if (oc == 5 || oc == 6 || oc == 7 || oc == 8 || oc == 15 || oc == 46) {
            t.CodigoLiquidacao = bB ? l.mid(108, 2) : QString::number(oc);
            t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t.DUDuRozide(), t.OcorrenciaOriginal);
        }
        if (oc >= 2 && oc <= 10) {
            const QString m = bB ? l.mid(86, 2) : l.mid(80, 2);
            bool ok = false;
            const int n = m.trimmed().toInt(&ok);
            if (!ok && !bB)
                throw TErroBoleto(s("O motivo do arquivo de retorno não é um número: \"%1\".").arg(m));
            AcrescentaMotivo(t, m, textoMotivo(t.OcorrenciaOriginal, ok ? n : 0, true));
        }
    }
    void LeCabecalho(TDUDuRozide& b, const QStringList& linhas, bool b400, bool bLeCedente) const override
    {
        const QString h = linhas.value(0);
        TZvCedente& ced = b.Cedente;
        if (b400) {
            b.NumeroArquivo = h.mid(100, 7).toInt();
            b.DataArquivo = DataDoRetorno(h.mid(94, 6), TFormato::D6);
            if (bLeCedente) {
                const QString convenio = ced.Convenio.trimmed().size() >= 7 ? h.mid(149, 7) : h.mid(40, 6);
                CedenteDoCabecalho400(ced, h);
                ced.CodigoCedente = convenio;
                ced.Convenio = convenio;
            }
            return;
        }
        b.DataArquivo = DataDoRetorno(h.mid(143, 8), TFormato::D8);
        b.NumeroArquivo = h.mid(157, 6).toInt();
        ced.setTipoInscricao(h.mid(17, 1) == QStringLiteral("1") ? TZvPessoa::pFisica : TZvPessoa::pJuridica);
        if (bLeCedente) {
            ced.Nome = h.mid(72, 30).trimmed();
            ced.setCNPJCPF(Digitos(h.mid(18, 14)).right(ced.TipoInscricao() == TZvPessoa::pFisica ? 11 : 14));
            QString conv = h.mid(32, 9).trimmed();
            while (conv.size() > 1 && conv.startsWith(QLatin1Char('0')))
                conv.remove(0, 1);
            ced.Convenio = conv;
            ced.setAgencia(h.mid(52, 5).trimmed());
            ced.AgenciaDigito = h.mid(57, 1).trimmed();
            ced.setConta(h.mid(58, 12).trimmed());
            ced.ContaDigito = h.mid(70, 1).trimmed();
        }
    }
};

#undef F
} // namespace Cnab::cnab_amazonia

const Cnab::TLayoutCnab& Cnab::LayoutAmazonia()
{
    static const cnab_amazonia::TLayoutAmazonia l;
    return l;
}
