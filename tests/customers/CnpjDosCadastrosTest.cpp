// Every register that holds a CNPJ keeps one rule, the core's: the customers (where the shop
// requires the document), the suppliers, the carriers, the insurers and the card brands' acquirer
// each take a valid CNPJ, numeric or alphanumeric (since July 2026: twelve letters or digits, two
// check digits), typed with or without the mask and in small letters, and store it with its
// letters; each refuses a wrong one (a check digit, 13 characters, all zeros, a character no CNPJ
// has, which is never dropped) and stores nothing.
#include "core/Utf8.h"
#include "customers/CadCli.h"
#include "finance/CadBnd.h"
#include "fiscal/comum/CadTransp.h"
#include "services/CadSeg.h"
#include "suppliers/CadFornec.h"
#include "support/Ambiente.h"
#include "ui/RegistroCadastro.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// A register saving a new record with that CNPJ typed: whether it saved, and the CNPJ it stored.
struct TRegistroComCnpj {
    const char* nome;
    std::function<bool(TTesteBanco&, const QString& sNome, const QString& sCnpj, QString& sGuardado)> salva;
};

QString guardado(TTesteBanco& b, const char* sql, const QVariant& chave)
{
    return b.Valor(QString::fromLatin1(sql), {chave}).toString().trimmed();
}

// A new record of a register frame with those fields, saved; the CNPJ its row keeps (sql by key).
bool salvaRegistro(TRegistroCadastro& c, TTesteBanco& b, const QList<QPair<const char*, QString>>& campos, const char* sql,
                   QString& sGuardado)
{
    c.Abre();
    if (c.Cadastro().Estado() != TEstadoCadastro::Inserindo)
        EXPECT_TRUE(c.Novo());
    for (const auto& [coluna, valor] : campos)
        c.DefineValor(QString::fromLatin1(coluna), valor);
    if (!c.Salva())
        return false;
    sGuardado = guardado(b, sql, c.Cadastro().UltimaChave());
    return true;
}

const QList<TRegistroComCnpj>& Registros()
{
    static const QList<TRegistroComCnpj> r = {
        {"clientes",
         [](TTesteBanco& b, const QString& sNome, const QString& sCnpj, QString& sGuardado) {
             TCadCli c(*b.dm);
             EXPECT_TRUE(c.Insere());
             c.DefineCampo(s("CM_PES_SOA"), s("J"));
             c.DefineCampo(s("CM_RAZ_SOC"), sNome);
             c.DefineCampo(s("CM_CNPJ_CLI"), sCnpj);
             if (!c.Salva())
                 return false;
             sGuardado = guardado(b, "SELECT CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?", c.Codigo());
             return true;
         }},
        {"fornecedores",
         [](TTesteBanco& b, const QString& sNome, const QString& sCnpj, QString& sGuardado) {
             TCadFornec c(*b.dm);
             return salvaRegistro(c, b, {{"CM_RAZ_SOC", sNome}, {"CM_UF_FOR", s("SP")}, {"CM_CID_FOR", s("SAO PAULO")},
                                         {"CM_COD_MUN", s("3550308")}, {"CM_CNPJ_FOR", sCnpj}},
                                  "SELECT CM_CNPJ_FOR FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?", sGuardado);
         }},
        {"transportadoras",
         [](TTesteBanco& b, const QString& sNome, const QString& sCnpj, QString& sGuardado) {
             TCadTransp c(*b.dm);
             return salvaRegistro(c, b, {{"CM_RAZ_SOC", sNome}, {"CM_CNPJ", sCnpj}},
                                  "SELECT CM_CNPJ FROM TAB_CAD_TRANSP WHERE CM_COD_TRANSP = ?", sGuardado);
         }},
        {"seguradoras",
         [](TTesteBanco& b, const QString& sNome, const QString& sCnpj, QString& sGuardado) {
             TCadSeg c(*b.dm);
             return salvaRegistro(c, b, {{"CM_NOM_SEG", sNome}, {"CM_CNPJ", sCnpj}}, "SELECT CM_CNPJ FROM TAB_CAD_SEG WHERE CM_COD_SEG = ?",
                                  sGuardado);
         }},
        {"bandeiras de cartão (CNPJ da credenciadora)",
         [](TTesteBanco& b, const QString& sNome, const QString& sCnpj, QString& sGuardado) {
             TCadBnd r(*b.dm);
             r.Abre();
             TCadastro& c = r.Cadastro();
             EXPECT_TRUE(c.Novo());
             c.DefineValor(s("CM_NOM_BND"), sNome);
             c.DefineValor(s("CM_CNPJ_CRED"), sCnpj);
             if (!c.Salva())
                 return false;
             sGuardado = guardado(b, "SELECT CM_CNPJ_CRED FROM TAB_CAD_BND WHERE CM_COD_BND = ?", c.UltimaChave());
             return true;
         }},
    };
    return r;
}

} // namespace

TEST(CnpjDosCadastros, UmaRegraEmCadaCadastro)
{
    TTesteBanco b;
    // the shop requires the customer's document, so the customer register checks it
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_PED_CPF = 'True'"));
    const struct {
        const char* caso;
        const char* digitado;
        const char* guardado; // its letters and digits as stored; empty: refused
    } casos[] = {
        {"numérico com a máscara", "11.222.333/0001-81", "11222333000181"},
        {"alfanumérico com a máscara", "12.ABC.345/01DE-35", "12ABC34501DE35"},
        {"alfanumérico sem máscara", "1A2B3C4D5E6F34", "1A2B3C4D5E6F34"},
        {"alfanumérico em minúsculas", "ab.12c.d34/ef56-02", "AB12CD34EF5602"},
        {"dígito verificador errado", "12.ABC.345/01DE-36", ""},
        {"numérico com dígito errado", "11.222.333/0001-82", ""},
        {"13 caracteres", "1122233300018", ""},
        {"só zeros", "00.000.000/0000-00", ""},
        {"um Ç no lugar de uma letra", "12.ABÇ.345/01DE-35", ""},
    };
    int n = 0;
    for (const TRegistroComCnpj& reg : Registros()) {
        SCOPED_TRACE(reg.nome);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.caso);
            const QString sNome = s("EMPRESA %1").arg(++n);
            b.msg.ditas.clear();
            QString sGuardado;
            const bool bSalvou = reg.salva(b, sNome, s(c.digitado), sGuardado);
            if (!*c.guardado) {
                EXPECT_FALSE(bSalvou) << sGuardado.toStdString();
                EXPECT_FALSE(b.msg.ditas.isEmpty());
                continue;
            }
            ASSERT_TRUE(bSalvou) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
            // the supplier keeps the CNPJ as typed (its letters in capitals); the others its characters
            QString sCaracteres = sGuardado;
            sCaracteres.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
            EXPECT_EQ(sCaracteres, s(c.guardado));
        }
    }
}
