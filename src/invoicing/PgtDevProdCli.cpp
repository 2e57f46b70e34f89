#include "invoicing/PgtDevProdCli.h"
#include "context/Escolha.h"
#include "invoicing/ValeCompra.h"

#include "invoicing/AltPgt.h"
#include "invoicing/CorrecaoFatura.h"
#include "invoicing/DefTroco.h"
#include "invoicing/ItensAvulsos.h"
#include "invoicing/MovFatura.h"
#include "invoicing/Sinais.h"
#include "invoicing/TrocoFinancSaida.h"
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "core/TipoFatura.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "posting/Querys1.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "money/Razao.h"
#include "money/TotaisFatura.h"
#include "core/Dinheiro.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace {

const char* const kEstornoPgtDev = "ESTORNO";
const char* const kDevolucaoPgtDev = "DEVOLUÇÃO";

// The refund of a deposit or of goods booked as finance outflows of this kind, category and
// description.
constexpr int kDespesasVariaveisPgtDev = 3;
constexpr int kCadastroClientePgtDev = 1; // the launcher's customer register

} // namespace

TPgtDevProdCli::TPgtDevProdCli(TDMPrincipal& principal) : Recebimento(principal), m_p(principal) {}

int TPgtDevProdCli::abre(const QString& sClasse, const Janelas::Propriedades& props)
{
    if (AbreJanela)
        return AbreJanela(sClasse, props);
    return Janelas::AbreModalEsmaecido(sClasse, m_p, pai, props);
}

QVariant TPgtDevProdCli::escolhe(const QString& sClasse, const Janelas::Propriedades& props)
{
    return EscolhePelosGanchos(EscolheJanela, AbreJanela, m_p, pai, sClasse, props);
}

// ---- the deposit reversal ----------------------------------------------------------------------

bool TPgtDevProdCli::EstornaSinal(int iCodFaturaSinal, int iCodPkOrigem, const QString& sTipo)
{
    QSqlDatabase db = m_p.DBAUTO();
    bSinal = true;
    iCodFatura = iCodFaturaSinal;
    iCodPk = iCodPkOrigem;
    sTipoOrigem = sTipo.trimmed();
    const bool bOs = sTipoOrigem == QLatin1String("OS");
    QSqlQuery o = Sql::Consulta(
        db,
        bOs ? QStringLiteral("SELECT CM_NUM_OS, CM_DAT_SAI, CM_COD_CLI, CM_NOM_CLI FROM TAB_CAD_OS WHERE CM_COD_OS = ?")
            : QStringLiteral("SELECT CM_NUM_ORC, CAST(CM_DAT_VND AS DATE), CM_COD_CLI, CM_NOM_CLI FROM TAB_VND_BAL "
                             "WHERE CM_COD_VND = ?"),
        {iCodPk});
    if (!o.next())
        throw TErroBanco(bOs ? s("A OS do SINAL não foi encontrada.") : s("A VENDA do SINAL não foi encontrada."));
    const QVariant numero = o.value(0), dataOrigem = o.value(1);
    const int iCodCli = o.value(2).isNull() ? -1 : o.value(2).toInt();
    const QString sNome = o.value(3).toString();
    o.finish();

    iTotDevolucao = TCentavos::DeColuna(
        Sql::Primeiro(db, QStringLiteral("SELECT COALESCE(SUM(CM_VAL_PGT), 0) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"),
                      {iCodFatura}));
    dTotDevolucao = iTotDevolucao;
    if (!iTotDevolucao.Positivo()) {
        // Payments carried into an invoice still being received come back to this deposit when
        // that receiving is cancelled: the deposit must still be there then.
        if (Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA_SINAL = ?"), {iCodFatura})
                .toInt()
            > 0) {
            m_p.Mensagens().Aviso(s("Os pagamentos desse SINAL estão em uma fatura em recebimento. Conclua ou cancele esse "
                                    "recebimento antes de estornar o SINAL."),
                                  kAviso);
            return false;
        }
        m_p.Mensagens().Aviso(s("Nenhum valor a ser devolvido. O SINAL será removido da lista."), kAviso);
        TUnitOfWork u(db);
        ExecutaComando(db, QStringLiteral("DELETE FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ?"), {iCodFatura});
        ExecutaComando(db,
                       QStringLiteral("DELETE FROM TAB_FATURA WHERE CM_COD_FATURA = ? AND CM_TIPO_FATURA = ? AND NOT "
                                      "EXISTS (SELECT 1 FROM TAB_PGT_VND P WHERE P.CM_COD_FATURA = TAB_FATURA.CM_COD_FATURA)"),
                       {iCodFatura, Codigo(TTipoFatura::Sinal)});
        u.Confirma();
        return false;
    }

    {
        TUnitOfWork u(db);
        // Held while the return is made, so two stations reversing one deposit make one return.
        TotaisFatura::Prende(m_p, iCodFatura);
        // A reversal left unfinished (its window never reached a way out) is taken up again
        // rather than doubled.
        const QVariant aberta = Sql::Primeiro(
            db,
            QStringLiteral("SELECT FIRST 1 D.CM_COD_DEV_CLI FROM TAB_DEV_PROD_CLI D WHERE D.CM_TIP_ORG = ? AND "
                           "D.CM_COD_ORG = ? AND D.CM_STA_TUS = ? AND EXISTS (SELECT 1 FROM "
                           "TAB_ITEM_DEV_PROD_CLI I WHERE I.CM_COD_DEV_CLI = D.CM_COD_DEV_CLI AND I.CM_TIP_ITEM = ?) "
                           "ORDER BY D.CM_COD_DEV_CLI DESC"),
            {sTipoOrigem, iCodPk, Codigo(TStatusDevolucao::Pagamento), Codigo(TTipoFatura::Sinal)});
        const QDateTime agora = m_p.DataHoraServidor();
        const QVariant total = iTotDevolucao.ParaColuna();
        if (aberta.isValid() && !aberta.isNull()) {
            iCodDev = aberta.toInt();
            ExecutaComando(db,
                           QStringLiteral("UPDATE TAB_ITEM_DEV_PROD_CLI SET CM_VAL_UNIT = ?, CM_VAL_TOT = ? WHERE "
                                          "CM_COD_DEV_CLI = ? AND CM_TIP_ITEM = ?"),
                           {total, total, iCodDev, Codigo(TTipoFatura::Sinal)});
        } else {
            QString cpf = QStringLiteral(" ");
            if (iCodCli > 1)
                cpf = Sql::Primeiro(db, QStringLiteral("SELECT CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli})
                          .toString()
                          .left(20);
            QString erro;
            iCodDev = m_p.InsereLinhaIncrementa(QStringLiteral("TAB_DEV_PROD_CLI"), QStringLiteral("CM_COD_DEV_CLI"),
                                                {{QStringLiteral("CM_DAT_DEV"), agora.date()},
                                                 {QStringLiteral("CM_COD_CLI"), iCodCli},
                                                 {QStringLiteral("CM_NOM_CLI"), sNome.left(150)},
                                                 {QStringLiteral("CM_CPF_CLI"), cpf},
                                                 {QStringLiteral("CM_TIP_ORG"), sTipoOrigem},
                                                 {QStringLiteral("CM_DAT_ORG"), dataOrigem},
                                                 {QStringLiteral("CM_COD_ORG"), iCodPk},
                                                 {QStringLiteral("CM_NUM_ORG"), numero},
                                                 {QStringLiteral("CM_STA_TUS"), Codigo(TStatusDevolucao::Pagamento)}},
                                                &erro);
            if (iCodDev < 1)
                throw TErroBanco(erro);
            const int iItem =
                m_p.InsereLinhaIncrementa(QStringLiteral("TAB_ITEM_DEV_PROD_CLI"), QStringLiteral("CM_COD_ITEM_DEV"),
                                          {{QStringLiteral("CM_COD_DEV_CLI"), iCodDev},
                                           {QStringLiteral("CM_DAT_SAI"), agora.date()},
                                           {QStringLiteral("CM_DAT_DEV"), agora.date()},
                                           {QStringLiteral("CM_QTD_DEV"), 1},
                                           {QStringLiteral("CM_UNI_DAD"), QStringLiteral("SN")},
                                           {QStringLiteral("CM_COD_PROD"), Codigo(TTipoFatura::Sinal)},
                                           {QStringLiteral("CM_DES_PROD"), s("DEVOLUÇÃO DE SINAL")},
                                           {QStringLiteral("CM_ORI_GEM"), sTipoOrigem},
                                           {QStringLiteral("CM_VAL_UNIT"), total},
                                           {QStringLiteral("CM_VAL_TOT"), total},
                                           {QStringLiteral("CM_COD_PK"), -1},
                                           {QStringLiteral("CM_COD_EST"), -1},
                                           {QStringLiteral("CM_TIP_DEV"), s(kDevolucaoPgtDev)},
                                           {QStringLiteral("CM_TIP_ITEM"), Codigo(TTipoFatura::Sinal)}},
                                          &erro);
            if (iItem < 1)
                throw TErroBanco(erro);
        }
        u.Confirma();
    }
    TUnitOfWork::ReleAposConfirmar([this] { Mostra(); }, m_p.Mensagens(), s("A devolução foi aberta."));
    return true;
}

// ---- showing -------------------------------------------------------------------------------------

void TPgtDevProdCli::Mostra()
{
    Recebimento.icodFatura = iCodFatura;
    if (iCodFatura > 0 && Recebimento.AbreFatura()) {
        iTrocoDin = TCentavos::DeColuna(Sql::Primeiro(
            m_p.DBAUTO(), QStringLiteral("SELECT CM_TROCO_DIN FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {iCodFatura}));
    } else {
        Recebimento.Pagamentos.clear();
        iTrocoDin = TCentavos();
    }
    iTotDevolucao = dTotDevolucao;
    Recarrega();
}

void TPgtDevProdCli::Recarrega()
{
    Linhas.clear();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_PGT_DEV, CM_COD_PGT, CM_TIP_PGT, CM_FOR_EST, CM_VAL_PGT, "
                                               "CM_DAT_PGT, CM_COD_BCO, CM_PRO_CES FROM TAB_PGT_DEV_PROD_CLI "
                                               "WHERE CM_COD_DEV_CLI = ? ORDER BY CM_COD_PGT_DEV"),
                                {iCodDev});
    iTotDevolvido = TCentavos();
    while (q.next()) {
        TLinhaPgtDev l;
        l.iCod = q.value(0).toInt();
        l.iCodPgt = q.value(1).isNull() ? -1 : q.value(1).toInt();
        l.sTipo = q.value(2).toString().trimmed();
        l.sForma = q.value(3).toString().trimmed();
        l.iValor = TCentavos::DeColuna(q.value(4));
        l.data = q.value(5).toDate();
        l.iCodBco = q.value(6).isNull() ? -1 : q.value(6).toInt();
        l.bProcessado = q.value(7).toString().trimmed() == QLatin1String("S");
        iTotDevolvido += l.iValor;
        Linhas << l;
    }
    iFalta = iTotDevolucao - iTotDevolvido;
}

TLiquidoPgt TPgtDevProdCli::Liquido(const TPagamentoFatura& p) const
{
    TLiquidoPgt r;
    const TCentavos valor = p.iValor;
    r.iLiquido = valor;
    const TCentavos iDesconto = Recebimento.Fatura.Dados.iDesconto;
    if (!iTrocoDin.Positivo() && !iDesconto.Positivo())
        return r;
    TCentavos iBase;
    for (const TPagamentoFatura& x : Recebimento.Pagamentos)
        if (x.sTipo != Codigo(TFormaPagamento::Previsto))
            iBase += x.iValor;
    // Only planned receipts: there is nothing to share the change and discount over, and the
    // payment keeps its value.
    if (!iBase.Positivo())
        return r;
    const double share =
        Texto::RoundTo2(static_cast<double>(p.iValor.Centavos()) * 100.0 / static_cast<double>(iBase.Centavos()));
    r.iDesconto = iDesconto.Percentual(share);
    // The percentage times the reais is the cents, rounded as the double product is.
    r.iTroco = TCentavos::DeCentavos(qRound64(share * iTrocoDin.Reais()));
    r.iLiquido = valor - r.iDesconto - r.iTroco;
    return r;
}

QString TPgtDevProdCli::TextoTipoDevolucao(const QString& sTipo)
{
    const QString t = sTipo.trimmed();
    if (t == Codigo(TFormaPagamento::Vale))
        return s("VALE COMPRA");
    if (t == QLatin1String("CTA"))
        return s("CONTA A PAGAR");
    return TPgtFatura::TextoTipo(t);
}

QString TPgtDevProdCli::Detalhe(const TPagamentoFatura& p)
{
    if (p.sTipo == Codigo(TFormaPagamento::Dinheiro))
        return s("Sem detalhes para o pagamento em dinheiro.");
    if (p.sTipo == Codigo(TFormaPagamento::Cartao))
        return s("Bandeira: ") + p.sBandeira + s("   Tipo: ") + p.sTipoCard + s("   Nr. Aprovação: ") + p.sNumApr +
               s("   Tarifa: ") + Texto::FormatFloat(QStringLiteral("#,##0.00"), p.dTarifa);
    if (p.sTipo == Codigo(TFormaPagamento::Cheque))
        return s("Banco: ") + p.sBanco + s("   Agência: ") + p.sAgencia + s("   Número Cheque: ") + p.sNumero;
    if (p.sTipo == Codigo(TFormaPagamento::Boleto))
        return s("Número do Boleto: ") + (p.sNosNum.isEmpty() ? p.sNumero : p.sNosNum);
    if (p.sTipo == Codigo(TFormaPagamento::Vale))
        return s("Número do Vale compra: ") + p.sNumero;
    return QString();
}

QString TPgtDevProdCli::TituloCliente() const
{
    return Recebimento.Fatura.Dados.Cadastrado() ? s("DADOS DO CLIENTE") : s("DADOS DO SACADO");
}

QString TPgtDevProdCli::NomeCliente() const
{
    const TDadosFatura& f = Recebimento.Fatura.Dados;
    if (!f.Cadastrado())
        return f.sNome;
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {f.iCodCli})
        .toString();
}

QString TPgtDevProdCli::CnpjCliente() const
{
    const TDadosFatura& f = Recebimento.Fatura.Dados;
    if (!f.Cadastrado())
        return f.sCnpj;
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {f.iCodCli})
        .toString();
}

// ---- adding refund rows --------------------------------------------------------------------------

void TPgtDevProdCli::insereLinha(int iCodPgt, const QString& sTipo, TCentavos iValor, const QString& sForma, int iCodBco)
{
    TUnitOfWork u(m_p.DBAUTO());
    QString erro;
    const int iCod = m_p.InsereLinhaIncrementa(QStringLiteral("TAB_PGT_DEV_PROD_CLI"), QStringLiteral("CM_COD_PGT_DEV"),
                                               {{QStringLiteral("CM_COD_DEV_CLI"), iCodDev},
                                                {QStringLiteral("CM_COD_PGT"), iCodPgt},
                                                {QStringLiteral("CM_TIP_PGT"), sTipo},
                                                {QStringLiteral("CM_VAL_PGT"), iValor.ParaColuna()},
                                                {QStringLiteral("CM_DAT_PGT"), m_p.DataServidor()},
                                                {QStringLiteral("CM_FOR_EST"), sForma},
                                                {QStringLiteral("CM_COD_BCO"), iCodBco},
                                                {QStringLiteral("CM_PRO_CES"), QStringLiteral("N")}},
                                               &erro);
    if (iCod < 1)
        throw TErroBanco(erro);
    u.Confirma();
    TUnitOfWork::ReleAposConfirmar([this] { Recarrega(); }, m_p.Mensagens(), s("O pagamento foi incluído na devolução."));
}

bool TPgtDevProdCli::jaDevolvido(int iCodPgt) const
{
    for (const TLinhaPgtDev& l : Linhas)
        if (l.sForma == QLatin1String(kEstornoPgtDev) && l.iCodPgt == iCodPgt)
            return true;
    return false;
}

bool TPgtDevProdCli::DevolverSelecionado(int iLinha)
{
    IMensagens& msg = m_p.Mensagens();
    if (Recebimento.Fatura.Dados.sNome.trimmed() == QLatin1String("CARTEIRA")) {
        msg.Aviso(s("Essa fatura é proveniente da migração da carteira. Portanto os pagamentos não podem ser devolvidos. "
                    "Utilize o botão: \"ADICIONAR CONTA A PAGAR\" ou \"GERAR VALE COMPRA\"."),
                  kAviso);
        return false;
    }
    if (iLinha < 0 || iLinha >= Recebimento.Pagamentos.size()) {
        msg.Aviso(s("Nenhum pagamento selecionado."), kAviso);
        return false;
    }
    const TPagamentoFatura p = Recebimento.Pagamentos.at(iLinha);
    if (jaDevolvido(p.iCodPgt)) {
        msg.Aviso(s("Esse pagamento já foi devolvido."), kAviso);
        return false;
    }
    if (p.sTipo == Codigo(TFormaPagamento::Dinheiro)) {
        msg.Aviso(s("Não é possível devolver pagamentos em dinheiro. Utilize o botão: \"Adicionar Conta a pagar\" ou "
                    "\"Gerar Vale compra\"."),
                  kAviso);
        return false;
    }
    if (p.sTipo == Codigo(TFormaPagamento::Vale)) {
        msg.Aviso(s("Não é possível devolver pagamentos em vale compra. Utilize o botão: \"Adicionar Conta a pagar\" ou "
                    "\"Gerar Vale compra\"."),
                  kAviso);
        return false;
    }
    if (p.sTipo == Codigo(TFormaPagamento::Previsto)) {
        msg.Aviso(s("Não é possível devolver um recebimento previsto."), kAviso);
        return false;
    }
    // As in every removal of receiving: a cheque passed on to a supplier is no longer the
    // shop's, and a card charge confirmed at the terminal stands until the terminal cancels it.
    if (p.bChqPgt) {
        msg.Aviso(s("Esse RECEBIMENTO foi utilizado para efetuar um pagamento e, por isso, não poderá ser removido."), kAviso);
        return false;
    }
    if (p.sTipo == Codigo(TFormaPagamento::Cartao) && p.bTef) {
        msg.Aviso(s("Esse RECEBIMENTO foi aprovado no cartão pelo TEF. Cancele a transação pela função ADMINISTRATIVO do "
                    "TEF antes de removê-lo."),
                  kAviso);
        return false;
    }
    // A slip the bank paid is money received: the conclusion could not take it back.
    if (const QString recusa = TPgtFatura::RecusaBoletoPago(m_p, p.iCodPgt); !recusa.isEmpty()) {
        msg.Aviso(recusa, kAviso);
        return false;
    }
    if (p.sTipo == Codigo(TFormaPagamento::Cartao)) {
        if (!msg.Pergunta(s("Utilize essa função para informar ao sistema sobre o cancelamento de um pagamento/parcela em "
                            "cartão\rjunto a operadora do cartão. Caso queira devolver o valor pago em cartão em dinheiro, "
                            "utilize o botão: \"Adicionar Conta a pagar\".\rConfirmar devolução do pagamento/parcela em "
                            "cartão?"),
                          kInformacao))
            return false;
    } else if (p.sTipo == Codigo(TFormaPagamento::Cheque)) {
        if (!msg.Pergunta(s("Utilize essa função para informar ao sistema sobre a devolução ao cliente do(s) cheque(s) "
                            "utilizado(s) para pagar a venda.\rCaso queira devolver o valor em dinheiro, utilize o botão: "
                            "\"Adicionar Conta a pagar\".\rConfirmar devolução do cheque?"),
                          kInformacao))
            return false;
        if (!m_p.bCaixaAuto && p.iCodCxa > 0
            && !msg.Pergunta(s("Esse cheque ainda se encontra no caixa. É necessário fazer uma sangria antes de devolver o "
                               "cheque, de modo que os valores em caixa fiquem corretos.\rDeseja continuar?"),
                             kAviso))
            return false;
    } else if (p.sTipo == Codigo(TFormaPagamento::Boleto)) {
        if (!msg.Pergunta(s("Utilize essa função para informar ao sistema sobre a devolução/cancelamento de um boleto. O "
                            "ideal é recolher do cliente o boleto emitido, evitando o pagamento indevido.\rCaso queira "
                            "devolver o valor em dinheiro, utilize o botão: \"Adicionar Conta a pagar\".\rConfirmar "
                            "devolução do boleto?"),
                          kInformacao))
            return false;
    }
    insereLinha(p.iCodPgt, p.sTipo, Liquido(p).iLiquido, QLatin1String(kEstornoPgtDev), -1);
    return true;
}

bool TPgtDevProdCli::AdicionarContaPagar()
{
    m_p.Mensagens().Aviso(s("Ao adicionar uma CONTA A PAGAR para devolver o recebimento em dinheiro, esse valor não sairá "
                            "do seu caixa de vendas e recebimentos, e sim do FINANCEIRO(CAIXA INTERNO)."),
                          QStringLiteral("AVISO"));
    const TEstornoConta e = escolhe(QStringLiteral("TFrmPgtDevCtaPagar"), {{"dValor", qMax(TCentavos(), iFalta).Reais()}})
                                .value<TEstornoConta>();
    if (e.iCodBco < 1 || !e.iValor.Positivo())
        return false;
    insereLinha(-1, QStringLiteral("CTA"), e.iValor, s(kDevolucaoPgtDev), e.iCodBco);
    return true;
}

bool TPgtDevProdCli::GerarValeCompra()
{
    const TValeCompra vale = escolhe(QStringLiteral("TFrmNovoValeCompra"), {{"iCodCli", Recebimento.Fatura.Dados.iCodCli},
                                                                            {"dValor", iFalta.Reais()},
                                                                            {"bBloqValor", false},
                                                                            {"bDevolucao", true}})
                                 .value<TValeCompra>();
    if (!vale.Existe())
        return false;
    // The value as issued: the user may have changed the one suggested.
    const QVariant v = Sql::Primeiro(m_p.DBAUTO(),
                                     QStringLiteral("SELECT CM_VALOR FROM TAB_VALE_COMPRA WHERE CM_COD_VALE_COMPRA = ?"),
                                     {vale.iCodVale});
    if (!v.isValid())
        throw TErroBanco(s("O vale compra não foi encontrado."));
    insereLinha(vale.iCodVale, Codigo(TFormaPagamento::Vale), TCentavos::DeColuna(v), s(kDevolucaoPgtDev), -1);
    return true;
}

bool TPgtDevProdCli::RemoverSelecionado(int iLinha)
{
    IMensagens& msg = m_p.Mensagens();
    if (iLinha < 0 || iLinha >= Linhas.size()) {
        msg.Aviso(s("Nenhum pagamento da devolução selecionado."), kAviso);
        return false;
    }
    const TLinhaPgtDev l = Linhas.at(iLinha);
    if (!msg.Pergunta(s("Deseja remover o pagamento selecionado?"), kPergunta))
        return false;
    const bool bVale = l.sTipo == Codigo(TFormaPagamento::Vale);
    if (bVale && !msg.Pergunta(s("O vale compra referente a esse pagamento será cancelado. Deseja continuar?"), kPergunta))
        return false;
    QSqlDatabase db = m_p.DBAUTO();
    {
        TUnitOfWork u(db);
        if (ExecutaComando(db,
                           QStringLiteral("DELETE FROM TAB_PGT_DEV_PROD_CLI WHERE CM_COD_PGT_DEV = ? AND CM_PRO_CES = 'N'"),
                           {l.iCod})
            != 1) {
            msg.Aviso(s("Esse pagamento não está mais na devolução: ela pode ter sido alterada em outro computador."), kAviso);
            Recarrega();
            return false;
        }
        // Only the voucher of this row, and only while it is unspent: one the customer already
        // used keeps its row.
        if (bVale && ExecutaComando(db,
                                    QStringLiteral("UPDATE TAB_VALE_COMPRA SET CM_DAT_USO = ?, CM_STA_TUS = ?, "
                                                   "CM_VALOR_UTI = 0, CM_VAL_TROCO = 0, CM_TROCO = 'Sem troco' "
                                                   "WHERE CM_COD_VALE_COMPRA = ? AND CM_STA_TUS <> ?"),
                                    {m_p.DataServidor(), Codigo(TStatusVale::Cancelado), l.iCodPgt,
                                     Codigo(TStatusVale::Utilizado)})
                         != 1) {
            msg.Aviso(s("Esse VALE COMPRA já foi UTILIZADO. Portanto, não poderá ser CANCELADO."), kAviso);
            return false;
        }
        u.Confirma();
    }
    const QString sFeito = s("O pagamento foi removido da devolução.");
    if (TUnitOfWork::ReleAposConfirmar([this] { Recarrega(); }, msg, sFeito))
        msg.Aviso(sFeito, kAviso);
    return true;
}

bool TPgtDevProdCli::VerCadastro()
{
    if (!m_p.TemAutorizacaoAcesso(kCadastroClientePgtDev)) {
        m_p.Mensagens().Aviso(s("Usuário logado não tem acesso ao cadastro de cliente."), kAviso);
        return false;
    }
    abre(QStringLiteral("TFrmNovoCadcli"), {{"bCadFull", true}, {"iCodAbre", Recebimento.Fatura.Dados.iCodCli}});
    return true;
}

// ---- the conclusion ------------------------------------------------------------------------------

void TPgtDevProdCli::concluiLinha(const TLinhaPgtDev& l, int iNumFatura)
{
    QSqlDatabase db = m_p.DBAUTO();
    const QDate hoje = m_p.DataServidor();
    if (l.sForma == QLatin1String(kEstornoPgtDev)) {
        QSqlQuery q = Sql::Consulta(db,
                                    QStringLiteral("SELECT CM_TIP_PGT, CM_VAL_PGT, CM_COD_CXA, CM_COD_DIA_CAIXA, CM_NOS_NUM, "
                                                   "CM_TEF, CM_CHQ_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ? AND "
                                                   "CM_COD_FATURA = ?"),
                                    {l.iCodPgt, iCodFatura});
        if (!q.next())
            throw TErroBanco(s("Um pagamento a estornar não está mais na fatura: ela pode ter sido alterada em outro "
                               "computador. Remova-o da devolução."));
        const QString sTipo = q.value(0).toString().trimmed();
        const TCentavos iValor = TCentavos::DeColuna(q.value(1));
        const int iCodCxa = q.value(2).isNull() ? -1 : q.value(2).toInt();
        const int iCodDia = q.value(3).isNull() ? -1 : q.value(3).toInt();
        const QString sNosNum = q.value(4).toString();
        const bool bTef = q.value(5).toString().trimmed() == QLatin1String("S");
        q.finish();
        if (sTipo == Codigo(TFormaPagamento::Cartao) && bTef)
            throw TErroBanco(s("Esse RECEBIMENTO foi aprovado no cartão pelo TEF. Cancele a transação pela função "
                               "ADMINISTRATIVO do TEF antes de removê-lo."));
        if (const QString recusa = TPgtFatura::RecusaBoletoPago(m_p, l.iCodPgt); !recusa.isEmpty())
            throw TErroBanco(recusa);
        TMovFatura mov = Recebimento.Movimentos();
        mov.iCodCxa = iCodCxa;
        mov.iCodDiaCxa = iCodDia;
        if (!TCorrecaoFatura::RemovePagamento(m_p, mov, l.iCodPgt, sTipo, TPgtFatura::TextoTipo(sTipo), iValor, iCodDia,
                                              sNosNum, !Recebimento.SemCaixa()))
            throw TErroBanco(s("Esse RECEBIMENTO foi utilizado para efetuar um pagamento e, por isso, não poderá ser "
                               "removido."));
    } else if (l.sTipo == QLatin1String("CTA")) {
        const QString sNumero = QString::number(iNumFatura);
        TRazao(m_p).Insere({{QStringLiteral("CM_COD_BCO"), l.iCodBco},
                            {QStringLiteral("CM_DES_CRI"), QStringLiteral("DEVOLUCAO")},
                            {QStringLiteral("CM_REF_REN"), QStringLiteral("ESTORNO DE ITENS")},
                            {QStringLiteral("CM_FOR_NEC"), QStringLiteral("")},
                            {QStringLiteral("CM_VAL_REAL"), l.iValor.ParaColuna()},
                            {QStringLiteral("CM_VAL_LAN"), l.iValor.ParaColuna()},
                            {QStringLiteral("CM_JUR_OS"), 0},
                            {QStringLiteral("CM_DAT_VEN"), hoje},
                            {QStringLiteral("CM_DAT_LAN"), hoje},
                            {QStringLiteral("CM_STA_TUS"), QStringLiteral("QUITADO")},
                            {QStringLiteral("CM_OBS"), s("Ref. a Fatura de número:") + sNumero},
                            {QStringLiteral("CM_TIP_CTA"), QStringLiteral("PG")},
                            {QStringLiteral("CM_COD_MOV_CXA"), -1}});
        TDefTroco::GravaLinha(m_p, iCodFatura, TDefTroco::kNaoPago, l.iValor, -1, -1, hoje,
                              s("Ref. a pagto. de devolução feito em: SAÍDA FINANCEIRA"));
        const QString numeros =
            Sql::Primeiro(db, QStringLiteral("SELECT FIRST 1 NUMEROS FROM NUMEROS_OS_VENDA(?)"), {iCodFatura}).toString();
        TrocoFinancSaida::InsereSaidaPaga(
            m_p, l.iValor, hoje, Recebimento.Fatura.Dados.iCodCli, kDespesasVariaveisPgtDev, QStringLiteral("DEVOLUCOES"),
            QStringLiteral("ESTORNO DE ITENS"),
            {{QStringLiteral("CM_COD_BCO_CTA"), l.iCodBco},
             {QStringLiteral("CM_NUM_DOC"), (s("FATURA número:") + sNumero + QLatin1Char(' ') + numeros).left(50)},
             {QStringLiteral("CM_COD_MEIO_PGT"), 1},
             {QStringLiteral("CM_COD_RECORRENCIA"), -1},
             {QStringLiteral("CM_COD_PARCELAMENTO"), -1},
             {QStringLiteral("CM_COD_ORIG_DEST"), -1},
             {QStringLiteral("CM_COD_BCO_ORIG_DEST"), -1},
             {QStringLiteral("CM_HISTORICO"), QStringLiteral("")}});
    } else if (l.sTipo == Codigo(TFormaPagamento::Vale)) {
        TDefTroco::GravaLinha(m_p, iCodFatura, TDefTroco::kNaoPago, l.iValor, -1, -1, hoje,
                              s("Ref. a pagto. de devolução feito em: VALE COMPRA"));
    }
    if (ExecutaComando(db,
                       QStringLiteral("UPDATE TAB_PGT_DEV_PROD_CLI SET CM_PRO_CES = 'S' WHERE CM_COD_PGT_DEV = ? AND "
                                      "CM_PRO_CES = 'N'"),
                       {l.iCod})
        != 1)
        throw TErroBanco(s("A devolução foi alterada em outro computador. Abra-a novamente."));
}

bool TPgtDevProdCli::Concluir()
{
    IMensagens& msg = m_p.Mensagens();
    Recarrega();
    if (iFalta.Positivo()) {
        msg.Aviso(s("O total da devolução não foi alcançado. O total devolvido dever ser maior ou igual ao total a devolver."),
                  kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja concluir o pagamento da devolução?"), kAviso))
        return false;
    QSqlDatabase db = m_p.DBAUTO();
    bool bTomada = false;
    {
        TUnitOfWork u(db);
        // The return is taken first: a second conclusion (another station, or a window left over)
        // finds it concluded and books nothing.
        bTomada = ExecutaComando(db,
                                 QStringLiteral("UPDATE TAB_DEV_PROD_CLI SET CM_STA_TUS = ? WHERE "
                                                "CM_COD_DEV_CLI = ? AND CM_STA_TUS = ?"),
                                 {Codigo(TStatusDevolucao::Concluida), iCodDev, Codigo(TStatusDevolucao::Pagamento)})
                  == 1;
        if (bTomada) {
            Recarrega();
            if (iFalta.Positivo())
                throw TErroBanco(s("A devolução foi alterada em outro computador. Abra-a novamente."));
            const int iNumFatura = Sql::Primeiro(db, QStringLiteral("SELECT CM_NUM_ERO FROM TAB_FATURA WHERE "
                                                                    "CM_COD_FATURA = ?"),
                                                 {iCodFatura})
                                       .toInt();
            bool bEstorno = false;
            for (const TLinhaPgtDev& l : Linhas) {
                if (l.bProcessado)
                    continue;
                bEstorno = bEstorno || l.sForma == QLatin1String(kEstornoPgtDev);
                concluiLinha(l, iNumFatura);
            }
            if (bSinal) {
                TSinais::AjustaSinalOrigem(m_p, iCodFatura, TCentavos());
                ExecutaComando(db, QStringLiteral("DELETE FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ?"), {iCodFatura});
            } else if (bEstorno) {
                // A payment gone may leave the documents no longer paid.
                TFrmQuerys1::De(m_p).VerificaQuitados(iCodFatura);
            }
            u.Confirma();
        }
    }
    if (bTomada) {
        TUnitOfWork::ReleAposConfirmar([this] { Recarrega(); }, msg, s("A devolução foi concluída."));
        return true;
    }
    Recarrega();
    msg.Aviso(s("Essa devolução já foi concluída ou não está mais em pagamento."), kAviso);
    return false;
}

bool TPgtDevProdCli::Cancelar()
{
    IMensagens& msg = m_p.Mensagens();
    if (!bSinal)
        return false;
    Recarrega();
    if (!Linhas.isEmpty()) {
        msg.Informacao(s("Necessário remover todas FORMAS DE PAGAMENTO DA DEVOLUÇÃO AO CLIENTE antes de cancelar a devolução."),
                       kInformacao);
        return false;
    }
    if (!msg.Pergunta(s("Deseja cancelar a devolução?"), kPergunta))
        return false;
    QSqlDatabase db = m_p.DBAUTO();
    bool bFeito = false;
    {
        TUnitOfWork u(db);
        // Only while it is still a return in payment with no refund rows (none added meanwhile).
        bFeito = ExecutaComando(db,
                                QStringLiteral("DELETE FROM TAB_DEV_PROD_CLI WHERE CM_COD_DEV_CLI = ? AND CM_STA_TUS = "
                                               "? AND NOT EXISTS (SELECT 1 FROM TAB_PGT_DEV_PROD_CLI P WHERE "
                                               "P.CM_COD_DEV_CLI = TAB_DEV_PROD_CLI.CM_COD_DEV_CLI)"),
                                {iCodDev, Codigo(TStatusDevolucao::Pagamento)})
                 == 1;
        if (bFeito) {
            ExecutaComando(db, QStringLiteral("DELETE FROM TAB_ITEM_DEV_PROD_CLI WHERE CM_COD_DEV_CLI = ?"), {iCodDev});
            u.Confirma();
        }
    }
    if (!bFeito) {
        msg.Aviso(s("A devolução foi alterada em outro computador. Abra-a novamente."), kAviso);
        Recarrega();
    }
    return bFeito;
}

// ---- the payable's dialog ------------------------------------------------------------------------

QStringList TPgtDevCtaPagar::Contas()
{
    return TAltBcoCtrPgt(m_p).Contas(true);
}

bool TPgtDevCtaPagar::Lanca(const QString& sValor, const QString& sConta)
{
    IMensagens& msg = m_p.Mensagens();
    double dValor = 0;
    if (!Texto::LeNumero(sValor.trimmed(), dValor) || !std::isfinite(dValor)) {
        msg.Aviso(s("Valor incorreto"), kAviso);
        return false;
    }
    const TCentavos iValor = TCentavos::DeReais(Texto::RoundTo2(dValor));
    if (!iValor.Positivo()) {
        msg.Aviso(s("O valor do estorno deve ser maior que zero."), kAviso);
        return false;
    }
    const int iCodBco = TAltBcoCtrPgt(m_p).Procura(sConta);
    if (iCodBco < 1)
        return false;
    m_escolha = TEstornoConta{iCodBco, iValor};
    return true;
}
