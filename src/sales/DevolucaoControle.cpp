#include "sales/DevolucaoControle.h"

#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "sales/Devolucao.h"
#include "sales/ImpDev.h"
#include "context/DMPrincipal.h"

#include <QSqlQuery>

void TCtrDevProdCli::Filtra()
{
    using namespace Devolucao;
    const TFiltroCtrDev& f = Filtro;
    // Conditions on the return's lines (inside the EXISTS) and on its header.
    QStringList dentro, fora;
    QVariantList vDentro, vFora;
    if (f.iCodProdSel > 0) {
        dentro << QStringLiteral("I.CM_COD_EST = ? AND I.CM_TIP_ITEM = ?");
        vDentro << f.iCodProdSel << kProduto;
    } else if (f.iCodSvSel > 0) {
        dentro << QStringLiteral("I.CM_COD_EST = ? AND I.CM_TIP_ITEM = ?");
        vDentro << f.iCodSvSel << kServico;
    }
    const struct {
        const char* coluna;
        const QString& texto;
        const QString& tipo;
    } textos[] = {{"I.CM_DES_PROD", f.sDesProd, kProduto},
                  {"I.CM_COD_PROD", f.sCodProd, kProduto},
                  {"I.CM_DES_PROD", f.sDesSv, kServico},
                  {"I.CM_COD_PROD", f.sCodSv, kServico}};
    for (const auto& t : textos) {
        if (t.texto.trimmed().isEmpty())
            continue;
        dentro << QString::fromLatin1(t.coluna) + QStringLiteral(" LIKE ? AND I.CM_TIP_ITEM = ?");
        vDentro << QLatin1Char('%') + t.texto.trimmed() + QLatin1Char('%') << t.tipo;
    }
    if (f.iCodCliSel > 0) {
        fora << QStringLiteral("D.CM_COD_CLI = ?");
        vFora << f.iCodCliSel;
    }
    if (!f.bSemFiltro) {
        fora << QStringLiteral("D.CM_DAT_DEV BETWEEN ? AND ?");
        vFora << f.de << f.ate;
    }
    // One row per return with at least one matching line.
    const QString sql = QStringLiteral("SELECT D.CM_COD_DEV_CLI, D.CM_DAT_DEV, D.CM_VAL_TOT, D.CM_NOM_CLI, D.CM_TIP_ORG, "
                                       "D.CM_NUM_ORG, D.CM_COD_CLI, D.CM_STA_TUS FROM TAB_DEV_PROD_CLI D WHERE EXISTS (SELECT 1 "
                                       "FROM TAB_ITEM_DEV_PROD_CLI I WHERE I.CM_COD_DEV_CLI = D.CM_COD_DEV_CLI%1)%2 ORDER BY "
                                       "D.CM_COD_DEV_CLI DESC");
    Linhas.clear();
    iQtd = 0;
    iTotal = TCentavos();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                sql.arg(dentro.isEmpty() ? QString() : QStringLiteral(" AND ") + dentro.join(QStringLiteral(" AND ")),
                                        fora.isEmpty() ? QString() : QStringLiteral(" AND ") + fora.join(QStringLiteral(" AND "))),
                                vDentro + vFora);
    while (q.next()) {
        TLinhaCtrDev l;
        l.iCod = q.value(0).toInt();
        l.data = q.value(1).toDate();
        const TCentavos v = TCentavos::DeColuna(q.value(2));
        l.sValor = q.value(2).isNull() ? QString() : v.Texto();
        l.sCliente = q.value(3).toString();
        l.sTipo = q.value(4).toString().trimmed();
        l.iNumero = q.value(5).isNull() ? -1 : q.value(5).toInt();
        l.iCodCli = q.value(6).isNull() ? -1 : q.value(6).toInt();
        l.sStatus = q.value(7).toString().trimmed();
        iTotal += v;
        ++iQtd;
        Linhas << l;
    }
}

QList<QStringList> TCtrDevProdCli::Pagamentos(int iCodDev)
{
    QList<QStringList> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_TIP_PGT, CM_VAL_PGT, CM_DAT_PGT, CM_FOR_EST FROM TAB_PGT_DEV_PROD_CLI "
                                               "WHERE CM_COD_DEV_CLI = ? ORDER BY CM_DAT_PGT, CM_COD_PGT_DEV"),
                                {iCodDev});
    while (q.next())
        r << QStringList{TFrmDMImpDev::TipoPgt(q.value(0).toString()), TCentavos::DeColuna(q.value(1)).Texto(),
                         q.value(2).toDate().toString(QStringLiteral("dd/MM/yyyy")), q.value(3).toString()};
    return r;
}

QList<QStringList> TCtrDevProdCli::Itens(int iCodDev)
{
    QList<QStringList> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_QTD_DEV, CM_UNI_DAD, CM_COD_PROD, CM_DES_PROD, CM_VAL_UNIT, CM_VAL_TOT "
                                               "FROM TAB_ITEM_DEV_PROD_CLI WHERE CM_COD_DEV_CLI = ? ORDER BY CM_COD_ITEM_DEV"),
                                {iCodDev});
    while (q.next())
        r << QStringList{Texto::FormatFloat(QStringLiteral("#,##0.00#"), q.value(0).toDouble()), q.value(1).toString(),
                         q.value(2).toString(), q.value(3).toString(), TCentavos::DeColuna(q.value(4)).Texto(),
                         TCentavos::DeColuna(q.value(5)).Texto()};
    return r;
}

bool TCtrDevProdCli::Reabre(int iLinha)
{
    if (iLinha < 0 || iLinha >= Linhas.size() || Linhas[iLinha].sStatus == Codigo(TStatusDevolucao::Concluida))
        return false;
    const Janelas::Propriedades props{{"iCodDev", Linhas[iLinha].iCod}};
    if (AbreJanela)
        AbreJanela(QStringLiteral("TFrmDevProdCli"), props);
    else
        Janelas::AbreModalEsmaecido(QStringLiteral("TFrmDevProdCli"), m_p, pai, props);
    Filtra();
    return true;
}

void TCtrDevProdCli::Imprime(const QString& sPeriodo)
{
    IMensagens& msg = m_p.Mensagens();
    if (Linhas.isEmpty()) {
        msg.Informacao(s("Nenhuma devolução selecionada para ser impressa."), kInformacao);
        return;
    }
    TFrmDMImpCtrDev m(m_p);
    m.bFiltro = !Filtro.bSemFiltro;
    m.dateIni = Filtro.de;
    m.dateFim = Filtro.ate;
    m.sDataPeriodo = sPeriodo;
    m.sTotal = iTotal.Texto();
    m.sQTD = QString::number(iQtd);
    m.sDescProd = Filtro.sDesProd.trimmed();
    m.sCodProd = Filtro.sCodProd.trimmed();
    m.sDescSv = Filtro.sDesSv.trimmed();
    m.sCodSv = Filtro.sCodSv.trimmed();
    m.iCodCli = Filtro.iCodCliSel;
    m.iCodProd = Filtro.iCodProdSel;
    m.iCodSv = Filtro.iCodSvSel;
    m.iQtdCop = 1;
    m.bDetalhada = msg.Pergunta(s("Impressão detalhada?"), kPergunta);
    m.Filtro();
    if (ImprimeLista)
        ImprimeLista(m);
    else
        m.Imprimir();
}

void TCtrDevProdCli::ImprimeRanking(const QString& sTipoItem, const QString& sPeriodo)
{
    TFrmDMImpRankDev m(m_p);
    m.sTipoItem = sTipoItem;
    m.bFiltro = !Filtro.bSemFiltro;
    m.dateIni = Filtro.de;
    m.dateFim = Filtro.ate;
    m.sDataPeriodo = sPeriodo;
    m.Filtro();
    if (ImprimeRank)
        ImprimeRank(m);
    else
        m.Imprimir();
}

void TCtrDevProdCli::Reimprime(int iLinha)
{
    using namespace Devolucao;
    IMensagens& msg = m_p.Mensagens();
    if (iLinha < 0 || iLinha >= Linhas.size()) {
        msg.Informacao(s("Nenhuma devolução selecionada para ser reimpressa."), kInformacao);
        return;
    }
    const TLinhaCtrDev& l = Linhas[iLinha];
    const QVariant cod = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_ORG FROM TAB_DEV_PROD_CLI WHERE CM_COD_DEV_CLI = ?"),
                                       {l.iCod});
    const int iOrg = cod.isNull() ? -1 : cod.toInt();
    const bool bOs = l.sTipo == kOs;
    const bool bFaturada = Sql::Primeiro(m_p.DBAUTO(),
                                         QStringLiteral("SELECT COUNT(*) FROM TAB_ITENS_FATURA WHERE CM_COD_OS = ? AND "
                                                        "CM_COD_VND = ?"),
                                         {bOs ? iOrg : -1, bOs ? -1 : iOrg})
                               .toInt()
                           > 0;
    if (!bFaturada)
        msg.Informacao(s("A origem selecionada não foi faturada. Portanto, não existem valores a serem impressos."),
                       kInformacao);
    TFrmDMImpDev m(m_p);
    m.iCodDev = l.iCod;
    m.iCodCli = l.iCodCli;
    m.bComPgt = bFaturada;
    m.CarregarInfo();
    if (ImprimeDev)
        ImprimeDev(m);
    else
        m.Imprimir();
}
