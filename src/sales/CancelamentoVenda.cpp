#include "sales/CancelamentoVenda.h"

#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/TipoFatura.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "sales/RecebimentoVenda.h"
#include "posting/Querys1.h"
#include "posting/RecebimentoDocumento.h"
#include "context/DMPrincipal.h"

#include <QDialog>
#include <QSqlQuery>

namespace {

const QString kEmAbertoCancVnd = Codigo(TStatusDocumento::EmAberto);
const QString kCanceladaCancVnd = Codigo(TStatusDocumento::Cancelada);
const QString kCarteiraCancVnd = Codigo(TStatusDocumento::Carteira);
const QString kReabertaCancVnd = s("Venda REABERTA com sucesso.");

} // namespace

TCancelamentoVenda::TCancelamentoVenda(TDMPrincipal& principal, TVendaNaJanela janela) : m_p(principal), m_j(std::move(janela))
{
    if (!m_j.AbreJanela)
        m_j.AbreJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
            return Janelas::AbreModalEsmaecido(sClasse, m_p, m_j.pai, props);
        };
}

int TCancelamentoVenda::abre(const QString& sClasse, const Janelas::Propriedades& props) { return m_j.AbreJanela(sClasse, props); }

void TCancelamentoVenda::registra(const QString& sEvento)
{
    // Written once the move is committed: a connection lost now leaves the line with the sale's
    // key instead of telling the move undone.
    QString sNumero, sDescricao = QStringLiteral("CodVnd:%1;").arg(codigo());
    try {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_NUM_ORC, CM_COD_CLI FROM TAB_VND_BAL WHERE CM_COD_VND = ?"),
                                    {codigo()});
        const bool achou = q.next();
        sNumero = achou ? q.value(0).toString() : QString();
        sDescricao = QStringLiteral("CodCli:") + (achou ? q.value(1).toString() : QString()) + QStringLiteral(";");
    } catch (const TErroBanco&) {
    }
    m_p.RegistraLOGOS(sEvento + sNumero, sDescricao);
}

void TCancelamentoVenda::outraEstacao(const QString& sGravado)
{
    m_p.Mensagens().Aviso(s("A situação dessa VENDA foi alterada em outro computador para: ") + sGravado +
                              s(".\rNada foi alterado. A VENDA será atualizada."),
                          kAviso);
    m_j.Rele();
}

bool TCancelamentoVenda::mesmoStatus(const QString& sEsperado)
{
    const QString gravado = TGuardasVenda::StatusGravado(m_p, codigo());
    if (gravado == sEsperado)
        return true;
    outraEstacao(gravado.isEmpty() ? s("EXCLUÍDA") : gravado);
    return false;
}

bool TCancelamentoVenda::moveStatus(const QString& sDe, const QString& sPara, const QString& sGravar, int iFaturaQuitados)
{
    QSqlDatabase db = m_p.DBAUTO();
    QString gravado;
    bool movido = false;
    try {
        TUnitOfWork u(db);
        const int linhas =
            Sql::Consulta(db,
                          sPara == TGuardasVenda::kCorrigindo
                              ? QStringLiteral("UPDATE TAB_VND_BAL SET CM_STA_TUS_OLD = CM_STA_TUS, CM_STA_TUS = ? "
                                               "WHERE CM_COD_VND = ? AND CM_STA_TUS = ?")
                              : QStringLiteral("UPDATE TAB_VND_BAL SET CM_STA_TUS = ? WHERE CM_COD_VND = ? AND CM_STA_TUS = ?"),
                          {sGravar, codigo(), sDe})
                .numRowsAffected();
        gravado = TGuardasVenda::StatusGravado(m_p, codigo());
        // The status trigger may keep the old status (a sale held by an invoice): nothing moved.
        if (linhas == 1 && gravado == sPara) {
            if (iFaturaQuitados > 0)
                TFrmQuerys1(m_p).VerificaQuitados(iFaturaQuitados);
            u.Confirma();
            movido = true;
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        m_j.Rele();
        return false;
    }
    if (!movido) {
        if (gravado != sDe) {
            outraEstacao(gravado.isEmpty() ? s("EXCLUÍDA") : gravado);
            return false;
        }
        m_p.Mensagens().Aviso(s("Essa VENDA não pôde ser alterada para: ") + sPara + s(".\rA VENDA será atualizada."), kAviso);
        m_j.Rele();
        return false;
    }
    // Committed: a reread the lost connection cuts leaves the window to be read again, never the
    // move told undone.
    try {
        m_j.Rele();
    } catch (const TErroBanco&) {
    }
    return true;
}

// ---- cancelling -------------------------------------------------------------------------------

bool TCancelamentoVenda::CancelarVenda()
{
    if (codigo() <= 0)
        return false;
    const QVariant numero =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NUM_ORC FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {codigo()});
    if (numero.isNull() || numero.toInt() <= 0) {
        m_j.CancelaEmAndamento();
        return true;
    }
    IMensagens& msg = m_p.Mensagens();
    if (!m_p.TemAutorizacao(kTelaCancelar))
        return false;
    if (TGuardasVenda::StatusGravado(m_p, codigo()) != kEmAbertoCancVnd) {
        msg.Informacao(s("Você só pode cancelar uma VENDA com a situação: EM ABERTO."), kInformacao);
        m_j.Rele();
        return false;
    }
    // Asked before the deposit may be paid back, so a refund never happens for a sale that then
    // stays open.
    if (!msg.Pergunta(s("Ao cancelar uma VENDA, as BAIXAS/RESERVAS no estoque referente aos produtos serão canceladas.\r"
                        "Deseja cancelar essa VENDA?"),
                      kPergunta))
        return false;
    // Typed changes of the sale are kept with it, not dropped by the cancel.
    if (m_j.Pendente() && (!m_j.Salva() || m_j.Pendente()))
        return false;
    QString tipo;
    const int fatura = TRecebimentoVenda::FaturaDaVenda(m_p, codigo(), &tipo);
    if (fatura > 0 && tipo == Codigo(TTipoFatura::Sinal) &&
        msg.Pergunta(s("Foi lançado um SINAL para essa VENDA.\rDeseja estornar o SINAL antes de cancelar a VENDA?"), kPergunta)) {
        abre(QStringLiteral("TFrmPgtDevProdCli"), TRecebimentoVenda::EstornoSinal(fatura, codigo()));
        m_j.Rele();
    }
    if (!moveStatus(kEmAbertoCancVnd, kCanceladaCancVnd, kCanceladaCancVnd))
        return false;
    registra(QStringLiteral("CANCELOU VENDA:"));
    return true;
}

// ---- correction -------------------------------------------------------------------------------

bool TCancelamentoVenda::Corrigir()
{
    if (codigo() <= 0)
        return false;
    IMensagens& msg = m_p.Mensagens();
    // Decided on the stored row: another station may have moved the sale since it was shown.
    const QString st = TGuardasVenda::StatusGravado(m_p, codigo());
    if (!StatusCorrigivel(st)) {
        msg.Aviso(s("Essa VENDA está marcada como: ") + st + QStringLiteral(",") + QStringLiteral(" ") +
                      s("Portanto, não poderá ser alterada para CORRIGINDO."),
                  kAviso);
        m_j.Rele();
        return false;
    }
    if (!m_p.TemAutorizacao(kTelaCorrigir))
        return false;
    if (!msg.Pergunta(s("Essa opção irá permitir alterar algumas informações da VENDA.\rATENÇÃO!!! AO TÉRMINO DAS ALTERAÇÕES, "
                        "clique em: CONCLUIR CORREÇÃO.\rDeseja continuar?"),
                      kPergunta))
        return false;
    if (!moveStatus(st, TGuardasVenda::kCorrigindo, TGuardasVenda::kCorrigindo))
        return false;
    msg.Informacao(s("A Venda está com a situação: CORRIGINDO."), kInformacao);
    registra(QStringLiteral("CORRIGINDO VENDA:"));
    return true;
}

bool TCancelamentoVenda::ConcluirCorrecao()
{
    if (codigo() <= 0)
        return false;
    QString antigo;
    int fatura = -1;
    try {
        antigo = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_STA_TUS_OLD FROM TAB_VND_BAL WHERE CM_COD_VND = ?"),
                               {codigo()})
                     .toString()
                     .trimmed();
        fatura = TRecebimentoVenda::FaturaDaVenda(m_p, codigo());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    // A kept status that is none a correction starts from (a correction begun elsewhere without
    // it) goes back to open rather than leaving the sale locked in correction.
    const QString para = StatusCorrigivel(antigo) ? antigo : kEmAbertoCancVnd;
    if (!moveStatus(TGuardasVenda::kCorrigindo, para, StatusGravavel(para), fatura))
        return false;
    m_p.Mensagens().Informacao(s("A correção foi finalizada."), kInformacao);
    return true;
}

// ---- reopening --------------------------------------------------------------------------------

TCancelamentoVenda::TReabrir TCancelamentoVenda::Reabrir()
{
    if (codigo() <= 0)
        return TReabrir::Nada;
    IMensagens& msg = m_p.Mensagens();
    const QString st = TGuardasVenda::StatusGravado(m_p, codigo());
    // A cancelled or portfolio sale goes straight back to "EM ABERTO" (a portfolio sale keeps its
    // portfolio columns); only the right and the question differ.
    const auto reabreDe = [&](int iTela, const QString& sPergunta) {
        if (m_p.TemAutorizacao(iTela) && msg.Pergunta(sPergunta, kPergunta) && moveStatus(st, kEmAbertoCancVnd, kEmAbertoCancVnd)) {
            msg.Informacao(kReabertaCancVnd, kInformacao);
            registra(QStringLiteral("REABRIU VENDA:"));
        }
        return TReabrir::Nada;
    };
    if (st == kCanceladaCancVnd)
        return reabreDe(kTelaReabrirCancelada, s("Ao reabrir a VENDA, as reservas em estoque referente aos produtos serão refeitas.\r"
                                                  "Deseja reabrir essa venda?"));
    if (st == kCarteiraCancVnd)
        return reabreDe(kTelaReabrirCarteira, s("Essa opção irá retirar a VENDA da CARTEIRA e alterar sua situação para: EM ABERTO.\rAs baixas no "
                                                 "estoque serão canceladas e o produtos ficarão reservados.\rDeseja continuar?"));
    if (st == Codigo(TStatusDocumento::Faturada) || st == Codigo(TStatusDocumento::Quitada))
        return TReabrir::Menu;
    // Shown as reopenable but moved elsewhere meanwhile.
    m_j.Rele();
    return TReabrir::Nada;
}

bool TCancelamentoVenda::trocoTratado(int iCodFatura)
{
    return RecebimentoDocumento::TrocoTratado(
        m_p, iCodFatura, [this](const QString& sClasse, const Janelas::Propriedades& props) { return abre(sClasse, props); });
}

bool TCancelamentoVenda::ManterRecebimentosComoSinal()
{
    if (codigo() <= 0 || !m_p.TemAutorizacao(kTelaManterSinal))
        return false;
    const QString st = TGuardasVenda::StatusGravado(m_p, codigo());
    const int fatura = TRecebimentoVenda::FaturaDaVenda(m_p, codigo());
    if (fatura <= 0) {
        m_p.Mensagens().Aviso(s("A FATURA não foi encontrada."), kAviso);
        return false;
    }
    if (RecebimentoDocumento::NFCeNaAutoridade(m_p, fatura))
        return false;
    if (!m_p.Mensagens().Pergunta(s("Essa função irá reabrir a VENDA referente a essa fatura.\r- As baixas no estoque serão "
                                    "canceladas. Os produtos ficarão reservados\r- Os recebimentos lançados serão transformados "
                                    "em SINAL.\r- Os recebimentos PREVISTOS, caso existam, serão apagados.\r- O TROCO, caso "
                                    "exista, será apagado.\rDeseja continuar?"),
                                  kPergunta))
        return false;
    if (!trocoTratado(fatura) || !mesmoStatus(st))
        return false;
    abre(QStringLiteral("TFrmPgtFatura"), {{"icodFatura", fatura}, {"bVisualizar", true}, {"bReabrir", true}});
    m_j.Rele();
    return true;
}

bool TCancelamentoVenda::RemoverRecebimentos()
{
    if (codigo() <= 0)
        return false;
    const QString st = TGuardasVenda::StatusGravado(m_p, codigo());
    const int fatura = TRecebimentoVenda::FaturaDaVenda(m_p, codigo());
    if (fatura <= 0) {
        m_p.Mensagens().Aviso(s("A FATURA não foi encontrada."), kAviso);
        return false;
    }
    if (RecebimentoDocumento::NFCeNaAutoridade(m_p, fatura))
        return false;
    if (RecebimentoDocumento::ChequeRepassado(m_p, fatura))
        return false;
    if (!m_p.Mensagens().Pergunta(s("Essa função irá reabrir a VENDA referente a essa fatura.\r- Os recebimentos lançados serão "
                                    "EXCLUÍDOS.\r- O TROCO, caso exista, será apagado.\rDeseja continuar?"),
                                  kPergunta))
        return false;
    if (!m_p.TemAutorizacao(kTelaRemoverRecebimentos))
        return false;
    if (!trocoTratado(fatura) || !mesmoStatus(st))
        return false;
    abre(QStringLiteral("TFrmPgtFatura"), {{"icodFatura", fatura}, {"bVisualizar", true}, {"bReabrirCorrige", true}});
    m_j.Rele();
    return true;
}
