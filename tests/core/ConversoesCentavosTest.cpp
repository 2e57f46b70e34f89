// Money becomes cents and cents become reais only in core/Dinheiro (TCentavos, Dinheiro::): a
// qRound64(v * 100) of a file of its own rounds 1,005 to 1,00 where the money rule gives 1,01. The
// check reads the sources of src/ as they are and names each conversion of its own by file and
// line; its reading is tried on planted lines first.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct TConversaoCentavos {
    QString arquivo;
    int linha = 0;
    QString trecho;
};

// What is not money and is scaled by 100 all the same, each with its reason. An entry names the
// file and the text of the conversion.
struct TConversaoPermitida {
    const char* arquivo;
    const char* trecho;
    const char* motivo;
};
const TConversaoPermitida kConversoesPermitidas[] = {
    {"stock/EntradaCompra.cpp", "llround(dQtd * 100", "a quantity in hundredths of a unit, not money"},
    {"stock/MovManual.cpp", "llround(dQtd * 100", "a quantity in hundredths of a unit, not money"},
    {"products/ManutEstoque.cpp", "llround(n.dQtdPec * 100", "a quantity in hundredths of a unit, not money"},
    {"products/ManutEstoque.cpp", "llround(n.dQtdConv * 100", "a quantity in hundredths of a unit, not money"},
    {"purchasing/ImportaXml.cpp", "llround(TLinhaXmlEntrada::Calcula(it, cfg.bEmbutir, cfg.bIpi).dQtdPec * 100",
     "a quantity in hundredths of a unit, not money"},
    {"fiscal/sat/GeraSAT.cpp", "qRound64(i.dBruto * 100.0", "an item's share of the items' sum, in 1/100000 of a percent"},
};

// The conversions of their own: rounding a value times 100 to an integer, casting a value times
// 100 to an integer (in C++ or in a statement's CAST), and dividing an integer (a cast to double,
// a name of cents) by 100.0.
const QRegularExpression& ConversoesPadrao()
{
    static const QRegularExpression padrao(
        QStringLiteral(R"(\b(?:qRound64|qRound|llround|lround|llrint|lrint)\s*\([^;{}]*?\*\s*100(?:\.0*)?(?![\d.]))"
                       R"(|\b(?:qint64|int|long long|static_cast<\s*(?:qint64|int|long long|qlonglong)\s*>)\s*\()"
                       R"([^;{}()]*(?:\([^;{}()]*\)[^;{}()]*)*\*\s*100(?:\.0*)?(?![\d.])\s*(?:[+-]\s*0?\.5\s*)?\))"
                       R"(|\b(?:double|static_cast<double>)\s*\([^;{}]*?\)\s*/\s*100\.0*L?(?![\d.]))"
                       R"(|\b(?:i[A-Z]\w*|\w*[Cc]entavos\w*)(?:\(\))?\s*/\s*100\.0*L?(?![\d.]))"
                       R"(|\*\s*100\s+AS\s+(?:BIGINT|INTEGER|NUMERIC\(18,\s*0\)))"));
    return padrao;
}

bool ConversoesPermitida(const QString& sArquivo, const QString& sTrecho)
{
    for (const TConversaoPermitida& p : kConversoesPermitidas)
        if (sArquivo == QLatin1String(p.arquivo) && sTrecho.contains(QLatin1String(p.trecho)))
            return true;
    return false;
}

// The conversions of one source (sArquivo under src/), comments left out.
QList<TConversaoCentavos> ConversoesDe(const QString& sArquivo, const QString& sTexto)
{
    static const QRegularExpression comentario(QStringLiteral(R"(//[^\n]*|/\*.*?\*/)"),
                                               QRegularExpression::DotMatchesEverythingOption);
    QString texto = sTexto;
    // Blanked, not removed, so that the lines keep their numbers.
    for (auto it = comentario.globalMatch(sTexto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        for (qsizetype i = m.capturedStart(); i < m.capturedEnd(); ++i)
            if (texto[i] != QLatin1Char('\n'))
                texto[i] = QLatin1Char(' ');
    }
    QList<TConversaoCentavos> r;
    for (auto it = ConversoesPadrao().globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString trecho = m.captured(0).simplified();
        if (ConversoesPermitida(sArquivo, trecho))
            continue;
        r.append({sArquivo, int(texto.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1, trecho});
    }
    return r;
}

QString ConversoesDescreve(const QList<TConversaoCentavos>& conversoes)
{
    QString r;
    for (const TConversaoCentavos& c : conversoes)
        r += c.arquivo + QLatin1Char(':') + QString::number(c.linha) + QStringLiteral(": ") + c.trecho + QLatin1Char('\n');
    return r;
}

TEST(ConversoesCentavos, PlantedConversionsAreTold)
{
    struct Caso {
        const char* arquivo;
        const char* linha;
        bool bConversao;
    };
    const Caso casos[] = {
        {"cash/Plantado.cpp", "    iValor = qRound64(dValor * 100.0);", true},
        {"cash/Plantado.cpp", "    iValor = qRound64(v.toDouble() * 100);", true},
        {"cash/Plantado.cpp", "    iValor = qRound64(Texto::RoundTo2(d, -2) * 100.0);", true},
        {"cash/Plantado.cpp", "    iValor = std::llround(q.value(2).toDouble() * 100);", true},
        {"cash/Plantado.cpp", "    iValor = static_cast<qint64>(dValor * 100.0 + 0.5);", true},
        {"cash/Plantado.cpp", "    iValor = static_cast<qint64>(dValor * 100.0);", true},
        {"cash/Plantado.cpp", "    iValor = qint64(m.value(0).toDouble() * 100);", true},
        {"platform/Plantado.cpp", "    return static_cast<int>(iguais * 100 / n);", false}, // a share in percent
        {"cash/Plantado.cpp", "    const double d = double(iValor) / 100.0;", true},
        {"cash/Plantado.cpp", "    const double d = static_cast<double>(a + b) / 100.0;", true},
        {"cash/Plantado.cpp", "    dTotal = m_e.iProdutos / 100.0;", true},
        {"cash/Plantado.cpp", "    dTotal = centavos / 100.0;", true},
        {"cash/Plantado.cpp", "    iValor = Dinheiro::Centavos(dValor);", false},
        {"cash/Plantado.cpp", "    iValor = qRound64(dValor * 10000.0);", false},
        {"cash/Plantado.cpp", "    const double liq = total - total * pct / 100.0;", false},
        {"cash/Plantado.cpp", "    // qRound64(dValor * 100.0) was here once", false},
        {"cash/Plantado.cpp", "    \"SELECT CAST(COALESCE(SUM(CM_VALOR), 0) * 100 AS BIGINT) FROM TAB_MOVIMENTO_CAIXA\"", true},
        {"cash/Plantado.cpp", "    \"SELECT COALESCE(SUM(CM_VALOR), 0) FROM TAB_MOVIMENTO_CAIXA\"", false},
        {"stock/MovManual.cpp", "    const qint64 q = std::llround(dQtd * 100);", false},
        {"stock/Outro.cpp", "    const qint64 q = std::llround(dQtd * 100);", true},
    };
    for (const Caso& c : casos) {
        const QString arquivo = QString::fromUtf8(c.arquivo);
        // Two lines above the planted one, so that its line number is checked too.
        const QString texto = QStringLiteral("// a planted source\n/* a comment\n */") + QString::fromUtf8(c.linha)
                              + QStringLiteral("\nint x;\n");
        const QList<TConversaoCentavos> r = ConversoesDe(arquivo, texto);
        SCOPED_TRACE(std::string(c.arquivo) + ": " + c.linha);
        if (c.bConversao) {
            ASSERT_EQ(r.size(), 1) << ConversoesDescreve(r).toStdString();
            EXPECT_EQ(r[0].arquivo, arquivo);
            EXPECT_EQ(r[0].linha, 3);
        } else {
            EXPECT_TRUE(r.isEmpty()) << ConversoesDescreve(r).toStdString();
        }
    }
    // A conversion over several lines is told at the line it starts.
    const QList<TConversaoCentavos> r =
        ConversoesDe(QStringLiteral("cash/Plantado.cpp"), QStringLiteral("int a;\nqint64 c = qRound64(\n    v.toDouble()\n    * 100);\n"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].linha, 2);
}

TEST(ConversoesCentavos, OnlyCoreDinheiroConvertsMoney)
{
    const QString src = QStringLiteral(QUELLOX_SOURCE_DIR "/src");
    QList<TConversaoCentavos> conversoes;
    int iLidos = 0;
    QDirIterator arquivos(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (arquivos.hasNext()) {
        const QString caminho = arquivos.next();
        const QString relativo = QDir(src).relativeFilePath(caminho);
        if (relativo.startsWith(QLatin1String("core/Dinheiro.")))
            continue;
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        ++iLidos;
        conversoes += ConversoesDe(relativo, QString::fromUtf8(f.readAll()));
    }
    EXPECT_GT(iLidos, 100);
    EXPECT_TRUE(conversoes.isEmpty()) << ConversoesDescreve(conversoes).toStdString();
    // Each allowed entry still names a conversion of its file, so the list does not outlive it.
    for (const TConversaoPermitida& p : kConversoesPermitidas) {
        QFile f(src + QLatin1Char('/') + QLatin1String(p.arquivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << p.arquivo;
        EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QLatin1String(p.trecho))) << p.arquivo << ": " << p.motivo;
    }
}

} // namespace
