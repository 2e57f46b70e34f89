// Bank slips on a fresh database, the way a new shop takes them: an agreement typed into
// "CONFIGURAÇÕES DE BOLETO" and saved, its test slip and test remittance; an invoice received by
// slip through "EMISSÃO DE BOLETO" in three instalments (the editor confirmed), the receivables,
// issued-slip rows and finance entries that leave, the PDF whose bars decode (zbarimg) to the bar
// codes the typed lines stand for, and the remittance of those slips. Then the refusals,
// a refusal midway that leaves nothing, and the settings rules.
#include "ArquivoRetorno.h"
#include "invoicing/FrmCaixa.h"
#include "invoicing/FrmFatura.h"
#include "invoicing/FrmPgtFatura.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "layouts/boleto/Boleto.h"
#include "layouts/cnab/Arquivo.h"
#include "receivables/FrmEdtParcelaBlt.h"
#include "receivables/FrmNovoCtrBlt.h"
#include "slips/Boletos.h"
#include "slips/ConfigBlt.h"
#include "slips/EmiteBoleto.h"
#include "slips/FrmConfigBLT.h"
#include "slips/FrmDMGeraBoleto.h"
#include "slips/FrmNovoEmiteBoleto.h"
#include "slips/FrmOptionImpBoleto.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/Pdf.h"
#include "orders/BaseOs.h"
#include "principal/FrmBotoes.h"
#include "ui/AcoesLancamento.h"
#include "ui/Editores.h"
#include "ui/ModeloConsulta.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <QRegularExpression>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

constexpr int kCliBoleto = 900;
constexpr int kContaBoleto = 20;

void ConfirmaParcelas();

class TBoletosTest : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir pasta;
    int fatura = -1;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO, CM_CTA_INT) VALUES (?, 'ITAU CC', 'ITAU CC', 'N')"),
              {kContaBoleto});
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_CNPJ_CLI, CM_END_CLI, CM_NUM_END, CM_BAI_CLI, "
                "CM_CID_CLI, CM_UF_CLI, CM_CEP_CLI, CM_MAIL_CLI) VALUES (?, 'José da Silva', 'True', '111.444.777-35', "
                "'Rua A', '10', 'Centro', 'São Paulo', 'SP', '01000-000', 'jose@example.com')"),
              {kCliBoleto});
        fatura = Fatura(kCliBoleto);
    }

    // An invoice of 300,00 of the customer, being received; its key.
    int Fatura(int iCli)
    {
        const int fat = b.dm->Incrementa(s("TAB_FATURA"), s("CM_COD_FATURA"));
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL) "
                "VALUES (?, ?, 'RC', 300, 0, 0, 300)"),
              {fat, iCli});
        return fat;
    }

    // The slips' window as the invoice's receiving opens it (by class name, with its context) for
    // the whole 300,00 of the invoice; sLinha2 the reference line, when given.
    TFrmNovoEmiteBoleto* EmiteDaFatura(std::unique_ptr<QDialog>& j, int iFatura, int iCli, const QString& sLinha2 = {})
    {
        Janelas::Propriedades p{{"bFatura", true}, {"iCodFatura", iFatura}, {"iCodCxa", 50},
                                {"iCodDiaCxa", 8},  {"iCodCli", iCli},      {"dValor", 300.0}};
        if (!sLinha2.isEmpty())
            p.append({"sLinha2", sLinha2});
        return MostraJanela<TFrmNovoEmiteBoleto>(j, s("TFrmNovoEmiteBoleto"), *b.dm, nullptr, p);
    }

    // The agreement as a user types it in the window, saved there.
    int Agreement(bool bValido = true)
    {
        std::unique_ptr<QDialog> j;
        auto* w = MostraJanela<TFrmConfigBLT>(j, s("TFrmConfigBLT"), *b.dm);
        return w ? Preenche(w, bValido) : -1;
    }

    // The settings window typed in and saved, its test slip and remittance made; the row's key.
    // A bank's own fields go over the Itaú agreement's; its test remittance has iLinhasTeste records.
    int Preenche(TFrmConfigBLT* w, bool bValido = true, const char* sBanco = "341",
                 const QList<QPair<const char*, const char*>>& banco = {}, int iLinhasTeste = 4)
    {
        const QList<QPair<const char*, const char*>> itau = {
            {"CM_NOM_CFG", "itau oficina"}, {"CM_ESP_CIE", "DM"},          {"CM_NUM_CRT", "109"},
            {"CM_AGC_BCO", "0057"},         {"CM_DIG_AGC", "1"},           {"CM_CTA_COR", "12345"},
            {"CM_DIG_CTA", "7"},            {"CM_RAZ_SOC", "oficina são joão"},
            {"CM_CNPJ", bValido ? "11.222.333/0001-81" : "11.222.333/0001-82"},
            {"CM_END", "Rua B"},            {"CM_NUM_END", "20"},          {"CM_BAI", "Centro"},
            {"CM_CID", "São Paulo"},        {"CM_CEP", "01000-000"},       {"CM_JUR_OS", "0,50"},
            {"CM_MUL_TA", "2,00"}};
        EXPECT_EQ(qobject_cast<QComboBox*>(w->Campo(s("CM_COD_BCO")))->currentData().toString(), s("341")); // a new row's bank
        w->DefineTexto(s("CM_COD_BCO"), s(sBanco));
        for (const auto& [col, v] : itau + banco)
            if (auto* e = qobject_cast<QLineEdit*>(w->Campo(s(col))))
                e->setText(s(v)); // typed as it is: the keyboard simulation takes no accents
        w->DefineTexto(s("CM_UF"), s("SP"));
        w->DefineTexto(s("CM_COD_BCO_CTA"), QString::number(kContaBoleto));
        w->DefineTexto(s("CM_BLT_REG"), s("S"));
        w->DefineTexto(s("CM_CNAB"), s("400"));
        EXPECT_EQ(qobject_cast<QComboBox*>(w->Campo(s("CM_COD_BCO")))->currentData().toString(), s(sBanco));
        b.msg.ditas.clear();
        QTest::mouseClick(w->BtnSalvar, Qt::LeftButton);
        if (!bValido) {
            EXPECT_EQ(b.msg.Textos().value(0), s("O CNPJ informado está incorreto."));
            return -1;
        }
        EXPECT_TRUE(b.msg.Textos().value(0).startsWith(s("Sempre teste as configurações do boleto")));
        // the test slip and its remittance, where the user picked
        w->sCaminhoPDF = QDir(pasta.path()).filePath(s("TESTE_BOLETO_%1").arg(s(sBanco)));
        w->sCaminhoRemessa = QDir(pasta.path()).filePath(s("teste%1.rem").arg(s(sBanco)));
        b.msg.ditas.clear();
        QTest::mouseClick(w->BtnTeste, Qt::LeftButton);
        EXPECT_TRUE(b.msg.Textos().contains(s("Arquivo gerado com sucesso."))) << b.msg.Textos().join('\n').toStdString();
        EXPECT_TRUE(b.msg.Textos().contains(s("Arquivo de remessa gerado com sucesso.")));
        EXPECT_TRUE(QFile::exists(w->sCaminhoPDF + s(".PDF")));
        const QStringList linhas = Linhas(w->sCaminhoRemessa);
        EXPECT_EQ(linhas.size(), iLinhasTeste); // Itaú: header, the detail and its 2 % fine record, trailer
        return b.Valor(s("SELECT MAX(CM_COD_CFG) FROM TAB_CFG_BLT")).toInt();
    }

    // A registered agreement of a bank saved through the settings' logic, the bank's own fields
    // over a shop's; its key, -1 when refused.
    int Config(const QList<QPair<const char*, QVariant>>& banco)
    {
        TConfigBLT c(*b.dm);
        Boletos::TLinha cfg = c.Novo();
        const QList<QPair<const char*, QVariant>> valores = {
            {"CM_ESP_CIE", s("DM")},       {"CM_RAZ_SOC", s("OFICINA")}, {"CM_CNPJ", s("11222333000181")},
            {"CM_END", s("RUA B")},        {"CM_NUM_END", s("1")},  {"CM_BAI", s("CENTRO")}, {"CM_CID", s("SAO PAULO")},
            {"CM_UF", s("SP")},            {"CM_CEP", s("01000000")}, {"CM_COD_BCO_CTA", kContaBoleto}, {"CM_BLT_REG", s("S")}};
        for (const auto& [k, v] : valores + banco)
            cfg.insert(s(k), v);
        QString campo;
        return c.Salva(cfg, campo);
    }

    int ConfigBradesco()
    {
        return Config({{"CM_NOM_CFG", s("BRADESCO")}, {"CM_NUM_CRT", s("09")}, {"CM_COD_BCO", s("237")},
                       {"CM_AGC_BCO", s("1234")}, {"CM_DIG_AGC", s("0")}, {"CM_CTA_COR", s("7654321")},
                       {"CM_DIG_CTA", s("1")}, {"CM_COD_CED", s("4321")}});
    }

    static QStringList Linhas(const QString& caminho)
    {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QString t = QString::fromLatin1(f.readAll());
        EXPECT_TRUE(t.endsWith(s("\r\n")));
        QStringList l = t.split(s("\r\n"));
        l.removeLast();
        for (const QString& r : l)
            EXPECT_EQ(r.size(), 400);
        return l;
    }

    // "Gerar Boletos" of 3 (or n) instalments, the first due in 10 days, confirmed and saved as the PDF.
    void GeraTres(TFrmNovoEmiteBoleto* w, const QString& sPdf, int n = 3)
    {
        DigitaEm(w->EdtParcela, QString::number(n));
        DigitaEm(w->EdtNumDoc, s("1001"));
        w->DateVenc->setDate(b.dm->DataServidor().addDays(10));
        w->sCaminhoPDF = QDir(pasta.path()).filePath(sPdf);
        b.msg.ditas.clear();
        b.msg.respostas = {false, true}; // not the preview; the PDF
        ConfirmaParcelas();
        QTest::mouseClick(w->cxButton3, Qt::LeftButton);
    }

    // The bars of every page of the PDF, read at 300 dpi.
    static QStringList Barras(const QString& pdf, const QString& pasta)
    {
        const QString base = QDir(pasta).filePath(s("pagina"));
        // Grey and uncompressed (PGM): the reader takes the page in grey either way, and writing
        // PNG cost more than drawing the page.
        Pdf::Roda(s("pdftoppm"), {s("-r"), s("300"), s("-gray"), pdf, base});
        QStringList r;
        for (const QString& pgm : QDir(pasta).entryList({s("pagina*.pgm")}, QDir::Files, QDir::Name)) {
            const QString saida = Pdf::Roda(s("zbarimg"), {s("-q"), s("--raw"), QDir(pasta).filePath(pgm)});
            r << saida.trimmed();
        }
        return r;
    }
};

// Confirms the instalment editor once it shows, as the user does.
void ConfirmaParcelas()
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        auto* d = qobject_cast<TFrmEdtParcelaBlt*>(QApplication::activeModalWidget());
        if (!d)
            return;
        timer->stop();
        timer->deleteLater();
        QTest::mouseClick(d->BtnConfirmar, Qt::LeftButton);
    });
    timer->start();
}

} // namespace

TEST_F(TBoletosTest, DaConfiguracaoAoPdfEARemessa)
{
    EXPECT_EQ(Agreement(false), -1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CFG_BLT")).toInt(), 0); // a wrong CNPJ is refused on save
    const int cfg = Agreement();
    ASSERT_GT(cfg, 0);
    const QVariantMap linha = b.Linha(s("SELECT CM_NOM_CFG, CM_CNPJ, CM_PES_SOA, CM_CEP, CM_COD_BCO, CM_NUM_REMESSA FROM TAB_CFG_BLT"));
    EXPECT_EQ(linha.value(s("CM_NOM_CFG")).toString(), s("ITAU OFICINA"));
    EXPECT_EQ(linha.value(s("CM_CNPJ")).toString(), s("11222333000181"));
    EXPECT_EQ(linha.value(s("CM_PES_SOA")).toString(), s("J"));
    EXPECT_EQ(linha.value(s("CM_CEP")).toString(), s("01000000"));
    EXPECT_EQ(linha.value(s("CM_NUM_REMESSA")).toInt(), 1);

    // invoice receiving opens the window by class name with its context
    std::unique_ptr<QDialog> j;
    auto* w = EmiteDaFatura(j, fatura, kCliBoleto, s("REF. PAGTO DA FATURA [12]"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->EdtRazSoc->text(), s("JOSÉ DA SILVA"));
    EXPECT_EQ(w->EdtValorBoleto->text(), s("300,00"));
    {
        // The customer's button opens the register on the slip's customer.
        QVariant aberto;
        const Janelas::TRegistro cadastro(s("TFrmNovoCadcli"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
            auto* d = new QDialog(pai);
            QTimer::singleShot(0, d, [&aberto, d] {
                aberto = d->property("iCodAbre");
                d->accept();
            });
            return d;
        });
        w->cxButton1->click();
        EXPECT_EQ(aberto.toInt(), kCliBoleto);
        EXPECT_EQ(w->EdtRazSoc->text(), s("JOSÉ DA SILVA"));
    }
    EXPECT_EQ(w->DbLookSelConfig->currentData().toInt(), cfg);
    GeraTres(w, s("boletos.pdf"));
    ASSERT_EQ(w->emitidos.size(), 3) << b.msg.Textos().join('\n').toStdString();
    EXPECT_EQ(b.msg.Textos().value(0), s("Gerado com sucesso."));

    const QString grupo = w->logica.sCodParc;
    const int primeiro = b.Valor(s("SELECT MIN(CM_COD_PGT) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"), {fatura}).toInt();
    EXPECT_EQ(grupo, QString::number(primeiro) + s("-1"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_TIP_PGT = 'BLT' AND CM_COD_PARC = ? "
                        "AND CM_BAX_PGT = 'N' AND CM_BCO_BLT = '341' AND CM_COD_BCO = ? AND CM_NOS_NUM IS NOT NULL"),
                      {fatura, grupo, kContaBoleto})
                  .toInt(),
              3);
    EXPECT_EQ(b.Valor(s("SELECT SUM(CM_VAL_PGT) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"), {fatura}).toDouble(), 300.0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_BLT_EMI WHERE CM_COD_CFG_BLT = ?"), {cfg}).toInt(), 3);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PARC_BLT")).toInt(), 3); // the editor's plan, stored once
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CONTAS c JOIN TAB_PGT_VND p ON p.CM_COD_PGT = c.CM_COD_PGT "
                        "WHERE p.CM_COD_FATURA = ?"),
                      {fatura})
                  .toInt(),
              3);
    EXPECT_EQ(b.Valor(s("SELECT CM_LINHA_2 FROM TAB_BLT_EMI WHERE CM_NOS_NUM = ?"), {w->emitidos[1]}).toString(),
              s("REF. PAGTO DA FATURA [12] Parcela(2/3)"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_IMP_BLT")).toInt(), 0); // the print's rows went with it

    // the PDF: each page's bars are the slip's bar code, which its typed line stands for
    const QString pdf = QDir(pasta.path()).filePath(s("boletos.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    TDUDuRozide bol;
    Boletos::CarregaEmitidos(*b.dm, bol, w->emitidos);
    QStringList codigos, linhasDig;
    for (int i = 0; i < bol.ListadeBoletos.Count(); ++i) {
        codigos << bol.Banco.MontarCodigoBarras(bol.ListadeBoletos[i]);
        linhasDig << bol.Banco.MontarLinhaDigitavel(codigos.last(), bol.ListadeBoletos[i]);
    }
    QTemporaryDir imagens;
    EXPECT_EQ(Barras(pdf, imagens.path()), codigos);
    const QStringList paginas = Pdf::Paginas(pdf);
    ASSERT_EQ(paginas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(paginas[i].contains(linhasDig[i])) << paginas[i].toStdString();
        EXPECT_TRUE(paginas[i].contains(s("341-7")));
        EXPECT_TRUE(paginas[i].contains(s("Recibo do Sacado")));
        EXPECT_TRUE(paginas[i].contains(s("PAGAVEL EM QUALQUER BANCO ATE O VENCIMENTO")));
        EXPECT_TRUE(paginas[i].contains(s("APÓS VENCIMENTO: 2,00% DE MULTA")));
        // the digits of the typed line rebuild the bar code
        QString d = linhasDig[i];
        d.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
        EXPECT_EQ(d.left(4) + d.mid(32, 15) + d.mid(4, 5) + d.mid(10, 10) + d.mid(21, 10), codigos[i]);
    }

    // the remittance of the issued slips
    bol.LayoutRemessa = TZvLayoutRemessa::c400;
    bol.DirArqRemessa = pasta.path();
    bol.NomeArqRemessa = s("REM_2.rem");
    const QStringList rem = Linhas(Cnab::GerarRemessa(bol, 2));
    ASSERT_EQ(rem.size(), 2 + 3 * 2); // header, a detail and a fine record per slip, trailer
    for (int i = 0; i < rem.size(); ++i)
        EXPECT_EQ(rem[i].mid(394, 6).toInt(), i + 1);
    EXPECT_EQ(rem[1].mid(62, 8), w->emitidos[0]);

    // a row in use is not deleted
    TConfigBLT c(*b.dm);
    b.msg.respostas = {true};
    EXPECT_FALSE(c.Apaga(cfg));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CFG_BLT")).toInt(), 1);
}

// The agency's check digit is asked only of the banks whose slips and files carry it: an Itaú
// agreement typed without it saves, prints its test slip and writes its test remittance; the
// other banks refuse it, naming the field.
TEST_F(TBoletosTest, DigitoDaAgenciaSoDosBancosQueOUsam)
{
    {
        std::unique_ptr<QDialog> j;
        auto* w = MostraJanela<TFrmConfigBLT>(j, s("TFrmConfigBLT"), *b.dm);
        ASSERT_NE(w, nullptr);
        EXPECT_GT(Preenche(w, true, "341", {{"CM_DIG_AGC", ""}}), 0) << b.msg.Textos().join('\n').toStdString();
        EXPECT_EQ(b.Valor(s("SELECT COALESCE(CM_DIG_AGC, '') FROM TAB_CFG_BLT")).toString().trimmed(), QString());
    }
    for (const char* banco : {"237", "001", "033", "104", "105", "756", "748"}) {
        SCOPED_TRACE(banco);
        b.msg.ditas.clear();
        EXPECT_EQ(Config({{"CM_NOM_CFG", s("SEM DIGITO %1").arg(s(banco))}, {"CM_NUM_CRT", s("1")}, {"CM_COD_BCO", s(banco)},
                          {"CM_NUM_CONV", s("1234567")}, {"CM_AGC_BCO", s("1234")}, {"CM_DIG_AGC", s("")},
                          {"CM_CTA_COR", s("12345")}, {"CM_DIG_CTA", s("1")}, {"CM_COD_CED", s("4321")}}),
                  -1);
        EXPECT_TRUE(b.msg.Textos().contains(s("O DÍGITO DA AGÊNCIA deve ser preenchido."))) << b.msg.Textos().join('\n').toStdString();
    }
}

// The due date typed by the keyboard, whole, as the user types it: taken when the field is left;
// a date that does not exist leaves the field marked and "Gerar Boletos" refuses it, naming what
// was typed, with nothing issued; Esc undoes the typing.
TEST_F(TBoletosTest, VencimentoDigitadoNoTeclado)
{
    ASSERT_GT(Agreement(), 0);
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmNovoEmiteBoleto>(j, s("TFrmNovoEmiteBoleto"), *b.dm, nullptr,
                                                {{"bFatura", true}, {"iCodFatura", fatura}, {"iCodCli", kCliBoleto}, {"dValor", 300.0}});
    ASSERT_NE(w, nullptr);
    const QDate hoje = b.dm->DataServidor();
    const struct {
        const char* digitado;
        QDate data; // invalid: refused
    } casos[] = {
        {"25/12/2026", QDate(2026, 12, 25)}, {"25122026", QDate(2026, 12, 25)}, {"05/03/27", QDate(2027, 3, 5)},
        {"29022028", QDate(2028, 2, 29)},    {"31/04/2026", QDate()},           {"29/02/2027", QDate()},
        {"2512", QDate()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        w->DateVenc->setDate(hoje);
        w->DateVenc->setFocus();
        QTest::keyClicks(w->DateVenc, s(c.digitado));
        QTest::keyClick(w->DateVenc, Qt::Key_Tab);
        EXPECT_EQ(w->DateVenc->date(), c.data.isValid() ? c.data : hoje);
        EXPECT_EQ(w->DateVenc->Recusada(), c.data.isValid() ? QString() : s(c.digitado));
    }
    // the refused date stands: the issue says so and issues nothing
    b.msg.ditas.clear();
    QTest::mouseClick(w->cxButton3, Qt::LeftButton);
    EXPECT_EQ(b.msg.Textos().value(0),
              s("A data digitada \"2512\" não existe. Digite-a de novo (dd/mm/aaaa) ou escolha-a no calendário."));
    EXPECT_TRUE(w->emitidos.isEmpty());
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_BLT_EMI")).toInt(), 0);
    // a date picked replaces it; Esc undoes a typing
    w->DateVenc->setDate(hoje.addDays(5));
    EXPECT_EQ(w->DateVenc->Recusada(), QString());
    w->DateVenc->setFocus();
    QTest::keyClicks(w->DateVenc, s("0101"));
    QTest::keyClick(w->DateVenc, Qt::Key_Escape);
    QTest::keyClick(w->DateVenc, Qt::Key_Tab);
    EXPECT_EQ(w->DateVenc->date(), hoje.addDays(5));
}

TEST_F(TBoletosTest, RecusasDaEmissaoNaoGravamNada)
{
    const int iCfg = ConfigBradesco();
    ASSERT_GT(iCfg, 0) << b.msg.Textos().join('\n').toStdString();

    const QDate hoje = b.dm->DataServidor();
    const struct {
        const char* caso;
        const char* valor;
        const char* parcelas;
        int diasVenc;
        const char* cep;
        const char* doc;
        const char* mensagem;
        const char* campo;
    } casos[] = {
        {"under ten", "9,99", "1", 0, "01000-000", "111.444.777-35", "O valor do BOLETO deve ser maior ou igual a Dez.", "EdtValorBoleto"},
        {"not a number", "abc", "1", 0, "01000-000", "111.444.777-35", "O valor do BOLETO não é um valor em reais: digite-o como 1.234,56.",
         "EdtValorBoleto"},
        {"instalment under ten", "19,99", "2", 0, "01000-000", "111.444.777-35", "O valor das parcelas não pode ser menor que dez.",
         "EdtValorBoleto"},
        {"count 0", "20", "0", 0, "01000-000", "111.444.777-35", "O número de parcelas do BOLETO deve ser maior que zero.", "EdtParcela"},
        {"due before posting", "20", "1", -1, "01000-000", "111.444.777-35",
         "A DATA DO VENCIMENTO não pode ser menor que a DATA DE LANÇAMENTO.", "DateVenc"},
        {"registered without CEP", "20", "1", 0, "", "111.444.777-35",
         "Para Boletos com registro. Obrigatório informar o CEP do cliente. Clique em: ALTERAR DADOS no quadro DADOS DO CLIENTE.",
         "EdtCep"},
        {"wrong CPF", "20", "1", 0, "01000-000", "111.444.777-36", "O CPF do cliente está incorreto.", "EdtCNPJ"},
        {"formatted CNPJ checked without punctuation", "20", "1", 0, "01000-000", "11.222.333/0001-82",
         "O CNPJ do cliente está incorreto.", "EdtCNPJ"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        TNovoEmiteBoleto e(*b.dm);
        e.iCodCli = kCliBoleto;
        e.CarregaCliente();
        e.sacado.sCep = s(k.cep);
        e.sacado.sDocumento = s(k.doc);
        e.iCodCfg = iCfg;
        e.sNumDoc = s("1");
        e.DatePgt = hoje;
        e.DateVenc = hoje.addDays(k.diasVenc);
        e.sValor = s(k.valor);
        e.sParcelas = s(k.parcelas);
        b.msg.ditas.clear();
        QString c2;
        EXPECT_EQ(e.Valida(c2), -1);
        EXPECT_EQ(b.msg.Textos(), QStringList{s(k.mensagem)});
        EXPECT_EQ(c2, s(k.campo));
    }

    // a slip the bank refuses at the third instalment (a value past the bar code's ten digits)
    // leaves nothing: no plan, no receivable, no issued slip
    TNovoEmiteBoleto e(*b.dm);
    e.bFatura = true;
    e.iCodFatura = fatura;
    e.iCodCxa = 50;
    e.iCodDiaCxa = 8;
    e.iCodCli = kCliBoleto;
    e.CarregaCliente();
    e.iCodCfg = iCfg;
    e.DatePgt = hoje;
    e.DateVenc = hoje;
    QList<TParcelaBoleto> plano = TEdtParcelaBlt::Gera(s("1"), 3, TCentavos::DeCentavos(3000), hoje);
    plano[2].iValor = TCentavos::DeCentavos(qint64(100000000000));
    b.msg.ditas.clear();
    EXPECT_TRUE(e.Emite(plano).isEmpty());
    EXPECT_EQ(b.msg.ditas.size(), 1);
    for (const char* tabela : {"TAB_PGT_VND", "TAB_BLT_EMI", "TAB_PARC_BLT"})
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM %1").arg(s(tabela))).toInt(), 0) << tabela;

    // and the plan the bank takes is issued whole, the Bradesco slips with their digit
    plano[2].iValor = TCentavos::DeCentavos(1000);
    const QStringList nn = e.Emite(plano);
    ASSERT_EQ(nn.size(), 3);
    EXPECT_EQ(nn[0].size(), 11);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(DISTINCT CM_NOS_NUM) FROM TAB_PGT_VND WHERE CM_COD_PARC = ?"), {e.sCodParc}).toInt(), 3);
    EXPECT_EQ(b.Valor(s("SELECT CM_NOM_BCO FROM TAB_PGT_VND WHERE CM_NOS_NUM = ?"), {nn[0]}).toString(), s("Bradesco"));
}

TEST_F(TBoletosTest, PadraoNomeRepetidoEComoFicara)
{
    TConfigBLT c(*b.dm);
    const auto nova = [&](const char* nome, const char* agencia = "12-3") {
        Boletos::TLinha l = c.Novo();
        const QList<QPair<const char*, QVariant>> v = {
            {"CM_NOM_CFG", s(nome)}, {"CM_ESP_CIE", s("DM")},   {"CM_NUM_CRT", s("109")}, {"CM_AGC_BCO", s(agencia)},
            {"CM_DIG_AGC", s("0")},  {"CM_CTA_COR", s("12345")}, {"CM_DIG_CTA", s("1")},  {"CM_RAZ_SOC", s("OFICINA")},
            {"CM_CNPJ", s("111.444.777-35")}, {"CM_END", s("RUA")}, {"CM_NUM_END", s("1")}, {"CM_BAI", s("B")},
            {"CM_CID", s("C")},      {"CM_UF", s("SP")},       {"CM_CEP", s("01000-000")}, {"CM_COD_BCO_CTA", kContaBoleto}};
        for (const auto& [k, x] : v)
            l.insert(s(k), x);
        QString campo;
        return c.Salva(l, campo);
    };
    const int a = nova("A");
    ASSERT_GT(a, 0);
    EXPECT_EQ(b.Linha(s("SELECT CM_AGC_BCO, CM_PES_SOA FROM TAB_CFG_BLT WHERE CM_COD_CFG = ?"), {a}),
              (QVariantMap{{s("CM_AGC_BCO"), s("123")}, {s("CM_PES_SOA"), s("F")}}));
    b.msg.ditas.clear();
    EXPECT_EQ(nova("A"), -1);
    EXPECT_EQ(b.msg.Textos(),
              QStringList{s("Esse nome de configuração já foi cadastrado, o programa não permite nomes de configuração repetidos.")});
    // An agency longer than its column is named as such, never told as a repeated name.
    b.msg.ditas.clear();
    EXPECT_EQ(nova("C", "123456789012"), -1);
    ASSERT_EQ(b.msg.Textos().size(), 1);
    EXPECT_FALSE(b.msg.Textos().first().contains(s("nome de configuração"))) << b.msg.Textos().first().toStdString();
    EXPECT_TRUE(b.msg.Textos().first().contains(s("AGÊNCIA"))) << b.msg.Textos().first().toStdString();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CFG_BLT WHERE CM_NOM_CFG = 'C'")).toInt(), 0);
    const int bb = nova("B");
    b.msg.respostas = {true};
    ASSERT_TRUE(c.DefinePadrao(bb));
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_PADRAO) FROM (SELECT CM_PADRAO FROM TAB_CFG_BLT ORDER BY CM_COD_CFG)")).toString(), s("N,S"));
    EXPECT_EQ(TNovoEmiteBoleto::ConfigInicial(Boletos::Configuracoes(*b.dm)), bb);
    b.Sql(s("UPDATE TAB_CFG_BLT SET CM_PADRAO = 'N'"));
    EXPECT_EQ(TNovoEmiteBoleto::ConfigInicial(Boletos::Configuracoes(*b.dm)), bb); // none marked: the last one
    EXPECT_TRUE(c.ComoFicara(Boletos::Configuracao(*b.dm, a)).startsWith(s("Nome do arquivo: REM_1_")));
    EXPECT_TRUE(c.NomeRemessaTeste(Boletos::Configuracao(*b.dm, a)).startsWith(s("REM_2_")));
    b.msg.respostas = {true};
    EXPECT_TRUE(c.Apaga(a)); // unused: deleted
}

// Two stations print the same issued slips at once: each print takes its own batch key, holds its
// own rows, draws its pages from them, and freeing one leaves the other's batch whole.
TEST_F(TBoletosTest, DuasImpressoesNaoDividemLinhas)
{
    const int iCfg = ConfigBradesco();
    ASSERT_GT(iCfg, 0) << b.msg.Textos().join('\n').toStdString();
    TNovoEmiteBoleto e(*b.dm);
    e.bFatura = true;
    e.iCodFatura = fatura;
    e.iCodCxa = 50;
    e.iCodDiaCxa = 8;
    e.iCodCli = kCliBoleto;
    e.CarregaCliente();
    e.iCodCfg = iCfg;
    e.DatePgt = b.dm->DataServidor();
    e.DateVenc = e.DatePgt;
    const QStringList nn = e.Emite(TEdtParcelaBlt::Gera(s("1"), 3, TCentavos::DeCentavos(30000), e.DatePgt));
    ASSERT_EQ(nn.size(), 3) << b.msg.Textos().join('\n').toStdString();

    TMensagensRoteiro msg2;
    TDMPrincipal outra(msg2);
    outra.AtualizaDatabase();
    ASSERT_FALSE(outra.bProblemas);
    TDUDuRozide bolA, bolB;
    Boletos::CarregaEmitidos(*b.dm, bolA, nn);
    Boletos::CarregaEmitidos(outra, bolB, nn);
    const auto linhas = [&](const QString& lote) {
        return b.Valor(s("SELECT COUNT(*) FROM TAB_IMP_BLT WHERE CM_NOS_NUM_PAI = ?"), {lote}).toInt();
    };
    auto a = std::make_unique<TFrmDMGeraBoleto>(*b.dm);
    TFrmDMGeraBoleto bb(outra);
    a->DadosBoleto = &bolA;
    bb.DadosBoleto = &bolB;
    ASSERT_EQ(a->CarregaDados(), 3);
    ASSERT_EQ(bb.CarregaDados(), 3);
    const QString loteA = a->sNossoNumPai(), loteB = bb.sNossoNumPai();
    EXPECT_NE(loteA, loteB);
    EXPECT_EQ(linhas(loteA), 3);
    EXPECT_EQ(linhas(loteB), 3);
    // A reload takes a new key and drops its old rows, never the other station's.
    ASSERT_EQ(a->CarregaDados(), 3);
    EXPECT_NE(a->sNossoNumPai(), loteA);
    EXPECT_NE(a->sNossoNumPai(), loteB);
    EXPECT_EQ(linhas(loteA), 0);
    EXPECT_EQ(linhas(loteB), 3);
    a.reset();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_IMP_BLT")).toInt(), 3);
    const QString pdf = QDir(pasta.path()).filePath(s("outra.pdf"));
    QString erro;
    ASSERT_TRUE(bb.GerarPDF(pdf, erro)) << erro.toStdString();
    QTemporaryDir imagens;
    QStringList codigos;
    for (int i = 0; i < bolB.ListadeBoletos.Count(); ++i)
        codigos << bolB.Banco.MontarCodigoBarras(bolB.ListadeBoletos[i]);
    EXPECT_EQ(Barras(pdf, imagens.path()), codigos);
}

// Every bank's PDF: the bars zbarimg reads on each page are the print row's CM_COD_BAR, which the
// page's typed line stands for, beside the bank's "NNN-D".
TEST_F(TBoletosTest, BarrasDoPdfDeCadaBanco)
{
    const struct {
        const char* banco;
        const char* numero;
        QList<QPair<const char*, QVariant>> campos;
    } casos[] = {
        {"237", "237-2",
         {{"CM_NUM_CRT", s("09")}, {"CM_AGC_BCO", s("1234")}, {"CM_DIG_AGC", s("0")}, {"CM_CTA_COR", s("7654321")},
          {"CM_DIG_CTA", s("1")}, {"CM_COD_CED", s("4321")}}},
        {"001", "001-9",
         {{"CM_NUM_CRT", s("17")}, {"CM_AGC_BCO", s("1234")}, {"CM_DIG_AGC", s("3")}, {"CM_CTA_COR", s("12345")},
          {"CM_DIG_CTA", s("6")}, {"CM_NUM_CONV", s("1234567")}, {"CM_MODALIDADE", s("019")}}},
        {"105", "104-0",
         {{"CM_NUM_CRT", s("RG")}, {"CM_AGC_BCO", s("1234")}, {"CM_DIG_AGC", s("0")}, {"CM_CTA_COR", s("12345")},
          {"CM_DIG_CTA", s("6")}, {"CM_COD_CED", s("123456")}}},
        {"341", "341-7",
         {{"CM_NUM_CRT", s("109")}, {"CM_AGC_BCO", s("0057")}, {"CM_DIG_AGC", s("1")}, {"CM_CTA_COR", s("12345")},
          {"CM_DIG_CTA", s("7")}}},
        {"033", "033-7",
         {{"CM_NUM_CRT", s("101")}, {"CM_AGC_BCO", s("4042")}, {"CM_DIG_AGC", s("0")}, {"CM_CTA_COR", s("13000123")},
          {"CM_DIG_CTA", s("4")}, {"CM_COD_CED", s("7654321")}, {"CM_COD_TRANS", s("404200007654321")}}},
        {"748", "748-X",
         {{"CM_NUM_CRT", s("1")}, {"CM_AGC_BCO", s("0165")}, {"CM_DIG_AGC", s("02")}, {"CM_CTA_COR", s("00623")},
          {"CM_DIG_CTA", s("0")}, {"CM_COD_CED", s("00623")}}},
        {"756", "756-0",
         {{"CM_NUM_CRT", s("1")}, {"CM_AGC_BCO", s("0001")}, {"CM_DIG_AGC", s("9")}, {"CM_CTA_COR", s("12345")},
          {"CM_DIG_CTA", s("6")}, {"CM_COD_CED", s("9")}}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.banco);
        const int iCfg = Config(QList<QPair<const char*, QVariant>>{{"CM_NOM_CFG", s("BANCO %1").arg(s(k.banco))},
                                                                   {"CM_COD_BCO", s(k.banco)}} +
                                k.campos);
        ASSERT_GT(iCfg, 0) << b.msg.Textos().join('\n').toStdString();
        TNovoEmiteBoleto e(*b.dm);
        e.iCodCli = kCliBoleto;
        e.CarregaCliente();
        e.iCodCfg = iCfg;
        e.sNumDoc = s("77");
        e.DatePgt = b.dm->DataServidor();
        e.DateVenc = e.DatePgt.addDays(5);
        const QStringList nn = e.Emite(TEdtParcelaBlt::Gera(s("77"), 2, TCentavos::DeCentavos(25050), e.DateVenc));
        ASSERT_EQ(nn.size(), 2) << b.msg.Textos().join('\n').toStdString();

        TDUDuRozide bol;
        Boletos::CarregaEmitidos(*b.dm, bol, nn);
        TFrmDMGeraBoleto g(*b.dm);
        g.DadosBoleto = &bol;
        ASSERT_EQ(g.CarregaDados(), 2);
        QStringList barras, linhas;
        for (int i = 1; i <= 2; ++i) // the print's rows, in the order of its pages
            barras << b.Valor(s("SELECT CM_COD_BAR FROM TAB_IMP_BLT WHERE CM_NOS_NUM_PAI = ? ORDER BY CM_COD_IMP_BLT ROWS ? TO ?"),
                              {g.sNossoNumPai(), i, i})
                          .toString();
        ASSERT_EQ(barras.size(), 2);
        for (int i = 0; i < 2; ++i)
            linhas << bol.Banco.MontarLinhaDigitavel(barras[i], bol.ListadeBoletos[i]);
        const QString pdf = QDir(pasta.path()).filePath(s("banco%1.pdf").arg(s(k.banco)));
        QString erro;
        ASSERT_TRUE(g.GerarPDF(pdf, erro)) << erro.toStdString();
        QTemporaryDir imagens;
        EXPECT_EQ(Barras(pdf, imagens.path()), barras);
        const QStringList paginas = Pdf::Paginas(pdf);
        ASSERT_EQ(paginas.size(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(barras[i].size(), 44);
            EXPECT_TRUE(paginas[i].contains(linhas[i])) << paginas[i].toStdString();
            EXPECT_TRUE(paginas[i].contains(s(k.numero)));
            QString d = linhas[i];
            d.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
            EXPECT_EQ(d.left(4) + d.mid(32, 15) + d.mid(4, 5) + d.mid(10, 10) + d.mid(21, 10), barras[i]);
        }
        // the same slips in both remittance layouts, under the bank's own name when it has one
        for (const TZvLayoutRemessa layout : {TZvLayoutRemessa::c400, TZvLayoutRemessa::c240}) {
            if (QByteArray(k.banco) == "237" && layout == TZvLayoutRemessa::c240)
                continue; // Bradesco writes CNAB 400 only
            bol.LayoutRemessa = layout;
            bol.DirArqRemessa = QDir(pasta.path()).filePath(s("rem%1_%2").arg(s(k.banco)).arg(int(layout)));
            bol.NomeArqRemessa.clear();
            QString arq;
            try {
                arq = Cnab::GerarRemessa(bol, 5);
            } catch (const TErroBoleto& e) {
                ADD_FAILURE() << e.Mensagem().toStdString();
                continue;
            }
            if (QByteArray(k.banco) == "748")
                EXPECT_EQ(QFileInfo(arq).fileName(),
                          s("00623") + s("123456789OND").mid(bol.Agora.date().month() - 1, 1) +
                              bol.Agora.date().toString(s("dd")) + s(".CRM"));
            QFile f(arq);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString texto = QString::fromLatin1(f.readAll());
            EXPECT_TRUE(texto.endsWith(s("\r\n")));
            QStringList l = texto.split(s("\r\n"));
            l.removeLast();
            const int w = layout == TZvLayoutRemessa::c400 ? 400 : 240;
            ASSERT_GE(l.size(), 4);
            for (int i = 0; i < l.size(); ++i) {
                ASSERT_EQ(l[i].size(), w) << i;
                if (w == 400)
                    EXPECT_EQ(l[i].mid(394, 6).toInt(), i + 1);
            }
            if (w == 240) {
                EXPECT_EQ(l[l.size() - 2].mid(17, 6).toInt(), l.size() - 2);
                EXPECT_EQ(l.last().mid(23, 6).toInt(), l.size());
            }
        }
    }
}

// A company registered since July 2026, its own CNPJ with letters, and a customer's too: for each
// bank the windows offer, in both remittance layouts, "EMISSÃO DE BOLETO" issues three slips whose
// PDF prints the beneficiary's CNPJ as it is (the bar code and typed line carry none), and the
// output options' "Gerar Remessa" writes the file with the CNPJs as the bank's fields take them,
// or tells which bank and field take digits only and leaves no file.
// The alphanumeric CNPJ on the shop's road, bank by bank: a registering agreement whose file
// cannot carry the beneficiary's letters is refused when set up, a slip to a payer whose letters
// the file cannot carry is refused before it takes a number, and a slip issued goes into its
// remittance with the letters.
TEST_F(TBoletosTest, CnpjAlfanumericoEmiteEGeraRemessaOuDizPorQue)
{
    constexpr int kCliAlfa = 901;
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_CNPJ_CLI, CM_END_CLI, CM_NUM_END, CM_BAI_CLI, "
            "CM_CID_CLI, CM_UF_CLI, CM_CEP_CLI) VALUES (?, 'Auto Peças Nova', 'True', '1A.2B3.C4D/5E6F-34', 'Rua C', '30', 'Centro', "
            "'São Paulo', 'SP', '01000-000')"),
          {kCliAlfa});
    const struct {
        const char* banco;
        QList<QPair<const char*, QVariant>> campos;
    } casos[] = {
        {"237", {{"CM_NUM_CRT", s("09")}, {"CM_AGC_BCO", s("1234")}, {"CM_DIG_AGC", s("0")}, {"CM_CTA_COR", s("7654321")},
                 {"CM_DIG_CTA", s("1")}, {"CM_COD_CED", s("4321")}}},
        {"001", {{"CM_NUM_CRT", s("17")}, {"CM_AGC_BCO", s("1234")}, {"CM_DIG_AGC", s("3")}, {"CM_CTA_COR", s("12345")},
                 {"CM_DIG_CTA", s("6")}, {"CM_NUM_CONV", s("1234567")}, {"CM_MODALIDADE", s("019")}}},
        {"105", {{"CM_NUM_CRT", s("RG")}, {"CM_AGC_BCO", s("1234")}, {"CM_DIG_AGC", s("0")}, {"CM_CTA_COR", s("12345")},
                 {"CM_DIG_CTA", s("6")}, {"CM_COD_CED", s("123456")}}},
        {"341", {{"CM_NUM_CRT", s("109")}, {"CM_AGC_BCO", s("0057")}, {"CM_DIG_AGC", s("1")}, {"CM_CTA_COR", s("12345")},
                 {"CM_DIG_CTA", s("7")}}},
        {"033", {{"CM_NUM_CRT", s("101")}, {"CM_AGC_BCO", s("4042")}, {"CM_DIG_AGC", s("0")}, {"CM_CTA_COR", s("13000123")},
                 {"CM_DIG_CTA", s("4")}, {"CM_COD_CED", s("7654321")}, {"CM_COD_TRANS", s("404200007654321")}}},
        {"748", {{"CM_NUM_CRT", s("1")}, {"CM_AGC_BCO", s("0165")}, {"CM_DIG_AGC", s("02")}, {"CM_CTA_COR", s("00623")},
                 {"CM_DIG_CTA", s("0")}, {"CM_COD_CED", s("00623")}}},
        {"756", {{"CM_NUM_CRT", s("1")}, {"CM_AGC_BCO", s("0001")}, {"CM_DIG_AGC", s("9")}, {"CM_CTA_COR", s("12345")},
                 {"CM_DIG_CTA", s("6")}, {"CM_COD_CED", s("9")}}},
    };
    // The layouts that carry the beneficiary's letters (Bradesco's CNAB 400 names it by its
    // agreement alone) and the payer's.
    const QStringList cedenteAceito{s("237/400"), s("748/240")}, pagadorAceito{s("748/240")};
    int iCaso = 0, iEmitidos = 0;
    for (const auto& k : casos)
        for (const char* cnab : {"400", "240"}) {
            if (QByteArray(k.banco) == "237" && QByteArray(cnab) == "240")
                continue; // Bradesco writes CNAB 400 only
            SCOPED_TRACE(QStringLiteral("%1 CNAB %2").arg(s(k.banco), s(cnab)).toStdString());
            ++iCaso;
            const QString sLeiaute = s("%1/%2").arg(s(k.banco), s(cnab));
            TDUDuRozide banco;
            banco.Banco.setTipoCobranca(Boletos::TipoCobranca(s(k.banco)));
            const QString sRecusa = s("O leiaute do %1 não aceita CNPJ com letras: o campo \"CNPJ/CPF do").arg(banco.Banco.Nome());
            const auto config = [&](const char* cnpj) {
                return Config(QList<QPair<const char*, QVariant>>{{"CM_NOM_CFG", s("BANCO %1 %2").arg(s(k.banco), s(cnab))},
                                                                  {"CM_COD_BCO", s(k.banco)},
                                                                  {"CM_CNPJ", s(cnpj)},
                                                                  {"CM_CNAB", s(cnab)}} +
                              k.campos);
            };
            // A registering agreement of a beneficiary its bank's file cannot carry is told when it
            // is set up, with what the shop can do; the shop then sets it up under its numeric CNPJ.
            b.msg.ditas.clear();
            int iCfg = config("12.ABC.345/01DE-35");
            const bool bCedente = cedenteAceito.contains(sLeiaute);
            if (!bCedente) {
                EXPECT_EQ(iCfg, -1);
                EXPECT_TRUE(b.msg.Textos().join('\n').contains(sRecusa + s(" beneficiário\""))) << b.msg.Textos().join('\n').toStdString();
                EXPECT_TRUE(b.msg.Textos().join('\n').contains(s("canal do próprio banco")));
                // The agreements it advises are of banks the settings offer.
                const QString sTexto = b.msg.Textos().join('\n');
                const qsizetype iAbre = sTexto.indexOf(s("CNPJ alfanumérico (")), iFecha = sTexto.indexOf(QLatin1Char(')'), iAbre);
                ASSERT_GT(iAbre, 0);
                for (const QString& sBanco :
                     sTexto.mid(iAbre + 19, iFecha - iAbre - 19).split(QRegularExpression(s("[;,]")), Qt::SkipEmptyParts)) {
                    const QString sNome = sBanco.section(s(" CNAB"), 0, 0).section(QLatin1Char(' '), -1).toUpper();
                    EXPECT_TRUE(std::any_of(std::begin(Boletos::kBancos), std::end(Boletos::kBancos),
                                            [&](const Boletos::TBancoLista& l) { return s(l.texto).contains(sNome); }))
                        << sBanco.toStdString();
                }
                EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CFG_BLT WHERE CM_NOM_CFG = ?"), {s("BANCO %1 %2").arg(s(k.banco), s(cnab))})
                              .toInt(),
                          0);
                iCfg = config("11222333000181");
            }
            ASSERT_GT(iCfg, 0) << b.msg.Textos().join('\n').toStdString();
            std::unique_ptr<QDialog> j;
            auto* w = EmiteDaFatura(j, Fatura(kCliAlfa), kCliAlfa);
            ASSERT_NE(w, nullptr);
            w->DbLookSelConfig->setCurrentIndex(w->DbLookSelConfig->findData(iCfg));
            if (!pagadorAceito.contains(sLeiaute)) {
                // Refused before a slip takes a number: nothing issued, no number spent.
                const int iAntes = b.Valor(s("SELECT COUNT(*) FROM TAB_BLT_EMI")).toInt();
                DigitaEm(w->EdtParcela, s("3"));
                DigitaEm(w->EdtNumDoc, s("1001"));
                w->DateVenc->setDate(b.dm->DataServidor().addDays(10));
                b.msg.ditas.clear();
                QTest::mouseClick(w->cxButton3, Qt::LeftButton);
                EXPECT_TRUE(w->emitidos.isEmpty());
                EXPECT_TRUE(b.msg.Textos().join('\n').contains(sRecusa + s(" pagador\""))) << b.msg.Textos().join('\n').toStdString();
                EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_BLT_EMI")).toInt(), iAntes);
                continue;
            }
            ++iEmitidos;
            const QString pdf = s("alfa%1.pdf").arg(iCaso);
            GeraTres(w, pdf);
            ASSERT_EQ(w->emitidos.size(), 3) << b.msg.Textos().join('\n').toStdString();
            const QStringList paginas = Pdf::Paginas(QDir(pasta.path()).filePath(pdf));
            ASSERT_EQ(paginas.size(), 3);
            for (const QString& p : paginas) {
                EXPECT_TRUE(p.contains(bCedente ? s("12.ABC.345/01DE-35") : s("11.222.333/0001-81"))) << p.toStdString();
                EXPECT_TRUE(p.contains(s("1A.2B3.C4D/5E6F-34"))) << p.toStdString(); // the payer's, as it is
            }

            std::unique_ptr<QDialog> jo;
            auto* o = MostraJanela<TFrmOptionImpBoleto>(jo, s("TFrmOptionImpBoleto"), *b.dm, nullptr,
                                                        {{"iCodCli", kCliAlfa}, {"sCodParc", w->logica.sCodParc}});
            ASSERT_NE(o, nullptr);
            ASSERT_EQ(o->Grid->model()->rowCount(), 3);
            const QString pastaRem = QDir(pasta.path()).filePath(s("alfa%1").arg(iCaso));
            ASSERT_TRUE(QDir().mkpath(pastaRem));
            o->sCaminhoRemessa = pastaRem;
            b.msg.ditas.clear();
            o->BtnRemessa->click();
            const QString sDito = b.msg.Textos().join('\n');
            const QStringList arquivos = QDir(pastaRem).entryList(QDir::Files);
            if (sDito.contains(s("Arquivo de remessa gerado com sucesso."))) {
                ASSERT_EQ(arquivos.size(), 1);
                QFile f(QDir(pastaRem).filePath(arquivos.first()));
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                const QString texto = QString::fromLatin1(f.readAll());
                EXPECT_TRUE(texto.contains(s("1A2B3C4D5E6F34")));
                EXPECT_TRUE(texto.contains(s("12ABC34501DE35")));
                EXPECT_FALSE(texto.contains(s("00000012345634")));
                continue;
            }
            ADD_FAILURE() << "a slip issued was refused by its remittance: " << sDito.toStdString();
            EXPECT_TRUE(arquivos.isEmpty());
        }
    EXPECT_EQ(iCaso, 13);
    EXPECT_EQ(iEmitidos, 1);
}

// The shop's road: "Configurações de Boleto" from the launcher, a row for "341" saved; an order
// sent to the cash, invoiced there, "Receber", "Boleto" → "EMITIR pelo sistema", the row, 300,00
// in 3, "Gerar Boletos" with the instalments confirmed; the receiving shows the three slips and
// concludes, offering their output options, leaving three open "BLT" receivables and three
// issued slips.
TEST_F(TBoletosTest, DoLancadorAoCaixaEmTresBoletos)
{
    b.dm->bCancelaRandom = true;
    b.dm->iCodLogado = 3;
    b.dm->sLogado = s("CAIXA1");
    b.Sql(s("UPDATE TAB_CFG_PC_CAIXA SET CM_IMP_NFCE = 'NIMP'"));
    b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
            "VALUES (60, 'Caixa da frente', 'A', 'A', 'N')"));
    b.Sql(s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (61, 60, CURRENT_DATE, 'ABERTO')"));
    b.dm->iCodCxaSel = 60;
    BaseOs::Os(b, 10, s("CAIXA"), 200, 100);
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_COD_CLI = ?, CM_NOM_CLI = 'JOSE', CM_VEC = 'GOL', CM_PLC_VEC = 'ABC1234', "
            "CM_DAT_SAI = CURRENT_DATE WHERE CM_COD_OS = 10"),
          {kCliBoleto});

    TFrmBotoes botoes(*b.dm);
    auto* item = botoes.findChild<QAction*>(s("ConfiguraesdeBoleto1"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), s("Configurações de Boleto"));
    int cfg = -1;
    QuandoAbrir<TFrmConfigBLT>([&](TFrmConfigBLT* w) {
        cfg = Preenche(w);
        w->close();
    });
    // a cashier without the settings' right gets nothing opened
    item->trigger();
    EXPECT_EQ(cfg, -1);
    const int logado = b.dm->iCodLogado;
    b.dm->iCodLogado = -1; // the built-in user of a shop with no users yet
    item->trigger();
    b.dm->iCodLogado = logado;
    ASSERT_GT(cfg, 0) << b.msg.Textos().join('\n').toStdString();

    std::unique_ptr<QDialog> janela;
    auto* caixa = MostraJanela<TFrmCaixa>(janela, s("TFrmCaixa"), *b.dm);
    ASSERT_TRUE(caixa);
    caixa->TimerStartTimer();
    ASSERT_EQ(caixa->Caixa().Enviados().rowCount(), 1);
    QStringList emitidos;
    bool vistoRecebimento = false;
    QuandoAbrir<TFrmFatura>([&](TFrmFatura* f) {
        QuandoAbrir<TFrmPgtFatura>([&](TFrmPgtFatura* w) {
            vistoRecebimento = true;
            EXPECT_EQ(w->EdtTotalLancar->text(), s("300,00"));
            QuandoAbrir<TFrmNovoEmiteBoleto>([&](TFrmNovoEmiteBoleto* e) {
                EXPECT_EQ(e->EdtValorBoleto->text(), s("300,00"));
                e->DbLookSelConfig->setCurrentIndex(e->DbLookSelConfig->findData(cfg));
                GeraTres(e, s("caixa.pdf"));
                // the invoice has no number yet: its slips are not offered for print or PDF now,
                // which would print them without it; its conclusion offers them below
                EXPECT_FALSE(b.msg.Textos().contains(s("Deseja visualizar/imprimir os boletos agora?"))) << b.msg.Textos().join('\n').toStdString();
                EXPECT_FALSE(b.msg.Textos().contains(s("Deseja salvar os boletos em PDF?")));
                EXPECT_TRUE(b.msg.Textos().join('\n').contains(s("Os boletos serão impressos ao concluir a fatura, já com o número dela.")));
                emitidos = e->emitidos;
                e->close();
            });
            w->PgcFatura->setCurrentWidget(w->TabRecebimentos);
            w->Emitir1->trigger();
            ASSERT_EQ(emitidos.size(), 3) << b.msg.Textos().join('\n').toStdString();
            ASSERT_EQ(w->GridPgt->model()->rowCount(), 3);
            EXPECT_EQ(w->EdtTotalLancar->text(), s("0,00"));
            b.msg.ditas.clear();
            b.msg.respostas = {true};
            // the conclusion then offers the three slips' output options, one group
            QStringList opcoes;
            QuandoAbrir<TFrmOptionImpBoleto>([&](TFrmOptionImpBoleto* o) {
                opcoes << o->sCodParc + s(":") + QString::number(o->Grid->model()->rowCount());
                o->close();
            });
            w->BtnConcluir->click();
            EXPECT_EQ(b.msg.Textos().value(0), s("Deseja concluir o recebimento agora?"));
            const int pgt = b.Valor(s("SELECT MIN(P.CM_COD_PGT) FROM TAB_PGT_VND P JOIN TAB_ITENS_FATURA I "
                                      "ON I.CM_COD_FATURA = P.CM_COD_FATURA WHERE I.CM_COD_OS = 10")).toInt();
            EXPECT_EQ(opcoes, QStringList{QString::number(pgt) + s("-1:3")});
        });
        f->btnConcluir->click(); // "Receber"
    });
    caixa->BtnFaturar->click();
    ASSERT_TRUE(vistoRecebimento);

    const int fat = b.Valor(s("SELECT CM_COD_FATURA FROM TAB_ITENS_FATURA WHERE CM_COD_OS = 10")).toInt();
    const int primeiro = b.Valor(s("SELECT MIN(CM_COD_PGT) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"), {fat}).toInt();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_TIP_PGT = 'BLT' AND CM_COD_PARC = ? "
                        "AND CM_BCO_BLT = '341' AND CM_NOS_NUM IS NOT NULL"),
                      {fat, QString::number(primeiro) + s("-1")})
                  .toInt(),
              3);
    EXPECT_EQ(b.Valor(s("SELECT SUM(CM_VAL_PGT) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"), {fat}).toDouble(), 300.0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_BLT_EMI WHERE CM_COD_CFG_BLT = ?"), {cfg}).toInt(), 3);
    // invoiced, not settled: the slips are still to be paid
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 10")).toString(), s("FATURADA"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_BAX_PGT = 'N'"), {fat}).toInt(), 3);
    EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath(s("caixa.pdf"))));
}

// Caixa's acceptance set from the settings window: 20 titles to be written off, the values the
// draws make, due dates a month and a day apart; complete only when the typed lines show every
// digit where Caixa looks; its PDF and remittance. Another bank's row is refused.
TEST_F(TBoletosTest, MassaDeTesteDaCaixa)
{
    const int iCfg = Config({{"CM_NOM_CFG", s("CAIXA")}, {"CM_COD_BCO", s("105")}, {"CM_NUM_CRT", s("RG")},
                             {"CM_AGC_BCO", s("1234")}, {"CM_DIG_AGC", s("0")}, {"CM_CTA_COR", s("12345")},
                             {"CM_DIG_CTA", s("6")}, {"CM_COD_CED", s("123456")}, {"CM_CNAB", s("240")}});
    ASSERT_GT(iCfg, 0) << b.msg.Textos().join('\n').toStdString();
    const Boletos::TLinha cfg = Boletos::Configuracao(*b.dm, iCfg);
    TConfigBLT c(*b.dm);
    // the bar codes hang on today's due factor: draws m, 2m, 3m ... (mod 99), for the first m
    // that completes the set and the first that does not
    int m = 0, k = 0;
    const auto sorteio = [&m, &k] { return (m * ++k) % 99; };
    int mCompleto = 0, mIncompleto = 0;
    TDUDuRozide bol;
    for (m = 1; m < 99 && (!mCompleto || !mIncompleto); ++m) {
        k = 0;
        b.msg.ditas.clear();
        if (c.MassaTesteCaixa(cfg, bol, sorteio)) {
            mCompleto = mCompleto ? mCompleto : m;
        } else if (!mIncompleto) {
            mIncompleto = m;
            // told, to be pressed again
            EXPECT_EQ(b.msg.Textos(), QStringList{s("Não foi possível gerar todos os boletos necessários. Tente novamente.")});
        }
    }
    ASSERT_GT(mCompleto, 0);
    ASSERT_GT(mIncompleto, 0);
    m = mCompleto;
    k = 0;
    ASSERT_TRUE(c.MassaTesteCaixa(cfg, bol, sorteio));
    ASSERT_EQ(bol.ListadeBoletos.Count(), 20);
    QDate venc = b.dm->DataServidor();
    for (int i = 0; i < 20; ++i) {
        const TZvTitulo& t = bol.ListadeBoletos[i];
        EXPECT_EQ(t.NossoNumero(), QString::number(i + 1).rightJustified(15, QLatin1Char('0')));
        EXPECT_EQ(t.NumeroDocumento, QString::number(i + 1));
        EXPECT_EQ(t.ValorDocumento.Centavos(), i == 0 ? 1000 : (m * i) % 99 * 100 + (i + 1) * 112);
        EXPECT_EQ(t.Vencimento, venc);
        EXPECT_EQ(t.OcorrenciaOriginal, TZvTipoOcorrencia::toRemessaBaixar);
        venc = venc.addDays(1).addMonths(1);
    }

    // from the window: the PDF of the 20 and their remittance
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmConfigBLT>(j, s("TFrmConfigBLT"), *b.dm);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->BtnMassaCaixa->text(), s("Massa de teste para CAIXA ECONÔMICA"));
    m = mCompleto;
    k = 0;
    w->sorteio = sorteio;
    w->sCaminhoPDF = QDir(pasta.path()).filePath(s("MASSA"));
    w->sCaminhoRemessa = QDir(pasta.path()).filePath(s("massa.rem"));
    b.msg.ditas.clear();
    QTest::mouseClick(w->BtnMassaCaixa, Qt::LeftButton);
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Selecione onde irá salvar o PDF contendo os boletos da massa de teste."),
                                           s("Arquivo gerado com sucesso."),
                                           s("Selecione onde irá salvar o arquivo de remessa contendo os boletos da massa de teste."),
                                           s("Arquivo de remessa gerado com sucesso.")}));
    EXPECT_EQ(Pdf::Paginas(w->sCaminhoPDF + s(".PDF")).size(), 20);
    QFile rem(w->sCaminhoRemessa);
    ASSERT_TRUE(rem.open(QIODevice::ReadOnly));
    EXPECT_EQ(rem.readAll().count("\r\n"), 2 + 20 * 3 + 2); // headers, P, Q and R of each title, trailers

    const int bradesco = ConfigBradesco();
    ASSERT_GT(bradesco, 0);
    b.msg.ditas.clear();
    EXPECT_FALSE(c.MassaTesteCaixa(Boletos::Configuracao(*b.dm, bradesco), bol, sorteio));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("É necessário utilizar um configuração da CAIXA ECONOMICA para utilizar essa função.")});
}

// A shop's road through the windows, for Itaú and for Sicredi: "Configurações de Boleto" from the
// launcher, a row for the bank typed and saved (Sicredi's agreement 12345, its remittance named by
// Sicredi's pattern); an invoice's two slips whose PDF bars are their bar codes; the output
// options' PDF and "Gerar Remessa", the file under the bank's name (Sicredi: 12345 + the month's
// letter + the day + ".CRM") with the slips' our-numbers as the bank's layout writes them; and
// the bank's return file of both, read by the slip control's "Ler arq. *.RET", settling both
// receivables.
TEST_F(TBoletosTest, DoLancadorAoRetornoDeCadaBanco)
{
    const struct {
        const char* banco;
        const char* numero; // "NNN-D" on the slip
        QList<QPair<const char*, const char*>> campos;
        int iLinhasTeste;          // records of the window's test remittance
        QString (*nome)(const QDate& hoje);
        int iRegistrosPorBoleto;   // in the remittance
        int iPosNosso;             // the detail's our-number, 1-based
        bool bImpresso;            // written as printed (Sicredi), else as issued
        int iRetorno;              // the bank's return positions (RetornoTest's table)
        QList<QPair<int, QString>> header;
    } casos[] = {
        {"341", "341-7", {}, 4, [](const QDate& h) { return s("REM_2_") + h.toString(s("ddMMyyyy")) + s(".rem"); }, 2, 63, false, 0,
         {{27, s("0057")}, {33, s("12345")}}},
        {"748", "748-X",
         {{"CM_NOM_CFG", "sicredi oficina"}, {"CM_NUM_CRT", "1"}, {"CM_AGC_BCO", "0165"}, {"CM_DIG_AGC", "02"},
          {"CM_CTA_COR", "00623"}, {"CM_DIG_CTA", "0"}, {"CM_COD_CED", "12345"}, {"CM_FORMATO_REM", "12345[MESSICRED][DIA].CRM"}},
         3,
         [](const QDate& h) { return s("12345") + s("123456789OND").mid(h.month() - 1, 1) + h.toString(s("dd")) + s(".CRM"); }, 1, 48,
         true, 7, {{27, s("12345")}, {32, s("11222333000181")}}},
    };
    TFrmBotoes botoes(*b.dm);
    auto* item = botoes.findChild<QAction*>(s("ConfiguraesdeBoleto1"));
    ASSERT_NE(item, nullptr);
    b.dm->iCodLogado = -1; // the built-in user of a shop with no users yet
    const QDate hoje = b.dm->DataServidor();
    for (const auto& k : casos) {
        SCOPED_TRACE(k.banco);
        int cfg = -1;
        QuandoAbrir<TFrmConfigBLT>([&](TFrmConfigBLT* w) {
            if (w->iAtual >= 0)
                QTest::mouseClick(w->BtnNovo, Qt::LeftButton); // another bank's row is shown
            cfg = Preenche(w, true, k.banco, k.campos, k.iLinhasTeste);
            w->close();
        });
        item->trigger();
        ASSERT_GT(cfg, 0) << b.msg.Textos().join('\n').toStdString();
        EXPECT_EQ(b.Valor(s("SELECT CM_COD_BCO FROM TAB_CFG_BLT WHERE CM_COD_CFG = ?"), {cfg}).toString().trimmed(), s(k.banco));

        // an invoice received in two slips
        const int fat = Fatura(kCliBoleto);
        std::unique_ptr<QDialog> j;
        auto* w = EmiteDaFatura(j, fat, kCliBoleto, s("REF. PAGTO DA FATURA [12]"));
        ASSERT_NE(w, nullptr);
        w->DbLookSelConfig->setCurrentIndex(w->DbLookSelConfig->findData(cfg));
        GeraTres(w, s("banco%1.pdf").arg(s(k.banco)), 2);
        ASSERT_EQ(w->emitidos.size(), 2) << b.msg.Textos().join('\n').toStdString();
        const QString grupo = w->logica.sCodParc;
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_TIP_PGT = 'BLT' AND CM_COD_PARC = ? "
                            "AND CM_BAX_PGT = 'N' AND CM_BCO_BLT = ?"),
                          {fat, grupo, s(k.banco)})
                      .toInt(),
                  2);

        TDUDuRozide bol;
        Boletos::CarregaEmitidos(*b.dm, bol, w->emitidos);
        QStringList codigos, linhasDig, nossos;
        for (int i = 0; i < bol.ListadeBoletos.Count(); ++i) {
            codigos << bol.Banco.MontarCodigoBarras(bol.ListadeBoletos[i]);
            linhasDig << bol.Banco.MontarLinhaDigitavel(codigos.last(), bol.ListadeBoletos[i]);
            nossos << (k.bImpresso ? bol.Banco.MontarCampoNossoNumero(bol.ListadeBoletos[i]).remove(QLatin1Char('/')).remove(QLatin1Char('-'))
                                   : w->emitidos[i]);
        }
        ASSERT_EQ(codigos.size(), 2);
        const auto confereBarras = [&](const QString& pdf) {
            QTemporaryDir imagens;
            EXPECT_EQ(Barras(pdf, imagens.path()), codigos);
            const QStringList paginas = Pdf::Paginas(pdf);
            ASSERT_EQ(paginas.size(), 2);
            for (int i = 0; i < 2; ++i) {
                EXPECT_TRUE(paginas[i].contains(linhasDig[i])) << paginas[i].toStdString();
                EXPECT_TRUE(paginas[i].contains(s(k.numero)));
                QString d = linhasDig[i];
                d.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
                EXPECT_EQ(d.left(4) + d.mid(32, 15) + d.mid(4, 5) + d.mid(10, 10) + d.mid(21, 10), codigos[i]);
            }
        };
        confereBarras(QDir(pasta.path()).filePath(s("banco%1.pdf").arg(s(k.banco))));

        // the output options of the issue: its PDF, then its remittance under the bank's name
        std::unique_ptr<QDialog> jo;
        auto* o = MostraJanela<TFrmOptionImpBoleto>(jo, s("TFrmOptionImpBoleto"), *b.dm, nullptr,
                                                    {{"iCodCli", kCliBoleto}, {"sCodParc", grupo}});
        ASSERT_NE(o, nullptr);
        ASSERT_EQ(o->Grid->model()->rowCount(), 2);
        o->sCaminhoPDF = QDir(pasta.path()).filePath(s("opcoes%1.pdf").arg(s(k.banco)));
        b.msg.ditas.clear();
        b.msg.respostas = {true}; // the registered agreement's reminder
        o->BtnPDF->click();
        EXPECT_TRUE(b.msg.Textos().contains(s("Arquivo gerado com sucesso."))) << b.msg.Textos().join('\n').toStdString();
        confereBarras(o->sCaminhoPDF);
        const QString pastaRem = QDir(pasta.path()).filePath(s("remessas%1").arg(s(k.banco)));
        ASSERT_TRUE(QDir().mkpath(pastaRem));
        o->sCaminhoRemessa = pastaRem;
        b.msg.ditas.clear();
        o->BtnRemessa->click();
        EXPECT_TRUE(b.msg.Textos().contains(s("Arquivo de remessa gerado com sucesso."))) << b.msg.Textos().join('\n').toStdString();
        const QString nome = k.nome(hoje);
        EXPECT_EQ(QDir(pastaRem).entryList(QDir::Files), QStringList{nome});
        const QStringList rem = Linhas(QDir(pastaRem).filePath(nome));
        ASSERT_EQ(rem.size(), 2 + 2 * k.iRegistrosPorBoleto); // header, the slips' records, trailer
        EXPECT_EQ(rem[0].mid(76, 3), s(k.banco));
        for (int i = 0; i < rem.size(); ++i)
            EXPECT_EQ(rem[i].mid(394, 6).toInt(), i + 1);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(rem[1 + i * k.iRegistrosPorBoleto].mid(k.iPosNosso - 1, nossos[i].size()), nossos[i]);
        EXPECT_EQ(b.Valor(s("SELECT CM_NUM_REMESSA FROM TAB_CFG_BLT WHERE CM_COD_CFG = ?"), {cfg}).toInt(), 2);

        // the bank's return of both slips, paid with a fee, the our-numbers as the bank writes them
        teste_retorno::TBancoRet retorno = teste_retorno::Bancos().at(k.iRetorno);
        ASSERT_EQ(QByteArray(retorno.banco), QByteArray(k.banco));
        retorno.header = k.header;
        QList<teste_retorno::TTitulo> titulos;
        for (int i = 0; i < 2; ++i)
            titulos << teste_retorno::TTitulo{nossos[i].leftJustified(retorno.nnTam, QLatin1Char(' ')), 15000, 14850};
        const QString ret = QDir(pasta.path()).filePath(s("RETORNO%1.RET").arg(s(k.banco)));
        {
            QFile f(ret);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write((teste_retorno::Arquivo(retorno, titulos, hoje).join(s("\r\n")) + s("\r\n")).toLatin1());
        }
        std::unique_ptr<QDialog> jc;
        auto* ctr = MostraJanela<TFrmNovoCtrBlt>(jc, s("TFrmNovoCtrBlt"), *b.dm);
        ASSERT_NE(ctr, nullptr);
        ctr->Filtra();
        ctr->sArquivoRetorno = ret;
        b.msg.ditas.clear();
        QTest::mouseClick(ctr->cxButton1, Qt::LeftButton);
        ASSERT_FALSE(b.msg.ditas.isEmpty());
        EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(s("Leitura do arquivo RET concluída com sucesso.")))
            << b.msg.Textos().join('\n').toStdString();
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_PARC = ? AND CM_BAX_PGT = 'S' AND CM_DAT_BXA = ? "
                            "AND CM_VAL_PGO = 150 AND CM_TAR_BLT = 1.5"),
                          {grupo, hoje})
                      .toInt(),
                  2)
            << b.msg.Textos().join('\n').toStdString();
    }
}
