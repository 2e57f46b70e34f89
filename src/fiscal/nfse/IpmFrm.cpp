#include "fiscal/nfse/IpmFrm.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/comum/EmitenteNFSe.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/comum/OrdemRpsZv.h"
#include "fiscal/nfse/PrepNFSeZv.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>

REGISTRA_JANELA(TFrmCfgNfseIPM);
REGISTRA_JANELA(TFrmPrepNFSeIPM);
REGISTRA_JANELA(TFrmCtrNFSeIPM);

// "Alterar situação" offers no "Enviado": an IPM send gives its note or nothing.
const TListaNFSe kListaNFSeIpm = {.sTabela = "TAB_RPS_IPM",
                                  .sChave = "CM_COD_RPS_IPM",
                                  .sColunaNome = "CM_RAZ_SOC",
                                  .sOrdem = "CM_DAT_EMI DESC, CM_NUM_NFSE DESC",
                                  .sTabelaCfg = "TAB_CFG_NFSE_IPM",
                                  .sJanelaCfg = "TFrmCfgNfseIPM",
                                  .sLogStatus = "ALTEROU STATUS NFSE IPM PARA:",
                                  .iSituacoesAdm = kTodasSituacoesRps & ~BitSituacaoRps(TSituacaoRps::Enviado)};

namespace FamiliaIpm {

QList<QPair<const char*, const char*>> SituacoesTributarias()
{
    return {{"0 - Tributada Integralmente", "0"},
            {"1 - Tributada Integralmente com ISSRF:", "1"},
            {"2 - Tributada Integralmente e sujeita à Substituição Tributária", "2"},
            {"3 - Tributada com redução da base de cálculo", "3"},
            {"4 - Tributada com redução da base de cálculo com ISSRF", "4"},
            {"5 - Tributada com redução da base de cálculo e sujeita à Substituição Tributária", "5"},
            {"6 - Isenta", "6"},
            {"7 - Imune", "7"},
            {"8 - Não Tributada - ISS regime Fixo", "8"},
            {"9 - Não Tributada - ISS regime Estimativa", "9"},
            {"10 - Não Tributada - ISS Construção Civil recolhido antecipadamente", "10"},
            {"15- Não Tributada - Ato Cooperado", "15"}};
}

QString CodigoItemLista(const QString& sItem)
{
    const QString i = sItem.trimmed();
    return i.left(2) + QLatin1Char('.') + i.mid(2, 2);
}

} // namespace FamiliaIpm

namespace {

// A check box of "1" ticked, "0" not.
TLigacaoNFSe ligaUmZeroIpm(QCheckBox* c, std::function<QString()> le, std::function<void(const QString&)> grava)
{
    return {[c, le] { c->setChecked(le().trimmed() == QLatin1String("1")); }, [c, grava] { grava(c->isChecked() ? s("1") : s("0")); }};
}

} // namespace

TFrmCfgNfseIPM::TFrmCfgNfseIPM(TDMPrincipal& principal, QWidget* pai) : TFrmCfgNFSeFamilia(principal, pai, FamiliaIpm::kCfg)
{
    setObjectName(s("FrmCfgNfseIPM"));
    setWindowTitle(s("CONFIGURAÇÕES NFS-E IPM"));
    QFormLayout *servico = nullptr, *abaixo = nullptr;
    monta(ControlesNFSe::Naturezas(), "Natureza da Operação", FamiliaIpm::SituacoesTributarias(), servico, abaixo);
    auto* trib = new QLineEdit(this);
    trib->setObjectName(s("EdtCodTrib"));
    trib->setVisible(false); // kept, not shown
    auto* chk = new QCheckBox(s("Tributação no município do prestador"), this);
    chk->setObjectName(s("ChkTribMunPrest"));
    servico->addRow(chk);
    m_ligacoes << ControlesNFSe::LigaTexto(trib, [this] { return Config.Texto(s("CM_COD_TRIB")); }, [this](const QString& v) { Config.Define(s("CM_COD_TRIB"), v); })
               << ligaUmZeroIpm(chk, [this] { return Config.Texto(s("CM_TRIB_MUN_PREST")); },
                             [this](const QString& v) { Config.Define(s("CM_TRIB_MUN_PREST"), v); })
               << texto(this, abaixo, "CNAE", "CM_CNAE", 10) << texto(this, abaixo, "Cadastro econômico", "CM_CAD_ECO", 9);
    mostra();
}

TFrmPrepNFSeIPM::TFrmPrepNFSeIPM(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas)
    : TFrmPrepNFSeFamilia(principal, pai, {"TFrmCfgNfseIPM", "btnEmitir", true})
{
    setObjectName(s("FrmPrepNFSeIPM"));
    setWindowTitle(s("PREPARAR NFS-e IPM"));
    if (!janelas) {
        m_tela = std::make_unique<TJanelasNFSeZvTela>(this);
        janelas = m_tela.get();
    }
    m_ipm = std::make_unique<TPrepNFSeIpm>(principal, *janelas);
    usa(*m_ipm);
    paginas(s("DADOS DO CLIENTE NA NFS-e"), FamiliasSimplesNFSe::CamposTomador());
    QGridLayout* servico = nullptr;
    paginaRps({ControlesNFSe::Naturezas(), "Natureza da Operação", FamiliaIpm::SituacoesTributarias(), {}, 3, false, true, "btnEmitente", "btnDestinatario", 1},
              nullptr, &servico);
    barra();
    auto* chk = new QCheckBox(s("Tributação no município do prestador"), this);
    chk->setObjectName(s("ChkTribMunPrest"));
    auto* obs = new QPlainTextEdit(this);
    obs->setObjectName(s("MemoObs"));
    servico->addWidget(chk, 4, 0, 1, 4);
    servico->addWidget(new QLabel(s("Observação"), this), 5, 0);
    servico->addWidget(obs, 6, 0, 1, 4);
    m_ligacoes << ligaUmZeroIpm(chk, [this] { return m_ipm->Texto(s("CM_TRIB_MUN_PREST")); },
                             [this](const QString& v) { m_ipm->Altera(s("CM_TRIB_MUN_PREST"), v); })
               << TLigacaoNFSe{[this, obs] {
                                    QString o = m_ipm->Texto(s("CM_OBS_RPS"));
                                    obs->setPlainText(o.replace(QLatin1Char('\r'), QLatin1Char('\n')));
                                },
                                [this, obs] {
                                    QString o = obs->toPlainText();
                                    m_ipm->Altera(s("CM_OBS_RPS"), o.replace(QLatin1Char('\n'), QLatin1Char('\r')).left(1000));
                                }};
}

TFrmPrepNFSeIPM::~TFrmPrepNFSeIPM() = default;

// ---- the list ----------------------------------------------------------------------------------

TFrmCtrNFSeIPM::TFrmCtrNFSeIPM(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas)
    : TFrmCtrNFSe(principal, kListaNFSeIpm, pai)
{
    setObjectName(s("FrmCtrNFSeIPM"));
    setWindowTitle(s("CONTROLE DE NFS-E IPM"));
    if (!janelas) {
        m_tela = std::make_unique<TJanelasNFSeZvTela>(this);
        janelas = m_tela.get();
    }
    m_cliente = std::make_unique<TNFSeIpm>(principal, *janelas);
    m_abertura.bFechaSeParar = true;
    // Each action lists the rows again itself.
    CriaBotoes({{"BtnImprimir", "Imprimir", Propria(&TFrmCtrNFSeIPM::Imprime)},
                {"BtnConsultar", "Consultar situação", Propria(&TFrmCtrNFSeIPM::Consulta)},
                {"BtnCancelar", "Cancelar NFS-e", Propria(&TFrmCtrNFSeIPM::Cancela)},
                {"BtnEmail", "Enviar por e-mail", nullptr, PopEmail},
                // The settings change for the next opening of the list: the calls keep the login they opened with.
                {"BtnConfig", "Configurações", Configuracoes()}});

    // The family's administrative menu: the code besides the states.
    MenuAdm->setObjectName(s("PopOpcoes"));
    auto* codigo = new QAction(s("Alterar Codigo Altenticidade"), MenuAdm);
    connect(codigo, &QAction::triggered, this, &TFrmCtrNFSeIPM::AlteraCodigo);
    MenuAdm->insertAction(MenuAdm->actions().value(0), codigo);

    FamiliasSimplesNFSe::LigaManual(m_p, btnVideoAula, this);
    resize(1000, 600);
}

TFrmCtrNFSeIPM::~TFrmCtrNFSeIPM() = default;

bool TFrmCtrNFSeIPM::Abre()
{
    if (!Ctr.Abertura())
        return false;
    m_cliente->CarregaConfiguracoes();
    return true;
}

QVariantMap TFrmCtrNFSeIPM::atual() const
{
    const int k = CodRpsAtual();
    return k <= 0 ? QVariantMap() : Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT * FROM TAB_RPS_IPM WHERE CM_COD_RPS_IPM = ?"), {k});
}

void TFrmCtrNFSeIPM::Imprime()
{
    const QVariantMap r = atual();
    if (r.value(s("CM_SITU_RPS")).toString().trimmed() != Codigo(TSituacaoRps::Emitido)) {
        m_p.Mensagens().Aviso(s("Função disponível apenas para NFS-e emitidas."), kAviso);
        return;
    }
    m_cliente->ChamaImpressaoIPM(r.value(s("CM_URL_NFSE")).toString());
}

void TFrmCtrNFSeIPM::Consulta()
{
    IMensagens& msg = m_p.Mensagens();
    if (!EmitenteNFSe::Confere(m_p, Ctr.PedeTexto, EmitenteNFSe::TTexto::Lista))
        return;
    const QVariantMap r = atual();
    const int k = r.value(s("CM_COD_RPS_IPM")).toInt();
    if (k <= 0) {
        msg.Aviso(s("Nessessário selecionar uma nota na grade."), kAviso);
        return;
    }
    const QString cadastro = TCfgNFSeFamilia::Le(m_p, "TAB_CFG_NFSE_IPM").value(s("CM_CAD_ECO")).toString().trimmed();
    const QString res = m_cliente->ConsultarNFSeIPM(k, r.value(s("CM_NUM_NFSE")).toString().trimmed(), r.value(s("CM_SERIE_NFSE")).toString().trimmed(),
                                                    cadastro, r.value(s("CM_COD_VERIF")).toString().trimmed());
    if (res == QLatin1String("Emitida")) {
        if (msg.Pergunta(s("Deseja visualizar/imprimir a NFS-e agora?"), kPergunta)) {
            const QVariantMap n = atual();
            const int os = n.value(s("CM_COD_OS")).toInt();
            if (os > 0 && !n.value(s("CM_NUM_NFSE")).isNull()) {
                TUnitOfWork u(m_p.DBAUTO());
                OrdemRpsZv::GravaNumeroNota(m_p, os, n.value(s("CM_NUM_NFSE")).toString());
                u.Confirma();
            }
            m_cliente->ChamaImpressaoIPM(n.value(s("CM_URL_NFSE")).toString());
            return;
        }
    } else if (res == QLatin1String("Falha"))
        msg.Aviso(s("Não foi possível consultar a NFS-e."), kAviso);
    Filtra();
}

void TFrmCtrNFSeIPM::Cancela()
{
    IMensagens& msg = m_p.Mensagens();
    const QVariantMap r = atual();
    if (r.value(s("CM_SITU_RPS")).toString().trimmed() != Codigo(TSituacaoRps::Emitido)) {
        msg.Aviso(s("Função disponível apenas para NFS-e emitidas."), kAviso);
        return;
    }
    QString motivo;
    if (!Ctr.PedeTexto || !Ctr.PedeTexto(s("Cancelar NFSe"), s("Motivo de Cancelamento"), motivo))
        return;
    if (!msg.Pergunta(s("Deseja cancelar essa NFS-e?"), kPergunta))
        return;
    TCancelamentoIpm c;
    c.sNumNFSe = r.value(s("CM_NUM_NFSE")).toString().trimmed();
    c.sItemLista = r.value(s("CM_ITEM_LIST_SV")).toString().trimmed();
    c.sDescricao = Sql::Primeiro(m_p.DBAUTO(), s("SELECT FIRST 1 CM_DES_SV FROM TAB_LC_SV WHERE CM_COD_LC_SV = ?"),
                                 {FamiliaIpm::CodigoItemLista(c.sItemLista)})
                       .toString()
                       .trimmed();
    // The provider and the place of the service are the shop's city, as the emission named them: a
    // taker from another city is no provider of the note.
    QSqlQuery aut = Sql::Consulta(m_p.DBAUTO(), s("SELECT FIRST 1 CM_CNPJ, CM_COD_MUN FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    if (aut.next()) {
        c.sCnpjEmpresa = Texto::LimpaString(aut.value(0).toString()).remove(QLatin1Char(' '));
        c.sMunicipio = Texto::LimpaString(aut.value(1).toString()).remove(QLatin1Char(' '));
    }
    QSqlQuery cli = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {r.value(s("CM_COD_CLI"))});
    if (cli.next())
        c.sCpfCnpjCli = Texto::LimpaString(cli.value(0).toString()).remove(QLatin1Char(' '));
    c.sMunLocal = r.value(s("CM_COD_MUN")).toString().trimmed();
    c.sSituacaoTrib = r.value(s("CM_ISS_RET")).toString().trimmed();
    c.sTribMunPrest = r.value(s("CM_TRIB_MUN_PREST")).toString().trimmed();
    c.sMotivo = motivo;
    c.dValorSv = r.value(s("CM_VAL_SV")).toDouble();
    c.dAliquota = r.value(s("CM_ALQ_SV")).toDouble();
    c.dBase = r.value(s("CM_BC_CALC")).toDouble();
    m_cliente->CancelarNFSeIPM(r.value(s("CM_COD_RPS_IPM")).toInt(), c);
    Filtra();
}

bool TFrmCtrNFSeIPM::administra()
{
    // The support password alone opens nothing: the user needs the lists' administrative right too.
    return Ctr.PedeModoAdm();
}

void TFrmCtrNFSeIPM::AlteraSituacao(const QString& sSitu) { AlteraStatusNFE(sSitu); }

void TFrmCtrNFSeIPM::AlteraCodigo()
{
    IMensagens& msg = m_p.Mensagens();
    if (!administra())
        return;
    const QVariantMap r = atual();
    if (r.isEmpty()) {
        msg.Aviso(s("Nenhuma nota selecionada na grade para alterar a situação."), kAviso);
        return;
    }
    QString novo;
    if (!Ctr.PedeTexto || !Ctr.PedeTexto(s("Codigo de autenticidade"), s("Novo codigo"), novo))
        return;
    novo = novo.trimmed();
    if (novo.isEmpty()) {
        msg.Informacao(s("Necessário informar um número."), kInformacao);
        return;
    }
    // The code is the provider's text: leading zeros and letters are kept as typed.
    if (novo.size() > 30) {
        msg.Informacao(s("Número incorreto."), kInformacao);
        return;
    }
    const QString antigo = r.value(s("CM_COD_VERIF")).toString().trimmed();
    {
        TUnitOfWork u(m_p.DBAUTO());
        ExecutaComando(m_p.DBAUTO(), s("UPDATE TAB_RPS_IPM SET CM_COD_VERIF = ? WHERE CM_COD_RPS_IPM = ?"), {novo, r.value(s("CM_COD_RPS_IPM"))});
        m_p.RegistraLOGNFE(s("MODO ADM"), s("ALTEROU CODIGO DE AUTENTICIDADE DA NFSE DE:") + antigo + s(" PARA:") + novo);
        u.Confirma();
    }
    msg.Informacao(s("Número alterado."), kInformacao);
    Filtra();
}
