// The tax tab benchmark program.
//   tributos_aba_bench gera <folder> [products]   the products benchmark's catalogue made there
//   tributos_aba_bench mede <folder> [runs]       times the FISCAL tab of a product shown
// The products measured carry what a taxed product has: two ICMS situations, the four per-state
// tables, two CFOPs, a PIS and a COFINS of their own and fuel data, added (once) before timing.
// A run opens another product with the tab on the screen: the record read, every list of the tab
// read and shown, the window's events run.
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/Principal.h"
#include "../produtos/produtos_bench.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "products/AbaFiscalProd.h"
#include "products/FrmNovoCadProd.h"
#include "products/TributosProd.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTextStream>

#include <memory>

namespace {

// Prepares a small set of products with full tax data, then times how long the product window
// takes to switch from one to the next with the FISCAL tab in front. mede opens the database
// module, has preparaProdutos choose the products and fill in missing rows, and shows one window
// that serves all runs. The situations listed in the last run decide its exit code, so a tab that
// stays empty cannot pass as a fast one. The catalogue must already exist, since mede adds tax
// rows but no products.
QTextStream saidaTributos(stdout);

// The sample products with their tax rows, each added only when missing.
QList<int> preparaProdutos(TDMPrincipal& dm, int n)
{
    QList<int> codigos;
    QSqlQuery q(dm.DBAUTO());
    // Takes the lowest codes divisible by 997, such as 997 and 1994, so the same catalogue gives
    // the same products each time. The list is read to its end before the loop below writes
    // anything.
    Executa(q, QStringLiteral("SELECT FIRST %1 CM_COD_EST FROM TAB_CAD_PROD WHERE MOD(CM_COD_EST, 997) = 0 ORDER BY CM_COD_EST").arg(n));
    while (q.next())
        codigos << q.value(0).toInt();
    TTributosProd t(dm);
    for (int est : codigos) {
        using T = TTributosProd::TTabelaUF;
        // Runs ahead of the check below, so it is also called for products prepared by an earlier
        // run.
        for (T tab : {T::Icms, T::Mva, T::Interestadual, T::Fcp})
            t.CriaTabela(tab, est);
        // One situation is enough to skip the product: its CFOP, PIS, COFINS and fuel rows are not
        // looked at. This relies on those rows being confirmed together with the situations.
        if (!t.Situacoes(est).isEmpty())
            continue;
        // One unit of work per product. Confirma is reached only after all seven inserts, so an
        // exception in any of them leaves before it.
        TUnitOfWork uow(dm.DBAUTO());
        // Turns a key of zero or less into an exception, so a failed insert stops the preparation.
        // The map passed in holds only :EST; :CHAVE is left to InsereIncrementa.
        const auto insere = [&](const QString& tabela, const QString& chave, const QString& sql, const QVariantMap& v) {
            if (dm.InsereIncrementa(tabela, chave, sql, v) <= 0)
                throw TErroBanco(QStringLiteral("no key for ") + tabela);
        };
        const QVariantMap e{{QStringLiteral("EST"), est}};
        // These two rows are the count of 2 that mede checks at the end.
        for (const char* cst : {"00", "60"})
            insere(QStringLiteral("TAB_TRIB_PROD"), QStringLiteral("CM_COD_TRIB_PROD"),
                   QStringLiteral("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU, CM_COD_SITU, CM_ALQ_ICMS, "
                                  "CM_ICMS_PDR) VALUES (:CHAVE, :EST, 'NORMAL', '%1', 18, 'N')")
                       .arg(QString::fromLatin1(cst)),
                   e);
        insere(QStringLiteral("TAB_CFOP_PROD"), QStringLiteral("CM_COD_CFOP_PROD"),
               QStringLiteral("INSERT INTO TAB_CFOP_PROD (CM_COD_CFOP_PROD, CM_COD_EST, CM_CFOP, CM_DES_CRI, CM_CFOP_PDR) "
                              "VALUES (:CHAVE, :EST, '5102', 'VENDA', 'S')"),
               e);
        insere(QStringLiteral("TAB_CFOP_PROD"), QStringLiteral("CM_COD_CFOP_PROD"),
               QStringLiteral("INSERT INTO TAB_CFOP_PROD (CM_COD_CFOP_PROD, CM_COD_EST, CM_CFOP, CM_DES_CRI, CM_CFOP_PDR) "
                              "VALUES (:CHAVE, :EST, '6102', 'VENDA FORA DO ESTADO', 'N')"),
               e);
        insere(QStringLiteral("TAB_PIS_PROD"), QStringLiteral("CM_COD_PIS_PROD"),
               QStringLiteral("INSERT INTO TAB_PIS_PROD (CM_COD_PIS_PROD, CM_COD_EST, CM_COD_SITU, CM_TIP_CALC, CM_ALQ_PIS_PER_CENT) "
                              "VALUES (:CHAVE, :EST, '01', 'PR', 1.65)"),
               e);
        insere(QStringLiteral("TAB_COFINS_PROD"), QStringLiteral("CM_COD_COFINS_PROD"),
               QStringLiteral("INSERT INTO TAB_COFINS_PROD (CM_COD_COFINS_PROD, CM_COD_EST, CM_COD_SITU, CM_TIP_CALC, "
                              "CM_ALQ_COFINS_PER_CENT) VALUES (:CHAVE, :EST, '01', 'PR', 7.60)"),
               e);
        insere(QStringLiteral("TAB_PROD_CMB"), QStringLiteral("CM_COD_CMB"),
               QStringLiteral("INSERT INTO TAB_PROD_CMB (CM_COD_CMB, CM_COD_EST, CM_COD_ANP, CM_ALQ_CIDE) VALUES (:CHAVE, :EST, '210203001', 0.1)"),
               e);
        uow.Confirma();
    }
    return codigos;
}

int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    dm.bFoto = false;
    const QList<int> codigos = preparaProdutos(dm, 40);
    // With a single product, (i + 1) % 1 is always 0 and each run would reopen the product already
    // shown.
    if (codigos.size() < 2) {
        saidaTributos << "the catalogue has too few products" << Qt::endl;
        return 1;
    }
    TFrmNovoCadProd frm(dm);
    frm.iCodAbre = codigos.first();
    frm.show();
    // The window is built, shown and put on the tab before Cronometra starts, so that cost stays
    // out of the times.
    frm.PgCadProd->setCurrentIndex(TFrmNovoCadProd::abaFiscal);
    QCoreApplication::processEvents();
    int situacoes = 0;
    const TCronometragem c = Cronometra(rodadas, [&](int i) {
        // The window starts on index 0, so i = 0 opens index 1; with 40 codes, i = 39 wraps back
        // to index 0.
        frm.AbreProduto(codigos.at((i + 1) % codigos.size()));
        // Inside the timed part, so that work the window has queued as events counts too.
        QCoreApplication::processEvents();
        situacoes = frm.AbaFiscal->QryTribProd->rowCount();
        return situacoes;
    });
    const QString ditas = Ditas(msg);
    saidaTributos << LinhaCronometragem(QStringLiteral("FISCAL tab of a product shown (record, situations, 4 per-state tables, "
                                                       "CFOPs, 7 taxes, fuel; target < 100 ms)"),
                                        c)
                  << Qt::endl;
    if (!ditas.isEmpty())
        saidaTributos << "said: " << ditas << Qt::endl;
    // Judges the last run only, and not its speed: a time over the target still returns 0, while
    // three situations, or none, return 1.
    return situacoes == 2 ? 0 : 1;
}

} // namespace

// QApplication is needed because mede shows a real window.
int main(int argc, char** argv)
{
    return GeraMede<QApplication>(
        argc, argv, QStringLiteral("tributos_aba_bench gera <folder> [products] | mede <folder> [runs]"),
        [](const QString& pasta, int n) {
            TTamanhos t;
            t.iProdutos = n;
            // Integer division: 200000 products give 50000 pairs, and fewer than 4 give none.
            t.iPares = n / 4;
            t.iCodigos = n * 2;
            return GeraProdutos(pasta, t, saidaTributos);
        },
        200000, mede, 31);
}
