// The invoice's and the receiving window's writers that join their caller's unit of work are
// refused when called without one, before they write anything.
#include "invoicing/Caixa.h"
#include "invoicing/DefTroco.h"
#include "invoicing/Fatura.h"
#include "invoicing/ItensAvulsos.h"
#include "invoicing/MovFatura.h"
#include "invoicing/Sinais.h"
#include "invoicing/ValesFatura.h"
#include "database/UnitOfWork.h"
#include "money/TotaisFatura.h"
#include "orders/BaseOs.h"
#include "posting/Querys1.h"
#include "support/Ambiente.h"

#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct THelperUnidadeExigida {
    const char* nome;
    std::function<void(TDMPrincipal&)> chama;
};

TEST(UnidadeExigida, WritersOfTheInvoiceRefuseToRunOutsideAUnit)
{
    TTesteBanco b;
    const THelperUnidadeExigida helpers[] = {
        {"ValesFatura::Utiliza", [](TDMPrincipal& p) { ValesFatura::Utiliza(p, 1, TCentavos::DeReais(10), TCentavos(), QStringLiteral("Sem troco")); }},
        {"TotaisFatura::Prende", [](TDMPrincipal& p) { TotaisFatura::Prende(p, 1); }},
        {"TSinais::ConcluiSinais", [](TDMPrincipal& p) { TSinais::ConcluiSinais(p, 1); }},
        {"TFrmQuerys1::DiaAbertoParaLancar", [](TDMPrincipal& p) { TFrmQuerys1::De(p).DiaAbertoParaLancar(1, 1); }},
        {"TDefTroco::GravaLinha",
         [](TDMPrincipal& p) {
             TDefTroco::GravaLinha(p, 1, TDefTroco::kNaoPago, TCentavos::DeCentavos(100), -1, -1, QDate(2026, 3, 2));
         }},
        {"TMovFatura::RegistraCorrecao",
         [](TDMPrincipal& p) { TMovFatura(p).RegistraCorrecao(1, QStringLiteral("APAGOU TROCO"), TCentavos::DeCentavos(100), QStringLiteral("DTR")); }},
        {"TMovFatura::GravaMovCaixa",
         [](TDMPrincipal& p) { TMovFatura(p).GravaMovCaixa(QStringLiteral("DIN"), QString(), TCentavos::DeCentavos(100), -1, 1); }},
        {"TMovFatura::GravaMovimentoFatura",
         [](TDMPrincipal& p) { TMovFatura(p).GravaMovimentoFatura(QStringLiteral("DIN"), TCentavos::DeCentavos(100), 1); }},
        {"TMovFatura::AjustaMovimento",
         [](TDMPrincipal& p) { TMovFatura(p).AjustaMovimento(QStringLiteral("APAGAR"), QStringLiteral("DIN"), TCentavos(), TCentavos::DeCentavos(100), 1, 1); }},
        {"TCaixa::Reivindica",
         [](TDMPrincipal& p) { TCaixa(p).Reivindica(QStringLiteral("VENDA"), QStringLiteral("FATURADA"), 1, QStringLiteral("CAIXA")); }},
        {"TFatura::InsereVazia", [](TDMPrincipal& p) { TFatura::InsereVazia(p, QVariant(), -1); }},
    };
    for (const THelperUnidadeExigida& h : helpers) {
        SCOPED_TRACE(h.nome);
        try {
            h.chama(*b.dm);
            ADD_FAILURE() << "ran without a unit of work";
        } catch (const TErroProgramacao& e) {
            EXPECT_NE(std::string(e.what()).find(h.nome), std::string::npos) << e.what();
        }
        EXPECT_FALSE(TUnitOfWork::Aberta(b.dm->DBAUTO()));
    }
    // Nothing reached the tables the writers above write.
    for (const char* tabela : {"TAB_CORRECOES_CAIXA", "TAB_MOVIMENTO_CAIXA", "TAB_FATURA"})
        EXPECT_EQ(BaseOs::Conta(b, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabela))), 0) << tabela;
}

} // namespace
