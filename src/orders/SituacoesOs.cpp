/*
 * Lists, sets, removes and reports the situation label of the order held in m_os, and opens the
 * window that marks a product as delivered. Grava(), Escolhe() and Remove() differ in how they
 * find the situation and the user, but all pass PodeUsar() and end in grava(), which writes the
 * three fields, posts the order and reads it again. Historico() reads the situation log, while
 * Atual() looks up the label of the code in the loaded order. A code of 0 or below stands for no
 * situation throughout.
 */
#include "orders/SituacoesOs.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "orders/Os.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QDate>
#include <QSqlQuery>
#include <QTime>

const QString TSituacoesOs::kSemSituacao = QString::fromUtf8("SEM SITUAÇÃO");
const QString TSituacoesOs::kOsSendoFeita =
    QString::fromUtf8("Existe uma OS sendo feita. Salve ou cancele essa OS antes de utilizar essa função.");

TSituacoesOs::TSituacoesOs(TDMPrincipal& principal, TOs& os) : m_p(principal), m_os(os) {}

QList<QPair<QString, int>> TSituacoesOs::Situacoes() const
{
    QList<QPair<QString, int>> r;
    // By key, as the sale's box lists them: without an order Firebird returns rows as they lie in
    // the pages, and a label added where deleted ones lay would come before older ones.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_SITUACAO, CM_COD_SITUACAO FROM TAB_SITUACAO WHERE CM_OS = 'S' "
                                                             "ORDER BY CM_COD_SITUACAO"));
    while (q.next())
        r.append({q.value(0).toString().trimmed(), q.value(1).toInt()});
    return r;
}

// Without an order it refuses silently; an order not yet saved also brings the message.
bool TSituacoesOs::PodeUsar()
{
    if (!m_os.TemOS())
        return false;
    if (m_os.NaoSalva()) {
        m_p.Mensagens().Aviso(kOsSendoFeita, QStringLiteral("Aviso"));
        return false;
    }
    return true;
}

// The flag must be up before the first DefineCampo() and stay up until RecalcOs() has posted. The
// fields are set in a chain, so a refused one skips the rest and the post. The closing Abre() runs
// on success and refusal alike, and discards values that were set but not stored.
bool TSituacoesOs::grava(int iCod, int iCodUsr, const QString& sNomUsr)
{
    const int cod = m_os.Codigo();
    // Set on orders of any status: the change is the situation's only.
    m_os.bReabreOS = true;
    bool ok = m_os.DefineCampo(QStringLiteral("CM_COD_SITUACAO"), iCod) &&
              m_os.DefineCampo(QStringLiteral("CM_USR_SITUACAO"), sNomUsr.left(150)) &&
              m_os.DefineCampo(QStringLiteral("CM_COD_USR_SITUACAO"), iCodUsr);
    if (ok) {
        m_os.RecalcOs();
        // Accepted fields are not enough: an order still pending after RecalcOs() was not posted.
        ok = !m_os.Pendente();
    }
    m_os.bReabreOS = false;
    m_os.Abre(cod);
    return ok;
}

// Takes a situation key directly. The user's code and name come from the register by iCodUsado; if
// there is no such row, that code is kept with the name in sLogado.
bool TSituacoesOs::Grava(int iCodSituacao)
{
    if (!PodeUsar() || iCodSituacao <= 0)
        return false;
    QSqlQuery u = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_USR, CM_NOM_USR FROM TAB_CAD_USR WHERE CM_COD_USR = ?"),
                                {m_p.iCodUsado});
    const bool temUsr = u.next();
    return grava(iCodSituacao, temUsr ? u.value(0).toInt() : m_p.iCodUsado,
                 temUsr ? u.value(1).toString().trimmed() : m_p.sLogado);
}

bool TSituacoesOs::Escolhe(const QString& sTexto, int iCodItem)
{
    if (!PodeUsar())
        return false;
    if (!m_p.TemAutorizacao(226)) {
        // Reading the order again brings back the stored situation after the user has picked
        // another in the box.
        m_os.Abre(m_os.Codigo());
        return false;
    }
    // A key from the list wins, and sTexto is then ignored. The result goes into the shared
    // m_p.iCodSituacao, which keeps it after this call.
    if (iCodItem > 0) {
        m_p.iCodSituacao = iCodItem;
    } else {
        // The box shows labels in upper case.
        const QVariant cod = Sql::Primeiro(m_p.DBAUTO(),
                                           QStringLiteral("SELECT FIRST 1 CM_COD_SITUACAO FROM TAB_SITUACAO WHERE UPPER(CM_SITUACAO) = ? "
                                                          "ORDER BY CM_COD_SITUACAO"),
                                           {sTexto.trimmed().toUpper()});
        // The text is trimmed and upper-cased before the search, so " Pronta " looks for PRONTA,
        // and of equal labels the lowest key is taken. A text that matches none gives 0, which is
        // written as no situation.
        m_p.iCodSituacao = cod.isValid() ? cod.toInt() : 0;
    }
    QSqlQuery u = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_USR, CM_NOM_USR FROM TAB_CAD_USR WHERE CM_COD_USR = ?"),
                                {m_p.iCodUsado});
    const bool temUsr = u.next();
    return grava(m_p.iCodSituacao, temUsr ? u.value(0).toInt() : m_p.iCodUsado,
                 temUsr ? u.value(1).toString().trimmed() : m_p.sLogado);
}

bool TSituacoesOs::Remove()
{
    if (!PodeUsar())
        return false;
    // Atual() shows -1 as empty, and Historico() shows a logged -1 as kSemSituacao.
    return grava(-1, m_p.iCodLogado, m_p.sLogado);
}

// Each test ends the call at the first failure, and the authorization is asked last, once the
// order and the product qualify. True means that the window was called: its result is not looked
// at, so it does not tell that the delivery was stored.
bool TSituacoesOs::MarcaEntregue(int iCodPos, int iQtdLinhas, const QString& sStatusSolicitacao,
                                 const std::function<int(const QString&, const Janelas::Propriedades&)>& abre)
{
    if (!m_os.TemOS()) {
        m_p.Mensagens().Aviso(s("Cadastre uma OS antes de utilizar essa função."), QStringLiteral("Aviso"));
        return false;
    }
    if (iQtdLinhas <= 0 || iCodPos <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum produto na OS para utilizar essa função."), QStringLiteral("Aviso"));
        return false;
    }
    if (m_os.NaoSalva()) {
        m_p.Mensagens().Informacao(s("Antes de utilizar essa função é necessário salvar a OS."), QStringLiteral("Pergunta"));
        return false;
    }
    // This refusal shows no message from here.
    if (!m_os.PodeMudar() || SqlLinhasOs::Corrigindo(m_p, m_os.Codigo()))
        return false;
    if (sStatusSolicitacao != QLatin1String("SOLICITADO")) {
        m_p.Mensagens().Informacao(s("É necessário que o produto esteja SOLICITADO para ser marcado como entregue(retirado)."),
                                   QStringLiteral("Pergunta"));
        return false;
    }
    if (!m_p.TemAutorizacao(232))
        return false;
    abre(QStringLiteral("TFrmSolicitacaoEstoque"), {{"iCodPk", iCodPos},
                                                    {"iCodOS", m_os.Codigo()},
                                                    {"iCodVnd", -1},
                                                    {"iNumOrig", m_os.Numero()},
                                                    {"sTipo", QStringLiteral("ENTREGUE")},
                                                    {"sTipoExibe", QStringLiteral("ENTREGAR")},
                                                    {"sTipoOrig", QStringLiteral("OS")}});
    return true;
}

QList<TSituacoesOs::THistorico> TSituacoesOs::Historico() const
{
    QList<THistorico> r;
    if (!m_os.TemOS())
        return r;
    // The LEFT JOIN keeps log rows whose situation has been deleted; they appear with an empty
    // label. Newest come first, and the log key decides between changes made at the same date and
    // time.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT L.CM_COD_SITUACAO, S.CM_SITUACAO, L.CM_NOM_USR, L.CM_DATA, L.CM_HORA "
                                               "FROM TAB_LOG_SITUACAO L LEFT JOIN TAB_SITUACAO S ON S.CM_COD_SITUACAO = L.CM_COD_SITUACAO "
                                               "WHERE L.CM_COD_OS = ? ORDER BY L.CM_DATA DESC, L.CM_HORA DESC, L.CM_COD_LOG DESC"),
                                {m_os.Codigo()});
    while (q.next())
        r.append({q.value(0).toInt() > 0 ? q.value(1).toString().trimmed() : kSemSituacao, q.value(2).toString().trimmed(),
                  q.value(3).toDate().toString(QStringLiteral("dd/MM/yyyy")), q.value(4).toTime().toString(QStringLiteral("hh:mm:ss"))});
    return r;
}

// Uses the code in the loaded order, so a change made elsewhere shows only after the order is
// opened again. A code without a row in TAB_SITUACAO gives an empty text.
QString TSituacoesOs::Atual() const
{
    if (!m_os.TemOS() || m_os.Valor(QStringLiteral("CM_COD_SITUACAO")).toInt() <= 0)
        return {};
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_SITUACAO FROM TAB_SITUACAO WHERE CM_COD_SITUACAO = ?"),
                         {m_os.Valor(QStringLiteral("CM_COD_SITUACAO"))})
        .toString()
        .trimmed();
}
