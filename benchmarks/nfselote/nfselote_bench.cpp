// The NFS-e batch benchmark program.
//   nfselote_bench <pfx> <password> [runs]
// First a city's settings: Fortaleza (one host) and Feira de Santana (per-city addresses) loaded
// in turn from the shipped files, timed per load. Then a batch for Feira de Santana (WebISS) as
// the engine makes it: 50 RPS of one service each written through the note list (signed when
// the provider's settings sign RPS), the send message built by TNFSeG around them, the batch
// signed with the A1 certificate and checked against the shipped WebISS schema (libxml2). The
// first run warms up and is not counted.
#include "../comum/Cronometro.h"

#include "core/Codificacao.h"
#include "dfe/componente/DFeBase.h"
#include "dfe/core/Decimal4.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/nfse/ConfiguracoesNFSe.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeG.h"
#include "dfe/nfse/NFSeW.h"
#include "dfe/nfse/NotasFiscaisNFSe.h"
#include "dfe/nfse/ZvNFSe.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "dfe/ssl/DFeSSL.h"

#include <QCoreApplication>

#include <algorithm>
#include <stdexcept>
#include <QTemporaryDir>
#include <QTextStream>

using namespace zvnfs;

namespace {
QTextStream saida(stdout);
constexpr int kRps = 50;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        saida << "usage: nfselote_bench <pfx> <password> [runs]\n";
        return 2;
    }
    const int rodadas = argc > 3 ? std::max(2, QString::fromLatin1(argv[3]).toInt()) : 51;
    bool falhou = false;

    TZvNFSe zv;
    TConfiguracoesNFSe& conf = zv.Configuracoes();
    TGeralConfNFSe& geral = conf.Geral();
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
    geral.SetSSLLib(libOpenSSL);
    geral.Salvar = false;
    conf.Arquivos().Salvar = false;
    conf.Arquivos().SetPathSalvar(pasta.path());
    conf.Certificados().SetArquivoPFX(QString::fromLocal8Bit(argv[1]));
    conf.Certificados().SetSenha(argv[2]);
    // One provider's batch: its RPS signed when its settings say so, the batch always.
    const auto mede = [&](int cidade, const QString& raiz, const QString& abertura, const QString& nome) {
        geral.SetCodigoMunicipio(cidade);
        TFamiliaSchemaNFSe familia;
        FamiliaSchemaNFSe(geral.Provedor(), familia);
        const QString schema = pasta.path() + QLatin1Char('/') + familia.Pasta + QLatin1Char('/') + familia.Arquivo;
        TNotasFiscais& notas = zv.NotasFiscais();
        notas.NumeroLote = QStringLiteral("1412261");
        const TCronometragem lote = Cronometra(rodadas, [&](int) {
            notas.Clear();
            for (int i = 1; i <= kRps; ++i) {
                TNFSe& n = notas.Add().NFSe();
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
                n.Servico.CodigoMunicipio = QString::number(cidade);
                n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("11144477735");
                n.Tomador.RazaoSocial = QStringLiteral("Cliente %1").arg(i);
            }
            notas.Assinar(geral.ConfigAssinar().RPS);
            QString rps;
            for (int i = 0; i < notas.Count(); ++i)
                rps += QString::fromUtf8(ZvUtil::RemoveXmlDeclaration(notas[i].XMLAssinado()));
            TNFSeG g;
            g.Provedor = geral.Provedor();
            g.Identificador = geral.ConfigGeral().Identificador;
            g.NumeroLote = notas.NumeroLote;
            g.SetCNPJ(QStringLiteral("11222333000181"));
            g.IM = QStringLiteral("12345");
            g.QtdeNotas = kRps;
            g.Notas = rps;
            const QString msg = abertura + g.Gera_DadosMsgEnviarLote() + QStringLiteral("</") + raiz + QLatin1Char('>');
            try {
                const QByteArray assinado =
                    notas.AssinarLote(msg.toUtf8(), raiz, QStringLiteral("LoteRps"), true);
                notas.ValidarLote(assinado, schema);
                if (!assinado.contains(QByteArray("</Signature></") + raiz.toUtf8() + '>'))
                    throw std::runtime_error("the batch was not signed");
            } catch (const std::exception& e) {
                falhou = true;
                saida << TZvDFe::MensagemDe(e) << "\n";
            }
            return 1.0;
        });
        saida << LinhaCronometragem(nome, lote) << Alvo(lote, 150.0) << "\n";
    };
    mede(2910800, QStringLiteral("EnviarLoteRpsEnvio"),
         QStringLiteral("<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse\">"),
         QStringLiteral("a batch of %1 WebISS RPS written, built, signed and schema-checked").arg(kRps));
    mede(4204608, QStringLiteral("e:EnviarLoteRpsEnvio"),
         QStringLiteral("<e:EnviarLoteRpsEnvio xmlns:e=\"http://www.betha.com.br/e-nota-contribuinte-ws\">"),
         QStringLiteral("a batch of %1 Betha RPS written, each RPS and the batch signed, schema-checked").arg(kRps));
    saida.flush();
    return falhou ? 1 : 0;
}
