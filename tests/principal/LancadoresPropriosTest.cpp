// The launcher's openers with logic of their own, over one fixture database: which window each one
// opens and with what, or what it tells instead. The opened windows are stand-ins under the real
// class names, which note what they were given and close.
#include "access/FrmContratoAbertura.h"
#include "context/Escolha.h"
#include "core/FimDoPrograma.h"
#include "core/Utf8.h"
#include "principal/FrmBotoes.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "ui/AcoesLancamento.h"
#include "ui/Estilos.h"
#include "ui/FrmSelEstilos.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <list>

namespace {

// What one window was given, copied at the moment it opened. iTagBtn is the main module's value at
// that moment, which changes as the launcher goes on.
struct TAbertaLancador {
    QString classe;
    QVariantMap propriedades;
    int iTagBtn = 0;
};

// A window under a real class name: it notes its class, what the opener set on it and the codes
// recorded, runs the test's action and closes with the result the test gives.
class TJanelaVista : public QDialog {
public:
    // abertas is held by reference and belongs to the fixture, so all the windows of a test write
    // to one list, in the order they open.
    TJanelaVista(TDMPrincipal& p, QWidget* pai, const QString& classe, QList<TAbertaLancador>& abertas, std::function<int()> acao)
        : QDialog(pai), m_p(p), m_classe(classe), m_abertas(abertas), m_acao(std::move(acao))
    {
        setObjectName(classe);
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        // Postponed to the dialog's event loop: a done() called inside showEvent would come before
        // exec() has a loop to end.
        QTimer::singleShot(0, this, [this] {
            TAbertaLancador a{m_classe, {}, m_p.iTagBtn};
            // Only the names in this list are noted, so a test that checks another property must
            // add it here. One the opener did not set is left out of the map, which keeps "not
            // set" apart from false.
            for (const char* n : {"iCodOS", "bCriaNovaOS", "bSelVec", "bSeleciona", "bFiltraValor", "bFiltraDestinacao",
                                  "sSkinName", "bManut", "iCodAbre"})
                if (property(n).isValid())
                    a.propriedades.insert(QString::fromLatin1(n), property(n));
            // Noted before the action runs, so the record holds what the opener set and nothing
            // the test adds afterwards.
            m_abertas << a;
            // Without an action the window closes as cancelled.
            done(m_acao ? m_acao() : QDialog::Rejected);
        });
    }

private:
    TDMPrincipal& m_p;
    QString m_classe;
    QList<TAbertaLancador>& m_abertas;
    std::function<int()> m_acao;
};

class LancadoresProprios : public ::testing::Test {
public:
    TTesteBanco b;
    // A std::list never moves its elements, so each registration stays where it was built. They
    // last as long as the list: a test that clears it gets the real windows.
    std::list<Janelas::TRegistro> registros;
    QList<TAbertaLancador> abertas;
    // Looked up by class when a window is created, not when it is registered, so a test may set or
    // replace an action between two launches.
    QHash<QString, std::function<int()>> acoes;
    // How many times the end of the program was asked, counted instead of carried out.
    int fins = 0;

    void SetUp() override
    {
        for (const char* c : {"TFrmOs", "TFrmNovoSvOrc", "TFrmCtrNFSeZv", "TFrmCtrNFSeBetha", "TFrmCtrNFSeIPM",
                              "TFrmPesqProdGeral", "TFrmNovoCadProd", "TFrmUtilitarios", "TFrmManut", "TFrmNovoConfigRede",
                              "TFrmSelEstilos", "TFrmListaCidNFSe"}) {
            const QString classe = QString::fromLatin1(c);
            registros.emplace_back(classe, [this, classe](TDMPrincipal& p, QWidget* pai) -> QDialog* {
                return new TJanelaVista(p, pai, classe, abertas, acoes.value(classe));
            });
        }
        // A global that captures this fixture, hence the reset in TearDown.
        Programa::FimDoPrograma = [this] { ++fins; };
        // Two customers with vehicles, one of them with two; orders 1 (customer 2) and 2 (customer 3).
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (2, 'JOÃO', 'True', 'N')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (3, 'MARIA', 'True', 'N')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (4, 'PEDRO', 'True', 'N')"));
        // The columns are link, customer, plate and model. Customer 4 has the links 12 and 13,
        // which makes it the one that needs a choice of vehicle.
        for (const char* v : {"(10, 2, 'ABC1D23', 'GOL')", "(11, 3, 'XYZ9K87', 'UNO')", "(12, 4, 'AAA0A00', 'KA')",
                              "(13, 4, 'BBB1B11', 'FOX')"})
            b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO) VALUES ") + s(v));
    }
    // Left in place, it would point to a fixture already destroyed when the next test runs.
    void TearDown() override { Programa::FimDoPrograma = nullptr; }

    // cod is the key and num the order's number. The tests keep them apart, as 101 and 1, so that
    // a window given the number instead of the key is noticed.
    void ordem(int cod, int num, int cli, int vec)
    {
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_CTR_VEC, CM_STA_TUS, CM_DAT_ENT, "
                "CM_VAL_PCS, CM_VAL_SVS, CM_VAL_TOT, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_TIP_VRJ, CM_BLO_QUE) VALUES "
                "(?, 'OS', ?, ?, 'CLIENTE', ?, 'EM ABERTO', DATE '2026-01-10', 0, 0, 0, 0, 0, 0, 'N', 'N')"),
              {cod, num, cli, vec});
    }
    void cidade(const char* zv, const char* sistema)
    {
        // Moves the company to a made-up city, so the launcher's decision rests on the row written
        // below and not on a real city of the table.
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_COD_MUN = '9999999'"));
        // Removes the row of an earlier call, so that the city has a single one.
        b.Sql(s("DELETE FROM TAB_CAD_MUN_NFSE WHERE CM_COD_MUN = '9999999'"));
        // The key is the highest in use plus one, or 1 when the table is empty.
        b.Sql(s("INSERT INTO TAB_CAD_MUN_NFSE (CM_COD_MUN_NFSE, CM_COD_MUN, CM_MUN_CIP, CM_UF, CM_ZV, CM_SIS_TMA) "
                "VALUES ((SELECT COALESCE(MAX(CM_COD_MUN_NFSE), 0) + 1 FROM TAB_CAD_MUN_NFSE), '9999999', 'CIDADE', 'XX', ?, ?)"),
              {s(zv), s(sistema)});
    }
    // Runs the control's own logic as the launcher does.
    void lanca(const char* nome)
    {
        TFrmBotoes botoes(*b.dm);
        const TAcaoLancamento* acao = AcoesLancamento::Procura(s(nome));
        // Ends only this helper when the name is not in the table, before acao is used.
        ASSERT_NE(acao, nullptr) << nome;
        EXPECT_TRUE(acao->Disponivel()) << nome;
        TLancamento l{*b.dm, botoes, *acao, botoes.Botao(s(nome))};
        ASSERT_TRUE(Janelas::ExecutaLancador(s(nome), l)) << nome;
    }
    QStringList classes() const
    {
        QStringList r;
        for (const TAbertaLancador& a : abertas)
            r << a.classe;
        return r;
    }
    QStringList ditas() const
    {
        QStringList r;
        for (const auto& d : b.msg.ditas)
            r << d.texto;
        return r;
    }
};

} // namespace

// The edge cases of the openers, one row each.
TEST_F(LancadoresProprios, EdgeCases)
{
    // prepara receives the fixture as an argument, so the lambdas need no capture. Of propriedades
    // only the listed keys are compared; janelas and textos must match completely, so an empty
    // list means that nothing opened or nothing was told.
    const struct {
        const char* caso;
        std::function<void(LancadoresProprios&)> prepara;
        const char* controle;
        QList<bool> respostas;
        QStringList janelas;        // the classes opened, in order
        QVariantMap propriedades;   // of the first window opened
        QStringList textos;         // told or asked
    } casos[] = {
        {"no order at all: a new one whatever the customer",
         [](LancadoresProprios& t) {
             // The customer and the vehicle link are valid, yet with no order in the table a new
             // one is made without a question, and -1 stands for no order to open.
             t.b.dm->ClienteAtual.iCodCli = 2;
             t.b.dm->ClienteAtual.iCodCtr = 10;
         },
         "BtnOS", {}, {s("TFrmOs")}, {{s("bCriaNovaOS"), true}, {s("iCodOS"), -1}}, {}},
        {"customer code 1: the latest order",
         [](LancadoresProprios& t) {
             // Order 102 is the latest, and it belongs to customer 3: the code 1 does not narrow
             // the search.
             t.ordem(101, 1, 2, 10);
             t.ordem(102, 2, 3, 11);
             t.b.dm->ClienteAtual.iCodCli = 1;
             t.b.dm->ClienteAtual.iCodCtr = 10;
         },
         "BtnOS", {}, {s("TFrmOs")}, {{s("iCodOS"), 102}, {s("bCriaNovaOS"), false}}, {}},
        {"customer without a vehicle link: the latest of all, not the customer's",
         [](LancadoresProprios& t) {
             // Customer 2 has order 101, but with the link 0 the expected one is 102, which is
             // customer 3's.
             t.ordem(101, 1, 2, 10);
             t.ordem(102, 2, 3, 11);
             t.b.dm->ClienteAtual.iCodCli = 2;
             t.b.dm->ClienteAtual.iCodCtr = 0;
         },
         "BtnOS", {}, {s("TFrmOs")}, {{s("iCodOS"), 102}}, {}},
        {"active customer with two vehicles and no order: Yes asks for the vehicle",
         [](LancadoresProprios& t) {
             // The order of customer 2 keeps this row out of the "no order at all" case. Customer
             // 4 has none, so the question is asked; after Yes, having two vehicles, the window is
             // told to ask for one through bSelVec.
             t.ordem(101, 1, 2, 10);
             t.b.dm->ClienteAtual.iCodCli = 4;
             t.b.dm->ClienteAtual.iCodCtr = 12;
             t.b.dm->ClienteAtual.sNome = s("PEDRO");
         },
         "BtnOS", {true}, {s("TFrmOs")}, {{s("bSelVec"), true}, {s("iCodOS"), -1}},
         {s("Deseja fazer uma Ordem de serviço para o cliente:PEDRO")}},
        {"NFS-e of a city with CM_ZV S: the engine's list whatever CM_SIS_TMA says",
         [](LancadoresProprios& t) { t.cidade("S", "BETHA"); }, "BtnCtrNFSESP", {}, {s("TFrmCtrNFSeZv")}, {}, {}},
        {"NFS-e provider text in lower case: nothing opens",
         [](LancadoresProprios& t) { t.cidade("N", "ipm"); }, "BtnCtrNFSESP", {}, {}, {}, {}},
        {"F2 with products, closed without a choice: the register does not open",
         [](LancadoresProprios& t) {
             // One product is enough to get past the notice that the stock is empty. The search
             // then closes as cancelled, so no register follows.
             t.b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD) VALUES (7, 'PASTILHA')"));
         },
         "BtnPesquisar", {}, {s("TFrmPesqProdGeral")},
         {{s("bSeleciona"), true}, {s("bFiltraValor"), false}, {s("bFiltraDestinacao"), false}}, {}},
        {"F2 without products: told, nothing opens", [](LancadoresProprios&) {}, "BtnPesquisar", {}, {}, {},
         {s("Não existe nenhum produto cadastrado. Para fazer uma pesquisa é necessário possuir ao menos um produto cadastrado "
            "no estoque.\rVocê pode cadastrar seus produtos através da aba: PRODUTOS>CAD. DE PRODUTOS\r* O programa possui também "
            "um IMPORTADOR que pode vir a facilitar o cadastramento de seus produtos, confira! ABA: PRODUTOS>IMPORTAÇÃO")}},
        {"Utilitarios closed without maintenance: no statement, no repair window",
         [](LancadoresProprios& t) {
             // An item whose invoice 999 is not created by this test. The turns below do not clear
             // this table, so the count after the loop shows whether a statement removed it.
             t.b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_QTD_PEC) VALUES (1, 999, 1)"));
         },
         "btnLocAdm", {}, {s("TFrmUtilitarios")}, {}, {}},
        {"Para REDE on a station: told, nothing opens",
         [](LancadoresProprios& t) { t.b.dm->bEstacao = true; }, "paraREDE1", {}, {}, {},
         {s("Esse procedimento só pode ser executado no computador onde o sistema está instalado.")}},
        {"Para REDE cancelled: nothing more", [](LancadoresProprios&) {}, "paraREDE1", {}, {s("TFrmNovoConfigRede")}, {}, {}},
        {"De Estilos: the style window with the current name",
         [](LancadoresProprios& t) { t.b.dm->sSkinName = Estilos::kNativo; }, "DeEstilos1", {}, {s("TFrmSelEstilos")},
         {{s("sSkinName"), Estilos::kNativo}}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Orders, products and the station flag are put back for each row, as earlier rows change
        // them. ClienteAtual is not: each row on BtnOS sets its own customer.
        b.Sql(s("DELETE FROM TAB_CAD_OS"));
        b.Sql(s("DELETE FROM TAB_CAD_PROD"));
        b.dm->bEstacao = false;
        abertas.clear();
        b.msg.ditas.clear();
        fins = 0;
        c.prepara(*this);
        // Replaced as a whole, so an answer left unused by one row does not reach the next.
        b.msg.respostas = c.respostas;
        lanca(c.controle);
        EXPECT_EQ(classes(), c.janelas);
        for (auto it = c.propriedades.cbegin(); it != c.propriedades.cend(); ++it) {
            // first() must not be called on an empty list; a launch that opened nothing fails here
            // instead.
            ASSERT_FALSE(abertas.isEmpty());
            EXPECT_EQ(abertas.first().propriedades.value(it.key()), it.value()) << it.key().toStdString();
        }
        // Notices and questions are in the same list, so an unexpected one of either kind fails
        // the row.
        EXPECT_EQ(ditas(), c.textos);
        // Holds for the network set-up too, in both of its rows: refused on a station or
        // cancelled, it does not end the program.
        EXPECT_EQ(fins, 0);
    }
    // The utilities' case ran no statement: the orphan item is still there.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_NF")).toInt(), 1);
}

// F2 with a product chosen: the register opens on it, recorded as its own button.
TEST_F(LancadoresProprios, ProductChosenInTheSearchOpensTheRegisterOnIt)
{
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD) VALUES (7, 'PASTILHA')"));
    // Closed without a product (Esc is OK): the register does not open.
    acoes.insert(s("TFrmPesqProdGeral"), [] { return int(QDialog::Accepted); });
    // Accepted but without the property of the choice: the result alone is not enough to open the
    // register.
    lanca("BtnPesquisar");
    EXPECT_EQ(classes(), QStringList{s("TFrmPesqProdGeral")});
    abertas.clear();
    acoes.insert(s("TFrmPesqProdGeral"), [] {
        QApplication::activeModalWidget()->setProperty(Janelas::kPropriedadeEscolha, 7);
        return int(QDialog::Accepted);
    });
    acoes.insert(s("TFrmNovoCadProd"), [] { return int(QDialog::Rejected); });
    lanca("BtnPesquisar");
    ASSERT_EQ(classes(), (QStringList{s("TFrmPesqProdGeral"), s("TFrmNovoCadProd")}));
    // The values noted as each window opened: one launch gives two different ones, because the tag
    // is changed before the register opens. After both have closed the module holds -50.
    EXPECT_EQ(abertas[0].iTagBtn, 13);
    EXPECT_EQ(abertas[1].iTagBtn, 8);
    // The product's code 7 travels from the property of the search to iCodAbre of the register.
    EXPECT_EQ(abertas[1].propriedades.value(s("iCodAbre")).toInt(), 7);
    EXPECT_EQ(b.dm->iTagBtn, -50);
}

// "Para REDE" set up and confirmed: the restart is told and the program ends; a set-up that asks
// for a restart of its own ends it too.
TEST_F(LancadoresProprios, NetworkSetUpThatEndsWithOkEndsTheProgram)
{
    // Contrast with the cancelled row of EdgeCases: it is the accepted result that leads to the
    // message and the end.
    acoes.insert(s("TFrmNovoConfigRede"), [] { return int(QDialog::Accepted); });
    lanca("paraREDE1");
    EXPECT_EQ(ditas(), QStringList{s("É necessário reiniciar o programa para que as configurações tenham efeito.")});
    EXPECT_EQ(fins, 1);

    acoes.insert(s("TFrmNovoConfigRede"), [this] {
        // The window closes as cancelled here, so it is the flag on the main module that ends the
        // program, and this way without the restart message.
        b.dm->setProperty("bReinicia", true);
        return int(QDialog::Rejected);
    });
    b.msg.ditas.clear();
    lanca("paraREDE1");
    EXPECT_TRUE(ditas().isEmpty());
    // fins is not put back to zero between the two launches: one end from each.
    EXPECT_EQ(fins, 2);
}

// The style window itself: the current look chosen in its list, the choice kept in the main module
// and for the next start, then applied by the launcher ("WINDOWS" the desktop's own style).
TEST_F(LancadoresProprios, TheStyleWindowKeepsAndAppliesTheChoice)
{
    registros.clear(); // the real style window
    // Taken before anything changes, to compare with the style in use after "WINDOWS" is chosen
    // again.
    const QString inicial = QApplication::style()->name();
    const QStringList estilos = Estilos::Disponiveis();
    ASSERT_GE(estilos.size(), 2);
    EXPECT_EQ(estilos.first(), s("WINDOWS"));
    // Must differ from the style in use, otherwise applying it would prove nothing. Fusion is
    // taken when it is offered and not already active; if the tests run on Fusion, the last of the
    // list is used.
    const QString outro = estilos.contains(s("Fusion"), Qt::CaseInsensitive) && inicial.compare(s("fusion"), Qt::CaseInsensitive) != 0
                              ? s("Fusion")
                              : estilos.last();
    b.dm->sSkinName = s("WINDOWS");
    QString marcado;
    // Arranged before the launch, because lanca does not return until the style window has closed.
    QuandoAbrir<TFrmSelEstilos>([&](TFrmSelEstilos* w) {
        // Read before the selection is changed: this is the entry the window marked by itself from
        // sSkinName.
        marcado = w->LstEstilos->currentItem()->text();
        // MatchFixedString compares whole texts without regard to case, so the entry is found
        // however the list spells it.
        w->LstEstilos->setCurrentItem(w->LstEstilos->findItems(outro, Qt::MatchFixedString).first());
        w->BtnAplicar->click();
    });
    lanca("DeEstilos1");
    EXPECT_EQ(marcado, s("WINDOWS"));
    EXPECT_EQ(b.dm->sSkinName, outro);
    // Compared in lower case, since Qt may name the style "fusion" where the list says "Fusion".
    EXPECT_EQ(QApplication::style()->name().toLower(), outro.toLower());
    // The second place of the choice: sSkinName serves the running program, the storage the next
    // start.
    EXPECT_EQ(b.dm->RecuperaStorage(s("frmPrincipal"), s("dxSkinController1"), s("tdxskincontroller"), s("SkinName")).toString(),
              outro);
    // Back to the desktop's own style.
    QuandoAbrir<TFrmSelEstilos>([&](TFrmSelEstilos* w) {
        // Row 0 is "WINDOWS", as checked at the top of the test.
        w->LstEstilos->setCurrentRow(0);
        w->BtnAplicar->click();
    });
    lanca("DeEstilos1");
    EXPECT_EQ(b.dm->sSkinName, s("WINDOWS"));
    // "WINDOWS" is not the name of a Qt style here but the way back to the initial one. It also
    // leaves the application's style, shared by the tests of this process, as it was found.
    EXPECT_EQ(QApplication::style()->name().toLower(), inicial.toLower());
}

// "Contrato": its two tabs of text to read.
TEST_F(LancadoresProprios, TheContractWindowHasItsTwoTabs)
{
    const TAcaoLancamento* acao = AcoesLancamento::Procura(s("btncontrato"));
    ASSERT_NE(acao, nullptr);
    EXPECT_TRUE(acao->Disponivel());
    std::unique_ptr<QDialog> j = Janelas::CriaModal(s("TFrmContratoAbertura"), *b.dm, nullptr);
    // Gives null when the registered class is another one, so the check below also proves which
    // window the name leads to.
    auto* c = qobject_cast<TFrmContratoAbertura*>(j.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle(), s("Contrato"));
    ASSERT_EQ(c->PgContrato->count(), 2);
    EXPECT_EQ(c->PgContrato->tabText(0), s("SISTEMA"));
    EXPECT_EQ(c->PgContrato->tabText(1), s("TEF"));
    EXPECT_TRUE(c->MemoSistema->isReadOnly());
    EXPECT_TRUE(c->MemoTef->isReadOnly());
    EXPECT_FALSE(c->MemoTef->toPlainText().isEmpty());
}
