// Safra's remittance in CNAB 400 (header, one detail per title, trailer) and its return detail,
// in its own collection and through its correspondent Bradesco, whose layout differs in a few
// fields (the company code instead of agency and account, the number of 11 in 9 positions, the
// third instruction, the guarantor) and in its occurrence tables.
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Bancos.h"

namespace Cnab::cnab_safra {

using C = const TContexto&;
using O = TZvTipoOcorrencia;

#define F CNAB_CAMPO

bool bradesco(C c) { return c.boleto.Banco.TipoCobranca() == TZvTipoCobranca::cobSafraBradesco; }
int inteiro(const QString& v) { return v.trimmed().toInt(); }

QString movimento(C c)
{
    static const QHash<O, QString> safra = {
        {O::toRemessaBaixar, QStringLiteral("02")}, {O::toRemessaConcederAbatimento, QStringLiteral("04")},
        {O::toRemessaCancelarAbatimento, QStringLiteral("05")}, {O::toRemessaAlterarVencimento, QStringLiteral("06")},
        {O::toRemessaProtestar, QStringLiteral("09")}, {O::toRemessaAlterarNumeroControle, QStringLiteral("08")},
        {O::toRemessaNaoProtestar, QStringLiteral("10")}, {O::toRemessaAlterarExclusivoCliente, QStringLiteral("07")},
        {O::toRemessaNaoCobrarJurosMora, QStringLiteral("11")}, {O::toRemessaCobrarJurosMora, QStringLiteral("16")},
        {O::toRemessaAlterarValorTitulo, QStringLiteral("31")}};
    static const QHash<O, QString> viaBradesco = {
        {O::toRemessaBaixar, QStringLiteral("02")}, {O::toRemessaConcederAbatimento, QStringLiteral("04")},
        {O::toRemessaCancelarAbatimento, QStringLiteral("05")}, {O::toRemessaAlterarVencimento, QStringLiteral("06")},
        {O::toRemessaProtestar, QStringLiteral("09")}, {O::toRemessaDispensarJuros, QStringLiteral("11")},
        {O::toRemessaAlterarSeuNumero, QStringLiteral("08")}, {O::toRemessaAlterarUsoEmpresa, QStringLiteral("07")},
        {O::toRemessaNaoProtestar, QStringLiteral("10")}};
    return (bradesco(c) ? viaBradesco : safra).value(c.t().OcorrenciaOriginal, QStringLiteral("01"));
}
QString especie(C c)
{
    static const QHash<QString, QString> h = {
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("RC"), QStringLiteral("05")},
        {QStringLiteral("DS"), QStringLiteral("09")}};
    const QString e = c.t().EspecieDoc.trimmed();
    return Cabe(h.value(bradesco(c) ? e.toUpper() : e, e), 2, s("Espécie"));
}
QString dias(const TZvTitulo& t)
{
    if (!(t.DataProtesto.isValid() && t.DataProtesto > t.Vencimento))
        return QStringLiteral("00");
    return Cabe(QString::number(Dias(t.Vencimento, t.DataProtesto)).rightJustified(2, QLatin1Char('0')), 2, s("Dias de protesto"));
}
// 106-107: Safra's third instruction; through Bradesco the protest's days for instruction "10".
QString terceira(C c)
{
    if (bradesco(c))
        return c.t().Instrucao2.trimmed().toUpper() == QStringLiteral("10") ? dias(c.t()) : QStringLiteral("00");
    return QString::number(inteiro(c.t().Instrucao3));
}
QString segunda(C c)
{
    if (!bradesco(c) && inteiro(c.t().Instrucao3) >= 1)
        return QStringLiteral("10");
    return c.t().Instrucao2.trimmed();
}
// 63-71: the number in eight with its digit (Safra), the number of 11 in nine (through
// Bradesco); a number that does not fit is refused by the field, never cut.
QString nossoNumero(C c)
{
    if (bradesco(c))
        return c.t().NossoNumero();
    QString n = c.t().NossoNumero();
    while (n.size() > 8 && n.startsWith(QLatin1Char('0')))
        n.remove(0, 1);
    return Cabe(n.rightJustified(8, QLatin1Char('0')), 8, s("Nosso número")) + c.boleto.Banco.CalcularDigitoVerificador(c.t());
}
QString carteira(C c) { return bradesco(c) ? c.t().Carteira().mid(1, 1) : Cabe(c.t().Carteira().trimmed(), 1, s("Carteira")); }

const TRegistro kHeader{
    QStringLiteral("header"), 400,
    {K(1, QStringLiteral("01REMESSA01")), F(12, 15, "Serviço", A, QStringLiteral("COBRANCA")),
     F(27, 14, "Código da empresa", N, c.ced().CodigoCedente.trimmed()), Brancos(41, 6), F(47, 30, "Nome do beneficiário", A, c.ced().Nome),
     K(77, QStringLiteral("422")), F(80, 15, "Nome do banco", A, bradesco(c) ? QStringLiteral("SAFRA") : QStringLiteral("BANCO SAFRA")),
     F(95, 6, "Data de gravação", D6, c.agora.date()), Brancos(101, 291), F(392, 3, "Número da remessa", N, c.iNumRemessa),
     K(395, QStringLiteral("000001"))}};

const TRegistro kDetalhe{
    QStringLiteral("detalhe"), 400,
    {K(1, QStringLiteral("1")), F(2, 2, "Tipo de inscrição do beneficiário", N, Pessoa400(c.ced().TipoInscricao())),
     F(4, 14, "CNPJ/CPF do beneficiário", N, Inscricao(c.ced().CNPJCPF())),
     F(18, 14, "Agência e conta", NR,
       bradesco(c) ? Cabe(c.ced().CodigoCedente.trimmed().rightJustified(14, QLatin1Char('0')), 14, s("Código da empresa"))
                   : Cabe(Digitos(c.ced().Agencia()).rightJustified(4, QLatin1Char('0')) + c.ced().AgenciaDigito.trimmed().rightJustified(1, QLatin1Char('0')) +
                              Digitos(c.ced().Conta()).rightJustified(8, QLatin1Char('0')) + c.ced().ContaDigito.trimmed().rightJustified(1, QLatin1Char('0')),
                          14, s("Agência e conta"))),
     Brancos(32, 31), F(63, 9, "Nosso número", N, nossoNumero(c)), Brancos(72, 30), K(102, QStringLiteral("0")), K(103, QStringLiteral("00")),
     Brancos(105, 1), F(106, 2, "Terceira instrução", N, terceira(c)), F(108, 1, "Carteira", A, carteira(c)),
     F(109, 2, "Código de ocorrência", N, movimento(c)), F(111, 10, "Seu número", A, c.t().SeuNumero),
     F(121, 6, "Vencimento", D6, c.t().Vencimento), F(127, 13, "Valor do título", N, Cents(c.t().ValorDocumento)),
     K(140, QStringLiteral("422")), K(143, QStringLiteral("00000")), F(148, 2, "Espécie", A, especie(c)),
     F(150, 1, "Aceite", A, c.t().Aceite == TZvAceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")),
     F(151, 6, "Data de emissão", D6, c.t().DataDocumento), F(157, 2, "Instrução 1", N, c.t().Instrucao1.trimmed()),
     F(159, 2, "Instrução 2", N, segunda(c)), F(161, 13, "Juros de mora", N, Cents(c.t().ValorMoraJuros)),
     F(174, 6, "Data do desconto", D6, c.t().DataDesconto), F(180, 13, "Desconto", N, Cents(c.t().ValorDesconto)),
     F(193, 13, "IOF", N, bradesco(c) ? QStringLiteral("0") : Cents(c.t().ValorIOF)),
     F(206, 13, "Abatimento", N, Cents(c.t().ValorAbatimento)),
     F(219, 2, "Tipo de inscrição do pagador", N, Pessoa400(c.t().Sacado.Pessoa, QStringLiteral("03"))),
     F(221, 14, "CNPJ/CPF do pagador", N, Inscricao(c.t().Sacado.CNPJCPF)), F(235, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado),
     F(275, 40, "Endereço do pagador", A, c.t().Sacado.Logradouro + QLatin1Char(' ') + c.t().Sacado.Numero),
     F(315, 10, "Bairro do pagador", A, c.t().Sacado.Bairro), Brancos(325, 2),
     F(327, 8, "CEP do pagador", A,
       bradesco(c) ? Digitos(c.t().Sacado.CEP).leftJustified(8, QLatin1Char('0'), true) : c.t().Sacado.CEP),
     F(335, 15, "Cidade do pagador", A, c.t().Sacado.Cidade), F(350, 2, "UF do pagador", A, c.t().Sacado.UF),
     F(352, 30, "Mensagem ou avalista", A,
       bradesco(c) ? c.t().Sacado.SacadoAvalista.NomeAvalista : c.t().Mensagem.value(0).trimmed()),
     Brancos(382, 7), K(389, QStringLiteral("422")), F(392, 3, "Número da remessa", N, c.iNumRemessa),
     F(395, 6, "Sequência", N, c.iLinhas + 1)}};

// The reasons the bank words, by number; Safra's own layout in upper case, through Bradesco in
// mixed case without accents.
QString motivo(int iMotivo, bool bBradesco)
{
    static const QHash<int, QString> safra = {
        {1, s("001-MOEDA INVÁLIDA")},
        {8, s("008-VALOR JUROS AO DIA MAIOR QUE 5% DO VALOR DO TÍTULO")},
        {13, s("013 - CEP FORA DE FAIXA DA CIDADE")},
        {29, s("029 - NOSSO NÚMERO COM DÍGITO DE CONTROLE ERRADO")},
        {42, s("042 - ESPÉCIE DE TÍTULO INVÁLIDO")},
        {99, s("099 - INCLUSÃO DE TERCEIRA MOEDA INVÁLIDA")},
        {115, s("115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)")}};
    static const QHash<int, QString> viaBradesco = {
        {1, s("001-Moeda Invalida")},
        {4, s("004-Tipo de IOF Invalido Para Cobranca de Seguros")},
        {57, s("057-Cliente Bloqueado (Quando Operacao de Desconto e Cliente Sem Numero de Bordero Disponivel)")},
        {99, s("099-Inclusao de Terceira Moeda Invalida")},
        {115, s("115-Especie Doc Invalido Para Modal/Ramo de Atividade (Reservador Cto)")}};
    return (bBradesco ? viaBradesco : safra)
        .value(iMotivo, QString::number(iMotivo).rightJustified(3, QLatin1Char('0')) + s(" - Outros Motivos"));
}

const TTabelaOcorrencias& ocorrencias(bool bBradesco)
{
    static const TTabelaOcorrencias safra = {
        {2, O::toRetornoRegistroConfirmado, s("02-ENTRADA CONFIRMADA")},
        {3, O::toRetornoRegistroRecusado, s("03-ENTRADA REJEITADA")},
        {4, O::toRetornoTransferenciaCarteiraEntrada, s("04-TRANSFERÊNCIA DE CARTEIRA (ENTRADA)")},
        {5, O::toRetornoTransferenciaCarteiraBaixa, s("05-TRANSFERÊNCIA DE CARTEIRA (BAIXA)")},
        {6, O::toRetornoLiquidado, s("06-LIQUIDAÇÃO NORMAL")},
        {7, O::toRetornoLiquidadoParcialmente, s("07-LIQUIDAÇÃO PARCIAL")},
        {9, O::toRetornoBaixaAutomatica, s("09-BAIXADO AUTOMATICAMENTE")},
        {10, O::toRetornoBaixadoInstAgencia, s("10-BAIXADO CONFORME INSTRUÇÕES")},
        {11, O::toRetornoTituloEmSer, s("11-TÍTULOS EM SER (PARA ARQUIVO MENSAL)")},
        {12, O::toRetornoAbatimentoConcedido, s("12-ABATIMENTO CONCEDIDO")},
        {13, O::toRetornoAbatimentoCancelado, s("13-ABATIMENTO CANCELADO")},
        {14, O::toRetornoVencimentoAlterado, s("14-VENCIMENTO ALTERADO")},
        {15, O::toRetornoLiquidadoEmCartorio, s("15-LIQUIDAÇÃO EM CARTÓRIO")},
        {16, O::toRetornoBaixadoFrancoPagamento, s("16-BAIXADO POR ENTREGA FRANCO DE PAGAMENTO")},
        {17, O::toRetornoEntradaBorderoManual, s("17-ENTRADA POR BORDERO MANUAL")},
        {18, O::toRetornoAlteracaoUsoCedente, s("18-ALTERACAO DE USO DO CEDENTE")},
        {19, O::toRetornoRecebimentoInstrucaoProtestar, s("19-CONFIRMAÇÃO DE INSTRUÇÃO DE PROTESTO")},
        {20, O::toRetornoRecebimentoInstrucaoSustarProtesto, s("20-CONFIRMAÇÃO DE SUSTAR PROTESTO")},
        {21, O::toRetornoTransferenciaCedente, s("21-TRANSFERÊNCIA DE CEDENTE")},
        {23, O::toRetornoEncaminhadoACartorio, s("23-TÍTULO ENVIADO A CARTÓRIO")},
        {40, O::toRetornoBaixaPorProtesto, s("40-BAIXA DE TÍTULO PROTESTADO")},
        {41, O::toRetornoLiquidadoAposBaixaOuNaoRegistro, s("41-LIQUIDAÇÃO DE TÍTULO BAIXADO")},
        {42, O::toRetornoRetiradoDeCartorio, s("42-TÍTULO RETIRADO DO CARTÓRIO")},
        {43, O::toRetornoDespesaCartorio, s("43-DESPESA DE CARTÓRIO")},
        {44, O::toRetornoDebitoDiretoAutorizado, s("44-ACEITE DO TÍTULO DDA PELO SACADO")},
        {45, O::toRetornoDebitoDiretoNaoAutorizado, s("45-NÃO ACEITE DO TÍTULO DDA PELO SACADO")},
        {51, O::toRetornoRecebimentoInstrucaoAlterarValorTitulo, s("51-VALOR DO TÍTULO ALTERADO")},
        {52, O::toRetornoAlteracaoDataEmissao, s("52-ACERTO DE DATA DE EMISSAO")},
        {53, O::toRetornoAlteracaoEspecie, s("53-ACERTO DE COD ESPECIE DOCTO")},
        {54, O::toRetornoAlteracaoSeuNumero, s("54-ALTERACAO DE SEU NUMERO")},
        {60, O::toRetornoEqualizacaoVendor, s("60-EQUALIZACAO VENDOR")},
        {77, O::toRetornoRecebimentoInstrucaoAlterarJuros, s("77-ALT. INSTR. COBR. - JUROS")}};
    static const TTabelaOcorrencias viaBradesco = {
        {2, O::toRetornoRegistroConfirmado, s("02-Entrada Confirmada")},
        {3, O::toRetornoRegistroRecusado, s("03-Entrada Rejeitada")},
        {6, O::toRetornoLiquidado, s("06-Liquidacao Normal")},
        {7, O::toRetornoLiquidadoParcialmente, s("07-Liquidacao Parcial")},
        {9, O::toRetornoBaixaAutomatica, s("09-Baixado Automaticamente")},
        {10, O::toRetornoBaixadoInstAgencia, s("10-Baixado Conforme Instrucoes")},
        {11, O::toRetornoTituloEmSer, s("11-Titulos em Ser (Para Arquivo Mensal)")},
        {12, O::toRetornoAbatimentoConcedido, s("12-Abatimento Concedido")},
        {13, O::toRetornoAbatimentoCancelado, s("13-Abatimento Cancelado")},
        {14, O::toRetornoVencimentoAlterado, s("14-Vencimento Alterado")},
        {15, O::toRetornoLiquidadoEmCartorio, s("15-Liquidacao em Cartorio")},
        {16, O::toRetornoBaixadoFrancoPagamento, s("16-Baixado por Entrega Franco de Pagamento")},
        {19, O::toRetornoRecebimentoInstrucaoProtestar, s("19-Confirmacao de Instrucao de Protesto")},
        {20, O::toRetornoRecebimentoInstrucaoSustarProtesto, s("20-Confirmacao de Instrucao de Sustacao de Protesto")},
        {23, O::toRetornoEncaminhadoACartorio, s("23-Titulo Enviado a Cartorio")},
        {40, O::toRetornoBaixaPorProtesto, s("40-Baixa de Titulo Protestado")},
        {41, O::toRetornoLiquidadoAposBaixaOuNaoRegistro, s("41-Liquidacao de Titulo Baixado")},
        {42, O::toRetornoRetiradoDeCartorio, s("42-Titulo Retirado do Cartorio")},
        {43, O::toRetornoDespesasProtesto, s("43-Despesa de Cartorio")}};
    return bBradesco ? viaBradesco : safra;
}

class TLayoutSafra : public TLayoutCnab {
public:
    explicit TLayoutSafra(bool bBradesco) : m_bBradesco(bBradesco) {}
    bool Tem400() const override { return true; }
    QStringList Header400(C c) const override { return Maiusculas({Monta(kHeader, c)}); }
    // Safra's own detail keeps the payer's letters as they are.
    QStringList Detalhe400(C c) const override
    {
        const QString d = Monta(kDetalhe, c);
        return m_bBradesco ? Maiusculas({d}) : QStringList{d};
    }
    QStringList Trailer400(C c) const override { return Maiusculas({Monta(Cnab::Trailer400(), c)}); }

    int BancoDoRetorno(const TDUDuRozide&) const override { return 422; }
    void ConfereArquivo(const TDUDuRozide& b, const QStringList& linhas, const QString& sNome, bool) const override
    {
        bool ok = false;
        if (linhas.value(0).mid(76, 3).toInt(&ok) != 422 || !ok)
            throw TErroBoleto(m_bBradesco ? sNome + s(" não é um arquivo de retorno do Safra")
                                          : sNome + s("não é um arquivo de retorno do ") + b.Banco.Nome());
    }
    // The company code in the header; Safra's first detail gives agency and account.
    QList<TCedenteNoRetorno> CedenteNoRetorno(bool b400) const override
    {
        if (!b400)
            return {};
        QList<TCedenteNoRetorno> r{{0, {Lido(27, 14, "Código do beneficiário")}}, {1, {Lido(4, 14, "CNPJ/CPF")}}};
        if (!m_bBradesco)
            r << TCedenteNoRetorno{1, {Lido(18, 4, "Agência"), Lido(23, 8, "Conta")}};
        return r;
    }
    // The number at 63 (eight through Safra's own, nine through Bradesco), the reason at 105, the
    // credit date at 296 read by CompletaTitulo.
    QList<TRegistroRetorno> Retorno400() const override
    {
        const QList<TCampo> proprios{
            m_bBradesco ? F(63, 9, "Nosso número", N, c.t().NossoNumero()) : F(63, 8, "Nosso número", N, c.t().NossoNumero()),
            F(105, 3, "Motivo", A, c.t().MotivoRejeicaoComando.value(0)),
            F(108, 1, "Carteira", A, c.t().Carteira().right(1)),
            F(280, 13, "Outros créditos", N, Cents(c.t().ValorOutrosCreditos)),
            F(296, 6, "Crédito", A,
              c.t().DataCredito.isValid() ? c.t().DataCredito.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000"))};
        QList<TCampo> todos = proprios;
        if (m_bBradesco)
            todos << F(38, 25, "Seu número", A, c.t().SeuNumero);
        return Detalhe400ComoBradesco(todos);
    }
    const TTabelaOcorrencias* Ocorrencias(bool) const override { return &ocorrencias(m_bBradesco); }
    bool TemMotivo(int, bool) const override { return false; }
    void CompletaTitulo(TZvTitulo& t, const QString& l, bool) const override
    {
        if (!m_bBradesco)
            t.SeuNumero = l.mid(116, 10).trimmed();
        const QString credito = l.mid(295, 6);
        if (m_bBradesco ? Digitos(credito).toLongLong() != 0 : credito.left(2) != QStringLiteral("00"))
            t.DataCredito = DataDoRetorno(credito, TFormato::D6);
        const int iMotivo = l.mid(104, 3).trimmed().toInt();
        if (m_bBradesco ? iMotivo > 0 : l.mid(108, 2).toInt() == 3) {
            t.MotivoRejeicaoComando << l.mid(104, 3);
            t.DescricaoMotivoRejeicaoComando << motivo(iMotivo, m_bBradesco);
        }
    }
    void LeCabecalho(TDUDuRozide& b, const QStringList& linhas, bool, bool bLeCedente) const override
    {
        const QString h = linhas.value(0), d = linhas.value(1);
        b.NumeroArquivo = h.mid(391, 3).toInt();
        b.DataArquivo = DataDoRetorno(h.mid(94, 6), TFormato::D6);
        if (!bLeCedente)
            return;
        TZvCedente& ced = b.Cedente;
        ced.setTipoInscricao(d.mid(1, 2).toInt() == 1 ? TZvPessoa::pFisica : TZvPessoa::pJuridica);
        const QString codigo = h.mid(26, 14).trimmed();
        ced.CodigoCedente = codigo;
        ced.Nome = h.mid(46, 30).trimmed();
        try { // a number the setter refuses leaves the beneficiary's
            ced.setCNPJCPF(d.mid(1, 2).toInt() == 1 && m_bBradesco ? d.mid(6, 11) : d.mid(3, 14));
        } catch (const TErroBoleto&) {
        }
        if (m_bBradesco) {
            // the company code carries them: agency = its 4th and its 1st to 3rd, account its 7th to 13th
            ced.setAgencia(codigo.mid(3, 1) + codigo.left(3));
            ced.setConta(codigo.mid(6, 7));
            ced.ContaDigito = codigo.mid(13, 1);
        } else {
            ced.setAgencia(d.mid(17, 4).trimmed());
            ced.AgenciaDigito = d.mid(21, 1).trimmed();
            ced.setConta(d.mid(22, 8).trimmed());
            ced.ContaDigito = d.mid(30, 1);
        }
    }

private:
    bool m_bBradesco;
};

#undef F
} // namespace Cnab::cnab_safra

QString Cnab::MotivoSafra(int iMotivo, bool bBradesco) { return cnab_safra::motivo(iMotivo, bBradesco); }

const Cnab::TLayoutCnab& Cnab::LayoutSafra()
{
    static const cnab_safra::TLayoutSafra l(false);
    return l;
}

const Cnab::TLayoutCnab& Cnab::LayoutSafraBradesco()
{
    static const cnab_safra::TLayoutSafra l(true);
    return l;
}
