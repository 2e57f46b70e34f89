#include "invoicing/FrmEnvioParaCarteira.h"

#include "customers/VeiculosCli.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmEnvioParaCarteira);

TFrmEnvioParaCarteira::TFrmEnvioParaCarteira(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_envio(principal)
{
    setObjectName(QStringLiteral("FrmEnvioParaCarteira"));
    setWindowTitle(s("ENVIO PARA CARTEIRA"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);

    const auto campo = [this](const char* nome, bool bValor = false) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        if (bValor)
            e->setAlignment(Qt::AlignRight);
        return e;
    };
    const auto botao = [this](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        return b;
    };
    EdtCliente = campo("EdtCliente");
    EdtCpfCnpj = campo("EdtCpfCnpj");
    EdtLimiteTotal = campo("EdtLimiteTotal", true);
    EdtLimiteDisp = campo("EdtLimiteDisp", true);
    EdtNomeRep = campo("EdtNomeRep");
    EdtCpfRep = campo("EdtCpfRep");
    EdtOrigem = campo("EdtOrigem");
    EdtNumero = campo("EdtNumero");
    EdtValorTotal = campo("EdtValorTotal", true);
    EdtInfo = campo("EdtInfo");
    EdtSinal = campo("EdtSinal", true);
    EdtValorEnvio = campo("EdtValorEnvio", true);
    BtnVerCadastro = botao("BtnVerCadastro", s("Ver Cadastro"));
    BtnSelecionar = botao("BtnSelecionar", s("Selecionar"));
    BtnCadastro = botao("BtnCadastro", s("Cadastro"));
    BtnEnviar = botao("BtnEnviar", s("Enviar"));
    BtnCancelar = botao("BtnCancelar", s("Cancelar"));

    auto* grpCliente = new QGroupBox(s("DADOS DO CLIENTE"), this);
    grpCliente->setObjectName(QStringLiteral("GrpCliente"));
    auto* formCli = new QFormLayout;
    formCli->addRow(s("Cliente"), EdtCliente);
    auto* linhaCpf = new QHBoxLayout;
    linhaCpf->addWidget(EdtCpfCnpj, 1);
    linhaCpf->addWidget(BtnVerCadastro);
    formCli->addRow(s("CPF / CNPJ"), linhaCpf);
    auto* grpSituacao = new QGroupBox(s("SITUAÇÃO ATUAL DA CARTEIRA"), grpCliente);
    grpSituacao->setObjectName(QStringLiteral("GrpSituacao"));
    auto* formSit = new QFormLayout(grpSituacao);
    formSit->addRow(s("Limite total"), EdtLimiteTotal);
    formSit->addRow(s("Limite disponível"), EdtLimiteDisp);
    auto* layCli = new QVBoxLayout(grpCliente);
    layCli->addLayout(formCli);
    layCli->addWidget(grpSituacao);

    auto* grpRep = new QGroupBox(s("REPRESENTANTE"), this);
    grpRep->setObjectName(QStringLiteral("GrpRepresentante"));
    auto* formRep = new QFormLayout;
    formRep->addRow(s("Nome"), EdtNomeRep);
    formRep->addRow(s("CPF"), EdtCpfRep);
    auto* botoesRep = new QHBoxLayout;
    botoesRep->addStretch(1);
    botoesRep->addWidget(BtnSelecionar);
    botoesRep->addWidget(BtnCadastro);
    auto* layRep = new QVBoxLayout(grpRep);
    layRep->addLayout(formRep);
    layRep->addLayout(botoesRep);

    auto* grpEnvio = new QGroupBox(s("DADOS DO ENVIO"), this);
    grpEnvio->setObjectName(QStringLiteral("GrpEnvio"));
    auto* formEnv = new QFormLayout(grpEnvio);
    formEnv->addRow(s("Origem"), EdtOrigem);
    formEnv->addRow(s("Número"), EdtNumero);
    formEnv->addRow(s("Valor Total"), EdtValorTotal);
    formEnv->addRow(s("Informações adicionais"), EdtInfo);
    formEnv->addRow(s("Sinal"), EdtSinal);
    formEnv->addRow(s("Valor do Envio"), EdtValorEnvio);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnEnviar);
    botoes->addWidget(BtnCancelar);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grpCliente);
    lay->addWidget(grpRep);
    lay->addWidget(grpEnvio);
    lay->addLayout(botoes);
    resize(620, 560);

    connect(BtnVerCadastro, &QPushButton::clicked, this, &TFrmEnvioParaCarteira::BtnVerCadastroClick);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmEnvioParaCarteira::BtnSelecionarClick);
    connect(BtnCadastro, &QPushButton::clicked, this, &TFrmEnvioParaCarteira::BtnCadastroClick);
    connect(BtnEnviar, &QPushButton::clicked, this, &TFrmEnvioParaCarteira::BtnEnviarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TEnvioCarteira& TFrmEnvioParaCarteira::Envio()
{
    m_envio.bCaixaAuto = bCaixaAuto;
    m_envio.iCodCxa = iCodCxa;
    m_envio.iCodCli = iCodCli;
    m_envio.iCodRepre = iCodRepre;
    m_envio.sTipo = sTipo.trimmed();
    m_envio.iCodPK = iCodPK;
    return m_envio;
}

void TFrmEnvioParaCarteira::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        AbreTudo();
}

void TFrmEnvioParaCarteira::AbreTudo()
{
    TentaCadastro(m_p, [this] {
        const TClienteCarteira c = Envio().Cliente();
        EdtCliente->setText(c.sRazao);
        EdtCpfCnpj->setText(Texto::ColocaMascaraCPFCNPJ(c.sCnpj));
        EdtLimiteTotal->setText(c.iLimite.Texto());
        EdtLimiteDisp->setText(c.Disponivel().Texto());
        const TRepresentanteCarteira r = Envio().Representante();
        EdtNomeRep->setText(r.sNome);
        EdtCpfRep->setText(Texto::ColocaMascaraCPFCNPJ(r.sCpf));
        const TDocumentoCarteira d = Envio().Documento();
        EdtOrigem->setText(d.sTipo);
        EdtNumero->setText(d.sNumero);
        EdtValorTotal->setText(d.Valido() ? d.iTotal.Texto() : QString());
        EdtInfo->setText(d.sComplemento);
        EdtSinal->setText(d.Valido() ? d.iSinal.Texto() : QString());
        EdtValorEnvio->setText(d.Valido() ? d.Envio().Texto() : QString());
    });
}

bool TFrmEnvioParaCarteira::acessoCadastro()
{
    if (TVeiculosCli(m_p).BotaoVisivel(s("btnCadcli")))
        return true;
    m_p.Mensagens().Aviso(s("USUÁRIO logado não tem acesso ao cadastro de cliente."), kAviso);
    return false;
}

void TFrmEnvioParaCarteira::BtnVerCadastroClick()
{
    if (!acessoCadastro())
        return;
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmNovoCadcli"), m_p, this, {{"iCodAbre", iCodCli}});
    AbreTudo();
}

void TFrmEnvioParaCarteira::BtnSelecionarClick()
{
    const std::optional<int> repre = Janelas::AbreEscolhaEsmaecido(QStringLiteral("TfrmPesqRepreGeral"), m_p, this, {{"iCodCli", iCodCli}}).Escolha<int>();
    if (repre && *repre > 0)
        iCodRepre = *repre;
    AbreTudo();
}

void TFrmEnvioParaCarteira::BtnCadastroClick()
{
    if (!acessoCadastro())
        return;
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmCadUserCli"), m_p, this, {{"iCodCli", iCodCli}});
    AbreTudo();
}

void TFrmEnvioParaCarteira::BtnEnviarClick()
{
    bool bEnviado = false;
    TentaCadastro(m_p, [&] { bEnviado = Envio().Enviar(); });
    if (!bEnviado)
        return;
    BtnEnviar->setEnabled(false);
    BtnSelecionar->setEnabled(false);
    accept();
}
