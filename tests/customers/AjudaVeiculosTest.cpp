// The vehicle registers' help drop-downs name each step-by-step page by its subject.
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/MenuAjuda.h"

#include <gtest/gtest.h>

TEST(AjudaVeiculos, CadaPaginaPeloSeuAssunto)
{
    TTesteBanco b;
    ConfereAjudas(*b.dm, {
        {"TFrmNovoCadVec", {s("Cadastrar novo veículo"), s("Guia de referência")}},
        {"TFrmNovoVeiculo", {s("Cadastrar novo veículo"), s("Guia de referência")}},
        {"TFrmCadVec", {s("Cadastro de veículos"), s("Guia de referência")}},
    });
}
