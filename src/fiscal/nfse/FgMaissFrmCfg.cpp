#include "fiscal/nfse/FgMaissFrmCfg.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "ui/Editores.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmConfigFGMAISS);

void FgMaiss::CriaConfiguracao(TDMPrincipal& p)
{
    TUnitOfWork u(p.DBAUTO());
    // Two stations opening the window at once make one row.
    ExecutaComando(p.DBAUTO(),
                   s("UPDATE OR INSERT INTO TAB_CFG_NFSE_FGMAISS (CM_COD_CFG_FGMAISS) VALUES (1) MATCHING (CM_COD_CFG_FGMAISS)"));
    ExecutaComando(p.DBAUTO(),
                   s("UPDATE TAB_CFG_NFSE_FGMAISS SET CM_NUM_CTR = COALESCE(CM_NUM_CTR, '00000001'), CM_ALQ_ITEM_SV = COALESCE(CM_ALQ_ITEM_SV, 0), "
                     "CM_ALQ_INSS = COALESCE(CM_ALQ_INSS, 0), CM_ALQ_IRRF = COALESCE(CM_ALQ_IRRF, 0), CM_ALQ_CSLL = COALESCE(CM_ALQ_CSLL, 0), "
                     "CM_ALQ_PIS = COALESCE(CM_ALQ_PIS, 0), CM_ALQ_COFINS = COALESCE(CM_ALQ_COFINS, 0), "
                     "CM_ISS_RET = COALESCE(CM_ISS_RET, 'N'), CM_HOMOLOGACAO = COALESCE(CM_HOMOLOGACAO, 'N') "
                     "WHERE CM_COD_CFG_FGMAISS = 1"));
    u.Confirma();
}

TFrmConfigFGMAISS::TFrmConfigFGMAISS(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setWindowTitle(s("COFIGURAÇÕES - FGMAISS"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    auto* lay = new QVBoxLayout(this);
    auto* acesso = new QGroupBox(s("DADOS DE ACESSO"), this);
    auto* fa = new QFormLayout(acesso);
    EdtCnpjPrefeitura = new QLineEdit(acesso);
    EdtCnpjPrefeitura->setObjectName(s("EdtCnpjPrefeitura"));
    EdtCnpjPrefeitura->setInputMask(Texto::MascaraCnpj());
    fa->addRow(s("CNPJ da Prefeitura"), EdtCnpjPrefeitura);
    EdtUsuario = new QLineEdit(acesso);
    EdtUsuario->setObjectName(s("EdtUsuario"));
    EdtUsuario->setMaxLength(6);
    fa->addRow(s("Usuário"), EdtUsuario);
    EdtSenha = new QLineEdit(acesso);
    EdtSenha->setObjectName(s("EdtSenha"));
    EdtSenha->setMaxLength(6);
    EdtSenha->setEchoMode(QLineEdit::Password);
    connect(EdtSenha, &QLineEdit::textEdited, this, [this] { m_bSenhaMudou = true; });
    fa->addRow(s("Senha"), EdtSenha);
    lay->addWidget(acesso);

    auto* aliq = new QGroupBox(s("PREENCHIMENTO E ALÍQUOTAS"), this);
    auto* fl = new QFormLayout(aliq);
    EdtCodItem = new QLineEdit(aliq);
    EdtCodItem->setObjectName(s("EdtCodItem"));
    EdtCodItem->setInputMask(s("99.99;_"));
    fl->addRow(s("Código Item"), EdtCodItem);
    auto valor = [&](const char* rotulo, const char* nome) {
        auto* e = new TEditValor(aliq);
        e->setObjectName(s(nome));
        e->DefineFormato(2, false);
        const bool bIss = qstrcmp(nome, "EdtIss") == 0;
        AliquotasNFSe::Prepara(e, bIss ? TTipoAliquotaNFSe::Iss : TTipoAliquotaNFSe::Percentual);
        m_aliquotas << TCaixaAliquotaNFSe{e, s("Alíquota do ") + s(rotulo), bIss ? TTipoAliquotaNFSe::Iss : TTipoAliquotaNFSe::Percentual};
        fl->addRow(s(rotulo), e);
        return e;
    };
    EdtIss = valor("ISS", "EdtIss");
    EdtInss = valor("INSS", "EdtInss");
    EdtIrrf = valor("IRRF", "EdtIrrf");
    EdtCsll = valor("CSLL", "EdtCsll");
    EdtPis = valor("PIS", "EdtPis");
    EdtCofins = valor("COFINS", "EdtCofins");
    CbxIssRet = new QComboBox(aliq);
    CbxIssRet->setObjectName(s("CbxIssRet"));
    CbxIssRet->addItem(s("Sim"), s("S"));
    CbxIssRet->addItem(s("Não"), s("N"));
    fl->addRow(s("ISS Retido"), CbxIssRet);
    lay->addWidget(aliq);
    BtnSalvar = new QPushButton(s("Salvar"), this);
    BtnSalvar->setObjectName(s("BtnSalvar"));
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmConfigFGMAISS::BtnSalvarClick);
    lay->addWidget(BtnSalvar);
    m_p.LigaPrevineFormHide(this);
}

void TFrmConfigFGMAISS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    mostra();
}

void TFrmConfigFGMAISS::mostra()
{
    FgMaiss::CriaConfiguracao(m_p);
    const QVariantMap c = Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT * FROM TAB_CFG_NFSE_FGMAISS WHERE CM_COD_CFG_FGMAISS = 1"));
    EdtCnpjPrefeitura->setText(c.value(s("CM_CNPJ_PREFEITURA")).toString().trimmed());
    EdtUsuario->setText(c.value(s("CM_USUARIO")).toString().trimmed());
    // The password is never shown back: left untouched it stays as stored.
    EdtSenha->setText(c.value(s("CM_SENHA")).toString().isEmpty() ? QString() : s("******"));
    m_bSenhaMudou = false;
    EdtCodItem->setText(c.value(s("CM_COD_ITEM_SV")).toString().trimmed());
    const std::pair<TEditValor*, const char*> valores[] = {{EdtIss, "CM_ALQ_ITEM_SV"}, {EdtInss, "CM_ALQ_INSS"}, {EdtIrrf, "CM_ALQ_IRRF"},
                                                           {EdtCsll, "CM_ALQ_CSLL"},   {EdtPis, "CM_ALQ_PIS"},   {EdtCofins, "CM_ALQ_COFINS"}};
    for (const auto& [e, c2] : valores)
        e->DefineValor(c.value(QString::fromLatin1(c2)).toDouble());
    CbxIssRet->setCurrentIndex(c.value(s("CM_ISS_RET")).toString().trimmed() == QLatin1String("S") ? 0 : 1);
}

bool TFrmConfigFGMAISS::Salva()
{
    IMensagens& msg = m_p.Mensagens();
    if (!AliquotasNFSe::Confere(msg, m_aliquotas))
        return false;
    const std::pair<TEditValor*, const char*> valores[] = {{EdtIss, "ISS"},   {EdtInss, "INSS"}, {EdtIrrf, "IRRF"},
                                                           {EdtCsll, "CSLL"}, {EdtPis, "PIS"},   {EdtCofins, "COFINS"}};
    QVariantList v;
    for (const auto& [e, nome] : valores) {
        double d = 0;
        if (!e->LeValor(d)) {
            msg.Aviso(e->Recusa(s(nome)), kAviso);
            return false;
        }
        v << d;
    }
    // The CNPJ's letters and digits, as every register keeps one (the alphanumeric CNPJ included).
    const QString sCnpj = Texto::SoCaracteresCnpj(EdtCnpjPrefeitura->text());
    QString sItem = EdtCodItem->text().trimmed();
    if (sItem == QLatin1String("."))
        sItem.clear();
    try {
        TUnitOfWork u(m_p.DBAUTO());
        ExecutaComando(m_p.DBAUTO(),
                       s("UPDATE TAB_CFG_NFSE_FGMAISS SET CM_ALQ_ITEM_SV = ?, CM_ALQ_INSS = ?, CM_ALQ_IRRF = ?, CM_ALQ_CSLL = ?, "
                         "CM_ALQ_PIS = ?, CM_ALQ_COFINS = ?, CM_CNPJ_PREFEITURA = ?, CM_USUARIO = ?, CM_COD_ITEM_SV = ?, CM_ISS_RET = ? "
                         "WHERE CM_COD_CFG_FGMAISS = 1"),
                       v + QVariantList{sCnpj, EdtUsuario->text().trimmed(), sItem, CbxIssRet->currentData().toString()});
        if (m_bSenhaMudou)
            ExecutaComando(m_p.DBAUTO(), s("UPDATE TAB_CFG_NFSE_FGMAISS SET CM_SENHA = ? WHERE CM_COD_CFG_FGMAISS = 1"),
                           {EdtSenha->text().isEmpty() ? QString() : Instalacao::Cifra(EdtSenha->text())});
        u.Confirma();
    } catch (const TErroBanco& e) {
        msg.Aviso(e.Mensagem(), kAviso);
        return false;
    }
    m_bSenhaMudou = false;
    return true;
}

void TFrmConfigFGMAISS::BtnSalvarClick()
{
    if (Salva())
        accept();
}
