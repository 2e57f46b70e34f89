// The debt voucher: the name and CPF it needs, the roll text byte by byte after the company
// header, the thermal blocks of Bematech and Daruma, the print without a question whatever the
// option, nothing without a configuration, and the ink report with the name whole and the CPF as
// typed; the window that the closing opens by its class name with the text.
#include "cash/CompDivida.h"
#include "cash/FrmCompDivida.h"
#include "cash/FrmDMImpCompDivida.h"
#include "devices/ImpressaoCaixa.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/DocumentoCaixa.h"
#include "support/ImpressoraRede.h"
#include "support/Pdf.h"
#include "support/Previa.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const char* const kTextoCompDividaTest = "Reconheço e pagarei a dívida referente às diferenças em DINHEIRO do caixa, no valor de R$ 12,50";

class TFixtureCompDivida : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        ImpressaoCaixa::PausaEntreCopias = 0;
        b.dm->sNomePC = s("CAIXA1");
        b.dm->VerificaConfigImpCaixa();
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'OFICINA DO ZE'"));
    }
    void TearDown() override
    {
        ImpressaoCaixa::PausaEntreCopias = 1000;
        ImpressaoCaixa::DefineTermica({});
    }
    void Define(const char* opcao, const char* modelo, int copias)
    {
        DefineImpressaoCaixa(b, s("COMPROVANTE"), s(opcao), s(modelo), copias);
    }
};

} // namespace

// A missing name, then a missing CPF (the box starts with one blank), each told and nothing
// printed.
TEST_F(TFixtureCompDivida, NomeECpfObrigatorios)
{
    Define("IMP", "BOB80", 1);
    CaminhoBobinaCaixa(b, s("COMPROVANTE"), s("BOB80"), s("tcp://127.0.0.1:1"));
    TCompDivida comp(*b.dm);
    EXPECT_EQ(comp.Imprimir(s("  "), s("111"), s("x")), TCompDivida::TFalta::Nome);
    EXPECT_EQ(comp.Imprimir(s("JOSE"), s(" "), s("x")), TCompDivida::TFalta::CPF);
    ASSERT_EQ(b.msg.ditas.size(), 2);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Para imprimir é preciso informar o: NOME."));
    EXPECT_EQ(b.msg.ditas[1].texto, s("Para imprimir é preciso informar o: CPF."));
    EXPECT_EQ(b.msg.ditas[1].titulo, s("Aviso"));
}

// BOB56 with the option "NIMP": no question; after the 56 mm header an empty line, the title,
// the date, the name cut at 32 columns, the CPF with its mask, the text wrapped, the signature
// line of 22 underscores and "ASS." centred, five line feeds and the cut; two copies.
TEST_F(TFixtureCompDivida, BobinaDe56mmSemPergunta)
{
    Define("NIMP", "BOB56", 2);
    TImpressoraRede impressora(2);
    CaminhoBobinaCaixa(b, s("COMPROVANTE"), s("BOB56"), impressora.Caminho());
    EXPECT_EQ(TCompDivida(*b.dm).Imprimir(s("JOSÉ DA SILVA SAURO DE OLIVEIRA MENDES"), s("111.444.777-35"), s("Devo R$ 12,50.")),
              TCompDivida::TFalta::Nada);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    const QString fim = s("-----COMPROVANTE DE DIVIDA------\r\n"
                          "DATA: ")
                        + QDate::currentDate().toString(s("dd/MM/yyyy"))
                        + s("\r\n\r\n"
                            "NOME: JOSÉ DA SILVA SAURO DE OLI\r\n"
                            "CPF: 111.444.777-35\r\n"
                            "\r\n"
                            "Devo R$ 12,50.\r\n"
                            "\r\n\r\n"
                            "     ______________________     \r\n"
                            "              ASS.              \r\n");
    const QByteArray esperado = fim.toLatin1() + QByteArray("\n\n\n\n\n\x1dV\x00\x1bp\x00\x3cx", 13);
    const QList<QByteArray> documentos = impressora.Documentos();
    ASSERT_EQ(documentos.size(), 2);
    for (const QByteArray& d : documentos) {
        EXPECT_TRUE(d.startsWith(QByteArray("\x1b@\x1bH", 4)));
        EXPECT_TRUE(d.contains("OFICINA DO ZE")); // the company header
        EXPECT_TRUE(d.contains("\r\n\r\n-----COMPROVANTE"));
        EXPECT_TRUE(d.endsWith(esperado)) << d.toStdString();
    }
}

// The thermal blocks: header, title to CPF, text, signature; Daruma without the line feed after
// the CPF and after "ASS.", and its cut; a blank text leaves its block out and keeps the signature.
TEST_F(TFixtureCompDivida, BlocosTermicos)
{
    QList<QStringList> enviados;
    ImpressaoCaixa::DefineTermica([&](TDMPrincipal&, const QString&, int, const QStringList& blocos) {
        enviados << blocos;
        return true;
    });
    TCompDivida comp(*b.dm);
    const QString cabecalho = b.dm->ImprimeCabecalhoBematech(false);
    const QString data = QDate::currentDate().toString(s("dd/MM/yyyy"));
    const QString titulo = s("-------------COMPROVANTE DE DÍVIDA--------------\nDATA: ") + data
                           + s("\nNOME: MARIA\nCPF: 111.444.777-35");
    const QString assinatura = s("     ______________________________________     \n"
                                 "                      ASS.                      ");
    Define("PERG", "BEMATECH", 1);
    ASSERT_EQ(comp.Imprimir(s("MARIA"), s("11144477735"), s(kTextoCompDividaTest)), TCompDivida::TFalta::Nada);
    ASSERT_EQ(enviados.size(), 1);
    ASSERT_EQ(enviados[0].size(), 4);
    EXPECT_EQ(enviados[0][0], cabecalho);
    EXPECT_EQ(enviados[0][1], titulo + s("\n"));
    EXPECT_EQ(enviados[0][2], s("Reconheço e pagarei a dívida referente às\n"
                                "diferenças em DINHEIRO do caixa, no valor de R$\n"
                                "12,50\n"));
    EXPECT_EQ(enviados[0][3], assinatura + s("\n"));

    Define("IMP", "DARUMA", 2);
    ASSERT_EQ(comp.Imprimir(s("MARIA"), s("11144477735"), s("   ")), TCompDivida::TFalta::Nada);
    ASSERT_EQ(enviados.size(), 3);
    EXPECT_EQ(enviados[2], (QStringList{cabecalho, titulo, assinatura, s("\n\n\n<gui></gui>")}));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// No configuration row for "COMPROVANTE": nothing prints, and the window may close.
TEST_F(TFixtureCompDivida, SemConfiguracaoNadaImprime)
{
    b.Sql(s("DELETE FROM TAB_CTR_IMP_CAIXA WHERE CM_COD_IMP_CAIXA = "
            "(SELECT CM_COD_IMP_CAIXA FROM TAB_IMP_CAIXA WHERE CM_DES_CRI = 'COMPROVANTE')"));
    b.Sql(s("DELETE FROM TAB_IMP_CAIXA WHERE CM_DES_CRI = 'COMPROVANTE'"));
    int chamadas = 0;
    ImpressaoCaixa::DefineTermica([&](TDMPrincipal&, const QString&, int, const QStringList&) {
        ++chamadas;
        return true;
    });
    EXPECT_EQ(TCompDivida(*b.dm).Imprimir(s("MARIA"), s("111"), s("x")), TCompDivida::TFalta::Nada);
    EXPECT_EQ(chamadas, 0);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// "TINTA" with 0 copies: the preview with one copy. The report holds the whole name (also under
// the signature), the CPF as typed and the text.
TEST_F(TFixtureCompDivida, TintaERelatorio)
{
    Define("PERG", "TINTA", 0);
    const TPreviaVista vista = FechaPreviaAoAbrir(
        [&] { EXPECT_EQ(TCompDivida(*b.dm).Imprimir(s("MARIA"), s("111"), s("x")), TCompDivida::TFalta::Nada); });
    EXPECT_EQ(vista.nome, s("VisualizaRelatorio"));
    EXPECT_EQ(vista.paginas, 1);
    EXPECT_EQ(vista.copias, 1);
    EXPECT_TRUE(b.msg.ditas.isEmpty());

    TFrmDMImpCompDivida modulo(*b.dm);
    modulo.sNome = s("JOSÉ DA SILVA SAURO DE OLIVEIRA MENDES");
    modulo.sCPF = s("11144477735");
    modulo.sTexto = s(kTextoCompDividaTest);
    std::unique_ptr<TRelatorio> rel = modulo.Relatorio();
    ASSERT_NE(rel, nullptr) << modulo.Erro().toStdString();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(s("divida.pdf"));
    ASSERT_TRUE(rel->GeraPDF(pdf)) << rel->Erro().toStdString();
    const QString texto = Pdf::Texto(pdf);
    EXPECT_TRUE(texto.contains(s("COMPROVANTE DE DÍVIDA")));
    EXPECT_EQ(texto.count(s("JOSÉ DA SILVA SAURO DE OLIVEIRA MENDES")), 2) << texto.toStdString();
    EXPECT_TRUE(texto.contains(s("11144477735")));
    EXPECT_TRUE(texto.contains(s("Reconheço e pagarei")));
    EXPECT_TRUE(texto.contains(s("Emissão:")));
}

// The window by its class name with the text: the memo shows it; "  Imprimir" without a name
// keeps the window open with the focus on the name; with both it prints and closes with OK.
TEST_F(TFixtureCompDivida, JanelaPorNomeDeClasse)
{
    Define("IMP", "BEMATECH", 1);
    QStringList enviados;
    ImpressaoCaixa::DefineTermica([&](TDMPrincipal&, const QString&, int, const QStringList& blocos) {
        enviados = blocos;
        return true;
    });
    std::unique_ptr<QDialog> janela = Janelas::CriaModal(s("TFrmCompDivida"), *b.dm, nullptr, {{"sTexto", s(kTextoCompDividaTest)}});
    ASSERT_NE(janela, nullptr);
    auto* comp = qobject_cast<TFrmCompDivida*>(janela.get());
    ASSERT_NE(comp, nullptr);
    comp->show();
    EXPECT_EQ(comp->memoTexto->toPlainText(), s(kTextoCompDividaTest));
    EXPECT_EQ(comp->EdtCPF->text(), s(" "));
    comp->activateWindow();
    comp->BtnImprimir->click();
    EXPECT_TRUE(comp->isVisible());
    EXPECT_TRUE(comp->EdtNome->hasFocus() || QApplication::focusWidget() == nullptr);
    comp->EdtNome->setText(s("MARIA"));
    comp->EdtCPF->setText(s("11144477735"));
    comp->memoTexto->setPlainText(s("Devo."));
    comp->BtnImprimir->click();
    EXPECT_EQ(comp->result(), QDialog::Accepted);
    EXPECT_FALSE(comp->isVisible());
    ASSERT_EQ(enviados.size(), 4);
    EXPECT_EQ(enviados[2], s("Devo.\n"));
}
