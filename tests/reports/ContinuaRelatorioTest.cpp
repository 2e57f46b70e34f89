// A further part that goes on below the one before ("continua"), as a list of payments under a
// list of items on one form: on the same page while its heading and a first row fit there, on
// the next one otherwise, and on a roll always right after.
#include "reports/Relatorio.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A page of 100 mm with 80 mm to write on: a title of 10 mm, lines of 6 mm, then the further
// part's heading of 8 mm over its lines of 6 mm.
QByteArray layoutContinuaRelatorio(const char* papel)
{
    return QByteArray(R"({
  "pagina": {"papel": ")") + papel + R"(", "largura": 100, "altura": 100,
             "margens": {"esquerda": 10, "topo": 10, "direita": 10, "base": 10}},
  "titulo": {"altura": 10, "itens": [{"tipo": "texto", "texto": "ITENS"}]},
  "detalhe": {"altura": 6, "itens": [{"tipo": "campo", "campo": "LINHA"}]},
  "paginas": [{"nome": "Pagamentos", "continua": true,
    "titulo": {"altura": 8, "itens": [{"tipo": "texto", "texto": "PAGAMENTOS"}]},
    "detalhe": {"altura": 6, "itens": [{"tipo": "campo", "campo": "LINHA"}]}}]
})";
}

TDadosRelatorio linhasContinuaRelatorio(const char* prefixo, int n)
{
    QList<QVariantMap> l;
    for (int i = 1; i <= n; ++i)
        l << QVariantMap{{QStringLiteral("LINHA"), QStringLiteral("%1 %2").arg(QLatin1String(prefixo)).arg(i)}};
    return TDadosRelatorio::DasLinhas(l);
}

} // namespace

TEST(ContinuaRelatorio, ApartePaginaSoQuandoNaoCabe)
{
    TTesteBanco b;
    const struct {
        const char* papel;
        int iItens;
        int iPaginas;
        int iPaginaPagamentos; // where its heading goes, from 0
    } casos[] = {
        {"Personalizado", 3, 1, 0},  // 10 + 18 + 8 + 6 of 80 mm
        {"Personalizado", 10, 2, 1}, // 10 + 60: the heading and a first row no longer fit
        {"Personalizado", 9, 2, 0},  // 10 + 54 + 8 + 6 fit; the second payment goes on
        {"Bobina", 10, 1, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.papel) + " " + std::to_string(c.iItens));
        TRelatorio r(*b.dm, layoutContinuaRelatorio(c.papel));
        ASSERT_TRUE(r.Valido()) << r.Erro().toStdString();
        r.DefineDados(linhasContinuaRelatorio("ITEM", c.iItens));
        r.DefineDados(QStringLiteral("Pagamentos"), linhasContinuaRelatorio("PAGTO", 2));
        EXPECT_EQ(r.Paginas(), c.iPaginas);
        const QString pdf = b.inst.Caminho(QStringLiteral("continua.pdf"));
        QFile::remove(pdf);
        ASSERT_TRUE(r.GeraPDF(pdf)) << r.Erro().toStdString();
        const QStringList p = Pdf::Paginas(pdf);
        ASSERT_EQ(p.size(), c.iPaginas);
        EXPECT_TRUE(p[c.iPaginaPagamentos].contains(QStringLiteral("PAGAMENTOS")));
        EXPECT_TRUE(p[c.iPaginaPagamentos].contains(QStringLiteral("PAGTO 1")));
        EXPECT_TRUE(p.last().contains(QStringLiteral("PAGTO 2")));
        EXPECT_EQ(p.join(QString()).count(QStringLiteral("ITEM ")), c.iItens);
    }
}
