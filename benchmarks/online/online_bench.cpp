// The online start benchmark program.
//   online_bench gera <folder>          the database (a new one)
//   online_bench mede <folder> [runs]   what the start spends on the maker: the version check and
//                                       the version report started, with the maker's address a
//                                       port that takes the connection and never answers, and
//                                       with no maker configured; the target is the first within
//                                       100 ms of the second (median)
#include "../comum/Cronometro.h"
#include "../comum/Principal.h"

#include "context/DMPrincipal.h"
#include "principal/CicloAtualizacao.h"
#include "principal/FrmStatusBar.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QTextStream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
QTextStream saida(stdout);

constexpr double kAlvoMs = 100;

int gera(const QString& pasta, int)
{
    TMensagensRoteiro msg;
    return AbrePrincipal(pasta, msg) ? 0 : 1;
}

int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    auto dm = AbrePrincipal(pasta, msg);
    if (!dm)
        return 1;
    dm->bEstacao = false;
    // A maker that takes the connection and never says a word (nothing is read from the socket).
    const int mudo = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    if (mudo < 0 || bind(mudo, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0 || listen(mudo, 128) != 0
        || getsockname(mudo, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0)
        return 1;
    dm->sHOSTMYSQL = QStringLiteral("127.0.0.1");
    dm->sPORTAMYSQL = QString::number(ntohs(endereco.sin_port));
    dm->sDATABASEMYSQL = QStringLiteral("zavor");
    dm->sUSERMYSQL = QStringLiteral("bench");
    // Runs of the never-answering maker are timed with the cycle alive, then freed untimed.
    TCronometragem comMudo;
    {
        std::vector<std::unique_ptr<TCicloAtualizacao>> ciclos;
        TFrmStatusBar barra;
        comMudo = Cronometra(rodadas, [&](int) {
            ciclos.push_back(std::make_unique<TCicloAtualizacao>(*dm, &barra));
            ciclos.back()->ChamaAtualizacao();
            ciclos.back()->MandaVersaoOnline(77);
            return 0.0;
        });
        saida << "waiting for the workers to give up on the silent maker..." << Qt::endl;
    }
    dm->sHOSTMYSQL.clear();
    TCronometragem semFabricante;
    {
        std::vector<std::unique_ptr<TCicloAtualizacao>> ciclos;
        TFrmStatusBar barra;
        semFabricante = Cronometra(rodadas, [&](int) {
            ciclos.push_back(std::make_unique<TCicloAtualizacao>(*dm, &barra));
            ciclos.back()->ChamaAtualizacao();
            ciclos.back()->MandaVersaoOnline(77);
            return 0.0;
        });
    }
    close(mudo);
    const double mediana = comMudo.tempos.empty() ? 0 : comMudo.tempos[comMudo.tempos.size() / 2];
    const double base = semFabricante.tempos.empty() ? 0 : semFabricante.tempos[semFabricante.tempos.size() / 2];
    saida << LinhaCronometragem(QStringLiteral("start with a maker that never answers"), comMudo) << Qt::endl;
    saida << LinhaCronometragem(QStringLiteral("start with no maker"), semFabricante) << Qt::endl;
    saida << QStringLiteral("difference of the medians: %1 ms").arg(mediana - base, 0, 'f', 1)
          << QString::fromLatin1(mediana - base <= kAlvoMs ? "  [within the %1 ms target]" : "  [OVER the %1 ms target]").arg(kAlvoMs)
          << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return GeraMede<QApplication>(argc, argv, QStringLiteral("online_bench gera|mede <folder> [runs]"), gera, 1, mede, 31);
}
