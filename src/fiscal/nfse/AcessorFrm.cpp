#include "fiscal/nfse/AcessorFrm.h"

#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "fiscal/nfse/comum/EmitenteNFSe.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "taxes/TributosIcms.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QToolButton>

REGISTRA_JANELA(TFrmCfgNfseAcessorPublico);
REGISTRA_JANELA(TFrmPrepNFSeAcessorPublico);
REGISTRA_JANELA(TFrmCtrNFSeAcessor);

// The provider has no cancel service: a note cancelled on the city's site is marked cancelled
// here by the administrative change, the only state this list's menu offers.
const TListaNFSe kListaNFSeAcessor = {.sTabela = "TAB_RPS_ACESSOR",
                                      .sChave = "CM_COD_RPS_ACESSOR",
                                      .sColunaNome = "CM_RAZ_SOC",
                                      .sOrdem = "CM_DAT_EMI DESC",
                                      .sTabelaCfg = "TAB_CFG_NFSE_ACESSOR",
                                      .sJanelaCfg = "TFrmCfgNfseAcessorPublico",
                                      .sLogStatus = "ALTEROU STATUS NFSE ACESSOR PARA:",
                                      .iSituacoesAdm = BitSituacaoRps(TSituacaoRps::Cancelado)};

namespace {

QList<QPair<const char*, const char*>> situacoesAcessor()
{
    return {{"No Municipio", "1"}, {"Simples Nacional", "2"}, {"Cancelada", "3"}, {"Não Tributada", "5"}, {"Migro Empreendedor Individual (MEI)", "6"}};
}

QList<QPair<const char*, const char*>> retencoesAcessor() { return {{"1 - Retida", "S"}, {"2 - Normal", "N"}}; }


} // namespace

TFrmCfgNfseAcessorPublico::TFrmCfgNfseAcessorPublico(TDMPrincipal& principal, QWidget* pai)
    : TFrmCfgNFSeFamilia(principal, pai, FamiliaAcessor::kCfg)
{
    setObjectName(s("FrmCfgNfseAcessorPublico"));
    setWindowTitle(s("FrmCfgNfseAcessorPublico"));
    QFormLayout *servico = nullptr, *abaixo = nullptr;
    monta(situacoesAcessor(), "Situação", retencoesAcessor(), servico, abaixo);
    m_ligacoes << texto(this, servico, "Código Atividade", "CM_COD_ATI_VID", 10) << texto(this, abaixo, "Cadastro econômico", "CM_CAD_ECO", 9);
    mostra();
}

TFrmPrepNFSeAcessorPublico::TFrmPrepNFSeAcessorPublico(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas)
    : TFrmPrepNFSeFamilia(principal, pai, {"TFrmCfgNfseAcessorPublico", "btnEmitir", true})
{
    setObjectName(s("FrmPrepNFSeAcessorPublico"));
    setWindowTitle(s("PREPARAR NFS-e"));
    if (!janelas) {
        m_tela = std::make_unique<TJanelasNFSeZvTela>(this);
        janelas = m_tela.get();
    }
    m_acessor = std::make_unique<TPrepNFSeAcessor>(principal, *janelas);
    usa(*m_acessor);
    paginas(s("DADOS DO CLIENTE NA NFS-e"), FamiliasSimplesNFSe::CamposTomador());
    QGridLayout *dados = nullptr, *servico = nullptr;
    paginaRps({situacoesAcessor(), "Situação", retencoesAcessor(), {}, 3, false, true, "btnEmitente", "btnDestinatario", 1}, &dados, &servico);
    barra();
    dados->addWidget(new QLabel(s("Código Atividade"), this), 2, 0);
    auto* edtAtividade = ControlesNFSe::Texto(this, "EdtAtividade", 10, false);
    dados->addWidget(edtAtividade, 2, 1);
    const TLigacaoNFSe atividade = liga(edtAtividade, "CM_COD_ATI_VID");

    // "Serviço prestado:" and the outside municipality, shown only for "Fora município".
    auto* local = ControlesNFSe::Combo(this, "CbxLocal", {{"Dentro município", "D"}, {"Fora município", "F"}});
    local->setEditable(false);
    auto* fora = new QGroupBox(this);
    fora->setObjectName(s("GrpFora"));
    auto* lf = new QHBoxLayout(fora);
    auto* uf = new QComboBox(fora);
    uf->setObjectName(s("CbxUFFora"));
    for (const QString& u : TributosIcms::UFs())
        uf->addItem(u, u);
    auto* edtMunFora = ControlesNFSe::Texto(fora, "EdtMunFora", 8, false);
    const TLigacaoNFSe munFora = liga(edtMunFora, "CM_SV_FORA_COD_MUN");
    lf->addWidget(new QLabel(s("UF:"), fora));
    lf->addWidget(uf);
    lf->addWidget(new QLabel(s("Municipio:"), fora));
    lf->addWidget(edtMunFora);
    auto* imgLocCli = new QToolButton(fora);
    imgLocCli->setObjectName(s("ImgLocCli"));
    imgLocCli->setText(s("..."));
    lf->addWidget(imgLocCli);
    // The outside municipality from the picker, starting at the taker's state.
    connect(imgLocCli, &QToolButton::clicked, this, [this] {
        colhe();
        const QString ufCli = Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_UF_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                            {m_acessor->Campo(s("CM_COD_CLI"))})
                                  .toString()
                                  .trimmed();
        const std::optional<TMunicipio> municipio = Janelas::AbreEscolhaEsmaecido(s("TFrmSelMunicipio"), m_p, this, {{"sUF", ufCli}}).Escolha<TMunicipio>();
        if (!municipio || municipio->ibge.trimmed().isEmpty())
            return;
        m_acessor->Altera(s("CM_SV_FORA_UF"), municipio->uf.trimmed());
        m_acessor->Altera(s("CM_SV_FORA_COD_MUN"), municipio->ibge.trimmed());
        mostra();
    });
    servico->addWidget(new QLabel(s("Serviço prestado:"), this), 4, 0);
    servico->addWidget(local, 4, 1);
    servico->addWidget(fora, 5, 0, 1, 4);
    m_ligacoes << atividade << munFora << ControlesNFSe::LigaCombo(local, coluna("CM_SV_PREST_MUN"), define("CM_SV_PREST_MUN"))
               << ControlesNFSe::LigaCombo(uf, coluna("CM_SV_FORA_UF"), define("CM_SV_FORA_UF"))
               << TLigacaoNFSe{[this, fora] { fora->setVisible(m_acessor->Texto(s("CM_SV_PREST_MUN")).trimmed() == QLatin1String("F")); }, [] {}};
    connect(local, &QComboBox::currentIndexChanged, this, [local, fora] { fora->setVisible(local->currentData().toString() == QLatin1String("F")); });
}

TFrmPrepNFSeAcessorPublico::~TFrmPrepNFSeAcessorPublico() = default;

// ---- the list ----------------------------------------------------------------------------------

TFrmCtrNFSeAcessor::TFrmCtrNFSeAcessor(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas)
    : TFrmCtrNFSe(principal, kListaNFSeAcessor, pai), m_janelas(janelas)
{
    setObjectName(s("FrmCtrNFSeAcessor"));
    setWindowTitle(s("CONTROLE DE NFS-E"));
    if (!m_janelas) {
        m_tela = std::make_unique<TJanelasNFSeZvTela>(this);
        m_janelas = m_tela.get();
    }
    // A stopped opening closes the list.
    m_abertura.bFechaSeParar = true;
    // Each action lists the rows again itself.
    CriaBotoes({{"BtnConfig", "Configurações", Configuracoes()},
                {"BtnImprimir", "Imprimir", Propria(&TFrmCtrNFSeAcessor::Imprime)},
                {"BtnConsultar", "Consultar situação", Propria(&TFrmCtrNFSeAcessor::Consulta)},
                {"BtnCancelar", "Cancelar NFS-e", Propria(&TFrmCtrNFSeAcessor::Cancela)},
                {"BtnEmail", "Enviar por e-mail", nullptr, PopEmail}});
    FamiliasSimplesNFSe::LigaManual(m_p, btnVideoAula, this);
    resize(1000, 600);
}

TFrmCtrNFSeAcessor::~TFrmCtrNFSeAcessor() = default;

QVariantMap TFrmCtrNFSeAcessor::atual() const
{
    const int k = CodRpsAtual();
    return k <= 0 ? QVariantMap() : Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT * FROM TAB_RPS_ACESSOR WHERE CM_COD_RPS_ACESSOR = ?"), {k});
}

void TFrmCtrNFSeAcessor::Imprime()
{
    const QVariantMap r = atual();
    if (r.value(s("CM_SITU_RPS")).toString().trimmed() != Codigo(TSituacaoRps::Emitido)) {
        m_p.Mensagens().Aviso(s("Função disponível apenas para NFS-e emitidas."), kAviso);
        return;
    }
    TFrmNFseAcessorPublico cliente(m_p, *m_janelas);
    cliente.MostraPagina = MostraPagina;
    cliente.ChamaImpressao(r.value(s("CM_URL_NFSE")).toString());
}

void TFrmCtrNFSeAcessor::Consulta()
{
    IMensagens& msg = m_p.Mensagens();
    if (!EmitenteNFSe::Confere(m_p, Ctr.PedeTexto, EmitenteNFSe::TTexto::Preparacao))
        return;
    const QVariantMap r = atual();
    const QString situ = r.value(s("CM_SITU_RPS")).toString().trimmed();
    if (situ == Codigo(TSituacaoRps::Cancelado))
        msg.Pergunta(s("Essa NFS-e está cancelada. Deseja consultar a situação novamente??"), kPergunta);
    else if (situ == Codigo(TSituacaoRps::Preparado))
        msg.Aviso(s("Esse RPS está preparado. Necessário acessar a Ordem de serviço referente e emitir a NFS-e"), kAviso);
    else if (situ == Codigo(TSituacaoRps::Enviado)) {
        // A sent RPS: its lote is asked for the outcome.
        TFrmNFseAcessorPublico cliente(m_p, *m_janelas);
        const QString res = cliente.AtualizaPelaConsulta(r.value(s("CM_COD_RPS_ACESSOR")).toInt());
        if (res == Codigo(TSituacaoRps::Preparado))
            msg.Aviso(s("Lote possui erros. Corrigir e enviar novamente."), kAviso);
        else if (res == Codigo(TSituacaoRps::Enviado))
            msg.Aviso(s("Lote em processamento. Aguarde alguns instantes e clique em emitir novamente."), kAviso);
        else if (res.isEmpty())
            msg.Aviso(s("Não foi possível consultar a NFS-e. Tente emitir novamente."), kAviso);
    }
    Filtra();
}

void TFrmCtrNFSeAcessor::Cancela()
{
    IMensagens& msg = m_p.Mensagens();
    const QVariantMap r = atual();
    if (r.value(s("CM_SITU_RPS")).toString().trimmed() != Codigo(TSituacaoRps::Emitido)) {
        msg.Aviso(s("Função disponível apenas para NFS-e emitidas."), kAviso);
        return;
    }
    // The provider's service has no cancel: the user is told so, never left to think it was done;
    // once cancelled on the city's site the note is marked here (its order loses its number), behind
    // the administrative change's right and password, logged.
    if (msg.Pergunta(s("Deseja cancelar essa NFS-e?"), kPergunta)) {
        msg.Aviso(s("O cancelamento da NFS-e deste provedor é feito no site da prefeitura. A NFS-e continua emitida no sistema."), kAviso);
        if (msg.Pergunta(s("A NFS-e já foi cancelada no site da prefeitura? Deseja marcá-la como CANCELADA no sistema?"), kPergunta))
            Ctr.AlteraStatusNFE(r.value(s("CM_COD_RPS_ACESSOR")).toInt(), TSituacaoRps::Cancelado);
    }
    Filtra();
}
