// Reported defects: a closed document refuses every change with its status and gets no line, a
// long description continues on a new line after 100 characters, Enter starts a new line that is
// stored only once it holds text (no "." line is left when the user answers No), and the defect
// sheet's captions and phones follow the kind of document, read back from its PDF.
#include "services/DefRepOS.h"
#include "services/FrmDMDefReportAvu.h"
#include "services/FrmDefRepOS.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>
#include <QSqlQuery>
#include <QSqlError>

namespace {

QString textoPDF(const QString& caminho)
{
    return Pdf::Texto(caminho);
}

class DefRepOS : public ::testing::Test {
protected:
    TTesteBanco b;
    void documento(int cod, const char* tip, const char* tipOrc, const char* status, int cli = 0, const char* tel = "",
                   const char* cel = "")
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_TIP_ORC, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, "
                    "CM_TEL_CLI, CM_CEL_CLI, CM_CTR_VEC, CM_VEC, CM_PLC_VEC, CM_COR_VEC, CM_CMB_VEC, CM_ANO_VEC, CM_MTR_VEC) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 70, 'GOL 1.0', 'ABC1D23', 'PRATA', 'FLEX', '2012', '1.0 8V')"));
        q.addBindValue(cod);
        q.addBindValue(cod + 1000);
        q.addBindValue(s(tip));
        q.addBindValue(tipOrc ? QVariant(s(tipOrc)) : QVariant());
        q.addBindValue(s(status));
        q.addBindValue(cli);
        q.addBindValue(s("JOSÉ DA SILVA"));
        q.addBindValue(s(tel));
        q.addBindValue(s(cel));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    QStringList linhas(int os)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("SELECT CM_OBS_OS FROM TAB_CAD_DEF WHERE CM_COD_OS = ? ORDER BY CM_COD_DEF"));
        q.addBindValue(os);
        q.exec();
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
};

class DefRepOSFechada : public DefRepOS, public ::testing::WithParamInterface<const char*> {};

TEST_P(DefRepOSFechada, DocumentoFechadoAvisaAoAbrirNaoCriaLinhaERecusaDigitar)
{
    documento(1, "OS", nullptr, GetParam());
    TDefRepOS d(*b.dm);
    d.Abre(1);
    const QString aviso = s("Essa OS está marcada como: %1, Portanto não poderá ser alterada.").arg(s(GetParam()));
    EXPECT_EQ(b.msg.Textos(), QStringList{aviso});
    EXPECT_EQ(d.Cadastro().Quantidade(), 0);
    EXPECT_FALSE(d.Digita(s("barulho")));
    EXPECT_FALSE(d.Novo());
    EXPECT_EQ(b.msg.Textos(), (QStringList{aviso, aviso, aviso}));
    EXPECT_TRUE(linhas(1).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Status, DefRepOSFechada, ::testing::Values("CANCELADA", "CAIXA", "CARTEIRA", "QUITADA", "FATURADA"));

TEST_F(DefRepOS, LinhaGuardadaDeDocumentoFechadoNaoMudaNemSai)
{
    documento(1, "OS", nullptr, "EM ABERTO");
    b.Sql(s("INSERT INTO TAB_CAD_DEF (CM_COD_DEF, CM_COD_OS, CM_OBS_OS) VALUES (5, 1, 'FREIO')"));
    TDefRepOS d(*b.dm);
    d.Abre(1);
    EXPECT_TRUE(d.Edita());
    d.Cancela();
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'FATURADA'"));
    EXPECT_FALSE(d.Edita());
    EXPECT_FALSE(d.Exclui());
    EXPECT_FALSE(d.ExcluiLinha());
    EXPECT_EQ(b.msg.ditas.size(), 3);
    EXPECT_EQ(linhas(1), QStringList{s("FREIO")});
}

// Opened without a saved document (no key), no line is started or stored under key 0.
TEST_F(DefRepOS, SemDocumentoNenhumaLinha)
{
    TDefRepOS d(*b.dm);
    d.Abre(0);
    EXPECT_EQ(d.Cadastro().Quantidade(), 0);
    EXPECT_FALSE(d.Digita(s("x")));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_DEF")).toInt(), 0);
}

TEST_F(DefRepOS, CentoECinquentaCaracteresDeixamDuasLinhas)
{
    documento(1, "OS", nullptr, "EM ABERTO");
    TDefRepOS d(*b.dm);
    d.Abre(1);
    QString texto;
    for (int i = 0; i < 150; ++i)
        texto += QChar(u'a' + i % 26);
    ASSERT_TRUE(d.Digita(texto));
    ASSERT_TRUE(d.Salva());
    EXPECT_EQ(linhas(1), (QStringList{texto.left(100), texto.mid(100)}));
}

TEST_F(DefRepOS, EnterENaoAoFecharNaoDeixaLinhaComPonto)
{
    documento(1, "OC", "CLI", "EM ABERTO");
    TDefRepOS d(*b.dm);
    d.Abre(1);
    ASSERT_TRUE(d.Digita(s("Ruído ao frear")));
    ASSERT_TRUE(d.Enter());
    EXPECT_EQ(linhas(1), QStringList{s("Ruído ao frear")});
    EXPECT_TRUE(d.Cadastro().Pendente());
    b.msg.respostas = {false};
    EXPECT_TRUE(d.Fecha());
    EXPECT_EQ(linhas(1), QStringList{s("Ruído ao frear")});
    // A new line typed and then closed with No is dropped as well; Yes keeps it.
    d.Abre(1);
    d.Novo();
    d.Digita(s("x"));
    b.msg.respostas = {false};
    EXPECT_TRUE(d.Fecha());
    d.Novo();
    d.Digita(s("Luz do óleo acesa"));
    b.msg.respostas = {true};
    EXPECT_TRUE(d.Fecha());
    EXPECT_EQ(linhas(1), (QStringList{s("Ruído ao frear"), s("Luz do óleo acesa")}));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja salvar as alterações nos defeitos reportados?"),
                                           s("Deseja salvar as alterações nos defeitos reportados?")}));
}

TEST_F(DefRepOS, ExcluirPerguntaEPopupNaoPergunta)
{
    documento(1, "OS", nullptr, "EM ABERTO");
    b.Sql(s("INSERT INTO TAB_CAD_DEF (CM_COD_DEF, CM_COD_OS, CM_OBS_OS) VALUES (1, 1, 'A')"));
    b.Sql(s("INSERT INTO TAB_CAD_DEF (CM_COD_DEF, CM_COD_OS, CM_OBS_OS) VALUES (2, 1, 'B')"));
    TDefRepOS d(*b.dm);
    d.Abre(1);
    b.msg.respostas = {true};
    EXPECT_TRUE(d.Exclui());
    EXPECT_TRUE(d.ExcluiLinha());
    EXPECT_FALSE(d.Exclui());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja excluir a linha selecionada?"), s("Nenhum defeito selecionado")}));
    EXPECT_TRUE(linhas(1).isEmpty());
}

struct CasoFolha {
    const char* tip;
    const char* tipOrc;
    const char* tel;
    const char* cel;
    const char* cqrl;
    const char* fones;
    const char* tipoImp;
};
class DefRepOSFolha : public DefRepOS, public ::testing::WithParamInterface<CasoFolha> {};

TEST_P(DefRepOSFolha, LegendaETelefonesConformeODocumento)
{
    const CasoFolha& c = GetParam();
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_TEL1_CLI, CM_TEL2_CLI, CM_TC1_CLI, CM_TCM_CLI) "
            "VALUES (500, 'JOSÉ DA SILVA', '(11) 3333-4444', '', '  ', '(11) 99999-8888')"));
    documento(1, c.tip, c.tipOrc, "EM ABERTO", 500, c.tel, c.cel);
    TDefRepOS d(*b.dm);
    d.Abre(1);
    const TFolhaDefeito f = d.Folha();
    EXPECT_EQ(f.sCqrlOS, s(c.cqrl));
    EXPECT_EQ(f.sTel, s(c.fones));
    EXPECT_EQ(f.sTipoImp, s(c.tipoImp));
}

INSTANTIATE_TEST_SUITE_P(
    Documentos, DefRepOSFolha,
    ::testing::Values(CasoFolha{"OC", "AVU", "(11) 2222-1111", "", "ORÇAMENTO AVULSO N.º:", "(11) 2222-1111", "Avulso"},
                      CasoFolha{"OC", "AVU", "(11) 2222-1111", "(11) 97777-6666", "ORÇAMENTO AVULSO N.º:",
                                "(11) 2222-1111 - (11) 97777-6666", "Avulso"},
                      CasoFolha{"OC", "CLI", "", "", "ORÇAMENTO NR:", "(11) 3333-4444 / (11) 99999-8888", " "},
                      CasoFolha{"OS", nullptr, "", "", "ORDEM DE SERVIÇO N.º", "(11) 3333-4444 / (11) 99999-8888", " "}));

TEST_F(DefRepOS, FolhaDeDefeitosEmPDF)
{
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'AUTO MECÂNICA MODELO'"));
    b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_CHA_VEC) VALUES (70, 500, '9BWZZZ377VT004251')"));
    documento(1, "OC", "AVU", "EM ABERTO", 0, "(11) 2222-1111");
    b.Sql(s("INSERT INTO TAB_CAD_DEF (CM_COD_DEF, CM_COD_OS, CM_OBS_OS) VALUES (1, 1, 'BARULHO NA SUSPENSÃO DIANTEIRA')"));
    b.Sql(s("INSERT INTO TAB_CAD_DEF (CM_COD_DEF, CM_COD_OS, CM_OBS_OS) VALUES (2, 1, 'AO PASSAR EM LOMBADAS')"));
    TDefRepOS d(*b.dm);
    d.Abre(1);
    const TFolhaDefeito f = d.Folha();
    TFrmDMDefReportAvu m(*b.dm);
    m.iCodOs = 1;
    m.sCqrlOS = f.sCqrlOS;
    m.sTel = f.sTel;
    m.snomcli = f.snomcli;
    m.sTipoImp = f.sTipoImp;
    const QString pdf = b.inst.Caminho(s("defeitos.pdf"));
    ASSERT_TRUE(m.GeraPDF(pdf)) << m.Erro().toStdString();
    const QString texto = textoPDF(pdf);
    for (const char* t : {"AUTO MECÂNICA MODELO", "DEFEITOS REPORTADOS", "ORÇAMENTO AVULSO N.º: 1001", "Cliente: JOSÉ DA SILVA",
                          "Tels: (11) 2222-1111", "Veículo: GOL 1.0", "Placa: ABC1D23", "Chassi: 9BWZZZ377VT004251",
                          "Motor: 1.0 8V", "DEFEITOS", "BARULHO NA SUSPENSÃO DIANTEIRA", "AO PASSAR EM LOMBADAS",
                          "RELAÇÃO DE PRODUTOS A COMPRAR", "RELAÇÃO DE SERVIÇOS"})
        EXPECT_TRUE(texto.contains(QRegularExpression(QRegularExpression::escape(s(t)).replace(s("\\ "), s("\\s+")))))
            << t << "\n"
            << texto.toStdString();
    EXPECT_LT(texto.indexOf(s("BARULHO")), texto.indexOf(s("LOMBADAS")));
}

// The window: a document without defects opens on a new line; typing and Enter store the line and
// go on to a new one; a key typed on a full line goes to the next; closing leaves no blank line.
TEST_F(DefRepOS, JanelaDigitaEnterETransbordaEFechaSemLinhaVazia)
{
    documento(1, "OS", nullptr, "EM ABERTO");
    auto j = Janelas::CriaModal(s("TFrmDefRepOS"), *b.dm, nullptr, {{"iCodOs", 1}});
    ASSERT_NE(j, nullptr);
    auto* f = qobject_cast<TFrmDefRepOS*>(j.get());
    j->show();
    EXPECT_EQ(j->windowTitle(), s("DEFEITOS REPORTADOS"));
    auto editor = [&] { return qobject_cast<QLineEdit*>(f->Grade->indexWidget(f->Grade->currentIndex())); };
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), s("Motor falhando"));
    QTest::keyClick(editor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(linhas(1), QStringList{s("Motor falhando")});
    ASSERT_NE(editor(), nullptr);
    for (int i = 0; i < 105; ++i) {
        QTest::keyClick(editor(), i < 100 ? 'x' : 'y');
        QApplication::processEvents();
    }
    j->close();
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja salvar as alterações nos defeitos reportados?")});
    // No: the line holding the overflowing keys is dropped.
    EXPECT_EQ(linhas(1), (QStringList{s("Motor falhando"), QString(100, u'x')}));
}

} // namespace
