// The emission benchmark program.
//   emissao_bench [runs]
// A database of the tests' model (company, settings, parties), the loopback authority on a thread
// of its own in this process and the emission module loaded as the tests load it. Each run makes
// a prepared NF-e of 50 product items (untimed), then times EnviaNFE on it: the document built
// from its rows, signed, checked by its schema, stored, sent over TLS, the receipt polled and the
// answer recorded (batch row, nfeProc, protocol row, reply window made and recorded). The first
// run warms up (certificate, schemas, TLS contexts) and is not counted.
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

        std::vector<double> tempos;
        int nAutorizadas = 0;
        for (int i = 0; i <= rodadas; ++i) {
            const EnvioNFeTeste::TNotaPreparada nota = EnvioNFeTeste::NotaPreparada(dm, kItens, 1000 + i);
            modulo.bNFeAutorizada = false;
            QElapsedTimer t;
            t.start();
            const bool ok = FixturaEmissao::Envia(modulo, nota.idLote, nota.iCodDanfe).bOk;
            const double ms = t.nsecsElapsed() / 1e6;
            if (ok && modulo.bNFeAutorizada)
                ++nAutorizadas;
            else if (i == 0 && !banco.msg.ditas.isEmpty())
                saida << "first run not authorised: " << banco.msg.ditas.last().texto << "\n";
            if (i > 0)
                tempos.push_back(ms);
        }
        LiberaModuloNFE();
        std::sort(tempos.begin(), tempos.end());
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
                     .arg(rodadas + 1)
              << Alvo(c, kAlvoMs) << "\n";
        saida.flush();
        return nAutorizadas == rodadas + 1 ? 0 : 1;
    } catch (const std::exception& e) {
        saida << "failed: " << e.what() << "\n";
        return 1;
    }
}
