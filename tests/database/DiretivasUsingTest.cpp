// The library is compiled in unity batches: a source's using-directive at namespace scope (at file
// scope, in a named namespace or in an unnamed one) reaches every source after it in its batch,
// and when a new file regroups the batches two names meet that never met before (a bank's
// TRegistro and the shared module's). So no source of src/ opens a namespace there: it defines
// its code inside the namespace, qualifies the names, or opens the namespace inside a function.
// The standard and Qt literal operators are the one exception. The check reads the sources of the
// tree as they are; its own reading is tried on planted texts first.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The text with its comments, string and character literals and preprocessor lines blanked
// (each character a blank, line breaks kept), so that a brace or a directive inside them is not
// read as code.
QString soCodigo(const QString& sTexto)
{
    QString r = sTexto;
    const qsizetype n = r.size();
    const auto branco = [&r](qsizetype de, qsizetype ate) {
        for (qsizetype k = de; k < ate; ++k)
            if (r[k] != QLatin1Char('\n'))
                r[k] = QLatin1Char(' ');
    };
    const auto hexa = [](QChar x) { return x.isDigit() || (x.toLower() >= QLatin1Char('a') && x.toLower() <= QLatin1Char('f')); };
    bool bInicioLinha = true;
    for (qsizetype i = 0; i < n;) {
        const QChar c = sTexto[i];
        const QChar d = i + 1 < n ? sTexto[i + 1] : QChar();
        if (bInicioLinha && c == QLatin1Char('#')) {
            qsizetype j = i;
            while (j < n && !(sTexto[j] == QLatin1Char('\n') && sTexto[j - 1] != QLatin1Char('\\')))
                ++j;
            branco(i, j);
            i = j;
            continue;
        }
        if (c == QLatin1Char('\n')) {
            bInicioLinha = true;
            ++i;
            continue;
        }
        if (!c.isSpace())
            bInicioLinha = false;
        if (c == QLatin1Char('/') && d == QLatin1Char('/')) {
            qsizetype j = sTexto.indexOf(QLatin1Char('\n'), i);
            j = j < 0 ? n : j;
            branco(i, j);
            i = j;
        } else if (c == QLatin1Char('/') && d == QLatin1Char('*')) {
            qsizetype j = sTexto.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            branco(i, j);
            i = j;
        } else if (c == QLatin1Char('R') && d == QLatin1Char('"') && (i == 0 || !(sTexto[i - 1].isLetterOrNumber() || sTexto[i - 1] == QLatin1Char('_')))) {
            // R"delim( ... )delim"
            const qsizetype abre = sTexto.indexOf(QLatin1Char('('), i + 2);
            const QString fim = QLatin1Char(')') + sTexto.mid(i + 2, abre - i - 2) + QLatin1Char('"');
            qsizetype j = abre < 0 ? -1 : sTexto.indexOf(fim, abre);
            j = j < 0 ? n : j + fim.size();
            branco(i, j);
            i = j;
        } else if (c == QLatin1Char('"') || (c == QLatin1Char('\'') && !(i > 0 && hexa(sTexto[i - 1]) && hexa(d)))) {
            // a digit separator (1'000, 0xFF'FF) is not a character literal
            qsizetype j = i + 1;
            while (j < n && sTexto[j] != c && sTexto[j] != QLatin1Char('\n'))
                j += sTexto[j] == QLatin1Char('\\') ? 2 : 1;
            j = std::min(j + 1, n);
            branco(i, j);
            i = j;
        } else {
            ++i;
        }
    }
    return r;
}

// The namespaces a source opens by a using-directive at namespace scope: outside every function,
// class and initializer, whatever namespaces (named or not) enclose it.
QStringList diretivasNoEscopoDeNamespace(const QString& sTexto)
{
    static const QRegularExpression token(
        QStringLiteral(R"(\busing\s+namespace\s+([\w:]+)\s*;|\b(namespace)\b(?:\s*[\w:]+)?\s*(?=\{)|\b(extern)\s+(?=\{)|[{}])"));
    const QString codigo = soCodigo(sTexto);
    QList<bool> blocos; // open blocks, true for a namespace (or extern "C") block
    bool bProximoNamespace = false;
    QStringList r;
    for (auto it = token.globalMatch(codigo); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            if (std::all_of(blocos.cbegin(), blocos.cend(), [](bool b) { return b; }))
                r << m.captured(1);
        } else if (!m.captured(2).isEmpty() || !m.captured(3).isEmpty()) {
            bProximoNamespace = true;
        } else if (m.captured(0) == QLatin1String("{")) {
            blocos << bProximoNamespace;
            bProximoNamespace = false;
        } else if (!blocos.isEmpty()) {
            blocos.removeLast();
        }
    }
    return r;
}

// The literal operators of the standard library and of Qt, which name nothing else.
bool SoLiterais(const QString& sNamespace)
{
    static const QRegularExpression literais(QStringLiteral(R"(^(std|Qt)(::\w+)*::\w*[Ll]iterals$)"));
    return literais.match(sNamespace).hasMatch();
}

} // namespace

TEST(DiretivasUsing, PlantedDirectivesAtNamespaceScopeAreTold)
{
    const struct {
        const char* texto;
        QStringList achadas;
    } plantados[] = {
        {"#include \"x.h\"\nusing namespace Cnab;\nint x;\n", {QStringLiteral("Cnab")}},
        {"namespace {\n\nusing namespace Texto;\n\n} // namespace\n", {QStringLiteral("Texto")}},
        {"namespace cnab_itau {\nusing namespace Cnab;\n}\n", {QStringLiteral("Cnab")}},
        {"namespace zvnfs::perfil {\nnamespace {\n  using namespace zvConversao::x;\n}\n}\n", {QStringLiteral("zvConversao::x")}},
        {"    using namespace Indentada;\n", {QStringLiteral("Indentada")}},
        {"void f()\n{\n    using namespace Texto;\n}\n", {}},
        {"namespace A {\nvoid f()\n{\n    if (x) {\n        using namespace B;\n    }\n}\n}\n", {}},
        {"QString T::f() const\n{\n    const auto g = [] { using namespace C; return 1; };\n    return {};\n}\n", {}},
        {"// using namespace Comentada;\n/* using namespace EmBloco;\n*/\nint x;\n", {}},
        {"const char* k = \"using namespace EmTexto;\";\nconst char* r = R\"x(using namespace Cru;)x\";\n", {}},
        {"using namespace std::chrono_literals;\nusing namespace std::literals;\nusing namespace Qt::Literals::StringLiterals;\n", {}},
        {"using Cnab::TRegistro;\nusing O = TZvTipoOcorrencia;\n", {}},
        {"using namespace std;\n", {QStringLiteral("std")}},
        // braces inside literals and macros do not end a block
        {"void f()\n{\n    const char* a = \"}\";\n    char b = '}';\n    const char* c = R\"(})\";\n}\nusing namespace Depois;\n",
         {QStringLiteral("Depois")}},
        {"#define ABRE {\nstruct S {\n    int i = 1'000;\n};\nusing namespace Fora;\n", {QStringLiteral("Fora")}},
        {"const TRegistro k{\n    {1, 2}, {3, 4}};\nusing namespace Apos;\n", {QStringLiteral("Apos")}},
        {"extern \"C\" {\nusing namespace NoExtern;\n}\n", {QStringLiteral("NoExtern")}},
    };
    for (const auto& p : plantados) {
        QStringList achadas;
        for (const QString& d : diretivasNoEscopoDeNamespace(QString::fromUtf8(p.texto)))
            if (!SoLiterais(d))
                achadas << d;
        EXPECT_EQ(achadas, p.achadas) << p.texto;
    }
}

TEST(DiretivasUsing, NoSourceOpensANamespaceAtNamespaceScope)
{
    const QString src = QStringLiteral(QUELLOX_SOURCE_DIR "/src");
    QStringList fora;
    int lidos = 0;
    QDirIterator arquivos(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (arquivos.hasNext()) {
        const QString caminho = arquivos.next();
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        ++lidos;
        for (const QString& d : diretivasNoEscopoDeNamespace(QString::fromUtf8(f.readAll())))
            if (!SoLiterais(d))
                fora << QDir(src).relativeFilePath(caminho) + QStringLiteral(": using namespace ") + d;
    }
    EXPECT_GT(lidos, 2000);
    EXPECT_TRUE(fora.isEmpty()) << fora.join(QLatin1Char('\n')).toStdString();
}
