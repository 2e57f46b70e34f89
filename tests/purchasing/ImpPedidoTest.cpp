// A purchase order's outputs: safe file names from its free-text number, the report read back
// from its PDF, the spreadsheet read back by openpyxl (its total over every item row), and the
// e-mail with the spreadsheet received by a local SMTP server, its file gone afterwards.
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "online/FrmEnviodeEmail.h"
#include "context/DMPrincipal.h"
#include "reports/Relatorio.h"
#include "purchasing/ImpPedido.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/Pdf.h"
#include "support/SenhasTeste.h"
#include "support/ContaSmtp.h"
#include "support/ServidorSmtp.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ImpPedidoNomes, TheNumberBecomesASafeFileName)
{
    EXPECT_EQ(ImpPedido::NomeArquivo(QString()), s("PEDIDO_"));
    EXPECT_EQ(ImpPedido::NomeArquivo(s(" 77 ")), s("PEDIDO_77"));
    EXPECT_EQ(ImpPedido::NomeArquivo(s("../../etc/x")), s("PEDIDO_______etc_x"));
    EXPECT_EQ(ImpPedido::NomeArquivo(s("A-1\\2 3")), s("PEDIDO_A-1_2_3"));
}

class ImpPedidoTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir pasta;

    void pedido(int nItens, const char* sNr = "P-1/2")
    {
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_FAN_TAS, CM_TEL1_FOR, CM_MAIL_FOR) "
                "VALUES (4, 'DISTRIBUIDORA SUL LTDA', 'DISTRISUL', '(51) 3333-0000', 'vendas@distrisul.test')"));
        b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (1, 'BOSCH')"));
        b.Sql(s("INSERT INTO TAB_CAD_PED (CM_COD_PED, CM_FOR_NEC, CM_NR_PED, CM_DAT_PED, CM_TOT_PED, CM_COD_FOR, CM_SIT_CAO, CM_ORI_GEM, "
                "CM_COD_ORG, CM_DADOS_VEC, CM_VEC, CM_CAM_BIO) VALUES (10, 'DISTRIBUIDORA SUL LTDA', ?, ?, 0, 4, 'CRIADO', 'SERVIÇO', 20, "
                "'S', 'GOL 1.6', 'AUT')"),
              {s(sNr), QDate(2026, 12, 1)});
        for (int i = 1; i <= nItens; ++i) {
            b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS, CM_COD_AUT, CM_COD_FAB) "
                    "VALUES (?, ?, 'UN', 'AT', ?, 1)"),
                  {i, s("PRODUTO %1").arg(i), s("L%1").arg(i)});
            b.Sql(s("INSERT INTO TAB_ITE_PED (CM_COD_ITE_PED, CM_COD_PED, CM_COD_EST, CM_COD_PEC, CM_DES_ITE, CM_QTD_PEC, CM_QTD_ENTR, "
                    "CM_UNI_DAD_ENTR, CM_VAL_UNI, CM_VAL_TOT) VALUES (?, 10, ?, ?, ?, ?, ?, 'CX', 2.5, ?)"),
                  {i, i, s("F%1").arg(i), s("PRODUTO %1").arg(i), i, i, 2.5 * i});
        }
    }
    // The sheet as openpyxl reads it: each cell written, by its name, formulas as their text.
    QJsonObject leSheet(const QString& arquivo)
    {
        // Debian's own interpreter, where python3-openpyxl installs.
        QProcess p;
        p.start(QFile::exists(s("/usr/bin/python3")) ? s("/usr/bin/python3") : s("python3"), {s("-c"), s("import json,sys,openpyxl\n"
                                          "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                          "d={c.coordinate:c.value for r in ws.iter_rows() for c in r if c.value is not None}\n"
                                          "d['_merged']=sorted(str(m) for m in ws.merged_cells.ranges)\n"
                                          "print(json.dumps(d,default=str))"),
                                arquivo});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }
};

TEST_F(ImpPedidoTeste, TheReportShowsTheSupplierTheVehicleAndTheItems)
{
    pedido(2);
    for (const char* cfg : {"N", "L"}) {
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_INC_COD_AUT = ?"), {s(cfg)});
        TFrmDMImpPedido rel(*b.dm, 10, 4);
        const QString arq = pasta.filePath(s("pedido_%1.pdf").arg(s(cfg)));
        ASSERT_TRUE(rel.GerarPDF(arq)) << rel.Erro().toStdString();
        EXPECT_EQ(rel.Layout(), cfg[0] == 'N' ? s("PedidoProd") : s("PedidoProdCodLoja"));
        const QString t = Pdf::Texto(TRelatorio::CaminhoPDF(arq));
        for (const char* esperado : {"PEDIDO DE PRODUTOS", "DISTRIBUIDORA SUL LTDA", "P-1/2", "GOL 1.6", "AUTOMATICO", "PRODUTO 1",
                                     "PRODUTO 2", "BOSCH", "Total de itens do pedido:"})
            EXPECT_TRUE(t.contains(s(esperado))) << cfg << " " << esperado << "\n" << t.toStdString();
        EXPECT_EQ(t.contains(s("CÓD. LOJA")), cfg[0] == 'L') << t.toStdString();
        EXPECT_EQ(t.contains(s("L2")), cfg[0] == 'L');
    }
}

TEST_F(ImpPedidoTeste, TheSheetTotalsEveryItemRowWritten)
{
    pedido(140);
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_INC_COD_AUT = 'L'"));
    TSaidasPedido saidas(*b.dm, nullptr, true);
    QString arquivo;
    saidas.EscolheXLS = [&](const QString& sSugerido) {
        EXPECT_EQ(sSugerido, s("PEDIDO_P-1_2.xlsx"));
        return arquivo = pasta.filePath(sSugerido);
    };
    saidas.SalvaXLS(10);
    EXPECT_EQ(b.msg.ditas.value(0).texto, s("Arquivo salvo com sucesso!"));
    const QJsonObject c = leSheet(arquivo);
    EXPECT_EQ(c.value(s("A1")).toString(), s("EMPRESA"));
    EXPECT_EQ(c.value(s("A7")).toString(), s("DISTRIBUIDORA SUL LTDA"));
    EXPECT_EQ(c.value(s("G7")).toString(), s("vendas@distrisul.test"));
    EXPECT_EQ(c.value(s("C11")).toString(), s("01/12/2026"));
    EXPECT_EQ(c.value(s("F11")).toString(), s("SEM PREVISÃO"));
    EXPECT_EQ(c.value(s("G11")).toString(), s("=SUM(G15:G154)"));
    EXPECT_EQ(c.value(s("D14")).toString(), s("CÓD. LOJA"));
    EXPECT_EQ(c.value(s("A15")).toString(), s("PRODUTO 1"));
    EXPECT_EQ(c.value(s("B15")).toString(), s("CX"));
    EXPECT_EQ(c.value(s("C15")).toString(), s("F1"));
    EXPECT_EQ(c.value(s("D15")).toString(), s("L1"));
    EXPECT_EQ(c.value(s("E150")).toDouble(), 136);
    EXPECT_EQ(c.value(s("G154")).toString(), s("=E154*F154"));
    EXPECT_EQ(c.value(s("H154")).toString(), s("BOSCH"));
    EXPECT_FALSE(c.contains(s("F15"))); // the supplier's to fill
    EXPECT_FALSE(c.contains(s("A155")));
    const QJsonArray m = c.value(s("_merged")).toArray();
    for (const char* r : {"A1:G1", "A13:H13", "C11:E11", "C7:E7", "D2:E2"})
        EXPECT_TRUE(m.contains(s(r))) << r;

    // Saying No to the replacement keeps the file.
    b.msg.ditas.clear();
    saidas.SalvaXLS(10);
    EXPECT_EQ(b.msg.ditas.value(1).texto, s("Arquivo NÃO foi gerado."));
}

TEST_F(ImpPedidoTeste, OneHundredThirtySixItemsFillRowsFifteenToOneHundredFifty)
{
    pedido(136);
    TSaidasPedido saidas(*b.dm, nullptr, false);
    const QString arquivo = pasta.filePath(s("p.xlsx"));
    saidas.EscolheXLS = [&](const QString&) { return arquivo; };
    saidas.SalvaXLS(10);
    const QJsonObject c = leSheet(arquivo);
    EXPECT_EQ(c.value(s("G11")).toString(), s("=SUM(G15:G150)"));
    EXPECT_EQ(c.value(s("A150")).toString(), s("PRODUTO 136"));
    EXPECT_EQ(c.value(s("D14")).toString(), s("CÓD. LOJA"));
    EXPECT_FALSE(c.contains(s("D15"))); // the extra columns are the control window's
    EXPECT_FALSE(c.contains(s("H15")));
}

TEST_F(ImpPedidoTeste, TheSheetGoesByEmailAndItsFileIsGoneAfterwards)
{
    pedido(3);
    TServidorSmtp srv(SmtpComTls());
    UsuarioNaContaPadraoSmtp(b, srv.Porta());
    b.dm->sLogado = s("MARIA");
    QStringList anexos;
    QString sArquivo;
    QuandoAbrir<TFrmEnviodeEmail>([&](TFrmEnviodeEmail* e) {
        for (int i = 0; i < e->ListAnexos->count(); ++i)
            anexos << e->ListAnexos->item(i)->text();
        if (!e->Anexos().isEmpty())
            sArquivo = e->Anexos().first()->caminho;
        e->EdtPara->setText(s("vendas@distrisul.test"));
        e->BtnEnviar->click();
        if (e->isVisible())
            e->reject();
    });
    b.msg.respostas = {true};
    TSaidasPedido saidas(*b.dm, nullptr, true);
    saidas.EnviaEmail(10, true);
    ASSERT_EQ(anexos, QStringList{s("PEDIDO_P-1_2.xlsx")}) << b.msg.Textos().join(s("|")).toStdString();
    const auto recebidas = srv.Mensagens();
    ASSERT_EQ(recebidas.size(), 1) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_TRUE(recebidas[0].dados.contains("PEDIDO_P-1_2.xlsx"));
    EXPECT_TRUE(recebidas[0].para.contains("vendas@distrisul.test"));
    EXPECT_FALSE(sArquivo.isEmpty());
    EXPECT_FALSE(QFile::exists(sArquivo));
    EXPECT_TRUE(b.msg.Textos().contains(s("Alterar o a situação desse pedido para: ENVIADO?")));
    EXPECT_EQ(b.Valor(s("SELECT CM_SIT_CAO FROM TAB_CAD_PED WHERE CM_COD_PED = 10")).toString(), s("ENVIADO"));
}

} // namespace
