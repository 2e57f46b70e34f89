// The catalogue the benchmark searches: a workshop's services named as workshops name them (the
// operation, the part, and often the vehicle, the engine or the side), coded by kind ("FRE-00123"),
// a share priced by the minute of their class and a share inactive, application texts naming a
// few models, and the satellites in bulk: vehicle links, supplies and suppliers' prices.
// Each table is one prepared insert with bound values in one transaction.
#include "../comum/Carga.h"
#include "../comum/Principal.h"
#include "../comum/motor.h"
#include "servicos_bench.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <iterator>

namespace {

// The position in kTipos is the type's identity: row i is stored as CM_COD_TIP i + 1 and
// TBase::tipo points at it, so reordering or inserting in the middle moves operations to another
// type unless kBases is renumbered too.
struct TTipo {
    const char* nome;
    // Prefix of the service codes. It must differ from type to type, since each type numbers its
    // services from 1 and only the prefix keeps two such codes apart.
    const char* sigla;
};
const TTipo kTipos[] = {{"MECANICA", "MEC"},  {"ELETRICA", "ELE"},        {"SUSPENSAO", "SUS"}, {"FREIOS", "FRE"},
                        {"FUNILARIA", "FUN"}, {"PINTURA", "PIN"},         {"AR CONDICIONADO", "ARC"},
                        {"INJECAO ELETRONICA", "INJ"}, {"ALINHAMENTO", "ALI"}, {"LAVACAO", "LAV"},
                        {"REVISAO", "REV"},   {"TRANSMISSAO", "TRA"}};

// An operation and the type it belongs to. tipo indexes kTipos and the per-type counters with no
// range check, so it has to stay between 0 and the last row of kTipos.
struct TBase {
    const char* nome;
    int tipo; // index in kTipos
};
// What a workshop does, before the vehicle or the side it is done on.
const TBase kBases[] = {
    {"TROCA DE OLEO E FILTRO", 0},       {"TROCA DE OLEO DO CAMBIO", 11},    {"TROCA DE CORREIA DENTADA", 0},
    {"TROCA DE CORREIA DO ALTERNADOR", 0}, {"TROCA DE BOMBA D AGUA", 0},      {"TROCA DE EMBREAGEM", 11},
    {"TROCA DE JUNTA DO CABECOTE", 0},   {"RETIFICA DE CABECOTE", 0},        {"RETIFICA DO MOTOR", 0},
    {"REGULAGEM DE VALVULAS", 0},        {"TROCA DE VELAS", 0},              {"LIMPEZA DE BICOS", 7},
    {"DIAGNOSTICO COM SCANNER", 7},      {"LIMPEZA DO TBI", 7},              {"TROCA DE SENSOR DE ROTACAO", 7},
    {"TROCA DE BOMBA DE COMBUSTIVEL", 7}, {"TROCA DE PASTILHAS", 3},          {"TROCA DE DISCOS E PASTILHAS", 3},
    {"TROCA DE LONAS DE FREIO", 3},      {"SANGRIA DO SISTEMA DE FREIO", 3}, {"RETIFICA DE DISCO DE FREIO", 3},
    {"TROCA DE FLUIDO DE FREIO", 3},     {"TROCA DE AMORTECEDORES", 2},      {"TROCA DE BANDEJA", 2},
    {"TROCA DE PIVO", 2},                {"TROCA DE BUCHAS DA SUSPENSAO", 2}, {"TROCA DE ROLAMENTO DE RODA", 2},
    {"TROCA DE TERMINAL DE DIRECAO", 2}, {"ALINHAMENTO", 8},                 {"BALANCEAMENTO", 8},
    {"ALINHAMENTO E BALANCEAMENTO", 8},  {"CAMBAGEM", 8},                    {"RODIZIO DE PNEUS", 8},
    {"TROCA DE BATERIA", 1},             {"REVISAO DO ALTERNADOR", 1},       {"REVISAO DO MOTOR DE PARTIDA", 1},
    {"TROCA DE LAMPADAS", 1},            {"INSTALACAO DE SOM", 1},           {"INSTALACAO DE ALARME", 1},
    {"REPARO NO CHICOTE ELETRICO", 1},   {"REGULAGEM DE FAROIS", 1},         {"CARGA DE GAS DO AR", 6},
    {"HIGIENIZACAO DO AR CONDICIONADO", 6}, {"TROCA DE COMPRESSOR DO AR", 6}, {"TROCA DE FILTRO DE CABINE", 6},
    {"FUNILARIA DO PARA-CHOQUE", 4},     {"FUNILARIA DA PORTA", 4},          {"FUNILARIA DO PARA-LAMA", 4},
    {"MARTELINHO DE OURO", 4},           {"PINTURA DO PARA-CHOQUE", 5},      {"PINTURA DA PORTA", 5},
    {"PINTURA DO CAPO", 5},              {"POLIMENTO E CRISTALIZACAO", 5},   {"LAVACAO COMPLETA", 9},
    {"LAVACAO DO MOTOR", 9},             {"HIGIENIZACAO INTERNA", 9},        {"REVISAO 10.000 KM", 10},
    {"REVISAO 20.000 KM", 10},           {"REVISAO 30.000 KM", 10},          {"REVISAO 40.000 KM", 10},
    {"REVISAO 60.000 KM", 10},           {"REVISAO GERAL", 10},              {"TROCA DE CAMBIO", 11},
    {"REVISAO DO CAMBIO AUTOMATICO", 11}, {"TROCA DE HOMOCINETICA", 11},     {"TROCA DE CABO DE EMBREAGEM", 11},
    {"TROCA DO RADIADOR", 0},            {"TROCA DE VALVULA TERMOSTATICA", 0}, {"TROCA DO ESCAPAMENTO", 0},
};
// The vehicles, engines and sides named after the service (and the model list TAB_CAD_VEC).
const char* const kModelos[] = {"GOL",   "PALIO",  "UNO",     "CELTA",  "CORSA",  "ONIX",   "PRISMA", "HB20",
                                "KA",    "FIESTA", "FOCUS",   "ECOSPORT", "SANDERO", "LOGAN", "CLIO",  "SIENA",
                                "STRADA", "SAVEIRO", "FOX",   "POLO",   "VOYAGE", "CIVIC",  "FIT",    "CITY",
                                "COROLLA", "ETIOS", "HILUX",  "S10",    "RANGER", "AMAROK", "TORO",   "RENEGADE",
                                "COMPASS", "KWID",  "DUSTER", "CRUZE",  "SPIN",   "COBALT", "MONTANA", "FIORINO"};
// The length of this list is also the divisor that turns a vehicle's row number back into model
// and engine, and the decimals in it end up inside service names.
const char* const kMotores[] = {"1.0", "1.4", "1.6", "1.8", "2.0", "2.4", "3.0 DIESEL"};
const char* const kLados[] = {"DIANTEIRO", "TRASEIRO", "LADO DIREITO", "LADO ESQUERDO", "PAR", "LINHA PESADA"};
const char* const kInsumos[] = {"OLEO 5W30", "FILTRO", "ESTOPA", "DESENGRIPANTE", "GRAXA", "LIXA 220", "MASSA PLASTICA",
                                "PRIMER", "VERNIZ", "FITA CREPE", "SHAMPOO AUTOMOTIVO", "FLUIDO DOT4", "ADITIVO"};

// Draws one element with equal chance. N is deduced from the array itself, so a list can grow
// without touching the callers, but a pointer will not compile. The reference returned points into
// the list.
template <typename T, std::size_t N>
const T& sorteia(QRandomGenerator& r, const T (&lista)[N])
{
    // bounded leaves out its upper limit, so N gives 0 to N - 1. The cast selects the int
    // overload, where a size_t could be ambiguous.
    return lista[r.bounded(static_cast<int>(N))];
}


} // namespace

// Fills parents before children: types, class prices, vehicles and suppliers first, then services,
// then the rows that point at them. Keys are the row number plus 1, which lets later tables draw a
// valid foreign key from a count without reading anything back. Returns 1 when opening or a load
// fails, 0 at the end.
int GeraServicos(const QString& pasta, const TTamanhosServicos& t, QTextStream& saida)
{
    TMensagensConsole msg;
    QElapsedTimer total;
    total.start();
    // Loaded without forced writes, put back at the end as a shop's database runs.
    const auto modulo = AbreParaCarga(pasta, msg, saida);
    if (!modulo)
        return 1;
    QSqlDatabase db = modulo->DBAUTO();
    // The fixed seed makes the same sizes give the same catalogue, so timings can be compared
    // between runs. Every draw shares this one sequence: adding, removing or moving a draw changes
    // the data that follows it.
    QRandomGenerator r(20261216);
    TCarga carga(db, saida);
    const int nTipos = static_cast<int>(std::size(kTipos));
    const int nModelos = static_cast<int>(std::size(kModelos));
    const int nMotores = static_cast<int>(std::size(kMotores));
    // Each model with each engine: 40 * 7 = 280 vehicles. The links further down draw their
    // vehicle from 1 to this number.
    const int nVec = nModelos * nMotores;
    const int nFornec = 300;
    // ok chains the loads: after one fails, the && skips the rest, so no child table is filled
    // over a missing parent.
    bool ok = carga.carrega("TAB_TIP_SV", QStringLiteral("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (?, ?)"),
                            nTipos, [&](QSqlQuery& q, int i) {
                                q.addBindValue(i + 1);
                                q.addBindValue(QString::fromLatin1(kTipos[i].nome));
                            });
    // An UPDATE reaches only rows that exist, so classes 1 to 5 must already be in the table when
    // this runs.
    ok = ok
         && carga.carrega("TAB_CAD_CLA", QStringLiteral("UPDATE TAB_CAD_CLA SET CM_VAL_MIN = ? WHERE CM_COD_CLA = ?"), 5,
                          [&](QSqlQuery& q, int i) {
                              // Price per minute by class: 1.50, 2.25, 3.00, 3.75 and 4.50.
                              q.addBindValue(1.5 + 0.75 * i);
                              q.addBindValue(i + 1);
                          });
    ok = ok
         && carga.carrega("TAB_CAD_VEC", QStringLiteral("INSERT INTO TAB_CAD_VEC (CM_COD_VEC, CM_VEC) VALUES (?, ?)"), nVec,
                          [&](QSqlQuery& q, int i) {
                              q.addBindValue(i + 1);
                              // The quotient picks the model and the remainder the engine. Row 9
                              // gives 9 / 7 = 1 and 9 % 7 = 2, so vehicle 10 is "PALIO 1.6".
                              q.addBindValue(QString::fromLatin1(kModelos[i / nMotores]) + QLatin1Char(' ')
                                             + QString::fromLatin1(kMotores[i % nMotores]));
                          });
    ok = ok
         && carga.carrega("TAB_CAD_FOR", QStringLiteral("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (?, ?)"),
                          nFornec, [&](QSqlQuery& q, int i) {
                              q.addBindValue(i + 1);
                              q.addBindValue(QStringLiteral("OFICINA PARCEIRA %1 LTDA").arg(i + 1, 3, 10, QLatin1Char('0')));
                          });
    if (!ok)
        return 1;

    // Names: the operation alone, or followed by a vehicle (with or without its engine) or a
    // side; each name once.
    QSet<QString> nomes;
    QList<QPair<QString, int>> servicos; // name, type
    // Runs until enough distinct names exist, however many draws are rejected. One operation
    // yields at most 1 + 40 + 280 + 6 + 225 = 552 names (bare, model, model and engine, side,
    // years), so the count asked for has to fit within that times the operations in kBases.
    while (servicos.size() < t.iServicos) {
        const TBase& b = sorteia(r, kBases);
        QString nome = QString::fromLatin1(b.nome);
        // One draw decides the form: 0 and 1 add a model, 2 to 4 a model and an engine, 5 to 7 a
        // side, 8 a range of years, and 9 leaves the operation bare. Rejected duplicates shift the
        // final shares away from the bare names, which run out first.
        const int como = r.bounded(10);
        if (como < 5)
            nome += QLatin1Char(' ') + QString::fromLatin1(sorteia(r, kModelos));
        if (como >= 2 && como < 5)
            nome += QLatin1Char(' ') + QString::fromLatin1(sorteia(r, kMotores));
        else if (como >= 5 && como < 8)
            nome += QLatin1Char(' ') + QString::fromLatin1(sorteia(r, kLados));
        // The first year falls in 1995 to 2009 and the second in 2010 to 2024, so the range cannot
        // come out reversed.
        if (como == 8)
            nome += QStringLiteral(" %1 A %2").arg(1995 + r.bounded(15)).arg(2010 + r.bounded(15));
        // A name that is too long or already taken is dropped and drawn again from the start,
        // operation included, without counting towards the total.
        if (nome.size() > 50 || nomes.contains(nome))
            continue;
        nomes.insert(nome);
        servicos.append({nome, b.tipo});
    }
    // Last number given in each type, so codes run without gaps inside a type whatever order the
    // services come in.
    QList<int> seqTipo(nTipos, 0);
    ok = carga.carrega(
        "TAB_CAD_SV",
        QStringLiteral("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_DES_SV, CM_APL_SV, CM_COD_TIP, "
                       "CM_COD_CLA, CM_DUR_CAO, CM_VAL_MIN, CM_VAL_SV, CM_STA_TUS, CM_SRZ_ECF) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')"),
        t.iServicos, [&](QSqlQuery& q, int i) {
            // Row i takes the name drawn in position i, and its key is i + 1.
            const auto& [nome, tipo] = servicos.at(i);
            const bool bMinuto = r.bounded(5) == 0;
            // Minutes in quarter-hour steps, from 15 to 240.
            const int dur = 15 * (1 + r.bounded(16));
            QString apl;
            if (r.bounded(10) < 3) {
                QStringList m;
                // n is drawn once, in the initialiser; in the condition it would be drawn again on
                // each pass. The one to three models may repeat.
                for (int k = 0, n = 1 + r.bounded(3); k < n; ++k)
                    m << QString::fromLatin1(sorteia(r, kModelos));
                apl = m.join(QStringLiteral(", "));
            }
            q.addBindValue(i + 1);
            // The first FREIOS service has tipo 3 and becomes "FRE-00001". Five digits is a
            // minimum width, so a larger number would lengthen the code rather than be cut.
            q.addBindValue(QStringLiteral("%1-%2").arg(QString::fromLatin1(kTipos[tipo].sigla)).arg(++seqTipo[tipo], 5, 10,
                                                                                                        QLatin1Char('0')));
            q.addBindValue(nome);
            q.addBindValue(QStringLiteral("Serviço de %1, com teste ao final e garantia de 90 dias.").arg(nome.toLower()));
            // Without models the column gets a NULL of string type, not an empty string.
            q.addBindValue(apl.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(apl));
            q.addBindValue(tipo + 1);
            q.addBindValue(1 + r.bounded(5));
            q.addBindValue(dur);
            q.addBindValue(bMinuto ? QStringLiteral("S") : QStringLiteral("N"));
            // A service charged by the minute carries no price of its own. The others are drawn in
            // whole cents and divided, from 30.00 to 1529.99; the price draw is made only for
            // them.
            q.addBindValue(bMinuto ? 0.0 : (3000 + r.bounded(150000)) / 100.0);
            // About one service in twenty is inactive.
            q.addBindValue(r.bounded(20) == 0 ? QStringLiteral("IN") : QStringLiteral("AT"));
        });
    ok = ok
         && carga.carrega("TAB_VEC_SV",
                          QStringLiteral("INSERT INTO TAB_VEC_SV (CM_COD_VEC_SV, CM_COD_VEC, CM_COD_SV) VALUES (?, ?, ?)"),
                          t.iVeiculos, [&](QSqlQuery& q, int i) {
                              q.addBindValue(i + 1);
                              q.addBindValue(1 + r.bounded(nVec));
                              // Drawn evenly over the services, so some get several links and
                              // others none, and the same vehicle and service can meet twice.
                              q.addBindValue(1 + r.bounded(t.iServicos));
                          });
    ok = ok
         && carga.carrega("TAB_INSUMO_SV",
                          QStringLiteral("INSERT INTO TAB_INSUMO_SV (CM_COD_INSUMO_SV, CM_COD_SV, CM_COD_EST, CM_QTD, CM_UNID, "
                                         "CM_CODIGO, CM_DESCRICAO) VALUES (?, ?, -1, ?, 'UN', ?, ?)"),
                          t.iInsumos, [&](QSqlQuery& q, int i) {
                              q.addBindValue(i + 1);
                              q.addBindValue(1 + r.bounded(t.iServicos));
                              q.addBindValue(1 + r.bounded(4));
                              q.addBindValue(QStringLiteral("INS%1").arg(r.bounded(5000)));
                              q.addBindValue(QString::fromLatin1(sorteia(r, kInsumos)));
                          });
    ok = ok
         && carga.carrega("TAB_VAL_SV_FOR",
                          QStringLiteral("INSERT INTO TAB_VAL_SV_FOR (CM_COD_VAL_SV_FOR, CM_COD_FOR, CM_COD_SV, CM_VAL_SV, "
                                         "CM_ULT_ATU) VALUES (?, ?, ?, ?, CURRENT_DATE)"),
                          t.iPrecos, [&](QSqlQuery& q, int i) {
                              q.addBindValue(i + 1);
                              q.addBindValue(1 + r.bounded(nFornec));
                              q.addBindValue(1 + r.bounded(t.iServicos));
                              // About one price in ten is zero; the rest go from 20.00 to 1019.99.
                              q.addBindValue(r.bounded(10) == 0 ? 0.0 : (2000 + r.bounded(100000)) / 100.0);
                          });
    if (!ok)
        return 1;
    // Fresh statistics on every index, as a database that has lived a while has them.
    QSqlQuery e(db);
    // The names are collected before any statistics statement runs, because e is reused for those
    // and a new exec discards the result still being read.
    QStringList indices;
    // TRIM removes the padding of the fixed-width name column, and COALESCE counts a NULL flag as
    // a user's index.
    e.exec(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    while (e.next())
        indices << e.value(0).toString();
    // An index name cannot be a bound value and has to be joined to the statement, so only names
    // in plain identifier form go through: a letter first, then letters, digits, _ or $, up to 63
    // characters. Others are passed over.
    for (const QString& i : indices)
        if (!i.isEmpty() && i.front().isLetter() && i.size() <= 63
            && std::all_of(i.begin(), i.end(), [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }))
            e.exec(QStringLiteral("SET STATISTICS INDEX ") + i);
    saida << QStringLiteral("%1 services, %2 vehicle links, %3 supplies, %4 suppliers' prices in %5 (%6 s in all)")
                 .arg(t.iServicos)
                 .arg(t.iVeiculos)
                 .arg(t.iInsumos)
                 .arg(t.iPrecos)
                 .arg(pasta)
                 .arg(total.nsecsElapsed() / 1e9, 0, 'f', 1)
          << Qt::endl;
    // Comes last so that the statistics, which also write to the database, still run without
    // forced writes.
    DevolveEscritasForcadas(db, saida);
    return 0;
}
