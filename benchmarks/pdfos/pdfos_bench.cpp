// The order PDF benchmark program.
//   pdfos_bench gera <folder> [orders] [lines]   makes ZAVOR.CDB there (the service-order
//                                                benchmark's generator) and fills it
//   pdfos_bench mede <folder> [runs]             times the PDF of a 50-line order
// Each run writes the PDF of another of the 50-line orders spread over the database into a
// temporary folder; the first run warms the page cache and is not counted.
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "ordens_bench.h"

#include "orders/FrmDMImpOs.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <exception>

namespace {
QTextStream saida(stdout);

constexpr double kAlvoMs = 300;

int mede(TDMPrincipal& dm, TMensagensRoteiro& msg, int nOs, int rodadas)
{
    QTemporaryDir destino;
    TFalhas falhas;
    qint64 bytes = 0;
    const TCronometragem c = Cronometra(rodadas, [&](int i) {
        try {
            TFrmDMImpOS imp(dm);
            imp.iCodOS = ChaveMedida(nOs, i % kOrdensMedidas);
            imp.TipoImpressao = ImpOS::OSInteira;
            imp.bImpPgt = true;
            imp.bImpObs = true;
            const QString arquivo = destino.filePath(QStringLiteral("OS_%1.PDF").arg(i));
            if (!imp.GerarPDF(arquivo)) {
                falhas.conta(QStringLiteral("no PDF: ") + imp.Erro());
                return 0;
            }
            bytes += QFileInfo(arquivo).size();
            return static_cast<int>(imp.Produtos.size() + imp.Servicos.size());
        } catch (const std::exception& e) {
            falhas.conta(QString::fromUtf8(e.what()));
            return 0;
        }
    });
    saida << QStringLiteral("%1 orders; each run the PDF of another of %2 orders of 50 lines (\"rows\": the lines printed)")
                 .arg(nOs)
                 .arg(kOrdensMedidas)
          << Qt::endl;
    saida << LinhaCronometragem(QStringLiteral("the PDF of a 50-line order (TFrmDMImpOS::GerarPDF, full page)"), c)
          << Alvo(c, kAlvoMs) << falhas.texto() << Qt::endl;
    saida << QStringLiteral("%1 KB of PDF a run on average").arg(bytes / 1024.0 / (rodadas + 1), 0, 'f', 1) << Qt::endl;
    if (!msg.ditas.isEmpty())
        saida << "said: " << Ditas(msg) << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return ProgramaOrdens(argc, argv, QStringLiteral("pdfos_bench"), mede);
}
