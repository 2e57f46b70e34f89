// Supplier payments on a real embedded database: the road of one entry of 300,00 paid with cash
// and two slips, concluded "FATURADA" and made "QUITADA" when the slips' ledger rows are
// settled; each form's settled flag and mirror; the split; a new payment that stores nothing
// before its conclusion; an entry, a customer's cheque and a supplier credit taken by only one of
// two payments; and a cancellation that gives every row back.
#include "payables/ContaFinanceira.h"
#include "payables/PgtFornec.h"

#include "context/DMPrincipal.h"
#include "database/Sql.h"
#include "posting/Querys1.h"
#include "support/Ambiente.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>
#include <string>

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

// Supplier credit 1 of 70,00, free, and customer cheque 1 of 40,00 (number 850001) in the
// internal cash with its receipt mirror, as the cash leaves a cheque it took.
void creditoEChequePF(TTesteBanco& b)
{
    b.Sql(u8PF("INSERT INTO TAB_CRED_FORNEC (CM_COD_CRED_FORNEC, CM_COD_FOR, CM_VALOR, CM_STA_TUS, CM_VAL_UTI) VALUES (1, ?, 70, ?, 0)"),
          {kForPF, u8PF("DISPONÍVEL")});
    b.Sql(u8PF("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_COD_BCO, CM_VAL_PGT, CM_NUM_CHQ, CM_DAT_PGT, CM_BOM_PAR, CM_BAX_PGT) "
               "VALUES (1, 'CHQ', 1, 40, '850001', CURRENT_TIMESTAMP, CURRENT_DATE, 'N')"));
    TFrmQuerys1::De(*b.dm).LancaRecebimento(1);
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
    ASSERT_EQ(p.Entradas.size(), 1);
    // Taken at the conclusion only.
    EXPECT_EQ(statusNF(b, 601), u8PF("EM ABERTO"));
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
    // A second use of the credit is refused, in the draft as once stored.
    EXPECT_FALSE(p.UtilizaCredito(1));
    EXPECT_EQ(b.msg.ditas.last().texto, u8PF("Esse crédito já foi utilizado em outro pagamento."));
    // Launched: every part, settled or not.
    p.Recalc();
    const TCentavos pago = TCentavos::DeCentavos(1001 + 1000 + 1000 + 7000);
    EXPECT_EQ(p.lancado.Centavos(), pago.Centavos() + 1000);
    // The cash part's settlement cannot be undone, in the draft either.
    EXPECT_FALSE(p.AlteraFlags(0, false, true));
    EXPECT_TRUE(p.Partes.at(0).bBaixa);
    b.msg.respostas = {true};
    ASSERT_TRUE(p.Concluir());
    EXPECT_FALSE(p.Rascunho());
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
    // The credit is used whole, "Sem troco".
    const QVariantMap cred = b.Linha(u8PF("SELECT CM_STA_TUS, CM_VAL_UTI, CM_TIP_TROCO FROM TAB_CRED_FORNEC WHERE CM_COD_CRED_FORNEC = 1"));
    EXPECT_EQ(cred.value(u8PF("CM_STA_TUS")).toString().trimmed(), u8PF("UTILIZADO"));
    EXPECT_EQ(TCentavos::DeColuna(cred.value(u8PF("CM_VAL_UTI"))).Centavos(), 7000);
    EXPECT_EQ(cred.value(u8PF("CM_TIP_TROCO")).toString().trimmed(), u8PF("Sem troco"));
    EXPECT_FALSE(p.UtilizaCredito(1));
    // Stored: the cash part's settlement still cannot be undone; the deposit's can be set.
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

// A payment begun and left (its window closed, its station gone) or cancelled stores nothing:
// not its header, nor its entries, parts, mirrors, cheques or credits, whatever was done in it;
// a part dialog reaches the window's draft by its key.
TEST(PgtFornec, PaymentLeftOrCancelledBeforeItsConclusionStoresNothing)
{
    TTesteBanco b;
    preparaPF(b);
    creditoEChequePF(b);
    const auto despejo = [&b] {
        QStringList r = despejoPF(b);
        r << b.Valor(u8PF("SELECT COALESCE(CM_DES_TIN, '-') || CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = 1")).toString();
        return r;
    };
    const QStringList antes = despejo();
    enum class Saida { Fechada, Cancelada };
    for (const Saida saida : {Saida::Fechada, Saida::Cancelada}) {
        int iCod = -1;
        {
            TPgtFornec p(*b.dm);
            p.Abre(-1, kForPF, QStringLiteral("601;602;"));
            iCod = p.iCodPgt;
            ASSERT_GT(iCod, 0);
            EXPECT_TRUE(p.Rascunho());
            ASSERT_TRUE(p.LancaUnica(QStringLiteral("DIN"), QStringLiteral("100"), QDate(2026, 12, 5), u8PF("BANCO DO FORNECEDOR")));
            TPgtFornec::TParcelamento t;
            t.sForma = QStringLiteral("BLT");
            t.sParcelas = QStringLiteral("2");
            t.sTotal = QStringLiteral("100,00");
            t.data = t.bomPara = t.lembrete = QDate(2026, 12, 5);
            ASSERT_TRUE(p.LancaParcelas(t));
            p.DefineDesconto(TCentavos::DeCentavos(500));
            // A dialog's own object by the key, as the part dialogs and the print have it.
            {
                TPgtFornec dialogo(*b.dm);
                dialogo.iCodPgt = iCod;
                dialogo.Le();
                EXPECT_EQ(dialogo.Partes.size(), 3);
                EXPECT_EQ(dialogo.PassaCheques({1}), 1);
                ASSERT_TRUE(dialogo.UtilizaCredito(1));
            }
            p.Le();
            ASSERT_EQ(p.Partes.size(), 5);
            EXPECT_EQ(p.aPagar.Centavos(), 35000 - 500);
            EXPECT_EQ(p.lancado.Centavos(), 10000 + 10000 + 4000 + 7000);
            EXPECT_EQ(despejo(), antes);
            if (saida == Saida::Cancelada) {
                EXPECT_FALSE(p.Cancelar());
                while (!p.Partes.isEmpty()) {
                    b.msg.respostas = {true};
                    ASSERT_TRUE(p.RemoveParte(0));
                }
                b.msg.respostas = {true};
                ASSERT_TRUE(p.Cancelar());
                EXPECT_FALSE(p.Rascunho());
            }
        }
        EXPECT_EQ(despejo(), antes);
        // Nothing of it is left to reach by its key.
        TPgtFornec depois(*b.dm);
        depois.iCodPgt = iCod;
        depois.Le();
        EXPECT_FALSE(depois.Rascunho());
        EXPECT_TRUE(depois.Partes.isEmpty());
        EXPECT_TRUE(depois.Entradas.isEmpty());
    }
}

// Of two payments begun on one entry, with one customer's cheque and one supplier credit, only
// the first to conclude gets them; the other's conclusion stores nothing, takes them out of it
// and tells why, and it is then refused the entry when it asks again; an entry that expenses of
// its own pay is never taken; a cancellation of the stored payment after its parts are gone
// gives every row back as it was.
TEST(PgtFornec, EntryChequeAndCreditTakenOnceAndCancelGivesEverythingBack)
{
    TTesteBanco b;
    preparaPF(b);
    creditoEChequePF(b);
    const QStringList antes = despejoPF(b);
    const QString conta = u8PF("BANCO DO FORNECEDOR");
    const QString perdeuEntrada = u8PF("O pagamento não foi concluído. Foram retiradas dele as entradas que não estão mais EM ABERTO: 1001.");
    const struct {
        const char* caso;
        std::function<void(TPgtFornec&)> toma;
        QString aviso;
    } casos[] = {
        {"entry", [](TPgtFornec&) {}, perdeuEntrada},
        {"cheque", [](TPgtFornec& p) { EXPECT_EQ(p.PassaCheques({1}), 1); },
         u8PF("O pagamento não foi concluído. Foram retirados dele os cheques já utilizados em outro pagamento: 850001.")},
        {"credit", [](TPgtFornec& p) { EXPECT_TRUE(p.UtilizaCredito(1)); },
         u8PF("O pagamento não foi concluído. Foi retirado dele o crédito já utilizado em outro pagamento.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const bool bEntrada = std::string(c.caso) == "entry";
        TPgtFornec p1(*b.dm), p2(*b.dm);
        p1.Abre(-1, kForPF, QStringLiteral("601;"));
        // The second pays the same entry, or its own with the same cheque or credit.
        p2.Abre(-1, kForPF, bEntrada ? QStringLiteral("601;") : QStringLiteral("602;"));
        ASSERT_EQ(p2.Entradas.size(), 1);
        c.toma(p1);
        c.toma(p2);
        ASSERT_TRUE(p1.LancaUnica(QStringLiteral("DIN"), QStringLiteral("10"), QDate(2026, 12, 5), conta));
        ASSERT_TRUE(p2.LancaUnica(QStringLiteral("DIN"), QStringLiteral("10"), QDate(2026, 12, 5), conta));
        b.msg.respostas = {true};
        ASSERT_TRUE(p1.Concluir());
        const QStringList concluido = despejoPF(b);
        b.msg.respostas = {true};
        EXPECT_FALSE(p2.Concluir());
        EXPECT_EQ(b.msg.ditas.last().texto, c.aviso);
        EXPECT_EQ(despejoPF(b), concluido);
        EXPECT_TRUE(p2.Rascunho());
        EXPECT_EQ(p2.Entradas.size(), bEntrada ? 0 : 1);
        EXPECT_EQ(p2.Partes.size(), 1);
        if (bEntrada) {
            EXPECT_EQ(p2.IncluiEntradas(QStringLiteral("601;")), 0);
            EXPECT_EQ(b.msg.ditas.last().texto, u8PF("Não foram incluídas no pagamento as entradas que não estão mais EM ABERTO: 1001."));
            b.Sql(u8PF("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_VALOR, CM_COD_NF) VALUES (9001, 10, 602)"));
            EXPECT_EQ(p2.IncluiEntradas(QStringLiteral("602")), 0);
            b.Sql(u8PF("DELETE FROM TAB_CONTAS WHERE CM_COD_CONTA = 9001"));
        }
        b.msg.respostas = {true};
        ASSERT_TRUE(p2.RemoveParte(0));
        b.msg.respostas = {true};
        ASSERT_TRUE(p2.Cancelar());
        EXPECT_EQ(despejoPF(b), concluido);

        // The stored payment reopened: refused while a part remains, then cancelled.
        TPgtFornec p(*b.dm);
        p.Abre(p1.iCodPgt, kForPF);
        EXPECT_FALSE(p.Cancelar());
        while (!p.Partes.isEmpty()) {
            b.msg.respostas = {true, true};
            ASSERT_TRUE(p.RemoveParte(0));
        }
        b.msg.respostas = {true};
        ASSERT_TRUE(p.Cancelar());
        EXPECT_EQ(despejoPF(b), antes);
    }
}

// The parts grid's menu: each change refused for the forms without that field (nothing
// changed), and taken by the others, in the open payment and after its conclusion, where the
// ledger row follows the part.
TEST(PgtFornec, APartsValueDatesNumberAndAccountChangedFromItsMenu)
{
    TTesteBanco b;
    preparaPF(b);
    TPgtFornec p(*b.dm);
    p.Abre(-1, kForPF, QStringLiteral("601"));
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
    const int kCaixa = b.Valor(u8PF("SELECT FIRST 1 CM_COD_BCO FROM TAB_CAD_BCO WHERE CM_COD_BCO <> 600 ORDER BY 1")).toInt();
    using A = TPgtFornec::TAlteracao;
    const char* const kNaoDisponivel = "Função não disponível para forma de pagamento selecionada.";
    const struct {
        const char* nome;
        int linha;
        A a;
        QVariant valor;
        const char* aviso; // null: changed
    } casos[] = {
        {"no part", 7, A::BomPara, QDate(2027, 3, 1), "Nenhum pagamento selecionado para ser alterado."},
        {"cash has no good-for date", 0, A::BomPara, QDate(2027, 3, 1), kNaoDisponivel},
        {"cash has no reminder", 0, A::Lembrete, QDate(2027, 3, 1), kNaoDisponivel},
        {"cash has no number", 0, A::Numero, u8PF("5"), kNaoDisponivel},
        {"cash changes its account", 0, A::BancoConta, kCaixa, nullptr},
        {"slip's good-for date", 1, A::BomPara, QDate(2027, 3, 15), nullptr},
        {"slip's reminder", 1, A::Lembrete, QDate(2027, 3, 14), nullptr},
        {"slip's number", 1, A::Numero, u8PF("BLT 77"), nullptr},
        {"slip's blank number", 1, A::Numero, u8PF("  "), "Nenhum número foi informado. Número não foi alterado."},
        {"slip's account", 1, A::BancoConta, kCaixa, nullptr},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        b.msg.ditas.clear();
        const QList<TPartePgtFornec> antes = p.Partes;
        const bool ok = p.Altera(k.linha, k.a, k.valor);
        if (k.aviso) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(b.msg.Textos().value(0), u8PF(k.aviso));
            ASSERT_EQ(p.Partes.size(), antes.size());
            for (int i = 0; i < antes.size(); ++i) {
                EXPECT_EQ(p.Partes.at(i).bomPara, antes.at(i).bomPara);
                EXPECT_EQ(p.Partes.at(i).sNumero, antes.at(i).sNumero);
                EXPECT_EQ(p.Partes.at(i).iCodBco, antes.at(i).iCodBco);
            }
        } else {
            ASSERT_TRUE(ok) << b.msg.Textos().join(u8PF(" | ")).toStdString();
            const TPartePgtFornec& x = p.Partes.at(k.linha);
            switch (k.a) {
            case A::BomPara: EXPECT_EQ(x.bomPara, k.valor.toDate()); break;
            case A::Lembrete: EXPECT_EQ(x.lembrete, k.valor.toDate()); break;
            case A::Numero: EXPECT_EQ(x.sNumero, k.valor.toString()); break;
            case A::BancoConta: EXPECT_EQ(x.iCodBco, k.valor.toInt()); break;
            }
        }
    }
    // The slip's value from the menu, then the rest paid by the other slip.
    ASSERT_TRUE(p.AlteraValor(1, TCentavos::DeCentavos(12000)));
    ASSERT_TRUE(p.AlteraValor(2, TCentavos::DeCentavos(8000)));
    ASSERT_TRUE(p.Concluir());
    const auto parte = [&](int i) {
        return b.Linha(u8PF("SELECT * FROM TAB_FOR_PGT_FORNEC WHERE CM_COD_FOR_PGT = ?"), {p.Partes.at(i).iCod});
    };
    QVariantMap r = parte(1);
    EXPECT_EQ(r.value(u8PF("CM_BOM_PAR")).toDate(), QDate(2027, 3, 15));
    EXPECT_EQ(r.value(u8PF("CM_DAT_LMB")).toDate(), QDate(2027, 3, 14));
    EXPECT_EQ(r.value(u8PF("CM_NUM_ERO")).toString().trimmed(), u8PF("BLT 77"));
    EXPECT_EQ(r.value(u8PF("CM_COD_BCO")).toInt(), kCaixa);
    EXPECT_EQ(TCentavos::DeColuna(r.value(u8PF("CM_VAL_PGT"))).Centavos(), 12000);

    // Concluded: each change is written at once and its ledger row follows.
    const auto razao = [&](int i) {
        return b.Linha(u8PF("SELECT * FROM TAB_CONTAS WHERE CM_COD_PGT_FOR = ?"), {p.Partes.at(i).iCod});
    };
    ASSERT_TRUE(p.Altera(2, A::BomPara, QDate(2027, 4, 20)));
    ASSERT_TRUE(p.Altera(2, A::BancoConta, 600));
    ASSERT_TRUE(p.AlteraValor(2, TCentavos::DeCentavos(8050)));
    r = parte(2);
    EXPECT_EQ(r.value(u8PF("CM_BOM_PAR")).toDate(), QDate(2027, 4, 20));
    const QVariantMap c = razao(2);
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(TCentavos::DeColuna(c.value(u8PF("CM_VALOR"))).Centavos(), 8050);
    EXPECT_EQ(c.value(u8PF("CM_DAT_VENC")).toDate(), QDate(2027, 4, 20));
    EXPECT_EQ(c.value(u8PF("CM_COD_BCO_CTA")).toInt(), 600);
}
