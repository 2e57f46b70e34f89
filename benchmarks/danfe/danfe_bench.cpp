// The DANFE benchmark program.
//   danfe_bench [runs]
// Each run writes the portrait DANFE of one 50-item NF-e to a PDF file, as the emission module
// does after an authorisation: the job laid out, the logo-less page painted and the file renamed
// into place. The first run warms up (fonts, the PDF engine) and is not counted.
#include "../comum/Cronometro.h"

#include "dfe/core/Rotinas.h"
#include "printouts/DANFeRave.h"
#include "dfe/nfe/NFe.h"
#include "ui/Aplicacao.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <exception>

namespace {
QTextStream saida(stdout);

constexpr int kItens = 50;

// Builds the sample note in memory. Money is worked out in whole cents with integers and converted
// only when a field is filled, so the total matches the sum of the items exactly.
TNFe MontaNFe()
{
    TNFe n;
    n.infNFe.ID = QStringLiteral("NFe35170511222333000181550010000000011000000014");
    n.infNFe.Versao = 4.0;
    n.Ide.natOp = QStringLiteral("VENDA DE PEÇAS");
    n.Ide.serie = 1;
    n.Ide.nNF = 1;
    n.Ide.dEmi = ZvUtil::DateTimeToDays(QDateTime(QDate(2017, 5, 22), QTime(10, 0)));
    n.Ide.tpNF = zvConversaoNFe::TpcnTipoNFe::tnSaida;
    n.Emit.CNPJCPF = QStringLiteral("11222333000181");
    n.Emit.xNome = QStringLiteral("OFICINA TESTE LTDA");
    n.Emit.IE = QStringLiteral("110042490114");
    n.Emit.EnderEmit.xLgr = QStringLiteral("RUA DAS OFICINAS");
    n.Emit.EnderEmit.nro = QStringLiteral("100");
    n.Emit.EnderEmit.xBairro = QStringLiteral("CENTRO");
    n.Emit.EnderEmit.xMun = QStringLiteral("SAO PAULO");
    n.Emit.EnderEmit.UF = QStringLiteral("SP");
    n.Emit.EnderEmit.CEP = 1001000;
    n.Dest.CNPJCPF = QStringLiteral("11444777000161");
    n.Dest.xNome = QStringLiteral("AUTO PECAS CLIENTE LTDA");
    n.Dest.EnderDest.xLgr = QStringLiteral("AVENIDA DOS CLIENTES");
    n.Dest.EnderDest.xMun = QStringLiteral("SAO PAULO");
    n.Dest.EnderDest.UF = QStringLiteral("SP");
    qint64 total = 0;
    for (int i = 1; i <= kItens; ++i) {
        const qint64 unit = 1990 + i * 137; // cents
        // The quantity cycles 2, 3, 4, 1 as i grows.
        const int qtd = 1 + i % 4;
        TDetCollectionItem& d = n.Det.Add();
        d.Prod.nItem = i;
        d.Prod.cProd = QStringLiteral("PC%1").arg(i, 5, 10, QLatin1Char('0'));
        d.Prod.xProd = QStringLiteral("PEÇA DE REPOSIÇÃO Nº %1 & ACESSÓRIOS").arg(i);
        d.Prod.NCM = QStringLiteral("87089990");
        d.Prod.CFOP = QStringLiteral("5102");
        d.Prod.uCom = d.Prod.uTrib = QStringLiteral("UN");
        d.Prod.qCom = d.Prod.qTrib = TDecimal4::DeBruto(qtd * 10000LL);
        d.Prod.vUnCom = d.Prod.vUnTrib = unit / 100.0;
        // The raw value counts ten-thousandths, so cents are multiplied by 100: item 1 is 2 x 2127
        // = 4254 cents, raw 425400, which is 42.54.
        d.Prod.vProd = TDecimal4::DeBruto(unit * qtd * 100);
        d.Imposto.ICMS.vBC = d.Prod.vProd;
        d.Imposto.ICMS.pICMS = TDecimal4::DeBruto(180000);
        // 18% rounded half up to the cent. The division must come before the last multiplication,
        // as it drops the fraction: 4254 * 18 + 50 = 76622, / 100 = 766 cents, raw 76600, which is
        // 7.66.
        d.Imposto.ICMS.vICMS = TDecimal4::DeBruto((unit * qtd * 18 + 50) / 100 * 100);
        total += unit * qtd;
    }
    n.Total.ICMSTot.vProd = n.Total.ICMSTot.vNF = n.Total.ICMSTot.vBC = TDecimal4::DeBruto(total * 100);
    n.procNFe.cStat = 100;
    n.procNFe.nProt = QStringLiteral("135170000000001");
    n.procNFe.dhRecbto = n.Ide.dEmi;
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, since Qt picks its platform plugin when that is
    // constructed; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TAplicacao app(argc, argv);
    // Text that is not a number gives 0 runs, not the default of 31.
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 31;
    try {
        // The folder and the PDF in it are deleted when this block ends, so the file size has to
        // be read inside it.
        QTemporaryDir dir;
        const TNFe nfe = MontaNFe();
        VEZEzUZaVOVOROvazOR danfe;
        danfe.TipoDANFE = TpcnTipoImpressao::tiRetrato;
        const QString pdf = dir.filePath(QStringLiteral("danfe.pdf"));
        // Laid out once beforehand just to count the pages, outside the timed runs.
        const int paginas = static_cast<int>(danfe.PreparaRelatorio(&nfe)->Paginas().size());
        const TCronometragem c = Cronometra(runs, [&](int) {
            // Every run writes to the same path, so later runs replace an existing file.
            danfe.ImprimirDANFEPDF(&nfe, pdf);
            return double(kItens);
        });
        saida << LinhaCronometragem(QStringLiteral("DANFE of %1 items to PDF").arg(kItens), c,
                                    QStringLiteral(", %1 pages, %2 bytes").arg(paginas).arg(QFile(pdf).size()))
              << Qt::endl;
    } catch (const std::exception& e) {
        // An exception that gets here skips the timing line, and the exit code is 1.
        saida << "failed: " << e.what() << Qt::endl;
        return 1;
    }
    return 0;
}
