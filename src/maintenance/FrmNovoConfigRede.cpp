#include "maintenance/FrmNovoConfigRede.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "maintenance/Backup.h"
#include "maintenance/FrmDiagRede.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kObtendoRede = QStringLiteral("Obtendo...");

QLineEdit* campoRede(const char* nome, QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    return e;
}

QLabel* estadoRede(const char* nome, QWidget* pai)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(90);
    return l;
}

QString textoPassoRede(bool ok)
{
    return ok ? QStringLiteral("OK") : QStringLiteral("FALHA");
}

} // namespace

TFrmNovoConfigRede::TFrmNovoConfigRede(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_rede(std::make_unique<TConfigRede>(principal, SystemOps::Atual()))
{
    setObjectName(QStringLiteral("FrmNovoConfigRede"));
    setWindowTitle(QStringLiteral("CONFIGURAÇÕES PARA USO EM REDE"));
    auto* v = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    v->addWidget(PageControl, 1);

    // ---- page "Geral" ----
    auto* geral = new QWidget;
    auto* vg = new QVBoxLayout(geral);
    auto* form = new QGridLayout;
    EdtNomePC = campoRede("EdtNomePC", geral);
    EdtGrupo = campoRede("EdtGrupo", geral);
    EdtIP = campoRede("EdtIP", geral);
    EdtVersaoFB = campoRede("EdtVersaoFB", geral);
    EdtPortaFB = campoRede("EdtPortaFB", geral);
    BtnInformaIP = new QPushButton(QStringLiteral("Informar"), geral);
    BtnInformaIP->setObjectName(QStringLiteral("BtnInformaIP"));
    BtnAltPorta = new QPushButton(QStringLiteral("Alterar"), geral);
    BtnAltPorta->setObjectName(QStringLiteral("BtnAltPorta"));
    const QList<QPair<QString, QLineEdit*>> campos{{QStringLiteral("Nome do Computador:"), EdtNomePC},
                                                   {QStringLiteral("Grupo de Trabalho:"), EdtGrupo},
                                                   {QStringLiteral("Endereço IP:"), EdtIP},
                                                   {QStringLiteral("Versão Firebird:"), EdtVersaoFB},
                                                   {QStringLiteral("Porta do Firebird:"), EdtPortaFB}};
    for (int i = 0; i < campos.size(); ++i) {
        form->addWidget(new QLabel(campos[i].first, geral), i, 0);
        form->addWidget(campos[i].second, i, 1);
    }
    form->addWidget(BtnInformaIP, 2, 2);
    form->addWidget(BtnAltPorta, 4, 2);
    vg->addLayout(form);
    lblIPDiferente = new QLabel(QStringLiteral("IP do zvnetwork.net diferente do IP do SERVIDOR"), geral);
    lblIPDiferente->setObjectName(QStringLiteral("lblIPDiferente"));
    lblIPDiferente->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lblIPDiferente->hide();
    vg->addWidget(lblIPDiferente);
    auto* botoes = new QHBoxLayout;
    BtnTryAgain = new QPushButton(QStringLiteral("Configurar para uso em REDE"), geral);
    BtnTryAgain->setObjectName(QStringLiteral("BtnTryAgain"));
    BtnGeraVelnet = new QPushButton(QStringLiteral("Gerar zvnetwork.Net"), geral);
    BtnGeraVelnet->setObjectName(QStringLiteral("BtnGeraVelnet"));
    BitBtn2 = new QPushButton(QStringLiteral("Gerar Instalador"), geral);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    btnVideoAula = new QToolButton(geral);
    btnVideoAula->setObjectName(QStringLiteral("btnVideoAula"));
    btnVideoAula->setText(QStringLiteral("?"));
    btnVideoAula->setToolTip(QStringLiteral("Instruções"));
    btnVideoAula->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(btnVideoAula);
    menu->addAction(QStringLiteral("Manual passo-a-passo / Configurar o sistema para uso em rede/ estação"), this, [this] {
        const QUrl url = Instalacao::PaginaDoSite(QStringLiteral("/passoapasso/mostrapasso.php?cod=241"));
        if (!url.isValid() || !QDesktopServices::openUrl(url))
            m_p.Mensagens().Aviso(QStringLiteral("Não foi possível abrir o manual passo-a-passo."), kAviso);
    });
    menu->addAction(QStringLiteral("Guia de referência"), this, [this] {
        const QUrl url = Instalacao::PaginaDoSite(QStringLiteral("/video-aula/administracao/adm-config-rede.asp"));
        if (!url.isValid() || !QDesktopServices::openUrl(url))
            m_p.Mensagens().Aviso(QStringLiteral("Não foi possível abrir o browser(navegador) para assistir a video aula."), kAviso);
    });
    btnVideoAula->setMenu(menu);
    BtnDiagnostico = new QPushButton(QStringLiteral("Diagnóstico da rede"), geral);
    BtnDiagnostico->setObjectName(QStringLiteral("BtnDiagnostico"));
    botoes->addWidget(BtnTryAgain);
    botoes->addWidget(BtnGeraVelnet);
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BtnDiagnostico);
    botoes->addStretch(1);
    botoes->addWidget(btnVideoAula);
    vg->addLayout(botoes);

    GrpConfig = new QGroupBox(QStringLiteral("Configurações para Rede"), geral);
    GrpConfig->setObjectName(QStringLiteral("GrpConfig"));
    auto* gp = new QGridLayout(GrpConfig);
    LblUsoRede = estadoRede("LblUsoRede", GrpConfig);
    LblDLL = estadoRede("LblDLL", GrpConfig);
    LblPortaFirewall = estadoRede("LblPortaFirewall", GrpConfig);
    LblProgFirewall = estadoRede("LblProgFirewall", GrpConfig);
    LblCompart = estadoRede("LblCompart", GrpConfig);
    LblArquivoRede = estadoRede("LblArquivoRede", GrpConfig);
    const QList<QPair<QString, QLabel*>> passos{
        {QStringLiteral("Habilitar uso em Rede"), LblUsoRede},
        {QStringLiteral("Verificação da DLL de conexão com o banco de dados"), LblDLL},
        {QStringLiteral("Liberar porta do banco de dados no Firewall (Windows)"), LblPortaFirewall},
        {QStringLiteral("Liberar programa no Firewall (Windows)"), LblProgFirewall},
        {QStringLiteral("Compartilhamento da pasta do programa"), LblCompart},
        {QStringLiteral("Criação do Arquivo de Rede (zvnetwork.net)"), LblArquivoRede}};
    for (int i = 0; i < passos.size(); ++i) {
        gp->addWidget(new QLabel(passos[i].first, GrpConfig), i, 0);
        gp->addWidget(passos[i].second, i, 1);
    }
    MemoOrientacao = new QPlainTextEdit(GrpConfig);
    MemoOrientacao->setObjectName(QStringLiteral("MemoOrientacao"));
    MemoOrientacao->setReadOnly(true);
    gp->addWidget(MemoOrientacao, int(passos.size()), 0, 1, 2);
    auto* bg = new QHBoxLayout;
    BtnTentarNovamente = new QPushButton(QStringLiteral("Tentar novamente"), GrpConfig);
    BtnTentarNovamente->setObjectName(QStringLiteral("BtnTentarNovamente"));
    BtnProblemas = new QPushButton(QStringLiteral("Problemas Encontrados"), GrpConfig);
    BtnProblemas->setObjectName(QStringLiteral("BtnProblemas"));
    BtnInstrucoes = new QPushButton(QStringLiteral("Instruções do administrador"), GrpConfig);
    BtnInstrucoes->setObjectName(QStringLiteral("BtnInstrucoes"));
    bg->addWidget(BtnTentarNovamente);
    bg->addWidget(BtnProblemas);
    bg->addWidget(BtnInstrucoes);
    bg->addStretch(1);
    gp->addLayout(bg, int(passos.size()) + 1, 0, 1, 2);
    GrpConfig->hide();
    vg->addWidget(GrpConfig);
    vg->addStretch(1);
    PageControl->addTab(geral, QStringLiteral("Geral"));

    // ---- page "Arquivo de Configuração" ----
    auto* arquivo = new QWidget;
    auto* va = new QVBoxLayout(arquivo);
    BtnGeraVelnet2 = new QPushButton(QStringLiteral("Gerar zvnetwork.Net"), arquivo);
    BtnGeraVelnet2->setObjectName(QStringLiteral("BtnGeraVelnet2"));
    va->addWidget(BtnGeraVelnet2, 0, Qt::AlignLeft);
    MemoVelnet = new QPlainTextEdit(arquivo);
    MemoVelnet->setObjectName(QStringLiteral("MemoVelnet"));
    MemoVelnet->setReadOnly(true);
    va->addWidget(MemoVelnet, 1);
    PageControl->addTab(arquivo, QStringLiteral("Arquivo de Configuração"));

    for (QLineEdit* e : {EdtNomePC, EdtGrupo, EdtIP, EdtVersaoFB, EdtPortaFB})
        e->setText(kObtendoRede);

    connect(BtnInformaIP, &QPushButton::clicked, this, &TFrmNovoConfigRede::BtnInformaIPClick);
    connect(BtnAltPorta, &QPushButton::clicked, this, &TFrmNovoConfigRede::BtnAltPortaClick);
    connect(BtnTryAgain, &QPushButton::clicked, this, &TFrmNovoConfigRede::ConfiguraParaRede);
    connect(BtnTentarNovamente, &QPushButton::clicked, this, &TFrmNovoConfigRede::ConfiguraParaRede);
    connect(BtnGeraVelnet, &QPushButton::clicked, this, &TFrmNovoConfigRede::BtnGeraVelnetClick);
    connect(BtnGeraVelnet2, &QPushButton::clicked, this, &TFrmNovoConfigRede::BtnGeraVelnetClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmNovoConfigRede::BitBtn2Click);
    connect(BtnProblemas, &QPushButton::clicked, this, &TFrmNovoConfigRede::VerificaConfigRede);
    connect(BtnInstrucoes, &QPushButton::clicked, this, [this] { MostraInstrucoes(); });
    connect(BtnDiagnostico, &QPushButton::clicked, this, [this] {
        TFrmListaRede d(m_p, this);
        d.exec();
    });

    PedePorta = [this](QString& sPorta) {
        bool ok = false;
        sPorta = QInputDialog::getText(this, QStringLiteral("Informe a porta"), QStringLiteral("Informe a porta"), QLineEdit::Normal, QString(), &ok);
        return ok;
    };
    PedePasta = [this] {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Escolha o local onde salvar o instalado"));
    };
    PedeIP = [this]() -> QString {
        TFrmInformarIP d(m_p, this);
        return d.exec() == QDialog::Accepted ? d.sIPInformado : QString();
    };
    MostraProblemas = [this](const QStringList& problemas) {
        TFrmErrosRede d(m_p, this);
        for (const QString& p : problemas)
            d.CriaPainel(p);
        d.exec();
    };
    MostraInstrucoes = [this] {
        TFrmUAC d(m_p, this);
        d.DefineOrientacao(m_rede->OrientacaoFirewall(), m_rede->OrientacaoCompartilhamento());
        d.exec();
    };
    resize(760, 620);
    m_p.LigaPrevineFormHide(this);
}

TFrmNovoConfigRede::~TFrmNovoConfigRede() = default;

int TFrmNovoConfigRede::exec()
{
    if (m_rede->Estacao()) {
        m_p.Mensagens().Aviso(QStringLiteral("Este computador é uma estação da rede. A configuração para uso em rede é feita somente no computador SERVIDOR."),
                              kAviso);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void TFrmNovoConfigRede::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bMostrou)
        return;
    m_bMostrou = true;
    QTimer::singleShot(1000, this, &TFrmNovoConfigRede::LerConfiguracaoAtual);
}

void TFrmNovoConfigRede::done(int r)
{
    QDialog::done(r);
    // After a conversion the program ends; its next start is the server's.
    if (m_rede->bEncerrarAposRede)
        Manutencao::PedeFimDoPrograma();
}

void TFrmNovoConfigRede::mostraEstado()
{
    TConfigRede& r = *m_rede;
    EdtNomePC->setText(r.sNomePC);
    EdtGrupo->setText(r.sGrupoTrab);
    EdtIP->setText(r.sIP);
    EdtVersaoFB->setText(r.sVersaoFB);
    EdtPortaFB->setText(r.sPortaFB);
    MemoVelnet->setPlainText(r.sTextoRede);
    lblIPDiferente->setVisible(r.bIPDiferente);
}

void TFrmNovoConfigRede::mostraPassos()
{
    TConfigRede& r = *m_rede;
    GrpConfig->setVisible(r.bConfigurou);
    LblUsoRede->setText(textoPassoRede(r.bUsoRede));
    LblDLL->setText(textoPassoRede(!r.bProblemaDLL));
    // This platform leaves the firewall and the share to the administrator: guidance, not done.
    LblPortaFirewall->setText(QStringLiteral("ORIENTAÇÃO"));
    LblProgFirewall->setText(QStringLiteral("ORIENTAÇÃO"));
    LblCompart->setText(QStringLiteral("ORIENTAÇÃO"));
    LblArquivoRede->setText(textoPassoRede(r.bArquivoRede));
    MemoOrientacao->setPlainText(r.OrientacaoFirewall() + QStringLiteral("\n\n") + r.OrientacaoCompartilhamento());
}

void TFrmNovoConfigRede::LerConfiguracaoAtual()
{
    m_rede->LerConfiguracaoAtual();
    mostraEstado();
}

void TFrmNovoConfigRede::ConfiguraParaRede()
{
    const bool servidor = TConfigRede::ModoServidor();
    const bool ok = m_rede->ConfiguraParaRede();
    if (ok && servidor) {
        mostraEstado();
        mostraPassos();
        VerificaConfigRede();
        return;
    }
    // A conversion, a refusal or a stop closes the window.
    if (!m_rede->Estacao())
        reject();
}

void TFrmNovoConfigRede::BtnGeraVelnetClick()
{
    if (m_rede->Gerazvnetwork())
        m_p.Mensagens().Aviso(QStringLiteral("Arquivo zvnetwork.net gerado com sucesso."), kAviso);
    else
        m_p.Mensagens().Aviso(QStringLiteral("Não foi possível gerar o arquivo zvnetwork.net."), kAviso);
    mostraEstado();
}

void TFrmNovoConfigRede::BtnInformaIPClick()
{
    const QString ip = PedeIP ? PedeIP() : QString();
    if (ip.trimmed().isEmpty())
        return;
    m_rede->sIP = ip;
    EdtIP->setText(ip);
    if (m_p.Mensagens().Pergunta(QStringLiteral("Você informou o IP manualmente. Deseja gerar o arquivo zvnetwork.net?"), kPergunta))
        BtnGeraVelnetClick();
}

void TFrmNovoConfigRede::BtnAltPortaClick()
{
    QString porta;
    if (!PedePorta || !PedePorta(porta))
        return;
    if (m_rede->AlteraPorta(porta)) {
        mostraEstado();
        Manutencao::PedeFimDoPrograma();
    }
}

void TFrmNovoConfigRede::BitBtn2Click()
{
    m_p.Mensagens().Aviso(QStringLiteral("Escolha o local onde será salvo o instalador da ESTAÇÃO."), kAviso);
    const QString pasta = PedePasta ? PedePasta() : QString();
    if (pasta.isEmpty())
        return;
    m_rede->GeraInstalador(pasta);
}

void TFrmNovoConfigRede::VerificaConfigRede()
{
    const QStringList problemas = m_rede->Problemas();
    if (!problemas.isEmpty()) {
        if (MostraProblemas)
            MostraProblemas(problemas);
        return;
    }
    m_p.Mensagens().Aviso(QStringLiteral("Configurações para uso em rede realizadas com sucesso.\n"
                                         "Para utilizar o programa na estação é necessário gerar um instalador, clicando no botão: GERAR INSTALADOR DA ESTAÇÃO."),
                          kAviso);
}

REGISTRA_JANELA(TFrmNovoConfigRede);
