#include "sales/Entregadores.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"
#include "context/RegrasUnicas.h"

#include <QSqlError>
#include <QSqlQuery>

const QString TEntregadores::kUtilizado = QStringLiteral(
    "Esse ENTREGADOR já foi utilizado, portanto, não poderá ser excluído. Você pode INATIVAR esse entregador para "
    "que ele não apareça nas buscas. Deseja inativá-lo agora?");

namespace {
const QString kApelidoRepetidoEntregador = QStringLiteral("Esse APELIDO já está sendo utilizado.");
const QString kCpfRepetidoEntregador = QStringLiteral("Esse CPF já está sendo utilizado.");
const QString kSemChaveEntregador = QStringLiteral("Não foi possível salvar o registro. Tente novamente.");

const QString kColunasLinhaEntregador =
    QStringLiteral("CM_COD_ENTREGADOR, CM_NOME, CM_APE_LID, CM_CPF, CM_TEL, CM_RADIO, CM_ATIVO");

QList<TEntregadores::TLinha> leLinhasEntregador(QSqlQuery& q)
{
    QList<TEntregadores::TLinha> r;
    while (q.next()) {
        TEntregadores::TLinha l;
        l.iCod = q.value(0).toInt();
        l.sNome = q.value(1).toString();
        l.sApelido = q.value(2).toString();
        l.sCpf = q.value(3).toString();
        l.sTel = q.value(4).toString();
        l.sRadio = q.value(5).toString();
        l.bAtivo = q.value(6).toString().trimmed() == QLatin1String("S");
        r << l;
    }
    return r;
}

// A text column that keeps nothing when nothing was typed.
QVariant textoOuNuloEntregador(const QString& s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}
} // namespace

TEntregador TEntregadores::Le(int iCod)
{
    TEntregador e;
    if (iCod <= 0)
        return e;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_ENTREGADOR, CM_NOME, CM_APE_LID, CM_CPF, CM_TEL, CM_RADIO, CM_MAIL, "
                                               "CM_OBS, CM_VAL_ENTREGA, CM_POR_CNT, CM_ATIVO FROM TAB_CAD_ENTREGADOR "
                                               "WHERE CM_COD_ENTREGADOR = ?"),
                                {iCod});
    if (!q.next())
        return e;
    e.iCodEntregador = q.value(0).toInt();
    e.sNome = q.value(1).toString();
    e.sApelido = q.value(2).toString();
    e.sCpf = q.value(3).toString();
    e.sTel = q.value(4).toString();
    e.sRadio = q.value(5).toString();
    e.sMail = q.value(6).toString();
    e.sObs = QString::fromUtf8(q.value(7).toByteArray());
    e.valEntrega = TCentavos::DeColuna(q.value(8));
    e.dPorCnt = q.value(9).toDouble();
    e.bInativo = q.value(10).toString().trimmed() != QLatin1String("S");
    return e;
}

bool TEntregadores::recusa(const QString& texto, const QString& controle, QString* campo)
{
    m_p.Mensagens().Aviso(texto, QStringLiteral("Aviso"));
    if (campo)
        *campo = controle;
    return false;
}

bool TEntregadores::Salva(TEntregador& e, QString* campo)
{
    e.sApelido = Texto::RemoveAcento(e.sApelido).toUpper();
    e.sNome = e.sNome.toUpper();
    if (e.sApelido.trimmed().isEmpty())
        return recusa(QStringLiteral("Necessário informar o APELIDO."), QStringLiteral("EdtApelido"), campo);
    if (e.sNome.trimmed().isEmpty())
        return recusa(QStringLiteral("Necessário informar o NOME."), QStringLiteral("EdtNome"), campo);
    if (e.valEntrega < TCentavos())
        return recusa(QStringLiteral("O VALOR POR ENTREGA não pode ser negativo."), QStringLiteral("EdtValEntrega"), campo);
    if (e.dPorCnt < 0)
        return recusa(QStringLiteral("A (%) SOBRE A ENTREGA não pode ser negativa."), QStringLiteral("EdtPorCnt"), campo);

    const bool novo = e.iCodEntregador <= 0;
    // A new deliverer may share nothing with any real one; an edited one with any other.
    const int outro = novo ? -1 : e.iCodEntregador;
    const QString apelido = e.sApelido.trimmed();
    const QVariant cpf = textoOuNuloEntregador(e.sCpf);
    if (Sql::Primeiro(m_p.DBAUTO(),
                      QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_ENTREGADOR WHERE CM_APE_LID = ? AND CM_COD_ENTREGADOR <> ?"),
                      {apelido, outro})
            .toInt() > 0)
        return recusa(kApelidoRepetidoEntregador, QStringLiteral("EdtApelido"), campo);
    if (!cpf.isNull() && Sql::Primeiro(m_p.DBAUTO(),
                                       QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_ENTREGADOR WHERE CM_CPF = ? AND "
                                                      "CM_COD_ENTREGADOR <> ?"),
                                       {cpf, outro})
                             .toInt() > 0)
        return recusa(kCpfRepetidoEntregador, QStringLiteral("EdtCpf"), campo);

    const QString tel = Texto::AjustaTel(e.sTel);
    const QVariantMap valores{
        {QStringLiteral("NOME"), e.sNome.trimmed()},
        {QStringLiteral("APELIDO"), apelido},
        {QStringLiteral("CPF"), cpf},
        {QStringLiteral("TEL"), textoOuNuloEntregador(tel)},
        {QStringLiteral("RADIO"), textoOuNuloEntregador(e.sRadio)},
        {QStringLiteral("MAIL"), textoOuNuloEntregador(e.sMail)},
        {QStringLiteral("OBS"), e.sObs.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(e.sObs.toUtf8())},
        {QStringLiteral("VALENTREGA"), e.valEntrega.ParaColuna()},
        {QStringLiteral("PORCNT"), e.dPorCnt},
        {QStringLiteral("ATIVO"), e.bInativo ? QStringLiteral("N") : QStringLiteral("S")},
    };
    // Another station may have stored the same nickname or CPF since the checks: the unique
    // indexes refuse it, and the refusal is told as the check would have told it.
    const auto recusaIndice = [&](const QSqlError& erro) {
        const QString indice = RegrasUnicas::IndiceRecusado(erro);
        if (indice == QLatin1String("UNQ_ENTREGADOR_APELIDO"))
            return recusa(kApelidoRepetidoEntregador, QStringLiteral("EdtApelido"), campo);
        if (indice == QLatin1String("UNQ_ENTREGADOR_CPF"))
            return recusa(kCpfRepetidoEntregador, QStringLiteral("EdtCpf"), campo);
        m_p.Mensagens().Erro(TErroBanco::texto(erro), QStringLiteral("ERRO"));
        return false;
    };
    if (novo) {
        QString erro;
        QSqlError refusa;
        const int chave = RegrasUnicas::InsereIncrementa(
            m_p, QStringLiteral("TAB_CAD_ENTREGADOR"), QStringLiteral("CM_COD_ENTREGADOR"),
            QStringLiteral("INSERT INTO TAB_CAD_ENTREGADOR (CM_COD_ENTREGADOR, CM_NOME, CM_APE_LID, CM_CPF, CM_TEL, CM_RADIO, "
                           "CM_MAIL, CM_OBS, CM_VAL_ENTREGA, CM_POR_CNT, CM_ATIVO) VALUES (:CHAVE, :NOME, :APELIDO, :CPF, :TEL, "
                           ":RADIO, :MAIL, :OBS, :VALENTREGA, :PORCNT, :ATIVO)"),
            valores, &erro, &refusa);
        if (chave <= 0) {
            if (refusa.isValid())
                return recusaIndice(refusa);
            m_p.Mensagens().Erro(kSemChaveEntregador, QStringLiteral("ERRO"));
            return false;
        }
        e.iCodEntregador = chave;
    } else {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(QStringLiteral("UPDATE TAB_CAD_ENTREGADOR SET CM_NOME = :NOME, CM_APE_LID = :APELIDO, CM_CPF = :CPF, "
                                 "CM_TEL = :TEL, CM_RADIO = :RADIO, CM_MAIL = :MAIL, CM_OBS = :OBS, CM_VAL_ENTREGA = :VALENTREGA, "
                                 "CM_POR_CNT = :PORCNT, CM_ATIVO = :ATIVO WHERE CM_COD_ENTREGADOR = :CHAVE"));
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        q.bindValue(QStringLiteral(":CHAVE"), e.iCodEntregador);
        if (!q.exec())
            return recusaIndice(q.lastError());
        if (q.numRowsAffected() < 1) {
            // Deleted meanwhile at another station: nothing was stored.
            m_p.Mensagens().Erro(kSemChaveEntregador, QStringLiteral("ERRO"));
            return false;
        }
    }
    e.sTel = tel;
    e.sNome = e.sNome.trimmed();
    e.sApelido = apelido;
    return true;
}

QList<TEntregadores::TLinha> TEntregadores::Lista()
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT %1 FROM TAB_CAD_ENTREGADOR WHERE CM_COD_ENTREGADOR > 0 "
                                                             "ORDER BY CM_NOME")
                                                  .arg(kColunasLinhaEntregador));
    return leLinhasEntregador(q);
}

QList<TEntregadores::TLinha> TEntregadores::Filtra(const QString& sTexto)
{
    QString sql = QStringLiteral("SELECT %1 FROM TAB_CAD_ENTREGADOR WHERE CM_ATIVO = 'S' AND CM_COD_ENTREGADOR > 0")
                      .arg(kColunasLinhaEntregador);
    QVariantList valores;
    if (sTexto.trimmed().size() > 1) {
        // The text as typed, blanks included; the nickname is kept without accents.
        const QString maiusculo = sTexto.toUpper();
        sql += QStringLiteral(" AND (CM_NOME LIKE ?%1 OR CM_APE_LID LIKE ?%1 OR CM_CPF LIKE ?%1)").arg(FiltroLike::kEscape);
        valores << FiltroLike::Contem(maiusculo) << FiltroLike::Contem(Texto::RemoveAcento(maiusculo))
                << FiltroLike::Contem(maiusculo);
    }
    sql += QStringLiteral(" ORDER BY CM_NOME");
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, valores);
    return leLinhasEntregador(q);
}

TEntregadores::TApaga TEntregadores::Apaga(int iCod)
{
    if (iCod <= 0)
        return TApaga::Mantido;
    // One statement: a sale that names the deliverer meanwhile keeps it.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("DELETE FROM TAB_CAD_ENTREGADOR E WHERE E.CM_COD_ENTREGADOR = ? AND NOT EXISTS "
                                               "(SELECT 1 FROM TAB_VND_BAL V WHERE V.CM_COD_ENTREGADOR = E.CM_COD_ENTREGADOR)"),
                                {iCod});
    if (q.numRowsAffected() > 0) {
        return TApaga::Apagado;
    }
    if (!Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_ENTREGADOR WHERE CM_COD_ENTREGADOR = ?"), {iCod})
             .toInt())
        return TApaga::Mantido;
    if (!m_p.Mensagens().Pergunta(kUtilizado, QStringLiteral("Pergunta")))
        return TApaga::Mantido;
    Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_ENTREGADOR SET CM_ATIVO = 'N' WHERE CM_COD_ENTREGADOR = ?"), {iCod});
    return TApaga::Inativado;
}
