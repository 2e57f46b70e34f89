/*
 * Keeps the supplier price list of one service in a TCadastro over TAB_VAL_SV_FOR, filtered by the
 * service's code. That code, m_iCodSv, is the shared state: Carrega sets it, and the insert hook,
 * the save check and the duplicate query read it. Adiciona settles the service and the pending row
 * before it opens the picker, then inserts and saves in one go. A changed price stays pending
 * until Salva or VerificaSalvar.
 */
#include "services/FornecSv.h"

#include "database/ErroBanco.h"
#include "suppliers/Fornecedores.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace {
} // namespace

TFornecSv::TFornecSv(TDMPrincipal& principal, QObject* parent)
    : QObject(parent), m_p(principal)
{
    m_cad = std::make_unique<TCadastro>(
        m_p, TDefCadastro{QStringLiteral("TAB_VAL_SV_FOR"), QStringLiteral("CM_COD_VAL_SV_FOR"),
                          {QStringLiteral("CM_COD_FOR"), QStringLiteral("CM_COD_SV"), QStringLiteral("CM_VAL_SV"),
                           QStringLiteral("CM_ULT_ATU")},
                          QStringLiteral("CM_COD_VAL_SV_FOR"), QStringLiteral("CM_COD_SV = :CODSV"),
                          {{QStringLiteral("CODSV"), 0}}});
    m_cad->MsgChave = s("Não foi possível salvar o registro. Tente novamente.");
    m_cad->MsgErroBanco = m_cad->MsgChave;
    // Both hooks capture this; they sit in m_cad, which this object owns, so they do not outlive
    // it.
    m_cad->AposInserir = [this](TCadastro& c) {
        c.DefineValor(QStringLiteral("CM_COD_SV"), m_iCodSv);
        c.DefineValor(QStringLiteral("CM_VAL_SV"), 0.0);
        c.DefineValor(QStringLiteral("CM_ULT_ATU"), m_p.DataServidor());
    };
    m_cad->AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
}

// Defined here because the unique_ptr needs TCadastro as a complete type to delete it, and the
// header only declares it.
TFornecSv::~TFornecSv() = default;

void TFornecSv::Carrega(int iCodSv)
{
    // Codes below 1 become 0, the value that Adiciona and antesDeSalvar take as no service.
    m_iCodSv = iCodSv > 0 ? iCodSv : 0;
    m_cad->DefineParametro(QStringLiteral("CODSV"), m_iCodSv);
    m_cad->Abre();
}

bool TFornecSv::Adiciona()
{
    // A service without a code passes when it has pending edits: the save below may bring its code
    // in through Carrega, which is why m_iCodSv is tested again afterwards.
    if (m_iCodSv <= 0 && !(ServicoPendente && ServicoPendente())) {
        m_p.Mensagens().Aviso(s("Nenhum serviço selecionado para utilizar essa função."), kAviso);
        return false;
    }
    if (ServicoPendente && ServicoPendente()) {
        if (!m_p.Mensagens().Pergunta(s("Salve ou cancele as alterações no cadastro de serviços antes de utilizar essa "
                                        "função.\nDeseja salvar agora?"),
                                      kAviso))
            return false;
        // The pending state is asked again after the save, so a true answer that still leaves
        // edits open does not get through.
        if (!SalvaServico || !SalvaServico() || (ServicoPendente && ServicoPendente()))
            return false;
    }
    if (m_iCodSv <= 0 || !VerificaSalvar())
        return false;
    const std::optional<TFornecedorEscolhido> f = SelecionaFornecedor ? SelecionaFornecedor() : std::nullopt;
    if (!f || f->iCodFor <= 0)
        return false;
    QSqlQuery q(m_p.DBAUTO());
    // Checked before Novo, so a supplier already listed does not start a row that would then have
    // to be cancelled.
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_VAL_SV_FOR WHERE CM_COD_SV = :SV AND CM_COD_FOR = :FORN"));
    q.bindValue(QStringLiteral(":SV"), m_iCodSv);
    q.bindValue(QStringLiteral(":FORN"), f->iCodFor);
    Executa(q);
    if (q.next() && q.value(0).toInt() > 0) {
        m_p.Mensagens().Informacao(s("Esse fornecedor já consta na relação e não pode ser adicionado novamente."),
                                   s("Informação"));
        return false;
    }
    if (!m_cad->Novo())
        return false;
    m_cad->DefineValor(QStringLiteral("CM_COD_FOR"), f->iCodFor);
    // The save passes through antesDeSalvar, where the starting value 0 is accepted since only
    // negatives are refused.
    return m_cad->Salva();
}

bool TFornecSv::DefineValor(TCentavos dValor)
{
    if (m_cad->Atual() < 0)
        return false;
    return m_cad->DefineValor(QStringLiteral("CM_VAL_SV"), dValor.ParaColuna());
}

// An empty text lets the save go on; any other is the reason for refusing. The date is set after
// the checks, so a refused row keeps its former one.
QString TFornecSv::antesDeSalvar()
{
    TCadastro& c = *m_cad;
    if (m_iCodSv <= 0)
        return s("Nenhum serviço selecionado para utilizar essa função.");
    if (c.Valor(QStringLiteral("CM_VAL_SV")).toDouble() < 0)
        return s("O valor comprado pelo prestador de serviço não pode ser menor que zero.");
    if (c.Valor(QStringLiteral("CM_COD_FOR")).toInt() <= 0)
        return s("Nenhum prestador de serviço selecionado.");
    c.DefineValor(QStringLiteral("CM_ULT_ATU"), m_p.DataServidor());
    if (c.Estado() == TEstadoCadastro::Inserindo)
        c.DefineValor(QStringLiteral("CM_COD_SV"), m_iCodSv);
    return {};
}

bool TFornecSv::Salva()
{
    return m_cad->Salva();
}

void TFornecSv::Cancela()
{
    m_cad->Cancela();
}

bool TFornecSv::Remove()
{
    if (m_cad->QuantidadeGravada() == 0 || m_cad->Chave() <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum prestador de serviço selecionado para ser removido."), kAviso);
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja remover esse prestador de serviço da relação?"), QStringLiteral("Pergunta")))
        return false;
    return m_cad->Exclui();
}

bool TFornecSv::Pendente() const
{
    return m_cad->Pendente();
}

bool TFornecSv::VerificaSalvar()
{
    // Saved as it was typed; a row started but left untouched is simply dropped.
    if (m_cad->Pendente() && m_cad->Modificado())
        return m_cad->Salva();
    // Reached also with nothing pending; the answer is true either way.
    m_cad->Cancela();
    return true;
}

QString TFornecSv::NomeFornecedor(int linha) const
{
    const int iCodFor = m_cad->ValorEm(linha, QStringLiteral("CM_COD_FOR")).toInt();
    if (iCodFor < 1)
        return {};
    try {
        return TFornecedores(m_p).Nome(iCodFor).left(150);
    } catch (const TErroBanco&) {
        return {}; // drawn in a grid: a failed read shows no name
    }
}
