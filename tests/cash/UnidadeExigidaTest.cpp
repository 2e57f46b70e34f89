// The invoice's writers that join the conclusion's unit of work are refused when called without
// one, before they write anything.
#include "cash/DefTroco.h"
#include "cash/ItensAvulsos.h"
#include "cash/Sinais.h"
#include "cash/ValesFatura.h"
#include "database/UnitOfWork.h"
#include "money/TotaisFatura.h"
#include "shell/lancamentos/Querys1.h"
#include "support/Ambiente.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The name does double duty: it labels the trace and must also appear in the text of the error
// raised, so it has to be spelled as the writer reports itself.
struct THelperUnidadeExigida {
    const char* nome;
    std::function<void(TDMPrincipal&)> chama;
};

TEST(UnidadeExigida, WritersOfTheInvoiceRefuseToRunOutsideAUnit)
{
    TTesteBanco b;
    // The arguments are plain placeholders, since a refusal has to come before the writer looks at
    // them. No invoice 1 is set up here.
    const THelperUnidadeExigida helpers[] = {
        {"ValesFatura::Utiliza", [](TDMPrincipal& p) { ValesFatura::Utiliza(p, 1, TCentavos::DeReais(10), TCentavos(), QStringLiteral("Sem troco")); }},
        {"TotaisFatura::Prende", [](TDMPrincipal& p) { TotaisFatura::Prende(p, 1); }},
        {"TSinais::ConcluiSinais", [](TDMPrincipal& p) { TSinais::ConcluiSinais(p, 1); }},
        {"TFrmQuerys1::DiaAbertoParaLancar", [](TDMPrincipal& p) { TFrmQuerys1::De(p).DiaAbertoParaLancar(1, 1); }},
        {"TDefTroco::GravaLinha",
         [](TDMPrincipal& p) {
             TDefTroco::GravaLinha(p, 1, TDefTroco::kNaoPago, TCentavos::DeCentavos(100), -1, -1, QDate(2026, 3, 2));
         }},
    };
    for (const THelperUnidadeExigida& h : helpers) {
        SCOPED_TRACE(h.nome);
        try {
            // Nothing opens a unit before this call, so a normal return reaches the failure below.
            // An exception of another type is not caught here and ends the whole test.
            h.chama(*b.dm);
            ADD_FAILURE() << "ran without a unit of work";
        } catch (const TErroProgramacao& e) {
            EXPECT_NE(std::string(e.what()).find(h.nome), std::string::npos) << e.what();
        }
        // Looked at after the catch, so a writer that opened a unit of its own before refusing
        // would fail too.
        EXPECT_FALSE(TUnitOfWork::Aberta(b.dm->DBAUTO()));
    }
}

} // namespace
