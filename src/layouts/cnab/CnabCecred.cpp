// Cecred's remittance in CNAB 400 (header, a title record "7" and Banco do Brasil's fine record "5" per title,
// trailer); its CNAB 400 and CNAB 240 returns, whose occurrence tables depend on the layout and
// whose reasons are told by the title's kind.
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

namespace Cnab::cnab_cecred {

using C = const TContexto&;
using O = TZvTipoOcorrencia;

#define F CNAB_CAMPO

const TZvBancoCecred& banco(C c) { return static_cast<const TZvBancoCecred&>(c.boleto.Banco.BancoClass()); }

QString movimento(O o)
{
    switch (o) {
    case O::toRemessaBaixar: return QStringLiteral("02");
    case O::toRemessaConcederAbatimento: return QStringLiteral("04");
    case O::toRemessaCancelarAbatimento: return QStringLiteral("05");
    case O::toRemessaCancelarDesconto: return QStringLiteral("32");
    case O::toRemessaAlterarVencimento: return QStringLiteral("06");
    case O::toRemessaProtestar: return QStringLiteral("09");
    case O::toRemessaCancelarInstrucaoProtestoBaixa:
    case O::toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case O::toRemessaDispensarJuros: return QStringLiteral("11");
    case O::toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("12");
    case O::toRemessaAlterarNumeroControle: return QStringLiteral("08");
    case O::toRemessaOutrasOcorrencias: return QStringLiteral("31");
    case O::toRemessaAlterarControleParticipante: return QStringLiteral("07");
    default: return QStringLiteral("01");
    }
}

QString especie(const QString& e)
{
    static const QHash<QString, QString> h = {
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("RC"), QStringLiteral("05")},
        {QStringLiteral("LC"), QStringLiteral("08")}, {QStringLiteral("DS"), QStringLiteral("12")},
        {QStringLiteral("ND"), QStringLiteral("13")}};
    return h.value(e, QStringLiteral("00"));
}

int carteira(C c)
{
    bool ok = false;
    const int w = c.t().Carteira().trimmed().toInt(&ok);
    if (!ok)
        throw TErroBoleto(s("Banco Cecred requer a carteira em número: \"%1\".").arg(c.t().Carteira()));
    return w;
}

QString caracteristica(C c)
{
    const int w = carteira(c);
    if (w != 11 && w != 17)
        return {};
    switch (c.t().CaracTitulo) {
    case TZvCaracTitulo::tcVinculada: return QStringLiteral("02VIN");
    case TZvCaracTitulo::tcDescontada: return QStringLiteral("04DSC");
    case TZvCaracTitulo::tcVendor: return QStringLiteral("08VDR");
    default: return {};
    }
}

// "06" and the protest days for an entry or a protest with a protest date after the due date,
// "44" for a write-off.
bool protesta(C c)
{
    const QString m = movimento(c.t().OcorrenciaOriginal);
    return (m == QStringLiteral("01") || m == QStringLiteral("09")) && Protesta(c.t());
}
QString instrucao(C c)
{
    if (protesta(c))
        return QStringLiteral("06");
    return movimento(c.t().OcorrenciaOriginal) == QStringLiteral("02") ? QStringLiteral("44") : QStringLiteral("0");
}
QString dias(C c) { return protesta(c) ? QString::number(Dias(c.t().Vencimento, c.t().DataProtesto)) : QString(); }

QString pessoa(TZvPessoa p)
{
    return p == TZvPessoa::pFisica ? QStringLiteral("01") : p == TZvPessoa::pJuridica ? QStringLiteral("02") : QStringLiteral("00");
}
QString inteiro(const QString& v) { return QString::number(Digitos(v).toLongLong()); }

const TRegistro kHeader{
    QStringLiteral("header"), 400,
    {K(1, QStringLiteral("01REMESSA01COBRANCA")), Brancos(20, 7), F(27, 4, "Agência", N, inteiro(c.ced().Agencia())),
     F(31, 1, "Dígito da agência", A, c.ced().AgenciaDigito), F(32, 8, "Conta", N, inteiro(c.ced().Conta())),
     F(40, 1, "Dígito da conta", A, c.ced().ContaDigito), K(41, QStringLiteral("000000")),
     F(47, 30, "Nome do beneficiário", A, c.ced().Nome), F(77, 18, "Nome do banco", A, QStringLiteral("085CECRED")),
     F(95, 6, "Data de gravação", D6, c.agora.date()), F(101, 7, "Número da remessa", N, c.iNumRemessa), Brancos(108, 22),
     F(130, 7, "Convênio", N, inteiro(c.ced().Convenio)), Brancos(137, 258), K(395, QStringLiteral("000001"))}};

const TRegistro kTitulo{
    QStringLiteral("detalhe"), 400,
    {K(1, QStringLiteral("7")), F(2, 2, "Tipo de inscrição", N, pessoa(c.ced().TipoInscricao())),
     F(4, 14, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())), F(18, 4, "Agência", N, inteiro(c.ced().Agencia())),
     F(22, 1, "Dígito da agência", A, c.ced().AgenciaDigito), F(23, 8, "Conta", N, inteiro(c.ced().Conta())),
     F(31, 1, "Dígito da conta", A, c.ced().ContaDigito), F(32, 7, "Convênio", N, Digitos(c.ced().Convenio)),
     F(39, 25, "Seu número", A, c.t().SeuNumero), F(64, 17, "Nosso número", N, banco(c).MontarNossoNumero(c.t())),
     K(81, QStringLiteral("0000")), Brancos(85, 7), F(92, 3, "Variação da carteira", N, inteiro(c.ced().Modalidade.trimmed())),
     K(95, QStringLiteral("0000000")), F(102, 5, "Característica do título", A, caracteristica(c)),
     F(107, 2, "Carteira", AL, c.t().Carteira()), F(109, 2, "Código de ocorrência", N, movimento(c.t().OcorrenciaOriginal)),
     F(111, 10, "Número do documento", A, c.t().NumeroDocumento), F(121, 6, "Vencimento", D6, c.t().Vencimento),
     F(127, 13, "Valor do título", N, Cents(c.t().ValorDocumento)), K(140, QStringLiteral("085")), K(143, QStringLiteral("0000")),
     Brancos(147, 1), F(148, 2, "Espécie", N, especie(c.t().EspecieDoc)),
     F(150, 1, "Aceite", A, c.t().Aceite == TZvAceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")),
     F(151, 6, "Data de emissão", D6, c.t().DataDocumento), F(157, 4, "Instrução", N, instrucao(c)),
     F(161, 13, "Juros de mora", N, Cents(c.t().ValorMoraJuros)), K(174, QStringLiteral("000000")),
     F(180, 13, "Desconto", N, Cents(c.t().ValorDesconto)), Zeros(193, 13), F(206, 13, "Abatimento", N, Cents(c.t().ValorAbatimento)),
     F(219, 2, "Tipo de inscrição do pagador", N, pessoa(c.t().Sacado.Pessoa)),
     F(221, 14, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF)), F(235, 37, "Nome do pagador", A, c.t().Sacado.NomeSacado),
     Brancos(272, 3),
     F(275, 40, "Endereço do pagador", A, c.t().Sacado.Logradouro.trimmed() + QStringLiteral(", ") + c.t().Sacado.Numero.trimmed()),
     F(315, 12, "Bairro do pagador", A, c.t().Sacado.Bairro.trimmed()), F(327, 8, "CEP do pagador", AL, Digitos(c.t().Sacado.CEP)),
     F(335, 15, "Cidade do pagador", A, c.t().Sacado.Cidade.trimmed()), F(350, 2, "UF do pagador", A, c.t().Sacado.UF),
     F(352, 40, "Mensagem", A, c.t().Mensagem.value(0)), F(392, 2, "Dias de protesto", AL, dias(c)), Brancos(394, 1),
     F(395, 6, "Sequência", N, c.iLinhas + 1)}};

const TRegistro kTrailer{QStringLiteral("trailer"), 400,
                         {K(1, QStringLiteral("9")), Brancos(2, 393), F(395, 6, "Sequência", N, c.iLinhas + 1)}};

// ---- Return tables ----------------------------------------------------------------------

const TTabelaOcorrencias kComum = {
    {2, O::toRetornoRegistroConfirmado, s("02-Confirmação de Entrada de Título")},
    {6, O::toRetornoLiquidado, s("06-Liquidação Normal")},
    {9, O::toRetornoBaixado, s("09-Baixa de Título")},
    {11, O::toRetornoTituloEmSer, s("11-Titulos em Ser")},
    {12, O::toRetornoAbatimentoConcedido, s("12-Abatimento Concedido")},
    {13, O::toRetornoAbatimentoCancelado, s("13-Abatimento Cancelado")},
    {14, O::toRetornoVencimentoAlterado, s("14-Alteração de Vencimento do Titulo")},
    {17, O::toRetornoLiquidadoAposBaixaOuNaoRegistro, s("17–Liquidação após Baixa ou Liquidação de Título não Registrado")},
    {19, O::toRetornoRecebimentoInstrucaoProtestar, s("19-Confirmação de Recebimento de Instruções para Protesto")},
    {23, O::toRetornoEncaminhadoACartorio, s("23-Indicação de Encaminhamento a Cartório")}};

const TTabelaOcorrencias k400 = ComLinhas(kComum, {
    {3, O::toRetornoComandoRecusado, s("03-Comando Recusado")},
    {7, O::toRetornoLiquidadoPorConta, s("07-Liquidação por Conta")},
    {8, O::toRetornoLiquidadoSaldoRestante, s("08-Liquidação por Saldo")},
    {10, O::toRetornoBaixaSolicitada, s("10-Baixa Solicitada")},
    {15, O::toRetornoLiquidadoEmCartorio, s("15-Liquidação em Cartório")},
    {16, O::toRetornoConfirmacaoAlteracaoJurosMora, s("16-Confirmação de Alteração de Juros de Mora")},
    {21, O::toRetornoRecebimentoInstrucaoAlterarNomeSacado, s("21-Alteração do Nome do Sacado")},
    {22, O::toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, s("22-Alteração do Endereço do Sacado")},
    {24, O::toRetornoProtestoSustado, s("24-Sustar Protesto")},
    {25, O::toRetornoJurosDispensados, s("25-Dispensar Juros")},
    {26, O::toRetornoAlteracaoSeuNumero, s("26-Alteração do Número do Título dado pelo Cedente")},
    {28, O::toRetornoManutencaoTituloVencido, s("28-Manutenção de titulo Vencido")},
    {31, O::toRetornoDescontoConcedido, s("31-Conceder Desconto")},
    {96, O::toRetornoDespesasProtesto, s("96-Despesas de Protesto")},
    {97, O::toRetornoDespesasSustacaoProtesto, s("97-Despesas de Sustação de Protesto")},
    {98, O::toRetornoDebitoCustasAntecipadas, s("98-Débito de Custas Antecipadas")}});

const TTabelaOcorrencias k240 = ComLinhas(kComum, {
    {3, O::toRetornoRegistroRecusado, s("03-Entrada Rejeitada")},
    {4, O::toRetornoTransferenciaCarteiraEntrada, s("04-Transferência de Carteira/Entrada")},
    {5, O::toRetornoTransferenciaCarteiraBaixa, s("05-Transferência de Carteira/Baixa")},
    {7, O::toRetornoRecebimentoInstrucaoConcederDesconto, s("07-Confirmação do Recebimento da Instrução de Desconto")},
    {8, O::toRetornoRecebimentoInstrucaoCancelarDesconto, s("08-Confirmação do Recebimento do Cancelamento do Desconto")},
    {20, O::toRetornoRecebimentoInstrucaoSustarProtesto,
     s("20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto")},
    {24, O::toRetornoRetiradoDeCartorio, s("24-Retirada de Cartório e Manutenção em Carteira")},
    {25, O::toRetornoBaixaPorProtesto, s("25-Protestado e Baixado")},
    {26, O::toRetornoInstrucaoRejeitada, s("26-Instrução Rejeitada")},
    {27, O::toRetornoAlteracaoUsoCedente, s("27-Confirmação do Pedido de Alteração de Outros Dados")},
    {28, O::toRetornoDebitoTarifas, s("28-Débito de Tarifas/Custas")},
    {30, O::toRetornoAlteracaoOutrosDadosRejeitada, s("30-Alteração de Dados Rejeitada")},
    {42, O::toRetornoRecebimentoInstrucaoAlterarNomeSacado, s("42-Confirmação da Alteração dos dados do Sacado")},
    {46, O::toRetornoProtestoOuSustacaoEstornado, s("46-Instrução para Cancelar Protesto Confirmada")}});

// The reasons by the title's kind; empty for one the bank does not list.
QString textoMotivo(O tipo, int m)
{
    static const QHash<int, QString> baixa = {{0, s("00-Solicitada pelo cliente")}, {15, s("15-Protestado")},
                                              {90, s("90-Baixa automática")}};
    static const QHash<int, QString> recusa = [] {
        QHash<int, QString> h;
        for (int k : {1, 4, 5, 8, 9, 18, 24, 27, 28, 30, 36, 37, 38, 39, 41, 42, 52, 68, 69, 80, 81, 82, 84, 99})
            h.insert(k, RecusasBrasil400().value(k));
        return h;
    }();
    static const QHash<int, QString> liquidacao = {{1, s("01-Liquidação normal")}, {9, s("09-Liquidação em cartório")}};
    static const QHash<int, QString> entrada = {{0, s("00-Por meio magnético")}, {50, s("50-Sacado DDA")}};
    switch (tipo) {
    case O::toRetornoBaixado: case O::toRetornoBaixaSolicitada: return baixa.value(m);
    case O::toRetornoComandoRecusado: return recusa.value(m);
    case O::toRetornoLiquidado: case O::toRetornoLiquidadoEmCartorio: return liquidacao.value(m);
    case O::toRetornoRegistroConfirmado: return entrada.value(m);
    default: return {};
    }
}

int numeroEstrito(const QString& v, const QString& sCampo)
{
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    if (!ok)
        throw TErroBoleto(s("O campo \"%1\" do arquivo de retorno não é um número: \"%2\".").arg(sCampo, v));
    return n;
}

QDate data(const QString& v, TFormato f) { return DataDoRetorno(v, f); }

class TLayoutCecred : public TLayoutCnab {
public:
    bool Tem400() const override { return true; }
    QStringList Header400(C c) const override { return Maiusculas({Monta(kHeader, c)}); }
    QStringList Detalhe400(C c) const override { return Maiusculas({Monta(kTitulo, c), Monta(MultaBrasil400(), c)}); }
    QStringList Trailer400(C c) const override { return Maiusculas({Monta(kTrailer, c)}); }
    const TTabelaOcorrencias* Ocorrencias(bool b400) const override { return b400 ? &k400 : &k240; }

    QList<TCedenteNoRetorno> CedenteNoRetorno(bool b400) const override
    {
        if (b400)
            return {{0, {Lido(27, 4, "Agência"), Lido(32, 8, "Conta")}}};
        return {{0, {Lido(19, 14, "CNPJ/CPF")}}};
    }
    QList<TRegistroRetorno> Retorno400() const override
    {
        return {{ComLacunas(QStringLiteral("detalhe de retorno"), 400,
                            {K(1, QStringLiteral("7")), F(38, 25, "Seu número", A, c.t().SeuNumero),
                             F(64, 17, "Nosso número", N, c.t().NossoNumero()),
                             F(81, 2, "Motivo", N, c.t().MotivoRejeicaoComando.value(0, QStringLiteral("00"))),
                             F(107, 2, "Carteira", A, c.t().Carteira()), F(109, 2, "Código de ocorrência", N, c.t().OcorrenciaRetorno),
                             F(111, 6, "Data de ocorrência", D6, c.t().DataOcorrencia),
                             F(117, 10, "Número do documento", A, c.t().NumeroDocumento),
                             F(147, 6, "Vencimento", D6, c.t().Vencimento), F(153, 13, "Valor do título", N, Cents(c.t().ValorDocumento)),
                             F(176, 6, "Data de crédito", D6, c.t().DataCredito),
                             F(182, 7, "Tarifa de cobrança", N, Cents(c.t().ValorDespesaCobranca)),
                             F(189, 13, "Outras despesas", N, Cents(c.t().ValorOutrasDespesas)),
                             F(215, 13, "Valor do IOF", N, Cents(c.t().ValorIOF)),
                             F(228, 13, "Valor do abatimento", N, Cents(c.t().ValorAbatimento)),
                             F(241, 13, "Valor do desconto", N, Cents(c.t().ValorDesconto)),
                             F(267, 13, "Valor dos juros", N, Cents(c.t().ValorMoraJuros)),
                             F(280, 13, "Outros créditos", N, Cents(c.t().ValorOutrosCreditos)),
                             F(306, 13, "Valor pago", N, Cents(c.t().ValorPago)), F(395, 6, "Sequência", N, c.iTitulo + 2)}),
                 1, QStringLiteral("7"), true}};
    }
    QList<TRegistroRetorno> Retorno240() const override
    {
        return Cnab::Retorno240({F(38, 20, "Nosso número", N, c.t().NossoNumero()), F(58, 1, "Carteira", A, c.t().Carteira())},
                                {F(106, 25, "Seu número", A, c.t().SeuNumero),
                                 F(199, 15, "Tarifa de cobrança", N, Cents(c.t().ValorDespesaCobranca)),
                                 F(214, 10, "Motivos", A, c.t().MotivoRejeicaoComando.join(QString()))},
                                {F(18, 15, "Valor dos juros", N, Cents(c.t().ValorMoraJuros)),
                                 F(33, 15, "Valor do desconto", N, Cents(c.t().ValorDesconto)),
                                 F(48, 15, "Valor do abatimento", N, Cents(c.t().ValorAbatimento)),
                                 F(63, 15, "Valor do IOF", N, Cents(c.t().ValorIOF)),
                                 F(108, 15, "Outros créditos", N, Cents(c.t().ValorOutrosCreditos))});
    }
    // CNAB 400: the settlement code of a payment and the reason of the codes 2 to 10; CNAB 240:
    // the five reasons of segment T that are given.
    void CompletaTitulo(TZvTitulo& t, const QString& l, bool b400) const override
    {
        t.ValorRecebido = t.ValorPago;
        if (!b400) {
            for (const QString& m : MotivosSegmentoT(l))
                AcrescentaMotivo(t, m, textoMotivo(t.OcorrenciaOriginal, m.trimmed().toInt()));
            return;
        }
        const int oc = numeroEstrito(l.mid(108, 2), s("Código de ocorrência"));
        if (oc == 5 || oc == 6 || oc == 7 || oc == 8 || oc == 15 || oc == 46) {
            t.CodigoLiquidacao = l.mid(108, 2);
            t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t.DUDuRozide(), t.OcorrenciaOriginal);
        }
        if (oc >= 2 && oc <= 10) {
            const QString m = l.mid(80, 2);
            AcrescentaMotivo(t, m, textoMotivo(t.OcorrenciaOriginal, numeroEstrito(m, s("Motivo"))));
        }
    }
    void LeCabecalho(TDUDuRozide& b, const QStringList& linhas, bool b400, bool bLeCedente) const override
    {
        const QString h = linhas.value(0);
        TZvCedente& ced = b.Cedente;
        if (b400) {
            b.NumeroArquivo = h.mid(40, 6).toInt();
            b.DataArquivo = data(h.mid(94, 6), TFormato::D6);
            CedenteDoCabecalho400(ced, h);
            ced.CodigoCedente = h.mid(40, 6);
            return;
        }
        b.DataArquivo = data(h.mid(143, 8), TFormato::D8);
        b.NumeroArquivo = h.mid(157, 6).toInt();
        if (bLeCedente) {
            ced.Nome = h.mid(72, 30).trimmed();
            ced.setTipoInscricao(h.mid(17, 1) == QStringLiteral("1") ? TZvPessoa::pFisica : TZvPessoa::pJuridica);
            ced.setCNPJCPF(Digitos(h.mid(18, 14)).right(ced.TipoInscricao() == TZvPessoa::pFisica ? 11 : 14));
        }
    }
};

#undef F
} // namespace Cnab::cnab_cecred

const Cnab::TLayoutCnab& Cnab::LayoutCecred()
{
    static const cnab_cecred::TLayoutCecred l;
    return l;
}
