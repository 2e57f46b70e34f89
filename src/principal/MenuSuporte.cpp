/*
 * Builds the support menu, the tray icon and the suggestion button, and carries out their
 * commands. Web commands work out an address and pass through Abre, which opens it or shows the
 * caller's failure text. Program windows go through AbreJanela, and the chat first asks the site
 * for its current address through LePagina. The print screen path uses the clipboard as its
 * hand-over point: TeclaPrintScreen makes sure an image is there, and EnviaPrintScreen turns it
 * into a file and mails it.
 */
#include "principal/MenuSuporte.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "online/ConectaMYSQL.h"
#include "online/FrmMsgZavor.h"
#include "online/PaginaFabricante.h"
#include "context/ClienteHttp.h"
#include "context/TextoArquivos.h"
#include "ui/Controles.h"
#include "ui/Email.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QUrlQuery>

TMenuSuporte::TMenuSuporte(TDMPrincipal& principal, QWidget* pai) : QObject(pai), m_p(principal), m_pai(pai)
{
    // The three std::function members are given their defaults before the menus are built. The
    // menu actions call them through this at the moment of the click, so a replacement assigned
    // after construction takes effect at once.
    AbrePagina = [](const QUrl& url) { return url.isValid() && QDesktopServices::openUrl(url); };
    AbreJanela = [this](const QString& sClasse) { Janelas::AbreModal(sClasse, m_p, m_pai ? m_pai->window() : nullptr); };
    // corpo is overwritten even when the request fails, so a caller must go by the returned value
    // and not by whether corpo holds text.
    LePagina = [](const QUrl& url, QByteArray& corpo) {
        Http::TPedido pedido;
        pedido.url = url.toEncoded();
        pedido.bGet = true;
        pedido.tempoLimiteMs = 5000;
        const Http::TResposta r = Http::RequisitaSemTravar(pedido);
        corpo = r.corpo;
        return r.ok;
    };

    BitBtn3 = cria<QToolButton>(pai, "BitBtn3");
    BitBtn3->setText(QStringLiteral("Suporte Online"));
    // With InstantPopup a press opens the menu straight away, so the button needs no clicked
    // handler.
    BitBtn3->setPopupMode(QToolButton::InstantPopup);
    PopSuporte = new QMenu(BitBtn3);
    PopSuporte->setObjectName(QStringLiteral("PopSuporte"));
    // Captured by value in the actions below, because this local is gone by the time they run. The
    // address is worked out at each click.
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
    PopSuporte->addAction(QStringLiteral("Enviar Print Screen"), this, &TMenuSuporte::EnviaPrintScreen);
    QMenu* sugestoes = PopSuporte->addMenu(QStringLiteral("Sugestões"));
    sugestoes->addAction(QStringLiteral("Enviar uma sugestão"), this, [this] { AbreJanela(QStringLiteral("TFrmEnviaSugest")); });
    sugestoes->addAction(QStringLiteral("Minhas Sugestões"), this, &TMenuSuporte::MinhasSugestoes);
    PopSuporte->addAction(QStringLiteral("Chat Online"), this, &TMenuSuporte::Chat);
    PopSuporte->addAction(QStringLiteral("Aula do Sistema"), this, [this] {
        Abre(PaginaAula(m_p.sLogado, TFrmConexaoMYSQL::LeCodCli()),
             QStringLiteral("Não foi possível abrir o suporte online no browser(navegador de internet)."));
    });
    PopSuporte->addAction(QStringLiteral("Mensagens do Sistema"), this,
                          [this] { TFrmMsgZavor::MensagensDoSistema(m_p, m_pai ? m_pai->window() : nullptr); });
    PopSuporte->addSeparator();
    PopSuporte->addAction(QStringLiteral("Acesso remoto"), this, &TMenuSuporte::AcessoRemoto);
    BitBtn3->setMenu(PopSuporte);

    // Parented to the button because QSystemTrayIcon does not take ownership of its context menu.
    PopTrayIcon = new QMenu(BitBtn3);
    PopTrayIcon->setObjectName(QStringLiteral("PopTrayIcon"));
    PopTrayIcon->addAction(QStringLiteral("Suporte Online"), this, &TMenuSuporte::Chat);
    PopTrayIcon->addAction(QStringLiteral("Enviar uma sugestão"), this, [this] { AbreJanela(QStringLiteral("TFrmEnviaSugest")); });
    // The maker's messages, as the support menu's "Mensagens do Sistema" shows them.
    PopTrayIcon->addAction(QStringLiteral("Ver mensagens"), this,
                           [this] { TFrmMsgZavor::MensagensDoSistema(m_p, m_pai ? m_pai->window() : nullptr); });
    CoolTrayIcon1 = new QSystemTrayIcon(this);
    CoolTrayIcon1->setObjectName(QStringLiteral("CoolTrayIcon1"));
    CoolTrayIcon1->setToolTip(QStringLiteral("Sistema Zavor"));
    // Read once, so the application's icon has to be set before this object is made; with a null
    // icon the tray entry is not shown below.
    CoolTrayIcon1->setIcon(QApplication::windowIcon());
    CoolTrayIcon1->setContextMenu(PopTrayIcon);
    // The context menu answers the secondary click by itself; Trigger is the plain click, which
    // opens the same menu at the pointer.
    connect(CoolTrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::Trigger)
            PopTrayIcon->popup(QCursor::pos());
    });
    if (QSystemTrayIcon::isSystemTrayAvailable() && !CoolTrayIcon1->icon().isNull())
        CoolTrayIcon1->show();

    btnenviasugest = cria<QToolButton>(pai, "btnenviasugest");
    btnenviasugest->setText(QStringLiteral("Enviar uma sugestão"));
    connect(btnenviasugest, &QToolButton::clicked, this, [this] { AbreJanela(QStringLiteral("TFrmEnviaSugest")); });
}

// An invalid service address is returned as it is, so that Abre reports the failure. User ANA with
// code 12 becomes "ANA(12)"; with code 0 the name stays "ANA".
QUrl TMenuSuporte::PaginaAula(const QString& sLogado, int iCodCliAdm)
{
    QUrl url = PaginaFabricante::DoServico(QStringLiteral("/atendimentozavor/aula.php"));
    if (!url.isValid() || sLogado == QLatin1String("SISTEMA"))
        return url;
    QString nome = sLogado;
    if (iCodCliAdm > 0)
        nome += QLatin1Char('(') + QString::number(iCodCliAdm) + QLatin1Char(')');
    QUrlQuery q;
    // QUrlQuery expects values already percent-encoded. Without this step an ampersand in a user
    // name would end the value early.
    q.addQueryItem(QStringLiteral("nome"), QString::fromLatin1(QUrl::toPercentEncoding(nome)));
    url.setQuery(q);
    return url;
}

void TMenuSuporte::Abre(const QUrl& url, const QString& sFalha)
{
    // The test order keeps an invalid address from reaching AbrePagina, so a replacement opener
    // need not check for one.
    if (!url.isValid() || !AbrePagina(url))
        m_p.Mensagens().Informacao(sFalha, kAviso);
}

void TMenuSuporte::MinhasSugestoes()
{
    const int cod = TFrmConexaoMYSQL::LeCodCli();
    // Codes below 1 count as no customer code, and the page is not opened without one.
    if (cod < 1) {
        m_p.Mensagens().Informacao(QStringLiteral("Necessário possuir o   ah código de cliente ZAVOR para utilizar essa função."),
                                   kAviso);
        return;
    }
    QUrl url = PaginaFabricante::DoServico(QStringLiteral("/atendimentozavor/melhorias.php"));
    // Adding a query to an empty QUrl would make it non-empty and so valid, and Abre would then
    // hand a bare "?cli=" address to the browser instead of showing the failure text.
    if (url.isValid()) {
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("cli"), QString::number(cod));
        url.setQuery(q);
    }
    Abre(url, QStringLiteral("Não foi possível abrir o browser(navegador) para assistir a video aula."));
}

void TMenuSuporte::AcessoRemoto()
{
    // Events still waiting, such as the repaint after the menu closes, are handled before the
    // permission check.
    QApplication::processEvents();
    if (m_p.TemAutorizacao(139))
        AbreJanela(QStringLiteral("TFrmAcessoRemoto"));
}

// Each way of failing ends in the default page: no opening mark, no http or https at the start, or
// an address that DoFabricante turns down. The marks must match in case, while the scheme may be
// in either case.
QUrl TMenuSuporte::EnderecoChat(const QByteArray& resposta)
{
    const QUrl padrao = PaginaFabricante::DoServico(QStringLiteral("/chat/NovoChat/acessodocliente.php"));
    const QString texto = QString::fromUtf8(resposta);
    const QString abre = QStringLiteral("[chatonline]");
    const qsizetype i = texto.indexOf(abre);
    if (i < 0)
        return padrao;
    // The opening mark has 12 characters, so when it is found at index 5 the value starts at 17.
    // Without a closing mark the rest of the body is taken as the value.
    QString valor = texto.mid(i + abre.size());
    const qsizetype fim = valor.indexOf(QStringLiteral("[/chatonline]"));
    if (fim >= 0)
        valor.truncate(fim);
    valor = valor.trimmed();
    if (!valor.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        && !valor.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return padrao;
    // Only a page of the maker's own hosts replaces the default.
    const QUrl outra = PaginaFabricante::DoFabricante(valor);
    return outra.isValid() ? outra : padrao;
}

void TMenuSuporte::Chat()
{
    QByteArray corpo;
    const QUrl pagina = Instalacao::PaginaDoSite(QStringLiteral("/chat/chatonline.php"));
    // An empty body holds no opening mark, so EnderecoChat falls back to the default page and the
    // chat still opens when the site cannot be read.
    if (!pagina.isValid() || !LePagina(pagina, corpo))
        corpo.clear();
    Abre(EnderecoChat(corpo), QStringLiteral("Não foi possível abrir o suporte online no browser(navegador de internet)."));
}

void TMenuSuporte::EnviaPrintScreen()
{
    IMensagens& msg = m_p.Mensagens();
    if (!msg.MsgLetra(m_p, QStringLiteral("PERGUNTA"),
                      QStringLiteral("Só utilize essa função caso solicitado pela equipe da ZAVOR. Deseja usá-la agora? "
                                     "[informe a letra: [LETRA]]")))
        return;
    // Both names are fixed, so each run uses the same two files and every way out after this point
    // has to leave them removed.
    const QString bmp = Instalacao::Arquivo(QStringLiteral("printscr.bmp"));
    const QString jpg = Instalacao::Arquivo(QStringLiteral("printscr.jpg"));
    const auto apaga = [&] {
        QFile::remove(jpg);
        QFile::remove(bmp);
    };
    // Leftovers go first: the later check for the JPEG must prove that this run made it, or an old
    // picture could be mailed.
    apaga();
    const QImage imagem = QGuiApplication::clipboard()->image();
    if (imagem.isNull()) {
        msg.Informacao(QStringLiteral("Para utilizar essa função tecle Print Screen em seu teclado na mensagem ou tela que deseja "
                                      "enviar e utilize essa função novamente."),
                       kAviso);
        return;
    }
    if (!imagem.save(bmp, "BMP")) {
        msg.Informacao(QStringLiteral("Não foi possível salvar a imagem. Tente novamente."), kAviso);
        apaga();
        return;
    }
    // No result is taken from the conversion; the presence of the JPEG is what tells success from
    // failure.
    Texto::Bmp2JPG(bmp, jpg);
    if (!QFileInfo::exists(jpg)) {
        msg.Informacao(
            QStringLiteral("Não foi possível salvar a imagem. Tente novamente.\rProvável causa: Necessário executar o programa como "
                           "administrador.\rPara executar o programa como administrador:\r1 - Acesse a pasta do programa\r2 - "
                           "Clique com o botão direito do mouse sobre o executável do programa.\r3 - Escolha: propriedades\r4 - "
                           "Na aba: compatibilidade clique no botão: Alterar configurações de todos os usúarios\r5 - Em: Nível "
                           "de Privilégio, marque: Executar este programa como administrador\r6 - Clique em: APLICAR e depois "
                           "em OK\r7 - Execute o programa novamente."),
            kAviso);
        apaga();
        return;
    }
    const auto caixa = [](const char* chave) {
        return Instalacao::Config(QStringLiteral("Online/") + QLatin1String(chave)).toString().trimmed();
    };
    TEmail& e = TEmail::De(m_p);
    // The body goes in through Memo2 before the call, since EnviaEmailInterno is given just the
    // addresses, the subject and the attachment.
    e.Memo2 = TEmail::CorpoSuporte(m_p);
    const bool ok = e.EnviaEmailInterno(caixa("EmailSuporte") + QLatin1Char(';') + caixa("EmailGeral"),
                                        QStringLiteral("PRINT SCREEN DO SISTEMA"), jpg);
    msg.Informacao(ok ? QStringLiteral("O Print Screen foi enviado com sucesso.")
                      : QStringLiteral("Ocorreu uma falha no envio do Print Screen. Tente novamente."),
                   QStringLiteral("Informação"));
    // Done last, because the attachment is passed as a path and has to exist while the message is
    // being sent.
    apaga();
}

// An image already on the clipboard is kept and used. Otherwise the captured window is put there,
// because EnviaPrintScreen reads nothing else; it stays on the clipboard even if the user answers
// no. A yes leads on to the typed-letter question there.
void TMenuSuporte::TeclaPrintScreen()
{
    // Taken before the question covers it.
    QClipboard* area = QGuiApplication::clipboard();
    if (area->image().isNull()) {
        // Null while no window of the program has the focus; the window holding pai then stands
        // in.
        QWidget* ativa = QApplication::activeWindow();
        if (!ativa && m_pai)
            ativa = m_pai->window();
        if (ativa)
            area->setImage(ativa->grab().toImage());
    }
    if (m_p.Mensagens().Pergunta(QStringLiteral("Deseja enviar esse PRINT SCREEN para Zavor?"), QStringLiteral("Pergunta")))
        EnviaPrintScreen();
}
