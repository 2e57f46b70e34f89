#include "orders/StatusOs.h"

#include "core/SituacaoRps.h"
#include "core/StatusDocumento.h"
#include "core/StatusLoteNFe.h"
#include "core/TipoFatura.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "orders/Os.h"
#include "orders/RecebimentoOs.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "posting/Querys1.h"
#include "posting/RecebimentoDocumento.h"
#include "core/Utf8.h"

#include <QDialog>
#include <QSqlQuery>

namespace {

const QString kEmAbertoStatusOs = Codigo(TStatusDocumento::EmAberto);
const QString kCorrigindoStatusOs = QStringLiteral("CORRIGINDO");
const QString kCanceladaStatusOs = Codigo(TStatusDocumento::Cancelada);
const QString kCarteiraStatusOs = Codigo(TStatusDocumento::Carteira);
const QString kReabertaStatusOs = QString::fromUtf8("A OS foi REABERTA com sucesso.");

} // namespace

TStatusOs::TStatusOs(TDMPrincipal& principal, TOs& os) : m_p(principal), m_os(os)
{
    AbreJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
        return Janelas::AbreModalEsmaecido(sClasse, m_p, pai, props);
    };
    Salva = [this] { return m_os.Salva(); };
    CancelaNaoSalva = [this] { m_os.Cancela(); };
}

int TStatusOs::abre(const QString& sClasse, const Janelas::Propriedades& props) { return AbreJanela(sClasse, props); }

void TStatusOs::releOs()
{
    if (m_os.TemOS())
        m_os.Abre(m_os.Codigo());
}

QString TStatusOs::statusGravado() const
{
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {m_os.Codigo()})
        .toString()
        .trimmed();
}

void TStatusOs::outraEstacao(const QString& sGravado)
{
    m_p.Mensagens().Aviso(m_os.EhOrcamento() ? s("A situação desse ORÇAMENTO foi alterada em outro computador para: ") + sGravado +
                                                 s(".\rNada foi alterado. O ORÇAMENTO será atualizado.")
                                           : s("A situação dessa OS foi alterada em outro computador para: ") + sGravado +
                                                 s(".\rNada foi alterado. A OS será atualizada."),
                          kAviso);
    m_os.sCampoFoco = QStringLiteral("EdtNumOS");
    releOs();
}

// The status the window shows is still the stored one; otherwise the notice and the fresh row.
bool TStatusOs::mesmoStatus()
{
    const QString gravado = statusGravado();
    if (gravado == m_os.Status())
        return true;
    outraEstacao(gravado);
    return false;
}

void TStatusOs::registra(const QString& sEvento)
{
    m_p.RegistraLOGOS(sEvento + QString::number(m_os.Numero()),
                      QStringLiteral("CodCli:") + m_os.Texto(QStringLiteral("CM_COD_CLI")).trimmed() + QStringLiteral(";"));
}

bool TStatusOs::seguradora(const QString& sAcao, const QString& sAcaoInf)
{
    if (!TFrmQuerys1(m_p).OsFaturadaSeguradora(m_os.Codigo()))
        return false;
    m_p.Mensagens().Aviso(s("Essa OS foi incluída em um RECEBIMENTO DE SEGURADORA, portanto não pode ser ") + sAcao +
                              s(".\rÉ necessário remover a OS do RECEBIMENTO DA SEGURADORA antes de ") + sAcaoInf + QLatin1Char('.'),
                          kAviso);
    return true;
}

bool TStatusOs::moveStatus(const QString& sDe, const QString& sPara, const QString& sGravar, const QString& sTipoLinhas,
                           int iFaturaQuitados)
{
    QSqlDatabase db = m_p.DBAUTO();
    const int cod = m_os.Codigo();
    QString gravado;
    bool movido = false;
    try {
        TUnitOfWork u(db);
        // A budget moves only while it still is one: another station may have turned it into its
        // order since the window read it (an order cancelled here would keep its stock taken).
        const QString sAindaOrcamento = m_os.EhOrcamento()
                                            ? QStringLiteral(" AND CM_TIP = 'OC' AND NOT EXISTS (SELECT 1 FROM TAB_CTR_EFT E "
                                                             "WHERE E.CM_COD_OS = TAB_CAD_OS.CM_COD_OS)")
                                            : QString();
        const int linhas =
            Sql::Consulta(db,
                          (sPara == kCorrigindoStatusOs
                               ? QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS_OLD = CM_STA_TUS, CM_STA_TUS = ? "
                                                "WHERE CM_COD_OS = ? AND CM_STA_TUS = ?")
                               : QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = ? AND CM_STA_TUS = ?")) +
                              sAindaOrcamento,
                          {sGravar, cod, sDe})
                .numRowsAffected();
        gravado = statusGravado();
        // The status trigger may keep the old status (an order held by an invoice): nothing moved.
        if (linhas == 1 && gravado == sPara) {
            if (!sTipoLinhas.isEmpty()) {
                const bool bCancela = sTipoLinhas == QLatin1String("OC");
                Sql::Consulta(db, QStringLiteral("UPDATE TAB_PEC_OS SET CM_TIP = ? WHERE CM_COD_OS = ? AND CM_TIP IS DISTINCT FROM ?"),
                              {sTipoLinhas, cod, sTipoLinhas});
                // An order's consumables are of kind "OS"; cancelled, they are "OC" until reopened.
                Sql::Consulta(db, QStringLiteral("UPDATE TAB_INSUMO_OS SET CM_TIPO = ? WHERE CM_COD_OS = ? AND CM_TIPO = ?"),
                              {sTipoLinhas, cod, bCancela ? QStringLiteral("OS") : QStringLiteral("OC")});
            }
            // Taken back out of the portfolio: the register that sent it there no longer expects it.
            if (sDe == kCarteiraStatusOs && sPara == kEmAbertoStatusOs)
                Sql::Consulta(db, QStringLiteral("UPDATE TAB_CAD_OS SET CM_CAIXA_CARTEIRA = -1 WHERE CM_COD_OS = ?"), {cod});
            if (iFaturaQuitados > 0)
                TFrmQuerys1(m_p).VerificaQuitados(iFaturaQuitados);
            u.Confirma();
            movido = true;
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        releOs();
        return false;
    }
    if (!movido) {
        if (m_os.EhOrcamento() && m_os.OrcEfetivado(cod)) {
            m_os.OrcJaEfetivado();
            return false;
        }
        if (gravado != sDe) {
            outraEstacao(gravado.isEmpty() ? s("EXCLUÍDA") : gravado);
            return false;
        }
        m_p.Mensagens().Aviso(s("Essa OS não pôde ser alterada para: ") + sPara + s(".\rA OS será atualizada."), kAviso);
        releOs();
        return false;
    }
    releOs();
    return true;
}

// ---- correction -------------------------------------------------------------------------------

bool TStatusOs::Corrigir()
{
    m_os.sCampoFoco.clear();
    if (!m_os.TemOS())
        return false;
    IMensagens& msg = m_p.Mensagens();
    if (m_os.Bloqueada()) {
        if (msg.Pergunta(s("Essa OS foi bloqueada. Para alterar alguma informação dessa OS é necessário desbloqueá-la.\r"
                           "Deseja desbloquear essa OS?"),
                         kPergunta)) {
            if (m_os.DesbloqueiaOS)
                m_os.DesbloqueiaOS();
            else
                m_os.BloqueiaOS();
        }
        m_os.sCampoFoco = QStringLiteral("EdtNumOS");
        return false;
    }
    // Decided on the stored row: another station may have moved the order since it was shown.
    const QString st = statusGravado();
    if (!StatusCorrigivel(st)) {
        msg.Aviso(s("Essa OS está marcada como: ") + st + QStringLiteral(",") + QStringLiteral(" ") +
                      s("Portanto, não poderá ser alterada para CORRIGINDO."),
                  kAviso);
        releOs();
        return false;
    }
    if (seguradora(s("corrigida"), s("corrigir")))
        return false;
    if (!m_p.TemAutorizacao(kTelaCorrigir))
        return false;
    if (!msg.Pergunta(s("Essa opção irá permitir alterar algumas informações da OS.\rATENÇÃO!!! AO TÉRMINO DAS ALTERAÇÕES, clique em: "
                        "CONCLUIR CORREÇÃO.\rDeseja continuar?"),
                      kPergunta))
        return false;
    if (!moveStatus(st, kCorrigindoStatusOs, kCorrigindoStatusOs, QString()))
        return false;
    msg.Informacao(s("A OS está com a situação: CORRIGINDO."), kInformacao);
    registra(QStringLiteral("CORRIGINDO OS:"));
    return true;
}

bool TStatusOs::ConcluirCorrecao()
{
    m_os.sCampoFoco.clear();
    if (!m_os.TemOS())
        return false;
    const QString antigo =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_STA_TUS_OLD FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {m_os.Codigo()})
            .toString()
            .trimmed();
    // A correction begun before the kept status existed goes back to open.
    const QString para = antigo.isEmpty() || antigo == kCorrigindoStatusOs ? kEmAbertoStatusOs : antigo;
    const int fatura = m_os.CodigoFatura();
    if (!moveStatus(kCorrigindoStatusOs, para, StatusGravavel(para), QString(), fatura))
        return false;
    m_p.Mensagens().Informacao(s("A correção foi finalizada."), kInformacao);
    return true;
}

// ---- reopening --------------------------------------------------------------------------------

TStatusOs::TReabrir TStatusOs::Reabrir()
{
    m_os.sCampoFoco.clear();
    if (!m_os.TemOS())
        return TReabrir::Nada;
    IMensagens& msg = m_p.Mensagens();
    const QString st = m_os.Status();
    if (st == kCanceladaStatusOs) {
        if (!m_p.TemAutorizacao(kTelaReabrirCancelada))
            return TReabrir::Nada;
        if (!msg.Pergunta(s("Ao reabrir a OS, as baixas em estoque referente aos produtos serão refeitas.\rDeseja reabrir essa OS?"),
                          kPergunta))
            return TReabrir::Nada;
        if (!moveStatus(kCanceladaStatusOs, kEmAbertoStatusOs, kEmAbertoStatusOs, QStringLiteral("OS")))
            return TReabrir::Nada;
        msg.Informacao(kReabertaStatusOs, kInformacao);
        registra(QStringLiteral("REABRIU OS:"));
        return TReabrir::Nada;
    }
    if (st == kCarteiraStatusOs) {
        if (!m_p.TemAutorizacao(kTelaReabrirCarteira))
            return TReabrir::Nada;
        if (!msg.Pergunta(s("Essa opção irá retirar a OS da CARTEIRA e alterar sua situação para: EM ABERTO. Deseja continuar?"),
                          kPergunta))
            return TReabrir::Nada;
        // The portfolio's payment rows are not touched here; the register's mark goes with the move.
        if (!moveStatus(kCarteiraStatusOs, kEmAbertoStatusOs, kEmAbertoStatusOs, QString()))
            return TReabrir::Nada;
        msg.Informacao(kReabertaStatusOs, kInformacao);
        registra(QStringLiteral("REABRIU OS:"));
        return TReabrir::Nada;
    }
    if (st == Codigo(TStatusDocumento::Faturada) || st == Codigo(TStatusDocumento::Quitada))
        return TReabrir::Menu;
    return TReabrir::Nada;
}

bool TStatusOs::trocoTratado(int iCodFatura)
{
    return RecebimentoDocumento::TrocoTratado(
        m_p, iCodFatura, [this](const QString& sClasse, const Janelas::Propriedades& props) { return abre(sClasse, props); });
}

bool TStatusOs::ManterRecebimentosComoSinal()
{
    if (!m_os.TemOS() || seguradora(s("reaberta"), s("reabrir")))
        return false;
    if (!m_p.TemAutorizacao(kTelaManterSinal))
        return false;
    const int fatura = TRecebimentoOs(m_p, m_os).FaturaDaOs();
    if (fatura <= 0) {
        m_p.Mensagens().Aviso(s("A FATURA não foi encontrada."), kAviso);
        return false;
    }
    if (RecebimentoDocumento::NFCeNaAutoridade(m_p, fatura))
        return false;
    bool aberto = false;
    if (m_p.Mensagens().Pergunta(s("Essa função irá reabrir a OS referente a essa fatura.\r- Os recebimentos lançados serão transformados "
                                   "em SINAL.\r- Os recebimentos PREVISTOS, caso existam, serão apagados.\r- O TROCO, caso exista, será "
                                   "apagado.\rDeseja continuar?"),
                                 kPergunta)) {
        if (!trocoTratado(fatura))
            return false;
        if (!mesmoStatus())
            return false;
        abre(QStringLiteral("TFrmPgtFatura"), {{"icodFatura", fatura}, {"bVisualizar", true}, {"bReabrir", true}});
        aberto = true;
    }
    releOs();
    return aberto;
}

bool TStatusOs::RemoverRecebimentos()
{
    if (!m_os.TemOS() || seguradora(s("reaberta"), s("reabrir")))
        return false;
    const int fatura = TRecebimentoOs(m_p, m_os).FaturaDaOs();
    if (fatura <= 0) {
        m_p.Mensagens().Aviso(s("A FATURA não foi encontrada."), kAviso);
        return false;
    }
    if (RecebimentoDocumento::NFCeNaAutoridade(m_p, fatura))
        return false;
    if (RecebimentoDocumento::ChequeRepassado(m_p, fatura))
        return false;
    if (!m_p.Mensagens().Pergunta(s("Essa função irá reabrir a OS referente a essa fatura.\r- Os recebimentos lançados serão EXCLUÍDOS.\r"
                                    "- O TROCO, caso exista, será apagado.\rDeseja continuar?"),
                                  kPergunta))
        return false;
    if (!m_p.TemAutorizacao(kTelaRemoverRecebimentos))
        return false;
    if (!trocoTratado(fatura) || !mesmoStatus())
        return false;
    abre(QStringLiteral("TFrmPgtFatura"), {{"icodFatura", fatura}, {"bVisualizar", true}, {"bReabrirCorrige", true}});
    releOs();
    return true;
}

// ---- cancelling -------------------------------------------------------------------------------

QString TStatusOs::DocumentoFiscalDaOs(TDMPrincipal& principal, int iCodOs)
{
    QSqlDatabase db = principal.DBAUTO();
    // A number column is text in some tables and a decimal in others: "123", never "123.00".
    const auto numero = [](const QVariant& v) {
        QString t = v.isNull() ? QString() : v.toString().trimmed();
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (ok && t.contains(QLatin1Char('.')) && d == static_cast<double>(static_cast<qint64>(d)))
            t = QString::number(static_cast<qint64>(d));
        return t;
    };
    for (const TTabelaRpsNFSe& t : TabelasRpsNFSe::kTodas) {
        if (!Sql::ExisteTabela(db, t.sTabela))
            continue;
        QStringList estados = t.codigos.Lidos(TSituacaoRps::Emitido);
        const int iEmitidos = estados.size();
        estados += t.codigos.Lidos(TSituacaoRps::Enviado);
        QVariantList valores{iCodOs};
        for (const QString& e : estados)
            valores << e;
        const QString sNumRps = t.guarda.sNumRps.isEmpty() ? QStringLiteral("NULL") : t.guarda.sNumRps;
        const QString sNumNFSe = t.guarda.sNumNFSe.isEmpty() ? QStringLiteral("NULL") : t.guarda.sNumNFSe;
        QSqlQuery q = Sql::Consulta(db,
                                    QStringLiteral("SELECT FIRST 1 %1, %2, %3 FROM %4 WHERE CM_COD_OS = ? AND %1 IN (%5) "
                                                   "ORDER BY %6 DESC")
                                        .arg(t.sColuna, sNumRps, sNumNFSe, t.sTabela,
                                             Sql::Marcadores(estados.size()),
                                             t.sChave),
                                    valores);
        if (!q.next())
            continue;
        const QString sEstado = q.value(0).toString().trimmed();
        const QString sRps = numero(q.value(1));
        const QString sNota = numero(q.value(2));
        const bool bEmitida = estados.indexOf(sEstado) < iEmitidos;
        const QString rps = sRps.isEmpty() ? QString() : s("RPS nº ") + sRps;
        if (bEmitida)
            return s("Essa OS tem uma NFS-e EMITIDA (") +
                   (sNota.isEmpty() ? rps : s("NFS-e nº ") + sNota + (rps.isEmpty() ? QString() : s(", ") + rps)) +
                   s(").\rCancele a NFS-e na prefeitura pelo CONTROLE DE NFS-E antes de cancelar a OS.");
        return s("Essa OS tem uma NFS-e ENVIADA à prefeitura, aguardando a nota") +
               (rps.isEmpty() ? QString() : s(" (") + rps + QLatin1Char(')')) +
               s(".\rConsulte o RPS pelo CONTROLE DE NFS-E e, emitida a nota, cancele-a antes de cancelar a OS.");
    }
    // The order's NF-e and NFC-e the authority holds or will hold.
    const QStringList codigos = CodigosStatusLoteNFeNaAutoridade();
    QVariantList valores{iCodOs, iCodOs};
    for (const QString& c : codigos)
        valores << c;
    QSqlQuery q = Sql::Consulta(
        db,
        QStringLiteral("SELECT FIRST 1 C.CM_MOD_ELO, C.CM_NUM_NF, L.CM_STA_TUS FROM TAB_CAB_DANFE C JOIN TAB_LOTE_DANFE L ON "
                       "L.CM_COD_DANFE = C.CM_COD_DANFE WHERE (EXISTS (SELECT 1 FROM TAB_CTR_DANFE D WHERE "
                       "D.CM_COD_DANFE = C.CM_COD_DANFE AND D.CM_COD_OS = ?) OR EXISTS (SELECT 1 FROM TAB_CTR_NFCE N WHERE "
                       "N.CM_COD_DANFE = C.CM_COD_DANFE AND N.CM_COD_OS = ?)) AND L.CM_STA_TUS IN (%1) "
                       "ORDER BY C.CM_COD_DANFE DESC")
            .arg(Sql::Marcadores(codigos.size())),
        valores);
    if (!q.next())
        return QString();
    const bool bNFCe = q.value(0).toString().trimmed() == QLatin1String("65");
    const QString sDoc = bNFCe ? s("NFC-e") : s("NF-e");
    const QString sNum = numero(q.value(1));
    const bool bAutorizada = StatusLoteNFeAutorizado(q.value(2).toString().trimmed());
    return s("Essa OS tem a ") + sDoc + (sNum.isEmpty() ? QString() : s(" nº ") + sNum) +
           (bAutorizada ? s(" AUTORIZADA") : s(" ENVIADA à SEFAZ")) + s(".\rCancele a ") + sDoc + s(" pelo CONTROLE DE ") +
           sDoc.toUpper() + s(" antes de cancelar a OS.");
}

bool TStatusOs::CancelarOS()
{
    m_os.sCampoFoco.clear();
    if (!m_os.TemOS())
        return false;
    if (m_os.NaoSalva()) {
        CancelaNaoSalva();
        return true;
    }
    IMensagens& msg = m_p.Mensagens();
    if (!m_p.TemAutorizacao(kTelaCancelar))
        return false;
    // Checked and asked before the advance may be paid back, so a refund never happens for an
    // order that then stays open.
    if (m_os.Status() != kEmAbertoStatusOs) {
        msg.Informacao(s("Você só pode cancelar uma OS EM ABERTO."), kInformacao);
        return false;
    }
    if (!mesmoStatus())
        return false;
    if (const QString recusa = DocumentoFiscalDaOs(m_p, m_os.Codigo()); !recusa.isEmpty()) {
        msg.Aviso(recusa, kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Ao cancelar uma OS as baixas no estoque referente aos produtos serão canceladas.\rDeseja cancelar essa OS?"),
                      kPergunta))
        return false;
    // Typed changes of the header are kept with the order, not dropped by the cancel.
    if (m_os.Pendente() && (!Salva() || m_os.Pendente()))
        return false;
    QString tipo;
    TRecebimentoOs receb(m_p, m_os);
    const int fatura = receb.FaturaDaOs(&tipo);
    if (fatura > 0 && tipo == Codigo(TTipoFatura::Sinal) &&
        msg.Pergunta(s("Foi lançado um SINAL para essa OS.\rDeseja estornar o SINAL antes de cancelar a OS?"), kPergunta) &&
        m_p.TemAutorizacao(TRecebimentoOs::kTelaEstornarSinal)) {
        abre(QStringLiteral("TFrmPgtDevProdCli"), TRecebimentoOs::EstornoSinal(fatura, m_os.Codigo()));
        // The advance shown is what the deposit invoice still holds afterwards, read back from it.
        releOs();
    }
    if (!moveStatus(kEmAbertoStatusOs, kCanceladaStatusOs, kCanceladaStatusOs, QStringLiteral("OC")))
        return false;
    registra(QStringLiteral("CANCELOU OS:"));
    return true;
}

// ---- the customer budget ------------------------------------------------------------------------

bool TStatusOs::confereOrcamento(const QString& sStatus, const QString& sRecusa, int iTela, const QString& sPergunta)
{
    if (m_os.OrcEfetivado(m_os.Codigo())) {
        m_os.OrcJaEfetivado();
        return false;
    }
    if (m_os.Status() != sStatus) {
        m_p.Mensagens().Informacao(sRecusa, kInformacao);
        return false;
    }
    return m_p.TemAutorizacao(iTela) && m_p.Mensagens().Pergunta(sPergunta, kPergunta);
}

bool TStatusOs::CancelarOrcamento()
{
    m_os.sCampoFoco.clear();
    if (!m_os.TemOS())
        return false;
    if (m_os.NaoSalva()) {
        CancelaNaoSalva();
        return true;
    }
    if (!confereOrcamento(kEmAbertoStatusOs, s("Você só pode cancelar um ORÇAMENTO com situação: EM ABERTO."), kTelaCancelarOrc,
                          s("Deseja cancelar esse ORÇAMENTO?")))
        return false;
    // Typed changes of the header are kept with the budget, not dropped by the cancel.
    if (m_os.Pendente() && (!Salva() || m_os.Pendente()))
        return false;
    if (!moveStatus(kEmAbertoStatusOs, kCanceladaStatusOs, kCanceladaStatusOs, QString()))
        return false;
    if (m_os.EhAvulso())
        m_p.RegistraLOGOS(s("CANCELOU ORÇAMENTO AVULSO:") + QString::number(m_os.Numero()), QStringLiteral("AVULSO"));
    else
        registra(s("CANCELOU ORÇAMENTO:"));
    return true;
}

bool TStatusOs::ReabrirOrcamento()
{
    m_os.sCampoFoco.clear();
    if (!m_os.TemOS())
        return false;
    if (!confereOrcamento(kCanceladaStatusOs, s("Você só pode REABRIR um ORÇAMENTO com situação: CANCELADO."), kTelaReabrirOrc,
                          s("Deseja reabrir esse ORÇAMENTO?")))
        return false;
    if (!moveStatus(kCanceladaStatusOs, kEmAbertoStatusOs, kEmAbertoStatusOs, QString()))
        return false;
    // A walk-in budget reopened is approved again.
    if (m_os.EhAvulso()) {
        Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_OS SET CM_NAO_APR = 'False' WHERE CM_COD_OS = ?"), {m_os.Codigo()});
        m_os.Abre(m_os.Codigo());
    }
    m_p.Mensagens().Informacao(s("O ORÇAMENTO foi REABERTO com sucesso."), kInformacao);
    if (m_os.EhAvulso())
        m_p.RegistraLOGOS(s("REABRIU ORÇAMENTO AVULSO:") + QString::number(m_os.Numero()), QStringLiteral("AVULSO;"));
    else
        registra(s("REABRIU ORÇAMENTO:"));
    return true;
}
