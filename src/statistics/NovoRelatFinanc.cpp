/*
 * Keeps one finance report definition and its items in the database, with Itens as the in-memory
 * copy that the checks read. The methods that change items reload Itens first, test it for
 * repeats, write a row and reload again, so positions and checks follow what is stored. Adding a
 * whole kind does not remove its parts; Salvar finds such overlaps and deletes them after asking.
 * The definition's key exists from construction on, which is what lets items be stored before the
 * report has a name.
 */
#include "statistics/NovoRelatFinanc.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/TipoItemRelat.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

#include <QSqlQuery>
#include <QVariantMap>

namespace {

// Tipos follows this order, and Salvar looks for parts covered by a whole kind only among these
// codes.
const int kTiposOferecidos[] = {1, 2, 3, 4, 5, 9, 10};

// The name is null when the LEFT JOIN finds no row, as for an item stored with -1 in place of a
// category or description.
QString todas(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("TODAS") : v.toString().trimmed();
}

} // namespace

// A new definition gets its row here because each item row needs iCodRelat. sNome then stays
// empty, and Salvar refuses an empty name.
TNovoRelatFinanc::TNovoRelatFinanc(TDMPrincipal& principal, int iCod) : iCodRelat(iCod), m_p(principal)
{
    if (iCodRelat <= 0) {
        iCodRelat = m_p.InsereIncrementa(QStringLiteral("TAB_RELAT_FIN"), QStringLiteral("CM_COD_RELAT"),
                                         QStringLiteral("INSERT INTO TAB_RELAT_FIN (CM_COD_RELAT) VALUES (:CHAVE)"), {});
    } else {
        sNome = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOME FROM TAB_RELAT_FIN WHERE CM_COD_RELAT = ?"), {iCodRelat})
                    .toString()
                    .trimmed();
    }
    LeItens();
}

// Runs one name query per kind offered, so a call costs seven queries.
QList<QPair<int, QString>> TNovoRelatFinanc::Tipos()
{
    QList<QPair<int, QString>> r;
    for (int iTipo : kTiposOferecidos)
        r << qMakePair(iTipo, NomeTipo(iTipo));
    return r;
}

QString TNovoRelatFinanc::NomeTipo(int iTipo)
{
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_TIP_CTA FROM TAB_TIP_CTA WHERE CM_COD_TIP_CTA = ?"), {iTipo})
        .toString()
        .trimmed();
}

// Replaces Itens with the stored rows. The ORDER BY matters beyond display: ExcluiItem takes a
// position in this list, and the item key as last sort column keeps that position the same from
// one load to the next. The LEFT JOINs keep items whose category or description is -1; inner joins
// would drop them.
void TNovoRelatFinanc::LeItens()
{
    Itens.clear();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT R.CM_COD_CTA_RELAT, R.CM_COD_TIP_CTA, R.CM_COD_CATEG_CTA, R.CM_COD_DESCR_CTA, R.CM_TIPO, "
                                               "T.CM_TIP_CTA, G.CM_CATEG_CTA, D.CM_DESCR FROM TAB_CONTAS_RELAT R "
                                               "LEFT JOIN TAB_TIP_CTA T ON T.CM_COD_TIP_CTA = R.CM_COD_TIP_CTA "
                                               "LEFT JOIN TAB_CATEG_CTA G ON G.CM_COD_CATEG_CTA = R.CM_COD_CATEG_CTA "
                                               "LEFT JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = R.CM_COD_DESCR_CTA "
                                               "WHERE R.CM_COD_RELAT = ? ORDER BY R.CM_COD_TIP_CTA, R.CM_COD_CATEG_CTA, R.CM_COD_CTA_RELAT"),
                                {iCodRelat});
    // The values fill TItem in the order its fields are declared, so a new field or column has to
    // be placed in both.
    while (q.next())
        Itens << TItem{q.value(0).toInt(),          q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                       q.value(4).toString().trimmed(), q.value(5).toString().trimmed(), todas(q.value(6)), todas(q.value(7))};
}

// Searches Itens as last loaded, so callers run LeItens first. A negative iTipo matches every
// kind, but for category and description the wildcard is -2, since -1 is a stored value meaning
// the whole. With sTipo for a whole category, iTipo -1 and iCateg 12, it finds category 12
// whatever its kind and description.
bool TNovoRelatFinanc::temItem(const QString& sTipo, int iTipo, int iCateg, int iDescr)
{
    for (const TItem& i : Itens)
        if (i.sTipo == sTipo && (iTipo < 0 || i.iTipo == iTipo) && (iCateg == -2 || i.iCateg == iCateg)
            && (iDescr == -2 || i.iDescr == iDescr))
            return true;
    return false;
}

// Returns the new item's key; callers take 0 or less as failure. Itens is not touched, so a caller
// must reload to see the new row. Parts that do not apply are passed as -1.
int TNovoRelatFinanc::insereItem(int iTipo, int iCateg, int iDescr, const QString& sTipo)
{
    return m_p.InsereIncrementa(QStringLiteral("TAB_CONTAS_RELAT"), QStringLiteral("CM_COD_CTA_RELAT"),
                                QStringLiteral("INSERT INTO TAB_CONTAS_RELAT (CM_COD_CTA_RELAT, CM_COD_RELAT, CM_COD_TIP_CTA, "
                                               "CM_COD_CATEG_CTA, CM_COD_DESCR_CTA, CM_TIPO) VALUES (:CHAVE, :RELAT, :TIPO, :CATEG, :DESCR, :ITEM)"),
                                {{QStringLiteral("RELAT"), iCodRelat},
                                 {QStringLiteral("TIPO"), iTipo},
                                 {QStringLiteral("CATEG"), iCateg},
                                 {QStringLiteral("DESCR"), iDescr},
                                 {QStringLiteral("ITEM"), sTipo}});
}

// Categories and descriptions of the kind that are already in the report do not block this; Salvar
// asks about removing them.
bool TNovoRelatFinanc::IncluiTipo(int iTipo)
{
    LeItens();
    if (temItem(Codigo(TTipoItemRelat::Tipo), iTipo)) {
        m_p.Mensagens().Aviso(s("Esse TIPO já foi incluído."), kAviso);
        return false;
    }
    const bool ok = insereItem(iTipo, -1, -1, Codigo(TTipoItemRelat::Tipo)) > 0;
    LeItens();
    return ok;
}

// To be asked before AdicionaCategorias or SelecionaCategDescr, because neither looks for a
// whole-kind item itself.
bool TNovoRelatFinanc::PodeIncluirPartes(int iTipo)
{
    LeItens();
    if (!temItem(Codigo(TTipoItemRelat::Tipo), iTipo))
        return true;
    m_p.Mensagens().Aviso(s("Esse TIPO de conta já foi incluído no relatório. Portanto não é necessário incluir descrições e/ou "
                            "categorias desse TIPO."),
                          kAviso);
    return false;
}

// A blank search text lists every category of the kind.
QList<QPair<int, QString>> TNovoRelatFinanc::Categorias(int iTipo, const QString& sPesquisa)
{
    QList<QPair<int, QString>> r;
    QString sql = QStringLiteral("SELECT CM_COD_CATEG_CTA, CM_CATEG_CTA FROM TAB_CATEG_CTA WHERE CM_COD_TIP_CTA = ?");
    QVariantList v{iTipo};
    if (!sPesquisa.trimmed().isEmpty()) {
        // The search placeholder comes after the kind's, so its value must be appended after
        // iTipo.
        sql += QStringLiteral(" AND UPPER(CM_CATEG_CTA) CONTAINING UPPER(?)");
        v << sPesquisa.trimmed();
    }
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql + QStringLiteral(" ORDER BY CM_CATEG_CTA"), v);
    while (q.next())
        r << qMakePair(q.value(0).toInt(), q.value(1).toString().trimmed());
    return r;
}

QList<QPair<int, QString>> TNovoRelatFinanc::Descricoes(int iTipo, int iCateg)
{
    QList<QPair<int, QString>> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_DESCR_CTA, CM_DESCR FROM TAB_CAD_DESCR_CTA WHERE CM_COD_TIP_CTA = ? "
                                               "AND CM_COD_CATEG_CTA = ? ORDER BY CM_DESCR"),
                                {iTipo, iCateg});
    while (q.next())
        r << qMakePair(q.value(0).toInt(), q.value(1).toString().trimmed());
    return r;
}

// Categories are added one by one, and a repeat does not stop the rest. An insert that returns no
// key is counted neither as added nor as repeated, so the two numbers can sum to less than the
// list's size.
int TNovoRelatFinanc::AdicionaCategorias(int iTipo, const QList<int>& categorias)
{
    int nAdic = 0, nRep = 0;
    for (int iCateg : categorias) {
        // Reloading on each pass makes a category given twice count as repeated the second time:
        // 4, 7, 4 on an empty report gives 2 added and 1 repeated.
        LeItens();
        if (temItem(Codigo(TTipoItemRelat::Categ), -1, iCateg))
            ++nRep;
        else if (insereItem(iTipo, iCateg, -1, Codigo(TTipoItemRelat::Categ)) > 0)
            ++nAdic;
    }
    LeItens();
    m_p.Mensagens().Aviso(QString::number(nAdic) + s(" Categorias adicionadas.") + QLatin1Char('\n') + QString::number(nRep)
                              + s(" Categorias Não adicionadas (repetidas)."),
                          kAviso);
    return nAdic;
}

// The checks go from the missing selection to the stored data, and the first that fails gives its
// notice and ends the call with nothing written.
bool TNovoRelatFinanc::SelecionaCategDescr(int iTipo, int iCateg, int iDescr)
{
    IMensagens& msg = m_p.Mensagens();
    if (iDescr <= 0) {
        msg.Aviso(s("Necessário selecionar uma DESCRIÇÃO."), kAviso);
        return false;
    }
    if (iCateg <= 0) {
        msg.Aviso(s("Necessário selecionar uma CATEGORIA."), kAviso);
        return false;
    }
    // Makes sure the description still belongs to this category in the register, since the
    // selection comes from a list read earlier.
    if (Sql::Primeiro(m_p.DBAUTO(),
                      QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_DESCR_CTA WHERE CM_COD_DESCR_CTA = ? AND CM_COD_CATEG_CTA = ?"),
                      {iDescr, iCateg})
            .toInt()
        == 0) {
        msg.Aviso(s("Necessário selecionar a descrição novamente."), kAviso);
        return false;
    }
    LeItens();
    // A whole category already covers each of its descriptions, so a single one would be
    // redundant.
    if (temItem(Codigo(TTipoItemRelat::Categ), -1, iCateg)) {
        msg.Aviso(s("Essa CATEGORIA já foi incluída no relatório."), kAviso);
        return false;
    }
    // The item kind need not be compared: whole kinds and whole categories are stored with
    // description -1, and iDescr is above 0 here.
    for (const TItem& i : Itens)
        if (i.iCateg == iCateg && i.iDescr == iDescr) {
            msg.Aviso(s("Essa CATEGORIA + DESCRIÇÃO já foi incluída no relatório."), kAviso);
            return false;
        }
    if (insereItem(iTipo, iCateg, iDescr, Codigo(TTipoItemRelat::Descr)) <= 0) {
        msg.Aviso(s("Não foi possível selecionar a CATEGORIA e DESCRIÇÃO. Tente novamente."), kAviso);
        return false;
    }
    LeItens();
    return true;
}

// iLinha is checked against the list as just reloaded, which also handles an empty report. The row
// is then deleted by its key, not by its position.
bool TNovoRelatFinanc::ExcluiItem(int iLinha)
{
    LeItens();
    if (iLinha < 0 || iLinha >= Itens.size()) {
        m_p.Mensagens().Aviso(s("Nenhum item para ser excluído."), kAviso);
        return false;
    }
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CONTAS_RELAT WHERE CM_COD_CTA_RELAT = ?"), {Itens.at(iLinha).iCod});
    LeItens();
    m_p.Mensagens().Aviso(s("Item excluído com sucesso."), kAviso);
    return true;
}

// Works in three steps: store the name, remove parts covered by a whole kind, remove descriptions
// covered by a whole category. Answering no to a question returns false at that point, but the
// name and the removals already made are not undone here. A later call starts over and asks only
// about the overlaps still present.
bool TNovoRelatFinanc::Salvar()
{
    IMensagens& msg = m_p.Mensagens();
    // "  caixa mensal " becomes "CAIXA MENSAL"; the repeat check and the UPDATE use this same
    // form.
    const QString sNovo = sNome.trimmed().toUpper();
    if (sNovo.isEmpty()) {
        msg.Aviso(s("O NOME DO RELATÓRIO deve ser preenchido."), kAviso);
        return false;
    }
    // The unique index has the last word when two stations save the same name at once.
    const QString sRepetido = s("Já existe um RELATÓRIO com esse NOME. O programa não permite repetições.");
    // The report's own row is left out, so saving again under an unchanged name is not taken for a
    // repeat.
    if (Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_RELAT_FIN WHERE CM_NOME = ? AND CM_COD_RELAT <> ?"),
                      {sNovo, iCodRelat})
            .toInt()
        > 0) {
        msg.Aviso(sRepetido, kAviso);
        return false;
    }
    try {
        ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_RELAT_FIN SET CM_NOME = ? WHERE CM_COD_RELAT = ?"), {sNovo, iCodRelat});
    } catch (const TErroBanco&) {
        msg.Aviso(sRepetido, kAviso);
        return false;
    }
    // Set only after the UPDATE went through, so a refused name stays as typed.
    sNome = sNovo;

    const QString sTipo = Codigo(TTipoItemRelat::Tipo), sCateg = Codigo(TTipoItemRelat::Categ), sDescr = Codigo(TTipoItemRelat::Descr);
    const QString sApaga = QStringLiteral("DELETE FROM TAB_CONTAS_RELAT WHERE CM_COD_RELAT = ? AND CM_COD_TIP_CTA = ? AND CM_TIPO = ?");
    LeItens();
    for (const auto& [iTipo, sNomeTipo] : Tipos()) {
        if (!temItem(sTipo, iTipo))
            continue;
        // sItem refers to the local strings sCateg and sDescr, which must outlive this array.
        const struct {
            const QString& sItem;
            const char* porem;
            const char* remover;
        } partes[] = {
            {sCateg, "Porém existem categorias desse tipo incluídas no relatório, isso gera uma redundância.",
             "As categorias desse tipo devem ser removidas. Deseja remover agora?"},
            {sDescr, "Porém existem categorias+descrição desse tipo incluídas no relatório, isso gera uma redundância.",
             "As categorias+descrição desse tipo devem ser removidas. Deseja remover agora?"},
        };
        // Categories and descriptions are asked about separately, so a kind with both brings two
        // questions.
        for (const auto& p : partes) {
            if (!temItem(p.sItem, iTipo))
                continue;
            if (!msg.Pergunta(s("Você adicionou o tipo:") + sNomeTipo + s(" no relatório.") + QLatin1Char('\n') + s(p.porem)
                                  + QLatin1Char('\n') + s(p.remover),
                              kPergunta))
                return false;
            ExecutaComando(m_p.DBAUTO(), sApaga, {iCodRelat, iTipo, p.sItem});
            // Later checks read Itens, so the removed rows have to leave it before the next pass.
            LeItens();
        }
    }
    // Gathers each category that is in the report whole and also through descriptions, once, so
    // that one question covers them all. With category 12 whole and the descriptions 12/3, 12/5
    // and 20/1, the list is just 12: the first two are removed and 20/1 stays.
    QList<int> cobertas;
    for (const TItem& i : Itens)
        if (i.sTipo == sDescr && temItem(sCateg, -1, i.iCateg) && !cobertas.contains(i.iCateg))
            cobertas << i.iCateg;
    if (!cobertas.isEmpty()) {
        if (!msg.Pergunta(s("Você adicionou categorias no relatório.") + QLatin1Char('\n')
                              + s("Porém existem categorias+descrição de categorias incluídas, isso gera uma redundância.") + QLatin1Char('\n')
                              + s("As categorias+descrição nessa situação devem ser removidas. Deseja remover agora?"),
                          kPergunta))
            return false;
        // The item kind in the condition spares the whole-category row, which has the same
        // category code.
        for (int iCateg : cobertas)
            ExecutaComando(m_p.DBAUTO(),
                           QStringLiteral("DELETE FROM TAB_CONTAS_RELAT WHERE CM_COD_RELAT = ? AND CM_COD_CATEG_CTA = ? AND CM_TIPO = ?"),
                           {iCodRelat, iCateg, sDescr});
    }
    LeItens();
    return true;
}

// After a true result iCodRelat has no row any more, so the object should be dropped: the UPDATE
// in Salvar would find nothing to change.
bool TNovoRelatFinanc::ExcluiRelatorio()
{
    if (!m_p.Mensagens().Pergunta(s("Deseja excluir esse relatório?"), kPergunta))
        return false;
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_RELAT_FIN WHERE CM_COD_RELAT = ?"), {iCodRelat});
    return true;
}
