#include "fiscal/nfse/comum/ExclusaoRpsNFSe.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

#include <QSqlQuery>
#include <QVariantList>

namespace ExclusaoRpsNFSe {

namespace {

const QString kEmEnvio = s("Essa NFS-e foi enviada ao provedor, ou está sendo enviada em outra estação, e a sua situação ainda "
                           "não é conhecida: ela não pode ser excluída antes que seja consultada.");
const QString kAlterado = s("Essa NFS-e foi alterada em outra estação. Os dados serão lidos novamente.");
const QString kInexistente = s("Essa NFS-e já foi excluída em outra estação.");

QString Coluna(const QString& sColuna) { return sColuna.isEmpty() ? QStringLiteral("NULL") : sColuna; }

QString Estado(const TTabelaRpsNFSe& t) { return QStringLiteral("COALESCE(TRIM(%1), '')").arg(t.sColuna); }

// The state the row holds and whether a station holds it for its send; false: no row.
bool Le(QSqlDatabase db, const TTabelaRpsNFSe& t, int iCodRps, QString& sEstado, bool& bEmEnvio, QString& sNumRps)
{
    const QString emEnvio = t.guarda.sEmEnvio.isEmpty() ? QStringLiteral("0")
                                                         : QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(t.guarda.sEmEnvio);
    QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ?")
                                        .arg(Estado(t), emEnvio, Coluna(t.guarda.sNumRps), t.sTabela, t.sChave),
                                {iCodRps});
    if (!q.next())
        return false;
    sEstado = q.value(0).toString();
    bEmEnvio = q.value(1).toInt() != 0 || t.Eh(sEstado, TSituacaoRps::Enviado);
    sNumRps = q.value(2).toString().trimmed();
    return true;
}

} // namespace

bool Confirma(IMensagens& msg)
{
    return msg.Pergunta(s("Ao excluir essa NFS-e, ELA NÃO SERÁ CANCELADA NA RECEITA.\rNÃO utilize essa função para apagar uma "
                          "NFS-e que já foi EMITIDA.\rSempre verifique com seu contador as implicações de apagar uma NFS-e.\r"
                          "Deseja apagar essa NFS-e?"),
                        kAviso);
}

TResultado Exclui(TDMPrincipal& dm, const TTabelaRpsNFSe& t, int iCodRps)
{
    QSqlDatabase db = dm.DBAUTO();
    QString estado, numero;
    bool emEnvio = false;
    bool excluido = false;
    {
        TUnitOfWork u(db);
        if (!Le(db, t, iCodRps, estado, emEnvio, numero))
            return TResultado::Inexistente;
        if (emEnvio)
            return TResultado::EmEnvio;
        if (t.Eh(estado, TSituacaoRps::Emitido) || t.Eh(estado, TSituacaoRps::Cancelado)) {
            const TGuardaRpsNFSe& g = t.guarda;
            ExecutaComando(db,
                           QStringLiteral("INSERT INTO TAB_RPS_NFSE_EXC (CM_TAB_RPS, CM_COD_RPS, CM_COD_OS, CM_SER_IE, CM_NUM_RPS, "
                                          "CM_SITU_RPS, CM_NUM_NFSE, CM_URL_NFSE, CM_XML, CM_COD_USU) "
                                          "SELECT ?, %1, CM_COD_OS, %2, %3, %4, %5, %6, %7, ? FROM %8 WHERE %1 = ?")
                               .arg(t.sChave, Coluna(g.sSerie), Coluna(g.sNumRps), t.sColuna, Coluna(g.sNumNFSe), Coluna(g.sUrl),
                                    Coluna(g.sXml), t.sTabela),
                           {t.sTabela, dm.iCodLogado, iCodRps});
        }
        // Only in the state just read and while no station holds it: the count tells. Refused,
        // the unit ends unconfirmed and nothing is kept nor deleted.
        QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?").arg(t.sTabela, t.sChave, Estado(t));
        if (!t.guarda.sEmEnvio.isEmpty())
            sql += QStringLiteral(" AND NOT (%1)").arg(t.guarda.sEmEnvio);
        excluido = ExecutaComando(db, sql, {iCodRps, estado}) == 1;
        if (excluido)
            u.Confirma();
    }
    if (!excluido) {
        // What the row holds now says why.
        QString agora, n;
        if (!Le(db, t, iCodRps, agora, emEnvio, n))
            return TResultado::Inexistente;
        return emEnvio ? TResultado::EmEnvio : TResultado::Alterado;
    }
    bool ok = false;
    const qint64 n = numero.toLongLong(&ok);
    dm.RegistraLOGNFE(QStringLiteral("APAGOU NFSE"), QStringLiteral("Cod:%1;NumeroRPS:%2").arg(iCodRps).arg(ok ? n : 0));
    return TResultado::Excluido;
}

bool ExcluiAvisando(TDMPrincipal& dm, const TTabelaRpsNFSe& t, int iCodRps, IMensagens& msg)
{
    TResultado r;
    try {
        r = Exclui(dm, t, iCodRps);
    } catch (const TErroBanco& e) {
        msg.Aviso(e.Mensagem(), kAviso);
        return false;
    }
    switch (r) {
    case TResultado::Excluido:
        msg.Aviso(s("A NFS-e foi excluída com sucesso!"), kAviso);
        return true;
    case TResultado::EmEnvio:
        msg.Aviso(kEmEnvio, kAviso);
        return false;
    case TResultado::Alterado:
        msg.Aviso(kAlterado, kAviso);
        return false;
    case TResultado::Inexistente:
        msg.Aviso(kInexistente, kAviso);
        return true;
    }
    return false;
}

} // namespace ExclusaoRpsNFSe
