#include "fiscal/nfse/FrmPrepNFSE.h"

#include "fiscal/nfse/comum/EmitenteNFSe.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "fiscal/nfse/NFse_SP.h"
#include "ui/Controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPrepNFSE);

namespace {

const QString kForm = QStringLiteral("frmprepnfse");
const QString kChk = QStringLiteral("chknavegador");
const QString kTipoChk = QStringLiteral("tcxcheckbox");

void opcoesPrepNFSE(QComboBox* c, const QList<QPair<const char*, const char*>>& l)
{
    // Long choices show whole in the open list; the box keeps a width of its own.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(24);
    for (const auto& [texto, valor] : l)
        c->addItem(QString::fromUtf8(texto), QString::fromLatin1(valor));
}

QString valor(const QVariant& v) { return Texto::FormatFloat(QStringLiteral("#0.00"), v.toDouble()); }

} // namespace

TFrmPrepNFSE::TFrmPrepNFSE(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas)
    : TJanelaPrepNFSe(pai), m_p(principal), m_janelas(std::make_unique<TJanelasNFSeZvTela>(this))
{
    setObjectName(s("FrmPrepNFSE"));
    setWindowTitle(s("PREPARAÇÃO DO DOCUMENTO DE NFS-e PAULISTANA"));
    Janelas = janelas ? janelas : m_janelas.get();
    auto* lay = new QVBoxLayout(this);
    auto* grp = new QGroupBox(s("RPS"), this);
    auto* g = new QGridLayout(grp);
    const auto linha = [&](int r, int c, const char* rotulo, QWidget* w) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), grp), r, c * 2);
        g->addWidget(w, r, c * 2 + 1);
    };
    EdtSerie = cria<QLineEdit>(grp, "EdtSerie");
    EdtSerie->setMaxLength(5);
    EdtNumero = CriaSomenteLeitura(grp, "EdtNumero");
    CmbTipoRps = cria<QComboBox>(grp, "CmbTipoRps");
    opcoesPrepNFSE(CmbTipoRps, {{"RPS", "RPS"}, {"RPS-M", "RPS-M"}, {"RPS-C", "RPS-C"}});
    CmbStatusRps = cria<QComboBox>(grp, "CmbStatusRps");
    opcoesPrepNFSE(CmbStatusRps, {{"N - Normal", "N"}, {"C - Cancelada", "C"}, {"E - Extraviada", "E"}});
    CmbTipoTrib = cria<QComboBox>(grp, "CmbTipoTrib");
    opcoesPrepNFSE(CmbTipoTrib, {{"T - Tributação no município de São Paulo", "T"},
                         {"F - Tributação fora do município de São Paulo", "F"},
                         {"I - Isento", "I"},
                         {"J - ISS Suspenso por Decisão Judicial", "J"}});
    CmbTipoTrib->setMinimumContentsLength(44);
    EdtCodSv = cria<QLineEdit>(grp, "EdtCodSv");
    EdtTotal = cria<QLineEdit>(grp, "EdtTotal");
    EdtDedu = cria<QLineEdit>(grp, "EdtDedu");
    EdtAlqSv = cria<QLineEdit>(grp, "EdtAlqSv");
    CmbIssRet = cria<QComboBox>(grp, "CmbIssRet");
    opcoesPrepNFSE(CmbIssRet, {{"Não", "false"}, {"Sim", "true"}});
    LblSituacao = cria<QLabel>(grp, "LblSituacao");
    linha(0, 0, "Série:", EdtSerie);
    linha(0, 1, "Número:", EdtNumero);
    linha(0, 2, "Situação:", LblSituacao);
    linha(1, 0, "Tipo:", CmbTipoRps);
    linha(1, 1, "Status:", CmbStatusRps);
    linha(2, 0, "Cód. Serviço:", EdtCodSv);
    linha(2, 1, "Total:", EdtTotal);
    linha(2, 2, "Deduções:", EdtDedu);
    linha(3, 0, "Aliquota ISS:", EdtAlqSv);
    linha(3, 1, "ISS Retido:", CmbIssRet);
    EdtPis = cria<QLineEdit>(grp, "EdtPis");
    EdtCofins = cria<QLineEdit>(grp, "EdtCofins");
    EdtInss = cria<QLineEdit>(grp, "EdtInss");
    EdtIr = cria<QLineEdit>(grp, "EdtIr");
    EdtCsll = cria<QLineEdit>(grp, "EdtCsll");
    linha(4, 0, "PIS %:", EdtPis);
    linha(4, 1, "COFINS %:", EdtCofins);
    linha(4, 2, "INSS %:", EdtInss);
    linha(5, 0, "IR %:", EdtIr);
    linha(5, 1, "CSLL %:", EdtCsll);
    EdtPorcTrib = cria<QLineEdit>(grp, "EdtPorcTrib");
    EdtFonte = cria<QLineEdit>(grp, "EdtFonte");
    EdtValorTrib = CriaSomenteLeitura(grp, "EdtValorTrib", true);
    linha(6, 0, "Tributos aprox. %:", EdtPorcTrib);
    linha(6, 1, "Fonte:", EdtFonte);
    linha(6, 2, "Total:", EdtValorTrib);
    EdtDiscr = cria<QPlainTextEdit>(grp, "EdtDiscr");
    // Its choices are long: a row of its own.
    g->addWidget(new QLabel(s("Tributação:"), grp), 7, 0);
    g->addWidget(CmbTipoTrib, 7, 1, 1, 5);
    g->addWidget(new QLabel(s("Discriminação:"), grp), 8, 0);
    g->addWidget(EdtDiscr, 9, 0, 1, 6);
    lay->addWidget(grp, 1);
    chkNavegador = cria<QCheckBox>(this, "chkNavegador");
    chkNavegador->setText(s("Após a emissão, imprimir no navegador padrão"));
    lay->addWidget(chkNavegador);
    auto* botoes = new QHBoxLayout;
    BtnSalvar = CriaBotao(this, "BtnSalvar", s("Salvar NFS-e"));
    BtnEnviarNFE = CriaBotao(this, "BtnEnviarNFE", s("Emitir"));
    BtnConfigNFE = CriaBotao(this, "BtnConfigNFE", s("Configurações"));
    BtnPreValidacao = CriaBotao(this, "BtnPreValidacao", s("Consultar CNPJ"));
    BtnDuplicaNFE = CriaBotao(this, "BtnDuplicaNFE", s("Imprimir"));
    PNGButton1 = CriaBotao(this, "PNGButton1", s("Excluir"));
    btnCarregDescrSV = CriaBotao(this, "btnCarregDescrSV", s("Carregar descrição dos serviços"));
    BtnRecalcular = CriaBotao(this, "BtnRecalcular", s("Recalcular"));
    for (QPushButton* b : {BtnSalvar, BtnEnviarNFE, BtnConfigNFE, BtnPreValidacao, BtnDuplicaNFE, PNGButton1, btnCarregDescrSV, BtnRecalcular})
        botoes->addWidget(b);
    lay->addLayout(botoes);
    auto* menu = new QMenu(BtnDuplicaNFE);
    QAction* noSistema = menu->addAction(s("No sistema"));
    noSistema->setObjectName(s("NoSistema"));
    QAction* noNavegador = menu->addAction(s("No navegador"));
    noNavegador->setObjectName(s("NoNavegador"));
    BtnDuplicaNFE->setMenu(menu);
    connect(noSistema, &QAction::triggered, this, [this] { Imprime(false); });
    connect(noNavegador, &QAction::triggered, this, [this] { Imprime(true); });
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmPrepNFSE::BtnSalvarClick);
    connect(BtnEnviarNFE, &QPushButton::clicked, this, &TFrmPrepNFSE::BtnEnviarNFEClick);
    connect(BtnRecalcular, &QPushButton::clicked, this, &TFrmPrepNFSE::BtnRecalcularClick);
    connect(btnCarregDescrSV, &QPushButton::clicked, this, &TFrmPrepNFSE::btnCarregDescrSVClick);
    connect(BtnPreValidacao, &QPushButton::clicked, this, &TFrmPrepNFSE::BtnPreValidacaoClick);
    connect(PNGButton1, &QPushButton::clicked, this, &TFrmPrepNFSE::PNGButton1Click);
    connect(BtnConfigNFE, &QPushButton::clicked, this, [this] { ::Janelas::AbreModal(s("TFrmConfigNFSESP"), m_p, this); });
    for (QLineEdit* e : {EdtSerie, EdtCodSv, EdtTotal, EdtDedu, EdtAlqSv, EdtFonte})
        connect(e, &QLineEdit::textEdited, this, [this] { leTela(); });
    for (QComboBox* c : {CmbTipoRps, CmbStatusRps, CmbTipoTrib, CmbIssRet})
        connect(c, &QComboBox::activated, this, [this] { leTela(); });
    connect(EdtDiscr, &QPlainTextEdit::textChanged, this, [this] { leTela(); });
    m_p.setStorage(kForm, kChk, kTipoChk, s("Checked"), chkNavegador);
    resize(900, 600);
}

TFrmPrepNFSE::~TFrmPrepNFSE() = default;

void TFrmPrepNFSE::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bMostrada)
        return;
    m_bMostrada = true;
    Prep = std::make_unique<TPrepNFSeSP>(m_p, *Janelas);
    Prep->iCodOs = iCodOs;
    Prep->iCodCli = iCodCli;
    Prep->dTotSv = Dinheiro::Reais(iTotSv);
    Prep->PedeTexto = EmitenteNFSe::CaixaDeTexto(this);
    try {
        Prep->Abre(iCodRps);
    } catch (const TErroBanco& ex) {
        m_p.Mensagens().Erro(ex.Mensagem());
    }
    mostra();
}

void TFrmPrepNFSE::mostra()
{
    if (!Prep)
        return;
    m_bMostrando = true;
    const auto combo = [](QComboBox* c, const QString& v) { c->setCurrentIndex(c->findData(v)); };
    EdtSerie->setText(Prep->Texto(s("CM_SER_IE")));
    EdtNumero->setText(Prep->Texto(s("CM_NUM_RPS")));
    combo(CmbTipoRps, Prep->Texto(s("CM_TIP_RPS")));
    combo(CmbStatusRps, Prep->Texto(s("CM_STA_TUS_RPS")));
    combo(CmbTipoTrib, Prep->Texto(s("CM_TIP_TRIB")));
    combo(CmbIssRet, Prep->Texto(s("CM_ISS_RET")));
    EdtCodSv->setText(Prep->Texto(s("CM_COD_SV")));
    EdtTotal->setText(valor(Prep->Campo(s("CM_VAL_SV"))));
    EdtDedu->setText(valor(Prep->Campo(s("CM_VAL_DEDU"))));
    EdtAlqSv->setText(valor(Prep->Campo(s("CM_ALQ_SV"))));
    EdtPorcTrib->setText(valor(Prep->Campo(s("CM_POR_CNT_TRIB"))));
    EdtFonte->setText(Prep->Texto(s("CM_FONTE_TRIB")));
    EdtValorTrib->setText(valor(Prep->Campo(s("CM_VALOR_TRIB"))));
    const double base = Prep->dTotSv;
    const auto taxa = [&](const char* c) { return base > 0 ? valor(Prep->Campo(QLatin1String(c)).toDouble() * 100 / base) : valor(0); };
    if (EdtPis->text().isEmpty()) {
        EdtPis->setText(taxa("CM_VAL_PIS"));
        EdtCofins->setText(taxa("CM_VAL_COFINS"));
        EdtInss->setText(taxa("CM_VAL_INSS"));
        EdtIr->setText(taxa("CM_VAL_IR"));
        EdtCsll->setText(taxa("CM_VAL_CSLL"));
    }
    if (EdtDiscr->toPlainText() != Prep->Texto(s("CM_DISCR_SV")).replace(QLatin1Char('\r'), QLatin1Char('\n')))
        EdtDiscr->setPlainText(Prep->Texto(s("CM_DISCR_SV")).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    LblSituacao->setText(TabelasRpsNFSe::kSaoPaulo.Texto(Prep->Texto(s("CM_STA_TUS"))));
    BtnSalvar->setEnabled(Prep->Editando());
    m_bMostrando = false;
}

void TFrmPrepNFSE::leTela()
{
    if (m_bMostrando || !Prep)
        return;
    Prep->Altera(s("CM_SER_IE"), EdtSerie->text().trimmed());
    Prep->Altera(s("CM_TIP_RPS"), CmbTipoRps->currentData().toString());
    Prep->Altera(s("CM_STA_TUS_RPS"), CmbStatusRps->currentData().toString());
    Prep->Altera(s("CM_TIP_TRIB"), CmbTipoTrib->currentData().toString());
    Prep->Altera(s("CM_ISS_RET"), CmbIssRet->currentData().toString());
    Prep->Altera(s("CM_COD_SV"), EdtCodSv->text().trimmed());
    Prep->Altera(s("CM_FONTE_TRIB"), EdtFonte->text().trimmed());
    for (const auto& [e, c] : QList<QPair<QLineEdit*, const char*>>{{EdtTotal, "CM_VAL_SV"}, {EdtDedu, "CM_VAL_DEDU"}, {EdtAlqSv, "CM_ALQ_SV"}}) {
        double v = 0;
        if (Texto::LeNumero(e->text(), v) && Prep->Campo(QLatin1String(c)).toDouble() != v)
            Prep->Altera(QLatin1String(c), v);
    }
    QString d = EdtDiscr->toPlainText();
    d.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    if (d != Prep->Texto(s("CM_DISCR_SV")))
        Prep->Altera(s("CM_DISCR_SV"), d.left(2000));
    BtnSalvar->setEnabled(Prep->Editando());
}

void TFrmPrepNFSE::BtnSalvarClick()
{
    double v = 0;
    for (QLineEdit* e : {EdtTotal, EdtDedu, EdtAlqSv})
        if (!Texto::LeNumero(e->text(), v)) {
            m_p.Mensagens().Informacao(s("Valor incorreto"), kInformacao);
            return;
        }
    leTela();
    Prep->Salva();
    mostra();
}

void TFrmPrepNFSE::BtnEnviarNFEClick()
{
    if (!Prep)
        return;
    Prep->bNavegador = chkNavegador->isChecked();
    BtnEnviarNFE->setEnabled(false);
    try {
        Prep->Emitir();
    } catch (const TErroBanco& ex) {
        m_p.Mensagens().Erro(ex.Mensagem());
    }
    BtnEnviarNFE->setEnabled(true);
    mostra();
}

void TFrmPrepNFSE::BtnRecalcularClick()
{
    if (Prep->Recalcular(EdtPis->text(), EdtCofins->text(), EdtInss->text(), EdtIr->text(), EdtCsll->text(), EdtPorcTrib->text(),
                         EdtTotal->text()))
        mostra();
}

void TFrmPrepNFSE::btnCarregDescrSVClick()
{
    Prep->CarregaDescricao();
    mostra();
}

void TFrmPrepNFSE::BtnPreValidacaoClick()
{
    std::unique_ptr<QDialog> dlg = ::Janelas::CriaModal(s("TFrmMsgNfseCNPJ"), m_p, this);
    if (!dlg || dlg->exec() != QDialog::Accepted)
        return;
    const QString sCnpj = dlg->property("sCNPJNFSE").toString().trimmed();
    if (!sCnpj.isEmpty())
        Prep->Cliente().ConsultaCNPJ(sCnpj);
}

void TFrmPrepNFSE::Imprime(bool bNoNavegador)
{
    Prep->Imprimir(bNoNavegador);
    mostra();
}

void TFrmPrepNFSE::PNGButton1Click()
{
    if (Prep->Excluir())
        accept();
}

void TFrmPrepNFSE::done(int r)
{
    if (Prep && Prep->Editando()) {
        if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações no RPS?"), kAviso))
            Prep->Salva();
        else
            Prep->Cancela();
    }
    m_p.CadastraStorage(kForm, kChk, kTipoChk, s("Checked"), chkNavegador->isChecked() ? s("S") : s("N"));
    QDialog::done(r);
}
