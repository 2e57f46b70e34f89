/*
 * Turns a single-computer installation into a network server and prepares what the stations need
 * to reach it. The work spans two starts: converte backs up the embedded database, proves the
 * backup by a trial restore and writes a marker file; on a later start that marker makes
 * ConfiguraParaRede go to ConfiguraServidor, which writes zvnetwork.net. LerConfiguracaoAtual
 * fills the fields (IP, port, names, version) that the later methods use, so it comes first.
 * Firewall and share are given as instructions to an administrator. The diagnostics at the end
 * stand apart and only run commands and time them.
 */
#include "maintenance/ConfigRede.h"

#include "context/DMPrincipal.h"
#include "core/Codificacao.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "database/FbApi.h"
#include "maintenance/Backup.h"
#include "maintenance/FrmBackup.h"
#include "platform/FirebirdConf.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSaveFile>
#include <QTemporaryDir>

namespace ConfigRede {

// Gives the pair of names for an edition. The first name is the same for 4 to 7 and for the
// default, so it does not identify the edition by itself; a number outside 1 to 8 takes the
// default pair.
TNomesEdicao NomesDaEdicao(int iEdicao)
{
    switch (iEdicao) {
    case 1: return {QStringLiteral("QUELLOX"), QStringLiteral("QUELLOX")};
    case 2: return {QStringLiteral("QUELLOXPAF"), QStringLiteral("QUELLOXPAF")};
    case 3: return {QStringLiteral("QUELLOXGNV"), QStringLiteral("QUELLOXGNV")};
    case 4: return {QStringLiteral("GALVIN"), QStringLiteral("GALVIN")};
    case 5: return {QStringLiteral("GALVIN"), QStringLiteral("KELBRIN")};
    case 6: return {QStringLiteral("GALVIN"), QStringLiteral("FENTRA")};
    case 7: return {QStringLiteral("GALVIN"), QStringLiteral("BOLMAZIN")};
    case 8: return {QStringLiteral("DASVORNEL"), QStringLiteral("DASVORNEL")};
    default: return {QStringLiteral("GALVIN"), QStringLiteral("ZAVOR")};
    }
}

int EdicaoAtual()
{
    // A missing setting means edition 1. Text that is not a number converts to 0 and so ends in
    // the default pair of NomesDaEdicao.
    return Instalacao::Config(QStringLiteral("Sistema/Edicao"), 1).toInt();
}

QString ConexaoBanco(const QString& sIp, bool bPortaFB, const QString& sPortaFB, const QString& sBanco)
{
    // Firebird's form host/port:file, with the port part left out when bPortaFB is false: "srv",
    // true, "3051" and "/d/x.cdb" give "srv/3051:/d/x.cdb", and false gives "srv:/d/x.cdb".
    return sIp.trimmed() + (bPortaFB ? QLatin1Char('/') + sPortaFB.trimmed() : QString()) + QLatin1Char(':') + sBanco;
}

QByteArray TextoZvnetwork(const QString& sIp, const QString& sConexao)
{
    // Section and key must stay as ipDoArquivoRedeCfg looks for them, since Gerazvnetwork reads
    // the address back from this text. Both values are filled in by one arg call, so a "%2" inside
    // the first is not taken for a place to fill.
    const QString t = QStringLiteral("[NETCFG]\r\nADDIP=%1\r\nADDDB=%2\r\nKRIPTO=N\r\n").arg(sIp.trimmed(), sConexao);
    return Codificacao::ParaWindows1252(t);
}

// The key names IP, COMPART and PATHEXE are also what the station script searches for, so a change
// here needs the same change in TextoScriptEstacao.
QByteArray TextoConfigRede(const TDescricaoServidor& d)
{
    QStringList l{QStringLiteral("[SERVIDOR]"),
                  QStringLiteral("IP=") + d.sIp,
                  QStringLiteral("NOME=") + d.sNome,
                  QStringLiteral("GRUPO=") + (d.sGrupo.trimmed().isEmpty() ? QStringLiteral("N/A") : d.sGrupo),
                  QStringLiteral("PATHEXE=") + d.sPathExe,
                  QStringLiteral("FIREBIRD=") + d.sFirebird,
                  QStringLiteral("COMPART=") + d.sCompart,
                  QStringLiteral("PROG=") + d.sProg,
                  QStringLiteral("[ESTACOES]"),
                  QStringLiteral("QTDE=") + QString::number(d.estacoes.size())};
    // Stations are numbered from 0 while QTDE holds their count: three stations give QTDE=3 and
    // ESTACAO[0] to ESTACAO[2].
    for (int i = 0; i < d.estacoes.size(); ++i)
        l << QStringLiteral("ESTACAO[%1]=%2").arg(i).arg(d.estacoes[i]);
    return Codificacao::ParaWindows1252(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The script strips the carriage returns that TextoConfigRede writes, since one left at the end of
// a value would fail the character checks. The IP may hold digits and dots, the share letters,
// digits, "_" and "-", the program also dots; a new share name in NomesDaEdicao must keep to that.
// It can be run again: the password is asked only while its file is missing or empty, and the
// mount and the fstab line are added only when not there yet. Doubled backslashes in the literal
// reach the shell as single ones, for printf and tr to interpret.
QByteArray TextoScriptEstacao()
{
    // Each value read from ConfigRede.ini is checked against the characters it may hold before it
    // is used, and always used quoted: the file comes from another PC.
    return QByteArrayLiteral(
        "#!/bin/sh\n"
        "# Prepara este computador como estacao: monta, somente para leitura, a pasta do programa\n"
        "# que o servidor compartilha e cria o atalho do programa. Os dados vem de ConfigRede.ini,\n"
        "# ao lado deste arquivo. Execute como administrador: sudo sh instala-estacao.sh\n"
        "set -eu\n"
        "pasta=$(cd \"$(dirname \"$0\")\" && pwd)\n"
        "ini=\"$pasta/ConfigRede.ini\"\n"
        "[ -r \"$ini\" ] || { echo \"ConfigRede.ini nao encontrado em $pasta\" >&2; exit 1; }\n"
        "valor() { sed -n \"s/^$1=//p\" \"$ini\" | tr -d '\\r' | head -n 1; }\n"
        "ip=$(valor IP)\n"
        "compart=$(valor COMPART)\n"
        "exe=$(basename \"$(valor PATHEXE)\")\n"
        "case \"$ip\" in ''|*[!0-9.]*) echo \"IP invalido em ConfigRede.ini: $ip\" >&2; exit 1;; esac\n"
        "case \"$compart\" in ''|*[!A-Za-z0-9_-]*) echo \"Compartilhamento invalido em ConfigRede.ini\" >&2; exit 1;; esac\n"
        "case \"$exe\" in ''|*[!A-Za-z0-9._-]*) echo \"Programa invalido em ConfigRede.ini\" >&2; exit 1;; esac\n"
        "ponto=\"/mnt/$compart\"\n"
        "# O compartilhamento so abre para a conta das estacoes; a senha fica num arquivo que so o\n"
        "# administrador le.\n"
        "cred=/root/.quellox-estacao\n"
        "if [ ! -s \"$cred\" ]; then\n"
        "  printf 'Senha do usuario estacao no servidor: '\n"
        "  stty -echo 2>/dev/null || true\n"
        "  read -r senha\n"
        "  stty echo 2>/dev/null || true\n"
        "  echo\n"
        "  (umask 077 && printf 'username=estacao\\npassword=%s\\n' \"$senha\" > \"$cred\")\n"
        "fi\n"
        "mkdir -p \"$ponto\"\n"
        "if ! mountpoint -q \"$ponto\"; then\n"
        "  mount -t cifs -o \"ro,credentials=$cred\" \"//$ip/$compart\" \"$ponto\"\n"
        "fi\n"
        "if ! grep -qs \" $ponto \" /etc/fstab; then\n"
        "  printf '//%s/%s %s cifs ro,credentials=%s,_netdev 0 0\\n' \"$ip\" \"$compart\" \"$ponto\" \"$cred\" >> /etc/fstab\n"
        "fi\n"
        "atalho=/usr/share/applications/quellox-estacao.desktop\n"
        "printf '[Desktop Entry]\\nType=Application\\nName=%s (estacao)\\nExec=\"%s/%s\"\\nTerminal=false\\n' \\\n"
        "  \"$compart\" \"$ponto\" \"$exe\" > \"$atalho\"\n"
        "echo \"Estacao preparada: abra o programa pelo atalho '$compart (estacao)'.\"\n");
}

bool GravaArquivo(const QString& caminho, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and takes the final name only in commit. On a short
    // write commit is not reached, and a file already there keeps its content.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(bytes) == bytes.size() && f.commit();
}

} // namespace ConfigRede

namespace {

const QString kArquivoRedeCfg = QStringLiteral("zvnetwork.net");
// Its presence alone is the server mode: ModoServidor tests that the file exists and does not read
// its text.
const QString kMarcadorRede = QStringLiteral("Firebird20.txt");
const QString kParseRede = QStringLiteral("parse.fbk");

// ADDIP of a zvnetwork.net in its plain layout, read as the Windows tools write it.
QString ipDoArquivoRedeCfg(const QByteArray& bytes)
{
    const QString t = Codificacao::DeWindows1252(bytes);
    // True only between the [NETCFG] header and the next one, so an ADDIP in another section is
    // ignored.
    bool secao = false;
    for (QString l : t.split(QLatin1Char('\n'))) {
        l = l.trimmed();
        if (l.startsWith(QLatin1Char('['))) {
            secao = l.compare(QLatin1String("[NETCFG]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const int igual = l.indexOf(QLatin1Char('='));
        // igual > 0 skips lines without "=" and lines that begin with it. The first ADDIP found
        // wins.
        if (secao && igual > 0 && l.left(igual).trimmed().compare(QLatin1String("ADDIP"), Qt::CaseInsensitive) == 0)
            return l.mid(igual + 1).trimmed();
    }
    // With no ADDIP the result is empty, which the callers' comparison then sees as different from
    // the computer's IP.
    return {};
}

} // namespace

TConfigRede::TConfigRede(TDMPrincipal& principal, SystemOps::ISystemOps& ops) : m_p(principal), m_ops(ops) {}

bool TConfigRede::ModoServidor()
{
    return Instalacao::Existe(kMarcadorRede);
}

bool TConfigRede::Estacao() const
{
    // Either sign is enough: the flag already set, or the program having been started from a
    // network path.
    return m_p.bEstacao || TDMPrincipal::CaminhoDeRede(m_p.sCaminhoPrograma);
}

QString TConfigRede::servidorLocal() const
{
    // Uses the port fields as they are, so lePorta must run before it. An active port 3051 gives
    // "LOCALHOST/3051".
    return bPortaFB ? QStringLiteral("LOCALHOST/") + sPortaFB : QStringLiteral("LOCALHOST");
}

void TConfigRede::lePorta()
{
    const FirebirdConf::TPorta p = FirebirdConf::LePortaDoArquivo(FirebirdConf::Caminho());
    bPortaFB = p.bAtiva;
    // Without an active port in the file the default number is still filled in, because
    // OrientacaoFirewall needs one to show; bPortaFB false keeps it out of the connection texts.
    sPortaFB = p.bAtiva ? p.sPorta : QString::number(FirebirdConf::kPortaPadrao);
}

// Fills the fields from the computer, the Firebird configuration and zvnetwork.net. Nothing is
// written to disk, but a differing IP brings up a notice.
void TConfigRede::LerConfiguracaoAtual()
{
    IMensagens& msg = m_p.Mensagens();
    sNomePC = m_ops.NomeDoComputador();
    sGrupoTrab = m_ops.GrupoDeTrabalho();
    const QString ip = m_ops.PrimeiroIp();
    bIP = !ip.trimmed().isEmpty();
    // When no IP is found the field holds a fixed text instead of staying empty, so the code that
    // uses sIP has to compare with kNaoEncontrado too.
    sIP = bIP ? ip : ConfigRede::kNaoEncontrado;
    if (ModoServidor()) {
        lePorta();
        try {
            // A server that does not answer is no reason to stop here: the version field says so
            // and the reading goes on.
            sVersaoFB = m_p.ObterVersaoServidor2(servidorLocal(), QStringLiteral("SYSDBA"), Instalacao::SenhaBD());
        } catch (const std::exception&) {
            sVersaoFB = QStringLiteral("Não obtida");
        }
    } else {
        sVersaoFB = ConfigRede::kEmbutido;
        bPortaFB = false;
        sPortaFB = QString::number(FirebirdConf::kPortaPadrao);
    }
    // Cleared before the file is opened, so a missing or unreadable zvnetwork.net does not leave
    // the values of an earlier reading.
    bIPDiferente = false;
    sTextoRede.clear();
    sIPzvnetwork.clear();
    QFile f(Instalacao::Arquivo(kArquivoRedeCfg));
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray b = f.readAll();
        sTextoRede = Codificacao::DeWindows1252(b);
        sIPzvnetwork = ipDoArquivoRedeCfg(b);
        // Without an IP of its own the computer has nothing to compare, so no notice is given. A
        // file that has no ADDIP counts as different.
        if (sIP != ConfigRede::kNaoEncontrado && sIP.trimmed() != sIPzvnetwork) {
            bIPDiferente = true;
            msg.Aviso(QStringLiteral("ATENÇÃO!!! O IP do zvnetwork.net está diferente do obtido desse computador. Verifique e, caso necessário, clique em: GERAR ZVNETWORK.NET ."),
                      kAviso);
        }
    }
}

// Three cases: a station is refused, a server is configured now, and an embedded installation is
// converted and needs a restart. For a server the result is true whatever ConfiguraServidor met;
// Problemas tells what is left.
bool TConfigRede::ConfiguraParaRede()
{
    if (Estacao()) {
        m_p.Mensagens().Aviso(QStringLiteral("Este computador é uma estação da rede. A configuração para uso em rede é feita somente no computador SERVIDOR."),
                              kAviso);
        return false;
    }
    if (ModoServidor()) {
        ConfiguraServidor();
        return true;
    }
    return converte() == TResultadoConversao::Convertida;
}

bool TConfigRede::MudaParaServidor()
{
    // The same conversion without the opening question. False covers the refusals and the failures
    // alike, each already explained to the user by converte.
    return converte(false) == TResultadoConversao::Convertida;
}

// Makes the embedded installation start as a server the next time. The checks that change little
// come first (consent, service, version), then the database is closed, backed up and verified, and
// the marker is written last. Up to the marker a failure leaves the program on its embedded
// database.
TConfigRede::TResultadoConversao TConfigRede::converte(bool bPergunta)
{
    IMensagens& msg = m_p.Mensagens();
    if (bPergunta && !msg.Pergunta(QStringLiteral("Deseja configurar seu programa para uso em rede?"), QStringLiteral("PERGUNTA"))) {
        msg.Informacao(QStringLiteral("Configuração terminada pelo usuário."), kInformacao);
        return TResultadoConversao::Cancelada;
    }
    const QString fbk = Instalacao::Arquivo(kParseRede);
    // A backup from an earlier attempt is removed before the first check, so a parse.fbk found
    // later can only come from this run.
    QFile::remove(fbk);
    if (!m_ops.ServicoAtivo()) {
        const QString contato = Instalacao::Config(QStringLiteral("Suporte/Contato"), QStringLiteral("Suporte: consulte o seu revendedor")).toString();
        msg.Informacao(QStringLiteral("O servidor Firebird 3 não está em execução neste computador, necessário para utilização em rede.\n"
                                      "Peça ao administrador do computador que o instale e o inicie:\n"
                                      "sudo apt-get install firebird3.0-server\n"
                                      "sudo systemctl enable --now firebird3.0\n"
                                      "Depois execute o \"CONFIGURAR PARA USO EM REDE\" novamente.\n")
                           + contato,
                       kInformacao);
        return TResultadoConversao::SemServidor;
    }
    // Fills the port that servidorLocal puts in the address just below.
    lePorta();
    QString versao;
    try {
        versao = m_p.ObterVersaoServidor2(servidorLocal(), QStringLiteral("SYSDBA"), Instalacao::SenhaBD());
    } catch (const std::exception& e) {
        // Unlike in LerConfiguracaoAtual, an unanswered query ends the work here, since without a
        // version the test that follows cannot be made.
        msg.Aviso(QStringLiteral("Não foi possível consultar o servidor Firebird deste computador. Confira a senha do banco de dados e a porta do servidor.\n")
                      + QString::fromUtf8(e.what()),
                  kAviso);
        return TResultadoConversao::SemServidor;
    }
    // The dot belongs to the test: "3.0" passes, "2.5" and "30.1" are refused.
    if (!versao.startsWith(QLatin1String("3."))) {
        msg.Informacao(QStringList{QStringLiteral("AVISO DE SEGURANÇA!"),
                                   QStringLiteral("Foi encontrada uma versão do FIREBIRD(versão não oficial) em seu computador Essa versão do firebird é apenas para testes, por isso, poderá causar PERDA DE DADOS e problemas em seus backups feitos no programa ZAVOR."),
                                   QStringLiteral("Para evitar a perda de dados seu programa não será configurado para uso em REDE. Entre em contato com a Zavor para tentarmos instalar a versão oficial do FIREBIRD 3 ."),
                                   QStringLiteral("Versão encontrada:") + versao}
                           .join(QLatin1Char('\r')),
                       QStringLiteral("ATENÇÃO"));
        return TResultadoConversao::VersaoRecusada;
    }
    // The marker turns the next start into the server's; it is written only once the backup the
    // server's database is restored from is whole and opens.
    msg.Aguarde(QStringLiteral("Criando ponto de restauração...."));
    // From here the program has no connection of its own, so a failure has to go through
    // reconectaEmbutido before returning.
    m_p.CloseBD();
    QString erro;
    bool ok = false;
    {
        // The block ends the helper's life before the trial restore begins.
        TFrmAuxBackup aux(m_p);
        ok = aux.Backup(QString(), Instalacao::Arquivo(QStringLiteral("ZAVOR.CDB")), fbk, erro);
    }
    // Each step runs only if the one before succeeded, so erro keeps the reason of the first
    // failure.
    ok = ok && confereBackup(fbk, erro);
    if (ok && !ConfigRede::GravaArquivo(Instalacao::Arquivo(kMarcadorRede), QByteArrayLiteral("PERMITE REDE\r\n"))) {
        ok = false;
        erro = QStringLiteral("Não foi possível gravar o arquivo ") + kMarcadorRede + QLatin1Char('.');
    }
    msg.FimAguarde();
    if (!ok) {
        // A backup that failed or could not be verified is not left behind. The reconnection comes
        // before the notice, so the program is back on its database when the user reads it.
        QFile::remove(fbk);
        reconectaEmbutido();
        msg.Aviso(QStringLiteral("Não foi possível criar a cópia de segurança para o uso em rede. Nada foi alterado: o programa continua a usar o banco de dados deste computador.\n")
                      + erro,
                  kAviso);
        return TResultadoConversao::FalhaBackup;
    }
    m_p.RegistraLOG(QStringLiteral("CRIOU PARSE.FBK"), QStringLiteral("Configurado para uso em rede"));
    // Set on this path alone, where the marker exists while the running program was still started
    // in embedded mode.
    bEncerrarAposRede = true;
    // After the question a second run is asked for, because only a start with the marker present
    // lets ConfiguraParaRede reach ConfiguraServidor. MudaParaServidor asks for the restart alone.
    msg.Informacao(bPergunta ? QStringLiteral("Reinicie o programa. E execute o \"CONFIGURAR PARA USO EM REDE\" novamente.")
                             : QStringLiteral("Reinicie o programa para que as configurações tenham efeito."),
                   kInformacao);
    return TResultadoConversao::Convertida;
}

bool TConfigRede::confereBackup(const QString& fbk, QString& erro)
{
    // A trial restore by the embedded engine into a folder of its own, opened, then dropped.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        erro = QStringLiteral("Não foi possível conferir a cópia de segurança (pasta temporária).");
        return false;
    }
    // The trial database lies inside the temporary folder, which QTemporaryDir deletes on leaving
    // the method, on success and on failure alike; the real database is not written to.
    const QString banco = dir.filePath(QStringLiteral("CONFERE.CDB"));
    const fb::Credenciais cred{QStringLiteral("SYSDBA"), Instalacao::SenhaBD()};
    // Both halves must pass: a restore that throws, and a restored file that cannot be opened, end
    // in false with the engine's own message.
    try {
        fb::Restaura(QString(), fbk, banco, cred, fb::kTamanhoPagina, 0, LinhaBackup);
        fb::Propriedades(banco, cred);
    } catch (const std::exception& e) {
        erro = QStringLiteral("A cópia de segurança não pôde ser conferida: ") + QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void TConfigRede::reconectaEmbutido()
{
    // Without the marker the start's own connection takes the embedded database again.
    if (!ModoServidor())
        m_p.AtualizaDatabase();
}

void TConfigRede::ConfiguraServidor()
{
    bConfigurou = true;
    // Taken from the marker at this moment; when false, Problemas reports that network use could
    // not be enabled.
    bUsoRede = ModoServidor();
    lePorta();
    try {
        sVersaoFB = m_p.ObterVersaoServidor2(servidorLocal(), QStringLiteral("SYSDBA"), Instalacao::SenhaBD());
    } catch (const std::exception&) {
        sVersaoFB = QStringLiteral("Não obtida");
    }
    // The client library is the one this program runs with.
    bProblemaDLL = false;
    // The firewall and the share are left to the administrator, with the exact lines
    // (OrientacaoFirewall, OrientacaoCompartilhamento): the program never opens them itself.
    bPortaFireWall = true;
    // While these flags are true Problemas adds no line about firewall or share; that work is told
    // by the two guidance texts.
    bProgFirewall = true;
    bCompartilhamento = true;
    // Without an IP Gerazvnetwork is not even called, so its notice does not appear and the
    // missing IP is left to Problemas. bIP comes from LerConfiguracaoAtual, which must have run
    // before.
    bArquivoRede = bIP && Gerazvnetwork();
}

// Writes the file that tells stations where the server and its database are, then reads it back.
// It works on sIP as it stands, whether found or typed in, and refuses when there is no IP or this
// computer is a station.
bool TConfigRede::Gerazvnetwork()
{
    IMensagens& msg = m_p.Mensagens();
    const QString ip = sIP.trimmed();
    if (ip.isEmpty() || ip == ConfigRede::kNaoEncontrado) {
        msg.Aviso(QStringLiteral("Necessário informar um IP antes de gerar o arquivo zvnetwork.net"), kAviso);
        return false;
    }
    if (Estacao()) {
        msg.Aviso(QStringLiteral("Este computador é uma estação: o arquivo zvnetwork.net não foi gerado. Gere-o no programa do computador SERVIDOR."),
                  kAviso);
        return false;
    }
    // The port is read again because the Firebird configuration may have changed since the fields
    // were filled; outside server mode they stay as they are.
    if (ModoServidor())
        lePorta();
    const QString arquivo = Instalacao::Arquivo(kArquivoRedeCfg);
    // The path is the database under DB, as the server sees it, and not the ZAVOR.CDB beside the
    // program that converte backs up.
    const QString conexao = ConfigRede::ConexaoBanco(ip, bPortaFB, sPortaFB, Instalacao::Arquivo(QStringLiteral("DB/ZAVOR.CDB")));
    if (!ConfigRede::GravaArquivo(arquivo, ConfigRede::TextoZvnetwork(ip, conexao)))
        return false;
    // The fields are filled from what is on disk and not from the text just built, so the window
    // shows the real content. A difference brings a notice, but the result stays true because the
    // file was written.
    QFile f(arquivo);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray b = f.readAll();
        sTextoRede = Codificacao::DeWindows1252(b);
        sIPzvnetwork = ipDoArquivoRedeCfg(b);
        bIPDiferente = sIP != ConfigRede::kNaoEncontrado && sIPzvnetwork != ip;
        if (bIPDiferente)
            msg.Aviso(QStringLiteral("ATENÇÃO o IP do zvnetwork.net está diferente do obtido do computador. Verifique e caso necessário clique em: GERAR ZVNETWORK.NET ."),
                      kAviso);
    }
    return true;
}

// Translates the flags left by ConfiguraServidor into lines for the user; an empty list means that
// none of them reports a problem. Called before that method, it would speak of flags not yet set
// by it.
QStringList TConfigRede::Problemas() const
{
    QStringList r;
    if (sIP.trimmed().isEmpty() || sIP == ConfigRede::kNaoEncontrado)
        r << QStringLiteral("- Não foi possível definir o IP do computador. Você pode informá-lo manualmente, clicando no botão: INFORMAR.");
    if (!bUsoRede)
        r << QStringLiteral("- Não foi possível habilitar o uso em rede. Seu computador(windows) ou anti-vírus podem estar impedindo o programa de criar arquivos na pasta.");
    if (bProblemaDLL)
        r << QStringLiteral("- Existe um problema na DLL de conexão com banco de dados. Entre em contato com a ZAVOR.");
    if (!bProgFirewall)
        r << QStringLiteral("- Não foi possível liberar o programa no Firewall do windows ou o mesmo se encontra desativado. Isso pode impedir o funcionamento em rede. Verifique as configurações do seu firewall caso o programa não funcione corretamente.");
    if (!bPortaFireWall)
        r << QStringLiteral("- Não foi possível liberar a porta de comunicação do banco de dados no Firewall do windows ou o mesmo se encontra desativado. Isso pode impedir o funcionamento em rede. Verifique as configurações do seu firewall caso o programa não funcione corretamente.");
    if (!bCompartilhamento)
        r << QStringLiteral("- Não foi possível compartilhar a pasta do sistema. Compartilhe a pasta manualmente ou entre em contato com um técnico de rede.");
    return r;
}

QString TConfigRede::SubRede() const
{
    const QHostAddress a(sIP.trimmed());
    // An IPv6 address, an empty field or the "not found" text is not IPv4, so a placeholder is
    // returned for the administrator to replace.
    if (a.protocol() != QAbstractSocket::IPv4Protocol)
        return QStringLiteral("<rede da oficina>/24");
    // The mask clears the last byte: an address ending in 57 gives the network ending in 0,
    // followed by /24. A network of another size is not detected.
    return QHostAddress(a.toIPv4Address() & 0xFFFFFF00u).toString() + QStringLiteral("/24");
}

QString TConfigRede::OrientacaoFirewall() const
{
    // %2 stands twice and both places get the same subnet. The port is the one lePorta left in
    // sPortaFB.
    return QStringLiteral("As estações usam o banco de dados pela porta %1/TCP deste servidor. Libere essa porta somente para a rede da "
                          "oficina (%2), nunca para qualquer endereço. Como administrador, por exemplo:\n"
                          "sudo ufw allow from %2 to any port %1 proto tcp")
        .arg(sPortaFB, SubRede());
}

QString TConfigRede::OrientacaoCompartilhamento() const
{
    const ConfigRede::TNomesEdicao n = ConfigRede::NomesDaEdicao(ConfigRede::EdicaoAtual());
    // The section name is the same sCompart that CriaIniRede writes as COMPART, and the station
    // script mounts the share by that name, so both must keep coming from NomesDaEdicao. All
    // places are filled by one arg call, so a "%3" in the folder's path would stay as it is.
    return QStringLiteral("O arquivo do banco de dados nunca é compartilhado: as estações chegam a ele só pela porta do servidor. "
                          "Para que as estações abram o programa desta pasta, compartilhe-a somente para leitura e sem a pasta DB, "
                          "para a rede da oficina. Como administrador, no Samba (/etc/samba/smb.conf):\n"
                          "[%1]\n   path = %2\n   read only = yes\n   guest ok = no\n   valid users = estacao\n   veto files = /DB/\n   hosts allow = %3\n"
                          "e crie a conta das estações: sudo adduser --no-create-home --disabled-login estacao; sudo smbpasswd -a estacao")
        .arg(n.sCompart, Instalacao::Pasta(), SubRede());
}

bool TConfigRede::CriaIniRede()
{
    const ConfigRede::TNomesEdicao n = ConfigRede::NomesDaEdicao(ConfigRede::EdicaoAtual());
    ConfigRede::TDescricaoServidor d;
    d.sIp = sIP;
    d.sNome = sNomePC;
    d.sGrupo = sGrupoTrab;
    // When the program's path was not set, the running executable's is used. The station script
    // keeps only its base name.
    d.sPathExe = m_p.sCaminhoPrograma.isEmpty() ? QCoreApplication::applicationFilePath() : m_p.sCaminhoPrograma;
    d.sFirebird = sVersaoFB;
    d.sCompart = n.sCompart;
    d.sProg = n.sProg;
    d.estacoes = m_ops.ComputadoresDoGrupo(sGrupoTrab);
    const QString arquivo = Instalacao::Arquivo(QStringLiteral("ConfigRede.ini"));
    // The former file goes first, so a failed write leaves none, and GeraInstalador cannot copy an
    // outdated description.
    QFile::remove(arquivo);
    return ConfigRede::GravaArquivo(arquivo, ConfigRede::TextoConfigRede(d));
}

// Builds the folder to be carried to each station: the server's description and the script that
// reads it, side by side because the script looks for the file next to itself.
bool TConfigRede::GeraInstalador(const QString& pasta, QString* destino)
{
    IMensagens& msg = m_p.Mensagens();
    QString alvo = QDir::cleanPath(pasta);
    // The folder name is added only if the path does not hold it yet: "/tmp/" becomes
    // "/tmp/EstacaoZAVOR", and choosing that folder again does not nest a second one.
    if (!alvo.contains(QLatin1String("EstacaoZAVOR")))
        alvo += QStringLiteral("/EstacaoZAVOR");
    const QString script = alvo + QStringLiteral("/instala-estacao.sh");
    const QString ini = alvo + QStringLiteral("/ConfigRede.ini");
    // ConfigRede.ini is made anew in the program's folder first, and the copy below takes it from
    // there.
    bool ok = CriaIniRede() && QDir().mkpath(alvo);
    if (ok) {
        // QFile::copy refuses an existing target, so the copy of an earlier installer has to be
        // removed.
        QFile::remove(ini);
        ok = QFile::copy(Instalacao::Arquivo(QStringLiteral("ConfigRede.ini")), ini)
             && ConfigRede::GravaArquivo(script, ConfigRede::TextoScriptEstacao())
             && QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                  | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                  | QFileDevice::ExeOther);
    }
    if (!ok) {
        msg.Aviso(QStringLiteral("Falha ao salvar o instalador da ESTAÇÃO. Tente novamente."), kAviso);
        return false;
    }
    // destino may be null. It is written only on success, so after false it holds what the caller
    // put in it.
    if (destino)
        *destino = alvo;
    msg.Informacao(QStringList{QStringLiteral("Instalador gerado com sucesso."),
                               QStringLiteral("Coloque a pasta:") + alvo + QStringLiteral(" ,") + QStringLiteral("em cada computador que será uma estação"),
                               QStringLiteral("1. Abra a pasta EstacaoZAVOR (na estação)"),
                               QStringLiteral("2. Execute, como administrador: sudo sh instala-estacao.sh"),
                               QStringLiteral("3. O programa ESTAÇÃO ganha um atalho."),
                               QStringLiteral("4. Abra o programa pelo atalho.")}
                       .join(QLatin1Char('\n')),
                   kInformacao);
    return true;
}

bool TConfigRede::AlteraPorta(const QString& sPorta)
{
    IMensagens& msg = m_p.Mensagens();
    // A blank port ends without a message, unlike a port that ValidaPorta refuses with its reason.
    if (sPorta.trimmed().isEmpty())
        return false;
    const QString recusa = FirebirdConf::ValidaPorta(sPorta);
    if (!recusa.isEmpty()) {
        msg.Aviso(recusa, kAviso);
        return false;
    }
    const FirebirdConf::TAlteracao r = FirebirdConf::AlteraPorta(FirebirdConf::Caminho(), sPorta);
    // Any result other than Gravada stops here, before the service is touched, with the message
    // that came with it.
    if (r.resultado != FirebirdConf::TAlteracao::Gravada) {
        msg.Aviso(r.sMensagem, kAviso);
        return false;
    }
    // Reads the port back from the file, so the fields follow what was stored and not what was
    // typed.
    lePorta();
    // Only a confirmed change restarts the server, through the service manager.
    const SystemOps::TSaida reinicio = m_ops.ReiniciaServico();
    // A failed restart does not undo the change: the port is already in the file, so the user gets
    // the command to run and the method still returns true.
    if (!reinicio.Ok()) {
        msg.Aviso(QStringLiteral("A porta foi gravada, mas o serviço do Firebird não pôde ser reiniciado. Como administrador, execute:\n"
                                 "sudo systemctl restart firebird3.0\n")
                      + reinicio.texto.trimmed(),
                  kAviso);
    } else {
        msg.Aviso(QStringLiteral("Porta alterada com sucesso"), kAviso);
    }
    msg.Aviso(QStringLiteral("Reinicie o sistema ZAVOR e tente configurar em rede novamente."), kAviso);
    return true;
}

// ---- diagnostics --------------------------------------------------------------------------------

namespace DiagnosticoRede {

QString TResultado::Situacao() const
{
    // The order matters: a program that did not start has no time or code worth showing, and one
    // that was interrupted has no code of its own. A code other than 0 still counts as an answer,
    // as when systemctl reports an inactive service.
    if (!saida.bIniciou)
        return QStringLiteral("não foi possível executar");
    if (!saida.bNoTempo)
        return QStringLiteral("sem resposta no tempo limite: interrompido");
    return QStringLiteral("respondeu (código %1)").arg(saida.iCodigo);
}

QList<TComando> Comandos(const QString& sNomePC)
{
    // Program and arguments are kept apart, so the computer's name travels as one argument of
    // getent and is not joined into a command line. The entries only query the system.
    return {
        {QStringLiteral("Nome do computador"), QStringLiteral("hostname"), {}},
        {QStringLiteral("Endereços IP"), QStringLiteral("ip"), {QStringLiteral("-4"), QStringLiteral("addr"), QStringLiteral("show")}},
        {QStringLiteral("Rotas"), QStringLiteral("ip"), {QStringLiteral("route"), QStringLiteral("show")}},
        {QStringLiteral("Nome na rede"), QStringLiteral("getent"), {QStringLiteral("hosts"), sNomePC}},
        {QStringLiteral("Serviço do Firebird"), QStringLiteral("systemctl"), {QStringLiteral("is-active"), SystemOps::kServicoFirebird}},
        {QStringLiteral("Portas em escuta"), QStringLiteral("ss"), {QStringLiteral("-ltn")}},
    };
}

// Runs the commands one after the other and gives the results in the same order, one per command,
// also for those that failed. limiteMs applies to each command and not to the list: six commands
// at 5000 ms may take about 30 seconds, during which the caller waits.
QList<TResultado> Executa(SystemOps::ISystemOps& ops, const QList<TComando>& comandos, int limiteMs)
{
    QList<TResultado> r;
    for (const TComando& c : comandos) {
        QElapsedTimer t;
        t.start();
        TResultado res;
        res.comando = c;
        res.saida = ops.Executa(c.sPrograma, c.argumentos, limiteMs);
        res.ms = t.elapsed();
        r << res;
    }
    return r;
}

} // namespace DiagnosticoRede
