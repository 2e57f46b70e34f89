#include "access/FrmUtilitarios.h"

#include "access/FrmDia.h"
#include "access/SincronizaExterno.h"
#include "access/Utilitarios.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "online/EnviaLog.h"
#include "ui/AcoesLancamento.h"
#include "ui/Controles.h"

#include <QAction>
#include <QDesktopServices>
#include <QInputDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmUtilitarios);

namespace {

// One engine window per job, showing its progress; accepted only when the job ran to its end, with
// the rows it changed.
TUtilitarios::RodaManut rodaManut(TDMPrincipal& p, QWidget* pai)
{
    return [&p, pai](const QString& sFlag) -> std::optional<int> {
        const QByteArray nome = sFlag.toLatin1();
        const std::unique_ptr<QDialog> janela = Janelas::CriaModal(s("TFrmManut"), p, pai, {{nome.constData(), true}});
        if (!janela || janela->exec() != QDialog::Accepted)
            return std::nullopt;
        const QVariant alteradas = janela->property("iAlteradas");
        return alteradas.isValid() ? alteradas.toInt() : -1;
    };
}

// "Utilitarios" of the launcher: the window, then, when it closed on "Executar Todas", the
// sequence of jobs.
const Janelas::TRegistroLancador lancadorUtilitarios(s("btnLocAdm"), [](TLancamento& l) {
    QDialog* janela = Janelas::Cria(s("TFrmUtilitarios"), l.p, nullptr);
    if (!janela)
        return;
    if (l.Mostra(janela) == TFrmUtilitarios::kExecutarTodas)
        TUtilitarios(l.p, rodaManut(l.p, nullptr)).ExecutaTodas();
});

} // namespace

TFrmUtilitarios::TFrmUtilitarios(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmUtilitarios"));
    setWindowTitle(s("UTILITÁRIOS"));
    m_p.LigaPrevineFormHide(this);
    m_logica = new TUtilitarios(m_p, rodaManut(m_p, this));
    auto* lay = new QVBoxLayout(this);
    auto* opcoes = new QGroupBox(s("OPÇÕES"), this);
    auto* layOpcoes = new QVBoxLayout(opcoes);
    BtnManutencoes = cria<QPushButton>(opcoes, "BtnManutencoes");
    BtnManutencoes->setText(s("Manutenções"));
    PopManutencoes = new QMenu(this);
    PopManutencoes->setObjectName(s("PopManutencoes"));
    for (const TUtilitarios::TItem& i : TUtilitarios::Itens()) {
        const QString titulo = s(i.sTitulo);
        PopManutencoes->addAction(titulo, this, [this, titulo] { ExecutaItem(titulo); });
    }
    PopManutencoes->addAction(s("LOG de manutenções"), this,
                              [this] { Janelas::AbreModal(s("TFrmLOGManutencoes"), m_p, this); });
    BtnManutencoes->setMenu(PopManutencoes);
    BtnConfigImpressora = cria<QPushButton>(opcoes, "BtnConfigImpressora");
    BtnConfigImpressora->setText(s("Configurar impressora"));
    connect(BtnConfigImpressora, &QPushButton::clicked, this, [this] {
        // The print set-up of the system: nothing of it is kept by the program.
        QPrinter impressora;
        QPrintDialog dialogo(&impressora, this);
        dialogo.exec();
    });
    BtnSimboloDecimal = cria<QPushButton>(opcoes, "BtnSimboloDecimal");
    BtnSimboloDecimal->setText(s("Simbolo decimal para PT-BR"));
    connect(BtnSimboloDecimal, &QPushButton::clicked, this, [this] {
        // The program reads and writes its numbers in the Brazilian form whatever the system's
        // setting, so there is nothing of the system's to change.
        m_p.Mensagens().Aviso(s("O sistema já utiliza a vírgula como símbolo decimal e o ponto como separador de milhar, "
                                "qualquer que seja a configuração do computador."),
                              kAviso);
    });
    BtnAtualizacaoManual = cria<QPushButton>(opcoes, "BtnAtualizacaoManual");
    BtnAtualizacaoManual->setText(s("Atualização manual"));
    connect(BtnAtualizacaoManual, &QPushButton::clicked, this, [this] { m_logica->AtualizacaoManual(); });
    for (QPushButton* b : {BtnConfigImpressora, BtnManutencoes, BtnSimboloDecimal, BtnAtualizacaoManual})
        layOpcoes->addWidget(b);
    m_logica->PedeCodigo = [this](QString& sCodigo) {
        bool ok = false;
        sCodigo = QInputDialog::getText(this, s("Informe seu Código ZAVOR"),
                                        s("Informe seu Código ZAVOR. Caso não saiba você pode acessar sua área online ou Entrar em "
                                          "contato com a ZAVOR."),
                                        QLineEdit::Normal, QString(), &ok);
        return ok;
    };
    m_logica->AbreEndereco = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
    lay->addWidget(opcoes);
    auto* zavor = new QGroupBox(s("ENVIAR PARA ZAVOR"), this);
    auto* layZavor = new QVBoxLayout(zavor);
    BtnSugestao = cria<QPushButton>(zavor, "BtnSugestao");
    BtnSugestao->setText(s("Sugestão / erro"));
    connect(BtnSugestao, &QPushButton::clicked, this, [this] { Janelas::AbreModal(s("TFrmEnviaSugest"), m_p, this); });
    BtnSeuBackup = cria<QPushButton>(zavor, "BtnSeuBackup");
    BtnSeuBackup->setText(s("Seu backup"));
    connect(BtnSeuBackup, &QPushButton::clicked, this, [this] { Janelas::AbreModal(s("TFrmEnviaBackup"), m_p, this); });
    BtnLog = cria<QPushButton>(zavor, "BtnLog");
    BtnLog->setText(s("Log"));
    connect(BtnLog, &QPushButton::clicked, this, &TFrmUtilitarios::EnviaLog);
    // The support news, shown beside the work without waiting.
    BtnSupOnline = cria<QPushButton>(zavor, "BtnSupOnline");
    BtnSupOnline->setText(s("&Suporte Online / Noticias"));
    connect(BtnSupOnline, &QPushButton::clicked, this, [this] {
        // Owned by the main window, so it outlives this one.
        if (QDialog* j = Janelas::Cria(s("TFrmSupOnline"), m_p, parentWidget() ? parentWidget()->window() : nullptr)) {
            j->setAttribute(Qt::WA_DeleteOnClose);
            j->show();
        }
    });
    for (QPushButton* b : {BtnSugestao, BtnSeuBackup, BtnLog, BtnSupOnline})
        layZavor->addWidget(b);
    lay->addWidget(zavor);
    BtnSincroniza = cria<QPushButton>(this, "BtnSincroniza");
    BtnSincroniza->setText(s("Sincronizar dados externos"));
    BtnSincroniza->setVisible(false);
    connect(BtnSincroniza, &QPushButton::clicked, this, &TFrmUtilitarios::SincronizaExterno);
    lay->addWidget(BtnSincroniza);
    auto* f8 = new QAction(this);
    f8->setObjectName(s("AtalhoF8"));
    f8->setShortcut(QKeySequence(Qt::Key_F8));
    connect(f8, &QAction::triggered, this, [this] { BtnSincroniza->setVisible(BtnSincroniza->isHidden()); });
    addAction(f8);
    EscolheArquivo = [this] {
        return QFileDialog::getOpenFileName(this, s("Selecione o arquivo ZAVOR.CDB"), QString(),
                                            s("Arquivo banco de dados ZAVOR (*.CDB *.cdb)"));
    };
    for (const char* tecla : {"Alt+T", "Alt+C"}) {
        auto* atalho = new QAction(this);
        atalho->setObjectName(s("Atalho%1").arg(QString::fromLatin1(tecla).remove(u'+')));
        atalho->setShortcut(QKeySequence(QString::fromLatin1(tecla)));
        connect(atalho, &QAction::triggered, this, [this, tecla] { m_logica->ExecutaAtalho(QString::fromLatin1(tecla)); });
        addAction(atalho);
    }
    // The re-migration of the documents with older status codes: no menu item, as before; its
    // guards are the window's (the right or the support password, no station, a backup).
    auto* remigra = new QAction(this);
    remigra->setObjectName(s("ActRemigra"));
    remigra->setShortcut(QKeySequence(s("Alt+M")));
    connect(remigra, &QAction::triggered, this, [this] { Janelas::AbreModal(s("TFrmReMigracao"), m_p, this); });
    addAction(remigra);
    resize(360, 240);
}

TFrmUtilitarios::~TFrmUtilitarios()
{
    delete m_logica;
}

void TFrmUtilitarios::SincronizaExterno()
{
    IMensagens& msg = m_p.Mensagens();
    if (!msg.Pergunta(s("Selecione o arquivo ZAVOR.CDB do programa externo.\r\rATENÇÃO!!!\rSó utilize essa função para importar os "
                        "dados do sistema externo.\rConsulte o manual para saber mais.\rA ZAVOR não se responsabiliza pelo mau uso "
                        "dessa função, por isso, caso você precise desfazer essa ação\re precisar de auxilio da ZAVOR, será cobrada "
                        "uma TAXA de manutenção.\rDeseja continuar?"),
                      kPergunta))
        return;
    const QString arquivo = EscolheArquivo ? EscolheArquivo() : QString();
    if (arquivo.isEmpty()) {
        msg.Aviso(s("Usuário não selecionou o arquivo."), s("Aviso"));
        return;
    }
    if (TSincronizaExterno(m_p).PreparaModoServidor() != TSincronizaExterno::TModoServidor::Continua)
        return;
    TFrmDia dia(m_p, this);
    if (dia.exec() != QDialog::Accepted) {
        msg.Aviso(s("Usuário não selecionou: \"DATA À PARTIR DE\"."), s("Aviso"));
        return;
    }
    TSincronizaExterno(m_p).Sincroniza(arquivo, dia.Data());
}

void TFrmUtilitarios::ExecutaItem(const QString& sTitulo)
{
    if (m_logica->Executa(sTitulo) == TUtilitarios::TDesfecho::ExecutarTodas)
        done(kExecutarTodas);
}

void TFrmUtilitarios::EnviaLog()
{
    TEnviaLog envio(m_p);
    if (envio.Envia() != TEnviaLog::TDesfecho::NaoEnviado)
        accept();
}
