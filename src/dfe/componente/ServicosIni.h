#pragma once
// The services ini held in memory: sections of "key=value" lines, ";" comment lines. Section and
// key names are found ignoring letter case; the keys of a section keep their order and spelling,
// for the version scan that compares the service-name prefix exactly.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TIniServicos {
public:
    void Carregar(const QStringList& linhas);
    void Limpar() { m_secoes.clear(); }
    bool SecaoExiste(const QString& secao) const;
    // Empty when the section or the key is missing.
    QString Ler(const QString& secao, const QString& chave) const;
    // The key names of a section, as written.
    QStringList Chaves(const QString& secao) const;

    // The text of the embedded services resource by name (letter case ignored); raises
    // EZvDFeException when there is none.
    static QByteArray LerRecurso(const QString& nome);

private:
    struct Secao {
        QString nome;
        QList<QPair<QString, QString>> valores;
    };
    const Secao* acha(const QString& secao) const;
    QList<Secao> m_secoes;
};
