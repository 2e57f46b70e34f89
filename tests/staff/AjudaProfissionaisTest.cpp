// The staff reports' help drop-downs name each step-by-step page by its subject.
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/MenuAjuda.h"

#include <gtest/gtest.h>

TEST(AjudaProfissionais, CadaPaginaPeloSeuAssunto)
{
    TTesteBanco b;
    ConfereAjudas(*b.dm, {
        {"TFrmHistFun", {s("Histórico de serviços por profissional"), s("Guia de referência")}},
        {"TFrmRelatProf", {s("Consultar/Gerar/Imprimir relatório de pagamentos do profissional"), s("Guia de referência")}},
    });
}
