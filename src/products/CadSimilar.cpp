#include "products/CadSimilar.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "products/Complementares.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace {
const QString kTodas = QStringLiteral("Todas");

QList<int> inteiros(TDMPrincipal& p, const QString& sql, int valor)
{
    QSqlQuery q(p.DBAUTO());
    q.prepare(sql);
    q.bindValue(QStringLiteral(":V"), valor);
    Executa(q);
    QList<int> r;
    while (q.next())
        r << q.value(0).toInt();
    return r;
}
} // namespace

// ---- "starts with" -------------------------------------------------------------------------------

TIniciaCom TIniciaCom::De(const QString& texto)
{
    TIniciaCom r;
    qsizetype corte = texto.size();
    for (const QChar c : {QLatin1Char('%'), QLatin1Char('_')}) {
        const qsizetype i = texto.indexOf(c);
        if (i >= 0 && i < corte)
            corte = i;
    }
    r.prefixo = texto.left(corte);
    if (corte < texto.size())
        r.padrao = texto + QLatin1Char('%');
    return r;
}

QString TIniciaCom::Condicao(const QString& coluna, const QString& sParPrefixo, const QString& sParPadrao) const
{
    QString c = QStringLiteral("(%1 STARTING WITH :%2").arg(coluna, sParPrefixo);
    if (!padrao.isEmpty())
        c += QStringLiteral(" AND %1 LIKE :%2").arg(coluna, sParPadrao);
    return c + QLatin1Char(')');
}

void TIniciaCom::Vincula(QVariantMap& parametros, const QString& sParPrefixo, const QString& sParPadrao) const
{
    parametros.insert(sParPrefixo, prefixo);
    if (!padrao.isEmpty())
        parametros.insert(sParPadrao, padrao);
}

// ---- similar products ----------------------------------------------------------------------------

bool TCadSimilar::LeProduto(int iCod, TProduto& produto) const
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT P.CM_COD_EST, P.CM_DES_PROD, P.CM_UNI_DAD, P.CM_COD_AUT, P.CM_COD_FOR, P.CM_COD_BAR, "
                             "P.CM_COD_ORG, F.CM_DES_FAB FROM TAB_CAD_PROD P LEFT JOIN TAB_CAD_FAB F ON F.CM_COD_FAB = P.CM_COD_FAB "
                             "WHERE P.CM_COD_EST = :EST"));
    q.bindValue(QStringLiteral(":EST"), iCod);
    Executa(q);
    if (!q.next())
        return false;
    produto.iCodEst = q.value(0).toInt();
    produto.sDescricao = q.value(1).toString();
    produto.sUnidade = q.value(2).toString();
    produto.sCodAut = q.value(3).toString();
    produto.sCodFor = q.value(4).toString();
    produto.sCodBar = q.value(5).toString();
    produto.sCodOrg = q.value(6).toString();
    produto.sFabricante = q.value(7).toString();
    return true;
}

QList<int> TCadSimilar::Similares(int iCodPai) const
{
    return inteiros(m_p, QStringLiteral("SELECT CM_COD_EST FROM TAB_CAD_SIM WHERE CM_COD_PAI = :V ORDER BY CM_COD_SIM"), iCodPai);
}

QList<int> TCadSimilar::Veiculos(int iCod) const
{
    return inteiros(m_p, QStringLiteral("SELECT CM_COD_VEC FROM TAB_VEC_PROD WHERE CM_COD_EST = :V ORDER BY CM_COD_CTR_PROD"), iCod);
}

bool TCadSimilar::inserePar(int iCodPai, int iCodFilho, const QString& sCodOrg, const QString& sDescricao)
{
    QString erro;
    const int chave = m_p.InsereIncrementa(
        QStringLiteral("TAB_CAD_SIM"), QStringLiteral("CM_COD_SIM"),
        QStringLiteral("INSERT INTO TAB_CAD_SIM (CM_COD_SIM, CM_COD_PAI, CM_COD_EST, CM_COD_ORG, CM_DES_PROD) "
                       "VALUES (:CHAVE, :PAI, :EST, :ORG, :DES)"),
        {{QStringLiteral("PAI"), iCodPai}, {QStringLiteral("EST"), iCodFilho}, {QStringLiteral("ORG"), sCodOrg.left(50)},
         {QStringLiteral("DES"), sDescricao.left(120)}},
        &erro);
    return chave > 0;
}

void TCadSimilar::copiaVeiculos(int iDe, int iPara)
{
    const QList<int> destino = Veiculos(iPara);
    for (int v : Veiculos(iDe)) {
        if (destino.contains(v))
            continue;
        const int chave = m_p.InsereIncrementa(
            QStringLiteral("TAB_VEC_PROD"), QStringLiteral("CM_COD_CTR_PROD"),
            QStringLiteral("INSERT INTO TAB_VEC_PROD (CM_COD_CTR_PROD, CM_COD_EST, CM_COD_VEC) VALUES (:CHAVE, :EST, :VEC)"),
            {{QStringLiteral("EST"), iPara}, {QStringLiteral("VEC"), v}});
        if (chave <= 0)
            throw TErroBanco(s("Não foi possível salvar o registro. Tente novamente."));
    }
}

bool TCadSimilar::Adiciona(int iCodSim)
{
    IMensagens& msg = m_p.Mensagens();
    const int p = iCodEst;
    if (p <= 0 || iCodSim <= 0)
        return false;
    if (Similares(p).contains(iCodSim)) {
        msg.Aviso(s("Esse item já está cadastrado na lista de similares."), QStringLiteral("Aviso"));
        return false;
    }
    if (iCodSim == p) {
        msg.Aviso(s("Você não pode cadastrar o produto na sua lista de similares."), QStringLiteral("Aviso"));
        return false;
    }
    TProduto sim;
    if (!LeProduto(iCodSim, sim))
        return false;
    // Asked before anything is written, so the whole addition is one transaction.
    const bool mescla = !Veiculos(iCodSim).isEmpty()
        && msg.Pergunta(s("Deseja atualizar a lista de \"veículos X produtos\" conforme as dos produtos relacionados."),
                        QStringLiteral("Pergunta"));
    TUnitOfWork uow(m_p.DBAUTO());
    if (!inserePar(p, iCodSim, sim.sCodOrg, sim.sDescricao)) {
        msg.Aviso(s("Não foi possível salvar o registro. Tente novamente."), QStringLiteral("Aviso"));
        return false;
    }
    if (mescla) {
        copiaVeiculos(iCodSim, p);
        copiaVeiculos(p, iCodSim);
    }
    // Both rows carry the added product's maker's code and description.
    if (!Similares(iCodSim).contains(p) && !inserePar(iCodSim, p, sim.sCodOrg, sim.sDescricao)) {
        msg.Aviso(s("Não foi possível salvar o registro. Tente novamente."), QStringLiteral("Aviso"));
        return false;
    }
    uow.Confirma();
    return true;
}

bool TCadSimilar::Remove(int iCodSim)
{
    TUnitOfWork uow(m_p.DBAUTO());
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("DELETE FROM TAB_CAD_SIM WHERE CM_COD_EST = :EST AND CM_COD_PAI = :PAI"));
    q.bindValue(QStringLiteral(":EST"), iCodSim);
    q.bindValue(QStringLiteral(":PAI"), iCodEst);
    Executa(q);
    const bool removido = q.numRowsAffected() > 0;
    uow.Confirma();
    return removido;
}

QString TCadSimilar::SqlFiltra(const QString& texto, const QString& sMontadora, int iCodVec, QVariantMap& parametros)
{
    parametros.clear();
    QString sql = QStringLiteral("SELECT %1 FROM TAB_CAD_PROD P").arg(TComplementares::ColunasGrade());
    if (!texto.trimmed().isEmpty()) {
        const TIniciaCom t = TIniciaCom::De(texto);
        t.Vincula(parametros, QStringLiteral("PREFIXO"), QStringLiteral("PADRAO"));
        QStringList c;
        for (const char* col : {"P.CM_DES_PROD", "P.CM_COD_ORG", "P.CM_COD_BAR", "P.CM_COD_AUT", "P.CM_COD_FOR",
                                "P.CM_COD_AUT_LMP", "P.CM_COD_FOR_LMP"})
            c << t.Condicao(QString::fromLatin1(col), QStringLiteral("PREFIXO"), QStringLiteral("PADRAO"));
        return sql + QStringLiteral(" WHERE ") + c.join(QStringLiteral(" OR "));
    }
    if (sMontadora.isEmpty() || sMontadora == kTodas)
        return sql;
    parametros.insert(QStringLiteral("MONTADORA"), sMontadora);
    QString existe = QStringLiteral("EXISTS (SELECT 1 FROM TAB_VEC_PROD VP JOIN TAB_CAD_VEC V ON V.CM_COD_VEC = VP.CM_COD_VEC "
                                    "WHERE VP.CM_COD_EST = P.CM_COD_EST AND V.CM_MON_TAD = :MONTADORA");
    if (iCodVec > 0) {
        parametros.insert(QStringLiteral("VEC"), iCodVec);
        existe += QStringLiteral(" AND VP.CM_COD_VEC = :VEC");
    }
    return sql + QStringLiteral(" WHERE ") + existe + QLatin1Char(')');
}

QString TCadSimilar::SqlLista()
{
    return QStringLiteral("SELECT %1 FROM TAB_CAD_SIM S JOIN TAB_CAD_PROD P ON P.CM_COD_EST = S.CM_COD_EST "
                          "WHERE S.CM_COD_PAI = :CODPAI")
        .arg(TComplementares::ColunasGrade());
}

QStringList TCadSimilar::Montadoras() const
{
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT DISTINCT CM_MON_TAD FROM TAB_CAD_VEC WHERE CM_MON_TAD IS NOT NULL ORDER BY CM_MON_TAD"));
    QStringList r{kTodas};
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QList<TCadSimilar::TModelo> TCadSimilar::Modelos() const
{
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT CM_COD_VEC, CM_VEC, CM_MON_TAD FROM TAB_CAD_VEC ORDER BY CM_VEC"));
    QList<TModelo> r;
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return r;
}
