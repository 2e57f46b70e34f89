// The NFC-e benchmark program.
//   nfce_bench [runs]
// A database of the tests' model (company, settings, parties, a product with its tax rows, the
// NFC-e defaults and ICMS row of FixturaFaturaNFCe), the NFC-e settings (CSC, homologation, the 80 mm roll receipt on a loopback raw printer), the tests'
// loopback authority behind a relay on this process's threads, and the emission module loaded as
// the tests load it. Each run makes, untimed, a service order of 10 parts in a concluded invoice
// and a printer for its receipt; then times receiving's "NFC-e " (TNFCeFatura::Prepara, as the
// button runs it) through the NFC-e window it opens, whose "Transmitir" is pressed as soon as it
// shows, until the receipt's bytes reached the printer. What the relay saw the authority take
// (from a request's last byte to its reply's first) is taken off each run. The first run warms
// up (certificate, schemas, TLS contexts) and is not counted.
// A step not in the build (the window, its document, its send, its receipt) ends the program at
// once with its name; a run that sticks anywhere ends it after a minute.
#include "../comum/Cronometro.h"
#include "../comum/FaturaDeOrdem.h"
#include "../comum/Vigia.h"

#include "support/Ambiente.h"
#include "support/AutoridadeNFe.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaFaturaNFCe.h"
#include "support/FixturaNFe.h"
#include "support/ImpressoraRede.h"

#include "invoicing/NFCeFatura.h"
#include "core/Instalacao.h"
#include "fiscal/nfe/emissao/FrmMsgRetornoNFE.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "dfe/nfe/NFeRecepcao.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "context/Janelas.h"
#include "ui/Aplicacao.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTableWidget>
#include <QTextStream>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kPecas = 10;
constexpr double kAlvoMs = 100;
constexpr int kLimiteRodadaS = 60;


// A TCP relay on 127.0.0.1 in front of the authority: every connection is passed on byte for
// byte (TLS goes through untouched), and each time the client has sent and waits, the time from
// the kernel's arrival of its last byte at the relay to the reply's first byte handed back to it
// is added to Espera(). So the relay's own hops (its threads waking, the connection it opens to the
// authority) count as the authority's, as they would not exist before a real one, and only the
// program's own time is left.
class TRelayCronometrado {
public:
    explicit TRelayCronometrado(quint16 iPortaDestino) : m_destino(iPortaDestino)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_fd, 8) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            throw std::runtime_error("the relay in front of the authority cannot listen");
        m_porta = ntohs(a.sin_port);
        m_aceita = std::thread([this] { aceita(); });
    }
    ~TRelayCronometrado()
    {
        m_fim = true;
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        if (m_aceita.joinable())
            m_aceita.join();
        std::lock_guard<std::mutex> l(m_mutex);
        for (std::thread& t : m_conexoes)
            if (t.joinable())
                t.join();
    }
    quint16 Porta() const { return m_porta; }
    double EsperaMs() const { return m_esperaNs.load() / 1e6; }
    // The authority's own waits alone, the relay's hops counted as the program's (the figure
    // this benchmark gave before), shown beside for comparison.
    double EsperaSoAutoridadeMs() const { return m_esperaSoAutoridadeNs.load() / 1e6; }

private:
    void aceita()
    {
        while (!m_fim) {
            const int c = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0)
                return;
            std::lock_guard<std::mutex> l(m_mutex);
            m_conexoes.emplace_back([this, c] { passa(c); });
        }
    }
    void passa(int cliente)
    {
        const int servidor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(m_destino);
        if (servidor < 0 || ::connect(servidor, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(cliente);
            if (servidor >= 0)
                ::close(servidor);
            return;
        }
        const int um = 1;
        ::setsockopt(cliente, SOL_SOCKET, SO_TIMESTAMPNS, &um, sizeof um);
        bool bAguarda = false;
        long long desdeNs = 0;   // CLOCK_REALTIME, as the kernel stamps what it receives
        long long enviadoNs = 0; // when the relay had passed the request on
        char buf[65536];
        while (!m_fim) {
            pollfd p[2] = {{cliente, POLLIN, 0}, {servidor, POLLIN, 0}};
            if (::poll(p, 2, 500) < 0)
                break;
            if (p[0].revents) {
                long long chegadaNs = 0;
                const ssize_t n = recebeComHora(cliente, buf, sizeof buf, chegadaNs);
                if (n <= 0 || !envia(servidor, buf, n))
                    break;
                bAguarda = true;
                enviadoNs = agoraNs();
                desdeNs = chegadaNs ? chegadaNs : enviadoNs;
            }
            if (p[1].revents) {
                const ssize_t n = ::recv(servidor, buf, sizeof buf, 0);
                if (bAguarda)
                    m_esperaSoAutoridadeNs += agoraNs() - enviadoNs;
                if (n <= 0 || !envia(cliente, buf, n))
                    break;
                if (bAguarda) {
                    m_esperaNs += agoraNs() - desdeNs;
                    bAguarda = false;
                }
            }
        }
        ::close(cliente);
        ::close(servidor);
    }
    static long long agoraNs()
    {
        timespec t{};
        ::clock_gettime(CLOCK_REALTIME, &t);
        return t.tv_sec * 1000000000LL + t.tv_nsec;
    }
    // recv, with the kernel's arrival time of the bytes read (0 when it gave none).
    static ssize_t recebeComHora(int fd, char* buf, size_t tamanho, long long& chegadaNs)
    {
        iovec v{buf, tamanho};
        alignas(cmsghdr) char controle[CMSG_SPACE(sizeof(timespec))];
        msghdr m{};
        m.msg_iov = &v;
        m.msg_iovlen = 1;
        m.msg_control = controle;
        m.msg_controllen = sizeof controle;
        const ssize_t n = ::recvmsg(fd, &m, 0);
        chegadaNs = 0;
        for (cmsghdr* c = CMSG_FIRSTHDR(&m); n > 0 && c; c = CMSG_NXTHDR(&m, c))
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                timespec t{};
                std::memcpy(&t, CMSG_DATA(c), sizeof t);
                chegadaNs = t.tv_sec * 1000000000LL + t.tv_nsec;
            }
        return n;
    }
    static bool envia(int fd, const char* p, ssize_t n)
    {
        while (n > 0) {
            const ssize_t e = ::send(fd, p, size_t(n), MSG_NOSIGNAL);
            if (e <= 0)
                return false;
            p += e;
            n -= e;
        }
        return true;
    }

    quint16 m_destino;
    quint16 m_porta = 0;
    int m_fd = -1;
    std::atomic<bool> m_fim{false};
    std::atomic<long long> m_esperaNs{0};
    std::atomic<long long> m_esperaSoAutoridadeNs{0};
    std::mutex m_mutex;
    std::vector<std::thread> m_conexoes;
    std::thread m_aceita;
};

// The cashier's answers, by what is asked: the products go in, the send is confirmed, the
// receipt is printed, nothing else (no recipient, no e-mail). Everything said is kept for the failure's line.
class TRespostasNFCeBench : public TMensagensRoteiro {
public:
    bool Pergunta(const QString& texto, const QString& titulo) override
    {
        ditas.append({TTipoMensagem::Pergunta, titulo, texto});
        // What the pre-validation found, for the failure's line.
        if (texto.contains(QStringLiteral("pré-validação")))
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* g = w->findChild<QTableWidget*>(QStringLiteral("GridValidacao")))
                    for (int i = 0; i < g->rowCount(); ++i)
                        ditas.append({TTipoMensagem::Aviso, QStringLiteral("Validação"),
                                      g->item(i, 1)->text() + QStringLiteral(" - ") + g->item(i, 2)->text()});
        return texto == TNFCeFatura::kPerguntaProdutos || texto.contains(QStringLiteral("Deseja enviar a NFC-e agora?"))
               || texto.contains(QStringLiteral("mprimir"));
    }
    QString Ditas() const
    {
        QStringList t;
        for (const auto& d : ditas)
            t << d.titulo + QStringLiteral(": ") + d.texto;
        return t.join(QStringLiteral(" / "));
    }
};

double cpuMs()
{
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

void falha(const QString& motivo)
{
    throw std::runtime_error(motivo.toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    TAplicacao app(argc, argv);
    QTextStream saida(stdout);
    const int pedidas = QApplication::arguments().value(1).toInt();
    const int rodadas = pedidas > 0 ? pedidas : 31;
    TVigiaRodadas vigia(kLimiteRodadaS);
    int codigo = 1;
    try {
        if (!Janelas::Existe(QStringLiteral("TFrmPrepNFCe")))
            falha(QStringLiteral("the NFC-e window (TFrmPrepNFCe) is not in this build"));
        TTesteInstalacao inst;
        inst.CopiaBasesModelo();
        TRespostasNFCeBench msg;
        TDMPrincipal dm(msg);
        dm.bNaoVerificaStatus = true;
        dm.AtualizaDatabase();
        if (dm.bProblemas)
            falha(QStringLiteral("no database: ") + msg.Ditas());
        FixturaFaturaNFCe::Base(dm, FixturaNFe::kRegimeNormal);
        // A shop of the normal regime: its parts taxed in full (CST 00); "500" is a Simples code
        // the NFC-e of this regime refuses, so the send would stop at the pre-validation.
        LinhaBanco(dm, QStringLiteral("UPDATE TAB_PADROES_NFCE SET CM_CST_CSOSN = '00'"));
        TAutoridadeNFe autoridade;
        TRelayCronometrado relay(autoridade.Porta());
        FixturaEmissao::Prepara(dm, relay.Porta());
        LinhaBanco(dm, QStringLiteral("UPDATE TAB_NFE_CFG SET CM_ID_CSC = '000001', CM_CSC = ?, CM_VER_NFCE = '4.00', "
                                      "CM_TIP_AMB_NFCE = '2', CM_IMP_NFCE = 'BOB80', CM_PERG_EMAIL_NFCE = 'N'"),
                   {Instalacao::Cifra(QStringLiteral("CSC-DE-TESTE-0123456789"))});
        LinhaBanco(dm, QStringLiteral("UPDATE TAB_CON_FIG SET CM_PEDE_SV_NFE = 'N'"));
        TFrmNovoModuloNFE& modulo = CriaModuloNFE(dm, msg);
        modulo.ExibeRetorno = [](TFrmMsgRetornoNFE&) {};
        modulo.CarregarConfiguracoes();
        modulo.ZvNFe1().WebServices().Retorno().Esperar = [](int) {};

        std::vector<double> tempos, temposComRelay, cpus;
        for (int i = 0; i <= rodadas; ++i) {
            vigia.passo = "making the run's invoice";
            vigia.rodada = i;
            const int iFat = FaturaDeOrdemPaga(dm, i, kPecas);
            TImpressoraRede impressora(1);
            LinhaBanco(dm, QStringLiteral("UPDATE TAB_NFE_CFG SET CM_CMH_IMP_BOB = ?"), {impressora.Caminho()});
            msg.ditas.clear();

            // The NFC-e window, as soon as it shows: "Transmitir", the receipt at the printer, closed.
            bool bMostrada = false, bImpresso = false;
            QString sFalhaJanela;
            double fimMs = 0, fimCpuMs = 0;
            QElapsedTimer t;
            QTimer quandoAbrir;
            quandoAbrir.setInterval(0);
            QObject::connect(&quandoAbrir, &QTimer::timeout, [&] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (!w->isVisible() || QByteArray(w->metaObject()->className()) != "TFrmPrepNFCe")
                        continue;
                    quandoAbrir.stop();
                    bMostrada = true;
                    vigia.passo = "the NFC-e window's \"Transmitir\"";
                    auto* transmitir = w->findChild<QPushButton*>(QStringLiteral("BtnTransmitir"));
                    if (!transmitir) {
                        sFalhaJanela = QStringLiteral("the NFC-e window has no \"Transmitir\" (BtnTransmitir)");
                    } else {
                        // The window makes its own module: the reply window and the poll's wait
                        // are skipped on that one too.
                        if (FrmNovoModuloNFE) {
                            FrmNovoModuloNFE->ExibeRetorno = [](TFrmMsgRetornoNFE&) {};
                            FrmNovoModuloNFE->ZvNFe1().WebServices().Retorno().Esperar = [](int) {};
                        }
                        transmitir->click();
                        vigia.passo = "the receipt's bytes at the printer";
                        bImpresso = !impressora.Documentos().value(0).isEmpty();
                        fimMs = t.nsecsElapsed() / 1e6;
                        fimCpuMs = cpuMs();
                    }
                    if (auto* d = qobject_cast<QDialog*>(w))
                        d->reject();
                    return;
                }
            });
            quandoAbrir.start();
            const double esperaAntes = relay.EsperaMs();
            const double esperaSoAutoridadeAntes = relay.EsperaSoAutoridadeMs();
            vigia.passo = "receiving's \"NFC-e \"";
            const double inicioCpuMs = cpuMs();
            t.start();
            TNFCeFatura(dm).Prepara(iFat);
            quandoAbrir.stop();
            if (!bMostrada)
                falha(QStringLiteral("the NFC-e window was not shown for the invoice (its document not made?): ") + msg.Ditas());
            if (!sFalhaJanela.isEmpty())
                falha(sFalhaJanela);
            if (!bImpresso)
                falha(QStringLiteral("no receipt reached the printer: ") + msg.Ditas());
            const QString status = LinhaBanco(dm, QStringLiteral("SELECT FIRST 1 l.CM_STA_TUS FROM TAB_CTR_NFCE c JOIN TAB_LOTE_DANFE l "
                                                                 "ON l.CM_COD_DANFE = c.CM_COD_DANFE WHERE c.CM_COD_FATURA = ?"),
                                              {iFat})
                                       .value(QStringLiteral("CM_STA_TUS"))
                                       .toString()
                                       .trimmed();
            if (status != QLatin1String("AT"))
                falha(QStringLiteral("the NFC-e was not authorised (status \"%1\"): ").arg(status) + msg.Ditas());
            if (i > 0) {
                tempos.push_back(fimMs - (relay.EsperaMs() - esperaAntes));
                temposComRelay.push_back(fimMs - (relay.EsperaSoAutoridadeMs() - esperaSoAutoridadeAntes));
                cpus.push_back(fimCpuMs - inicioCpuMs);
            }
        }
        LiberaModuloNFE();
        saida << LinhaMediana(QStringLiteral("NFC-e of %1 items from \"NFC-e \" to its receipt at the printer, "
                                             "the authority's time left out")
                                  .arg(kPecas),
                              tempos, kAlvoMs)
              << "\n";
        // The program's own processor time over the same span (every thread of it, the engine's
        // included; the loopback authority runs in it too): what the load cannot lengthen.
        std::sort(cpus.begin(), cpus.end());
        std::sort(temposComRelay.begin(), temposComRelay.end());
        saida << QStringLiteral("  with the relay's own hops counted as the program's: median %1 ms\n")
                     .arg(temposComRelay.empty() ? 0.0 : temposComRelay[temposComRelay.size() / 2], 0, 'f', 1);
        saida << QStringLiteral("  its processor time (every thread of the process): median %1 ms\n")
                     .arg(cpus.empty() ? 0.0 : cpus[cpus.size() / 2], 0, 'f', 1);
        codigo = 0;
    } catch (const std::exception& e) {
        saida << "failed: " << e.what() << "\n";
    }
    saida.flush();
    return codigo;
}
