// The emission benchmark program.
//   emissao_bench [runs]
// A database of the tests' model (company, settings, parties), the loopback authority on a thread
// of its own in this process and the emission module loaded as the tests load it. Each run makes
// a prepared NF-e of 50 product items (untimed), then times EnviaNFE on it: the document built
// from its rows, signed, checked by its schema, stored, sent over TLS, the receipt polled and the
// answer recorded (batch row, nfeProc, protocol row, reply window made and recorded). The first
// run warms up (certificate, schemas, TLS contexts) and is not counted. Each run is followed by
// the same send answered with a receipt (its verdict at the receipt's consult), timed beside it:
// the synchronous send saves that exchange, so its median must be the lower.
// What to look at when the figure is over: the assembly's reading of the prepared rows, the
// schema validation (the schema parsed once per process, the signed text's tree the signer's
// own), the signing, and the TLS handshakes (one per call: the send and each receipt consult;
// the trusted roots read once per process).
#include "../comum/Cronometro.h"

#include "EnvioNFeTeste.h"
#include "support/Ambiente.h"
#include "support/AutoridadeNFe.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"

#include "dfe/componente/Configuracoes.h"
#include "fiscal/nfe/emissao/FrmMsgRetornoNFE.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "dfe/nfe/NFeRecepcao.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "ui/Aplicacao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <exception>
#include <vector>

namespace {
constexpr int kItens = 50;
constexpr double kAlvoMs = 150;
} // namespace

int main(int argc, char** argv)
{
    TAplicacao app(argc, argv);
    QTextStream saida(stdout);
    const int rodadas = std::max(1, QApplication::arguments().value(1).toInt() > 0 ? QApplication::arguments().value(1).toInt() : 31);
    try {
        TTesteBanco banco;
        TDMPrincipal& dm = *banco.dm;
        FixturaNFe::Base(dm);
        TAutoridadeNFe autoridade;
        FixturaEmissao::Prepara(dm, autoridade.Porta());
        TFrmNovoModuloNFE& modulo = CriaModuloNFE(dm, banco.msg);
        int nRetornos = 0;
        modulo.ExibeRetorno = [&](TFrmMsgRetornoNFE&) { ++nRetornos; };
        modulo.CarregarConfiguracoes();
        modulo.ZvNFe1().WebServices().Retorno().Esperar = [](int) {};

        // Side by side, run after run: the synchronous send (the verdict in its own reply) and
        // the same send answered with a receipt whose consult brings the verdict, one more
        // exchange; the synchronous one must be the faster by about that exchange.
        std::vector<double> tempos, temposRecibo;
        int nAutorizadas = 0, nNumero = 1000;
        const auto envia = [&](bool bRecibo, int i, std::vector<double>& v) {
            const EnvioNFeTeste::TNotaPreparada nota = EnvioNFeTeste::NotaPreparada(dm, kItens, nNumero++);
            if (bRecibo) {
                TAutoridadeNFe::Roteiro r;
                r.bRecibo = true;
                autoridade.Proxima(r);
            }
            QElapsedTimer t;
            t.start();
            const TResultadoEnvioNFe envio = FixturaEmissao::Envia(modulo, nota.idLote, nota.iCodDanfe);
            const double ms = t.nsecsElapsed() / 1e6;
            if (envio.bOk && envio.bAutorizada)
                ++nAutorizadas;
            else if (i == 0 && !banco.msg.ditas.isEmpty())
                saida << "first run not authorised: " << banco.msg.ditas.last().texto << "\n";
            if (i > 0)
                v.push_back(ms);
        };
        for (int i = 0; i <= rodadas; ++i) {
            envia(false, i, tempos);
            envia(true, i, temposRecibo);
        }
        LiberaModuloNFE();
        std::sort(tempos.begin(), tempos.end());
        std::sort(temposRecibo.begin(), temposRecibo.end());
        const int nConsultas = autoridade.Pedidos(QStringLiteral("retAutorizacao"));
        TCronometragem c;
        c.tempos = tempos;
        saida << QStringLiteral("NF-e of %1 items built, signed, sent and recorded: median %2 ms  min %3 ms  max %4 ms  "
                                "(%5 runs; %6 of %7 sends authorised)")
                     .arg(kItens)
                     .arg(tempos[tempos.size() / 2], 0, 'f', 1)
                     .arg(tempos.front(), 0, 'f', 1)
                     .arg(tempos.back(), 0, 'f', 1)
                     .arg(rodadas)
                     .arg(nAutorizadas)
                     .arg(2 * (rodadas + 1))
              << Alvo(c, kAlvoMs) << "\n";
        const double dSinc = tempos[tempos.size() / 2], dRecibo = temposRecibo[temposRecibo.size() / 2];
        saida << QStringLiteral("the same send answered with a receipt and its consult: median %1 ms  min %2 ms  max %3 ms "
                                "(%4 consults)\n")
                     .arg(dRecibo, 0, 'f', 1)
                     .arg(temposRecibo.front(), 0, 'f', 1)
                     .arg(temposRecibo.back(), 0, 'f', 1)
                     .arg(nConsultas);
        saida << QStringLiteral("synchronous - with receipt: %1 ms (target: below 0, the exchange saved) %2\n")
                     .arg(dSinc - dRecibo, 0, 'f', 1)
                     .arg(dSinc < dRecibo ? QStringLiteral("ok") : QStringLiteral("OVER"));
        saida.flush();
        return nAutorizadas == 2 * (rodadas + 1) ? 0 : 1;
    } catch (const std::exception& e) {
        saida << "failed: " << e.what() << "\n";
        return 1;
    }
}
