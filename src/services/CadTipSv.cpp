#include "services/CadTipSv.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace {
} // namespace

TCadTipSv::TCadTipSv(TDMPrincipal& principal)
    : m_p(principal), m_cad(principal, TDefCadastro{s("TAB_TIP_SV"), s("CM_COD_TIP"), {s("CM_DES_TIP")}, s("CM_DES_TIP")})
{
    m_cad.SemRepetir(s("CM_DES_TIP"), s("Esse TIPO ja foi cadastrado. O programa não permite tipos de serviços repetidos."));
    m_cad.MsgChave = s("Não foi possivel salvar o registro. Tente novamente.");
    m_cad.PerguntaFechar = s("Existem alterações no cadastro de tipos de serviço que não foram salvas. Deseja slvar as alterações?");
}

bool TCadTipSv::ExcluiTipo()
{
    if (m_cad.QuantidadeGravada() == 0) {
        m_p.Mensagens().Informacao(s("Nenhum tipo de serviço para ser excluído."), s("Informação"));
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Ao excluir um tipo de serviço, todos os serviços que utilizam esse tipo de serviço, "
                                    "deixarão de apresenta-lo.\nDeseja excluir esse tipo de serviço"),
                                  s("Pergunta")))
        return false;
    // A pending new row is only dropped; a pending change goes with the row it was made to.
    if (m_cad.Estado() == TEstadoCadastro::Inserindo) {
        m_cad.Cancela();
        return true;
    }
    m_cad.Cancela();
    const int chave = m_cad.Chave();
    if (chave < 0)
        return false;
    {
        TUnitOfWork uow(m_p.DBAUTO());
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(QStringLiteral("UPDATE TAB_CAD_SV SET CM_COD_TIP = NULL WHERE CM_COD_TIP = :TIP"));
        q.bindValue(QStringLiteral(":TIP"), chave);
        Executa(q);
        q.prepare(QStringLiteral("DELETE FROM TAB_TIP_SV WHERE CM_COD_TIP = :TIP"));
        q.bindValue(QStringLiteral(":TIP"), chave);
        Executa(q);
        uow.Confirma();
    }
    TUnitOfWork::ReleAposConfirmar([this] { m_cad.Abre(); }, m_p.Mensagens(), s("O tipo de serviço foi apagado."));
    return true;
}
