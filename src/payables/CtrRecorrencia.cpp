/*
 * Lists the repeating entries, all of them or those of one repetition code, and deletes the one at
 * a given index. Filtra replaces Linhas with a joined read; Exclui takes the key and the logged
 * value from that list and then reads it again, so an index is good for one deletion.
 */
#include "payables/CtrRecorrencia.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "payables/OrigemDestino.h"

#include <QSqlQuery>

void TCtrRecorrencia::Filtra()
{
    Linhas.clear();
    // The party's name by its kind, each read by its own key column.
    QString sql = QStringLiteral(
        "SELECT R.CM_COD_RECORRENCIA, R.CM_PROX_VENC, R.CM_VALOR, R.CM_RECORRENCIA, D.CM_DESCR, C.CM_CATEG_CTA, T.CM_TIP_CTA, "
        "B.CM_NOME_CTA, R.CM_TIP_ORIG_DEST, "
        "%1 "
        "FROM TAB_RECORRENCIA R JOIN TAB_TIP_CTA T ON T.CM_COD_TIP_CTA = R.CM_COD_TIP_CTA "
        "JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = R.CM_COD_DESCR_CTA "
        "JOIN TAB_CATEG_CTA C ON C.CM_COD_CATEG_CTA = R.CM_COD_CATEG_CTA "
        "JOIN TAB_CAD_BCO B ON B.CM_COD_BCO = R.CM_COD_BCO_CTA")
                      .arg(OrigemDestino::NomeSql(QStringLiteral("R"), false));
    // The joins above are inner ones, so an entry lacking its kind, description, category or
    // account is not listed.
    QVariantList v;
    if (!sCodigo.isEmpty()) {
        sql += QStringLiteral(" WHERE R.CM_RECORRENCIA = ?");
        v << sCodigo;
    }
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
    while (q.next()) {
        TLinha l;
        l.iCodRecorrencia = q.value(0).toInt();
        l.proxVenc = q.value(1).toDate();
        l.valor = TCentavos::DeColuna(q.value(2));
        l.sRecorrencia = q.value(3).toString().trimmed();
        l.sDescricao = q.value(4).toString().trimmed();
        l.sCategoria = q.value(5).toString().trimmed();
        l.sTipo = q.value(6).toString().trimmed();
        l.sConta = q.value(7).toString().trimmed();
        l.sTipoOrig = q.value(8).toString().trimmed();
        // Position 9 is what NomeSql puts in place of %1; a column added before it would shift
        // this index.
        l.sOrigDest = q.value(9).toString().trimmed();
        Linhas.append(l);
    }
}

bool TCtrRecorrencia::Exclui(int iLinha)
{
    IMensagens& msg = m_p.Mensagens();
    if (iLinha < 0 || iLinha >= Linhas.size()) {
        msg.Aviso(s("Nenhuma recorrência selecionada para ser excluída."), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja excluir essa recorrência?"), kPergunta))
        return false;
    TUnitOfWork u(m_p.DBAUTO());
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_RECORRENCIA WHERE CM_COD_RECORRENCIA = ?"),
                   {Linhas.at(iLinha).iCodRecorrencia});
    u.Confirma();
    // Logged after the unit is confirmed, so a deletion that failed with an exception leaves no
    // entry, and before Filtra, which replaces the row the value is read from.
    m_p.RegistraLOG(QStringLiteral("APAGOU RECORRENCIA"), QStringLiteral("Valor:") + Linhas.at(iLinha).valor.TextoSimples());
    msg.Aviso(s("A recorrência foi excluída com sucesso."), kAviso);
    Filtra();
    return true;
}
