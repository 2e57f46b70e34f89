// Changing the vehicle of a service order or a budget: the chosen vehicle's names (looked up by
// their codes) go into the document's vehicle columns with the model + version rule, closed
// documents and other customers' vehicles are refused with nothing written, the change is logged
// after it is kept, an open document given the vehicle takes it instead of the table, and the
// window lists, filters one box at a time and hands back Accepted.
#include "services/FrmAtuVecOs.h"
#include "services/TrocaVecOs.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Delivers a focus-in event straight to the widget, so its focus handling runs even when the test
// window was never activated by the desktop. sendEvent returns only after the event is handled,
// which is why the event can live on the stack.
void entra(QWidget* w)
{
    QFocusEvent e(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(w, &e);
}

// Two customers, so that a vehicle can belong to somebody other than the owner of the document.
constexpr int kCliTrocaVecOsTest = 500;
constexpr int kOutroCliTrocaVecOsTest = 501;
// Key of the document row (CM_COD_OS). The number shown in the log is CM_NUM_OS, 321 in SetUp;
// keeping 900 and 321 different makes a mix-up of the two visible.
constexpr int kOs = 900;

// Sets up one open order of the first customer plus the lookup rows its new vehicle needs. Message
// boxes are scripted through b.msg: answers go into respostas before the call, and what was said
// is read back with Textos(), in order.
class TrocaVecOs : public ::testing::Test {
protected:
    TTesteBanco b;

    // Binds the values by position, so their order must follow the question marks. A failed ASSERT
    // here leaves only this helper: the failure is recorded, but the calling test runs on.
    void exec(const QString& sql, const QVariantList& valores = {})
    {
        QSqlQuery q(b.dm->DBAUTO());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant& v : valores)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }

    void SetUp() override
    {
        b.SemMontadorasEBancosIniciais(); // the makers and banks of this fixture only
        exec(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO) VALUES (?, 'MARIA DA SILVA', 'True')"), {kCliTrocaVecOsTest});
        exec(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO) VALUES (?, 'JOSE SOUZA', 'True')"), {kOutroCliTrocaVecOsTest});
        exec(s("INSERT INTO TAB_MONTADORA (CM_COD_MONTADORA, CM_MONTADORA) VALUES (10, 'VOLKSWAGEN')"));
        exec(s("INSERT INTO TAB_MODELO_VEICULO (CM_COD_MODELO, CM_MODELO, CM_COD_MONTADORA) VALUES (100, 'GOL', 10)"));
        exec(s("INSERT INTO TAB_MODELO_VEICULO (CM_COD_MODELO, CM_MODELO, CM_COD_MONTADORA) VALUES (101, 'VOYAGE', 10)"));
        // Colour, engine and fuel each get code 1, the code veiculo() writes into every vehicle;
        // changing one here means changing it there too.
        exec(s("INSERT INTO TAB_CAD_COR (CM_COD_COR, CM_COR) VALUES (1, 'PRATA')"));
        exec(s("INSERT INTO TAB_CAD_MOTOR (CM_COD_MOTOR, CM_MOTOR) VALUES (1, '1.6 8V')"));
        exec(s("INSERT INTO TAB_CAD_COMBUSTIVEL (CM_COD_COMBUSTIVEL, CM_COMBUSTIVEL) VALUES (1, 'FLEX')"));
        // The document: a service order of the customer, with its first vehicle copied in.
        exec(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_STA_TUS, CM_CTR_VEC, "
               "CM_VEC, CM_PLC_VEC, CM_COR_VEC, CM_FAB_VEC, CM_ANO_VEC, CM_MTR_VEC, CM_CMB_VEC) "
               "VALUES (?, 'OS', 321, ?, 'MARIA DA SILVA', 'EM ABERTO', 1, 'UNO MILLE', 'AAA1111', 'BRANCO', 'FIAT', "
               "'2001', '1.0', 'GASOLINA')"),
             {kOs, kCliTrocaVecOsTest});
    }

    // A vehicle of a customer; version text, or none, in a version row of its own.
    void veiculo(int ctr, int cli, int modelo, const char* versao, const char* placa, const char* frota,
                 int montadora = 10, QVariant ano = 2015)
    {
        // Stays -1 when the vehicle has no version text; no version row is then inserted, so the
        // code points at nothing.
        int codVersao = -1;
        if (versao) {
            // Gives each vehicle its own version row: vehicle 2 gets version 1002, vehicle 3 gets
            // 1003.
            codVersao = 1000 + ctr;
            exec(s("INSERT INTO TAB_VERSAO_VEICULO (CM_COD_VERSAO, CM_VERSAO, CM_COD_MONTADORA, CM_COD_MODELO) "
                   "VALUES (?, ?, ?, ?)"),
                 {codVersao, s(versao), montadora, modelo});
        }
        // The vehicle row carries the stale model text 'COPIA ANTIGA' on purpose. Tests that
        // expect "GOL" or "VOYAGE" therefore pass only if the name is looked up through
        // CM_COD_MODELO instead of being taken from this column.
        exec(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_COD_MONTADORA, CM_COD_MODELO, CM_COD_VERSAO, "
               "CM_COD_COR, CM_COD_MOTOR, CM_COD_COMBUSTIVEL, CM_PLC_VEC, CM_FRO_TA, CM_ANO_MODELO, CM_MODELO) "
               "VALUES (?, ?, ?, ?, ?, 1, 1, 1, ?, ?, ?, 'COPIA ANTIGA')"),
             {ctr, cli, montadora, modelo, codVersao, s(placa), s(frota), ano});
    }

    // Reads the document's vehicle columns back as text. Tests index the result by position: 0 is
    // the vehicle text, 3 the maker, 4 the year and 7 the vehicle code. A NULL column comes back
    // as an empty string.
    QStringList vecDaOs()
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("SELECT CM_VEC, CM_PLC_VEC, CM_COR_VEC, CM_FAB_VEC, CM_ANO_VEC, CM_MTR_VEC, CM_CMB_VEC, CM_CTR_VEC "
                    "FROM TAB_CAD_OS WHERE CM_COD_OS = ?"));
        q.addBindValue(kOs);
        EXPECT_TRUE(q.exec() && q.next());
        QStringList r;
        for (int i = 0; i < 8; ++i)
            r << q.value(i).toString();
        return r;
    }

    // Reads the log through its own connection, DBLOG, as "type|description" with the oldest entry
    // first, so last() is the newest one.
    QStringList logs()
    {
        QSqlQuery q(b.dm->DBLOG());
        EXPECT_TRUE(q.exec(s("SELECT CM_TIPO, CM_DESCRICAO FROM TAB_LOG ORDER BY CM_COD_LOG")));
        QStringList r;
        while (q.next())
            r << q.value(0).toString() + s("|") + q.value(1).toString();
        return r;
    }

    // Builds a fresh change for the fixture's order and customer. The orc argument is only what
    // the opener claims about the document; the type stored in the row can overrule it.
    TTrocaVecOs troca(bool orc = false)
    {
        TTrocaVecOs t(*b.dm);
        t.iCodOS = kOs;
        t.iCodCli = kCliTrocaVecOsTest;
        t.bOrc = orc;
        return t;
    }

    // What SetUp stored, in the column order of vecDaOs(), so one comparison proves that no
    // vehicle column was written.
    const QStringList kOriginal{s("UNO MILLE"), s("AAA1111"), s("BRANCO"), s("FIAT"), s("2001"), s("1.0"), s("GASOLINA"), s("1")};
};

TEST_F(TrocaVecOs, TextoDoVeiculoModeloEVersao)
{
    // The space between model and version stays when the version is dropped, hence "GOL " with a
    // trailing blank. "NAO DEFINIDA" is removed wherever these cases have it, so "SEDAN NAO
    // DEFINIDA" leaves "SEDAN ", while "PADRAO" goes only when it is the whole version.
    const struct {
        const char *modelo, *versao, *texto;
    } casos[] = {
        {"GOL", "PADRAO", "GOL "},
        {"GOL", "SEDAN NAO DEFINIDA", "GOL SEDAN "},
        {"GOL", "NAO DEFINIDA", "GOL "},
        {"GOL", "PADRAO 1.6", "GOL PADRAO 1.6"}, // only a version of exactly "PADRAO" is none
        {"GOL", "", "GOL "},
        {"GOL", "TREND 1.0", "GOL TREND 1.0"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TTrocaVecOs::TextoVeiculo(s(c.modelo), s(c.versao)), s(c.texto)) << c.versao;
}

TEST_F(TrocaVecOs, EscreveOVeiculoEscolhidoNaOsERegistraNoLog)
{
    veiculo(2, kCliTrocaVecOsTest, 100, "SEDAN NAO DEFINIDA", "BRA2E19", "F-7");
    // Queued before the call, because Utiliza asks its question while it runs.
    b.msg.respostas = {true};
    TTrocaVecOs t = troca();
    ASSERT_TRUE(t.Utiliza(2));
    EXPECT_EQ(vecDaOs(), (QStringList{s("GOL SEDAN "), s("BRA2E19"), s("PRATA"), s("VOLKSWAGEN"), s("2015"), s("1.6 8V"),
                                      s("FLEX"), s("2")}));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja alterar o veículo da OS pelo veículo selecionado?"),
                                          s("O veículo da OS foi alterado.")}));
    // The log names the new vehicle by model alone, "GOL", although the document received "GOL
    // SEDAN ", and it identifies the order by 321, not by its key 900.
    EXPECT_EQ(logs(), QStringList{s("GERAL|Alterou veículo da OS de: UNO MILLE/placa:AAA1111 para:GOL/placa:BRA2E19 OS nr-321")});
}

TEST_F(TrocaVecOs, ComODocumentoAbertoOVeiculoVaiParaEleENaoParaATabela)
{
    veiculo(2, kCliTrocaVecOsTest, 100, "TREND", "BRA2E19", "");
    // The refusing round has to come first: the log is not emptied between rounds, so after an
    // accepted round a refused one would still find one entry instead of none.
    for (const bool bAceita : {false, true}) {
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        TTrocaVecOs t = troca();
        QVariantMap recebidas;
        // With this callback set, the new column values are handed to the open document, and its
        // answer becomes the result of Utiliza.
        t.GravaNoDocumento = [&](const QVariantMap& colunas) {
            recebidas = colunas;
            return bAceita;
        };
        EXPECT_EQ(t.Utiliza(2), bAceita);
        EXPECT_EQ(recebidas.value(s("CM_VEC")).toString(), s("GOL TREND"));
        EXPECT_EQ(recebidas.value(s("CM_PLC_VEC")).toString(), s("BRA2E19"));
        EXPECT_EQ(recebidas.value(s("CM_CTR_VEC")).toInt(), 2);
        EXPECT_EQ(recebidas.value(s("CM_ANO_VEC")).toString(), s("2015"));
        // The open document writes its own row; the table is not touched here.
        EXPECT_EQ(vecDaOs(), kOriginal);
        // A post the document refused is neither told nor logged as done.
        EXPECT_EQ(b.msg.Textos().contains(s("O veículo da OS foi alterado.")), bAceita);
        EXPECT_EQ(logs().size(), bAceita ? 1 : 0);
    }
}

TEST_F(TrocaVecOs, OrcamentoTemSeusTextosEVersaoPadrao)
{
    // 'OC' in CM_TIP turns the stored order into a budget; the number 321 and the old vehicle stay
    // as they were.
    exec(s("UPDATE TAB_CAD_OS SET CM_TIP = 'OC', CM_TIP_ORC = 'CLI' WHERE CM_COD_OS = ?"), {kOs});
    // A typed null is bound as SQL NULL, so this vehicle has no model year. The year column of the
    // document must then be emptied, not keep the old '2001'.
    veiculo(3, kCliTrocaVecOsTest, 101, "PADRAO", "CCC3333", "", 10, QVariant(QMetaType::fromType<int>()));
    b.msg.respostas = {true};
    TTrocaVecOs t = troca(true);
    ASSERT_TRUE(t.Utiliza(3));
    const QStringList v = vecDaOs();
    EXPECT_EQ(v[0], s("VOYAGE "));
    EXPECT_EQ(v[4], QString()); // no model year
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja alterar o veículo do ORÇAMENTO pelo veículo selecionado?"),
                                          s("O veículo do ORÇAMENTO foi alterado.")}));
    EXPECT_EQ(logs(), QStringList{s("GERAL|Alterou veículo do Orcamento: UNO MILLE/placa:AAA1111 para:VOYAGE/placa:CCC3333 ORC nr-321")});
}

// The budget window once opened the change without saying it was a budget: the budget was then
// asked about, told and logged as the order of the same number. The stored row decides.
TEST_F(TrocaVecOs, OrcamentoAbertoSemAMarcaDizERegistraOrcamento)
{
    exec(s("UPDATE TAB_CAD_OS SET CM_TIP = 'OC', CM_TIP_ORC = 'CLI' WHERE CM_COD_OS = ?"), {kOs});
    veiculo(3, kCliTrocaVecOsTest, 101, "PADRAO", "CCC3333", "");
    b.msg.respostas = {true};
    TTrocaVecOs t = troca(false);
    // PodeAlterar reads the stored row and corrects bOrc on the object itself, from false to true
    // here, without saying anything: the exact message list further down holds only what Utiliza
    // said.
    ASSERT_TRUE(t.PodeAlterar());
    EXPECT_TRUE(t.bOrc);
    // A new object with the wrong flag again, since t was already corrected above. This shows that
    // Utiliza finds the type by itself, without an earlier PodeAlterar.
    ASSERT_TRUE(troca(false).Utiliza(3));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja alterar o veículo do ORÇAMENTO pelo veículo selecionado?"),
                                          s("O veículo do ORÇAMENTO foi alterado.")}));
    EXPECT_EQ(logs(), QStringList{s("GERAL|Alterou veículo do Orcamento: UNO MILLE/placa:AAA1111 para:VOYAGE/placa:CCC3333 ORC nr-321")});

    // Closed, a budget is refused in its own words.
    exec(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'FATURADA' WHERE CM_COD_OS = ?"), {kOs});
    // Forgets the messages of the change above, so the exact comparison sees only the refusal.
    b.msg.ditas.clear();
    EXPECT_FALSE(troca(false).PodeAbrir());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Esse ORÇAMENTO está marcado como: FATURADA, Portanto não poderá ser alterado.")});

    // An order stays an order even if the opener said budget.
    exec(s("UPDATE TAB_CAD_OS SET CM_TIP = 'OS', CM_TIP_ORC = NULL, CM_STA_TUS = 'EM ABERTO' WHERE CM_COD_OS = ?"), {kOs});
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    veiculo(4, kCliTrocaVecOsTest, 100, "TREND", "DDD4444", "");
    // The opposite mismatch: the flag says budget, the row says order, and the row wins again.
    ASSERT_TRUE(troca(true).Utiliza(4));
    EXPECT_EQ(b.msg.Textos().last(), s("O veículo da OS foi alterado."));
    // The budget's entry from the first half is still in the log, so only the newest line is
    // checked.
    EXPECT_TRUE(logs().last().startsWith(s("GERAL|Alterou veículo da OS de: ")));
}

TEST_F(TrocaVecOs, NomesLongosSaoCortadosNaLarguraDaOs)
{
    // Model and version together pass the 250 characters of CM_VEC, the maker the 40 of CM_FAB_VEC.
    const QString versao = QString(140, QLatin1Char('V'));
    // 12 characters plus 38 make 50, so the 40 that fit keep the whole word, its blank and 28 of
    // the X's.
    const QString montadora = s("AUTOMOTORES ") + QString(38, QLatin1Char('X')); // 50
    exec(s("INSERT INTO TAB_MONTADORA (CM_COD_MONTADORA, CM_MONTADORA) VALUES (11, ?)"), {montadora});
    exec(s("INSERT INTO TAB_MODELO_VEICULO (CM_COD_MODELO, CM_MODELO, CM_COD_MONTADORA) VALUES (102, ?, 11)"),
         {QString(100, QLatin1Char('M'))});
    // The temporary byte array lives until the end of this statement, so the pointer stays valid
    // during the call. Maker 11 must be passed explicitly because the default is 10, which would
    // leave the long name out of the test.
    veiculo(4, kCliTrocaVecOsTest, 102, versao.toUtf8().constData(), "DDD4444", "", 11);
    b.msg.respostas = {true};
    TTrocaVecOs t = troca();
    ASSERT_TRUE(t.Utiliza(4));
    const QStringList v = vecDaOs();
    EXPECT_EQ(v[0], (QString(100, QLatin1Char('M')) + QLatin1Char(' ') + versao).left(250));
    EXPECT_EQ(v[3], montadora.left(40));
}

TEST_F(TrocaVecOs, RecusasNaoEscrevemNada)
{
    // A vehicle the change would accept, so in the cases that use it the refusal can only come
    // from the answer or from the status.
    veiculo(2, kCliTrocaVecOsTest, 100, "TREND", "BRA2E19", "");
    veiculo(5, kOutroCliTrocaVecOsTest, 100, "TREND", "ZZZ9999", "");
    // One refusal: the stored status, the vehicle asked for, the scripted answers and the exact
    // messages expected, in order.
    struct Caso {
        const char* nome;
        const char* status;
        int ctr;
        QList<bool> respostas;
        QStringList textos;
    };
    const QString pergunta = s("Deseja alterar o veículo da OS pelo veículo selecionado?");
    // The order of the messages shows the order of the checks. Without a vehicle nothing is asked;
    // otherwise the question comes first, and the vehicle and the status are checked after the
    // Yes. Another customer's vehicle gets the same words as a missing one, and code 77 is never
    // inserted.
    const QList<Caso> casos{
        {"no vehicle chosen", "EM ABERTO", 0, {}, {s("Nenhum veículo selecionado para ser utilizado na OS.")}},
        {"the question answered No", "EM ABERTO", 2, {false}, {pergunta}},
        {"another customer's vehicle", "EM ABERTO", 5, {true}, {pergunta, s("O veículo selecionado não existe mais.")}},
        {"a vehicle that no longer exists", "EM ABERTO", 77, {true}, {pergunta, s("O veículo selecionado não existe mais.")}},
        {"closed meanwhile: CAIXA", "CAIXA", 2, {true},
         {pergunta, s("Essa OS está marcada como: CAIXA, Portanto não poderá ser alterada.")}},
        {"closed meanwhile: QUITADA", "QUITADA", 2, {true},
         {pergunta, s("Essa OS está marcada como: QUITADA, Portanto não poderá ser alterada.")}},
    };
    for (const Caso& c : casos) {
        // Written for every case, so a closed status never carries over from one case into the
        // next.
        exec(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = ?"), {s(c.status), kOs});
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        TTrocaVecOs t = troca();
        EXPECT_FALSE(t.Utiliza(c.ctr)) << c.nome;
        EXPECT_EQ(b.msg.Textos(), c.textos) << c.nome;
        EXPECT_EQ(vecDaOs(), kOriginal) << c.nome;
    }
    // Checked once at the end: the log only grows, so an entry from any of the cases would still
    // be here.
    EXPECT_EQ(logs(), QStringList());
}

TEST_F(TrocaVecOs, AberturaRecusaStatusFechadosEPedeODireito58)
{
    // Each of these statuses refuses the opening, and the message repeats the status as it is
    // stored.
    for (const char* st : {"CANCELADA", "CAIXA", "CARTEIRA", "FATURADA", "QUITADA"}) {
        exec(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = ?"), {s(st), kOs});
        b.msg.ditas.clear();
        TTrocaVecOs t = troca();
        EXPECT_FALSE(t.PodeAbrir()) << st;
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Essa OS está marcada como: %1, Portanto não poderá ser alterada.").arg(s(st))});
    }
    // "CORRIGINDO" counts as open just like "EM ABERTO": the change is allowed and nothing is
    // said.
    for (const char* st : {"EM ABERTO", "CORRIGINDO"}) {
        exec(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = ?"), {s(st), kOs});
        b.msg.ditas.clear();
        TTrocaVecOs t = troca();
        EXPECT_TRUE(t.PodeAlterar()) << st;
        EXPECT_TRUE(b.msg.ditas.isEmpty()) << st;
    }

    // A signed-in user without the right is asked to have another user authorise; cancelled: refused.
    exec(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (5, 'JOAO', 'JOAO')"));
    exec(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, 58, 1)"));
    // Signing in comes only now, so the status checks above ran without this user's rights playing
    // a part.
    b.dm->iCodLogado = 5;
    b.dm->sLogado = s("JOAO");
    b.msg.tentativasID = {{{}, {}, {}, true}};
    TTrocaVecOs t = troca();
    // The loop above left the order in "CORRIGINDO", an open status, so this refusal comes from
    // the missing right and not from the document.
    EXPECT_FALSE(t.PodeAbrir());
    ASSERT_EQ(b.msg.pedidosID.size(), 1);
    // The authorisation must be asked for right 58, the same code the permission row above was
    // stored with.
    EXPECT_EQ(b.msg.pedidosID[0].iCodTel, 58);

    b.msg.ditas.clear();
    // No document has this code; the same object is reused, and PodeAlterar looks the row up again
    // instead of relying on an earlier read.
    t.iCodOS = 12345;
    EXPECT_FALSE(t.PodeAlterar());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Ordem de serviço não encontrada.")});
}

TEST_F(TrocaVecOs, JanelaListaFiltraUmaCaixaPorVezEUtilizaOVeiculo)
{
    veiculo(2, kCliTrocaVecOsTest, 100, "TREND", "BRA2E19", "F-7");
    veiculo(3, kCliTrocaVecOsTest, 101, "PADRAO", "CCC3333", "F-8");
    veiculo(5, kOutroCliTrocaVecOsTest, 100, "TREND", "ZZZ9999", "");
    // Creates the window by its registered name, with its inputs passed as named values. No
    // sCliente is given, so the window has to find the customer's name itself.
    auto j = Janelas::CriaModal(s("TFrmAtuVecOs"), *b.dm, nullptr, {{"iCodOS", kOs}, {"iCodCli", kCliTrocaVecOsTest}, {"bOrc", false}});
    ASSERT_TRUE(j);
    j->show();
    auto* grade = j->findChild<QTableView*>(s("DBGridVec"));
    auto* placa = j->findChild<QLineEdit*>(s("EdtPlaca"));
    auto* frota = j->findChild<QLineEdit*>(s("EdtFrota"));
    ASSERT_TRUE(grade && placa && frota);
    EXPECT_EQ(j->findChild<QLabel*>(s("lblcliente"))->text(), s("MARIA DA SILVA")); // from the document
    EXPECT_EQ(grade->model()->rowCount(), 2); // only the customer's
    // The model has more columns than the user sees; only the titles of the visible ones are
    // collected, in model order.
    QStringList visiveis;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        if (!grade->isColumnHidden(c))
            visiveis << grade->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(visiveis, (QStringList{s("Modelo"), s("Versão"), s("Placa"), s("Frota")}));

    // setText alone moves no focus, and it is entering a box that clears the other one, so the
    // focus event has to be sent by hand.
    entra(frota);
    frota->setText(s("F-8"));
    EXPECT_EQ(grade->model()->rowCount(), 1);
    // Typing in "Placa" after "Frota" was filled clears "Frota" first: the plate alone filters.
    entra(placa);
    EXPECT_EQ(frota->text(), QString());
    // Typed in lower case on purpose: the box turns it into "BRA", and that beginning of the plate
    // is enough to find BRA2E19.
    placa->setText(s("bra"));
    EXPECT_EQ(placa->text(), s("BRA"));
    ASSERT_EQ(grade->model()->rowCount(), 1);
    EXPECT_EQ(grade->model()->index(0, TVeiculosCli::colPlaca).data().toString(), s("BRA2E19"));

    grade->setCurrentIndex(grade->model()->index(0, TVeiculosCli::colModelo));
    grade->selectRow(0);
    // Must be queued before the click, because the click runs the whole change, question included,
    // before it returns.
    b.msg.respostas = {true};
    j->findChild<QPushButton*>(s("BtnUtilizar"))->click();
    EXPECT_FALSE(j->isVisible());
    // Accepted tells the opener that the document now has another vehicle; the two checks below
    // confirm it in the table.
    EXPECT_EQ(j->result(), QDialog::Accepted);
    EXPECT_EQ(vecDaOs()[0], s("GOL TREND"));
    EXPECT_EQ(vecDaOs()[7], s("2"));
}

TEST_F(TrocaVecOs, JanelaSemLinhaAvisaEFechadaNaoAbre)
{
    exec(s("UPDATE TAB_CAD_OS SET CM_TIP = 'OC', CM_TIP_ORC = 'CLI' WHERE CM_COD_OS = ?"), {kOs});
    // No vehicle was registered in this test, so the list is empty. The name given here is shown
    // as it is, "MARIA", instead of the document's "MARIA DA SILVA".
    auto j = Janelas::CriaModal(s("TFrmAtuVecOs"), *b.dm, nullptr,
                                {{"iCodOS", kOs}, {"iCodCli", kCliTrocaVecOsTest}, {"bOrc", true}, {"sCliente", s("MARIA")}});
    ASSERT_TRUE(j);
    j->show();
    EXPECT_EQ(j->findChild<QLabel*>(s("lblcliente"))->text(), s("MARIA"));
    j->findChild<QPushButton*>(s("BtnUtilizar"))->click();
    // With nothing selected the window only warns and stays open, so the user can still choose or
    // leave.
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum veículo selecionado para ser utilizado no ORÇAMENTO.")});
    j->close();

    // A closed document: the window is refused before it shows.
    exec(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'FATURADA' WHERE CM_COD_OS = ?"), {kOs});
    b.msg.ditas.clear();
    // bOrc is left out here, yet the refusal below speaks of a budget, because the stored type
    // decides.
    EXPECT_EQ(Janelas::AbreModal(s("TFrmAtuVecOs"), *b.dm, nullptr, {{"iCodOS", kOs}, {"iCodCli", kCliTrocaVecOsTest}}), QDialog::Rejected);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Esse ORÇAMENTO está marcado como: FATURADA, Portanto não poderá ser alterado.")});
    EXPECT_EQ(vecDaOs(), kOriginal);
}

TEST_F(TrocaVecOs, CadastroDeVeiculosDoClienteAbreParaOClienteERefazALista)
{
    veiculo(2, kCliTrocaVecOsTest, 100, "TREND", "BRA2E19", "");
    int cliPedido = 0;
    Janelas::TRegistro cadastro(s("TFrmCadVecCli"), [&](TDMPrincipal& p, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        // The timer fires only once an event loop runs, after this factory has returned the
        // dialog. The opener has by then had its chance to set iCodCli, which would still be
        // missing if it were read directly in the factory.
        QTimer::singleShot(0, d, [this, d, &cliPedido] {
            cliPedido = d->property("iCodCli").toInt();
            // Adds a vehicle while the register is open, so a list that is read again afterwards
            // has one row more.
            veiculo(6, kCliTrocaVecOsTest, 101, "PADRAO", "EEE5555", "");
            // Closes the dialog from inside; otherwise the click that opened it would wait for a
            // user.
            d->accept();
        });
        return d;
    });
    TFrmAtuVecOs frm(*b.dm);
    frm.iCodOS = kOs; // no customer given: the document's
    frm.show();
    EXPECT_EQ(frm.QryVec->rowCount(), 1);
    frm.BtnCadVecCli->click();
    EXPECT_EQ(cliPedido, kCliTrocaVecOsTest);
    // Going from one row to two proves the list was read again after the register closed.
    EXPECT_EQ(frm.QryVec->rowCount(), 2);

    // A signed-in user whose rights hide the customer register is told so.
    exec(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (5, 'JOAO', 'JOAO')"));
    // The value 0 in CM_PER_USR for 58 is what hides the register; the test of right 58 above
    // stores 1 and is asked for an authorisation instead.
    exec(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, 58, 0)"));
    b.dm->iCodLogado = 5;
    b.dm->sLogado = s("JOAO");
    // Reset so that the check after the click can tell whether the register was opened a second
    // time.
    cliPedido = 0;
    frm.BtnCadVecCli->click();
    EXPECT_EQ(cliPedido, 0);
    // The exact list also shows that the first, successful opening said nothing.
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Usuário logado não tem acesso ao cadastro do cliente.")});
}

} // namespace
