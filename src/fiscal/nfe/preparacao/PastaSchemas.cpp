#include "fiscal/nfe/preparacao/PastaSchemas.h"

#include "core/Instalacao.h"
#include "dfe/componente/Configuracoes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

const QString kRecursosPastaSchemas = QStringLiteral(":/fiscal/nfe/preparacao/schemas");

// The SHA-256 of the files of the packages the program shipped before (PL_009 v4, then PL_010
// v1.30, which took the alphanumeric CNPJ) that the current one (PL_010h) changed. Such a file found as it
// was shipped is an older copy of the program's own and is replaced; one the shop or support put
// in by hand differs from all of these and stays.
const char* const kSchemasAnteriores[] = {
    "8e5cfa3386c1e61999fc290ad0c3cf166258125447c53a342bea5036524b0fc0", // consCad_v2.00.xsd
    "1a638c514131018e375403c9a903fd12d72e73dd07125998ee0db0954f12a8bd", // consNFeDest_v1.01.xsd
    "070e045aa3009a2e6e601afb8063c819e511aa843feac85b8ca89cdff7c298b1", // distDFeInt_v1.00.xsd
    "5c56b38b5a75ea45156fc219907fc16700c75a5604f733881509e0e53037be77", // downloadNFe_v1.00.xsd
    "342664616e7c3ca9b697038c869b7803d9c297d722e79e230efbdb1083a189bf", // envCCe_v1.00.xsd
    "92ec44f08ace5eb72af87e631bc72abbc9c66cc6c86fe840d5ada1356d7e38c6", // envConfRecebto_v1.00.xsd
    "ab562634c573b877561e2290a66e38b076f797fd58c744cf5fb686bcb305f814", // envEPEC_v1.00.xsd
    "d3f1550b1c3fa6974690cc27e5b74a55fbec3dd11ecdd2992fbcd248b015d534", // envEventoCancNFe_v1.00.xsd
    "e4d61ba81582b5f1f9a2a4b135d33f4c1ec1c8f9138a2343a9abfffa02bb2777", // envEvento_v1.00.xsd
    "a803f4b73a1ade400725fb3a9bd372893bbae14dc19b384754854913a1cfd105", // eventoEPEC_v0.01.xsd
    "fa7fc2f1ca0701bb59ddf1a98e07093d74c576af13616c512cde9bc388da5cab", // eventoEPEC_v1.00.xsd
    "757282243743d61510cee82f74a1771aad3ceb6355f549e5ebaca0d6b55f34d5", // leiauteCCe_v1.00.xsd
    "0fab01ce0c3a87db1cb2327352e644b672dff5b0be4a3069c48dbe37c46cbe85", // leiauteConfRecebto_v1.00.xsd
    "bc47b77d3bdfa8d8824f2a5895ce03bfdb21f3a9ec2294daa0ae757a94081a53", // leiauteConsNFeDest_v1.01.xsd
    "5d8826f29ff1b0f2fd3c1ccda808fdc2ebac73f6d4abf716cb9049eb5169c535", // leiauteConsSitNFe_v4.00.xsd
    "85e613e63109398d79561bd2d7c372c62fdd033bde537c2c74cd2abaed9b5d9d", // leiauteConsultaCadastro_v2.00.xsd
    "18532400f6aad1476d865c4c3ea546580429b9a55b8a6cb9f3984e86b72aa68f", // leiauteDownloadNFe_v1.00.xsd
    "ec24e8e94eabe9ac78edbc4877abec4de91079888469f99f86e926308f71238f", // leiauteEPEC_v1.00.xsd
    "9426ec0d8e3ce441c78d61cf2bd8b6910b7b1cc377a0b337a5a1a9dbe438a66f", // leiauteEventoCancNFe_v1.00.xsd
    "96e00e3072502eea960dc8ae449d75630d87f591a00d2c0872ea4bc62dfa1e71", // leiauteEvento_v1.00.xsd
    "0cbd4a8cf24c0a38a1d26d75cef499fd323273e8b914824c6c462e69be6c271c", // leiauteInutNFe_v4.00.xsd
    "70499ad19d4c64282ec6a339692f5da84f2b7c57572b2b3b745525bfa1fa5e9a", // leiauteNFe_v4.00.xsd
    "0ac9d4c146b6db779f4b6a531045899b919d42e1bb87eb96d6f692bb14b8b646", // nfe_v4.00.xsd
    "4263ee5d12e7a731efab126310aba4edb25612e5986a1c5dde0c87e6c6173798", // procEventoNFe_v1.00.xsd
    "8af482eaf49d3a58505fc624c7f0ac10454b97150f6dc0779cd75fe795208eae", // resEvento_v1.00.xsd
    "31668ed44e3f9d230752c0e8c1e7bdf684c1c8cd7acdce284943915896814ad3", // resNFe_v1.00.xsd
    "caa45a091d6ee746c3ab504fee9e4192be6547a21839c44861b2c47f14481f57", // tiposBasico_v1.03.xsd
    "834542661f6b93205202e66f69599f257c67cf3b40f687a1e16c75b5e2349c9e", // tiposBasico_v3.10.xsd
    "dff49f86741bc303cc5e5b5a7281267655079871627d82df49e3c7aff858f31d", // tiposBasico_v4.00.xsd
    "61d2daff265a9936b216d4fd0ff053752729f1031fb90f27d9a05c6270582e34", // tiposDistDFe_v1.00.xsd
    "f56744a5f51c03f027de13f39f869307091781a9ef1d91b1ebe14719ce28e1ac", // xmldsig-core-schema_v1.01.xsd
    // PL_010 v1.30's, which PL_010h (the Simples Nacional's IBS/CBS) changed.
    "a919de14e4285f6d97b5e122960ed85ac444709b01df645509b8b720d6260ff2", // leiauteNFe_v4.00.xsd
    "c1c1f700de03da50c82f3fbf23db7e98929b5d1ee1bdedb4d546e33efa498ee6", // DFeTiposBasicos_v1.00.xsd
    "9f135cab6c724bc07c2d742eeb980c0f954e46598014ce543a9b360ee9782f0d", // tiposBasico_v4.00.xsd
};

bool copiaAnterior(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f))
        return false;
    const QByteArray hex = h.result().toHex();
    for (const char* anterior : kSchemasAnteriores)
        if (hex == anterior)
            return true;
    return false;
}

} // namespace

QStringList SchemasNFe()
{
    return QDir(kRecursosPastaSchemas).entryList(QDir::Files, QDir::Name);
}

bool PastaSchemas(IMensagens& msg)
{
    return PastaSchemas(msg, Instalacao::Arquivo(QStringLiteral("Schemas")));
}

QStringList SchemasEmFalta(const QString& sPasta)
{
    const QDir pasta(sPasta.isEmpty() ? Instalacao::Arquivo(QStringLiteral("Schemas")) : sPasta);
    QStringList faltam;
    for (const QString& nome : SchemasNFe())
        if (!QFileInfo(pasta.filePath(nome)).isFile())
            faltam << nome;
    return faltam;
}

bool PastaSchemas(IMensagens&, const QString& sPasta, bool bSobrepoe)
{
    const QStringList nomes = SchemasNFe();
    if (nomes.isEmpty() || !QDir().mkpath(sPasta))
        return true;
    const QDir pasta(sPasta);
    bool bProblema = false;
    for (const QString& nome : nomes) {
        const QString destino = pasta.filePath(nome);
        if (!bSobrepoe && QFileInfo(destino).isFile() && !copiaAnterior(destino))
            continue;
        // Whole or not at all: no truncated schema left behind for the validation to choke on.
        if (!Instalacao::CopiaInteiro(kRecursosPastaSchemas + QLatin1Char('/') + nome, destino))
            bProblema = true;
    }
    return bProblema;
}
