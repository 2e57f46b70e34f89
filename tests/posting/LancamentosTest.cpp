// The posting module's finance lookups (find-or-create of categories, descriptions, origins) and
// the opening-balance entry of a bank or cash account.
#include "database/ErroBanco.h"
#include "posting/Querys1.h"
#include "support/Ambiente.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {
QString u8Lancamentos(const char* s) { return QString::fromUtf8(s); }

// One row read by its key, columns by name.
QVariantMap linhaLancamentos(TDMPrincipal& dm, const QString& sql, const QVariant& chave)
{
    return LinhaBanco(dm, sql, {chave});
}

int contaLancamentos(TDMPrincipal& dm, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(dm.DBAUTO());
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    Executa(q);
    return q.next() ? q.value(0).toInt() : -1;
}

qint64 centavosLancamentos(const QVariant& v) { return qRound64(v.toDouble() * 100.0); }

enum class TLookup { Categ, Descr, OriDest };
} // namespace

// A name found keeps its row; a name not found, as the database compares names (case and accents
// count, trailing blanks do not), gets one new row, found again by the next call.
TEST(Lookups, FindTheStoredRowOrMakeOne)
{
    TTesteBanco b;
    TFrmQuerys1 q(*b.dm);
    const struct {
        const char* caso;
        TLookup tabela;
        const char* nome;
        int tipo, categ;
        int existente;         // the seeded key, or 0 for a new row
        const char* guardado;  // the name stored in a new row
    } casos[] = {
        {"seeded category", TLookup::Categ, "TARIFAS BANCARIAS", 3, 0, 1, ""},
        {"trailing blanks compare equal", TLookup::Categ, "TARIFAS BANCARIAS  ", 3, 0, 1, ""},
        {"same name of another kind", TLookup::Categ, "TARIFAS BANCARIAS", 1, 0, 0, "TARIFAS BANCARIAS"},
        {"lower case is another name", TLookup::Categ, "tarifas bancarias", 3, 0, 0, "tarifas bancarias"},
        {"an accent makes another name", TLookup::Categ, "TRANSFERÊNCIAS", 1, 0, 0, "TRANSFERÊNCIAS"},
        {"empty category", TLookup::Categ, "", 1, 0, 0, "NAO INFORMADA"},
        {"blank category", TLookup::Categ, "   ", 3, 0, 0, "NAO INFORMADA"},
        {"new name kept untrimmed", TLookup::Categ, " CLIENTES", 1, 0, 0, " CLIENTES"},
        {"seeded description", TLookup::Descr, "TARIFA DOC", 3, 1, 1, ""},
        {"description of another category", TLookup::Descr, "TARIFA DOC", 3, 2, 0, "TARIFA DOC"},
        {"description of another kind", TLookup::Descr, "TARIFA DOC", 1, 1, 0, "TARIFA DOC"},
        {"blank description", TLookup::Descr, " ", 1, 2, 0, "NAO INFORMADA"},
        {"accented description", TLookup::Descr, "GANHO COM JUROS É", 1, 2, 0, "GANHO COM JUROS É"},
        {"new origin", TLookup::OriDest, "OFICINA DO JOÃO", 3, 0, 0, "OFICINA DO JOÃO"},
        {"origin of another kind", TLookup::OriDest, "OFICINA DO JOÃO", 1, 0, 0, "OFICINA DO JOÃO"},
        {"an empty origin keeps its empty name", TLookup::OriDest, "", 3, 0, 0, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString nome = u8Lancamentos(c.nome);
        const std::function<int()> pede = [&] {
            switch (c.tabela) {
            case TLookup::Categ: return q.DevolveCodCateg(nome, c.tipo);
            case TLookup::Descr: return q.DevolveCodDescr(nome, c.tipo, c.categ);
            case TLookup::OriDest: break;
            }
            return q.DevolveCodOriDest(nome, c.tipo);
        };
        const char* sqlLinha = c.tabela == TLookup::Categ
            ? "SELECT CM_CATEG_CTA NOME, CM_COD_TIP_CTA TIPO, CM_FIXA, -1 CATEG FROM TAB_CATEG_CTA WHERE CM_COD_CATEG_CTA = ?"
            : c.tabela == TLookup::Descr
            ? "SELECT CM_DESCR NOME, CM_COD_TIP_CTA TIPO, CM_FIXA, CM_COD_CATEG_CTA CATEG FROM TAB_CAD_DESCR_CTA "
              "WHERE CM_COD_DESCR_CTA = ?"
            : "SELECT CM_DESCR NOME, CM_COD_TIP_CTA TIPO, -1 CATEG FROM TAB_CAD_ORIG_DEST_CTA WHERE CM_COD_ORIG_DEST = ?";
        const char* sqlMaior = c.tabela == TLookup::Categ   ? "SELECT MAX(CM_COD_CATEG_CTA) FROM TAB_CATEG_CTA"
                               : c.tabela == TLookup::Descr ? "SELECT MAX(CM_COD_DESCR_CTA) FROM TAB_CAD_DESCR_CTA"
                                                            : "SELECT COALESCE(MAX(CM_COD_ORIG_DEST), 0) FROM TAB_CAD_ORIG_DEST_CTA";
        const int maiorAntes = contaLancamentos(*b.dm, u8Lancamentos(sqlMaior), {});
        const int iCod = pede();
        if (c.existente) {
            EXPECT_EQ(iCod, c.existente);
            EXPECT_EQ(contaLancamentos(*b.dm, u8Lancamentos(sqlMaior), {}), maiorAntes);
            continue;
        }
        EXPECT_GT(iCod, maiorAntes);
        const QVariantMap r = linhaLancamentos(*b.dm, u8Lancamentos(sqlLinha), iCod);
        EXPECT_EQ(r.value(QStringLiteral("NOME")).toString(), u8Lancamentos(c.guardado));
        EXPECT_FALSE(r.value(QStringLiteral("NOME")).isNull());
        EXPECT_EQ(r.value(QStringLiteral("TIPO")).toInt(), c.tipo);
        if (c.tabela != TLookup::OriDest)
            EXPECT_EQ(r.value(QStringLiteral("CM_FIXA")).toString(), QStringLiteral("N"));
        if (c.tabela == TLookup::Descr)
            EXPECT_EQ(r.value(QStringLiteral("CATEG")).toInt(), c.categ);
        EXPECT_EQ(pede(), iCod) << "asked again";
    }
}

// Stations asking the same missing category at once all get the one row the first of them made.
TEST(Lookups, StationsAskingOneMissingCategoryTogetherShareOneRow)
{
    TTesteInstalacao inst;
    inst.CopiaBasesModelo();
    constexpr int kEstacoes = 4;
    std::vector<int> chaves(kEstacoes, 0);
    const std::vector<std::string> erros = EstacoesJuntas(kEstacoes, [&](TDMPrincipal& dm, int i) {
        for (int n = 0; n < 5; ++n)
            chaves[i] = TFrmQuerys1(dm).DevolveCodCateg(QStringLiteral("CATEGORIA %1").arg(n), 3);
    });
    for (int i = 0; i < kEstacoes; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(erros[i], "");
        EXPECT_EQ(chaves[i], chaves[0]);
    }
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    dm.AtualizaDatabase();
    EXPECT_EQ(contaLancamentos(dm, QStringLiteral("SELECT COUNT(*) FROM TAB_CATEG_CTA WHERE CM_CATEG_CTA STARTING WITH ?"),
                               {QStringLiteral("CATEGORIA ")}),
              5);
}

// The opening balance follows the account's value: none for 0, an income (kind 9) for a positive
// value and an outgoing (kind 10) of the absolute amount for a negative one; a change edits the
// entry the account already has.
TEST(SaldoInicial, TheEntryFollowsTheValue)
{
    const QDateTime antes(QDate(2024, 1, 31), QTime(10, 0));
    const QDateTime data(QDate(2024, 3, 15), QTime(17, 45));
    const struct {
        const char* caso;
        std::optional<double> anterior; // an entry made first with this value, on `antes`
        double valor;
        int tipo;       // 0: no entry is left
        qint64 centavos;
    } casos[] = {
        {"zero without an entry", std::nullopt, 0.0, 0, 0},
        {"zero removes the entry", 150.0, 0.0, 0, 0},
        {"below half a cent is zero", 150.0, 0.004, 0, 0},
        {"positive is another income", std::nullopt, 1234.56, 9, 123456},
        {"negative is another outgoing of the amount", std::nullopt, -80.1, 10, 8010},
        {"a change edits the entry", 100.0, -25.5, 10, 2550},
        {"a change back to an income", -40.0, 0.07, 9, 7},
    };
    const int kBco = 7;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TTesteBanco b;
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (7, 'BANCO DO TESTE')"));
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (8, 'OUTRO BANCO')"));
        TFrmQuerys1 q(*b.dm);
        q.LancaSaldoInicial(8, antes, TCentavos::DeReais(55.0)); // another account's entry is left alone
        const int outras = contaLancamentos(*b.dm, QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS"), {});
        int iAnterior = -1;
        QVariantMap primeira;
        if (c.anterior) {
            q.LancaSaldoInicial(kBco, antes, TCentavos::DeReais(*c.anterior));
            iAnterior = contaLancamentos(*b.dm, QStringLiteral("SELECT CM_COD_CONTA FROM TAB_CONTAS WHERE CM_COD_SALDO_INI = ?"), {kBco});
            primeira = linhaLancamentos(*b.dm, QStringLiteral("SELECT * FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), iAnterior);
        }
        q.LancaSaldoInicial(kBco, data, TCentavos::DeReais(c.valor));

        EXPECT_EQ(contaLancamentos(*b.dm, QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_SALDO_INI = ?"), {8}), 1);
        const int entradas = contaLancamentos(*b.dm, QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_SALDO_INI = ?"), {kBco});
        EXPECT_EQ(contaLancamentos(*b.dm, QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS"), {}), outras + entradas);
        if (c.tipo == 0) {
            EXPECT_EQ(entradas, 0);
            continue;
        }
        ASSERT_EQ(entradas, 1);
        const int iCod = contaLancamentos(*b.dm, QStringLiteral("SELECT CM_COD_CONTA FROM TAB_CONTAS WHERE CM_COD_SALDO_INI = ?"), {kBco});
        const QVariantMap r = linhaLancamentos(*b.dm, QStringLiteral("SELECT * FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), iCod);
        const QVariantMap categ = linhaLancamentos(
            *b.dm, QStringLiteral("SELECT CM_CATEG_CTA, CM_COD_TIP_CTA, CM_FIXA FROM TAB_CATEG_CTA WHERE CM_COD_CATEG_CTA = ?"),
            r.value(QStringLiteral("CM_COD_CATEG_CTA")));
        const QVariantMap descr = linhaLancamentos(
            *b.dm, QStringLiteral("SELECT CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA, CM_FIXA FROM TAB_CAD_DESCR_CTA WHERE CM_COD_DESCR_CTA = ?"),
            r.value(QStringLiteral("CM_COD_DESCR_CTA")));
        EXPECT_EQ(categ.value(QStringLiteral("CM_CATEG_CTA")).toString(), QStringLiteral("SALDO INICIAL"));
        EXPECT_EQ(categ.value(QStringLiteral("CM_COD_TIP_CTA")).toInt(), c.tipo);
        EXPECT_EQ(descr.value(QStringLiteral("CM_DESCR")).toString(), QStringLiteral("SALDO INICIAL"));
        EXPECT_EQ(descr.value(QStringLiteral("CM_COD_TIP_CTA")).toInt(), c.tipo);
        EXPECT_EQ(descr.value(QStringLiteral("CM_COD_CATEG_CTA")), r.value(QStringLiteral("CM_COD_CATEG_CTA")));
        EXPECT_EQ(r.value(QStringLiteral("CM_COD_TIP_CTA")).toInt(), c.tipo);
        EXPECT_EQ(centavosLancamentos(r.value(QStringLiteral("CM_VALOR"))), c.centavos);
        EXPECT_EQ(centavosLancamentos(r.value(QStringLiteral("CM_VALOR_LAN"))), c.centavos);
        EXPECT_EQ(r.value(QStringLiteral("CM_DAT_VENC")).toDate(), data.date());
        EXPECT_EQ(r.value(QStringLiteral("CM_DAT_LANC")).toDate(), data.date());

        if (c.anterior) {
            // An edit keeps the entry and every column it does not set.
            EXPECT_EQ(iCod, iAnterior);
            static const char* const kMudam[] = {"CM_DAT_VENC", "CM_DAT_LANC", "CM_VALOR_LAN", "CM_VALOR",
                                                 "CM_COD_CATEG_CTA", "CM_COD_DESCR_CTA", "CM_COD_TIP_CTA"};
            QVariantMap semMudar = r, antesSemMudar = primeira;
            for (const char* m : kMudam) {
                semMudar.remove(QLatin1String(m));
                antesSemMudar.remove(QLatin1String(m));
            }
            EXPECT_EQ(semMudar, antesSemMudar);
            continue;
        }
        const QVariantMap esperado{
            {QStringLiteral("CM_COD_RECORRENCIA"), -1},
            {QStringLiteral("CM_PARCELA"), QStringLiteral("1/1")},
            {QStringLiteral("CM_HISTORICO"), QStringLiteral("SALDO INICIAL DEFINIDO NA JANELA CADASTRO DE BANCO/CONTA")},
            {QStringLiteral("CM_TIP_ORIG_DEST"), QStringLiteral("BANCO/CONTA")},
            {QStringLiteral("CM_RECORRENCIA"), QStringLiteral("NAO")},
            {QStringLiteral("CM_COD_PARCELAMENTO"), -1},
            {QStringLiteral("CM_DAT_CAD"), b.dm->DataServidor()},
            {QStringLiteral("CM_STA_TUS"), QStringLiteral("PAGO")},
            {QStringLiteral("CM_JUROS"), 0},
            {QStringLiteral("CM_DESCONTOS"), 0},
            {QStringLiteral("CM_COD_BCO_CTA"), kBco},
            {QStringLiteral("CM_NUM_DOC"), QStringLiteral("")},
            {QStringLiteral("CM_COD_MEIO_PGT"), 10},
            {QStringLiteral("CM_COD_ORIG_DEST"), -1},
            {QStringLiteral("CM_COD_CLI"), -1},
            {QStringLiteral("CM_COD_FOR"), -1},
            {QStringLiteral("CM_COD_FUN"), -1},
            {QStringLiteral("CM_COD_BCO_ORIG_DEST"), kBco},
            {QStringLiteral("CM_COD_PGT"), -1},
            {QStringLiteral("CM_COD_CXA"), -1},
            {QStringLiteral("CM_COD_CONTA_PAI"), -1},
            {QStringLiteral("CM_COD_SALDO_INI"), kBco},
        };
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            const QVariant v = r.value(it.key());
            EXPECT_FALSE(v.isNull());
            if (it.value().typeId() == QMetaType::Int)
                EXPECT_EQ(centavosLancamentos(v), centavosLancamentos(it.value()));
            else
                EXPECT_EQ(v.toString(), it.value().toString());
        }
        // Every column the entry does not name stays empty.
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            if (!esperado.contains(it.key()) && it.key() != QLatin1String("CM_COD_CONTA")
                && it.key() != QLatin1String("CM_COD_CATEG_CTA") && it.key() != QLatin1String("CM_COD_DESCR_CTA")
                && it.key() != QLatin1String("CM_COD_TIP_CTA") && !it.key().startsWith(QLatin1String("CM_VALOR"))
                && !it.key().startsWith(QLatin1String("CM_DAT_")))
                EXPECT_TRUE(it.value().isNull()) << it.key().toStdString();
    }
}
