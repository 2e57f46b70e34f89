// The reports' help drop-downs name each step-by-step page by its subject.
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/MenuAjuda.h"

#include <gtest/gtest.h>

// Pairs the class name of a report window with the captions its help drop-down is expected to
// offer, and passes the whole table to ConfereAjudas together with the test database's data
// module. Covering another window means adding a row; the test has no logic of its own.
TEST(AjudaEstatisticas, CadaPaginaPeloSeuAssunto)
{
    TTesteBanco b;
    // The closing captions differ between rows, "Guia de referência" in some and "Guia de
    // referências" in others, so a copied row needs its ending looked at.
    ConfereAjudas(*b.dm, {
        {"TFrmNovoRelatSv", {s("Gerar relatório de serviços"), s("Vídeo aula")}},
        {"TFrmRelatOSSeg", {s("Consultar/gerar relatório de Ordem de Serviço com seguradora"), s("Vídeo aula")}},
        {"TFrmLucroPC", {s("Consultar/ Imprimir relatório de lucros por produtos"), s("Guia de referências")}},
        {"TFrmLucroPCNaoCad", {s("Consultar/ Imprimir relatório de lucros por produtos"), s("Guia de referências")}},
        {"TFrmCurvaABC", {s("Visualizar/Imprimir relatório de curva ABC"), s("Guia de referência")}},
        {"TFrmProdSemMovimento", {s("Relação de produtos sem movimentação"), s("Guia de referência")}},
        {"TFrmRelatFinLancDia",
         {s("Gerar/ Imprimir relatório de lançamentos de recebimento efetivados ou em aberto"), s("Guia de referências")}},
        {"TFrmRelatFinRecebPeriodo", {s("Gerar/ Imprimir relatório de lançamentos de recebimento efetivados"), s("Guia de referências")}},
        {"TFrmRelatEst",
         {s("Consultar/Gerar/Imprimir relatório de produtos de estoque"), s("Consultar/Gerar/Imprimir valor total dos produtos em estoque"),
          s("Gerar/imprimir relatório de produtos em *.CSV (Excel)"), s("Imprimir/Salvar em *.PDF o relatório de produtos"),
          s("Guia de referência")}},
    });
}
