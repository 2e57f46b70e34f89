// The month's books from a new installation, offline, through the windows alone: the company in
// its register, the accountant in his (the postal-code lookup failing for want of a network, the
// municipality picked from the IBGE table), then January 2027's SPED Fiscal and SINTEGRA made and
// saved with no problem left.
#include "access/FrmCadAuto.h"
#include "books/FrmCadContador.h"
#include "books/FrmSelContador.h"
#include "books/FrmSintegra.h"
#include "books/FrmSped.h"
#include "books/GeradorSintegra.h"
#include "books/GeradorSped.h"
#include "books/ValidacoesSped.h"
#include "core/Instalacao.h"
#include "customers/FrmSelMunicipio.h"
#include "database/Sql.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/LayoutLivros.h"
#include "support/ServidorHttp.h"
#include "ui/Editores.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace livros_mes_corrente_teste {

// The problems grid's rows, for a failure's message.
std::string LinhasDaGrade(const QTableView* grade)
{
    QStringList r;
    for (int i = 0; i < grade->model()->rowCount(); ++i)
        r << grade->model()->index(i, 0).data().toString() + QStringLiteral(" / ") + grade->model()->index(i, 1).data().toString() +
                 QStringLiteral(" / ") + grade->model()->index(i, 2).data().toString();
    return r.join(QLatin1Char('\n')).toStdString();
}

const QString kSemServico = QStringLiteral(
    "Não foi possível utilizar o serviço de consulta de CEP.\rVerifique sua conexão com internet, "
    "configurações de rede do computador, anti-virus e tente novamente.");

class LivrosMesCorrente : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        // No network: nothing listens where either postal-code service is.
        const QString fechado = QStringLiteral("http://127.0.0.1:%1").arg(TServidorHttp::PortaFechada());
        Instalacao::GravaConfig(QStringLiteral("CEP/Servico1"), fechado + QStringLiteral("/web_cep.php"));
        Instalacao::GravaConfig(QStringLiteral("CEP/HostServico2"), fechado);
        Instalacao::GravaConfig(QStringLiteral("CEP/TempoLimite"), 1);
    }

    // The municipality picker, when it opens: the name searched, the first row chosen.
    void EscolheMunicipio(const QString& sNome)
    {
        QuandoAbrir<TFrmSelMunicipio>([sNome](TFrmSelMunicipio* m) {
            QTest::keyClicks(m->EdtPesq, sNome);
            QTest::keyClick(m->EdtPesq, Qt::Key_Return);
            ASSERT_GE(m->DBGrid1->model()->rowCount(), 1);
            QTest::keyClick(m->DBGrid1, Qt::Key_Return);
        });
    }

    // The accountant typed in "CADASTRO DE CONTADOR" as the user does: the lookup of his postal
    // code fails offline and says so; the municipality is picked from the table; "Salvar".
    void CadastraContador(TFrmCadContador* c)
    {
        DigitaEm(c->EdtNome, QStringLiteral("Maria Contadora"));
        DigitaEm(c->EdtCpf, QStringLiteral("52998224725"));
        DigitaEm(c->EdtCrc, QStringLiteral("SP123456"));
        DigitaEm(c->EdtEmail, QStringLiteral("maria@contabil.com.br"));
        DigitaEm(c->wwDbedtcepCont, QStringLiteral("01310100"));
        DigitaEm(c->EdtEnd, QStringLiteral("AV PAULISTA"));
        DigitaEm(c->EdtNum, QStringLiteral("1000"));
        DigitaEm(c->EdtBai, QStringLiteral("BELA VISTA"));
        b.msg.ditas.clear();
        b.msg.respostas = {true}; // replace the street and district typed
        c->ImgPesqCEP->click();
        EXPECT_EQ(b.msg.Textos().last(), kSemServico);
        EXPECT_TRUE(c->EdtCid->isReadOnly());
        EscolheMunicipio(QStringLiteral("SAO PAULO"));
        c->ImgMunicipio->click();
        EXPECT_EQ(c->EdtCid->text(), QStringLiteral("São Paulo"));
        EXPECT_EQ(c->Registro().sCodMun, QStringLiteral("3550308"));
        EXPECT_TRUE(c->BtnSalvar->isEnabled());
        c->BtnSalvar->click();
        EXPECT_FALSE(c->Editando());
    }
};

// Offline, the register's municipality comes from the table and the SPED checks take it; a
// picker closed without a choice changes nothing.
TEST_F(LivrosMesCorrente, MunicipioDoContadorEscolhidoNaTabelaSemRede)
{
    TFrmCadContador c(*b.dm);
    c.Abre(0);
    c.show();
    CadastraContador(&c);
    const int cod = c.Registro().iCodigo;
    ASSERT_GT(cod, 0);
    EXPECT_EQ(b.Linha(QStringLiteral("SELECT CM_CID, CM_COD_MUN FROM TAB_CAD_CONTADOR WHERE CM_COD_CONTADOR = ?"), {cod}),
              (QVariantMap{{QStringLiteral("CM_CID"), QStringLiteral("SÃO PAULO")},
                           {QStringLiteral("CM_COD_MUN"), QStringLiteral("3550308")}}));
    Contador::MarcaUsar(b.dm->DBAUTO(), cod, true);
    Sped::TConfigSped cfg;
    cfg.dIni = QDate(2027, 1, 1);
    cfg.dFim = QDate(2027, 1, 31);
    for (const LeituraSped::TProblema& p : ValidacoesSped::Valida(b.dm->DBAUTO(), cfg).problemas)
        EXPECT_NE(p.sLocal, QStringLiteral("CAD. CONTADOR")) << p.sDescricao.toStdString();

    QuandoAbrir<TFrmSelMunicipio>([](TFrmSelMunicipio* m) { m->reject(); });
    c.ImgMunicipio->click();
    EXPECT_EQ(c.Registro().sCodMun, QStringLiteral("3550308"));
    EXPECT_FALSE(c.Editando());
}

TEST_F(LivrosMesCorrente, DaInstalacaoNovaAosLivrosDoMesSoPelasJanelas)
{
    // The company, in its register.
    {
        TFrmCadAuto e(*b.dm);
        e.show();
        DigitaEm(e.EdtRazSoc, QStringLiteral("AUTO MECANICA QUELLOX LTDA"));
        DigitaEm(e.EdtFanTas, QStringLiteral("QUELLOX"));
        DigitaEm(e.EdtCnpj, QStringLiteral("11222333000181"));
        DigitaEm(e.EdtIe, QStringLiteral("110042490114"));
        const int sp = e.CmbUF->findText(QStringLiteral("SP"));
        e.CmbUF->setCurrentIndex(sp);
        emit e.CmbUF->activated(sp); // chosen in the list, as the user does
        DigitaEm(e.EdtCep, QStringLiteral("01310100"));
        DigitaEm(e.EdtEnd, QStringLiteral("AV PAULISTA"));
        DigitaEm(e.EdtNumEnd, QStringLiteral("900"));
        DigitaEm(e.EdtBai, QStringLiteral("BELA VISTA"));
        DigitaEm(e.EdtCid, QStringLiteral("SAO PAULO"));
        DigitaEm(e.EdtCodMun, QStringLiteral("3550308"));
        b.msg.ditas.clear();
        e.BtnSalvar->click();
        EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    }

    QTemporaryDir dir;
    const QString caminhoSped = dir.filePath(QStringLiteral("SPED.txt"));
    const QString caminhoSintegra = dir.filePath(QStringLiteral("SINTEGRA.txt"));

    // The SPED window: the accountant through "Cadastro Contabilista", then January 2027.
    {
        TFrmSped f(*b.dm);
        f.show();
        bool cadastrou = false;
        QuandoAbrir<TFrmSelContador>([&](TFrmSelContador* s) {
            QuandoAbrir<TFrmCadContador>([&](TFrmCadContador* c) {
                CadastraContador(c);
                cadastrou = true;
                c->close();
            });
            s->BtnNovo->click();
            ASSERT_EQ(s->Linhas(), 1);
            s->DbgridContadorMouseUp(0);
            s->accept();
        });
        f.cxButton2->click();
        ASSERT_TRUE(cadastrou);
        EXPECT_EQ(b.msg.ditas.last().texto, QStringLiteral("Contador selecionado com sucesso!"));
        f.Datapickini->setDate(QDate(2027, 1, 20));
        f.CmbBoxMes->setCurrentIndex(0);
        f.CmbBoxMesCloseUp();
        // The layout of 2027 ships with the program (021).
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        f.btnGerar->click();
        EXPECT_EQ(f.GridValidacao->model()->rowCount(), 0) << LinhasDaGrade(f.GridValidacao);
        EXPECT_EQ(f.lblfazendo->text(), QStringLiteral("Processo concluído."));
        EXPECT_EQ(b.msg.ditas.last().texto, QStringLiteral("Dados do arquivo carregados com sucesso."));
        EXPECT_TRUE(f.MemoSped->toPlainText().startsWith(QStringLiteral("|0000|021|0|01012027|31012027|")));
        ASSERT_TRUE(f.cxButton1->isEnabled());
        RespondeDialogoArquivo(QStringLiteral("SaveDlg"), [&](QFileDialog* d) { EscolheArquivo(d, caminhoSped); });
        f.cxButton1->click();
        EXPECT_EQ(b.msg.ditas.last().texto, QStringLiteral("Arquivo salvo com sucesso."));
    }

    // The SINTEGRA window: January 2027 from its month list.
    {
        TFrmSintegra f(*b.dm);
        f.show();
        f.Datapickini->setDate(QDate(2027, 1, 20));
        f.CmbBoxMes->setCurrentIndex(0);
        emit f.CmbBoxMes->activated(0);
        EXPECT_EQ(f.Gerador().cfg.dIni, QDate(2027, 1, 1));
        EXPECT_EQ(f.Gerador().cfg.dFim, QDate(2027, 1, 31));
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        f.btnGerar->click();
        EXPECT_EQ(f.GridValidacao->model()->rowCount(), 0) << LinhasDaGrade(f.GridValidacao);
        EXPECT_EQ(b.msg.ditas.last().texto, QStringLiteral("Dados do arquivo carregados com sucesso."));
        ASSERT_TRUE(f.cxButton1->isEnabled());
        RespondeDialogoArquivo(QStringLiteral("SaveDlg"), [&](QFileDialog* d) { EscolheArquivo(d, caminhoSintegra); });
        f.cxButton1->click();
        EXPECT_EQ(b.msg.ditas.last().texto, QStringLiteral("Arquivo salvo com sucesso."));
    }

    // Both files as saved: every record in its layout, the accountant's municipality in 0100.
    const auto linhas = [](const QString& caminho) {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        QStringList r = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        if (!r.isEmpty() && r.last().isEmpty())
            r.removeLast();
        return r;
    };
    const QStringList sped = linhas(caminhoSped), sintegra = linhas(caminhoSintegra);
    EXPECT_TRUE(FalhasLayoutSped(sped).isEmpty()) << FalhasLayoutSped(sped).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(FalhasLayoutSintegra(sintegra).isEmpty()) << FalhasLayoutSintegra(sintegra).join(QLatin1Char('\n')).toStdString();
    bool r0100 = false;
    for (const QString& l : sped)
        if (l.startsWith(QLatin1String("|0100|")))
            r0100 = l.startsWith(QLatin1String("|0100|MARIA CONTADORA|52998224725|SP123456|")) && l.endsWith(QLatin1String("|3550308|"));
    EXPECT_TRUE(r0100);
    ASSERT_FALSE(sintegra.isEmpty());
    EXPECT_EQ(sintegra.first().mid(107, 16), QStringLiteral("2027010120270131"));
}

} // namespace livros_mes_corrente_teste
