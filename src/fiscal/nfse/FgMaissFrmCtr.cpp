#include "fiscal/nfse/FgMaissFrmCtr.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "fiscal/nfse/FgMaissNFSe.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QMenu>
#include <QToolButton>
#include <QUrl>

REGISTRA_JANELA(TFrmCtrNFSeFGMAISS);

namespace {

const TColunaCtrNFSe kColunasFgMaiss[] = {{"CM_COD_OS", "Det."},          {"CM_DAT_EMI", "Emissão"},
                                          {"CM_RAZ_SOC", "Destinatário"}, {"CM_NUM_RPS", "Nº RPS"},
                                          {"CM_VAL_SV", "Total Serviços", 0, 2},
                                          // Ticked for production.
                                          {"CM_HOMOLOGACAO", "Produção", 0, -1, "N"},
                                          {"CM_STA_TUS", "Situação"}};

} // namespace

const TListaNFSe kListaNFSeFgMaiss = {.sTabela = "TAB_RPS_FGMAISS",
                                      .sChave = "CM_COD_RPS_FGMAISS",
                                      .sColunaNome = "B.CM_RAZ_SOC",
                                      .sOrdem = "A.CM_DAT_EMI DESC, A.CM_COD_RPS_FGMAISS DESC",
                                      .sTabelaCfg = "TAB_CFG_NFSE_FGMAISS",
                                      .sJanelaCfg = "TFrmConfigFGMAISS",
                                      .sLogStatus = "ALTEROU STATUS NFSE ZV PARA:",
                                      .sColunaSitu = "CM_STA_TUS",
                                      .pColunas = kColunasFgMaiss,
                                      .iColunas = int(std::size(kColunasFgMaiss)),
                                      .sColunas = "A.*, B.CM_RAZ_SOC",
                                      .codigos = CodigosRps::kFgMaiss,
                                      .sFonte = "TAB_RPS_FGMAISS A JOIN TAB_CAD_CLI B ON B.CM_COD_CLI = A.CM_COD_CLI",
                                      .sPrefixo = "A."};

TCtrNFSeFGMAISS::TCtrNFSeFGMAISS(TDMPrincipal& principal, QWidget* pai, IMensagens* mensagens)
    : m_propria(std::make_unique<TCtrNFSe>(principal, kListaNFSeFgMaiss, pai)), Ctr(*m_propria), PedeMotivo(Ctr.PedeTexto),
      m_p(principal), m_msg(mensagens ? *mensagens : principal.Mensagens())
{
}

TCtrNFSeFGMAISS::TCtrNFSeFGMAISS(TDMPrincipal& principal, TCtrNFSe& ctr, IMensagens* mensagens)
    : Ctr(ctr), PedeMotivo(Ctr.PedeTexto), m_p(principal), m_msg(mensagens ? *mensagens : principal.Mensagens())
{
}

TCtrNFSeFGMAISS::~TCtrNFSeFGMAISS() = default;

void TCtrNFSeFGMAISS::CriaModulo()
{
    if (!m_modulo)
        m_modulo = std::make_unique<TFrmModuloFgMaisHomolog>(m_p, &m_msg);
}

void TCtrNFSeFGMAISS::LiberaModulo() { m_modulo.reset(); }

QString TCtrNFSeFGMAISS::situacao(int iCodRps) const { return Ctr.Linha(iCodRps).value(s("CM_STA_TUS")).toString(); }

void TCtrNFSeFGMAISS::Consulta(int iCodRps)
{
    if (iCodRps <= 0)
        return;
    CriaModulo();
    const QString situ = situacao(iCodRps);
    if (TabelasRpsNFSe::kFgMaiss.Eh(situ, TSituacaoRps::Cancelado)) {
        if (msg().Pergunta(s("Essa NFS-e está cancelada. Deseja consultar a situação novamente?"), kPergunta))
            m_modulo->ConsultaNFSE(iCodRps);
        return;
    }
    bool ok = false;
    TabelasRpsNFSe::kFgMaiss.codigos.Situacao(ok, situ);
    if (!ok)
        return;
    // The module shows the provider's answer, or why there is none.
    m_modulo->ConsultaNFSE(iCodRps);
}

void TCtrNFSeFGMAISS::Imprime(int iCodRps)
{
    if (!TabelasRpsNFSe::kFgMaiss.Eh(situacao(iCodRps), TSituacaoRps::Emitido)) {
        msg().Aviso(s("Função disponível apenas para NFS-e emitidas."), kAviso);
        return;
    }
    const QString url =
        Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_URL_NFSE FROM TAB_RPS_FGMAISS WHERE CM_COD_RPS_FGMAISS = ?"), {iCodRps}).toString().trimmed();
    if (url.size() <= 2) {
        if (MenuImpressao)
            MenuImpressao();
        return;
    }
    CriaModulo();
    m_modulo->ChamaImpressao(url, !msg().Pergunta(s("Imprimir no sistema(SIM)?\nImprimir no Navegador(NÃO)?"), kPergunta));
}

void TCtrNFSeFGMAISS::Cancela(int iCodRps)
{
    QString sMotivo;
    if (!PedeMotivo || !PedeMotivo(s("Cancelar NFSe"), s("Motivo de Cancelamento"), sMotivo))
        return;
    if (!TabelasRpsNFSe::kFgMaiss.Eh(situacao(iCodRps), TSituacaoRps::Emitido)) {
        msg().Aviso(s("Função disponível apenas para NFS-e emitidas."), kAviso);
        return;
    }
    if (!msg().Pergunta(s("Deseja cancelar essa NFS-e?"), kPergunta))
        return;
    CriaModulo();
    m_modulo->CancelaNFSE(iCodRps, sMotivo.trimmed());
}

TFrmCtrNFSeFGMAISS::TFrmCtrNFSeFGMAISS(TDMPrincipal& principal, QWidget* pai)
    : TFrmCtrNFSe(principal, kListaNFSeFgMaiss, pai), Lista(principal, Ctr)
{
    setWindowTitle(s("CONTROLE DE NFS-E"));
    // The opening's checks during the show; stopped, the list stays with its module.
    m_abertura.bAoMostrar = true;

    PopConsulta = new QMenu(this);
    PopConsulta->setObjectName(s("PopConsulta"));
    PopConsulta->addAction(s("Consultar RPS"), this, [this] {
        Age([this] {
            Lista.Consulta(CodRpsAtual());
            return true;
        });
    });
    PopImpPdf = new QMenu(this);
    PopImpPdf->setObjectName(s("PopImpPdf"));
    PopImpPdf->addAction(s("Imprimir"));
    PopImpPdf->addAction(s("Salvar em PDF."));
    Lista.MenuImpressao = [this] { PopImpPdf->popup(QCursor::pos()); };
    CriaBotoes({{"BtnConfig", "Configurações", Configuracoes(nullptr, true)},
                {"BtnImprimir", "Imprimir",
                 [this](int k) {
                     Lista.Imprime(k);
                     return false;
                 }},
                {"BtnConsultar", "Consultar situação", nullptr, PopConsulta, true},
                {"BtnCancelar", "Cancelar NFS-e", [this](int k) {
                     Lista.Cancela(k);
                     return true;
                 }}});

    popManual = new QMenu(this);
    popManual->setObjectName(s("popManual"));
    auto* manual = popManual->addMenu(s("Manual passo-a-passo"));
    for (const auto& [texto, caminho] : {std::pair{"Cancelar NFS-e", "/manual/passo-a-passo.asp?tema=nfse-cancelar"},
                                         {"Configurar NFS-e", "/manual/passo-a-passo.asp?tema=nfse-configurar"}})
        manual->addAction(s(texto), this, [this, c = s(caminho)] {
            const QUrl u = Instalacao::PaginaDoSite(c);
            if (!u.isValid() || u.isEmpty() || !QDesktopServices::openUrl(u))
                m_p.Mensagens().Aviso(s("Não foi possível abrir o manual passo-a-passo."), kAviso);
        });
    connect(btnVideoAula, &QToolButton::clicked, this, [this] { popManual->popup(QCursor::pos()); });
}

TFrmCtrNFSeFGMAISS::~TFrmCtrNFSeFGMAISS() = default;

bool TFrmCtrNFSeFGMAISS::Abre()
{
    const bool bAberta = Ctr.Abertura();
    Lista.CriaModulo();
    return bAberta;
}

void TFrmCtrNFSeFGMAISS::closeEvent(QCloseEvent* e)
{
    Lista.LiberaModulo();
    TFrmCtrNFSe::closeEvent(e);
}
