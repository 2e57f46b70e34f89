#include "fiscal/comum/FrmCadTransp.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "ui/LigacoesCadastro.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadTransp);

TFrmCadTransp::TFrmCadTransp(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), Transportadora(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCadTransp"));
    setWindowTitle(s("CADASTRO DE TRANSPORTADORAS"));
    m_p.LigaPrevineFormHide(this);
    m_lig = new TLigacoesCadastro(Transportadora.Cadastro(), this);
    m_lig->AposValor = [this] { Verificabtns(); };

    BtnPrimeiro = CriaBotao(this, "BtnPrimeiro", s("Primeiro"));
    BtnAnterior = CriaBotao(this, "BtnAnterior", s("Anterior"));
    BtnProximo = CriaBotao(this, "BtnProximo", s("Próximo"));
    BtnUltimo = CriaBotao(this, "BtnUltimo", s("Último"));
    BtnNovo = CriaBotao(this, "BtnNovo", s("Novo"));
    BtnSalvar = CriaBotao(this, "BtnSalvar", s("Salvar"));
    BtnCancelar = CriaBotao(this, "BtnCancelar", s("Cancelar"));
    ImgPesquisa = CriaBotao(this, "ImgPesquisa", s("Pesquisar"));
    ImgPesquisa->setToolTip(s("Pesquisar transportadora"));

    EdtRazSoc = edit("EdtRazSoc", "CM_RAZ_SOC");
    EdtRazSoc->setValidator(new TValidadorMaiusculas(EdtRazSoc));
    EdtCNPJ = edit("EdtCNPJ", "CM_CNPJ");
    EdtCNPJ->setInputMask(Texto::MascaraCnpj());
    EdtIE = edit("EdtIE", "CM_IE");
    EdtTel1 = cria<QLineEdit>(this, "EdtTel1");
    m_lig->LigaTelefone(EdtTel1, QStringLiteral("CM_TEL1"));
    EdtTel2 = cria<QLineEdit>(this, "EdtTel2");
    m_lig->LigaTelefone(EdtTel2, QStringLiteral("CM_TEL2"));
    EdtRadio = edit("EdtRadio", "CM_RADIO");
    EdtContato = edit("EdtContato", "CM_CTO");
    EdtEmail = edit("EdtEmail", "CM_MAIL");
    EdtSite = edit("EdtSite", "CM_SITE");
    EdtCEP = edit("EdtCEP", "CM_CEP");
    EdtCEP->setInputMask(QStringLiteral("99999-999;_"));
    ImgCEP = CriaBotao(this, "ImgCEP", s("&CEP <enter>"));
    ImgCEP->setToolTip(s("Pesquisar informações do CEP"));
    EdtEnd = edit("EdtEnd", "CM_END");
    EdtNum = edit("EdtNum", "CM_NUM_END");
    EdtBairro = edit("EdtBairro", "CM_BAI");
    EdtCidade = edit("EdtCidade", "CM_CID");
    EdtCidade->setReadOnly(true);
    ImgMunicipio = CriaBotao(this, "ImgMunicipio", s("..."));
    ImgMunicipio->setToolTip(s("Selecionar o município"));
    CmbUF = cria<QComboBox>(this, "CmbUF");
    CmbUF->addItem(QString(), QString());
    for (const QString& uf : TCadTransp::UFsTransp())
        CmbUF->addItem(uf, uf);
    m_lig->Liga(CmbUF, QStringLiteral("CM_UF"));
    for (const auto& [caixa, coluna] : {std::pair{EdtRazSoc, "CM_RAZ_SOC"}, {EdtIE, "CM_IE"}, {EdtRadio, "CM_RADIO"},
                                        {EdtContato, "CM_CTO"}, {EdtEmail, "CM_MAIL"}, {EdtSite, "CM_SITE"},
                                        {EdtEnd, "CM_END"}, {EdtNum, "CM_NUM_END"}, {EdtBairro, "CM_BAI"}})
        LimitaPelaColuna(caixa, m_p.DBAUTO(), QStringLiteral("TAB_CAD_TRANSP"), QString::fromLatin1(coluna));

    // ---- layout ----
    auto* barra = new QHBoxLayout;
    for (QPushButton* b : {BtnPrimeiro, BtnAnterior, BtnProximo, BtnUltimo, BtnNovo, BtnSalvar, BtnCancelar})
        barra->addWidget(b);
    barra->addStretch(1);
    barra->addWidget(ImgPesquisa);
    auto linha = [this](QGridLayout* g, int r, int c, const QString& rotulo, QWidget* w, int colunas = 1) {
        g->addWidget(new QLabel(rotulo, this), r, c);
        g->addWidget(w, r, c + 1, 1, colunas);
    };
    auto comBotao = [this](QWidget* w, QWidget* b) {
        auto* box = new QWidget(this);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(w, 1);
        h->addWidget(b);
        return box;
    };
    auto* dados = new QGroupBox(s("DADOS DA TRANSPORTADORA"), this);
    auto* gd = new QGridLayout(dados);
    linha(gd, 0, 0, s("Razão Social"), EdtRazSoc, 3);
    linha(gd, 1, 0, s("CNPJ"), EdtCNPJ);
    linha(gd, 1, 2, s("Inscr. Estadual"), EdtIE);
    linha(gd, 2, 0, s("Telefone"), EdtTel1);
    linha(gd, 2, 2, s("Fax"), EdtTel2);
    linha(gd, 3, 0, s("Rádio"), EdtRadio);
    linha(gd, 3, 2, s("Contato"), EdtContato);
    linha(gd, 4, 0, s("e-mail"), EdtEmail, 3);
    linha(gd, 5, 0, s("Site"), EdtSite, 3);
    auto* endereco = new QGroupBox(s("ENDEREÇO"), this);
    auto* ge = new QGridLayout(endereco);
    linha(ge, 0, 0, s("CEP"), comBotao(EdtCEP, ImgCEP));
    linha(ge, 1, 0, s("Logradouro"), EdtEnd, 3);
    linha(ge, 2, 0, s("Nº"), EdtNum);
    linha(ge, 2, 2, s("Bairro"), EdtBairro);
    linha(ge, 3, 0, s("Município"), comBotao(EdtCidade, ImgMunicipio));
    linha(ge, 3, 2, s("UF"), CmbUF);
    gd->addWidget(endereco, 6, 0, 1, 4);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(barra);
    lay->addWidget(dados);
    lay->addStretch(1);
    resize(760, 480);

    // ---- wiring ----
    connect(BtnPrimeiro, &QPushButton::clicked, this, &TFrmCadTransp::BtnPrimeiroClick);
    connect(BtnAnterior, &QPushButton::clicked, this, &TFrmCadTransp::BtnAnteriorClick);
    connect(BtnProximo, &QPushButton::clicked, this, &TFrmCadTransp::BtnProximoClick);
    connect(BtnUltimo, &QPushButton::clicked, this, &TFrmCadTransp::BtnUltimoClick);
    connect(BtnNovo, &QPushButton::clicked, this, &TFrmCadTransp::BtnNovoClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmCadTransp::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmCadTransp::BtnCancelarClick);
    connect(ImgPesquisa, &QPushButton::clicked, this, &TFrmCadTransp::ImgPesquisaClick);
    connect(ImgCEP, &QPushButton::clicked, this, &TFrmCadTransp::ImgCEPClick);
    connect(EdtCEP, &QLineEdit::returnPressed, this, &TFrmCadTransp::ImgCEPClick);
    connect(ImgMunicipio, &QPushButton::clicked, this, &TFrmCadTransp::ImgMunicipioClick);
    LigaTeclas(this, {{Qt::Key_F2, BtnPrimeiro},
                      {Qt::Key_F3, BtnAnterior},
                      {Qt::Key_F4, BtnProximo},
                      {Qt::Key_F5, BtnUltimo},
                      {Qt::Key_F6, BtnNovo},
                      {Qt::Key_F7, BtnSalvar},
                      {Qt::Key_F8, BtnCancelar}});
    TCadastro& c = Transportadora.Cadastro();
    connect(&c, &TCadastro::EstadoMudou, this, [this] { paraTela(); });
    connect(&c, &TCadastro::LinhasMudaram, this, [this] { paraTela(); });
}

QLineEdit* TFrmCadTransp::edit(const char* nome, const char* campo)
{
    auto* e = cria<QLineEdit>(this, nome);
    m_lig->Liga(e, QString::fromLatin1(campo));
    return e;
}

bool TFrmCadTransp::tenta(const std::function<void()>& acao)
{
    return TentaCadastro(m_p, acao);
}

void TFrmCadTransp::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_aberto)
        return;
    m_aberto = true;
    tenta([this] { Transportadora.Abre(); });
    paraTela();
    EdtRazSoc->setFocus();
}

void TFrmCadTransp::paraTela()
{
    m_lig->Mostra();
    Verificabtns();
}

void TFrmCadTransp::Verificabtns()
{
    const TCadastro& c = Transportadora.Cadastro();
    const bool pendente = c.Pendente();
    const int n = c.QuantidadeGravada();
    const int atual = c.Atual();
    BtnPrimeiro->setEnabled(!pendente && n > 0 && atual > 0);
    BtnAnterior->setEnabled(!pendente && n > 0 && atual > 0);
    BtnProximo->setEnabled(!pendente && n > 0 && atual < n - 1);
    BtnUltimo->setEnabled(!pendente && n > 0 && atual < n - 1);
    BtnNovo->setEnabled(!pendente);
    BtnSalvar->setEnabled(pendente);
    BtnCancelar->setEnabled(pendente);
}

void TFrmCadTransp::move(bool (TCadTransp::*acao)())
{
    tenta([&] { (Transportadora.*acao)(); });
    paraTela();
}

void TFrmCadTransp::BtnPrimeiroClick()
{
    move(&TCadTransp::Primeiro);
}

void TFrmCadTransp::BtnAnteriorClick()
{
    move(&TCadTransp::Anterior);
}

void TFrmCadTransp::BtnProximoClick()
{
    move(&TCadTransp::Proximo);
}

void TFrmCadTransp::BtnUltimoClick()
{
    move(&TCadTransp::Ultimo);
}

void TFrmCadTransp::BtnNovoClick()
{
    move(&TCadTransp::Novo);
    EdtRazSoc->setFocus();
}

void TFrmCadTransp::BtnSalvarClick()
{
    bool ok = false;
    tenta([&] { ok = Transportadora.Salva(); });
    paraTela();
    if (!ok)
        m_lig->FocaRecusa();
}

void TFrmCadTransp::BtnCancelarClick()
{
    Transportadora.Cancela();
    paraTela();
}

void TFrmCadTransp::ImgPesquisaClick()
{
    bool pode = false;
    tenta([&] { pode = Transportadora.PodePesquisar(); });
    paraTela();
    if (!pode)
        return;
    if (const int codigo = Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmSelTransp"), m_p, this).Escolha<int>().value_or(-1); codigo > 0) {
        // The search may have opened the register itself: the rows are read again first.
        tenta([&] {
            Transportadora.Atualiza();
            Transportadora.VaiPara(codigo);
        });
        paraTela();
    }
}

void TFrmCadTransp::ImgCEPClick()
{
    tenta([&] { Transportadora.PesquisaCEPTransp(); });
    paraTela();
    if (Transportadora.sCampoFoco == QLatin1String("CM_NUM_END"))
        EdtNum->setFocus();
    else if (!Transportadora.sCampoFoco.isEmpty())
        EdtCEP->setFocus();
}

void TFrmCadTransp::ImgMunicipioClick()
{
    if (!Transportadora.PodeEscolherMunicipio())
        return;
    const std::optional<TMunicipio> municipio = Janelas::AbreEscolhaEsmaecido(
        QStringLiteral("TFrmSelMunicipio"), m_p, this, {{"sUF", Transportadora.Texto(QStringLiteral("CM_UF"))}}).Escolha<TMunicipio>();
    if (municipio) {
        Transportadora.AplicaMunicipioTransp(*municipio);
        paraTela();
    }
}

// Esc and the close box (QDialog's closeEvent comes here too).
void TFrmCadTransp::reject()
{
    bool pode = false;
    tenta([&] { pode = Transportadora.FechaTransp(); });
    paraTela();
    if (pode)
        QDialog::reject();
    else
        m_lig->FocaRecusa();
}
