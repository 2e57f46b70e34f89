#include "fiscal/nfse/BethaFrmPrep.h"

#include "context/Janelas.h"
#include "core/Utf8.h"
#include "fiscal/nfse/BethaCaixas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

REGISTRA_JANELA(TFrmPrepNFSeBetha);
REGISTRA_JANELA(TFrmPrepNFSeGinfes);

TFrmPrepNFSeBethaBase::TFrmPrepNFSeBethaBase(TDMPrincipal& principal, QWidget* pai, bool bGinfes, IJanelasNFSeZv* janelas)
    : TFrmPrepNFSeFamilia(principal, pai, {bGinfes ? "TFrmCfgNFSeGinfes" : "TFrmCfgNFSeBetha", "cxButton4", false, false})
{
    setObjectName(bGinfes ? s("FrmPrepNFSeGinfes") : s("FrmPrepNFSeBetha"));
    setWindowTitle(s("PREPARAR NFS-e"));
    if (!janelas) {
        m_tela = std::make_unique<TJanelasNFSeBetha>(principal, bGinfes, this);
        janelas = m_tela.get();
    }
    m_prep = std::make_unique<TPrepNFSeBetha>(principal, *janelas, bGinfes);
    usa(*m_prep);

    paginas(bGinfes ? s("DADOS DO CLIENTE NA NF-e") : s("DADOS DO CLIENTE NA NFS-e"),
            {{"Razão Social", "CM_RAZ_SOC"}, {"Fantasia", "CM_FAN_TAS"}, {"CNPJ", "CM_CNPJ_CLI"}, {"IE", "CM_IE_CLI"},
             {"Telefone 1", "CM_TEL1_CLI"}, {"e-mail SPED", "CM_MAIL_SPED"}, {"Logradouro", "CM_LGR_DRO"}, {"Nº", "CM_NUM_END"},
             {"Complemento", "CM_COM_PLE"}, {"Bairro", "CM_BAI_CLI"}, {"Município", "CM_CID_CLI"}, {"UF", "CM_UF_CLI"},
             {"CEP", "CM_CEP_CLI"}});
    // The regime and its options, the CNAE: the rows between the RPS's kind and its emission.
    const auto camposRegime = [this](QWidget* grp, QGridLayout* lg) {
        auto* regime = ControlesNFSe::Combo(grp, "CbxRegime", ControlesNFSe::Regimes());
        regime->setVisible(false);
        auto* regEsp = new QCheckBox(s("Regime especial de Tributação"), grp);
        regEsp->setObjectName(s("ChkRegEsp"));
        auto* cnae = ControlesNFSe::Texto(grp, "EdtCnae", 10, false);
        auto* simples = new QCheckBox(s("Simples Nacional"), grp);
        simples->setObjectName(s("ChkSimples"));
        auto* incentivo = new QCheckBox(s("Incentivador cultural"), grp);
        incentivo->setObjectName(s("ChkIncentivo"));
        lg->addWidget(regEsp, 2, 0, 1, 2);
        lg->addWidget(simples, 2, 2);
        lg->addWidget(incentivo, 2, 3);
        lg->addWidget(cnae, 3, 0, 1, 2);
        m_ligacoes << ControlesNFSe::LigaCombo(regime, coluna("CM_REG_TRIB"), define("CM_REG_TRIB"))
                   << ControlesNFSe::LigaSimNao(regEsp, coluna("CM_REG_ESP"), define("CM_REG_ESP")) << liga(cnae, "CM_CNAE")
                   << ControlesNFSe::LigaSimNao(simples, coluna("CM_OPC_SIMPLES"), define("CM_OPC_SIMPLES"))
                   << ControlesNFSe::LigaSimNao(incentivo, coluna("CM_INC_ENT_CULT"), define("CM_INC_ENT_CULT"));
    };
    paginaRps({ControlesNFSe::Naturezas(), "Natureza da Operação", ControlesNFSe::SituacoesIss(), camposRegime, 4, true, false, "cxButton3", "cxButton2", bGinfes ? 1 : 0});
    barra();
}

TFrmPrepNFSeBethaBase::~TFrmPrepNFSeBethaBase() = default;
