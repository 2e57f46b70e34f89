// Supplier payments on a real embedded database: the road of one entry of 300,00 paid with cash
// and two slips, concluded "FATURADA" and made "QUITADA" when the slips' ledger rows are
// settled; each form's settled flag and mirror; the split; an entry, a supplier credit taken by
// only one of two payments; and a cancellation that gives every row back.
#include "payables/ContaFinanceira.h"
#include "payables/PgtFornec.h"

#include "context/DMPrincipal.h"
#include "database/Sql.h"
#include "support/Ambiente.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

QString u8PF(const char* t) { return QString::fromUtf8(t); }

constexpr int kForPF = 600;

void preparaPF(TTesteBanco& b)
{
    b.Sql(u8PF("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_FAN_TAS) VALUES (?, 'AUTOPEÇAS SUL LTDA', 'SUL')"), {kForPF});
    b.Sql(u8PF("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO) VALUES (600, 'BANCO DO FORNECEDOR', 'BANCO X')"));
    for (const auto& [cod, nr, total] : {std::tuple{601, "1001", 300.0}, std::tuple{602, "1002", 50.0}})
        b.Sql(u8PF("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_DAT_NF, CM_COD_FOR, CM_VAL_NF, CM_STA_TUS) "
                   "VALUES (?, ?, '2026-12-01', ?, ?, 'EM ABERTO')"),
              {cod, QString::fromLatin1(nr), kForPF, total});
}

QString statusNF(TTesteBanco& b, int iCodNF)
{
    return b.Valor(u8PF("SELECT CM_STA_TUS FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {iCodNF}).toString().trimmed();
}

// The rows of the five tables a payment touches, as text, for a before/after comparison.
QStringList despejoPF(TTesteBanco& b)
{
    QStringList r;
    for (const char* sql : {"SELECT CM_COD_NF, CM_STA_TUS FROM TAB_CAD_NF ORDER BY 1", "SELECT * FROM TAB_PGT_FORNEC ORDER BY 1",
                            "SELECT * FROM TAB_FOR_PGT_FORNEC ORDER BY 1", "SELECT * FROM TAB_CTR_NF_PGT_FORNEC ORDER BY 1",
                            "SELECT CM_COD_CRED_FORNEC, CM_STA_TUS, CM_VAL_UTI, CM_DAT_UTI FROM TAB_CRED_FORNEC ORDER BY 1",
                            "SELECT COUNT(*) FROM TAB_CONTAS"}) {
        QSqlQuery q = Sql::Consulta(b.dm->DBAUTO(), QString::fromLatin1(sql));
        while (q.next()) {
            QStringList l;
            for (int i = 0; i < q.record().count(); ++i)
                l << q.value(i).toString();
            r << QString::fromLatin1(sql).section(QLatin1Char(' '), 3, 3) + QLatin1Char(':') + l.join(QLatin1Char('|'));
        }
    }
    return r;
}

} // namespace

TEST(PgtFornec, EntryPaidInCashAndTwoSlipsIsFaturadaThenQuitadaOnceTheSlipsAreSettled)
{
    TTesteBanco b;
    preparaPF(b);
    TPgtFornec p(*b.dm);
    p.Abre(-1, kForPF, QStringLiteral("601"));
    ASSERT_GT(p.iCodPgt, 0);
    EXPECT_EQ(statusNF(b, 601), u8PF("FATURADA"));
    EXPECT_EQ(p.aPagar.Centavos(), 30000);
    EXPECT_EQ(p.divRestante.Centavos(), 30000);

    ASSERT_TRUE(p.LancaUnica(QStringLiteral("DIN"), QStringLiteral("100,00"), QDate(2026, 12, 5), u8PF("BANCO DO FORNECEDOR")));
    TPgtFornec::TParcelamento t;
    t.sForma = QStringLiteral("BLT");
    t.sParcelas = QStringLiteral("2");
    t.sTotal = QStringLiteral("200,00");
    t.data = QDate(2026, 12, 5);
    t.bomPara = QDate(2027, 1, 31);
    t.lembrete = QDate(2027, 1, 30);
    t.sNumero = QStringLiteral("1001");
    t.sConta = u8PF("BANCO DO FORNECEDOR");
    ASSERT_TRUE(p.LancaParcelas(t));
    ASSERT_EQ(p.Partes.size(), 3);
    EXPECT_EQ(p.Partes.at(1).bomPara, QDate(2027, 1, 31));
    EXPECT_EQ(p.Partes.at(2).bomPara, QDate(2027, 2, 28));
    EXPECT_EQ(p.Partes.at(1).sNumero, QStringLiteral("1001"));
    EXPECT_EQ(p.Partes.at(2).sNumero, QStringLiteral("1002"));
    EXPECT_EQ(p.Partes.at(2).sParcela, QStringLiteral("2/2"));
    EXPECT_EQ(p.divRestante.Centavos(), 0);

    ASSERT_TRUE(p.Concluir());
    EXPECT_EQ(p.sStatus, u8PF("FATURADA"));
    EXPECT_EQ(statusNF(b, 601), u8PF("FATURADA"));

    // Three ledger rows: kind 3 "COMPRAS" / "ENTRADA DE PRODUTOS", the cash one paid.
    QSqlQuery q = Sql::Consulta(b.dm->DBAUTO(),
                                u8PF("SELECT C.CM_COD_CONTA, C.CM_STA_TUS, C.CM_COD_TIP_CTA, G.CM_CATEG_CTA, D.CM_DESCR, C.CM_NUM_DOC, "
                                     "C.CM_COD_MEIO_PGT FROM TAB_CONTAS C JOIN TAB_CATEG_CTA G ON G.CM_COD_CATEG_CTA = C.CM_COD_CATEG_CTA "
                                     "JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = C.CM_COD_DESCR_CTA "
                                     "WHERE C.CM_COD_PGT_FOR IN (SELECT CM_COD_FOR_PGT FROM TAB_FOR_PGT_FORNEC WHERE CM_COD_PGT_FOR = ?) "
                                     "ORDER BY C.CM_COD_PGT_FOR"),
                                {p.iCodPgt});
    QList<int> boletos;
    QStringList status;
    while (q.next()) {
        EXPECT_EQ(q.value(2).toInt(), 3);
        EXPECT_EQ(q.value(3).toString().trimmed(), u8PF("COMPRAS"));
        EXPECT_EQ(q.value(4).toString().trimmed(), u8PF("ENTRADA DE PRODUTOS"));
        EXPECT_TRUE(q.value(5).toString().startsWith(u8PF("ENTRADAS - "))) << q.value(5).toString().toStdString();
        status << q.value(1).toString().trimmed();
        if (q.value(6).toInt() == 3)
            boletos << q.value(0).toInt();
    }
    EXPECT_EQ(status, (QStringList{u8PF("PAGO"), u8PF("EM ABERTO"), u8PF("EM ABERTO")}));
    ASSERT_EQ(boletos.size(), 2);

    // The slips settled in the expense window: the payment and its entry follow.
    for (int i = 0; i < boletos.size(); ++i) {
        TContaFinanceira c(*b.dm, TLadoConta::Saida);
        ASSERT_TRUE(c.Abre(boletos.at(i)));
        ASSERT_TRUE(c.MarcaPago(true));
        ASSERT_TRUE(c.Salva());
        p.Le();
        EXPECT_EQ(p.sStatus, i == 0 ? u8PF("FATURADA") : u8PF("QUITADA"));
    }
    EXPECT_EQ(statusNF(b, 601), u8PF("QUITADA"));
}

TEST(PgtFornec, EachFormsSettledFlagAndMirrorAndTheSplit)
{
    TTesteBanco b;
    preparaPF(b);
    b.Sql(u8PF("INSERT INTO TAB_CRED_FORNEC (CM_COD_CRED_FORNEC, CM_COD_FOR, CM_VALOR, CM_STA_TUS, CM_VAL_UTI) VALUES (1, ?, 70, ?, 0)"),
          {kForPF, u8PF("DISPONÍVEL")});
    TPgtFornec p(*b.dm);
    p.Abre(-1, kForPF, QStringLiteral("601;602;"));
    EXPECT_EQ(p.Entradas.size(), 2);
    const QString conta = u8PF("BANCO DO FORNECEDOR");
    ASSERT_TRUE(p.LancaUnica(QStringLiteral("DIN"), QStringLiteral("10,005"), QDate(2026, 12, 5), conta));
    ASSERT_TRUE(p.LancaUnica(QStringLiteral("CAR"), QStringLiteral("10"), QDate(2026, 12, 5), conta));
    ASSERT_TRUE(p.LancaUnica(QStringLiteral("CCR"), QStringLiteral("10"), QDate(2026, 12, 5), QString()));
    ASSERT_TRUE(p.LancaUnica(QStringLiteral("DEP"), QStringLiteral("10"), QDate(2026, 12, 5), conta, QDate(2026, 12, 20), QDate(2026, 12, 19)));
    ASSERT_TRUE(p.UtilizaCredito(1));
    const struct {
        const char* forma;
        qint64 valor;
        bool bBaixa, bFluxo, bEspelho;
    } esperado[] = {{"DIN", 1001, true, true, true}, {"CAR", 1000, true, true, true}, {"CCR", 1000, false, false, false},
                    {"DEP", 1000, false, true, true}, {"CRD", 7000, true, false, false}};
    ASSERT_EQ(p.Partes.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const TPartePgtFornec& t = p.Partes.at(i);
        EXPECT_EQ(t.sForma, QString::fromLatin1(esperado[i].forma));
        EXPECT_EQ(t.valor.Centavos(), esperado[i].valor) << esperado[i].forma;
        EXPECT_EQ(t.bBaixa, esperado[i].bBaixa) << esperado[i].forma;
        EXPECT_EQ(t.bFluxo, esperado[i].bFluxo) << esperado[i].forma;
        EXPECT_EQ(b.Valor(u8PF("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT_FOR = ?"), {t.iCod}).toInt(), esperado[i].bEspelho ? 1 : 0)
            << esperado[i].forma;
    }
    // The credit is used whole, "Sem troco"; a second use is refused.
    const QVariantMap cred = b.Linha(u8PF("SELECT CM_STA_TUS, CM_VAL_UTI, CM_TIP_TROCO FROM TAB_CRED_FORNEC WHERE CM_COD_CRED_FORNEC = 1"));
    EXPECT_EQ(cred.value(u8PF("CM_STA_TUS")).toString().trimmed(), u8PF("UTILIZADO"));
    EXPECT_EQ(TCentavos::DeColuna(cred.value(u8PF("CM_VAL_UTI"))).Centavos(), 7000);
    EXPECT_EQ(cred.value(u8PF("CM_TIP_TROCO")).toString().trimmed(), u8PF("Sem troco"));
    EXPECT_FALSE(p.UtilizaCredito(1));
    // Launched: every part, settled or not.
    p.Recalc();
    const TCentavos pago = TCentavos::DeCentavos(1001 + 1000 + 1000 + 7000);
    EXPECT_EQ(p.lancado.Centavos(), pago.Centavos() + 1000);
    // The cash part's settlement cannot be undone; the deposit's can be set.
    EXPECT_FALSE(p.AlteraFlags(0, false, true));
    EXPECT_TRUE(p.Partes.at(0).bBaixa);
    EXPECT_TRUE(p.AlteraFlags(3, true, true));
    EXPECT_EQ(b.Valor(u8PF("SELECT CM_STA_TUS FROM TAB_CONTAS WHERE CM_COD_PGT_FOR = ?"), {p.Partes.at(3).iCod}).toString().trimmed(), u8PF("PAGO"));

    // The split in whole cents, the rest to the last.
    const struct {
        qint64 total;
        int n;
        std::vector<qint64> partes;
    } casos[] = {{10000, 3, {3333, 3333, 3334}}, {10000, 1, {10000}}, {1, 2, {0, 1}}, {20000, 2, {10000, 10000}}};
    for (const auto& c : casos) {
        std::vector<qint64> r;
        for (TCentavos v : TPgtFornec::CalcParc(TCentavos::DeCentavos(c.total), c.n))
            r.push_back(v.Centavos());
        EXPECT_EQ(r, c.partes);
    }
}

// Of two payments taking one entry only the first gets it, and the other is told; an entry that
// expenses of its own pay is never taken; a cancellation after the parts are gone gives every
// row back as it was.
TEST(PgtFornec, EntryTakenOnceAndCancelGivesEverythingBack)
{
    TTesteBanco b;
    preparaPF(b);
    const QStringList antes = despejoPF(b);
    TPgtFornec p1(*b.dm), p2(*b.dm);
    p1.Abre(-1, kForPF, QStringLiteral("601;"));
    p2.Abre(-1, kForPF, QString());
    EXPECT_EQ(p2.IncluiEntradas(QStringLiteral("601;")), 0);
    EXPECT_EQ(b.msg.ditas.last().texto, u8PF("Não foram incluídas no pagamento as entradas que não estão mais EM ABERTO: 1001."));
    b.Sql(u8PF("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_VALOR, CM_COD_NF) VALUES (9001, 10, 602)"));
    EXPECT_EQ(p2.IncluiEntradas(QStringLiteral("602")), 0);
    b.Sql(u8PF("DELETE FROM TAB_CONTAS WHERE CM_COD_CONTA = 9001"));

    ASSERT_TRUE(p1.LancaUnica(QStringLiteral("DIN"), QStringLiteral("300"), QDate(2026, 12, 5), u8PF("BANCO DO FORNECEDOR")));
    // Refused while a part remains.
    EXPECT_FALSE(p1.Cancelar());
    b.msg.respostas = {true};
    ASSERT_TRUE(p1.RemoveParte(0));
    b.msg.respostas = {true};
    ASSERT_TRUE(p1.Cancelar());
    b.msg.respostas = {true};
    ASSERT_TRUE(p2.Cancelar());
    EXPECT_EQ(despejoPF(b), antes);
}
