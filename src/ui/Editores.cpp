#include "ui/Editores.h"

#include "core/Dinheiro.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QKeyEvent>
#include <QLocale>
#include <QSignalBlocker>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <cmath>

namespace {
// Digits, "." and "," only: whether the text reads as a number is decided when it is read.
const QRegularExpression kCaracteresValor(QStringLiteral("-?[0-9.]*,?[0-9]*"));

// The value to iCasas decimals; with two, money's rule (a half cent away from zero on the decimal
// typed: 1,005 is 1,01), which the box then shows as well.
double arredondaEditores(double v, int iCasas)
{
    if (iCasas == 2)
        return Dinheiro::Arredonda(v);
    const double escala = std::pow(10.0, iCasas);
    return std::round(v * escala) / escala;
}
} // namespace

// The one validator every value box shares: a validator of its own each would compile the same
// expression again the first time a box is filled, and a window holds dozens of boxes. It lives
// as long as the program (the boxes only point at it).
static const QValidator* validadorValorEditores()
{
    static const QValidator* const v = new QRegularExpressionValidator(kCaracteresValor);
    return v;
}

TEditValor::TEditValor(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(validadorValorEditores());
    DefineValor(0);
}

void TEditValor::DefineFormato(int iCasas, bool bMilhares)
{
    m_casas = iCasas;
    m_milhares = bMilhares;
    double v = 0;
    if (Converte(text(), v))
        setText(Formata(v, m_casas, m_milhares));
}

void TEditValor::DefineFaixa(double dMinimo, double dMaximo)
{
    m_minimo = dMinimo;
    m_maximo = dMaximo;
}

void TEditValor::DefineColuna(const Colunas::TColuna& coluna)
{
    m_coluna = coluna;
}

bool TEditValor::LeValor(double& dValor) const
{
    double v = 0;
    if (!Converte(text(), v) || !Recusa(QString()).isEmpty())
        return false;
    dValor = arredondaEditores(v, m_casas);
    return true;
}

QString TEditValor::Recusa(const QString& sCampo) const
{
    double v = 0;
    if (!Converte(text(), v))
        return QStringLiteral("Valor incorreto.");
    // The column is asked about the text as typed, which its notice then shows.
    const Colunas::TResultado r = Colunas::Verifica(m_coluna, text().trimmed(), sCampo);
    if (!r.bAceito)
        return r.sMensagem;
    // The range is judged on the value as typed: one past it is never rounded into it (100,001
    // in a percentage box is refused, not kept as 100,00).
    if (m_minimo != m_maximo && (v < m_minimo || v > m_maximo))
        return QStringLiteral("Valor incorreto.");
    return RecusaValor(arredondaEditores(v, m_casas), m_coluna, m_minimo, m_maximo, sCampo);
}

QString TEditValor::RecusaValor(double dValor, const Colunas::TColuna& coluna, double dMinimo, double dMaximo,
                                const QString& sCampo)
{
    const Colunas::TResultado r = Colunas::Verifica(coluna, dValor, sCampo);
    if (!r.bAceito)
        return r.sMensagem;
    if (dMinimo != dMaximo && (dValor < dMinimo || dValor > dMaximo))
        return QStringLiteral("Valor incorreto.");
    return {};
}

void TEditValor::DefineValor(double dValor)
{
    setText(Formata(dValor, m_casas, m_milhares));
}

bool TEditValor::Converte(const QString& sTexto, double& dValor)
{
    if (sTexto.trimmed().isEmpty()) {
        dValor = 0;
        return true;
    }
    // The typed form shared by every number entry; a value beyond a double is no value here.
    double v = 0;
    if (!Texto::LeNumero(sTexto, v) || !std::isfinite(v))
        return false;
    dValor = v;
    return true;
}

QString TEditValor::Formata(double dValor, int iCasas, bool bMilhares)
{
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    br.setNumberOptions(bMilhares ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
    return br.toString(arredondaEditores(dValor, iCasas), 'f', iCasas);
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
    if (LeValor(v))
        DefineValor(v);
    QLineEdit::focusOutEvent(e);
}

TEditPercentual::TEditPercentual(QWidget* parent) : TEditValor(parent)
{
    DefineFormato(2, false);
    DefineFaixa(0, 100);
}

namespace ui_editores {

// A date typed whole; invalid for anything else.
QDate dataDigitada(const QString& t)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{2})/?(\\d{2})/?(\\d{4}|\\d{2})$"));
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        return {};
    const int ano = m.captured(3).size() == 2 ? 2000 + m.captured(3).toInt() : m.captured(3).toInt();
    return QDate(ano, m.captured(2).toInt(), m.captured(1).toInt());
}

} // namespace ui_editores

TEditData::TEditData(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    // a date picked (or set by the window) replaces a refused typing
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!m_bDigitando && !m_sRecusada.isEmpty()) {
            m_sRecusada.clear();
            setStyleSheet(QString());
            setToolTip(QString());
        }
    });
}

void TEditData::mostraData() { lineEdit()->setText(textFromDateTime(dateTime())); }

void TEditData::mostraDigitado()
{
    // shown, not read: the calendar's own reading would take part of it as a section
    const QSignalBlocker bloqueio(lineEdit());
    lineEdit()->setText(m_sDigitado);
}

bool TEditData::ConfirmaDigitado()
{
    if (!m_bDigitando)
        return m_sRecusada.isEmpty();
    m_bDigitando = false;
    const QDate d = ui_editores::dataDigitada(m_sDigitado);
    mostraData();
    if (!d.isValid() || d < minimumDate() || d > maximumDate()) {
        m_sRecusada = m_sDigitado;
        setStyleSheet(QStringLiteral("color: red;"));
        setToolTip(s("Data inválida: %1").arg(m_sRecusada));
        return false;
    }
    m_sRecusada.clear();
    setStyleSheet(QString());
    setToolTip(QString());
    setDate(d);
    return true;
}

void TEditData::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    if (t.size() == 1 && (t.at(0).isDigit() || t.at(0) == QLatin1Char('/'))) {
        if (!m_bDigitando) {
            m_sDigitado.clear();
            m_bDigitando = true;
        }
        if (m_sDigitado.size() < 10)
            m_sDigitado += t;
        mostraDigitado();
        // A whole four-digit-year date is the date at once, as the calendar's own typing was: a
        // shortcut pressed next (F10, Alt+S) reads it without the field being left.
        if (m_sDigitado.size() == 10 || (m_sDigitado.size() == 8 && !m_sDigitado.contains(QLatin1Char('/'))))
            ConfirmaDigitado();
        e->accept();
        return;
    }
    if (m_bDigitando) {
        if (e->key() == Qt::Key_Backspace) {
            m_sDigitado.chop(1);
            if (m_sDigitado.isEmpty()) {
                m_bDigitando = false;
                mostraData();
            } else {
                mostraDigitado();
            }
            e->accept();
            return;
        }
        if (e->key() == Qt::Key_Escape) {
            m_bDigitando = false;
            mostraData();
            e->accept();
            return;
        }
        ConfirmaDigitado(); // any other key (Enter, Tab, an arrow) takes the typing first
    }
    QDateEdit::keyPressEvent(e);
}

void TEditData::focusOutEvent(QFocusEvent* e)
{
    ConfirmaDigitado();
    QDateEdit::focusOutEvent(e);
}

QValidator::State TEditData::validate(QString& sTexto, int& iPos) const
{
    // while a date is being typed whole, its text is not the calendar's sections
    return m_bDigitando ? QValidator::Intermediate : QDateEdit::validate(sTexto, iPos);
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
    sTexto = sTexto.toUpper();
    return Acceptable;
}
