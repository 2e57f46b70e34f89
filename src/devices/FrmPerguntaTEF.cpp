#include "devices/FrmPerguntaTEF.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPerguntaTEF);

TFrmPerguntaTEF::TFrmPerguntaTEF(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmPerguntaTEF"));
    setWindowTitle(QStringLiteral("TEF"));
    // No border icons: only a key of the options closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setModal(true);
    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont negrito = lblTitulo->font();
    negrito.setBold(true);
    lblTitulo->setFont(negrito);
    lblTitulo->setWordWrap(true);
    lblOpcoes = new QLabel(this);
    lblOpcoes->setObjectName(QStringLiteral("lblOpcoes"));
    auto* lblInforme = new QLabel(QString::fromUtf8("Informe a opção:"), this);
    EdtOpcao = new QLineEdit(this);
    EdtOpcao->setObjectName(QStringLiteral("EdtOpcao"));
    auto* lblEnter = new QLabel(QStringLiteral("<enter>"), this);
    lblEnter->setTextFormat(Qt::PlainText);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lblTitulo);
    lay->addWidget(lblOpcoes);
    lay->addWidget(lblInforme);
    lay->addWidget(EdtOpcao);
    lay->addWidget(lblEnter);
    setMinimumWidth(360);
}

QString TFrmPerguntaTEF::Opcoes(const QString& sMsg)
{
    return QString(sMsg).replace(QLatin1Char(';'), QLatin1Char('\n'));
}

QStringList TFrmPerguntaTEF::Chaves(const QString& sMsg)
{
    QStringList chaves;
    QString resto = sMsg;
    while (resto.trimmed().size() > 2) {
        const int dois = resto.indexOf(QLatin1Char(':'));
        const int fim = resto.indexOf(QLatin1Char(';'));
        const QString item = fim < 0 ? resto : resto.left(fim);
        chaves << (dois < 0 || (fim >= 0 && dois > fim) ? item : resto.left(dois)).trimmed();
        if (fim < 0)
            break;
        resto = resto.mid(fim + 1);
    }
    return chaves;
}

QString TFrmPerguntaTEF::ValidaOpcao(const QString& sMsg, const QString& sEntrada)
{
    const QString e = sEntrada.trimmed();
    if (e.isEmpty())
        return QString::fromUtf8("Informe uma opção.");
    // A whole key: a piece of the list (";" or "2;3") is no option.
    if (!Chaves(sMsg).contains(e))
        return QString::fromUtf8("Opção informada está incorreta.");
    return QString();
}

QString TFrmPerguntaTEF::ValidaInforme(const QString& sTexto, int iTamMin, int iTamMax)
{
    if (iTamMax > 0 && sTexto.size() > iTamMax)
        return QString::fromUtf8("Informe no máximo %1 caracteres.").arg(iTamMax);
    if (iTamMin > 0 && sTexto.size() < iTamMin)
        return QString::fromUtf8("Informe ao menos %1 caracteres.").arg(iTamMin);
    return QString();
}

void TFrmPerguntaTEF::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    lblTitulo->setText(sTitulo);
    lblOpcoes->setText(Opcoes(sMsg));
    EdtOpcao->setFocus();
}

void TFrmPerguntaTEF::confirma()
{
    const QString aviso = ValidaOpcao(sMsg, EdtOpcao->text());
    if (!aviso.isEmpty()) {
        m_p.Mensagens().Aviso(aviso, kAviso);
        EdtOpcao->setFocus();
        return;
    }
    sOpcao = EdtOpcao->text().trimmed();
    m_bAceito = true;
    accept();
}

void TFrmPerguntaTEF::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        confirma();
        return;
    }
    if (e->key() == Qt::Key_Escape)
        return; // an option must be chosen
    QDialog::keyPressEvent(e);
}

void TFrmPerguntaTEF::closeEvent(QCloseEvent* e)
{
    if (m_bAceito) {
        QDialog::closeEvent(e);
        return;
    }
    e->ignore();
    m_p.Mensagens().Aviso(QString::fromUtf8("Necessário escolher uma opção."), kAviso);
}
