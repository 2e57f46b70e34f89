/*
 * Finds kits by name and vehicle application, reads their items and hands them to a document
 * through IDestinoKit, which says whether it accepts services and has one method for each of the
 * four item cases: product or service, catalogued or loose. A whole kit goes in with the
 * quantities stored in it, while a catalogued item picked alone has its quantity asked. The items
 * are read from the database again on each call, so no list is kept between calls. The stored kit
 * values change only in AtualizaValores, in one unit of work.
 */
#include "pickers/AddKit.h"

#include "core/Mensagens.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "pickers/DestinoKit.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"

#include <QSqlQuery>

namespace {
const QString kSemProdutosKit =
    QStringLiteral("O KIT selecionado não possui produtos. Não é possível incluir esse KIT em VENDAS/ORÇAMENTOS.");
const QString kServicosKit = QStringLiteral(
    "Os SERVIÇOS constantes nesse KIT não serão incluídos. Não é possível incluir SERVIÇOS em VENDAS/ORÇAMENTOS.");
const QString kSemItensKit = QStringLiteral("O Kit selecionado não possui itens.");
const QString kServicoNaVendaKit = QStringLiteral("Não é possível incluir serviços na VENDA e ORÇAMENTO DE VENDA.");
const QString kInativoKit = QStringLiteral("Esse produto do KIT está INATIVO. Deseja incluir o produto inativo?");
} // namespace

// Builds the text and appends the values in the order of their placeholders: name, simple
// application, then specific application. The caller should pass an empty list, since the values
// are added to whatever it holds. With no filter set there is no WHERE and all kits are listed.
QString TAddKit::SqlFiltro(const TFiltroKit& f, QVariantList& valores)
{
    QStringList onde;
    const QString nome = f.sNome.trimmed();
    if (!nome.isEmpty()) {
        // As typed or both sides in capitals; the text is the user's, wildcards included.
        onde << QStringLiteral("(K.CM_NOM_KIT LIKE ?%1 OR UPPER(K.CM_NOM_KIT) LIKE ?%1)").arg(FiltroLike::kEscape);
        // One value for each side of the OR: the text as typed, then its capitals for the UPPER
        // comparison.
        valores << FiltroLike::Contem(nome) << FiltroLike::Contem(nome.toUpper());
    }
    if (f.bAplicSimples) {
        onde << QStringLiteral("EXISTS (SELECT 1 FROM TAB_APLICACAO_KIT AK WHERE AK.CM_COD_KIT = K.CM_COD_KIT AND "
                               "AK.CM_DESCRICAO LIKE ?%1)")
                    .arg(FiltroLike::kEscape);
        valores << FiltroLike::Contem(f.sAplicSimples);
    }
    if (f.bAplicEspecifica) {
        // Every condition on one and the same row: -1 on the row holds for any value.
        QStringList linha{QStringLiteral("A.CM_COD_KIT = K.CM_COD_KIT"), QStringLiteral("A.CM_COD_KIT > 0")};
        const struct {
            const char* coluna;
            int valor;
        } codigos[] = {
            {"CM_COD_MONTADORA", f.iMontadora}, {"CM_COD_MODELO", f.iModelo},   {"CM_COD_VERSAO", f.iVersao},
            {"CM_COD_MOTOR", f.iMotor},         {"CM_COD_COMBUSTIVEL", f.iCombustivel},
            {"CM_COD_TRANSMISSAO", f.iTransmissao}, {"CM_COD_COR", f.iCor},
        };
        // A code of -1 in the filter adds no condition. With engine 5 chosen, a row for engine 5
        // or for -1 passes and a row for engine 7 does not. The column names come from the table
        // above, so only the codes need binding.
        for (const auto& c : codigos) {
            if (c.valor == -1)
                continue;
            linha << QStringLiteral("(A.%1 = ? OR A.%1 = -1)").arg(QString::fromLatin1(c.coluna));
            valores << c.valor;
        }
        if (f.iAno != -1) {
            // A range end of 0 (or none) is open: 2005 to 0 holds from 2005 on.
            linha << QStringLiteral("((COALESCE(A.CM_ANO_DE, 0) = 0 OR A.CM_ANO_DE <= ?) AND "
                                    "(COALESCE(A.CM_ANO_ATE, 0) = 0 OR ? <= A.CM_ANO_ATE))");
            // The year is bound twice, once for each end of the range. For 2010, a row from 2005
            // to 0 passes and one from 2005 to 2008 does not.
            valores << f.iAno << f.iAno;
        }
        // With all codes and the year at -1, only the two conditions on the kit's key remain, so
        // the filter then lists the kits that have at least one application row.
        onde << QStringLiteral("EXISTS (SELECT 1 FROM TAB_APLICACAO A WHERE %1)").arg(linha.join(QStringLiteral(" AND ")));
    }
    QString sql = QStringLiteral("SELECT K.CM_COD_KIT, K.CM_NOM_KIT, K.CM_OBS_KIT FROM TAB_CAD_KIT K");
    if (!onde.isEmpty())
        sql += QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" ORDER BY K.CM_NOM_KIT, K.CM_COD_KIT");
}

QList<TKit> TAddKit::Filtra(const TFiltroKit& f)
{
    QVariantList valores;
    const QString sql = SqlFiltro(f, valores);
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, valores);
    QList<TKit> r;
    while (q.next())
        r << TKit{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()};
    return r;
}

// Items come grouped by type and then in key order, which is also the order in which IncluiKit
// hands them over.
QList<TItemKit> TAddKit::Itens(int iCodKit)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_ITE, CM_TIPO_ITE, CM_COD_EST, CM_COD_PEC, CM_DES_ITE, CM_QTD_PEC, "
                                               "CM_VAL_UNI, CM_VAL_TOT FROM TAB_ITE_KIT WHERE CM_COD_KIT = ? "
                                               "ORDER BY CM_TIPO_ITE, CM_COD_ITE"),
                                {iCodKit});
    QList<TItemKit> r;
    while (q.next()) {
        TItemKit it;
        it.iCodIte = q.value(0).toInt();
        it.sTipo = q.value(1).toString().trimmed();
        it.iCodEst = q.value(2).isNull() ? 0 : q.value(2).toInt();
        it.sCodPec = q.value(3).toString().trimmed();
        it.sDescr = q.value(4).toString().trimmed();
        it.bQtdNula = q.value(5).isNull();
        it.dQtd = q.value(5).toDouble();
        it.valUni = TCentavos::DeColuna(q.value(6));
        it.valTot = TCentavos::DeColuna(q.value(7));
        r << it;
    }
    return r;
}

QStringList TAddKit::Aplicacoes(int iCodKit)
{
    QStringList r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_DESCRICAO FROM TAB_APLICACAO_KIT WHERE CM_COD_KIT = ? ORDER BY CM_COD_APLIC_KIT"),
                                {iCodKit});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QStringList TAddKit::Anos(int iAnoServidor)
{
    int ano = iAnoServidor + 1;
    if (ano < 2000)
        ano += 2000;
    QStringList r{QStringLiteral("TODOS")};
    for (int a = ano; a >= 1949; --a)
        r << QString::number(a);
    return r;
}

QString TAddKit::Quantidade(const TItemKit& it)
{
    // A kit item without a quantity goes as one, as the document would otherwise refuse it.
    if (it.bQtdNula || it.dQtd <= 0)
        return QStringLiteral("1");
    // Fifteen significant digits hide binary rounding noise without adding zeros, and the point
    // becomes a decimal comma: 2.5 goes as "2,5" and 3 as "3".
    return QString::number(it.dQtd, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Only the status "IN" raises the question; any other, including a null one, is accepted without
// asking. The answer holds for this one product, so a kit with two inactive products asks twice.
bool TAddKit::produtoAceito(int iCodEst)
{
    const QVariant status =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_STA_TUS FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {iCodEst});
    // A product no longer in the catalogue goes on as an active one: the document tells.
    if (status.toString().trimmed() != QLatin1String("IN"))
        return true;
    return m_p.Mensagens().Pergunta(kInativoKit, QStringLiteral("Pergunta"));
}

// Everything that can refuse the whole kit is checked before the question, and nothing reaches the
// document until it is answered. True means that the kit was confirmed, not that each item went
// in: services, loose products and declined inactive products may have been left out.
bool TAddKit::IncluiKit(IDestinoKit& destino, int iCodKit, bool bPcEstq, bool bAtuVal)
{
    if (iCodKit <= 0)
        return false;
    IMensagens& msg = m_p.Mensagens();
    const QList<TItemKit> itens = Itens(iCodKit);
    const bool servicos = destino.AceitaServicos();
    if (!servicos) {
        int produtos = 0;
        for (const TItemKit& it : itens)
            produtos += it.Produto() ? 1 : 0;
        // An empty kit also ends here when the document takes no services, so the separate test
        // for no items below serves only documents that accept them.
        if (produtos == 0) {
            msg.Aviso(kSemProdutosKit, QStringLiteral("Aviso"));
            return false;
        }
        // Some items are services: the user is told before the question that they will stay out,
        // and the loop then skips them silently.
        if (produtos < itens.size())
            msg.Aviso(kServicosKit, QStringLiteral("Aviso"));
    }
    if (itens.isEmpty()) {
        msg.Aviso(kSemItensKit, QStringLiteral("Aviso"));
        return false;
    }
    if (!msg.Pergunta(QStringLiteral("Deseja incluir o KIT selecionado?"), QStringLiteral("Pergunta")))
        return false;
    // Only remembered in the loop and told once after it, so a kit with several loose products
    // gives a single message.
    bool avulsoRecusado = false;
    for (const TItemKit& it : itens) {
        const QString qtd = Quantidade(it);
        if (!it.Produto()) {
            if (!servicos)
                continue;
            // A catalogued item goes by its key and carries bAtuVal along; a loose one has no key,
            // so its description and the kit's value are all the document gets.
            if (it.Cadastrado())
                destino.IncluiItemKitCadSv(qtd, it.iCodEst, it.valUni, bAtuVal);
            else
                destino.IncluiItemKitSv(qtd, it.sDescr, it.valUni);
        } else if (!it.Cadastrado()) {
            if (bPcEstq)
                avulsoRecusado = true;
            else
                destino.IncluiItemKit(qtd, it.sDescr, it.valUni);
        } else if (produtoAceito(it.iCodEst)) {
            destino.IncluiItemKitCad(qtd, it.iCodEst, it.valUni, bAtuVal);
        }
    }
    if (avulsoRecusado)
        msg.Informacao(QStringLiteral("Seu programa está configurado para aceitar apenas produtos previamente cadastrados no estoque.\r"
                                      "Existem produtos que não foram incluídos por não estarem previamente cadastrados no estoque."),
                       QStringLiteral("Informação"));
    return true;
}

void TAddKit::IncluiItem(IDestinoKit& destino, const TItemKit& it, bool bPcEstq, bool bAtuVal)
{
    IMensagens& msg = m_p.Mensagens();
    const bool servicos = destino.AceitaServicos();
    if (!it.Produto()) {
        if (!servicos) {
            msg.Informacao(kServicoNaVendaKit, QStringLiteral("Informação"));
            return;
        }
        if (!it.Cadastrado()) {
            destino.IncluiItemKitSv(Quantidade(it), it.sDescr, it.valUni);
            return;
        }
        QString qtd = QStringLiteral("1");
        if (msg.InformeQtd(m_p, qtd))
            destino.IncluiItemKitCadSv(qtd, it.iCodEst, it.valUni, bAtuVal);
        return;
    }
    if (!it.Cadastrado()) {
        if (bPcEstq)
            msg.Informacao(QStringLiteral("Seu programa está configurado para aceitar apenas produtos previamente cadastrados no estoque.\r"
                                          "O item selecionado não está cadastrado, portanto não pode ser incluído."),
                           QStringLiteral("Informação"));
        else
            destino.IncluiItemKit(Quantidade(it), it.sDescr, it.valUni);
        return;
    }
    if (!produtoAceito(it.iCodEst))
        return;
    QString qtd = QStringLiteral("1");
    if (msg.InformeQtd(m_p, qtd))
        destino.IncluiItemKitCad(qtd, it.iCodEst, it.valUni, bAtuVal);
}

int TAddKit::AtualizaValores(int iCodKit)
{
    IMensagens& msg = m_p.Mensagens();
    if (iCodKit <= 0) {
        msg.Aviso(QStringLiteral("Nenhum Kit selecionado para atualizar valores."), QStringLiteral("Aviso"));
        return -1;
    }
    // The kit's stored values are the kit assembly's data: its right, and a question first.
    if (!m_p.TemAutorizacao(kTelaMontagemKit)) {
        msg.Aviso(QStringLiteral("Você não possui acesso a essa função."), QStringLiteral("Aviso"));
        return -1;
    }
    if (!msg.Pergunta(QStringLiteral("Os valores dos itens do KIT selecionado serão substituídos pelos valores atuais do "
                                     "cadastro.\rDeseja atualizar os valores agora?"),
                      QStringLiteral("Pergunta")))
        return -1;
    int feitos = 0;
    TUnitOfWork uow(m_p.DBAUTO());
    for (const TItemKit& it : Itens(iCodKit)) {
        if (!it.Cadastrado())
            continue;
        const QVariant valor =
            it.Produto() ? Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_VAL_VND FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {it.iCodEst})
                         : Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_VAL_SV FROM TAB_CAD_SV WHERE CM_COD_SV = ?"), {it.iCodEst});
        if (!valor.isValid())
            continue; // no longer in the catalogue: the kit keeps its values
        const TCentavos unitario = TCentavos::DeColuna(valor);
        Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_ITE_KIT SET CM_VAL_UNI = ?, CM_VAL_TOT = ? WHERE CM_COD_ITE = ?"),
                      {unitario.ParaColuna(), unitario.Vezes(it.dQtd).ParaColuna(), it.iCodIte});
        ++feitos;
    }
    uow.Confirma();
    msg.Informacao(QStringLiteral("Valores atualizados com sucesso."), QStringLiteral("Informação"));
    return feitos;
}
