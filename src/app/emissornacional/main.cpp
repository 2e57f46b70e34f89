// The loopback national NFS-e emitter as a program of its own, so the national road can be walked
// from the windows (and a benchmark's stations meet it as separate processes):
// quellox-emissor-nfse-nacional [--producao] [--aliquota-do-municipio=IBGE]... [--indop=CODE,...] [--leiaute=ID]
// It makes (or reads) the test PKI of QUELLOX_PKI_FISCAL, answers the national emitter's API over
// mutual TLS on a free port of 127.0.0.1 as the tests' emitter does (the same rules and codes),
// and prints "HOST https://127.0.0.1:<port>" once it listens and "CA <file>", the authority the
// station trusts (NFe/CertificadosConfiaveis) and whose client certificate it demands. The host
// goes into the NFS-e settings' "PADRÃO NACIONAL" tab. --producao answers as the production
// emitter (restricted production otherwise); --aliquota-do-municipio names a municipality whose
// parameters give the ISS rate; --indop the table of operation indicators it takes (100301 alone
// otherwise); --leiaute the layout identity it validates every DPS of 1.01 in (1.01, 1.01-nt009,
// 1.01-20261124; the calendar's of the day otherwise). SIGTERM or SIGINT ends it, printing "NOTAS <n>", the notes it issued.
#include "support/EmissorNacional.h"
#include "support/PkiFiscal.h"

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <thread>

namespace {

std::atomic<bool> fimEmissorMain{false};

void sinalEmissorMain(int) { fimEmissorMain = true; }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bool producao = false;
    QList<QByteArray> municipios;
    QStringList indOp;
    QByteArray leiaute;
    for (int i = 1; i < argc; ++i) {
        const QByteArray opcao(argv[i]);
        if (opcao == "--producao") {
            producao = true;
        } else if (opcao.startsWith("--aliquota-do-municipio=") && opcao.size() == 31) {
            municipios << opcao.mid(24);
        } else if (opcao.startsWith("--indop=")) {
            for (const QByteArray& c : opcao.mid(8).split(','))
                indOp << QString::fromLatin1(c.trimmed());
        } else if (opcao.startsWith("--leiaute=")) {
            leiaute = opcao.mid(10);
        } else {
            std::fprintf(stderr, "usage: %s [--producao] [--aliquota-do-municipio=IBGE]... [--indop=CODE,...] [--leiaute=ID]\n", argv[0]);
            return 2;
        }
    }
    std::signal(SIGTERM, sinalEmissorMain);
    std::signal(SIGINT, sinalEmissorMain);
    try {
        TEmissorNacional emissor;
        if (producao)
            emissor.Ambiente(1);
        for (const QByteArray& m : municipios)
            emissor.AliquotaDoMunicipio(m);
        if (!indOp.isEmpty())
            emissor.IndicadoresDeOperacao(indOp);
        if (!leiaute.isEmpty())
            emissor.Leiaute(leiaute);
        std::printf("HOST %s\nCA %s\n", emissor.Host().toUtf8().constData(), PkiFiscal().caPem.toLocal8Bit().constData());
        std::fflush(stdout);
        while (!fimEmissorMain)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::printf("NOTAS %d\n", int(emissor.Notas().size()));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
