// The finance entry windows' work on a real embedded database: the repetition steps, the save's
// checks in their order (nothing written on a refusal), the paid-value fill and check, an
// instalment series and the scopes of an edit and a delete on a five-row series, repeating
// entries posted and moved on, and a creator's deletion that leaves no recurrence to adopt.
#include "payables/ContaFinanceira.h"

#include "context/DMPrincipal.h"
#include "database/Sql.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

#include <latch>
#include <mutex>

namespace {

QString u8CF(const char* t) { return QString::fromUtf8(t); }

// A category and description of kind 2 and 3, an account, a supplier.
void preparaCF(TTesteBanco& b)
{
    b.Sql(u8CF("INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA) VALUES (800, 2, 'ALUGUEL')"));
    b.Sql(u8CF("INSERT INTO TAB_CAD_DESCR_CTA (CM_COD_DESCR_CTA, CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA) VALUES (800, 'LOJA', 2, 800)"));
    b.Sql(u8CF("INSERT INTO TAB_CAD_DESCR_CTA (CM_COD_DESCR_CTA, CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA) VALUES (801, 'OUTRA', 2, 1)"));
    b.Sql(u8CF("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (800, 'BANCO DO ALUGUEL')"));
    b.Sql(u8CF("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (800, 'IMOBILIARIA LTDA')"));
}

// A complete new expense of 100,00.
void preencheCF(TContaFinanceira& c)
{
    c.Novo(2);
    c.d.iCateg = 800;
    c.d.iDescr = 800;
    c.d.iBcoCta = 800;
    c.d.iFor = 800;
    c.d.valor = TCentavos::DeCentavos(10000);
    c.d.vencimento = QDate(2024, 1, 31);
}

int contasCF(TTesteBanco& b)
{
    return b.Valor(u8CF("SELECT COUNT(*) FROM TAB_CONTAS")).toInt();
}

QString ultimaCF(const TTesteBanco& b)
{
    return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto;
}

} // namespace

TEST(ContaFinanceira, RepetitionStepsChainFromThePreviousResultAndClamp)
{
    const struct {
        const char* codigo;
        QDate de;
        QList<QDate> passos;
    } casos[] = {
        {"MENSAL", QDate(2024, 1, 31), {QDate(2024, 2, 29), QDate(2024, 3, 29)}},
        {"MENSAL", QDate(2023, 1, 31), {QDate(2023, 2, 28), QDate(2023, 3, 28)}},
        {"QUINZENAL", QDate(2024, 12, 20), {QDate(2025, 1, 4), QDate(2025, 1, 19)}},
        {"SEMANAL", QDate(2024, 12, 28), {QDate(2025, 1, 4)}},
        {"BIMESTRAL", QDate(2024, 12, 31), {QDate(2025, 2, 28), QDate(2025, 4, 28)}},
        {"TRIMESTRAL", QDate(2024, 11, 30), {QDate(2025, 2, 28)}},
        {"SEMESTRAL", QDate(2024, 8, 31), {QDate(2025, 2, 28)}},
        {"ANUAL", QDate(2024, 2, 29), {QDate(2025, 2, 28)}},
    };
    for (const auto& c : casos) {
        QDate d = c.de;
        for (const QDate& esperado : c.passos) {
            d = Recorrencia::Proximo(d, QString::fromLatin1(c.codigo));
            EXPECT_EQ(d, esperado) << c.codigo << " from " << c.de.toString().toStdString();
        }
    }
    // The month steps agree with the calendar's own month arithmetic, chained.
    QDate d = QDate(2024, 1, 31), q = d;
    for (int i = 0; i < 14; ++i) {
        d = Recorrencia::Proximo(d, QStringLiteral("MENSAL"));
        q = q.addMonths(1);
        EXPECT_EQ(d, q);
    }
    EXPECT_FALSE(Recorrencia::Proximo(QDate(2024, 1, 1), QStringLiteral("NAO")).isValid());
}

// Each check of the save refuses with its text and writes nothing; the first failing one speaks.
TEST(ContaFinanceira, SaveChecksInTheirOrderWriteNothingOnRefusal)
{
    TTesteBanco b;
    preparaCF(b);
    const struct {
        const char* nome;
        std::function<void(TDadosConta&, TContaFinanceira&)> muda;
        const char* msg;
    } casos[] = {
        {"no category", [](TDadosConta& d, TContaFinanceira&) { d.iCateg = -1; d.iDescr = -1; }, "Necessário definir uma CATEGORIA para a despesa."},
        {"no description", [](TDadosConta& d, TContaFinanceira&) { d.iDescr = 0; }, "Necessário definir uma DESCRIÇÃO para a despesa."},
        {"description of another category", [](TDadosConta& d, TContaFinanceira&) { d.iDescr = 801; }, "Necessário selecionar a descrição novamente."},
        {"no account", [](TDadosConta& d, TContaFinanceira&) { d.iBcoCta = -1; }, "Necessário definir o BANCO/CONTA a ser debitado."},
        {"no party kind", [](TDadosConta& d, TContaFinanceira&) { d.sTipoOrig.clear(); }, "Necessário definir o DESTINO da despesa."},
        {"other without origin", [](TDadosConta& d, TContaFinanceira&) { d.sTipoOrig = QStringLiteral("OUTRO"); }, "Necessário definir o DESTINO da despesa."},
        {"supplier missing", [](TDadosConta& d, TContaFinanceira&) { d.iFor = -1; }, "Necessário selecionar o FORNECEDOR."},
        {"customer missing", [](TDadosConta& d, TContaFinanceira&) { d.sTipoOrig = QStringLiteral("CLIENTE"); }, "Necessário selecionar o CLIENTE."},
        {"insurer missing", [](TDadosConta& d, TContaFinanceira&) { d.sTipoOrig = QStringLiteral("SEGURADORA"); }, "Necessário selecionar a SEGURADORA."},
        {"account missing", [](TDadosConta& d, TContaFinanceira&) { d.sTipoOrig = QStringLiteral("BANCO/CONTA"); }, "Necessário selecionar o BANCO/CONTA de DESTINO."},
        {"paid with interest and a wrong paid value",
         [](TDadosConta& d, TContaFinanceira&) {
             d.bPago = true;
             d.juros = TCentavos::DeCentavos(500);
             d.valorLan = TCentavos::DeCentavos(11000);
         },
         "O valor pago não corresponde com os dados informados em VALOR, DESCONTO e JUROS. Verifique."},
        {"open of no value", [](TDadosConta& d, TContaFinanceira&) { d.valor = TCentavos(); }, "Para salvar a despesa é necessário que ela tenha um valor maior que zero."},
        {"instalments without quantity",
         [](TDadosConta& d, TContaFinanceira& c) {
             d.sRecorrencia = QStringLiteral("MENSAL");
             c.sQtdParcelas.clear();
         },
         "A quantidade de parcelas informada está incorreta."},
        {"instalments zero",
         [](TDadosConta& d, TContaFinanceira& c) {
             d.sRecorrencia = QStringLiteral("MENSAL");
             c.sQtdParcelas = QStringLiteral("0");
         },
         "A quantidade de parcelas deve ser maior que zero."},
    };
    for (const auto& caso : casos) {
        TContaFinanceira c(*b.dm, TLadoConta::Saida);
        preencheCF(c);
        caso.muda(c.d, c);
        const int antes = contasCF(b);
        EXPECT_FALSE(c.Salva()) << caso.nome;
        EXPECT_EQ(ultimaCF(b), u8CF(caso.msg)) << caso.nome;
        EXPECT_EQ(contasCF(b), antes) << caso.nome;
    }
    // The income window words its refusals for an income.
    TContaFinanceira r(*b.dm, TLadoConta::Entrada);
    r.Novo(1);
    EXPECT_FALSE(r.Salva());
    EXPECT_EQ(ultimaCF(b), u8CF("Necessário definir uma CATEGORIA para a receita."));
}

TEST(ContaFinanceira, PaidValueFillsInterestOrDiscountAndOpenEntriesLoseThePaymentDate)
{
    TTesteBanco b;
    preparaCF(b);
    const struct {
        qint64 pago, juros, desconto;
    } casos[] = {{11000, 1000, 0}, {9000, 0, 1000}, {10000, 0, 0}};
    for (const auto& caso : casos) {
        TContaFinanceira c(*b.dm, TLadoConta::Saida);
        preencheCF(c);
        ASSERT_TRUE(c.MarcaPago(true));
        c.d.valorLan = TCentavos::DeCentavos(caso.pago);
        c.d.lancamento = QDate(2024, 2, 2);
        ASSERT_TRUE(c.Salva()) << caso.pago;
        const QVariantMap l = b.Linha(u8CF("SELECT CM_JUROS, CM_DESCONTOS, CM_STA_TUS, CM_DAT_LANC FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"),
                                      {c.d.iCodConta});
        EXPECT_EQ(TCentavos::DeColuna(l.value(u8CF("CM_JUROS"))).Centavos(), caso.juros);
        EXPECT_EQ(TCentavos::DeColuna(l.value(u8CF("CM_DESCONTOS"))).Centavos(), caso.desconto);
        EXPECT_EQ(l.value(u8CF("CM_STA_TUS")).toString().trimmed(), u8CF("PAGO"));
        // Reopened, it keeps no date of payment.
        c.MarcaPago(false);
        ASSERT_TRUE(c.Salva());
        EXPECT_TRUE(b.Valor(u8CF("SELECT CM_DAT_LANC FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {c.d.iCodConta}).isNull());
    }
    // Ticking an entry of no value is refused.
    TContaFinanceira z(*b.dm, TLadoConta::Saida);
    preencheCF(z);
    z.d.valor = TCentavos();
    EXPECT_FALSE(z.MarcaPago(true));
    EXPECT_FALSE(z.d.bPago);
}

// Five monthly instalments from 31/01/2024; each scope of an edit of the value of instalment 3
// and of a delete from it, on a fresh series each time.
TEST(ContaFinanceira, InstalmentSeriesAndTheScopesOfAnEditAndADelete)
{
    TTesteBanco b;
    preparaCF(b);
    const auto serie = [&]() {
        TContaFinanceira c(*b.dm, TLadoConta::Saida);
        c.EditaParcelas = [](int) {};
        preencheCF(c);
        c.d.sRecorrencia = QStringLiteral("MENSAL");
        c.bTemFim = true;
        c.sQtdParcelas = QStringLiteral("5");
        EXPECT_TRUE(c.Salva());
        QList<int> chaves;
        QSqlQuery q = Sql::Consulta(b.dm->DBAUTO(),
                                    QStringLiteral("SELECT CM_COD_CONTA FROM TAB_CONTAS WHERE CM_COD_PARCELAMENTO = ? ORDER BY 1"),
                                    {c.d.iCodConta});
        while (q.next())
            chaves << q.value(0).toInt();
        return chaves;
    };
    const QList<int> s0 = serie();
    ASSERT_EQ(s0.size(), 5);
    const QList<QDate> vencimentos = {QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 29), QDate(2024, 4, 29), QDate(2024, 5, 29)};
    for (int k = 0; k < 5; ++k) {
        const QVariantMap l = b.Linha(u8CF("SELECT CM_PARCELA, CM_DAT_VENC, CM_VALOR, CM_COD_PARCELAMENTO FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"),
                                      {s0.at(k)});
        EXPECT_EQ(l.value(u8CF("CM_PARCELA")).toString().trimmed(), QStringLiteral("%1/5").arg(k + 1));
        EXPECT_EQ(l.value(u8CF("CM_DAT_VENC")).toDate(), vencimentos.at(k));
        EXPECT_EQ(TCentavos::DeColuna(l.value(u8CF("CM_VALOR"))).Centavos(), 10000);
        EXPECT_EQ(l.value(u8CF("CM_COD_PARCELAMENTO")).toInt(), s0.first());
    }

    const struct {
        const char* opcao;
        QList<int> alcancadas; // instalments 1..5 reached
    } casos[] = {{"ESSA", {3}}, {"TODAS", {1, 2, 3, 4, 5}}, {"FUTURAS", {3, 4, 5}}, {"ANTERIORES", {1, 2, 3}}};
    for (const auto& caso : casos) {
        const QList<int> s = serie();
        TContaFinanceira c(*b.dm, TLadoConta::Saida);
        ASSERT_TRUE(c.Abre(s.at(2)));
        c.EscolheOpcao = [&](const QString& sAcao) {
            EXPECT_EQ(sAcao, QStringLiteral("ALTERAR"));
            return QString::fromLatin1(caso.opcao);
        };
        c.d.valor = TCentavos::DeCentavos(7777);
        c.d.sHistorico = QStringLiteral("só nesta");
        ASSERT_TRUE(c.Salva()) << caso.opcao;
        for (int k = 1; k <= 5; ++k) {
            const QVariantMap l = b.Linha(u8CF("SELECT CM_VALOR, CM_HISTORICO FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {s.at(k - 1)});
            EXPECT_EQ(TCentavos::DeColuna(l.value(u8CF("CM_VALOR"))).Centavos(), caso.alcancadas.contains(k) ? 7777 : 10000)
                << caso.opcao << " instalment " << k;
            // The history is never carried to another instalment.
            EXPECT_EQ(l.value(u8CF("CM_HISTORICO")).toString() == QStringLiteral("só nesta"), k == 3) << caso.opcao << k;
        }
        const QList<int> d = serie();
        TContaFinanceira e(*b.dm, TLadoConta::Saida);
        ASSERT_TRUE(e.Abre(d.at(2)));
        e.EscolheOpcao = [&](const QString&) { return QString::fromLatin1(caso.opcao); };
        b.msg.respostas = {true};
        ASSERT_TRUE(e.Exclui());
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(b.Valor(u8CF("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {d.at(k - 1)}).toInt(),
                      caso.alcancadas.contains(k) ? 0 : 1)
                << caso.opcao << " delete, instalment " << k;
    }

    // Changing only the history of an instalment asks nothing and reaches no other.
    const QList<int> h = serie();
    TContaFinanceira c(*b.dm, TLadoConta::Saida);
    ASSERT_TRUE(c.Abre(h.at(1)));
    bool bPerguntou = false;
    c.EscolheOpcao = [&](const QString&) {
        bPerguntou = true;
        return QStringLiteral("TODAS");
    };
    c.d.sHistorico = QStringLiteral("nota");
    ASSERT_TRUE(c.Salva());
    EXPECT_FALSE(bPerguntou);
    EXPECT_TRUE(c.Alteracoes().isEmpty());
}

TEST(ContaFinanceira, ChangeTextNamesEachChangedFieldInItsOrder)
{
    TTesteBanco b;
    preparaCF(b);
    TContaFinanceira c(*b.dm, TLadoConta::Saida);
    preencheCF(c);
    c.antes = c.d;
    c.d.iTipo = 3;
    c.d.vencimento = QDate(2024, 2, 10);
    c.d.valor = TCentavos::DeCentavos(123456);
    c.d.sTipoOrig = QStringLiteral("OUTRO");
    c.d.iBcoCta = 1;
    c.d.iSeg = 4;
    EXPECT_EQ(c.Alteracoes(), u8CF("Os seguintes campos foram alterados.\nTipo de saída de DESPESA FIXA para DESPESA VARIAVEL\n"
                                   "Vencimento de 31/01/2024 para 10/02/2024\nValor de 100,00 para 1.234,56\n"
                                   "Destino de FORNECEDOR para OUTRO\nBanco/Conta debitado\nSeguradora"));
    TContaFinanceira r(*b.dm, TLadoConta::Entrada);
    r.Novo(1);
    r.d.iTipo = 9;
    r.d.iBcoOrig = 5;
    EXPECT_EQ(r.Alteracoes(), u8CF("Os seguintes campos foram alterados.\nTipo de entrada de RECEITA para OUTRA ENTRADA\nBanco/Conta de Origem"));
}

// A monthly expense without end: the template; two occurrences posted move it on from the date
// each was posted with; a changed value goes to the template only on Yes; deleting the creator
// and keeping the recurrence clears its link, so a new entry never takes it over.
TEST(ContaFinanceira, RepeatingEntryPostedTwiceEditedAndOutlivingItsCreator)
{
    TTesteBanco b;
    preparaCF(b);
    TContaFinanceira c(*b.dm, TLadoConta::Saida);
    preencheCF(c);
    c.d.vencimento = QDate(2024, 3, 10);
    c.d.sRecorrencia = QStringLiteral("MENSAL");
    c.bTemFim = false;
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(c.d.sParcela, QStringLiteral("1/1"));
    const QVariantMap r = b.Linha(u8CF("SELECT CM_COD_RECORRENCIA, CM_PROX_VENC, CM_ULT_LANC, CM_VALOR FROM TAB_RECORRENCIA WHERE CM_COD_CONTA = ?"),
                                  {c.d.iCodConta});
    ASSERT_FALSE(r.isEmpty());
    const int iReco = r.value(u8CF("CM_COD_RECORRENCIA")).toInt();
    EXPECT_EQ(r.value(u8CF("CM_PROX_VENC")).toDate(), QDate(2024, 4, 10));
    EXPECT_EQ(r.value(u8CF("CM_ULT_LANC")).toDate(), QDate(2024, 3, 10));

    // First occurrence, posted on 12/04 with a new value; No keeps the template's value.
    TContaFinanceira o(*b.dm, TLadoConta::Saida);
    ASSERT_TRUE(o.LancaRecorrencia(iReco));
    EXPECT_EQ(o.d.vencimento, QDate(2024, 4, 10));
    o.d.vencimento = QDate(2024, 4, 12);
    o.d.valor = TCentavos::DeCentavos(15000);
    b.msg.respostas = {false};
    ASSERT_TRUE(o.Salva());
    EXPECT_EQ(b.Valor(u8CF("SELECT CM_COD_RECORRENCIA FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {o.d.iCodConta}).toInt(), iReco);
    EXPECT_EQ(b.Valor(u8CF("SELECT CM_PROX_VENC FROM TAB_RECORRENCIA WHERE CM_COD_RECORRENCIA = ?"), {iReco}).toDate(), QDate(2024, 5, 12));
    EXPECT_EQ(TCentavos::DeColuna(b.Valor(u8CF("SELECT CM_VALOR FROM TAB_RECORRENCIA WHERE CM_COD_RECORRENCIA = ?"), {iReco})).Centavos(), 10000);

    // Second occurrence, Yes: the template takes the value (and the next due date moves on).
    TContaFinanceira o2(*b.dm, TLadoConta::Saida);
    ASSERT_TRUE(o2.LancaRecorrencia(iReco));
    o2.d.valor = TCentavos::DeCentavos(12000);
    b.msg.respostas = {true};
    ASSERT_TRUE(o2.Salva());
    EXPECT_EQ(b.Valor(u8CF("SELECT CM_PROX_VENC FROM TAB_RECORRENCIA WHERE CM_COD_RECORRENCIA = ?"), {iReco}).toDate(), QDate(2024, 6, 12));
    EXPECT_EQ(TCentavos::DeColuna(b.Valor(u8CF("SELECT CM_VALOR FROM TAB_RECORRENCIA WHERE CM_COD_RECORRENCIA = ?"), {iReco})).Centavos(), 12000);

    // An unsaved occurrence cannot be deleted here.
    TContaFinanceira o3(*b.dm, TLadoConta::Saida);
    ASSERT_TRUE(o3.LancaRecorrencia(iReco));
    EXPECT_TRUE(o3.Exclui());
    EXPECT_EQ(ultimaCF(b), u8CF("Esse é um recebimento RECORRENTE. Para excluí-lo acesse o CONTROLE DE RECORRÊNCIAS."));

    // The creator deleted, the recurrence kept: it no longer names that key.
    TContaFinanceira d(*b.dm, TLadoConta::Saida);
    ASSERT_TRUE(d.Abre(c.d.iCodConta));
    EXPECT_EQ(d.RecorrenciaDaConta(), iReco);
    b.msg.respostas = {true, false};
    ASSERT_TRUE(d.Exclui());
    EXPECT_EQ(b.Valor(u8CF("SELECT COUNT(*) FROM TAB_RECORRENCIA WHERE CM_COD_RECORRENCIA = ?"), {iReco}).toInt(), 1);
    EXPECT_EQ(b.Valor(u8CF("SELECT COUNT(*) FROM TAB_RECORRENCIA WHERE CM_COD_CONTA = ?"), {c.d.iCodConta}).toInt(), 0);
    // A posted occurrence finds it through its own link and may delete it.
    TContaFinanceira p(*b.dm, TLadoConta::Saida);
    ASSERT_TRUE(p.Abre(o.d.iCodConta));
    EXPECT_EQ(p.RecorrenciaDaConta(), iReco);
    b.msg.respostas = {true, true};
    ASSERT_TRUE(p.Exclui());
    EXPECT_EQ(b.Valor(u8CF("SELECT COUNT(*) FROM TAB_RECORRENCIA")).toInt(), 0);
}

// The month steps falling on a kept day: the 31st comes back after a short month, a leap day
// after three years of the 28th; the day steps and a day not kept chain as before.
TEST(ContaFinanceira, RepetitionStepsOnTheKeptDay)
{
    const struct {
        const char* codigo;
        QDate de;
        int dia;
        QList<QDate> passos;
    } casos[] = {
        {"MENSAL", QDate(2027, 1, 31), 31, {QDate(2027, 2, 28), QDate(2027, 3, 31), QDate(2027, 4, 30), QDate(2027, 5, 31)}},
        {"MENSAL", QDate(2028, 1, 30), 30, {QDate(2028, 2, 29), QDate(2028, 3, 30)}},
        {"BIMESTRAL", QDate(2026, 12, 31), 31, {QDate(2027, 2, 28), QDate(2027, 4, 30), QDate(2027, 6, 30), QDate(2027, 8, 31)}},
        {"TRIMESTRAL", QDate(2026, 11, 30), 30, {QDate(2027, 2, 28), QDate(2027, 5, 30)}},
        {"SEMESTRAL", QDate(2026, 8, 31), 31, {QDate(2027, 2, 28), QDate(2027, 8, 31)}},
        {"ANUAL", QDate(2028, 2, 29), 29, {QDate(2029, 2, 28), QDate(2030, 2, 28), QDate(2031, 2, 28), QDate(2032, 2, 29)}},
        {"SEMANAL", QDate(2027, 1, 31), 31, {QDate(2027, 2, 7)}},
        {"MENSAL", QDate(2027, 1, 31), 0, {QDate(2027, 2, 28), QDate(2027, 3, 28)}},
    };
    for (const auto& c : casos) {
        QDate d = c.de;
        for (const QDate& esperado : c.passos) {
            d = Recorrencia::Proximo(d, QString::fromLatin1(c.codigo), c.dia);
            EXPECT_EQ(d, esperado) << c.codigo << " from " << c.de.toString().toStdString();
        }
    }
}

// A monthly expense started on the 31st, each occurrence posted as offered, falls due on the
// 31st again after February; one posted on another day moves the entry to that day.
TEST(ContaFinanceira, RepeatingEntryKeepsTheFirstDay)
{
    TTesteBanco b;
    preparaCF(b);
    TContaFinanceira c(*b.dm, TLadoConta::Saida);
    preencheCF(c);
    c.d.vencimento = QDate(2027, 1, 31);
    c.d.sRecorrencia = QStringLiteral("MENSAL");
    c.bTemFim = false;
    ASSERT_TRUE(c.Salva());
    const int iReco = b.Valor(u8CF("SELECT CM_COD_RECORRENCIA FROM TAB_RECORRENCIA WHERE CM_COD_CONTA = ?"), {c.d.iCodConta}).toInt();
    const struct {
        QDate oferecido;
        QDate lancado; // invalid: as offered
    } ocorrencias[] = {
        {QDate(2027, 2, 28), {}}, {QDate(2027, 3, 31), {}}, {QDate(2027, 4, 30), {}},
        {QDate(2027, 5, 31), QDate(2027, 5, 25)}, {QDate(2027, 6, 25), {}},
    };
    for (const auto& o : ocorrencias) {
        TContaFinanceira l(*b.dm, TLadoConta::Saida);
        ASSERT_TRUE(l.LancaRecorrencia(iReco));
        EXPECT_EQ(l.d.vencimento, o.oferecido);
        if (o.lancado.isValid())
            l.d.vencimento = o.lancado;
        b.msg.respostas = {false};
        ASSERT_TRUE(l.Salva()) << ultimaCF(b).toStdString();
    }
    EXPECT_EQ(b.Valor(u8CF("SELECT CM_PROX_VENC FROM TAB_RECORRENCIA WHERE CM_COD_RECORRENCIA = ?"), {iReco}).toDate(),
              QDate(2027, 7, 25));
    EXPECT_EQ(b.Valor(u8CF("SELECT LIST(CM_DAT_VENC, ',') FROM (SELECT CM_DAT_VENC FROM TAB_CONTAS ORDER BY CM_DAT_VENC)"))
                  .toString(),
              u8CF("2027-01-31,2027-02-28,2027-03-31,2027-04-30,2027-05-25,2027-06-25"));
}

// A database older than the kept day: its repeating entry, stuck on the 28th since February,
// takes the day of the entry that made it when the scripts run, and goes back to the month's end.
TEST(ContaFinanceira, AnOlderRepeatingEntryTakesItsCreatorsDay)
{
    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    ASSERT_EQ(BancoAntesDoScript(dm, msg, 2615), QString());
    ExecutaComando(dm.DBAUTO(), u8CF("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_TIP_CTA, CM_DAT_VENC, CM_VALOR, CM_STA_TUS) "
                                     "VALUES (900, 2, '2027-01-31', 100, 'EM ABERTO')"));
    ExecutaComando(dm.DBAUTO(), u8CF("INSERT INTO TAB_RECORRENCIA (CM_COD_RECORRENCIA, CM_COD_CONTA, CM_COD_TIP_CTA, CM_PROX_VENC, "
                                     "CM_RECORRENCIA, CM_VALOR) VALUES (900, 900, 2, '2027-03-28', 'MENSAL', 100)"));
    ASSERT_TRUE(dm.ExecutaScriptsPendentes()) << msg.Textos().join(u8CF("\n")).toStdString();
    EXPECT_EQ(Sql::Primeiro(dm.DBAUTO(), u8CF("SELECT CM_DIA_VENC FROM TAB_RECORRENCIA WHERE CM_COD_RECORRENCIA = 900")).toInt(), 31);
    TContaFinanceira o(dm, TLadoConta::Saida);
    ASSERT_TRUE(o.LancaRecorrencia(900));
    o.d.iCateg = 1;
    o.d.iDescr = 1;
    o.d.iBcoCta = 1;
    o.d.sTipoOrig = u8CF("OUTRO");
    o.d.iOrig = 1;
    msg.respostas = {false};
    ASSERT_TRUE(o.Salva()) << msg.Textos().join(u8CF("\n")).toStdString();
    EXPECT_EQ(Sql::Primeiro(dm.DBAUTO(), u8CF("SELECT CM_PROX_VENC FROM TAB_RECORRENCIA WHERE CM_COD_RECORRENCIA = 900")).toDate(),
              QDate(2027, 4, 30));
}

// Two stations that read the same next occurrence before either saves: one posts it and moves
// the due date on one month, the other is told and writes nothing.
TEST(ContaFinanceira, RepeatingEntryPostedOnceFromTwoStations)
{
    TTesteBanco b;
    preparaCF(b);
    TContaFinanceira c(*b.dm, TLadoConta::Saida);
    preencheCF(c);
    c.d.vencimento = QDate(2026, 12, 10);
    c.d.sRecorrencia = QStringLiteral("MENSAL");
    c.bTemFim = false;
    ASSERT_TRUE(c.Salva());
    const int iReco = b.Valor(u8CF("SELECT CM_COD_RECORRENCIA FROM TAB_RECORRENCIA WHERE CM_COD_CONTA = ?"), {c.d.iCodConta}).toInt();

    std::latch lidas(2);
    std::mutex m;
    QList<bool> salvas;
    QStringList avisos;
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int) {
        TContaFinanceira o(dm, TLadoConta::Saida);
        const bool lida = o.LancaRecorrencia(iReco);
        lidas.arrive_and_wait();
        if (!lida)
            throw std::runtime_error("the occurrence was not read");
        const bool salva = o.Salva();
        const std::lock_guard<std::mutex> g(m);
        salvas << salva;
        if (!salva)
            avisos << dynamic_cast<TMensagensRoteiro&>(dm.Mensagens()).Textos();
    });
    EXPECT_EQ(erros, (std::vector<std::string>{"", ""}));
    ASSERT_EQ(salvas.size(), 2);
    EXPECT_EQ(salvas.count(true), 1);
    EXPECT_EQ(avisos, QStringList{u8CF("Essa ocorrência da conta recorrente (vencimento 10/01/2027) já foi lançada em outro "
                                       "computador, ou a recorrência foi alterada. Nada foi gravado.\nFeche a janela e lance a "
                                       "próxima ocorrência novamente.")});
    EXPECT_EQ(b.Valor(u8CF("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_DAT_VENC = '2027-01-10'")).toInt(), 1);
    EXPECT_EQ(b.Valor(u8CF("SELECT CM_PROX_VENC FROM TAB_RECORRENCIA WHERE CM_COD_RECORRENCIA = ?"), {iReco}).toDate(),
              QDate(2027, 2, 10));
}

// Reopening a settled entry needs right 9 in the entry window as in the movements: without it
// the entry stays "PAGO" whatever is saved; a new entry is ticked and cleared freely.
TEST(ContaFinanceira, ReopeningASettledEntryNeedsRight9)
{
    TTesteBanco b;
    preparaCF(b);
    TContaFinanceira c(*b.dm, TLadoConta::Saida);
    preencheCF(c);
    ASSERT_TRUE(c.MarcaPago(true));
    ASSERT_TRUE(c.MarcaPago(false));
    ASSERT_TRUE(c.MarcaPago(true));
    ASSERT_TRUE(c.Salva());
    const int iCod = c.d.iCodConta;
    b.Sql(u8CF("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (5, 'JOAO', 'JOAO')"));
    // Rights granted as they stand, without asking another user.
    b.Sql(u8CF("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, 56, 1)"));
    const auto status = [&b, iCod] {
        return b.Valor(u8CF("SELECT CM_STA_TUS FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {iCod}).toString().trimmed();
    };
    for (const bool bDireito : {false, true}) {
        b.Sql(u8CF("DELETE FROM TAB_CAD_PER WHERE CM_COD_TEL = 9"));
        b.Sql(u8CF("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (2, 5, 9, ?)"), {bDireito ? 0 : 1});
        b.dm->iCodLogado = 5;
        TContaFinanceira e(*b.dm, TLadoConta::Saida);
        ASSERT_TRUE(e.Abre(iCod));
        ASSERT_TRUE(e.d.bPago);
        EXPECT_EQ(e.MarcaPago(false), bDireito);
        EXPECT_EQ(e.d.bPago, !bDireito);
        ASSERT_TRUE(e.Salva());
        EXPECT_EQ(status(), bDireito ? u8CF("EM ABERTO") : u8CF("PAGO")) << bDireito;
    }
}

// A new shop's first fixed expense, from a new database: the kind has no category, description
// or destination of its own, so each comes from its picker's quick create, and the entry is saved.
TEST(ContaFinanceira, ANewShopPostsItsFirstFixedExpenseThroughThePickers)
{
    TTesteBanco b;
    TContaFinanceira c(*b.dm, TLadoConta::Saida);
    c.Novo(2);
    ASSERT_EQ(b.Valor(u8CF("SELECT COUNT(*) FROM TAB_CATEG_CTA WHERE CM_COD_TIP_CTA = 2")).toInt(), 0);

    QString sClasse;
    TDefClassificacao def;
    // No description before a category.
    EXPECT_FALSE(c.Seletor(TTipoClassificacao::Descricao, sClasse, def));
    EXPECT_EQ(ultimaCF(b), u8CF("Necessário definir uma CATEGORIA antes de selecionar uma descrição."));

    const struct {
        TTipoClassificacao tipo;
        const char* classe;
        const char* titulo;
        const char* texto;
    } passos[] = {
        {TTipoClassificacao::Categoria, "TFrmSelCateg", "Categoria", "Aluguel"},
        {TTipoClassificacao::Descricao, "TFrmSelDescr", "Descrição", "Loja da frente"},
        {TTipoClassificacao::Origem, "TFrmSelOrigem", "Destino", "Imobiliária"},
    };
    c.d.sTipoOrig = u8CF("OUTRO");
    for (const auto& p : passos) {
        SCOPED_TRACE(p.classe);
        ASSERT_TRUE(c.Seletor(p.tipo, sClasse, def));
        EXPECT_EQ(sClasse, u8CF(p.classe));
        EXPECT_EQ(def.sTitulo, u8CF(p.titulo));
        EXPECT_EQ(def.iTipoConta, 2);
        // The picker's "Nova": the typed text made a row of the kind, and selected.
        TClassificacaoFin picker(*b.dm, def);
        ASSERT_TRUE(picker.PodeCadastrar());
        b.msg.respostas = {true};
        const int cod = picker.CriaRapido(u8CF(p.texto));
        ASSERT_GT(cod, 0) << ultimaCF(b).toStdString();
        ASSERT_EQ(picker.Escolha(), cod);
        c.Escolhido(p.tipo, *picker.Escolha());
    }
    EXPECT_GT(c.d.iCateg, 0);
    EXPECT_GT(c.d.iDescr, 0);
    EXPECT_GT(c.d.iOrig, 0);
    EXPECT_EQ(b.Valor(u8CF("SELECT CM_COD_CATEG_CTA FROM TAB_CAD_DESCR_CTA WHERE CM_COD_DESCR_CTA = ?"), {c.d.iDescr}).toInt(),
              c.d.iCateg);
    if (c.d.iBcoCta <= 0)
        c.d.iBcoCta = b.Valor(u8CF("SELECT FIRST 1 CM_COD_BCO FROM TAB_CAD_BCO ORDER BY CM_NOME_CTA")).toInt();
    c.d.valor = TCentavos::DeCentavos(150000);
    c.d.vencimento = QDate(2027, 1, 10);
    ASSERT_TRUE(c.Salva()) << ultimaCF(b).toStdString();
    const QVariantMap conta = b.Linha(u8CF("SELECT * FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {c.d.iCodConta});
    EXPECT_EQ(conta.value(u8CF("CM_COD_TIP_CTA")).toInt(), 2);
    EXPECT_EQ(conta.value(u8CF("CM_COD_CATEG_CTA")).toInt(), c.d.iCateg);
    EXPECT_EQ(conta.value(u8CF("CM_COD_ORIG_DEST")).toInt(), c.d.iOrig);
    EXPECT_EQ(conta.value(u8CF("CM_TIP_ORIG_DEST")).toString(), u8CF("OUTRO"));
    EXPECT_EQ(TCentavos::DeColuna(conta.value(u8CF("CM_VALOR"))).Centavos(), 150000);

    // A category chosen anew empties a description of the other category.
    const int descr = c.d.iDescr;
    c.Escolhido(TTipoClassificacao::Categoria, c.d.iCateg);
    EXPECT_EQ(c.d.iDescr, descr);
    c.Escolhido(TTipoClassificacao::Categoria, c.d.iCateg + 1000);
    EXPECT_EQ(c.d.iDescr, -1);
    c.Escolhido(TTipoClassificacao::Origem, 0); // closed without a choice
    EXPECT_GT(c.d.iOrig, 0);
}
