#include "services/FrmCadSeg.h"

#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "ui/LigacoesCadastro.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadSeg);

namespace {

QPushButton* botaoFrmCadSeg(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = cria<QPushButton>(pai, nome);
    b->setText(texto);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmCadSeg::TFrmCadSeg(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), Seguradora(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCadSeg"));
    setWindowTitle(s("CADASTRO DE SEGURADORA"));
    m_p.LigaPrevineFormHide(this);
    m_lig = new TLigacoesCadastro(Seguradora.Cadastro(), this);
    m_lig->AposValor = [this] {
        apresentacaoExterior();
        ajustaBotoes();
    };

    BtnPrimeiro = botaoFrmCadSeg(this, "BtnPrimeiro", s("Primeiro"));
    BtnUltimo = botaoFrmCadSeg(this, "BtnUltimo", s("Último"));
    BtnAnterior = botaoFrmCadSeg(this, "BtnAnterior", s("Anterior"));
    BtnProximo = botaoFrmCadSeg(this, "BtnProximo", s("Próximo"));
    BtnNovo = botaoFrmCadSeg(this, "BtnNovo", s("Novo"));
    BtnSalvar = botaoFrmCadSeg(this, "BtnSalvar", s("Salvar"));
    BtnCancelar = botaoFrmCadSeg(this, "BtnCancelar", s("Cancelar"));
    BtnAtualizar = botaoFrmCadSeg(this, "BtnAtualizar", s("Atualizar (Rede)"));
    CmbBusca = cria<QComboBox>(this, "CmbBusca");
    ImgPesquisa = botaoFrmCadSeg(this, "ImgPesquisa", s("..."));
    ImgPesquisa->setToolTip(s("Selecionar seguradora"));

    EdtNome = edit("EdtNome", "CM_NOM_SEG", 200);
    EdtNome->setValidator(new TValidadorMaiusculas(EdtNome));
    EdtCNPJ = edit("EdtCNPJ", "CM_CNPJ", 40);
    EdtCNPJ->setInputMask(Texto::MascaraCnpj());
    EdtIE = edit("EdtIE", "CM_IE", 25);
    CmbIndIE = combo("CmbIndIE", "CM_IND_IE");
    for (const auto& [codigo, texto] : TCadSeg::IndicadoresIE())
        CmbIndIE->addItem(QStringLiteral("%1 - %2").arg(codigo).arg(texto), codigo);
    EdtTel1 = edit("EdtTel1", "CM_TEL1", 15);
    EdtTel2 = edit("EdtTel2", "CM_TEL2", 15);
    EdtFax = edit("EdtFax", "CM_FAX", 15);
    EdtEmail = edit("EdtEmail", "CM_EMAIL", 200);
    EdtMailSped = edit("EdtMailSped", "CM_MAIL_SPED", 150);
    EdtSite = edit("EdtSite", "CM_SITE", 200);
    EdtCEP = edit("EdtCEP", "CM_CEP", 10);
    EdtCEP->setInputMask(QStringLiteral("99999-999;_"));
    ImgCEP = botaoFrmCadSeg(this, "ImgCEP", s("CEP"));
    ImgCEP->setToolTip(s("Pesquisar informações do CEP"));
    EdtEnd = edit("EdtEnd", "CM_END", 200);
    EdtNum = edit("EdtNum", "CM_NUM_END", 10);
    EdtCmpl = edit("EdtCmpl", "CM_CMPL", 50);
    EdtBairro = edit("EdtBairro", "CM_BAI", 50);
    EdtCidade = edit("EdtCidade", "CM_CID", 50);
    EdtCidade->setReadOnly(true);
    ImgMunicipio = botaoFrmCadSeg(this, "ImgMunicipio", s("..."));
    ImgMunicipio->setToolTip(s("Selecionar o município"));
    CmbUF = combo("CmbUF", "CM_UF");
    CmbUF->addItem(QString(), QString());
    for (const QString& uf : TCadSeg::UFs())
        CmbUF->addItem(uf, uf);
    CmbPais = combo("CmbPais", "CM_COD_PAIS");
    tenta([this] {
        QSqlQuery q(m_p.DBAUTO());
        Executa(q, QStringLiteral("SELECT CM_COD_IBGE, CM_PAIS FROM TAB_CAD_PAIS ORDER BY CM_PAIS"));
        while (q.next())
            CmbPais->addItem(q.value(1).toString() + QStringLiteral(" - ") + q.value(0).toString(), q.value(0).toString());
    });
    for (int i = 0; i < 3; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        EdtCT[i] = edit(("EdtCT" + n).constData(), ("CM_CT" + n).constData(), 50);
        EdtTelCT[i] = edit(("EdtTelCT" + n).constData(), ("CM_TEL_CT" + n).constData(), 15);
        EdtEmailCT[i] = edit(("EdtEmailCT" + n).constData(), ("CM_EMAIL_CT" + n).constData(), 200);
        EdtRmlCT[i] = edit(("EdtRmlCT" + n).constData(), ("CM_RML_CT" + n).constData(), 15);
    }
    for (QLineEdit* tel : {EdtTel1, EdtTel2, EdtFax, EdtTelCT[0], EdtTelCT[1], EdtTelCT[2]})
        tel->setInputMask(TLigacoesCadastro::MascaraTelefone());

    // ---- layout ----
    auto* barra = new QHBoxLayout;
    for (QPushButton* b : {BtnPrimeiro, BtnUltimo, BtnAnterior, BtnProximo, BtnNovo, BtnSalvar, BtnCancelar, BtnAtualizar})
        barra->addWidget(b);
    barra->addStretch(1);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(s("BUSCA RÁPIDA"), this));
    busca->addWidget(CmbBusca, 1);
    busca->addWidget(ImgPesquisa);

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
    auto* dados = new QGroupBox(s("Dados da seguradora"), this);
    auto* gd = new QGridLayout(dados);
    linha(gd, 0, 0, s("Razão Social"), EdtNome, 3);
    linha(gd, 1, 0, s("CNPJ"), EdtCNPJ);
    linha(gd, 1, 2, s("IE"), EdtIE);
    linha(gd, 2, 0, s("Indicador IE"), CmbIndIE);
    linha(gd, 3, 0, s("Telefone 1"), EdtTel1);
    linha(gd, 3, 2, s("Telefone 2"), EdtTel2);
    linha(gd, 4, 0, s("Fax"), EdtFax);
    linha(gd, 5, 0, s("E-mail"), EdtEmail);
    linha(gd, 5, 2, s("E-mail SPED"), EdtMailSped);
    linha(gd, 6, 0, s("Site"), EdtSite, 3);
    auto* endereco = new QGroupBox(s("Endereço"), this);
    auto* ge = new QGridLayout(endereco);
    linha(ge, 0, 0, s("CEP"), comBotao(EdtCEP, ImgCEP));
    linha(ge, 1, 0, s("Endereço"), EdtEnd, 3);
    linha(ge, 2, 0, s("Número"), EdtNum);
    linha(ge, 2, 2, s("Complemento"), EdtCmpl);
    linha(ge, 3, 0, s("Bairro"), EdtBairro);
    linha(ge, 3, 2, s("Cidade"), comBotao(EdtCidade, ImgMunicipio));
    linha(ge, 4, 0, s("UF"), CmbUF);
    linha(ge, 4, 2, s("País"), CmbPais);
    Exterior.Cria(endereco, ge, 5, 4);
    m_lig->Liga(Exterior.CmbPaisIso, QStringLiteral("CM_PAIS_ISO"));
    m_lig->Liga(Exterior.EdtCidExt, QStringLiteral("CM_CID_EXT"));
    m_lig->Liga(Exterior.EdtEstExt, QStringLiteral("CM_EST_EXT"));
    m_lig->Liga(Exterior.CmbNaoNif, QStringLiteral("CM_NAO_NIF"));
    tenta([this] { Exterior.CarregaPaises(m_p.DBAUTO()); });
    auto* contatos = new QGroupBox(s("Contatos"), this);
    auto* gc = new QGridLayout(contatos);
    const QStringList titulos = {s("Nome"), s("Telefone"), s("Ramal"), s("E-mail")};
    for (int c = 0; c < titulos.size(); ++c)
        gc->addWidget(new QLabel(titulos.at(c), this), 0, c + 1);
    for (int i = 0; i < 3; ++i) {
        gc->addWidget(new QLabel(s("Contato %1").arg(i + 1), this), i + 1, 0);
        gc->addWidget(EdtCT[i], i + 1, 1);
        gc->addWidget(EdtTelCT[i], i + 1, 2);
        gc->addWidget(EdtRmlCT[i], i + 1, 3);
        gc->addWidget(EdtEmailCT[i], i + 1, 4);
    }
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(barra);
    lay->addLayout(busca);
    lay->addWidget(dados);
    lay->addWidget(endereco);
    lay->addWidget(contatos);
    lay->addStretch(1);
    resize(900, 680);

    // ---- wiring ----
    connect(BtnPrimeiro, &QPushButton::clicked, this, &TFrmCadSeg::BtnPrimeiroClick);
    connect(BtnUltimo, &QPushButton::clicked, this, &TFrmCadSeg::BtnUltimoClick);
    connect(BtnAnterior, &QPushButton::clicked, this, &TFrmCadSeg::BtnAnteriorClick);
    connect(BtnProximo, &QPushButton::clicked, this, &TFrmCadSeg::BtnProximoClick);
    connect(BtnNovo, &QPushButton::clicked, this, &TFrmCadSeg::BtnNovoClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmCadSeg::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmCadSeg::BtnCancelarClick);
    connect(BtnAtualizar, &QPushButton::clicked, this, &TFrmCadSeg::BtnAtualizarClick);
    connect(CmbBusca, &QComboBox::activated, this, &TFrmCadSeg::CmbBuscaSelect);
    connect(ImgPesquisa, &QPushButton::clicked, this, &TFrmCadSeg::ImgPesquisaClick);
    connect(ImgCEP, &QPushButton::clicked, this, &TFrmCadSeg::ImgCEPClick);
    connect(EdtCEP, &QLineEdit::returnPressed, this, &TFrmCadSeg::ImgCEPClick);
    connect(ImgMunicipio, &QPushButton::clicked, this, &TFrmCadSeg::ImgMunicipioClick);
    connect(EdtCNPJ, &QLineEdit::editingFinished, this, &TFrmCadSeg::EdtCNPJExit);
    EdtCidade->installEventFilter(this);
    LigaTeclas(this, {{Qt::Key_F2, BtnPrimeiro},
                      {Qt::Key_F3, BtnUltimo},
                      {Qt::Key_F4, BtnAnterior},
                      {Qt::Key_F5, BtnProximo},
                      {Qt::Key_F6, BtnNovo},
                      {Qt::Key_F7, BtnSalvar},
                      {Qt::Key_F8, BtnCancelar},
                      {Qt::Key_F10, BtnAtualizar}});
    TCadastro& c = Seguradora.Cadastro();
    connect(&c, &TCadastro::EstadoMudou, this, [this] { paraTela(); });
    connect(&c, &TCadastro::LinhasMudaram, this, [this] { paraTela(); });
}

QLineEdit* TFrmCadSeg::edit(const char* nome, const char* campo, int tamanho)
{
    auto* e = cria<QLineEdit>(this, nome);
    e->setMaxLength(tamanho);
    m_lig->Liga(e, QString::fromLatin1(campo));
    return e;
}

QComboBox* TFrmCadSeg::combo(const char* nome, const char* campo)
{
    auto* c = cria<QComboBox>(this, nome);
    m_lig->Liga(c, QString::fromLatin1(campo));
    return c;
}

bool TFrmCadSeg::tenta(const std::function<void()>& acao)
{
    return TentaCadastro(m_p, acao);
}

void TFrmCadSeg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_aberto)
        return;
    m_aberto = true;
    tenta([this] {
        carregaBusca();
        Seguradora.Abre(iCodSelSeg);
    });
    paraTela();
    EdtNome->setFocus();
}

void TFrmCadSeg::carregaBusca()
{
    const QSignalBlocker bloqueio(CmbBusca);
    CmbBusca->clear();
    for (const auto& [codigo, nome] : Seguradora.Nomes())
        CmbBusca->addItem(nome, codigo);
    CmbBusca->setCurrentIndex(-1);
}

void TFrmCadSeg::paraTela()
{
    m_lig->Mostra();
    apresentacaoExterior();
    ajustaBotoes();
}

void TFrmCadSeg::apresentacaoExterior()
{
    const bool exterior = Seguradora.Exterior();
    Exterior.Mostra(exterior);
    ImgMunicipio->setEnabled(!exterior);
    const auto mascara = [&](QLineEdit* e, const QString& sMascara, const char* coluna) {
        if (e->inputMask() == sMascara)
            return;
        e->setInputMask(sMascara);
        LimitaPelaColuna(e, m_p.DBAUTO(), QStringLiteral("TAB_CAD_SEG"), QString::fromLatin1(coluna));
        e->setText(Seguradora.Texto(QString::fromLatin1(coluna)));
    };
    mascara(EdtCNPJ, exterior ? QString() : Texto::MascaraCnpj(), "CM_CNPJ");
    mascara(EdtCEP, exterior ? QString() : QStringLiteral("99999-999;_"), "CM_CEP");
}

void TFrmCadSeg::ajustaBotoes()
{
    const bool pendente = Seguradora.Cadastro().Pendente();
    for (QPushButton* b : {BtnPrimeiro, BtnUltimo, BtnAnterior, BtnProximo, BtnNovo, BtnAtualizar})
        b->setEnabled(!pendente);
    BtnSalvar->setEnabled(pendente);
    BtnCancelar->setEnabled(pendente);
}

void TFrmCadSeg::move(bool (TCadSeg::*acao)())
{
    tenta([&] { (Seguradora.*acao)(); });
    paraTela();
}

void TFrmCadSeg::BtnPrimeiroClick()
{
    move(&TCadSeg::Primeiro);
}

void TFrmCadSeg::BtnUltimoClick()
{
    move(&TCadSeg::Ultimo);
}

void TFrmCadSeg::BtnAnteriorClick()
{
    move(&TCadSeg::Anterior);
}

void TFrmCadSeg::BtnProximoClick()
{
    move(&TCadSeg::Proximo);
}

void TFrmCadSeg::BtnNovoClick()
{
    move(&TCadSeg::Novo);
    EdtNome->setFocus();
}

void TFrmCadSeg::BtnSalvarClick()
{
    bool ok = false;
    tenta([&] { ok = Seguradora.Salva(); });
    if (ok)
        tenta([this] { carregaBusca(); });
    paraTela();
    if (!ok)
        m_lig->FocaRecusa();
}

void TFrmCadSeg::BtnCancelarClick()
{
    Seguradora.Cancela();
    paraTela();
}

void TFrmCadSeg::BtnAtualizarClick()
{
    tenta([this] {
        Seguradora.Atualiza();
        carregaBusca();
    });
    paraTela();
}

void TFrmCadSeg::CmbBuscaSelect(int indice)
{
    if (indice < 0)
        return;
    const int codigo = CmbBusca->itemData(indice).toInt();
    tenta([&] { Seguradora.VaiPara(codigo); });
    paraTela();
}

void TFrmCadSeg::ImgPesquisaClick()
{
    // From the register the picker offers no way back into another register.
    if (const int codigo = Janelas::AbreEscolha(QStringLiteral("TFrmSelSeg"), m_p, this, {{"bOcultaCadastro", true}}).Escolha<int>().value_or(-1);
        codigo > 0) {
        tenta([&] { Seguradora.VaiPara(codigo); });
        paraTela();
    }
}

void TFrmCadSeg::ImgCEPClick()
{
    tenta([&] { Seguradora.PesquisaCEP(); });
    paraTela();
    if (Seguradora.sCampoFoco == QLatin1String("CM_NUM_END"))
        EdtNum->setFocus();
    else if (!Seguradora.sCampoFoco.isEmpty())
        EdtCEP->setFocus();
}

void TFrmCadSeg::ImgMunicipioClick()
{
    const auto fim = qScopeGuard([this] { m_abrindoMunicipio = false; });
    m_abrindoMunicipio = true;
    const std::optional<TMunicipio> municipio =
        Janelas::AbreEscolha(QStringLiteral("TFrmSelMunicipio"), m_p, this, {{"sUF", Seguradora.Texto(QStringLiteral("CM_UF"))}}).Escolha<TMunicipio>();
    if (municipio) {
        Seguradora.AplicaMunicipio(*municipio);
        paraTela();
    }
}

void TFrmCadSeg::EdtCNPJExit()
{
    if (Seguradora.Exterior() || Texto::SoCaracteresCnpj(EdtCNPJ->text()).isEmpty())
        return;
    Seguradora.SaidaCNPJ();
}

bool TFrmCadSeg::eventFilter(QObject* o, QEvent* e)
{
    // Any key in the blank city opens the municipality picker; the city is never typed.
    if (o == EdtCidade && e->type() == QEvent::KeyPress && EdtCidade->text().isEmpty() && !m_abrindoMunicipio
        && !Seguradora.Exterior()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) {
            QMetaObject::invokeMethod(this, &TFrmCadSeg::ImgMunicipioClick, Qt::QueuedConnection);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Esc and the close box (QDialog's closeEvent comes here too).
void TFrmCadSeg::reject()
{
    bool pode = false;
    tenta([&] { pode = Seguradora.Fecha(); });
    paraTela();
    if (pode)
        QDialog::reject();
    else
        m_lig->FocaRecusa();
}
