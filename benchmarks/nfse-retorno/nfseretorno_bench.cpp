// The NFS-e reply benchmark program.
//   nfseretorno_bench [runs] [notes]
// Each run reads one consult reply of 1,600 issued notes (by default) into the engine's note list
// (TRetornoNFSe), for each family of the table: every note read, its values and its XML as
// received kept. The first run warms up and is not counted. The target: a reply of 1,600 notes
// read in under 1 s.
#include "../comum/Cronometro.h"

#include "dfe/core/Leitor.h"
#include "dfe/nfse/RetornoNFSe.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace zvnfs;

namespace {
// Builds one synthetic reply per provider family and times how long the note list takes to parse
// it. For each row of kFamilias, main joins the opening, one filled-in note template per note and
// the closing, converts the result once, and hands Cronometra a lambda that parses that same text
// each time. The lambda also checks the result, and a failure in one family sets a flag shared by
// all of them. The remaining families still run, and the flag only decides the exit code at the
// end.
QTextStream saida(stdout);

// The three XML pieces are halves and filling of a single document: abre leaves its elements open,
// nota is a complete element repeated in between, and fecha must close exactly what abre opened.
struct TFamilia {
    const char* nome;
    TnfseProvedor provedor;
    const char* abre;
    const char* nota; // %1 the note's number, %2 its RPS's
    const char* fecha;
};

// Notes as their providers send them, with the groups a shop's note carries.
const TFamilia kFamilias[] = {
    {"Ginfes (prefixed ABRASF)", TnfseProvedor::proGINFES,
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ns3:ConsultarLoteRpsResposta "
     "xmlns:ns3=\"http://www.ginfes.com.br/servico_consultar_lote_rps_resposta_v03.xsd\" "
     "xmlns:ns4=\"http://www.ginfes.com.br/tipos_v03.xsd\"><ns3:NumeroLote>77</ns3:NumeroLote>"
     "<ns3:Protocolo>PROT-9</ns3:Protocolo><ns3:ListaNfse>",
     "<ns3:CompNfse><ns4:Nfse><ns4:InfNfse Id=\"n%1\"><ns4:Numero>%1</ns4:Numero>"
     "<ns4:CodigoVerificacao>CV%1</ns4:CodigoVerificacao><ns4:DataEmissao>2026-12-14T10:30:00</ns4:DataEmissao>"
     "<ns4:IdentificacaoRps><ns4:Numero>%2</ns4:Numero><ns4:Serie>A</ns4:Serie><ns4:Tipo>1</ns4:Tipo>"
     "</ns4:IdentificacaoRps><ns4:NaturezaOperacao>1</ns4:NaturezaOperacao>"
     "<ns4:OptanteSimplesNacional>2</ns4:OptanteSimplesNacional><ns4:Servico><ns4:Valores>"
     "<ns4:ValorServicos>1500.00</ns4:ValorServicos><ns4:IssRetido>2</ns4:IssRetido><ns4:ValorIss>75.00</ns4:ValorIss>"
     "<ns4:BaseCalculo>1500.00</ns4:BaseCalculo><ns4:Aliquota>0.05</ns4:Aliquota>"
     "<ns4:ValorLiquidoNfse>1500.00</ns4:ValorLiquidoNfse></ns4:Valores>"
     "<ns4:ItemListaServico>14.01</ns4:ItemListaServico><ns4:Discriminacao>Troca de óleo, PLACA ABC1D23, "
     "alinhamento e balanceamento</ns4:Discriminacao><ns4:CodigoMunicipio>3518800</ns4:CodigoMunicipio></ns4:Servico>"
     "<ns4:PrestadorServico><ns4:IdentificacaoPrestador><ns4:Cnpj>11222333000181</ns4:Cnpj>"
     "<ns4:InscricaoMunicipal>12345</ns4:InscricaoMunicipal></ns4:IdentificacaoPrestador>"
     "<ns4:RazaoSocial>Oficina &amp; Filhos</ns4:RazaoSocial><ns4:Endereco><ns4:Endereco>Rua das Flores</ns4:Endereco>"
     "<ns4:Numero>100</ns4:Numero><ns4:Bairro>Centro</ns4:Bairro><ns4:CodigoMunicipio>3518800</ns4:CodigoMunicipio>"
     "<ns4:Uf>SP</ns4:Uf><ns4:Cep>07000000</ns4:Cep></ns4:Endereco></ns4:PrestadorServico><ns4:TomadorServico>"
     "<ns4:IdentificacaoTomador><ns4:CpfCnpj><ns4:Cpf>11144477735</ns4:Cpf></ns4:CpfCnpj></ns4:IdentificacaoTomador>"
     "<ns4:RazaoSocial>João da Silva</ns4:RazaoSocial></ns4:TomadorServico></ns4:InfNfse></ns4:Nfse></ns3:CompNfse>",
     "</ns3:ListaNfse></ns3:ConsultarLoteRpsResposta>"},
    {"ISSDSF", TnfseProvedor::proIssDSF,
     "<ns1:RetornoConsultaLote xmlns:ns1=\"http://localhost:8080/WsNFe2/lote\"><ListaNFSe>",
     "<ConsultaNFSe><NumeroNFe>%1</NumeroNFe><CodigoVerificao>c%1</CodigoVerificao><NumeroRPS>%2</NumeroRPS>"
     "<SerieRPS>NF</SerieRPS><DataEmissaoRPS>2026-12-14T10:30:00</DataEmissaoRPS><SituacaoRPS>N</SituacaoRPS>"
     "<CPFCNPJTomador>11144477735</CPFCNPJTomador><CidadeTomador>6291</CidadeTomador>"
     "<Tributacao>T</Tributacao><TipoRecolhimento>A</TipoRecolhimento><DescricaoRPS>Troca de óleo</DescricaoRPS>"
     "<Itens><Item><DiscriminacaoServico>Troca</DiscriminacaoServico><Quantidade>2</Quantidade>"
     "<ValorUnitario>750.00</ValorUnitario><ValorTotal>1500.00</ValorTotal><Tributavel>S</Tributavel></Item></Itens>"
     "</ConsultaNFSe>",
     "</ListaNFSe></ns1:RetornoConsultaLote>"},
    {"São Paulo", TnfseProvedor::proSP, "<RetornoConsulta><Cabecalho><Sucesso>true</Sucesso></Cabecalho>",
     "<NFe><ChaveNFe><InscricaoPrestador>12345</InscricaoPrestador><NumeroNFe>%1</NumeroNFe>"
     "<CodigoVerificacao>S%1</CodigoVerificacao></ChaveNFe><DataEmissaoNFe>2026-12-14T10:30:00</DataEmissaoNFe>"
     "<ChaveRPS><InscricaoPrestador>12345</InscricaoPrestador><SerieRPS>A1</SerieRPS><NumeroRPS>%2</NumeroRPS>"
     "</ChaveRPS><StatusNFe>N</StatusNFe><ValorServicos>1500</ValorServicos>"
     "<Discriminacao>Troca de óleo</Discriminacao></NFe>",
     "</RetornoConsulta>"},
};
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rodadas = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 11;
    // The same number drives the building of the reply and the check after parsing, so another
    // note count needs no other change here.
    const int notas = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 1600;
    bool falhou = false;
    for (const TFamilia& f : kFamilias) {
        QByteArray resposta = f.abre;
        // QString::arg replaces every occurrence of the lowest-numbered marker, so the first call
        // fills all the %1 and the second the %2. Note 1 of the Ginfes row gets Id n1, Numero 1,
        // code CV1 and RPS number 1001. A template must therefore hold no other percent sign
        // followed by a digit.
        for (int i = 1; i <= notas; ++i)
            resposta += QString::fromUtf8(f.nota).arg(i).arg(1000 + i).toUtf8();
        resposta += f.fecha;
        // Converted once per family, before the runs, so this step stays out of the measured
        // lambda.
        const QByteArray texto = TLeitor::TextoDeArquivo(resposta);
        const TCronometragem c = Cronometra(rodadas, [&](int) {
            // A new object for each run starts with an empty list; a reused one could carry notes
            // of the run before into the count.
            TRetornoNFSe r;
            r.Provedor = f.provedor;
            r.Operacao = QStringLiteral("Consultar Lote");
            r.Leitor.Arquivo = texto;
            // A successful return is not enough: a parser that skipped notes it did not recognise
            // would look fast. With 1,600 notes asked for, a list of 1,599 fails the run. The
            // count is compared only after LerXml succeeds.
            if (!r.LerXml() || r.ListaNFSe.CompNFSe.Count() != notas) {
                falhou = true;
                saida << f.nome << ": " << r.ListaNFSe.CompNFSe.Count() << " notes read; " << r.MsgErro << "\n";
            }
            return static_cast<double>(r.ListaNFSe.CompNFSe.Count());
        });
        // The family's name goes in first, so a name containing %2 or %3 would be filled by the
        // later calls. The size is that of the converted text, in whole KB rounded down: 2,047
        // bytes show as 1.
        const QString nome = QStringLiteral("%1 reply of %2 notes (%3 KB) read").arg(QString::fromUtf8(f.nome)).arg(notas).arg(texto.size() / 1024);
        // The limit stays at 1,000 ms whatever note count was asked for, so it matches the stated
        // target only at 1,600 notes. It is passed for the printed line alone and does not affect
        // the exit code.
        saida << LinhaMediana(nome, c.tempos, 1000.0) << "\n";
        // Flushed per family, so each result can be seen while the next family is still running.
        saida.flush();
    }
    return falhou ? 1 : 0;
}
