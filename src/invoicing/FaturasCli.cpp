#include "invoicing/FaturasCli.h"

#include "invoicing/ListaFaturas.h"
#include "core/FormaPagamento.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/Linha.h"
#include "money/MovimentosCaixa.h"
#include "money/PagamentosVenda.h"
#include "money/TotaisFatura.h"
#include "posting/Querys1.h"
#include "context/DMPrincipal.h"

#include <QList>
#include <QPair>

namespace {

const char* const kStatusEmitidaFaturasCli = "EM";

// Whether a statement over the source's key finds any row.
bool temFaturasCli(TDMPrincipal& p, const QString& sql, int iCodFatura)
{
    return Sql::Primeiro(p.DBAUTO(), sql, {iCodFatura}).toInt() > 0;
}

} // namespace

QString TFaturasCli::Impedimento(int iCodOrigem)
{
    const QString troco = s("A fatura selecionada possui TROCO. Não é possível unificá-la.");
    if (temFaturasCli(m_p, QStringLiteral("SELECT COUNT(*) FROM TAB_TROCO WHERE CM_COD_FATURA = ?"), iCodOrigem)
        || temFaturasCli(m_p, QStringLiteral("SELECT COUNT(*) FROM TAB_TROCO_DIN WHERE CM_COD_FATURA = ?"), iCodOrigem)
        || temFaturasCli(m_p, QStringLiteral("SELECT COUNT(*) FROM TAB_TROCO_FATURA WHERE CM_COD_FATURA = ?"), iCodOrigem)
        || temFaturasCli(m_p, QStringLiteral("SELECT COUNT(*) FROM TAB_FATURA WHERE CM_COD_FATURA = ? AND CM_TROCO_DIN > 0"),
                         iCodOrigem)
        || temFaturasCli(m_p, QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_TROCO > 0"),
                         iCodOrigem))
        return troco;
    // The payments' cash movements move with them (Unifica); a transfer of the invoice's stays
    // refused.
    if (Sql::ExisteTabela(m_p.DBAUTO(), QStringLiteral("TAB_TRANSF"))
        && temFaturasCli(m_p, QStringLiteral("SELECT COUNT(*) FROM TAB_TRANSF WHERE CM_COD_FATURA = ?"), iCodOrigem))
        return s("A fatura selecionada possui MOVIMENTOS DE CAIXA. Não é possível unificá-la.");
    if ((Sql::ExisteTabela(m_p.DBAUTO(), QStringLiteral("TAB_CTR_NFCE"))
         && temFaturasCli(m_p, QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_NFCE WHERE CM_COD_FATURA = ?"), iCodOrigem))
        || (Sql::ExisteTabela(m_p.DBAUTO(), QStringLiteral("TAB_SAT_CFE"))
            && temFaturasCli(m_p, QStringLiteral("SELECT COUNT(*) FROM TAB_SAT_CFE WHERE CM_COD_FATURA = ?"), iCodOrigem)))
        return s("A fatura selecionada possui NFC-e/CF-e emitido. Não é possível unificá-la.");
    return QString();
}

bool TFaturasCli::Unifica(int iCodOrigem, int iCodDestino)
{
    IMensagens& msg = m_p.Mensagens();
    if (iCodOrigem <= 0) {
        msg.Aviso(s("Nenhuma fatura selecionada na grade."), kAviso);
        return false;
    }
    if (iCodDestino <= 0) {
        msg.Aviso(s("Problemas na seleção de fatura. Feche e abra a janela novamente."), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja unificar a fatura selecionada?\rOs pagamentos previstos, caso existam, serão excluídos.\r"
                        "Essa operação não pode ser desfeita. Deseja continuar?"),
                      s("ATENÇÃO!!! - Pergunta")))
        return false;
    if (!m_p.TemAutorizacao(236)) {
        msg.Aviso(s("Sem autorização para unificar."), kAviso);
        return false;
    }
    const QSqlDatabase db = m_p.DBAUTO();
    try {
        const QString impedimento = Impedimento(iCodOrigem);
        if (!impedimento.isEmpty()) {
            msg.Aviso(impedimento, kAviso);
            return false;
        }
        TUnitOfWork u(db);
        // The source is taken while it is still issued; the target is held while it changes.
        const QString emitida = QString::fromLatin1(kStatusEmitidaFaturasCli);
        if (ExecutaComando(db,
                           QStringLiteral("UPDATE TAB_FATURA SET CM_STA_TUS = CM_STA_TUS WHERE CM_COD_FATURA = ? "
                                          "AND CM_STA_TUS = ?"),
                           {iCodOrigem, emitida})
            != 1) {
            msg.Aviso(s("A fatura selecionada não está mais emitida (alterada em outra estação). Atualize a lista."), kAviso);
            return false;
        }
        TotaisFatura::Prende(m_p, iCodDestino);
        // Checked again under the hold: change or movements booked meanwhile refuse it as well.
        const QString depois = Impedimento(iCodOrigem);
        if (!depois.isEmpty()) {
            msg.Aviso(depois, kAviso);
            return false;
        }

        QList<QPair<QString, QString>> log;
        TListaFaturas lista(m_p);
        for (const TItemListaFatura& it : lista.Itens(iCodOrigem))
            log << qMakePair(s("UNIFICOU ITEM DA FATURA ") + it.sTipo, s("Numero: ") + it.sNumero + QLatin1Char(';'));
        QList<int> movidos;
        for (const TPagamentoListaFatura& p : lista.Pagamentos(iCodOrigem)) {
            log << qMakePair(s("UNIFICOU RECEBIMENTO DA FATURA ") + p.sForma, s("Valor: ") + p.iValor.TextoSimples() + QLatin1Char(';'));
            if (p.sTipo != Codigo(TFormaPagamento::Previsto))
                movidos << p.iCodPgt;
        }

        Sql::Consulta(db, QStringLiteral("UPDATE TAB_ITENS_FATURA SET CM_COD_FATURA = ? WHERE CM_COD_FATURA = ?"),
                      {iCodDestino, iCodOrigem});
        TPagamentosVenda pagamentos(m_p);
        pagamentos.ApagaPrevistosDaFatura(iCodOrigem, false);
        pagamentos.AlteraOnde(QStringLiteral("CM_COD_FATURA"), iCodOrigem, TLinhaDinheiro{{QStringLiteral("CM_COD_FATURA"), iCodDestino}});
        if (!m_p.DM1)
            m_p.DM1 = new TFrmQuerys1(m_p, &m_p);
        // The moved payments' finance entries now name the target's documents.
        for (int iCodPgt : movidos)
            m_p.DM1->LancaRecebimento(iCodPgt);
        // The movements its conclusion wrote for those payments stay on their days and
        // registers, and now name the target (the change's, by invoice, are refused above).
        TMovimentosCaixa(m_p).PassaParaFatura(iCodOrigem, iCodDestino);
        if (Sql::ExisteTabela(db, QStringLiteral("TAB_TEF")))
            Sql::Consulta(db, QStringLiteral("UPDATE TAB_TEF SET CM_COD_FATURA = ? WHERE CM_COD_FATURA = ?"), {iCodDestino, iCodOrigem});
        if (ExecutaComando(db, QStringLiteral("DELETE FROM TAB_FATURA WHERE CM_COD_FATURA = ? AND CM_STA_TUS = ?"),
                           {iCodOrigem, emitida})
            != 1)
            throw TErroBanco(s("A fatura selecionada não pôde ser excluída."));
        TotaisFatura::Recalcula(m_p, iCodDestino);
        TDMPrincipal* p = &m_p;
        u.AposConfirmar([p, log] {
            for (const auto& [evento, descricao] : log)
                p->RegistraLOG(evento, descricao);
        });
        u.Confirma();
    } catch (const TErroBanco& e) {
        msg.Erro(s("Não foi possível unificar as faturas. Nada foi alterado.\n") + e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    return true;
}
