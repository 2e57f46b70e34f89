#include "fiscal/nfe/controle/ConsultaListaCtrNF.h"

#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfe/controle/ListaCtrNF.h"

#include <QSqlQuery>
#include <QVariantList>

namespace {

using namespace ConsultaListaCtrNF;

// The FROM and WHERE shared by the list and its total, with its bound values; false when the
// environment setting is no number, which lists nothing.
bool condicoesConsultaListaCtrNF(const TFiltro& f, QString& sql, QVariantList& valores)
{
    bool bAmb = false;
    const int iAmb = f.sAmbiente.trimmed().toInt(&bAmb);
    if (!bAmb)
        return false;
    // Under "Todas" a document never sent is listed too; every other status needs its batch row
    // (one at most per document: a unique index holds it).
    sql += f.status == TStatusFiltro::Todas ? s(" FROM TAB_CAB_DANFE A LEFT JOIN") : s(" FROM TAB_CAB_DANFE A JOIN");
    sql += s(" TAB_LOTE_DANFE B ON B.CM_COD_DANFE = A.CM_COD_DANFE"
             " WHERE A.CM_MOD_ELO = ? AND A.CM_DAT_EMI BETWEEN ? AND ? AND A.CM_TIP_AMB = ?");
    valores << (f.bNFCe ? s("65") : s("55")) << f.dIni << f.dFim << iAmb;
    if (!f.bNFCe) {
        if (f.operacao == TOperacaoFiltro::Entrada)
            sql += s(" AND A.CM_TIP_OPE = 0");
        else if (f.operacao == TOperacaoFiltro::Saida)
            sql += s(" AND A.CM_TIP_OPE = 1");
    }
    QStringList status;
    switch (f.status) {
    case TStatusFiltro::Todas:
        break;
    case TStatusFiltro::Autorizadas:
        status = {s("AT"), s("AD")};
        break;
    case TStatusFiltro::Canceladas:
        status = {s("CN")};
        break;
    case TStatusFiltro::Denegadas:
        status = {s("DN")};
        break;
    case TStatusFiltro::Preparadas:
        status = {s("PR"), s("ED"), s("EV")};
        break;
    case TStatusFiltro::Offline:
        status = {s("AO")};
        break;
    }
    if (!status.isEmpty()) {
        sql += s(" AND B.CM_STA_TUS IN (");
        for (int i = 0; i < status.size(); ++i) {
            sql += i ? s(", ?") : s("?");
            valores << status[i];
        }
        sql += QLatin1Char(')');
    }
    if (!f.sPesquisa.trimmed().isEmpty()) {
        sql += s(" AND A.CM_RAZ_SOC LIKE ?");
        valores << (QLatin1Char('%') + f.sPesquisa + QLatin1Char('%'));
    }
    if (!f.bNFCe && f.iFinalidade > 0) {
        sql += s(" AND A.CM_FIN_ALD = ?");
        valores << f.iFinalidade;
    }
    if (!f.bNFCe && !f.sNatureza.isEmpty()) {
        sql += s(" AND A.CM_NAT_OPE = ?");
        valores << f.sNatureza;
    }
    return true;
}

} // namespace

QList<TLinha> ConsultaListaCtrNF::Lista(const QSqlDatabase& db, const TFiltro& filtro)
{
    QString sql = s("SELECT A.CM_COD_DANFE, A.CM_DAT_EMI, A.CM_TIP_AMB, A.CM_RAZ_SOC, A.CM_DAT_PRT, A.CM_DAT_ENT_SAI, "
                    "A.CM_NAT_OPE, A.CM_NUM_NF, A.CM_SER_IE, A.CM_TOT_NF, A.CM_COD_CLI, B.CM_COD_LOTE, B.CM_STA_TUS");
    QVariantList valores;
    if (!condicoesConsultaListaCtrNF(filtro, sql, valores))
        return {};
    sql += s(" ORDER BY A.CM_NUM_NF, A.CM_COD_DANFE");
    QSqlQuery q = Sql::Consulta(db, sql, valores);
    QList<TLinha> linhas;
    while (q.next()) {
        TLinha l;
        l.iCodDanfe = q.value(0).toInt();
        l.dEmissao = q.value(1).toDate();
        l.iTipAmb = q.value(2).toInt();
        l.sRazao = q.value(3).toString();
        l.dProtocolo = q.value(4).toDate();
        l.dEntSai = q.value(5).toDate();
        l.sNatOpe = q.value(6).toString();
        l.iNumero = TCentavos::DeColuna(q.value(7)).Centavos() / 100;
        l.sSerie = q.value(8).toString().trimmed();
        l.total = TCentavos::DeColuna(q.value(9));
        l.iCodCli = q.value(10).toInt();
        l.bLote = !q.value(11).isNull();
        l.sCodStatus = q.value(12).toString().trimmed();
        l.sStatus = TextoStatusCtrNF(l.sCodStatus, filtro.bNFCe);
        linhas.append(l);
    }
    return linhas;
}

TCentavos ConsultaListaCtrNF::Total(const QSqlDatabase& db, const TFiltro& filtro)
{
    QString sql = s("SELECT SUM(A.CM_TOT_NF)");
    QVariantList valores;
    if (!condicoesConsultaListaCtrNF(filtro, sql, valores))
        return {};
    return TCentavos::DeColuna(Sql::Primeiro(db, sql, valores));
}

QString ConsultaListaCtrNF::TextoAmbiente(int iTipAmb)
{
    if (iTipAmb == 1)
        return s("Produção");
    if (iTipAmb == 2)
        return s("Homologação");
    return {};
}

QList<TOrigem> ConsultaListaCtrNF::Origens(const QSqlDatabase& db, int iCodDanfe, bool bNFCe)
{
    const QString sLigacao = bNFCe ? s("TAB_CTR_NFCE") : s("TAB_CTR_DANFE");
    QString sql = s("SELECT CAST('Ordem de serviço' AS VARCHAR(30)), CAST(O.CM_NUM_OS AS VARCHAR(50)), "
                    "CAST(O.CM_NOM_CLI AS VARCHAR(200)), CAST('Veiculo:' || COALESCE(O.CM_VEC, '') AS VARCHAR(80)), "
                    "CAST('Placa:' || COALESCE(O.CM_PLC_VEC, '') AS VARCHAR(80)) "
                    "FROM ")
                  + sLigacao
                  + s(" C JOIN TAB_CAD_OS O ON O.CM_COD_OS = C.CM_COD_OS WHERE C.CM_COD_DANFE = ? "
                      "UNION ALL SELECT 'Venda Balcão', CAST(V.CM_NUM_ORC AS VARCHAR(50)), V.CM_NOM_CLI, ' ', ' ' FROM ")
                  + sLigacao + s(" C JOIN TAB_VND_BAL V ON V.CM_COD_VND = C.CM_COD_VND WHERE C.CM_COD_DANFE = ?");
    QVariantList valores{iCodDanfe, iCodDanfe};
    if (!bNFCe) {
        sql += s(" UNION ALL SELECT 'Devolução', CAST(D.CM_COD_DEV AS VARCHAR(50)), F.CM_RAZ_SOC, ' ', ' ' FROM TAB_CTR_DANFE C "
                 "JOIN TAB_CAD_DEV D ON D.CM_COD_DEV = C.CM_COD_DEV LEFT JOIN TAB_CAD_FOR F ON F.CM_COD_FOR = D.CM_COD_FOR "
                 "WHERE C.CM_COD_DANFE = ? "
                 "UNION ALL SELECT 'Entrada', N.CM_NR_NF, N.CM_FOR_NEC, ' ', ' ' FROM TAB_CTR_DANFE C "
                 "JOIN TAB_CAD_NF N ON N.CM_COD_NF = C.CM_COD_NF WHERE C.CM_COD_DANFE = ?");
        valores << iCodDanfe << iCodDanfe;
    }
    QSqlQuery q = Sql::Consulta(db, sql, valores);
    QList<TOrigem> origens;
    while (q.next())
        origens.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                        q.value(3).toString(), q.value(4).toString()});
    return origens;
}

QStringList ConsultaListaCtrNF::Naturezas(const QSqlDatabase& db)
{
    QSqlQuery q = Sql::Consulta(db, s("SELECT DISTINCT CM_NAT_OPE FROM TAB_CAB_DANFE WHERE CM_MOD_ELO = ?"), {s("55")});
    QStringList naturezas;
    while (q.next()) {
        const QString sNat = q.value(0).toString();
        if (!sNat.trimmed().isEmpty())
            naturezas << sNat;
    }
    return naturezas;
}

bool ConsultaListaCtrNF::DeFornecedor(const QSqlDatabase& db, int iCodDanfe)
{
    return Sql::Primeiro(db,
                         s("SELECT COUNT(*) FROM TAB_CTR_DANFE WHERE CM_COD_DANFE = ? AND (CM_COD_NF > 0 OR CM_COD_DEV > 0)"),
                         {iCodDanfe})
               .toInt()
           > 0;
}

THabilitacao ConsultaListaCtrNF::Habilitacao(const TLinha* linha)
{
    THabilitacao h;
    if (!linha || !linha->bLote)
        return h;
    const QString& st = linha->sCodStatus;
    if (st == s("PR"))
        h.bConsultarLote = linha->iNumero > 0;
    else if (st == s("EV") || st == s("ED"))
        h.bConsultarLote = true;
    else if (st == s("AT"))
        h.bCancelar = h.bImprimirDanfe = true;
    else if (st == s("AD"))
        h.bImprimirDanfe = true;
    return h;
}

bool ConsultaListaCtrNF::AlteraStatus(const QSqlDatabase& db, int iCodDanfe, const QString& sStatus)
{
    TUnitOfWork uow(db);
    const QVariant vLote = Sql::Primeiro(
        db, s("SELECT FIRST 1 CM_COD_LOTE FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ? ORDER BY CM_COD_LOTE"), {iCodDanfe});
    if (!vLote.isValid())
        return false;
    Sql::Consulta(db, s("UPDATE TAB_LOTE_DANFE SET CM_STA_TUS = ? WHERE CM_COD_LOTE = ?"), {sStatus, vLote});
    uow.Confirma();
    return true;
}
