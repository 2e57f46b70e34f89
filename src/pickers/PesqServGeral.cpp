#include "pickers/PesqServGeral.h"

#include "pickers/LocCli.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"
#include "ui/QtdPesquisa.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Past this many models named by the vehicle text, their list would cost each link more than
// joining it to its model does.
constexpr qsizetype kModelosPesqServGeral = 16;

const QString& PPesqServGeral()
{
    return FiltroLike::kParametro;
}

// Valor, Classe, Tipo and Fornec of each row. A service priced by the minute bills its minutes
// times its class's value per minute (not rounded; a missing class gives 0 and no letter); a
// supplier's price above 0 replaces the service's own value.
QString colunas(bool bTerceiros)
{
    const QString valFor = bTerceiros ? QStringLiteral("A.CM_VAL_SV") : QStringLiteral("0.00");
    const QString codFor = bTerceiros ? QStringLiteral("A.CM_COD_FOR") : QStringLiteral("-1");
    const QString valorProprio = QStringLiteral(
        "CASE WHEN B.CM_VAL_MIN = 'S' THEN COALESCE(B.CM_DUR_CAO, 0) * COALESCE((SELECT C.CM_VAL_MIN FROM TAB_CAD_CLA C "
        "WHERE C.CM_COD_CLA = B.CM_COD_CLA), 0) ELSE COALESCE(B.CM_VAL_SV, 0) END");
    const QString valor = bTerceiros ? QStringLiteral("CASE WHEN A.CM_VAL_SV > 0 THEN A.CM_VAL_SV ELSE ") + valorProprio
                                           + QStringLiteral(" END")
                                     : valorProprio;
    const QString fornec = bTerceiros ? QStringLiteral("COALESCE((SELECT F.CM_RAZ_SOC FROM TAB_CAD_FOR F WHERE "
                                                       "F.CM_COD_FOR = A.CM_COD_FOR AND A.CM_COD_FOR > 0), '')")
                                      : QStringLiteral("CAST('' AS VARCHAR(150))");
    return QStringLiteral(
               "B.CM_COD_SVS, CASE WHEN B.CM_VAL_MIN = 'S' THEN COALESCE((SELECT C.CM_DES_CLA FROM TAB_CAD_CLA C WHERE "
               "C.CM_COD_CLA = B.CM_COD_CLA), '') ELSE '' END AS CLASSE, B.CM_NOM_SV, %1 AS FORNEC, %2 AS VALOR, "
               "COALESCE((SELECT T.CM_DES_TIP FROM TAB_TIP_SV T WHERE T.CM_COD_TIP = B.CM_COD_TIP AND B.CM_COD_TIP >= 0), "
               "'') AS TIPO, B.CM_COD_SV, %3 AS VALFOR, %4 AS CODFOR, B.CM_DES_SV, B.CM_APL_SV, B.CM_COD_TIP, "
               "B.CM_COD_CLA, B.CM_DUR_CAO, B.CM_VAL_MIN, B.CM_VAL_SV, B.CM_STA_TUS")
        .arg(fornec, valor, valFor, codFor);
}

QString ordem(TPesqServGeral::TOrdem o, bool bTerceiros)
{
    switch (o) {
    case TPesqServGeral::TOrdem::Valor: return bTerceiros ? QStringLiteral("A.CM_VAL_SV") : QStringLiteral("B.CM_VAL_SV");
    case TPesqServGeral::TOrdem::Tipo: return QStringLiteral("B.CM_COD_TIP");
    case TPesqServGeral::TOrdem::Classe: return QStringLiteral("B.CM_COD_CLA");
    case TPesqServGeral::TOrdem::Codigo: return QStringLiteral("B.CM_COD_SVS");
    case TPesqServGeral::TOrdem::Descricao:
    case TPesqServGeral::TOrdem::Nenhuma: break;
    }
    return QStringLiteral("B.CM_NOM_SV");
}

QSqlQuery prepara(TDMPrincipal& p, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(p.DBAUTO());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    TLocCli::Liga(q, valores);
    Executa(q);
    return q;
}

} // namespace

// ---- the model ----------------------------------------------------------------------------------

QVariant TModeloServicos::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid())
        return {};
    const bool bValor = record().fieldName(indice.column()) == QLatin1String("VALOR");
    if (papel == Qt::DisplayRole && bValor) {
        const QVariant v = TModeloConsulta::data(indice, papel);
        return v.isNull() ? v : QVariant(Texto::FormatFloat(QStringLiteral("#,##0.00"), v.toDouble()));
    }
    if (papel == Qt::TextAlignmentRole && bValor)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return TModeloConsulta::data(indice, papel);
}

// ---- the finder ---------------------------------------------------------------------------------

TPesqServGeral::TPesqServGeral(TDMPrincipal& principal) : m_p(principal) {}

QStringList TPesqServGeral::TextosModo()
{
    return {s("Inicia com"), s("Tem")};
}

QStringList TPesqServGeral::TextosOrdem()
{
    return {s("Descrição"), s("Valor"), s("Tipo"), s("Classe"), s("Código")};
}

QString TPesqServGeral::PrimeiraPalavra(const QString& sTexto)
{
    const qsizetype i = sTexto.indexOf(QLatin1Char(' '));
    return i < 0 ? sTexto : sTexto.left(i);
}

QString TPesqServGeral::Sql(const TFiltro& filtro, QVariantList& valores)
{
    QStringList condicoes;
    if (bTerceiros)
        condicoes << QStringLiteral("B.CM_COD_SV = A.CM_COD_SV");
    // The activity test is one condition over everything the list shows: ticked, inactive
    // services come whether the text matched their name or their code; unticked, none come.
    if (!filtro.bInativos)
        condicoes << QStringLiteral("(B.CM_STA_TUS IS NULL OR B.CM_STA_TUS <> 'IN')");
    if (filtro.sTipo != kTodos) {
        QSqlQuery q = prepara(m_p, QStringLiteral("SELECT FIRST 1 CM_COD_TIP FROM TAB_TIP_SV WHERE CM_DES_TIP = ") + PPesqServGeral(),
                              {filtro.sTipo});
        if (q.next()) {
            condicoes << QStringLiteral("B.CM_COD_TIP = ?");
            valores << q.value(0).toInt();
        }
    }
    if (!filtro.sTexto.trimmed().isEmpty()) {
        const QString padrao = filtro.modo == TModoTexto::Tem ? QLatin1Char('%') + filtro.sTexto + QLatin1Char('%')
                                                              : filtro.sTexto + QLatin1Char('%');
        QVariantList v;
        const QString nome = FiltroLike::Condicao(QStringLiteral("B.CM_NOM_SV"), padrao, v, true);
        const QString codigo = FiltroLike::Condicao(QStringLiteral("B.CM_COD_SVS"), padrao, v, true);
        condicoes << QStringLiteral("(") + nome + QStringLiteral(" OR ") + codigo + QStringLiteral(")");
        valores << v;
    }
    if (filtro.bFiltraVeiculo && !filtro.sVeiculo.trimmed().isEmpty()) {
        // Linked to a model whose name starts with the text, or the text inside the application.
        // It comes after the text: the engine tests a row's links only once its name or code
        // matched; the row's own text first, so its links are read only when it does not hold it.
        // The models are a short register: those the text names are read first, so that a row's
        // links are looked up by model code instead of each one joined to its model and tested.
        QVariantList modelos;
        {
            QSqlQuery q = prepara(m_p, QStringLiteral("SELECT CM_COD_VEC FROM TAB_CAD_VEC WHERE CM_VEC LIKE ") + PPesqServGeral(),
                                  {filtro.sVeiculo + QLatin1Char('%')});
            while (q.next() && modelos.size() <= kModelosPesqServGeral)
                modelos << q.value(0);
        }
        valores << QLatin1Char('%') + filtro.sVeiculo + QLatin1Char('%');
        if (modelos.isEmpty()) {
            condicoes << QStringLiteral("UPPER(B.CM_APL_SV) LIKE ") + PPesqServGeral();
        } else if (modelos.size() <= kModelosPesqServGeral) {
            condicoes << QStringLiteral("(UPPER(B.CM_APL_SV) LIKE %1 OR EXISTS (SELECT 1 FROM TAB_VEC_SV V WHERE V.CM_COD_SV = B.CM_COD_SV "
                                        "AND V.CM_COD_VEC IN (%2)))")
                             .arg(PPesqServGeral(), Sql::Marcadores(modelos.size()));
            valores << modelos;
        } else {
            condicoes << QStringLiteral("(UPPER(B.CM_APL_SV) LIKE %1 OR EXISTS (SELECT 1 FROM TAB_VEC_SV V JOIN TAB_CAD_VEC C "
                                        "ON C.CM_COD_VEC = V.CM_COD_VEC WHERE V.CM_COD_SV = B.CM_COD_SV AND C.CM_VEC LIKE %1))")
                             .arg(PPesqServGeral());
            valores << filtro.sVeiculo + QLatin1Char('%');
        }
    }
    QString sql = QStringLiteral("SELECT ") + colunas(bTerceiros)
                  + (bTerceiros ? QStringLiteral(" FROM TAB_VAL_SV_FOR A, TAB_CAD_SV B") : QStringLiteral(" FROM TAB_CAD_SV B"));
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    QString sOrdem = ordem(filtro.ordem, bTerceiros);
    // A contained text may sit anywhere in a row: walking the name (or code) index for the order,
    // the engine would read every service out of its place in the table before a rare text or
    // vehicle filled the first page. The table read in its own order and the rows found sorted
    // take a fraction of that. Equal names keep the order the walk gave them, their records'
    // (the record number is the key's last four bytes, low byte first, hence the reversed key).
    const bool bIndice = sOrdem == QLatin1String("B.CM_NOM_SV") || sOrdem == QLatin1String("B.CM_COD_SVS");
    if (!bTerceiros && bIndice && filtro.modo == TModoTexto::Tem && !filtro.sTexto.trimmed().isEmpty())
        sOrdem += QStringLiteral(" || '', REVERSE(B.RDB$DB_KEY)");
    return sql + QStringLiteral(" ORDER BY ") + sOrdem;
}

void TPesqServGeral::Filtra(const TFiltro& filtro, TModeloServicos& modelo)
{
    QVariantList valores;
    const QString sql = Sql(filtro, valores);
    // The model reads the rows lazily: a screenful first, more as the grid scrolls.
    modelo.setQuery(prepara(m_p, sql, valores));
    static const QList<std::pair<const char*, const char*>> titulos = {
        {"CM_COD_SVS", "Código"}, {"CLASSE", "Classe"}, {"CM_NOM_SV", "Descrição"},
        {"FORNEC", "Fornecedor"}, {"VALOR", "Valor"},   {"TIPO", "Tipo"}};
    for (const auto& [campo, titulo] : titulos) {
        const int c = modelo.Coluna(QString::fromLatin1(campo));
        if (c >= 0)
            modelo.setHeaderData(c, Qt::Horizontal, s(titulo));
    }
}

QStringList TPesqServGeral::Tipos()
{
    QStringList r{kTodos};
    QSqlQuery q = prepara(m_p, QStringLiteral("SELECT CM_DES_TIP FROM TAB_TIP_SV WHERE CM_DES_TIP IS NOT NULL ORDER BY CM_DES_TIP"), {});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// ---- the pick -----------------------------------------------------------------------------------

TPesqServGeral::TServico TPesqServGeral::Servico(const TModeloServicos& modelo, int iLinha)
{
    TServico sv;
    if (iLinha < 0 || iLinha >= modelo.rowCount())
        return sv;
    const QSqlRecord r = modelo.record(iLinha);
    sv.bLinha = true;
    sv.iCodSv = r.value(QStringLiteral("CM_COD_SV")).toInt();
    sv.dValor = TCentavos::DeColuna(r.value(QStringLiteral("VALOR")));
    sv.iCodFor = r.value(QStringLiteral("CODFOR")).toInt();
    return sv;
}

TPesqServGeral::TResultado TPesqServGeral::Escolhe(const TServico& servico, const QString& sTextoPesquisa)
{
    if (bSeleciona) {
        m_iSelecionado = -1;
        // The fiscal document's preparation picks without the right; the others need screen 33.
        if (!bNFE && !m_p.TemAutorizacao(33))
            return TResultado::Nada;
        m_iSelecionado = servico.bLinha ? servico.iCodSv : 0;
        return TResultado::Selecionado;
    }
    if (!servico.bLinha)
        return TResultado::Nada;
    QString sQtd;
    switch (QtdDaPesquisa(m_p, sTextoPesquisa, sQtd)) {
    case TQtdPesquisa::Cancelada: return TResultado::Nada;
    case TQtdPesquisa::Recusada: return TResultado::FocoPesquisa;
    case TQtdPesquisa::Informada: break;
    }
    m_escolhidos.append({servico.iCodSv, sQtd, servico.dValor, servico.iCodFor});
    return TResultado::Incluido;
}
