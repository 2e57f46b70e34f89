// The loopback NF-e authority as a program of its own, for benchmarks whose stations are
// separate processes: quellox-autoridade-nfe MEMORY_FILE. It makes (or reads) the test PKI of
// QUELLOX_PKI_FISCAL, answers on a free port of 127.0.0.1, prints "PORTA <port>" once it listens,
// and writes what it received (TAutoridadeNFe::GravaMemoria) to MEMORY_FILE on SIGUSR1 and when
// SIGTERM or SIGINT ends it.
#include "support/AutoridadeNFe.h"

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

std::atomic<bool> gravaAutoridadeMain{false}, fimAutoridadeMain{false};

void sinalAutoridadeMain(int sinal)
{
    if (sinal == SIGUSR1)
        gravaAutoridadeMain = true;
    else
        fimAutoridadeMain = true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s MEMORY_FILE\n", argv[0]);
        return 2;
    }
    const QString memoria = QString::fromLocal8Bit(argv[1]);
    std::signal(SIGUSR1, sinalAutoridadeMain);
    std::signal(SIGTERM, sinalAutoridadeMain);
    std::signal(SIGINT, sinalAutoridadeMain);
    TAutoridadeNFe autoridade;
    std::printf("PORTA %u\n", unsigned(autoridade.Porta()));
    std::fflush(stdout);
    while (!fimAutoridadeMain) {
        if (gravaAutoridadeMain.exchange(false) && !autoridade.GravaMemoria(memoria))
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!autoridade.GravaMemoria(memoria)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("GRAVADA %d\n", int(autoridade.Recebidas().size()));
    return 0;
}
