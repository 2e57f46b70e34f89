// The benefit codes of a product's tax set-up: one per state and CST, each checked before it is
// kept (the state, the CST, the code's form and its CST in a state that requires codes).
#include "products/BeneficioProd.h"

#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/RelogioDoProcesso.h"
#include "ui/Cadastro.h"

#include <gtest/gtest.h>

namespace {

TEST(BeneficioProd, UmCodigoPorEstadoECSTConferidoAoSalvar)
{
    // A day when São Paulo requires codes (since 2026-04-06).
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2026, 5, 4, 10, 0)))
        return;
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS) VALUES (10, 'FILTRO', 'UN', 'AT')"));
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS) VALUES (11, 'VELA', 'UN', 'AT')"));
    TBeneficioProd p(*b.dm);
    const auto linha = [&](int iCodEst, const char* uf, const char* cst, const char* codigo) {
        p.Carrega(iCodEst);
        b.msg.ditas.clear();
        EXPECT_TRUE(p.Cadastro().Novo());
        p.Cadastro().DefineValor(s("CM_UF"), s(uf));
        p.Cadastro().DefineValor(s("CM_CST"), s(cst));
        p.Cadastro().DefineValor(s("CM_CBENEF"), s(codigo));
        const bool ok = p.Cadastro().Salva();
        if (!ok)
            p.Cadastro().Cancela();
        return ok ? QString() : b.msg.Textos().join(QLatin1Char('|'));
    };
    EXPECT_EQ(linha(10, "sp", "40", "sp810001"), QString());
    EXPECT_EQ(b.Valor(s("SELECT CM_UF || '|' || CM_CST || '|' || CM_CBENEF FROM TAB_CBENEF_PROD WHERE CM_COD_EST = 10")).toString(),
              s("SP|40|SP810001"));
    const struct {
        int iCodEst;
        const char *uf, *cst, *codigo, *recusa;
    } casos[] = {
        {10, "SP", "40", "SP810002", "Esse produto já tem um código de benefício fiscal de SP para o CST 40."},
        {11, "SP", "40", "SP810001", ""}, // another product's codes never count
        {10, "RJ", "40", "RJ810001", ""},
        {10, "SP", "41", "SP810001", ""},
        {10, "XX", "20", "SP810001", "O estado (UF) XX não existe."},
        {10, "SP", "4", "SP810001", "O CST do ICMS deve ter 2 dígitos"},
        {10, "SP", "102", "SP810001", "O CST do ICMS deve ter 2 dígitos"},
        {10, "SP", "50", "RJ810001", "não é um código de SP"},
        {10, "SP", "00", "SP810001", "não tem benefício fiscal em SP"},
        {10, "SP", "20", "", "Informe o código de benefício fiscal (cBenef)."},
    };
    for (const auto& c : casos) {
        const QString r = linha(c.iCodEst, c.uf, c.cst, c.codigo);
        if (*c.recusa == '\0')
            EXPECT_EQ(r, QString()) << c.uf << c.cst << c.codigo;
        else
            EXPECT_TRUE(r.contains(s(c.recusa))) << c.uf << c.cst << c.codigo << " " << r.toStdString();
    }
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CBENEF_PROD")).toInt(), 4);
}

} // namespace
