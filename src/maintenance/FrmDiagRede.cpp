#include "maintenance/FrmDiagRede.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "platform/FirebirdConf.h"
#include "platform/SystemOps.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

// ---- TFrmInformarIP -----------------------------------------------------------------------------

TFrmInformarIP::TFrmInformarIP(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmInformarIP"));
    setWindowTitle(QStringLiteral("Informar IP manualmente"));
    auto* v = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("IP:"), this));
    EdtIP = new QLineEdit(this);
    EdtIP->setObjectName(QStringLiteral("EdtIP"));
    linha->addWidget(EdtIP, 1);
    linha->addWidget(new QLabel(QStringLiteral("Exemplo: 192.168.0.1"), this));
    v->addLayout(linha);
    v->addWidget(new QLabel(QStringLiteral("Resultado do comando ip addr"), this));
    MemoIpconfig = new QPlainTextEdit(this);
    MemoIpconfig->setObjectName(QStringLiteral("MemoIpconfig"));
    MemoIpconfig->setReadOnly(true);
    MemoIpconfig->setPlainText(QStringLiteral("Obtendo..."));
    v->addWidget(MemoIpconfig, 1);
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    v->addWidget(BtnOK, 0, Qt::AlignRight);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmInformarIP::BtnOKClick);
    resize(520, 360);
    m_p.LigaPrevineFormHide(this);
}

void TFrmInformarIP::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bMostrou)
        return;
    m_bMostrou = true;
    QTimer::singleShot(1000, this, &TFrmInformarIP::MostraComando);
}

void TFrmInformarIP::MostraComando()
{
    EdtIP->setFocus();
    EdtIP->selectAll();
    const SystemOps::TSaida r = SystemOps::Atual().Executa(QStringLiteral("ip"), {QStringLiteral("-4"), QStringLiteral("addr"), QStringLiteral("show")},
                                                           SystemOps::kLimiteConsultaMs);
    MemoIpconfig->setPlainText(r.Respondeu() ? r.texto : QStringLiteral("O comando não respondeu."));
}

void TFrmInformarIP::BtnOKClick()
{
    if (EdtIP->text().trimmed().isEmpty()) {
        m_p.Mensagens().Aviso(QStringLiteral("Necessário informar o IP."), kAviso);
        EdtIP->setFocus();
        EdtIP->selectAll();
        return;
    }
    sIPInformado = EdtIP->text();
    accept();
}

REGISTRA_JANELA(TFrmInformarIP);

// ---- TFrmErrosRede ------------------------------------------------------------------------------

TFrmErrosRede::TFrmErrosRede(TDMPrincipal& principal, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmErrosRede"));
    setWindowTitle(QStringLiteral("Erros da Configuração para Rede"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* v = new QVBoxLayout(this);
    auto* moldura = new QFrame(this);
    moldura->setFrameShape(QFrame::StyledPanel);
    auto* vm = new QVBoxLayout(moldura);
    auto* rolagem = new QScrollArea(moldura);
    rolagem->setObjectName(QStringLiteral("ScrollBox"));
    rolagem->setWidgetResizable(true);
    auto* conteudo = new QWidget;
    conteudo->setAutoFillBackground(true);
    QPalette pal = conteudo->palette();
    pal.setColor(QPalette::Window, Qt::white);
    conteudo->setPalette(pal);
    m_lista = new QVBoxLayout(conteudo);
    m_lista->addStretch(1);
    rolagem->setWidget(conteudo);
    vm->addWidget(rolagem);
    v->addWidget(moldura, 1);
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    v->addWidget(BtnOK, 0, Qt::AlignRight);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    resize(600, 380);
    principal.LigaPrevineFormHide(this);
}

QWidget* TFrmErrosRede::CriaPainel(const QString& sTexto)
{
    QWidget* w = nullptr;
    if (sTexto.trimmed().size() < 70) {
        auto* l = new QLabel(sTexto);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        w = l;
    } else {
        auto* t = new QPlainTextEdit(sTexto);
        t->setReadOnly(true);
        t->setFrameShape(QFrame::NoFrame);
        t->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        t->setFixedHeight(64);
        w = t;
    }
    w->setObjectName(QStringLiteral("Painel%1").arg(++m_entradas));
    m_lista->insertWidget(m_lista->count() - 1, w);
    return w;
}

REGISTRA_JANELA(TFrmErrosRede);

// ---- TFrmListaRede ------------------------------------------------------------------------------

TFrmListaRede::TFrmListaRede(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmListaRede"));
    setWindowTitle(QStringLiteral("Diagnóstico da rede"));
    auto* v = new QVBoxLayout(this);
    GrdComandos = new QTableWidget(0, 3, this);
    GrdComandos->setObjectName(QStringLiteral("GrdComandos"));
    GrdComandos->setHorizontalHeaderLabels({QStringLiteral("Verificação"), QStringLiteral("Comando"), QStringLiteral("Resultado")});
    GrdComandos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdComandos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdComandos->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(GrdComandos, 1);
    MemoSaida = new QPlainTextEdit(this);
    MemoSaida->setObjectName(QStringLiteral("MemoSaida"));
    MemoSaida->setReadOnly(true);
    v->addWidget(MemoSaida, 1);
    BtnExecutar = new QPushButton(QStringLiteral("Executar novamente"), this);
    BtnExecutar->setObjectName(QStringLiteral("BtnExecutar"));
    v->addWidget(BtnExecutar, 0, Qt::AlignRight);
    connect(BtnExecutar, &QPushButton::clicked, this, &TFrmListaRede::Executa);
    connect(GrdComandos, &QTableWidget::currentCellChanged, this, [this](int linha) { mostraSaida(linha); });
    resize(760, 520);
    m_p.LigaPrevineFormHide(this);
}

void TFrmListaRede::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bMostrou)
        return;
    m_bMostrou = true;
    QTimer::singleShot(0, this, &TFrmListaRede::Executa);
}

void TFrmListaRede::Executa()
{
    SystemOps::ISystemOps& ops = SystemOps::Atual();
    const QList<DiagnosticoRede::TComando> comandos = DiagnosticoRede::Comandos(ops.NomeDoComputador());
    GrdComandos->setRowCount(int(comandos.size()));
    for (int i = 0; i < comandos.size(); ++i) {
        GrdComandos->setItem(i, 0, new QTableWidgetItem(comandos[i].sTitulo));
        GrdComandos->setItem(i, 1, new QTableWidgetItem(comandos[i].Linha()));
        GrdComandos->setItem(i, 2, new QTableWidgetItem(QStringLiteral("Executando...")));
    }
    // The checks and their commands whole; the answers take the rest.
    GrdComandos->resizeColumnToContents(0);
    GrdComandos->resizeColumnToContents(1);
    resultados.clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int i = 0; i < comandos.size(); ++i) {
        // One at a time, each with its own limit; the list shows each answer as it comes.
        const QList<DiagnosticoRede::TResultado> r = DiagnosticoRede::Executa(ops, {comandos[i]});
        resultados << r.first();
        GrdComandos->item(i, 2)->setText(r.first().Situacao());
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    QApplication::restoreOverrideCursor();
    GrdComandos->setCurrentCell(0, 0);
    mostraSaida(0);
}

void TFrmListaRede::mostraSaida(int linha)
{
    if (linha < 0 || linha >= resultados.size()) {
        MemoSaida->clear();
        return;
    }
    MemoSaida->setPlainText(resultados[linha].saida.texto);
}

REGISTRA_JANELA(TFrmListaRede);

// ---- TFrmUAC ------------------------------------------------------------------------------------

TFrmUAC::TFrmUAC(TDMPrincipal& principal, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmUAC"));
    setWindowTitle(QStringLiteral("Instruções para o administrador do computador"));
    auto* v = new QVBoxLayout(this);
    Paginas = new QStackedWidget(this);
    Paginas->setObjectName(QStringLiteral("Paginas"));
    const auto pagina = [this](const QString& texto, QLabel** rotulo = nullptr) {
        auto* l = new QLabel(texto);
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Paginas->addWidget(l);
        if (rotulo)
            *rotulo = l;
    };
    // The set-up never asks to switch a protection of the system off: what needs the
    // administrator is told as the steps to do.
    pagina(QStringLiteral("Para que o programa ZAVOR seja usado em rede, alguns passos precisam do administrador do computador.\n"
                          "Nenhuma proteção do sistema precisa ser desligada.\n"
                          "Siga as instruções para preparar o SERVIDOR."));
    pagina(QStringLiteral("1. Instale o servidor Firebird 3: sudo apt-get install firebird3.0-server\n"
                          "2. Inicie-o com o computador: sudo systemctl enable --now firebird3.0\n"
                          "3. Clique em: Próximo Passo"));
    pagina(QString(), &m_firewall);
    pagina(QString(), &m_compart);
    v->addWidget(Paginas, 1);
    auto* botoes = new QHBoxLayout;
    BtnAnterior = new QPushButton(QStringLiteral("<- Passo anterior"), this);
    BtnAnterior->setObjectName(QStringLiteral("BtnAnterior"));
    BtnAnterior->setEnabled(false);
    BtnProximo = new QPushButton(QStringLiteral("Próximo Passo ->"), this);
    BtnProximo->setObjectName(QStringLiteral("BtnProximo"));
    botoes->addStretch(1);
    botoes->addWidget(BtnAnterior);
    botoes->addWidget(BtnProximo);
    v->addLayout(botoes);
    connect(BtnProximo, &QPushButton::clicked, this, &TFrmUAC::BtnProximoClick);
    connect(BtnAnterior, &QPushButton::clicked, this, &TFrmUAC::BtnAnteriorClick);
    TConfigRede rede(principal, SystemOps::Atual());
    rede.sIP = SystemOps::Atual().PrimeiroIp();
    const FirebirdConf::TPorta p = FirebirdConf::LePortaDoArquivo(FirebirdConf::Caminho());
    rede.sPortaFB = p.sPorta;
    DefineOrientacao(rede.OrientacaoFirewall(), rede.OrientacaoCompartilhamento());
    resize(620, 340);
    principal.LigaPrevineFormHide(this);
}

void TFrmUAC::DefineOrientacao(const QString& sFirewall, const QString& sCompartilhamento)
{
    m_firewall->setText(sFirewall);
    m_compart->setText(sCompartilhamento + QStringLiteral("\n\nClique em OK. Depois execute o \"CONFIGURAR PARA USO EM REDE\" novamente."));
}

int TFrmUAC::Pagina() const
{
    return Paginas->currentIndex() + 1;
}

void TFrmUAC::BtnProximoClick()
{
    if (Pagina() == 4) {
        accept();
        return;
    }
    Paginas->setCurrentIndex(Paginas->currentIndex() + 1);
    BtnAnterior->setEnabled(true);
}

void TFrmUAC::BtnAnteriorClick()
{
    if (Pagina() == 1)
        return;
    Paginas->setCurrentIndex(Paginas->currentIndex() - 1);
    BtnAnterior->setEnabled(Pagina() > 1);
}

REGISTRA_JANELA(TFrmUAC);
