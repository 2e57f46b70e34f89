#include "ui/LigacoesCadastro.h"

#include "ui/Cadastro.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>

TLigacoesCadastro::TLigacoesCadastro(TCadastro& cadastro, QObject* parent) : QObject(parent), m_cad(cadastro) {}

void TLigacoesCadastro::Liga(QLineEdit* e, const QString& campo)
{
    m_ligacoes.append({e, campo, {}});
    connect(e, &QLineEdit::textEdited, this, [this, e] { daControle(e); });
}

void TLigacoesCadastro::LigaLeitura(QLineEdit* e, const QString& campo, std::function<QString(const QVariant&)> texto)
{
    e->setReadOnly(true);
    m_ligacoes.append({e, campo, std::move(texto)});
}

void TLigacoesCadastro::LigaTelefone(QLineEdit* e, const QString& campo)
{
    e->setInputMask(MascaraTelefone());
    Liga(e, campo);
}

const QString& TLigacoesCadastro::MascaraTelefone()
{
    static const QString m = QStringLiteral("(99)#9999-9999; ");
    return m;
}

QString TLigacoesCadastro::TelefoneNaMascara(const QString& sTelefone)
{
    QString d;
    for (QChar c : sTelefone)
        if (c.isDigit())
            d += c;
    if (d.size() == 10)
        return QLatin1Char('(') + d.left(2) + QStringLiteral(") ") + d.mid(2, 4) + QLatin1Char('-') + d.mid(6);
    if (d.size() == 11)
        return QLatin1Char('(') + d.left(2) + QLatin1Char(')') + d.mid(2, 5) + QLatin1Char('-') + d.mid(7);
    return sTelefone;
}

void TLigacoesCadastro::Liga(QComboBox* c, const QString& campo)
{
    m_ligacoes.append({c, campo, {}});
    connect(c, &QComboBox::activated, this, [this, c] { daControle(c); });
}

QWidget* TLigacoesCadastro::Controle(const QString& campo) const
{
    for (const TLigacao& l : m_ligacoes)
        if (l.campo == campo)
            return l.controle;
    return nullptr;
}

void TLigacoesCadastro::Mostra()
{
    if (m_sincronizando)
        return;
    const auto fim = qScopeGuard([this] { m_sincronizando = false; });
    m_sincronizando = true;
    for (const TLigacao& l : std::as_const(m_ligacoes)) {
        const QVariant v = m_cad.Valor(l.campo);
        if (auto* e = qobject_cast<QLineEdit*>(l.controle)) {
            const QString texto = l.texto                                  ? l.texto(v)
                                  : e->inputMask() == MascaraTelefone() ? TelefoneNaMascara(v.toString())
                                                                        : v.toString();
            if (e->text() != texto)
                e->setText(texto);
        } else if (auto* c = qobject_cast<QComboBox*>(l.controle)) {
            int i = v.isNull() ? c->findData(QString()) : c->findData(v);
            if (i < 0 && !v.isNull())
                i = c->findData(v.toString());
            if (i < 0 && !v.isNull()) {
                // A value outside the list (an older code) is shown, not lost.
                c->addItem(v.toString(), v.toString());
                i = c->count() - 1;
            }
            c->setCurrentIndex(i);
        }
    }
}

void TLigacoesCadastro::daControle(QWidget* controle)
{
    if (m_sincronizando)
        return;
    for (const TLigacao& l : std::as_const(m_ligacoes)) {
        if (l.controle != controle)
            continue;
        QVariant v;
        if (auto* e = qobject_cast<QLineEdit*>(controle)) {
            // A masked edit left blank holds only its literals.
            const QString texto = e->text();
            bool temDigito = false;
            for (QChar ch : texto)
                temDigito = temDigito || ch.isLetterOrNumber();
            if (!texto.trimmed().isEmpty() && (e->inputMask().isEmpty() || temDigito))
                v = texto;
        } else if (auto* c = qobject_cast<QComboBox*>(controle)) {
            v = c->currentData();
            if (v.toString().isEmpty())
                v = QVariant();
        }
        const auto fim = qScopeGuard([this] { m_sincronizando = false; });
        m_sincronizando = true;
        if (m_cad.Valor(l.campo).toString() != v.toString() || m_cad.Valor(l.campo).isNull() != v.isNull())
            m_cad.DefineValor(l.campo, v);
    }
    if (AposValor)
        AposValor();
}

void TLigacoesCadastro::FocaRecusa() const
{
    const QString campo = m_cad.CampoRecusado();
    if (campo.isEmpty())
        return;
    if (QWidget* w = Controle(campo))
        w->setFocus();
}
