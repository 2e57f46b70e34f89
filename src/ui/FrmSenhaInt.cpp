/*
 * Shows the challenge code and lets the dialog close with OK only when the typed answer passes.
 * The check itself belongs to the TSenhaInt given by the opener; BtnOkClick passes it the text and
 * acts on the notice it returns.
 */
#include "ui/FrmSenhaInt.h"

#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "core/Mensagens.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QVBoxLayout>

namespace {

// The password edit masks with "#".
class TEstiloSenha : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* ret) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '#';
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

} // namespace

// The TSenhaInt is held by reference, so it must outlive the dialog.
TFrmSenhaInt::TFrmSenhaInt(TDMPrincipal& principal, const TSenhaInt& senha, QWidget* parent)
    : QDialog(parent), m_p(principal), m_senha(senha)
{
    setObjectName(QStringLiteral("FrmSenhaInt"));
    setWindowTitle(QStringLiteral("Senha da Zavor"));

    lblCodigo = new QLabel(QStringLiteral("Código: ") + senha.Codigo(), this);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    lblCodigo->setTextFormat(Qt::PlainText);
    lblCodigo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    EdtSenha = new QLineEdit(this);
    EdtSenha->setObjectName(QStringLiteral("EdtSenha"));
    EdtSenha->setEchoMode(QLineEdit::Password);
    EdtSenha->setValidator(new TValidadorMaiusculas(EdtSenha));
    // QProxyStyle takes ownership of its base style. A new instance of the application's style is
    // made for it, since wrapping QApplication::style() itself would tie the shared style's life
    // to this edit.
    auto* estilo = new TEstiloSenha(QStyleFactory::create(QApplication::style()->name()));
    // setStyle does not take ownership; the parent deletes the style along with the edit.
    estilo->setParent(EdtSenha);
    EdtSenha->setStyle(estilo);
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);

    auto* linha = new QHBoxLayout;
    linha->addWidget(EdtSenha, 1);
    linha->addWidget(BtnOk);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lblCodigo);
    lay->addLayout(linha);

    connect(BtnOk, &QPushButton::clicked, this, &TFrmSenhaInt::BtnOkClick);
    m_p.LigaPrevineFormHide(this);
}

void TFrmSenhaInt::BtnOkClick()
{
    // A blank answer is ignored without a notice. Trimming serves this test only: Confere gets the
    // text as typed.
    if (EdtSenha->text().trimmed().isEmpty())
        return;
    const QString aviso = m_senha.Confere(EdtSenha->text());
    // An empty notice means the answer was accepted. Otherwise the text stays selected, so that
    // typing replaces it.
    if (!aviso.isEmpty()) {
        m_p.Mensagens().Informacao(aviso, windowTitle());
        EdtSenha->setFocus();
        EdtSenha->selectAll();
        return;
    }
    accept();
}
