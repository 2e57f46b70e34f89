#pragma once
// The support utility's tests: a machine of their own (an editions' root, a system root with
// engine folders, a stand-in for the service manager's command) and the answers to its notices.
#include "app/zavorhelp/Ajuda.h"
#include "core/Utf8.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSize>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The notices as they came, and the questions answered in turn from a script (No once it ends).
class TRespostasRoteiro : public ZavorHelp::IRespostas {
public:
    QList<QPair<QString, QString>> avisos;   // text, title
    QStringList perguntas;
    QList<bool> roteiro;

    void Aviso(const QString& sTexto, const QString& sTitulo) override { avisos << qMakePair(sTexto, sTitulo); }
    bool Pergunta(const QString& sTexto, const QString&) override
    {
        perguntas << sTexto;
        return roteiro.isEmpty() ? false : roteiro.takeFirst();
    }
    QStringList Textos() const
    {
        QStringList r;
        for (const auto& a : avisos)
            r << a.first;
        return r;
    }
    QString Ultimo() const { return avisos.isEmpty() ? QString() : avisos.last().first; }
};

// A machine: editions under raiz/zavor, engine folders under raiz/sistema, and a systemctl of its
// own that writes its arguments to a log and answers with the code kept in a file.
class TMaquina {
public:
    TMaquina()
    {
        QDir().mkpath(Raiz());
        QDir().mkpath(Sistema());
        m_systemctl = m_dir.filePath(QStringLiteral("systemctl"));
        QFile f(m_systemctl);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho \"$@\" >> \"$(dirname \"$0\")/systemctl.log\"\n"
                "exit $(cat \"$(dirname \"$0\")/systemctl.$1\" 2>/dev/null || echo 0)\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        Servico(true);
    }
    QString Raiz() const { return m_dir.filePath(QStringLiteral("zavor")); }
    QString Sistema() const { return m_dir.filePath(QStringLiteral("sistema")); }
    // An edition's folder, made in the case given.
    QString Edicao(const QString& pasta) const
    {
        const QString p = Raiz() + QLatin1Char('/') + pasta;
        QDir().mkpath(p);
        return p;
    }
    void Arquivo(const QString& caminho, const QByteArray& conteudo = {}) const
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
        f.write(conteudo);
    }
    // An executable that leaves a file named after itself plus ".rodou" when run.
    void Executavel(const QString& caminho) const
    {
        Arquivo(caminho, "#!/bin/sh\ntouch \"$0.rodou\"\n");
        QFile(caminho).setPermissions(QFile(caminho).permissions() | QFileDevice::ExeOwner);
    }
    void Motor(const QString& relativo) const { QDir().mkpath(Sistema() + QLatin1Char('/') + relativo); }
    // The exit code of a subcommand ("is-active", "start"); 0 when none was given.
    void Codigo(const char* sub, int codigo) const
    {
        QFile f(m_dir.filePath(QStringLiteral("systemctl.") + QString::fromLatin1(sub)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(codigo));
    }
    void Servico(bool bRodando) const { Codigo("is-active", bRodando ? 0 : 3); }
    QString LogSystemctl() const
    {
        QFile f(m_dir.filePath(QStringLiteral("systemctl.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // What the utility reads of this machine: a right date format and screen unless changed.
    ZavorHelp::TAmbiente Ambiente() const
    {
        ZavorHelp::TAmbiente a;
        a.sRaiz = Raiz();
        a.sRaizSistema = Sistema();
        a.sSystemctl = m_systemctl;
        a.formatoData = [this] { return formato; };
        a.tamanhoTela = [this] { return tela; };
        a.iEsperaComandoMs = 30000;
        return a;
    }
    QString formato = QStringLiteral("dd/MM/yyyy");
    QSize tela{1024, 768};

private:
    QTemporaryDir m_dir;
    QString m_systemctl;
};
