#include "receivables/ListaExclusaoBloqCli.h"

#include "core/Mensagens.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"

#include <QSqlQuery>

namespace {
const QString kAdicionadoExclusao = QStringLiteral("Cliente adicionado da lista de exclusões com sucesso.");
} // namespace

QList<TListaExclusaoBloqCli::TCliente> TListaExclusaoBloqCli::Lista()
{
    QList<TCliente> lista;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS FROM TAB_CAD_CLI WHERE CM_BLOQ_SALDO = ? "
                             "ORDER BY CM_RAZ_SOC, CM_COD_CLI"));
    q.addBindValue(QStringLiteral("N"));
    ::Executa(q);
    while (q.next())
        lista << TCliente{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
    return lista;
}

TListaExclusaoBloqCli::TResultado TListaExclusaoBloqCli::adiciona(int iCodCli)
{
    TUnitOfWork uow(m_p.DBAUTO());
    const int n = ExecutaComando(m_p.DBAUTO(),
                                 QStringLiteral("UPDATE TAB_CAD_CLI SET CM_BLOQ_SALDO = ? WHERE CM_COD_CLI = ? AND "
                                                "COALESCE(CM_BLOQ_SALDO, '') <> ?"),
                                 {QStringLiteral("N"), iCodCli, QStringLiteral("N")});
    uow.Confirma();
    if (n > 0)
        return TResultado::Adicionado;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT 1 FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"));
    q.addBindValue(iCodCli);
    ::Executa(q);
    return q.next() ? TResultado::JaNaLista : TResultado::NaoExiste;
}

void TListaExclusaoBloqCli::avisa(const QString& sTexto)
{
    m_p.Mensagens().Informacao(sTexto, kAviso);
}

bool TListaExclusaoBloqCli::AdicionaPorCodigo(const QString& sTexto)
{
    bool bOk = false;
    const int iCodCli = sTexto.trimmed().toInt(&bOk);
    if (!bOk) {
        avisa(QStringLiteral("Digite apenas números no campo CÓDIGO."));
        return false;
    }
    // Code 1 is the counter-sale customer.
    if (iCodCli <= 1) {
        avisa(QStringLiteral("Digite números maiores que 1."));
        return false;
    }
    switch (adiciona(iCodCli)) {
    case TResultado::Adicionado:
        avisa(kAdicionadoExclusao);
        return true;
    case TResultado::JaNaLista:
        avisa(QStringLiteral("Esse código de cliente já está na lista de exclusões."));
        return false;
    case TResultado::NaoExiste:
        break;
    }
    avisa(QStringLiteral("Nenhum cliente localizado com esse código."));
    return false;
}

bool TListaExclusaoBloqCli::AdicionaPorBusca(int iCodCli)
{
    if (iCodCli <= 0)
        return false;
    if (adiciona(iCodCli) == TResultado::Adicionado) {
        avisa(kAdicionadoExclusao);
        return true;
    }
    avisa(QStringLiteral("Esse cliente já está na lista de exclusões."));
    return false;
}

bool TListaExclusaoBloqCli::Remove(int iCodCli)
{
    if (iCodCli <= 0) {
        avisa(QStringLiteral("Nenhum cliente para ser removido da lista."));
        return false;
    }
    if (!m_p.Mensagens().Pergunta(QStringLiteral("Deseja remover o cliente selecionado da lista de exclusões?"), kPergunta))
        return false;
    TUnitOfWork uow(m_p.DBAUTO());
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_CLI SET CM_BLOQ_SALDO = ? WHERE CM_COD_CLI = ?"),
                   {QStringLiteral("S"), iCodCli});
    uow.Confirma();
    avisa(QStringLiteral("Cliente removido da lista de exclusões com sucesso."));
    return true;
}
