// The finder benchmark program.
//   finder_bench gera <folder> [customers] [vehicles]   makes ZAVOR.CDB there with every schema
//                                                       script and fills it
//   finder_bench mede <folder> [runs]                   times the searches on it
// The searches go through the real logic classes (TLocCli, TSelecionaCli) with the list model the
// windows use, so a time is the query plus its first page of rows, as the user sees the list.
#include "../comum/Carga.h"
#include "../comum/Cronometro.h"
#include "../comum/Principal.h"
#include "../comum/motor.h"
#include "pickers/LocCli.h"
#include "customers/SelecionaCli.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {
// Fills a database with random but repeatable customers and vehicles, then times eight typical
// searches on it. Both modes draw on the same name lists, so the texts searched for are ones the
// load could have written, while documents and plates are sampled from the stored rows. Every
// search fills one shared list model and returns its row count, and the run number picks the text,
// so consecutive runs ask for different things. The load has to come first, and be large enough
// for the samples to find rows.
QTextStream saida(stdout);

// 24 first names here and 28 surnames below. Both are read as Latin-1 and used by the load and the
// searches alike, so a change here alters the data and the texts looked for.
const char* const kNomes[] = {"JOSE", "MARIA", "ANTONIO", "ANA", "FRANCISCO", "FRANCISCA", "CARLOS", "ADRIANA",
                              "PAULO", "JULIANA", "PEDRO", "MARCIA", "LUCAS", "FERNANDA", "LUIZ", "PATRICIA",
                              "MARCOS", "ALINE", "RAFAEL", "SANDRA", "DANIEL", "CAMILA", "EDUARDO", "BRUNA"};
const char* const kSobrenomes[] = {"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES", "FERREIRA", "ALVES",
                                   "PEREIRA", "LIMA", "GOMES", "COSTA", "RIBEIRO", "MARTINS", "CARVALHO",
                                   "ALMEIDA", "LOPES", "SOARES", "FERNANDES", "VIEIRA", "BARBOSA", "ROCHA",
                                   "DIAS", "NASCIMENTO", "ANDRADE", "MOREIRA", "NUNES", "MARQUES", "MACHADO"};
// Taking the array by reference lets the compiler deduce N, so the draw follows the list's length
// when names are added. The upper bound of bounded is exclusive, which keeps the index within 0 to
// N - 1.
template <size_t N>
QString sorteia(QRandomGenerator& r, const char* const (&lista)[N])
{
    return QString::fromLatin1(lista[r.bounded(static_cast<int>(N))]);
}

// Digits are independent draws, so leading zeros occur and the check digits of the documents built
// from them are not calculated.
QString digitos(QRandomGenerator& r, int n)
{
    QString d;
    for (int i = 0; i < n; ++i)
        d += QChar(u'0' + r.bounded(10));
    return d;
}

// Seven characters without a hyphen: three letters, a digit, a letter or a digit at even odds, and
// two digits, as in ABC1D23 or ABC1234.
QString placa(QRandomGenerator& r)
{
    QString p;
    for (int i = 0; i < 3; ++i)
        p += QChar(u'A' + r.bounded(26));
    p += QChar(u'0' + r.bounded(10));
    p += r.bounded(2) ? QChar(u'A' + r.bounded(26)) : QChar(u'0' + r.bounded(10));
    p += digitos(r, 2);
    return p;
}

int gera(const QString& pasta, int clientes, int veiculos)
{
    TMensagensConsole msg;
    QElapsedTimer total;
    total.start();
    // Loaded without forced writes, as the other generators load: with them every page the cache
    // gives up waits for the disk, and the customers' indexes make that most of the load. They
    // are put back at the end, as a shop's database runs.
    const auto modulo = AbreParaCarga(pasta, msg, saida);
    if (!modulo)
        return 1;
    QSqlDatabase db = modulo->DBAUTO();
    // The fixed seed gives the same rows for the same counts. Customers and vehicles share this
    // generator, so adding or removing one draw changes everything generated after it.
    QRandomGenerator r(20170522);
    TCarga carga(db, saida);
    bool ok = carga.carrega(
        "TAB_CAD_CLI",
        QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS, CM_CNPJ_CLI, CM_END_CLI, "
                       "CM_ATI_VO, CM_TEL1_CLI) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        clientes, [&](QSqlQuery& q, int i) {
            // Customer codes start at 2, and the vehicles below rely on that when they pick an
            // owner.
            const int c = i + 2;
            // About one customer in five is a company, which decides the form of the name, the
            // trade name and the document.
            const bool empresa = r.bounded(5) == 0;
            const QString nome = empresa ? sorteia(r, kSobrenomes) + QStringLiteral(" & ") + sorteia(r, kSobrenomes)
                                               + QStringLiteral(" AUTO PECAS LTDA")
                                         : sorteia(r, kNomes) + QLatin1Char(' ') + sorteia(r, kSobrenomes) + QLatin1Char(' ')
                                               + sorteia(r, kSobrenomes);
            // Stored with punctuation: 18 characters for a company (12.345.678/0001-90) and 14 for
            // a person (123.456.789-01). The searches in mede cut their 7 characters out of this
            // form, dots included.
            const QString doc = empresa ? digitos(r, 2) + QLatin1Char('.') + digitos(r, 3) + QLatin1Char('.') + digitos(r, 3)
                                              + QLatin1Char('/') + digitos(r, 4) + QLatin1Char('-') + digitos(r, 2)
                                        : digitos(r, 3) + QLatin1Char('.') + digitos(r, 3) + QLatin1Char('.') + digitos(r, 3)
                                              + QLatin1Char('-') + digitos(r, 2);
            // Of 20 equally likely values, 0 gives "False", 1 leaves the field without text and
            // the other 18 give "True", so the searches meet all three states.
            const int ativo = r.bounded(20);
            // The seven values are bound by position and must keep the order of the column list
            // above.
            q.addBindValue(c);
            q.addBindValue(nome);
            q.addBindValue(empresa ? sorteia(r, kSobrenomes) + QStringLiteral(" PECAS") : sorteia(r, kNomes));
            q.addBindValue(doc);
            q.addBindValue(QStringLiteral("RUA ") + sorteia(r, kSobrenomes) + QLatin1Char(' ') + QString::number(r.bounded(2000)));
            q.addBindValue(ativo == 0 ? QStringLiteral("False") : ativo == 1 ? QString() : QStringLiteral("True"));
            q.addBindValue(QStringLiteral("(11) ") + digitos(r, 4) + QLatin1Char('-') + digitos(r, 4));
        });
    // The chain stops at the first failure: no vehicles without their customers, and no statistics
    // on a partial load.
    ok = ok
         && carga.carrega("TAB_CTR_CLI_VEC",
                          QStringLiteral("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_FRO_TA, "
                                         "CM_ANO_MODELO) VALUES (?, ?, ?, ?, ?)"),
                          veiculos, [&](QSqlQuery& v, int i) {
                              v.addBindValue(i + 1);
                              // Gives 2 to clientes + 1, exactly the codes loaded above. Owners
                              // are drawn at random, so some customers have several vehicles and
                              // others none.
                              v.addBindValue(2 + r.bounded(clientes));
                              v.addBindValue(placa(r));
                              v.addBindValue(r.bounded(4) == 0 ? QStringLiteral("F") + digitos(r, 4) : QString());
                              // Model years run from 1990 to 2024.
                              v.addBindValue(1990 + r.bounded(35));
                          })
         // Fresh index statistics, as a database that has lived a while would have.
         && EstatisticasCarga(db, saida, {QStringLiteral("TAB_CAD_CLI"), QStringLiteral("TAB_CTR_CLI_VEC")});
    if (!ok)
        return 1;
    saida << QStringLiteral("%1 customers and %2 vehicles in %3 (%4 s in all)")
                 .arg(clientes)
                 .arg(veiculos)
                 .arg(pasta)
                 .arg(total.nsecsElapsed() / 1e9, 0, 'f', 1)
          << Qt::endl;
    // Done after the total is printed, so its time is not in that figure.
    DevolveEscritasForcadas(db, saida);
    return 0;
}

struct TMedida {
    const char* nome;
    std::function<int(int)> roda; // the run number in, the rows of the first page out
};

int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    TLocCli loc(dm);
    TSelecionaCli sel(dm);
    // Shared by both search classes: each search replaces the rows of the one before, so a count
    // must be read before the next search.
    QSqlQueryModel modelo;
    // Texts taken from the rows, as users type what they read on a document or a plate.
    QStringList docs, placas;
    QSqlQuery q(dm.DBAUTO());
    // The remainder test spreads the sample over the table instead of taking its first rows. With
    // 100000 customers, codes 211, 422 and so on give 473 matches, cut to 400.
    q.exec(QStringLiteral("SELECT FIRST 400 CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE MOD(CM_COD_CLI, 211) = 0"));
    while (q.next())
        docs << q.value(0).toString();
    q.exec(QStringLiteral("SELECT FIRST 400 CM_PLC_VEC FROM TAB_CTR_CLI_VEC WHERE MOD(CM_COD_CTR, 307) = 0"));
    while (q.next())
        placas << q.value(0).toString();
    // The lists are indexed by i modulo their size, so an empty one would divide by zero. With the
    // generated codes this takes at least 210 customers and 307 vehicles.
    if (docs.isEmpty() || placas.isEmpty())
        return 1;
    // The text typed in one of the finder's boxes.
    const auto acha = [&](QString TLocCli::TFiltro::*caixa, const QString& texto, TLocCli::TModo modo) {
        TLocCli::TFiltro f;
        // The pointer to member chooses which box receives the text, so name and document searches
        // share this one path.
        f.*caixa = texto;
        f.modo = modo;
        loc.Pesquisa(f, modelo);
        // QSqlQueryModel fetches rows in blocks when the driver cannot tell the result's size, so
        // this can be the rows fetched so far and not the number of matches.
        return modelo.rowCount();
    };
    const auto achaNome = [&](const QString& texto, TLocCli::TModo modo) { return acha(&TLocCli::TFiltro::sNome, texto, modo); };
    const auto achaDoc = [&](const QString& texto, TLocCli::TModo modo) { return acha(&TLocCli::TFiltro::sCPF, texto, modo); };
    // Callers fill this filter by position, the name or document first and the plate second, so
    // reordering its fields would silently change what is searched.
    const auto seleciona = [&](const TSelecionaCli::TFiltro& f) {
        sel.Filtra(f, modelo);
        return modelo.rowCount();
    };
    // The lists wrap round at different lengths, 28 and 24, so a pair of surname and first name
    // comes back only after 168 runs.
    const auto sobrenome = [](int i) { return QString::fromLatin1(kSobrenomes[i % std::size(kSobrenomes)]); };
    const auto nomeProprio = [](int i) { return QString::fromLatin1(kNomes[i % std::size(kNomes)]); };
    using M = TLocCli::TModo;
    // The cut texts follow the stored forms. Run 1 looks for "SANTOS M" inside a name and "MARIA
    // SA" at its start; on 123.456.789-01 the document searches use "456.789" and "123.456"; on
    // ABC1D23 the short plate search uses "C1D".
    const TMedida medidas[] = {
        {"quick finder, name contains (\"Tem\"), a common surname", [&](int i) { return achaNome(sobrenome(i), M::Tem); }},
        {"quick finder, name contains (\"Tem\"), a rarer text",
         [&](int i) { return achaNome(sobrenome(i) + QStringLiteral(" ") + nomeProprio(i).left(1), M::Tem); }},
        {"quick finder, name starts with",
         [&](int i) { return achaNome(nomeProprio(i) + QStringLiteral(" ") + sobrenome(i).left(2), M::ComecaCom); }},
        {"quick finder, CPF/CNPJ contains (\"Tem\"), 7 characters",
         [&](int i) { return achaDoc(docs.at(i % docs.size()).mid(4, 7), M::Tem); }},
        {"quick finder, CPF/CNPJ starts with, 7 characters",
         [&](int i) { return achaDoc(docs.at(i % docs.size()).left(7), M::ComecaCom); }},
        {"picker, name or CPF/CNPJ contains, a common surname", [&](int i) { return seleciona({sobrenome(i)}); }},
        {"picker, plate contains, the whole plate", [&](int i) { return seleciona({{}, placas.at(i % placas.size())}); }},
        {"picker, plate contains, 3 characters", [&](int i) { return seleciona({{}, placas.at(i % placas.size()).mid(2, 3)}); }},
    };
    // Each measure finishes all its runs before the next one starts.
    for (const TMedida& m : medidas)
        saida << LinhaCronometragem(QString::fromLatin1(m.nome), Cronometra(rodadas, m.roda)) << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    // Arguments are positional, so a vehicle count needs a customer count before it. Text that is
    // no number becomes 0 and does not fall back to the default.
    if (a.size() >= 3 && a.at(1) == QLatin1String("gera"))
        return gera(a.at(2), a.size() > 3 ? a.at(3).toInt() : 100000, a.size() > 4 ? a.at(4).toInt() : 150000);
    if (a.size() >= 3 && a.at(1) == QLatin1String("mede"))
        return mede(a.at(2), a.size() > 3 ? a.at(3).toInt() : 31);
    // Reached on an unknown mode or a missing folder; exit code 2 sets this apart from the 1
    // returned when a mode fails.
    saida << "usage: finder_bench gera <folder> [customers] [vehicles] | mede <folder> [runs]" << Qt::endl;
    return 2;
}
