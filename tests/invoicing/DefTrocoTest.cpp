// The change of an invoice on a fresh database: what is left to define, the "Não pago" prompt,
// the outflow written whole or not at all, the options by way of change (a spent voucher is never
// cancelled, also when it is spent meanwhile), the details column, the opener's refusal on a
// deposit invoice, and the three windows driven as a user would.
#include "invoicing/DefTroco.h"
#include "invoicing/FrmDefTroco.h"
#include "invoicing/FrmTrocoFinancSaida.h"
#include "invoicing/FrmTrocoValeCompra.h"
#include "invoicing/TrocoFinancSaida.h"
#include "invoicing/TrocoValeCompra.h"
#include "invoicing/ValeCompra.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "orders/BaseOs.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "support/Janela.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace BaseOs;

namespace {

const char* const kApagadoDefTrocoTest = "O troco foi apagado com sucesso.";
const char* const kDesvinculadoDefTrocoTest = "O troco foi desvinculado com sucesso.";
const char* const kValeUsadoDefTrocoTest =
    "Não é possível CANCELAR um troco com meio de pagamento \"VALE COMPRA\", onde o vale compra já foi utilizado. "
    "Necessário utilizar a opção: DESVINCULAR.";

class TFixtureDefTrocoTest : public ::testing::Test {
protected:
    TTesteBanco b;
    int fatura = -1;

    // An invoice of 90,00 paid with 100,00 in cash: a change of 10,00.
    void SetUp() override
    {
        fatura = b.dm->Incrementa(s("TAB_FATURA"), s("CM_COD_FATURA"));
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, "
                     "CM_TOT_TAL, CM_TIPO_FATURA) VALUES (?, 7, 'RC', 90, 0, 0, 90, 'NORMAL')"),
                {fatura});
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, CM_COD_CLI, CM_PRO_CES) "
                     "VALUES (GEN_ID(GEN_COD_PGT, 1), 'DIN', 100, ?, 7, 'N')"),
                {fatura});
    }
    TDefTroco Def(TDMPrincipal& dm)
    {
        TDefTroco d(dm);
        d.iCodFatura = fatura;
        d.iCodCli = 7;
        d.dTroco = TCentavos::DeReais(10);
        d.Recarrega();
        return d;
    }
    // The cash change receiving shows: payments − (total + defined change), when above 0.
    qint64 TrocoEmDinheiro()
    {
        return qMax<qint64>(0, 10000 - (9000 + TDefTroco::TrocoDefinido(*b.dm, fatura).Centavos()));
    }
    int Vale(int cod, const char* status, double valor, const char* obs = "")
    {
        const bool usado = s(status) == s("UTILIZADO");
        Executa(b, s("INSERT INTO TAB_VALE_COMPRA (CM_COD_VALE_COMPRA, CM_NUM_VALE, CM_DAT_EMI, CM_DAT_USO, CM_VALOR, "
                     "CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_OBS) VALUES (?, ?, '2024-03-07', ?, ?, ?, 7, 'JOSE', ?)"),
                {cod, QStringLiteral("%1").arg(cod, 6, 10, QLatin1Char('0')) + s("240307"),
                 usado ? QVariant(QDate(2024, 3, 9)) : QVariant(QMetaType(QMetaType::QDate)), valor, s(status), s(obs)});
        return cod;
    }
    int Linha(const char* meio, double valor, int conta = -1, int vale = -1)
    {
        TUnitOfWork u(b.dm->DBAUTO());
        const int cod = TDefTroco::GravaLinha(*b.dm, fatura, s(meio), TCentavos::DeReais(valor), conta, vale, QDate(2026, 3, 2));
        u.Confirma();
        return cod;
    }
    TTrocoFinancSaida Saida(TDMPrincipal& dm, qint64 valor, int banco = 1)
    {
        TTrocoFinancSaida f(dm);
        f.iCodFatura = fatura;
        f.iCodCli = 7;
        f.dValor = TCentavos::DeReais(10);
        f.Novo();
        f.iValor = TCentavos::DeCentavos(valor);
        f.iCodBco = banco;
        f.iCodMeioPgt = 6;
        return f;
    }
    // Stands in for the voucher issue window: it keeps the options it was opened with, runs
    // `emite` and hands back voucher 42 as the real one does; asked for the conclusion's voucher
    // (bNaConclusao), it saves nothing and hands back the voucher to issue, as the real one does.
    std::unique_ptr<Janelas::TRegistro> ValeFalso(QVariantMap& pedido, std::function<void()> emite)
    {
        return std::make_unique<Janelas::TRegistro>(s("TFrmNovoValeCompra"), [&pedido, emite](TDMPrincipal&,
                                                                                              QWidget* pai) -> QDialog* {
            auto* j = new QDialog(pai);
            QTimer::singleShot(0, j, [&pedido, emite, j] {
                for (const char* p : {"iCodCli", "dValor", "bBloqValor", "bDevolucao", "bNaConclusao"})
                    if (j->property(p).isValid())
                        pedido[s(p)] = j->property(p);
                emite();
                if (j->property("bNaConclusao").toBool()) {
                    j->setProperty("escolha", QVariant::fromValue(TValeAEmitir{
                                                  j->property("iCodCli").toInt(), s("JOSE"), QString(), QString(),
                                                  TCentavos::DeReais(j->property("dValor").toDouble()),
                                                  j->property("bDevolucao").toBool()}));
                } else {
                    TValeCompra v;
                    v.iCodVale = 42;
                    v.sNumero = s("000042240307");
                    j->setProperty("escolha", QVariant::fromValue(v));
                }
                j->accept();
            });
            return j;
        });
    }
    int Trocos() { return Conta(b, s("SELECT COUNT(*) FROM TAB_TROCO_FATURA WHERE CM_COD_FATURA = ?"), {fatura}); }
    int Saidas() { return Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_TIP_CTA = 10")); }
    QString StatusVale(int cod)
    {
        return Linhas(b, s("SELECT CM_STA_TUS FROM TAB_VALE_COMPRA WHERE CM_COD_VALE_COMPRA = ?"), {cod}).value(0);
    }
};

// 90,00 paid with 100,00: 4,00 "NÃO PAGO" leaves 6,00 to define and a cash change of 6,00; the
// prompt starts at what is left, and the row is dated today with every link at -1.
TEST_F(TFixtureDefTrocoTest, NaoPagoDeixaORestoADefinir)
{
    TDefTroco d = Def(*b.dm);
    EXPECT_EQ(d.iDefinir.Centavos(), 1000);
    b.msg.valores = {4};
    ASSERT_TRUE(d.NaoPago());
    EXPECT_EQ(b.msg.ditas.value(0).texto, s("10,00"));
    EXPECT_EQ(d.iDefinido.Centavos(), 400);
    EXPECT_EQ(d.iDefinir.Centavos(), 600);
    EXPECT_DOUBLE_EQ(d.iDefinir.Reais(), 6.0);
    EXPECT_EQ(TrocoEmDinheiro(), 600);
    EXPECT_EQ(Linhas(b, s("SELECT CM_MEIO, CM_VAL_TROCO, CM_COD_CONTA, CM_COD_VALE, CM_COD_PGT, CM_COD_CXA, CM_COD_DIA_CXA, "
                          "IIF(CM_DATA = CURRENT_DATE, 'HOJE', 'OUTRO') FROM TAB_TROCO_FATURA WHERE CM_COD_FATURA = ?"),
                     {fatura}),
              QStringList{s("NÃO PAGO|4.00|-1|-1|-1|-1|-1|HOJE")});
    // A second one asks with the 6,00 left.
    b.msg.ditas.clear();
    b.msg.valores = {6};
    ASSERT_TRUE(d.NaoPago());
    EXPECT_EQ(b.msg.ditas.value(0).texto, s("6,00"));
    EXPECT_EQ(d.iDefinir.Centavos(), 0);
}

// A value nothing above 0 once rounded: the notice, no row. The prompt left without confirming:
// no row and nothing told after it.
TEST_F(TFixtureDefTrocoTest, NaoPagoSemValorNaoGrava)
{
    const struct {
        QList<double> valores;
        const char* ultima; // the last thing said
    } casos[] = {{{}, "INFORME O VALOR"}, {{0.004}, "Informe um valor maior que zero."}};
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        b.msg.valores = c.valores;
        TDefTroco d = Def(*b.dm);
        EXPECT_FALSE(d.NaoPago());
        ASSERT_FALSE(b.msg.ditas.isEmpty());
        const auto& ultima = b.msg.ditas.last();
        EXPECT_EQ(ultima.tipo == TTipoMensagem::Pergunta ? ultima.titulo : ultima.texto, s(c.ultima));
    }
    EXPECT_EQ(Trocos(), 0);
}

// An outflow of 15,00 on a change of 10,00 is taken: nothing left to define, no cash change, 5,00
// still to enter in receiving. The outflow is a paid "OUTRAS SAÍDAS" of category "FATURA" and
// description "TROCO" on the account chosen, linked both ways with its change row.
TEST_F(TFixtureDefTrocoTest, SaidaAcimaDoTrocoAceita)
{
    TTrocoFinancSaida f = Saida(*b.dm, 1500);
    f.sNumDoc = s("DOC-1");
    f.sHistorico = s("troco do cliente");
    f.dataLanc = QDate(2026, 3, 1);
    ASSERT_EQ(f.Salva(), TTrocoFinancSaida::TSalva::Gravou);
    EXPECT_EQ(Linhas(b, s("SELECT C.CM_STA_TUS, C.CM_VALOR, C.CM_VALOR_LAN, C.CM_DAT_LANC, C.CM_DAT_VENC, "
                          "IIF(C.CM_DAT_CAD = CURRENT_DATE, 'HOJE', 'OUTRO'), C.CM_COD_TIP_CTA, G.CM_CATEG_CTA, D.CM_DESCR, "
                          "C.CM_COD_MEIO_PGT, C.CM_COD_BCO_CTA, C.CM_NUM_DOC, C.CM_HISTORICO, C.CM_PARCELA, "
                          "C.CM_RECORRENCIA, C.CM_JUROS, C.CM_DESCONTOS, C.CM_TIP_ORIG_DEST, C.CM_COD_CLI, C.CM_COD_PGT, "
                          "C.CM_COD_VALE, C.CM_COD_PGT_FUN, C.CM_COD_CXA, C.CM_COD_PGT_FOR, C.CM_COD_NF, C.CM_COD_FOR, "
                          "C.CM_COD_FUN, C.CM_COD_TROCO_FATURA - T.CM_COD_TROCO_FATURA, T.CM_MEIO, T.CM_VAL_TROCO, T.CM_DATA "
                          "FROM TAB_CONTAS C JOIN TAB_CATEG_CTA G ON G.CM_COD_CATEG_CTA = C.CM_COD_CATEG_CTA "
                          "JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = C.CM_COD_DESCR_CTA "
                          "JOIN TAB_TROCO_FATURA T ON T.CM_COD_CONTA = C.CM_COD_CONTA WHERE T.CM_COD_FATURA = ?"),
                     {fatura}),
              QStringList{s("PAGO|15.00|15.00|2026-03-01|2026-03-01|HOJE|10|FATURA|TROCO|6|1|DOC-1|troco do cliente|1/1|"
                            "NAO|0.00|0.00|CLIENTE|7|-1|-1|-1|-1|-1|-1|-1|-1|0|FINANCEIRO SAÍDA|15.00|2026-03-01")});
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CATEG_CTA WHERE CM_CATEG_CTA = 'FATURA' AND CM_COD_TIP_CTA = 10")), 1);
    TDefTroco d = Def(*b.dm);
    EXPECT_EQ(d.iDefinido.Centavos(), 1500);
    EXPECT_EQ(d.iDefinir.Centavos(), 0);
    EXPECT_EQ(TrocoEmDinheiro(), 0);
    EXPECT_EQ(9000 + TDefTroco::TrocoDefinido(*b.dm, fatura).Centavos() - 10000, 500);
    ASSERT_EQ(d.Trocos.size(), 1);
    EXPECT_EQ(d.Trocos[0].sDetalhes, s("TRANSFERÊNCIA Banco:CAIXA INTERNO"));
}

// No value, or no account: the notice, the field to go back to, nothing written.
TEST_F(TFixtureDefTrocoTest, SaidaRecusada)
{
    const struct {
        qint64 valor;
        int banco;
        TTrocoFinancSaida::TSalva volta;
        const char* aviso;
    } casos[] = {
        {0, 1, TTrocoFinancSaida::TSalva::FocaValor, "O valor deve ser maior que zero."},
        {-100, 1, TTrocoFinancSaida::TSalva::FocaValor, "O valor deve ser maior que zero."},
        {500, -1, TTrocoFinancSaida::TSalva::FocaConta, "Necessário definir o BANCO/CONTA a ser debitado."},
        {500, 0, TTrocoFinancSaida::TSalva::FocaConta, "Necessário definir o BANCO/CONTA a ser debitado."},
    };
    for (const auto& k : casos) {
        b.msg.ditas.clear();
        TTrocoFinancSaida f = Saida(*b.dm, k.valor, k.banco);
        EXPECT_EQ(f.Salva(), k.volta) << k.aviso;
        EXPECT_EQ(b.msg.Textos(), QStringList{s(k.aviso)});
    }
    EXPECT_EQ(Saidas(), 0);
    EXPECT_EQ(Trocos(), 0);
}

// The outflow, its change row and the link back are one: a refusal at the change row or at the
// link leaves no outflow, no row and no new category.
TEST_F(TFixtureDefTrocoTest, SaidaTudoOuNada)
{
    Executa(b, s("CREATE EXCEPTION E_DEFTROCO_TESTE 'recusado'"));
    const char* gatilhos[] = {
        "CREATE TRIGGER T_DEFTROCO_TESTE FOR TAB_TROCO_FATURA BEFORE INSERT AS BEGIN EXCEPTION E_DEFTROCO_TESTE; END",
        "CREATE TRIGGER T_DEFTROCO_TESTE FOR TAB_CONTAS BEFORE UPDATE AS "
        "BEGIN IF (NEW.CM_COD_TROCO_FATURA > 0) THEN EXCEPTION E_DEFTROCO_TESTE; END",
    };
    for (const char* g : gatilhos) {
        Executa(b, s(g));
        TTrocoFinancSaida f = Saida(*b.dm, 1000);
        EXPECT_THROW(f.Salva(), TErroBanco) << g;
        EXPECT_EQ(Saidas(), 0) << g;
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_TROCO_FATURA")), 0) << g;
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CATEG_CTA WHERE CM_CATEG_CTA = 'FATURA' AND CM_COD_TIP_CTA = 10")), 0) << g;
        Executa(b, s("DROP TRIGGER T_DEFTROCO_TESTE"));
    }
}

// What each option does by the way of the row: refusals keep everything; "Desvincular" keeps the
// voucher valid and the outflow as a plain one; "Apagar" takes the outflow along and logs it;
// "Cancelar Vale Compra" cancels the voucher with its note.
TEST_F(TFixtureDefTrocoTest, OpcoesPorMeio)
{
    using O = TDefTroco::TOpcao;
    const char* const recusaNaoPago = "Para trocos com meio de pagamento \"NÃO PAGO\", só é possível optar por APAGAR.";
    const char* const recusaVale =
        "Para trocos com meio de pagamento \"VALE COMPRA\", só é possível optar por DESVINCULAR ou CANCELAR VALE COMPRA.";
    const char* const recusaSaida =
        "Para trocos com meio de pagamento \"FINANCEIRO SAÍDA\", só é possível optar por DESVINCULAR ou APAGAR.";
    const struct {
        const char* meio;
        O opcao;
        const char* dito;
        bool ficaLinha;
        const char* depois; // the voucher's status, or the outflow's link ("-" when it is gone)
    } casos[] = {
        {"NÃO PAGO", O::Apagar, kApagadoDefTrocoTest, false, ""},
        {"NÃO PAGO", O::Desvincular, recusaNaoPago, true, ""},
        {"NÃO PAGO", O::CancelarValeCompra, recusaNaoPago, true, ""},
        {"VALE COMPRA", O::Apagar, recusaVale, true, "EMITIDO"},
        {"VALE COMPRA", O::Desvincular, kDesvinculadoDefTrocoTest, false, "EMITIDO"},
        {"VALE COMPRA", O::CancelarValeCompra, "O troco foi apagado e o vale compra desvinculado.", false, "CANCELADO"},
        {"FINANCEIRO SAÍDA", O::Apagar, kApagadoDefTrocoTest, false, "-"},
        {"FINANCEIRO SAÍDA", O::Desvincular, kDesvinculadoDefTrocoTest, false, "-1"},
        {"FINANCEIRO SAÍDA", O::CancelarValeCompra, recusaSaida, true, "LIGADA"},
    };
    for (const auto& k : casos) {
        const std::string caso = std::string(k.meio) + " " + std::to_string(int(k.opcao));
        Executa(b, s("DELETE FROM TAB_TROCO_FATURA"));
        Executa(b, s("DELETE FROM TAB_CONTAS"));
        Executa(b, s("DELETE FROM TAB_VALE_COMPRA"));
        const QString meio = s(k.meio);
        if (meio == TDefTroco::kNaoPago)
            Linha(k.meio, 3);
        else if (meio == TDefTroco::kValeCompra)
            Linha(k.meio, 3, -1, Vale(42, "EMITIDO", 3, "VALE DO JOSE "));
        else {
            TTrocoFinancSaida f = Saida(*b.dm, 300);
            ASSERT_EQ(f.Salva(), TTrocoFinancSaida::TSalva::Gravou);
        }
        b.msg.ditas.clear();
        TDefTroco d = Def(*b.dm);
        EXPECT_EQ(d.Opcao(k.opcao, 0), !k.ficaLinha) << caso;
        EXPECT_EQ(b.msg.Textos(), QStringList{s(k.dito)}) << caso;
        EXPECT_EQ(Trocos(), k.ficaLinha ? 1 : 0) << caso;
        EXPECT_EQ(d.Trocos.size(), Trocos()) << caso;
        if (meio == TDefTroco::kValeCompra)
            EXPECT_EQ(StatusVale(42), s(k.depois)) << caso;
        if (meio == TDefTroco::kFinanceiroSaida) {
            const QStringList saida = Linhas(b, s("SELECT IIF(CM_COD_TROCO_FATURA > 0, 'LIGADA', CAST(CM_COD_TROCO_FATURA AS VARCHAR(11))) "
                                                  "FROM TAB_CONTAS WHERE CM_COD_TIP_CTA = 10"));
            EXPECT_EQ(saida.value(0, s("-")), s(k.depois)) << caso;
        }
    }
}

// The cancelled voucher keeps what the cancel writes, and an outflow erased is logged.
TEST_F(TFixtureDefTrocoTest, CancelaValeEApagaSaidaGravamOQueDizem)
{
    Linha("VALE COMPRA", 3, -1, Vale(42, "EMITIDO", 3, "VALE DO JOSE "));
    TDefTroco d = Def(*b.dm);
    ASSERT_TRUE(d.CancelarValeCompra(0));
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS, IIF(CM_DAT_USO = CURRENT_DATE, 'HOJE', 'OUTRO'), CM_VALOR_UTI, CM_VAL_TROCO, "
                          "CM_TROCO, CM_OBS FROM TAB_VALE_COMPRA WHERE CM_COD_VALE_COMPRA = 42")),
              QStringList{s("CANCELADO|HOJE|0.00|0.00|Sem troco|VALE DO JOSE - Cancelado por definição de troco")});
    // A long note is cut to the column.
    Vale(43, "EMITIDO", 3, std::string(250, 'X').c_str());
    Linha("VALE COMPRA", 3, -1, 43);
    d.Recarrega();
    ASSERT_TRUE(d.CancelarValeCompra(0));
    EXPECT_EQ(Linhas(b, s("SELECT CHAR_LENGTH(CM_OBS), RIGHT(CM_OBS, 5) FROM TAB_VALE_COMPRA WHERE CM_COD_VALE_COMPRA = 43")),
              QStringList{s("255|- Can")});

    TTrocoFinancSaida f = Saida(*b.dm, 1234);
    ASSERT_EQ(f.Salva(), TTrocoFinancSaida::TSalva::Gravou);
    d.Recarrega();
    ASSERT_TRUE(d.Apagar(0));
    QSqlQuery q(b.dm->DBLOG());
    ASSERT_TRUE(q.exec(s("SELECT CM_DESCRICAO FROM TAB_LOG ORDER BY CM_COD_LOG DESC")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), s("APAGOU CONTA Via define troco[PK:%1] - Valor:12,34").arg(f.iCodConta));
}

// "Apagar" acts on the selected row alone; with no row each option says there is none.
TEST_F(TFixtureDefTrocoTest, OpcaoSoNaLinhaSelecionada)
{
    Linha("NÃO PAGO", 2);
    TTrocoFinancSaida f = Saida(*b.dm, 300);
    ASSERT_EQ(f.Salva(), TTrocoFinancSaida::TSalva::Gravou);
    TDefTroco d = Def(*b.dm);
    ASSERT_EQ(d.Trocos.size(), 2);
    ASSERT_TRUE(d.Apagar(0));
    EXPECT_EQ(Linhas(b, s("SELECT CM_MEIO FROM TAB_TROCO_FATURA")), QStringList{s("FINANCEIRO SAÍDA")});
    EXPECT_EQ(Saidas(), 1);
    EXPECT_EQ(d.iDefinido.Centavos(), 300);

    Executa(b, s("DELETE FROM TAB_TROCO_FATURA"));
    d.Recarrega();
    b.msg.ditas.clear();
    EXPECT_FALSE(d.Apagar(-1));
    EXPECT_FALSE(d.Desvincular(-1));
    EXPECT_FALSE(d.CancelarValeCompra(-1));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Nenhum troco selecionado para ser apagado."),
                                           s("Nenhum troco selecionado para ser desvinculado."),
                                           s("Nenhum troco selecionado para ser cancelado o vale compra.")}));
}

// A row another station removed meanwhile is told, and its outflow is left alone.
TEST_F(TFixtureDefTrocoTest, LinhaRemovidaNoutraEstacao)
{
    TTrocoFinancSaida f = Saida(*b.dm, 300);
    ASSERT_EQ(f.Salva(), TTrocoFinancSaida::TSalva::Gravou);
    TDefTroco d = Def(*b.dm);
    Executa(b, s("DELETE FROM TAB_TROCO_FATURA"));
    EXPECT_FALSE(d.Apagar(0));
    EXPECT_EQ(b.msg.Textos(),
              QStringList{s("O troco selecionado não foi encontrado. Ele pode ter sido removido em outro computador.")});
    EXPECT_EQ(Saidas(), 1);
    EXPECT_TRUE(d.Trocos.isEmpty());
}

// A spent voucher is not cancelled: refused before the right is asked, also when it was spent
// between the read and the cancel; "Desvincular" is then the way to drop the row.
TEST_F(TFixtureDefTrocoTest, ValeUsadoNaoECancelado)
{
    Linha("VALE COMPRA", 3, -1, Vale(42, "UTILIZADO", 3));
    TDefTroco d = Def(*b.dm);
    EXPECT_FALSE(d.CancelarValeCompra(0));
    EXPECT_EQ(b.msg.Textos(), QStringList{s(kValeUsadoDefTrocoTest)});
    EXPECT_EQ(Trocos(), 1);
    EXPECT_TRUE(d.Desvincular(0));
    EXPECT_EQ(Trocos(), 0);
    EXPECT_EQ(StatusVale(42), s("UTILIZADO"));

    // Spent by another invoice while the cancel runs: the trigger stands in for that station's
    // conclusion, between the read of the voucher and its update.
    Linha("VALE COMPRA", 3, -1, Vale(43, "EMITIDO", 3));
    Executa(b, s("CREATE TRIGGER T_DEFTROCO_USO FOR TAB_TROCO_FATURA BEFORE DELETE AS "
                 "BEGIN UPDATE TAB_VALE_COMPRA SET CM_STA_TUS = 'UTILIZADO' WHERE CM_COD_VALE_COMPRA = OLD.CM_COD_VALE; END"));
    d.Recarrega();
    b.msg.ditas.clear();
    EXPECT_FALSE(d.CancelarValeCompra(0));
    EXPECT_EQ(b.msg.Textos(), QStringList{s(kValeUsadoDefTrocoTest)});
    EXPECT_EQ(Trocos(), 1);
    EXPECT_EQ(StatusVale(43), s("EMITIDO")); // the trigger's stand-in went back with the refusal
}

// Two stations: one cancels the change's voucher while the other spends it. One wins: either the
// voucher is cancelled and the row gone, or it is spent and the row stays.
TEST_F(TFixtureDefTrocoTest, CancelarEUsarAoMesmoTempo)
{
    Linha("VALE COMPRA", 3, -1, Vale(42, "EMITIDO", 3));
    std::vector<int> resultado(2, -1);
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int i) {
        if (i == 0) {
            TDefTroco d = Def(dm);
            resultado[0] = d.CancelarValeCompra(0) ? 1 : 0;
        } else {
            resultado[1] = ExecutaComando(dm.DBAUTO(),
                                          s("UPDATE TAB_VALE_COMPRA SET CM_STA_TUS = 'UTILIZADO' WHERE CM_COD_VALE_COMPRA = 42 "
                                            "AND CM_STA_TUS = 'EMITIDO'"));
        }
    });
    EXPECT_EQ(erros, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(resultado[0] + resultado[1], 1);
    if (resultado[0] == 1) {
        EXPECT_EQ(StatusVale(42), s("CANCELADO"));
        EXPECT_EQ(Trocos(), 0);
    } else {
        EXPECT_EQ(StatusVale(42), s("UTILIZADO"));
        EXPECT_EQ(Trocos(), 1);
    }
}

// Cancelling a voucher needs right 140: refused, the voucher and row stay.
TEST_F(TFixtureDefTrocoTest, CancelarValeSemDireito)
{
    Executa(b, s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (5, 'ANA', 'ana', 'x')"));
    Executa(b, s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, 140, 1)"));
    b.dm->iCodLogado = 5;
    b.msg.tentativasID = {TMensagensRoteiro::TentativaID{QString(), QString(), QByteArray(), true}};
    Linha("VALE COMPRA", 3, -1, Vale(42, "EMITIDO", 3));
    TDefTroco d = Def(*b.dm);
    EXPECT_FALSE(d.CancelarValeCompra(0));
    ASSERT_EQ(b.msg.pedidosID.size(), 1);
    EXPECT_EQ(b.msg.pedidosID[0].iCodTel, 140);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Usuário não tem autorização para CANCELAR VALE COMPRA.")});
    EXPECT_EQ(StatusVale(42), s("EMITIDO"));
    EXPECT_EQ(Trocos(), 1);
}

// Viewing a concluded invoice refuses every entry (the voucher one with its shorter text),
// unless the program runs without a cash desk.
TEST_F(TFixtureDefTrocoTest, VisualizarRecusaTudo)
{
    Linha("NÃO PAGO", 2);
    TDefTroco d = Def(*b.dm);
    d.bVisualizar = true;
    const QString longo = s("Para utilizar essa função. Feche essa janela e clique no botão: CORRIGIR - feito isso, acesse "
                            "essa janela novamente.");
    b.msg.valores = {1};
    d.FinanceiroSaida();
    EXPECT_FALSE(d.ValeCompra());
    EXPECT_FALSE(d.NaoPago());
    EXPECT_FALSE(d.Apagar(0));
    EXPECT_FALSE(d.Desvincular(0));
    EXPECT_FALSE(d.CancelarValeCompra(0));
    EXPECT_EQ(b.msg.Textos(), (QStringList{longo, s("Para utilizar essa função, feche essa janela e clique no botão: CORRIGIR"),
                                           longo, longo, longo, longo}));
    EXPECT_EQ(Trocos(), 1);
    b.dm->bSemCaixa = true;
    EXPECT_TRUE(d.NaoPago());
    EXPECT_TRUE(d.Apagar(0));
}

// "Vale compra": the issue window is not in this program yet (its notice, nothing written); with
// it, the voucher it hands back is recorded at its value and issue date, and the window was given
// the customer and what is left to define, value editable.
TEST_F(TFixtureDefTrocoTest, ValeCompraGravaOValeEmitido)
{
    {
        Janelas::TEscopo semJanelas;
        TDefTroco d = Def(*b.dm);
        EXPECT_FALSE(d.ValeCompra());
        EXPECT_EQ(b.msg.Textos(), QStringList{Janelas::kIndisponivel});
    }
    QVariantMap pedido;
    const auto novoVale = ValeFalso(pedido, [this] { Vale(42, "EMITIDO", 7.5); });
    Linha("NÃO PAGO", 2);
    TDefTroco d = Def(*b.dm);
    ASSERT_TRUE(d.ValeCompra());
    EXPECT_EQ(pedido, (QVariantMap{{s("iCodCli"), 7}, {s("dValor"), 8.0}, {s("bBloqValor"), false}, {s("bDevolucao"), false}}));
    EXPECT_EQ(Linhas(b, s("SELECT CM_MEIO, CM_VAL_TROCO, CM_COD_VALE, CM_COD_CONTA, CM_DATA FROM TAB_TROCO_FATURA "
                          "WHERE CM_COD_VALE > 0")),
              QStringList{s("VALE COMPRA|7.50|42|-1|2024-03-07")});
    EXPECT_EQ(d.iDefinir.Centavos(), 50);
}

// The details column by kind of row, in this window and in the reopening's treatment.
TEST_F(TFixtureDefTrocoTest, Detalhes)
{
    Vale(42, "EMITIDO", 5);
    Vale(43, "UTILIZADO", 5);
    const int outra = b.dm->Incrementa(s("TAB_FATURA"), s("CM_COD_FATURA"));
    Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_STA_TUS) VALUES (?, 318, 'EM')"), {outra});
    Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, CM_COD_VALE) "
                 "VALUES (GEN_ID(GEN_COD_PGT, 1), 'VAL', 5, ?, 43)"),
            {outra});
    TTrocoFinancSaida f = Saida(*b.dm, 300);
    f.iCodMeioPgt = 2;
    ASSERT_EQ(f.Salva(), TTrocoFinancSaida::TSalva::Gravou);
    const struct {
        int conta;
        int vale;
        const char* obs;
        const char* aqui;
        const char* tratamento;
    } casos[] = {
        {-1, -1, "deixou com a loja", "deixou com a loja", ""},
        {-1, -1, "   ", "", ""},
        {-1, 42, "nota", "Vale compra Nº:000042240307 - Situação:EMITIDO", "Vale compra Nº:000042240307 - Situação:EMITIDO Fatura Nº:"},
        {-1, 43, "", "Vale compra Nº:000043240307 - Situação:UTILIZADO em:09/03/2024 Fatura Nº:318",
         "Vale compra Nº:000043240307 - Situação:UTILIZADO em:09/03/2024 Fatura Nº:318"},
        {-1, 99, "sem vale", "sem vale", ""},
        {f.iCodConta, -1, "nota", "CHEQUE Banco:CAIXA INTERNO", "CHEQUE Banco:CAIXA INTERNO"},
    };
    for (const auto& k : casos) {
        TTrocoDefinido t;
        t.iCodConta = k.conta;
        t.iCodVale = k.vale;
        t.sObs = s(k.obs);
        EXPECT_EQ(TDefTroco::Detalhes(*b.dm, t), s(k.aqui)) << k.aqui;
        EXPECT_EQ(TDefTroco::Detalhes(*b.dm, t, true), s(k.tratamento)) << k.tratamento;
    }
    TTrocoDefinido longo;
    longo.sObs = QString(200, QLatin1Char('A'));
    EXPECT_EQ(TDefTroco::Detalhes(*b.dm, longo).size(), 150);
}

// The "+" of "TROCO": refused on a deposit invoice or while one is being made; otherwise the
// window opens with the opener's values.
TEST_F(TFixtureDefTrocoTest, AbreRecusaSinal)
{
    EXPECT_FALSE(DefTroco::Abre(*b.dm, nullptr, fatura, 7, TCentavos::DeReais(10), false, true));
    Executa(b, s("UPDATE TAB_FATURA SET CM_TIPO_FATURA = 'SINAL' WHERE CM_COD_FATURA = ?"), {fatura});
    EXPECT_FALSE(DefTroco::Abre(*b.dm, nullptr, fatura, 7, TCentavos::DeReais(10), false, false));
    const QString sinal = s("No lançamento de SINAL essa operação não é permitida.");
    EXPECT_EQ(b.msg.Textos(), (QStringList{sinal, sinal}));

    Executa(b, s("UPDATE TAB_FATURA SET CM_TIPO_FATURA = NULL WHERE CM_COD_FATURA = ?"), {fatura});
    bool aberta = false;
    QuandoAbrir<TFrmDefTroco>([&](TFrmDefTroco* w) {
        aberta = true;
        EXPECT_EQ(w->iCodFatura, fatura);
        EXPECT_EQ(w->iCodCli, 7);
        EXPECT_DOUBLE_EQ(w->dTroco.Reais(), 12.5);
        EXPECT_TRUE(w->bVisualizar);
        w->BtnFechar->click();
    });
    EXPECT_TRUE(DefTroco::Abre(*b.dm, nullptr, fatura, 7, TCentavos::DeReais(12.5), true, false));
    EXPECT_TRUE(aberta);
}

// The definition window: the three totals, "Não pago" through the prompt, the grid, the empty
// grid's hint and "Apagar" on the current row.
TEST_F(TFixtureDefTrocoTest, JanelaDefinicao)
{
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmDefTroco>(j, s("TFrmDefTroco"), *b.dm, nullptr,
                                         {{"iCodFatura", fatura}, {"iCodCli", 7}, {"dTroco", 10.0}, {"bVisualizar", false}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("DEFINIÇÃO DO TROCO"));
    EXPECT_EQ(w->EdtTroco->text(), s("10,00"));
    EXPECT_EQ(w->EdtDefinido->text(), s("0,00"));
    EXPECT_EQ(w->EdtDefinir->text(), s("10,00"));
    QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Utilize o botão: ADICIONAR.")});

    b.msg.valores = {4};
    w->Nopago1->trigger();
    EXPECT_EQ(w->EdtDefinido->text(), s("4,00"));
    EXPECT_EQ(w->EdtDefinir->text(), s("6,00"));
    const QAbstractItemModel* m = w->DBGrid1->model();
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), s("Detalhes"));
    EXPECT_EQ(m->index(0, 1).data().toString(), s("NÃO PAGO"));
    EXPECT_EQ(m->index(0, 2).data().toString(), s("4,00"));
    EXPECT_EQ(m->index(0, 0).data().toString(), b.dm->DataServidor().toString(s("dd/MM/yyyy")));

    b.msg.ditas.clear();
    w->Desvincular1->trigger();
    EXPECT_EQ(m->rowCount(), 1);
    w->Apagar1->trigger();
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_EQ(w->EdtDefinir->text(), s("10,00"));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Para trocos com meio de pagamento \"NÃO PAGO\", só é possível optar por APAGAR."),
                                           s(kApagadoDefTrocoTest)}));
    if (!qEnvironmentVariableIsEmpty("QUELLOX_TELAS"))
        w->grab().save(qEnvironmentVariable("QUELLOX_TELAS") + s("/TFrmDefTroco_uso.png"));
}

// The change the windows are handed by name is taken to the cent as the change due is
// (RoundTo2), not by money's rule: on a negative half cent the two part.
TEST_F(TFixtureDefTrocoTest, TrocoRecebidoPeloNomeAoCentavoDoRoundTo2)
{
    const struct {
        double troco;
        qint64 centavos;
        const char* texto;
    } casos[] = {
        {10.075, 1008, "10,08"}, {1.005, 101, "1,01"}, {-1.005, -100, "-1,00"}, {-10.075, -1007, "-10,07"}, {7.5, 750, "7,50"},
    };
    for (const auto& c : casos) {
        TFrmDefTroco def(*b.dm);
        def.setProperty("dTroco", c.troco);
        EXPECT_EQ(def.dTroco.Centavos(), c.centavos) << c.troco;
        EXPECT_EQ(def.dTroco.TextoSimples(), s(c.texto)) << c.troco;
        EXPECT_DOUBLE_EQ(def.property("dTroco").toDouble(), double(c.centavos) / 100) << c.troco;
        TFrmTrocoFinancSaida saida(*b.dm);
        saida.setProperty("dValor", c.troco);
        EXPECT_EQ(saida.dValor.Centavos(), c.centavos) << c.troco;
    }
}

// The outflow window: opened by "Financeiro (Saída)" with what is left; nothing is written before
// "Salvar" (closing, or "Cancelar" answered Yes, leaves no row; answered No it stays open); a
// missing account keeps it open; saved, the grid shows the outflow.
TEST_F(TFixtureDefTrocoTest, JanelaFinanceiroSaida)
{
    Executa(b, s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (7, 'BANCO ALFA')"));
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmTrocoFinancSaida>(j, s("TFrmTrocoFinancSaida"), *b.dm, nullptr,
                                                 {{"iCodFatura", fatura}, {"iCodCli", 7}, {"dValor", 10.0}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->EdtValor->text(), s("10,00"));
    EXPECT_EQ(w->EdtPagoEm->date(), b.dm->DataServidor());
    EXPECT_EQ(w->EdtCategoria->text(), s("FATURA"));
    EXPECT_EQ(w->EdtDescricao->text(), s("TROCO"));
    EXPECT_EQ(w->EdtTipoSaida->text(), s("OUTRAS SAÍDAS"));
    ASSERT_EQ(w->CmbBcoCta->count(), 2);
    EXPECT_EQ(w->CmbBcoCta->itemText(0), s("BANCO ALFA"));
    EXPECT_EQ(w->CmbMeioPgt->count(), 5);
    EXPECT_EQ(Saidas(), 0);
    w->close();
    EXPECT_EQ(Saidas(), 0);

    w = MostraJanela<TFrmTrocoFinancSaida>(j, s("TFrmTrocoFinancSaida"), *b.dm, nullptr,
                                           {{"iCodFatura", fatura}, {"iCodCli", 7}, {"dValor", 10.0}});
    b.msg.respostas = {false, true};
    w->BtnCancelar->click();
    EXPECT_TRUE(w->isVisible());
    w->BtnCancelar->click();
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_EQ(Saidas(), 0);

    b.msg.ditas.clear();
    QuandoAbrir<TFrmTrocoFinancSaida>([&](TFrmTrocoFinancSaida* f) {
        EXPECT_EQ(f->EdtValor->text(), s("10,00"));
        f->BtnSalvar->click();
        EXPECT_TRUE(f->isVisible());
        f->CmbBcoCta->setCurrentIndex(0);
        f->CmbMeioPgt->setCurrentIndex(0);
        DigitaEm(f->EdtValor, s("15,00"));
        f->BtnSalvar->click();
        EXPECT_EQ(f->result(), QDialog::Accepted);
    });
    std::unique_ptr<QDialog> jd;
    auto* d = MostraJanela<TFrmDefTroco>(jd, s("TFrmDefTroco"), *b.dm, nullptr,
                                         {{"iCodFatura", fatura}, {"iCodCli", 7}, {"dTroco", 10.0}});
    ASSERT_NE(d, nullptr);
    d->FinanceiroSada1->trigger();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Necessário definir o BANCO/CONTA a ser debitado.")});
    EXPECT_EQ(d->EdtDefinido->text(), s("15,00"));
    EXPECT_EQ(d->EdtDefinir->text(), s("0,00"));
    EXPECT_EQ(d->DBGrid1->model()->index(0, 3).data().toString(), s("DINHEIRO Banco:BANCO ALFA"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_VALOR, CM_COD_BCO_CTA, CM_COD_MEIO_PGT FROM TAB_CONTAS WHERE CM_COD_TIP_CTA = 10")),
              QStringList{s("15.00|7|1")});
}

// The voucher-change dialog: each choice hands back its way and cash amount and closes; the
// voucher question answered No, or no voucher issued, keeps it open; its close box and Esc are
// refused.
TEST_F(TFixtureDefTrocoTest, JanelaTrocoValeCompra)
{
    const struct {
        const char* botao;
        const char* tipo;
        double dinheiro;
    } casos[] = {{"BtnSemTroco", "Sem troco", 0}, {"BtnPagoDinheiro", "Em dinheiro", 1234.5}};
    for (const auto& k : casos) {
        std::unique_ptr<QDialog> j;
        auto* w = MostraJanela<TFrmTrocoValeCompra>(j, s("TFrmTrocoValeCompra"), *b.dm, nullptr,
                                                    {{"dTroco", 1234.5}, {"iCodCli", 7}, {"bDevolucao", true}});
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->property("escolha").isValid());
        AchaControle<QPushButton>(w, k.botao)->click();
        EXPECT_EQ(w->result(), QDialog::Accepted) << k.botao;
        const TTrocoEscolhido e = w->property("escolha").value<TTrocoEscolhido>();
        EXPECT_EQ(e.sTipoTroco, s(k.tipo));
        EXPECT_EQ(e.iValorTroco, TCentavos::DeReais(k.dinheiro));
        EXPECT_FALSE(e.novoVale.Pedido());
    }

    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmTrocoValeCompra>(j, s("TFrmTrocoValeCompra"), *b.dm, nullptr,
                                                {{"dTroco", 1234.5}, {"iCodCli", 7}, {"bDevolucao", true}});
    ASSERT_NE(w, nullptr);
    b.msg.ditas.clear();
    w->close();
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Escolha a opção de troco."), s("Escolha a opção de troco.")}));

    const QString pergunta = s("Deseja criar um VALE COMPRA no valor de: R$ 1.234,50?");
    b.msg.ditas.clear();
    b.msg.respostas = {false, true};
    w->BtnNovoVale->click();
    {
        Janelas::TEscopo semJanelas;
        w->BtnNovoVale->click();
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(b.msg.Textos(), (QStringList{pergunta, pergunta, Janelas::kIndisponivel}));
    EXPECT_FALSE(w->property("escolha").isValid());

    // The voucher is asked for, not issued: the conclusion issues it in its own unit of work and
    // completes the text with its number.
    QVariantMap pedido;
    const auto novoVale = ValeFalso(pedido, [] {});
    b.msg.respostas = {true};
    w->BtnNovoVale->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    const TTrocoEscolhido e = w->property("escolha").value<TTrocoEscolhido>();
    EXPECT_EQ(e.sTipoTroco, s("Vale compra: "));
    EXPECT_TRUE(e.iValorTroco.Zero());
    EXPECT_EQ(pedido, (QVariantMap{{s("iCodCli"), 7},
                                   {s("dValor"), 1234.5},
                                   {s("bBloqValor"), true},
                                   {s("bDevolucao"), true},
                                   {s("bNaConclusao"), true}}));
    EXPECT_EQ(e.novoVale.iValor.Centavos(), 123450);
    EXPECT_TRUE(e.novoVale.bDevolucao);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_VALE_COMPRA")), 0);
    if (!qEnvironmentVariableIsEmpty("QUELLOX_TELAS"))
        w->grab().save(qEnvironmentVariable("QUELLOX_TELAS") + s("/TFrmTrocoValeCompra_uso.png"));
}

} // namespace
