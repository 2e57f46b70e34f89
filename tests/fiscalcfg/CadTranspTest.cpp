// The carriers register and search: the save rules (the name required, in capitals, unique in
// any case, also between two connections), the digits kept of CNPJ (or a person's checked CPF) and postal code, the
// postal-code lookup, the window's buttons and keys, its closing, the search's filters and the
// choice it hands back, and the launcher's "Transportadora".
#include "fiscal/comum/CadTransp.h"
#include "fiscal/comum/FrmCadTransp.h"
#include "fiscal/comum/FrmSelTransp.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "ui/AcoesLancamento.h"
#include "ui/Mensagens.h"
#include "ui/ModeloConsulta.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The two notices differ by one letter, "já" here and "ja" in the next one. The first answers a
// new row, the second a change to a stored one, and the tests compare whole texts, so merging the
// two constants would fail one of the branches.
const QString kRepetidaNova =
    QStringLiteral("Essa razão social já foi utilizada. O programa não permite duas transportadoras com a mesma razão social.");
const QString kRepetidaEdicao =
    QStringLiteral("Essa razão social ja foi utilizada. O programa não permite duas transportadoras com a mesma razão social.");

// Common ground of the tests that touch the table. The tests reach the database through b.dm;
// b.msg.ditas collects the messages shown, in order, and b.msg.respostas holds the answers given
// to the questions asked.
class CadTransp : public ::testing::Test {
protected:
    TTesteBanco b;
    // Writes the row with plain SQL, past the register's save rules, so the name is stored exactly
    // as given and the test picks the code. Call it before the register or the search is opened,
    // so that the row is there for the first reading.
    void transportadora(int cod, const char* nome, const char* uf = "PR", const char* cidade = "Curitiba")
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_TRANSP (CM_COD_TRANSP, CM_RAZ_SOC, CM_UF, CM_CID, CM_TEL1) "
                             "VALUES (?, ?, ?, ?, '(41) 3333-4444')"),
              {cod, s(nome), s(uf), s(cidade)});
    }
    // Counts what is stored in the table. A new row still being typed is not in this number,
    // unlike the register's own Quantidade().
    int linhas() { return b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_TRANSP")).toInt(); }
};

} // namespace

TEST_F(CadTransp, ANewCarrierIsStoredInCapitalsWithTheDigitsOfItsDocuments)
{
    TCadTransp c(*b.dm);
    c.Abre();
    // An empty table starts a new carrier at once.
    ASSERT_EQ(c.Cadastro().Estado(), TEstadoCadastro::Inserindo);
    // Blanks alone count as no name: the value is trimmed before the check for an empty one.
    c.DefineValor(QStringLiteral("CM_RAZ_SOC"), QStringLiteral("   "));
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Razão social da transportadora deve ser preenchida.")});
    EXPECT_EQ(b.msg.ditas[0].titulo, QStringLiteral("Aviso"));
    // The refused row stays pending, which is what lets the second half of this test fill in the
    // same row and save it without asking for a new one.
    EXPECT_TRUE(c.Cadastro().Pendente());

    b.msg.ditas.clear();
    c.DefineValor(QStringLiteral("CM_RAZ_SOC"), s(" rápido sul transportes "));
    c.DefineValor(QStringLiteral("CM_CNPJ"), QStringLiteral("11.222.333/0001-81"));
    c.DefineValor(QStringLiteral("CM_CEP"), QStringLiteral("80020-310"));
    // Typed without the blank after the area code and stored with it: "(41)33334444" becomes "(41)
    // 3333-4444". Telephones are put into one layout, while CNPJ and postal code lose their
    // punctuation.
    c.DefineValor(QStringLiteral("CM_TEL1"), QStringLiteral("(41)33334444"));
    // What a telephone mask leaves when nothing was typed. It holds no digit, so the column must
    // end up null and not keep the bare punctuation.
    c.DefineValor(QStringLiteral("CM_TEL2"), QStringLiteral("() -"));
    c.DefineValor(QStringLiteral("CM_UF"), QStringLiteral("PR"));
    ASSERT_TRUE(c.Salva()) << b.msg.Textos().join(' ').toStdString();
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    const QVariantMap r = b.Linha(QStringLiteral("SELECT * FROM TAB_CAD_TRANSP"));
    EXPECT_GT(r.value("CM_COD_TRANSP").toInt(), 0);
    EXPECT_EQ(r.value("CM_RAZ_SOC").toString(), s("RÁPIDO SUL TRANSPORTES"));
    EXPECT_EQ(r.value("CM_CNPJ").toString(), QStringLiteral("11222333000181"));
    EXPECT_EQ(r.value("CM_CEP").toString(), QStringLiteral("80020310"));
    EXPECT_EQ(r.value("CM_TEL1").toString(), QStringLiteral("(41) 3333-4444"));
    EXPECT_TRUE(r.value("CM_TEL2").isNull());
    EXPECT_EQ(r.value("CM_UF").toString(), QStringLiteral("PR"));

    // An alphanumeric CNPJ keeps its letters, in capitals, where a numeric one keeps its digits.
    ASSERT_TRUE(c.Novo());
    c.DefineValor(QStringLiteral("CM_RAZ_SOC"), s("transportes alfa"));
    // Four punctuation marks go and the letters are raised: the 18 characters typed become the 14
    // of "12ABC34501DE35".
    c.DefineValor(QStringLiteral("CM_CNPJ"), QStringLiteral("12.abc.345/01de-35"));
    ASSERT_TRUE(c.Salva()) << b.msg.Textos().join(' ').toStdString();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_CNPJ FROM TAB_CAD_TRANSP WHERE CM_RAZ_SOC = ?"), {s("TRANSPORTES ALFA")}).toString(),
              QStringLiteral("12ABC34501DE35"));
}

// A carrier that is a person is identified by CPF: a valid one is kept as its digits, a wrong one
// is refused in the CPF's own words and nothing is stored.
TEST_F(CadTransp, APersonCarrierTakesAValidCPF)
{
    // The first two numbers differ in the last check digit alone. For 529982247 the weighted sum
    // is 295, and 2950 mod 11 gives 2; with that 2 added the sum is 347, and 3470 mod 11 gives 5.
    // So 25 is right and 24 is wrong.
    const struct {
        const char* digitado;
        const char* guardado; // empty: refused
    } casos[] = {
        {"529.982.247-25", "52998224725"},
        {"529.982.247-24", ""},
        {"000.000.000-00", ""},
    };
    TCadTransp c(*b.dm);
    c.Abre();
    int n = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.digitado);
        b.msg.ditas.clear();
        // Opening the empty table has already started a new row, so the first pass uses that one.
        // A pass that finds no new row open asks for one.
        if (c.Cadastro().Estado() != TEstadoCadastro::Inserindo)
            ASSERT_TRUE(c.Novo());
        // A different name on each pass keeps the rule against repeated names out of the result,
        // and gives the query below a key that finds this pass's row and no other.
        const QString sNome = s("CARRETEIRO %1").arg(++n);
        c.DefineValor(QStringLiteral("CM_RAZ_SOC"), sNome);
        c.DefineValor(QStringLiteral("CM_CNPJ"), QString::fromLatin1(caso.digitado));
        const bool bSalvou = c.Salva();
        // Read straight after the save and before the outcome is judged. When no row has this name
        // the value comes back invalid, which is how the refused cases prove that nothing was
        // stored.
        const QVariant guardado = b.Valor(QStringLiteral("SELECT CM_CNPJ FROM TAB_CAD_TRANSP WHERE CM_RAZ_SOC = ?"), {sNome});
        if (*caso.guardado) {
            EXPECT_TRUE(bSalvou) << b.msg.Textos().join(' ').toStdString();
            EXPECT_EQ(guardado.toString(), QString::fromLatin1(caso.guardado));
        } else {
            EXPECT_FALSE(bSalvou);
            EXPECT_EQ(b.msg.Textos(), QStringList{s("O CPF informado está incorreto. Dados não foram salvos.")});
            EXPECT_FALSE(guardado.isValid());
            // Drops the refused row, which is still pending, so that the next pass starts from a
            // clean one.
            c.Cancela();
        }
    }
}

TEST_F(CadTransp, ALegalNameRepeatsInNoCase)
{
    transportadora(4, "ALFA CARGAS");
    transportadora(5, "BETA CARGAS");
    TCadTransp c(*b.dm);
    c.Abre();
    // The cases run in order over one table, so a name saved by one is seen by the next. "alfa
    // cargas " is trimmed and raised to "ALFA CARGAS" before it is compared, and so meets carrier
    // 4. "BETA CARGAS" saved on carrier 5 must pass: the search for a repeated name has to leave
    // out the row being saved.
    const struct {
        const char* caso;
        bool novo;
        const char* nome;
        QString recusa; // empty: saved
    } casos[] = {
        {"a new carrier under a used name in other letters", true, "Alfa Cargas", kRepetidaNova},
        {"another carrier renamed to a used name", false, "alfa cargas ", kRepetidaEdicao},
        {"a carrier saved under its own name", false, "BETA CARGAS", {}},
        {"a name that only starts like a used one", true, "ALFA CARGAS 2", {}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        b.msg.ditas.clear();
        // A refused row from the pass before is still in edit; it is dropped before the register
        // moves or starts another row.
        c.Cancela();
        ASSERT_TRUE(k.novo ? c.Novo() : c.VaiPara(5));
        c.DefineValor(QStringLiteral("CM_RAZ_SOC"), s(k.nome));
        EXPECT_EQ(c.Salva(), k.recusa.isEmpty());
        EXPECT_EQ(b.msg.Textos(), k.recusa.isEmpty() ? QStringList{} : QStringList{k.recusa});
        if (!k.recusa.isEmpty()) {
            // The refused row stays in edit with what was typed (in capitals now).
            EXPECT_TRUE(c.Cadastro().Pendente());
            EXPECT_EQ(c.Texto(QStringLiteral("CM_RAZ_SOC")), s(k.nome).trimmed().toUpper());
            // Names the field that caused the refusal. The window test further down expects the
            // cursor on the name after this same refusal.
            EXPECT_EQ(c.Cadastro().CampoRecusado(), QStringLiteral("CM_RAZ_SOC"));
        }
    }
    // The inner query sorts by code so that the joined text has a fixed order. "ALFA CARGAS 2"
    // comes last because its new code is above the 4 and 5 inserted by hand. The two names refused
    // earlier must have left no trace here.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT LIST(CM_RAZ_SOC, '|') FROM (SELECT CM_RAZ_SOC FROM TAB_CAD_TRANSP "
                                     "ORDER BY CM_COD_TRANSP)")).toString(),
              QStringLiteral("ALFA CARGAS|BETA CARGAS|ALFA CARGAS 2"));
}

// Two stations that both checked before either stored: the database's own rule refuses the
// second, whatever case each typed, and the register answers with its own notice.
TEST_F(CadTransp, TwoConnectionsCannotBothStoreOneNameInTwoCases)
{
    // The second station has its own message list, so b.msg holds what the first one was told and
    // nothing else.
    TMensagensRoteiro msgOutra;
    TDMPrincipal outra(msgOutra);
    outra.AtualizaDatabase();
    ASSERT_FALSE(outra.bProblemas);

    TCadTransp c(*b.dm);
    c.Abre();
    c.DefineValor(QStringLiteral("CM_RAZ_SOC"), s("RÁPIDO SUL"));
    bool outraGravou = false;
    // Runs inside c.Salva(), before c's row is written, and this is how two saves overlap in a
    // single thread. The other station opens the same empty table, stores "RÁPIDO SUL" through its
    // own connection, and then c goes on to write the same name.
    c.Cadastro().AntesDeGravar = [&](TCadastro&) {
        TCadTransp o(outra);
        o.Abre();
        o.DefineValor(QStringLiteral("CM_RAZ_SOC"), s("Rápido Sul"));
        outraGravou = o.Salva();
    };
    EXPECT_FALSE(c.Salva());
    EXPECT_TRUE(outraGravou) << msgOutra.Textos().join(' ').toStdString();
    // The database's refusal must reach the user as the register's notice for a new row, word for
    // word, and not as the driver's error text.
    EXPECT_EQ(b.msg.Textos(), QStringList{kRepetidaNova});
    EXPECT_TRUE(c.Cadastro().Pendente());
    EXPECT_EQ(linhas(), 1);

    // Written past the register (plain SQL), in lower case: the key column still holds the rule.
    QSqlQuery q(outra.DBAUTO());
    q.prepare(QStringLiteral("INSERT INTO TAB_CAD_TRANSP (CM_COD_TRANSP, CM_RAZ_SOC) VALUES (77, ?)"));
    // Lower case and a trailing blank, and it must still clash with the stored "RÁPIDO SUL". Code
    // 77 is given by hand, and the constraint's name in the error shows that the name was refused
    // and not the code.
    q.addBindValue(s("rápido sul "));
    EXPECT_FALSE(q.exec());
    EXPECT_TRUE(q.lastError().text().contains(QStringLiteral("UNQ_CAD_TRANSP_RAZ_SOC"))) << q.lastError().text().toStdString();
}

TEST_F(CadTransp, PostalCodeLookupAsksOnlyOverAFilledAddressAndAFailureChangesNothing)
{
    TCadTransp c(*b.dm);
    c.Abre();
    QStringList pedidos;
    // Answers the lookup locally and notes each code it is asked for. It knows 80020310 alone; for
    // another code it returns nullopt, which the register treats as not found.
    c.Pesquisa = [&](const QString& cep) {
        pedidos << cep;
        return cep == QLatin1String("80020310") ? std::optional<TEnderecoCEP>(TEnderecoCEP{QStringLiteral("Rua XV de Novembro"), QStringLiteral("Centro"), QStringLiteral("CURITIBA"), QStringLiteral("PR")}) : std::nullopt;
    };
    EXPECT_FALSE(c.PesquisaCEPTransp());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum CEP informado.")});
    // The register has no cursor of its own: it leaves in sCampoFoco the field that should receive
    // it, here the postal code that is missing.
    EXPECT_EQ(c.sCampoFoco, QStringLiteral("CM_CEP"));

    // Blank street and district: no question; the municipality by its registered name.
    b.msg.ditas.clear();
    c.DefineValor(QStringLiteral("CM_CEP"), QStringLiteral("80020-310"));
    ASSERT_TRUE(c.PesquisaCEPTransp());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    // One request in all, with the hyphen removed. This also proves that the first call, made with
    // no postal code, stopped before reaching the lookup.
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("80020310")});
    EXPECT_EQ(c.Texto(QStringLiteral("CM_END")), QStringLiteral("Rua XV de Novembro"));
    // The district is raised to capitals while the street above keeps the letters the lookup gave.
    // The city arrives as "CURITIBA" and is written as "Curitiba", the spelling in the
    // municipality table.
    EXPECT_EQ(c.Texto(QStringLiteral("CM_BAI")), QStringLiteral("CENTRO"));
    EXPECT_EQ(c.Texto(QStringLiteral("CM_UF")), QStringLiteral("PR"));
    EXPECT_EQ(c.Texto(QStringLiteral("CM_CID")), QStringLiteral("Curitiba"));
    // After a successful lookup the cursor goes to the house number, which the address returned
    // does not include.
    EXPECT_EQ(c.sCampoFoco, QStringLiteral("CM_NUM_END"));

    // Filled now: asked; No leaves everything.
    const QString pergunta = s("As informações existentes (Endereço, Bairro, Cidade e UF) serão substituídas.\rDeseja continuar?");
    b.msg.ditas.clear();
    // A district unlike the one from the lookup makes an unwanted overwrite visible: it would turn
    // "BATEL" back into "CENTRO".
    c.DefineValor(QStringLiteral("CM_BAI"), QStringLiteral("BATEL"));
    // No answer has been queued, so the question counts as answered No.
    EXPECT_FALSE(c.PesquisaCEPTransp());
    EXPECT_EQ(b.msg.Textos(), QStringList{pergunta});
    EXPECT_EQ(b.msg.ditas[0].titulo, QStringLiteral("Pergunta"));
    EXPECT_EQ(c.Texto(QStringLiteral("CM_BAI")), QStringLiteral("BATEL"));

    // Yes, and a code the service does not know: the notice, the row as it was.
    b.msg.ditas.clear();
    c.DefineValor(QStringLiteral("CM_CEP"), QStringLiteral("99999-999"));
    b.msg.respostas = {true};
    EXPECT_FALSE(c.PesquisaCEPTransp());
    // The question comes first and this notice second, hence last().
    EXPECT_EQ(b.msg.Textos().last(), s("O CEP informado está incorreto ou não foi localizado."));
    // Agreeing to replace the address does not clear it. The fields are written once an address
    // has been found, so a failed lookup leaves both district and street in place.
    EXPECT_EQ(c.Texto(QStringLiteral("CM_BAI")), QStringLiteral("BATEL"));
    EXPECT_EQ(c.Texto(QStringLiteral("CM_END")), QStringLiteral("Rua XV de Novembro"));
    EXPECT_EQ(c.sCampoFoco, QStringLiteral("CM_CEP"));
}

TEST_F(CadTransp, TheWindowsKeysFollowItsButtonsAndClosingDropsAnUntouchedRow)
{
    // frm owns the dialog and j merely points into it. The window is shown a second time further
    // down through the same frm, so from there on the test uses k and leaves j alone.
    std::unique_ptr<QDialog> frm;
    auto* j = MostraJanela<TFrmCadTransp>(frm, QStringLiteral("TFrmCadTransp"), *b.dm);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("CADASTRO DE TRANSPORTADORAS"));
    // Empty table: a new row at once, the cursor on the name, only Salvar and Cancelar on.
    EXPECT_EQ(j->Transportadora.Cadastro().Estado(), TEstadoCadastro::Inserindo);
    EXPECT_EQ(QApplication::focusWidget(), j->EdtRazSoc);
    for (QPushButton* btn : {j->BtnPrimeiro, j->BtnAnterior, j->BtnProximo, j->BtnUltimo, j->BtnNovo})
        EXPECT_FALSE(btn->isEnabled()) << btn->objectName().toStdString();
    EXPECT_TRUE(j->BtnSalvar->isEnabled());
    EXPECT_TRUE(j->BtnCancelar->isEnabled());
    EXPECT_EQ(j->CmbUF->count(), 28); // a blank and the 27 states

    // The name typed in capitals; F7 saves; F6 a second one.
    QTest::keyClicks(j->EdtRazSoc, QStringLiteral("transvale"));
    EXPECT_EQ(j->EdtRazSoc->text(), QStringLiteral("TRANSVALE"));
    // The key goes to the dialog and not to the field being edited: the function keys work for the
    // whole window, wherever the cursor is.
    QTest::keyClick(frm.get(), Qt::Key_F7);
    ASSERT_EQ(linhas(), 1);
    EXPECT_FALSE(j->BtnSalvar->isEnabled());
    EXPECT_TRUE(j->BtnNovo->isEnabled());
    // Alone: no move is possible, so no move key acts.
    for (QPushButton* btn : {j->BtnPrimeiro, j->BtnAnterior, j->BtnProximo, j->BtnUltimo})
        EXPECT_FALSE(btn->isEnabled()) << btn->objectName().toStdString();
    QTest::keyClick(frm.get(), Qt::Key_F6);
    EXPECT_EQ(j->Transportadora.Cadastro().Estado(), TEstadoCadastro::Inserindo);
    QTest::keyClick(frm.get(), Qt::Key_F6); // off while a row is new
    // The count includes the row not yet saved: TRANSVALE and one new row make 2. Had the second
    // F6 acted, it would be 3.
    EXPECT_EQ(j->Transportadora.Cadastro().Quantidade(), 2);
    QTest::keyClicks(j->EdtRazSoc, QStringLiteral("ZETA LOG"));
    QTest::keyClick(frm.get(), Qt::Key_F7);
    ASSERT_EQ(linhas(), 2);
    // On the last row: Primeiro and Anterior on, Próximo and Último off; F2 goes to the first.
    EXPECT_TRUE(j->BtnPrimeiro->isEnabled());
    EXPECT_FALSE(j->BtnUltimo->isEnabled());
    // F5 belongs to Último, which is off on the last row, so the name shown must not change. The
    // keys then go F2 first, F4 next and F3 previous, between the two rows.
    QTest::keyClick(frm.get(), Qt::Key_F5);
    EXPECT_EQ(j->EdtRazSoc->text(), QStringLiteral("ZETA LOG"));
    QTest::keyClick(frm.get(), Qt::Key_F2);
    EXPECT_EQ(j->EdtRazSoc->text(), QStringLiteral("TRANSVALE"));
    EXPECT_FALSE(j->BtnAnterior->isEnabled());
    QTest::keyClick(frm.get(), Qt::Key_F4);
    EXPECT_EQ(j->EdtRazSoc->text(), QStringLiteral("ZETA LOG"));
    QTest::keyClick(frm.get(), Qt::Key_F3);
    EXPECT_EQ(j->EdtRazSoc->text(), QStringLiteral("TRANSVALE"));

    // A typed change, F8 puts the row back.
    DigitaEm(j->EdtRadio, QStringLiteral("55*12*3456"));
    EXPECT_TRUE(j->BtnCancelar->isEnabled());
    QTest::keyClick(frm.get(), Qt::Key_F8);
    // The radio field was empty when TRANSVALE was saved, so empty is the stored value that F8
    // brings back.
    EXPECT_TRUE(j->EdtRadio->text().isEmpty());

    // A new row with nothing typed closes unasked.
    b.msg.ditas.clear();
    QTest::keyClick(frm.get(), Qt::Key_F6);
    frm->close();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    // Still the two saved carriers: closing dropped the untouched new row without storing it.
    EXPECT_EQ(linhas(), 2);

    // A change is asked about; Yes with a refused save keeps the window open on the name.
    auto* k = MostraJanela<TFrmCadTransp>(frm, QStringLiteral("TFrmCadTransp"), *b.dm);
    // This relies on the window opening on TRANSVALE. On ZETA LOG the same text would be the
    // carrier's own name and the save would go through.
    DigitaEm(k->EdtRazSoc, QStringLiteral("ZETA LOG"));
    b.msg.respostas = {true};
    frm->close();
    EXPECT_TRUE(frm->isVisible());
    // The list was emptied before the first closing, which said nothing, so it holds exactly the
    // question and then the refusal caused by the answer Yes.
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("As alterações no cadastro da transportadora não foram salvas. Deseja salvar "
                                              "as alterações?"),
                                            kRepetidaEdicao}));
    EXPECT_EQ(QApplication::focusWidget(), k->EdtRazSoc);
    // No discards.
    b.msg.respostas = {false};
    frm->close();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_TRANSP WHERE CM_RAZ_SOC = 'TRANSVALE'")).toInt(), 1);
}

TEST_F(CadTransp, TheRegistersPicturesAskForAStoredCarrierAndTheSearchMovesIt)
{
    // These objects are declared before frm on purpose. Locals are destroyed in reverse order, so
    // the window goes first, and the factories and the counter they capture by reference outlive
    // it.
    Janelas::TEscopo escopo;
    Janelas::TRegistro registro(QStringLiteral("TFrmCadTransp"),
                                [](TDMPrincipal& p, QWidget* pai) -> QDialog* { return new TFrmCadTransp(p, pai); });
    int aberturas = 0;
    Janelas::TRegistro busca(QStringLiteral("TFrmSelTransp"), [&](TDMPrincipal& p, QWidget* pai) -> QDialog* {
        ++aberturas;
        auto* d = new QDialog(pai);
        // A zero timer fires once the event loop runs, after the factory has returned d. The
        // dialog can thus store, choose and accept while the click that opened it is still
        // waiting. With d as context, the timer dies with the dialog.
        QTimer::singleShot(0, d, [d, &p] {
            // Stored meanwhile (the search's own "Cadastro de Transportadoras").
            QSqlQuery q(p.DBAUTO());
            q.exec(QStringLiteral("INSERT INTO TAB_CAD_TRANSP (CM_COD_TRANSP, CM_RAZ_SOC) VALUES (9, 'NOVA')"));
            // The choice travels back as a property of the dialog, so it has to be set before
            // accept() lets the caller go on and read it.
            d->setProperty(Janelas::kPropriedadeEscolha, 9);
            d->accept();
        });
        return d;
    });
    std::unique_ptr<QDialog> frm;
    auto* j = MostraJanela<TFrmCadTransp>(frm, QStringLiteral("TFrmCadTransp"), *b.dm);
    ASSERT_TRUE(j);
    j->ImgPesquisa->click();
    j->ImgMunicipio->click();
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Nenhuma transportadora cadastrada."),
                                           s("Cadastre uma transportadora antes de selecionar uma cidade.")}));
    EXPECT_EQ(aberturas, 0);

    b.msg.ditas.clear();
    DigitaEm(j->EdtRazSoc, QStringLiteral("PRIMEIRA"));
    j->BtnSalvar->click();
    // Leaves the stored carrier with an unsaved change. The search would move the register to
    // another row, so it is refused until the change is saved or cancelled.
    DigitaEm(j->EdtContato, QStringLiteral("JOANA"));
    j->ImgPesquisa->click();
    EXPECT_EQ(b.msg.Textos(),
              QStringList{s("Salve ou cancele as alterações no cadastro da transportadora antes de utilizar essa função.")});
    EXPECT_EQ(aberturas, 0);
    j->BtnCancelar->click();
    j->ImgPesquisa->click();
    EXPECT_EQ(aberturas, 1);
    // Carrier 9 was stored after the register had read its rows, so it has to read them again
    // before it can move there.
    EXPECT_EQ(j->EdtRazSoc->text(), QStringLiteral("NOVA"));
    EXPECT_EQ(j->Transportadora.Cadastro().Chave(), 9);
}

TEST_F(CadTransp, TheSearchNarrowsByEachTextAndHandsBackTheChoice)
{
    transportadora(1, "RAPIDO SUL", "RS", "Porto Alegre");
    transportadora(2, "RAPIDO NORTE", "PA", "Belém");
    transportadora(3, "RAPIDO PAULISTA", "SP", "São Paulo");
    transportadora(4, "LENTO SUL", "SC", "Joinville");
    transportadora(5, "O'BRIEN CARGAS", "MS", "Campo Grande");
    std::unique_ptr<QDialog> frm;
    auto* j = MostraJanela<TFrmSelTransp>(frm, QStringLiteral("TFrmSelTransp"), *b.dm);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("SELECIONA TRANSPORTADORA"));
    // Reads the names as the grid shows them, from top to bottom, so the comparisons below check
    // the order by name as well as the content.
    auto nomes = [&] {
        QStringList r;
        for (int i = 0; i < j->Selecao.Linhas(); ++i)
            r << j->Selecao.Modelo().index(i, TSelTransp::ColRazao).data().toString();
        return r;
    };
    EXPECT_EQ(nomes().size(), 5);
    EXPECT_EQ(j->Selecao.Modelo().headerData(TSelTransp::ColCidade, Qt::Horizontal).toString(), s("Cidade/Município"));
    // The three texts narrow together, and each matches anywhere in its column: "S" as state finds
    // RS, SP, SC and MS but not PA. Letter case counts, blanks at the ends do not, and "%" is
    // looked for as a plain character, which none of these names contains.
    const struct {
        const char* razao;
        const char* uf;
        const char* municipio;
        QStringList esperados;
    } casos[] = {
        {"RAPIDO", "S", "", {"RAPIDO PAULISTA", "RAPIDO SUL"}},
        {"", "S", "", {"LENTO SUL", "O'BRIEN CARGAS", "RAPIDO PAULISTA", "RAPIDO SUL"}},
        {"SUL", "", "Porto", {"RAPIDO SUL"}},
        {"rapido", "", "", {}},              // compared as typed
        {"", "", "porto", {}},
        {"O'BRIEN", "", "", {"O'BRIEN CARGAS"}}, // a quote is only a letter
        {"%", "", "", {}},
        {"  SUL  ", "", "", {"LENTO SUL", "RAPIDO SUL"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.razao) + "|" + k.uf + "|" + k.municipio);
        // Setting a text is enough to search again, with no button pressed. The grid is read after
        // all three are set, because until then it still mixes this case with the one before.
        j->EdtRazSoc->setText(s(k.razao));
        j->EdtUF->setText(s(k.uf));
        j->EdtMunicipio->setText(s(k.municipio));
        EXPECT_EQ(nomes(), k.esperados);
    }
    // Nothing in the grid: the notice, the dialog stays.
    j->EdtRazSoc->setText(QStringLiteral("NINGUEM"));
    ASSERT_EQ(j->Selecao.Linhas(), 0);
    b.msg.ditas.clear();
    j->BtnSelecionar->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhuma transportadora na grade para ser selecionada.")});
    EXPECT_TRUE(frm->isVisible());
    // With an empty grid the choice stays unset, so a caller can tell that nothing was picked.
    EXPECT_FALSE(j->Selecao.Escolha());

    // "Limpar" lists every carrier again; Enter on the second row chooses it.
    j->BtnLimpar->click();
    EXPECT_TRUE(j->EdtRazSoc->text().isEmpty());
    EXPECT_EQ(nomes().size(), 5);
    j->GridTransp->setFocus();
    // Rows count from 0, so index 1 is the second: LENTO SUL comes first by name, then O'BRIEN
    // CARGAS, whose code is 5.
    j->GridTransp->setCurrentIndex(j->Selecao.Modelo().index(1, TSelTransp::ColRazao));
    QTest::keyClick(j->GridTransp, Qt::Key_Return);
    EXPECT_EQ(frm->result(), QDialog::Accepted);
    EXPECT_EQ(j->Selecao.Escolha(), 5); // "O'BRIEN CARGAS", second by name
}

TEST(CadTranspLancador, TheLaunchersCarrierButtonOpensTheRegisterBehindScreen60)
{
    const TAcaoLancamento* item = AcoesLancamento::Procura(QStringLiteral("BtnCadTransp"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->aba, QStringLiteral("FOR"));
    EXPECT_EQ(item->classe, QStringLiteral("TFrmCadTransp"));
    EXPECT_EQ(item->codigo, 60);
    EXPECT_TRUE(item->Disponivel());
    // This test registers no window itself, unlike the ones that build a TRegistro. Both classes
    // must already be known by these exact names, since the launcher's item refers to its window
    // by name.
    EXPECT_TRUE(Janelas::Existe(QStringLiteral("TFrmCadTransp")));
    EXPECT_TRUE(Janelas::Existe(QStringLiteral("TFrmSelTransp")));
}

TEST_F(CadTransp, TheSearchsRegisterButtonOpensTheRegisterAndSearchesAgain)
{
    transportadora(1, "RAPIDO SUL", "RS", "Porto Alegre");
    Janelas::TEscopo escopo;
    Janelas::TRegistro busca(QStringLiteral("TFrmSelTransp"),
                             [](TDMPrincipal& p, QWidget* pai) -> QDialog* { return new TFrmSelTransp(p, pai); });
    int aberturas = 0;
    // Takes the place of the register: a bare dialog that stores one more carrier matching the
    // filter and accepts. It sets no choice, because the search is expected to run again and not
    // to pick the new row by itself.
    Janelas::TRegistro registro(QStringLiteral("TFrmCadTransp"), [&](TDMPrincipal& p, QWidget* pai) -> QDialog* {
        ++aberturas;
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &p] {
            QSqlQuery q(p.DBAUTO());
            q.exec(QStringLiteral("INSERT INTO TAB_CAD_TRANSP (CM_COD_TRANSP, CM_RAZ_SOC, CM_UF) VALUES (2, 'RAPIDO LESTE', 'RS')"));
            d->accept();
        });
        return d;
    });
    std::unique_ptr<QDialog> frm;
    auto* j = MostraJanela<TFrmSelTransp>(frm, QStringLiteral("TFrmSelTransp"), *b.dm);
    ASSERT_TRUE(j);
    j->EdtRazSoc->setText(QStringLiteral("RAPIDO"));
    ASSERT_EQ(j->Selecao.Linhas(), 1);
    j->BtnCadastro->click();
    EXPECT_EQ(aberturas, 1);
    // The same filter, run again over what the register stored.
    EXPECT_EQ(j->EdtRazSoc->text(), QStringLiteral("RAPIDO"));
    // One row before the click and two after it, with the filter text untouched in between: the
    // extra row, RAPIDO LESTE, can be here only because the search ran again once the register
    // closed.
    EXPECT_EQ(j->Selecao.Linhas(), 2);
    EXPECT_TRUE(frm->isVisible());
}
