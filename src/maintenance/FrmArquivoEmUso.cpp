/*
 * Holds back an update until the database has no connections but this program's own. The first
 * showing starts a check by itself, and btnVerificar and btnNaoUsado repeat it; with a database
 * server, each check goes through livre, which pauses and then asks OutrasConexoes for the count.
 * The dialog is accepted when that count is zero or the engine is embedded, and btnDepois rejects
 * it, so the caller reads the answer from the dialog's result.
 */
#include "maintenance/FrmArquivoEmUso.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "ui/Controles.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QStyle>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmArquivoEmUso);

TFrmArquivoEmUso::TFrmArquivoEmUso(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmArquivoEmUso"));
    setWindowTitle(QStringLiteral("Arquivo em uso - Programa aberto nas estações"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* figura = new QLabel(this);
    figura->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    topo->addWidget(figura);
    auto* titulo = new QLabel(QStringLiteral("ATENÇÃO"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    titulo->setFont(f);
    topo->addWidget(titulo, 1);
    lay->addLayout(topo);
    lay->addWidget(new QLabel(QStringLiteral("O banco de dados está sendo usado ou o programa está aberto em outro computador.\n"
                                             "Antes de atualizar o programa é necessário fechá-lo \n"
                                             "nas estações e/ou fechar outros programas que acessem o banco de dados.\n\n"
                                             "Após fechar os programas nas estações clique em: \n"
                                             "VERIFICAR NOVAMENTE\n\n"
                                             "Se o problema persistir clique em:\n"
                                             "ATUALIZAR DEPOIS e entre em contato com a \n"
                                             "ZAVOR INFORMATICA para informar a situação."),
                              this));
    auto* botoes = new QHBoxLayout;
    btnVerificar = cria<QPushButton>(this, "btnVerificar");
    btnVerificar->setText(QStringLiteral("Verificar novamente"));
    btnDepois = cria<QPushButton>(this, "btnDepois");
    btnDepois->setText(QStringLiteral("Atualizar depois"));
    btnNaoUsado = cria<QPushButton>(this, "btnNaoUsado");
    btnNaoUsado->setText(QStringLiteral("Não está sendo usado"));
    for (QPushButton* b : {btnVerificar, btnDepois, btnNaoUsado}) {
        // Without auto-default, Enter does not press the button that happens to have the focus.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    lay->addLayout(botoes);
    connect(btnVerificar, &QPushButton::clicked, this, &TFrmArquivoEmUso::btnVerificarClick);
    connect(btnDepois, &QPushButton::clicked, this, &QDialog::reject);
    // The user's word is not taken over the server's: it is checked like the other button, so
    // that a program still open on a station is never replaced under it.
    connect(btnNaoUsado, &QPushButton::clicked, this, &TFrmArquivoEmUso::btnVerificarClick);
}

// Returns how many other connections there are, or -1 when the query fails, so a caller must test
// for == 0 and not for > 0. Example: this program's main and photos connections and one station
// make three attachments; the first is CURRENT_CONNECTION, the second matches process and host,
// and 1 remains.
int TFrmArquivoEmUso::OutrasConexoes(TDMPrincipal& principal)
{
    // The server's own workers carry the system flag; this program's other connections (its
    // workers and the photos database) come from this process on this host.
    QSqlQuery q(principal.DBAUTO());
    // IS NOT DISTINCT FROM compares null like a value, so an attachment without a MON$REMOTE_PID
    // is different and gets counted; with a plain = the test could turn null and the row would
    // drop out. Process and host must both match, since a station may have the same process
    // number.
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"
                             " AND MON$SYSTEM_FLAG = 0 AND NOT (MON$REMOTE_PID IS NOT DISTINCT FROM ?"
                             " AND MON$REMOTE_HOST IS NOT DISTINCT FROM ?)"));
    q.addBindValue(int(QCoreApplication::applicationPid()));
    q.addBindValue(QSysInfo::machineHostName());
    // A server that cannot say counts as in use: the update waits rather than break a station.
    if (!q.exec() || !q.next())
        return -1;
    return q.value(0).toInt();
}

void TFrmArquivoEmUso::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first showing starts a check. The zero timer lets the showing finish before accept
    // is called or the pause begins.
    if (!m_mostrou) {
        m_mostrou = true;
        // With the embedded engine the file belongs to this program alone.
        if (m_p.bEmbarcado)
            QTimer::singleShot(0, this, &QDialog::accept);
        else
            QTimer::singleShot(0, this, [this] {
                if (livre())
                    accept();
            });
    }
}

// Counts afresh at each call. An iPausaMs of 0 or less skips the pause. The -1 of a failed query
// is not 0, so it reads as in use.
bool TFrmArquivoEmUso::livre()
{
    if (m_p.bEmbarcado)
        return true;
    if (iPausaMs > 0)
        QThread::msleep(static_cast<unsigned long>(iPausaMs));
    return OutrasConexoes(m_p) == 0;
}

void TFrmArquivoEmUso::btnVerificarClick()
{
    if (livre()) {
        accept();
        return;
    }
    m_p.Mensagens().Informacao(QStringLiteral("O banco de dados está em uso e/ou o programa está aberto em outra máquina "
                                              "da rede.\rFeche o programa nas estações e clique em: VERIFICAR NOVAMENTE."),
                               kAviso);
}
