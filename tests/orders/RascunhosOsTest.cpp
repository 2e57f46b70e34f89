// Orders left unsaved by a program that was killed (SIGKILL) while one was being typed: real
// programs of the station (this test program run again as a child, through a Firebird server of
// the test's own, as a shop network runs) each make an order with "Novo" and a product line that
// takes stock out. The next start of that station, or its next opening of the order window,
// removes the drafts whose program is gone and their stock comes back; the draft of a program
// still running, this program's own, and another computer's stay.
#include "orders/FrmOs.h"
#include "orders/Os.h"
#include "orders/PecOs.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/ServidorFirebird.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

namespace {

const char* const kVarFilhoRascunho = "QUELLOX_RASCUNHO_FILHO";   // set: this run is a program of the station
const char* const kVarEstacaoRascunho = "QUELLOX_RASCUNHO_ESTACAO"; // another computer's name, when given
const QString kSenhaRascunhos = QStringLiteral("Rascunhos-Teste-5");
constexpr int kClienteRascunho = 50, kVeiculoRascunho = 60, kProdutoRascunho = 70;
constexpr double kEstoqueRascunho = 10, kQtdRascunho = 2;

// The program of the station: a new order for the fixture's customer and vehicle, a product line
// of two units saved, the order's key written out, then it waits to be killed.
TEST(RascunhoOsFilho, DeixaUmaOsNaoSalvaComUmaPecaEEspera)
{
    if (qEnvironmentVariableIsEmpty(kVarFilhoRascunho))
        GTEST_SKIP() << "run by RascunhosOs as a program of the station";
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    dm.sCaminhoPrograma = Instalacao::Arquivo(s("Quellox"));
    dm.AtualizaDatabase();
    ASSERT_FALSE(dm.bProblemas) << msg.Textos().join(QLatin1Char('|')).toStdString();
    if (!qEnvironmentVariableIsEmpty(kVarEstacaoRascunho))
        dm.sNomePC = qEnvironmentVariable(kVarEstacaoRascunho);
    TOs os(dm);
    os.iCodCliNovo = kClienteRascunho;
    os.iCodCtrNovo = kVeiculoRascunho;
    ASSERT_TRUE(os.Novo()) << msg.Textos().join(QLatin1Char('|')).toStdString();
    TPecOs pc(dm, os);
    pc.AbreJanela = [](const QString&, const Janelas::Propriedades&) { return int(QDialog::Accepted); };
    pc.LeDireitos();
    pc.Abre();
    ASSERT_TRUE(pc.Insere());
    pc.Define(s("CM_QTD_POS"), kQtdRascunho);
    pc.Define(s("CM_UNI_PEC"), s("UN"));
    pc.Define(s("CM_DES_PEC"), s("FILTRO DE OLEO"));
    pc.Define(s("CM_VAL_UNI"), 25.0);
    pc.Define(s("CM_COD_EST"), kProdutoRascunho);
    ASSERT_TRUE(pc.Salva()) << msg.Textos().join(QLatin1Char('|')).toStdString();
    std::cout << "RASCUNHO " << os.Codigo() << std::endl;
    for (;;)
        QThread::sleep(1);
}

// The fixture's customer, vehicle and a product with ten units in stock, on the database a main
// module of the test is connected to.
class BaseRascunhosOs : public ::testing::Test {
protected:
    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    std::unique_ptr<TDMPrincipal> dm;

    void TearDown() override { dm.reset(); }
    void Conecta()
    {
        dm = std::make_unique<TDMPrincipal>(msg);
        dm->sCaminhoPrograma = inst.Caminho(s("Quellox"));
        dm->AtualizaDatabase();
        ASSERT_FALSE(dm->bProblemas) << msg.Textos().join(QLatin1Char('|')).toStdString();
    }
    void Semeia()
    {
        sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (%1, 'ANA', 'True', 'N')")
                .arg(kClienteRascunho));
        sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO) VALUES (%1, %2, 'ABC1D23', 'GOL')")
                .arg(kVeiculoRascunho)
                .arg(kClienteRascunho));
        sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_VAL_VND, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, "
              "CM_QTD_RSV, CM_QTD_DSP, CM_DESTINACAO, CM_STA_TUS) VALUES (%1, 'FILTRO DE OLEO', 'UN', 25, %2, 0, %2, 0, %2, "
              "'VENDA', 'AT')")
                .arg(kProdutoRascunho)
                .arg(kEstoqueRascunho));
    }
    void sql(const QString& texto)
    {
        QSqlQuery q(dm->DBAUTO());
        ASSERT_TRUE(q.exec(texto)) << texto.toStdString() << ": " << q.lastError().text().toStdString();
    }
    QVariant valor(const QString& texto)
    {
        QSqlQuery q(dm->DBAUTO());
        EXPECT_TRUE(q.exec(texto) && q.next()) << texto.toStdString() << ": " << q.lastError().text().toStdString();
        return q.value(0);
    }
    double estoque() { return valor(s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = %1").arg(kProdutoRascunho)).toDouble(); }
    // The unsaved orders left, by key.
    QList<int> rascunhos()
    {
        QList<int> r;
        QSqlQuery q(dm->DBAUTO());
        EXPECT_TRUE(q.exec(s("SELECT CM_COD_OS FROM TAB_CAD_OS WHERE CM_NUM_OS IS NULL ORDER BY CM_COD_OS")));
        while (q.next())
            r << q.value(0).toInt();
        return r;
    }
    int linhas(int iCodOs) { return valor(s("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = %1").arg(iCodOs)).toInt(); }
    // The order's payment-control rows: a draft's header posts its row as its lines change.
    int controles(int iCodOs) { return valor(s("SELECT COUNT(*) FROM TAB_CTR_PGT WHERE CM_COD_OS = %1").arg(iCodOs)).toInt(); }
};

// A shop network's server PC with a loopback server of the test's own and the model databases in
// its DB folder: the station's programs and the test work on the database at the same time.
class RascunhosOs : public BaseRascunhosOs {
protected:
    TServidorFirebird srv{kSenhaRascunhos};

    void SetUp() override
    {
        inst.Escreve(s("Firebird20.txt"));
        Instalacao::GravaSegredo(s("BancoDeDados/SenhaSYSDBA"), kSenhaRascunhos);
        Instalacao::GravaConfig(s("Firebird/Conf"), srv.Conf());
        QDir().mkpath(inst.Caminho(s("DB")));
        for (const char* nome : {"ZAVOR.CDB", "LOG.CDB", "FOTOS.CDB"}) {
            const QString destino = inst.Caminho(s("DB/") + s(nome));
            ASSERT_TRUE(QFile::copy(BaseModelo(s(nome)), destino));
            QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        inst.Escreve(s("zvnetwork.net"), s("[NETCFG]\r\nKRIPTO=N\r\nADDDB=%1\r\nADDIP=127.0.0.1\r\n")
                                             .arg(srv.Nome(inst.Caminho(s("DB/ZAVOR.CDB"))))
                                             .toUtf8());
        Conecta();
        ASSERT_FALSE(dm->bEmbarcado);
        Semeia();
    }
};

// One PC with the embedded database, as most shops run: its program is killed with an order
// being typed, and the program's next start on that PC removes the draft.
class RascunhosOsEmbutido : public BaseRascunhosOs {
protected:
    void SetUp() override
    {
        inst.CopiaBasesModelo();
        Conecta();
        Semeia();
        // The embedded engine opens the database for one program at a time.
        dm.reset();
    }
};

// A program of the station started as a child; killed, if still running, when it goes.
class TProgramaDaEstacao {
public:
    explicit TProgramaDaEstacao(const QString& sOutraEstacao = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kVarFilhoRascunho), s("1"));
        if (!sOutraEstacao.isEmpty())
            env.insert(QString::fromLatin1(kVarEstacaoRascunho), sOutraEstacao);
        m_p.setProcessEnvironment(env);
        m_p.setProcessChannelMode(QProcess::MergedChannels);
        m_p.start(QCoreApplication::applicationFilePath(), {s("--gtest_filter=RascunhoOsFilho.*")});
    }
    ~TProgramaDaEstacao() { Mata(); }
    // The key of the order it left, once written; 0 when it ended or the time ran out first.
    int AguardaRascunho()
    {
        for (int i = 0; i < 600 && m_p.state() != QProcess::NotRunning; ++i) {
            m_p.waitForReadyRead(100);
            m_saida += m_p.readAll();
            const qsizetype n = m_saida.indexOf("RASCUNHO ");
            const qsizetype fim = n < 0 ? -1 : m_saida.indexOf('\n', n);
            if (fim > 0)
                return m_saida.mid(n + 9, fim - n - 9).trimmed().toInt();
        }
        m_saida += m_p.readAll();
        ADD_FAILURE() << m_saida.toStdString();
        return 0;
    }
    qint64 Pid() const { return m_p.processId(); }
    // SIGKILL: nothing of the program runs on.
    void Mata()
    {
        if (m_p.state() == QProcess::NotRunning)
            return;
        m_p.kill();
        m_p.waitForFinished(10000);
    }

private:
    QProcess m_p;
    QByteArray m_saida;
};

TEST_F(RascunhosOs, NaAberturaOsRascunhosDeProgramasMortosVaoEOEstoqueVolta)
{
    TProgramaDaEstacao vivo;
    const int codVivo = vivo.AguardaRascunho();
    TProgramaDaEstacao morto;
    const int codMorto = morto.AguardaRascunho();
    TProgramaDaEstacao outraEstacao(s("OUTRO-PC"));
    const int codOutra = outraEstacao.AguardaRascunho();
    ASSERT_GT(codVivo, 0);
    ASSERT_GT(codMorto, 0);
    ASSERT_GT(codOutra, 0);
    EXPECT_DOUBLE_EQ(estoque(), kEstoqueRascunho - 3 * kQtdRascunho);
    EXPECT_EQ(controles(codMorto), 1);
    morto.Mata();
    outraEstacao.Mata();
    // This program's own order window holds a draft too.
    TOs proprio(*dm);
    proprio.iCodCliNovo = kClienteRascunho;
    proprio.iCodCtrNovo = kVeiculoRascunho;
    ASSERT_TRUE(proprio.Novo()) << msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(s("SELECT CM_PC_NOVO FROM TAB_CAD_OS WHERE CM_COD_OS = %1").arg(codVivo)).toString(), TOs::Estacao(*dm));
    EXPECT_EQ(valor(s("SELECT CM_PID_NOVO FROM TAB_CAD_OS WHERE CM_COD_OS = %1").arg(codVivo)).toLongLong(), vivo.Pid());

    // The station starts again: only the killed program's draft of this computer goes.
    EXPECT_EQ(TOs::RemoveAbandonadas(*dm), 1);
    EXPECT_EQ(rascunhos(), (QList<int>{codVivo, codOutra, proprio.Codigo()}));
    EXPECT_EQ(linhas(codMorto), 0);
    EXPECT_EQ(controles(codMorto), 0); // no payment control left for an order that is gone
    EXPECT_EQ(controles(codOutra), 1);
    EXPECT_DOUBLE_EQ(estoque(), kEstoqueRascunho - 2 * kQtdRascunho);
    EXPECT_TRUE(msg.Textos().isEmpty()) << msg.Textos().join(QLatin1Char('|')).toStdString();
    // Nothing more the next time.
    EXPECT_EQ(TOs::RemoveAbandonadas(*dm), 0);

    // The running one is killed too: the next opening of the order window removes its draft.
    vivo.Mata();
    std::unique_ptr<QDialog> janela;
    ASSERT_TRUE(MostraJanela<TFrmOs>(janela, s("TFrmOs"), *dm));
    janela->close();
    janela.reset();
    EXPECT_EQ(rascunhos(), (QList<int>{codOutra, proprio.Codigo()}));
    EXPECT_EQ(linhas(codVivo), 0);
    EXPECT_EQ(controles(codVivo), 0);
    EXPECT_DOUBLE_EQ(estoque(), kEstoqueRascunho - kQtdRascunho);
    EXPECT_EQ(linhas(codOutra), 1);
}

TEST_F(RascunhosOsEmbutido, AProximaAberturaDoProgramaRemoveORascunhoDoProgramaMorto)
{
    {
        TProgramaDaEstacao morto;
        ASSERT_GT(morto.AguardaRascunho(), 0);
        morto.Mata();
    }
    QString saida;
    ASSERT_EQ(RodaQuellox(inst.Pasta(), {s("logabertura")}, 60000, &saida), 0) << saida.toStdString();
    EXPECT_TRUE(PassosDoLog(inst.Pasta()).contains(s("OS NAO SALVAS [OK]"))) << PassosDoLog(inst.Pasta()).join(QLatin1Char('|')).toStdString();
    Conecta();
    EXPECT_TRUE(rascunhos().isEmpty());
    EXPECT_EQ(valor(s("SELECT COUNT(*) FROM TAB_PEC_OS")).toInt(), 0);
    EXPECT_EQ(valor(s("SELECT COUNT(*) FROM TAB_CTR_PGT")).toInt(), 0);
    EXPECT_DOUBLE_EQ(estoque(), kEstoqueRascunho);
}

} // namespace
