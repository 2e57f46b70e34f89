// A product line saved on a station of a loopback server while the server PC goes down between the
// line's own commit and the order's recalculation: the window tells the truth (the line is
// stored), and the order's totals are worked out once the server is back, by whichever road the
// user takes next.
#include "orders/Os.h"
#include "orders/PecOs.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "ui/Mensagens.h"
#include "support/Ambiente.h"
#include "support/ServidorFirebird.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The scripted messages, with something done the moment the stock question is asked (after the
// line's commit, before the order's totals).
class TMensagensEstoque : public TMensagensRoteiro {
public:
    std::function<void()> aoPerguntarEstoque;
    bool Pergunta(const QString& texto, const QString& titulo) override
    {
        const bool r = TMensagensRoteiro::Pergunta(texto, titulo);
        if (texto.contains(s("não é suficiente")) && aoPerguntarEstoque) {
            const auto f = std::move(aoPerguntarEstoque);
            aoPerguntarEstoque = {};
            f();
        }
        return r;
    }
};

QVariantList linhaDe(TDMPrincipal& dm, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(dm.DBAUTO());
    EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (const QVariant& v : valores)
        q.addBindValue(v);
    // The first statement after the server came back may meet the old attachment.
    if (!q.exec())
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    QVariantList r;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            r << q.value(i);
    return r;
}

TEST(PecOsReinicio, ALineStoredBeforeTheServerWentDownIsToldStoredAndTheTotalsFollow)
{
    TServidorFirebird srv{s("PecOs-Reinicio1")};
    TTesteInstalacao inst;
    InstalaEstacao(inst, srv);
    TMensagensEstoque msg;
    TDMPrincipal dm(msg);
    dm.sCaminhoPrograma = inst.Caminho(s("Quellox"));
    dm.AtualizaDatabase();
    ASSERT_FALSE(dm.bProblemas) << msg.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(dm.bEmbarcado);
    const auto sql = [&](const QString& texto, const QVariantList& valores = {}) {
        QSqlQuery q(dm.DBAUTO());
        ASSERT_TRUE(q.prepare(texto)) << q.lastError().text().toStdString();
        for (const QVariant& v : valores)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << texto.toStdString();
    };
    // The stock question is asked (a product short of stock, the setting that asks).
    sql(s("UPDATE TAB_CON_FIG SET CM_TER_EST = 'N', CM_AVI_QTD_ORC = 'S'"));
    sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT, CM_COD_FOR, CM_VAL_VND, CM_VAL_VRJ, "
          "CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP, CM_DESTINACAO, CM_STA_TUS) VALUES (10, 'FILTRO DE OLEO', 'UN', 'L10', 'F10', 10, 10, "
          "1, 0, 1, 'VENDA', 'AT')"));

    const struct {
        const char* nome;
        // The user's next step once the server is back: false when it was refused.
        std::function<bool(TPecOs&)> passo;
        double dTotal; // the order's products afterwards
    } casos[] = {
        {"the grid left (the order's save follows)", [](TPecOs& pc) { return pc.SaiDaGrade(); }, 20},
        {"the lines read again", [](TPecOs& pc) { pc.Abre(); return true; }, 20},
        {"another line typed",
         [](TPecOs& pc) {
             if (!pc.Insere())
                 return false;
             pc.Define(s("CM_QTD_POS"), 1.0);
             pc.Define(s("CM_UNI_PEC"), s("UN"));
             pc.Define(s("CM_DES_PEC"), s("PALHETA"));
             pc.Define(s("CM_VAL_UNI"), 5.0);
             return pc.Salva();
         },
         25},
    };
    int cod = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ++cod;
        sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_PLC_VEC, CM_VEC, CM_CTR_VEC, CM_TIP_VRJ, "
              "CM_VAL_PCS, CM_VAL_SVS, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_VAL_TOT) "
              "VALUES (?, 'OS', ?, 'EM ABERTO', 'ABC1D23', 'GOL 1.0', 10, 'N', 0, 0, 0, 0, 0, 0)"),
            {cod, 50 + cod});
        TOs os(dm);
        ASSERT_TRUE(os.Abre(cod));
        TPecOs pc(dm, os);
        pc.LeDireitos();
        pc.Abre();
        msg.ditas.clear();
        msg.respostas = {true};
        msg.aoPerguntarEstoque = [&] { srv.Para(); };
        ASSERT_TRUE(pc.Insere());
        pc.Define(s("CM_QTD_POS"), 2.0);
        pc.Define(s("CM_UNI_PEC"), s("UN"));
        pc.Define(s("CM_DES_PEC"), s("FILTRO DE OLEO"));
        pc.Define(s("CM_VAL_UNI"), 10.0);
        pc.Define(s("CM_COD_EST"), 10);
        bool ok = false;
        EXPECT_NO_THROW(ok = pc.Salva());
        // Stored, and said so: never "not concluded", and the totals told to follow.
        EXPECT_TRUE(ok) << msg.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(pc.TotaisPendentes());
        const QString ditas = msg.Textos().join(QLatin1Char('|'));
        EXPECT_FALSE(ditas.contains(s("não foi concluída"))) << ditas.toStdString();
        EXPECT_TRUE(ditas.contains(s("O produto foi gravado, mas os totais da OS não puderam ser recalculados agora"))) << ditas.toStdString();

        // Leaving the grid while the server is still down: the order's save waits, told to repeat.
        msg.ditas.clear();
        EXPECT_FALSE(pc.SaiDaGrade());
        EXPECT_TRUE(pc.TotaisPendentes());
        EXPECT_TRUE(msg.Textos().join(QLatin1Char('|')).contains(s("Não foi possível conectar ao servidor do banco de dados")))
            << msg.Textos().join(QLatin1Char('|')).toStdString();

        srv.Volta();
        EXPECT_TRUE(c.passo(pc)) << msg.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(pc.TotaisPendentes());
        EXPECT_EQ(linhaDe(dm, s("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = ? AND CM_COD_EST = 10"), {cod}).value(0).toInt(), 1);
        const QVariantList totais =
            linhaDe(dm, s("SELECT O.CM_VAL_PCS, O.CM_VAL_TOT, (SELECT SUM(CM_VAL_LIQ) FROM TAB_PEC_OS P WHERE P.CM_COD_OS = O.CM_COD_OS) "
                          "FROM TAB_CAD_OS O WHERE O.CM_COD_OS = ?"),
                    {cod});
        ASSERT_EQ(totais.size(), 3);
        EXPECT_DOUBLE_EQ(totais[0].toDouble(), c.dTotal);
        EXPECT_DOUBLE_EQ(totais[1].toDouble(), c.dTotal);
        EXPECT_DOUBLE_EQ(totais[2].toDouble(), c.dTotal);
    }
}

} // namespace
