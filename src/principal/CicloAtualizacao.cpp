#include "principal/CicloAtualizacao.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "maintenance/AtualizaVersao.h"
#include "maintenance/Backup.h"
#include "maintenance/FrmBackup.h"
#include "online/VersaoOnline.h"
#include "principal/FrmStatusBar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QList>
#include <QProgressBar>
#include <QSqlQuery>
#include <QThread>

struct TCicloAtualizacao::Dados {
    QList<QThread*> trabalhos;
    VersaoOnline::TResultado verificacao;
};

namespace {

const QString kPronta = QStringLiteral("Concluir atualização");

// How the installation checks a download: a signature when it names a public key.
QString chavePublica()
{
    return Instalacao::Config(QStringLiteral("Atualizacao/ChavePublica")).toString().trimmed();
}

bool porHttp()
{
    return Instalacao::Existe(QStringLiteral("DownloadHttp.ini"));
}

} // namespace

TCicloAtualizacao::TCicloAtualizacao(TDMPrincipal& principal, TFrmStatusBar* barra, QObject* parent)
    : QObject(parent), m_p(principal), m_barra(barra), m(std::make_unique<Dados>())
{
    sVersaoAtual = TDMPrincipal::VersaoRotulo().mid(9);
    sExecutavel = QCoreApplication::applicationFilePath();
    PontoDeRestauracao = [this](QWidget* janela) {
        FazBackup(m_p, janela, TBackup::kAtualizacao, TBackup(m_p).DevolveNomeRest());
    };
    if (m_barra) {
        m_barra->PnlVersao->installEventFilter(this);
        m_barra->lblAtualizando->installEventFilter(this);
        m_barra->lblAtualizando->setCursor(Qt::PointingHandCursor);
    }
}

TCicloAtualizacao::~TCicloAtualizacao()
{
    for (QThread* t : std::as_const(m->trabalhos)) {
        t->wait();
        delete t;
    }
}

void TCicloAtualizacao::inicia(QThread* t)
{
    m->trabalhos << t;
    t->start();
}

bool TCicloAtualizacao::ChamaAtualizacao(bool bPedida)
{
    if (m_p.bEstacao) {
        if (bPedida)
            m_p.Mensagens().Informacao(QStringLiteral("Função disponível apenas no servidor."), kAviso);
        return false;
    }
    bNovaVersao = false;
    const TConexaoOnline conexao = TConexaoOnline::DoPrincipal(m_p);
    const QString versao = sVersaoAtual;
    VersaoOnline::TExigencias exigencias;
    exigencias.bHttp = porHttp();
    exigencias.bMD5 = chavePublica().isEmpty();
    inicia(QThread::create([this, conexao, versao, exigencias, bPedida] {
        auto servico = CriaServicoFabricanteMariaDB();
        VersaoOnline::TResultado r = VersaoOnline::Verifica(*servico, conexao, versao, exigencias);
        QMetaObject::invokeMethod(
            this,
            [this, r, bPedida] {
                m->verificacao = r;
                FimVerificaVersao(bPedida);
            },
            Qt::QueuedConnection);
    }));
    return true;
}

void TCicloAtualizacao::FimVerificaVersao(bool bPedida)
{
    const VersaoOnline::TResultado& r = m->verificacao;
    if (m_barra && !m_p.bEstacao)
        m_barra->PnlServidor->setText(r.bServidorOnline ? QStringLiteral("SERVIDOR.") : QStringLiteral("SERVIDOR"));
    if (!r.sLog.isEmpty())
        m_p.RegistraLOG(QStringLiteral("VERIFICA VERSAO"), r.sLog);
    bNovaVersao = r.bNovaVersao;
    if (bNovaVersao && !bBaixandoAtualizacao && !bAtualizacaoPronta) {
        if (m_p.Mensagens().Pergunta(
                QStringLiteral("Há disponível uma nova versão do programa. Você pode continuar trabalhando normalmente "
                               "enquanto o programa é atualizado.\rDeseja atualizar a versão agora?"),
                kAviso))
            BaixaVersao();
    } else if (!bNovaVersao && bPedida) {
        m_p.Mensagens().Informacao(
            QStringLiteral("Você já está utilizando a última versão ou não foi possível verificar."), kAviso);
    }
    emit VerificacaoTerminada();
}

void TCicloAtualizacao::BaixaVersao()
{
    if (!bNovaVersao || bBaixandoAtualizacao)
        return;
    const TVersaoOnline& v = m->verificacao.versao;
    AtualizaVersao::TPedido pedido;
    pedido.sExecutavel = sExecutavel;
    pedido.bHttp = porHttp();
    pedido.sUrl = v.sUrlZqv;
    pedido.sArquivo = v.sNome;
    pedido.conta.sHost = v.sHost;
    pedido.conta.sUsuario = v.sUsuario;
    pedido.conta.sSenha = v.sSenha;
    pedido.conta.sPasta = v.sDirFtp;
    pedido.conta.iPorta = m_p.sPORTAFTP.toInt() > 0 ? m_p.sPORTAFTP.toInt() : 21;
    pedido.sMD5 = v.sMD5;
    pedido.sChavePublica = chavePublica();
    bBaixandoAtualizacao = true;
    bAtualizacaoPronta = false;
    inicia(QThread::create([this, pedido] {
        const AtualizaVersao::TResultado r = AtualizaVersao::Baixa(pedido, [this](const QString& taxa, qint64 feito, qint64 total) {
            QMetaObject::invokeMethod(
                this,
                [this, taxa, feito, total] {
                    if (!m_barra)
                        return;
                    m_barra->lblAtualizando->setText(QStringLiteral("Baixando atualizações:"));
                    m_barra->lblAtualizando->setToolTip(taxa);
                    if (total > 0) {
                        m_barra->ProgressGeral->setMaximum(int(std::min<qint64>(total, INT_MAX)));
                        m_barra->ProgressGeral->setValue(int(std::min<qint64>(feito, total)));
                    }
                },
                Qt::QueuedConnection);
        });
        QMetaObject::invokeMethod(
            this,
            [this, r] {
                bBaixandoAtualizacao = false;
                bAtualizacaoPronta = r.estado == AtualizaVersao::TEstado::Pronta;
                if (!bAtualizacaoPronta)
                    m_p.RegistraLOG(QStringLiteral("ERRO AO ATUALIZAR"), r.sLog);
                if (m_barra) {
                    m_barra->lblAtualizando->setText(r.sTexto);
                    m_barra->lblAtualizando->setToolTip(r.sDica);
                }
                emit DownloadTerminado();
            },
            Qt::QueuedConnection);
    }));
}

bool TCicloAtualizacao::MandaVersaoOnline(int iCodCliAdm)
{
    if (m_p.bEstacao || iCodCliAdm <= 0)
        return false;
    const QDate hoje = m_p.DataServidor();
    if (!VersaoOnline::DeveMandar(m_p.DBAUTO(), iCodCliAdm, hoje, sVersaoAtual))
        return false;
    const TConexaoOnline conexao = TConexaoOnline::DoPrincipal(m_p);
    const QString login = Instalacao::Config(QStringLiteral("Online/Login")).toString();
    const QString versao = sVersaoAtual;
    bVersaoEnviada = false;
    inicia(QThread::create([this, conexao, login, iCodCliAdm, versao, hoje] {
        auto servico = CriaServicoFabricanteMariaDB();
        const bool ok = VersaoOnline::Manda(*servico, conexao, login, iCodCliAdm, versao);
        QMetaObject::invokeMethod(
            this,
            [this, ok, hoje, versao] {
                bVersaoEnviada = ok;
                if (ok) {
                    try {
                        VersaoOnline::RegistraEnvio(m_p.DBAUTO(), hoje, versao);
                    } catch (const std::exception& e) {
                        m_p.RegistraLOGERRO(QStringLiteral("ERRO"), QString::fromUtf8(e.what()));
                    }
                }
                emit RelatorioTerminado();
            },
            Qt::QueuedConnection);
    }));
    return true;
}

bool TCicloAtualizacao::instala(QWidget* janela)
{
    // The restore point first: a release that turns out bad can be undone with the data of the moment.
    if (PontoDeRestauracao)
        PontoDeRestauracao(janela);
    if (!m_p.bEmbarcado) {
        // Stations still attached hold the program's files: the install waits for them to leave.
        QSqlQuery q(m_p.DBAUTO());
        if (q.exec(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"
                                  " AND MON$SYSTEM_FLAG = 0"))
            && q.next() && q.value(0).toInt() > 0) {
            m_p.Mensagens().Aviso(QStringLiteral("Arquivo em uso - Programa aberto nas estações"), kAviso);
            return false;
        }
    }
    QString erro;
    if (!AtualizaVersao::ChamaAtuSistema(Instalacao::Config(QStringLiteral("Atualizacao/Script")).toString(),
                                         sExecutavel, erro)) {
        m_p.RegistraLOG(QStringLiteral("ERRO AO ATUALIZAR"), erro);
        m_p.Mensagens().Aviso(erro, kAviso);
        return false;
    }
    bAtualizacaoPronta = false;
    return true;
}

bool TCicloAtualizacao::ConcluiAtualizacao(QWidget* janela)
{
    if (!bAtualizacaoPronta || !m_barra || m_barra->lblAtualizando->text() != kPronta)
        return false;
    return instala(janela);
}

bool TCicloAtualizacao::OfereceNoFechamento(QWidget* janela)
{
    if (!bAtualizacaoPronta)
        return false;
    if (!m_p.Mensagens().Pergunta(
            QStringLiteral("Uma atualização foi baixada mas ainda não foi instalada.\rDeseja atualizar agora?"), kPergunta))
        return false;
    return instala(janela);
}

bool TCicloAtualizacao::eventFilter(QObject* alvo, QEvent* e)
{
    if (m_barra && alvo == m_barra->PnlVersao && e->type() == QEvent::MouseButtonDblClick) {
        if (m_p.bEstacao)
            m_p.Mensagens().Informacao(QStringLiteral("Função disponível apenas no servidor."), kAviso);
        else if (m_p.Mensagens().Pergunta(QStringLiteral("Deseja verificar se existe uma nova versão do programa?")))
            ChamaAtualizacao(true);
        return true;
    }
    if (m_barra && alvo == m_barra->lblAtualizando && e->type() == QEvent::MouseButtonRelease) {
        if (ConcluiAtualizacao(m_barra->window()))
            emit AtualizacaoEntregue();
        return true;
    }
    return QObject::eventFilter(alvo, e);
}
