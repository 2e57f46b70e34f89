// Program entry of Quellox.
#include "devices/ImpressaoCaixa.h"
#include "fiscal/nfe/legado/ModuloNFE.h"
#include "platform/Sinais.h"
#include "ui/Aplicacao.h"
#include "context/DMPrincipal.h"
#include "principal/FrmPrincipal.h"
#include "principal/FrmSplash2.h"
#include "ui/Mensagens.h"

int main(int argc, char* argv[])
{
    // Before anything can start a thread or load the database engine: see platform/Sinais.h.
    Sinais::Bloqueia();
    TAplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quellox"));
    TFrmSplash2* splash = new TFrmSplash2;
    splash->show();
    splash->repaint();
    QApplication::processEvents();
    QApplication::setApplicationDisplayName(QStringLiteral("Sistema Zavor"));

    // Unattended runs send their notices to the error output: a scripts-only run, and a run on a
    // platform without a screen (offscreen, minimal), where nobody could answer a message box.
    TMensagensTela tela;
    TMensagensConsole console;
    const QString plataforma = QGuiApplication::platformName();
    const bool semTela = QApplication::arguments().value(1).contains(QLatin1String("scriptsonly"))
                         || plataforma == QLatin1String("offscreen") || plataforma == QLatin1String("minimal");
    TDMPrincipal principal(semTela ? static_cast<IMensagens&>(console) : tela);
    TfrmPrincipal frmPrincipal(principal);
    // Every cash document set to BEMATECH or DARUMA prints through their drivers.
    ImpressaoCaixa::LigaTermicas();
    // A signal that came before is read now: the start (the making of a new database included)
    // ends at its next safe point.
    TSinaisDeFim sinais;
    QObject::connect(&sinais, &TSinaisDeFim::Recebido, &frmPrincipal, &TfrmPrincipal::PedeFim);
    frmPrincipal.FormCreate(QApplication::arguments(), splash);
    delete splash;
    // An end given before the loop runs would be lost on it.
    if (frmPrincipal.Encerrado())
        return frmPrincipal.CodigoSaida();
    frmPrincipal.show();
    frmPrincipal.raise();
    const int rc = app.exec();
    // The older emitter is kept from its first use to the end, before the main module goes.
    LiberaModuloNFELegado();
    return rc != 0 ? rc : frmPrincipal.CodigoSaida();
}
