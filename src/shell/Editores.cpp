/*
 * Line edits for values, percentages, dates and times in Brazilian notation, plus an upper-casing
 * validator. A value field keeps no number of its own: its text is the state, parsed by Converte
 * and written by Formata. The validator only limits which characters can be typed, so LeValor
 * decides whether the text is a number within range.
 */
#include "shell/Editores.h"

#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <cmath>

namespace {
// Digits, "." and "," only: whether the text reads as a number is decided when it is read.
const QRegularExpression kCaracteresValor(QStringLiteral("-?[0-9.]*,?[0-9]*"));
// Captures sign, integer part and decimals: "1.234,5" gives "1.234" and "5". A dot must be
// followed by exactly three digits, so "12.34" does not match.
const QRegularExpression kNumero(QStringLiteral("^(-?)((?:\\d{1,3}(?:\\.\\d{3})+)|\\d*)(?:,(\\d*))?$"));
} // namespace

TEditValor::TEditValor(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(kCaracteresValor, this));
    DefineValor(0);
}

void TEditValor::DefineFormato(int iCasas, bool bMilhares)
{
    m_casas = iCasas;
    m_milhares = bMilhares;
    double v = 0;
    // The number is read back from the text shown, so decimals already rounded away do not return;
    // unreadable text stays as typed.
    if (Converte(text(), v))
        setText(Formata(v, m_casas, m_milhares));
}

void TEditValor::DefineFaixa(double dMinimo, double dMaximo)
{
    m_minimo = dMinimo;
    m_maximo = dMaximo;
}

bool TEditValor::LeValor(double& dValor) const
{
    double v = 0;
    if (!Converte(text(), v))
        return false;
    const double escala = std::pow(10.0, m_casas);
    // Rounded before the range test: with two decimals and a limit of 100, "100,004" becomes 100
    // and passes, while "100,006" becomes 100.01 and is refused.
    v = std::round(v * escala) / escala;
    // Equal limits mean no range at all. On refusal dValor keeps the caller's value.
    if (m_minimo != m_maximo && (v < m_minimo || v > m_maximo))
        return false;
    dValor = v;
    return true;
}

void TEditValor::DefineValor(double dValor)
{
    setText(Formata(dValor, m_casas, m_milhares));
}

bool TEditValor::Converte(const QString& sTexto, double& dValor)
{
    const QString t = sTexto.trimmed();
    if (t.isEmpty()) {
        dValor = 0;
        return true;
    }
    const QRegularExpressionMatch m = kNumero.match(t);
    // Every part of the pattern is optional, so a lone "-" or "," matches and has to be refused
    // here.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return false;
    QString inteiro = m.captured(2);
    inteiro.remove(QLatin1Char('.'));
    bool ok = false;
    const double v = (inteiro.isEmpty() ? QStringLiteral("0") : inteiro)
                         .append(QLatin1Char('.'))
                         .append(m.captured(3).isEmpty() ? QStringLiteral("0") : m.captured(3))
                         .toDouble(&ok);
    if (!ok)
        return false;
    dValor = m.captured(1).isEmpty() ? v : -v;
    return true;
}

QString TEditValor::Formata(double dValor, int iCasas, bool bMilhares)
{
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    br.setNumberOptions(bMilhares ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
    return br.toString(dValor, 'f', iCasas);
}

void TEditValor::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // After the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void TEditValor::focusOutEvent(QFocusEvent* e)
{
    double v = 0;
    // With two decimals and grouping, "1234,5" is shown as "1.234,50" on leaving; text that
    // LeValor refuses stays for the user to correct.
    if (LeValor(v))
        DefineValor(v);
    QLineEdit::focusOutEvent(e);
}

TEditPercentual::TEditPercentual(QWidget* parent) : TEditValor(parent)
{
    DefineFormato(2, false);
    DefineFaixa(0, 100);
}

TEditData::TEditData(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
}

TEditHora::TEditHora(QWidget* parent) : QTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("HH:mm:ss"));
}

TEditDataHora::TEditDataHora(QWidget* parent) : QDateTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    setCalendarPopup(true);
}

QValidator::State TValidadorMaiusculas::validate(QString& sTexto, int&) const
{
    // The text is changed in place and then accepted, so lower-case typing is converted rather
    // than blocked.
    sTexto = sTexto.toUpper();
    return Acceptable;
}
