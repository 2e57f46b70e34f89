// The NFS-e benchmark program.
//   nfse_bench [runs]
// Each run writes one RPS of 20 services for proABRASFv2 (TNFSeW), checks it inside its send frame
// against the shipped ABRASF 2.02 schema (libxml2, the schema parsed once per process, as the
// engine keeps it) and reads it back into another note (TNFSeR). The first run warms up and is not
// counted. Then the municipality lookups: a round of a code to its name, its SIAFI code and back,
// over a spread of codes, timed per lookup.
#include "../comum/Cronometro.h"

#include "dfe/core/Leitor.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfse/Municipios.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeR.h"
#include "dfe/nfse/TabelaMunicipios.h"
#include "dfe/nfse/NFSeW.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "dfe/ssl/DFeSSL.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTextStream>

using namespace zvnfs;

namespace {
QTextStream saida(stdout);

constexpr int kServicos = 20;

void PreencheNota(TNFSe& n)
{
    n.IdentificacaoRps.Numero = QStringLiteral("4521");
    n.IdentificacaoRps.Serie = QStringLiteral("A1");
    n.DataEmissao = ZvUtil::DateTimeToDays(QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
    n.Competencia = QStringLiteral("2026-12-14T10:30:00");
    n.Prestador.Cnpj = QStringLiteral("11222333000181");
    n.Prestador.InscricaoMunicipal = QStringLiteral("12345");
    TDadosServico& s = n.Servico;
    QString descricao;
    double total = 0;
    for (int i = 1; i <= kServicos; ++i) {
        const double valor = 50.0 + i;
        total += valor;
        descricao += QStringLiteral("%1 - Serviço de oficina número %1: R$ %2;").arg(i).arg(valor, 0, 'f', 2);
    }
    s.Valores.ValorServicos = TDecimal4::DeDouble(total);
    s.Valores.BaseCalculo = TDecimal4::DeDouble(total);
    s.Valores.Aliquota = TDecimal4::DeDouble(5);
    s.Valores.ValorIss = TDecimal4::DeDouble(total * 0.05);
    s.ItemListaServico = QStringLiteral("14.01");
    s.CodigoTributacaoMunicipio = QStringLiteral("1401");
    s.Discriminacao = descricao;
    s.CodigoMunicipio = QStringLiteral("4106902");
    s.MunicipioIncidencia = 4106902;
    n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("11144477735");
    n.Tomador.RazaoSocial = QStringLiteral("João da Silva");
    n.Tomador.Endereco.Endereco = QStringLiteral("Rua das Flores");
    n.Tomador.Endereco.Numero = QStringLiteral("100");
    n.Tomador.Endereco.CodigoMunicipio = QStringLiteral("4106902");
    n.Tomador.Endereco.UF = QStringLiteral("PR");
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rodadas = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 101;
    QTemporaryDir pasta;
    if (!InstalarSchemasNFSe(pasta.path())) {
        saida << "the schemas could not be put in " << pasta.path() << "\n";
        return 1;
    }
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsXmlSec);
    TNFSe nota;
    PreencheNota(nota);
    bool falhou = false;
    const TCronometragem c = Cronometra(rodadas, [&](int) {
        TNFSeW w(nota);
        w.ApplyLayOutXML(TLayOutXML::loABRASFv2);
        TNFSeWClass& e = w.NFSeWClass();
        e.Provedor = TnfseProvedor::proABRASFv2;
        e.URL = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");
        e.Identificador = QStringLiteral("Id");
        if (!w.GerarXml())
            falhou = true;
        QString msg;
        if (!ValidarRpsNFSe(ssl, TnfseProvedor::proABRASFv2, e.Gerador.ArquivoFormatoXML, pasta.path(), msg)) {
            falhou = true;
            saida << msg << "\n";
        }
        TNFSe lida;
        TNFSeR r(lida);
        r.Provedor = TnfseProvedor::proABRASFv2;
        r.Leitor.Arquivo = e.Gerador.ArquivoFormatoXML;
        if (!r.LerXml() || lida.Servico.Discriminacao.isEmpty()) {
            falhou = true;
            saida << r.MsgErro << "\n";
        }
        return 1.0;
    });
    const QString nome =
        QStringLiteral("ABRASF v2 RPS of %1 services written, schema-checked and read back").arg(kServicos);
    saida << LinhaCronometragem(nome, c) << Alvo(c, 10.0) << "\n";

    // Municipality lookups: 3 per municipality of the table (name, municipal code, and that code
    // back to the IBGE code), per lookup.
    QList<qint32> codigos;
    for (const TMunicipioNFSe& municipio : TabelaMunicipios())
        codigos << municipio.Codigo;
    qsizetype achados = 0;
    const TCronometragem m = Cronometra(rodadas, [&](int) {
        for (qint32 codigo : codigos) {
            const QString nomeCidade = CityCodeToCityName(codigo);
            const QString siafi = CityCodeToMunicipalCode(codigo);
            achados += nomeCidade.size() + (siafi.isEmpty() ? 0 : MunicipalCodeToCityCode(siafi).size());
        }
        return 1.0;
    });
    const double porConsulta = m.tempos[m.tempos.size() / 2] * 1000.0 / (3.0 * codigos.size());
    saida << QStringLiteral("municipality lookup: median %1 µs per lookup (%2 lookups a run, %3 runs)%4\n")
                 .arg(porConsulta, 0, 'f', 3)
                 .arg(3 * codigos.size())
                 .arg(m.tempos.size())
                 .arg(porConsulta <= 1.0 ? QStringLiteral("  [within the 1 µs target]")
                                         : QStringLiteral("  [OVER the 1 µs target]"));
    if (achados == 0)
        falhou = true;
    saida.flush();
    return falhou ? 1 : 0;
}
