// The NFS-e of a service order benchmark program.
//   nfseos_bench [runs]
// A database of the tests' model (the NF-e fixtures' company moved to Fortaleza, the NFS-e
// settings with the company's test certificate, a taker with a complete register) and the
// loopback Ginfes provider on a thread of its own in this process. Each run makes an order of 10
// services (untimed), then times what the user waits for between "Preparar NFS-e" and the PDF:
// the window "PREPARAR NFS-e" opened on the order (its RPS made), "Emitir" (the company, the taker
// and the RPS checked, numbered in one unit of work, the batch signed and sent, the batch consulted
// and the note stored "EM" with the order's note number) and "Salvar em PDF." of the issued note.
// The 26 one-second waits of the countdown are skipped and the provider answers at once: they are
// the provider's time. The first run warms up (certificate, TLS context, layouts) and is not
// counted.
// What to look at when the figure is over: the module's set-up per window (the certificate read
// from its file, the city's provider file), the signing, the TLS handshakes (one per call: the
// send and the consult) and the print's layout.
#include "../comum/Cronometro.h"

#include "support/Ambiente.h"
#include "support/EmpresaNFSeZv.h"
#include "support/FixturaNFe.h"
#include "support/PkiFiscal.h"
#include "support/ProvedorGinfes.h"

#include "context/DMPrincipal.h"
#include "fiscal/nfse/FrmPrepNFSeZv.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/PrepNFSeZv.h"
#include "ui/Aplicacao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <exception>
#include <vector>

namespace {

constexpr int kServicos = 10;
constexpr double kAlvoMs = 200;

// The boxes recorded, the countdown's waits skipped; the moments the send's boxes show, for the
// figure's parts.
class TJanelasBench : public IJanelasNFSeZv {
public:
    int esperas = 0;
    QElapsedTimer relogio;
    double msEnvio = -1, msAguarda = -1, msConsulta = -1;
    void Progresso(const QString& sTexto) override
    {
        const double ms = relogio.nsecsElapsed() / 1e6;
        if (sTexto == QLatin1String("ENVIANDO LOTE RPS") && msEnvio < 0)
            msEnvio = ms;
        else if (sTexto == QLatin1String("AGUARDANDO PROCESSAMENTO") && msAguarda < 0)
            msAguarda = ms;
        else if (sTexto == QLatin1String("CONSULTANDO LOTE RPS") && msConsulta < 0)
            msConsulta = ms;
    }
    void FimProgresso() override {}
    void Retorno(const TRetornoNFSeZv&) override {}
    void Espera(int) override { ++esperas; }
    bool AbreNavegador(const QUrl&) override { return true; }
};

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    TAplicacao app(argc, argv);
    QTextStream saida(stdout);
    const int rodadas = std::max(1, QApplication::arguments().value(1).toInt() > 0 ? QApplication::arguments().value(1).toInt() : 31);
    try {
        TTesteBanco banco;
        TDMPrincipal& dm = *banco.dm;
        FixturaNFe::BaseOrdem(dm);
        EmpresaNFSeZv::PreparaBanco(dm);
        EmpresaNFSeZv::TomadorCompleto(dm, FixturaNFe::kClienteOrdem);
        TProvedorGinfes provedor({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem});
        EmpresaNFSeZv::PreparaInstalacao(dm, provedor.Endereco());
        QTemporaryDir pasta;

        TCronometragem total;
        std::vector<double> tPrepara, tEmite, tPdf, tAntesEnvio, tEnvio, tConsulta;
        int nEmitidas = 0, nPdf = 0;
        QString primeiraFalha;
        for (int i = 0; i <= rodadas; ++i) {
            const int os = 1000 + i;
            FixturaNFe::Ordem(dm, os);
            for (int k = 0; k < kServicos; ++k)
                FixturaNFe::ServicoOrdem(dm, os * 100 + k, os, FixturaNFe::kServicoOrdem, QStringLiteral("S%1").arg(k), 1,
                                         40 + k, 40 + k);
            FixturaNFe::FechaOrdem(dm, os, 0);
            banco.msg.ditas.clear();
            banco.msg.respostas = {true}; // "Deseja EMITIR essa NFS-e agora?"
            TJanelasBench janelas;
            const QString pdf = pasta.filePath(QStringLiteral("NFSE_%1.pdf").arg(os));

            QElapsedTimer& t = janelas.relogio;
            t.start();
            bool ok = false;
            double ms1 = 0, ms2 = 0;
            {
                TFrmPrepNFSeZv janela(dm, nullptr, &janelas);
                janela.Prep().ImprimeNFSe = [](int) {}; // the preview is the user's to look at
                if (janela.AbreOrdem(os)) {
                    janela.show();
                    ms1 = t.nsecsElapsed() / 1e6;
                    janela.cxButton4->click();
                    ms2 = t.nsecsElapsed() / 1e6;
                    ok = janela.Prep().Texto(QStringLiteral("CM_SITU_RPS")) == QLatin1String("EM");
                    if (ok && janela.Prep().SalvaPDF(pdf))
                        ++nPdf;
                }
                janela.hide();
            }
            const double ms = t.nsecsElapsed() / 1e6;
            if (ok)
                ++nEmitidas;
            else if (primeiraFalha.isEmpty())
                primeiraFalha = banco.msg.ditas.isEmpty() ? QStringLiteral("(nothing said)") : banco.msg.ditas.last().texto;
            if (i > 0) {
                total.tempos.push_back(ms);
                tPrepara.push_back(ms1);
                tEmite.push_back(ms2 - ms1);
                tPdf.push_back(ms - ms2);
                tAntesEnvio.push_back(janelas.msEnvio - ms1);
                tEnvio.push_back(janelas.msAguarda - janelas.msEnvio);
                tConsulta.push_back(ms2 - janelas.msConsulta);
            }
        }
        std::sort(total.tempos.begin(), total.tempos.end());
        saida << QStringLiteral("NFS-e of a %1-service order, \"Preparar NFS-e\" to \"EM\" and its PDF: median %2 ms  min %3 ms  "
                                "max %4 ms  (%5 runs; %6 of %7 issued, %8 PDFs)")
                     .arg(kServicos)
                     .arg(total.tempos[total.tempos.size() / 2], 0, 'f', 1)
                     .arg(total.tempos.front(), 0, 'f', 1)
                     .arg(total.tempos.back(), 0, 'f', 1)
                     .arg(rodadas)
                     .arg(nEmitidas)
                     .arg(rodadas + 1)
                     .arg(nPdf)
              << Alvo(total, kAlvoMs) << "\n";
        saida << QStringLiteral("  steps, median: window and RPS %1 ms, \"Emitir\" to \"EM\" %2 ms, PDF %3 ms; "
                                "%4 batches at the provider")
                     .arg(mediana(tPrepara), 0, 'f', 1)
                     .arg(mediana(tEmite), 0, 'f', 1)
                     .arg(mediana(tPdf), 0, 'f', 1)
                     .arg(provedor.Aceitos().size())
              << "\n";
        saida << QStringLiteral("  \"Emitir\", median: the checks and the numbering %1 ms, the batch made, signed and sent %2 ms, "
                                "the consult and the note stored %3 ms")
                     .arg(mediana(tAntesEnvio), 0, 'f', 1)
                     .arg(mediana(tEnvio), 0, 'f', 1)
                     .arg(mediana(tConsulta), 0, 'f', 1)
              << "\n";
        if (!primeiraFalha.isEmpty())
            saida << "first run not issued: " << primeiraFalha << "\n";
        saida.flush();
        return nEmitidas == rodadas + 1 && nPdf == rodadas + 1 ? 0 : 1;
    } catch (const std::exception& e) {
        saida << "failed: " << e.what() << "\n";
        return 1;
    }
}
