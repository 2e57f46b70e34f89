#include "invoicing/CorrecaoFatura.h"

#include "invoicing/ItensAvulsos.h"
#include "invoicing/MovFatura.h"
#include "invoicing/PgtFatura.h"
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "core/TipoFatura.h"
#include "core/TipoMovimentoCaixa.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/MovimentosCaixa.h"
#include "money/LancamentosFinanceiros.h"
#include "money/PagamentosVenda.h"
#include "money/Transferencias.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "posting/Querys1.h"
#include "posting/RecebimentoDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "money/TotaisFatura.h"
#include "core/Dinheiro.h"

#include <QDialog>
#include <QInputDialog>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <memory>

namespace {

bool ehOsCorrecaoFatura(const QString& sTipo)
{
    return sTipo == QLatin1String("OS") || sTipo == QLatin1String("FRANQUIA");
}

bool ehDocumentoCorrecaoFatura(const QString& sTipo)
{
    return ehOsCorrecaoFatura(sTipo) || sTipo == QLatin1String("VENDA");
}

TFrmQuerys1& dm1CorrecaoFatura(TDMPrincipal& p)
{
    if (!p.DM1)
        p.DM1 = new TFrmQuerys1(p, &p);
    return *p.DM1;
}

const QString& recusaTefCorrecaoFatura()
{
    static const QString t = s("Essa FATURA possui RECEBIMENTOS aprovados no cartão pelo TEF. Cancele as transações pela "
                               "função ADMINISTRATIVO do TEF antes de removê-los.");
    return t;
}

const QString& recusaChequeCorrecaoFatura()
{
    static const QString t = s("Existem cheques lançados nessa fatura que foram utilizados para pagamento de fornecedor.\n"
                               "Portanto a fatura não pode ser reaberta excluíndo todos os recebimentos.");
    return t;
}

} // namespace

TCorrecaoFatura::TCorrecaoFatura(TPgtFatura& recebimento) : r(recebimento), m_p(recebimento.Principal())
{
    EscolheDia = [this](const QString& sDiasCxa) {
        std::unique_ptr<QDialog> d = Janelas::CriaModal(QStringLiteral("TFrmSelDiaMov"), m_p, r.pai,
                                                        {{"sDiasCxa", sDiasCxa}});
        if (!d)
            return -1;
        d->exec();
        const QVariant v = d->property("icodDiaCxaSel");
        return v.isValid() ? v.toInt() : -1;
    };
    PedeTexto = [this](QString& sTexto) {
        bool ok = false;
        const QString t = QInputDialog::getText(r.pai, s("Informe o novo número"), s("Informe o novo número"),
                                                QLineEdit::Normal, sTexto, &ok);
        if (ok)
            sTexto = t;
        return ok;
    };
}

int TCorrecaoFatura::CaixaDoDia(TDMPrincipal& principal, int iCodDiaCxa)
{
    const QVariant v = Sql::Primeiro(principal.DBAUTO(),
                                     QStringLiteral("SELECT CM_COD_CXA FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = ?"), {iCodDiaCxa});
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

// ---- may it be reopened ------------------------------------------------------------------------

bool TCorrecaoFatura::PodeReabrir() const
{
    int conta = 0;
    bool documento = false;
    for (const TItemFatura& item : r.Fatura.Itens) {
        if (ehDocumentoCorrecaoFatura(item.sTipo)) {
            conta += 1;
            documento = true;
        } else if (item.sTipo == QLatin1String("RECIBO")) {
            conta += 2;
            documento = true;
        }
    }
    if (r.bAvulsa)
        return !documento;
    return conta == 1;
}

// ---- correction --------------------------------------------------------------------------------

bool TCorrecaoFatura::Corrigir()
{
    IMensagens& msg = m_p.Mensagens();
    if (!m_p.TemAutorizacao(168))
        return false;
    if (!msg.Pergunta(s("ATENÇÃO!!!\nEssa função irá permitir que você altere os recebimentos de uma fatura, porém, essas "
                        "alterações AFETARÃO os movimentos do caixa e sangrias posteriores aos recebimentos.\n\nTROCO: Caso "
                        "exista, será estornado até que essa fatura seja novamente concluída.\nDeseja continuar?"),
                      kPergunta))
        return false;
    const TModo antes = guardaModo();
    if (!preparaCorrecao())
        return false;
    try {
        TUnitOfWork u(r.db());
        TotaisFatura::Prende(m_p, r.icodFatura);
        Sql::Consulta(r.db(), QStringLiteral("UPDATE TAB_FATURA SET CM_STA_TUS = 'CR' WHERE CM_COD_FATURA = ?"),
                      {r.icodFatura});
        ApagaTroco();
        u.Confirma();
    } catch (...) {
        voltaModo(antes);
        throw;
    }
    r.Fatura.Recarrega();
    r.AbrePagamentos();
    r.RecalcFatura();
    return true;
}

TCorrecaoFatura::TModo TCorrecaoFatura::guardaModo() const
{
    return {r.iCodCxa, r.iCodDiaCxa, r.bCorrecao, r.bDiaFechado, r.dataCorrecao, r.bCaixaAuto, r.bPgtDevolucao,
            r.bVisualizar, r.bPrevisto};
}

void TCorrecaoFatura::voltaModo(const TModo& antes)
{
    r.iCodCxa = antes.iCodCxa;
    r.iCodDiaCxa = antes.iCodDiaCxa;
    r.bCorrecao = antes.bCorrecao;
    r.bDiaFechado = antes.bDiaFechado;
    r.dataCorrecao = antes.dataCorrecao;
    r.bCaixaAuto = antes.bCaixaAuto;
    r.bPgtDevolucao = antes.bPgtDevolucao;
    r.bVisualizar = antes.bVisualizar;
    r.bPrevisto = antes.bPrevisto;
}

bool TCorrecaoFatura::ConfigParaCorrecao()
{
    const TModo antes = guardaModo();
    if (!preparaCorrecao())
        return false;
    try {
        TUnitOfWork u(r.db());
        ApagaTroco();
        u.Confirma();
    } catch (...) {
        voltaModo(antes);
        throw;
    }
    r.AbrePagamentos();
    r.RecalcFatura();
    return true;
}

bool TCorrecaoFatura::preparaCorrecao()
{
    r.iCodCxa = -1;
    r.iCodDiaCxa = -1;
    r.Fatura.Recarrega();
    r.AbrePagamentos();
    QString sDias = QStringLiteral("0");
    int mudancas = 0, anterior = -1;
    for (const TPagamentoFatura& p : r.Pagamentos) {
        if (p.iCodDiaCxa <= 0)
            continue;
        if (r.iCodDiaCxa < 0) {
            r.iCodDiaCxa = p.iCodDiaCxa;
            r.iCodCxa = CaixaDoDia(m_p, p.iCodDiaCxa);
        }
        sDias += QLatin1Char(',') + QString::number(p.iCodDiaCxa);
        if (p.iCodDiaCxa != anterior)
            ++mudancas;
        anterior = p.iCodDiaCxa;
    }
    if (r.iCodDiaCxa < 0) {
        r.bDiaFechado = true;
        r.dataCorrecao = m_p.DataServidor();
        m_p.Mensagens().Aviso(
            s("Nenhum recebimento dessa fatura possui o dia de movimento (gerada até a versão 2014.08.11-A ou SEM CAIXA).\n"
              "Portanto todos os recebimentos em DINHEIRO, provenientes de VENDA BALCÃO que forem removidos no modo: "
              "CORREÇÃO\nnão afetarão o fluxo de caixa.  Sendo necessário lançar manualmente uma conta a pagar no valor do "
              "recebimento excluído.\nOs novos recebimentos em DINHEIRO não serão lançados no fluxo, sendo necessário criar "
              "uma conta a receber no valor do recebimento."),
            kAviso);
    } else {
        if (mudancas > 1) {
            const int dia = EscolheDia ? EscolheDia(sDias) : -1;
            if (dia <= 0)
                return false;
            r.iCodDiaCxa = dia;
            r.iCodCxa = CaixaDoDia(m_p, dia);
        }
        r.bCaixaAuto = r.iCodCxa > 0 && r.iCodCxa == m_p.iCodCxaAuto;
        QSqlQuery d = Sql::Consulta(r.db(), QStringLiteral("SELECT CM_DIA, CM_STA_TUS FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = ?"),
                                    {r.iCodDiaCxa});
        if (d.next()) {
            r.dataCorrecao = d.value(0).toDate();
            r.bDiaFechado = d.value(1).toString().trimmed() != Codigo(TStatusDiaCaixa::Aberto);
        } else {
            r.dataCorrecao = m_p.DataServidor();
            r.bDiaFechado = true;
        }
    }
    r.bCorrecao = true;
    r.bPgtDevolucao = r.bVisualizar = r.bPrevisto = false;
    return true;
}

void TCorrecaoFatura::ApagaTroco()
{
    QSqlDatabase db = r.db();
    const int fat = r.icodFatura;
    TFrmQuerys1& dm1 = dm1CorrecaoFatura(m_p);
    if (!r.SemCaixa()) {
        struct TTrocoMov {
            int iCodCxa, iCodDia;
            QDateTime data;
            TCentavos iValor;
        };
        QList<TTrocoMov> movs;
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_VALOR FROM "
                                                       "TAB_MOVIMENTO_CAIXA WHERE CM_COD_FATURA = ? AND CM_TIPO = ? "
                                                       "ORDER BY CM_COD_MOV_CXA"),
                                    {fat, Codigo(TTipoMovimentoCaixa::Troco)});
        while (q.next())
            movs << TTrocoMov{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDateTime(),
                              TCentavos::DeColuna(q.value(3).toDouble())};
        q.finish();
        TMovFatura mov = r.Movimentos();
        for (const TTrocoMov& m : movs) {
            // Change paid from the automatic register is put back by a bleed on its own day.
            if (m.iCodCxa == m_p.iCodCxaAuto)
                dm1.GravaMovCaixa(Codigo(TTipoMovimentoCaixa::SangriaDinheiro), s("APAGOU TROCO"), fat, -1,
                                  m.iValor, true, m.iCodCxa, m.iCodDia, m.data.date());
            // One line per movement taken out, so the log adds up to what left the registers.
            mov.RegistraCorrecao(m.iCodCxa, s("APAGOU TROCO"), m.iValor, Codigo(TTipoMovimentoCaixa::Troco));
        }
        if (!movs.isEmpty())
            TMovimentosCaixa(m_p).ApagaTrocoDaFatura(fat);
    } else {
        TLancamentosFinanceiros(m_p).ApagaTrocoDaFatura(fat);
    }
    Sql::Consulta(db, QStringLiteral("DELETE FROM TAB_TROCO WHERE CM_COD_FATURA = ?"), {fat});
    Sql::Consulta(db, QStringLiteral("DELETE FROM TAB_TROCO_DIN WHERE CM_COD_FATURA = ?"), {fat});
    Sql::Consulta(db, QStringLiteral("UPDATE TAB_FATURA SET CM_TROCO_DIN = 0 WHERE CM_COD_FATURA = ?"), {fat});
    if (r.iCodCxa > 0 && r.iCodDiaCxa > 0)
        dm1.AjustaDiaCaixa(r.iCodCxa, r.iCodDiaCxa);
    // The cash payments' finance entries follow their change going back to 0.
    QList<int> comTroco;
    QSqlQuery d = Sql::Consulta(db, QStringLiteral("SELECT CM_COD_PGT FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? "
                                                   "AND CM_TIP_PGT = ? AND COALESCE(CM_TROCO, 0) <> 0"),
                                {fat, Codigo(TFormaPagamento::Dinheiro)});
    while (d.next())
        comTroco << d.value(0).toInt();
    d.finish();
    TPagamentosVenda(m_p).ZeraTrocoDinheiro(fat);
    for (int iPgt : comTroco)
        dm1.LancaRecebimento(iPgt);
    TTransferencias(m_p).ApagaDaFatura(fat, Codigo(TFormaPagamento::Troco));
}

// ---- reopening ---------------------------------------------------------------------------------

bool TCorrecaoFatura::verificaReabrir()
{
    IMensagens& msg = m_p.Mensagens();
    if (!PodeReabrir()) {
        msg.Aviso(r.SemCaixa() ? s("Essa fatura contém mais de um item.\nSó é possível reabrir uma fatura que contenha apenas "
                                   "um item.\nAcesse a aba: ITENS DA FATURA e clique no botão: ESTORNAR ITEM SELECIONADO, "
                                   "para estornar o item da fatura.")
                               : s("Essa fatura contém mais de um item.\nSó é possível reabrir uma fatura que contenha apenas "
                                   "um item.\nUtilize o botão: CORRIGIR, em seguida, acesse a aba: ITENS DA FATURA e clique "
                                   "no botão: ESTORNAR ITEM SELECIONADO, para estornar o item da fatura."),
                  kAviso);
        return false;
    }
    if (RecebimentoDocumento::NFCeNaAutoridade(m_p, r.icodFatura))
        return false;
    for (const TItemFatura& item : r.Fatura.Itens) {
        if (ehOsCorrecaoFatura(item.sTipo) && item.iCodOs > 0 && dm1CorrecaoFatura(m_p).OsFaturadaSeguradora(item.iCodOs)) {
            msg.Aviso(s("A OS de número[") + item.sNumero +
                          s("], presente na fatura. Foi incluída em um RECEBIMENTO DE SEGURADORA. Portanto não pode ser "
                            "reaberta."),
                      kAviso);
            return false;
        }
    }
    return true;
}

bool TCorrecaoFatura::temChequePago(bool bAvisa)
{
    for (const TPagamentoFatura& p : r.Pagamentos)
        if (p.bChqPgt) {
            if (bAvisa)
                m_p.Mensagens().Aviso(recusaChequeCorrecaoFatura(), kAviso);
            return true;
        }
    return false;
}

bool TCorrecaoFatura::temBoletoPago()
{
    for (const TPagamentoFatura& p : r.Pagamentos)
        if (p.sTipo == Codigo(TFormaPagamento::Boleto) && p.bBaixa)
            if (const QString recusa = TPgtFatura::RecusaBoletoPago(m_p, p.iCodPgt); !recusa.isEmpty()) {
                m_p.Mensagens().Aviso(recusa, kAviso);
                return true;
            }
    return false;
}

bool TCorrecaoFatura::temTef()
{
    for (const TPagamentoFatura& p : r.Pagamentos)
        if (p.sTipo == Codigo(TFormaPagamento::Cartao) && p.bTef) {
            m_p.Mensagens().Aviso(recusaTefCorrecaoFatura(), kAviso);
            return true;
        }
    return false;
}

bool TCorrecaoFatura::trataTrocoDefinido()
{
    if (Sql::Primeiro(r.db(), QStringLiteral("SELECT COUNT(*) FROM TAB_TROCO_FATURA WHERE CM_COD_FATURA = ?"), {r.icodFatura})
            .toInt()
        == 0)
        return true;
    if (r.abre(QStringLiteral("TFrmTrataTroco"), {{"iCodFatura", r.icodFatura}}) != QDialog::Accepted) {
        m_p.Mensagens().Aviso(s("Usuário optou por CANCELAR o processo."), kAviso);
        return false;
    }
    return true;
}

const TItemFatura* TCorrecaoFatura::itemReaberto() const
{
    for (const TItemFatura& item : r.Fatura.Itens)
        if (item.sTipo != QLatin1String("AVULSO"))
            return &item;
    return r.Fatura.Itens.isEmpty() ? nullptr : &r.Fatura.Itens.first();
}

void TCorrecaoFatura::registraReabriu(const TItemFatura& item)
{
    m_p.RegistraLOG(s("REABRIU ") + item.sTipo, s("Numero: ") + item.sNumero + QLatin1Char(';'));
    r.Movimentos().RegistraCorrecao(r.iCodCxa, s("REABRIU ") + item.sTipo + s(" - ") + item.sNumero,
                                    item.iValor, QString());
}

bool TCorrecaoFatura::ManterPagamentoSinal()
{
    r.Fatura.Recarrega();
    r.AbrePagamentos();
    if (!verificaReabrir())
        return false;
    if (!m_p.TemAutorizacao(172))
        return false;
    if (!m_p.Mensagens().Pergunta(
            s("Essa função irá reabrir a OS ou Venda referente a essa fatura.\n- Os recebimentos lançados serão transformados "
              "em SINAL.\n- Os recebimentos PREVISTOS, caso existam, serão apagados.\n- O TROCO, caso exista, será apagado.\n"
              "- O TROCO DEFINIDO, caso exista, será desvinculado.\nDeseja continuar?"),
            kPergunta))
        return false;
    return ReabreVenda();
}

bool TCorrecaoFatura::RemoverPagamentosCorrigir()
{
    r.Fatura.Recarrega();
    r.AbrePagamentos();
    if (!verificaReabrir() || temChequePago(true) || temTef() || temBoletoPago())
        return false;
    if (!m_p.Mensagens().Pergunta(s("Essa função irá reabrir a OS ou Venda referente a essa fatura.\n- Os recebimentos "
                                    "lançados serão EXCLUÍDOS.\n- O TROCO, caso exista, será apagado.\nDeseja continuar?"),
                                  kPergunta))
        return false;
    if (!m_p.TemAutorizacao(187))
        return false;
    return ReabreVendaCorrige();
}

bool TCorrecaoFatura::ReabrirAvulsa()
{
    r.Fatura.Recarrega();
    r.AbrePagamentos();
    if (!PodeReabrir())
        return false;
    if (temChequePago(true) || temTef() || temBoletoPago())
        return false;
    if (!m_p.Mensagens().Pergunta(s("Essa função irá EXCLUIR essa fatura.\n- Os recebimentos lançados serão EXCLUÍDOS.\n"
                                    "- O TROCO, caso exista, será apagado.\nDeseja continuar?"),
                                  kPergunta))
        return false;
    if (!m_p.TemAutorizacao(187))
        return false;
    return ReabreVendaCorrige();
}

void TCorrecaoFatura::desvinculaNfce()
{
    if (Sql::ExisteTabela(r.db(), QStringLiteral("TAB_CTR_NFCE")))
        Sql::Consulta(r.db(), QStringLiteral("UPDATE TAB_CTR_NFCE SET CM_COD_FATURA = -1 WHERE CM_COD_FATURA = ?"),
                      {r.icodFatura});
}

void TCorrecaoFatura::apagaFatura()
{
    Sql::Consulta(r.db(), QStringLiteral("DELETE FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ?"), {r.icodFatura});
    Sql::Consulta(r.db(), QStringLiteral("DELETE FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {r.icodFatura});
}

bool TCorrecaoFatura::ReabreVenda()
{
    if (!trataTrocoDefinido())
        return false;
    r.RecalcFatura();
    // The day and the flags are settled first: choosing the day is a question to the user.
    if (!r.SemCaixa() && !preparaCorrecao())
        return false;
    {
        TUnitOfWork u(r.db());
        TotaisFatura::Prende(m_p, r.icodFatura);
        ApagaTroco();
        TPagamentosVenda(m_p).ApagaPrevistosDaFatura(r.icodFatura, false);
        r.Fatura.Recarrega();
        r.AbrePagamentos();
        r.RecalcFatura();
        if (const TItemFatura* item = itemReaberto())
            registraReabriu(*item);
        Sql::Consulta(r.db(), QStringLiteral("UPDATE TAB_FATURA SET CM_TIPO_FATURA = ? WHERE CM_COD_FATURA = ?"),
                      {Codigo(TTipoFatura::Sinal), r.icodFatura});
        r.bSinal = true;
        // The deposit the document now holds.
        const double sinal = r.iTotalLancado.Reais();
        for (const TItemFatura& item : r.Fatura.Itens) {
            if (ehOsCorrecaoFatura(item.sTipo) && item.iCodOs > 0)
                Sql::Consulta(r.db(), QStringLiteral("UPDATE TAB_CAD_OS SET CM_VAL_SINAL = ? WHERE CM_COD_OS = ?"),
                              {sinal, item.iCodOs});
            else if (item.sTipo == QLatin1String("VENDA") && item.iCodVnd > 0)
                Sql::Consulta(r.db(), QStringLiteral("UPDATE TAB_VND_BAL SET CM_VAL_SINAL = ? WHERE CM_COD_VND = ?"),
                              {sinal, item.iCodVnd});
        }
        r.ItensParaEmAberto();
        if (r.Pagamentos.isEmpty())
            apagaFatura();
        desvinculaNfce();
        u.Confirma();
    }
    m_p.Mensagens().Aviso(s("A origem referente a essa fatura foi alterada para: EM ABERTO/CARTEIRA."), kAviso);
    return true;
}

void TCorrecaoFatura::ApagaBoleto(TDMPrincipal& principal, int iCodPgt, const QString& sNosNum)
{
    if (sNosNum.trimmed().isEmpty())
        return;
    QSqlDatabase db = principal.DBAUTO();
    if (Sql::ExisteTabela(db, QStringLiteral("TAB_BLT_EMI")))
        Sql::Consulta(db, QStringLiteral("DELETE FROM TAB_BLT_EMI WHERE CM_NOS_NUM = ?"), {sNosNum.trimmed()});
    if (Sql::ExisteTabela(db, QStringLiteral("TAB_CTR_BLT_REM")))
        Sql::Consulta(db, QStringLiteral("DELETE FROM TAB_CTR_BLT_REM WHERE CM_COD_PGT_VND = ?"), {iCodPgt});
}

void TCorrecaoFatura::apagaBoleto(int iCodPgt, const QString& sNosNum)
{
    ApagaBoleto(m_p, iCodPgt, sNosNum);
}

bool TCorrecaoFatura::RemovePagamento(TDMPrincipal& principal, TMovFatura& mov, int iCodPgt, const QString& sTipo,
                                      const QString& sTipoTexto, TCentavos iValor, int iCodDiaCxa, const QString& sNosNum,
                                      bool bAjusta)
{
    principal.RegistraLOG(s("REMOVEU PAGTO FATURA EMITIDA"),
                          sTipoTexto + QLatin1Char(';') + iValor.Texto() + QLatin1Char(';'));
    if (bAjusta)
        mov.AjustaMovimento(QStringLiteral("APAGAR"), sTipo, TCentavos(), iValor, iCodDiaCxa, iCodPgt);
    if (sTipo == Codigo(TFormaPagamento::Boleto))
        ApagaBoleto(principal, iCodPgt, sNosNum);
    return TPagamentosVenda(principal).ApagaNaoCompensado(iCodPgt) > 0;
}

void TCorrecaoFatura::removePagamento(int iCodPgt, const QString& sTipo, const QString& sTipoTexto, TCentavos iValor,
                                      int iCodDiaCxa, const QString& sNosNum, bool bAjusta)
{
    TMovFatura mov = r.Movimentos();
    RemovePagamento(m_p, mov, iCodPgt, sTipo, sTipoTexto, iValor, iCodDiaCxa, sNosNum, bAjusta);
}

bool TCorrecaoFatura::ReabreVendaCorrige()
{
    if (!trataTrocoDefinido())
        return false;
    r.Fatura.Recarrega();
    r.AbrePagamentos();
    r.RecalcFatura();
    if (temChequePago(true) || temTef() || temBoletoPago())
        return false;
    r.iCodCxa = -1;
    r.iCodDiaCxa = -1;
    if (!r.SemCaixa()) {
        for (const TPagamentoFatura& p : r.Pagamentos)
            if (p.iCodDiaCxa > 0) {
                r.iCodDiaCxa = p.iCodDiaCxa;
                r.iCodCxa = CaixaDoDia(m_p, p.iCodDiaCxa);
                break;
            }
    }
    r.bCorrecao = true;
    if (!r.dataCorrecao.isValid())
        r.dataCorrecao = m_p.DataServidor();
    const bool bAvulsa = r.bAvulsa;
    {
        TUnitOfWork u(r.db());
        TotaisFatura::Prende(m_p, r.icodFatura);
        if (const TItemFatura* item = itemReaberto())
            registraReabriu(*item);
        ApagaTroco();
        TPagamentosVenda(m_p).ApagaPrevistosDaFatura(r.icodFatura, false);
        r.AbrePagamentos();
        for (const TPagamentoFatura& p : r.Pagamentos)
            removePagamento(p.iCodPgt, p.sTipo, p.sTipoTexto, p.iValor, p.iCodDiaCxa, p.sNosNum, !r.SemCaixa());
        if (!bAvulsa)
            r.ItensParaEmAberto();
        apagaFatura();
        if (!bAvulsa)
            desvinculaNfce();
        u.Confirma();
    }
    r.Pagamentos.clear();
    if (!bAvulsa)
        m_p.Mensagens().Aviso(s("A origem referente a essa fatura foi alterada para: EM ABERTO/CARTEIRA."), kAviso);
    return true;
}

// ---- payments by kind and single changes -------------------------------------------------------

bool TCorrecaoFatura::RemoveFormaPgt(const QString& sForma, const QString& sSigla)
{
    IMensagens& msg = m_p.Mensagens();
    QString condicao = QStringLiteral("CM_COD_FATURA = ? AND CM_TIP_PGT = ?");
    if (r.bCorrecao)
        condicao += QStringLiteral(" AND COALESCE(CM_CHQ_PGT, 'N') <> 'S'");
    else if (r.bPgtDevolucao || r.bPrevisto)
        condicao += QStringLiteral(" AND CM_PRO_CES = 'N' AND COALESCE(CM_CHQ_PGT, 'N') <> 'S'");
    else
        condicao += QStringLiteral(" AND CM_PRO_CES = 'N'");
    const QVariantList chave{r.icodFatura, sSigla};
    const auto conta = [&] {
        return Sql::Primeiro(r.db(), QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND WHERE ") + condicao, chave).toInt();
    };
    if (conta() == 0) {
        msg.Aviso((r.bPgtDevolucao ? s("Nenhum recebimento(NÃO PROCESSADO/ Não utilizado em pagamento) lançado em ")
                                   : s("Nenhum recebimento(Não utilizado em pagamento) lançado em ")) +
                      sForma + s(" para ser removido."),
                  kAviso);
        return false;
    }
    if (r.bPgtDevolucao) {
        if (!msg.Pergunta(s("Deseja remover os recebimentos(NÃO PROCESSADOS/ Não utilizado em pagamento) em ") + sForma +
                              QLatin1Char('?'),
                          kPergunta)
            || !msg.Pergunta(s("Deseja remover os recebimentos(Não utilizado em pagamento) em ") + sForma + QLatin1Char('?'),
                             kPergunta))
            return false;
    }
    if (Sql::Primeiro(r.db(), QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND WHERE ") + condicao +
                                  QStringLiteral(" AND CM_TIP_PGT = ? AND CM_TEF = 'S'"),
                      chave + QVariantList{Codigo(TFormaPagamento::Cartao)})
            .toInt()
        > 0) {
        msg.Aviso(recusaTefCorrecaoFatura(), kAviso);
        return false;
    }
    // A slip the bank paid is refused by name; read again once the invoice is held, as the
    // bank's return file may settle one meanwhile.
    const auto boletoPago = [&] {
        if (sSigla != Codigo(TFormaPagamento::Boleto))
            return QString();
        QSqlQuery q = Sql::Consulta(r.db(),
                                    QStringLiteral("SELECT CM_COD_PGT FROM TAB_PGT_VND WHERE ") + condicao +
                                        QStringLiteral(" AND CM_BAX_PGT = 'S' ORDER BY CM_COD_PGT"),
                                    chave);
        return q.next() ? TPgtFatura::RecusaBoletoPago(m_p, q.value(0).toInt()) : QString();
    };
    if (const QString recusa = boletoPago(); !recusa.isEmpty()) {
        msg.Aviso(recusa, kAviso);
        return false;
    }
    {
        TUnitOfWork u(r.db());
        TotaisFatura::Prende(m_p, r.icodFatura);
        if (const QString recusa = boletoPago(); !recusa.isEmpty()) {
            msg.Aviso(recusa, kAviso);
            return false;
        }
        struct TRemovido {
            int iCod, iDia;
            TCentavos iValor;
            QString sNosNum;
        };
        QList<TRemovido> linhas;
        QSqlQuery q = Sql::Consulta(r.db(),
                                    QStringLiteral("SELECT CM_COD_PGT, CM_COD_DIA_CAIXA, CM_VAL_PGT, CM_NOS_NUM FROM TAB_PGT_VND "
                                                   "WHERE ") +
                                        condicao + QStringLiteral(" ORDER BY CM_COD_PGT"),
                                    chave);
        while (q.next())
            linhas << TRemovido{q.value(0).toInt(), q.value(1).isNull() ? -1 : q.value(1).toInt(),
                                TCentavos::DeColuna(q.value(2).toDouble()), q.value(3).toString()};
        q.finish();
        for (const TRemovido& l : linhas) {
            if (r.bCorrecao)
                removePagamento(l.iCod, sSigla, TPgtFatura::TextoTipo(sSigla), l.iValor, l.iDia, l.sNosNum,
                                sSigla != Codigo(TFormaPagamento::Previsto));
            else if (sSigla == Codigo(TFormaPagamento::Boleto))
                apagaBoleto(l.iCod, l.sNosNum);
        }
        // The same rows the condition above counted and walked.
        TPagamentosVenda(m_p).ApagaFormaDaFatura(r.icodFatura, sSigla, !r.bCorrecao, r.bCorrecao || r.bPgtDevolucao || r.bPrevisto);
        if (r.bCorrecao)
            dm1CorrecaoFatura(m_p).VerificaQuitados(r.icodFatura);
        u.Confirma();
    }
    const QString sFeito = (r.bPgtDevolucao ? s("Os recebimentos(NÃO PROCESSADOS) em ") : s("Os recebimentos em ")) + sForma +
                           s(" foram removidos com sucesso.");
    if (!TUnitOfWork::ReleAposConfirmar(
            [this] {
                r.AbrePagamentos();
                r.RecalcFatura();
            },
            msg, sFeito))
        return true;
    msg.Aviso(sFeito, kAviso);
    return true;
}

QString TCorrecaoFatura::recusaAlterarValor(const TPagamentoFatura& p) const
{
    const QString valor = s(" de ") + p.iValor.Texto();
    if (p.sTipo == Codigo(TFormaPagamento::Cartao) && p.bTef)
        return s("Esse recebimento foi aprovado no cartão pelo TEF") + valor +
               s(": o valor é o da transação aprovada. Para mudá-lo, cancele a transação pela função ADMINISTRATIVO do TEF, "
                 "remova o recebimento e lance o valor certo.");
    if (p.sTipo == Codigo(TFormaPagamento::Vale))
        return s("O valor de um VALE COMPRA é o do próprio vale") + (p.sNumero.isEmpty() ? QString() : s(" nº ") + p.sNumero) +
               valor + s(". Para mudá-lo, remova o vale e lance o recebimento que falta em outra forma.");
    if (p.sTipo == Codigo(TFormaPagamento::Boleto)) {
        if (const QString pago = TPgtFatura::RecusaBoletoPago(m_p, p.iCodPgt); !pago.isEmpty())
            return pago;
        if (!p.sNosNum.isEmpty())
            return s("O BOLETO de nosso número ") + p.sNosNum + s(" já foi emitido") + valor +
                   s(": o valor é o do boleto. Para mudá-lo, remova o recebimento e lance um novo boleto com o valor certo.");
    }
    return QString();
}

bool TCorrecaoFatura::AlterarValor(int iLinha, bool* bPedeCorrecao)
{
    IMensagens& msg = m_p.Mensagens();
    if (bPedeCorrecao)
        *bPedeCorrecao = false;
    if (iLinha < 0 || iLinha >= r.Pagamentos.size()) {
        msg.Aviso(s("Nenhum recebimento selecionado para ser alterado."), kAviso);
        return false;
    }
    const TPagamentoFatura p = r.Pagamentos.at(iLinha);
    if (p.bProcessado) {
        if (r.bCorrecao) {
            msg.Aviso(s("Não é possível alterar o valor desse recebimento. Remova e lance novamente."), kAviso);
        } else if (msg.Pergunta(s("Para alterar essa pagamento, utilize o Botão: CORRIGIR.\nDeseja corrigir agora?"),
                                kPergunta)
                   && bPedeCorrecao) {
            *bPedeCorrecao = true;
        }
        return false;
    }
    if (const QString recusa = recusaAlterarValor(p); !recusa.isEmpty()) {
        msg.Aviso(recusa, kAviso);
        return false;
    }
    const TCentavos antes = p.iValor;
    const std::optional<double> informado = m_p.DevolveValor(antes.Reais());
    if (!informado)
        return false;
    const TCentavos novo = TCentavos::DeReais(*informado);
    if (!novo.Positivo()) {
        msg.Aviso(s("O valor informado deve ser maior que zero."), kAviso);
        return false;
    }
    {
        TUnitOfWork u(r.db());
        TotaisFatura::Prende(m_p, r.icodFatura);
        if (p.sTipo == Codigo(TFormaPagamento::Cartao)) {
            const TCentavos tarifa = Dinheiro::TarifaCartaoCorrigida(novo, p.dTarifa);
            TPagamentosVenda(m_p).Altera(p.iCodPgt, {{QStringLiteral("CM_VAL_PGT"), novo.ParaColuna()},
                                                     {QStringLiteral("CM_VAL_CARD"), (novo - tarifa).ParaColuna()}});
        } else {
            TPagamentosVenda(m_p).Altera(p.iCodPgt, {{QStringLiteral("CM_VAL_PGT"), novo.ParaColuna()}});
        }
        // A payment that already left a movement (the cash screen's) has it follow the new value.
        r.Movimentos().AjustaMovimento(QStringLiteral("VALOR"), p.sTipo, novo, antes, p.iCodDiaCxa,
                                       p.iCodPgt);
        dm1CorrecaoFatura(m_p).LancaRecebimento(p.iCodPgt);
        u.Confirma();
    }
    TUnitOfWork::ReleAposConfirmar(
        [this] {
            r.AbrePagamentos();
            r.RecalcFatura();
        },
        msg, s("O valor do recebimento foi alterado."));
    return true;
}

bool TCorrecaoFatura::AlterarNumCheque(int iLinha)
{
    IMensagens& msg = m_p.Mensagens();
    if (iLinha < 0 || iLinha >= r.Pagamentos.size()) {
        msg.Aviso(s("Nenhum recebimento selecionado para ser alterado."), kAviso);
        return false;
    }
    const TPagamentoFatura p = r.Pagamentos.at(iLinha);
    if (p.sTipo != Codigo(TFormaPagamento::Cheque)) {
        msg.Aviso(s("Função disponível apenas para recebimentos em cheque."), kAviso);
        return false;
    }
    QString numero = p.sNumero;
    if (!PedeTexto || !PedeTexto(numero))
        return false;
    if (numero.trimmed().isEmpty()) {
        msg.Aviso(s("Nenhum número foi informado. Número não foi alterado."), kAviso);
        return false;
    }
    {
        TUnitOfWork u(r.db());
        TPagamentosVenda(m_p).Altera(p.iCodPgt, {{QStringLiteral("CM_NUM_CHQ"), numero.left(50)}});
        dm1CorrecaoFatura(m_p).LancaRecebimento(p.iCodPgt);
        u.Confirma();
    }
    TUnitOfWork::ReleAposConfirmar([this] { r.AbrePagamentos(); }, msg, s("O número do cheque foi alterado."));
    return true;
}

// ---- one item ----------------------------------------------------------------------------------

bool TCorrecaoFatura::EstornaItem(int iLinha, bool* bMostraReabrir)
{
    IMensagens& msg = m_p.Mensagens();
    if (bMostraReabrir)
        *bMostraReabrir = false;
    if (!r.bCorrecao && !(r.SemCaixa() && r.bFaturaSemCaixa)) {
        msg.Aviso(s("Para utilizar essa função clique no botão: CORRIGIR."), kAviso);
        return false;
    }
    if (iLinha < 0 || iLinha >= r.Fatura.Itens.size()) {
        msg.Aviso(s("Nenhum ITEM selecionado."), kAviso);
        return false;
    }
    const TItemFatura item = r.Fatura.Itens.at(iLinha);
    const auto ofereceReabrir = [&] {
        msg.Aviso(s("Apenas um ITEM na fatura. Utilize o botão: REABRIR."), kAviso);
        if (bMostraReabrir)
            *bMostraReabrir = true;
        return false;
    };
    const bool avulso = item.sTipo == QLatin1String("AVULSO");
    if (avulso) {
        int avulsos = 0;
        for (const TItemFatura& i : r.Fatura.Itens)
            if (i.sTipo == QLatin1String("AVULSO"))
                ++avulsos;
        if (r.bAvulsa && avulsos == 1 && PodeReabrir())
            return ofereceReabrir();
        if (!msg.Pergunta(s("Deseja remover o item avulso[") + item.sInfoAdicional + s("]?"), kPergunta))
            return false;
        if (!m_p.TemAutorizacao(168))
            return false;
    } else {
        if (ehOsCorrecaoFatura(item.sTipo) && item.iCodOs > 0 && dm1CorrecaoFatura(m_p).OsFaturadaSeguradora(item.iCodOs)) {
            msg.Aviso(s("A OS de número[") + item.sNumero +
                          s("], presente na fatura. Foi incluída em um RECEBIMENTO DE SEGURADORA, portanto não pode ser "
                            "reaberta."),
                      kAviso);
            return false;
        }
        if (!ehDocumentoCorrecaoFatura(item.sTipo)) {
            msg.Aviso(s("Função disponível apenas para OS e VENDAS."), kAviso);
            return false;
        }
        if (PodeReabrir())
            return ofereceReabrir();
        if (!msg.Pergunta(s("Ao estornar esse ITEM, ele retornará para o estado: EM ABERTO ou CARTEIRA (caso seja proveniente "
                            "da carteira do cliente).\n\nObs.: Verifique os recebimentos, caso não sejam corrijidos, o "
                            "sistema lançara valores como: TROCO.\nDeseja continuar?"),
                          kPergunta))
            return false;
        if (!m_p.TemAutorizacao(168))
            return false;
    }
    const TCentavos trocoAntes = r.iTroco;
    {
        TUnitOfWork u(r.db());
        TotaisFatura::Prende(m_p, r.icodFatura);
        const QString codigo = item.bCarteira ? Codigo(TStatusCurto::Carteira) : Codigo(TStatusCurto::EmAberto);
        if (ehOsCorrecaoFatura(item.sTipo) && item.iCodOs > 0)
            Sql::Consulta(r.db(), QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = ?"),
                          {codigo, item.iCodOs});
        else if (item.sTipo == QLatin1String("VENDA") && item.iCodVnd > 0)
            Sql::Consulta(r.db(), QStringLiteral("UPDATE TAB_VND_BAL SET CM_STA_TUS = ? WHERE CM_COD_VND = ?"),
                          {codigo, item.iCodVnd});
        if (Sql::Consulta(r.db(), QStringLiteral("DELETE FROM TAB_ITENS_FATURA WHERE CM_COD_ITEM_FATURA = ? "
                                                 "AND CM_COD_FATURA = ?"),
                          {item.iCodItem, r.icodFatura})
                .numRowsAffected()
            < 1)
            throw TErroBanco(s("Esse ITEM não está mais na fatura: ela pode ter sido alterada em outro computador."));
        m_p.RegistraLOG(s("ESTORNOU ") + item.sTipo, s("Numero: ") + item.sNumero + QLatin1Char(';'));
        r.Movimentos().RegistraCorrecao(r.iCodCxa, s("ESTORNOU ") + item.sTipo + s(" - ") + item.sNumero,
                                        item.iValor, QString());
        r.Fatura.Recarrega();
        r.RecalcFaturaTotal();
        u.Confirma();
    }
    msg.Aviso(s("ITEM estornado com sucesso."), kAviso);
    if (r.iTroco != trocoAntes)
        msg.Aviso(s("O valor de: TROCO atual está diferente do valor de: TROCO de antes do estorno. Verifique os valores."),
                  kAviso);
    if (!avulso && bMostraReabrir)
        *bMostraReabrir = true;
    return true;
}
