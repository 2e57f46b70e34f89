// The customer payments report over one customer's payments around the server's date: each row's
// situation, which rows each choice of "MOSTRAR PAGAMENTOS" lists and the four totals (a table of
// cases), the portfolio kind never listed, the invoice behind a payment, the report read back
// from its PDF, and the PDF mailed to a loopback SMTP server.
#include "core/Utf8.h"
#include "online/FrmEnviodeEmail.h"
#include "receivables/FrmRelatPgtCli.h"
#include "receivables/RelatPgtCli.h"
#include "context/DMPrincipal.h"
#include "ui/GrupoPeriodo.h"
#include "support/Ambiente.h"
#include "support/ContaSmtp.h"
#include "support/Janela.h"
#include "support/Pdf.h"
#include "support/ServidorSmtp.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RelatPgtCliTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> j;
    QDate hoje;

    void SetUp() override
    {
        hoje = b.dm->DataServidor();
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS, CM_CNPJ_CLI, CM_PES_SOA, CM_ATI_VO, CM_MAIL_CLI) "
                "VALUES (7, 'ANA LIMA', 'ANA PECAS', '11144477735', 'F', 'True', 'ana@cliente.com')"));
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_STA_TUS, CM_DAT_EMI, CM_TOT_TAL) "
                "VALUES (40, 400, 7, 'EM', CURRENT_DATE, 10)"));
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_STA_TUS, CM_DAT_EMI, CM_TOT_TAL) "
                "VALUES (41, 401, 7, 'EM', CURRENT_DATE, 10)"));
        b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_VALOR_DOC, CM_DES_CRI) "
                "VALUES (1, 40, 'AVULSO', 10, 'PINTURA')"));
        // key, kind, amount, settled, days from today to the payment and to its good-for date
        // (999: none)
        pgt(1, "DIN", 10, "N", 0, 999, 40);   // cash: good for its own day, open
        pgt(2, "CAR", 20, "N", 0, 0, 41);     // good for today: open
        pgt(3, "CAR", 40, "N", -1, -1, 41);   // yesterday: overdue
        pgt(4, "CHQ", 80, "S", -2, -5, 41);   // settled
        pgt(5, "BLT", 160, "N", 0, 999, 41);  // no good-for date: overdue
        pgt(6, "DPL", 320, "N", 0, -3, 41);   // portfolio: never
    }
    void pgt(int cod, const char* tipo, double valor, const char* baixa, int dias, int bom, int fatura)
    {
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, CM_COD_CLI, CM_DAT_PGT, CM_BOM_PAR, "
                "CM_BAX_PGT, CM_LAN_FLX, CM_PAR_CEL) VALUES (?, ?, ?, ?, 7, ?, ?, ?, 'S', '1/1')"),
              {cod, s(tipo), valor, fatura, QDateTime(hoje.addDays(dias), QTime(10, 0)),
               bom == 999 ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(hoje.addDays(bom)), s(baixa)});
    }
    TFrmRelatPgtCli* janela()
    {
        auto* w = MostraJanela<TFrmRelatPgtCli>(j, s("TFrmRelatPgtCli"), *b.dm);
        if (w)
            w->DefineCliente(7);
        return w;
    }
};

// The situations, the rows each status choice lists and the four totals, case by case.
TEST_F(RelatPgtCliTeste, SituacoesEscolhasETotais)
{
    EXPECT_EQ(TRelatPgtCli::Situacao(s("S"), hoje.addDays(-9), hoje), s("QUITADO"));
    EXPECT_EQ(TRelatPgtCli::Situacao(s("N"), hoje, hoje), s("EM ABERTO"));
    EXPECT_EQ(TRelatPgtCli::Situacao(s(""), hoje.addDays(-1), hoje), s("EM ATRASO"));
    EXPECT_EQ(TRelatPgtCli::Situacao(s("N"), QDate(), hoje), s("EM ATRASO"));

    struct TCaso {
        bool q, a, t;
        QList<int> linhas;
        qint64 grade, quitado, aberto, atraso;
    };
    const TCaso casos[] = {
        {true, true, true, {4, 3, 5, 1, 2}, 31000, 8000, 23000, 4000},
        {false, true, false, {1, 2}, 3000, 0, 23000, 0},
        {false, false, true, {3}, 4000, 0, 0, 4000},
        {false, true, true, {3, 5, 1, 2}, 23000, 0, 23000, 4000},
        {true, false, true, {4, 3}, 12000, 8000, 0, 4000},
        {false, false, false, {4, 3, 5, 1, 2}, 31000, 0, 0, 0},
    };
    TRelatPgtCli r(*b.dm);
    for (const TCaso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.q << c.a << c.t);
        TFiltroPgtCli f;
        f.iCodCli = 7;
        f.bSemPeriodo = true;
        f.bQuitados = c.q;
        f.bAberto = c.a;
        f.bAtraso = c.t;
        f.hoje = hoje;
        QList<int> linhas;
        for (const TLinhaPgtCli& l : r.Linhas(f))
            linhas << l.iCodPgt;
        EXPECT_EQ(linhas, c.linhas);
        const TTotaisPgtCli t = r.Totais(f);
        EXPECT_EQ(t.iGrade.Centavos(), c.grade);
        EXPECT_EQ(t.iQuitado.Centavos(), c.quitado);
        EXPECT_EQ(t.iAberto.Centavos(), c.aberto);
        EXPECT_EQ(t.iAtraso.Centavos(), c.atraso);
    }
}

// The window: the customer's masked CPF, the last box unticked ticks all three again, the
// payment's invoice and its items, and one whose invoice has no items stays closed.
TEST_F(RelatPgtCliTeste, JanelaEFatura)
{
    auto* w = janela();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->EdtCnpj->text(), s("111.444.777-35"));
    EXPECT_EQ(w->EdtFantasia->text(), s("ANA PECAS"));
    w->Periodo->chkignora->setChecked(true);
    w->Filtra();
    EXPECT_EQ(w->QryPgtsCli()->rowCount(), 5);
    EXPECT_EQ(w->EdtGrade->text(), s("310,00"));
    EXPECT_EQ(w->EdtAberto->text(), s("230,00"));
    EXPECT_EQ(w->EdtAtraso->text(), s("40,00"));
    EXPECT_EQ(w->QryPgtsCli()->item(0, 7)->text(), s("QUITADO"));

    w->ChkQuitados->setChecked(false);
    w->ChkAberto->setChecked(false);
    w->ChkAtraso->setChecked(false);
    w->Filtra();
    EXPECT_EQ(b.msg.Textos().last(), s("Necessário deixar alguma opção de: MOSTRAR - marcada."));
    EXPECT_TRUE(w->ChkQuitados->isChecked() && w->ChkAberto->isChecked() && w->ChkAtraso->isChecked());

    // Row 3 is the cash payment of invoice 40, row 0 the cheque of invoice 41 without items.
    ASSERT_TRUE(w->ExpandeFatura(3));
    ASSERT_EQ(w->QryFatura()->rowCount(), 1);
    EXPECT_EQ(w->QryFatura()->item(0, 1)->text(), s("400"));
    w->ExpandeItens();
    ASSERT_EQ(w->QryItens()->rowCount(), 1);
    EXPECT_EQ(w->QryItens()->item(0, 1)->text(), s("PINTURA"));
    EXPECT_FALSE(w->ExpandeFatura(0));
    EXPECT_EQ(b.msg.Textos().last(), s("Esse PAGAMENTO não possui uma fatura."));
}

// The report read back: the customer block, the totals as shown, the period line, the rows;
// without a customer only the notice. Then the same PDF mailed: the server gets it and the
// station's file is gone.
TEST_F(RelatPgtCliTeste, PdfEEmail)
{
    auto* w = MostraJanela<TFrmRelatPgtCli>(j, s("TFrmRelatPgtCli"), *b.dm);
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    EXPECT_FALSE(w->GeraRelatorio(TtipoRelatorios::tpGerarPDF, dir.filePath(s("x"))));
    EXPECT_EQ(b.msg.Textos().last(), s("Necessário selecionar um cliente antes de utilizar essa função."));
    EXPECT_FALSE(w->GeraRelatorio(TtipoRelatorios::tpPorMail));
    EXPECT_EQ(b.msg.Textos().last(), s("Necessário selecionar um cliente antes de utilizar essa função."));

    w->DefineCliente(7);
    w->Periodo->chkignora->setChecked(true);
    w->Filtra();
    ASSERT_TRUE(w->GeraRelatorio(TtipoRelatorios::tpGerarPDF, dir.filePath(s("PAGTOSCLI_7"))));
    EXPECT_EQ(b.msg.Textos().last(), s("Arquivo gerado com sucesso!"));
    const QString t = Pdf::Texto(dir.filePath(s("PAGTOSCLI_7.PDF")));
    for (const QString& x : {s("RELATÓRIO DE PAGAMENTOS DO CLIENTE"), s("ANA LIMA"), s("ANA PECAS"), s("111.444.777-35"),
                             s("PERÍODO DE: "), s("310,00"), s("80,00"), s("230,00"), s("40,00"), s("QUITADO"), s("EM ATRASO"),
                             s("DINHEIRO"), s("CHEQUE"), s("160,00")})
        EXPECT_TRUE(t.contains(x)) << x.toStdString() << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(s("320,00")));

    TServidorSmtp srv({TServidorSmtp::TTls::StartTls});
    ASSERT_TRUE(srv.Ouvindo());
    ContaSmtpDeTeste(b, srv, s("tpPagtosCli"), s("PAGAMENTOS"), s("Segue o relatório."));
    QString anexo;
    QuandoAbrir<TFrmEnviodeEmail>([&](TFrmEnviodeEmail* envio) {
        envio->EdtPara->setText(s("ana@cliente.com"));
        if (envio->Anexos().size() == 1)
            anexo = envio->Anexos().at(0)->caminho;
        envio->BtnEnviar->click();
        if (envio->isVisible())
            envio->reject();
    });
    EXPECT_TRUE(w->GeraRelatorio(TtipoRelatorios::tpPorMail));
    EXPECT_TRUE(QFileInfo(anexo).fileName().startsWith(s("PAGTOSCLI_7"))) << anexo.toStdString();
    EXPECT_FALSE(QFileInfo::exists(anexo));
    const auto recebidas = srv.Mensagens();
    ASSERT_EQ(recebidas.size(), 1) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_EQ(recebidas[0].para, QList<QByteArray>{"ana@cliente.com"});
    EXPECT_TRUE(recebidas[0].dados.contains("JVBERi0")); // "%PDF-" in base64
}

} // namespace

// The customer's document on the report as the register shows it: a CPF's digits, a CNPJ's
// letters and digits.
TEST(RelatPgtCliDocumento, CpfECnpjComoNoCadastro)
{
    const struct {
        const char* doc;
        const char* pessoa;
        const char* esperado;
    } casos[] = {{"12345678909", "F", "123.456.789-09"},
                 {"11222333000181", "J", "11.222.333/0001-81"},
                 {"12ABC34501DE35", "J", "12.ABC.345/01DE-35"},
                 {"12.abc.345/01de-35", "J", "12.ABC.345/01DE-35"}};
    for (const auto& c : casos)
        EXPECT_EQ(TRelatPgtCli::MascaraDocumento(QString::fromLatin1(c.doc), QString::fromLatin1(c.pessoa)), QString::fromLatin1(c.esperado)) << c.doc;
}
