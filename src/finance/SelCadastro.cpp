/*
 * Runs a list query built from a definition (table, key, shown columns, titles, order) and keeps
 * the key of the row picked from it. Abre has to run first, or there are no rows for Linhas,
 * Codigo and Seleciona to work on. The key travels as one more column after the shown ones, so its
 * position follows from their number. The static methods at the end only supply definitions.
 */
#include "finance/SelCadastro.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "ui/ModeloConsulta.h"
#include "core/Utf8.h"

#include <QSqlQuery>

TSelCadastro::TSelCadastro(TDMPrincipal& principal, TDefSelecao def)
    : m_p(principal), m_def(std::move(def)), m_modelo(std::make_unique<TModeloConsulta>())
{
}

// Defined here because the header only declares TModeloConsulta, and unique_ptr needs the complete
// type to delete it.
TSelCadastro::~TSelCadastro() = default;

void TSelCadastro::Abre(int iExclui)
{
    // The lists are the code's own: table, columns and order are fixed texts.
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 <> :EXCLUI ORDER BY %4")
                  .arg(m_def.colunas.join(QStringLiteral(", ")), m_def.sChave, m_def.sTabela, m_def.sOrdem));
    // The condition stays in the query either way: with nothing to leave out it compares with -1,
    // which drops no row as long as the keys are positive.
    q.bindValue(QStringLiteral(":EXCLUI"), iExclui > 0 ? iExclui : -1);
    Executa(q);
    m_modelo->setQuery(std::move(q));
    // All rows: a few dozen at most, and the list is chosen from as a whole.
    while (m_modelo->canFetchMore())
        m_modelo->fetchMore();
    for (int i = 0; i < m_def.titulos.size(); ++i)
        m_modelo->setHeaderData(i, Qt::Horizontal, m_def.titulos.at(i));
}

int TSelCadastro::Linhas() const
{
    return m_modelo->rowCount();
}

int TSelCadastro::Codigo(int linha) const
{
    return m_modelo->index(linha, ColunaChave()).data().toInt();
}

// A refusal leaves an earlier choice in place.
bool TSelCadastro::Seleciona(int linha)
{
    if (linha < 0 || linha >= Linhas()) {
        if (!m_def.sVazia.isEmpty())
            m_p.Mensagens().Aviso(m_def.sVazia, kAviso);
        return false;
    }
    m_escolha = Codigo(linha);
    return true;
}

// With no text in sVazia, Seleciona refuses without a notice.
TDefSelecao TSelCadastro::BcoConta()
{
    // Listed by the name it shows, whether or not an account is left out.
    return {QStringLiteral("TAB_CAD_BCO"), QStringLiteral("CM_COD_BCO"), {QStringLiteral("CM_NOME_CTA")}, {s("Banco/Conta")},
            QStringLiteral("CM_NOME_CTA"), QString()};
}

TDefSelecao TSelCadastro::BcoCta()
{
    return {QStringLiteral("TAB_CAD_BCO"),         QStringLiteral("CM_COD_BCO"), {QStringLiteral("CM_DES_BCO")}, {s("Banco/Conta")},
            QStringLiteral("CM_DES_BCO"),
            s("Nenhum banco/conta na grade para ser selecionado.")};
}

TDefSelecao TSelCadastro::Operadora()
{
    return {QStringLiteral("TAB_CAD_OPE"),         QStringLiteral("CM_COD_OPE"), {QStringLiteral("CM_NOM_OPE")}, {s("Operadora")},
            QStringLiteral("CM_NOM_OPE"),
            s("Nenhuma operadora na grade para ser selecionada.")};
}

TDefSelecao TSelCadastro::Bandeira()
{
    return {QStringLiteral("TAB_CAD_BND"),         QStringLiteral("CM_COD_BND"), {QStringLiteral("CM_NOM_BND")}, {s("Bandeira")},
            QStringLiteral("CM_NOM_BND"),
            s("Nenhuma BANDEIRA na grade para ser selecionada.")};
}

// Three shown columns put the key at index 3, against 1 in the other pickers.
TDefSelecao TSelCadastro::Cartao()
{
    return {QStringLiteral("TAB_CAD_CARD"),
            QStringLiteral("CM_COD_CARD"),
            {QStringLiteral("CM_BND_CARD"), QStringLiteral("CM_NOM_OPE"), QStringLiteral("CM_TIP_CARD")},
            {s("Bandeira"), s("Operadora"), s("Tipo")},
            QStringLiteral("CM_BND_CARD, CM_TIP_CARD"),
            s("Nenhum CARTÃO na grade para ser selecionada.")};
}
