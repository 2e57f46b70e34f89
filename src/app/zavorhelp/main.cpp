// ZavorHelp, the support utility installed beside the program: checks a workstation for the
// program's editions and mends what it can. Only its first argument counts: "STOPONOK" ends it by
// itself when a check finds nothing wrong.
#include "app/zavorhelp/Ajuda.h"
#include "app/zavorhelp/FrmPrincipal.h"
#include "core/Utf8.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcessEnvironment>

namespace {

// Message boxes: a question has Yes and No, a notice OK; the titles say which icon.
class TCaixas : public ZavorHelp::IRespostas {
public:
    void Aviso(const QString& sTexto, const QString& sTitulo) override
    {
        QString t = sTexto;
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (sTitulo.isEmpty() || sTitulo == QLatin1String("Aviso") || sTitulo == s("Informação"))
            QMessageBox::information(QApplication::activeWindow(), sTitulo, t);
        else
            QMessageBox::warning(QApplication::activeWindow(), sTitulo, t);
    }
    bool Pergunta(const QString& sTexto, const QString& sTitulo) override
    {
        QString t = sTexto;
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QMessageBox caixa(sTitulo == s("AVISO - ATENÇÃO") ? QMessageBox::Warning : QMessageBox::Question, sTitulo, t,
                          QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
        caixa.setDefaultButton(QMessageBox::No);
        return caixa.exec() == QMessageBox::Yes;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZavorHelp"));
    TCaixas caixas;
    ZavorHelp::TAmbiente ambiente = ZavorHelp::TAmbiente::DoPrograma();
    // The administrator's password is never kept by the utility: the environment of a support
    // session gives it, or it is asked when a repair needs it.
    ambiente.senhaBD = [] {
        const QString env = QProcessEnvironment::systemEnvironment().value(QStringLiteral("ISC_PASSWORD"));
        if (!env.isEmpty())
            return env;
        bool ok = false;
        const QString senha = QInputDialog::getText(QApplication::activeWindow(), s("ZAVOR HELP"),
                                                    s("Senha do administrador do banco de dados (SYSDBA):"), QLineEdit::Password,
                                                    QString(), &ok);
        return ok ? senha : QString();
    };
    ZavorHelp::TFrmPrincipal janela(ambiente, caixas, ZavorHelp::TFabricante::DoPrograma(), app.arguments().mid(1));
    if (janela.Ajuda().Encerrar())
        return 0;
    janela.show();
    return app.exec();
}
