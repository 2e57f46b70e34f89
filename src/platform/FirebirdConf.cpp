#include "platform/FirebirdConf.h"

#include "core/Instalacao.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

namespace FirebirdConf {

namespace {

const QByteArray kChaveConf = QByteArrayLiteral("RemoteServicePort");

QByteArray semFimDeLinhaConf(const QByteArray& l)
{
    QByteArray r = l;
    while (r.endsWith('\n') || r.endsWith('\r'))
        r.chop(1);
    return r;
}

// The value of an active port line ("RemoteServicePort = 3051 # ..."), or null when the line is
// no such line (a comment, another key, a key that merely starts the same).
QByteArray valorAtivoConf(const QByteArray& linha)
{
    const QByteArray l = semFimDeLinhaConf(linha).trimmed();
    if (l.isEmpty() || l.startsWith('#'))
        return {};
    if (l.size() < kChaveConf.size() || qstrnicmp(l.constData(), kChaveConf.constData(), kChaveConf.size()) != 0)
        return {};
    const QByteArray resto = l.mid(kChaveConf.size()).trimmed();
    if (!resto.startsWith('='))
        return {};
    QByteArray v = resto.mid(1);
    const int cerquilha = v.indexOf('#');
    if (cerquilha >= 0)
        v.truncate(cerquilha);
    return v.trimmed().isNull() ? QByteArray("") : v.trimmed();
}

// A commented port line ("#RemoteServicePort = 3050", "# RemoteServicePort = 3050").
bool comentadaConf(const QByteArray& linha)
{
    QByteArray l = semFimDeLinhaConf(linha).trimmed();
    if (!l.startsWith('#'))
        return false;
    while (l.startsWith('#'))
        l = l.mid(1).trimmed();
    return l.size() >= kChaveConf.size() && qstrnicmp(l.constData(), kChaveConf.constData(), kChaveConf.size()) == 0
           && l.mid(kChaveConf.size()).trimmed().startsWith('=');
}

// The lines with their own ends, so that the text is put back byte for byte.
QList<QByteArray> linhasConf(const QByteArray& texto)
{
    QList<QByteArray> r;
    qsizetype i = 0;
    while (i < texto.size()) {
        const qsizetype fim = texto.indexOf('\n', i);
        const qsizetype ate = fim < 0 ? texto.size() : fim + 1;
        r << texto.mid(i, ate - i);
        i = ate;
    }
    return r;
}

QByteArray fimDeConf(const QByteArray& linha)
{
    if (linha.endsWith("\r\n"))
        return "\r\n";
    return linha.endsWith('\n') ? QByteArray("\n") : QByteArray();
}

} // namespace

QString Caminho()
{
    return Instalacao::Config(QStringLiteral("Firebird/Conf"), kCaminhoPadrao).toString();
}

TPorta LePorta(const QByteArray& texto)
{
    TPorta p;
    p.bArquivo = true;
    // The server takes the last value a key is given.
    for (const QByteArray& l : linhasConf(texto)) {
        const QByteArray v = valorAtivoConf(l);
        if (v.isNull())
            continue;
        p.bAtiva = true;
        bool ok = false;
        const int n = v.toInt(&ok);
        p.sPorta = ok ? QString::number(n) : QString::number(kPortaPadrao);
    }
    return p;
}

TPorta LePortaDoArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return LePorta(f.readAll());
}

QString ValidaPorta(const QString& texto, int* porta)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        return QStringLiteral("A porta informada deve ser um número inteiro.");
    if (n < 1 || n > 65535)
        return QStringLiteral("A porta informada deve estar entre 1 e 65535.");
    if (porta)
        *porta = n;
    return {};
}

QString LinhaDaPorta(int porta)
{
    return QStringLiteral("RemoteServicePort = %1").arg(porta);
}

QByteArray ComPorta(const QByteArray& texto, int porta)
{
    QList<QByteArray> ls = linhasConf(texto);
    const QByteArray nova = LinhaDaPorta(porta).toLatin1();
    bool trocou = false;
    for (QByteArray& l : ls) {
        if (!valorAtivoConf(l).isNull()) {
            l = nova + fimDeConf(l);
            trocou = true;
        }
    }
    if (!trocou) {
        for (QByteArray& l : ls) {
            if (comentadaConf(l)) {
                l = nova + fimDeConf(l);
                trocou = true;
                break;
            }
        }
    }
    if (!trocou) {
        const QByteArray fim = ls.isEmpty() ? QByteArray("\n") : (fimDeConf(ls.first()).isEmpty() ? QByteArray("\n") : fimDeConf(ls.first()));
        if (!ls.isEmpty() && fimDeConf(ls.last()).isEmpty())
            ls.last() += fim;
        ls << nova + fim;
    }
    return ls.join();
}

TAlteracao AlteraPorta(const QString& caminho, const QString& novaPorta)
{
    TAlteracao r;
    int porta = 0;
    r.sMensagem = ValidaPorta(novaPorta, &porta);
    if (!r.sMensagem.isEmpty()) {
        r.resultado = TAlteracao::PortaInvalida;
        return r;
    }
    r.sLinha = LinhaDaPorta(porta);
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        r.resultado = TAlteracao::Ilegivel;
        r.sMensagem = QStringLiteral("Não foi possível ler o arquivo de configuração do Firebird (%1). Nada foi alterado.\n"
                                     "Verifique se o servidor Firebird 3 está instalado e, como administrador, deixe no arquivo a linha:\n%2")
                          .arg(caminho, r.sLinha);
        return r;
    }
    const QByteArray antes = f.readAll();
    f.close();
    struct stat st {};
    const bool temStat = ::stat(QFile::encodeName(caminho).constData(), &st) == 0;
    const QByteArray depois = ComPorta(antes, porta);
    QSaveFile novo(caminho);
    // Written beside the file and renamed over it: a stop halfway leaves the old file whole.
    novo.setDirectWriteFallback(false);
    if (!novo.open(QIODevice::WriteOnly) || novo.write(depois) != depois.size() || !novo.commit()) {
        r.resultado = TAlteracao::SemPermissao;
        r.sMensagem = QStringLiteral("Este usuário não pode alterar o arquivo %1.\n"
                                     "Como administrador, deixe no arquivo a linha:\n%2\n"
                                     "no lugar da linha RemoteServicePort que já existir (comentada ou não), "
                                     "e reinicie o serviço do Firebird (systemctl restart firebird3.0).")
                          .arg(caminho, r.sLinha);
        return r;
    }
    // The server reads the file as its own user: the new file keeps the old one's owner and mode.
    if (temStat) {
        const QByteArray nome = QFile::encodeName(caminho);
        if (::chown(nome.constData(), st.st_uid, st.st_gid) != 0) {
            // Only root may give it away; a user who owns the file keeps it as it was.
        }
        ::chmod(nome.constData(), st.st_mode & 07777);
    }
    if (LePortaDoArquivo(caminho).sPorta != QString::number(porta) || !LePortaDoArquivo(caminho).bAtiva) {
        r.resultado = TAlteracao::NaoConfirmada;
        r.sMensagem = QStringLiteral("O arquivo %1 foi gravado, mas não mostra a nova porta. Deixe nele a linha:\n%2").arg(caminho, r.sLinha);
        return r;
    }
    r.resultado = TAlteracao::Gravada;
    r.sMensagem.clear();
    return r;
}

} // namespace FirebirdConf
