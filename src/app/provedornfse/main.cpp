// The loopback NFS-e provider of a Ginfes city, or with --betha of a Betha city, with --salvador
// of Salvador, with --acessor of an Acessor Público city, with --saopaulo of São Paulo, with --ipm
// of an IPM city, with --fgmaiss of an FGMAISS city, with --el of an EL city, as a program of its
// own, for the benchmarks whose stations are separate processes:
// quellox-provedor-nfse [--betha|--salvador|--acessor|--saopaulo|--ipm|--fgmaiss|--el] MEMORY_FILE. It makes (or reads) the
// test PKI of QUELLOX_PKI_FISCAL, as the loopback NF-e authority does, answers the city's send
// and consults over HTTPS on a free port of 127.0.0.1 (the client certificate of that PKI
// demanded), prints "PORTA <port>" once it listens, and writes what it received
// (TProvedorGinfes::GravaMemoria) to MEMORY_FILE on SIGUSR1 and when SIGTERM or SIGINT ends it.
// Built from the tests' provider, so the stations meet the same provider the tests do.
#include "support/PkiFiscal.h"
#include "support/ProvedorGinfes.h"

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <thread>

namespace {

std::atomic<bool> gravaProvedorMain{false}, fimProvedorMain{false};

void sinalProvedorMain(int sinal)
{
    if (sinal == SIGUSR1)
        gravaProvedorMain = true;
    else
        fimProvedorMain = true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TProvedorGinfes::TFamilia familia = TProvedorGinfes::TFamilia::Ginfes;
    if (argc == 3 && std::strcmp(argv[1], "--betha") == 0)
        familia = TProvedorGinfes::TFamilia::Betha;
    else if (argc == 3 && std::strcmp(argv[1], "--salvador") == 0)
        familia = TProvedorGinfes::TFamilia::Salvador;
    else if (argc == 3 && std::strcmp(argv[1], "--acessor") == 0)
        familia = TProvedorGinfes::TFamilia::Acessor;
    else if (argc == 3 && std::strcmp(argv[1], "--saopaulo") == 0)
        familia = TProvedorGinfes::TFamilia::SaoPaulo;
    else if (argc == 3 && std::strcmp(argv[1], "--ipm") == 0)
        familia = TProvedorGinfes::TFamilia::Ipm;
    else if (argc == 3 && std::strcmp(argv[1], "--fgmaiss") == 0)
        familia = TProvedorGinfes::TFamilia::FgMaiss;
    else if (argc == 3 && std::strcmp(argv[1], "--el") == 0)
        familia = TProvedorGinfes::TFamilia::EL;
    else if (argc != 2) {
        std::fprintf(stderr, "usage: %s [--betha|--salvador|--acessor|--saopaulo|--ipm|--fgmaiss|--el] MEMORY_FILE\n", argv[0]);
        return 2;
    }
    const char* arquivo = argv[argc - 1];
    const QString memoria = QString::fromLocal8Bit(arquivo);
    std::signal(SIGUSR1, sinalProvedorMain);
    std::signal(SIGTERM, sinalProvedorMain);
    std::signal(SIGINT, sinalProvedorMain);
    try {
        const TPkiFiscal& pki = PkiFiscal();
        // Acessor Público, IPM and FGMAISS log in by the request's user and password, not by a certificate.
        const bool bCertificado = familia != TProvedorGinfes::TFamilia::Acessor && familia != TProvedorGinfes::TFamilia::Ipm
                                  && familia != TProvedorGinfes::TFamilia::FgMaiss;
        TProvedorGinfes provedor({pki.servidorPem, pki.servidorChave, pki.caPem, false, bCertificado}, familia);
        std::printf("PORTA %u\n", unsigned(provedor.Porta()));
        std::fflush(stdout);
        while (!fimProvedorMain) {
            if (gravaProvedorMain.exchange(false) && !provedor.GravaMemoria(memoria))
                std::fprintf(stderr, "cannot write %s\n", arquivo);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!provedor.GravaMemoria(memoria)) {
            std::fprintf(stderr, "cannot write %s\n", arquivo);
            return 1;
        }
        std::printf("GRAVADA %d\n", int(provedor.Aceitos().size()));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
