// The catalogue the benchmark searches: products of a parts counter described as users describe
// them (part, vehicles, engine, years, side), with the makers' own code styles (blanks, dots,
// dashes and slashes), shop codes, the car makers' codes, EAN-13 barcodes, groups, locations, a
// share of inactive products and consumables, similar pairs, supplier and equivalent codes,
// application lines and complementary products.
// Each table is one prepared insert in one transaction; the time of each is printed, since the
// triggers of the tables (kept by other parts of the system) are part of what a load costs.
#include "../comum/Carga.h"
#include "../comum/Principal.h"
#include "../comum/motor.h"
#include "produtos_bench.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"
#include "core/Texto.h"

#include <QDate>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <vector>

namespace {

// One kind of part in the catalogue. Its position in kPecas also identifies the part later:
// porPeca collects the products under it, and similar pairs are drawn from there.
struct TPeca {
    const char* nome;
    // With FO, product 123 becomes FO-000123. Three products in ten ignore the prefix and use
    // 100000 + 123 = 100123 instead. Both forms contain the product key, so neither repeats within
    // its own form.
    const char* sigla; // prefix of the shop code
    // Counted from 0, while the group's key in TAB_GRP_PROD is this index plus 1.
    int grupo;         // index in kGrupos
    // When false, the description gets no vehicle, engine, years or side, and the product gets no
    // original code.
    bool veiculo;      // described by the vehicles it fits
};

// kPecas refers to these by position, so a new group goes at the end; inserting or reordering one
// would move parts into other groups. The tables are filled from the array's size and need no
// count changed.
const char* const kGrupos[] = {"FILTROS",     "FREIOS",   "SUSPENSAO",     "MOTOR",       "ARREFECIMENTO", "IGNICAO",
                               "TRANSMISSAO", "ELETRICA", "LUBRIFICANTES", "ESCAPAMENTO", "DIRECAO",       "INJECAO"};
const char* const kSubgrupos[] = {"LINHA LEVE", "LINHA PESADA", "UTILITARIOS", "IMPORTADOS"};

// The third value has to be a valid position in kGrupos, because it is used to compute the group
// and subgroup keys without a check.
const TPeca kPecas[] = {
    {"FILTRO DE OLEO", "FO", 0, true},
    {"FILTRO DE AR", "FA", 0, true},
    {"FILTRO DE COMBUSTIVEL", "FC", 0, true},
    {"FILTRO DE CABINE", "FCB", 0, true},
    {"PASTILHA DE FREIO DIANTEIRA", "PF", 1, true},
    {"PASTILHA DE FREIO TRASEIRA", "PFT", 1, true},
    {"DISCO DE FREIO VENTILADO", "DF", 1, true},
    {"LONA DE FREIO", "LF", 1, true},
    {"TAMBOR DE FREIO", "TF", 1, true},
    {"CILINDRO DE RODA", "CR", 1, true},
    {"FLUIDO DE FREIO DOT4 500ML", "FF", 1, false},
    {"AMORTECEDOR DIANTEIRO", "AD", 2, true},
    {"AMORTECEDOR TRASEIRO", "AT", 2, true},
    {"KIT BATENTE AMORTECEDOR", "KB", 2, true},
    {"PIVO DE SUSPENSAO", "PV", 2, true},
    {"BANDEJA DE SUSPENSAO", "BJ", 2, true},
    {"BUCHA DA BANDEJA", "BB", 2, true},
    {"ROLAMENTO DA RODA DIANTEIRA", "RR", 2, true},
    {"CUBO DE RODA TRASEIRO", "CBR", 2, true},
    {"CORREIA DENTADA", "CD", 3, true},
    {"CORREIA POLY V", "CPV", 3, true},
    {"TENSOR DA CORREIA", "TC", 3, true},
    {"JUNTA DO CABECOTE", "JC", 3, true},
    {"JUNTA DA TAMPA DE VALVULAS", "JTV", 3, true},
    {"RETENTOR DO VIRABREQUIM", "RV", 3, true},
    {"COXIM DO MOTOR", "CM", 3, true},
    {"BOMBA D AGUA", "BA", 4, true},
    {"RADIADOR", "RD", 4, true},
    {"VALVULA TERMOSTATICA", "VT", 4, true},
    {"RESERVATORIO DE EXPANSAO", "RE", 4, true},
    {"MANGUEIRA SUPERIOR DO RADIADOR", "MR", 4, true},
    {"ADITIVO RADIADOR CONCENTRADO 1L", "AR", 4, false},
    {"VELA DE IGNICAO", "VI", 5, true},
    {"CABO DE VELA", "CV", 5, true},
    {"BOBINA DE IGNICAO", "BI", 5, true},
    {"KIT EMBREAGEM", "KE", 6, true},
    {"ATUADOR DA EMBREAGEM", "AE", 6, true},
    {"CABO DE EMBREAGEM", "CE", 6, true},
    {"HOMOCINETICA", "HC", 6, true},
    {"COIFA DA HOMOCINETICA", "CH", 6, true},
    {"COXIM DO CAMBIO", "CXC", 6, true},
    {"LAMPADA H4 12V 60/55W", "LH4", 7, false},
    {"LAMPADA H7 12V 55W", "LH7", 7, false},
    {"PALHETA LIMPADOR PARABRISA", "PL", 7, true},
    {"BATERIA 60AH", "BT", 7, false},
    {"ALTERNADOR", "ALT", 7, true},
    {"MOTOR DE PARTIDA", "MP", 7, true},
    {"OLEO MOTOR 5W30 SINTETICO 1L", "OM", 8, false},
    {"OLEO MOTOR 15W40 MINERAL 1L", "OMM", 8, false},
    {"GRAXA AZUL 500G", "GX", 8, false},
    {"ESCAPAMENTO INTERMEDIARIO", "EI", 9, true},
    {"SILENCIOSO TRASEIRO", "SIT", 9, true},
    {"TERMINAL DE DIRECAO", "TD", 10, true},
    {"BARRA AXIAL", "BAX", 10, true},
    {"CAIXA DE DIRECAO HIDRAULICA", "CXD", 10, true},
    {"SENSOR DE ROTACAO", "SR", 11, true},
    {"SONDA LAMBDA", "SL", 11, true},
    {"SENSOR DE TEMPERATURA", "ST", 11, true},
    {"BICO INJETOR", "BIJ", 11, true},
    {"CORPO DE BORBOLETA", "CBB", 11, true},
};

// Descriptions, application lines and model names draw from this one list, so a search for a
// vehicle's name finds matches in several tables.
const char* const kVeiculos[] = {
    "GOL",      "GOL G5", "FOX",    "POLO",  "VOYAGE", "SAVEIRO", "UP",    "PALIO", "UNO",     "SIENA",  "STRADA",
    "ARGO",     "MOBI",   "CORSA",  "CELTA", "ONIX",   "PRISMA",  "CRUZE", "S10",   "KA",      "FIESTA", "FOCUS",
    "ECOSPORT", "RANGER", "HB20",   "CRETA", "TUCSON", "CIVIC",   "FIT",   "CITY",  "COROLLA", "ETIOS",  "HILUX",
    "SANDERO",  "LOGAN",  "DUSTER", "KWID",  "208",    "207",     "C3",    "KICKS", "MARCH",   "VERSA",  "L200"};
const char* const kMotores[] = {"1.0 8V",  "1.0 12V", "1.4 8V",    "1.6 8V",     "1.6 16V",
                                "1.8 16V", "2.0 16V", "1.0 TURBO", "2.8 DIESEL", "1.5 16V"};
const char* const kAnos[] = {"96/02", "03/08", "05/12",    "08/14",         "10/16",
                             "13/20", "15/22", "ATE 2008", "2015 EM DIANTE"};
const char* const kLados[] = {"LE", "LD", "PAR", "JOGO", "KIT"};

// The makers and the shapes of their codes: 9 a digit, A a letter, X a digit or letter, anything
// else as it stands.
struct TFabricante {
    // The row's position plus 1 is the maker's key in TAB_CAD_FAB, and products compute CM_COD_FAB
    // the same way.
    const char* nome;
    // Points to a list closed by nullptr, since the pointer doesn't carry the list's length. Each
    // 9, A or X in a shape is replaced when a code is made, even inside a prefix, so a shape can't
    // hold one of these as a fixed character.
    const char* const* modelos;
};
const char* const kBosch[] = {"0 986 4B2 999", "F 000 99X 999", "0 242 999 999", nullptr};
const char* const kCofap[] = {"GP99999", "MP99999", "GB9999", nullptr};
const char* const kMahle[] = {"OC 999", "LX 9999", "KL 999", "LA 999/S", nullptr};
const char* const kNgk[] = {"BKR9E", "BPR9ES-11", "ZFR9F-11", nullptr};
const char* const kFrasle[] = {"PD/999", "PD/9999-A", "FL/999", nullptr};
const char* const kMonroe[] = {"SP999999", "G9999", nullptr};
const char* const kSkf[] = {"VKBA 9999", "VKMA 99999", "VKJP 999", nullptr};
const char* const kGates[] = {"9999XS", "K099999XS", "99 PK 9999", nullptr};
const char* const kDayco[] = {"999SP999H", "9PK999", nullptr};
const char* const kValeo[] = {"999 999", "826999", nullptr};
const char* const kTrw[] = {"GDB9999", "JTE999", "RPN999", nullptr};
const char* const kTecfil[] = {"PSL 99", "ARL 9999", "ACP 999", nullptr};
const char* const kWega[] = {"WO-999", "JFA-999", "FCI-9999", nullptr};
const char* const kFram[] = {"PH 9999", "CA 9999", "G 999", nullptr};
const char* const kNakata[] = {"N 999", "HG 99999", "NKS 999", nullptr};
const char* const kViemar[] = {"999 999", "999.999", nullptr};
const char* const kCobreq[] = {"N-999", "N-9999-A", nullptr};
const char* const kSabo[] = {"09999BR", "99999", nullptr};
const char* const kUrba[] = {"U-9999", nullptr};
const char* const kMte[] = {"999.99", "9999", nullptr};
const char* const kDelphi[] = {"FG9999-99B9", "SS99999", nullptr};
const char* const kMarelli[] = {"IWP 999", "MPS9999", "BI00999MM", nullptr};
const char* const kLuk[] = {"999 9999 99", "999 0999 10", nullptr};
const char* const kSachs[] = {"3000 951 999", "9999 999 999", nullptr};
const char* const kKyb[] = {"999-999", "KB99999", nullptr};
const char* const kAxios[] = {"AX.99.999", "AX-9999", nullptr};
const char* const kPerfect[] = {"PRF-999", "TRM9999", nullptr};
const char* const kVetor[] = {"VT 9999/9", nullptr};
const TFabricante kFabricantes[] = {
    {"BOSCH", kBosch},     {"COFAP", kCofap},
    {"MAHLE", kMahle},     {"NGK", kNgk},
    {"FRAS-LE", kFrasle},  {"MONROE", kMonroe},
    {"SKF", kSkf},         {"GATES", kGates},
    {"DAYCO", kDayco},     {"VALEO", kValeo},
    {"TRW", kTrw},         {"TECFIL", kTecfil},
    {"WEGA", kWega},       {"FRAM", kFram},
    {"NAKATA", kNakata},   {"VIEMAR", kViemar},
    {"COBREQ", kCobreq},   {"SABO", kSabo},
    {"URBA", kUrba},       {"MTE-THOMSON", kMte},
    {"DELPHI", kDelphi},   {"MAGNETI MARELLI", kMarelli},
    {"LUK", kLuk},         {"SACHS", kSachs},
    {"KYB", kKyb},         {"AXIOS", kAxios},
    {"PERFECT", kPerfect}, {"VETOR", kVetor},
};
// Car makers' own part numbers.
const char* const kOriginais[] = {"9U0 999 999 A", "5U0 999 999", "99 999 999", "9999999", "AB99-9A999-AC",
                                  "99999-XXA-A99", "99999-0D999", "999999999R", nullptr};

// Takes the length from the array's type, so a list can grow without a count to update. A plain
// pointer doesn't compile here, which keeps the length from being lost.
template <typename T, size_t N>
int indice(QRandomGenerator& r, const T (&)[N])
{
    return r.bounded(static_cast<int>(N));
}
// Each entry has the same chance, so an entry written twice comes up twice as often. Lists closed
// by nullptr don't belong here, because the terminator would count as a choice; those go through
// segundoModelo.
template <size_t N>
QString sorteia(QRandomGenerator& r, const char* const (&lista)[N])
{
    return QString::fromLatin1(lista[r.bounded(static_cast<int>(N))]);
}

// Builds one code by picking a shape from the list and replacing its placeholders one character at
// a time. PD/9999-A can become PD/4071-K. An X becomes a digit two times in three and a letter
// otherwise.
QString segundoModelo(QRandomGenerator& r, const char* const* modelos)
{
    // The list must hold at least one shape before its nullptr, as the draw below needs a range
    // above zero.
    int n = 0;
    while (modelos[n])
        ++n;
    QString codigo;
    for (const char* c = modelos[r.bounded(n)]; *c; ++c) {
        if (*c == '9')
            codigo += QChar(u'0' + r.bounded(10));
        else if (*c == 'A')
            codigo += QChar(u'A' + r.bounded(26));
        else if (*c == 'X')
            codigo += r.bounded(3) ? QChar(u'0' + r.bounded(10)) : QChar(u'A' + r.bounded(26));
        else
            codigo += QLatin1Char(*c);
    }
    return codigo;
}

// Makes a 13-digit barcode: the prefix 789, nine random digits and the check digit. Nothing here
// compares the result with earlier barcodes.
QString ean13(QRandomGenerator& r)
{
    QString d = QStringLiteral("789");
    for (int i = 0; i < 9; ++i)
        d += QChar(u'0' + r.bounded(10));
    // The twelve digits are weighted 1, 3, 1, 3 and so on from the left, and the check digit
    // brings the sum up to a multiple of ten. For 789000000001 the sum is 7 + 24 + 9 + 3 = 43, so
    // the digit is 7.
    int soma = 0;
    for (int i = 0; i < 12; ++i)
        soma += (d.at(i).unicode() - u'0') * (i % 2 ? 3 : 1);
    // The outer remainder covers a sum that is already a multiple of ten: 789000000000 sums to 40,
    // and 10 - 0 = 10 has to become 0 to stay a single digit.
    return d + QChar(u'0' + (10 - soma % 10) % 10);
}

// A name from the catalogue, safe to stand in a statement.
bool identificador(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    return re.match(nome).hasMatch();
}

// An empty text is bound as a null of string type, so a product without a code has no value in the
// column instead of an empty string.
QVariant textoOuNulo(const QString& s)
{
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

// What the later tables need to know about a loaded product, kept in memory so that nothing has to
// be read back. des is the text as stored, already cut to 120 characters. A product's position in
// produtos is its codigo minus 1.
struct TProduto {
    int codigo;
    int peca;
    QString des;
    QString org;
};


} // namespace

// Fills the tables in order of dependence: makers, groups, subgroups, locations and rates first,
// then products, then the tables that point at products. Keys are computed from row numbers, so
// rows refer to each other without a query. The ok chain skips the remaining loads after a
// failure. Returns 0 when the loads succeed and 1 when opening, loading or rebuilding an index
// fails.
int GeraProdutos(const QString& pasta, const TTamanhos& t, QTextStream& saida)
{
    TMensagensConsole msg;
    // Started before the database is opened, so the first line printed is the cost of opening it
    // and the last line covers the whole run.
    QElapsedTimer total;
    total.start();
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    saida << QStringLiteral("schema scripts: %1 s").arg(total.nsecsElapsed() / 1e9, 0, 'f', 1) << Qt::endl;
    QSqlDatabase db = dm.DBAUTO();
    // Loaded without forced writes: with them every page the cache gives up is written through
    // to the disk, and the product table's many indexes make that most of the load. The
    // database is put back to forced writes at the end, as a shop's database runs.
    if (!SemEscritasForcadas(db, saida))
        return 1;
    // The fixed seed repeats the same sequence of numbers on each run, so results can be compared
    // between runs. Adding, removing or moving a draw changes all the data drawn after it.
    QRandomGenerator r(20240611);
    TCarga carga(db, saida);
    const int nFab = static_cast<int>(std::size(kFabricantes));
    const int nGrp = static_cast<int>(std::size(kGrupos));
    const int nSub = static_cast<int>(std::size(kSubgrupos));
    // Twelve letters of twenty shelves each. Both the table of locations and the products' draws
    // use this number, so a product's location key has a row to match.
    const int nLocais = 240;
    // Supplier codes draw keys from 1 to this number even when the suppliers' register isn't
    // filled.
    const int nFornecedores = 300;
    // Dates are counted back from today, so they differ between runs on different days although
    // the seed is fixed.
    const QDate hoje = QDate::currentDate();

    bool ok =
        carga.carrega("TAB_CAD_FAB", QStringLiteral("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (?, ?)"),
                      nFab, [&](QSqlQuery& q, int i) {
                          q.addBindValue(i + 1);
                          q.addBindValue(QString::fromLatin1(kFabricantes[i].nome));
                      });
    ok = ok
         && carga.carrega("TAB_GRP_PROD",
                          QStringLiteral("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (?, ?)"), nGrp,
                          [&](QSqlQuery& q, int i) {
                              q.addBindValue(i + 1);
                              q.addBindValue(QString::fromLatin1(kGrupos[i]));
                          });
    // Subgroup g * nSub + s + 1 is subgroup s of group g + 1.
    ok = ok
         && carga.carrega(
             "TAB_SUB_GRP",
             QStringLiteral("INSERT INTO TAB_SUB_GRP (CM_COD_SUB, CM_DES_SUB, CM_COD_GRP) VALUES (?, ?, ?)"),
             nGrp * nSub, [&](QSqlQuery& q, int i) {
                 // Row 13 gets key 14, the name kSubgrupos[13 % 4] = LINHA PESADA and group 13 / 4
                 // + 1 = 4, which is MOTOR.
                 q.addBindValue(i + 1);
                 q.addBindValue(QString::fromLatin1(kSubgrupos[i % nSub]));
                 q.addBindValue(i / nSub + 1);
             });
    // Turns a location's number from 0 into its name: 0 gives PRATELEIRA A-01, 25 gives B-06 and
    // 239 gives L-20. The products call it too, so the text they store equals the name in the
    // table of locations.
    const auto nomeLocal = [](int i) {
        return QStringLiteral("PRATELEIRA %1-%2").arg(QChar(u'A' + i / 20)).arg(i % 20 + 1, 2, 10, QLatin1Char('0'));
    };
    ok = ok
         && carga.carrega("TAB_LOCAL_PROD",
                          QStringLiteral("INSERT INTO TAB_LOCAL_PROD (CM_COD_LOCAL, CM_DES_CRI) VALUES (?, ?)"),
                          nLocais, [&](QSqlQuery& q, int i) {
                              q.addBindValue(i + 1);
                              q.addBindValue(nomeLocal(i));
                          });
    const double kAliquotas[] = {4, 7, 12, 18};
    ok = ok
         && carga.carrega(
             "TAB_CAD_ALQ",
             QStringLiteral(
                 "INSERT INTO TAB_CAD_ALQ (CM_COD_ALQ, CM_VAL_ALQ, CM_DAT_CAD) VALUES (?, ?, CURRENT_TIMESTAMP)"),
             4, [&](QSqlQuery& q, int i) {
                 q.addBindValue(i + 1);
                 q.addBindValue(kAliquotas[i]);
             });
    // The suppliers' register belongs to the purchasing side; it is filled when this database has it.
    const QSqlRecord fornecedor = db.record(QStringLiteral("TAB_CAD_FOR"));
    // A table the database doesn't have yields an empty record, so both tests are false, the load
    // is skipped and ok stays true.
    if (ok && fornecedor.contains(QStringLiteral("CM_COD_FOR")) && fornecedor.contains(QStringLiteral("CM_RAZ_SOC")))
        ok = carga.carrega("TAB_CAD_FOR",
                           QStringLiteral("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (?, ?)"),
                           nFornecedores, [&](QSqlQuery& q, int i) {
                               q.addBindValue(i + 1);
                               q.addBindValue(QStringLiteral("DISTRIBUIDORA %1 DE AUTOPECAS LTDA").arg(i + 1));
                           });
    if (!ok)
        return 1;

    // The product table's own indexes (not those of its key or constraints) are switched off for
    // its load and built once at the end, which is much cheaper than keeping them row by row.
    QSqlQuery e(db);
    // The names are gathered before any index is altered, because running another statement on e
    // discards the result being read. Only indexes that are active now enter the list, so one that
    // was already off isn't switched on at the end.
    QStringList indicesProduto;
    e.exec(QStringLiteral(
        "SELECT TRIM(I.RDB$INDEX_NAME) FROM RDB$INDICES I WHERE I.RDB$RELATION_NAME = 'TAB_CAD_PROD' "
        "AND COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0 "
        "AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS C WHERE C.RDB$INDEX_NAME = I.RDB$INDEX_NAME)"));
    while (e.next())
        if (identificador(e.value(0).toString()))
            indicesProduto << e.value(0).toString();
    for (const QString& i : std::as_const(indicesProduto))
        if (!e.exec(QStringLiteral("ALTER INDEX %1 INACTIVE").arg(i)))
            saida << i << ": " << TErroBanco::texto(e.lastError()) << Qt::endl;

    // The products.
    std::vector<TProduto> produtos;
    // The final size is known, so the vector doesn't have to move its elements while it grows.
    produtos.reserve(t.iProdutos);
    // A part that no product drew keeps an empty list, which the loop for similar pairs has to
    // allow for.
    std::vector<std::vector<int>> porPeca(std::size(kPecas)); // indexes into produtos, by part
    // Values are bound by position, so the binds below must follow the order of the columns. The
    // last four columns are constants in the statement and have no bind.
    const QString insereProduto = QStringLiteral(
        "INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_FAB, CM_QTD_EST, CM_ENT_EST, CM_SAI_EST, "
        "CM_MAX_EST, "
        "CM_MIN_EST, CM_VAL_CMP, CM_POR_LCR, CM_VAL_VND, CM_UNI_DAD, CM_COD_LOC, CM_COD_ORG, CM_COD_AUT, CM_COD_FOR, "
        "CM_COD_BAR, CM_QTD_DSP, CM_QTD_RSV, CM_COD_GRP, CM_COD_SUB, CM_COD_ALQ, CM_VAL_ALQ, CM_STA_TUS, CM_TRI_BUT, "
        "CM_DAT_EST, CM_ACR_CMP, CM_VAL_CUST, CM_VAL_VRJ, CM_DES_VRJ, CM_NCM, CM_LOC_EST, CM_COD_AUT_LMP, "
        "CM_COD_FOR_LMP, CM_DESTINACAO, CM_ORI_GEM, CM_IPI_PDR, CM_PIS_PDR, CM_COFINS_PDR) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, "
        "'0', 'S', 'S', 'S')");
    // UN stands three times among eight entries so that three products in eight get it.
    const char* const kUnidades[] = {"UN", "UN", "UN", "PC", "JG", "KT", "LT", "CX"};
    const char* const kNcm[] = {"84212300", "84213100", "87083090", "87088000", "84099190",
                                "85111000", "87089300", "27101932", "85392190", "84133090"};
    // Runs once for each product, makes all its draws and also records the product in produtos and
    // porPeca. The key i + 1 and the position in produtos agree only while there is one call per
    // row, in order.
    ok = carga.carrega("TAB_CAD_PROD", insereProduto, t.iProdutos, [&](QSqlQuery& q, int i) {
        const int codigo = i + 1;
        const int peca = indice(r, kPecas);
        const TPeca& p = kPecas[peca];
        // One draw decides the maker's name in the description, the key in CM_COD_FAB and the
        // shape of the maker's code, so the three agree.
        const int fab = r.bounded(nFab);
        QString des = QString::fromLatin1(p.nome);
        if (r.bounded(4) == 0)
            des += QLatin1Char(' ') + QString::fromLatin1(kFabricantes[fab].nome);
        // Adds one vehicle, or two joined by a slash in a third of the cases, then engine and
        // years, and a side in one case out of five. A result could be FILTRO DE AR GOL/FOX 1.0 8V
        // 03/08 LE.
        if (p.veiculo) {
            des += QLatin1Char(' ') + sorteia(r, kVeiculos);
            if (r.bounded(3) == 0)
                des += QLatin1Char('/') + sorteia(r, kVeiculos);
            des += QLatin1Char(' ') + sorteia(r, kMotores) + QLatin1Char(' ') + sorteia(r, kAnos);
            if (r.bounded(5) == 0)
                des += QLatin1Char(' ') + sorteia(r, kLados);
        }
        // A measure on a third of them (a disc's diameter, a belt's length ...): words that only
        // a few hundred products share, against the common words of parts and vehicles.
        if (r.bounded(3) == 0)
            des += QLatin1Char(' ') + QString::number(100 + r.bounded(400)) + QStringLiteral("MM");
        // Six in ten of the parts fitted to vehicles get a car maker's code. Consumables fail the
        // first test, so no number is drawn for them.
        const QString org = p.veiculo && r.bounded(10) < 6 ? segundoModelo(r, kOriginais) : QString();
        // Most shops number their own codes by kind of part; some use bare numbers.
        const QString aut =
            r.bounded(10) < 7
                ? QStringLiteral("%1-%2").arg(QString::fromLatin1(p.sigla)).arg(codigo, 6, 10, QLatin1Char('0'))
                : QString::number(100000 + codigo);
        const QString codFor = segundoModelo(r, kFabricantes[fab].modelos);
        // Drawn in cents and then divided, which gives 5.00 to 804.99 with two decimals.
        const double cmp = (500 + r.bounded(80000)) / 100.0;
        // The markup in percent, from 30 to 100, since bounded(71) gives 0 to 70.
        const double lcr = 30 + r.bounded(71);
        // Multiplying by 100 + lcr gives the price in cents directly, because the percent's
        // hundred is also the hundred cents. A cost of 10.00 with 50 percent gives 1500, then
        // 15.00.
        const double vnd = qRound(cmp * (100 + lcr)) / 100.0;
        const double est = r.bounded(60);
        // One product in ten enters this draw and a third of those get 0, so about one in fifteen
        // has stock reserved.
        const double rsv = r.bounded(10) == 0 ? r.bounded(3) : 0;
        const int grupo = p.grupo;
        // The same formula as the subgroup table's keys: group index 3 with four subgroups gives
        // 13 to 16, the subgroups of group 4. The product's group and subgroup therefore match.
        const int sub = grupo * nSub + r.bounded(nSub) + 1;
        // Kept in a variable because it is used twice, as the key in CM_COD_LOC and as the name in
        // CM_LOC_EST.
        const int local = r.bounded(nLocais);
        const int status = r.bounded(100);
        q.addBindValue(codigo);
        q.addBindValue(des.left(120));
        q.addBindValue(fab + 1);
        q.addBindValue(est);
        // Entries are the current stock plus 0 to 199, so they are never below the stock.
        q.addBindValue(est + r.bounded(200));
        q.addBindValue(static_cast<double>(r.bounded(200)));
        q.addBindValue(50.0);
        q.addBindValue(2.0);
        q.addBindValue(cmp);
        q.addBindValue(lcr);
        q.addBindValue(vnd);
        q.addBindValue(QString::fromLatin1(kUnidades[indice(r, kUnidades)]));
        q.addBindValue(local + 1);
        q.addBindValue(textoOuNulo(org));
        q.addBindValue(aut);
        q.addBindValue(codFor);
        // Seven products in ten have a barcode; the others are bound as null.
        q.addBindValue(r.bounded(10) < 7 ? QVariant(ean13(r)) : QVariant(QMetaType(QMetaType::QString)));
        q.addBindValue(est - rsv);
        q.addBindValue(rsv);
        q.addBindValue(grupo + 1);
        q.addBindValue(sub);
        // Key 4 is the row holding 18 in kAliquotas, and the next bind repeats that rate as a
        // value. The two have to change together.
        q.addBindValue(4);
        q.addBindValue(18.0);
        // A single draw from 0 to 99 splits the products: 5 in 100 are IN, 70 are AT and 25 have
        // no status, so searches also meet nulls in this column.
        q.addBindValue(status < 5    ? QVariant(QStringLiteral("IN"))
                       : status < 75 ? QVariant(QStringLiteral("AT"))
                                     : QVariant(QMetaType(QMetaType::QString)));
        q.addBindValue(QStringLiteral("T"));
        q.addBindValue(hoje.addDays(-r.bounded(3000)));
        q.addBindValue(0.0);
        q.addBindValue(cmp);
        // The price less 5 percent, rounded to cents: 15.00 * 95 = 1425, then 14.25. The 5.0 bound
        // next is that same percentage.
        q.addBindValue(qRound(vnd * 95) / 100.0);
        q.addBindValue(5.0);
        q.addBindValue(QString::fromLatin1(kNcm[indice(r, kNcm)]));
        q.addBindValue(nomeLocal(local));
        // The cleaned forms come from the very aut and codFor bound above, so each product's pair
        // of columns agrees. If cleaning leaves nothing, the column is null.
        q.addBindValue(textoOuNulo(Texto::LimpaVazio(Texto::LimpaString(aut))));
        q.addBindValue(textoOuNulo(Texto::LimpaVazio(Texto::LimpaString(codFor))));
        q.addBindValue(r.bounded(20) == 0 ? QStringLiteral("INSUMO") : QStringLiteral("VENDA"));
        // Has to come before the push into produtos: the size at this point is the position the
        // new product is about to take.
        porPeca[peca].push_back(static_cast<int>(produtos.size()));
        produtos.push_back({codigo, peca, des.left(120), org});
    });
    if (!ok)
        return 1;
    QElapsedTimer tIndices;
    tIndices.start();
    // Activating an index builds it from the rows already there. It is done before the other
    // tables are loaded, and a failure ends the run, since searches measured without the index
    // would mean little.
    for (const QString& i : std::as_const(indicesProduto))
        if (!e.exec(QStringLiteral("ALTER INDEX %1 ACTIVE").arg(i))) {
            saida << i << ": " << TErroBanco::texto(e.lastError()) << Qt::endl;
            return 1;
        }
    saida << QStringLiteral("  TAB_CAD_PROD indexes: %1 built in %2 s")
                 .arg(indicesProduto.size())
                 .arg(tIndices.nsecsElapsed() / 1e9, 0, 'f', 1)
          << Qt::endl;

    // Similar pairs: parts of the same kind, one row per direction, no pair twice.
    QSet<qint64> pares;
    std::vector<std::pair<int, int>> listaPares;
    listaPares.reserve(t.iPares);
    // Draws until enough different pairs exist; rejected draws simply try again. iPares therefore
    // has to stay within the number of pairs the loaded products can form, or the loop has no end.
    while (static_cast<int>(listaPares.size()) < t.iPares) {
        const std::vector<int>& mesma = porPeca[r.bounded(static_cast<int>(porPeca.size()))];
        // A part with one product can't form a pair, and one with none would leave no range to
        // draw from.
        if (mesma.size() < 2)
            continue;
        int a = mesma[r.bounded(static_cast<int>(mesma.size()))];
        int b = mesma[r.bounded(static_cast<int>(mesma.size()))];
        if (a == b)
            continue;
        // With the smaller position first, 7 and 3 become the same pair as 3 and 7, so the set
        // recognises both orders as one.
        if (a > b)
            std::swap(a, b);
        // Packs both positions into one 64-bit key, a in the upper half and b in the lower. The
        // cast comes before the shift because 32 places don't fit in an int. For 3 and 7 the key
        // is 3 * 4294967296 + 7 = 12884901895.
        if (pares.contains(static_cast<qint64>(a) << 32 | b))
            continue;
        pares.insert(static_cast<qint64>(a) << 32 | b);
        listaPares.emplace_back(a, b);
    }
    ok = carga.carrega(
        "TAB_CAD_SIM",
        QStringLiteral("INSERT INTO TAB_CAD_SIM (CM_COD_SIM, CM_COD_PAI, CM_COD_EST, CM_COD_ORG, CM_DES_PROD) "
                       "VALUES (?, ?, ?, ?, ?)"),
        2 * t.iPares, [&](QSqlQuery& q, int i) {
            // Rows 2k and 2k + 1 come from pair k. The even row has a as the parent and b as the
            // similar product, and the odd row swaps them, so either product leads to the other.
            const auto [a, b] = listaPares[i / 2];
            const TProduto& pai = produtos[i % 2 ? b : a];
            const TProduto& sim = produtos[i % 2 ? a : b];
            q.addBindValue(i + 1);
            q.addBindValue(pai.codigo);
            q.addBindValue(sim.codigo);
            q.addBindValue(textoOuNulo(sim.org));
            q.addBindValue(sim.des);
        });
    // The equivalent codes take what is left after the division, so an odd total isn't short by
    // one: 7 codes give 3 and 4.
    const int nFornec = t.iCodigos / 2;
    const int nEquiv = t.iCodigos - nFornec;
    ok = ok
         && carga.carrega(
             "TAB_FOR_NEC_PROD",
             QStringLiteral("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD, "
                            "CM_ULT_VALOR, CM_ULT_CMP) VALUES (?, ?, ?, ?, ?, ?)"),
             nFornec, [&](QSqlQuery& q, int i) {
                 // Drawn anew for each row, so a product may have several supplier codes or none.
                 const TProduto& p = produtos[r.bounded(static_cast<int>(produtos.size()))];
                 q.addBindValue(i + 1);
                 q.addBindValue(p.codigo);
                 q.addBindValue(1 + r.bounded(nFornecedores));
                 // Both halves are padded with zeros to a fixed width: 42 and 731 give 042.00731.
                 q.addBindValue(QStringLiteral("%1.%2")
                                    .arg(r.bounded(1000), 3, 10, QLatin1Char('0'))
                                    .arg(r.bounded(100000), 5, 10, QLatin1Char('0')));
                 q.addBindValue((500 + r.bounded(80000)) / 100.0);
                 q.addBindValue(hoje.addDays(-r.bounded(1500)));
             });
    // An equivalent code is another maker's code for the same part.
    ok = ok
         && carga.carrega(
             "TAB_COD_EQV_PROD",
             QStringLiteral("INSERT INTO TAB_COD_EQV_PROD (CM_COD_CTR_EQV, CM_COD_EST, CM_COD_EQV) VALUES (?, ?, ?)"),
             nEquiv, [&](QSqlQuery& q, int i) {
                 const TProduto& p = produtos[r.bounded(static_cast<int>(produtos.size()))];
                 q.addBindValue(i + 1);
                 q.addBindValue(p.codigo);
                 q.addBindValue(segundoModelo(r, kFabricantes[r.bounded(nFab)].modelos));
             });
    // Application lines: about one per product fitted to vehicles.
    int nApl = 0;
    ok = ok
         && carga.carrega(
             "TAB_APLICACAO_PROD",
             QStringLiteral(
                 "INSERT INTO TAB_APLICACAO_PROD (CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO) VALUES (?, ?, ?)"),
             t.iProdutos, [&](QSqlQuery& q, int i) {
                 const TProduto& p = produtos[r.bounded(static_cast<int>(produtos.size()))];
                 q.addBindValue(i + 1);
                 q.addBindValue(p.codigo);
                 q.addBindValue(sorteia(r, kVeiculos) + QLatin1Char(' ') + sorteia(r, kMotores) + QLatin1Char(' ')
                                + QString::number(1995 + r.bounded(20)) + QStringLiteral(" A ")
                                + QString::number(2010 + r.bounded(15)));
                 ++nApl;
             });
    // Vehicle applications: makers with their models, and rows naming a maker (a few every
    // maker), a model of it (some every model) and a range of model years, open at one end or
    // both as shops enter them.
    constexpr int kMontadoras = 12, kModelosPorMontadora = 15;
    ok = ok
         && carga.carrega("TAB_MONTADORA",
                          QStringLiteral("INSERT INTO TAB_MONTADORA (CM_COD_MONTADORA, CM_MONTADORA) VALUES (?, ?)"),
                          kMontadoras, [&](QSqlQuery& q, int i) {
                              q.addBindValue(9001 + i);
                              q.addBindValue(QStringLiteral("MONTADORA %1").arg(i + 1));
                          })
         && carga.carrega("TAB_MODELO_VEICULO",
                          QStringLiteral("INSERT INTO TAB_MODELO_VEICULO (CM_COD_MODELO, CM_MODELO, CM_COD_MONTADORA) VALUES (?, ?, ?)"),
                          kMontadoras * kModelosPorMontadora, [&](QSqlQuery& q, int i) {
                              q.addBindValue(90001 + i);
                              // The row number keeps the model names different even when the same
                              // vehicle is drawn again.
                              q.addBindValue(QStringLiteral("%1 %2").arg(sorteia(r, kVeiculos)).arg(i + 1));
                              // Model row 16 has key 90017 and belongs to maker 9001 + 16 / 15 =
                              // 9002.
                              q.addBindValue(9001 + i / kModelosPorMontadora);
                          })
         && carga.carrega(
             "TAB_APLICACAO",
             QStringLiteral("INSERT INTO TAB_APLICACAO (CM_COD_APLICACAO, CM_COD_EST, CM_COD_KIT, CM_COD_SV, CM_COD_MONTADORA, "
                            "CM_COD_MODELO, CM_COD_VERSAO, CM_COD_MOTOR, CM_COD_COMBUSTIVEL, CM_COD_COR, CM_COD_TRANSMISSAO, "
                            "CM_ANO_DE, CM_ANO_ATE) VALUES (?, ?, -1, -1, ?, ?, -1, -1, -1, -1, -1, ?, ?)"),
             t.iAplicacoes, [&](QSqlQuery& q, int i) {
                 const TProduto& p = produtos[r.bounded(static_cast<int>(produtos.size()))];
                 const int mont = r.bounded(kMontadoras);
                 const bool bTodas = r.bounded(100) < 3;
                 // A row for every maker is also for every model, since a model belongs to one
                 // maker. With the further 8 in 100 of the remaining rows, about 11 in 100 name no
                 // model.
                 const bool bTodos = bTodas || r.bounded(100) < 8;
                 // Zero marks an open end. About 20 rows in 100 keep both at zero, 32 have only a
                 // first year and 48 have both. A closed range ends 3 to 10 years after it starts,
                 // so 2005 ends between 2008 and 2015 and the order of the years holds.
                 int de = 0, ate = 0;
                 if (r.bounded(100) >= 20) {
                     de = 1995 + r.bounded(24);
                     ate = r.bounded(100) < 40 ? 0 : de + 3 + r.bounded(8);
                 }
                 q.addBindValue(i + 1);
                 q.addBindValue(p.codigo);
                 q.addBindValue(bTodas ? -1 : 9001 + mont);
                 // Maker 1 gives 90001 + 15 + 0 to 14, that is 90016 to 90030, the keys the model
                 // table gave to maker 9002.
                 q.addBindValue(bTodos ? -1 : 90001 + mont * kModelosPorMontadora + r.bounded(kModelosPorMontadora));
                 q.addBindValue(de);
                 q.addBindValue(ate);
             });
    const int nComp = t.iProdutos / 10;
    ok = ok
         && carga.carrega(
             "TAB_CAD_COMP",
             QStringLiteral(
                 "INSERT INTO TAB_CAD_COMP (CM_COD_COMP, CM_COD_EST, CM_COD_PAI, CM_DES_PROD) VALUES (?, ?, ?, ?)"),
             nComp, [&](QSqlQuery& q, int i) {
                 const TProduto& pai = produtos[r.bounded(static_cast<int>(produtos.size()))];
                 const TProduto& comp = produtos[r.bounded(static_cast<int>(produtos.size()))];
                 q.addBindValue(i + 1);
                 // The complementary product goes in CM_COD_EST and the product it accompanies in
                 // CM_COD_PAI, the same roles these columns have in TAB_CAD_SIM. The description
                 // is the complementary product's own.
                 q.addBindValue(comp.codigo);
                 q.addBindValue(pai.codigo);
                 q.addBindValue(comp.des);
             });
    if (!ok)
        return 1;
    // New products take keys above the loaded ones.
    e.exec(QStringLiteral("ALTER SEQUENCE GER_COD_ESTOQUE RESTART WITH %1").arg(t.iProdutos));
    // Fresh statistics on every index (the loaded tables' and any suffix or word table their
    // triggers fill), as a database that has lived a while has them; the names come from the
    // catalogue.
    QStringList indices;
    // Unlike the earlier query, this one covers all tables and includes the indexes of keys and
    // constraints; only system indexes are left out. The names are again collected first because e
    // runs the statements that follow.
    e.exec(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    while (e.next())
        indices << e.value(0).toString();
    QElapsedTimer est;
    est.start();
    for (const QString& i : indices)
        if (identificador(i))
            e.exec(QStringLiteral("SET STATISTICS INDEX ") + i);
    saida << QStringLiteral("  index statistics: %1 indexes in %2 s")
                 .arg(indices.size())
                 .arg(est.nsecsElapsed() / 1e9, 0, 'f', 1)
          << Qt::endl;
    // QString::arg fills the lowest marker still open, so the calls follow the numbers and not the
    // order in the text. %9 stands before %7 in the sentence but is filled by the last call.
    saida << QStringLiteral(
                 "%1 products, %2 similar pairs, %3 supplier codes, %4 equivalent codes, %5 application lines, "
                 "%6 complementary products, %9 vehicle applications in %7 (%8 s in all)")
                 .arg(t.iProdutos)
                 .arg(t.iPares)
                 .arg(nFornec)
                 .arg(nEquiv)
                 .arg(nApl)
                 .arg(nComp)
                 .arg(pasta)
                 .arg(total.nsecsElapsed() / 1e9, 0, 'f', 1)
                 .arg(t.iAplicacoes)
          << Qt::endl;
    // Comes after the last statement that writes, so the loads, the index builds and the
    // statistics all run without forced writes.
    DevolveEscritasForcadas(db, saida);
    return 0;
}
