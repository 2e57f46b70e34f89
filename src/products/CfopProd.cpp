/*
 * Keeps the CFOP rows of one product in a TCadastro record set and, apart from it, maintains the
 * template rows stored under product -5. Carrega chooses the product and has to come before Novo,
 * because the list starts on product 0 and Novo refuses that. Edits stay pending in the record set
 * until Salva, where the hook antesDeSalvar normalises and checks the row. The template path
 * leaves the record set alone: DefineModelo gathers its answers through InformeTexto, then writes
 * with direct SQL in a unit of work. Both paths judge a code with VerificaCfop.
 */
#include "products/CfopProd.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "ui/Cadastro.h"

#include <QSqlQuery>

namespace {

const char* const kDescricaoCfopProd = "Uma DESCRIÇÃO do CFOP deve ser informada (Exemplo: VENDA, VENDA PARA FORA DO ESTADO, "
                                       "VENDA COM ST, DEVOLUÇÃO ).";
const QString kColCfop = QStringLiteral("CM_CFOP");
const QString kColDesCfop = QStringLiteral("CM_DES_CRI");

} // namespace

TCfopProd::TCfopProd(TDMPrincipal& principal, QObject* parent) : QObject(parent), m_p(principal)
{
    m_cad = std::make_unique<TCadastro>(
        m_p, TDefCadastro{QStringLiteral("TAB_CFOP_PROD"), QStringLiteral("CM_COD_CFOP_PROD"),
                          {QStringLiteral("CM_COD_EST"), kColCfop, kColDesCfop, QStringLiteral("CM_CFOP_PDR")},
                          QStringLiteral("CM_COD_CFOP_PROD"), QStringLiteral("CM_COD_EST = :CODEST"), {{QStringLiteral("CODEST"), 0}}});
    m_cad->MsgChave = s("Não foi possível salvar o registro. Tente novamente");
    m_cad->PerguntaFechar = s("Deseja salvar as alterações no cadastro de CFOPs do produto?");
    // A new row starts as not standard ('N'), whereas the template row written by DefineModelo
    // carries 'S'.
    m_cad->AposInserir = [](TCadastro& c) { c.DefineValor(QStringLiteral("CM_CFOP_PDR"), QStringLiteral("N")); };
    // The hook captures this; m_cad is owned by the same object, so the hook does not outlive what
    // it points to.
    m_cad->AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
}

TCfopProd::~TCfopProd() = default;

// Any key that is not positive becomes 0. Carrega(-5) therefore opens the list of product 0, and
// the template rows cannot be loaded and edited through this record set.
void TCfopProd::Carrega(int iCodEst)
{
    m_iCodEst = iCodEst > 0 ? iCodEst : 0;
    m_cad->DefineParametro(QStringLiteral("CODEST"), m_iCodEst);
    m_cad->Abre();
}

bool TCfopProd::Novo()
{
    if (m_iCodEst <= 0) {
        m_p.Mensagens().Aviso(s("Cadastre um produto antes de utilizar essa função."), QStringLiteral("AVISO"));
        return false;
    }
    return m_cad->Novo();
}

// Checks a trimmed copy, so callers have to trim the value they store. " 5102 " passes, "510" and
// an empty text give sTamanho, and "51a2" gives the digits notice.
QString TCfopProd::VerificaCfop(const QString& sCfop, const QString& sTamanho)
{
    const QString c = sCfop.trimmed();
    if (c.size() != 4)
        return sTamanho;
    if (!Texto::SoDigitos(c))
        return s("O CFOP deve conter apenas números.");
    return {};
}

// Runs from the record set's save; the text returned is the reason for refusing, and an empty one
// lets the row through.
QString TCfopProd::antesDeSalvar()
{
    TCadastro& c = *m_cad;
    const QString cfop = c.Valor(kColCfop).toString().trimmed();
    const QString erro = VerificaCfop(cfop, s("O CFOP deve ser informado com 4 digitos."));
    if (!erro.isEmpty())
        return erro;
    // The trimmed code and the capitalised description go back into the row before the duplicate
    // checks, so the texts compared are the ones that will be stored. A later refusal leaves them
    // in the row in this form.
    c.DefineValor(kColCfop, cfop);
    const QString des = c.Valor(kColDesCfop).toString().toUpper();
    c.DefineValor(kColDesCfop, des);
    if (des.trimmed().isEmpty())
        return s(kDescricaoCfopProd);
    // The row being edited does not count against itself.
    if (c.OutraLinhaCom(kColCfop, cfop))
        return s("Esse CFOP já foi utilizado para esse produto. O programa não permite CFOPs repetidos para o produto.");
    if (c.OutraLinhaCom(kColDesCfop, des, true))
        return s("Essa DESCRIÇÃO DE CFOP já foi utilizada para esse produto. O programa não permite descrições de CFOP "
                 "repetidas para o produto.");
    c.DefineValor(QStringLiteral("CM_COD_EST"), m_iCodEst);
    return {};
}

bool TCfopProd::Salva()
{
    if (!m_cad->Pendente())
        return true;
    return m_cad->Salva();
}

void TCfopProd::Cancela() { m_cad->Cancela(); }

bool TCfopProd::Exclui()
{
    // A row without a positive key is refused even when the list holds saved rows.
    if (m_cad->QuantidadeGravada() == 0 || m_cad->Chave() <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum CFOP selecionado para ser excluído"), kAviso);
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja excluir o CFOP selecionado?"), QStringLiteral("Pergunta")))
        return false;
    // Pending edits are dropped only after the user has agreed to delete, so answering no keeps
    // them.
    m_cad->Cancela();
    if (!m_cad->Exclui())
        return false;
    m_p.Mensagens().Aviso(s("O CFOP foi excluído com sucesso."), kAviso);
    return true;
}

bool TCfopProd::Pendente() const { return m_cad->Pendente(); }

bool TCfopProd::VerificaSalvar() { return m_cad->Fecha(); }

QList<QPair<QString, QString>> TCfopProd::Modelo() const
{
    QList<QPair<QString, QString>> r;
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT CM_CFOP, CM_DES_CRI FROM TAB_CFOP_PROD WHERE CM_COD_EST = -5 ORDER BY CM_COD_CFOP_PROD"));
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toString()});
    return r;
}

// sCfop is meaningful only when this returns true: the input box may already have filled it with a
// text that is then refused. An unset InformeTexto counts as a cancelled box.
bool TCfopProd::PedeCfop(const QString& sTitulo, const QString& sPrompt, QString& sCfop)
{
    if (!InformeTexto || !InformeTexto(sTitulo, sPrompt, QString(), sCfop))
        return false;
    const QString erro = VerificaCfop(sCfop, s("O CFOP deve conter 4 caracteres."));
    if (!erro.isEmpty()) {
        m_p.Mensagens().Aviso(erro, kAviso);
        return false;
    }
    sCfop = sCfop.trimmed();
    return true;
}

bool TCfopProd::DefineModelo()
{
    IMensagens& msg = m_p.Mensagens();
    const bool bExiste = !Modelo().isEmpty();
    // The existing template only changes which question is asked; declining either one ends here
    // with nothing written.
    if (bExiste) {
        if (!msg.Pergunta(s("Já existe um CFOP PADRÃO PARA NOVOS PRODUTOS cadastrado. Deseja substituí-lo?"), QStringLiteral("Pergunta")))
            return false;
    } else if (!msg.Pergunta(s("Essa função irá cadastrar um CFOP padrão, que será utilizado automaticamente ao cadastrar um "
                               "novo produto.\rDeseja continuar?"),
                             QStringLiteral("Pergunta"))) {
        return false;
    }
    QString cfop;
    if (!PedeCfop(QStringLiteral("Informe o CFOP"), QStringLiteral("Informe o CFOP"), cfop))
        return false;
    QString des;
    // InformeTexto needs no test here, because PedeCfop returns true only after calling it.
    if (!InformeTexto(s("Informe a Descrição do CFOP"), s("Informe a Descrição do CFOP"), QString(), des))
        return false;
    des = des.toUpper();
    if (des.trimmed().isEmpty()) {
        msg.Aviso(s(kDescricaoCfopProd), kAviso);
        return false;
    }
    // Every answer passed: only now does the old template go, with its replacement.
    TUnitOfWork uow(m_p.DBAUTO());
    // Removes all rows of product -5, so a template of several rows is replaced by the single row
    // inserted below.
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CFOP_PROD WHERE CM_COD_EST = -5"));
    QString erro;
    // A key of 0 or less means the insert failed. The throw then leaves before Confirma, so the
    // deletion above is not confirmed without its replacement.
    if (m_p.InsereIncrementa(QStringLiteral("TAB_CFOP_PROD"), QStringLiteral("CM_COD_CFOP_PROD"),
                             QStringLiteral("INSERT INTO TAB_CFOP_PROD (CM_COD_CFOP_PROD, CM_COD_EST, CM_CFOP, CM_DES_CRI, CM_CFOP_PDR) "
                                            "VALUES (:CHAVE, -5, :CFOP, :DESCR, 'S')"),
                             {{QStringLiteral("CFOP"), cfop}, {QStringLiteral("DESCR"), des}}, &erro)
        <= 0)
        throw TErroBanco(erro.isEmpty() ? s("Não foi possível salvar o registro. Tente novamente") : erro);
    uow.Confirma();
    return true;
}
