// Commission rows: the posting procedure, the rows that product and service lines keep for
// their staff, and the one "TVD" row of a sale.
#include "BaseOs.h"

#include <QSqlDatabase>
#include <QUuid>

using namespace BaseOs;

namespace {

class Comissoes : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        Funcionario(b, 1, s("ZECA"));
        Funcionario(b, 2, s("LIA"));
        Percentuais(b, 1, {{"PV", 3}, {"SV", 10}, {"OS", 1}, {"PC", 2}, {"TS", 4}});
        Percentuais(b, 2, {{"PV", 5}, {"SV", 20}, {"OS", 0.5}});
    }
    void Lanca(int fun, int vnd, int os, int pk, const char* tipo, double valor, double especial)
    {
        Executa(b, s("EXECUTE PROCEDURE LANCA_COMISSAO(?, ?, ?, ?, ?, ?, ?)"),
                {fun, vnd, os, pk, s(tipo), valor, especial});
    }
};

TEST_F(Comissoes, PercentualDoLancamento)
{
    Percentual(b, 1, s("GV"), 1.5);
    Percentual(b, 1, s("TV"), 2.5);
    struct Caso {
        int fun;
        const char* tipo;
        double valor;
        double especial;
        const char* linha; // kind|staff|percent|base|amount|grid
    } casos[] = {
        {1, "PROD", 100, 0, "PROD|1|3.00|100.00|3.00|S"},
        {1, "SERV", 250, 0, "SERV|1|10.00|250.00|25.00|S"},
        {1, "SERV", 250, 12.5, "SERV|1|12.50|250.00|31.25|S"}, // the special percentage wins
        {1, "GER", 100, 0, "GER|1|0.00|100.00|0.00|S"},       // no "GE" row: 0 %
        {1, "GERV", 100, 0, "GERV|1|1.50|100.00|1.50|S"},
        {1, "VPRO", 100, 0, "VPRO|1|2.50|100.00|2.50|S"},
        {1, "XPTO", 100, 0, "XPTO|1|0.00|100.00|0.00|S"}, // a kind outside the table
        {3, "PROD", 100, 0, "PROD|3|0.00|100.00|0.00|S"}, // staff member without percentages
        {1, "TOS", 33.35, 0, "TOS|1|1.00|33.35|0.33|S"},
        {1, "TPR", 0.75, 0, "TPR|1|2.00|0.75|0.02|S"},      // half a cent rounds up
        {1, "SERV", 100, -5, "SERV|1|10.00|100.00|10.00|S"}, // a negative special is no special
    };
    int os = 0;
    for (const Caso& c : casos) {
        Lanca(c.fun, -1, ++os, 77, c.tipo, c.valor, c.especial);
        EXPECT_EQ(Linhas(b, s("SELECT CM_TIPO, CM_COD_FUN, CM_PER_CMS, CM_SOBRE_VALOR, CM_TOT_CMS, CM_LINHA_GRADE "
                              "FROM TAB_COMISSOES WHERE CM_COD_OS = ?"),
                         {os}),
                  QStringList{s(c.linha)})
            << c.tipo << " " << c.especial;
    }
}

TEST_F(Comissoes, LancamentoRepetidoNaoDuplica)
{
    Lanca(1, -1, 10, 5, "PROD", 100, 0);
    Lanca(1, -1, 10, 5, "PROD", 999, 0);  // same row: nothing
    Lanca(1, -1, 10, 6, "PROD", 50, 0);   // another line
    Lanca(2, -1, 10, 5, "PROD", 100, 0);  // another staff member
    Lanca(1, -1, 10, 5, "SERV", 100, 0);  // another kind
    Lanca(1, 20, -1, 5, "PROD", 100, 0);  // a sale
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_COMISSOES")), 5);
    EXPECT_EQ(Linhas(b, s("SELECT CM_SOBRE_VALOR FROM TAB_COMISSOES WHERE CM_COD_OS = 10 AND CM_COD_PK = 5 "
                          "AND CM_COD_FUN = 1 AND CM_TIPO = 'PROD'")),
              QStringList{s("100.00")});
}

// Keys come from a generator: a row added by hand with the highest key plus one does not make
// the next automatic row collide, and two stations posting at the same time both commit.
TEST_F(Comissoes, ChaveNaoColideEntreEstacoesNemComLinhaManual)
{
    Lanca(1, -1, 10, 1, "PROD", 100, 0);
    const int maior = Conta(b, s("SELECT MAX(CM_COD_CMS) FROM TAB_COMISSOES"));
    Executa(b, s("INSERT INTO TAB_COMISSOES (CM_COD_CMS, CM_COD_OS, CM_COD_VND, CM_COD_PK, CM_TIPO, CM_COD_FUN, "
                 "CM_LINHA_GRADE) VALUES (?, 10, -1, 10, 'TOS', 2, 'N')"),
            {maior + 1});
    Lanca(1, -1, 10, 2, "PROD", 100, 0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(DISTINCT CM_COD_CMS) FROM TAB_COMISSOES")), 3);

    // Two stations, each in its own transaction, none seeing the other's row yet.
    auto abre = [&](const QString& nome) {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(b.dm->DBAUTO(), nome);
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
        EXPECT_TRUE(db.transaction());
        return db;
    };
    const QString n1 = QUuid::createUuid().toString(), n2 = QUuid::createUuid().toString();
    {
        QSqlDatabase e1 = abre(n1), e2 = abre(n2);
        const auto lanca = [&](QSqlDatabase& db, int os) {
            QSqlQuery q(db);
            q.prepare(s("EXECUTE PROCEDURE LANCA_COMISSAO(1, -1, ?, ?, 'PROD', 10, 0)"));
            q.addBindValue(os);
            q.addBindValue(os);
            EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        };
        lanca(e1, 30);
        lanca(e2, 31);
        EXPECT_TRUE(e1.commit()) << e1.lastError().text().toStdString();
        EXPECT_TRUE(e2.commit()) << e2.lastError().text().toStdString();
        e1.close();
        e2.close();
    }
    QSqlDatabase::removeDatabase(n1);
    QSqlDatabase::removeDatabase(n2);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(DISTINCT CM_COD_CMS) FROM TAB_COMISSOES WHERE CM_COD_OS IN (30, 31)")), 2);
}

TEST_F(Comissoes, VendedorDaLinhaDeProduto)
{
    Os(b, 10, s("EM ABERTO"), 300, 100); // total 400
    const auto linhas = [&] { return ComissoesDaOs(b, 10); };

    // Lines without a seller post nothing.
    Peca(b, 1, 10, -1, 100);
    Executa(b, s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_VAL_LIQ) VALUES (2, 10, 50)"));
    EXPECT_EQ(linhas(), QStringList{});

    // A seller: his line row and, once, his rows on the order's current bases.
    Peca(b, 3, 10, 1, 100);
    Peca(b, 4, 10, 1, 200);
    const QStringList zeca{s("PROD|3|1|3.00|100.00|3.00"), s("PROD|4|1|3.00|200.00|6.00"), s("TOS|10|1|1.00|400.00|4.00"),
                           s("TPR|10|1|2.00|300.00|6.00"), s("TSV|10|1|4.00|100.00|4.00")};
    EXPECT_EQ(linhas(), zeca);

    // Giving the seller-less line a seller posts for him.
    Executa(b, s("UPDATE TAB_PEC_OS SET CM_COD_FUN = 2 WHERE CM_COD_POS = 1"));
    EXPECT_EQ(linhas(), (zeca + QStringList{s("PROD|1|2|5.00|100.00|5.00"), s("TOS|10|2|0.50|400.00|2.00"),
                                            s("TPR|10|2|0.00|300.00|0.00"), s("TSV|10|2|0.00|100.00|0.00")}));

    // Moving one of ZECA's two lines to LIA: ZECA keeps his order rows.
    Executa(b, s("UPDATE TAB_PEC_OS SET CM_COD_FUN = 2 WHERE CM_COD_POS = 3"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIPO || ':' || CM_COD_PK FROM TAB_COMISSOES WHERE CM_COD_FUN = 1 ORDER BY 1")),
              (QStringList{s("PROD:4"), s("TOS:10"), s("TPR:10"), s("TSV:10")}));
    // ... and moving his last one takes them away.
    Executa(b, s("UPDATE TAB_PEC_OS SET CM_COD_FUN = 2 WHERE CM_COD_POS = 4"));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_COMISSOES WHERE CM_COD_FUN = 1")), 0);
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_PK, CM_PER_CMS, CM_TOT_CMS FROM TAB_COMISSOES WHERE CM_TIPO = 'PROD' "
                          "ORDER BY CM_COD_PK")),
              (QStringList{s("1|5.00|5.00"), s("3|5.00|5.00"), s("4|5.00|10.00")}));

    // A new net value moves the line's row, unless its value was fixed by hand.
    Executa(b, s("UPDATE TAB_COMISSOES SET CM_VAL_CMS = 9, CM_TOT_CMS = 9, CM_PER_CMS = NULL "
                 "WHERE CM_TIPO = 'PROD' AND CM_COD_PK = 3"));
    Executa(b, s("UPDATE TAB_PEC_OS SET CM_VAL_LIQ = 80 WHERE CM_COD_POS IN (1, 3)"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_PK, CM_SOBRE_VALOR, CM_TOT_CMS FROM TAB_COMISSOES WHERE CM_TIPO = 'PROD' "
                          "ORDER BY CM_COD_PK")),
              (QStringList{s("1|80.00|4.00"), s("3|100.00|9.00"), s("4|200.00|10.00")}));

    // Taking the seller off (-1 or none) removes his line row; the last one his order rows too.
    Executa(b, s("UPDATE TAB_PEC_OS SET CM_COD_FUN = -1 WHERE CM_COD_POS = 1"));
    Executa(b, s("UPDATE TAB_PEC_OS SET CM_COD_FUN = NULL WHERE CM_COD_POS = 3"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIPO || ':' || CM_COD_PK FROM TAB_COMISSOES ORDER BY 1")),
              (QStringList{s("PROD:4"), s("TOS:10"), s("TPR:10"), s("TSV:10")}));
    Executa(b, s("DELETE FROM TAB_PEC_OS WHERE CM_COD_POS = 4"));
    EXPECT_EQ(linhas(), QStringList{});
}

TEST_F(Comissoes, ProfissionalDaLinhaDeServico)
{
    Os(b, 10, s("EM ABERTO"), 0, 500); // total 500
    Servico(b, {.sos = 1, .os = 10, .fun = 1, .liquido = 200});
    Servico(b, {.sos = 2, .os = 10, .fun = 2, .liquido = 300, .especial = 15});
    Servico(b, {.sos = 3, .os = 10, .fun = -1, .liquido = 50, .especial = 15});
    EXPECT_EQ(ComissoesDaOs(b, 10),
              (QStringList{s("SERV|1|1|10.00|200.00|20.00"), s("TOS|10|1|1.00|500.00|5.00"), s("TPR|10|1|2.00|0.00|0.00"),
                           s("TSV|10|1|4.00|500.00|20.00"), s("SERV|2|2|15.00|300.00|45.00"),
                           s("TOS|10|2|0.50|500.00|2.50"), s("TPR|10|2|0.00|0.00|0.00"), s("TSV|10|2|0.00|500.00|0.00")}));

    // The special line moved to ZECA keeps its special percentage; LIA, left without lines,
    // loses her order rows.
    Executa(b, s("UPDATE TAB_SVC_OS SET CM_COD_FUN = 1 WHERE CM_COD_SOS = 2"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_FUN, CM_PER_CMS, CM_TOT_CMS FROM TAB_COMISSOES WHERE CM_TIPO = 'SERV' "
                          "ORDER BY CM_COD_PK")),
              (QStringList{s("1|10.00|20.00"), s("1|15.00|45.00")}));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_COMISSOES WHERE CM_COD_FUN = 2")), 0);

    // New net value; deleting a line removes its row, the last one the order rows.
    Executa(b, s("UPDATE TAB_SVC_OS SET CM_VAL_LIQ = 250 WHERE CM_COD_SOS = 1"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_SOBRE_VALOR, CM_TOT_CMS FROM TAB_COMISSOES WHERE CM_TIPO = 'SERV' AND CM_COD_PK = 1")),
              QStringList{s("250.00|25.00")});
    Executa(b, s("DELETE FROM TAB_SVC_OS WHERE CM_COD_SOS = 1"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIPO || ':' || CM_COD_PK FROM TAB_COMISSOES ORDER BY 1")),
              (QStringList{s("SERV:2"), s("TOS:10"), s("TPR:10"), s("TSV:10")}));
    Executa(b, s("DELETE FROM TAB_SVC_OS WHERE CM_COD_SOS = 2"));
    EXPECT_EQ(ComissoesDaOs(b, 10), QStringList{});
}

// A staff member with a product line and a service line keeps his order rows until both go;
// rows added by hand stay.
TEST_F(Comissoes, LinhasDeProdutoEServicoDoMesmoProfissional)
{
    Os(b, 10, s("EM ABERTO"), 100, 100);
    Peca(b, 1, 10, 1, 100);
    Servico(b, {.sos = 1, .os = 10, .fun = 1, .liquido = 100});
    Executa(b, s("INSERT INTO TAB_COMISSOES (CM_COD_CMS, CM_COD_OS, CM_COD_VND, CM_COD_PK, CM_TIPO, CM_COD_FUN, "
                 "CM_LINHA_GRADE) VALUES (0, 10, -1, 10, 'TVD', 1, 'N')"));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_COMISSOES WHERE CM_TIPO IN ('TOS', 'TPR', 'TSV')")), 3);
    Executa(b, s("DELETE FROM TAB_PEC_OS WHERE CM_COD_POS = 1"));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_COMISSOES WHERE CM_TIPO IN ('TOS', 'TPR', 'TSV')")), 3);
    Executa(b, s("UPDATE TAB_SVC_OS SET CM_COD_FUN = -1 WHERE CM_COD_SOS = 1"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIPO, CM_LINHA_GRADE FROM TAB_COMISSOES")), QStringList{s("TVD|N")});
}

TEST_F(Comissoes, UmaLinhaTvdPorVenda)
{
    Lanca(1, 50, -1, 50, "TVD", 100, 0);
    Lanca(1, 51, -1, 51, "TVD", 100, 0);
    Lanca(2, 50, -1, 50, "TVD", 100, 0); // the sale's seller changed
    Executa(b, s("INSERT INTO TAB_COMISSOES (CM_COD_CMS, CM_COD_OS, CM_COD_VND, CM_COD_PK, CM_TIPO, CM_COD_FUN, "
                 "CM_LINHA_GRADE) VALUES (0, -1, 50, 50, 'TVD', 1, 'N')"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_VND, CM_COD_FUN, CM_LINHA_GRADE FROM TAB_COMISSOES ORDER BY CM_COD_VND, CM_LINHA_GRADE")),
              (QStringList{s("50|1|N"), s("50|2|S"), s("51|1|S")}));
}

} // namespace
