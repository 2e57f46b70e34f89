#include "online/FrmSupOnline.h"

#include "context/ClienteHttp.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "online/PaginaFabricante.h"
#include "ui/Controles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSupOnline);

TFrmSupOnline::TFrmSupOnline(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSupOnline"));
    setWindowTitle(QStringLiteral("Suporte online - Notícias"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* barra = new QHBoxLayout;
    LblTitulo = cria<QLabel>(this, "LblTitulo");
    LblTitulo->setText(QStringLiteral("   SUPORTE ONLINE - NOTÍCIAS  "));
    QFont f = LblTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    LblTitulo->setFont(f);
    BtnFechar = cria<QPushButton>(this, "BtnFechar");
    BtnFechar->setText(QStringLiteral("&Fechar"));
    barra->addWidget(LblTitulo, 1);
    barra->addWidget(BtnFechar);
    lay->addLayout(barra);
    comp_navegacao = cria<QTextBrowser>(this, "comp_navegacao");
    comp_navegacao->setOpenLinks(false);
    lay->addWidget(comp_navegacao, 1);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::close);
    connect(comp_navegacao, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
        // Relative links are the news page's own.
        PaginaFabricante::Abre(Pagina().resolved(url).toString());
    });
    setWindowState(windowState() | Qt::WindowMaximized);
    move(0, 0);
}

QUrl TFrmSupOnline::Pagina()
{
    return PaginaFabricante::DoServico(QStringLiteral("/suporte_online/mecanica/"));
}

bool TFrmSupOnline::Navega()
{
    const QUrl url = Pagina();
    bool ok = false;
    if (url.isValid()) {
        Http::TPedido pedido;
        pedido.url = url.toEncoded();
        pedido.bGet = true;
        pedido.tempoLimiteMs = 15000;
        const Http::TResposta r = Http::RequisitaSemTravar(pedido);
        if (r.ok) {
            // The page's own charset when it says one that is not UTF-8; the maker's pages are
            // Latin-1 or UTF-8.
            QString html = QString::fromUtf8(r.corpo);
            if (html.contains(QChar::ReplacementCharacter))
                html = QString::fromLatin1(r.corpo);
            comp_navegacao->setHtml(html);
            ok = true;
        } else {
            m_p.RegistraLOGERRO(QStringLiteral("ERRO"), QStringLiteral("SUPORTE ONLINE: ") + url.toString() + QLatin1Char(' ')
                                                            + (r.erro.isEmpty() ? QString::number(r.status) : r.erro));
        }
    }
    if (!ok)
        comp_navegacao->setPlainText(QStringLiteral("Não foi possível abrir as notícias do suporte online. Verifique a "
                                                    "conexão com a internet e tente novamente."));
    return ok;
}

void TFrmSupOnline::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrou)
        return;
    m_mostrou = true;
    Navega();
}
