#include "principal/AuxPesq.h"

#include "database/ErroBanco.h"
#include "products/BuscaCadProd.h"
#include "products/PesqProdGeral.h"
#include "products/SufixosAdiados.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <QSqlError>
#include <QRegularExpression>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace AuxPesq {

namespace {

// A kind's search: its tables, its condition (":T" the text, ":N" the house number, "[...]" the
// part that stands only when a number was given), its columns and how a row is described.
struct TBusca {
    const char* sTipo;
    const char* sDe;
    const char* sOnde;
    const char* sColunas;
    const char* sOrdem;
    int iCorte;
    std::function<QString(const QSqlRecord& r)> descreve;
    // The count's own table and condition, when the kind is counted over the texts the database
    // keeps for the search (TAB_CLI_PESQ, TAB_PROD_PESQ): the searched columns in capitals where
    // the kind compares them so, joined by ASCII 1. Null: counted over sDe with sOnde.
    const char* sDeConta = nullptr;
    const char* sOndeConta = nullptr;
};

QString v(const QSqlRecord& r, const char* c)
{
    return r.value(QString::fromLatin1(c)).toString();
}

// "(99)9999-9999", as the phone mask shows it; other texts as they are.
QString telefone(const QString& t)
{
    const QString d = t.trimmed();
    if (d.size() == 10)
        return QLatin1Char('(') + d.left(2) + QLatin1Char(')') + d.mid(2, 4) + QLatin1Char('-') + d.mid(6);
    if (d.size() == 11)
        return QLatin1Char('(') + d.left(2) + QLatin1Char(')') + d.mid(2, 5) + QLatin1Char('-') + d.mid(7);
    return d;
}

QString veiculo(const QSqlRecord& r)
{
    return v(r, "MODELO") + QStringLiteral(" - placa: ") + v(r, "CM_PLC_VEC");
}

QString ordem(const QSqlRecord& r)
{
    return QStringLiteral("NRº: ") + v(r, "NUMERO") + QStringLiteral(" - cliente: ") + v(r, "CM_NOM_CLI")
           + QStringLiteral(" - veículo: ") + v(r, "CM_VEC") + QStringLiteral(" - placa: ") + v(r, "CM_PLC_VEC");
}

const char* const kVeiculos = "TAB_CTR_CLI_VEC V JOIN TAB_CAD_CLI C ON C.CM_COD_CLI = V.CM_COD_CLI"
                              " LEFT JOIN TAB_MODELO_VEICULO M ON M.CM_COD_MODELO = V.CM_COD_MODELO";
const char* const kColVeiculos = "V.CM_COD_CLI CODIGO, V.CM_COD_CTR NUMERO, M.CM_MODELO MODELO, V.CM_PLC_VEC, C.CM_RAZ_SOC";
const char* const kTextosClientes = "TAB_CLI_PESQ C";
const char* const kTextosProdutos = "TAB_PROD_PESQ P";
const char* const kColOrdens = "O.CM_COD_OS CODIGO, O.CM_NUM_OS NUMERO, O.CM_NOM_CLI, O.CM_VEC, O.CM_PLC_VEC, O.CM_DAT_ENT";
#define ORDENS_ONDE                                                                                                    \
    " AND O.CM_NUM_OS IS NOT NULL AND (O.CM_NAO_APR IS NULL OR O.CM_NAO_APR <> 'True') AND (POSITION(:T IN"            \
    " UPPER(O.CM_NOM_CLI)) > 0 OR POSITION(:T IN CAST(O.CM_NUM_OS AS VARCHAR(20))) > 0 OR POSITION(:T IN"              \
    " UPPER(O.CM_PLC_VEC)) > 0)"

const QList<TBusca>& buscas()
{
    static const QList<TBusca> b = {
        {"CLI", "TAB_CAD_CLI C",
         "C.CM_COD_CLI <> 1 AND (POSITION(:T IN UPPER(C.CM_RAZ_SOC)) > 0 OR POSITION(:T IN UPPER(C.CM_FAN_TAS)) > 0"
         " OR POSITION(:T IN UPPER(C.CM_CNPJ_CLI)) > 0 OR (POSITION(:T IN UPPER(C.CM_END_CLI)) > 0"
         "[ AND POSITION(:N IN UPPER(C.CM_NUM_END)) > 0]) OR POSITION(:T IN UPPER(C.CM_CEP_CLI)) > 0)",
         "C.CM_COD_CLI CODIGO, C.CM_COD_CLI NUMERO, C.CM_RAZ_SOC, C.CM_FAN_TAS, C.CM_CNPJ_CLI, C.CM_CID_CLI", "C.CM_RAZ_SOC",
         400,
         [](const QSqlRecord& r) {
             return v(r, "CM_RAZ_SOC") + QStringLiteral(" - ") + v(r, "CM_FAN_TAS") + QStringLiteral(" - cpf/cnpj: ")
                    + v(r, "CM_CNPJ_CLI") + QStringLiteral(" - cidade: ") + v(r, "CM_CID_CLI");
         },
         kTextosClientes,
         "C.CM_COD_CLI <> 1 AND (POSITION(:T IN C.CM_TXT_CLI) > 0 OR (POSITION(:T IN C.CM_END_MAI) > 0"
         "[ AND POSITION(:N IN UPPER(C.CM_NUM_END)) > 0]))"},
        {"PLC", kVeiculos, "POSITION(:T IN V.CM_PLC_VEC) > 0", kColVeiculos, nullptr, 300, veiculo},
        {"OS", "TAB_CAD_OS O", "O.CM_TIP = 'OS'" ORDENS_ONDE, kColOrdens, nullptr, 200, ordem},
        {"OCC", "TAB_CAD_OS O", "O.CM_TIP = 'OC' AND O.CM_TIP_ORC = 'CLI'" ORDENS_ONDE, kColOrdens, nullptr, 200, ordem},
        {"OCA", "TAB_CAD_OS O", "O.CM_TIP = 'OC' AND O.CM_TIP_ORC = 'AVU'" ORDENS_ONDE, kColOrdens, nullptr, 200, ordem},
        {"NFT", kVeiculos, "POSITION(:T IN UPPER(V.CM_FRO_TA)) > 0", kColVeiculos, nullptr, 200,
         [](const QSqlRecord& r) { return veiculo(r) + QStringLiteral(" - cliente:") + v(r, "CM_RAZ_SOC"); }},
        {"CHA", kVeiculos, "POSITION(:T IN UPPER(V.CM_CHA_VEC)) > 0", kColVeiculos, nullptr, 200,
         [](const QSqlRecord& r) { return veiculo(r) + QStringLiteral(" - cliente:") + v(r, "CM_RAZ_SOC"); }},
        {"FOR", "TAB_CAD_FOR F", "POSITION(:T IN UPPER(F.CM_RAZ_SOC)) > 0 OR POSITION(:T IN UPPER(F.CM_FAN_TAS)) > 0",
         "F.CM_COD_FOR CODIGO, F.CM_COD_FOR NUMERO, F.CM_RAZ_SOC, F.CM_FAN_TAS, F.CM_CID_FOR", nullptr, 200,
         [](const QSqlRecord& r) {
             return v(r, "CM_RAZ_SOC") + QStringLiteral(" - ") + v(r, "CM_FAN_TAS") + QStringLiteral(" - cidade:")
                    + v(r, "CM_CID_FOR");
         }},
        {"PROD", "TAB_CAD_PROD P",
         "POSITION(:T IN UPPER(P.CM_DES_PROD)) > 0 OR POSITION(:T IN UPPER(P.CM_COD_ORG)) > 0 OR POSITION(:T IN"
         " UPPER(P.CM_COD_AUT)) > 0 OR POSITION(:T IN UPPER(P.CM_COD_FOR)) > 0 OR POSITION(:T IN UPPER(P.CM_COD_BAR)) > 0",
         "P.CM_COD_EST CODIGO, P.CM_COD_EST NUMERO, P.CM_DES_PROD, P.CM_COD_FOR, P.CM_COD_AUT, P.CM_COD_FAB", nullptr, 200,
         [](const QSqlRecord& r) {
             return v(r, "CM_DES_PROD") + QStringLiteral(" - cod. fab: ") + v(r, "CM_COD_FOR")
                    + QStringLiteral(" - cod. loja: ") + v(r, "CM_COD_AUT");
         },
         kTextosProdutos, "POSITION(:T IN P.CM_TXT) > 0"},
        {"TCLI", "TAB_CAD_CLI C",
         "POSITION(:T IN C.CM_TEL1_CLI) > 0 OR POSITION(:T IN C.CM_TEL2_CLI) > 0 OR POSITION(:T IN C.CM_TC1_CLI) > 0"
         " OR POSITION(:T IN C.CM_TC2_CLI) > 0 OR POSITION(:T IN C.CM_TCM_CLI) > 0 OR POSITION(:T IN C.CM_FAX_CLI) > 0"
         " OR POSITION(:T IN C.CM_RAD_CLI) > 0",
         "C.CM_COD_CLI CODIGO, C.CM_COD_CLI NUMERO, C.CM_RAZ_SOC, C.CM_TEL1_CLI, C.CM_TEL2_CLI, C.CM_TC1_CLI, C.CM_TC2_CLI,"
         " C.CM_TCM_CLI",
         nullptr, 200,
         [](const QSqlRecord& r) {
             return v(r, "CM_RAZ_SOC") + QStringLiteral(" - tel resid 1: ") + telefone(v(r, "CM_TEL1_CLI"))
                    + QStringLiteral(" - tel resid 2: ") + telefone(v(r, "CM_TEL2_CLI")) + QStringLiteral(" - cel 1: ")
                    + telefone(v(r, "CM_TC1_CLI")) + QStringLiteral(" - cel 2:") + telefone(v(r, "CM_TC2_CLI"));
         },
         kTextosClientes, "POSITION(:T IN C.CM_TXT_TEL) > 0"},
        {"TFOR", "TAB_CAD_FOR F",
         "POSITION(:T IN F.CM_TEL1_FOR) > 0 OR POSITION(:T IN F.CM_TEL2_FOR) > 0 OR POSITION(:T IN F.CM_FAX_FOR) > 0",
         "F.CM_COD_FOR CODIGO, F.CM_COD_FOR NUMERO, F.CM_RAZ_SOC, F.CM_TEL1_FOR, F.CM_TEL2_FOR, F.CM_FAX_FOR", nullptr, 200,
         [](const QSqlRecord& r) {
             return v(r, "CM_RAZ_SOC") + QStringLiteral(" - tel 1: ") + telefone(v(r, "CM_TEL1_FOR"))
                    + QStringLiteral(" - tel 2: ") + telefone(v(r, "CM_TEL2_FOR")) + QStringLiteral(" - fax:")
                    + telefone(v(r, "CM_FAX_FOR"));
         }},
        {"ECLI", "TAB_CAD_CLI C", "POSITION(:T IN C.CM_END_CLI) > 0[ AND POSITION(:N IN C.CM_NUM_END) > 0]",
         "C.CM_COD_CLI CODIGO, C.CM_COD_CLI NUMERO, C.CM_RAZ_SOC, C.CM_END_CLI, C.CM_NUM_END", nullptr, 200,
         [](const QSqlRecord& r) {
             return v(r, "CM_RAZ_SOC") + QStringLiteral(" - end: ") + v(r, "CM_END_CLI") + QStringLiteral(", ")
                    + v(r, "CM_NUM_END");
         },
         kTextosClientes, "POSITION(:T IN C.CM_END_CLI) > 0[ AND POSITION(:N IN C.CM_NUM_END) > 0]"},
        {"EFOR", "TAB_CAD_FOR F", "POSITION(:T IN F.CM_END_FOR) > 0[ AND POSITION(:N IN F.CM_NUM_END) > 0]",
         "F.CM_COD_FOR CODIGO, F.CM_COD_FOR NUMERO, F.CM_RAZ_SOC, F.CM_END_FOR, F.CM_NUM_END", nullptr, 200,
         [](const QSqlRecord& r) {
             return v(r, "CM_RAZ_SOC") + QStringLiteral(" - end: ") + v(r, "CM_END_FOR") + QStringLiteral(", ")
                    + v(r, "CM_NUM_END");
         }},
    };
    return b;
}

#undef ORDENS_ONDE

const TBusca* busca(const QString& sTipo)
{
    for (const TBusca& b : buscas())
        if (QLatin1String(b.sTipo) == sTipo)
            return &b;
    return nullptr;
}

// A kind's condition with its values in order: ":T" and ":N" become typed parameters, the
// "[...]" part stays only with a number.
QString condicao(const char* sOnde, const TTermo& t, QVariantList& valores)
{
    QString onde = QString::fromLatin1(sOnde);
    const int abre = onde.indexOf(QLatin1Char('['));
    if (abre >= 0) {
        const int fecha = onde.indexOf(QLatin1Char(']'), abre);
        onde = t.sNumero.isEmpty() ? onde.left(abre) + onde.mid(fecha + 1)
                                   : onde.left(abre) + onde.mid(abre + 1, fecha - abre - 1) + onde.mid(fecha + 1);
    }
    QString sql;
    for (int i = 0; i < onde.size(); ++i) {
        if (onde[i] == QLatin1Char(':') && i + 1 < onde.size() && (onde[i + 1] == QLatin1Char('T') || onde[i + 1] == QLatin1Char('N'))) {
            valores << (onde[i + 1] == QLatin1Char('T') ? t.sTexto : t.sNumero);
            sql += QStringLiteral("CAST(? AS VARCHAR(200))");
            ++i;
        } else {
            sql += onde[i];
        }
    }
    return sql;
}

QSqlQuery executa(const QSqlDatabase& db, const QString& texto, const QVariantList& valores)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(texto))
        throw TErroBanco(q.lastError());
    for (const QVariant& x : valores)
        q.addBindValue(x);
    if (!q.exec())
        throw TErroBanco(q.lastError());
    return q;
}

// The rows of the kind.
QSqlQuery prepara(const QSqlDatabase& db, const TBusca& b, const TTermo& t)
{
    QVariantList valores;
    const QString onde = condicao(b.sOnde, t, valores);
    return executa(db,
                   QStringLiteral("SELECT %1 FROM %2 WHERE %3%4")
                       .arg(QLatin1String(b.sColunas), QLatin1String(b.sDe), onde,
                            b.sOrdem ? QStringLiteral(" ORDER BY ") + QLatin1String(b.sOrdem) : QString()),
                   valores);
}

// The key each kind's table is split by, so that its count runs in parts side by side.
const char* chaveDe(const char* sDe)
{
    const QLatin1String de(sDe);
    if (de.startsWith(QLatin1String("TAB_CAD_CLI")) || de.startsWith(QLatin1String("TAB_CLI_PESQ")))
        return "C.CM_COD_CLI";
    if (de.startsWith(QLatin1String("TAB_CTR_CLI_VEC")))
        return "V.CM_COD_CTR";
    if (de.startsWith(QLatin1String("TAB_CAD_OS")))
        return "O.CM_COD_OS";
    if (de.startsWith(QLatin1String("TAB_CAD_FOR")))
        return "F.CM_COD_FOR";
    return "P.CM_COD_EST";
}

// One count statement: the kinds of one table, each a column, over one part of the table (the
// key's remainder by the number of parts), or over the products' candidates.
struct TParte {
    QString sql;
    QVariantList valores;
    QList<int> indices; // positions in the kind list, one per column
};

// The counts of the kinds of one table, read in one pass: the table's rows are read once and
// every kind's condition tested on each, instead of one whole pass per kind.
// With bTextos the kinds are counted over the search's own texts (sDeConta, sOndeConta).
QList<TParte> partes(const QSqlDatabase& db, const QList<std::pair<int, const TBusca*>>& tipos, const TTermo& t, int nPartes,
                     const QString& sCandidatos, const QString& sTrecho, bool bTextos)
{
    QList<TParte> r;
    const char* de = bTextos ? tipos.first().second->sDeConta : tipos.first().second->sDe;
    QStringList colunas;
    QVariantList valores;
    QList<int> indices;
    for (const auto& [i, b] : tipos) {
        colunas << QStringLiteral("COALESCE(SUM(IIF(%1, 1, 0)), 0)").arg(condicao(bTextos ? b->sOndeConta : b->sOnde, t, valores));
        indices << i;
    }
    if (!sCandidatos.isEmpty()) {
        // One part: each part would gather the candidates again. The columns' values come first
        // in the text, the candidates' run after them.
        r << TParte{QStringLiteral("SELECT %1 FROM %2").arg(colunas.join(QStringLiteral(", ")), sCandidatos),
                    valores + QVariantList{sTrecho}, indices};
        return r;
    }
    // The search's own texts are split into ranges of their key (its lowest and highest read
    // through their two indices), so each part reads only its own rows; the other tables by the
    // key's remainder, each part reading the whole table. The first range has no lower end and the
    // last no upper end: a row written meanwhile still falls in exactly one.
    const QString chave = QLatin1String(chaveDe(de));
    std::optional<std::pair<qint64, qint64>> faixa;
    if (bTextos && nPartes > 1) {
        const QString tabela = QString::fromLatin1(de).section(QLatin1Char(' '), 0, 0), coluna = chave.mid(2);
        QSqlQuery q = executa(db,
                              QStringLiteral("SELECT (SELECT MIN(%1) FROM %2), (SELECT MAX(%1) FROM %2) FROM RDB$DATABASE")
                                  .arg(coluna, tabela),
                              {});
        if (!q.next() || q.value(0).isNull())
            nPartes = 1; // nothing to split
        else
            faixa = std::pair{q.value(0).toLongLong(), q.value(1).toLongLong()};
    }
    for (int k = 0; k < nPartes; ++k) {
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(colunas.join(QStringLiteral(", ")), QLatin1String(de));
        if (faixa) {
            const qint64 passo = (faixa->second - faixa->first) / nPartes + 1;
            QStringList limites;
            if (k > 0)
                limites << QStringLiteral("%1 >= %2").arg(chave).arg(faixa->first + k * passo);
            if (k < nPartes - 1)
                limites << QStringLiteral("%1 < %2").arg(chave).arg(faixa->first + (k + 1) * passo);
            sql += QStringLiteral(" WHERE ") + limites.join(QStringLiteral(" AND "));
        } else if (nPartes > 1) {
            sql += QStringLiteral(" WHERE COALESCE(ABS(MOD(%1, %2)), 0) = %3").arg(chave).arg(nPartes).arg(k);
        }
        r << TParte{sql, valores, indices};
    }
    return r;
}


// Each statement's columns, the statements run side by side on `db` and up to `conexoes` - 1
// connections made like it, each in a thread of its own, every one taking the next statement not
// yet taken. When no other connection opens, the statements run on `db` alone.
QList<QList<qint64>> ContaEmParalelo(const QSqlDatabase& db, const QList<TParte>& partes, int conexoes)
{
    std::vector<QList<qint64>> somas(static_cast<size_t>(partes.size()));
    std::vector<char> feitas(static_cast<size_t>(partes.size()), 0);
    std::atomic<int> proxima{0};
    std::mutex guarda;
    std::optional<QSqlError> erro;
    const auto roda = [&](const QSqlDatabase& c, int i) {
        QSqlQuery q(c);
        q.setForwardOnly(true);
        bool ok = q.prepare(partes[i].sql);
        for (const QVariant& v : partes[i].valores)
            q.addBindValue(v);
        ok = ok && q.exec() && q.next();
        if (!ok) {
            const std::lock_guard<std::mutex> l(guarda);
            if (!erro)
                erro = q.lastError();
            return;
        }
        QList<qint64> linha;
        for (int k = 0; k < partes[i].indices.size(); ++k)
            linha << q.value(k).toLongLong();
        somas[static_cast<size_t>(i)] = linha;
        feitas[static_cast<size_t>(i)] = 1;
    };
    const QString origem = db.connectionName();
    const int n = std::clamp(conexoes, 1, int(partes.size()));
    if (n > 1) {
        const auto trabalha = [&] {
            const QString nome = QStringLiteral("pesquisa-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
            {
                QSqlDatabase c = QSqlDatabase::cloneDatabase(origem, nome);
                if (c.open()) {
                    for (int i; (i = proxima++) < partes.size();)
                        roda(c, i);
                    c.close();
                }
            }
            QSqlDatabase::removeDatabase(nome);
        };
        // QThreads: the driver's connections keep their statements on a timer. The calling
        // thread counts on db beside them, from the start, while the others open theirs.
        std::vector<std::unique_ptr<QThread>> threads;
        for (int k = 1; k < n; ++k) {
            threads.emplace_back(QThread::create(trabalha));
            threads.back()->start();
        }
        for (int i; (i = proxima++) < partes.size();)
            roda(db, i);
        for (const auto& th : threads)
            th->wait();
    }
    if (erro)
        throw TErroBanco(*erro);
    // What no other connection took (none opened) is counted here.
    for (int i = 0; i < partes.size(); ++i)
        if (!feitas[static_cast<size_t>(i)])
            roda(db, i);
    if (erro)
        throw TErroBanco(*erro);
    return QList<QList<qint64>>(somas.begin(), somas.end());
}

// The run of the text (a word of three or more characters, cut to the suffixes' length) whose
// suffix rows in `fonte` (a table and a condition on one value) are at most iCandidatos, the
// rarest the cheapest way: every column holding the text holds each of its runs, so any one
// gives every candidate. The longest is tried first (it is usually the rarest), and each next one
// is counted only up to the fewest found so far. Empty when none has few enough.
QString trechoRaro(const QSqlDatabase& db, const QString& sTexto, const QString& fonte, int iCandidatos)
{
    if (iCandidatos < 0)
        return {};
    QStringList trechos;
    for (const QString& p : sTexto.split(QRegularExpression(QStringLiteral("[ %_]")), Qt::SkipEmptyParts)) {
        const QString r = TPesqProdGeral::TrechoSufixo(p);
        if (!r.isEmpty() && !trechos.contains(r))
            trechos << r;
    }
    std::stable_sort(trechos.begin(), trechos.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QString melhor;
    int menor = iCandidatos + 1;
    for (const QString& r : trechos) {
        QSqlQuery q = executa(db, QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST %1 1 X FROM %2) S").arg(menor).arg(fonte), {r});
        const int n = q.next() ? q.value(0).toInt() : menor;
        if (n < menor) {
            menor = n;
            melhor = r;
        }
        if (menor == 0)
            break;
    }
    return melhor;
}

} // namespace

TTermo Separa(const QString& sDigitado)
{
    const int mais = sDigitado.indexOf(QLatin1Char('+'));
    if (mais < 0)
        return {sDigitado, {}};
    return {sDigitado.left(mais), sDigitado.mid(mais + 1).trimmed()};
}

QString Recusa(const QString& sDigitado)
{
    if (sDigitado.trimmed().isEmpty())
        return QStringLiteral("Digite o texto a ser pesquisado");
    if (sDigitado.trimmed().size() < 2)
        return QStringLiteral("Utilize no mínimo dois caracteres para pesquisa.");
    return {};
}

QList<TTipo> CarregaPesq(const QSqlDatabase& db, const QString& sDigitado, int iConexoes, int iCandidatos)
{
    const TTermo t = Separa(sDigitado);
    QSqlQuery tipos(db);
    if (!tipos.exec(QStringLiteral("SELECT CM_COD_AUX_PESQ, CM_DES_CRI, CM_TIPO FROM TAB_AUX_PESQ ORDER BY CM_COD_AUX_PESQ")))
        throw TErroBanco(tipos.lastError());
    QList<TTipo> r;
    // The kinds grouped by their tables, in the order the first of each comes.
    QList<QList<std::pair<int, const TBusca*>>> grupos;
    while (tipos.next()) {
        TTipo k{tipos.value(0).toInt(), tipos.value(1).toString(), tipos.value(2).toString().trimmed(), 0};
        if (const TBusca* b = busca(k.sTipo)) {
            auto g = std::find_if(grupos.begin(), grupos.end(),
                                  [&](const auto& x) { return qstrcmp(x.first().second->sDe, b->sDe) == 0; });
            if (g == grupos.end())
                grupos.append({{int(r.size()), b}});
            else
                g->append({int(r.size()), b});
        }
        r << k;
    }
    tipos.finish();
    const int nConexoes = std::max(1, iConexoes);
    QList<TParte> todas;
    for (const auto& g : grupos) {
        QString candidatos, trecho;
        // The texts the database keeps join the columns by ASCII 1, so a text found there lies
        // inside one column only when it holds no ASCII 1 and is not empty (an empty text is found
        // in every column that is not null, which the joined text cannot tell).
        const bool textos = !t.sTexto.isEmpty() && !t.sTexto.contains(QChar(1))
                            && std::all_of(g.begin(), g.end(), [](const auto& x) { return x.second->sOndeConta != nullptr; });
        if (QLatin1String(g.first().second->sDe).startsWith(QLatin1String("TAB_CAD_PROD"))) {
            // A product can contain the text only through a word holding each of its runs (a
            // suffix row starts with it), through a searched text in small letters, or while its
            // suffixes wait in the queue; the conditions are then tested on those products alone,
            // when a run has few.
            trecho = trechoRaro(db, t.sTexto, QStringLiteral("TAB_PROD_SUF WHERE CM_SUF STARTING WITH ?"), iCandidatos);
            if (!trecho.isEmpty()) {
                    candidatos = QStringLiteral("(SELECT CM_COD_EST FROM TAB_PROD_SUF WHERE CM_SUF STARTING WITH ? UNION SELECT "
                                                "CM_COD_EST FROM TAB_CAD_PROD WHERE ")
                                 + TBuscaCadProd::MarcaMinusculas() + QStringLiteral(" = 1 UNION ") + SufixosAdiados::ProdutosNaFila()
                                 + QStringLiteral(") S LEFT JOIN ")
                                 + QLatin1String(textos ? kTextosProdutos : "TAB_CAD_PROD P")
                                 + QStringLiteral(" ON P.CM_COD_EST = S.CM_COD_EST");
            }
        }
        if (QLatin1String(g.first().second->sDe).startsWith(QLatin1String("TAB_CAD_CLI"))) {
            // The same for the customers: their suffixes are kept in capitals, so the run is
            // looked up in capitals as the database writes them, whatever the case of the text.
            const QString suf = QStringLiteral("TAB_CLI_SUF WHERE CM_SUF STARTING WITH UPPER(CAST(? AS VARCHAR(10)))");
            trecho = trechoRaro(db, t.sTexto, suf, iCandidatos);
            if (!trecho.isEmpty()) {
                    candidatos = QStringLiteral("(SELECT DISTINCT CM_COD_CLI FROM ") + suf
                                 + QStringLiteral(") S LEFT JOIN ") + QLatin1String(textos ? kTextosClientes : "TAB_CAD_CLI C")
                                 + QStringLiteral(" ON C.CM_COD_CLI = S.CM_COD_CLI");
            }
        }
        // The catalogue is the largest table: its parts are taken first, so they do not start
        // after the others and end last.
        if (QLatin1String(g.first().second->sDe).startsWith(QLatin1String("TAB_CAD_PROD")))
            todas = partes(db, g, t, nConexoes, candidatos, trecho, textos) + todas;
        else
            todas += partes(db, g, t, nConexoes, candidatos, trecho, textos);
    }
    const QList<QList<qint64>> somas = ContaEmParalelo(db, todas, nConexoes);
    for (int p = 0; p < todas.size(); ++p)
        for (int c = 0; c < todas[p].indices.size(); ++c)
            r[todas[p].indices[c]].iQtd += int(somas[p].value(c));
    return r;
}

QList<TLinha> Linhas(const QSqlDatabase& db, const QString& sTipo, const QString& sDigitado)
{
    QList<TLinha> r;
    const TBusca* b = busca(sTipo.trimmed());
    if (!b)
        return r;
    QSqlQuery q = prepara(db, *b, Separa(sDigitado));
    while (q.next()) {
        const QSqlRecord rec = q.record();
        r << TLinha{rec.value(QStringLiteral("CODIGO")).toInt(), rec.value(QStringLiteral("NUMERO")).toInt(),
                    b->descreve(rec).left(b->iCorte)};
    }
    return r;
}

QList<TLinha> Veiculos(const QSqlDatabase& db, int iCodCli)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT V.CM_COD_CLI CODIGO, V.CM_COD_CTR NUMERO, M.CM_MODELO MODELO, V.CM_PLC_VEC FROM"
                             " TAB_CTR_CLI_VEC V LEFT JOIN TAB_MODELO_VEICULO M ON M.CM_COD_MODELO = V.CM_COD_MODELO"
                             " WHERE V.CM_COD_CLI = ? ORDER BY V.CM_COD_CTR"));
    q.addBindValue(iCodCli);
    if (!q.exec())
        throw TErroBanco(q.lastError());
    QList<TLinha> r;
    while (q.next())
        r << TLinha{q.value(0).toInt(), q.value(1).toInt(), veiculo(q.record()).left(200)};
    return r;
}

QString Abertura(const QString& sTipo)
{
    const QString t = sTipo.trimmed();
    if (t == QLatin1String("CLI") || t == QLatin1String("PLC") || t == QLatin1String("NFT") || t == QLatin1String("CHA")
        || t == QLatin1String("ECLI") || t == QLatin1String("TCLI"))
        return QStringLiteral("CLI");
    if (t == QLatin1String("FOR") || t == QLatin1String("EFOR") || t == QLatin1String("TFOR"))
        return QStringLiteral("FOR");
    if (t == QLatin1String("OCC") || t == QLatin1String("OCA"))
        return QStringLiteral("OC");
    return t;
}

} // namespace AuxPesq
