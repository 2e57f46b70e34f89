// "Pré-Validar" of the window "EMISSÃO DE NF-e" driven offscreen: a document that passes ends
// with the success notice and an empty grid, on the page the user was on; one that does not
// lists its findings in the "VALIDAÇÃO" grid, brings that page forward and says so; the grid of
// a run replaces that of the one before.
#include "AbrePrepNFeTeste.h"
#include "ValidaNFeTeste.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFE.h"
#include "fiscal/nfe/preparacao/JanelaPrepNFe.h"
#include "context/Janelas.h"
#include "support/Ambiente.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class ValidaPreValidarJanela : public ::testing::Test {
public:
    TTesteBanco b;
    FixturaNFe::TBaseNFe base;
    std::unique_ptr<QDialog> janela;
    TFrmNovoPrepNFE* w = nullptr;

    void SetUp() override { base = FixturaNFe::Base(*b.dm); }
    void TearDown() override
    {
        janela.reset();
        LiberaModuloNFE();
    }

    void abre(int iCodDanfe)
    {
        w = AbrePrepNFe(janela, *b.dm, iCodDanfe);
        ASSERT_NE(w, nullptr);
        // The window's own checks alone: no emission module to ask for the rules.
        LiberaModuloNFE();
        b.msg.ditas.clear();
    }
    QStringList grade() const
    {
        QStringList linhas;
        for (int i = 0; i < w->GridValidacao->rowCount(); ++i)
            linhas << w->GridValidacao->item(i, 0)->text() + QLatin1Char('|') + w->GridValidacao->item(i, 1)->text()
                          + QLatin1Char('|') + w->GridValidacao->item(i, 2)->text();
        return linhas;
    }
    QStringList avisos() const
    {
        QStringList ditas;
        for (const auto& d : b.msg.ditas)
            ditas << QString::number(static_cast<int>(d.tipo)) + QLatin1Char('|') + d.titulo + QLatin1Char('|') + d.texto;
        return ditas;
    }
    static QString dita(TTipoMensagem tipo, const QString& titulo, const char* texto)
    {
        return QString::number(static_cast<int>(tipo)) + QLatin1Char('|') + titulo + QLatin1Char('|') + s(texto);
    }
};

const char* const kNoticiaPreValidar = "Essa é uma VALIDAÇÃO BÁSICA da NF-e visando minimizar erros de preenchimento.\n"
                                       "Serão validados, dentro do possível, dados do DESTINATÁRIO, NÚMEROS de CFOP etc.\n"
                                       "CONFIRA as informações antes de emitir a NF-e.";

} // namespace

TEST_F(ValidaPreValidarJanela, DocumentoQuePassaTerminaComSucessoNaMesmaPagina)
{
    abre(ValidaNFeTeste::DocumentoCompleto(*b.dm, base.iCodCliSP));
    w->PageControl->setCurrentWidget(w->TabProdutos);
    w->BtnPreValidar->click();
    EXPECT_EQ(avisos(), (QStringList{dita(TTipoMensagem::Informacao, kInformacao, kNoticiaPreValidar),
                                     dita(TTipoMensagem::Informacao, kAviso,
                                          "NF-e validada com sucesso. Ainda assim, é necessário verificar as informações antes "
                                          "de emitir a NF-e.")}));
    EXPECT_EQ(grade(), QStringList());
    EXPECT_EQ(w->PageControl->currentWidget(), w->TabProdutos);
}

TEST_F(ValidaPreValidarJanela, DocumentoComProblemasMostraAGradeNaPaginaDeValidacao)
{
    const int iCod = ValidaNFeTeste::DocumentoCompleto(*b.dm, base.iCodCliSP);
    b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_FOR_PGT = NULL WHERE CM_COD_DANFE = ?"), {iCod});
    abre(iCod);
    w->PageControl->setCurrentWidget(w->TabProdutos);
    w->BtnPreValidar->click();
    EXPECT_EQ(avisos(), (QStringList{dita(TTipoMensagem::Informacao, kInformacao, kNoticiaPreValidar),
                                     dita(TTipoMensagem::Informacao, kAviso,
                                          "Podem existir problemas no preenchimento da NF-e. Verifique.")}));
    EXPECT_EQ(grade(), QStringList{s("PAGAMENTOS|FORMA DE PAGTO.|A forma de pagamentos deve ser informada.")});
    EXPECT_EQ(w->PageControl->currentWidget(), w->TabValidacao);

    // The next run's grid replaces this one.
    w->BtnPreValidar->click();
    EXPECT_EQ(grade(), QStringList{s("PAGAMENTOS|FORMA DE PAGTO.|A forma de pagamentos deve ser informada.")});
}
