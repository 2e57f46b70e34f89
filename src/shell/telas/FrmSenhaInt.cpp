/*
 * Locks an action behind a challenge and its answer. TSenhaInt makes the challenge and works out
 * the expected answer once, when it is built; the dialog shows the challenge and passes what is
 * typed to Confere. An empty text from Confere means accepted, and any other text is the notice to
 * show. Without a configured secret no answer opens the lock.
 */
#include "shell/telas/FrmSenhaInt.h"

#include "shell/modulo/DMPrincipal.h"
#include "shell/telas/Editores.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageAuthenticationCode>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QVBoxLayout>

namespace {

const QString kIncorreto = QStringLiteral("Código Zavor incorreto");

// Base 32 without the closing "=" signs. Bits collect in the buffer and leave five at a time from
// the top; the single byte 0x41 gives 01000 and a rest of 001, padded to 00100, hence "IE". Bits
// already used may stay in the buffer, as the mask with 31 drops them.
QString base32(const QByteArray& dados)
{
    static const char alfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    QString r;
    quint32 buffer = 0;
    int bits = 0;
    for (const char c : dados) {
        buffer = (buffer << 8) | static_cast<unsigned char>(c);
        bits += 8;
        while (bits >= 5) {
            r += QLatin1Char(alfabeto[(buffer >> (bits - 5)) & 31]);
            bits -= 5;
        }
    }
    if (bits > 0)
        r += QLatin1Char(alfabeto[(buffer << (5 - bits)) & 31]);
    return r;
}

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

TSenhaInt::TSenhaInt(TDMPrincipal& principal)
{
    const QDateTime agora = principal.DataHoraServidor();
    // The parts are not padded: 5 March at 14:07 gives "53147-" followed by the random part.
    m_sCodigo = QString::number(agora.date().day()) + QString::number(agora.date().month())
              + QString::number(agora.time().hour()) + QString::number(agora.time().minute())
              + QLatin1Char('-') + TDMPrincipal::RandomPassword(8);
    sChave = Resposta(m_sCodigo, Instalacao::Segredo(kChaveSegredo));
}

QString TSenhaInt::Resposta(const QString& sCodigo, const QString& sSegredo)
{
    if (sSegredo.isEmpty())
        return {};
    const QByteArray mac = QMessageAuthenticationCode::hash(sCodigo.toUtf8(), sSegredo.toUtf8(), QCryptographicHash::Sha256);
    // Eight characters of five bits each use the first 40 bits of the hash.
    return base32(mac).left(8);
}

QString TSenhaInt::Confere(const QString& sResposta) const
{
    // This test must come first: with an empty expected answer, an empty input would otherwise
    // match.
    if (sChave.isEmpty())
        return kIncorreto + QStringLiteral("\rEsta instalação não tem a chave de suporte configurada: a senha não pode ser liberada.");
    // The expected answer is all capitals and digits, so blanks around the input and its case do
    // not matter.
    if (sResposta.trimmed().toUpper() != sChave)
        return kIncorreto;
    return {};
}

// The dialog keeps a reference to senha, not a copy, so that object must outlive it.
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
    // A proxy style takes ownership of its base style, so it gets a new one made by name rather
    // than the application's own. setStyle takes no ownership, hence the edit as parent.
    auto* estilo = new TEstiloSenha(QStyleFactory::create(QApplication::style()->name()));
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
    if (EdtSenha->text().trimmed().isEmpty())
        return;
    const QString aviso = m_senha.Confere(EdtSenha->text());
    if (!aviso.isEmpty()) {
        m_p.Mensagens().Informacao(aviso, windowTitle());
        EdtSenha->setFocus();
        EdtSenha->selectAll();
        return;
    }
    accept();
}
