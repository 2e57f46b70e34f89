// The custom check list: blank and all-blank items are refused, items belong to list 1, deleting
// asks and reports, and closing the register numbers the items left 1, 2, ... in key order in one
// transaction (the data-repair window runs by itself). The Land Rover diagnosis sheet prints its
// texts under the company data or the header picture, with the chosen model's picture.
#include "database/Manut.h"
#include "services/CadChkPer.h"
#include "services/FrmImpCheckLandFrente.h"
#include "ui/AcoesLancamento.h"
#include "ui/FrmCadastro.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"

#include <QImage>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>
#include <QSqlQuery>

namespace {

class CadChkPer : public ::testing::Test {
protected:
    TTesteBanco b;
    void itens(const QStringList& descricoes)
    {
        TCadChkPer c(*b.dm);
        c.Cadastro().Abre();
        for (const QString& d : descricoes) {
            c.Cadastro().Novo();
            c.Cadastro().DefineValor(s("CM_DES_CRI"), d);
            ASSERT_TRUE(c.Cadastro().Salva());
        }
    }
    QStringList ordens()
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.exec(s("SELECT CM_DES_CRI, CM_NUM_ORD FROM TAB_ITEM_CHK_LIST ORDER BY CM_COD_ITE_CHK"));
        QStringList r;
        while (q.next())
            r << q.value(0).toString() + s("=") + q.value(1).toString();
        return r;
    }
};

TEST_F(CadChkPer, DescricaoVaziaOuDeBrancosRecusada)
{
    TCadChkPer c(*b.dm);
    c.Cadastro().Abre();
    for (const QString& d : {QString(), s("    ")}) {
        c.Cadastro().Novo();
        c.Cadastro().DefineValor(s("CM_DES_CRI"), d);
        EXPECT_FALSE(c.Cadastro().Salva());
        c.Cadastro().Cancela();
    }
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Necessário informar a descrição do ITEM."), s("Necessário informar a descrição do ITEM.")}));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITEM_CHK_LIST")).toInt(), 0);
    itens({s("Nível do óleo")});
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_CHK_LIST FROM TAB_ITEM_CHK_LIST")).toInt(), 1);
}

TEST_F(CadChkPer, ExcluirPerguntaEAvisaESemItensAvisa)
{
    TCadChkPer c(*b.dm);
    c.Cadastro().Abre();
    EXPECT_FALSE(c.Exclui());
    itens({s("Estepe")});
    c.Cadastro().Abre();
    b.msg.respostas = {false, true};
    EXPECT_FALSE(c.Exclui());
    EXPECT_TRUE(c.Exclui());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Nenhum item selecionado para ser excluído."), s("Deseja apagar esse item do checklist?"),
                                           s("Deseja apagar esse item do checklist?"), s("O item foi excluído com sucesso!.")}));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITEM_CHK_LIST")).toInt(), 0);
}

TEST_F(CadChkPer, ExcluirOSegundoDeTresEFecharNumeraUmEDois)
{
    itens({s("Estepe"), s("Macaco"), s("Triângulo")});
    QDialog* j = Janelas::Cria(s("TFrmCadChkPer"), *b.dm, nullptr);
    ASSERT_NE(j, nullptr);
    j->show();
    EXPECT_EQ(j->windowTitle(), s("CHECK-LIST PERSONALIZADO"));
    EXPECT_TRUE(j->windowFlags() & Qt::WindowStaysOnTopHint);
    auto* g = j->findChild<TGradeCadastro*>(s("Grade"));
    g->setCurrentIndex(g->model()->index(1, 0));
    b.msg.respostas = {true};
    j->findChild<QPushButton*>(s("BtnExcluir"))->click();
    j->close();
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(ordens(), (QStringList{s("Estepe=1"), s("Triângulo=2")}));
    delete j;
}

// The launcher's check-list menu item "Configurar" opens the register, with the main window off.
TEST(CadChkPerLancador, ConfigurarDoMenuDeImpressoesAbreORegistro)
{
    const TAcaoLancamento* a = AcoesLancamento::ProcuraItem(s("PopImpcli"), s("Configurar1"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->titulo, s("Configurar"));
    EXPECT_EQ(a->codigo, 512);
    EXPECT_EQ(a->classe, s("TFrmCadChkPer"));
    EXPECT_TRUE(a->bDesativaPrincipal);
    EXPECT_TRUE(a->Disponivel());
}

// A row the engine refuses halfway (a trigger standing in for a failing station) leaves every
// number as it was: the renumbering is all or nothing.
TEST_F(CadChkPer, RenumeracaoRecusadaNaoDeixaNadaPelaMetade)
{
    itens({s("A"), s("B"), s("C")});
    TManut(b.dm->DBAUTO()).AjustaChkPer();
    b.Sql(s("UPDATE TAB_ITEM_CHK_LIST SET CM_NUM_ORD = CM_NUM_ORD + 10"));
    b.Sql(s("CREATE EXCEPTION E_CHK_TESTE 'recusado'"));
    b.Sql(s("CREATE TRIGGER TAB_ITEM_CHK_TESTE FOR TAB_ITEM_CHK_LIST BEFORE UPDATE AS BEGIN "
            "IF (NEW.CM_COD_ITE_CHK = 3) THEN EXCEPTION E_CHK_TESTE; END"));
    EXPECT_THROW(TManut(b.dm->DBAUTO()).AjustaChkPer(), std::exception);
    EXPECT_EQ(ordens(), (QStringList{s("A=11"), s("B=12"), s("C=13")}));
}

QString roda(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct CasoLand {
    const char* cabecalho; // CM_USA_CAB
    bool arquivo;          // CABECALHO.jpg beside the program
    int iCodMod;
    bool empresa;          // the company data printed
    int imagens;
};
class CheckLandFrente : public ::testing::TestWithParam<CasoLand> {
protected:
    TTesteBanco b;
};

TEST_P(CheckLandFrente, FolhaTemSeusTextosEAFiguraDoModelo)
{
    const CasoLand& c = GetParam();
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'OFICINA OFF ROAD', CM_CNPJ = '11222333000181', CM_CID = 'CAMPINAS'"));
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_USA_CAB = '%1'").arg(s(c.cabecalho)));
    if (c.arquivo) {
        QImage cab(713, 157, QImage::Format_RGB32);
        cab.fill(Qt::darkBlue);
        ASSERT_TRUE(cab.save(b.inst.Caminho(s("CABECALHO.jpg"))));
    }
    TFrmImpCheckLandFrente f(*b.dm);
    f.iCodMod = c.iCodMod;
    const QString pdf = b.inst.Caminho(s("land.pdf"));
    ASSERT_TRUE(f.GeraPDF(pdf)) << f.Erro().toStdString();
    const QString texto = Pdf::Texto(pdf);
    for (const char* t : {"Data:", "Ordem de serviço:", "Placa:", "Consultor:", "Modelo:", "Cor:", "Km:", "Combustível:", "1/4",
                          "3/4", "4/4", "INCONVENIENTE:", "Retorno", "Sim", "Não", "LUZES DE ADVERTÊNCIA", "Outra:", "Legenda",
                          "A = Acesa", "P = Piscou", "MENSAGENS DO COMPUTADOR DE BORDO", "AVARIAS:", "RISCADO", "AMASSADO",
                          "QUEBRADO", "Land Rover RFT Toolkit - Diagnosis Check Sheet - Page 1",
                          "Declaro nâo ter deixado nenhum objeto de valor dentro do veículo:"})
        EXPECT_TRUE(texto.contains(s(t))) << t << "\n" << texto.toStdString();
    EXPECT_EQ(texto.contains(s("OFICINA OFF ROAD")), c.empresa);
    EXPECT_EQ(texto.contains(s("11222333000181")), c.empresa);
    EXPECT_EQ(texto.contains(s("Telefones:")), c.empresa);
    // pdfimages lists two title lines, then one line per picture.
    const QStringList imagens = roda(s("pdfimages"), {s("-list"), pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(imagens.size() - 2, c.imagens);
}

INSTANTIATE_TEST_SUITE_P(Cabecalhos, CheckLandFrente,
                         ::testing::Values(CasoLand{"AUTO", true, 3, true, 2},   // the lights and Discovery 3
                                           CasoLand{"MONT", true, 7, false, 3},  // and the header picture
                                           CasoLand{"MONT", false, 1, true, 2},  // no picture: the company data
                                           CasoLand{"AUTO", false, 9, true, 1})); // no such model: no picture

} // namespace
