#include "app/zavorhelp/Ajuda.h"

#include "core/Utf8.h"
#include "database/FbApi.h"
#include "platform/Processos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSettings>

#include <stdexcept>

namespace ZavorHelp {

const QList<TEdicao>& Edicoes()
{
    static const QList<TEdicao> e = {
        {"QUELLOX", "QUELLOX.Exe", "Quellox.Exe.Old"},   {"GALVIN", "Galvin.Exe", "Galvin.Exe.Old"},
        {"KELBRIN", "Kelbrin.Exe", "Kelbrin.Exe.Old"},   {"BOLMAZIN", "Bolmazin.Exe", "Bolmazin.Exe.Old"},
        {"FENTRA", "Fentra.Exe", "Fentra.Exe.Old"},      {"DASVORNEL", "Dasvornel.Exe", "Dasvornel.Exe.Old"},
        {"AUTOZAVOR", "AUTOZAVOR.Exe", "AUTOZAVOR.Exe.Old"}, {"QUELLOXBOX", "ZAVOR.Exe", "ZAVOR.Exe.Old"},
    };
    return e;
}

QList<TPastaMotor> PastasMotor()
{
    // The packaged engines, oldest first; the program runs on the 3.0 series.
    QList<TPastaMotor> r;
    for (const char* v : {"2.5", "3.0", "4.0", "5.0"})
        for (const char* base : {"usr/lib/x86_64-linux-gnu/firebird/", "usr/lib/firebird/"})
            r << TPastaMotor{QString::fromLatin1(base) + QString::fromLatin1(v), qstrcmp(v, "3.0") == 0};
    return r;
}

bool DataCorreta(const QString& sFormato)
{
    // The program reads a typed date as day/month/year, the year of two digits or four.
    const QStringList partes = sFormato.toUpper().split(QLatin1Char('/'));
    if (partes.size() != 3)
        return false;
    const auto um = [](const QString& p, QChar c, int de, int ate) {
        return p.size() >= de && p.size() <= ate && p.count(c) == p.size();
    };
    const QString& ano = partes[2];
    return um(partes[0], QLatin1Char('D'), 1, 2) && um(partes[1], QLatin1Char('M'), 1, 2)
           && (ano.size() == 2 || ano.size() == 4) && (um(ano, QLatin1Char('Y'), 2, 4) || um(ano, QLatin1Char('A'), 2, 4));
}

bool TelaCorreta(const QSize& tela)
{
    return tela.width() >= 1024 && tela.height() >= 768;
}

QString FormatoDataSistema()
{
    return QLocale::system().dateFormat(QLocale::ShortFormat);
}

QSize TamanhoTelaPrimaria()
{
    const QScreen* tela = QGuiApplication::primaryScreen();
    // The physical pixels, as the rule counts them, whatever the scaling of the desktop.
    return tela ? tela->size() * tela->devicePixelRatio() : QSize();
}

namespace {

// ZavorHelp.ini beside the utility, or the file ZAVOR_HELP_INI names (a support session's own).
QSettings* configPrograma()
{
    static QSettings ini(qEnvironmentVariable("ZAVOR_HELP_INI",
                                              QCoreApplication::applicationDirPath() + QStringLiteral("/ZavorHelp.ini")),
                         QSettings::IniFormat);
    return &ini;
}

} // namespace

TAmbiente TAmbiente::DoPrograma()
{
    TAmbiente a;
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QSettings& ini = *configPrograma();
    a.sRaiz = env.value(QStringLiteral("ZAVOR_HELP_RAIZ"),
                        ini.value(QStringLiteral("Pastas/Raiz"), QFileInfo(QCoreApplication::applicationDirPath()).path()).toString());
    a.sRaizSistema = ini.value(QStringLiteral("Pastas/Sistema"), a.sRaizSistema).toString();
    a.sSystemctl = ini.value(QStringLiteral("Banco/Systemctl"), a.sSystemctl).toString();
    a.sServico = ini.value(QStringLiteral("Banco/Servico"), a.sServico).toString();
    a.sServidor = ini.value(QStringLiteral("Banco/Servidor"), a.sServidor).toString();
    a.solta = [](const QString& p, const QStringList& args) { return Processos::Solta(p, args); };
    return a;
}

TFabricante TFabricante::DoPrograma()
{
    TFabricante f;
    QSettings& ini = *configPrograma();
    f.sTelefones = ini.value(QStringLiteral("Fabricante/Telefones"), f.sTelefones).toString();
    f.sEmpresa = ini.value(QStringLiteral("Fabricante/Empresa"), f.sEmpresa).toString();
    f.sManualPassoAPasso = ini.value(QStringLiteral("Fabricante/ManualPassoAPasso"), f.sManualPassoAPasso).toString();
    f.sGuiaReferencias = ini.value(QStringLiteral("Fabricante/GuiaReferencias"), f.sGuiaReferencias).toString();
    return f;
}

TAjuda::TAjuda(TAmbiente ambiente, IRespostas& respostas, TFabricante fabricante)
    : m_amb(std::move(ambiente)), m_resp(respostas), m_fab(std::move(fabricante))
{
    for (int i = 0; i < Edicoes().size(); ++i)
        m_edicoes << false;
    if (!m_amb.solta)
        m_amb.solta = [](const QString& p, const QStringList& args) { return Processos::Solta(p, args); };
}

QString TAjuda::ArquivoEm(const QString& sPasta, const QString& sNome)
{
    const QDir d(sPasta);
    for (const QString& n : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (n.compare(sNome, Qt::CaseInsensitive) == 0)
            return d.filePath(n);
    return d.filePath(sNome);
}

QString TAjuda::PastaDe(const QString& sTexto) const
{
    if (m_amb.sRaiz.isEmpty() || sTexto.isEmpty())
        return {};
    const QString p = ArquivoEm(m_amb.sRaiz, sTexto);
    return QFileInfo(p).isDir() ? p : QString();
}

int TAjuda::indiceEscolhido() const
{
    return m_edicoes.indexOf(true);
}

QString TAjuda::Escolhida() const
{
    const int i = indiceEscolhido();
    return i < 0 ? QString() : QString::fromLatin1(Edicoes().at(i).sTexto);
}

QString TAjuda::PastaEscolhida() const
{
    return PastaDe(Escolhida());
}

void TAjuda::mostraFazendo(const QString& t)
{
    if (fazendo)
        fazendo(t);
}

void TAjuda::processa()
{
    if (processaEventos)
        processaEventos();
}

QStringList TAjuda::Inicia(const QStringList& argumentos)
{
    // No firewall exception is added: the utility listens on nothing.
    m_sFechaOK = argumentos.value(0);
    m_bExist = false;
    QStringList achadas;
    for (int i = 0; i < Edicoes().size(); ++i) {
        const QString texto = QString::fromLatin1(Edicoes().at(i).sTexto);
        m_edicoes[i] = !PastaDe(texto).isEmpty();
        if (m_edicoes[i]) {
            m_bExist = true;
            achadas << texto;
        }
    }
    return achadas;
}

TAjuda::TEstado TAjuda::Escolhe(const QString& sTexto)
{
    for (int i = 0; i < Edicoes().size(); ++i)
        m_edicoes[i] = QString::fromLatin1(Edicoes().at(i).sTexto) == sTexto;
    return Verifica();
}

bool TAjuda::ServicoRodando() const
{
    const Processos::TExecucao r =
        Processos::Executa(m_amb.sSystemctl, {QStringLiteral("is-active"), m_amb.sServico}, m_amb.iEsperaComandoMs);
    return r.Ok();
}

int TAjuda::ConexoesAbertas(const QString& sBanco, const QString& sSenha) const
{
    fb::Credenciais c;
    c.senha = sSenha;
    const QString nome = m_amb.sServidor.isEmpty() ? sBanco : m_amb.sServidor + QLatin1Char(':') + sBanco;
    return fb::OutrasConexoes(nome, c);
}

TAjuda::TEstado TAjuda::Verifica()
{
    mostraFazendo(s("Verificando Sistema..."));
    m_estado.bData = !DataCorreta(m_amb.formatoData ? m_amb.formatoData() : QString());
    processa();
    m_estado.bMonitor = !TelaCorreta(m_amb.tamanhoTela ? m_amb.tamanhoTela() : QSize());
    processa();
    const QString pasta = PastaEscolhida();
    m_sRodaFirebird = indiceEscolhido() < 0 || pasta.isEmpty() ? QString() : ArquivoEm(pasta, QStringLiteral("Firebird20.txt"));
    if (!m_sRodaFirebird.isEmpty() && QFileInfo::exists(m_sRodaFirebird)) {
        m_estado.bFirebirdVisivel = true;
        m_estado.bFirebird = !ServicoRodando();
        for (const TPastaMotor& c : PastasMotor()) {
            const QString p = QDir(m_amb.sRaizSistema).filePath(c.sPasta);
            if (QFileInfo(p).isDir())
                m_sDir = p;
        }
        bool aceita = false;
        for (const TPastaMotor& c : PastasMotor())
            if (c.bAceita && !m_sDir.isEmpty() && QDir(m_amb.sRaizSistema).filePath(c.sPasta) == m_sDir)
                aceita = true;
        m_estado.bVersao = !aceita;
    } else {
        m_estado.bFirebirdVisivel = false;
        m_estado.bFirebird = false;
        m_estado.bVersao = false;
    }
    if (!m_estado.Problemas()) {
        if (m_sFechaOK == QLatin1String("STOPONOK")) {
            processa();
            m_bEncerrar = true;
            if (encerra)
                encerra();
        }
        if (bBotao)
            m_resp.Aviso(s("Nenhum problema encontrado."), s("Aviso"));
        bBotao = false;
    }
    mostraFazendo(QString());
    return m_estado;
}

void TAjuda::Corrige()
{
    if (!m_estado.Problemas()) {
        m_resp.Aviso(s("Nenhum problema encontrado."), s("Aviso"));
        return;
    }
    mostraFazendo(s("Corrigindo problemas..."));
    bool alterouData = false;
    if (m_estado.bData) {
        if (m_resp.Pergunta(s("Deseja que o sistema tente alterar automaticamente o formato de data do Windows para DD/MM/AAAA?\r"
                              "Essa configuração é necessária para um bom funcionamento do sistema ZAVOR."),
                            s("Pergunta"))
            && m_amb.alteraFormatoData && m_amb.alteraFormatoData(QStringLiteral("dd/MM/yyyy"))) {
            alterouData = true;
            m_resp.Aviso(s("Formato de data do sistema alterado com sucesso!"), s("Aviso"));
        } else if (abreJanelaData) {
            abreJanelaData();
        }
    }
    if (m_estado.bMonitor && abreJanelaResolucao)
        abreJanelaResolucao();
    if (m_estado.bVersao) {
        m_resp.Aviso(s("Foi detectada a instalação de uma versão do Firebird diferente de 2.0 em seu Windows. \r"
                       "Isso pode impedir o sistema ZAVOR de funcionar."),
                     s("Aviso"));
        // The engine is the system's package: it is replaced through the package manager, never by
        // deleting its folder (which holds the security database and may serve other programs).
        if (m_resp.Pergunta(s("O sistema pode tentar desinstalar o Firebird encontrado automaticamente e instalar o Firebird 2.0.\r"
                              "Deseja continuar?"),
                            s("Pergunta")))
            m_resp.Aviso(s("A troca do Firebird é feita pelo gerenciador de pacotes do sistema: remova a versão encontrada"
                           "%1 e instale o pacote firebird3.0-server.\rNenhum arquivo foi apagado.\r"
                           "Em caso de dúvida, entre em contato com a ZAVOR Informática pelos Telefones:\r%2")
                             .arg(m_sDir.isEmpty() ? QString() : s(" (%1)").arg(m_sDir), m_fab.sTelefones),
                         s("Aviso"));
    }
    if (m_estado.bFirebird) {
        // Started through the service manager: nothing is killed, so no station's work is cut.
        const Processos::TExecucao r =
            Processos::Executa(m_amb.sSystemctl, {QStringLiteral("start"), m_amb.sServico}, m_amb.iEsperaComandoMs);
        if (!r.Ok())
            m_resp.Aviso(s("Não foi possível iniciar o Firebird 2.0 ."), s("Aviso"));
    }
    if (alterouData) {
        m_resp.Aviso(s("É necessário fechar o ZAVOR-HELP para que as configurações tenham efeito. \r"
                       "Abra-o novamente para verificar se os problemas foram resolvidos."),
                     s("Aviso"));
        m_bEncerrar = true;
        if (encerra)
            encerra();
        bBotao = false;
        Verifica();
    }
    mostraFazendo(QString());
    bBotao = false;
    Verifica();
}

bool TAjuda::AbrePasta()
{
    const QString pasta = PastaEscolhida();
    return !pasta.isEmpty() && m_amb.solta(QStringLiteral("xdg-open"), {pasta});
}

void TAjuda::UsaFirebirdEmbutido()
{
    if (!m_bExist) {
        m_resp.Aviso(s("Nenhum sistema ZAVOR foi encontrado!\rNão é possível executar essa função."), QString());
        return;
    }
    const QString pasta = PastaEscolhida();
    if (!pasta.isEmpty()) {
        const QString marcador = ArquivoEm(pasta, QStringLiteral("Firebird20.txt"));
        if (QFileInfo::exists(marcador) && !QFile::remove(marcador)) {
            m_resp.Aviso(s("Não foi possível apagar o arquivo %1.").arg(QDir::toNativeSeparators(marcador)), s("Aviso"));
            return;
        }
    }
    m_resp.Aviso(s("Sistema configurado para uso do Firebird embutido."), s("Aviso"));
}

void TAjuda::CriaMarcador(bool bFirebird21)
{
    if (!m_bExist) {
        m_resp.Aviso(s("Nenhum sistema ZAVOR encontrado no computador para utilizar essa função."), s("Aviso"));
        return;
    }
    const QString pasta = PastaEscolhida();
    const QString marcador = ArquivoEm(pasta, bFirebird21 ? QStringLiteral("F21.txt") : QStringLiteral("Firebird20.txt"));
    if (QFileInfo::exists(marcador)) {
        m_resp.Aviso(s("Arquivo já existe!!!"), s("Aviso"));
        return;
    }
    QFile f(marcador);
    if (pasta.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        m_resp.Aviso(s("Não foi possível criar o arquivo %1: %2").arg(QDir::toNativeSeparators(marcador), f.errorString()),
                     s("Erro"));
        return;
    }
    f.close();
    m_resp.Aviso(s("Arquivo criado com sucesso!!!"), s("Aviso"));
}

void TAjuda::ApagaZvnetwork()
{
    if (!m_bExist) {
        m_resp.Aviso(s("Nenhum sistema ZAVOR foi encontrado. Não é possível executar essa função."), QString());
        return;
    }
    const QString pasta = PastaEscolhida();
    const QString arq = pasta.isEmpty() ? QString() : ArquivoEm(pasta, QStringLiteral("zvnetwork.net"));
    if (arq.isEmpty() || !QFileInfo::exists(arq)) {
        m_resp.Aviso(s("O arquivo: ZVNETWORK.NET - não foi localizado."), s("Aviso"));
        return;
    }
    if (!QFile::remove(arq)) {
        m_resp.Aviso(s("Não foi possível apagar o arquivo: ZVNETWORK.NET."), s("Aviso"));
        return;
    }
    m_resp.Aviso(s("Arquivo: ZVNETWORK.NET - apagado."), s("Aviso"));
}

void TAjuda::DesfazRestauracao()
{
    const QString pasta = PastaEscolhida();
    if (pasta.isEmpty() || !QFileInfo::exists(ArquivoEm(pasta, QStringLiteral("Firebird20.txt")))) {
        m_resp.Aviso(s("Essa função não está disponível para usuários da versão embutida do firebird.\r"
                       "Entre em contato com a ZAVOR Informática!"),
                     QString());
        return;
    }
    const QString backup = ArquivoEm(pasta, QStringLiteral("beforeRest.CDB"));
    if (!QFileInfo::exists(backup)) {
        m_resp.Aviso(s("Nenhum arquivo de restauração encontrado."), s("Aviso"));
        return;
    }
    if (!m_resp.Pergunta(s("ATENÇÃO!!!\rESSA OPERAÇÃO RETORNARÁ O BANCO DE DADOS PARA O MOMENTO ANTES DA ULTÍMA RESTAURAÇÃO DE "
                           "BACKUP. SÓ RESPONDA SIM CASO TENHA CERTEZA SOBRE ESSA OPERAÇÃO.\rDESEJA RESTAURAR O BANCO DE DADOS?"),
                         s("AVISO - ATENÇÃO")))
        return;
    mostraFazendo(s("Restaurando Banco de dados..."));
    const QString pastaDB = ArquivoEm(pasta, QStringLiteral("DB"));
    const QString banco = ArquivoEm(pastaDB, QStringLiteral("ZAVOR.CDB"));
    auto termina = [this] {
        mostraFazendo(QString());
        processa();
    };
    if (!QFileInfo::exists(banco)) {
        termina();
        m_resp.Aviso(s("Banco de dados não foi encontrado."), s("Aviso"));
        return;
    }
    const QString senha = m_amb.senhaBD ? m_amb.senhaBD() : QString();
    if (senha.isEmpty()) {
        termina();
        m_resp.Aviso(s("A senha do administrador do banco de dados não foi informada. Nada foi alterado."), s("Aviso"));
        return;
    }
    const QString absBanco = QFileInfo(banco).absoluteFilePath();
    // A station still at work would see its database replaced under it: the undo waits for all of
    // them to close the program. Asked again right before the files change places.
    auto estacoes = [&](int& n) {
        try {
            n = ConexoesAbertas(absBanco, senha);
            return true;
        } catch (const std::exception& e) {
            termina();
            m_resp.Aviso(s("Não foi possível verificar as conexões ao banco de dados:\r%1").arg(QString::fromStdString(e.what())),
                         s("Erro"));
            return false;
        }
    };
    auto recusa = [&](int n) {
        termina();
        m_resp.Aviso(s("Existem %1 conexões abertas ao banco de dados.\rFeche o sistema ZAVOR em todos os computadores e tente "
                       "novamente. Nada foi alterado.")
                         .arg(n),
                     s("Aviso"));
    };
    int n = 0;
    if (!estacoes(n))
        return;
    if (n > 0) {
        recusa(n);
        return;
    }
    // Restored beside the database first: a restore that fails leaves the database as it was.
    const QString novo = absBanco + QStringLiteral(".restaurando");
    QFile::remove(novo);
    fb::Credenciais c;
    c.senha = senha;
    try {
        fb::Restaura(m_amb.sServidor, QFileInfo(backup).absoluteFilePath(), novo, c, 4096, 3000, [this](const QString& linha) {
            mostraFazendo(linha.trimmed());
            processa();
        });
    } catch (const std::exception& e) {
        QFile::remove(novo);
        termina();
        m_resp.Aviso(s("A restauração falhou; o banco de dados não foi alterado.\r%1").arg(QString::fromStdString(e.what())), s("Erro"));
        return;
    }
    if (!estacoes(n)) {
        QFile::remove(novo);
        return;
    }
    if (n > 0) {
        QFile::remove(novo);
        recusa(n);
        return;
    }
    // The replaced database is kept under another name, so the undo itself can be undone.
    const QString desfeito = absBanco + QStringLiteral(".desfeito");
    QFile::remove(desfeito);
    if (!QFile::rename(absBanco, desfeito)) {
        QFile::remove(novo);
        termina();
        m_resp.Aviso(s("Não foi possível substituir o banco de dados %1; nada foi alterado.").arg(QDir::toNativeSeparators(absBanco)),
                     s("Erro"));
        return;
    }
    if (!QFile::rename(novo, absBanco)) {
        QFile::rename(desfeito, absBanco);
        QFile::remove(novo);
        termina();
        m_resp.Aviso(s("Não foi possível substituir o banco de dados %1; nada foi alterado.").arg(QDir::toNativeSeparators(absBanco)),
                     s("Erro"));
        return;
    }
    termina();
    m_resp.Aviso(s("Sistema restaurado com sucesso. Abra-o novamente para verificar seus dados."), s("Aviso"));
}

void TAjuda::RestauraExecutavel()
{
    if (!m_resp.Pergunta(s("O ZAVOR-HELP tentará corrigir o problema automaticamente.\rCaso esse procedimento não resolva o problema, "
                           "entre em\rcontato com a ZAVOR Informática pelos Telefones:\r") +
                             m_fab.sTelefones + s(".\r\rDeseja continuar?"),
                         s("Pergunta")))
        return;
    const int escolhida = indiceEscolhido();
    bool achou = false;
    QStringList passos;
    auto avisaPassos = [&](const QString& fim) {
        QStringList linhas = passos;
        if (!fim.isEmpty())
            linhas << fim;
        if (!linhas.isEmpty())
            m_resp.Aviso(linhas.join(QLatin1Char('\r')), s("Aviso"));
    };
    // The six older editions only when chosen; QUELLOX and QUELLOXBOX whatever the choice.
    const QList<int> ordem = {1, 2, 4, 3, 5, 6, 0, 7};
    for (int i : ordem) {
        if (i != 0 && i != 7 && i != escolhida)
            continue;
        const TEdicao& e = Edicoes().at(i);
        const QString pasta = PastaDe(QString::fromLatin1(e.sTexto));
        if (pasta.isEmpty())
            continue;
        QString exe = ArquivoEm(pasta, QString::fromLatin1(e.sExecutavel));
        if (!QFileInfo::exists(exe)) {
            // Here the programs carry no extension.
            const QString semExt = ArquivoEm(pasta, QFileInfo(QString::fromLatin1(e.sExecutavel)).completeBaseName());
            if (!QFileInfo(semExt).isFile())
                continue;
            exe = semExt;
        }
        achou = true;
        const QString antigo = ArquivoEm(pasta, QFileInfo(exe).fileName() + QStringLiteral(".Old"));
        if (!QFileInfo::exists(antigo)) {
            avisaPassos(s("O arquivo %1 não foi localizado.\rEntre em contato com a ZAVOR Informática.").arg(QString::fromLatin1(e.sNaMensagem)));
            return;
        }
        const QString nome = QFileInfo(exe).fileName();
        if (!QFile::remove(exe)) {
            avisaPassos(s("Não foi possível apagar o arquivo %1.\rEntre em contato com a ZAVOR Informática.").arg(nome));
            return;
        }
        passos << s("%1 apagado.").arg(nome);
        if (!QFile::rename(antigo, exe)) {
            avisaPassos(s("Não foi possível renomear o arquivo %1 para %2.\rEntre em contato com a ZAVOR Informática.")
                            .arg(QFileInfo(antigo).fileName(), nome));
            return;
        }
        passos << s("%1 renomeado para %2.").arg(QFileInfo(antigo).fileName(), nome);
        if (m_amb.solta(exe, {}))
            passos << s("%1 iniciado.").arg(nome);
        else
            passos << s("Não foi possível iniciar %1.").arg(nome);
    }
    if (!achou) {
        m_resp.Aviso(s("Nenhum sistema ZAVOR encontrado."), s("Aviso"));
        return;
    }
    avisaPassos(QString());
}

} // namespace ZavorHelp
