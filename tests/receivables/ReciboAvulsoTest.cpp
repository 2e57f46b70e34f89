// Loose receipts on a fresh database: saving with its refusals and rounding, the changes of status
// (cancel, send to the cash, receive, reopen) with their refusals, the printed receipt read back
// from its PDF with the payments of the invoice that received it, a registered customer and one of
// its vehicles copied in, the vehicle chooser, and the windows driven offscreen.
#include "receivables/FrmDMImpRcbAvulso.h"
#include "receivables/FrmReciboAvulso.h"
#include "receivables/FrmSelVecCli.h"
#include "receivables/ReciboAvulso.h"
#include "receivables/SelVecCli.h"
#include "reports/Relatorio.h"
#include "context/ClienteBusca.h"
#include "context/Escolha.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/Pdf.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TFixtureReciboAvulso : public ::testing::Test {
protected:
    TTesteBanco b;
    QStringList janelas; // the windows the logic opened, with their options
    std::function<Janelas::TResposta(const QString&, const Janelas::Propriedades&)> aoAbrir;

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
            return aoAbrir ? aoAbrir(classe, props) : Janelas::TResposta(QDialog::Rejected);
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
        d.iValor = TCentavos::DeCentavos(c.centavos);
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

// A received receipt whose invoice also holds a sale declared by an NFC-e the authority holds is not
// reopened: the invoice would be deleted and the sale billed and declared again. A cancelled NFC-e
// lets it through.
TEST_F(TFixtureReciboAvulso, ReabrirRecusadoComNFCeNaAutoridade)
{
    Recibo(1, s("FATURADA"));
    Fatura(50, 1);
    Pagamento(1, 50, s("DIN"), 100);
    b.Sql(s("INSERT INTO TAB_CTR_NFCE (CM_COD_DANFE, CM_COD_FATURA) VALUES (901, 50)"));
    b.Sql(s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_NUM_NF) VALUES (901, '65', 77)"));
    b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (1, 901, 'AT')"));
    const struct {
        const char* lote;
        const char* aviso; // empty when the reopening goes on
    } casos[] = {
        {"AT", "Essa fatura tem a NFC-e nº 77 AUTORIZADA.\rCancele a NFC-e pelo CONTROLE DE NFC-E antes de reabrir a fatura."},
        {"EV", "Essa fatura tem a NFC-e nº 77 ENVIADA à SEFAZ.\rCancele a NFC-e pelo CONTROLE DE NFC-E antes de reabrir a fatura."},
        {"CN", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lote);
        b.Sql(s("UPDATE TAB_LOTE_DANFE SET CM_STA_TUS = ? WHERE CM_COD_DANFE = 901"), {s(c.lote)});
        janelas.clear();
        b.msg.ditas.clear();
        b.msg.respostas = {false}; // "Deseja continuar?" answered No once asked
        EXPECT_FALSE(Logica().Reabrir(1));
        ASSERT_FALSE(b.msg.ditas.isEmpty());
        if (*c.aviso) {
            EXPECT_EQ(b.msg.ditas.first().texto, s(c.aviso));
            EXPECT_EQ(b.msg.ditas.size(), 1);
        } else {
            EXPECT_TRUE(b.msg.ditas.first().texto.startsWith(s("Essa função irá reabrir o RECIBO.")));
        }
        EXPECT_TRUE(janelas.isEmpty());
        EXPECT_EQ(Status(1), s("FATURADA"));
    }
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
    const QString texto = Pdf::Texto(pdf).simplified();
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

// ---- a registered customer and its vehicles copied in ------------------------------------------

class TFixtureVeiculoRecibo : public TFixtureReciboAvulso {
protected:
    void SetUp() override
    {
        b.SemMontadorasEBancosIniciais(); // the makers and banks of this fixture only
        TFixtureReciboAvulso::SetUp();
        b.Sql(s("INSERT INTO TAB_MONTADORA VALUES (10, 'FIAT')"));
        b.Sql(s("INSERT INTO TAB_MODELO_VEICULO VALUES (100, 'UNO', 10)"));
        b.Sql(s("INSERT INTO TAB_MODELO_VEICULO VALUES (101, 'PALIO', 10)"));
        b.Sql(s("INSERT INTO TAB_VERSAO_VEICULO VALUES (1000, 'MILLE 1.0', 10, 100)"));
        b.Sql(s("INSERT INTO TAB_VERSAO_VEICULO VALUES (1001, 'PADRAO', 10, 101)"));
        b.Sql(s("INSERT INTO TAB_CAD_COR (CM_COD_COR, CM_COR) VALUES (1, 'PRATA')"));
        b.Sql(s("INSERT INTO TAB_CAD_COR (CM_COD_COR, CM_COR) VALUES (2, 'AZUL')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_IE_CLI, CM_END_CLI, CM_NUM_END, "
                "CM_COM_PLE, CM_MAIL_CLI, CM_TEL1_CLI) VALUES (500, 'OFICINA DO JOÃO', '11144477735', '12345', "
                "'RUA DAS FLORES', '10', 'SALA 2', 'JOAO@EXEMPLO.COM', '(11)99999-0000')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (501, 'OUTRO CLIENTE')"));
        // The name copies of the rows differ from the tables: the texts come from the codes.
        veiculo(1, 500, s("ABC1234"), 100, 1000, 1, s("F-01"), 2015);
        veiculo(2, 500, s("XYZ9876"), 101, 1001, 2, s("F-02"), 2020);
        veiculo(3, 501, s("ABC5555"), 100, 1000, 1, s("F-03"), 2018);
    }
    void veiculo(int ctr, int cli, const QString& placa, int modelo, int versao, int cor, const QString& frota, int ano)
    {
        b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_COD_MONTADORA, CM_COD_MODELO, "
                "CM_MODELO, CM_COD_VERSAO, CM_VERSAO, CM_COD_COR, CM_COR_VEC, CM_FRO_TA, CM_ANO_MODELO) "
                "VALUES (?, ?, ?, 10, ?, 'COPIA VELHA', ?, 'COPIA VELHA', ?, 'COPIA VELHA', ?, ?)"),
              {ctr, cli, placa, modelo, versao, cor, frota, ano});
    }
    // The finder answers customer 500; the chooser is answered by `aoEscolher` (its options
    // recorded in `janelas`).
    std::function<Janelas::TResposta()> aoEscolher;
    void Abridor()
    {
        aoAbrir = [this](const QString& classe, const Janelas::Propriedades&) {
            if (classe == s("TFrmLoccli"))
                return Janelas::TResposta(QDialog::Accepted, QVariant::fromValue(TClienteBusca{500, {}}));
            return aoEscolher ? aoEscolher() : Janelas::TResposta(QDialog::Rejected);
        };
    }
    static QList<int> Codigos(const QSqlQueryModel& m)
    {
        QList<int> r;
        for (int i = 0; i < m.rowCount(); ++i)
            r << m.index(i, TVeiculosCli::colCodCtr).data().toInt();
        return r;
    }
};

TEST(ReciboAvulsoVeiculo, TextoDoModeloEVersao)
{
    struct {
        QString modelo, versao, texto;
    } casos[] = {
        {s("UNO"), s("MILLE 1.0"), s("UNO MILLE 1.0")},
        {s("UNO"), s("PADRAO"), s("UNO")},
        {s("UNO"), s("PADRAO 1.0"), s("UNO PADRAO 1.0")}, // only a version of exactly "PADRAO" goes
        {s("GOL"), s("NAO DEFINIDA"), s("GOL")},
        {s("NAO DEFINIDA"), s("G5 1.6"), s("G5 1.6")},
        {s("NAO DEFINIDA"), s("NAO DEFINIDA"), s("")},
        {s("UNO"), s(""), s("UNO")},
        {s(""), s(""), s("")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TReciboAvulso::TextoVeiculo(c.modelo, c.versao), c.texto)
            << c.modelo.toStdString() << " / " << c.versao.toStdString();
}

// The chooser's list: the customer's own vehicles only, kept by the text in one box, the text
// matched as it stands (never as SQL or a pattern), and the refusal without a vehicle.
TEST_F(TFixtureVeiculoRecibo, SeletorFiltraPeloTextoERecusaSemVeiculo)
{
    TSelVecCli sel(*b.dm);
    QSqlQueryModel m;
    struct {
        TVeiculosCli::TFiltro filtro;
        QList<int> codigos;
    } casos[] = {
        {{}, {2, 1}}, // by model: PALIO, UNO
        {{s("UN"), {}, {}}, {1}},
        {{s("pal"), {}, {}}, {2}},
        {{{}, s("98"), {}}, {2}},
        {{{}, s("555"), {}}, {}}, // another customer's plate
        {{{}, {}, s("F-01")}, {1}},
        {{{}, s("ABC%"), {}}, {}},
        {{{}, s("_BC"), {}}, {}},
        {{s("' OR 1=1 --"), {}, {}}, {}},
        {{{}, s("ABC1234 COM TEXTO A MAIS"), {}}, {}}, // longer than the column
    };
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        sel.Lista(m, 500, c.filtro);
        EXPECT_EQ(Codigos(m), c.codigos) << (c.filtro.sVeiculo + c.filtro.sPlaca + c.filtro.sFrota).toStdString();
        EXPECT_TRUE(b.msg.ditas.isEmpty());
    }
    sel.Lista(m, 500);
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.index(0, TVeiculosCli::colModelo).data().toString(), s("PALIO"));
    EXPECT_EQ(m.index(0, TVeiculosCli::colVersao).data().toString(), s("PADRAO"));
    EXPECT_EQ(m.index(0, TVeiculosCli::colCor).data().toString(), s("AZUL"));

    EXPECT_EQ(sel.Seleciona(0), std::nullopt);
    EXPECT_EQ(UltimaMsg(), s("Nenhum veículo selecionado."));
    EXPECT_EQ(b.msg.ditas.last().titulo, s("Aviso"));
    EXPECT_EQ(sel.Seleciona(2), 2);
}

// The customer's texts always; a vehicle's only when the user wants one and the chooser left one.
TEST_F(TFixtureVeiculoRecibo, CopiaClienteComESemVeiculo)
{
    Abridor();
    struct {
        const char* caso;
        bool bQuerVeiculo;
        int iEscolhido; // what the chooser answers; 0: closed without a choice
        QString veiculo, ano, cor, placa;
    } casos[] = {
        {"no vehicle wanted", false, 0, s("VELHO"), s("1999"), s("VERDE"), s("OLD0000")},
        {"chooser closed without one", true, 0, s("VELHO"), s("1999"), s("VERDE"), s("OLD0000")},
        {"UNO chosen", true, 1, s("UNO MILLE 1.0"), s("2015"), s("PRATA"), s("ABC1234")},
        {"PALIO PADRAO chosen", true, 2, s("PALIO"), s("2020"), s("AZUL"), s("XYZ9876")},
    };
    for (const auto& c : casos) {
        TDadosReciboAvulso r = Logica().Novo();
        r.sVeiculo = s("VELHO");
        r.sAno = s("1999");
        r.sCor = s("VERDE");
        r.sPlaca = s("OLD0000");
        aoEscolher = [&c] {
            return c.iEscolhido > 0 ? Janelas::TResposta(QDialog::Accepted, c.iEscolhido) : Janelas::TResposta(QDialog::Rejected);
        };
        janelas.clear();
        b.msg.ditas.clear();
        b.msg.respostas = {true, c.bQuerVeiculo};
        EXPECT_TRUE(Logica().CopiaCliente(r)) << c.caso;
        EXPECT_EQ(r.sRazao, s("OFICINA DO JOÃO")) << c.caso;
        EXPECT_EQ(r.sEmail, s("joao@exemplo.com")) << c.caso;
        EXPECT_EQ(r.sCmpEnd, s("SALA 2")) << c.caso;
        EXPECT_EQ(UltimaMsg(), s("Deseja selecionar os dados de algum veículo do cliente?")) << c.caso;
        EXPECT_EQ(janelas.size(), c.bQuerVeiculo ? 2 : 1) << c.caso;
        if (c.bQuerVeiculo)
            EXPECT_EQ(janelas.last(), s("TFrmSelVecCli iCodCli=500")) << c.caso;
        EXPECT_EQ(r.sVeiculo, c.veiculo) << c.caso;
        EXPECT_EQ(r.sAno, c.ano) << c.caso;
        EXPECT_EQ(r.sCor, c.cor) << c.caso;
        EXPECT_EQ(r.sPlaca, c.placa) << c.caso;
    }
    // Copying stores nothing: the receipt is written by its save.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_REC_IBO")).toInt(), 0);
}

TEST_F(TFixtureVeiculoRecibo, JanelaDoSeletorFiltraComEnterERecusaSemVeiculo)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmSelVecCli>(janela, s("TFrmSelVecCli"), *b.dm, nullptr, {{"iCodCli", 500}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("Selecionar veículo do cliente"));
    EXPECT_EQ(AchaControle<QPushButton>(w, "BtnSelecionar")->text(), s("Selecionar esse veículo "));
    auto* grade = AchaControle<QTableView>(w, "DBGridVec");
    auto* placa = AchaControle<QLineEdit>(w, "EdtPlaca");
    auto* modelo = AchaControle<QLineEdit>(w, "EdtVeiculo");
    EXPECT_EQ(Codigos(*w->QryVec), (QList<int>{2, 1}));
    QStringList titulos;
    for (int v = 0; v < w->QryVec->columnCount(); ++v) {
        const int c = grade->horizontalHeader()->logicalIndex(v);
        if (!grade->isColumnHidden(c))
            titulos << w->QryVec->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titulos, (QStringList{s("Modelo"), s("Versão"), s("Placa"), s("Cor"), s("Frota")}));

    // Typing alone does not list; Enter does, in upper case.
    DigitaEm(placa, s("xyz"));
    EXPECT_EQ(placa->text(), s("XYZ"));
    EXPECT_EQ(w->QryVec->rowCount(), 2);
    QTest::keyClick(placa, Qt::Key_Return);
    EXPECT_EQ(Codigos(*w->QryVec), QList<int>{2});
    EXPECT_TRUE(w->isVisible());

    // Entering the model box empties the plate box.
    DigitaEm(modelo, s("FUSCA"));
    EXPECT_TRUE(placa->text().isEmpty());
    QTest::keyClick(modelo, Qt::Key_Return);
    EXPECT_EQ(w->QryVec->rowCount(), 0);
    AchaControle<QPushButton>(w, "BtnSelecionar")->click();
    EXPECT_EQ(UltimaMsg(), s("Nenhum veículo selecionado."));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->Escolha().isValid());

    // A double click on a row chooses it.
    DigitaEm(modelo, s("UNO"));
    QTest::keyClick(modelo, Qt::Key_Return);
    ASSERT_EQ(Codigos(*w->QryVec), QList<int>{1});
    const QModelIndex i = w->QryVec->index(0, TVeiculosCli::colPlaca);
    const QPoint ponto = grade->visualRect(i).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(w->Escolha(), QVariant(1));
}

// The receipt window: the customer copied in, the real chooser opened by its class name and
// answered with Enter on a row, and the vehicle's texts shown in the receipt being edited.
TEST_F(TFixtureVeiculoRecibo, JanelaDoReciboMostraOVeiculoEscolhido)
{
    Recibo(1, s("EM ABERTO"));
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmNovoRecAvulso>(janela, s("TFrmNovoRecAvulso"), *b.dm);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Atual.iCodRec, 1);
    w->Recibo.AbreJanela = [this, w](const QString& classe, const Janelas::Propriedades& props) {
        if (classe == s("TFrmLoccli"))
            return Janelas::TResposta(QDialog::Accepted, QVariant::fromValue(TClienteBusca{500, {}}));
        return Janelas::AbreEscolha(classe, *b.dm, w, props);
    };
    bool bAbriu = false;
    QuandoAbrir<TFrmSelVecCli>([&bAbriu](TFrmSelVecCli* j) {
        bAbriu = true;
        EXPECT_EQ(j->iCodCli, 500);
        EXPECT_EQ(j->QryVec->rowCount(), 2);
        j->DBGridVec->selectRow(1); // UNO
        QTest::keyClick(j->DBGridVec, Qt::Key_Return);
        if (j->isVisible()) {
            ADD_FAILURE() << "the chooser stayed open";
            j->reject();
        }
    });
    b.msg.respostas = {true, true};
    AchaControle<QPushButton>(w, "BtnSelCli")->click();
    EXPECT_TRUE(bAbriu);
    EXPECT_TRUE(w->Editando());
    EXPECT_EQ(AchaControle<QLineEdit>(w, "EdtRazao")->text(), s("OFICINA DO JOÃO"));
    EXPECT_EQ(AchaControle<QLineEdit>(w, "EdtVeiculo")->text(), s("UNO MILLE 1.0"));
    EXPECT_EQ(AchaControle<QLineEdit>(w, "EdtAno")->text(), s("2015"));
    EXPECT_EQ(AchaControle<QLineEdit>(w, "EdtCor")->text(), s("PRATA"));
    EXPECT_EQ(AchaControle<QLineEdit>(w, "EdtPlaca")->text(), s("ABC1234"));
    // Saved as shown.
    AchaControle<QPushButton>(w, "BtnSalvar")->click();
    const QVariantMap l = b.Linha(s("SELECT CM_RAZ_SOC, CM_VEC, CM_ANO_VEC, CM_COR_VEC, CM_PLC_VEC FROM TAB_REC_IBO WHERE CM_COD_REC = 1"));
    EXPECT_EQ(l.value(s("CM_RAZ_SOC")).toString(), s("OFICINA DO JOÃO"));
    EXPECT_EQ(l.value(s("CM_VEC")).toString(), s("UNO MILLE 1.0"));
    EXPECT_EQ(l.value(s("CM_ANO_VEC")).toString(), s("2015"));
    EXPECT_EQ(l.value(s("CM_COR_VEC")).toString(), s("PRATA"));
    EXPECT_EQ(l.value(s("CM_PLC_VEC")).toString(), s("ABC1234"));
}

} // namespace
