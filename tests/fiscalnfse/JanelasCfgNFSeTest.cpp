// The settings windows on the families' base. Closing with a change typed: a save refused on
// closing keeps the window open and the row as stored where the family's window says so; a "No"
// leaves the row as stored (the engine's and Salvador's windows, with a row stored, still end
// with OK: the family stays set up; São Paulo's ends with Cancel and offers the send test of the
// row as stored). Every one refusing a rate that is no number, or one outside its range. The
// logo of the prints chosen where the family prints its notes from their XML.
#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "fiscal/nfse/AcessorFrm.h"
#include "fiscal/nfse/BethaFrmCfg.h"
#include "fiscal/nfse/CfgNFSeZv.h"
#include "fiscal/nfse/FrmCfgNFSeZv.h"
#include "fiscal/nfse/FrmConfigNFSESP.h"
#include "fiscal/nfse/IpmFrm.h"
#include "fiscal/nfse/SalvadorFrm.h"
#include "fiscal/nfse/SiappaCfg.h"
#include "fiscal/nfse/SiappaFrm.h"
#include "fiscal/nfse/SigCorpFrmCfg.h"
#include "fiscal/nfse/comum/FrmCfgNFSeFamilia.h"
#include "support/EmpresaNFSeFamilias.h"
#include "support/FixturaNFe.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

// The company in the municipality named.
void empresaEm(TTesteBanco& b, const char* municipio, const char* cidade, const char* uf)
{
    b.Sql(s("UPDATE OR INSERT INTO TAB_CAD_AUT (CM_COD_AUT, CM_COD_MUN, CM_CID, CM_UF) VALUES (1, ?, ?, ?) MATCHING (CM_COD_AUT)"),
          {s(municipio), s(cidade), s(uf)});
}

struct TJanelaCfg {
    const char* classe;
    const char* tabela;
    std::function<void(TTesteBanco&)> prepara; // a complete settings row
    const char* caixa;                         // the box of a column the save requires (any it stores where none is), as prepared
    const char* coluna;
    const char* guardado;
    const char* aliquota; // the PIS rate's box
};

const QList<TJanelaCfg>& janelasCfg()
{
    static const QList<TJanelaCfg> r = {
        {"TFrmCfgNFSeZv", "TAB_CFG_NFSE_ZV",
         [](TTesteBanco& b) {
             empresaEm(b, "3509502", "CAMPINAS", "SP");
             TCfgNFSeZv c(*b.dm, &b.msg);
             c.Abre();
             c.DefineCertificado(s("AB12"), s("01/01/2026"), b.dm->DataServidor().addYears(1).toString(s("dd/MM/yyyy")), s("AC TESTE"),
                                 s("0099"));
             c.Define(s("CM_TIP_CERT"), s("A1"));
             c.Define(s("CM_SER_IE"), s("1"));
             c.Define(s("CM_TIP_RPS"), s("1"));
             ASSERT_TRUE(c.Posta());
         },
         "EdtSerie", "CM_SER_IE", "1", "EdtPis"},
        {"TFrmConfigNFSESP", "TAB_CFG_NFSE",
         [](TTesteBanco& b) {
             EmpresaNFSeFamilias::ConfiguracaoSaoPaulo(*b.dm);
             b.Sql(s("UPDATE TAB_CFG_NFSE SET CM_SER_IE = '1'"));
         },
         "EdtSerie", "CM_SER_IE", "1", "EdtAlqPis"},
        {"TFrmCfgNFSeBetha", "TAB_CFG_NFSE_BETHA",
         [](TTesteBanco& b) { EmpresaNFSeFamilias::ConfiguracaoBetha(*b.dm, s(EmpresaNFSeFamilias::kMunicipioBetha)); }, "EdtSerie",
         "CM_SER_IE", "A1", "EdtAlqPIS"},
        {"TFrmCfgNfseIPM", "TAB_CFG_NFSE_IPM", [](TTesteBanco& b) { ASSERT_TRUE(EmpresaNFSeFamilias::ConfiguracaoIpmAcessor(*b.dm, true, &b.msg)); },
         "Edt_CM_SER_IE", "CM_SER_IE", "A1", "EdtAlqPIS"},
        {"TFrmCfgNfseAcessorPublico", "TAB_CFG_NFSE_ACESSOR",
         [](TTesteBanco& b) { ASSERT_TRUE(EmpresaNFSeFamilias::ConfiguracaoIpmAcessor(*b.dm, false, &b.msg)); }, "Edt_CM_SER_IE", "CM_SER_IE",
         "A1", "EdtAlqPIS"},
        {"TFrmCfgNFSeSalvador", "TAB_CFG_NFSE_SALVADOR",
         [](TTesteBanco& b) {
             empresaEm(b, "2927408", "Salvador", "BA");
             EmpresaNFSeFamilias::ConfiguracaoSalvador(*b.dm);
         },
         "CM_SER_IE", "CM_SER_IE", "A1", "CM_ALQ_PIS"},
        {"TFrmCfgNFSeSigCorp", "TAB_CFG_NFSE_SIGCORP", [](TTesteBanco& b) { EmpresaNFSeFamilias::ConfiguracaoSigCorp(*b.dm); }, "EdtCodSv",
         "CM_COD_SV", "1401", "Edt_CM_ALQ_PIS"},
        {"TFrmCfgNFSeSiappa", "TAB_CFG_NFSE_SIAPPA",
         [](TTesteBanco& b) {
             empresaEm(b, "2914802", "ITABUNA", "BA");
             TCfgNFSeSiappa c(*b.dm, &b.msg);
             c.Abre();
             c.Define(s("CM_USUARIO"), s("60701190000104"));
             c.DefineSenha(s("s3nh@"));
             c.Define(s("CM_COD_ATIVIDADE"), 105);
             ASSERT_TRUE(c.Posta());
         },
         "EdtUsuario", "CM_USUARIO", "60701190000104", "EdtAliquota"},
    };
    return r;
}

const TJanelaCfg& janelaCfg(const char* classe)
{
    static const TJanelaCfg nenhuma{};
    const auto j = std::find_if(janelasCfg().begin(), janelasCfg().end(), [&](const TJanelaCfg& x) { return qstrcmp(x.classe, classe) == 0; });
    return j == janelasCfg().end() ? nenhuma : *j;
}

} // namespace

TEST(JanelasCfgNFSe, ClosingWithAChangeTyped)
{
    const char* const salvar = "Deseja salvar as alterações nas configurações da NFS-e?";
    const struct {
        const char* classe;
        const char* caso;
        const char* texto; // typed in the box of a required column
        bool bAliquota;    // typed in the rate's box instead
        QList<bool> respostas;
        QList<const char*> textos;
        bool aberta;
        int resultado;
    } casos[] = {
        {"TFrmCfgNFSeZv", "a refused save keeps the window", " ", false, {true}, {salvar, "Informe a série do RPS."}, true, QDialog::Rejected},
        {"TFrmCfgNFSeZv", "No drops the change", "B", false, {false}, {salvar}, false, QDialog::Accepted},
        {"TFrmConfigNFSESP", "a refused save keeps the window", " ", false, {true}, {salvar, "Informe a série do RPS."}, true, QDialog::Rejected},
        {"TFrmConfigNFSESP", "No drops the change", "B", false, {false, false}, {salvar, "Deseja testar as configurações da NFS-e agora?"}, false,
         QDialog::Rejected},
        {"TFrmCfgNFSeSalvador", "a refused save keeps the window", " ", false, {true}, {salvar, "Informe a série do RPS."}, true,
         QDialog::Rejected},
        {"TFrmCfgNFSeSalvador", "No leaves the row as stored", "B", false, {false}, {salvar}, false, QDialog::Accepted},
        {"TFrmCfgNFSeSigCorp", "a rate that is no number keeps the window", "1.2,00", true, {true}, {salvar, "Valor incorreto"}, true,
         QDialog::Rejected},
        {"TFrmCfgNFSeSigCorp", "No leaves the row as stored", "B", false, {false}, {salvar}, false, QDialog::Rejected},
        {"TFrmCfgNFSeSiappa", "a refused save keeps the window", " ", false, {true}, {salvar, "Informe usuario."}, true, QDialog::Rejected},
        {"TFrmCfgNFSeSiappa", "No leaves the row as stored", "B", false, {false}, {salvar}, false, QDialog::Rejected},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.classe) + ": " + c.caso);
        const TJanelaCfg& j = janelaCfg(c.classe);
        ASSERT_NE(j.classe, nullptr);
        TTesteBanco b;
        j.prepara(b);
        const QString sql = QStringLiteral("SELECT * FROM %1").arg(QLatin1String(j.tabela));
        const QVariantMap antes = b.Linha(sql);
        std::unique_ptr<QDialog> janela;
        QDialog* w = MostraJanela<QDialog>(janela, s(c.classe), *b.dm);
        ASSERT_NE(w, nullptr);
        DigitaEm(AchaControle<QLineEdit>(w, c.bAliquota ? j.aliquota : j.caixa), s(c.texto));
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        w->reject();
        QStringList textos;
        for (const char* t : c.textos)
            textos << s(t);
        EXPECT_EQ(b.msg.Textos(), textos);
        EXPECT_EQ(w->isVisible(), c.aberta);
        if (!c.aberta)
            EXPECT_EQ(w->result(), c.resultado);
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(j.coluna), QLatin1String(j.tabela))).toString().trimmed(),
                  s(j.guardado));
        EXPECT_EQ(b.Linha(sql), antes);
    }
}

// A rate typed that is no number refuses the save in every settings window on the base: it would
// keep the stored rate while the save told nothing.
TEST(JanelasCfgNFSe, ARateThatIsNoNumberRefusesTheSave)
{
    for (const TJanelaCfg& j : janelasCfg()) {
        SCOPED_TRACE(j.classe);
        TTesteBanco b;
        FixturaNFe::BaseOrdem(*b.dm);
        j.prepara(b);
        const QString sql = QStringLiteral("SELECT * FROM %1").arg(QLatin1String(j.tabela));
        const QVariantMap antes = b.Linha(sql);
        ASSERT_FALSE(antes.isEmpty());
        std::unique_ptr<QDialog> janela;
        QDialog* w = MostraJanela<QDialog>(janela, s(j.classe), *b.dm);
        ASSERT_NE(w, nullptr);
        DigitaEm(AchaControle<QLineEdit>(w, j.caixa), s("B"));
        DigitaEm(AchaControle<QLineEdit>(w, j.aliquota), s("1.2,00"));
        b.msg.ditas.clear();
        AchaControle<QPushButton>(w, "BtnSalva")->click();
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Valor incorreto")});
        EXPECT_EQ(b.Linha(sql), antes);
    }
}

// Every settings window with rates refuses one outside its range, naming the field, on the text as
// typed: a percentage within 0 to 100 (100,001 is over it, though the column's two decimals would
// keep 100,00), the ISS within the law's 0 to 5 %, an ISS above 0 below the 2 % minimum told and
// saved. Leaving the box before the save does not round the value into range.
TEST(JanelasCfgNFSe, ARateOutsideItsRangeIsRefusedNamingTheField)
{
    const struct {
        const char* classe;
        const char* percentual; // a box of a percentage, and its field in the notice
        const char* campoPercentual;
        const char* iss; // the ISS rate's box, its field and its column
        const char* campoIss;
        const char* colunaIss;
        const char* municipio; // the company's city where the window shows the ISS only there
    } janelas[] = {
        {"TFrmCfgNFSeZv", "EdtPis", "Alíquota do PIS", "EdtIss", "Alíquota do ISS", "CM_ALQ_ISS", nullptr},
        {"TFrmConfigNFSESP", "EdtAlqPis", "Alíquota do PIS", "EdtAlqSv", "Alíquota do Serviço", "CM_ALQ_SV", nullptr},
        {"TFrmCfgNFSeBetha", "EdtAlqPIS", "Alíquota do PIS", "EdtAlqISS", "Alíquota do ISS", "CM_ALQ_ISS", nullptr},
        {"TFrmCfgNfseIPM", "EdtAlqCOFINS", "Alíquota do COFINS", "EdtAlqISS", "Alíquota do ISS", "CM_ALQ_ISS", nullptr},
        {"TFrmCfgNfseAcessorPublico", "EdtAlqPIS", "Alíquota do PIS", "EdtAlqISS", "Alíquota do ISS", "CM_ALQ_ISS", nullptr},
        {"TFrmCfgNFSeSalvador", "CM_ALQ_PIS", "Alíquota do PIS", "CM_ALQ_ISS", "Alíquota do ISS", "CM_ALQ_ISS", nullptr},
        {"TFrmCfgNFSeSigCorp", "Edt_CM_ALQ_PIS", "Alíquota do PIS", "Edt_CM_ALQ_SIMPLES", "Alíquota do ISSQN", "CM_ALQ_SIMPLES", "4113700"},
        {"TFrmCfgNFSeSiappa", "EdtPorTrib", "Total Aproximado de Tributos", "EdtAliquota", "Alíquota aplicada", "CM_ALIQUOTA_APLICADA", nullptr},
    };
    const struct {
        bool bIss;
        const char* texto;
        bool bSaiAntes; // the focus leaves the box before the save
        const char* aviso; // %1 the field; null: saved without a word
        bool bGrava;
        double gravado;
    } casos[] = {
        {false, "100,001", true, "%1: 100,001 % não é um percentual válido; informe de 0 a 100 %.", false, 0},
        {false, "-1", false, "%1: -1 % não é um percentual válido; informe de 0 a 100 %.", false, 0},
        {false, "-0,001", true, "%1: -0,001 % não é um percentual válido; informe de 0 a 100 %.", false, 0},
        {false, "100", true, nullptr, true, 100},
        {true, "150", false, "%1: 150 % não é uma alíquota de ISS que a lei permite; informe de 0 a 5 % (Lei Complementar 116/2003).", false, 0},
        {true, "-5", false, "%1: -5 % não é uma alíquota de ISS que a lei permite; informe de 0 a 5 % (Lei Complementar 116/2003).", false, 0},
        {true, "5,001", true, "%1: 5,001 % não é uma alíquota de ISS que a lei permite; informe de 0 a 5 % (Lei Complementar 116/2003).", false,
         0},
        {true, "1,5", false, "%1: 1,5 % está abaixo do mínimo de 2 % da Lei Complementar 116/2003. Confira com o seu contador antes de emitir.",
         true, 1.5},
        {true, "5", true, nullptr, true, 5},
        {true, "0", false, nullptr, true, 0},
    };
    for (const auto& j : janelas) {
        const TJanelaCfg& cfg = janelaCfg(j.classe);
        ASSERT_NE(cfg.classe, nullptr) << j.classe;
        // One database for a window's cases: each compares with the row as the case found it.
        TTesteBanco b;
        FixturaNFe::BaseOrdem(*b.dm);
        cfg.prepara(b);
        if (j.municipio)
            empresaEm(b, j.municipio, "LONDRINA", "PR");
        const QString sql = QStringLiteral("SELECT * FROM %1").arg(QLatin1String(cfg.tabela));
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(j.classe) + ": " + c.texto);
            const QVariantMap antes = b.Linha(sql);
            std::unique_ptr<QDialog> janela;
            QDialog* w = MostraJanela<QDialog>(janela, s(j.classe), *b.dm);
            ASSERT_NE(w, nullptr);
            auto* caixa = AchaControle<QLineEdit>(w, c.bIss ? j.iss : j.percentual);
            ASSERT_NE(caixa, nullptr);
            DigitaEm(caixa, s(c.texto));
            if (c.bSaiAntes) {
                QFocusEvent saiu(QEvent::FocusOut);
                QApplication::sendEvent(caixa, &saiu);
            }
            b.msg.ditas.clear();
            AchaControle<QPushButton>(w, "BtnSalva")->click();
            const QStringList avisos = c.aviso ? QStringList{s(c.aviso).arg(s(c.bIss ? j.campoIss : j.campoPercentual))} : QStringList{};
            EXPECT_EQ(b.msg.Textos(), avisos);
            if (!c.bGrava) {
                EXPECT_EQ(b.Linha(sql), antes);
                continue;
            }
            const QString coluna = c.bIss ? s(j.colunaIss) : QString();
            if (c.bIss)
                EXPECT_EQ(Dinheiro::Centavos(b.Valor(QStringLiteral("SELECT %1 FROM %2").arg(coluna, QLatin1String(cfg.tabela)))),
                          Dinheiro::Centavos(c.gravado));
            else
                EXPECT_NE(b.Linha(sql), antes);
        }
    }
}

// The service list's item is kept as four digits: typed or pasted as it is written ("14.01"), it
// loses its point and keeps every digit, where a box of four characters used to keep "14.0".
TEST(JanelasCfgNFSe, TheServiceItemTypedWithItsPointKeepsItsDigits)
{
    const struct {
        const char* classe;
        const char* caixa;
    } janelas[] = {{"TFrmCfgNFSeZv", "EdtItemLista"}, {"TFrmCfgNFSeBetha", "EdtItemLista"}, {"TFrmCfgNfseIPM", "Edt_CM_ITEM_LIST_SV"}};
    for (const auto& j : janelas) {
        SCOPED_TRACE(j.classe);
        const TJanelaCfg& cfg = janelaCfg(j.classe);
        ASSERT_NE(cfg.classe, nullptr);
        TTesteBanco b;
        FixturaNFe::BaseOrdem(*b.dm);
        cfg.prepara(b);
        std::unique_ptr<QDialog> janela;
        QDialog* w = MostraJanela<QDialog>(janela, s(j.classe), *b.dm);
        ASSERT_NE(w, nullptr);
        QLineEdit* item = AchaControle<QLineEdit>(w, j.caixa);
        ASSERT_NE(item, nullptr);
        DigitaEm(item, s("14.01"));
        EXPECT_EQ(item->text(), s("1401"));
        QApplication::clipboard()->setText(s("07.02"));
        item->selectAll();
        item->paste();
        EXPECT_EQ(item->text(), s("0702"));
    }
}

// The families that print their notes from the XML take the logo of the print in their settings
// window: "Selecionar" writes the picture chosen as the prints' logo, which the window then shows.
TEST(JanelasCfgNFSe, TheLogoOfThePrintsIsChosenInTheSettings)
{
    for (const char* classe : {"TFrmCfgNFSeZv", "TFrmCfgNFSeSalvador"}) {
        SCOPED_TRACE(classe);
        const TJanelaCfg& j = janelaCfg(classe);
        ASSERT_NE(j.classe, nullptr);
        TTesteBanco b;
        j.prepara(b);
        QTemporaryDir pasta;
        const QString bmp = pasta.filePath(s("Oficina.bmp"));
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(bmp, "BMP"));

        std::unique_ptr<QDialog> janela;
        QDialog* w = MostraJanela<QDialog>(janela, s(classe), *b.dm);
        ASSERT_NE(w, nullptr);
        auto* cfg = qobject_cast<TJanelaCfgNFSe*>(w);
        ASSERT_NE(cfg, nullptr);
        auto* botao = w->findChild<QPushButton*>(s("btnSelLogoNfse"));
        auto* figura = w->findChild<QLabel*>(s("ImgLogoNfse"));
        ASSERT_NE(botao, nullptr);
        ASSERT_NE(figura, nullptr);
        EXPECT_TRUE(figura->pixmap().isNull());
        cfg->EscolheLogo = [&] { return bmp; };
        botao->click();
        EXPECT_EQ(QImage(TCfgNFSeFamilia::CaminhoLogo()).pixelColor(3, 3), QColor(Qt::red));
        EXPECT_EQ(b.dm->DevolvePathLogoNFSE(), TCfgNFSeFamilia::CaminhoLogo());
        EXPECT_FALSE(figura->pixmap().isNull());
    }
}

// "Número atual do RPS:" typed with a point, a letter or a sign, or left blank, is refused naming
// what was typed in every window that shows it, the stored counter kept (it was saved as 0, and
// the numbering started over at numbers the provider holds); digits are stored.
TEST(JanelasCfgNFSe, TheRpsCounterTakesDigitsOnly)
{
    int iJanelas = 0;
    for (const TJanelaCfg& j : janelasCfg()) {
        SCOPED_TRACE(j.classe);
        TTesteBanco b;
        FixturaNFe::BaseOrdem(*b.dm);
        j.prepara(b);
        const QString contador = QStringLiteral("SELECT CM_NUM_RPS_ATU FROM %1").arg(QLatin1String(j.tabela));
        b.Sql(QStringLiteral("UPDATE %1 SET CM_NUM_RPS_ATU = 7").arg(QLatin1String(j.tabela)));
        std::unique_ptr<QDialog> janela;
        QDialog* w = MostraJanela<QDialog>(janela, s(j.classe), *b.dm);
        ASSERT_NE(w, nullptr);
        auto* caixa = w->findChild<QLineEdit*>(s("EdtNumRps"));
        if (!caixa)
            continue; // the family's window shows no counter
        ++iJanelas;
        for (const char* texto : {"1.500", "15a", "-3", ""}) {
            SCOPED_TRACE(texto);
            b.Sql(QStringLiteral("UPDATE %1 SET CM_NUM_RPS_ATU = 7").arg(QLatin1String(j.tabela)));
            // Typed, the last key rubbed out: a blank box is one the user emptied.
            DigitaEm(caixa, s(texto) + s("9"));
            QTest::keyClick(caixa, Qt::Key_Backspace);
            b.msg.ditas.clear();
            b.msg.respostas = {true}; // a lowered counter: go on
            AchaControle<QPushButton>(w, "BtnSalva")->click();
            // A box that takes digits only (a validator) leaves what it kept of the keys: stored
            // as shown; any other text is refused and the counter stays.
            const QString mostrado = caixa->text().trimmed();
            if (!mostrado.isEmpty() && std::all_of(mostrado.cbegin(), mostrado.cend(), [](QChar c) { return c.isDigit(); })) {
                EXPECT_EQ(b.Valor(contador).toInt(), mostrado.toInt());
                continue;
            }
            EXPECT_EQ(b.Valor(contador).toInt(), 7);
            if (b.msg.ditas.isEmpty()) {
                ADD_FAILURE() << "nothing told";
                continue;
            }
            EXPECT_TRUE(b.msg.ditas.first().texto.startsWith(s("O número atual do RPS deve ter somente algarismos")))
                << b.msg.ditas.first().texto.toStdString();
        }
        DigitaEm(caixa, s("1500"));
        b.msg.ditas.clear();
        AchaControle<QPushButton>(w, "BtnSalva")->click();
        EXPECT_EQ(b.Valor(contador).toInt(), 1500) << (b.msg.ditas.isEmpty() ? std::string() : b.msg.ditas.last().texto.toStdString());
    }
    EXPECT_GE(iJanelas, 5);
}
