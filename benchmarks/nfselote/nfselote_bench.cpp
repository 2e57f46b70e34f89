// The NFS-e batch benchmark program.
//   nfselote_bench [runs]
// First a city's settings: Fortaleza (one host) and Feira de Santana (per-city addresses) loaded
// in turn from the shipped files, timed per load. Then a batch: 50 RPS of one service each for
// WebISS written by TNFSeW, the send message built by TNFSeG around them and the whole batch
// checked against the shipped WebISS schema (libxml2). The first run warms up and is not counted.
#include "../comum/Cronometro.h"

#include "core/Codificacao.h"
#include "dfe/componente/DFeBase.h"
#include "dfe/core/Decimal4.h"
#include "dfe/nfse/ConfiguracoesNFSe.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeG.h"
#include "dfe/nfse/NFSeW.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "dfe/ssl/DFeSSL.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

using namespace zvnfs;

namespace {
QTextStream saida(stdout);
constexpr int kRps = 50;

class TComponenteLote : public TZvDFe {
public:
    TConfiguracoesNFSe& Conf() { return static_cast<TConfiguracoesNFSe&>(Configuracoes()); }

protected:
    std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override { return std::make_unique<TConfiguracoesNFSe>(this); }
};
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rodadas = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 51;
    bool falhou = false;

    TComponenteLote comp;
    TGeralConfNFSe& geral = comp.Conf().Geral();
    const TCronometragem cfg = Cronometra(rodadas, [&](int i) {
        geral.SetCodigoMunicipio(i % 2 ? 2304400 : 2910800);
        if (geral.ConfigURL().ProRecepcaoLoteRPS.isEmpty())
            falhou = true;
        return 1.0;
    });
    saida << LinhaCronometragem(QStringLiteral("a city's NFS-e settings loaded"), cfg) << Alvo(cfg, 5.0) << "\n";

    QTemporaryDir pasta;
    if (!InstalarSchemasNFSe(pasta.path())) {
        saida << "the schemas could not be put in " << pasta.path() << "\n";
        return 1;
    }
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsXmlSec);
    const TCronometragem lote = Cronometra(rodadas, [&](int) {
        QString notas;
        for (int i = 1; i <= kRps; ++i) {
            TNFSe n;
            n.IdentificacaoRps.Numero = QString::number(1000 + i);
            n.IdentificacaoRps.Serie = QStringLiteral("A");
            n.DataEmissao = 46370.5;
            n.Prestador.Cnpj = QStringLiteral("11222333000181");
            n.Prestador.InscricaoMunicipal = QStringLiteral("12345");
            n.Servico.Valores.ValorServicos = TDecimal4::DeDouble(100 + i);
            n.Servico.Valores.BaseCalculo = TDecimal4::DeDouble(100 + i);
            n.Servico.ItemListaServico = QStringLiteral("14.01");
            n.Servico.CodigoTributacaoMunicipio = QStringLiteral("1401");
            n.Servico.Discriminacao = QStringLiteral("Troca de óleo e filtro, RPS %1").arg(i);
            n.Servico.CodigoMunicipio = QStringLiteral("2910800");
            n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("11144477735");
            n.Tomador.RazaoSocial = QStringLiteral("Cliente %1").arg(i);
            TNFSeW w(n);
            w.ApplyLayOutXML(TLayOutXML::loABRASFv1);
            TNFSeWClass& e = w.NFSeWClass();
            e.Provedor = TnfseProvedor::proWebISS;
            e.URL = QStringLiteral("http://www.abrasf.org.br/nfse");
            e.Identificador = QStringLiteral("Id");
            w.GerarXml();
            notas += Codificacao::DeWindows1252(e.Gerador.ArquivoFormatoXML); // the writer's code page
        }
        TNFSeG g;
        g.Provedor = TnfseProvedor::proWebISS;
        g.Identificador = QStringLiteral("Id");
        g.NumeroLote = QStringLiteral("1412261");
        g.SetCNPJ(QStringLiteral("11222333000181"));
        g.IM = QStringLiteral("12345");
        g.QtdeNotas = kRps;
        g.Notas = notas;
        const QString msg = QStringLiteral("<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse\">") +
                            g.Gera_DadosMsgEnviarLote() + QStringLiteral("</EnviarLoteRpsEnvio>");
        QString erro;
        if (!ValidarLoteNFSe(ssl, TnfseProvedor::proWebISS, msg.toUtf8(), pasta.path(), erro)) {
            falhou = true;
            saida << erro << "\n";
        }
        return 1.0;
    });
    saida << LinhaCronometragem(QStringLiteral("a batch of %1 WebISS RPS written, built and schema-checked").arg(kRps), lote)
          << Alvo(lote, 150.0) << "\n";
    saida.flush();
    return falhou ? 1 : 0;
}
