#include "fiscal/nfse/FamiliasNFSe.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "fiscal/nfse/comum/ValoresPagosNFSe.h"
#include "ui/FrmFuncoes.h"

#include <QDialog>

namespace FamiliasNFSe {

namespace {

// "GINFES" keeps its settings and RPS in the tables of "BETHA".
const TFamilia kFamilias[] = {
    {"PAULISTANA", "TAB_CFG_NFSE", "TFrmConfigNFSESP", "TFrmPrepNFSE", "TAB_CAD_NFSE", "CM_COD_RPS_NFSE", false, "TFrmCtrNFSESP"},
    {"FGMAISS", "TAB_CFG_NFSE_FGMAISS", "TFrmConfigFGMAISS", "TFrmPrepNFseFGMAISS", "TAB_RPS_FGMAISS", "CM_COD_RPS_FGMAISS", true,
     "TFrmCtrNFSeFGMAISS"},
    {"SALVADOR", "TAB_CFG_NFSE_SALVADOR", "TFrmCfgNFSeSalvador", "TFrmPrepNFSeSalvador", "TAB_RPS_SALVADOR",
     "CM_COD_RPS_SALVADOR", true, "TFrmCtrNFSeSalvador"},
    {"ZV", "TAB_CFG_NFSE_ZV", "TFrmCfgNFSeZv", "TFrmPrepNFSeZv", "TAB_RPS_ZV", "CM_COD_RPS_ZV", true, "TFrmCtrNFSeZv", true},
    {"BETHA", "TAB_CFG_NFSE_BETHA", "TFrmCfgNFSeBetha", "TFrmPrepNFSeBetha", "TAB_RPS_BETHA", "CM_COD_RPS_BETHA", false,
     "TFrmCtrNFSeBetha"},
    {"GINFES", "TAB_CFG_NFSE_BETHA", "TFrmCfgNFSeGinfes", "TFrmPrepNFSeGinfes", "TAB_RPS_BETHA", "CM_COD_RPS_BETHA", true,
     "TFrmCtrNFSeGinfes"},
    {"SIGCORP", "TAB_CFG_NFSE_SIGCORP", "TFrmCfgNFSeSigCorp", "TFrmPrepNFSeSigCorp", "TAB_RPS_SIGCORP", "CM_COD_RPS_SIGCORP", false,
     "TFrmCtrNFSeSigCorp"},
    {"IPM", "TAB_CFG_NFSE_IPM", "TFrmCfgNfseIPM", "TFrmPrepNFSeIPM", "TAB_RPS_IPM", "CM_COD_RPS_IPM", true, "TFrmCtrNFSeIPM"},
    {"ACESSOR", "TAB_CFG_NFSE_ACESSOR", "TFrmCfgNfseAcessorPublico", "TFrmPrepNFSeAcessorPublico", "TAB_RPS_ACESSOR",
     "CM_COD_RPS_ACESSOR", true, "TFrmCtrNFSeAcessor"},
    {"SIAPPA", "TAB_CFG_NFSE_SIAPPA", "TFrmCfgNFSeSiappa", "TFrmPrepNFSeSiappa", "TAB_RPS_SIAPPA", "CM_COD_RPS_SIAPPA", true,
     "TFrmCtrNFSeSIAPPA"},
};

} // namespace

const TFamilia* Familia(const QString& sSistema)
{
    for (const TFamilia& f : kFamilias)
        if (sSistema == QLatin1String(f.sSistema))
            return &f;
    return nullptr;
}

namespace {

QString municipioDaEmpresa(TDMPrincipal& p)
{
    return Sql::Primeiro(p.DBAUTO(), s("SELECT FIRST 1 CM_COD_MUN FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")).toString().trimmed();
}

} // namespace

QString SistemaDaEmpresa(TDMPrincipal& p) { return TFrmFuncoes(p).DevolveSistemaNFSE(municipioDaEmpresa(p)); }

QString TextoIndisponivel(const QString& sSistema)
{
    return Janelas::kIndisponivel + s("\nSistema de NFS-e do município: ") + sSistema;
}

void AvisaIndisponivel(TDMPrincipal& p, const QString& sSistema)
{
    p.Mensagens().Aviso(TextoIndisponivel(sSistema), kAviso);
}

bool OfereceListaCidades(TDMPrincipal& p, QWidget* pai)
{
    // A new installation's company has no municipality yet: that is what is missing, not a system.
    if (municipioDaEmpresa(p).isEmpty()) {
        p.Mensagens().Aviso(s("O cadastro da empresa não tem o município (código IBGE): informe-o em Administração > Cadastro "
                              "Empresa. A NFS-e sai pelo sistema do município ou, onde não houver um, pelo padrão nacional."),
                            kAviso);
        return false;
    }
    if (!p.Mensagens().Pergunta(s("Sistema de emissão da NFS-e não disponível para o município informado no cadastro da "
                                  "empresa.\nDeseja visualizar a lista de cidades disponiveis no sistema da ZAVOR?"),
                                kPergunta))
        return false;
    return Janelas::AbreModal(s("TFrmListaCidNFSe"), p, pai) >= 0;
}

bool AbrePreparacao(TDMPrincipal& p, QWidget* pai, const TFamilia& f, const TPedidoPrep& pedido)
{
    const ValoresPagosNFSe::TServicosPreparacao v =
        ValoresPagosNFSe::ParaPreparacao(TCentavos::DeCentavos(pedido.iTotSv), TCentavos::DeCentavos(pedido.iTotDesc), f.bDesconto);
    auto janela = Janelas::CriaModal(QString::fromLatin1(f.sJanelaPrep), p, pai,
                                     {{"iCodOs", pedido.iCodOs},
                                      {"iCodCli", pedido.iCodCli},
                                      {"iTotSv", v.servicos.Centavos()},
                                      {"iTotDesc", v.desconto.Centavos()},
                                      {"iCodRps", pedido.iCodRps}},
                                     TextoIndisponivel(QString::fromLatin1(f.sSistema)));
    if (!janela)
        return false;
    janela->exec();
    return true;
}

} // namespace FamiliasNFSe
