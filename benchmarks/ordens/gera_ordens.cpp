// A workshop's history of service orders: numbered "OS" orders over eleven years, from 40,000
// customers with one or two vehicles each, most of them closed (paid, invoiced, at the till,
// in the wallet, cancelled) and the newest ones open; each with a handful of product lines on real
// products (so the stock triggers run) and service lines on catalogue services (so the consumables
// trigger runs, and lays out the few consumables some services have). Most lines have no staff
// member (CM_COD_FUN -1), so the commission triggers stay light; a few have one. The measured
// orders have 25 product and 25 service lines each and are open.
// Each table is one prepared insert with bound values, the large ones in big transactions.
#include "../comum/Carga.h"
#include "../comum/Principal.h"
#include "../comum/motor.h"
#include "ordens_bench.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>
#include <QTime>

#include <algorithm>
#include <exception>
#include <functional>
#include <iterator>
#include <vector>

namespace {

// These lists are decoded with fromLatin1, so keep their entries in plain ASCII. Their order and
// length decide which text a key gets, so an edit changes the generated history.
const char* const kPecas[] = {"PASTILHA DE FREIO DIANTEIRA", "DISCO DE FREIO", "FILTRO DE OLEO", "FILTRO DE AR",
                              "FILTRO DE COMBUSTIVEL", "FILTRO DE CABINE", "VELA DE IGNICAO", "CABO DE VELA",
                              "CORREIA DENTADA", "TENSOR DA CORREIA", "BOMBA D AGUA", "AMORTECEDOR DIANTEIRO",
                              "AMORTECEDOR TRASEIRO", "PIVO DE SUSPENSAO", "BANDEJA", "TERMINAL DE DIRECAO",
                              "ROLAMENTO DE RODA", "KIT EMBREAGEM", "OLEO 5W30 SINTETICO", "FLUIDO DE FREIO DOT4",
                              "ADITIVO RADIADOR", "LAMPADA H4", "BATERIA 60AH", "PALHETA LIMPADOR", "JUNTA DO CABECOTE",
                              "SENSOR DE ROTACAO", "BOBINA DE IGNICAO", "RADIADOR", "VALVULA TERMOSTATICA", "COXIM DO MOTOR"};
const char* const kMarcas[] = {"BOSCH", "COBREQ", "FRAS-LE", "MANN", "TECFIL", "NGK", "GATES", "CONTITECH", "NAKATA",
                               "MONROE", "COFAP", "SKF", "SACHS", "LUK", "MOBIL", "VARGA", "PHILIPS", "MOURA", "DENSO",
                               "MAGNETI MARELLI"};
const char* const kServicos[] = {"TROCA DE OLEO E FILTRO", "TROCA DE PASTILHAS", "TROCA DE DISCOS E PASTILHAS",
                                 "ALINHAMENTO E BALANCEAMENTO", "TROCA DE CORREIA DENTADA", "TROCA DE EMBREAGEM",
                                 "TROCA DE AMORTECEDORES", "REVISAO 10.000 KM", "REVISAO 40.000 KM", "LIMPEZA DE BICOS",
                                 "DIAGNOSTICO COM SCANNER", "CARGA DE GAS DO AR", "TROCA DE BATERIA", "REGULAGEM DE FAROIS",
                                 "TROCA DE VELAS", "SANGRIA DO SISTEMA DE FREIO", "TROCA DE BOMBA D AGUA", "MAO DE OBRA"};
const char* const kTiposSv[] = {"MECANICA", "FREIOS", "SUSPENSAO", "ELETRICA", "REVISAO", "ALINHAMENTO"};
const char* const kNomes[] = {"JOSE", "MARIA", "JOAO", "ANA", "CARLOS", "PAULO", "LUCAS", "FERNANDA", "MARCOS", "JULIANA",
                              "RAFAEL", "PATRICIA", "ANDRE", "CAMILA", "RODRIGO", "ALINE", "EDUARDO", "BRUNA", "FELIPE",
                              "LETICIA", "GUSTAVO", "SANDRA", "RICARDO", "VANESSA", "ANTONIO", "CLAUDIA"};
const char* const kSobrenomes[] = {"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES", "FERREIRA", "ALVES", "PEREIRA",
                                   "LIMA", "GOMES", "COSTA", "RIBEIRO", "MARTINS", "CARVALHO", "ALMEIDA", "LOPES",
                                   "SOARES", "FERNANDES", "VIEIRA", "BARBOSA", "ROCHA", "DIAS", "NASCIMENTO", "MOREIRA"};
// Name and maker are drawn as a pair, so a vehicle never gets a model of another maker.
struct TModelo {
    const char* nome;
    const char* fabricante;
};
const TModelo kModelos[] = {{"GOL 1.0", "VOLKSWAGEN"},    {"PALIO 1.4", "FIAT"},     {"UNO MILLE", "FIAT"},
                            {"CELTA 1.0", "CHEVROLET"},    {"ONIX 1.4", "CHEVROLET"}, {"HB20 1.6", "HYUNDAI"},
                            {"KA 1.0", "FORD"},            {"FIESTA 1.6", "FORD"},    {"SANDERO 1.6", "RENAULT"},
                            {"COROLLA 2.0", "TOYOTA"},     {"CIVIC 2.0", "HONDA"},    {"HILUX 3.0 DIESEL", "TOYOTA"},
                            {"S10 2.8 DIESEL", "CHEVROLET"}, {"STRADA 1.4", "FIAT"},  {"SAVEIRO 1.6", "VOLKSWAGEN"},
                            {"RENEGADE 1.8", "JEEP"},      {"FOX 1.6", "VOLKSWAGEN"}, {"FIT 1.5", "HONDA"}};
const char* const kCores[] = {"PRATA", "BRANCO", "PRETO", "CINZA", "VERMELHO", "AZUL", "BEGE"};
const char* const kCombustiveis[] = {"FLEX", "GASOLINA", "ETANOL", "DIESEL"};

// The array comes by reference, so its length N is deduced and the draw stays within 0 to N - 1.
// Each call moves the generator on, which makes the order of calls part of the result.
template <typename T, std::size_t N>
const T& sorteia(QRandomGenerator& r, const T (&lista)[N])
{
    return lista[r.bounded(static_cast<int>(N))];
}

// Products have the keys 1 to 5000 without gaps. Lines and consumables draw their product from
// this same range, so each refers to a row loaded earlier.
constexpr int kProdutos = 5000;
constexpr int kServicosCat = 300;
constexpr int kServicosComInsumos = 6; // services 1..6 lay out consumables
constexpr int kFuncionarios = 10;
// Customers exist here as keys and names on the order headers; the generator inserts no customer
// or vehicle rows.
constexpr int kClientes = 40000;
constexpr int kLote = 250000;           // rows per transaction of the large tables

// The price follows from the key alone, so the product table, the lines and the header totals
// agree without a lookup. It runs from 5.00 to 604.99; product 1 costs 5 + 79.19 = 84.19.
double precoProduto(int iCodEst) { return 5.0 + (iCodEst * 7919 % 60000) / 100.0; }
// The part changes with each key and the brand after every 30 keys. Key 31 gives part 31 % 30 = 1,
// the brand at index 31 / 30 = 1, and the ending 00031, which keeps descriptions unique.
QString descricaoProduto(int iCodEst)
{
    const int n = static_cast<int>(std::size(kPecas)), m = static_cast<int>(std::size(kMarcas));
    return QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(kPecas[iCodEst % n]), QString::fromLatin1(kMarcas[(iCodEst / n) % m]))
        .arg(iCodEst, 5, 10, QLatin1Char('0'));
}
double precoServico(int iCodSv) { return 40.0 + (iCodSv * 389 % 36000) / 100.0; }
// The 18 names repeat over the 300 services and the three-digit key tells them apart: service 20
// takes the name at index 2 and ends in 020.
QString nomeServico(int iCodSv)
{
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(kServicos[iCodSv % std::size(kServicos)])).arg(iCodSv, 3, 10, QLatin1Char('0'));
}

// One order's lines, made again the same from the order's key whenever they are needed.
struct TPc {
    // iCodFun is -1 when nobody is assigned; the inserts then leave the staff initials null.
    int iCodEst, iQtd, iCodFun;
};
struct TSv {
    int iCodSv, iCodFun;
    bool bTerceiro;
};
struct TLinhas {
    std::vector<TPc> pcs;
    std::vector<TSv> svs;
    // Sums of the lines at their full price, filled by linhasDa and copied into the order header.
    double dPcs = 0, dSvs = 0;
};
// Runs once for the header totals and again for each of the two line tables. nPcs must be the same
// each time even when just the services are wanted: products are drawn first from the same
// generator, so another count would shift all the services after them.
void linhasDa(int iCodOs, int nPcs, int nSvs, TLinhas& l)
{
    // The arithmetic is unsigned and may wrap around without harm. Seeding from the key makes an
    // order's lines independent of the orders made before it.
    QRandomGenerator r(static_cast<quint32>(iCodOs) * 2654435761u + 11u);
    // The same object is filled for order after order, so the lines and sums of the last one have
    // to be cleared.
    l.pcs.clear();
    l.svs.clear();
    l.dPcs = l.dSvs = 0;
    // Three draws in a hundred give a staff member from 1 to 10. The second draw happens just in
    // that case, so changing the rate also changes the lines that follow.
    const auto funcionario = [&r] { return r.bounded(100) < 3 ? 1 + r.bounded(kFuncionarios) : -1; };
    for (int j = 0; j < nPcs; ++j) {
        // Braces evaluate their values from left to right, which fixes the order of the draws:
        // product, quantity, staff member. Arguments in a function call would not promise that.
        TPc p{1 + r.bounded(kProdutos), 1 + r.bounded(4), funcionario()};
        l.dPcs += p.iQtd * precoProduto(p.iCodEst);
        l.pcs.push_back(p);
    }
    // About four lines in a hundred land on services 1 to 6: one in 50 is sent there, and the
    // others meet them by chance 6 times in 300, so 0.02 + 0.98 * 0.02 = 0.0396.
    for (int j = 0; j < nSvs; ++j) {
        // A few lines carry the services whose consumables the trigger lays out.
        const int sv = r.bounded(50) == 0 ? 1 + r.bounded(kServicosComInsumos) : 1 + r.bounded(kServicosCat);
        // One service line in twenty is outsourced, whichever service it is.
        TSv s{sv, funcionario(), r.bounded(20) == 0};
        l.dSvs += precoServico(s.iCodSv);
        l.svs.push_back(s);
    }
}

// A walk over the lines of every order in key order, each order's made again when it is reached.
struct TCursor {
    const std::function<void(int, TLinhas&)> gera;
    // The order that the last returned line belongs to. It starts at 0, before the first order, so
    // the first call of proxima makes order 1.
    int k = 0;
    std::size_t j = 0;
    TLinhas l;
    // The next line of the list, passing on to the next order when this one has no more.
    template <typename T>
    const T& proxima(std::vector<T> TLinhas::*lista)
    {
        // A loop and not a single test, because an order with one line has either no product or no
        // service and must be passed over. Nothing stops the walk at the last order: callers may
        // ask for exactly as many lines as the orders hold.
        while (j >= (l.*lista).size()) {
            gera(++k, l);
            j = 0;
        }
        // The reference points into l, so it holds until a later call moves to the next order.
        return (l.*lista)[j++];
    }
};

struct TVeiculo {
    QString sVec, sFab, sCor, sCmb, sAno, sPlaca;
};
// Made from the vehicle's key alone, so the order header and each of its product lines show the
// same plate without the vehicle being stored.
TVeiculo veiculo(int iCtrVec)
{
    QRandomGenerator r(static_cast<quint32>(iCtrVec) * 40503u + 7u);
    const TModelo& m = sorteia(r, kModelos);
    TVeiculo v;
    v.sVec = QString::fromLatin1(m.nome);
    v.sFab = QString::fromLatin1(m.fabricante);
    v.sCor = QString::fromLatin1(sorteia(r, kCores));
    v.sCmb = QString::fromLatin1(sorteia(r, kCombustiveis));
    // Years run from 2000 to 2024, and the model year is the same or the next one, as in
    // 2024/2025.
    const int ano = 2000 + r.bounded(25);
    v.sAno = QStringLiteral("%1/%2").arg(ano).arg(ano + r.bounded(2));
    const auto letra = [&r] { return QChar(QLatin1Char(static_cast<char>('A' + r.bounded(26)))); };
    // The plate has three letters, a digit, a letter and two digits, as in ABC1D23; the last
    // number is padded so that 7 becomes 07.
    v.sPlaca = QString(letra()) + letra() + letra() + QString::number(r.bounded(10)) + letra()
               + QStringLiteral("%1").arg(r.bounded(100), 2, 10, QLatin1Char('0'));
    return v;
}

// The same key gives the same name on each order of a customer. Staff names use keys from 900000
// up, beyond the customers' range, so they have seeds of their own.
QString nomeCliente(int iCodCli)
{
    QRandomGenerator r(static_cast<quint32>(iCodCli) * 69069u + 3u);
    return QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(sorteia(r, kNomes)), QString::fromLatin1(sorteia(r, kSobrenomes)),
                                          QString::fromLatin1(sorteia(r, kSobrenomes)));
}

// The order header as it was stored when the order was left.
struct TOrdem {
    int iCodCli = 0, iCtrVec = 0;
    QDate entrada;
    QString sStatus;
    // Set for each status except EM ABERTO, cancelled orders included; it decides whether the exit
    // date and time are filled or null.
    bool bSaiu = false;
};

// A large table loaded in transactions of kLote rows, with one prepared insert per transaction.
template <typename F>
bool emLotes(TCarga& carga, const char* tabela, const QString& sql, int linhas, F&& preenche)
{
    // preenche gets the row's number in the whole table, not in the batch. 600,000 rows go as
    // 250,000, 250,000 and 100,000, with the third batch starting at row 500,000. A failed batch
    // ends the load, and the batches before it have already been handed over.
    for (int ini = 0; ini < linhas; ini += kLote)
        if (!carga.carrega(tabela, sql, std::min(kLote, linhas - ini), [&](QSqlQuery& q, int i) { preenche(q, ini + i); }))
            return false;
    // Also the result for a table with no rows, as the loop then does not run.
    return true;
}

// Prints the statement with the database's message when it fails. The false it returns lets a
// chain joined by && stop at the first failure.
bool executa(QSqlDatabase& db, const QString& sql, QTextStream& saida)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    saida << sql << ": " << TErroBanco::texto(q.lastError()) << Qt::endl;
    return false;
}

} // namespace

// Plans the whole history in memory first: lines per order, then status and totals. Then it loads
// the catalogue, the headers and payments, and last the lines, which are made again from their
// keys instead of being kept. Fixed seeds give the same data for the same sizes. Returns 0 when
// all went well and 1 otherwise.
int GeraOrdens(const QString& pasta, const TTamanhosOrdens& t, QTextStream& saida)
{
    TMensagensConsole msg;
    QElapsedTimer total;
    total.start();
    // Without forced writes while it loads; they are put back at the end.
    const auto modulo = AbreParaCarga(pasta, msg, saida);
    if (!modulo)
        return 1;
    QSqlDatabase db = modulo->DBAUTO();
    const int nOs = t.iOrdens;
    // The measured orders must be at most half of all. The line minimum leaves room for one line
    // in each order and the full set in the measured ones, so the total can be reached without
    // emptying an order.
    if (nOs < kOrdensMedidas * 2 || t.iLinhas < nOs + kOrdensMedidas * kLinhasMedidas) {
        saida << "too few orders or lines" << Qt::endl;
        return 1;
    }

    // How many lines each order has: the measured ones 50, the others 1 to 19, brought to the total.
    QRandomGenerator r(20261216);
    // The vectors have one entry more than there are orders, so an order's key is its index and
    // entry 0 stays unused.
    std::vector<int> nLinhas(nOs + 1, 0);
    std::vector<bool> medida(nOs + 1, false);
    // The measuring programs find these orders through the same ChaveMedida and the number of
    // orders, so no list of them is stored.
    for (int n = 0; n < kOrdensMedidas; ++n)
        medida[ChaveMedida(nOs, n)] = true;
    qint64 soma = 0;
    for (int k = 1; k <= nOs; ++k) {
        nLinhas[k] = medida[k] ? kLinhasMedidas : 1 + r.bounded(19);
        soma += nLinhas[k];
    }
    // Goes round the orders, changing each ordinary one by a single line per pass, so the
    // correction is spread out. The step wraps from the last key to 1: with five orders, 4 is
    // followed by 5 and 5 by 1.
    for (int k = 1; soma != t.iLinhas; k = k % nOs + 1) {
        if (medida[k])
            continue;
        // Ordinary orders are filled up to 40 lines at most and cut down to 1 at least; the
        // measured ones are skipped above and keep their size.
        if (soma < t.iLinhas && nLinhas[k] < 40) {
            ++nLinhas[k];
            ++soma;
        } else if (soma > t.iLinhas && nLinhas[k] > 1) {
            --nLinhas[k];
            --soma;
        }
    }
    std::vector<int> nPcs(nOs + 1, 0);
    // Ordinary orders are split in half, and a draw decides where an odd line goes: 7 lines give 3
    // or 4 products. The services are the rest, so both counts add up to nLinhas.
    for (int k = 1; k <= nOs; ++k)
        nPcs[k] = medida[k] ? kLinhasMedidas / 2 : nLinhas[k] / 2 + ((nLinhas[k] % 2) ? r.bounded(2) : 0);
    const auto nSvs = [&](int k) { return nLinhas[k] - nPcs[k]; };
    qint64 totalPcs = 0;
    for (int k = 1; k <= nOs; ++k)
        totalPcs += nPcs[k];
    // Fits an int because it is a part of t.iLinhas, which the line counts now match exactly. The
    // service count can therefore be taken by subtraction.
    const int linhasPc = static_cast<int>(totalPcs);
    const int linhasSv = t.iLinhas - linhasPc;

    // The headers, oldest first, and each order's totals from its lines.
    std::vector<TOrdem> ordens(nOs + 1);
    std::vector<double> vPcs(nOs + 1), vSvs(nOs + 1);
    const QDate inicio(2015, 1, 2);
    const int dias = 4000;
    TLinhas l;
    for (int k = 1; k <= nOs; ++k) {
        TOrdem& o = ordens[k];
        o.iCodCli = 1 + r.bounded(kClientes);
        // Customer c owns vehicles 2c and, for every third customer, 2c - 1 as well. Customer 3
        // comes with 5 or 6 and customer 4 with 8, so two customers never share a vehicle.
        o.iCtrVec = o.iCodCli * 2 - ((o.iCodCli % 3 == 0) ? r.bounded(2) : 0);
        // Spreads the orders evenly over the 4000 days, so dates never go back as keys grow. With
        // 400,000 orders, number 200,001 enters 2000 days after the start. The product is taken in
        // 64 bits because it can pass the int range in a large history.
        o.entrada = inicio.addDays(static_cast<qint64>(k - 1) * dias / nOs);
        // One draw sets the shares: 3% open, 57% QUITADA, 17% FATURADA, 10% CAIXA, 7% CARTEIRA and
        // 6% CANCELADA. It is drawn for the measured and the newest orders too, though they are
        // open whatever it says.
        const int s = r.bounded(100);
        if (medida[k] || k > nOs - nOs / 100 || s < 3)
            o.sStatus = QStringLiteral("EM ABERTO");
        else if (s < 60)
            o.sStatus = QStringLiteral("QUITADA");
        else if (s < 77)
            o.sStatus = QStringLiteral("FATURADA");
        else if (s < 87)
            o.sStatus = QStringLiteral("CAIXA");
        else if (s < 94)
            o.sStatus = QStringLiteral("CARTEIRA");
        else
            o.sStatus = QStringLiteral("CANCELADA");
        o.bSaiu = o.sStatus != QLatin1String("EM ABERTO");
        // Called just for the sums here; the lines themselves are overwritten by the next order.
        linhasDa(k, nPcs[k], nSvs(k), l);
        vPcs[k] = l.dPcs;
        vSvs[k] = l.dSvs;
    }
    // The lines of a cancelled order are stored with the kind OC, while its header keeps OS.
    const auto tipoLinha = [&](int k) {
        return ordens[k].sStatus == QLatin1String("CANCELADA") ? QStringLiteral("OC") : QStringLiteral("OS");
    };
    // An order leaves 0 to 3 days after it came in, by its key. An open one gets a null that still
    // has the date type, so it is bound as NULL.
    const auto saida_ = [&](int k) { return ordens[k].bSaiu ? QVariant(ordens[k].entrada.addDays(k % 4)) : QVariant(QMetaType(QMetaType::QDate)); };
    const QVariant nulo = QVariant(QMetaType(QMetaType::QString));

    // From here each step begins with ok, so after a failure the remaining loads are skipped.
    TCarga carga(db, saida);
    bool ok = carga.carrega("TAB_CAD_FUN",
                            QStringLiteral("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN) VALUES (?, ?, ?)"),
                            kFuncionarios, [&](QSqlQuery& q, int i) {
                                q.addBindValue(i + 1);
                                q.addBindValue(nomeCliente(900000 + i));
                                q.addBindValue(QStringLiteral("MEC%1").arg(i + 1));
                            });
    ok = ok
         && carga.carrega("TAB_CAD_PROD",
                          QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT, CM_COD_FOR, "
                                         "CM_VAL_VND, CM_VAL_VRJ, CM_VAL_CMP, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP, CM_DESTINACAO, "
                                         "CM_STA_TUS) VALUES (?, ?, 'UN', ?, ?, ?, ?, ?, 1000000, 0, 1000000, 'VENDA', 'AT')"),
                          kProdutos, [&](QSqlQuery& q, int i) {
                              // Rows are counted from 0 and keys from 1. This table has to be
                              // loaded before the lines, whose triggers work on its stock; each
                              // product starts with 1,000,000 and a line takes 1 to 4.
                              const int e = i + 1;
                              q.addBindValue(e);
                              q.addBindValue(descricaoProduto(e));
                              q.addBindValue(QStringLiteral("L%1").arg(e, 5, 10, QLatin1Char('0')));
                              q.addBindValue(QStringLiteral("F%1").arg(e * 13, 6, 10, QLatin1Char('0')));
                              q.addBindValue(precoProduto(e));
                              q.addBindValue(precoProduto(e) * 0.9);
                              // The cost is 55% of the selling price, the same factor that values
                              // the consumables added by hand further down.
                              q.addBindValue(precoProduto(e) * 0.55);
                          });
    ok = ok
         && carga.carrega("TAB_CAD_SV",
                          QStringLiteral("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_VAL_MIN, CM_VAL_SV, "
                                         "CM_STA_TUS, CM_SRZ_ECF) VALUES (?, ?, ?, 'N', ?, 'AT', 'N')"),
                          kServicosCat, [&](QSqlQuery& q, int i) {
                              q.addBindValue(i + 1);
                              q.addBindValue(QStringLiteral("SV-%1").arg(i + 1, 4, 10, QLatin1Char('0')));
                              q.addBindValue(nomeServico(i + 1));
                              q.addBindValue(precoServico(i + 1));
                          });
    ok = ok
         && carga.carrega("TAB_INSUMO_SV",
                          QStringLiteral("INSERT INTO TAB_INSUMO_SV (CM_COD_INSUMO_SV, CM_COD_SV, CM_COD_EST, CM_QTD, CM_UNID, "
                                         "CM_CODIGO, CM_DESCRICAO) VALUES (?, ?, ?, 1, 'UN', NULL, NULL)"),
                          kServicosComInsumos * 2, [&](QSqlQuery& q, int i) {
                              q.addBindValue(i + 1);
                              // Two consumables for each service: rows 0 and 1 belong to service
                              // 1, rows 10 and 11 to service 6. They must be in place before the
                              // service lines, whose trigger reads them.
                              q.addBindValue(i / 2 + 1);
                              // The remainder keeps the product within 1 to 5000: row 11 gives 1 +
                              // 6347 % 5000 = 1348.
                              q.addBindValue(1 + (i * 577) % kProdutos);
                          });
    ok = ok
         && emLotes(carga, "TAB_CAD_OS",
                    QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_TEL_CLI, "
                                   "CM_PES_SOA, CM_CTR_VEC, CM_VEC, CM_PLC_VEC, CM_COR_VEC, CM_FAB_VEC, CM_CMB_VEC, CM_ANO_VEC, "
                                   "CM_DAT_ENT, CM_HOR_ENT, CM_DAT_SAI, CM_HOR_SAI, CM_KM_OS, CM_VAL_PCS, CM_VAL_SVS, CM_DES_PC, "
                                   "CM_DES_SV, CM_VAL_DES, CM_VAL_TOT, CM_SUB_TOT, CM_TIP_VRJ, CM_COD_SEG, CM_FRAN_QUIA, "
                                   "CM_PROD_SEG, CM_SERV_SEG, CM_TOT_SEG, CM_STA_TUS, CM_BLO_QUE, CM_COD_FUN) "
                                   "VALUES (?, 'OS', ?, ?, ?, ?, 'F', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?, "
                                   "'N', -1, 0, 0, 0, 0, ?, 'N', -1)"),
                    nOs, [&](QSqlQuery& q, int i) {
                        const int k = i + 1;
                        const TOrdem& o = ordens[k];
                        const TVeiculo v = veiculo(o.iCtrVec);
                        // The sums come from the lines planned above, which are not in the
                        // database yet. The values are bound in the order of the question marks,
                        // so a new column needs its value at the same place.
                        const double tot = vPcs[k] + vSvs[k];
                        q.addBindValue(k);
                        q.addBindValue(k);
                        q.addBindValue(o.iCodCli);
                        q.addBindValue(nomeCliente(o.iCodCli));
                        q.addBindValue(QStringLiteral("(47) 9%1").arg(o.iCodCli * 7 % 100000000, 8, 10, QLatin1Char('0')));
                        q.addBindValue(o.iCtrVec);
                        q.addBindValue(v.sVec);
                        q.addBindValue(v.sPlaca);
                        q.addBindValue(v.sCor);
                        q.addBindValue(v.sFab);
                        q.addBindValue(v.sCmb);
                        q.addBindValue(v.sAno);
                        q.addBindValue(o.entrada);
                        // Entry times fall between 07:30:00 and 17:29:59; order 1 enters 97
                        // seconds after the start, at 07:31:37.
                        q.addBindValue(QTime(7, 30).addSecs(k * 97 % 36000));
                        q.addBindValue(saida_(k));
                        q.addBindValue(o.bSaiu ? QVariant(QTime(17, 0)) : QVariant(QMetaType(QMetaType::QTime)));
                        q.addBindValue(QString::number(20000 + (o.iCtrVec * 31 + k) % 180000));
                        q.addBindValue(vPcs[k]);
                        q.addBindValue(vSvs[k]);
                        q.addBindValue(tot);
                        q.addBindValue(tot);
                        q.addBindValue(o.sStatus);
                    });
    ok = ok
         && emLotes(carga, "TAB_CTR_PGT",
                    QStringLiteral("INSERT INTO TAB_CTR_PGT (CM_COD_CTR_PGT, CM_COD_OS, CM_COD_VND, CM_COD_CLI, CM_VAL_TOT, "
                                   "CM_TOT_PGO, CM_TOT_DES, CM_DIV_RST) VALUES (?, ?, -1, ?, ?, ?, 0, ?)"),
                    nOs, [&](QSqlQuery& q, int i) {
                        const int k = i + 1;
                        const double tot = vPcs[k] + vSvs[k];
                        // QUITADA and CAIXA count as fully paid. For each other status the whole
                        // total stays as the remainder, so paid and remaining always add up to the
                        // total.
                        const bool pago = ordens[k].sStatus == QLatin1String("QUITADA") || ordens[k].sStatus == QLatin1String("CAIXA");
                        q.addBindValue(k);
                        q.addBindValue(k);
                        q.addBindValue(ordens[k].iCodCli);
                        q.addBindValue(tot);
                        q.addBindValue(pago ? tot : 0.0);
                        q.addBindValue(pago ? 0.0 : tot);
                    });
    if (!ok)
        return 1;

    // One line in twenty carries a revision reminder (30, 90 or 180 days); those of all but the
    // newest tenth of the orders were dealt with long ago.
    const auto lembrete = [nOs](QSqlQuery& q, int i, int k) {
        // Rows 0, 20 and 40 get 30, 105 and 180 days, and row 60 starts again with 30. The others
        // get 0, which means no reminder.
        const bool bLembra = i % 20 == 0;
        q.addBindValue(bLembra ? 30 + (i / 20) % 3 * 75 : 0);
        // Marked S just for a row that has a reminder and belongs to an order before the newest
        // tenth; rows without one get N.
        q.addBindValue(bLembra && k < nOs - nOs / 10 ? QStringLiteral("S") : QStringLiteral("N"));
    };
    // The lines, order after order, each order's made again from its key.
    const auto gera = [&](int k, TLinhas& linhas) { linhasDa(k, nPcs[k], nSvs(k), linhas); };
    // Each table has a cursor of its own, as each walk starts at order 1 and must meet the rows in
    // ascending order, which emLotes provides.
    TCursor cp{gera};
    ok = emLotes(carga, "TAB_PEC_OS",
                 QStringLiteral("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_COD_PEC, "
                                "CM_DES_PEC, CM_UNI_PEC, CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN, CM_APL_FUN, "
                                "CM_PLC_VEC, CM_SAI_OS, CM_REV, CM_LMB_REV, CM_LMB_ADO, CM_COBRADO_DE) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, 'UN', ?, ?, ?, ?, ?, ?, ?, ?, 'S', ?, ?, 'CLIENTE')"),
                 linhasPc, [&](QSqlQuery& q, int i) {
                     // Must come before any use of cp.k, since it may move on to the next order,
                     // and must run once per row: one call more would shift all later lines.
                     const TPc& p = cp.proxima(&TLinhas::pcs);
                     const double tot = p.iQtd * precoProduto(p.iCodEst);
                     q.addBindValue(i + 1);
                     q.addBindValue(cp.k);
                     q.addBindValue(cp.k);
                     q.addBindValue(tipoLinha(cp.k));
                     q.addBindValue(p.iCodEst);
                     q.addBindValue(QStringLiteral("L%1").arg(p.iCodEst, 5, 10, QLatin1Char('0')));
                     q.addBindValue(descricaoProduto(p.iCodEst));
                     q.addBindValue(static_cast<double>(p.iQtd));
                     q.addBindValue(precoProduto(p.iCodEst));
                     q.addBindValue(tot);
                     q.addBindValue(tot);
                     q.addBindValue(p.iCodFun);
                     q.addBindValue(p.iCodFun > 0 ? QVariant(QStringLiteral("MEC%1").arg(p.iCodFun)) : nulo);
                     // Rebuilt from the header's vehicle key, so it equals the plate stored in the
                     // order.
                     q.addBindValue(veiculo(ordens[cp.k].iCtrVec).sPlaca);
                     q.addBindValue(saida_(cp.k));
                     // Binds the last two values of the row, so it has to stay at the end.
                     lembrete(q, i, cp.k);
                 });
    TCursor cs{gera};
    ok = ok
         && emLotes(carga, "TAB_SVC_OS",
                    QStringLiteral("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_SV, CM_COD_SVS, "
                                   "CM_DES_SOS, CM_TIP_SV, CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN, CM_APL_FUN, "
                                   "CM_PER_CMS, CM_TER_CRO, CM_COD_FOR, CM_SAI_OS, CM_REV, CM_LMB_REV, CM_LMB_ADO, CM_COBRADO_DE) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, 0, ?, ?, ?, 'S', ?, ?, 'CLIENTE')"),
                    linhasSv, [&](QSqlQuery& q, int i) {
                        const TSv& s = cs.proxima(&TLinhas::svs);
                        const double v = precoServico(s.iCodSv);
                        q.addBindValue(i + 1);
                        q.addBindValue(cs.k);
                        q.addBindValue(cs.k);
                        q.addBindValue(tipoLinha(cs.k));
                        q.addBindValue(s.iCodSv);
                        q.addBindValue(QStringLiteral("SV-%1").arg(s.iCodSv, 4, 10, QLatin1Char('0')));
                        q.addBindValue(nomeServico(s.iCodSv));
                        // The kind follows from the service's key, so one service has the same
                        // kind on all its lines.
                        q.addBindValue(QString::fromLatin1(kTiposSv[s.iCodSv % std::size(kTiposSv)]));
                        q.addBindValue(v);
                        q.addBindValue(v);
                        q.addBindValue(v);
                        q.addBindValue(s.iCodFun);
                        q.addBindValue(s.iCodFun > 0 ? QVariant(QStringLiteral("MEC%1").arg(s.iCodFun)) : nulo);
                        q.addBindValue(s.bTerceiro ? QStringLiteral("S") : QStringLiteral("N"));
                        // Outsourced lines name a supplier from 1 to 40, so service 80 goes to
                        // supplier 1; lines done in the shop carry -1.
                        q.addBindValue(s.bTerceiro ? 1 + s.iCodSv % 40 : -1);
                        q.addBindValue(saida_(cs.k));
                        // The shift by 7 puts the reminders on other row numbers than in the
                        // product table: the first is row 13, where 20 / 20 = 1 gives 105 days.
                        lembrete(q, i + 7, cs.k);
                    });
    // A few consumables added by hand, on products, in the newest orders.
    ok = ok
         && carga.carrega("TAB_INSUMO_OS",
                          QStringLiteral("INSERT INTO TAB_INSUMO_OS (CM_COD_INSUMO_OS, CM_COD_OS, CM_NUM_OS, CM_COD_EST, CM_QTD, "
                                         "CM_UNID, CM_CODIGO, CM_DESCRICAO, CM_VAL_UNIT, CM_VAL_TOT, CM_TIPO, CM_INCLUSAO, "
                                         "CM_COD_SOS) VALUES (NULL, ?, ?, ?, 1, 'UN', ?, ?, ?, ?, 'OS', 'MANUAL', -1)"),
                          2000, [&](QSqlQuery& q, int i) {
                              // Goes back from the newest order three at a time: nOs, nOs - 3, nOs
                              // - 6. The remainder is below nOs, so the key never falls under 1
                              // and a small history is gone round again.
                              const int k = nOs - (i * 3) % nOs;
                              const int e = 1 + (i * 131) % kProdutos;
                              q.addBindValue(k);
                              q.addBindValue(k);
                              q.addBindValue(e);
                              q.addBindValue(QStringLiteral("L%1").arg(e, 5, 10, QLatin1Char('0')));
                              q.addBindValue(descricaoProduto(e));
                              q.addBindValue(precoProduto(e) * 0.55);
                              q.addBindValue(precoProduto(e) * 0.55);
                          });
    if (!ok)
        return 1;
    // The generators past the keys taken, and fresh index statistics for the loaded tables.
    ok = executa(db, QStringLiteral("ALTER SEQUENCE GEN_TAB_CAD_OS_ID RESTART WITH %1").arg(nOs), saida)
         && executa(db, QStringLiteral("ALTER SEQUENCE GER_OC_NUM RESTART WITH %1").arg(nOs), saida)
         && executa(db, QStringLiteral("ALTER SEQUENCE GEN_TAB_PEC_OS_ID RESTART WITH %1").arg(linhasPc), saida)
         && executa(db, QStringLiteral("ALTER SEQUENCE GEN_TAB_SVC_OS_ID RESTART WITH %1").arg(linhasSv), saida)
         && executa(db,
                    QStringLiteral("EXECUTE BLOCK AS DECLARE I VARCHAR(63); BEGIN "
                                   "FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$RELATION_NAME IN "
                                   "('TAB_CAD_OS', 'TAB_PEC_OS', 'TAB_SVC_OS', 'TAB_INSUMO_OS', 'TAB_CTR_PGT', 'TAB_COMISSOES', "
                                   "'TAB_CAD_PROD', 'TAB_CAD_SV', 'TAB_INSUMO_SV') INTO :I DO "
                                   "EXECUTE STATEMENT 'SET STATISTICS INDEX \"' || I || '\"'; END"),
                    saida);
    // Triggers add rows to both tables while the lines are loaded, so their sizes are not known in
    // memory and are read back.
    QSqlQuery c(db);
    c.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM TAB_INSUMO_OS), (SELECT COUNT(*) FROM TAB_COMISSOES) FROM RDB$DATABASE"));
    // The report is still printed when the counts cannot be read, with a question mark in place of
    // each.
    const bool temContagem = c.next();
    saida << QStringLiteral("%1 orders, %2 product lines, %3 service lines, %4 consumables, %5 commission rows in %6 (%7 s in all)")
                 .arg(nOs)
                 .arg(linhasPc)
                 .arg(linhasSv)
                 .arg(temContagem ? c.value(0).toString() : QStringLiteral("?"))
                 .arg(temContagem ? c.value(1).toString() : QStringLiteral("?"))
                 .arg(pasta)
                 .arg(total.nsecsElapsed() / 1e9, 0, 'f', 1)
          << Qt::endl;
    // Ends the read before the database's write setting is changed.
    c.finish();
    DevolveEscritasForcadas(db, saida);
    // ok tells here about the sequences and the index statistics; failed loads have returned
    // earlier.
    return ok ? 0 : 1;
}

// Gives the number of orders, which ChaveMedida needs to find the measured ones, or 0 when there
// are too few to measure. Rows turned into budgets have the kind OC and are not counted.
int OrdensDoHistorico(TDMPrincipal& dm, const QString& pasta, QTextStream& saida)
{
    QSqlQuery q(dm.DBAUTO());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_TIP = 'OS'"));
    // A query that fails has no row to step to, so it counts as an empty history.
    const int nOs = q.next() ? q.value(0).toInt() : 0;
    if (nOs >= kOrdensMedidas * 2)
        return nOs;
    saida << "no orders in " << pasta << Qt::endl;
    return 0;
}

// Runs gera or mede by the first argument and returns its exit code. Other commands, or one
// without a folder, get the usage line and 2. An exception from either is printed and becomes 1,
// so a measure may throw to give up.
int ProgramaOrdens(int argc, char** argv, const QString& sPrograma, const std::function<int(const QString&, int)>& mede)
{
    QApplication app(argc, argv);
    QTextStream saida(stdout);
    const QStringList a = app.arguments();
    // Gives padrao when the argument is absent. Text that is not a number becomes 0, which
    // GeraOrdens refuses as too few.
    const auto n = [&](int i, int padrao) { return a.size() > i ? a.at(i).toInt() : padrao; };
    try {
        if (a.size() >= 3 && a.at(1) == QLatin1String("gera")) {
            TTamanhosOrdens t;
            // The defaults are those that TTamanhosOrdens starts with, so the sizes are set in one
            // place.
            t.iOrdens = n(3, t.iOrdens);
            t.iLinhas = n(4, t.iLinhas);
            return GeraOrdens(a.at(2), t, saida);
        }
        if (a.size() >= 3 && a.at(1) == QLatin1String("mede"))
            return mede(a.at(2), n(3, 31));
    } catch (const std::exception& e) {
        saida << "failed: " << e.what() << Qt::endl;
        return 1;
    }
    saida << "usage: " << sPrograma << " gera <folder> [orders] [lines] | mede <folder> [runs]" << Qt::endl;
    return 2;
}

// For benchmarks that measure on an opened history: it opens the database, counts the orders and
// passes both on. The lambda takes a folder and a run count, which selects the overload above, so
// its handling of arguments and exceptions applies here too.
int ProgramaOrdens(int argc, char** argv, const QString& sPrograma, const MedeHistorico& mede)
{
    return ProgramaOrdens(argc, argv, sPrograma, [&](const QString& pasta, int rodadas) {
        QTextStream saida(stdout);
        TMensagensRoteiro msg;
        // The module and the messages live in this lambda, so mede may use them until it returns
        // but must not keep them.
        const auto modulo = AbrePrincipal(pasta, msg);
        if (!modulo)
            return 1;
        const int nOs = OrdensDoHistorico(*modulo, pasta, saida);
        // A count of 0 has already been reported by OrdensDoHistorico, so just the exit code is
        // left to give.
        return nOs == 0 ? 1 : mede(*modulo, msg, nOs, rodadas);
    });
}
