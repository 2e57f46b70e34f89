// Banestes's remittance in CNAB 400 (header, one detail per title, trailer) and its CNAB 400
// return with the bank's occurrence and reason tables.
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

namespace Cnab::cnab_banestes {

using C = const TContexto&;
using O = TZvTipoOcorrencia;

#define F CNAB_CAMPO

QString movimento(O o)
{
    switch (o) {
    case O::toRemessaBaixar: return QStringLiteral("02");
    case O::toRemessaConcederAbatimento: return QStringLiteral("04");
    case O::toRemessaCancelarAbatimento: return QStringLiteral("05");
    case O::toRemessaAlterarVencimento: return QStringLiteral("06");
    case O::toRemessaAlterarNumeroControle: return QStringLiteral("08");
    case O::toRemessaProtestar: return QStringLiteral("09");
    case O::toRemessaCancelarInstrucaoProtesto: return QStringLiteral("18");
    case O::toRemessaCancelarInstrucaoProtestoBaixa: return QStringLiteral("20");
    case O::toRemessaOutrasOcorrencias: return QStringLiteral("31");
    default: return QStringLiteral("01");
    }
}

bool clienteEmite(TZvResponEmissao r) { return r == TZvResponEmissao::tbCliEmite || r == TZvResponEmissao::tbBancoNaoReemite; }

QString instrucoes(const TZvTitulo& t)
{
    if (Protesta(t))
        return QStringLiteral("P6") + QString::number(Dias(t.Vencimento, t.DataProtesto)).rightJustified(2, QLatin1Char('0'));
    return t.Instrucao1.trimmed().rightJustified(2, QLatin1Char('0')) + t.Instrucao2.trimmed().rightJustified(2, QLatin1Char('0'));
}

QString pessoa(TZvPessoa p)
{
    return p == TZvPessoa::pFisica ? QStringLiteral("01") : p == TZvPessoa::pJuridica ? QStringLiteral("02") : QStringLiteral("99");
}
QString avalista(const TZvSacadoAvalista& a)
{
    if (a.CNPJCPF.trimmed().isEmpty())
        return QStringLiteral("0");
    return a.Pessoa == TZvPessoa::pFisica ? QStringLiteral("1") : a.Pessoa == TZvPessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("9");
}
QString conta(C c) { return Digitos(c.ced().Conta().trimmed().left(11)); }
QString nossoNumero(C c) { return c.t().NossoNumero().left(8) + c.boleto.Banco.CalcularDigitoVerificador(c.t()); }

const TRegistro kHeader{
    QStringLiteral("header"), 400,
    {K(1, QStringLiteral("01REMESSA01")), F(12, 15, "Serviço", A, QStringLiteral("COBRANCA")), F(27, 11, "Conta", N, conta(c)),
     Brancos(38, 9), F(47, 30, "Nome do beneficiário", A, c.ced().Nome), K(77, QStringLiteral("021")), K(80, QStringLiteral("BANESTES")),
     Brancos(88, 7), F(95, 6, "Data de gravação", D6, c.agora.date()), Brancos(101, 294), K(395, QStringLiteral("000001"))}};

const TRegistro kDetalhe{
    QStringLiteral("detalhe"), 400,
    {K(1, QStringLiteral("1")), F(2, 2, "Tipo de inscrição", N, pessoa(c.ced().TipoInscricao())),
     F(4, 14, "CNPJ/CPF do beneficiário", NR, Inscricao(c.ced().CNPJCPF())), F(18, 11, "Conta", N, conta(c)), Brancos(29, 9),
     F(38, 25, "Seu número", A, c.t().SeuNumero), F(63, 10, "Nosso número", NR, nossoNumero(c)),
     F(73, 1, "Código da multa", A, c.t().PercentualMulta > 0 ? QStringLiteral("1") : QStringLiteral("0")),
     F(74, 9, "Multa", N, Dinheiro::Centavos(c.t().PercentualMulta)), Brancos(83, 6), K(89, QStringLiteral("0000")),
     F(93, 1, "Tipo de inscrição do avalista", A, avalista(c.t().Sacado.SacadoAvalista)),
     F(94, 14, "CNPJ/CPF do avalista", N, Inscricao(c.t().Sacado.SacadoAvalista.CNPJCPF)),
     F(108, 1, "Carteira", A, QString::number(c.t().Carteira().trimmed().toInt()).left(1)),
     F(109, 2, "Código de ocorrência", N, movimento(c.t().OcorrenciaOriginal)),
     F(111, 10, "Número do documento", A, c.t().NumeroDocumento), F(121, 6, "Vencimento", D6, c.t().Vencimento),
     K(127, QStringLiteral("000")), F(130, 10, "Valor do título", N, Cents(c.t().ValorDocumento)), K(140, QStringLiteral("021")),
     F(143, 5, "Agência cobradora", A, clienteEmite(c.ced().ResponEmissao) ? QStringLiteral("00501") : QStringLiteral("00000")),
     F(148, 2, "Espécie", A, clienteEmite(c.ced().ResponEmissao) ? QStringLiteral("01") : QStringLiteral("21")),
     F(150, 1, "Aceite", A, c.t().Aceite == TZvAceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")),
     F(151, 6, "Data de emissão", D6, c.t().DataDocumento), F(157, 4, "Instruções", AL, instrucoes(c.t())),
     F(161, 1, "Código de juros", A, c.t().ValorMoraJuros.Positivo() ? QStringLiteral("0") : QStringLiteral("9")),
     F(162, 12, "Juros de mora", N, Cents(c.t().ValorMoraJuros)), F(174, 6, "Data do desconto", D6, Data2000(c.t().DataDesconto)),
     F(180, 13, "Desconto", N, Cents(c.t().ValorDesconto)), F(193, 13, "IOF", N, Cents(c.t().ValorIOF)),
     F(206, 13, "Abatimento", N, Cents(c.t().ValorAbatimento)), F(219, 2, "Tipo de inscrição do pagador", N, pessoa(c.t().Sacado.Pessoa)),
     F(221, 14, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF)), F(235, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado),
     F(275, 40, "Endereço do pagador", A, c.t().Sacado.Logradouro + c.t().Sacado.Numero),
     F(315, 12, "Bairro do pagador", A, c.t().Sacado.Bairro), F(327, 8, "CEP do pagador", A, Digitos(c.t().Sacado.CEP)),
     F(335, 15, "Cidade do pagador", A, c.t().Sacado.Cidade), F(350, 2, "UF do pagador", A, c.t().Sacado.UF),
     F(352, 40, "Mensagem", A, c.t().Mensagem.value(0)), K(392, QStringLiteral("000")), F(395, 6, "Sequência", N, c.iLinhas + 1)}};

const TRegistro kTrailer{QStringLiteral("trailer"), 400,
                         {K(1, QStringLiteral("9")), Brancos(2, 393), F(395, 6, "Sequência", N, c.iLinhas + 1)}};

const TTabelaOcorrencias kOcorrencias = {
    {2, O::toRetornoRegistroConfirmado, s("02-Entrada Confirmada")},
    {3, O::toRetornoRegistroRecusado, s("03-Entrada Rejeitada")},
    {4, O::toRetornoTransferenciaCarteiraEntrada, s("04-Transferência de Carteira - Entrada")},
    {5, O::toRetornoTransferenciaCarteiraBaixa, s("05-Transferencia Carteira - Baixa")},
    {6, O::toRetornoLiquidado, s("06-Liquidação")},
    {7, O::toRetornoRecebimentoInstrucaoConcederDesconto, s("07-Confirmação do Recebimento da Instrução de Desconto")},
    {8, O::toRetornoRecebimentoInstrucaoCancelarDesconto, s("08-Confirmação do Recebimento do Cancelamento do Desconto")},
    {9, O::toRetornoBaixado, s("09-Baixa")},
    {11, O::toRetornoTituloEmSer, s("11-Título em Carteira(Em Ser)")},
    {12, O::toRetornoAbatimentoConcedido, s("12-Confirmação do Recebimento de Instruções de Abatimento")},
    {13, O::toRetornoAbatimentoCancelado, s("13-Confirmação do Recebimento de Instrução de Cancelamento de Abatimento")},
    {14, O::toRetornoVencimentoAlterado, s("14-Confirmação do Recebimento de Instrução de Alteração de Vencimento")},
    {17, O::toRetornoLiquidadoAposBaixaOuNaoRegistro, s("17-Liquidação após Baixa ou Liquidação de Título não Registrado")},
    {19, O::toRetornoRecebimentoInstrucaoProtestar, s("19-Confirmação de Recebimento de Instrução de Protesto")},
    {20, O::toRetornoRecebimentoInstrucaoSustarProtesto,
     s("20-Confirmação de Recebimento de Instrução de Sustação/Cancelamento de Protesto")},
    {21, O::toRetornoSegundaViaInstrumentoProtesto, s("21-Solicitação de Segunda Via de Instrumento de Protesto")},
    {22, O::toRetornoSegundaViaInstrumentoProtestoCartorio, s("22-Segunda Via de Instrumento de Protesto Emitida pelo Cartório")},
    {23, O::toRetornoEncaminhadoACartorio, s("23-Remessa a Cartório")},
    {24, O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, s("24-Retirada de Cartório e Manutenção em Carteira")},
    {25, O::toRetornoBaixaPorProtesto, s("25-Protestado e Baixado")},
    {26, O::toRetornoInstrucaoRejeitada, s("26-Instrução Rejeitada")},
    {27, O::toRetornoDadosAlterados, s("27-Confirmação do Pedido de Alteração Outros Dados")},
    {28, O::toRetornoDebitoTarifas, s("28-Débito de Tarifas/Custas")},
    {30, O::toRetornoAlteracaoDadosRejeitados, s("30-Alteração de Outros Dados Rejeitada")},
    {40, O::toRetornoAlteracaoSeuNumero, s("40-Confirmação da Alteração do Número do Título Dado pelo Cedente")},
    {42, O::toRetornoRecebimentoInstrucaoAlterarDados, s("42-Confirmação da Alteração dos Dados do Sacado")},
    {43, O::toRetornoAlterarSacadorAvalista, s("43-Confirmação da Alteração dos Dados do Sacador Avalista")},
    {51, O::toRetornoTituloDDAReconhecidoPagador, s("51-Título DDA Reconhecido pelo Sacado")},
    {52, O::toRetornoTituloDDANaoReconhecidoPagador, s("52-Título DDA Não Reconhecido pelo Sacado")},
    {53, O::toRetornoTituloDDARecusadoCIP, s("53-Título DDA Recusado pela CIP")},
    {98, O::toRetornoProtestado, s("98-Instrução de Protesto Processada")},
    {99, O::toRetornoRemessaRejeitada, s("99-Remessa Rejeitada")}};

// The bank's reasons in upper case without accents; FEBRABAN's rejections in the bank's words.
QString textoMotivo(O tipo, int m)
{
    static const QHash<int, QString> baixa = {{9, s("COMANDADA BANCO")}, {10, s("COMANDADA CLIENTE ARQUIVO")},
                                              {11, s("COMANDADA CLIENTE ONLINE")}, {12, s("DECURSO PRAZO CLIENTE")},
                                              {13, s("DECURSO PRAZO BANCO")}, {14, s("PROTESTADO")}, {15, s("TITULO EXCLUIDO")}};
    static const QHash<int, QString> liquidacao = {{1, s("POR SALDO")}, {2, s("POR CONTA")}, {3, s("NO PROPRIO BANCO")},
                                                   {4, s("COMPENSAÇÃO ELETRONICA")}, {5, s("COMPENSAÇÃO CONVENCIONAL")},
                                                   {6, s("POR MEIO ELETRÔNICO")}, {7, s("DEPOIS DE FERIADO LOCAL")},
                                                   {8, s("EM CARTÓRIO")}};
    static const QHash<int, QString> recusa = [] {
        QHash<int, QString> h;
        for (auto it = RecusasFebraban240().cbegin(); it != RecusasFebraban240().cend(); ++it)
            if (it.key() <= 68)
                h.insert(it.key(), SemAcento(it.value()).toUpper());
        h.insert(63, s("ENTRADA TITULO JA CADASTRADO"));
        return h;
    }();
    static const QHash<int, QString> tarifas = [] {
        QHash<int, QString> h;
        for (auto it = TarifasBrasil240().cbegin(); it != TarifasBrasil240().cend(); ++it)
            h.insert(it.key(), it.value().mid(3).toUpper());
        h.insert(1, s("TARIFAS DE EXTRATO DE POSIÇÃO"));
        h.insert(20, s("TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"));
        return h;
    }();
    const QHash<int, QString>* g = nullptr;
    switch (tipo) {
    case O::toRetornoBaixado: g = &baixa; break;
    case O::toRetornoLiquidado: g = &liquidacao; break;
    case O::toRetornoEntradaRejeitadaCarne: case O::toRetornoRegistroRecusado: g = &recusa; break;
    case O::toRetornoTarifaOcorrencias: g = &tarifas; break;
    default: break;
    }
    if (g && g->contains(m))
        return g->value(m);
    return OutrosMotivos(QString::number(m));
}

QString especieRetorno(const QString& v)
{
    if (v.trimmed().isEmpty())
        return QStringLiteral("99");
    static const QHash<int, QString> h = {{1, s("DM")}, {21, s("DM")}, {2, s("NP")}, {22, s("NP")}, {3, s("NS")}, {23, s("NS")},
                                          {4, s("CS")}, {24, s("CS")}, {5, s("RC")}, {25, s("RC")}, {10, s("LC")}, {30, s("LC")},
                                          {11, s("DS")}, {31, s("DS")}};
    return h.value(v.trimmed().toInt(), s("DV"));
}

class TLayoutBanestes : public TLayoutCnab {
public:
    bool Tem400() const override { return true; }
    QStringList Header400(C c) const override { return Maiusculas({Monta(kHeader, c)}); }
    QStringList Detalhe400(C c) const override { return Maiusculas({Monta(kDetalhe, c)}); }
    QStringList Trailer400(C c) const override { return Maiusculas({Monta(kTrailer, c)}); }
    const TTabelaOcorrencias* Ocorrencias(bool b400) const override { return b400 ? &kOcorrencias : nullptr; }
    QList<TCedenteNoRetorno> CedenteNoRetorno(bool b400) const override
    {
        if (!b400)
            return {};
        return {{0, {Lido(27, 11, "Conta")}}, {1, {Lido(4, 14, "CNPJ/CPF")}}};
    }
    QList<TRegistroRetorno> Retorno400() const override
    {
        return {{ComLacunas(QStringLiteral("detalhe de retorno"), 400,
                            {K(1, QStringLiteral("1")), F(2, 2, "Tipo de inscrição", N, QStringLiteral("02")),
                             F(4, 14, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())),
                             F(38, 25, "Seu número", A, c.t().SeuNumero), F(63, 8, "Nosso número", N, c.t().NossoNumero()),
                             F(83, 2, "Código de liquidação", A, c.t().CodigoLiquidacao),
                             F(108, 1, "Carteira", A, c.t().Carteira().right(1)),
                             F(109, 2, "Código de ocorrência", N, c.t().OcorrenciaRetorno),
                             F(111, 6, "Data de ocorrência", D6, c.t().DataOcorrencia),
                             F(117, 10, "Número do documento", A, c.t().NumeroDocumento), F(147, 6, "Vencimento", D6, c.t().Vencimento),
                             F(156, 10, "Valor do título", N, Cents(c.t().ValorDocumento)),
                             F(174, 2, "Espécie", A, c.t().EspecieDoc == s("DM") ? s("01") : QString()),
                             F(176, 13, "Tarifa de cobrança", N, Cents(c.t().ValorDespesaCobranca)),
                             F(215, 13, "Valor do IOF", N, Cents(c.t().ValorIOF)),
                             F(228, 13, "Valor do abatimento", N, Cents(c.t().ValorAbatimento)),
                             F(241, 13, "Valor do desconto", N, Cents(c.t().ValorDesconto)),
                             F(254, 13, "Valor pago", N, Cents(c.t().ValorPago)), F(267, 13, "Valor dos juros", N, Cents(c.t().ValorMoraJuros)),
                             F(280, 13, "Outros créditos", N, Cents(c.t().ValorOutrosCreditos)),
                             F(378, 8, "Motivos", A, c.t().MotivoRejeicaoComando.join(QString())),
                             F(395, 6, "Sequência", N, c.iTitulo + 2)}),
                 1, QStringLiteral("1"), true}};
    }
    // The settlement code, the credit and write-off dates the occurrence date stands for, the
    // species back to its letters and the four reasons, each kept (a blank one as "00").
    void CompletaTitulo(TZvTitulo& t, const QString& l, bool) const override
    {
        t.ValorRecebido = t.ValorPago;
        t.CodigoLiquidacao = l.mid(82, 2);
        t.DataCredito = t.DataBaixa = t.DataOcorrencia;
        t.EspecieDoc = especieRetorno(l.mid(173, 2));
        for (int i = 0; i < 4; ++i) {
            QString m = l.mid(377 + 2 * i, 2);
            if (m.trimmed().isEmpty())
                m = QStringLiteral("00");
            t.MotivoRejeicaoComando << m;
            if (m != QStringLiteral("00"))
                t.DescricaoMotivoRejeicaoComando << textoMotivo(t.OcorrenciaOriginal, m.toInt());
        }
    }
    void LeCabecalho(TDUDuRozide& b, const QStringList& linhas, bool, bool bLeCedente) const override
    {
        const QString h = linhas.value(0);
        b.DataArquivo = DataDoRetorno(h.mid(94, 6), TFormato::D6);
        if (!bLeCedente)
            return;
        TZvCedente& ced = b.Cedente;
        const QString d = linhas.value(1);
        const bool bFisica = d.mid(1, 2).toInt() == 1;
        ced.setTipoInscricao(bFisica ? TZvPessoa::pFisica : TZvPessoa::pJuridica);
        ced.Nome = h.mid(46, 30).trimmed();
        ced.setCNPJCPF(bFisica ? d.mid(6, 11) : d.mid(3, 14));
        ced.setConta(h.mid(26, 11).trimmed());
    }
};

#undef F
} // namespace Cnab::cnab_banestes

const Cnab::TLayoutCnab& Cnab::LayoutBanestes()
{
    static const cnab_banestes::TLayoutBanestes l;
    return l;
}
