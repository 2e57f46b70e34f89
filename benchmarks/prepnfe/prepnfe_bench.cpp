// The NF-e preparation benchmark program.
//   prepnfe_bench gera <folder> [products]   makes ZAVOR.CDB there with every schema script: the
//                                            company ready to issue, the catalogue with one row of
//                                            each tax table per product, 200 services and 64
//                                            service orders of 40 parts and 10 services
//   prepnfe_bench mede <folder> [runs]       times GeraNFeOS on an order (each run another one)
//                                            and a quantity edit of one line (GravaProduto)
//   prepnfe_bench lote <folder> [runs]       times GeraLoteNFe of 10 orders and 10 sales of 5
//                                            lines each (half of the sales merging into the
//                                            orders' lines), each run on sources of its own
// Each measure runs once before timing to warm the page cache.
#include "../comum/Carga.h"
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/Principal.h"

#include "database/Sql.h"
#include "fiscal/nfe/preparacao/DocumentoNFe.h"
#include "fiscal/nfe/preparacao/GeraLoteNFe.h"
#include "fiscal/nfe/preparacao/GeraNFeOS.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"

#include <QTextStream>

#include <algorithm>
#include <exception>

namespace {
// Builds a shop's fiscal data and times three jobs on it: making an NF-e from an order, changing a
// line of an open one, and making one from a batch of orders and sales. gera loads company,
// catalogue and orders with SQL whose keys and prices come from formulas, so mede and lote compute
// the codes they need instead of looking them up. Each TPrepNFe passes through PreparaPrep before
// use. The measures of mede are linked: the document edited is the last one the first measure
// made, or else one built by DocumentoALinhas. lote first adds sources of its own to the database.
QTextStream saida(stdout);

// Also caps the runs of mede, since each run, the uncounted one included, uses up an order.
constexpr int kOrdens = 64;
constexpr int kPecasPorOrdem = 40;
constexpr int kServicosPorOrdem = 10;
constexpr int kServicos = 200;
constexpr int kCliente = 1000;

// The company, the NF-e settings and the exit defaults, as a shop ready to issue has them, and
// the customer of the orders.
bool empresa(QSqlDatabase& db)
{
    // The && chain stops at the first statement that fails, and gera then returns 1. The company
    // is an UPDATE, so row 1 of TAB_CAD_AUT has to be there already, while the other three are
    // inserts. Company and customer are both in SP, so the in-state CFOP 5102, which the catalogue
    // uses too, fits a sale between them.
    return ExecutaCarga(db, saida, "company",
                        QStringLiteral("UPDATE TAB_CAD_AUT SET CM_RAZ_SOC = 'AUTO MECANICA QUELLOX LTDA', CM_CEP = '01310100', "
                                       "CM_END = 'AVENIDA PAULISTA', CM_NUM_END = '1000', CM_BAI = 'BELA VISTA', CM_CID = 'São Paulo', "
                                       "CM_UF = 'SP', CM_COD_MUN = '3550308', CM_CNPJ = '11.222.333/0001-81', CM_IE = '110042490114', "
                                       "CM_CNAE = '4520001', CM_REG_TRI = 3, CM_TEL_NFE = '1133334444' WHERE CM_COD_AUT = 1"))
           && ExecutaCarga(db, saida, "NF-e settings",
                           QStringLiteral("INSERT INTO TAB_NFE_CFG (CM_COD_CFG, CM_CERT_SEL, CM_UF_EMI, CM_VER_NFE, CM_TIP_AMB, "
                                          "CM_SERIE_NFE, CM_SERIE_DEV, CM_SERIE_ENT, CM_NAT_OPE_NFE, CM_CFOP_PROD, CM_CFOP_SV, "
                                          "CM_MULTI_NUM_ITEM, CM_REG_TRI_ISSQN) VALUES (1, '5A3F0C11', 'SP', '4.00', '2', '1', '1', "
                                          "'1', 'VENDA DE MERCADORIA', '5102', '5933', 1, 0)"))
           && ExecutaCarga(db, saida, "fill-in defaults",
                           QStringLiteral("INSERT INTO TAB_PADROES_NFE (CM_COD_PADROES_NFE, CM_TIPO, CM_CFOP_INTERNO, "
                                          "CM_CFOP_INTERESTADUAL, CM_ORI_GEM, CM_CST_CSOSN, CM_CST_PIS, CM_CALCULO_PIS, "
                                          "CM_PERCENT_PIS, CM_CALCULO_PISST, CM_CST_COFINS, CM_CALCULO_COFINS, CM_PERCENT_COFINS, "
                                          "CM_CALCULO_COFINSST) VALUES (1, 'SAÍDA', '5102', '6102', '0', '00', '01', 'Percentual', "
                                          "1.65, 'Não calcular', '01', 'Percentual', 7.60, 'Não calcular')"))
           && ExecutaCarga(db, saida, "customer",
                           QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_PES_SOA, CM_CNPJ_CLI, CM_IE_CLI, "
                                          "CM_IND_IE, CM_END_CLI, CM_NUM_END, CM_BAI_CLI, CM_CEP_CLI, CM_CID_CLI, CM_UF_CLI, "
                                          "CM_COD_MUN, CM_COD_PAIS) VALUES (%1, 'TRANSPORTES PAULISTA LTDA', 'J', '45678901000175', "
                                          "'114814878119', 1, 'RUA VERGUEIRO', '150', 'LIBERDADE', '01504001', 'São Paulo', 'SP', "
                                          "'3550308', '1058')")
                               .arg(kCliente));
}

// The catalogue in the engine, one product at a time with its tax rows: normal-regime CST 00 at
// 18 %, its own CFOP, PIS 1.65 %, COFINS 7.60 %, IPI 10 % on one product in four.
bool catalogo(QSqlDatabase& db, int nProdutos)
{
    return ExecutaCarga(
        db, saida, "products and their tax rows",
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
            "INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT, CM_VAL_VND, CM_VAL_CMP, CM_QTD_EST, "
            "CM_QTD_DSP, CM_QTD_RSV, CM_NCM, CM_ORI_GEM, CM_CEST, CM_STA_TUS, CM_DESTINACAO, CM_PIS_PDR, CM_COFINS_PDR, "
            "CM_PIS_ST_PDR, CM_COFINS_ST_PDR, CM_IPI_PDR, CM_VAL_IVA) VALUES (:I, 'PECA DE REPOSICAO ' || :I, 'UN', "
            "'P' || LPAD(:I, 7, '0'), 10 + MOD(:I, 490), 6 + MOD(:I, 290), 1000, 1000, 0, '87083090', '0', '0107500', 'AT', "
            "'VENDA', 'N', 'N', 'N', 'N', 'N', 40); "
            "INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU, CM_COD_SITU, CM_MOD_BC_ICMS, "
            "CM_PER_REDU_BC_ICMS, CM_ALQ_ICMS, CM_MOD_BC_ICMS_ST, CM_PER_ADI_BC_ICMS_ST, CM_PER_REDU_BC_ICMS_ST, "
            "CM_ALQ_ICMS_ST, CM_ICMS_PDR) VALUES (:I, :I, 'NORMAL', '00', '3', 0, 18, '4', 40, 0, 18, 'S'); "
            "INSERT INTO TAB_CFOP_PROD (CM_COD_CFOP_PROD, CM_COD_EST, CM_CFOP, CM_DES_CRI, CM_CFOP_PDR) "
            "VALUES (:I, :I, '5102', 'VENDA DE MERCADORIA', 'S'); "
            "INSERT INTO TAB_PIS_PROD (CM_COD_PIS_PROD, CM_COD_EST, CM_COD_SITU, CM_TIP_CALC, CM_ALQ_PIS_PER_CENT, "
            "CM_ALQ_PIS_REAIS) VALUES (:I, :I, '01', 'PR', 1.65, 0); "
            "INSERT INTO TAB_COFINS_PROD (CM_COD_COFINS_PROD, CM_COD_EST, CM_COD_SITU, CM_TIP_CALC, CM_ALQ_COFINS_PER_CENT, "
            "CM_ALQ_COFINS_REAIS) VALUES (:I, :I, '01', 'PR', 7.60, 0); "
            "INSERT INTO TAB_IPI_PROD (CM_COD_IPI_PROD, CM_COD_EST, CM_CST_IPI, CM_COD_ENQ_IPI, CM_TIP_CALC_IPI, CM_ALQ_IPI) "
            "VALUES (:I, :I, '50', '999', '1', IIF(MOD(:I, 4) = 0, 10, 0)); "
            "I = I + 1; END END")
            .arg(nProdutos));
}

// The services and the orders, their parts spread over the whole catalogue.
bool ordens(QSqlDatabase& db, int nProdutos)
{
    // The order block picks products by arithmetic: with 200000 of them, order 1, part 1 gives 41
    // * 7919 = 324679, mod 200000 = 124679, so product 124680 at 10 + 220 = 230, quantity 2.
    // Orders go in with zero totals, and an UPDATE writes the sums once their lines are done. Line
    // keys run on from order to order, (K - 1) * 40 + J for parts. The arg calls fill %1 to %6 by
    // number and not by place in the text, so their sequence must follow the numbering.
    return ExecutaCarga(db, saida, "services",
                        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                       "INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_VAL_MIN, CM_VAL_SV, CM_STA_TUS, "
                                       "CM_SRZ_ECF, CM_COD_LST_SV, CM_SOT_TRIB_ISSQN, CM_VAL_ALQ, CM_IND_ISS_SV, CM_COD_SV_NFE, "
                                       "CM_PIS_PDR, CM_COFINS_PDR, CM_PIS_ST_PDR, CM_COFINS_ST_PDR) VALUES (:I, 'SV-' || LPAD(:I, 4, '0'), "
                                       "'SERVICO ' || :I, 'N', 50 + MOD(:I, 150), 'AT', 'N', '14.01', 'N', 2, 1, '1401', 'S', 'S', 'S', "
                                       "'S'); I = I + 1; END END")
                            .arg(kServicos))
           && ExecutaCarga(
               db, saida, "service orders",
               QStringLiteral(
                   "EXECUTE BLOCK AS DECLARE K INTEGER = 1; DECLARE J INTEGER; DECLARE E INTEGER; DECLARE Q INTEGER; "
                   "DECLARE V NUMERIC(18,2); DECLARE PCS NUMERIC(18,2); DECLARE SVS NUMERIC(18,2); BEGIN WHILE (K <= %1) DO BEGIN "
                   "INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_PES_SOA, CM_DAT_ENT, "
                   "CM_VAL_PCS, CM_VAL_SVS, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_VAL_TOT, CM_SUB_TOT, CM_TIP_VRJ, CM_COD_SEG, "
                   "CM_STA_TUS, CM_BLO_QUE, CM_COD_FUN) VALUES (:K, 'OS', :K, %6, 'TRANSPORTES PAULISTA LTDA', 'J', CURRENT_DATE, "
                   "0, 0, 0, 0, 0, 0, 0, 'N', -1, 'EM ABERTO', 'N', -1); "
                   "PCS = 0; SVS = 0; J = 1; WHILE (J <= %2) DO BEGIN "
                   "E = 1 + MOD((K * %2 + J) * 7919, %4); V = 10 + MOD(E, 490); Q = 1 + MOD(J, 3); PCS = PCS + V * Q; "
                   "INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_COD_PEC, CM_DES_PEC, "
                   "CM_UNI_PEC, CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_COBRADO_DE) VALUES ((:K - 1) * %2 + :J, :K, :K, "
                   "'OS', :E, 'P' || LPAD(:E, 7, '0'), 'PECA DE REPOSICAO ' || :E, 'UN', :Q, :V, :V * :Q, :V * :Q, 'CLIENTE'); "
                   "J = J + 1; END "
                   "J = 1; WHILE (J <= %3) DO BEGIN E = 1 + MOD(K * %3 + J, %5); V = 50 + MOD(E, 150); SVS = SVS + V; "
                   "INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_SV, CM_COD_SVS, CM_DES_SOS, "
                   "CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT, CM_VAL_LIQ, CM_TER_CRO, CM_COD_FOR, CM_COBRADO_DE) VALUES ((:K - 1) * %3 + :J, "
                   ":K, :K, 'OS', :E, 'SV-' || LPAD(:E, 4, '0'), 'SERVICO ' || :E, 1, :V, :V, :V, 'N', -1, 'CLIENTE'); "
                   "J = J + 1; END "
                   "UPDATE TAB_CAD_OS SET CM_VAL_PCS = :PCS, CM_VAL_SVS = :SVS, CM_VAL_TOT = :PCS + :SVS, "
                   "CM_SUB_TOT = :PCS + :SVS WHERE CM_COD_OS = :K; "
                   "K = K + 1; END END")
                   .arg(kOrdens)
                   .arg(kPecasPorOrdem)
                   .arg(kServicosPorOrdem)
                   .arg(nProdutos)
                   .arg(kServicos)
                   .arg(kCliente));
}

int gera(const QString& pasta, int nProdutos)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    // QSqlDatabase is a handle: the copy works on the module's own connection, so modulo has to
    // outlive its use.
    QSqlDatabase db = modulo->DBAUTO();
    // Statistics come last, when the tables are full; taken earlier they would describe empty
    // ones. catalogo and ordens get the same nProdutos, because the order lines name product keys
    // up to that number.
    const bool ok = empresa(db) && catalogo(db, nProdutos) && ordens(db, nProdutos)
                    && EstatisticasCarga(db, saida,
                                         {QStringLiteral("TAB_CAD_PROD"), QStringLiteral("TAB_TRIB_PROD"), QStringLiteral("TAB_CFOP_PROD"),
                                          QStringLiteral("TAB_PIS_PROD"), QStringLiteral("TAB_COFINS_PROD"), QStringLiteral("TAB_IPI_PROD"),
                                          QStringLiteral("TAB_PEC_OS"), QStringLiteral("TAB_SVC_OS"), QStringLiteral("TAB_CAD_OS")});
    return ok ? 0 : 1;
}

// Shared by the measures so that their documents start alike. mede and lote call it inside the
// timed functions that make a document, so its cost is part of those times.
void PreparaPrep(TPrepNFe& prep)
{
    // Has to match the CM_TIPO that empresa wrote in TAB_PADROES_NFE.
    prep.sPadrao = QStringLiteral("SAÍDA");
    prep.iCodCli = kCliente;
    prep.CarregaEmpresa();
}

// A document of one order's lines made line by line, for the edit measure when GeraNFeOS made
// none (its rules not in this build yet).
int DocumentoALinhas(TDMPrincipal& dm, int iCodOS)
{
    TPrepNFe prep(dm);
    PreparaPrep(prep);
    TRegistroNFe& cab = prep.NovoCabecalho();
    cab.Define(QStringLiteral("CM_COD_CLI"), kCliente);
    cab.Define(QStringLiteral("CM_COD_OS"), iCodOS);
    // The header is saved before any line is made. A failed save returns 0, which mede treats as
    // no document.
    if (!prep.GravaCabecalho())
        return 0;
    prep.bPermiteInsert = true;
    QSqlQuery q = Sql::Consulta(dm.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_EST, CM_COD_PEC, CM_DES_PEC, CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT "
                                               "FROM TAB_PEC_OS WHERE CM_COD_OS = ? ORDER BY CM_COD_POS"),
                                {iCodOS});
    // One count runs through both loops: an order of 40 parts and 10 services gets items 1 to 40
    // and 41 to 50.
    int n = 0;
    while (q.next()) {
        TRegistroNFe& l = prep.NovoProduto();
        l.Define(QStringLiteral("CM_COD_EST"), q.value(0));
        l.Define(QStringLiteral("CM_COD_PROD"), q.value(1));
        l.Define(QStringLiteral("CM_DES_PROD"), q.value(2));
        l.Define(QStringLiteral("CM_NUM_ITE"), ++n);
        l.Define(QStringLiteral("CM_UNI_DAD"), QStringLiteral("UN"));
        l.Define(QStringLiteral("CM_QTD_VND"), q.value(3));
        // Both quantities get the same value, as do the two unit prices below; the edit measure
        // keeps the quantities in step as well.
        l.Define(QStringLiteral("CM_QTD_TRIB"), q.value(3));
        l.Define(QStringLiteral("CM_VAL_UNI"), q.value(4));
        l.Define(QStringLiteral("CM_VAL_UNI_TRIB"), q.value(4));
        l.Define(QStringLiteral("CM_VAL_TOT"), q.value(5));
        l.Define(QStringLiteral("CM_NCM"), QStringLiteral("87083090"));
        l.Define(QStringLiteral("CM_CFOP"), QStringLiteral("5102"));
        l.Define(QStringLiteral("CM_IND_TOT"), 1);
        l.Define(QStringLiteral("CM_CALC_AUTO"), QStringLiteral("S"));
        l.Define(QStringLiteral("CM_REG_TRI"), QStringLiteral("N"));
        // CST 00 and 18 % repeat what catalogo gives each product, because this function fills in
        // the tax fields itself and does not query the product's tax rows.
        l.Define(QStringLiteral("CM_CST"), QStringLiteral("00"));
        l.Define(QStringLiteral("CM_ALQ_ICMS"), 18);
        prep.GravaProduto(l);
    }
    QSqlQuery s = Sql::Consulta(dm.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_SV, CM_COD_SVS, CM_DES_SOS, CM_VAL_TOT FROM TAB_SVC_OS WHERE CM_COD_OS = ? "
                                               "ORDER BY CM_COD_SOS"),
                                {iCodOS});
    while (s.next()) {
        TRegistroNFe& l = prep.NovoServico();
        l.Define(QStringLiteral("CM_COD_EST"), s.value(0));
        l.Define(QStringLiteral("CM_COD_PROD"), s.value(1));
        l.Define(QStringLiteral("CM_DES_PROD"), s.value(2));
        l.Define(QStringLiteral("CM_NUM_ITE"), ++n);
        l.Define(QStringLiteral("CM_QTD_VND"), 1);
        // ordens writes each service with quantity 1, so the line total is the unit price too.
        l.Define(QStringLiteral("CM_VAL_UNI"), s.value(3));
        l.Define(QStringLiteral("CM_VAL_TOT"), s.value(3));
        l.Define(QStringLiteral("CM_IND_TOT"), 1);
        l.Define(QStringLiteral("CM_ALQ_ISSQN"), 2);
        prep.GravaServico(l);
    }
    return prep.iCodDanfeCriada;
}

int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    // Run i works on order i + 1, and i goes from 0, the warm-up, to rodadas. With 64 orders the
    // most is 63 runs, the last of them on order 64; a higher number asked for is cut to that.
    rodadas = std::min(rodadas, kOrdens - 1);

    // An NF-e made from an order (each run another order, none of which has one yet).
    TFalhas falhasGera;
    // Keeps the code of the last document made: a failed run leaves the earlier one in place, and
    // 0 means that none was made.
    int iCodDanfe = 0;
    // A run that fails, by false or by exception, is counted with its reason and returns 0 rows,
    // so one bad order does not end the measure. Within mede the name gera means this timing and
    // hides the function.
    const TCronometragem gera = Cronometra(rodadas, [&](int i) {
        TPrepNFe prep(dm);
        PreparaPrep(prep);
        try {
            if (!GeraNFeOS(prep, i + 1, true, true, true)) {
                falhasGera.conta(QStringLiteral("nothing made ") + Ditas(msg));
                return 0.0;
            }
        } catch (const std::exception& e) {
            falhasGera.conta(QString::fromUtf8(e.what()));
            return 0.0;
        }
        iCodDanfe = prep.iCodDanfeCriada;
        return static_cast<double>(prep.Documento().Produtos().size() + prep.Documento().Servicos().size());
    });
    saida << LinhaCronometragem(QStringLiteral("GeraNFeOS (40 parts, 10 services)"), gera) << Alvo(gera, 500) << falhasGera.texto()
          << Qt::endl;

    if (iCodDanfe <= 0)
        iCodDanfe = DocumentoALinhas(dm, kOrdens);
    // This preparation opens the document once and keeps it through all the edits, so opening it
    // is not part of the edit times.
    TPrepNFe prep(dm);
    PreparaPrep(prep);
    // The order of the tests matters: the document is looked at only after Abre succeeded, and an
    // empty product list must stop here because the edit takes a remainder by its size.
    if (iCodDanfe <= 0 || !prep.Abre(iCodDanfe) || prep.Documento().Produtos().empty()) {
        saida << "quantity edit: no document to edit" << Qt::endl;
        return 1;
    }
    // One product line's quantity changed between 1 and 2, and saved with what follows it.
    TFalhas falhasEdita;
    const TCronometragem edita = Cronometra(rodadas, [&](int i) {
        auto& produtos = prep.Documento().Produtos();
        TRegistroNFe& l = produtos[static_cast<std::size_t>(i) % produtos.size()];
        // The value written always differs from the one there: 1 becomes 2, and anything else, 3
        // included, becomes 1. The edit is therefore a real change in each run, also when the
        // remainder above comes round to the same line again.
        const double dQtd = l.Numero(QStringLiteral("CM_QTD_VND")) == 1 ? 2 : 1;
        try {
            l.DefineNumero(QStringLiteral("CM_QTD_VND"), dQtd);
            l.DefineNumero(QStringLiteral("CM_QTD_TRIB"), dQtd);
            // Worked out here, before the line is saved, so that total and quantity agree: at 230
            // a piece, 2 gives 460.
            l.DefineNumero(QStringLiteral("CM_VAL_TOT"), dQtd * l.Numero(QStringLiteral("CM_VAL_UNI")));
            prep.GravaProduto(l);
        } catch (const std::exception& e) {
            falhasEdita.conta(QString::fromUtf8(e.what()));
        }
        return static_cast<double>(produtos.size());
    });
    saida << LinhaCronometragem(QStringLiteral("quantity edit of one line (GravaProduto)"), edita) << Alvo(edita, 30)
          << falhasEdita.texto() << Qt::endl;
    return 0;
}

// Per run r: orders and sales of their own, keys above those of the kept database. Order k's part
// j is product (r * 50 + k * 5 + j) at its catalogue price; sale k of the first half repeats its
// order's products and prices (merging), the other half sells products of their own.
constexpr int kFontesLote = 10;
// The SQL in fontesLote has the 10 * 5 = 50 products per run and the 5 per source written as plain
// numbers, so a change here or in kFontesLote has to be made there too. Line keys are C * 10 + J,
// which leaves room for ten lines per source at most.
constexpr int kLinhasLote = 5;
// Far above the 64 orders of gera: run 0 has the codes 100001 to 100010, and run 1 goes on at
// 100011.
constexpr int kBaseLote = 100000;

bool fontesLote(QSqlDatabase& db, int rodadas)
{
    return ExecutaCarga(
        db, saida, "orders and sales of the batch measure",
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE R INTEGER = 0; DECLARE K INTEGER; DECLARE J INTEGER; DECLARE C INTEGER; DECLARE E INTEGER; "
            "DECLARE V NUMERIC(18,2); BEGIN WHILE (R <= %1) DO BEGIN K = 1; WHILE (K <= %2) DO BEGIN "
            "C = %4 + R * %2 + K; "
            "INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_PES_SOA, CM_DAT_ENT, CM_VAL_PCS, "
            "CM_VAL_SVS, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_VAL_TOT, CM_SUB_TOT, CM_TIP_VRJ, CM_COD_SEG, CM_STA_TUS, CM_BLO_QUE, "
            "CM_COD_FUN) VALUES (:C, 'OS', :C, %5, 'TRANSPORTES PAULISTA LTDA', 'J', CURRENT_DATE, 0, 0, 0, 0, 0, 0, 0, 'N', -1, "
            "'EM ABERTO', 'N', -1); "
            "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_COD_FUN, CM_DAT_VND, "
            "CM_VAL_TOT, CM_VAL_DES) VALUES (:C, :C, 'VENDA', 'EM ABERTO', %5, 'TRANSPORTES PAULISTA LTDA', -1, CURRENT_TIMESTAMP, "
            "0, 0); "
            "J = 1; WHILE (J <= %3) DO BEGIN "
            "E = 1 + R * 50 + K * 5 + J; V = 10 + MOD(E, 490); "
            "INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_COD_PEC, CM_DES_PEC, CM_UNI_PEC, "
            "CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_COBRADO_DE) VALUES (:C * 10 + :J, :C, :C, 'OS', :E, "
            "'P' || LPAD(:E, 7, '0'), 'PECA DE REPOSICAO ' || :E, 'UN', 1, :V, :V, :V, 'CLIENTE'); "
            "IF (K > %2 / 2) THEN BEGIN E = E + 25000; V = 10 + MOD(E, 490); END "
            "INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_COD_ITE, CM_DES_ITE, CM_UNI_ADE, CM_QTD_ITE, "
            "CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_DES, CM_VAL_LIQ, CM_TIP, CM_COD_FUN) VALUES (:C * 10 + :J, :C, :E, "
            "'P' || LPAD(:E, 7, '0'), 'PECA DE REPOSICAO ' || :E, 'UN', 2, 0, :V, :V * 2, 0, :V * 2, 'OC', -1); "
            "J = J + 1; END "
            "UPDATE TAB_CAD_OS SET CM_VAL_PCS = (SELECT SUM(CM_VAL_TOT) FROM TAB_PEC_OS WHERE CM_COD_OS = :C), "
            "CM_VAL_TOT = (SELECT SUM(CM_VAL_TOT) FROM TAB_PEC_OS WHERE CM_COD_OS = :C) WHERE CM_COD_OS = :C; "
            "UPDATE TAB_VND_BAL SET CM_VAL_TOT = (SELECT SUM(CM_VAL_TOT) FROM TAB_ITE_VND WHERE CM_COD_VND = :C) "
            "WHERE CM_COD_VND = :C; "
            "K = K + 1; END R = R + 1; END END")
            .arg(rodadas)
            .arg(kFontesLote)
            .arg(kLinhasLote)
            .arg(kBaseLote)
            .arg(kCliente));
}

// The list of run r: its orders and sales alternating, as the customer's history lists them.
QString listaLote(int r)
{
    QList<TEntradaLoteNFe> entradas;
    for (int k = 1; k <= kFontesLote; ++k) {
        // The same formula as C in fontesLote, and the two must stay equal: run 2, k = 3 gives
        // 100023. The flag tells the order from the sale of the same code.
        const int iCod = kBaseLote + r * kFontesLote + k;
        entradas.append({true, iCod});
        entradas.append({false, iCod});
    }
    return MontaListaLoteNFe(entradas);
}

int lote(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    QSqlDatabase db = dm.DBAUTO();
    // All sources are written before the timing starts. The runs need no cap as in mede, because
    // sets are made for as many as were asked for.
    if (!fontesLote(db, rodadas))
        return 1;
    TFalhas falhas;
    const TCronometragem c = Cronometra(rodadas, [&](int i) {
        TPrepNFe prep(dm);
        PreparaPrep(prep);
        try {
            if (!GeraLoteNFe(prep, listaLote(i), true, true, true, kCliente)) {
                falhas.conta(QStringLiteral("nothing made ") + Ditas(msg));
                return 0.0;
            }
        } catch (const std::exception& e) {
            falhas.conta(QString::fromUtf8(e.what()));
            return 0.0;
        }
        // Of the 100 source lines, 25 from the sales repeat a product and price of an order; when
        // all of these merge, 75 rows are reported.
        return static_cast<double>(prep.Documento().Produtos().size());
    });
    saida << LinhaCronometragem(QStringLiteral("GeraLoteNFe (10 orders and 10 sales of 5 lines, half merging)"), c) << Alvo(c, 1000)
          << falhas.texto() << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // "lote" is a measure of its own on the same folder: run under the common frame as "mede".
    static char sMede[] = "mede";
    // Worked out before argv[1] is replaced, since afterwards the word is gone; argc is tested
    // first because argv[1] may not be there.
    const bool bLote = argc >= 2 && QString::fromLocal8Bit(argv[1]) == QLatin1String("lote");
    if (bLote)
        argv[1] = sMede;
    // The frame sees "mede" in both cases, and bLote decides which function it is given. 200000
    // products and 31 runs apply when the command line gives no number.
    return GeraMede(argc, argv, QStringLiteral("prepnfe_bench gera <folder> [products] | mede <folder> [runs] | lote <folder> [runs]"),
                    gera, 200000, bLote ? std::function<int(const QString&, int)>(lote) : std::function<int(const QString&, int)>(mede),
                    31);
}
