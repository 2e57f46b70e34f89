#pragma once
// A benchmark's watchdog: a thread that ends the program (exit code 1, naming the run and its
// step) when one run has not moved on for the limit, so a run stuck anywhere fails instead of
// holding the benchmark.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include <unistd.h>

class TVigiaRodadas {
public:
    explicit TVigiaRodadas(int iLimiteS)
        : m_thread([this, iLimiteS] {
              int vista = -2;
              auto desde = std::chrono::steady_clock::now();
              while (!m_fim) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(200));
                  if (rodada != vista) {
                      vista = rodada;
                      desde = std::chrono::steady_clock::now();
                  } else if (std::chrono::steady_clock::now() - desde > std::chrono::seconds(iLimiteS)) {
                      std::fprintf(stdout, "failed: run %d stuck for %d s at: %s\n", vista, iLimiteS, passo.load());
                      std::fflush(stdout);
                      ::_exit(1);
                  }
              }
          })
    {
    }
    ~TVigiaRodadas()
    {
        m_fim = true;
        m_thread.join();
    }
    TVigiaRodadas(const TVigiaRodadas&) = delete;
    TVigiaRodadas& operator=(const TVigiaRodadas&) = delete;

    std::atomic<int> rodada{-1};                 // the run now going
    std::atomic<const char*> passo{"starting"}; // where it is

private:
    std::atomic<bool> m_fim{false};
    std::thread m_thread;
};
