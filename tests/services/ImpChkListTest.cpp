// The check-list prints: every sheet kind read back from its PDF (blank: the company and no
// customer; filled: the customer and the order's own copy of the vehicle, whatever the vehicle
// register says since), the walk-in budget's sheet without any row written, the shop's own list
// numbered by its printed numbers in key order, the record sheet's PDF names, and the services
// listing priced by the minute with and without the application band.
#include "reports/LayoutRelatorio.h"
#include "reports/Relatorio.h"
#include "services/FrmDMChkList.h"
#include "services/FrmDMFichaCli.h"
#include "services/FrmDMImpChkPersonalizado.h"
#include "services/FrmDMImpRelatSv.h"
#include "services/ImpressoesCli.h"
#include "ui/AcoesLancamento.h"
#include "context/DMPrincipal.h"
#include "principal/FrmBotoes.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/PreviaPDF.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ImpChkList : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir dir;

    void SetUp() override
    {
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'AUTO CENTER GIRASSOL'"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_END_CLI, CM_TEL1_CLI, CM_TCM_CLI, CM_IE_CLI, CM_CNPJ_CLI, "
                "CM_ATI_VO, CM_BLOQ_SALDO) VALUES (2, 'MARIA APARECIDA', 'RUA DAS FLORES 12', '1133334444', '1155556666', "
                "'12345678X', '11122233396', 'True', 'N')"));
        b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_VEC) VALUES (70, 2, 'ABC1D23', 'GOL 1.0')"));
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_CTR_VEC, CM_VEC, "
                "CM_PLC_VEC, CM_COR_VEC, CM_ANO_VEC) VALUES (101, 1, 'OS', 'EM ABERTO', 2, 'MARIA APARECIDA', 70, 'GOL 1.0', "
                "'ABC1D23', 'PRATA', '2012')"));
    }
    QString pdf(const QString& nome) { return dir.filePath(nome); }
    // The sheet of a kind, blank or filled with order 101, as its PDF's text.
    QString folha(const QString& tipo, bool preenchida)
    {
        TFrmDMChkList m(*b.dm);
        m.AbreEmpresa();
        if (preenchida) {
            m.AbreCliente(2);
            m.AbreVeiculo(101);
        }
        m.TipoImp = tipo;
        const QString caminho = pdf(tipo + (preenchida ? s("_cheia.pdf") : s("_vazia.pdf")));
        EXPECT_TRUE(m.GeraPDF(caminho)) << m.Erro().toStdString();
        return TextoDoPDF(caminho);
    }
};

// Every kind prints its own sheet; blank, only the company is filled in.
TEST_F(ImpChkList, CadaTipoEmBrancoTrazSoAEmpresa)
{
    struct Caso {
        const char* tipo;
        const char* layout;
        const char* proprio; // a text only that sheet has
    } casos[] = {
        {"TipoCarro", "CheckList", "EXTINTOR"},      {"TipoTruck", "CheckList", "TRIÂNGULO"},
        {"TipoMoto", "CheckListMoto", "CAPACETE"},   {"TipoDef90", "CheckListLandFrente", "Defender 90"},
        {"TipoDef110", "CheckListLandFrente", "Defender 110"}, {"TipoDisco3", "CheckListLandFrente", "Discovery 3"},
        {"TipoFree1", "CheckListLandFrente", "Freelander"},    {"TipoFree2", "CheckListLandFrente", "Freelander 2"},
        {"TipoSport", "CheckListLandFrente", "Range Rover Sport"}, {"TipoVogue", "CheckListLandFrente", "Range Rover Vogue"},
        {"TipoVerso", "CheckListLandVerso", "VERSO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(TFrmDMChkList::Layout(s(c.tipo)), s(c.layout));
        const QString t = folha(s(c.tipo), false);
        EXPECT_TRUE(t.contains(s("AUTO CENTER GIRASSOL")));
        EXPECT_TRUE(t.contains(s("FICHA DE VISTORIA")));
        EXPECT_TRUE(t.contains(s(c.proprio))) << t.toStdString();
        EXPECT_FALSE(t.contains(s("MARIA"))) << t.toStdString();
        EXPECT_FALSE(t.contains(s("ABC1D23")));
        // the drawing of the vehicle is on every front sheet, not on the back one
        EXPECT_EQ(TFrmDMChkList::Desenho(s(c.tipo)).isNull(), s(c.tipo) == s("TipoVerso"));
    }
    const QString moto = TextoDoPDF(pdf(s("TipoMoto_vazia.pdf")));
    EXPECT_FALSE(moto.contains(s("EXTINTOR")));
    for (const char* t : {"ENTRADA", "SAÍDA", "Estado dos Pneus:", "KM:", "Batido", "Riscado", "Quebrado", "OBS:", "DEFEITOS REPORTADOS",
                          "DATA:", "ASS:", "NÃO QUERO FAZER O CHECK-LIST", "TÉCNICO:", "Cliente:", "Placa:"})
        EXPECT_TRUE(moto.contains(s(t))) << t;
}

// A filled sheet shows the customer and the vehicle as the order recorded it: the register's
// vehicle and the customer's vehicle row changed afterwards do not show.
TEST_F(ImpChkList, PreenchidaUsaACopiaDoVeiculoDaOS)
{
    b.Sql(s("UPDATE TAB_CTR_CLI_VEC SET CM_PLC_VEC = 'XYZ9K99', CM_VEC = 'GOL G5' WHERE CM_COD_CTR = 70"));
    for (const char* tipo : {"TipoCarro", "TipoTruck", "TipoMoto"}) {
        SCOPED_TRACE(tipo);
        const QString t = folha(s(tipo), true);
        for (const char* v : {"MARIA APARECIDA", "RUA DAS FLORES 12", "1133334444", "1155556666", "12345678X", "11122233396", "GOL 1.0",
                              "PRATA", "ABC1D23", "2012", "AUTO CENTER GIRASSOL"})
            EXPECT_TRUE(t.contains(s(v))) << v << "\n" << t.toStdString();
        EXPECT_FALSE(t.contains(s("XYZ9K99")));
        EXPECT_FALSE(t.contains(s("GOL G5")));
    }
}

// An unknown kind prints nothing and says why.
TEST_F(ImpChkList, TipoDesconhecidoNaoImprime)
{
    TFrmDMChkList m(*b.dm);
    m.TipoImp = s("TipoBarco");
    EXPECT_FALSE(m.GeraPDF(pdf(s("barco.pdf"))));
    EXPECT_FALSE(m.Erro().isEmpty());
    EXPECT_FALSE(QFile::exists(pdf(s("barco.pdf"))));
    EXPECT_EQ(TFrmDMChkList::ModeloLand(s("TipoVerso")), 0);
    EXPECT_EQ(TFrmDMChkList::ModeloLand(s("TipoVogue")), 7);
}

// A walk-in budget's sheet takes its customer from the budget: printed twice for two budgets, no
// stand-in customer row is written and the customers' vehicle rows stay as they were.
TEST_F(ImpChkList, OrcamentoAvulsoNaoEscreveClienteDeRascunho)
{
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_TEL_CLI, CM_CEL_CLI, "
            "CM_CNPJ_CLI, CM_VEC, CM_PLC_VEC, CM_COR_VEC, CM_ANO_VEC) VALUES (?, ?, 'OA', 'EM ABERTO', -5, ?, '1140401010', "
            "'11999990000', '22233344405', 'UNO', ?, 'AZUL', '2009')"),
          {201, 201, s("PEDRO AVULSO"), s("UNO1A11")});
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_VEC, CM_PLC_VEC) "
            "VALUES (202, 202, 'OA', 'EM ABERTO', -5, 'JOANA AVULSA', 'PALIO', 'PAL2B22')"));
    b.Sql(s("UPDATE TAB_CTR_CLI_VEC SET CM_NUM_ORC = 201, CM_VEC = 'NOME ANTIGO' WHERE CM_COD_CTR = 70"));
    const QVariant clientes = b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CLI"));
    struct Caso {
        int orc;
        const char* nome;
        const char* placa;
        const char* outro;
    } casos[] = {{201, "PEDRO AVULSO", "UNO1A11", "JOANA"}, {202, "JOANA AVULSA", "PAL2B22", "PEDRO"}};
    for (const Caso& c : casos) {
        TFrmDMChkList m(*b.dm);
        m.AbreEmpresa();
        m.iCodOS = c.orc;
        m.iCodCli = -5;
        m.bOrcAvulso = true;
        m.CarregaDados();
        EXPECT_FALSE(m.bOrcAvulso);
        m.TipoImp = s("TipoCarro");
        const QString caminho = pdf(QString::number(c.orc) + s(".pdf"));
        ASSERT_TRUE(m.GeraPDF(caminho)) << m.Erro().toStdString();
        const QString t = TextoDoPDF(caminho);
        EXPECT_TRUE(t.contains(s(c.nome))) << t.toStdString();
        EXPECT_TRUE(t.contains(s(c.placa)));
        EXPECT_FALSE(t.contains(s(c.outro)));
    }
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CLI")), clientes);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CLI WHERE CM_COD_CLI = -5")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT CM_VEC FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = 70")).toString().trimmed(), s("NOME ANTIGO"));
}

// The main services' print: a customer key of 0 or less prints blank whatever document is
// given; a customer prints filled, a walk-in budget with the budget's own customer. All through
// the preview the user prints from.
TEST_F(ImpChkList, ChamaImpressaoChkListEmBrancoOuPreenchida)
{
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_VEC, CM_PLC_VEC) "
            "VALUES (201, 201, 'OA', 'EM ABERTO', -5, 'PEDRO AVULSO', 'UNO', 'UNO1A11')"));
    struct Caso {
        int cli;
        bool avulso;
        int doc;
        const char* nome;  // empty: blank
        const char* placa;
    } casos[] = {{0, false, 101, "", ""}, {-1, true, 201, "", ""}, {2, false, 101, "MARIA APARECIDA", "ABC1D23"},
                 {-5, true, 201, "", ""}, {7, true, 201, "PEDRO AVULSO", "UNO1A11"}};
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cli);
        const QString caminho = pdf(s("chama%1.pdf").arg(++n));
        bool ok = false;
        ASSERT_TRUE(ImprimePreviaEmPDF([&] { ok = b.dm->ChamaImpressaoChkList(s("TipoCarro"), c.cli, c.avulso, false, c.doc, 70); },
                                       caminho));
        EXPECT_TRUE(ok);
        const QString t = TextoDoPDF(caminho);
        EXPECT_TRUE(t.contains(s("AUTO CENTER GIRASSOL")));
        for (const char* v : {"MARIA APARECIDA", "ABC1D23", "PEDRO AVULSO", "UNO1A11"})
            EXPECT_EQ(t.contains(s(v)), s(v) == s(c.nome) || s(v) == s(c.placa)) << v;
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CLI WHERE CM_COD_CLI = -5")).toInt(), 0);
}

// The shop's own list: list 1 only, in key order, each numbered by its printed number and "º".
TEST_F(ImpChkList, PersonalizadoNumeradoPeloNumeroEmOrdemDeChave)
{
    b.Sql(s("INSERT INTO TAB_ITEM_CHK_LIST (CM_COD_ITE_CHK, CM_COD_CHK_LIST, CM_DES_CRI, CM_NUM_ORD) VALUES (3, 1, 'PALHETAS', 1)"));
    b.Sql(s("INSERT INTO TAB_ITEM_CHK_LIST (CM_COD_ITE_CHK, CM_COD_CHK_LIST, CM_DES_CRI, CM_NUM_ORD) VALUES (1, 1, 'FAROIS', 12)"));
    b.Sql(s("INSERT INTO TAB_ITEM_CHK_LIST (CM_COD_ITE_CHK, CM_COD_CHK_LIST, CM_DES_CRI, CM_NUM_ORD) VALUES (2, 1, 'BUZINA', NULL)"));
    b.Sql(s("INSERT INTO TAB_ITEM_CHK_LIST (CM_COD_ITE_CHK, CM_COD_CHK_LIST, CM_DES_CRI, CM_NUM_ORD) VALUES (4, 2, 'OUTRA LISTA', 2)"));
    TFrmDMImpChkPersonalizado m(*b.dm);
    m.AbreEmpresa();
    m.AbreItens(1);
    QStringList itens;
    for (const QVariantMap& l : m.Itens())
        itens << l.value(s("Numero")).toString() + s(" ") + l.value(s("CM_DES_CRI")).toString();
    EXPECT_EQ(itens, (QStringList{s("12º FAROIS"), s(" BUZINA"), s("1º PALHETAS")}));
    m.TipoImp = s("TipoPersonalizado");
    const QString caminho = pdf(s("personalizado.pdf"));
    ASSERT_TRUE(m.GeraPDF(caminho)) << m.Erro().toStdString();
    const QString t = TextoDoPDF(caminho);
    EXPECT_LT(t.indexOf(s("12º")), t.indexOf(s("BUZINA")));
    EXPECT_LT(t.indexOf(s("BUZINA")), t.indexOf(s("1º")));
    EXPECT_FALSE(t.contains(s("OUTRA LISTA")));
    for (const char* r : {"ITENS INSPECIONADOS", "DIAGNOSTICOS", "OBSERVAÇÕES ADICIONAIS", "LEGENDA: B - BOM", "MECÂNICO:", "ASS. CLIENTE:"})
        EXPECT_TRUE(t.contains(s(r))) << r;
    m.TipoImp = s("TipoCarro");
    EXPECT_FALSE(m.GeraPDF(pdf(s("outro.pdf"))));
}

// The record sheet keeps the name as given (paths are case-sensitive) and gets ".PDF" only
// when it does not end in ".pdf" in any case.
TEST_F(ImpChkList, FichaCadastroNomesDoPDF)
{
    QDir(dir.path()).mkpath(s("Clientes/Fichas"));
    struct Caso {
        const char* escolhido;
        const char* gravado;
    } casos[] = {
        {"ficha.pdf", "ficha.pdf"},
        {"ficha2", "ficha2.PDF"},
        {"Ficha3.PDF", "Ficha3.PDF"},
        {"ficha4.Pdf", "ficha4.Pdf"},
        {"Clientes/Fichas/Nova ficha", "Clientes/Fichas/Nova ficha.PDF"},
        {"ficha.pdf.bak", "ficha.pdf.bak.PDF"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escolhido);
        TFrmDMFichaCli m(*b.dm);
        ASSERT_TRUE(m.GerarPDF(pdf(s(c.escolhido)))) << m.Erro().toStdString();
        EXPECT_TRUE(QFileInfo::exists(pdf(s(c.gravado))));
        const QString t = TextoDoPDF(pdf(s(c.gravado)));
        EXPECT_EQ(t.count(s("Ficha de Cadastro")), 2);
        for (const char* r : {"Pessoa:", "Razão/Nome:", "CNPJ/CPF:", "Cel. 2:", "Email 2:", "Representantes", "Montadora:"})
            EXPECT_TRUE(t.contains(s(r))) << r;
    }
    EXPECT_FALSE(QFileInfo::exists(pdf(s("FICHA.PDF"))));
}

// "Salvar em PDF" of the launcher: an existing file is asked about once; No leaves it untouched
// and tells nothing, Yes writes the new sheet and tells it.
TEST_F(ImpChkList, FichaCadastroArquivoExistente)
{
    const QString existente = pdf(s("ficha.PDF"));
    QFile f(existente);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo");
    f.close();
    const QString pergunta = s("Já existe um arquivo com o mesmo no local escolhido. Deseja substituí-lo?");
    b.msg.respostas = {false};
    EXPECT_FALSE(ImpressoesCli::SalvaFichaPDF(*b.dm, pdf(s("ficha"))));
    EXPECT_EQ(b.msg.Textos(), QStringList{pergunta});
    EXPECT_EQ(QFileInfo(existente).size(), 6);

    // The module asks on its own when it is called with a file that is there.
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    TFrmDMFichaCli m(*b.dm);
    EXPECT_FALSE(m.GerarPDF(existente));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Já existe um arquivo com esse nome no local selecionado. Substituir arquivo?")});
    EXPECT_EQ(QFileInfo(existente).size(), 6);

    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_TRUE(ImpressoesCli::SalvaFichaPDF(*b.dm, pdf(s("ficha"))));
    EXPECT_EQ(b.msg.Textos(), (QStringList{pergunta, s("Arquivo gerado com sucesso!")}));
    EXPECT_TRUE(TextoDoPDF(existente).contains(s("Ficha de Cadastro")));
}

// The launcher's print menu: the record sheet and the check lists in their submenus, each check
// list item printing the blank sheet of its kind.
TEST_F(ImpChkList, MenuDeImpressoesDoLancador)
{
    TFrmBotoes botoes(*b.dm);
    QMenu* menu = botoes.Menu(s("PopImpcli"));
    ASSERT_NE(menu, nullptr);
    QStringList topo;
    for (QAction* a : menu->actions())
        topo << a->text();
    EXPECT_TRUE(topo.contains(s("Ficha de cadastro")));
    EXPECT_TRUE(topo.contains(s("CheckList")));
    struct Caso {
        const char* item;
        const char* titulo;
        const char* tipo;
    } casos[] = {{"Carro1", "Carro", "TipoCarro"},         {"Moto1", "Moto", "TipoMoto"},
                 {"Caminho1", "Caminhão", "TipoTruck"},    {"Defender1", "Defender 90", "TipoDef90"},
                 {"Defender1101", "Defender 110", "TipoDef110"}, {"Discovery31", "Discovery 3", "TipoDisco3"},
                 {"FreelanderX1", "Freelander", "TipoFree1"},    {"Freelander21", "Freelander 2", "TipoFree2"},
                 {"RRSport1", "RR Sport", "TipoSport"},     {"RRVogue1", "RR Vogue", "TipoVogue"},
                 {"Verso1", "Verso", "TipoVerso"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        QAction* a = botoes.ItemMenu(s("PopImpcli"), c.item);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), s(c.titulo));
        EXPECT_EQ(ImpressoesCli::TipoDoItem(s(c.item)), s(c.tipo));
    }
    for (const char* i : {"Imprimir3", "SalvaremPDF2", "Imprimir1", "Configurar1"})
        EXPECT_NE(botoes.ItemMenu(s("PopImpcli"), i), nullptr) << i;

    // the record sheet and the shop's own list open their previews
    for (const char* i : {"Imprimir3", "Imprimir1"}) {
        const TPreviaVista v = FechaPreviaAoAbrir([&] { botoes.ItemMenu(s("PopImpcli"), i)->trigger(); });
        EXPECT_EQ(v.nome, s("VisualizaRelatorio")) << i;
        EXPECT_EQ(v.paginas, 1) << i;
    }
    const QString caminho = pdf(s("moto_lancador.pdf"));
    ASSERT_TRUE(ImprimePreviaEmPDF([&] { botoes.ItemMenu(s("PopImpcli"), "Moto1")->trigger(); }, caminho));
    const QString t = TextoDoPDF(caminho);
    EXPECT_TRUE(t.contains(s("CAPACETE")));
    EXPECT_TRUE(t.contains(s("AUTO CENTER GIRASSOL")));

    // "Salvar em PDF" through its save dialog, proposing the sheet's name.
    QString proposto;
    RespondeDialogoArquivo(s("SaveDlgPDF"), [&](QFileDialog* d) {
        proposto = d->findChild<QLineEdit*>(s("fileNameEdit"))->text();
        EscolheArquivo(d, pdf(s("ficha_lancador")));
    });
    botoes.ItemMenu(s("PopImpcli"), "SalvaremPDF2")->trigger();
    EXPECT_EQ(proposto, s("Ficha de Cadastro"));
    EXPECT_TRUE(QFileInfo::exists(pdf(s("ficha_lancador.PDF"))));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Arquivo gerado com sucesso!")});
}

class RelatSv : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir dir;
    void SetUp() override
    {
        b.Sql(s("UPDATE TAB_CAD_CLA SET CM_VAL_MIN = 2 WHERE CM_COD_CLA = 2"));
        b.Sql(s("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (91, 'MECÂNICA')"));
        b.Sql(s("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (92, 'ELÉTRICA')"));
        b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_APL_SV, CM_COD_TIP, CM_COD_CLA, CM_DUR_CAO, CM_VAL_MIN, "
                "CM_VAL_SV) VALUES (1, 'SV01', 'ALINHAMENTO', 'TODOS OS MODELOS NACIONAIS', 91, 2, 30, 'S', 15)"));
        b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_APL_SV, CM_COD_TIP, CM_COD_CLA, CM_DUR_CAO, CM_VAL_MIN, "
                "CM_VAL_SV) VALUES (2, 'SV02', 'BALANCEAMENTO', 'RODAS ATÉ ARO 17', 91, 2, 45, 'N', 35.5)"));
        b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_COD_TIP, CM_COD_CLA, CM_VAL_MIN, CM_VAL_SV) "
                "VALUES (3, 'SV03', 'TROCA DE LÂMPADA', 92, 1, 'N', 10)"));
    }
};

// A service priced by the minute is worth its minutes times its class's rate and shows the
// class; the others their own value and no class; the type filter is bound.
TEST_F(RelatSv, ValorPorMinutoEClasse)
{
    const QString letra = b.Valor(s("SELECT CM_DES_CLA FROM TAB_CAD_CLA WHERE CM_COD_CLA = 2")).toString().trimmed();
    TFrmDMImpRelatSv m(*b.dm);
    m.AbreServicos(TConsultaRelatSv::PorTipoEClasse(91, 0));
    QStringList l;
    for (const QVariantMap& r : m.Servicos())
        l << r.value(s("CM_NOM_SV")).toString() + s("|") + r.value(s("Tipo")).toString() + s("|") + r.value(s("Classe")).toString() +
                 s("|") + QString::number(r.value(s("Valor")).toDouble(), 'f', 2);
    EXPECT_EQ(l, (QStringList{s("ALINHAMENTO|MECÂNICA|") + letra + s("|60.00"), s("BALANCEAMENTO|MECÂNICA||35.50")}));

    m.sTipoSv = s("MECÂNICA");
    m.sClasseSv = s("TODAS");
    const QString caminho = dir.filePath(s("Relatorio_Sv.pdf"));
    ASSERT_TRUE(m.SalvarPDF(caminho)) << m.Erro().toStdString();
    const QString t = TextoDoPDF(caminho);
    for (const char* r : {"RELATÓRIO DE SERVIÇOS", "Emissão:", "Páginas:", "Tipo dos Serviços:", "MECÂNICA", "Classe dos Serviços:",
                          "TODAS", "Código", "Tipo do Serviço", "Valor R$", "60,00", "35,50", "SV01"})
        EXPECT_TRUE(t.contains(s(r))) << r << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(s("LÂMPADA")));

    m.AbreServicos(TConsultaRelatSv::PorTipoEClasse(0, 1));
    ASSERT_EQ(m.Servicos().size(), 1);
    EXPECT_EQ(m.Servicos().first().value(s("CM_NOM_SV")).toString(), s("TROCA DE LÂMPADA"));
}

// With the application box the band grows to carry each service's application; without it
// neither the label nor the text prints.
TEST_F(RelatSv, FaixaDaAplicacao)
{
    struct Caso {
        bool aplicacao;
        double altura; // mm
    } casos[] = {{true, 0.435 * 25.4}, {false, 0.170 * 25.4}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aplicacao);
        TFrmDMImpRelatSv m(*b.dm);
        m.bAplicacao = c.aplicacao;
        m.AbreServicos(TConsultaRelatSv::PorTipoEClasse(0, 0));
        QString erro;
        const auto layout = TLayoutRelatorio::Carrega(m.Layout(), erro);
        ASSERT_TRUE(layout.has_value()) << erro.toStdString();
        EXPECT_NEAR(layout->detalhe.altura, c.altura, 0.05);
        const QString caminho = dir.filePath(c.aplicacao ? s("com.pdf") : s("sem.pdf"));
        ASSERT_TRUE(m.SalvarPDF(caminho)) << m.Erro().toStdString();
        const QString t = TextoDoPDF(caminho);
        EXPECT_EQ(t.contains(s("Aplicação:")), c.aplicacao);
        EXPECT_EQ(t.contains(s("TODOS OS MODELOS NACIONAIS")), c.aplicacao);
        EXPECT_TRUE(t.contains(s("TROCA DE LÂMPADA")));
    }
}

} // namespace
