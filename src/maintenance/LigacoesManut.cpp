// What the data-repair engine needs of the layers above it, put in at start: its safety copy is
// this module's (a services backup of the live database into CopiaSegur[n].zqv beside it, never
// a copy of the open file), the NF-e schema jobs are the fiscal engine's, and the São Paulo NFS-e
// schemas the service-invoice engine's; the external sales copy's switch to the server mode is
// the network set-up's conversion.
#include "access/SincronizaExterno.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "fiscal/nfe/preparacao/PastaSchemas.h"
#include "maintenance/Backup.h"
#include "database/ErroBanco.h"
#include "maintenance/ConfigRede.h"
#include "maintenance/FrmManutCriaFatura.h"
#include "maintenance/MigraFatura.h"
#include "products/ManutCarteira.h"
#include "products/ManutArquivos.h"
#include "products/MotorManut.h"
#include "ui/Mensagens.h"

#include <QApplication>

#include <stdexcept>

namespace {

// The shipped schemas written over the old ones in the installation's Schemas folder (the one
// beside the program, where the NF-e engine reads them); bApaga takes the old ones out first.
// A schema that could not be written fails the job.
void schemasNFe(bool bApaga)
{
    if (bApaga)
        TManutArquivos::ApagaPorMascara(QStringLiteral("Schemas"), {QStringLiteral("*.XSD"), QStringLiteral("*.xsd")});
    TMensagensConsole silencio;
    if (PastaSchemas(silencio, Instalacao::Arquivo(QStringLiteral("Schemas")), true))
        throw std::runtime_error("Não foi possível gravar os schemas da NF-e na pasta Schemas.");
}

const bool kLigacoesManut = [] {
    TMotorManut::CopiaSeguranca() = [](TDMPrincipal& principal) { return TBackup(principal).CopiaBD(); };
    TSincronizaExterno::CopiaSeguranca() = [](TDMPrincipal& principal, QString& sCopia) { return TBackup(principal).CopiaBD(&sCopia); };
    // The older instalments moved, their portfolios are balanced as the invoice migration does, in
    // the migration's window on its portfolio run. Its unit of work joins the job's: a run that
    // fails undoes the copy too, and the job tells why. Without windows (a run of the scripts
    // alone) the same recalculation runs by itself.
    TManutCarteira::RecalculoDosListados() = [](TDMPrincipal& principal) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            MigraFatura::RecalculaCarteirasListadas(principal);
            return;
        }
        TFrmManutCriaFatura janela(principal, QApplication::activeModalWidget());
        janela.bRecalcCarteira = true;
        janela.bAvisaFim = false;
        if (janela.exec() != QDialog::Accepted)
            throw TErroBanco(janela.sErro.isEmpty() ? QString::fromUtf8("O recálculo das carteiras não terminou.") : janela.sErro);
    };
    // The São Paulo city schemas, written over the ones the São Paulo family reads.
    TMotorManut::Registra(QStringLiteral("bAtuSchemasNFESP"), "Schemas NFS-E...", "", [](TDMPrincipal&, const auto& passo) {
        QStringList gravados;
        QString falhou;
        if (!zvnfs::GravarSchemasFamiliaNFSe(zvnfs::PastaSchemasNFSeInstalacao(), QStringLiteral("PAULISTANA"), gravados, falhou))
            throw std::runtime_error(("Não foi possível gravar o arquivo " + falhou + ".").toStdString());
        if (passo)
            passo(int(gravados.size()), int(gravados.size()));
    });
    TMotorManut::Registra(QStringLiteral("bAtuSchemasNFE"), "Schemas NF-E...", "", [](TDMPrincipal&, const auto&) { schemasNFe(false); });
    // This refresh has always passed over its own failures: the schemas are put in place again
    // by the NF-e window when it finds them missing.
    TMotorManut::Registra(QStringLiteral("bAtualizaSchemasNFE"), "Manut. NF-e", "", [](TDMPrincipal&, const auto&) {
        try {
            schemasNFe(true);
        } catch (const std::exception&) {
        }
    });
    // The external sales copy's switch to the server mode is the network set-up's conversion,
    // after a safety copy of the embedded database; a switch that succeeded ends the program.
    TSincronizaExterno::MudaParaServidor() = [](TDMPrincipal& principal) {
        if (!TBackup(principal).CopiaBD()) {
            principal.Mensagens().Aviso(QStringLiteral("Não foi possivel fazer a cópia do banco de dados. O programa continua a usar o "
                                                       "banco de dados deste computador."),
                                        QStringLiteral("Aviso"));
            return false;
        }
        TConfigRede rede(principal, SystemOps::Atual());
        if (!rede.MudaParaServidor())
            return false;
        Manutencao::PedeFimDoPrograma();
        return true;
    };
    return true;
}();

} // namespace
