// The staff windows' help drop-downs name each step-by-step page by its subject.
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/MenuAjuda.h"

#include <gtest/gtest.h>

TEST(AjudaProfissionais, CadaPaginaPeloSeuAssunto)
{
    TTesteBanco b;
    const QString guia = s("Guia de referência");
    const QString detalhado = s("Manual detalhado");
    ConfereAjudas(*b.dm, {
        {"TFrmHistFun", {s("Histórico de serviços por profissional"), guia}},
        {"TFrmRelatProf", {s("Consultar/Gerar/Imprimir relatório de pagamentos do profissional"), guia}},
        {"TFrmCadProfissionais",
         {s("Cadastrar novo profissional"), s("Definir/Cadastrar/Informas percentual de comissão de profissional"),
          s("Definir/Cadastrar/Lançar percentual de adiantamanto e de vale transporte do profissional"),
          s("Definir/Cadastrar/Lançar salário do profissional"), s("Excluir/Inativar cadastro do profissional"),
          s("Imprimir/Gerar relatório dos dados dos profissionais"), s("Incluir foto do profissional por meio do celular"), guia}},
        {"TFrmLancVale", {s("Lançar Vale ao Profissional"), guia}},
        {"TFrmLancBcoHora", {s("Lançar hora extra/banco de horas para Profissionais/Funcionários"), guia}},
        {"TFrmLancFalta", {s("Lançar faltas para Profissionais/Funcionários"), guia}},
        {"TFrmPagtoProf",
         {s("Consultar pagamentos efetuados a Profissionais"), s("Excluir pagamento do Profissional"),
          s("Lançar empréstimos a Profissionais"), s("Lançar pagamento de Profissionais"), guia, detalhado}},
        {"TFrmCtrPgtFun", {s("Consultar/Gerar/Imprimir controle de pagamentos dos profissionais"), guia, detalhado}},
        {"TFrmCadLancFolha",
         {s("Cadastro/ Alteração/ Exclusão de lançamentos da folha"), s("Excluir/Apagar cadastro de lançamentos da folha"), guia, detalhado}},
    });
}
