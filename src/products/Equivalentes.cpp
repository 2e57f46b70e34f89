/*
 * Keeps the equivalent codes of one product as rows of a TCadastro filtered by the product key.
 * Carrega sets that key in m_iCodEst, and Novo, Salva and antesDeSalvar all rely on it.
 * antesDeSalvar, handed over as the check before saving, puts the code in capitals, refuses blanks
 * and repetitions, and ties the row to the product.
 */
#include "products/Equivalentes.h"

#include "database/ErroBanco.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace {
} // namespace

TEquivalentes::TEquivalentes(TDMPrincipal& principal, QObject* parent) : QObject(parent), m_p(principal)
{
    m_cad = std::make_unique<TCadastro>(
        m_p, TDefCadastro{QStringLiteral("TAB_COD_EQV_PROD"), QStringLiteral("CM_COD_CTR_EQV"),
                          {QStringLiteral("CM_COD_EST"), QStringLiteral("CM_COD_EQV")}, QStringLiteral("CM_COD_CTR_EQV"),
                          QStringLiteral("CM_COD_EST = :CODEST"), {{QStringLiteral("CODEST"), 0}}});
    m_cad->MsgChave = s("Não foi possível salvar o registro, tente novamente.");
    m_cad->MsgErroBanco = m_cad->MsgChave;
    m_cad->PerguntaFechar = s("Deseja salvar as alterações no cadastro de códigos equivalentes do produto?");
    m_cad->AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
}

// Defined where TCadastro is a complete type, which the unique_ptr needs to delete it.
TEquivalentes::~TEquivalentes() = default;

void TEquivalentes::Carrega(int iCodEst)
{
    m_iCodEst = iCodEst > 0 ? iCodEst : 0;
    // Must precede Abre, which would otherwise open the list with the former product's key.
    m_cad->DefineParametro(QStringLiteral("CODEST"), m_iCodEst);
    m_cad->Abre();
}

QString TEquivalentes::MaiusculasAZ(const QString& texto)
{
    QString r = texto;
    // The loop changes the copy r through a reference; texto is untouched. The offset between the
    // two alphabets does the work: 'c' is 99 - 97 + 65 = 67, which is 'C'.
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

bool TEquivalentes::Novo()
{
    if (m_iCodEst <= 0 || (ProdutoEmInsercao && ProdutoEmInsercao())) {
        m_p.Mensagens().Aviso(s("Só é possível definir Códigos equivalentes para produtos cadastrados!"), kAviso);
        return false;
    }
    return m_cad->Novo();
}

QString TEquivalentes::antesDeSalvar()
{
    TCadastro& c = *m_cad;
    // Converted before the search below, so "ab1" is found to repeat a stored "AB1".
    const QString codigo = MaiusculasAZ(c.Valor(QStringLiteral("CM_COD_EQV")).toString());
    if (codigo.trimmed().isEmpty())
        return s("O Código Equivalente deve ser preenchida.");
    c.DefineValor(QStringLiteral("CM_COD_EQV"), codigo);
    // The row being edited is not counted against itself: saving it unchanged is no repetition.
    QSqlQuery q(m_p.DBAUTO());
    // The search stays within the product: two products may share the same code.
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_COD_EQV_PROD WHERE CM_COD_EQV = :EQV AND CM_COD_EST = :EST "
                             "AND CM_COD_CTR_EQV <> :CHAVE"));
    q.bindValue(QStringLiteral(":EQV"), codigo);
    q.bindValue(QStringLiteral(":EST"), m_iCodEst);
    // A row being inserted has no key, and -1 leaves no stored row out of the count.
    q.bindValue(QStringLiteral(":CHAVE"), c.Estado() == TEstadoCadastro::Inserindo ? -1 : c.Chave());
    Executa(q);
    if (q.next() && q.value(0).toInt() > 0)
        return s("Código Equivalente repetido.\rO Código Equivalente não pode repetir para o mesmo produto.");
    // Written for edited rows as well as new ones, and only once every check has passed.
    c.DefineValor(QStringLiteral("CM_COD_EST"), m_iCodEst);
    return {};
}

bool TEquivalentes::Salva()
{
    // Nothing to save counts as success, even with no product loaded, so the caller can go on
    // without a notice.
    if (!m_cad->Pendente())
        return true;
    if (m_iCodEst <= 0 || (ProdutoEmInsercao && ProdutoEmInsercao())) {
        m_p.Mensagens().Aviso(s("Só é possível definir Códigos equivalentes para produtos cadastrados!"), kAviso);
        return false;
    }
    return m_cad->Salva();
}

void TEquivalentes::Cancela()
{
    m_cad->Cancela();
}

bool TEquivalentes::Exclui()
{
    if (m_cad->QuantidadeGravada() == 0 || m_cad->Chave() <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum Código Equivalente selecionado para ser excluído"), kAviso);
        return false;
    }
    // Asked before the typing is dropped: answering no leaves the row as it was being edited.
    if (!m_p.Mensagens().Pergunta(s("Deseja excluir o Código Equivalente selecionado?"), QStringLiteral("Pergunta")))
        return false;
    // "Excluir" is on while a row is typed over: the typing goes with the row.
    m_cad->Cancela();
    // A failed deletion returns without the success notice; the typing is already gone by then.
    if (!m_cad->Exclui())
        return false;
    m_p.Mensagens().Aviso(s("O Código Equivalente foi excluído com sucesso."), kAviso);
    return true;
}

bool TEquivalentes::Pendente() const
{
    return m_cad->Pendente();
}

bool TEquivalentes::VerificaSalvar()
{
    return m_cad->Fecha();
}
