// The network set-up's files and windows on one PC: zvnetwork.net and ConfigRede.ini byte for
// byte, the station that writes nothing, the problem list, the manual IP, the instruction pages,
// the diagnostics' command list and the port change.
#include "core/Instalacao.h"
#include "maintenance/Backup.h"
#include "maintenance/ConfigRede.h"
#include "maintenance/FrmDiagRede.h"
#include "maintenance/FrmNovoConfigRede.h"
#include "platform/SystemOps.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray leRede(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escreveRede(const QString& caminho, const QByteArray& b)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// An installation on this PC with the scripted operating system: its name, its IP, the server's
// firebird.conf in the installation.
struct TRede {
    TRede()
    {
        ops.sNome = QStringLiteral("BALCAO");
        ops.ips = {QStringLiteral("127.0.0.1")};
        Instalacao::GravaConfig(QStringLiteral("Firebird/Conf"), inst.Caminho(QStringLiteral("firebird.conf")));
        dm = std::make_unique<TDMPrincipal>(msg);
        dm->sCaminhoPrograma = inst.Caminho(QStringLiteral("Quellox"));
    }
    TTesteInstalacao inst;
    SystemOps::TSystemOpsRoteiro ops;
    SystemOps::TUsa usa{ops};
    TMensagensRoteiro msg;
    std::unique_ptr<TDMPrincipal> dm;
};

struct TFimContadoRede {
    TFimContadoRede() { Manutencao::FimDoPrograma = [this] { ++vezes; }; }
    ~TFimContadoRede() { Manutencao::FimDoPrograma = nullptr; }
    int vezes = 0;
};

} // namespace

TEST(ArquivosRede, ZvnetworkBytesFollowThePortLine)
{
    const struct {
        const char* nome;
        QByteArray conf; // null: no firebird.conf
        QString adddb;   // %1 the database path
    } casos[] = {
        {"PortaComentada", "#RemoteServicePort = 3050\n", QStringLiteral("127.0.0.1:%1")},
        {"ComentadaComBranco", "# RemoteServicePort = 3051\n", QStringLiteral("127.0.0.1:%1")},
        {"Ativa3051", "#RemoteServicePort = 3050\nRemoteServicePort = 3051 # oficina\n# fim\n", QStringLiteral("127.0.0.1/3051:%1")},
        {"SemArquivo", QByteArray(), QStringLiteral("127.0.0.1:%1")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TRede r;
        r.inst.Escreve(QStringLiteral("Firebird20.txt"), "PERMITE REDE\r\n");
        if (!c.conf.isNull())
            r.inst.Escreve(QStringLiteral("firebird.conf"), c.conf);
        TConfigRede rede(*r.dm, r.ops);
        rede.LerConfiguracaoAtual();
        EXPECT_EQ(rede.sIP, QStringLiteral("127.0.0.1"));
        ASSERT_TRUE(rede.Gerazvnetwork());
        const QString banco = r.inst.Caminho(QStringLiteral("DB/ZAVOR.CDB"));
        const QByteArray esperado = "[NETCFG]\r\nADDIP=127.0.0.1\r\nADDDB=" + c.adddb.arg(banco).toUtf8() + "\r\nKRIPTO=N\r\n";
        EXPECT_EQ(leRede(r.inst.Caminho(QStringLiteral("zvnetwork.net"))), esperado);
        EXPECT_EQ(rede.sIPzvnetwork, QStringLiteral("127.0.0.1"));
        EXPECT_FALSE(rede.bIPDiferente);
        EXPECT_EQ(rede.sPortaFB, c.adddb.contains(QLatin1String("/3051")) ? QStringLiteral("3051") : QStringLiteral("3050"));
    }
    // A path of the code page is written in it, one byte a letter.
    EXPECT_EQ(ConfigRede::TextoZvnetwork(QStringLiteral(" 10.0.0.5 "), ConfigRede::ConexaoBanco(QStringLiteral("10.0.0.5"), true, QStringLiteral("3051"),
                                                                                              QStringLiteral("/srv/Oficina São/DB/ZAVOR.CDB"))),
              QByteArray("[NETCFG]\r\nADDIP=10.0.0.5\r\nADDDB=10.0.0.5/3051:/srv/Oficina S\xe3o/DB/ZAVOR.CDB\r\nKRIPTO=N\r\n"));
}

TEST(ArquivosRede, ConfigRedeIniBytesWithNAForABlankWorkgroup)
{
    ConfigRede::TDescricaoServidor d;
    d.sIp = QStringLiteral("192.168.0.10");
    d.sNome = QStringLiteral("BALCÃO");
    d.sGrupo = QStringLiteral("   ");
    d.sPathExe = QStringLiteral("/opt/quellox/Quellox");
    d.sFirebird = QStringLiteral("3.0.11.337");
    d.sCompart = QStringLiteral("QUELLOX");
    d.sProg = QStringLiteral("QUELLOX");
    d.estacoes = {QStringLiteral("\\\\OFICINA"), QStringLiteral("\\\\CAIXA")};
    EXPECT_EQ(ConfigRede::TextoConfigRede(d),
              QByteArray("[SERVIDOR]\r\nIP=192.168.0.10\r\nNOME=BALC\xc3O\r\nGRUPO=N/A\r\nPATHEXE=/opt/quellox/Quellox\r\n"
                         "FIREBIRD=3.0.11.337\r\nCOMPART=QUELLOX\r\nPROG=QUELLOX\r\n[ESTACOES]\r\nQTDE=2\r\n"
                         "ESTACAO[0]=\\\\OFICINA\r\nESTACAO[1]=\\\\CAIXA\r\n"));
    d.sGrupo = QStringLiteral("OFICINA");
    d.estacoes.clear();
    EXPECT_TRUE(ConfigRede::TextoConfigRede(d).contains("\r\nGRUPO=OFICINA\r\n"));
    EXPECT_TRUE(ConfigRede::TextoConfigRede(d).endsWith("[ESTACOES]\r\nQTDE=0\r\n"));
    // Share and program names by edition; any other edition is the default pair.
    EXPECT_EQ(ConfigRede::NomesDaEdicao(1).sCompart, QStringLiteral("QUELLOX"));
    EXPECT_EQ(ConfigRede::NomesDaEdicao(5).sCompart, QStringLiteral("GALVIN"));
    EXPECT_EQ(ConfigRede::NomesDaEdicao(5).sProg, QStringLiteral("KELBRIN"));
    EXPECT_EQ(ConfigRede::NomesDaEdicao(99).sProg, QStringLiteral("ZAVOR"));
}

TEST(ArquivosRede, StationAndBlankIPWriteNoNetworkFileAndSaySo)
{
    const struct {
        const char* nome;
        bool estacao;
        QStringList ips;
        QString aviso;
    } casos[] = {
        {"Estacao", true, {QStringLiteral("127.0.0.1")},
         QStringLiteral("Este computador é uma estação: o arquivo zvnetwork.net não foi gerado. Gere-o no programa do computador SERVIDOR.")},
        {"SemIP", false, {}, QStringLiteral("Necessário informar um IP antes de gerar o arquivo zvnetwork.net")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TRede r;
        r.ops.ips = c.ips;
        if (c.estacao)
            r.dm->sCaminhoPrograma = QStringLiteral("//SERVIDOR/QUELLOX/Quellox");
        TConfigRede rede(*r.dm, r.ops);
        rede.LerConfiguracaoAtual();
        EXPECT_FALSE(rede.Gerazvnetwork());
        EXPECT_FALSE(r.inst.Existe(QStringLiteral("zvnetwork.net")));
        ASSERT_FALSE(r.msg.ditas.isEmpty());
        EXPECT_EQ(r.msg.ditas.last().texto, c.aviso);
    }
}

TEST(JanelaConfigRede, OnAStationItWarnsAndStops)
{
    TRede r;
    r.dm->bEstacao = true;
    r.inst.Escreve(QStringLiteral("Firebird20.txt"), "PERMITE REDE\r\n");
    // Opened as the launcher's "Para REDE" opens it, by class name.
    EXPECT_EQ(Janelas::AbreModal(QStringLiteral("TFrmNovoConfigRede"), *r.dm, nullptr), QDialog::Rejected);
    for (const char* classe : {"TFrmInformarIP", "TFrmErrosRede", "TFrmListaRede", "TFrmUAC"})
        EXPECT_TRUE(Janelas::Existe(QString::fromLatin1(classe))) << classe;
    TFrmNovoConfigRede frm(*r.dm);
    ASSERT_EQ(r.msg.ditas.size(), 1);
    EXPECT_EQ(r.msg.ditas[0].texto, QStringLiteral("Este computador é uma estação da rede. A configuração para uso em rede é feita somente no computador SERVIDOR."));
    // The button says the same and does nothing either.
    EXPECT_FALSE(frm.Rede().ConfiguraParaRede());
    EXPECT_FALSE(r.inst.Existe(QStringLiteral("zvnetwork.net")));
    EXPECT_TRUE(r.ops.chamadas.isEmpty());
}

TEST(JanelaConfigRede, ProblemsBeforeAnyConfigurationAndTheirPanels)
{
    TRede r;
    r.ops.ips.clear();
    TFrmNovoConfigRede frm(*r.dm);
    QStringList mostrados;
    frm.MostraProblemas = [&](const QStringList& p) { mostrados = p; };
    frm.LerConfiguracaoAtual();
    EXPECT_EQ(frm.EdtIP->text(), QStringLiteral("Não encontrado"));
    EXPECT_EQ(frm.EdtVersaoFB->text(), QStringLiteral("Embutido"));
    EXPECT_EQ(frm.EdtPortaFB->text(), QStringLiteral("3050"));
    frm.VerificaConfigRede();
    ASSERT_EQ(mostrados.size(), 5);
    EXPECT_TRUE(mostrados[0].startsWith(QStringLiteral("- Não foi possível definir o IP do computador.")));
    EXPECT_TRUE(mostrados[1].startsWith(QStringLiteral("- Não foi possível habilitar o uso em rede.")));
    EXPECT_TRUE(mostrados[4].startsWith(QStringLiteral("- Não foi possível compartilhar a pasta do sistema.")));

    TFrmErrosRede erros(*r.dm);
    const QString curto(69, QLatin1Char('x'));
    const QString longo(70, QLatin1Char('y'));
    EXPECT_NE(qobject_cast<QLabel*>(erros.CriaPainel(QStringLiteral("  ") + curto + QStringLiteral("  "))), nullptr);
    auto* caixa = qobject_cast<QPlainTextEdit*>(erros.CriaPainel(longo));
    ASSERT_NE(caixa, nullptr);
    EXPECT_TRUE(caixa->isReadOnly());
    EXPECT_EQ(caixa->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(erros.Entradas(), 2);
    EXPECT_EQ(erros.windowTitle(), QStringLiteral("Erros da Configuração para Rede"));
}

TEST(JanelaInformarIP, BlanksAreRefusedAndATypedIPIsKeptAsTyped)
{
    TRede r;
    r.ops.Responde(QStringLiteral("ip -4 addr show"), QStringLiteral("inet 127.0.0.1/8 scope host lo\n"));
    TFrmInformarIP frm(*r.dm);
    frm.show();
    frm.MostraComando();
    EXPECT_EQ(frm.MemoIpconfig->toPlainText(), QStringLiteral("inet 127.0.0.1/8 scope host lo\n"));
    DigitaEm(frm.EdtIP, QStringLiteral("    "));
    frm.BtnOK->click();
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(r.msg.Textos(), QStringList{QStringLiteral("Necessário informar o IP.")});
    EXPECT_TRUE(frm.sIPInformado.isEmpty());
    DigitaEm(frm.EdtIP, QStringLiteral(" 10.0.0.7 "));
    frm.BtnOK->click();
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(frm.sIPInformado, QStringLiteral(" 10.0.0.7 "));

    // Back in the set-up window, the typed IP goes into the network file when asked.
    r.inst.Escreve(QStringLiteral("Firebird20.txt"), "PERMITE REDE\r\n");
    TFrmNovoConfigRede cfg(*r.dm);
    cfg.LerConfiguracaoAtual();
    cfg.PedeIP = [] { return QStringLiteral("10.0.0.7"); };
    r.msg.respostas = {true};
    cfg.BtnInformaIP->click();
    EXPECT_EQ(cfg.EdtIP->text(), QStringLiteral("10.0.0.7"));
    EXPECT_TRUE(leRede(r.inst.Caminho(QStringLiteral("zvnetwork.net"))).startsWith("[NETCFG]\r\nADDIP=10.0.0.7\r\nADDDB=10.0.0.7:"));
    EXPECT_TRUE(cfg.lblIPDiferente->isHidden());
    EXPECT_EQ(r.msg.ditas.last().texto, QStringLiteral("Arquivo zvnetwork.net gerado com sucesso."));
}

TEST(JanelaUAC, PagesGoForwardAndBackAndTheLastCloses)
{
    TRede r;
    TFrmUAC frm(*r.dm);
    EXPECT_EQ(frm.Pagina(), 1);
    EXPECT_FALSE(frm.BtnAnterior->isEnabled());
    frm.BtnProximo->click();
    EXPECT_EQ(frm.Pagina(), 2);
    EXPECT_TRUE(frm.BtnAnterior->isEnabled());
    frm.BtnAnterior->click();
    EXPECT_EQ(frm.Pagina(), 1);
    EXPECT_FALSE(frm.BtnAnterior->isEnabled());
    frm.BtnProximo->click();
    frm.BtnProximo->click();
    auto* firewall = qobject_cast<QLabel*>(frm.Paginas->currentWidget());
    ASSERT_NE(firewall, nullptr);
    // The port is opened to the shop's subnet only.
    EXPECT_TRUE(firewall->text().contains(QStringLiteral("sudo ufw allow from 127.0.0.0/24 to any port 3050 proto tcp"))) << firewall->text().toStdString();
    frm.BtnProximo->click();
    auto* compart = qobject_cast<QLabel*>(frm.Paginas->currentWidget());
    ASSERT_NE(compart, nullptr);
    EXPECT_TRUE(compart->text().contains(QStringLiteral("read only = yes")));
    EXPECT_TRUE(compart->text().contains(QStringLiteral("veto files = /DB/")));
    EXPECT_TRUE(compart->text().contains(QStringLiteral("guest ok = no")));
    frm.BtnProximo->click();
    EXPECT_EQ(frm.result(), QDialog::Accepted);
}

TEST(JanelaListaRede, EveryCommandIsAnsweredOrTimedOut)
{
    TRede r;
    const QList<DiagnosticoRede::TComando> comandos = DiagnosticoRede::Comandos(QStringLiteral("BALCAO"));
    for (const DiagnosticoRede::TComando& c : comandos)
        r.ops.Responde(c.Linha(), c.sTitulo + QStringLiteral(" ok"), c.sPrograma == QLatin1String("systemctl") ? 3 : 0);
    r.ops.SemResposta(QStringLiteral("ss -ltn"));
    TFrmListaRede frm(*r.dm);
    frm.Executa();
    ASSERT_EQ(frm.GrdComandos->rowCount(), comandos.size());
    EXPECT_EQ(r.ops.chamadas.size(), comandos.size());
    for (int i = 0; i < comandos.size(); ++i) {
        SCOPED_TRACE(comandos[i].Linha().toStdString());
        const QString esperado = comandos[i].sPrograma == QLatin1String("ss") ? QStringLiteral("sem resposta no tempo limite: interrompido")
                                 : comandos[i].sPrograma == QLatin1String("systemctl") ? QStringLiteral("respondeu (código 3)")
                                                                                       : QStringLiteral("respondeu (código 0)");
        EXPECT_EQ(frm.GrdComandos->item(i, 2)->text(), esperado);
    }
    frm.GrdComandos->setCurrentCell(1, 0);
    EXPECT_EQ(frm.MemoSaida->toPlainText(), comandos[1].sTitulo + QStringLiteral(" ok"));

    // This PC's own commands: each one answers.
    SystemOps::TSystemOpsReal real;
    for (const DiagnosticoRede::TResultado& res : DiagnosticoRede::Executa(real, DiagnosticoRede::Comandos(real.NomeDoComputador())))
        EXPECT_TRUE(res.saida.Respondeu()) << res.comando.Linha().toStdString() << ": " << res.Situacao().toStdString();
}

TEST(JanelaConfigRede, PortChangeIsCheckedWrittenAndTheServiceRestartedNeverKilled)
{
    const struct {
        const char* nome;
        QString porta;
        bool muda;
        QString aviso; // the first notice
    } casos[] = {
        {"Branco", QStringLiteral(""), false, {}},
        {"Letras", QStringLiteral("abc"), false, QStringLiteral("A porta informada deve ser um número inteiro.")},
        {"ForaDaFaixa", QStringLiteral("65536"), false, QStringLiteral("A porta informada deve estar entre 1 e 65535.")},
        {"Valida", QStringLiteral("3051"), true, QStringLiteral("Porta alterada com sucesso")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TRede r;
        TFimContadoRede fim;
        r.inst.Escreve(QStringLiteral("Firebird20.txt"), "PERMITE REDE\r\n");
        r.inst.Escreve(QStringLiteral("firebird.conf"), "#RemoteServicePort = 3050\n");
        r.ops.Responde(QStringLiteral("systemctl restart firebird3.0"), {});
        TFrmNovoConfigRede frm(*r.dm);
        frm.PedePorta = [&](QString& p) {
            p = c.porta;
            return true;
        };
        frm.BtnAltPorta->click();
        EXPECT_EQ(leRede(r.inst.Caminho(QStringLiteral("firebird.conf"))),
                  c.muda ? QByteArray("RemoteServicePort = 3051\n") : QByteArray("#RemoteServicePort = 3050\n"));
        EXPECT_EQ(r.ops.chamadas, c.muda ? QStringList{QStringLiteral("systemctl restart firebird3.0")} : QStringList{});
        EXPECT_EQ(r.msg.ditas.isEmpty() ? QString() : r.msg.ditas.first().texto, c.aviso);
        EXPECT_EQ(fim.vezes, c.muda ? 1 : 0);
        if (c.muda) {
            EXPECT_EQ(r.msg.ditas.last().texto, QStringLiteral("Reinicie o sistema ZAVOR e tente configurar em rede novamente."));
        }
    }
}

TEST(JanelaConfigRede, StationFolderHoldsTheDescriptionAndASafeSetUpScript)
{
    TRede r;
    r.ops.sGrupo.clear();
    r.ops.computadores = {QStringLiteral("\\\\OFICINA")};
    TFrmNovoConfigRede frm(*r.dm);
    frm.LerConfiguracaoAtual();
    QTemporaryDir destino;
    frm.PedePasta = [&] { return destino.path(); };
    frm.BitBtn2->click();
    const QString pasta = destino.filePath(QStringLiteral("EstacaoZAVOR"));
    const QByteArray ini = leRede(pasta + QStringLiteral("/ConfigRede.ini"));
    EXPECT_EQ(ini, leRede(r.inst.Caminho(QStringLiteral("ConfigRede.ini"))));
    EXPECT_TRUE(ini.startsWith("[SERVIDOR]\r\nIP=127.0.0.1\r\nNOME=BALCAO\r\nGRUPO=N/A\r\nPATHEXE=" + r.inst.Caminho(QStringLiteral("Quellox")).toUtf8()
                               + "\r\nFIREBIRD=Embutido\r\nCOMPART=QUELLOX\r\nPROG=QUELLOX\r\n[ESTACOES]\r\nQTDE=1\r\nESTACAO[0]=\\\\OFICINA\r\n"))
        << ini.toStdString();
    EXPECT_TRUE(r.msg.ditas.last().texto.startsWith(QStringLiteral("Instalador gerado com sucesso.\nColoque a pasta:") + pasta));
    const QString script = pasta + QStringLiteral("/instala-estacao.sh");
    EXPECT_TRUE(QFileInfo(script).isExecutable());
    QProcess sh;
    sh.start(QStringLiteral("sh"), {QStringLiteral("-n"), script});
    ASSERT_TRUE(sh.waitForFinished(10000));
    EXPECT_EQ(sh.exitCode(), 0) << sh.readAllStandardError().toStdString();
    // A description tampered on its way to the station stops the script before it mounts anything.
    const QString marca = destino.filePath(QStringLiteral("invadido"));
    for (const QByteArray& linha : {QByteArray("IP=127.0.0.1;touch " + marca.toUtf8()), QByteArray("IP=$(touch " + marca.toUtf8() + ")")}) {
        QByteArray falso = ini;
        falso.replace("IP=127.0.0.1", linha);
        escreveRede(pasta + QStringLiteral("/ConfigRede.ini"), falso);
        QProcess p;
        p.start(QStringLiteral("sh"), {script});
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("IP invalido"))) << linha.toStdString();
        EXPECT_FALSE(QFileInfo::exists(marca));
    }
    // A second run into the same folder (its name already says EstacaoZAVOR) replaces the files.
    frm.PedePasta = [&] { return pasta; };
    frm.BitBtn2->click();
    EXPECT_EQ(leRede(pasta + QStringLiteral("/ConfigRede.ini")), ini);
    EXPECT_FALSE(QFileInfo::exists(pasta + QStringLiteral("/EstacaoZAVOR")));
}
