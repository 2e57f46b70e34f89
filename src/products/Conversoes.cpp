/*
 * Keeps the unit conversions of one product at a time as rows of a TCadastro, and also converts a
 * quantity straight from the table. Carrega has to come first: it sets m_iCodEst, which filters
 * the list and which Novo and Salva test before they let a row through. antesDeSalvar is handed to
 * the TCadastro as its check before saving; it normalises the unit, quantity and factor in the row
 * and answers with a text when the row is refused. QuantidadeConvertida is static and reads the
 * stored rows itself, so it needs no loaded list and sees nothing still being typed.
 */
#include "products/Conversoes.h"

#include "database/ErroBanco.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace {
} // namespace

TConversoes::TConversoes(TDMPrincipal& principal, QObject* parent) : QObject(parent), m_p(principal)
{
    // CODEST starts at 0, the value that stands for no product here, until Carrega gives it a key.
    m_cad = std::make_unique<TCadastro>(
        m_p, TDefCadastro{QStringLiteral("TAB_PROD_CONV"), QStringLiteral("CM_COD_CONV"),
                          {QStringLiteral("CM_COD_EST"), QStringLiteral("CM_UNI_DAD_CMP"), QStringLiteral("CM_FAT_CONV"),
                           QStringLiteral("CM_QTD_CONV")},
                          QStringLiteral("CM_COD_CONV"), QStringLiteral("CM_COD_EST = :CODEST"), {{QStringLiteral("CODEST"), 0}}});
    m_cad->MsgChave = s("Não foi possível salvar a conversão. Tente novamente.");
    m_cad->MsgErroBanco = m_cad->MsgChave;
    m_cad->PerguntaFechar = s("Deseja salvar as alterações no cadastro de conversões do produto?");
    // The lambda reads m_iCodEst when it runs, not when it is set, so a new row gets the product
    // loaded at that moment.
    m_cad->AposInserir = [this](TCadastro& c) {
        c.DefineValor(QStringLiteral("CM_COD_EST"), m_iCodEst);
        c.DefineValor(QStringLiteral("CM_QTD_CONV"), 1.0);
        c.DefineValor(QStringLiteral("CM_FAT_CONV"), QStringLiteral("M"));
    };
    m_cad->AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
}

// Defined here because the header only declares TCadastro; the unique_ptr needs the complete type
// to delete it.
TConversoes::~TConversoes() = default;

void TConversoes::Carrega(int iCodEst)
{
    // Negative keys become 0, so one test for "no product" is enough elsewhere.
    m_iCodEst = iCodEst > 0 ? iCodEst : 0;
    // The parameter is set before Abre so that the list opens for the new product, not the
    // previous one.
    m_cad->DefineParametro(QStringLiteral("CODEST"), m_iCodEst);
    m_cad->Abre();
}

bool TConversoes::Novo()
{
    // A product being inserted has no key yet: its rows would be written under key 0.
    if (m_iCodEst <= 0 || (ProdutoEmInsercao && ProdutoEmInsercao())) {
        m_p.Mensagens().Aviso(s("Nenhum produto selecionado. Necessário um produto selecionado antes de criar uma conversão."), kAviso);
        return false;
    }
    return m_cad->Novo();
}

// Returns an empty text when the row may be saved, otherwise the reason for refusing it. The
// normalised values are written back into the row along the way, so a row refused late already
// shows its unit in capitals.
QString TConversoes::antesDeSalvar()
{
    TCadastro& c = *m_cad;
    // Stored in capitals because QuantidadeConvertida searches in capitals: "cx" is kept as "CX".
    const QString unidade = c.Valor(QStringLiteral("CM_UNI_DAD_CMP")).toString().toUpper();
    c.DefineValor(QStringLiteral("CM_UNI_DAD_CMP"), unidade);
    // Spaces do not count towards the two characters: "K " has a trimmed size of 1 and is refused.
    if (unidade.trimmed().size() < 2)
        return s("A unidade de entrada deve possuir no mínimo 2 caracteres.");
    bool ok = false;
    const double qtd = c.Valor(QStringLiteral("CM_QTD_CONV")).toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || qtd <= 0)
        return s("A coluna: POR - deve ser informada com um valor maior que zero.");
    c.DefineValor(QStringLiteral("CM_QTD_CONV"), qtd);
    // The entry windows read only "M" and "D"; anything else would convert wrongly unnoticed.
    const QString fator = FatorDoTexto(c.Valor(QStringLiteral("CM_FAT_CONV")).toString());
    if (fator.isEmpty())
        return s("O fator de conversão deve ser Multiplicar ou Dividir.");
    c.DefineValor(QStringLiteral("CM_FAT_CONV"), fator);
    const bool novo = c.Estado() == TEstadoCadastro::Inserindo;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_PROD_CONV WHERE CM_COD_EST = :EST AND CM_UNI_DAD_CMP = :UNI "
                             "AND CM_COD_CONV <> :CHAVE"));
    // A new row is checked against the loaded product, an edited one against the product it
    // already belongs to.
    q.bindValue(QStringLiteral(":EST"), novo ? m_iCodEst : c.Valor(QStringLiteral("CM_COD_EST")).toInt());
    q.bindValue(QStringLiteral(":UNI"), unidade);
    // An edited row must not count as its own duplicate; a new one has no key yet, and -1 stands
    // in so that no stored row is left out.
    q.bindValue(QStringLiteral(":CHAVE"), novo ? -1 : c.Chave());
    Executa(q);
    if (q.next() && q.value(0).toInt() > 0)
        return s("Já existe uma conversão cadastrada com essa unidade de entrada.");
    if (novo)
        c.DefineValor(QStringLiteral("CM_COD_EST"), m_iCodEst);
    return {};
}

bool TConversoes::Salva()
{
    // The product is only demanded when something is pending; otherwise the call goes straight on
    // to the TCadastro.
    if (m_cad->Pendente() && (m_iCodEst <= 0 || (ProdutoEmInsercao && ProdutoEmInsercao()))) {
        m_p.Mensagens().Aviso(s("Nenhum produto selecionado. Necessário um produto selecionado antes de criar uma conversão."), kAviso);
        return false;
    }
    return m_cad->Salva();
}

void TConversoes::Cancela()
{
    m_cad->Cancela();
}

bool TConversoes::Apaga()
{
    // Covers both an empty list and a current row that was never stored, which has no key to
    // delete by.
    if (m_cad->QuantidadeGravada() == 0 || m_cad->Chave() <= 0) {
        m_p.Mensagens().Aviso(s("Nenhuma conversão selecionada para ser apagada."), kAviso);
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja apagar esse cadastro de conversão?"), QStringLiteral("Pergunta")))
        return false;
    if (!m_cad->Exclui())
        return false;
    m_p.Mensagens().Aviso(s("A conversão foi apagada com sucesso."), kAviso);
    return true;
}

bool TConversoes::Pendente() const
{
    return m_cad->Pendente();
}

bool TConversoes::VerificaSalvar()
{
    return m_cad->Fecha();
}

// Matches the stored letter exactly; any other value comes back unchanged, so an unexpected one
// stays visible.
QString TConversoes::TextoFator(const QString& sFator)
{
    if (sFator == QLatin1String("M"))
        return QStringLiteral("Multiplicar");
    if (sFator == QLatin1String("D"))
        return QStringLiteral("Dividir");
    return sFator;
}

// More tolerant than TextoFator: spaces and case are ignored, so " dividir " gives "D". Any other
// text gives an empty string, which antesDeSalvar turns into a refusal.
QString TConversoes::FatorDoTexto(const QString& sTexto)
{
    const QString t = sTexto.trimmed();
    if (t.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("Multiplicar"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("M");
    if (t.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("Dividir"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("D");
    return {};
}

// With a quantity of 24 and a stored 12, "M" gives 288 and "D" gives 2.
double TConversoes::QuantidadeConvertida(TDMPrincipal& principal, int iCodEst, const QString& sUnidade, double dQtd)
{
    QSqlQuery q(principal.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_FAT_CONV, CM_QTD_CONV FROM TAB_PROD_CONV WHERE CM_COD_EST = :EST AND CM_UNI_DAD_CMP = :UNI"));
    q.bindValue(QStringLiteral(":EST"), iCodEst);
    q.bindValue(QStringLiteral(":UNI"), sUnidade.trimmed().toUpper());
    Executa(q);
    if (!q.next())
        return dQtd;
    const double fator = q.value(1).toDouble();
    // A NULL quantity reads as 0, so this also keeps the division below from dividing by zero.
    if (fator <= 0)
        return dQtd;
    // Only an exact "D" divides; every other stored factor multiplies.
    return q.value(0).toString() == QLatin1String("D") ? dQtd / fator : dQtd * fator;
}
