// What the data-repair engine needs of the layers above it, put in at start: its safety copy is
// this module's (a services backup of the live database into CopiaSegur[n].zqv beside it, never
// a copy of the open file), and the NF-e schema jobs are the fiscal engine's.
#include "core/Instalacao.h"
#include "fiscal/nfe/preparacao/PastaSchemas.h"
#include "maintenance/Backup.h"
#include "maintenance/MigraFatura.h"
#include "products/ManutCarteira.h"
#include "products/ManutArquivos.h"
#include "products/MotorManut.h"
#include "ui/Mensagens.h"

namespace {

// The shipped schemas written into the installation's Schemas folder (the one beside the
// program, where the NF-e engine reads them); bApaga takes the old ones out first.
void schemasNFe(bool bApaga)
{
    if (bApaga)
        TManutArquivos::ApagaPorMascara(QStringLiteral("Schemas"), {QStringLiteral("*.XSD"), QStringLiteral("*.xsd")});
    TMensagensConsole silencio;
    PastaSchemas(silencio, Instalacao::Arquivo(QStringLiteral("Schemas")));
}

const bool kLigacoesManut = [] {
    TMotorManut::CopiaSeguranca() = [](TDMPrincipal& principal) { return TBackup(principal).CopiaBD(); };
    // The older instalments moved, their portfolios are balanced as the invoice migration does.
    TManutCarteira::RecalculoDosListados() = [](TDMPrincipal& principal) { MigraFatura::RecalculaCarteirasListadas(principal); };
    TMotorManut::Registra(QStringLiteral("bAtuSchemasNFE"), "Schemas NF-E...", "", [](TDMPrincipal&, const auto&) { schemasNFe(false); });
    // This refresh has always passed over its own failures: the schemas are put in place again
    // by the NF-e window when it finds them missing.
    TMotorManut::Registra(QStringLiteral("bAtualizaSchemasNFE"), "Manut. NF-e", "", [](TDMPrincipal&, const auto&) {
        try {
            schemasNFe(true);
        } catch (const std::exception&) {
        }
    });
    return true;
}();

} // namespace
