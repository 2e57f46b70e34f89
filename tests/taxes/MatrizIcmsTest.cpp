// The window "MATRIZ ICMS" driven offscreen: the grid of states, a rate changed by double click
// (the answers refused and the ones that change nothing), a pair without a row told and left
// blank without shifting the rates after it, and "Restaurar padrão do sistema" handing over to the
// data-repair job and showing what it wrote.
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "context/Janelas.h"
#include "support/Ambiente.h"
#include "taxes/FrmMatrizICMS.h"
#include "taxes/MatrizIcms.h"

#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

// Stands in for the data-repair window: with its ICMS x UF job asked, it writes one rate, as the
// job would write them all, and closes.
class TManutMatrizFalsa : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bICMSUF MEMBER bICMSUF)
public:
    TManutMatrizFalsa(TDMPrincipal& principal, QWidget* pai, int& aberturas) : QDialog(pai), m_p(principal)
    {
        ++aberturas;
        QTimer::singleShot(0, this, [this] {
            if (bICMSUF)
                ExecutaComando(m_p.DBAUTO(), s("UPDATE TAB_CTR_ICMS_UF SET CM_ALQ_ICMS = 7 "
                                               "WHERE CM_UF_ORI_GEM = 'SP' AND CM_UF_DEST = 'BA'"));
            accept();
        });
    }
    bool bICMSUF = false;

private:
    TDMPrincipal& m_p;
};

namespace {

class MatrizIcmsJanela : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<TFrmMatrizICMS> w;
    QStringList respostas; // what the input box is answered, in order; empty cancels
    QStringList perguntado;

    void SetUp() override
    {
        w = std::make_unique<TFrmMatrizICMS>(*b.dm);
        w->InformeTexto = [this](const QString& prompt, QString& texto) {
            perguntado << prompt + s(" [") + texto + s("]");
            if (respostas.isEmpty())
                return false;
            texto = respostas.takeFirst();
            return true;
        };
        w->show();
    }
    int coluna(const char* uf) const
    {
        for (int c = 1; c < w->StringGrid1->columnCount(); ++c)
            if (w->StringGrid1->item(0, c)->text() == s(uf))
                return c;
        return -1;
    }
    int linha(const char* uf) const
    {
        for (int l = 1; l < w->StringGrid1->rowCount(); ++l)
            if (w->StringGrid1->item(l, 0)->text() == s(uf))
                return l;
        return -1;
    }
    QString celula(const char* ori, const char* dest) const { return w->StringGrid1->item(linha(ori), coluna(dest))->text(); }
    void edita(const char* ori, const char* dest, const QString& resposta)
    {
        respostas = {resposta};
        w->EditaCelula(linha(ori), coluna(dest));
    }
    qint64 guardado(const char* ori, const char* dest)
    {
        return TCentavos::DeColuna(b.Valor(s("SELECT CM_ALQ_ICMS FROM TAB_CTR_ICMS_UF WHERE CM_UF_ORI_GEM = ? AND CM_UF_DEST = ?"),
                                           {s(ori), s(dest)}))
            .Centavos();
    }
};

TEST(MatrizIcms, CelulaComDoisDigitosInteirosEAteDuasDecimais)
{
    EXPECT_EQ(TMatrizIcms::Formata(700), s("07"));
    EXPECT_EQ(TMatrizIcms::Formata(1750), s("17,5"));
    EXPECT_EQ(TMatrizIcms::Formata(1225), s("12,25"));
    EXPECT_EQ(TMatrizIcms::Formata(0), s("00"));
    EXPECT_EQ(TMatrizIcms::Formata(10000), s("100"));
}

TEST_F(MatrizIcmsJanela, GradeDeOrigensEDestinosComAInternaNaDiagonal)
{
    EXPECT_EQ(w->windowTitle(), s("MATRIZ ICMS"));
    ASSERT_EQ(w->StringGrid1->rowCount(), 28);
    EXPECT_EQ(w->StringGrid1->item(0, 1)->text(), s("AC"));
    EXPECT_EQ(w->StringGrid1->item(0, 27)->text(), s("TO"));
    EXPECT_EQ(w->StringGrid1->item(27, 0)->text(), s("TO"));
    EXPECT_EQ(w->StringGrid1->item(5, 5)->background(), w->StringGrid1->item(26, 26)->background());
    EXPECT_NE(w->StringGrid1->item(5, 5)->background(), w->StringGrid1->item(5, 6)->background());
    for (const char* uf : {"SP", "BA", "RO"})
        EXPECT_EQ(celula(uf, uf), TMatrizIcms::Formata(guardado(uf, uf))) << uf;
}

// The answers to the prompt: the cell's own text and an empty one change nothing and say
// nothing; letters, a negative number and one above one hundred are refused; zero, one hundred
// and the same value written otherwise ("12,0" for "12") are stored and told.
TEST_F(MatrizIcmsJanela, EditarUmParConfereAResposta)
{
    b.Sql(s("UPDATE TAB_CTR_ICMS_UF SET CM_ALQ_ICMS = 12 WHERE CM_UF_ORI_GEM = 'BA' AND CM_UF_DEST = 'SP'"));
    w->CarregaGrid();
    ASSERT_EQ(celula("BA", "SP"), s("12"));
    const struct {
        const char* resposta;
        const char* aviso; // nullptr: nothing said
        qint64 guardado;
    } casos[] = {
        {"12", nullptr, 1200},
        {"   ", nullptr, 1200},
        {"abc", "Porcentagem informada está incorreta.", 1200},
        {"-1", "Porcentagem informada deve ser um valor de 0 a 100.", 1200},
        {"100,01", "Porcentagem informada deve ser um valor de 0 a 100.", 1200},
        {"12,0", "Porcentagem atualizada com sucesso.", 1200},
        {"0", "Porcentagem atualizada com sucesso.", 0},
        {"100", "Porcentagem atualizada com sucesso.", 10000},
        {"17,5", "Porcentagem atualizada com sucesso.", 1750},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        b.msg.ditas.clear();
        perguntado.clear();
        const QString antes = celula("BA", "SP");
        edita("BA", "SP", s(c.resposta));
        EXPECT_EQ(perguntado, QStringList{s("Informe a nova % do ICMS para origem: BA destino:SP [") + antes + s("]")});
        EXPECT_EQ(b.msg.Textos(), c.aviso ? QStringList{s(c.aviso)} : QStringList{});
        if (c.aviso)
            EXPECT_EQ(b.msg.ditas.value(0).titulo, s("Aviso"));
        EXPECT_EQ(guardado("BA", "SP"), c.guardado);
        EXPECT_EQ(celula("BA", "SP"), TMatrizIcms::Formata(c.guardado));
    }
    // The fixed row and column are no rates.
    respostas = {s("5")};
    w->EditaCelula(0, 3);
    w->EditaCelula(3, 0);
    EXPECT_EQ(perguntado.size(), 1);
}

// A pair without a row: its cell is blank, the rates after it stay under their own destinations,
// and an answer for it is told and written nowhere.
TEST_F(MatrizIcmsJanela, ParSemLinhaEAvisadoENaoDesloca)
{
    b.Sql(s("UPDATE TAB_CTR_ICMS_UF SET CM_ALQ_ICMS = 4 WHERE CM_UF_ORI_GEM = 'PR' AND CM_UF_DEST = 'RN'"));
    b.Sql(s("DELETE FROM TAB_CTR_ICMS_UF WHERE CM_UF_ORI_GEM = 'PR' AND CM_UF_DEST = 'RJ'"));
    w->CarregaGrid();
    EXPECT_EQ(celula("PR", "RJ"), QString());
    EXPECT_EQ(celula("PR", "RN"), s("04"));
    b.msg.ditas.clear();
    edita("PR", "RJ", s("12"));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_NE(b.msg.Textos().value(0), s("Porcentagem atualizada com sucesso."));
    EXPECT_TRUE(b.msg.Textos().value(0).contains(s("origem: PR destino: RJ")));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_ICMS_UF WHERE CM_UF_ORI_GEM = 'PR' AND CM_UF_DEST = 'RJ'")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_ICMS_UF")).toInt(), 728);
}

// "Não" opens nothing; "Sim" runs the data-repair window with its ICMS x UF job and the grid shows
// what the job wrote.
TEST_F(MatrizIcmsJanela, RestaurarPadraoRodaAManutencaoComOICMSUF)
{
    int aberturas = 0;
    const Janelas::TRegistro manut(s("TFrmManut"), [&aberturas](TDMPrincipal& dm, QWidget* pai) -> QDialog* {
        return new TManutMatrizFalsa(dm, pai, aberturas);
    });
    b.Sql(s("UPDATE TAB_CTR_ICMS_UF SET CM_ALQ_ICMS = 12 WHERE CM_UF_ORI_GEM = 'SP' AND CM_UF_DEST = 'BA'"));
    w->CarregaGrid();
    b.msg.respostas = {false};
    w->cxButton1->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja restaurar a tabela de ICMS x UF aos padrões do sistema?")});
    EXPECT_EQ(aberturas, 0);
    b.msg.respostas = {true};
    w->cxButton1->click();
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(celula("SP", "BA"), s("07"));
}

} // namespace

#include "MatrizIcmsTest.moc"
