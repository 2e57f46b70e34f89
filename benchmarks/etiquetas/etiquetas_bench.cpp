// The label sheet benchmark program.
//   etiquetas_bench gera <folder> [labels]   makes ZAVOR.CDB there: 100 products, a model of
//                                            3 x 10 labels (EAN-13, every text printed) and this
//                                            station's batch of that many labels
//   etiquetas_bench mede <folder> [runs]     times the batch's sheets written as one PDF
// The first run warms the page cache and is not counted.
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/Principal.h"

#include "database/UnitOfWork.h"
#include "products/FrmImpEtq.h"
#include "products/LoteEtiquetas.h"
#include "products/ModeloEtq.h"
#include "ui/Aplicacao.h"
#include "ui/Mensagens.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <stdexcept>

namespace {
// Builds a small label database, then times turning its batch into a PDF. The first mode commits
// the products and label model 1 before it makes the batch from them; the second reads that model
// and the stored batch back, so it needs a folder the first mode has filled. Each run lays the
// sheets out again, saves them to a temporary folder and hands back the label count, and a failed
// save is tallied without ending the timing.
QTextStream saida(stdout);

constexpr double kAlvoMs = 3000;

// Values are bound by position, so their order must follow the question marks. A refused statement
// throws, which takes gera out before it reaches Confirma.
void executa(TDMPrincipal& dm, const QString& sql, const QVariantList& valores = {})
{
    QSqlQuery q(dm.DBAUTO());
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
}

int gera(const QString& pasta, int etiquetas)
{
    TMensagensRoteiro msg;
    auto dm = AbrePrincipal(pasta, msg);
    if (!dm)
        throw std::runtime_error("no database");
    TUnitOfWork uow(dm->DBAUTO());
    // The bar code is 789 and the product number padded to nine digits: product 7 gets
    // 789000000007, twelve digits, an EAN-13 number without its check digit.
    for (int i = 1; i <= 100; ++i)
        executa(*dm,
                QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_AUT, CM_COD_FOR, CM_COD_BAR, "
                               "CM_VAL_VND, CM_LOC_EST) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {i, QStringLiteral("PASTILHA DE FREIO DIANTEIRA %1").arg(i), QStringLiteral("L%1").arg(i),
                 QStringLiteral("F-%1").arg(i), QStringLiteral("789%1").arg(i, 9, 10, QLatin1Char('0')), 10.0 + i,
                 QStringLiteral("PRATELEIRA %1").arg(i % 12)});
    executa(*dm, QStringLiteral("INSERT INTO TAB_IMP_ETQ (CM_COD_IMP, CM_NOM_IMP, CM_TOP_INI, CM_MRG_INI, CM_DST_HOR, "
                                "CM_DST_VRT, CM_ALT_ETQ, CM_LRG_ETQ, CM_QTD_CL, CM_QTD_LN, CM_TAM_FNT, CM_ALT_BAR, "
                                "CM_TIP_BAR, CM_CAM_PO, CM_TXT_BAR, CM_IMP_FAB, CM_IMP_LOC, CM_IMP_COD_FAB) "
                                "VALUES (1, 'PIMACO', 5, 2, 2, 0, 25.4, 63.5, 3, 10, 6, 8, 'CodeEAN13', 'BAR', "
                                "'bcoCode', 'S', 'S', 'S')"));
    uow.Confirma();
    TLoteEtiquetas lote(*dm);
    QList<int> produtos;
    for (int i = 1; i <= 100; ++i)
        produtos << i;
    // Whole division shares the labels among the 100 products: 1050 asks for 10 of each, and
    // anything below 200 for 1 of each, so the total printed next can differ from the number
    // requested.
    lote.CarregaProdutos(produtos, qMax(1, etiquetas / 100));
    saida << lote.Total() << " labels in the batch of " << lote.Estacao() << Qt::endl;
    return 0;
}

int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    auto dm = AbrePrincipal(pasta, msg);
    if (!dm)
        throw std::runtime_error("no database");
    TModeloEtq modelo;
    if (!TModeloEtq::Le(*dm, 1, modelo))
        throw std::runtime_error("no model");
    // Deleted with its PDFs when mede returns; the run number in each file name keeps one run from
    // overwriting another's file.
    QTemporaryDir destino;
    TLoteEtiquetas lote(*dm);
    int folhas = 0;
    qint64 bytes = 0;
    TFalhas falhas;
    const TCronometragem c = Cronometra(rodadas, [&](int i) {
        auto f = lote.Folhas(modelo);
        const QString arquivo = destino.filePath(QStringLiteral("LOTE_%1.PDF").arg(i));
        if (!f->SalvaPdf(arquivo))
            falhas.conta(QStringLiteral("no PDF"));
        folhas = f->Folhas();
        bytes += QFileInfo(arquivo).size();
        return static_cast<int>(f->Etiquetas().size());
    });
    saida << LinhaCronometragem(QStringLiteral("a batch's sheets as one PDF (TLoteEtiquetas::Folhas, TFrmImpEtq::SalvaPdf)"), c)
          << Alvo(c, kAlvoMs) << falhas.texto() << Qt::endl;
    // The byte sum includes the uncounted warming run, hence the + 1: 5 runs write 6 files. The
    // sheet count is the last run's.
    saida << folhas << " sheets, " << QString::number(bytes / 1024.0 / (rodadas + 1), 'f', 1) << " KB of PDF a run" << Qt::endl;
    if (!msg.ditas.isEmpty())
        saida << "said: " << Ditas(msg) << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return GeraMede<TAplicacao>(argc, argv, QStringLiteral("etiquetas_bench gera <folder> [labels] | mede <folder> [runs]"), gera,
                                1000, mede, 5);
}
