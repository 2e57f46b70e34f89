/*
 * Keeps the rows linking one service to vehicle models, on top of a TCadastro that holds the
 * current row and does the saving. Carrega sets m_iCodSv, which filters the list, is stamped on
 * new rows and guards the operations that add them. Since rows need a saved service, EntraGrade
 * and Novo pass through confirmaServico, which can have the register save first through the
 * callbacks. Saves, whether typed or picked in CadVeiculos, meet the same checks in antesDeSalvar.
 */
#include "services/VeiculosSv.h"

#include "database/ErroBanco.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace {
QString msgRepetido()
{
    return s("Você ja adicionou esse veículo a relação, o programa não permite repetir veículos na relação.");
}
} // namespace

TVeiculosSv::TVeiculosSv(TDMPrincipal& principal, QObject* parent)
    : QObject(parent), m_p(principal)
{
    // The filter parameter starts at 0, matching the initial m_iCodSv, until Carrega supplies a
    // service key.
    m_cad = std::make_unique<TCadastro>(
        m_p, TDefCadastro{QStringLiteral("TAB_VEC_SV"), QStringLiteral("CM_COD_VEC_SV"),
                          {QStringLiteral("CM_COD_VEC"), QStringLiteral("CM_COD_SV")},
                          QStringLiteral("CM_COD_VEC_SV"), QStringLiteral("CM_COD_SV = :CODSV"),
                          {{QStringLiteral("CODSV"), 0}}});
    m_cad->MsgChave = s("Não foi possível salvar o registro. Tente novamente.");
    m_cad->MsgErroBanco = m_cad->MsgChave;
    // Both hooks capture this, which holds because the TCadastro is owned by this object.
    m_cad->AposInserir = [this](TCadastro& c) { c.DefineValor(QStringLiteral("CM_COD_SV"), m_iCodSv); };
    m_cad->AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
}

// Defined here, where TCadastro is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TVeiculosSv::~TVeiculosSv() = default;

void TVeiculosSv::Carrega(int iCodSv)
{
    // Negative keys become 0, so the tests for "no service" have one value to meet. The parameter
    // must be set before Abre, which reads the list with it.
    m_iCodSv = iCodSv > 0 ? iCodSv : 0;
    m_cad->DefineParametro(QStringLiteral("CODSV"), m_iCodSv);
    m_cad->Abre();
}

// The service must be saved before rows hang from it: an unsaved one has no key (rows under 0).
bool TVeiculosSv::confirmaServico()
{
    // With no callback or no unsaved changes there is nothing to ask, and the key alone decides.
    if (!ServicoPendente || !ServicoPendente())
        return m_iCodSv > 0;
    if (m_p.Mensagens().Pergunta(s("Antes de definir a relação: Veículos X Serviço é preciso salvar as alterações no "
                                   "cadastro de serviços. Deseja salvar as alterações?"),
                                 kPergunta)) {
        // A true from SalvaServico is not enough: the register must also report nothing pending.
        // m_iCodSv changes only in Carrega, so for a new service the save has to lead to Carrega
        // with the new key before this test.
        const bool salvo = SalvaServico && SalvaServico() && !(ServicoPendente && ServicoPendente());
        return salvo && m_iCodSv > 0;
    }
    if (FocaNome)
        FocaNome();
    return false;
}

bool TVeiculosSv::EntraGrade()
{
    // A new service still being typed has key 0 but is pending; it passes here because
    // confirmaServico can offer to save it.
    if (m_iCodSv <= 0 && !(ServicoPendente && ServicoPendente())) {
        m_p.Mensagens().Aviso(s("Cadastre um serviço antes de definir a relação: Veículos X Serviço."), kAviso);
        if (FocaNome)
            FocaNome();
        return false;
    }
    if (!confirmaServico())
        return false;
    // Novo repeats the service checks, but confirmaServico has just found nothing pending, so the
    // user is not asked twice.
    if (m_cad->Vazio())
        return Novo();
    return true;
}

bool TVeiculosSv::Novo()
{
    if (m_iCodSv <= 0 && !(ServicoPendente && ServicoPendente())) {
        m_p.Mensagens().Aviso(s("Nenhum serviços selecionado. Para definir a relação: Veículos X Serviço é necessário "
                                "estar selecionado e/ou cadastrado ao menos um serviço"),
                              kAviso);
        return false;
    }
    if (!confirmaServico())
        return false;
    return m_cad->Novo();
}

bool TVeiculosSv::DefineVeiculo(int iCodVec)
{
    if (m_iCodSv <= 0 || m_cad->Atual() < 0)
        return false;
    return m_cad->DefineValor(QStringLiteral("CM_COD_VEC"), iCodVec);
}

// iChaveSem leaves the row being edited out of the count. Changing row 12 to model 7 is a repeat
// only if another row, say 15, already has model 7; without the exclusion, saving row 12 unchanged
// would find itself.
bool TVeiculosSv::JaListado(int iCodVec, int iChaveSem) const
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_VEC_SV WHERE CM_COD_SV = :SV AND CM_COD_VEC = :VEC "
                             "AND CM_COD_VEC_SV <> :CHAVE"));
    q.bindValue(QStringLiteral(":SV"), m_iCodSv);
    q.bindValue(QStringLiteral(":VEC"), iCodVec);
    q.bindValue(QStringLiteral(":CHAVE"), iChaveSem);
    Executa(q);
    return q.next() && q.value(0).toInt() > 0;
}

// Returns the reason for refusing the save, or an empty text when there is none.
QString TVeiculosSv::antesDeSalvar()
{
    TCadastro& c = *m_cad;
    if (m_iCodSv <= 0)
        return s("Nenhum serviços selecionado. Para definir a relação: Veículos X Serviço é necessário estar "
                 "selecionado e/ou cadastrado ao menos um serviço");
    const int iCodVec = c.Valor(QStringLiteral("CM_COD_VEC")).toInt();
    if (iCodVec <= 0)
        return s("Selecione um véiculo.");
    // A row being inserted is not stored yet, so -1 is passed and every stored row of the service
    // is compared.
    const bool novo = c.Estado() == TEstadoCadastro::Inserindo;
    if (JaListado(iCodVec, novo ? -1 : c.Chave()))
        return msgRepetido();
    // Set again at save time, so the row carries the service current now even if it changed after
    // the insertion.
    if (novo)
        c.DefineValor(QStringLiteral("CM_COD_SV"), m_iCodSv);
    return {};
}

bool TVeiculosSv::Salva()
{
    return m_cad->Salva();
}

void TVeiculosSv::Cancela()
{
    m_cad->Cancela();
}

bool TVeiculosSv::Exclui()
{
    // A row that was never stored has nothing to delete, so it is refused without a question;
    // Cancela is the way to drop it.
    if (m_cad->QuantidadeGravada() == 0 || m_cad->Chave() <= 0)
        return false;
    if (!m_p.Mensagens().Pergunta(s("Deseja excluir esse véiculo da relação VEÍCULOS X SERVIÇO?"), kPergunta))
        return false;
    return m_cad->Exclui();
}

bool TVeiculosSv::CadVeiculos()
{
    if (ServicoPendente && ServicoPendente()) {
        m_p.Mensagens().Aviso(s("Salve ou cancele as alterações no cadastro de serviços antes de utilizar essa função."),
                              kAviso);
        return false;
    }
    if (m_iCodSv <= 0) {
        m_p.Mensagens().Aviso(s("Cadastre um serviço antes de definir a relação: Veículos X Serviço."), kAviso);
        return false;
    }
    // The current row is settled before the picker opens. If it is saved here, JaListado below
    // already counts it, and Novo starts with no other row pending.
    if (!VerificaSalvar())
        return false;
    // An unset callback counts as a picker closed without a choice.
    const std::optional<int> iCodVec = SelecionaVeiculo ? SelecionaVeiculo() : std::nullopt;
    if (!iCodVec || *iCodVec <= 0)
        return false;
    // Tested before Novo, so a repeated model leaves no started row behind in the grid.
    if (JaListado(*iCodVec)) {
        m_p.Mensagens().Aviso(s("Você ja adicionou esse veículo a relação. O programa não permite repetir veículos na "
                                "relação."),
                              kAviso);
        return false;
    }
    if (!m_cad->Novo())
        return false;
    m_cad->DefineValor(QStringLiteral("CM_COD_VEC"), *iCodVec);
    return m_cad->Salva();
}

bool TVeiculosSv::Pendente() const
{
    return m_cad->Pendente();
}

bool TVeiculosSv::VerificaSalvar()
{
    // Saved as it was typed; a row started but left untouched is simply dropped.
    if (m_cad->Pendente() && m_cad->Modificado())
        return m_cad->Salva();
    m_cad->Cancela();
    return true;
}

QString TVeiculosSv::NomeVeiculo(int linha) const
{
    // Reads the row asked for, not the current one, and runs a query at each call.
    const int iCodVec = m_cad->ValorEm(linha, QStringLiteral("CM_COD_VEC")).toInt();
    if (iCodVec <= 0)
        return {};
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_VEC FROM TAB_CAD_VEC WHERE CM_COD_VEC = :VEC"));
    q.bindValue(QStringLiteral(":VEC"), iCodVec);
    if (!q.exec() || !q.next())
        return {}; // drawn in a grid: a failed read shows no name
    return q.value(0).toString();
}

QList<TVeiculosSv::TModelo> TVeiculosSv::ListaModelos() const
{
    QList<TModelo> r;
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    // The reserved row -1 of the table is no model.
    Executa(q, QStringLiteral("SELECT CM_COD_VEC, CM_VEC, CM_MON_TAD FROM TAB_CAD_VEC WHERE CM_COD_VEC > 0 ORDER BY CM_VEC"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return r;
}
