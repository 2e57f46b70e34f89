#pragma once
// The emission module's engine ini file as the Windows program wrote it: sections in brackets,
// "Key=Value" lines, CR LF, Windows-1252, Booleans as "1"/"0" and integers as decimal text.
// QSettings spells Booleans and escapes values its own way, so the file is read and written here.
// Writing a key replaces its value where it stands and keeps every other line of the file;
// names of sections and keys are matched without regard to case, as Windows does.
#include <QList>
#include <QString>

class TIniNFe {
public:
    // The file's contents (none when it does not exist or cannot be read).
    explicit TIniNFe(const QString& sArquivo);

    QString LeTexto(const QString& sSecao, const QString& sChave, const QString& sPadrao = {}) const;
    int LeInteiro(const QString& sSecao, const QString& sChave, int iPadrao) const;
    bool LeBooleano(const QString& sSecao, const QString& sChave, bool bPadrao) const;
    bool Existe(const QString& sSecao, const QString& sChave) const;

    void EscreveTexto(const QString& sSecao, const QString& sChave, const QString& sValor);
    void EscreveInteiro(const QString& sSecao, const QString& sChave, int iValor);
    void EscreveBooleano(const QString& sSecao, const QString& sChave, bool bValor);

    // Written whole under a temporary name and renamed into place; false when it could not be.
    bool Grava() const;

private:
    struct Secao {
        QString nome;
        QList<QPair<QString, QString>> chaves;
    };
    const QPair<QString, QString>* acha(const QString& sSecao, const QString& sChave) const;
    QString m_arquivo;
    QList<Secao> m_secoes;
};
