// The products benchmark program.
//   produtos_bench gera <folder> [products] [pairs] [codes]   makes ZAVOR.CDB there with every
//                                                             schema script and fills it
//   produtos_bench mede <folder> [runs]                       times the searches and the register
//   produtos_bench planos <folder>                            prints the plan of each statement
// A time is the statement plus its first page of rows in a list model, as the user sees the
// list; each search is run once before timing to warm the page cache.
#include "motor.h"
#include "produtos_bench.h"

#include "database/ErroBanco.h"
#include "products/BuscaCadProd.h"
#include "shell/DMPrincipal.h"
#include "shell/Mensagens.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {
QTextStream saida(stdout);

// Texts users type, taken from the rows: what they read on a box, a label or a catalogue.
struct TAmostras {
    QStringList prefixos;   // the start of a description, as far as the vehicle
    QStringList palavras;   // one word from inside a description, shared by thousands
    QStringList raras;      // a word a few hundred products share (a measure, "256MM")
    QStringList lojas;      // CM_COD_AUT
    QStringList fabricante; // CM_COD_FOR as printed (blanks, dots, dashes)
    QStringList barras;     // CM_COD_BAR
    QList<int> codigos;     // keys to open

    bool vazia() const
    {
        return prefixos.isEmpty() || palavras.isEmpty() || raras.isEmpty() || lojas.isEmpty() || fabricante.isEmpty() || barras.isEmpty()
               || codigos.isEmpty();
    }
};

TAmostras amostras(QSqlDatabase db)
{
    TAmostras a;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT FIRST 300 CM_COD_EST, CM_DES_PROD, CM_COD_AUT, CM_COD_FOR, CM_COD_BAR FROM TAB_CAD_PROD "
                          "WHERE MOD(CM_COD_EST, 641) = 0 AND (CM_STA_TUS IS NULL OR CM_STA_TUS <> 'IN') "
                          "AND CM_DESTINACAO = 'VENDA'"));
    while (q.next()) {
        const QStringList w = q.value(1).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        a.codigos << q.value(0).toInt();
        // "FILTRO DE OLEO GOL": the words up to the first of the vehicle, or the first three.
        a.prefixos << w.mid(0, qMin(4, static_cast<int>(w.size()))).join(QLatin1Char(' '));
        QString palavra;
        for (const QString& p : w) {
            if (p.endsWith(QLatin1String("MM")) && p.front().isDigit())
                a.raras << p;
            else if (p.size() >= 4 && p != w.first())
                palavra = p;
        }
        if (!palavra.isEmpty())
            a.palavras << palavra;
        a.lojas << q.value(2).toString();
        a.fabricante << q.value(3).toString();
        if (!q.value(4).isNull())
            a.barras << q.value(4).toString();
    }
    return a;
}

struct TMedida {
    QString nome;
    std::function<int(int)> roda; // the run number in, the rows of the first page out
};

// What a grid shows of a list: the rows of its first screen, every column, as the view asks for
// them (a model that reads a column per shown row does it here).
constexpr int kLinhasVisiveis = 20;
int primeiraTela(const QAbstractItemModel& m)
{
    const int linhas = qMin(kLinhasVisiveis, m.rowCount());
    for (int l = 0; l < linhas; ++l)
        for (int c = 0; c < m.columnCount(); ++c)
            (void)m.data(m.index(l, c));
    return m.rowCount();
}

void mede(const TMedida& m, int rodadas)
{
    std::vector<double> tempos;
    double linhas = 0;
    try {
        m.roda(0);
        for (int i = 1; i <= rodadas; ++i) {
            QElapsedTimer t;
            t.start();
            linhas += m.roda(i);
            tempos.push_back(t.nsecsElapsed() / 1e6);
        }
    } catch (const std::exception& e) {
        saida << m.nome << ": failed: " << e.what() << Qt::endl;
        return;
    }
    std::sort(tempos.begin(), tempos.end());
    saida << QStringLiteral("%1: median %2 ms  min %3 ms  max %4 ms  (%5 runs, %6 rows on the first page on average)")
                 .arg(m.nome)
                 .arg(tempos[tempos.size() / 2], 0, 'f', 1)
                 .arg(tempos.front(), 0, 'f', 1)
                 .arg(tempos.back(), 0, 'f', 1)
                 .arg(rodadas)
                 .arg(linhas / rodadas, 0, 'f', 1)
          << Qt::endl;
}

// ---- statements of the searches as the screens state them ------------------------------------
// Timed directly while the classes that own them are not in the library; each is the statement
// a screen runs, with the typed text bound.
struct TConsulta {
    QString nome;
    QString sql;
    std::function<QVariantList(int)> valores; // the run number in, the bound values out
};

const QString kAtivo = QStringLiteral("(A.CM_STA_TUS IS NULL OR A.CM_STA_TUS <> 'IN')");

// The general finder: the seven columns, the barcode only for active products, by description.
QString finderGeral(const QString& teste)
{
    QString cond;
    for (const char* c : {"CM_DES_PROD", "CM_COD_ORG", "CM_COD_AUT", "CM_COD_FOR", "CM_COD_AUT_LMP", "CM_COD_FOR_LMP"})
        cond += QStringLiteral("A.%1 %2 OR ").arg(QString::fromLatin1(c), teste);
    cond += QStringLiteral("(A.CM_COD_BAR %1 AND %2)").arg(teste, kAtivo);
    return QStringLiteral("SELECT A.*, (SELECT F.CM_DES_FAB FROM TAB_CAD_FAB F WHERE F.CM_COD_FAB = A.CM_COD_FAB) FABRICANTE, "
                          "(SELECT L.CM_DES_CRI FROM TAB_LOCAL_PROD L WHERE L.CM_COD_LOCAL = A.CM_COD_LOC) LOCAL "
                          "FROM TAB_CAD_PROD A WHERE A.CM_DESTINACAO = 'VENDA' AND %1 AND (%2) ORDER BY A.CM_DES_PROD")
        .arg(kAtivo, cond);
}

QVariantList repete(const QVariant& v, int n)
{
    QVariantList l;
    for (int i = 0; i < n; ++i)
        l << v;
    return l;
}

std::vector<TConsulta> consultas(const TAmostras& a)
{
    const auto de = [](const QStringList& l) { return [l](int i) { return l.at(i % l.size()); }; };
    const auto prefixo = de(a.prefixos);
    const auto palavra = de(a.palavras);
    const auto rara = de(a.raras);
    const auto loja = de(a.lojas);
    const auto fab = de(a.fabricante);
    const auto barras = de(a.barras);
    const QString inicia = finderGeral(QStringLiteral("STARTING WITH ?"));
    const QString tem = finderGeral(QStringLiteral("LIKE ?"));
    return {
        {QStringLiteral("statement, general finder, \"Inicia com\", description prefix"), inicia,
         [=](int i) { return repete(prefixo(i), 7); }},
        {QStringLiteral("statement, general finder, \"Tem\", a word of the description"), tem,
         [=](int i) { return repete(QStringLiteral("%") + palavra(i) + QStringLiteral("%"), 7); }},
        {QStringLiteral("statement, general finder, \"Tem\", a rarer word of the description"), tem,
         [=](int i) { return repete(QStringLiteral("%") + rara(i) + QStringLiteral("%"), 7); }},
        {QStringLiteral("statement, general finder, \"Inicia com\", shop code"), inicia,
         [=](int i) { return repete(loja(i), 7); }},
        {QStringLiteral("statement, general finder, \"Inicia com\", maker's code as printed"), inicia,
         [=](int i) { return repete(fab(i), 7); }},
        {QStringLiteral("statement, general finder, \"Inicia com\", barcode"), inicia,
         [=](int i) { return repete(barras(i), 7); }},
    };
}

// What the register reads when it lands on a product: the row, its lists and the ends of the
// key walk.
const char* const kAbertura[] = {
    "SELECT P.*, (SELECT F.CM_DES_FAB FROM TAB_CAD_FAB F WHERE F.CM_COD_FAB = P.CM_COD_FAB) FABRICANTE "
    "FROM TAB_CAD_PROD P WHERE P.CM_COD_EST = ?",
    "SELECT * FROM TAB_PROD_CONV WHERE CM_COD_EST = ?",
    "SELECT * FROM TAB_FOR_NEC_PROD WHERE CM_COD_EST = ?",
    "SELECT * FROM TAB_APLICACAO_PROD WHERE CM_COD_EST = ?",
    "SELECT * FROM TAB_CAD_COMP WHERE CM_COD_PAI = ?",
    "SELECT * FROM TAB_COD_EQV_PROD WHERE CM_COD_EST = ?",
    "SELECT * FROM TAB_CAD_SIM WHERE CM_COD_PAI = ?",
    "SELECT * FROM TAB_TRIB_PROD WHERE CM_COD_EST = ?",
    "SELECT L.CM_DES_CRI FROM TAB_LOCAL_PROD L WHERE L.CM_COD_LOCAL = (SELECT CM_COD_LOC FROM TAB_CAD_PROD WHERE CM_COD_EST = ?)",
    // Separate statements: MAX and MIN together are answered by reading the whole table.
    "SELECT MAX(CM_COD_EST) FROM TAB_CAD_PROD",
    "SELECT MIN(CM_COD_EST) FROM TAB_CAD_PROD",
};

int medeOuPlaneja(const QString& pasta, int rodadas, bool bPlanos)
{
    qputenv("ZAVOR_DIR", pasta.toLocal8Bit());
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    dm.AtualizaDatabase();
    if (dm.bProblemas)
        return 1;
    const TAmostras a = amostras(dm.DBAUTO());
    if (a.vazia()) {
        saida << "no products in " << pasta << Qt::endl;
        return 1;
    }
    QSqlQueryModel modelo;
    // The register's quick search, "BUSCA RÁPIDA" (TBuscaCadProd and its grid model).
    TBuscaCadProd busca(dm);
    TModeloBuscaCadProd modeloBusca(dm);
    struct TRapida {
        QString nome;
        int iTipo;
        bool bTem;
        QStringList textos;
    };
    using B = TBuscaCadProd;
    const TRapida rapidas[] = {
        {QStringLiteral("register quick search, \"Códigos & Descrição\", \"Começa com\", description prefix"),
         B::CodigosDescricao, false, a.prefixos},
        {QStringLiteral("register quick search, \"Códigos & Descrição\", \"Tem\", a word of the description"),
         B::CodigosDescricao, true, a.palavras},
        {QStringLiteral("register quick search, \"Códigos & Descrição\", \"Tem\", a rarer word of the description"),
         B::CodigosDescricao, true, a.raras},
        {QStringLiteral("register quick search, \"Descrição\", \"Começa com\", description prefix"), B::Descricao, false,
         a.prefixos},
        {QStringLiteral("register quick search, \"Descrição\", \"Tem\", a word of the description"), B::Descricao, true,
         a.palavras},
        {QStringLiteral("register quick search, \"Descrição\", \"Tem\", a rarer word of the description"), B::Descricao, true,
         a.raras},
        {QStringLiteral("register quick search, \"Cód. Loja\", \"Começa com\", shop code"), B::CodLoja, false, a.lojas},
        {QStringLiteral("register quick search, \"Códigos & Descrição\", \"Começa com\", shop code"), B::CodigosDescricao,
         false, a.lojas},
        {QStringLiteral("register quick search, \"Cód. Fabricante\", \"Começa com\", maker's code as printed"),
         B::CodFabricante, false, a.fabricante},
        {QStringLiteral("register quick search, \"Cód. Barras\", \"Começa com\", barcode"), B::CodBarras, false, a.barras},
        {QStringLiteral("register quick search, \"Códigos & Descrição\", \"Começa com\", barcode"), B::CodigosDescricao,
         false, a.barras},
    };
    for (const TRapida& r : rapidas) {
        const auto filtro = [&r](int i) {
            TBuscaCadProd::TFiltro f;
            f.iTipo = r.iTipo;
            f.bTem = r.bTem;
            f.sTexto = r.textos.at(i % r.textos.size());
            return f;
        };
        if (bPlanos) {
            // The statement the search runs, for the first sample text.
            QSqlQuery q(dm.DBAUTO());
            q.prepare(busca.Consulta(filtro(0)).sql);
            saida << r.nome << "\n  " << PlanoDe(q) << Qt::endl;
            continue;
        }
        mede({r.nome,
              [&](int i) {
                  busca.Pesquisa(filtro(i), modeloBusca);
                  return primeiraTela(modeloBusca);
              }},
             rodadas);
    }
    for (const TConsulta& c : consultas(a)) {
        if (bPlanos) {
            QSqlQuery q(dm.DBAUTO());
            if (!q.prepare(c.sql)) {
                saida << c.nome << ": " << TErroBanco::texto(q.lastError()) << Qt::endl;
                continue;
            }
            saida << c.nome << "\n  " << PlanoDe(q) << Qt::endl;
            continue;
        }
        mede({c.nome,
              [&](int i) {
                  QSqlQuery q(dm.DBAUTO());
                  q.prepare(c.sql);
                  for (const QVariant& v : c.valores(i))
                      q.addBindValue(v);
                  Executa(q);
                  modelo.setQuery(std::move(q));
                  return modelo.rowCount();
              }},
             rodadas);
    }
    const QString nomeAbertura = QStringLiteral("statement, register open on a product (the row, its seven lists, the key ends)");
    if (bPlanos) {
        saida << nomeAbertura << Qt::endl;
        for (const char* sql : kAbertura) {
            QSqlQuery q(dm.DBAUTO());
            q.prepare(QString::fromLatin1(sql));
            saida << "  " << PlanoDe(q) << Qt::endl;
        }
        return 0;
    }
    mede({nomeAbertura,
          [&](int i) {
              int linhas = 0;
              for (const char* sql : kAbertura) {
                  QSqlQuery q(dm.DBAUTO());
                  q.prepare(QString::fromLatin1(sql));
                  if (std::strchr(sql, '?'))
                      q.addBindValue(a.codigos.at(i % a.codigos.size()));
                  Executa(q);
                  while (q.next())
                      ++linhas;
              }
              return linhas;
          }},
         rodadas);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    const auto n = [&](int i, int padrao) { return a.size() > i ? a.at(i).toInt() : padrao; };
    if (a.size() >= 3 && a.at(1) == QLatin1String("gera")) {
        TTamanhos t;
        t.iProdutos = n(3, t.iProdutos);
        t.iPares = n(4, t.iPares);
        t.iCodigos = n(5, t.iCodigos);
        return GeraProdutos(a.at(2), t, saida);
    }
    if (a.size() >= 3 && a.at(1) == QLatin1String("mede"))
        return medeOuPlaneja(a.at(2), n(3, 31), false);
    if (a.size() >= 3 && a.at(1) == QLatin1String("planos"))
        return medeOuPlaneja(a.at(2), 0, true);
    saida << "usage: produtos_bench gera <folder> [products] [pairs] [codes] | mede <folder> [runs] | planos <folder>"
          << Qt::endl;
    return 2;
}
