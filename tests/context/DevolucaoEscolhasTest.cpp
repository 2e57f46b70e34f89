// The shared module's hand-back section (the fields a picker, finder or register used to leave its
// choice in for the opener to read) stays empty: a picker returns its choice to its caller. A field
// declared there fails.
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The fields still handed back through the module, in the order they stand there: none.
const QStringList kAindaDevolvidos = {};

// The names declared between the section's heading and the next heading of the class.
QStringList CamposDaSecao(const QString& sCabecalho)
{
    const int inicio = sCabecalho.indexOf(QStringLiteral("// ---- hand-back of finders, pickers and registers"));
    if (inicio < 0)
        return {QStringLiteral("<section not found>")};
    const int depois = sCabecalho.indexOf(QStringLiteral("// ----"), inicio + 10);
    const QString secao = sCabecalho.mid(inicio, depois < 0 ? -1 : depois - inicio);
    // A declaration: a type, then one or more names with an optional initialiser, then ';'.
    static const QRegularExpression declaracao(QStringLiteral(R"(^\s*[A-Za-z_][\w:<>*& ]*?\s+([A-Za-z_]\w*(?:\s*=[^,;]*)?(?:\s*,\s*[A-Za-z_]\w*(?:\s*=[^,;]*)?)*)\s*;)"));
    static const QRegularExpression nome(QStringLiteral(R"(([A-Za-z_]\w*)(?:\s*=[^,;]*)?)"));
    QStringList r;
    for (const QString& linha : secao.split(QLatin1Char('\n'))) {
        const QString codigo = linha.left(linha.indexOf(QStringLiteral("//"))).trimmed();
        if (codigo.isEmpty())
            continue;
        const QRegularExpressionMatch m = declaracao.match(codigo);
        if (!m.hasMatch()) {
            r << QStringLiteral("<not read: ") + codigo + QLatin1Char('>');
            continue;
        }
        for (const QString& parte : m.captured(1).split(QLatin1Char(',')))
            if (const QRegularExpressionMatch n = nome.match(parte.trimmed()); n.hasMatch())
                r << n.captured(1);
    }
    return r;
}

TEST(DevolucaoEscolhas, TheReadingFindsEachNameOfADeclaration)
{
    const QString plantado = QStringLiteral("    // ---- hand-back of finders, pickers and registers ----\n"
                                            "    int iA = -1;      // a comment, with = and ;\n"
                                            "    QString sB, sC; // two\n"
                                            "    std::optional<int> oD;\n"
                                            "    // ---- next section ----\n"
                                            "    int iFora = 0;\n");
    EXPECT_EQ(CamposDaSecao(plantado), (QStringList{QStringLiteral("iA"), QStringLiteral("sB"), QStringLiteral("sC"), QStringLiteral("oD")}));
}

TEST(DevolucaoEscolhas, TheSectionOnlyShrinks)
{
    QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/src/context/DMPrincipal.h"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList campos = CamposDaSecao(QString::fromUtf8(f.readAll()));
    QStringList novos;
    for (const QString& c : campos)
        if (!kAindaDevolvidos.contains(c))
            novos << c;
    EXPECT_TRUE(novos.isEmpty()) << "handed back through the module, not returned by the picker: "
                                 << novos.join(QStringLiteral(", ")).toStdString();
    // A field gone from the module leaves the list too, so it cannot come back.
    QStringList idos;
    for (const QString& c : kAindaDevolvidos)
        if (!campos.contains(c))
            idos << c;
    EXPECT_TRUE(idos.isEmpty()) << "no longer in the module, take them off the list: " << idos.join(QStringLiteral(", ")).toStdString();
}

} // namespace
