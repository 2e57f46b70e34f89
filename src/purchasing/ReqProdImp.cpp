#include "purchasing/ReqProdImp.h"

#include "devices/ComunicImpressorasMP.h"
#include "devices/ComunicaDaruma.h"
#include "devices/ConfigsBematech.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"

namespace ReqProdImp {

namespace {

const int kColunasReq = 48;

QString tracosReq() { return Texto::AddCarater(s("-"), kColunasReq); }

QString qtdReq(double d) { return Texto::FormatFloat(s("0.00"), d); }

QString cabecalhoReq(const TDados& d, bool bLfNoFim)
{
    QString r = s("DATA IMPRESSAO:") + d.impressao.toString(s("dd/MM/yyyy hh:mm:ss")) + s("\n") + s("DATA REQUISICAO:")
                + d.req.dataReq.toString(s("dd/MM/yyyy")) + s("\n") + s("REQUERENTE:") + d.req.sNomUsrReq.left(30) + s("\n");
    if (d.bVenda)
        r += s("REFERENTE A VENDA:") + QString::number(d.req.iNumVnd);
    else
        r += s("REFERENTE A OS:") + QString::number(d.req.iNumOS) + s("\n") + s("VEICULO:") + d.req.sVec + s(" ") + s("  PLACA:")
             + d.req.sPlaca;
    if (bLfNoFim)
        r += s("\n");
    return r;
}

QString itemReq(const TDados& d, int i, const QString& sMarca, bool bLfNoFim)
{
    const ReqProd::TItem& it = d.itens.at(i);
    QString r = sMarca + qtdReq(it.dReq) + s(" ") + it.sUnidade + s(" ") + it.sCodigo.left(14) + s(" ") + it.sDescricao.left(20)
                + s("\n") + s("   Local: ") + d.locais.value(i).left(30);
    if (bLfNoFim)
        r += s("\n");
    return r;
}

const char* const kColunasTitulo = "RET QTD  UN. CODIGO      DESCRICAO";

} // namespace

QString SemLocal(TJanela janela)
{
    return janela == TJanela::Requisicao ? s("---") : s("Nao Definido");
}

QString DevolveLocal(TDMPrincipal& principal, int iCodEst, const QString& sSemLocal)
{
    const QSqlDatabase db = principal.DBAUTO();
    const QVariantMap prod = Sql::PrimeiraLinha(db, s("SELECT CM_COD_LOC, CM_LOC_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {iCodEst});
    if (prod.isEmpty())
        return sSemLocal;
    const QString sTipo = Sql::Primeiro(db, s("SELECT FIRST 1 CM_TIP_LOCAL FROM TAB_CON_FIG")).toString().trimmed();
    if (sTipo == s("AT")) {
        const int iLoc = prod.value(s("CM_COD_LOC")).toInt();
        if (iLoc <= 0)
            return sSemLocal;
        const QString sDes =
            Sql::Primeiro(db, s("SELECT CM_DES_CRI FROM TAB_LOCAL_PROD WHERE CM_COD_LOC = ?"), {iLoc}).toString().trimmed();
        return sDes.isEmpty() ? sSemLocal : sDes;
    }
    const QString sLoc = prod.value(s("CM_LOC_EST")).toString().trimmed();
    return sLoc.isEmpty() ? sSemLocal : sLoc;
}

TDados Carrega(TDMPrincipal& principal, int iCodReq, TJanela janela)
{
    ReqProd::TReqProd reqs(principal);
    TDados d;
    if (const auto r = reqs.Le(iCodReq))
        d.req = *r;
    d.itens = reqs.Itens(iCodReq);
    for (const ReqProd::TItem& i : d.itens)
        d.locais << DevolveLocal(principal, i.iCodEst, SemLocal(janela));
    d.impressao = principal.DataHoraServidor();
    d.bVenda = !d.req.EhOs();
    return d;
}

QStringList BlocosBematech(const TDados& d, TJanela janela)
{
    const bool bCtr = janela == TJanela::Controle;
    QStringList b;
    b << s("REQUISICAO DE PRODUTOS - NR:") + QString::number(d.req.iCodReq) + s("\n") + tracosReq() + s("\n");
    b << cabecalhoReq(d, true);
    const QString sTitulo = Texto::Centraliza(s("-"), s("RELACAO DE PRODUTOS"), kColunasReq);
    if (bCtr) {
        b << sTitulo;
        b << s(kColunasTitulo) + s("\n") + tracosReq() + s("\n");
    } else
        b << sTitulo + s("\n") + s(kColunasTitulo) + s("\n");
    for (int i = 0; i < d.itens.size(); ++i)
        b << itemReq(d, i, bCtr ? s("[  ]") : s("[ ] "), true);
    b << (bCtr ? QString() : s("\n")) + tracosReq() + s("\n\n") + s("Retirado por:") + s("\n\n") + s("Estoquista:") + s("\n\n")
             + s("Retirado em:") + s("\n") + tracosReq();
    return b;
}

QStringList BlocosDaruma(const TDados& d)
{
    QStringList b;
    b << s("REQUISICAO DE PRODUTOS - NR:") + QString::number(d.req.iCodReq) + s("\n") + tracosReq();
    b << cabecalhoReq(d, false);
    b << Texto::Centraliza(s("-"), s("RELACAO DE PRODUTOS"), kColunasReq) + s("\n") + s(kColunasTitulo) + s("\n") + tracosReq();
    for (int i = 0; i < d.itens.size(); ++i)
        b << itemReq(d, i, s("[ ] "), false);
    b << s("\n") + tracosReq() + s("\n\n") + s("Retirado por:") + s("\n\n") + s("Estoquista:") + s("\n\n") + s("Retirado em:") + s("\n")
             + tracosReq();
    return b;
}

bool ImprimeBematech(TDMPrincipal& principal, const TDados& d, TJanela janela, const QString& sNomeCfg)
{
    int iCfg = -1;
    for (const TCfgImpMp& cfg : ConfigsBematech::Lista(principal))
        if (cfg.sNome.trimmed() == sNomeCfg.trimmed())
            iCfg = cfg.iCod;
    if (iCfg < 0) {
        principal.Mensagens().Aviso(
            janela == TJanela::Requisicao
                ? s("A configuração de impressora: BEMATECH - selecionada na janela: CONFIGURAÇÕES - não foi encontrada. Selecione a "
                    "configuração BEMATECH desse computador/caixa novamente.")
                : s("A configuração de impressora Bematech informada não foi encontrada. Selecione a configuração desse computador "
                    "novamente."),
            kAviso);
        return false;
    }
    // The driver opens the printer twice, a second apart, and tells its own failure.
    return ImpressoraBematech::ImprimeRecibo(principal, iCfg, BlocosBematech(d, janela));
}

bool ImprimeDaruma(TDMPrincipal& principal, const TDados& d)
{
    // The driver sends the cut ("\n\n\n<gui></gui>") after the blocks and tells a silent printer.
    return ImpressoraDaruma::ImprimeRecibo(principal, BlocosDaruma(d));
}

std::unique_ptr<TRelatorio> RelatorioTinta(TDMPrincipal& principal, int iCodReq)
{
    ReqProd::TReqProd reqs(principal);
    const std::optional<ReqProd::TRequisicao> req = reqs.Le(iCodReq);
    if (!req)
        return nullptr;
    QList<QVariantMap> linhas;
    for (const ReqProd::TItem& i : reqs.Itens(iCodReq))
        linhas << QVariantMap{{s("CM_QTD_REQ"), i.dReq},
                              {s("CM_UNI_DAD"), i.sUnidade},
                              {s("CM_COD_PROD"), i.sCodigo},
                              {s("CM_DES_PROD"), i.sDescricao},
                              {s("LOCAL"), DevolveLocal(principal, i.iCodEst, kSemLocalRelatorio).left(50)}};
    auto r = std::make_unique<TRelatorio>(principal, s("ImpReqProd"));
    if (!r->Valido()) {
        principal.Mensagens().Erro(r->Erro(), s("ERRO"));
        return nullptr;
    }
    r->DefineDados(TDadosRelatorio::DasLinhas(linhas));
    r->DefineParametro(s("CM_COD_REQ"), req->iCodReq);
    r->DefineParametro(s("dataImpressao"), principal.DataHoraServidor().toString(s("dd/MM/yyyy hh:mm:ss")));
    r->DefineParametro(s("CM_DAT_REQ"), req->dataReq.toString(s("dd/MM/yyyy")));
    r->DefineParametro(s("CM_NOM_USR_REQ"), req->sNomUsrReq);
    r->DefineParametro(s("lblTitulo"), req->EhOs() ? s("OS:") + QString::number(req->iNumOS) : s("VENDA:") + QString::number(req->iNumVnd));
    // The vehicle lines show only for a requisition with a vehicle.
    if (!req->sVec.trimmed().isEmpty()) {
        r->DefineParametro(s("veiculo"), true);
        r->DefineParametro(s("CM_VEC"), req->sVec);
        r->DefineParametro(s("CM_PLC_VEC"), req->sPlaca);
    }
    return r;
}

bool ImprimeTinta(TDMPrincipal& principal, int iCodReq, QWidget* pai)
{
    std::unique_ptr<TRelatorio> r = RelatorioTinta(principal, iCodReq);
    if (!r)
        return false;
    if (!r->Visualiza(pai)) {
        principal.Mensagens().Erro(r->Erro(), s("ERRO"));
        return false;
    }
    return true;
}

} // namespace ReqProdImp
