#include "sales/ImpDev.h"

#include "invoicing/PgtDevProdCli.h"
#include "core/Dinheiro.h"
#include "core/FormaPagamento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "ui/PrintGNRDialog.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

QString valorImpDev(const QVariant& v) { return TCentavos::DeColuna(v).Texto(); }
QString qtdImpDev(const QVariant& v) { return Texto::FormatFloat(QStringLiteral("#,##0.00#"), v.toDouble()); }
QString totalImpDev(TCentavos v) { return v.Positivo() ? v.Texto() : QStringLiteral("0,00"); }

// The parameters every list print shows on its page top and end.
void paginaImpDev(TDMPrincipal& p, TRelatorio& r, const QString& sPeriodo)
{
    p.AbreAut();
    r.DefineParametro(QStringLiteral("CM_FAN_TAS"), p.QryAut.Texto(QStringLiteral("CM_FAN_TAS")));
    r.DefineParametro(QStringLiteral("lblPeriodo"), sPeriodo);
    r.DefineParametro(QStringLiteral("emissao"), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
}

void visualizaImpDev(std::unique_ptr<TRelatorio> r, const QString& sDocumento, const QString& erro, int iCopias)
{
    const QString falha = s("Não foi possível imprimir ") + sDocumento + s(": ");
    if (!r)
        throw TErroImpressora(falha + erro);
    if (!r->Visualiza(nullptr, qMax(1, iCopias)))
        throw TErroImpressora(falha + r->Erro());
}

bool pdfImpDev(std::unique_ptr<TRelatorio> r, const QString& sCaminho, QString& erro)
{
    if (!r)
        return false;
    if (!r->GeraPDF(sCaminho)) {
        erro = r->Erro();
        return false;
    }
    return true;
}

std::unique_ptr<TRelatorio> relatorioImpDev(TDMPrincipal& p, const QString& sLayout, const QList<QVariantMap>& linhas,
                                            QString& erro)
{
    auto r = std::make_unique<TRelatorio>(p, sLayout);
    if (!r->Valido()) {
        erro = r->Erro();
        return nullptr;
    }
    r->DefineDados(TDadosRelatorio::DasLinhas(linhas));
    return r;
}

} // namespace

// ---- one return ---------------------------------------------------------------------------------

QString TFrmDMImpDev::TipoPgt(const QString& sTipo)
{
    const QString t = sTipo.trimmed();
    const bool bConhecido = t == QLatin1String("CTA") || t == Codigo(TFormaPagamento::Dinheiro) ||
                            t == Codigo(TFormaPagamento::Cartao) || t == Codigo(TFormaPagamento::Cheque) ||
                            t == Codigo(TFormaPagamento::Boleto) || t == Codigo(TFormaPagamento::Vale);
    // The refund dialog's own names of its kinds.
    return bConhecido ? TPgtDevProdCli::TextoTipoDevolucao(t) : QString();
}

void TFrmDMImpDev::CarregarInfo()
{
    QSqlDatabase db = m_p.DBAUTO();
    Linhas.clear();
    QSqlQuery h = Sql::Consulta(db,
                                QStringLiteral("SELECT CM_COD_CLI, CM_NOM_CLI, CM_TIP_ORG, CM_NUM_ORG, CM_VAL_TOT FROM "
                                               "TAB_DEV_PROD_CLI WHERE CM_COD_DEV_CLI = ?"),
                                {iCodDev});
    if (!h.next())
        throw TErroBanco(s("A devolução não foi encontrada."));
    const int iCliDev = h.value(0).isNull() ? -1 : h.value(0).toInt();
    const QString sNomeDev = h.value(1).toString();
    const QString sTipoOrg = h.value(2).toString().trimmed();
    const QString sNumOrg = h.value(3).toString();
    lblTotalDevolvidos = h.value(4).isNull() ? QString() : valorImpDev(h.value(4));
    h.finish();
    QString sDoc;
    if (iCliDev < 2) {
        Nome = sNomeDev.left(100);
        CPFCNPJ.clear();
    } else {
        QSqlQuery c = Sql::Consulta(db, QStringLiteral("SELECT CM_RAZ_SOC, CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                    {iCliDev});
        if (c.next()) {
            Nome = c.value(0).toString().left(100);
            sDoc = c.value(1).toString();
            CPFCNPJ = Texto::ColocaMascaraCPFCNPJ(sDoc);
        }
    }
    QString sNumero = sDoc;
    sNumero.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
    const bool bCpf = sNumero.trimmed().size() < 12;
    lblNOME = bCpf ? s("NOME:") : s("RAZÃO:");
    lblCNPJ = bCpf ? s("CPF:") : s("CNPJ:");
    lblNumero = (sTipoOrg == QLatin1String("OS") ? s("DEVOLUÇÃO DE ITENS DA ORDEM DE SERVIÇO:")
                                                 : s("DEVOLUÇÃO DE ITENS DA VENDA:"))
                + QLatin1Char(' ') + sNumOrg;
    sFantasia = iCodCli > 0 ? Sql::Primeiro(db, QStringLiteral("SELECT CM_FAN_TAS FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                            {iCodCli})
                                  .toString()
                            : QString();
    const auto grupo = [this](int g, const QString& sTitulo, const QStringList& titulos, const QStringList& valores) {
        QVariantMap m;
        m.insert(QStringLiteral("GRUPO"), g);
        m.insert(QStringLiteral("SECAO"), sTitulo);
        for (int i = 0; i < 6; ++i) {
            m.insert(QStringLiteral("H%1").arg(i + 1), titulos.value(i));
            m.insert(QStringLiteral("C%1").arg(i + 1), valores.value(i));
        }
        Linhas << m;
    };
    const QStringList titulos{s("Qtde."), s("Un."), s("Código"), s("Descrição"), s("Valor Unit."), s("Total R$")};
    {
        QSqlQuery q = Sql::Consulta(db,
                                    QStringLiteral("SELECT CM_QTD_DEV, CM_UNI_DAD, CM_COD_PROD, CM_DES_PROD, CM_VAL_UNIT, "
                                                   "CM_VAL_TOT FROM TAB_ITEM_DEV_PROD_CLI WHERE CM_COD_DEV_CLI = ? ORDER BY "
                                                   "CM_COD_ITEM_DEV"),
                                    {iCodDev});
        while (q.next())
            grupo(1, s("ITENS DEVOLVIDOS"), titulos,
                  {qtdImpDev(q.value(0)), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                   valorImpDev(q.value(4)), valorImpDev(q.value(5))});
    }
    TCentavos iIncluidos;
    {
        QSqlQuery q = Sql::Consulta(db,
                                    QStringLiteral("SELECT CM_QTD_ITE, CM_UNI_ADE, CM_COD_ITE, CM_DES_ITE, CM_VAL_UNI, CM_VAL_TOT, "
                                                   "CM_COD_ITE_VND FROM TAB_ITE_VND WHERE CM_COD_DEV_CLI = ? UNION ALL SELECT "
                                                   "CM_QTD_POS, CM_UNI_PEC, CM_COD_PEC, CM_DES_PEC, CM_VAL_UNI, CM_VAL_TOT, CM_COD_POS "
                                                   "FROM TAB_PEC_OS WHERE CM_COD_DEV_CLI = ? ORDER BY 7"),
                                    {iCodDev, iCodDev});
        while (q.next()) {
            iIncluidos += TCentavos::DeColuna(q.value(5));
            grupo(2, s("PRODUTOS INCLUÍDOS"), titulos,
                  {qtdImpDev(q.value(0)), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                   valorImpDev(q.value(4)), valorImpDev(q.value(5))});
        }
    }
    lblTotalIncluidos = totalImpDev(iIncluidos);
    lblTotalPagamento.clear();
    if (bComPgt) {
        TCentavos iPagos;
        QSqlQuery q = Sql::Consulta(db,
                                    QStringLiteral("SELECT CM_FOR_EST, CM_TIP_PGT, CM_VAL_PGT FROM TAB_PGT_DEV_PROD_CLI WHERE "
                                                   "CM_COD_DEV_CLI = ? ORDER BY CM_COD_PGT_DEV"),
                                    {iCodDev});
        while (q.next()) {
            iPagos += TCentavos::DeColuna(q.value(2));
            grupo(3, s("PAGAMENTOS DEVOLVIDOS"), {s("FORMA DE ESTORNO"), s("TIPO"), s("VALOR R$")},
                  {q.value(0).toString(), TipoPgt(q.value(1).toString()).left(15), valorImpDev(q.value(2))});
        }
        lblTotalPagamento = totalImpDev(iPagos);
    }
}

std::unique_ptr<TRelatorio> TFrmDMImpDev::Relatorio()
{
    auto r = relatorioImpDev(m_p, bComPgt ? QStringLiteral("ImpDevolucaoPgt") : QStringLiteral("ImpDevolucao"), Linhas, m_erro);
    if (!r)
        return nullptr;
    r->DefineParametro(QStringLiteral("cabecalho"), m_p.DevolvePathCabecalho());
    const QList<QPair<QString, QString>> textos{{QStringLiteral("lblNumero"), lblNumero},
                                                {QStringLiteral("lblNOME"), lblNOME},
                                                {QStringLiteral("lblCNPJ"), lblCNPJ},
                                                {QStringLiteral("Nome"), Nome},
                                                {QStringLiteral("CPFCNPJ"), CPFCNPJ},
                                                {QStringLiteral("lblTotalDevolvidos"), lblTotalDevolvidos},
                                                {QStringLiteral("lblTotalIncluidos"), lblTotalIncluidos},
                                                {QStringLiteral("lblTotalPagamento"), lblTotalPagamento},
                                                {QStringLiteral("CM_FAN_TAS"), sFantasia}};
    for (const auto& [nome, texto] : textos)
        r->DefineParametro(nome, texto);
    const QDateTime agora = QDateTime::currentDateTime();
    r->DefineParametro(QStringLiteral("emissao"), agora.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ") +
                                                      agora.toString(QStringLiteral("hh:mm")));
    return r;
}

void TFrmDMImpDev::Imprimir() { visualizaImpDev(Relatorio(), s("a DEVOLUÇÃO"), m_erro, iQtdCop); }
bool TFrmDMImpDev::GerarPDF(const QString& sCaminho) { return pdfImpDev(Relatorio(), sCaminho, m_erro); }

// ---- the returns list ---------------------------------------------------------------------------

void TFrmDMImpCtrDev::Filtro()
{
    QStringList cond;
    QVariantList valores;
    if (iCodCli > 0) {
        cond << QStringLiteral("D.CM_COD_CLI = ?");
        valores << iCodCli;
    }
    const QString sProduto = QStringLiteral("PROD"), sServico = QStringLiteral("SV");
    if (iCodProd > 0) {
        cond << QStringLiteral("I.CM_COD_EST = ? AND I.CM_TIP_ITEM = ?");
        valores << iCodProd << sProduto;
    } else if (iCodSv > 0) {
        cond << QStringLiteral("I.CM_COD_EST = ? AND I.CM_TIP_ITEM = ?");
        valores << iCodSv << sServico;
    }
    const struct {
        const char* coluna;
        const QString& texto;
        const QString& tipo;
    } textos[] = {{"I.CM_DES_PROD", sDescProd, sProduto},
                  {"I.CM_COD_PROD", sCodProd, sProduto},
                  {"I.CM_DES_PROD", sDescSv, sServico},
                  {"I.CM_COD_PROD", sCodSv, sServico}};
    for (const auto& t : textos) {
        if (t.texto.trimmed().isEmpty())
            continue;
        cond << QString::fromLatin1(t.coluna) + QStringLiteral(" LIKE ? AND I.CM_TIP_ITEM = ?");
        valores << QLatin1Char('%') + t.texto.trimmed() + QLatin1Char('%') << t.tipo;
    }
    if (bFiltro) {
        cond << QStringLiteral("D.CM_DAT_DEV BETWEEN ? AND ?");
        valores << dateIni << dateFim;
    }
    const QString sOnde = cond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "));
    const QString cab = QStringLiteral("D.CM_COD_DEV_CLI, D.CM_DAT_DEV, D.CM_VAL_TOT, D.CM_COD_CLI, D.CM_NOM_CLI, D.CM_TIP_ORG, "
                                       "D.CM_NUM_ORG");
    const QString sql =
        bDetalhada ? QStringLiteral("SELECT %1, I.CM_QTD_DEV, I.CM_UNI_DAD, I.CM_COD_PROD, I.CM_DES_PROD, I.CM_VAL_UNIT, "
                                    "I.CM_VAL_TOT AS TOT_ITEM FROM TAB_DEV_PROD_CLI D JOIN TAB_ITEM_DEV_PROD_CLI I ON "
                                    "I.CM_COD_DEV_CLI = D.CM_COD_DEV_CLI%2 ORDER BY D.CM_COD_CLI, D.CM_COD_DEV_CLI, "
                                    "I.CM_COD_ITEM_DEV")
                         .arg(cab, sOnde)
                   : QStringLiteral("SELECT %1 FROM TAB_DEV_PROD_CLI D JOIN TAB_ITEM_DEV_PROD_CLI I ON I.CM_COD_DEV_CLI = "
                                    "D.CM_COD_DEV_CLI%2 GROUP BY %1 ORDER BY D.CM_COD_DEV_CLI")
                         .arg(cab, sOnde);
    Linhas.clear();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, valores);
    while (q.next()) {
        QVariantMap m;
        m.insert(QStringLiteral("CM_COD_DEV_CLI"), q.value(0));
        m.insert(QStringLiteral("CM_DAT_DEV"), q.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy")));
        m.insert(QStringLiteral("CM_VAL_TOT"), q.value(2).isNull() ? QString() : valorImpDev(q.value(2)));
        m.insert(QStringLiteral("CM_NOM_CLI"), q.value(4));
        m.insert(QStringLiteral("CM_TIP_ORG"), q.value(5).toString().trimmed());
        m.insert(QStringLiteral("ORIGEM"), q.value(5).toString().trimmed() + QLatin1Char(':'));
        m.insert(QStringLiteral("CM_NUM_ORG"), q.value(6));
        if (bDetalhada) {
            m.insert(QStringLiteral("CM_QTD_DEV"), qtdImpDev(q.value(7)));
            m.insert(QStringLiteral("CM_UNI_DAD"), q.value(8));
            m.insert(QStringLiteral("CM_COD_PROD"), q.value(9));
            m.insert(QStringLiteral("CM_DES_PROD"), q.value(10));
            m.insert(QStringLiteral("CM_VAL_UNIT"), valorImpDev(q.value(11)));
            m.insert(QStringLiteral("TOT_ITEM"), valorImpDev(q.value(12)));
        }
        Linhas << m;
    }
}

std::unique_ptr<TRelatorio> TFrmDMImpCtrDev::Relatorio()
{
    auto r = relatorioImpDev(m_p, bDetalhada ? QStringLiteral("ImpCtrDevDetalhada") : QStringLiteral("ImpCtrDev"), Linhas, m_erro);
    if (!r)
        return nullptr;
    paginaImpDev(m_p, *r, sDataPeriodo);
    r->DefineParametro(QStringLiteral("lblTotal"), sTotal);
    return r;
}

void TFrmDMImpCtrDev::Imprimir() { visualizaImpDev(Relatorio(), s("o RELATÓRIO DE DEVOLUÇÕES"), m_erro, iQtdCop); }
bool TFrmDMImpCtrDev::GerarPDF(const QString& sCaminho) { return pdfImpDev(Relatorio(), sCaminho, m_erro); }

// ---- the ranking --------------------------------------------------------------------------------

void TFrmDMImpRankDev::Filtro()
{
    QSqlDatabase db = m_p.DBAUTO();
    QString sOnde = QStringLiteral(" WHERE CM_TIP_ITEM = ?");
    QVariantList valores{sTipoItem};
    if (bFiltro) {
        sOnde += QStringLiteral(" AND CM_DAT_DEV BETWEEN ? AND ?");
        valores << dateIni << dateFim;
    }
    lblTotal = TCentavos::DeColuna(Sql::Primeiro(db, QStringLiteral("SELECT COALESCE(SUM(CM_VAL_TOT), 0) FROM "
                                                                     "TAB_ITEM_DEV_PROD_CLI") + sOnde,
                                                 valores))
                   .Texto();
    // Loose lines are ranked by their description, registered ones by their key.
    const QString sql = QStringLiteral(
        "SELECT CODEST, TIPO, TIPOITEM, CODPROD, SUM(QTDE), SUM(TOTAL) FROM (SELECT CAST(CASE WHEN CM_COD_EST > 0 THEN "
        "CM_COD_EST ELSE CM_DES_PROD END AS VARCHAR(120)) AS CODEST, CASE WHEN CM_COD_EST > 0 THEN 1 ELSE 0 END AS TIPO, CM_TIP_ITEM AS TIPOITEM, CAST(CASE WHEN CM_COD_EST > 0 THEN CM_COD_PROD ELSE '' END AS "
        "VARCHAR(50)) AS CODPROD, CM_QTD_DEV AS QTDE, CM_VAL_TOT AS TOTAL FROM TAB_ITEM_DEV_PROD_CLI%1) GROUP BY CODEST, "
        "TIPO, TIPOITEM, CODPROD ORDER BY 5 DESC, 6 DESC")
                            .arg(sOnde);
    Linhas.clear();
    QSqlQuery q = Sql::Consulta(db, sql, valores);
    while (q.next()) {
        QVariantMap m;
        const QString sCodEst = q.value(0).toString();
        const bool bAvulso = q.value(1).toInt() == 0;
        m.insert(QStringLiteral("CODEST"), sCodEst);
        m.insert(QStringLiteral("TIPOITEM"), q.value(2).toString().trimmed());
        m.insert(QStringLiteral("CODPROD"), bAvulso ? s("*Avulso") : q.value(3).toString());
        m.insert(QStringLiteral("QTDE"), qtdImpDev(q.value(4)));
        m.insert(QStringLiteral("TOTAL"), valorImpDev(q.value(5)));
        QString sDescricao = sCodEst;
        if (!bAvulso)
            sDescricao = Sql::Primeiro(db,
                                       sTipoItem == QLatin1String("PROD")
                                           ? QStringLiteral("SELECT CM_DES_PROD FROM TAB_CAD_PROD WHERE CM_COD_EST = ?")
                                           : QStringLiteral("SELECT CM_NOM_SV FROM TAB_CAD_SV WHERE CM_COD_SV = ?"),
                                       {sCodEst.toInt()})
                             .toString();
        m.insert(QStringLiteral("Descricao"), sDescricao.left(100));
        m.insert(QStringLiteral("TipoProduto"), bAvulso ? s("*Avulso") : QString());
        Linhas << m;
    }
}

std::unique_ptr<TRelatorio> TFrmDMImpRankDev::Relatorio()
{
    auto r = relatorioImpDev(m_p, QStringLiteral("ImpRankDev"), Linhas, m_erro);
    if (!r)
        return nullptr;
    paginaImpDev(m_p, *r, sDataPeriodo);
    r->DefineParametro(QStringLiteral("lblTitulo"), sTipoItem == QLatin1String("PROD") ? s("RANK DOS PRODUTOS DEVOLVIDOS")
                                                                                       : s("RANK DOS SERVIÇOS DEVOLVIDOS"));
    r->DefineParametro(QStringLiteral("lblTotal"), lblTotal);
    return r;
}

void TFrmDMImpRankDev::Imprimir() { visualizaImpDev(Relatorio(), s("o RANK DE DEVOLUÇÕES"), m_erro, iQtdCop); }
bool TFrmDMImpRankDev::GerarPDF(const QString& sCaminho) { return pdfImpDev(Relatorio(), sCaminho, m_erro); }
