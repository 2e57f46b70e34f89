#include "fiscal/nfse/comum/DestinoNFSe.h"

#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "dfe/nfse/ClienteNFSeNacional.h"
#include "dfe/nfse/ConfiguracoesNFSe.h"
#include "dfe/nfse/IniNFSe.h"
#include "dfe/nfse/ProvedoresNFSe.h"
#include "dfe/nfse/RestricoesSchemaNFSe.h"
#include "fiscal/nfse/comum/ConfigNFSeZv.h"
#include "taxes/IbsCbs.h"

#include <QRegularExpression>

#include <optional>

QString TDestinoNFSe::Familia() const { return bNacional ? QStringLiteral("nacional") : sProvedor.toLower(); }

namespace DestinoNFSe {

namespace {

// A blank setting is its default; anything else is kept as stored, so a value edited by hand is
// refused where it is checked, never silently replaced by the default.
QString ouPadrao(const QString& v, const char* padrao)
{
    return v.trimmed().isEmpty() ? QString::fromLatin1(padrao) : v.trimmed();
}

// The settings' environment: production only where a row says so.
bool producao(const TConfigNFSeZv& cfg) { return cfg.bExiste && !cfg.bHomologacao; }

QString base(bool bProducao)
{
    return zvnfs::Nacional::TClienteNFSeNacional::Base(
        bProducao,
        Instalacao::Config(bProducao ? QStringLiteral("NFSe/Nacional/HostProducao") : QStringLiteral("NFSe/Nacional/HostHomologacao"))
            .toString());
}

} // namespace

QString ArquivoCidades() { return zvnfs::ArquivoCidadesNFSe(Instalacao::Arquivo(QStringLiteral("NFSE"))); }

QString ProvedorDaCidade(const QString& sCodMun)
{
    const QString codigo = sCodMun.trimmed();
    if (codigo.isEmpty())
        return s("Nenhum");
    zvnfs::TIniNFSe ini;
    if (!ini.CarregarArquivo(ArquivoCidades()))
        return s("Nenhum");
    const QString nome = ini.LerTexto(codigo, QStringLiteral("Provedor")).trimmed();
    bool ok = false;
    const zvnfs::TnfseProvedor p = zvnfs::ProvedorDaListaDeCidades(ok, nome);
    return ok && !nome.isEmpty() && p != zvnfs::TnfseProvedor::proNenhum ? nome : s("Nenhum");
}

TDestinoNFSe Para(const QSqlDatabase& db, const QDate& dCompet, bool bSimples, const QDate& dEnvio)
{
    namespace Nac = zvnfs::Nacional;
    const TConfigNFSeZv cfg = CarregaConfigNFSeZv(db);
    TDestinoNFSe d;
    d.sCodMun = Sql::Primeiro(db, QStringLiteral("SELECT FIRST 1 CM_COD_MUN FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")).toString().trimmed();
    d.sProvedor = ProvedorDaCidade(d.sCodMun);
    d.bNacional = cfg.bPadraoNacional || d.sProvedor == QLatin1String("Nenhum");
    d.bProducao = producao(cfg);
    d.bIbsCbs = Nac::LevaIbsCbs(dCompet, bSimples);
    d.sLeiaute = Nac::LeiauteDps(dEnvio.isValid() ? dEnvio : dCompet, d.bProducao ? 1 : 2, d.bIbsCbs);
    d.sBase = base(d.bProducao);
    d.ibsCbs.sClassTrib = ouPadrao(cfg.sClassTribNac, kClassePadrao);
    // The class's own CST, as the shipped table gives it; the setting only for a class it lacks.
    const std::optional<IbsCbs::TClassificacao> classe = IbsCbs::Classificacao(db, d.ibsCbs.sClassTrib);
    d.ibsCbs.sCst = classe ? classe->sCst : ouPadrao(cfg.sCstNac, "000");
    d.ibsCbs.sIndOp = ouPadrao(cfg.sIndOpNac, kIndOpPadrao);
    d.sNbs = cfg.sNbsNac.trimmed();
    d.bAliquotaDoMunicipio = AliquotaDoMunicipio(db, d.sCodMun);
    return d;
}

QString Base(const QSqlDatabase& db) { return base(producao(CarregaConfigNFSeZv(db))); }

bool AliquotaDoMunicipio(const QSqlDatabase& db, const QString& sCodMun)
{
    return Sql::Primeiro(db, QStringLiteral("SELECT CM_ALQ_PARAM FROM TAB_MUN_NFSE_NAC WHERE CM_COD_MUN = ?"), {sCodMun.trimmed()})
               .toString()
               .trimmed()
           == QLatin1String("S");
}

} // namespace DestinoNFSe
