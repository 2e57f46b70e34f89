#include "principal/MenuSuporte.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "online/ConectaMYSQL.h"
#include "online/FrmMsgZavor.h"
#include "online/PaginaFabricante.h"
#include "ui/Controles.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QToolButton>
#include <QUrlQuery>

TMenuSuporte::TMenuSuporte(TDMPrincipal& principal, QWidget* pai) : QObject(pai), m_p(principal), m_pai(pai)
{
    AbrePagina = [](const QUrl& url) { return url.isValid() && QDesktopServices::openUrl(url); };
    AbreJanela = [this](const QString& sClasse) { Janelas::AbreModal(sClasse, m_p, m_pai ? m_pai->window() : nullptr); };

    BitBtn3 = cria<QToolButton>(pai, "BitBtn3");
    BitBtn3->setText(QStringLiteral("Suporte Online"));
    BitBtn3->setPopupMode(QToolButton::InstantPopup);
    PopSuporte = new QMenu(BitBtn3);
    PopSuporte->setObjectName(QStringLiteral("PopSuporte"));
    const auto site = [](const char* caminho) { return Instalacao::PaginaDoSite(QString::fromLatin1(caminho)); };
    PopSuporte->addAction(QStringLiteral("Manual passo-a-passo"), this, [this, site] {
        Abre(site("/passoapasso/passoapasso.php"), QStringLiteral("Não foi possível abrir o Manual passo-a-passo."));
    });
    PopSuporte->addAction(QStringLiteral("Guia de referência"), this, [this, site] {
        Abre(site("/video-aula/video-aulas.asp"), QStringLiteral("Não foi possível abrir o Guia de referência onine."));
    });
    PopSuporte->addAction(QStringLiteral("Área do cliente (online)"), this, [this] {
        Abre(PaginaFabricante::DoServico(QStringLiteral("/chat/NovoChat/areaonline/login.php")),
             QStringLiteral("Não foi possível abrir a área online no browser(navegador de internet)."));
    });
    QMenu* sugestoes = PopSuporte->addMenu(QStringLiteral("Sugestões"));
    sugestoes->addAction(QStringLiteral("Enviar uma sugestão"), this, [this] { AbreJanela(QStringLiteral("TFrmEnviaSugest")); });
    sugestoes->addAction(QStringLiteral("Minhas Sugestões"), this, &TMenuSuporte::MinhasSugestoes);
    PopSuporte->addAction(QStringLiteral("Chat Online"), this, [this] {
        Abre(PaginaFabricante::DoServico(QStringLiteral("/chat/NovoChat/acessodocliente.php")),
             QStringLiteral("Não foi possível abrir o suporte online no browser(navegador de internet)."));
    });
    PopSuporte->addAction(QStringLiteral("Aula do Sistema"), this, [this] {
        Abre(PaginaAula(m_p.sLogado, TFrmConexaoMYSQL::LeCodCli()),
             QStringLiteral("Não foi possível abrir o suporte online no browser(navegador de internet)."));
    });
    PopSuporte->addAction(QStringLiteral("Mensagens do Sistema"), this,
                          [this] { TFrmMsgZavor::MensagensDoSistema(m_p, m_pai ? m_pai->window() : nullptr); });
    PopSuporte->addSeparator();
    PopSuporte->addAction(QStringLiteral("Acesso remoto"), this, &TMenuSuporte::AcessoRemoto);
    BitBtn3->setMenu(PopSuporte);

    btnenviasugest = cria<QToolButton>(pai, "btnenviasugest");
    btnenviasugest->setText(QStringLiteral("Enviar uma sugestão"));
    connect(btnenviasugest, &QToolButton::clicked, this, [this] { AbreJanela(QStringLiteral("TFrmEnviaSugest")); });
}

QUrl TMenuSuporte::PaginaAula(const QString& sLogado, int iCodCliAdm)
{
    QUrl url = PaginaFabricante::DoServico(QStringLiteral("/atendimentozavor/aula.php"));
    if (!url.isValid() || sLogado == QLatin1String("SISTEMA"))
        return url;
    QString nome = sLogado;
    if (iCodCliAdm > 0)
        nome += QLatin1Char('(') + QString::number(iCodCliAdm) + QLatin1Char(')');
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("nome"), QString::fromLatin1(QUrl::toPercentEncoding(nome)));
    url.setQuery(q);
    return url;
}

void TMenuSuporte::Abre(const QUrl& url, const QString& sFalha)
{
    if (!url.isValid() || !AbrePagina(url))
        m_p.Mensagens().Informacao(sFalha, kAviso);
}

void TMenuSuporte::MinhasSugestoes()
{
    const int cod = TFrmConexaoMYSQL::LeCodCli();
    if (cod < 1) {
        m_p.Mensagens().Informacao(QStringLiteral("Necessário possuir o   ah código de cliente ZAVOR para utilizar essa função."),
                                   kAviso);
        return;
    }
    QUrl url = PaginaFabricante::DoServico(QStringLiteral("/atendimentozavor/melhorias.php"));
    if (url.isValid()) {
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("cli"), QString::number(cod));
        url.setQuery(q);
    }
    Abre(url, QStringLiteral("Não foi possível abrir o browser(navegador) para assistir a video aula."));
}

void TMenuSuporte::AcessoRemoto()
{
    QApplication::processEvents();
    if (m_p.TemAutorizacao(139))
        AbreJanela(QStringLiteral("TFrmAcessoRemoto"));
}
