#include "principal/CicloAtualizacao.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "context/Janelas.h"
#include "maintenance/AtualizaVersao.h"
#include "imports/Catalogos.h"
#include "maintenance/BaixaLyt.h"
#include "maintenance/Backup.h"
#include "maintenance/FrmArquivoEmUso.h"
#include "maintenance/FrmBackup.h"
#include "online/ConectaMYSQL.h"
#include "online/FrmEnquete.h"
#include "online/FrmMsgZavor.h"
#include "online/MensagensZavor.h"
#include "online/VersaoOnline.h"
#include "principal/FrmStatusBar.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QList>
#include <QProgressBar>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QUrl>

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
    MostraMensagens = [this] {
        TFrmMsgZavor lista(m_p, m_barra ? m_barra->window() : nullptr);
        lista.exec();
    };
    MostraEnquete = [this](int iCodEnquete, int iCodCliAdm) {
        TFrmEnqueteOnline janela(m_p, m_barra ? m_barra->window() : nullptr);
        janela.iCodEnquete = iCodEnquete;
        janela.iCodCliAdm = iCodCliAdm;
        janela.exec();
    };
    // The import window's request for a ready-made catalogue reaches this cycle as "LYT", acted on
    // at the next turn of the event loop, as the update timer's next tick.
    Catalogos::PedeDownload() = [this](const QString& sNome) {
        sNomeLyt = sNome;
        sMsgUpdate = BaixaLyt::kPedido;
        QTimer::singleShot(0, this, [this] {
            if (sMsgUpdate == BaixaLyt::kPedido)
                TimerUpdateTimer();
        });
    };
    AbreImportacao = [this] {
        if (QDialog* importacao = Janelas::Cria(QStringLiteral("TFrmImportacao"), m_p, m_barra ? m_barra->window() : nullptr)) {
            importacao->setAttribute(Qt::WA_DeleteOnClose);
            importacao->show();
        }
    };
    EsperaEstacoes = [this](QWidget* janela) {
        TFrmArquivoEmUso espera(m_p, janela);
        return espera.exec() == QDialog::Accepted;
    };
    if (m_barra) {
        m_barra->PnlVersao->installEventFilter(this);
        m_barra->lblAtualizando->installEventFilter(this);
        m_barra->lblAtualizando->setCursor(Qt::PointingHandCursor);
    }
}

TCicloAtualizacao::~TCicloAtualizacao()
{
    Catalogos::PedeDownload() = nullptr;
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
            [this, r, conta = pedido.conta] {
                bBaixandoAtualizacao = false;
                // the maker's server without TLS: asked here, on the screen's thread, then fetched again
                if (r.estado != AtualizaVersao::TEstado::Pronta && Ftp::PerguntaEmClaro(m_p.Mensagens(), conta, r.sLog)) {
                    BaixaVersao();
                    return;
                }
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
    if (iCodCliAdm > 0)
        BuscaEnquete(iCodCliAdm);
    BuscaMensagens(iCodCliAdm);
    return mandaVersao(iCodCliAdm);
}

void TCicloAtualizacao::BuscaMensagens(int iCodCliAdm)
{
    const TConexaoOnline conexao = TConexaoOnline::DoPrincipal(m_p);
    const QString login = Instalacao::Config(QStringLiteral("Online/Login")).toString().trimmed();
    const QString codigo = iCodCliAdm > 0 ? QString::number(iCodCliAdm) : QStringLiteral("-1");
    // The read marks are taken here: the worker never touches the main database.
    const QSet<int> lidas = MensagensZavor::Lidas(m_p.DBAUTO());
    inicia(QThread::create([this, conexao, login, codigo, lidas] {
        auto servico = CriaServicoFabricanteMariaDB();
        const MensagensZavor::TLeitura r = MensagensZavor::Busca(*servico, conexao, codigo, login, lidas);
        QMetaObject::invokeMethod(
            this,
            [this, r] {
                if (r.bConectou) {
                    MensagensZavor::Buffer() = r.sBlocos;
                    iQtdMsgNova = r.iQtd;
                }
                if (r.bConectou && iQtdMsgNova > 0 && MostraMensagens)
                    MostraMensagens();
                emit MensagensTerminadas();
            },
            Qt::QueuedConnection);
    }));
}

void TCicloAtualizacao::BuscaEnquete(int iCodCliAdm)
{
    if (iCodCliAdm <= 0)
        return;
    iCodEnquetePendente = -1;
    const TConexaoOnline conexao = TFrmConexaoMYSQL::ConexaoQualidade(m_p);
    const QString codigo = QString::number(iCodCliAdm);
    inicia(QThread::create([this, conexao, codigo] {
        auto servico = CriaServicoFabricanteMariaDB();
        int pendente = -1;
        if (servico->Conecta(conexao) && !servico->EnquetePendente(codigo, pendente))
            pendente = -1;
        QMetaObject::invokeMethod(
            this,
            [this, pendente, codigo] {
                iCodEnquetePendente = pendente;
                if (pendente > 0 && MostraEnquete)
                    MostraEnquete(pendente, codigo.toInt());
                emit EnqueteTerminada();
            },
            Qt::QueuedConnection);
    }));
}

bool TCicloAtualizacao::mandaVersao(int iCodCliAdm)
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

bool TCicloAtualizacao::BaixaLytImport(const QString& sNome)
{
    if (bBaixando) {
        m_p.Mensagens().Informacao(QStringLiteral("Já existe um download em execução espere o termino desse download antes "
                                                  "de iniciar a importação."),
                                   kAviso);
        return false;
    }
    TContaFtp conta;
    conta.sHost = m_p.sHOSTFTP.trimmed();
    conta.sUsuario = m_p.sUSERFTP;
    conta.sSenha = m_p.sPASSWORDFTP;
    conta.sPasta = m_p.sDIRFTP;
    conta.iPorta = m_p.sPORTAFTP.toInt() > 0 ? m_p.sPORTAFTP.toInt() : 21;
    const QString pasta = QFileInfo(sExecutavel).absolutePath();
    sNomeLyt = sNome;
    bBaixando = true;
    bLytOk = false;
    inicia(QThread::create([this, sNome, pasta, conta] {
        QString erro;
        const bool ok = BaixaLyt::Baixa(sNome, pasta, conta, erro, [this](const QString&, qint64 feito, qint64 total) {
            QMetaObject::invokeMethod(
                this,
                [this, feito, total] {
                    if (!m_barra)
                        return;
                    // Without a size from the server the bytes so far are shown instead.
                    const QString quanto = total > 0 ? QStringLiteral("%1%").arg(int(feito * 100 / total), 2, 10, QLatin1Char('0'))
                                                     : QStringLiteral("%1 KB").arg(feito / 1024);
                    m_barra->lblAtualizando->setText(QStringLiteral("Baixando modelo: ") + quanto);
                    m_barra->lblAtualizando->setToolTip(QStringLiteral("MODELO DE IMPORTAÇÃO\nStatus:Baixando...\n") + quanto);
                    if (total > 0) {
                        m_barra->ProgressGeral->setMaximum(100);
                        m_barra->ProgressGeral->setValue(int(feito * 100 / total));
                    }
                },
                Qt::QueuedConnection);
        });
        QMetaObject::invokeMethod(
            this,
            [this, ok, erro, sNome, conta] {
                if (!ok && Ftp::PerguntaEmClaro(m_p.Mensagens(), conta, erro)) {
                    bBaixando = false;
                    BaixaLytImport(sNome);
                    return;
                }
                if (!ok)
                    m_p.RegistraLOG(QStringLiteral("ERRO AO BAIXAR MODELO"), erro);
                bLytOk = ok;
                bBaixando = false;
                sMsgUpdate = ok ? BaixaLyt::kPronto : BaixaLyt::kFalha;
                TimerUpdateTimer();
            },
            Qt::QueuedConnection);
    }));
    return true;
}

void TCicloAtualizacao::TimerUpdateTimer()
{
    const QString estado = sMsgUpdate;
    if (estado == BaixaLyt::kPedido) {
        BaixaLytImport(sNomeLyt);
        return;
    }
    if (estado == BaixaLyt::kPronto) {
        if (!bLytOk)
            return;
        try {
            BaixaLyt::RegistraImportacao(m_p, sNomeLyt, sNomeLyt + QStringLiteral(".csv"));
        } catch (const std::exception& e) {
            m_p.RegistraLOGERRO(QStringLiteral("ERRO"), QString::fromUtf8(e.what()));
        }
        if (m_barra) {
            m_barra->lblAtualizando->setText(QStringLiteral("Importação pronta"));
            m_barra->lblAtualizando->setToolTip(QString());
        }
        emit LayoutTerminado(estado);
        if (m_p.Mensagens().Pergunta(
                QStringLiteral("A importação de dados está pronta para começar. Deseja iniciar a importação agora?"))
            && AbreImportacao)
            AbreImportacao();
        return;
    }
    if (estado == BaixaLyt::kFalha) {
        bBaixando = false;
        if (m_barra) {
            m_barra->lblAtualizando->setText(QStringLiteral("Falha ao baixar modelo"));
            m_barra->lblAtualizando->setToolTip(QString());
        }
        emit LayoutTerminado(estado);
        m_p.Mensagens().Informacao(
            QStringLiteral("Não foi possivel concluir  o download do modelo de importação. Tente novamente."), kAviso);
    }
}

bool TCicloAtualizacao::instala(QWidget* janela)
{
    // The restore point first: a release that turns out bad can be undone with the data of the moment.
    if (PontoDeRestauracao)
        PontoDeRestauracao(janela);
    // On a server database the program is replaced only once no station holds it.
    if (!m_p.bEmbarcado && (!EsperaEstacoes || !EsperaEstacoes(janela)))
        return false;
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
    // The user chose to end with the update: the program ends now, handed over or not (a refused
    // wait keeps the download for the next close).
    instala(janela);
    return true;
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
