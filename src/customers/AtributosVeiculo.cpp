#include "customers/AtributosVeiculo.h"

#include "customers/ConsultaVeiculos.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

namespace {

} // namespace

namespace AtributosVeiculo {

const QList<TDefAtributoVeiculo>& Tipos()
{
    static const QList<TDefAtributoVeiculo> t = {
        {s("TAB_CAD_COR"), s("CM_COD_COR"), s("CM_COR"), s("Cores"), s("Cor"), s("COR")},
        {s("TAB_CAD_MOTOR"), s("CM_COD_MOTOR"), s("CM_MOTOR"), s("Motores"), s("Motor"), s("MOTOR")},
        {s("TAB_CAD_COMBUSTIVEL"), s("CM_COD_COMBUSTIVEL"), s("CM_COMBUSTIVEL"), s("Combustíveis"), s("Combustível"), s("COMBUSTIVEL")},
        {s("TAB_CAD_TRANSMISSAO"), s("CM_COD_TRANSMISSAO"), s("CM_TRANSMISSAO"), s("Transmissões"), s("Transmissão"), s("TRANSMISSÃO")},
    };
    return t;
}

std::unique_ptr<TCadastro> CriaCadastro(TDMPrincipal& principal, const TDefAtributoVeiculo& def)
{
    auto c = std::make_unique<TCadastro>(principal, TDefCadastro{def.sTabela, def.sChave, {def.sNome}, def.sNome});
    c->Obrigatorio(def.sNome, s("A descrição deve ser informada."));
    c->Maiusculas(def.sNome);
    c->SemRepetir(def.sNome, s("Essa descrição já foi cadastrada. Não são permitidas repetições."));
    c->AntesDeSalvar = [def](TCadastro& cad) {
        // Stored without the blanks around, so "PRATA " repeats "PRATA"; the column holds 20.
        const QString nome = cad.Valor(def.sNome).toString().trimmed();
        cad.DefineValor(def.sNome, nome);
        return nome.size() > 20 ? s("A descrição deve ter no máximo 20 caracteres.") : QString();
    };
    return c;
}

int ContaUso(TDMPrincipal& principal, const TDefAtributoVeiculo& def, int iCodigo)
{
    // The code columns have the same name in both tables; the names come from the fixed list above.
    return ConsultaVeiculos::Conta(principal.DBAUTO(),
                                   s("SELECT (SELECT COUNT(*) FROM TAB_CTR_CLI_VEC WHERE %1 = ?) "
                                     "+ (SELECT COUNT(*) FROM TAB_APLICACAO WHERE %1 = ?) FROM RDB$DATABASE")
                                       .arg(def.sChave),
                                   {iCodigo, iCodigo});
}

bool Exclui(TCadastro& cadastro, const TDefAtributoVeiculo& def)
{
    TDMPrincipal& p = cadastro.Principal();
    if (cadastro.Pendente() || cadastro.Chave() < 0)
        return false;
    // In use by a customer vehicle or an application: only the transfer can remove it.
    const int iCodigo = cadastro.Chave();
    if (ConsultaVeiculos::Conta(p.DBAUTO(), s("SELECT COUNT(*) FROM TAB_CTR_CLI_VEC WHERE %1 = ?").arg(def.sChave), {iCodigo}) > 0) {
        p.Mensagens().Aviso(s("Esse ") + def.sPalavra + s(" está sendo utilizado. Utilize a opção de \"transferir para...e excluir\"."),
                            s("Aviso"));
        return false;
    }
    if (ConsultaVeiculos::Conta(p.DBAUTO(), s("SELECT COUNT(*) FROM TAB_APLICACAO WHERE %1 = ?").arg(def.sChave), {iCodigo}) > 0) {
        p.Mensagens().Aviso(s("Esse ") + def.sPalavra + s(" está sendo utilizado, portanto não pode ser excluído."), s("Aviso"));
        return false;
    }
    if (!p.Mensagens().Pergunta(s("Deseja apagar esse ") + def.sPalavra + s(" ?"), s("Aviso")))
        return false;
    return cadastro.Exclui();
}

const TDefAtributoVeiculo* Tipo(const QString& sTabela, const QString& sCampo, const QString& sCampoCod)
{
    for (const TDefAtributoVeiculo& d : Tipos())
        if (d.sTabela == sTabela && d.sNome == sCampo && d.sChave == sCampoCod)
            return &d;
    return nullptr;
}

QList<std::pair<int, QString>> Outros(TDMPrincipal& principal, const TDefAtributoVeiculo& def, int iCodigo)
{
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                s("SELECT %1 AS COD, %2 AS DESCR FROM %3 WHERE %1 <> ? ORDER BY %2").arg(def.sChave, def.sNome, def.sTabela),
                                {iCodigo});
    QList<std::pair<int, QString>> r;
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

void Transfere(TDMPrincipal& principal, const TDefAtributoVeiculo& def, int iDe, int iPara, const QString& sTipo,
               const QString& sDe, const QString& sPara)
{
    // Vehicles and applications move together with the deletion: a refusal half-way leaves the
    // attribute row and every use of it as they were.
    TUnitOfWork uow(principal.DBAUTO());
    if (Sql::Primeiro(principal.DBAUTO(), s("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(def.sTabela, def.sChave), {iPara}).toInt() == 0)
        throw TErroBanco(s("A especificação escolhida não existe mais. Selecione outra."));
    for (const QString& tabela : {s("TAB_CTR_CLI_VEC"), s("TAB_APLICACAO")})
        Sql::Consulta(principal.DBAUTO(), s("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(tabela, def.sChave), {iPara, iDe});
    Sql::Consulta(principal.DBAUTO(), s("DELETE FROM %1 WHERE %2 = ?").arg(def.sTabela, def.sChave), {iDe});
    TDMPrincipal* p = &principal;
    const QString evento = s("TRANSFERIU E APAGOU ESPECIFICACAO[") + sTipo + s("]");
    const QString texto = sDe + s(" para ") + sPara;
    uow.AposConfirmar([p, evento, texto] { p->RegistraLOG(evento, texto); });
    uow.Confirma();
}

} // namespace AtributosVeiculo
