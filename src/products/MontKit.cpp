/*
 * Edits one selected kit: its items, its notes and the vehicle applications tied to it. Abre loads
 * the selection into m_kit, and the editing methods refuse to work without one. Typed text is
 * split by Separa, the code part is searched by Produtos or Servicos, and the chosen key goes to
 * IncluiProduto or IncluiServico together with the quantity text. Changes run inside a TUnitOfWork
 * that counts only once Confirma is reached, and those that add or alter data first call prendeKit
 * to make sure the kit still exists.
 */
#include "products/MontKit.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "products/CadKit.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {
// These two words are stored in CM_TIPO_ITE and compared again when looking for an item already in
// the kit, so changing one would stop existing rows from matching.
const QString kProdutoMontKit = QStringLiteral("PRODUTO");
const QString kServicoMontKit = QString::fromUtf8("SERVIÇO");
constexpr int kTamanhoDescricaoMontKit = 120; // CM_DES_ITE

// A null or non-positive code means the application is not limited on that point, so the given
// word is shown. A positive code whose name was not found by the join gives an empty text, not
// that word.
QString nomeOuTodos(const QVariant& codigo, const QVariant& nome, const char* todos)
{
    if (codigo.isNull() || codigo.toInt() <= 0)
        return QString::fromLatin1(todos);
    return nome.toString().trimmed();
}
} // namespace

QList<TKit> TMontKit::Lista(TDMPrincipal& principal, const QString& sTexto, bool bComecaCom)
{
    QString sql = QStringLiteral("SELECT CM_COD_KIT, CM_NOM_KIT, CM_OBS_KIT FROM TAB_CAD_KIT");
    QVariantList valores;
    if (!sTexto.trimmed().isEmpty()) {
        QString e = FiltroLike::Contem(sTexto);
        // Turns "contains" into "starts with" by dropping the leading wildcard: "%X%" becomes
        // "X%". This relies on the pattern from Contem opening with exactly one wildcard
        // character.
        if (bComecaCom)
            e.remove(0, 1);
        sql += QStringLiteral(" WHERE UPPER(CM_NOM_KIT) LIKE %1%2").arg(FiltroLike::kParametro, FiltroLike::kEscape);
        valores << e;
    }
    // The code as second key keeps kits with the same name in a fixed order.
    sql += QStringLiteral(" ORDER BY CM_NOM_KIT, CM_COD_KIT");
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(), sql, valores);
    QList<TKit> r;
    while (q.next())
        r << TKit{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()};
    return r;
}

// Gives the highest kit code. On an empty table MAX is null, which reads as 0, a code that Abre
// refuses.
int TMontKit::UltimoKit()
{
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT MAX(CM_COD_KIT) FROM TAB_CAD_KIT WHERE CM_COD_KIT > 0")).toInt();
}

bool TMontKit::Abre(int iCodKit)
{
    // Cleared before any check, so a failed opening leaves no kit selected rather than the
    // previous one.
    m_kit = TKit();
    if (iCodKit <= 0)
        return false;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_KIT, CM_NOM_KIT, CM_OBS_KIT FROM TAB_CAD_KIT WHERE CM_COD_KIT = ?"),
                                {iCodKit});
    if (!q.next())
        return false;
    m_kit = TKit{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()};
    return true;
}

QList<TItemKit> TMontKit::Itens()
{
    return TemKit() ? TAddKit(m_p).Itens(m_kit.iCodKit) : QList<TItemKit>{};
}

TCentavos TMontKit::Total()
{
    if (!TemKit())
        return TCentavos();
    // Adds up the line totals as stored, without recomputing quantity times price; each method
    // that changes a quantity or a unit price must therefore also write CM_VAL_TOT.
    return TCentavos::DeColuna(
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT SUM(CM_VAL_TOT) FROM TAB_ITE_KIT WHERE CM_COD_KIT = ?"), {m_kit.iCodKit}));
}

QStringList TMontKit::AplicacoesSimples()
{
    return TemKit() ? TAddKit(m_p).Aplicacoes(m_kit.iCodKit) : QStringList{};
}

QList<TAplicacaoKit> TMontKit::Aplicacoes()
{
    QList<TAplicacaoKit> r;
    if (!TemKit())
        return r;
    // LEFT JOINs, because an application may leave any of these codes null or zero and must still
    // be listed. The reads below go by position, each code followed by its name except for the two
    // years, so a new column belongs at the end of the SELECT.
    QSqlQuery q = Sql::Consulta(
        m_p.DBAUTO(),
        QStringLiteral("SELECT A.CM_COD_APLICACAO, A.CM_COD_MONTADORA, M.CM_MONTADORA, A.CM_COD_MODELO, MO.CM_MODELO, "
                       "A.CM_COD_VERSAO, V.CM_VERSAO, A.CM_ANO_DE, A.CM_ANO_ATE, A.CM_COD_MOTOR, MT.CM_MOTOR, "
                       "A.CM_COD_COMBUSTIVEL, C.CM_COMBUSTIVEL, A.CM_COD_TRANSMISSAO, T.CM_TRANSMISSAO, A.CM_COD_COR, CO.CM_COR "
                       "FROM TAB_APLICACAO A "
                       "LEFT JOIN TAB_MONTADORA M ON M.CM_COD_MONTADORA = A.CM_COD_MONTADORA "
                       "LEFT JOIN TAB_MODELO_VEICULO MO ON MO.CM_COD_MODELO = A.CM_COD_MODELO "
                       "LEFT JOIN TAB_VERSAO_VEICULO V ON V.CM_COD_VERSAO = A.CM_COD_VERSAO "
                       "LEFT JOIN TAB_CAD_MOTOR MT ON MT.CM_COD_MOTOR = A.CM_COD_MOTOR "
                       "LEFT JOIN TAB_CAD_COMBUSTIVEL C ON C.CM_COD_COMBUSTIVEL = A.CM_COD_COMBUSTIVEL "
                       "LEFT JOIN TAB_CAD_TRANSMISSAO T ON T.CM_COD_TRANSMISSAO = A.CM_COD_TRANSMISSAO "
                       "LEFT JOIN TAB_CAD_COR CO ON CO.CM_COD_COR = A.CM_COD_COR "
                       "WHERE A.CM_COD_KIT = ? ORDER BY A.CM_COD_APLICACAO"),
        {m_kit.iCodKit});
    const auto ano = [](const QVariant& v) { return v.isNull() || v.toInt() <= 0 ? QStringLiteral("TODOS") : QString::number(v.toInt()); };
    while (q.next()) {
        TAplicacaoKit a;
        a.iCodAplicacao = q.value(0).toInt();
        a.sMontadora = nomeOuTodos(q.value(1), q.value(2), "TODAS");
        a.sModelo = nomeOuTodos(q.value(3), q.value(4), "TODOS");
        a.sVersao = nomeOuTodos(q.value(5), q.value(6), "TODAS");
        a.sDe = ano(q.value(7));
        a.sAte = ano(q.value(8));
        a.sMotor = nomeOuTodos(q.value(9), q.value(10), "TODOS");
        a.sCombustivel = nomeOuTodos(q.value(11), q.value(12), "TODOS");
        a.sTransmissao = nomeOuTodos(q.value(13), q.value(14), "TODAS");
        a.sCor = nomeOuTodos(q.value(15), q.value(16), "TODAS");
        r << a;
    }
    return r;
}

// Splits "quantity*code" at the first asterisk: "3*ABC" gives "3" and "ABC", "ABC" gives "1" and
// "ABC", and "2*A*B" gives "2" and "A*B". The quantity is not checked here, that is left to
// LeQuantidade, and "5*" is Ok with an empty code. Blank input leaves both outputs untouched.
TMontKit::TSeparacao TMontKit::Separa(const QString& sTexto, QString& sQtd, QString& sCodigo)
{
    const QString t = sTexto.trimmed();
    if (t.isEmpty())
        return TSeparacao::Vazia;
    const qsizetype asterisco = t.indexOf(QLatin1Char('*'));
    if (asterisco < 0) {
        sQtd = QStringLiteral("1");
        sCodigo = t;
        return TSeparacao::Ok;
    }
    sQtd = t.left(asterisco).trimmed();
    sCodigo = t.mid(asterisco + 1).trimmed();
    // Both outputs are already set at this point: "*ABC" leaves sQtd empty and sCodigo as "ABC".
    if (sQtd.isEmpty()) {
        m_p.Mensagens().Aviso(s("Ao usar o \"*\" você deverá digitar antes uma quantidade."), kAviso);
        return TSeparacao::SemQuantidade;
    }
    return TSeparacao::Ok;
}

// Accepts "2", "1,5", "2," and ",5"; signs, letters and blanks inside the number are refused by
// the pattern. Zero passes the pattern but returns false, with dQtd already set to 0, so callers
// must go by the result and not by dQtd.
bool TMontKit::LeQuantidade(const QString& sQtd, double& dQtd)
{
    // Only the decimal comma: "1.5" is no quantity (a point would be read as thousands).
    static const QRegularExpression numero(QStringLiteral("^[0-9]+(,[0-9]*)?$|^,[0-9]+$"));
    const QString t = sQtd.trimmed();
    if (!numero.match(t).hasMatch())
        return false;
    bool ok = false;
    dQtd = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && dQtd > 0;
}

// Finds active products where at least one of the listed columns matches the typed text followed
// by "%", and returns at most limite keys in order of description.
QList<int> TMontKit::Produtos(const QString& sCodigo, int limite)
{
    const QString padrao = sCodigo + QLatin1Char('%');
    QVariantList valores;
    QStringList ou;
    // Each condition adds its bound value to valores as it is built, so the conditions must be
    // joined in this same order for placeholders and values to line up.
    for (const char* coluna : {"CM_DES_PROD", "CM_COD_ORG", "CM_COD_AUT", "CM_COD_FOR", "CM_COD_AUT_LMP", "CM_COD_FOR_LMP", "CM_COD_BAR"})
        ou << FiltroLike::Condicao(QLatin1String(coluna), padrao, valores);
    // COALESCE makes a null status count as active; a bare comparison with null is not true and
    // would drop those products.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT FIRST %1 CM_COD_EST FROM TAB_CAD_PROD WHERE COALESCE(CM_STA_TUS, '') <> 'IN' "
                                               "AND (%2) ORDER BY CM_DES_PROD, CM_COD_EST")
                                    .arg(limite)
                                    .arg(ou.join(QStringLiteral(" OR "))),
                                valores);
    QList<int> r;
    while (q.next())
        r << q.value(0).toInt();
    return r;
}

// The service counterpart of Produtos, matching on name or code; the keys returned are CM_COD_SV,
// not the CM_COD_SVS that was searched.
QList<int> TMontKit::Servicos(const QString& sCodigo, int limite)
{
    const QString padrao = sCodigo + QLatin1Char('%');
    QVariantList valores;
    // The name condition is built first and also stands first in the SQL, which keeps the bound
    // values in step.
    const QString nome = FiltroLike::Condicao(QStringLiteral("CM_NOM_SV"), padrao, valores);
    const QString codigo = FiltroLike::Condicao(QStringLiteral("CM_COD_SVS"), padrao, valores);
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT FIRST %1 CM_COD_SV FROM TAB_CAD_SV WHERE COALESCE(CM_STA_TUS, '') <> 'IN' "
                                               "AND (%2 OR %3) ORDER BY CM_NOM_SV, CM_COD_SV")
                                    .arg(limite)
                                    .arg(nome, codigo),
                                valores);
    QList<int> r;
    while (q.next())
        r << q.value(0).toInt();
    return r;
}

// Must be called inside an open TUnitOfWork. The UPDATE changes no value: it locks the kit's row
// until the transaction ends, so another station cannot delete the kit meanwhile, and its row
// count tells whether the kit is still there.
bool TMontKit::prendeKit()
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_KIT SET CM_COD_KIT = CM_COD_KIT WHERE CM_COD_KIT = ?"),
                                {m_kit.iCodKit});
    if (q.numRowsAffected() > 0)
        return true;
    m_p.Mensagens().Aviso(s("Esse KIT foi excluído em outra estação. Selecione outro KIT."), kAviso);
    // Drops the selection, since the key now points at nothing.
    m_kit = TKit();
    return false;
}

bool TMontKit::IncluiProduto(const QString& sQtd, int iCodEst) { return inclui(false, sQtd, iCodEst); }

bool TMontKit::IncluiServico(const QString& sQtd, int iCodSv) { return inclui(true, sQtd, iCodSv); }

// Adds a registered product or service to the kit, or raises the quantity if it is already there.
// Validation, reading and the question to the user come before the transaction, so no row stays
// locked while an answer is awaited; the closing notices come after the commit for the same
// reason.
bool TMontKit::inclui(bool bServico, const QString& sQtd, int iCodigo)
{
    IMensagens& msg = m_p.Mensagens();
    if (!TemKit()) {
        msg.Aviso(s("Você deve selecionar um KIT antes de incluir um produto."), kAviso);
        return false;
    }
    double dQtd = 0;
    if (!LeQuantidade(sQtd, dQtd)) {
        msg.Aviso(s("Quantidade inválida!"), kAviso);
        return false;
    }
    const QSqlDatabase db = m_p.DBAUTO();
    QString sCodPec, sDescr;
    QVariant valor;
    bool bAtiva = false;
    if (bServico) {
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT CM_COD_SVS, CM_NOM_SV, CM_VAL_SV FROM TAB_CAD_SV WHERE CM_COD_SV = ?"), {iCodigo});
        if (!q.next()) {
            msg.Aviso(s("Nenhum item encontrado."), kAviso);
            return false;
        }
        sCodPec = q.value(0).toString().trimmed();
        sDescr = q.value(1).toString().trimmed();
        valor = q.value(2);
    } else {
        QSqlQuery q = Sql::Consulta(db,
                                    QStringLiteral("SELECT CM_COD_AUT, CM_COD_FOR, CM_DES_PROD, CM_VAL_VND, CM_STA_TUS "
                                                   "FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                                    {iCodigo});
        if (!q.next()) {
            msg.Aviso(s("Nenhum produto encontrado."), kAviso);
            return false;
        }
        // Which code the kit shows, as the settings say now.
        const bool loja = Sql::Primeiro(db, QStringLiteral("SELECT FIRST 1 CM_CMP_BUS FROM TAB_CON_FIG")).toString().trimmed()
                          == QLatin1String("LOJA");
        // "LOJA" takes CM_COD_AUT, any other setting CM_COD_FOR. The code is copied into the item,
        // so a later change of the setting leaves existing items as they are.
        sCodPec = (loja ? q.value(0) : q.value(1)).toString().trimmed();
        sDescr = q.value(2).toString().trimmed();
        valor = q.value(3);
        // Answering no does not stop the inclusion: the product enters the kit and stays inactive.
        if (q.value(4).toString().trimmed() == QLatin1String("IN"))
            bAtiva = msg.Pergunta(s("O produto a ser incluído no KIT está inativo. Deseja ativá-lo?"), kPergunta);
    }
    const QString sTipo = bServico ? kServicoMontKit : kProdutoMontKit;
    // Declared outside the block because the notice that depends on it is shown after the commit.
    bool bSomou = false;
    {
        TUnitOfWork uow(db);
        if (!prendeKit())
            return false;
        // In the same transaction as the item, so the product is not activated unless the item is
        // stored as well.
        if (bAtiva)
            Sql::Consulta(db, QStringLiteral("UPDATE TAB_CAD_PROD SET CM_STA_TUS = 'AT' WHERE CM_COD_EST = ?"), {iCodigo});
        // The type is part of the search because products and services are numbered in separate
        // tables: product 7 and service 7 may both be in one kit.
        QSqlQuery e = Sql::Consulta(db,
                                    QStringLiteral("SELECT FIRST 1 CM_COD_ITE, CM_QTD_PEC, CM_VAL_UNI FROM TAB_ITE_KIT "
                                                   "WHERE CM_COD_KIT = ? AND CM_TIPO_ITE = ? AND CM_COD_EST = ? ORDER BY CM_COD_ITE"),
                                    {m_kit.iCodKit, sTipo, iCodigo});
        if (e.next()) {
            bSomou = true;
            const int iCodIte = e.value(0).toInt();
            const double dNova = e.value(1).toDouble() + dQtd;
            // The price kept in the kit applies, not the one now in the catalogue. With 2 stored
            // at 10,00 and 1,5 added, the quantity becomes 3,5 and the total 35,00.
            const TCentavos uni = TCentavos::DeColuna(e.value(2));
            Sql::Consulta(db, QStringLiteral("UPDATE TAB_ITE_KIT SET CM_QTD_PEC = ?, CM_VAL_TOT = ? WHERE CM_COD_ITE = ?"),
                          {dNova, uni.Vezes(dNova).ParaColuna(), iCodIte});
        } else {
            // A new item starts with the current catalogue price, copied into its row together
            // with code and description.
            const TCentavos uni = TCentavos::DeColuna(valor);
            QString erro;
            // CHAVE has no entry in the list because InsereIncrementa supplies the key. Code and
            // description are cut to 50 and 120 characters before being bound.
            const int chave = m_p.InsereIncrementa(
                QStringLiteral("TAB_ITE_KIT"), QStringLiteral("CM_COD_ITE"),
                QStringLiteral("INSERT INTO TAB_ITE_KIT (CM_COD_ITE, CM_COD_KIT, CM_TIPO_ITE, CM_COD_EST, CM_COD_PEC, CM_DES_ITE, "
                               "CM_QTD_PEC, CM_VAL_UNI, CM_VAL_TOT) VALUES (:CHAVE, :KIT, :TIPO, :EST, :PEC, :DESCR, :QTD, :UNI, :TOT)"),
                {{QStringLiteral("KIT"), m_kit.iCodKit}, {QStringLiteral("TIPO"), sTipo}, {QStringLiteral("EST"), iCodigo},
                 {QStringLiteral("PEC"), sCodPec.left(50)}, {QStringLiteral("DESCR"), sDescr.left(kTamanhoDescricaoMontKit)},
                 {QStringLiteral("QTD"), dQtd}, {QStringLiteral("UNI"), uni.ParaColuna()},
                 {QStringLiteral("TOT"), uni.Vezes(dQtd).ParaColuna()}},
                &erro);
            // Throwing here skips Confirma, so an activation made above is not confirmed either.
            if (chave < 1)
                throw TErroBanco(erro.isEmpty() ? s("Não foi possível salvar o registro. Tente novamente.") : erro);
        }
        uow.Confirma();
    }
    if (bAtiva)
        msg.Informacao(s("O produto foi ativado."), kInformacao);
    if (bSomou)
        msg.Aviso(s("Esse produto já foi incluído nesse KIT, portanto, a quantidade informada será acrescida à quantidade "
                    "existente sem alterações no valor do produto no KIT."),
                  kAviso);
    return true;
}

// Removes the listed punctuation and keeps inner spaces: "Óleo (5w-30)" becomes "ÓLEO 5W30". The
// cut comes after the capitals because toUpper can lengthen a text, as "ß" becomes "SS".
QString TMontKit::LimpaDescricao(const QString& sDescricao)
{
    QString r = sDescricao;
    for (const QChar c : QStringLiteral("(),./\\|-_;:*=\""))
        r.remove(c);
    return r.trimmed().toUpper().left(kTamanhoDescricaoMontKit);
}

// Adds a loose item, one with a description but no catalogue entry. There is no search for an
// equal item, so the same description entered twice gives two rows.
bool TMontKit::IncluiAvulso(const QString& sDescricao, bool bServico)
{
    IMensagens& msg = m_p.Mensagens();
    if (!TemKit()) {
        msg.Aviso(s("Você deve selecionar um KIT antes de incluir um produto."), kAviso);
        return false;
    }
    const QString descr = LimpaDescricao(sDescricao);
    // Tested after cleaning, so a text made up of punctuation alone, such as "---", is refused
    // too.
    if (descr.isEmpty()) {
        msg.Aviso(bServico ? s("Não foi informada uma descrição. Serviço não foi incluído.")
                           : s("Não foi informada uma descrição. Produto não foi incluído."),
                  kAviso);
        return false;
    }
    const QSqlDatabase db = m_p.DBAUTO();
    {
        TUnitOfWork uow(db);
        if (!prendeKit())
            return false;
        QString erro;
        // CM_COD_EST is left out of the INSERT, and its absence is what later lets AlteraItem
        // change the item's kind. Quantity starts at 1 and value at 0, to be filled in through
        // AlteraItem.
        const int chave = m_p.InsereIncrementa(
            QStringLiteral("TAB_ITE_KIT"), QStringLiteral("CM_COD_ITE"),
            QStringLiteral("INSERT INTO TAB_ITE_KIT (CM_COD_ITE, CM_COD_KIT, CM_TIPO_ITE, CM_DES_ITE, CM_QTD_PEC, CM_VAL_UNI, "
                           "CM_VAL_TOT) VALUES (:CHAVE, :KIT, :TIPO, :DESCR, 1, 0, 0)"),
            {{QStringLiteral("KIT"), m_kit.iCodKit}, {QStringLiteral("TIPO"), bServico ? kServicoMontKit : kProdutoMontKit},
             {QStringLiteral("DESCR"), descr}},
            &erro);
        if (chave < 1)
            throw TErroBanco(erro.isEmpty() ? s("Não foi possível salvar o registro. Tente novamente.") : erro);
        uow.Confirma();
    }
    msg.Aviso(bServico ? s("Serviço incluído com sucesso.") : s("Produto incluído com sucesso."), kAviso);
    return true;
}

// Rewrites an item's quantity and unit price and derives the total from them: 2,5 at 4,00 stores
// 10,00. Works on the selected kit only, as the kit's key is part of the UPDATE's condition.
bool TMontKit::AlteraItem(int iCodIte, double dQtd, TCentavos valUni, const QString& sTipo)
{
    if (!TemKit())
        return false;
    if (dQtd <= 0) {
        m_p.Mensagens().Aviso(s("Quantidade inválida!"), kAviso);
        return false;
    }
    // Zero is accepted as a price, since loose items are created with it; only negative values are
    // refused.
    if (valUni.Centavos() < 0) {
        m_p.Mensagens().Aviso(s("Valor inválido!"), kAviso);
        return false;
    }
    const QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork uow(db);
    if (!prendeKit())
        return false;
    // Only a loose item changes its kind: a registered one's code names a product or a service.
    QSqlQuery q = Sql::Consulta(db,
                                QStringLiteral("UPDATE TAB_ITE_KIT SET CM_QTD_PEC = ?, CM_VAL_UNI = ?, CM_VAL_TOT = ?, "
                                               "CM_TIPO_ITE = IIF(COALESCE(CM_COD_EST, 0) <= 0, ?, CM_TIPO_ITE) "
                                               "WHERE CM_COD_ITE = ? AND CM_COD_KIT = ?"),
                                {dQtd, valUni.ParaColuna(), valUni.Vezes(dQtd).ParaColuna(),
                                 sTipo == kServicoMontKit ? kServicoMontKit : kProdutoMontKit, iCodIte, m_kit.iCodKit});
    // No row matched, so the item is gone from this kit, and the method leaves without confirming.
    // An sTipo other than the exact service word has been bound as a product.
    if (q.numRowsAffected() < 1) {
        m_p.Mensagens().Aviso(s("Esse item foi excluído do KIT em outra estação."), kAviso);
        return false;
    }
    uow.Confirma();
    return true;
}

bool TMontKit::ExcluiItem(int iCodIte, const QString& sDescricao)
{
    if (!TemKit() || iCodIte <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum produto para ser excluído do KIT."), kAviso);
        return false;
    }
    // Asked before the transaction opens, so nothing is held while the user decides.
    if (!m_p.Mensagens().Pergunta(s("Deseja excluir o produto:\r") + sDescricao + s("\rdo KIT selecionado?"), kPergunta))
        return false;
    TUnitOfWork uow(m_p.DBAUTO());
    // The row count is not looked at: an item already removed elsewhere also ends in true, as the
    // result for the kit is the same.
    Sql::Consulta(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_ITE_KIT WHERE CM_COD_ITE = ? AND CM_COD_KIT = ?"), {iCodIte, m_kit.iCodKit});
    uow.Confirma();
    return true;
}

bool TMontKit::GravaObs(const QString& sObs)
{
    if (!TemKit())
        return false;
    // Stored in capitals and cut to 200 characters; the same text goes to the table and to m_kit.
    const QString obs = sObs.toUpper().left(200);
    TUnitOfWork uow(m_p.DBAUTO());
    if (!prendeKit())
        return false;
    Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_KIT SET CM_OBS_KIT = ? WHERE CM_COD_KIT = ?"), {obs, m_kit.iCodKit});
    uow.Confirma();
    // Updated only after the commit, so the kit in memory never shows notes that were not stored.
    m_kit.sObs = obs;
    return true;
}

// Deletes the selected kit after a question and moves the selection to the one with the highest
// code. The result is true even when no kit remains.
bool TMontKit::ExcluiKit()
{
    IMensagens& msg = m_p.Mensagens();
    if (!TemKit()) {
        msg.Aviso(s("Nenhum KIT selecionado. Selecione um KIT antes de excluir."), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja excluir o KIT: ") + m_kit.sNome + QStringLiteral("?"), kPergunta))
        return false;
    // The deletion is left whole to TCadKit::ExcluiKit, with no TUnitOfWork opened here. If it
    // throws, m_kit keeps its selection because the reset comes after.
    TCadKit::ExcluiKit(m_p, m_kit.iCodKit);
    m_kit = TKit();
    msg.Informacao(s("O KIT foi excluído com sucesso!"), kInformacao);
    // With the last kit gone UltimoKit gives 0, Abre returns false and the notice about an empty
    // register appears.
    if (!Abre(UltimoKit()))
        msg.Informacao(s("Nenhum KIT cadastrado. Para cadastrar um KIT clique no botão: CRIAR KIT."), kInformacao);
    return true;
}

// Removes one application row from the selected kit. The kit's key in the DELETE keeps a code that
// belongs to another kit from being touched.
bool TMontKit::RemoveAplicacao(int iCodAplicacao)
{
    if (!TemKit() || iCodAplicacao <= 0) {
        m_p.Mensagens().Aviso(s("Nenhuma aplicação selecionada para ser removida."), kAviso);
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja remover aplicação selecionada?"), kPergunta))
        return false;
    TUnitOfWork uow(m_p.DBAUTO());
    Sql::Consulta(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_APLICACAO WHERE CM_COD_APLICACAO = ? AND CM_COD_KIT = ?"),
                  {iCodAplicacao, m_kit.iCodKit});
    uow.Confirma();
    m_p.Mensagens().Aviso(s("A aplicação foi removida com sucesso."), kAviso);
    return true;
}
