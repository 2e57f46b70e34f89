/*
 * Shows lines of text in a read-only box, with either one OK button or the two buttons of the
 * report mode. The constructor builds the plain form, and the first showEvent turns it into the
 * report form if bRelatSv is set by then. Each button closes the window as accepted; one of them
 * first stores that the note is not wanted again.
 */
#include "maintenance/FrmInfos.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "ui/Controles.h"

#include <QHBoxLayout>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmInfos);

TFrmInfos::TFrmInfos(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmInfos"));
    setWindowTitle(s("Informação"));
    principal.LigaPrevineFormHide(this);
    Memo1 = cria<QPlainTextEdit>(this, "Memo1");
    Memo1->setReadOnly(true);
    BtnOk = CriaBotao(this, "BtnOk", s("OK"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Memo1, 1);
    lay->addWidget(BtnOk, 0, Qt::AlignRight);
    resize(460, 240);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
}

// Builds the report form once, on the first show. m_montado is set in both modes, so a second show
// does not repeat the lines or buttons, and bRelatSv has no effect if set after the first show.
void TFrmInfos::showEvent(QShowEvent* e)
{
    // The mode and the lines come as properties after the window was made.
    if (!m_montado && bRelatSv) {
        setWindowTitle(s("INFORMAÇÃO"));
        Adiciona(sLinhas);
        BtnOk->hide();
        BtnFechar = CriaBotao(this, "BtnFechar", s("&Apenas fechar"));
        BtnNaoMostrar = CriaBotao(this, "BtnNaoMostrar", s("&Fechar e não mostrar mais essa mensagem"));
        auto* botoes = new QHBoxLayout;
        botoes->addStretch(1);
        botoes->addWidget(BtnFechar);
        botoes->addWidget(BtnNaoMostrar);
        // The cast relies on the constructor having installed a QVBoxLayout; another layout type
        // there would break it.
        static_cast<QVBoxLayout*>(layout())->addLayout(botoes);
        connect(BtnFechar, &QPushButton::clicked, this, &QDialog::accept);
        connect(BtnNaoMostrar, &QPushButton::clicked, this, &TFrmInfos::NaoMostrarMaisClick);
    }
    m_montado = true;
    QDialog::showEvent(e);
}

void TFrmInfos::NaoMostrarMaisClick()
{
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        // Without a WHERE clause, every row of TAB_CON_FIG is updated. If the statement throws,
        // Confirma is not reached.
        Sql::Consulta(m_p.DBAUTO(), s("UPDATE TAB_CON_FIG SET CM_INF_RSV = 'False'"));
        uow.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    // The window closes even when the update failed, after the error was shown.
    accept();
}

void TFrmInfos::Adiciona(const QStringList& linhas)
{
    for (const QString& l : linhas)
        Memo1->appendPlainText(l);
}
