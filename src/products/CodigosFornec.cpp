/*
 * Edits the supplier codes of one product through a TCadastro record set, one row per supplier.
 * Carrega sets the product, Novo adds a row and asks for its supplier at once, and Salva writes it
 * after antesDeSalvar has approved it. A supplier key of 0 means none chosen yet, a state a row
 * may have while edited but not when saved. AlteraValor goes through the same Salva, so changing
 * only the value still runs all the checks on the row. The panel supplies the picker and the
 * inserting state as callbacks, and both may be unset.
 */
#include "products/CodigosFornec.h"

#include "database/ErroBanco.h"
#include "suppliers/Fornecedores.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace {
} // namespace

TCodigosFornec::TCodigosFornec(TDMPrincipal& principal, QObject* parent)
    : QObject(parent), m_p(principal)
{
    m_cad = std::make_unique<TCadastro>(
        m_p, TDefCadastro{QStringLiteral("TAB_FOR_NEC_PROD"), QStringLiteral("CM_COD_FOR_PROD"),
                          {QStringLiteral("CM_COD_EST"), QStringLiteral("CM_COD_FOR"), QStringLiteral("CM_COD_PROD"),
                           QStringLiteral("CM_ULT_VALOR"), QStringLiteral("CM_ULT_CMP")},
                          QStringLiteral("CM_COD_FOR_PROD"), QStringLiteral("CM_COD_EST = :CODEST"),
                          {{QStringLiteral("CODEST"), 0}}});
    m_cad->MsgChave = s("Não foi possível salvar o registro. Tente novamente.");
    m_cad->MsgErroBanco = m_cad->MsgChave;
    m_cad->PerguntaFechar = s("Deseja salvar as alterações no cadastro de códigos de fornecedor do produto?");
    // These defaults are what a row holds if the picker is cancelled: supplier 0, which
    // NomeFornecedor shows as the hint and antesDeSalvar refuses.
    m_cad->AposInserir = [this](TCadastro& c) {
        c.DefineValor(QStringLiteral("CM_COD_EST"), m_iCodEst);
        c.DefineValor(QStringLiteral("CM_ULT_VALOR"), 0.0);
        c.DefineValor(QStringLiteral("CM_ULT_CMP"), m_p.DataServidor());
        c.DefineValor(QStringLiteral("CM_COD_FOR"), 0);
    };
    m_cad->AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
}

TCodigosFornec::~TCodigosFornec() = default;

// Keys of 0 or less all become 0, the value semProduto reads as no product.
void TCodigosFornec::Carrega(int iCodEst)
{
    m_iCodEst = iCodEst > 0 ? iCodEst : 0;
    m_cad->DefineParametro(QStringLiteral("CODEST"), m_iCodEst);
    m_cad->Abre();
}

bool TCodigosFornec::semProduto()
{
    // A product being inserted has no key yet: its rows would be written under key 0.
    return m_iCodEst <= 0 || (ProdutoEmInsercao && ProdutoEmInsercao());
}

bool TCodigosFornec::Novo()
{
    if (semProduto()) {
        m_p.Mensagens().Aviso(s("Nenhum produto selecionado. Necessário um produto selecionado antes de criar um código de fornecedor."), kAviso);
        return false;
    }
    if (!m_cad->Novo())
        return false;
    // The result is ignored on purpose of the flow: a cancelled picker still leaves the new row
    // open, and the supplier can be chosen later with AlteraFornecedor before saving.
    AlteraFornecedor();
    return true;
}

bool TCodigosFornec::AlteraFornecedor()
{
    if (m_cad->Vazio()) {
        m_p.Mensagens().Aviso(s("Nenhum código de fornecedor selecionado para selecionar/alterar o fornecedor."), kAviso);
        return false;
    }
    // An unset picker is treated like a cancelled one, and the row keeps the supplier it had.
    const std::optional<TFornecedorEscolhido> f = SelecionaFornecedor ? SelecionaFornecedor() : std::nullopt;
    if (!f || f->iCodFor <= 0)
        return false;
    return m_cad->DefineValor(QStringLiteral("CM_COD_FOR"), f->iCodFor);
}

QString TCodigosFornec::antesDeSalvar()
{
    TCadastro& c = *m_cad;
    // Cleared on every attempt so that a column from an earlier refusal does not linger. Only a
    // blank code sets it again; the supplier refusals leave it empty.
    m_campoRecusa.clear();
    const QString codigo = c.Valor(QStringLiteral("CM_COD_PROD")).toString().toUpper();
    // The capitals are written back before the checks, so a refused save also leaves them in the
    // row. Blanks around the code are kept: " ab1" is stored as " AB1".
    c.DefineValor(QStringLiteral("CM_COD_PROD"), codigo.isNull() ? QString() : codigo);
    if (codigo.trimmed().isEmpty()) {
        m_campoRecusa = QStringLiteral("CM_COD_PROD");
        return s("O código do produto deve ser informado.");
    }
    if (c.Valor(QStringLiteral("CM_COD_FOR")).toInt() <= 0)
        return s("O fornecedor deve ser selecionado.");
    // A row being inserted is checked against the loaded product, a stored one against the product
    // in its own column.
    const bool novo = c.Estado() == TEstadoCadastro::Inserindo;
    QSqlQuery q(m_p.DBAUTO());
    // Only the supplier has to be unique within the product; two suppliers may use the same code.
    // The key condition keeps an edited row from counting itself: saving row 7 ignores row 7 but
    // finds another row with that supplier. A new row has no key to leave out and passes -1.
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_FOR_NEC_PROD WHERE CM_COD_EST = :EST AND CM_COD_FOR = :FORN "
                             "AND CM_COD_FOR_PROD <> :CHAVE"));
    q.bindValue(QStringLiteral(":EST"), novo ? m_iCodEst : c.Valor(QStringLiteral("CM_COD_EST")).toInt());
    q.bindValue(QStringLiteral(":FORN"), c.Valor(QStringLiteral("CM_COD_FOR")).toInt());
    q.bindValue(QStringLiteral(":CHAVE"), novo ? -1 : c.Chave());
    Executa(q);
    if (q.next() && q.value(0).toInt() > 0)
        return s("Esse fornecedor já foi informado na lista. Não é possível repetir o fornecedor na relação de códigos de um produto.");
    if (novo)
        c.DefineValor(QStringLiteral("CM_COD_EST"), m_iCodEst);
    return {};
}

bool TCodigosFornec::Salva()
{
    // The product is required only when something is pending; otherwise the call goes straight to
    // the record set.
    if (m_cad->Pendente() && semProduto()) {
        m_p.Mensagens().Aviso(s("Nenhum produto selecionado. Necessário um produto selecionado antes de criar um código de fornecedor."), kAviso);
        return false;
    }
    return m_cad->Salva();
}

void TCodigosFornec::Cancela()
{
    m_cad->Cancela();
    m_cad->Abre();
}

bool TCodigosFornec::Apaga()
{
    if (m_cad->QuantidadeGravada() == 0 || m_cad->Chave() <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum código de fornecedor selecionado para ser apagado."), kAviso);
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja apagar esse código de fornecedor?"), QStringLiteral("Pergunta")))
        return false;
    if (!m_cad->Exclui())
        return false;
    m_p.Mensagens().Informacao(s("O código de fornecedor foi apagado com sucesso."), s("Informação"));
    return true;
}

// Returns false without changing the row if the right is missing, the value box is cancelled or
// the zero question is declined. Once the value is set, a refusal in Salva leaves it pending in
// the row.
bool TCodigosFornec::AlteraValor()
{
    if (m_cad->Vazio() || m_cad->Atual() < 0)
        return false;
    if (!m_p.TemAutorizacao(238))
        return false;
    const double atual = m_cad->Valor(QStringLiteral("CM_ULT_VALOR")).toDouble();
    const std::optional<double> informado = m_p.DevolveValor(atual);
    if (!informado)
        return false;
    const TCentavos valor = TCentavos::DeReais(*informado);
    // Zero and negative amounts share one path: typing -5 asks about R$0,00 and, if accepted,
    // stores 0.0 rather than -5.
    if (!valor.Positivo() && !m_p.Mensagens().Pergunta(s("Deseja atualizar o valor com R$0,00?"), QStringLiteral("Pergunta")))
        return false;
    m_cad->DefineValor(QStringLiteral("CM_ULT_VALOR"), valor.Positivo() ? valor.ParaColuna() : QVariant(0.0));
    // Saves the whole row, so other edits pending on it are written together with the value.
    return Salva();
}

bool TCodigosFornec::Pendente() const
{
    return m_cad->Pendente();
}

bool TCodigosFornec::VerificaSalvar()
{
    return m_cad->Fecha();
}

QString TCodigosFornec::TextoSemFornecedor()
{
    return s("Duplo click na grade para selecionar o Fornecedor");
}

// Looks the name up on each call and cuts it to 150 characters. Keys below 1 return the hint
// without reading the database.
QString TCodigosFornec::NomeFornecedor(int linha) const
{
    const int iCodFor = m_cad->ValorEm(linha, QStringLiteral("CM_COD_FOR")).toInt();
    if (iCodFor < 1)
        return TextoSemFornecedor();
    try {
        return TFornecedores(m_p).Nome(iCodFor).left(150);
    } catch (const TErroBanco&) {
        return {}; // drawn in a grid: a failed read shows no name
    }
}
