#pragma once
// The engine's data files (the city list and one file per provider) held in memory. Their rules
// differ from the services ini's: a byte-order mark selects UTF-8 or UTF-16, a file without one
// is Windows-1252; every line loses blanks and control characters at both ends, and so do a
// section name and both sides of the first "="; empty lines and lines that begin with ";" are
// skipped; section and key names compare ignoring case; a repeated section or key: the last one
// counts. A line that opens a section but is no section ("[Geral", "[]") is kept as a fault for
// the caller to report, since it would silently move the keys below it.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace zvnfs {

class TIniNFSe {
public:
    struct TLinhaInvalida {
        int Linha = 0; // from 1
        QString Texto;
    };

    void Carregar(const QByteArray& bytes);
    // False when the file cannot be read.
    bool CarregarArquivo(const QString& arquivo);

    const QList<TLinhaInvalida>& LinhasInvalidas() const { return m_invalidas; }
    bool SecaoExiste(const QString& secao) const;
    bool ChaveExiste(const QString& secao, const QString& chave) const;
    // The value, or padrao when the key is missing (a key written empty reads empty).
    QString LerTexto(const QString& secao, const QString& chave, const QString& padrao = QString()) const;
    // A decimal integer; padrao when the key is missing or holds no integer.
    int LerInteiro(const QString& secao, const QString& chave, int padrao) const;
    // Any integer: non-zero is true; padrao as for LerInteiro.
    bool LerBool(const QString& secao, const QString& chave, bool padrao) const;
    // A template: Texto1, Texto2 ... joined with no separator until a key is missing, empty or "FIM".
    QString LerModelo(const QString& secao) const;

private:
    QHash<QString, QHash<QString, QString>> m_secoes; // names in lower case
    QList<TLinhaInvalida> m_invalidas;
};

// The name of the file in the folder whose name equals nome ignoring case (the exact name first);
// empty when there is none. Works on resource folders too.
QString AchaArquivoSemCaixa(const QString& pasta, const QString& nome);

} // namespace zvnfs
