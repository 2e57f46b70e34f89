#include "customers/AtributosVeiculo.h"

#include "customers/ConsultaVeiculos.h"
#include "shell/telas/Cadastro.h"
#include "shell/modulo/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

namespace {

} // namespace

namespace AtributosVeiculo {

const QList<TDefAtributoVeiculo>& Tipos()
{
    static const QList<TDefAtributoVeiculo> t = {
        {s("TAB_CAD_COR"), s("CM_COD_COR"), s("CM_COR"), s("Cores"), s("Cor")},
        {s("TAB_CAD_MOTOR"), s("CM_COD_MOTOR"), s("CM_MOTOR"), s("Motores"), s("Motor")},
        {s("TAB_CAD_COMBUSTIVEL"), s("CM_COD_COMBUSTIVEL"), s("CM_COMBUSTIVEL"), s("Combustíveis"), s("Combustível")},
        {s("TAB_CAD_TRANSMISSAO"), s("CM_COD_TRANSMISSAO"), s("CM_TRANSMISSAO"), s("Transmissões"), s("Transmissão")},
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
    if (ContaUso(p, def, cadastro.Chave()) > 0) {
        p.Mensagens().Aviso(s("Essa especificação está sendo utilizada por veículos de clientes ou aplicações de produtos, "
                              "portanto não pode ser excluída."),
                            s("Aviso"));
        return false;
    }
    if (!p.Mensagens().Pergunta(s("Deseja excluir: ") + cadastro.Valor(def.sNome).toString() + s("?"), s("Pergunta")))
        return false;
    return cadastro.Exclui();
}

} // namespace AtributosVeiculo
