// The money tables have one writer each in src/money/: the payment rows (TAB_PGT_VND), the finance
// entries (TAB_CONTAS), the cash movements (TAB_MOVIMENTO_CAIXA), the older ledger (TAB_CAD_CTA),
// the transfers between accounts (TAB_TRANSF), the supplier payments (TAB_PGT_FORNEC), the staff
// payments (TAB_PGT_FUN) and the staff loans and their instalments (TAB_EMPRESTIMO_FUN,
// TAB_PGT_EMPRESTIMO_FUN). No source outside it writes
// them: no INSERT, UPDATE or DELETE text naming one, and no generic row writer (the register frame,
// the key-drawing inserts of the shared module) given one's name, unless the register frame hands
// its insert and update to the writer (InsereLinha, AlteraLinha). The schema scripts' triggers are
// the database's own and are not read. The check reads the sources of the tree as they are; its
// own reading is tried on planted texts first.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

const QString kTabelasEscritoresUnicos = QStringLiteral("TAB_PGT_VND|TAB_CONTAS|TAB_MOVIMENTO_CAIXA|TAB_CAD_CTA|TAB_TRANSF|TAB_PGT_FORNEC|TAB_PGT_FUN|TAB_EMPRESTIMO_FUN|TAB_PGT_EMPRESTIMO_FUN");

struct TEscritaAlheia {
    QString arquivo;
    int linha = 0;
    QString tabela;
    QString texto; // the line that writes
};

// The writes of one source (sArquivo under src/) of a money table that are not its writer's.
QList<TEscritaAlheia> EscritasAlheias(const QString& sArquivo, const QString& sTexto)
{
    if (sArquivo.startsWith(QLatin1String("money/")))
        return {};
    static const QRegularExpression comando(
        QStringLiteral(R"(\b(?:INSERT\s+INTO|UPDATE\s+OR\s+INSERT\s+INTO|MERGE\s+INTO|UPDATE|DELETE\s+FROM)\s+(%1)\b)")
            .arg(kTabelasEscritoresUnicos),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression escritorGenerico(
        QStringLiteral(R"(\b(?:TDefCadastro|TCadastro|InsereIncrementa|InsereLinhaIncrementa|PostaIncrementa)\b)"));
    static const QRegularExpression nomeTabela(QStringLiteral(R"x("(%1)")x").arg(kTabelasEscritoresUnicos));
    static const QRegularExpression entregaInsercao(QStringLiteral(R"(\bInsereLinha\s*=)"));
    static const QRegularExpression entregaAlteracao(QStringLiteral(R"(\bAlteraLinha\s*=)"));
    // A register frame whose insert and update go to the writer reads the table and writes nothing.
    const bool bEntrega = sTexto.contains(entregaInsercao) && sTexto.contains(entregaAlteracao);
    QList<TEscritaAlheia> r;
    const QStringList linhas = sTexto.split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        const QString& linha = linhas[i];
        const QString limpa = linha.trimmed();
        if (limpa.startsWith(QLatin1String("//")) || limpa.startsWith(QLatin1Char('*')))
            continue;
        if (const QRegularExpressionMatch m = comando.match(linha); m.hasMatch()) {
            r.append({sArquivo, i + 1, m.captured(1).toUpper(), limpa});
            continue;
        }
        const QRegularExpressionMatch g = escritorGenerico.match(linha);
        if (!g.hasMatch() || bEntrega)
            continue;
        // The writer's call runs to the end of its statement, on this line or the next ones.
        QString chamada = linha.mid(g.capturedStart());
        for (int j = i + 1; !chamada.contains(QLatin1Char(';')) && j < linhas.size(); ++j)
            chamada += QLatin1Char('\n') + linhas[j];
        chamada = chamada.left(chamada.indexOf(QLatin1Char(';')) + 1);
        if (const QRegularExpressionMatch t = nomeTabela.match(chamada); t.hasMatch())
            r.append({sArquivo, i + 1, t.captured(1), limpa});
    }
    return r;
}

QString DescreveEscritasAlheias(const QList<TEscritaAlheia>& escritas)
{
    QString r;
    for (const TEscritaAlheia& e : escritas)
        r += e.arquivo + QLatin1Char(':') + QString::number(e.linha) + QStringLiteral(" writes ") + e.tabela
             + QStringLiteral(" outside its writer: ") + e.texto + QLatin1Char('\n');
    return r;
}

TEST(EscritoresUnicos, PlantedWritesAreTold)
{
    struct Caso {
        const char* arquivo;
        const char* linha;
        const char* tabela; // null: allowed
    };
    const Caso casos[] = {
        // Statements naming the table.
        {"cash/Plantado.cpp", "ExecutaComando(db, QStringLiteral(\"INSERT INTO TAB_PGT_VND (CM_COD_PGT) VALUES (?)\"), {1});",
         "TAB_PGT_VND"},
        {"cash/Plantado.cpp", "q.prepare(\"update tab_contas set CM_VALOR = 0\");", "TAB_CONTAS"},
        {"finance/Plantado.cpp", "    \"DELETE   FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_CXA = ?\"", "TAB_MOVIMENTO_CAIXA"},
        {"orders/Plantado.cpp", "s(\"UPDATE TAB_PGT_VND P SET CM_COD_CLI = ?\")", "TAB_PGT_VND"},
        {"posting/Plantado.cpp", "QStringLiteral(\"UPDATE OR INSERT INTO TAB_CONTAS (CM_COD_LAN) VALUES (?)\")",
         "TAB_CONTAS"},
        {"context/Plantado.cpp", "\"MERGE INTO TAB_MOVIMENTO_CAIXA M USING ...\"", "TAB_MOVIMENTO_CAIXA"},
        {"cash/Plantado.cpp", "QStringLiteral(\"DELETE FROM TAB_CAD_CTA WHERE CM_COD_CTA = ?\")", "TAB_CAD_CTA"},
        {"payables/Plantado.cpp", "\"UPDATE TAB_CAD_CTA SET CM_FOR_NEC = ? WHERE CM_COD_NF = ?\"", "TAB_CAD_CTA"},
        {"finance/Plantado.cpp", "t.prepare(QStringLiteral(\"UPDATE TAB_TRANSF SET CM_COD_CONTA_TAXA = ? WHERE CM_COD_TRANSF = ?\"));",
         "TAB_TRANSF"},
        {"posting/Plantado.cpp", "consulta(db, QStringLiteral(\"UPDATE TAB_PGT_FORNEC SET CM_STA_TUS = ? WHERE CM_COD_PGT_FOR = ?\"), {});",
         "TAB_PGT_FORNEC"},
        {"staff/Plantado.cpp", "\"DELETE FROM TAB_PGT_FUN WHERE CM_COD_PGT = ? AND CM_CONEXAO IS NULL\"", "TAB_PGT_FUN"},
        {"staff/Plantado.cpp", "QStringLiteral(\"INSERT INTO TAB_EMPRESTIMO_FUN (CM_COD_EMPRESTIMO_FUN) VALUES (?)\")", "TAB_EMPRESTIMO_FUN"},
        {"staff/Plantado.cpp", "QStringLiteral(\"UPDATE TAB_PGT_EMPRESTIMO_FUN SET CM_STATUS = ? WHERE CM_COD_PGT_BAIXA = ?\")",
         "TAB_PGT_EMPRESTIMO_FUN"},
        // A generic row writer given the table's name.
        {"receivables/Plantado.cpp", "TDefCadastro def{QStringLiteral(\"TAB_PGT_VND\"), QStringLiteral(\"CM_COD_PGT\"), {}};",
         "TAB_PGT_VND"},
        {"customers/Plantado.cpp", "TCadastro c(m_p, {QStringLiteral(\"TAB_CONTAS\"), QStringLiteral(\"CM_COD_LAN\"), {}, {}});",
         "TAB_CONTAS"},
        {"cash/Plantado.cpp", "m_p.InsereIncrementa(QStringLiteral(\"TAB_MOVIMENTO_CAIXA\"), QStringLiteral(\"CM_COD\"), sql, v);",
         "TAB_MOVIMENTO_CAIXA"},
        {"cash/Plantado.cpp", "RegrasUnicas::InsereIncrementa(m_p,\n    QStringLiteral(\"TAB_PGT_VND\"), k, sql, v);", "TAB_PGT_VND"},
        {"stock/Plantado.cpp", "m_p.InsereLinhaIncrementa(\"TAB_CONTAS\", \"CM_COD_LAN\", valores);", "TAB_CONTAS"},
        {"stock/Plantado.cpp", "m_p.PostaIncrementa(QStringLiteral(\"TAB_PGT_VND\"), k, post);", "TAB_PGT_VND"},
        {"slips/Plantado.cpp", "m_p.InsereLinhaIncrementa(QStringLiteral(\"TAB_CAD_CTA\"), QStringLiteral(\"CM_COD_CTA\"), m, &e);",
         "TAB_CAD_CTA"},
        {"finance/Plantado.cpp", "iCod = m_p.InsereIncrementa(\n    QStringLiteral(\"TAB_TRANSF\"), QStringLiteral(\"CM_COD_TRANSF\"), sql, p, &erro);",
         "TAB_TRANSF"},
        // Allowed: reading, other tables, the writers themselves, comments.
        {"cash/Plantado.cpp", "Sql::Primeiro(db, QStringLiteral(\"SELECT CM_VAL_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?\"));",
         nullptr},
        {"cash/Plantado.cpp", "QStringLiteral(\"UPDATE TAB_PGT_DPL SET CM_BAX_PGT = 'S'\")", nullptr},
        {"cash/Plantado.cpp", "QStringLiteral(\"UPDATE TAB_CONTAS_PAGAR SET CM_VALOR = 0\")", nullptr},
        {"payables/Plantado.cpp", "QStringLiteral(\"DELETE FROM TAB_FOR_PGT_FORNEC WHERE CM_COD_PGT_FOR = ?\")", nullptr},
        {"staff/Plantado.cpp", "QStringLiteral(\"UPDATE TAB_PGT_FUN_TIPO SET CM_DES = ?\")", nullptr},
        {"cash/Plantado.cpp", "QStringLiteral(\"UPDATE TAB_CAD_CXA SET CM_STA_TUS = 'F' WHERE CM_COD_CXA = ?\")", nullptr},
        {"cash/Plantado.cpp", "Sql::Primeiro(db, QStringLiteral(\"SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_COD_NF = ?\"));", nullptr},
        {"cash/Plantado.cpp", "LimitaPelaColuna(EdtObs, m_p.DBAUTO(), QStringLiteral(\"TAB_PGT_VND\"), QStringLiteral(\"CM_OBS\"), 254);",
         nullptr},
        {"cash/Plantado.cpp", "TDefCadastro def{QStringLiteral(\"TAB_CAD_MKT\"), QStringLiteral(\"CM_COD_MKT\"), {}};", nullptr},
        {"cash/Plantado.cpp", "// every UPDATE TAB_CONTAS runs in the writer", nullptr},
        {"money/Plantado.cpp", "QStringLiteral(\"DELETE FROM TAB_PGT_VND WHERE CM_COD_PGT = ?\")", nullptr},
        {"money/Plantado.cpp", "RegrasUnicas::InsereIncrementa(m_p, QStringLiteral(\"TAB_PGT_VND\"), k, sql, v);", nullptr},
    };
    for (const Caso& c : casos) {
        const QString arquivo = QString::fromUtf8(c.arquivo);
        // Two lines above the planted one, so that its line number is checked too.
        const QString texto = QStringLiteral("// a planted source\nint y;\n") + QString::fromUtf8(c.linha) + QStringLiteral("\nint x;\n");
        const QList<TEscritaAlheia> r = EscritasAlheias(arquivo, texto);
        SCOPED_TRACE(std::string(c.arquivo) + ": " + c.linha);
        if (c.tabela) {
            ASSERT_EQ(r.size(), 1) << DescreveEscritasAlheias(r).toStdString();
            EXPECT_EQ(r[0].arquivo, arquivo);
            EXPECT_EQ(r[0].linha, 3);
            EXPECT_EQ(r[0].tabela, QString::fromUtf8(c.tabela));
        } else {
            EXPECT_TRUE(r.isEmpty()) << DescreveEscritasAlheias(r).toStdString();
        }
    }
    // A register frame over a payment table that hands its insert and update to the writer.
    const QString entrega = QStringLiteral("TDefCadastro def{QStringLiteral(\"TAB_PGT_VND\"), k, {}};\n"
                                           "m_cad->InsereLinha = [this](const auto& c, QString* e, QSqlError* r) { return 1; };\n"
                                           "m_cad->AlteraLinha = [this](int k, const auto& c) {};\n");
    EXPECT_TRUE(EscritasAlheias(QStringLiteral("receivables/Plantado.cpp"), entrega).isEmpty());
    // Handing the insert alone is not enough: the frame still updates the table itself.
    const QString soInsercao = QStringLiteral("TDefCadastro def{QStringLiteral(\"TAB_PGT_VND\"), k, {}};\n"
                                              "m_cad->InsereLinha = [this](const auto& c, QString* e, QSqlError* r) { return 1; };\n");
    EXPECT_EQ(EscritasAlheias(QStringLiteral("receivables/Plantado.cpp"), soInsercao).size(), 1);
}

TEST(EscritoresUnicos, NoSourceOutsideMoneyWritesAMoneyTable)
{
    const QString src = QStringLiteral(QUELLOX_SOURCE_DIR "/src");
    ASSERT_TRUE(QDir(src + QStringLiteral("/money")).exists()) << src.toStdString();
    int lidos = 0;
    QList<TEscritaAlheia> alheias;
    QDirIterator arquivos(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (arquivos.hasNext()) {
        const QString caminho = arquivos.next();
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        ++lidos;
        alheias += EscritasAlheias(QDir(src).relativeFilePath(caminho), QString::fromUtf8(f.readAll()));
    }
    // The reading found the tree.
    EXPECT_GT(lidos, 500);
    EXPECT_TRUE(alheias.isEmpty()) << DescreveEscritasAlheias(alheias).toStdString();
}

} // namespace
