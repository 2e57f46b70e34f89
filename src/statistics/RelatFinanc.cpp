#include "statistics/RelatFinanc.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/TipoItemRelat.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"

#include <QMap>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace {

bool receita(int iTipo)
{
    return iTipo == 1 || iTipo == 9;
}

QList<QPair<int, QString>> pares(QSqlQuery q)
{
    QList<QPair<int, QString>> r;
    while (q.next())
        r << qMakePair(q.value(0).toInt(), q.value(1).toString().trimmed());
    return r;
}

} // namespace

void TRelatFinanc::Abre()
{
    dataFim = m_p.DataServidor();
    dataIni = QDate(dataFim.year(), dataFim.month(), 1);
    const auto defs = Definicoes();
    iCodRelat = defs.isEmpty() ? 0 : defs.first().first;
}

QList<QPair<int, QString>> TRelatFinanc::Definicoes()
{
    return pares(Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_RELAT, CM_NOME FROM TAB_RELAT_FIN WHERE CM_NOME IS NOT NULL "
                                                             "ORDER BY CM_NOME")));
}

QList<QPair<int, QString>> TRelatFinanc::Contas()
{
    return pares(Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_BCO, CM_NOME_CTA FROM TAB_CAD_BCO ORDER BY CM_NOME_CTA")));
}

QString TRelatFinanc::NomeDefinicao()
{
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOME FROM TAB_RELAT_FIN WHERE CM_COD_RELAT = ?"), {iCodRelat})
        .toString()
        .trimmed();
}

bool TRelatFinanc::FiltraRelat()
{
    Linhas.clear();
    if (iCodRelat <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum relatório selecionado para ser gerado"), kAviso);
        return false;
    }
    // Each item becomes one condition on the entries; a description item counts whatever the
    // order of the items (its category is never a whole-category item once the definition is saved).
    QStringList grupos;
    QVariantList v;
    QMap<int, QVariantList> categorias; // per kind, the whole categories chosen
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_TIPO, CM_COD_TIP_CTA, CM_COD_CATEG_CTA, CM_COD_DESCR_CTA FROM TAB_CONTAS_RELAT "
                                               "WHERE CM_COD_RELAT = ? ORDER BY CM_COD_TIP_CTA, CM_COD_CATEG_CTA, CM_COD_CTA_RELAT"),
                                {iCodRelat});
    while (q.next()) {
        bool ok = false;
        const TTipoItemRelat t = StrToTipoItemRelat(ok, q.value(0).toString());
        if (!ok)
            continue;
        const int iTipo = q.value(1).toInt();
        if (t == TTipoItemRelat::Tipo) {
            grupos << QStringLiteral("C.CM_COD_TIP_CTA = ?");
            v << iTipo;
        } else if (t == TTipoItemRelat::Categ) {
            categorias[iTipo] << q.value(2).toInt();
        } else {
            grupos << QStringLiteral("(C.CM_COD_TIP_CTA = ? AND C.CM_COD_CATEG_CTA = ? AND C.CM_COD_DESCR_CTA = ?)");
            v << iTipo << q.value(2).toInt() << q.value(3).toInt();
        }
    }
    for (auto it = categorias.cbegin(); it != categorias.cend(); ++it) {
        grupos << QStringLiteral("(C.CM_COD_TIP_CTA = ? AND C.CM_COD_CATEG_CTA IN (%1))")
                      .arg(Sql::Marcadores(it.value().size()));
        v << it.key() << it.value();
    }
    if (grupos.isEmpty())
        return true; // a definition without items selects nothing
    // Groups joined with their duplicates kept: one entry row per group that takes it.
    QStringList partes;
    QVariantList valores;
    for (int i = 0; i < grupos.size(); ++i)
        partes << QStringLiteral("SELECT C.CM_COD_TIP_CTA AS CODTIPO, C.CM_COD_DESCR_CTA AS CODDESCR, T.CM_TIP_CTA AS TIPOCTA, "
                                 "G.CM_CATEG_CTA AS CATEGORIA, D.CM_DESCR AS DESCRICAO, C.CM_VALOR_LAN AS VALOR FROM TAB_CONTAS C "
                                 "JOIN TAB_TIP_CTA T ON T.CM_COD_TIP_CTA = C.CM_COD_TIP_CTA "
                                 "JOIN TAB_CATEG_CTA G ON G.CM_COD_CATEG_CTA = C.CM_COD_CATEG_CTA "
                                 "JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = C.CM_COD_DESCR_CTA "
                                 "JOIN TAB_CAD_BCO B ON B.CM_COD_BCO = C.CM_COD_BCO_CTA "
                                 "WHERE C.CM_STA_TUS = ? AND C.CM_DAT_LANC BETWEEN ? AND ? AND (? <= 0 OR C.CM_COD_BCO_CTA = ?) AND ")
                      + grupos.at(i);
    // The values bound per part, in the part's order.
    int iPos = 0;
    for (int i = 0; i < grupos.size(); ++i) {
        valores << Codigo(TStatusConta::Pago) << dataIni << dataFim << iCodBcoCta << iCodBcoCta;
        const int n = grupos.at(i).count(QLatin1Char('?'));
        for (int k = 0; k < n; ++k)
            valores << v.at(iPos++);
    }
    QSqlQuery r = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CODTIPO, CODDESCR, DESCRICAO, CATEGORIA, TIPOCTA, SUM(VALOR) FROM (")
                                    + partes.join(QStringLiteral(" UNION ALL "))
                                    + QStringLiteral(") GROUP BY CODTIPO, CODDESCR, DESCRICAO, CATEGORIA, TIPOCTA "
                                                     "ORDER BY TIPOCTA, CATEGORIA, DESCRICAO"),
                                valores);
    while (r.next())
        Linhas << TLinha{r.value(0).toInt(),           r.value(1).toInt(),
                         r.value(4).toString().trimmed(), r.value(3).toString().trimmed(),
                         r.value(2).toString().trimmed(), TCentavos::DeColuna(r.value(5))};
    return true;
}

QList<TImpFluxo::TLinha> TRelatFinanc::LinhasImpressao() const
{
    const QString sS = QStringLiteral("S"), sN = QStringLiteral("N"), sZ = QStringLiteral("Z"), sT = QStringLiteral("T");
    QList<TImpFluxo::TLinha> r;
    auto total = [&](const QString& sTexto, const QString& sMarca, TCentavos valor) {
        r << TImpFluxo::TLinha{{QString(), QString(), sTexto, valor.Texto()}, {QString(), QString(), sMarca, sS}};
    };
    auto branco = [&] { r << TImpFluxo::TLinha{{QString(), QString(), QString(), QString()}, {QString(), QString(), sN, sN}}; };
    TCentavos totCateg, totTipo, totEntradas, totSaidas;
    bool bEntradas = false, bSaidas = false;
    QString sTipoAnt, sCategAnt;
    for (const TLinha& l : Linhas) {
        if (receita(l.iCodTipo)) {
            totEntradas += l.valor;
            bEntradas = true;
        } else {
            totSaidas += l.valor;
            bSaidas = true;
        }
        QString sCol1, sCol2;
        if (l.sCategoria != sCategAnt || l.sTipoCta != sTipoAnt) {
            sCol2 = l.sCategoria;
            if (!sCategAnt.isEmpty()) {
                total(QStringLiteral("TOTAL ") + sCategAnt, sZ, totCateg);
                branco();
            }
            totCateg = {};
        }
        if (l.sTipoCta != sTipoAnt) {
            sCol1 = l.sTipoCta;
            if (!sTipoAnt.isEmpty()) {
                total(QStringLiteral("TOTAL ") + sTipoAnt, sT, totTipo);
                branco();
            }
            totTipo = {};
        }
        totTipo += l.valor;
        totCateg += l.valor;
        sTipoAnt = l.sTipoCta;
        sCategAnt = l.sCategoria;
        r << TImpFluxo::TLinha{{sCol1, sCol2, l.sDescricao, l.valor.Texto()}, {sS, sS, sN, sN}};
    }
    if (!sCategAnt.isEmpty()) {
        total(QStringLiteral("TOTAL ") + sCategAnt, sZ, totCateg);
        branco();
    }
    if (!sTipoAnt.isEmpty()) {
        total(QStringLiteral("TOTAL ") + sTipoAnt, sT, totTipo);
        branco();
    }
    branco();
    if (bEntradas && bSaidas) {
        total(QStringLiteral("TOTAL ENTRADAS"), sT, totEntradas);
        total(s("TOTAL SAÍDAS"), sT, totSaidas);
        total(s("BALANÇO DO RELATÓRIO"), sT, totEntradas - totSaidas);
    } else {
        total(QStringLiteral("TOTAL DO RELATÓRIO"), sT, bEntradas ? totEntradas : totSaidas);
    }
    return r;
}

bool TRelatFinanc::Imprimir(const QString& sBcoConta, QString& erro, const QString& sPdf)
{
    // The buffer's lines go when this print ends, whichever way it ends.
    TImpFluxo buffer(m_p, QStringLiteral("RELAT_FIN"), 6);
    buffer.Grava(LinhasImpressao());
    auto r = std::make_unique<TRelatorio>(m_p, QStringLiteral("RelatFinancPerso"));
    if (!r->Valido()) {
        erro = r->Erro();
        return false;
    }
    r->DefineEmpresa();
    r->DefineParametro(QStringLiteral("lblTitulo"), NomeDefinicao());
    r->DefineParametro(QStringLiteral("lblContas"), sBcoConta);
    r->DefineParametro(QStringLiteral("lblDatIni"), Texto::DateToStr(dataIni));
    r->DefineParametro(QStringLiteral("lblDatFim"), Texto::DateToStr(dataFim));
    QList<QVariantMap> linhas = buffer.Linhas();
    // Detail lines print their description plain; subtotals and totals print it and the value in bold.
    for (QVariantMap& l : linhas) {
        const bool bNegrito = l.value(QStringLiteral("CM_COL4_BOLD")).toString() == QStringLiteral("S");
        for (const char* c : {"3", "4"}) {
            const QString sTxt = l.value(QStringLiteral("CM_COL%1_TXT").arg(QLatin1String(c))).toString();
            l.insert(QStringLiteral("NORMAL%1").arg(QLatin1String(c)), bNegrito ? QString() : sTxt);
            l.insert(QStringLiteral("NEGRITO%1").arg(QLatin1String(c)), bNegrito ? sTxt : QString());
        }
    }
    r->DefineDados(TDadosRelatorio::DasLinhas(linhas));
    return sPdf.isEmpty() ? TRelatorio::VisualizaCarregado(std::move(r), erro) : TRelatorio::GeraPDFCarregado(std::move(r), sPdf, erro);
}
