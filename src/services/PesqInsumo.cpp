#include "services/PesqInsumo.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
// The seven columns a text is looked for in, compared as stored.
const char* const kColunasPesqInsumo[] = {"CM_DES_PROD", "CM_COD_ORG", "CM_COD_AUT", "CM_COD_FOR",
                                "CM_COD_AUT_LMP", "CM_COD_FOR_LMP", "CM_COD_BAR"};
} // namespace

QSqlQuery TPesqInsumo::Filtra(const TFiltro& filtro)
{
    m_p.AbreCfgGer();
    const bool bLocalAT = m_p.QryCfgGer.Texto(QStringLiteral("CM_TIP_LOCAL")).trimmed().toUpper() == QLatin1String("AT");
    // The maker and the location come by subqueries, not joins, so that the list in description
    // order walks the description index and its first screenful needs no sort of every supply.
    QString sql = QStringLiteral(
        "SELECT P.CM_COD_FOR, P.CM_COD_AUT, P.CM_DES_PROD, P.CM_UNI_DAD, P.CM_QTD_EST, P.CM_QTD_DSP, "
        "(SELECT F.CM_DES_FAB FROM TAB_CAD_FAB F WHERE F.CM_COD_FAB = P.CM_COD_FAB) AS FABRICANTE, "
        "P.CM_COD_EST, P.CM_COD_BAR, "
        "COALESCE(NULLIF(TRIM(%1), ''), CAST(:SEMLOCAL AS VARCHAR(300))) AS LOCAL "
        "FROM TAB_CAD_PROD P ")
                      .arg(bLocalAT ? QStringLiteral("(SELECT L.CM_DES_CRI FROM TAB_LOCAL_PROD L WHERE L.CM_COD_LOCAL = P.CM_COD_LOC)")
                                    : QStringLiteral("P.CM_LOC_EST"));
    sql += QStringLiteral("WHERE P.CM_DESTINACAO = 'INSUMO' ");
    // The inactive rule applies once to the whole text condition: a product that matches by its
    // barcode is listed on the same terms as one that matches by any other column.
    if (!filtro.bIncluiInativos)
        sql += QStringLiteral("AND (P.CM_STA_TUS IS NULL OR P.CM_STA_TUS <> 'IN') ");
    const QString texto = filtro.sTexto.trimmed();
    QString prefixo, padrao;
    bool bPrefixo = false, bPadrao = false;
    if (!texto.isEmpty()) {
        QStringList ou;
        if (filtro.tipo == TTipo::IniciaCom) {
            // STARTING WITH reads the column's index; the typed wildcards, when there are any,
            // are kept by LIKE over the rows of the part typed before them.
            const int curinga = texto.indexOf(QRegularExpression(QStringLiteral("[%_]")));
            prefixo = curinga < 0 ? texto : texto.left(curinga);
            padrao = texto + QLatin1Char('%');
            bPrefixo = true;
            bPadrao = curinga >= 0;
            for (const char* c : kColunasPesqInsumo)
                ou << (bPadrao ? QStringLiteral("(P.%1 STARTING WITH :PREFIXO AND P.%1 LIKE :PADRAO)")
                               : QStringLiteral("P.%1 STARTING WITH :PREFIXO"))
                          .arg(QLatin1String(c));
        } else {
            padrao = QLatin1Char('%') + texto + QLatin1Char('%');
            bPadrao = true;
            for (const char* c : kColunasPesqInsumo)
                ou << QStringLiteral("P.%1 LIKE :PADRAO").arg(QLatin1String(c));
        }
        sql += QStringLiteral("AND (") + ou.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
    }
    // "Inicia com" and the blank list walk the description index (its first screenful comes at
    // once). "Tem" can use no index: a scan and a sort is bounded, while walking the index for a
    // rare text would fetch every product; the key as the second column keeps it off the index.
    sql += filtro.tipo == TTipo::Tem && !texto.isEmpty() ? QStringLiteral("ORDER BY P.CM_DES_PROD, P.CM_COD_EST")
                                                         : QStringLiteral("ORDER BY P.CM_DES_PROD");
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    q.bindValue(QStringLiteral(":SEMLOCAL"), s("Sem registro de localização"));
    if (bPrefixo)
        q.bindValue(QStringLiteral(":PREFIXO"), prefixo);
    if (bPadrao)
        q.bindValue(QStringLiteral(":PADRAO"), padrao);
    Executa(q);
    return q;
}

bool TPesqInsumo::Seleciona(int iCodEst, bool bInclusao)
{
    m_escolhido.reset();
    if (iCodEst <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum produto na grade para ser selecionado."), QStringLiteral("Aviso"));
        return false;
    }
    if (bInclusao) {
        TDMPrincipal::TAlvoQtd alvo;
        alvo.bGeral = true;
        if (!m_p.InformaQtd(alvo))
            return false;
    }
    m_escolhido = TProdutoEscolhido{iCodEst, bInclusao ? m_p.sQtdInseri : QString()};
    return true;
}
