// The conclusion of an invoice on a fresh database: each mix of payments checked on the invoice,
// its document, its payments, their finance entries, the change and the cash movements together;
// a voucher taken by another invoice first, a changed invoice and a failure leave nothing; a
// deposit invoice's excess, no-cash mode and a number once given; a later conclusion's change on
// its own day, a voucher spent once in no-cash mode, a deposit paid by a larger voucher, and the
// voucher given as change issued only with the conclusion.
#include "invoicing/ConcluiFatura.h"
#include "invoicing/FrmNovoValeCompra.h"
#include "cash/LancamentosFatura.h"
#include "invoicing/PgtFatura.h"
#include "invoicing/TrocoValeCompra.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "orders/BaseOs.h"
#include "context/DMPrincipal.h"
#include "posting/Querys1.h"
#include "support/DocumentoCaixa.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace BaseOs;

namespace {

constexpr int kCaixaConclui = 50;
constexpr int kOsConclui = 10;

class TFixtureConcluiFatura : public ::testing::Test {
protected:
    TTesteBanco b;
    int dia = -1;
    int fatura = -1;
    int os = kOsConclui;
    QStringList janelas; // the windows the conclusion opened, by class
    QStringList boletos; // the slip output options opened: their properties and the moment

    void SetUp() override
    {
        b.dm->bCancelaRandom = true;
        b.dm->iCodLogado = 3;
        b.dm->sLogado = s("CAIXA1");
        Executa(b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                     "VALUES (?, 'Caixa da frente', 'A', 'A', 'N')"),
                {kCaixaConclui});
        dia = b.dm->Incrementa(s("TAB_DIA_CXA"), s("CM_COD_DIA_CXA"));
        Executa(b, s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (?, ?, CURRENT_DATE, "
                     "'ABERTO')"),
                {dia, kCaixaConclui});
    }
    // An order of `total` already claimed by the cash ("FATURADA") in an invoice being received.
    void Fatura(double total, const QString& tipo = s("NORMAL"))
    {
        Os(b, os, s("FATURADA"));
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_VAL_TOT = ?, CM_COD_CLI = 7 WHERE CM_COD_OS = ?"), {total, os});
        fatura = b.dm->Incrementa(s("TAB_FATURA"), s("CM_COD_FATURA"));
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_COD_FOR, CM_DAT_EMI, CM_STA_TUS, CM_TIPO_FATURA, "
                     "CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL, CM_SEM_CAIXA) VALUES (?, 7, -1, CURRENT_DATE, 'RC', ?, "
                     "?, 0, 0, ?, 'N')"),
                {fatura, tipo, total, total});
        Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                     "CM_COD_REC_AVU, CM_VALOR_DOC, CM_CART_ERA) VALUES (?, ?, 'OS', ?, -1, -1, ?, 'N')"),
                {b.dm->Incrementa(s("TAB_ITENS_FATURA"), s("CM_COD_ITEM_FATURA")), fatura, os, total});
    }
    // A payment as the entry dialogs write it, with its finance entry.
    int Pgt(const QString& tipo, double valor, bool baixa = true, int vale = -1)
    {
        const int cod = LancamentosFatura::NovaChavePgt(*b.dm);
        const bool lanca = tipo != QLatin1String("VAL") && tipo != QLatin1String("PRV");
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_VAL_CARD, CM_TAR_IFA, CM_COD_FATURA, "
                     "CM_COD_CLI, CM_PAR_CEL, CM_DAT_PGT, CM_BOM_PAR, CM_BAX_PGT, CM_LAN_FLX, CM_PRO_CES, CM_COD_CXA, "
                     "CM_COD_DIA_CAIXA, CM_COD_BCO, CM_COD_VALE, CM_TIP_CARD) VALUES (?, ?, ?, ?, 0, ?, 7, '1/1', "
                     "CURRENT_TIMESTAMP, CURRENT_DATE, ?, ?, 'N', ?, ?, 1, ?, 'CRÉDITO')"),
                {cod, tipo, valor, valor, fatura, baixa ? s("S") : s("N"), lanca ? s("S") : s("N"), kCaixaConclui, dia,
                 vale});
        if (lanca) {
            if (!b.dm->DM1)
                b.dm->DM1 = new TFrmQuerys1(*b.dm, b.dm.get());
            b.dm->DM1->LancaRecebimento(cod);
        }
        return cod;
    }
    int Vale(double valor, const QString& status = s("EMITIDO"))
    {
        const int cod = b.dm->Incrementa(s("TAB_VALE_COMPRA"), s("CM_COD_VALE_COMPRA"));
        Executa(b, s("INSERT INTO TAB_VALE_COMPRA (CM_COD_VALE_COMPRA, CM_NUM_VALE, CM_DAT_EMI, CM_VALOR, CM_STA_TUS, "
                     "CM_COD_CLI) VALUES (?, ?, CURRENT_DATE, ?, ?, 7)"),
                {cod, QStringLiteral("%1").arg(cod, 12, 10, QLatin1Char('0')), valor, status});
        return cod;
    }
    // The receiving window's state on the cash screen's register and day.
    std::unique_ptr<TPgtFatura> Recebimento()
    {
        auto r = std::make_unique<TPgtFatura>(*b.dm);
        r->icodFatura = fatura;
        r->iCodCxa = kCaixaConclui;
        r->iCodDiaCxa = dia;
        r->AbreJanela = [this](const QString& classe, const Janelas::Propriedades& props) {
            janelas << classe;
            if (classe == QLatin1String("TFrmOptionImpBoleto")) {
                QStringList l;
                for (const auto& p : props)
                    l << QString::fromLatin1(p.first) + s("=") + p.second.toString();
                // Opened only once the conclusion is committed, the invoice already concluded.
                l << (TUnitOfWork::Aberta(b.dm->DBAUTO()) ? s("em transação") : s("confirmada")) << Invoice().section('|', 0, 0);
                boletos << l.join(QLatin1Char(' '));
                return int(QDialog::Accepted);
            }
            return -1;
        };
        // The voucher-change dialog answers respostaVale; any other window is opened as above
        // and chooses nothing.
        r->EscolheJanela = [this, abre = r->AbreJanela](const QString& classe, const Janelas::Propriedades& props) {
            if (classe != QLatin1String("TFrmTrocoValeCompra")) {
                abre(classe, props);
                return QVariant();
            }
            janelas << classe;
            double troco = 0;
            for (const auto& p : props)
                if (QByteArray(p.first) == "dTroco")
                    troco = p.second.toDouble();
            TTrocoEscolhido e{respostaVale,
                              respostaVale == QLatin1String("Em dinheiro") ? TCentavos::DeReais(troco) : TCentavos(), {}};
            if (respostaVale == QLatin1String("Vale compra"))
                if (const std::optional<TTrocoEscolhido> v = NovoValeDeTroco(troco))
                    e = *v;
            if (depoisDoVale)
                depoisDoVale();
            return QVariant::fromValue(e);
        };
        EXPECT_TRUE(r->AbreFatura());
        return r;
    }
    QString respostaVale = s("Sem troco");
    std::function<void()> depoisDoVale; // what happens elsewhere once the voucher's change is chosen

    // "Novo vale compra" of the voucher-change dialog, through its own logic and the real issue
    // window, whose "Gerar" is clicked as the user would (the customer's name and CPF already in).
    std::optional<TTrocoEscolhido> NovoValeDeTroco(double troco)
    {
        // The cashier may issue vouchers (screen 161) without being asked who he is.
        if (Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_USR WHERE CM_COD_USR = 3")) == 0) {
            Executa(b, s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (3, 'CAIXA1', "
                         "'caixa1', 'x')"));
            Executa(b, s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 3, 56, 1)"));
        }
        TTrocoValeCompra t(*b.dm);
        t.dTroco = TCentavos::DeReais(troco);
        t.iCodCli = 7;
        QTimer::singleShot(0, [] {
            if (auto* w = qobject_cast<TFrmNovoValeCompra*>(QApplication::activeModalWidget())) {
                w->BtnGerar->click();
                if (w->isVisible())
                    w->reject();
            }
        });
        EXPECT_TRUE(t.NovoValeCompra());
        return t.Escolha();
    }
    // Vouchers in "EMITIDO" other than those given: value and customer.
    QStringList ValesEmitidos(const QList<int>& exceto)
    {
        QStringList l;
        for (const QString& v : Linhas(b, s("SELECT CM_COD_VALE_COMPRA, CM_VALOR, CM_COD_CLI FROM TAB_VALE_COMPRA "
                                            "WHERE CM_STA_TUS = 'EMITIDO' ORDER BY CM_COD_VALE_COMPRA")))
            if (!exceto.contains(v.section(QLatin1Char('|'), 0, 0).toInt()))
                l << v.section(QLatin1Char('|'), 1);
        return l;
    }
    QString Perguntas() const
    {
        QStringList l;
        for (const auto& d : b.msg.ditas)
            l << d.texto.left(20);
        return l.join(QLatin1Char('/'));
    }

    QString Invoice()
    {
        return Linhas(b, s("SELECT CM_STA_TUS, CASE WHEN CM_NUM_ERO > 0 THEN 'NUM' ELSE 'SEM' END, CM_TROCO_DIN FROM TAB_FATURA "
                           "WHERE CM_COD_FATURA = ?"),
                      {fatura})
            .join(QLatin1Char('|'));
    }
    QString StatusOs()
    {
        return Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {os}).join(QLatin1Char('|'));
    }
    QStringList Movimentos()
    {
        QStringList l = Linhas(b, s("SELECT CM_TIPO, CM_VALOR FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_FATURA = ? "
                                    "AND CM_COD_DIA_CXA = ?"),
                               {fatura, dia});
        l.sort();
        return l;
    }
    int NaoProcessados()
    {
        return Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_PRO_CES = 'N'"), {fatura});
    }
    // Payments that should be in the finance flow but have no entry.
    int SemLancamento()
    {
        return Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND P WHERE P.CM_COD_FATURA = ? AND P.CM_LAN_FLX = 'S' "
                          "AND P.CM_TIP_PGT <> 'VAL' AND NOT EXISTS (SELECT 1 FROM TAB_CONTAS C WHERE C.CM_COD_PGT = P.CM_COD_PGT)"),
                     {fatura});
    }
    QString Troco()
    {
        return Linhas(b, s("SELECT (SELECT COALESCE(SUM(CM_VALOR), 0) FROM TAB_TROCO WHERE CM_COD_FATURA = ?), "
                           "(SELECT COALESCE(SUM(CM_VAL_TROCO), 0) FROM TAB_TROCO_DIN WHERE CM_COD_FATURA = ?), "
                           "(SELECT COALESCE(SUM(CM_TROCO), 0) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?) FROM RDB$DATABASE"),
                      {fatura, fatura, fatura})
            .join(QLatin1Char('|'));
    }
};

// A table of payment mixes, each concluded through the whole path and checked on every row it
// touches. "Troco" reads: TAB_TROCO | TAB_TROCO_DIN | CM_TROCO of the cash payment.
TEST_F(TFixtureConcluiFatura, MisturasDePagamento)
{
    struct Caso {
        const char* nome;
        double total;
        std::vector<std::pair<const char*, double>> pgts; // kind, value ("BLT" unsettled)
        const char* invoice;
        const char* os;
        QStringList movimentos;
        const char* troco;
    };
    const std::vector<Caso> casos{
        {"só dinheiro", 100, {{"DIN", 100}}, "EM|NUM|0.00", "QUITADA", {s("DIN|100.00")}, "0.00|0.00|0.00"},
        {"dinheiro e boleto em aberto",
         100,
         {{"DIN", 60}, {"BLT", 40}},
         "EM|NUM|0.00",
         "FATURADA",
         {s("BLT|40.00"), s("DIN|60.00")},
         "0.00|0.00|0.00"},
        {"cartão e cheque",
         100,
         {{"CAR", 50}, {"CHQ", 50}},
         "EM|NUM|0.00",
         "QUITADA",
         {s("CAR|50.00"), s("CHQ|50.00")},
         "0.00|0.00|0.00"},
        {"troco em dinheiro", 70, {{"DIN", 100}}, "EM|NUM|30.00", "QUITADA", {s("DIN|100.00"), s("DTR|30.00")},
         "30.00|0.00|30.00"},
        {"troco maior que o dinheiro",
         50,
         {{"CAR", 50}, {"DIN", 10}},
         "EM|NUM|10.00",
         "QUITADA",
         {s("CAR|50.00"), s("DIN|10.00"), s("DTR|10.00")},
         "10.00|10.00|0.00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        ++os;
        b.msg.ditas.clear();
        Fatura(k.total);
        for (const auto& [tipo, valor] : k.pgts)
            Pgt(QString::fromLatin1(tipo), valor, QLatin1String(tipo) != QLatin1String("BLT"));
        auto r = Recebimento();
        b.msg.respostas = {true};
        EXPECT_TRUE(r->Concluir());
        EXPECT_EQ(Invoice(), QString::fromLatin1(k.invoice));
        EXPECT_EQ(StatusOs(), QString::fromLatin1(k.os));
        EXPECT_EQ(Movimentos(), k.movimentos);
        EXPECT_EQ(Troco(), QString::fromLatin1(k.troco));
        EXPECT_EQ(NaoProcessados(), 0);
        EXPECT_EQ(SemLancamento(), 0);
        // The day's cash total is the sum of its movements.
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_FATURA = ? AND CM_COD_DIA_CXA <> ?"),
                        {fatura, dia}),
                  0);
    }
}

// A discount larger than the invoice (typed in the receiving window, or left larger by an item
// reversed in correction) makes its total negative: the conclusion refuses it instead of paying
// the difference out of the register as change.
TEST_F(TFixtureConcluiFatura, TotalNegativoNaoSeConclui)
{
    const struct {
        const char* nome;
        std::vector<std::pair<const char*, double>> pgts;
    } casos[] = {{"sem pagamentos", {}}, {"com dinheiro", {{"DIN", 20}}}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        ++os;
        b.msg.ditas.clear();
        Fatura(100);
        Executa(b, s("UPDATE TAB_FATURA SET CM_TOT_DES = 150, CM_TOT_TAL = -50 WHERE CM_COD_FATURA = ?"), {fatura});
        for (const auto& [tipo, valor] : k.pgts)
            Pgt(QString::fromLatin1(tipo), valor);
        auto r = Recebimento();
        b.msg.respostas = {true, true};
        EXPECT_FALSE(r->Concluir());
        EXPECT_EQ(Invoice(), s("RC|SEM|-"));
        EXPECT_EQ(Movimentos(), QStringList{});
        EXPECT_EQ(Troco(), s("0.00|0.00|0.00"));
        EXPECT_EQ(StatusOs(), s("FATURADA"));
        ASSERT_FALSE(b.msg.Textos().isEmpty());
        EXPECT_EQ(b.msg.Textos().last(),
                  s("Não é possível concluir uma FATURA com valor menor que zero. Verifique os descontos/acréscimos."));
    }
}

// Change defined another way before the conclusion is not paid out in cash.
TEST_F(TFixtureConcluiFatura, TrocoDefinidoNaoSaiDoCaixa)
{
    Fatura(90);
    Pgt(s("DIN"), 100);
    Executa(b, s("INSERT INTO TAB_TROCO_FATURA (CM_COD_TROCO_FATURA, CM_VAL_TROCO, CM_MEIO, CM_COD_FATURA, CM_DATA) "
                 "VALUES (1, 10, 'NÃO PAGO', ?, CURRENT_DATE)"),
            {fatura});
    auto r = Recebimento();
    b.msg.respostas = {true};
    EXPECT_TRUE(r->Concluir());
    EXPECT_EQ(Invoice(), s("EM|NUM|0.00"));
    EXPECT_EQ(Movimentos(), QStringList{s("DIN|100.00")});
    EXPECT_EQ(Troco(), s("0.00|0.00|0.00"));
    EXPECT_EQ(StatusOs(), s("QUITADA"));
}

// A voucher larger than the invoice gives its own change: without change it is used for the
// invoice's part only; paid in cash, that cash leaves the register as change.
TEST_F(TFixtureConcluiFatura, ValeMaiorQueAFatura)
{
    for (const QString& resposta : {s("Sem troco"), s("Em dinheiro")}) {
        SCOPED_TRACE(resposta.toStdString());
        ++os;
        janelas.clear();
        respostaVale = resposta;
        Fatura(50);
        const int vale = Vale(80);
        Pgt(s("VAL"), 80, true, vale);
        auto r = Recebimento();
        b.msg.respostas = {true};
        EXPECT_TRUE(r->Concluir());
        EXPECT_EQ(janelas, QStringList{s("TFrmTrocoValeCompra")});
        const bool dinheiro = resposta == QLatin1String("Em dinheiro");
        EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS, CM_VALOR_UTI, CM_VAL_TROCO, CM_TROCO FROM TAB_VALE_COMPRA "
                              "WHERE CM_COD_VALE_COMPRA = ?"),
                         {vale}),
                  QStringList{dinheiro ? s("UTILIZADO|50.00|30.00|Em dinheiro") : s("UTILIZADO|50.00|0.00|Sem troco")});
        EXPECT_EQ(Movimentos(), dinheiro ? QStringList{s("DTR|30.00")} : QStringList{});
        EXPECT_EQ(Invoice(), dinheiro ? s("EM|NUM|30.00") : s("EM|NUM|0.00"));
        EXPECT_EQ(StatusOs(), s("QUITADA"));
    }
}

// A voucher another invoice spent first refuses the whole conclusion: nothing is numbered,
// processed or moved, and the voucher keeps the other invoice's use.
TEST_F(TFixtureConcluiFatura, ValeJaUtilizadoRecusaTudo)
{
    Fatura(100);
    const int vale = Vale(40);
    Pgt(s("DIN"), 60);
    Pgt(s("VAL"), 40, true, vale);
    auto r = Recebimento();
    Executa(b, s("UPDATE TAB_VALE_COMPRA SET CM_STA_TUS = 'UTILIZADO' WHERE CM_COD_VALE_COMPRA = ?"), {vale});
    b.msg.respostas = {true};
    EXPECT_THROW(r->Concluir(), TErroBanco);
    EXPECT_EQ(Invoice(), s("RC|SEM|-"));
    EXPECT_EQ(Movimentos(), QStringList{});
    EXPECT_EQ(NaoProcessados(), 2);
    EXPECT_EQ(StatusOs(), s("FATURADA"));
}

// What is still to enter stops the conclusion with its notice; a payment another station added
// after the window read the totals refuses it at the write.
TEST_F(TFixtureConcluiFatura, FaltaLancarEAlteradaEmOutroComputador)
{
    Fatura(100);
    Pgt(s("DIN"), 60);
    auto r = Recebimento();
    EXPECT_FALSE(r->Concluir());
    EXPECT_EQ(b.msg.Textos(),
              QStringList{s("Existem valores a serem lançados. Necessário lançar o total da fatura antes de concluir.")});

    Pgt(s("CAR"), 40);
    r->AbrePagamentos();
    r->RecalcFatura();
    Pgt(s("CHQ"), 5); // another station
    TConcluiFatura c(*r);
    EXPECT_THROW(c.Grava(r->iTroco, {}), TErroBanco);
    EXPECT_EQ(Invoice(), s("RC|SEM|-"));
    EXPECT_EQ(Movimentos(), QStringList{});
}

// A conclusion whose commit fails (the engine refuses it, as a connection cut at the commit
// leaves it) changes nothing, in the database or in the receiving that tried it: the same
// receiving concludes on the next try, once, instead of taking its own rolled-back try for
// another computer's conclusion.
TEST_F(TFixtureConcluiFatura, CommitQueFalhaDeixaARecepcaoConcluirDeNovo)
{
    b.Sql(s("CREATE EXCEPTION E_CONCLUI_TESTE 'commit recusado'"));
    b.Sql(s("CREATE TRIGGER T_CONCLUI_COMMIT ON TRANSACTION COMMIT AS BEGIN IF (EXISTS (SELECT 1 FROM TAB_FATURA "
            "WHERE CM_STA_TUS = 'EM' AND CM_OBS = 'RECUSA')) THEN EXCEPTION E_CONCLUI_TESTE; END"));
    Fatura(70);
    Pgt(s("DIN"), 100);
    Executa(b, s("UPDATE TAB_FATURA SET CM_OBS = 'RECUSA' WHERE CM_COD_FATURA = ?"), {fatura});
    auto r = Recebimento();
    b.msg.respostas = {true};
    EXPECT_THROW(r->Concluir(), TErroBanco);
    EXPECT_EQ(Invoice(), s("RC|SEM|-"));
    EXPECT_EQ(Movimentos(), QStringList{});
    EXPECT_EQ(r->Fatura.Dados.sStatus, s("RC"));
    EXPECT_EQ(r->iCodDiaCxa, dia);

    Executa(b, s("UPDATE TAB_FATURA SET CM_OBS = NULL WHERE CM_COD_FATURA = ?"), {fatura});
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_TRUE(r->Concluir()) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_EQ(Invoice(), s("EM|NUM|30.00"));
    EXPECT_EQ(Movimentos(), (QStringList{s("DIN|100.00"), s("DTR|30.00")}));
    EXPECT_EQ(Troco(), s("30.00|0.00|30.00"));
    EXPECT_EQ(NaoProcessados(), 0);
    EXPECT_EQ(r->Fatura.Dados.sStatus, s("EM"));
}

// A number once given is kept when an invoice is concluded again (planned payments received
// later); only what is still unprocessed moves the cash.
TEST_F(TFixtureConcluiFatura, NumeroMantidoESoONaoProcessadoMovimenta)
{
    Fatura(100);
    Pgt(s("DIN"), 100);
    {
        auto r = Recebimento();
        b.msg.respostas = {true};
        ASSERT_TRUE(r->Concluir());
    }
    const int numero = b.Valor(s("SELECT CM_NUM_ERO FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {fatura}).toInt();
    ASSERT_GT(numero, 0);
    auto r = Recebimento();
    b.msg.respostas = {true};
    ASSERT_TRUE(r->Concluir());
    EXPECT_EQ(b.Valor(s("SELECT CM_NUM_ERO FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {fatura}).toInt(), numero);
    EXPECT_EQ(Movimentos(), QStringList{s("DIN|100.00")});
}

// A deposit invoice whose payments exceed it asks; No writes nothing, Yes concludes without
// change. With a planned receipt in it the excess is refused outright.
TEST_F(TFixtureConcluiFatura, SinalComExcesso)
{
    Fatura(50, s("SINAL"));
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'EM ABERTO' WHERE CM_COD_OS = ?"), {os});
    Pgt(s("DIN"), 70);
    auto r = Recebimento();
    EXPECT_TRUE(r->bSinal);
    b.msg.respostas = {true, false};
    EXPECT_FALSE(r->Concluir());
    EXPECT_EQ(Invoice(), s("RC|SEM|-"));
    b.msg.respostas = {true, true};
    EXPECT_TRUE(r->Concluir());
    EXPECT_EQ(Invoice(), s("EM|NUM|0.00"));
    EXPECT_EQ(Troco(), s("0.00|0.00|0.00"));
    EXPECT_EQ(StatusOs(), s("EM ABERTO"));
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_SINAL FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {os}).toDouble(), 70.0);

    // The same excess beside a planned receipt never becomes change: refused before anything
    // is asked or written.
    ++os;
    Fatura(50, s("SINAL"));
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'EM ABERTO', CM_VAL_SINAL = 0 WHERE CM_COD_OS = ?"), {os});
    Pgt(s("DIN"), 40);
    Pgt(s("PRV"), 30, false);
    auto r2 = Recebimento();
    b.msg.ditas.clear();
    b.msg.respostas = {true, true};
    EXPECT_FALSE(r2->Concluir());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Os valores lançados são superiores aos valores da fatura. No lançamento de SINAL "
                                            "essa operação não é permitida.")});
    EXPECT_EQ(Invoice(), s("RC|SEM|-"));
    EXPECT_EQ(Movimentos(), QStringList{});
    EXPECT_EQ(NaoProcessados(), 2);
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_SINAL FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {os}).toDouble(), 0.0);
}

// No-cash mode: no movement, payments stay unprocessed, and change that no cash payment covers
// is a paid outflow of the finance; something still to enter is concluded on its question.
TEST_F(TFixtureConcluiFatura, SemCaixa)
{
    b.dm->bSemCaixa = true;
    Fatura(70);
    Pgt(s("CAR"), 100);
    auto r = Recebimento();
    r->iCodCxa = -1;
    r->iCodDiaCxa = -1;
    b.msg.respostas = {true};
    EXPECT_TRUE(r->Concluir());
    EXPECT_EQ(Invoice(), s("EM|NUM|30.00"));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_FATURA = ?"), {fatura}), 0);
    EXPECT_EQ(NaoProcessados(), 1);
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS, CM_VALOR, CM_COD_TIP_CTA FROM TAB_CONTAS WHERE CM_COD_TROCO = ?"), {fatura}),
              QStringList{s("PAGO|30.00|10")});

    ++os;
    Fatura(80);
    Pgt(s("DIN"), 50);
    auto r2 = Recebimento();
    b.msg.respostas = {false};
    EXPECT_FALSE(r2->Concluir());
    EXPECT_EQ(Invoice(), s("RC|SEM|-"));
    b.msg.respostas = {true, true};
    EXPECT_TRUE(r2->Concluir());
    EXPECT_EQ(Invoice(), s("EM|NUM|0.00"));
    EXPECT_EQ(StatusOs(), s("FATURADA"));
}

// What a spent voucher paid beyond its use was settled when it was spent: left with the shop
// ("Sem troco") it is no change of a later no-cash conclusion, paid in cash it stays in the
// invoice's change outflow; a card paid later over the total adds its own excess.
TEST_F(TFixtureConcluiFatura, SemCaixaExcessoDoValeResolvidoUmaVez)
{
    b.dm->bSemCaixa = true;
    const struct {
        const char* resposta;
        const char* antes;  // the change outflow after the first conclusion ("-" none)
        const char* depois; // and after the second
    } casos[] = {{"Sem troco", "-", "10.00"}, {"Em dinheiro", "30.00", "40.00"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.resposta);
        ++os;
        respostaVale = s(k.resposta);
        Fatura(50);
        const int vale = Vale(80);
        Pgt(s("VAL"), 80, true, vale);
        const auto saida = [&] {
            return Linhas(b, s("SELECT CM_VALOR FROM TAB_CONTAS WHERE CM_COD_TROCO = ?"), {fatura}).value(0, s("-"));
        };
        {
            auto r = Recebimento();
            b.msg.respostas = {true};
            ASSERT_TRUE(r->Concluir());
        }
        EXPECT_EQ(saida(), s(k.antes));
        Pgt(s("CAR"), 10);
        janelas.clear();
        auto r = Recebimento();
        b.msg.respostas = {true};
        ASSERT_TRUE(r->Concluir());
        EXPECT_EQ(janelas, QStringList{});
        EXPECT_EQ(saida(), s(k.depois));
        EXPECT_EQ(Invoice(), s("EM|NUM|") + s(k.depois));
    }
}

// A later conclusion's change is given out of its own cash payment on its own day: a cash payment
// an earlier conclusion processed (its day closed since) keeps its change and its finance entry.
TEST_F(TFixtureConcluiFatura, TrocoPosteriorNoProprioDia)
{
    Fatura(100);
    const int primeiro = Pgt(s("DIN"), 60);
    const int previsto = Pgt(s("PRV"), 40, false);
    {
        auto r = Recebimento();
        b.msg.respostas = {true};
        ASSERT_TRUE(r->Concluir());
    }
    // The day closes; the planned receipt is paid the next day with 50 in cash, 10 over.
    Executa(b, s("UPDATE TAB_DIA_CXA SET CM_STA_TUS = 'FECHADO' WHERE CM_COD_DIA_CXA = ?"), {dia});
    Executa(b, s("UPDATE TAB_CONTAS SET CM_DAT_LANC = DATEADD(-1 DAY TO CM_DAT_LANC) WHERE CM_COD_PGT = ?"), {primeiro});
    const QStringList entradaOntem =
        Linhas(b, s("SELECT CM_VALOR, CM_VALOR_LAN, CM_DAT_LANC FROM TAB_CONTAS WHERE CM_COD_PGT = ?"), {primeiro});
    ASSERT_EQ(entradaOntem.size(), 1);
    dia = b.dm->Incrementa(s("TAB_DIA_CXA"), s("CM_COD_DIA_CXA"));
    Executa(b, s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (?, ?, CURRENT_DATE, "
                 "'ABERTO')"),
            {dia, kCaixaConclui});
    Executa(b, s("DELETE FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {previsto});
    const int segundo = Pgt(s("DIN"), 50);
    auto r = Recebimento();
    b.msg.respostas = {true};
    ASSERT_TRUE(r->Concluir());
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_PGT, COALESCE(CM_TROCO, 0) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? "
                          "ORDER BY CM_COD_PGT"),
                     {fatura}),
              (QStringList{QString::number(primeiro) + s("|0.00"), QString::number(segundo) + s("|10.00")}));
    EXPECT_EQ(Linhas(b, s("SELECT CM_VALOR, CM_VALOR_LAN, CM_DAT_LANC FROM TAB_CONTAS WHERE CM_COD_PGT = ?"), {primeiro}),
              entradaOntem);
    EXPECT_EQ(Movimentos(), (QStringList{s("DIN|50.00"), s("DTR|10.00")}));
    EXPECT_EQ(Troco(), s("10.00|0.00|10.00"));
    EXPECT_EQ(StatusOs(), s("QUITADA"));
}

// No-cash mode leaves the payments unprocessed, but a voucher once spent is spent: concluding
// the invoice again (more paid later) finishes, and the voucher keeps its one use.
TEST_F(TFixtureConcluiFatura, SemCaixaSegundaConclusaoComVale)
{
    b.dm->bSemCaixa = true;
    Fatura(100);
    const int vale = Vale(40);
    Pgt(s("VAL"), 40, true, vale);
    Pgt(s("CAR"), 30);
    {
        auto r = Recebimento();
        b.msg.respostas = {true, true};
        EXPECT_TRUE(r->Concluir());
    }
    EXPECT_EQ(Invoice(), s("EM|NUM|0.00"));
    Pgt(s("DIN"), 30);
    auto r = Recebimento();
    b.msg.ditas.clear();
    b.msg.respostas = {true, true};
    EXPECT_TRUE(r->Concluir()) << Perguntas().toStdString();
    EXPECT_EQ(Invoice(), s("EM|NUM|0.00"));
    EXPECT_EQ(StatusOs(), s("QUITADA"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS, CM_VALOR_UTI, CM_VAL_TROCO FROM TAB_VALE_COMPRA WHERE CM_COD_VALE_COMPRA = ?"),
                     {vale}),
              QStringList{s("UTILIZADO|40.00|0.00")});
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_FATURA = ?"), {fatura}), 0);
}

// A deposit paid with a voucher larger than it: the deposit is its own value, and the voucher's
// excess goes as its change dialog says, once: in cash out of the register, as a new voucher, or
// not at all. What the order shows and what the final invoice will take are both the deposit.
TEST_F(TFixtureConcluiFatura, SinalPagoComValeMaior)
{
    ClienteJoao(b, 7);
    DefineImpressaoCaixa(b, s("VALE COMPRA"), s("NIMP"), s("BOB80"), 1);
    const struct {
        const char* resposta;
        const char* vale;        // the voucher spent: used | change | how
        QStringList movimentos;  // of this day
        const char* invoice;
        QStringList novos;       // vouchers issued: value | customer
    } casos[] = {
        {"Sem troco", "UTILIZADO|50.00|0.00|Sem troco", {}, "EM|NUM|0.00", {}},
        {"Em dinheiro", "UTILIZADO|50.00|30.00|Em dinheiro", {s("DTR|30.00")}, "EM|NUM|30.00", {}},
        {"Vale compra", "UTILIZADO|50.00|30.00|Vale compra: ", {}, "EM|NUM|0.00", {s("30.00|7")}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.resposta);
        ++os;
        b.msg.ditas.clear();
        respostaVale = s(k.resposta);
        Fatura(50, s("SINAL"));
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'EM ABERTO' WHERE CM_COD_OS = ?"), {os});
        const int vale = Vale(80);
        Pgt(s("VAL"), 80, true, vale);
        auto r = Recebimento();
        b.msg.respostas = {true, true, true};
        EXPECT_TRUE(r->Concluir());
        EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS, CM_VALOR_UTI, CM_VAL_TROCO, CM_TROCO FROM TAB_VALE_COMPRA "
                              "WHERE CM_COD_VALE_COMPRA = ?"),
                         {vale})
                      .value(0)
                      .left(QString::fromUtf8(k.vale).size()),
                  s(k.vale));
        EXPECT_EQ(Movimentos(), k.movimentos);
        EXPECT_EQ(Invoice(), s(k.invoice));
        EXPECT_EQ(ValesEmitidos({}), k.novos);
        EXPECT_EQ(b.Valor(s("SELECT CM_VAL_SINAL FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {os}).toDouble(), 50.0);
        EXPECT_EQ(b.Valor(s("SELECT SUM(CM_VAL_PGT) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"), {fatura}).toDouble(), 50.0);
        EXPECT_EQ(StatusOs(), s("EM ABERTO"));
        // No second rule on the same excess: a deposit's "no change" question is not asked of it.
        EXPECT_FALSE(Perguntas().contains(s("ATENÇÃO!"))) << Perguntas().toStdString();
        Executa(b, s("UPDATE TAB_VALE_COMPRA SET CM_STA_TUS = 'CANCELADO' WHERE CM_STA_TUS = 'EMITIDO'"));
    }
}

// The voucher given as change is issued by the conclusion itself: a conclusion refused after the
// choice (another station changed the invoice) leaves no voucher behind, and concluding again
// issues exactly one, the one the spent voucher names.
TEST_F(TFixtureConcluiFatura, ValeDeTrocoSoComAConclusao)
{
    ClienteJoao(b, 7);
    DefineImpressaoCaixa(b, s("VALE COMPRA"), s("NIMP"), s("BOB80"), 1);
    Fatura(50);
    const int vale = Vale(80);
    Pgt(s("VAL"), 80, true, vale);
    respostaVale = s("Vale compra");
    int outra = -1;
    depoisDoVale = [&] { outra = Pgt(s("CHQ"), 5); };
    {
        auto r = Recebimento();
        b.msg.respostas = {true, true};
        EXPECT_THROW(r->Concluir(), TErroBanco);
    }
    EXPECT_EQ(ValesEmitidos({vale}), QStringList{});
    EXPECT_EQ(Invoice(), s("RC|SEM|-"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_VALE_COMPRA WHERE CM_COD_VALE_COMPRA = ?"), {vale}),
              QStringList{s("EMITIDO")});

    Executa(b, s("DELETE FROM TAB_CONTAS WHERE CM_COD_PGT = ?"), {outra});
    Executa(b, s("DELETE FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {outra});
    depoisDoVale = nullptr;
    auto r = Recebimento();
    b.msg.respostas = {true, true};
    EXPECT_TRUE(r->Concluir());
    EXPECT_EQ(Invoice(), s("EM|NUM|0.00"));
    EXPECT_EQ(ValesEmitidos({vale}), QStringList{s("30.00|7")});
    const QString numero =
        b.Valor(s("SELECT CM_NUM_VALE FROM TAB_VALE_COMPRA WHERE CM_STA_TUS = 'EMITIDO' AND CM_COD_VALE_COMPRA <> ?"), {vale})
            .toString()
            .trimmed();
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS, CM_VALOR_UTI, CM_VAL_TROCO, CM_TROCO FROM TAB_VALE_COMPRA "
                          "WHERE CM_COD_VALE_COMPRA = ?"),
                     {vale}),
              QStringList{s("UTILIZADO|50.00|30.00|Vale compra: ") + numero});
    EXPECT_EQ(Movimentos(), QStringList{});
}

} // namespace

namespace {

// An invoice paid by slips: the system-issued ones (with an our-number) open their output
// options once per instalment group, in the order of the list, after the commit; a slip typed
// in by hand opens none, nor does concluding again once they are processed.
TEST_F(TFixtureConcluiFatura, BoletosAbremOpcoesDeSaidaPorGrupo)
{
    Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_MAIL_CLI) VALUES (7, 'José', 'True', "
                 "'jose@exemplo.com.br')"));
    Fatura(100);
    const struct {
        double valor;
        const char *nosso, *parc;
    } pgts[] = {{30, "00012341", "B-1"}, {30, "00012342", "A-1"}, {20, "00012343", "B-1"}, {20, "", ""}};
    for (const auto& p : pgts) {
        const int cod = Pgt(s("BLT"), p.valor, false);
        Executa(b, s("UPDATE TAB_PGT_VND SET CM_NOS_NUM = ?, CM_COD_PARC = ?, CM_BCO_BLT = '341' WHERE CM_COD_PGT = ?"),
                {*p.nosso ? QVariant(s(p.nosso)) : QVariant(), *p.parc ? QVariant(s(p.parc)) : QVariant(), cod});
    }
    auto r = Recebimento();
    b.msg.respostas = {true};
    EXPECT_TRUE(r->Concluir());
    EXPECT_EQ(boletos, (QStringList{s("iCodCli=7 sEmail=jose@exemplo.com.br sCodParc=B-1 confirmada EM"),
                                    s("iCodCli=7 sEmail=jose@exemplo.com.br sCodParc=A-1 confirmada EM")}));
    EXPECT_EQ(NaoProcessados(), 0);

    boletos.clear();
    auto r2 = Recebimento();
    b.msg.respostas = {true};
    r2->Concluir();
    EXPECT_TRUE(boletos.isEmpty()) << boletos.join('\n').toStdString();
}

} // namespace
