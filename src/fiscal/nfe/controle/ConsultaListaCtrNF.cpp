#include "fiscal/nfe/controle/ConsultaListaCtrNF.h"

#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfe/controle/ListaCtrNF.h"
#include "fiscal/nfe/emissao/LoteNFe.h"
#include "fiscal/nfe/preparacao/FonteNFe.h"
#include "context/DMPrincipal.h"

#include <QSqlQuery>
#include <QVariantList>

#include <array>
#include <iterator>

namespace {

// The batch row's status among those codes, one bound value each.
void statusCtrNF(const QStringList& status, QString& sql, QVariantList& valores)
{
    sql += s(" AND B.CM_STA_TUS IN (");
    for (int i = 0; i < status.size(); ++i) {
        sql += i ? s(", ?") : s("?");
        valores << status[i];
    }
    sql += QLatin1Char(')');
}

// The FROM and WHERE shared by the list and its total, with its bound values; false when the
// environment setting is no number, which lists nothing.
bool condicoesConsultaListaCtrNF(const ConsultaListaCtrNF::TFiltro& f, QString& sql, QVariantList& valores)
{
    bool bAmb = false;
    const int iAmb = f.sAmbiente.trimmed().toInt(&bAmb);
    if (!bAmb)
        return false;
    // Under "Todas" a document never sent is listed too; every other status needs its batch row
    // (one at most per document: a unique index holds it).
    sql += f.status == ConsultaListaCtrNF::TStatusFiltro::Todas ? s(" FROM TAB_CAB_DANFE A LEFT JOIN") : s(" FROM TAB_CAB_DANFE A JOIN");
    sql += s(" TAB_LOTE_DANFE B ON B.CM_COD_DANFE = A.CM_COD_DANFE"
             " WHERE A.CM_MOD_ELO = ? AND A.CM_DAT_EMI BETWEEN ? AND ? AND A.CM_TIP_AMB = ?");
    valores << (f.bNFCe ? s("65") : s("55")) << f.dIni << f.dFim << iAmb;
    if (!f.bNFCe) {
        if (f.operacao == ConsultaListaCtrNF::TOperacaoFiltro::Entrada)
            sql += s(" AND A.CM_TIP_OPE = 0");
        else if (f.operacao == ConsultaListaCtrNF::TOperacaoFiltro::Saida)
            sql += s(" AND A.CM_TIP_OPE = 1");
    }
    QStringList status;
    switch (f.status) {
    case ConsultaListaCtrNF::TStatusFiltro::Todas:
        break;
    case ConsultaListaCtrNF::TStatusFiltro::Autorizadas:
        status = CodigosStatusLoteNFeAutorizada();
        break;
    case ConsultaListaCtrNF::TStatusFiltro::Canceladas:
        status = Codigos({TStatusLoteNFe::Cancelada});
        break;
    case ConsultaListaCtrNF::TStatusFiltro::Denegadas:
        status = Codigos({TStatusLoteNFe::Denegada});
        break;
    case ConsultaListaCtrNF::TStatusFiltro::Preparadas:
        status = Codigos({TStatusLoteNFe::Preparada, TStatusLoteNFe::EnviadaDpec, TStatusLoteNFe::Enviada});
        break;
    case ConsultaListaCtrNF::TStatusFiltro::Offline:
        status = Codigos({TStatusLoteNFe::AutorizadaOffline});
        break;
    }
    if (!status.isEmpty())
        statusCtrNF(status, sql, valores);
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

// The totals' conditions: the listed documents that are authorised (in DPEC, or an NFC-e kept
// offline, which is a document its customer holds). A cancelled, denied, refused or unsent one
// moved no money and owes no tax.
bool condicoesTotaisCtrNF(const ConsultaListaCtrNF::TFiltro& f, QString& sql, QVariantList& valores)
{
    if (!condicoesConsultaListaCtrNF(f, sql, valores))
        return false;
    statusCtrNF(CodigosStatusLoteNFeAutorizada() << Codigo(TStatusLoteNFe::AutorizadaOffline), sql, valores);
    return true;
}

} // namespace

QList<ConsultaListaCtrNF::TLinha> ConsultaListaCtrNF::Lista(const QSqlDatabase& db, const TFiltro& filtro)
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
    if (!condicoesTotaisCtrNF(filtro, sql, valores))
        return {};
    return TCentavos::DeColuna(Sql::Primeiro(db, sql, valores));
}

ConsultaListaCtrNF::TTotaisReforma ConsultaListaCtrNF::TotaisReforma(const QSqlDatabase& db, const TFiltro& filtro)
{
    QString sql = s("SELECT SUM(A.CM_TOT_IBS), SUM(A.CM_TOT_CBS), SUM(COALESCE(A.CM_TOT_NF_TOT, A.CM_TOT_NF))");
    QVariantList valores;
    if (!condicoesTotaisCtrNF(filtro, sql, valores))
        return {};
    QSqlQuery q = Sql::Consulta(db, sql, valores);
    if (!q.next())
        return {};
    return {TCentavos::DeColuna(q.value(0)), TCentavos::DeColuna(q.value(1)), TCentavos::DeColuna(q.value(2))};
}

QString ConsultaListaCtrNF::TextoAmbiente(int iTipAmb)
{
    if (iTipAmb == 1)
        return s("Produção");
    if (iTipAmb == 2)
        return s("Homologação");
    return {};
}

QList<ConsultaListaCtrNF::TOrigem> ConsultaListaCtrNF::Origens(const QSqlDatabase& db, int iCodDanfe, bool bNFCe)
{
    // An NFC-e comes from orders and sales only; an NF-e from returns and entries too.
    const QString sql = bNFCe ? s("SELECT CM_COD_OS, CM_COD_VND, -1, -1 FROM TAB_CTR_NFCE WHERE CM_COD_DANFE = ?")
                              : s("SELECT CM_COD_OS, CM_COD_VND, CM_COD_DEV, CM_COD_NF FROM TAB_CTR_DANFE WHERE CM_COD_DANFE = ?");
    QList<std::array<int, 4>> vinculos;
    {
        QSqlQuery q = Sql::Consulta(db, sql, {iCodDanfe});
        while (q.next())
            vinculos.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()});
    }
    // Orders first, then sales, returns and entries; a source that is gone is left out.
    const struct {
        TTipoFonteNFe tipo;
        const char* sOrigem;
    } kinds[] = {{TTipoFonteNFe::Ordem, "Ordem de serviço"},
                 {TTipoFonteNFe::Venda, "Venda Balcão"},
                 {TTipoFonteNFe::Devolucao, "Devolução"},
                 {TTipoFonteNFe::Entrada, "Entrada"}};
    QList<TOrigem> origens;
    for (size_t k = 0; k < std::size(kinds); ++k)
        for (const std::array<int, 4>& v : vinculos) {
            if (v[k] <= 0)
                continue;
            const TFonteNFe f = FonteNFe::Le(db, kinds[k].tipo, v[k], false);
            if (!f.bExiste)
                continue;
            const bool bOS = kinds[k].tipo == TTipoFonteNFe::Ordem;
            origens.append({QString::fromUtf8(kinds[k].sOrigem), f.sNumero.trimmed(), f.sNome.trimmed(),
                            bOS ? s("Veiculo:") + f.sVeiculo : s(" "), bOS ? s("Placa:") + f.sPlaca : s(" ")});
        }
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

ConsultaListaCtrNF::THabilitacao ConsultaListaCtrNF::Habilitacao(const TLinha* linha)
{
    THabilitacao h;
    if (!linha || !linha->bLote)
        return h;
    const QString& st = linha->sCodStatus;
    if (st == Codigo(TStatusLoteNFe::Preparada))
        h.bConsultarLote = linha->iNumero > 0;
    else if (st == Codigo(TStatusLoteNFe::Enviada) || st == Codigo(TStatusLoteNFe::EnviadaDpec))
        h.bConsultarLote = true;
    else if (st == Codigo(TStatusLoteNFe::Autorizada))
        h.bCancelar = h.bImprimirDanfe = true;
    else if (st == Codigo(TStatusLoteNFe::AutorizadaDpec))
        h.bImprimirDanfe = true;
    return h;
}

bool ConsultaListaCtrNF::AlteraStatus(TDMPrincipal& principal, int iCodDanfe, TStatusLoteNFe status)
{
    TUnitOfWork uow(principal.DBAUTO());
    if (!TLoteNFe(principal).CorrigePeloSuporte(iCodDanfe, status))
        return false;
    uow.Confirma();
    return true;
}
