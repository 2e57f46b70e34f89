// Loose receipts on a fresh database: saving with its refusals and rounding, the changes of status
// (cancel, send to the cash, receive, reopen) with their refusals, the printed receipt read back
// from its PDF with the payments of the invoice that received it, and the window driven offscreen.
#include "receivables/FrmDMImpRcbAvulso.h"
#include "receivables/FrmReciboAvulso.h"
#include "receivables/ReciboAvulso.h"
#include "reports/Relatorio.h"
#include "shell/DMPrincipal.h"
#include "shell/Editores.h"
#include "shell/Janelas.h"
#include "shell/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TFixtureReciboAvulso : public ::testing::Test {
protected:
    TTesteBanco b;
    QStringList janelas; // the windows the logic opened, with their options
    std::function<int(const QString&, const Janelas::Propriedades&)> aoAbrir;

    void SetUp() override
    {
        b.dm->iCodLogado = 3;
        b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 3, 56, 1)"));
    }
    TReciboAvulso Logica()
    {
        TReciboAvulso r(*b.dm);
        r.AbreJanela = [this](const QString& classe, const Janelas::Propriedades& props) {
            QStringList p;
            for (const auto& kv : props)
                p << QString::fromLatin1(kv.first) + QLatin1Char('=') + kv.second.toString();
            janelas << classe + QLatin1Char(' ') + p.join(QLatin1Char(','));
            return aoAbrir ? aoAbrir(classe, props) : int(QDialog::Rejected);
        };
        return r;
    }
    int Recibo(int cod, const QString& status, double valor = 100.0)
    {
        b.Sql(s("INSERT INTO TAB_REC_IBO (CM_COD_REC, CM_DAT_REC, CM_RAZ_SOC, CM_VAL_REC, CM_STA_TUS) "
                "VALUES (?, CURRENT_DATE, 'JOSÉ PAGADOR', ?, ?)"),
              {cod, valor, status});
        return cod;
    }
    void Fatura(int fatura, int rec, double total = 100)
    {
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_STA_TUS, CM_TOT_TAL) VALUES (?, 'EM', ?)"), {fatura, total});
        b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_REC_AVU) "
                "VALUES (?, ?, 'RECIBO', ?)"),
              {fatura * 10, fatura, rec});
    }
    void Pagamento(int pgt, int fatura, const QString& tipo, double valor, const QString& numChq = QString())
    {
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT, CM_DAT_PGT, CM_BOM_PAR, "
                "CM_NUM_CHQ, CM_NOM_BCO, CM_NUM_AGC, CM_BAX_PGT) VALUES (?, ?, ?, ?, CURRENT_DATE, CURRENT_DATE, ?, ?, '0123', 'S')"),
              {pgt, fatura, tipo, valor, numChq, numChq.isEmpty() ? QString() : s("BANCO DO BRASIL")});
    }
    QString Status(int cod) { return b.Valor(s("SELECT CM_STA_TUS FROM TAB_REC_IBO WHERE CM_COD_REC = ?"), {cod}).toString().trimmed(); }
    QString UltimaMsg() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    void Modo(const QString& modo) { b.Sql(s("UPDATE TAB_CON_FIG SET CM_ENV_CAIXA = ?"), {modo}); }
};

TEST_F(TFixtureReciboAvulso, SalvarConfereArredondaEEscreveExtenso)
{
    TReciboAvulso r = Logica();
    struct {
        QString nome;
        qint64 centavos;
        bool bSalva;
        QString msg;
    } casos[] = {
        {s("  "), 1000, false, s("O campo: RAZÃO SOCIAL/NOME - deve ser preenchido.")},
        {s("ANA"), 0, false, s("O valor do recibo deve ser maior que zero.")},
        {s("ANA"), qRound64(12.3456 * 100), true, QString()},
        {s("BIA"), 100000000, true, QString()},
    };
    for (const auto& c : casos) {
        TDadosReciboAvulso d = r.Novo();
        d.sRazao = c.nome;
        d.iValor = c.centavos;
        b.msg.ditas.clear();
        EXPECT_EQ(r.Salva(d), c.bSalva) << c.nome.toStdString();
        if (!c.bSalva) {
            EXPECT_EQ(UltimaMsg(), c.msg);
            continue;
        }
        const QVariantMap l = b.Linha(s("SELECT CM_VAL_REC, CM_VAL_EXT, CM_STA_TUS FROM TAB_REC_IBO WHERE CM_COD_REC = ?"), {d.iCodRec});
        EXPECT_EQ(l.value(s("CM_STA_TUS")).toString().trimmed(), s("EM ABERTO"));
        if (c.nome == s("ANA")) {
            EXPECT_DOUBLE_EQ(l.value(s("CM_VAL_REC")).toDouble(), 12.35);
            EXPECT_TRUE(l.value(s("CM_VAL_EXT")).toString().contains(s("Doze Reais"))) << l.value(s("CM_VAL_EXT")).toString().toStdString();
        } else {
            // Too large to be written in words: saved with the words empty.
            EXPECT_DOUBLE_EQ(l.value(s("CM_VAL_REC")).toDouble(), 1000000.0);
            EXPECT_TRUE(l.value(s("CM_VAL_EXT")).toString().isEmpty());
        }
    }
}

TEST_F(TFixtureReciboAvulso, EdicaoSoEmAbertoMesmoQuandoOutraEstacaoMudouAntes)
{
    TReciboAvulso r = Logica();
    Recibo(1, s("EM ABERTO"));
    TDadosReciboAvulso d = *r.Le(1);
    // Another station sent it to the cash after it was loaded here.
    b.Sql(s("UPDATE TAB_REC_IBO SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_REC = 1"));
    EXPECT_FALSE(r.PodeEditar(d));
    EXPECT_EQ(UltimaMsg(), s("Esse RECIBO está marcado como: CAIXA, Portanto não poderá ser alterado."));
    d.sRazao = s("OUTRO NOME");
    EXPECT_FALSE(r.Salva(d));
    EXPECT_EQ(b.Valor(s("SELECT CM_RAZ_SOC FROM TAB_REC_IBO WHERE CM_COD_REC = 1")).toString(), s("JOSÉ PAGADOR"));
}

// Each action on a receipt in a status, with the answer to its question: the status after it and
// the last thing told.
TEST_F(TFixtureReciboAvulso, MudancasDeStatusERecusas)
{
    enum Acao { Cancelar, Reabrir, Receber };
    struct {
        Acao acao;
        QString modo;
        QString de;
        bool resposta;
        QString para;
        QString msg;
    } casos[] = {
        {Cancelar, s(""), s("EM ABERTO"), true, s("CANCELADA"), s("Deseja cancelar esse RECIBO?")},
        {Cancelar, s(""), s("EM ABERTO"), false, s("EM ABERTO"), s("Deseja cancelar esse RECIBO?")},
        {Cancelar, s(""), s("CAIXA"), true, s("CAIXA"), s("Você só pode cancelar um RECIBO EM ABERTO.")},
        {Reabrir, s(""), s("CANCELADA"), true, s("EM ABERTO"), s("O RECIBO foi REABERTO com sucesso.")},
        {Reabrir, s(""), s("CANCELADA"), false, s("CANCELADA"), s("Deseja reabrir esse RECIBO?")},
        {Reabrir, s(""), s("EM ABERTO"), true, s("EM ABERTO"), s("Você só pode REABRIR um RECIBO CANCELADO.")},
        {Reabrir, s(""), s("FATURADA"), true, s("FATURADA"), s("A FATURA não foi encontrada.")},
        {Receber, s("QUESTIONAR"), s("EM ABERTO"), true, s("CAIXA"), s("Deseja enviar esse RECIBO ao caixa?")},
        {Receber, s("QUESTIONAR"), s("EM ABERTO"), false, s("EM ABERTO"), s("Deseja enviar esse RECIBO ao caixa?")},
        {Receber, s("QUESTIONAR"), s("CAIXA"), true, s("CAIXA"),
         s("Esse RECIBO está marcado como: CAIXA, Portanto não poderá ser alterado.")},
        {Receber, s("SELECIONAR"), s("EM ABERTO"), true, s("EM ABERTO"), s("Clique novamente em: RECEBER.")},
    };
    int cod = 100;
    for (const auto& c : casos) {
        ++cod;
        Recibo(cod, c.de);
        Modo(c.modo);
        b.msg.ditas.clear();
        b.msg.respostas = {c.resposta};
        TReciboAvulso r = Logica();
        if (c.acao == Cancelar)
            r.Cancela(cod);
        else if (c.acao == Reabrir)
            r.Reabrir(cod);
        else
            r.Receber(cod);
        EXPECT_EQ(Status(cod), c.para) << cod;
        EXPECT_EQ(UltimaMsg(), c.msg) << cod;
    }
    // Sending to the cash makes no invoice.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITENS_FATURA")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_REC_IBO WHERE CM_VAL_REC = 0")).toInt(), 0);
    const int zero = 900;
    Recibo(zero, s("EM ABERTO"), 0);
    Logica().Receber(zero);
    EXPECT_EQ(UltimaMsg(), s("Nenhum valor a ser recebido."));
}

TEST_F(TFixtureReciboAvulso, ReceberAgoraCriaOuMostraAFatura)
{
    Modo(s("AUTOMATICO"));
    b.dm->bSemCaixa = true;
    Recibo(1, s("EM ABERTO"));
    Recibo(2, s("EM ABERTO"));
    Fatura(50, 2);
    b.msg.respostas = {true, true};
    TReciboAvulso r = Logica();
    EXPECT_TRUE(r.Receber(1));
    EXPECT_TRUE(r.Receber(2));
    ASSERT_EQ(janelas.size(), 2);
    EXPECT_TRUE(janelas[0].startsWith(s("TFrmPgtFatura "))) << janelas[0].toStdString();
    EXPECT_TRUE(janelas[0].contains(s("iCodPK=1,sTipo=RECIBO,bCriaFatura=true"))) << janelas[0].toStdString();
    // An invoice holds receipt 2 already: it is shown, never a second one made.
    EXPECT_TRUE(janelas[1].contains(s("icodFatura=50,bVisualizar=true"))) << janelas[1].toStdString();
    EXPECT_FALSE(janelas[1].contains(s("bCriaFatura")));
}

TEST_F(TFixtureReciboAvulso, ReabrirRecebidoApagaAFaturaAntes)
{
    Recibo(1, s("FATURADA"));
    Fatura(50, 1);
    Pagamento(1, 50, s("DIN"), 100);
    b.Sql(s("INSERT INTO TAB_TROCO_FATURA (CM_COD_TROCO_FATURA, CM_COD_FATURA, CM_VAL_TROCO) VALUES (1, 50, 5)"));

    // The change dialog cancelled: nothing changes, invoice receiving is never opened.
    b.msg.respostas = {true};
    EXPECT_FALSE(Logica().Reabrir(1));
    EXPECT_EQ(UltimaMsg(), s("Usuário optou por CANCELAR o processo."));
    EXPECT_EQ(Status(1), s("FATURADA"));
    ASSERT_EQ(janelas.size(), 1);
    EXPECT_TRUE(janelas[0].startsWith(s("TFrmTrataTroco iCodFatura=50")));

    // Invoice receiving closed without deleting the invoice: the receipt stays received.
    aoAbrir = [](const QString&, const Janelas::Propriedades&) { return int(QDialog::Accepted); };
    b.msg.respostas = {true};
    EXPECT_FALSE(Logica().Reabrir(1));
    EXPECT_EQ(Status(1), s("FATURADA"));

    // Invoice receiving deleted the invoice: the receipt is open again.
    aoAbrir = [this](const QString& classe, const Janelas::Propriedades&) {
        if (classe == s("TFrmPgtFatura"))
            b.Sql(s("DELETE FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = 50"));
        return int(QDialog::Accepted);
    };
    b.msg.respostas = {true};
    EXPECT_TRUE(Logica().Reabrir(1));
    EXPECT_EQ(Status(1), s("EM ABERTO"));
    EXPECT_EQ(janelas.last(), s("TFrmPgtFatura icodFatura=50,bVisualizar=true,bApagarFatura=true"));
}

// Ticking and unticking "Baixa": the kinds that refuse, the right of screen 9, and the receipt
// that moves to "QUITADA" when its last open payment is settled.
TEST_F(TFixtureReciboAvulso, BaixaDosRecebimentos)
{
    // The signed-in user lacks the right to cancel a settlement.
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (2, 3, 9, 1)"));
    Recibo(1, s("FATURADA"));
    Fatura(50, 1);
    Pagamento(1, 50, s("DIN"), 20);
    Pagamento(2, 50, s("CAR"), 30);
    Pagamento(3, 50, s("BLT"), 50);
    b.Sql(s("UPDATE TAB_PGT_VND SET CM_BAX_PGT = 'N', CM_BOM_PAR = CURRENT_DATE + 30 WHERE CM_COD_PGT = 3"));
    const auto baixa = [this](int pgt) {
        return b.Valor(s("SELECT CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {pgt}).toString().trimmed();
    };
    struct {
        int pgt;
        bool bBaixa;
        QList<bool> respostas;
        bool bMuda;
        QString msg;
    } casos[] = {
        {1, false, {true}, false, s("Não é possivel alterar a baixa dos recebimentos em: DINHEIRO, VALE e PREVISTO.")},
        {2, false, {false}, false, s("Deseja cancelar essa BAIXA?")},
        {2, false, {true}, false, s("A BAIXA não foi cancelada.")},
    };
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        EXPECT_EQ(Logica().AlteraBaixa(c.pgt, c.bBaixa), c.bMuda) << c.pgt;
        EXPECT_EQ(UltimaMsg(), c.msg) << c.pgt;
        EXPECT_EQ(baixa(c.pgt), s("S"));
    }
    // The last open slip settled, today as its good-for date: the receipt is paid up, and the
    // slip's manual settlement follows.
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_TRUE(Logica().AlteraBaixa(3, true));
    EXPECT_EQ(baixa(3), s("S"));
    EXPECT_EQ(b.Valor(s("SELECT CM_BOM_PAR FROM TAB_PGT_VND WHERE CM_COD_PGT = 3")).toDate(), b.dm->DataServidor());
    EXPECT_EQ(b.Valor(s("SELECT CM_DAT_BXA FROM TAB_PGT_VND WHERE CM_COD_PGT = 3")).toDate(), b.dm->DataServidor());
    EXPECT_EQ(Status(1), s("QUITADA"));
    ASSERT_FALSE(janelas.isEmpty());
    EXPECT_EQ(janelas.last(), s("TFrmBaixaManualBlt iCodPgt=3"));
}

TEST_F(TFixtureReciboAvulso, BoletoSemBaixaLevaSuasTarifas)
{
    Recibo(1, s("QUITADA"));
    Fatura(50, 1, 50);
    Pagamento(3, 50, s("BLT"), 50);
    b.Sql(s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_COD_PGT, CM_VAL_LAN) VALUES (1, 3, 2.5)"));
    b.Sql(s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_COD_PGT, CM_VAL_LAN) VALUES (2, 4, 2.5)"));
    b.msg.respostas = {true};
    EXPECT_TRUE(Logica().AlteraBaixa(3, false));
    EXPECT_EQ(b.Valor(s("SELECT CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = 3")).toString().trimmed(), s("N"));
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_COD_CTA) FROM TAB_CAD_CTA")).toString(), s("2"));
    EXPECT_EQ(Status(1), s("FATURADA"));
}

TEST_F(TFixtureReciboAvulso, ImpressoMostraOsPagamentosDaFatura)
{
    Recibo(7, s("QUITADA"), 350);
    b.Sql(s("UPDATE TAB_REC_IBO SET CM_CNPJ = '11144477735', CM_PRO_VEN = 'ALUGUEL DO BOX' WHERE CM_COD_REC = 7"));
    Fatura(60, 7);
    Pagamento(1, 60, s("DIN"), 150);
    Pagamento(2, 60, s("CHQ"), 200, s("000321"));
    // A payment stored under the receipt's number but of no invoice of it is not this receipt's.
    TFrmDMImpRcbAvulso m(*b.dm);
    m.iCodRec = 7;
    ASSERT_TRUE(m.CarregaInfo());
    std::unique_ptr<TRelatorio> rel = m.Relatorio();
    ASSERT_NE(rel, nullptr) << m.Erro().toStdString();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(s("recibo.pdf"));
    ASSERT_TRUE(rel->GeraPDF(pdf)) << rel->Erro().toStdString();
    QProcess p;
    p.start(s("pdftotext"), {pdf, s("-")});
    ASSERT_TRUE(p.waitForFinished());
    const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const QString& t : {s("RECIBO"), s("JOSÉ PAGADOR"), s("111.444.777-35"), s("350,00"), s("ALUGUEL DO BOX"),
                             s("DINHEIRO"), s("150,00"), s("CHEQUE"), s("Nº: 000321 - BANCO DO BRASIL Ag: 0123"), s("200,00")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    EXPECT_LT(texto.indexOf(s("DINHEIRO")), texto.indexOf(s("CHEQUE")));
}

TEST_F(TFixtureReciboAvulso, JanelaNovaSalvaERecusaEdicaoEmCaixa)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmNovoRecAvulso>(janela, s("TFrmNovoRecAvulso"), *b.dm);
    ASSERT_NE(w, nullptr);
    // An empty table opens on a new receipt.
    EXPECT_TRUE(w->Editando());
    EXPECT_TRUE(w->Atual.Novo());
    DigitaEm(AchaControle<QLineEdit>(w, "EdtRazao"), s("MARIA CLARA"));
    DigitaEm(AchaControle<QLineEdit>(w, "EdtValor"), s("1.234,56"));
    AchaControle<QPushButton>(w, "BtnSalvar")->click();
    EXPECT_FALSE(w->Editando());
    const QVariantMap l = b.Linha(s("SELECT CM_COD_REC, CM_RAZ_SOC, CM_VAL_REC, CM_STA_TUS FROM TAB_REC_IBO"));
    EXPECT_EQ(l.value(s("CM_RAZ_SOC")).toString(), s("MARIA CLARA"));
    EXPECT_DOUBLE_EQ(l.value(s("CM_VAL_REC")).toDouble(), 1234.56);
    EXPECT_FALSE(AchaControle<QLineEdit>(w, "EdtExtenso")->text().isEmpty());
    EXPECT_FALSE(AchaControle<QPushButton>(w, "BtnReabrir")->isVisibleTo(w));

    // Sent to the cash elsewhere: typing is refused and the receipt shown as stored.
    b.Sql(s("UPDATE TAB_REC_IBO SET CM_STA_TUS = 'CAIXA'"));
    DigitaEm(AchaControle<QLineEdit>(w, "EdtRazao"), s("X"));
    EXPECT_EQ(UltimaMsg(), s("Esse RECIBO está marcado como: CAIXA, Portanto não poderá ser alterado."));
    EXPECT_FALSE(w->Editando());
    EXPECT_EQ(AchaControle<QLineEdit>(w, "EdtRazao")->text(), s("MARIA CLARA"));
    EXPECT_FALSE(AchaControle<QPushButton>(w, "BtnReceber")->isVisibleTo(w));

    // The search by number.
    DigitaEm(AchaControle<QLineEdit>(w, "EdtLocalizar"), s("abc"));
    w->EdtLocalizarReturn();
    EXPECT_EQ(UltimaMsg(), s("Digite apenas números no campo localizar."));
    DigitaEm(AchaControle<QLineEdit>(w, "EdtLocalizar"), s("999"));
    w->EdtLocalizarReturn();
    EXPECT_EQ(UltimaMsg(), s("Nenhum recibo localizado com esse número."));
    if (qEnvironmentVariableIsSet("QUELLOX_TELAS"))
        w->grab().save(qEnvironmentVariable("QUELLOX_TELAS") + s("/FrmNovoRecAvulso.png"));
}

} // namespace
