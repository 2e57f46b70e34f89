// Program entry of Quellox.
#include "shell/Aplicacao.h"
#include "shell/DMPrincipal.h"
#include "shell/FrmPrincipal.h"
#include "shell/FrmSplash2.h"
#include "shell/Mensagens.h"

int main(int argc, char* argv[])
{
    TAplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quellox"));
    TFrmSplash2* splash = new TFrmSplash2;
    splash->show();
    splash->repaint();
    QApplication::processEvents();
    QApplication::setApplicationDisplayName(QStringLiteral("Sistema Zavor"));

    // A scripts-only run is unattended: its notices go to the error output.
    TMensagensTela tela;
    TMensagensConsole console;
    const bool semTela = QApplication::arguments().value(1).contains(QLatin1String("scriptsonly"));
    TDMPrincipal principal(semTela ? static_cast<IMensagens&>(console) : tela);
    TfrmPrincipal frmPrincipal(principal);
    frmPrincipal.FormCreate(QApplication::arguments(), splash);
    delete splash;
    frmPrincipal.show();
    frmPrincipal.raise();
    const int rc = app.exec();
    return rc != 0 ? rc : frmPrincipal.CodigoSaida();
}
