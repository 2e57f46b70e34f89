// The products benchmark program.
//   produtos_bench gera <folder> [products] [pairs] [codes] [applications]  makes ZAVOR.CDB there with every
//                                                             schema script and fills it
//   produtos_bench mede <folder> [runs] [text]                times the searches and the register
//   produtos_bench planos <folder> [text]                     prints the plan of each list
// With a text, only the measures whose name holds it (in any case) run. A search's time is its
// statement plus the first screen of its list, as the user sees it; each one runs once before
// timing to warm the page cache.
#include "../comum/Cronometro.h"
#include "../comum/Principal.h"
#include "../comum/motor.h"
#include "produtos_bench.h"

#include "database/ErroBanco.h"
#include "products/BuscaCadProd.h"
#include "products/CadProd.h"
#include "products/PesqProdGeral.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Mensagens.h"
#include "core/Texto.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {
QTextStream saida(stdout);

// Texts users type, taken from the rows: what they read on a box, a label or a catalogue.
struct TAmostras {
    QStringList prefixos;    // the start of a description, as far as the vehicle
    QStringList palavras;    // one word from inside a description, shared by thousands
    QStringList raras;       // a word a few hundred products share (a measure, "256MM")
    QStringList lojas;       // CM_COD_AUT
    QStringList fabricante;  // CM_COD_FOR as printed (blanks, dots, dashes)
    QStringList limpos;      // the same typed without them
    QStringList barras;      // CM_COD_BAR
    QList<int> codigos;      // keys to open
    QList<int> fornecedores; // suppliers that sell some products
    QList<std::array<int, 3>> veiculos; // maker, model and model year a document's vehicle has

    bool vazia() const
    {
        return prefixos.isEmpty() || palavras.isEmpty() || raras.isEmpty() || lojas.isEmpty() || fabricante.isEmpty()
               || limpos.isEmpty() || barras.isEmpty() || fornecedores.isEmpty() || codigos.isEmpty() || veiculos.isEmpty();
    }
};

TAmostras amostras(QSqlDatabase db)
{
    TAmostras a;
    QSqlQuery q(db);
    q.exec(
        QStringLiteral("SELECT FIRST 300 CM_COD_EST, CM_DES_PROD, CM_COD_AUT, CM_COD_FOR, CM_COD_BAR FROM TAB_CAD_PROD "
                       "WHERE MOD(CM_COD_EST, 641) = 0 AND (CM_STA_TUS IS NULL OR CM_STA_TUS <> 'IN') "
                       "AND CM_DESTINACAO = 'VENDA'"));
    while (q.next()) {
        const QStringList w = q.value(1).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        a.codigos << q.value(0).toInt();
        // The first four words: "FILTRO DE OLEO GOL", "PASTILHA DE FREIO DIANTEIRA".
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
        a.limpos << Texto::LimpaVazio(Texto::LimpaString(q.value(3).toString()));
        if (!q.value(4).isNull())
            a.barras << q.value(4).toString();
    }
    q.exec(QStringLiteral("SELECT FIRST 50 CM_COD_FOR FROM TAB_FOR_NEC_PROD WHERE MOD(CM_COD_FOR_PROD, 997) = 0"));
    while (q.next())
        a.fornecedores << q.value(0).toInt();
    // Vehicles that some parts fit: a model of the list and a year within one of its rows.
    q.exec(QStringLiteral("SELECT FIRST 50 CM_COD_MONTADORA, CM_COD_MODELO, CM_ANO_DE FROM TAB_APLICACAO "
                          "WHERE MOD(CM_COD_APLICACAO, 997) = 0 AND CM_COD_MODELO > 0 AND CM_ANO_DE > 0"));
    while (q.next())
        a.veiculos.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt() + 1});
    return a;
}

struct TMedida {
    QString nome;
    std::function<int(int)> roda;      // the run number in, the rows of the list out
    std::function<QString()> plano;    // the plan of the list's statement, after a run
    std::function<QString(int)> texto; // the text typed in run i, to name the slowest
    std::function<void()> depois;      // after each run, untimed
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
    try {
        const TCronometragem c = Cronometra(rodadas, m.roda, [&m] {
            if (m.depois)
                m.depois();
        });
        saida << LinhaCronometragem(m.nome, c,
                                    m.texto ? QStringLiteral(", slowest \"%1\"").arg(m.texto(c.iMaisLenta)) : QString())
              << Qt::endl;
    } catch (const std::exception& e) {
        saida << m.nome << ": failed: " << e.what() << Qt::endl;
    }
}

void planeja(const TMedida& m)
{
    try {
        m.roda(0);
        if (m.depois)
            m.depois();
        saida << m.nome << "\n  " << (m.plano ? m.plano() : QStringLiteral("(several statements)")) << Qt::endl;
    } catch (const std::exception& e) {
        saida << m.nome << ": failed: " << e.what() << Qt::endl;
    }
}

// The statement of a list as it ran (its text with the bound values) and the engine's plan.
QString Descreve(const QSqlQuery& q)
{
    QStringList valores;
    for (const QVariant& v : q.boundValues())
        valores << v.toString();
    return q.lastQuery() + QStringLiteral("\n  values: ") + valores.join(QStringLiteral(" | ")) + QStringLiteral("\n  ")
           + PlanoDe(q);
}

// A text of a sample list for run i.
struct TTextos {
    QStringList lista;
    QString operator()(int i) const { return lista.at(i % lista.size()); }
};

int medeOuPlaneja(const QString& pasta, int rodadas, bool bPlanos, const QString& sFiltro)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    const TAmostras a = amostras(dm.DBAUTO());
    if (a.vazia()) {
        saida << "no products in " << pasta << Qt::endl;
        return 1;
    }
    const TTextos prefixo{a.prefixos}, palavra{a.palavras}, rara{a.raras}, loja{a.lojas}, fabricante{a.fabricante},
        limpo{a.limpos}, barras{a.barras};
    std::vector<TMedida> medidas;

    // The register's quick search, "BUSCA RÁPIDA" (TBuscaCadProd and its grid model).
    TBuscaCadProd busca(dm);
    TModeloBuscaCadProd modeloBusca(dm);
    const auto rapida = [&](const char* nome, int iTipo, bool bTem, const TTextos& textos) {
        medidas.push_back({QStringLiteral("register quick search, ") + QString::fromUtf8(nome),
                           [&, iTipo, bTem, textos](int i) {
                               TBuscaCadProd::TFiltro f;
                               f.iTipo = iTipo;
                               f.bTem = bTem;
                               f.sTexto = textos(i);
                               busca.Pesquisa(f, modeloBusca);
                               return primeiraTela(modeloBusca);
                           },
                           [&] { return Descreve(modeloBusca.query()); }, textos});
    };
    using B = TBuscaCadProd;
    rapida("\"Códigos & Descrição\", \"Começa com\", description prefix", B::CodigosDescricao, false, prefixo);
    rapida("\"Códigos & Descrição\", \"Tem\", a word of the description", B::CodigosDescricao, true, palavra);
    rapida("\"Códigos & Descrição\", \"Tem\", a rarer word of the description", B::CodigosDescricao, true, rara);
    rapida("\"Descrição\", \"Começa com\", description prefix", B::Descricao, false, prefixo);
    rapida("\"Descrição\", \"Tem\", a word of the description", B::Descricao, true, palavra);
    rapida("\"Descrição\", \"Tem\", a rarer word of the description", B::Descricao, true, rara);
    rapida("\"Cód. Loja\", \"Começa com\", shop code", B::CodLoja, false, loja);
    rapida("\"Códigos & Descrição\", \"Começa com\", shop code", B::CodigosDescricao, false, loja);
    rapida("\"Cód. Fabricante\", \"Começa com\", maker's code as printed", B::CodFabricante, false, fabricante);
    rapida("\"Cód. Fabricante\", \"Começa com\", maker's code typed without its punctuation", B::CodFabricante, false,
           limpo);
    rapida("\"Cód. Barras\", \"Começa com\", barcode", B::CodBarras, false, barras);
    rapida("\"Códigos & Descrição\", \"Começa com\", barcode", B::CodigosDescricao, false, barras);

    // The general finder (TPesqProdGeral and its list model), opened as a service order opens it:
    // products for sale with a price. "with its lists" adds what the window reads for the first
    // row (similars, complementaries, application lines) and the equivalent codes.
    TPesqProdGeral pesq(dm);
    pesq.bFiltraDestinacao = true;
    pesq.bFiltraValor = true;
    TModeloProdutos principal, similares, complementares, equivalentes;
    const auto geral = [&](const char* nome, TPesqProdGeral::TModoTexto modo, const TTextos& textos, bool bListas) {
        medidas.push_back({QStringLiteral("general finder, ") + QString::fromUtf8(nome)
                               + (bListas ? QStringLiteral(", with its lists") : QString()),
                           [&, modo, textos, bListas](int i) {
                               TPesqProdGeral::TFiltro f;
                               f.modo = modo;
                               f.sTexto = textos(i);
                               pesq.Filtra(f, principal);
                               const int linhas = primeiraTela(principal);
                               if (bListas) {
                                   const int cod = principal.Campo(0, QStringLiteral("CM_COD_EST")).toInt();
                                   pesq.Similares(cod, f, similares);
                                   pesq.Complementares(cod, complementares);
                                   (void)pesq.Aplicacoes(cod);
                                   pesq.FiltraEquivalentes(f, equivalentes);
                                   primeiraTela(similares);
                                   primeiraTela(complementares);
                                   primeiraTela(equivalentes);
                               }
                               return linhas;
                           },
                           [&] { return Descreve(principal.query()); }, textos});
    };
    using M = TPesqProdGeral::TModoTexto;
    geral("\"Inicia com\", description prefix", M::IniciaCom, prefixo, false);
    geral("\"Inicia com\", description prefix", M::IniciaCom, prefixo, true);
    geral("\"Tem\", a word of the description", M::Tem, palavra, false);
    geral("\"Tem\", a rarer word of the description", M::Tem, rara, false);
    geral("\"Tem\", a rarer word of the description", M::Tem, rara, true);
    geral("\"Inicia com\", shop code", M::IniciaCom, loja, false);
    geral("\"Inicia com\", maker's code as printed", M::IniciaCom, fabricante, false);
    geral("\"Inicia com\", maker's code typed without its punctuation", M::IniciaCom, limpo, false);
    geral("\"Inicia com\", barcode", M::IniciaCom, barras, false);
    geral("\"Inicia com\", barcode", M::IniciaCom, barras, true);
    // The list as the window opens without a text: every product, by description.
    geral("blank text (as the window opens)", M::IniciaCom, TTextos{{QString()}}, false);
    // A supplier chosen with no text: that supplier's products, by description.
    medidas.push_back({QStringLiteral("general finder, a supplier chosen, blank text"),
                       [&](int i) {
                           TPesqProdGeral::TFiltro f;
                           f.iCodFornec = a.fornecedores.at(i % a.fornecedores.size());
                           pesq.Filtra(f, principal);
                           return primeiraTela(principal);
                       },
                       [&] { return Descreve(principal.query()); },
                       {}});
    // The vehicle application tab "Aplicação específica" as it opens on a service order's
    // vehicle: "Montadora", "Modelo" and "Ano" ticked, no text.
    // How the two ways fare: always from the applications that fit, and always by the walk of
    // the description index asking each product (the finder's own threshold decides).
    const auto veiculo = [&](const char* nome, int iDensa) {
        medidas.push_back({QStringLiteral("general finder, vehicle applications, maker, model and year ticked") + QString::fromUtf8(nome),
                           [&, iDensa](int i) {
                               const int densa = pesq.iDensaAplicacoes;
                               if (iDensa >= 0)
                                   pesq.iDensaAplicacoes = iDensa;
                               const std::array<int, 3>& v = a.veiculos.at(i % a.veiculos.size());
                               TPesqProdGeral::TFiltro f;
                               f.aplicacao.bUsa = true;
                               f.aplicacao.bEspecifica = true;
                               f.aplicacao.iMontadora = v[0];
                               f.aplicacao.iModelo = v[1];
                               f.aplicacao.iAno = v[2];
                               pesq.Filtra(f, principal);
                               pesq.iDensaAplicacoes = densa;
                               return primeiraTela(principal);
                           },
                           [&] { return Descreve(principal.query()); },
                           {}});
    };
    veiculo("", -1);
    veiculo(", always from the applications", std::numeric_limits<int>::max() - 1);
    veiculo(", always by the walk", 0);
    // The equivalent codes alone: the window reads them after the first rows are shown.
    const auto soEquivalentes = [&](const char* nome, M modo, const TTextos& textos) {
        medidas.push_back({QStringLiteral("general finder, equivalent codes list alone, ") + QString::fromUtf8(nome),
                           [&, modo, textos](int i) {
                               TPesqProdGeral::TFiltro f;
                               f.modo = modo;
                               f.sTexto = textos(i);
                               pesq.FiltraEquivalentes(f, equivalentes);
                               return primeiraTela(equivalentes);
                           },
                           [&] { return Descreve(equivalentes.query()); }, textos});
    };
    soEquivalentes("\"Inicia com\", maker's code as printed", M::IniciaCom, fabricante);
    soEquivalentes("\"Tem\", a rarer word of the description", M::Tem, rara);
    // How a common word fares through the suffix table instead of the walk of the description
    // index (the finder's own threshold decides between them).
    medidas.push_back(
        {QStringLiteral("general finder, \"Tem\", a word of the description, always through the suffix table"),
         [&](int i) {
             const int densa = pesq.iDensa;
             pesq.iDensa = std::numeric_limits<int>::max() - 1;
             TPesqProdGeral::TFiltro f;
             f.modo = M::Tem;
             f.sTexto = palavra(i);
             pesq.Filtra(f, principal);
             pesq.iDensa = densa;
             return primeiraTela(principal);
         },
         [&] { return Descreve(principal.query()); }, palavra});

    // The register's record (TCadProd): one product read, and the record as the register
    // window prepares it when it is opened on a product (rights, the ends of the key walk, the
    // product asked for through iCodEstAbre/bAbrePeca, its maker and location, the lookup lists).
    const auto produto = [&a](int i) { return a.codigos.at(i % a.codigos.size()); };
    TCadProd registro(dm);
    medidas.push_back({QStringLiteral("register record, TCadProd::Abre on a product"),
                       [&](int i) {
                           if (!registro.Abre(produto(i)))
                               throw TErroBanco(QStringLiteral("product %1 not found").arg(produto(i)));
                           return 1;
                       },
                       {}});
    medidas.push_back(
        {QStringLiteral("register record, as the register opens on a product (TCadProd with its lookup lists)"),
         [&](int i) {
             TCadProd c(dm);
             c.DefinePermissoes();
             // As the register window: made on the newest product, then shown on the one asked for.
             c.AbreInicial();
             c.Abre(produto(i));
             if (c.Codigo() != produto(i))
                 throw TErroBanco(QStringLiteral("product %1 not opened").arg(produto(i)));
             (void)c.Fabricante();
             (void)c.NomeLocal();
             const int listas = c.Fabricantes().size() + c.Grupos().size()
                                + c.Subgrupos(c.Valor(QStringLiteral("CM_COD_GRP"))).size() + c.Localizacoes().size()
                                + c.GenerosItem().size() + c.Unidades().size();
             return listas > 0 ? 1 : 0;
         },
         {}});
    // The register window itself, made through the window registry as the launcher and the
    // finder make it, asked to open on a product, shown (offscreen) and its events run: the
    // figure of "opening the register". It is closed and freed after each run, untimed. It looks
    // for capture devices when it is made unless the station has photos off (SemFoto.txt, bFoto).
    std::unique_ptr<QDialog> janela;
    const auto janelaRegistro = [&](const char* nome, bool bFoto) {
        medidas.push_back({QStringLiteral("register window TFrmNovoCadProd opened on a product (made, loaded and shown), ")
                               + QString::fromUtf8(nome),
                           [&, bFoto](int i) {
                               dm.bFoto = bFoto;
                               janela.reset(Janelas::Cria(QStringLiteral("TFrmNovoCadProd"), dm, nullptr));
                               if (!janela)
                                   throw TErroBanco(QStringLiteral("TFrmNovoCadProd is not in the library yet"));
                               // The product to open at is the window's own property, as its openers set it.
                               if (!janela->setProperty("iCodAbre", produto(i)))
                                   throw TErroBanco(QStringLiteral("the register did not take the product to open"));
                               janela->show();
                               QCoreApplication::processEvents();
                               return 1;
                           },
                           {},
                           {},
                           [&] {
                               if (janela)
                                   janela->close();
                               janela.reset();
                           }});
    };
    janelaRegistro("photos on (capture devices looked for)", true);
    janelaRegistro("photos off", false);
    for (const TMedida& m : medidas) {
        if (!m.nome.contains(sFiltro, Qt::CaseInsensitive))
            continue;
        if (bPlanos)
            planeja(m);
        else
            mede(m, rodadas);
    }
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
        t.iAplicacoes = n(6, t.iAplicacoes);
        return GeraProdutos(a.at(2), t, saida);
    }
    if (a.size() >= 3 && a.at(1) == QLatin1String("mede"))
        return medeOuPlaneja(a.at(2), n(3, 31), false, a.value(4));
    if (a.size() >= 3 && a.at(1) == QLatin1String("planos"))
        return medeOuPlaneja(a.at(2), 0, true, a.value(3));
    saida << "usage: produtos_bench gera <folder> [products] [pairs] [codes] [applications] | mede <folder> [runs] [text] | planos "
             "<folder> [text]"
          << Qt::endl;
    return 2;
}
