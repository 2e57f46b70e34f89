// The online start benchmark program.
//   online_bench gera <folder>          the database (a new one)
//   online_bench mede <folder> [runs]   what the start spends on the maker: the version check and
//                                       the version report started, with the maker's address a
//                                       port that takes the connection and never answers, and
//                                       with no maker configured; the target is the first within
//                                       100 ms of the second (median); then the main window's
//                                       quick search over 100,000 customers and 200,000
//                                       products (target: under 300 ms at the median), the same
//                                       for texts naming one customer, and a customer's save with
//                                       and without the search's customer triggers
#include "../comum/Cronometro.h"
#include "../comum/Principal.h"

#include "context/DMPrincipal.h"
#include "database/UnitOfWork.h"
#include "principal/AuxPesq.h"
#include "principal/CicloAtualizacao.h"
#include "principal/FrmStatusBar.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTextStream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
QTextStream saida(stdout);

constexpr double kAlvoMs = 100;
constexpr double kAlvoPesquisaMs = 300;
constexpr int kClientes = 100000;
constexpr int kProdutos = 200000;

// Customers and products of the size of a large shop, with names, addresses, phones and codes
// spread so that a search finds a few hundred of them.
int gera(const QString& pasta, int)
{
    TMensagensRoteiro msg;
    auto dm = AbrePrincipal(pasta, msg);
    if (!dm)
        return 1;
    const QStringList nomes = {QStringLiteral("ANA"), QStringLiteral("BRUNO"), QStringLiteral("CARLA"), QStringLiteral("DANIEL"),
                               QStringLiteral("EDUARDO"), QStringLiteral("FERNANDA"), QStringLiteral("GABRIEL")};
    const QStringList ruas = {QStringLiteral("RUA DAS FLORES"), QStringLiteral("AV BRASIL"), QStringLiteral("RUA SETE"),
                              QStringLiteral("AV PAULISTA"), QStringLiteral("RUA DO COMERCIO")};
    const QStringList pecas = {QStringLiteral("FILTRO DE OLEO"), QStringLiteral("PASTILHA DE FREIO"), QStringLiteral("VELA"),
                               QStringLiteral("CORREIA DENTADA"), QStringLiteral("AMORTECEDOR"), QStringLiteral("LAMPADA")};
    {
        TUnitOfWork uow(dm->DBAUTO());
        QSqlQuery q(dm->DBAUTO());
        q.prepare(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS, CM_CNPJ_CLI, CM_END_CLI, CM_NUM_END,"
                                 " CM_CEP_CLI, CM_CID_CLI, CM_TEL1_CLI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kClientes; ++i) {
            const int cod = 1000 + i;
            q.addBindValue(cod);
            q.addBindValue(nomes[i % nomes.size()] + QStringLiteral(" CLIENTE ") + QString::number(i));
            q.addBindValue(QStringLiteral("LOJA ") + QString::number(i % 997));
            q.addBindValue(QStringLiteral("%1").arg(10000000000LL + i * 7919LL));
            q.addBindValue(ruas[i % ruas.size()]);
            q.addBindValue(QString::number(i % 2000));
            q.addBindValue(QStringLiteral("%1").arg(1000000 + i % 90000, 8, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("SAO PAULO"));
            q.addBindValue(QStringLiteral("11%1").arg(30000000 + i));
            if (!q.exec())
                return 1;
        }
        QSqlQuery p(dm->DBAUTO());
        p.prepare(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_FOR, CM_COD_AUT, CM_COD_BAR) VALUES"
                                 " (?, ?, ?, ?, ?)"));
        for (int i = 0; i < kProdutos; ++i) {
            p.addBindValue(1000 + i);
            p.addBindValue(pecas[i % pecas.size()] + QStringLiteral(" MOD ") + QString::number(i));
            p.addBindValue(QStringLiteral("F%1").arg(i));
            p.addBindValue(QStringLiteral("L%1").arg(i));
            p.addBindValue(QStringLiteral("789%1").arg(i, 10, 10, QLatin1Char('0')));
            if (!p.exec())
                return 1;
        }
        uow.Confirma();
    }
    return 0;
}

// The thirteen counts of the quick search for a few texts a user types.
TCronometragem pesquisa(TDMPrincipal& dm, int rodadas)
{
    const QStringList textos = {QStringLiteral("RUA DAS FLORES+120"), QStringLiteral("FILTRO"), QStringLiteral("ANA CLIENTE 99"),
                                QStringLiteral("11300")};
    return Cronometra(rodadas, [&](int i) {
        return double(AuxPesq::CarregaPesq(dm.DBAUTO(), textos[i % textos.size()]).size());
    });
}

// The same for texts that name one customer (a phone, a CPF/CNPJ): the customers are counted over
// their word suffixes, not read whole.
TCronometragem pesquisaRara(TDMPrincipal& dm, int rodadas)
{
    const QStringList textos = {QStringLiteral("1130099999"), QStringLiteral("10000007919"), QStringLiteral("GABRIEL CLIENTE 99999"),
                                QStringLiteral("XYZW")};
    return Cronometra(rodadas, [&](int i) {
        return double(AuxPesq::CarregaPesq(dm.DBAUTO(), textos[i % textos.size()]).size());
    });
}

// One customer saved as the register saves him: his name and phone changed, one transaction.
// With bSufixos false the search's two triggers (the suffixes and the search texts) are switched
// off for the runs (what a save cost before the search kept them), and on again after.
TCronometragem salvaCliente(TDMPrincipal& dm, int rodadas, bool bSufixos)
{
    const auto gatilho = [&](bool bAtivo) {
        QSqlQuery q(dm.DBAUTO());
        for (const char* nome : {"TAB_CAD_CLI_SUF_AIUD", "TAB_CAD_CLI_PESQ_AIUD"})
            q.exec(QStringLiteral("ALTER TRIGGER %1 %2").arg(QLatin1String(nome), bAtivo ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")));
    };
    if (!bSufixos)
        gatilho(false);
    const TCronometragem r = Cronometra(rodadas, [&](int i) {
        TUnitOfWork uow(dm.DBAUTO());
        QSqlQuery q(dm.DBAUTO());
        q.prepare(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_RAZ_SOC = ?, CM_TEL1_CLI = ? WHERE CM_COD_CLI = ?"));
        q.addBindValue(QStringLiteral("CLIENTE SALVO %1 %2").arg(i).arg(bSufixos ? 'S' : 'N'));
        q.addBindValue(QStringLiteral("11%1").arg(40000000 + i));
        q.addBindValue(1000 + (i * 37) % kClientes);
        q.exec();
        uow.Confirma();
        return 0.0;
    });
    if (!bSufixos) {
        gatilho(true);
        // The customers saved while they were off get their suffixes and texts back.
        QSqlQuery q(dm.DBAUTO());
        q.exec(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_RAZ_SOC = CM_RAZ_SOC || ' ' WHERE CM_RAZ_SOC STARTING WITH 'CLIENTE SALVO'"));
        q.exec(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_RAZ_SOC = TRIM(CM_RAZ_SOC) WHERE CM_RAZ_SOC STARTING WITH 'CLIENTE SALVO'"));
    }
    return r;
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
    const TCronometragem busca = pesquisa(*dm, rodadas);
    const double medianaBusca = busca.tempos.empty() ? 0 : busca.tempos[busca.tempos.size() / 2];
    const double mediana = comMudo.tempos.empty() ? 0 : comMudo.tempos[comMudo.tempos.size() / 2];
    const double base = semFabricante.tempos.empty() ? 0 : semFabricante.tempos[semFabricante.tempos.size() / 2];
    saida << LinhaCronometragem(QStringLiteral("start with a maker that never answers"), comMudo) << Qt::endl;
    saida << LinhaCronometragem(QStringLiteral("start with no maker"), semFabricante) << Qt::endl;
    saida << QStringLiteral("difference of the medians: %1 ms").arg(mediana - base, 0, 'f', 1)
          << QString::fromLatin1(mediana - base <= kAlvoMs ? "  [within the %1 ms target]" : "  [OVER the %1 ms target]").arg(kAlvoMs)
          << Qt::endl;
    saida << LinhaCronometragem(QStringLiteral("quick search, 100,000 customers and 200,000 products"), busca)
          << QString::fromLatin1(medianaBusca <= kAlvoPesquisaMs ? "  [within the %1 ms target]" : "  [OVER the %1 ms target]")
                 .arg(kAlvoPesquisaMs)
          << Qt::endl;
    const TCronometragem rara = pesquisaRara(*dm, rodadas);
    saida << LinhaCronometragem(QStringLiteral("quick search, a text naming one customer"), rara) << Qt::endl;
    const TCronometragem semSufixos = salvaCliente(*dm, rodadas, false), comSufixos = salvaCliente(*dm, rodadas, true);
    saida << LinhaCronometragem(QStringLiteral("customer saved, without the search's triggers"), semSufixos) << Qt::endl;
    saida << LinhaCronometragem(QStringLiteral("customer saved, with the search's triggers"), comSufixos) << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return GeraMede<QApplication>(argc, argv, QStringLiteral("online_bench gera|mede <folder> [runs]"), gera, 1, mede, 31);
}
