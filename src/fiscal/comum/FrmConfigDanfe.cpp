#include "fiscal/comum/FrmConfigDanfe.h"
#include "fiscal/comum/CertificadosNFe.h"
#include "fiscal/comum/ConfigNFe.h"

#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "context/Manual.h"
#include "ui/Controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

REGISTRA_JANELA(TFrmConfigDanfe);

namespace {

const QString kCliqueNumeroConfigDanfe = QString::fromUtf8("CLIQUE PARA CARREGAR O N°");

struct TOpcaoConfigDanfe {
    const char* texto;
    const char* valor;
};
const TOpcaoConfigDanfe kAmbientesConfigDanfe[] = {{"1 - Produção", "1"}, {"2 - Homologação", "2"}};
const TOpcaoConfigDanfe kTiposCertConfigDanfe[] = {{"A1 Browser", "A1"}, {"A3 Token, Cartão", "A3"}};
const char* const kRegimesISSQNConfigDanfe[] = {"Nenhum",
                                                "1 - Microempresa Municipal",
                                                "2 - Estimativa",
                                                "3 - Sociedade de Profissionais",
                                                "4 - Cooperativa",
                                                "5 - Microempresário Individual",
                                                "6 - Microempresário e Empresa de Pequeno Porte"};
const char* const kRegimesTribConfigDanfe[] = {"Simples Nacional", "Simples Nacional excesso de sublimite de receita bruta ",
                                               "Regime Normal", "MEI - Microempreendedor Individual"};

// The topics of "Manual passo-a-passo", in the menu's order.
struct TTopicoConfigDanfe {
    const char* texto;
    int topico;
};
const TTopicoConfigDanfe kTopicosConfigDanfe[] = {
    {"Alterar ambiente de emissão da NF-e", 211},     {"Alterar ambiente de emissão da NFC-e", 37},
    {"Alterar sequência de Númeração da NF-e", 29},   {"Configurar o sistema para emitir NFC-e", 44},
    {"Criar logo/cabeçalho da NF-e", 184},            {"Selecionar/Alterar certificado digital", 146},
};

QComboBox* comboConfigDanfe(QWidget* pai, const char* nome)
{
    auto* c = cria<QComboBox>(pai, nome);
    c->setEditable(false);
    return c;
}

QLineEdit* leituraConfigDanfe(QWidget* pai, const char* nome)
{
    auto* e = cria<QLineEdit>(pai, nome);
    e->setReadOnly(true);
    return e;
}

QToolButton* imagemConfigDanfe(QWidget* pai, const char* nome, const QString& texto, const QString& dica)
{
    auto* b = cria<QToolButton>(pai, nome);
    b->setText(texto);
    b->setToolTip(dica);
    return b;
}

void selecionaDadoConfigDanfe(QComboBox* c, const QVariant& v)
{
    c->setCurrentIndex(c->findData(v));
}

} // namespace

TFrmConfigDanfe::TFrmConfigDanfe(TDMPrincipal& principal, QWidget* pai)
    : QDialog(pai), Config(principal), m_p(principal)
{
    setObjectName(s("FrmConfigDanfe"));
    setWindowTitle(s("CONFIGURAÇÕES DA NFE - DANFE"));
    auto* lay = new QVBoxLayout(this);

    auto* grpCert = new QGroupBox(s("CERTIFICADO DIGITAL"), this);
    grpCert->setObjectName(s("GrpCertificado"));
    montaCertificado(new QGridLayout(grpCert));
    lay->addWidget(grpCert);

    auto* grpEmissao = new QGroupBox(s("EMISSÃO"), this);
    grpEmissao->setObjectName(s("GrpEmissao"));
    montaEmissao(new QGridLayout(grpEmissao));
    lay->addWidget(grpEmissao);

    PageControl = cria<QTabWidget>(this, "PageControl");
    PageControl->addTab(montaCabecalho(), s("Cabeçalho - DANFE"));
    PageControl->addTab(montaICMS(), s("ICMS x UF"));
    PageControl->addTab(montaNFCe(), s("NFC-e"));
    PageControl->addTab(montaPadroes(), s("Padrões"));
    PageControl->addTab(montaEnderecos(), s("Endereços SEFAZ"));
    lay->addWidget(PageControl, 1);

    auto* botoes = new QHBoxLayout;
    BtnSalvar = CriaBotao(this, "BtnSalvar", s("&Salvar"));
    BtnVerificar = CriaBotao(this, "BtnVerificar", s("Verificar Configurações"));
    BtnAjuda = cria<QToolButton>(this, "BtnAjuda");
    BtnAjuda->setText(s("?"));
    BtnAjuda->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(BtnAjuda);
    menu->setObjectName(s("PopAjuda"));
    auto* passo = menu->addMenu(s("Manual passo-a-passo"));
    for (const TTopicoConfigDanfe& t : kTopicosConfigDanfe)
        passo->addAction(s(t.texto), this, [this, t] {
            const QUrl url = Manual::Pagina(t.topico);
            if (!url.isValid() || !QDesktopServices::openUrl(url))
                m_p.Mensagens().Aviso(s("Não foi possível abrir o manual passo-a-passo."), kAviso);
        });
    menu->addAction(s("Guia de referência"), this, [this] {
        const QUrl url = Instalacao::PaginaDoSite(s("/guia-referencia/configuracoes-nfe-danfe.pdf"));
        if (!url.isValid() || !QDesktopServices::openUrl(url))
            m_p.Mensagens().Aviso(s("Não foi possível abrir o browser(navegador) para assistir a video aula."), kAviso);
    });
    BtnAjuda->setMenu(menu);
    botoes->addWidget(BtnSalvar);
    botoes->addWidget(BtnVerificar);
    botoes->addStretch(1);
    botoes->addWidget(BtnAjuda);
    lay->addLayout(botoes);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmConfigDanfe::BtnSalvarClick);
    connect(BtnVerificar, &QPushButton::clicked, this, &TFrmConfigDanfe::BtnVerificarClick);

    // The Bematech list, then the model and NFC-e series edits as this window left them.
    CarregaConfigMP(s("NFCE"));
    m_p.RestauraStorage(this, {{s("EdtModelo"), s("tedit"), s("Text")}, {s("EdtSerieNFCe"), s("tedit"), s("Text")}});
    if (EdtModelo->text().trimmed().isEmpty())
        EdtModelo->setText(s("55"));
    if (EdtSerieNFCe->text().trimmed().isEmpty())
        EdtSerieNFCe->setText(s("1"));
}

void TFrmConfigDanfe::montaCertificado(QGridLayout* lay)
{
    QWidget* pai = lay->parentWidget();
    ImgCertificado = imagemConfigDanfe(pai, "ImgCertificado", s("Selecionar certificado"), s("Clique para selecionar o certificado"));
    EdtCertSel = leituraConfigDanfe(pai, "EdtCertSel");
    EdtCertificadora = leituraConfigDanfe(pai, "EdtCertificadora");
    EdtEmissao = leituraConfigDanfe(pai, "EdtEmissao");
    EdtVencimento = leituraConfigDanfe(pai, "EdtVencimento");
    CmbTipoCert = comboConfigDanfe(pai, "CmbTipoCert");
    for (const TOpcaoConfigDanfe& o : kTiposCertConfigDanfe)
        CmbTipoCert->addItem(s(o.texto), s(o.valor));
    EdtSenhaCert = cria<QLineEdit>(pai, "EdtSenhaCert");
    EdtSenhaCert->setEchoMode(QLineEdit::Password);
    EdtSenhaCert->setMaxLength(100);
    lay->addWidget(ImgCertificado, 0, 0, 3, 1);
    lay->addWidget(new QLabel(s("Selecionado"), pai), 0, 1);
    lay->addWidget(EdtCertSel, 0, 2, 1, 7);
    lay->addWidget(new QLabel(s("Certificadora"), pai), 1, 1);
    lay->addWidget(EdtCertificadora, 1, 2, 1, 7);
    lay->addWidget(new QLabel(s("Emissão"), pai), 2, 1);
    lay->addWidget(EdtEmissao, 2, 2);
    lay->addWidget(new QLabel(s("Vencimento"), pai), 2, 3);
    lay->addWidget(EdtVencimento, 2, 4);
    lay->addWidget(new QLabel(s("Tipo do Certificado"), pai), 2, 5);
    lay->addWidget(CmbTipoCert, 2, 6);
    lay->addWidget(new QLabel(s("Senha do certificado"), pai), 2, 7);
    lay->addWidget(EdtSenhaCert, 2, 8);
    EdtEmissao->setMaximumWidth(90);
    EdtVencimento->setMaximumWidth(90);
    lay->setVerticalSpacing(2);
    connect(ImgCertificado, &QToolButton::clicked, this, &TFrmConfigDanfe::ImgCertificadoClick);
    connect(CmbTipoCert, &QComboBox::activated, this, [this] {
        Config.Define(s("CM_TIP_CERT"), CmbTipoCert->currentData());
        atualizaBotoes();
    });
    connect(EdtSenhaCert, &QLineEdit::textEdited, this, [this](const QString& t) {
        Config.DefineSenha(t);
        atualizaBotoes();
    });
}

void TFrmConfigDanfe::montaEmissao(QGridLayout* lay)
{
    QWidget* pai = lay->parentWidget();
    CmbAmbiente = comboConfigDanfe(pai, "CmbAmbiente");
    for (const TOpcaoConfigDanfe& o : kAmbientesConfigDanfe)
        CmbAmbiente->addItem(s(o.texto), s(o.valor));
    EdtUF = leituraConfigDanfe(pai, "EdtUF");
    EdtUF->setMaximumWidth(50);
    EdtModelo = leituraConfigDanfe(pai, "EdtModelo");
    EdtModelo->setMaximumWidth(50);
    ChkSVC = cria<QCheckBox>(pai, "ChkSVC");
    ChkSVC->setText(s("Habilitar emissão em SVC-XX"));
    ChkZip = cria<QCheckBox>(pai, "ChkZip");
    ChkZip->setText(s("Enviar e-mail zipado (compactado)"));
    ChkZeroNCM = cria<QCheckBox>(pai, "ChkZeroNCM");
    ChkZeroNCM->setText(s("Preencher NCM com 00"));
    ChkNaoInfoAuto = cria<QCheckBox>(pai, "ChkNaoInfoAuto");
    ChkNaoInfoAuto->setText(s("Não preencher inf. adicionais automaticamente"));
    CmbRegTri = comboConfigDanfe(pai, "CmbRegTri");
    for (int i = 0; i < int(std::size(kRegimesTribConfigDanfe)); ++i)
        CmbRegTri->addItem(s(kRegimesTribConfigDanfe[i]), i + 1);
    CmbRegEspISSQN = comboConfigDanfe(pai, "CmbRegEspISSQN");
    for (int i = 0; i <= 6; ++i)
        CmbRegEspISSQN->addItem(s(kRegimesISSQNConfigDanfe[i]), i);
    EdtFatorItem = cria<QLineEdit>(pai, "EdtFatorItem");
    EdtFatorItem->setValidator(new QIntValidator(-999999, 999999, EdtFatorItem));
    EdtFatorItem->setMaximumWidth(80);
    EdtCnpjContab = cria<QLineEdit>(pai, "EdtCnpjContab");
    EdtCnpjContab->setMaxLength(20);
    EdtTempoResposta = cria<QLineEdit>(pai, "EdtTempoResposta");
    EdtTempoResposta->setValidator(new QIntValidator(1, 600, EdtTempoResposta));
    EdtTempoResposta->setMaximumWidth(80);
    EdtTempoResposta->setPlaceholderText(QString::number(kTempoRespostaPadraoNFe));
    BtnVisualizarInut = CriaBotao(pai, "BtnVisualizarInut", s("Visualizar inutilizações"));

    lay->addWidget(new QLabel(s("Ambiente"), pai), 0, 0);
    lay->addWidget(CmbAmbiente, 0, 1);
    lay->addWidget(new QLabel(s("UF"), pai), 0, 2);
    lay->addWidget(EdtUF, 0, 3);
    lay->addWidget(new QLabel(s("Informada no cadastro da Empresa"), pai), 0, 4);
    lay->addWidget(new QLabel(s("Modelo"), pai), 0, 5);
    lay->addWidget(EdtModelo, 0, 6);
    lay->addWidget(ChkSVC, 1, 0, 1, 2);
    lay->addWidget(ChkZip, 1, 2, 1, 3);
    lay->addWidget(ChkZeroNCM, 1, 5, 1, 2);
    lay->addWidget(new QLabel(s("Regime Tributário"), pai), 2, 0);
    lay->addWidget(CmbRegTri, 2, 1, 1, 3);
    lay->addWidget(ChkNaoInfoAuto, 2, 4, 1, 3);
    lay->addWidget(new QLabel(s("ISSQN - Regime Especial de Tributação"), pai), 3, 0);
    lay->addWidget(CmbRegEspISSQN, 3, 1, 1, 3);
    lay->addWidget(new QLabel(s("Fator número do item pedido:"), pai), 3, 4);
    lay->addWidget(EdtFatorItem, 3, 5);
    lay->addWidget(new QLabel(s("CNPJ/CPF Contabilidade"), pai), 4, 0);
    lay->addWidget(EdtCnpjContab, 4, 1, 1, 2);
    lay->addWidget(new QLabel(s("Caso a SEFAZ de seu estado solicite."), pai), 4, 3, 1, 2);
    lay->addWidget(BtnVisualizarInut, 4, 5, 1, 2);
    lay->addWidget(new QLabel(s("Tempo de espera da resposta da SEFAZ (segundos):"), pai), 5, 0, 1, 2);
    lay->addWidget(EdtTempoResposta, 5, 2);
    lay->setVerticalSpacing(2);

    connect(CmbAmbiente, &QComboBox::activated, this, [this] {
        Config.Define(s("CM_TIP_AMB"), CmbAmbiente->currentData());
        for (TGrupoNFe* g : {&GrupoVenda, &GrupoEntrada, &GrupoDevolucao})
            g->EdtNumAtual->setText(kCliqueNumeroConfigDanfe);
        mostraEnderecos();
        atualizaBotoes();
    });
    const auto caixa = [this](QCheckBox* c, const char* coluna) {
        connect(c, &QCheckBox::clicked, this, [this, c, coluna] {
            Config.DefineFlag(QString::fromLatin1(coluna), c->isChecked());
            atualizaBotoes();
        });
    };
    caixa(ChkSVC, "CM_EMI_SCAN");
    caixa(ChkZip, "CM_ENV_ZIP");
    caixa(ChkZeroNCM, "CM_ZERO_NCM");
    caixa(ChkNaoInfoAuto, "CM_NAO_INFO_AUTO");
    connect(CmbRegTri, &QComboBox::activated, this, [this] {
        Config.DefineRegimeTributario(CmbRegTri->currentData().toInt());
        atualizaBotoes();
    });
    connect(CmbRegEspISSQN, &QComboBox::activated, this, [this] {
        Config.Define(s("CM_REG_TRI_ISSQN"), CmbRegEspISSQN->currentData());
        atualizaBotoes();
    });
    connect(EdtFatorItem, &QLineEdit::textEdited, this, [this](const QString& t) {
        Config.Define(s("CM_MULTI_NUM_ITEM"), t.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(t.toInt()));
        atualizaBotoes();
    });
    connect(EdtCnpjContab, &QLineEdit::textEdited, this, [this](const QString& t) {
        Config.Define(s("CM_CNPJ_CONTABILIDADE"), t);
        atualizaBotoes();
    });
    connect(EdtTempoResposta, &QLineEdit::textEdited, this, [this](const QString& t) {
        Config.Define(s("CM_TEM_RES"), t.trimmed().toInt() > 0 ? QVariant(t.trimmed().toInt()) : QVariant(QMetaType(QMetaType::Int)));
        atualizaBotoes();
    });
    connect(BtnVisualizarInut, &QPushButton::clicked, this,
            [this] { Janelas::AbreModalEsmaecido(s("TFrmVerInutilizacoes"), m_p, this); });
}

QWidget* TFrmConfigDanfe::montaCabecalho()
{
    auto* pg = new QWidget(PageControl);
    pg->setObjectName(s("TabCabecalho"));
    auto* lay = new QVBoxLayout(pg);
    lay->addWidget(new QLabel(s("CABEÇALHO ATUAL"), pg));
    ImgCabecalho = cria<QLabel>(pg, "ImgCabecalho");
    ImgCabecalho->setMinimumSize(315, 110);
    ImgCabecalho->setFrameShape(QFrame::Box);
    lay->addWidget(ImgCabecalho);
    BtnAlterarCabecalho = CriaBotao(pg, "BtnAlterarCabecalho", s("Alterar cabeçalho"));
    lay->addWidget(BtnAlterarCabecalho, 0, Qt::AlignLeft);
    lay->addStretch(1);
    connect(BtnAlterarCabecalho, &QPushButton::clicked, this, [this] {
        Janelas::AbreModalEsmaecido(s("TFrmMontCabNFE"), m_p, this);
        CarregaCabecalho();
    });
    return pg;
}

QWidget* TFrmConfigDanfe::montaICMS()
{
    auto* pg = new QWidget(PageControl);
    pg->setObjectName(s("TabICMS"));
    auto* lay = new QGridLayout(pg);
    EdtUFOrigem = leituraConfigDanfe(pg, "EdtUFOrigem");
    EdtUFOrigem->setMaximumWidth(50);
    lay->addWidget(new QLabel(s("UF de origem:"), pg), 0, 0);
    lay->addWidget(EdtUFOrigem, 0, 1);
    GridICMS1 = CriaGradeLeitura(pg, "GridICMS1", {s("%"), s("UF")});
    GridICMS2 = CriaGradeLeitura(pg, "GridICMS2", {s("%"), s("UF")});
    lay->addWidget(GridICMS1, 1, 0, 1, 2);
    lay->addWidget(GridICMS2, 1, 2);
    auto* expl = new QLabel(s("Mostra a alíquota padrão de ICMS que será utilizada com base na relação: UF de origem X UF de destino."), pg);
    expl->setWordWrap(true);
    lay->addWidget(expl, 1, 3);
    BtnMatrizICMS = CriaBotao(pg, "BtnMatrizICMS", s("Matriz: ICMS x UF"));
    lay->addWidget(BtnMatrizICMS, 2, 3);
    connect(BtnMatrizICMS, &QPushButton::clicked, this, [this] {
        Janelas::AbreModalEsmaecido(s("TFrmMatrizICMS"), m_p, this);
        mostraICMS();
    });
    return pg;
}

QWidget* TFrmConfigDanfe::montaEnderecos()
{
    auto* pg = new QWidget(PageControl);
    pg->setObjectName(s("TabEnderecos"));
    auto* lay = new QVBoxLayout(pg);
    LblEnderecos = cria<QLabel>(pg, "LblEnderecos");
    LblEnderecos->setWordWrap(true);
    lay->addWidget(LblEnderecos);
    GridEnderecos = CriaGradeLeitura(pg, "GridEnderecos", {s("Documento"), s("Serviço"), s("Endereço")});
    GridEnderecos->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(GridEnderecos, 1);
    return pg;
}

// The addresses for the environments as they stand in the window, the file read again: an edit
// of it shows when the window opens or an environment changes.
void TFrmConfigDanfe::mostraEnderecos()
{
    // No state yet (a new shop's company not filled in): nothing to look up, and it says why.
    if (Config.UFEmpresa().trimmed().isEmpty()) {
        LblEnderecos->setText(s("Os endereços dos serviços da SEFAZ dependem da UF da empresa: informe a UF no cadastro da "
                                "Empresa."));
        GridEnderecos->setRowCount(0);
        return;
    }
    LblEnderecos->setText(s("Endereços dos serviços da SEFAZ para a UF %1, nos ambientes da NF-e e da NFC-e escolhidos "
                            "nesta janela, lidos do arquivo ZvNFeServicos.ini da pasta de instalação (%2). Uma alteração "
                            "no arquivo vale a partir da próxima janela de emissão ou de controle aberta, sem reiniciar o "
                            "programa.")
                              .arg(Config.UFEmpresa(), QDir::toNativeSeparators(Instalacao::Pasta())));
    const QList<TConfigDanfe::TEnderecoSefaz> l = Config.EnderecosSefaz();
    GridEnderecos->setRowCount(int(l.size()));
    for (int i = 0; i < l.size(); ++i) {
        GridEnderecos->setItem(i, 0, new QTableWidgetItem(l[i].sDocumento));
        GridEnderecos->setItem(i, 1, new QTableWidgetItem(l[i].sServico));
        GridEnderecos->setItem(i, 2, new QTableWidgetItem(l[i].sEndereco));
    }
    GridEnderecos->resizeColumnsToContents();
}

QWidget* TFrmConfigDanfe::montaNFCe()
{
    auto* pg = new QWidget(PageControl);
    pg->setObjectName(s("TabNFCe"));
    auto* lay = new QGridLayout(pg);
    ImgRenumNFCe = imagemConfigDanfe(pg, "ImgRenumNFCe", s("#"), s("Altera número da NFC-e"));
    EdtUFNFCe = leituraConfigDanfe(pg, "EdtUFNFCe");
    CmbAmbienteNFCe = comboConfigDanfe(pg, "CmbAmbienteNFCe");
    for (const TOpcaoConfigDanfe& o : kAmbientesConfigDanfe)
        CmbAmbienteNFCe->addItem(s(o.texto), s(o.valor));
    EdtModeloNFCe = leituraConfigDanfe(pg, "EdtModeloNFCe");
    EdtModeloNFCe->setText(s("65"));
    EdtSerieNFCe = cria<QLineEdit>(pg, "EdtSerieNFCe");
    EdtSerieNFCe->setMaxLength(3);
    EdtNumAtualNFCe = leituraConfigDanfe(pg, "EdtNumAtualNFCe");
    EdtIdCSC = cria<QLineEdit>(pg, "EdtIdCSC");
    EdtIdCSC->setMaxLength(6);
    EdtCSC = cria<QLineEdit>(pg, "EdtCSC");
    EdtCSC->setMaxLength(36);
    EdtCSC->setEchoMode(QLineEdit::Password);
    lay->addWidget(ImgRenumNFCe, 0, 0, 2, 1);
    lay->addWidget(new QLabel(s("UF"), pg), 0, 1);
    lay->addWidget(EdtUFNFCe, 1, 1);
    lay->addWidget(new QLabel(s("Ambiente"), pg), 0, 2);
    lay->addWidget(CmbAmbienteNFCe, 1, 2);
    lay->addWidget(new QLabel(s("Modelo"), pg), 0, 3);
    lay->addWidget(EdtModeloNFCe, 1, 3);
    lay->addWidget(new QLabel(s("Série"), pg), 0, 4);
    lay->addWidget(EdtSerieNFCe, 1, 4);
    lay->addWidget(new QLabel(s("Nº atual da NFC-e"), pg), 0, 5);
    lay->addWidget(EdtNumAtualNFCe, 1, 5);
    lay->addWidget(new QLabel(s("Id CSC"), pg), 2, 1);
    lay->addWidget(EdtIdCSC, 2, 2);
    lay->addWidget(new QLabel(s("CSC"), pg), 2, 3);
    lay->addWidget(EdtCSC, 2, 4, 1, 2);

    auto* grpImp = new QGroupBox(s("IMPRESSÃO"), pg);
    grpImp->setObjectName(s("GrpImpressao"));
    auto* li = new QGridLayout(grpImp);
    li->setVerticalSpacing(2);
    int iRadio = 0;
    const auto radio = [&](const char* nome, const char* texto, const char* valor) {
        auto* r = cria<QRadioButton>(grpImp, nome);
        r->setText(s(texto));
        li->addWidget(r, iRadio % 3, iRadio / 3);
        ++iRadio;
        connect(r, &QRadioButton::clicked, this, [this, valor] {
            Config.DefineImpressao(QString::fromLatin1(valor));
            atualizaBotoes();
        });
        return r;
    };
    RbTinta = radio("RbTinta", "Jato de Tinta/Laser", "TINTA");
    RbBobTinta = radio("RbBobTinta", "Jato de Tinta/Laser Bobina", "BOBTINTA");
    RbBematech = radio("RbBematech", "Bematech", "BEMATECH");
    RbDaruma = radio("RbDaruma", "Daruma", "DARUMA");
    RbBob80 = radio("RbBob80", "Bobina 80 mm ESC/POS", "BOB80");
    lay->addWidget(grpImp, 3, 1, 4, 3);
    CmbConfigBematech = comboConfigDanfe(pg, "CmbConfigBematech");
    BtnConfigBematech = CriaBotao(pg, "BtnConfigBematech", s("..."));
    EdtCaminhoBobina = cria<QLineEdit>(pg, "EdtCaminhoBobina");
    EdtCaminhoBobina->setMaxLength(200);
    ChkPergEmail = cria<QCheckBox>(pg, "ChkPergEmail");
    ChkPergEmail->setText(s("Questionar envio por e-mail após transmitir."));
    BtnPadraoNFCe = CriaBotao(pg, "BtnPadraoNFCe", s("Padrão de Preenchimento"));
    lay->addWidget(new QLabel(s("Configuração Bematech desse computador"), pg), 3, 4, 1, 2);
    lay->addWidget(CmbConfigBematech, 4, 4);
    lay->addWidget(BtnConfigBematech, 4, 5);
    lay->addWidget(new QLabel(s("Caminho impressora bobina:"), pg), 5, 4, 1, 2);
    lay->addWidget(EdtCaminhoBobina, 6, 4, 1, 2);
    lay->addWidget(ChkPergEmail, 7, 1, 1, 3);
    lay->addWidget(BtnPadraoNFCe, 7, 4, 1, 2);
    lay->setRowStretch(8, 1);
    lay->setVerticalSpacing(2);

    ImgRenumNFCe->installEventFilter(this);
    EdtNumAtualNFCe->installEventFilter(this);
    connect(ImgRenumNFCe, &QToolButton::clicked, this, [this] { renumera(s("65")); });
    connect(CmbAmbienteNFCe, &QComboBox::activated, this, [this] {
        Config.Define(s("CM_TIP_AMB_NFCE"), CmbAmbienteNFCe->currentData());
        mostraEnderecos();
        mostraNumeroNFCe();
        atualizaBotoes();
    });
    connect(EdtSerieNFCe, &QLineEdit::editingFinished, this, [this] { mostraNumeroNFCe(); });
    connect(EdtIdCSC, &QLineEdit::textEdited, this, [this](const QString& t) {
        Config.Define(s("CM_ID_CSC"), t);
        atualizaBotoes();
    });
    connect(EdtCSC, &QLineEdit::textEdited, this, [this](const QString& t) {
        Config.DefineCSC(t);
        atualizaBotoes();
    });
    connect(EdtCaminhoBobina, &QLineEdit::textEdited, this, [this](const QString& t) {
        Config.Define(s("CM_CMH_IMP_BOB"), t);
        atualizaBotoes();
    });
    connect(ChkPergEmail, &QCheckBox::clicked, this, [this] {
        Config.DefineFlag(s("CM_PERG_EMAIL_NFCE"), ChkPergEmail->isChecked());
        atualizaBotoes();
    });
    connect(BtnConfigBematech, &QPushButton::clicked, this, [this] {
        Janelas::AbreModalEsmaecido(s("TFrmConfigsBematech"), m_p, this);
        CarregaConfigMP(s("NFCE"));
    });
    connect(BtnPadraoNFCe, &QPushButton::clicked, this, [this] { Janelas::AbreModalEsmaecido(s("TFrmPadraoNFCE"), m_p, this); });
    return pg;
}

void TFrmConfigDanfe::montaGrupo(TGrupoNFe& g, QGroupBox* grp)
{
    auto* lay = new QGridLayout(grp);
    const QString sufixo = g.sColunaSerie.mid(9); // "NFE", "ENT", "DEV"
    g.ImgRenum = imagemConfigDanfe(grp, "", s("#"), s("Altera número da NFe"));
    g.ImgRenum->setObjectName(s("ImgRenum") + sufixo);
    g.EdtSerie = new QLineEdit(grp);
    g.EdtSerie->setObjectName(s("EdtSerie") + sufixo);
    g.EdtSerie->setMaxLength(3);
    g.EdtNatOpe = new QLineEdit(grp);
    g.EdtNatOpe->setObjectName(s("EdtNatOpe") + sufixo);
    g.EdtNatOpe->setMaxLength(100);
    g.EdtNumAtual = new QLineEdit(grp);
    g.EdtNumAtual->setObjectName(s("EdtNumAtual") + sufixo);
    g.EdtNumAtual->setReadOnly(true);
    g.EdtNumAtual->setMinimumWidth(g.EdtNumAtual->fontMetrics().horizontalAdvance(kCliqueNumeroConfigDanfe) + 16);
    g.EdtSerie->setMaximumWidth(70);
    g.BtnPreenchimento = new QPushButton(s("Preenchimento"), grp);
    g.BtnPreenchimento->setObjectName(s("BtnPreenchimento") + sufixo);
    lay->addWidget(g.ImgRenum, 0, 0, 2, 1);
    lay->addWidget(new QLabel(s("Série"), grp), 0, 1);
    lay->addWidget(g.EdtSerie, 1, 1);
    lay->addWidget(new QLabel(s("Natureza da Operação"), grp), 0, 2);
    lay->addWidget(g.EdtNatOpe, 1, 2);
    lay->addWidget(new QLabel(s("Nº atual da NF-e"), grp), 0, 3);
    lay->addWidget(g.EdtNumAtual, 1, 3);
    lay->addWidget(g.BtnPreenchimento, 1, 4);
    lay->setColumnStretch(2, 1);
    g.EdtNumAtual->installEventFilter(this);
    TGrupoNFe* pg = &g;
    connect(g.ImgRenum, &QToolButton::clicked, this, [this, pg] {
        renumera(s("55"));
        CarregaNumero(*pg);
    });
    connect(g.EdtSerie, &QLineEdit::textEdited, this, [this, pg](const QString& t) {
        Config.Define(pg->sColunaSerie, t);
        pg->EdtNumAtual->setText(kCliqueNumeroConfigDanfe);
        atualizaBotoes();
    });
    connect(g.EdtNatOpe, &QLineEdit::textEdited, this, [this, pg](const QString& t) {
        Config.Define(pg->sColunaNatOpe, t);
        atualizaBotoes();
    });
    connect(g.BtnPreenchimento, &QPushButton::clicked, this, [this, pg] {
        Janelas::AbreModalEsmaecido(s("TFrmPadraoNFE"), m_p, this, {{"sTipo", pg->sTipoPadrao}});
    });
}

QWidget* TFrmConfigDanfe::montaPadroes()
{
    auto* pg = new QWidget(PageControl);
    pg->setObjectName(s("TabPadroes"));
    auto* lay = new QVBoxLayout(pg);
    GrupoEntrada = {nullptr, nullptr, nullptr, nullptr, nullptr, s("CM_SERIE_ENT"), s("CM_NAT_OPE_ENT"), s("ENTRADA")};
    GrupoVenda = {nullptr, nullptr, nullptr, nullptr, nullptr, s("CM_SERIE_NFE"), s("CM_NAT_OPE_NFE"), s("SAÍDA")};
    GrupoDevolucao = {nullptr, nullptr, nullptr, nullptr, nullptr, s("CM_SERIE_DEV"), s("CM_NAT_OPE_DEV"), s("DEVOLUÇÃO")};
    const struct {
        TGrupoNFe* g;
        const char* titulo;
        const char* nome;
    } grupos[] = {{&GrupoEntrada, TConfigDanfe::kSeries[0].sGrupo, "GrpEntrada"},
                  {&GrupoVenda, TConfigDanfe::kSeries[1].sGrupo, "GrpVenda"},
                  {&GrupoDevolucao, TConfigDanfe::kSeries[2].sGrupo, "GrpDevolucao"}};
    for (const auto& gr : grupos) {
        auto* grp = new QGroupBox(s(gr.titulo), pg);
        grp->setObjectName(QString::fromLatin1(gr.nome));
        montaGrupo(*gr.g, grp);
        lay->addWidget(grp);
    }
    lay->addStretch(1);
    return pg;
}

void TFrmConfigDanfe::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_aberta)
        return;
    m_aberta = true;
    CarregaConfigMP(s("NFCE"));
    Config.Abre();
    mostra();
    mostraNumeroNFCe();
    for (TGrupoNFe* g : {&GrupoVenda, &GrupoEntrada, &GrupoDevolucao})
        g->EdtNumAtual->setText(kCliqueNumeroConfigDanfe);
    CarregaCabecalho();
    mostraICMS();
    mostraEnderecos();
    PageControl->setCurrentIndex(0);
}

void TFrmConfigDanfe::mostra()
{
    const auto fim = qScopeGuard([this] { m_mostrando = false; });
    m_mostrando = true;
    EdtCertSel->setText(Config.Texto(s("CM_CERT_SEL")));
    EdtCertificadora->setText(Config.Texto(s("CM_CER_FIC")));
    const auto dataDaColuna = [this](const char* c) {
        const QDate d = Config.Valor(QString::fromLatin1(c)).toDate();
        return d.isValid() ? d.toString(s("dd/MM/yyyy")) : QString();
    };
    EdtEmissao->setText(dataDaColuna("CM_DAT_EMI"));
    EdtVencimento->setText(dataDaColuna("CM_DAT_VEN"));
    selecionaDadoConfigDanfe(CmbTipoCert, Config.Texto(s("CM_TIP_CERT")).trimmed());
    EdtSenhaCert->setText(Config.Senha());
    selecionaDadoConfigDanfe(CmbAmbiente, Config.Texto(s("CM_TIP_AMB")).trimmed());
    const QString uf = Config.Texto(s("CM_UF_EMI")).trimmed();
    EdtUF->setText(uf);
    EdtUFNFCe->setText(uf);
    EdtUFOrigem->setText(uf);
    ChkSVC->setChecked(Config.Flag(s("CM_EMI_SCAN")));
    ChkZip->setChecked(Config.Flag(s("CM_ENV_ZIP")));
    ChkZeroNCM->setChecked(Config.Flag(s("CM_ZERO_NCM")));
    ChkNaoInfoAuto->setChecked(Config.Flag(s("CM_NAO_INFO_AUTO")));
    selecionaDadoConfigDanfe(CmbRegTri, Config.RegimeTributario());
    selecionaDadoConfigDanfe(CmbRegEspISSQN, Config.RegimeISSQN());
    const QVariant fator = Config.Valor(s("CM_MULTI_NUM_ITEM"));
    EdtFatorItem->setText(fator.isNull() ? QString() : QString::number(fator.toInt()));
    EdtCnpjContab->setText(Config.Texto(s("CM_CNPJ_CONTABILIDADE")).trimmed());
    const int iTempoResposta = Config.Valor(s("CM_TEM_RES")).toInt();
    EdtTempoResposta->setText(iTempoResposta > 0 ? QString::number(iTempoResposta) : QString());
    selecionaDadoConfigDanfe(CmbAmbienteNFCe, Config.Texto(s("CM_TIP_AMB_NFCE")).trimmed());
    EdtIdCSC->setText(Config.Texto(s("CM_ID_CSC")).trimmed());
    EdtCSC->setText(Config.CSC());
    const QString imp = Config.Impressao();
    RbTinta->setChecked(imp == QLatin1String("TINTA"));
    RbBobTinta->setChecked(imp == QLatin1String("BOBTINTA"));
    RbBematech->setChecked(imp == QLatin1String("BEMATECH"));
    RbDaruma->setChecked(imp == QLatin1String("DARUMA"));
    RbBob80->setChecked(imp == QLatin1String("BOB80"));
    EdtCaminhoBobina->setText(Config.Texto(s("CM_CMH_IMP_BOB")).trimmed());
    ChkPergEmail->setChecked(Config.Flag(s("CM_PERG_EMAIL_NFCE")));
    for (TGrupoNFe* g : {&GrupoVenda, &GrupoEntrada, &GrupoDevolucao}) {
        g->EdtSerie->setText(Config.Texto(g->sColunaSerie).trimmed());
        g->EdtNatOpe->setText(Config.Texto(g->sColunaNatOpe).trimmed());
    }
    atualizaBotoes();
}

void TFrmConfigDanfe::mostraNumeroNFCe()
{
    EdtNumAtualNFCe->setText(Config.NumeroAtual(s("65"), EdtSerieNFCe->text(), Config.Texto(s("CM_TIP_AMB_NFCE"))));
}

void TFrmConfigDanfe::CarregaNumero(TGrupoNFe& g)
{
    const QString serie = Config.Texto(g.sColunaSerie).trimmed();
    if (serie.isEmpty()) {
        g.EdtNumAtual->setText(s("Necessário informar a SÉRIE."));
        return;
    }
    g.EdtNumAtual->setText(Config.NumeroAtual(EdtModelo->text().trimmed(), serie, Config.Texto(s("CM_TIP_AMB"))));
}

void TFrmConfigDanfe::mostraICMS()
{
    for (auto [grade, bPrimeira] : {std::pair{GridICMS1, true}, std::pair{GridICMS2, false}}) {
        const QList<TConfigDanfe::TAliquotaUF> l = Config.AliquotasUF(bPrimeira);
        grade->setRowCount(int(l.size()));
        for (int i = 0; i < l.size(); ++i) {
            grade->setItem(i, 0, new QTableWidgetItem(l[i].sAliquota));
            grade->setItem(i, 1, new QTableWidgetItem(l[i].sUF));
        }
    }
}

void TFrmConfigDanfe::renumera(const QString& sModelo)
{
    // The voiding that acts on the system only: the range recorded, nothing sent.
    Janelas::AbreModalEsmaecido(s("TFrmInutiNFE"), m_p, this, {{"sModelo", sModelo}, {"bNaoEnviaGoverno", true}});
    if (sModelo == QLatin1String("65"))
        mostraNumeroNFCe();
}

bool TFrmConfigDanfe::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick || e->type() == QEvent::MouseButtonPress) {
        const bool bDuplo = e->type() == QEvent::MouseButtonDblClick;
        if (o == EdtNumAtualNFCe && bDuplo) {
            renumera(s("65"));
            return true;
        }
        for (TGrupoNFe* g : {&GrupoVenda, &GrupoEntrada, &GrupoDevolucao})
            if (o == g->EdtNumAtual) {
                if (bDuplo)
                    renumera(s("55"));
                CarregaNumero(*g);
                return bDuplo;
            }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmConfigDanfe::CarregaConfigMP(const QString& sImpressao)
{
    const TConfigDanfe::TConfigsMP c = Config.CarregaConfigMP(sImpressao);
    m_iCodCtrImpMP = c.iCodCtrImpMP;
    CmbConfigBematech->clear();
    CmbConfigBematech->addItems(c.nomes);
    CmbConfigBematech->setCurrentIndex(CmbConfigBematech->findText(c.sSelecionada));
}

void TFrmConfigDanfe::CarregaCabecalho()
{
    const QString caminho = Instalacao::Arquivo(s("CABNFE.BMP"));
    QPixmap px;
    if (QFileInfo::exists(caminho))
        px.load(caminho);
    ImgCabecalho->setPixmap(px);
}

void TFrmConfigDanfe::CarregaStorage()
{
    Config.GravaConfigMP(CmbConfigBematech->currentText(), m_iCodCtrImpMP);
    m_p.GuardaStorage(this, {{s("EdtModelo"), s("tedit"), s("Text")}, {s("EdtSerieNFCe"), s("tedit"), s("Text")}});
}

void TFrmConfigDanfe::atualizaBotoes()
{
    BtnSalvar->setEnabled(Config.EditandoCfg() || Config.EditandoAut());
}

void TFrmConfigDanfe::ImgCertificadoClick()
{
    IMensagens& msg = m_p.Mensagens();
    // Without a store picker of its own (this platform's store has none) the list is the way.
    bool bFalhou = !SelecionaCertificadoLoja;
    TCertificadoLoja c;
    if (!bFalhou) {
        try {
            c = SelecionaCertificadoLoja();
        } catch (const std::exception&) {
            bFalhou = true;
        }
        if (bFalhou
            && !msg.Pergunta(s("Parece que a seleção de certificado não funcionou. Deseja tentar outro método de seleção?"),
                             kPergunta))
            return;
    }
    if (!bFalhou) {
        if (c.sNumSerie.trimmed().isEmpty())
            return;
        // The holder whole, each column taking what it holds: an e-CNPJ's name ends in its CNPJ.
        const QString nome = c.sSujeito.trimmed();
        const QString selecionado = nome + s(" - Vencimento: ") + c.dtVencimento.toString(s("dd/MM/yyyy"));
        Config.Define(s("CM_THU_PRT"), QString());
        Config.Define(s("CM_DAT_VEN"), c.dtVencimento);
        Config.Define(s("CM_CER_FIC"), nome.left(150));
        Config.Define(s("CM_CERT_SEL"), selecionado.left(255));
        Config.Define(s("CM_NUM_SERIE"), c.sNumSerie);
        mostra();
        return;
    }
    m_p.AlphaBlend(this, true);
    // The list opens the files with the password as typed here, saved or not.
    std::unique_ptr<QDialog> dlg = Janelas::CriaModal(s("TFrmSelCertificado"), m_p, this, {{"sSenhaCert", Config.Senha()}});
    const int r = dlg ? dlg->exec() : QDialog::Rejected;
    m_p.AlphaBlend(this, false);
    if (r != QDialog::Accepted)
        return;
    // A file added there with its own password: that password is the settings' from now on.
    QByteArray senhaArquivo;
    if (QMetaObject::invokeMethod(dlg.get(), "SenhaDoArquivo", Qt::DirectConnection, Q_RETURN_ARG(QByteArray, senhaArquivo))
        && !senhaArquivo.isEmpty())
        Config.DefineSenha(QString::fromUtf8(senhaArquivo));
    // The list returns its choice, and the holder in a property of its own.
    const TLinhaCertificado escolhido = dlg->property(Janelas::kPropriedadeEscolha).value<TLinhaCertificado>();
    const QString sCert = escolhido.Certificadora.trimmed(), sVenc = escolhido.Vencimento.trimmed();
    const QString sNome = dlg->property("sNomeCert").toString().trimmed();
    Config.Define(s("CM_THU_PRT"), escolhido.thumb.trimmed());
    Config.Define(s("CM_DAT_EMI"), QDate::fromString(escolhido.Emissao.trimmed().left(10), s("dd/MM/yyyy")));
    Config.Define(s("CM_DAT_VEN"), QDate::fromString(sVenc.left(10), s("dd/MM/yyyy")));
    Config.Define(s("CM_CER_FIC"), sCert);
    Config.Define(s("CM_CERT_SEL"), (sNome + s(" - Vencimento: ") + sVenc).left(255));
    Config.Define(s("CM_NUM_SERIE"), escolhido.NumSerie.trimmed());
    mostra();
}

bool TFrmConfigDanfe::postaAntesDeAbrir()
{
    Config.sCfgBematech = CmbConfigBematech->currentText();
    if (Config.EditandoCfg() && !Config.PostaCfg())
        return false;
    if (Config.EditandoAut() && !Config.PostaAut())
        return false;
    atualizaBotoes();
    return true;
}

void TFrmConfigDanfe::BtnSalvarClick()
{
    Config.sCfgBematech = CmbConfigBematech->currentText();
    if (!Config.Salva()) {
        atualizaBotoes();
        return;
    }
    accept();
}

void TFrmConfigDanfe::BtnVerificarClick()
{
    if (!postaAntesDeAbrir())
        return;
    Janelas::AbreModalEsmaecido(s("TFrmVerificaCertificado"), m_p, this, {},
                                s("Existem problemas com as configurações que impediram o teste."));
}

void TFrmConfigDanfe::done(int r)
{
    IMensagens& msg = m_p.Mensagens();
    Config.sCfgBematech = CmbConfigBematech->currentText();
    if (Config.EditandoCfg()) {
        if (msg.Pergunta(s("Deseja salvar as alterações nas configurações da NF-e?"), kAviso)) {
            if (!Config.PostaCfg())
                return; // stays open with the user's values
        } else {
            Config.CancelaCfg();
        }
    }
    if (Config.EditandoAut()) {
        if (msg.Pergunta(s("Deseja salvar as alterações nas configurações da NF-e?"), kAviso)) {
            if (!Config.PostaAut())
                return;
        } else {
            Config.CancelaAut();
        }
    }
    CarregaStorage();
    QDialog::done(r);
}
