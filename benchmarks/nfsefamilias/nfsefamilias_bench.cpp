// The NFS-e families benchmark program.
//   nfsefamilias_bench [runs]
// For each of Betha, Ginfes and SigCorp (Londrina), a database of the tests' model (the NF-e
// fixtures' company moved to the family's city, its settings row with the company's test
// certificate, a taker with a complete register) and the loopback provider in this process: for
// Betha the tests' provider in Betha mode (it numbers the notes and refuses an RPS sent twice),
// for Ginfes the family's recorded replies (lote accepted, situation 4, the note) over the same
// HTTPS server, for SigCorp the plain-http service of Londrina's test host on a thread of its own.
// Each run saves a new RPS for a new order (untimed), then times "Emitir" to "EM": the checks, the
// numbers taken, the lote signed and sent (Betha, Ginfes: then the lote's situation and the RPS
// consulted) or the note asked (SigCorp), the replies read and the RPS stored. The providers
// answer at once. The first run warms up (certificate, TLS context) and is not counted.
#include "../comum/Cronometro.h"

#include "support/Ambiente.h"
#include "support/EmpresaNFSeFamilias.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/JanelasNFSeMudas.h"
#include "support/PkiFiscal.h"
#include "support/ProvedorGinfes.h"
#include "support/RespostasBetha.h"
#include "support/ServidorHttp.h"
#include "support/ServidorSoap.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "fiscal/nfse/BethaPrep.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/SigCorpPrep.h"
#include "ui/Aplicacao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <exception>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

constexpr double kAlvoMs = 150;


struct TMedidaFamilia {
    std::vector<double> tempos;
    int emitidas = 0;
};

// An order of 1000,00 in services for the taker, closed.
void ordemFamilias(TDMPrincipal& dm, int os)
{
    FixturaNFe::Ordem(dm, os);
    FixturaNFe::ServicoOrdem(dm, os * 10 + 1, os, FixturaNFe::kServicoOrdem, QStringLiteral("ALN"), 1, 1000, 1000);
    FixturaNFe::FechaOrdem(dm, os, 0);
}

// A new RPS of the order through the family's preparation and its "Salvar".
template <typename TPrep>
void salvaRpsFamilias(TPrep& prep, int os)
{
    prep.iCodOs = os;
    prep.iCodCli = FixturaNFe::kClienteOrdem;
    prep.dTotSv = 1000;
    prep.Abre(-1);
    if (!prep.Salva())
        throw std::runtime_error("RPS not saved");
}

// Runs + 1 presses of "Emitir", each on a new RPS saved by salva(os) untimed; emite() is timed
// and answers whether the RPS ended "EM".
TMedidaFamilia medeFamilias(TTesteBanco& banco, int rodadas, const std::function<void(int)>& salva, const std::function<bool()>& emite)
{
    TMedidaFamilia m;
    for (int i = 0; i <= rodadas; ++i) {
        const int os = 1000 + i;
        ordemFamilias(*banco.dm, os);
        salva(os);
        banco.msg.ditas.clear();
        QElapsedTimer t;
        t.start();
        const bool ok = emite();
        const double ms = t.nsecsElapsed() / 1e6;
        m.emitidas += ok ? 1 : 0;
        if (i > 0)
            m.tempos.push_back(ms);
    }
    std::sort(m.tempos.begin(), m.tempos.end());
    return m;
}

TMedidaFamilia medeBetha(int rodadas, bool bGinfes)
{
    TTesteBanco banco;
    TDMPrincipal& dm = *banco.dm;
    FixturaNFe::BaseOrdem(dm);
    EmpresaNFSeFamilias::CidadeBetha(dm, bGinfes, FixturaNFe::kClienteOrdem);
    FixturaEmissao::Prepara(dm, 1);
    EmpresaNFSeFamilias::ConfiguracaoBetha(dm, QString::fromLatin1(bGinfes ? EmpresaNFSeFamilias::kMunicipioGinfes
                                                                            : EmpresaNFSeFamilias::kMunicipioBetha));
    const TPkiFiscal& pki = PkiFiscal();
    const TServidorSoap::Opcoes opcoes{pki.servidorPem, pki.servidorChave, pki.caPem};
    TProvedorGinfes betha(opcoes, TProvedorGinfes::TFamilia::Betha);
    TServidorSoap ginfes(opcoes);
    ginfes.Responde("/ServiceGinfesImpl", [](const TServidorSoap::Pedido& p) {
        const QByteArray op = RespostasBetha::OperacaoGinfes(p.corpo);
        if (op == "RecepcionarLoteRpsV3")
            return RespostasBetha::Ginfes(op, RespostasBetha::LoteAceito());
        if (op == "ConsultarSituacaoLoteRpsV3")
            return RespostasBetha::Ginfes(op, RespostasBetha::Situacao("4"));
        if (op == "ConsultarNfsePorRpsV3")
            return RespostasBetha::Ginfes(op, RespostasBetha::NotaEmitida("91", "https://homologacao.ginfes.com.br/nota?x=1"));
        return TServidorSoap::Resposta{500, "<html><body>?</body></html>", "text/html"};
    });
    EmpresaNFSeFamilias::HostsBetha(bGinfes ? QStringLiteral("127.0.0.1:%1").arg(ginfes.Porta()) : betha.Host());
    TJanelasNFSeMudas caixas;
    std::unique_ptr<TPrepNFSeBetha> prep;
    const TMedidaFamilia m = medeFamilias(
        banco, rodadas,
        [&](int os) {
            prep = std::make_unique<TPrepNFSeBetha>(dm, caixas, bGinfes, &banco.msg);
            prep->Cliente().MostraPagina = [](const QString&) { return true; };
            salvaRpsFamilias(*prep, os);
        },
        [&] {
            banco.msg.respostas = {true, false}; // emit, no print
            prep->Emitir();
            return prep->Texto(QStringLiteral("CM_SITU_RPS")).trimmed() == QLatin1String("EM");
        });
    if (!bGinfes && betha.Aceitos().size() != rodadas + 1)
        throw std::runtime_error("the Betha provider did not accept every RPS once");
    return m;
}

TMedidaFamilia medeSigCorp(int rodadas)
{
    TTesteBanco banco;
    TDMPrincipal& dm = *banco.dm;
    FixturaNFe::BaseOrdem(dm);
    EmpresaNFSeFamilias::CidadeSigCorp(dm, FixturaNFe::kClienteOrdem);
    EmpresaNFSeFamilias::ConfiguracaoSigCorp(dm);
    // Londrina's test host, plain http, served on a thread of its own: the client blocks on it.
    QThread linha;
    auto* servidor = new TServidorHttp;
    servidor->Responde("/ws/v1_03/sigiss_ws.php", {200, RespostasSigCorp::Retorno("1", "5")});
    Instalacao::GravaConfig(QStringLiteral("NFSe/SigCorp/Host/%1T").arg(QString::fromLatin1(EmpresaNFSeFamilias::kMunicipioLondrina)),
                            QStringLiteral("127.0.0.1:%1").arg(servidor->Porta()));
    servidor->moveToThread(&linha);
    linha.start();
    TJanelasNFSeMudas caixas;
    std::unique_ptr<TPrepNFSeSigCorp> prep;
    TMedidaFamilia m;
    try {
        m = medeFamilias(
            banco, rodadas,
            [&](int os) {
                prep = std::make_unique<TPrepNFSeSigCorp>(dm, caixas, &banco.msg);
                salvaRpsFamilias(*prep, os);
            },
            [&] {
                banco.msg.respostas = {true, true, false}; // emit, the password over plain http, no print
                prep->Emitir();
                prep->Carrega(prep->CodRps());
                return prep->Texto(QStringLiteral("CM_STA_TUS")).trimmed() == QLatin1String("EM");
            });
    } catch (...) {
        linha.quit();
        linha.wait();
        delete servidor;
        throw;
    }
    linha.quit();
    linha.wait();
    delete servidor;
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    TAplicacao app(argc, argv);
    QTextStream saida(stdout);
    const int pedidas = QApplication::arguments().value(1).toInt();
    const int rodadas = pedidas > 0 ? pedidas : 31;
    bool tudo = true;
    try {
        const struct {
            const char* nome;
            std::function<TMedidaFamilia()> mede;
        } familias[] = {
            {"Betha", [&] { return medeBetha(rodadas, false); }},
            {"Ginfes", [&] { return medeBetha(rodadas, true); }},
            {"SigCorp (Londrina)", [&] { return medeSigCorp(rodadas); }},
        };
        for (const auto& f : familias) {
            const TMedidaFamilia m = f.mede();
            saida << LinhaMediana(QStringLiteral("%1 NFS-e, \"Emitir\" to \"EM\"").arg(QString::fromLatin1(f.nome)), m.tempos, kAlvoMs)
                  << QStringLiteral("; %1 of %2 issued").arg(m.emitidas).arg(rodadas + 1) << Qt::endl;
            tudo = tudo && m.emitidas == rodadas + 1;
        }
        return tudo ? 0 : 1;
    } catch (const std::exception& e) {
        saida << "failed: " << e.what() << Qt::endl;
        return 1;
    }
}
