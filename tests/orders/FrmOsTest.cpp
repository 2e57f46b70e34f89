// The service-order window driven offscreen: a new order for a customer's vehicle typed, saved
// (its number drawn) and reopened by key and by number, navigation by number, cancelling an
// unsaved order, the closing question, the delayed opener's new order, the launcher's choice of
// order, the choosers and the blocked customer of "Novo", the same-day question, a closed order's
// field changed through its dialog, and the helper windows opened with the order's key
// (stand-ins record what they were given and change the order as the real ones would); leaving
// for another window with an unsaved order, the settings kept only by an ordinary close, the
// discounts panel, the window opened empty, and the vehicle change keeping the typed header.
#include "BaseOs.h"
#include "orders/AbaPecasOs.h"
#include "orders/FrmOs.h"
#include "context/ClienteEscolhido.h"
#include "context/Escolha.h"
#include "services/FrmAtuVecOs.h"
#include "services/FrmInformeKM.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "ui/FrmData.h"
#include "principal/FrmPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

class JanelaOs : public ::testing::Test {
protected:
    // Declared before j on purpose: members are destroyed in reverse order, so the window goes
    // first and still has its database while it closes.
    TTesteBanco b;
    std::unique_ptr<QDialog> j;
    // Points at the window held by j and owns nothing. Another Abre replaces it, and it dangles
    // once j is reset.
    TFrmOs* frm = nullptr;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (2, 'JOÃO DA SILVA', 'True', 'N')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (3, 'MARIA', 'True', 'N')"));
        b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO, CM_VERSAO, CM_COR_VEC, CM_MONTADORA, "
                "CM_ANO_MODELO, CM_MTR_VEC, CM_CMB) VALUES (10, 2, 'ABC1D23', 'GOL', 'PADRAO', 'PRATA', 'VOLKSWAGEN', 2015, '1.0', 'FLEX')"));
        b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO, CM_VERSAO) VALUES (11, 3, 'XYZ9K87', 'UNO', 'MILLE')"));
    }

    // A stored, numbered order.
    void numerada(int cod, int num, int cli = 2, const char* status = "EM ABERTO", const char* km = "")
    {
        // The customer key also picks the name, vehicle and plate: 2 gives JOÃO DA SILVA, 10 and
        // ABC1D23, and another key gives MARIA, 11 and XYZ9K87, so a test that wants a different
        // owner updates the row afterwards. Each arg call fills the lowest marker left, so the
        // chain must follow the order of %1 to %8. The fixed entry date keeps these orders apart
        // from ones created today.
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_CTR_VEC, CM_PLC_VEC, "
                             "CM_STA_TUS, CM_DAT_ENT, CM_VAL_PCS, CM_VAL_SVS, CM_VAL_TOT, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_TIP_VRJ, "
                             "CM_BLO_QUE, CM_KM_OS) VALUES (%1, 'OS', %2, %3, '%4', %5, '%6', '%7', DATE '2026-01-10', 0, 0, 0, 0, 0, 0, "
                             "'N', 'N', '%8')")
                  .arg(cod)
                  .arg(num)
                  .arg(cli)
                  .arg(cli == 2 ? s("JOÃO DA SILVA") : s("MARIA"))
                  .arg(cli == 2 ? 10 : 11)
                  .arg(cli == 2 ? s("ABC1D23") : s("XYZ9K87"), s(status), s(km)));
    }
    // Orders numbered 1 to 4 (keys 101 to 104), the third of customer 3, the others of customer 2.
    void quatroOrdens()
    {
        numerada(101, 1);
        numerada(102, 2);
        // Being this customer's sole order, it is what makes the navigation buttons go dark when
        // the range is limited to the customer shown.
        numerada(103, 3, 3);
        numerada(104, 4);
    }
    // Can be called several times in one test: the new window takes the place of the earlier one
    // in j, while the database keeps what the earlier one stored. Without properties the window
    // opens on no order.
    TFrmOs& Abre(const Janelas::Propriedades& props = {}, QWidget* pai = nullptr)
    {
        frm = MostraJanela<TFrmOs>(j, QStringLiteral("TFrmOs"), *b.dm, pai, props);
        return *frm;
    }
    // Searches the window opened last, by object name. A pointer kept from before another Abre
    // belongs to the previous window, so look the control up again.
    template <class T>
    T* Acha(const char* nome)
    {
        return AchaControle<T>(frm, nome);
    }
    QString rotulo(const char* nome) { return Acha<QLabel>(nome)->text(); }
    bool ativo(const char* nome) { return Acha<QPushButton>(nome)->isEnabled(); }
    // One digit per button in the order first, previous, next, last, with 1 for enabled. On order
    // 1 of 4 it gives "0011": nothing behind, something ahead.
    QString botoesNavegacao()
    {
        QString r;
        for (const char* n : {"BtnPrimeiro", "BtnAnterior", "BtnProximo", "BtnUltimo"})
            r += ativo(n) ? QLatin1Char('1') : QLatin1Char('0');
        return r;
    }
    // Reads the stored row, not the window, so a value typed but not yet saved does not appear
    // here. A null CM_NUM_OS is how the tests recognise an order that has no number yet. The
    // column name goes into the SQL text as it is.
    QVariant coluna(int cod, const char* col)
    {
        return b.Valor(QStringLiteral("SELECT %1 FROM TAB_CAD_OS WHERE CM_COD_OS = %2").arg(QString::fromLatin1(col)).arg(cod));
    }
    int conta(const QString& sql) { return b.Valor(sql).toInt(); }
    // Questions are recorded along with plain messages, so this may return either. It is empty
    // when nothing was said, which makes it suitable as the failure text of checks that expect
    // silence.
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    // Goes through the number box as a user would and reports nothing itself: the caller checks
    // which order is shown or what was said. The text is replaced, so leftovers of a failed search
    // do not mix with the new number.
    void localiza(const QString& numero)
    {
        auto* e = Acha<QLineEdit>("EdtNumOS");
        e->setText(numero);
        QTest::keyClick(e, Qt::Key_Return);
    }
};

// A stand-in for a helper window: records the properties it was opened with, does its change,
// holds its choice (if any) and closes with OK.
Janelas::Fabrica substituta(QStringList nomes, QVariantMap& vistas, std::function<void()> efeito = {},
                            std::function<QVariant()> escolha = {})
{
    // The names and both functions are copied into the factory, but vistas is held by reference.
    // The map must therefore outlive the registration, which is why the tests declare it first.
    return [nomes, &vistas, efeito, escolha](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        // The zero timer fires once the dialog's event loop runs, by which time the opener has set
        // its properties. Using d as the context object drops the call if the dialog is destroyed
        // before that.
        QTimer::singleShot(0, d, [d, nomes, &vistas, efeito, escolha] {
            // A property that was not given still gets an entry, with an invalid value. With at
            // least one name listed, an empty map therefore means the window was not opened.
            for (const QString& n : nomes)
                vistas.insert(n, d->property(n.toLatin1().constData()));
            // The change is made before the dialog is accepted, so the order window finds it in
            // the database when it gets control back.
            if (efeito)
                efeito();
            // The choice has to be on the dialog before it closes, since the opener looks at it
            // afterwards. An invalid QVariant leaves the property unset, which stands for closing
            // with OK but choosing nothing.
            if (escolha)
                d->setProperty(Janelas::kPropriedadeEscolha, escolha());
            d->accept();
        });
        return d;
    };
}

// Follows one order through three windows: created and saved in the first, opened by key in the
// second, found by number in the third. The key and number read in the first are what the other
// two are checked against.
TEST_F(JanelaOs, NovaParaClienteEVeiculoSalvaComNumeroEReabrePorChaveEPorNumero)
{
    Abre({{"bCriaNovaOS", true}, {"iCodCliNovo", 2}, {"iCodCtrNovo", 10}});
    EXPECT_EQ(frm->windowTitle(), s("ORDEM DE SERVIÇO"));
    const int cod = frm->Logica().Codigo();
    ASSERT_GT(cod, 0) << ultima().toStdString();
    // The row exists as soon as the order is begun, but its number is drawn at saving. This null
    // is what marks it as unsaved in the checks below.
    EXPECT_TRUE(coluna(cod, "CM_NUM_OS").isNull());
    // No number yet, and no fiscal numbers: nothing shown, not zeros.
    EXPECT_EQ(rotulo("LblNumero"), QString());
    EXPECT_EQ(Acha<QLineEdit>("EdtNumNFE")->text(), QString());
    EXPECT_EQ(rotulo("LblCliente"), s("JOÃO DA SILVA"));
    EXPECT_EQ(rotulo("LblPlaca"), s("ABC1D23"));
    EXPECT_EQ(rotulo("LblVeiculo"), s("GOL"));
    EXPECT_EQ(rotulo("LblStatus"), s("EM ABERTO"));
    EXPECT_TRUE(ativo("BtnSalvar"));
    EXPECT_TRUE(ativo("BtnCancelar"));
    EXPECT_FALSE(ativo("BtnNovo"));
    EXPECT_EQ(botoesNavegacao(), QStringLiteral("0000"));

    DigitaEm(Acha<QLineEdit>("EdtPrisma"), QStringLiteral("P12"));
    Acha<QComboBox>("CmbMesGar")->setCurrentText(QStringLiteral("90 DIAS"));
    // F7 saves. The typed prism and the chosen warranty have to reach the row together with the
    // number, and the silence checked next shows that nothing was refused or asked.
    QTest::keyClick(frm, Qt::Key_F7);
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << ultima().toStdString();
    const int num = coluna(cod, "CM_NUM_OS").toInt();
    EXPECT_GT(num, 0);
    EXPECT_EQ(rotulo("LblNumero"), QString::number(num));
    EXPECT_EQ(coluna(cod, "CM_PRI_OS").toString(), QStringLiteral("P12"));
    EXPECT_EQ(coluna(cod, "CM_MES_GAR").toString(), QStringLiteral("90 DIAS"));
    // Saving also leaves one payment-control row for the order.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_PGT WHERE CM_COD_OS = %1").arg(cod)), 1);
    EXPECT_TRUE(ativo("BtnNovo"));
    EXPECT_FALSE(ativo("BtnSalvar"));
    // After the save nothing is pending, so closing must not raise the question about an unsaved
    // order.
    frm->reject();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << ultima().toStdString();

    Abre({{"iCodOS", cod}});
    EXPECT_EQ(rotulo("LblNumero"), QString::number(num));
    EXPECT_EQ(Acha<QLineEdit>("EdtPrisma")->text(), QStringLiteral("P12"));
    // Opening a stored order also makes its vehicle the current one in the data module, here 10.
    EXPECT_EQ(b.dm->ClienteAtual.iCodCtr, 10);

    // Starts from a window with no order, so the order found below can come from the number search
    // alone.
    Abre();
    EXPECT_FALSE(frm->Logica().TemOS());
    localiza(QString::number(num));
    EXPECT_EQ(frm->Logica().Codigo(), cod);
    // A successful search empties the box, unlike an unknown number, which stays there selected.
    EXPECT_EQ(Acha<QLineEdit>("EdtNumOS")->text(), QString());
}

TEST_F(JanelaOs, NavegacaoPorNumeroENaFaixaDoCliente)
{
    quatroOrdens();
    Abre({{"iCodOS", 102}});
    EXPECT_EQ(botoesNavegacao(), QStringLiteral("1111"));
    struct Passo {
        Qt::Key tecla;
        int numero;
        const char* botoes;
    };
    // Starting at order 2: F2 goes to the first, F5 twice to 2 and 3, F3 to the last, F4 back to
    // 3. The sequence must end on 3, because the customer filter tested next depends on that order
    // belonging to customer 3.
    for (const Passo& p : {Passo{Qt::Key_F2, 1, "0011"}, Passo{Qt::Key_F5, 2, "1111"}, Passo{Qt::Key_F5, 3, "1111"},
                           Passo{Qt::Key_F3, 4, "1100"}, Passo{Qt::Key_F4, 3, "1111"}}) {
        QTest::keyClick(frm, p.tecla);
        EXPECT_EQ(frm->Logica().Numero(), p.numero) << p.tecla;
        EXPECT_EQ(botoesNavegacao(), QString::fromLatin1(p.botoes)) << p.tecla;
    }
    // Customer 3 has one order only: nowhere to go within his range.
    Acha<QCheckBox>("ChkboxOsCli")->click();
    EXPECT_EQ(botoesNavegacao(), QStringLiteral("0000"));
    // Unticking the box brings the full range back without moving from order 3, so all four
    // directions open again.
    Acha<QCheckBox>("ChkboxOsCli")->click();
    EXPECT_EQ(botoesNavegacao(), QStringLiteral("1111"));

    // A number that does not exist stays in the box, selected, so the next typing replaces it.
    // Text that is not a number is cleared instead.
    localiza(QStringLiteral("9"));
    EXPECT_EQ(ultima(), s("Ordem de serviço não encontrada."));
    EXPECT_EQ(Acha<QLineEdit>("EdtNumOS")->selectedText(), QStringLiteral("9"));
    localiza(QStringLiteral("x1"));
    EXPECT_EQ(ultima(), s("Digite apenas números."));
    EXPECT_EQ(Acha<QLineEdit>("EdtNumOS")->text(), QString());
    // Neither failed search may move the window away from the order it was showing.
    EXPECT_EQ(frm->Logica().Numero(), 3);
}

TEST_F(JanelaOs, CancelarUmaOsNaoSalvaPerguntaEApagaVoltandoAUltima)
{
    numerada(101, 1);
    // Same vehicle, another day: no same-day question.
    Abre({{"bCriaNovaOS", true}, {"iCodCliNovo", 2}, {"iCodCtrNovo", 10}});
    const int cod = frm->Logica().Codigo();
    ASSERT_NE(cod, 101);
    EXPECT_FALSE(ativo("BtnNovo"));
    // While the new order is unsaved a search by number is refused, even for an existing one, so
    // the unsaved row is not left behind.
    localiza(QStringLiteral("1"));
    EXPECT_EQ(ultima(), s("Existe uma OS sendo feita, salve ou cancele essa OS antes de localizar uma OS pelo numero."));
    EXPECT_EQ(frm->Logica().Codigo(), cod);

    // F8 cancels. Answering No must keep the row and the window as they were, which is also what
    // lets the second F8 run on the same order.
    b.msg.respostas = {false};
    QTest::keyClick(frm, Qt::Key_F8);
    EXPECT_TRUE(ultima().startsWith(s("Ao cancelar uma OS que não foi salva")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_COD_OS = %1").arg(cod)), 1);
    b.msg.respostas = {true};
    QTest::keyClick(frm, Qt::Key_F8);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_COD_OS = %1").arg(cod)), 0);
    // With the unsaved order gone the window falls back to the last numbered one, here 101, and
    // "Novo" is available again.
    EXPECT_EQ(frm->Logica().Codigo(), 101);
    EXPECT_TRUE(ativo("BtnNovo"));
}

TEST_F(JanelaOs, FecharComOsNaoSalvaPerguntaESoFechaQuandoResolvida)
{
    // Makes the mileage mandatory. The new order has none, so answering Yes to saving leads to a
    // refusal and not to a numbered order.
    b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_KM_OS = 'S'"));
    Abre({{"bCriaNovaOS", true}, {"iCodCliNovo", 2}, {"iCodCtrNovo", 10}});
    const int cod = frm->Logica().Codigo();
    ASSERT_GT(cod, 0);
    // A null ultima means the last message is not checked. linhas is how many rows the order
    // should still have after the attempt to close: 1 while it is kept, 0 once discarded.
    struct Caso {
        QList<bool> respostas;
        const char* ultima;
        bool bAberta;
        int linhas;
    };
    const QList<Caso> casos = {
        // Save, but the mileage is mandatory: nothing numbered, the window stays.
        {{true}, "Quilometragem deve ser preenchida.", true, 1},
        // Do not save, then decline discarding it: the window stays.
        {{false, false}, nullptr, true, 1},
        // Do not save, discard it: gone, and the window closes.
        {{false, true}, nullptr, false, 0},
    };
    // The cases share one window and one order, so the order of the list matters: the first two
    // must leave both in place for the next, and the one that discards and closes comes last.
    for (const Caso& c : casos) {
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        frm->reject();
        ASSERT_FALSE(b.msg.ditas.isEmpty());
        EXPECT_EQ(b.msg.ditas.first().texto, s("A OS não foi salva. Deseja salvar essa OS?"));
        if (c.ultima)
            EXPECT_EQ(ultima(), s(c.ultima));
        EXPECT_EQ(frm->isVisible(), c.bAberta) << c.respostas.size();
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_COD_OS = %1").arg(cod)), c.linhas);
        // Holds in all three cases: the refused save gave no number, the second kept the order
        // unsaved, and in the third there is no row left to read.
        EXPECT_TRUE(coluna(cod, "CM_NUM_OS").isNull());
    }
}

TEST_F(JanelaOs, AberturaAtrasadaComecaANovaUmaVezSo)
{
    // The main window is a local object and the parent of the order window. A Qt parent deletes
    // its children, so j has to let go of the window first or the same dialog would be deleted
    // twice.
    TfrmPrincipal principal(*b.dm);
    principal.bOsVec = true;
    principal.clienteNovo = TClienteEscolhido{2, 10, {}, {}};
    Abre({}, &principal);
    EXPECT_FALSE(frm->Logica().TemOS());
    // Called directly instead of waiting for the timer. It takes customer 2 and vehicle 10 from
    // the main window and lowers bOsVec, so the second call finds no request and the table still
    // holds one order.
    frm->OsVecTimer();
    EXPECT_FALSE(principal.bOsVec);
    ASSERT_TRUE(frm->Logica().NaoSalva());
    EXPECT_EQ(frm->Logica().Valor(QStringLiteral("CM_CTR_VEC")).toInt(), 10);
    frm->OsVecTimer();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS")), 1);
    j.reset(); // before its parent goes
}

TEST_F(JanelaOs, OsFechadaMudaOPrismaPeloSeuDialogo)
{
    // The status "CAIXA" closes the order for editing, so entering the field asks for the new
    // value in a dialog and does not allow typing in place.
    numerada(101, 1, 2, "CAIXA");
    Abre({{"iCodOS", 101}});
    QString pedido;
    int pedidos = 0;
    // Takes the place of the text dialog: it records the title, hands back "B7" and returns true
    // as OK would. The counter shows later whether the dialog came up a second time.
    frm->Logica().InformeTexto = [&](const QString& sTitulo, QString& sValor) {
        pedido = sTitulo;
        ++pedidos;
        sValor = QStringLiteral("B7");
        return true;
    };
    Acha<QLineEdit>("EdtPrisma")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(pedido, s("Alterar o PRISMA"));
    EXPECT_EQ(coluna(101, "CM_PRI_OS").toString(), QStringLiteral("B7"));
    EXPECT_EQ(Acha<QLineEdit>("EdtPrisma")->text(), QStringLiteral("B7"));
    // The focus is moved off the field after the change. Staying there would leave the user in a
    // field that cannot be typed in.
    EXPECT_TRUE(Acha<QLineEdit>("EdtNumOS")->hasFocus());
    // The focus coming back to the field as its dialog closes is not a new entry.
    Acha<QLineEdit>("EdtPrisma")->setFocus(Qt::ActiveWindowFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(pedidos, 1);
}

TEST_F(JanelaOs, QuilometragemPassaAOsEGravaOQueFoiInformado)
{
    numerada(101, 1, 2, "EM ABERTO", "100");
    QVariantMap vistas;
    Janelas::TRegistro km(QStringLiteral("TFrmInformeKM"),
                          substituta({QStringLiteral("bOS"), QStringLiteral("iCodOS"), QStringLiteral("iCodCtrVec"), QStringLiteral("sKmAtu")},
                                     vistas, {}, [] { return QVariant(QStringLiteral("12345")); }));
    Abre({{"iCodOS", 101}});
    EXPECT_EQ(rotulo("LblKm"), QStringLiteral("100"));
    Acha<QPushButton>("BtnKm")->click();
    EXPECT_EQ(vistas.value(QStringLiteral("bOS")).toBool(), true);
    EXPECT_EQ(vistas.value(QStringLiteral("iCodOS")).toInt(), 101);
    EXPECT_EQ(vistas.value(QStringLiteral("iCodCtrVec")).toInt(), 10);
    EXPECT_EQ(vistas.value(QStringLiteral("sKmAtu")).toString(), QStringLiteral("100"));
    EXPECT_EQ(coluna(101, "CM_KM_OS").toString(), QStringLiteral("12345"));
    EXPECT_EQ(rotulo("LblKm"), QStringLiteral("12345"));
}

TEST_F(JanelaOs, GerenteSalvaAntesUmaOsSemNumeroEGravaOEscolhido)
{
    QVariantMap vistas;
    // Hands back employee 7, who does not exist until the second half of the test.
    Janelas::TRegistro ger(QStringLiteral("TFrmSelGerente"), substituta({}, vistas, {}, [] { return QVariant(7); }));
    Abre({{"bCriaNovaOS", true}, {"iCodCliNovo", 2}, {"iCodCtrNovo", 10}});
    const int cod = frm->Logica().Codigo();

    // Nobody is a manager yet: saved, told, nothing chosen.
    b.msg.respostas = {true};
    Acha<QPushButton>("BtnSelGerente")->click();
    // The order is saved before managers are looked for, so it keeps its number even though the
    // choice then comes to nothing.
    EXPECT_FALSE(coluna(cod, "CM_NUM_OS").isNull());
    EXPECT_EQ(ultima(), s("Nenhum funcionário cadastrado como gerente. Cadastre o gerente na janela: PROFISSIONAIS>CADASTRO."));
    EXPECT_TRUE(vistas.isEmpty());

    // CM_GER_ENT 'S' is what makes the employee count as a manager. The label further down shows
    // CM_APL_FUN, "ZECA", and not the full name "JOSE".
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_GER_ENT) VALUES (7, 'JOSE', 'ZECA', 'S')"));
    b.msg.ditas.clear();
    Acha<QPushButton>("BtnSelGerente")->click();
    // The order already has its number, so this time neither the question about saving nor the
    // warning appears.
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << ultima().toStdString();
    EXPECT_EQ(coluna(cod, "CM_COD_FUN").toInt(), 7);
    EXPECT_EQ(rotulo("LblGerente"), QStringLiteral("ZECA"));
}

TEST_F(JanelaOs, DescontoAbreComAChaveELeDeNovoAOsMasNaoNumaOsFechada)
{
    numerada(101, 1);
    numerada(102, 2, 2, "CAIXA");
    QVariantMap vistas;
    Janelas::TRegistro des(QStringLiteral("TFrmDesOs"), substituta({QStringLiteral("iCodOS")}, vistas, [this] {
                               b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_VAL_DES = 5, CM_VAL_TOT = -5 WHERE CM_COD_OS = 101"));
                           }));
    Abre({{"iCodOS", 101}});
    Acha<QPushButton>("BtnDesconto")->click();
    EXPECT_EQ(vistas.value(QStringLiteral("iCodOS")).toInt(), 101);
    EXPECT_EQ(rotulo("LblDescontos"), QStringLiteral("5,00"));

    // The map still holds the key from order 101. Emptied here, it shows below whether the window
    // was opened for the closed order.
    vistas.clear();
    Acha<QPushButton>("BtnProximo")->click();
    ASSERT_EQ(frm->Logica().Codigo(), 102);
    Acha<QPushButton>("BtnDesconto")->click();
    EXPECT_TRUE(vistas.isEmpty());
    EXPECT_TRUE(ultima().startsWith(s("Essa OS está marcada como: CAIXA")));
}

TEST_F(JanelaOs, JanelasDoCabecalhoRecebemAOsOuOCliente)
{
    numerada(101, 1);
    // props and esperados run in parallel: the value at an index is the one expected for the
    // property at the same index. The false of bOrc is compared as 0.
    struct Caso {
        const char* classe;
        const char* controle;
        QStringList props;
        QVariantList esperados;
    };
    const QList<Caso> casos = {
        {"TFrmInfoCli", "LblCliente", {QStringLiteral("iCodCli")}, {2}},
        {"TFrmDefRepOS", "BtnDefeitos", {QStringLiteral("iCodOs")}, {101}},
        {"TFrmAtuVecOs", "Btnatuvec", {QStringLiteral("iCodOS"), QStringLiteral("iCodCli"), QStringLiteral("bOrc")}, {101, 2, 0}},
    };
    for (const Caso& c : casos) {
        QVariantMap vistas;
        // Registered for this turn of the loop alone, with a fresh map, so values from the
        // previous window cannot satisfy the checks.
        Janelas::TRegistro r(QString::fromLatin1(c.classe), substituta(c.props, vistas));
        Abre({{"iCodOS", 101}});
        // The pointer resting on the customer's name shows the phones (its timer's end, run here).
        if (QString::fromLatin1(c.controle).startsWith(QLatin1String("Lbl")))
            frm->TimerInfoCliTimer();
        else
            Acha<QPushButton>(c.controle)->click();
        // Must come before the values: if the window did not open the map is empty, and a missing
        // entry would read as 0, which is just what bOrc expects.
        ASSERT_EQ(vistas.size(), c.props.size()) << c.classe;
        for (int i = 0; i < c.props.size(); ++i)
            EXPECT_EQ(vistas.value(c.props[i]).toInt(), c.esperados[i].toInt()) << c.classe;
    }

    // The messages register: a message added there is offered at once.
    QVariantMap vistas;
    Janelas::TRegistro msg(QStringLiteral("TFrmCadMsg"), substituta({}, vistas, [this] {
                               b.Sql(QStringLiteral("INSERT INTO TAB_CAD_MSG (CM_COD_MSG, CM_MSG) VALUES (3, 'VOLTE SEMPRE')"));
                           }));
    Abre({{"iCodOS", 101}});
    // The order window was opened before the message existed, so finding it in the box shows that
    // the list is read again when the register closes.
    Acha<QPushButton>("BtnCadMsg")->click();
    EXPECT_GE(Acha<QComboBox>("DbCmbMsg")->findText(QStringLiteral("VOLTE SEMPRE")), 0);
}

TEST_F(JanelaOs, NovoEscolheClienteEVeiculoEUmClienteBloqueadoSoComLiberacao)
{
    // Customer 2 owes an overdue payment and the setting blocks debtors.
    b.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_BLOQ_SALDO = 'S' WHERE CM_COD_CLI = 2"));
    b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_BLOQ_CLI = 'S'"));
    b.Sql(QStringLiteral("UPDATE TAB_CFG_SALDO_CLI SET CM_PGT_CHQ = 'S' WHERE CM_TIPO = 'DEV'"));
    // The cheque of 100 was due in 2020 and is still open ('N'), so it is overdue whenever the
    // test runs. Its type 'CHQ' is the one switched on in the line above.
    b.Sql(QStringLiteral("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_TIP_PGT, CM_BOM_PAR, CM_VAL_PGT, CM_BAX_PGT) "
                         "VALUES (1, 2, 'CHQ', DATE '2020-01-01', 100, 'N')"));
    QVariantMap escolha, bloqueio;
    Janelas::TRegistro cli(QStringLiteral("TFrmSelecionaCli"), substituta({}, escolha, {}, [] {
                               return QVariant::fromValue(TClienteEscolhido{2, 10, s("JOÃO DA SILVA"), {}});
                           }));
    int liberacoes = 0;
    // The first opening hands back no choice, which refuses the release, and the second hands back
    // true. The two attempts below, F6 and then the button, therefore get opposite results from
    // the same customer.
    Janelas::TRegistro bloq(QStringLiteral("TFrmCliBloq"), substituta({QStringLiteral("iCodCli")}, bloqueio, {}, [&liberacoes] {
                                return ++liberacoes == 2 ? QVariant(true) : QVariant();
                            }));
    Abre();
    ASSERT_TRUE(ativo("BtnNovo"));
    QTest::keyClick(frm, Qt::Key_F6);
    EXPECT_EQ(bloqueio.value(QStringLiteral("iCodCli")).toInt(), 2);
    EXPECT_FALSE(frm->Logica().TemOS());
    // A refused release must not leave an unsaved order behind.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS")), 0);
    Acha<QPushButton>("BtnNovo")->click();
    ASSERT_TRUE(frm->Logica().NaoSalva());
    EXPECT_EQ(frm->Logica().Valor(QStringLiteral("CM_CTR_VEC")).toInt(), 10);
    EXPECT_EQ(rotulo("LblCliente"), s("JOÃO DA SILVA"));
}

TEST_F(JanelaOs, EscolhaDoVeiculoDoClienteComecaANovaOuMostraAUltima)
{
    numerada(101, 1);
    struct Caso {
        bool bEscolhe;
        int ctr;
    };
    // The refused choice comes first because it must find the window with no unsaved order around.
    // Accepting it afterwards creates the new one.
    for (const Caso& c : {Caso{false, 10}, Caso{true, 10}}) {
        QVariantMap vistas;
        // substituta closes with OK, so this test builds its own dialog to be able to reject.
        Janelas::TRegistro vec(QStringLiteral("TFrmSelecionaVec"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
            auto* d = new QDialog(pai);
            QTimer::singleShot(0, d, [&, d] {
                vistas.insert(QStringLiteral("iCodCli"), d->property("iCodCli"));
                // The vehicle is set even when the dialog is then rejected. The window must go by
                // how the dialog was closed, not by a value left on it.
                d->setProperty(Janelas::kPropriedadeEscolha, c.ctr);
                if (!c.bEscolhe)
                    return d->reject();
                d->accept();
            });
            return d;
        });
        Abre({{"bSelVec", true}, {"iCodCliNovo", 2}});
        EXPECT_EQ(vistas.value(QStringLiteral("iCodCli")).toInt(), 2);
        EXPECT_EQ(frm->Logica().NaoSalva(), c.bEscolhe);
        if (!c.bEscolhe)
            EXPECT_EQ(frm->Logica().Codigo(), 101);
        else // the new order goes straight to its products
            EXPECT_EQ(frm->PageControl->currentWidget(), static_cast<QWidget*>(frm->TabProdutos));
    }
    // The rejected turn created nothing and the accepted one created a single order, so one
    // unnumbered row is left.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_NUM_OS IS NULL AND CM_CTR_VEC = 10")), 1);
}

TEST_F(JanelaOs, OLancadorEscolheAOsOuUmaNova)
{
    // The two extra customers cover the remaining branches: 4 is active without a vehicle, 5 is
    // inactive with one.
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (4, 'PEDRO', 'True', 'N')"));
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (5, 'ANA', 'False', 'N')"));
    b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO) VALUES (12, 5, 'AAA0A00', 'KA')"));
    // iCodOS is the order to open, -1 when there is none. ultima is the closing warning, and null
    // means that none is expected.
    struct Caso {
        const char* nome;
        int cli, vec;
        QList<bool> respostas;
        bool bAbre;
        int iCodOS;
        bool bNova, bSelVec;
        const char* ultima;
    };
    const QList<Caso> casos = {
        {"sem cliente escolhido: a ultima", 0, 0, {}, true, 102, false, false, nullptr},
        {"cliente com OS: a dele", 2, 10, {}, true, 101, false, false, nullptr},
        {"cliente sem OS, nao quer: a ultima", 3, 11, {false}, true, 102, false, false, nullptr},
        {"cliente sem OS com um veiculo: nova", 3, 11, {true}, true, -1, true, false, nullptr},
        {"cliente sem veiculo: aviso e a ultima", 4, 11, {true}, true, 102, false, false,
         "Cliente selecionado não possui nenhum veículo cadastrado em seu nome, para fazer uma Ordem de serviço desse cliente é "
         "necessário que você cadastre um veículo para o cliente."},
        {"cliente inativo sem OS: nenhuma", 5, 12, {}, true, -1, false, false, nullptr},
    };
    numerada(101, 1);
    numerada(102, 2, 2);
    // Gives the highest number to a customer other than 2. The last order of the shop is then 102
    // while the last of customer 2 is 101, so the table can tell the two results apart.
    b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_COD_CLI = 9 WHERE CM_COD_OS = 102"));
    for (const Caso& c : casos) {
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        b.dm->ClienteAtual.iCodCli = c.cli;
        b.dm->ClienteAtual.iCodCtr = c.vec;
        // Decide works from the data module's current customer and vehicle and hands back a plan,
        // so the launcher's choice is tested without showing a window.
        const TAberturaOs a = TAberturaOs::Decide(*b.dm);
        EXPECT_EQ(a.bAbre, c.bAbre) << c.nome;
        EXPECT_EQ(a.iCodCli, c.cli) << c.nome; // what a new one would be for
        EXPECT_EQ(a.iCodCtr, c.vec) << c.nome;
        EXPECT_EQ(a.iCodOS, c.iCodOS) << c.nome;
        EXPECT_EQ(a.bCriaNovaOS, c.bNova) << c.nome;
        EXPECT_EQ(a.bSelVec, c.bSelVec) << c.nome;
        // Counts a question for each queued answer, plus the warning if there is one. The customer
        // without a vehicle gives 1 + 1 = 2, and the inactive one gives 0, so he must not be asked
        // about.
        EXPECT_EQ(b.msg.ditas.size(), c.respostas.size() + (c.ultima ? 1 : 0)) << c.nome;
        if (c.ultima)
            EXPECT_EQ(ultima(), s(c.ultima)) << c.nome;
    }

    // Two vehicles: the customer picks one in the window.
    b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO) VALUES (13, 3, 'BBB1B11', 'FOX')"));
    b.msg.respostas = {true};
    b.dm->ClienteAtual.iCodCli = 3;
    b.dm->ClienteAtual.iCodCtr = 11;
    EXPECT_TRUE(TAberturaOs::Decide(*b.dm).bSelVec);

    // No numbered order at all: a new one.
    b.Sql(QStringLiteral("DELETE FROM TAB_CAD_OS"));
    EXPECT_TRUE(TAberturaOs::Decide(*b.dm).bCriaNovaOS);

    // Nobody has a vehicle: the question, and no window.
    b.Sql(QStringLiteral("DELETE FROM TAB_CTR_CLI_VEC"));
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    EXPECT_FALSE(TAberturaOs::Decide(*b.dm).bAbre);
    EXPECT_TRUE(ultima().startsWith(s("É necessário ter cadastrado ao menos um cliente com um veículo")));
}

TEST_F(JanelaOs, SegundaOsDoDiaParaOVeiculoPerguntaENaoMostraADeHoje)
{
    numerada(101, 1);
    // numerada uses a fixed entry date, so the order is moved to today to bring up the same-day
    // question.
    b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_DAT_ENT = CURRENT_DATE WHERE CM_COD_OS = 101"));
    b.msg.respostas = {false};
    Abre({{"bCriaNovaOS", true}, {"iCodCliNovo", 2}, {"iCodCtrNovo", 10}});
    EXPECT_TRUE(ultima().startsWith(s("Já foi criada uma OS para esse veículo desse cliente na data de hoje.\rOS Nº:1\r")));
    // Answering No shows the order already made today instead of an empty window, and the count
    // below confirms that no second row was created.
    EXPECT_EQ(frm->Logica().Codigo(), 101);
    EXPECT_EQ(rotulo("LblNumero"), QStringLiteral("1"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS")), 1);
    // Ctrl+P takes the user to the number box.
    Acha<QPushButton>("BtnNovo")->setFocus();
    QTest::keyClick(frm, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(Acha<QLineEdit>("EdtNumOS")->hasFocus());
}

} // namespace

namespace {

TEST_F(JanelaOs, BotoesDeSituacaoSeguemASituacao)
{
    // The flags follow the order of the buttons in the loop below. The order of the rows matters
    // as well: "QUITADA" expects a hidden "Receber" because it is reached from "FATURADA", so
    // moving a row can change what is right for the next.
    const struct {
        const char* status;
        const char* visiveis; // Corrigir, Concluir, Reabrir, Cancelar OS, Fatura, Receber
    } casos[] = {
        {"EM ABERTO", "000101"}, {"CAIXA", "100000"},     {"CARTEIRA", "101000"}, {"FATURADA", "100010"},
        {"QUITADA", "100010"},   {"CANCELADA", "001000"}, {"CORRIGINDO", "010000"},
    };
    // Key and number are both the position in the table counted from 1, so "EM ABERTO" is order 1
    // and "QUITADA" order 5, the two visited again at the end.
    int cod = 0;
    for (const auto& c : casos) {
        ++cod;
        numerada(cod, cod, 2, c.status);
    }
    Abre({{"iCodOS", 1}});
    cod = 0;
    for (const auto& c : casos) {
        ++cod;
        localiza(QString::number(cod));
        ASSERT_EQ(frm->Logica().Codigo(), cod);
        QString vistos;
        for (const char* n : {"BtnCorrigir", "BtnConcluirCorrecao", "BtnReabrirOS", "BtnCancelarOS", "BtnVisualizarFatura", "BtnEnviaCaixa"})
            vistos += Acha<QPushButton>(n)->isVisibleTo(frm) ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(vistos, QString::fromLatin1(c.visiveis)) << c.status;
    }
    // "Receber..." keeps what the order before gave it when the status does not say: QUITADA
    // after FATURADA leaves it hidden, after EM ABERTO shown.
    localiza(QStringLiteral("1"));
    localiza(QStringLiteral("5"));
    EXPECT_TRUE(Acha<QPushButton>("BtnEnviaCaixa")->isVisibleTo(frm));
}

TEST_F(JanelaOs, InterruptorDeBloqueioMudaOTextoDoBotao)
{
    numerada(1, 1);
    Abre({{"iCodOS", 1}});
    auto* bloq = Acha<QPushButton>("BtnBloqOS");
    EXPECT_EQ(bloq->text(), s("Bloquear OS"));
    b.msg.respostas = {true};
    bloq->click();
    EXPECT_EQ(coluna(1, "CM_BLO_QUE").toString(), QStringLiteral("S"));
    EXPECT_EQ(bloq->text(), s("Desbloquear OS"));
    // A field of the blocked order asks to unblock; Yes runs the switch (the built-in user may).
    b.msg.respostas = {true};
    // Qt delivers focus events to the active window, so the window is activated before the field
    // is entered.
    QApplication::setActiveWindow(frm);
    Acha<QLineEdit>("EdtPrisma")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(b.msg.Textos().contains(s("A OS foi desbloqueada."))) << ultima().toStdString();
    EXPECT_EQ(coluna(1, "CM_BLO_QUE").toString(), QStringLiteral("N"));
    // The switch ran from the field and not from its button, yet the button's text has to follow.
    EXPECT_EQ(bloq->text(), s("Bloquear OS"));
}

TEST_F(JanelaOs, CancelarAUnicaOsOfereceUmaNovaOuFechaAJanela)
{
    // With no order shown, "Novo" asks for the customer and vehicle: the chooser picks the same ones.
    QVariantMap vistas;
    Janelas::TRegistro cli(QStringLiteral("TFrmSelecionaCli"), substituta({}, vistas, {}, [] {
                               return QVariant::fromValue(TClienteEscolhido{2, 10, s("JOÃO DA SILVA"), {}});
                           }));
    // The refusing turn goes first: it discards its order and closes the window, so the second
    // turn again starts with no order in the table.
    for (const bool bNova : {false, true}) {
        Abre({{"bCriaNovaOS", true}, {"iCodCliNovo", 2}, {"iCodCtrNovo", 10}});
        const int cod = frm->Logica().Codigo();
        ASSERT_GT(cod, 0);
        // Discarded, nothing is left to show: a new one is offered; Yes starts it at once.
        b.msg.respostas = {true, bNova};
        QTest::keyClick(frm, Qt::Key_F8);
        EXPECT_EQ(ultima(), s("Não existe nenhuma OS. Nesse caso, para continuar nessa janela é necessário criar uma nova OS. "
                              "Deseja criar uma nova OS agora?"));
        // The second answer decides everything: No closes the window with no order, Yes keeps it
        // open on a new one. The new key must differ from the discarded one, which shows that the
        // old order was not simply kept.
        EXPECT_EQ(frm->isVisible(), bNova);
        EXPECT_EQ(frm->Logica().TemOS(), bNova);
        if (bNova)
            EXPECT_NE(frm->Logica().Codigo(), cod);
    }
}

TEST_F(JanelaOs, GerenteNumaOsNaoSalvaSemSalvarVaiAosProdutos)
{
    Abre({{"bCriaNovaOS", true}, {"iCodCliNovo", 2}, {"iCodCtrNovo", 10}});
    // Starts on another page, so that ending on the products page is a real move.
    frm->PageControl->setCurrentWidget(frm->TabGeral);
    b.msg.respostas = {false};
    Acha<QPushButton>("BtnSelGerente")->click();
    EXPECT_EQ(ultima(), s("Antes de utilizar essa função é necessário salvar a OS. Deseja salvar agora?"));
    EXPECT_EQ(frm->PageControl->currentWidget(), static_cast<QWidget*>(frm->TabProdutos));
    // Declining to save must not discard the order either; it remains unsaved.
    EXPECT_TRUE(frm->Logica().NaoSalva());
}

} // namespace

namespace {

// The modal dialog the window opens, once it is up: handed to the answer, which closes it.
template <class T>
void AoAbrir(std::function<void(T*)> resposta)
{
    // The timer fires inside the dialog's own event loop, so this must be called just before the
    // action that opens it. If events are processed earlier, no dialog is up yet and the check
    // fails. The answer has to close the dialog, or the action that opened it does not return.
    QTimer::singleShot(0, [resposta] {
        T* d = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        resposta(d);
    });
}

TEST_F(JanelaOs, OutraJanelaAtivadaPerguntaPelaOsNaoSalvaMasUmDialogoDaPropriaJanelaNao)
{
    numerada(101, 1);
    struct Caso {
        QList<bool> respostas;
        bool bFica; // the order is still there (saved)
    };
    // The first case saves the order. The second declines saving and then confirms the discard, so
    // it needs two answers.
    for (const Caso& c : {Caso{{true}, true}, Caso{{false, true}, false}}) {
        Abre({{"bCriaNovaOS", true}, {"iCodCliNovo", 2}, {"iCodCtrNovo", 10}});
        const int cod = frm->Logica().Codigo();
        ASSERT_TRUE(frm->Logica().NaoSalva());
        b.msg.ditas.clear();
        // The activation passed from the order window to w and back.
        const auto ativaEVolta = [this](QWidget& w) {
            // Events are processed after each step, so that the window sees the activation leave
            // and come back as separate changes and not just the final state.
            QApplication::setActiveWindow(frm);
            QCoreApplication::processEvents();
            w.show();
            QApplication::setActiveWindow(&w);
            QCoreApplication::processEvents();
            w.hide();
            QApplication::setActiveWindow(frm);
            QCoreApplication::processEvents();
        };
        // A dialog of the window itself takes the activation: no question.
        QDialog proprio(frm);
        ativaEVolta(proprio);
        EXPECT_TRUE(b.msg.ditas.isEmpty()) << ultima().toStdString();
        // Nor does a modal window opened over it without naming it as its parent.
        QDialog solto;
        solto.setWindowModality(Qt::ApplicationModal);
        ativaEVolta(solto);
        EXPECT_TRUE(b.msg.ditas.isEmpty()) << ultima().toStdString();

        // Without a parent and not modal, this is what counts as another window. The two dialogs
        // above each lack one of those traits.
        QWidget outra;
        outra.show();
        b.msg.respostas = c.respostas;
        QApplication::setActiveWindow(&outra);
        QCoreApplication::processEvents();
        ASSERT_FALSE(b.msg.ditas.isEmpty());
        EXPECT_EQ(b.msg.ditas.first().texto, s("A OS não foi salva. Deseja salvar essa OS?"));
        // Whether the order survives follows from the answers: one row after saving, none after
        // the discard.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_COD_OS = %1").arg(cod)), c.bFica ? 1 : 0);
        if (c.bFica) {
            EXPECT_FALSE(coluna(cod, "CM_NUM_OS").isNull());
        } else { // discarded: the last order is shown
            EXPECT_EQ(frm->Logica().Numero(), conta(QStringLiteral("SELECT MAX(CM_NUM_OS) FROM TAB_CAD_OS")));
        }
        // Nothing unsaved is left: leaving again asks nothing.
        b.msg.ditas.clear();
        QApplication::setActiveWindow(frm);
        QCoreApplication::processEvents();
        // Leaves for the same window as before, so the silence can be due just to the order being
        // resolved, by saving or by discarding.
        QApplication::setActiveWindow(&outra);
        QCoreApplication::processEvents();
        EXPECT_TRUE(b.msg.ditas.isEmpty()) << ultima().toStdString();
        QApplication::setActiveWindow(frm);
        // Another day's, so the next new order is not asked about.
        b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_DAT_ENT = DATE '2026-01-10'"));
    }
}

TEST_F(JanelaOs, ConfiguracoesDaJanelaSoNoFechamentoComum)
{
    numerada(101, 1);
    // prisma is typed to make a stored order pending, and null leaves it untouched. bGrava tells
    // whether closing should write the window's settings.
    struct Caso {
        const char* nome;
        bool bNova;
        const char* prisma; // typed before closing
        QList<bool> respostas;
        bool bGrava;
    };
    // The settings are kept when nothing had to be saved or undone, and also when a new order is
    // discarded. Saving on the way out, or dropping changes to a stored order, leaves them
    // unwritten.
    const QList<Caso> casos = {
        {"nada pendente", false, nullptr, {}, true},
        {"alterada, salva", false, "P1", {true}, false},
        {"alterada, descartada", false, "P2", {false}, false},
        {"nao salva, salva", true, nullptr, {true}, false},
        {"nao salva, apagada", true, nullptr, {false, true}, true},
    };
    for (const Caso& c : casos) {
        // Emptied for each case, so that the three rows written by an earlier close are not
        // counted again.
        b.Sql(QStringLiteral("DELETE FROM TAB_FORM_STORAGE"));
        Abre(c.bNova ? Janelas::Propriedades{{"bCriaNovaOS", true}, {"iCodCliNovo", 2}, {"iCodCtrNovo", 10}}
                     : Janelas::Propriedades{{"iCodOS", 101}});
        if (c.prisma)
            DigitaEm(Acha<QLineEdit>("EdtPrisma"), QString::fromLatin1(c.prisma));
        b.msg.respostas = c.respostas;
        frm->reject();
        EXPECT_FALSE(frm->isVisible()) << c.nome;
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_FORM_STORAGE WHERE CM_NOM_FORM = 'frmos'")), c.bGrava ? 3 : 0) << c.nome;
    }
    // "P1" was saved in the second case and "P2" typed over it and dropped in the third, so the
    // stored prism must still be "P1".
    EXPECT_EQ(coluna(101, "CM_PRI_OS").toString(), QStringLiteral("P1"));
}

TEST_F(JanelaOs, NovoLeAsMensagensTerminaNaPesquisaDeProdutosEDesistirMostraAUltima)
{
    numerada(101, 1);
    numerada(102, 2);
    int escolhas = 0;
    // Counts its openings and closes without a choice, which substituta cannot do. The count shows
    // that the chooser really came up and was not skipped.
    Janelas::TRegistro cli(QStringLiteral("TFrmSelecionaCli"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [&escolhas, d] {
            ++escolhas;
            d->reject();
        });
        return d;
    });
    Abre({{"iCodOS", 101}});
    // Inserted with the window already open, so the message can be in the box later just because
    // "Novo" reads the list again.
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_MSG (CM_COD_MSG, CM_MSG) VALUES (3, 'VOLTE SEMPRE')"));
    // Not for this customer: the chooser, left without a choice; the last order comes up.
    b.msg.respostas = {false};
    QTest::keyClick(frm, Qt::Key_F6);
    EXPECT_EQ(escolhas, 1);
    // Giving up does not return to order 101, which was on screen, but goes to the last one.
    EXPECT_EQ(frm->Logica().Codigo(), 102);
    EXPECT_GE(Acha<QComboBox>("DbCmbMsg")->findText(QStringLiteral("VOLTE SEMPRE")), 0);

    // For him, with his one vehicle: the new order, ready for its first product.
    QApplication::setActiveWindow(frm); // back from the chooser
    // Set away from the products page so that the check below sees the new order bring it up.
    frm->PageControl->setCurrentWidget(frm->TabGeral);
    b.msg.respostas = {true};
    QTest::keyClick(frm, Qt::Key_F6);
    ASSERT_TRUE(frm->Logica().NaoSalva()) << ultima().toStdString();
    EXPECT_EQ(frm->PageControl->currentWidget(), static_cast<QWidget*>(frm->TabProdutos));
    EXPECT_TRUE(frm->TabProdutos->EdtPesq->hasFocus());

    // "Novo" refused over the unsaved order (its button is off, but its action may still be run):
    // the refilled list still shows the order's message.
    auto* cmb = Acha<QComboBox>("DbCmbMsg");
    cmb->setCurrentIndex(cmb->findText(QStringLiteral("VOLTE SEMPRE")));
    // Changing the index by code does not send activated, which Qt keeps for a choice made by the
    // user. It is emitted by hand so the order takes the message.
    emit cmb->activated(cmb->currentIndex());
    b.msg.ditas.clear();
    frm->BtnNovoClick();
    EXPECT_TRUE(ultima().startsWith(s("Existe uma OS sendo feita"))) << ultima().toStdString();
    // The list is refilled even when "Novo" is refused, and refilling could lose the selection.
    EXPECT_EQ(cmb->currentText(), QStringLiteral("VOLTE SEMPRE"));
}

TEST_F(JanelaOs, DataDeEntradaTravadaLevaOFocoParaAPesquisaDeProdutos)
{
    numerada(101, 1);
    b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_DAT_OS = 'S'"));
    Abre({{"iCodOS", 101}});
    // Qt ignores a focus request for a widget that already has the focus, so the focus is put
    // elsewhere first to make entering the date a real change.
    Acha<QLineEdit>("EdtNumOS")->setFocus();
    Acha<QWidget>("EdtDatEnt")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ultima().startsWith(s("A data de entrada não pode ser alterada.")));
    EXPECT_EQ(frm->PageControl->currentWidget(), static_cast<QWidget*>(frm->TabProdutos));
    EXPECT_TRUE(frm->TabProdutos->EdtPesq->hasFocus());
}

TEST_F(JanelaOs, TotalDosDescontosMostraOPainelEOXOEsconde)
{
    numerada(101, 1);
    numerada(102, 2);
    // Order 101 has 150 of products and 50 of services with a general discount of 10. Order 102
    // has the same amounts with 15 off the products and 5 off the services, so the two fill
    // opposite parts of the panel.
    BaseOs::Totais(b, 101, 150, 50, 0, 0, 10);
    BaseOs::Totais(b, 102, 150, 50, 15, 5);
    Abre({{"iCodOS", 101}});
    auto* painel = Acha<QGroupBox>("PnlDescontos");
    EXPECT_FALSE(painel->isVisibleTo(frm));
    QTest::mouseClick(Acha<QLabel>("LblDescontos"), Qt::LeftButton);
    EXPECT_TRUE(painel->isVisibleTo(frm));
    // Three pairs of amount and percentage: general, products, services.
    const auto valores = [this] {
        QStringList r;
        for (const char* n : {"LblDesGer", "LblPorcGer", "LblDesPc", "LblPorcPc", "LblDesSv", "LblPorcSv"})
            r << rotulo(n);
        return r.join(QLatin1Char('|'));
    };
    // The general discount over the subtotal of 200,00; then the products' and services' own.
    EXPECT_EQ(valores(), QStringLiteral("10,00|5,00|0,00|0,00|0,00|0,00"));
    // Moving to order 102 must refresh the panel while it is open. Each own discount is taken over
    // its own part: 15 of 150 and 5 of 50 are both 10%.
    QTest::keyClick(frm, Qt::Key_F5);
    EXPECT_EQ(valores(), QStringLiteral("0,00|0,00|15,00|10,00|5,00|10,00"));
    Acha<QPushButton>("BtnFechaDescontos")->click();
    EXPECT_FALSE(painel->isVisibleTo(frm));
}

TEST_F(JanelaOs, DataDeSaidaDeOsFechadaPeloDialogoAlterarData)
{
    numerada(101, 1, 2, "CAIXA");
    Abre({{"iCodOS", 101}});
    QString titulo, rotuloData;
    QDate sugerida;
    // The texts and the suggested date are copied before accept, because the dialog may no longer
    // exist when the checks run.
    AoAbrir<TFrmData>([&](TFrmData* d) {
        titulo = d->windowTitle();
        rotuloData = d->GroupBox1->title();
        sugerida = d->DatePick->date();
        d->DatePick->setDate(QDate(2026, 1, 20));
        d->accept();
    });
    b.msg.respostas = {true};
    Acha<QWidget>("EdtDatSai")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(titulo, QStringLiteral("Alterar Data"));
    EXPECT_EQ(rotuloData, QStringLiteral("Data"));
    // Never left before: the dialog starts at today.
    EXPECT_EQ(sugerida, b.dm->DataServidor());
    EXPECT_EQ(coluna(101, "CM_DAT_SAI").toDate(), QDate(2026, 1, 20));
}

TEST_F(JanelaOs, NavegacaoDaJanelaVaziaEDeUmaSoOs)
{
    numerada(101, 1);
    numerada(102, 2);
    // Opened on nothing: the orders are still within reach.
    Abre();
    EXPECT_EQ(botoesNavegacao(), QStringLiteral("1111"));
    // Asking for the previous order finds nothing, but the buttons change from "1111" to "0011":
    // the window now stands before the first order, so F5 leads to number 1.
    QTest::keyClick(frm, Qt::Key_F4); // nothing before no number
    EXPECT_FALSE(frm->Logica().TemOS());
    EXPECT_EQ(botoesNavegacao(), QStringLiteral("0011"));
    QTest::keyClick(frm, Qt::Key_F5);
    EXPECT_EQ(frm->Logica().Numero(), 1);
    EXPECT_EQ(botoesNavegacao(), QStringLiteral("0011"));

    // One numbered order: nowhere to go.
    b.Sql(QStringLiteral("DELETE FROM TAB_CAD_OS WHERE CM_COD_OS = 102"));
    Abre({{"iCodOS", 101}});
    EXPECT_EQ(botoesNavegacao(), QStringLiteral("0000"));
}

TEST_F(JanelaOs, AtualizarDaRedeTomaTodasAsOsMesmoComOFiltroDoCliente)
{
    quatroOrdens();
    Abre({{"iCodOS", 103}});
    Acha<QCheckBox>("ChkboxOsCli")->click();
    ASSERT_EQ(botoesNavegacao(), QStringLiteral("0000"));
    // F10 reads the order again and takes the range over the whole shop, although the customer box
    // stays ticked. Until the next opening the buttons therefore show "1111" for an order that is
    // alone in its customer's range.
    QTest::keyClick(frm, Qt::Key_F10);
    EXPECT_EQ(frm->Logica().Codigo(), 103);
    EXPECT_TRUE(Acha<QCheckBox>("ChkboxOsCli")->isChecked());
    EXPECT_EQ(botoesNavegacao(), QStringLiteral("1111"));
    // The next opening takes the range by the box again.
    localiza(QStringLiteral("3"));
    EXPECT_EQ(botoesNavegacao(), QStringLiteral("0000"));
}

TEST_F(JanelaOs, TrocaDoVeiculoGuardaOQueFoiDigitadoEDesistirNaoMudaNada)
{
    b.SemMontadorasEBancosIniciais(); // the makers of this test only
    b.Sql(QStringLiteral("INSERT INTO TAB_MONTADORA (CM_COD_MONTADORA, CM_MONTADORA) VALUES (10, 'VOLKSWAGEN')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_MODELO_VEICULO (CM_COD_MODELO, CM_MODELO, CM_COD_MONTADORA) VALUES (100, 'FOX', 10)"));
    // This vehicle refers to its maker and model by key, unlike those of SetUp, which carry the
    // names as text.
    b.Sql(QStringLiteral("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_COD_MONTADORA, CM_COD_MODELO, CM_PLC_VEC) "
                         "VALUES (12, 2, 10, 100, 'FOX1A11')"));
    numerada(101, 1);
    Abre({{"iCodOS", 101}});
    // Finds the row by the vehicle's key, since customer 2 has two vehicles and their order in the
    // grid is not to be relied on. The query and the grid share row numbers.
    const auto escolhe = [](TFrmAtuVecOs* d) {
        for (int i = 0; i < d->QryVec->rowCount(); ++i)
            if (d->QryVec->record(i).value(QStringLiteral("CODCTR")).toInt() == 12)
                d->DBGridVec->selectRow(i);
        d->BtnUtilizar->click();
    };

    // Left without a vehicle: what was typed is still there, unsaved; nothing was stored.
    DigitaEm(Acha<QLineEdit>("EdtPrisma"), QStringLiteral("P9"));
    // Queued before the click, because the click does not return until the vehicle window closes.
    AoAbrir<TFrmAtuVecOs>([](TFrmAtuVecOs* d) { d->reject(); });
    Acha<QPushButton>("Btnatuvec")->click();
    // Giving up must neither save nor lose the typed prism. It is still pending here and goes on
    // to be stored with the vehicle in the second half.
    EXPECT_TRUE(frm->Logica().Pendente());
    EXPECT_EQ(Acha<QLineEdit>("EdtPrisma")->text(), QStringLiteral("P9"));
    EXPECT_TRUE(coluna(101, "CM_PRI_OS").toString().isEmpty());

    // Chosen: the vehicle and the typed prism are stored together.
    b.msg.respostas = {true};
    AoAbrir<TFrmAtuVecOs>(escolhe);
    Acha<QPushButton>("Btnatuvec")->click();
    EXPECT_TRUE(b.msg.Textos().contains(s("O veículo da OS foi alterado."))) << ultima().toStdString();
    // The key and the plate are separate columns of the order, so both have to change along with
    // the vehicle.
    EXPECT_EQ(coluna(101, "CM_CTR_VEC").toInt(), 12);
    EXPECT_EQ(coluna(101, "CM_PLC_VEC").toString(), QStringLiteral("FOX1A11"));
    EXPECT_EQ(coluna(101, "CM_PRI_OS").toString(), QStringLiteral("P9"));
    EXPECT_FALSE(frm->Logica().Pendente());
    EXPECT_EQ(rotulo("LblPlaca"), QStringLiteral("FOX1A11"));
    // The order now uses a vehicle from the customer's register, and the button's text changes to
    // offer an update from it.
    EXPECT_EQ(Acha<QPushButton>("Btnatuvec")->text(), s("Atualizar veículo conforme cadastro do cliente"));
}

TEST_F(JanelaOs, QuilometragemDigitadaNaJanelaDeKmGuardaEMostraOQueFoiDigitado)
{
    numerada(101, 1);
    Abre({{"iCodOS", 101}});
    // The order was stored with an empty mileage, which the label shows as 0.
    EXPECT_EQ(rotulo("LblKm"), QStringLiteral("0"));
    // The real mileage window, a reading typed in its box and "OK".
    AoAbrir<TFrmInformeKM>([](TFrmInformeKM* d) {
        DigitaEm(d->EdtKmAtu, QStringLiteral("45230"));
        d->BtnOk->click();
    });
    Acha<QPushButton>("BtnKm")->click();
    EXPECT_EQ(coluna(101, "CM_KM_OS").toString(), QStringLiteral("45230")) << ultima().toStdString();
    EXPECT_EQ(rotulo("LblKm"), QStringLiteral("45230"));
    // Read again, the order shows the same.
    frm->BtnAtualizarClick();
    EXPECT_EQ(rotulo("LblKm"), QStringLiteral("45230"));
}

} // namespace
