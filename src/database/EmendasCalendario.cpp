#include "database/EmendasCalendario.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

#include <QDateTime>

TEmendasCalendarioBanco::TEmendasCalendarioBanco(QSqlDatabase db, const QString& sEstacao)
    : m_db(std::move(db)), m_estacao(sEstacao.trimmed().left(60))
{
}

bool TEmendasCalendarioBanco::Le(QList<Calendario::TEmenda>& emendas, QString& sErro)
{
    try {
        emendas.clear();
        if (!Sql::ExisteTabela(m_db, QStringLiteral("TAB_CALENDARIO_EMENDA")))
            return true;
        // The order they were read in: of two stations' rows for one day, the later holds.
        QSqlQuery q = Sql::Consulta(m_db, QStringLiteral("SELECT CM_ESTACAO, CM_ARQUIVO, CM_TEXTO FROM TAB_CALENDARIO_EMENDA "
                                                         "ORDER BY CM_DAT_LEITURA, CM_ESTACAO"));
        while (q.next())
            emendas << Calendario::TEmenda{q.value(0).toString().trimmed(), q.value(1).toString(), q.value(2).toByteArray()};
        return true;
    } catch (const TErroBanco& e) {
        sErro = e.Mensagem();
        return false;
    }
}

bool TEmendasCalendarioBanco::Guarda(const Calendario::TEmenda& emenda, QString& sErro)
{
    try {
        if (!Sql::ExisteTabela(m_db, QStringLiteral("TAB_CALENDARIO_EMENDA")))
            return true;
        TUnitOfWork uow(m_db);
        if (emenda.sArquivo.isEmpty())
            ExecutaComando(m_db, QStringLiteral("DELETE FROM TAB_CALENDARIO_EMENDA WHERE CM_ESTACAO = ?"), {m_estacao});
        else
            ExecutaComando(m_db,
                           QStringLiteral("UPDATE OR INSERT INTO TAB_CALENDARIO_EMENDA (CM_ESTACAO, CM_ARQUIVO, CM_TEXTO, "
                                          "CM_DAT_LEITURA) VALUES (?, ?, ?, ?) MATCHING (CM_ESTACAO)"),
                           {m_estacao, emenda.sArquivo.left(500), emenda.texto, QDateTime::currentDateTime()});
        uow.Confirma();
        return true;
    } catch (const TErroBanco& e) {
        sErro = e.Mensagem();
        return false;
    }
}
