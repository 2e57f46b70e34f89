// The supplier register's address: the postal-code lookup against the lookup services served on
// loopback (found, not found, a city the municipality table does not know), from the logic and
// from the window (Enter in the edit, Alt+C), and the municipality picker.
#include "core/Instalacao.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "suppliers/CadFornec.h"
#include "suppliers/FrmCadFornec.h"
#include "support/Ambiente.h"
#include "support/RespostasCep.h"
#include "support/ServidorHttp.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const char* const kNaoLocalizado = "O CEP informado está incorreto ou não foi localizado.";
const char* const kSubstitui = "As informações existentes (Endereço, Bairro, Cidade, UF) serão substituídas.\rDeseja continuar?";

class FornecEndereco : public ::testing::Test {
protected:
    TTesteBanco b;
    TServidorHttp servico1, servico2;
    void SetUp() override
    {
        Instalacao::GravaConfig(s("CEP/Servico1"), servico1.Endereco(s("/web_cep.php")));
        Instalacao::GravaConfig(s("CEP/HostServico2"), servico2.Endereco());
        Instalacao::GravaConfig(s("CEP/Usuario"), s("OFICINA"));
        Instalacao::GravaSegredo(s("CEP/Senha"), s("segredo"));
        Instalacao::GravaConfig(s("CEP/TempoLimite"), 1);
        // The second service knows no code unless a case says otherwise.
        servico2.Responde("/site/webservice.php/ws/cep", {200, RespostaServico2(s("CEP não encontrado"))});
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_END_FOR, CM_BAI_FOR, CM_CID_FOR, CM_UF_FOR, "
                "CM_COD_MUN, CM_COD_PAIS, CM_PES_SOA, CM_IND_IE) "
                "VALUES (5, 'AUTOPECAS', 'RUA A', 'CENTRO', 'CURITIBA', 'PR', '4106902', '00000', 'J', 1)"));
    }
    void responde(const QString& cidade, const QString& uf, const char* resultado = "1")
    {
        servico1.Responde("/web_cep.php", {200, RespostaServico1(QString::fromLatin1(resultado), cidade, uf), "text/xml; charset=iso-8859-1"});
    }
};

} // namespace

TEST_F(FornecEndereco, LookupFillsTheAddressByTheServiceAndTheMunicipalityTable)
{
    struct Caso {
        const char* nome;
        const char* cidade; // what the service answers ("": it does not know the code)
        const char* uf;
        bool achou;
        const char* cidadeGravada, *codMun;
    };
    const Caso casos[] = {
        {"found", "São Paulo", "SP", true, "São Paulo", "3550308"},
        {"city missing from the municipality table", "Vila Que Não Existe", "SP", true, "Vila Que Não Existe", "4106902"},
        {"not found", "", "", false, "CURITIBA", "4106902"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.cidade)
            responde(s(c.cidade), s(c.uf));
        else
            responde(s("X"), s("SP"), "0");
        TCadFornec f(*b.dm);
        f.Abre(5);
        f.DefineValor(s("CM_CEP_FOR"), s("01310-100"));
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        EXPECT_EQ(f.PesquisaCEP(), c.achou);
        ASSERT_FALSE(b.msg.ditas.isEmpty());
        EXPECT_EQ(b.msg.ditas.first().texto, s(kSubstitui));
        EXPECT_EQ(b.msg.ditas.first().titulo, s("Pergunta"));
        EXPECT_EQ(f.Texto(s("CM_CID_FOR")), s(c.cidadeGravada));
        EXPECT_EQ(f.Texto(s("CM_COD_MUN")), s(c.codMun));
        if (c.achou) {
            EXPECT_EQ(f.Texto(s("CM_END_FOR")), s("Avenida Paulista"));
            EXPECT_EQ(f.Texto(s("CM_BAI_FOR")), s("BELA VISTA"));
            EXPECT_EQ(f.Texto(s("CM_UF_FOR")), s(c.uf));
            EXPECT_EQ(f.Texto(s("CM_COD_PAIS")), s("01058"));
            EXPECT_EQ(f.sCampoFoco, s("CM_NUM_END"));
        } else {
            EXPECT_EQ(b.msg.Textos().last(), s(kNaoLocalizado));
            EXPECT_EQ(f.Texto(s("CM_END_FOR")), s("RUA A"));
            EXPECT_EQ(f.sCampoFoco, s("CM_CEP_FOR"));
        }
        EXPECT_TRUE(servico1.pedidos.last().corpo.contains("01310100"));
        f.Cancela();
    }
}

TEST_F(FornecEndereco, NoPostalCodeOrNoToTheQuestionReachesNoService)
{
    TCadFornec f(*b.dm);
    f.Abre(5);
    EXPECT_FALSE(f.PesquisaCEP());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum CEP informado.")});
    EXPECT_EQ(f.sCampoFoco, s("CM_CEP_FOR"));
    f.DefineValor(s("CM_CEP_FOR"), s("_____-___"));
    EXPECT_FALSE(f.PesquisaCEP());
    f.DefineValor(s("CM_CEP_FOR"), s("01310-100"));
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    EXPECT_FALSE(f.PesquisaCEP());
    EXPECT_EQ(b.msg.Textos(), QStringList{s(kSubstitui)});
    EXPECT_TRUE(f.sCampoFoco.isEmpty());
    EXPECT_TRUE(servico1.pedidos.isEmpty());
}

TEST_F(FornecEndereco, TheWindowLooksUpOnEnterAndAltCAndPicksTheMunicipality)
{
    responde(s("São Paulo"), s("SP"));
    QString ufPedida;
    Janelas::TRegistro municipios(s("TFrmSelMunicipio"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &ufPedida] {
            ufPedida = d->property("sUF").toString();
            d->setProperty(Janelas::kPropriedadeEscolha, QVariant::fromValue(TMunicipio{s("SC"), s("4205407"), s("Florianópolis")}));
            d->accept();
        });
        return d;
    });
    std::unique_ptr<QDialog> j = Janelas::CriaModal(s("TFrmCadFornec"), *b.dm, nullptr, {{"iCodSelFor", 5}});
    auto* w = qobject_cast<TFrmCadFornec*>(j.get());
    ASSERT_TRUE(w);
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w); // Alt+C is the window's shortcut
    QCoreApplication::processEvents();
    EXPECT_EQ(w->ImgPesqCEP->toolTip(), s("Pesquisar informações do CEP"));

    // Enter in the postal code: the address is filled and the number takes the focus.
    w->Dbedtcepfor->setFocus();
    w->Dbedtcepfor->setText(s("01310100"));
    emit w->Dbedtcepfor->textEdited(w->Dbedtcepfor->text());
    b.msg.respostas = {true};
    QTest::keyClick(w->Dbedtcepfor, Qt::Key_Return);
    EXPECT_EQ(w->DbedtEnd->text(), s("Avenida Paulista"));
    EXPECT_EQ(w->DbedtCidade->text(), s("São Paulo"));
    EXPECT_EQ(w->DbedtCodMun->text(), s("3550308"));
    EXPECT_EQ(w->focusWidget(), w->DbedtNum);
    EXPECT_TRUE(w->BtnSalvar->isEnabled());
    w->BtnSalvarClick();
    EXPECT_EQ(b.Valor(s("SELECT CM_CEP_FOR FROM TAB_CAD_FOR WHERE CM_COD_FOR = 5")).toString(), s("01310-100"));

    // Alt+C with a code the services do not know: the notice, the postal code focused.
    responde(s("X"), s("SP"), "0");
    w->Dbedtcepfor->setText(s("99999999"));
    emit w->Dbedtcepfor->textEdited(w->Dbedtcepfor->text());
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    QApplication::setActiveWindow(w);
    w->Dbedtcepfor->setFocus();
    QTest::keyClick(w->Dbedtcepfor, Qt::Key_C, Qt::AltModifier);
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.Textos().last(), s(kNaoLocalizado));
    EXPECT_EQ(w->focusWidget(), w->Dbedtcepfor);
    w->BtnCancelarClick();

    // The city is not typed; its magnifier picks the municipality of the supplier's state.
    b.msg.ditas.clear();
    w->DbedtCidade->setFocus();
    QTest::keyClick(w->DbedtCidade, Qt::Key_A);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Utilize a \"lupa\" ao lado para alterar o município.")});
    w->ImgLocCli->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(ufPedida, s("SP"));
    EXPECT_EQ(w->DbedtCidade->text(), s("Florianópolis"));
    EXPECT_EQ(w->DbedtCodMun->text(), s("4205407"));
    EXPECT_EQ(w->CmbUF->currentText(), s("SC"));
    w->BtnSalvarClick();
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_MUN FROM TAB_CAD_FOR WHERE CM_COD_FOR = 5")).toString(), s("4205407"));
}
