// The paper service invoice: fields placed by line and column, the service block of a fixed
// number of rows, the guide lines, the number taken once per print (also by two stations), the
// refusals of a field the editor cannot save, and the walk from the order's options to the bytes
// a matrix printer gets.
#include "orders/FrmCadModeloNFS.h"
#include "orders/FrmNovoCampoNFS.h"
#include "orders/FrmPrepNFS.h"
#include "orders/FrmoptionsOS.h"
#include "orders/ModeloNFS.h"
#include "context/DMPrincipal.h"
#include "support/ImpressoraRede.h"
#include "ui/PrintGNRDialog.h"
#include "BaseOs.h"
#include "OpcoesTeste.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>

using namespace BaseOs;

namespace {

// The order's key in the tables. The number printed from CM_NUM_OS is another one, 77.
constexpr int kOsModeloNFS = 101;
constexpr int kCli = 2;

// One field of the model, in the order the rows below are written: lines count from 1, columns
// from 0. The last two members matter for "MANUAL" fields and can be left out for a field that
// reads a table.
struct TCampoTeste {
    const char* tabela;
    const char* campo;
    int linha, coluna, max;
    const char* valor = "";
    const char* preenche = "MANUAL";
};

// Stores a field as the editor would: Recusa must have nothing against it before SalvaCampo is
// called. The code returned is the one LeCampo takes.
int campo(TTesteBanco& b, const TCampoTeste& c)
{
    TModeloNFS m(*b.dm);
    TModeloNFS::TCampo f;
    f.sTabela = s(c.tabela);
    f.sCampo = s(c.campo);
    f.sDescricao = s(c.campo);
    f.iLinha = c.linha;
    f.iColuna = c.coluna;
    f.iMaxCol = c.max;
    f.sUltVal = QString::fromUtf8(c.valor);
    f.sPreenchimento = s(c.preenche);
    EXPECT_EQ(m.Recusa(f), QString()) << c.campo;
    return m.SalvaCampo(f);
}

// Adds n services with codes from 501 up. Each total is half a unit above its value (service 1 has
// 1001.00 and 1001.50), so a test can tell which of the two columns was printed. Codes start again
// at each call, so a second call needs the earlier rows deleted.
void servicos(TTesteBanco& b, int n)
{
    for (int i = 1; i <= n; ++i) {
        Executa(b, s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_TIP, CM_DES_SOS, CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT) "
                     "VALUES (?, ?, 'OS', ?, 1, ?, ?)"),
                {500 + i, kOsModeloNFS, s("SERVIÇO %1").arg(i), 1000.0 + i, 1000.0 + i + 0.5});
    }
}

// The order, the company and a model must exist before a test runs, since the tests change the
// model's row with UPDATE and that would touch nothing without GaranteModelo. monta only builds
// the lines: the number is handed in, where Imprime takes one from the model's counter.
class ModeloNFS : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        OsDoCliente(b);
        EmpresaModelo(b);
        TModeloNFS(*b.dm).GaranteModelo();
    }
    TModeloNFS::TImpressao monta(int iNumero = 7) { return TModeloNFS(*b.dm).Monta(kOsModeloNFS, kCli, iNumero); }
};

} // namespace

TEST(ModeloNFSLinha, FieldsArePlacedCutAndPadded)
{
    struct TCaso {
        const char* nome;
        QList<std::tuple<QString, int, int>> campos; // text, column, width
        QString esperado;
    };
    // In the overlap case the first text fills columns 0 to 5, so the second, meant for column 3,
    // starts at 6 and nothing is overwritten. When the first is only "AB" padded to 6, its blanks
    // are cut back and the second does land on column 3. In the last case the six characters left
    // after trimming are padded to the width of 8.
    const QList<TCaso> casos = {
        {"one field at its column", {{s("ABC"), 5, 3}}, s("     ABC")},
        {"a shorter value is padded", {{s("AB"), 0, 5}, {s("X"), 10, 1}}, s("AB        X")},
        {"a longer value is cut", {{s("ABCDEFGH"), 2, 4}}, s("  ABCD")},
        {"two fields on one line", {{s("AB"), 0, 2}, {s("CD"), 6, 2}}, s("AB    CD")},
        {"overlap: the second follows the first", {{s("ABCDEF"), 0, 6}, {s("XY"), 3, 2}}, s("ABCDEFXY")},
        {"trailing blanks of the first give way", {{s("AB"), 0, 6}, {s("XY"), 3, 2}}, s("AB XY")},
        {"accents go, blanks around trimmed", {{s("  AÇÃO é  "), 1, 8}}, s(" ACAO e  ")},
    };
    for (const TCaso& c : casos) {
        QString sLinha;
        // The fields go into the same line one after the other, so their order decides which one
        // is moved when two overlap.
        for (const auto& [texto, col, tam] : c.campos)
            TModeloNFS::ImprimeDado(sLinha, texto, col, tam);
        EXPECT_EQ(sLinha, c.esperado) << c.nome;
    }
}

// The first two lines are a ruler read downwards, tens above units: the tenth position has 1 over
// 0, the eightieth 8 over 0. The ruler counts from 1 while a field's column counts from 0, so a
// field at column 9 starts under the mark 10. Further down a line holds its own number, so index
// 64 reads 65.
TEST(ModeloNFSLinha, GuideLines)
{
    const QStringList l = TModeloNFS::LinhasGuia();
    ASSERT_EQ(l.size(), 65);
    EXPECT_EQ(l.at(0).size(), 80);
    EXPECT_EQ(l.at(0).left(12), s("000000000111"));
    EXPECT_EQ(l.at(0).right(1), s("8"));
    EXPECT_EQ(l.at(1).left(12), s("123456789012"));
    EXPECT_EQ(l.at(1).right(1), s("0"));
    EXPECT_EQ(l.at(2), s("3"));
    EXPECT_EQ(l.at(64), s("65"));
}

TEST_F(ModeloNFS, FieldsOnLinesOneAndThirtyPrintThirtyLines)
{
    campo(b, {"TAB_CAD_AUT", "CM_RAZ_SOC", 1, 2, 20});
    campo(b, {"TAB_CAD_OS", "CM_NUM_OS", 30, 0, 6});
    const TModeloNFS::TImpressao r = monta();
    ASSERT_EQ(r.linhas.size(), 30);
    EXPECT_EQ(r.linhas.at(0), s("  OFICINA MODELO LTDA "));
    for (int i = 1; i < 29; ++i)
        EXPECT_EQ(r.linhas.at(i), QString()) << i;
    EXPECT_EQ(r.linhas.at(29), s("77    "));
}

TEST_F(ModeloNFS, ValuesByTheColumnsType)
{
    // One value of each kind: an amount, a date, and a name with an accent that must not reach the
    // paper.
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_VAL_TOT = 1234.5, CM_DAT_ENT = DATE '2026-03-04', CM_NOM_CLI = 'JOSÉ' WHERE CM_COD_OS = ?"), {kOsModeloNFS});
    campo(b, {"TAB_CAD_OS", "CM_VAL_TOT", 1, 0, 10});
    campo(b, {"TAB_CAD_OS", "CM_DAT_ENT", 2, 0, 10});
    campo(b, {"TAB_CAD_OS", "CM_NOM_CLI", 3, 0, 10});
    campo(b, {"TAB_CAD_CLI", "CM_RAZ_SOC", 4, 0, 20});
    campo(b, {"MANUAL", "", 5, 0, 12, "à mão"});
    const QStringList l = monta().linhas;
    ASSERT_EQ(l.size(), 5);
    // The amount gets a thousands point and two decimals, then blanks up to the width of 10.
    EXPECT_EQ(l.at(0), s("1.234,50  "));
    // A date read from a table prints with the year first, unlike the automatic "DATA" field,
    // which is day/month/year.
    EXPECT_EQ(l.at(1), s("2026-03-04"));
    EXPECT_EQ(l.at(2), s("JOSE      "));
    EXPECT_EQ(l.at(3), s("JOAO DA SILVA       "));
    EXPECT_EQ(l.at(4), s("a mao       "));
    TModeloNFS m(*b.dm);
    EXPECT_EQ(m.ValorCampo(s("TAB_CAD_OS"), s("CM_NUM_OS"), kOsModeloNFS, kCli), s("77"));
    // A name the catalogue does not list for the table is never put into the statement.
    EXPECT_EQ(m.ValorCampo(s("TAB_CAD_OS"), s("CM_NUM_OS\" FROM TAB_CAD_AUT --"), kOsModeloNFS, kCli), QString());
    // This table does exist in a Firebird database, so the empty answer shows that the table's
    // name is checked as well as the column's.
    EXPECT_EQ(m.ValorCampo(s("RDB$DATABASE"), s("RDB$RELATION_ID"), kOsModeloNFS, kCli), QString());
}

TEST_F(ModeloNFS, TheServiceBlockTakesItsRowsShorterOrLonger)
{
    Executa(b, s("UPDATE TAB_CAD_MOD_NFS SET CM_QTD_LIN_SV = 4"));
    campo(b, {"TAB_CAD_OS", "CM_NUM_OS", 1, 0, 2});
    campo(b, {"TAB_SVC_OS", "CM_DES_SOS", 3, 0, 10});
    campo(b, {"TAB_SVC_OS", "CM_VAL_TOT", 3, 12, 8});
    campo(b, {"TAB_CAD_OS", "CM_PLC_VEC", 5, 0, 7}); // inside the block: the form's service rows
    campo(b, {"TAB_CAD_OS", "CM_VEC", 7, 0, 3});     // the line after the block keeps its place

    struct TCaso {
        int servicos;
        QStringList linhas;
        bool cortado;
    };
    const QList<TCaso> casos = {
        {0, {s("77"), QString(), QString(), QString(), QString(), QString(), s("GOL")}, false},
        {2, {s("77"), QString(), s("SERVICO 1   1.001,50"), s("SERVICO 2   1.002,50"), QString(), QString(), s("GOL")}, false},
        {6,
         {s("77"), QString(), s("SERVICO 1   1.001,50"), s("SERVICO 2   1.002,50"), s("SERVICO 3   1.003,50"),
          s("SERVICO 4   1.004,50"), s("GOL")},
         true},
    };
    for (const TCaso& c : casos) {
        // Without this the services of the earlier case would still be there and the counts would
        // add up.
        Executa(b, s("DELETE FROM TAB_SVC_OS"));
        servicos(b, c.servicos);
        const TModeloNFS::TImpressao r = monta();
        EXPECT_EQ(r.linhas, c.linhas) << c.servicos;
        EXPECT_EQ(r.Cortado(), c.cortado) << c.servicos;
    }
}

TEST_F(ModeloNFS, AutomaticValuesAndTheNumberOfThePrint)
{
    Executa(b, s("UPDATE TAB_CAD_MOD_NFS SET CM_ALQ_ISS = 5, CM_NUM_NF = 41"));
    // The base for the tax: 5 percent of 1234.60 is the 61,73 expected below.
    Totais(b, kOsModeloNFS, 0, 1234.6);
    const int iData = campo(b, {"MANUAL", "", 1, 0, 10, "", "DATA"});
    const int iNum = campo(b, {"MANUAL", "", 2, 0, 6, "", "NUMERO"});
    const int iAlq = campo(b, {"MANUAL", "", 3, 0, 6, "", "ALIQUOTA ISS"});
    const int iIss = campo(b, {"MANUAL", "", 4, 0, 6, "", "VALOR ISS"});
    const int iMan = campo(b, {"MANUAL", "", 5, 0, 6, "typed"});
    TModeloNFS m(*b.dm);
    // Fills the automatic fields with the values for this order and date. The number is the
    // counter plus one, 41 + 1 = 42, and is only a forecast, since printing takes its own. The
    // typed field is left as it was.
    m.AtualizaDados(kOsModeloNFS, QDate(2026, 12, 30));
    const auto val = [&](int i) { return m.LeCampo(i).sUltVal; };
    EXPECT_EQ(val(iData), s("30/12/2026"));
    EXPECT_EQ(val(iNum), s("42"));
    EXPECT_EQ(val(iAlq), s("5,00"));
    EXPECT_EQ(val(iIss), s("61,73"));
    EXPECT_EQ(val(iMan), s("typed"));

    // Another station printed meanwhile: this print prints the number it took.
    Executa(b, s("UPDATE TAB_CAD_MOD_NFS SET CM_NUM_NF = 50"));
    TImpressoraRede impressora;
    TPrintGNRDialog imp;
    imp.PortaPar = impressora.Caminho();
    const TModeloNFS::TImpressao r = m.Imprime(imp, kOsModeloNFS, kCli);
    // The number comes from the counter as it stands at the moment of printing, 50 + 1.
    EXPECT_EQ(r.iNumero, 51);
    // The line has the number taken, not the 42 that AtualizaDados had left in the field.
    EXPECT_EQ(r.linhas.at(1), s("51    "));
    // The counter holds the last number used, not the next one.
    EXPECT_EQ(b.Valor(s("SELECT CM_NUM_NF FROM TAB_CAD_MOD_NFS WHERE CM_COD_MOD = 1")).toInt(), 51);
    ASSERT_EQ(impressora.Documentos().size(), 1);
}

// The number is taken before the bytes are sent, and the printer's error does not give it back:
// the counter is at 1 though nothing came out. A failed print therefore leaves a gap in the
// numbers, never a number used twice.
TEST_F(ModeloNFS, APrinterThatIsOffStillUsesUpTheNumber)
{
    campo(b, {"TAB_CAD_OS", "CM_NUM_OS", 1, 0, 2});
    TPrintGNRDialog imp;
    imp.PortaPar = ImpressoraDesligada();
    EXPECT_THROW(TModeloNFS(*b.dm).Imprime(imp, kOsModeloNFS, kCli), TErroImpressora);
    EXPECT_EQ(b.Valor(s("SELECT CM_NUM_NF FROM TAB_CAD_MOD_NFS WHERE CM_COD_MOD = 1")).toInt(), 1);
}

TEST_F(ModeloNFS, TwoStationsNeverPrintOneNumber)
{
    campo(b, {"TAB_CAD_OS", "CM_NUM_OS", 1, 0, 2});
    const QString sArq = b.inst.Pasta();
    QList<int> numeros[2];
    // Each station works through the TDMPrincipal it is given and appends to its own list, so the
    // lists are not shared between the two.
    const auto erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int e) {
        for (int i = 0; i < 10; ++i) {
            TPrintGNRDialog imp;
            // A file of its own for each print, so the stations compete for the number and not for
            // the output.
            imp.PortaPar = s("%1/nfs_%2_%3.txt").arg(sArq).arg(e).arg(i);
            numeros[e].append(TModeloNFS(dm).Imprime(imp, kOsModeloNFS, kCli).iNumero);
        }
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    QList<int> todos = numeros[0] + numeros[1];
    // Which station gets which number is left open. Once sorted, the 20 prints must be exactly 1
    // to 20, so a repeated number and a skipped one both fail.
    std::sort(todos.begin(), todos.end());
    QList<int> esperado;
    for (int i = 1; i <= 20; ++i)
        esperado.append(i);
    EXPECT_EQ(todos, esperado);
}

// The model's editor open on one station while another prints: saving the model's name keeps the
// numbers the prints took; a number typed in the editor is written.
TEST_F(ModeloNFS, TheEditorOpenWhileAnotherStationPrintsKeepsItsNumbers)
{
    campo(b, {"TAB_CAD_OS", "CM_NUM_OS", 1, 0, 2});
    Executa(b, s("UPDATE TAB_CAD_MOD_NFS SET CM_NUM_NF = 5"));
    // The editor reads the model here, with the counter at 5, and keeps showing 5 while the other
    // station prints.
    TFrmCadModeloNFS cad(*b.dm);
    EXPECT_EQ(cad.EdtNumNF->text(), s("5"));
    const QString sArq = b.inst.Pasta();
    const auto erros = EstacoesJuntas(1, [&](TDMPrincipal& dm, int) {
        for (int i = 0; i < 2; ++i) {
            TPrintGNRDialog imp;
            imp.PortaPar = s("%1/nfs_outra_%2.txt").arg(sArq).arg(i);
            TModeloNFS(dm).Imprime(imp, kOsModeloNFS, kCli);
        }
    });
    // The numbers expected below hold only if both prints went through, so an error there ends the
    // test.
    ASSERT_EQ(erros.front(), "");
    cad.EdtNomMod->setText(s("MODELO DA OFICINA"));
    // QLineEdit does not emit textEdited when its text is set by code, so the signal is sent by
    // hand to stand for typing.
    emit cad.EdtNomMod->textEdited(s("MODELO DA OFICINA"));
    ASSERT_TRUE(cad.BtnSalvarModeloClick());
    const auto numero = [&] { return b.Valor(s("SELECT CM_NUM_NF FROM TAB_CAD_MOD_NFS WHERE CM_COD_MOD = 1")).toInt(); };
    // 5 plus the two prints. If saving wrote all the editor shows, the counter would go back to 5
    // and the numbers 6 and 7 would be printed again.
    EXPECT_EQ(numero(), 7);
    EXPECT_EQ(b.Valor(s("SELECT CM_NOM_MOD FROM TAB_CAD_MOD_NFS WHERE CM_COD_MOD = 1")).toString(), s("MODELO DA OFICINA"));
    TPrintGNRDialog imp;
    imp.PortaPar = s("%1/nfs_esta.txt").arg(sArq);
    // The next print goes on from the counter that was kept.
    EXPECT_EQ(TModeloNFS(*b.dm).Imprime(imp, kOsModeloNFS, kCli).iNumero, 8);

    cad.EdtNumNF->setText(s("100"));
    emit cad.EdtNumNF->textEdited(s("100"));
    ASSERT_TRUE(cad.BtnSalvarModeloClick());
    // A typed number replaces the counter even though it had reached 8 by then.
    EXPECT_EQ(numero(), 100);
}

TEST_F(ModeloNFS, TheEditorRefusesAFieldItCannotPlace)
{
    TModeloNFS m(*b.dm);
    struct TCaso {
        const char* tabela;
        const char* campo;
        int linha, coluna, max;
        const char* motivo;
    };
    const QList<TCaso> casos = {
        {"TAB_CAD_OS", "", 1, 0, 5, "Selecione o campo da tabela ORDEM DE SV."},
        {"TAB_CAD_OS", "CM_NAO_EXISTE", 1, 0, 5, "Selecione o campo da tabela ORDEM DE SV."},
        {"TAB_CAD_USR", "CM_SEN_HA", 1, 0, 5, "Selecione a tabela do campo."},
        {"TAB_CAD_OS", "CM_NUM_OS", 0, 0, 5, "Informe a linha do campo (1 ou mais)."},
        {"TAB_CAD_OS", "CM_NUM_OS", 1, 80, 5, "Informe a coluna do campo (de 0 a 79)."},
        {"TAB_CAD_OS", "CM_NUM_OS", 1, 0, 0, "Informe o máximo de colunas do campo (de 1 a 80)."},
    };
    for (const TCaso& c : casos) {
        TModeloNFS::TCampo f;
        f.sTabela = s(c.tabela);
        f.sCampo = s(c.campo);
        f.iLinha = c.linha;
        f.iColuna = c.coluna;
        f.iMaxCol = c.max;
        EXPECT_EQ(m.Recusa(f), QString::fromUtf8(c.motivo)) << c.campo;
        // SalvaCampo makes the check itself and answers -1, so a caller that skips Recusa still
        // stores nothing. The count at the end confirms it for all the rows.
        EXPECT_EQ(m.SalvaCampo(f), -1);
    }
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_MOD_NFS")).toInt(), 0);
}

namespace {

// Starts from the order's options window. No model is made here: the first test finds one when it
// opens the register, and the second calls GaranteModelo because it changes the model beforehand.
class NFSMatricial : public TTesteOpcoes<TFrmoptionsOS> {
protected:
    NFSMatricial() : TTesteOpcoes(s("TFrmoptionsOS"), kOsModeloNFS, {{"iCodOS", kOsModeloNFS}, {"iCodRep", 0}}) {}
    void SetUp() override
    {
        OsDoCliente(b);
        EmpresaModelo(b);
        servicos(b, 2);
    }
    // Triggers an entry of the button's menu by its object name. A failed ASSERT leaves only this
    // method and the test goes on, which is why the first test also checks bAberto after each
    // call.
    void aciona(TFrmoptionsOS* w, const char* acao)
    {
        ASSERT_NE(w->BtnNFS->menu(), nullptr);
        auto* a = w->BtnNFS->menu()->findChild<QAction*>(s(acao));
        ASSERT_NE(a, nullptr) << acao;
        a->trigger();
    }
};

// A file that cannot be opened gives empty bytes, which then differ from the printed document and
// fail the comparison.
QByteArray dourado(const char* nome)
{
    QFile f(s(QUELLOX_SOURCE_DIR "/tests/fixtures/nfs_matricial/") + s(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(NFSMatricial, DesignAModelThenPrintItFromTheOrder)
{
    TFrmoptionsOS* w = abre();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->BtnNFS->text(), s("Imprimir NFS (matricial)"));

    // "Configurar impressão": the register, a new field through the editor, then a bad one.
    bool bAberto = false;
    // The handler has to be in place before the action is triggered, because it does its work
    // while the window is open.
    QuandoAbrir<TFrmCadModeloNFS>([&](TFrmCadModeloNFS* cad) {
        bAberto = true;
        EXPECT_EQ(cad->windowTitle(), s("Cadastro de Modelo de NFS (matricial)"));
        EXPECT_EQ(cad->EdtNomMod->text(), s("MODELO"));
        EXPECT_EQ(cad->EdtQtdLinSv->text(), s("10"));
        cad->EdtQtdLinSv->setText(s("3"));
        emit cad->EdtQtdLinSv->textEdited(s("3"));
        b.msg.ditas.clear();
        cad->BtnEditarCampo->click();
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum item selecionado")});

        const auto novo = [&](const char* rotulo, const char* coluna, int lin, int col, int max) {
            QuandoAbrir<TFrmNovoCampoNFS>([=](TFrmNovoCampoNFS* ed) {
                EXPECT_EQ(ed->windowTitle(), s("Campo da NFS (Matricial)"));
                // The table is chosen before the column, as the column is looked up among those of
                // that table: CM_RAZ_SOC is used below for the company and for the customer. A
                // label that is not found gives -1 and selects nothing.
                ed->CmbTabela->setCurrentIndex(ed->CmbTabela->findText(QString::fromUtf8(rotulo)));
                ed->CmbCampo->setCurrentIndex(ed->CmbCampo->findData(s(coluna)));
                ed->EdtLinha->setValue(lin);
                ed->EdtColuna->setValue(col);
                ed->EdtMaxCol->setValue(max);
                ed->BtnSalvar->click();
                // A refused field leaves the editor open, so it is closed here and the register
                // can go on.
                if (ed->isVisible())
                    ed->done(QDialog::Rejected);
            });
            cad->BtnNovoCampo->click();
        };
        novo("CADASTRO DA EMPRESA", "CM_RAZ_SOC", 1, 10, 30);
        novo("ORDEM DE SV", "CM_NUM_OS", 2, 70, 6);
        novo("CADASTRO DO CLIENTE", "CM_RAZ_SOC", 3, 0, 20);
        novo("SERVIÇOS DA OS", "CM_DES_SOS", 5, 2, 40);
        novo("SERVIÇOS DA OS", "CM_VAL_TOT", 5, 60, 12);
        novo("ORDEM DE SV", "CM_VAL_SVS", 8, 60, 12);
        b.msg.ditas.clear();
        novo("ORDEM DE SV", "CM_VEC", 9, 0, 0); // no width: told, not stored
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Informe o máximo de colunas do campo (de 1 a 80).")});
        // The six good fields are listed and the one without a width is not.
        EXPECT_EQ(cad->GrdCampos->model()->rowCount(), 6);
        EXPECT_EQ(cad->GrdCampos->model()->index(0, 0).data().toString(), s("RAZÃO SOCIAL / NOME"));
        EXPECT_EQ(cad->GrdCampos->model()->index(3, 2).data().toString(), s("SERVIÇOS DA OS"));
        cad->accept();
    });
    aciona(w, "Configurarimpresso1");
    ASSERT_TRUE(bAberto);
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_LIN_SV FROM TAB_CAD_MOD_NFS WHERE CM_COD_MOD = 1")).toInt(), 3);
    Totais(b, kOsModeloNFS, 0, 2003);

    // "Imprimir" on the order: the bytes the matrix printer gets.
    TImpressoraRede impressora;
    bAberto = false;
    QuandoAbrir<TFrmPrepNFS>([&](TFrmPrepNFS* prep) {
        bAberto = true;
        EXPECT_EQ(prep->windowTitle(), s("Impressao da NFS (matricial)"));
        prep->EdtImpressora->setText(impressora.Caminho());
        b.msg.ditas.clear();
        prep->BtnImprimir->click();
        EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s("|")).toStdString();
        prep->accept();
    });
    aciona(w, "Impresso1");
    ASSERT_TRUE(bAberto);
    const QList<QByteArray> docs = impressora.Documentos();
    ASSERT_EQ(docs.size(), 1);
    // Compared byte by byte, so the control codes and the line ends count as much as the text.
    EXPECT_EQ(docs.first(), dourado("os77.bin"));
    EXPECT_EQ(b.Valor(s("SELECT CM_NUM_NF FROM TAB_CAD_MOD_NFS WHERE CM_COD_MOD = 1")).toInt(), 1);
    // The printer's path is remembered for the next print.
    EXPECT_EQ(b.dm->RecuperaStorage(s("frmprepnfs"), s("edtimpressora"), s("tedit"), s("Text")).toString(), impressora.Caminho());
}

TEST_F(NFSMatricial, GuideLinesAndAnOrderWithMoreServicesThanTheForm)
{
    TModeloNFS(*b.dm).GaranteModelo();
    // One row for the two services of SetUp, so the second has no place on the form.
    Executa(b, s("UPDATE TAB_CAD_MOD_NFS SET CM_QTD_LIN_SV = 1"));
    campo(b, {"TAB_SVC_OS", "CM_DES_SOS", 1, 0, 12});
    TFrmoptionsOS* w = abre();
    ASSERT_TRUE(w);
    // Two documents are expected on this printer: first the guide lines, then the invoice.
    TImpressoraRede impressora(2);
    QuandoAbrir<TFrmPrepNFS>([&](TFrmPrepNFS* prep) {
        prep->EdtImpressora->setText(impressora.Caminho());
        prep->BtnLinhasGuia->click();
        b.msg.ditas.clear();
        prep->BtnImprimir->click();
        // The notice tells of 2 services against 1 row. It does not stop the print, as the second
        // document shows.
        EXPECT_EQ(b.msg.Textos(), QStringList{TModeloNFS::AvisoServicosCortados(2, 1)});
        prep->accept();
    });
    aciona(w, "Impresso1");
    const QList<QByteArray> docs = impressora.Documentos();
    ASSERT_EQ(docs.size(), 2);
    EXPECT_EQ(docs.at(0), dourado("linhas_guia.bin"));
    // The description keeps the three blanks that fill its width of 12. The second service is
    // absent, and a form feed ends the page.
    EXPECT_EQ(docs.at(1), QByteArray("\x1b@\x1bH\x12SERVICO 1   \r\n\x0c"));
}
