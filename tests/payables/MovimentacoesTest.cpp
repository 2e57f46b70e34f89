// The movements window on a real embedded database: one small fixture checked against the
// period's summary and balance cases, the grid's rows and totals against what it lists, the
// months and the order, the icons, and settling and reopening from the grid (decided by the
// stored row, the owner windows' rows refused, right 9 for a reopen).
#include "payables/FrmMovimentacoes.h"
#include "payables/Movimentacoes.h"

#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QLabel>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

QString u8MV(const char* t) { return QString::fromUtf8(t); }

constexpr int kBcoA = 800, kBcoB = 801;

void preparaMV(TTesteBanco& b)
{
    b.Sql(u8MV("INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA) VALUES (800, 2, 'ALUGUEL')"));
    b.Sql(u8MV("INSERT INTO TAB_CAD_DESCR_CTA (CM_COD_DESCR_CTA, CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA) VALUES (800, 'LOJA', 2, 800)"));
    b.Sql(u8MV("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (800, 'BANCO A')"));
    b.Sql(u8MV("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (801, 'BANCO B')"));
    b.Sql(u8MV("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (800, 'IMOBILIARIA LTDA')"));
}

struct TContaMV {
    int iCod = 0, iTipo = 2, iBco = kBcoA;
    QDate venc;
    qint64 valor = 0;
    bool bPago = false;
    QDate lanc;
    qint64 valorLan = 0;
    QVariant parcela = QStringLiteral("1/1");
};

void contaMV(TTesteBanco& b, const TContaMV& c)
{
    b.Sql(u8MV("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_TIP_CTA, CM_COD_DESCR_CTA, CM_COD_CATEG_CTA, CM_COD_BCO_CTA, CM_DAT_VENC, "
               "CM_VALOR, CM_STA_TUS, CM_DAT_LANC, CM_VALOR_LAN, CM_PARCELA, CM_TIP_ORIG_DEST, CM_COD_FOR, CM_JUROS, CM_DESCONTOS) "
               "VALUES (?, ?, 800, 800, ?, ?, ?, ?, ?, ?, ?, 'FORNECEDOR', 800, 1, 2)"),
          {c.iCod, c.iTipo, c.iBco, c.venc, c.valor / 100.0, c.bPago ? u8MV("PAGO") : u8MV("EM ABERTO"),
           c.lanc.isValid() ? QVariant(c.lanc) : QVariant(QMetaType::fromType<QDate>()), c.valorLan / 100.0, c.parcela});
}

void recorrenciaMV(TTesteBanco& b, int iCod, int iTipo, const QDate& prox, qint64 valor, int iBco = kBcoA)
{
    b.Sql(u8MV("INSERT INTO TAB_RECORRENCIA (CM_COD_RECORRENCIA, CM_COD_TIP_CTA, CM_COD_DESCR_CTA, CM_COD_CATEG_CTA, CM_COD_BCO_CTA, "
               "CM_PROX_VENC, CM_VALOR, CM_RECORRENCIA) VALUES (?, ?, 800, 800, ?, ?, ?, 'MENSAL')"),
          {iCod, iTipo, iBco, prox, valor / 100.0});
}

void transfMV(TTesteBanco& b, int iCod, int iOrig, int iDest, const QDate& deb, const QDate& cred, qint64 valor, const char* tipo = "TRANSF")
{
    b.Sql(u8MV("INSERT INTO TAB_TRANSF (CM_COD_TRANSF, CM_COD_BCO_ORIG, CM_COD_BCO_DEST, CM_DAT_DEBITO, CM_DAT_CRED, CM_VAL_TRANSF, "
               "CM_TIP_TRANSF, CM_VAL_TAXA) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
          {iCod, iOrig, iDest, deb, cred, valor / 100.0, u8MV(tipo)});
}

qint64 c(TCentavos v) { return v.Centavos(); }

const QDate kMar1(2026, 3, 1), kMar31(2026, 3, 31);

} // namespace

// The summary and balances of one fixture, all accounts and one account: what counts as
// realised, what as expected, and what moves the current balance.
TEST(Movimentacoes, SummaryAndBalancesOfThePeriod)
{
    TTesteBanco b;
    preparaMV(b);
    const QDate hoje = b.dm->DataServidor();
    contaMV(b, {.iCod = 1, .iTipo = 1, .venc = QDate(2026, 3, 10), .valor = 10000});                           // open income
    contaMV(b, {.iCod = 2, .iTipo = 1, .venc = QDate(2026, 3, 12), .valor = 10000, .bPago = true, .lanc = QDate(2026, 3, 15), .valorLan = 9500});
    contaMV(b, {.iCod = 3, .iTipo = 1, .venc = QDate(2026, 3, 20), .valor = 7000, .bPago = true, .lanc = QDate(2026, 4, 5), .valorLan = 7000});
    contaMV(b, {.iCod = 4, .iTipo = 3, .venc = QDate(2026, 3, 2), .valor = 4000, .bPago = true, .lanc = QDate(2026, 3, 2), .valorLan = 4000});
    contaMV(b, {.iCod = 5, .iTipo = 9, .iBco = kBcoB, .venc = QDate(2026, 3, 8), .valor = 1234, .bPago = true, .lanc = QDate(2026, 3, 8), .valorLan = 1234});
    // Settled on a date still to come: in no balance.
    contaMV(b, {.iCod = 6, .iTipo = 1, .venc = hoje.addDays(10), .valor = 99900, .bPago = true, .lanc = hoje.addDays(10), .valorLan = 99900});
    recorrenciaMV(b, 1, 2, QDate(2026, 3, 20), 20000);
    transfMV(b, 1, kBcoA, kBcoB, QDate(2026, 3, 18), QDate(2026, 3, 18), 50000);
    transfMV(b, 2, -1, kBcoA, QDate(2026, 3, 19), QDate(2026, 3, 19), 30000, "SGR"); // a cash register's bleed

    TMovimentacoes m(*b.dm);
    m.dataIni = kMar1;
    m.dataFim = kMar31;
    const struct {
        int iBco;
        qint64 receita, receitaPrev, outras, transfIn, transfOut, entradas, entradasPrev, variaveis, fixasPrev, saidas, saidasPrev, atual,
            previsto;
        const char* conta;
    } casos[] = {
        // All accounts count every transfer of the period on both sides; the balance only the bleed
        // (9500 + 7000 settled in April + 1234 - 4000 + 30000).
        {0, 9500, 19500, 1234, 80000, 80000, 90734, 100734, 4000, 20000, 84000, 104000, 43734, 43734 + 10000 - 20000, "TODAS AS CONTAS"},
        {kBcoA, 9500, 19500, 0, 30000, 50000, 39500, 49500, 4000, 20000, 54000, 74000, 9500 + 7000 - 4000 + 30000 - 50000,
         9500 + 7000 - 4000 + 30000 - 50000 + 10000 - 20000, "BANCO A"},
        {kBcoB, 0, 0, 1234, 50000, 0, 51234, 51234, 0, 0, 0, 0, 1234 + 50000, 1234 + 50000, "BANCO B"},
    };
    for (const auto& k : casos) {
        m.iCodBcoCta = k.iBco;
        ASSERT_TRUE(m.Carrega(true));
        const auto& t = m.totais;
        EXPECT_EQ(t.sConta, u8MV(k.conta));
        EXPECT_EQ(c(t.real[1]), k.receita) << k.iBco;
        EXPECT_EQ(c(t.Previsto(1)), k.receitaPrev) << k.iBco;
        EXPECT_EQ(c(t.real[9]), k.outras) << k.iBco;
        EXPECT_EQ(c(t.transfEntrada), k.transfIn) << k.iBco;
        EXPECT_EQ(c(t.transfSaida), k.transfOut) << k.iBco;
        EXPECT_EQ(c(t.entradas), k.entradas) << k.iBco;
        EXPECT_EQ(c(t.entradasPrev), k.entradasPrev) << k.iBco;
        EXPECT_EQ(c(t.real[3]), k.variaveis) << k.iBco;
        EXPECT_EQ(c(t.Previsto(2)), k.fixasPrev) << k.iBco;
        EXPECT_EQ(c(t.saidas), k.saidas) << k.iBco;
        EXPECT_EQ(c(t.saidasPrev), k.saidasPrev) << k.iBco;
        EXPECT_EQ(c(t.atual), k.atual) << k.iBco;
        EXPECT_EQ(c(t.previsto), k.previsto) << k.iBco;
    }
    // The current balance equals the settled rows of the account as the ledger holds them.
    m.iCodBcoCta = kBcoB;
    m.dataIni = QDate(2000, 1, 1);
    m.dataFim = hoje;
    m.Carrega(true);
    EXPECT_EQ(c(m.totais.atual), c(m.totais.entradas - m.totais.saidas));
    // A period without movement shows zeros and keeps the balance.
    m.dataIni = QDate(2020, 1, 1);
    m.dataFim = QDate(2020, 1, 31);
    m.Carrega(true);
    EXPECT_EQ(c(m.totais.entradasPrev) + c(m.totais.saidasPrev), 0);
    EXPECT_EQ(c(m.totais.atual), 1234 + 50000);
}

// What the grid lists on each page and filter, and its totals equal its rows.
TEST(Movimentacoes, GridRowsAndTotals)
{
    TTesteBanco b;
    preparaMV(b);
    contaMV(b, {.iCod = 1, .venc = QDate(2026, 3, 10), .valor = 30000, .parcela = QStringLiteral("2/3")});
    contaMV(b, {.iCod = 2, .venc = QDate(2026, 3, 11), .valor = 1000, .parcela = QVariant(QMetaType::fromType<QString>())});
    // Due in March, settled on 2 April: listed in April with what was paid.
    contaMV(b, {.iCod = 3, .venc = QDate(2026, 3, 25), .valor = 5000, .bPago = true, .lanc = QDate(2026, 4, 2), .valorLan = 5100});
    contaMV(b, {.iCod = 4, .venc = QDate(2026, 3, 5), .valor = 2000, .bPago = true, .lanc = QDate(2026, 3, 6), .valorLan = 1900});
    contaMV(b, {.iCod = 5, .iBco = 999, .venc = QDate(2026, 3, 5), .valor = 777}); // its account is gone: never listed
    contaMV(b, {.iCod = 6, .iTipo = 1, .venc = QDate(2026, 3, 5), .valor = 888});   // an income: not on "SAÍDAS"
    recorrenciaMV(b, 1, 2, QDate(2026, 3, 28), 4000, kBcoB);
    transfMV(b, 1, kBcoA, kBcoB, QDate(2026, 2, 27), QDate(2026, 3, 2), 100);
    transfMV(b, 2, kBcoB, kBcoA, QDate(2026, 1, 27), QDate(2026, 1, 28), 100); // outside the period

    TMovimentacoes m(*b.dm);
    m.dataIni = kMar1;
    m.dataFim = kMar31;
    m.pagina = TMovimentacoes::TPagina::Saidas;
    using M = TMovimentacoes::TMostra;
    const struct {
        M mostra;
        int iBco;
        QList<int> chaves; // ledger keys, a repeating entry as -key
        qint64 geral, pago, aberto;
    } casos[] = {
        {M::Ambos, 0, {4, 1, 2, -1}, 1900 + 30000 + 1000 + 4000, 1900, 35000},
        {M::Pagos, 0, {4, -1}, 1900 + 4000, 1900, 4000}, // a repeating entry is listed whatever is chosen
        {M::EmAberto, 0, {1, 2, -1}, 35000, 0, 35000},
        {M::Ambos, kBcoB, {-1}, 4000, 0, 4000},
    };
    for (const auto& k : casos) {
        m.mostraSaidas = k.mostra;
        m.iCodBcoCta = k.iBco;
        ASSERT_TRUE(m.Carrega(true));
        QList<int> chaves;
        qint64 soma = 0;
        for (const auto& l : m.Linhas) {
            chaves << (l.bReco ? -l.iCodCta : l.iCodCta);
            soma += c(l.valor);
        }
        EXPECT_EQ(chaves, k.chaves) << int(k.mostra) << " " << k.iBco;
        EXPECT_EQ(c(m.totGeral), k.geral);
        EXPECT_EQ(c(m.totGeral), soma);
        EXPECT_EQ(c(m.totPago), k.pago);
        EXPECT_EQ(c(m.totEmAberto), k.aberto);
        EXPECT_EQ(c(m.totPago) + c(m.totEmAberto), soma);
    }
    m.mostraSaidas = M::Ambos;
    m.iCodBcoCta = 0;
    m.Carrega(true);
    ASSERT_EQ(m.Linhas.size(), 4);
    EXPECT_EQ(m.Linhas.at(1).sDescricao, u8MV("LOJA(2/3)"));
    EXPECT_EQ(m.Linhas.at(2).sDescricao, u8MV("LOJA")); // no instalment text: a single one
    EXPECT_EQ(m.Linhas.at(1).sTipoCta, u8MV("FIXA"));
    EXPECT_EQ(m.Linhas.at(1).sOrigDest, u8MV("IMOBILIARIA LTDA"));
    EXPECT_EQ(m.Linhas.at(3).sStatus, u8MV("EM ABERTO"));
    // The transfer debited before the period and credited inside it is listed.
    ASSERT_EQ(m.Transferencias.size(), 1);
    EXPECT_EQ(m.Transferencias.at(0).sOrigem, u8MV("BANCO A"));
    EXPECT_EQ(m.Transferencias.at(0).sTipo, u8MV("TRANSFERENCIA"));
    // Ordering: "Valor" twice is by value descending, then "Data" keeps the direction.
    ASSERT_TRUE(m.OrdenaPor(u8MV("VALOR")));
    ASSERT_TRUE(m.OrdenaPor(u8MV("VALOR")));
    m.Carrega(true);
    EXPECT_EQ(m.Linhas.at(0).iCodCta, 1);
    EXPECT_EQ(m.Linhas.at(3).iCodCta, 2);
    ASSERT_TRUE(m.OrdenaPor(u8MV("VENCIMENTO")));
    EXPECT_FALSE(m.OrdenaPor(u8MV("NUMDOC")));
    m.Carrega(true);
    EXPECT_EQ(m.Linhas.at(0).bReco, true);
    // April lists the entry settled on 2 April, with its settled amount.
    m.AvancaMes(1);
    EXPECT_EQ(m.dataIni, QDate(2026, 4, 1));
    EXPECT_EQ(m.dataFim, QDate(2026, 4, 30));
    m.Carrega(true);
    ASSERT_EQ(m.Linhas.size(), 1);
    EXPECT_EQ(c(m.Linhas.at(0).valor), 5100);
    // On the transfers page no entry is listed.
    m.pagina = TMovimentacoes::TPagina::Transferencias;
    m.Carrega(true);
    EXPECT_TRUE(m.Linhas.isEmpty());
    EXPECT_EQ(c(m.totGeral), 0);
    // A wrong period is told only when asked directly, and loads nothing.
    m.dataFim = m.dataIni.addDays(-1);
    b.msg.ditas.clear();
    EXPECT_FALSE(m.Carrega(false));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_FALSE(m.Carrega(true));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.at(0).texto, u8MV("A data \"DE\" não pode ser maior que a data \"ATÉ\"."));
}

TEST(Movimentacoes, MonthsGaugesIconsAndNoKindChosen)
{
    TTesteBanco b;
    TMovimentacoes m(*b.dm);
    m.dataIni = QDate(2024, 1, 10);
    m.dataFim = QDate(2024, 1, 20);
    m.AvancaMes(1);
    EXPECT_EQ(m.dataIni, QDate(2024, 2, 1));
    EXPECT_EQ(m.dataFim, QDate(2024, 2, 29));
    m.AvancaMes(-1);
    EXPECT_EQ(m.dataFim, QDate(2024, 1, 31));
    m.Mes(4);
    EXPECT_EQ(m.dataIni, QDate(2024, 4, 1));
    EXPECT_EQ(m.dataFim, QDate(2024, 4, 30));
    m.Abre();
    EXPECT_EQ(m.dataFim, b.dm->DataServidor());
    EXPECT_EQ(m.dataIni.day(), 1);

    EXPECT_EQ(TMovimentacoes::CompensaProgress(2147483647.0), 147483647);
    EXPECT_EQ(TMovimentacoes::CompensaProgress(-12.7), 12);
    EXPECT_EQ(TMovimentacoes::CompensaProgress(99.99), 99);

    const QDate hoje(2026, 5, 10);
    TMovimentacoes::TLinha l;
    const struct {
        bool bReco, bPago;
        QDate venc;
        int icone;
    } icones[] = {{false, false, hoje.addDays(-1), 2}, {false, false, hoje, 3}, {false, false, hoje.addDays(1), -1},
                  {false, true, hoje.addDays(1), 1},   {true, false, hoje.addDays(-1), 2}, {true, false, hoje, 4}};
    for (const auto& k : icones) {
        l.bReco = k.bReco;
        l.sStatus = k.bPago ? u8MV("PAGO") : u8MV("EM ABERTO");
        l.vencimento = k.venc;
        EXPECT_EQ(l.Icone(hoje), k.icone);
    }
    EXPECT_EQ(TMovimentacoes::RotuloTipo(5, false), u8MV("TRIBUTOS"));
    EXPECT_EQ(TMovimentacoes::RotuloTipo(5, true), u8MV("IMPOSTO"));
    EXPECT_EQ(TMovimentacoes::RotuloTipo(7, false), QString());

    m.pagina = TMovimentacoes::TPagina::Saidas;
    m.bFixas = m.bVariaveis = m.bPessoas = m.bTributos = m.bOutrasSaidas = false;
    ASSERT_TRUE(m.Carrega(false));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.at(0).texto, u8MV("Necessário selecionar uma das opções de MOSTRANDO SAÍDAS."));
    EXPECT_TRUE(m.bFixas && m.bVariaveis && m.bPessoas && m.bTributos && m.bOutrasSaidas);
}

// Settling and reopening from the grid, a table of cases on one fixture.
TEST(Movimentacoes, SettlingAndReopeningFromTheGrid)
{
    TTesteBanco b;
    preparaMV(b);
    const QDate hoje = b.dm->DataServidor();
    const QDate ontem = hoje.addDays(-1);
    b.Sql(u8MV("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (5, 'JOAO', 'JOAO')"));
    b.Sql(u8MV("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, 56, 1)"));
    b.Sql(u8MV("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (2, 5, 9, 1)")); // no right 9
    const auto estado = [&b](int iCod) {
        return b.Linha(u8MV("SELECT CM_STA_TUS, CM_VALOR_LAN, CM_JUROS, CM_DESCONTOS, CM_DAT_LANC FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {iCod});
    };
    TMovimentacoes m(*b.dm);
    m.pagina = TMovimentacoes::TPagina::Saidas;
    m.dataIni = ontem.addDays(-40);
    m.dataFim = hoje;
    const auto linha = [&m](int iCod) {
        for (int i = 0; i < m.Linhas.size(); ++i)
            if (!m.Linhas.at(i).bReco && m.Linhas.at(i).iCodCta == iCod)
                return i;
        return -1;
    };
    for (const bool bSim : {false, true}) {
        const int iCod = bSim ? 2 : 1;
        contaMV(b, {.iCod = iCod, .venc = ontem, .valor = 30000});
        m.Carrega(true);
        b.msg.ditas.clear();
        b.msg.respostas = {bSim};
        ASSERT_TRUE(m.AlternaPago(linha(iCod)));
        const QVariantMap r = estado(iCod);
        EXPECT_EQ(r.value(u8MV("CM_STA_TUS")).toString(), u8MV("PAGO"));
        EXPECT_EQ(Dinheiro::Centavos(r.value(u8MV("CM_VALOR_LAN"))), 30000);
        EXPECT_EQ(Dinheiro::Centavos(r.value(u8MV("CM_JUROS"))), 0);
        EXPECT_EQ(Dinheiro::Centavos(r.value(u8MV("CM_DESCONTOS"))), 0);
        EXPECT_EQ(r.value(u8MV("CM_DAT_LANC")).toDate(), bSim ? ontem : hoje);
        // An expense asks about "PAGO EM -".
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_TRUE(b.msg.ditas.at(0).texto.contains(u8MV("utilizar a data de: PAGO EM - com a data de hoje")));
    }
    // Due today: nothing asked, the due date taken.
    contaMV(b, {.iCod = 3, .venc = hoje, .valor = 500});
    m.Carrega(true);
    b.msg.ditas.clear();
    ASSERT_TRUE(m.AlternaPago(linha(3)));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(estado(3).value(u8MV("CM_DAT_LANC")).toDate(), hoje);

    // Reopening: without right 9 refused, with it open again and undated.
    b.dm->iCodLogado = 5;
    m.Carrega(true);
    b.msg.ditas.clear();
    EXPECT_FALSE(m.AlternaPago(linha(1)));
    EXPECT_TRUE(b.msg.Textos().contains(u8MV("A BAIXA não foi cancelada.")));
    EXPECT_EQ(estado(1).value(u8MV("CM_STA_TUS")).toString(), u8MV("PAGO"));
    b.Sql(u8MV("UPDATE TAB_CAD_PER SET CM_PER_USR = 0 WHERE CM_COD_TEL = 9"));
    ASSERT_TRUE(m.AlternaPago(linha(1)));
    EXPECT_EQ(estado(1).value(u8MV("CM_STA_TUS")).toString(), u8MV("EM ABERTO"));
    EXPECT_TRUE(estado(1).value(u8MV("CM_DAT_LANC")).isNull());
    EXPECT_EQ(Dinheiro::Centavos(estado(1).value(u8MV("CM_VALOR_LAN"))), 30000);

    // Another station settled the row after the grid was loaded: told, nothing overwritten.
    contaMV(b, {.iCod = 4, .venc = ontem, .valor = 8000});
    m.Carrega(true);
    const int i4 = linha(4);
    b.Sql(u8MV("UPDATE TAB_CONTAS SET CM_STA_TUS = 'PAGO', CM_VALOR_LAN = 85, CM_JUROS = 5, CM_DAT_LANC = ? WHERE CM_COD_CONTA = 4"), {ontem});
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    EXPECT_FALSE(m.AlternaPago(i4));
    EXPECT_TRUE(b.msg.Textos().join(u'|').contains(u8MV("outra estação")));
    b.msg.respostas.clear();
    EXPECT_EQ(Dinheiro::Centavos(estado(4).value(u8MV("CM_VALOR_LAN"))), 8500);
    EXPECT_EQ(Dinheiro::Centavos(estado(4).value(u8MV("CM_JUROS"))), 500);

    // A row another window owns is refused as opening it is; a repeating entry changes nothing.
    contaMV(b, {.iCod = 5, .venc = hoje, .valor = 100});
    b.Sql(u8MV("UPDATE TAB_CONTAS SET CM_COD_SALDO_INI = 800 WHERE CM_COD_CONTA = 5"));
    recorrenciaMV(b, 1, 2, hoje, 4000);
    m.Carrega(true);
    b.msg.ditas.clear();
    EXPECT_FALSE(m.AlternaPago(linha(5)));
    EXPECT_EQ(b.msg.Textos().value(0), u8MV("Esse lançamento só pode ser alterado na janela de CADASTRO DE BANCO/CONTA."));
    EXPECT_EQ(estado(5).value(u8MV("CM_STA_TUS")).toString(), u8MV("EM ABERTO"));
    int iReco = -1;
    for (int i = 0; i < m.Linhas.size(); ++i)
        if (m.Linhas.at(i).bReco)
            iReco = i;
    ASSERT_GE(iReco, 0);
    EXPECT_FALSE(m.AlternaPago(iReco));

    // A supplier part paid by slip settles with its entry, and opens again with it.
    b.Sql(u8MV("INSERT INTO TAB_PGT_FORNEC (CM_COD_PGT_FOR, CM_COD_FOR, CM_STA_TUS, CM_VAL_TOT, CM_TOT_LAN, CM_DIV_RES, CM_DES_CNT, CM_ACR_CMO) "
               "VALUES (40, 800, 'FATURADA', 100, 100, 0, 0, 0)"));
    b.Sql(u8MV("INSERT INTO TAB_FOR_PGT_FORNEC (CM_COD_FOR_PGT, CM_COD_PGT_FOR, CM_VAL_PGT, CM_FORMA, CM_BAX_PGT) VALUES (41, 40, 100, 'BLT', 'N')"));
    contaMV(b, {.iCod = 6, .venc = hoje, .valor = 10000});
    b.Sql(u8MV("UPDATE TAB_CONTAS SET CM_COD_PGT_FOR = 41 WHERE CM_COD_CONTA = 6"));
    m.Carrega(true);
    ASSERT_TRUE(m.AlternaPago(linha(6)));
    EXPECT_EQ(b.Valor(u8MV("SELECT CM_BAX_PGT FROM TAB_FOR_PGT_FORNEC WHERE CM_COD_FOR_PGT = 41")).toString(), u8MV("S"));
    ASSERT_TRUE(m.AlternaPago(linha(6)));
    EXPECT_EQ(b.Valor(u8MV("SELECT CM_BAX_PGT FROM TAB_FOR_PGT_FORNEC WHERE CM_COD_FOR_PGT = 41")).toString(), u8MV("N"));
    // A part paid in cash belongs to its payment.
    b.Sql(u8MV("UPDATE TAB_FOR_PGT_FORNEC SET CM_FORMA = 'DIN' WHERE CM_COD_FOR_PGT = 41"));
    m.Carrega(true);
    EXPECT_FALSE(m.AlternaPago(linha(6)));
}

// The opening of each kind of row, and the income's question names "RECEBIDO EM -".
TEST(Movimentacoes, OpeningRowsAndAddingEntries)
{
    TTesteBanco b;
    preparaMV(b);
    const QDate hoje = b.dm->DataServidor();
    contaMV(b, {.iCod = 1, .iTipo = 1, .venc = hoje.addDays(-3), .valor = 100});
    contaMV(b, {.iCod = 2, .iTipo = 1, .venc = hoje.addDays(-2), .valor = 200});
    b.Sql(u8MV("UPDATE TAB_CONTAS SET CM_COD_RECEB_SEG = 7 WHERE CM_COD_CONTA = 2"));
    transfMV(b, 1, -1, kBcoA, hoje, hoje, 100, "SGR");
    transfMV(b, 2, kBcoA, kBcoB, hoje, hoje, 100, "TED");
    TMovimentacoes m(*b.dm);
    m.dataIni = hoje.addDays(-10);
    m.dataFim = hoje;
    m.Carrega(true);
    ASSERT_EQ(m.Linhas.size(), 2);
    auto a = m.AbreEntrada(0, true);
    EXPECT_EQ(a.sClasse, u8MV("TFrmReceita"));
    EXPECT_EQ(a.sTitulo, u8MV("ENTRADA"));
    a = m.AbreEntrada(1, true);
    EXPECT_EQ(a.sAviso, u8MV("Esse lançamento só pode ser alterado na janela de RECEBIMENTO DA SEGURADORA."));
    a = m.AbreEntrada(1, false);
    EXPECT_EQ(a.sClasse, u8MV("TFrmReceita"));
    ASSERT_EQ(m.Transferencias.size(), 2);
    EXPECT_EQ(m.AbreTransf(0).sAviso, u8MV("Não é possível alterar uma transferência relacionada a CAIXAS DE RECEBIMENTO da fatura."));
    EXPECT_EQ(m.AbreTransf(1).sClasse, u8MV("TFrmTransf"));
    EXPECT_EQ(m.AbreTransf(0).sClasse, QString());
    const auto nova = m.Nova(TMovimentacoes::TPagina::Saidas);
    EXPECT_EQ(nova.sClasse, u8MV("TFrmDespesa"));
    ASSERT_EQ(nova.props.size(), 1);
    EXPECT_EQ(nova.props.at(0).second.toInt(), 2);
    b.msg.respostas = {false};
    ASSERT_TRUE(m.AlternaPago(0));
    EXPECT_TRUE(b.msg.Textos().last().contains(u8MV("utilizar a data de: RECEBIDO EM - com a data de hoje")));
}

// The window from the launcher: registered, opening on the server's month for all accounts,
// with the grid and the summary as the logic computed them.
TEST(FrmMovimentacoes, OpensOnTheMonthForAllAccounts)
{
    TTesteBanco b;
    preparaMV(b);
    const QDate hoje = b.dm->DataServidor();
    contaMV(b, {.iCod = 1, .iTipo = 1, .venc = QDate(hoje.year(), hoje.month(), 1), .valor = 12345});
    ASSERT_TRUE(Janelas::Existe(u8MV("TFrmMovimentacoes")));
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmMovimentacoes>(j, u8MV("TFrmMovimentacoes"), *b.dm);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u8MV("MOVIMENTAÇÕES"));
    EXPECT_EQ(w->lblBcoCta->text(), u8MV("TODAS AS CONTAS"));
    EXPECT_EQ(w->DbGridReceb->rowCount(), 1);
    EXPECT_EQ(w->lblGeralEnt->text(), u8MV("123,45"));
    EXPECT_EQ(w->lblReceitaPrev->text(), u8MV("123,45"));
    EXPECT_EQ(w->lblReceita->text(), u8MV("0,00"));
}
