// The insurers register: defaults and save rules, the change log of the nine participant fields
// (edits only, one row per changed field, all or nothing with the save), the CNPJ check digits,
// the postal-code lookup, and the window opened on an insurer and closed with a pending change.
#include "services/CadSeg.h"
#include "services/FrmCadSeg.h"
#include "ui/AcoesLancamento.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <QSqlError>

namespace {

class CadSeg : public ::testing::Test {
protected:
    TTesteBanco b;
    void seguradora(int cod, const char* nome, const char* bairro = "CENTRO")
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("INSERT INTO TAB_CAD_SEG (CM_COD_SEG, CM_NOM_SEG, CM_BAI, CM_END, CM_NUM_END, CM_CNPJ, CM_COD_PAIS, "
                    "CM_IND_IE, CM_ISE_NTO) VALUES (?, ?, ?, 'RUA A', '10', '11222333000181', '01058', 1, 'N')"));
        q.addBindValue(cod);
        q.addBindValue(s(nome));
        q.addBindValue(s(bairro));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // The change-log rows, "number=old value" in key order, each checked for its kind and insurer.
    QStringList log(int cod)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("SELECT CM_NUM_CAMPO, CM_ANTES, CM_TIPO, CM_COD_PK, CM_DATA FROM TAB_0175 ORDER BY CM_COD_0175"));
        EXPECT_TRUE(q.exec());
        QStringList r;
        while (q.next()) {
            EXPECT_EQ(q.value(2).toString(), s("SEG"));
            EXPECT_EQ(q.value(3).toInt(), cod);
            EXPECT_EQ(q.value(4).toDate(), b.dm->DataServidor());
            r << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        }
        return r;
    }
};

} // namespace

TEST_F(CadSeg, ANewInsurerGetsItsDefaultsAndTheSaveShapesPhonesDocumentsAndMails)
{
    TCadSeg c(*b.dm);
    c.Abre();
    // An empty table starts a new insurer.
    ASSERT_EQ(c.Cadastro().Estado(), TEstadoCadastro::Inserindo);
    EXPECT_EQ(c.Texto(s("CM_COD_PAIS")), s("01058"));
    EXPECT_EQ(c.Texto(s("CM_ISE_NTO")), s("N"));
    EXPECT_EQ(c.Valor(s("CM_IND_IE")).toInt(), 1);

    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nome da seguradora deve ser preenchido.")});
    EXPECT_EQ(b.msg.ditas[0].titulo, s("Aviso"));
    EXPECT_EQ(c.Cadastro().CampoRecusado(), s("CM_NOM_SEG"));

    c.DefineValor(s("CM_NOM_SEG"), s("porto seguro cia"));
    c.DefineValor(s("CM_CNPJ"), s("11.222.333/0001-81"));
    c.DefineValor(s("CM_CEP"), s("80010-000"));
    c.DefineValor(s("CM_TEL1"), s("(41)3333-4444"));
    c.DefineValor(s("CM_TEL_CT2"), s("(41)98765-4321"));
    c.DefineValor(s("CM_TEL_CT3"), s("41 98765 4321"));
    c.DefineValor(s("CM_FAX"), s("()-"));
    c.DefineValor(s("CM_EMAIL"), s("Contato@Porto.COM"));
    ASSERT_TRUE(c.Salva());
    EXPECT_TRUE(c.bInsert);
    EXPECT_EQ(c.Cadastro().Chave(), 1);
    QSqlQuery q(b.dm->DBAUTO());
    ASSERT_TRUE(q.exec(s("SELECT CM_NOM_SEG, CM_CNPJ, CM_CEP, CM_TEL1, CM_TEL_CT2, CM_FAX, CM_EMAIL, CM_COD_PAIS, CM_IND_IE "
                         "FROM TAB_CAD_SEG WHERE CM_COD_SEG = 1")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), s("PORTO SEGURO CIA"));
    EXPECT_EQ(q.value(1).toString(), s("11222333000181"));
    EXPECT_EQ(q.value(2).toString(), s("80010000"));
    EXPECT_EQ(q.value(3).toString(), s("(41) 3333-4444"));
    EXPECT_EQ(q.value(4).toString(), s("(41)98765-4321")); // a mobile as the mask gives it stays
    EXPECT_EQ(b.Valor(s("SELECT CM_TEL_CT3 FROM TAB_CAD_SEG")).toString(), s("(41) 98765-4321"));
    EXPECT_TRUE(q.value(5).isNull());
    EXPECT_EQ(q.value(6).toString(), s("contato@porto.com"));
    EXPECT_EQ(q.value(7).toString(), s("01058"));
    EXPECT_EQ(q.value(8).toInt(), 1);
    // A new insurer writes no log rows.
    EXPECT_TRUE(log(1).isEmpty());
}

TEST_F(CadSeg, ANameUsedByAnotherInsurerIsRefusedItsOwnIsNot)
{
    seguradora(4, "ALFA SEGUROS");
    seguradora(5, "BETA SEGUROS");
    TCadSeg c(*b.dm);
    c.Abre();
    const QString repetido = s("Esse nome de seguradora já foi utilizado, o programa não permite seguradoras com nomes repetidos.");
    struct Caso {
        const char* nome;
        bool novo;
        const char* valor;
        bool salva;
    } casos[] = {
        {"a new insurer under a used name (typed in lower case)", true, "alfa seguros", false},
        {"another insurer renamed to a used name", false, "ALFA SEGUROS", false},
        {"an insurer saved under its own name", false, "BETA SEGUROS", true},
        {"a name that only starts like a used one", true, "ALFA SEGUROS 2", true},
    };
    for (const Caso& k : casos) {
        b.msg.ditas.clear();
        c.Cancela();
        if (k.novo)
            ASSERT_TRUE(c.Novo()) << k.nome;
        else
            ASSERT_TRUE(c.VaiPara(5)) << k.nome;
        c.DefineValor(s("CM_NOM_SEG"), s(k.valor));
        EXPECT_EQ(c.Salva(), k.salva) << k.nome;
        EXPECT_EQ(b.msg.Textos(), k.salva ? QStringList{} : QStringList{repetido}) << k.nome;
    }
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_SEG WHERE CM_NOM_SEG = 'ALFA SEGUROS'")).toInt(), 1);
}

TEST_F(CadSeg, EditsLogEachChangedParticipantFieldWithItsOldValue)
{
    seguradora(3, "GAMA SEGUROS", "CENTRO");
    seguradora(8, "DELTA SEGUROS");
    TCadSeg c(*b.dm);
    c.Abre(3);
    ASSERT_EQ(c.Cadastro().Chave(), 3);

    // Unchanged values typed again: no row.
    c.DefineValor(s("CM_NOM_SEG"), s("GAMA SEGUROS"));
    c.DefineValor(s("CM_BAI"), s("CENTRO"));
    ASSERT_TRUE(c.Salva());
    EXPECT_FALSE(c.bInsert);
    EXPECT_TRUE(log(3).isEmpty());

    // A field outside the nine: no row either.
    c.DefineValor(s("CM_SITE"), s("www.gama.com.br"));
    ASSERT_TRUE(c.Salva());
    EXPECT_TRUE(log(3).isEmpty());

    // Renamed and moved to another district in one save: "03" and "13", in the field order.
    c.DefineValor(s("CM_BAI"), s("BATEL"));
    c.DefineValor(s("CM_NOM_SEG"), s("GAMA SEGUROS SA"));
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(log(3), (QStringList{s("03=GAMA SEGUROS"), s("13=CENTRO")}));

    // The next edit compares with what the last save stored.
    c.DefineValor(s("CM_NOM_SEG"), s("GAMA"));
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(log(3), (QStringList{s("03=GAMA SEGUROS"), s("13=CENTRO"), s("03=GAMA SEGUROS SA")}));
}

TEST_F(CadSeg, ARefusedSaveLeavesNeitherTheChangeNorItsLogRows)
{
    seguradora(3, "GAMA SEGUROS", "CENTRO");
    b.Sql(s("CREATE EXCEPTION E_TESTE_SEG 'seguradora recusada'"));
    b.Sql(s("CREATE TRIGGER T_TESTE_SEG FOR TAB_CAD_SEG BEFORE UPDATE AS BEGIN "
            "IF (NEW.CM_NUM_END = '1234567890') THEN EXCEPTION E_TESTE_SEG; END"));
    TCadSeg c(*b.dm);
    c.Abre(3);
    c.DefineValor(s("CM_BAI"), s("BATEL"));
    // The engine refuses the row after the log rows of the district and the number were written.
    c.DefineValor(s("CM_NUM_END"), s("1234567890"));
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Não foi possível salvar o registro. Tente novamente.")});
    EXPECT_TRUE(c.Cadastro().Pendente());
    EXPECT_TRUE(log(3).isEmpty());
    EXPECT_EQ(b.Valor(s("SELECT CM_BAI FROM TAB_CAD_SEG WHERE CM_COD_SEG = 3")).toString(), s("CENTRO"));

    // Eleven characters in a column of ten are refused before the engine is asked, also after
    // the log rows: none stays.
    b.msg.ditas.clear();
    c.DefineValor(s("CM_NUM_END"), s("12345678901"));
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O campo Número guarda no máximo 10 caracteres, e o texto informado tem 11.")});
    EXPECT_TRUE(log(3).isEmpty());

    // Put right, the same save goes through with both rows.
    c.DefineValor(s("CM_NUM_END"), s("99"));
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(log(3), (QStringList{s("11=10"), s("13=CENTRO")}));
}

TEST_F(CadSeg, CNPJCheckDigits)
{
    struct Caso {
        const char* cnpj;
        bool valido;
    } casos[] = {
        {"11.222.333/0001-81", true}, {"11222333000181", true},     {"11.222.333/0001-82", false},
        {"11222333000191", false},    {"21222333000181", false},    {"1122233300018", false},
        {"112223330001810", false},   {"11A22333000181", false},    {"", false},
        {"12.ABC.345/01DE-35", true}, {"12abc34501de35", true},     {"12ABC34501DE36", false},
        {"00000000000000", false},    {"12.ABÇ.345/01DE-35", false},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(TCadSeg::ValidaCNPJ(s(k.cnpj)), k.valido) << k.cnpj;

    // Leaving the field: a notice; the save refuses it, and takes an alphanumeric one as it is.
    TCadSeg c(*b.dm);
    c.Abre();
    c.DefineValor(s("CM_NOM_SEG"), s("ZETA"));
    c.DefineValor(s("CM_CNPJ"), s("11222333000182"));
    EXPECT_FALSE(c.SaidaCNPJ());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O CNPJ digitado é inválido.")});
    b.msg.ditas.clear();
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O CNPJ digitado é inválido. Dados não foram salvos.")});
    c.DefineValor(s("CM_CNPJ"), s("12.ABC.345/01DE-35"));
    EXPECT_TRUE(c.Salva());
    EXPECT_EQ(b.Valor(s("SELECT CM_CNPJ FROM TAB_CAD_SEG WHERE CM_NOM_SEG = 'ZETA'")).toString(), s("12ABC34501DE35"));
    b.msg.ditas.clear();
    c.DefineValor(s("CM_CNPJ"), s("..-/"));
    EXPECT_TRUE(c.SaidaCNPJ());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(CadSeg, PostalCodeLookupFillsTheAddressAsksOnlyOverAFilledOne)
{
    TCadSeg c(*b.dm);
    c.Abre();
    QStringList pedidos;
    c.Pesquisa = [&](const QString& cep) {
        pedidos << cep;
        return cep == QLatin1String("80020310") ? std::optional<TEnderecoCEP>(TEnderecoCEP{s("Rua XV de Novembro"), s("Centro"), s("Curitiba"), s("PR")}) : std::nullopt;
    };
    EXPECT_FALSE(c.PesquisaCEP());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum CEP informado.")});
    EXPECT_EQ(c.sCampoFoco, s("CM_CEP"));

    // Blank street and district: no question.
    b.msg.ditas.clear();
    c.DefineValor(s("CM_CEP"), s("80020-310"));
    c.DefineValor(s("CM_COD_PAIS"), s("00000"));
    ASSERT_TRUE(c.PesquisaCEP());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(pedidos, QStringList{s("80020310")});
    EXPECT_EQ(c.Texto(s("CM_END")), s("Rua XV de Novembro"));
    EXPECT_EQ(c.Texto(s("CM_BAI")), s("CENTRO"));
    EXPECT_EQ(c.Texto(s("CM_UF")), s("PR"));
    EXPECT_EQ(c.Texto(s("CM_CID")), s("Curitiba"));
    EXPECT_EQ(c.Texto(s("CM_COD_MUN")), s("4106902"));
    EXPECT_EQ(c.Texto(s("CM_COD_PAIS")), s("01058"));
    EXPECT_EQ(c.sCampoFoco, s("CM_NUM_END"));

    // Filled now: asked; No leaves everything.
    b.msg.ditas.clear();
    c.DefineValor(s("CM_BAI"), s("BATEL"));
    b.msg.respostas = {false};
    EXPECT_FALSE(c.PesquisaCEP());
    EXPECT_EQ(b.msg.Textos(),
              QStringList{s("As informações existentes (Endereço, Bairro, Cidade, UF) serão substituídas.\rDeseja continuar?")});
    EXPECT_EQ(c.Texto(s("CM_BAI")), s("BATEL"));

    // Yes, and a code the service does not know.
    b.msg.ditas.clear();
    c.DefineValor(s("CM_CEP"), s("99999999"));
    b.msg.respostas = {true};
    EXPECT_FALSE(c.PesquisaCEP());
    EXPECT_EQ(b.msg.Textos().last(), s("O CEP informado está incorreto ou não foi localizado."));
    EXPECT_EQ(c.sCampoFoco, s("CM_CEP"));
}

TEST_F(CadSeg, TheWindowOpensOnTheInsurerAskedForAndAsksBeforeClosingOnAChange)
{
    seguradora(2, "ALFA");
    seguradora(7, "SETE SEGUROS");
    seguradora(9, "NOVE");
    std::unique_ptr<QDialog> frm(Janelas::Cria(s("TFrmCadSeg"), *b.dm, nullptr));
    ASSERT_TRUE(frm);
    EXPECT_EQ(frm->windowTitle(), s("CADASTRO DE SEGURADORA"));
    frm->setProperty("iCodSelSeg", 7);
    frm->show();
    auto* nome = frm->findChild<QLineEdit*>(s("EdtNome"));
    ASSERT_TRUE(nome);
    EXPECT_EQ(nome->text(), s("SETE SEGUROS"));
    auto* salvar = frm->findChild<QPushButton*>(s("BtnSalvar"));
    auto* novo = frm->findChild<QPushButton*>(s("BtnNovo"));
    auto* proximo = frm->findChild<QPushButton*>(s("BtnProximo"));
    EXPECT_FALSE(salvar->isEnabled());
    EXPECT_TRUE(novo->isEnabled());
    proximo->click();
    EXPECT_EQ(nome->text(), s("NOVE"));

    // Typing starts the edit: the buttons swap.
    nome->setText(s("NOVE SEGUROS"));
    emit nome->textEdited(nome->text());
    EXPECT_TRUE(salvar->isEnabled());
    EXPECT_FALSE(novo->isEnabled());
    EXPECT_FALSE(proximo->isEnabled());

    // Closing asks; No drops the change and closes.
    b.msg.respostas = {false};
    frm->close();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja salvar as alterações no cadastro de seguradora?")});
    EXPECT_EQ(b.Valor(s("SELECT CM_NOM_SEG FROM TAB_CAD_SEG WHERE CM_COD_SEG = 9")).toString(), s("NOVE"));

    // Yes with a name another insurer has: refused, the window stays on the typed name.
    std::unique_ptr<QDialog> outro(Janelas::Cria(s("TFrmCadSeg"), *b.dm, nullptr));
    outro->show();
    auto* nome2 = outro->findChild<QLineEdit*>(s("EdtNome"));
    EXPECT_EQ(nome2->text(), s("ALFA"));
    nome2->setText(s("NOVE"));
    emit nome2->textEdited(nome2->text());
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    outro->close();
    EXPECT_TRUE(outro->isVisible());
    EXPECT_EQ(nome2->text(), s("NOVE"));
    EXPECT_EQ(b.msg.Textos().last(),
              s("Esse nome de seguradora já foi utilizado, o programa não permite seguradoras com nomes repetidos."));
    outro->findChild<QPushButton*>(s("BtnCancelar"))->click();
    EXPECT_EQ(nome2->text(), s("ALFA"));
    outro->close();
    EXPECT_FALSE(outro->isVisible());
}

TEST(CadSegLancador, TheInsurersMenuOpensTheRegisterBehindScreen73)
{
    const TAcaoLancamento* item = nullptr;
    for (const TAcaoLancamento* a : AcoesLancamento::DoMenu(s("PopSeguradora")))
        if (a->nome == s("CadSeguradora"))
            item = a;
    ASSERT_TRUE(item);
    EXPECT_EQ(item->classe, s("TFrmCadSeg"));
    EXPECT_TRUE(item->Disponivel());
    EXPECT_EQ(item->direito, TDireitoItem::PorDialogo);
    EXPECT_EQ(item->tela, 73);
}

TEST_F(CadSeg, TheWindowsMasksQuickSearchPickerAndMunicipality)
{
    seguradora(2, "ALFA");
    seguradora(5, "ZULU SEGUROS");
    b.Sql(s("UPDATE TAB_CAD_SEG SET CM_TEL1 = '(41) 3333-4444', CM_TEL2 = '(41)98765-4321', CM_CEP = '80020310', "
            "CM_UF = 'PR' WHERE CM_COD_SEG = 2"));
    Janelas::TEscopo escopo;
    Janelas::TRegistro registro(s("TFrmCadSeg"), [](TDMPrincipal& p, QWidget* pai) -> QDialog* { return new TFrmCadSeg(p, pai); });
    bool ocultou = false;
    Janelas::TRegistro picker(s("TFrmSelSeg"), [&](TDMPrincipal& p, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &ocultou] {
            ocultou = d->property("bOcultaCadastro").toBool();
            d->setProperty(Janelas::kPropriedadeEscolha, 5);
            d->accept();
        });
        return d;
    });
    QString ufPedida;
    Janelas::TRegistro municipios(s("TFrmSelMunicipio"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &ufPedida] {
            ufPedida = d->property("sUF").toString();
            d->setProperty(Janelas::kPropriedadeEscolha, QVariant::fromValue(TMunicipio{QStringLiteral("SC"), QStringLiteral("4205407"), s("Florianópolis")}));
            d->accept();
        });
        return d;
    });
    std::unique_ptr<QDialog> frm(Janelas::Cria(s("TFrmCadSeg"), *b.dm, nullptr));
    frm->show();
    frm->activateWindow();
    QApplication::setActiveWindow(frm.get()); // the F-keys are the window's shortcuts
    QCoreApplication::processEvents();
    auto* janela = qobject_cast<TFrmCadSeg*>(frm.get());
    EXPECT_EQ(janela->EdtCNPJ->text(), s("11.222.333/0001-81"));
    EXPECT_EQ(janela->EdtCEP->text(), s("80020-310"));
    EXPECT_EQ(janela->EdtTel1->displayText(), s("(41) 3333-4444"));
    EXPECT_EQ(janela->EdtTel2->displayText(), s("(41)98765-4321"));

    // A landline typed through the mask is stored in the shape of the rest of the system.
    janela->EdtTel2->selectAll();
    QTest::keyClicks(janela->EdtTel2, s("11 23456789"));
    QTest::keyClick(frm.get(), Qt::Key_F7);
    EXPECT_EQ(b.Valor(s("SELECT CM_TEL2 FROM TAB_CAD_SEG WHERE CM_COD_SEG = 2")).toString(), s("(11) 2345-6789"));

    // The picker opened without "Cadastro" moves the register to its choice; F2 back to the first.
    janela->ImgPesquisa->click();
    EXPECT_TRUE(ocultou);
    EXPECT_EQ(janela->EdtNome->text(), s("ZULU SEGUROS"));
    QApplication::setActiveWindow(frm.get());
    QTest::keyClick(frm.get(), Qt::Key_F2);
    EXPECT_EQ(janela->EdtNome->text(), s("ALFA"));
    // "BUSCA RÁPIDA" by name.
    ASSERT_EQ(janela->CmbBusca->count(), 2);
    EXPECT_EQ(janela->CmbBusca->itemText(1), s("ZULU SEGUROS"));
    emit janela->CmbBusca->activated(1);
    EXPECT_EQ(janela->EdtNome->text(), s("ZULU SEGUROS"));

    // The municipality: any key in the blank city opens the picker with the insurer's state.
    QTest::keyClick(frm.get(), Qt::Key_F3);
    janela->CmbUF->setCurrentIndex(janela->CmbUF->findText(s("RS")));
    emit janela->CmbUF->activated(janela->CmbUF->currentIndex());
    QTest::keyClick(janela->EdtCidade, Qt::Key_A);
    QCoreApplication::processEvents();
    EXPECT_EQ(ufPedida, s("RS"));
    EXPECT_EQ(janela->EdtCidade->text(), s("Florianópolis"));
    EXPECT_EQ(janela->CmbUF->currentText(), s("SC"));
    janela->BtnSalvar->click();
    EXPECT_EQ(b.Valor(s("SELECT CM_UF || CM_COD_MUN FROM TAB_CAD_SEG WHERE CM_COD_SEG = 5")).toString(), s("SC4205407"));

    // A wrong CNPJ typed and left: its notice, and the save keeps the one stored.
    b.msg.ditas.clear();
    janela->EdtCNPJ->selectAll();
    QTest::keyClicks(janela->EdtCNPJ, s("11222333000182"));
    emit janela->EdtCNPJ->editingFinished();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O CNPJ digitado é inválido.")});
    janela->BtnSalvar->click();
    EXPECT_EQ(b.Valor(s("SELECT CM_CNPJ FROM TAB_CAD_SEG WHERE CM_COD_SEG = 5")).toString(), s("11222333000181"));
}
