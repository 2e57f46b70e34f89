/*
 * Maintains the register of loose items, offers them for picking and writes the pick into an
 * invoice. The register class only sets rules on a generic TCadastro, which does the editing and
 * saving. In the pick class, Abre loads the rows and Seleciona turns a row index into a choice, so
 * Abre has to run first. AdicionaNaFatura takes that choice from the closed window and passes its
 * description and value to InsereNaFatura, which does the database work.
 */
#include "invoicing/ItensAvulsos.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "money/TotaisFatura.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
// Abre spells these two columns out again in its SQL, so a renamed column has to change there too.
const QString kDesItensAvulsos = QStringLiteral("CM_DES_CRI");
const QString kValItensAvulsos = QStringLiteral("CM_VAL_OR");
} // namespace

TCadItemAvulso::TCadItemAvulso(TDMPrincipal& principal)
    : m_p(principal),
      m_cad(principal, TDefCadastro{QStringLiteral("TAB_ITEM_AVULSO"),
                                    QStringLiteral("CM_COD_ITEM"),
                                    {kDesItensAvulsos, kValItensAvulsos},
                                    kDesItensAvulsos})
{
    m_cad.Obrigatorio(kDesItensAvulsos, s("A descrição do item deve ser preenchida."));
    m_cad.Maiusculas(kDesItensAvulsos);
    m_cad.SemRepetir(kDesItensAvulsos, s("Esse item já está cadastrado. O programa não permite itens repetidos."));
    m_cad.Rotulo(kDesItensAvulsos, s("Item"));
    m_cad.Rotulo(kValItensAvulsos, s("Valor"));
    m_cad.PerguntaFechar = s("Deseja salvar as alterações no cadastro de itens?");
    m_cad.AntesDeSalvar = [](TCadastro& c) {
        // Kept trimmed, so the rule compares what the user sees.
        const QString sDes = c.Valor(kDesItensAvulsos).toString();
        // Written back only when trimming changes something: " TAXA " becomes "TAXA", while "TAXA"
        // is left alone.
        if (sDes.trimmed() != sDes)
            c.DefineValor(kDesItensAvulsos, sDes.trimmed());
        return QString();
    };
}

bool TCadItemAvulso::Apaga()
{
    // A row still being inserted is not stored yet, so it is dropped without a question, and the
    // result is false because nothing was deleted.
    if (m_cad.Estado() == TEstadoCadastro::Inserindo) {
        m_cad.Cancela();
        return false;
    }
    if (m_cad.Chave() <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum item cadastrado para ser apagado."), kAviso);
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja apagar esse item?"), kPergunta))
        return false;
    // Pending edits are dropped only after the Yes, so a No leaves the user's typing as it was.
    m_cad.Cancela();
    return m_cad.Exclui();
}

void TAddItemAvulso::Abre(const QString& sPesquisa)
{
    // Emptied before the query, so a failed search cannot leave the rows of an earlier one to be
    // picked.
    m_itens.clear();
    const QString texto = sPesquisa.trimmed();
    QVariantList valores;
    QString sql = QStringLiteral("SELECT CM_COD_ITEM, CM_DES_CRI, CM_VAL_OR FROM TAB_ITEM_AVULSO");
    if (!texto.isEmpty()) {
        sql += QStringLiteral(" WHERE CM_DES_CRI LIKE ") + FiltroLike::kParametro;
        // "taxa" is bound as "%taxa%". A blank text adds neither the condition nor a value, which
        // keeps parameters and values matched.
        valores << QLatin1Char('%') + texto + QLatin1Char('%');
    }
    sql += QStringLiteral(" ORDER BY CM_DES_CRI");
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, valores);
    while (q.next())
        m_itens.append({q.value(0).toInt(), q.value(1).toString().trimmed(), TCentavos::DeColuna(q.value(2))});
}

bool TAddItemAvulso::Seleciona(int iLinha)
{
    IMensagens& msg = m_p.Mensagens();
    // A pick left without a value chooses nothing, whatever an earlier pick chose.
    m_escolha.reset();
    if (m_itens.isEmpty()) {
        msg.Aviso(s("Nenhum item na grade para ser selecionado."), kAviso);
        return false;
    }
    if (iLinha < 0 || iLinha >= m_itens.size())
        return false;
    const TItem& item = m_itens.at(iLinha);
    // Clears the amount of an earlier prompt, which other code could otherwise take for this one.
    m_p.dValorInformado = -1;
    double valor = 0;
    if (!msg.InformeValorCancelavel(m_p, item.dValor.Reais(), valor))
        return false; // left without a value: back to the list
    m_p.dValorInformado = valor;
    if (valor < 0)
        return false;
    // Tested in cents, the unit the invoice stores, so an amount that converts to zero cents also
    // asks.
    if (TCentavos::DeReais(valor).Zero() &&
        !msg.Pergunta(s("O valor informado foi igual a ZERO. Deseja continuar?"), kPergunta))
        return false;
    // The choice is a copy: an item suggested at 50.00 and given 35.00 is chosen at 35.00, and its
    // row in the list keeps 50.00.
    m_escolha = TItem{item.iCodItem, item.sDescricao, TCentavos::DeReais(valor)};
    return true;
}

int ItensAvulsos::InsereNaFatura(TDMPrincipal& principal, int iCodFatura, const QString& sDescricao, TCentavos dValor)
{
    TUnitOfWork u(principal.DBAUTO());
    // Comes after the unit opens and before the insert, so everything from here to Confirma
    // belongs to one transaction.
    TotaisFatura::Prende(principal, iCodFatura);
    QString erro;
    const int iCodItem = principal.InsereLinhaIncrementa(
        QStringLiteral("TAB_ITENS_FATURA"), QStringLiteral("CM_COD_ITEM_FATURA"),
        {{QStringLiteral("CM_COD_FATURA"), iCodFatura},
         {QStringLiteral("CM_TIP_DOC"), QStringLiteral("AVULSO")},
         {QStringLiteral("CM_CART_ERA"), QStringLiteral("N")},
         {QStringLiteral("CM_DES_CRI"), sDescricao.left(100)},
         {QStringLiteral("CM_COD_OS"), -1},
         {QStringLiteral("CM_COD_VND"), -1},
         {QStringLiteral("CM_COD_REC_AVU"), -1},
         {QStringLiteral("CM_VALOR_DOC"), dValor.ParaColuna()}},
        &erro);
    // Throwing here skips Confirma, so the unit ends without being committed.
    if (iCodItem < 1)
        throw TErroBanco(erro);
    // Has to follow the insert, or the totals would miss the new item.
    TotaisFatura::Recalcula(principal, iCodFatura);
    u.Confirma();
    return iCodItem;
}

int ItensAvulsos::AdicionaNaFatura(TDMPrincipal& principal, QWidget* janela, int iCodFatura, bool bSemDireito)
{
    if (!bSemDireito && !principal.TemAutorizacao(kTelaItemAvulso))
        return -1;
    const std::optional<TAddItemAvulso::TItem> item =
        Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmAddItemAvulso"), principal, janela).Escolha<TAddItemAvulso::TItem>();
    // Empty when the window closed without a choice; the key test also turns away a default TItem,
    // whose key is 0.
    if (!item || item->iCodItem < 1)
        return -1;
    return InsereNaFatura(principal, iCodFatura, item->sDescricao, item->dValor);
}
