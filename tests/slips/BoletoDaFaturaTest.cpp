// A new invoice received by slip through the invoice receiving's logic, on a fresh database: the
// slips are issued before the invoice has its number, and every slip names the invoice once it is
// concluded: the issued rows, the slips rebuilt for a print or a remittance, and the PDF printed.
#include "invoicing/PgtFatura.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "layouts/boleto/Boleto.h"
#include "orders/BaseOs.h"
#include "posting/Querys1.h"
#include "slips/Boletos.h"
#include "slips/ConfigBlt.h"
#include "slips/EmiteBoleto.h"
#include "slips/FrmOptionImpBoleto.h"
#include "slips/OptionImpBoleto.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/Pdf.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace boleto_da_fatura_teste {

constexpr int kCliFatura = 910;
constexpr int kContaFatura = 21;
constexpr int kCaixaFatura = 52;
constexpr int kOsFatura = 30;

// The shop's Itaú account with its registered CNAB 400 slip settings, saved as the settings
// window saves them, and the paying customer living in that district; the settings' code.
int ContaItauDaFatura(TTesteBanco& b, const char* bairro)
{
    b.Sql(s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO, CM_CTA_INT) VALUES (?, 'ITAU', 'ITAU', 'N')"),
          {kContaFatura});
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_CNPJ_CLI, CM_END_CLI, CM_NUM_END, CM_BAI_CLI, "
            "CM_CID_CLI, CM_UF_CLI, CM_CEP_CLI) VALUES (?, 'MARIA SOUZA', 'True', '111.444.777-35', 'RUA A', '10', ?, "
            "'SAO PAULO', 'SP', '01000-000')"),
          {kCliFatura, s(bairro)});
    TConfigBLT config(*b.dm);
    Boletos::TLinha cfg = config.Novo();
    const QList<QPair<const char*, QVariant>> valores = {
        {"CM_NOM_CFG", s("ITAU")},    {"CM_COD_BCO", s("341")},      {"CM_NUM_CRT", s("109")},   {"CM_AGC_BCO", s("0057")},
        {"CM_DIG_AGC", s("1")},       {"CM_CTA_COR", s("12345")},    {"CM_DIG_CTA", s("7")},     {"CM_ESP_CIE", s("DM")},
        {"CM_RAZ_SOC", s("OFICINA")}, {"CM_CNPJ", s("11222333000181")}, {"CM_END", s("RUA B")}, {"CM_NUM_END", s("1")},
        {"CM_BAI", s("CENTRO")},      {"CM_CID", s("SAO PAULO")},    {"CM_UF", s("SP")},         {"CM_CEP", s("01000000")},
        {"CM_COD_BCO_CTA", kContaFatura}, {"CM_BLT_REG", s("S")},    {"CM_CNAB", s("400")}};
    for (const auto& [k, v] : valores)
        cfg.insert(s(k), v);
    QString campo;
    return config.Salva(cfg, campo);
}

} // namespace boleto_da_fatura_teste

using namespace boleto_da_fatura_teste;

TEST(BoletoDaFatura, CadaBoletoDeUmaFaturaNovaNomeiaAFatura)
{
    TTesteBanco b;
    b.dm->bCancelaRandom = true;
    b.dm->iCodLogado = 3;
    b.dm->sLogado = s("CAIXA1");
    const int iCfg = ContaItauDaFatura(b, "CENTRO");
    ASSERT_GT(iCfg, 0) << b.msg.Textos().join('\n').toStdString();

    // an order of 300,00 the cash took into a new invoice, without a number yet
    b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) VALUES (?, 'Caixa', 'A', 'A', "
            "'N')"),
          {kCaixaFatura});
    const int dia = b.dm->Incrementa(s("TAB_DIA_CXA"), s("CM_COD_DIA_CXA"));
    b.Sql(s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (?, ?, CURRENT_DATE, 'ABERTO')"),
          {dia, kCaixaFatura});
    BaseOs::Os(b, kOsFatura, s("FATURADA"));
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_VAL_TOT = 300, CM_COD_CLI = ? WHERE CM_COD_OS = ?"), {kCliFatura, kOsFatura});
    const int fatura = b.dm->Incrementa(s("TAB_FATURA"), s("CM_COD_FATURA"));
    b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_COD_FOR, CM_DAT_EMI, CM_STA_TUS, CM_TIPO_FATURA, CM_SUB_TOT, "
            "CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL, CM_SEM_CAIXA) VALUES (?, ?, -1, CURRENT_DATE, 'RC', 'NORMAL', 300, 0, 0, 300, 'N')"),
          {fatura, kCliFatura});
    b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, CM_COD_REC_AVU, "
            "CM_VALOR_DOC, CM_CART_ERA) VALUES (?, ?, 'OS', ?, -1, -1, 300, 'N')"),
          {b.dm->Incrementa(s("TAB_ITENS_FATURA"), s("CM_COD_ITEM_FATURA")), fatura, kOsFatura});

    // "EMITIR pelo sistema": the issuing window's logic with what receiving hands it, two
    // instalments of 150,00
    TPgtFatura r(*b.dm);
    r.icodFatura = fatura;
    r.iCodCxa = kCaixaFatura;
    r.iCodDiaCxa = dia;
    QString sLinha2Recebida;
    QStringList emitidos;
    QStringList abertas;
    r.AbreJanela = [&](const QString& classe, const Janelas::Propriedades& props) {
        abertas << classe;
        if (classe != QLatin1String("TFrmNovoEmiteBoleto"))
            return int(QDialog::Accepted);
        TNovoEmiteBoleto e(*b.dm);
        for (const auto& [nome, v] : props) {
            const QByteArray n(nome);
            if (n == "bFatura")
                e.bFatura = v.toBool();
            else if (n == "iCodFatura")
                e.iCodFatura = v.toInt();
            else if (n == "iCodCxa")
                e.iCodCxa = v.toInt();
            else if (n == "iCodDiaCxa")
                e.iCodDiaCxa = v.toInt();
            else if (n == "iCodCli")
                e.iCodCli = v.toInt();
            else if (n == "sLinha2")
                e.sLinha2 = sLinha2Recebida = v.toString();
        }
        e.CarregaCliente();
        e.iCodCfg = iCfg;
        const QDate hoje = b.dm->DataServidor();
        e.DatePgt = hoje;
        e.DateVenc = hoje.addDays(10);
        e.sValor = s("300,00");
        e.sParcelas = s("2");
        e.sNumDoc = s("77");
        QString c;
        EXPECT_EQ(e.Valida(c), 2) << b.msg.Textos().join('\n').toStdString();
        emitidos = e.Emite({{s("1/2"), hoje.addDays(10), TCentavos::DeCentavos(15000), s("77")},
                            {s("2/2"), hoje.addDays(40), TCentavos::DeCentavos(15000), s("77")}});
        // not offered for print before the invoice has the number they name
        EXPECT_FALSE(e.ImprimeAoEmitir());
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(r.AbreFatura());
    ASSERT_TRUE(r.BoletoEmitir());
    ASSERT_EQ(emitidos.size(), 2) << b.msg.Textos().join('\n').toStdString();
    EXPECT_EQ(sLinha2Recebida, s("REF. PAGTO DA FATURA [NUMERO]"));

    // before the conclusion a slip printed names no invoice number, not a made-up one
    {
        TDUDuRozide antes;
        Boletos::CarregaEmitidos(*b.dm, antes, emitidos);
        EXPECT_EQ(antes.ListadeBoletos[0].Mensagem.value(1), s("REF. PAGTO DA FATURA Parcela(1/2)"));
    }

    b.msg.respostas = {true, true};
    ASSERT_TRUE(r.Concluir()) << b.msg.Textos().join('\n').toStdString();
    const int iNumero = b.Valor(s("SELECT CM_NUM_ERO FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {fatura}).toInt();
    ASSERT_GT(iNumero, 0);
    const QString sRef = s("REF. PAGTO DA FATURA %1").arg(iNumero);

    // the issued rows, which every later print and remittance reads, name it
    EXPECT_EQ(b.Valor(s("SELECT CM_LINHA_2 FROM TAB_BLT_EMI WHERE CM_NOS_NUM = ?"), {emitidos[0]}).toString(), sRef + s(" Parcela(1/2)"));
    EXPECT_EQ(b.Valor(s("SELECT CM_LINHA_2 FROM TAB_BLT_EMI WHERE CM_NOS_NUM = ?"), {emitidos[1]}).toString(), sRef + s(" Parcela(2/2)"));
    TDUDuRozide depois;
    Boletos::CarregaEmitidos(*b.dm, depois, emitidos);
    ASSERT_EQ(depois.ListadeBoletos.Count(), 2);
    EXPECT_EQ(depois.ListadeBoletos[1].Mensagem.value(1), sRef + s(" Parcela(2/2)"));

    // and so does the printed slip, from the output options the conclusion offers
    EXPECT_TRUE(abertas.contains(s("TFrmOptionImpBoleto")));
    TOptionImpBoleto o(*b.dm);
    o.iCodCli = kCliFatura;
    o.sCodParc = b.Valor(s("SELECT CM_COD_PARC FROM TAB_PGT_VND WHERE CM_NOS_NUM = ?"), {emitidos[0]}).toString();
    o.Carrega();
    ASSERT_EQ(o.linhas.size(), 2);
    QTemporaryDir pasta;
    const QString pdf = QDir(pasta.path()).filePath(s("FATURA.PDF"));
    b.msg.respostas = {true}; // the registration reminder
    ASSERT_TRUE(o.SalvaPDF(pdf, s("TFrmOptionImpBoleto"))) << b.msg.Textos().join('\n').toStdString();
    const QStringList paginas = Pdf::Paginas(pdf);
    ASSERT_EQ(paginas.size(), 2);
    for (const QString& p : paginas) {
        EXPECT_TRUE(p.contains(sRef)) << p.toStdString();
        EXPECT_FALSE(p.contains(s("[0]")));
        EXPECT_FALSE(p.contains(s("[NUMERO]")));
    }
}

// "Salvar em PDF" of the output options: the registration reminder comes before the file dialog;
// declined, no dialog opens and nothing is written.
TEST(BoletoDaFatura, LembreteAntesDeEscolherOArquivo)
{
    TTesteBanco b;
    const int iCfg = ContaItauDaFatura(b, "JARDIM DAS FLORES");
    ASSERT_GT(iCfg, 0);
    const int fatura = b.dm->Incrementa(s("TAB_FATURA"), s("CM_COD_FATURA"));
    b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_TOT_TAL) VALUES (?, ?, 'RC', 100)"),
          {fatura, kCliFatura});
    TNovoEmiteBoleto e(*b.dm);
    e.bFatura = true;
    e.iCodFatura = fatura;
    e.iCodCli = kCliFatura;
    e.CarregaCliente();
    e.iCodCfg = iCfg;
    e.DatePgt = b.dm->DataServidor();
    e.DateVenc = e.DatePgt.addDays(5);
    e.sValor = s("100,00");
    e.sNumDoc = s("55");
    QString c;
    ASSERT_EQ(e.Valida(c), 1) << b.msg.Textos().join('\n').toStdString();
    const QStringList nn = e.Emite(e.UmaParcela());
    ASSERT_EQ(nn.size(), 1);

    const QString lembrete = s("LEMBRETE: É necessário GERAR e TRANSMITIR a REMESSA desse(s) boleto(s) antes do cliente pagá-lo. "
                               "Deseja continuar?");
    QTemporaryDir pasta;
    const QString pdf = QDir(pasta.path()).filePath(s("ESCOLHIDO.PDF"));
    std::unique_ptr<QDialog> j;
    auto* o = MostraJanela<TFrmOptionImpBoleto>(j, s("TFrmOptionImpBoleto"), *b.dm, nullptr,
                                                {{"iCodCli", kCliFatura}, {"sCodParc", e.sCodParc}});
    ASSERT_NE(o, nullptr);
    // every file dialog that shows is answered, and whether the reminder came first is noted
    QStringList dialogos;
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d || d->objectName() != s("SaveDialog1"))
            return;
        dialogos << (b.msg.Textos().contains(lembrete) ? s("depois do lembrete") : s("antes do lembrete"));
        EscolheArquivo(d, pdf);
    });
    vigia.start();

    b.msg.ditas.clear();
    b.msg.respostas = {false}; // the reminder declined
    o->BtnPDF->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{lembrete});
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));

    b.msg.ditas.clear();
    b.msg.respostas = {true};
    o->BtnPDF->click();
    vigia.stop();
    EXPECT_EQ(dialogos, QStringList{s("depois do lembrete")});
    ASSERT_TRUE(QFile::exists(pdf)) << b.msg.Textos().join('\n').toStdString();
    // the printed payer: the CPF with its punctuation, the district beside the street
    const QStringList paginas = Pdf::Paginas(pdf);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains(s("111.444.777-35"))) << paginas[0].toStdString();
    EXPECT_TRUE(paginas[0].contains(s("RUA A, 10 - JARDIM DAS FLORES")));
    EXPECT_TRUE(paginas[0].contains(s("Recebimento através do cheque número")));
}
