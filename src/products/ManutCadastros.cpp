/*
 * Brings older register data into its present shape through three independent jobs. Each opens its
 * unit of work before the first read and confirms it as the last step, so an exception on the way
 * leaves nothing confirmed. The main rows are read into memory first, differences alone are
 * written, and the result counts the rows touched in all the tables involved. New keys come from
 * one checked helper, whose exception abandons the whole job.
 */
#include "products/ManutCadastros.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/Texto.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

#include <QHash>
#include <QList>
#include <QVariant>

namespace {

void passoCadastros(const TManutCadastros::Progresso& progresso, int feitos, int total)
{
    // An exception thrown by the callback passes through the job and leaves its unit unconfirmed.
    if (progresso)
        progresso(feitos, total);
}

int novaChave(TDMPrincipal& p, const char* sTabela, const char* sCampo)
{
    const int chave = p.Incrementa(QString::fromLatin1(sTabela), QString::fromLatin1(sCampo));
    // A key below 1 is taken as a failed allocation, and throwing here keeps a row from being
    // written under it.
    if (chave < 1)
        throw TErroBanco(QString::fromUtf8("Não foi possível salvar o registro. Tente novamente."));
    return chave;
}

// A position or department by its trimmed upper-case name ("INDEFINIDO" for none): its key, the
// row made when there is none yet.
int cadastroPorNome(TDMPrincipal& p, const char* sTabela, const char* sChave, const QString& sTexto, int& escritas)
{
    QString nome = sTexto.trimmed().toUpper();
    if (nome.isEmpty())
        nome = QStringLiteral("INDEFINIDO");
    const QString tabela = QString::fromLatin1(sTabela), chave = QString::fromLatin1(sChave);
    // Table and column names are put into the text because they cannot be bound; they come from
    // literals in this file, while the name itself is bound.
    const QVariant achado =
        Sql::Primeiro(p.DBAUTO(), QStringLiteral("SELECT %1 FROM %2 WHERE CM_DESCRICAO = ?").arg(chave, tabela), {nome});
    // An invalid variant means no row was found. A row made further down is found by the next call
    // within the same unit, so ten professionals with one new position create it once.
    if (achado.isValid())
        return achado.toInt();
    const int cod = novaChave(p, sTabela, sChave);
    // The positions table gets three more columns filled with starting values, so it needs its own
    // INSERT.
    if (tabela == QLatin1String("TAB_CAD_CARGO"))
        ExecutaComando(p.DBAUTO(), QStringLiteral("INSERT INTO TAB_CAD_CARGO (CM_COD_CARGO, CM_DESCRICAO, CM_PERC_ADIANT, CM_PERC_VT, "
                                                  "CM_MES_DISSIDIO) VALUES (?, ?, 0, 0, 1)"),
                       {cod, nome});
    else
        ExecutaComando(p.DBAUTO(), QStringLiteral("INSERT INTO %1 (%2, CM_DESCRICAO) VALUES (?, ?)").arg(tabela, chave), {cod, nome});
    // The counter belongs to the caller and grows only when a row is made, not when one is found.
    ++escritas;
    return cod;
}

} // namespace

int TManutCadastros::RemovAcentosCategDescr(const Progresso& progresso)
{
    const QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork uow(db);
    struct TTabela {
        const char* sTabela;
        const char* sChave;
        const char* sNome;
    };
    // TLinha::iTabela is an index into this array, and the loop below runs to a literal 2, so a
    // new entry needs that bound raised too.
    const TTabela tabelas[] = {{"TAB_CATEG_CTA", "CM_COD_CATEG_CTA", "CM_CATEG_CTA"},
                               {"TAB_CAD_DESCR_CTA", "CM_COD_DESCR_CTA", "CM_DESCR"}};
    struct TLinha {
        int iTabela;
        QVariant chave;
        QString sNovo;
    };
    // The changes are gathered before the first UPDATE, so no query is still being read over a
    // table while its rows change.
    QList<TLinha> mudar;
    int total = 0;
    for (int t = 0; t < 2; ++t) {
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT %1, %2 FROM %3")
                                            .arg(QString::fromLatin1(tabelas[t].sChave), QString::fromLatin1(tabelas[t].sNome),
                                                 QString::fromLatin1(tabelas[t].sTabela)));
        while (q.next()) {
            ++total;
            const QString antes = q.value(1).toString();
            const QString depois = Texto::RemoveAcentos(antes);
            // The null test keeps a null name null, since toString() would turn it into text.
            if (!q.value(1).isNull() && depois != antes)
                mudar << TLinha{t, q.value(0), depois};
        }
    }
    // Names equal once without accents stay two rows, each with its key.
    passoCadastros(progresso, total - int(mudar.size()), total);
    // Rows that need no change count as done from the start: with 50 rows and 3 to change, the
    // progress goes 47, 48, 49, 50.
    int feitos = total - int(mudar.size());
    for (const TLinha& l : mudar) {
        const TTabela& t = tabelas[l.iTabela];
        ExecutaComando(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                               .arg(QString::fromLatin1(t.sTabela), QString::fromLatin1(t.sNome), QString::fromLatin1(t.sChave)),
                       {l.sNovo, l.chave});
        passoCadastros(progresso, ++feitos, total);
    }
    uow.Confirma();
    return int(mudar.size());
}

int TManutCadastros::MigraAplicacaoSimples(const Progresso& progresso)
{
    const QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork uow(db);
    // The lines the products' free text gives, numbered from 1 without gaps in product order (a
    // text of blanks gives none; the text "nulo" stands for none, as it always has).
    QList<std::pair<int, QString>> novas;
    {
        // COALESCE makes a null text read as 'nulo', so a single comparison drops both.
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT CM_COD_EST, CM_APL_ICA FROM TAB_CAD_PROD "
                                                       "WHERE COALESCE(CM_APL_ICA, 'nulo') <> 'nulo' ORDER BY CM_COD_EST"));
        while (q.next()) {
            const QString apl = q.value(1).toString();
            if (!apl.trimmed().isEmpty())
                novas << std::pair{q.value(0).toInt(), apl.toUpper()};
        }
    }
    // The stored lines by number, each with its product and text. A null product becomes -1,
    // because toInt() on null would give 0 and pass for a product of that key.
    QHash<int, std::pair<int, QString>> atuais;
    {
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO FROM TAB_APLICACAO_PROD"));
        while (q.next())
            atuais.insert(q.value(0).toInt(), std::pair{q.value(1).isNull() ? -1 : q.value(1).toInt(), q.value(2).toString()});
    }
    const int total = int(novas.size());
    passoCadastros(progresso, 0, total);
    int escritas = 0;
    // Lines the rebuilt table does not have go; a line of the same number and contents stays.
    escritas += ExecutaComando(db, QStringLiteral("DELETE FROM TAB_APLICACAO_PROD WHERE CM_COD_APLICACAO > ? OR CM_COD_APLICACAO < 1"),
                               {total});
    for (int i = 0; i < total; ++i) {
        const int cod = i + 1;
        // The map was read before the DELETE, yet it still holds here: only numbers 1 to total are
        // looked up, and the DELETE left those alone.
        const auto it = atuais.constFind(cod);
        if (it == atuais.cend())
            escritas += ExecutaComando(
                db, QStringLiteral("INSERT INTO TAB_APLICACAO_PROD (CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO) VALUES (?, ?, ?)"),
                {cod, novas[i].first, novas[i].second});
        else if (it->first != novas[i].first || it->second != novas[i].second)
            escritas += ExecutaComando(
                db, QStringLiteral("UPDATE TAB_APLICACAO_PROD SET CM_COD_EST = ?, CM_DESCRICAO = ? WHERE CM_COD_APLICACAO = ?"),
                {novas[i].first, novas[i].second, cod});
        passoCadastros(progresso, cod, total);
    }
    uow.Confirma();
    return escritas;
}

int TManutCadastros::NovoCadFun(const Progresso& progresso)
{
    const QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork uow(db);
    struct TFun {
        int iCod;
        QString sCargo, sDepto;
        // Kept as variants so that a null admission, salary or code is still known as null when it
        // is written or compared.
        QVariant admissao, salario, codCargo, codDepto;
    };
    QList<TFun> funs;
    {
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT CM_COD_FUN, CM_CAR_GO, CM_DEP_TO, CM_DAT_ADM, CM_SAL_RIO, CM_COD_CARGO, "
                                                       "CM_COD_DEPTO FROM TAB_CAD_FUN ORDER BY CM_COD_FUN"));
        while (q.next())
            funs << TFun{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3), q.value(4), q.value(5), q.value(6)};
    }
    const int total = int(funs.size());
    int feitos = 0, escritas = 0;
    passoCadastros(progresso, 0, total);
    for (const TFun& f : funs) {
        // The five disability rows, each only when the professional lacks it.
        for (int defic = 1; defic <= 5; ++defic) {
            // Each number is looked for by itself, so a professional who has rows 1 and 3 gets 2,
            // 4 and 5.
            if (Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_DEFICIENCIAS WHERE CM_COD_FUN = ? AND CM_COD_DEFIC = ?"),
                              {f.iCod, defic})
                    .toInt()
                > 0)
                continue;
            ExecutaComando(db, QStringLiteral("INSERT INTO TAB_CTR_DEFICIENCIAS (CM_COD_CTR_DEFIC, CM_COD_DEFIC, CM_COD_FUN, CM_TEM) "
                                              "VALUES (?, ?, ?, 'N')"),
                           {novaChave(m_p, "TAB_CTR_DEFICIENCIAS", "CM_COD_CTR_DEFIC"), defic, f.iCod});
            ++escritas;
        }
        const int cargo = cadastroPorNome(m_p, "TAB_CAD_CARGO", "CM_COD_CARGO", f.sCargo, escritas);
        const int depto = cadastroPorNome(m_p, "TAB_CAD_DEPTO", "CM_COD_DEPTO", f.sDepto, escritas);
        // Null is tested apart from the value because a null code converts to 0. One code out of
        // place rewrites both.
        if (f.codCargo.isNull() || f.codCargo.toInt() != cargo || f.codDepto.isNull() || f.codDepto.toInt() != depto)
            escritas += ExecutaComando(db, QStringLiteral("UPDATE TAB_CAD_FUN SET CM_COD_CARGO = ?, CM_COD_DEPTO = ? WHERE CM_COD_FUN = ?"),
                                       {cargo, depto, f.iCod});
        // The salary history starts at the admission, once.
        if (Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_HIST_SAL WHERE CM_COD_FUN = ?"), {f.iCod}).toInt() == 0) {
            // The position is the one found or made just above, not the code read with the
            // professional, which may be outdated. A null salary stays null instead of becoming a
            // value of zero.
            ExecutaComando(db, QStringLiteral("INSERT INTO TAB_HIST_SAL (CM_COD_HIST_SAL, CM_COD_FUN, CM_DATA_INI, CM_VALOR, CM_COD_CARGO) "
                                              "VALUES (?, ?, ?, ?, ?)"),
                           {novaChave(m_p, "TAB_HIST_SAL", "CM_COD_HIST_SAL"), f.iCod, f.admissao,
                            f.salario.isNull() ? QVariant() : TCentavos::DeColuna(f.salario).ParaColuna(), cargo});
            ++escritas;
        }
        passoCadastros(progresso, ++feitos, total);
    }
    uow.Confirma();
    return escritas;
}
