// Triggers of the order row: status guard and short forms, situation history, manager
// commission with the recomputation of the document-level rows, and deletion.
#include "BaseOs.h"

using namespace BaseOs;

namespace {

// GoogleTest builds a new fixture, and with it a new b, for each test. That is why several tests
// can insert order 10 or staff member 1 again without clearing anything up.
class GatilhosOs : public ::testing::Test {
protected:
    TTesteBanco b;

    // Reads the first column of the first row. When no row matches, value(0) gives an empty string
    // instead of failing, so a missing order reads the same as one with a blank status.
    QString Status(int os)
    {
        return Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {os}).value(0);
    }
    // The update touches the status column alone, so what Status reads afterwards is either the
    // text given here or what the trigger put in its place.
    void MudaStatus(int os, const QVariant& status)
    {
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = ?"), {status, os});
    }
};

TEST_F(GatilhosOs, ForaDeFaturaOStatusMudaEAsFormasCurtasSaoExpandidas)
{
    // Each case starts at antes, asks for novo and must end at fica. No invoice item exists in
    // this test, so even FATURADA and QUITADA may go back; in the last three cases the text stored
    // differs from the text sent, as in CAIX giving CAIXA.
    struct Caso {
        const char* antes;
        const char* novo;
        const char* fica;
    } casos[] = {
        {"FATURADA", "EM ABERTO", "EM ABERTO"},
        {"QUITADA", "CARTEIRA", "CARTEIRA"},
        {"EM ABERTO", "CAIX", "CAIXA"},
        {"CAIXA", "CART", "CARTEIRA"},
        {"CARTEIRA", "ABERTO", "EM ABERTO"},
    };
    int os = 0;
    for (const Caso& c : casos) {
        // A new order for each case keeps one case's final status from becoming the next one's
        // starting point.
        Os(b, ++os, s(c.antes));
        MudaStatus(os, s(c.novo));
        EXPECT_EQ(Status(os), s(c.fica)) << c.antes << " -> " << c.novo;
    }
}

TEST_F(GatilhosOs, ItemDeFaturaNormalRecusaAVoltaEAsFormasCurtasPassam)
{
    // Invoice 1 normal, 2 without kind (read as normal), 3 an advance.
    b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_TIPO_FATURA) VALUES (1, 'NORMAL')"));
    b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_TIPO_FATURA) VALUES (2, NULL)"));
    b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_TIPO_FATURA) VALUES (3, 'SINAL')"));
    // A refused change shows as the old status read back. On invoice 1, FATURADA to CAIXA stays
    // FATURADA, while the short form CAIX gets through and is stored as CAIXA. Invoice 2 gives the
    // same two outcomes as invoice 1, so a NULL kind must not slip past the guard. Moving on to
    // QUITADA, or from CORRIGINDO to FATURADA, is not a return and passes.
    struct Caso {
        int fatura; // 0: the order is on no invoice
        const char* antes;
        const char* novo;
        const char* fica;
    } casos[] = {
        {0, "EM ABERTO", "CAIXA", "CAIXA"},
        {0, "CAIXA", "EM ABERTO", "EM ABERTO"},
        {1, "FATURADA", "CAIXA", "FATURADA"},
        {1, "FATURADA", "CARTEIRA", "FATURADA"},
        {1, "QUITADA", "EM ABERTO", "QUITADA"},
        {2, "FATURADA", "EM ABERTO", "FATURADA"},
        {1, "FATURADA", "CAIX", "CAIXA"},
        {1, "FATURADA", "CART", "CARTEIRA"},
        {2, "QUITADA", "ABERTO", "EM ABERTO"},
        {1, "FATURADA", "QUITADA", "QUITADA"},
        {1, "CORRIGINDO", "FATURADA", "FATURADA"},
        {3, "EM ABERTO", "CAIXA", "CAIXA"},
        {3, "CAIXA", "EM ABERTO", "EM ABERTO"},
        {3, "CARTEIRA", "CAIXA", "CAIXA"},
    };
    // Incremented before use: the fourteen cases take orders 101 to 114, which leaves 200 free for
    // the check after the loop.
    int os = 100;
    int item = 0;
    for (const Caso& c : casos) {
        Os(b, ++os, s(c.antes));
        if (c.fatura)
            Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS) "
                         "VALUES (?, ?, 'OS', ?)"),
                    {++item, c.fatura, os});
        // The invoice item has to be in place before this update, because the guard decides at the
        // moment the status changes.
        MudaStatus(os, s(c.novo));
        EXPECT_EQ(Status(os), s(c.fica)) << "fatura " << c.fatura << ": " << c.antes << " -> " << c.novo;
    }
    // An item of another order does not hold this one.
    Os(b, 200, s("FATURADA"));
    // Order 200 has no row in TAB_ITENS_FATURA although the table is full of other orders' items,
    // so the guard must look for this order's own item and not for just any.
    MudaStatus(200, s("EM ABERTO"));
    EXPECT_EQ(Status(200), s("EM ABERTO"));
}

TEST_F(GatilhosOs, FormaCurtaSobreStatusVazioTambemEhExpandida)
{
    Os(b, 1, QString());
    // NULL is set by a statement of its own, as an empty text is not the same thing everywhere. In
    // SQL a comparison with NULL is unknown, so a trigger condition that merely compares the old
    // and new status would not hold here, and CART would stay unexpanded.
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = NULL WHERE CM_COD_OS = 1"));
    MudaStatus(1, s("CART"));
    EXPECT_EQ(Status(1), s("CARTEIRA"));
}

TEST_F(GatilhosOs, HistoricoDeSituacaoSoEntreDuasSituacoes)
{
    Os(b, 7);
    // Situation, user code and user name go in one UPDATE, so the trigger sees the new situation
    // together with the person who set it.
    auto situacao = [&](const QVariant& cod, int usr, const char* nome) {
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_SITUACAO = ?, CM_COD_USR_SITUACAO = ?, CM_USR_SITUACAO = ? "
                     "WHERE CM_COD_OS = 7"),
                {cod, usr, s(nome)});
    };
    // Date and time change with each run, so they are reduced to fixed words. A CASE without ELSE
    // gives NULL, so a wrong date or a missing time still breaks the comparison. Ordering by the
    // log key keeps the rows in the order of the steps.
    const QString historico = s("SELECT CM_COD_SITUACAO, CM_COD_USR, CM_NOM_USR, CM_COD_OS, CM_COD_VND, "
                                "CASE WHEN CM_DATA = CURRENT_DATE THEN 'HOJE' END, "
                                "CASE WHEN CM_HORA IS NOT NULL THEN 'HORA' END FROM TAB_LOG_SITUACAO ORDER BY CM_COD_LOG");
    // The steps build on one another, all on order 7. The situation goes none, 5, 5, 8, 3, none,
    // 4, and only 5 to 8 and 8 to 3 join two different situations, hence two rows at the end.
    struct Passo {
        QVariant situacao;
        int usuario;
        const char* nome;
        int linhas; // history rows after the step
    } passos[] = {
        {QVariant(QMetaType(QMetaType::Int)), 1, "ANA", 0},
        {5, 1, "ANA", 0},  // from none: no row
        {5, 2, "BIA", 0},  // same situation
        {8, 2, "BIA", 1},
        {3, 1, "ANA", 2},
        {QVariant(QMetaType(QMetaType::Int)), 1, "ANA", 2}, // back to none: no row
        {4, 1, "ANA", 2},
    };
    for (const Passo& p : passos) {
        situacao(p.situacao, p.usuario, p.nome);
        EXPECT_EQ(Linhas(b, historico).size(), p.linhas) << p.situacao.toString().toStdString();
    }
    // Each row holds the situation arrived at, not the one left, with the user sent in the same
    // update. The sale column carries -1 because the row belongs to an order.
    EXPECT_EQ(Linhas(b, historico),
              (QStringList{s("8|2|BIA|7|-1|HOJE|HORA"), s("3|1|ANA|7|-1|HOJE|HORA")}));
}

TEST_F(GatilhosOs, GerenteDaOsPostaERetiraSuaComissao)
{
    Funcionario(b, 1, s("ZECA"));
    Funcionario(b, 2, s("LIA"));
    Percentual(b, 1, s("GE"), 5);
    Percentual(b, 2, s("GE"), 3);
    // 600 + 500 less 50, 30 and 20 leaves the base of 1000, on which 5 per cent gives 50.00 and 3
    // per cent 30.00.
    Os(b, 10, s("EM ABERTO"), 600, 500, 50, 30, 20); // total 1000
    const QString ger = s("SELECT CM_COD_FUN, CM_PER_CMS, CM_SOBRE_VALOR, CM_TOT_CMS, CM_LINHA_GRADE FROM TAB_COMISSOES "
                          "WHERE CM_COD_OS = 10 AND CM_COD_PK = 10 AND CM_COD_VND = -1 AND CM_TIPO = 'GER' ORDER BY CM_COD_FUN");
    // Each step starts from the rows the previous one left. Setting manager 1 twice must not
    // double the row, and going from 1 to 2 replaces it. Only -1 takes the row away without
    // posting another: 0 and NULL leave manager 2's row standing.
    struct Passo {
        QVariant gerente;
        QStringList linhas;
    } passos[] = {
        {1, {s("1|5.00|1000.00|50.00|S")}},
        {1, {s("1|5.00|1000.00|50.00|S")}},
        {2, {s("2|3.00|1000.00|30.00|S")}},
        {0, {s("2|3.00|1000.00|30.00|S")}},                      // 0 removes nothing, posts nothing
        {QVariant(QMetaType(QMetaType::Int)), {s("2|3.00|1000.00|30.00|S")}}, // nor does none
        {-1, {}},
        {1, {s("1|5.00|1000.00|50.00|S")}},
    };
    for (const Passo& p : passos) {
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_FUN = ? WHERE CM_COD_OS = 10"), {p.gerente});
        EXPECT_EQ(Linhas(b, ger), p.linhas) << p.gerente.toString().toStdString();
    }
    // A row added by hand in the commissions window is not the trigger's to remove.
    Executa(b, s("INSERT INTO TAB_COMISSOES (CM_COD_CMS, CM_COD_OS, CM_COD_VND, CM_COD_PK, CM_TIPO, CM_COD_FUN, "
                 "CM_PER_CMS, CM_TOT_CMS, CM_LINHA_GRADE, CM_SOBRE_VALOR) VALUES (0, 10, -1, 10, 'GER', 2, 1, 10, 'N', 1000)"));
    // Manager 1's row, marked S in CM_LINHA_GRADE, goes; the hand-made row of member 2, marked N,
    // stays with its 10.00, though both are GER rows of the same order.
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_FUN = -1 WHERE CM_COD_OS = 10"));
    EXPECT_EQ(Linhas(b, ger), QStringList{s("2|1.00|1000.00|10.00|N")});
}

TEST_F(GatilhosOs, TotaisRecalculamAsComissoesDaOsMenosAsDeValorFixo)
{
    Funcionario(b, 1, s("ZECA"));
    Funcionario(b, 2, s("LIA"));
    // On the total of 300, member 1 earns 2 per cent as OS (6.00) and 5 per cent as GE (15.00); PC
    // takes 4 per cent of the 100 in products (4.00) and TS 10 per cent of the 200 in services
    // (20.00).
    Percentuais(b, 1, {{"OS", 2}, {"PC", 4}, {"TS", 10}, {"GE", 5}});
    Percentual(b, 2, s("OS"), 1);
    Os(b, 10, s("EM ABERTO"), 100, 200); // total 300
    Peca(b, 1, 10, 1, 100);
    Servico(b, {.sos = 1, .os = 10, .fun = 2, .liquido = 200});
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_FUN = 1 WHERE CM_COD_OS = 10"));
    // Staff member 2 fixed his order commission at 7,00 in the commissions window.
    Executa(b, s("UPDATE TAB_COMISSOES SET CM_PER_CMS = NULL, CM_VAL_CMS = 7, CM_TOT_CMS = 7 "
                 "WHERE CM_COD_OS = 10 AND CM_COD_FUN = 2 AND CM_TIPO = 'TOS'"));
    // These rows are based on the order's total; the query after it reads the TPR and TSV rows,
    // based on the products and the services. They are kept apart because the second step below
    // moves one group and not the other.
    const QString doc = s("SELECT CM_COD_FUN, CM_TIPO, CM_SOBRE_VALOR, CM_TOT_CMS FROM TAB_COMISSOES "
                          "WHERE CM_COD_OS = 10 AND CM_COD_PK = 10 AND CM_TIPO IN ('GER', 'TOS') ORDER BY CM_COD_FUN, CM_TIPO");
    const QString partes = s("SELECT CM_COD_FUN, CM_TIPO, CM_SOBRE_VALOR, CM_TOT_CMS FROM TAB_COMISSOES "
                             "WHERE CM_COD_OS = 10 AND CM_COD_PK = 10 AND CM_TIPO IN ('TPR', 'TSV') AND CM_COD_FUN = 1 "
                             "ORDER BY CM_TIPO");
    EXPECT_EQ(Linhas(b, doc), (QStringList{s("1|GER|300.00|15.00"), s("1|TOS|300.00|6.00"), s("2|TOS|300.00|7.00")}));
    EXPECT_EQ(Linhas(b, partes), (QStringList{s("1|TPR|100.00|4.00"), s("1|TSV|200.00|20.00")}));

    // The figures replace the order's totals and are not added to them. Step one: 100 + 200 - 10 -
    // 20 - 30 = 240, while products become 90 and services 180, as the last discount touches the
    // total only. Step two: 150 + 150 - 60 is again 240, but the parts become 140 and 130, so
    // recomputing only when the total changes would miss them. Member 2's row has no percentage
    // and keeps 300.00 and 7.00 throughout.
    struct Passo {
        double pecas, servicos, desPc, desSv, desconto;
        QStringList doc, partes;
    } passos[] = {
        // Discounts: the total drops by all three, the parts by their own.
        {100, 200, 10, 20, 30, {s("1|GER|240.00|12.00"), s("1|TOS|240.00|4.80"), s("2|TOS|300.00|7.00")},
         {s("1|TPR|90.00|3.60"), s("1|TSV|180.00|18.00")}},
        // Products up and services down by the same amount: the total stays, the parts move.
        {150, 150, 10, 20, 30, {s("1|GER|240.00|12.00"), s("1|TOS|240.00|4.80"), s("2|TOS|300.00|7.00")},
         {s("1|TPR|140.00|5.60"), s("1|TSV|130.00|13.00")}},
    };
    for (const Passo& p : passos) {
        Totais(b, 10, p.pecas, p.servicos, p.desPc, p.desSv, p.desconto);
        EXPECT_EQ(Linhas(b, doc), p.doc);
        EXPECT_EQ(Linhas(b, partes), p.partes);
    }
    // The line rows are not the order's: they keep their own bases.
    EXPECT_EQ(Linhas(b, s("SELECT CM_SOBRE_VALOR FROM TAB_COMISSOES WHERE CM_TIPO = 'SERV'")), QStringList{s("200.00")});
}

TEST_F(GatilhosOs, ExcluirAOsRemoveSuasComissoesDeDocumento)
{
    Funcionario(b, 1, s("ZECA"));
    Os(b, 10, s("EM ABERTO"), 100, 0);
    Os(b, 11, s("EM ABERTO"), 100, 0);
    // Both orders get the same setup, and the line takes the order's number as its key. Order 11
    // is the control that must come through untouched.
    for (int os : {10, 11}) {
        Peca(b, os, os, 1, 100);
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_FUN = 1 WHERE CM_COD_OS = ?"), {os});
    }
    Executa(b, s("INSERT INTO TAB_COMISSOES (CM_COD_CMS, CM_COD_OS, CM_COD_VND, CM_COD_PK, CM_TIPO, CM_COD_FUN, "
                 "CM_LINHA_GRADE) VALUES (NULL, 10, -1, 10, 'TOS', 2, 'N')"));
    // Five rows for member 1, the same five types listed for order 11 at the end, plus the TOS row
    // just added for member 2. Without this check, a zero after the deletion could mean that
    // nothing was ever posted.
    ASSERT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_COMISSOES WHERE CM_COD_OS = 10")), 6);
    // The caller deletes the lines first; then the order.
    Executa(b, s("DELETE FROM TAB_PEC_OS WHERE CM_COD_OS = 10"));
    Executa(b, s("DELETE FROM TAB_CAD_OS WHERE CM_COD_OS = 10"));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_COMISSOES WHERE CM_COD_OS = 10")), 0);
    // The deletion must be confined to order 10, so order 11 still has its full set.
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIPO FROM TAB_COMISSOES WHERE CM_COD_OS = 11 ORDER BY CM_TIPO")),
              (QStringList{s("GER"), s("PROD"), s("TOS"), s("TPR"), s("TSV")}));
}

TEST_F(GatilhosOs, ExcluirLinhaDeProdutoApagaSuasSolicitacoesAoEstoque)
{
    Os(b, 10);
    Peca(b, 1, 10, -1, 10);
    Peca(b, 2, 10, -1, 10);
    // A line without requests is deleted all the same.
    Executa(b, s("DELETE FROM TAB_PEC_OS WHERE CM_COD_POS = 2"));
    Peca(b, 3, 10, -1, 10);
    int chave = 0;
    // Requests of lines 1 and 3 of the order, and of a sale line that has key 1 as well.
    for (auto [os, pk] : std::initializer_list<std::pair<int, int>>{{10, 1}, {10, 1}, {10, 3}, {-1, 1}})
        Executa(b, s("INSERT INTO TAB_SOLI_ESTOQUE (CM_COD_SOLI_ESTOQUE, CM_TIPO, CM_COD_OS, CM_COD_PK) VALUES (?, 'SOLICITADO', ?, ?)"), {++chave, os, pk});
    Executa(b, s("DELETE FROM TAB_PEC_OS WHERE CM_COD_POS = 1"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_OS, CM_COD_PK FROM TAB_SOLI_ESTOQUE ORDER BY CM_COD_SOLI_ESTOQUE")),
              (QStringList{s("10|3"), s("-1|1")}));
}

// Pictures live in the photo database and come back byte for byte.
TEST_F(GatilhosOs, FotosDaOsNaBaseDeFotos)
{
    ASSERT_TRUE(b.dm->ConectaFOTOS());
    static const char bytes[] = "\xff\xd8\xff\xe0\0\x10JFIF\0\x01\xff\xd9";
    // The sample has zero bytes inside, so its length comes from sizeof, less the literal's
    // closing zero: 14 bytes. Built from the pointer alone, the array would stop at the first
    // zero, after 4.
    const QByteArray foto(bytes, sizeof bytes - 1);
    QSqlQuery q(b.dm->DBFOTO());
    ASSERT_TRUE(q.prepare(s("INSERT INTO TAB_FOTOS_OS (CM_COD_FOTO_OS, CM_COD_OS, CM_TITULO, CM_EXTENSAO, CM_FOTO) "
                            "VALUES (1, 10, 'CHEGADA', '.jpg', ?)")));
    // Bound as a QByteArray, the picture travels as binary and not as text, which could alter the
    // bytes above 0x7F.
    q.addBindValue(foto);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    // A query stands before its first row until next() is called, so next() belongs to the
    // assertion and the reads below have a row to read.
    ASSERT_TRUE(q.exec(s("SELECT CM_COD_OS, CM_TITULO, CM_EXTENSAO, CM_FOTO FROM TAB_FOTOS_OS")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 10);
    EXPECT_EQ(q.value(1).toString(), s("CHEGADA"));
    EXPECT_EQ(q.value(2).toString(), s(".jpg"));
    EXPECT_EQ(q.value(3).toByteArray(), foto);
}

} // namespace
