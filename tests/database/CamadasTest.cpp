// The folders at the bottom of src/ include nothing above them, so that no include cycle can pass
// through them: core/ (text, numbers, dates, encodings, installation paths, the notice interface)
// stands on QtCore alone; database/ and platform/ stand on core/ and on themselves; money/ on those
// two, itself and the shared module's headers of shell/. The check reads
// the sources of the tree as they are; its own reading is tried on planted texts first.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The one table of what each lower folder of src/ may include of src/: a folder, or the start of
// a path within one ("shell/DMPrincipal": those headers only). A folder not named here is not
// checked yet.
const QMap<QString, QStringList> kCamadasPermitidas = {
    {QStringLiteral("core"), {QStringLiteral("core")}},
    {QStringLiteral("database"), {QStringLiteral("core"), QStringLiteral("database")}},
    {QStringLiteral("platform"), {QStringLiteral("core"), QStringLiteral("platform")}},
    // The money writers stand on the shared module's headers alone of shell/, never on the
    // posting module above them.
    {QStringLiteral("money"),
     {QStringLiteral("core"), QStringLiteral("database"), QStringLiteral("money"), QStringLiteral("shell/DMPrincipal")}},
};
// core/ is below every Qt module but QtCore.
const QString kCamadaSoQtCore = QStringLiteral("core");

struct TInclusaoAcima {
    QString arquivo;
    int linha = 0;
    QString alvo;
};

// Whether <sCabecalho> is a header of QtCore ("QString", "QtCore/QString"); other Qt modules'
// headers are not.
bool CamadasEhQtCore(const QString& sCabecalho)
{
    static const QString pastaQtCore = QLibraryInfo::path(QLibraryInfo::HeadersPath) + QStringLiteral("/QtCore/");
    QString nome = sCabecalho;
    if (nome.startsWith(QLatin1String("QtCore/")))
        nome = nome.mid(7);
    else if (nome.contains(QLatin1Char('/')))
        return false;
    return QFileInfo::exists(pastaQtCore + nome);
}

// The includes of one source of src/<sPasta> (sArquivo under src/, to resolve "../" paths) that
// reach a folder of src/ its layer may not include; asPastasSrc are the folders of src/.
QList<TInclusaoAcima> InclusoesAcima(const QString& sPasta, const QString& sArquivo, const QString& sTexto,
                                     const QStringList& asPastasSrc)
{
    static const QRegularExpression inclusao(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    const QStringList permitidas = kCamadasPermitidas.value(sPasta);
    QList<TInclusaoAcima> r;
    const QStringList linhas = sTexto.split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        const QRegularExpressionMatch m = inclusao.match(linhas[i]);
        if (!m.hasMatch())
            continue;
        QString alvo = m.captured(2).trimmed();
        const bool bAspas = m.captured(1) == QLatin1String("\"");
        // A relative path is taken from the file's own folder.
        if (bAspas && (alvo.startsWith(QLatin1String("./")) || alvo.startsWith(QLatin1String("../"))))
            alvo = QDir::cleanPath(QFileInfo(sArquivo).path() + QLatin1Char('/') + alvo);
        const QString pastaAlvo = alvo.section(QLatin1Char('/'), 0, 0);
        bool bProibida = false;
        if (alvo.contains(QLatin1Char('/')) && asPastasSrc.contains(pastaAlvo)) {
            bProibida = !permitidas.contains(pastaAlvo);
            for (const QString& p : permitidas)
                if (p.contains(QLatin1Char('/')) && alvo.startsWith(p))
                    bProibida = false;
        }
        else if (alvo.startsWith(QLatin1String("..")))
            bProibida = true; // outside src/
        else if (!bAspas && sPasta == kCamadaSoQtCore && alvo.startsWith(QLatin1Char('Q')))
            bProibida = !CamadasEhQtCore(alvo);
        if (bProibida)
            r.append({sArquivo, i + 1, m.captured(2).trimmed()});
    }
    return r;
}

QString CamadasDescreve(const QList<TInclusaoAcima>& inclusoes)
{
    QString r;
    for (const TInclusaoAcima& i : inclusoes)
        r += i.arquivo + QLatin1Char(':') + QString::number(i.linha) + QStringLiteral(" includes ") + i.alvo + QLatin1Char('\n');
    return r;
}

const QStringList kCamadasPastasFicticias = {
    QStringLiteral("core"),  QStringLiteral("database"), QStringLiteral("platform"),
    QStringLiteral("shell"), QStringLiteral("products"), QStringLiteral("access"),
    QStringLiteral("money"), QStringLiteral("cash"),
};

TEST(Camadas, PlantedIncludesAreTold)
{
    struct Caso {
        const char* pasta;
        const char* linha;
        bool bProibida;
    };
    const Caso casos[] = {
        {"database", "#include \"shell/Texto.h\"", true},
        {"database", "#include \"products/Localizacoes.h\"", true},
        {"database", "  #  include   \"access/Direitos.h\"  // why", true},
        {"database", "#include <shell/Janelas.h>", true},
        {"database", "#include \"../shell/Janelas.h\"", true},
        {"database", "#include \"platform/Plataforma.h\"", true},
        {"platform", "#include \"database/Sql.h\"", true},
        {"platform", "#include \"shell/Instalacao.h\"", true},
        {"core", "#include \"platform/Plataforma.h\"", true},
        {"core", "#include \"database/Sql.h\"", true},
        {"core", "#include <QWidget>", true},
        {"core", "#include <QColor>", true},
        {"core", "#include <QSqlQuery>", true},
        {"core", "#include <QtWidgets/QDialog>", true},
        {"database", "#include \"core/Texto.h\"", false},
        {"database", "#include \"database/Sql.h\"", false},
        {"database", "#include \"Colunas.h\"", false},
        {"database", "#include \"../core/Utf8.h\"", false},
        {"database", "#include <QSqlQuery>", false},
        {"platform", "#include \"core/Instalacao.h\"", false},
        {"platform", "#include <QCamera>", false},
        {"core", "#include \"core/Codificacao.h\"", false},
        {"core", "#include <QString>", false},
        {"core", "#include <QtCore/QSettings>", false},
        {"core", "#include <sodium.h>", false},
        {"core", "#include <cmath>", false},
        {"database", "// #include \"shell/Texto.h\" was here once", false},
        {"money", "#include \"shell/Querys1.h\"", true},
        {"money", "#include \"shell/Janelas.h\"", true},
        {"money", "#include \"cash/Caixa.h\"", true},
        {"money", "#include \"shell/DMPrincipal.h\"", false},
        {"money", "#include \"database/UnitOfWork.h\"", false},
        {"money", "#include \"core/Dinheiro.h\"", false},
    };
    for (const Caso& c : casos) {
        const QString pasta = QString::fromUtf8(c.pasta);
        const QString arquivo = pasta + QStringLiteral("/Plantado.cpp");
        // Two lines above the planted one, so that its line number is checked too.
        const QString texto = QStringLiteral("// a planted source\n#include \"") + pasta + QStringLiteral("/Plantado.h\"\n")
                              + QString::fromUtf8(c.linha) + QStringLiteral("\nint x;\n");
        const QList<TInclusaoAcima> r = InclusoesAcima(pasta, arquivo, texto, kCamadasPastasFicticias);
        SCOPED_TRACE(std::string(c.pasta) + ": " + c.linha);
        if (c.bProibida) {
            ASSERT_EQ(r.size(), 1) << CamadasDescreve(r).toStdString();
            EXPECT_EQ(r[0].arquivo, arquivo);
            EXPECT_EQ(r[0].linha, 3);
        } else {
            EXPECT_TRUE(r.isEmpty()) << CamadasDescreve(r).toStdString();
        }
    }
}

TEST(Camadas, TheLowerFoldersIncludeNothingAbove)
{
    const QString src = QStringLiteral(QUELLOX_SOURCE_DIR "/src");
    const QStringList pastasSrc = QDir(src).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_TRUE(pastasSrc.contains(QStringLiteral("shell"))) << src.toStdString();
    QList<TInclusaoAcima> acima;
    for (auto it = kCamadasPermitidas.cbegin(); it != kCamadasPermitidas.cend(); ++it) {
        const QString pasta = it.key();
        ASSERT_TRUE(pastasSrc.contains(pasta)) << pasta.toStdString();
        int iLidos = 0;
        QDirIterator arquivos(src + QLatin1Char('/') + pasta, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                              QDirIterator::Subdirectories);
        while (arquivos.hasNext()) {
            const QString caminho = arquivos.next();
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
            ++iLidos;
            acima += InclusoesAcima(pasta, QDir(src).relativeFilePath(caminho), QString::fromUtf8(f.readAll()), pastasSrc);
        }
        EXPECT_GT(iLidos, 2) << pasta.toStdString();
    }
    EXPECT_TRUE(acima.isEmpty()) << CamadasDescreve(acima).toStdString();
}

} // namespace
