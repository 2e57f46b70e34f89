#pragma once
// The reader under every fiscal XML reader: no tree, only text search. rExtrai cuts the n-th
// occurrence of a group out of the level above into Grupo; rCampo and rAtributo read typed
// elements and attributes from Grupo. Arquivo is 8-bit text in Windows-1252; texts read come back
// as QString, dates as QDate / QDateTime / QTime, numbers as qint64 or double, absent ones as 0.
// Names are matched with their case and without regard to a namespace prefix (<nfe:NFe> is NFe
// unless the prefix is asked for); comments and CDATA sections are never taken for elements, and
// a CDATA section is read as its literal text.
#include "dfe/core/Gerador.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

class TLeitor {
public:
    TLeitor();

    QByteArray Arquivo;
    QByteArray Grupo;

    // A UTF-8 file (the fiscal documents' encoding) is converted to the 8-bit code page; another
    // is taken as already in it. A file that cannot be read raises.
    bool CarregarArquivo(const QString& CaminhoArquivo);
    bool CarregarArquivo(const QByteArray& dados);
    // The 8-bit text of a file's bytes as the readers take it: a UTF-8 file (its byte-order mark
    // dropped) in the code page, each character the code page lacks written as a character
    // reference (in a CDATA section, between two sections), so that rCampo gives it back whole;
    // a file that is no UTF-8 is taken as already in the code page. Only in a name, a comment or a
    // declaration does such a character become "?".
    static QByteArray TextoDeArquivo(const QByteArray& dados);

    // nivel 1 to 9; item 1 is the first occurrence.
    QByteArray rExtrai(int nivel, const QString& TagInicio, const QString& TagFim = {}, int item = 1);
    // The next group TagInicio of the level above from its position de, which then moves past the
    // group (to -1 when none is left): a long list is walked in linear time.
    QByteArray rExtraiProximo(int nivel, const QString& TagInicio, qsizetype& de);
    QVariant rCampo(TpcnTipoCampo Tipo, const QString& TAG, const QString& TAGparada = {});
    QString rCampoCNPJCPF(const QString& TAGparada = {});
    // Atributo may carry its "=" ("Id=" or "Id"); the value may be in either quote, with blanks
    // around the "=". Tag names the element whose start tag holds it (with or without its "<").
    QVariant rAtributo(const QString& Atributo, const QString& Tag = {});
    static int PosLast(const QByteArray& SubStr, const QByteArray& S);

    // Whether the text is one well-formed element (after an optional declaration, comments and
    // processing instructions): every tag closed in order, attributes quoted, comments and CDATA
    // ended, every "&" a reference. A text search of a broken document would read fields of the
    // wrong groups, so readers refuse it first; Mensagem says what is wrong and on which line.
    static bool XmlBemFormado(const QByteArray& texto, QString& Mensagem);

    // Level 0 is always Arquivo itself.
    QByteArray Nivel(int nivel) const { return nivel == 0 ? Arquivo : m_niveis.value(nivel); }

private:
    // The search copy of a text (comments and CDATA blanked), kept for the last text asked: the
    // copy of the source held here makes an edit of it detach, so the same data is the same text.
    const QByteArray& mascara(const QByteArray& texto);

    QList<QByteArray> m_niveis;
    QByteArray m_fonteMascara;
    QByteArray m_mascara;
};
