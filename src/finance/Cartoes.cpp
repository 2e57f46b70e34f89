#include "finance/Cartoes.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "finance/ContasBancarias.h"
#include "money/PagamentosVenda.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace Cartoes {

const QStringList& Tipos()
{
    static const QStringList t{s("DÉBITO"), s("CRÉDITO"), s("PARCELA"), QString::fromLatin1(kTipoPix),
                               QString::fromUtf8(kTipoPixEstatico), QString::fromUtf8(kTipoTransferencia)};
    return t;
}

bool RecebidoNumDia(const QString& sTipo)
{
    return sTipo == QLatin1String(kTipoPix) || sTipo == QString::fromUtf8(kTipoPixEstatico)
           || sTipo == QString::fromUtf8(kTipoTransferencia);
}

QString MaiusculasAZ(const QString& sTexto)
{
    QString r = sTexto;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

namespace {
QStringList nomesCartoes(TDMPrincipal& principal, const QString& sql)
{
    QStringList r;
    QSqlQuery q(principal.DBAUTO());
    q.setForwardOnly(true);
    Executa(q, sql);
    while (q.next())
        r << q.value(0).toString();
    return r;
}
} // namespace

QStringList NomesOperadoras(TDMPrincipal& principal)
{
    return nomesCartoes(principal, QStringLiteral("SELECT CM_NOM_OPE FROM TAB_CAD_OPE WHERE CM_NOM_OPE IS NOT NULL ORDER BY CM_NOM_OPE"));
}

QStringList NomesBandeiras(TDMPrincipal& principal)
{
    return nomesCartoes(principal, QStringLiteral("SELECT CM_NOM_BND FROM TAB_CAD_BND WHERE CM_NOM_BND IS NOT NULL ORDER BY CM_NOM_BND"));
}

const QStringList& TabelasPagamento()
{
    static const QStringList t{QStringLiteral("TAB_PGT_VND"), QStringLiteral("TAB_PGT_DPL")};
    return t;
}

void AtualizaPagamentos(TDMPrincipal& principal, const TLinhaDinheiro& colunas, const QString& sColuna, const QVariant& valor)
{
    const auto temColunas = [&](const QString& sTabela) {
        bool tem = principal.TemCampo(sColuna, sTabela);
        for (const auto& [coluna, v] : colunas.Colunas())
            tem = tem && principal.TemCampo(coluna, sTabela);
        return tem;
    };
    if (temColunas(QStringLiteral("TAB_PGT_VND")))
        TPagamentosVenda(principal).AlteraOnde(sColuna, valor, colunas);
    if (!temColunas(QStringLiteral("TAB_PGT_DPL")))
        return;
    // The names are the registers' own constants.
    QStringList atribuicoes;
    QVariantList valores;
    for (const auto& [coluna, v] : colunas.Colunas()) {
        atribuicoes << coluna + QStringLiteral(" = ?");
        valores << v;
    }
    valores << valor;
    ExecutaComando(principal.DBAUTO(),
                   QStringLiteral("UPDATE TAB_PGT_DPL SET %1 WHERE %2 = ?").arg(atribuicoes.join(QStringLiteral(", ")), sColuna),
                   valores);
}

bool PagamentoUsa(TDMPrincipal& principal, const QString& sColuna, int iCodigo)
{
    for (const QString& tabela : TabelasPagamento())
        if (ContasBancarias::UsadoEm(principal, tabela, sColuna, iCodigo))
            return true;
    return false;
}

bool PodeTransferir(TDMPrincipal& principal, TCadastro& cadastro, const QString& sVazia)
{
    if (cadastro.Pendente() && !cadastro.Modificado())
        cadastro.Cancela();
    if (cadastro.Pendente() && !cadastro.Salva())
        return false;
    if (cadastro.Chave() > 0)
        return true;
    if (!sVazia.isEmpty())
        principal.Mensagens().Erro(sVazia);
    return false;
}

QVariantMap LinhaDestino(TDMPrincipal& principal, TCadastro& cadastro, int iNova, const QStringList& colunas)
{
    QVariantMap r;
    const int iAntiga = cadastro.Chave();
    if (iAntiga <= 0 || iNova <= 0 || iNova == iAntiga || cadastro.Pendente())
        return r;
    // Names of the register's own definition and of the code: checked or fixed texts.
    QSqlQuery q(principal.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                  .arg(colunas.join(QStringLiteral(", ")), cadastro.Definicao().sTabela, cadastro.Definicao().sChave));
    q.addBindValue(iNova);
    Executa(q);
    if (q.next())
        for (int i = 0; i < colunas.size(); ++i)
            r.insert(colunas.at(i), q.value(i));
    return r;
}

void ConcluiTransferencia(TDMPrincipal& principal, TCadastro& cadastro, int iNova, const std::function<void()>& atualiza,
                          const QString& sEvento, const QString& sAviso)
{
    const int iAntiga = cadastro.Chave();
    QSqlDatabase db = principal.DBAUTO();
    {
        TUnitOfWork u(db);
        atualiza();
        QSqlQuery d(db);
        d.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(cadastro.Definicao().sTabela, cadastro.Definicao().sChave));
        d.addBindValue(iAntiga);
        Executa(d);
        u.Confirma();
    }
    principal.RegistraLOG(sEvento, QStringLiteral("Origem:%1;Destino:%2").arg(iAntiga).arg(iNova));
    if (TUnitOfWork::ReleAposConfirmar([&cadastro] { cadastro.Abre(); }, principal.Mensagens(), sAviso))
        principal.Mensagens().Informacao(sAviso, kInformacao);
}

} // namespace Cartoes
