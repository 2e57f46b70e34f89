// The air-conditioning data of a document through its window: nothing stored until something is
// typed, the save question on closing, one row per document however often it is opened (also
// from two stations at once), and a row emptied again is gone.
#include "services/Arcond.h"
#include "services/FrmArcond.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kOsAr = 7301;

class Arcond : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> j;
    TFrmArcond* frm = nullptr;

    TFrmArcond& abre(int cod = kOsAr)
    {
        frm = MostraJanela<TFrmArcond>(j, s("TFrmArcond"), *b.dm, nullptr, {{"icodOS", cod}});
        return *frm;
    }
    void digita(const char* campo, const QString& texto)
    {
        QLineEdit* e = frm->Edit(s(campo));
        ASSERT_NE(e, nullptr) << campo;
        DigitaEm(e, texto);
        if (texto.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace); // the selected text erased
        EXPECT_EQ(e->text(), texto);
    }
    // Closes as Esc does, answering the save question; whether the window went.
    bool fecha(QList<bool> respostas = {})
    {
        b.msg.respostas = std::move(respostas);
        frm->reject();
        return !frm->isVisible();
    }
    int perguntas() const
    {
        int n = 0;
        for (const auto& m : b.msg.ditas)
            n += m.tipo == TTipoMensagem::Pergunta && m.texto == s("Deseja salvar alterações?") ? 1 : 0;
        return n;
    }
    int linhas(int cod = kOsAr) { return b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_AR WHERE CM_COD_OS = ?"), {cod}).toInt(); }
};

} // namespace

TEST_F(Arcond, AbrirEFecharSemDigitarNadaNaoGravaNemPergunta)
{
    abre();
    EXPECT_TRUE(frm->Edit(s("CM_RPM_BAX"))->text().isEmpty());
    EXPECT_TRUE(fecha());
    EXPECT_EQ(perguntas(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_AR")).toInt(), 0);
}

TEST_F(Arcond, APerguntaAoFecharGravaComSimEDescartaComNao)
{
    struct TCaso {
        bool resposta;
        int linhas;
    };
    for (const TCaso c : {TCaso{false, 0}, TCaso{true, 1}}) {
        SCOPED_TRACE(c.resposta ? "Sim" : "Não");
        b.msg.ditas.clear();
        abre();
        digita("CM_RPM_BAX", s("850"));
        digita("CM_PALT_BAX", s("180"));
        digita("CM_UMI_AMB", s("60"));
        digita("CM_QTD_GAS", s("450"));
        digita("CM_MAN_FOL", s("12"));
        EXPECT_TRUE(fecha({c.resposta}));
        EXPECT_EQ(perguntas(), 1);
        EXPECT_EQ(linhas(), c.linhas);
    }
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_CAD_AR WHERE CM_COD_OS = ?"), {kOsAr});
    EXPECT_GT(r.value(s("CM_COD_AR")).toInt(), 0);
    EXPECT_EQ(r.value(s("CM_RPM_BAX")).toString(), s("850"));
    EXPECT_EQ(r.value(s("CM_PALT_BAX")).toString(), s("180"));
    EXPECT_EQ(r.value(s("CM_UMI_AMB")).toString(), s("60"));
    EXPECT_EQ(r.value(s("CM_QTD_GAS")).toInt(), 450);
    EXPECT_EQ(r.value(s("CM_MAN_FOL")).toInt(), 12);
    EXPECT_TRUE(r.value(s("CM_CIL_NR")).isNull());
    EXPECT_TRUE(r.value(s("CM_TEM_AR")).isNull());
}

TEST_F(Arcond, ASegundaAberturaMostraALinhaGravadaEAlteraAMesma)
{
    abre();
    digita("CM_TDIF_BAX", s("8"));
    digita("CM_CIL_NR", s("3"));
    ASSERT_TRUE(fecha({true}));
    const int chave = b.Valor(s("SELECT CM_COD_AR FROM TAB_CAD_AR WHERE CM_COD_OS = ?"), {kOsAr}).toInt();

    abre();
    EXPECT_EQ(frm->Edit(s("CM_TDIF_BAX"))->text(), s("8"));
    EXPECT_EQ(frm->Edit(s("CM_CIL_NR"))->text(), s("3"));
    digita("CM_TDIF_BAX", s("7,5"));
    ASSERT_TRUE(fecha({true}));
    EXPECT_EQ(linhas(), 1);
    const QVariantMap r = b.Linha(s("SELECT CM_COD_AR, CM_TDIF_BAX, CM_CIL_NR FROM TAB_CAD_AR WHERE CM_COD_OS = ?"), {kOsAr});
    EXPECT_EQ(r.value(s("CM_COD_AR")).toInt(), chave);
    EXPECT_EQ(r.value(s("CM_TDIF_BAX")).toString(), s("7,5"));
    EXPECT_EQ(r.value(s("CM_CIL_NR")).toInt(), 3);

    // Another document gets its own row.
    abre(kOsAr + 1);
    EXPECT_TRUE(frm->Edit(s("CM_TDIF_BAX"))->text().isEmpty());
    digita("CM_RPM_BAX", s("900"));
    ASSERT_TRUE(fecha({true}));
    EXPECT_EQ(linhas(kOsAr + 1), 1);
    EXPECT_EQ(linhas(), 1);
}

TEST_F(Arcond, SoAQuantidadeDeGasMantemALinhaEApagadaDeNovoALinhaSai)
{
    abre();
    digita("CM_QTD_GAS", s("300"));
    ASSERT_TRUE(fecha({true}));
    EXPECT_EQ(linhas(), 1);

    abre();
    EXPECT_EQ(frm->Edit(s("CM_QTD_GAS"))->text(), s("300"));
    digita("CM_QTD_GAS", QString());
    ASSERT_TRUE(fecha({true}));
    EXPECT_EQ(linhas(), 0);

    // Blanks count as nothing typed.
    abre();
    digita("CM_RPM_BAX", s("   "));
    ASSERT_TRUE(fecha({true}));
    EXPECT_EQ(linhas(), 0);
}

TEST_F(Arcond, DuasEstacoesNaoCriamDuasLinhasParaOMesmoDocumento)
{
    // This station opened the window before the other saved; its save is refused with the
    // reason and the window stays open, and closing it without saving keeps the other's row.
    abre();
    digita("CM_RPM_BAX", s("800"));
    TArcond outra(*b.dm);
    outra.Abre(kOsAr);
    outra.Cadastro().DefineValor(s("CM_RPM_BAX"), s("950"));
    ASSERT_TRUE(outra.Cadastro().Salva());

    EXPECT_FALSE(fecha({true}));
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_TRUE(b.msg.ditas.last().texto.contains(s("outro computador"))) << b.msg.ditas.last().texto.toStdString();
    EXPECT_TRUE(fecha({false}));
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_RPM_BAX FROM TAB_CAD_AR WHERE CM_COD_OS = ?"), {kOsAr}).toString(), s("950"));

    // The other station storing its row after this one's check: the database's rule refuses
    // the second row with the same notice.
    abre(kOsAr + 2);
    digita("CM_RPM_BAX", s("700"));
    frm->Arcond.Cadastro().AntesDeGravar = [&](TCadastro&) {
        TArcond terceira(*b.dm);
        terceira.Abre(kOsAr + 2);
        terceira.Cadastro().DefineValor(s("CM_RPM_BAX"), s("710"));
        EXPECT_TRUE(terceira.Cadastro().Salva());
    };
    b.msg.ditas.clear();
    EXPECT_FALSE(fecha({true}));
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_TRUE(b.msg.ditas.last().texto.contains(s("outro computador"))) << b.msg.ditas.last().texto.toStdString();
    frm->Arcond.Cadastro().AntesDeGravar = nullptr;
    EXPECT_TRUE(fecha({false}));
    EXPECT_EQ(linhas(kOsAr + 2), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_RPM_BAX FROM TAB_CAD_AR WHERE CM_COD_OS = ?"), {kOsAr + 2}).toString(), s("710"));
}

TEST_F(Arcond, SemDocumentoNaoGravaEAvisa)
{
    abre(0);
    digita("CM_RPM_BAX", s("800"));
    EXPECT_FALSE(fecha({true}));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Salve a OS ou o orçamento antes de informar os dados para o ar condicionado."));
    EXPECT_TRUE(fecha({false}));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_AR")).toInt(), 0);
}

TEST_F(Arcond, SemChaveNaoGravaEAvisa)
{
    // A key that cannot be had (the table's generator below zero) saves nothing.
    const QString gerador =
        b.Valor(s("SELECT CM_NOM_GER FROM TAB_GER_CHV WHERE CM_NOM_TAB = 'TAB_CAD_AR' AND CM_NOM_CMP = 'CM_COD_AR'")).toString().trimmed();
    ASSERT_FALSE(gerador.isEmpty());
    b.Sql(s("ALTER SEQUENCE %1 RESTART WITH -10").arg(gerador));
    abre();
    digita("CM_RPM_BAX", s("800"));
    EXPECT_FALSE(fecha({true}));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Não foi possível salvar o registro, tente novamente"));
    EXPECT_TRUE(fecha({false}));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_AR")).toInt(), 0);
}
