// Paying a professional for a month against a real database: the entries a kind loads and their
// values by source, the refusals before posting, posting (payment row, finance entry and the loan
// instalments the loan entry covered, in one unit of work), cancelling, undoing from the history,
// two stations paying the same month, and a payment left by a station that died.
#include "core/Utf8.h"
#include "database/Sql.h"
#include "money/EmprestimosFuncionario.h"
#include "principal/FrmBotoes.h"
#include "staff/FrmPagtoProf.h"
#include "staff/LancFolha.h"
#include "staff/PagtoProf.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/TextoPdf.h"
#include "staff/FrmDmPagtoProf.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class Pagamento : public ::testing::Test {
protected:
    TTesteBanco b;
    // Professional 1 with a salary of 1.500,00 on a position of 40 % advance and 6 % voucher;
    // the thirteen default entry types.
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_CARGO (CM_COD_CARGO, CM_DESCRICAO, CM_PERC_ADIANT, CM_PERC_VT) VALUES (1, 'MECANICO', 40, 6)"));
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_COD_CARGO) VALUES (1, 'JOAO', 'JOAO', 1)"));
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN) VALUES (2, 'SEM SALARIO', 'NOVO')"));
        b.Sql(s("INSERT INTO TAB_HIST_SAL (CM_COD_HIST_SAL, CM_COD_FUN, CM_DATA_INI, CM_VALOR, CM_COD_CARGO) VALUES (1, 1, '2025-01-01', 1200, 1)"));
        b.Sql(s("INSERT INTO TAB_HIST_SAL (CM_COD_HIST_SAL, CM_COD_FUN, CM_DATA_INI, CM_VALOR, CM_COD_CARGO) VALUES (2, 1, '2026-01-01', 1500, 1)"));
        b.msg.respostas = {true};
        TCadLancFolha l(*b.dm);
        ASSERT_TRUE(l.PadraoZavor());
        b.msg.ditas.clear();
    }
    int conta(const QString& sql, const QVariantList& v = {}) { return b.Valor(sql, v).toInt(); }
    void vale(int cod, const char* data, double valor)
    {
        b.Sql(s("INSERT INTO TAB_CAD_VAL (CM_COD_VAL, CM_COD_FUN, CM_DAT_VAL, CM_VAL_PGT, CM_COD_BCO) VALUES (?, 1, ?, ?, 1)"),
              {cod, QDate::fromString(s(data), Qt::ISODate), valor});
    }
    void parcela(int cod, int emprest, const char* data, double valor, const char* tipo = "DESC. EM FOLHA")
    {
        b.Sql(s("INSERT INTO TAB_PGT_EMPRESTIMO_FUN (CM_COD_PGT_EMPRESTIMO_FUN, CM_COD_EMPRESTIMO_FUN, CM_COD_FUN, CM_DATA, CM_VALOR, "
                "CM_STATUS, CM_TIPO) VALUES (?, ?, 1, ?, ?, 'EM ABERTO', ?)"),
              {cod, emprest, QDate::fromString(s(data), Qt::ISODate), valor, s(tipo)});
    }
    void emprestimo(int cod, double valor)
    {
        b.Sql(s("INSERT INTO TAB_EMPRESTIMO_FUN (CM_COD_EMPRESTIMO_FUN, CM_COD_FUN, CM_DATA, CM_VALOR, CM_SALDO, CM_COD_BCO, CM_STATUS) "
                "VALUES (?, 1, '2026-01-31', ?, ?, 1, 'ATIVO')"),
              {cod, valor, valor});
    }
    // A commission of a service order or a sale of professional 1.
    void comissao(int cod, bool bOs, const char* data, const char* status, double valor)
    {
        const QDate d = QDate::fromString(s(data), Qt::ISODate);
        if (bOs)
            b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_DAT_SAI, CM_STA_TUS) VALUES (?, 'OS', ?, ?)"), {cod, d, s(status)});
        else
            b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_TIPO, CM_DAT_VND, CM_STA_TUS) VALUES (?, 'VENDA', ?, ?)"),
                  {cod, QDateTime(d, QTime(15, 30)), s(status)});
        b.Sql(s("INSERT INTO TAB_COMISSOES (CM_COD_CMS, CM_COD_OS, CM_COD_VND, CM_COD_FUN, CM_TOT_CMS) VALUES (?, ?, ?, 1, ?)"),
              {cod, bOs ? QVariant(cod) : QVariant(-1), bOs ? QVariant(-1) : QVariant(cod), valor});
    }
    // "description value" of each entry, in the order written.
    static QStringList lista(const TPagtoProf& p, int iCodPgt = -1)
    {
        QStringList r;
        for (const auto& l : p.Lancamentos(iCodPgt))
            r << l.sDescricao + QLatin1Char(' ') + l.valor.Texto();
        return r;
    }
    static TPagtoProf::TLancar lancar()
    {
        TPagtoProf::TLancar l;
        l.iCodBco = 1;
        l.sMeio = s("DINHEIRO");
        l.data = QDate(2026, 3, 31);
        l.sObs = s("março");
        return l;
    }
    QString status(int iParcela)
    {
        return b.Valor(s("SELECT CM_STATUS FROM TAB_PGT_EMPRESTIMO_FUN WHERE CM_COD_PGT_EMPRESTIMO_FUN = ?"), {iParcela}).toString().trimmed();
    }
};

} // namespace

// Every source flag of the default types, over one month's rows and the rows around it.
TEST_F(Pagamento, ASalaryPaymentLoadsEachTypeFromItsSourceAndTheVoucherDiscountLast)
{
    vale(1, "2026-03-01", 100);
    vale(2, "2026-03-31", 50);
    vale(3, "2025-03-15", 70);  // March of another year
    vale(4, "2026-04-01", 999); // the next month
    b.Sql(s("INSERT INTO TAB_BCO_HOR (CM_COD_BCO, CM_COD_FUN, CM_DAT_SV, CM_TOT_HOR, CM_VAL_TOT) VALUES (1, 1, '2026-03-10', '0830', 170)"));
    b.Sql(s("INSERT INTO TAB_BCO_HOR (CM_COD_BCO, CM_COD_FUN, CM_DAT_SV, CM_TOT_HOR, CM_VAL_TOT) VALUES (2, 1, '2026-03-11', '-030', -10)"));
    b.Sql(s("INSERT INTO TAB_FAL_TAS (CM_COD_FAL, CM_COD_FUN, CM_DAT_FAL, CM_VAL_DES) VALUES (1, 1, '2026-03-05', 30)"));
    emprestimo(1, 1000);
    parcela(1, 1, "2026-03-28", 333.33);
    parcela(2, 1, "2026-04-28", 333.34);
    parcela(3, 1, "2026-03-20", 50, "DINHEIRO"); // not a payroll discount
    comissao(10, true, "2026-03-15", "FATURADA", 50);
    comissao(11, true, "2026-03-16", "EM ABERTO", 20);
    comissao(12, false, "2026-03-31", "QUITADA", 5.5);
    comissao(13, true, "2026-02-28", "FATURADA", 800);
    // The voucher credit is held; the health plan is not.
    b.Sql(s("INSERT INTO TAB_CTR_BNF_FUN (CM_COD_CTR, CM_COD_FUN, CM_COD_LAN, CM_VAL_BNF) VALUES (1, 1, 5, 120)"));

    struct Caso {
        const char* nome;
        const char* aberto; // CM_PROF_ABERTO
        QStringList esperado;
    };
    const QStringList base = {s("ATRASOS E FALTAS 30,00"),  s("COMISSÃO 55,50"),  s("CRÉDITO DE VALE TRANSPORTE 120,00"),
                              s("DESCONTO DE ADIANTAMENTO 600,00"), s("DESCONTO DE VALES 150,00"), s("EMPRESTIMO 333,33"),
                              s("HORA EXTRA 160,00"), s("SALÁRIO 1.500,00"), s("DESCONTO DE VALE TRANSPORTE 90,00")};
    QStringList comAberto = base;
    comAberto[1] = s("COMISSÃO 75,50");
    const Caso casos[] = {{"open documents left out", "N", base}, {"open documents counted", "S", comAberto}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_PROF_ABERTO = ?"), {s(k.aberto)});
        TPagtoProf p(*b.dm);
        ASSERT_TRUE(p.DefineProfissional(1));
        ASSERT_TRUE(p.DefineReferencia(3, 2026));
        ASSERT_TRUE(p.Novo(TTipoPagto::Salario)) << b.msg.Textos().join(s(" | ")).toStdString();
        EXPECT_EQ(lista(p), k.esperado);
        const auto t = p.Totais();
        EXPECT_EQ(t.proventos.Texto(), k.aberto[0] == 'S' ? s("1.855,50") : s("1.835,50"));
        EXPECT_FALSE(p.DefineReferencia(4, 2026)) << "the month is locked while the payment is open";
        EXPECT_FALSE(p.DefineProfissional(2));
        ASSERT_TRUE(p.Cancela(false));
    }
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_PGT_FUN")), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CTR_LAN_PGT_FUN")), 0);
}

TEST_F(Pagamento, OtherKindsABenefitHeldOrNotATypeWithoutSourceAndAProfessionalWithoutSalary)
{
    // A type with no source takes the value it had in his latest entry, 0 the first time.
    b.Sql(s("INSERT INTO TAB_LAN_PGT_FUN (CM_COD_LAN, CM_DES_LAN, CM_TIP_LAN, CM_ADIANT, CM_13) VALUES (20, 'BONUS', 'C', 'S', 'S')"));
    b.Sql(s("INSERT INTO TAB_CTR_LAN_PGT_FUN (CM_COD_CTR_LAN, CM_COD_FUN, CM_COD_LAN, CM_VAL_LAN, CM_COD_PGT) VALUES (1, 1, 20, 10, -5)"));
    b.Sql(s("INSERT INTO TAB_CTR_LAN_PGT_FUN (CM_COD_CTR_LAN, CM_COD_FUN, CM_COD_LAN, CM_VAL_LAN, CM_COD_PGT) VALUES (2, 1, 20, 42, -5)"));
    b.Sql(s("INSERT INTO TAB_CTR_BNF_FUN (CM_COD_CTR, CM_COD_FUN, CM_COD_LAN, CM_VAL_BNF) VALUES (1, 2, 12, 80)"));
    comissao(10, true, "2026-03-15", "CARTEIRA", 12);
    struct Caso {
        const char* nome;
        int fun;
        TTipoPagto tipo;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"advance", 1, TTipoPagto::Adiantamento, {s("ADIANTAMENTO DE SALÁRIO 600,00"), s("BONUS 42,00")}},
        {"thirteenth", 1, TTipoPagto::Decimo, {s("13.º SALÁRIO 42,00"), s("COMISSÃO 12,00"), s("BONUS 42,00")}},
        {"holidays", 1, TTipoPagto::Ferias, {s("FÉRIAS 1.500,00")}},
        // No salary: salary, advance and voucher 0,00; the health plan he holds at its value;
        // the voucher discount is loaded though he has no voucher credit.
        {"without salary", 2, TTipoPagto::Salario,
         {s("ATRASOS E FALTAS 0,00"), s("COMISSÃO 0,00"), s("DESCONTO DE ADIANTAMENTO 0,00"), s("DESCONTO DE VALES 0,00"),
          s("EMPRESTIMO 0,00"), s("HORA EXTRA 0,00"), s("PLANO DE SAÚDE 80,00"), s("SALÁRIO 0,00"),
          s("DESCONTO DE VALE TRANSPORTE 0,00")}},
        {"advance without salary", 2, TTipoPagto::Adiantamento, {s("ADIANTAMENTO DE SALÁRIO 0,00"), s("BONUS 0,00")}},
    };
    // The 13th's own type has no source either: it too takes its last value.
    b.Sql(s("INSERT INTO TAB_CTR_LAN_PGT_FUN (CM_COD_CTR_LAN, CM_COD_FUN, CM_COD_LAN, CM_VAL_LAN, CM_COD_PGT) VALUES (3, 1, 1, 42, -5)"));
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TPagtoProf p(*b.dm);
        p.DefineProfissional(k.fun);
        p.DefineReferencia(3, 2026);
        ASSERT_TRUE(p.Novo(k.tipo));
        EXPECT_EQ(lista(p), k.esperado);
        p.Cancela(false);
    }
}

TEST_F(Pagamento, EntriesByPayslipCodeAndPickerRefuseWhatAddsNothing)
{
    TPagtoProf p(*b.dm);
    p.DefineProfissional(1);
    p.DefineReferencia(3, 2026);
    EXPECT_FALSE(p.AdicionaHolerite(s("0001")));
    EXPECT_EQ(b.msg.Textos().value(0), s("Necessário criar um novo pagamento antes de adicionar um lançamento."));
    ASSERT_TRUE(p.Novo(TTipoPagto::Ferias));
    const int antes = p.Lancamentos().size();
    struct Caso {
        const char* nome;
        const char* codigo;
        QList<double> valores; // empty: the prompt left with Esc
        bool ok;
        const char* aviso;
    };
    const Caso casos[] = {
        {"unknown code", "9999", {5}, false, "Nenhum lançamento cadastrado com o código holerite informado."},
        {"empty code", "", {5}, false, "Nenhum lançamento cadastrado com o código holerite informado."},
        {"prompt left with Esc", "0002", {}, false, ""},
        {"a commission typed", "0002", {33.5}, true, ""},
        {"loan without instalments", "0031", {}, false, "Nenhum valor de empréstimo a ser lançado na folha."},
    };
    int n = antes;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        b.msg.ditas.clear();
        b.msg.valores = k.valores;
        EXPECT_EQ(p.AdicionaHolerite(s(k.codigo)), k.ok);
        if (k.ok)
            ++n;
        EXPECT_EQ(p.Lancamentos().size(), n);
        if (*k.aviso)
            EXPECT_TRUE(b.msg.Textos().contains(s(k.aviso))) << b.msg.Textos().join(s(" | ")).toStdString();
    }
    // The picker offers what the payment lacks; a value not above 0 is refused.
    const auto tipos = p.TiposDisponiveis();
    EXPECT_EQ(tipos.size(), 13 - n);
    b.msg.valores = {0};
    EXPECT_FALSE(p.AdicionaTipo(13));
    b.msg.valores = {250};
    EXPECT_TRUE(p.AdicionaTipo(13));
    EXPECT_EQ(p.Lancamentos().size(), n + 1);
    EXPECT_EQ(p.Totais().proventos.Texto(), s("1.783,50"));
    // A corrected value counts.
    EXPECT_TRUE(p.AlteraValor(p.Lancamentos().constLast().iCodCtr, 200));
    EXPECT_EQ(p.Totais().proventos.Texto(), s("1.733,50"));
}

TEST_F(Pagamento, PostingRefusalsNetZeroAndCancel)
{
    b.Sql(s("INSERT INTO TAB_LAN_PGT_FUN (CM_COD_LAN, CM_DES_LAN, CM_TIP_LAN, CM_COD_HOLERITE) VALUES (30, 'MULTA', 'D', '0099')"));
    TPagtoProf p(*b.dm);
    p.DefineProfissional(1);
    p.DefineReferencia(3, 2026);
    ASSERT_TRUE(p.Novo(TTipoPagto::Ferias)); // FÉRIAS 1.500,00
    b.msg.valores = {1600};
    ASSERT_TRUE(p.AdicionaHolerite(s("0099")));
    struct Caso {
        const char* nome;
        int bco;
        const char* meio;
        const char* aviso;
    };
    const Caso casos[] = {
        {"no account", -1, "DINHEIRO", "Selecione o BANCO/CONTA a ser debitado."},
        {"no means", 1, "", "Selecione o MEIO DE PAGAMENTO a ser utilizado."},
        {"unknown means", 1, "OURO", "Selecione o MEIO DE PAGAMENTO a ser utilizado."},
        {"debits over credits", 1, "DINHEIRO", "O valor a pagar não pode ser menor que zero."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        b.msg.ditas.clear();
        TPagtoProf::TLancar l = lancar();
        l.iCodBco = k.bco;
        l.sMeio = s(k.meio);
        EXPECT_FALSE(p.Lanca(l));
        EXPECT_EQ(b.msg.Textos(), QStringList{s(k.aviso)});
        EXPECT_TRUE(p.Aberto());
        EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT_FUN = ?"), {p.Pagamento()}), 0);
        EXPECT_TRUE(p.Historico().isEmpty()) << "a payment in progress is not history";
    }
    // Equal credits and debits post 0,00.
    ASSERT_TRUE(p.AlteraValor(p.Lancamentos().constLast().iCodCtr, 1500));
    const int cod = p.Pagamento();
    ASSERT_TRUE(p.Lanca(lancar()));
    const QVariantMap c = b.Linha(s("SELECT * FROM TAB_CONTAS WHERE CM_COD_PGT_FUN = ?"), {cod});
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(TCentavos::DeColuna(c.value(s("CM_VALOR"))).Centavos(), 0);
    EXPECT_EQ(b.Valor(s("SELECT D.CM_DESCR FROM TAB_CAD_DESCR_CTA D WHERE D.CM_COD_DESCR_CTA = ?"), {c.value(s("CM_COD_DESCR_CTA"))})
                  .toString()
                  .trimmed(),
              s("FERIAS"));

    // Cancelling leaves nothing.
    ASSERT_TRUE(p.Novo(TTipoPagto::Salario));
    const int outro = p.Pagamento();
    b.msg.respostas = {true};
    ASSERT_TRUE(p.Cancela());
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_PGT_FUN WHERE CM_COD_PGT = ?"), {outro}), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CTR_LAN_PGT_FUN WHERE CM_COD_PGT = ?"), {outro}), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT_FUN = ?"), {outro}), 0);
}

// The loan entry's instalments are taken by the posting and given back by its deletion, and no
// other: a second loan's March instalment too, April's never, a later payment's its own.
TEST_F(Pagamento, PostingTakesTheInstalmentsItsLoanEntryCoveredAndDeletingGivesBackOnlyThose)
{
    emprestimo(1, 1000);
    emprestimo(2, 200);
    parcela(1, 1, "2026-03-28", 333.33);
    parcela(2, 1, "2026-04-28", 333.34);
    parcela(3, 2, "2026-03-10", 100);
    vale(1, "2026-03-05", 100);

    TPagtoProf p(*b.dm);
    p.DefineProfissional(1);
    p.DefineReferencia(3, 2026);
    ASSERT_TRUE(p.Novo(TTipoPagto::Salario));
    EXPECT_TRUE(lista(p).contains(s("EMPRESTIMO 433,33")));
    const auto t = p.Totais();
    const int a = p.Pagamento();
    ASSERT_TRUE(p.Lanca(lancar())) << b.msg.Textos().join(s(" | ")).toStdString();
    EXPECT_FALSE(p.Aberto());
    const QVariantMap pg = b.Linha(s("SELECT * FROM TAB_PGT_FUN WHERE CM_COD_PGT = ?"), {a});
    EXPECT_EQ(TCentavos::DeColuna(pg.value(s("CM_TOT_PGT"))), t.Liquido());
    EXPECT_EQ(pg.value(s("CM_MES_REF")).toInt(), 3);
    EXPECT_EQ(pg.value(s("CM_ANO_REF")).toInt(), 2026);
    EXPECT_EQ(pg.value(s("CM_OBS")).toString(), s("março"));
    EXPECT_TRUE(pg.value(s("CM_CONEXAO")).isNull());
    const QVariantMap c = b.Linha(s("SELECT C.*, G.CM_CATEG_CTA, D.CM_DESCR FROM TAB_CONTAS C "
                                    "JOIN TAB_CATEG_CTA G ON G.CM_COD_CATEG_CTA = C.CM_COD_CATEG_CTA "
                                    "JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = C.CM_COD_DESCR_CTA WHERE C.CM_COD_PGT_FUN = ?"),
                                  {a});
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(TCentavos::DeColuna(c.value(s("CM_VALOR"))), t.Liquido());
    EXPECT_EQ(c.value(s("CM_COD_TIP_CTA")).toInt(), 4);
    EXPECT_EQ(c.value(s("CM_CATEG_CTA")).toString().trimmed(), s("SALARIO"));
    EXPECT_EQ(c.value(s("CM_DESCR")).toString().trimmed(), s("PAGAMENTO"));
    EXPECT_EQ(c.value(s("CM_STA_TUS")).toString().trimmed(), s("PAGO"));
    EXPECT_EQ(c.value(s("CM_COD_MEIO_PGT")).toInt(), 1);
    EXPECT_EQ(c.value(s("CM_COD_FUN")).toInt(), 1);
    EXPECT_EQ(status(1), s("PAGO"));
    EXPECT_EQ(status(3), s("PAGO"));
    EXPECT_EQ(status(2), s("EM ABERTO"));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_PGT_EMPRESTIMO_FUN WHERE CM_COD_PGT_BAIXA = ?"), {a}), 2);
    EXPECT_EQ(TCentavos::DeColuna(b.Valor(s("SELECT CM_SALDO FROM TAB_EMPRESTIMO_FUN WHERE CM_COD_EMPRESTIMO_FUN = 2"))).Centavos(), 10000);
    ASSERT_EQ(p.Historico().size(), 1);

    // A March instalment added afterwards is taken by a second March payment.
    parcela(4, 1, "2026-03-30", 10);
    b.msg.respostas = {true}; // the second posted payment of March is told first
    ASSERT_TRUE(p.Novo(TTipoPagto::Salario));
    EXPECT_TRUE(b.msg.Textos().value(0).startsWith(s("Já existe um pagamento \"PAGAMENTO DE SALARIO\" lançado")));
    EXPECT_TRUE(lista(p).contains(s("EMPRESTIMO 10,00")));
    const int segundo = p.Pagamento();
    ASSERT_TRUE(p.Lanca(lancar()));
    EXPECT_EQ(status(4), s("PAGO"));

    // Deleting the first, with the window showing another month, reopens its own instalments.
    p.DefineReferencia(5, 2026);
    b.msg.respostas = {true};
    ASSERT_TRUE(p.ApagaPagamento(a));
    EXPECT_EQ(status(1), s("EM ABERTO"));
    EXPECT_EQ(status(3), s("EM ABERTO"));
    EXPECT_EQ(status(4), s("PAGO"));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT_FUN = ?"), {a}), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CTR_LAN_PGT_FUN WHERE CM_COD_PGT = ?"), {a}), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT_FUN = ?"), {segundo}), 1);
    EXPECT_EQ(TCentavos::DeColuna(b.Valor(s("SELECT CM_SALDO FROM TAB_EMPRESTIMO_FUN WHERE CM_COD_EMPRESTIMO_FUN = 2"))).Centavos(), 20000);

    // A second warning answered No opens nothing.
    b.msg.respostas = {false};
    p.DefineReferencia(3, 2026);
    EXPECT_FALSE(p.Novo(TTipoPagto::Salario));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_PGT_FUN")), 1);
}

// An instalment changed in the loan tab while a payment that discounts it is open is paid what
// the payment discounted: the loan's balance falls by that, not by the new value.
TEST_F(Pagamento, AnInstalmentChangedWhileThePaymentIsOpenIsPaidWhatWasDiscounted)
{
    emprestimo(1, 1000);
    parcela(1, 1, "2026-03-28", 100);
    TPagtoProf p(*b.dm);
    p.DefineProfissional(1);
    p.DefineReferencia(3, 2026);
    ASSERT_TRUE(p.Novo(TTipoPagto::Salario));
    EXPECT_TRUE(lista(p).contains(s("EMPRESTIMO 100,00")));
    ASSERT_EQ(TEmprestimosFuncionario(*b.dm).AlteraValorParcelaAberta(1, TCentavos::DeCentavos(30000)), 1);
    ASSERT_TRUE(p.Lanca(lancar())) << b.msg.Textos().join(s(" | ")).toStdString();
    EXPECT_EQ(status(1), s("PAGO"));
    EXPECT_EQ(TCentavos::DeColuna(b.Valor(s("SELECT CM_VALOR FROM TAB_PGT_EMPRESTIMO_FUN WHERE CM_COD_PGT_EMPRESTIMO_FUN = 1"))).Centavos(),
              10000);
    EXPECT_EQ(TCentavos::DeColuna(b.Valor(s("SELECT CM_SALDO FROM TAB_EMPRESTIMO_FUN WHERE CM_COD_EMPRESTIMO_FUN = 1"))).Centavos(), 90000);
}

TEST_F(Pagamento, AnAdvanceKindPostsAsAdvanceAndWithoutLoanEntryLeavesInstalments)
{
    emprestimo(1, 1000);
    parcela(1, 1, "2026-03-28", 333.33);
    TPagtoProf p(*b.dm);
    p.DefineProfissional(1);
    p.DefineReferencia(3, 2026);
    ASSERT_TRUE(p.Novo(TTipoPagto::Adiantamento));
    const int a = p.Pagamento();
    ASSERT_TRUE(p.Lanca(lancar()));
    EXPECT_EQ(b.Valor(s("SELECT D.CM_DESCR FROM TAB_CONTAS C JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = C.CM_COD_DESCR_CTA "
                        "WHERE C.CM_COD_PGT_FUN = ?"),
                      {a})
                  .toString()
                  .trimmed(),
              s("ADIANTAMENTO"));
    EXPECT_EQ(status(1), s("EM ABERTO"));
    b.msg.respostas = {true};
    ASSERT_TRUE(p.ApagaPagamento(a));
    EXPECT_EQ(status(1), s("EM ABERTO"));
}

// Two stations build March's pay at once: the first posting takes the instalment, the second is
// told and keeps nothing; their keys differ.
TEST_F(Pagamento, TwoStationsPayingTheSameMonthTakeEachInstalmentOnce)
{
    emprestimo(1, 1000);
    parcela(1, 1, "2026-03-28", 333.33);
    TMensagensRoteiro msg2;
    auto outra = std::make_unique<TDMPrincipal>(msg2);
    outra->AtualizaDatabase();
    ASSERT_FALSE(outra->bProblemas);
    TPagtoProf a(*b.dm), c(*outra);
    for (TPagtoProf* p : {&a, &c}) {
        p->DefineProfissional(1);
        p->DefineReferencia(3, 2026);
        ASSERT_TRUE(p->Novo(TTipoPagto::Salario));
    }
    EXPECT_NE(a.Pagamento(), c.Pagamento());
    const int iCodA = a.Pagamento();
    ASSERT_TRUE(a.Lanca(lancar()));
    EXPECT_FALSE(c.Lanca(lancar()));
    EXPECT_EQ(msg2.Textos().value(0), s("Uma parcela de empréstimo desse pagamento já foi paga por outro pagamento.\rCancele esse pagamento e faça um novo."));
    EXPECT_TRUE(c.Aberto());
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT_FUN > 0")), 1);
    EXPECT_EQ(conta(s("SELECT CM_COD_PGT_BAIXA FROM TAB_PGT_EMPRESTIMO_FUN WHERE CM_COD_PGT_EMPRESTIMO_FUN = 1")), iCodA);

    // The other station's payment in progress survives a cleaning; once it is gone, it does not.
    EXPECT_EQ(TPagtoProf::LimpaAbandonados(*b.dm), 0);
    const int orfao = c.Pagamento();
    outra.reset();
    EXPECT_EQ(TPagtoProf::LimpaAbandonados(*b.dm), 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_PGT_FUN WHERE CM_COD_PGT = ?"), {orfao}), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CTR_LAN_PGT_FUN WHERE CM_COD_PGT = ?"), {orfao}), 0);
}

// Two stations open the same professional's month before either posts, without a loan to take:
// the second posting is refused, as the first would have been told at "Novo" had it come later.
TEST_F(Pagamento, TwoStationsPostingTheSameMonthWithoutALoanPayItOnce)
{
    TMensagensRoteiro msg2;
    auto outra = std::make_unique<TDMPrincipal>(msg2);
    outra->AtualizaDatabase();
    ASSERT_FALSE(outra->bProblemas);
    TPagtoProf a(*b.dm), c(*outra);
    for (TPagtoProf* p : {&a, &c}) {
        p->DefineProfissional(1);
        p->DefineReferencia(3, 2026);
        ASSERT_TRUE(p->Novo(TTipoPagto::Salario));
    }
    ASSERT_TRUE(a.Lanca(lancar()));
    EXPECT_FALSE(c.Lanca(lancar()));
    EXPECT_EQ(msg2.Textos().value(0), s("Outro pagamento desse tipo foi lançado para esse profissional nesse mês enquanto este era feito.\r"
                                        "Cancele esse pagamento e faça um novo."));
    EXPECT_TRUE(c.Aberto());
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_PGT_FUN WHERE CM_CONEXAO IS NULL")), 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT_FUN > 0")), 1);
    // Told at "Novo" and going on, the user may pay the month again.
    ASSERT_TRUE(c.Cancela(false));
    msg2.respostas = {true};
    ASSERT_TRUE(c.Novo(TTipoPagto::Salario));
    EXPECT_TRUE(c.Lanca(lancar())) << msg2.Textos().join(s(" | ")).toStdString();
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_PGT_FUN WHERE CM_CONEXAO IS NULL")), 2);
}

// From the launcher: "Pagamento" → the professional → March, "Pagamento" under "Novo" → the
// entries loaded → a payslip code typed → account and means → "Lançar pagamento"; the history
// lists it, and deleting it takes its finance entry away.
TEST_F(Pagamento, FromTheLauncherAMonthIsPaidListedAndDeleted)
{
    vale(1, "2026-03-02", 100);
    vale(2, "2026-03-20", 50);
    TFrmBotoes botoes(*b.dm, nullptr, true);
    QToolButton* pagamento = botoes.Botao(s("btnFolhaPagto"));
    ASSERT_NE(pagamento, nullptr);
    EXPECT_EQ(pagamento->text(), s("Pagamento"));
    bool abriu = false;
    int iCodPgt = -1;
    const QString pdf = b.inst.Caminho(s("Recibo.pdf"));
    QuandoAbrir<TFrmPagtoProf>([&](TFrmPagtoProf* w) {
        abriu = true;
        w->TimerAbre->stop();
        w->EscolheProfissional = [] { return 1; };
        w->TimerAbreTimer();
        EXPECT_EQ(w->LblNome->text(), s("JOAO"));
        w->CmbBoxMes->setCurrentIndex(2);
        w->SpinAno->setValue(2026);
        w->PopNovo->actions().at(1)->trigger();
        EXPECT_FALSE(w->CmbBoxMes->isEnabled());
        QStringList linhas;
        for (int i = 0; i < w->wwDBGrid1->rowCount(); ++i)
            linhas << w->wwDBGrid1->item(i, 0)->text() + QLatin1Char(' ') + w->wwDBGrid1->item(i, 2)->text();
        EXPECT_TRUE(linhas.contains(s("DESCONTO DE VALES 150,00"))) << linhas.join(s(" | ")).toStdString();
        EXPECT_EQ(linhas.value(linhas.size() - 1), s("DESCONTO DE VALE TRANSPORTE 90,00"));
        b.msg.valores = {25};
        DigitaEm(w->EdtHolerite, s("0005"));
        QTest::keyClick(w->EdtHolerite, Qt::Key_Return);
        EXPECT_EQ(w->wwDBGrid1->rowCount(), linhas.size() + 1);
        // 1.500,00 + 25,00 - 600,00 - 150,00 - 90,00
        EXPECT_EQ(w->LblLiquido->text(), s("R$ 685,00"));
        w->btnlancPgt->click();
        EXPECT_EQ(b.msg.Textos().value(b.msg.Textos().size() - 1), s("Selecione o BANCO/CONTA a ser debitado."));
        w->PopBcoCta->actions().at(0)->trigger();
        EXPECT_EQ(w->lblBcoCta->text(), s("CAIXA INTERNO"));
        w->CmbMeioPgt->setCurrentIndex(w->CmbMeioPgt->findText(s("DINHEIRO")));
        iCodPgt = w->Logica.Pagamento();
        // The receipt offered after posting, written to a PDF here.
        w->ImprimeRecibo = [&](TFrmDmPagtoProf& r) { EXPECT_TRUE(r.GerarPDF(pdf)) << r.Erro().toStdString(); };
        b.msg.respostas = {true};
        w->btnlancPgt->click();
        EXPECT_EQ(b.msg.Textos().value(b.msg.Textos().size() - 1), s("Pagamento lançado com sucesso."));
        EXPECT_TRUE(w->CmbBoxMes->isEnabled());
        ASSERT_EQ(w->GrdHistorico->rowCount(), 1);
        EXPECT_EQ(w->GrdHistorico->item(0, 2)->text(), s("685,00"));
        EXPECT_EQ(b.Valor(s("SELECT CM_VALOR FROM TAB_CONTAS WHERE CM_COD_PGT_FUN = ?"), {iCodPgt}).toDouble(), 685.0);
        w->GrdHistorico->setCurrentCell(0, 0);
        EXPECT_EQ(w->GrdHistLanc->rowCount(), linhas.size() + 1);
        b.msg.respostas = {true};
        w->BtnApagarHist->click();
        EXPECT_EQ(w->GrdHistorico->rowCount(), 0);
        w->reject();
    });
    pagamento->click();
    ASSERT_TRUE(abriu);
    EXPECT_GT(iCodPgt, 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT_FUN = ?"), {iCodPgt}), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_PGT_FUN")), 0);
    // The receipt lists what the grid held, the month and the totals.
    const QString texto = TextoPdf(pdf);
    for (const char* esperado : {"JOAO", "MECANICO", "Março", "2026", "SALÁRIO", "1.500,00", "DESCONTO DE VALES", "150,00", "HORA EXTRA",
                                 "25,00", "1.525,00", "840,00", "685,00"})
        EXPECT_TRUE(texto.contains(s(esperado))) << esperado << "\n" << texto.toStdString();
}

// The loan tab: a loan granted and split from the window, the warning of an active loan, the
// month's pay taking its instalment and the tab following.
TEST_F(Pagamento, TheLoanTabGrantsSplitsAndFollowsThePay)
{
    TFrmPagtoProf w(*b.dm);
    w.TimerAbre->stop();
    w.EscolheProfissional = [] { return 1; };
    w.TimerAbreTimer();
    EXPECT_TRUE(w.LblAtencao->isHidden());
    w.PedeEmprestimo = [](TFrmPagtoProf::TNovoEmprestimo& n) {
        n.data = QDate(2026, 1, 31);
        n.dValor = 1000;
        n.iCodBco = 1;
        n.sHistorico = s("carro");
        return true;
    };
    w.BtnNovoEmp->click();
    ASSERT_EQ(w.GrdEmprestimos->rowCount(), 1);
    EXPECT_EQ(w.LblADescontar->text(), s("1.000,00"));
    EXPECT_FALSE(w.LblAtencao->isHidden());
    w.PedeParcelamento = [](QString& q, QDate& d) {
        q = s("3");
        d = QDate(2026, 1, 31);
        return true;
    };
    b.msg.respostas = {true};
    w.BtnParcelar->click();
    ASSERT_EQ(w.GrdParcelas->rowCount(), 3);
    EXPECT_EQ(w.GrdParcelas->item(0, 0)->text(), s("28/03/2026"));
    EXPECT_EQ(w.GrdParcelas->item(0, 1)->text(), s("333,34"));

    w.CmbBoxMes->setCurrentIndex(1);
    w.SpinAno->setValue(2026);
    w.PopNovo->actions().at(1)->trigger();
    QStringList linhas;
    for (int i = 0; i < w.wwDBGrid1->rowCount(); ++i)
        linhas << w.wwDBGrid1->item(i, 0)->text() + QLatin1Char(' ') + w.wwDBGrid1->item(i, 2)->text();
    EXPECT_TRUE(linhas.contains(s("EMPRESTIMO 333,33"))) << linhas.join(s(" | ")).toStdString();
    // The loan entry is not typed over.
    b.msg.ditas.clear();
    for (int i = 0; i < w.wwDBGrid1->rowCount(); ++i)
        if (w.wwDBGrid1->item(i, 0)->text() == s("EMPRESTIMO"))
            EXPECT_FALSE(w.wwDBGrid1->item(i, 2)->flags() & Qt::ItemIsEditable);
    w.PopBcoCta->actions().at(0)->trigger();
    w.CmbMeioPgt->setCurrentIndex(w.CmbMeioPgt->findText(s("DINHEIRO")));
    b.msg.respostas = {false};
    w.btnlancPgt->click();
    EXPECT_EQ(w.LblADescontar->text(), s("666,67"));
    EXPECT_EQ(w.GrdParcelas->item(1, 2)->text(), s("PAGO"));
    // A paid instalment cannot be deleted from the tab.
    w.GrdParcelas->setCurrentCell(1, 0);
    b.msg.respostas = {true};
    w.BtnApagaParc->click();
    EXPECT_EQ(w.GrdParcelas->rowCount(), 3);
}

// After a split the loan worked on stays the current one: the instalments shown and the next
// press are that loan's, not the first loan listed.
TEST_F(Pagamento, ASplitKeepsTheLoanItWasMadeOn)
{
    TFrmPagtoProf w(*b.dm);
    w.TimerAbre->stop();
    w.EscolheProfissional = [] { return 1; };
    w.TimerAbreTimer();
    for (const char* h : {"carro", "moto"}) {
        w.PedeEmprestimo = [h](TFrmPagtoProf::TNovoEmprestimo& n) {
            n.data = QDate(2026, 1, QLatin1String(h) == QLatin1String("carro") ? 10 : 20);
            n.dValor = 600;
            n.iCodBco = 1;
            n.sHistorico = s(h);
            return true;
        };
        w.BtnNovoEmp->click();
    }
    ASSERT_EQ(w.GrdEmprestimos->rowCount(), 2);
    // The loan that is not listed first (the list runs by date).
    const int linha = 1;
    const QString historico = w.GrdEmprestimos->item(linha, 5)->text();
    w.GrdEmprestimos->setCurrentCell(linha, 0);
    w.PedeParcelamento = [](QString& q, QDate& d) {
        q = s("2");
        d = QDate(2026, 2, 28);
        return true;
    };
    b.msg.respostas = {true};
    w.BtnParcelar->click();
    ASSERT_GE(w.GrdEmprestimos->currentRow(), 0);
    EXPECT_EQ(w.GrdEmprestimos->item(w.GrdEmprestimos->currentRow(), 5)->text(), historico);
    EXPECT_EQ(w.GrdParcelas->rowCount(), 2);
    // The other loan was left whole.
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_PGT_EMPRESTIMO_FUN p JOIN TAB_EMPRESTIMO_FUN e "
                      "ON e.CM_COD_EMPRESTIMO_FUN = p.CM_COD_EMPRESTIMO_FUN WHERE e.CM_HISTORICO <> ?"),
                    {historico}),
              0);
}

// An amount typed over an entry of the month, or as a new loan, reads in either writing of
// thousands and with its sign, or is refused naming the field; never cut to its first digits.
TEST_F(Pagamento, TypedAmountsReadWholeOrAreRefusedNamingTheField)
{
    TFrmPagtoProf w(*b.dm);
    w.TimerAbre->stop();
    w.EscolheProfissional = [] { return 1; };
    w.TimerAbreTimer();
    w.CmbBoxMes->setCurrentIndex(1);
    w.SpinAno->setValue(2026);
    w.PopNovo->actions().at(1)->trigger();
    int cod = -1;
    for (int i = 0; i < w.wwDBGrid1->rowCount() && cod < 0; ++i)
        if (w.wwDBGrid1->item(i, 2)->flags() & Qt::ItemIsEditable)
            cod = w.wwDBGrid1->item(i, 2)->data(Qt::UserRole).toInt();
    ASSERT_GT(cod, 0);
    const auto valorGravado = [&] {
        return Dinheiro::Centavos(b.Valor(s("SELECT CM_VAL_LAN FROM TAB_CTR_LAN_PGT_FUN WHERE CM_COD_CTR_LAN = ?"), {cod}));
    };
    struct Caso {
        const char* texto;
        bool lido;
        qint64 centavos;
    } casos[] = {{"1.234,56", true, 123456}, {"1,234.56", true, 123456},         {"1234.5", true, 123450},
                 {"-10,00", true, -1000},    {"123456789012345678901", false, 0}, {"abc", false, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        b.msg.ditas.clear();
        const qint64 antes = valorGravado();
        for (int i = 0; i < w.wwDBGrid1->rowCount(); ++i)
            if (w.wwDBGrid1->item(i, 2)->data(Qt::UserRole).toInt() == cod) {
                w.wwDBGrid1->item(i, 2)->setText(s(c.texto));
                break;
            }
        if (c.lido) {
            EXPECT_EQ(valorGravado(), c.centavos);
            EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();
        } else {
            EXPECT_EQ(valorGravado(), antes);
            ASSERT_EQ(b.msg.Textos().size(), 1);
            EXPECT_TRUE(b.msg.Textos().first().startsWith(s("Valor: \"%1\" ").arg(s(c.texto))))
                << b.msg.Textos().first().toStdString();
        }
    }

    // The new loan's window, typed into as the user does.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        b.msg.ditas.clear();
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            auto* valor = d->findChild<QLineEdit*>();
            ASSERT_NE(valor, nullptr);
            QTest::keyClicks(valor, s(c.texto));
            d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
            if (d->isVisible())
                d->reject();
        });
        TFrmPagtoProf::TNovoEmprestimo n;
        n.dValor = -1;
        const bool aceito = w.PedeEmprestimo(n);
        EXPECT_EQ(aceito, c.lido);
        if (c.lido)
            EXPECT_EQ(Dinheiro::Centavos(n.dValor), c.centavos);
        else
            EXPECT_TRUE(!b.msg.Textos().isEmpty()
                        && b.msg.Textos().first().startsWith(s("Valor Emprestado: \"%1\" ").arg(s(c.texto))))
                << b.msg.Textos().join(s(" | ")).toStdString();
    }
}
